#pragma once
/// Running one start-up of the program, with or without a window. An error that escapes the
/// start-up is reported through the desktop's standard error report, as an application does for
/// its event handlers, and the run then counts as a failure. Nothing here knows Qt.

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "app/Options.h"

namespace corvane {

class TSincroForm;
class RunSummary;

/// Runs the form's start-up; true when it asked the application to end (its job returned true).
/// An error that escapes it is shown in the application's error box, then also added to the memo
/// as its last line.
/// A run stopped by a signal (rtl::StopRequest) says so in the memo and returns false.
bool runSincro(TSincroForm& form);

/// The whole run of the options' job without a display: memo lines to `out`, boxes and errors to
/// `err`, the summary also written to the options' summary file, and the run recorded in the
/// options' run log (app/RunLogFile.h). A run that did not end by
/// itself is closed at once instead of waiting for a person. Returns the exit status.
int runHeadless(const Options& options, std::string executablePath, std::ostream& out,
                std::ostream& err);

/// Writes `summary` to the options' summary file, when they name one, for a run that started at
/// `start`, ends now and would end the process with `exitStatus`. Returns the exit status to end
/// with: the failure one when the file could not be written (the reason on `err`).
int finishSummaryFile(const Options& options, const RunSummary& summary,
                      std::chrono::system_clock::time_point start, int exitStatus,
                      std::ostream& err);

}  // namespace corvane
