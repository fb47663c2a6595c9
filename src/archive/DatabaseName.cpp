#include "archive/DatabaseName.h"

#include "platform/firebird/Database.h"

namespace corvane {

std::string nomeDatabaseSuServer(const std::string& nome, const std::string& server,
                                 const std::string& letteraDisco) {
    if (server.empty()) {
        return nome;
    }
    std::string percorso = nome;
    if (!letteraDisco.empty()) {
        percorso = letteraDisco + (nome.empty() ? std::string() : nome.substr(1));
    }
    return server + ":" + percorso;
}

std::string nomeDatabasePercorsoServer(const std::string& server, const std::string& percorso,
                                       const std::string& nomeFile) {
    std::string nome = "\\\\" + server + "\\" + percorso;
    if (percorso.empty() || percorso.back() != '\\') {
        nome += '\\';
    }
    return nome + nomeFile;
}

std::string serverDelNome(const std::string& nome) {
    return fb::Database::serverOf(nome);
}

}  // namespace corvane
