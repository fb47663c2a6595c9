#pragma once
/// The process's exit status at the end of a run, the same on every system and whether or not a
/// window was shown: 0 when the job returned true, 1 for every other end, so that a scheduler
/// (systemd, cron, Task Scheduler's "Last Run Result") tells a failed night from a good one.
/// A usage error of the options ends with 2 (app/Check.h).

namespace corvane::rtl {

int exitStatus(bool jobSucceeded);

}  // namespace corvane::rtl
