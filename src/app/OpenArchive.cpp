/*
 * Turns the archive setting into an open database or a sentence saying why there is none. The
 * first overload looks the setting up and passes it to the second, which does the opening.
 */
#include "app/OpenArchive.h"

#include "archive/Connector.h"
#include "platform/rtl/Paths.h"
#include "settings/ArchiveSetting.h"

namespace corvane {

ArchiveOpening openArchive(TZevIni22& settings, ui::Desktop* desktop) {
    return openArchive(findArchiveSetting(settings), desktop, settings.connectorOptions());
}

ArchiveOpening openArchive(const ArchiveSetting& archivio, ui::Desktop* desktop,
                           const ConnectorOptions& options) {
    ArchiveOpening opening;
    // A failed lookup ends here, before the connector is called, and its own reason is passed on.
    if (!archivio.problem.empty()) {
        opening.problem = archivio.problem;
        return opening;
    }
    auto database = std::make_unique<fb::Database>();
    if (ApriArchivio(*database, rtl::extractFilePath(archivio.path),
                     rtl::extractFileName(archivio.path), "", "", desktop, IfMissing::CREATE,
                     options)) {
        // Ownership moves to the result only on success; otherwise the local object is destroyed
        // on return and the result's database stays null.
        opening.database = std::move(database);
    } else {
        // The connector has said what it met, when it could tell; this names the setting too.
        opening.problem = "The archive " + archivio.path + " (\"Archivio\" of user " +
                          archivio.user + ", company '" + archivio.company +
                          "') could not be opened";
    }
    return opening;
}

}  // namespace corvane
