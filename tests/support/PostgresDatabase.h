#pragma once
/// A database of its own on the PostgreSQL cluster of the test servers (CORVANE_PG_PORT), for a
/// test whose job names its source tables bare while runs of the suite may share the cluster:
/// made empty (UTF8) when the guard is made, dropped with any session still on it when it goes.
/// Find the port with CORVANE_REQUIRE_POSTGRES first.

#include <string>

#include "platform/source/Connection.h"

namespace corvane::test {

class PostgresDatabase {
public:
    /// The database "<label>_<process id>_<n>" on the cluster at `port`.
    PostgresDatabase(std::string port, const std::string& label);
    ~PostgresDatabase();
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    /// Runs an SQL script on the database with psql, stopping at the first error.
    void run(const std::string& script) const;
    /// The values that connect to it through the PostgreSQL Unicode ODBC driver.
    source::ConnectionValues connectionValues() const;

private:
    std::string port;
    std::string database;
};

}  // namespace corvane::test
