#pragma once
/// What mends a failure the check found, said at the end of its FAIL line ("...; fix: ..."): the
/// corvane-settings command that makes what is missing (run on the checked site), or the edit of
/// the parameter file or the archive. One function per kind of failure, so that each check says
/// only what it knows. A command is written for this system's command interpreter, as one that
/// can be typed there as it stands (ShellWords.h): on Windows corvane-settings.exe by its folder,
/// double quotes, and a path to change rather than a placeholder.

#include <string>

#include "platform/rtl/Paths.h"

namespace corvane {

/// The commands of corvane-settings for the site whose parameter file is in `folder`.
class CheckHints {
public:
    /// The site whose parameter file is in `folder`; corvane-settings is in `installFolder`.
    explicit CheckHints(std::string folder,
                        const std::string& installFolder = rtl::executableDir());

    /// "corvane-settings --site DIR init ARCHIVE" (ARCHIVE one to choose when empty).
    std::string init(const std::string& archive = "") const;
    /// "corvane-settings --site DIR create-tables [JOB]" (the configured transfers without one).
    std::string createTables(const std::string& job = "") const;
    /// "corvane-settings --site DIR set-setting Archivio ARCHIVE", ARCHIVE one to choose.
    std::string setArchivio() const;
    /// A missing parameter file: write it, from the installation's example.
    std::string writeParameterFile() const;
    /// "add column C to table T".
    static std::string addColumn(const std::string& column, const std::string& table);
    /// An edit of the parameter file: "set KEY in [SECTION] of FILE".
    std::string editParameter(const std::string& key, const std::string& section) const;
    /// For an archive statement of `job` the server refused: create-tables when a table or
    /// generator is missing, none (empty) for any other refusal.
    std::string forStatement(const std::string& message, const std::string& job) const;

private:
    std::string chosenArchive() const;

    std::string settings;    // the command and its --site
    std::string siteFolder;  // with its trailing separator
    std::string parameterFile;
    std::string example;  // the installation's example parameter file
};

/// `why` on one line followed by "; fix: " and `fix`, or `why` alone when there is no fix.
std::string withFix(const std::string& why, const std::string& fix);

}  // namespace corvane
