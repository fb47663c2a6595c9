#pragma once
/// The conversions between text, numbers and date-times that reading a source value needs. The
/// integer rules are the run-time library's: leading blanks, a sign, then decimal digits or a
/// hexadecimal number after '$', 'x' or '0x', within 32 bits. Failures throw std::runtime_error
/// naming the text.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"

namespace corvane::source {

std::int32_t textToInteger(std::string_view text);
/// Decimal notation with '.' as the decimal point and an optional exponent; blanks around it
/// are ignored.
double textToFloat(std::string_view text);
/// The same notation read as the widest floating type, so that a decimal with more digits than
/// a double holds keeps them.
long double textToExtended(std::string_view text);
/// "YYYY-MM-DD", optionally followed by ' ' or 'T' and "HH:MM[:SS[.fff...]]"; or a time of day
/// alone, "HH:MM[:SS[.fff...]]". Blanks around it are ignored.
rtl::DateTime textToDateTime(std::string_view text);
/// "True"/"False", "1"/"0" in any letter case; blanks around it are ignored.
bool textToBoolean(std::string_view text);

/// Shortest usual form: integral values without a decimal point, else 15 significant digits.
std::string floatToText(double value);
/// Drops the trailing zeros of a decimal's fraction (and a point left alone), adds the leading
/// zero a driver may omit, and turns a negative zero into "0".
std::string normalizeDecimalText(std::string_view text);

/// Days from 1899-12-30 to the civil date.
std::int32_t civilToDays(int year, int month, int day);
/// The date-time of a day count and a time of day; before 1899-12-30 the time is subtracted,
/// as the run-time library encodes such dates.
rtl::DateTime toDateTime(std::int32_t days, int hour, int minute, int second,
                         std::uint32_t nanoseconds);

}  // namespace corvane::source
