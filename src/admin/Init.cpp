#include "admin/Init.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "admin/ConfiguredArchive.h"
#include "admin/Failure.h"
#include "admin/KeptMessages.h"
#include "archive/Connector.h"
#include "archive/DatabaseName.h"
#include "archive/Transactions.h"
#include "platform/firebird/Database.h"
#include "platform/rtl/IntConv.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/TextCase.h"

namespace corvane::admin {

namespace {

constexpr const char* dittaPrimaRiga = "query_esterno";
// A line break cannot be a stored value: as the default it tells a missing key from an empty one.
constexpr const char* nessunValore = "\n";

void riga(std::ostream& out, const std::string& cosa, bool creato) {
    out << cosa << ": " << (creato ? "created" : "already there") << '\n' << std::flush;
}

// A local archive whose folder is not there could not be made: said before anything is made.
void controllaCartella(const std::string& archivio) {
    if (!fb::Database::serverOf(archivio).empty()) {
        return;
    }
    const std::string cartella = rtl::extractFilePath(archivio);
    std::error_code problema;
    if (!cartella.empty() && !std::filesystem::is_directory(rtl::fsPath(cartella), problema)) {
        throw Failure("the archive " + archivio + " cannot be created: its folder " + cartella +
                      " does not exist");
    }
}

}  // namespace

void runInit(TZevIni22& service, const std::string& archivioDato, bool replace, std::ostream& out) {
    // A run starts in its site's working folder, not in the one this command was given in: a
    // relative name would there name another file, which the run would create, empty.
    const std::string archivio = absoluteLocalName(archivioDato);
    const std::string parametri = service.percorsoFileParametri();
    const ConfigSection config = service.config();
    const std::string utente = config.utenteOZero();
    const auto numero = rtl::tryStrToInt(utente);
    if (!numero || *numero < 0) {
        throw Failure("Utente '" + utente + "' in [CONFIG] of " + parametri +
                      " is not a user number (the CODICE of the user's row in UTENTI, 0 or more)");
    }
    const std::string ditta = config.ditta.value_or(dittaPrimaRiga);
    controllaCartella(archivio);

    KeptMessages detti;
    service.setDesktop(&detti);

    // The user database, opened or created by the service's own way to it.
    const std::string nomeUtenti = service.nomeDatabaseUtenti();
    bool tabellaC = false;
    bool rigaC = false;
    {
        const std::unique_ptr<fb::Database> database = service.DatabaseVessiUser();
        if (!database || !database->isConnected()) {
            throw Failure("the user database " + nomeUtenti +
                          " cannot be opened or created: " + service.userDatabaseProblem());
        }
        riga(out, "user database " + nomeUtenti, detti.said(creationNotice));
        tabellaC = EsisteTabella(*database, "UTENTI");
    }
    detti.take();
    rigaC = tabellaC && service.utenteEsiste(*numero);
    if (!tabellaC || !rigaC) {
        // The table when missing, and the user's first row, naming the archive.
        service.InizializzaQuery(archivio);
        const std::unique_ptr<fb::Database> database = service.DatabaseVessiUser();
        if (!database || !database->isConnected() || !EsisteTabella(*database, "UTENTI")) {
            throw Failure("table UTENTI could not be created in the user database " + nomeUtenti);
        }
    }
    riga(out, "table UTENTI", !tabellaC);
    if (!service.utenteEsiste(*numero)) {
        throw Failure("the row of user " + utente + " could not be added to UTENTI of " +
                      nomeUtenti);
    }
    riga(out, "user " + utente + " in UTENTI", !rigaC);

    const std::string cosa = "setting \"Archivio\" of user " + utente + ", company " + ditta;
    const std::string attuale = service.ValoreVessiUser(parametri, "Archivio", nessunValore);
    if (attuale == archivio) {
        // The first row carries it for its own company.
        riga(out, cosa, !rigaC && rtl::sameText(ditta, dittaPrimaRiga));
    } else if (attuale != nessunValore && !attuale.empty() && !replace) {
        throw Failure(cosa + " names " + attuale + ", not " + archivio +
                      ": left as it is (init --replace " + archivio + " changes it)");
    } else {
        service.SettaValoreVessiUser("Archivio", archivio);
        if (service.ValoreVessiUser(parametri, "Archivio", nessunValore) != archivio) {
            throw Failure(cosa + " could not be written");
        }
        if (attuale == nessunValore || attuale.empty()) {
            riga(out, cosa, true);
        } else {
            out << cosa << ": replaced (it named " << attuale << ")\n" << std::flush;
        }
    }

    detti.take();
    fb::Database database;
    if (!ApriArchivio(database, rtl::extractFilePath(archivio), rtl::extractFileName(archivio), "",
                      "", &detti, IfMissing::CREATE, service.connectorOptions())) {
        throw Failure("the archive " + archivio + " cannot be opened or created: " + detti.take());
    }
    riga(out, "archive " + archivio, detti.said(creationNotice));
}

}  // namespace corvane::admin
