#pragma once
/// A run of the configured transfers that ended before its first one (a source that does not
/// connect, an archive that does not open, a stop) still accounts for every table it was to
/// fill: each configured section is listed in its summary as not run, so that the summary file's
/// series of every table stay there, saying why they did not move.

namespace corvane::jobs {
class Run;
}

namespace corvane {

/// Lists the transfer sections of the run's parameter file as not run, when the summary holds
/// no transfer yet; nothing when the parameter file is missing or holds none.
void addUnrunTransfers(jobs::Run& run);

}  // namespace corvane
