// Whole headless runs of the built program whose archive file the run's user sees but cannot
// open, as on a Windows client whose archive folder is a drive mapped to the server's disk: the
// file belongs to the Firebird server's user and nobody else may read it. With "Nome Server" in
// dati.ini the server opens it and the rows land there; without, the run fails naming the file
// and why both attempts failed. The run goes as user nobody, the server as its own user, so this
// needs root (the test script's servers run as the firebird user then).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ChildProcess.h"
#include "support/ArchiveKind.h"
#include "support/ArchiveSql.h"
#include "support/RunFolder.h"
#include "support/Script.h"

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

struct Through {
    const char* label;
    std::string datiIni;                // "<server>" stands for the test server's name
    int status;                         // of the run
    std::vector<std::string> said;      // texts on standard error, in this order
    std::vector<std::string> archived;  // ARTICOLI in the server's file afterwards
};

std::string replaced(std::string text, const std::string& mark, const std::string& by) {
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size())) {
        text.replace(at, mark.size(), by);
    }
    return text;
}

TEST(ArchiveThroughServer, AFileOnlyTheServerCanOpenIsOpenedThroughTheServerOrNamed) {
    if (!TestArchive::serverConfigured()) {
        if (environment("CORVANE_REQUIRE_SERVERS") == "1") {
            FAIL() << "CORVANE_FB_SERVER or CORVANE_FB_SERVER_DIR is not set";
        }
        GTEST_SKIP() << "no Firebird server (run scripts/test.sh)";
    }
    if (geteuid() != 0) {
        GTEST_SKIP() << "the run must go as another user than the server's: needs root";
    }
    const std::string server = environment("CORVANE_FB_SERVER");
    fb::AttachmentOptions credentials = sysdbaOptions();
    credentials.password = environment("CORVANE_FB_SERVER_PASSWORD");

    const std::string local = "it exists but cannot be opened: ";
    const std::vector<Through> cases{
        {"dati.ini names the server",
         "[CONFIG]\r\nNome Server=<server>\r\n",
         0,
         {"The archive <file> exists but cannot be opened: ", "Permission denied"},
         {"A1|Vite", "A2|Dado"}},
        {"no server in dati.ini",
         "",
         1,
         {"The archive <file> exists but cannot be opened: ", "Non trovato dati.ini",
          "Apertura / creazione del database non riuscita!",
          "The archive <file> could not be opened: directly, " + local, "Permission denied",
          "; through a server, none is named (\"Nome Server\" in dati.ini) and none was given\n"},
         {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        // The archive's folder: the run's user may list it, the file in it is the server's.
        const fs::path shared = fs::path(environment("CORVANE_FB_SERVER_DIR")) /
                                ("through-" + std::to_string(getpid()));
        fs::remove_all(shared);
        fs::create_directory(shared);
        fs::permissions(shared, fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
        const std::string file = (shared / "archivio.fdb").string();
        readCommand("chown firebird:firebird '" + shared.string() + "'");
        {
            fb::Database archive;
            archive.create(server + ":" + file, credentials);
            executeCommitted(archive,
                             "CREATE TABLE ARTICOLI (CODICE VARCHAR(10) PRIMARY KEY, NOME "
                             "VARCHAR(20))");
        }
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        if (!row.datiIni.empty()) {
            std::ofstream(shared / "dati.ini", std::ios::binary)
                << replaced(row.datiIni, "<server>", server);
        }

        // The run's folder, open to the run's user; the embedded engine's locks kept there.
        RunFolder folder("app-through-server");
        fs::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
        folder.writeParameters({{"DBFIREBIRD_PWD", credentials.password}},
                               "[Articoli]\r\nQuery=SELECT CODICE, NOME FROM ARTICOLI ORDER BY "
                               "CODICE\r\nTabellaDestinazione=ARTICOLI\r\n");
        folder.createUserDatabase(file);
        folder.createSource();
        runSqlite(folder.sourceFile(),
                  "CREATE TABLE ARTICOLI (CODICE VARCHAR(10) PRIMARY KEY, NOME VARCHAR(20));"
                  "INSERT INTO ARTICOLI VALUES ('A1', 'Vite'), ('A2', 'Dado');");
        fs::create_directory(folder.temp.file("lock"));
        readCommand("chmod -R a+rwX '" + folder.temp.dir() + "'");

        const auto run = runChild(
            "/usr/bin/setpriv",
            {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "--", folder.executable()},
            {{"FIREBIRD_LOCK=" + folder.temp.file("lock"), "HOME=" + folder.temp.dir()}, 60});
        ASSERT_TRUE(run.exited) << "signal " << run.signal << "\n" << run.err;
        EXPECT_EQ(run.status, row.status) << run.out << run.err;
        std::size_t from = 0;
        for (const auto& text : row.said) {
            const auto at = run.err.find(replaced(text, "<file>", file), from);
            EXPECT_NE(at, std::string::npos) << "not said, or not in order: " << text << "\n"
                                             << run.err;
            from = at == std::string::npos ? from : at;
        }
        fb::Database archive;
        archive.connect(server + ":" + file, credentials);
        EXPECT_EQ(rowsAsText(archive, "SELECT CODICE, NOME FROM ARTICOLI ORDER BY CODICE"),
                  row.archived);
        archive.disconnect();
        // Still the server's alone; no answer was written for the run.
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(fs::exists(shared / "dati.ini"), !row.datiIni.empty());
        fs::remove_all(shared);
    }
}

}  // namespace
}  // namespace corvane::test
