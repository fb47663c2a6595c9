#pragma once
/// The record of every run that `--log FILE` keeps: the run's start, each of its memo lines as it
/// comes and, at its end, its summary and exit status, one line each behind the local date and
/// time ("2026-12-17 02:00:05  ..."). The file is opened, appended to and closed for every line,
/// so each is whole on disk once written and a later run appends below; it is never emptied.
/// UTF-8, with the system's line end (CR LF on Windows), control characters written as escapes
/// (rtl/ShownText.h), tabs kept. It is not "logCorvane.txt", which the jobs keep as they always
/// did.
///
/// A file that cannot be written is said once on the error stream, as a summary file is; the run
/// goes on, its work stays, and the exit status becomes the failure one.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class RunSummary;

class RunLogFile {
public:
    /// Without a path nothing is written. With one, the run's start is written at once: the
    /// program's version and the job's words (`job`; none for the configured transfers).
    RunLogFile(std::optional<std::string> path, const std::vector<std::string>& job,
               std::ostream& err);
    RunLogFile(const RunLogFile&) = delete;
    RunLogFile& operator=(const RunLogFile&) = delete;

    /// One line per line of `text`, each behind the date and time.
    void write(std::string_view text);
    /// The summary's lines and the exit status; returns the status to end with: `exitStatus`, or
    /// the failure one when a line of this run could not be written.
    int finish(const RunSummary& summary, int exitStatus);

private:
    std::optional<std::string> path;
    std::ostream& err;
    bool failed = false;
};

/// "2026-12-17 02:00:05": a local date and time as the run log writes it.
std::string runLogTimeStamp(double dateTime);

}  // namespace corvane
