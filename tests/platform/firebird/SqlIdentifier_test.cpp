#include "platform/firebird/SqlIdentifier.h"

#include <gtest/gtest.h>

namespace corvane::fb {
namespace {

TEST(SqlIdentifier, QuotesEveryNameThatIsNotOrdinary) {
    struct Case {
        std::string name, written;
        bool parameter;
    };
    const Case cases[] = {
        {"ARTICOLI", "ARTICOLI", true},
        {"OEE_PRODUCTION_DATA", "OEE_PRODUCTION_DATA", true},
        {"RDB$X1", "RDB$X1", true},
        {"CITTà", "\"CITTà\"", false},  // the server takes no accented letter undelimited
        {"", "", false},
        {"Ordini 2024", "\"Ordini 2024\"", false},
        {"A\"B", "\"A\"\"B\"", false},
        {"X (A) VALUES (1) --", "\"X (A) VALUES (1) --\"", false},
        {"T;", "\"T;\"", false},
        {"A-B", "\"A-B\"", false},
        {"A:B", "\"A:B\"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sqlIdentifier(c.name), c.written);
        EXPECT_EQ(isParameterName(c.name), c.parameter);
    }
}

}  // namespace
}  // namespace corvane::fb
