/*
 * Erases each exact match in place and keeps the other words in order.
 */
#include "app/HeadlessSwitch.h"

#include <algorithm>

namespace corvane {

bool takeHeadlessSwitch(std::vector<std::string>& arguments) {
    const auto removed = std::erase(arguments, std::string("--headless"));
    return removed > 0;
}

}  // namespace corvane
