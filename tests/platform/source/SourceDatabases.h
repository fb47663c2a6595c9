#pragma once
/// The real ODBC databases the source tests run on: an SQLite3 file (no server) and the
/// PostgreSQL cluster started by scripts/pg.sh, found through CORVANE_PG_PORT.

#include <string>
#include <string_view>

#include "platform/source/Connection.h"

namespace corvane::test {

/// The SQLite3 driver on `databaseFile`, made empty first when it is not there.
source::ConnectionValues sqliteValues(const std::string& databaseFile);

/// False when CORVANE_PG_PORT is not set.
bool postgresValues(source::ConnectionValues& values);
/// True when CORVANE_REQUIRE_SERVERS=1: a missing server is then a failure, not a skip.
bool serversRequired();

/// Runs statements that return no rows (DDL, INSERT) on the database of `values`, committed,
/// through the database's own client: the program's source connection only reads.
void execute(const source::ConnectionValues& values, const std::string& sql);

}  // namespace corvane::test

/// In a fixture's SetUp: fills `values` for PostgreSQL and connects `connection` with them, or
/// skips (fails when servers are required) when no cluster was started.
#define CONNECT_POSTGRES_OR_SKIP(connection, values)                          \
    do {                                                                      \
        if (!::corvane::test::postgresValues(values)) {                       \
            if (::corvane::test::serversRequired()) {                         \
                FAIL() << "CORVANE_PG_PORT is not set (start scripts/pg.sh)"; \
            }                                                                 \
            GTEST_SKIP() << "CORVANE_PG_PORT is not set";                     \
        }                                                                     \
        (connection).open(values);                                            \
    } while (false)
