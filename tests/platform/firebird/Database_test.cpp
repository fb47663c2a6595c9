/*
 * Exercises opening, creating and closing a Firebird database, and what becomes of the
 * transactions and statements that depend on the connection. Each test starts with the fixture's
 * database already open, so tests of connecting either close that one first or use a second
 * Database object. Failures are caught as FirebirdError and checked by message, code or I/O fault,
 * and afterwards the object must report that it is not connected.
 */
#include "platform/firebird/Database.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/firebird/FirebirdError.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "support/ArchiveFixture.h"
#include "support/ArchiveSql.h"
#include "support/ErrorOf.h"
#include "support/SilentServer.h"

namespace corvane::fb {
namespace {

using DatabaseTest = test::ArchiveFixture;

TEST_F(DatabaseTest, CreatedDatabaseIsConnectedAndCanBeReopened) {
    EXPECT_TRUE(database().isConnected());
    EXPECT_EQ(database().name(), archiveName());
    archive("create table T (ID integer)");
    archive("insert into T values (1)");

    database().disconnect();
    EXPECT_FALSE(database().isConnected());
    database().disconnect();  // a second time does nothing

    database().connect(archiveName(), test::sysdbaOptions());
    EXPECT_TRUE(database().isConnected());
    // Counted through the new connection, so the row must have reached the file and not just the
    // old attachment.
    EXPECT_EQ(count("T"), 1);
}

TEST_F(DatabaseTest, NewDatabaseUsesUtf8AndGivenDialect) {
    Transaction transaction(database());
    // The system tables hold names in fixed-width columns padded with blanks, hence the trim.
    EXPECT_EQ(scalar(transaction, "select trim(rdb$character_set_name) from rdb$database"), "UTF8");
    EXPECT_EQ(scalar(transaction, "select mon$sql_dialect from mon$database"), "3");
    EXPECT_EQ(scalar(transaction, "select mon$page_size from mon$database"), "4096");
}

TEST_F(DatabaseTest, ConnectingTwiceIsRefused) {
    EXPECT_EQ(test::messageOf<FirebirdError>(
                  [&] { database().connect(archiveName(), test::sysdbaOptions()); }),
              "Database " + archiveName() + " is already connected");
    // The message names the database that is open, not the file that was asked for.
    EXPECT_EQ(test::messageOf<FirebirdError>(
                  [&] { database().create(temp.file("other.fdb"), test::sysdbaOptions()); }),
              "Database " + archiveName() + " is already connected");
}

// The engine's I/O error names its file and the system's reason, so that a caller can tell a
// file of its own (the lock folder's, say) from the database and say what to mend.
TEST_F(DatabaseTest, AnIoErrorNamesItsFileAndTheSystemsReason) {
    // The folder itself is missing, so the system's reason is ENOENT whatever the file is called.
    const std::string missing = temp.file("no-such-folder") + "/archivio.fdb";
    Database other;
    const auto error =
        test::errorOf<FirebirdError>([&] { other.connect(missing, test::sysdbaOptions()); });
    EXPECT_TRUE(error.ioError()) << error.what();
    EXPECT_EQ(error.ioFault().file, missing);
    EXPECT_EQ(error.ioFault().systemError, ENOENT);
    // Any other error names no file.
    const auto refused = test::errorOf<FirebirdError>([&] {
        // An unknown table fails while the SQL is being prepared, with no file operation involved.
        Transaction transaction(database());
        Statement statement(database(), transaction);
        statement.prepare("select * from NO_SUCH_TABLE");
    });
    EXPECT_FALSE(refused.ioError());
    EXPECT_EQ(refused.ioFault().file, "");
}

TEST_F(DatabaseTest, AttachmentOptionsReachTheConnection) {
    // A role is chosen when attaching, so it has to exist and be granted before the connection is
    // opened again with it.
    archive("create role CORVANE_READER");
    archive("grant CORVANE_READER to user SYSDBA");
    database().disconnect();
    AttachmentOptions options = test::sysdbaOptions();
    options.role = "CORVANE_READER";
    options.characterSet = "WIN1252";
    database().connect(archiveName(), options);
    EXPECT_TRUE(database().isConnected());
    Transaction transaction(database());
    // The monitoring table has a row for each attachment. The condition picks this connection's
    // own row, and the join turns its numeric character set id into a name.
    EXPECT_EQ(scalar(transaction,
                     "select trim(c.rdb$character_set_name) from mon$attachments a "
                     "join rdb$character_sets c on c.rdb$character_set_id = a.mon$character_set_id "
                     "where a.mon$attachment_id = current_connection"),
              "WIN1252");
    EXPECT_EQ(scalar(transaction, "select trim(current_role) from rdb$database"), "CORVANE_READER");
}

TEST_F(DatabaseTest, MissingDatabaseGivesServerMessage) {
    Database other;
    const auto error = test::errorOf<FirebirdError>(
        [&] { other.connect(temp.file("missing.fdb"), test::sysdbaOptions()); });
    // The wording belongs to the server, so the test asks just for the file's name in it and a
    // code other than zero.
    EXPECT_NE(std::string(error.what()).find("missing.fdb"), std::string::npos) << error.what();
    EXPECT_NE(error.iscCode(), 0);
    EXPECT_FALSE(other.isConnected());
}

TEST_F(DatabaseTest, ApostropheInFileNameIsJustPartOfTheName) {
    // In SQL text an apostrophe ends a string literal, so a name pasted into a statement as it
    // stands would be cut at "it". Finding the file under exactly this name shows that it was
    // neither cut nor written with the quote doubled.
    std::string quoted = temp.file("it's.fdb");
    Database other;
    other.create(quoted, test::sysdbaOptions());
    EXPECT_TRUE(std::filesystem::exists(quoted));
    other.disconnect();
    other.connect(quoted, test::sysdbaOptions());
    EXPECT_TRUE(other.isConnected());
}

TEST_F(DatabaseTest, CreatingOverAnExistingFileFails) {
    archive("create table KEEP (ID integer)");
    // Closed first, so that the failure comes from the file being there and not from a database in
    // use.
    database().disconnect();
    Database other;
    // The server's message has three parts, joined by a line break and a dash.
    EXPECT_EQ(
        test::messageOf<FirebirdError>([&] { other.create(archiveName(), test::sysdbaOptions()); }),
        "I/O error during \"open O_CREAT\" operation for file \"" + archiveName() +
            "\"\n-Error while trying to create file\n-File exists");
    EXPECT_FALSE(other.isConnected());

    database().connect(archiveName(), test::sysdbaOptions());
    EXPECT_EQ(count("KEEP"), 0);  // the table is still there: nothing was overwritten
}

// Disconnecting with work still uncommitted must end that work and also tell the Transaction
// object, which would otherwise believe it is active on a connection that is gone.
TEST_F(DatabaseTest, DisconnectRollsBackActiveTransactions) {
    archive("create table T (ID integer)");
    Transaction pending(database());
    Statement insert(database(), pending);
    insert.prepare("insert into T values (1)");
    insert.execute();

    database().disconnect();
    EXPECT_FALSE(pending.isActive());

    database().connect(archiveName(), test::sysdbaOptions());
    EXPECT_EQ(count("T"), 0);
}

// A statement belongs to the connection it was prepared on. Opening the same Database object again
// does not revive it: execute and fetch go on refusing until it is prepared anew.
TEST_F(DatabaseTest, StatementsOutlivingTheConnectionFailCleanly) {
    archive("create table T (ID integer)");
    Transaction transaction(database());
    Statement select(database(), transaction);
    select.prepare("select ID from T");
    select.execute();
    database().disconnect();
    EXPECT_EQ(test::messageOf<FirebirdError>([&] { select.execute(); }),
              "Database not connected: the statement's connection was closed");

    database().connect(archiveName(), test::sysdbaOptions());
    EXPECT_EQ(
        test::messageOf<FirebirdError>([&] { select.fetch(); }),
        "Database not connected: the statement's connection was closed");  // its cursor belonged to
                                                                           // the old connection
    EXPECT_EQ(test::messageOf<FirebirdError>([&] { select.execute(); }),
              "Database not connected: the statement's connection was closed");
    // The disconnection ended the transaction too. It is started before the prepare, which needs
    // an active transaction.
    transaction.start();
    select.prepare("select ID from T");
    select.execute();
    // The table is empty, so a working statement reports no row instead of an error.
    EXPECT_FALSE(select.fetch());
}

TEST_F(DatabaseTest, TransactionLeftUnendedIsRolledBack) {
    archive("create table T (ID integer)");
    {
        // The block's end destroys the statement before the transaction, in reverse order of
        // declaration, and neither was told to commit.
        Transaction pending(database());
        Statement insert(database(), pending);
        insert.prepare("insert into T values (1)");
        insert.execute();
    }
    EXPECT_EQ(count("T"), 0);
}

using test::SilentServer;

// Connecting and creating must both respect the timeout and end with the same error, so one loop
// runs the two.
TEST_F(DatabaseTest, AServerThatNeverAnswersIsGivenUpAfterTheConnectTimeout) {
    SilentServer server;
    AttachmentOptions options;
    options.user = "SYSDBA";
    options.password = "masterkey";
    options.connectTimeoutSeconds = 2;
    // The form host/port:path makes the client go over TCP instead of opening a local file.
    const std::string name = "127.0.0.1/" + std::to_string(server.port) + ":/tmp/none.fdb";
    for (const bool creating : {false, true}) {
        SCOPED_TRACE(creating ? "create" : "connect");
        // A fresh object for each round, so that the failed connect leaves nothing behind for the
        // create.
        Database attempt;
        // The steady clock is not moved by changes to the system's time.
        const auto start = std::chrono::steady_clock::now();
        const auto error = test::errorOf<FirebirdError>([&] {
            if (creating) {
                attempt.create(name, options);
            } else {
                attempt.connect(name, options);
            }
        });
        EXPECT_EQ(error.iscCode(), 335544421L) << error.what();  // isc_connect_reject
        EXPECT_STREQ(error.what(), "connection rejected by remote interface");
        EXPECT_TRUE(error.serverUnreachable());
        // The timeout is 2 seconds. The other 4 are slack for a slow machine, while a wait without
        // a limit would still fail here.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
        EXPECT_FALSE(attempt.isConnected());
    }
}

}  // namespace
}  // namespace corvane::fb
