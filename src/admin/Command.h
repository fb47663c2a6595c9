#pragma once
/// One invocation of corvane-settings, as read from its command line. The parser checks the
/// shape only (which command, how many arguments, numbers that are numbers, a settings key and
/// value that the line-based settings text can hold); what the databases say is for the runner.
/// A password is never an argument: `login` reads it from standard input.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/Error.h"

namespace corvane::admin {

enum class Action {
    HELP,
    LOGIN,
    COMPANIES,
    SET_COMPANY,
    GET_SETTING,
    SET_SETTING,
    GET_TABX,
    SET_TABX,
    GENERATOR,
    INIT,
    CREATE_TABLES,
};

struct Command {
    Action action = Action::HELP;
    /// The user name (login), the settings key, the TABX name or the generator name.
    std::string name;
    /// The company (set-company) or the value to store (set-setting, set-tabx).
    std::string value;
    /// The user number: the argument of companies and set-company, --user elsewhere.
    std::optional<std::int32_t> user;
    /// --company of get-setting.
    std::optional<std::string> company;
    /// The archive path of init; the job names of create-tables (none: the configured
    /// transfers).
    std::vector<std::string> names;
    /// --replace of init: an "Archivio" setting naming another archive is changed.
    bool replace = false;
};

/// A command line that does not fit the usage; what() says why, without repeating arguments
/// that might be a password typed in the wrong place.
class UsageError : public Error {
public:
    using Error::Error;
};

/// The arguments after the program name. Raises UsageError.
Command parseCommandLine(const std::vector<std::string>& arguments);

}  // namespace corvane::admin
