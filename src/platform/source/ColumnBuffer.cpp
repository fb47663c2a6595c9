#include "platform/source/ColumnBuffer.h"

#include <sqlext.h>
#include <sqlucode.h>

#include <cstring>

#include "platform/rtl/RawValue.h"
#include "platform/source/OdbcError.h"
#include "platform/source/TextConversion.h"
#include "platform/source/WideText.h"

namespace corvane::source {

namespace {

using Kind = SourceValue::Kind;

// SQL Server's largest bounded character and binary columns; beyond it a size means "max".
constexpr std::size_t LARGEST_BOUNDED = 8000;
constexpr SQLLEN PIECE_BYTES = 16384;

SQLLEN wideBytes(std::size_t characters) {
    // Every character may need a surrogate pair, plus the terminator.
    return static_cast<SQLLEN>((characters * 2 + 1) * sizeof(SQLWCHAR));
}

ColumnPlan fixedPlan(SQLSMALLINT cType, Kind kind, std::size_t bytes) {
    return {cType, kind, static_cast<SQLLEN>(bytes), false};
}

ColumnPlan boundedPlan(SQLSMALLINT cType, Kind kind, std::size_t size, SQLLEN bytes) {
    return {cType, kind, bytes, size == 0 || size > LARGEST_BOUNDED};
}

// A date is read as a timestamp at midnight, a time as one on day zero; `kind` says which parts
// the value has.
SourceValue fromTimestamp(const SQL_TIMESTAMP_STRUCT& stamp, Kind kind = Kind::TIMESTAMP) {
    SourceValue value;
    value.kind = kind;
    value.year = stamp.year;
    value.month = stamp.month;
    value.day = stamp.day;
    value.hour = stamp.hour;
    value.minute = stamp.minute;
    value.second = stamp.second;
    value.nanoseconds = stamp.fraction;
    return value;
}

SourceValue fromDate(const SQL_DATE_STRUCT& date) {
    return fromTimestamp({date.year, date.month, date.day, 0, 0, 0, 0}, Kind::DATE);
}

SourceValue fromTime(const SQL_TIME_STRUCT& time) {
    return fromTimestamp({0, 0, 0, time.hour, time.minute, time.second, 0}, Kind::TIME);
}

// A value of a fixed-size C type, or a complete text or byte string.
SourceValue decode(const ColumnPlan& plan, const unsigned char* bytes, std::size_t length) {
    SourceValue value;
    value.kind = plan.kind;
    switch (plan.cType) {
        case SQL_C_SBIGINT:
            value.integer = rtl::loadRaw<SQLBIGINT>(bytes);
            return value;
        case SQL_C_BIT:
            value.integer = bytes[0] != 0 ? 1 : 0;
            return value;
        case SQL_C_DOUBLE:
            value.number = rtl::loadRaw<double>(bytes);
            return value;
        case SQL_C_TYPE_DATE:
            return fromDate(rtl::loadRaw<SQL_DATE_STRUCT>(bytes));
        case SQL_C_TYPE_TIME:
            return fromTime(rtl::loadRaw<SQL_TIME_STRUCT>(bytes));
        case SQL_C_TYPE_TIMESTAMP:
            return fromTimestamp(rtl::loadRaw<SQL_TIMESTAMP_STRUCT>(bytes));
        case SQL_C_WCHAR: {
            WideString wide(length / sizeof(SQLWCHAR), 0);
            std::memcpy(wide.data(), bytes, wide.size() * sizeof(SQLWCHAR));
            value.text = fromWide(wide);
            if (plan.kind == Kind::DECIMAL) {
                value.text = normalizeDecimalText(value.text);
            }
            return value;
        }
        default:
            value.text.assign(reinterpret_cast<const char*>(bytes), length);
            return value;
    }
}

}  // namespace

ColumnPlan planColumn(const ColumnDescription& column) {
    switch (column.sqlType) {
        case SQL_TINYINT:
        case SQL_SMALLINT:
        case SQL_INTEGER:
        case SQL_BIGINT:
            return fixedPlan(SQL_C_SBIGINT, Kind::INTEGER, sizeof(SQLBIGINT));
        case SQL_BIT:
            return fixedPlan(SQL_C_BIT, Kind::BOOLEAN, sizeof(unsigned char));
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE:
            return fixedPlan(SQL_C_DOUBLE, Kind::FLOAT, sizeof(double));
        case SQL_DECIMAL:
        case SQL_NUMERIC:
            // As text, so that the digits of a decimal arrive exactly; sign, point and leading
            // zero come on top of the precision.
            return boundedPlan(SQL_C_WCHAR, Kind::DECIMAL, column.size, wideBytes(column.size + 3));
        case SQL_TYPE_DATE:
        case SQL_DATE:
            return fixedPlan(SQL_C_TYPE_DATE, Kind::DATE, sizeof(SQL_DATE_STRUCT));
        case SQL_TYPE_TIME:
        case SQL_TIME:
        case SQL_SERVER_TIME:
            return fixedPlan(SQL_C_TYPE_TIME, Kind::TIME, sizeof(SQL_TIME_STRUCT));
        case SQL_TYPE_TIMESTAMP:
        case SQL_TIMESTAMP:
            return fixedPlan(SQL_C_TYPE_TIMESTAMP, Kind::TIMESTAMP, sizeof(SQL_TIMESTAMP_STRUCT));
        case SQL_BINARY:
        case SQL_VARBINARY:
            return boundedPlan(SQL_C_BINARY, Kind::BYTES, column.size,
                               static_cast<SQLLEN>(column.size));
        case SQL_LONGVARBINARY:
            return {SQL_C_BINARY, Kind::BYTES, 0, true};
        case SQL_LONGVARCHAR:
        case SQL_WLONGVARCHAR:
        case SQL_SERVER_XML:
            return {SQL_C_WCHAR, Kind::TEXT, 0, true};
        default:
            return boundedPlan(SQL_C_WCHAR, Kind::TEXT, column.size, wideBytes(column.size));
    }
}

ColumnBuffer::ColumnBuffer(std::string columnName, const ColumnPlan& columnPlan, std::size_t rows)
    : name(std::move(columnName)),
      plan(columnPlan),
      data(static_cast<std::size_t>(plan.elementBytes) * rows),
      indicators(rows) {}

void ColumnBuffer::bind(const OdbcHandle& statement, SQLUSMALLINT columnNumber) {
    statement.check(SQLBindCol(statement.getHandle(), columnNumber, plan.cType, data.data(),
                               plan.elementBytes, indicators.data()),
                    "SQLBindCol");
}

SourceValue ColumnBuffer::valueAt(std::size_t row) const {
    const SQLLEN indicator = indicators[row];
    if (indicator == SQL_NULL_DATA) {
        return {};
    }
    const unsigned char* bytes = data.data() + row * static_cast<std::size_t>(plan.elementBytes);
    if (plan.cType != SQL_C_WCHAR && plan.cType != SQL_C_BINARY) {
        return decode(plan, bytes, static_cast<std::size_t>(plan.elementBytes));
    }
    const SQLLEN room = plan.cType == SQL_C_WCHAR
                            ? plan.elementBytes - static_cast<SQLLEN>(sizeof(SQLWCHAR))
                            : plan.elementBytes;
    if (indicator == SQL_NO_TOTAL || indicator > room) {
        // Only a driver that does not enforce the declared size gets here (SQLite does not).
        throw OdbcError("The value of column " + name + " is longer than the size its driver " +
                        "declared (" + std::to_string(room) + " bytes)");
    }
    return decode(plan, bytes, static_cast<std::size_t>(indicator));
}

SourceValue readColumn(const OdbcHandle& statement, SQLUSMALLINT columnNumber,
                       const ColumnPlan& plan) {
    if (plan.cType != SQL_C_WCHAR && plan.cType != SQL_C_BINARY) {
        unsigned char bytes[sizeof(SQL_TIMESTAMP_STRUCT) + sizeof(SQLBIGINT)] = {};
        SQLLEN indicator = 0;
        statement.check(SQLGetData(statement.getHandle(), columnNumber, plan.cType, bytes,
                                   sizeof bytes, &indicator),
                        "SQLGetData");
        return indicator == SQL_NULL_DATA ? SourceValue{} : decode(plan, bytes, sizeof bytes);
    }
    const SQLLEN terminator = plan.cType == SQL_C_WCHAR ? sizeof(SQLWCHAR) : 0;
    // A driver may work through the whole value for every call (SQLite's converts all of it to
    // UTF-16 each time), so a long value is read in few calls: after the first piece the rest
    // comes in one when the driver tells its length, else in pieces that double.
    std::vector<unsigned char> whole;
    SQLLEN pieceBytes = PIECE_BYTES;
    for (;;) {
        const std::size_t at = whole.size();
        whole.resize(at + static_cast<std::size_t>(pieceBytes));
        SQLLEN indicator = 0;
        const SQLRETURN result =
            statement.check(SQLGetData(statement.getHandle(), columnNumber, plan.cType,
                                       whole.data() + at, pieceBytes, &indicator),
                            "SQLGetData");
        if (result == SQL_NO_DATA) {
            whole.resize(at);
            break;
        }
        if (indicator == SQL_NULL_DATA) {
            return {};
        }
        const bool complete = indicator != SQL_NO_TOTAL && indicator <= pieceBytes - terminator;
        const SQLLEN got = complete ? indicator : pieceBytes - terminator;
        whole.resize(at + static_cast<std::size_t>(got));
        if (complete) {
            break;
        }
        // The indicator of a cut piece is what was left before it.
        pieceBytes = indicator == SQL_NO_TOTAL ? pieceBytes * 2 : indicator - got + terminator;
    }
    return decode(plan, whole.data(), whole.size());
}

}  // namespace corvane::source
