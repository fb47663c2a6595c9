#include <chrono>
#include <string>

#include "archive/ArchivioLocale.h"
#include "archive/Connector.h"
#include "archive/Credentials.h"
#include "archive/DatabaseName.h"
#include "archive/Mostra.h"
#include "archive/SoloApertura.h"
#include "platform/firebird/FirebirdError.h"

namespace corvane {

bool ConnettiOCreaArchivio(fb::Database& database, const std::string& nomeDatabase,
                           const std::string& nomeServer, const std::string& letteraDisco,
                           const std::string& utente, const std::string& password,
                           ui::Desktop* desktop, IfMissing ifMissing, std::string* motivo) {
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
        return apriOCreaArchivioLocale(database, nome, parametri, desktop, ifMissing, motivo);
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
            std::chrono::steady_clock::now() - inizio >= std::chrono::seconds(attesaServer());
        if (motivo != nullptr) {
            *motivo = error.what();
        }
        if (error.serverUnreachable() && attesaScaduta && !server.empty()) {
            mostra(desktop, "The Firebird server " + server + " did not answer within " +
                                std::to_string(attesaServer()) + " seconds");
            return false;
        }
        perche = error.what();
    } catch (const std::exception& error) {
        // A database that cannot be opened is created instead; why opening failed is not shown.
        perche = error.what();
        if (motivo != nullptr) {
            *motivo = perche;
        }
    }
    if (soloApertura()) {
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
    } catch (const std::exception& error) {
        if (motivo != nullptr) {
            *motivo =
                "opening it failed (" + perche + "), and creating it too (" + error.what() + ")";
        }
        return false;
    }
    mostra(desktop, "Effettuata creazione data base");
    return true;
}

}  // namespace corvane
