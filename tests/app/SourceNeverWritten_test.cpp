// The source side is only ever read: a run or a check whose source database is not there, or not
// named at all, creates nothing in the site folder, the working folder or the source's folder,
// and never makes a file of the connection text (which holds the source's password).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ChildProcess.h"
#include "app/SiteSnapshot.h"
#include "support/RunFolder.h"
#include "support/TempDir.h"

namespace corvane::test {
namespace {

const std::string passwordSorgente = "Src-Secret-91";

TEST(SourceNeverWritten, AMissingSourceIsNeitherCreatedNorNamedAfterTheConnection) {
    const struct {
        const char* label;
        bool keyPresent;  // DBSORGENTE_DB written in the parameter file
        bool missingFile;
        const char* said;  // on standard output (the memo) or, for a check, its FAIL line
    } cases[] = {
        {"key missing", false, false,
         "DBSORGENTE_DB is empty, and the ODBC driver \"SQLite3\" needs it; nothing was "
         "connected"},
        {"key empty", true, false,
         "DBSORGENTE_DB is empty, and the ODBC driver \"SQLite3\" needs it; nothing was "
         "connected"},
        {"file missing", true, true, "Failed to connect to the source: "},
    };
    for (const auto& row : cases) {
        for (const bool check : {false, true}) {
            SCOPED_TRACE(std::string(row.label) + (check ? ", --check" : ", run"));
            RunFolder site("app-source-unwritten");
            TempDir working("app-source-working");
            TempDir sourceFolder("app-source-folder");
            std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", site.executable());
            const std::string missing = sourceFolder.file("sorgente.db");
            std::string parameters =
                site.configSection({{"DBSORGENTE_DB", row.missingFile ? missing : ""},
                                    {"DBSORGENTE_SERVER", "localhost"},
                                    {"DBSORGENTE_USER", "corvane"},
                                    {"DBSORGENTE_PWD", passwordSorgente}});
            if (row.keyPresent && !row.missingFile) {
                parameters += "DBSORGENTE_DB=\r\n";
            }
            site.temp.write("ParametriCorvane.ini", parameters);
            site.createUserDatabase();
            site.createArchive({});
            const auto siteBefore = folderNames(site.temp.dir());

            std::string command = "cd '" + working.dir() + "' && exec '" + site.executable() + "'";
            if (check) {
                command += " --check";
            }
            const auto result = runChild("/bin/sh", {"-c", command});

            ASSERT_TRUE(result.exited) << result.err;
            EXPECT_EQ(result.status, 1) << result.out << result.err;
            EXPECT_NE(result.out.find(row.said), std::string::npos) << result.out;
            EXPECT_EQ(folderNames(site.temp.dir()), siteBefore);
            EXPECT_EQ(folderNames(working.dir()), std::vector<std::string>{});
            EXPECT_EQ(folderNames(sourceFolder.dir()), std::vector<std::string>{});
            EXPECT_EQ(result.out.find(passwordSorgente), std::string::npos) << result.out;
            EXPECT_EQ(result.err.find(passwordSorgente), std::string::npos) << result.err;
        }
    }
}

}  // namespace
}  // namespace corvane::test
