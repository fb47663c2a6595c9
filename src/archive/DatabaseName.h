#pragma once
/// The database name forms handed to the Firebird client.

#include <string>

namespace corvane {

/// "server:name", with the disk letter in place of the name's first character when one is
/// given; the name unchanged without a server.
std::string nomeDatabaseSuServer(const std::string& nome, const std::string& server,
                                 const std::string& letteraDisco);

/// "\\server\percorso\file", with a backslash after the folder when it lacks one.
std::string nomeDatabasePercorsoServer(const std::string& server, const std::string& percorso,
                                       const std::string& nomeFile);

/// The server part of a database name ("SRV" of "SRV:D:\\dati\\a.fdb", "host/3051" of
/// "host/3051:/data/a.fdb"); empty for a local name (a single letter before ':' is a drive).
std::string serverDelNome(const std::string& nome);

}  // namespace corvane
