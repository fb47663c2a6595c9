/*
 * Puts a failed row or a failed copy into one sentence. For a row, failedRowSentence() first takes
 * the column that the server's message names, and otherwise compares the values with the table's
 * description from the catalogue; the row itself is named by its primary key or by its position.
 * rowSentence() names the row in the same way but takes the detail from its caller, and
 * failedCopySentence() works from the message alone. Column names, bindings and the cells of a row
 * are matched by index, and the column names must be in catalogue form because they are compared
 * exactly.
 */
#include "jobs/FailedRow.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <iomanip>
#include <locale>
#include <optional>
#include <regex>
#include <sstream>

#include "platform/firebird/Statement.h"
#include "platform/rtl/ShownText.h"
#include "platform/rtl/TextCase.h"

namespace corvane::jobs {

namespace {

// RDB$FIELD_TYPE of the columns a value can overflow.
constexpr int smallintType = 7;
constexpr int integerType = 8;
constexpr int bigintType = 16;
constexpr int charType = 14;
constexpr int varcharType = 37;
constexpr int dateType = 12;
constexpr int timestampType = 35;

// describe() fills this by position, so a field added or moved here must be added or moved there
// too.
struct Column {
    std::string name;
    int type = 0;
    int characters = 0;  // of a text column
    int scale = 0;       // of an exact number: zero or negative
    bool inPrimaryKey = false;
};

// Gives one entry for each column, in table order. The type and size come from RDB$FIELDS, which
// each column refers to through its field source, and the subquery counts the column's place in
// the primary key. The trailing blanks of the names are trimmed so that they compare equal to
// plain strings. A table the catalogue does not hold gives an empty list, not an error.
std::vector<Column> describe(fb::Database& archive, fb::Transaction& transaction,
                             const std::string& table) {
    fb::Statement query(archive, transaction);
    query.prepare(
        "SELECT TRIM(TRAILING FROM RF.RDB$FIELD_NAME) AS NAME, F.RDB$FIELD_TYPE AS TYPE, "
        "COALESCE(F.RDB$CHARACTER_LENGTH, 0) AS CHARACTERS, COALESCE(F.RDB$FIELD_SCALE, 0) AS "
        "SCALE, (SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS S ON "
        "S.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE C.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
        "AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND S.RDB$FIELD_NAME = RF.RDB$FIELD_NAME) "
        "AS IN_KEY FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
        "RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = :TABLE_NAME ORDER BY "
        "RF.RDB$FIELD_POSITION");
    query.setText("TABLE_NAME", table);
    query.execute();
    std::vector<Column> columns;
    while (query.fetch()) {
        columns.push_back({query.asString("NAME"), query.asInteger("TYPE"),
                           query.asInteger("CHARACTERS"), query.asInteger("SCALE"),
                           query.asInteger("IN_KEY") > 0});
    }
    return columns;
}

// The classic locale keeps the decimal point and leaves out digit grouping, whatever the program's
// global locale is.
std::ostringstream classicStream() {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    return out;
}

// Fifteen significant digits show 0.1 as 0.1 and not as its binary approximation. Large values
// turn to exponent form: the BIGINT limit reads 9.22337203685478e+18.
std::string number(double value) {
    std::ostringstream out = classicStream();
    out << std::setprecision(15) << value;
    return out.str();
}

// A value as the sentence shows it: a source's text may hold any character, and the sentence
// must stay one line that no terminal acts on.
std::string shown(Binding binding, const CellValue& value) {
    switch (binding) {
        case Binding::TEXT:
            return rtl::shownValue(value.text);
        case Binding::INTEGER:
        case Binding::BOOLEAN:
            return std::to_string(value.integer);
        case Binding::DOUBLE:
            return number(value.number);
        case Binding::DATE:
            // A date is held in number as a count of days; the cast drops any fraction.
            return rtl::formatDayAndTime({static_cast<std::int32_t>(value.number), 0}, false);
        case Binding::TIMESTAMP:
            return rtl::formatDayAndTime(value.moment, true);
        case Binding::REFUSED:
            break;
    }
    return {};
}

// The value as a number, when it is one (a text bound to a numeric column is converted by the
// server).
std::optional<double> numeric(Binding binding, const CellValue& value) {
    switch (binding) {
        case Binding::INTEGER:
        case Binding::BOOLEAN:
            return value.integer;
        case Binding::DOUBLE:
            return value.number;
        case Binding::TEXT: {
            std::istringstream in(value.text);
            in.imbue(std::locale::classic());
            double parsed = 0;
            // The whole text must be a number, with blanks allowed around it: "12 " gives 12,
            // while "12 kg" gives nothing.
            if (in >> parsed && (in >> std::ws).eof()) {
                return parsed;
            }
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

bool isExactNumber(int type) {
    return type == smallintType || type == integerType || type == bigintType;
}

// The largest magnitude an exact-number column stores.
double largest(const Column& column) {
    // Any type other than the first two is taken as BIGINT, so callers test isExactNumber() first.
    // The column stores an integer scaled by a power of ten: an INTEGER with scale -2 reaches
    // 2147483647 / 100 = 21474836.47.
    const double stored = column.type == smallintType  ? 32767.0
                          : column.type == integerType ? 2147483647.0
                                                       : 9223372036854775807.0;
    return stored / std::pow(10.0, -column.scale);
}

// What the table's description says about a value that does not fit its column.
std::optional<std::string> misfit(const Column& column, Binding binding, const CellValue& value,
                                  const std::string& message) {
    // The kind of column decides which test applies. No result means that the description does not
    // explain the failure, and failedRowSentence() goes on to the next column.
    if ((column.type == charType || column.type == varcharType) && column.characters > 0 &&
        binding == Binding::TEXT) {
        // Counted in code points because the catalogue's length is in characters; a byte count
        // would blame texts with accented letters that do fit.
        const std::size_t length = rtl::codePointCount(value.text);
        if (length > static_cast<std::size_t>(column.characters)) {
            return column.name + " holds " + std::to_string(column.characters) +
                   " characters, the value has " + std::to_string(length);
        }
        return std::nullopt;
    }
    if (isExactNumber(column.type)) {
        const std::optional<double> asNumber = numeric(binding, value);
        if (!asNumber) {
            // The server may accept a text that numeric() does not parse, so the text is blamed
            // only when the server itself reported a conversion error. The message is not tied to
            // this column: the first column with such a text is the one named.
            if (binding == Binding::TEXT && message.find("conversion error") != std::string::npos) {
                return column.name + " takes numbers, the value is \"" + shown(binding, value) +
                       "\"";
            }
            return std::nullopt;
        }
        const double limit = largest(column);
        if (std::fabs(*asNumber) > limit) {
            return column.name + " holds numbers from " + number(-limit) + " to " + number(limit) +
                   ", the value is " + shown(binding, value);
        }
        return std::nullopt;
    }
    if ((column.type == dateType || column.type == timestampType) && binding == Binding::TEXT &&
        message.find("conversion error") != std::string::npos) {
        return column.name + " takes dates, the value is \"" + shown(binding, value) + "\"";
    }
    return std::nullopt;
}

// The column the server's message names, with what it says of it.
std::optional<std::string> namedByTheServer(const std::string& message) {
    // Captures the column and its value: ("CODICE" = 4711) becomes "CODICE 4711 is not in the
    // table...". Messages about a duplicate key use the same phrase, so callers must take unique
    // violations out beforehand, as CopyBlocks::oneByOne() does.
    static const std::regex foreignKey(R"re(Problematic key value is \("([^"]+)" = ([^)]*)\))re");
    static const std::regex validation(
        R"re(validation error for column "?[^".]*"?\."?([^",]+)"?)re");
    // Table and column may each be quoted or not, and the second name is captured: "T"."QTA" gives
    // QTA.
    std::smatch found;
    if (std::regex_search(message, found, foreignKey)) {
        return found[1].str() + " " + found[2].str() +
               " is not in the table that the foreign key refers to";
    }
    if (std::regex_search(message, found, validation)) {
        // The server writes a missing value as this literal, which tells an absent value from one
        // that a check refused.
        if (message.find("*** null ***") != std::string::npos) {
            return found[1].str() + " needs a value, and the row gives it none";
        }
        return "the value of " + found[1].str() + " is refused";
    }
    return std::nullopt;
}

// "row CODICE 4711", or "row 4711 of the query's result" when the key does not name it.
std::string rowName(const std::vector<Column>& description, const std::vector<std::string>& columns,
                    const std::vector<Binding>& bindings, const RowBlock& rows, std::size_t row,
                    std::size_t position) {
    std::string key;
    // Stays false when the table has no primary key or could not be described, which leads to the
    // position.
    bool complete = false;
    for (const Column& column : description) {
        if (!column.inPrimaryKey) {
            continue;
        }
        // Reset for each key column, so that a match on an earlier one does not count for this
        // one.
        complete = false;
        for (std::size_t field = 0; field < columns.size(); ++field) {
            if (columns[field] == column.name) {
                key += (key.empty() ? "" : " and ") + column.name + " " +
                       shown(bindings[field], rows.value(row, field));
                complete = true;
                break;
            }
        }
        if (!complete) {
            // Part of a key could fit several rows, so one key column missing from the query gives
            // up the whole key. With both columns of a key on A and B present, the name reads "row
            // A 1 and B 2".
            break;
        }
    }
    if (complete) {
        return "row " + key;
    }
    return "row " + std::to_string(position) + " of the query's result";
}

}  // namespace

std::string failedRowSentence(fb::Database& archive, fb::Transaction& transaction,
                              const std::string& table, const std::vector<std::string>& columns,
                              const std::vector<Binding>& bindings, const RowBlock& rows,
                              std::size_t row, std::size_t position, const std::string& message) {
    std::vector<Column> description;
    // A failure to read the catalogue must not take the place of the error being reported. The
    // description then stays empty, so no value is compared below.
    try {
        description = describe(archive, transaction, table);
    } catch (const std::exception&) {
        // The row is still named by its position.
    }
    // What the server names goes before what the values suggest; the loop below runs only when the
    // message named no column, and stops at the first misfit.
    std::optional<std::string> detail = namedByTheServer(message);
    for (std::size_t field = 0; !detail && field < columns.size(); ++field) {
        for (const Column& column : description) {
            if (column.name == columns[field]) {
                detail = misfit(column, bindings[field], rows.value(row, field), message);
                break;
            }
        }
    }
    // The position is shown as given, so callers pass it counted from one, as oneByOne() does with
    // first + row + 1.
    const std::string subject =
        table + " " + rowName(description, columns, bindings, rows, row, position);
    return detail ? subject + ": " + *detail + "." : subject + " was refused.";
}

std::string rowSentence(fb::Database& archive, fb::Transaction& transaction,
                        const std::string& table, const std::vector<std::string>& columns,
                        const std::vector<Binding>& bindings, const RowBlock& rows, std::size_t row,
                        std::size_t position, const std::string& detail) {
    std::vector<Column> description;
    try {
        description = describe(archive, transaction, table);
    } catch (const std::exception&) {
        // The row is still named by its position.
    }
    // The final full stop is added here, so the caller's detail comes without one.
    return table + " " + rowName(description, columns, bindings, rows, row, position) + ": " +
           detail + ".";
}

std::string failedCopySentence(const std::string& section, const std::string& table,
                               const std::string& message) {
    // The server puts the name on the line after the phrase, behind a hyphen; the capture takes it
    // without quotes, up to the end of that line.
    static const std::regex unknownColumn(R"re(Column unknown\s*\n-\s*"?([^"\n]+)"?)re");
    static const std::regex unknownTable(R"re(Table unknown\s*\n-\s*"?([^"\n]+)"?)re");
    std::smatch found;
    std::string what;
    // Tested before the message, because the sentences about a column or a failed start would have
    // no table to name.
    if (table.empty()) {
        what = "no destination table is named (TabellaDestinazione).";
    } else if (std::regex_search(message, found, unknownColumn)) {
        what = table + " has no column " + found[1].str() + ".";
    } else if (std::regex_search(message, found, unknownTable)) {
        what = "the archive has no table " + found[1].str() + ".";
    } else {
        what = "the copy into " + table + " could not start.";
    }
    if (!section.empty()) {
        return "Section " + section + ": " + what;
    }
    // Without a section the sentence begins with this text, so "the archive has no table X."
    // becomes "The archive has no table X.". Each branch above has filled it, so it has a first
    // letter.
    what[0] = rtl::asciiUpper(what.substr(0, 1))[0];
    return what;
}

}  // namespace corvane::jobs
