#pragma once
/// Guards one call into an attachment (a statement's execution, a fetch) against a stop request
/// (rtl::StopRequest): made when a stop was already requested, it throws FirebirdError with the
/// stop message instead of letting the call start; while it lives, a request cancels the call on
/// the server with IAttachment::cancelOperation(fb_cancel_raise), which the client makes to be
/// called from another thread, and the call then fails with the server's "operation was
/// cancelled". Only calls that do the work are guarded: a rollback after a stop must not be.

#include <optional>

#include "platform/rtl/StopRequest.h"

namespace Firebird {
class IAttachment;
}

namespace corvane::fb {

class OperationCancel {
public:
    explicit OperationCancel(Firebird::IAttachment* attachment);
    OperationCancel(const OperationCancel&) = delete;
    OperationCancel& operator=(const OperationCancel&) = delete;

private:
    std::optional<rtl::StopRequest::Canceller> canceller;
};

}  // namespace corvane::fb
