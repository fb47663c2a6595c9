/*
 * Reads one password line, with a prompt only when a person is typing.
 */
#include "admin/ReadPassword.h"

#include <iostream>

#include "platform/rtl/HiddenInput.h"

namespace corvane::admin {

std::optional<std::string> readPasswordLine(std::istream& in) {
    std::string line;
    // A last line without a line end still counts, as getline succeeds once it has read a
    // character.
    if (!std::getline(in, line) && line.empty()) {
        return std::nullopt;
    }
    // A piped "abc\r\n" arrives as "abc\r".
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

std::optional<std::string> readPasswordFromStandardInput(std::ostream& prompt) {
    const rtl::HiddenInput hidden;
    if (hidden.isTerminal()) {
        prompt << "Password: " << std::flush;
    }
    auto password = readPasswordLine(std::cin);
    if (hidden.isTerminal()) {
        // The Enter key was not echoed either.
        prompt << '\n';
    }
    return password;
}

}  // namespace corvane::admin
