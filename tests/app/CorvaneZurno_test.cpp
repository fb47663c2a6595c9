// Whole headless runs of the built program for the cutting-machine switches, started from the
// run folder as a scheduler would (the run log goes to the working directory).

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/ChildProcess.h"
#include "support/ArchiveSql.h"
#include "support/RunFolder.h"
#include "support/Script.h"
#include "support/SqlText.h"
#include "support/ZurnoArchive.h"
#include "support/ZurnoDocuments.h"

namespace corvane::test {
namespace {

using Rows = std::vector<std::string>;

class CorvaneZurno : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
        folder.prepare();
        folder.createArchive(zurnoArchiveDefinitions());
        runSqlite(folder.sourceFile(),
                  "CREATE TABLE ProductionData (Id INTEGER PRIMARY KEY, DataXML NTEXT);");
    }

    void addRecord(int id, const std::string& text) const {
        runSqlite(folder.sourceFile(), "INSERT INTO ProductionData VALUES (" + std::to_string(id) +
                                           ", " + sqlText(text) + ");");
    }

    ChildResult run(const std::vector<std::string>& arguments) const {
        std::string command = "cd '" + folder.temp.dir() + "' && exec ./corvane";
        for (const auto& argument : arguments) {
            command += " '" + argument + "'";
        }
        return runChild("/bin/sh", {"-c", command});
    }

    Rows archiveRows(const std::string& sql) const {
        return ArchiveFile(folder.archive()).rows(sql);
    }

    RunFolder folder{"app-zurno"};
};

TEST_F(CorvaneZurno, ImportThenTotalsThenTheRefusals) {
    addRecord(1, zurnoFixture("cut-a100.xml"));
    addRecord(2, zurnoFixture("time-a100.xml"));
    addRecord(3, zurnoFixture("cut-night.xml"));
    addRecord(4, zurnoFixture("time-night.xml"));

    const auto first = run({"-ImportZurno1AutoID", "3"});
    ASSERT_TRUE(first.exited) << first.err;
    EXPECT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_EQ(first.out,
              "Importo ProductionData: SELECT 3 AS ID_MACCHINA, Id, DataXML FROM ProductionData "
              "WHERE Id > 0\n\n");
    EXPECT_EQ(first.err,
              "Run summary: -ImportZurno1AutoID 3\n"
              "  records copied: 4\n  documents read: 4\n  records passed over: 0\n"
              "  production rows written: 2\n"
              "  size rows written: 6\n  time documents applied: 2\nResult: succeeded\n");

    // The next run starts after the records already copied.
    addRecord(5, cutDocument("1700090000", {{"42", "6"}, {"43", "4"}}));
    const auto second = run({"-ImportZurno1AutoID", "3"});
    EXPECT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_NE(second.out.find("WHERE Id > 4\n"), std::string::npos) << second.out;
    EXPECT_NE(second.err.find("  records copied: 1\n"), std::string::npos) << second.err;

    EXPECT_EQ(archiveRows("SELECT ID_MACCHINA, IDOEE, ARTICOLO, TOTALE_PAIA, TOTALE_PEZZI, "
                          "TOTALE_TEMPO, RIF_DATA_ORA_INIZIO, RIF_DATA_ORA_FINE FROM "
                          "OEE_LB_PRODUZIONI ORDER BY ID"),
              (Rows{"3|1|A100.mdl|17|29|95|2023-11-14 22:13:20|2023-11-14 22:14:55",
                    "3|3|ST-2024 Stivaletto donna camos|18|35|1800|2023-11-14 23:50:00|"
                    "2023-11-15 00:20:00",
                    "3|5|A100.mdl|10|10|0|2023-11-15 23:13:20|2023-11-15 23:13:20"}));

    // Importing again from an id already passed is refused, in the memo and the run log.
    const auto again = run({"-ImportZurno1", "0", "3"});
    EXPECT_EQ(again.status, 1) << again.out << again.err;
    EXPECT_EQ(again.out,
              "ImportZurno1 NrMacchina 3 IdOEEImport 0 errore: trovati altri ID già importati\n");
    EXPECT_TRUE(std::regex_search(
        TempDir::read(folder.temp.file("logCorvane.txt")),
        std::regex("  ImportZurno1 NrMacchina 3 IdOEEImport 0 errore: trovati altri ID "
                   "gi(à|\\?) importati\r\n$")));

    const auto totals = run({"-ZurnoCentriCosto", "1"});
    EXPECT_EQ(totals.status, 0) << totals.out << totals.err;
    EXPECT_EQ(totals.out, "");
    EXPECT_EQ(totals.err,
              "Run summary: -ZurnoCentriCosto 1\n  cost-centre rows written: 3\n"
              "Result: succeeded\n");
    EXPECT_EQ(archiveRows("SELECT ID_MACCHINA, ARTICOLO, DATA_ORA_INIZIO, DATA_ORA_FINE, "
                          "TOTALE_TEMPI_CENTRO_DI_COSTO FROM OEE_CENTRI_COSTO ORDER BY "
                          "DATA_ORA_INIZIO"),
              (Rows{"3|A100.mdl|2023-11-14 22:13:20|2023-11-14 22:14:55|95",
                    "3|ST-2024 Stivaletto donna camos|2023-11-14 23:50:00|2023-11-15 00:20:00|1800",
                    "3|A100.mdl|2023-11-15 23:13:20|2023-11-15 23:13:20|0"}));

    const auto totalsAgain = run({"-ZurnoCentriCosto", "1"});
    EXPECT_EQ(totalsAgain.status, 1) << totalsAgain.out << totalsAgain.err;
    EXPECT_EQ(totalsAgain.out.rfind("ZurnoCentriCosto Id 1 errore: trovati altri ID già "
                                    "importati\nSELECT COALESCE(COUNT(*),0) TOT \n",
                                    0),
              0u)
        << totalsAgain.out;
}

// Where logCorvane.txt cannot be written (a folder of that name here), a refusal is still the
// run's error, in the memo and the summary; the log's failure is added after it.
TEST_F(CorvaneZurno, ARunLogThatCannotBeWrittenHidesNoRefusal) {
    addRecord(1, zurnoFixture("cut-a100.xml"));
    ASSERT_EQ(run({"-ImportZurno1AutoID", "3"}).status, 0);
    ASSERT_EQ(run({"-ZurnoCentriCosto", "1"}).status, 0);
    std::filesystem::create_directory(folder.temp.file("logCorvane.txt"));

    struct Refused {
        std::vector<std::string> args;
        std::string refusal;
    };
    const std::vector<Refused> cases{
        {{"-ImportZurno1", "0", "3"},
         "ImportZurno1 NrMacchina 3 IdOEEImport 0 errore: trovati altri ID già importati"},
        {{"-ZurnoCentriCosto", "1"},
         "ZurnoCentriCosto Id 1 errore: trovati altri ID già importati"},
    };
    const std::regex logFailure(
        "The run log logCorvane.txt could not be written \\(I/O error [0-9]+: Is a directory\\)\n");
    for (const auto& row : cases) {
        SCOPED_TRACE(row.args[0]);
        const auto refused = run(row.args);
        EXPECT_EQ(refused.status, 1) << refused.out << refused.err;
        std::smatch said;
        EXPECT_TRUE(std::regex_search(refused.out, said, logFailure)) << refused.out;
        EXPECT_EQ(refused.out.rfind(row.refusal + "\n" + said.str(), 0), 0u) << refused.out;
        EXPECT_NE(refused.err.find("  " + said.str() + "Result: failed: " + row.refusal + "\n"),
                  std::string::npos)
            << refused.err;
    }
}

// A record in a layout the import does not read is passed over, and every account of the run
// says so: the memo names it, the summary on standard error and the summary file count it.
TEST_F(CorvaneZurno, ARecordPassedOverIsNamedAndCounted) {
    addRecord(1, zurnoFixture("cut-a100.xml"));
    addRecord(2,
              "<ATOM_Cutting_OEE>\n  <ProductionData>\n    <Cut>true</Cut>\n    <LayId>1700000600"
              "</LayId>\n  </ProductionData>\n</ATOM_Cutting_OEE>\n");
    const std::string file = folder.temp.file("run.json");

    const auto result = run({"--summary", file, "-ImportZurno1AutoID", "3"});

    EXPECT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("\nOEE_PRODUCTION_DATA ID 2: passed over: not a cut or time "
                              "document as the machine writes them\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.err.find("  documents read: 1\n  records passed over: 1\n"), std::string::npos)
        << result.err;
    EXPECT_NE(TempDir::read(file).find("\"documents read\": 1, \"records passed over\": 1, "),
              std::string::npos)
        << TempDir::read(file);
}

// A record that fails leaves nothing of its run, its copied records included, and stops every
// later run, named, until it is corrected in the source; then the run does every record.
TEST_F(CorvaneZurno, ARecordThatFailsStopsEveryRunNamedUntilItIsCorrected) {
    struct Case {
        const char* name;
        std::string document;
        std::string said;  // in the memo (standard output) or the error (standard error)
    };
    const Case cases[] = {
        {"cannot be parsed", "<ATOM_Cutting_OEE><ProductionData><Cut>true</Cut><LayId>1</Lay",
         "OEE_PRODUCTION_DATA ID 2 (ID_MACCHINA 3): "},
        {"LayId not an integer", cutDocument("17000x0000", {{"38", "1"}}),
         "Error: OEE_PRODUCTION_DATA ID 2 (ID_MACCHINA 3): '17000x0000' is not a valid integer "
         "value\n"},
        {"size too long for its column", cutDocument("1700050000", {{std::string(25, 'S'), "1"}}),
         "OEE_PRODUCTION_DATA ID 2 (ID_MACCHINA 3): Dynamic SQL Error\n"},
    };
    for (const auto& c : cases) {
        runSqlite(folder.sourceFile(), "DELETE FROM ProductionData;");
        addRecord(1, zurnoFixture("cut-a100.xml"));
        addRecord(2, c.document);
        addRecord(3, zurnoFixture("time-a100.xml"));
        for (int attempt = 0; attempt < 2; ++attempt) {
            const auto failed = run({"-ImportZurno1AutoID", "3"});
            EXPECT_EQ(failed.status, 1) << c.name << failed.out << failed.err;
            EXPECT_NE((failed.out + failed.err).find(c.said), std::string::npos)
                << c.name << "\n"
                << failed.out << failed.err;
            // Every run starts from the same place: nothing of the last one remains.
            EXPECT_NE(failed.out.find("WHERE Id > 0\n"), std::string::npos) << failed.out;
            EXPECT_NE(failed.err.find("Nothing of this run remains"), std::string::npos)
                << failed.err;
            EXPECT_TRUE(archiveRows("SELECT ID FROM OEE_PRODUCTION_DATA").empty()) << c.name;
            EXPECT_TRUE(archiveRows("SELECT ID FROM OEE_LB_PRODUZIONI").empty()) << c.name;
            EXPECT_TRUE(archiveRows("SELECT ID FROM OEE_LB_PRODUZIONI_RIGHE").empty()) << c.name;
        }

        runSqlite(folder.sourceFile(), "UPDATE ProductionData SET DataXML = " +
                                           sqlText(cutDocument("1700050000", {{"40", "3"}})) +
                                           " WHERE Id = 2;");
        const auto corrected = run({"-ImportZurno1AutoID", "3"});
        EXPECT_EQ(corrected.status, 0) << c.name << corrected.out << corrected.err;
        EXPECT_EQ(archiveRows("SELECT ID FROM OEE_PRODUCTION_DATA ORDER BY ID"),
                  (Rows{"1", "2", "3"}))
            << c.name;
        EXPECT_EQ(archiveRows("SELECT IDOEE, TOTALE_PEZZI, TOTALE_TEMPO FROM OEE_LB_PRODUZIONI "
                              "ORDER BY IDOEE"),
                  (Rows{"1|29|95", "2|3|0"}))
            << c.name;
        ArchiveFile(folder.archive())
            .run({"DELETE FROM OEE_PRODUCTION_DATA", "DELETE FROM OEE_LB_PRODUZIONI",
                  "DELETE FROM OEE_LB_PRODUZIONI_RIGHE"});
    }
}

// A run killed at any moment, the copy and the interpretation included, leaves either nothing or
// all of its work; the next run then gives what a run that was never killed gives.
TEST_F(CorvaneZurno, AKilledRunLeavesNothingAndTheNextRunDoesItAll) {
    std::string script;
    const int lays = 400;
    for (int lay = 0; lay < lays; ++lay) {
        const std::string layId = std::to_string(1700000000 + lay * 600);
        script += "INSERT INTO ProductionData VALUES (" + std::to_string(2 * lay + 1) + ", " +
                  sqlText(cutDocument(layId, {{"38", "12"}, {"39", "7"}, {"40", "5"}})) + ");";
        script += "INSERT INTO ProductionData VALUES (" + std::to_string(2 * lay + 2) + ", " +
                  sqlText(timeDocument(layId, "95")) + ");";
    }
    runSqlite(folder.sourceFile(), script);
    const std::string production =
        "SELECT IDOEE, LAY_ID, TOTALE_PEZZI, TOTALE_TEMPO, RIF_DATA_ORA_FINE FROM "
        "OEE_LB_PRODUZIONI ORDER BY IDOEE";
    const std::string sizes =
        "SELECT LAY_ID, TAGLIA, TOTALE_PAIA FROM OEE_LB_PRODUZIONI_RIGHE ORDER BY LAY_ID, TAGLIA";

    std::mt19937 random(std::random_device{}());
    bool finished = false;
    for (int attempt = 0; attempt < 4 && !finished; ++attempt) {
        ChildOptions options;
        Child child("/bin/sh",
                    {"-c", "cd '" + folder.temp.dir() +
                               "' && exec ./corvane "
                               "-ImportZurno1AutoID 3"},
                    options);
        // From the first memo line, which comes just before the copy, to well past the copy.
        ASSERT_TRUE(child.waitForOutput("Importo ProductionData", 30));
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 1500)(random)));
        child.sendSignal(SIGKILL);
        const auto killed = child.wait();
        const auto records = archiveRows("SELECT COUNT(*) FROM OEE_PRODUCTION_DATA");
        const auto rows = archiveRows(production);
        if (killed.exited) {
            EXPECT_EQ(killed.status, 0) << killed.out << killed.err;
            finished = true;
        }
        std::cout << "attempt " << attempt << ": " << (killed.exited ? "ended" : "killed")
                  << " with " << records.front() << " records, " << rows.size()
                  << " production rows\n";
        // Either nothing or everything.
        if (records == Rows{"0"}) {
            EXPECT_TRUE(rows.empty()) << "attempt " << attempt;
            EXPECT_TRUE(archiveRows(sizes).empty()) << "attempt " << attempt;
        } else {
            EXPECT_EQ(records, Rows{std::to_string(2 * lays)}) << "attempt " << attempt;
            EXPECT_EQ(rows.size(), static_cast<std::size_t>(lays)) << "attempt " << attempt;
            finished = true;
        }
    }
    if (!finished) {
        const auto last = run({"-ImportZurno1AutoID", "3"});
        EXPECT_EQ(last.status, 0) << last.out << last.err;
    }

    // What a run that was never killed gives, in a folder of its own.
    RunFolder clean{"app-zurno-clean"};
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", clean.executable());
    clean.prepare();
    clean.createArchive(zurnoArchiveDefinitions());
    runSqlite(
        clean.sourceFile(),
        "CREATE TABLE ProductionData (Id INTEGER PRIMARY KEY, DataXML NVARCHAR(0));" + script);
    const auto cleanRun = runChild(
        "/bin/sh", {"-c", "cd '" + clean.temp.dir() + "' && exec ./corvane -ImportZurno1AutoID 3"});
    ASSERT_EQ(cleanRun.status, 0) << cleanRun.out << cleanRun.err;
    const auto expected = ArchiveFile(clean.archive()).rows(production);
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(lays));
    EXPECT_EQ(archiveRows(production), expected);
    EXPECT_EQ(archiveRows(sizes), ArchiveFile(clean.archive()).rows(sizes));
    EXPECT_EQ(archiveRows("SELECT COUNT(*) FROM OEE_PRODUCTION_DATA"),
              Rows{std::to_string(2 * lays)});
}

// The sizes of the audit's documents: an undefined entity, and one that a DOCTYPE defines.
TEST_F(CorvaneZurno, ATextThatIsNotXmlStopsTheRunAndIsNamed) {
    addRecord(1, zurnoFixture("cut-a100.xml"));
    addRecord(2, cutDocument("1700000600", {{"40&nbsp;", "1"}}));

    const auto result = run({"-ImportZurno1AutoID", "3"});

    EXPECT_EQ(result.status, 1) << result.out << result.err;
    EXPECT_NE(result.err.find("Error: OEE_PRODUCTION_DATA ID 2 (ID_MACCHINA 3): XML parse error at "
                              "offset "),
              std::string::npos)
        << result.err;
    EXPECT_TRUE(archiveRows("SELECT ID FROM OEE_LB_PRODUZIONI_RIGHE").empty());

    addRecord(3, "<!DOCTYPE a [<!ENTITY e \"41\">]>" + cutDocument("1700001200", {{"&e;", "1"}}));
    const auto doctype = run({"-ImportZurno1", "2", "3"});
    EXPECT_EQ(doctype.status, 1) << doctype.out << doctype.err;
    EXPECT_NE(doctype.err.find("Error: OEE_PRODUCTION_DATA ID 3 (ID_MACCHINA 3): XML parse error "
                               "at offset 0: Document type declarations are not accepted"),
              std::string::npos)
        << doctype.err;
    EXPECT_TRUE(archiveRows("SELECT ID FROM OEE_LB_PRODUZIONI_RIGHE").empty());
}

TEST_F(CorvaneZurno, SwitchesWithoutTheirNumbers) {
    struct Case {
        std::vector<std::string> arguments;
        std::string err;
        std::string out;  // the memo: an escaped error is also its last line
    };
    const Case cases[] = {
        {{"-ImportZurno1", "5"},
         "Parametro mancante. Esempio: Corvane.exe -ImportZurno1 1000 1",
         ""},
        {{"-ImportZurno1AutoID"},
         "Parametro mancante. Esempio: Corvane.exe -ImportZurno1AutoID 1",
         ""},
        {{"-ZurnoCentriCosto"},
         "Parametro mancante. Esempio: Corvane.exe -ZurnoCentriCosto 1000",
         ""},
        {{"-ZurnoCentriCosto", "primo"},
         "Error: 'primo' is not a valid integer value",
         "'primo' is not a valid integer value\n"},
        {{"-ImportZurno1", "x", "y"},
         "Error: 'y' is not a valid integer value",
         "'y' is not a valid integer value\n"},
    };
    for (const auto& c : cases) {
        const auto result = run(c.arguments);
        EXPECT_EQ(result.status, 1) << c.err;
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
        EXPECT_EQ(result.out, c.out) << c.err;
    }
}

}  // namespace
}  // namespace corvane::test
