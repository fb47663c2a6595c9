#include "platform/firebird/OperationCancel.h"

#include "platform/firebird/Client.h"

namespace corvane::fb {

OperationCancel::OperationCancel(Firebird::IAttachment* attachment) {
    if (rtl::StopRequest::requested()) {
        throw FirebirdError(rtl::stopMessage());
    }
    canceller.emplace([attachment] {
        // On the requesting thread, with a status of its own; a call that already ended makes
        // the server answer that nothing is running, which changes nothing.
        Status status;
        status.tryRun([&](auto* s) { attachment->cancelOperation(s, fb_cancel_raise); });
    });
}

}  // namespace corvane::fb
