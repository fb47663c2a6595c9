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
    if (sezioni.size() < 2) {
        // A file that lost its transfers would otherwise pass for a run with nothing new.
        runSummary.addNote("No transfer sections in " + parametri->path() +
                           " (every section after the first is one): nothing was copied.");
    }
    // The first section holds the connection settings, whatever its name.
    for (std::size_t i = 1; i < sezioni.size(); ++i) {
        const rtl::IniFile::Value letta = parametri->readValue(sezioni[i], "Query", "");
        const std::string& query = letta.text;
        const std::string tabella = parametri->readString(sezioni[i], "TabellaDestinazione", "");
        if (query.empty()) {
            appendMemoLine("TipoRiversamento non riconosciuto");
            return false;
        }
        // A query cut at the limit may still be valid SQL that selects other rows: never run it.
        if (letta.cut) {
            appendMemoLine("Errore query: the Query of section [" + sezioni[i] +
                           "] is longer than the " + std::to_string(rtl::IniFile::maxValueLength) +
                           " characters a parameter file value may hold; it was not run");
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
