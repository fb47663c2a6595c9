#pragma once
/// Part of the check (Check.h): the parameter file's transfers.

#include <string>
#include <vector>

#include "app/CheckReport.h"
#include "jobs/Run.h"

namespace corvane {

/// The configured transfers, on what the start-up opened (what did not open is skipped: the
/// start-up's check named it).
void checkTransfers(jobs::Run& run, CheckReport& report);

}  // namespace corvane
