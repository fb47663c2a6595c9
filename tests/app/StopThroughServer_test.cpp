// A stop (SIGTERM) at a random moment of a run whose archive is on a Firebird server ends the run
// by itself, in order, well before the watchdog would: the cancel reaches whatever call the run
// is in, an insert, a copy's block, a wait for the job's tables, the rollback of what the run
// had done. CORVANE_STOP_ROUNDS sets the stops per job (3 by default), CORVANE_STOP_SIZE
// multiplies the work of each run (1 by default); the times from the signal to the end are
// printed.

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/BusySite.h"
#include "app/ChildProcess.h"
#include "support/ArchiveKind.h"
#include "support/ArchiveSql.h"
#include "support/RunFolder.h"
#include "support/Script.h"

namespace corvane::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int lays = 500;      // cut documents, each followed by its time document
constexpr int cartons = 1000;  // cartons of one article and one lot

// A configured copy of the machine's records into a table of their own.
const std::string copySection =
    "[Dati]\r\nQuery=SELECT Id, DataXML FROM ProductionData ORDER BY Id\r\n"
    "TabellaDestinazione=COPIA_DATI\r\n";

int setting(const char* name, int otherwise) {
    const std::string asked = environment(name);
    return asked.empty() ? otherwise : std::max(1, std::atoi(asked.c_str()));
}

class StopThroughServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TestArchive::serverConfigured()) {
            if (environment("CORVANE_REQUIRE_SERVERS") == "1") {
                FAIL() << "CORVANE_FB_SERVER is not set";
            }
            GTEST_SKIP() << "no Firebird server configured (CORVANE_FB_SERVER)";
        }
        std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
        archive = std::make_unique<TestArchive>(ArchiveKind::SERVER, folder.temp.dir(), "stops");
        std::vector<std::string> tables = busyArchiveStatements();
        tables.push_back(
            "CREATE TABLE COPIA_DATI (ID INTEGER NOT NULL PRIMARY KEY, DATAXML BLOB SUB_TYPE "
            "TEXT)");
        for (const auto& statement : tables) {
            executeCommitted(archive->database(), statement);
        }
        folder.writeParameters({{"DBFIREBIRD_PWD", archive->options().password}}, copySection);
        folder.createUserDatabase(archive->name());
        folder.createSource();

        const int size = setting("CORVANE_STOP_SIZE", 1);
        runSqlite(folder.sourceFile(), busySourceScript(lays * size, cartons * size));
    }

    Child start(const std::vector<std::string>& arguments) const {
        std::string command = "cd '" + folder.temp.dir() + "' && exec ./corvane";
        for (const auto& argument : arguments) {
            command += " '" + argument + "'";
        }
        ChildOptions options;
        options.timeoutSeconds = 120;
        return Child("/bin/sh", {"-c", command}, options);
    }

    // What a run that finished wrote, so that the next one has the same work to do.
    void undoWork(const std::vector<std::string>& written) {
        for (const auto& table : written) {
            executeCommitted(archive->database(), "DELETE FROM " + table);
        }
    }

    // The rows of each table, as counts.
    std::vector<std::string> counts(const std::vector<std::string>& tables) {
        std::vector<std::string> rows;
        for (const auto& table : tables) {
            rows.push_back(rowsAsText(archive->database(), "SELECT COUNT(*) FROM " + table).at(0));
        }
        return rows;
    }

    // Stops `rounds` runs of the job at random moments of its length; every stopped run must end
    // by itself, saying so, none may be ended by the watchdog, and each leaves either all of its
    // work or none of it. `written` are the tables a run writes.
    void stopAtRandom(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& written) {
        const int rounds = setting("CORVANE_STOP_ROUNDS", 3);
        const std::string name = arguments.empty() ? "configured copy" : arguments[0];
        auto whole = start(arguments);
        const auto began = Clock::now();
        const auto first = whole.wait();
        const auto length = Clock::now() - began;
        ASSERT_EQ(first.status, 0) << first.out << first.err;
        const std::vector<std::string> all = counts(written);
        const std::vector<std::string> none(written.size(), "0");
        // A run that had nothing to do would make every stop a stop of its start.
        ASSERT_NE(all, none);
        undoWork(written);

        std::mt19937 random{std::random_device{}()};
        std::uniform_int_distribution<long long> moment(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(length).count());
        std::vector<double> seconds;
        int finishedFirst = 0;
        for (int round = 0; round < rounds; ++round) {
            const long long delay = moment(random);
            SCOPED_TRACE(name + ": stop after " + std::to_string(delay) + " ms");
            auto child = start(arguments);
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            child.sendSignal(SIGTERM);
            const auto told = Clock::now();
            const auto run = child.wait();
            const double took = std::chrono::duration<double>(Clock::now() - told).count();
            if (!run.exited) {
                // Stopped before the program took the signals over: it ended at once.
                EXPECT_EQ(run.signal, SIGTERM) << run.err;
                continue;
            }
            if (run.status == 0) {
                ++finishedFirst;  // it ended before the signal came
                undoWork(written);
                continue;
            }
            seconds.push_back(took);
            EXPECT_EQ(run.status, 1) << run.out << run.err;
            EXPECT_NE(run.err.find("Run stopped by signal SIGTERM\n"), std::string::npos)
                << run.err;
            EXPECT_EQ(run.err.find("did not end within"), std::string::npos)
                << "ended by the watchdog after " << took << " s\n"
                << run.err;
            // A stop that came while the work was committed leaves it whole.
            const std::vector<std::string> left = counts(written);
            EXPECT_TRUE(left == none || left == all) << testing::PrintToString(left);
            undoWork(written);
        }
        std::sort(seconds.begin(), seconds.end());
        if (!seconds.empty()) {
            const auto over =
                std::count_if(seconds.begin(), seconds.end(), [](double s) { return s > 2.0; });
            std::printf(
                "%s: run %.2f s; %zu stops, %d finished first; signal to end: median "
                "%.3f s, max %.3f s, %ld over 2 s\n",
                name.c_str(), std::chrono::duration<double>(length).count(), seconds.size(),
                finishedFirst, seconds[seconds.size() / 2], seconds.back(),
                static_cast<long>(over));
        }
    }

    RunFolder folder{"app-stops"};
    std::unique_ptr<TestArchive> archive;
};

TEST_F(StopThroughServer, TheCartonImportEndsByItself) {
    stopAtRandom({"-ImportQuilvan1"}, {"WAYDATI2"});
}

TEST_F(StopThroughServer, TheCuttingMachineImportEndsByItself) {
    stopAtRandom({"-ImportZurno1AutoID", "3"},
                 {"OEE_LB_PRODUZIONI_RIGHE", "OEE_LB_PRODUZIONI", "OEE_PRODUCTION_DATA"});
}

// On the production rows of a cutting-machine import that finished.
TEST_F(StopThroughServer, TheCostCentreTotalsEndByThemselves) {
    const auto imported = start({"-ImportZurno1AutoID", "3"}).wait();
    ASSERT_EQ(imported.status, 0) << imported.out << imported.err;
    stopAtRandom({"-ZurnoCentriCosto", "1"}, {"OEE_CENTRI_COSTO"});
}

TEST_F(StopThroughServer, AConfiguredCopyEndsByItself) {
    stopAtRandom({}, {"COPIA_DATI"});
}

}  // namespace
}  // namespace corvane::test
