#pragma once
/// The configured user's "Archivio" setting, found as the start-up looks for it (the parameter
/// file's Utente and Ditta, the user database it locates, the user's row in UTENTI, the company's
/// section of the settings text), or, when it cannot be found, why not: the first step that
/// fails, in one sentence that names the file, the key, the user or the company. No statement is
/// run on a database that did not open. Opening the user database shows the connector's messages
/// through the service's desktop, as every operation of the service does.

#include <string>

#include "settings/TZevIni22.h"

namespace corvane {

struct ArchiveSetting {
    std::string path;     // the setting's value; set when `problem` is empty
    std::string problem;  // why there is none; empty when `path` is set
    std::string user;     // the user number and company looked at, for the caller's messages
    std::string company;
};

ArchiveSetting findArchiveSetting(TZevIni22& settings);

}  // namespace corvane
