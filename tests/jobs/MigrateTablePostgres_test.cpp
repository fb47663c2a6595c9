// The copier on a server source whose columns carry the numeric, text and time types a
// SQL Server source gives, which SQLite cannot report.

#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "jobs/CopierFixture.h"
#include "platform/rtl/DateTime.h"
#include "platform/source/Query.h"
#include "support/ErrorOf.h"
#include "support/PostgresPort.h"

namespace corvane::test {
namespace {

// Gives each test a source table on a Postgres server, with one filled row and one row of NULLs,
// beside the archive kind under test.
class MigrateTablePostgres : public CopierFixture {
protected:
    void SetUp() override {
        CopierFixture::SetUp();
        // The base may have skipped or failed, and its return doesn't end this function; going on
        // would use an archive that isn't set up.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        std::string port;
        CORVANE_REQUIRE_POSTGRES(port);
        usePostgres(port);
        // Runs of the suite may share the cluster.
        table = "jobs_tipi_" + std::to_string(getpid()) +
                (GetParam() == ArchiveKind::SERVER ? "_server" : "_embedded");
        // The drop comes first because a process number can recur, and a run that was cut short
        // may have left its table. The value of grande, 9007199254740993, is 2^53 + 1, the first
        // whole number a double can't hold.
        postgres("DROP TABLE IF EXISTS " + table + ";" + "CREATE TABLE " + table +
                 " (id int4 PRIMARY KEY, piccolo int2, importo numeric(10,2), preciso "
                 "numeric(30,8), intero numeric(6,0), reale float8, nome varchar(20), nota text, "
                 "giorno date, momento timestamp, grande int8);"
                 "INSERT INTO " +
                 table +
                 " VALUES (1, -7, 12.34, 1.12345678, 123456, 2.5, 'città', 'nota lunga', "
                 "'2024-03-05', '2024-03-05 10:20:30', 9007199254740993),"
                 " (2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);");
    }
    // Runs even when SetUp returned early; the name is then still empty and there is nothing to
    // drop.
    void TearDown() override {
        if (!table.empty()) {
            postgres("DROP TABLE IF EXISTS " + table + ";");
        }
    }
    std::string table;
};

TEST_P(MigrateTablePostgres, CopiesServerTypesAndRefusesA64BitInteger) {
    archive(
        "CREATE TABLE TIPI (ID INTEGER NOT NULL PRIMARY KEY, PICCOLO SMALLINT, "
        "IMPORTO NUMERIC(10,2), PRECISO NUMERIC(18,8), INTERO INTEGER, REALE DOUBLE PRECISION, "
        "NOME VARCHAR(20), NOTA VARCHAR(100), GIORNO DATE, MOMENTO TIMESTAMP)");

    // Leaves out grande, the one column the copier refuses, so that the accepted types are copied
    // first.
    source::Query query(sourceConnection);
    query.open(
        "SELECT id, piccolo, importo, preciso, intero, reale, nome, nota, giorno, momento "
        "FROM " +
        table + " ORDER BY id");
    using source::FieldType;
    // One int-like, one small and one large decimal are told apart by precision and scale:
    // numeric(10,2) arrives as BCD, numeric(30,8) as FMT_BCD and numeric(6,0) as INTEGER.
    const std::vector<FieldType> kinds{
        FieldType::INTEGER, FieldType::SMALL_INT, FieldType::BCD,         FieldType::FMT_BCD,
        FieldType::INTEGER, FieldType::FLOAT,     FieldType::WIDE_STRING, FieldType::WIDE_MEMO,
        FieldType::DATE,    FieldType::DATE_TIME};
    // Must stop the test on a mismatch, since the loop reads the fields by position.
    ASSERT_EQ(query.fieldCount(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(query.field(i).type, kinds[i]) << query.field(i).name;
    }
    copy(query, "TIPI");

    // Row 2 shows each NULL stored as the empty value of its kind: 0 for numbers, printed with the
    // column's scale as 0.00, and an empty string for text.
    EXPECT_EQ(archiveRows("SELECT ID, PICCOLO, IMPORTO, PRECISO, INTERO, NOME, NOTA FROM TIPI "
                          "ORDER BY ID"),
              (std::vector<std::string>{"1|-7|12.34|1.12345678|123456|città|nota lunga",
                                        "2|0|0.00|0.00000000|0||"}));
    std::vector<std::vector<double>> times;
    // Times are compared as numbers of days, where a fraction may be rounded: the tolerance of
    // 1e-8 days is just under a millisecond. The NULLs of row 2 come back as 0.0.
    forEachArchiveRow(
        "SELECT REALE, GIORNO, MOMENTO FROM TIPI ORDER BY ID", [&times](fb::Statement& read) {
            times.push_back(
                {read.asFloat("REALE"), read.asDateTime("GIORNO"), read.asDateTime("MOMENTO")});
        });
    ASSERT_EQ(times.size(), 2u);
    EXPECT_DOUBLE_EQ(times[0][0], 2.5);
    EXPECT_DOUBLE_EQ(times[0][1], rtl::encodeDateTime({2024, 3, 5}));
    EXPECT_NEAR(times[0][2], rtl::encodeDateTime({2024, 3, 5, 10, 20, 30}), 1e-8);
    EXPECT_EQ(times[1], (std::vector<double>{0.0, 0.0, 0.0}));
    EXPECT_EQ(memoText(), "");

    // The archive column is a BIGINT and could hold the value, yet the copy is refused: the
    // decision rests on the source field's type, not on the destination.
    archive("CREATE TABLE GRANDI (ID INTEGER, GRANDE BIGINT)");
    query.open("SELECT id, grande FROM " + table + " ORDER BY id");
    EXPECT_EQ(test::messageOf<std::runtime_error>([&] { copy(query, "GRANDI"); }),
              "Formato campo sconosciuto grande LargeInt");
    // The memo is compared whole, which also shows that the first copy added no line to it.
    EXPECT_EQ(memoText(), "Errore import: Formato campo sconosciuto grande LargeInt");
    EXPECT_TRUE(archiveRows("SELECT * FROM GRANDI").empty());
}

// Whole numbers of fewer than ten digits read as integers under either name of the type, so a text
// column receives them as written, not as a decimal fraction.
TEST_P(MigrateTablePostgres, WholeDecimalsReachATextColumnAsWritten) {
    // The widest value, -999999999, has nine digits and so fits a 32-bit integer, whose limit is
    // 2147483647; ten digits might not.
    postgres("DROP TABLE IF EXISTS " + table + "_interi; CREATE TABLE " + table +
             "_interi (n numeric(5,0), d decimal(5,0), w decimal(9,0));"
             "INSERT INTO " +
             table + "_interi VALUES (123, 123, -999999999);");
    archive("CREATE TABLE INTERI (N VARCHAR(20), D VARCHAR(20), W VARCHAR(20))");

    source::Query query(sourceConnection);
    query.open("SELECT n, d, w FROM " + table + "_interi");
    copy(query, "INTERI");
    // The source's read transaction lasts until the query ends; the table cannot go before.
    query.close();
    postgres("DROP TABLE " + table + "_interi;");

    EXPECT_EQ(archiveRows("SELECT N, D, W FROM INTERI"),
              std::vector<std::string>{"123|123|-999999999"});
    EXPECT_EQ(memoText(), "");
}

// Runs each test above once per archive kind; the parameter also goes into the source table's
// name, so the kinds don't share a table.
INSTANTIATE_TEST_SUITE_P(ArchiveKinds, MigrateTablePostgres, archiveKinds, archiveKindName);

}  // namespace
}  // namespace corvane::test
