/*
 * Converts in two passes, the first asking the system for the size and the second filling a string
 * of that size.
 */
#include "platform/rtl/Utf16.h"

#ifdef _WIN32

#include <windows.h>

namespace corvane::rtl {

std::wstring toUtf16(std::string_view utf8) {
    // The system call rejects a length of zero, so an empty text is answered here.
    if (utf8.empty()) {
        return {};
    }
    const int length = static_cast<int>(utf8.size());
    // With an explicit length no terminator is counted, so the size is that of the text alone.
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, result.data(), size);
    return result;
}

std::string fromUtf16(std::wstring_view utf16) {
    if (utf16.empty()) {
        return {};
    }
    const int length = static_cast<int>(utf16.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, result.data(), size, nullptr, nullptr);
    return result;
}

}  // namespace corvane::rtl

#endif
