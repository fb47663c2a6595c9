/*
 * Describes a fetched row by its metadata and converts raw fields on demand. reset must run first:
 * it records each column's type and offsets and sizes the buffer that a fetch fills. The readers
 * then test for null, load the field at its offset and switch on its SQL type. They lean on each
 * other for types they do not handle themselves: integer falls back on real, while real and
 * dateTime pass to each other and go through text for character and blob columns.
 */
#include "platform/firebird/OutputRow.h"

#include <ibase.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/firebird/Blob.h"
#include "platform/firebird/IscDateTime.h"
#include "platform/rtl/ConversionError.h"
#include "platform/rtl/DecimalText.h"
#include "platform/rtl/RawValue.h"
#include "platform/rtl/TextCase.h"

namespace corvane::fb {

namespace {

std::string_view trimmed(std::string_view text) {
    return rtl::trimmed(text, " \t");
}

// Gives 1 for an exponent of zero or less. The largest power that fits in 64 bits is 10^18.
std::int64_t powerOfTen(int exponent) {
    std::int64_t result = 1;
    while (exponent-- > 0) {
        result *= 10;
    }
    return result;
}

/// A scaled integer in decimal notation with all its decimals ("-0.05" for -5 at scale -2).
std::string formatScaled(std::int64_t value, int scale) {
    if (scale >= 0) {
        return std::to_string(value * powerOfTen(scale));
    }
    bool negative = value < 0;
    // The magnitude as unsigned, so that the smallest 64-bit value has one too.
    std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    auto decimals = static_cast<std::size_t>(-scale);
    // Pads with zeros so that at least one digit stands before the point: 5 with two decimals
    // becomes "005", then "0.05" once the point is inserted.
    if (digits.size() <= decimals) {
        digits.insert(0, decimals - digits.size() + 1, '0');
    }
    digits.insert(digits.size() - decimals, 1, '.');
    return negative ? "-" + digits : digits;
}

// to_chars without a precision writes the shortest text that reads back as the same double, and
// uses no locale. The longest such text is 24 characters, so the buffer has room to spare.
std::string formatReal(double value) {
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, error == std::errc() ? end : text);
}

}  // namespace

void OutputRow::clear() {
    message.reset();
    columns.clear();
    storage.clear();
}

// Drops the previous row's columns and buffer before taking over the new metadata, so nothing of
// an earlier layout is mixed into this one. Pointers taken from buffer() before this call must not
// be used afterwards.
void OutputRow::reset(FbRef<Firebird::IMessageMetadata> metadata) {
    clear();
    message = std::move(metadata);
    Firebird::IMessageMetadata* layout = message.getHandle();
    unsigned length = status.run([&](auto* s) {
        unsigned count = layout->getCount(s);
        for (unsigned i = 0; i < count; ++i) {
            columns.push_back({readFieldLayout(s, layout, i), layout->getAlias(s, i),
                               layout->getField(s, i), layout->getOffset(s, i),
                               layout->getNullOffset(s, i)});
        }
        return layout->getMessageLength(s);
    });
    // Rounds the length up to whole 8-byte units: 13 bytes take (13 + 7) / 8 = 2 units.
    storage.assign((length + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t), 0);
}

const std::string& OutputRow::name(std::size_t column) const {
    if (column >= columns.size()) {
        throw FirebirdError("Field index " + std::to_string(column) + " out of range");
    }
    return columns[column].alias;
}

// Two full passes, so an alias match in a later column wins over a field-name match in an earlier
// one. Among columns with the same alias the first is returned.
std::optional<std::size_t> OutputRow::find(std::string_view name) const {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (rtl::sameTextAscii(columns[i].alias, name)) {
            return i;
        }
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (rtl::sameTextAscii(columns[i].field, name)) {
            return i;
        }
    }
    return std::nullopt;
}

const unsigned char* OutputRow::data(const Column& column) const {
    return reinterpret_cast<const unsigned char*>(storage.data()) + column.offset;
}

// The index is not checked here, nor in the readers that start with this call: callers must pass
// one below count(). The null indicator is a separate short in the message, and any value but zero
// means null.
bool OutputRow::isNull(std::size_t column) const {
    const Column& c = columns[column];
    if (c.type == SQL_NULL) {
        return true;
    }
    return rtl::loadRaw<short>(reinterpret_cast<const unsigned char*>(storage.data()) +
                               c.nullOffset) != 0;
}

// Returns the stored integer without applying the scale: 123.45 at scale -2 comes back as 12345.
// The default branch reads eight bytes, so callers pass only the three integer types.
std::int64_t OutputRow::scaled(const Column& column) const {
    const unsigned char* field = data(column);
    switch (column.type) {
        case SQL_SHORT:
            return rtl::loadRaw<std::int16_t>(field);
        case SQL_LONG:
            return rtl::loadRaw<std::int32_t>(field);
        default:
            return rtl::loadRaw<std::int64_t>(field);
    }
}

std::string OutputRow::characters(const Column& column) const {
    const unsigned char* field = data(column);
    if (column.type == SQL_VARYING) {
        // A VARYING field starts with a two-byte length, and only that many bytes after it belong
        // to the value.
        const auto length = rtl::loadRaw<std::uint16_t>(field);
        return std::string(reinterpret_cast<const char*>(field + sizeof length), length);
    }
    std::string_view text(reinterpret_cast<const char*>(field), column.length);
    // A multi-byte character set pads a CHAR column to the room of its longest possible value:
    // the text is cut to its declared number of characters.
    if (const unsigned width = bytesPerCharacter(column.charSet); width > 1) {
        // length counts bytes, so 40 bytes at 4 per character hold 10 declared characters. Padding
        // within the declared length is kept.
        return rtl::codePointPrefix(text, column.length / width);
    }
    return std::string(text);
}

void OutputRow::refuse(const Column& column, const char* wanted) const {
    throw FirebirdError("Field " + column.alias + " of SQL type " + std::to_string(column.type) +
                        " cannot be read as " + wanted);
}

// A null gives an empty string, so a caller that must tell the two apart asks isNull first.
std::string OutputRow::text(std::size_t index, const BlobContext& blobs) const {
    if (isNull(index)) {
        return {};
    }
    const Column& column = columns[index];
    const unsigned char* field = data(column);
    switch (column.type) {
        case SQL_TEXT:
        case SQL_VARYING:
            return characters(column);
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            return formatScaled(scaled(column), column.scale);
        case SQL_FLOAT:
            return formatReal(rtl::loadRaw<float>(field));
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return formatReal(rtl::loadRaw<double>(field));
        case SQL_TYPE_DATE:
            return formatIscDate(rtl::loadRaw<ISC_DATE>(field));
        case SQL_TYPE_TIME:
            return formatIscTime(rtl::loadRaw<ISC_TIME>(field));
        case SQL_TIMESTAMP: {
            const auto value = rtl::loadRaw<ISC_TIMESTAMP>(field);
            return formatIscDate(value.timestamp_date) + " " + formatIscTime(value.timestamp_time);
        }
        case SQL_BLOB:
            return readBlob(blobs.status, blobs.attachment, blobs.transaction,
                            rtl::loadRaw<ISC_QUAD>(field));
        case SQL_BOOLEAN:
            return *field ? "true" : "false";
        default:
            refuse(column, "text");
    }
}

// A null reads as 0. Fractions are rounded to the nearest integer with halves away from zero: 250
// at scale -2 is 2.5 and gives 3, and -2.5 gives -3.
std::int32_t OutputRow::integer(std::size_t index, const BlobContext& blobs) const {
    if (isNull(index)) {
        return 0;
    }
    const Column& column = columns[index];
    double value = 0;
    switch (column.type) {
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            std::int64_t number = scaled(column);
            if (column.scale == 0) {
                // Set before the range test so that the check at the end sees it. A number just
                // outside 32 bits is exact as a double, and a larger one stays far outside, so the
                // check still refuses it.
                value = static_cast<double>(number);
                if (number < std::numeric_limits<std::int32_t>::min() ||
                    number > std::numeric_limits<std::int32_t>::max()) {
                    break;  // reported below
                }
                return static_cast<std::int32_t>(number);
            }
            value = std::round(real(index, blobs));
            break;
        }
        case SQL_TEXT:
        case SQL_VARYING:
        case SQL_BLOB: {
            std::string content = text(index, blobs);
            if (auto number = rtl::parseDecimal<std::int32_t>(trimmed(content))) {
                return *number;
            }
            throw rtl::ConversionError(content, "integer value (field " + column.alias + ")");
        }
        case SQL_BOOLEAN:
            return *data(column) ? 1 : 0;
        default:
            // Floating-point and date columns arrive here, a date as its rounded day count. A type
            // that real cannot read is refused there.
            value = std::round(real(index, blobs));
            break;
    }
    // Written as a negated "inside the range" so that NaN, which fails both comparisons, is
    // refused too. Converting an out-of-range double to an integer would be undefined behaviour.
    if (!(value >= std::numeric_limits<std::int32_t>::min() &&
          value <= std::numeric_limits<std::int32_t>::max())) {
        throw FirebirdError("Value of field " + column.alias + " is outside the integer range");
    }
    return static_cast<std::int32_t>(value);
}

double OutputRow::real(std::size_t index, const BlobContext& blobs) const {
    if (isNull(index)) {
        return 0;
    }
    const Column& column = columns[index];
    const unsigned char* field = data(column);
    switch (column.type) {
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            // The scale is an exponent of ten: 12345 at scale -2 gives about 123.45, within the
            // precision of a double.
            return static_cast<double>(scaled(column)) * std::pow(10.0, column.scale);
        case SQL_FLOAT:
            return rtl::loadRaw<float>(field);
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return rtl::loadRaw<double>(field);
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
        case SQL_TIMESTAMP:
            return dateTime(index, blobs);
        case SQL_TEXT:
        case SQL_VARYING:
        case SQL_BLOB: {
            std::string content = text(index, blobs);
            if (auto number = rtl::parseDecimal<double>(trimmed(content))) {
                return *number;
            }
            throw rtl::ConversionError(content, "number (field " + column.alias + ")");
        }
        case SQL_BOOLEAN:
            return *field ? 1 : 0;
        default:
            refuse(column, "a number");
    }
}

// A null reads as 0, which as a date is 1899-12-30 at midnight, so isNull is needed to tell it
// from a real value.
rtl::DateTime OutputRow::dateTime(std::size_t index, const BlobContext& blobs) const {
    if (isNull(index)) {
        return 0;
    }
    const Column& column = columns[index];
    const unsigned char* field = data(column);
    switch (column.type) {
        case SQL_TYPE_DATE:
            return fromIsc(rtl::loadRaw<ISC_DATE>(field), 0);
        case SQL_TYPE_TIME:
            // A time alone has no day part and becomes a fraction of day zero: 06:00 is
            // 216,000,000 of 864,000,000 ticks, or 0.25.
            return static_cast<double>(rtl::loadRaw<ISC_TIME>(field)) /
                   (86400.0 * ISC_TIME_SECONDS_PRECISION);
        case SQL_TIMESTAMP: {
            const auto value = rtl::loadRaw<ISC_TIMESTAMP>(field);
            return fromIsc(value.timestamp_date, value.timestamp_time);
        }
        case SQL_TEXT:
        case SQL_VARYING:
        case SQL_BLOB: {
            std::string content = text(index, blobs);
            ISC_TIMESTAMP value;
            // value is left unset when parsing fails, so it may be read only after this test.
            // Empty text fails as well and raises the error.
            if (!parseIscTimestamp(trimmed(content), value)) {
                throw rtl::ConversionError(content, "date (field " + column.alias + ")");
            }
            return fromIsc(value.timestamp_date, value.timestamp_time);
        }
        default:
            // Numbers are taken as a day count. real calls back here only for the date, time and
            // timestamp types, which are handled above, so the two cannot call each other without
            // end.
            return real(index, blobs);
    }
}

}  // namespace corvane::fb
