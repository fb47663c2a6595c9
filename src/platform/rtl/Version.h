#pragma once
/// The program's version, as the build gives it (the project version of CMakeLists.txt): what
/// `--version` prints for both programs.

namespace corvane::rtl {

const char* programVersion();

}  // namespace corvane::rtl
