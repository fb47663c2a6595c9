#include "archive/ArchivioLocale.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "platform/rtl/FileRename.h"
#include "platform/rtl/Paths.h"
#include "platform/ui/Desktop.h"

namespace corvane {

namespace {

void mostra(ui::Desktop* desktop, const std::string& testo) {
    if (desktop != nullptr) {
        desktop->showMessage(testo);
    }
}

// Unique per attempt, so that two runs creating the same archive never share one.
std::string nomeTemporaneo(const std::string& nome) {
    std::random_device casuale;
    static const char cifre[] = "0123456789abcdef";
    std::string suffisso;
    for (int i = 0; i < 12; ++i) {
        suffisso += cifre[casuale() % 16];
    }
    return nome + "." + suffisso + ".tmp";
}

bool creaAlSuoPosto(fb::Database& database, const std::string& nome,
                    const fb::AttachmentOptions& parametri, ui::Desktop* desktop) {
    const std::string temporaneo = nomeTemporaneo(nome);
    std::error_code ignorato;
    try {
        database.create(temporaneo, parametri);
        database.disconnect();
    } catch (const std::exception&) {
        // As when creating in place: a creation that fails is not reported.
        database.disconnect();
        std::filesystem::remove(rtl::fsPath(temporaneo), ignorato);
        return false;
    }
    bool creato = false;
    try {
        creato = rtl::renameNoReplace(temporaneo, nome);
    } catch (const std::exception&) {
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
        mostra(desktop, "The archive " + nome + " cannot be opened: " + errore.what());
        return false;
    }
    if (creato) {
        mostra(desktop, "Effettuata creazione data base");
    }
    return true;
}

}  // namespace

bool presenteInLocale(const std::string& nome) {
    std::error_code problema;
    const auto stato = std::filesystem::status(rtl::fsPath(nome), problema);
    return std::filesystem::exists(stato) ||
           (problema && problema != std::errc::no_such_file_or_directory);
}

bool apriOCreaArchivioLocale(fb::Database& database, const std::string& nome,
                             const fb::AttachmentOptions& parametri, ui::Desktop* desktop) {
    std::error_code problema;
    const auto stato = std::filesystem::status(rtl::fsPath(nome), problema);
    if (problema && problema != std::errc::no_such_file_or_directory) {
        mostra(desktop, "The archive " + nome + " cannot be reached: " + problema.message());
        return false;
    }
    if (!std::filesystem::exists(stato)) {
        return creaAlSuoPosto(database, nome, parametri, desktop);
    }
    try {
        database.connect(nome, parametri);
        return true;
    } catch (const std::exception& errore) {
        mostra(desktop, "The archive " + nome + " exists but cannot be opened: " + errore.what());
        return false;
    }
}

}  // namespace corvane
