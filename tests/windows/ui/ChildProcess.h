#pragma once
/// corvane.exe started by a test as a scheduler or a person would start it: from a folder of
/// its own, its standard output and error into files there. The process is ended if it still
/// runs when its owner goes, so that no test leaves one waiting.

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>

namespace corvane::test {

class ChildProcess {
public:
    /// Starts `program` with `arguments` (one command-line text) in `folder`, with a console of
    /// its own as a scheduled task has. Throws std::runtime_error when it cannot.
    ChildProcess(const std::string& program, const std::string& arguments,
                 const std::string& folder);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    DWORD id() const { return processId; }
    /// The exit code once the process has ended within `limit`; none while it still runs.
    std::optional<DWORD> waitForExit(std::chrono::milliseconds limit);
    /// Presses Ctrl+C in the process's console; false when the event could not be sent.
    bool pressCtrlC();
    /// What it wrote to standard error so far.
    std::string standardError() const;

private:
    std::string errorFile;
    HANDLE process = nullptr;
    DWORD processId = 0;
};

}  // namespace corvane::test
