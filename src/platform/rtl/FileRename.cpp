#include "platform/rtl/FileRename.h"

#include <cerrno>
#include <random>

#include "platform/rtl/IoError.h"
#include "platform/rtl/Paths.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace corvane::rtl {

std::string temporaryNameFor(const std::string& path) {
    std::random_device random;
    static const char digits[] = "0123456789abcdef";
    std::string suffix;
    for (int i = 0; i < 12; ++i) {
        suffix += digits[random() % 16];
    }
    return path + "." + suffix + ".tmp";
}

bool renameNoReplace(const std::string& from, const std::string& to) {
#ifdef _WIN32
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the target exists.
    if (MoveFileExW(fsPath(from).c_str(), fsPath(to).c_str(), 0)) {
        return true;
    }
    const DWORD failure = GetLastError();
    if (failure == ERROR_ALREADY_EXISTS || failure == ERROR_FILE_EXISTS) {
        return false;
    }
    throw IoError(static_cast<int>(failure));
#else
    // A second name for the file, refused when taken, then the first name goes.
    if (link(from.c_str(), to.c_str()) != 0) {
        if (errno == EEXIST) {
            return false;
        }
        throw IoError(errno);
    }
    unlink(from.c_str());
    return true;
#endif
}

}  // namespace corvane::rtl
