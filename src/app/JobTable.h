#pragma once
/// The program's jobs, one row each: the switch that picks it, how many whole numbers follow it,
/// its line in the usage text, the example of the box shown when numbers are missing, the
/// function that runs it and the statements a check prepares for it (with the tables it
/// reserves). The dispatch, the check and the usage text all read this table: adding a job is one
/// row and its function.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "jobs/JobStatements.h"
#include "jobs/Run.h"

namespace corvane {

struct JobRow {
    /// The first argument that picks the job ("-ImportZurno1"); switches are case-sensitive.
    std::string_view name;
    /// How many whole numbers follow the switch; words beyond them are ignored.
    std::size_t numbers;
    /// What follows the switch in the usage text ("<last id> <machine>").
    std::string_view parameters;
    /// What the job does, as the usage text says it.
    std::string_view description;
    /// Numbers for the box of a run given too few ("1000 1"): "Parametro mancante. Esempio:
    /// Corvane.exe -ImportZurno1 1000 1".
    std::string_view example;
    /// Runs the job on `job` (the switch and its words, at least `numbers` of them); true when
    /// it succeeded. Converting a word that is not a number raises rtl::ConversionError.
    bool (*run)(jobs::Run& run, const std::vector<std::string>& job);
    /// The statements the job would run with those words, for the check.
    jobs::JobStatements (*statements)(const std::vector<std::string>& job);
};

/// Every job, in the order the usage text lists them.
const std::vector<JobRow>& jobTable();

/// The row of the switch `name`; null when it is not one.
const JobRow* findJob(std::string_view name);

/// The box text for a run of `row` given too few numbers.
std::string missingParameterText(const JobRow& row);

}  // namespace corvane
