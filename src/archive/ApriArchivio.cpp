#include "archive/ApriArchivio.h"

#include "archive/ArchivioLocale.h"
#include "archive/Connector.h"
#include "archive/DatabaseName.h"
#include "platform/rtl/IniFile.h"

namespace corvane {

namespace {

// The file and why each attempt failed, the folder's first, then the server's.
std::string nessunTentativoRiuscito(const std::string& file, const std::string& perLocale,
                                    const std::string& server, const std::string& perServer) {
    std::string testo = "The archive " + file + " could not be opened: directly, " +
                        (perLocale.empty() ? "it could not be opened" : perLocale) + "; ";
    if (server.empty()) {
        return testo +
               "through a server, none is named (\"Nome Server\" in dati.ini) and none "
               "was given";
    }
    return testo + "through the server " + server + ", " +
           (perServer.empty() ? "it could not be opened" : perServer);
}

}  // namespace

bool ApriArchivio(fb::Database& database, const std::string& cartella, const std::string& nomeFile,
                  const std::string& utente, const std::string& password, ui::Desktop* desktop,
                  IfMissing ifMissing, const ConnectorOptions& opzioni) {
    const std::string file = nomeFile.empty() ? "archivio.fdb" : nomeFile;
    const rtl::IniFile dati(cartella + "dati.ini");

    const std::string server = dati.readString("CONFIG", "Nome Server", "");
    const std::string alias = dati.readString("CONFIG", "Alias", "");
    bool connesso = false;
    if (!server.empty() && !alias.empty()) {
        connesso = ConnettiOCreaArchivio(database, server + ":" + alias, "", "", utente, password,
                                         desktop, ifMissing, opzioni);
    }
    if (connesso) {
        return true;
    }

    const std::string percorsoDatabase = dati.readString("CONFIG", "PercorsoDatabase", "");
    if (!percorsoDatabase.empty()) {
        const std::string nome =
            nomeDatabasePercorsoServer(dati.readString("CONFIG", "Nome Server", ""),
                                       dati.readString("CONFIG", "PercorsoDatabase", ""), file);
        return ConnettiOCreaArchivio(database, nome, "", "", utente, password, desktop, ifMissing,
                                     opzioni);
    }

    PercorsoConvertito percorso{cartella, false, false};
    if (cartella.find("\\\\") != std::string::npos) {
        percorso = ConvertiPercorsoCondiviso(
            cartella, dati.readString("CONFIG", "Percorso Nel Server", ""), desktop);
    }
    std::string perLocale;
    if (!percorso.stop) {
        try {
            connesso = ConnettiOCreaArchivio(database, percorso.percorso + file, "", "", utente,
                                             password, desktop, ifMissing, opzioni, &perLocale);
        } catch (const NoEmbeddedEngine& senzaMotore) {
            // A client without the engine (a Windows client with the client component only)
            // still reaches the server that holds the file: one more attempt that failed.
            perLocale = senzaMotore.reason();
        }
        if (percorso.condivisioneConNome && !connesso) {
            mostra(desktop,
                   "Errore: nonostante le configurazioni, il particolare percorso di rete sta "
                   "rendendo impossibile l'attivazione del database");
            percorso.stop = true;
        }
    }
    // One that must be there and is not was named: no server would find it either.
    if (!connesso && !percorso.stop && ifMissing == IfMissing::FAIL &&
        !presenteInLocale(percorso.percorso + file)) {
        return false;
    }
    // A file that is there and could not be opened here is asked of the server all the same: on
    // a drive mapped to the server's disk, only the server can open it.
    if (!connesso && !percorso.stop) {
        const ServerArchivio richiesta = ChiediServerArchivio(cartella, desktop, opzioni);
        std::string perServer;
        if (!richiesta.nomeServer.empty()) {
            connesso = ConnettiOCreaArchivio(database, percorso.percorso + file,
                                             richiesta.nomeServer, richiesta.letteraDisco, utente,
                                             password, desktop, ifMissing, opzioni, &perServer);
        } else {
            mostra(desktop, "Apertura / creazione del database non riuscita!");
        }
        if (!connesso) {
            mostra(desktop, nessunTentativoRiuscito(percorso.percorso + file, perLocale,
                                                    richiesta.nomeServer, perServer));
        }
    }
    return connesso;
}

}  // namespace corvane
