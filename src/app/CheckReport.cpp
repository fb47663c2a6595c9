/*
 * Writes each finding as one line to the output and, when set, the log, counting it by status for
 * the verdict.
 */
#include "app/CheckReport.h"

#include "app/RunLogFile.h"
#include "platform/rtl/ShownText.h"

namespace corvane {

void CheckReport::add(Status status, const std::string& what, const std::string& why) {
    // In the order of Status, whose value is the index here and in counts; "ok" is padded to four
    // characters so that the texts line up.
    static const char* const names[] = {"ok  ", "warn", "FAIL"};
    ++counts[static_cast<int>(status)];
    std::string line = names[static_cast<int>(status)] + std::string("  ") + what;
    if (!why.empty()) {
        line += ": " + why;
    }
    out << rtl::shownLines(line) << '\n' << std::flush;
    if (log != nullptr) {
        log->write(line);
    }
}

std::string CheckReport::verdict() const {
    return std::string(failed() ? "Check failed: " : "Check passed: ") +
           std::to_string(count(Status::OK)) + " ok, " + std::to_string(count(Status::WARN)) +
           " warn, " + std::to_string(count(Status::FAIL)) + " FAIL";
}

}  // namespace corvane
