// The connector against the Firebird server that the test script starts on loopback.

#include <gtest/gtest.h>

#include <filesystem>

#include "archive/Connector.h"
#include "archive/ConnectorOptions.h"
#include "archive/Transactions.h"
#include "support/RecordingDesktop.h"
#include "support/TempDir.h"

namespace corvane {
namespace {

using Kind = test::RecordingDesktop::Kind;

// Runs the connector against a live Firebird server, once through an alias read from dati.ini and
// once through a host and path. Each test deletes its database file, connects so that the file is
// created, then connects again and expects silence, since a creation would show its message. SetUp
// reads the server, its folder and the administrator password from the environment. The tests look
// at the database files directly, so the server must share this machine's file system.
class ConnectorServer : public ::testing::Test {
protected:
    void SetUp() override {
        server = test::environment("CORVANE_FB_SERVER");
        if (server.empty()) {
            // Where servers are required, a missing one is a failure instead of a skip. FAIL
            // returns from SetUp, so the skip below is not reached.
            if (test::environment("CORVANE_REQUIRE_SERVERS") == "1") {
                FAIL() << "CORVANE_FB_SERVER is not set";
            }
            GTEST_SKIP() << "no Firebird server (run scripts/test.sh)";
        }
        options.passwordAmministratore = test::environment("CORVANE_FB_SERVER_PASSWORD");
        serverDir = test::environment("CORVANE_FB_SERVER_DIR");
    }

    std::string server;
    std::string serverDir;
    ConnectorOptions options;
    test::RecordingDesktop desktop;
    fb::Database database;
};

TEST_F(ConnectorServer, AliasInDatiIniOpensThroughTheServer) {
    const std::string aliasPath = test::environment("CORVANE_FB_ALIAS_PATH");
    // A file left by an earlier run would be opened instead of created, and the creation message
    // expected below would not appear.
    std::filesystem::remove(aliasPath);
    test::TempDir folder("archive-alias");
    folder.write("dati.ini", "[CONFIG]\r\nNome Server=" + server +
                                 "\r\nAlias=" + test::environment("CORVANE_FB_ALIAS") + "\r\n");

    ASSERT_TRUE(
        ApriArchivio(database, folder.dir(), "", "", "", &desktop, IfMissing::CREATE, options));
    // With server "localhost" and alias "prova" the name is "localhost:prova": the folder of
    // dati.ini has no part in it.
    EXPECT_EQ(database.name(), server + ":" + test::environment("CORVANE_FB_ALIAS"));
    EXPECT_EQ(desktop.texts(Kind::MESSAGE),
              std::vector<std::string>{"Effettuata creazione data base"});
    EXPECT_TRUE(std::filesystem::exists(aliasPath)) << "the alias did not lead to its file";
    // archivio.fdb is the default name for an empty file name; finding it here would mean the
    // alias was passed over for a local database.
    EXPECT_FALSE(std::filesystem::exists(folder.file("archivio.fdb")));
    database.disconnect();

    test::RecordingDesktop again;
    ASSERT_TRUE(
        ApriArchivio(database, folder.dir(), "", "", "", &again, IfMissing::CREATE, options));
    EXPECT_TRUE(again.calls().empty());
    database.disconnect();
    std::filesystem::remove(aliasPath);
}

TEST_F(ConnectorServer, HostPathIsCreatedByTheServerThenOpened) {
    const std::string path = serverDir + "/server.fdb";
    std::filesystem::remove(path);
    ASSERT_TRUE(ConnettiOCreaArchivio(database, path, server, "", "", "", &desktop,
                                      IfMissing::CREATE, options));
    EXPECT_EQ(database.name(), server + ":" + path);
    EXPECT_EQ(desktop.texts(Kind::MESSAGE),
              std::vector<std::string>{"Effettuata creazione data base"});
    // Starting and committing a transaction shows that the new database is usable, beyond being
    // connected.
    NuovaTransazione(&database, 0).commit();
    database.disconnect();

    test::RecordingDesktop again;
    ASSERT_TRUE(ConnettiOCreaArchivio(database, path, server, "", "", "", &again, IfMissing::CREATE,
                                      options));
    EXPECT_TRUE(again.calls().empty());
    database.disconnect();

    // Refused credentials: the existing database is neither opened nor overwritten.
    const auto size = std::filesystem::file_size(path);
    EXPECT_FALSE(ConnettiOCreaArchivio(database, path, server, "", "SYSDBA", "wrong-password",
                                       &again, IfMissing::CREATE, options));
    EXPECT_TRUE(again.calls().empty());
    // An overwritten database could also end without a message, so the size is compared too.
    EXPECT_EQ(std::filesystem::file_size(path), size);
}

}  // namespace
}  // namespace corvane
