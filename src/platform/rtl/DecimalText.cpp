#include "platform/rtl/DecimalText.h"

#include <charconv>
#include <cstdint>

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

template std::optional<std::int32_t> parseDecimal(std::string_view);
template std::optional<double> parseDecimal(std::string_view);
template std::optional<long double> parseDecimal(std::string_view);

}  // namespace corvane::rtl
