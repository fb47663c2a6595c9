// Cost-centre totals of the production rows, per day of their start, machine and article.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "jobs/ZurnoCentriCosto.h"
#include "jobs/ZurnoFixture.h"

namespace corvane::test {
namespace {

using Rows = std::vector<std::string>;

// The memo is compared with this text character by character, so a change to the layout of the
// job's guard query has to be repeated here. The 500 is part of the text: a test that compares
// with it must start the job from ID 500.
const char* const guardText =
    "SELECT COALESCE(COUNT(*),0) TOT \n"
    "FROM OEE_CENTRI_COSTO c\n"
    "WHERE EXISTS (\n"
    "    SELECT 1\n"
    "    FROM OEE_LB_PRODUZIONI p\n"
    "    WHERE p.ID >= 500\n"
    "      AND CAST(p.RIF_DATA_ORA_INIZIO AS DATE) = CAST(c.DATA_ORA_INIZIO AS DATE)\n"
    "      AND p.ID_MACCHINA = c.ID_MACCHINA\n"
    "      AND p.ARTICOLO = c.ARTICOLO\n"
    ")\n";

// Puts production rows into the archive with plain SQL, lets a test run the job on them, and reads
// the resulting totals back as text lines. No test depends on the import that normally fills the
// table.
class ZurnoCentriCosto : public ZurnoFixture {
protected:
    // A production row as the import writes it; the size and piece counts play no part here.
    void production(int id, int machine, const std::string& article, const std::string& start,
                    const std::string& end, int seconds) {
        // TOTALE_TEMPO takes the seconds as given, without deriving them from the two times, so a
        // test can give a ten-minute lay 2000000000 seconds. The times go between quotes unescaped
        // and must be plain timestamp literals.
        archive(
            "INSERT INTO OEE_LB_PRODUZIONI (ID, ID_MACCHINA, IDOEE, LAY_ID, ARTICOLO, "
            "TOTALE_TAGLIE, TOTALE_PAIA, TOTALE_PEZZI, TOTALE_TEMPO, RIF_DATA_ORA_INIZIO, "
            "RIF_DATA_ORA_FINE) VALUES (" +
            std::to_string(id) + ", " + std::to_string(machine) + ", '" + std::to_string(id) +
            "', '" + std::to_string(id) + "', " + sqlText(article) + ", 1, 1, 1, " +
            std::to_string(seconds) + ", '" + start + "', '" + end + "')");
    }
    // The cost-centre rows, each "ID_MACCHINA|ARTICOLO|DATA_ORA_INIZIO|DATA_ORA_FINE|TEMPI".
    Rows totals() {
        // The explicit order makes the expected lists independent of the order in which the job
        // inserts its groups: by earliest start first, then by machine and article.
        return archiveRows(
            "SELECT ID_MACCHINA, ARTICOLO, DATA_ORA_INIZIO, DATA_ORA_FINE, "
            "TOTALE_TEMPI_CENTRO_DI_COSTO FROM OEE_CENTRI_COSTO ORDER BY DATA_ORA_INIZIO, "
            "ID_MACCHINA, ARTICOLO");
    }
    // Three lays of one machine and article over two days: 600 and 300 seconds on 14 November, 60
    // on the 15th. The ids begin at 500 to agree with the number inside guardText.
    void workedExample() {
        production(500, 1, "A100.mdl", "2023-11-14 08:00:00", "2023-11-14 08:10:00", 600);
        production(501, 1, "A100.mdl", "2023-11-14 14:00:00", "2023-11-14 14:05:00", 300);
        production(502, 1, "A100.mdl", "2023-11-15 09:00:00", "2023-11-15 09:01:00", 60);
    }
};

TEST_F(ZurnoCentriCosto, TheWorkedExampleAndItsSecondRun) {
    workedExample();

    EXPECT_TRUE(jobs::ZurnoCentriCosto(*run, 500));

    EXPECT_EQ(memoText(), "");
    // A group runs from its earliest start to its latest end, but its time is the sum of the lays:
    // 600 + 300 = 900 seconds, not the six hours and five minutes between 08:00 and 14:05.
    EXPECT_EQ(totals(), (Rows{"1|A100.mdl|2023-11-14 08:00:00|2023-11-14 14:05:00|900",
                              "1|A100.mdl|2023-11-15 09:00:00|2023-11-15 09:01:00|60"}));
    EXPECT_EQ(archiveRows("SELECT ID FROM OEE_CENTRI_COSTO ORDER BY ID"), (Rows{"1", "2"}));
    EXPECT_EQ(runLog(), "");

    // The same rows again: both groups now have totals, so the guard refuses. The memo was empty
    // until here, which lets the next check compare it whole.
    EXPECT_FALSE(jobs::ZurnoCentriCosto(*run, 500));

    // The refusal, then the guard query's ten lines (and the empty line of its closing break).
    EXPECT_EQ(memoText(), "ZurnoCentriCosto Id 500 errore: trovati altri ID già importati\n" +
                              std::string(guardText));
    // The whole log must match, so it holds the one refusal line and not the guard query that the
    // memo shows. The accented letter may come out as a question mark, depending on how the log's
    // text is converted.
    EXPECT_TRUE(std::regex_match(
        runLog(), std::regex("[0-9/]+ [0-9:]+  ZurnoCentriCosto Id 500 errore: trovati altri ID "
                             "gi(à|\\?) importati\r\n")))
        << runLog();
    EXPECT_EQ(totals().size(), 2u);
}

TEST_F(ZurnoCentriCosto, NothingToTotalIsASuccess) {
    production(10, 1, "A100.mdl", "2023-11-14 08:00:00", "2023-11-14 08:10:00", 600);

    // The only production row has ID 10, below the first id asked for, so there is no group to
    // insert. That counts as success and leaves no line in the memo.
    EXPECT_TRUE(jobs::ZurnoCentriCosto(*run, 11));

    EXPECT_EQ(memoText(), "");
    EXPECT_TRUE(totals().empty());
}

TEST_F(ZurnoCentriCosto, GroupsByDayOfTheStartMachineAndArticle) {
    // Two machines on one article, two articles on one machine, and a lay across midnight.
    production(1, 1, "A100.mdl", "2023-11-14 08:00:00", "2023-11-14 08:10:00", 600);
    production(2, 2, "A100.mdl", "2023-11-14 09:00:00", "2023-11-14 09:30:00", 1800);
    production(3, 1, "B200.mdl", "2023-11-14 10:00:00", "2023-11-14 10:02:00", 120);
    production(4, 1, "A100.mdl", "2023-11-14 23:50:00", "2023-11-15 00:20:00", 1800);
    production(5, 1, "A100.mdl", "2023-11-15 00:30:00", "2023-11-15 00:40:00", 600);
    production(6, 1, "", "2023-11-15 01:00:00", "2023-11-15 01:01:00", 60);

    EXPECT_TRUE(jobs::ZurnoCentriCosto(*run, 1));

    // Rows 1 and 4 share the day of their start, so they add up to 600 + 1800 = 2400 and the group
    // ends at 00:20 of the next day. Row 5 starts only ten minutes after that end, yet opens a
    // group for the 15th. An empty article forms a group too.
    EXPECT_EQ(totals(), (Rows{"1|A100.mdl|2023-11-14 08:00:00|2023-11-15 00:20:00|2400",
                              "2|A100.mdl|2023-11-14 09:00:00|2023-11-14 09:30:00|1800",
                              "1|B200.mdl|2023-11-14 10:00:00|2023-11-14 10:02:00|120",
                              "1|A100.mdl|2023-11-15 00:30:00|2023-11-15 00:40:00|600",
                              "1||2023-11-15 01:00:00|2023-11-15 01:01:00|60"}));
}

TEST_F(ZurnoCentriCosto, RowsBelowTheFirstIdTakeNoPart) {
    // Row 9 was totalled by an earlier run; rows 10 and 11 of the same day are new.
    production(9, 1, "A100.mdl", "2023-11-14 06:00:00", "2023-11-14 06:10:00", 600);
    archive(
        "INSERT INTO OEE_CENTRI_COSTO VALUES (GEN_ID(IDOEE_CENTRI_COSTOCOUNTER, 1), 1, "
        "'2023-11-14 06:00:00', '2023-11-14 06:10:00', 'X9.mdl', 600)");
    production(10, 1, "B200.mdl", "2023-11-14 08:00:00", "2023-11-14 08:10:00", 600);
    production(11, 1, "B200.mdl", "2023-11-14 09:00:00", "2023-11-14 09:05:00", 300);

    EXPECT_TRUE(jobs::ZurnoCentriCosto(*run, 10));

    // The total already held is of the same day and machine but of another article, so it does not
    // trigger the guard and stays unchanged. Row 9 would show up as an A100.mdl line of 600 if the
    // first id were ignored.
    EXPECT_EQ(totals(), (Rows{"1|X9.mdl|2023-11-14 06:00:00|2023-11-14 06:10:00|600",
                              "1|B200.mdl|2023-11-14 08:00:00|2023-11-14 09:05:00|900"}));
}

// The nights' form, run unattended on three successive nights of the machines' production
// rows: each night totals the past days, machines and articles that have none yet, whatever
// their ids; a lay across midnight counts in the day it started; the lays of today wait; a row
// that arrives after its day's totals is left out, said in the memo, and never fails a night.
TEST_F(ZurnoCentriCosto, TheNightsFormTotalsEachPastDayOnceNightAfterNight) {
    // The date comes from the archive, the same clock that the CURRENT_DATE check after the loop
    // uses.
    const std::string today = archiveRows("SELECT CURRENT_DATE FROM RDB$DATABASE").at(0);
    struct Production {
        int id, machine;
        const char* article;
        std::string start, end;
        int seconds;
    };
    // One step of the sequence: the rows that arrive before the night, the memo lines of that
    // night alone, and the full contents of the totals table after it, earlier nights included.
    struct Night {
        const char* name;
        std::vector<Production> arrived;
        std::string memo;
        Rows totals;
    };
    const std::string todays = today + " 00:30:00";
    const Rows firstNight{"1|A100.mdl|2025-03-03 08:00:00|2025-03-03 14:05:00|900",
                          "2|B200.mdl|2025-03-03 23:50:00|2025-03-04 00:20:00|1800"};
    // Each night's expectation is the previous one plus its new groups, so a change to a total
    // written earlier fails the test as well.
    Rows secondNight = firstNight;
    secondNight.push_back("1|A100.mdl|2025-03-04 09:00:00|2025-03-04 09:01:00|60");
    Rows thirdNight = secondNight;
    thirdNight.push_back("2|B200.mdl|2025-03-05 10:00:00|2025-03-05 10:30:00|1800");
    thirdNight.push_back("1|C300.mdl|2025-03-05 11:00:00|2025-03-05 11:10:00|600");
    // The ID in the memo is the lowest one still to be totalled. The second night says 5, passing
    // over row 4, which started today. Row 6 belongs to a group totalled the night before, so its
    // 120 seconds are not added and the 900 stays. The third night says 7 and does not report row
    // 6 again.
    const Night nights[] = {
        {"first night: two machines, a lay across midnight, a lay of today",
         {{1, 1, "A100.mdl", "2025-03-03 08:00:00", "2025-03-03 08:10:00", 600},
          {2, 2, "B200.mdl", "2025-03-03 23:50:00", "2025-03-04 00:20:00", 1800},
          {3, 1, "A100.mdl", "2025-03-03 14:00:00", "2025-03-03 14:05:00", 300},
          {4, 1, "A100.mdl", todays, todays, 30}},
         "ZurnoCentriCostoAutoID: production rows from ID 1 of the days before today without "
         "totals",
         firstNight},
        {"second night: a new day, and a lay of the first day that came late",
         {{5, 1, "A100.mdl", "2025-03-04 09:00:00", "2025-03-04 09:01:00", 60},
          {6, 1, "A100.mdl", "2025-03-03 16:00:00", "2025-03-03 16:02:00", 120}},
         "ZurnoCentriCostoAutoID: production rows from ID 5 of the days before today without "
         "totals\nZurnoCentriCostoAutoID: 1 production row(s) from ID 5 left out: their day, "
         "machine and article already have totals",
         secondNight},
        {"third night: two machines on one day",
         {{7, 2, "B200.mdl", "2025-03-05 10:00:00", "2025-03-05 10:30:00", 1800},
          {8, 1, "C300.mdl", "2025-03-05 11:00:00", "2025-03-05 11:10:00", 600}},
         "ZurnoCentriCostoAutoID: production rows from ID 7 of the days before today without "
         "totals",
         thirdNight},
        {"a night with nothing new",
         {},
         "ZurnoCentriCostoAutoID: no production row of a past day is waiting for its totals",
         thirdNight},
    };
    for (const auto& night : nights) {
        SCOPED_TRACE(night.name);
        for (const auto& row : night.arrived) {
            production(row.id, row.machine, row.article, row.start, row.end, row.seconds);
        }
        // The memo keeps growing from night to night. Its length so far, plus one for the line
        // break that joins the next line, marks where this night's lines begin; on the first night
        // there is nothing to skip.
        const std::string before = memoText();

        EXPECT_TRUE(jobs::ZurnoCentriCostoAutoID(*run));

        // The night's lines, after the earlier nights' ones.
        EXPECT_EQ(memoText().substr(before.empty() ? 0 : before.size() + 1), night.memo);
        EXPECT_EQ(totals(), night.totals);
        newRun();
    }
    // The lay of today is not totalled, and the switch with its number keeps its guard.
    EXPECT_EQ(archiveRows("SELECT COUNT(*) FROM OEE_CENTRI_COSTO WHERE CAST(DATA_ORA_INIZIO AS "
                          "DATE) = CURRENT_DATE"),
              Rows{"0"});
    // Rows 5 to 8 all belong to groups that have totals by now, so the form that takes a number
    // refuses, where the nights' form would simply have nothing to do.
    EXPECT_FALSE(jobs::ZurnoCentriCosto(*run, 5));
    EXPECT_NE(runLog().find("ZurnoCentriCosto Id 5 errore: trovati altri ID"), std::string::npos)
        << runLog();
}

// Only the group of 15 November has a total, and at 18:00 instead of 09:00: the guard compares the
// dates, not the times. The groups of the 14th and the 16th are free, yet they must not be
// inserted either.
TEST_F(ZurnoCentriCosto, OneDayAlreadyTotalledRefusesTheWholeRun) {
    workedExample();
    production(503, 2, "C300.mdl", "2023-11-16 07:00:00", "2023-11-16 07:30:00", 1800);
    // Any earlier total of the same day, machine and article counts, whatever its times.
    archive(
        "INSERT INTO OEE_CENTRI_COSTO VALUES (GEN_ID(IDOEE_CENTRI_COSTOCOUNTER, 1), 1, "
        "'2023-11-15 18:00:00', '2023-11-15 18:01:00', 'A100.mdl', 1)");

    EXPECT_FALSE(jobs::ZurnoCentriCosto(*run, 500));

    EXPECT_EQ(memoText(), "ZurnoCentriCosto Id 500 errore: trovati altri ID già importati\n" +
                              std::string(guardText));
    EXPECT_EQ(totals(), Rows{"1|A100.mdl|2023-11-15 18:00:00|2023-11-15 18:01:00|1"});
}

// Three groups, of which the first and the last break the constraint. The generator ends at 3
// because Firebird does not undo generator values on rollback, so it still shows one attempt for
// each group, including those after the first failure.
TEST_F(ZurnoCentriCosto, FailingInsertsAreAllReportedAndNothingRemains) {
    archive(
        "ALTER TABLE OEE_CENTRI_COSTO ADD CONSTRAINT ARTICOLO_NOTO CHECK (ARTICOLO <> "
        "'SCONOSCIUTO')");
    production(1, 1, "SCONOSCIUTO", "2023-11-14 08:00:00", "2023-11-14 08:10:00", 600);
    production(2, 1, "A100.mdl", "2023-11-14 09:00:00", "2023-11-14 09:10:00", 600);
    production(3, 2, "SCONOSCIUTO", "2023-11-14 10:00:00", "2023-11-14 10:10:00", 600);

    EXPECT_FALSE(jobs::ZurnoCentriCosto(*run, 1));

    const std::string violation =
        "Operation violates CHECK constraint ARTICOLO_NOTO on view or table OEE_CENTRI_COSTO";
    std::size_t failures = 0;
    for (const auto& line : run->memoLines()) {
        failures += line.find(violation) != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(failures, 2u) << memoText();
    // Searching backwards from position 0 can match only at the start, so this asks that the memo
    // open with the server's message, with nothing before it.
    EXPECT_EQ(memoText().rfind(violation, 0), 0u) << memoText();
    EXPECT_TRUE(totals().empty());
    // The good group was inserted too, before the rollback took it away.
    EXPECT_EQ(archiveRows("SELECT GEN_ID(IDOEE_CENTRI_COSTOCOUNTER, 0) G FROM RDB$DATABASE"),
              Rows{"3"});
}

// Each lay fits a 32-bit integer, whose maximum is 2147483647, but their sum of 4000000000 does
// not. The message therefore has to name the group by machine, day and article, since no single
// row is at fault.
TEST_F(ZurnoCentriCosto, ATotalBeyondTheIntegerColumnFailsItsGroupNamingIt) {
    production(1, 3, "A100.mdl", "2023-11-14 08:00:00", "2023-11-14 08:10:00", 2000000000);
    production(2, 3, "A100.mdl", "2023-11-14 09:00:00", "2023-11-14 09:10:00", 2000000000);
    production(3, 3, "B200.mdl", "2023-11-14 10:00:00", "2023-11-14 10:10:00", 600);

    EXPECT_FALSE(jobs::ZurnoCentriCosto(*run, 1));

    EXPECT_EQ(memoText(),
              "OEE_LB_PRODUZIONI ID_MACCHINA 3, day 2023-11-14, ARTICOLO A100.mdl: "
              "TOTALE_TEMPI_CENTRO_DI_COSTO 4000000000 is outside the range of a 32-bit "
              "integer");
    // The B200.mdl group, with 600 seconds, could be stored, but one failed group is enough for
    // the run to leave no totals.
    EXPECT_TRUE(totals().empty());
}

}  // namespace
}  // namespace corvane::test
