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

/// A local database name that means the same file from any working folder: a relative name is
/// taken from the current working folder and lexically normalised ("dati/../a.fdb" from
/// /srv/nord gives /srv/nord/a.fdb). A name with a server part is the server's to resolve, and an
/// absolute path or one that names a drive (on Windows, "D:\dati\a.fdb" or "D:a.fdb") is
/// returned as it is. Raises Error when the working folder cannot be read.
std::string absoluteLocalName(const std::string& nome);

}  // namespace corvane
