#include "platform/rtl/StopWatchdog.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "platform/rtl/ExitStatus.h"
#include "platform/rtl/StopRequest.h"

namespace corvane::rtl {

namespace {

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

}  // namespace

std::string stopWatchdogMessage(std::chrono::milliseconds grace) {
    return stopMessage() + ": it did not end within " + secondsText(grace) +
           " of the cancel (a call waits for an answer that does not come) and ends without "
           "waiting; a database server rolls back the work it had not committed";
}

void startStopWatchdog(std::chrono::milliseconds grace) {
    static std::atomic<bool> started{false};
    if (started.exchange(true)) {
        return;
    }
    // Made now, while memory and the locks are surely there.
    const std::string line = stopWatchdogMessage(grace) + "\n";
    std::thread([grace, line] {
        std::this_thread::sleep_for(grace);
        std::fflush(stdout);
        writeLine(1, line);
        writeLine(2, line);
        std::_Exit(exitStatus(false));
    }).detach();
}

}  // namespace corvane::rtl
