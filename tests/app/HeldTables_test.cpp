// Whole headless runs of a job whose tables another run holds on the archive (here the test,
// through the server) for longer than the run waits: the run does nothing and says so. Only the
// cutting-machine jobs also write that refusal to logCorvane.txt; the carton import keeps it to
// the memo and the summary.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/BusySite.h"
#include "app/ChildProcess.h"
#include "archive/Transactions.h"
#include "support/ArchiveKind.h"
#include "support/ArchiveSql.h"
#include "support/RunFolder.h"
#include "support/Script.h"

namespace corvane::test {
namespace {

struct Held {
    std::vector<std::string> args;
    std::vector<std::string> tables;  // what the other run holds
    std::string refusal;              // the memo's line, and the summary's error
    bool runLog;                      // the refusal is in logCorvane.txt too
};

TEST(HeldTables, ARefusedJobSaysSoAndOnlyTheCuttingMachineJobsLogIt) {
    if (!TestArchive::serverConfigured()) {
        if (environment("CORVANE_REQUIRE_SERVERS") == "1") {
            FAIL() << "CORVANE_FB_SERVER is not set";
        }
        GTEST_SKIP() << "no Firebird server configured (CORVANE_FB_SERVER)";
    }
    RunFolder folder("app-held-tables");
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
    TestArchive archive(ArchiveKind::SERVER, folder.temp.dir(), "held");
    for (const auto& statement : busyArchiveStatements()) {
        executeCommitted(archive.database(), statement);
    }
    // The shortest wait a run takes: the other run holds on well past it.
    folder.writeParameters(
        {{"DBFIREBIRD_PWD", archive.options().password}, {"DBFIREBIRD_TIMEOUT", "1"}});
    folder.createUserDatabase(archive.name());
    folder.createSource();
    runSqlite(folder.sourceFile(), busySourceScript(1, 1));

    const std::string busy =
        " errore: another run of this job is at work on the archive (it holds ";
    const std::string nothingDone =
        ") and did not end within 1 seconds; this run did nothing, the next one does its work";
    const std::vector<Held> cases{
        {{"-ImportQuilvan1"},
         {"WAYDATI2"},
         "ImportQuilvan1" + busy + "WAYDATI2" + nothingDone,
         false},
        {{"-ZurnoCentriCosto", "1"},
         {"OEE_CENTRI_COSTO"},
         "ZurnoCentriCosto Id 1" + busy + "OEE_CENTRI_COSTO" + nothingDone,
         true},
    };
    const std::string runLog = folder.temp.file("logCorvane.txt");
    for (const auto& row : cases) {
        SCOPED_TRACE(row.args[0]);
        std::filesystem::remove(runLog);
        fb::Transaction other = NuovaTransazioneRiservata(&archive.database(), row.tables, 0);

        std::string command = "cd '" + folder.temp.dir() + "' && exec ./corvane";
        for (const auto& argument : row.args) {
            command += " '" + argument + "'";
        }
        const auto run = runChild("/bin/sh", {"-c", command});
        other.rollback();

        ASSERT_TRUE(run.exited) << run.err;
        EXPECT_EQ(run.status, 1) << run.out << run.err;
        EXPECT_NE(run.out.find("\n" + row.refusal + "\n"), std::string::npos) << run.out;
        EXPECT_NE(run.err.find("Result: failed: " + row.refusal + "\n"), std::string::npos)
            << run.err;
        EXPECT_EQ(std::filesystem::exists(runLog), row.runLog);
        if (row.runLog) {
            EXPECT_NE(TempDir::read(runLog).find("  " + row.refusal + "\r\n"), std::string::npos)
                << TempDir::read(runLog);
        }
    }
}

}  // namespace
}  // namespace corvane::test
