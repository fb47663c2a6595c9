// The job of a run without a switch: the parameter file's sections after the first are the
// transfers, each a source query copied into an archive table.

#include <exception>
#include <memory>
#include <string>

#include "app/TSincroForm.h"
#include "platform/rtl/IniFile.h"

namespace corvane {

bool TSincroForm::ImportDefault() {
    const std::unique_ptr<rtl::IniFile> parametri = ZevIni22->getFileParametriIni();
    const auto sezioni = parametri->readSections();
    // The first section holds the connection settings, whatever its name.
    for (std::size_t i = 1; i < sezioni.size(); ++i) {
        const std::string query = parametri->readString(sezioni[i], "Query", "");
        const std::string tabella = parametri->readString(sezioni[i], "TabellaDestinazione", "");
        if (query.empty()) {
            appendMemoLine("TipoRiversamento non riconosciuto");
            return false;
        }
        std::unique_ptr<source::Query> sorgente;
        try {
            sorgente = std::make_unique<source::Query>(*ADOConnection);
            sorgente->open(query);
        } catch (const std::exception& error) {
            appendMemoLine(std::string("Errore query: ") + error.what());
            return false;
        }
        appendMemoLine("Importo " + tabella + ": " + query);
        MigrateTable(*sorgente, *DatabaseVessina, tabella);
    }
    return true;
}

}  // namespace corvane
