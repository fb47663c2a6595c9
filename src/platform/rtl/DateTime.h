#pragma once
/// Date-time values as day counts from 1899-12-30 00:00, the fraction being the time of day,
/// without time zone. Zero is 30 December 1899.

#include <cstdint>
#include <string>

namespace corvane::rtl {

using DateTime = double;

struct DateTimeParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

/// The value of a time of day (a fraction of a day) on a day `days` from the epoch. Before the
/// epoch the day count is negative but the time still runs forward within the day: -1.25 is
/// 29 December 1899, 06:00.
constexpr DateTime dayWithTime(double days, double timeOfDay) {
    return days < 0 ? days - timeOfDay : days + timeOfDay;
}

/// A date-time held exactly: the day count and the time of day in nanoseconds (0 to one day's
/// worth less one), as a source that gives the parts of its values keeps them. A day count
/// of a double loses microseconds in rounding; this loses nothing.
struct DayAndTime {
    std::int32_t day = 0;
    std::int64_t nanoseconds = 0;
};

/// The exact form of a day count: the time of day to the nearest nanosecond a double holds.
DayAndTime dayAndTimeOf(DateTime value);
/// "YYYY-MM-DD", and with `withTime` " HH:MM:SS" and the fraction of a second that is there
/// ("2026-12-18 07:30:00.12348").
std::string formatDayAndTime(DayAndTime value, bool withTime);

DateTime encodeDateTime(const DateTimeParts& parts);
/// Times are rounded to the nearest millisecond.
DateTimeParts decodeDateTime(DateTime value);
/// Days between 1899-12-30 and the given civil date (negative before it).
std::int32_t daysFromCivil(int year, int month, int day);
DateTime now();

}  // namespace corvane::rtl
