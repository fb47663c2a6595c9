#pragma once
/// What a process started by a scheduler needs before it opens anything. Some schedulers start it
/// with standard input, output or error closed: the next file opened (a database's lock file,
/// say) would then get that number and the run's messages would be written into it. And the
/// reader of a piped standard output may go away: the write must fail, not end the process.
/// Both are harmless when nothing is amiss. No-ops on Windows.

namespace corvane::rtl {

/// Opens every closed descriptor among 0, 1 and 2 on the null device. Call first thing in main.
void openClosedStandardStreams() noexcept;

/// A write to a pipe without a reader fails with EPIPE instead of ending the process.
void ignoreBrokenPipe() noexcept;

}  // namespace corvane::rtl
