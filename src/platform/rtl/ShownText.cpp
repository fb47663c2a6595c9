#include "platform/rtl/ShownText.h"

#include <algorithm>

namespace corvane::rtl {

namespace {

constexpr char deleteCharacter = '\x7f';

// C0 controls and DEL. ESC needs no rule of its own: "\x1b" is its "\xNN".
bool isControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == deleteCharacter;
}

// A UTF-8 text's control characters are single bytes: no byte of a longer sequence is below
// 0x80, so the text can be looked at byte by byte.
std::string escaped(std::string_view text, bool keepLines) {
    const auto mustEscape = [keepLines](char c) {
        return isControl(c) && !(keepLines && (c == '\n' || c == '\t'));
    };
    if (std::none_of(text.begin(), text.end(), mustEscape)) {
        return std::string(text);
    }
    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size() + 8);
    for (const char c : text) {
        if (!mustEscape(c)) {
            shown += c;
        } else if (c == '\0') {
            shown += "\\0";
        } else {
            const auto code = static_cast<unsigned char>(c);
            shown += "\\x";
            shown += hexDigits[code >> 4];
            shown += hexDigits[code & 0xF];
        }
    }
    return shown;
}

}  // namespace

std::string shownValue(std::string_view text) {
    return escaped(text, false);
}

std::string shownLines(std::string_view text) {
    return escaped(text, true);
}

}  // namespace corvane::rtl
