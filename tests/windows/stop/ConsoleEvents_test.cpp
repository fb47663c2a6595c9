// The console's control events stop a run as the stop signals do on Linux.

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "platform/rtl/StopRequest.h"
#include "platform/rtl/StopSignals.h"

namespace corvane::rtl {
namespace {

bool stopRequestedWithin(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!StopRequest::requested() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return StopRequest::requested();
}

TEST(ConsoleEvents, CtrlCStopsTheRunAndCancelsWhatRuns) {
    // The event goes to the processes of a console. A test started by CTest under Wine has the
    // host's terminal for one, which takes no events: the test gets a console of its own.
    FreeConsole();
    ASSERT_TRUE(AllocConsole()) << GetLastError();
    StopRequest::reset();
    ASSERT_EQ(watchStopSignals(), "");
    std::atomic<int> cancelled = 0;
    StopRequest::Canceller canceller([&cancelled] { ++cancelled; });
    ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) << GetLastError();
    ASSERT_TRUE(stopRequestedWithin(std::chrono::seconds(5)));
    EXPECT_EQ(StopRequest::signalNumber(), SIGINT);
    EXPECT_EQ(stopMessage(), "Run stopped by signal SIGINT");
    // Cancelled when the request came, and again while the run goes on.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (cancelled < 2 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GE(cancelled, 2);
    StopRequest::reset();
}

}  // namespace
}  // namespace corvane::rtl
