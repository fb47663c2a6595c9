/*
 * Chooses the key that an updating transfer matches rows by. One catalogue query lists the columns
 * of each candidate index in order of preference; updateKey groups them into keys and returns the
 * first whose columns are all among the query's. If none qualifies, the Error tells a table
 * without any key from a query that leaves key columns out.
 */
#include "jobs/UpdateKey.h"

#include <algorithm>

#include "platform/firebird/Statement.h"
#include "platform/rtl/Error.h"

namespace corvane::jobs {

namespace {

struct Key {
    std::string name;
    std::vector<std::string> columns;
};

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) {
        // The separator is chosen before the name is appended, so the first name gets none: "ID,
        // DAY".
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

}  // namespace

KeyColumns updateKey(fb::Database& database, fb::Transaction& transaction, const std::string& table,
                     const std::vector<std::string>& columns) {
    fb::Statement query(database, transaction);
    // The primary key first, then the others by name.
    query.prepare(
        "SELECT TRIM(TRAILING FROM I.RDB$INDEX_NAME) AS INDEX_NAME, "
        "TRIM(TRAILING FROM S.RDB$FIELD_NAME) AS FIELD_NAME, "
        "IIF(C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY', 0, 1) AS RANKING "
        "FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
        "LEFT JOIN RDB$RELATION_CONSTRAINTS C ON C.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
        "WHERE I.RDB$RELATION_NAME = CAST(:TABLE_NAME AS VARCHAR(255)) "
        "AND I.RDB$UNIQUE_FLAG = 1 AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0 "
        "AND I.RDB$EXPRESSION_BLR IS NULL "
        "ORDER BY 3, 1, S.RDB$FIELD_POSITION");
    query.setText("TABLE_NAME", table);
    query.execute();
    std::vector<Key> keys;
    while (query.fetch()) {
        const std::string index = query.asString("INDEX_NAME");
        // Rows of one index arrive next to each other, so comparing with the last key is enough.
        // An index that backs no constraint finds no partner in the LEFT JOIN and ranks 1, behind
        // the primary key.
        if (keys.empty() || keys.back().name != index) {
            keys.push_back({index, {}});
        }
        keys.back().columns.push_back(query.asString("FIELD_NAME"));
    }
    for (const Key& key : keys) {
        KeyColumns positions;
        for (const auto& name : key.columns) {
            const auto found = std::find(columns.begin(), columns.end(), name);
            if (found == columns.end()) {
                break;
            }
            positions.push_back(static_cast<std::size_t>(found - columns.begin()));
        }
        // A missing column ends the inner loop early and leaves `positions` short. For the key (A,
        // B, C) and a query giving A and C, it holds one position against three columns, and the
        // next key is tried. The positions returned keep the order of the index columns.
        if (positions.size() == key.columns.size()) {
            return positions;
        }
    }
    if (keys.empty()) {
        throw Error("Aggiorna=1 needs a primary key or a unique key on " + table +
                    " to find the rows to update, and " + table + " has none");
    }
    std::string list;
    for (const Key& key : keys) {
        // Semicolons part the keys and commas their columns, as in "ID; CODE, DAY", so the message
        // shows which columns belong together.
        list += (list.empty() ? "" : "; ") + joined(key.columns);
    }
    throw Error("Aggiorna=1 needs the query to give every column of a primary or unique key of " +
                table + " to find the rows to update; it leaves out a column of each (" + list +
                ")");
}

}  // namespace corvane::jobs
