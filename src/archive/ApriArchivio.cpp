#include "archive/ApriArchivio.h"

#include "archive/ArchivioLocale.h"
#include "archive/Connector.h"
#include "archive/DatabaseName.h"
#include "platform/rtl/IniFile.h"

namespace corvane {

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
    if (!percorso.stop) {
        connesso = ConnettiOCreaArchivio(database, percorso.percorso + file, "", "", utente,
                                         password, desktop, ifMissing, opzioni);
        if (percorso.condivisioneConNome && !connesso) {
            mostra(desktop,
                   "Errore: nonostante le configurazioni, il particolare percorso di rete sta "
                   "rendendo impossibile l'attivazione del database");
            percorso.stop = true;
        }
    }
    // A file that is there was found and could not be opened (and said why): no server the
    // person could name would change that. One that must be there and is not was named too.
    if (!connesso && !percorso.stop &&
        (ifMissing == IfMissing::FAIL || presenteInLocale(percorso.percorso + file))) {
        return false;
    }
    if (!connesso && !percorso.stop) {
        const ServerArchivio richiesta = ChiediServerArchivio(cartella, desktop, opzioni);
        if (!richiesta.nomeServer.empty()) {
            connesso = ConnettiOCreaArchivio(database, percorso.percorso + file,
                                             richiesta.nomeServer, richiesta.letteraDisco, utente,
                                             password, desktop, ifMissing, opzioni);
        } else {
            mostra(desktop, "Apertura / creazione del database non riuscita!");
        }
    }
    return connesso;
}

}  // namespace corvane
