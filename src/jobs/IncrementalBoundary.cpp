/*
 * Works out how a query compares its column with the marked value, steps a value down by the
 * smallest amount its kind allows, and words the messages about rows lost or doubled at that edge.
 * The Comparison that comparisonOf reads from the query's text decides the wording in
 * unkeyedWarning and firstNightLine. justBelow hands each kind of value to its own arithmetic and
 * returns a changed copy. The functions share no state and read no database, so they need no order
 * of calls.
 */
#include "jobs/IncrementalBoundary.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "platform/rtl/DateTime.h"

namespace corvane::jobs {

namespace {

using Kind = source::QueryParameter::Kind;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Judges only by the characters just before position `at`, blanks skipped: "DATA >= " gives FROM,
// "DATA > " gives ABOVE, and a bracket, a comma or the start of the text gives OTHER.
Comparison comparisonBefore(const std::string& sql, std::size_t at) {
    std::size_t end = at;
    while (end > 0 && isBlank(sql[end - 1])) {
        --end;
    }
    if (end >= 2 && sql.compare(end - 2, 2, ">=") == 0) {
        return Comparison::FROM;
    }
    if (end >= 1 && sql[end - 1] == '>') {
        return Comparison::ABOVE;
    }
    return Comparison::OTHER;
}

// The default branch serves BIG_INT: justBelow asks only for the three whole-number kinds.
std::int64_t lowestOf(Kind kind) {
    switch (kind) {
        case Kind::SMALL_INT:
            return std::numeric_limits<std::int16_t>::min();
        case Kind::INTEGER:
            return std::numeric_limits<std::int32_t>::min();
        default:
            return std::numeric_limits<std::int64_t>::min();
    }
}

// One unit of the last digit less; the text as the server writes a decimal ("-12.50").
std::string decimalBelow(const std::string& text, int scale) {
    const bool negative = !text.empty() && text[0] == '-';
    // The digits are gathered without sign and point, so that the step is exact integer
    // arithmetic: "-12.50" with scale 2 becomes 1250, then -1251, and comes back as "-12.51".
    std::string digits;
    std::size_t fraction = 0;
    bool afterPoint = false;
    for (char c : text) {
        if (c == '.') {
            afterPoint = true;
        } else if (c >= '0' && c <= '9') {
            digits += c;
            fraction += afterPoint ? 1 : 0;
        }
    }
    // A text with fewer decimals than the scale is padded, so that one unit is the last digit of
    // the scale: "12.5" with scale 2 counts as 1250 and gives "12.49".
    for (; fraction < static_cast<std::size_t>(scale); ++fraction) {
        digits += '0';
    }
    std::int64_t units = 0;
    const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), units);
    // Eighteen digits fit 64 bits with the step down included; a longer value, or one that cannot
    // be read, comes back unchanged.
    if (read.ec != std::errc() || digits.size() > 18) {
        return text;
    }
    units = (negative ? -units : units) - 1;
    std::string shown = std::to_string(units < 0 ? -units : units);
    if (scale > 0) {
        if (shown.size() <= static_cast<std::size_t>(scale)) {
            // Leading zeros keep a digit before the point: "0.00" steps to -1 unit, "1" is filled
            // to "001", and the result is "-0.01".
            shown.insert(0, static_cast<std::size_t>(scale) + 1 - shown.size(), '0');
        }
        shown.insert(shown.size() - static_cast<std::size_t>(scale), ".");
    }
    return (units < 0 ? "-" : "") + shown;
}

source::QueryParameter::Moment momentBelow(const source::QueryParameter::Moment& moment,
                                           bool withTime) {
    constexpr std::int64_t nanosecondsPerTick = 100'000;
    constexpr std::int64_t nanosecondsPerDay = 86'400'000'000'000;
    std::int64_t day = rtl::daysFromCivil(moment.year, moment.month, moment.day);
    std::int64_t time = 0;
    // A time of 10:00:00.12345 is cut to .1234 and then gives .1233; a plain date skips this and
    // goes back one whole day.
    if (withTime) {
        time =
            ((static_cast<std::int64_t>(moment.hour) * 60 + moment.minute) * 60 + moment.second) *
                1'000'000'000 +
            moment.nanoseconds;
        // Down to the archive's tick, then one tick less.
        time = time / nanosecondsPerTick * nanosecondsPerTick - nanosecondsPerTick;
        // Midnight borrows from the day before: 00:00:00.0000 becomes 23:59:59.9999 of the
        // previous date.
        if (time < 0) {
            time += nanosecondsPerDay;
            --day;
        }
    } else {
        --day;
    }
    if (day < rtl::daysFromCivil(1, 1, 1)) {
        return moment;  // the lowest day there is
    }
    const rtl::DateTimeParts date = rtl::decodeDateTime(static_cast<double>(day));
    source::QueryParameter::Moment below;
    below.year = date.year;
    below.month = date.month;
    below.day = date.day;
    const std::int64_t seconds = time / 1'000'000'000;
    below.hour = static_cast<int>(seconds / 3600);
    below.minute = static_cast<int>(seconds / 60 % 60);
    below.second = static_cast<int>(seconds % 60);
    below.nanoseconds = static_cast<std::uint32_t>(time % 1'000'000'000);
    return below;
}

// The text without its trailing blanks and its last character (a whole UTF-8 sequence).
std::string textBelow(std::string text) {
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    // The continuation bytes of the last character go first and its leading byte after them, so
    // "Però" becomes "Per" and no half character is left. A text of blanks only is already empty
    // here and stays so.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) {
        text.pop_back();
    }
    if (!text.empty()) {
        text.pop_back();
    }
    return text;
}

}  // namespace

Comparison comparisonOf(const source::MarkedParameter& query) {
    // Empty until the first marker has been read, which keeps "none seen yet" apart from a marker
    // that reads as OTHER. A query without markers ends as OTHER.
    std::optional<Comparison> found;
    for (std::size_t at : query.at) {
        const Comparison here = comparisonBefore(query.sql, at);
        if (found && *found != here) {
            return Comparison::OTHER;
        }
        found = here;
    }
    return found.value_or(Comparison::OTHER);
}

// Starts from a copy, so the kind, the scale and whatever else a case does not touch reach the
// query as they were.
source::QueryParameter justBelow(const source::QueryParameter& value) {
    source::QueryParameter below = value;
    switch (value.kind) {
        case Kind::SMALL_INT:
        case Kind::INTEGER:
        case Kind::BIG_INT:
            // Without this test -32768 would become -32769, which a SMALL_INT cannot hold, and the
            // lowest BIG_INT would overflow.
            if (value.integer > lowestOf(value.kind)) {
                below.integer = value.integer - 1;
            }
            break;
        case Kind::DECIMAL:
            below.text = decimalBelow(value.text, value.scale);
            break;
        case Kind::DOUBLE:
            below.number = std::nextafter(value.number, -std::numeric_limits<double>::infinity());
            // Below the lowest finite double comes minus infinity; the value itself is kept
            // instead.
            if (std::isinf(below.number)) {
                below.number = value.number;
            }
            break;
        case Kind::DATE:
            below.moment = momentBelow(value.moment, false);
            break;
        case Kind::TIMESTAMP:
            below.moment = momentBelow(value.moment, true);
            break;
        case Kind::TEXT:
            below.text = textBelow(value.text);
            break;
    }
    return below;
}

// A strict comparison loses late ties and an inclusive one doubles them, so each gets its own
// text; the advice in `fix` closes all three.
std::string unkeyedWarning(Comparison comparison, const std::string& column,
                           const std::string& table) {
    const std::string fix =
        "; give " + table +
        " a primary or unique key that the query fills (ChiavePrimaria, "
        "when create-tables makes it), and every night reads from the largest " +
        column + " on, the rows read again skipped by the key";
    switch (comparison) {
        case Comparison::ABOVE:
            return table +
                   " has no primary or unique key: rows that come later with the "
                   "archive's largest " +
                   column + " are never read (" + column + " >= :ULTIMO would add them twice)" +
                   fix;
        case Comparison::FROM:
            return table + " has no primary or unique key: the rows with the archive's largest " +
                   column + " are read and added again every night" + fix;
        case Comparison::OTHER:
            break;
    }
    // With the comparison unknown, either harm is possible and the text names both.
    return table +
           " has no primary or unique key: a row that the query reads again is added "
           "again, and one that comes later with the archive's largest " +
           column + " may never be read" + fix;
}

// An inclusive comparison with the lowest value shuts out no value, while a strict one drops the
// rows that hold exactly that value. For OTHER the same loss is stated only as a condition.
std::string firstNightLine(Comparison comparison, const std::string& column,
                           const std::string& table, const source::QueryParameter& lowest,
                           bool mayBeNull) {
    std::string line = "Ultimo " + column + " in " + table + ": nessuno";
    if (comparison == Comparison::FROM) {
        line += ", si legge tutto";
    } else {
        const std::string value = lowest.shown();
        line += "; the query is given " + value + ", so the rows whose " + column + " is " + value +
                " are left out" +
                (comparison == Comparison::ABOVE ? std::string()
                                                 : " if it compares as " + column + " > :ULTIMO") +
                " (" + column + " >= :ULTIMO reads them)";
    }
    // In SQL a comparison with NULL is never true, so even the inclusive query passes over such
    // rows; this is added whatever the comparison.
    if (mayBeNull) {
        line += "; a row whose " + column + " is NULL is read only if the query says so (OR " +
                column + " IS NULL)";
    }
    return line;
}

}  // namespace corvane::jobs
