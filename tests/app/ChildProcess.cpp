/*
 * Starts a program with posix_spawn and follows it by polling. In the caught mode the child writes
 * straight into files of its own temporary folder, so the parent can read them at any time and a
 * full pipe can't block the child. The constructor starts the process, wait() reaps it and reads
 * the files, and the destructor kills whatever was not reaped. The runChild functions do all of
 * this in one call.
 */
#include "app/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace corvane::test {

namespace {

// The equals sign is part of each name, so "DISPLAY=:0" matches and "DISPLAYS=1" does not.
bool displayVariable(const std::string& entry) {
    for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="}) {
        if (entry.rfind(name, 0) == 0) {
            return true;
        }
    }
    return false;
}

// The result points into the strings of `texts`, which must outlive it and stay unchanged. The
// closing null is how posix_spawn finds the end of the list.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (auto& text : texts) {
        result.push_back(text.data());
    }
    result.push_back(nullptr);
    return result;
}

}  // namespace

Child::Child(const std::string& program, const std::vector<std::string>& arguments,
             const ChildOptions& options, const std::optional<std::string>& input)
    : timeoutSeconds(options.timeoutSeconds) {
    const auto outPath = captured.file("out");
    const auto errPath = captured.file("err");
    const auto inPath = input ? captured.write("in", *input) : "/dev/null";

    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!displayVariable(*entry)) {
            envp.emplace_back(*entry);
        }
    }
    // Added after the filter, so a test that wants a display can still pass DISPLAY.
    envp.insert(envp.end(), options.environment.begin(), options.environment.end());
    // Taken only once both vectors are complete, as a later insertion could move the strings and
    // leave the pointers dangling.
    auto argvPointers = pointers(argv);
    auto envpPointers = pointers(envp);

    int pipeEnds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    switch (options.streams) {
        case ChildStreams::CAUGHT:
            posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inPath.c_str(), O_RDONLY, 0);
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
            break;
        case ChildStreams::CLOSED:
            // With these closed, the first files the program opens get descriptors 0, 1 and 2.
            for (int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
                posix_spawn_file_actions_addclose(&actions, descriptor);
            }
            break;
        case ChildStreams::OUT_TO_NO_READER:
            // Close-on-exec keeps the read end out of the child, which would otherwise count as a
            // reader of its own pipe. The copy that dup2 makes on standard output lacks the flag
            // and stays open.
            if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
                throw std::runtime_error("cannot make a pipe");
            }
            posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
            posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
            break;
    }
    const int spawned = posix_spawn(&process, program.c_str(), &actions, nullptr,
                                    argvPointers.data(), envpPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (pipeEnds[0] >= 0) {
        // Nobody will read: the child's first write to its output meets a pipe without reader.
        close(pipeEnds[0]);
        close(pipeEnds[1]);
    }
    // posix_spawn returns the error number itself, so any value but zero is a failure.
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + program);
    }
}

Child::~Child() {
    // Once reaped, the process number may be given to another process, so a collected child must
    // not be signalled.
    if (!collected && process > 0) {
        kill(process, SIGKILL);
        waitpid(process, nullptr, 0);
    }
}

std::string Child::outputSoFar() const {
    return TempDir::read(captured.file("out"));
}

bool Child::waitForOutput(const std::string& text, int timeoutSeconds) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (outputSoFar().find(text) != std::string::npos) {
            return true;
        }
        // Ended already: what it wrote is all there will be.
        siginfo_t info{};
        // WNOWAIT leaves the ended child to be reaped by wait(), which still needs its status.
        // waitid also returns 0 while the child is running, and then si_pid keeps its zero, hence
        // the second test.
        if (waitid(P_PID, static_cast<id_t>(process), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == process) {
            // Read again, because the child may have written the text between the last look and
            // its end.
            return outputSoFar().find(text) != std::string::npos;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void Child::sendSignal(int number) const {
    kill(process, number);
}

// Call it once per child. The time limit counts from this call, not from the start of the process.
ChildResult Child::wait() {
    ChildResult result;
    int waitStatus = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    while (waitpid(process, &waitStatus, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            // A child that ends just before the kill keeps its own exit status; otherwise the
            // blocking waitpid reports SIGKILL, and the result has `exited` false and `signal` 9.
            kill(process, SIGKILL);
            waitpid(process, &waitStatus, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    collected = true;
    if (WIFEXITED(waitStatus)) {
        result.exited = true;
        result.status = WEXITSTATUS(waitStatus);
    } else if (WIFSIGNALED(waitStatus)) {
        result.signal = WTERMSIG(waitStatus);
    }
    result.out = outputSoFar();
    result.err = TempDir::read(captured.file("err"));
    return result;
}

ChildResult runChild(const std::string& program, const std::vector<std::string>& arguments,
                     const ChildOptions& options) {
    Child child(program, arguments, options);
    return child.wait();
}

ChildResult runChild(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment, int timeoutSeconds) {
    ChildOptions options;
    options.environment = environment;
    options.timeoutSeconds = timeoutSeconds;
    return runChild(program, arguments, options);
}

ChildResult runChildWithInput(const std::string& program, const std::vector<std::string>& arguments,
                              const std::optional<std::string>& input) {
    // An empty string still makes an input file, with nothing in it; only an absent input selects
    // the null device.
    Child child(program, arguments, ChildOptions{}, input);
    return child.wait();
}

}  // namespace corvane::test
