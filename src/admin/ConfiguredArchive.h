#pragma once
/// The archive of the configured user (its "Archivio" setting), opened for a person asking about
/// it: the connector's messages go to the command's front end, and an archive that is not there
/// is never created (a mistyped "Archivio" would otherwise make an empty one). Raises Failure
/// naming the user and company, or the archive, when there is none to work on.

#include <string>

#include "platform/firebird/Database.h"
#include "settings/TZevIni22.h"

namespace corvane::ui {
class Desktop;
}

namespace corvane::admin {

/// "user 1, company query_esterno": whose settings text the configured-user commands use.
std::string utenteConfigurato(const TZevIni22& service);

/// Connects `database`; returns the archive's path.
std::string apriArchivioConfigurato(TZevIni22& service, ui::Desktop& desktop,
                                    fb::Database& database);

}  // namespace corvane::admin
