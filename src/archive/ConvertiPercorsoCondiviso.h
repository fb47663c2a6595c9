#pragma once
/// A folder given as a network share, as the server that holds it sees it.

#include <string>

#include "archive/ConnectorOptions.h"
#include "platform/firebird/Database.h"

namespace corvane {

struct PercorsoConvertito {
    std::string percorso;
    bool condivisioneConNome = false;
    bool stop = false;  // the person has been warned; no attempt should follow
};
/// A folder given as a network share (\\server\share\rest) as the server sees it.
PercorsoConvertito ConvertiPercorsoCondiviso(const std::string& cartella,
                                             const std::string& percorsoNelServer,
                                             ui::Desktop* desktop);

}  // namespace corvane
