// `corvane-settings login` typed at a terminal: a pseudo-terminal stands in for the person's
// console, so what the terminal would show can be read back from its master side.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "settings/SettingsSite.h"
#include "support/TempDir.h"

// Runs the login command of corvane-settings with a pseudo-terminal as its standard input and
// checks that the typed password is not shown there. The test opens the master side, spawns the
// program on the other side, waits for the prompt in the error file, types the password and
// collects the exit status. Only then does it read back what the terminal showed, so the echo of
// the whole run is in hand before the results are compared.
extern char** environ;

namespace corvane::test {
namespace {

/// What the terminal shows: everything readable on the master side now.
std::string drain(int master) {
    std::string shown;
    char buffer[256];
    pollfd ready{master, POLLIN, 0};
    // The loop ends after 200 ms of silence, or on a hang-up with nothing left to read, when
    // POLLIN is missing.
    while (poll(&ready, 1, 200) > 0 && (ready.revents & POLLIN) != 0) {
        const ssize_t count = read(master, buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        shown.append(buffer, static_cast<std::size_t>(count));
    }
    return shown;
}

// Rereads the whole file every 20 ms until the text is in it, and gives up with false after 30
// seconds.
bool waitFor(const std::string& path, const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        if (TempDir::read(path).find(text) != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(PasswordPrompt, AsksWithoutEchoOnATerminal) {
    SettingsSite site("admin-prompt");
    site.prepare();
    const std::string program = site.temp.file("corvane-settings");
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane-settings", program);
    const std::string outPath = site.temp.file("out");
    const std::string errPath = site.temp.file("err");

    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process
    // itself.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string terminal = ptsname(master);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, terminal.c_str(), O_RDWR, 0);
    // Both outputs go to files, so the master side carries nothing but the terminal's own echo.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string argv0 = program, command = "login", name = "Rossi";
    char* argv[] = {argv0.data(), command.data(), name.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    // The prompt comes once the echo is off; typing before it would be echoed by the terminal.
    const bool prompted = waitFor(errPath, "Password: ");
    if (prompted) {
        const std::string typed = "Segreta1\n";
        EXPECT_EQ(write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            // A killed child has not exited normally, so the WIFEXITED check below fails for it.
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string shown = drain(master);
    close(master);

    // ASSERT leaves the test at once, so it waits until the child is reaped and the master closed.
    ASSERT_TRUE(prompted) << TempDir::read(errPath);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << TempDir::read(errPath);
    EXPECT_EQ(TempDir::read(outPath), "Id=2\nNome=Rossi\nDitta=Ditta Nord\n");
    // The line end after the prompt is the program's own, since the typed one goes to the
    // terminal.
    EXPECT_EQ(TempDir::read(errPath), "Password: \n");
    EXPECT_EQ(shown.find("Segreta1"), std::string::npos) << "the terminal showed: " << shown;
}

}  // namespace
}  // namespace corvane::test
