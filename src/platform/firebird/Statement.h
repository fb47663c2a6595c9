#pragma once
/// An SQL statement on a Database, run in a Transaction. Written SQL uses :NAME parameters;
/// generated SQL (built from a source's columns) uses '?' markers, bound by position. The text is
/// prepared once (named parameters become positional ones; string literals, quoted identifiers
/// and comments are left alone) and executed as often as needed. Named parameters are found by
/// name (without regard to case; a name used twice is bound in both places); every parameter can
/// be bound by its index (the name's index, or the marker's position from 0) as text, 32-bit
/// integer, double, date, timestamp or NULL; the server converts the value to the column's type.
/// A text bound to a blob parameter is written as a blob.
/// For a query, execute() opens the cursor and fetch() moves to the next row; fields are read by
/// name, NULL giving the empty value of its kind. Text blobs are read as text.
/// The Database must outlive the statement. The statement shares the transaction's state, so the
/// Transaction value may be moved; it must be active to prepare and to execute (nothing starts it
/// behind the caller's back). Errors are FirebirdError.
///
/// Bound values stay bound across executions until set again, so a copy loop sets only what
/// changes:
///     Statement insert(database, transaction);
///     insert.prepare("insert into T (ID, NAME) values (:ID, :NAME)");
///     for (const Row& row : rows) {
///         insert.setInt("ID", row.id);
///         insert.setText("NAME", row.name);
///         insert.execute();
///     }
/// A statement that answers with one row without a cursor ("insert ... returning ID",
/// "execute procedure") has it after execute(); fetch() makes it current, as for a query.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/DateTime.h"

namespace corvane::fb {

class Database;
class Transaction;

/// Which marks in a text are its parameters: :NAME or '?' (one form per text), or only '?', a
/// :NAME then being the server's (a variable inside an EXECUTE BLOCK).
enum class ParameterMarks { NAMES_OR_MARKERS, MARKERS_ONLY };

class Statement {
public:
    Statement(Database& database, Transaction& transaction);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    /// Prepares `sql`; a previously prepared text is released first.
    void prepare(std::string_view sql, ParameterMarks marks = ParameterMarks::NAMES_OR_MARKERS);
    bool isPrepared() const;

    /// Distinct parameter names in order of first appearance, upper-cased as given; empty for a
    /// text written with '?' markers.
    const std::vector<std::string>& parameterNames() const;
    /// How many values the statement binds (names, or '?' markers).
    std::size_t parameterCount() const;
    /// Index into parameterNames() of a name (compared without regard to ASCII case).
    std::optional<std::size_t> findParameter(std::string_view name) const;
    /// Like findParameter, but raises FirebirdError naming the parameter when it is missing.
    std::size_t parameterIndex(std::string_view name) const;

    void setText(std::size_t parameter, std::string_view value);
    void setInt(std::size_t parameter, std::int32_t value);
    void setDouble(std::size_t parameter, double value);
    void setDate(std::size_t parameter, rtl::DateTime value);
    void setTimestamp(std::size_t parameter, rtl::DateTime value);
    /// Cut to the server's ten-thousandth of a second, never rounded up.
    void setTimestamp(std::size_t parameter, rtl::DayAndTime value);
    void setNull(std::size_t parameter);

    // By name: the same as parameterIndex() followed by the setter.
    void setText(std::string_view name, std::string_view value) {
        setText(parameterIndex(name), value);
    }
    void setInt(std::string_view name, std::int32_t value) { setInt(parameterIndex(name), value); }
    void setDouble(std::string_view name, double value) { setDouble(parameterIndex(name), value); }
    void setDate(std::string_view name, rtl::DateTime value) {
        setDate(parameterIndex(name), value);
    }
    void setTimestamp(std::string_view name, rtl::DateTime value) {
        setTimestamp(parameterIndex(name), value);
    }
    void setNull(std::string_view name) { setNull(parameterIndex(name)); }

    /// False when `text` is longer than the character parameter `name` can hold (a value longer
    /// than its column, say, which no row can have): binding it would fail with the server's
    /// "string right truncation".
    bool holds(std::string_view name, std::string_view text) const;

    /// Runs the statement with the bound values. For a statement with result columns the cursor
    /// is opened (an open one is closed first) and no row is current until fetch().
    void execute();
    /// Runs a statement that answers with rows for its first row only, in one exchange with the
    /// server (an EXECUTE BLOCK that ends with SUSPEND, say); fetch() then makes it current.
    void executeSingleton();
    /// Moves to the next row; false at the end (the cursor is then closed).
    bool fetch();
    /// Closes an open cursor; harmless when none is open.
    void close();
    bool hasRow() const;
    /// Rows the last execute() inserted, updated or deleted (for a query, those fetched so far).
    std::uint64_t affectedRows() const;
    /// The server's plan of the prepared statement ("PLAN (T INDEX (...))"), to tell whether a
    /// lookup reads an index or the whole table.
    std::string plan() const;

    std::size_t fieldCount() const;
    const std::string& fieldName(std::size_t field) const;
    std::optional<std::size_t> findField(std::string_view name) const;

    bool isNull(std::string_view field) const;
    std::string asString(std::string_view field) const;
    std::int32_t asInteger(std::string_view field) const;
    double asFloat(std::string_view field) const;
    rtl::DateTime asDateTime(std::string_view field) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace corvane::fb
