// The operations of the settings service on the configured user's archive database: the named
// values of table TABX and the generators.

#include <exception>
#include <string>

#include "archive/Connector.h"
#include "archive/Transactions.h"
#include "platform/firebird/SqlIdentifier.h"
#include "platform/firebird/Statement.h"
#include "platform/rtl/Paths.h"
#include "settings/TZevIni22.h"

namespace corvane {

namespace {

/// A value as TABX keeps it: every apostrophe becomes an acute accent.
std::string testoTabX(const std::string& valore) {
    std::string testo;
    testo.reserve(valore.size());
    for (char c : valore) {
        if (c == '\'') {
            testo += "\u00B4";
        } else {
            testo += c;
        }
    }
    return testo;
}

}  // namespace

bool TZevIni22::apriArchivioUtente(fb::Database& database) {
    const std::string archivio = ValoreVessiUser(percorsoFileParametri(), "Archivio", "");
    if (archivio.empty()) {
        return false;
    }
    return ApriArchivio(database, rtl::extractFilePath(archivio), rtl::extractFileName(archivio),
                        "", "", nullptr);
}

std::string TZevIni22::ValoreTabX(const std::string& Nome, std::int32_t Utente) {
    fb::Database database;
    if (!apriArchivioUtente(database)) {
        return "";
    }
    fb::Transaction transaction = NuovaTransazione(&database, 0);
    fb::Statement query(database, transaction);
    if (Utente <= 0) {
        query.prepare("SELECT TESTO FROM TABX WHERE NOME = :NOME AND UTENTE IS NULL");
    } else {
        query.prepare("SELECT TESTO FROM TABX WHERE NOME = :NOME AND UTENTE = :UTENTE");
        query.setInt("UTENTE", Utente);
    }
    query.setText("NOME", Nome);
    query.execute();
    std::string valore = query.fetch() ? query.asString("TESTO") : std::string();
    query.close();
    return valore;
}

bool TZevIni22::SettaValoreTabX(const std::string& Nome, const std::string& Valore,
                                std::int32_t Utente) {
    fb::Database database;
    if (!apriArchivioUtente(database)) {
        return true;
    }
    fb::Transaction transaction = NuovaTransazioneConcorrente(&database);
    fb::Statement query(database, transaction);
    // Unlike reading, user 0 or less does not mean "the row of all users" here: it leaves
    // UTENTE untested, so every row of the name counts.
    const std::string filtroUtente = Utente > 0 ? " AND UTENTE = :UTENTE" : "";
    query.prepare("SELECT CODICE FROM TABX WHERE NOME = :NOME" + filtroUtente);
    query.setText("NOME", Nome);
    if (Utente > 0) {
        query.setInt("UTENTE", Utente);
    }
    query.execute();
    const bool esiste = query.fetch();
    query.close();

    try {
        if (!esiste) {
            query.prepare(
                "INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) "
                "VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO, :UTENTE)");
            if (Valore.empty()) {
                query.setNull("TESTO");
            } else {
                query.setText("TESTO", testoTabX(Valore));
            }
            if (Utente > 0) {
                query.setInt("UTENTE", Utente);
            } else {
                query.setNull("UTENTE");
            }
        } else {
            query.prepare("UPDATE TABX SET TESTO = :TESTO WHERE NOME = :NOME" + filtroUtente);
            query.setText("TESTO", testoTabX(Valore));
            if (Utente > 0) {
                query.setInt("UTENTE", Utente);
            }
        }
        query.setText("NOME", Nome);
        query.execute();
        transaction.commitRetaining();
    } catch (const std::exception&) {
        // The caller learns only that the value was not written.
        return false;
    }
    return true;
}

std::string TZevIni22::ValoreGeneratore(const std::string& NomeGeneratore) {
    fb::Database database;
    // The name goes into the statement as a name; anything but a plain identifier could
    // change the statement, so it is refused before the archive is even opened.
    if (!fb::isPlainIdentifier(NomeGeneratore) || !apriArchivioUtente(database)) {
        return "";
    }
    fb::Transaction transaction = NuovaTransazioneConcorrente(&database);
    fb::Statement query(database, transaction);
    query.prepare("SELECT GEN_ID(" + NomeGeneratore + ", 1) AS VALORE FROM RDB$DATABASE");
    query.execute();
    std::string valore = query.fetch() ? std::to_string(query.asInteger("VALORE")) : std::string();
    query.close();
    return valore;
}

}  // namespace corvane
