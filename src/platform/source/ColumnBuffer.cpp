#include "platform/source/ColumnBuffer.h"

#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "platform/rtl/RawValue.h"
#include "platform/rtl/TextCase.h"
#include "platform/source/OdbcError.h"
#include "platform/source/TextConversion.h"
#include "platform/source/WideText.h"

namespace corvane::source {

namespace {

using Kind = SourceValue::Kind;

// SQL Server's largest bounded character and binary columns; beyond it a size means "max".
constexpr std::size_t LARGEST_BOUNDED = 8000;
// The first read of a long value takes what its declared size asks for, within these bounds:
// a short value then needs one call, and a size of 2^30 or "unknown" allocates nothing huge.
constexpr std::size_t FIRST_READ_LEAST = 4096;
constexpr std::size_t FIRST_READ_MOST = 64 * 1024;

// Names of types that hold a value of any length. A driver that does not know one of them
// reports it as a bounded type of a size it makes up (the SQLite3 driver gives NTEXT, NCLOB and
// BLOB 255), which would cut the values short; the name says what the column really is.
constexpr std::array<std::string_view, 11> LONG_TYPE_NAMES = {
    "TEXT", "NTEXT",    "IMAGE",      "XML",      "CLOB",      "NCLOB",
    "BLOB", "LONGTEXT", "MEDIUMTEXT", "LONGBLOB", "MEDIUMBLOB"};

bool namesLongType(std::string_view typeName) {
    return std::any_of(LONG_TYPE_NAMES.begin(), LONG_TYPE_NAMES.end(),
                       [&](std::string_view name) { return rtl::sameTextAscii(name, typeName); });
}

SQLLEN wideBytes(std::size_t characters) {
    // Every character may need a surrogate pair, plus the terminator.
    return static_cast<SQLLEN>((characters * 2 + 1) * sizeof(SQLWCHAR));
}

ColumnPlan fixedPlan(SQLSMALLINT cType, Kind kind, std::size_t bytes) {
    return {cType, kind, static_cast<SQLLEN>(bytes), false};
}

// `unitBytes` per character (1 for binary), plus the terminator of a text.
ColumnPlan longPlan(SQLSMALLINT cType, Kind kind, std::size_t size, std::size_t unitBytes) {
    const std::size_t terminator = cType == SQL_C_WCHAR ? sizeof(SQLWCHAR) : 0;
    const std::size_t declared =
        size < FIRST_READ_MOST ? size * unitBytes + terminator : FIRST_READ_MOST;
    return {cType, kind,
            static_cast<SQLLEN>(std::clamp(declared, FIRST_READ_LEAST, FIRST_READ_MOST)), true};
}

ColumnPlan boundedPlan(SQLSMALLINT cType, Kind kind, std::size_t size, SQLLEN bytes) {
    if (size == 0 || size > LARGEST_BOUNDED) {
        return longPlan(cType, kind, size, cType == SQL_C_WCHAR ? sizeof(SQLWCHAR) : 1);
    }
    return {cType, kind, bytes, false};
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

SourceValue textValue(const ColumnPlan& plan, const WideString& wide) {
    SourceValue value;
    value.kind = plan.kind;
    value.text = fromWide(wide);
    if (plan.kind == Kind::DECIMAL) {
        value.text = normalizeDecimalText(value.text);
    }
    return value;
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
            if (!wide.empty()) {  // an empty value may come with no storage at all
                std::memcpy(wide.data(), bytes, wide.size() * sizeof(SQLWCHAR));
            }
            return textValue(plan, wide);
        }
        default:
            if (length > 0) {
                value.text.assign(reinterpret_cast<const char*>(bytes), length);
            }
            return value;
    }
}

// Reads a long value into `buffer` (a string of 1- or 2-byte units) with as many SQLGetData
// calls as it takes, the first one of `firstBytes`; false for NULL. Each call after the first
// asks for the rest at once when the driver says how much is left, else for as much again.
template <typename Units>
bool readWhole(const OdbcHandle& statement, SQLUSMALLINT columnNumber, SQLSMALLINT cType,
               std::size_t firstBytes, Units& buffer) {
    using Unit = typename Units::value_type;
    const std::size_t terminator = cType == SQL_C_WCHAR ? 1 : 0;  // in units
    buffer.assign(std::max(firstBytes / sizeof(Unit), terminator + 1), Unit{});
    std::size_t filled = 0;
    for (;;) {
        const std::size_t room = buffer.size() - filled;
        SQLLEN indicator = 0;
        const SQLRETURN result = statement.check(
            SQLGetData(statement.getHandle(), columnNumber, cType, buffer.data() + filled,
                       static_cast<SQLLEN>(room * sizeof(Unit)), &indicator),
            "SQLGetData");
        if (result == SQL_NO_DATA) {
            break;
        }
        if (indicator == SQL_NULL_DATA) {
            return false;
        }
        const std::size_t usable = room - terminator;
        const bool known = indicator >= 0;  // not SQL_NO_TOTAL
        const std::size_t available =
            known ? static_cast<std::size_t>(indicator) / sizeof(Unit) : 0;
        if (result == SQL_SUCCESS || (known && available <= usable)) {
            filled += known ? std::min(available, usable) : usable;
            break;
        }
        filled += usable;
        const std::size_t rest = known ? available - usable : buffer.size();
        buffer.resize(filled + rest + terminator);
    }
    buffer.resize(filled);
    return true;
}

}  // namespace

ColumnPlan planColumn(const ColumnDescription& column, std::string_view typeName) {
    if (namesLongType(typeName)) {
        switch (column.sqlType) {
            case SQL_BINARY:
            case SQL_VARBINARY:
                return longPlan(SQL_C_BINARY, Kind::BYTES, column.size, 1);
            case SQL_CHAR:
            case SQL_VARCHAR:
            case SQL_WCHAR:
            case SQL_WVARCHAR:
                return longPlan(SQL_C_WCHAR, Kind::TEXT, column.size, sizeof(SQLWCHAR));
            default:
                break;
        }
    }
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
            return longPlan(SQL_C_BINARY, Kind::BYTES, column.size, 1);
        case SQL_LONGVARCHAR:
        case SQL_WLONGVARCHAR:
        case SQL_SERVER_XML:
            return longPlan(SQL_C_WCHAR, Kind::TEXT, column.size, sizeof(SQLWCHAR));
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
    const auto firstBytes = static_cast<std::size_t>(plan.elementBytes);
    if (plan.cType == SQL_C_BINARY) {
        SourceValue value;
        value.kind = plan.kind;
        return readWhole(statement, columnNumber, plan.cType, firstBytes, value.text)
                   ? value
                   : SourceValue{};
    }
    WideString wide;
    return readWhole(statement, columnNumber, plan.cType, firstBytes, wide) ? textValue(plan, wide)
                                                                            : SourceValue{};
}

}  // namespace corvane::source
