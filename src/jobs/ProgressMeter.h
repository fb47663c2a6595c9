#pragma once
/// Where a long piece of work stands, for the person watching: once the work has run for a few
/// seconds, its counts, rate and time go to the Desktop's progress (never the memo, the log file
/// or the summary), at most a few times a second; the progress is taken away when the meter
/// goes. update() reads the clock and returns when it is not yet time, so the work may call it
/// as often as it likes, e.g. after every block of rows. The Desktop must outlive the meter.
///
///     ProgressMeter meter(run.desktop(), "CLIENTI");
///     meter.update(read, added, skipped);   // "CLIENTI: 120000 read, 119500 added, ..."

#include <chrono>
#include <cstddef>
#include <string>

namespace corvane::ui {
class Desktop;
}

namespace corvane::jobs {

class ProgressMeter {
public:
    /// Work that ends sooner than this shows no progress at all.
    static constexpr std::chrono::milliseconds quietStart{2000};
    /// The least time between two reports.
    static constexpr std::chrono::milliseconds interval{250};

    ProgressMeter(ui::Desktop& desktop, std::string what);
    ~ProgressMeter();
    ProgressMeter(const ProgressMeter&) = delete;
    ProgressMeter& operator=(const ProgressMeter&) = delete;

    void update(std::size_t read, std::size_t added, std::size_t skipped);

    /// "CLIENTI: 120000 read, 119500 added, 500 skipped, 8000 rows/s, 15 s".
    static std::string text(const std::string& what, std::size_t read, std::size_t added,
                            std::size_t skipped, double seconds);

private:
    ui::Desktop& desktop;
    std::string what;
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point next;
    bool shown = false;
};

}  // namespace corvane::jobs
