#include "app/Options.h"

namespace corvane {

ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    Options& options = parsed.options;
    std::size_t next = 0;
    while (next < arguments.size()) {
        const std::string& word = arguments[next];
        if (word == "-h" || word == "--help") {
            options.help = true;
            ++next;
        } else if (word == "--check") {
            options.check = true;
            ++next;
        } else if (word == "--summary") {
            if (next + 1 >= arguments.size() || arguments[next + 1].empty()) {
                parsed.error = "--summary needs a file name";
                return parsed;
            }
            const std::string& file = arguments[next + 1];
            if (file.ends_with(".json")) {
                options.summaryFormat = SummaryFormat::JSON;
            } else if (file.ends_with(".prom")) {
                options.summaryFormat = SummaryFormat::PROMETHEUS;
            } else {
                parsed.error = "--summary " + file +
                               ": the file name must end in .json or .prom, which names its format";
                return parsed;
            }
            options.summaryFile = file;
            next += 2;
        } else if (word == "--log") {
            if (next + 1 >= arguments.size() || arguments[next + 1].empty()) {
                parsed.error = "--log needs a file name";
                return parsed;
            }
            options.logFile = arguments[next + 1];
            next += 2;
        } else {
            // Any other word, an unknown "--word" too, is the job's, as it always was.
            break;
        }
    }
    options.job.assign(arguments.begin() + static_cast<std::ptrdiff_t>(next), arguments.end());
    return parsed;
}

}  // namespace corvane
