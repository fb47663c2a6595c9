#include "platform/rtl/StopSignals.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#ifndef _WIN32

#include <signal.h>

#include <chrono>
#include <thread>

#include "platform/rtl/StopRequest.h"
#include "platform/rtl/StopWatchdog.h"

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

// An operation may have been starting when the request came: cancelling again until the process
// ends costs nothing and misses none.
constexpr std::chrono::milliseconds CANCEL_AGAIN_EVERY{250};

}  // namespace

void blockStopSignals() noexcept {
    const sigset_t set = stopSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void watchStopSignals() {
    std::thread([] {
        const sigset_t set = stopSignals();
        int number = 0;
        while (sigwait(&set, &number) != 0) {
        }
        StopRequest::request(number);
        startStopWatchdog();
        while (true) {
            std::this_thread::sleep_for(CANCEL_AGAIN_EVERY);
            StopRequest::cancelRunning();
        }
    }).detach();
}

}  // namespace corvane::rtl

#else

namespace corvane::rtl {

void blockStopSignals() noexcept {}

void watchStopSignals() {}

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
