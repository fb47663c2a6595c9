#pragma once
/// Guards one call into an attachment (a statement's execution, a fetch) against a stop request
/// (rtl::StopRequest): made when a stop was already requested, it throws FirebirdError with the
/// stop message instead of letting the call start; while it lives, a request cancels the call on
/// the server with IAttachment::cancelOperation(fb_cancel_raise), which the client makes to be
/// called from another thread, and the call then fails with the server's "operation was
/// cancelled". A call still running ABORT_AFTER after the request (a server that holds no
/// request for the attachment while the client waits for its answer) is ended with
/// fb_cancel_abort, which closes the client's side of the connection: the call fails, the
/// connection is gone, and the server rolls back its work. Only calls that do the work are
/// guarded this way: a rollback after a stop must not be cancelled, it is bounded by
/// RollbackAfterStop.

#include <chrono>
#include <optional>

#include "platform/rtl/StopRequest.h"

namespace Firebird {
class IAttachment;
}

namespace corvane::fb {

/// How long the calls of a stopped run may go on, counted from the request, before their
/// connection is closed; a raise is sent every quarter second meanwhile (rtl::StopSignals).
inline constexpr std::chrono::milliseconds ABORT_AFTER{1000};

class OperationCancel {
public:
    explicit OperationCancel(Firebird::IAttachment* attachment);
    OperationCancel(const OperationCancel&) = delete;
    OperationCancel& operator=(const OperationCancel&) = delete;

private:
    std::optional<rtl::StopRequest::Canceller> canceller;
};

/// Bounds a rollback through a server while it lives: the server undoes the work of the
/// transaction record by record before it answers, which for a large copy on a busy disk takes
/// many seconds. Once a stop has gone on ABORT_AFTER, the client's side of the connection is
/// closed (fb_cancel_abort): the rollback call fails at once and the server finishes the undo on
/// its own, as it does for any connection that goes. Nothing of the transaction is committed
/// either way. Without a stop it does nothing; through the embedded engine neither, since the
/// engine does the undo in this process whatever the connection's state.
class RollbackAfterStop {
public:
    RollbackAfterStop(Firebird::IAttachment* attachment, bool throughServer);
    RollbackAfterStop(const RollbackAfterStop&) = delete;
    RollbackAfterStop& operator=(const RollbackAfterStop&) = delete;

private:
    std::optional<rtl::StopRequest::Canceller> canceller;
};

}  // namespace corvane::fb
