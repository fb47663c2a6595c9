#include "archive/Connector.h"

#include "archive/Credentials.h"
#include "archive/DatabaseName.h"
#include "platform/ui/Desktop.h"

namespace corvane {

bool ConnettiOCreaArchivio(fb::Database& database, const std::string& nomeDatabase,
                           const std::string& nomeServer, const std::string& letteraDisco,
                           const std::string& utente, const std::string& password,
                           ui::Desktop* desktop) {
    const std::string user = utente.empty() ? utenteAmministratore : utente;
    const std::string& pwd = password.empty() ? passwordAmministratore() : password;
    fb::AttachmentOptions parametri;
    parametri.user = user;
    parametri.password = pwd;

    database.disconnect();
    const std::string nome = nomeDatabaseSuServer(nomeDatabase, nomeServer, letteraDisco);
    try {
        database.connect(nome, parametri);
        return true;
    } catch (const std::exception&) {
        // A database that cannot be opened is created instead; why opening failed is not shown.
    }
    try {
        database.create(nome, parametri);
    } catch (const std::exception&) {
        return false;
    }
    if (desktop != nullptr) {
        desktop->showMessage("Effettuata creazione data base");
    }
    return true;
}

}  // namespace corvane
