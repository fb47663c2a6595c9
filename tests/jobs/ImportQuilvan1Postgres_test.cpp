// The carton import on a server source whose view has typed timestamp and numeric columns, as a
// SQL Server source gives them, which SQLite cannot report.

#include <memory>
#include <string>
#include <vector>

#include "jobs/ImportQuilvan1.h"
#include "jobs/JobsFixture.h"
#include "platform/source/Connection.h"
#include "support/CartonTables.h"
#include "support/PostgresDatabase.h"
#include "support/PostgresPort.h"

namespace corvane::test {
namespace {

// Runs the carton import against a PostgreSQL view and checks the texts it stores and what it
// reports when that view is gone. SetUp builds a table with a view over it, opens a new source
// connection on the run and gives the archive one known article, A1. The tests add source lines
// through pgSource, call the job on run, then read back the memo and WAYDATI2. The connection
// relies on the database held by pgSource, so it is opened after that exists and closed before it
// is released.
class ImportQuilvan1Postgres : public JobsFixture {
protected:
    void SetUp() override {
        JobsFixture::SetUp();
        std::string port;
        CORVANE_REQUIRE_POSTGRES(port);
        // A database of its own: the view's name is fixed.
        pgSource = std::make_unique<PostgresDatabase>(port, "corvane_cartoni");
        pgSource->run(
            "CREATE TABLE casse_cartoni_righe (scr_codsoc varchar(4), scd_numordine int4, "
            "scd_numcart varchar(20), scd_codart varchar(20), scd_lotto varchar(20), "
            "scd_dtscadenza timestamp, scd_qta numeric(22,3));"
            "CREATE VIEW vw_casse_cartoni AS SELECT * FROM casse_cartoni_righe;");
        run->setSource(std::make_unique<source::Connection>());
        run->sourceConnection()->open(pgSource->connectionValues());
        archive(cartonArchiveTables());
        archive("INSERT INTO WAYDATI1 VALUES (1, 'A1', '08012345678901')");
    }
    void TearDown() override {
        run->closeSource();
        pgSource.reset();
    }

    std::unique_ptr<PostgresDatabase> pgSource;
};

TEST_F(ImportQuilvan1Postgres, TypedExpiryAndQuantityMakeTheText) {
    // C01 shows how a text is put together: 01, the GTIN, 17, the expiry as 311225, 30, the
    // quantity 24, 10, the lot L123. C02 has two lines and takes the larger quantity, 14, and the
    // later expiry, 050326. Fractions are cut towards zero, so 12.900 gives 12 and -3.700 gives
    // -3. C08 has two lots and must give no row.
    pgSource->run(
        "INSERT INTO casse_cartoni_righe VALUES "
        "('QV01', 7100, 'C01', 'A1', 'L123', '2025-12-31 00:00', 24.000),"
        "('QV01', 7100, 'C02', 'A1', 'L5', '2026-01-10 08:00', 10.000),"
        "('QV01', 7101, 'C02', 'A1', 'L5', '2026-03-05 14:30', 14.000),"
        "('QV01', 7100, 'C03', 'A1', 'L6', '2026-06-30 23:59:59.999', 12.900),"
        "('QV01', 7100, 'C04', 'A1', 'L7', '2026-06-30 00:00', 0.500),"
        "('QV01', 7100, 'C05', 'A1', 'L8', '2026-06-30 00:00', -3.700),"
        "('QV01', 7100, 'C06', 'A1', 'L9', NULL, NULL),"
        "('QV01', 7100, 'C07', 'A1', 'L1', '2026-06-30 00:00', 9007199254740993.500),"
        "('QV01', 7100, 'C08', 'A1', 'L1', '2026-06-30 00:00', 1),"
        "('QV01', 7100, 'C08', 'A1', 'L2', '2026-06-30 00:00', 1),"
        "('QV01', 7100, 'C09', 'B7', 'L1', '2026-06-30 00:00', 2);");

    // An article without a GTIN is no failure: B7 is named in the memo, its carton is stored with
    // an empty text, and the result stays true.
    EXPECT_TRUE(jobs::ImportQuilvan1(*run));
    EXPECT_EQ(memoText(), "B7 non trovato");
    // The server groups in an order of its own; the rows are read back by carton.
    EXPECT_EQ(archiveRows("SELECT DESCRIZIONE1, DESCRIZIONE3, DESCRIZIONE2 FROM WAYDATI2 ORDER "
                          "BY DESCRIZIONE1"),
              (std::vector<std::string>{
                  "C01|A1|010801234567890117311225302410L123",
                  "C02|A1|010801234567890117050326301410L5",
                  "C03|A1|010801234567890117300626301210L6",
                  "C04|A1|01080123456789011730062630010L7",
                  "C05|A1|01080123456789011730062630-310L8",
                  "C06|A1|01080123456789011730129930010L9",
                  // Beyond what a double holds: 9007199254740994 there.
                  "C07|A1|01080123456789011730062630900719925474099310L1",
                  "C09|B7|",
              }));
    // C01 to C07 and C09 make eight rows. Arrival order is not fixed, so no id can be tied to a
    // carton; only their being distinct is checked.
    EXPECT_EQ(archiveRows("SELECT COUNT(DISTINCT ID) FROM WAYDATI2"),
              std::vector<std::string>{"8"});
}

TEST_F(ImportQuilvan1Postgres, ASourceQueryTheServerRefusesIsReported) {
    pgSource->run("DROP VIEW vw_casse_cartoni;");

    // A refused source query comes back as false with the server's message in the memo, not as an
    // exception.
    EXPECT_FALSE(jobs::ImportQuilvan1(*run));
    EXPECT_EQ(memoText(),
              "Errore query: ERROR: relation \"vw_casse_cartoni\" does not exist;\n"
              "Error while executing the query");
    EXPECT_TRUE(archiveRows("SELECT ID FROM WAYDATI2").empty());
}

}  // namespace
}  // namespace corvane::test
