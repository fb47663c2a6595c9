#pragma once
/// Replacing a whole file so that a reader sees the old content or the new one, never a part:
/// the content goes to a temporary file beside the final one, is pushed to the disk, and the
/// temporary file then takes the final name (replacing a file there). A failure leaves the old
/// file as it was, removes the temporary one and raises IoError with the system's code.

#include <string>
#include <string_view>

namespace corvane::rtl {

void replaceFileAtomically(const std::string& path, std::string_view content);

}  // namespace corvane::rtl
