#pragma once
/// The text that `corvane-settings --help` prints.

#include <string>

namespace corvane::admin {

inline constexpr const char* programName = "corvane-settings";

std::string usageText();

}  // namespace corvane::admin
