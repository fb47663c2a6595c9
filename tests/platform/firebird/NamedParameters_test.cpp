/*
 * Checks the parser that rewrites :NAME parameters as the '?' markers Firebird understands, and
 * the lookup of a name afterwards. A table pairs each SQL text with the expected text, names and
 * positions, and a separate test covers the lookup's matching rules.
 */
#include "platform/firebird/NamedParameters.h"

#include <gtest/gtest.h>

namespace corvane::fb {
namespace {

// The names are distinct and in upper case, in order of first use. The positions have one entry
// per marker, holding that marker's index among the names: ":Key ... :KEY ... :other" gives KEY,
// OTHER and 0, 0, 1.
struct ParseCase {
    const char* name;
    const char* sql;
    const char* expectedSql;
    std::vector<std::string> names;
    std::vector<std::size_t> positions;
};

// Colons and question marks inside literals, quoted identifiers and comments must stay as they
// are. A literal that is never closed runs to the end of the text, so its ":X" is no parameter.
// With plain '?' markers there are no names, and the positions simply count up from 0.
TEST(NamedParametersTest, TurnsNamesIntoPositions) {
    const ParseCase cases[] = {
        {"no parameters", "select 1 from rdb$database", "select 1 from rdb$database", {}, {}},
        {"one name", "select * from T where ID = :id", "select * from T where ID = ?", {"ID"}, {0}},
        {"name characters", "values (:a_1$, :B2)", "values (?, ?)", {"A_1$", "B2"}, {0, 1}},
        {"repeated name, any case",
         "where A = :Key or B = :KEY or C = :other",
         "where A = ? or B = ? or C = ?",
         {"KEY", "OTHER"},
         {0, 0, 1}},
        {"string literal", "where A = ':X' and B = :Y", "where A = ':X' and B = ?", {"Y"}, {0}},
        {"escaped quote in literal",
         "where A = 'it''s :X' and B = :Y",
         "where A = 'it''s :X' and B = ?",
         {"Y"},
         {0}},
        {"quoted identifier",
         "select \"odd:name\" from T where A = :A",
         "select \"odd:name\" from T where A = ?",
         {"A"},
         {0}},
        {"line comment",
         "select A -- :NOT here\nfrom T where A = :A",
         "select A -- :NOT here\nfrom T where A = ?",
         {"A"},
         {0}},
        {"block comment",
         "select /* :NOT\n :EITHER */ A from T where A = :A",
         "select /* :NOT\n :EITHER */ A from T where A = ?",
         {"A"},
         {0}},
        {"lone colon and minus",
         "select 5 - 3, ': ' from T where A = :A",
         "select 5 - 3, ': ' from T where A = ?",
         {"A"},
         {0}},
        {"unterminated literal", "where A = ':X", "where A = ':X", {}, {}},
        {"name at the end", "where A=:LAST", "where A=?", {"LAST"}, {0}},
        {"markers by position", "values (?, '?', ?)", "values (?, '?', ?)", {}, {0, 1}},
    };
    for (const ParseCase& c : cases) {
        NamedParameters parsed = NamedParameters::parse(c.sql);
        EXPECT_EQ(parsed.sql, c.expectedSql) << c.name;
        EXPECT_EQ(parsed.names, c.names) << c.name;
        EXPECT_EQ(parsed.positions, c.positions) << c.name;
    }
}

TEST(NamedParametersTest, FindsNamesWithoutRegardToCase) {
    NamedParameters parsed = NamedParameters::parse("values (:Code, :descr_1)");
    EXPECT_EQ(parsed.find("code"), 0u);
    EXPECT_EQ(parsed.find("CODE"), 0u);
    EXPECT_EQ(parsed.find("Descr_1"), 1u);
    // Only a whole name matches: neither its beginning nor a longer name that starts with it is
    // found.
    EXPECT_EQ(parsed.find("COD"), std::nullopt);
    EXPECT_EQ(parsed.find("CODES"), std::nullopt);
}

}  // namespace
}  // namespace corvane::fb
