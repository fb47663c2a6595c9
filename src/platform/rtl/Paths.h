#pragma once
/// Path texts. A path splits into folder and file name at its last '/', '\' or ':'; the folder
/// keeps that character. Folders that must end with a separator get the platform's one.

#include <filesystem>
#include <string>
#include <string_view>

namespace corvane::rtl {

#ifdef _WIN32
inline constexpr char pathSeparator = '\\';
#else
inline constexpr char pathSeparator = '/';
#endif

/// Everything up to and including the last '/', '\' or ':'; empty when there is none.
std::string extractFilePath(std::string_view path);
/// Everything after the last '/', '\' or ':'.
std::string extractFileName(std::string_view path);
/// The folder unchanged when it ends with '/' or '\', otherwise with the platform's separator
/// added.
std::string includeTrailingPathDelimiter(std::string_view folder);
/// Full path of the running executable.
std::string executablePath();
/// Folder of the running executable, with its trailing separator.
std::string executableDir();
/// True when a regular file exists at the path.
bool fileExists(const std::string& path);

/// True when `path` names an existing folder.
bool directoryExists(const std::string& path);
/// A UTF-8 path text as a filesystem path (a narrow text would be read as ANSI on Windows).
std::filesystem::path fsPath(const std::string& utf8Path);

}  // namespace corvane::rtl
