// Prepares the carton import of the demonstration run: in the archive, the articles' GTINs
// (WAYDATI1), the cartons' barcode texts (WAYDATI2) and the generator of their ids, made when
// missing; the GTINs of the articles registered from the start. Given an article and a GTIN, it
// registers that GTIN too (a new article's, once it has one). Run again, it changes nothing.
//
//   corvane-demo-cartons <folder with ParametriCorvane.ini> <archive database path>
//                        [<article> <GTIN>]

#include <clocale>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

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
    {"WAYDATI1",
     "CREATE TABLE WAYDATI1 (ID INTEGER NOT NULL PRIMARY KEY, DESCRIZIONE1 VARCHAR(20) NOT NULL "
     "UNIQUE, DESCRIZIONE2 VARCHAR(20))"},
    {"WAYDATI2",
     "CREATE TABLE WAYDATI2 (ID INTEGER NOT NULL PRIMARY KEY, DESCRIZIONE1 VARCHAR(20), "
     "DESCRIZIONE2 VARCHAR(48), DESCRIZIONE3 VARCHAR(20))"},
};

// The articles of the demo's ARTICOLI with their GTIN-13; CR-0500 is stored as a GTIN-14.
const std::vector<std::pair<std::string, std::string>> registered = {
    {"TS-0101", "8001234001018"}, {"TS-0102", "8001234001025"}, {"TS-0210", "8001234002107"},
    {"FD-0007", "8001234000073"}, {"BT-0033", "8001234000332"}, {"CR-0500", "08001234005009"},
};

void run(corvane::fb::Database& database, const std::string& sql,
         const std::vector<std::string>& values = {}) {
    auto&& transaction = corvane::NuovaTransazione(&database, 0);
    corvane::fb::Statement statement(database, transaction);
    statement.prepare(sql);
    for (std::size_t i = 0; i < values.size(); ++i) {
        statement.setText(i, values[i]);
    }
    statement.execute();
    transaction.commit();
}

// Keyed by the article: a GTIN registered again replaces the old one.
void registerGtin(corvane::fb::Database& database, const std::string& article,
                  const std::string& gtin) {
    run(database,
        "UPDATE OR INSERT INTO WAYDATI1 (ID, DESCRIZIONE1, DESCRIZIONE2) VALUES ((SELECT "
        "COALESCE((SELECT ID FROM WAYDATI1 WHERE DESCRIZIONE1 = :ARTICOLO), (SELECT "
        "COALESCE(MAX(ID), 0) + 1 FROM WAYDATI1)) FROM RDB$DATABASE), :ARTICOLO, :GTIN) MATCHING "
        "(DESCRIZIONE1)",
        {article, gtin});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::cerr << "usage: corvane-demo-cartons <folder> <archive database path> "
                     "[<article> <GTIN>]\n";
        return 2;
    }
    std::setlocale(LC_ALL, "");
    try {
        corvane::ui::HeadlessDesktop desktop(std::cout, std::cerr);
        corvane::TZevIni22 settings(argv[1], "ParametriCorvane.ini");
        settings.setDesktop(&desktop);
        corvane::setPasswordAmministratore(settings.ValoreConfigIni("DBFIREBIRD_PWD", "masterkey"));

        const std::string archive = argv[2];
        corvane::fb::Database database;
        if (!corvane::ApriArchivio(database, corvane::rtl::extractFilePath(archive),
                                   corvane::rtl::extractFileName(archive), "", "", &desktop)) {
            std::cerr << "the archive database " << archive << " could not be opened\n";
            return 1;
        }
        if (argc == 5) {
            registerGtin(database, argv[3], argv[4]);
            return 0;
        }
        for (const auto& table : tables) {
            if (!corvane::EsisteTabella(database, table.name)) {
                run(database, table.ddl);
                std::cout << "Tabella " << table.name << " creata nell'archivio\n";
            }
        }
        // The generator of WAYDATI2's ids, named after its table.
        run(database,
            "EXECUTE BLOCK AS BEGIN IF (NOT EXISTS (SELECT 1 FROM RDB$GENERATORS WHERE "
            "RDB$GENERATOR_NAME = 'IDWAYDATI2COUNTER')) THEN EXECUTE STATEMENT 'CREATE SEQUENCE "
            "IDWAYDATI2COUNTER'; END");
        for (const auto& [article, gtin] : registered) {
            registerGtin(database, article, gtin);
        }
    } catch (const std::exception& error) {
        std::cerr << "Error: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
