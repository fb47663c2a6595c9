/*
 * Fills a DestinationTable from three catalogue queries run one after another on the same
 * statement: columns first, then active unique indexes, then active triggers. The columns also
 * decide whether the table exists, and the later queries are skipped when it does not. The name is
 * compared exactly as given.
 */
#include "app/DestinationTable.h"

#include "platform/firebird/SqlIdentifier.h"
#include "platform/firebird/Statement.h"
#include "platform/rtl/TextCase.h"

namespace corvane {

namespace {

// A BEFORE trigger's type is odd; its one to three actions sit in two bits each of type + 1
// from bit 1 on, 1 being INSERT (1 is BEFORE INSERT, 17 BEFORE INSERT OR UPDATE, ...).
bool firesBeforeInsert(int type) {
    if (type % 2 != 1) {
        return false;
    }
    // The shifts 1, 3 and 5 read the three action slots. Type 17 gives 18, binary 10010, whose
    // first slot is 01, so it fires on INSERT; type 3 gives 4, whose first slot is 10 and the
    // others 00, so it does not.
    for (int shift = 1; shift <= 5; shift += 2) {
        if (((type + 1) >> shift & 3) == 1) {
            return true;
        }
    }
    return false;
}

}  // namespace

DestinationTable describeDestination(fb::Database& database, fb::Transaction& transaction,
                                     const std::string& name) {
    DestinationTable table;
    fb::Statement query(database, transaction);
    // NOT NULL may sit on the column or on its domain, and so may a default, so both catalogue
    // rows are consulted. The name is trimmed because the catalogue pads it with blanks.
    query.prepare(
        "SELECT TRIM(TRAILING FROM RF.RDB$FIELD_NAME) AS FIELD_NAME, "
        "IIF((RF.RDB$NULL_FLAG = 1 OR F.RDB$NULL_FLAG = 1) AND RF.RDB$DEFAULT_SOURCE IS NULL "
        "AND F.RDB$DEFAULT_SOURCE IS NULL AND RF.RDB$IDENTITY_TYPE IS NULL "
        "AND F.RDB$COMPUTED_BLR IS NULL, 1, 0) AS NEEDS_VALUE, "
        "IIF(F.RDB$FIELD_TYPE IN (14, 37), COALESCE(F.RDB$CHARACTER_LENGTH, 0), 0) AS CHARACTERS "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = CAST(:TABLE_NAME AS VARCHAR(255)) "
        "ORDER BY RF.RDB$FIELD_POSITION");
    query.setText("TABLE_NAME", name);
    query.execute();
    while (query.fetch()) {
        table.columns.push_back({query.asString("FIELD_NAME"),
                                 query.asInteger("NEEDS_VALUE") == 1,
                                 static_cast<std::size_t>(query.asInteger("CHARACTERS"))});
    }
    // No column rows means no such table; the flags below then keep their false defaults.
    table.exists = !table.columns.empty();
    if (!table.exists) {
        return table;
    }

    query.prepare(
        "SELECT COUNT(*) AS KEYS FROM RDB$INDICES I WHERE I.RDB$RELATION_NAME = "
        "CAST(:TABLE_NAME AS VARCHAR(255)) AND I.RDB$UNIQUE_FLAG = 1 "
        "AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0");
    query.setText("TABLE_NAME", name);
    query.execute();
    table.uniqueKey = query.fetch() && query.asInteger("KEYS") > 0;

    // Types from 8192 up belong to database and DDL triggers, which the bit test above does not
    // cover.
    query.prepare(
        "SELECT T.RDB$TRIGGER_TYPE AS TRIGGER_TYPE FROM RDB$TRIGGERS T "
        "WHERE T.RDB$RELATION_NAME = CAST(:TABLE_NAME AS VARCHAR(255)) "
        "AND COALESCE(T.RDB$TRIGGER_INACTIVE, 0) = 0 AND T.RDB$TRIGGER_TYPE < 8192 "
        "AND COALESCE(T.RDB$SYSTEM_FLAG, 0) = 0");
    query.setText("TABLE_NAME", name);
    query.execute();
    while (query.fetch()) {
        // One matching trigger is enough; later rows cannot reset the flag.
        table.fillingTrigger =
            table.fillingTrigger || firesBeforeInsert(query.asInteger("TRIGGER_TYPE"));
    }
    return table;
}

}  // namespace corvane
