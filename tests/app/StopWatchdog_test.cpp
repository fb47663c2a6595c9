// A stop that the run cannot carry out, because a call waits for a server that never answers,
// still ends the process within seconds, saying so.

#include "platform/rtl/StopWatchdog.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/ChildProcess.h"
#include "support/RunFolder.h"
#include "support/SilentServer.h"

namespace corvane::test {
namespace {

TEST(StopWatchdog, AStopThatAServerNeverAnswersEndsTheRunWithinSeconds) {
    SilentServer server;
    RunFolder folder("app-stop-silent");
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
    // The attachment alone would wait two minutes for the silent server.
    folder.writeParameters({{"DBFIREBIRD_TIMEOUT", "120"}});
    folder.createUserDatabase("127.0.0.1/" + std::to_string(server.port) +
                              ":/tmp/corvane-silent/archivio.fdb");
    folder.createSource();

    Child child(folder.executable(), {}, {{}, 60});
    ASSERT_TRUE(server.waitForClient(30)) << child.outputSoFar();
    const auto told = std::chrono::steady_clock::now();
    child.sendSignal(SIGTERM);
    const auto run = child.wait();
    const auto took = std::chrono::steady_clock::now() - told;

    ASSERT_TRUE(run.exited) << "signal " << run.signal << "\n" << run.err;
    EXPECT_EQ(run.status, 1);
    EXPECT_GE(took, rtl::STOP_GRACE);
    EXPECT_LT(took, rtl::STOP_GRACE + std::chrono::seconds(10));
    const std::string line =
        "Run stopped by signal SIGTERM: it did not end within 10 seconds of the cancel (a call "
        "waits for an answer that does not come) and ends without waiting; a database server "
        "rolls back the work it had not committed\n";
    EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
    EXPECT_NE(run.out.find(line), std::string::npos) << run.out;
}

}  // namespace
}  // namespace corvane::test
