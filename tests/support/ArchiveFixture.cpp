/*
 * Gives a test its own temporary folder and archive database, with helpers to run SQL and read
 * results back. The constructor picks the kind of archive and creates it, unless a server is
 * needed and none is configured. SetUp then turns a missing archive into a skip or a failure,
 * before the test body can use it.
 */
#include "support/ArchiveFixture.h"

#include <algorithm>

#include "support/ArchiveSql.h"

namespace corvane::test {

namespace {

/// The running test's name, fit for a file name ("Suite.Name/Embedded" has a '/').
std::string testLabel() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // For the test Suite.Name/Embedded this gives Suite-Name-Embedded. A slash left in would be
    // read as a folder.
    std::string label = std::string(info->test_suite_name()) + "-" + info->name();
    std::replace(label.begin(), label.end(), '/', '-');
    return label;
}

}  // namespace

ArchiveFixture::ArchiveFixture() : temp(testLabel()) {
    // With no server the pointer stays null. GoogleTest cannot skip or fail fatally from a
    // constructor, so SetUp does it.
    if (kind() == ArchiveKind::EMBEDDED || TestArchive::serverConfigured()) {
        testArchive = std::make_unique<TestArchive>(kind(), temp.path().string(), testLabel());
    }
}

void ArchiveFixture::SetUp() {
    if (!testArchive) {
        // Makes a run that must cover the servers fail, where it would otherwise pass with skipped
        // tests. FAIL returns, so the skip below is not reached.
        if (environment("CORVANE_REQUIRE_SERVERS") == "1") {
            FAIL() << "CORVANE_FB_SERVER or CORVANE_FB_SERVER_DIR is not set";
        }
        GTEST_SKIP() << "no Firebird server (run scripts/test.sh)";
    }
}

ArchiveKind ArchiveFixture::kind() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // GetParam() may be called only in a parameterised test, hence the check of value_param()
    // first. Plain tests use the embedded engine.
    return info != nullptr && info->value_param() != nullptr ? GetParam() : ArchiveKind::EMBEDDED;
}

void ArchiveFixture::archive(const std::string& sql) {
    executeCommitted(database(), sql);
}

void ArchiveFixture::archive(const std::vector<std::string>& statements) {
    // Statements run in the order given, so a later one can use a table made by an earlier one.
    for (const auto& sql : statements) {
        archive(sql);
    }
}

void ArchiveFixture::forEachArchiveRow(const std::string& sql,
                                       const std::function<void(fb::Statement&)>& row) {
    forEachRow(database(), sql, row);
}

std::vector<std::string> ArchiveFixture::archiveRows(const std::string& sql) {
    return rowsAsText(database(), sql);
}

int ArchiveFixture::count(const std::string& table) {
    // REC_VERSION reads the last committed version of a row, so another transaction's pending
    // change does not block the count.
    fb::Transaction transaction(
        database(), {fb::TransactionItem::READ_COMMITTED, fb::TransactionItem::REC_VERSION});
    const int result = std::stoi(scalar(transaction, "select count(*) from " + table));
    transaction.commit();
    return result;
}

// Runs in the caller's transaction, so it sees that transaction's uncommitted changes, and leaves
// the commit to the caller. The result is the first column of the first row.
std::string ArchiveFixture::scalar(fb::Transaction& transaction, const std::string& sql) {
    fb::Statement statement(database(), transaction);
    statement.prepare(sql);
    statement.execute();
    EXPECT_TRUE(statement.fetch()) << sql;
    return statement.asString(statement.fieldName(0));
}

}  // namespace corvane::test
