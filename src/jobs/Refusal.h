#pragma once
/// A job's refusal to do its work (data imported already, another run at work on its tables):
/// said in the memo and kept as the run's error. The cutting-machine jobs write it to the run log
/// "logCorvane.txt" first, as they always did; the other jobs keep that file out of it. A run log
/// that cannot be written never hides the refusal: the refusal stays the run's error, and a memo
/// line and a note of the summary add why the log was not written.

#include <string>

#include "jobs/Run.h"

namespace corvane::jobs {

/// Where a refusal is written besides the memo.
enum class RefusalLog {
    MEMO_ONLY,
    /// The cutting-machine jobs write their refusals to the run log as well (Run::AppendLog).
    RUN_LOG_TOO,
};

void refuse(Run& run, const std::string& refusal, RefusalLog log);

}  // namespace corvane::jobs
