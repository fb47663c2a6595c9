// `--summary FILE`: whole runs whose summary file is read back by real parsers (Python's json
// module, and the metrics format's own parser from the Prometheus client library), its numbers
// compared with what landed in the archive.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "SiteSnapshot.h"
#include "app/ChildProcess.h"
#include "support/ArchiveSql.h"
#include "support/RunFolder.h"
#include "support/Script.h"
#include "support/TempDir.h"

namespace corvane::test {
namespace {

// Prints the JSON summary's facts, one a line, in a fixed order.
constexpr const char* readJson = R"(
import json, sys
d = json.load(open(sys.argv[1], encoding='utf-8'))
print('version', d['version'])
print('job', d['job'])
print('switch', repr(d['switch']), 'arguments', d['arguments'], 'check', d['check'])
print('result', d['result'], 'exit', d['exit_status'], 'error', d['error'] is not None)
for t in d['transfers']:
    print('transfer', t['section'], t['table'], t['read'], t['added'], t['skipped'],
          t['error'] is not None, t['seconds'] >= 0)
for k, v in d['counts'].items():
    print('count', k, v)
for n in d['notes']:
    print('note', n)
print('start', d['start'])
print('end', d['end'])
print('seconds', d['seconds'] >= 0)
)";

// Prints every sample of the metrics file as the library's parser reads it, then the sites its
// samples name ('-' for a sample without one).
constexpr const char* readMetrics = R"(
import sys
from prometheus_client.parser import text_string_to_metric_families
sites = set()
for family in text_string_to_metric_families(open(sys.argv[1], encoding='utf-8').read()):
    for s in family.samples:
        labels = ','.join(k + '=' + v for k, v in sorted(s.labels.items())
                          if k not in ('site', 'job', 'mode'))
        print(family.type, s.name, s.labels['job'] + '/' + s.labels['mode'], labels, s.value)
        sites.add(s.labels.get('site', '-'))
print('sites', ' '.join(sorted(sites)))
)";

ChildResult runPython(const char* script, const std::string& file) {
    return runChild("/usr/bin/python3", {"-c", script, file});
}

const std::string clienti = "SELECT CODICE, NOME FROM CLIENTI ORDER BY CODICE";

// A site with one transfer; the archive already holds customer 1. `section` names the
// transfer's section.
void prepareSite(RunFolder& folder, const std::string& section = "Clienti",
                 const std::string& tabella = "CLIENTI") {
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
    folder.prepare({}, "[" + section + "]\r\nQuery=" + clienti +
                           "\r\nTabellaDestinazione=" + tabella + "\r\n");
    runSqlite(folder.sourceFile(),
              "CREATE TABLE CLIENTI (CODICE INTEGER PRIMARY KEY, NOME VARCHAR(40));"
              "INSERT INTO CLIENTI VALUES (1, 'Rossi'), (2, 'Bianchi'), (3, 'Verdi');");
    folder.createArchive({"CREATE TABLE CLIENTI (CODICE INTEGER PRIMARY KEY, NOME VARCHAR(40))",
                          "INSERT INTO CLIENTI VALUES (1, 'Rossi')"});
}

std::string archiveCount(const RunFolder& folder) {
    return ArchiveFile(folder.archive()).rows("SELECT COUNT(*) FROM CLIENTI").at(0);
}

TEST(CorvaneSummaryFile, JsonOfASucceededRunMatchesTheArchive) {
    RunFolder folder("app-summary-json");
    prepareSite(folder);
    const std::string file = folder.temp.file("run.json");
    folder.temp.write("run.json", "an older summary");

    const auto run = runChild(folder.executable(), {"--summary", file});
    ASSERT_TRUE(run.exited) << run.err;
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    ASSERT_EQ(archiveCount(folder), "3");

    const auto read = runPython(readJson, file);
    ASSERT_EQ(read.status, 0) << read.err;
    static const std::regex iso(
        "start (\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z)\n"
        "end (\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z)\n");
    std::smatch times;
    ASSERT_TRUE(std::regex_search(read.out, times, iso)) << read.out;
    EXPECT_LE(times[1].str(), times[2].str());
    EXPECT_EQ(read.out.substr(0, static_cast<std::size_t>(times.position(0))),
              "version 1\n"
              "job configured transfers\n"
              "switch '' arguments [] check False\n"
              "result succeeded exit 0 error False\n"
              "transfer Clienti CLIENTI 3 2 1 False True\n");
    EXPECT_EQ(read.out.substr(static_cast<std::size_t>(times.position(0) + times.length(0))),
              "seconds True\n");
    // Only the summary: no temporary file is left beside it.
    EXPECT_EQ(folderNames(folder.temp.dir()),
              (std::vector<std::string>{"ParametriCorvane.ini", "archivio.fdb", "corvane",
                                        "run.json", "sorgente.db", "utenti.fdb"}));
}

TEST(CorvaneSummaryFile, JsonOfAFailedRunCarriesItsErrorAndStatus) {
    RunFolder folder("app-summary-json-failed");
    // A section name and a table that JSON must escape: quotes, a backslash, a tab.
    prepareSite(folder, "Cli\"en\\ti", "MANCA\tNTE");
    const std::string file = folder.temp.file("run.json");

    const auto run = runChild(folder.executable(), {"--summary", file, "-Sconosciuto", "7"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    auto read = runPython(readJson, file);
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_NE(read.out.find("switch '-Sconosciuto' arguments ['7'] check False\n"
                            "result succeeded exit 0 error False\n"
                            "note Nothing was done: \"-Sconosciuto\" is not a switch"),
              std::string::npos)
        << read.out;

    const auto failed = runChild(folder.executable(), {"--summary", file});
    ASSERT_EQ(failed.status, 1) << failed.out << failed.err;
    read = runPython(readJson, file);
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_NE(read.out.find("result failed exit 1 error True\n"
                            "transfer Cli\"en\\ti MANCA\tNTE 0 0 0 True True\n"),
              std::string::npos)
        << read.out;
}

// A source that cannot be connected: no job ran, but the summary names the one that was to run
// and why it could not, on standard error and in the file.
TEST(CorvaneSummaryFile, ASourceThatCannotConnectFillsJobAndError) {
    RunFolder folder("app-summary-no-source");
    prepareSite(folder);
    std::filesystem::remove(folder.sourceFile());
    const std::string file = folder.temp.file("run.json");

    const auto run = runChild(folder.executable(), {"--summary", file, "-ImportQuilvan1"});
    ASSERT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.err.find("Run summary: -ImportQuilvan1\nResult: failed: Failed to connect to "
                           "the source: "),
              std::string::npos)
        << run.err;
    const auto read = runPython(readJson, file);
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_NE(read.out.find("job -ImportQuilvan1\n"), std::string::npos) << read.out;
    EXPECT_NE(read.out.find("result failed exit 1 error True\n"), std::string::npos) << read.out;
    EXPECT_NE(TempDir::read(file).find("\"error\": \"Failed to connect to the source: "),
              std::string::npos)
        << TempDir::read(file);
}

// A folder without its parameter file: the summary's error names the file and the folder searched,
// so that a scheduled night's record says where the file should be.
TEST(CorvaneSummaryFile, AMissingParameterFileIsTheError) {
    RunFolder folder("app-summary-no-parameters");
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
    const std::string file = folder.temp.file("run.json");

    const auto run = runChild(folder.executable(), {"--summary", file, "-ImportQuilvan1"});
    ASSERT_EQ(run.status, 1) << run.out << run.err;
    const auto read = runPython(readJson, file);
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_NE(read.out.find("result failed exit 1 error True\n"), std::string::npos) << read.out;
    EXPECT_NE(TempDir::read(file).find("\"error\": \"File ParametriCorvane.ini non esistente! "
                                       "(looked for in " +
                                       folder.temp.dir() + ")\""),
              std::string::npos)
        << TempDir::read(file);
}

TEST(CorvaneSummaryFile, MetricsParseAndMatchTheArchive) {
    RunFolder folder("app-summary-prom");
    // Label values the format escapes: a double quote and a backslash.
    prepareSite(folder, "Cli\"en\\ti");
    const std::string file = folder.temp.file("corvane.prom");

    // The option's other form, as --site=DIR is written.
    const auto run = runChild(folder.executable(), {"--summary=" + file});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    ASSERT_EQ(archiveCount(folder), "3");

    const auto read = runPython(readMetrics, file);
    ASSERT_EQ(read.status, 0) << read.err;
    static const std::regex variable(
        "(timestamp_seconds|duration_seconds) (configured "
        "transfers/run)  [0-9.e+]+\n");
    EXPECT_EQ(std::regex_replace(read.out, variable, "$1 $2  <t>\n"),
              "gauge corvane_last_run_success configured transfers/run  1.0\n"
              "gauge corvane_last_run_exit_status configured transfers/run  0.0\n"
              "gauge corvane_last_run_end_timestamp_seconds configured transfers/run  <t>\n"
              "gauge corvane_last_run_duration_seconds configured transfers/run  <t>\n"
              "gauge corvane_last_run_rows_read configured transfers/run "
              "section=Cli\"en\\ti,table=CLIENTI 3.0\n"
              "gauge corvane_last_run_rows_added configured transfers/run "
              "section=Cli\"en\\ti,table=CLIENTI 2.0\n"
              "gauge corvane_last_run_rows_skipped configured transfers/run "
              "section=Cli\"en\\ti,table=CLIENTI 1.0\n"
              "gauge corvane_last_run_transfer_failed configured transfers/run "
              "section=Cli\"en\\ti,table=CLIENTI 0.0\n"
              "gauge corvane_last_run_transfer_not_run configured transfers/run "
              "section=Cli\"en\\ti,table=CLIENTI 0.0\n"
              "sites " +
                  std::filesystem::path(folder.temp.dir()).parent_path().filename().string() +
                  "\n");
}

// One server, many sites, one collector: every sample names the site it came from, the name of
// the folder that holds its parameter file (the units' instance name), so that two sites'
// files never give the same series.
TEST(CorvaneSummaryFile, EachSitesMetricsCarryItsSite) {
    TempDir metrics("app-summary-sites");
    std::vector<std::string> said;
    for (const std::string site : {"nord", "sud"}) {
        RunFolder folder("app-summary-site");
        prepareSite(folder);
        // A site folder named as a unit's instance, the program where the package puts it.
        const std::string siteFolder = folder.temp.file(site);
        std::filesystem::create_directory(siteFolder);
        std::filesystem::rename(folder.temp.file("ParametriCorvane.ini"),
                                siteFolder + "/ParametriCorvane.ini");
        const std::string file = metrics.file(site + ".prom");
        const auto run =
            runChild(folder.executable(), {"--site", siteFolder + "/", "--summary", file});
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        const auto read = runPython(readMetrics, file);
        ASSERT_EQ(read.status, 0) << read.err;
        EXPECT_NE(read.out.find("gauge corvane_last_run_success configured transfers/run  1.0\n"),
                  std::string::npos)
            << read.out;
        EXPECT_TRUE(read.out.ends_with("\nsites " + site + "\n")) << read.out;
        said.push_back(TempDir::read(file));
    }
    // The same job of two sites: one collector keeps both.
    EXPECT_NE(said[0].find("corvane_last_run_success{site=\"nord\",job=\"configured transfers\""),
              std::string::npos)
        << said[0];
    EXPECT_NE(said[1].find("corvane_last_run_success{site=\"sud\",job=\"configured transfers\""),
              std::string::npos)
        << said[1];
}

// A night that ran nothing still replaces the last summary: a unit whose command line is not
// understood, or whose site folder went, leaves a failed run, not yesterday's success.
TEST(CorvaneSummaryFile, ACommandLineThatRunsNothingLeavesAFailedResult) {
    RunFolder folder("app-summary-refused");
    prepareSite(folder);
    const std::string file = folder.temp.file("night.prom");
    const std::string json = folder.temp.file("night.json");
    const struct {
        const char* label;
        std::vector<std::string> arguments;
        int status;
        const char* job;  // as the metrics label it, with the mode
    } cases[] = {
        {"an unknown option after the summary",
         {"--summary", file, "--sumary"},
         2,
         "configured transfers/run"},
        {"an unknown option before it",
         {"--headles", "--summary", file, "-ImportQuilvan1"},
         2,
         "-ImportQuilvan1/run"},
        {"a check of a switch that is none",
         {"--check", "--summary", file, "-ImportQuilvan"},
         2,
         "-ImportQuilvan/check"},
        {"a site folder that is not there",
         {"--site", folder.temp.file("gone"), "--summary", file},
         1,
         "configured transfers/run"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        const auto good = runChild(folder.executable(), {"--summary", file});
        ASSERT_EQ(good.status, 0) << good.err;
        ASSERT_NE(runPython(readMetrics, file)
                      .out.find("corvane_last_run_success configured "
                                "transfers/run  1.0\n"),
                  std::string::npos);

        const auto refused = runChild(folder.executable(), row.arguments);
        ASSERT_TRUE(refused.exited) << refused.err;
        EXPECT_EQ(refused.status, row.status) << refused.err;
        const auto read = runPython(readMetrics, file);
        ASSERT_EQ(read.status, 0) << read.err;
        EXPECT_NE(read.out.find("gauge corvane_last_run_success " + std::string(row.job) +
                                "  0.0\ngauge corvane_last_run_exit_status " + row.job + "  " +
                                std::to_string(row.status) + ".0\n"),
                  std::string::npos)
            << read.out;
    }
    // The JSON form says why.
    const auto refused = runChild(folder.executable(), {"--summary", json, "--sumary"});
    ASSERT_EQ(refused.status, 2) << refused.err;
    const auto read = runPython(readJson, json);
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_NE(read.out.find("result failed exit 2 error True\n"), std::string::npos) << read.out;
    EXPECT_NE(TempDir::read(json).find("\"error\": \"unknown option --sumary\""), std::string::npos)
        << TempDir::read(json);
}

// A run that ends before its first transfer (here its source does not connect) keeps every
// configured table's series, each saying that it did not run.
TEST(CorvaneSummaryFile, ARunThatFailsBeforeItsTransfersListsEveryTableAsNotRun) {
    RunFolder folder("app-summary-before");
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
    folder.prepare({}, "[Clienti]\r\nQuery=" + clienti +
                           "\r\nTabellaDestinazione=CLIENTI\r\n[Articoli]\r\nQuery=SELECT 1 AS A"
                           "\r\nTabellaDestinazione=ARTICOLI\r\n");
    folder.createArchive({});
    std::filesystem::remove(folder.sourceFile());
    const std::string file = folder.temp.file("night.prom");

    const auto run = runChild(folder.executable(), {"--summary", file});
    ASSERT_EQ(run.status, 1) << run.out << run.err;
    const auto read = runPython(readMetrics, file);
    ASSERT_EQ(read.status, 0) << read.err;
    for (const char* table : {"section=Clienti,table=CLIENTI", "section=Articoli,table=ARTICOLI"}) {
        EXPECT_NE(read.out.find("gauge corvane_last_run_transfer_not_run configured "
                                "transfers/run " +
                                std::string(table) + " 1.0\n"),
                  std::string::npos)
            << read.out;
        EXPECT_NE(read.out.find("gauge corvane_last_run_rows_read configured transfers/run " +
                                std::string(table) + " 0.0\n"),
                  std::string::npos)
            << read.out;
    }
}

TEST(CorvaneSummaryFile, AFileThatCannotBeWrittenFailsTheRunButKeepsItsWork) {
    RunFolder folder("app-summary-unwritable");
    prepareSite(folder);
    const std::string file = folder.temp.file("missing-folder/run.json");

    const auto run = runChild(folder.executable(), {"--summary", file});
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.err.find("The run summary could not be written to " + file +
                           ": No such file or directory\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(archiveCount(folder), "3");
}

TEST(CorvaneSummaryFile, ACheckWritesItsVerdictToo) {
    RunFolder folder("app-summary-check");
    prepareSite(folder);
    const std::string file = folder.temp.file("check.json");

    const auto run = runChild(folder.executable(), {"--check", "--summary", file});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(archiveCount(folder), "1");
    const auto read = runPython(readJson, file);
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_NE(read.out.find("job check of configured transfers\n"
                            "switch '' arguments [] check True\n"
                            "result succeeded exit 0 error False\n"
                            "count checks ok "),
              std::string::npos)
        << read.out;
    EXPECT_NE(read.out.find("count checks failed 0\nnote Check passed: "), std::string::npos)
        << read.out;
}

}  // namespace
}  // namespace corvane::test
