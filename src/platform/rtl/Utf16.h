#pragma once
/// Text between the program (UTF-8) and the Windows calls that take UTF-16 (windows, the XML
/// reader). Malformed input never throws: each bad sequence becomes U+FFFD, as the system's own
/// conversion does, so an odd byte cannot hide the rest of a text. Windows only.

#ifdef _WIN32

#include <string>
#include <string_view>

namespace corvane::rtl {

std::wstring toUtf16(std::string_view utf8);
std::string fromUtf16(std::wstring_view utf16);

}  // namespace corvane::rtl

#endif
