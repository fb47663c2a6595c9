/*
 * Makes the database file a test runs on and takes it away again, on the embedded engine or
 * through the server that the environment names. The constructor settles the path, the connection
 * name and the password before it creates the database, and the destructor disconnects and then
 * deletes the same path.
 */
#include "support/ArchiveKind.h"

#include <unistd.h>

#include <filesystem>

#include "support/ArchiveSql.h"
#include "support/TempDir.h"

namespace corvane::test {

std::string archiveKindName(const ::testing::TestParamInfo<ArchiveKind>& info) {
    return info.param == ArchiveKind::SERVER ? "Server" : "Embedded";
}

bool TestArchive::serverConfigured() {
    return !environment("CORVANE_FB_SERVER").empty() &&
           !environment("CORVANE_FB_SERVER_DIR").empty();
}

TestArchive::TestArchive(ArchiveKind kind, const std::string& folder, const std::string& label)
    : credentials(sysdbaOptions()) {
    const std::string fileName = label + "-" + std::to_string(getpid()) + ".fdb";
    if (kind == ArchiveKind::SERVER) {
        file = environment("CORVANE_FB_SERVER_DIR") + "/" + fileName;
        // With host "h" and file "/d/a-7.fdb" the name is "h:/d/a-7.fdb"; `file` keeps the bare
        // path, which the removals need.
        databaseName = environment("CORVANE_FB_SERVER") + ":" + file;
        credentials.password = environment("CORVANE_FB_SERVER_PASSWORD");
    } else {
        file = folder + "/" + fileName;
        databaseName = file;
    }
    // Process ids are reused, so a run that died may have left this name behind; a missing file is
    // no error.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    archive.create(databaseName, credentials);
}

TestArchive::~TestArchive() {
    try {
        archive.disconnect();
    } catch (const std::exception&) {
        // The file goes all the same; a test that cared has already failed.
    }
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

}  // namespace corvane::test
