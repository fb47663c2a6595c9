// The cutting machine's documents from a server source whose DataXML is a long Unicode text
// (PostgreSQL's text, as SQL Server's nvarchar(max) or xml), with characters beyond Latin.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "jobs/ImportZurno1.h"
#include "jobs/ZurnoFixture.h"
#include "platform/source/Connection.h"
#include "support/PostgresDatabase.h"
#include "support/PostgresPort.h"
#include "support/ZurnoDocuments.h"

namespace corvane::test {
namespace {

using Rows = std::vector<std::string>;

class ImportZurno1Postgres : public ZurnoFixture {
protected:
    void SetUp() override {
        ZurnoFixture::SetUp();
        std::string port;
        CORVANE_REQUIRE_POSTGRES(port);
        // The job's query names ProductionData bare: a database of its own.
        pgSource = std::make_unique<PostgresDatabase>(port, "zurno");
        pgSource->run("CREATE TABLE ProductionData (Id int4 PRIMARY KEY, DataXML text);");
        run->setSource(std::make_unique<source::Connection>());
        run->sourceConnection()->open(pgSource->connectionValues());
    }
    void TearDown() override {
        run->closeSource();
        pgSource.reset();
        ZurnoFixture::TearDown();
    }

    std::unique_ptr<PostgresDatabase> pgSource;
};

TEST_F(ImportZurno1Postgres, LongUnicodeDocumentsKeepTheirCharacters) {
    // A lay of many shapes makes a document of some tens of kilobytes.
    std::vector<ShapeValues> shapes;
    for (int i = 0; i < 400; ++i) {
        shapes.push_back({std::to_string(36 + i % 10), std::to_string(10 + i % 7),
                          "E:\\Модели\\Сапог женский 鞋 №7 — замша натуральная.mdl", "Заготовка"});
    }
    const std::string cut = cutDocument("1700000000", shapes);
    ASSERT_GT(cut.size(), 40000u);
    pgSource->run("INSERT INTO ProductionData VALUES (1, " + sqlText(cut) + "), (2, " +
                  sqlText(zurnoFixture("time-a100.xml")) + ");");

    EXPECT_TRUE(jobs::ImportZurno1(*run, 0, 7)) << memoText();

    EXPECT_EQ(memoText(),
              "Importo ProductionData: SELECT 7 AS ID_MACCHINA, Id, DataXML FROM ProductionData "
              "WHERE Id > 0\n");
    EXPECT_EQ(archiveRows("SELECT DATAXML FROM OEE_PRODUCTION_DATA WHERE ID = 1"), Rows{cut});
    // 10 sizes of 40 shapes each; the article is its first 30 characters, not bytes.
    EXPECT_EQ(productionRows(7), Rows{"1|1700000000|Сапог женский 鞋 №7 — замша нат|10|100|"
                                      "5197|95|2023-11-14 22:13:20|2023-11-14 22:14:55"});
    const Rows sizes = sizeRows(7);
    ASSERT_EQ(sizes.size(), 10u);
    EXPECT_EQ(sizes.front(), "1700000000|Сапог женский 鞋 №7 — замша нат|36|10|521");
}

}  // namespace
}  // namespace corvane::test
