// Reading corvane-settings' command line: what each command is given, and the lines refused
// as usage errors with the reason the administrator reads.

#include "admin/Command.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace corvane::admin {
namespace {

// A row pairs an argument list with the Command that parseCommandLine must make of it. The one
// TEST_P below compares all five fields, so a row also states what must stay empty. user and
// company are optional so that an option not given differs from a given 0 or empty text. Rows are
// filled by position, so a new field goes last or every row changes.
struct ParseCase {
    std::vector<std::string> arguments;
    Action action;
    std::string name;
    std::string value;
    std::optional<std::int32_t> user;
    std::optional<std::string> company;
};

// GoogleTest finds this overload by the type's namespace and prints the row with a failure. The
// brackets keep blanks and empty arguments visible: the row for Vuoto prints as
// [set-setting][Vuoto][].
void PrintTo(const ParseCase& row, std::ostream* out) {
    for (const auto& argument : row.arguments) {
        *out << '[' << argument << ']';
    }
}

// Empty, because the rows carry everything; the class ties the parameter type to the suite's name.
// Tests are numbered by the row's position, so a row put in the middle renumbers those after it.
class ParsedCommand : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParsedCommand, CarriesItsArguments) {
    // The checks below are EXPECT and not ASSERT, so one run shows every field that differs.
    const auto& row = GetParam();
    const Command command = parseCommandLine(row.arguments);
    EXPECT_EQ(command.action, row.action);
    EXPECT_EQ(command.name, row.name);
    EXPECT_EQ(command.value, row.value);
    // An empty optional equals only an empty one: a row with {} also fails if the parser fills in
    // a default user itself.
    EXPECT_EQ(command.user, row.user);
    EXPECT_EQ(command.company, row.company);
}

// The rows cover both ways to give an option (--user 2 and --user=4), before or after the plain
// arguments. Numbers may be hexadecimal: 0x1F is 1 * 16 + 15 = 31. Help wins wherever it stands,
// and the name X given before it is dropped. After --user the next word is its value even with a
// leading minus, so -3 is a user number.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, ParsedCommand,
    ::testing::Values(
        ParseCase{{"--help"}, Action::HELP, "", "", {}, {}},
        ParseCase{{"-h"}, Action::HELP, "", "", {}, {}},
        ParseCase{{"/?"}, Action::HELP, "", "", {}, {}},
        ParseCase{{"help"}, Action::HELP, "", "", {}, {}},
        ParseCase{{"get-tabx", "X", "--help"}, Action::HELP, "", "", {}, {}},
        ParseCase{{"login", "rossi"}, Action::LOGIN, "rossi", "", {}, {}},
        ParseCase{{"companies", "3"}, Action::COMPANIES, "", "", 3, {}},
        ParseCase{{"companies", "0x1F"}, Action::COMPANIES, "", "", 31, {}},
        ParseCase{{"set-company", "3", "Ditta Nord"}, Action::SET_COMPANY, "", "Ditta Nord", 3, {}},
        ParseCase{{"get-setting", "Archivio"}, Action::GET_SETTING, "Archivio", "", {}, {}},
        ParseCase{{"get-setting", "Archivio", "--user", "2", "--company", "Ditta Sud"},
                  Action::GET_SETTING,
                  "Archivio",
                  "",
                  2,
                  "Ditta Sud"},
        ParseCase{{"get-setting", "--company=query_esterno", "Archivio", "--user=4"},
                  Action::GET_SETTING,
                  "Archivio",
                  "",
                  4,
                  "query_esterno"},
        ParseCase{{"set-setting", "Archivio", "/srv/corvane/archivio.fdb"},
                  Action::SET_SETTING,
                  "Archivio",
                  "/srv/corvane/archivio.fdb",
                  {},
                  {}},
        // A value may hold '=' and inner blanks: only the first '=' of a line ends the key.
        ParseCase{{"set-setting", "Nota", "a = b"}, Action::SET_SETTING, "Nota", "a = b", {}, {}},
        ParseCase{{"set-setting", "Vuoto", ""}, Action::SET_SETTING, "Vuoto", "", {}, {}},
        ParseCase{{"get-tabx", "SCONTO"}, Action::GET_TABX, "SCONTO", "", {}, {}},
        ParseCase{{"get-tabx", "SCONTO", "--user", "-3"}, Action::GET_TABX, "SCONTO", "", -3, {}},
        // A value that looks like a short option is a value; "--" ends the options.
        ParseCase{{"set-tabx", "SCONTO", "-5"}, Action::SET_TABX, "SCONTO", "-5", {}, {}},
        ParseCase{{"set-tabx", "--user", "7", "--", "SCONTO", "--5"},
                  Action::SET_TABX,
                  "SCONTO",
                  "--5",
                  7,
                  {}},
        ParseCase{
            {"generator", "IDWAYDATI2COUNTER"}, Action::GENERATOR, "IDWAYDATI2COUNTER", "", {}, {}},
        // The name is checked by the service, which must refuse it without running anything.
        ParseCase{{"generator", "GEN (1)"}, Action::GENERATOR, "GEN (1)", "", {}, {}}));

// The message is the complete expected text, so a change of wording in the parser has to be made
// here as well.
struct UsageCase {
    std::vector<std::string> arguments;
    std::string message;
};

// The row without arguments prints nothing here.
void PrintTo(const UsageCase& row, std::ostream* out) {
    for (const auto& argument : row.arguments) {
        *out << '[' << argument << ']';
    }
}

// A class of its own, since a parameterized fixture has one parameter type.
class RefusedCommand : public ::testing::TestWithParam<UsageCase> {};

TEST_P(RefusedCommand, SaysWhy) {
    const auto& row = GetParam();
    // The whole text is compared, not a part of it: a message that also repeated the offending
    // argument would fail.
    EXPECT_EQ(test::messageOf<UsageError>([&] { parseCommandLine(row.arguments); }), row.message);
}

// Shared by the five key rows, each breaking one part of the rule: an empty key, an inner '=', a
// leading '[', a leading ';' and a leading blank.
const std::string keyRule =
    "a settings key must be a non-empty name without '=', line breaks or outer blanks, not "
    "beginning with '[' or ';'";
// Shared by three rows: a CRLF inside, a line feed at the end and a blank at the start. An empty
// value and inner blanks are allowed, as the rows for Vuoto and Nota above show.
const std::string valueRule =
    "a settings value cannot hold a line break nor begin or end with a blank";

// Argument numbers count from 1 with the command as the first, and "--" counts too: in set-company
// -- -x Ditta the bad number -x is argument 3. For an option given in two words the number is that
// of the option, so --user x after get-setting Archivio is reported as argument 3, not 4.
// 99999999999 is all digits but exceeds the 32-bit limit of 2147483647, and gets the same message
// as a word.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, RefusedCommand,
    ::testing::Values(
        UsageCase{{}, "no command given"},
        // A word that does not fit may be a password typed in the wrong place: never repeated.
        UsageCase{{"drop-user", "1"}, "the first argument is not a command"},
        UsageCase{{"Segreto1"}, "the first argument is not a command"},
        UsageCase{{"login"},
                  "login takes <name> (the password is read from standard input, never from the "
                  "command line)"},
        // A password typed after the name is refused without being repeated.
        UsageCase{{"login", "rossi", "s3gret0"},
                  "login takes <name> (the password is read from standard input, never from the "
                  "command line)"},
        UsageCase{{"login", "rossi", "--password=s3gret0"}, "argument 3: login takes no options"},
        UsageCase{{"companies"}, "companies takes <user>"},
        UsageCase{{"companies", "Segreto1"}, "the user number (argument 2) is not an integer"},
        UsageCase{{"companies", "99999999999"}, "the user number (argument 2) is not an integer"},
        UsageCase{{"set-company", "--", "-x", "Ditta"},
                  "the user number (argument 3) is not an integer"},
        UsageCase{{"set-company", "3"}, "set-company takes <user> <company>"},
        UsageCase{{"get-setting", "Archivio", "--user"}, "--user needs a value"},
        UsageCase{{"get-setting", "Archivio", "--user", "x"},
                  "the user number (the value of --user, argument 3) is not an integer"},
        UsageCase{{"get-tabx", "SCONTO", "--user=Segreto1"},
                  "the user number (the value of --user, argument 3) is not an integer"},
        UsageCase{{"get-tabx", "SCONTO", "--company", "A"},
                  "argument 3: get-tabx takes no option but --user"},
        UsageCase{{"get-setting", "Archivio", "--Segreto1"},
                  "argument 3: get-setting takes no option but --user and --company"},
        UsageCase{{"set-setting", "Archivio"}, "set-setting takes <key> <value>"},
        UsageCase{{"set-setting", "Archivio", "/a", "--user", "2"},
                  "argument 4: set-setting takes no options"},
        UsageCase{{"set-setting", "", "x"}, keyRule},
        UsageCase{{"set-setting", "a=b", "x"}, keyRule},
        UsageCase{{"set-setting", "[Ditta2]", "x"}, keyRule},
        UsageCase{{"set-setting", ";nota", "x"}, keyRule},
        UsageCase{{"set-setting", " Archivio", "x"}, keyRule},
        // A line break would let the value add keys or whole companies to the settings text.
        UsageCase{{"set-setting", "Archivio", "/a.fdb\r\n[Altra]\r\nArchivio=/b.fdb"}, valueRule},
        UsageCase{{"set-setting", "Archivio", "/a.fdb\n"}, valueRule},
        UsageCase{{"set-setting", "Archivio", " /a.fdb"}, valueRule},
        UsageCase{{"set-tabx", "SCONTO"}, "set-tabx takes <name> <value>"},
        UsageCase{{"generator"}, "generator takes <name>"},
        UsageCase{{"generator", "A", "B"}, "generator takes <name>"}));

}  // namespace
}  // namespace corvane::admin
