#pragma once
/// A sum the archive keeps in a 32-bit column: past that range it would be stored wrong, so it
/// is refused with a message naming the column and the value (std::range_error).

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace corvane::jobs {

inline std::int32_t intero32(std::int64_t value, const char* column) {
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        throw std::range_error(std::string(column) + " " + std::to_string(value) +
                               " is outside the range of a 32-bit integer");
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace corvane::jobs
