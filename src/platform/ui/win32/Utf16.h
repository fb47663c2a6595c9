#pragma once
/// The one crossing of text between the program (UTF-8) and the Win32 window calls (UTF-16).
/// Malformed input never throws: each bad sequence becomes U+FFFD, as the system's own
/// conversion does, so an odd byte in a memo line cannot hide the rest of it.

#include <string>
#include <string_view>

namespace corvane::ui::win32 {

std::wstring toUtf16(std::string_view utf8);
std::string fromUtf16(std::wstring_view utf16);

}  // namespace corvane::ui::win32
