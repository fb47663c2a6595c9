// Named TABX values and generator values of the archive that the configured user's "Archivio"
// setting names, on the embedded engine.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "settings/SettingsSite.h"
#include "settings/TZevIni22.h"
#include "support/ErrorOf.h"

namespace corvane {
namespace {

class TabX : public ::testing::Test {
protected:
    void SetUp() override { site.prepare(); }

    std::vector<std::string> rows() const {
        return site.archiveRows("SELECT NOME, TESTO, UTENTE FROM TABX ORDER BY CODICE");
    }

    test::SettingsSite site{"settings-tabx"};
    TZevIni22 settings{site.folder(), "ParametriCorvane.ini"};
};

TEST_F(TabX, AnApostropheComesBackAsAnAcuteAccent) {
    EXPECT_TRUE(settings.SettaValoreTabX("NOTA", "l'ultimo dell'anno", 0));
    EXPECT_EQ(settings.ValoreTabX("NOTA", 0), "l\u00B4ultimo dell\u00B4anno");
    // The name is stored as given.
    EXPECT_TRUE(settings.SettaValoreTabX("D'ANGELO", "x", 3));
    EXPECT_EQ(rows(), (std::vector<std::string>{"NOTA|l\u00B4ultimo dell\u00B4anno|<null>",
                                                "D'ANGELO|x|3"}));
    EXPECT_EQ(settings.ValoreTabX("D'ANGELO", 3), "x");
}

TEST_F(TabX, AnEmptyValueIsNullWhenNewAndEmptyWhenItReplacesOne) {
    EXPECT_TRUE(settings.SettaValoreTabX("NUOVO", "", 0));
    EXPECT_TRUE(settings.SettaValoreTabX("ESISTE", "pieno", 4));
    EXPECT_TRUE(settings.SettaValoreTabX("ESISTE", "", 4));
    EXPECT_EQ(rows(), (std::vector<std::string>{"NUOVO|<null>|<null>", "ESISTE||4"}));
    EXPECT_EQ(settings.ValoreTabX("NUOVO", 0), "");
    EXPECT_EQ(settings.ValoreTabX("ESISTE", 4), "");
}

TEST_F(TabX, ReadingWithUserZeroOrLessFindsOnlyTheValueOfAllUsers) {
    site.runInArchive({"INSERT INTO TABX VALUES (1, 'SCONTO', 'di 5', 5)",
                       "INSERT INTO TABX VALUES (2, 'SCONTO', 'di tutti', NULL)",
                       "INSERT INTO TABX VALUES (3, 'SOLO5', 'di 5', 5)"});
    EXPECT_EQ(settings.ValoreTabX("SCONTO", 5), "di 5");
    EXPECT_EQ(settings.ValoreTabX("SCONTO", 0), "di tutti");
    EXPECT_EQ(settings.ValoreTabX("SCONTO", -2), "di tutti");
    EXPECT_EQ(settings.ValoreTabX("SCONTO", 7), "");
    EXPECT_EQ(settings.ValoreTabX("SOLO5", 0), "");
    EXPECT_EQ(settings.ValoreTabX("sconto", 5), "");
    EXPECT_EQ(settings.ValoreTabX("' OR ''='", 0), "");
    // NOME holds 60 characters: a longer name is one that no row has.
    EXPECT_EQ(settings.ValoreTabX("SCONTO" + std::string(55, 'X'), 0), "");
    EXPECT_EQ(settings.ValoreTabX("SCONTO" + std::string(55, 'X'), 5), "");
}

TEST_F(TabX, WritingWithUserZeroOrLessWritesEveryRowOfTheName) {
    site.runInArchive({"INSERT INTO TABX VALUES (1, 'SOLO5', 'vecchio', 5)",
                       "INSERT INTO TABX VALUES (2, 'TRE', 'a 5', 5)",
                       "INSERT INTO TABX VALUES (3, 'TRE', 'a 7', 7)",
                       "INSERT INTO TABX VALUES (4, 'TRE', 'a tutti', NULL)",
                       "INSERT INTO TABX VALUES (5, 'ALTRO', 'resta', NULL)",
                       "SET GENERATOR CODICETABXCOUNTER TO 5"});
    // The only row belongs to user 5: it is written, and no row of all users appears.
    EXPECT_TRUE(settings.SettaValoreTabX("SOLO5", "nuovo", 0));
    EXPECT_EQ(settings.ValoreTabX("SOLO5", 0), "");
    EXPECT_EQ(settings.ValoreTabX("SOLO5", 5), "nuovo");
    EXPECT_TRUE(settings.SettaValoreTabX("TRE", "uguale", -1));
    // A user's own write touches its row only; a user without a row gets one.
    EXPECT_TRUE(settings.SettaValoreTabX("ALTRO", "di 9", 9));
    EXPECT_EQ(site.archiveRows("SELECT CODICE, NOME, TESTO, UTENTE FROM TABX ORDER BY CODICE"),
              (std::vector<std::string>{"1|SOLO5|nuovo|5", "2|TRE|uguale|5", "3|TRE|uguale|7",
                                        "4|TRE|uguale|<null>", "5|ALTRO|resta|<null>",
                                        "6|ALTRO|di 9|9"}));
}

TEST_F(TabX, ANewRowTakesTheNextKeyOfItsGenerator) {
    site.runInArchive({"SET GENERATOR CODICETABXCOUNTER TO 41"});
    EXPECT_TRUE(settings.SettaValoreTabX("A", "1", 0));
    EXPECT_TRUE(settings.SettaValoreTabX("B", "2", 2));
    EXPECT_EQ(site.archiveRows("SELECT CODICE, NOME FROM TABX ORDER BY CODICE"),
              (std::vector<std::string>{"42|A", "43|B"}));
}

TEST_F(TabX, AFailedWriteIsFalseAndLeavesNothing) {
    // The key already taken: the insert fails at the server and the value is not written.
    site.runInArchive({"INSERT INTO TABX VALUES (1, 'A', 'x', NULL)"});
    EXPECT_FALSE(settings.SettaValoreTabX("B", "y", 0));
    EXPECT_FALSE(settings.SettaValoreTabX("C", std::string(501, 'z'), 0));
    EXPECT_FALSE(settings.SettaValoreTabX("A", std::string(501, 'z'), 0));
    // A name longer than NOME (60) has no row: the insert is tried, and fails.
    EXPECT_FALSE(settings.SettaValoreTabX(std::string(61, 'N'), "y", 3));
    EXPECT_EQ(rows(), std::vector<std::string>{"A|x|<null>"});
}

TEST_F(TabX, GeneratorValuesAreConsecutive) {
    site.runInArchive({"SET GENERATOR IDWAYDATI2COUNTER TO 99"});
    EXPECT_EQ(settings.ValoreGeneratore("IDWAYDATI2COUNTER"), "100");
    EXPECT_EQ(settings.ValoreGeneratore("idwaydati2counter"), "101");
}

TEST_F(TabX, OnlyAPlainGeneratorNameRunsAStatement) {
    // Each of these would reach the server as SQL if it were written into the statement.
    for (const std::string name :
         {"IDWAYDATI2COUNTER, 1) - GEN_ID(IDWAYDATI2COUNTER", "IDWAYDATI2COUNTER ", "GEN(1)",
          "\"IDWAYDATI2COUNTER\"", "1GEN", "_GEN", "", "GEN\u00C0"}) {
        EXPECT_EQ(settings.ValoreGeneratore(name), "") << name;
    }
    EXPECT_EQ(settings.ValoreGeneratore("IDWAYDATI2COUNTER"), "1");
}

TEST_F(TabX, AMissingGeneratorOrTableIsTheServersError) {
    // A plain name goes to the server undelimited, so it is looked up in capitals.
    const auto message = test::messageOf([&] { settings.ValoreGeneratore("Manca$1_x"); });
    EXPECT_NE(message.find("generator MANCA$1_X is not defined"), std::string::npos) << message;
    site.runInArchive({"DROP TABLE TABX"});
    for (const auto& call :
         {std::function<void()>([&] { settings.ValoreTabX("A", 0); }),
          std::function<void()>([&] { settings.SettaValoreTabX("A", "x", 0); })}) {
        const auto message = test::messageOf(call);
        EXPECT_NE(message.find("Table unknown\n-TABX"), std::string::npos) << message;
    }
}

TEST_F(TabX, WithoutArchivioNothingIsReadOrWritten) {
    site.runInUserDatabase({"UPDATE UTENTI SET SOFTDES = '[query_esterno]' WHERE CODICE = 1"});
    site.runInArchive({"INSERT INTO TABX VALUES (1, 'A', 'x', NULL)"});
    EXPECT_EQ(settings.ValoreTabX("A", 0), "");
    EXPECT_TRUE(settings.SettaValoreTabX("B", "y", 0));
    EXPECT_EQ(settings.ValoreGeneratore("IDWAYDATI2COUNTER"), "");
    EXPECT_EQ(rows(), std::vector<std::string>{"A|x|<null>"});
    EXPECT_EQ(site.archiveRows("SELECT GEN_ID(IDWAYDATI2COUNTER, 0) FROM RDB$DATABASE"),
              std::vector<std::string>{"0"});
}

TEST_F(TabX, AnArchiveThatCanBeNeitherOpenedNorCreatedIsLeftAlone) {
    site.runInUserDatabase(
        {"UPDATE UTENTI SET SOFTDES = '[query_esterno]' || ASCII_CHAR(13) || "
         "ASCII_CHAR(10) || 'Archivio=" +
         site.temp.file("manca/archivio.fdb") + "' WHERE CODICE = 1"});
    EXPECT_EQ(settings.ValoreTabX("A", 0), "");
    EXPECT_TRUE(settings.SettaValoreTabX("B", "y", 0));
    EXPECT_EQ(settings.ValoreGeneratore("IDWAYDATI2COUNTER"), "");
    EXPECT_FALSE(std::filesystem::exists(site.temp.file("manca")));
}

}  // namespace
}  // namespace corvane
