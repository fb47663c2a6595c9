// Whole headless runs of the built program with the transfer keys that keep an archive up with
// its source: Aggiorna=1 (rows the archive holds are updated where they changed, left alone
// where they did not) and Incrementale=COLUMN (only the rows past the archive's largest COLUMN
// are read, the value reaching the query as its parameter :ULTIMO).

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/ChildProcess.h"
#include "app/TransferSite.h"
#include "support/ArchiveKind.h"
#include "support/ArchiveSql.h"
#include "support/PostgresPort.h"
#include "support/RunFolder.h"
#include "support/Script.h"
#include "support/TempDir.h"

namespace corvane::test {
namespace {

using Rows = std::vector<std::string>;

std::string withoutSeconds(const std::string& text) {
    static const std::regex seconds("[0-9]+\\.[0-9]{2} s");
    return std::regex_replace(text, seconds, "<t> s");
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        result.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return result;
}

// A site whose archive is of the test's kind; the runs reach it by the name it was made with.
class CorvaneKeepUp : public ::testing::TestWithParam<ArchiveKind> {
protected:
    void SetUp() override {
        if (GetParam() == ArchiveKind::SERVER && !TestArchive::serverConfigured()) {
            if (environment("CORVANE_REQUIRE_SERVERS") == "1") {
                FAIL() << "CORVANE_FB_SERVER is not set";
            }
            GTEST_SKIP() << "no Firebird server configured (CORVANE_FB_SERVER)";
        }
        std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
        archive = std::make_unique<TestArchive>(GetParam(), folder.temp.dir(), "keepup");
    }

    // The parameter file with `sections`, the user database, an empty source; `tables` run in
    // the archive, each committed.
    void prepare(const std::string& sections, const std::vector<std::string>& tables) {
        for (const auto& statement : tables) {
            executeCommitted(archive->database(), statement);
        }
        // The runs' embedded engine keeps the file to itself.
        archive->database().disconnect();
        folder.writeParameters({{"DBFIREBIRD_PWD", archive->options().password}}, sections);
        folder.createUserDatabase(archive->name());
        folder.createSource();
    }

    Rows rows(const std::string& sql) {
        fb::Database reader;
        reader.connect(archive->name(), archive->options());
        return rowsAsText(reader, sql, "NULL");
    }

    ChildResult run(const std::vector<std::string>& arguments = {}) {
        return runChild(folder.executable(), arguments);
    }

    RunFolder folder{"app-keepup"};
    std::unique_ptr<TestArchive> archive;
};

const std::string clienti = "SELECT CODICE, NOME, FIDO FROM CLIENTI ORDER BY CODICE";

// 100 customers in both, so that rows travel many to a request; the source then changes a name,
// a credit limit and a name to NULL, and adds three customers. A NULL arrives as the copy writes
// it (an empty text): customer 30, copied so before, is unchanged.
TEST_P(CorvaneKeepUp, AggiornaUpdatesChangedRowsAddsNewOnesAndLeavesTheRestAlone) {
    std::vector<std::string> tables = {
        "CREATE TABLE CLIENTI (CODICE INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), FIDO "
        "NUMERIC(10,2))"};
    for (int codice = 1; codice <= 100; ++codice) {
        const std::string n = std::to_string(codice);
        tables.push_back("INSERT INTO CLIENTI VALUES (" + n + ", " +
                         (codice == 30 ? "''" : "'Cliente " + n + "'") + ", " + n + "0)");
    }
    prepare("[Clienti]\r\nQuery=" + clienti + "\r\nTabellaDestinazione=CLIENTI\r\nAggiorna=1\r\n",
            tables);
    runSqlite(folder.sourceFile(),
              "CREATE TABLE CLIENTI (CODICE INTEGER PRIMARY KEY, NOME VARCHAR(40), FIDO DOUBLE);"
              "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 103) "
              "INSERT INTO CLIENTI SELECT i, CASE WHEN i = 30 THEN NULL ELSE 'Cliente ' || i END, "
              "i * 10.0 FROM c;"
              // The same value as the archive holds it once rounded to NUMERIC(10,2).
              "UPDATE CLIENTI SET FIDO = 400.001 WHERE CODICE = 40;"
              "UPDATE CLIENTI SET NOME = 'Rossi S.p.A.' WHERE CODICE = 10;"
              "UPDATE CLIENTI SET FIDO = 2500.5 WHERE CODICE = 50;"
              "UPDATE CLIENTI SET NOME = NULL WHERE CODICE = 60;");
    const Rows versionsBefore = rows(
        "SELECT CODICE, RDB$RECORD_VERSION FROM CLIENTI WHERE CODICE NOT IN (10, 50, 60) "
        "ORDER BY CODICE");
    const std::string summary = folder.temp.file("run.json");

    const auto first = run({"--summary", summary});
    ASSERT_TRUE(first.exited) << first.err;
    EXPECT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_EQ(first.out, "Importo CLIENTI: " + clienti +
                             "\nAggiorno CLIENTI: 3 aggiunte, 3 aggiornate, 97 invariate\n");
    EXPECT_EQ(withoutSeconds(first.err),
              "Run summary: configured transfers\n"
              "  Clienti -> CLIENTI: 103 read, 3 added, 3 updated, 97 unchanged, <t> s\n"
              "Result: succeeded\n");
    const std::string json = TempDir::read(summary);
    EXPECT_NE(json.find("\"added\": 3, \"skipped\": 0, \"updated\": 3, \"unchanged\": 97"),
              std::string::npos)
        << json;
    EXPECT_EQ(rows("SELECT CODICE, NOME, FIDO FROM CLIENTI WHERE CODICE IN (10, 30, 40, 50, 60) "
                   "OR CODICE > 100 ORDER BY CODICE"),
              (Rows{"10|Rossi S.p.A.|100.00", "30||300.00", "40|Cliente 40|400.00",
                    "50|Cliente 50|2500.50", "60||600.00", "101|Cliente 101|1010.00",
                    "102|Cliente 102|1020.00", "103|Cliente 103|1030.00"}));
    // No new record version for a row that did not change.
    EXPECT_EQ(rows("SELECT CODICE, RDB$RECORD_VERSION FROM CLIENTI WHERE CODICE NOT IN (10, 50, "
                   "60) AND CODICE <= 100 ORDER BY CODICE"),
              versionsBefore);

    // Nothing changed since: nothing is written.
    const Rows versionsAll = rows("SELECT CODICE, RDB$RECORD_VERSION FROM CLIENTI ORDER BY CODICE");
    const auto second = run();
    ASSERT_TRUE(second.exited) << second.err;
    EXPECT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_EQ(withoutSeconds(second.err),
              "Run summary: configured transfers\n"
              "  Clienti -> CLIENTI: 103 read, 0 added, 0 updated, 103 unchanged, <t> s\n"
              "Result: succeeded\n");
    EXPECT_EQ(rows("SELECT CODICE, RDB$RECORD_VERSION FROM CLIENTI ORDER BY CODICE"), versionsAll);
}

// Aggiorna finds rows by a key: a table without one is refused, by --check and by the run,
// which writes nothing.
TEST_P(CorvaneKeepUp, AggiornaRefusesADestinationWithoutAKey) {
    const std::string message =
        "Aggiorna=1 needs a primary key or a unique key on CLIENTI to find the rows to update, "
        "and CLIENTI has none";
    prepare("[Clienti]\r\nQuery=" + clienti + "\r\nTabellaDestinazione=CLIENTI\r\nAggiorna=1\r\n",
            {"CREATE TABLE CLIENTI (CODICE INTEGER, NOME VARCHAR(40), FIDO DOUBLE PRECISION)"});
    runSqlite(folder.sourceFile(),
              "CREATE TABLE CLIENTI (CODICE INTEGER, NOME VARCHAR(40), FIDO DOUBLE);"
              "INSERT INTO CLIENTI VALUES (1, 'Rossi', 5);");

    const auto check = run({"--check"});
    ASSERT_TRUE(check.exited) << check.err;
    EXPECT_EQ(check.status, 1) << check.out;
    EXPECT_NE(check.out.find("FAIL  [Clienti] Aggiorna: " + message), std::string::npos)
        << check.out;

    const auto refused = run();
    ASSERT_TRUE(refused.exited) << refused.err;
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "Importo CLIENTI: " + clienti + "\nErrore import: " + message + "\n");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM CLIENTI"), Rows{"0"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, CorvaneKeepUp, archiveKinds, archiveKindName);

const std::string movimenti = "SELECT ID, IMPORTO FROM MOVIMENTI WHERE ID >= :ULTIMO ORDER BY ID";

class CorvaneIncrementale : public CorvaneKeepUp {};

// The first night reads everything; the next ones only the rows from the archive's largest ID
// on (those it holds skipped by the key), even where an older row changed in the source.
TEST_P(CorvaneIncrementale, ReadsOnlyTheRowsPastTheArchivesLargestValue) {
    prepare("[Movimenti]\r\nQuery=" + movimenti +
                "\r\nTabellaDestinazione=MOVIMENTI\r\nIncrementale=ID\r\n",
            {"CREATE TABLE MOVIMENTI (ID BIGINT NOT NULL PRIMARY KEY, IMPORTO DOUBLE PRECISION)"});
    runSqlite(folder.sourceFile(),
              "CREATE TABLE MOVIMENTI (ID INTEGER PRIMARY KEY, IMPORTO DOUBLE);"
              "INSERT INTO MOVIMENTI VALUES (1, 1.5), (2, 2.5), (3, 3.5), (4, 4.5), (5, 5.5);");

    const auto first = run();
    ASSERT_TRUE(first.exited) << first.err;
    EXPECT_EQ(first.status, 0) << first.out << first.err;
    // The SQLite driver does not say that ID cannot be NULL.
    EXPECT_EQ(
        first.out,
        "Ultimo ID in MOVIMENTI: nessuno, si legge tutto; a row whose ID is NULL is read only "
        "if the query says so (OR ID IS NULL)\nImporto MOVIMENTI: " +
            movimenti + "\n");
    EXPECT_EQ(withoutSeconds(first.err),
              "Run summary: configured transfers\n"
              "  Movimenti -> MOVIMENTI: 5 read, 5 added, 0 skipped as already present, <t> s\n"
              "Result: succeeded\n");

    runSqlite(folder.sourceFile(),
              "INSERT INTO MOVIMENTI VALUES (6, 6.5), (7, 7.5);"
              "UPDATE MOVIMENTI SET IMPORTO = 99 WHERE ID = 1;");
    const auto second = run();
    ASSERT_TRUE(second.exited) << second.err;
    EXPECT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_EQ(second.out, "Ultimo ID in MOVIMENTI: 5\nImporto MOVIMENTI: " + movimenti + "\n");
    // The query is given 4, just below the largest: 4 and 5 are read again and skipped.
    EXPECT_EQ(withoutSeconds(second.err),
              "Run summary: configured transfers\n"
              "  Movimenti -> MOVIMENTI: 4 read, 2 added, 2 skipped as already present, <t> s\n"
              "Result: succeeded\n");
    EXPECT_EQ(rows("SELECT ID, IMPORTO FROM MOVIMENTI ORDER BY ID"),
              (Rows{"1|1.5", "2|2.5", "3|3.5", "4|4.5", "5|5.5", "6|6.5", "7|7.5"}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, CorvaneIncrementale, ::testing::Values(ArchiveKind::EMBEDDED),
                         archiveKindName);

// A row that comes after a night with the same value as the archive's largest: read the next
// night when the table's key can tell it from the rows read again, whatever the comparison;
// without a key it is lost to "> :ULTIMO", and the check and the memo say so beforehand.
TEST(CorvaneIncrementaleBoundary, ATieThatComesLaterIsReadWhereTheKeyRecognisesTheRowsReadAgain) {
    struct Case {
        std::string name, table;
        Rows landed;
    };
    const std::string warning =
        "MOVIMENTI has no primary or unique key: rows that come later with the archive's "
        "largest GIORNO are never read";
    const std::vector<Case> cases = {
        {"keyed", "CREATE TABLE MOVIMENTI (ID INTEGER NOT NULL PRIMARY KEY, GIORNO INTEGER)",
         Rows{"1", "2", "3", "4"}},
        {"keyless", "CREATE TABLE MOVIMENTI (ID INTEGER, GIORNO INTEGER)", Rows{"1", "2", "4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto folder =
            transferSite("app-incrementale-tie",
                         "[Movimenti]\r\nQuery=SELECT ID, GIORNO FROM MOVIMENTI WHERE "
                         "GIORNO > :ULTIMO ORDER BY ID\r\nTabellaDestinazione=MOVIMENTI"
                         "\r\nIncrementale=GIORNO\r\n",
                         {c.table},
                         "CREATE TABLE MOVIMENTI (ID INTEGER NOT NULL, GIORNO INTEGER NOT "
                         "NULL); INSERT INTO MOVIMENTI VALUES (1, 10), (2, 20);");
        const bool keyless = c.name == "keyless";

        const auto check = runChild(folder->executable(), {"--check"});
        ASSERT_TRUE(check.exited) << check.err;
        EXPECT_EQ(check.out.find("warn  [Movimenti] Incrementale: " + warning) != std::string::npos,
                  keyless)
            << check.out;

        const auto first = runChild(folder->executable(), {});
        EXPECT_EQ(first.status, 0) << first.out << first.err;
        runSqlite(folder->sourceFile(), "INSERT INTO MOVIMENTI VALUES (3, 20), (4, 30);");
        const auto second = runChild(folder->executable(), {});
        EXPECT_EQ(second.status, 0) << second.out << second.err;
        EXPECT_EQ(lines(second.out).front(), "Ultimo GIORNO in MOVIMENTI: 20");
        EXPECT_EQ(second.out.find("Incrementale=GIORNO: " + warning) != std::string::npos, keyless)
            << second.out;
        EXPECT_EQ(ArchiveFile(folder->archive()).rows("SELECT ID FROM MOVIMENTI ORDER BY ID"),
                  c.landed);
    }
}

// The first night on an empty table: the query is given the lowest value of the column's type,
// and the memo says which rows that leaves out and how to read them; the form it gives reads them.
TEST(CorvaneIncrementaleBoundary, TheFirstNightSaysWhichRowsItLeavesOut) {
    struct Case {
        std::string name, where, memo;
        Rows landed;
    };
    const std::string nulls =
        "; a row whose N is NULL is read only if the query says so (OR N IS NULL)";
    const std::vector<Case> cases = {
        {"above", "N > :ULTIMO",
         "Ultimo N in MOVIMENTI: nessuno; the query is given -2147483648, so the rows whose N "
         "is -2147483648 are left out (N >= :ULTIMO reads them)" +
             nulls,
         Rows{"3"}},
        {"from or null", "N >= :ULTIMO OR N IS NULL",
         "Ultimo N in MOVIMENTI: nessuno, si legge tutto" + nulls, Rows{"1", "2", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto folder =
            transferSite("app-incrementale-first",
                         "[Movimenti]\r\nQuery=SELECT ID, N FROM MOVIMENTI WHERE " + c.where +
                             "\r\nTabellaDestinazione=MOVIMENTI\r\nIncrementale=N\r\n",
                         {"CREATE TABLE MOVIMENTI (ID INTEGER NOT NULL PRIMARY KEY, N INTEGER)"},
                         "CREATE TABLE MOVIMENTI (ID INTEGER NOT NULL, N INTEGER);"
                         "INSERT INTO MOVIMENTI VALUES (1, -2147483648), (2, NULL), (3, 5);");
        const auto first = runChild(folder->executable(), {});
        EXPECT_EQ(first.status, 0) << first.out << first.err;
        EXPECT_EQ(lines(first.out).front(), c.memo);
        EXPECT_EQ(ArchiveFile(folder->archive()).rows("SELECT ID FROM MOVIMENTI ORDER BY ID"),
                  c.landed);
    }
}

// Aggiorna=1 applies a change of trailing blanks, which the archive's comparison of texts would
// not see; a key that is another's but for trailing blanks stops the run, named.
TEST(CorvaneAggiornaTrailingBlanks, AreAChangeAndKeysThatDifferOnlySoAreNamed) {
    const auto folder = transferSite(
        "app-aggiorna-blanks",
        "[Clienti]\r\nQuery=SELECT CODICE, NOME, NOTE FROM CLIENTI ORDER BY CODICE\r\n"
        "TabellaDestinazione=CLIENTI\r\nAggiorna=1\r\n",
        {"CREATE TABLE CLIENTI (CODICE VARCHAR(10) NOT NULL PRIMARY KEY, NOME VARCHAR(10), "
         "NOTE BLOB SUB_TYPE TEXT)",
         "INSERT INTO CLIENTI VALUES ('A', 'v1  ', 'n1  ')",
         "INSERT INTO CLIENTI VALUES ('B', 'x', 'y')"},
        "CREATE TABLE CLIENTI (CODICE VARCHAR(10), NOME VARCHAR(10), NOTE VARCHAR(100));"
        "INSERT INTO CLIENTI VALUES ('A', 'v1', 'n1'), ('B', 'x', 'y');");
    const std::string lengths =
        "SELECT CODICE, OCTET_LENGTH(NOME), OCTET_LENGTH(NOTE) FROM CLIENTI ORDER BY CODICE";

    const auto updated = runChild(folder->executable(), {});
    EXPECT_EQ(updated.status, 0) << updated.out << updated.err;
    EXPECT_NE(updated.out.find("Aggiorno CLIENTI: 0 aggiunte, 1 aggiornate, 1 invariate"),
              std::string::npos)
        << updated.out;
    EXPECT_EQ(ArchiveFile(folder->archive()).rows(lengths), (Rows{"A|2|2", "B|1|1"}));

    runSqlite(folder->sourceFile(), "INSERT INTO CLIENTI VALUES ('A ', 'v2', 'n2');");
    const auto collided = runChild(folder->executable(), {});
    EXPECT_EQ(collided.status, 1) << collided.out << collided.err;
    EXPECT_NE(collided.out.find("Errore import: CLIENTI row CODICE A : its key is another row's "
                                "but for trailing blanks"),
              std::string::npos)
        << collided.out;
    EXPECT_EQ(ArchiveFile(folder->archive()).rows(lengths), (Rows{"A|2|2", "B|1|1"}));
}

// What makes an incremental section unusable: found by --check, and a run stops at the section
// before its query runs.
TEST(CorvaneIncrementaleRefused, AQueryWithoutUltimoOrAColumnTheArchiveLacks) {
    struct Case {
        std::string name, query, column, runLine, checkLine;
    };
    const std::vector<Case> cases = {
        {"no :ULTIMO", "SELECT ID, IMPORTO FROM MOVIMENTI WHERE ID > ':ULTIMO'", "ID",
         "Errore query: the Query of section [Movimenti] has no :ULTIMO, where Incrementale=ID "
         "gives it the archive's largest ID (WHERE ID > :ULTIMO); it was not run",
         "FAIL  [Movimenti] Query: has no :ULTIMO, which Incrementale=ID needs: a run would not "
         "run it"},
        {"missing column", movimenti, "NUMERO",
         "Errore query: section [Movimenti]: Incrementale=NUMERO: the archive table MOVIMENTI "
         "has no column NUMERO",
         "FAIL  [Movimenti] Incrementale: Incrementale=NUMERO: the archive table MOVIMENTI has "
         "no column NUMERO"},
        {"time column", "SELECT ID, IMPORTO, ORA FROM MOVIMENTI WHERE ORA > :ULTIMO", "ORA",
         "Errore query: section [Movimenti]: Incrementale=ORA: the column ORA of MOVIMENTI is of "
         "a type (TIME) that cannot mark how far the archive goes; name a column of numbers, "
         "dates, timestamps or texts",
         "FAIL  [Movimenti] Incrementale: Incrementale=ORA: the column ORA of MOVIMENTI is of a "
         "type (TIME) that cannot mark how far the archive goes; name a column of numbers, "
         "dates, timestamps or texts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunFolder folder("app-incrementale-refused");
        std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
        folder.prepare({}, "[Movimenti]\r\nQuery=" + c.query +
                               "\r\nTabellaDestinazione=MOVIMENTI\r\nIncrementale=" + c.column +
                               "\r\n");
        runSqlite(folder.sourceFile(),
                  "CREATE TABLE MOVIMENTI (ID INTEGER PRIMARY KEY, IMPORTO DOUBLE, ORA TIME);"
                  "INSERT INTO MOVIMENTI VALUES (1, 1.5, '10:00:00');");
        folder.createArchive(
            {"CREATE TABLE MOVIMENTI (ID INTEGER NOT NULL PRIMARY KEY, IMPORTO "
             "DOUBLE PRECISION, ORA TIME)"});

        const auto check = runChild(folder.executable(), {"--check"});
        ASSERT_TRUE(check.exited) << check.err;
        EXPECT_EQ(check.status, 1) << check.out;
        const auto found = lines(check.out);
        EXPECT_NE(std::find(found.begin(), found.end(), c.checkLine), found.end()) << check.out;

        const auto refused = runChild(folder.executable(), {});
        ASSERT_TRUE(refused.exited) << refused.err;
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.out, c.runLine + "\n");
        EXPECT_TRUE(ArchiveFile(folder.archive()).rows("SELECT ID FROM MOVIMENTI").empty());
    }
}

// The nightly form: rows changed since the archive's latest change, read by timestamp
// from a server source and written by key. The timestamp reaches the query as a typed value,
// to the ten-thousandth of a second the archive keeps.
TEST(CorvaneIncrementaleServerSource, ChangedSinceTheLatestTimestampAreUpdatedByKey) {
    std::string port;
    CORVANE_REQUIRE_POSTGRES(port);
    const std::string tabella = "app_clienti_" + std::to_string(getpid());
    runPostgres("DROP TABLE IF EXISTS " + tabella + "; CREATE TABLE " + tabella +
                " (codice integer primary key, nome varchar(40), datamodifica timestamp);"
                "INSERT INTO " +
                tabella +
                " VALUES (1, 'Rossi', '2026-12-01 08:00:00'), "
                "(2, 'Bianchi S.r.l.', '2026-12-02 09:30:00.1234'), "
                "(3, 'Verdi S.n.c.', '2026-12-02 09:30:00.12341'), "
                "(4, 'Neri', '2026-12-03 00:00:00.12348');");
    const std::string query = "SELECT codice, nome, datamodifica FROM " + tabella +
                              " WHERE datamodifica >= :ULTIMO ORDER BY codice";
    RunFolder folder("app-incrementale-timestamp");
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
    folder.prepare({{"DBSORGENTE_DRIVER", "PostgreSQL Unicode"},
                    {"DBSORGENTE_SERVER", "127.0.0.1"},
                    {"DBSORGENTE_DB", "corvane_test"},
                    {"DBSORGENTE_USER", "postgres"}},
                   "[Clienti]\r\nQuery=" + query +
                       "\r\nTabellaDestinazione=CLIENTI\r\nAggiorna=1\r\nIncrementale="
                       "DATAMODIFICA\r\n");
    folder.createArchive(
        {"CREATE TABLE CLIENTI (CODICE INTEGER NOT NULL PRIMARY KEY, NOME "
         "VARCHAR(40), DATAMODIFICA TIMESTAMP)",
         "INSERT INTO CLIENTI VALUES (1, 'Rossi', '2026-12-01 08:00:00')",
         "INSERT INTO CLIENTI VALUES (2, 'Bianchi', '2026-12-02 09:30:00.1234')",
         "INSERT INTO CLIENTI VALUES (3, 'Verdi', '2026-11-30 12:00:00')"});

    const auto run = runChild(folder.executable(), {}, {"PGPORT=" + port});
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(lines(run.out).front(), "Ultimo DATAMODIFICA in CLIENTI: 2026-12-02 09:30:00.1234");
    // Customer 2 was changed at the archive's latest instant: read again, its new name is
    // written; 3 changed 10 microseconds later and is updated; 4 is new.
    EXPECT_EQ(withoutSeconds(run.err),
              "Run summary: configured transfers\n"
              "  Clienti -> CLIENTI: 3 read, 1 added, 2 updated, 0 unchanged, <t> s\n"
              "Result: succeeded\n");
    // 4's microseconds are cut to the archive's ten-thousandth of a second, never rounded up.
    EXPECT_EQ(ArchiveFile(folder.archive())
                  .rows("SELECT CODICE || ' ' || NOME || ' ' || DATAMODIFICA AS RIGA FROM CLIENTI "
                        "ORDER BY CODICE"),
              (Rows{"1 Rossi 2026-12-01 08:00:00.0000", "2 Bianchi S.r.l. 2026-12-02 09:30:00.1234",
                    "3 Verdi S.n.c. 2026-12-02 09:30:00.1234", "4 Neri 2026-12-03 00:00:00.1234"}));

    // A row later in the same ten-thousandth of a second than the archive's largest is read.
    runPostgres("INSERT INTO " + tabella + " VALUES (5, 'Gialli', '2026-12-03 00:00:00.12349');");
    const auto next = runChild(folder.executable(), {}, {"PGPORT=" + port});
    runPostgres("DROP TABLE " + tabella + ";");
    ASSERT_TRUE(next.exited) << next.err;
    EXPECT_EQ(next.status, 0) << next.out << next.err;
    EXPECT_EQ(withoutSeconds(next.err),
              "Run summary: configured transfers\n"
              "  Clienti -> CLIENTI: 2 read, 1 added, 0 updated, 1 unchanged, <t> s\n"
              "Result: succeeded\n");
    EXPECT_EQ(ArchiveFile(folder.archive()).rows("SELECT CODICE FROM CLIENTI WHERE CODICE = 5"),
              Rows{"5"});
}

}  // namespace
}  // namespace corvane::test
