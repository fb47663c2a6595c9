// Whole headless runs of the built program on long source values: cutting documents of a few
// hundred bytes to megabytes in a long text column (SQLite's NTEXT, which its driver declares
// 255 long, PostgreSQL's text), and a configured transfer of megabyte texts into a BLOB column.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ChildProcess.h"
#include "support/ArchiveSql.h"
#include "support/PostgresDatabase.h"
#include "support/PostgresPort.h"
#include "support/RunFolder.h"
#include "support/Script.h"
#include "support/SqlText.h"
#include "support/ZurnoArchive.h"
#include "support/ZurnoDocuments.h"

namespace corvane::test {
namespace {

using Rows = std::vector<std::string>;

// A cut document of lay `layId` of at least `bytes` bytes: shapes of sizes 36 to 45 with 1 to 7
// pieces each.
std::string cutDocumentOf(const std::string& layId, std::size_t bytes, int& pieces) {
    std::vector<ShapeValues> shapes;
    pieces = 0;
    const std::size_t oneShape = cutDocument(layId, {{"36", "1"}, {"36", "1"}}).size() -
                                 cutDocument(layId, {{"36", "1"}}).size();
    const std::size_t count = std::max<std::size_t>(bytes / oneShape, 1);
    for (std::size_t i = 0; i < count; ++i) {
        shapes.push_back({std::to_string(36 + i % 10), std::to_string(1 + i % 7)});
        pieces += static_cast<int>(1 + i % 7);
    }
    return cutDocument(layId, shapes);
}

// Two texts compared without printing megabytes.
void expectSameText(const std::string& actual, const std::string& expected,
                    const std::string& what) {
    EXPECT_TRUE(actual == expected)
        << what << ": " << actual.size() << " bytes where " << expected.size() << " were sent";
}

class CorvaneLongDocuments : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
        // Without its carriage returns, which the sqlite3 program drops from a script.
        std::string small = zurnoFixture("cut-a100.xml");
        std::erase(small, '\r');
        documents = {small, cutDocumentOf("1700000100", 50 * 1024, pieces[1]),
                     cutDocumentOf("1700000200", 5 * 1024 * 1024, pieces[2])};
        ASSERT_EQ(documents[0].size(), 818u);
        pieces[0] = 29;  // cut-a100.xml
    }

    // The source's ProductionData with the three documents, in a column declared `declaration`.
    std::string productionData(const std::string& declaration) const {
        std::string script =
            "CREATE TABLE ProductionData (Id INTEGER PRIMARY KEY, DataXML " + declaration + ");\n";
        for (std::size_t i = 0; i < documents.size(); ++i) {
            script += "INSERT INTO ProductionData VALUES (" + std::to_string(i + 1) + ", " +
                      sqlText(documents[i]) + ");\n";
        }
        return script;
    }

    ChildResult run(const std::vector<std::string>& arguments,
                    const std::vector<std::string>& environment = {}) const {
        std::string command = "cd '" + folder.temp.dir() + "' && exec ./corvane";
        for (const auto& argument : arguments) {
            command += " '" + argument + "'";
        }
        return runChild("/bin/sh", {"-c", command}, environment);
    }

    Rows archiveRows(const std::string& sql) const {
        return ArchiveFile(folder.archive()).rows(sql);
    }

    // Every document copied byte for byte and interpreted: one production row each, with the
    // pieces of all its shapes.
    void expectDocumentsInterpreted(const ChildResult& result) const {
        ASSERT_TRUE(result.exited) << result.err;
        EXPECT_EQ(result.status, 0) << result.out << result.err;
        EXPECT_NE(result.err.find("  records copied: 3\n  documents read: 3\n"
                                  "  records passed over: 0\n  production rows written: 3\n"),
                  std::string::npos)
            << result.err;
        for (std::size_t i = 0; i < documents.size(); ++i) {
            const Rows copied = archiveRows("SELECT DATAXML FROM OEE_PRODUCTION_DATA WHERE ID = " +
                                            std::to_string(i + 1));
            ASSERT_EQ(copied.size(), 1u);
            expectSameText(copied[0], documents[i], "document " + std::to_string(i + 1));
        }
        EXPECT_EQ(archiveRows("SELECT TOTALE_PEZZI FROM OEE_LB_PRODUZIONI ORDER BY IDOEE"),
                  (Rows{std::to_string(pieces[0]), std::to_string(pieces[1]),
                        std::to_string(pieces[2])}));
    }

    RunFolder folder{"app-long"};
    std::vector<std::string> documents;
    int pieces[3] = {};
};

TEST_F(CorvaneLongDocuments, SqliteNtextDocumentsOfEverySizeAreInterpreted) {
    folder.prepare();
    folder.createArchive(zurnoArchiveDefinitions());
    runSqlite(folder.sourceFile(), productionData("NTEXT"));

    expectDocumentsInterpreted(run({"-ImportZurno1", "0", "3"}));
}

// The driver reports TEXT as a long narrow text, a Memo, which the copier refuses as ever.
TEST_F(CorvaneLongDocuments, SqliteTextStaysARefusedMemo) {
    folder.prepare();
    folder.createArchive(zurnoArchiveDefinitions());
    runSqlite(folder.sourceFile(), productionData("TEXT"));

    const ChildResult result = run({"-ImportZurno1", "0", "3"});

    EXPECT_EQ(result.status, 1) << result.out << result.err;
    EXPECT_NE((result.out + result.err).find("Formato campo sconosciuto DataXML Memo"),
              std::string::npos)
        << result.out << result.err;
    EXPECT_EQ(archiveRows("SELECT COUNT(*) FROM OEE_PRODUCTION_DATA"), Rows{"0"});
}

class CorvaneLongDocumentsPostgres : public CorvaneLongDocuments {
protected:
    void SetUp() override {
        CORVANE_REQUIRE_POSTGRES(port);
        CorvaneLongDocuments::SetUp();
        // The job's query names ProductionData bare: a database of its own.
        source = std::make_unique<PostgresDatabase>(port, "app_long");
        folder.prepare({{"DBSORGENTE_DRIVER", "PostgreSQL Unicode"},
                        {"DBSORGENTE_SERVER", "127.0.0.1"},
                        {"DBSORGENTE_DB", source->connectionValues().database},
                        {"DBSORGENTE_USER", "postgres"}});
        folder.createArchive(zurnoArchiveDefinitions());
    }

    ChildResult runOnCluster(const std::vector<std::string>& arguments) const {
        // The parameter file has no port key; the driver takes the cluster's from libpq's.
        return run(arguments, {"PGPORT=" + port});
    }

    std::string port;
    std::unique_ptr<PostgresDatabase> source;
};

TEST_F(CorvaneLongDocumentsPostgres, TextDocumentsOfEverySizeAreInterpreted) {
    source->run(productionData("text"));

    expectDocumentsInterpreted(runOnCluster({"-ImportZurno1", "0", "3"}));
}

// bytea is read whole (see the source tests), but a Blob is a field the copier refuses.
TEST_F(CorvaneLongDocumentsPostgres, ByteaDocumentsAreARefusedBlob) {
    source->run(
        "CREATE TABLE ProductionData (Id INTEGER PRIMARY KEY, DataXML bytea);\n"
        "INSERT INTO ProductionData VALUES (1, convert_to(" +
        sqlText(documents[2]) + ", 'UTF8'));\n");

    const ChildResult result = runOnCluster({"-ImportZurno1", "0", "3"});

    EXPECT_EQ(result.status, 1) << result.out << result.err;
    EXPECT_NE((result.out + result.err).find("Formato campo sconosciuto dataxml Blob"),
              std::string::npos)
        << result.out << result.err;
}

// A configured transfer of megabyte texts into a BLOB column: each lands byte for byte.
TEST_F(CorvaneLongDocuments, AConfiguredTransferCopiesMegabyteTextsIntoABlob) {
    const std::string query = "SELECT ID, TESTO FROM DOCUMENTI";
    folder.prepare({}, "[Documenti]\r\nQuery=" + query + "\r\nTabellaDestinazione=DOCUMENTI\r\n");
    folder.createArchive(
        {"CREATE TABLE DOCUMENTI (ID INTEGER NOT NULL PRIMARY KEY, TESTO BLOB SUB_TYPE BINARY)"});
    runSqlite(folder.sourceFile(),
              "CREATE TABLE DOCUMENTI (ID INTEGER PRIMARY KEY, TESTO NTEXT);"
              "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 6) "
              "INSERT INTO DOCUMENTI SELECT i, hex(randomblob(512 * 1024)) FROM c;");

    const ChildResult result = run({});

    ASSERT_TRUE(result.exited) << result.err;
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_NE(result.err.find("Documenti -> DOCUMENTI: 6 read, 6 added"), std::string::npos)
        << result.err;
    const std::string sent = readCommand("sqlite3 '" + folder.sourceFile() +
                                         "' 'SELECT TESTO FROM DOCUMENTI ORDER BY ID'");
    std::string landed;
    for (const std::string& text : archiveRows("SELECT TESTO FROM DOCUMENTI ORDER BY ID")) {
        EXPECT_EQ(text.size(), 1024u * 1024u);
        landed += text + "\n";
    }
    expectSameText(landed, sent, "the six texts");
}

}  // namespace
}  // namespace corvane::test
