#pragma once
/// A temporary folder laid out as the program's own folder for a whole start-up: the parameter
/// file "ParametriCorvane.ini" whose section CONFIG names a local user database, the user
/// database with the configured user's row (its settings text names the archive), and an empty
/// SQLite source file reached through the SQLite3 ODBC driver. Each piece is made on request, so
/// a test can leave one out.

#include <map>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace corvane::test {

class RunFolder {
public:
    explicit RunFolder(const std::string& label);

    /// Where the program's executable sits (or is supposed to sit) in the folder.
    std::string executable() const { return temp.file("corvane"); }
    std::string archive() const { return temp.file("archivio.fdb"); }
    std::string userDatabase() const { return temp.file("utenti.fdb"); }
    std::string sourceFile() const { return temp.file("sorgente.db"); }

    /// The section CONFIG with the keys of a working run; a change with an empty value drops
    /// that key.
    std::string configSection(const std::map<std::string, std::string>& changes = {}) const;
    /// The parameter file: configSection(changes), then `moreSections` as it stands (transfer
    /// sections, say).
    void writeParameters(const std::map<std::string, std::string>& changes = {},
                         const std::string& moreSections = "") const;
    /// Creates the user database and the configured user's row naming `archivio`, connecting as
    /// a run does (the parameter file's DBFIREBIRD_PWD); the parameter file must be there
    /// already.
    void createUserDatabase(const std::string& archivio) const;
    void createUserDatabase() const { createUserDatabase(archive()); }
    /// An empty SQLite database file.
    void createSource() const;
    /// Creates the archive and runs each statement in it, committed.
    void createArchive(const std::vector<std::string>& statements) const;
    /// Parameters, user database and source: everything a start-up needs but the archive.
    void prepare(const std::map<std::string, std::string>& changes = {},
                 const std::string& moreSections = "") const;

    TempDir temp;
};

}  // namespace corvane::test
