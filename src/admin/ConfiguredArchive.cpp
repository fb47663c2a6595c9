#include "admin/ConfiguredArchive.h"

#include "admin/Failure.h"
#include "archive/Connector.h"
#include "platform/rtl/Paths.h"

namespace corvane::admin {

std::string utenteConfigurato(const TZevIni22& service) {
    const ConfigSection config = service.config();
    return "user " + config.utenteOZero() + ", company " + config.dittaOPredefinita();
}

// The TABX operations of the service answer as if all went well when the archive cannot be
// opened: a person must hear that it was not.
std::string apriArchivioConfigurato(TZevIni22& service, ui::Desktop& desktop,
                                    fb::Database& database) {
    const std::string archivio =
        service.ValoreVessiUser(service.percorsoFileParametri(), "Archivio", "");
    if (archivio.empty()) {
        throw Failure("no \"Archivio\" setting for " + utenteConfigurato(service) +
                      ": no archive database to work on");
    }
    if (!ApriArchivio(database, rtl::extractFilePath(archivio), rtl::extractFileName(archivio), "",
                      "", &desktop, IfMissing::FAIL, service.connectorOptions())) {
        throw Failure("the archive database " + archivio +
                      " cannot be opened: nothing was read or written");
    }
    return archivio;
}

}  // namespace corvane::admin
