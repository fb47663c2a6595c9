#pragma once
/// `corvane-settings create-tables [JOB...]`, in the configured user's archive (never created
/// here: `init` makes it). With job names, the tables, generators and indexes those jobs use
/// (jobs/JobTables.h), each "created" or "already there". Without, for every configured transfer
/// section whose destination table is missing, the table made from the source query's column
/// descriptions (jobs/TabellaDaQuery.h) with the primary key of its ChiavePrimaria; a table that
/// is there is left as it is. One line per object on `out`; a section that cannot be done is
/// said on `err` and the others are still done. Raises Failure when something was not made.

#include <ostream>
#include <string>
#include <vector>

#include "settings/TZevIni22.h"

namespace corvane::ui {
class Desktop;
}

namespace corvane::admin {

void runCreateTables(TZevIni22& service, ui::Desktop& desktop, const std::vector<std::string>& jobs,
                     std::ostream& out, std::ostream& err);

}  // namespace corvane::admin
