/*
 * Finds the point an incremental copy reads on from, in two steps that share one QueryParameter.
 * The catalogue is asked first for the column's type, which fixes the parameter's kind and gives
 * it a starting value. The table's MAX is then read in the same transaction, and the kind decides
 * both how the SELECT is written and which member receives the result. A column that is missing or
 * of an unsupported type throws in the first step, before the table is queried.
 */
#include "jobs/HighWater.h"

#include <charconv>
#include <cstdio>
#include <limits>

#include "platform/firebird/SqlIdentifier.h"
#include "platform/firebird/Statement.h"
#include "platform/rtl/Error.h"
#include "platform/rtl/TextCase.h"

namespace corvane::jobs {

namespace {

using Kind = source::QueryParameter::Kind;

// The catalogue's codes of the column types (RDB$FIELDS.RDB$FIELD_TYPE).
enum FieldTypeCode {
    SMALLINT_TYPE = 7,
    INTEGER_TYPE = 8,
    FLOAT_TYPE = 10,
    DATE_TYPE = 12,
    TIME_TYPE = 13,
    CHAR_TYPE = 14,
    BIGINT_TYPE = 16,
    BOOLEAN_TYPE = 23,
    DOUBLE_TYPE = 27,
    TIMESTAMP_TYPE = 35,
    VARCHAR_TYPE = 37,
};

// The lowest decimal of `precision` digits, `scale` of them after the point.
std::string lowestDecimal(int precision, int scale) {
    const int whole = precision > scale ? precision - scale : 0;
    std::string text = "-" + (whole > 0 ? std::string(static_cast<std::size_t>(whole), '9') : "0");
    if (scale > 0) {
        text += "." + std::string(static_cast<std::size_t>(scale), '9');
    }
    return text;
}

// Reads the server's text by position, so it depends on that layout. Both column types come
// through here, and the number of fields sscanf filled tells a date from a timestamp.
source::QueryParameter::Moment momentOf(const std::string& text) {
    // The server writes "YYYY-MM-DD" for a date, "YYYY-MM-DD HH:MM:SS.FFFF" for a timestamp.
    source::QueryParameter::Moment moment;
    char fraction[16] = {};
    const int fields =
        std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d.%9[0-9]", &moment.year, &moment.month,
                    &moment.day, &moment.hour, &moment.minute, &moment.second, fraction);
    // Three fields are a date and six or seven a timestamp without or with its fraction. Fewer
    // than three, or a time cut short (four or five), is refused rather than completed with zeros.
    if (fields != 3 && fields < 6) {
        throw Error("The archive gave the date \"" + text + "\", which cannot be read");
    }
    // The fraction's digits, padded to nanoseconds.
    std::string digits = fraction;
    // Padding on the right keeps the place value: "1230" becomes "123000000", which is 0.123 s.
    // With no fraction the nine zeros give 0.
    digits.resize(9, '0');
    std::from_chars(digits.data(), digits.data() + digits.size(), moment.nanoseconds);
    return moment;
}

}  // namespace

source::QueryParameter highWaterKind(fb::Database& database, fb::Transaction& transaction,
                                     const std::string& table, const std::string& column) {
    fb::Statement query(database, transaction);
    // A column's type is stored with its domain in RDB$FIELDS, which RDB$FIELD_SOURCE points to,
    // hence the join.
    query.prepare(
        "SELECT F.RDB$FIELD_TYPE AS FIELD_TYPE, COALESCE(F.RDB$FIELD_SCALE, 0) AS FIELD_SCALE, "
        "COALESCE(F.RDB$FIELD_PRECISION, 0) AS FIELD_PRECISION "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = CAST(:TABLE_NAME AS VARCHAR(255)) "
        "AND RF.RDB$FIELD_NAME = CAST(:COLUMN_NAME AS VARCHAR(255))");
    query.setText("TABLE_NAME", fb::catalogueName(table));
    query.setText("COLUMN_NAME", fb::catalogueColumnName(column));
    query.execute();
    if (!query.fetch()) {
        throw Error("Incrementale=" + column + ": the archive table " + table + " has no column " +
                    fb::catalogueColumnName(column));
    }
    const int type = query.asInteger("FIELD_TYPE");
    // The catalogue stores the scale as a negative power of ten: -2 means two decimals and becomes
    // 2 here.
    const int scale = -query.asInteger("FIELD_SCALE");
    int precision = query.asInteger("FIELD_PRECISION");
    source::QueryParameter value;
    switch (type) {
        case SMALLINT_TYPE:
        case INTEGER_TYPE:
        case BIGINT_TYPE:
            if (scale > 0) {
                if (precision == 0) {
                    // Without a recorded precision, the storage size decides: 4, 9 and 18 are the
                    // most digits that 16, 32 and 64 bits hold whatever the digits are.
                    precision = type == SMALLINT_TYPE ? 4 : type == INTEGER_TYPE ? 9 : 18;
                }
                value.kind = Kind::DECIMAL;
                value.precision = precision;
                value.scale = scale;
                value.text = lowestDecimal(precision, scale);
            } else if (type == SMALLINT_TYPE) {
                value.kind = Kind::SMALL_INT;
                value.integer = std::numeric_limits<std::int16_t>::min();
            } else if (type == INTEGER_TYPE) {
                value.kind = Kind::INTEGER;
                value.integer = std::numeric_limits<std::int32_t>::min();
            } else {
                value.kind = Kind::BIG_INT;
                value.integer = std::numeric_limits<std::int64_t>::min();
            }
            break;
        case FLOAT_TYPE:
        case DOUBLE_TYPE:
            value.kind = Kind::DOUBLE;
            // lowest() and not min(), which for a floating type is the smallest positive value.
            value.number = std::numeric_limits<double>::lowest();
            break;
        case DATE_TYPE:
            // Dates, timestamps and texts set only the kind, so their starting value is the one a
            // new QueryParameter holds.
            value.kind = Kind::DATE;
            break;
        case TIMESTAMP_TYPE:
            value.kind = Kind::TIMESTAMP;
            break;
        case CHAR_TYPE:
        case VARCHAR_TYPE:
            value.kind = Kind::TEXT;
            break;
        default:
            throw Error("Incrementale=" + column + ": the column " +
                        fb::catalogueColumnName(column) + " of " + table + " is of a type (" +
                        (type == TIME_TYPE      ? std::string("TIME")
                         : type == BOOLEAN_TYPE ? std::string("BOOLEAN")
                                                : "code " + std::to_string(type)) +
                        ") that cannot mark how far the archive goes; name a column of numbers, "
                        "dates, timestamps or texts");
    }
    return value;
}

HighWater highWater(fb::Database& database, fb::Transaction& transaction, const std::string& table,
                    const std::string& column) {
    // This must come first: the kind shapes the SELECT below, and the starting value stays in
    // place when there is no maximum.
    HighWater mark{highWaterKind(database, transaction, table, column)};
    source::QueryParameter& value = mark.value;
    const std::string name = fb::sqlIdentifier(fb::catalogueColumnName(column));
    // Exact numbers, dates and timestamps come as the server writes them, so that nothing is
    // rounded up past a row the archive does not hold yet.
    const bool asText = value.kind != Kind::DOUBLE && value.kind != Kind::TEXT;
    fb::Statement query(database, transaction);
    query.prepare("SELECT " +
                  (asText ? "CAST(MAX(" + name + ") AS VARCHAR(48))" : "MAX(" + name + ")") +
                  " AS ULTIMO FROM " + fb::sqlIdentifier(fb::catalogueName(table)));
    query.execute();
    // MAX without GROUP BY gives one row even for an empty table, so NULL is the usual sign that
    // there is no value.
    if (!query.fetch() || query.isNull("ULTIMO")) {
        mark.empty = true;
        return mark;
    }
    switch (value.kind) {
        case Kind::SMALL_INT:
        case Kind::INTEGER:
        case Kind::BIG_INT: {
            const std::string text = query.asString("ULTIMO");
            std::from_chars(text.data(), text.data() + text.size(), value.integer);
            break;
        }
        case Kind::DECIMAL:
            value.text = query.asString("ULTIMO");
            break;
        case Kind::DOUBLE:
            value.number = query.asFloat("ULTIMO");
            break;
        case Kind::DATE:
        case Kind::TIMESTAMP:
            value.moment = momentOf(query.asString("ULTIMO"));
            break;
        case Kind::TEXT:
            value.text = query.asString("ULTIMO");
            break;
    }
    return mark;
}

}  // namespace corvane::jobs
