#include "app/Application.h"

#include <exception>
#include <string>
#include <utility>

#include "app/LoggedDesktop.h"
#include "app/RunLogFile.h"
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
        form.desktop().showApplicationError(error.what());
        // The box goes once answered; the window that stays open still says what failed, unless
        // its last line says it already (a job that reports an error before it leaves).
        const auto& memo = form.memoLines();
        if (memo.empty() || memo.back().find(error.what()) == std::string::npos) {
            form.appendMemoLine(error.what());
        }
    }
    if (rtl::StopRequest::requested()) {
        // Whatever the job made of it, a stopped run is not a finished one.
        form.appendMemoLine(rtl::stopMessage());
        form.summary().setError(rtl::stopMessage());
        return false;
    }
    return form.terminateRequested();
}

int runHeadless(const Options& options, std::string executablePath, std::ostream& out,
                std::ostream& err) {
    const auto start = std::chrono::system_clock::now();
    ui::HeadlessDesktop headless(out, err);
    RunLogFile log(options.logFile, options.job, err);
    LoggedDesktop desktop(headless, log);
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
    return log.finish(form.summary(), finishSummaryFile(options, form.summary(), start,
                                                        rtl::exitStatus(finished), err));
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
