#pragma once
/// The connector's way to a database from a folder and a file name (see Connector.h).

#include <string>

#include "archive/ConnectorOptions.h"
#include "platform/firebird/Database.h"

namespace corvane {

/// Connects `database` (not connected) to folder + file name ("archivio.fdb" when empty) through
/// the attempts alias, server path, folder path and asked server. True when it ends connected.
/// The asked server is tried whenever the folder path fails (and no warning has stopped the
/// attempts), the file there or not: a file this machine sees but cannot open may be the
/// server's to open (a drive mapped to the server's disk), and so is one that this machine cannot
/// open at all, its client having no embedded engine. When that fails too, one message
/// names the file and why each of the two attempts failed. With IfMissing::FAIL a file missing
/// on this machine's disks ends the attempts.
bool ApriArchivio(fb::Database& database, const std::string& cartella, const std::string& nomeFile,
                  const std::string& utente, const std::string& password, ui::Desktop* desktop,
                  IfMissing ifMissing = IfMissing::CREATE, const ConnectorOptions& opzioni = {});

}  // namespace corvane
