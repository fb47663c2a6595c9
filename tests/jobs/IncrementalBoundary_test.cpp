// The value just below the archive's largest, which makes a night read the rows of that value
// again, and the comparison a query makes with :ULTIMO.

#include "jobs/IncrementalBoundary.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace corvane::jobs {
namespace {

using Kind = source::QueryParameter::Kind;

// Only the parts given matter to a case: a DATE leaves the time at midnight, and a TIMESTAMP
// passes fractions of a second as nanoseconds.
source::QueryParameter moment(Kind kind, int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0, std::uint32_t nanoseconds = 0) {
    source::QueryParameter value;
    value.kind = kind;
    value.moment = {year, month, day, hour, minute, second, nanoseconds};
    return value;
}

// Serves both kinds held as characters. For a DECIMAL the scale sets the size of the step down:
// scale 2 makes 12.50 step by 0.01, scale 0 makes 100 step by 1.
source::QueryParameter text(Kind kind, std::string digits, int scale = 0) {
    source::QueryParameter value;
    value.kind = kind;
    value.text = std::move(digits);
    value.precision = 18;
    value.scale = scale;
    return value;
}

source::QueryParameter whole(Kind kind, std::int64_t integer) {
    source::QueryParameter value;
    value.kind = kind;
    value.integer = integer;
    return value;
}

// The value just below is one smallest step of the kind away, and a value already at the kind's
// lowest bound stays where it is.
TEST(JustBelow, IsTheNextValueDownOfEachKind) {
    struct Case {
        std::string name;
        source::QueryParameter value;
        std::string below;
    };
    // A timestamp steps by a ten-thousandth of a second, so .1234 becomes .1233 and midnight falls
    // into the previous year. Text loses its trailing blanks first and then one whole character:
    // "AB  " gives "A", and the two-byte "à" goes as one.
    const std::vector<Case> cases = {
        {"integer", whole(Kind::INTEGER, 41255), "41254"},
        {"lowest integer stays", whole(Kind::INTEGER, std::numeric_limits<std::int32_t>::min()),
         "-2147483648"},
        {"decimal", text(Kind::DECIMAL, "12.50", 2), "12.49"},
        {"decimal to below zero", text(Kind::DECIMAL, "0.00", 2), "-0.01"},
        {"negative decimal", text(Kind::DECIMAL, "-0.09", 2), "-0.10"},
        {"decimal without a fraction", text(Kind::DECIMAL, "100", 0), "99"},
        {"date", moment(Kind::DATE, 2026, 3, 1), "2026-02-28"},
        {"timestamp", moment(Kind::TIMESTAMP, 2026, 12, 2, 9, 30, 0, 123400000),
         "2026-12-02 09:30:00.1233"},
        {"timestamp at midnight", moment(Kind::TIMESTAMP, 2027, 1, 1), "2026-12-31 23:59:59.9999"},
        {"lowest date stays", moment(Kind::DATE, 1, 1, 1), "0001-01-01"},
        {"text", text(Kind::TEXT, "ABC"), "AB"},
        {"text with trailing blanks", text(Kind::TEXT, "AB  "), "A"},
        {"text ending in a wide character", text(Kind::TEXT, "città"), "citt"},
        {"text of one character", text(Kind::TEXT, "Z"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(justBelow(c.value).shown(), c.below);
    }
    // A double has no fixed step to print, so bounds stand in for exact text: the result must be
    // under 2.5 by less than 0.0000000001.
    source::QueryParameter number;
    number.kind = Kind::DOUBLE;
    number.number = 2.5;
    EXPECT_LT(justBelow(number).number, 2.5);
    EXPECT_GT(justBelow(number).number, 2.4999999999);
}

TEST(ComparisonOf, ReadsTheOperatorBeforeEachUltimo) {
    struct Case {
        std::string sql;
        Comparison comparison;
    };
    // One statement yields one comparison. Blanks and line breaks between operator and mark don't
    // count; a mark on the left of its operator, or two marks with different operators, gives
    // OTHER.
    const std::vector<Case> cases = {
        {"SELECT * FROM M WHERE ID > :ULTIMO", Comparison::ABOVE},
        {"SELECT * FROM M WHERE ID>=:ULTIMO ORDER BY ID", Comparison::FROM},
        {"SELECT * FROM M WHERE ID >=\n :ULTIMO OR ID IS NULL", Comparison::FROM},
        {"SELECT * FROM M WHERE :ULTIMO < ID", Comparison::OTHER},
        {"SELECT * FROM M WHERE A > :ULTIMO OR B >= :ULTIMO", Comparison::OTHER},
        {"SELECT * FROM M WHERE A > :ULTIMO AND B > :ULTIMO", Comparison::ABOVE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(comparisonOf(source::markParameter(c.sql, "ULTIMO")), c.comparison);
    }
}

}  // namespace
}  // namespace corvane::jobs
