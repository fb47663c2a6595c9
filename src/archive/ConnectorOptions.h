#pragma once
/// How the connector connects, given with each call rather than set for the whole process: the
/// Firebird administrator account used when a call gives no credentials (user SYSDBA and the
/// configured password, "DBFIREBIRD_PWD"), how long a server may take to answer
/// ("DBFIREBIRD_TIMEOUT"), and the open-only mode of a check. The password is never shown, logged
/// or written anywhere.

#include <optional>
#include <string>

#include "platform/ui/Desktop.h"

namespace corvane {

inline constexpr const char* utenteAmministratore = "SYSDBA";
inline constexpr const char* passwordAmministratorePredefinita = "masterkey";
inline constexpr int attesaServerPredefinita = 30;

struct ConnectorOptions {
    /// The administrator's password, used when a call gives no user name and password.
    std::string passwordAmministratore = passwordAmministratorePredefinita;
    /// Seconds a Firebird server may take to answer a connection; a server that takes longer
    /// counts as absent. Also the longest wait for a reserved table (NuovaTransazioneRiservata).
    int attesaServer = attesaServerPredefinita;
    /// The open-only mode of a check of the site: a database that is missing or cannot be opened
    /// is never created (the connector says that a run would create it, empty), and "dati.ini"
    /// is never written, even when the server dialog is answered. Off: a run opens or creates.
    bool soloApertura = false;
};

/// The server wait a configured number of seconds gives: the default for none, zero or less.
inline int attesaServerDa(std::optional<int> secondi) {
    return secondi && *secondi > 0 ? *secondi : attesaServerPredefinita;
}

/// What opening does with a database it cannot find or open: create it (the run's own archive),
/// or fail, the message naming it, when the database must already be there (a person asking
/// about the archive a setting names, where a mistyped path must not make an empty one).
enum class IfMissing { CREATE, FAIL };

/// A message of the connector, shown only when the caller has a desktop: the connection steps
/// are also run with none, and then nothing is shown.
inline void mostra(ui::Desktop* desktop, const std::string& testo) {
    if (desktop != nullptr) {
        desktop->showMessage(testo);
    }
}

}  // namespace corvane
