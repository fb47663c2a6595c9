#include <chrono>
#include <string>

#include "archive/ArchivioLocale.h"
#include "archive/Connector.h"
#include "archive/Credentials.h"
#include "archive/DatabaseName.h"
#include "archive/Mostra.h"
#include "platform/firebird/FirebirdError.h"

namespace corvane {

bool ConnettiOCreaArchivio(fb::Database& database, const std::string& nomeDatabase,
                           const std::string& nomeServer, const std::string& letteraDisco,
                           const std::string& utente, const std::string& password,
                           ui::Desktop* desktop, IfMissing ifMissing) {
    const std::string user = utente.empty() ? utenteAmministratore : utente;
    const std::string& pwd = password.empty() ? passwordAmministratore() : password;
    fb::AttachmentOptions parametri;
    parametri.user = user;
    parametri.password = pwd;
    parametri.connectTimeoutSeconds = attesaServer();

    database.disconnect();
    const std::string nome = nomeDatabaseSuServer(nomeDatabase, nomeServer, letteraDisco);
    // A Windows network name (\\server\share\...) names a server too.
    if (serverDelNome(nome).empty() && nome.rfind("\\\\", 0) != 0) {
        return apriOCreaArchivioLocale(database, nome, parametri, desktop, ifMissing);
    }
    const auto inizio = std::chrono::steady_clock::now();
    try {
        database.connect(nome, parametri);
        return true;
    } catch (const fb::FirebirdError& error) {
        // A server that let the whole wait pass would not answer the creation either: the run
        // would wait twice for nothing, and nobody would learn which server held it. Quicker
        // failures (a refused port, an unknown host) go on to creation, unreported.
        const std::string server = serverDelNome(nome);
        const bool attesaScaduta =
            std::chrono::steady_clock::now() - inizio >= std::chrono::seconds(attesaServer());
        if (error.serverUnreachable() && attesaScaduta && !server.empty()) {
            mostra(desktop, "The Firebird server " + server + " did not answer within " +
                                std::to_string(attesaServer()) + " seconds");
            return false;
        }
        if (ifMissing == IfMissing::FAIL) {
            mostra(desktop, "The archive " + nome + " cannot be opened: " + error.what());
            return false;
        }
    } catch (const std::exception& error) {
        // A database that cannot be opened is created instead; why opening failed is not shown.
        if (ifMissing == IfMissing::FAIL) {
            mostra(desktop, "The archive " + nome + " cannot be opened: " + error.what());
            return false;
        }
    }
    try {
        database.create(nome, parametri);
    } catch (const std::exception&) {
        return false;
    }
    mostra(desktop, "Effettuata creazione data base");
    return true;
}

}  // namespace corvane
