#pragma once
/// The request to stop the run that a signal makes (see StopSignals.h), seen by every layer. An
/// operation that can run long (a source query, an archive statement) registers a Canceller for
/// the time it runs; a request calls every registered canceller, from the thread that made the
/// request, and calls them again while the run goes on, so that an operation that was just
/// starting is not missed. A canceller must therefore be safe to call from another thread and
/// more than once (SQLCancel, IAttachment::cancelOperation are made for that); it is never called
/// after its Canceller is gone. Operations that cannot be cancelled check requested() between
/// steps. Nothing here throws but std::bad_alloc on registration.

#include <chrono>
#include <functional>
#include <string>

namespace corvane::rtl {

class StopRequest {
public:
    /// True once a stop was requested.
    static bool requested() noexcept;
    /// How long ago the stop was requested; zero when none was.
    static std::chrono::steady_clock::duration sinceRequest() noexcept;
    /// The signal that asked, 0 when none did.
    static int signalNumber() noexcept;
    /// "SIGTERM", "SIGINT", "SIGHUP", "SIGBREAK" (Windows), or "signal N".
    static std::string signalName(int number);

    /// Records the request (the first signal wins) and calls every registered canceller.
    static void request(int signalNumber) noexcept;
    /// Calls every registered canceller again, when a stop was requested.
    static void cancelRunning() noexcept;
    /// Forgets a request (for tests that make one).
    static void reset() noexcept;

    /// Keeps `cancel` registered while it lives.
    class Canceller {
    public:
        explicit Canceller(std::function<void()> cancel);
        ~Canceller();
        Canceller(const Canceller&) = delete;
        Canceller& operator=(const Canceller&) = delete;

    private:
        std::function<void()> cancel;
    };
};

/// The text a run reports when a signal stopped it: "Run stopped by signal SIGTERM".
std::string stopMessage();
/// The same for the signal `signalNumber`.
std::string stopMessage(int signalNumber);

}  // namespace corvane::rtl
