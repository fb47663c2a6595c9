#pragma once
/// `corvane --check [SWITCH ARGS...]`: the start-up a run would do, then a check of the job the
/// switch names (the configured transfers without one), writing nothing anywhere: not the
/// archive, the source, the user database, "dati.ini" or the log. A missing archive or user
/// database is never created (the connector's open-only mode, archive/ConnectorOptions.h); nothing
/// is shown and nobody is asked (CheckDesktop). The findings go to `out` (CheckReport), the
/// verdict last.

#include <ostream>
#include <string>
#include <vector>

#include "app/Options.h"

namespace corvane {

class CheckReport;
class CheckDesktop;
class TSincroForm;

/// The exit status of a command line the program does not understand.
inline constexpr int usageErrorStatus = 2;

/// The whole check; returns the exit status: 0 when nothing failed, 1 otherwise, usageErrorStatus
/// when the job's words are not a switch and the numbers it takes (said on `err`).
int runCheck(const Options& options, std::string executablePath, std::ostream& out,
             std::ostream& err);

/// The start-up's checks: parameter file and keys, user database and "Archivio", archive,
/// source. Leaves in the form's run what opened; false when there is no parameter file.
bool checkStartUp(TSincroForm& form, CheckDesktop& desktop, CheckReport& report);

}  // namespace corvane
