#pragma once
/// The settings service: it knows one parameter file (a base folder and a file name) and answers
/// from it, and from the user database that the file's section "CONFIG" locates: the per-user
/// settings text in table UTENTI, the users' logins and companies, and, through the configured
/// user's "Archivio" setting, the TABX values and generators of the archive database. It keeps
/// nothing between calls: every operation reads the file afresh and opens and closes its own
/// connection (DatabaseVessiUser excepted). Errors of the database layer pass to the caller except
/// where an operation says it drops them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "archive/ConnectorOptions.h"
#include "platform/firebird/Database.h"
#include "platform/rtl/IniFile.h"
#include "settings/ConfigSection.h"
#include "settings/TUserLogin.h"

namespace corvane {

namespace ui {
class Desktop;
}
namespace fb {
class Statement;
class Transaction;
}  // namespace fb

class TZevIni22 {
public:
    /// Base folder: the executable's folder; file "parametriquery.ini".
    TZevIni22();
    /// Base folder `Percorso`; file "parametriquery.ini".
    explicit TZevIni22(const std::string& Percorso);
    /// Base folder `Percorso` (a separator is added when it does not end with one), file
    /// `FileParametri` unchanged.
    TZevIni22(const std::string& Percorso, const std::string& FileParametri);
    ~TZevIni22();

    /// Where the connector's messages and dialog go; without one they are not shown.
    void setDesktop(ui::Desktop* desktop) { screen = desktop; }
    /// How the service's connections are made (password, server wait, open-only mode); the
    /// defaults until set.
    void setConnectorOptions(const ConnectorOptions& options) { opzioni = options; }
    const ConnectorOptions& connectorOptions() const { return opzioni; }

    /// Base folder followed by the file name.
    std::string percorsoFileParametri() const;

    std::string ValoreConfigIni(const std::string& Nome, const std::string& Default) const;
    /// The parameter file's section "CONFIG", read now.
    ConfigSection config() const;
    std::unique_ptr<rtl::IniFile> getFileParametriIni() const;
    std::int32_t NumeroUtente() const;

    std::string ValoreVessiUser(const std::string& Nome);
    std::string ValoreVessiUser(const std::string& Nome, const std::string& Default);
    std::string ValoreVessiUser(const std::string& FileIniPercorso, const std::string& Nome,
                                const std::string& Default);
    std::string ValoreVessiUser(const std::string& UtenteIni, const std::string& DittaIni,
                                const std::string& Nome, const std::string& Default);
    std::string ValoreVessiUser(const std::string& FileUserFdb, const std::string& NomeServer,
                                const std::string& Alias, const std::string& LetteraDiscoServer,
                                const std::string& UtenteIni, const std::string& DittaIni,
                                const std::string& Nome, const std::string& Default);
    std::int32_t ValoreVessiUserInt(const std::string& Nome, std::int32_t Default);
    void SettaValoreVessiUser(const std::string& Nome, const std::string& Valore);
    void InizializzaQuery(const std::string& PercorsoArchivio);
    void Inizializza(const std::string& FileParametriQuery);
    /// A connection to the user database, connected or not; null without a parameter file. The
    /// caller owns it.
    std::unique_ptr<fb::Database> DatabaseVessiUser();

    /// The user whose name (ASCII letters compared without case) and password match; valid
    /// only when exactly one row matches. Not valid, naming nobody, without a parameter file.
    TUserLogin LoginVessiUser(const std::string& Nome, const std::string& Password);
    /// The sections of the user's settings text in order of first heading, without those whose
    /// name holds "<INATTIVA>". Empty without a parameter file, a row or a text.
    std::vector<std::string> ElencoDitteUtente(std::int32_t UserId);
    /// Records `ditta` as the user's current company (column DITTA), committed. 1 when the update
    /// ran (also when no row has that number), -1 without a parameter file.
    std::int32_t SettaDittaUtente(std::int32_t UtenteId, const std::string& ditta);
    /// As SettaDittaUtente, for a caller that must know whether the user was there: the number
    /// of rows changed, -1 without a parameter file.
    std::int64_t setUserCompany(std::int32_t user, const std::string& company);

    /// The TABX value `Nome` of user `Utente`, or of all users (UTENTE NULL) when `Utente` is 0 or
    /// less. Empty when the archive cannot be found or opened, or no row matches.
    std::string ValoreTabX(const std::string& Nome, std::int32_t Utente);
    /// Writes a TABX value (an apostrophe is stored as an acute accent). With `Utente` 0 or less
    /// every row of the name is written, or a row of all users added. True also when the archive
    /// cannot be found or opened; false when the write or its commit fails.
    bool SettaValoreTabX(const std::string& Nome, const std::string& Valore, std::int32_t Utente);
    /// The next value of an archive generator, in decimal. Empty, with no statement run, when
    /// the name is not a plain identifier or the archive cannot be found or opened.
    std::string ValoreGeneratore(const std::string& NomeGeneratore);

    /// The user database as the parameter file locates it ("server:alias", "server:path" or a
    /// path); empty when it names none.
    std::string nomeDatabaseUtenti() const;
    /// Whether the user database has a row for user `codice`; false without a parameter file.
    /// Errors of the user database pass to the caller.
    bool utenteEsiste(std::int32_t codice);
    /// Why the user database did not open at the last attempt (the server's or the system's
    /// words); empty after an attempt that connected.
    const std::string& userDatabaseProblem() const { return motivoDatabaseUtenti; }

private:
    struct UserDatabaseLocation {
        std::string path;
        std::string server;
        std::string alias;
        std::string diskLetter;
    };
    UserDatabaseLocation readUserDatabaseLocation(const rtl::IniFile& file) const;
    static std::string nomeDi(const UserDatabaseLocation& location);
    bool ConnettiDatabaseUtenti(fb::Database& database, const UserDatabaseLocation& location);
    /// ConnettiDatabaseUtenti for an operation that goes on to use the database: when it cannot
    /// be opened or created, an Error naming it and the reason, in place of the next statement's
    /// "Database not connected".
    void apriDatabaseUtenti(fb::Database& database, const UserDatabaseLocation& location);
    bool fileParametriEsiste() const;
    /// Runs `work` with a statement on the user database, in a read transaction of its own;
    /// false, running nothing, without a parameter file.
    bool withUserStatement(const std::function<void(fb::Statement&, fb::Transaction&)>& work);
    /// Connects `database` to the configured user's archive ("Archivio" setting) without a
    /// dialog; false when there is no such setting or the archive cannot be opened.
    bool apriArchivioUtente(fb::Database& database);

    std::string FILE_PARAMETRI;
    std::string PercorsoBase;
    ui::Desktop* screen = nullptr;
    std::string motivoDatabaseUtenti;
    ConnectorOptions opzioni;
};

}  // namespace corvane
