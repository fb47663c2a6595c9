#include "platform/rtl/DecimalText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/rtl/TextCase.h"

namespace corvane::rtl {

template <typename Number>
std::optional<Number> parseDecimal(std::string_view text) {
    // from_chars takes a '-' but not a '+'; one sign only, so "+-5" is not a number.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

#ifdef _WIN32

namespace {

bool digits(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        ++pos;
    }
    return pos > start;
}

// What from_chars takes in its general format, after the sign: digits with an optional point
// and exponent, "inf", "infinity", "nan" or "nan(chars)".
bool decimalSyntax(std::string_view text) {
    if (sameTextAscii(text, "inf") || sameTextAscii(text, "infinity") ||
        sameTextAscii(text, "nan")) {
        return true;
    }
    if (text.size() > 5 && sameTextAscii(text.substr(0, 4), "nan(") && text.back() == ')') {
        for (const char c : text.substr(4, text.size() - 5)) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
                return false;
            }
        }
        return true;
    }
    std::size_t pos = 0;
    bool mantissa = digits(text, pos);
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        mantissa = digits(text, pos) || mantissa;
    }
    if (!mantissa) {
        return false;
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            ++pos;
        }
        if (!digits(text, pos)) {
            return false;
        }
    }
    return pos == text.size();
}

}  // namespace

// mingw's from_chars reads a long double through a double and loses its last 11 bits; its
// strtold (gdtoa) rounds correctly. strtold takes more forms (blanks, hexadecimal) and the
// locale's decimal point, so the text is checked first and its point given in the locale's form.
template <>
std::optional<long double> parseDecimal(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    const std::string_view magnitude = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    if (!decimalSyntax(magnitude)) {
        return std::nullopt;
    }
    std::string copy(text);
    const std::size_t point = copy.find('.');
    if (point != std::string::npos) {
        copy.replace(point, 1, std::localeconv()->decimal_point);
    }
    char* end = nullptr;
    errno = 0;
    const long double value = std::strtold(copy.c_str(), &end);
    if (errno == ERANGE || end != copy.c_str() + copy.size()) {
        return std::nullopt;
    }
    return value;
}

#endif

template std::optional<std::int32_t> parseDecimal(std::string_view);
template std::optional<double> parseDecimal(std::string_view);
template std::optional<long double> parseDecimal(std::string_view);

}  // namespace corvane::rtl
