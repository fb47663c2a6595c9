#pragma once
/// The cutting machine's production records: the source records of machine `NrMacchina` past
/// `IdOEEImport` are copied into OEE_PRODUCTION_DATA and interpreted (InterpretaProduzione), and
/// the copy and its interpretation commit together or not at all: a run that fails, is stopped
/// or is killed leaves nothing, and the next run does the same records again. False, with
/// nothing done, when that id is not the machine's last.
///
/// Two runs never overlap on one archive: each first reserves the job's three tables
/// (RiservaTabelle), so that a second run waits for the first and then finds its records
/// imported. ImportZurno1AutoID looks up the machine's last imported id only once it holds them.

#include <cstdint>

#include "jobs/JobStatements.h"
#include "jobs/Run.h"

namespace corvane::jobs {

bool ImportZurno1(Run& run, std::int32_t IdOEEImport, std::int32_t NrMacchina);
/// ImportZurno1 from the largest ID of the machine's records in OEE_PRODUCTION_DATA (0 when
/// there is none), looked up on QueryAux1, whose cursor is left open.
bool ImportZurno1AutoID(Run& run, std::int32_t NrMacchina);

/// -ImportZurno1 <IdOEEImport> <NrMacchina>, the interpretation included.
JobStatements statementsImportZurno1(std::int32_t IdOEEImport, std::int32_t NrMacchina);
/// -ImportZurno1AutoID <NrMacchina>: the machine's last record, then -ImportZurno1 from it.
JobStatements statementsImportZurno1AutoID(std::int32_t NrMacchina);
/// The query that finds the machine's last record copied (its column ULTIMOID).
std::string sqlUltimoIdMacchina(std::int32_t NrMacchina);

}  // namespace corvane::jobs
