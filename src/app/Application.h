#pragma once
/// Running one start-up of the program, with or without a window. An error that escapes the
/// start-up is reported through the desktop's standard error report, as an application does for
/// its event handlers, and the run then counts as a failure. Nothing here knows Qt.

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "platform/ui/HeadlessDesktop.h"

namespace corvane {

class TSincroForm;
class RunSummary;

/// Runs the form's start-up; true when it asked the application to end (its job returned true).
/// An error that escapes it is shown in the application's error box, then also added to the memo
/// as its last line, unless that line ends with it already.
/// A run stopped by a signal (rtl::StopRequest) says so in the memo and returns false.
bool runSincro(TSincroForm& form);

/// The whole run of the options' job without a display: memo lines to `out`, boxes, errors and
/// progress (in `progress` style) to `err`, the summary also written to the options' summary
/// file, and the run recorded in the options' run log (app/RunLogFile.h). A run that did not end
/// by itself is closed at once instead of waiting for a person. Returns the exit status.
int runHeadless(const Options& options, std::string executablePath, std::ostream& out,
                std::ostream& err, ui::ProgressStyle progress = ui::ProgressStyle::NONE);

/// Writes `summary` to the options' summary file, when they name one, for a run of the site whose
/// parameter file is looked for beside `executablePath`, that started at `start`, ends now and
/// would end the process with `exitStatus`. Returns the exit status to end with: the failure one
/// when the file could not be written (the reason on `err`).
int finishSummaryFile(const Options& options, const std::string& executablePath,
                      const RunSummary& summary, std::chrono::system_clock::time_point start,
                      int exitStatus, std::ostream& err);

/// A command line that ran nothing because of `error` (a usage error, a site folder that is not
/// there) still replaces the summary file the options name, with a failed run of the site in
/// `siteFolder`: a monitor then sees the night fail instead of keeping the last good one.
/// Returns `exitStatus`; a file that cannot be written is said on `err`.
int finishRefusedRun(const Options& options, const std::string& siteFolder,
                     const std::string& error, int exitStatus, std::ostream& err);

}  // namespace corvane
