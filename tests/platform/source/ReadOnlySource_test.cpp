// The source is only ever read: whatever a configured statement would write is refused or undone,
// on each driver the tests have.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "SourceDatabases.h"
#include "platform/source/OdbcError.h"
#include "platform/source/Query.h"
#include "support/ErrorOf.h"
#include "support/Script.h"
#include "support/TempDir.h"

namespace corvane::source {
namespace {

enum class Driver { SQLITE, POSTGRES };

std::string driverName(const testing::TestParamInfo<Driver>& info) {
    return info.param == Driver::SQLITE ? "SQLite3" : "PostgreSQL";
}

class ReadOnlySource : public testing::TestWithParam<Driver> {
protected:
    void SetUp() override {
        if (GetParam() == Driver::SQLITE) {
            values = test::sqliteValues(folder.file("source.db"));
            connection.open(values);
        } else {
            CONNECT_POSTGRES_OR_SKIP(connection, values);
        }
        test::execute(values, "CREATE TABLE " + table + " (id INTEGER PRIMARY KEY, name " +
                                  "VARCHAR(20)); INSERT INTO " + table +
                                  " VALUES (1, 'uno'); INSERT INTO " + table +
                                  " VALUES (2, 'due')");
    }
    void TearDown() override {
        if (GetParam() == Driver::POSTGRES && !values.driver.empty()) {
            test::execute(values, "DROP TABLE IF EXISTS " + table + "; DROP TABLE IF EXISTS " +
                                      table + "_new");
        }
    }

    // Every table of the test and every row of its own, as the database's own client sees them.
    std::string contents() const {
        if (GetParam() == Driver::SQLITE) {
            return test::readCommand("sqlite3 '" + values.database + "' .dump");
        }
        return test::readCommand(
            "psql -At -X -h 127.0.0.1 -p " + values.port +
            " -U postgres -d corvane_test -c \"SELECT string_agg(table_name, ',' ORDER BY "
            "table_name) FROM information_schema.tables WHERE table_name LIKE '" +
            table + "%'\" -c \"SELECT id || ' ' || name FROM " + table + " ORDER BY id\"");
    }

    test::TempDir folder{"source-readonly"};
    ConnectionValues values;
    Connection connection;
    // Runs of the suite may share the PostgreSQL cluster.
    const std::string table = "source_guard_" + std::to_string(getpid());
};

TEST_P(ReadOnlySource, WritingStatementsLeaveTheSourceAsItWas) {
    const std::string noRows = "The statement returned no result set, so there are no rows to copy";
    // The engine refuses them (SQLite's query_only), or psqlODBC on a connection marked
    // read-only.
    const bool sqlite = GetParam() == Driver::SQLITE;
    const std::string readOnly =
        sqlite ? "[SQLite]attempt to write a readonly database"
               : "Connection is readonly, only select statements are allowed.";
    const struct {
        std::string sql;
        std::string message;  // empty: the statement returns rows, and is undone when it ends
    } cases[] = {
        {"DELETE FROM " + table + " WHERE id = 1", readOnly},
        {"UPDATE " + table + " SET name = 'tre'", readOnly},
        {"CREATE TABLE " + table + "_new (id INTEGER)", readOnly},
        {"INSERT INTO " + table + " VALUES (3, 'tre')", readOnly},
        // PostgreSQL reads it as a SELECT: the rollback at its end undoes the deletion.
        {sqlite ? "DELETE FROM " + table + " RETURNING id"
                : "WITH gone AS (DELETE FROM " + table + " RETURNING id) SELECT id FROM gone",
         sqlite ? readOnly : ""},
        // Writes nothing and returns nothing: there is nothing to copy.
        {sqlite ? "PRAGMA foreign_keys = ON" : "SET datestyle TO ISO", sqlite ? noRows : readOnly},
    };
    const std::string before = contents();
    ASSERT_NE(before.find("uno"), std::string::npos) << before;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.sql);
        {
            Query query(connection);
            if (row.message.empty()) {
                query.open(row.sql);
                EXPECT_EQ(query.asInteger(0), 1);
            } else {
                const auto message = test::messageOf<OdbcError>([&] { query.open(row.sql); });
                EXPECT_NE(message.find(row.message), std::string::npos) << message;
                EXPECT_FALSE(query.isOpen());
            }
        }
        EXPECT_EQ(contents(), before);
        // The connection goes on reading.
        Query check(connection);
        check.open("SELECT name FROM " + table + " ORDER BY id");
        EXPECT_EQ(check.asString(0), "uno");
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, ReadOnlySource, testing::Values(Driver::SQLITE, Driver::POSTGRES),
                         driverName);

}  // namespace
}  // namespace corvane::source
