#pragma once
/// Part of the check (Check.h): the statements of a job of the table (JobTable.h).

#include <string>
#include <vector>

#include "app/CheckReport.h"
#include "jobs/Run.h"

namespace corvane {

/// Another job (`job` its switch and numbers): every statement it would run, prepared on the
/// source and the archive, none executed; the archive's transaction rolled back.
void checkJobStatements(jobs::Run& run, const std::vector<std::string>& job, CheckReport& report);

}  // namespace corvane
