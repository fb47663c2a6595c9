#pragma once
/// The two kinds of archive a test can run on: a file opened through the embedded engine, or a
/// file opened through the Firebird server on loopback (CORVANE_FB_SERVER, with the password in
/// CORVANE_FB_SERVER_PASSWORD and a folder it can write in CORVANE_FB_SERVER_DIR). A test
/// parametrised by the kind runs the same body on both.

#include <gtest/gtest.h>

#include <string>

#include "platform/firebird/Database.h"

namespace corvane::test {

enum class ArchiveKind { EMBEDDED, SERVER };

/// The kinds, for INSTANTIATE_TEST_SUITE_P, and a test name's suffix for each.
inline const auto archiveKinds = ::testing::Values(ArchiveKind::EMBEDDED, ArchiveKind::SERVER);
std::string archiveKindName(const ::testing::TestParamInfo<ArchiveKind>& info);

/// A fresh archive database of one kind, created and connected; its file is removed when the
/// guard goes away. `label` and the process id name the file, so that runs sharing the server
/// keep apart.
class TestArchive {
public:
    /// True when the server is configured. When it is not, a test on it is skipped, or fails
    /// when CORVANE_REQUIRE_SERVERS is 1.
    static bool serverConfigured();

    TestArchive(ArchiveKind kind, const std::string& folder, const std::string& label);
    ~TestArchive();
    TestArchive(const TestArchive&) = delete;
    TestArchive& operator=(const TestArchive&) = delete;

    fb::Database& database() { return archive; }
    /// The options the archive was made with (the server's password on the server).
    const fb::AttachmentOptions& options() const { return credentials; }
    /// The name the database was created with.
    const std::string& name() const { return databaseName; }

private:
    std::string file;
    std::string databaseName;
    fb::AttachmentOptions credentials;
    fb::Database archive;
};

}  // namespace corvane::test
