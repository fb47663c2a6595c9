/*
 * Names, words and looks up the descending index on an incremental column. All three public
 * functions first turn table and column into their catalogue form, so that the DDL and the search
 * speak of the same objects.
 */
#include "jobs/IncrementalIndex.h"

#include "jobs/CreaOggetti.h"
#include "platform/firebird/SqlIdentifier.h"

namespace corvane::jobs {

namespace {

// The longest name Firebird 3 keeps, in bytes of UTF-8.
constexpr std::size_t longestName = 31;

// Cut at a character's first byte, never inside one.
std::string cutToName(std::string name) {
    if (name.size() <= longestName) {
        return name;
    }
    std::size_t end = longestName;
    // name[end] is the first byte to be dropped. While it continues a character the cut moves
    // back, so a two-byte character on bytes 31 and 32 is dropped whole and 30 bytes remain.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) {
        --end;
    }
    name.resize(end);
    return name;
}

}  // namespace

std::string incrementalIndexName(const std::string& table, const std::string& column) {
    return cutToName("IXD_" + fb::catalogueName(table) + "_" + fb::catalogueColumnName(column));
}

std::string incrementalIndexDdl(const std::string& table, const std::string& column) {
    return "CREATE DESCENDING INDEX " + fb::sqlIdentifier(incrementalIndexName(table, column)) +
           " ON " + fb::sqlIdentifier(fb::catalogueName(table)) + " (" +
           fb::sqlIdentifier(fb::catalogueColumnName(column)) + ")";
}

// Searches by table, column and direction, not by the name built above, so a suitable index under
// another name counts too.
std::string incrementalIndex(fb::Database& archive, const std::string& table,
                             const std::string& column) {
    return indiceSuColonne(archive, fb::catalogueName(table), fb::catalogueColumnName(column),
                           IndexOrder::DESCENDING);
}

}  // namespace corvane::jobs
