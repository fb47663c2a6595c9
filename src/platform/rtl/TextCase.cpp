/*
 * Compares, measures and trims texts without keeping state. sameText and caseKey both take
 * characters through nextCodePoint and foldCase, which keeps the two in agreement. codePointCount
 * and codePointPrefix do not decode; they look for the bytes that start a character.
 */
#include "platform/rtl/TextCase.h"

#include <cstdint>

#include "platform/rtl/Utf8.h"

namespace corvane::rtl {

namespace {

bool isContinuationByte(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// One code point from `text` at `pos`; a bad byte stands for itself, mapped above the Unicode
// range so that it never equals a real letter.
std::uint32_t nextCodePoint(std::string_view text, std::size_t& pos) {
    // Read before decoding, which moves pos. A bad byte FF becomes 0x1100FF, which foldCase leaves
    // alone.
    const auto lead = static_cast<unsigned char>(text[pos]);
    return decodeUtf8(text, pos).value_or(0x110000u + lead);
}

// Lower case of the letters people write in section and key names: ASCII, Latin-1, Latin
// Extended-A, Greek and Cyrillic. Full Unicode folding would need tables for no practical gain.
std::uint32_t foldCase(std::uint32_t c) {
    if (c >= 'A' && c <= 'Z') {
        return c + 32;
    }
    if (c < 0xC0) {
        return c;
    }
    if (c <= 0xDE) {
        // D7 is the multiplication sign; adding 32 would make it equal to the division sign F7.
        return c == 0xD7 ? c : c + 32;
    }
    // Capitals are even here, so setting the low bit folds 0x100 to 0x101. 0x130 and 0x131, the
    // dotted capital and the dotless small i, stay out because they are not a pair.
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
        return c | 1u;
    }
    // In these ranges capitals are odd: 0x139 becomes 0x13A, and 0x13A stays.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
        return (c % 2 == 1) ? c + 1 : c;
    }
    if (c == 0x178) {
        return 0xFF;
    }
    // 0x3A2 is unassigned; shifted, it would collide with the final sigma 0x3C2.
    if ((c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x410 && c <= 0x42F)) {
        return c + 32;
    }
    if (c == 0x386) {
        return 0x3AC;
    }
    if (c >= 0x388 && c <= 0x38A) {
        return c + 37;
    }
    if (c == 0x38C) {
        return 0x3CC;
    }
    if (c == 0x38E || c == 0x38F) {
        return c + 63;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 80;
    }
    return c;
}

}  // namespace

std::string asciiUpper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = upperAscii(c);
    }
    return result;
}

bool sameTextAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upperAscii(a[i]) != upperAscii(b[i])) {
            return false;
        }
    }
    return true;
}

bool sameText(std::string_view a, std::string_view b) {
    std::size_t posA = 0;
    std::size_t posB = 0;
    while (posA < a.size() && posB < b.size()) {
        if (foldCase(nextCodePoint(a, posA)) != foldCase(nextCodePoint(b, posB))) {
            return false;
        }
    }
    // Both must be used up: "ab" against "abc" passes the loop without a difference.
    return posA == a.size() && posB == b.size();
}

std::u32string caseKey(std::string_view text) {
    std::u32string key;
    key.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        key += static_cast<char32_t>(foldCase(nextCodePoint(text, pos)));
    }
    return key;
}

std::size_t codePointCount(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8) {
        if (!isContinuationByte(static_cast<unsigned char>(c))) {
            ++count;
        }
    }
    return count;
}

std::string codePointPrefix(std::string_view utf8, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (!isContinuationByte(static_cast<unsigned char>(utf8[i]))) {
            // The cut falls before the byte that starts the next character: "aéb" with count 2
            // stops at byte 3 and gives "aé".
            if (seen == count) {
                return std::string(utf8.substr(0, i));
            }
            ++seen;
        }
    }
    return std::string(utf8);
}

std::string_view trimmed(std::string_view text, std::string_view blanks) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // The result is a view into the caller's text, which must outlive it.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace corvane::rtl
