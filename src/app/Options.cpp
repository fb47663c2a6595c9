#include "app/Options.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/rtl/LeadingOptions.h"

namespace corvane {

namespace {

constexpr std::string_view summaryOption = "--summary";
constexpr std::string_view logOption = "--log";

// The first reason a command line is not understood is the one said.
void refuse(ParsedOptions& parsed, std::string reason) {
    if (parsed.error.empty()) {
        parsed.error = std::move(reason);
    }
}

// Sets the summary file and its format; the reason, when the name is not usable.
void takeSummaryFile(const std::string& file, ParsedOptions& parsed) {
    Options& options = parsed.options;
    if (file.empty()) {
        refuse(parsed, "--summary needs a file name");
    } else if (file.ends_with(".json")) {
        options.summaryFormat = SummaryFormat::JSON;
        options.summaryFile = file;
    } else if (file.ends_with(".prom")) {
        options.summaryFormat = SummaryFormat::PROMETHEUS;
        options.summaryFile = file;
    } else {
        refuse(parsed, "--summary " + file +
                           ": the file name must end in .json or .prom, which names its format");
    }
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    Options& options = parsed.options;
    std::size_t next = 0;
    while (next < arguments.size()) {
        const std::string& word = arguments[next];
        // "/?" as Windows programs take it; a switch never begins with "/".
        if (word == "-h" || word == "--help" || word == "/?") {
            options.help = true;
            ++next;
        } else if (word == "--check") {
            options.check = true;
            ++next;
        } else if (word == "--headless") {
            options.headless = true;
            ++next;
        } else if (word == summaryOption) {
            const std::string file = next + 1 < arguments.size() ? arguments[next + 1] : "";
            takeSummaryFile(file, parsed);
            next += 2;
        } else if (word == logOption || word.starts_with("--log=")) {
            const bool joined = word != logOption;
            const std::string file = joined                        ? word.substr(6)
                                     : next + 1 < arguments.size() ? arguments[next + 1]
                                                                   : "";
            if (file.empty()) {
                refuse(parsed, "--log needs a file name");
            } else {
                options.logFile = file;
            }
            next += joined ? 1 : 2;
        } else if (word.starts_with("--summary=")) {
            takeSummaryFile(word.substr(summaryOption.size() + 1), parsed);
            ++next;
        } else if (word.starts_with("--")) {
            // A mistyped option must not pass for the job's switch: the run would do nothing and
            // count as a success. The words after it are read on, so that a summary file named
            // there still hears of the refusal.
            refuse(parsed, "unknown option " + word);
            ++next;
        } else {
            // The first other word is the job's switch; it and every word after it are the job's.
            break;
        }
    }
    next = std::min(next, arguments.size());
    options.job.assign(arguments.begin() + static_cast<std::ptrdiff_t>(next), arguments.end());
    return parsed;
}

CommandLine readCommandLine(std::vector<std::string> arguments) {
    CommandLine line;
    try {
        const rtl::LeadingOptions leading =
            rtl::takeLeadingOptions(arguments, {summaryOption, logOption});
        line.site = leading.site;
        line.version = leading.version;
    } catch (const rtl::OptionError& error) {
        line.optionError = error.what();
        return line;
    }
    line.parsed = parseOptions(arguments);
    return line;
}

}  // namespace corvane
