// A stop (SIGTERM) at a random moment of a run whose archive is on a Firebird server ends the run
// by itself, in order, well before the watchdog would: the cancel reaches whatever call the run
// is in, an insert, a copy's block, a wait for the job's tables. CORVANE_STOP_ROUNDS sets the
// stops per job (3 by default); with more, the times from the signal to the end are printed.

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
        const std::vector<std::string> tables = busyArchiveStatements();
        for (const auto& statement : tables) {
            executeCommitted(archive->database(), statement);
        }
        folder.writeParameters({{"DBFIREBIRD_PWD", archive->options().password}});
        folder.createUserDatabase(archive->name());
        folder.createSource();

        runSqlite(folder.sourceFile(), busySourceScript(lays, cartons));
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
    void undoWork() {
        for (const char* table :
             {"WAYDATI2", "OEE_LB_PRODUZIONI_RIGHE", "OEE_LB_PRODUZIONI", "OEE_PRODUCTION_DATA"}) {
            executeCommitted(archive->database(), std::string("DELETE FROM ") + table);
        }
    }

    // Stops `rounds` runs of the job at random moments of its length; every stopped run must end
    // by itself, saying so, and none may be ended by the watchdog.
    void stopAtRandom(const std::vector<std::string>& arguments) {
        const std::string asked = environment("CORVANE_STOP_ROUNDS");
        const int rounds = asked.empty() ? 3 : std::max(1, std::atoi(asked.c_str()));
        auto whole = start(arguments);
        const auto began = Clock::now();
        const auto first = whole.wait();
        const auto length = Clock::now() - began;
        ASSERT_EQ(first.status, 0) << first.out << first.err;
        undoWork();

        std::mt19937 random{std::random_device{}()};
        std::uniform_int_distribution<long long> moment(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(length).count());
        std::vector<double> seconds;
        int finishedFirst = 0;
        for (int round = 0; round < rounds; ++round) {
            const long long delay = moment(random);
            SCOPED_TRACE(arguments[0] + ": stop after " + std::to_string(delay) + " ms");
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
                undoWork();
                continue;
            }
            seconds.push_back(took);
            EXPECT_EQ(run.status, 1) << run.out << run.err;
            EXPECT_NE(run.err.find("Run stopped by signal SIGTERM\n"), std::string::npos)
                << run.err;
            EXPECT_EQ(run.err.find("did not end within"), std::string::npos)
                << "ended by the watchdog after " << took << " s\n"
                << run.err;
        }
        std::sort(seconds.begin(), seconds.end());
        if (!seconds.empty()) {
            const auto over =
                std::count_if(seconds.begin(), seconds.end(), [](double s) { return s > 2.0; });
            std::printf(
                "%s: run %.2f s; %zu stops, %d finished first; signal to end: median "
                "%.3f s, max %.3f s, %ld over 2 s\n",
                arguments[0].c_str(), std::chrono::duration<double>(length).count(), seconds.size(),
                finishedFirst, seconds[seconds.size() / 2], seconds.back(),
                static_cast<long>(over));
        }
    }

    RunFolder folder{"app-stops"};
    std::unique_ptr<TestArchive> archive;
};

TEST_F(StopThroughServer, TheCartonImportEndsByItself) {
    stopAtRandom({"-ImportQuilvan1"});
}

TEST_F(StopThroughServer, TheCuttingMachineImportEndsByItself) {
    stopAtRandom({"-ImportZurno1AutoID", "3"});
}

}  // namespace
}  // namespace corvane::test
