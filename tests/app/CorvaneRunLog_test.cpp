// `--log FILE`: whole runs of the built program appending to one run log, read back line by line:
// every line stamped with the local date and time, each run's start, its memo lines (what a
// headless run prints on standard output) and its summary, run after run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/ChildProcess.h"
#include "platform/rtl/Version.h"
#include "support/ArchiveSql.h"
#include "support/RunFolder.h"
#include "support/Script.h"

namespace corvane::test {
namespace {

const std::string clienti = "SELECT CODICE, NOME FROM CLIENTI ORDER BY CODICE";

// A site with one transfer; the archive already holds customer 1.
void prepareSite(RunFolder& folder) {
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
    folder.prepare({}, "[Clienti]\r\nQuery=" + clienti + "\r\nTabellaDestinazione=CLIENTI\r\n");
    runSqlite(folder.sourceFile(),
              "CREATE TABLE CLIENTI (CODICE INTEGER PRIMARY KEY, NOME VARCHAR(40));"
              "INSERT INTO CLIENTI VALUES (1, 'Rossi'), (2, 'Bianchi'), (3, 'Verdi');");
    folder.createArchive({"CREATE TABLE CLIENTI (CODICE INTEGER PRIMARY KEY, NOME VARCHAR(40))",
                          "INSERT INTO CLIENTI VALUES (1, 'Rossi')"});
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The log's lines without their time stamps; a line without one fails the test.
std::vector<std::string> logLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find('\r'), std::string::npos) << "LF line ends on this system";
    static const std::regex stamped(R"((\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)  (.*))");
    std::vector<std::string> lines;
    for (const auto& line : linesOf(text)) {
        std::smatch match;
        EXPECT_TRUE(std::regex_match(line, match, stamped)) << line;
        lines.push_back(match[2].str());
    }
    return lines;
}

// What a headless run said, as its log must hold it: the start, the memo lines (standard
// output), the summary (the last lines of standard error), the exit status.
std::vector<std::string> expectedRecord(const std::string& start, const ChildResult& run) {
    std::vector<std::string> lines{start};
    for (const auto& line : linesOf(run.out)) {
        lines.push_back(line);
    }
    const auto err = linesOf(run.err);
    auto summary = err.begin();
    while (summary != err.end() && summary->rfind("Run summary", 0) != 0) {
        ++summary;
    }
    lines.insert(lines.end(), summary, err.end());
    lines.push_back("Run ended, exit status " + std::to_string(run.status));
    return lines;
}

TEST(CorvaneRunLog, TwoRunsAppendTheirStartMemoLinesAndSummaries) {
    RunFolder folder("app-runlog");
    prepareSite(folder);
    const std::string log = folder.temp.file("corvane-log.txt");
    const std::string version = rtl::programVersion();

    const auto first = runChild(folder.executable(), {"--log", log});
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    // The second run fails: its query names a table the source does not have.
    runSqlite(folder.sourceFile(), "ALTER TABLE CLIENTI RENAME TO CLIENTI_VECCHI;");
    const auto second = runChild(folder.executable(), {"--log", log, "--headless"});
    ASSERT_EQ(second.status, 1) << second.out << second.err;

    std::vector<std::string> expected =
        expectedRecord("Run started: corvane " + version + ", configured transfers", first);
    const auto more =
        expectedRecord("Run started: corvane " + version + ", configured transfers", second);
    expected.insert(expected.end(), more.begin(), more.end());
    EXPECT_EQ(logLines(log), expected);
    // Both summaries are there, and each run's memo lines said what it did.
    EXPECT_NE(std::find(expected.begin(), expected.end(), "Result: succeeded"), expected.end());
    EXPECT_NE(std::find(expected.begin(), expected.end(), "Run ended, exit status 1"),
              expected.end());
    EXPECT_GE(linesOf(first.out).size(), 1u) << first.out;
    EXPECT_EQ(ArchiveFile(folder.archive()).rows("SELECT COUNT(*) FROM CLIENTI").at(0), "3");
    // The jobs' own log is another file, untouched here.
    EXPECT_FALSE(std::filesystem::exists(folder.temp.file("logCorvane.txt")));
}

TEST(CorvaneRunLog, BoxesAndEscapedErrorsAreRecordedToo) {
    RunFolder folder("app-runlog-errors");
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
    const std::string log = folder.temp.file("corvane-log.txt");

    const auto missing = runChild(folder.executable(), {"--log", log, "-ImportQuilvan1"});
    ASSERT_EQ(missing.status, 1) << missing.out << missing.err;
    folder.prepare();
    folder.createArchive({});
    const auto bad = runChild(folder.executable(), {"--log", log, "-ZurnoCentriCosto", "x"});
    ASSERT_EQ(bad.status, 1) << bad.out << bad.err;

    const auto lines = logLines(log);
    const std::string version = rtl::programVersion();
    const std::vector<std::string> expected{
        "Run started: corvane " + version + ", -ImportQuilvan1",
        "Error: File ParametriCorvane.ini non esistente! (looked for in " + folder.temp.dir() + ")",
        "Run summary", "Result: failed (the error above)", "Run ended, exit status 1",
        "Run started: corvane " + version + ", -ZurnoCentriCosto x",
        "'x' is not a valid integer value", "Run summary: -ZurnoCentriCosto x",
        // The escaped error is the memo's line above: the summary points to it.
        "Result: failed (the error above)", "Run ended, exit status 1"};
    EXPECT_EQ(lines, expected);
}

TEST(CorvaneRunLog, AFileThatCannotBeWrittenFailsTheRunButKeepsItsWork) {
    RunFolder folder("app-runlog-unwritable");
    prepareSite(folder);
    const std::string log = folder.temp.file("missing-folder/corvane-log.txt");

    const auto run = runChild(folder.executable(), {"--log", log});
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    // Said once, though every line of the run failed alike.
    const std::string said =
        "The run log could not be written to " + log + ": No such file or directory\n";
    const auto at = run.err.find(said);
    ASSERT_NE(at, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(said, at + 1), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Result: succeeded\n"), std::string::npos) << run.err;
    EXPECT_EQ(ArchiveFile(folder.archive()).rows("SELECT COUNT(*) FROM CLIENTI").at(0), "3");
}

TEST(CorvaneRunLog, ACheckRecordsItsLinesAndVerdict) {
    RunFolder folder("app-runlog-check");
    prepareSite(folder);
    const std::string log = folder.temp.file("corvane-log.txt");

    const auto check = runChild(folder.executable(), {"--check", "--log", log});
    ASSERT_EQ(check.status, 0) << check.out << check.err;

    const auto lines = logLines(log);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(),
              "Run started: corvane " + std::string(rtl::programVersion()) + ", --check");
    // Every finding and the verdict, as printed.
    for (const auto& printed : linesOf(check.out)) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), printed), lines.end()) << printed;
    }
    EXPECT_EQ(lines.back(), "Run ended, exit status 0");
}

}  // namespace
}  // namespace corvane::test
