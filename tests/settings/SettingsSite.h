#pragma once
/// A site's folder as the settings service sees it, on the embedded engine: the parameter file
/// "ParametriCorvane.ini" naming user 1, company "query_esterno" and a local user database;
/// the user database with the users below; and the archive database that user 1's "Archivio"
/// setting names, with table TABX, its generator CODICETABXCOUNTER and the generator
/// IDWAYDATI2COUNTER. Each piece is made on request, so a test can leave one out.
///
/// Users (CODICE, NOMEUTENTE, PWDUTENTE, DITTA; settings text):
///   1 query_esterno, no password, query_esterno; the first row of a new installation
///   2 Rossi, Segreta1, Ditta Nord; five headings: Ditta Nord, "Vecchia <INATTIVA>", Ditta Sud,
///     DITTA NORD again, "Ditta Est <inattiva>"
///   3 BIANCHI, comune, Ditta B; one heading
///   4 bianchi, comune, Ditta A; no settings text (NULL)
///   5 Nicolò, accento, Ditta C; no settings text

#include <string>
#include <vector>

#include "support/TempDir.h"

namespace corvane::test {

class SettingsSite {
public:
    explicit SettingsSite(const std::string& label);

    std::string folder() const { return temp.dir(); }
    std::string parameterFile() const { return temp.file("ParametriCorvane.ini"); }
    std::string userDatabase() const { return temp.file("utenti.fdb"); }
    std::string archive() const { return temp.file("archivio.fdb"); }

    /// CONFIG with Utente, Ditta and PercorsoDatabase; `moreConfig` lines are added as they are.
    void writeParameters(const std::string& utente = "1", const std::string& moreConfig = "") const;
    /// The user database with table UTENTI and users 1 to 5; user 1's "Archivio" is
    /// `archivio`. Needs the parameter file.
    void createUserDatabase(const std::string& archivio) const;
    void createUserDatabase() const { createUserDatabase(archive()); }
    /// The archive with TABX (CODICE, NOME, TESTO, UTENTE) and its generators, empty.
    void createArchive() const;
    /// Parameter file, user database and archive.
    void prepare() const;

    /// Each statement run and committed on its own.
    void runInArchive(const std::vector<std::string>& statements) const;
    void runInUserDatabase(const std::vector<std::string>& statements) const;
    /// The rows of a query, each as its fields' texts joined by "|", NULL written as "<null>".
    std::vector<std::string> archiveRows(const std::string& query) const;
    std::vector<std::string> userRows(const std::string& query) const;

    TempDir temp;
};

}  // namespace corvane::test
