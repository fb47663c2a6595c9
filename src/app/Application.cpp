#include "app/Application.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/LoggedDesktop.h"
#include "app/RunLogFile.h"
#include "app/SummaryFile.h"
#include "app/TSincroForm.h"
#include "app/UnrunTransfers.h"
#include "platform/rtl/ExitStatus.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/ShownText.h"
#include "platform/rtl/StopRequest.h"
#include "platform/ui/HeadlessDesktop.h"

namespace corvane {

namespace {

// True when the memo's last lines say `text` (the memo keeps one line per line of a text).
bool memoEndsWith(const std::vector<std::string>& memo, std::string_view text) {
    std::string said;
    for (const auto& line : memo) {
        said += line;
        said += '\n';
    }
    std::string wanted;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            wanted += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            wanted += text[i];
        }
    }
    return said.ends_with(wanted + '\n');
}

}  // namespace

bool runSincro(TSincroForm& form) {
    try {
        form.FormCreate();
    } catch (const std::exception& error) {
        form.summary().setError(error.what());
        // An error that a stop caused is told by the stop, below.
        if (!rtl::StopRequest::requested()) {
            form.desktop().showApplicationError(error.what());
            form.summary().setErrorShown();
            // The box goes once answered; the window that stays open still says what failed,
            // unless its last line says it already (a job that reports an error before it leaves).
            if (!memoEndsWith(form.memoLines(), error.what())) {
                form.appendMemoLine(error.what());
            }
        }
    }
    if (form.arguments().empty() && !form.terminateRequested()) {
        addUnrunTransfers(form.run());
    }
    if (rtl::StopRequest::requested()) {
        // Whatever the job made of it, a stopped run is not a finished one. The memo says so
        // once: a statement that the stop cancelled may have said it already.
        const std::string stop = rtl::stopMessage();
        const auto& memo = form.memoLines();
        if (std::none_of(memo.begin(), memo.end(), [&stop](const std::string& line) {
                return line.find(stop) != std::string::npos;
            })) {
            form.appendMemoLine(stop);
        }
        form.summary().setStopped(stop);
        return false;
    }
    return form.terminateRequested();
}

int runHeadless(const Options& options, std::string executablePath, std::ostream& out,
                std::ostream& err, ui::ProgressStyle progress) {
    const auto start = std::chrono::system_clock::now();
    ui::HeadlessDesktop headless(out, err, progress);
    RunLogFile log(options.logFile, options.job, err);
    LoggedDesktop desktop(headless, log);
    const std::string program = executablePath;
    TSincroForm form(desktop, options.job, std::move(executablePath));
    const bool finished = runSincro(form);
    if (!finished) {
        form.FormClose();
    }
    if (rtl::StopRequest::requested()) {
        err << rtl::stopMessage() << '\n';
    }
    // The scheduler's log gets an account of the run, after the memo lines it already holds.
    err << rtl::shownLines(form.summary().text()) << std::flush;
    return log.finish(form.summary(), finishSummaryFile(options, program, form.summary(), start,
                                                        rtl::exitStatus(finished), err));
}

int finishSummaryFile(const Options& options, const std::string& executablePath,
                      const RunSummary& summary, std::chrono::system_clock::time_point start,
                      int exitStatus, std::ostream& err) {
    if (!options.summaryFile) {
        return exitStatus;
    }
    RunRecord record;
    record.site = siteLabel(rtl::extractFilePath(executablePath));
    record.job = options.job;
    record.check = options.check;
    record.start = start;
    record.end = std::chrono::system_clock::now();
    record.stopped = rtl::StopRequest::requested();
    record.exitStatus = exitStatus;
    record.summary = &summary;
    if (writeSummaryFile(*options.summaryFile, options.summaryFormat, record, err)) {
        return exitStatus;
    }
    // The run's own work stays as it is; only the status tells the scheduler.
    return rtl::exitStatus(false);
}

int finishRefusedRun(const Options& options, const std::string& siteFolder,
                     const std::string& error, int exitStatus, std::ostream& err) {
    if (!options.summaryFile) {
        return exitStatus;
    }
    RunSummary summary;
    std::string words;
    for (const std::string& word : options.job) {
        words += (words.empty() ? "" : " ") + word;
    }
    summary.setJob(options.check   ? "check of " + (words.empty() ? "configured transfers" : words)
                   : words.empty() ? "configured transfers"
                                   : words);
    summary.setError(error);
    summary.setResult(false);
    RunRecord record;
    record.site = siteLabel(siteFolder);
    record.job = options.job;
    record.check = options.check;
    record.start = record.end = std::chrono::system_clock::now();
    record.exitStatus = exitStatus;
    record.summary = &summary;
    writeSummaryFile(*options.summaryFile, options.summaryFormat, record, err);
    return exitStatus;
}

}  // namespace corvane
