#include "platform/firebird/ClientLibrary.h"

#include <ibase.h>

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

// Its file name comes from the build (CMakeLists.txt), where the package's dependency is read too.
#ifndef FIREBIRD_CLIENT_LIBRARY
#error "FIREBIRD_CLIENT_LIBRARY names the Firebird client library to load"
#endif

namespace corvane::fb {

namespace {

using MasterEntry = Firebird::IMaster* (*)();
using SqlStateEntry = void (*)(char*, const ISC_STATUS*);

// An address the loader found, as the function it is.
template <typename Function, typename Address>
Function entry(Address address) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

struct Entries {
    MasterEntry master = nullptr;
    SqlStateEntry sqlState = nullptr;
};

#ifdef _WIN32

constexpr const char* LIBRARY_NAME = FIREBIRD_CLIENT_LIBRARY;

// The system's words for `code`, its "%1" (the file a loader message is about) filled with
// `file`. The inserts are filled here rather than by FormatMessage: a message with more inserts
// than given would read past them.
std::string systemMessage(DWORD code, const std::string& file) {
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length > 0 ? std::string(text, length) : std::string();
    LocalFree(text);
    for (auto at = message.find("%1"); at != std::string::npos; at = message.find("%1", at)) {
        message.replace(at, 2, file);
        at += file.size();
    }
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.')) {
        message.pop_back();
    }
    return message.empty() ? "error " + std::to_string(code) : message;
}

// The file the loader would have taken, when there is one: the program's folder, the system
// folders, the PATH. Empty when none of them holds it.
std::string libraryFound() {
    char path[MAX_PATH];
    const DWORD length = SearchPathA(nullptr, LIBRARY_NAME, nullptr, MAX_PATH, path, nullptr);
    return length > 0 && length < MAX_PATH ? std::string(path, length) : std::string();
}

// Why a library that is there did not load, and what mends it.
std::string whyNotLoaded(DWORD failure, const std::string& file) {
    const std::string reason = systemMessage(failure, file);
    const std::string bits = std::to_string(sizeof(void*) * 8);
    if (failure == ERROR_BAD_EXE_FORMAT) {
        return "The Firebird client library " + file + " cannot be loaded (" + reason +
               "): this program is " + bits + "-bit and needs the " + bits + "-bit " +
               LIBRARY_NAME + " of Firebird 3 or later";
    }
    if (failure == ERROR_MOD_NOT_FOUND) {
        return "The Firebird client library " + file + " cannot be loaded (" + reason +
               "): a library it needs is missing (from Firebird's kit, the runtime libraries "
               "that come beside it)";
    }
    return "The Firebird client library " + file + " cannot be loaded (" + reason + ")";
}

// The system's own search: the program's folder, the system folders, the PATH.
Entries load() {
    const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE module = LoadLibraryA(LIBRARY_NAME);
    const DWORD failure = GetLastError();
    SetErrorMode(previousMode);
    if (module == nullptr) {
        // A file that is there but does not load (another bitness, a library of its own
        // missing) is no missing client: it is named with the system's reason.
        const std::string found = libraryFound();
        if (!found.empty()) {
            throw ClientLibraryError(whyNotLoaded(failure, found));
        }
        throw ClientLibraryError(std::string("The Firebird client library ") + LIBRARY_NAME +
                                 " was not found beside the program or on the PATH (" +
                                 systemMessage(failure, LIBRARY_NAME) + ")");
    }
    Entries entries;
    entries.master = entry<MasterEntry>(GetProcAddress(module, "fb_get_master_interface"));
    entries.sqlState = entry<SqlStateEntry>(GetProcAddress(module, "fb_sqlstate"));
    return entries;
}

#else

constexpr const char* LIBRARY_NAME = FIREBIRD_CLIENT_LIBRARY;

Entries load() {
    void* module = dlopen(LIBRARY_NAME, RTLD_NOW | RTLD_GLOBAL);
    if (module == nullptr) {
        const char* reason = dlerror();
        throw ClientLibraryError(std::string("The Firebird client library ") + LIBRARY_NAME +
                                 " cannot be loaded (" +
                                 (reason != nullptr ? reason : "not found") + ")");
    }
    Entries entries;
    entries.master = entry<MasterEntry>(dlsym(module, "fb_get_master_interface"));
    entries.sqlState = entry<SqlStateEntry>(dlsym(module, "fb_sqlstate"));
    return entries;
}

#endif

const Entries& entries() {
    // Loaded once; a failed load throws out of the initialisation, so the next call tries again.
    static const Entries loaded = [] {
        const Entries found = load();
        if (found.master == nullptr || found.sqlState == nullptr) {
            throw ClientLibraryError(std::string("The Firebird client library ") + LIBRARY_NAME +
                                     " has no fb_get_master_interface or fb_sqlstate: it is not a "
                                     "Firebird 3 client or later");
        }
        return found;
    }();
    return loaded;
}

}  // namespace

Firebird::IMaster* clientMaster() {
    return entries().master();
}

void clientSqlState(char* state, const std::intptr_t* errors) {
    entries().sqlState(state, errors);
}

}  // namespace corvane::fb
