// The named values of table TABX and the generators of an open archive database.

#include "settings/TabX.h"

#include <exception>
#include <string>

#include "archive/Transactions.h"
#include "platform/firebird/Database.h"
#include "platform/firebird/SqlIdentifier.h"
#include "platform/firebird/Statement.h"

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

std::optional<std::string> readTabX(fb::Database& archive, const std::string& nome,
                                    std::int32_t utente) {
    fb::Transaction transaction = NuovaTransazione(&archive, opzioniPredefinite);
    fb::Statement query(archive, transaction);
    if (utente <= 0) {
        query.prepare("SELECT TESTO FROM TABX WHERE NOME = :NOME AND UTENTE IS NULL");
    } else {
        query.prepare("SELECT TESTO FROM TABX WHERE NOME = :NOME AND UTENTE = :UTENTE");
        query.setInt("UTENTE", utente);
    }
    // A name longer than the column is one that no row has.
    if (!query.holds("NOME", nome)) {
        return std::nullopt;
    }
    query.setText("NOME", nome);
    query.execute();
    std::optional<std::string> valore;
    if (query.fetch()) {
        valore = query.asString("TESTO");
    }
    query.close();
    return valore;
}

std::optional<std::string> writeTabX(fb::Database& archive, const std::string& nome,
                                     const std::string& valore, std::int32_t utente) {
    fb::Transaction transaction = NuovaTransazioneConcorrente(&archive);
    fb::Statement query(archive, transaction);
    // Unlike reading, user 0 or less does not mean "the row of all users" here: it leaves
    // UTENTE untested, so every row of the name counts.
    const std::string filtroUtente = utente > 0 ? " AND UTENTE = :UTENTE" : "";
    query.prepare("SELECT CODICE FROM TABX WHERE NOME = :NOME" + filtroUtente);
    bool esiste = false;
    // A name longer than the column has no row; the insert then says why it cannot be written.
    if (query.holds("NOME", nome)) {
        query.setText("NOME", nome);
        if (utente > 0) {
            query.setInt("UTENTE", utente);
        }
        query.execute();
        esiste = query.fetch();
        query.close();
    }

    try {
        if (!esiste) {
            query.prepare(
                "INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) "
                "VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO, :UTENTE)");
            if (valore.empty()) {
                query.setNull("TESTO");
            } else {
                query.setText("TESTO", testoTabX(valore));
            }
            if (utente > 0) {
                query.setInt("UTENTE", utente);
            } else {
                query.setNull("UTENTE");
            }
        } else {
            query.prepare("UPDATE TABX SET TESTO = :TESTO WHERE NOME = :NOME" + filtroUtente);
            query.setText("TESTO", testoTabX(valore));
            if (utente > 0) {
                query.setInt("UTENTE", utente);
            }
        }
        query.setText("NOME", nome);
        query.execute();
        transaction.commitRetaining();
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

std::optional<std::string> nextGeneratorValue(fb::Database& archive, const std::string& nome) {
    // The name goes into the statement as a name; anything but a plain identifier could change
    // the statement.
    if (!fb::isPlainIdentifier(nome)) {
        return std::nullopt;
    }
    fb::Transaction transaction = NuovaTransazioneConcorrente(&archive);
    fb::Statement query(archive, transaction);
    query.prepare("SELECT GEN_ID(" + nome + ", 1) AS VALORE FROM RDB$DATABASE");
    query.execute();
    std::optional<std::string> valore;
    if (query.fetch()) {
        valore = std::to_string(query.asInteger("VALORE"));
    }
    query.close();
    return valore;
}

}  // namespace corvane
