#include "platform/firebird/SqlIdentifier.h"

#include <gtest/gtest.h>

namespace corvane::fb {
namespace {

// A catalogue's name goes in as written only where the server reads it back unchanged.
TEST(SqlIdentifier, QuotesEveryNameTheServerWouldNotReadBackAsWritten) {
    struct Case {
        std::string name, written;
        bool parameter;
        bool plain;
    };
    const Case cases[] = {
        {"ARTICOLI", "ARTICOLI", true, true},
        {"OEE_PRODUCTION_DATA", "OEE_PRODUCTION_DATA", true, true},
        {"RDB$X1", "RDB$X1", true, true},
        // The server would upper-case it: a catalogue name in mixed case is delimited.
        {"idWayDati2Counter", "\"idWayDati2Counter\"", true, true},
        // Ordinary, yet not an identifier the server takes undelimited.
        {"1GEN", "\"1GEN\"", true, false},
        {"_GEN", "\"_GEN\"", true, false},
        {"$GEN", "\"$GEN\"", true, false},
        // Reserved words.
        {"DATE", "\"DATE\"", true, true},
        {"USER", "\"USER\"", true, true},
        {"POSITION", "\"POSITION\"", true, true},
        {"CITTà", "\"CITTà\"", false, false},  // the server takes no accented letter undelimited
        {"", "", false, false},
        {"Ordini 2024", "\"Ordini 2024\"", false, false},
        {"A\"B", "\"A\"\"B\"", false, false},
        {"X (A) VALUES (1) --", "\"X (A) VALUES (1) --\"", false, false},
        {"T;", "\"T;\"", false, false},
        {"A-B", "\"A-B\"", false, false},
        {"A:B", "\"A:B\"", false, false},
        {"GEN(1)", "\"GEN(1)\"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sqlIdentifier(c.name), c.written);
        EXPECT_EQ(isParameterName(c.name), c.parameter);
        EXPECT_EQ(isPlainIdentifier(c.name), c.plain);
    }
}

// A name from outside as the catalogue holds it, and written back into SQL.
TEST(CatalogueName, TablesUpperCaseWhenOrdinaryColumnsAlways) {
    struct Case {
        std::string name, table, column, writtenColumn;
    };
    const Case cases[] = {
        {"Clienti", "CLIENTI", "CLIENTI", "CLIENTI"},
        {"città", "città", "CITTà", "\"CITTà\""},
        {"Date", "DATE", "DATE", "\"DATE\""},
        {"Ordini 2024", "Ordini 2024", "ORDINI 2024", "\"ORDINI 2024\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(catalogueName(c.name), c.table);
        EXPECT_EQ(catalogueColumnName(c.name), c.column);
        EXPECT_EQ(sqlIdentifier(catalogueColumnName(c.name)), c.writtenColumn);
    }
}

}  // namespace
}  // namespace corvane::fb
