/*
 * Turns the words of a command line into a Command, or throws UsageError. A table describes the
 * words, argument counts and options of the commands; parseCommandLine looks up the first word
 * there, sorts the rest into options and positional arguments, checks their count, and then copies
 * them into the fields that the action uses. Values that will be written to the settings text, and
 * job names, are checked last, so a Command that is returned has passed these tests.
 */
#include "admin/Command.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "jobs/JobTables.h"
#include "platform/rtl/IntConv.h"

namespace corvane::admin {

namespace {

/// How each command is written: its word, its positional arguments and the options it takes.
struct Syntax {
    std::string_view word;
    Action action;
    std::string_view arguments;  // as the usage writes them
    std::size_t argumentCount;   // the least
    bool takesUser;
    bool takesCompany;
    bool takesReplace = false;
    bool takesMore = false;  // any number of arguments beyond the least
};

// The flags follow the field order: user, company, replace, more. The size is written out, so a
// new row needs the 10 raised as well; a size larger than the rows would leave an entry with an
// empty word, which an empty first argument would match.
constexpr std::array<Syntax, 10> syntaxes{{
    {"login", Action::LOGIN, "<name>", 1, false, false},
    {"companies", Action::COMPANIES, "<user>", 1, false, false},
    {"set-company", Action::SET_COMPANY, "<user> <company>", 2, false, false},
    {"get-setting", Action::GET_SETTING, "<key>", 1, true, true},
    {"set-setting", Action::SET_SETTING, "<key> <value>", 2, false, false},
    {"get-tabx", Action::GET_TABX, "<name>", 1, true, false},
    {"set-tabx", Action::SET_TABX, "<name> <value>", 2, true, false},
    {"generator", Action::GENERATOR, "<name>", 1, false, false},
    {"init", Action::INIT, "<archive>", 1, false, false, true},
    {"create-tables", Action::CREATE_TABLES, "[<job>...]", 0, false, false, false, true},
}};

bool isHelp(std::string_view argument) {
    return argument == "--help" || argument == "-h" || argument == "/?" || argument == "help";
}

// A word that does not fit may be a password typed in the wrong place: the messages name its
// position or the kind expected, never the word.
std::string argumentAt(std::size_t index) {
    // The index counts from 0 with the command word at 0, so index 1 is reported as "argument 2".
    return "argument " + std::to_string(index + 1);
}

std::int32_t userNumber(const std::string& text, const std::string& where) {
    const auto number = rtl::tryStrToInt(text);
    if (!number) {
        throw UsageError("the user number (" + where + ") is not an integer");
    }
    return *number;
}

std::string optionsTaken(bool takesUser, bool takesCompany, bool takesReplace) {
    // Tested first because the row that takes --replace takes neither of the others. No row takes
    // --company without --user, and that combination would wrongly read "takes no options" here,
    // so a new one needs its own text.
    if (takesReplace) {
        return "takes no option but --replace";
    }
    if (takesUser && takesCompany) {
        return "takes no option but --user and --company";
    }
    return takesUser ? "takes no option but --user" : "takes no options";
}

bool isBlank(char c) {
    // Where char is signed, bytes from 128 up are negative and would count as blanks without the
    // cast: 0xC3, which starts many accented letters in UTF-8, would become -61.
    return static_cast<unsigned char>(c) <= 32;
}

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool hasOuterBlanks(std::string_view text) {
    return !text.empty() && (isBlank(text.front()) || isBlank(text.back()));
}

// The settings text is read line by line: a key or value that the reader would cut, trim or
// take for a heading or a comment would not come back as written.
void checkSetting(const std::string& key, const std::string& value) {
    // The empty test must come first, because front() on an empty key is undefined.
    if (key.empty() || hasLineBreak(key) || hasOuterBlanks(key) ||
        key.find('=') != std::string::npos || key.front() == '[' || key.front() == ';') {
        throw UsageError(
            "a settings key must be a non-empty name without '=', line breaks or outer blanks, "
            "not beginning with '[' or ';'");
    }
    // An empty value passes both tests, so a key can be set to nothing.
    if (hasLineBreak(value) || hasOuterBlanks(value)) {
        throw UsageError("a settings value cannot hold a line break nor begin or end with a blank");
    }
}

}  // namespace

Command parseCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        throw UsageError("no command given");
    }
    // "--help" wins at any position, even after "--" or where an option's value is expected. The
    // shorter forms count only as the first word, so "help" can still be an ordinary argument
    // later on.
    if (std::any_of(arguments.begin(), arguments.end(),
                    [](const std::string& argument) { return argument == "--help"; }) ||
        isHelp(arguments.front())) {
        return Command{};
    }
    const auto syntax =
        std::find_if(syntaxes.begin(), syntaxes.end(),
                     [&](const Syntax& candidate) { return candidate.word == arguments.front(); });
    if (syntax == syntaxes.end()) {
        throw UsageError("the first argument is not a command");
    }
    const std::string word(syntax->word);

    Command command;
    command.action = syntax->action;
    std::vector<std::string> positional;
    std::vector<std::size_t> positions;  // of each positional argument in `arguments`
    bool optionsEnded = false;
    for (std::size_t index = 1; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        // rfind with position 0 tests only the start of the word. A single dash does not make an
        // option, so "-5" is positional. After "--" everything is positional: "set-setting K --
        // --x" gives K and --x, with positions 1 and 4.
        if (optionsEnded || argument.rfind("--", 0) != 0) {
            positional.push_back(argument);
            positions.push_back(index);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--replace" && syntax->takesReplace) {
            command.replace = true;
            continue;
        }
        const auto equals = argument.find('=');
        // Without an equals sign, find gives npos and substr returns the whole word.
        const std::string option = argument.substr(0, equals);
        const bool known = (option == "--user" && syntax->takesUser) ||
                           (option == "--company" && syntax->takesCompany);
        if (!known) {
            throw UsageError(
                argumentAt(index) + ": " + word + " " +
                optionsTaken(syntax->takesUser, syntax->takesCompany, syntax->takesReplace));
        }
        // Kept because reading a separate value advances index, while the message about a bad
        // number should point to the option itself.
        const std::size_t optionIndex = index;
        std::string optionValue;
        if (equals != std::string::npos) {
            // Only the first equals sign separates, so "--company=a=b" gives "a=b", and
            // "--company=" gives an empty value.
            optionValue = argument.substr(equals + 1);
        } else if (index + 1 < arguments.size()) {
            // The next word is taken as it is, even if it begins with "--", and the increment
            // keeps the loop from reading it again.
            optionValue = arguments[++index];
        } else {
            throw UsageError(option + " needs a value");
        }
        if (option == "--user") {
            command.user =
                userNumber(optionValue, "the value of --user, " + argumentAt(optionIndex));
        } else {
            command.company = optionValue;
        }
    }

    // The count alone is reported: a surplus argument may be a password given in the wrong place.
    if (positional.size() < syntax->argumentCount ||
        (positional.size() > syntax->argumentCount && !syntax->takesMore)) {
        throw UsageError(word + " takes " + std::string(syntax->arguments) +
                         (command.action == Action::LOGIN
                              ? " (the password is read from standard input, never from the "
                                "command line)"
                              : ""));
    }
    // The count check above keeps these indexes in range. The default branch reads positional[0],
    // so an action whose least count is 0 needs a case of its own, as CREATE_TABLES has.
    switch (command.action) {
        case Action::COMPANIES:
            // The commands that take their user as an argument do not accept --user, so this
            // overwrites nothing.
            command.user = userNumber(positional[0], argumentAt(positions[0]));
            break;
        case Action::SET_COMPANY:
            command.user = userNumber(positional[0], argumentAt(positions[0]));
            command.value = positional[1];
            break;
        case Action::INIT:
        case Action::CREATE_TABLES:
            // For init this holds exactly one name, the archive; for create-tables it may be
            // empty.
            command.names = positional;
            break;
        case Action::SET_SETTING:
        case Action::SET_TABX:
            command.name = positional[0];
            command.value = positional[1];
            break;
        default:
            command.name = positional[0];
            break;
    }
    if (command.action == Action::SET_SETTING) {
        checkSetting(command.name, command.value);
    }
    if (command.action == Action::CREATE_TABLES) {
        for (const auto& name : command.names) {
            // With no names the loop has nothing to check and the command is accepted.
            if (jobs::findJobTables(name) == nullptr) {
                throw UsageError("create-tables: '" + name +
                                 "' is not a job: ImportZurno1, ZurnoCentriCosto, ImportQuilvan1 "
                                 "or TABX (none: the configured transfers)");
            }
        }
    }
    if (command.action == Action::INIT) {
        // checkSetting lets an empty value through, so the empty path is refused here.
        if (command.names[0].empty()) {
            throw UsageError("init takes the archive's path, not an empty word");
        }
        // The path is held to the rules of a settings value: a line break or an outer blank in it
        // is refused.
        checkSetting("Archivio", command.names[0]);
    }
    return command;
}

}  // namespace corvane::admin
