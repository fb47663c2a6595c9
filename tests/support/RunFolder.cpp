/*
 * Lays out a program folder piece by piece: parameter file, user database, source file and
 * archive. The pieces share the paths of one temporary folder, so the parameter file names the
 * very files the other methods create. The user database is made with settings read back from the
 * parameter file, which must therefore be written first.
 */
#include "support/RunFolder.h"

#include "platform/firebird/Database.h"
#include "settings/TZevIni22.h"
#include "support/ArchiveSql.h"

namespace corvane::test {

RunFolder::RunFolder(const std::string& label) : temp(label) {}

std::string RunFolder::configSection(const std::map<std::string, std::string>& changes) const {
    // The map writes its keys in byte order, not in the order listed here: DBFIREBIRD_PWD comes
    // first and Utente last.
    std::map<std::string, std::string> keys{
        {"Utente", "1"},
        {"PercorsoDatabase", userDatabase()},
        {"DBSORGENTE_DRIVER", "SQLite3"},
        {"DBSORGENTE_DB", sourceFile()},
        {"DBFIREBIRD_PWD", "masterkey"},
    };
    for (const auto& [key, value] : changes) {
        // The change {"Utente", ""} removes the line, {"Utente", "2"} replaces its value, and a
        // key not listed above is added. A key can therefore not be written with an empty value.
        if (value.empty()) {
            keys.erase(key);
        } else {
            keys[key] = value;
        }
    }
    std::string text = "[CONFIG]\r\n";
    for (const auto& [key, value] : keys) {
        text += key + "=" + value + "\r\n";
    }
    return text;
}

void RunFolder::writeParameters(const std::map<std::string, std::string>& changes,
                                const std::string& moreSections) const {
    // `moreSections` follows the last CONFIG key directly, so it must open with its own section
    // header or its keys join CONFIG.
    temp.write("ParametriCorvane.ini", configSection(changes) + moreSections);
}

void RunFolder::createUserDatabase(const std::string& archivio) const {
    TZevIni22 settings(temp.dir(), "ParametriCorvane.ini");
    // With the parameter file's Firebird password, as a run connects (a user database on a
    // server whose SYSDBA has another one).
    ConnectorOptions options;
    // When a test has dropped DBFIREBIRD_PWD, the predefined password is used instead.
    options.passwordAmministratore =
        settings.config().passwordFirebird.value_or(passwordAmministratorePredefinita);
    settings.setConnectorOptions(options);
    settings.InizializzaQuery(archivio);
}

void RunFolder::createSource() const {
    // SQLite takes a file of zero length as a valid empty database.
    temp.write("sorgente.db", "");
}

void RunFolder::createArchive(const std::vector<std::string>& statements) const {
    ArchiveFile(archive()).create(statements);
}

void RunFolder::prepare(const std::map<std::string, std::string>& changes,
                        const std::string& moreSections) const {
    writeParameters(changes, moreSections);
    createUserDatabase();
    createSource();
}

}  // namespace corvane::test
