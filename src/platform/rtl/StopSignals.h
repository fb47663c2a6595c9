#pragma once
/// SIGTERM, SIGINT and SIGHUP (a service stop, Ctrl+C, `timeout`, a closed terminal) end a run
/// promptly and in order: the signals are blocked in every thread, and one watcher thread takes
/// them with sigwait() and turns each into a StopRequest, which cancels what is running. No
/// signal handler runs, so no library (the Firebird client installs its own) can swallow them.
/// On Windows the console's control events do the same: Ctrl+C (as SIGINT), Ctrl+Break
/// (SIGBREAK), and closing the console, logging off or shutting down (SIGTERM).

#include <string>

namespace corvane::rtl {

/// Blocks the stop signals in the calling thread. Call first thing in main, before any thread
/// is started: every later thread inherits the mask.
void blockStopSignals() noexcept;

/// Starts the watcher thread and the watchdog (StopWatchdog.h); they live until the process
/// ends. When a thread cannot be made, the stop signals keep their default action (a stop ends
/// the process at once, as a kill does) and the reason is returned; empty when they are watched.
std::string watchStopSignals();

/// Ends a process whose run was stopped, with `status`, once the run has cleaned up after itself
/// (rolled back, closed its connections): the standard streams are flushed and the process ends
/// at once, without the static destructors and library shutdown handlers that the still running
/// watcher thread could race with.
[[noreturn]] void endStoppedProcess(int status);

}  // namespace corvane::rtl
