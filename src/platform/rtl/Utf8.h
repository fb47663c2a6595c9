#pragma once
/// The one UTF-8 decoder and encoder of the program. A well-formed sequence is the shortest form
/// of a code point up to U+10FFFF that is not a surrogate. Anything else is a bad byte: decoding
/// consumes that one byte and reports it, and a caller that needs a character puts U+FFFD (the
/// replacement character) in its place, as a Windows conversion does.

#include <optional>
#include <string>
#include <string_view>

namespace corvane::rtl {

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

/// The code point at `pos`, moving `pos` past it; none for a bad byte, `pos` then moving past
/// that byte alone. `pos` must be inside the text.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos);

/// Appends the UTF-8 form of `codePoint` (at most U+10FFFF).
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace corvane::rtl
