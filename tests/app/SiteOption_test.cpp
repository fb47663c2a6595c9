// The leading options of the built program: --site names the folder of the parameter file (the
// program itself sits in another one, as an installed program does), --version prints the
// version. Options come before the switch; after it they are the switch's own words.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/ChildProcess.h"
#include "platform/rtl/Version.h"
#include "support/RunFolder.h"
#include "support/TempDir.h"

namespace corvane::test {

namespace {

// The words "SITE" and "MISSING" stand for the site folder and for a folder that does not exist.
struct SiteCase {
    std::string name;
    std::vector<std::string> arguments;
    int status;
    std::string errContains;
    bool archiveCreated;
};

void PrintTo(const SiteCase& row, std::ostream* out) {
    *out << row.name;
}

class SiteOption : public ::testing::TestWithParam<SiteCase> {
protected:
    void SetUp() override {
        std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", program());
        site.prepare();
    }

    // The program's own folder holds no parameter file.
    std::string program() const { return bin.file("corvane"); }

    TempDir bin{"app-site-bin"};
    RunFolder site{"app-site"};
};

std::vector<std::string> resolved(const std::vector<std::string>& words, const std::string& site) {
    std::vector<std::string> out;
    for (const auto& word : words) {
        std::string text = word;
        for (const auto& [mark, value] :
             {std::pair<std::string, std::string>{"SITE", site}, {"MISSING", site + "nessuna"}}) {
            if (const auto at = text.find(mark); at != std::string::npos) {
                text.replace(at, mark.size(), value);
            }
        }
        out.push_back(text);
    }
    return out;
}

}  // namespace

TEST_P(SiteOption, FindsTheParameterFileInTheSiteFolder) {
    const auto& row = GetParam();
    const auto result = runChild(program(), resolved(row.arguments, site.temp.dir()));

    ASSERT_TRUE(result.exited) << "killed; stderr:\n" << result.err;
    EXPECT_EQ(result.status, row.status) << "stdout:\n" << result.out << "stderr:\n" << result.err;
    EXPECT_NE(result.err.find(resolved({row.errContains}, site.temp.dir())[0]), std::string::npos)
        << row.errContains << " in:\n"
        << result.err;
    EXPECT_EQ(std::filesystem::exists(site.archive()), row.archiveCreated);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Corvane, SiteOption,
    ::testing::Values(
        // name, arguments, status, on stderr, archive created
        SiteCase{"Site", {"--site", "SITE"}, 0,
                 "Run summary: configured transfers\n", true},
        SiteCase{"SiteWithEquals", {"--site=SITE"}, 0,
                 "Run summary: configured transfers\n", true},
        // The switch after the option is the one dispatched, with its own words.
        SiteCase{"SiteBeforeSwitch", {"--site", "SITE", "-ImportZurno1", "5"}, 1,
                 "Parametro mancante. Esempio: Corvane.exe -ImportZurno1 1000 1\n"
                 "Run summary: -ImportZurno1 5\n", true},
        // Options in any order: the file of --summary is not the end of the options.
        SiteCase{"SiteAfterTheSummaryFile", {"--summary", "SITErun.json", "--site", "SITE"}, 0,
                 "Run summary: configured transfers\n", true},
        // A leading word that is not an option is a usage error: nothing runs.
        SiteCase{"UnknownOptionBeforeSite", {"--sconosciuta", "--site", "SITE"}, 2,
                 "corvane: unknown option --sconosciuta\n", false},
        SiteCase{"MistypedSite", {"--sitex", "SITE", "-ImportQuilvan1"}, 2,
                 "corvane: unknown option --sitex\n", false},
        SiteCase{"MistypedSummary", {"--site", "SITE", "--summary-file=x.json"}, 2,
                 "corvane: unknown option --summary-file=x.json\n", false},
        // After the switch "--headless" is the switch's word: here the number it needs.
        SiteCase{"HeadlessAfterTheSwitch", {"--site", "SITE", "-ZurnoCentriCosto", "--headless"},
                 1, "'--headless' is not a valid integer value", true},
        // After the switch, "--site" is one of the switch's words: the program's own folder
        // is used, and it holds no parameter file.
        SiteCase{"SiteAfterTheSwitch", {"-ImportQuilvan1", "--site", "SITE"}, 1,
                 "File ParametriCorvane.ini non esistente!", false},
        SiteCase{"MissingFolder", {"--site", "MISSING", "-ImportQuilvan1"}, 1,
                 "corvane: the site folder MISSING does not exist\n", false},
        SiteCase{"SiteIsAFile", {"--site", "SITEParametriCorvane.ini", "-ImportQuilvan1"}, 1,
                 "ParametriCorvane.ini is not a folder\n", false},
        SiteCase{"NoFolder", {"--site"}, 2,
                 "corvane: --site needs a folder: --site DIR\nTry 'corvane --help'.\n", false},
        SiteCase{"EmptyFolder", {"--site=", "-ImportQuilvan1"}, 2,
                 "corvane: --site needs a folder", false}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(SiteOptionRelative, TakesARelativeFolderFromTheWorkingFolder) {
    TempDir bin("app-site-bin");
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", bin.file("corvane"));
    RunFolder site("app-site-relative");
    site.prepare();
    const std::filesystem::path folder = site.temp.path();

    // Started from the site's parent folder, as `cd /etc/corvane && corvane --site nord` would.
    const auto result = runChild("/bin/sh", {"-c", "cd \"$1\" && exec \"$2\" --site \"$3\"", "sh",
                                             folder.parent_path().string(), bin.file("corvane"),
                                             folder.filename().string()});

    ASSERT_TRUE(result.exited) << "killed; stderr:\n" << result.err;
    EXPECT_EQ(result.status, 0) << "stdout:\n" << result.out << "stderr:\n" << result.err;
    EXPECT_TRUE(std::filesystem::exists(site.archive()));
}

TEST(VersionOption, PrintsTheVersionAndOpensNothing) {
    TempDir bin("app-version");
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", bin.file("corvane"));
    const std::string version = rtl::programVersion();
    ASSERT_FALSE(version.empty());

    // No parameter file anywhere, and a site that does not exist: the version needs neither.
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--version"}, {"--site", bin.file("nessuna"), "--version", "-ImportQuilvan1"}}) {
        const auto result = runChild(bin.file("corvane"), arguments);
        ASSERT_TRUE(result.exited) << result.err;
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, "corvane " + version + "\n");
        EXPECT_EQ(result.err, "");
    }
}

}  // namespace corvane::test
