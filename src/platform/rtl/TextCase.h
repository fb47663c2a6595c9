#pragma once
/// Text helpers shared by every layer: letter case (those named Ascii touch ASCII letters only;
/// sameText also folds the letters of Latin-1, Latin Extended-A, Greek and Cyrillic, as INI names
/// need), code points of UTF-8 texts, and trimming.

#include <string>
#include <string_view>

namespace corvane::rtl {

constexpr char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string asciiUpper(std::string_view text);
bool sameTextAscii(std::string_view a, std::string_view b);
/// Equal without regard to case; UTF-8 texts.
bool sameText(std::string_view a, std::string_view b);
/// A key of a UTF-8 text for sets and maps that compare as sameText does: two texts have equal
/// keys exactly when sameText holds for them.
std::u32string caseKey(std::string_view text);
/// Number of Unicode code points in a UTF-8 text.
std::size_t codePointCount(std::string_view utf8);
/// The first `count` code points of a UTF-8 text.
std::string codePointPrefix(std::string_view utf8, std::size_t count);

/// The text without the characters of `blanks` at either end.
std::string_view trimmed(std::string_view text, std::string_view blanks);

}  // namespace corvane::rtl
