// The operations of the settings service on the users of the user database: the login check,
// a user's active companies and the user's current company.

#include <memory>
#include <string>

#include "archive/Transactions.h"
#include "platform/firebird/Statement.h"
#include "platform/rtl/MemIniFile.h"
#include "platform/rtl/TextCase.h"
#include "settings/TZevIni22.h"

namespace corvane {

namespace {
constexpr std::string_view marcaInattiva = "<INATTIVA>";
}  // namespace

bool TZevIni22::withUserStatement(
    const std::function<void(fb::Statement&, fb::Transaction&)>& work) {
    if (!fileParametriEsiste()) {
        return false;
    }
    fb::Database database;
    apriDatabaseUtenti(database, readUserDatabaseLocation(rtl::IniFile(percorsoFileParametri())));
    fb::Transaction transaction = NuovaTransazioneLettura(&database);
    fb::Statement statement(database, transaction);
    work(statement, transaction);
    return true;
}

TUserLogin TZevIni22::LoginVessiUser(const std::string& Nome, const std::string& Password) {
    TUserLogin login;
    withUserStatement([&](fb::Statement& query, fb::Transaction&) {
        // The aggregates answer with one row even when nothing matches; with two matches each
        // column carries its own smallest value. The server upper-cases the given name as well
        // as the stored one: it knows more letters than a to z (a stored "Nicolò" becomes
        // "NICOLÒ"), and a name with such a letter could not log in otherwise.
        // The server's "=" pads the shorter text with blanks: the lengths must be equal too, or
        // a password with a blank more or less would pass.
        query.prepare(
            "SELECT COUNT(*) AS TOT, MIN(CODICE) AS CODICE, MIN(NOMEUTENTE) AS NOMEUTENTE, "
            "MIN(DITTA) AS DITTA FROM UTENTI "
            "WHERE UPPER(NOMEUTENTE) = UPPER(:NOMEUTENTE) AND PWDUTENTE = :PWDUTENTE "
            "AND CHAR_LENGTH(PWDUTENTE) = :LUNGHEZZA");
        const std::string nome = rtl::asciiUpper(Nome);
        // A name or password longer than its column is one that no row has.
        if (!query.holds("NOMEUTENTE", nome) || !query.holds("PWDUTENTE", Password)) {
            return;
        }
        query.setText("NOMEUTENTE", nome);
        query.setText("PWDUTENTE", Password);
        query.setInt("LUNGHEZZA", static_cast<std::int32_t>(rtl::codePointCount(Password)));
        query.execute();
        if (query.fetch()) {
            login.Valido = query.asString("TOT") == "1";
            login.Id = query.asInteger("CODICE");
            login.Nome = query.asString("NOMEUTENTE");
            login.Ditta = query.asString("DITTA");
        }
        query.close();
    });
    return login;
}

std::vector<std::string> TZevIni22::ElencoDitteUtente(std::int32_t UserId) {
    std::vector<std::string> ditte;
    std::string testo;
    withUserStatement([&](fb::Statement& query, fb::Transaction&) {
        query.prepare(
            "SELECT SOFTDES \r\nFROM UTENTI \r\nWHERE CODICE = " + std::to_string(UserId) + " ");
        query.execute();
        testo = query.fetch() ? query.asString("SOFTDES") : std::string();
        query.close();
    });
    for (std::string& ditta : rtl::MemIniFile(testo).sections()) {
        if (ditta.find(marcaInattiva) == std::string::npos) {
            ditte.push_back(std::move(ditta));
        }
    }
    return ditte;
}

bool TZevIni22::utenteEsiste(std::int32_t codice) {
    bool esiste = false;
    withUserStatement([&](fb::Statement& query, fb::Transaction&) {
        query.prepare("SELECT COUNT(*) AS RIGHE FROM UTENTI WHERE CODICE = :CODICE");
        query.setInt("CODICE", codice);
        query.execute();
        esiste = query.fetch() && query.asInteger("RIGHE") > 0;
        query.close();
    });
    return esiste;
}

std::int32_t TZevIni22::SettaDittaUtente(std::int32_t UtenteId, const std::string& ditta) {
    return setUserCompany(UtenteId, ditta) < 0 ? -1 : 1;
}

std::int64_t TZevIni22::setUserCompany(std::int32_t user, const std::string& company) {
    std::int64_t changed = 0;
    const bool ran = withUserStatement([&](fb::Statement& update, fb::Transaction& transaction) {
        update.prepare("UPDATE UTENTI SET DITTA = :DITTA WHERE CODICE = :CODICE");
        update.setText("DITTA", company);
        update.setInt("CODICE", user);
        update.execute();
        changed = static_cast<std::int64_t>(update.affectedRows());
        transaction.commitRetaining();
    });
    return ran ? changed : -1;
}

}  // namespace corvane
