#include "jobs/SourceReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/source/Connection.h"
#include "platform/source/Query.h"
#include "support/ErrorOf.h"
#include "support/HostPath.h"
#include "support/Script.h"
#include "support/TempDir.h"

namespace corvane::test {
namespace {

class SourceReader : public ::testing::Test {
protected:
    void SetUp() override {
        file = temp.file("sorgente.db");
        // Rows 1..n with a text column that holds a number everywhere but where told.
        runSqlite(file,
                  "CREATE TABLE src (ID INTEGER, CODE VARCHAR(10));"
                  "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 100) "
                  "INSERT INTO src SELECT i, CAST(i * 10 AS TEXT) FROM c;"
                  "UPDATE src SET CODE = 'dieci' WHERE ID = 37;");
        connection.open({"SQLite3", "", hostPath(file), "", "", ""});
    }

    // The IDs of every block the reader hands over, block by block.
    std::vector<std::vector<int>> blocksOf(source::Query& query, std::size_t rowsPerBlock,
                                           std::size_t depth = 4) {
        jobs::SourceReader reader(query, {jobs::Binding::INTEGER, jobs::Binding::TEXT},
                                  rowsPerBlock, depth);
        std::vector<std::vector<int>> blocks;
        while (const jobs::RowBlock* block = reader.next()) {
            blocks.emplace_back();
            for (std::size_t row = 0; row < block->size(); ++row) {
                blocks.back().push_back(block->value(row, 0).integer);
                EXPECT_EQ(block->value(row, 1).text,
                          blocks.back().back() == 37 ? "dieci"
                                                     : std::to_string(blocks.back().back() * 10));
            }
        }
        EXPECT_EQ(reader.next(), nullptr) << "the end is said again";
        return blocks;
    }

    TempDir temp{"source-reader"};
    std::string file;
    source::Connection connection;
};

std::vector<int> ids(int first, int last) {
    std::vector<int> result;
    for (int id = first; id <= last; ++id) {
        result.push_back(id);
    }
    return result;
}

// Rows 1..rows in blocks of `size`, the last one shorter.
std::vector<std::vector<int>> blocksOfRows(int rows, int size) {
    std::vector<std::vector<int>> blocks;
    for (int first = 1; first <= rows; first += size) {
        blocks.push_back(ids(first, std::min(rows, first + size - 1)));
    }
    return blocks;
}

TEST_F(SourceReader, HandsOverEveryRowInSourceOrderInBlocksOfTheSizeAsked) {
    struct Case {
        const char* name;
        int rows;
        std::size_t rowsPerBlock;
        std::size_t depth;
        std::vector<std::vector<int>> blocks;
    };
    const std::vector<Case> cases{
        {"no rows", 0, 8, 4, {}},
        {"one row", 1, 8, 4, {{1}}},
        {"one less than a block", 7, 8, 4, {ids(1, 7)}},
        {"exactly one block", 8, 8, 4, {ids(1, 8)}},
        {"one more than a block", 9, 8, 4, {ids(1, 8), {9}}},
        {"several blocks through a pool of two", 30, 10, 2, {ids(1, 10), ids(11, 20), ids(21, 30)}},
        {"blocks of one row", 3, 1, 2, {{1}, {2}, {3}}},
        // The reader sleeps until half the pool is free, then fills it all.
        {"many blocks through a pool of eight", 100, 3, 8, blocksOfRows(100, 3)},
        {"many blocks through a pool of five", 100, 7, 5, blocksOfRows(100, 7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        source::Query query(connection);
        query.open("SELECT ID, CODE FROM src WHERE ID <= " + std::to_string(c.rows) +
                   " ORDER BY ID");
        EXPECT_EQ(blocksOf(query, c.rowsPerBlock, c.depth), c.blocks);
        EXPECT_TRUE(query.isOpen());
        EXPECT_TRUE(query.eof());
    }
}

// Rows of long texts fill a block up to its share of the bytes read ahead (a quarter here, with
// four blocks), not up to its rows: the block that reaches the share is full.
TEST_F(SourceReader, LongTextsTravelAFewToABlock) {
    runSqlite(file,
              "CREATE TABLE docs (ID INTEGER, DOC TEXT);"
              "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 20) "
              "INSERT INTO docs SELECT i, printf('%.*c', i * 1000, 'x') FROM c;");
    struct Case {
        const char* name;
        std::size_t bytesAhead;
        std::vector<std::vector<int>> blocks;
    };
    const std::vector<Case> cases{
        {"every row within the share", 4 * 1000 * 1000, {ids(1, 16), ids(17, 20)}},
        // 1 + 2 + ... + 8 = 36 thousand bytes reach the share of 35,000, then 9 + ... + 12.
        {"a few rows to a share",
         4 * 35000,
         {ids(1, 8), ids(9, 12), ids(13, 15), ids(16, 18), ids(19, 20)}},
        {"each row beyond the share", 4 * 500, blocksOfRows(20, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        source::Query query(connection);
        query.open("SELECT ID, DOC FROM docs ORDER BY ID");
        jobs::SourceReader reader(query, {jobs::Binding::INTEGER, jobs::Binding::TEXT}, 16, 4,
                                  c.bytesAhead);
        std::vector<std::vector<int>> blocks;
        while (const jobs::RowBlock* block = reader.next()) {
            blocks.emplace_back();
            std::size_t bytes = 0;
            for (std::size_t row = 0; row < block->size(); ++row) {
                const int id = block->value(row, 0).integer;
                blocks.back().push_back(id);
                EXPECT_EQ(block->value(row, 1).text, std::string(id * 1000, 'x'));
                bytes += id * 1000;
            }
            EXPECT_EQ(block->bytes(), bytes);
        }
        EXPECT_EQ(blocks, c.blocks);
    }
}

// A writer that holds back leaves the reader waiting with its pool full: the rows read ahead
// are those of four blocks of one long text each, however many rows a block may take.
TEST_F(SourceReader, WhatIsReadAheadIsBoundedByTheBytesOfTheTexts) {
    runSqlite(file,
              "CREATE TABLE docs (ID INTEGER, DOC TEXT);"
              "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 50) "
              "INSERT INTO docs SELECT i, printf('%.*c', 100000, 'x') FROM c;");
    source::Query query(connection);
    query.open("SELECT ID, DOC FROM docs ORDER BY ID");
    {
        jobs::SourceReader reader(query, {jobs::Binding::INTEGER, jobs::Binding::TEXT}, 64, 4,
                                  4 * 100000);
        const jobs::RowBlock* block = reader.next();
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->size(), 1u);
        // Time for the reader to fill what it may.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ASSERT_FALSE(query.eof());
    EXPECT_LE(query.asInteger(0), 5);
}

TEST_F(SourceReader, AReadingErrorArrivesAfterTheRowsReadBeforeIt) {
    source::Query query(connection);
    query.open("SELECT ID, CODE FROM src ORDER BY ID");
    // CODE read as an integer: row 37 holds a word.
    jobs::SourceReader reader(query, {jobs::Binding::INTEGER, jobs::Binding::INTEGER}, 10);
    std::vector<int> handed;
    const std::string message = messageOf<std::runtime_error>([&] {
        while (const jobs::RowBlock* block = reader.next()) {
            for (std::size_t row = 0; row < block->size(); ++row) {
                handed.push_back(block->value(row, 0).integer);
                EXPECT_EQ(block->value(row, 1).integer, handed.back() * 10);
            }
        }
    });
    EXPECT_EQ(handed, ids(1, 36));
    EXPECT_NE(message.find("dieci"), std::string::npos) << message;
}

TEST_F(SourceReader, AWriterThatStopsEarlyEndsTheReaderWhileItWaitsForABlock) {
    source::Query query(connection);
    query.open("SELECT ID, CODE FROM src ORDER BY ID");
    {
        jobs::SourceReader reader(query, {jobs::Binding::INTEGER, jobs::Binding::TEXT}, 5, 2);
        const jobs::RowBlock* block = reader.next();
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->value(0, 0).integer, 1);
        // Leaving the scope with 95 rows unread must not wait for them.
    }
    // The reader went no further than the blocks of its pool.
    ASSERT_FALSE(query.eof());
    EXPECT_LE(query.asInteger(0), 11);
}

}  // namespace
}  // namespace corvane::test
