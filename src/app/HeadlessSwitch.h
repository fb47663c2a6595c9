#pragma once
/// `--headless`: the run has no window even where a display is there (a test, a person who
/// wants the memo on the terminal). The switch is taken out of the arguments wherever it
/// stands, so that the job's own switch stays the first argument.

#include <string>
#include <vector>

namespace corvane {

/// Removes every `--headless` from `arguments`; true when there was one.
bool takeHeadlessSwitch(std::vector<std::string>& arguments);

}  // namespace corvane
