#pragma once
/// The text that "--help" and "-h" print: how to start the program, its switches and the keys of
/// its parameter file. Asking for it runs nothing and opens nothing.

#include <string>

namespace corvane {

std::string usageText();

/// The line that follows a command line not understood: where the usage is.
std::string usageHint();

}  // namespace corvane
