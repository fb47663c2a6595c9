#pragma once
/// Finding, connecting to and creating a Firebird database from a folder and a file name. The
/// server that hosts it is learnt from "dati.ini" in the database's folder (section "CONFIG");
/// when that names no server the person is asked with the server dialog, and the answer is
/// written back. Messages and the dialog go through `desktop` (none: not shown, the dialog counts
/// as closed). Without a user name and password the administrator account of Credentials.h is
/// used. A failed connection to a server is not reported (creation is tried instead) unless the
/// server let the whole wait pass; a database on this machine's disks follows ArchivioLocale.h.

#include <string>

#include "platform/firebird/Database.h"

namespace corvane {

namespace ui {
class Desktop;
}

/// What opening does with a database it cannot find or open: create it (the run's own archive),
/// or fail, the message naming it, when the database must already be there (a person asking
/// about the archive a setting names, where a mistyped path must not make an empty one).
enum class IfMissing { CREATE, FAIL };

/// Connects `database` (not connected) to folder + file name ("archivio.fdb" when empty) through
/// the attempts alias, server path, folder path and asked server. True when it ends connected.
/// With IfMissing::FAIL a file missing on this machine's disks ends the attempts.
bool ApriArchivio(fb::Database& database, const std::string& cartella, const std::string& nomeFile,
                  const std::string& utente, const std::string& password, ui::Desktop* desktop,
                  IfMissing ifMissing = IfMissing::CREATE);

/// Connects `database` to `nomeDatabase` (on `nomeServer` when given, with `letteraDisco` in place
/// of the name's first character), or creates it when connecting fails. When it ends not
/// connected and `motivo` is given, `motivo` says why (the server's or the system's words), for
/// a caller that must name the reason even where the connector shows nothing.
bool ConnettiOCreaArchivio(fb::Database& database, const std::string& nomeDatabase,
                           const std::string& nomeServer, const std::string& letteraDisco,
                           const std::string& utente, const std::string& password,
                           ui::Desktop* desktop, IfMissing ifMissing = IfMissing::CREATE,
                           std::string* motivo = nullptr);

struct ServerArchivio {
    std::string nomeServer;
    std::string letteraDisco;
};
/// The server of the database in `cartella`, from its "dati.ini" or, when missing, asked.
ServerArchivio ChiediServerArchivio(const std::string& cartella, ui::Desktop* desktop);

struct PercorsoConvertito {
    std::string percorso;
    bool condivisioneConNome = false;
    bool stop = false;  // the person has been warned; no attempt should follow
};
/// A folder given as a network share (\\server\share\rest) as the server sees it.
PercorsoConvertito ConvertiPercorsoCondiviso(const std::string& cartella,
                                             const std::string& percorsoNelServer,
                                             ui::Desktop* desktop);

}  // namespace corvane
