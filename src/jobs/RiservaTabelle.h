#pragma once
/// Keeps two runs of one job apart on one archive, whichever machines they start on: the job's
/// work transaction reserves the tables it writes (NuovaTransazioneRiservata), so that a second
/// run waits for the first to end and then sees what it committed. When the other run holds the
/// tables beyond the wait, the refusal goes to the run log and the memo, naming the job, and
/// nothing is returned: the run did nothing, and the next one does the work.
///
///     auto lavoro = RiservaTabelle(run, "ImportQuilvan1", {"WAYDATI2"});
///     if (!lavoro) return false;

#include <optional>
#include <string>
#include <vector>

#include "jobs/Run.h"
#include "platform/firebird/Transaction.h"

namespace corvane::jobs {

std::optional<fb::Transaction> RiservaTabelle(Run& run, const std::string& lavoro,
                                              const std::vector<std::string>& tabelle);

}  // namespace corvane::jobs
