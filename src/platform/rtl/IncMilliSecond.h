#pragma once
/// Date-time arithmetic on the day-count form, which before 1899-12-30 does not run straight
/// (-1.25 is 29 December 1899, 06:00): the value is taken apart into a day and a time of day,
/// moved on a straight millisecond line, and put together again.

#include <cstdint>

#include "platform/rtl/DateTime.h"

namespace corvane::rtl {

/// `value` moved by `milliseconds` (backwards when negative); the time is kept to the
/// millisecond.
DateTime incMilliSecond(DateTime value, std::int64_t milliseconds);

}  // namespace corvane::rtl
