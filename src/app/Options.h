#pragma once
/// The program's command line, read in one place: the leading options it shares with
/// corvane-settings (`--site DIR`, `--version`: rtl/LeadingOptions.h), then its own options before
/// the job's switch: `--check` (check the job instead of running it), `--summary FILE` or
/// `--summary=FILE` (the run's summary also written to FILE, in the format its extension names),
/// `--log FILE` or `--log=FILE` (every run's start, memo lines and summary appended to FILE,
/// app/RunLogFile.h), `--headless` (no window even with a display) and `-h`/`--help`. Every
/// leading word that begins with "--" is one of them or a usage error, so a mistyped option never
/// runs a job. Reading them reads nothing and opens nothing, so a command line that is not
/// understood ends the program before any work.

#include <optional>
#include <string>
#include <vector>

namespace corvane {

enum class SummaryFormat { JSON, PROMETHEUS };

struct Options {
    bool help = false;
    bool check = false;
    bool headless = false;
    std::optional<std::string> summaryFile;
    SummaryFormat summaryFormat = SummaryFormat::JSON;
    std::optional<std::string> logFile;
    /// The job's switch and its words: what follows the options.
    std::vector<std::string> job;
};

struct ParsedOptions {
    Options options;
    /// Why the command line was not understood; empty when it was.
    std::string error;
};

/// Reads the options from the start of `arguments` (the words after the program's name); the
/// first word that is not one of them, and every word after it, belongs to the job.
ParsedOptions parseOptions(const std::vector<std::string>& arguments);

/// The whole command line, as main acts on it, in this order: a leading option that cannot be
/// read (`optionError`, a usage error), `--version`, a command line not understood
/// (`parsed.error`, the usage error), `--help`, then the run.
struct CommandLine {
    /// Why a leading option cannot be read; empty when it can (nothing below is read then).
    std::string optionError;
    /// `--site DIR` as given.
    std::optional<std::string> site;
    bool version = false;
    ParsedOptions parsed;
};

/// Reads `arguments`, the words after the program's name.
CommandLine readCommandLine(std::vector<std::string> arguments);

}  // namespace corvane
