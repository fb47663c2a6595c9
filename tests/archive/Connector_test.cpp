#include "archive/Connector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "archive/Transactions.h"
#include "platform/firebird/Statement.h"
#include "platform/rtl/IniFile.h"
#include "support/ArchiveSql.h"
#include "support/RecordingDesktop.h"
#include "support/TempDir.h"

namespace corvane {
namespace {

using Kind = test::RecordingDesktop::Kind;

const std::string nonTrovato = "Non trovato dati.ini";
const std::string nonRiuscita = "Apertura / creazione del database non riuscita!";
const std::string creato = "Effettuata creazione data base";

// The message that ends ApriArchivio when the folder and the server both failed: the file, then
// each attempt's reason.
std::string noAttemptSucceeded(const std::string& file, const std::string& direct,
                               const std::string& server) {
    return "The archive " + file + " could not be opened: directly, " + direct + "; " + server;
}
const std::string noServerNamed =
    "through a server, none is named (\"Nome Server\" in dati.ini) and none was given";

class Connector : public ::testing::Test {
protected:
    std::vector<std::string> messages() const { return desktop.texts(Kind::MESSAGE); }

    // A file that is not a database: opening it fails, and so does creating over it.
    std::string refusingDatabase(const std::string& name) {
        return dir.write(name, "this is not a Firebird database\n");
    }

    test::TempDir dir{"archive-connector"};
    test::RecordingDesktop desktop;
    fb::Database database;
};

TEST_F(Connector, LocalFolderWithoutDatabaseCreatesIt) {
    ASSERT_TRUE(ApriArchivio(database, dir.dir(), "ditta.fdb", "", "", &desktop));
    EXPECT_TRUE(database.isConnected());
    EXPECT_TRUE(std::filesystem::exists(dir.file("ditta.fdb")));
    EXPECT_EQ(messages(), std::vector<std::string>{creato});
    EXPECT_FALSE(std::filesystem::exists(dir.file("dati.ini"))) << "reading created dati.ini";
}

TEST_F(Connector, ExistingDatabaseOpensWithoutMessageAndIsNotRecreated) {
    ASSERT_TRUE(ApriArchivio(database, dir.dir(), "ditta.fdb", "", "", nullptr));
    {
        fb::Transaction transaction = NuovaTransazione(&database, 0);
        fb::Statement statement(database, transaction);
        statement.prepare("CREATE TABLE SEGNO (A INTEGER)");
        statement.execute();
        transaction.commit();
    }
    database.disconnect();

    ASSERT_TRUE(ApriArchivio(database, dir.dir(), "ditta.fdb", "", "", &desktop));
    EXPECT_TRUE(desktop.calls().empty());
    EXPECT_TRUE(EsisteTabella(database, "SEGNO"));
}

// An archive that must be there and is not is named, and neither created, asked for, nor
// looked for elsewhere; one that is there opens as always.
TEST_F(Connector, AnArchiveThatMustBeThereIsNeverCreated) {
    EXPECT_FALSE(ApriArchivio(database, dir.dir(), "ditta.fdb", "", "", &desktop, IfMissing::FAIL));
    EXPECT_FALSE(database.isConnected());
    EXPECT_FALSE(std::filesystem::exists(dir.file("ditta.fdb")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("dati.ini")));
    EXPECT_EQ(desktop.calls(),
              (std::vector<test::RecordingDesktop::Call>{
                  {Kind::MESSAGE, "The archive " + dir.file("ditta.fdb") + " does not exist"}}));

    ASSERT_TRUE(ApriArchivio(database, dir.dir(), "ditta.fdb", "", "", nullptr));
    database.disconnect();
    EXPECT_TRUE(ApriArchivio(database, dir.dir(), "ditta.fdb", "", "", &desktop, IfMissing::FAIL));
    EXPECT_TRUE(database.isConnected());
}

TEST_F(Connector, EmptyFileNameUsesArchivioFdb) {
    ASSERT_TRUE(ApriArchivio(database, dir.dir(), "", "", "", &desktop));
    EXPECT_TRUE(std::filesystem::exists(dir.file("archivio.fdb")));
}

// A file that is there is never created over. It is asked of the server all the same (only the
// server may be able to open it): closed by its frame, the dialog counts as cancelled, dati.ini
// is left alone, and the last message names the file and both reasons.
TEST_F(Connector, ANonDatabaseFileIsNamedThenAskedOfTheServer) {
    const std::string path = refusingDatabase("archivio.fdb");
    const std::string before = test::TempDir::read(path);

    EXPECT_FALSE(ApriArchivio(database, dir.dir(), "", "", "", &desktop));
    EXPECT_FALSE(database.isConnected());
    EXPECT_EQ(test::TempDir::read(path), before);
    const std::string reason =
        "it exists but cannot be opened: I/O error during \"read\" "
        "operation for file \"" +
        path + "\"\n-File size is less than expected";
    EXPECT_EQ(desktop.calls(),
              (std::vector<test::RecordingDesktop::Call>{
                  {Kind::MESSAGE, "The archive " + path + " " + reason.substr(3)},
                  {Kind::MESSAGE, nonTrovato},
                  {Kind::DIALOG, nonTrovato},
                  {Kind::MESSAGE, nonRiuscita},
                  {Kind::MESSAGE, noAttemptSucceeded(path, reason, noServerNamed)}}));
    EXPECT_FALSE(std::filesystem::exists(dir.file("dati.ini")));
}

// A loop of symbolic links would crash the client library: it is named instead.
TEST_F(Connector, ASymbolicLinkLoopIsNamed) {
    std::filesystem::create_symlink(dir.file("due.fdb"), dir.file("uno.fdb"));
    std::filesystem::create_symlink(dir.file("uno.fdb"), dir.file("due.fdb"));

    EXPECT_FALSE(ApriArchivio(database, dir.dir(), "uno.fdb", "", "", &desktop));
    const std::string reason = "it cannot be reached: Too many levels of symbolic links";
    EXPECT_EQ(messages(),
              (std::vector<std::string>{
                  "The archive " + dir.file("uno.fdb") + " " + reason.substr(3), nonTrovato,
                  nonRiuscita, noAttemptSucceeded(dir.file("uno.fdb"), reason, noServerNamed)}));
    EXPECT_FALSE(std::filesystem::exists(dir.file("dati.ini")));
}

// Creation goes to a temporary name first: a leftover one of a killed run changes nothing, and
// nothing but the archive is left beside it.
TEST_F(Connector, CreationLeavesOnlyTheArchiveAndIgnoresALeftover) {
    const std::string leftover = dir.write("archivio.fdb.0123456789ab.tmp", "half a database");
    ASSERT_TRUE(ApriArchivio(database, dir.dir(), "", "", "", &desktop));
    EXPECT_EQ(database.name(), dir.file("archivio.fdb"));
    EXPECT_EQ(messages(), std::vector<std::string>{creato});
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"archivio.fdb", "archivio.fdb.0123456789ab.tmp"}));
    EXPECT_EQ(test::TempDir::read(leftover), "half a database");
}

// The dialog follows when the file is not there and cannot be created here (its folder is
// missing).
TEST_F(Connector, ConfirmedDialogWritesDatiIniAndAsksThatServer) {
    desktop.dialogAnswer = [](ui::DialogForm& form) {
        EXPECT_EQ(form.focusedControl, "Edit1");
        EXPECT_EQ(form.edit1Text, "");
        EXPECT_EQ(form.label1.top, 22);
        EXPECT_EQ(form.label1Caption,
                  "Inserire il nome del computer e la lettera della sua\r\nunità disco dove "
                  "risulta ospitato (o sarà ospitato) il database");
        form.edit1Text = "corvane-no-such-server.invalid";
        form.edit2Text = "E";
        form.onOk();
    };

    EXPECT_FALSE(ApriArchivio(database, dir.dir(), "manca/archivio.fdb", "", "", &desktop));
    EXPECT_EQ(database.name(),
              "corvane-no-such-server.invalid:E" + dir.dir().substr(1) + "manca/archivio.fdb");
    const rtl::IniFile dati(dir.file("dati.ini"));
    EXPECT_EQ(dati.readString("CONFIG", "Nome Server", "-"), "corvane-no-such-server.invalid");
    EXPECT_EQ(dati.readString("CONFIG", "Lettera Disco Server", "-"), "E");
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0], nonTrovato);
    // Creating here failed for want of the folder; the server's name could not be resolved.
    const std::string summary = messages()[1];
    EXPECT_EQ(summary.rfind("The archive " + dir.file("manca/archivio.fdb") +
                                " could not be opened: directly, it does not exist, and its "
                                "folder " +
                                dir.file("manca/") + " does not exist either; ",
                            0),
              0u)
        << summary;
    EXPECT_NE(summary.find("; through the server corvane-no-such-server.invalid, "),
              std::string::npos)
        << summary;
}

TEST_F(Connector, CancelledDialogOrEmptyServerFails) {
    struct Case {
        const char* name;
        std::function<void(ui::DialogForm&)> answer;
        const char* nomeServerScritto;  // null: dati.ini not written
    };
    const std::vector<Case> cases = {
        {"cancel", [](ui::DialogForm& form) { form.onCancel(); }, nullptr},
        {"ok with nothing typed", [](ui::DialogForm& form) { form.onOk(); }, ""},
    };
    for (const auto& c : cases) {
        test::TempDir folder("archive-dialog");
        test::RecordingDesktop screen;
        screen.dialogAnswer = c.answer;
        fb::Database db;
        // Not there, and its folder is missing: it cannot be created here.
        EXPECT_FALSE(ApriArchivio(db, folder.dir(), "manca/archivio.fdb", "", "", &screen))
            << c.name;
        const auto shown = screen.texts(Kind::MESSAGE);
        ASSERT_EQ(shown.size(), 3u) << c.name;
        EXPECT_EQ(shown[0], nonTrovato) << c.name;
        EXPECT_EQ(shown[1], nonRiuscita) << c.name;
        EXPECT_NE(shown[2].find("; " + noServerNamed), std::string::npos) << shown[2];
        const bool written = std::filesystem::exists(folder.file("dati.ini"));
        EXPECT_EQ(written, c.nomeServerScritto != nullptr) << c.name;
        if (written) {
            const rtl::IniFile dati(folder.file("dati.ini"));
            EXPECT_EQ(dati.readString("CONFIG", "Nome Server", "-"), c.nomeServerScritto);
            EXPECT_EQ(dati.readString("CONFIG", "Lettera Disco Server", "-"), "-") << c.name;
        }
    }
}

TEST_F(Connector, ServerPathFailsSilentlyWhenNothingAnswers) {
    struct Case {
        std::string datiIni;
        std::string nome;
    };
    const std::vector<Case> cases = {
        // Without "Nome Server" the name starts with three backslashes.
        {"[CONFIG]\r\nPercorsoDatabase=E:\\Archivi\r\n", "\\\\\\E:\\Archivi\\archivio.fdb"},
        {"[CONFIG]\r\nNome Server=SRV\r\nPercorsoDatabase=Archivi\\\r\n",
         "\\\\SRV\\Archivi\\archivio.fdb"},
    };
    for (const auto& c : cases) {
        test::TempDir folder("archive-server-path");
        folder.write("dati.ini", c.datiIni);
        test::RecordingDesktop screen;
        fb::Database db;
        EXPECT_FALSE(ApriArchivio(db, folder.dir(), "", "", "", &screen)) << c.nome;
        EXPECT_EQ(db.name(), c.nome);
        EXPECT_TRUE(screen.calls().empty()) << c.nome;
        EXPECT_FALSE(std::filesystem::exists(folder.file("archivio.fdb"))) << c.nome;
        EXPECT_FALSE(std::filesystem::exists(db.name())) << "created in the working folder";
    }
}

TEST_F(Connector, NamedShareWithoutServerFolderWarnsAndStops) {
    EXPECT_FALSE(ApriArchivio(database, "\\\\SRV\\Dati\\Ditta1\\", "", "", "", &desktop));
    ASSERT_EQ(desktop.calls().size(), 1u);
    EXPECT_EQ(desktop.calls()[0].kind, Kind::MESSAGE);
    EXPECT_NE(desktop.calls()[0].text.find("condiviso in rete con un nome - Dati - e non"),
              std::string::npos);
}

TEST_F(Connector, DiskLetterTypedWithItsColonFails) {
    EXPECT_FALSE(ConnettiOCreaArchivio(database, "D:\\Archivi\\archivio.fdb", "localhost", "E:", "",
                                       "", &desktop));
    EXPECT_EQ(database.name(), "localhost:E::\\Archivi\\archivio.fdb");
    EXPECT_TRUE(desktop.calls().empty());
}

}  // namespace
}  // namespace corvane
