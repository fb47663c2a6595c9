#pragma once
/// Integer conversion with the run-time library's rules: leading blanks, an optional sign, then
/// decimal digits, or hexadecimal digits after "$", "x" or "0x" (either case). Anything else, an
/// empty text or a value outside the 32-bit signed range is refused.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rtl/ConversionError.h"

namespace corvane::rtl {

/// Raises ConversionError: "'<text>' is not a valid integer value".
std::int32_t strToInt(std::string_view text);
std::optional<std::int32_t> tryStrToInt(std::string_view text);

/// A sum kept in a 32-bit column: past that range it would be stored wrong, so it is refused
/// with std::range_error, "<column> <value> is outside the range of a 32-bit integer".
std::int32_t toInt32(std::int64_t value, std::string_view column);

}  // namespace corvane::rtl
