/*
 * Translates a Windows path into the host's path when running under Wine and returns it unchanged
 * everywhere else. The Windows build asks Wine's kernel32 at run time; the other build has nothing
 * to convert.
 */
#include "support/HostPath.h"

#ifdef _WIN32

#include <windows.h>

#include <filesystem>

namespace corvane::test {

std::string hostPath(const std::string& windowsPath) {
    using Convert = char*(CDECL*)(const wchar_t*);
    // Looked up once; null on real Windows, whose kernel32 has no such export.
    static const Convert convert = reinterpret_cast<Convert>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    // A name that starts with '/' is the host's already.
    if (convert == nullptr || windowsPath.rfind('/', 0) == 0) {
        return windowsPath;
    }
    char* converted = convert(std::filesystem::path(windowsPath).wstring().c_str());
    if (converted == nullptr) {
        return windowsPath;
    }
    std::string result(converted);
    // Wine allocates the name on the process heap and leaves freeing to the caller, hence the copy
    // first.
    HeapFree(GetProcessHeap(), 0, converted);
    return result;
}

}  // namespace corvane::test

#else

namespace corvane::test {

std::string hostPath(const std::string& windowsPath) {
    return windowsPath;
}

}  // namespace corvane::test

#endif
