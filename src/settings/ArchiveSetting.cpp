/*
 * Follows the chain from the parameter file to one setting, where each step needs what the one
 * before it found: the [CONFIG] keys, the user database, the user's row, the settings text in it,
 * the company's section. The first step that fails ends the search with its own sentence. The keys
 * are checked before the database is opened, so a bad user number is reported without touching it.
 */
#include "settings/ArchiveSetting.h"

#include <optional>

#include "archive/Transactions.h"
#include "platform/firebird/Statement.h"
#include "platform/rtl/IntConv.h"
#include "platform/rtl/MemIniFile.h"
#include "platform/rtl/TextCase.h"
#include "settings/ConfigSection.h"
#include "settings/ParameterFileCheck.h"

namespace corvane {

namespace {

// The user database as the parameter file locates it: a path, a server and alias, or a path on
// a server; empty when it is not located at all.
std::string nomeDatabaseUtenti(const ConfigSection& config) {
    const std::string& server = config.nomeServer;
    const std::string& alias = config.alias;
    // Server and alias together win over a path: "srv" and "users" give "srv:users" even when
    // PercorsoDatabase is set.
    if (!server.empty() && !alias.empty()) {
        return server + ":" + alias;
    }
    const std::string& percorso = config.percorsoDatabase;
    // Server "srv" with path "/data/u.fdb" gives "srv:/data/u.fdb". A server alone gives an empty
    // name, which the caller reports as a missing PercorsoDatabase.
    return server.empty() || percorso.empty() ? percorso : server + ":" + percorso;
}

ArchiveSetting problema(std::string testo) {
    ArchiveSetting risultato;
    risultato.problem = std::move(testo);
    return risultato;
}

}  // namespace

ArchiveSetting findArchiveSetting(TZevIni22& settings) {
    const std::string parametri = settings.percorsoFileParametri();
    if (std::string problemaFile = parameterFileProblem(parametri); !problemaFile.empty()) {
        return problema(problemaFile);
    }
    const ConfigSection config = readConfigSection(rtl::IniFile(parametri));
    const std::string inConfig = " in [CONFIG] of " + parametri;

    // Without the key the user is 0, as for every operation of the service.
    const std::optional<std::string>& utente = config.utente;
    // Only an absent key becomes 0; one written without a value is converted as the empty text it
    // is.
    const std::optional<std::int32_t> numero = rtl::tryStrToInt(utente.value_or("0"));
    if (!numero) {
        return problema("Utente '" + *utente + "'" + inConfig + " is not a number");
    }
    if (*numero < 0) {
        return problema("Utente " + *utente + inConfig +
                        " is negative: it must be the CODICE of a user in table UTENTI");
    }
    const std::optional<std::string>& dittaScritta = config.ditta;
    const std::string ditta = config.dittaOPredefinita();

    const std::string databaseUtenti = nomeDatabaseUtenti(config);
    if (databaseUtenti.empty()) {
        return problema("PercorsoDatabase is missing" + inConfig + ": it names the user database");
    }
    const std::unique_ptr<fb::Database> database = settings.DatabaseVessiUser();
    if (!database || !database->isConnected()) {
        return problema("The user database " + databaseUtenti + " (PercorsoDatabase" + inConfig +
                        ") cannot be opened or created: " + settings.userDatabaseProblem());
    }
    // Asked first so that a database without the table gets a plain sentence and the query below
    // is not tried.
    if (!EsisteTabella(*database, "UTENTI")) {
        return problema("The user database " + databaseUtenti + " has no table UTENTI");
    }

    // Locals go away in reverse order: the statement, then the transaction, then the database they
    // both use. Keep the declarations in this order.
    fb::Transaction transazione = NuovaTransazioneLettura(database.get());
    fb::Statement query(*database, transazione);
    query.prepare("SELECT SOFTDES FROM UTENTI WHERE CODICE = :CODICE");
    query.setText("CODICE", std::to_string(*numero));
    query.execute();
    if (!query.fetch()) {
        // The two messages differ because a missing key sends the reader to the parameter file,
        // while a written number that matches nobody must be shown.
        if (!utente) {
            return problema("Utente is missing" + inConfig + ", and the user database " +
                            databaseUtenti + " has no user 0 either");
        }
        return problema("No user of the user database " + databaseUtenti + " has CODICE " +
                        std::to_string(*numero) + " (Utente" + inConfig + ")");
    }
    // SOFTDES holds the user's whole settings as INI text; it is taken out before the query is
    // closed.
    const rtl::MemIniFile impostazioni(query.asString("SOFTDES"));
    query.close();

    const std::string chi = "User " + std::to_string(*numero);
    const std::string qualeDitta =
        "'" + ditta + "' (" + (dittaScritta ? "Ditta" : "the default: no Ditta") + inConfig + ")";
    // The section is looked for by itself because readString below answers "" both for a missing
    // company and for a missing key, and the two need different messages.
    bool haDitta = false;
    for (const auto& sezione : impostazioni.sections()) {
        haDitta = haDitta || rtl::sameText(sezione, ditta);
    }
    if (!haDitta) {
        return problema(chi + " has no company " + qualeDitta + " in their settings");
    }
    ArchiveSetting risultato;
    // Filled in before the path is tested, so user and company are there for the caller even when
    // only "Archivio" is missing. The earlier failures leave them empty.
    risultato.user = std::to_string(*numero);
    risultato.company = ditta;
    risultato.path = impostazioni.readString(ditta, "Archivio", "");
    // An absent key and an empty value both end here, so `path` and `problem` are never both
    // empty.
    if (risultato.path.empty()) {
        risultato.problem = chi + " has no \"Archivio\" setting for company " + qualeDitta +
                            ": corvane-settings set-setting Archivio <archive> sets it";
    }
    return risultato;
}

}  // namespace corvane
