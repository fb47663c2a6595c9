#pragma once
/// The checks of a transfer section's optional keys (jobs/TransferOptions.h): "Aggiorna" is 0 or
/// 1, and with 1 the destination has a primary or unique key whose columns the query all gives;
/// with "Incrementale=COLUMN" the query has :ULTIMO and the destination has COLUMN, of a type
/// that can mark how far it goes. `what` starts each finding's text. The archive's catalogue is
/// read in a transaction that rolls back; nothing is run. What the run lacks (no archive) is
/// skipped: the start-up's check named it.

#include <string>
#include <vector>

#include "jobs/TransferOptions.h"
#include "platform/source/Query.h"

namespace corvane {

class CheckReport;
namespace jobs {
class Run;
}

/// The query text to prepare on the source: `query` with :ULTIMO as a marker when the section
/// reads incrementally; FAIL when it has none.
std::string checkIncrementalQuery(const jobs::TransferOptions& options, const std::string& what,
                                  const std::string& query, CheckReport& report);

/// `fields`: the query's columns, null when they are not known.
/// `query`: the section's query as written.
void checkTransferOptions(jobs::Run& run, const jobs::TransferOptions& options,
                          const std::string& what, const std::string& query,
                          const std::string& tabella, const std::vector<source::Field>* fields,
                          CheckReport& report);

}  // namespace corvane
