/*
 * Holds one process-wide flag that can be set, read and cleared, and builds the error for calls
 * refused while it is set.
 */
#include "platform/firebird/OutOfMemory.h"

#include <ibase.h>

#include <atomic>

#include "platform/firebird/FirebirdError.h"

namespace corvane::fb {

namespace {

// Atomic, so threads can mark and read it without a lock.
std::atomic<bool> exhausted{false};

}  // namespace

bool clientOutOfMemory() noexcept {
    return exhausted.load();
}

void markClientOutOfMemory() noexcept {
    exhausted.store(true);
}

void forgetClientOutOfMemory() noexcept {
    exhausted.store(false);
}

FirebirdError outOfMemoryRefusal() {
    return FirebirdError(
        "Firebird ran out of memory earlier in this run (unable to allocate memory from "
        "operating system): nothing more is asked of it",
        isc_virmemexh);
}

}  // namespace corvane::fb
