// The operations of the settings service that go to the user database: table UTENTI, whose
// SOFTDES column holds each user's settings text.

#include <exception>

#include "archive/Connector.h"
#include "archive/Transactions.h"
#include "platform/firebird/Statement.h"
#include "platform/rtl/Error.h"
#include "platform/rtl/IntConv.h"
#include "platform/rtl/MemIniFile.h"
#include "platform/rtl/Paths.h"
#include "platform/ui/Desktop.h"
#include "settings/TZevIni22.h"

namespace corvane {

namespace {

// Run by InizializzaQuery when the table is missing. CODICE is the primary key, so a user number
// has at most one row; the other columns may be NULL, which lets the first row fill only four of
// them.
constexpr const char* creaTabellaUtenti =
    "CREATE TABLE UTENTI( \r\n"
    "  CODICE Smallint NOT NULL, \r\n"
    "  NOMEUTENTE Varchar(20), \r\n"
    "  PWDUTENTE Varchar(80), \r\n"
    "  PROFILOSICUREZZA Smallint, \r\n"
    "  PROGETTO Smallint, \r\n"
    "  DESCRIZIONE Varchar(128), \r\n"
    "  EMAIL Varchar(128), \r\n"
    "  NOTE Blob sub_type 1, \r\n"
    "  INFO1 Varchar(10), \r\n"
    "  INFO2 Varchar(10), \r\n"
    "  SOFTDES Blob sub_type 1, \r\n"
    "  DITTA Varchar(64), \r\n"
    "  MANTIENISTDMIN Smallint, \r\n"
    "  ABILITASCELTADISCO Smallint, \r\n"
    "  ULTIMODISCOSCELTO Varchar(1), \r\n"
    "  ACCESSOSOFTDES Smallint, \r\n"
    "  UTENTEINATTIVO Smallint, \r\n"
    "  CONSTRAINT UTENTI_CHIAVEPRIMARIA PRIMARY KEY (CODICE) \r\n"
    ")";

/// The settings text of a user; no row or NULL gives the empty text. The query stays prepared
/// on `query` so the caller can go on in the same transaction.
std::string leggiSoftdes(fb::Statement& query, const std::string& utente) {
    query.prepare("SELECT SOFTDES FROM UTENTI WHERE CODICE = :CODICE");
    // The number is bound as the text the parameter file holds, and the database converts it to
    // the column's type.
    query.setText("CODICE", utente);
    query.execute();
    std::string testo = query.fetch() ? query.asString("SOFTDES") : std::string();
    // Closed before returning, because SettaValoreVessiUser prepares its UPDATE on the same
    // statement.
    query.close();
    return testo;
}

}  // namespace

// Every opening of the user database in these operations comes through here, so
// motivoDatabaseUtenti speaks of the latest attempt. It reports failure by its result;
// apriDatabaseUtenti is the form that throws.
bool TZevIni22::ConnettiDatabaseUtenti(fb::Database& database,
                                       const UserDatabaseLocation& location) {
    // Cleared first, so that a reason left by an earlier attempt is not taken for this one's.
    motivoDatabaseUtenti.clear();
    bool connesso = false;
    // The same choice as in nomeDi, and the two must stay alike, or messages would name another
    // database than the one tried. With an alias, the server is already part of the name, so
    // server and disk letter are passed empty.
    if (!location.server.empty() && !location.alias.empty()) {
        connesso =
            ConnettiOCreaArchivio(database, location.server + ":" + location.alias, "", "", "", "",
                                  screen, IfMissing::CREATE, opzioni, &motivoDatabaseUtenti);
    } else {
        connesso =
            ConnettiOCreaArchivio(database, location.path, location.server, location.diskLetter, "",
                                  "", screen, IfMissing::CREATE, opzioni, &motivoDatabaseUtenti);
    }
    // Anything the connector noted on the way to a connection is dropped: an empty reason means
    // connected. A failure without words gets some, so that the reason is never empty after one.
    if (connesso) {
        motivoDatabaseUtenti.clear();
    } else if (motivoDatabaseUtenti.empty()) {
        motivoDatabaseUtenti = "the connector gave no reason";
    }
    return connesso;
}

void TZevIni22::apriDatabaseUtenti(fb::Database& database, const UserDatabaseLocation& location) {
    if (ConnettiDatabaseUtenti(database, location)) {
        return;
    }
    // An empty name means that the settings locate nothing, so the message points to the keys to
    // fill in rather than to a failed connection.
    const std::string nome = nomeDi(location);
    if (nome.empty()) {
        throw Error(
            "No user database is named: [CONFIG] has no PercorsoDatabase (nor Nome Server with "
            "Alias)");
    }
    throw Error("The user database " + nome +
                " cannot be opened or created: " + motivoDatabaseUtenti);
}

// The read that the other overloads end in. All parameters are strings, so the number of arguments
// alone picks the overload: with three the first is a parameter file's path, with four the first
// two are user and company.
std::string TZevIni22::ValoreVessiUser(const std::string& FileUserFdb,
                                       const std::string& NomeServer, const std::string& Alias,
                                       const std::string& LetteraDiscoServer,
                                       const std::string& UtenteIni, const std::string& DittaIni,
                                       const std::string& Nome, const std::string& Default) {
    // Declared before the transaction and the statement, so it is destroyed after them: both work
    // on this connection.
    fb::Database database;
    apriDatabaseUtenti(database,
                       UserDatabaseLocation{FileUserFdb, NomeServer, Alias, LetteraDiscoServer});
    fb::Transaction transaction = NuovaTransazioneLettura(&database);
    fb::Statement query(database, transaction);
    // The company is the section and the setting's name the key: company "erp" and name "Archivio"
    // look for Archivio under [erp]. A user without a row gives an empty text, in which no section
    // is found.
    const rtl::MemIniFile impostazioni(leggiSoftdes(query, UtenteIni));
    return impostazioni.readString(DittaIni, Nome, Default);
}

std::string TZevIni22::ValoreVessiUser(const std::string& Nome) {
    return ValoreVessiUser(Nome, "");
}

// Without a parameter file the answer is the empty text, not Default; ValoreVessiUserInt relies on
// that to put its own default in.
std::string TZevIni22::ValoreVessiUser(const std::string& Nome, const std::string& Default) {
    if (!fileParametriEsiste()) {
        return "";
    }
    return ValoreVessiUser(percorsoFileParametri(), Nome, Default);
}

// User, company and database location all come from the one file given, which need not be the
// service's own. Whether it exists is not checked here; the overload above does so before calling.
std::string TZevIni22::ValoreVessiUser(const std::string& FileIniPercorso, const std::string& Nome,
                                       const std::string& Default) {
    const rtl::IniFile file(FileIniPercorso);
    const ConfigSection config = readConfigSection(file);
    const std::string utente = config.utenteOZero();
    const std::string ditta = config.dittaOPredefinita();
    const UserDatabaseLocation location = readUserDatabaseLocation(file);
    return ValoreVessiUser(location.path, location.server, location.alias, location.diskLetter,
                           utente, ditta, Nome, Default);
}

// Only the database location comes from the parameter file; its Utente and Ditta are not used, so
// the settings of another user or company can be read.
std::string TZevIni22::ValoreVessiUser(const std::string& UtenteIni, const std::string& DittaIni,
                                       const std::string& Nome, const std::string& Default) {
    if (!fileParametriEsiste()) {
        return "";
    }
    const UserDatabaseLocation location =
        readUserDatabaseLocation(rtl::IniFile(percorsoFileParametri()));
    return ValoreVessiUser(location.path, location.server, location.alias, location.diskLetter,
                           UtenteIni, DittaIni, Nome, Default);
}

// The text is asked for with an empty default, so a missing setting, an empty one and a missing
// parameter file all give Default. With Default 5, "12" gives 12 and an empty text gives 5.
std::int32_t TZevIni22::ValoreVessiUserInt(const std::string& Nome, std::int32_t Default) {
    const std::string valore = ValoreVessiUser(Nome);
    return valore.empty() ? Default : rtl::strToInt(valore);
}

// The settings of all the user's companies share one text, so it is read whole, one key is changed
// in memory, and the whole is stored again. A database that does not open still throws, since only
// the write itself is inside the try.
void TZevIni22::SettaValoreVessiUser(const std::string& Nome, const std::string& Valore) {
    if (!fileParametriEsiste()) {
        return;
    }
    const rtl::IniFile file(percorsoFileParametri());
    const ConfigSection config = readConfigSection(file);
    const std::string utente = config.utenteOZero();
    const std::string ditta = config.dittaOPredefinita();

    fb::Database database;
    apriDatabaseUtenti(database, readUserDatabaseLocation(file));
    fb::Transaction transaction = NuovaTransazioneLettura(&database);
    fb::Statement query(database, transaction);
    rtl::MemIniFile impostazioni(leggiSoftdes(query, utente));
    impostazioni.writeString(ditta, Nome, Valore);

    try {
        // An update only: for a user without a row it changes nothing, and adding the row is left
        // to InizializzaQuery.
        query.prepare("UPDATE UTENTI SET SOFTDES = :SOFTDES WHERE CODICE = :CODICE");
        query.setText("SOFTDES", impostazioni.text());
        query.setText("CODICE", utente);
        query.execute();
        transaction.commitRetaining();
    } catch (const std::exception&) {
        // The setting stays as it was; callers of this service expect no error from the write.
    }
}

// Prepares the user database for the configured user in three steps that each need the one before:
// open or create the database, create the table, add the user's row. What is already there is left
// alone, so it can be called again; an existing row keeps its settings, and PercorsoArchivio is
// then not used.
void TZevIni22::InizializzaQuery(const std::string& PercorsoArchivio) {
    const rtl::IniFile file(percorsoFileParametri());
    const std::string utente = readConfigSection(file).utenteOZero();

    fb::Database database;
    apriDatabaseUtenti(database, readUserDatabaseLocation(file));

    if (!EsisteTabella(database, "UTENTI")) {
        // The table has its own transaction, committed and gone before the one below starts,
        // because Firebird makes a new table usable only once its creation is committed.
        fb::Transaction creazione = NuovaTransazioneConcorrente(&database);
        try {
            fb::Statement statement(database, creazione);
            statement.prepare(creaTabellaUtenti);
            statement.execute();
            creazione.commitRetaining();
        } catch (const std::exception&) {
            // Another program may have created the table meanwhile; the count below tells.
        }
    }

    fb::Transaction transaction = NuovaTransazioneLettura(&database);
    fb::Statement query(database, transaction);
    // If the table could not be created, this statement fails and its error reaches the caller.
    query.prepare("SELECT COUNT(*) AS CONTEGGIO FROM UTENTI WHERE CODICE = :CODICE");
    query.setText("CODICE", utente);
    query.execute();
    const std::int32_t righe = query.fetch() ? query.asInteger("CONTEGGIO") : 0;
    query.close();
    if (righe > 0) {
        return;
    }
    try {
        query.prepare(
            "INSERT INTO UTENTI (CODICE, NOMEUTENTE, DITTA, SOFTDES) "
            "VALUES (:CODICE, :NOMEUTENTE, :DITTA, :SOFTDES)");
        query.setText("CODICE", utente);
        query.setText("NOMEUTENTE", dittaPredefinita);
        // The same name as the section heading in the text below, so Archivio stands under the
        // company that is read when the parameter file has no Ditta.
        query.setText("DITTA", dittaPredefinita);
        // Line feed before carriage return, as the first row has always been written.
        query.setText("SOFTDES", std::string("[query_esterno]\n\rArchivio=") + PercorsoArchivio);
        query.execute();
        transaction.commitRetaining();
    } catch (const std::exception&) {
        // A row written meanwhile by another program is as good as ours.
    }
}

// Tries the location that the given file names, not the service's own file, and keeps no
// connection: the local database goes at the return. The result is not passed on;
// userDatabaseProblem tells afterwards whether it connected and, if not, why.
void TZevIni22::Inizializza(const std::string& FileParametriQuery) {
    if (!rtl::fileExists(FileParametriQuery)) {
        if (screen != nullptr) {
            screen->showMessage("File mancante " + FileParametriQuery);
        }
        return;
    }
    fb::Database database;
    ConnettiDatabaseUtenti(database, readUserDatabaseLocation(rtl::IniFile(FileParametriQuery)));
}

// Null means only that there is no parameter file. After a failed connection the object is still
// returned, so the caller must check that it is connected; userDatabaseProblem has the reason.
std::unique_ptr<fb::Database> TZevIni22::DatabaseVessiUser() {
    if (!fileParametriEsiste()) {
        return nullptr;
    }
    auto database = std::make_unique<fb::Database>();
    ConnettiDatabaseUtenti(*database,
                           readUserDatabaseLocation(rtl::IniFile(percorsoFileParametri())));
    return database;
}

}  // namespace corvane
