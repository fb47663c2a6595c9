#include "platform/source/PasswordMask.h"

#include <cctype>

#include "platform/source/BracedValues.h"

namespace corvane::source {

namespace {

bool boundsValue(char c) {
    return std::isspace(static_cast<unsigned char>(c)) ||
           std::string_view("'\"`=;,:()[]{}<>").find(c) != std::string_view::npos;
}

bool wholeBefore(std::string_view text, std::size_t pos) {
    return pos == 0 || boundsValue(text[pos - 1]);
}

// A full stop counts only where a sentence ends, never inside a value such as 127.0.0.1.
bool wholeAfter(std::string_view text, std::size_t end) {
    if (end >= text.size() || boundsValue(text[end])) {
        return true;
    }
    return text[end] == '.' &&
           (end + 1 == text.size() || std::isspace(static_cast<unsigned char>(text[end + 1])));
}

void maskWholeValues(std::string& text, std::string_view what) {
    if (what.empty()) {
        return;
    }
    std::string_view mask = mascheraPassword;
    for (auto pos = text.find(what); pos != std::string::npos;) {
        if (wholeBefore(text, pos) && wholeAfter(text, pos + what.size())) {
            text.replace(pos, what.size(), mask);
            pos = text.find(what, pos + mask.size());
        } else {
            pos = text.find(what, pos + 1);
        }
    }
}

}  // namespace

std::string maskPassword(std::string_view text, std::string_view password) {
    std::string result(text);
    const std::string braced = doubledClosingBraces(password);
    // The longer form first, so that its pieces are not left behind by the shorter one.
    maskWholeValues(result, braced);
    if (braced != password) {
        maskWholeValues(result, password);
    }
    return result;
}

}  // namespace corvane::source
