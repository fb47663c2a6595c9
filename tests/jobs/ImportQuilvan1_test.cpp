// The carton import on a SQLite source view and the embedded archive: the texts that land, the
// cartons the source query keeps out, the rows already there, and each way a run can fail.

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "jobs/ImportQuilvan1.h"
#include "jobs/JobsFixture.h"
#include "jobs/OttieniCodiceGTIN.h"
#include "platform/firebird/FirebirdError.h"
#include "platform/source/Connection.h"
#include "support/ArchiveSql.h"
#include "support/CartonTables.h"
#include "support/ErrorOf.h"

namespace corvane::test {
namespace {

const std::string gtinA1 = "08012345678901";
const std::string gtinA2 = "8001234567895";

class ImportQuilvan1 : public JobsFixture {
protected:
    void SetUp() override {
        JobsFixture::SetUp();
        sqlite(sqliteCartonView());
        archive(cartonArchiveTables());
        // B7 is missing from WAYDATI1; E3 is there without its GTIN.
        archive("INSERT INTO WAYDATI1 VALUES (1, 'A1', '" + gtinA1 + "')");
        archive("INSERT INTO WAYDATI1 VALUES (2, 'A2', '" + gtinA2 + "')");
        archive("INSERT INTO WAYDATI1 VALUES (3, 'E3', '')");
    }

    /// Runs the job; the memo lines it added are left in `memo`.
    bool importCartons() {
        const std::size_t first = run->memoLines().size();
        const bool result = jobs::ImportQuilvan1(*run);
        memo.assign(run->memoLines().begin() + static_cast<std::ptrdiff_t>(first),
                    run->memoLines().end());
        return result;
    }

    /// "<DESCRIZIONE2>" of each committed row of a carton, in id order; NULL reads "<NULL>".
    std::vector<std::string> texts(const std::string& carton, const std::string& article) {
        return archiveRows(
            "SELECT COALESCE(DESCRIZIONE2, '<NULL>') FROM WAYDATI2 WHERE "
            "DESCRIZIONE1 = '" +
            carton + "' AND DESCRIZIONE3 = '" + article + "' ORDER BY ID");
    }
    std::vector<std::string> allRows() {
        return archiveRows(
            "SELECT ID, DESCRIZIONE1, DESCRIZIONE3, COALESCE(DESCRIZIONE2, '<NULL>') FROM "
            "WAYDATI2 ORDER BY ID");
    }
    void store(int id, const std::string& carton, const std::string& article,
               const std::string& text) {
        archive("INSERT INTO WAYDATI2 VALUES (" + std::to_string(id) + ", '" + carton + "', " +
                text + ", '" + article + "')");
    }

    /// The job's counts in the run's summary.
    std::vector<std::pair<std::string, long long>> counts() const {
        return run->summary().counts();
    }
    static std::vector<std::pair<std::string, long long>> counts(long long read, long long added,
                                                                 long long filled,
                                                                 long long failed) {
        return {{"cartons read", read},
                {"cartons added", added},
                {"cartons filled", filled},
                {"cartons failed", failed}};
    }

    std::vector<std::string> memo;
};

struct Carton {
    const char* name;
    const char* number;
    const char* article;
    std::string lines;                    // values of its source lines
    std::optional<std::string> expected;  // its text; none when it never reaches the archive
};

TEST_F(ImportQuilvan1, FirstRunStoresOneTextPerCartonOfOneArticleAndOneLot) {
    const std::vector<Carton> cartons{
        {"the example", "C01", "A1", "('C01', 'A1', 'L123', '2025-12-31 00:00:00', 24.0)",
         "010801234567890117311225302410L123"},
        {"largest line quantity, not the sum; latest expiry", "C02", "A1",
         "('C02', 'A1', 'L5', '2026-01-10 00:00:00', 10), "
         "('C02', 'A1', 'L5', '2026-03-05 14:30:00', 14)",
         "010801234567890117050326301410L5"},
        {"12.9 written 12; a GTIN of 13 digits as stored", "C03", "A2",
         "('C03', 'A2', 'L7', '2026-06-30 00:00:00', 12.9)", "01800123456789517300626301210L7"},
        {"0.5 written 0", "C04", "A1", "('C04', 'A1', 'L8', '2026-06-30 00:00:00', 0.5)",
         "01080123456789011730062630010L8"},
        {"negative quantity", "C05", "A1", "('C05', 'A1', 'L9', '2026-06-30 00:00:00', -3.7)",
         "01080123456789011730062630-310L9"},
        {"NULL expiry and quantity", "C06", "A1", "('C06', 'A1', 'L10', NULL, NULL)",
         "01080123456789011730129930010L10"},
        {"a line without lot beside one with it", "C07", "A1",
         "('C07', 'A1', NULL, '2026-02-01 00:00:00', 3), ('C07', 'A1', 'L4', NULL, 2)",
         "01080123456789011701022630310L4"},
        {"two lots", "C08", "A1",
         "('C08', 'A1', 'L1', '2026-01-01 00:00:00', 1), ('C08', 'A1', 'L2', NULL, 1)",
         std::nullopt},
        {"two articles", "C09", "A1",
         "('C09', 'A1', 'L1', '2026-01-01 00:00:00', 1), ('C09', 'A2', 'L1', NULL, 1)",
         std::nullopt},
        {"lines without any lot", "C10", "A1", "('C10', 'A1', NULL, '2026-01-01 00:00:00', 1)",
         std::nullopt},
        {"article missing from WAYDATI1", "C11", "B7",
         "('C11', 'B7', 'L1', '2026-01-01 00:00:00', 5)", ""},
        {"article with an empty GTIN", "C12", "E3", "('C12', 'E3', 'L1', '2026-01-01 00:00:00', 5)",
         ""},
    };
    std::string lines;
    for (const auto& carton : cartons) {
        lines += (lines.empty() ? "" : ", ") + carton.lines;
    }
    sqlite(cartonLines(lines));

    EXPECT_TRUE(importCartons());
    // Articles without a GTIN are named, in the order their cartons arrive; not a failure.
    EXPECT_EQ(memo, (std::vector<std::string>{"B7 non trovato", "E3 non trovato"}));
    for (const auto& carton : cartons) {
        std::vector<std::string> expected;
        if (carton.expected) {
            expected.push_back(*carton.expected);
        }
        EXPECT_EQ(texts(carton.number, carton.article), expected) << carton.name;
    }
    // Ids come from the generator, one step per row.
    EXPECT_EQ(archiveRows("SELECT LIST(ID, ',') FROM (SELECT ID FROM WAYDATI2 ORDER BY ID)"),
              std::vector<std::string>{"1,2,3,4,5,6,7,8,9"});
    EXPECT_EQ(archiveRows("SELECT GEN_ID(IDWAYDATI2COUNTER, 0) FROM RDB$DATABASE"),
              std::vector<std::string>{"9"});
}

TEST_F(ImportQuilvan1, ALaterRunFillsTheTextOnceTheGtinIsThereAndAddsNothingElse) {
    sqlite(cartonLines(
        "('C01', 'A1', 'L1', '2026-01-01 00:00:00', 6), ('C02', 'B7', 'L2', '2026-02-01 "
        "00:00:00', 8), ('C03', 'E3', 'L3', '2026-03-01 00:00:00', 9)"));
    EXPECT_EQ(run->articleLookup(), nullptr);

    EXPECT_TRUE(importCartons());
    EXPECT_EQ(memo, (std::vector<std::string>{"B7 non trovato", "E3 non trovato"}));
    const auto afterFirst = allRows();
    EXPECT_EQ(afterFirst, (std::vector<std::string>{"1|C01|A1|01080123456789011701012630610L1",
                                                    "2|C02|B7|", "3|C03|E3|"}));
    // The lookup is made on first use and kept by the run.
    const fb::Statement* lookup = run->articleLookup();
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(&jobs::GetSQLSelectSCDCodiceArt(*run), lookup);

    // Without a change, nothing is added; the cartons still without text are looked up again.
    makeRun();  // a later run: its article lookup starts afresh and sees what was committed
    EXPECT_TRUE(importCartons());
    EXPECT_EQ(memo, (std::vector<std::string>{"B7 non trovato", "E3 non trovato"}));
    EXPECT_EQ(allRows(), afterFirst);
    // An empty text written over the empty text fills nothing.
    EXPECT_EQ(counts(), counts(3, 0, 0, 0));

    archive("INSERT INTO WAYDATI1 VALUES (4, 'B7', '" + gtinA1 + "')");
    makeRun();  // a later run: its article lookup starts afresh and sees what was committed
    EXPECT_TRUE(importCartons());
    EXPECT_EQ(memo, std::vector<std::string>{"E3 non trovato"});
    EXPECT_EQ(allRows(),
              (std::vector<std::string>{"1|C01|A1|01080123456789011701012630610L1",
                                        "2|C02|B7|01080123456789011701022630810L2", "3|C03|E3|"}));
    EXPECT_EQ(counts(), counts(3, 0, 1, 0));
}

TEST_F(ImportQuilvan1, RowsAlreadyStoredDecideWhatTheCartonNeeds) {
    store(101, "C20", "Z9", "'OLD'");
    store(102, "C21", "A1", "NULL");
    store(103, "C22", "B7", "'KEEP'");
    store(104, "C23", "A1", "''");
    store(105, "C23", "A1", "''");
    store(106, "C24", "A1", "''");
    store(107, "C24", "A1", "NULL");
    archive("ALTER SEQUENCE IDWAYDATI2COUNTER RESTART WITH 200");
    sqlite(cartonLines(
        "('C20', 'A1', 'L1', '2026-01-01 00:00:00', 1), ('C21', 'A1', 'L1', '2026-01-01 "
        "00:00:00', 1), ('C22', 'B7', 'L1', '2026-01-01 00:00:00', 1), ('C23', 'A1', 'L1', "
        "'2026-01-01 00:00:00', 1), ('C24', 'A1', 'L1', '2026-01-01 00:00:00', 1)"));

    EXPECT_TRUE(importCartons());
    // C22 has its text: its article (without GTIN) is not even looked up.
    EXPECT_TRUE(memo.empty()) << memo.front();
    const std::string text = "01080123456789011701012630110L1";
    EXPECT_EQ(allRows(), (std::vector<std::string>{
                             "101|C20|Z9|OLD",
                             "102|C21|A1|<NULL>",  // counts as without text, but stays NULL
                             "103|C22|B7|KEEP", "104|C23|A1|" + text, "105|C23|A1|" + text,
                             "106|C24|A1|" + text, "107|C24|A1|<NULL>",
                             "201|C20|A1|" + text,  // another article: another carton
                         }));
    // C21 had nothing to fill: only C23 and C24 count as filled.
    EXPECT_EQ(counts(), counts(5, 1, 2, 0));
}

TEST_F(ImportQuilvan1, AValueTooLongSkipsItsCartonAndTheOthersAreCommitted) {
    const std::string longLot(40, 'X');
    store(101, "C32", "A1", "''");
    store(102, "C34", "A1", "''");
    archive("ALTER SEQUENCE IDWAYDATI2COUNTER RESTART WITH 200");
    sqlite(cartonLines("('C30', 'A1', '" + longLot +
                       "', '2026-01-01 00:00:00', 1), ('C31', 'A1', 'L1', '2026-01-01 00:00:00', "
                       "1), ('C32', 'A1', '" +
                       longLot +
                       "', '2026-01-01 00:00:00', 1), ('C33', 'A1', 'L3', '2026-01-01 00:00:00', "
                       "3), ('C34', 'A1', 'L4', '2026-01-01 00:00:00', 4)"));

    EXPECT_FALSE(importCartons());
    // The server's message after the carton's name, once for the insert and once for the update.
    const std::vector<std::string> tooLong{
        "-SQL error code = -303",
        "-arithmetic exception, numeric overflow, or string truncation",
        "-string right truncation",
        "-expected length 48, actual 69",
    };
    std::vector<std::string> expected{"Carton C30 (article A1): Dynamic SQL Error"};
    expected.insert(expected.end(), tooLong.begin(), tooLong.end());
    expected.push_back("Carton C32 (article A1): Dynamic SQL Error");
    expected.insert(expected.end(), tooLong.begin(), tooLong.end());
    EXPECT_EQ(memo, expected);
    EXPECT_EQ(allRows(), (std::vector<std::string>{
                             "101|C32|A1|",
                             "102|C34|A1|01080123456789011701012630410L4",
                             "201|C31|A1|01080123456789011701012630110L1",
                             "202|C33|A1|01080123456789011701012630310L3",
                         }));
    EXPECT_EQ(counts(), counts(5, 2, 1, 2));
}

TEST_F(ImportQuilvan1, ACartonNumberLongerThanItsColumnIsLeftNamedOnEveryRun) {
    const std::string longNumber = "C" + std::string(24, '7');
    sqlite(cartonLines("('C60', 'A1', 'L1', '2026-01-01 00:00:00', 1), ('" + longNumber +
                       "', 'A2', 'L2', '2026-01-01 00:00:00', 2), ('C62', 'A1', 'L3', "
                       "'2026-01-01 00:00:00', 3)"));
    const std::vector<std::string> expected{
        "Carton " + longNumber + " (article A2): Dynamic SQL Error",
        "-SQL error code = -303",
        "-arithmetic exception, numeric overflow, or string truncation",
        "-string right truncation",
        "-expected length 20, actual 25",
    };

    // The count statement fails for that carton: the others are committed all the same, and
    // the next run does the same, adding nothing twice.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        makeRun();
        EXPECT_FALSE(importCartons()) << attempt;
        EXPECT_EQ(memo, expected) << attempt;
        EXPECT_EQ(allRows(), (std::vector<std::string>{"1|C60|A1|01080123456789011701012630110L1",
                                                       "2|C62|A1|01080123456789011701012630310L3"}))
            << attempt;
        EXPECT_EQ(counts(), attempt == 1 ? counts(3, 2, 0, 1) : counts(3, 0, 0, 1)) << attempt;
    }
}

TEST_F(ImportQuilvan1, ASourceQueryTheServerRefusesIsReportedAndNothingIsTouched) {
    sqlite("DROP VIEW VW_CASSE_CARTONI;");
    // Without WAYDATI2 any statement made on it would fail: the job must not get that far.
    archive("DROP TABLE WAYDATI2");

    EXPECT_FALSE(importCartons());
    EXPECT_EQ(memo, std::vector<std::string>{
                        "Errore query: [SQLite]no such table: VW_CASSE_CARTONI (1)"});
    EXPECT_EQ(run->articleLookup(), nullptr);
}

TEST_F(ImportQuilvan1, AnErrorReadingTheSourceEndsTheJobWithNothingCommitted) {
    sqlite(cartonLines(
        "('C40', 'A1', 'L1', '2026-01-01 00:00:00', 1), ('C41', 'A1', 'L1', 'not a date', 1), "
        "('C42', 'A1', 'L1', '2026-01-01 00:00:00', 1)"));

    EXPECT_EQ(messageOf<std::runtime_error>([&] { importCartons(); }),
              "'not a date' is not a valid date and time");
    EXPECT_TRUE(allRows().empty());
}

TEST_F(ImportQuilvan1, AMissingArticleTableEndsTheJobWithNothingCommitted) {
    archive("DROP TABLE WAYDATI1");
    sqlite(cartonLines("('C50', 'A1', 'L1', '2026-01-01 00:00:00', 1)"));
    store(101, "C49", "A1", "'DONE'");

    EXPECT_EQ(messageOf<fb::FirebirdError>([&] { importCartons(); }),
              "Dynamic SQL Error\n-SQL error code = -204\n-Table unknown\n-WAYDATI1\n-At "
              "line 4, column 3");
    EXPECT_EQ(allRows(), std::vector<std::string>{"101|C49|A1|DONE"});
}

}  // namespace
}  // namespace corvane::test
