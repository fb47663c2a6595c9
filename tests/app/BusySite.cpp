/*
 * Builds SQL text only and runs none of it: one function lists statements for the archive, the
 * other joins a single script for the SQLite source. Both sides carry the article TS-0101, in the
 * WAYDATI1 row and in the cartons, so a change to one needs the other.
 */
#include "app/BusySite.h"

#include "support/CartonTables.h"
#include "support/SqlText.h"
#include "support/ZurnoArchive.h"
#include "support/ZurnoDocuments.h"

namespace corvane::test {

std::vector<std::string> busyArchiveStatements() {
    std::vector<std::string> statements = zurnoArchiveDefinitions();
    for (const auto& statement : cartonArchiveTables()) {
        statements.push_back(statement);
    }
    // Comes after the table definitions because the statements are executed in list order.
    statements.push_back("INSERT INTO WAYDATI1 VALUES (1, 'TS-0101', '8001234001018')");
    return statements;
}

std::string busySourceScript(int lays, int cartons) {
    std::string script =
        "CREATE TABLE ProductionData (Id INTEGER PRIMARY KEY, DataXML NVARCHAR(0));";
    for (int lay = 0; lay < lays; ++lay) {
        // Both documents of a lay share this id: lay 1 gets 1700000600, with Ids 3 for the cut and
        // 4 for the time, so no two lays collide on the primary key.
        const std::string layId = std::to_string(1700000000 + lay * 600);
        script += "INSERT INTO ProductionData VALUES (" + std::to_string(2 * lay + 1) + ", " +
                  sqlText(cutDocument(layId, {{"38", "12"}, {"39", "7"}})) + ");";
        script += "INSERT INTO ProductionData VALUES (" + std::to_string(2 * lay + 2) + ", " +
                  sqlText(timeDocument(layId, "95")) + ");";
    }
    script += sqliteCartonView();
    std::string lines;
    for (int carton = 0; carton < cartons; ++carton) {
        // The comma goes before each tuple but the first, so the list never ends in one.
        lines += std::string(carton ? ", " : "") + "('CT" + std::to_string(carton) +
                 "', 'TS-0101', 'L1', '2027-03-02 00:00:00', 24)";
    }
    script += cartonLines(lines);
    return script;
}

}  // namespace corvane::test
