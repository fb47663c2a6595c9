#pragma once
/// How many times `part` stands in `text` (overlapping ones counted): a message said once per
/// stream is asserted with it.

#include <cstddef>
#include <string>

namespace corvane::test {

inline std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

}  // namespace corvane::test
