#include "app/Options.h"

#include <string_view>

namespace corvane {

namespace {

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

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
            if (endsWith(file, ".json")) {
                options.summaryFormat = SummaryFormat::JSON;
            } else if (endsWith(file, ".prom")) {
                options.summaryFormat = SummaryFormat::PROMETHEUS;
            } else {
                parsed.error = "--summary " + file +
                               ": the file name must end in .json or .prom, which names its format";
                return parsed;
            }
            options.summaryFile = file;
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
