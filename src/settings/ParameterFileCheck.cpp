#include "settings/ParameterFileCheck.h"

#include <string_view>
#include <system_error>

#include "platform/rtl/FileHandle.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/IoError.h"
#include "platform/rtl/TextCase.h"
#include "settings/ConfigSection.h"

namespace corvane {

namespace {

// A UTF-16 text has a byte-order mark, or, written without one, a zero byte beside nearly every
// ASCII character; a text in UTF-8 or Windows-1252 has no zero byte at all.
bool isUtf16(std::string_view bytes) {
    return bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF" ||
           bytes.find('\0') != std::string_view::npos;
}

// Nothing but blanks and line breaks, after a UTF-8 byte-order mark if there is one.
bool onlyBlanks(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
    }
    return bytes.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
}

}  // namespace

std::string parameterFileProblem(const std::string& path) {
    std::string bytes;
    try {
        bytes = rtl::FileHandle(path, rtl::FileHandle::Mode::READ).readAll();
    } catch (const rtl::IoError& error) {
        return "The parameter file " + path +
               " cannot be read: " + std::generic_category().message(error.code());
    }
    if (isUtf16(bytes)) {
        return "The parameter file " + path +
               " is saved as UTF-16, which is not read: save it as UTF-8 or ANSI (Windows-1252)";
    }
    if (onlyBlanks(bytes)) {
        return "The parameter file " + path + " is empty: it needs a [CONFIG] section";
    }
    for (const auto& section : rtl::IniFile(path).readSections()) {
        if (rtl::sameText(section, sezioneConfig)) {
            return {};
        }
    }
    return "The parameter file " + path + " has no [CONFIG] section";
}

}  // namespace corvane
