// Prepares the demonstration run: the user database with its first row (as a new installation
// does, but not yet pointing at an archive: scripts/demo.sh does that with corvane-settings), the
// archive database through the connector, and the archive tables that the demo's transfer
// sections fill. Run again, it changes nothing.
//
//   corvane-demo-setup <folder with ParametriCorvane.ini> <archive database path>

#include <clocale>
#include <iostream>

#include "archive/Connector.h"
#include "archive/Credentials.h"
#include "archive/Transactions.h"
#include "platform/firebird/Statement.h"
#include "platform/rtl/Paths.h"
#include "platform/ui/HeadlessDesktop.h"
#include "settings/TZevIni22.h"

namespace {

struct Table {
    const char* name;
    const char* ddl;
};

constexpr Table tables[] = {
    {"CLIENTI",
     "CREATE TABLE CLIENTI (CODICE INTEGER NOT NULL PRIMARY KEY, RAGIONESOCIALE VARCHAR(60), "
     "CITTA VARCHAR(40), FIDO DOUBLE PRECISION, DATAINSERIMENTO TIMESTAMP)"},
    {"ARTICOLI",
     "CREATE TABLE ARTICOLI (CODICE VARCHAR(20) NOT NULL PRIMARY KEY, DESCRIZIONE VARCHAR(80), "
     "PREZZO NUMERIC(12,2), SCORTA INTEGER, DATALISTINO DATE)"},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: corvane-demo-setup <folder> <archive database path>\n";
        return 2;
    }
    std::setlocale(LC_ALL, "");
    try {
        corvane::ui::HeadlessDesktop desktop(std::cout, std::cerr);
        corvane::TZevIni22 settings(argv[1], "ParametriCorvane.ini");
        settings.setDesktop(&desktop);
        corvane::setPasswordAmministratore(settings.ValoreConfigIni("DBFIREBIRD_PWD", "masterkey"));
        settings.InizializzaQuery("");

        const std::string archive = argv[2];
        corvane::fb::Database database;
        if (!corvane::ApriArchivio(database, corvane::rtl::extractFilePath(archive),
                                   corvane::rtl::extractFileName(archive), "", "", &desktop)) {
            std::cerr << "the archive database " << archive << " could not be opened\n";
            return 1;
        }
        for (const auto& table : tables) {
            if (corvane::EsisteTabella(database, table.name)) {
                continue;
            }
            corvane::fb::Transaction transaction = corvane::NuovaTransazione(&database, 0);
            corvane::fb::Statement statement(database, transaction);
            statement.prepare(table.ddl);
            statement.execute();
            transaction.commit();
            std::cout << "Tabella " << table.name << " creata nell'archivio\n";
        }
    } catch (const std::exception& error) {
        std::cerr << "Error: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
