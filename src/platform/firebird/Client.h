#pragma once
/// Access to the Firebird client library shared by the whole layer, and the one place where a
/// status vector becomes a FirebirdError. Every call into the OO API runs through Status::run():
/// the call gets a throwing status wrapper, and whatever it throws leaves as FirebirdError with
/// the client's whole formatted message.

#include <firebird/Interface.h>

#include <string>
#include <utility>

#include "platform/firebird/FbRef.h"
#include "platform/firebird/FirebirdError.h"
#include "platform/firebird/OutOfMemory.h"

namespace corvane::fb {

Firebird::IMaster* master();
Firebird::IUtil* util();
/// The dispatcher that routes a name to the embedded engine or to a remote server.
Firebird::IProvider* provider();

/// The FirebirdError that a failed status describes. When memory is too short to copy the status,
/// the error carries what the status itself holds: the error code and the texts of its items.
FirebirdError errorFromStatus(const Firebird::IStatus* status);

/// Marks the client out of memory (OutOfMemory.h) when the failed `status` says it ran out.
void noteOutOfMemory(const Firebird::IStatus* status) noexcept;

/// The status wrapper that calls get: like the client's ThrowStatusWrapper, it throws when a call
/// fails, but a bare marker, not the client's FbException, which copies the status and, when
/// memory is exhausted, is left without one and crashes in its destructor. The failure stays in
/// the wrapped status, where Status::run() reads it.
class ThrowingStatus : public Firebird::BaseStatusWrapper<ThrowingStatus> {
public:
    struct Failed {};

    explicit ThrowingStatus(Firebird::IStatus* status) : BaseStatusWrapper(status) {}

    static void checkException(ThrowingStatus* status) {
        if (status->isDirty() && (status->getState() & Firebird::IStatus::STATE_ERRORS)) {
            throw Failed{};
        }
    }
};

/// A status object of the client, reusable for any number of calls (one per statement keeps the
/// per-row cost of a status allocation away).
class Status {
public:
    Status();

    /// Once the client ran out of memory, refuses the call without making it.
    template <typename Call>
    decltype(auto) run(Call&& call) {
        if (clientOutOfMemory()) {
            throw outOfMemoryRefusal();
        }
        ThrowingStatus wrapper(status.getHandle());
        try {
            return std::forward<Call>(call)(&wrapper);
        } catch (const ThrowingStatus::Failed&) {
            noteOutOfMemory(status.getHandle());
            FirebirdError error = errorFromStatus(status.getHandle());
            status->init();
            throw error;
        }
    }

    /// For clean-up paths that must not throw: true when the call succeeded. Once the client
    /// ran out of memory the call is not made, and the answer is false.
    template <typename Call>
    bool tryRun(Call&& call) noexcept {
        if (clientOutOfMemory()) {
            return false;
        }
        Firebird::CheckStatusWrapper wrapper(status.getHandle());
        std::forward<Call>(call)(&wrapper);
        bool ok = !(wrapper.getState() & Firebird::IStatus::STATE_ERRORS);
        if (!ok) {
            noteOutOfMemory(status.getHandle());
        }
        status->init();
        return ok;
    }

private:
    FbDisposable<Firebird::IStatus> status;
};

}  // namespace corvane::fb
