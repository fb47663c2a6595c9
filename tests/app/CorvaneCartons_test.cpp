// Whole headless runs of the built program doing the carton import: a first run with an article
// whose GTIN is missing, a second run once it is there, and a run that fails on one carton.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ChildProcess.h"
#include "support/ArchiveSql.h"
#include "support/CartonTables.h"
#include "support/RunFolder.h"
#include "support/Script.h"

namespace corvane::test {
namespace {

// Runs the built program's carton import against a temporary folder and checks its exit status,
// both output streams and the rows left in the archive. The fixture gives each test a source
// database with the carton view and an archive holding article TS-0101 with its GTIN. A test then
// adds its carton lines to the source or drops the view, starts the program as a child process and
// reads the archive back with SQL. The folder lives as long as the test, so a second import in the
// same test meets what the first one stored.
class CorvaneCartons : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
        folder.prepare();
        runSqlite(folder.sourceFile(), sqliteCartonView());
        std::vector<std::string> archive = cartonArchiveTables();
        archive.push_back("INSERT INTO WAYDATI1 VALUES (1, 'TS-0101', '8001234001018')");
        folder.createArchive(archive);
    }

    ChildResult importCartons() {
        auto run = runChild(folder.executable(), {"-ImportQuilvan1"});
        EXPECT_TRUE(run.exited) << run.err;
        return run;
    }

    // The key, article and code come back joined in one string per row, ordered by ID so that a
    // plain vector comparison works. COALESCE keeps an empty code apart from NULL: joining a NULL
    // with || would make the whole row NULL.
    std::vector<std::string> cartons() {
        return ArchiveFile(folder.archive())
            .rows(
                "SELECT ID || ' ' || DESCRIZIONE1 || ' ' || DESCRIZIONE3 || ' ' || "
                "COALESCE(DESCRIZIONE2, '<NULL>') AS RIGA FROM WAYDATI2 ORDER BY ID");
    }

    RunFolder folder{"app-cartons"};
};

TEST_F(CorvaneCartons, AMissingGtinIsFilledInByTheNextRun) {
    // CT001-03 has two lines with different lots. It appears neither in the count of 2 read nor
    // among the stored rows.
    runSqlite(folder.sourceFile(),
              cartonLines("('CT001-01', 'TS-0101', 'L1', '2027-03-02 00:00:00', 24), "
                          "('CT001-02', 'NV-001', 'L2', '2027-04-30 16:45:00', 12.9), "
                          "('CT001-03', 'TS-0101', 'L3', NULL, 1), "
                          "('CT001-03', 'TS-0101', 'L4', NULL, 1)"));

    const auto first = importCartons();
    EXPECT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_EQ(first.out, "NV-001 non trovato\n");
    EXPECT_EQ(first.err,
              "Run summary: -ImportQuilvan1\n  cartons read: 2\n  cartons added: 2\n"
              "  cartons filled: 0\n  cartons failed: 0\nResult: succeeded\n");
    // The code is 01, the GTIN 8001234001018, 17, the date as day, month and year 020327, 30, the
    // quantity 24, 10 and the lot L1. The carton without a GTIN is stored with an empty code.
    EXPECT_EQ(cartons(), (std::vector<std::string>{
                             "1 CT001-01 TS-0101 01800123400101817020327302410L1",
                             "2 CT001-02 NV-001 ",
                         }));

    ArchiveFile(folder.archive())
        .run({"INSERT INTO WAYDATI1 VALUES (2, 'NV-001', '8001234990011')"});
    const auto second = importCartons();
    EXPECT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_EQ(second.out, "");
    EXPECT_EQ(second.err,
              "Run summary: -ImportQuilvan1\n  cartons read: 2\n  cartons added: 0\n"
              "  cartons filled: 1\n  cartons failed: 0\nResult: succeeded\n");
    // The filled row keeps its ID, and the quantity 12.9 enters the code as 12.
    EXPECT_EQ(cartons(), (std::vector<std::string>{
                             "1 CT001-01 TS-0101 01800123400101817020327302410L1",
                             "2 CT001-02 NV-001 01800123499001117300427301210L2",
                         }));
}

TEST_F(CorvaneCartons, ACartonThatCannotBeStoredFailsTheRunAndTheOthersLand) {
    // Without the lot the code takes 29 characters (2+13+2+6+2+2+2), so a lot of 40 makes the 69
    // that the server reports against 48.
    runSqlite(folder.sourceFile(),
              cartonLines("('CT002-01', 'TS-0101', '" + std::string(40, 'X') +
                          "', '2027-03-02 00:00:00', 24), "
                          "('CT002-02', 'TS-0101', 'L2', '2027-03-02 00:00:00', 5)"));

    const auto run = importCartons();
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_EQ(run.out,
              "Carton CT002-01 (article TS-0101): Dynamic SQL Error\n-SQL error code = -303\n"
              "-arithmetic exception, numeric "
              "overflow, or string truncation\n-string right truncation\n-expected length 48, "
              "actual 69\n");
    // The closing Result line carries the same server message as standard output, with its line
    // breaks turned into spaces.
    EXPECT_EQ(run.err,
              "Run summary: -ImportQuilvan1\n  cartons read: 2\n  cartons added: 1\n"
              "  cartons filled: 0\n  cartons failed: 1\nResult: failed: Carton CT002-01 (article "
              "TS-0101): Dynamic SQL Error -SQL error code = -303 -arithmetic exception, numeric "
              "overflow, or string truncation -string right truncation -expected length 48, "
              "actual 69\n");
    // The carton that lands has ID 1, so the failed one ahead of it used up no number.
    EXPECT_EQ(cartons(),
              std::vector<std::string>{"1 CT002-02 TS-0101 0180012340010181702032730510L2"});
}

TEST_F(CorvaneCartons, ASourceWithoutTheViewFailsTheRun) {
    runSqlite(folder.sourceFile(), "DROP VIEW VW_CASSE_CARTONI;");

    const std::string json = folder.temp.file("run.json");
    const auto run = runChild(folder.executable(), {"--summary", json, "-ImportQuilvan1"});
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_EQ(run.out, "Errore query: [SQLite]no such table: VW_CASSE_CARTONI (1)\n");
    // With the source query failing, the summary goes straight from the job to the result, without
    // the carton counts.
    EXPECT_EQ(run.err,
              "Run summary: -ImportQuilvan1\nResult: failed: [SQLite]no such table: "
              "VW_CASSE_CARTONI (1)\n");
    // The summary file names the view too, for a monitor that reads only it.
    const auto read =
        runChild("/usr/bin/python3", {"-c",
                                      "import json, sys; d = json.load(open(sys.argv[1])); "
                                      "print(d['result'], d['error'])",
                                      json});
    EXPECT_EQ(read.out, "failed [SQLite]no such table: VW_CASSE_CARTONI (1)\n") << read.err;
    EXPECT_TRUE(cartons().empty());
}

}  // namespace
}  // namespace corvane::test
