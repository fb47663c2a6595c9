// Whole headless runs of the built program whose start-up cannot reach the archive, with the
// parameter file and the user's settings broken the ways they really break. Each run stops at
// once, exit 1, with one message that names the file, key, user or company; no archive is made
// and no statement is tried on a database that is not there.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/ChildProcess.h"
#include "support/RunFolder.h"

namespace corvane::test {
namespace {

// The parameter file's text in UTF-16 (little-endian, with its byte-order mark), as Notepad
// saves it as "Unicode".
std::string utf16(const std::string& ascii) {
    std::string bytes = "\xFF\xFE";
    for (char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

std::string withoutHeading(std::string text) {
    return text.substr(text.find('\n') + 1);
}

std::string carriageReturnsOnly(std::string text) {
    std::string result;
    for (char c : text) {
        if (c != '\n') {
            result += c;
        }
    }
    return result;
}

struct BrokenStart {
    const char* label;
    // Breaks the prepared folder (a parameter file naming user 1, a user database with user 1's
    // row for company query_esterno naming the archive).
    std::function<void(const RunFolder&)> breakIt;
    // The message, with <ini> for the parameter file's path and <db> for the user database's;
    // empty for a run that succeeds.
    std::string message;
    // A fault of the parameter file itself, which --check says in the same words.
    bool checkSaysItToo = false;
};

TEST(UnreachableArchive, TheStartUpStopsWithOneMessageSayingWhy) {
    const std::vector<BrokenStart> cases{
        {"empty file", [](const RunFolder& f) { f.temp.write("ParametriCorvane.ini", ""); },
         "The parameter file <ini> is empty: it needs a [CONFIG] section", true},
        {"no [CONFIG] heading",
         [](const RunFolder& f) {
             f.temp.write("ParametriCorvane.ini", withoutHeading(f.configSection()));
         },
         "The parameter file <ini> has no [CONFIG] section", true},
        {"saved as UTF-16",
         [](const RunFolder& f) { f.temp.write("ParametriCorvane.ini", utf16(f.configSection())); },
         "The parameter file <ini> is saved as UTF-16, which is not read: save it as UTF-8 or "
         "ANSI (Windows-1252)",
         true},
        {"Utente missing",
         [](const RunFolder& f) {
             f.writeParameters({{"Utente", ""}});
         },
         "Utente is missing in [CONFIG] of <ini>, and the user database <db> has no user 0 "
         "either"},
        {"Utente negative",
         [](const RunFolder& f) {
             f.writeParameters({{"Utente", "-1"}});
         },
         "Utente -1 in [CONFIG] of <ini> is negative: it must be the CODICE of a user in table "
         "UTENTI"},
        {"Utente not a number",
         [](const RunFolder& f) {
             f.writeParameters({{"Utente", "uno"}});
         },
         "Utente 'uno' in [CONFIG] of <ini> is not a number"},
        {"Utente without a row",
         [](const RunFolder& f) {
             f.writeParameters({{"Utente", "7"}});
         },
         "No user of the user database <db> has CODICE 7 (Utente in [CONFIG] of <ini>)"},
        {"a Ditta the user does not have",
         [](const RunFolder& f) {
             f.writeParameters({{"Ditta", "Ditta Sud"}});
         },
         "User 1 has no company 'Ditta Sud' (Ditta in [CONFIG] of <ini>) in their settings"},
        {"a user with no Archivio setting",
         [](const RunFolder& f) {
             std::filesystem::remove(f.userDatabase());
             f.createUserDatabase("");
         },
         "User 1 has no \"Archivio\" setting for company 'query_esterno' (the default: no Ditta "
         "in [CONFIG] of <ini>): corvane-settings set-setting Archivio <archive> sets it"},
        {"PercorsoDatabase missing",
         [](const RunFolder& f) {
             f.writeParameters({{"PercorsoDatabase", ""}});
         },
         "PercorsoDatabase is missing in [CONFIG] of <ini>: it names the user database"},
        {"a user database that cannot be opened",
         [](const RunFolder& f) {
             f.writeParameters({{"PercorsoDatabase", f.temp.file("manca/utenti.fdb")}});
         },
         "The user database " + std::string("<dir>manca/utenti.fdb") +
             " (PercorsoDatabase in [CONFIG] of <ini>) cannot be opened or created: it does not "
             "exist, and its folder <dir>manca/ does not exist either"},
        {"line ends of carriage returns alone are read",
         [](const RunFolder& f) {
             f.temp.write("ParametriCorvane.ini", carriageReturnsOnly(f.configSection()));
         },
         ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        RunFolder folder("app-unreachable");
        std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
        folder.prepare();
        row.breakIt(folder);

        const auto run = runChild(folder.executable(), {}, {{}, 40});
        ASSERT_TRUE(run.exited) << "signal " << run.signal << "\n" << run.err;
        if (row.message.empty()) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_TRUE(std::filesystem::exists(folder.archive()));
            continue;
        }
        std::string message = row.message;
        const auto put = [&message](const std::string& mark, const std::string& text) {
            for (auto at = message.find(mark); at != std::string::npos; at = message.find(mark)) {
                message.replace(at, mark.size(), text);
            }
        };
        put("<ini>", folder.temp.file("ParametriCorvane.ini"));
        put("<db>", folder.userDatabase());
        put("<dir>", folder.temp.file(""));
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("Error: " + message + "\n"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("not connected"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("No databases are listed"), std::string::npos) << run.err;
        // The run stopped before the archive: none was made.
        EXPECT_FALSE(std::filesystem::exists(folder.archive()));
        if (row.checkSaysItToo) {
            const auto check = runChild(folder.executable(), {"--check"}, {{}, 40});
            EXPECT_EQ(check.status, 1);
            EXPECT_NE(check.out.find("FAIL  parameter file: " + message + "\n"), std::string::npos)
                << check.out;
            // Nothing after it: the keys of a file that is not read are not looked for.
            EXPECT_EQ(check.out.find("parameter file key"), std::string::npos) << check.out;
        }
    }
}

}  // namespace
}  // namespace corvane::test
