// A whole headless run of the built program doing its main job: two configured transfers from a
// SQLite source into the archive, then the same run again.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/ChildProcess.h"
#include "support/ArchiveSql.h"
#include "support/PostgresPort.h"
#include "support/RunFolder.h"
#include "support/Script.h"
#include "support/TempDir.h"

namespace corvane::test {
namespace {

// The summary with every duration written as "<t>", since they vary from run to run.
std::string withoutSeconds(const std::string& text) {
    // Only a number with exactly two decimals followed by " s" is replaced, so "0.03 s" becomes
    // "<t> s" while row counts stay and can still be compared exactly.
    static const std::regex seconds("[0-9]+\\.[0-9]{2} s");
    return std::regex_replace(text, seconds, "<t> s");
}

// The source gains one row between the two runs, so the second run must tell rows it already
// copied from new ones. The primary keys of the archive tables are what make a row count as
// already present.
TEST(CorvaneTransfers, TwoSectionsLandAndASecondRunAddsOnlyNewRows) {
    RunFolder folder("app-transfers");
    // With no --site argument the program looks for its parameter file in this folder, so the
    // binary is copied there. copy_file throws if the target exists, so each test needs a fresh
    // folder.
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
    const std::string clienti = "SELECT CODICE, NOME FROM CLIENTI ORDER BY CODICE";
    const std::string articoli = "SELECT CODICE, PREZZO FROM ARTICOLI";
    // The order of the sections matters: the output and the summary checked below list Clienti
    // before Articoli. The query strings are reused in the expected text, so the echoed query must
    // match the configured one character for character.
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
    // The exit status means something only if the child exited by itself, so this check stops the
    // test, while the later EXPECTs go on and show every difference.
    ASSERT_TRUE(first.exited) << first.err;
    EXPECT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_EQ(first.out, "Importo CLIENTI: " + clienti + "\nImporto ARTICOLI: " + articoli + "\n");
    EXPECT_EQ(withoutSeconds(first.err),
              "Run summary: configured transfers\n"
              "  Clienti -> CLIENTI: 2 read, 2 added, 0 skipped as already present, <t> s\n"
              "  Articoli -> ARTICOLI: 1 read, 1 added, 0 skipped as already present, <t> s\n"
              "Result: succeeded\n");
    // These two checks stop the test on a mismatch, because the second run's expected counts hold
    // only if exactly these rows landed.
    ASSERT_EQ(ArchiveFile(folder.archive()).rows("SELECT COUNT(*) AS RIGA FROM CLIENTI"),
              std::vector<std::string>{"2"});
    ASSERT_EQ(ArchiveFile(folder.archive()).rows("SELECT COUNT(*) AS RIGA FROM ARTICOLI"),
              std::vector<std::string>{"1"});

    // Only the source changes. For CLIENTI the next run then reads 3 rows, adds 1 and skips 2; for
    // ARTICOLI it reads 1, adds 0 and skips 1.
    runSqlite(folder.sourceFile(), "INSERT INTO CLIENTI VALUES (3, 'Verdi');");
    auto second = runChild(folder.executable(), {});
    ASSERT_TRUE(second.exited) << second.err;
    EXPECT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_EQ(second.out, first.out);
    EXPECT_EQ(withoutSeconds(second.err),
              "Run summary: configured transfers\n"
              "  Clienti -> CLIENTI: 3 read, 1 added, 2 skipped as already present, <t> s\n"
              "  Articoli -> ARTICOLI: 1 read, 0 added, 1 skipped as already present, <t> s\n"
              "Result: succeeded\n");

    EXPECT_EQ(ArchiveFile(folder.archive())
                  .rows("SELECT CODICE || ' ' || NOME AS RIGA FROM CLIENTI ORDER BY CODICE"),
              (std::vector<std::string>{"1 Rossi", "2 Bianchi", "3 Verdi"}));
    // The archive turns a double into text with fifteen decimals, so the source's 2.5 comes back
    // as 2.500000000000000.
    EXPECT_EQ(
        ArchiveFile(folder.archive()).rows("SELECT CODICE || ' ' || PREZZO AS RIGA FROM ARTICOLI"),
        std::vector<std::string>{"A1 2.500000000000000"});
}

// A destination keyed by a unique index (no constraint): the second run skips the rows already
// there and adds the new one.
TEST(CorvaneTransfers, AUniqueIndexDestinationTakesOnlyTheNewRowOnTheSecondRun) {
    RunFolder folder("app-transfer-unique-index");
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
    const std::string query = "SELECT CODICE, NOME FROM CLIENTI ORDER BY CODICE";
    folder.prepare({}, "[Clienti]\r\nQuery=" + query + "\r\nTabellaDestinazione=CLIENTI\r\n");
    runSqlite(folder.sourceFile(),
              "CREATE TABLE CLIENTI (CODICE INTEGER PRIMARY KEY, NOME VARCHAR(40));"
              "INSERT INTO CLIENTI VALUES (1, 'Rossi'), (2, 'Bianchi');");
    // CODICE is deliberately not a primary key here; the index alone makes it unique.
    folder.createArchive({"CREATE TABLE CLIENTI (CODICE INTEGER, NOME VARCHAR(40))",
                          "CREATE UNIQUE INDEX CLIENTI_CODICE ON CLIENTI (CODICE)"});

    auto first = runChild(folder.executable(), {});
    ASSERT_TRUE(first.exited) << first.err;
    EXPECT_EQ(first.status, 0) << first.out << first.err;
    runSqlite(folder.sourceFile(), "INSERT INTO CLIENTI VALUES (3, 'Verdi');");
    auto second = runChild(folder.executable(), {});
    ASSERT_TRUE(second.exited) << second.err;
    // Status 0 matters as much as the rows: the two repeated keys must be skipped, not reported as
    // a failed transfer.
    EXPECT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_EQ(second.out, "Importo CLIENTI: " + query + "\n");

    EXPECT_EQ(ArchiveFile(folder.archive())
                  .rows("SELECT CODICE || ' ' || NOME AS RIGA FROM CLIENTI ORDER BY CODICE"),
              (std::vector<std::string>{"1 Rossi", "2 Bianchi", "3 Verdi"}));
}

TEST(CorvaneTransfers, AFailedCopyLeavesTheRunFailedWithItsMessages) {
    RunFolder folder("app-transfer-fails");
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
    // The query reads no table, so it needs no source data and the missing destination is what
    // makes the transfer fail.
    folder.prepare({}, "[Clienti]\r\nQuery=SELECT 1 AS CODICE\r\nTabellaDestinazione=MANCA\r\n");
    // An empty list creates an archive with no tables of its own, so MANCA does not exist in it.
    folder.createArchive({});

    auto run = runChild(folder.executable(), {});
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.status, 1);
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // output begins with these two lines.
    EXPECT_EQ(run.out.rfind("Importo MANCA: SELECT 1 AS CODICE\nErrore import: ", 0), 0u)
        << run.out;
    EXPECT_NE(run.out.find("MANCA"), std::string::npos);
    // The error escaped the job; the memo's last line says it already, so it is not said again.
    const std::string message = run.out.substr(run.out.find("Errore import: ") + 15);
    // The message starts after the 15 characters of "Errore import: " and runs to the end of the
    // output, final newline included. That is why no newline is written after any of its three
    // uses here.
    EXPECT_EQ(withoutSeconds(run.err),
              "Error: " + message + "Run summary: configured transfers\n  Clienti -> MANCA: " +
                  "failed after <t> s: " + message + "Result: failed: " + message);
}

TEST(CorvaneTransfers, AQueryLongerThanAValueMayBeIsNeverRun) {
    RunFolder folder("app-transfer-long");
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
    // Cut after 2,047 characters, the text would still be a query: SQLite lets a comment run to
    // the end, and without its WHERE it would take every row.
    const std::string inizio = "SELECT CODICE FROM CLIENTI /*";
    const std::string fine = "*/ WHERE CODICE <= 21";
    // The two ends take 29 and 21 characters, so 2050 dashes bring the query to 2100. A cut at
    // 2047 would fall among the dashes, before the comment closes and the WHERE begins.
    const std::string lunga = inizio + std::string(2100 - inizio.size() - fine.size(), '-') + fine;
    folder.prepare({}, "[Clienti]\r\nQuery=" + lunga + "\r\nTabellaDestinazione=CLIENTI\r\n");
    // Row 30 fails the WHERE and row 1 passes it, so a cut query would copy both and the whole one
    // only row 1.
    runSqlite(folder.sourceFile(),
              "CREATE TABLE CLIENTI (CODICE INTEGER); INSERT INTO CLIENTI VALUES (1), (30);");
    folder.createArchive({"CREATE TABLE CLIENTI (CODICE INTEGER)"});

    auto run = runChild(folder.executable(), {});
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.status, 1);
    // No "Importo" line comes first: the query is refused before the transfer is announced.
    EXPECT_EQ(run.out,
              "Errore query: the Query of section [Clienti] is longer than the 2047 characters a "
              "parameter file value may hold; it was not run\n");
    // Here the reason stands only on the transfer's line and the result is a bare "failed", unlike
    // a failed copy, whose error is repeated after the result.
    EXPECT_EQ(withoutSeconds(run.err),
              "Run summary: configured transfers\n  Clienti -> CLIENTI: failed after <t> s: the "
              "Query of section [Clienti] is longer than the 2047 characters a parameter file "
              "value may hold; it was not run\nResult: failed\n");
    // Even row 1, which the full query would select, must be absent.
    EXPECT_TRUE(ArchiveFile(folder.archive()).rows("SELECT CODICE AS RIGA FROM CLIENTI").empty());
}

// A parameter file saved by a Windows editor in its ANSI code page.
TEST(CorvaneTransfers, AWindows1252ParameterFileFiltersOnItsAccentedText) {
    RunFolder folder("app-transfer-ansi");
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
    // The byte E0 is "à" in Windows-1252 but is not valid UTF-8 by itself. The space after it also
    // ends the hex escape, which would otherwise take in the digit 5.
    folder.prepare({},
                   "[Clienti]\r\nQuery=SELECT CODICE, CITTA FROM CLIENTI WHERE CITTA <> "
                   "'Citt\xE0 5'\r\nTabellaDestinazione=CLIENTI\r\n");
    // The source holds the same letter as UTF-8, the two bytes C3 A0, so the filter can match only
    // if the query's text is converted first.
    runSqlite(folder.sourceFile(),
              "CREATE TABLE CLIENTI (CODICE INTEGER, CITTA VARCHAR(20));"
              "INSERT INTO CLIENTI VALUES (1, 'Citt\xC3\xA0 5'), (2, 'Citt\xC3\xA0 6');");
    folder.createArchive({"CREATE TABLE CLIENTI (CODICE INTEGER, CITTA VARCHAR(20))"});

    auto run = runChild(folder.executable(), {});
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out,
              "Importo CLIENTI: SELECT CODICE, CITTA FROM CLIENTI WHERE CITTA <> "
              "'Citt\xC3\xA0 5'\n");
    // Without the conversion both cities would differ from the filter's text and row 1 would land
    // too.
    EXPECT_EQ(
        ArchiveFile(folder.archive()).rows("SELECT CODICE || ' ' || CITTA AS RIGA FROM CLIENTI"),
        std::vector<std::string>{"2 Citt\xC3\xA0 6"});
}

// Whole numbers of fewer than ten digits from a server source land in a text column as written.
TEST(CorvaneTransfers, WholeDecimalsOfAServerSourceLandAsWritten) {
    std::string port;
    CORVANE_REQUIRE_POSTGRES(port);
    // The server is shared between test processes, so the process id keeps their tables apart.
    const std::string tabella = "app_interi_" + std::to_string(getpid());
    // The first DROP clears a table left by an earlier process that had the same id and ended
    // before its own clean-up.
    runPostgres("DROP TABLE IF EXISTS " + tabella + "; CREATE TABLE " + tabella +
                " (n numeric(5,0), d decimal(5,0)); INSERT INTO " + tabella +
                " VALUES (123, 123);");

    RunFolder folder("app-transfer-decimal");
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
    folder.prepare(
        {{"DBSORGENTE_DRIVER", "PostgreSQL Unicode"},
         {"DBSORGENTE_SERVER", "127.0.0.1"},
         {"DBSORGENTE_DB", "corvane_test"},
         {"DBSORGENTE_USER", "postgres"}},
        "[Interi]\r\nQuery=SELECT n, d FROM " + tabella + "\r\nTabellaDestinazione=INTERI\r\n");
    // Text columns keep the digits exactly as they were sent, so an added decimal point or zeros
    // would show.
    folder.createArchive({"CREATE TABLE INTERI (N VARCHAR(30), D VARCHAR(30))"});

    // The parameter file has no port key; the driver takes the cluster's from libpq's variable.
    auto run = runChild(folder.executable(), {}, {"PGPORT=" + port});
    // The table is dropped before the first assertion, since a failing ASSERT returns at once and
    // would leave it on the server.
    runPostgres("DROP TABLE " + tabella + ";");
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(ArchiveFile(folder.archive()).rows("SELECT N || '|' || D AS RIGA FROM INTERI"),
              std::vector<std::string>{"123|123"});
}

}  // namespace
}  // namespace corvane::test
