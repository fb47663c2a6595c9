#pragma once
/// Reading a number written in decimal notation, the one rule both database layers use when a
/// text is read as a number: an optional sign, then what std::from_chars takes (digits; for the
/// floating types also a point, an exponent, "inf" and "nan"). The number must be the whole text:
/// callers trim the blanks they allow first. Defined for std::int32_t, double and long double.

#include <optional>
#include <string_view>

namespace corvane::rtl {

/// nullopt when `text` is empty, is not such a number, or is out of the type's range.
template <typename Number>
std::optional<Number> parseDecimal(std::string_view text);

}  // namespace corvane::rtl
