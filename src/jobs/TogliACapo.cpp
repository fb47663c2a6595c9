#include "jobs/TogliACapo.h"

namespace corvane {

std::string TogliACapo(std::string_view text) {
    // Removing CR LF pairs first and then each character alone leaves what removing each
    // character alone leaves, so one pass does it.
    if (text.find_first_of("\r\n\t") == std::string_view::npos) {
        return std::string(text);
    }
    std::string cleaned;
    cleaned.reserve(text.size());
    for (const char c : text) {
        if (c != '\r' && c != '\n' && c != '\t') {
            cleaned += c;
        }
    }
    return cleaned;
}

}  // namespace corvane
