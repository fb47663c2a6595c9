// corvane-settings run as a process from a site's folder, beside its ParametriCorvane.ini, on
// the user database and archive of SettingsSite.h (embedded engine).

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/ChildProcess.h"
#include "settings/SettingsSite.h"

namespace corvane::test {
namespace {

// Starts the built corvane-settings as a child process and checks its exit status, its two outputs
// and what it left in the databases. The SettingsCommand fixture prepares a site, puts the program
// into it and runs it there. A table of CommandCase rows covers commands that one call can show,
// after optional SQL in the archive. The separate tests run commands one after another, spoil the
// site beforehand or read the databases afterwards. Throughout, status 0 is an answer or a
// completed write, 1 a refusal or failure, and 2 a usage error.
const std::string tryHelp = "Try 'corvane-settings --help'.\n";

// GoogleTest builds a new fixture object for each test, so each one prepares its own site and the
// order of the tests does not matter.
class SettingsCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // The copy makes the site's folder the program's own folder, which is where it looks for
        // the parameter file when no --site is given.
        std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane-settings", executable());
        site.prepare();
    }

    std::string executable() const { return site.temp.file("corvane-settings"); }

    // Runs the program to its end with the given words. Without input there is no password to
    // read, which is not the same as an empty line.
    ChildResult run(const std::vector<std::string>& arguments,
                    const std::optional<std::string>& input = std::nullopt) const {
        auto result = runChildWithInput(executable(), arguments, input);
        // EXPECT and not ASSERT: a function that returns a value cannot use ASSERT. The result is
        // still returned, so the caller's checks add their own output to the failure.
        EXPECT_TRUE(result.exited) << "killed; stderr:\n" << result.err;
        return result;
    }

    SettingsSite site{"admin-command"};
};

// One call of the program and all it must answer. Status and both outputs are compared whole, so a
// stray extra line fails the row. A bare {} means no input in the third place and no SQL in the
// fourth.
struct CommandCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // characters GoogleTest accepts there, such as letters and digits.
    std::string name;
    std::vector<std::string> arguments;
    std::optional<std::string> input;
    std::vector<std::string> archive;  // run in the archive first
    int status;
    std::string out;
    std::string err;
};

// GoogleTest finds this by argument type when it describes a parameter. Without it the struct
// would be printed as raw bytes.
void PrintTo(const CommandCase& row, std::ostream* out) {
    *out << row.name;
}

// Joins the fixture with the row of the table. Keeping the parameter out of SettingsCommand lets
// the TEST_F tests below use that fixture without one.
class SettingsCommandCase : public SettingsCommand,
                            public ::testing::WithParamInterface<CommandCase> {};

TEST_P(SettingsCommandCase, AnswersWithItsStatusAndOutput) {
    const auto& row = GetParam();
    // The SQL must be done before the program starts, because the answer depends on these rows and
    // generator values.
    site.runInArchive(row.archive);
    const auto result = run(row.arguments, row.input);
    EXPECT_EQ(result.status, row.status) << "stderr:\n" << result.err;
    EXPECT_EQ(result.out, row.out);
    EXPECT_EQ(result.err, row.err);
}

// Some rows work as pairs. "rOSSI" logs in but "segreta1" is refused: case is ignored in the name
// and counts in the password. With the same two SCONTO rows, no --user gives the row whose user is
// NULL, 'di tutti', and --user 5 gives 'di 5'; neither stands in for the other when it is missing.
// A row with a NULL text prints an empty line with status 0, while no row prints nothing with
// status 1. The generator set to 41 answers 42, the next value. The overlong login name has 5 + 30
// = 35 characters, the password 8 + 100 = 108.
INSTANTIATE_TEST_SUITE_P(
    Commands, SettingsCommandCase,
    ::testing::Values(
        CommandCase{"LoginWithThePasswordOnStandardInput",
                    {"login", "rOSSI"},
                    "Segreta1\n",
                    {},
                    0,
                    "Id=2\nNome=Rossi\nDitta=Ditta Nord\n",
                    ""},
        CommandCase{"LoginRefused",
                    {"login", "Rossi"},
                    "segreta1\n",
                    {},
                    1,
                    "",
                    "corvane-settings: login refused\n"},
        CommandCase{"LoginOfTwoMatchingUsersRefused",
                    {"login", "Bianchi"},
                    "comune\n",
                    {},
                    1,
                    "",
                    "corvane-settings: login refused\n"},
        CommandCase{"LoginWithoutPassword",
                    {"login", "Rossi"},
                    std::nullopt,
                    {},
                    1,
                    "",
                    "corvane-settings: no password on standard input\n"},
        CommandCase{"PasswordOnTheCommandLineIsAUsageError",
                    {"login", "Rossi", "Segreta1"},
                    "Segreta1\n",
                    {},
                    2,
                    "",
                    "corvane-settings: login takes <name> (the password is read from standard "
                    "input, never from the command line)\n" +
                        tryHelp},
        CommandCase{"UnknownCommand",
                    {"delete-user", "2"},
                    std::nullopt,
                    {},
                    2,
                    "",
                    "corvane-settings: the first argument is not a command\n" + tryHelp},
        CommandCase{"Companies",
                    {"companies", "2"},
                    std::nullopt,
                    {},
                    0,
                    "Ditta Nord\nDitta Sud\nDitta Est <inattiva>\n",
                    ""},
        CommandCase{"CompaniesOfAUserWithoutText", {"companies", "4"}, {}, {}, 0, "", ""},
        CommandCase{"SettingOfAnotherUserAndCompany",
                    {"get-setting", "archivio", "--user", "2", "--company", "ditta sud"},
                    std::nullopt,
                    {},
                    0,
                    "/srv/sud.fdb\n",
                    ""},
        CommandCase{"TabxOfAllUsers",
                    {"get-tabx", "SCONTO"},
                    std::nullopt,
                    {"INSERT INTO TABX VALUES (1, 'SCONTO', 'di 5', 5)",
                     "INSERT INTO TABX VALUES (2, 'SCONTO', 'di tutti', NULL)"},
                    0,
                    "di tutti\n",
                    ""},
        CommandCase{"TabxOfOneUser",
                    {"get-tabx", "SCONTO", "--user", "5"},
                    std::nullopt,
                    {"INSERT INTO TABX VALUES (1, 'SCONTO', 'di 5', 5)",
                     "INSERT INTO TABX VALUES (2, 'SCONTO', 'di tutti', NULL)"},
                    0,
                    "di 5\n",
                    ""},
        CommandCase{"Generator",
                    {"generator", "IDWAYDATI2COUNTER"},
                    std::nullopt,
                    {"SET GENERATOR IDWAYDATI2COUNTER TO 41"},
                    0,
                    "42\n",
                    ""},
        CommandCase{"GeneratorNameThatIsNotAName",
                    {"generator", "IDWAYDATI2COUNTER, 1) - GEN_ID(IDWAYDATI2COUNTER"},
                    std::nullopt,
                    {},
                    1,
                    "",
                    "corvane-settings: no value drawn: 'IDWAYDATI2COUNTER, 1) - "
                    "GEN_ID(IDWAYDATI2COUNTER' must be a plain generator name (letters A to Z, "
                    "digits, _ and $, beginning with a letter)\n"},
        // What was asked for is not there: said, never an empty answer that looks like one.
        CommandCase{"TabxThatNoRowHas",
                    {"get-tabx", "SCONTO", "--user", "7"},
                    std::nullopt,
                    {"INSERT INTO TABX VALUES (1, 'SCONTO', 'di 5', 5)"},
                    1,
                    "",
                    "corvane-settings: no TABX value SCONTO of user 7\n"},
        CommandCase{"TabxOfAllUsersThatNoRowHas",
                    {"get-tabx", "SCONTO"},
                    std::nullopt,
                    {"INSERT INTO TABX VALUES (1, 'SCONTO', 'di 5', 5)"},
                    1,
                    "",
                    "corvane-settings: no TABX value SCONTO of all users\n"},
        CommandCase{"TabxWithAnEmptyValueIsAnAnswer",
                    {"get-tabx", "SCONTO"},
                    std::nullopt,
                    {"INSERT INTO TABX VALUES (1, 'SCONTO', NULL, NULL)"},
                    0,
                    "\n",
                    ""},
        // NOME holds 60 characters: a longer name is one that no row has.
        CommandCase{"TabxNameLongerThanItsColumn",
                    {"get-tabx", std::string(61, 'S')},
                    std::nullopt,
                    {},
                    1,
                    "",
                    "corvane-settings: no TABX value " + std::string(61, 'S') + " of all users\n"},
        CommandCase{"CompanyOfAUserWithoutRow",
                    {"set-company", "9", "Ditta Sud"},
                    std::nullopt,
                    {},
                    1,
                    "",
                    "corvane-settings: no user number 9 in UTENTI: no company was recorded\n"},
        // NOMEUTENTE holds 20 characters and PWDUTENTE 80: longer ones match no row.
        CommandCase{"LoginWithANameLongerThanItsColumn",
                    {"login", "Rossi" + std::string(30, 'x')},
                    "Segreta1\n",
                    {},
                    1,
                    "",
                    "corvane-settings: login refused\n"},
        CommandCase{"LoginWithAPasswordLongerThanItsColumn",
                    {"login", "Rossi"},
                    "Segreta1" + std::string(100, 'x') + "\n",
                    {},
                    1,
                    "",
                    "corvane-settings: login refused\n"},
        CommandCase{"LoginWithAPasswordLongerThanItsColumnByBlanks",
                    {"login", "Rossi"},
                    "Segreta1" + std::string(100, ' ') + "\n",
                    {},
                    1,
                    "",
                    "corvane-settings: login refused\n"},
        // The password is compared exactly: the server's "=" alone ignores trailing blanks.
        CommandCase{"LoginWithATrailingBlankInThePassword",
                    {"login", "Rossi"},
                    "Segreta1 \n",
                    {},
                    1,
                    "",
                    "corvane-settings: login refused\n"}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

TEST_F(SettingsCommand, HelpIsTheUsageOnStandardOutput) {
    const auto result = run({"--help"});
    EXPECT_EQ(result.status, 0);
    // rfind with position 0 can match only at the very start, so this asks whether the output
    // begins with the usage line.
    EXPECT_EQ(result.out.rfind("Usage: corvane-settings [options] <command> [arguments]\n", 0), 0u)
        << result.out;
    EXPECT_NE(result.out.find("corvane-settings set-setting Archivio /srv/corvane/archivio.fdb"),
              std::string::npos);
    EXPECT_EQ(result.err, "");
}

TEST_F(SettingsCommand, PointsTheConfiguredUserAtAnArchive) {
    const auto written = run({"set-setting", "Archivio", "/srv/corvane/nuovo archivio.fdb"});
    EXPECT_EQ(written.status, 0) << written.err;
    // A successful write is silent; joining the two outputs checks both at once.
    EXPECT_EQ(written.out + written.err, "");
    const auto read = run({"get-setting", "Archivio"});
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.out, "/srv/corvane/nuovo archivio.fdb\n");
    // The settings live as INI text in SOFTDES of the user's row: the company as section, one key
    // per line, CR LF line ends and a blank line after the section. Neither user nor company was
    // given, so those of the parameter file apply: user 1 and query_esterno. The blank in the path
    // is kept as it is.
    EXPECT_EQ(site.userRows("SELECT SOFTDES FROM UTENTI WHERE CODICE = 1"),
              std::vector<std::string>{
                  "[query_esterno]\r\nArchivio=/srv/corvane/nuovo archivio.fdb\r\n\r\n"});
}

TEST_F(SettingsCommand, ASettingThatFindsNoUserRowIsAFailure) {
    // Makes 9 the configured user, a number that has no row in UTENTI.
    site.writeParameters("9");
    // An empty value as well: reading it back must not take the missing key for it.
    for (const std::string value : {"/srv/a.fdb", ""}) {
        const auto result = run({"set-setting", "Archivio", value});
        EXPECT_EQ(result.status, 1) << value;
        EXPECT_EQ(result.err,
                  "corvane-settings: the setting was not stored for user 9, company "
                  "query_esterno (is there a row for that user in UTENTI?)\n");
    }
    // The failed write must not have added the missing user either.
    EXPECT_EQ(site.userRows("SELECT COUNT(*) FROM UTENTI WHERE CODICE = 9"),
              std::vector<std::string>{"0"});
}

TEST_F(SettingsCommand, SetCompanyIsSeenByTheNextLogin) {
    const auto written = run({"set-company", "2", "Ditta Sud"});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out + written.err, "");
    // Each run is a process of its own, so the company can only have come from the database.
    // Before the change the same login answers Ditta Nord, as the table above expects.
    EXPECT_EQ(run({"login", "Rossi"}, "Segreta1\n").out, "Id=2\nNome=Rossi\nDitta=Ditta Sud\n");
}

TEST_F(SettingsCommand, TabxValueWrittenAndReadBack) {
    EXPECT_EQ(run({"set-tabx", "NOTA", "l'ultimo", "--user", "3"}).status, 0);
    EXPECT_EQ(run({"get-tabx", "NOTA", "--user", "3"}).out, "l\u00B4ultimo\n");
    // The apostrophe is already an acute accent (U+00B4) in the stored row, so the change is made
    // on writing and not on reading back. The fields of a row are joined with "|".
    EXPECT_EQ(site.archiveRows("SELECT NOME, TESTO, UTENTE FROM TABX"),
              std::vector<std::string>{"NOTA|l\u00B4ultimo|3"});
}

TEST_F(SettingsCommand, ArchiveCommandsNeedAnArchivioSetting) {
    // Leaves the section of the company in place but without any key, so what is missing is the
    // setting and not the user or the section.
    site.runInUserDatabase({"UPDATE UTENTI SET SOFTDES = '[query_esterno]' WHERE CODICE = 1"});
    const std::string reason =
        "corvane-settings: no \"Archivio\" setting for user 1, company query_esterno: no archive "
        "database to work on\n";
    // The loop takes the type of its list from the first entry, which therefore spells it out; the
    // bare braces after it follow that type.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"get-tabx", "A"},
                                                      {"set-tabx", "A", "x"},
                                                      {"generator", "IDWAYDATI2COUNTER"}}) {
        const auto result = run(arguments);
        EXPECT_EQ(result.status, 1) << arguments[0];
        EXPECT_EQ(result.err, reason) << arguments[0];
    }
    // The site's own archive is still there, and set-tabx must not have fallen back to it.
    EXPECT_TRUE(site.archiveRows("SELECT NOME FROM TABX").empty());
}

// A mistyped "Archivio" names a file that is not there: every archive command says so, and no
// empty archive is made in its place.
TEST_F(SettingsCommand, AnArchiveThatIsNotThereIsNamedAndNeverCreated) {
    const std::string missing = site.temp.file("archivo.fdb");
    // The setting is put straight into the user's row, so nothing but the archive commands is
    // under test. ASCII_CHAR(13) and ASCII_CHAR(10) make the CR LF between section and key, which
    // gives "[query_esterno]", a line end, then "Archivio=" and the path.
    site.runInUserDatabase(
        {"UPDATE UTENTI SET SOFTDES = '[query_esterno]' || ASCII_CHAR(13) || "
         "ASCII_CHAR(10) || 'Archivio=" +
         missing + "' WHERE CODICE = 1"});
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"get-tabx", "A"},
                                                      {"set-tabx", "A", "x"},
                                                      {"generator", "IDWAYDATI2COUNTER"}}) {
        const auto result = run(arguments);
        EXPECT_EQ(result.status, 1) << arguments[0];
        EXPECT_EQ(result.out, "") << arguments[0];
        // Two lines are expected: the first names the file and what is wrong with it, the second,
        // with the program's name, says what that means for the command.
        EXPECT_EQ(result.err, "The archive " + missing +
                                  " does not exist\ncorvane-settings: " + "the archive database " +
                                  missing + " cannot be opened: nothing was read or written\n")
            << arguments[0];
        // Looked at after each command, so a failure tells which one made the file.
        EXPECT_FALSE(std::filesystem::exists(missing)) << arguments[0];
    }
}

// The server's own words say why a value was not written.
TEST_F(SettingsCommand, ATabxWriteThatFailsSaysWhy) {
    // This row takes CODICE 1 by hand. The program's first write to the fresh table uses 1 as
    // well, as the key value in the message shows, and so breaks the primary key.
    site.runInArchive({"INSERT INTO TABX VALUES (1, 'A', 'x', NULL)"});
    const auto result = run({"set-tabx", "NUOVO", "x"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "corvane-settings: the TABX value NUOVO was not written: violation of PRIMARY or "
              "UNIQUE KEY constraint \"INTEG_2\" on table \"TABX\"\n-Problematic key value is "
              "(\"CODICE\" = 1)\n");
    // The earlier row is untouched and nothing of NUOVO was kept.
    EXPECT_EQ(site.archiveRows("SELECT NOME FROM TABX"), std::vector<std::string>{"A"});
}

TEST_F(SettingsCommand, TheServersErrorIsTheReason) {
    // MANCA is a well-formed name, so it passes the check that stops the malformed one in the
    // table, and the server itself has to answer.
    const auto result = run({"generator", "MANCA"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind("corvane-settings: ", 0), 0u) << result.err;
    // Only the program's prefix and this one line are pinned down; the rest of the server's
    // message may vary.
    EXPECT_NE(result.err.find("\n-generator MANCA is not defined\n"), std::string::npos)
        << result.err;
}

TEST_F(SettingsCommand, WithoutParameterFileEveryCommandFails) {
    // The program stays in the folder, so it looks for the file in the right place and finds
    // nothing.
    std::filesystem::remove(site.parameterFile());
    const auto result = run({"companies", "2"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "corvane-settings: the parameter file " + site.parameterFile() + " does not exist\n");
    // A missing file is reported, not replaced by a new one with defaults.
    EXPECT_FALSE(std::filesystem::exists(site.parameterFile()));
}

}  // namespace
}  // namespace corvane::test
