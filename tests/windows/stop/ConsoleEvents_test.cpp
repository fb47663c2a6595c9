// The console's control events stop a run as the stop signals do on Linux.

#include <windows.h>

#include <gtest/gtest.h>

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

TEST(ConsoleEvents, CtrlBreakStopsTheRunAndCancelsWhatRuns) {
    StopRequest::reset();
    watchStopSignals();
    int cancelled = 0;
    StopRequest::Canceller canceller([&cancelled] { ++cancelled; });
    ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, 0)) << GetLastError();
    ASSERT_TRUE(stopRequestedWithin(std::chrono::seconds(10)));
    EXPECT_EQ(StopRequest::signalNumber(), SIGBREAK);
    EXPECT_EQ(stopMessage(), "Run stopped by signal SIGBREAK");
    EXPECT_GE(cancelled, 1);
    StopRequest::reset();
}

}  // namespace
}  // namespace corvane::rtl
