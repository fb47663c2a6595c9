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
                           const ConnectorOptions& opzioni, std::string* perche) {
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
                                       opzioni.soloApertura, perche);
    }
    const auto inizio = std::chrono::steady_clock::now();
    std::string errore;
    // Why this attempt failed, for a caller that names every attempt.
    const auto fallito = [perche, &errore]() {
        if (perche != nullptr) {
            *perche = errore;
        }
        return false;
    };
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
        errore = error.what();
        if (error.serverUnreachable() && attesaScaduta && !server.empty()) {
            errore = "the Firebird server " + server + " did not answer within " +
                     std::to_string(opzioni.attesaServer) + " seconds";
            mostra(desktop, "The Firebird server " + server + " did not answer within " +
                                std::to_string(opzioni.attesaServer) + " seconds");
            return fallito();
        }
    } catch (const std::exception& error) {
        // A database that cannot be opened is created instead; why opening failed is not shown.
        errore = error.what();
    }
    if (opzioni.soloApertura) {
        mostra(desktop, "The database " + nome + " cannot be opened (" + errore +
                            "): a run would try to create it, empty");
        return fallito();
    }
    if (ifMissing == IfMissing::FAIL) {
        mostra(desktop, "The archive " + nome + " cannot be opened: " + errore);
        return fallito();
    }
    try {
        database.create(nome, parametri);
    } catch (const std::exception&) {
        // Opening said why; creating an archive that is there fails for that reason.
        return fallito();
    }
    mostra(desktop, "Effettuata creazione data base");
    return true;
}

}  // namespace corvane
