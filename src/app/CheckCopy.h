#pragma once
/// The checks of one copy of a source query into an archive table (a configured transfer, the
/// cutting machine's records): the query prepares on the source and its field types are ones
/// the copier takes; the table exists, has a column for every source column, needs no value the
/// query leaves out, and has a key that keeps a rerun from adding the same rows again. `what`
/// starts each finding's text. Nothing is run; the catalogue is read in a transaction that rolls
/// back. What the run lacks (no source, no archive) is skipped: the start-up's check named it.

#include <optional>
#include <string>
#include <vector>

#include "platform/source/Query.h"

namespace corvane {

class CheckReport;
namespace jobs {
class Run;
}

/// The source's columns as the query describes them; none when it does not prepare.
std::optional<std::vector<source::Field>> checkCopyQuery(jobs::Run& run, const std::string& what,
                                                         const std::string& text,
                                                         CheckReport& report);

/// `fields`: the query's columns, null when they are not known.
void checkCopyDestination(jobs::Run& run, const std::string& what, const std::string& tabella,
                          const std::vector<source::Field>* fields, CheckReport& report);

}  // namespace corvane
