// Whole headless runs of the built program on a machine whose Firebird client has no embedded
// engine (here: a client configuration whose engine module is not there), as a Windows client
// with only the client component: the user database is on the server, and so is the archive,
// whose folder this machine sees. The local attempt fails for want of the engine, and the server
// that dati.ini names opens the archive (or creates it) and the rows land there; without a
// server named, one message gives each attempt's reason and nothing is made.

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

struct WithoutEngine {
    const char* label;
    bool serverNamed;                   // dati.ini beside the archive names the test server
    bool archiveThere;                  // the archive exists, with its table, before the run
    std::vector<std::string> args;      // the run's switch
    int status;                         // of the run
    std::vector<std::string> said;      // texts on standard error, in this order
    std::vector<std::string> archived;  // ARTICOLI in the server's file afterwards
};

TEST(ArchiveWithoutEngine, TheServerThatDatiIniNamesOpensWhatThisMachineCannot) {
    if (!TestArchive::serverConfigured()) {
        if (environment("CORVANE_REQUIRE_SERVERS") == "1") {
            FAIL() << "CORVANE_FB_SERVER or CORVANE_FB_SERVER_DIR is not set";
        }
        GTEST_SKIP() << "no Firebird server (run scripts/test.sh)";
    }
    const std::string server = environment("CORVANE_FB_SERVER");
    fb::AttachmentOptions credentials = sysdbaOptions();
    credentials.password = environment("CORVANE_FB_SERVER_PASSWORD");
    const std::string noEngine =
        "the Firebird embedded engine (Engine12, Debian package firebird3.0-server-core) is not "
        "installed";

    const std::vector<WithoutEngine> cases{
        {"the archive there, dati.ini names the server",
         true,
         true,
         {},
         0,
         {"Importo ARTICOLI: "},
         {"A1|Vite", "A2|Dado"}},
        {"no archive yet, dati.ini names the server",
         true,
         false,
         {"-NessunLavoro"},
         0,
         {"Effettuata creazione data base"},
         {}},
        {"the archive there, no server named",
         false,
         true,
         {},
         1,
         {"Non trovato dati.ini", "Apertura / creazione del database non riuscita!",
          "The archive <file> could not be opened: directly, " + noEngine +
              "; through a server, none is named (\"Nome Server\" in dati.ini) and none was "
              "given\n"},
         {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        // The archive's folder, where the server writes; the run sees it too.
        const fs::path shared = fs::path(environment("CORVANE_FB_SERVER_DIR")) /
                                ("no-engine-" + std::to_string(getpid()));
        fs::remove_all(shared);
        fs::create_directory(shared);
        if (geteuid() == 0) {
            readCommand("chown firebird:firebird '" + shared.string() + "'");
        }
        const std::string file = (shared / "archivio.fdb").string();
        if (row.archiveThere) {
            fb::Database archive;
            archive.create(server + ":" + file, credentials);
            executeCommitted(archive,
                             "CREATE TABLE ARTICOLI (CODICE VARCHAR(10) PRIMARY KEY, NOME "
                             "VARCHAR(20))");
        }
        if (row.serverNamed) {
            std::ofstream(shared / "dati.ini", std::ios::binary)
                << "[CONFIG]\r\nNome Server=" << server << "\r\n";
        }

        // The user database on the server too: this machine opens nothing by itself.
        RunFolder folder("app-without-engine");
        fs::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
        folder.writeParameters({{"DBFIREBIRD_PWD", credentials.password},
                                {"Nome Server", server},
                                {"PercorsoDatabase", (shared / "utenti.fdb").string()}},
                               "[Articoli]\r\nQuery=SELECT CODICE, NOME FROM ARTICOLI ORDER BY "
                               "CODICE\r\nTabellaDestinazione=ARTICOLI\r\n");
        folder.createUserDatabase(file);
        folder.createSource();
        runSqlite(folder.sourceFile(),
                  "CREATE TABLE ARTICOLI (CODICE VARCHAR(10) PRIMARY KEY, NOME VARCHAR(20));"
                  "INSERT INTO ARTICOLI VALUES ('A1', 'Vite'), ('A2', 'Dado');");
        fs::create_directories(folder.temp.file("firebird"));
        folder.temp.write("firebird/firebird.conf", "");
        folder.temp.write("firebird/plugins.conf", "Plugin = Engine12 {\n\tModule = " +
                                                       folder.temp.file("no-engine") + "\n}\n");

        const auto run =
            runChild(folder.executable(), row.args, {"FIREBIRD=" + folder.temp.file("firebird")});
        ASSERT_TRUE(run.exited) << "signal " << run.signal << "\n" << run.err;
        EXPECT_EQ(run.status, row.status) << run.out << run.err;
        std::size_t from = 0;
        const std::string both = run.out + run.err;
        for (std::string text : row.said) {
            for (auto at = text.find("<file>"); at != std::string::npos; at = text.find("<file>")) {
                text.replace(at, 6, file);
            }
            const auto at = both.find(text, from);
            EXPECT_NE(at, std::string::npos) << "not said, or not in order: " << text << "\n"
                                             << both;
            from = at == std::string::npos ? from : at;
        }
        if (row.archiveThere) {
            fb::Database archive;
            archive.connect(server + ":" + file, credentials);
            EXPECT_EQ(rowsAsText(archive, "SELECT CODICE, NOME FROM ARTICOLI ORDER BY CODICE"),
                      row.archived);
        } else {
            // Made by the server, and a database it opens.
            fb::Database archive;
            EXPECT_NO_THROW(archive.connect(server + ":" + file, credentials));
        }
        // Nothing answered for the run: dati.ini is as it was.
        EXPECT_EQ(fs::exists(shared / "dati.ini"), row.serverNamed);
        fs::remove_all(shared);
    }
}

}  // namespace
}  // namespace corvane::test
