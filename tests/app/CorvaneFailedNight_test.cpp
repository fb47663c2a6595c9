// Whole headless runs of the built program as the operator meets them the morning after: a
// transfer that fails on one row deep in a large result names the row, the column and both
// lengths, in the memo and in the summary file, and accounts for the section it kept from
// running, and shows a key's control characters escaped wherever it names the row; a long copy
// shows where it is on a terminal and stays quiet in a pipe, and what it reports otherwise is the
// same either way.

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/ChildProcess.h"
#include "support/ArchiveSql.h"
#include "support/Occurrences.h"
#include "support/RunFolder.h"
#include "support/Script.h"

namespace corvane::test {
namespace {

// Prints the summary's error and its transfers, one a line.
constexpr const char* readJson = R"(
import json, sys
d = json.load(open(sys.argv[1], encoding='utf-8'))
print('result', d['result'], 'error', d['error'])
for t in d['transfers']:
    print('transfer', t['section'], t['table'], t['state'], t['read'], t['added'], t['error'])
)";

// Prints the per-table samples of the metrics file, as the library's parser reads them.
constexpr const char* readMetrics = R"(
import sys
from prometheus_client.parser import text_string_to_metric_families
for family in text_string_to_metric_families(open(sys.argv[1], encoding='utf-8').read()):
    for s in family.samples:
        if 'table' in s.labels:
            print(s.name, s.labels['section'], s.labels['table'], int(s.value))
)";

std::string python(const char* script, const std::string& file) {
    const auto run = runChild("/usr/bin/python3", {"-c", script, file});
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

// Customers 1..rows, NAME 'Cliente <n>', of which customer `failing` has a name of 57
// characters; then an articles' transfer.
void prepareNight(RunFolder& folder, int rows, int failing) {
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
    folder.prepare({},
                   "[Clienti]\r\nQuery=SELECT CODICE, NOME FROM CLIENTI ORDER BY CODICE\r\n"
                   "TabellaDestinazione=CLIENTI\r\n"
                   "[Articoli]\r\nQuery=SELECT CODICE FROM ARTICOLI\r\n"
                   "TabellaDestinazione=ARTICOLI\r\n");
    runSqlite(folder.sourceFile(),
              "CREATE TABLE CLIENTI (CODICE INTEGER PRIMARY KEY, NOME VARCHAR(80));"
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                  std::to_string(rows) +
                  ") INSERT INTO CLIENTI SELECT i, 'Cliente ' || i FROM n;"
                  "UPDATE CLIENTI SET NOME = printf('%.57c', 'x') WHERE CODICE = " +
                  std::to_string(failing) +
                  ";"
                  "CREATE TABLE ARTICOLI (CODICE VARCHAR(10));"
                  "INSERT INTO ARTICOLI VALUES ('A1');");
    folder.createArchive({"CREATE TABLE CLIENTI (CODICE INTEGER PRIMARY KEY, NOME VARCHAR(20))",
                          "CREATE TABLE ARTICOLI (CODICE VARCHAR(10))"});
}

TEST(CorvaneFailedNight, ARowDeepInALargeResultIsNamedWithItsColumnAndBothLengths) {
    RunFolder folder("app-failed-night");
    prepareNight(folder, 3000, 2900);
    const std::string sentence =
        "CLIENTI row CODICE 2900: NOME holds 20 characters, the value "
        "has 57.";

    const std::string json = folder.temp.file("run.json");
    const auto run = runChild(folder.executable(), {"--summary", json});
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.status, 1);

    // The memo: the sentence, then the server's message whole, on lines of its own.
    const auto line = run.out.find("Errore import: " + sentence + " ");
    ASSERT_NE(line, std::string::npos) << run.out;
    const std::string serverMessage = run.out.substr(line + 15 + sentence.size() + 1);
    EXPECT_NE(serverMessage.find("string right truncation\n"), std::string::npos) << run.out;
    EXPECT_EQ(occurrences(run.out, sentence), 1u) << run.out;
    EXPECT_EQ(occurrences(run.err, sentence), 1u) << run.err;
    EXPECT_NE(run.err.find("  Clienti -> CLIENTI: failed after "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("  Articoli -> ARTICOLI: not run\nResult: failed (the error above)\n"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(ArchiveFile(folder.archive()).rows("SELECT CODICE FROM CLIENTI").empty());
    EXPECT_TRUE(ArchiveFile(folder.archive()).rows("SELECT CODICE FROM ARTICOLI").empty());

    // The summary file: the same sentence, the server's lines joined into one; the rows read.
    std::string joined = sentence + " " + serverMessage;
    joined.erase(joined.find_last_not_of('\n') + 1);
    joined = std::regex_replace(joined, std::regex("\n"), " ");
    const std::string facts = python(readJson, json);
    const std::regex expected(
        "result failed error (.*)\n"
        "transfer Clienti CLIENTI failed ([0-9]+) 0 (.*)\n"
        "transfer Articoli ARTICOLI not run 0 0 None\n");
    std::smatch found;
    ASSERT_TRUE(std::regex_match(facts, found, expected)) << facts;
    EXPECT_EQ(found[1].str(), joined);
    EXPECT_EQ(found[3].str(), joined);
    EXPECT_GE(std::stoi(found[2].str()), 2900);
    EXPECT_LE(std::stoi(found[2].str()), 3000);

    // The metrics keep the table that did not run, with its "not run" sample.
    const std::string prom = folder.temp.file("corvane.prom");
    ASSERT_EQ(runChild(folder.executable(), {"--summary", prom}).status, 1);
    const std::string samples = python(readMetrics, prom);
    for (const char* sample : {"corvane_last_run_transfer_failed Clienti CLIENTI 1\n",
                               "corvane_last_run_transfer_not_run Clienti CLIENTI 0\n",
                               "corvane_last_run_rows_read Articoli ARTICOLI 0\n",
                               "corvane_last_run_transfer_failed Articoli ARTICOLI 0\n",
                               "corvane_last_run_transfer_not_run Articoli ARTICOLI 1\n"}) {
        EXPECT_NE(samples.find(sample), std::string::npos) << sample << samples;
    }
    EXPECT_TRUE(std::regex_search(samples, std::regex("corvane_last_run_rows_read Clienti CLIENTI "
                                                      "(29[0-9][0-9]|3000)\n")))
        << samples;
}

TEST(CorvaneFailedNight, ACopyFailingBeforeItsFirstRowNamesItsSectionAndTable) {
    RunFolder folder("app-failed-column");
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
    folder.prepare({},
                   "[Listini]\r\nQuery=SELECT 1 AS CODICE, 2 AS LISTINO\r\n"
                   "TabellaDestinazione=ARTICOLI\r\n");
    folder.createArchive({"CREATE TABLE ARTICOLI (CODICE INTEGER)"});

    const auto run = runChild(folder.executable(), {});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("Errore import: Section Listini: ARTICOLI has no column LISTINO. "),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.err.rfind("Error: Section Listini: ARTICOLI has no column LISTINO. ", 0), 0u)
        << run.err;
}

// The control characters a text holds, but for line feeds and tabs.
std::string controlsIn(const std::string& text) {
    std::string found;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) < 0x20 || c == 0x7f) && c != '\n' && c != '\t') {
            found += c;
        }
    }
    return found;
}

// A key that holds an escape sequence (ESC [2J clears a terminal) and a carriage return (the text
// after it would be written over the line's start) is shown with them escaped, whole, on
// standard output, standard error and in the run log; none of them holds a raw control
// character. (The SQLite driver ends a text at a NUL, so no NUL comes from this source: its
// escape is seen where each output is tested on its own.)
TEST(CorvaneFailedNight, AKeyHoldingAnEscapeSequenceIsShownEscapedInEveryOutput) {
    RunFolder folder("app-failed-escape");
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
    folder.prepare({},
                   "[Clienti]\r\nQuery=SELECT CODICE, NOME FROM CLIENTI ORDER BY CODICE\r\n"
                   "TabellaDestinazione=CLIENTI\r\n");
    runSqlite(folder.sourceFile(),
              "CREATE TABLE CLIENTI (CODICE VARCHAR(20) PRIMARY KEY, NOME VARCHAR(80));"
              "INSERT INTO CLIENTI VALUES ('A', 'Rossi'), ('A' || char(27) || '[2J' || char(13) || "
              "char(7) || 'coda', printf('%.57c', 'x'));");
    folder.createArchive(
        {"CREATE TABLE CLIENTI (CODICE VARCHAR(20) NOT NULL PRIMARY KEY, NOME VARCHAR(20))"});
    const std::string log = folder.temp.file("corvane-log.txt");

    const auto run = runChild(folder.executable(), {"--log", log});
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.status, 1);
    const std::string sentence =
        "CLIENTI row CODICE A\\x1b[2J\\x0d\\x07coda: NOME holds 20 characters, the value has 57.";
    EXPECT_EQ(occurrences(run.out, "Errore import: " + sentence + " "), 1u) << run.out;
    EXPECT_EQ(occurrences(run.err, "  Clienti -> CLIENTI: failed after "), 1u) << run.err;
    EXPECT_EQ(occurrences(run.err, sentence), 1u) << run.err;
    const std::string logged = TempDir::read(log);
    EXPECT_EQ(occurrences(logged, "  Errore import: " + sentence + " "), 1u) << logged;
    for (const auto& [name, text] :
         {std::pair{"standard output", run.out}, std::pair{"standard error", run.err},
          std::pair{"run log", logged}}) {
        EXPECT_EQ(controlsIn(text), "") << name;
    }
    EXPECT_TRUE(ArchiveFile(folder.archive()).rows("SELECT CODICE FROM CLIENTI").empty());
}

// A run on a terminal, its standard output caught apart (a pipe), as a person starts it by hand.
struct TerminalRun {
    int status = -1;
    std::string terminal;  // what the terminal showed: standard error
    std::string out;
};

TerminalRun runOnTerminal(const std::string& program, const std::vector<std::string>& arguments) {
    TerminalRun result;
    int outPipe[2];
    if (pipe(outPipe) != 0) {
        ADD_FAILURE() << "no pipe";
        return result;
    }
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
    if (child < 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return result;
    }
    if (child == 0) {
        dup2(outPipe[1], 1);
        close(outPipe[0]);
        close(outPipe[1]);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(outPipe[1]);
    pollfd streams[] = {{master, POLLIN, 0}, {outPipe[0], POLLIN, 0}};
    std::string* targets[] = {&result.terminal, &result.out};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    int open = 2;
    while (open > 0 && std::chrono::steady_clock::now() < deadline) {
        if (poll(streams, 2, 1000) <= 0) {
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            if (streams[i].fd < 0 || streams[i].revents == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t got = read(streams[i].fd, buffer, sizeof buffer);
            if (got <= 0) {  // a terminal whose other side closed reads as an error
                close(streams[i].fd);
                streams[i].fd = -1;
                --open;
            } else {
                targets[i]->append(buffer, static_cast<std::size_t>(got));
            }
        }
    }
    if (open > 0) {
        kill(child, SIGKILL);
        ADD_FAILURE() << "the run did not end";
    }
    for (const auto& stream : streams) {
        if (stream.fd >= 0) {
            close(stream.fd);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A source of customers that takes some seconds to read (every row costs SQLite a little
// counting), copied into an empty archive.
void prepareLongCopy(RunFolder& folder) {
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
    const std::string slow =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
        "SELECT i AS CODICE, (WITH RECURSIVE k(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM k "
        "WHERE j < 300 + i - i) SELECT 'Cliente ' || count(*) FROM k) AS NOME FROM n";
    folder.prepare({}, "[Clienti]\r\nQuery=" + slow + "\r\nTabellaDestinazione=CLIENTI\r\n");
    folder.createArchive({"CREATE TABLE CLIENTI (CODICE INTEGER PRIMARY KEY, NOME VARCHAR(20))"});
}

// The summary file without what changes from run to run.
// The times of a summary, and its site (the two runs' folders differ).
std::string withoutTimes(const std::string& json) {
    static const std::regex times(
        "\"(start|end|seconds)\": (\"[^\"]*\"|[0-9.]+)|\"seconds\": [0-9.]+|\"site\": \"[^\"]*\"");
    return std::regex_replace(json, times, "<time>");
}

TEST(CorvaneFailedNight, ALongCopyShowsItsProgressOnATerminalOnlyAndReportsTheSame) {
    RunFolder onTerminal("app-progress-tty");
    prepareLongCopy(onTerminal);
    RunFolder inPipe("app-progress-pipe");
    prepareLongCopy(inPipe);

    const auto started = std::chrono::steady_clock::now();
    const auto terminal = runOnTerminal(
        onTerminal.executable(), {"--headless", "--summary", onTerminal.temp.file("run.json")});
    const auto took = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(terminal.status, 0) << terminal.out << terminal.terminal;
    const auto piped =
        runChild(inPipe.executable(), {"--summary", inPipe.temp.file("run.json")}, {}, 180);
    ASSERT_EQ(piped.status, 0) << piped.out << piped.err;

    // On the terminal: lines rewritten in place, taken away before the summary.
    if (took > std::chrono::seconds(3)) {
        static const std::regex progress(
            "\r(CLIENTI: [0-9]+ read, [0-9]+ added, 0 skipped, [0-9]+ rows/s, [0-9]+ s)\x1b\\[K");
        EXPECT_TRUE(std::regex_search(terminal.terminal, progress)) << terminal.terminal;
        EXPECT_NE(terminal.terminal.find("\r\x1b[KRun summary: configured transfers"),
                  std::string::npos)
            << terminal.terminal;
    }
    // In a pipe: a plain line at most every 30 s.
    const auto pipeLines = occurrences(piped.err, " rows/s, ");
    EXPECT_EQ(piped.err.find('\r'), std::string::npos);
    EXPECT_LE(pipeLines,
              1 + static_cast<std::size_t>(
                      std::chrono::duration_cast<std::chrono::seconds>(took).count() / 30))
        << piped.err;

    // The memo and the summary are the same whether progress was shown or not.
    EXPECT_EQ(terminal.out, piped.out);
    EXPECT_NE(terminal.out.find("Importo CLIENTI: "), std::string::npos);
    EXPECT_EQ(terminal.out.find("rows/s"), std::string::npos);
    EXPECT_EQ(withoutTimes(TempDir::read(onTerminal.temp.file("run.json"))),
              withoutTimes(TempDir::read(inPipe.temp.file("run.json"))));
    EXPECT_NE(TempDir::read(inPipe.temp.file("run.json")).find("\"read\": 30000, \"added\": 30000"),
              std::string::npos);
}

}  // namespace
}  // namespace corvane::test
