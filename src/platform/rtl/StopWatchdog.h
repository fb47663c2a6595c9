#pragma once
/// The last resort of a stop: once a stop was requested (StopRequest.h), the run has a few seconds
/// to cancel, roll back and end by itself. A call that ignores the cancel (a server that never
/// answers, a connection that hangs inside a client library) would otherwise keep the process
/// waiting for ever; when the time is up the watchdog says so on standard output and standard
/// error and ends the process with the status of a failed run, without waiting for anything. A
/// database server rolls back the work of a connection that goes away; an embedded engine
/// recovers it at the next attachment.

#include <chrono>

namespace corvane::rtl {

/// How long a stopped run may take to end by itself.
inline constexpr std::chrono::seconds STOP_GRACE{10};

/// Starts, once per process (later calls do nothing), the thread that ends the process `grace`
/// after a stop was requested unless it has ended by then, writing "Run stopped by signal
/// SIGTERM: it did not end within 10 seconds of the cancel (...)". Call it at start-up: nothing
/// is made once the stop comes, when memory or threads may be short. Throws std::system_error
/// when the thread cannot be made (a later call tries again).
void startStopWatchdog(std::chrono::milliseconds grace = STOP_GRACE);

}  // namespace corvane::rtl
