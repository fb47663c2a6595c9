#include "jobs/RunSummary.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace corvane {

std::string RunSummary::oneLine(std::string_view text) {
    std::string line;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        const std::string_view part =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!part.empty()) {
            line += (line.empty() ? "" : " ") + std::string(part);
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return line;
}

void RunSummary::addTransfer(Transfer transfer) {
    transfer.failure = oneLine(transfer.failure);
    transferList.push_back(std::move(transfer));
}

void RunSummary::addCount(std::string label, long long value) {
    for (auto& [existing, count] : countList) {
        if (existing == label) {
            count += value;
            return;
        }
    }
    countList.emplace_back(std::move(label), value);
}

void RunSummary::addNote(std::string text) {
    noteList.push_back(std::move(text));
}

void RunSummary::setResult(bool succeeded) {
    if (result == Result::STOPPED || !error.empty()) {
        return;
    }
    result = succeeded ? Result::SUCCEEDED : Result::FAILED;
}

void RunSummary::setError(const std::string& message) {
    if (result == Result::STOPPED) {
        return;
    }
    result = Result::FAILED;
    if (error.empty()) {
        error = oneLine(message);
    }
}

void RunSummary::setStopped(const std::string& message) {
    result = Result::STOPPED;
    error = oneLine(message);
}

std::string RunSummary::text() const {
    std::ostringstream out;
    // The figures read the same whatever the user's regional settings.
    out.imbue(std::locale::classic());
    out << "Run summary";
    if (!job.empty()) {
        out << ": " << job;
    }
    out << '\n';
    for (const auto& transfer : transferList) {
        out << "  ";
        if (!transfer.section.empty()) {
            out << transfer.section << " -> ";
        }
        out << transfer.table << ": ";
        if (transfer.notRun) {
            out << "not run\n";
            continue;
        }
        if (transfer.failure.empty() && transfer.updating) {
            out << transfer.read << " read, " << transfer.added << " added, " << transfer.updated
                << " updated, " << transfer.unchanged << " unchanged, ";
        } else if (transfer.failure.empty()) {
            out << transfer.read << " read, " << transfer.added << " added, " << transfer.skipped
                << " skipped as already present, ";
        } else {
            // A failed copy commits nothing: only how far it read tells anything.
            out << "failed after " << transfer.read << " read, nothing added, ";
        }
        out << std::fixed << std::setprecision(2) << transfer.seconds << " s\n";
    }
    for (const auto& [label, count] : countList) {
        out << "  " << label << ": " << count << '\n';
    }
    for (const auto& note : noteList) {
        out << "  " << note << '\n';
    }
    out << "Result: ";
    switch (result) {
        case Result::NOT_RUN:
            out << "no job ran";
            break;
        case Result::SUCCEEDED:
            out << "succeeded";
            break;
        case Result::STOPPED:
            // The stop is said once, where the run ended.
            out << "stopped";
            break;
        case Result::FAILED:
            out << "failed";
            if (!error.empty()) {
                out << (errorShown ? " (the error above)" : ": " + error);
            }
            break;
    }
    out << '\n';
    return out.str();
}

}  // namespace corvane
