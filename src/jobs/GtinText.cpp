#include "jobs/GtinText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace corvane {

std::string gtinText(std::string_view gtin, rtl::DateTime expiry, long double quantity,
                     std::string_view lot) {
    std::string text;
    text.reserve(gtin.size() + lot.size() + 32);
    text.append("01").append(gtin);
    text.append("17").append(expiryText(expiry));
    text.append("30").append(wholeQuantityText(quantity));
    text.append("10").append(lot);
    return text;
}

std::string expiryText(rtl::DateTime expiry) {
    // The date is the whole-day part alone: decoding the full value would round a time just
    // before midnight into the next day.
    const rtl::DateTimeParts day = rtl::decodeDateTime(std::trunc(expiry));
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d", day.day, day.month,
                  (day.year % 100 + 100) % 100);
    return text;
}

std::string wholeQuantityText(long double quantity) {
    if (!std::isfinite(quantity)) {
        throw std::domain_error("Quantity " + std::to_string(quantity) +
                                " cannot be truncated to a whole number");
    }
    const long double whole = std::trunc(quantity);
    if (whole == 0) {
        return "0";  // never "-0" for a small negative quantity
    }
    // Room for every digit of the largest finite value and its sign.
    std::array<char, std::numeric_limits<long double>::max_exponent10 + 8> digits;
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), whole,
                                            std::chars_format::fixed, 0);
    if (error != std::errc()) {
        throw std::domain_error("The quantity cannot be written in decimal");
    }
    return std::string(digits.data(), end);
}

}  // namespace corvane
