#pragma once
/// One value of the current row as it came from the driver, and its reading as text, integer,
/// Boolean, double or date-time. NULL reads as "", 0, false, 0.0. Binary values read as text
/// give their bytes unchanged; other readings of them throw std::runtime_error.

#include <cstdint>
#include <string>

#include "platform/rtl/DateTime.h"

namespace corvane::source {

struct SourceValue {
    enum class Kind {
        NULL_VALUE,
        INTEGER,
        BOOLEAN,
        FLOAT,
        DECIMAL,
        TEXT,
        BYTES,
        DATE,
        TIME,
        TIMESTAMP
    };

    Kind kind = Kind::NULL_VALUE;
    std::int64_t integer = 0;  // INTEGER, BOOLEAN (0 or 1)
    double number = 0;         // FLOAT
    std::string text;          // TEXT (UTF-8), DECIMAL (normalized digits), BYTES
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;  // DATE, TIME, TIMESTAMP
    std::uint32_t nanoseconds = 0;

    std::string asString() const;
    std::int32_t asInteger() const;
    bool asBoolean() const;
    double asFloat() const;
    /// The number as the widest floating type: integers and decimals keep the digits a double
    /// would lose.
    long double asExtended() const;
    rtl::DateTime asDateTime() const;
    /// The date-time exactly, to the nanosecond, for a date, time or timestamp; other values as
    /// asDateTime() gives them.
    rtl::DayAndTime asDayAndTime() const;
};

}  // namespace corvane::source
