#include "platform/rtl/StopWatchdog.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "platform/rtl/ExitStatus.h"
#include "platform/rtl/StopRequest.h"

namespace corvane::rtl {

namespace {

// How often the watchdog looks whether a stop was requested, and whether its time is up.
constexpr std::chrono::milliseconds LOOK_EVERY{100};

// The signals a run is stopped by, whose lines are made in advance.
#ifdef _WIN32
constexpr int namedStopSignals[] = {SIGTERM, SIGINT, SIGBREAK};
#else
constexpr int namedStopSignals[] = {SIGTERM, SIGINT, SIGHUP};
#endif

// Straight to the descriptor: a thread that hangs may hold the lock of a standard stream.
void writeLine(int descriptor, const std::string& line) {
#ifdef _WIN32
    _write(descriptor, line.data(), static_cast<unsigned>(line.size()));
#else
    std::size_t done = 0;
    while (done < line.size()) {
        const auto written = ::write(descriptor, line.data() + done, line.size() - done);
        if (written <= 0) {
            return;
        }
        done += static_cast<std::size_t>(written);
    }
#endif
}

std::string secondsText(std::chrono::milliseconds grace) {
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(grace).count();
    if (std::chrono::milliseconds(std::chrono::seconds(whole)) == grace) {
        return std::to_string(whole) + (whole == 1 ? " second" : " seconds");
    }
    return std::to_string(grace.count()) + " ms";
}

// What the watchdog's line says after the stop message.
std::string watchdogEnding(std::chrono::milliseconds grace) {
    return ": it did not end within " + secondsText(grace) +
           " of the cancel (a call waits for an answer that does not come) and ends without "
           "waiting; a database server rolls back the work it had not committed";
}

}  // namespace

void startStopWatchdog(std::chrono::milliseconds grace) {
    static std::atomic<bool> started{false};
    if (started.exchange(true)) {
        return;
    }
    // The lines are made now, while memory and the locks are surely there; only the signal is
    // left to be known.
    const std::string ending = watchdogEnding(grace) + "\n";
    std::vector<std::pair<int, std::string>> lines;
    for (const int number : namedStopSignals) {
        lines.emplace_back(number, stopMessage(number) + ending);
    }
    try {
        std::thread([grace, lines, ending]() mutable {
            while (!StopRequest::requested() || StopRequest::sinceRequest() < grace) {
                std::this_thread::sleep_for(LOOK_EVERY);
            }
            const int number = StopRequest::signalNumber();
            auto named = std::find_if(lines.begin(), lines.end(),
                                      [number](const auto& line) { return line.first == number; });
            if (named == lines.end()) {
                // Another signal only comes from a test's own request.
                named = lines.emplace(lines.end(), number, stopMessage(number) + ending);
            }
            const std::string& line = named->second;
            std::fflush(stdout);
            writeLine(1, line);
            writeLine(2, line);
            std::_Exit(exitStatus(false));
        }).detach();
    } catch (...) {
        started = false;
        throw;
    }
}

}  // namespace corvane::rtl
