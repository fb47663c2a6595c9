#pragma once
/// The server of a database folder: its "dati.ini", or the person asked (see Connector.h).

#include <string>

#include "archive/ConnectorOptions.h"
#include "platform/firebird/Database.h"

namespace corvane {

struct ServerArchivio {
    std::string nomeServer;
    std::string letteraDisco;
};
/// The server of the database in `cartella`, from its "dati.ini" or, when missing, asked (the
/// answer written back unless the options' open-only mode is on).
ServerArchivio ChiediServerArchivio(const std::string& cartella, ui::Desktop* desktop,
                                    const ConnectorOptions& opzioni = {});

}  // namespace corvane
