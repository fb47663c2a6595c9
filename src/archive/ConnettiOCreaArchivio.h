#pragma once
/// One attempt of the connector: a database name, opened or created (see Connector.h).

#include <string>

#include "archive/ConnectorOptions.h"
#include "platform/firebird/Database.h"

namespace corvane {

/// Connects `database` to `nomeDatabase` (on `nomeServer` when given, with `letteraDisco` in place
/// of the name's first character), or creates it when connecting fails. When it fails,
/// `perche` (when given) receives why: the error of connecting, for a database on this
/// machine a clause about the file ("it exists but cannot be opened: ...").
bool ConnettiOCreaArchivio(fb::Database& database, const std::string& nomeDatabase,
                           const std::string& nomeServer, const std::string& letteraDisco,
                           const std::string& utente, const std::string& password,
                           ui::Desktop* desktop, IfMissing ifMissing = IfMissing::CREATE,
                           const ConnectorOptions& opzioni = {}, std::string* perche = nullptr);

}  // namespace corvane
