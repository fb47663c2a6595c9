// corvane-settings installed in one folder and working on a site in another: --site names the
// folder of ParametriCorvane.ini, before the command.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ChildProcess.h"
#include "platform/rtl/Version.h"
#include "settings/SettingsSite.h"
#include "support/TempDir.h"

namespace corvane::test {
namespace {

// Checks how corvane-settings chooses the site it works on when its own folder is not that site.
// The fixture keeps two temporary folders: one with the program alone, one with a prepared site,
// so an answer shows which folder was used. The tests write and read a setting through both
// spellings of --site, then leave the option out, give it a missing folder or none, and put it
// after the command.
class SettingsSiteOption : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane-settings", program());
        site.prepare();
    }

    // The program's own folder holds no parameter file.
    std::string program() const { return bin.file("corvane-settings"); }

    ChildResult run(const std::vector<std::string>& arguments) const {
        auto result = runChildWithInput(program(), arguments, std::nullopt);
        EXPECT_TRUE(result.exited) << "killed; stderr:\n" << result.err;
        return result;
    }

    TempDir bin{"admin-site-bin"};
    SettingsSite site{"admin-site"};
};

TEST_F(SettingsSiteOption, WorksOnTheSitesParameterFile) {
    // Both spellings: the folder as a word of its own, and joined to the option by "=".
    for (const std::string& option : {std::string("--site"), std::string("--site=")}) {
        // The spelling is part of the value, so the second round cannot pass by reading what the
        // first one stored.
        const std::string value = "/srv/corvane/" + option + ".fdb";
        // Puts the option before the command, giving "--site", the folder, "get-setting",
        // "Archivio" in one round and "--site=" with the folder, then the same two words, in the
        // other.
        auto words = [&](std::vector<std::string> command) {
            std::vector<std::string> all;
            if (option == "--site") {
                all = {option, site.folder()};
            } else {
                all = {option + site.folder()};
            }
            all.insert(all.end(), command.begin(), command.end());
            return all;
        };
        const auto written = run(words({"set-setting", "Archivio", value}));
        EXPECT_EQ(written.status, 0) << written.err;
        const auto read = run(words({"get-setting", "Archivio"}));
        EXPECT_EQ(read.status, 0) << read.err;
        EXPECT_EQ(read.out, value + "\n");
    }
    // Only the second round's value is left: setting a key again replaces its line and adds
    // neither a second line nor a second section.
    EXPECT_EQ(
        site.userRows("SELECT SOFTDES FROM UTENTI WHERE CODICE = 1"),
        std::vector<std::string>{"[query_esterno]\r\nArchivio=/srv/corvane/--site=.fdb\r\n\r\n"});
}

TEST_F(SettingsSiteOption, WithoutSiteTheProgramsFolderIsUsed) {
    const auto result = run({"get-setting", "Archivio"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "corvane-settings: the parameter file " +
                              bin.file("ParametriCorvane.ini") + " does not exist\n");
}

TEST_F(SettingsSiteOption, AFolderThatIsNotThereOrNotGiven) {
    const std::string missing = site.folder() + "nessuna";
    const auto absent = run({"--site", missing, "get-setting", "Archivio"});
    EXPECT_EQ(absent.status, 1);
    EXPECT_EQ(absent.out, "");
    EXPECT_EQ(absent.err, "corvane-settings: the site folder " + missing + " does not exist\n");

    // A missing folder is a failure with status 1, but an option without its folder is a usage
    // error with status 2.
    const auto notGiven = run({"--site"});
    EXPECT_EQ(notGiven.status, 2);
    EXPECT_EQ(notGiven.err,
              "corvane-settings: --site needs a folder: --site DIR\n"
              "Try 'corvane-settings --help'.\n");

    // After the command the option is one of the command's words.
    const auto late = run({"get-setting", "Archivio", "--site", site.folder()});
    EXPECT_EQ(late.status, 2) << late.err;
}

TEST_F(SettingsSiteOption, VersionNeedsNoSite) {
    // The program's folder has no parameter file and no site is named, yet this succeeds.
    const auto result = run({"--version"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, std::string("corvane-settings ") + rtl::programVersion() + "\n");
    EXPECT_EQ(result.err, "");
}

}  // namespace
}  // namespace corvane::test
