#pragma once
/// A fresh folder under the system's temporary folder, removed with everything in it when the
/// guard goes away. Tests put their databases and files there.

#include <cerrno>
#include <filesystem>
#include <string>

namespace corvane::test {

/// The error code of opening a folder as a file to write: Linux says the name is a folder,
/// Windows that access is denied.
#ifdef _WIN32
inline constexpr int FOLDER_IN_THE_WAY = EACCES;
#else
inline constexpr int FOLDER_IN_THE_WAY = EISDIR;
#endif

class TempDir {
public:
    /// `label` is put into the folder's name (a test's name, say).
    explicit TempDir(const std::string& label = "corvane");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return folder; }
    /// The folder with a trailing '/'.
    std::string dir() const;
    /// Full path of a file in the folder.
    std::string file(const std::string& name) const;
    /// Writes `content` to a file in the folder (bytes as given) and returns its path.
    std::string write(const std::string& name, const std::string& content) const;
    /// Reads a file's bytes; empty when it does not exist.
    static std::string read(const std::string& path);

private:
    std::filesystem::path folder;
};

/// The value of an environment variable, or empty.
std::string environment(const char* name);

}  // namespace corvane::test
