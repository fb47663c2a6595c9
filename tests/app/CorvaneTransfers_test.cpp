// A whole headless run of the built program doing its main job: two configured transfers from a
// SQLite source into the archive, then the same run again.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/ChildProcess.h"
#include "app/RunFolder.h"
#include "support/ArchiveSql.h"
#include "support/Script.h"

namespace corvane::test {
namespace {

std::vector<std::string> archiveRows(const std::string& archive, const std::string& sql) {
    fb::Database database;
    database.connect(archive, test::sysdbaOptions());
    std::vector<std::string> rows;
    forEachRow(database, sql,
               [&rows](fb::Statement& query) { rows.push_back(query.getText("RIGA")); });
    return rows;
}

TEST(CorvaneTransfers, TwoSectionsLandAndASecondRunAddsOnlyNewRows) {
    RunFolder folder("app-transfers");
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
    const std::string clienti = "SELECT CODICE, NOME FROM CLIENTI ORDER BY CODICE";
    const std::string articoli = "SELECT CODICE, PREZZO FROM ARTICOLI";
    folder.prepare({}, "[Clienti]\r\nQuery=" + clienti +
                           "\r\nTabellaDestinazione=CLIENTI\r\n[Articoli]\r\nQuery=" + articoli +
                           "\r\nTabellaDestinazione=ARTICOLI\r\n");
    runSqlite(folder.sourceFile(),
              "CREATE TABLE CLIENTI (CODICE INTEGER PRIMARY KEY, NOME VARCHAR(40));"
              "CREATE TABLE ARTICOLI (CODICE VARCHAR(10) PRIMARY KEY, PREZZO DOUBLE);"
              "INSERT INTO CLIENTI VALUES (1, 'Rossi'), (2, 'Bianchi');"
              "INSERT INTO ARTICOLI VALUES ('A1', 2.5);");
    folder.createArchive({"CREATE TABLE CLIENTI (CODICE INTEGER PRIMARY KEY, NOME VARCHAR(40))",
                          "CREATE TABLE ARTICOLI (CODICE VARCHAR(10) PRIMARY KEY, PREZZO "
                          "DOUBLE PRECISION)"});

    auto first = runChild(folder.executable(), {});
    ASSERT_TRUE(first.exited) << first.err;
    EXPECT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_EQ(first.out, "Importo CLIENTI: " + clienti + "\nImporto ARTICOLI: " + articoli + "\n");
    EXPECT_EQ(first.err, "");

    runSqlite(folder.sourceFile(), "INSERT INTO CLIENTI VALUES (3, 'Verdi');");
    auto second = runChild(folder.executable(), {});
    ASSERT_TRUE(second.exited) << second.err;
    EXPECT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_EQ(second.out, first.out);

    EXPECT_EQ(archiveRows(folder.archive(),
                          "SELECT CODICE || ' ' || NOME AS RIGA FROM CLIENTI ORDER BY CODICE"),
              (std::vector<std::string>{"1 Rossi", "2 Bianchi", "3 Verdi"}));
    EXPECT_EQ(archiveRows(folder.archive(), "SELECT CODICE || ' ' || PREZZO AS RIGA FROM ARTICOLI"),
              std::vector<std::string>{"A1 2.500000000000000"});
}

TEST(CorvaneTransfers, AFailedCopyLeavesTheRunFailedWithItsMessages) {
    RunFolder folder("app-transfer-fails");
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
    folder.prepare({}, "[Clienti]\r\nQuery=SELECT 1 AS CODICE\r\nTabellaDestinazione=MANCA\r\n");
    folder.createArchive({});

    auto run = runChild(folder.executable(), {});
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.rfind("Importo MANCA: SELECT 1 AS CODICE\nErrore import: ", 0), 0u)
        << run.out;
    EXPECT_NE(run.out.find("MANCA"), std::string::npos);
    EXPECT_EQ(run.err.rfind("Error: ", 0), 0u) << run.err;
}

}  // namespace
}  // namespace corvane::test
