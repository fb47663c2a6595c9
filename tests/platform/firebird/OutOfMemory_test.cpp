// Once the client ran out of memory nothing more is asked of it: calls are refused with a message
// that says so, and what the run lets go is left in the engine as it is (not freed, rolled back
// or detached), so that an engine whose allocation failed has nothing left to crash on.

#include "platform/firebird/OutOfMemory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/firebird/FirebirdError.h"
#include "support/ArchiveFixture.h"
#include "support/ArchiveSql.h"
#include "support/ErrorOf.h"

namespace corvane::fb {
namespace {

class OutOfMemoryTest : public test::ArchiveFixture {
protected:
    OutOfMemoryTest() { archive("create table T (ID integer not null primary key)"); }
    void TearDown() override { forgetClientOutOfMemory(); }
};

TEST_F(OutOfMemoryTest, CallsAreRefusedAndNothingIsFreedRolledBackOrDetached) {
    const std::string refusal =
        "Firebird ran out of memory earlier in this run (unable to allocate memory from "
        "operating system): nothing more is asked of it";
    {
        Transaction transaction(database());
        Statement insert(database(), transaction);
        insert.prepare("insert into T (ID) values (1)");
        insert.execute();
        markClientOutOfMemory();
        EXPECT_EQ(test::messageOf<FirebirdError>([&] { insert.execute(); }), refusal);
        Statement another(database(), transaction);
        EXPECT_EQ(
            test::messageOf<FirebirdError>([&] { another.prepare("select count(*) from T"); }),
            refusal);
        EXPECT_EQ(test::messageOf<FirebirdError>([&] { transaction.commit(); }), refusal);
    }
    EXPECT_NO_THROW(database().disconnect());
    EXPECT_FALSE(database().isConnected());
    forgetClientOutOfMemory();

    // Seen from a new connection: the old one is still there, its transaction still active and
    // its insert still prepared; the row it inserted never landed.
    Database observer;
    observer.connect(archiveName(), testArchive->options());
    // What the other connections of the program (not the engine's own) hold.
    const auto others = [&](const std::string& table) {
        return test::rowsAsText(
            observer, "select count(*) from " + table +
                          " where MON$ATTACHMENT_ID <> current_connection and MON$ATTACHMENT_ID in "
                          "(select MON$ATTACHMENT_ID from MON$ATTACHMENTS where MON$SYSTEM_FLAG = "
                          "0)");
    };
    const std::vector<std::string> one{"1"};
    EXPECT_EQ(others("MON$ATTACHMENTS"), one);
    EXPECT_EQ(others("MON$TRANSACTIONS"), one);
    EXPECT_EQ(others("MON$STATEMENTS"), one);
    EXPECT_EQ(test::rowsAsText(observer, "select count(*) from T"), std::vector<std::string>{"0"});
}

}  // namespace
}  // namespace corvane::fb
