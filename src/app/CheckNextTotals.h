#pragma once
/// What the next -ZurnoCentriCostoAutoID would total if it ran now, read from the archive
/// (nothing is written): the first production row it starts from, the rows and the days,
/// machines and articles it would total, the rows of today that wait for the next night and the
/// rows it would leave out because their day already has totals. Any other job, or an archive
/// that did not open: nothing to say here, the other checks named it.

#include <string>
#include <vector>

namespace corvane {

class CheckReport;
namespace jobs {
class Run;
}

void checkNextTotals(jobs::Run& run, const std::vector<std::string>& job, CheckReport& report);

}  // namespace corvane
