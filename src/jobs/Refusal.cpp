/*
 * Reports a refusal in a fixed order: the run log if asked for, then the memo and the summary's
 * error, and last any log failure, held back until the refusal itself is recorded.
 */
#include "jobs/Refusal.h"

#include <system_error>

#include "platform/rtl/IoError.h"

namespace corvane::jobs {

void refuse(Run& run, const std::string& refusal, RefusalLog log) {
    std::string logFailure;
    if (log == RefusalLog::RUN_LOG_TOO) {
        try {
            run.AppendLog(refusal);
        } catch (const rtl::IoError& error) {
            logFailure = "The run log logCorvane.txt could not be written (" +
                         std::string(error.what()) + ": " +
                         std::generic_category().message(error.code()) + ")";
        }
    }
    run.appendMemoLine(refusal);
    run.summary().setError(refusal);
    if (!logFailure.empty()) {
        run.appendMemoLine(logFailure);
        run.summary().addNote(logFailure);
    }
}

}  // namespace corvane::jobs
