#pragma once
// What the benchmarks share: a temporary folder, the figures of a phase (wall time, processor
// time of this process and of a server of this machine, peak resident memory) and a phase run
// in a child process of its own, so that its peak is its own and the engine starts cold.

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvane::bench {

// A folder of its own under `parent`, removed with everything in it. A shared one is open to
// everyone: a server of this machine writes there as its own user.
class Folder {
public:
    explicit Folder(const std::string& prefix, const std::string& parent = "/tmp",
                    bool shared = false) {
        std::string pattern = parent + "/" + prefix + "-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr || (shared && chmod(pattern.c_str(), 0777) != 0)) {
            throw std::runtime_error("cannot create a temporary folder in " + parent);
        }
        folder = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::string file(const std::string& name) const { return folder + "/" + name; }

private:
    std::string folder;
};

inline long peakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// Lets each phase report its own peak rather than the largest so far.
inline void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Processor time of every thread of this process: unlike the wall time, it does not grow with
// the load of other programs.
inline double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Processor time of process `pid` (user and system, fields 14 and 15 of its stat), 0 when there
// is no such process to read.
inline double cpuSecondsOf(pid_t pid) {
    if (pid <= 0) {
        return 0;
    }
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The name in parentheses may hold blanks: the fields are counted after it.
    const std::size_t end = text.rfind(')');
    if (end == std::string::npos) {
        return 0;
    }
    std::vector<std::string> fields;
    std::size_t at = end + 2;
    while (at < text.size() && fields.size() < 13) {
        const std::size_t blank = text.find(' ', at);
        fields.push_back(text.substr(at, blank - at));
        at = blank == std::string::npos ? text.size() : blank + 1;
    }
    if (fields.size() < 13) {
        return 0;
    }
    // fields[0] is field 3.
    return (std::stod(fields[11]) + std::stod(fields[12])) /
           static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The process of this machine named `name` ("firebird"), 0 when there is none.
inline pid_t processNamed(const std::string& name) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename();
        if (pid.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream comm(entry.path() / "comm");
        std::string line;
        if (std::getline(comm, line) && line == name) {
            return static_cast<pid_t>(std::stol(pid));
        }
    }
    return 0;
}

struct Figures {
    double seconds = 0;
    double cpu = 0;
    // The server's own processor time meanwhile, other clients' work included; 0 without one.
    double serverCpu = 0;
    long peak = 0;
};

// Times a phase from its construction; the peak memory counts from there too.
class Stopwatch {
public:
    explicit Stopwatch(pid_t server = 0)
        : server(server), cpu(cpuSeconds()), serverCpu(cpuSecondsOf(server)) {
        resetPeak();
    }
    Figures stop() const {
        return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                cpuSeconds() - cpu, cpuSecondsOf(server) - serverCpu, peakKiB()};
    }

private:
    pid_t server;
    double cpu;
    double serverCpu;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

// Runs one phase in a child process; the child sends its result back through a pipe. An error
// of the phase is printed with `program` before it and fails the whole run.
template <typename Result>
Result inChild(const char* program, const std::function<Result()>& phase) {
    int channel[2];
    if (pipe(channel) != 0) {
        throw std::runtime_error("cannot create a pipe");
    }
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("cannot fork");
    }
    if (child == 0) {
        close(channel[0]);
        int status = 1;
        try {
            const Result result = phase();
            status = write(channel[1], &result, sizeof result) == sizeof result ? 0 : 1;
        } catch (const std::exception& error) {
            std::cerr << program << ": " << error.what() << "\n";
        }
        std::fflush(stdout);
        _exit(status);
    }
    close(channel[1]);
    Result result;
    const bool received = read(channel[0], &result, sizeof result) == sizeof result;
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("a benchmark phase failed");
    }
    return result;
}

}  // namespace corvane::bench
