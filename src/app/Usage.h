#pragma once
/// The text that "--help" and "-h" print: how to start the program, its switches and the keys of
/// its parameter file. Asking for it runs nothing and opens nothing.

#include <string>
#include <vector>

namespace corvane {

/// True when the first argument asks for the usage text.
bool asksForHelp(const std::vector<std::string>& arguments);

std::string usageText();

}  // namespace corvane
