#pragma once
/// Whether a failed archive statement is the fault of the row, record or carton it was given.
/// Not when a stop cancelled it, nor when the Firebird client ran out of memory (then nothing
/// more can be written in this run): the job ends with the error instead of naming the row and
/// going on, or trying its rows one at a time.

#include "platform/firebird/OutOfMemory.h"
#include "platform/rtl/StopRequest.h"

namespace corvane::jobs {

inline bool failureEndsTheJob() {
    return rtl::StopRequest::requested() || fb::clientOutOfMemory();
}

}  // namespace corvane::jobs
