#pragma once
/// The run's summary as a file for programs to read (`--summary FILE`), in one of two formats:
/// JSON, and the text exposition format that a metrics collector reads from a folder of files
/// (one file per job). Both carry the same account as the summary on standard error, with the
/// run's start, end and exit status. The file is replaced whole, so a reader never meets half
/// of one.

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Options.h"
#include "jobs/RunSummary.h"

namespace corvane {

/// One finished run as the summary file tells it.
struct RunRecord {
    /// The site: the name of the folder that holds its parameter file (siteLabel).
    std::string site;
    /// The job's switch and its words, as given (none for the configured transfers).
    std::vector<std::string> job;
    bool check = false;
    std::chrono::system_clock::time_point start, end;
    bool stopped = false;
    int exitStatus = 0;
    const RunSummary* summary = nullptr;
};

/// The site as a summary names it: the name of `folder` ("nord" for "/etc/corvane/nord/"), the
/// instance name of the units that run it. One server's sites are told apart by it.
std::string siteLabel(std::string_view folder);

/// "2026-12-15T13:40:05.123Z".
std::string isoUtc(std::chrono::system_clock::time_point time);

std::string summaryJson(const RunRecord& record);
std::string summaryMetrics(const RunRecord& record);

/// Writes the summary to `path` in `format`. False, with the reason on `err`, when the file
/// could not be written.
bool writeSummaryFile(const std::string& path, SummaryFormat format, const RunRecord& record,
                      std::ostream& err);

}  // namespace corvane
