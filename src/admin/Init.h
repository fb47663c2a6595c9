#pragma once
/// `corvane-settings init ARCHIVE`: a new site, from a written parameter file, made ready for its
/// first run. In order: the user database that section CONFIG locates (created as the connector
/// creates a database), its table UTENTI and the configured user's first row (InizializzaQuery),
/// the "Archivio" setting of the configured user and company, set to ARCHIVE, and the archive
/// itself, created empty when it is not there. A local ARCHIVE is stored, and named in the
/// lines, as an absolute path (a relative one taken from the working folder); a name with a
/// server part as it is given. What exists is never changed: each step prints
/// one line, "created" or "already there", so a second run changes nothing and succeeds. An
/// "Archivio" that already names another archive is left as it is and is a Failure, unless
/// `replace`. Raises Failure naming what could not be made and why.

#include <ostream>
#include <string>

#include "settings/TZevIni22.h"

namespace corvane::admin {

void runInit(TZevIni22& service, const std::string& archivio, bool replace, std::ostream& out);

}  // namespace corvane::admin
