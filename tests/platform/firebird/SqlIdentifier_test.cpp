#include "platform/firebird/SqlIdentifier.h"

#include <gtest/gtest.h>

namespace corvane::fb {
namespace {

TEST(SqlIdentifier, QuotesEveryNameThatIsNotOrdinary) {
    struct Case {
        std::string name, written;
        bool parameter;
        bool plain;
    };
    const Case cases[] = {
        {"ARTICOLI", "ARTICOLI", true, true},
        {"OEE_PRODUCTION_DATA", "OEE_PRODUCTION_DATA", true, true},
        {"RDB$X1", "RDB$X1", true, true},
        {"idWayDati2Counter", "idWayDati2Counter", true, true},
        // Ordinary, yet not an identifier the server takes undelimited.
        {"1GEN", "1GEN", true, false},
        {"_GEN", "_GEN", true, false},
        {"$GEN", "$GEN", true, false},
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

}  // namespace
}  // namespace corvane::fb
