#pragma once
/// An INI file on disk read and written with the rules of the Windows profile functions: section
/// and key names match without regard to case, blanks around a value and one pair of enclosing
/// double or single quotes are dropped, a value is cut after 2,047 characters, a key present with
/// an empty value gives the empty text. A missing file reads as empty and reading never creates
/// it. Every call opens the file afresh, so changes on disk are seen by the next call.
/// LF, CR LF and CR line ends (a lone CR ends a line where no LF follows) and a UTF-8 byte-order
/// mark are accepted. A file that is not valid UTF-8
/// (and has no byte-order mark) was written in the Windows ANSI code page: it is read as
/// Windows-1252 and a write keeps it so.
/// writeString throws IoError when the file cannot be written, and std::runtime_error, leaving the
/// file as it was, when the text holds a character a Windows-1252 file cannot hold.

#include <string>
#include <string_view>
#include <vector>

namespace corvane::rtl {

class IniFile {
public:
    explicit IniFile(std::string path);

    const std::string& path() const { return filePath; }

    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    /// A value as readString gives it, and whether the file holds more of it than the limit let
    /// through.
    struct Value {
        std::string text;
        bool cut = false;
    };
    Value readValue(std::string_view section, std::string_view key,
                    std::string_view defaultValue) const;
    /// Section names in file order, each once.
    std::vector<std::string> readSections() const;
    /// The keys of `section` in file order, as written, each once.
    std::vector<std::string> readKeys(std::string_view section) const;
    /// Sets one key, creating the file and the section when missing; other lines stay as they are.
    void writeString(std::string_view section, std::string_view key, std::string_view value);

    static constexpr std::size_t maxValueLength = 2047;

private:
    std::string filePath;
};

}  // namespace corvane::rtl
