#pragma once
/// The cutting machine's production records: the source records of machine `NrMacchina` past
/// `IdOEEImport` are copied into OEE_PRODUCTION_DATA and then interpreted
/// (InterpretaProduzione). False, with nothing done, when that id is not the machine's last.

#include <cstdint>

#include "jobs/Run.h"

namespace corvane::jobs {

bool ImportZurno1(Run& run, std::int32_t IdOEEImport, std::int32_t NrMacchina);

}  // namespace corvane::jobs
