/*
 * Converts between the two encodings through code points: decodeUtf8 and appendUtf8 handle the
 * UTF-8 side, codePointOf and byteOf the code page side with one shared table. Going to UTF-8 has
 * no failure result; the way back has one.
 */
#include "platform/rtl/Windows1252.h"

#include <array>

#include "platform/rtl/Utf8.h"

namespace corvane::rtl {

namespace {

// Bytes 80 to 9F; the rest of the code page is Latin-1.
constexpr std::array<char32_t, 32> upperControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t codePointOf(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? upperControls[byte - 0x80] : char32_t{byte};
}

std::optional<char> byteOf(char32_t codePoint) {
    // Codes 0x80 to 0x9F go on to the table, where 0x81 is found as itself but 0x80 is not, since
    // byte 80 is the euro sign.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint < 0x100)) {
        return static_cast<char>(codePoint);
    }
    for (std::size_t i = 0; i < upperControls.size(); ++i) {
        if (upperControls[i] == codePoint) {
            return static_cast<char>(0x80 + i);
        }
    }
    return std::nullopt;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
    // The loop has no step of its own because decodeUtf8 moves i. An empty text is valid.
    for (std::size_t i = 0; i < bytes.size();) {
        if (!decodeUtf8(bytes, i)) {
            return false;
        }
    }
    return true;
}

std::string windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char byte : bytes) {
        appendUtf8(out, codePointOf(static_cast<unsigned char>(byte)));
    }
    return out;
}

std::optional<std::string> utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto codePoint = decodeUtf8(utf8, i);
        // A bad byte and a character outside the code page end the same way, and no partial text
        // is returned.
        const auto byte = codePoint ? byteOf(*codePoint) : std::nullopt;
        if (!byte) {
            return std::nullopt;
        }
        out += *byte;
    }
    return out;
}

}  // namespace corvane::rtl
