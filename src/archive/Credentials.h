#pragma once
/// The Firebird administrator account used when a caller gives no credentials: user SYSDBA and
/// the configured default password (set once at start-up from the parameter file). The password
/// is never shown, logged or written anywhere. Also how long a server may take to answer.

#include <string>

namespace corvane {

inline constexpr const char* utenteAmministratore = "SYSDBA";
inline constexpr const char* passwordAmministratorePredefinita = "masterkey";

void setPasswordAmministratore(std::string password);
const std::string& passwordAmministratore();

/// Seconds a Firebird server may take to answer a connection (the parameter file's
/// "DBFIREBIRD_TIMEOUT", set once at start-up); a server that takes longer counts as absent.
inline constexpr int attesaServerPredefinita = 30;
void setAttesaServer(int secondi);
int attesaServer();

}  // namespace corvane
