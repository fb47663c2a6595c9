#pragma once
/// Guards one call into an attachment (a statement's execution, a fetch) against a stop request
/// (rtl::StopRequest): made when a stop was already requested, it throws FirebirdError with the
/// stop message instead of letting the call start; while it lives, a request cancels the call on
/// the server with IAttachment::cancelOperation(fb_cancel_raise), which the client makes to be
/// called from another thread, and the call then fails with the server's "operation was
/// cancelled". A call still running ABORT_AFTER the first cancel (a server that holds no request
/// for the attachment while the client waits for its answer) is ended with fb_cancel_abort, which
/// closes the client's side of the connection: the call fails, the connection is gone, and the
/// server rolls back its work. Only calls that do the work are guarded: a rollback after a stop
/// must not be.

#include <chrono>
#include <optional>

#include "platform/rtl/StopRequest.h"

namespace Firebird {
class IAttachment;
}

namespace corvane::fb {

class OperationCancel {
public:
    /// How long a call may go on after the first cancel before its connection is closed; the
    /// cancel is sent again every quarter second meanwhile (rtl::StopSignals).
    static constexpr std::chrono::milliseconds ABORT_AFTER{1000};

    explicit OperationCancel(Firebird::IAttachment* attachment);
    OperationCancel(const OperationCancel&) = delete;
    OperationCancel& operator=(const OperationCancel&) = delete;

private:
    std::optional<rtl::StopRequest::Canceller> canceller;
};

}  // namespace corvane::fb
