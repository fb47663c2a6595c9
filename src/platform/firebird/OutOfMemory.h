#pragma once
/// What the layer does once the client ran out of memory. An engine whose allocation failed in
/// the middle of a request can leave the request's objects half made: freeing the statement,
/// rolling back or detaching afterwards has been seen to crash the embedded engine. So the first
/// call that fails with "unable to allocate memory from operating system" marks the client as
/// out of memory for the rest of the process: every later call is refused at once with a
/// FirebirdError saying so, and the interfaces are let go without being released. What was not
/// committed stays uncommitted: a server rolls it back when the process's connection goes, the
/// embedded engine at the next attachment. The process then ends without the client's shutdown
/// (rtl::endStoppedProcess).

namespace corvane::fb {

class FirebirdError;

/// True once a call of the client failed for want of memory.
bool clientOutOfMemory() noexcept;

/// Marks the client out of memory (Status does, on the first call that failed for want of it).
void markClientOutOfMemory() noexcept;
/// Forgets the mark (for tests that make one).
void forgetClientOutOfMemory() noexcept;

/// The error of a call refused because the client ran out of memory earlier.
FirebirdError outOfMemoryRefusal();

}  // namespace corvane::fb
