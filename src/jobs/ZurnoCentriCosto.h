#pragma once
/// Cost-centre totals: the production rows from ID `Id` on, summed per day of their start,
/// machine and article into OEE_CENTRI_COSTO, once per day. A day that already has totals
/// refuses the whole run (false, nothing written).

#include <cstdint>

#include "jobs/JobStatements.h"
#include "jobs/Run.h"

namespace corvane::jobs {

bool ZurnoCentriCosto(Run& run, std::int32_t Id);

/// -ZurnoCentriCosto <Id>.
JobStatements statementsZurnoCentriCosto(std::int32_t Id);

}  // namespace corvane::jobs
