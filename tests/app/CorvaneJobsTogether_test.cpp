// Two runs of one job started together on one archive, as a scheduler that starts a run while
// the last one is still going does: through the server (the runs could be on two machines) they
// take turns, the second finding the first one's work done; nothing is ever written twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/BusySite.h"
#include "app/ChildProcess.h"
#include "support/ArchiveKind.h"
#include "support/ArchiveSql.h"
#include "support/RunFolder.h"
#include "support/Script.h"

namespace corvane::test {
namespace {

using Rows = std::vector<std::string>;

constexpr int lays = 500;         // cut documents, each followed by its time document
constexpr int cartons = 800;      // cartons of one article and one lot
constexpr int movements = 30000;  // rows of a transfer read incrementally into a keyless table
constexpr int customers = 3000;   // rows of a transfer that updates by key

class CorvaneJobsTogether : public ::testing::TestWithParam<ArchiveKind> {
protected:
    void SetUp() override {
        if (GetParam() == ArchiveKind::SERVER && !TestArchive::serverConfigured()) {
            if (environment("CORVANE_REQUIRE_SERVERS") == "1") {
                FAIL() << "CORVANE_FB_SERVER is not set";
            }
            GTEST_SKIP() << "no Firebird server configured (CORVANE_FB_SERVER)";
        }
        std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
        archive = std::make_unique<TestArchive>(GetParam(), folder.temp.dir(), "together");
        std::vector<std::string> tables = busyArchiveStatements();
        tables.push_back("CREATE TABLE MOVIMENTI (ID INTEGER, IMPORTO DOUBLE PRECISION)");
        tables.push_back(
            "CREATE TABLE CLIENTI (CODICE INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40))");
        for (const auto& statement : tables) {
            executeCommitted(archive->database(), statement);
        }
        if (GetParam() == ArchiveKind::EMBEDDED) {
            archive->database().disconnect();  // the runs' engine keeps the file to itself
        }
        folder.writeParameters({{"DBFIREBIRD_PWD", archive->options().password}});
        folder.createUserDatabase(archive->name());
        folder.createSource();

        runSqlite(folder.sourceFile(), busySourceScript(lays, cartons));
        runSqlite(folder.sourceFile(),
                  "CREATE TABLE MOVIMENTI (ID INTEGER, IMPORTO DOUBLE);"
                  "CREATE TABLE CLIENTI (CODICE INTEGER, NOME VARCHAR(40));"
                  "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < " +
                      std::to_string(movements) +
                      ") INSERT INTO MOVIMENTI SELECT i, i * 0.5 FROM c;"
                      "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < " +
                      std::to_string(customers) +
                      ") INSERT INTO CLIENTI SELECT i, 'Cliente ' || i FROM c;");
    }

    // Two runs with the same arguments, started together.
    std::vector<ChildResult> together(const std::vector<std::string>& arguments) {
        std::string command = "cd '" + folder.temp.dir() + "' && exec ./corvane";
        for (const auto& argument : arguments) {
            command += " '" + argument + "'";
        }
        ChildOptions options;
        options.timeoutSeconds = 120;
        Child first("/bin/sh", {"-c", command}, options);
        Child second("/bin/sh", {"-c", command}, options);
        return {first.wait(), second.wait()};
    }

    Rows rows(const std::string& sql) {
        if (GetParam() == ArchiveKind::SERVER) {
            return rowsAsText(archive->database(), sql);
        }
        fb::Database reader;
        reader.connect(archive->name(), archive->options());
        return rowsAsText(reader, sql);
    }

    // The count a run's summary gives for `what`, -1 when it gives none.
    static long long summaryCount(const ChildResult& run, const std::string& what) {
        const auto at = run.err.find("  " + what + ": ");
        return at == std::string::npos ? -1 : std::stoll(run.err.substr(at + what.size() + 4));
    }

    RunFolder folder{"app-together"};
    std::unique_ptr<TestArchive> archive;
};

// Through a server both runs succeed, one after the other; on the embedded engine the second
// may also be refused at start-up, since the first run's engine keeps the file to itself.
void expectTakenInTurn(const std::vector<ChildResult>& runs, ArchiveKind kind) {
    for (const auto& run : runs) {
        ASSERT_TRUE(run.exited) << run.err;
        if (kind == ArchiveKind::SERVER) {
            EXPECT_EQ(run.status, 0) << run.out << run.err;
        }
    }
    EXPECT_TRUE(runs[0].status == 0 || runs[1].status == 0) << runs[0].err << runs[1].err;
}

TEST_P(CorvaneJobsTogether, ImportZurno1AutoIDImportsEachRecordOnce) {
    const auto runs = together({"-ImportZurno1AutoID", "3"});
    expectTakenInTurn(runs, GetParam());
    long long copied = 0;
    for (const auto& run : runs) {
        copied += std::max(0LL, summaryCount(run, "records copied"));
    }
    EXPECT_EQ(copied, 2 * lays) << runs[0].err << runs[1].err;
    EXPECT_EQ(rows("SELECT COUNT(*) FROM OEE_PRODUCTION_DATA"), Rows{std::to_string(2 * lays)});
    EXPECT_EQ(
        rows("SELECT COUNT(*), COUNT(DISTINCT IDOEE), SUM(TOTALE_TEMPO) FROM "
             "OEE_LB_PRODUZIONI"),
        Rows{std::to_string(lays) + "|" + std::to_string(lays) + "|" + std::to_string(95 * lays)});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM OEE_LB_PRODUZIONI_RIGHE"), Rows{std::to_string(2 * lays)});

    // The same from a given id: the second run's guard sees the first run's records.
    const auto fromZero = together({"-ImportZurno1", "0", "4"});
    EXPECT_EQ(fromZero[0].status + fromZero[1].status, 1) << fromZero[0].out << fromZero[1].out;
    EXPECT_EQ(rows("SELECT COUNT(*) FROM OEE_LB_PRODUZIONI WHERE ID_MACCHINA = 4"),
              Rows{std::to_string(lays)});

    // The cost-centre totals of those rows: once.
    const auto totals = together({"-ZurnoCentriCosto", "1"});
    EXPECT_EQ(totals[0].status + totals[1].status, 1) << totals[0].out << totals[1].out;
    const auto groups = rows(
        "SELECT COUNT(*) FROM (SELECT 1 AS GRUPPO FROM OEE_LB_PRODUZIONI GROUP BY "
        "CAST(RIF_DATA_ORA_INIZIO AS DATE), ID_MACCHINA, ARTICOLO)");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM OEE_CENTRI_COSTO"), groups);
}

TEST_P(CorvaneJobsTogether, ImportQuilvan1AddsEachCartonOnce) {
    const auto runs = together({"-ImportQuilvan1"});
    expectTakenInTurn(runs, GetParam());
    EXPECT_EQ(std::max(0LL, summaryCount(runs[0], "cartons added")) +
                  std::max(0LL, summaryCount(runs[1], "cartons added")),
              cartons)
        << runs[0].err << runs[1].err;
    EXPECT_EQ(rows("SELECT COUNT(*), COUNT(DISTINCT DESCRIZIONE1) FROM WAYDATI2"),
              Rows{std::to_string(cartons) + "|" + std::to_string(cartons)});
}

// A section that reads only what is new into a table without a key, and one that updates by key:
// the second run waits for the first to commit, then reads past what it wrote. Each row lands
// once, and the wait is said in words.
TEST_P(CorvaneJobsTogether, IncrementalAndUpdatingSectionsWriteEachRowOnce) {
    folder.writeParameters({{"DBFIREBIRD_PWD", archive->options().password}},
                           "[Movimenti]\r\nQuery=SELECT ID, IMPORTO FROM MOVIMENTI WHERE ID > "
                           ":ULTIMO\r\nTabellaDestinazione=MOVIMENTI\r\nIncrementale=ID\r\n"
                           "[Clienti]\r\nQuery=SELECT CODICE, NOME FROM CLIENTI\r\n"
                           "TabellaDestinazione=CLIENTI\r\nAggiorna=1\r\n");
    const auto runs = together({});
    expectTakenInTurn(runs, GetParam());
    long long read = 0;
    for (const auto& run : runs) {
        read += std::max(0LL, summaryCount(run, "Movimenti -> MOVIMENTI"));
        EXPECT_EQ(run.out.find("deadlock"), std::string::npos) << run.out;
    }
    EXPECT_EQ(rows("SELECT COUNT(*), COUNT(DISTINCT ID) FROM MOVIMENTI"),
              Rows{std::to_string(movements) + "|" + std::to_string(movements)});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM CLIENTI"), Rows{std::to_string(customers)});
    // The second run read past the first one's rows: between them every movement was read once.
    EXPECT_EQ(read, movements) << runs[0].err << runs[1].err;
}

INSTANTIATE_TEST_SUITE_P(Kinds, CorvaneJobsTogether, archiveKinds, archiveKindName);

}  // namespace
}  // namespace corvane::test
