// Whole runs of corvane.exe on a display: the program is copied into a folder of its own and
// started there, and this test, another process, answers its boxes and closes its window as a
// person would, reading what they show through the system's calls. A run that did not succeed
// ends with 1, windowed or not. The runs that reach a Firebird client cannot go further here
// (Debian has no Windows client): they end at the start-up's error, which is what a failed run
// shows.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "MessageBoxes.h"
#include "WindowProbe.h"
#include "support/TempDir.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;

// A user database on a local path: opening it needs the Firebird client.
const char* const PARAMETERS =
    "[CONFIG]\r\nUtente=1\r\nDitta=query_esterno\r\nPercorsoDatabase=C:\\Corvane\\UTENTI.FDB\r\n";

// A run that did not succeed, as on every system.
constexpr DWORD FAILED_RUN = 1;

class WindowedRun : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::copy_file(CORVANE_EXE, program); }

    HWND waitForSincro(DWORD process) {
        return test::waitForWindow(
            [&] { return test::withCaption(test::processWindows(process), "Sincro"); });
    }

    // The window after a failed start-up: as designed, open, its memo holding `lines`; it is
    // still open a while later, nobody having closed it.
    void expectOpenWindow(test::ChildProcess& run, HWND sincro,
                          const std::vector<std::string>& lines) {
        const RECT client = test::clientRect(sincro);
        EXPECT_EQ(client.right, 851);
        EXPECT_EQ(client.bottom, 332);
        const RECT frame = test::windowRect(sincro);
        EXPECT_EQ(frame.left, 189);
        EXPECT_EQ(frame.top, 109);
        const std::vector<HWND> memo = test::children(sincro, "Edit");
        ASSERT_EQ(memo.size(), 1u);
        EXPECT_EQ(test::linesOf(memo.front()), lines);
        EXPECT_FALSE(run.waitForExit(1s)) << "ended without being closed";
    }

    test::TempDir folder{"windowed-run"};
    std::string program = folder.file("corvane.exe");
};

TEST_F(WindowedRun, missingParameterFileShowsTheErrorBoxThenStaysOpenUntilClosed) {
    test::ChildProcess run(program, "", folder.dir());
    HWND box = test::waitForProcessBox(run.id());
    ASSERT_NE(box, nullptr) << run.standardError();
    const test::BoxSeen seen = test::readBox(box);
    // The folder searched is named, as the system writes it.
    EXPECT_EQ(seen.text.rfind("File ParametriCorvane.ini non esistente! (looked for in ", 0), 0u)
        << seen.text;
    EXPECT_NE(seen.text.find("\\" + folder.path().filename().string() + "\\)"), std::string::npos)
        << seen.text;
    EXPECT_TRUE(seen.hasIcon);
    EXPECT_EQ(seen.buttons, std::vector<std::string>{"OK"});
    EXPECT_LE(seen.offCentre, 2);
    // The window shows once the start-up is over, not while it asks.
    EXPECT_EQ(test::withCaption(test::processWindows(run.id()), "Sincro"), nullptr);
    test::pressOk(box);

    HWND sincro = waitForSincro(run.id());
    ASSERT_NE(sincro, nullptr);
    expectOpenWindow(run, sincro, {});
    PostMessageW(sincro, WM_CLOSE, 0, 0);
    const auto status = run.waitForExit(30s);
    ASSERT_TRUE(status) << "still running after its window was closed";
    EXPECT_EQ(*status, FAILED_RUN);
}

TEST_F(WindowedRun, anErrorThatEscapesTheStartUpShowsTheApplicationsBox) {
    folder.write("ParametriCorvane.ini", PARAMETERS);
    test::ChildProcess run(program, "-ImportQuilvan1", folder.dir());
    HWND box = test::waitForProcessBox(run.id());
    ASSERT_NE(box, nullptr) << run.standardError();
    const test::BoxSeen seen = test::readBox(box);
    EXPECT_NE(seen.text.find("fbclient.dll"), std::string::npos) << seen.text;
    EXPECT_TRUE(seen.hasIcon);
    EXPECT_EQ(seen.buttons, std::vector<std::string>{"OK"});
    test::pressOk(box);

    HWND sincro = waitForSincro(run.id());
    ASSERT_NE(sincro, nullptr);
    // The box has gone; the window still says what failed, in the memo's last line.
    expectOpenWindow(run, sincro, {seen.text});
    // Closed by its frame, as a person does.
    PostMessageW(sincro, WM_SYSCOMMAND, SC_CLOSE, 0);
    const auto status = run.waitForExit(30s);
    ASSERT_TRUE(status) << "still running after its window was closed";
    EXPECT_EQ(*status, FAILED_RUN);
}

TEST_F(WindowedRun, headlessSwitchShowsNothingEvenWithADisplay) {
    test::ChildProcess run(program, "--headless", folder.dir());
    std::size_t windowsSeen = 0;
    std::optional<DWORD> status;
    test::waitUntil([&] {
        windowsSeen += test::processWindows(run.id()).size();
        return (status = run.waitForExit(0ms)).has_value();
    });
    ASSERT_TRUE(status) << "a headless run waited";
    EXPECT_EQ(*status, FAILED_RUN);
    EXPECT_EQ(windowsSeen, 0u);
    EXPECT_NE(run.standardError().find("File ParametriCorvane.ini non esistente!"),
              std::string::npos)
        << run.standardError();
}

TEST_F(WindowedRun, aStopWhileTheWindowWaitsClosesItAndEndsTheRun) {
    test::ChildProcess run(program, "", folder.dir());
    HWND box = test::waitForProcessBox(run.id());
    ASSERT_NE(box, nullptr) << run.standardError();
    test::pressOk(box);
    HWND sincro = waitForSincro(run.id());
    ASSERT_NE(sincro, nullptr);
    EXPECT_FALSE(run.waitForExit(500ms));

    // The system hands the event to the run on a thread of its own, as always.
    ASSERT_TRUE(run.pressCtrlC()) << GetLastError();
    const auto status = run.waitForExit(30s);
    ASSERT_TRUE(status) << "the stop did not end the waiting window";
    EXPECT_EQ(*status, FAILED_RUN);
}

}  // namespace
}  // namespace corvane
