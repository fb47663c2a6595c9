// `corvane --check` run as a scheduler's administrator runs it, on whole sites: a good site
// checks clean and is left exactly as it was; each fault a run would meet is found and named;
// a missing archive is reported and not created.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "SiteSnapshot.h"
#include "app/ChildProcess.h"
#include "support/ArchiveSql.h"
#include "support/RunFolder.h"
#include "support/Script.h"
#include "support/SqlText.h"
#include "support/ZurnoArchive.h"
#include "support/ZurnoDocuments.h"

namespace corvane::test {
namespace {

// Runs the built program with --check on temporary sites and judges it by exit status, by the
// lines it prints and by comparing databases, files and folder names before and after. A site is
// usually the good one of prepareGoodSite with one thing changed; tests that need a database or
// the parameter file absent build theirs step by step. Status 0 covers findings that are ok or
// warn, 1 means something failed, and 2 is a command line refused at once. Snapshots have to be
// taken once the site is complete and before the child starts, or the preparation itself would
// count as a change.
const std::string clienti = "SELECT CODICE, NOME FROM CLIENTI ORDER BY CODICE";
const std::string articoli = "SELECT CODICE, PREZZO FROM ARTICOLI";

// Just the Clienti section can be varied. The Articoli section stays valid, so a fault put into
// the first section stands beside one that works.
std::string transfers(const std::string& queryClienti = clienti,
                      const std::string& tabellaClienti = "CLIENTI") {
    return "[Clienti]\r\nQuery=" + queryClienti + "\r\nTabellaDestinazione=" + tabellaClienti +
           "\r\n[Articoli]\r\nQuery=" + articoli + "\r\nTabellaDestinazione=ARTICOLI\r\n";
}

// Cases pick these statements by position: index 0 creates CLIENTI, index 1 creates ARTICOLI, and
// the last is the INSERT. Reordering the list breaks them.
const std::vector<std::string> archiveTables = {
    "CREATE TABLE CLIENTI (CODICE INTEGER PRIMARY KEY, NOME VARCHAR(40))",
    "CREATE TABLE ARTICOLI (CODICE VARCHAR(10) PRIMARY KEY, PREZZO DOUBLE PRECISION)",
    "CREATE GENERATOR GEN_CLIENTI", "SET GENERATOR GEN_CLIENTI TO 41",
    "INSERT INTO CLIENTI VALUES (1, 'Rossi')"};

// A site whose configured transfers would run: source, user database, archive, the archive's
// dati.ini and an earlier log, so that the check has every file a run could touch.
void prepareGoodSite(RunFolder& folder, const std::string& moreSections = transfers(),
                     const std::vector<std::string>& archive = archiveTables) {
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
    folder.prepare({}, moreSections);
    // The source holds customer 2 and article A1, which the archive lacks. A check that copied
    // rows would therefore change the archive's snapshot.
    runSqlite(folder.sourceFile(),
              "CREATE TABLE CLIENTI (CODICE INTEGER PRIMARY KEY, NOME VARCHAR(40));"
              "CREATE TABLE ARTICOLI (CODICE VARCHAR(10) PRIMARY KEY, PREZZO DOUBLE);"
              "INSERT INTO CLIENTI VALUES (1, 'Rossi'), (2, 'Bianchi');"
              "INSERT INTO ARTICOLI VALUES ('A1', 2.5);");
    folder.createArchive(archive);
    folder.temp.write("dati.ini", "[CONFIG]\r\nNote=archivio locale\r\n");
    folder.temp.write("logCorvane.txt", "01/12/26 08:00:00  an earlier line\r\n");
}

// The archive and the user database are left out because they are compared by databaseSnapshot
// instead.
std::vector<std::string> plainFiles(const RunFolder& folder) {
    return {folder.sourceFile(), folder.temp.file("dati.ini"), folder.temp.file("logCorvane.txt"),
            folder.temp.file("ParametriCorvane.ini")};
}

// Splits at line feeds without keeping them. "a\n\nb\n" gives "a", "" and "b": the empty line in
// the middle counts, the end of the last line adds nothing. Empty text gives an empty vector, so a
// caller needs at least one line before using back().
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        // Without a further line feed, end is npos and the count end - start is still larger than
        // what remains, so substr takes the rest of the text.
        result.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return result;
}

TEST(CorvaneCheck, AGoodSiteChecksCleanAndNothingChanges) {
    RunFolder folder("app-check-good");
    prepareGoodSite(folder);
    const auto archiveBefore = databaseSnapshot(folder.archive());
    const auto usersBefore = databaseSnapshot(folder.userDatabase());
    const auto filesBefore = fileSnapshot(plainFiles(folder));
    const auto namesBefore = folderNames(folder.temp.dir());

    const auto result = runChild(folder.executable(), {"--check"});

    ASSERT_TRUE(result.exited) << result.err;
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(result.err, "");
    const auto found = lines(result.out);
    // One finding and the closing tally are the least that makes sense here; the assertion also
    // protects the back() below from an empty vector.
    ASSERT_GE(found.size(), 2u) << result.out;
    // The bound i + 1 leaves out the last line, which is the tally. rfind with position 0 is a
    // starts-with test that looks nowhere else in the line.
    for (std::size_t i = 0; i + 1 < found.size(); ++i) {
        EXPECT_EQ(found[i].rfind("ok    ", 0), 0u) << found[i];
    }
    // The expected count comes from the output itself: 12 lines would have to end with "11 ok".
    // Adding a check to the program thus needs no change here, while a finding missing from the
    // tally is noticed.
    EXPECT_EQ(found.back(),
              "Check passed: " + std::to_string(found.size() - 1) + " ok, 0 warn, 0 FAIL");
    // A sample of the findings, looked up anywhere in the output, so neither their order nor
    // further findings matter.
    for (const std::string& text : std::vector<std::string>{
             "ok    parameter file: " + folder.temp.file("ParametriCorvane.ini"),
             "ok    archive " + folder.archive() + ": opens",
             "ok    [Clienti] Query: prepares on the source, 2 column(s)",
             "ok    [Articoli] destination table ARTICOLI: exists, 2 column(s)",
             "ok    [Clienti] columns: every source column has its column in CLIENTI"}) {
        EXPECT_NE(result.out.find(text), std::string::npos) << text << " in:\n" << result.out;
    }

    EXPECT_EQ(databaseSnapshot(folder.archive()), archiveBefore);
    EXPECT_EQ(databaseSnapshot(folder.userDatabase()), usersBefore);
    EXPECT_EQ(fileSnapshot(plainFiles(folder)), filesBefore);
    // The list of names shows a file that was added or removed, which the content snapshots of a
    // fixed set of files would miss.
    EXPECT_EQ(folderNames(folder.temp.dir()), namesBefore);
}

TEST(CorvaneCheck, AMissingArchiveFailsAndIsNotCreated) {
    RunFolder folder("app-check-no-archive");
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
    // No createArchive follows, so the parameters and the user database lead to an archive path
    // where nothing exists.
    folder.prepare({}, transfers());
    runSqlite(folder.sourceFile(),
              "CREATE TABLE CLIENTI (CODICE INTEGER, NOME VARCHAR(40));"
              "CREATE TABLE ARTICOLI (CODICE VARCHAR(10), PREZZO DOUBLE);");
    const auto namesBefore = folderNames(folder.temp.dir());

    const auto result = runChild(folder.executable(), {"--check"});

    ASSERT_TRUE(result.exited) << result.err;
    EXPECT_EQ(result.status, 1) << result.out << result.err;
    // The path occurs twice, once as the subject of the finding and once inside the message about
    // the missing database.
    const std::string expected = "FAIL  archive " + folder.archive() + ": The database " +
                                 folder.archive() + " does not exist: a run would create it, empty";
    EXPECT_NE(result.out.find(expected), std::string::npos) << result.out;
    // The source is still checked, so one check names every fault it can.
    EXPECT_NE(result.out.find("ok    [Clienti] Query: prepares on the source"), std::string::npos)
        << result.out;
    EXPECT_FALSE(std::filesystem::exists(folder.archive()));
    EXPECT_EQ(folderNames(folder.temp.dir()), namesBefore);
    EXPECT_EQ(lines(result.out).back().rfind("Check failed: ", 0), 0u) << result.out;
}

TEST(CorvaneCheck, AMissingUserDatabaseFailsAndIsNotCreated) {
    RunFolder folder("app-check-no-users");
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
    // Writes the parameter file alone, where prepare would also make the user database that has to
    // be absent here.
    folder.writeParameters({}, transfers());
    folder.createSource();

    const auto result = runChild(folder.executable(), {"--check"});

    ASSERT_TRUE(result.exited) << result.err;
    EXPECT_EQ(result.status, 1) << result.out << result.err;
    EXPECT_NE(result.out.find("FAIL  user database: The database " + folder.userDatabase() +
                              " does not exist: a run would create it, empty"),
              std::string::npos)
        << result.out;
    EXPECT_FALSE(std::filesystem::exists(folder.userDatabase()));
}

// One site with one fault. The prepare function starts from an empty folder and has to put the
// program there too; status is 0 where the finding is a warning and 1 where it is a failure.
struct FaultCase {
    std::string name;
    std::function<void(RunFolder&)> prepare;
    int status;
    std::string line;  // the finding that names the fault
};

// GoogleTest finds this overload by the argument's namespace and uses it to show the parameter.
// Without it a failure would print the bytes of the struct.
void PrintTo(const FaultCase& row, std::ostream* out) {
    *out << row.name;
}

class CorvaneCheckFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CorvaneCheckFault, IsFoundAndNamed) {
    const auto& row = GetParam();
    RunFolder folder("app-check-fault");
    row.prepare(folder);
    // Some cases have no archive to snapshot. The decltype operand is not evaluated, so the other
    // branch builds an empty value of the same type without opening a database.
    const auto archiveBefore = std::filesystem::exists(folder.archive())
                                   ? databaseSnapshot(folder.archive())
                                   : decltype(databaseSnapshot(""))();

    const auto result = runChild(folder.executable(), {"--check"});

    ASSERT_TRUE(result.exited) << result.err;
    EXPECT_EQ(result.status, row.status) << result.out << result.err;
    EXPECT_NE(result.out.find(row.line), std::string::npos) << row.line << " in:\n" << result.out;
    // Asked again after the run: an archive that the check had created would be compared with the
    // empty value from above.
    if (std::filesystem::exists(folder.archive())) {
        EXPECT_EQ(databaseSnapshot(folder.archive()), archiveBefore);
    }
}

// A query 2,100 characters long: a run would read it cut.
std::string longQuery() {
    const std::string start = "SELECT CODICE, NOME FROM CLIENTI /*";
    // The start has 35 characters and the end 2, so 2063 dashes bring the total to exactly 2100,
    // which is 53 over the limit of 2047. The padding sits in an SQL comment, leaving the length
    // as the one thing wrong with the query.
    return start + std::string(2100 - start.size() - 2, '-') + "*/";
}

// The name of each row becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores. The expected lines often stop at a colon, where text from the driver or
// the server would follow.
INSTANTIATE_TEST_SUITE_P(
    Faults, CorvaneCheckFault,
    ::testing::Values(
        FaultCase{"QueryDoesNotPrepare",
                  [](RunFolder& f) {
                      prepareGoodSite(f, transfers("SELECT CODICE, NOME FROM MANCANTE"));
                  },
                  1, "FAIL  [Clienti] Query: does not prepare on the source: "},
        FaultCase{"QueryCutByTheValueLimit",
                  [](RunFolder& f) { prepareGoodSite(f, transfers(longQuery())); }, 1,
                  "FAIL  [Clienti] Query: longer than the 2047 characters a value may hold"},
        FaultCase{"AColumnTypeTheCopierRefuses",
                  [](RunFolder& f) {
                      prepareGoodSite(f, transfers("SELECT CODICE, FOTO FROM IMMAGINI"));
                      // The table is added to the source after the site is ready, which is early
                      // enough because the query is first prepared when the check runs.
                      runSqlite(f.sourceFile(),
                                "CREATE TABLE IMMAGINI (CODICE INTEGER, FOTO BLOB);");
                  },
                  1, "FAIL  [Clienti] column FOTO: Formato campo sconosciuto FOTO Bytes"},
        FaultCase{"NoDestinationTable",
                  [](RunFolder& f) { prepareGoodSite(f, transfers(clienti, "CLIENTI_NUOVI")); }, 1,
                  "FAIL  [Clienti] destination table CLIENTI_NUOVI: the archive has no such table"},
        FaultCase{"ASourceColumnWithoutItsDestinationColumn",
                  [](RunFolder& f) {
                      // The alias gives the result a third column that the source can deliver, so
                      // the query prepares and the fault shows up when its columns are matched
                      // with those of CLIENTI.
                      prepareGoodSite(f,
                                      transfers("SELECT CODICE, NOME, NOME AS CITTA FROM CLIENTI"));
                  },
                  1, "FAIL  [Clienti] column CITTA: the table CLIENTI has no column CITTA"},
        FaultCase{"ANotNullColumnNoRowWouldFill",
                  [](RunFolder& f) {
                      // A copy is changed, since the shared list is const and serves the other
                      // cases.
                      auto tables = archiveTables;
                      tables[0] =
                          "CREATE TABLE CLIENTI (CODICE INTEGER PRIMARY KEY, NOME VARCHAR(40), "
                          "ZONA INTEGER NOT NULL)";
                      // Drops the INSERT, which gives two values without naming columns and would
                      // fail on a table that now has three.
                      tables.pop_back();
                      prepareGoodSite(f, transfers(), tables);
                  },
                  1,
                  "FAIL  [Clienti] column CLIENTI.ZONA: NOT NULL without a default, left out by "
                  "the query and filled by no trigger: every row would fail"},
        FaultCase{"ADestinationWithoutKeyIsAWarning",
                  [](RunFolder& f) {
                      // CLIENTI loses its key while ARTICOLI keeps the one from the shared list,
                      // so the warning belongs to Clienti. A warning leaves the exit status at 0.
                      prepareGoodSite(f, transfers(),
                                      {"CREATE TABLE CLIENTI (CODICE INTEGER, NOME VARCHAR(40))",
                                       archiveTables[1]});
                  },
                  0,
                  "warn  [Clienti] destination table CLIENTI: no primary key, unique constraint "
                  "or unique index: every rerun would add the same rows again"},
        FaultCase{"NoArchivioSetting",
                  [](RunFolder& f) {
                      std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", f.executable());
                      f.writeParameters({}, transfers());
                      f.createUserDatabase("");
                      f.createSource();
                  },
                  1, "FAIL  setting \"Archivio\": the configured user has none in company"},
        FaultCase{"SourceDoesNotConnect",
                  [](RunFolder& f) {
                      prepareGoodSite(f);
                      // Comes after prepareGoodSite so that the driver name is the fault while the
                      // databases are in place. The transfers are given again along with the
                      // changed parameter.
                      f.writeParameters({{"DBSORGENTE_DRIVER", "NoSuchDriver"}}, transfers());
                  },
                  1, "FAIL  source: Failed to connect to the source: "},
        FaultCase{"NoParameterFile",
                  [](RunFolder& f) {
                      // The folder holds nothing but the program. The expected text begins with
                      // the file name because the folder's path stands before it in the output.
                      std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", f.executable());
                  },
                  1, "ParametriCorvane.ini: File ParametriCorvane.ini non esistente!"},
        FaultCase{"NoTransferSectionsIsAWarning", [](RunFolder& f) { prepareGoodSite(f, ""); }, 0,
                  "warn  configured transfers: no transfer sections in "}),
    [](const auto& info) { return info.param.name; });

// The other jobs: their statements are prepared, and what the archive or the source lacks is
// named by the server's or the driver's message.
TEST(CorvaneCheck, AnotherJobsMissingTableAndGeneratorAreNamed) {
    RunFolder folder("app-check-cartons");
    // No transfer sections, and an archive that has both carton tables but not the generator used
    // to number new rows. The source has no carton view either.
    prepareGoodSite(folder, "",
                    {"CREATE TABLE WAYDATI1 (DESCRIZIONE1 VARCHAR(30), DESCRIZIONE2 VARCHAR(30))",
                     "CREATE TABLE WAYDATI2 (ID INTEGER PRIMARY KEY, DESCRIZIONE1 VARCHAR(30), "
                     "DESCRIZIONE2 VARCHAR(80), DESCRIZIONE3 VARCHAR(30))"});
    const auto archiveBefore = databaseSnapshot(folder.archive());

    const auto cartons = runChild(folder.executable(), {"--check", "-ImportQuilvan1"});
    ASSERT_TRUE(cartons.exited) << cartons.err;
    EXPECT_EQ(cartons.status, 1) << cartons.out << cartons.err;
    // Looks for the start of a finding, then for the name from that point on. The name may come
    // after a line break, since server messages can span several lines.
    const auto missing = [](const std::string& out, const std::string& line,
                            const std::string& name) {
        const auto at = out.find(line);
        return at != std::string::npos && out.find(name, at) != std::string::npos;
    };
    EXPECT_TRUE(
        missing(cartons.out, "FAIL  source query SELECT MAX(scr_codsoc)", "VW_CASSE_CARTONI"))
        << cartons.out;
    EXPECT_TRUE(
        missing(cartons.out, "FAIL  archive statement INSERT INTO WAYDATI2", "IDWAYDATI2COUNTER"))
        << cartons.out;
    // The UPDATE takes no new number, so it prepares although the INSERT fails. This ties the
    // failure above to the generator and not to the table.
    EXPECT_NE(cartons.out.find("ok    archive statement UPDATE WAYDATI2"), std::string::npos)
        << cartons.out;

    // The same site is checked for another job, whose number follows the switch just as it would
    // in a real run.
    const auto totals = runChild(folder.executable(), {"--check", "-ZurnoCentriCosto", "1"});
    ASSERT_TRUE(totals.exited) << totals.err;
    EXPECT_EQ(totals.status, 1) << totals.out << totals.err;
    EXPECT_TRUE(missing(totals.out, "FAIL  archive statement INSERT INTO OEE_CENTRI_COSTO",
                        "OEE_CENTRI_COSTO"))
        << totals.out;
    EXPECT_EQ(databaseSnapshot(folder.archive()), archiveBefore);
}

// Every failure that something mends ends its line with it: the command of corvane-settings
// for the same site, or the edit.
TEST(CorvaneCheck, AFailureEndsWithWhatMendsIt) {
    struct Row {
        std::string label;
        std::function<void(RunFolder&)> prepare;
        // Arguments added after --check; empty means that the configured transfers are checked.
        std::vector<std::string> job;
        std::string line;  // the FAIL line's beginning, then its end
        std::string fix;
    };
    const std::vector<Row> rows = {
        {"missing archive",
         [](RunFolder& f) {
             std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", f.executable());
             // The source is created but the archive is not, so the command to run can name the
             // archive's full path.
             f.prepare({}, transfers());
             f.createSource();
         },
         {},
         "FAIL  archive {archive}: ",
         "; fix: corvane-settings --site {dir} init {archive}"},
        {"missing user database",
         [](RunFolder& f) {
             std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", f.executable());
             // Without the user database there is no setting to take the archive's path from, so
             // the expected command shows the literal <archive>. The substitution below replaces
             // marks in curly braces and leaves this one alone.
             f.writeParameters({}, transfers());
             f.createSource();
         },
         {},
         "FAIL  user database: ",
         "; fix: corvane-settings --site {dir} init <archive>"},
        {"missing destination table",
         [](RunFolder& f) { prepareGoodSite(f, transfers(clienti, "CLIENTI_NUOVI")); },
         {},
         "FAIL  [Clienti] destination table CLIENTI_NUOVI: ",
         "; fix: corvane-settings --site {dir} create-tables"},
        {"missing column",
         [](RunFolder& f) {
             prepareGoodSite(f, transfers("SELECT CODICE, NOME, NOME AS CITTA FROM CLIENTI"));
         },
         {},
         "FAIL  [Clienti] column CITTA: ",
         "; fix: add column CITTA to table CLIENTI"},
        {"missing table of a job",
         [](RunFolder& f) { prepareGoodSite(f, ""); },
         {"-ZurnoCentriCosto", "1"},
         "FAIL  archive statement INSERT INTO OEE_CENTRI_COSTO",
         "; fix: corvane-settings --site {dir} create-tables ZurnoCentriCosto"},
    };
    for (const auto& row : rows) {
        // All rows share one test, so the label tells which of them a failure belongs to. A
        // failing ASSERT in the loop also ends the rows after it.
        SCOPED_TRACE(row.label);
        // Declared inside the loop, so each row starts with a new folder and the previous one is
        // gone by then.
        RunFolder folder("app-check-fix");
        row.prepare(folder);
        std::vector<std::string> arguments{"--check"};
        arguments.insert(arguments.end(), row.job.begin(), row.job.end());
        const auto result = runChild(folder.executable(), arguments);
        ASSERT_TRUE(result.exited) << result.err;
        EXPECT_EQ(result.status, 1) << result.out;
        // Fills in the paths known once the folder exists. For {dir} the last character of dir(),
        // its closing separator, is cut off because the printed command names the site without it.
        const auto put = [&folder](std::string text) {
            for (const auto& [mark, value] :
                 {std::pair<std::string, std::string>{"{archive}", folder.archive()},
                  {"{dir}", folder.temp.dir().substr(0, folder.temp.dir().size() - 1)}}) {
                // Searches from the beginning after each replacement until no mark is left. A
                // value that contained its own mark would keep this loop going for ever.
                for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
                    text.replace(at, mark.size(), value);
                }
            }
            return text;
        };
        // Without this flag the test would pass when no line has the expected beginning, as the
        // comparison of the ending would not be reached.
        bool found = false;
        for (const auto& line : lines(result.out)) {
            if (line.rfind(put(row.line), 0) == 0) {
                found = true;
                const std::string fix = put(row.fix);
                // The sizes are compared first because the subtraction is unsigned: for a line
                // shorter than the fix it would wrap to a huge position and make compare throw.
                EXPECT_TRUE(line.size() >= fix.size() &&
                            line.compare(line.size() - fix.size(), fix.size(), fix) == 0)
                    << line;
            }
        }
        EXPECT_TRUE(found) << result.out;
        // English only: the connector's Italian notices are not mixed in.
        EXPECT_EQ(result.out.find("non riuscita"), std::string::npos) << result.out;
    }
}

// The cutting machine's records waiting in the source are counted, with those its import
// would pass over; the ones that look like the machine's documents are a warning.
TEST(CorvaneCheck, TheCuttingMachinesWaitingRecordsAreCounted) {
    RunFolder folder("app-check-zurno");
    prepareGoodSite(folder, "", zurnoArchiveDefinitions());
    // Records 1 and 2 are a cut and a time document. Record 3 has the machine's root element but
    // little inside it, and record 4 is not XML at all, so 3 and 4 are the ones to be passed over.
    runSqlite(folder.sourceFile(),
              "CREATE TABLE ProductionData (Id INTEGER PRIMARY KEY, DataXML NTEXT);"
              "INSERT INTO ProductionData VALUES (1, " +
                  sqlText(zurnoFixture("cut-a100.xml")) + "), (2, " +
                  sqlText(zurnoFixture("time-a100.xml")) + "), (3, " +
                  sqlText("<ATOM_Cutting_OEE>\n <ProductionData>\n  <Cut>true</Cut>\n "
                          "</ProductionData>\n</ATOM_Cutting_OEE>") +
                  "), (4, 'not a document');");
    const auto archiveBefore = databaseSnapshot(folder.archive());
    // The first case counts from ID 0: 4 waiting, 2 passed over, and record 3 among them turns the
    // finding into a warning. In the others the first number is the ID to start after and the
    // second the machine. Past ID 3 there is record 4, which does not look like the machine's, so
    // the finding stays ok; past ID 4 there is nothing.
    const struct {
        std::vector<std::string> arguments;
        std::string line;
    } cases[] = {
        {{"--check", "-ImportZurno1AutoID", "3"},
         "warn  ProductionData records waiting for machine 3: 4 past ID 0, 2 would be passed "
         "over, 1 of them holding ATOM_Cutting_OEE: not a cut or time document as the machine "
         "writes them\n"},
        {{"--check", "-ImportZurno1", "3", "3"},
         "ok    ProductionData records waiting for machine 3: 1 past ID 3, 1 would be passed "
         "over\n"},
        {{"--check", "-ImportZurno1", "4", "3"},
         "ok    ProductionData records waiting for machine 3: 0 past ID 4, 0 would be passed "
         "over\n"},
    };
    for (const auto& row : cases) {
        const auto result = runChild(folder.executable(), row.arguments);
        ASSERT_TRUE(result.exited) << result.err;
        // Status 0 is right for all three cases, since a warning about waiting records does not
        // fail the check.
        EXPECT_EQ(result.status, 0) << result.out << result.err;
        EXPECT_NE(result.out.find(row.line), std::string::npos) << row.line << " in:\n"
                                                                << result.out;
    }
    // One comparison after the loop covers the three checks together.
    EXPECT_EQ(databaseSnapshot(folder.archive()), archiveBefore);
}

// A command line and the beginning of its error message, without the "corvane: " that the test
// puts in front.
struct UsageCase {
    std::string name;
    std::vector<std::string> arguments;
    std::string err;
};

void PrintTo(const UsageCase& row, std::ostream* out) {
    *out << row.name;
}

// Adds nothing to the base class; a suite of its own lets these rows run through a different test
// body than the faults.
class CorvaneCheckUsage : public ::testing::TestWithParam<UsageCase> {};

// Refused before anything is opened: the folder has no parameter file at all.
TEST_P(CorvaneCheckUsage, IsAUsageErrorThatRunsNothing) {
    const auto& row = GetParam();
    RunFolder folder("app-check-usage");
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());

    const auto result = runChild(folder.executable(), row.arguments);

    ASSERT_TRUE(result.exited) << result.err;
    // Status 2 keeps a mistyped command apart from a check that ran and found a failure, which
    // gives 1.
    EXPECT_EQ(result.status, 2) << result.out << result.err;
    EXPECT_EQ(result.out, "");
    // Just the beginning is compared, so further text after the message is accepted.
    EXPECT_EQ(result.err.rfind("corvane: " + row.err, 0), 0u) << result.err;
    // The program is still alone in its folder, so the refused command left no log, summary or
    // database there.
    EXPECT_EQ(folderNames(folder.temp.dir()), std::vector<std::string>{"corvane"});
}

// "-ImportZurno" is the beginning of the real switch "-ImportZurno1", so its refusal shows that a
// switch must match whole. In the NotANumber row the first value, 10, is valid and the message has
// to name the second.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, CorvaneCheckUsage,
    ::testing::Values(
        UsageCase{"UnknownSwitch",
                  {"--check", "-ImportZurno"},
                  "--check: \"-ImportZurno\" is not a switch"},
        UsageCase{"MissingNumber",
                  {"--check", "-ZurnoCentriCosto"},
                  "--check: -ZurnoCentriCosto takes 1 number(s)"},
        UsageCase{"NotANumber",
                  {"--check", "-ImportZurno1", "10", "uno"},
                  "--check: -ImportZurno1: \"uno\" is not a whole number"},
        UsageCase{"SummaryOfAnUnknownFormat",
                  {"--summary", "run.txt"},
                  "--summary run.txt: the file name must end in .json or .prom"},
        UsageCase{"SummaryWithoutAFile", {"--check", "--summary"}, "--summary needs a file name"},
        UsageCase{"LogWithoutAFile", {"--log"}, "--log needs a file name"},
        UsageCase{"LogWithAnEmptyName", {"--log=", "-ImportQuilvan1"}, "--log needs a file name"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace corvane::test
