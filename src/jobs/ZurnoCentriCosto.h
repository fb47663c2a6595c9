#pragma once
/// Cost-centre totals: the production rows from ID `Id` on, summed per day of their start,
/// machine and article into OEE_CENTRI_COSTO, once per day. A day that already has totals
/// refuses the whole run (false, nothing written).

#include <cstdint>
#include <string>

#include "jobs/JobStatements.h"
#include "jobs/Run.h"

namespace corvane::jobs {

bool ZurnoCentriCosto(Run& run, std::int32_t Id);

/// The nights' form, with no number to work out: the totals of every day, machine and article
/// that has none yet, of the days before the one the run starts in (by the archive's date), from
/// the first production row of such a day (sqlPrimoIdSenzaTotali). The lays of today wait for
/// the next night; rows that arrive after their day's totals were made are left out, counted in
/// the memo and the summary (a day is totalled once, as the guard keeps it). True also when
/// nothing waits; false, nothing kept, when an insert fails.
bool ZurnoCentriCostoAutoID(Run& run);

/// -ZurnoCentriCosto <Id>.
JobStatements statementsZurnoCentriCosto(std::int32_t Id);
/// -ZurnoCentriCostoAutoID.
JobStatements statementsZurnoCentriCostoAutoID();
/// The first production row (PRIMOID; 0 when none) of a past day, machine and article that has
/// no totals.
std::string sqlPrimoIdSenzaTotali();
/// From `primoId` on, among the rows without totals: those of past days (RIGHE), their days,
/// machines and articles (GRUPPI), and those of today or later, which wait (DI_OGGI).
std::string sqlProssimaNotte(std::int32_t primoId);
/// From `primoId` on, the rows whose day, machine and article already have totals (TARDIVE).
std::string sqlRigheTardive(std::int32_t primoId);

}  // namespace corvane::jobs
