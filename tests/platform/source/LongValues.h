#pragma once
/// Shared shape of the per-driver tests of long values: columns of long types, whatever size
/// their driver declares for them, filled with documents from empty to megabytes and read back
/// whole.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/source/Connection.h"

namespace corvane::test {

/// A well-formed XML document of exactly `bytes` bytes (none for 0), its lines numbered and
/// holding `word`, so that a piece of it lost, doubled or moved shows.
std::string longDocument(std::size_t bytes, const std::string& word = "taglio");

struct LongColumn {
    const char* declaration;  // SQL type as written in CREATE TABLE
    const char* before;       // written around the text literal of a value (a cast to bytes)
    const char* after;
};

/// Makes `table` with columns c0, c1, ... of `columns`, one row of documents per size (id from
/// 1) and a row of NULLs, then reads it back: every value whole, the NULLs as NULL.
void expectLongValuesWhole(const source::ConnectionValues& values, source::Connection& connection,
                           const std::string& table, const std::vector<LongColumn>& columns,
                           const std::vector<std::size_t>& sizes,
                           const std::string& word = "taglio");

}  // namespace corvane::test
