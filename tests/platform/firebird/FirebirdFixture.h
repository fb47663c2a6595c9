#pragma once
/// A fresh Firebird database on the embedded engine for each test, in its own temporary folder,
/// with helpers to run a statement or count rows in a transaction of their own.

#include <gtest/gtest.h>

#include <string>

#include "platform/firebird/Database.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "support/TempDir.h"

namespace corvane::fb::test {

inline AttachmentOptions sysdba() {
    AttachmentOptions options;
    options.user = "SYSDBA";
    options.password = "masterkey";
    return options;
}

class FirebirdFixture : public ::testing::Test {
protected:
    FirebirdFixture()
        : folder(::testing::UnitTest::GetInstance()->current_test_info()->name()),
          path(folder.file("test.fdb")) {
        database.create(path, sysdba());
    }

    /// Runs `sql` in a new transaction of its own and commits it.
    void run(const std::string& sql) {
        Transaction transaction(database);
        Statement statement(database, transaction);
        statement.prepare(sql);
        statement.execute();
        transaction.commit();
    }

    /// The first column of the first row of `sql`, as text, read in `transaction`.
    static std::string scalar(Database& database, Transaction& transaction,
                              const std::string& sql) {
        Statement statement(database, transaction);
        statement.prepare(sql);
        statement.execute();
        EXPECT_TRUE(statement.fetch()) << sql;
        return statement.asString(statement.fieldName(0));
    }

    /// The number of rows of `table` seen by a new read-committed transaction.
    int count(const std::string& table) {
        Transaction transaction(database,
                                {TransactionItem::READ_COMMITTED, TransactionItem::REC_VERSION});
        int result = std::stoi(scalar(database, transaction, "select count(*) from " + table));
        transaction.commit();
        return result;
    }

    corvane::test::TempDir folder;
    std::string path;
    Database database;
};

}  // namespace corvane::fb::test
