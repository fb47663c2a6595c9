/*
 * Checks what copying a query's rows into an archive table inserts, skips, counts and reports. A
 * test fills a source table, creates the destination, opens a query and copies, then reads back
 * both the archive and the memo. The memo tells the two outcomes apart: duplicate keys are skipped
 * without a line, while a failure writes one and throws. The parameterised tests run once per
 * archive kind; the last one copies through a job run to see the counts kept there.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "jobs/CopierFixture.h"
#include "jobs/JobsFixture.h"
#include "platform/firebird/Database.h"
#include "platform/firebird/FirebirdError.h"
#include "platform/rtl/DateTime.h"
#include "platform/source/Connection.h"
#include "platform/source/Query.h"
#include "support/ErrorOf.h"

namespace corvane::test {
namespace {

using MigrateTable = CopierFixture;

// A row that breaks a unique key is dropped alone, and the rows before and after it are still
// committed.
TEST_P(MigrateTable, SkipsDuplicateKeysSilentlyAndCommitsTheRowsAround) {
    sqlite(
        "CREATE TABLE src (Id INTEGER, Codice VARCHAR(10), Qta INTEGER);"
        "INSERT INTO src VALUES (1, 'A', 1), (2, 'X', 2), (3, 'Z', 3), (4, 'D', 4);");
    archive(
        "CREATE TABLE ARTICOLI (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(10) UNIQUE, "
        "QTA INTEGER)");
    archive("INSERT INTO ARTICOLI VALUES (2, 'B', 20)");
    archive("INSERT INTO ARTICOLI VALUES (9, 'Z', 90)");

    source::Query query(sourceConnection);
    query.open("SELECT Id, Codice, Qta FROM src ORDER BY Id");
    // The counts are rows read, inserted and skipped: of 4 rows, 1 and 4 go in, while 2 and 3 meet
    // existing keys.
    EXPECT_EQ(copy(query, "ARTICOLI"), (jobs::CopyCounts{4, 2, 2}));

    // Row 2 breaks the primary key, row 3 the unique key on CODICE.
    EXPECT_EQ(archiveRows("SELECT ID, CODICE, QTA FROM ARTICOLI ORDER BY ID"),
              (std::vector<std::string>{"1|A|1", "2|B|20", "4|D|4", "9|Z|90"}));
    EXPECT_EQ(memoText(), "");
    // The copier reads the query to its end but leaves it open; closing it is up to the caller.
    EXPECT_TRUE(query.isOpen());
    EXPECT_TRUE(query.eof());
}

TEST_P(MigrateTable, BindsEveryAcceptedKindAndNullsAsTheEmptyValueOfTheirKind) {
    sqlite(
        "CREATE TABLE src (ID INTEGER, TXT VARCHAR(10), NUM INTEGER, PICCOLO SMALLINT, "
        "FLAG BOOLEAN, AMOUNT DOUBLE, GIORNO DATE, MOMENTO TIMESTAMP);"
        "INSERT INTO src VALUES (1, 'abc', -42, 7, 1, 2.5, '2024-03-05', '2024-03-05 10:20:30');"
        "INSERT INTO src VALUES (2, NULL, NULL, NULL, NULL, NULL, NULL, NULL);");
    archive(
        "CREATE TABLE TIPI (ID INTEGER NOT NULL PRIMARY KEY, TXT VARCHAR(10), NUM INTEGER, "
        "PICCOLO SMALLINT, FLAG SMALLINT, AMOUNT DOUBLE PRECISION, GIORNO DATE, MOMENTO "
        "TIMESTAMP)");

    source::Query query(sourceConnection);
    query.open("SELECT * FROM src ORDER BY ID");
    // One column for every way a value is bound.
    using source::FieldType;
    const std::vector<FieldType> kinds{
        FieldType::INTEGER, FieldType::STRING, FieldType::INTEGER, FieldType::SMALL_INT,
        FieldType::BOOLEAN, FieldType::FLOAT,  FieldType::DATE,    FieldType::DATE_TIME};
    // Guards the test's own coverage: if the source reported another type for a column, the copy
    // might still succeed while one way of binding went untested.
    ASSERT_EQ(query.fieldCount(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        ASSERT_EQ(query.field(i).type, kinds[i]) << query.field(i).name;
    }
    copy(query, "TIPI");

    struct Expected {
        std::string text;
        std::int32_t number, small, flag;
        double amount;
        rtl::DateTime day, moment;
    };
    // The second entry is what a row of NULLs must turn into: empty text, zeros and the zero date.
    const std::vector<Expected> expected{
        {"abc", -42, 7, 1, 2.5, rtl::encodeDateTime({2024, 3, 5}),
         rtl::encodeDateTime({2024, 3, 5, 10, 20, 30})},
        {"", 0, 0, 0, 0.0, 0.0, 0.0},  // 0.0 is 30 December 1899, 00:00
    };
    std::size_t row = 0;
    forEachArchiveRow("SELECT * FROM TIPI ORDER BY ID", [&](fb::Statement& read) {
        // Keeps the index below within the expected rows. The assertion leaves only this callback,
        // so the count after the loop is what catches too few rows.
        ASSERT_LT(row, expected.size());
        SCOPED_TRACE("row " + std::to_string(row + 1));
        const auto& want = expected[row++];
        for (const char* column :
             {"TXT", "NUM", "PICCOLO", "FLAG", "AMOUNT", "GIORNO", "MOMENTO"}) {
            // Asked apart from the values, because the copy must store a real empty value and not
            // a NULL.
            EXPECT_FALSE(read.isNull(column)) << column;
        }
        EXPECT_EQ(read.asString("TXT"), want.text);
        EXPECT_EQ(read.asInteger("NUM"), want.number);
        EXPECT_EQ(read.asInteger("PICCOLO"), want.small);
        EXPECT_EQ(read.asInteger("FLAG"), want.flag);
        EXPECT_DOUBLE_EQ(read.asFloat("AMOUNT"), want.amount);
        EXPECT_DOUBLE_EQ(read.asDateTime("GIORNO"), want.day);
        EXPECT_NEAR(read.asDateTime("MOMENTO"), want.moment, 1e-8);
    });
    EXPECT_EQ(row, expected.size());
    EXPECT_EQ(memoText(), "");
}

// The same BIGINT column makes a copy fail once there is a row, as the next test shows. With no
// row there is no value to bind, so the type isn't refused.
TEST_P(MigrateTable, AnEmptyResultCommitsNothingEvenWithARefusedFieldType) {
    sqlite("CREATE TABLE src (ID INTEGER, GRANDE BIGINT);");
    archive("CREATE TABLE T (ID INTEGER, GRANDE BIGINT)");

    EXPECT_NO_THROW(copy("SELECT ID, GRANDE FROM src", "T"));

    EXPECT_TRUE(archiveRows("SELECT * FROM T").empty());
    EXPECT_EQ(memoText(), "");
}

// Every failure writes one "Errore import: " line with the whole message, passes the same error
// on and leaves nothing of the call in the archive.
TEST_P(MigrateTable, AFailureLeavesNothingAndPassesTheErrorOn) {
    // The first two names fit VARCHAR(3) and the third, "troppo", doesn't. The failure therefore
    // comes after two good rows, and an empty T proves that those were rolled back too.
    sqlite(
        "CREATE TABLE src (ID INTEGER, NOME VARCHAR(10), GRANDE BIGINT);"
        "INSERT INTO src VALUES (1, 'ab', 5), (2, 'cd', 6), (3, 'troppo', 7);");
    archive("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(3), GRANDE BIGINT)");
    archive("CREATE TABLE X (A INTEGER)");

    struct Case {
        const char* name;
        const char* query;
        const char* table;
        const char* messagePart;  // a part of the error's message
    };
    // Covers failures at preparation, at the first value and at a later row. With an empty table
    // name the text starts "INSERT INTO  (", which puts the unexpected bracket at column 14. The
    // last name is taken as a single identifier, so it comes back whole in the message and X
    // receives nothing.
    const Case cases[] = {
        {"64-bit integer column", "SELECT ID, GRANDE AS Grande FROM src ORDER BY ID", "T",
         "Formato campo sconosciuto Grande LargeInt"},
        {"third row too long", "SELECT ID, NOME FROM src ORDER BY ID", "T",
         "string right truncation"},
        {"missing table", "SELECT ID FROM src", "NESSUNA", "NESSUNA"},
        {"missing column", "SELECT ID, 1 AS ALTRO FROM src", "T", "ALTRO"},
        // The statement the copier prepares is the first to meet the missing name.
        {"empty table name", "SELECT ID FROM src", "",
         "Dynamic SQL Error\n-SQL error code = -104\n-Token unknown - line 1, column 14\n-("},
        {"name that tries to end the statement", "SELECT ID AS A FROM src", "X (A) VALUES (1) --",
         "X (A) VALUES (1) --"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The memo keeps growing over the cases, so its size is noted first and only the lines
        // added by this copy are compared.
        const auto memoBefore = memo.size();
        source::Query query(sourceConnection);
        query.open(c.query);
        // The query is opened outside this call, so the message caught can only come from the
        // copy.
        const std::string message = messageOf([&] { copy(query, c.table); });
        EXPECT_NE(message.find(c.messagePart), std::string::npos) << message;
        EXPECT_EQ(memoText(memoBefore), "Errore import: " + message);
        EXPECT_TRUE(archiveRows("SELECT * FROM T").empty());
        EXPECT_TRUE(archiveRows("SELECT * FROM X").empty());
    }
}

// An unopened query has no fields, and the copier doesn't test for that itself: the archive's
// refusal is what reports it.
TEST_P(MigrateTable, AQueryThatIsNotOpenFailsAtPreparation) {
    archive("CREATE TABLE T (ID INTEGER)");
    source::Query query(sourceConnection);
    ASSERT_EQ(query.fieldCount(), 0u);

    const std::string message = messageOf([&] { copy(query, "T"); });
    // The statement would be "INSERT INTO T ()", whose closing bracket stands at column 16, where
    // a column name is expected.
    EXPECT_FALSE(message.empty());
    // No columns to insert: the statement the copier prepares is refused.
    EXPECT_EQ(message,
              "The copy into T could not start. Dynamic SQL Error\n-SQL error code = -104\n-Token "
              "unknown - line 1, column 16\n-)");
    EXPECT_EQ(memoText(), "Errore import: " + message);
}

// Names other than letters, digits, '_' and '$' are delimited; non-ASCII letters count as letters.
TEST_P(MigrateTable, NamesReachTheirColumnsAndTablesAsWritten) {
    struct Case {
        const char* name;
        const char* createTable;
        const char* query;
        const char* table;
        const char* readBack;
        std::vector<std::string> rows;
    };
    // Column names are upper-cased even when delimited, so "prezzo unitario" finds "PREZZO
    // UNITARIO", whereas the table name "Ordini 2024" keeps its case. In PREZZI the values must
    // come back as 25|7: a column called P1 must not be confused with the parameter of another
    // column.
    const std::vector<Case> cases{
        {"accented column",
         "CREATE TABLE NOMI (\"CITTà\" VARCHAR(20))",
         "SELECT 'Forlì' AS città",
         "NOMI",
         "SELECT \"CITTà\" FROM NOMI",
         {"Forlì"}},
        {"delimited lower-case table",
         "CREATE TABLE \"Ordini 2024\" (NUMERO INTEGER)",
         "SELECT 12 AS numero",
         "Ordini 2024",
         "SELECT NUMERO FROM \"Ordini 2024\"",
         {"12"}},
        {"blank in a column next to a column named like a generated parameter",
         "CREATE TABLE PREZZI (\"PREZZO UNITARIO\" INTEGER, P1 INTEGER)",
         "SELECT 25 AS \"prezzo unitario\", 7 AS p1",
         "PREZZI",
         "SELECT \"PREZZO UNITARIO\", P1 FROM PREZZI",
         {"25|7"}},
        {"quote in a column",
         "CREATE TABLE VIRGOLETTE (\"A\"\"B\" INTEGER)",
         "SELECT 3 AS \"a\"\"b\"",
         "VIRGOLETTE",
         "SELECT \"A\"\"B\" FROM VIRGOLETTE",
         {"3"}},
    };
    // Each case has a table name of its own, so the tables can stay in the archive side by side
    // until the test ends.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        archive(c.createTable);
        copy(c.query, c.table);
        EXPECT_EQ(archiveRows(c.readBack), c.rows);
    }
    EXPECT_EQ(memoText(), "");
}

// The TEST_P bodies run only through this line, once for each archive kind.
INSTANTIATE_TEST_SUITE_P(ArchiveKinds, MigrateTable, archiveKinds, archiveKindName);

using MigrateTableOnTheForm = JobsFixture;

// Here the copy goes through the run, so the memo and counts checked are the run's own.
TEST_F(MigrateTableOnTheForm, WritesToTheFormsMemoAndKeepsTheCountsOfTheLastCopy) {
    sqlite("CREATE TABLE src (ID INTEGER); INSERT INTO src VALUES (1), (2), (3);");
    archive("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)");
    archive("INSERT INTO T VALUES (2)");
    EXPECT_EQ(run->lastCopy(), jobs::CopyCounts{});

    copy("SELECT ID FROM src", "T");
    // Three rows were read, 1 and 3 inserted, and 2 skipped because its key was already there.
    EXPECT_EQ(run->lastCopy(), (jobs::CopyCounts{3, 2, 1}));
    EXPECT_EQ(archiveRows("SELECT ID FROM T ORDER BY ID"),
              (std::vector<std::string>{"1", "2", "3"}));

    // The archive's error passes through the run with its type kept, so a caller can still catch
    // it as a FirebirdError.
    const std::string message =
        messageOf<fb::FirebirdError>([&] { copy("SELECT ID FROM src", "NESSUNA"); });
    EXPECT_NE(message.find("Table unknown\n-NESSUNA"), std::string::npos) << message;
    EXPECT_EQ(memoText(), "Errore import: " + message);
    // A failed copy doesn't leave the earlier 3, 2, 1 standing: the counts go back to zero, so
    // they can't be taken for its result.
    EXPECT_EQ(run->lastCopy(), jobs::CopyCounts{});
}

}  // namespace
}  // namespace corvane::test
