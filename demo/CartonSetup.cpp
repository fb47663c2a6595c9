// Prepares the carton import of the demonstration run: the GTINs of the articles registered from
// the start, in WAYDATI1 (the import's tables are the program's own, made by "corvane-settings
// create-tables ImportQuilvan1" first). Given an article and a GTIN, it registers that GTIN too
// (a new article's, once it has one). Run again, it changes nothing.
//
//   corvane-demo-cartons <folder with ParametriCorvane.ini> <archive database path>
//                        [<article> <GTIN>]

#include <clocale>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "DemoSite.h"

namespace {

// The articles of the demo's ARTICOLI with their GTIN-13; CR-0500 is stored as a GTIN-14.
const std::vector<std::pair<std::string, std::string>> registered = {
    {"TS-0101", "8001234001018"}, {"TS-0102", "8001234001025"}, {"TS-0210", "8001234002107"},
    {"FD-0007", "8001234000073"}, {"BT-0033", "8001234000332"}, {"CR-0500", "08001234005009"},
};

// Keyed by the article: a GTIN registered again replaces the old one.
void registerGtin(corvane::demo::DemoSite& site, const std::string& article,
                  const std::string& gtin) {
    site.run(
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
    return corvane::demo::reportingErrors([&] {
        corvane::demo::DemoSite site(argv[1]);
        if (!site.openArchive(argv[2])) {
            return 1;
        }
        if (argc == 5) {
            registerGtin(site, argv[3], argv[4]);
            return 0;
        }
        for (const auto& [article, gtin] : registered) {
            registerGtin(site, article, gtin);
        }
        return 0;
    });
}
