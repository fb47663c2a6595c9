// The per-user settings kept in table UTENTI of a user database on the embedded engine.

#include <gtest/gtest.h>

#include "archive/Transactions.h"
#include "platform/firebird/FirebirdError.h"
#include "platform/firebird/Statement.h"
#include "platform/rtl/ConversionError.h"
#include "settings/TZevIni22.h"
#include "support/ArchiveSql.h"
#include "support/ErrorOf.h"
#include "support/RecordingDesktop.h"
#include "support/TempDir.h"

namespace corvane {
namespace {

class UserDatabase : public ::testing::Test {
protected:
    // Only the parameter file is made here. The user database does not exist until a test calls
    // the service, so creation itself can be tested.
    void SetUp() override {
        writeParameters("1", "query_esterno");
        settings.setDesktop(&desktop);
    }

    // Replaces the whole file. The service picks up the new content on its next call, so a test
    // can switch user or company midway with the same settings object.
    void writeParameters(const std::string& utente, const std::string& ditta) {
        dir.write("ParametriCorvane.ini", "[CONFIG]\r\nUtente=" + utente + "\r\nDitta=" + ditta +
                                              "\r\nPercorsoDatabase=" + userDb + "\r\n");
    }

    /// The rows of UTENTI as "CODICE|DITTA|SOFTDES".
    std::vector<std::string> rows() {
        // Queries the table directly, so that a mistake shared by the service's reading and
        // writing cannot hide.
        return test::ArchiveFile(userDb).rows(
            "SELECT CODICE, DITTA, SOFTDES FROM UTENTI ORDER BY CODICE");
    }

    // The order of these members matters: userDb and settings are initialised from dir.
    // Destruction runs in reverse, so settings goes before the desktop it was given and the folder
    // goes last.
    test::TempDir dir{"settings-userdb"};
    std::string userDb = dir.file("utenti.fdb");
    test::RecordingDesktop desktop;
    TZevIni22 settings{dir.dir(), "ParametriCorvane.ini"};
};

TEST_F(UserDatabase, InizializzaQueryCreatesTableAndFirstRowOnce) {
    settings.InizializzaQuery("/srv/archivi/archivio.fdb");
    EXPECT_EQ(desktop.texts(test::RecordingDesktop::Kind::MESSAGE),
              std::vector<std::string>{"Effettuata creazione data base"});
    // The second call finds the database in place and changes nothing: the row checked below still
    // holds the first archive path.
    settings.InizializzaQuery("/altro/archivio.fdb");
    // The first text is written with \n\r between heading and key, not \r\n. The reads below show
    // that it is still understood as two lines.
    EXPECT_EQ(rows(), std::vector<std::string>{
                          "1|query_esterno|[query_esterno]\n\rArchivio=/srv/archivi/archivio.fdb"});
    EXPECT_EQ(settings.ValoreVessiUser("Archivio", "-"), "/srv/archivi/archivio.fdb");
    // This overload takes the path of the parameter file. The key is matched without regard to
    // case.
    EXPECT_EQ(settings.ValoreVessiUser(settings.percorsoFileParametri(), "archivio", "-"),
              "/srv/archivi/archivio.fdb");
}

TEST_F(UserDatabase, WrittenSettingsAreReadBack) {
    settings.InizializzaQuery("/db/archivio.fdb");
    settings.SettaValoreVessiUser("Numero", "12");
    // The value holds an equals sign and an apostrophe. The key ends at the first equals sign, and
    // the apostrophe reaches the column unchanged.
    settings.SettaValoreVessiUser("Nota", "l'archivio di Marco = principale");
    EXPECT_EQ(settings.ValoreVessiUserInt("Numero", 0), 12);
    EXPECT_EQ(settings.ValoreVessiUserInt("Assente", 5), 5);
    EXPECT_EQ(settings.ValoreVessiUser("Nota", "-"), "l'archivio di Marco = principale");
    // A write stores the whole text anew: the \n\r of the first row has become \r\n, new keys
    // follow the old ones, and a blank line closes the section.
    EXPECT_EQ(rows(), std::vector<std::string>{
                          "1|query_esterno|[query_esterno]\r\nArchivio=/db/archivio.fdb\r\n"
                          "Numero=12\r\nNota=l'archivio di Marco = principale\r\n\r\n"});

    // Another company of the same user gets its own section after the last one.
    writeParameters("1", "Ditta2");
    settings.SettaValoreVessiUser("Archivio", "/db/ditta2.fdb");
    EXPECT_EQ(settings.ValoreVessiUser("Archivio", "-"), "/db/ditta2.fdb");
    // This overload names user and company itself, so it reaches the first section although the
    // parameter file now says Ditta2.
    EXPECT_EQ(settings.ValoreVessiUser("1", "query_esterno", "Archivio", "-"), "/db/archivio.fdb");
    EXPECT_NE(rows()[0].find("\r\n\r\n[Ditta2]\r\nArchivio=/db/ditta2.fdb\r\n\r\n"),
              std::string::npos);
}

TEST_F(UserDatabase, UserWithoutRowGetsTheDefault) {
    settings.InizializzaQuery("/db/archivio.fdb");
    // Two ways to end at the default: user 99 has no row, while user 1 has a row but no section
    // for that company.
    EXPECT_EQ(settings.ValoreVessiUser("99", "query_esterno", "Archivio", "nessuno"), "nessuno");
    EXPECT_EQ(settings.ValoreVessiUser("1", "altra_ditta", "Archivio", "nessuno"), "nessuno");

    writeParameters("99", "query_esterno");
    settings.SettaValoreVessiUser("Archivio", "/db/x.fdb");  // no row: nothing to update
    EXPECT_EQ(settings.ValoreVessiUser("Archivio", "nessuno"), "nessuno");
    // The write for user 99 must not have added a row; the one left is user 1's.
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(UserDatabase, NonIntegerSettingIsAConversionError) {
    settings.InizializzaQuery("/db/archivio.fdb");
    // The default passed here stands in for a missing key only. A value that is present but not an
    // integer throws, and the message quotes it.
    const auto error =
        test::errorOf<rtl::ConversionError>([&] { settings.ValoreVessiUserInt("Archivio", 0); });
    EXPECT_EQ(std::string(error.what()), "'/db/archivio.fdb' is not a valid integer value");
}

TEST_F(UserDatabase, DatabaseVessiUserHandsOutAnOpenConnection) {
    settings.InizializzaQuery("/db/archivio.fdb");
    auto database = settings.DatabaseVessiUser();
    // An assertion that ends the test, since the lines below dereference the pointer.
    ASSERT_NE(database, nullptr);
    EXPECT_TRUE(database->isConnected());
    EXPECT_TRUE(EsisteTabella(*database, "UTENTI"));
}

TEST_F(UserDatabase, InizializzaReportsAMissingFileAndCreatesTheDatabase) {
    // A missing file is reported with its full path as a message, not as an exception.
    settings.Inizializza(dir.file("manca.ini"));
    EXPECT_EQ(desktop.texts(test::RecordingDesktop::Kind::MESSAGE),
              std::vector<std::string>{"File mancante " + dir.file("manca.ini")});

    settings.Inizializza(settings.percorsoFileParametri());
    // The recorder still holds the message about the missing file, so only the last one is
    // compared.
    EXPECT_EQ(desktop.texts(test::RecordingDesktop::Kind::MESSAGE).back(),
              "Effettuata creazione data base");
    EXPECT_TRUE(std::filesystem::exists(userDb));
}

TEST_F(UserDatabase, NoUserDatabasePathFailsOnFirstUse) {
    // Overwrites the file from SetUp with one that names a user but no database. The settings
    // object already exists, so the error comes from the read and not from construction.
    dir.write("ParametriCorvane.ini", "[CONFIG]\r\nUtente=1\r\n");
    const auto error = test::errorOf<Error>([&] { settings.ValoreVessiUser("Archivio", "-"); });
    // No path to open: the settings service's own refusal, naming what is missing.
    EXPECT_EQ(std::string(error.what()),
              "No user database is named: [CONFIG] has no PercorsoDatabase (nor Nome Server with "
              "Alias)");
}

}  // namespace
}  // namespace corvane
