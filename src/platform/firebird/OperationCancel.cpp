#include "platform/firebird/OperationCancel.h"

#include <chrono>
#include <memory>
#include <optional>

#include "platform/firebird/Client.h"

namespace corvane::fb {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

OperationCancel::OperationCancel(Firebird::IAttachment* attachment) {
    if (rtl::StopRequest::requested()) {
        throw FirebirdError(rtl::stopMessage());
    }
    // When the first cancel was sent; shared by the copies the registry may make of the call.
    auto firstCancel = std::make_shared<std::optional<Clock::time_point>>();
    canceller.emplace([attachment, firstCancel] {
        // On the requesting thread, with a status of its own; a call that already ended makes
        // the server answer that nothing is running, which changes nothing.
        Status status;
        if (!*firstCancel) {
            *firstCancel = Clock::now();
        }
        if (Clock::now() - **firstCancel < ABORT_AFTER) {
            status.tryRun([&](auto* s) { attachment->cancelOperation(s, fb_cancel_raise); });
            return;
        }
        // Through a server the client can wait for the answer to an execute while the server
        // holds no running request for the attachment: the raise has nothing to cancel, however
        // often it is sent. Closing the client's side of the connection ends the wait; the
        // server rolls back what the connection had not committed.
        status.tryRun([&](auto* s) { attachment->cancelOperation(s, fb_cancel_abort); });
    });
}

}  // namespace corvane::fb
