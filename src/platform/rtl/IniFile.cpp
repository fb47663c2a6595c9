#include "platform/rtl/IniFile.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/rtl/FileHandle.h"
#include "platform/rtl/FileRename.h"
#include "platform/rtl/IoError.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/TextCase.h"
#include "platform/rtl/Windows1252.h"

namespace corvane::rtl {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view blanks = " \t\v\f\r";

enum class LineKind { BLANK, COMMENT, HEADING, ENTRY, OTHER };

// One line of the file, located by byte offsets so that a write can change one spot and leave
// every other byte as it was.
struct IniLine {
    std::size_t begin = 0;
    std::size_t contentEnd = 0;  // before the line break
    std::size_t end = 0;         // after the line break
    LineKind kind = LineKind::BLANK;
    std::string name;            // section name of a heading, key of an entry
    std::size_t valueBegin = 0;  // entries: the value without its surrounding blanks
    std::size_t valueEnd = 0;
};

std::string_view trimBlanks(std::string_view text) {
    return trimmed(text, blanks);
}

IniLine classify(std::string_view text, std::size_t begin, std::size_t contentEnd) {
    IniLine line;
    line.begin = begin;
    line.contentEnd = contentEnd;
    std::string_view content = text.substr(begin, contentEnd - begin);
    std::string_view trimmed = trimBlanks(content);
    if (trimmed.empty()) {
        return line;
    }
    if (trimmed.front() == ';') {
        line.kind = LineKind::COMMENT;
        return line;
    }
    auto closing = trimmed.rfind(']');
    if (trimmed.front() == '[' && closing != std::string_view::npos) {
        line.kind = LineKind::HEADING;
        line.name = std::string(trimBlanks(trimmed.substr(1, closing - 1)));
        return line;
    }
    auto equals = content.find('=');
    if (equals == std::string_view::npos) {
        line.kind = LineKind::OTHER;
        return line;
    }
    line.kind = LineKind::ENTRY;
    line.name = std::string(trimBlanks(content.substr(0, equals)));
    std::string_view afterEquals = content.substr(equals + 1);
    std::string_view value = trimBlanks(afterEquals);
    line.valueBegin =
        value.empty()
            ? contentEnd
            : begin + equals + 1 + static_cast<std::size_t>(value.data() - afterEquals.data());
    line.valueEnd = line.valueBegin + value.size();
    return line;
}

std::vector<IniLine> splitLines(std::string_view text) {
    std::vector<IniLine> lines;
    std::size_t pos =
        text.substr(0, byteOrderMark.size()) == byteOrderMark ? byteOrderMark.size() : 0;
    while (pos < text.size()) {
        // A line ends at a line feed, one carriage return before it dropped; where no line feed
        // follows, at a carriage return, so that a file saved with carriage returns alone (an
        // old Mac editor's) reads as its lines, as the Windows profile functions read it.
        auto lineFeed = text.find('\n', pos);
        const bool carriageReturnOnly = lineFeed == std::string_view::npos;
        if (carriageReturnOnly) {
            lineFeed = text.find('\r', pos);
        }
        std::size_t end = lineFeed == std::string_view::npos ? text.size() : lineFeed + 1;
        std::size_t contentEnd = lineFeed == std::string_view::npos ? text.size() : lineFeed;
        if (!carriageReturnOnly && contentEnd > pos && text[contentEnd - 1] == '\r') {
            --contentEnd;
        }
        IniLine line = classify(text, pos, contentEnd);
        line.end = end;
        lines.push_back(std::move(line));
        pos = end;
    }
    return lines;
}

// A file with a byte-order mark, or one that is valid UTF-8, is UTF-8; any other was written in
// the Windows ANSI code page, as files made on Windows by hand usually are.
bool isAnsi(std::string_view bytes) {
    return bytes.substr(0, byteOrderMark.size()) != byteOrderMark && !isValidUtf8(bytes);
}

// The file's text in UTF-8. A missing file reads as empty; so does one that cannot be read, for
// the reading calls.
std::optional<std::string> readFile(const std::string& path) {
    try {
        FileHandle file(path, FileHandle::Mode::READ);
        std::string bytes = file.readAll();
        return isAnsi(bytes) ? windows1252ToUtf8(bytes) : bytes;
    } catch (const IoError& error) {
        if (error.code() == ENOENT || error.code() == ENOTDIR) {
            return std::string();
        }
        return std::nullopt;
    }
}

std::string lineBreakOf(std::string_view text) {
    auto lineFeed = text.find('\n');
    if (lineFeed == std::string_view::npos && text.find('\r') != std::string_view::npos) {
        return "\r";
    }
    if (lineFeed != std::string_view::npos && (lineFeed == 0 || text[lineFeed - 1] != '\r')) {
        return "\n";
    }
    return "\r\n";
}

// The whole new content goes to a sibling file that then takes the old one's place, so that a
// reader never sees half a file and a failed write leaves the old file intact.
void replaceFile(const std::string& path, std::string_view content) {
    std::string temporary = temporaryNameFor(path);
    try {
        FileHandle file(temporary, FileHandle::Mode::REPLACE);
        file.writeAll(content);
        file.sync();
        file.close();
    } catch (const IoError& error) {
        std::error_code ignored;
        std::filesystem::remove(fsPath(temporary), ignored);
        if (error.code() != EACCES || !fileExists(path)) {
            throw;
        }
        // A folder we may not create files in, holding a file we may write: write it in place.
        FileHandle file(path, FileHandle::Mode::REPLACE);
        file.writeAll(content);
        file.close();
        return;
    }
    std::error_code error;
    auto status = std::filesystem::status(fsPath(path), error);
    if (!error && std::filesystem::exists(status)) {
        std::filesystem::permissions(fsPath(temporary), status.permissions(), error);
    }
    std::filesystem::rename(fsPath(temporary), fsPath(path), error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(fsPath(temporary), ignored);
        throw IoError(error.value());
    }
}

}  // namespace

IniFile::IniFile(std::string path) : filePath(std::move(path)) {}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    return readValue(section, key, defaultValue).text;
}

IniFile::Value IniFile::readValue(std::string_view section, std::string_view key,
                                  std::string_view defaultValue) const {
    auto content = readFile(filePath);
    if (!content) {
        return {std::string(defaultValue), false};
    }
    bool inSection = false;
    // A section written twice is searched in the order of its parts.
    for (const IniLine& line : splitLines(*content)) {
        if (line.kind == LineKind::HEADING) {
            inSection = sameText(line.name, section);
        } else if (inSection && line.kind == LineKind::ENTRY && sameText(line.name, key)) {
            std::string_view value(content->data() + line.valueBegin,
                                   line.valueEnd - line.valueBegin);
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front()) {
                value = value.substr(1, value.size() - 2);
            }
            return {codePointPrefix(value, maxValueLength), codePointCount(value) > maxValueLength};
        }
    }
    return {std::string(defaultValue), false};
}

std::vector<std::string> IniFile::readSections() const {
    std::vector<std::string> names;
    auto content = readFile(filePath);
    if (!content) {
        return names;
    }
    for (const IniLine& line : splitLines(*content)) {
        if (line.kind != LineKind::HEADING) {
            continue;
        }
        bool seen = false;
        for (const auto& name : names) {
            seen = seen || sameText(name, line.name);
        }
        if (!seen) {
            names.push_back(line.name);
        }
    }
    return names;
}

std::vector<std::string> IniFile::readKeys(std::string_view section) const {
    std::vector<std::string> keys;
    auto content = readFile(filePath);
    if (!content) {
        return keys;
    }
    bool inSection = false;
    for (const IniLine& line : splitLines(*content)) {
        if (line.kind == LineKind::HEADING) {
            inSection = sameText(line.name, section);
        } else if (inSection && line.kind == LineKind::ENTRY &&
                   std::none_of(keys.begin(), keys.end(),
                                [&](const std::string& key) { return sameText(key, line.name); })) {
            keys.push_back(line.name);
        }
    }
    return keys;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    std::string content;
    try {
        content = FileHandle(filePath, FileHandle::Mode::READ).readAll();
    } catch (const IoError& error) {
        // Only a missing file may be started afresh; one we cannot read must not be overwritten.
        if (error.code() != ENOENT) {
            throw;
        }
    }
    // The change is made on the UTF-8 text and goes back in the file's own encoding.
    const bool ansi = isAnsi(content);
    if (ansi) {
        content = windows1252ToUtf8(content);
    }
    const auto save = [this, ansi, section, key, value](const std::string& text) {
        if (!ansi) {
            replaceFile(filePath, text);
            return;
        }
        const auto bytes = utf8ToWindows1252(text);
        if (!bytes) {
            throw Error("[" + std::string(section) + "] " + std::string(key) + "=" +
                        std::string(value) + " cannot be written into " + filePath +
                        ": the file is in Windows-1252, which has no such character");
        }
        replaceFile(filePath, *bytes);
    };
    const std::string lineBreak = lineBreakOf(content);
    const std::string entry = std::string(key) + "=" + std::string(value);
    const auto lines = splitLines(content);

    bool inSection = false;
    for (const IniLine& line : lines) {
        if (line.kind == LineKind::HEADING) {
            inSection = sameText(line.name, section);
        } else if (inSection && line.kind == LineKind::ENTRY && sameText(line.name, key)) {
            content.replace(line.valueBegin, line.contentEnd - line.valueBegin, value);
            save(content);
            return;
        }
    }

    // A new key goes below the last non-blank line of the section's first part, so that the
    // blank lines that separate it from the next section stay where they are.
    const IniLine* insertAfter = nullptr;
    for (const IniLine& line : lines) {
        if (line.kind == LineKind::HEADING) {
            if (insertAfter != nullptr) {
                break;
            }
            if (sameText(line.name, section)) {
                insertAfter = &line;
            }
        } else if (insertAfter != nullptr && line.kind != LineKind::BLANK) {
            insertAfter = &line;
        }
    }

    if (insertAfter != nullptr) {
        bool endsFileWithoutBreak = insertAfter->end == insertAfter->contentEnd;
        content.insert(insertAfter->end,
                       endsFileWithoutBreak ? lineBreak + entry : entry + lineBreak);
    } else {
        if (!lines.empty()) {
            if (lines.back().end == lines.back().contentEnd) {
                content += lineBreak;
            }
            if (lines.back().kind != LineKind::BLANK) {
                content += lineBreak;
            }
        }
        content += "[" + std::string(section) + "]" + lineBreak + entry + lineBreak;
    }
    save(content);
}

}  // namespace corvane::rtl
