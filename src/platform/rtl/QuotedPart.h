#pragma once
/// Where a quoted part of an SQL text ends, for the scanners that look for parameters outside
/// quotes (the Firebird layer's `:NAME` parameters, the source layer's marked one).

#include <cstddef>
#include <string_view>

namespace corvane::rtl {

/// The position just after the part that opens at `start` and is closed by `close` (a quote, or
/// `]` for a bracketed name); a doubled `close` inside stands for itself. An unterminated part
/// runs to the end of the text.
std::size_t quotedPartEnd(std::string_view sql, std::size_t start, char close);

}  // namespace corvane::rtl
