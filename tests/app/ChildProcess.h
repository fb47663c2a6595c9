#pragma once
/// Runs a program to its end with its standard output and error caught, in an environment
/// without a display unless one is asked for. A child that does not end in time is killed and
/// reported as such, so a run that waits for a person fails the test instead of hanging it.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace corvane::test {

struct ChildResult {
    bool exited = false;  // false: killed or ended by a signal
    int status = -1;
    int signal = 0;  // the signal that ended it, when it did not exit
    std::string out;
    std::string err;
};

/// How the child's standard streams are set up.
enum class ChildStreams {
    CAUGHT,           // output and error caught in files, input from the null device
    CLOSED,           // descriptors 0, 1 and 2 closed, as some schedulers start programs
    OUT_TO_NO_READER  // output into a pipe whose reader has gone; error caught
};

struct ChildOptions {
    /// Entries ("NAME=value") added to the caller's environment after DISPLAY,
    /// WAYLAND_DISPLAY and QT_QPA_PLATFORM have been taken out of it.
    std::vector<std::string> environment;
    int timeoutSeconds = 60;
    ChildStreams streams = ChildStreams::CAUGHT;
};

/// A started child; wait() collects it. One that is never waited for is killed on destruction.
class Child {
public:
    /// With CAUGHT streams, `input` is what the child reads on its standard input (a file, not a
    /// terminal); none gives it the null device.
    Child(const std::string& program, const std::vector<std::string>& arguments,
          const ChildOptions& options, const std::optional<std::string>& input = std::nullopt);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    /// What the child has written to its standard output so far.
    std::string outputSoFar() const;
    /// Waits until the output holds `text` or the child ends; true when it holds it.
    bool waitForOutput(const std::string& text, int timeoutSeconds) const;
    void sendSignal(int number) const;
    /// Waits for the end (killing the child after the options' time limit) and collects it.
    ChildResult wait();

private:
    TempDir captured{"app-child"};
    int timeoutSeconds;
    pid_t process = -1;
    bool collected = false;
};

ChildResult runChild(const std::string& program, const std::vector<std::string>& arguments,
                     const ChildOptions& options);

ChildResult runChild(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment = {}, int timeoutSeconds = 60);

/// A run whose standard input is `input`, output and error caught.
ChildResult runChildWithInput(const std::string& program, const std::vector<std::string>& arguments,
                              const std::optional<std::string>& input);

}  // namespace corvane::test
