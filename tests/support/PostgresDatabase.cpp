/*
 * Gives a test its own PostgreSQL database by running SQL scripts: the constructor creates it, the
 * destructor drops it, and between them scripts and ODBC connections reach it by the same
 * generated name.
 */
#include "support/PostgresDatabase.h"

#include <unistd.h>

#include <exception>
#include <utility>

#include "support/Script.h"

namespace corvane::test {

PostgresDatabase::PostgresDatabase(std::string port, const std::string& label)
    : port(std::move(port)) {
    // Counts per process: label "job" in process 812 gives job_812_1, then job_812_2. The name
    // stands unquoted in the SQL, so the label must be a plain lower-case identifier.
    static int made = 0;
    database = label + "_" + std::to_string(getpid()) + "_" + std::to_string(++made);
    runPostgres("DROP DATABASE IF EXISTS " + database + "; CREATE DATABASE " + database +
                " ENCODING 'UTF8' TEMPLATE template0;");
}

PostgresDatabase::~PostgresDatabase() {
    try {
        runPostgres("DROP DATABASE IF EXISTS " + database + " WITH (FORCE);");
    } catch (const std::exception&) {
        // Left on a throwaway cluster; the next run of the same process id drops it first.
    }
}

void PostgresDatabase::run(const std::string& script) const {
    runPostgres(script, database);
}

source::ConnectionValues PostgresDatabase::connectionValues() const {
    return {"PostgreSQL Unicode", "127.0.0.1", database, "postgres", "", port};
}

}  // namespace corvane::test
