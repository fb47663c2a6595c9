/*
 * Lays out in a temporary folder what a settings test needs: a parameter file, a user database and
 * an archive database. The parameter file comes first, because createUserDatabase lets TZevIni22
 * find the database path in it. The service then creates the UTENTI table with user 1, and the
 * code here adds the other users over its own connection. The run and rows helpers reach the two
 * databases by path, so a test can change or inspect them without going through the service.
 */
#include "settings/SettingsSite.h"

#include <optional>

#include "archive/Transactions.h"
#include "platform/firebird/Database.h"
#include "platform/firebird/Statement.h"
#include "settings/TZevIni22.h"
#include "support/ArchiveSql.h"

namespace corvane::test {

namespace {

struct User {
    std::int32_t codice;
    const char* nome;
    const char* password;
    const char* ditta;
    std::optional<std::string> impostazioni;
};

// Codes start at 2 because InizializzaQuery has already inserted the row with code 1. BIANCHI and
// bianchi share a password, so a login that ignores case matches two rows.
const User users[] = {
    {2, "Rossi", "Segreta1", "Ditta Nord",
     "[Ditta Nord]\r\nArchivio=/srv/nord.fdb\r\n[Vecchia <INATTIVA>]\r\nArchivio=/srv/old.fdb\r\n"
     "[Ditta Sud]\r\nArchivio=/srv/sud.fdb\r\n[DITTA NORD]\r\nNota=ripetuta\r\n"
     "[Ditta Est <inattiva>]\r\nArchivio=/srv/est.fdb\r\n"},
    {3, "BIANCHI", "comune", "Ditta B", "[Solo]\r\n"},
    {4, "bianchi", "comune", "Ditta A", std::nullopt},
    {5, "Nicol\u00F2", "accento", "Ditta C", std::nullopt},
};

}  // namespace

SettingsSite::SettingsSite(const std::string& label) : temp(label) {}

// The extra lines come last and so belong to [CONFIG], unless they open a heading of their own.
void SettingsSite::writeParameters(const std::string& utente, const std::string& moreConfig) const {
    temp.write("ParametriCorvane.ini", "[CONFIG]\r\nUtente=" + utente +
                                           "\r\nDitta=query_esterno\r\nPercorsoDatabase=" +
                                           userDatabase() + "\r\n" + moreConfig);
}

void SettingsSite::createUserDatabase(const std::string& archivio) const {
    TZevIni22 settings(folder(), "ParametriCorvane.ini");
    // This must run before the insert below, which needs the UTENTI table to exist.
    settings.InizializzaQuery(archivio);

    fb::Database database;
    database.connect(userDatabase(), sysdbaOptions());
    fb::Transaction transaction = NuovaTransazioneConcorrente(&database);
    fb::Statement insert(database, transaction);
    insert.prepare(
        "INSERT INTO UTENTI (CODICE, NOMEUTENTE, PWDUTENTE, DITTA, SOFTDES) "
        "VALUES (:CODICE, :NOMEUTENTE, :PWDUTENTE, :DITTA, :SOFTDES)");
    for (const User& user : users) {
        insert.setInt("CODICE", user.codice);
        insert.setText("NOMEUTENTE", user.nome);
        insert.setText("PWDUTENTE", user.password);
        insert.setText("DITTA", user.ditta);
        // No settings text is stored as SQL NULL, not as an empty string. The statement is
        // prepared once for the whole loop, so both branches set SOFTDES.
        if (user.impostazioni) {
            insert.setText("SOFTDES", *user.impostazioni);
        } else {
            insert.setNull("SOFTDES");
        }
        insert.execute();
    }
    // Until this commit the new users are invisible to other transactions, including those of the
    // service under test.
    transaction.commit();
}

void SettingsSite::createArchive() const {
    // A new Firebird generator stands at 0, so the first value drawn from it with a step of 1 is
    // 1.
    ArchiveFile(archive()).create(
        {"CREATE TABLE TABX (CODICE INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), "
         "TESTO VARCHAR(500), UTENTE INTEGER)",
         "CREATE GENERATOR CODICETABXCOUNTER", "CREATE GENERATOR IDWAYDATI2COUNTER"});
}

void SettingsSite::prepare() const {
    writeParameters();
    createUserDatabase();
    createArchive();
}

void SettingsSite::runInArchive(const std::vector<std::string>& statements) const {
    ArchiveFile(archive()).run(statements);
}

void SettingsSite::runInUserDatabase(const std::vector<std::string>& statements) const {
    ArchiveFile(userDatabase()).run(statements);
}

std::vector<std::string> SettingsSite::archiveRows(const std::string& query) const {
    return ArchiveFile(archive()).rows(query, "<null>");
}

std::vector<std::string> SettingsSite::userRows(const std::string& query) const {
    return ArchiveFile(userDatabase()).rows(query, "<null>");
}

}  // namespace corvane::test
