// The check of a job other than the configured transfers.

#include "app/Check.h"
#include "app/CheckReport.h"
#include "jobs/Run.h"

namespace corvane {

// Their statements live inside each job; until the jobs give them out, the check says that it
// did not look at them rather than pass them unseen.
void checkJobStatements(jobs::Run& /*run*/, const std::vector<std::string>& job,
                        CheckReport& report) {
    report.warn("job " + job.front(),
                "its statements are not prepared by this check: only the start-up was checked");
}

}  // namespace corvane
