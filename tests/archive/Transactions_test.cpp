/*
 * Checks how archive transactions are configured, started and ended. The first two tests need no
 * database: they turn a set of option bits into parameter lines. The others work on a UTENTI table
 * with a single key column, so that row counts show what a transaction can see or has left behind.
 * The last group adds a second connection to the same archive, because a table reservation shows
 * its effect when another connection runs into it. Two of its tests use a helper thread, which
 * commits or requests a stop while the main thread is blocked.
 */
#include "archive/Transactions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "platform/firebird/FirebirdError.h"
#include "platform/firebird/Statement.h"
#include "platform/rtl/StopRequest.h"
#include "support/ArchiveFixture.h"
#include "support/ArchiveSql.h"
#include "support/ErrorOf.h"
#include "support/TempDir.h"

namespace corvane {
namespace {

struct OptionCase {
    const char* name;
    std::int32_t options;
    std::vector<std::string> lines;
};

// Lines come out in ascending bit order: 132 is 4 + 128, bits 2 and 7, giving concurrency and then
// nowait; 163840 is 32768 + 131072, bits 15 and 17. Bits 0, 21, 25 and the sign bit add no line
// and raise no error.
TEST(ApplicaOpzioniTransazione, TurnsBitsIntoParameterLines) {
    const std::vector<OptionCase> cases = {
        {"empty set", 0, {}},
        {"concurrency nowait", 132, {"isc_tpb_concurrency", "isc_tpb_nowait"}},
        {"read committed", 163840, {"isc_tpb_read_committed", "isc_tpb_rec_version"}},
        {"bit 0 and bits above 20 ignored",
         132 | 1 | (1 << 21) | (1 << 25) | static_cast<std::int32_t>(0x80000000u),
         {"isc_tpb_concurrency", "isc_tpb_nowait"}},
        {"first and last item",
         (1 << 1) | (1 << 20),
         {"isc_tpb_consistency", "isc_tpb_no_auto_undo"}},
    };
    for (const auto& c : cases) {
        fb::TransactionOptions transaction;
        ApplicaOpzioniTransazione(transaction, c.options);
        EXPECT_EQ(transaction.lines(), c.lines) << c.name;
    }
}

// Options are appended: the line set at construction stays first and those for 132 follow it.
TEST(ApplicaOpzioniTransazione, KeepsLinesAlreadyThere) {
    fb::TransactionOptions transaction{fb::TransactionItem::WRITE};
    ApplicaOpzioniTransazione(transaction, 132);
    EXPECT_EQ(transaction.lines(),
              (std::vector<std::string>{"isc_tpb_write", "isc_tpb_concurrency", "isc_tpb_nowait"}));
}

class ArchiveDatabase : public test::ArchiveFixture {
protected:
    // Created in the constructor, so the table is there before a derived SetUp opens a further
    // connection. Its primary key is what makes the duplicate inserts below fail.
    ArchiveDatabase() { archive("CREATE TABLE UTENTI (CODICE INTEGER NOT NULL PRIMARY KEY)"); }

    // Lets a test count through a temporary transaction. A named parameter is an lvalue, so this
    // calls the overload below and does not recurse.
    std::int32_t count(fb::Transaction&& transaction) { return count(transaction); }
    std::int32_t count(fb::Transaction& transaction) {
        fb::Statement query(database(), transaction);
        query.prepare("SELECT COUNT(*) AS N FROM UTENTI");
        query.execute();
        EXPECT_TRUE(query.fetch());
        return query.asInteger("N");
    }

    void insert(fb::Transaction& transaction, std::int32_t codice) {
        fb::Statement statement(database(), transaction);
        statement.prepare("INSERT INTO UTENTI (CODICE) VALUES (:CODICE)");
        statement.setInt("CODICE", codice);
        statement.execute();
    }
};

TEST_F(ArchiveDatabase, NoDatabaseIsRefusedByName) {
    EXPECT_EQ(test::messageOf<fb::FirebirdError>([] { NuovaTransazione(nullptr, 0); }),
              "No databases are listed in transaction component");
}

TEST_F(ArchiveDatabase, DatabaseNotConnectedRefusesToStart) {
    fb::Database closed;
    EXPECT_EQ(test::messageOf<fb::FirebirdError>([&] { NuovaTransazione(&closed, 0); }),
              "Database not connected");
}

TEST_F(ArchiveDatabase, TransactionsOnOneConnectionAreIndependent) {
    fb::Transaction writer = NuovaTransazione(&database(), 0);
    // Started before the insert on purpose: the same transaction has to count 0 and later 1, which
    // a snapshot taken at its start could not do.
    fb::Transaction reader = NuovaTransazioneLettura(&database());
    EXPECT_TRUE(writer.isActive());
    EXPECT_TRUE(reader.isActive());

    insert(writer, 1);
    EXPECT_EQ(count(writer), 1);
    EXPECT_EQ(count(reader), 0) << "uncommitted work of another transaction is visible";
    writer.commit();
    EXPECT_EQ(count(reader), 1) << "read committed sees the commit";
}

TEST_F(ArchiveDatabase, ConcurrentPresetFailsAtOnceOnALockConflict) {
    fb::Transaction first = NuovaTransazioneConcorrente(&database());
    fb::Transaction second = NuovaTransazioneConcorrente(&database());
    insert(first, 5);
    const auto error = test::errorOf<fb::FirebirdError>([&] { insert(second, 5); });
    // The second insert does not wait for the first transaction to end: the key it holds,
    // though not committed, refuses the row at once.
    EXPECT_EQ(std::string(error.what()),
              "violation of PRIMARY or UNIQUE KEY constraint \"INTEG_2\" on table \"UTENTI\"\n"
              "-Problematic key value is (\"CODICE\" = 5)");
    EXPECT_EQ(error.iscCode(), 335544665L);  // isc_unique_key_violation
    EXPECT_EQ(error.sqlState(), "23000");
    first.rollback();
}

TEST_F(ArchiveDatabase, RetainingKeepsTheTransactionActive) {
    fb::Transaction transaction = NuovaTransazione(&database(), 0);
    insert(transaction, 1);
    transaction.commitRetaining();
    EXPECT_TRUE(transaction.isActive());
    insert(transaction, 2);
    // Undoes the work since the retaining commit: row 2 goes and row 1 stays, hence the count of
    // 1.
    transaction.rollbackRetaining();
    EXPECT_TRUE(transaction.isActive());
    EXPECT_EQ(count(transaction), 1);
}

TEST_F(ArchiveDatabase, ClosingTheConnectionRollsBackWhatWasNotCommitted) {
    fb::Transaction committed = NuovaTransazione(&database(), 0);
    insert(committed, 1);
    committed.commitRetaining();
    insert(committed, 2);
    fb::Transaction pending = NuovaTransazione(&database(), 0);
    insert(pending, 3);

    // Rows 2 and 3 are uncommitted here, in two transactions; row 1 was kept by the retaining
    // commit. Disconnecting ends both transactions, so one row is left after the reconnect.
    database().disconnect();
    EXPECT_FALSE(committed.isActive());
    EXPECT_FALSE(pending.isActive());

    database().connect(archiveName(), test::sysdbaOptions());
    EXPECT_EQ(count(NuovaTransazioneLettura(&database())), 1);
}

TEST_F(ArchiveDatabase, DuplicateKeyNamesThePrimaryViolationAndLeavesTheTransactionUsable) {
    fb::Transaction transaction = NuovaTransazione(&database(), 0);
    insert(transaction, 1);
    const auto message = test::messageOf<fb::FirebirdError>([&] { insert(transaction, 1); });
    EXPECT_NE(message.find("violation of PRIMARY"), std::string::npos) << message;
    // The refused insert takes back its own work and not what came before it, so rows 1 and 2 are
    // committed together.
    insert(transaction, 2);
    transaction.commit();
    EXPECT_EQ(count(NuovaTransazioneLettura(&database())), 2);
}

TEST_F(ArchiveDatabase, EsisteTabellaComparesTheNameExactly) {
    // System tables count as existing. The names with a quote, the empty one and the one of 80
    // characters must give a plain false and not an SQL error.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"UTENTI", true},   {"utenti", false},      {"UTENTI'", false},
        {"O'BRIEN", false}, {"RDB$DATABASE", true}, {std::string(80, 'X'), false},
        {"", false},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(EsisteTabella(database(), name), expected) << name;
    }
}

// Two runs of one job, each on a connection of its own (through the server, from two machines).
class ReservedTables : public ArchiveDatabase {
protected:
    void SetUp() override {
        ArchiveDatabase::SetUp();
        other.connect(archiveName(), testArchive->options());
    }

    // A statement takes its connection as well as its transaction, so one begun on `other` cannot
    // go through count(), which uses database().
    std::int32_t countOnOther(fb::Transaction& transaction) {
        fb::Statement query(other, transaction);
        query.prepare("SELECT COUNT(*) AS N FROM UTENTI");
        query.execute();
        EXPECT_TRUE(query.fetch());
        return query.asInteger("N");
    }

    fb::Database other;
    // Seconds a reservation waits for another.
    int attesa = 2;
};

TEST_P(ReservedTables, ASecondReservationWaitsForTheFirstAndThenSeesItsWork) {
    fb::Transaction first = NuovaTransazioneRiservata(&database(), {"UTENTI"}, attesa);
    insert(first, 1);

    // Readers are not held up.
    fb::Transaction reader = NuovaTransazione(&other, 0);
    EXPECT_EQ(countOnOther(reader), 0);
    reader.rollback();

    // Past the wait the second gives up with the server's lock time-out.
    const auto started = std::chrono::steady_clock::now();
    const auto error = test::errorOf<fb::FirebirdError>(
        [&] { NuovaTransazioneRiservata(&other, {"UTENTI"}, attesa); });
    EXPECT_TRUE(fb::isLockConflict(error)) << error.what();
    // Half of the 2-second wait: loose enough for coarse timing, yet it still tells a real wait
    // from an immediate refusal.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1000));

    // Within the wait it starts once the first has committed, and sees what it committed.
    std::thread committer([&] {
        // Well inside the 2-second wait, so the commit comes while the main thread is blocked in
        // the reservation below. Until the join, `first` belongs to this thread alone.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        first.commit();
    });
    fb::Transaction second = NuovaTransazioneRiservata(&other, {"UTENTI"}, attesa);
    committer.join();
    EXPECT_EQ(countOnOther(second), 1);
}

// A stop does not wait for the other run: the wait is cancelled at once.
TEST_P(ReservedTables, AStopEndsTheWait) {
    // Far above the 10 seconds allowed at the end, so the test cannot pass because the reservation
    // timed out by itself.
    attesa = 60;
    fb::Transaction first = NuovaTransazioneRiservata(&database(), {"UTENTI"}, attesa);
    const auto started = std::chrono::steady_clock::now();
    std::thread stopper([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        rtl::StopRequest::request(SIGTERM);
    });
    const auto error = test::errorOf<fb::FirebirdError>(
        [&] { NuovaTransazioneRiservata(&other, {"UTENTI"}, attesa); });
    // The join comes before the reset: if the wait ended early, the request could otherwise arrive
    // after the reset and stay set for later tests.
    stopper.join();
    rtl::StopRequest::reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << error.what();
}

// The reserving transaction is the table's only writer, even among the transactions of its own
// connection: a job does all its writing of the table in it.
TEST_P(ReservedTables, OnlyTheReservingTransactionWrites) {
    fb::Transaction first = NuovaTransazioneRiservata(&database(), {"UTENTI"}, attesa);
    // Starting succeeds although the table is reserved; the refusal comes at the insert.
    fb::Transaction same = NuovaTransazioneConcorrente(&database());  // does not wait
    const auto error = test::errorOf<fb::FirebirdError>([&] { insert(same, 2); });
    EXPECT_TRUE(fb::isLockConflict(error)) << error.what();
    insert(first, 2);
    first.commit();
    // The refused transaction is still usable, and its insert passes once the reservation has
    // ended. Rows 2 and 3 make up the final count.
    insert(same, 3);
    same.commit();
    // Qualified because the count overloads of ArchiveDatabase hide this one, which takes a table
    // name.
    EXPECT_EQ(test::ArchiveFixture::count("UTENTI"), 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReservedTables, test::archiveKinds, test::archiveKindName);

}  // namespace
}  // namespace corvane
