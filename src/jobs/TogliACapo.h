#pragma once
/// Values read from the cutting machine's documents are compared and stored without the line
/// breaks and tabs the machine's software writes into them.

#include <string>
#include <string_view>

namespace corvane {

/// `text` without any carriage return, line feed or tab; spaces stay.
std::string TogliACapo(std::string_view text);

}  // namespace corvane
