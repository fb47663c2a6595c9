/*
 * Prepares the databases and the working directory for each job test, and turns what a job wrote
 * into rows of text that a test can compare. SetUp builds on the base fixture and adds its own
 * tables to both databases. The row readers differ in table, columns and order, and each keeps to
 * one machine through ID_MACCHINA.
 */
#include "jobs/ZurnoFixture.h"

#include "support/ZurnoArchive.h"

namespace corvane::test {

void ZurnoFixture::SetUp() {
    JobsFixture::SetUp();
    archive(zurnoArchiveDefinitions());
    // Comes after the definitions, because the transaction sees only what was committed before it
    // started.
    newRun();
    // As a machine's database declares it: the driver reports NTEXT as 255 long, and the
    // documents are longer.
    sqlite("CREATE TABLE ProductionData (Id INTEGER PRIMARY KEY, DataXML NTEXT);");
    // Kept before the change, so that TearDown can go back to it.
    previousDirectory = std::filesystem::current_path();
    std::filesystem::current_path(temp.path());
}

void ZurnoFixture::TearDown() {
    std::error_code ignored;
    // With an error_code a failed change does not throw out of TearDown.
    std::filesystem::current_path(previousDirectory, ignored);
}

void ZurnoFixture::newRun() {
    run->startQueryAux1();
}

void ZurnoFixture::addRecords(const std::vector<std::pair<int, std::string>>& records) const {
    std::string script;
    // All rows go into one script, one INSERT a line.
    for (const auto& [id, text] : records) {
        script += "INSERT INTO ProductionData VALUES (" + std::to_string(id) + ", " +
                  sqlText(text) + ");\n";
    }
    sqlite(script);
}

std::string ZurnoFixture::runLog() const {
    return TempDir::read(temp.file("logCorvane.txt"));
}

std::vector<std::string> ZurnoFixture::productionRows(int machine) {
    return archiveRows(
        "SELECT IDOEE, LAY_ID, ARTICOLO, TOTALE_TAGLIE, TOTALE_PAIA, TOTALE_PEZZI, TOTALE_TEMPO, "
        "RIF_DATA_ORA_INIZIO, RIF_DATA_ORA_FINE FROM OEE_LB_PRODUZIONI WHERE ID_MACCHINA = " +
        std::to_string(machine) + " ORDER BY ID");
}

std::vector<std::string> ZurnoFixture::sizeRows(int machine) {
    return archiveRows(
        "SELECT LAY_ID, ARTICOLO, TAGLIA, TOTALE_PAIA, TOTALE_PEZZI FROM OEE_LB_PRODUZIONI_RIGHE "
        "WHERE ID_MACCHINA = " +
        std::to_string(machine) + " ORDER BY LAY_ID, TAGLIA");
}

std::vector<std::string> ZurnoFixture::copiedIds(int machine) {
    return archiveRows("SELECT ID FROM OEE_PRODUCTION_DATA WHERE ID_MACCHINA = " +
                       std::to_string(machine) + " ORDER BY ID");
}

}  // namespace corvane::test
