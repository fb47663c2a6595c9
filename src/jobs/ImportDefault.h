#pragma once
/// The job of a run without a switch: the parameter file's sections after the first are the
/// transfers, each a source query copied into an archive table. True when every transfer was
/// copied.

#include "jobs/Run.h"

namespace corvane::jobs {

bool ImportDefault(Run& run);

}  // namespace corvane::jobs
