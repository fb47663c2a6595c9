#pragma once
/// What failed, with the code the system gives for the last call of this thread that failed.
/// Called right after that call, before anything else can set another code.

#include <windows.h>

#include <string>

namespace corvane::ui::win32 {

inline std::string systemErrorText(const std::string& what) {
    return what + " (error " + std::to_string(GetLastError()) + ")";
}

}  // namespace corvane::ui::win32
