// The Windows form of platform/source/SourceDatabases.h: the SQLite file is named to the
// driver by its host path (support/HostPath.h); there is no PostgreSQL cluster under Wine.

#include "SourceDatabases.h"

#include <filesystem>
#include <fstream>

#include "support/HostPath.h"
#include "support/Script.h"

namespace corvane::test {

source::ConnectionValues sqliteValues(const std::string& databaseFile) {
    // The connection never creates its file: an empty one is an empty database.
    if (!std::filesystem::exists(databaseFile)) {
        std::ofstream{databaseFile};
    }
    source::ConnectionValues values;
    values.driver = "SQLite3";
    values.database = hostPath(databaseFile);
    return values;
}

bool postgresValues(source::ConnectionValues&) {
    return false;
}

bool serversRequired() {
    return false;
}

void execute(const source::ConnectionValues& values, const std::string& sql) {
    runSqlite(values.database, sql + ";");
}

}  // namespace corvane::test
