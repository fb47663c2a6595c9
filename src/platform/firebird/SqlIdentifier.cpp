#include "platform/firebird/SqlIdentifier.h"

namespace corvane::fb {

bool isOrdinaryName(std::string_view name) {
    for (char c : name) {
        if (!isNameCharacter(c)) {
            return false;
        }
    }
    return true;
}

std::string sqlIdentifier(std::string_view name) {
    if (isOrdinaryName(name)) {
        return std::string(name);
    }
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted += '"';
    for (char c : name) {
        if (c == '"') {
            quoted += '"';
        }
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

bool isParameterName(std::string_view name) {
    return !name.empty() && isOrdinaryName(name);
}

bool isPlainIdentifier(std::string_view name) {
    const bool beginsWithLetter = !name.empty() && ((name.front() >= 'A' && name.front() <= 'Z') ||
                                                    (name.front() >= 'a' && name.front() <= 'z'));
    return beginsWithLetter && isOrdinaryName(name);
}

}  // namespace corvane::fb
