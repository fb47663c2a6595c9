#include "jobs/TogliACapo.h"

namespace corvane {

std::string TogliACapo(std::string_view text) {
    // Removing CR LF pairs first and then each character alone leaves what removing each
    // character alone leaves, so one pass does it.
    std::string cleaned(text);
    std::size_t kept = 0;
    for (const char c : text) {
        if (c != '\r' && c != '\n' && c != '\t') {
            cleaned[kept++] = c;
        }
    }
    cleaned.resize(kept);
    return cleaned;
}

}  // namespace corvane
