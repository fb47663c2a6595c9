#include "app/CheckReport.h"

namespace corvane {

void CheckReport::add(Status status, const std::string& what, const std::string& why) {
    static const char* const names[] = {"ok  ", "warn", "FAIL"};
    ++counts[static_cast<int>(status)];
    out << names[static_cast<int>(status)] << "  " << what;
    if (!why.empty()) {
        out << ": " << why;
    }
    out << '\n' << std::flush;
}

std::string CheckReport::verdict() const {
    return std::string(failed() ? "Check failed: " : "Check passed: ") +
           std::to_string(count(Status::OK)) + " ok, " + std::to_string(count(Status::WARN)) +
           " warn, " + std::to_string(count(Status::FAIL)) + " FAIL";
}

}  // namespace corvane
