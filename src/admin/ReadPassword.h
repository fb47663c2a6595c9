#pragma once
/// Where `corvane-settings login` gets its password: one line of standard input, typed at a
/// prompt without echo when standard input is a terminal, piped otherwise. The password is never
/// an argument, never printed and never logged.

#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace corvane::admin {

/// One line of `in` without its line end (LF, or CR LF); nullopt when the input has ended
/// before any character. An empty line is an empty password.
std::optional<std::string> readPasswordLine(std::istream& in);

/// The password from standard input; on a terminal "Password: " is written to `prompt` first
/// and the echo is off while the line is typed.
std::optional<std::string> readPasswordFromStandardInput(std::ostream& prompt);

}  // namespace corvane::admin
