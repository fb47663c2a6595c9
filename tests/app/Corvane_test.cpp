// Whole runs of the built program from a folder of its own, as a scheduler starts it.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/ChildProcess.h"
#include "support/RunFolder.h"

namespace corvane::test {

struct RunCase {
    std::string name;
    bool withParameters;
    std::map<std::string, std::string> changes;  // to the CONFIG keys of a working run
    bool archiveReady;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    int status;
    std::vector<std::string> errContains;
    std::vector<std::string> outContains;
};

// The source password of the refused row, which must reach neither stream.
const std::string passwordSorgente = "s3cret!";

// Names the row in the test list instead of dumping its bytes.
void PrintTo(const RunCase& row, std::ostream* out) {
    *out << row.name;
}

class CorvaneRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(CorvaneRun, EndsWithTheStatusOfItsJob) {
    const auto& row = GetParam();
    RunFolder folder("app-run");
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
    if (row.withParameters) {
        // No transfer sections: the configured-transfers job has nothing to do and succeeds.
        folder.prepare(row.changes);
    }
    if (row.archiveReady) {
        folder.createArchive({});
    }

    const auto result = runChild(folder.executable(), row.arguments, row.environment);

    ASSERT_TRUE(result.exited) << "killed; stderr:\n" << result.err;
    EXPECT_EQ(result.status, row.status) << "stdout:\n" << result.out << "stderr:\n" << result.err;
    for (const auto& text : row.errContains) {
        EXPECT_NE(result.err.find(text), std::string::npos) << text << " in:\n" << result.err;
    }
    for (const auto& text : row.outContains) {
        EXPECT_NE(result.out.find(text), std::string::npos) << text << " in:\n" << result.out;
    }
    EXPECT_EQ(result.out.find(passwordSorgente), std::string::npos) << result.out;
    EXPECT_EQ(result.err.find(passwordSorgente), std::string::npos) << result.err;
    // The first run of a configured folder creates the archive its user's settings name.
    EXPECT_EQ(std::filesystem::exists(folder.archive()), row.withParameters || row.archiveReady);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Corvane, CorvaneRun,
    ::testing::Values(
        // name, parameters, their changes, archive made beforehand, arguments, environment,
        // status, on stderr, on stdout
        RunCase{"MissingParameterFile", false, {}, false, {}, {}, 1,
                {"File ParametriCorvane.ini non esistente! (looked for in ",
                 "Run summary\nResult: failed (the error above)\n"},
                {}},
        RunCase{"FirstRunCreatesTheArchive", true, {}, false, {}, {}, 0,
                {"Effettuata creazione data base",
                 "Run summary: configured transfers\n  No transfer sections in ",
                 "ParametriCorvane.ini (every section after the first is one): nothing was "
                 "copied.\nResult: succeeded\n"},
                {}},
        RunCase{"UnknownSwitch", true, {}, false, {"-importzurno1", "1", "1"}, {}, 0,
                {"Nothing was done: \"-importzurno1\" is not a switch of this program "
                 "(switches are case-sensitive; --help lists them).\nResult: succeeded\n"},
                {}},
        RunCase{"ShortUnknownSwitch", true, {}, false, {"-x"}, {}, 0,
                {"Nothing was done: \"-x\" is not a switch"}, {}},
        // Asking for the usage needs no parameter file and opens nothing.
        RunCase{"Help", false, {}, false, {"--help"}, {}, 0, {},
                {"Usage: corvane [options] [switch [numbers]]\n", "\n  -ImportZurno1AutoID <machine> ",
                 "\n  -h, --help ", "\n  --check ", "\n  --summary FILE, --summary=FILE ", "\n  --headless ", "\n    DBSORGENTE_DRIVER     ODBC driver of the source "
                 "(default FreeTDS)\n", "\n    TabellaDestinazione ", "\n    ChiavePrimaria ",
                 "\n    Aggiorna ", "\n    Incrementale ", ">= :ULTIMO", "Exit status: 0 "}},
        RunCase{"ShortHelp", false, {}, false, {"-h", "-ImportQuilvan1"}, {}, 0, {},
                {"Usage: corvane [options] [switch [numbers]]\n"}},
        RunCase{"WindowsHelp", false, {}, false, {"/?"}, {}, 0, {},
                {"Usage: corvane [options] [switch [numbers]]\n"}},
        RunCase{"MissingNumber", true, {}, false, {"-ImportZurno1", "5"}, {}, 1,
                {"Parametro mancante. Esempio: Corvane.exe -ImportZurno1 1000 1\n"
                 "Run summary: -ImportZurno1 5\nResult: failed (the error above)\n"},
                {}},
        RunCase{"BadNumber", true, {}, false, {"-ZurnoCentriCosto", "x"}, {}, 1,
                {"Error: 'x' is not a valid integer value\nRun summary: -ZurnoCentriCosto x\n"
                 "Result: failed (the error above)\n"},
                {}},
        RunCase{"RefusedSource", true,
                {{"DBSORGENTE_DRIVER", "FreeTDS"}, {"DBSORGENTE_SERVER", "127.0.0.1"},
                 {"DBSORGENTE_DB", "corvane"}, {"DBSORGENTE_USER", "sa"},
                 {"DBSORGENTE_PWD", passwordSorgente}},
                false, {}, {}, 1,
                {"Run summary: configured transfers\nResult: failed: Failed to connect to SQL "
                 "Server: "},
                {"Failed to connect to SQL Server: ",
                 "Provider=SQLOLEDB;Data Source=127.0.0.1;Initial Catalog=corvane;User ID=sa;"
                 "Password=********;\n"}},
        // A Qt platform variable is no display: the run is headless and tells what it did.
        // (UnattendedRun_test runs the window path on a real X server.)
        RunCase{"UnknownSwitchWithOffscreenPlatform", true, {}, true, {"-Sconosciuto"},
                {"QT_QPA_PLATFORM=offscreen"}, 0, {"Nothing was done: \"-Sconosciuto\""}, {}}),
    [](const auto& info) { return info.param.name; });
// clang-format on

}  // namespace corvane::test
