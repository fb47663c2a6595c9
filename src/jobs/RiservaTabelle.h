#pragma once
/// Keeps two runs of one job apart on one archive, whichever machines they start on: the job's
/// work transaction reserves the tables it writes (NuovaTransazioneRiservata), so that a second
/// run waits for the first to end and then sees what it committed. A run that finds the tables
/// held says so in the memo before it waits. When the other run holds them beyond the wait, the
/// refusal goes to the memo and is the run's error (and, for the jobs that keep one, goes first
/// to the run log: Refusal.h), naming the job, and nothing is returned: the run did nothing, and
/// the next one does the work.
///
///     auto lavoro = RiservaTabelle(run, "ImportQuilvan1", {"WAYDATI2"});
///     if (!lavoro) return false;

#include <optional>
#include <string>
#include <vector>

#include "jobs/Refusal.h"
#include "jobs/Run.h"
#include "platform/firebird/Transaction.h"

namespace corvane::jobs {

std::optional<fb::Transaction> RiservaTabelle(Run& run, const std::string& lavoro,
                                              const std::vector<std::string>& tabelle,
                                              RefusalLog log = RefusalLog::RUN_LOG_TOO);

/// The same reservation for the destination of a transfer section (`table` as the catalogue
/// names it), whose wait names the section and its table; when the wait runs out, an Error
/// says so, for the section's failure.
fb::Transaction reserveSectionTable(Run& run, const std::string& section, const std::string& table);

}  // namespace corvane::jobs
