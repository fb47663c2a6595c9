#include "platform/rtl/StopRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace corvane::rtl {
namespace {

// A stop signal other than SIGTERM and SIGINT, and one that stops nothing, on each system.
#ifdef _WIN32
constexpr int OTHER_STOP = SIGBREAK;
constexpr const char* OTHER_STOP_NAME = "SIGBREAK";
constexpr int UNNAMED = SIGSEGV;
#else
constexpr int OTHER_STOP = SIGHUP;
constexpr const char* OTHER_STOP_NAME = "SIGHUP";
constexpr int UNNAMED = SIGUSR1;
#endif

// Each case starts and ends without a request: the request is the process's own.
class StopRequestTest : public ::testing::Test {
protected:
    void SetUp() override { StopRequest::reset(); }
    void TearDown() override { StopRequest::reset(); }
};

TEST_F(StopRequestTest, CallsTheCancellersRegisteredAtTheTimeAndAgainWhileTheRunGoesOn) {
    int first = 0;
    int second = 0;
    StopRequest::Canceller running([&first] { ++first; });
    std::optional<StopRequest::Canceller> finished;
    finished.emplace([&second] { ++second; });
    finished.reset();

    StopRequest::cancelRunning();  // nothing requested yet: nothing is cancelled
    EXPECT_EQ(first, 0);
    StopRequest::request(SIGTERM);
    StopRequest::cancelRunning();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);  // gone before the request
}

TEST_F(StopRequestTest, TheFirstSignalIsTheOneReported) {
    EXPECT_FALSE(StopRequest::requested());
    StopRequest::request(OTHER_STOP);
    StopRequest::request(SIGINT);
    EXPECT_TRUE(StopRequest::requested());
    EXPECT_EQ(StopRequest::signalNumber(), OTHER_STOP);
    EXPECT_EQ(stopMessage(), std::string("Run stopped by signal ") + OTHER_STOP_NAME);
    EXPECT_EQ(StopRequest::signalName(SIGTERM), "SIGTERM");
    EXPECT_EQ(StopRequest::signalName(SIGINT), "SIGINT");
    EXPECT_EQ(StopRequest::signalName(UNNAMED), "signal " + std::to_string(UNNAMED));
}

// The calls of a stopped run are given a time from the request, not from a later signal.
TEST_F(StopRequestTest, TheRequestsAgeCountsFromTheFirstSignal) {
    EXPECT_EQ(StopRequest::sinceRequest(), std::chrono::steady_clock::duration::zero());
    StopRequest::request(SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    StopRequest::request(SIGINT);
    EXPECT_GE(StopRequest::sinceRequest(), std::chrono::milliseconds(30));
    StopRequest::reset();
    EXPECT_EQ(StopRequest::sinceRequest(), std::chrono::steady_clock::duration::zero());
}

TEST_F(StopRequestTest, AFailingCancellerDoesNotKeepTheOthersFromRunning) {
    int called = 0;
    StopRequest::Canceller failing([] { throw std::runtime_error("cannot cancel"); });
    StopRequest::Canceller counting([&called] { ++called; });
    StopRequest::request(SIGTERM);
    EXPECT_EQ(called, 1);
}

}  // namespace
}  // namespace corvane::rtl
