// Logins, companies and the current company of the users of a user database on the embedded
// engine (the users are listed in SettingsSite.h).

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "settings/SettingsSite.h"
#include "settings/TZevIni22.h"
#include "support/ErrorOf.h"

namespace corvane {
namespace {

class UsersAndCompanies : public ::testing::Test {
protected:
    void SetUp() override {
        site.writeParameters();
        site.createUserDatabase();
    }

    test::SettingsSite site{"settings-users"};
    TZevIni22 settings{site.folder(), "ParametriCorvane.ini"};
};

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

struct LoginCase {
    std::string name;
    std::string password;
    TUserLogin expected;
};

TEST_F(UsersAndCompanies, LoginMatchesExactlyOneUser) {
    const LoginCase cases[] = {
        // Letters a to z are compared without regard to case; the password exactly.
        {"rOSSI", "Segreta1", {2, "Rossi", "Ditta Nord", true}},
        {"Rossi", "segreta1", {0, "", "", false}},
        {"Rossi", "", {0, "", "", false}},
        {"Neri", "Segreta1", {0, "", "", false}},
        // A password that reads as SQL is a value like any other.
        {"Rossi", "' OR ''='", {0, "", "", false}},
        // Two users match: not valid, and each field holds its own column's smallest value.
        {"Bianchi", "comune", {3, "BIANCHI", "Ditta A", false}},
        // The first row of a new installation has no password: nothing logs in as it.
        {"query_esterno", "", {0, "", "", false}},
        // A name with a letter outside a to z logs in as stored.
        {"Nicol\u00F2", "accento", {5, "Nicol\u00F2", "Ditta C", true}},
        {"NICOL\u00F2", "accento", {5, "Nicol\u00F2", "Ditta C", true}},
        // Exactly: a blank more or less is another password.
        {"Rossi", "Segreta1 ", {0, "", "", false}},
        {"Rossi", " Segreta1", {0, "", "", false}},
        // Longer than NOMEUTENTE (20) or PWDUTENTE (80): a name or password no row has.
        {"Rossi" + std::string(16, 'i'), "Segreta1", {0, "", "", false}},
        {"Rossi", "Segreta1" + std::string(73, 'x'), {0, "", "", false}},
        // Counted in characters: 81 of two bytes each are too many, though the bytes would fit.
        {"Rossi", repeated("\u00E8", 81), {0, "", "", false}},
        {"Nicol\u00F2" + std::string(15, 'o'), "accento", {0, "", "", false}},
    };
    for (const auto& row : cases) {
        const TUserLogin login = settings.LoginVessiUser(row.name, row.password);
        EXPECT_EQ(login.Valido, row.expected.Valido) << row.name << " / " << row.password;
        EXPECT_EQ(login.Id, row.expected.Id) << row.name << " / " << row.password;
        EXPECT_EQ(login.Nome, row.expected.Nome) << row.name << " / " << row.password;
        EXPECT_EQ(login.Ditta, row.expected.Ditta) << row.name << " / " << row.password;
    }
}

TEST_F(UsersAndCompanies, CompaniesAreTheActiveSectionsInOrderOfFirstHeading) {
    // The marker counts only in capitals; a repeated heading gives its name once.
    EXPECT_EQ(settings.ElencoDitteUtente(2),
              (std::vector<std::string>{"Ditta Nord", "Ditta Sud", "Ditta Est <inattiva>"}));
    EXPECT_EQ(settings.ElencoDitteUtente(3), std::vector<std::string>{"Solo"});
    EXPECT_EQ(settings.ElencoDitteUtente(1), std::vector<std::string>{"query_esterno"});
    // A NULL settings text, a user without a row.
    EXPECT_TRUE(settings.ElencoDitteUtente(4).empty());
    EXPECT_TRUE(settings.ElencoDitteUtente(99).empty());
    EXPECT_TRUE(settings.ElencoDitteUtente(-1).empty());
}

TEST_F(UsersAndCompanies, SettaDittaUtenteCommitsTheCurrentCompany) {
    EXPECT_EQ(settings.SettaDittaUtente(3, "Ditta d'Angelo"), 1);
    EXPECT_EQ(settings.LoginVessiUser("Bianchi", "comune").Ditta, "Ditta A");
    EXPECT_EQ(settings.SettaDittaUtente(4, "Ditta Z"), 1);
    // Without a row the update still ran: 1, and no row changed or appeared.
    EXPECT_EQ(settings.SettaDittaUtente(99, "Ditta X"), 1);
    EXPECT_EQ(site.userRows("SELECT CODICE, DITTA FROM UTENTI ORDER BY CODICE"),
              (std::vector<std::string>{"1|query_esterno", "2|Ditta Nord", "3|Ditta d'Angelo",
                                        "4|Ditta Z", "5|Ditta C"}));
}

TEST_F(UsersAndCompanies, ACompanyLongerThanTheColumnIsTheServersError) {
    const auto message =
        test::messageOf([&] { settings.SettaDittaUtente(2, std::string(65, 'x')); });
    EXPECT_NE(message.find("string right truncation"), std::string::npos) << message;
    EXPECT_EQ(site.userRows("SELECT DITTA FROM UTENTI WHERE CODICE = 2"),
              std::vector<std::string>{"Ditta Nord"});
}

TEST_F(UsersAndCompanies, WithoutParameterFileNothingIsAsked) {
    std::filesystem::remove(site.parameterFile());
    const TUserLogin login = settings.LoginVessiUser("Rossi", "Segreta1");
    EXPECT_FALSE(login.Valido);
    EXPECT_EQ(login.Id, 0);
    EXPECT_EQ(login.Nome, "");
    EXPECT_TRUE(settings.ElencoDitteUtente(2).empty());
    EXPECT_EQ(settings.SettaDittaUtente(2, "Ditta Sud"), -1);
    EXPECT_EQ(site.userRows("SELECT DITTA FROM UTENTI WHERE CODICE = 2"),
              std::vector<std::string>{"Ditta Nord"});
}

TEST_F(UsersAndCompanies, AMissingUserDatabaseIsCreatedAndThenReportsNoTable) {
    site.writeParameters("1", "");
    std::filesystem::remove(site.userDatabase());
    const auto message = test::messageOf([&] { settings.LoginVessiUser("Rossi", "Segreta1"); });
    EXPECT_NE(message.find("Table unknown\n-UTENTI"), std::string::npos) << message;
}

}  // namespace
}  // namespace corvane
