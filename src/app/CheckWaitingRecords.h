#pragma once
/// The cutting machine's records that -ImportZurno1 or -ImportZurno1AutoID would copy if it ran
/// now, read from the source (nothing is written) and counted, with the ones its import would
/// pass over: "ok" when none of those looks like the machine's document, "warn" when some do (the
/// machine may write its documents in a way the import does not read). Any other job, a source
/// that is not connected, or (for -ImportZurno1AutoID) an archive that did not open: nothing to
/// say here, the other checks named it.

#include <string>
#include <vector>

namespace corvane {

class CheckReport;
namespace jobs {
class Run;
}

void checkWaitingRecords(jobs::Run& run, const std::vector<std::string>& job, CheckReport& report);

}  // namespace corvane
