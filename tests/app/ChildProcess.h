#pragma once
/// Runs a program to its end with its standard output and error caught, in an environment
/// without a display unless one is asked for. A child that does not end in time is killed and
/// reported as such, so a run that waits for a person fails the test instead of hanging it.

#include <optional>
#include <string>
#include <vector>

namespace corvane::test {

struct ChildResult {
    bool exited = false;  // false: killed or ended by a signal
    int status = -1;
    std::string out;
    std::string err;
};

/// `environment` entries ("NAME=value") are added to the caller's environment after DISPLAY,
/// WAYLAND_DISPLAY and QT_QPA_PLATFORM have been taken out of it.
ChildResult runChild(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment = {}, int timeoutSeconds = 60);

/// The same with `input` as the child's standard input (a file, not a terminal); nullopt gives
/// it an empty one.
ChildResult runChildWithInput(const std::string& program, const std::vector<std::string>& arguments,
                              const std::optional<std::string>& input,
                              const std::vector<std::string>& environment = {},
                              int timeoutSeconds = 60);

}  // namespace corvane::test
