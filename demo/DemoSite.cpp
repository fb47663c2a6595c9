/*
 * Stores a folder's settings with the connector options in the constructor, opens the archive from
 * them, and runs SQL on the database that openArchive leaves in the shared member. So openArchive
 * must have returned true before run or createMissingTables is called. createMissingTables passes
 * its DDL through run, and reportingErrors turns a standard exception from either into exit status
 * 1.
 */
#include "DemoSite.h"

#include <exception>
#include <iostream>

#include "archive/Connector.h"
#include "archive/ConnectorOptions.h"
#include "archive/Transactions.h"
#include "platform/firebird/Statement.h"
#include "platform/rtl/Paths.h"

namespace corvane::demo {

DemoSite::DemoSite(const std::string& folder)
    : desktop(std::cout, std::cerr), settingsFile(folder, "ParametriCorvane.ini") {
    settingsFile.setDesktop(&desktop);
    ConnectorOptions options;
    // The predefined password stands in only when the settings hold none.
    options.passwordAmministratore =
        settingsFile.config().passwordFirebird.value_or(passwordAmministratorePredefinita);
    settingsFile.setConnectorOptions(options);
}

bool DemoSite::openArchive(const std::string& path) {
    if (!ApriArchivio(database, rtl::extractFilePath(path), rtl::extractFileName(path), "", "",
                      &desktop, IfMissing::CREATE, settingsFile.connectorOptions())) {
        std::cerr << "the archive database " << path << " could not be opened\n";
        return false;
    }
    return true;
}

void DemoSite::run(const std::string& sql, const std::vector<std::string>& values) {
    fb::Transaction transaction = NuovaTransazione(&database, opzioniPredefinite);
    fb::Statement statement(database, transaction);
    statement.prepare(sql);
    for (std::size_t i = 0; i < values.size(); ++i) {
        statement.setText(i, values[i]);
    }
    statement.execute();
    // An exception in prepare, setText or execute skips this line, so a failed statement is never
    // committed.
    transaction.commit();
}

void DemoSite::createMissingTables(std::span<const Table> tables) {
    for (const Table& table : tables) {
        if (!EsisteTabella(database, table.name)) {
            // Each table is committed separately: if the second fails, the first stays, and a
            // rerun skips it.
            run(table.ddl);
            std::cout << "Tabella " << table.name << " creata nell'archivio\n";
        }
    }
}

int reportingErrors(const std::function<int()>& program) {
    try {
        return program();
    } catch (const std::exception& error) {
        std::cerr << "Error: " << error.what() << '\n';
        return 1;
    }
}

}  // namespace corvane::demo
