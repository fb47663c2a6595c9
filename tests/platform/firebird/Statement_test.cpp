/*
 * Exercises prepared statements from binding to reading back: values of every kind the setters
 * take, parameters by name and by position, cursors, affected rows, and the errors raised on the
 * way. The usual path is prepare, bind, execute, then fetch before any field is read. Most tests
 * share one transaction, so rows inserted by one statement are seen by the next without a commit.
 * The last tests end or move that transaction, to show what a statement keeps and what it loses.
 */
#include "platform/firebird/Statement.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/firebird/FirebirdError.h"
#include "platform/rtl/ConversionError.h"
#include "support/ArchiveFixture.h"
#include "support/ArchiveSql.h"
#include "support/ErrorOf.h"

namespace corvane::fb {
namespace {

// Gives each test the table V, with columns of the kinds the tests bind, and one transaction for
// its statements. The member is initialised through a function that already uses archive() and
// database(). This works because C++ constructs the base fixture before the members of the derived
// class.
class StatementTest : public test::ArchiveFixture {
protected:
    /// The test table, then the test's transaction, started after it.
    Transaction tableAndTransaction() {
        archive(
            "create table V (ID integer not null primary key, I integer, S smallint, B bigint, "
            "VC varchar(50), V5 varchar(5), C char(5), D double precision, N numeric(15,2), "
            "DT date, TS timestamp, TM time, M blob sub_type 1)");
        return Transaction(database());
    }

    /// Runs `sql` in the test's transaction, whose snapshot is older than archive()'s work.
    void exec(const std::string& sql) {
        // Nothing is committed here, so the rows are visible to the test's own statements but not
        // to other transactions until the test commits.
        Statement statement(database(), transaction);
        statement.prepare(sql);
        statement.execute();
    }

    Transaction transaction = tableAndTransaction();
};

std::string longText() {
    std::string text;
    for (int piece = 0; piece < 3200; ++piece) {  // 41,600 characters, 51,200 bytes
        // One piece is 13 characters but 16 bytes in UTF-8, since the accented letter takes 2
        // bytes and the euro sign 3. A length counted in the wrong unit therefore shows. The whole
        // is also longer than a VARCHAR can be (32,765 bytes), so it has to travel as a real blob.
        text += "l'àrchivio € ";
    }
    return text;
}

TEST_F(StatementTest, BoundValuesReachEveryColumnTypeAndReadBack) {
    // One value bound into one column, and what each reader should give back. The text is compared
    // in every case, and an empty text stands for an expected NULL. The other three are checked
    // only when they are given, so an empty one means that this reading is not tested for the
    // case.
    struct Case {
        const char* name;
        const char* column;
        std::function<void(Statement&)> bind;
        std::string text;
        std::optional<std::int32_t> integer;
        std::optional<double> real;
        // Counts days from 1899-12-30 with the time as a fraction: 45000.5 is 2023-03-15 12:00 and
        // 0.4375 is 10:30. Before day zero the fraction still counts forward within its day, so
        // -1.25 is 06:00 on 1899-12-29.
        std::optional<rtl::DateTime> dateTime;
    };
    // Some results need explaining. Reading as an integer rounds, with halves going away from
    // zero: 1234.5 gives 1235 and -2.5 gives -3. Column lengths count characters, so a word of
    // five characters and six bytes fits varchar(5), and char(5) pads the euro sign with four
    // blanks. setDate drops the time of day even when the column could hold it, so 45000.5 bound
    // into the timestamp reads back as midnight.
    const Case cases[] = {
        {"int into integer", "I", [](Statement& s) { s.setInt("VAL", 42); }, "42", 42, 42.0, 42.0},
        {"text into integer",
         "I",
         [](Statement& s) { s.setText("VAL", " 17 "); },
         "17",
         17,
         17.0,
         {}},
        {"double into integer",
         "I",
         [](Statement& s) { s.setDouble("VAL", 2.6); },
         "3",
         3,
         3.0,
         {}},
        {"int into smallint", "S", [](Statement& s) { s.setInt("VAL", -7); }, "-7", -7, -7.0, {}},
        {"text into bigint",
         "B",
         [](Statement& s) { s.setText("VAL", "1234567890123"); },
         "1234567890123",
         {},
         1234567890123.0,
         {}},
        {"unicode text into varchar",
         "VC",
         [](Statement& s) { s.setText("VAL", "città €"); },
         "città €",
         {},
         {},
         {}},
        {"five characters, six bytes",
         "V5",
         [](Statement& s) { s.setText("VAL", "città"); },
         "città",
         {},
         {},
         {}},
        {"int into varchar", "VC", [](Statement& s) { s.setInt("VAL", 12); }, "12", 12, 12.0, {}},
        {"text into char", "C", [](Statement& s) { s.setText("VAL", "ab"); }, "ab   ", {}, {}, {}},
        {"unicode into char",
         "C",
         [](Statement& s) { s.setText("VAL", "€"); },
         "€    ",
         {},
         {},
         {}},
        {"double", "D", [](Statement& s) { s.setDouble("VAL", 1.25); }, "1.25", 1, 1.25, {}},
        {"text into double",
         "D",
         [](Statement& s) { s.setText("VAL", "-2.5"); },
         "-2.5",
         -3,
         -2.5,
         {}},
        {"double into numeric",
         "N",
         [](Statement& s) { s.setDouble("VAL", 1234.5); },
         "1234.50",
         1235,
         1234.5,
         {}},
        {"int into numeric", "N", [](Statement& s) { s.setInt("VAL", -3); }, "-3.00", -3, -3.0, {}},
        {"small text into numeric",
         "N",
         [](Statement& s) { s.setText("VAL", "-0.05"); },
         "-0.05",
         0,
         -0.05,
         {}},
        {"date", "DT", [](Statement& s) { s.setDate("VAL", 45000.75); }, "2023-03-15", 45000,
         45000.0, 45000.0},
        {"text into date",
         "DT",
         [](Statement& s) { s.setText("VAL", "2024-02-29"); },
         "2024-02-29",
         {},
         {},
         45351.0},
        {"timestamp",
         "TS",
         [](Statement& s) { s.setTimestamp("VAL", 45000.5); },
         "2023-03-15 12:00:00",
         {},
         45000.5,
         45000.5},
        {"timestamp with seconds",
         "TS",
         [](Statement& s) { s.setTimestamp("VAL", 45000.0 + (3600.0 * 7 + 60 * 8 + 9) / 86400); },
         "2023-03-15 07:08:09",
         {},
         {},
         45000.0 + (3600.0 * 7 + 60 * 8 + 9) / 86400},
        {"text into time",
         "TM",
         [](Statement& s) { s.setText("VAL", "10:30:00"); },
         "10:30:00",
         {},
         0.4375,
         0.4375},
        {"date into timestamp",
         "TS",
         [](Statement& s) { s.setDate("VAL", 45000.5); },
         "2023-03-15 00:00:00",
         {},
         {},
         45000.0},
        {"timestamp before day zero",
         "TS",
         [](Statement& s) { s.setTimestamp("VAL", -1.25); },
         "1899-12-29 06:00:00",
         {},
         {},
         -1.25},
        {"text into blob",
         "M",
         [](Statement& s) { s.setText("VAL", "it's 12"); },
         "it's 12",
         {},
         {},
         {}},
        {"number text in blob",
         "M",
         [](Statement& s) { s.setText("VAL", "12"); },
         "12",
         12,
         12.0,
         {}},
        {"long text into blob",
         "M",
         [](Statement& s) { s.setText("VAL", longText()); },
         longText(),
         {},
         {},
         {}},
        {"null", "VC", [](Statement& s) { s.setNull("VAL"); }, "", 0, 0.0, 0.0},
        {"null blob", "M", [](Statement& s) { s.setNull("VAL"); }, "", 0, 0.0, 0.0},
        {"unbound is null", "TS", [](Statement&) {}, "", 0, 0.0, 0.0},
    };
    int id = 0;
    for (const Case& c : cases) {
        // Each case has a row of its own, so the select below finds just the value that this case
        // bound.
        ++id;
        Statement insert(database(), transaction);
        // A column name cannot be a parameter, so it is joined into the text. The value itself
        // goes through :VAL.
        insert.prepare(std::string("insert into V (ID, ") + c.column + ") values (:ID, :VAL)");
        insert.setInt("ID", id);
        c.bind(insert);
        ASSERT_NO_THROW(insert.execute()) << c.name;

        Statement select(database(), transaction);
        // The alias lets the same reading code serve every column. It is asked for in both lower
        // and upper case below, as is the ID parameter.
        select.prepare(std::string("select ") + c.column + " as VALUE_READ from V where ID = :ID");
        select.setInt("id", id);
        select.execute();
        ASSERT_TRUE(select.fetch()) << c.name;
        // NULL and empty text both read as "", so this check is what tells them apart.
        EXPECT_EQ(select.isNull("value_read"), c.text.empty()) << c.name;
        EXPECT_EQ(select.asString("value_read"), c.text) << c.name;
        if (c.integer) {
            EXPECT_EQ(select.asInteger("VALUE_READ"), *c.integer) << c.name;
        }
        if (c.real) {
            EXPECT_DOUBLE_EQ(select.asFloat("VALUE_READ"), *c.real) << c.name;
        }
        if (c.dateTime) {
            // The tolerance, 1e-9 of a day, is about 0.086 ms. Firebird stores times in steps of
            // 0.1 ms, so a value that is off by one step fails.
            EXPECT_NEAR(select.asDateTime("VALUE_READ"), *c.dateTime, 1e-9) << c.name;
        }
        EXPECT_FALSE(select.fetch()) << c.name;
        EXPECT_FALSE(select.hasRow()) << c.name;
    }
}

TEST_F(StatementTest, OneStatementTakesChangingKindsAndLengthsRowAfterRow) {
    Statement insert(database(), transaction);
    // The name TEXT stands for two markers, so a single bind must fill both the varchar and the
    // blob.
    insert.prepare("insert into V (ID, VC, M) values (:ID, :TEXT, :TEXT)");
    // The order matters: a full-width value is followed by NULL, by empty text and by shorter
    // values, so anything left over from an earlier row would show in a later one. The three
    // apostrophes must arrive as data, without quoting.
    const std::vector<std::optional<std::string>> values = {
        "a", std::string(50, 'x'), std::nullopt, "", "città", "7", std::string(3, '\''), "b"};
    for (std::size_t row = 0; row < values.size(); ++row) {
        insert.setInt("ID", static_cast<int>(row));
        if (values[row]) {
            insert.setText("TEXT", *values[row]);
        } else {
            insert.setNull("TEXT");
        }
        insert.execute();
    }
    // The rows above have the IDs 0 to 7, so this one comes last in the ordered select.
    insert.setInt("ID", 100);
    insert.setInt("TEXT", 5);  // a number into both the varchar and the blob
    insert.execute();

    Statement select(database(), transaction);
    select.prepare("select ID, VC, M from V order by ID");
    select.execute();
    for (const auto& value : values) {
        ASSERT_TRUE(select.fetch());
        std::string row = "row " + select.asString("ID");
        // The empty string must come back as a value and not as NULL, although both read as "".
        EXPECT_EQ(select.isNull("VC"), !value.has_value()) << row;
        EXPECT_EQ(select.asString("VC"), value.value_or("")) << row;
        EXPECT_EQ(select.asString("M"), value.value_or("")) << row;
    }
    ASSERT_TRUE(select.fetch());
    EXPECT_EQ(select.asString("VC"), "5");
    EXPECT_EQ(select.asString("M"), "5");
    EXPECT_FALSE(select.fetch());
}

TEST_F(StatementTest, ParametersAreFoundByNameWithoutRegardToCase) {
    Statement statement(database(), transaction);
    statement.prepare(
        "insert into V (ID, I, S, VC) values (:Id, :same, :SAME, ':NOT_A_PARAMETER')");
    // The two spellings of "same" become one name, and the colon inside the literal is not a
    // parameter.
    EXPECT_EQ(statement.parameterNames(), (std::vector<std::string>{"ID", "SAME"}));
    EXPECT_EQ(statement.findParameter("same"), 1u);
    EXPECT_EQ(statement.findParameter("NOT_A_PARAMETER"), std::nullopt);
    EXPECT_NE(
        test::messageOf<FirebirdError>([&] { statement.setInt("MISSING", 1); }).find("MISSING"),
        std::string::npos);
    statement.setInt("iD", 1);
    statement.setInt("Same", 9);
    statement.execute();
    // One bind of 9 reached both columns, and the literal was stored as written.
    EXPECT_EQ(scalar(transaction, "select I || '/' || S || '/' || VC from V"),
              "9/9/:NOT_A_PARAMETER");
}

TEST_F(StatementTest, QueriesReadRowsAndFieldsByName) {
    exec("insert into V (ID, VC) values (1, 'one')");
    exec("insert into V (ID, VC) values (2, 'two')");
    Statement select(database(), transaction);
    select.prepare("select ID, VC as Label from V order by ID");
    ASSERT_EQ(select.fieldCount(), 2u);
    EXPECT_EQ(select.fieldName(0), "ID");
    EXPECT_EQ(select.fieldName(1), "LABEL");
    EXPECT_EQ(select.findField("vc"), 1u);  // the underlying field's name also finds it
    EXPECT_EQ(select.findField("nothing"), std::nullopt);

    select.execute();
    // Executing only opens the cursor. No field can be read until fetch has made a row current.
    EXPECT_NE(
        test::messageOf<FirebirdError>([&] { select.asString("LABEL"); }).find("no current row"),
        std::string::npos);
    ASSERT_TRUE(select.fetch());
    EXPECT_EQ(select.asString("label"), "one");
    EXPECT_NE(test::messageOf<FirebirdError>([&] { select.asString("NOTHING"); }).find("NOTHING"),
              std::string::npos);

    select.execute();  // again: the open cursor is closed and the rows come from the start
    ASSERT_TRUE(select.fetch());
    EXPECT_EQ(select.asInteger("ID"), 1);
    ASSERT_TRUE(select.fetch());
    EXPECT_EQ(select.asInteger("ID"), 2);
    EXPECT_FALSE(select.fetch());
    // Fetching again after the end goes on returning false and is not an error.
    EXPECT_FALSE(select.fetch());
    select.close();
}

TEST_F(StatementTest, GeneratorsAndReturningGiveOneRow) {
    // A generator's values are not undone or hidden by transactions, so this older transaction can
    // draw from one made after it started.
    archive("create sequence G");
    Statement next(database(), transaction);
    next.prepare("select gen_id(G, 1) as N from rdb$database");
    for (int expected = 1; expected <= 2; ++expected) {
        // Executed again while the first round's cursor is still open, which the statement has to
        // close by itself.
        next.execute();
        ASSERT_TRUE(next.fetch());
        EXPECT_EQ(next.asInteger("N"), expected);
    }

    Statement insert(database(), transaction);
    insert.prepare("insert into V (ID, VC) values (gen_id(G, 1), :VC) returning ID");
    insert.setText("VC", "x");
    insert.execute();
    // The insert has already run, but its returned row is handed over by fetch, just as a query's
    // rows are.
    EXPECT_FALSE(insert.hasRow());
    ASSERT_TRUE(insert.fetch());
    // The loop above drew 1 and 2, so the insert gets 3.
    EXPECT_EQ(insert.asInteger("ID"), 3);
    EXPECT_FALSE(insert.fetch());
}

// The count must belong to the latest execution and not add up over several.
TEST_F(StatementTest, AffectedRowsCountWhatTheLastExecutionChanged) {
    exec("insert into V (ID, VC) values (1, '')");
    exec("insert into V (ID, VC) values (2, '')");
    exec("insert into V (ID, VC) values (3, null)");
    Statement update(database(), transaction);
    // The condition matches rows 1 and 2 but not row 3, because NULL is not equal to ''. The first
    // run turns both into 'x', so the second finds nothing and must report 0 instead of the
    // earlier 2.
    update.prepare("update V set VC = :VC where VC = ''");
    const struct {
        const char* value;
        std::uint64_t affected;
    } executions[] = {{"x", 2}, {"y", 0}};
    for (const auto& execution : executions) {
        update.setText("VC", execution.value);
        update.execute();
        EXPECT_EQ(update.affectedRows(), execution.affected) << execution.value;
    }
    Statement insert(database(), transaction);
    insert.prepare("insert into V (ID) values (:ID)");
    insert.setInt("ID", 4);
    insert.execute();
    EXPECT_EQ(insert.affectedRows(), 1u);
}

TEST_F(StatementTest, ReadingConversionsThatCannotWorkAreErrors) {
    // 9,000,000,000 fits the bigint column but is beyond the largest 32-bit integer,
    // 2,147,483,647.
    exec("insert into V (ID, VC, B) values (1, 'abc', 9000000000)");
    Statement select(database(), transaction);
    select.prepare("select VC, B from V");
    select.execute();
    ASSERT_TRUE(select.fetch());
    // A text that is no value of the kind asked for is the conversion error both layers raise.
    EXPECT_EQ(test::messageOf<rtl::ConversionError>([&] { select.asInteger("VC"); }),
              "'abc' is not a valid integer value (field VC)");
    EXPECT_EQ(test::messageOf<rtl::ConversionError>([&] { select.asFloat("VC"); }),
              "'abc' is not a valid number (field VC)");
    EXPECT_EQ(test::messageOf<rtl::ConversionError>([&] { select.asDateTime("VC"); }),
              "'abc' is not a valid date (field VC)");
    // The stored value is a proper number that is merely too large, so this is a FirebirdError and
    // not the conversion error used for the texts above.
    EXPECT_EQ(test::messageOf<FirebirdError>([&] { select.asInteger("B"); }),
              "Value of field B is outside the integer range");
    // The failed reads leave the row current, and as text the large number can still be read.
    EXPECT_EQ(select.asString("B"), "9000000000");
}

TEST_F(StatementTest, ServerErrorsCarryTheServerMessage) {
    Statement statement(database(), transaction);
    std::string message =
        test::messageOf<FirebirdError>([&] { statement.prepare("selec 1 from rdb$database"); });
    EXPECT_NE(message.find("Token unknown"), std::string::npos) << message;
    EXPECT_NE(message.find("selec"), std::string::npos) << message;
    EXPECT_FALSE(statement.isPrepared());

    // The same object is used again, so a failed prepare must not prevent the next one.
    message =
        test::messageOf<FirebirdError>([&] { statement.prepare("select * from NO_SUCH_TABLE"); });
    EXPECT_NE(message.find("NO_SUCH_TABLE"), std::string::npos) << message;

    statement.prepare("insert into V (ID, I) values (:ID, :I)");
    statement.setInt("ID", 1);
    // Binding accepts the text although the column is an integer. The server converts it, so the
    // error appears only when the statement is executed.
    statement.setText("I", "not a number");
    message = test::messageOf<FirebirdError>([&] { statement.execute(); });
    EXPECT_NE(message.find("conversion error"), std::string::npos) << message;

    statement.setInt("I", 5);
    statement.setNull("ID");
    message = test::messageOf<FirebirdError>([&] { statement.execute(); });
    EXPECT_NE(message.find("ID"), std::string::npos) << message;
}

TEST_F(StatementTest, NeedsAnActiveTransactionAndOneFormOfParameters) {
    Statement statement(database(), transaction);
    statement.prepare("select count(*) from V");
    // Ends the transaction under a prepared statement. Both executing it and preparing another
    // text must then be refused.
    transaction.commit();
    EXPECT_NE(test::messageOf<FirebirdError>([&] { statement.execute(); }).find("not active"),
              std::string::npos);
    EXPECT_NE(test::messageOf<FirebirdError>([&] {
                  statement.prepare("select 1 from rdb$database");
              }).find("not active"),
              std::string::npos);
    transaction.start();
    // Prepared afresh, because the refused prepare above came after the first one.
    statement.prepare("select count(*) from V");
    statement.execute();
    EXPECT_TRUE(statement.fetch());

    // Names and bare markers cannot be mixed in one text, since each form numbers the values in
    // its own way.
    EXPECT_EQ(test::messageOf<FirebirdError>(
                  [&] { statement.prepare("select * from V where ID = ? and I = :I"); }),
              "Parameters must be written either all as :NAME or all as '?'");
    // The failed prepare also gave up the query that was prepared and open before it, so the old
    // text cannot be executed by mistake.
    EXPECT_FALSE(statement.isPrepared());
    EXPECT_EQ(test::messageOf<FirebirdError>([&] { statement.execute(); }),
              "Statement is not prepared");
}

TEST_F(StatementTest, GeneratedTextBindsByPosition) {
    Statement insert(database(), transaction);
    // A '?' inside a literal or a quoted name is not a marker.
    insert.prepare("insert into V (ID, VC, \"I\") values (?, '?' || ?, ?)");
    EXPECT_TRUE(insert.parameterNames().empty());
    // The text has four question marks, but the one inside the literal does not count. Positions
    // start at 0, so 3 is the first one out of range.
    EXPECT_EQ(insert.parameterCount(), 3u);
    insert.setInt(0, 7);
    insert.setText(1, "seven");
    insert.setNull(2);
    insert.execute();
    EXPECT_NE(test::messageOf<FirebirdError>([&] { insert.setInt(3, 1); }).find("out of range"),
              std::string::npos);
    EXPECT_NE(test::messageOf<FirebirdError>([&] {
                  // ID is a column of the insert, but with positional markers there are no
                  // parameter names to find.
                  insert.setInt("ID", 1);
              }).find("Parameter ID not found"),
              std::string::npos);

    Statement select(database(), transaction);
    select.prepare("select VC, I from V where ID = ?");
    select.setInt(0, 7);
    select.execute();
    ASSERT_TRUE(select.fetch());
    // The literal question mark and the bound text were joined by the server, which shows that
    // value 1 went to the second marker.
    EXPECT_EQ(select.asString("VC"), "?seven");
    EXPECT_TRUE(select.isNull("I"));
}

// A statement must follow its transaction when that is moved into another object, instead of
// holding on to the object it was prepared with.
TEST_F(StatementTest, ATransactionMovedAwayKeepsItsStatements) {
    Statement select(database(), transaction);
    select.prepare("select count(*) from V");
    // The statement was prepared before the move and is not told about it. It must still execute
    // in the same running transaction, while the object moved from reports itself inactive.
    Transaction moved = std::move(transaction);
    select.execute();
    EXPECT_TRUE(select.fetch());
    EXPECT_TRUE(moved.isActive());
    EXPECT_FALSE(transaction.isActive());
    { Transaction ending = std::move(moved); }
    // Its last holder rolled it back on leaving; the statement finds it inactive.
    EXPECT_NE(test::messageOf<FirebirdError>([&] { select.execute(); }).find("not active"),
              std::string::npos);
}

// A commit takes away the cursor and the current row but not the prepared statement, which runs
// again once the transaction has been started anew.
TEST_F(StatementTest, DdlAndCursorsSurviveCommitOfTheirTransaction) {
    exec("insert into V (ID) values (1)");
    Statement select(database(), transaction);
    select.prepare("select ID from V");
    select.execute();
    transaction.commit();
    // The server closed the cursor with its transaction; closing here is harmless.
    select.close();
    EXPECT_FALSE(select.hasRow());
    transaction.start();
    // No new prepare is needed. The row is found because the commit above stored it.
    select.execute();
    EXPECT_TRUE(select.fetch());
}

}  // namespace
}  // namespace corvane::fb
