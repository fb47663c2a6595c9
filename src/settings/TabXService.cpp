// The operations of the settings service on the configured user's archive database: the named
// values of table TABX and the generators (TabX.h), on the archive that the user's "Archivio"
// setting names.

#include <string>

#include "archive/Connector.h"
#include "platform/firebird/SqlIdentifier.h"
#include "platform/rtl/Paths.h"
#include "settings/TZevIni22.h"
#include "settings/TabX.h"

namespace corvane {

bool TZevIni22::apriArchivioUtente(fb::Database& database) {
    const std::string archivio = ValoreVessiUser(percorsoFileParametri(), "Archivio", "");
    if (archivio.empty()) {
        return false;
    }
    return ApriArchivio(database, rtl::extractFilePath(archivio), rtl::extractFileName(archivio),
                        "", "", nullptr, IfMissing::CREATE, opzioni);
}

std::string TZevIni22::ValoreTabX(const std::string& Nome, std::int32_t Utente) {
    fb::Database database;
    if (!apriArchivioUtente(database)) {
        return "";
    }
    return readTabX(database, Nome, Utente).value_or("");
}

bool TZevIni22::SettaValoreTabX(const std::string& Nome, const std::string& Valore,
                                std::int32_t Utente) {
    fb::Database database;
    if (!apriArchivioUtente(database)) {
        return true;
    }
    // The caller learns only that the value was not written.
    return !writeTabX(database, Nome, Valore, Utente).has_value();
}

std::string TZevIni22::ValoreGeneratore(const std::string& NomeGeneratore) {
    fb::Database database;
    // Refused before the archive is even opened.
    if (!fb::isPlainIdentifier(NomeGeneratore) || !apriArchivioUtente(database)) {
        return "";
    }
    return nextGeneratorValue(database, NomeGeneratore).value_or("");
}

}  // namespace corvane
