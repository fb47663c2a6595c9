#pragma once
/// Whether a parameter file can give a run its section CONFIG, and if not, why, in words an
/// administrator can act on: a file that cannot be read, one saved as UTF-16 (which the INI
/// reader does not take), an empty one, one without a [CONFIG] heading. Nothing is changed.

#include <string>

namespace corvane {

/// Empty when the file at `path` is text with a section CONFIG; otherwise one sentence that names
/// the file and says what is wrong with it.
std::string parameterFileProblem(const std::string& path);

}  // namespace corvane
