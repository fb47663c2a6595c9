#include "archive/ConnettiOCreaArchivio.h"

#include <chrono>
#include <string>

#include "archive/ArchivioLocale.h"
#include "archive/Connector.h"
#include "archive/DatabaseName.h"
#include "platform/firebird/FirebirdError.h"

namespace corvane {

bool ConnettiOCreaArchivio(fb::Database& database, const std::string& nomeDatabase,
                           const std::string& nomeServer, const std::string& letteraDisco,
                           const std::string& utente, const std::string& password,
                           ui::Desktop* desktop, IfMissing ifMissing,
                           const ConnectorOptions& opzioni) {
    const std::string user = utente.empty() ? utenteAmministratore : utente;
    const std::string& pwd = password.empty() ? opzioni.passwordAmministratore : password;
    fb::AttachmentOptions parametri;
    parametri.user = user;
    parametri.password = pwd;
    parametri.connectTimeoutSeconds = opzioni.attesaServer;

    database.disconnect();
    const std::string nome = nomeDatabaseSuServer(nomeDatabase, nomeServer, letteraDisco);
    // A Windows network name (\\server\share\...) names a server too.
    if (serverDelNome(nome).empty() && nome.rfind("\\\\", 0) != 0) {
        return apriOCreaArchivioLocale(database, nome, parametri, desktop, ifMissing,
                                       opzioni.soloApertura);
    }
    const auto inizio = std::chrono::steady_clock::now();
    std::string perche;
    try {
        database.connect(nome, parametri);
        return true;
    } catch (const fb::FirebirdError& error) {
        // A server that let the whole wait pass would not answer the creation either: the run
        // would wait twice for nothing, and nobody would learn which server held it. Quicker
        // failures (a refused port, an unknown host) go on to creation, unreported.
        const std::string server = serverDelNome(nome);
        const bool attesaScaduta =
            std::chrono::steady_clock::now() - inizio >= std::chrono::seconds(opzioni.attesaServer);
        if (error.serverUnreachable() && attesaScaduta && !server.empty()) {
            mostra(desktop, "The Firebird server " + server + " did not answer within " +
                                std::to_string(opzioni.attesaServer) + " seconds");
            return false;
        }
        perche = error.what();
    } catch (const std::exception& error) {
        // A database that cannot be opened is created instead; why opening failed is not shown.
        perche = error.what();
    }
    if (opzioni.soloApertura) {
        mostra(desktop, "The database " + nome + " cannot be opened (" + perche +
                            "): a run would try to create it, empty");
        return false;
    }
    if (ifMissing == IfMissing::FAIL) {
        mostra(desktop, "The archive " + nome + " cannot be opened: " + perche);
        return false;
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
