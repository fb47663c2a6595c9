#include "app/Application.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "app/SummaryFile.h"
#include "app/TSincroForm.h"
#include "platform/rtl/ExitStatus.h"
#include "platform/rtl/StopRequest.h"
#include "platform/ui/HeadlessDesktop.h"

namespace corvane {

bool runSincro(TSincroForm& form) {
    try {
        form.FormCreate();
    } catch (const std::exception& error) {
        form.summary().setError(error.what());
        // An error that a stop caused is told by the stop, below.
        if (!rtl::StopRequest::requested()) {
            form.desktop().showApplicationError(error.what());
            form.summary().setErrorShown();
        }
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
    ui::HeadlessDesktop desktop(out, err, progress);
    TSincroForm form(desktop, options.job, std::move(executablePath));
    const bool finished = runSincro(form);
    if (!finished) {
        form.FormClose();
    }
    if (rtl::StopRequest::requested()) {
        err << rtl::stopMessage() << '\n';
    }
    // The scheduler's log gets an account of the run, after the memo lines it already holds.
    err << form.summary().text() << std::flush;
    return finishSummaryFile(options, form.summary(), start, rtl::exitStatus(finished), err);
}

int finishSummaryFile(const Options& options, const RunSummary& summary,
                      std::chrono::system_clock::time_point start, int exitStatus,
                      std::ostream& err) {
    if (!options.summaryFile) {
        return exitStatus;
    }
    RunRecord record;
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

}  // namespace corvane
