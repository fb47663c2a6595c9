/*
 * Turns frequent calls from a long piece of work into occasional progress lines on the Desktop.
 * The time point next is the gate: it starts after the quiet period and moves on with each report.
 */
#include "jobs/ProgressMeter.h"

#include <exception>
#include <locale>
#include <sstream>
#include <utility>

#include "platform/ui/Desktop.h"

namespace corvane::jobs {

ProgressMeter::ProgressMeter(ui::Desktop& desktop, std::string what)
    : desktop(desktop),
      what(std::move(what)),
      start(std::chrono::steady_clock::now()),
      next(start + quietStart) {}

ProgressMeter::~ProgressMeter() {
    if (!shown) {
        return;
    }
    try {
        desktop.showProgress({});
    } catch (const std::exception&) {
        // The work is over; a line left on the screen harms nothing.
    }
}

void ProgressMeter::update(std::size_t read, std::size_t added, std::size_t skipped) {
    const auto now = std::chrono::steady_clock::now();
    if (now < next) {
        return;
    }
    // Counted from now and not from the previous due time, so a late call is not followed by a
    // burst of reports.
    next = now + interval;
    shown = true;
    desktop.showProgress(
        text(what, read, added, skipped, std::chrono::duration<double>(now - start).count()));
}

std::string ProgressMeter::text(const std::string& what, std::size_t read, std::size_t added,
                                std::size_t skipped, double seconds) {
    std::ostringstream out;
    // The figures read the same whatever the user's regional settings.
    out.imbue(std::locale::classic());
    // The rate is the average since the start, cut to a whole number: 120000 rows in 15 s give
    // 8000. Zero seconds give 0 instead of a division by zero.
    out << what << ": " << read << " read, " << added << " added, " << skipped << " skipped, "
        << static_cast<long long>(seconds > 0 ? static_cast<double>(read) / seconds : 0)
        << " rows/s, " << static_cast<long long>(seconds) << " s";
    return out.str();
}

}  // namespace corvane::jobs
