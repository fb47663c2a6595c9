// The copier with many rows to a request: whatever the number of rows against the block size,
// wherever a duplicate or a failure falls, the outcome is the one of inserting row by row.

#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "jobs/CopierFixture.h"
#include "platform/firebird/FirebirdError.h"
#include "platform/firebird/OutOfMemory.h"
#include "platform/firebird/Transaction.h"
#include "platform/rtl/DateTime.h"
#include "platform/source/Query.h"
#include "support/ArchiveSql.h"
#include "support/ErrorOf.h"
#include "support/PostgresPort.h"

namespace corvane::test {
namespace {

class TableCopierBlocks : public CopierFixture {
protected:
    // Source rows 1..rows: ID, CODICE 'C<id>', QTA id * 10.
    void sourceRows(int rows) {
        sqlite(
            "DROP TABLE IF EXISTS src; CREATE TABLE src (ID INTEGER, CODICE VARCHAR(10), "
            "QTA INTEGER);"
            "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < " +
            std::to_string(rows) + ") INSERT INTO src SELECT i, 'C' || i, i * 10 FROM c;");
    }

    static std::vector<std::string> expectedRows(int first, int last) {
        std::vector<std::string> rows;
        for (int id = first; id <= last; ++id) {
            rows.push_back(std::to_string(id) + "|C" + std::to_string(id) + "|" +
                           std::to_string(id * 10));
        }
        return rows;
    }

    // The message the archive gives for one row inserted on its own, in a transaction that is
    // then rolled back: what the copier must report for that row.
    std::string messageOfPlainInsert(const std::string& insert, int id, const std::string& code) {
        fb::Transaction transaction(database());
        fb::Statement statement(database(), transaction);
        statement.prepare(insert);
        statement.setInt(0, id);
        statement.setText(1, code);
        statement.setInt(2, id * 10);
        return messageOf<fb::FirebirdError>([&] { statement.execute(); });
    }

    // Opens `sql` on the source and copies it into `table`, `rowsPerBlock` rows a request.
    jobs::CopyCounts copyInBlocksOf(std::size_t rowsPerBlock, const std::string& sql,
                                    const std::string& table) {
        jobs::TableCopier blocks = copierWithBlocksOf(rowsPerBlock);
        source::Query query(sourceConnection);
        query.open(sql);
        return blocks.copy(query, table);
    }

    // The error a copy passes on, after checking that the memo says the same.
    std::string copyError(jobs::TableCopier& blocks, const std::string& sql,
                          const std::string& table) {
        const auto memoBefore = memo.size();
        source::Query query(sourceConnection);
        query.open(sql);
        const std::string message = messageOf([&] { blocks.copy(query, table); });
        EXPECT_EQ(memoText(memoBefore), "Errore import: " + message);
        return message;
    }
};

TEST_P(TableCopierBlocks, EveryRowLandsWhateverTheCountAgainstTheBlockSize) {
    const auto standard = jobs::TableCopier::defaultRowsPerBlock;
    struct Case {
        std::size_t rowsPerBlock;
        int rows;
    };
    const std::vector<Case> cases{
        {4, 1},
        {4, 3},
        {4, 4},
        {4, 5},
        {4, 8},
        {4, 9},
        {standard, static_cast<int>(standard) - 1},
        {standard, static_cast<int>(standard)},
        {standard, static_cast<int>(standard) + 1},
        {standard, 2 * static_cast<int>(standard) - 1},
        {standard, 2 * static_cast<int>(standard)},
        {standard, 2 * static_cast<int>(standard) + 1},
    };
    for (const auto& c : cases) {
        const std::string table =
            "T_" + std::to_string(c.rowsPerBlock) + "_" + std::to_string(c.rows);
        SCOPED_TRACE(table);
        sourceRows(c.rows);
        archive("CREATE TABLE " + table +
                " (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(10), QTA INTEGER)");
        jobs::TableCopier blocks = copierWithBlocksOf(c.rowsPerBlock);
        source::Query query(sourceConnection);
        query.open("SELECT ID, CODICE, QTA FROM src ORDER BY ID");
        const auto size = static_cast<std::size_t>(c.rows);
        EXPECT_EQ(blocks.copy(query, table), (jobs::CopyCounts{size, size, 0}));
        EXPECT_TRUE(query.eof());
        EXPECT_EQ(archiveRows("SELECT ID, CODICE, QTA FROM " + table + " ORDER BY ID"),
                  expectedRows(1, c.rows));
    }
    EXPECT_EQ(memoText(), "");
}

// Blocks of four over fourteen rows: 1-4, 5-8, 9-12, then 13 and 14 on their own. The archive
// already holds 1 (first block), 6 and 7 (two in one block), 12 (last block) and 14 (the rest).
TEST_P(TableCopierBlocks, DuplicatesAreSkippedOneByOneInEveryBlockForEveryKindOfKey) {
    struct Shape {
        const char* name;
        std::vector<std::string> ddl;
        // The archive's own rows, which must stay as they are.
        std::vector<std::string> held;
    };
    const std::vector<Shape> shapes{
        {"primary key",
         {"CREATE TABLE K1 (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(10), QTA INTEGER)"},
         {}},
        {"unique index",
         {"CREATE TABLE K2 (ID INTEGER, CODICE VARCHAR(10), QTA INTEGER)",
          "CREATE UNIQUE INDEX K2_ID ON K2 (ID)"},
         {}},
        {"unique constraint on another column",
         {"CREATE TABLE K3 (ID INTEGER, CODICE VARCHAR(10) NOT NULL UNIQUE, QTA INTEGER)"},
         {}},
        {"unique index on two columns",
         {"CREATE TABLE K4 (ID INTEGER, CODICE VARCHAR(10), QTA INTEGER)",
          "CREATE UNIQUE INDEX K4_KEY ON K4 (CODICE, ID)"},
         {}},
        // A BEFORE trigger (here one that changes nothing) leaves every duplicate to the
        // insert's own refusal.
        {"primary key and a trigger",
         {"CREATE TABLE K5 (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(10), QTA INTEGER)",
          "CREATE TRIGGER K5_BI FOR K5 BEFORE INSERT AS BEGIN NEW.QTA = NEW.QTA; END"},
         {}},
        {"unique index and a check",
         {"CREATE TABLE K6 (ID INTEGER, CODICE VARCHAR(10), QTA INTEGER CHECK (QTA >= 0))",
          "CREATE UNIQUE INDEX K6_ID ON K6 (ID)"},
         {}},
    };
    sourceRows(14);
    int number = 0;
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const std::string table = "K" + std::to_string(++number);
        for (const auto& ddl : shape.ddl) {
            archive(ddl);
        }
        for (int id : {1, 6, 7, 12, 14}) {
            archive("INSERT INTO " + table + " VALUES (" + std::to_string(id) + ", 'C" +
                    std::to_string(id) + "', " + std::to_string(id) + ")");
        }
        jobs::TableCopier blocks = copierWithBlocksOf(4);
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE("run " + std::to_string(run));
            source::Query query(sourceConnection);
            query.open("SELECT ID, CODICE, QTA FROM src ORDER BY ID");
            EXPECT_EQ(blocks.copy(query, table),
                      run == 1 ? (jobs::CopyCounts{14, 9, 5}) : (jobs::CopyCounts{14, 0, 14}));
            std::vector<std::string> rows;
            for (int id = 1; id <= 14; ++id) {
                const bool held = id == 1 || id == 6 || id == 7 || id == 12 || id == 14;
                rows.push_back(std::to_string(id) + "|C" + std::to_string(id) + "|" +
                               std::to_string(held ? id : id * 10));
            }
            EXPECT_EQ(archiveRows("SELECT ID, CODICE, QTA FROM " + table + " ORDER BY ID"), rows);
        }
    }
    EXPECT_EQ(memoText(), "");
}

// Row 6 of ten is refused for another reason than a duplicate, in the middle of the second
// block of four, or row 10, in the shorter last block (9 and 10); row 2 before it is a
// duplicate, or the archive holds none of the rows (every block then goes in the form that
// expects no duplicates). The copy fails with the message the archive gives for that row
// inserted on its own, and nothing of it remains.
TEST_P(TableCopierBlocks, AFailureInsideABlockGivesTheMessageOfItsRowAndLeavesNothing) {
    struct Case {
        const char* name;
        const char* columns;
        const char* code;  // CODICE of the failing row
        bool held;         // whether the archive holds row 2
        const char* row;   // how the sentence names the row, "<n>" for its number
        const char* says;  // what the sentence says after the row
    };
    const std::vector<Case> cases{
        {"text too long, primary key",
         "(ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(3), QTA INTEGER)", "troppo", true,
         "row ID <n>", ": CODICE holds 3 characters, the value has 6."},
        {"text too long, no key", "(ID INTEGER, CODICE VARCHAR(3), QTA INTEGER)", "troppo", true,
         "row <n> of the query's result", ": CODICE holds 3 characters, the value has 6."},
        {"not a number", "(ID INTEGER NOT NULL PRIMARY KEY, CODICE INTEGER, QTA INTEGER)", "sei",
         true, "row ID <n>", ": CODICE takes numbers, the value is \"sei\"."},
        {"check constraint",
         "(ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(10) CHECK (CODICE <> "
         "'no'), QTA INTEGER)",
         "no", true, "row ID <n>", " was refused."},
        {"text too long, primary key, no duplicate before",
         "(ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(3), QTA INTEGER)", "troppo", false,
         "row ID <n>", ": CODICE holds 3 characters, the value has 6."},
        {"check constraint, no duplicate before",
         "(ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(10) CHECK (CODICE <> "
         "'no'), QTA INTEGER)",
         "no", false, "row ID <n>", " was refused."},
    };
    sqlite(
        "CREATE TABLE src (ID INTEGER, CODICE VARCHAR(10), QTA INTEGER);"
        "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 10) "
        "INSERT INTO src SELECT i, i, i * 10 FROM c;");
    for (const int failing : {6, 10}) {
        int number = 0;
        for (const auto& c : cases) {
            const std::string table =
                "F" + std::to_string(++number) + "_" + std::to_string(failing);
            SCOPED_TRACE(std::string(c.name) + ", row " + std::to_string(failing));
            sqlite("UPDATE src SET CODICE = ID; UPDATE src SET CODICE = '" + std::string(c.code) +
                   "' WHERE ID = " + std::to_string(failing) + ";");
            archive("CREATE TABLE " + table + " " + c.columns);
            if (c.held) {
                archive("INSERT INTO " + table + " VALUES (2, 2, 0)");
            }
            const std::string expected = messageOfPlainInsert(
                "INSERT INTO " + table + " (ID, CODICE, QTA) VALUES (?, ?, ?)", failing, c.code);
            ASSERT_FALSE(expected.empty());
            // The server's message, after a sentence that names the row.
            std::string row = c.row;
            row.replace(row.find("<n>"), 3, std::to_string(failing));
            const std::string sentence = table + " " + row + c.says;

            jobs::TableCopier blocks = copierWithBlocksOf(4);
            EXPECT_EQ(copyError(blocks, "SELECT ID, CODICE, QTA FROM src ORDER BY ID", table),
                      sentence + " " + expected);
            EXPECT_EQ(archiveRows("SELECT ID, CODICE, QTA FROM " + table),
                      c.held ? std::vector<std::string>{"2|2|0"} : std::vector<std::string>{});
        }
    }
}

// A copy during which the Firebird client runs out of memory ends with that error, not with one
// of its rows', without trying them one by one; nothing of it is committed.
TEST_P(TableCopierBlocks, ACopyThatRunsOutOfMemoryEndsWithThatErrorAndLeavesNothing) {
    sourceRows(40);
    archive("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(10), QTA INTEGER)");
    jobs::TableCopier blocks = copierWithBlocksOf(4);
    blocks.setProgress([](const jobs::CopyCounts& counts) {
        if (counts.read >= 8) {
            fb::markClientOutOfMemory();
        }
    });
    const std::string message =
        copyError(blocks, "SELECT ID, CODICE, QTA FROM src ORDER BY ID", "T");
    // The copy's transaction and statements were left to the engine as they were; so is the
    // connection that holds them.
    database().disconnect();
    fb::forgetClientOutOfMemory();
    EXPECT_EQ(message,
              "Firebird ran out of memory earlier in this run (unable to allocate memory from "
              "operating system): nothing more is asked of it");
    EXPECT_EQ(blocks.counts().inserted, 8U);
    fb::Database observer;
    observer.connect(archiveName(), testArchive->options());
    EXPECT_EQ(rowsAsText(observer, "SELECT COUNT(*) FROM T"), std::vector<std::string>{"0"});
}

// A trigger that gives every row a key of its own: a row whose source key is already held is
// not a duplicate, and goes in as it would on its own.
TEST_P(TableCopierBlocks, ARowIsNeverSkippedForAKeyThatATriggerReplaces) {
    sourceRows(9);
    archive(
        "CREATE TABLE NUOVI (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(10), QTA INTEGER)");
    archive("CREATE SEQUENCE NUOVI_ID START WITH 100");
    archive(
        "CREATE TRIGGER NUOVI_BI FOR NUOVI BEFORE INSERT AS BEGIN NEW.ID = NEXT VALUE FOR "
        "NUOVI_ID; END");

    EXPECT_EQ(copyInBlocksOf(4, "SELECT ID, CODICE, QTA FROM src ORDER BY ID", "NUOVI"),
              (jobs::CopyCounts{9, 9, 0}));
    EXPECT_EQ(archiveRows("SELECT COUNT(*), MIN(ID), MAX(ID) FROM NUOVI WHERE ID > 1"),
              (std::vector<std::string>{"9|101|109"}));
}

// A NOT NULL column that the source does not fill refuses every row, even one whose key is
// already held: the copy fails on the first row as it would row by row.
TEST_P(TableCopierBlocks, ARowThatCannotBeStoredFailsEvenWhenItsKeyIsHeld) {
    sourceRows(8);
    archive(
        "CREATE TABLE OBBLIGO (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(10), QTA INTEGER, "
        "EXTRA INTEGER NOT NULL)");
    for (int id = 1; id <= 8; ++id) {
        archive("INSERT INTO OBBLIGO VALUES (" + std::to_string(id) + ", 'x', 0, 1)");
    }
    std::string expected =
        messageOfPlainInsert("INSERT INTO OBBLIGO (ID, CODICE, QTA) VALUES (?, ?, ?)", 1, "C1");
    ASSERT_NE(expected.find("EXTRA"), std::string::npos) << expected;

    jobs::TableCopier blocks = copierWithBlocksOf(4);
    EXPECT_EQ(copyError(blocks, "SELECT ID, CODICE, QTA FROM src ORDER BY ID", "OBBLIGO"),
              "OBBLIGO row ID 1: EXTRA needs a value, and the row gives it none. " + expected);
}

// What names a failed row and its column, whatever refused it: the table's key and the
// column's limit, or the server's own words.
TEST_P(TableCopierBlocks, AFailedRowIsNamedByItsKeyAndItsColumnsLimit) {
    sqlite(
        "DROP TABLE IF EXISTS lim; CREATE TABLE lim (ANNO INTEGER, NUMERO INTEGER, QTA INTEGER, "
        "PREZZO DOUBLE, CLIENTE INTEGER);"
        "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 9) "
        "INSERT INTO lim SELECT 2026, i, i, i / 2.0, 1 FROM c;"
        "UPDATE lim SET QTA = 70000 WHERE NUMERO = 7;");
    archive("CREATE TABLE CLI (ID INTEGER NOT NULL PRIMARY KEY)");
    archive("INSERT INTO CLI VALUES (1)");
    const struct {
        const char* name;
        const char* table;
        const char* query;
        const char* sentence;
    } cases[] = {
        {"small integer out of range, two-column key",
         "CREATE TABLE RIGHE (ANNO INTEGER NOT NULL, NUMERO INTEGER NOT NULL, QTA SMALLINT, "
         "PRIMARY KEY (ANNO, NUMERO))",
         "SELECT ANNO, NUMERO, QTA FROM lim ORDER BY NUMERO",
         "RIGHE row ANNO 2026 and NUMERO 7: QTA holds numbers from -32767 to 32767, the value is "
         "70000."},
        {"decimal out of range, key the insert leaves out",
         "CREATE TABLE PREZZI (ID INTEGER DEFAULT 0 NOT NULL PRIMARY KEY, NUMERO INTEGER, "
         "PREZZO NUMERIC(4, 2))",
         "SELECT NUMERO, CASE WHEN NUMERO = 5 THEN 123456.5 ELSE PREZZO END AS PREZZO FROM lim "
         "ORDER BY NUMERO",
         "PREZZI row 5 of the query's result: PREZZO holds numbers from -327.67 to 327.67, the "
         "value is 123456.5."},
        {"foreign key",
         "CREATE TABLE ORDINI (NUMERO INTEGER NOT NULL PRIMARY KEY, CLIENTE INTEGER REFERENCES "
         "CLI (ID))",
         "SELECT NUMERO, CASE WHEN NUMERO = 8 THEN 99 ELSE CLIENTE END AS CLIENTE FROM lim ORDER "
         "BY NUMERO",
         "ORDINI row NUMERO 8: CLIENTE 99 is not in the table that the foreign key refers to."},
        // A key from the source holding an escape sequence, a tab and a line break: the sentence
        // stays one line that no terminal acts on.
        {"text key holding control characters",
         "CREATE TABLE CODICI (CODICE VARCHAR(20) NOT NULL PRIMARY KEY, QTA SMALLINT)",
         "SELECT CASE WHEN NUMERO = 7 THEN 'A' || char(27) || '[2J' || char(9) || 'B' || "
         "char(13) || char(10) || 'C' ELSE 'K' || NUMERO END AS CODICE, QTA FROM lim ORDER BY "
         "NUMERO",
         "CODICI row CODICE A\\x1b[2J\\x09B\\x0d\\x0aC: QTA holds numbers from -32767 to "
         "32767, the value is 70000."},
        {"text holding control characters for a numeric column",
         "CREATE TABLE QUANTITA (NUMERO INTEGER NOT NULL PRIMARY KEY, QTA INTEGER)",
         "SELECT NUMERO, CASE WHEN NUMERO = 3 THEN 'tre' || char(27) || '[0m' ELSE QTA END AS QTA "
         "FROM lim ORDER BY NUMERO",
         "QUANTITA row NUMERO 3: QTA takes numbers, the value is \"tre\\x1b[0m\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        archive(c.table);
        const std::string table =
            std::string(c.table).substr(13, std::string(c.table).find(' ', 13) - 13);
        jobs::TableCopier blocks = copierWithBlocksOf(4);
        const std::string message = copyError(blocks, c.query, table);
        EXPECT_EQ(message.substr(0, std::string(c.sentence).size() + 1),
                  std::string(c.sentence) + " ")
            << message;
        EXPECT_TRUE(archiveRows("SELECT * FROM " + table).empty());
    }
}

// The empty values of NULLs of every kind, inside full blocks and in the rows after them.
TEST_P(TableCopierBlocks, NullsOfEveryKindTravelInBlocksAsTheirEmptyValues) {
    sqlite(
        "CREATE TABLE src (ID INTEGER, TXT VARCHAR(10), NUM INTEGER, PICCOLO SMALLINT, "
        "FLAG BOOLEAN, AMOUNT DOUBLE, GIORNO DATE, MOMENTO TIMESTAMP);"
        "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 9) "
        "INSERT INTO src SELECT i, 'abc', -42, 7, 1, 2.5, '2024-03-05', '2024-03-05 10:20:30' "
        "FROM c;"
        "UPDATE src SET TXT = NULL, NUM = NULL, PICCOLO = NULL, FLAG = NULL, AMOUNT = NULL, "
        "GIORNO = NULL, MOMENTO = NULL WHERE ID IN (2, 3, 9);");
    archive(
        "CREATE TABLE TIPI (ID INTEGER NOT NULL PRIMARY KEY, TXT VARCHAR(10), NUM INTEGER, "
        "PICCOLO SMALLINT, FLAG SMALLINT, AMOUNT DOUBLE PRECISION, GIORNO DATE, MOMENTO "
        "TIMESTAMP)");

    EXPECT_EQ(copyInBlocksOf(4, "SELECT * FROM src ORDER BY ID", "TIPI"),
              (jobs::CopyCounts{9, 9, 0}));

    int id = 0;
    forEachArchiveRow("SELECT * FROM TIPI ORDER BY ID", [&](fb::Statement& read) {
        ++id;
        SCOPED_TRACE("row " + std::to_string(id));
        const bool empty = id == 2 || id == 3 || id == 9;
        for (const char* column :
             {"TXT", "NUM", "PICCOLO", "FLAG", "AMOUNT", "GIORNO", "MOMENTO"}) {
            EXPECT_FALSE(read.isNull(column)) << column;
        }
        EXPECT_EQ(read.asInteger("ID"), id);
        EXPECT_EQ(read.asString("TXT"), empty ? "" : "abc");
        EXPECT_EQ(read.asInteger("NUM"), empty ? 0 : -42);
        EXPECT_EQ(read.asInteger("PICCOLO"), empty ? 0 : 7);
        EXPECT_EQ(read.asInteger("FLAG"), empty ? 0 : 1);
        EXPECT_DOUBLE_EQ(read.asFloat("AMOUNT"), empty ? 0.0 : 2.5);
        EXPECT_DOUBLE_EQ(read.asDateTime("GIORNO"),
                         empty ? 0.0 : rtl::encodeDateTime({2024, 3, 5}));
        EXPECT_NEAR(read.asDateTime("MOMENTO"),
                    empty ? 0.0 : rtl::encodeDateTime({2024, 3, 5, 10, 20, 30}), 1e-8);
    });
    EXPECT_EQ(id, 9);
    EXPECT_EQ(memoText(), "");
}

// Long texts (a server's text column, read as WideMemo) into a text blob and a long VARCHAR,
// inside full blocks and after them; a NULL one arrives empty.
TEST_P(TableCopierBlocks, LongTextsTravelInBlocks) {
    std::string port;
    CORVANE_REQUIRE_POSTGRES(port);
    usePostgres(port);
    // Runs of the suite may share the cluster.
    const std::string table = "jobs_note_" + std::to_string(getpid()) +
                              (GetParam() == ArchiveKind::SERVER ? "_server" : "_embedded");
    postgres("DROP TABLE IF EXISTS " + table + "; CREATE TABLE " + table +
             " (id int4, nota text, breve text);"
             "INSERT INTO " +
             table +
             " SELECT i, 'Città ' || i || ' ' || repeat('èx', 60000), repeat('ù', 5000) "
             "FROM generate_series(1, 9) AS i;"
             "UPDATE " +
             table + " SET nota = NULL, breve = NULL WHERE id = 6;");
    archive(
        "CREATE TABLE NOTE (ID INTEGER NOT NULL PRIMARY KEY, NOTA BLOB SUB_TYPE TEXT, "
        "BREVE VARCHAR(8000))");

    jobs::TableCopier blocks = copierWithBlocksOf(4);
    {
        source::Query query(sourceConnection);
        query.open("SELECT id, nota, breve FROM " + table + " ORDER BY id");
        ASSERT_EQ(query.field(1).type, source::FieldType::WIDE_MEMO);
        EXPECT_EQ(blocks.copy(query, "NOTE"), (jobs::CopyCounts{9, 9, 0}));
    }
    // The query's reading has ended: the table can go.
    postgres("DROP TABLE IF EXISTS " + table + ";");

    std::string repeated;
    for (int i = 0; i < 60000; ++i) {
        repeated += "èx";
    }
    std::string shortText;
    for (int i = 0; i < 5000; ++i) {
        shortText += "ù";
    }
    int id = 0;
    forEachArchiveRow("SELECT ID, NOTA, BREVE FROM NOTE ORDER BY ID", [&](fb::Statement& read) {
        ++id;
        SCOPED_TRACE("row " + std::to_string(id));
        EXPECT_EQ(read.asInteger("ID"), id);
        EXPECT_EQ(read.asString("NOTA"),
                  id == 6 ? "" : "Città " + std::to_string(id) + " " + repeated);
        EXPECT_EQ(read.asString("BREVE"), id == 6 ? "" : shortText);
    });
    EXPECT_EQ(id, 9);
    EXPECT_EQ(memoText(), "");
}

INSTANTIATE_TEST_SUITE_P(ArchiveKinds, TableCopierBlocks, archiveKinds, archiveKindName);

}  // namespace
}  // namespace corvane::test
