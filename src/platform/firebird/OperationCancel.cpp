#include "platform/firebird/OperationCancel.h"

#include "platform/firebird/Client.h"

namespace corvane::fb {

namespace {

// Called on the requesting thread, with a status of its own; a call that already ended makes
// the server answer that nothing is running, which changes nothing.
void cancel(Firebird::IAttachment* attachment, int kind) {
    Status status;
    status.tryRun([&](auto* s) { attachment->cancelOperation(s, kind); });
}

bool stopIsOld() {
    return rtl::StopRequest::sinceRequest() >= ABORT_AFTER;
}

}  // namespace

OperationCancel::OperationCancel(Firebird::IAttachment* attachment) {
    if (rtl::StopRequest::requested()) {
        throw FirebirdError(rtl::stopMessage());
    }
    canceller.emplace([attachment] {
        // Through a server the client can wait for the answer to an execute while the server
        // holds no running request for the attachment: the raise has nothing to cancel, however
        // often it is sent. Closing the client's side of the connection ends the wait; the
        // server rolls back what the connection had not committed.
        cancel(attachment, stopIsOld() ? fb_cancel_abort : fb_cancel_raise);
    });
}

RollbackAfterStop::RollbackAfterStop(Firebird::IAttachment* attachment, bool throughServer) {
    if (!throughServer) {
        return;
    }
    canceller.emplace([attachment] {
        if (stopIsOld()) {
            cancel(attachment, fb_cancel_abort);
        }
    });
}

}  // namespace corvane::fb
