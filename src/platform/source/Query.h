#pragma once
/// A read-only, forward-only query on a source Connection. open() runs the text unchanged and
/// positions on the first row; a statement that returns no result set is refused with an
/// OdbcError. close() (and the destructor) roll back whatever the statement did; the fields keep
/// the result's column order, each with its name and field type. Values are read as text, 32-bit
/// integer, Boolean, double or date-time; NULL gives the empty value of its kind ("", 0, false,
/// 0.0); a value read as another kind is converted (a number read as text, a text read as a
/// date-time or a number). Rows are fetched from the driver in blocks; a result with a long column
/// (long text or binary, size unknown or above 8,000, or a type named as a long one, see
/// ColumnBuffer.h) is fetched a row at a time, each long value read whole whatever size the
/// driver declares. Numbers read as text are integers as written, doubles with up to 15 significant
/// digits, decimals exactly without trailing zeros; Booleans "True"/"False"; dates "YYYY-MM-DD",
/// times "HH:MM:SS", timestamps "YYYY-MM-DD HH:MM:SS" (".mmm" when there are milliseconds); binary
/// values their bytes unchanged. Errors are OdbcError; a text that cannot be converted raises
/// std::runtime_error naming the value.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/DateTime.h"
#include "platform/source/FieldType.h"
#include "platform/source/QueryParameter.h"

namespace corvane::source {

class Connection;

struct Field {
    std::string name;
    FieldType type = FieldType::UNKNOWN;
    short sqlType = 0;  // the ODBC SQL type the driver reported
    /// As the driver describes the column: characters, bytes or precision; decimal digits;
    /// whether it may hold NULL (false only when the driver says it cannot).
    std::size_t size = 0;
    short scale = 0;
    bool nullable = true;
};

class Query {
public:
    explicit Query(Connection& connection);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void open(std::string_view sql);
    /// Like open(), the '?' markers of `sql` taking `parameters` in order, bound as values.
    void open(std::string_view sql, const std::vector<QueryParameter>& parameters);
    /// Prepares `sql` on the driver and describes its result's columns (the fields) without
    /// running it: no row is read (eof() is true). A statement without a result set is refused as
    /// open() refuses it. close() ends it as it ends an open query.
    void prepare(std::string_view sql);
    void close() noexcept;
    bool isOpen() const;
    /// True when there is no current row (an empty result, or after the last row).
    bool eof() const;
    void next();

    /// 0 when the query is not open.
    std::size_t fieldCount() const;
    const Field& field(std::size_t index) const;
    /// Index of the first field named `name` (compared without regard to case).
    std::optional<std::size_t> findField(std::string_view name) const;
    /// Like findField, but raises std::runtime_error "Field '<name>' not found" when missing.
    std::size_t fieldIndex(std::string_view name) const;

    bool isNull(std::size_t index) const;
    std::string asString(std::size_t index) const;
    std::int32_t asInteger(std::size_t index) const;
    bool asBoolean(std::size_t index) const;
    double asFloat(std::size_t index) const;
    /// Like asFloat, as the widest floating type (see SourceValue::asExtended).
    long double asExtended(std::size_t index) const;
    rtl::DateTime asDateTime(std::size_t index) const;
    rtl::DayAndTime asDayAndTime(std::size_t index) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace corvane::source
