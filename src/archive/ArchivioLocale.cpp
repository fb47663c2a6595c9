#include "archive/ArchivioLocale.h"
#include "archive/Connector.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "archive/LockFolder.h"
#include "platform/firebird/ClientLibrary.h"
#include "platform/firebird/EmbeddedEngine.h"
#include "platform/firebird/FirebirdError.h"
#include "platform/rtl/FileRename.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/StopRequest.h"

namespace corvane {

namespace {

// Why the creation of `nome` failed: a folder that is not there is said plainly, since the
// engine's own words name the temporary file.
std::string motivoCreazione(const std::string& nome, const std::string& errore) {
    const std::string cartella = rtl::extractFilePath(nome);
    std::error_code problema;
    if (!cartella.empty() && !std::filesystem::is_directory(rtl::fsPath(cartella), problema)) {
        return "it does not exist, and its folder " + cartella + " does not exist either";
    }
    return "it does not exist and cannot be created: " + errore;
}

// A local database needs the embedded engine; without it nothing local can work, so this is no
// database that is merely missing.
void richiediMotore(const std::exception& errore, const std::string& nome) {
    const auto* firebird = dynamic_cast<const fb::FirebirdError*>(&errore);
    if (firebird != nullptr && firebird->noProvider()) {
        throw NoEmbeddedEngine(nome);
    }
}

// The lock folder's problem, when the error is one (LockFolder.h): every local database of the
// site fails the same way until it is mended, so it is said instead of the engine's words.
std::string problemaCartellaBlocchi(const std::exception& errore, const std::string& nome) {
    const auto* firebird = dynamic_cast<const fb::FirebirdError*>(&errore);
    return firebird != nullptr ? lockFolderProblem(*firebird, nome) : "";
}

// The clause with its first letter raised, to open a sentence.
std::string sentence(std::string clause) {
    if (!clause.empty() && clause.front() >= 'a' && clause.front() <= 'z') {
        clause.front() = static_cast<char>(clause.front() - 'a' + 'A');
    }
    return clause;
}

bool creaAlSuoPosto(fb::Database& database, const std::string& nome,
                    const fb::AttachmentOptions& parametri, ui::Desktop* desktop,
                    std::string& perche) {
    // Unique per attempt, so that two runs creating the same archive never share one.
    const std::string temporaneo = rtl::temporaryNameFor(nome);
    std::error_code ignorato;
    try {
        database.create(temporaneo, parametri);
        database.disconnect();
    } catch (const fb::ClientLibraryError&) {
        // Not a creation that failed: nothing of Firebird can work.
        throw;
    } catch (const std::exception& errore) {
        database.disconnect();
        std::filesystem::remove(rtl::fsPath(temporaneo), ignorato);
        richiediMotore(errore, nome);
        if (const std::string blocco = problemaCartellaBlocchi(errore, nome); !blocco.empty()) {
            perche = "it cannot be created: " + blocco;
            mostra(desktop, "The archive " + nome + " cannot be created: " + blocco);
            return false;
        }
        // As when creating in place: a creation that fails is not reported, only said why.
        perche = motivoCreazione(nome, errore.what());
        return false;
    }
    bool creato = false;
    try {
        creato = rtl::renameNoReplace(temporaneo, nome);
    } catch (const std::exception& errore) {
        perche = motivoCreazione(nome, errore.what());
        std::filesystem::remove(rtl::fsPath(temporaneo), ignorato);
        return false;
    }
    if (!creato) {
        // Another run made it meanwhile: theirs is the archive.
        std::filesystem::remove(rtl::fsPath(temporaneo), ignorato);
    }
    try {
        database.connect(nome, parametri);
    } catch (const std::exception& errore) {
        perche = std::string("it cannot be opened: ") + errore.what();
        mostra(desktop, "The archive " + nome + " cannot be opened: " + errore.what());
        return false;
    }
    if (creato) {
        mostra(desktop, "Effettuata creazione data base");
    }
    return true;
}

// How long a file held by another process is waited for: a run that ends meanwhile (a second
// scheduled run, a short report) lets it go.
constexpr std::chrono::seconds ATTESA_FILE_TENUTO{10};
constexpr std::chrono::milliseconds RIPROVA_OGNI{500};

// The file is open in another engine. A server on this machine shares it with every client, so
// it is asked first; otherwise the holder may let it go soon.
bool apriArchivioTenuto(fb::Database& database, const std::string& nome,
                        const fb::AttachmentOptions& parametri, ui::Desktop* desktop,
                        std::string& perche) {
    try {
        database.connect("localhost:" + nome, parametri);
        return true;
    } catch (const std::exception&) {
        // No server here, or one that cannot open the file either.
    }
    std::string ultimo;
    const auto fine = std::chrono::steady_clock::now() + ATTESA_FILE_TENUTO;
    while (std::chrono::steady_clock::now() < fine && !rtl::StopRequest::requested()) {
        std::this_thread::sleep_for(RIPROVA_OGNI);
        try {
            database.connect(nome, parametri);
            return true;
        } catch (const fb::FirebirdError& errore) {
            ultimo = errore.what();
            if (!errore.heldByAnotherProcess()) {
                break;
            }
        }
    }
    perche = "it is held by another process (" + ultimo + ")";
    mostra(desktop, "The archive " + nome + " is held by another process (" + ultimo + ")");
    return false;
}

}  // namespace

NoEmbeddedEngine::NoEmbeddedEngine(const std::string& nome)
    : Error(sentence(fb::embeddedEngineMissing()) + ", so the local database " + nome +
            " cannot be opened or created without a Firebird server"),
      why(fb::embeddedEngineMissing()) {}

bool presenteInLocale(const std::string& nome) {
    std::error_code problema;
    const auto stato = std::filesystem::status(rtl::fsPath(nome), problema);
    return std::filesystem::exists(stato) ||
           (problema && problema != std::errc::no_such_file_or_directory);
}

bool apriOCreaArchivioLocale(fb::Database& database, const std::string& nome,
                             const fb::AttachmentOptions& parametri, ui::Desktop* desktop,
                             IfMissing ifMissing, bool soloApertura, std::string* perche) {
    std::string ignorato;
    std::string& motivo = perche != nullptr ? *perche : ignorato;
    std::error_code problema;
    const auto stato = std::filesystem::status(rtl::fsPath(nome), problema);
    if (problema && problema != std::errc::no_such_file_or_directory) {
        motivo = "it cannot be reached: " + problema.message();
        mostra(desktop, "The archive " + nome + " cannot be reached: " + problema.message());
        return false;
    }
    if (!std::filesystem::exists(stato)) {
        motivo = "it does not exist";
        if (soloApertura) {
            mostra(desktop,
                   "The database " + nome + " does not exist: a run would create it, empty");
            return false;
        }
        if (ifMissing == IfMissing::FAIL) {
            mostra(desktop, "The archive " + nome + " does not exist");
            return false;
        }
        return creaAlSuoPosto(database, nome, parametri, desktop, motivo);
    }
    try {
        database.connect(nome, parametri);
        return true;
    } catch (const fb::FirebirdError& errore) {
        richiediMotore(errore, nome);
        if (errore.heldByAnotherProcess()) {
            return apriArchivioTenuto(database, nome, parametri, desktop, motivo);
        }
        if (const std::string blocco = lockFolderProblem(errore, nome); !blocco.empty()) {
            motivo = "it cannot be opened: " + blocco;
            mostra(desktop, "The archive " + nome + " cannot be opened: " + blocco);
            return false;
        }
        motivo = std::string("it exists but cannot be opened: ") + errore.what();
        mostra(desktop, "The archive " + nome + " exists but cannot be opened: " + errore.what());
        return false;
    } catch (const std::exception& errore) {
        motivo = std::string("it exists but cannot be opened: ") + errore.what();
        mostra(desktop, "The archive " + nome + " exists but cannot be opened: " + errore.what());
        return false;
    }
}

}  // namespace corvane
