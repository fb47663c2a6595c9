/*
 * Reads the system tables to find the unique keys that can tell beforehand that an insert would
 * fail as a duplicate. keysToAskBy collects the unique indexes on plain columns, drops those the
 * insert does not fill and those a smaller key makes redundant, and returns the rest only if
 * onlyTheKeyCanRefuse finds nothing else that could refuse a row. An empty result therefore means
 * "do not ask first", not "no unique index". hasUniqueKey answers that second question, and it
 * counts indexes on expressions too.
 */
#include "jobs/UniqueKeys.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/firebird/Statement.h"

namespace corvane::jobs {

namespace {

// The comparison is exact, letter case and blanks included, so `columns` must hold the names as
// the catalogue does. The queries trim the catalogue's padding for the same reason.
std::optional<std::size_t> positionOf(const std::vector<std::string>& columns,
                                      const std::string& name) {
    auto found = std::find(columns.begin(), columns.end(), name);
    if (found == columns.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - columns.begin());
}

// True when inserting a row whose key is already held can only fail as a duplicate.
bool onlyTheKeyCanRefuse(fb::Database& database, fb::Transaction& transaction,
                         const std::string& table, const std::vector<std::string>& columns) {
    fb::Statement query(database, transaction);
    // Odd trigger types are the BEFORE ones, single or multi-action.
    query.prepare(
        "SELECT (SELECT COUNT(*) FROM RDB$TRIGGERS T WHERE T.RDB$RELATION_NAME = :TABLE_NAME "
        "AND COALESCE(T.RDB$TRIGGER_INACTIVE, 0) = 0 AND MOD(T.RDB$TRIGGER_TYPE, 2) = 1) "
        "AS BEFORE_TRIGGERS, "
        "(SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS C WHERE C.RDB$RELATION_NAME = "
        ":TABLE_NAME AND C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY') AS FOREIGN_KEYS "
        "FROM RDB$DATABASE");
    query.setText("TABLE_NAME", table);
    query.execute();
    // Type 3 (BEFORE UPDATE) is as odd as type 1 (BEFORE INSERT), so even a trigger that no insert
    // fires leaves the table without keys to ask by.
    if (!query.fetch() || query.asInteger("BEFORE_TRIGGERS") > 0 ||
        query.asInteger("FOREIGN_KEYS") > 0) {
        return false;
    }

    query.prepare(
        "SELECT TRIM(TRAILING FROM RF.RDB$FIELD_NAME) AS FIELD_NAME, "
        "IIF(F.RDB$VALIDATION_BLR IS NULL, 0, 1) AS CHECKED, "
        "IIF((RF.RDB$NULL_FLAG = 1 OR F.RDB$NULL_FLAG = 1) AND RF.RDB$DEFAULT_SOURCE IS NULL "
        "AND F.RDB$DEFAULT_SOURCE IS NULL AND RF.RDB$IDENTITY_TYPE IS NULL "
        "AND F.RDB$COMPUTED_BLR IS NULL, 1, 0) AS NEEDS_VALUE "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = :TABLE_NAME");
    query.setText("TABLE_NAME", table);
    query.execute();
    bool sound = true;
    while (query.fetch()) {
        // A column that needs a value does no harm when the insert names it; a domain's CHECK
        // counts whether the insert names the column or not.
        if (query.asInteger("CHECKED") == 1 ||
            (query.asInteger("NEEDS_VALUE") == 1 &&
             !positionOf(columns, query.asString("FIELD_NAME")))) {
            sound = false;
        }
    }
    return sound;
}

}  // namespace

bool hasUniqueKey(fb::Database& database, fb::Transaction& transaction, const std::string& table) {
    fb::Statement query(database, transaction);
    query.prepare(
        "SELECT 1 FROM RDB$INDICES WHERE RDB$RELATION_NAME = CAST(:TABLE_NAME AS VARCHAR(255)) "
        "AND RDB$UNIQUE_FLAG = 1 AND COALESCE(RDB$INDEX_INACTIVE, 0) = 0");
    query.setText("TABLE_NAME", table);
    query.execute();
    return query.fetch();
}

std::vector<KeyColumns> keysToAskBy(fb::Database& database, fb::Transaction& transaction,
                                    const std::string& table,
                                    const std::vector<std::string>& columns) {
    fb::Statement query(database, transaction);
    query.prepare(
        "SELECT TRIM(TRAILING FROM I.RDB$INDEX_NAME) AS INDEX_NAME, "
        "TRIM(TRAILING FROM S.RDB$FIELD_NAME) AS FIELD_NAME "
        "FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
        "WHERE I.RDB$RELATION_NAME = :TABLE_NAME AND I.RDB$UNIQUE_FLAG = 1 "
        "AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0 AND I.RDB$EXPRESSION_BLR IS NULL "
        "ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION");
    query.setText("TABLE_NAME", table);
    query.execute();

    std::vector<KeyColumns> keys;
    std::string index;
    bool covered = false;
    // Closes the index read last, dropping its key when one of its columns was missing from the
    // insert. `index` stays empty until the first row, so the call made for that row, or after an
    // empty result, does not pop from an empty vector.
    auto finish = [&] {
        if (!index.empty() && !covered) {
            keys.pop_back();
        }
    };
    while (query.fetch()) {
        std::string name = query.asString("INDEX_NAME");
        // The ORDER BY keeps the segments of an index together, so a change of name is enough to
        // tell that a new key begins.
        if (name != index) {
            finish();
            index = name;
            covered = true;
            keys.emplace_back();
        }
        std::optional<std::size_t> column = positionOf(columns, query.asString("FIELD_NAME"));
        if (column) {
            keys.back().push_back(*column);
        } else {
            covered = false;
        }
    }
    finish();
    // A key that holds all the columns of another adds nothing: a row found by it is found by
    // the other too.
    for (KeyColumns& key : keys) {
        // std::includes below needs sorted ranges; the order of the columns within the index is
        // given up for it.
        std::sort(key.begin(), key.end());
    }
    // With the shorter keys first, a key is compared with every kept key it could contain. From
    // {0, 2}, {1, 2} and {0}, the key {0} comes first, {0, 2} is dropped because it contains {0},
    // and {1, 2} stays. Of two indexes on the same columns only one remains, since equal sets
    // include each other.
    std::sort(keys.begin(), keys.end(),
              [](const KeyColumns& a, const KeyColumns& b) { return a.size() < b.size(); });
    std::vector<KeyColumns> needed;
    for (const KeyColumns& key : keys) {
        bool implied = std::any_of(needed.begin(), needed.end(), [&](const KeyColumns& smaller) {
            return std::includes(key.begin(), key.end(), smaller.begin(), smaller.end());
        });
        if (!implied) {
            needed.push_back(key);
        }
    }
    keys = std::move(needed);
    // The check costs two more catalogue queries, so it runs only when a key is left to protect.
    if (keys.empty() || !onlyTheKeyCanRefuse(database, transaction, table, columns)) {
        return {};
    }
    return keys;
}

}  // namespace corvane::jobs
