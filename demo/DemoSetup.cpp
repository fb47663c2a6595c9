// Prepares the demonstration run: the user database with its first row (as a new installation
// does, but not yet pointing at an archive: scripts/demo.sh does that with corvane-settings), the
// archive database through the connector, and the archive tables that the demo's transfer
// sections fill. Run again, it changes nothing.
//
//   corvane-demo-setup <folder with ParametriCorvane.ini> <archive database path>

#include <clocale>
#include <iostream>

#include "DemoSite.h"

namespace {

constexpr corvane::demo::Table tables[] = {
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
    return corvane::demo::reportingErrors([&] {
        corvane::demo::DemoSite site(argv[1]);
        site.settings().InizializzaQuery("");
        if (!site.openArchive(argv[2])) {
            return 1;
        }
        site.createMissingTables(tables);
        return 0;
    });
}
