#pragma once
/// Running one start-up of the program, with or without a window. An error that escapes the
/// start-up is reported through the desktop's standard error report, as an application does for
/// its event handlers, and the run then counts as a failure. Nothing here knows Qt.

#include <ostream>
#include <string>
#include <vector>

namespace corvane {

class TSincroForm;

/// Runs the form's start-up; true when it asked the application to end (its job returned true).
/// A run stopped by a signal (rtl::StopRequest) says so in the memo and returns false.
bool runSincro(TSincroForm& form);

/// The whole run without a display: memo lines to `out`, boxes and errors to `err`. A run that
/// did not end by itself is closed at once instead of waiting for a person. Returns the exit
/// status.
int runHeadless(std::vector<std::string> arguments, std::string executablePath, std::ostream& out,
                std::ostream& err);

}  // namespace corvane
