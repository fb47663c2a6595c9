#include <cstddef>
#include <string>
#include <vector>

#include "app/JobTable.h"
#include "app/TSincroForm.h"
#include "jobs/ImportDefault.h"

namespace corvane {

namespace {

// The switch and the numbers it was given, as the run's summary names the job.
std::string jobName(const std::vector<std::string>& args, std::size_t count) {
    std::string name;
    for (std::size_t i = 0; i < count && i < args.size(); ++i) {
        name += i == 0 ? "" : " ";
        name += args[i];
    }
    return name;
}

}  // namespace

// The first argument picks the job (JobTable.h); words beyond its numbers are ignored.
bool TSincroForm::dispatch() {
    if (args.empty()) {
        theRun.summary().setJob("configured transfers");
        return jobs::ImportDefault(theRun);
    }
    const std::string& opzione = args[0];
    if (const JobRow* job = findJob(opzione)) {
        theRun.summary().setJob(jobName(args, 1 + job->numbers));
        if (args.size() < 1 + job->numbers) {
            screen.showMessage(missingParameterText(*job));
            return false;
        }
        return job->run(theRun, args);
    }
    // An unknown switch counts as a finished run, so the scheduler sees success; the summary
    // says that nothing ran, so a mistyped switch does not pass unnoticed.
    theRun.summary().addNote("Nothing was done: \"" + opzione +
                             "\" is not a switch of this program (switches are case-sensitive; "
                             "--help lists them).");
    return true;
}

}  // namespace corvane
