/*
 * Opens the archive that the "Archivio" setting names, split into folder and file name for the
 * connector; the caller owns the result, which is null when the setting is empty or the opening
 * fails.
 */
#include "app/TSincroForm.h"
#include "archive/Connector.h"
#include "platform/rtl/Paths.h"

namespace corvane {

std::unique_ptr<fb::Database> TSincroForm::ConnettiDB() {
    TZevIni22* ZevIni22 = theRun.settings();
    auto archivio = ZevIni22->ValoreVessiUser(ZevIni22->percorsoFileParametri(), "Archivio", "");
    if (archivio.empty()) {
        return nullptr;
    }
    auto database = std::make_unique<fb::Database>();
    if (ApriArchivio(*database, rtl::extractFilePath(archivio), rtl::extractFileName(archivio), "",
                     "", &screen)) {
        return database;
    }
    return nullptr;
}

}  // namespace corvane
