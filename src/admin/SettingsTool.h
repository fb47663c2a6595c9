#pragma once
/// The whole of corvane-settings but its entry: reads the command line, runs the command on the
/// settings service of the parameter file "ParametriCorvane.ini" in `folder`, and answers with
/// the exit status: 0 done, 1 failed (the reason on `err`), 2 usage error. Connector notices go
/// to `err`; nothing waits for a person and no password is written anywhere.

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace corvane::admin {

inline constexpr int exitDone = 0;
inline constexpr int exitFailed = 1;
inline constexpr int exitUsage = 2;

/// Gives the password for `login`; nullopt when there is none to read.
using PasswordSource = std::function<std::optional<std::string>()>;

int runSettingsTool(const std::vector<std::string>& arguments, const std::string& folder,
                    std::ostream& out, std::ostream& err, const PasswordSource& password);

}  // namespace corvane::admin
