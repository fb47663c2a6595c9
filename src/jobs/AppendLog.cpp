#include "jobs/Run.h"
#include "platform/rtl/AnsiTextFile.h"
#include "platform/rtl/DateTime.h"

namespace corvane::jobs {

void Run::AppendLog(std::string_view message) {
    // Two readings of the clock, as the log always did: around midnight a line may pair the old
    // date with the new day's time.
    std::string line = rtl::formatLocaleDate(rtl::now());
    line += ' ';
    line += rtl::formatLocaleTime(rtl::now());
    line += "  ";
    line += message;
    rtl::appendAnsiLine("logCorvane.txt", line);
}

}  // namespace corvane::jobs
