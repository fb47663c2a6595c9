#pragma once
/// What mends a failure the check found, said at the end of its FAIL line ("...; fix: ..."): the
/// corvane-settings command that makes what is missing (run on the checked site), or the edit of
/// the parameter file or the archive. One function per kind of failure, so that each check says
/// only what it knows.

#include <string>

namespace corvane {

/// The commands of corvane-settings for the site whose parameter file is in `folder`.
class CheckHints {
public:
    explicit CheckHints(std::string folder);

    /// "corvane-settings --site DIR init ARCHIVE" (ARCHIVE a placeholder when empty).
    std::string init(const std::string& archive = "") const;
    /// "corvane-settings --site DIR create-tables [JOB]" (the configured transfers without one).
    std::string createTables(const std::string& job = "") const;
    /// "corvane-settings --site DIR set-setting Archivio ARCHIVE".
    std::string setArchivio() const;
    /// "add column C to table T".
    static std::string addColumn(const std::string& column, const std::string& table);
    /// An edit of the parameter file: "set KEY in [SECTION] of FILE".
    std::string editParameter(const std::string& key, const std::string& section) const;
    /// For an archive statement of `job` the server refused: create-tables when a table or
    /// generator is missing, none (empty) for any other refusal.
    std::string forStatement(const std::string& message, const std::string& job) const;

private:
    std::string settings;  // the command and its --site
    std::string parameterFile;
};

/// `why` on one line followed by "; fix: " and `fix`, or `why` alone when there is no fix.
std::string withFix(const std::string& why, const std::string& fix);

}  // namespace corvane
