// The cutting machine's records: copied from the source, then turned into production rows, size
// rows and cutting times on the embedded archive.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "jobs/ImportZurno1.h"
#include "jobs/ZurnoFixture.h"
#include "support/ErrorOf.h"
#include "support/ZurnoDocuments.h"

namespace corvane::test {
namespace {

using Rows = std::vector<std::string>;

// Drives the cutting machine import from source records to archive rows and checks the rows, the
// memo, the run's counts and the generators. Each test puts numbered documents in the source,
// calls the job with the last id already imported and a machine number, and reads the archive back
// for that machine. Cut documents create a production row and its size rows; time documents then
// complete a row that is already there. Three outcomes are told apart: true, with unknown
// documents merely passed over; false, with the reason in the memo; and an exception that names
// the record. In the last two, nothing from the run may stay in the archive.
std::string importLine(int machine, int lastId) {
    return "Importo ProductionData: SELECT " + std::to_string(machine) +
           " AS ID_MACCHINA, Id, DataXML FROM ProductionData WHERE Id > " + std::to_string(lastId);
}

// The memo line that names a record passed over.
std::string passedOverLine(int id) {
    return "OEE_PRODUCTION_DATA ID " + std::to_string(id) +
           ": passed over: not a cut or time document as the machine writes them";
}

// The memo of a run that copied and interpreted without a failure: the import line and the
// empty line its query's closing line break makes.
std::string cleanRun(int machine, int lastId) {
    // A clean run therefore adds two memo lines, the second one empty, which is why later checks
    // skip or count two. The arguments are in the opposite order to the job's: cleanRun(3, 10)
    // belongs to ImportZurno1(*run, 10, 3).
    return importLine(machine, lastId) + "\n";
}

class ImportZurno1 : public ZurnoFixture {
protected:
    // The error that stopped the job.
    std::string stopped(std::int32_t lastId, std::int32_t machine) {
        // The job's result is dropped because a document it cannot interpret ends the run by an
        // exception, while refused statements only make it return false.
        return messageOf([&] { jobs::ImportZurno1(*run, lastId, machine); });
    }
};

TEST_F(ImportZurno1, TheWorkedExampleInOneRun) {
    // The cut has the lower id, so its production row exists by the time the time document looks
    // for it.
    addRecords({{1, zurnoFixture("cut-a100.xml")}, {2, zurnoFixture("time-a100.xml")}});

    EXPECT_TRUE(jobs::ImportZurno1(*run, 0, 3));

    EXPECT_EQ(memoText(), cleanRun(3, 0));
    EXPECT_EQ(copiedIds(3), (Rows{"1", "2"}));
    // The totals are sums over the size rows: 10 + 7 = 17 and 22 + 7 = 29. The lay id doubles as
    // the start in Unix seconds, 1700000000 being 2023-11-14 22:13:20, and the 95 seconds of
    // cutting give the end, 22:14:55.
    EXPECT_EQ(productionRows(3),
              Rows{"1|1700000000|A100.mdl|2|17|29|95|2023-11-14 22:13:20|2023-11-14 22:14:55"});
    EXPECT_EQ(sizeRows(3), (Rows{"1700000000|A100.mdl|38|10|22", "1700000000|A100.mdl|39|7|7"}));
    EXPECT_EQ(runLog(), "");
    // Adding 0 reads a generator without moving it: one production row and two size rows were
    // numbered.
    EXPECT_EQ(archiveRows("SELECT GEN_ID(IDOEE_LB_PRODUZIONICOUNTER, 0) P, "
                          "GEN_ID(IDOEE_LB_PROD_RIGHECOUNTER, 0) R FROM RDB$DATABASE"),
              Rows{"1|2"});
}

TEST_F(ImportZurno1, TheTimeOfALayArrivesInALaterRun) {
    addRecords({{10, zurnoFixture("cut-a100.xml")}});
    ASSERT_TRUE(jobs::ImportZurno1(*run, 0, 3));
    // Until its time document arrives, a lay has cutting time 0 and an end equal to its start.
    EXPECT_EQ(productionRows(3),
              Rows{"10|1700000000|A100.mdl|2|17|29|0|2023-11-14 22:13:20|2023-11-14 22:13:20"});

    addRecords({{11, zurnoFixture("time-a100.xml")}});
    // Passing 10 as the last id makes the query start after the cut, so record 11 comes alone and
    // has to find the row written by the earlier run.
    EXPECT_TRUE(jobs::ImportZurno1(*run, 10, 3));
    EXPECT_EQ(memoText(), cleanRun(3, 0) + "\n" + cleanRun(3, 10));
    EXPECT_EQ(copiedIds(3), (Rows{"10", "11"}));
    // The row keeps id 10, that of the cut record; the time document updates it and adds no row of
    // its own.
    EXPECT_EQ(productionRows(3),
              Rows{"10|1700000000|A100.mdl|2|17|29|95|2023-11-14 22:13:20|2023-11-14 22:14:55"});
}

TEST_F(ImportZurno1, ALayAcrossMidnightWithUntidyValues) {
    addRecords({{1, zurnoFixture("cut-night.xml")}, {2, zurnoFixture("time-night.xml")}});

    EXPECT_TRUE(jobs::ImportZurno1(*run, 0, 3));

    // Sizes xl and XL count once, give two rows; the article is cut to 30 characters.
    EXPECT_EQ(productionRows(3), Rows{"1|1700005800|ST-2024 Stivaletto donna camos|3|18|35|1800|"
                                      "2023-11-14 23:50:00|2023-11-15 00:20:00"});
    // The four rows add up to the production row: 5 + 6 + 3 + 4 = 18 and 13 + 15 + 3 + 4 = 35. XL
    // and xl keep separate rows although the size count of 3 takes them as one.
    EXPECT_EQ(sizeRows(3), (Rows{"1700005800|ST-2024 Stivaletto donna camos|40|5|13",
                                 "1700005800|ST-2024 Stivaletto donna camos|41 1/2|6|15",
                                 "1700005800|ST-2024 Stivaletto donna camos|XL|3|3",
                                 "1700005800|ST-2024 Stivaletto donna camos|xl|4|4"}));
}

TEST_F(ImportZurno1, ShapesSizesAndArticlesAsTheyCome) {
    // In record 2 the first model path ends in a backslash and so holds no file name; the article
    // comes out as B200.mdl. Its pieces total 1200000 + 1000001 + 7 + 5 = 2200013, while the pairs
    // are only 7 + 5 = 12. Lay id 0 in record 3 is valid and dates the lay at the start of 1970.
    addRecords({
        {1, cutDocument("1700000000", {})},
        {2, cutDocument("1700000100", {{"S", "1200000", "C:\\Modelli\\"},
                                       {"S", "1000001", "C:\\M\\B200.mdl"},
                                       {"M", "7"},
                                       {"m", "5"}})},
        {3, cutDocument("0", {{"38", "1", "A100.mdl"}})},
    });

    EXPECT_TRUE(jobs::ImportZurno1(*run, 0, 3));

    EXPECT_EQ(memoText(), cleanRun(3, 0));
    // No shapes: no article, no sizes. S is above a million: no size row, no pairs, but its
    // pieces and the size still count.
    EXPECT_EQ(productionRows(3),
              (Rows{"1|1700000000||0|0|0|0|2023-11-14 22:13:20|2023-11-14 22:13:20",
                    "2|1700000100|B200.mdl|2|12|2200013|0|2023-11-14 22:15:00|2023-11-14 22:15:00",
                    "3|0|A100.mdl|1|1|1|0|1970-01-01 00:00:00|1970-01-01 00:00:00"}));
    EXPECT_EQ(sizeRows(3), (Rows{"0|A100.mdl|38|1|1", "1700000100|B200.mdl|M|7|7",
                                 "1700000100|B200.mdl|m|5|5"}));
}

TEST_F(ImportZurno1, NoNewRecordsIsASuccessThatWritesNothing) {
    addRecords({{1, zurnoFixture("cut-a100.xml")}});
    ASSERT_TRUE(jobs::ImportZurno1(*run, 0, 3));

    EXPECT_TRUE(jobs::ImportZurno1(*run, 1, 3));

    // The first two memo lines belong to the earlier run. An import that finds no records still
    // writes its query line and the empty line.
    EXPECT_EQ(memoText(2), cleanRun(3, 1));
    EXPECT_EQ(copiedIds(3), Rows{"1"});
    EXPECT_EQ(productionRows(3).size(), 1u);
}

TEST_F(ImportZurno1, RecordsWithoutAKnownDocumentArePassedOver) {
    // The LayId values x and oops would stop the job if records 2 and 3 were interpreted, so a
    // true result also shows that they were never read as documents. Record 2 has the known root
    // inside another element, and record 3 has a line break between its tags.
    addRecords({
        {1, "<ATOM_Cutting_OEE><Alarm>Lama 2 usurata</Alarm></ATOM_Cutting_OEE>"},
        {2,
         "<Log><ATOM_Cutting_OEE><ProductionData><Cut>true</Cut><LayId>x</LayId>"
         "</ProductionData></ATOM_Cutting_OEE></Log>"},
        {3,
         "<ATOM_Cutting_OEE>\r\n<ProductionData><Cut>true</Cut><LayId>oops</LayId>"
         "</ProductionData></ATOM_Cutting_OEE>"},
        {4, "not a document at all"},
        {5, ""},
        {6, zurnoFixture("cut-a100.xml")},
    });

    EXPECT_TRUE(jobs::ImportZurno1(*run, 0, 3));

    EXPECT_EQ(copiedIds(3), (Rows{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(productionRows(3).size(), 1u);
    // Counted, and named where the text holds the machine's root element.
    EXPECT_EQ(memoText(), cleanRun(3, 0) + "\n" + passedOverLine(1) + "\n" + passedOverLine(2) +
                              "\n" + passedOverLine(3));
    // Five records are passed over but only three are named: 4 and 5 do not contain the root
    // element's name, so they appear in the count alone.
    const std::vector<std::pair<std::string, long long>> counts{
        {"records copied", 6},          {"documents read", 1},    {"records passed over", 5},
        {"production rows written", 1}, {"size rows written", 2}, {"time documents applied", 0}};
    EXPECT_EQ(run->summary().counts(), counts);
}

// The machine's documents in layouts other than its own: which texts are documents does not
// change, so each is passed over, but counted and named, never silently.
TEST_F(ImportZurno1, DocumentsInOtherLayoutsAreCountedAndNamed) {
    // Completes a document whose opening, up to the closing Cut tag, is given by the case; it
    // closes both ProductionData and the root.
    const std::string rest =
        "<LayId>1700000000</LayId><Shape><ShapeModel>C:\\Modelli\\A100.mdl</ShapeModel>"
        "<ShapeName>Tomaia</ShapeName><Size>38</Size><PiecesProduced>12</PiecesProduced></Shape>"
        "</ProductionData></ATOM_Cutting_OEE>";
    // Each case departs from the machine's own layout in a way that leaves the XML well-formed, so
    // it is the recognition of the text that turns it away, not a parse error.
    const struct {
        const char* layout;
        std::string text;
    } cases[] = {
        {"pretty-printed",
         "<?xml version=\"1.0\"?>\n<ATOM_Cutting_OEE>\n  <ProductionData>\n    <Cut>true</Cut>\n"
         "    <LayId>1700000000</LayId>\n  </ProductionData>\n</ATOM_Cutting_OEE>\n"},
        {"line break between tags", "<ATOM_Cutting_OEE><ProductionData>\r\n<Cut>true</Cut>" + rest},
        {"blank before true", "<ATOM_Cutting_OEE><ProductionData><Cut> true</Cut>" + rest},
        {"True", "<ATOM_Cutting_OEE><ProductionData><Cut>True</Cut>" + rest},
        {"attribute on the root",
         "<ATOM_Cutting_OEE version=\"2\"><ProductionData><Cut>true</Cut>" + rest},
        {"namespace on the root",
         "<ATOM_Cutting_OEE xmlns=\"urn:atom:oee\"><ProductionData><Cut>true</Cut>" + rest},
        {"namespace prefix",
         "<oee:ATOM_Cutting_OEE xmlns:oee=\"urn:atom:oee\"><oee:ProductionData><oee:Cut>false"
         "</oee:Cut><oee:LayId>1700000000</oee:LayId></oee:ProductionData>"
         "</oee:ATOM_Cutting_OEE>"},
        {"comment", "<ATOM_Cutting_OEE><!-- lay --><ProductionData><Cut>true</Cut>" + rest},
        {"LayId before Cut",
         "<ATOM_Cutting_OEE><ProductionData><LayId>1700000000</LayId><Cut>false</Cut>"
         "<CutTime>95</CutTime></ProductionData></ATOM_Cutting_OEE>"},
    };
    std::vector<std::pair<int, std::string>> records;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Ids start at 1 in the order of the cases, so the memo line for id i + 1 can be traced
        // back to case i.
        records.emplace_back(static_cast<int>(i) + 1, cases[i].text);
    }
    addRecords(records);

    EXPECT_TRUE(jobs::ImportZurno1(*run, 0, 3));

    const std::vector<std::string>& memo = run->memoLines();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NE(std::find(memo.begin(), memo.end(), passedOverLine(static_cast<int>(i) + 1)),
                  memo.end())
            << cases[i].layout;
    }
    // The import line, the empty line after it and one line per case; anything more would be an
    // unexpected message.
    EXPECT_EQ(memo.size(), 2 + std::size(cases)) << memoText();
    const std::vector<std::pair<std::string, long long>> counts{
        {"records copied", static_cast<long long>(std::size(cases))},
        {"documents read", 0},
        {"records passed over", static_cast<long long>(std::size(cases))},
        {"production rows written", 0},
        {"size rows written", 0},
        {"time documents applied", 0}};
    EXPECT_EQ(run->summary().counts(), counts);
    EXPECT_EQ(productionRows(3), Rows{});
}

TEST_F(ImportZurno1, TimesOnlyReachTheirOwnMachinesLaysAlreadyWritten) {
    // Machine 4 cut a lay with the same id earlier.
    addRecords({{1, zurnoFixture("cut-a100.xml")}});
    ASSERT_TRUE(jobs::ImportZurno1(*run, 0, 4));
    // The source is emptied because the next records use id 1 again. Machine 4's archived rows
    // stay, so the same lay id is then present for two machines.
    sqlite("DELETE FROM ProductionData;");

    // A time before its cut in one run changes nothing; one of an unknown lay is no failure.
    addRecords({{1, zurnoFixture("time-a100.xml")},
                {2, zurnoFixture("cut-a100.xml")},
                {3, timeDocument("1600000000", "40")}});
    makeRun();  // the summary of this run alone
    run->startQueryAux1();
    EXPECT_TRUE(jobs::ImportZurno1(*run, 0, 3));
    // Neither time document found its production row: none counts as applied.
    const std::vector<std::pair<std::string, long long>> counts{
        {"records copied", 3},          {"documents read", 3},    {"records passed over", 0},
        {"production rows written", 1}, {"size rows written", 2}, {"time documents applied", 0}};
    EXPECT_EQ(run->summary().counts(), counts);

    EXPECT_EQ(productionRows(3),
              Rows{"2|1700000000|A100.mdl|2|17|29|0|2023-11-14 22:13:20|2023-11-14 22:13:20"});
    // Machine 4's row has the same lay id and still shows cutting time 0, so a time document is
    // matched by machine as well as by lay.
    EXPECT_EQ(productionRows(4),
              Rows{"1|1700000000|A100.mdl|2|17|29|0|2023-11-14 22:13:20|2023-11-14 22:13:20"});
}

TEST_F(ImportZurno1, TheGuardRefusesWhenNewerRecordsOfTheMachineAreThere) {
    // Record 5 of machine 3 lies above the last id 4 used below and triggers the refusal. Record
    // 90 belongs to machine 4 and must not influence it.
    archive("INSERT INTO OEE_PRODUCTION_DATA (ID_MACCHINA, ID, DATAXML) VALUES (3, 5, '')");
    archive("INSERT INTO OEE_PRODUCTION_DATA (ID_MACCHINA, ID, DATAXML) VALUES (4, 90, '')");
    newRun();
    addRecords({{6, zurnoFixture("cut-a100.xml")}});

    EXPECT_FALSE(jobs::ImportZurno1(*run, 4, 3));

    const std::string refusal =
        "ImportZurno1 NrMacchina 3 IdOEEImport 4 errore: trovati altri ID già importati";
    EXPECT_EQ(memoText(), refusal);
    // The log is written in the locale's character set: "à" where it has one, "?" where not.
    EXPECT_TRUE(std::regex_match(
        runLog(), std::regex("[0-9/]+ [0-9:]+  ImportZurno1 NrMacchina 3 IdOEEImport 4 "
                             "errore: trovati altri ID gi(à|\\?) importati\r\n")))
        << runLog();
    // The refusal comes before any copying: record 6 is waiting in the source but has not reached
    // the archive.
    EXPECT_EQ(copiedIds(3), Rows{"5"});
    EXPECT_TRUE(productionRows(3).empty());

    // Machine 4's records above the id, and this machine's record at the id, do not count.
    EXPECT_TRUE(jobs::ImportZurno1(*run, 5, 3));
    // Skips the refusal, which took a single memo line.
    EXPECT_EQ(memoText(1), cleanRun(3, 5));
    EXPECT_EQ(copiedIds(3), (Rows{"5", "6"}));
    EXPECT_EQ(productionRows(3).size(), 1u);
}

TEST_F(ImportZurno1, ASourceQueryThatCannotRunIsReportedAndNothingIsWritten) {
    sqlite("DROP TABLE ProductionData;");

    EXPECT_FALSE(jobs::ImportZurno1(*run, 0, 3));

    // Finding the text at position 0 makes this a check of how the memo begins; the rest of the
    // message is the driver's own wording.
    EXPECT_EQ(memoText().rfind("Errore query: ", 0), 0u) << memoText();
    EXPECT_NE(memoText().find("no such table: ProductionData"), std::string::npos) << memoText();
    // Only the error is written: the import line does not appear when the query cannot run.
    EXPECT_EQ(run->memoLines().size(), 1u);
    EXPECT_TRUE(copiedIds(3).empty());
}

TEST_F(ImportZurno1, FailingStatementsAreAllReportedAndTheRunIsRolledBack) {
    // The constraint makes the server refuse size rows for size ** alone, so failures occur in the
    // middle of a run whose other statements are valid.
    archive(
        "ALTER TABLE OEE_LB_PRODUZIONI_RIGHE ADD CONSTRAINT TAGLIA_VALIDA CHECK (TAGLIA <> "
        "'**')");
    addRecords({
        {1, zurnoFixture("cut-a100.xml")},
        {2, cutDocument("1700000200", {{"**", "3"}, {"40", "2"}})},
        {3, zurnoFixture("cut-night.xml")},
        {4, cutDocument("1700000300", {{"**", "1"}})},
        {5, zurnoFixture("time-a100.xml")},
    });

    // A refused statement does not end the run. The job carries on to the last record, then
    // returns false and gives up everything, including the valid rows of records 1 and 3.
    EXPECT_FALSE(jobs::ImportZurno1(*run, 0, 3));

    // Both refused size rows are in the memo, each as the server's message after its record;
    // the other statements ran all the same.
    const std::string memo = memoText();
    const std::string violation =
        ": Operation violates CHECK constraint TAGLIA_VALIDA on view or table "
        "OEE_LB_PRODUZIONI_RIGHE";
    EXPECT_NE(memo.find("OEE_PRODUCTION_DATA ID 2 (ID_MACCHINA 3)" + violation), std::string::npos)
        << memo;
    EXPECT_NE(memo.find("OEE_PRODUCTION_DATA ID 4 (ID_MACCHINA 3)" + violation), std::string::npos)
        << memo;
    EXPECT_EQ(memo.rfind(cleanRun(3, 0), 0), 0u) << memo;
    EXPECT_TRUE(productionRows(3).empty());
    EXPECT_TRUE(sizeRows(3).empty());
    // The copied records go with them, so that the next run does them again.
    EXPECT_TRUE(copiedIds(3).empty());
    // Every statement was executed: the generators moved for every row tried.
    EXPECT_EQ(archiveRows("SELECT GEN_ID(IDOEE_LB_PRODUZIONICOUNTER, 0) P, "
                          "GEN_ID(IDOEE_LB_PROD_RIGHECOUNTER, 0) R FROM RDB$DATABASE"),
              Rows{"4|9"});
}

TEST_F(ImportZurno1, ADocumentThatStopsTheJobNamesItsRecord) {
    struct Case {
        const char* name;
        std::string document;
        std::string message;
    };
    // Every bad document is record 2, hence the same prefix in each message. Offset 58 falls just
    // after the </ of the closing tag that does not match Shape. In the last case each value fits
    // a 32-bit integer, but their sum, 4294967294, is above the limit of 2147483647.
    const Case cases[] = {
        {"LayId not a number", cutDocument("17OO000000", {{"38", "2"}}),
         "OEE_PRODUCTION_DATA ID 2 (ID_MACCHINA 3): '17OO000000' is not a valid integer value"},
        {"PiecesProduced missing",
         "<ATOM_Cutting_OEE><ProductionData><Cut>true</Cut><LayId>1</LayId><Shape><Size>38"
         "</Size></Shape></ProductionData></ATOM_Cutting_OEE>",
         "OEE_PRODUCTION_DATA ID 2 (ID_MACCHINA 3): '' is not a valid integer value"},
        {"CutTime not a number", timeDocument("1700000000", "1m35s"),
         "OEE_PRODUCTION_DATA ID 2 (ID_MACCHINA 3): '1m35s' is not a valid integer value"},
        {"LayId of a time document missing",
         "<ATOM_Cutting_OEE><ProductionData><Cut>false</Cut><CutTime>9</CutTime>"
         "</ProductionData></ATOM_Cutting_OEE>",
         "OEE_PRODUCTION_DATA ID 2 (ID_MACCHINA 3): '' is not a valid integer value"},
        {"not well-formed",
         "<ATOM_Cutting_OEE><ProductionData><Cut>true</Cut><Shape></ProductionData>",
         "OEE_PRODUCTION_DATA ID 2 (ID_MACCHINA 3): XML parse error at offset 58: Start-end "
         "tags mismatch"},
        {"a value holding more than text", cutDocument("1", {{"38", "<n>2</n>"}}),
         "OEE_PRODUCTION_DATA ID 2 (ID_MACCHINA 3): The element <PiecesProduced> does not hold "
         "text only"},
        {"pieces beyond what the archive holds",
         cutDocument("1", {{"38", "2147483647"}, {"39", "2147483647"}}),
         "OEE_PRODUCTION_DATA ID 2 (ID_MACCHINA 3): TOTALE_PEZZI 4294967294 is outside the range "
         "of a 32-bit integer"},
    };
    for (const auto& c : cases) {
        // Each case uses ids 1 to 3 again. A failed EXPECT does not leave the loop, and copies
        // left behind by one case would make the guard refuse the next, so both tables are cleared
        // first.
        sqlite("DELETE FROM ProductionData;");
        archive("DELETE FROM OEE_PRODUCTION_DATA");
        // Valid cuts stand on both sides of the bad record: the first shows that work done before
        // the stop is undone, the last that nothing after it is kept.
        addRecords({{1, zurnoFixture("cut-a100.xml")},
                    {2, c.document},
                    {3, zurnoFixture("cut-night.xml")}});

        EXPECT_EQ(stopped(0, 3), c.message) << c.name;

        // Neither the copy nor what was interpreted before the stop is committed.
        EXPECT_TRUE(copiedIds(3).empty()) << c.name;
        EXPECT_TRUE(productionRows(3).empty()) << c.name;
        EXPECT_TRUE(sizeRows(3).empty()) << c.name;
    }
}

}  // namespace
}  // namespace corvane::test
