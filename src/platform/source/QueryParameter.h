#pragma once
/// A value bound to a '?' marker of a source query, with the SQL type it travels as: a whole
/// number (SMALLINT, INTEGER or BIGINT), an exact decimal written as text ("-12.50") with its
/// precision and scale, a double, a date, a timestamp (to the nanosecond) or a text. The driver
/// converts it where the query compares it; it never becomes part of the query's text.

#include <cstdint>
#include <string>

namespace corvane::source {

struct QueryParameter {
    enum class Kind { SMALL_INT, INTEGER, BIG_INT, DECIMAL, DOUBLE, DATE, TIMESTAMP, TEXT };

    struct Moment {
        int year = 1, month = 1, day = 1;
        int hour = 0, minute = 0, second = 0;
        std::uint32_t nanoseconds = 0;
    };

    Kind kind = Kind::INTEGER;
    std::int64_t integer = 0;  // SMALL_INT, INTEGER, BIG_INT
    double number = 0;         // DOUBLE
    Moment moment;             // DATE (its time of day is zero), TIMESTAMP
    std::string text;          // DECIMAL (digits, '-' and '.'), TEXT (UTF-8)
    int precision = 0;         // DECIMAL
    int scale = 0;             // DECIMAL

    /// The value as a person reads it in a log line: "42", "-12.50", "2024-03-05 10:20:30.1234".
    std::string shown() const;
};

}  // namespace corvane::source
