#include "platform/rtl/StopRequest.h"

#include <atomic>
#include <csignal>
#include <mutex>
#include <vector>

namespace corvane::rtl {

namespace {

std::atomic<int> requestedBy{0};
// When the first request came, on the steady clock.
std::atomic<std::chrono::steady_clock::rep> requestedAt{0};

// The cancellers run under the lock, so that a Canceller that goes away waits for a call in
// progress: the handle a canceller uses stays valid while it is called.
std::mutex& registryLock() {
    static std::mutex lock;
    return lock;
}

std::vector<const std::function<void()>*>& registry() {
    static std::vector<const std::function<void()>*> cancellers;
    return cancellers;
}

}  // namespace

bool StopRequest::requested() noexcept {
    return requestedBy.load() != 0;
}

std::chrono::steady_clock::duration StopRequest::sinceRequest() noexcept {
    if (!requested()) {
        return {};
    }
    const std::chrono::steady_clock::duration at{requestedAt.load()};
    return std::chrono::steady_clock::now().time_since_epoch() - at;
}

int StopRequest::signalNumber() noexcept {
    return requestedBy.load();
}

std::string StopRequest::signalName(int number) {
    switch (number) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
#ifdef SIGHUP
        case SIGHUP:
            return "SIGHUP";
#endif
#ifdef SIGBREAK
        case SIGBREAK:
            return "SIGBREAK";
#endif
        default:
            return "signal " + std::to_string(number);
    }
}

void StopRequest::request(int signalNumber) noexcept {
    int none = 0;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    std::chrono::steady_clock::rep never = 0;
    // The time first, so that a request that is seen has its time.
    requestedAt.compare_exchange_strong(never, now);
    requestedBy.compare_exchange_strong(none, signalNumber);
    cancelRunning();
}

void StopRequest::cancelRunning() noexcept {
    if (!requested()) {
        return;
    }
    std::lock_guard<std::mutex> guard(registryLock());
    for (const auto* cancel : registry()) {
        try {
            (*cancel)();
        } catch (...) {
            // A canceller that fails leaves its operation running; the run still stops after it.
        }
    }
}

void StopRequest::reset() noexcept {
    requestedBy.store(0);
    requestedAt.store(0);
}

StopRequest::Canceller::Canceller(std::function<void()> cancel) : cancel(std::move(cancel)) {
    std::lock_guard<std::mutex> guard(registryLock());
    registry().push_back(&this->cancel);
}

StopRequest::Canceller::~Canceller() {
    std::lock_guard<std::mutex> guard(registryLock());
    auto& cancellers = registry();
    for (auto it = cancellers.begin(); it != cancellers.end(); ++it) {
        if (*it == &cancel) {
            cancellers.erase(it);
            break;
        }
    }
}

std::string stopMessage() {
    return stopMessage(StopRequest::signalNumber());
}

std::string stopMessage(int signalNumber) {
    return "Run stopped by signal " + StopRequest::signalName(signalNumber);
}

}  // namespace corvane::rtl
