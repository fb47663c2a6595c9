#include "platform/rtl/StopSignals.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <system_error>
#include <thread>

#include "platform/rtl/StopRequest.h"
#include "platform/rtl/StopWatchdog.h"

namespace corvane::rtl {

namespace {

// An operation may have been starting when the request came: cancelling again until the process
// ends costs nothing and misses none.
constexpr std::chrono::milliseconds CANCEL_AGAIN_EVERY{250};

// Once a stop was requested, cancels again every quarter second until the process ends.
[[noreturn]] void cancelAgainAndAgain() {
    while (true) {
        std::this_thread::sleep_for(CANCEL_AGAIN_EVERY);
        StopRequest::cancelRunning();
    }
}

// What a failed watch says, and why.
std::string unwatched(const std::system_error& error) {
    return "the stop signals are not watched (a thread for them cannot be made: " +
           std::string(error.what()) + "), so a stop ends the run at once, as a kill does";
}

}  // namespace

}  // namespace corvane::rtl

#ifndef _WIN32

#include <signal.h>

namespace corvane::rtl {

namespace {

sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

}  // namespace

void blockStopSignals() noexcept {
    const sigset_t set = stopSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

std::string watchStopSignals() {
    // Everything a stop needs is made now: once it comes, memory or threads may be short.
    try {
        startStopWatchdog();
        std::thread([] {
            const sigset_t set = stopSignals();
            int number = 0;
            while (sigwait(&set, &number) != 0) {
            }
            StopRequest::request(number);
            cancelAgainAndAgain();
        }).detach();
    } catch (const std::system_error& error) {
        // The signals keep their own action then. What the run had not committed is rolled
        // back by the server, or by the embedded engine at its next attachment.
        const sigset_t set = stopSignals();
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        return unwatched(error);
    }
    return {};
}

}  // namespace corvane::rtl

#else

#include <windows.h>

#include <csignal>

namespace corvane::rtl {

namespace {

// The system calls the handler on a thread of its own for each event. Ctrl+C and Ctrl+Break
// are taken (the run stops in order, as on SIGINT); after closing the console, logging off or
// shutting down the system ends the process once the handler returns, so the handler keeps the
// process alive while the run cleans up and ends it (or the system's own time limit runs out).
BOOL WINAPI onConsoleEvent(DWORD event) {
    int number = 0;
    switch (event) {
        case CTRL_C_EVENT:
            number = SIGINT;
            break;
        case CTRL_BREAK_EVENT:
            number = SIGBREAK;
            break;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            number = SIGTERM;
            break;
        default:
            return FALSE;
    }
    StopRequest::request(number);
    if (number == SIGTERM) {
        while (true) {
            Sleep(INFINITE);
        }
    }
    return TRUE;
}

}  // namespace

void blockStopSignals() noexcept {}

std::string watchStopSignals() {
    // Everything a stop needs is made now: once it comes, memory or threads may be short.
    try {
        startStopWatchdog();
        std::thread([] {
            while (!StopRequest::requested()) {
                std::this_thread::sleep_for(CANCEL_AGAIN_EVERY);
            }
            cancelAgainAndAgain();
        }).detach();
    } catch (const std::system_error& error) {
        // The events keep the system's own handling then.
        return unwatched(error);
    }
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
    return {};
}

}  // namespace corvane::rtl

#endif

namespace corvane::rtl {

void endStoppedProcess(int status) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace corvane::rtl
