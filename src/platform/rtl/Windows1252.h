#pragma once
/// Telling UTF-8 text from text in the Windows ANSI code page (Windows-1252, as files written on a
/// Western European Windows are) and converting between the two. The five bytes the code page
/// leaves undefined (81, 8D, 8F, 90, 9D) stand for the control characters of the same number, as
/// Windows reads them, so every byte string survives the round trip unchanged.

#include <optional>
#include <string>
#include <string_view>

namespace corvane::rtl {

/// True when the bytes are well-formed UTF-8: shortest forms only, no surrogates, nothing past
/// U+10FFFF.
bool isValidUtf8(std::string_view bytes);
std::string windows1252ToUtf8(std::string_view bytes);
/// The UTF-8 text in Windows-1252; none when it holds a character the code page cannot hold.
std::optional<std::string> utf8ToWindows1252(std::string_view utf8);

}  // namespace corvane::rtl
