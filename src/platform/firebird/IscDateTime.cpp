/*
 * Shifts day numbers between two day counts by a constant and turns clock ticks into fractions of
 * a day and back. The text functions leave the calendar arithmetic to the client's util() encoders
 * and decoders. Parsing writes its result only once the whole text has been accepted.
 */
#include "platform/firebird/IscDateTime.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/firebird/Client.h"

namespace corvane::fb {

namespace {

// Days from 1858-11-17 to 1899-12-30.
constexpr int DAY_ZERO = 15018;
constexpr double TICKS_PER_DAY = 86400.0 * ISC_TIME_SECONDS_PRECISION;
constexpr ISC_TIME TICKS_PER_DAY_INT = 86400 * ISC_TIME_SECONDS_PRECISION;

}  // namespace

rtl::DateTime fromIsc(ISC_DATE date, ISC_TIME time) {
    double day = static_cast<double>(date) - DAY_ZERO;
    // Date 15017 with 216,000,000 ticks (06:00) gives day -1 and fraction 0.25. dayWithTime joins
    // the two, since plain addition would be wrong before day zero.
    double fraction = static_cast<double>(time) / TICKS_PER_DAY;
    return rtl::dayWithTime(day, fraction);
}

ISC_TIMESTAMP toIscTimestamp(rtl::DateTime value) {
    // trunc keeps the day as written: -1.25 is day -1 at 06:00, where floor would give day -2.
    double day = std::trunc(value);
    auto ticks = static_cast<long long>(std::llround(std::fabs(value - day) * TICKS_PER_DAY));
    if (ticks >= TICKS_PER_DAY_INT) {
        ticks -= TICKS_PER_DAY_INT;
        day += value < 0 ? -1 : 1;
    }
    ISC_TIMESTAMP result;
    result.timestamp_date = static_cast<ISC_DATE>(day) + DAY_ZERO;
    result.timestamp_time = static_cast<ISC_TIME>(ticks);
    return result;
}

ISC_TIMESTAMP toIscTimestamp(rtl::DayAndTime value) {
    constexpr std::int64_t nanosecondsPerTick = 1'000'000'000 / ISC_TIME_SECONDS_PRECISION;
    ISC_TIMESTAMP result;
    result.timestamp_date = static_cast<ISC_DATE>(value.day + DAY_ZERO);
    // Integer division drops what is below a tick of 100,000 ns: 1,299,999 ns become 12 ticks.
    result.timestamp_time = static_cast<ISC_TIME>(value.nanoseconds / nanosecondsPerTick);
    return result;
}

ISC_DATE toIscDate(rtl::DateTime value) {
    return static_cast<ISC_DATE>(std::trunc(value)) + DAY_ZERO;
}

std::string formatIscDate(ISC_DATE date) {
    unsigned year = 0, month = 0, day = 0;
    util()->decodeDate(date, &year, &month, &day);
    char text[16];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", year, month, day);
    return text;
}

std::string formatIscTime(ISC_TIME time) {
    unsigned hours = 0, minutes = 0, seconds = 0, fractions = 0;
    util()->decodeTime(time, &hours, &minutes, &seconds, &fractions);
    char text[16];
    // The fraction is decoded but left out, not rounded: 23:59:59.9999 prints as 23:59:59.
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", hours, minutes, seconds);
    return text;
}

bool parseIscTimestamp(std::string_view text, ISC_TIMESTAMP& result) {
    const char* at = text.data();
    const char* end = text.data() + text.size();
    // Reads one number and steps past it. Its separator must follow unless the text ends there, so
    // a missing required part shows up when the next call finds no digits: "2024-05" fails on the
    // day.
    auto number = [&](unsigned& value, char separator) {
        auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc() || next == at) {
            return false;
        }
        at = next;
        if (separator && at < end && *at == separator) {
            ++at;
            return true;
        }
        return !separator || at == end;
    };
    unsigned year = 0, month = 0, day = 0, hours = 0, minutes = 0, seconds = 0, millis = 0;
    if (!number(year, '-') || !number(month, '-') || !number(day, ' ')) {
        return false;
    }
    if (at < end && (!number(hours, ':') || !number(minutes, ':'))) {
        return false;
    }
    if (at < end && !number(seconds, '.')) {
        return false;
    }
    // A fraction of a second: its first three digits are the milliseconds.
    for (unsigned scale = 100; at < end && *at >= '0' && *at <= '9'; ++at, scale /= 10) {
        // scale runs 100, 10, 1, 0, so ".5" gives 500 and digits after the third add nothing.
        millis += (*at - '0') * scale;
    }
    if (at != end || month < 1 || month > 12 || day < 1 || day > 31 || hours > 23 || minutes > 59 ||
        seconds > 59 || millis > 999) {
        return false;
    }
    result.timestamp_date = util()->encodeDate(year, month, day);
    // encodeTime takes ten-thousandths of a second: 123 ms are passed as 1230.
    result.timestamp_time = util()->encodeTime(hours, minutes, seconds, millis * 10);
    return true;
}

}  // namespace corvane::fb
