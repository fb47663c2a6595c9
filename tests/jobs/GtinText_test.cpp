// The barcode text on its own: the application identifiers, the date rule, the truncation.

#include "jobs/GtinText.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "platform/rtl/DateTime.h"
#include "support/ErrorOf.h"

namespace corvane {
namespace {

rtl::DateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                 int millisecond = 0) {
    return rtl::encodeDateTime({year, month, day, hour, minute, second, millisecond});
}

// The first row reads 01 + GTIN, 17 + 311225, 30 + 24, 10 + L123. Identifiers are written even
// when their value is missing: a zero expiry gives 301299, a zero quantity gives 0, and an empty
// lot leaves a bare 10 at the end.
TEST(GtinTextTest, IdentifiersFollowEachOtherWithoutSeparators) {
    const struct {
        const char* name;
        const char* gtin;
        rtl::DateTime expiry;
        long double quantity;
        const char* lot;
        const char* expected;
    } cases[] = {
        {"the example", "08012345678901", at(2025, 12, 31), 24.0L, "L123",
         "010801234567890117311225302410L123"},
        {"a short GTIN is not filled", "8012345678901", at(2026, 3, 5, 14, 30), 14.0L, "A-7",
         "01801234567890117050326301410A-7"},
        {"a GTIN is used as stored", " 0801 ", at(2026, 1, 2), 1.0L, "L", "01 0801 1702012630110L"},
        {"NULL expiry, quantity and lot", "08012345678901", 0, 0.0L, "",
         "01080123456789011730129930010"},
        {"a lot is used as it is", "08012345678901", at(2025, 6, 30), 12.9L, "lot (2)/b",
         "010801234567890117300625301210lot (2)/b"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(gtinText(row.gtin, row.expiry, row.quantity, row.lot), row.expected) << row.name;
    }
}

// The time of day is dropped without rounding up: 1e-9 of a day before 1 January 2026 is still
// 311225. Day zero is 30 December 1899. Below it the whole part counts days and the fraction still
// runs forward from midnight, so -1.25 is six in the morning of the 29th; taking the floor would
// give the 28th.
TEST(GtinTextTest, ExpiryIsTheDayOfTheDateDayFirst) {
    const struct {
        const char* name;
        rtl::DateTime expiry;
        const char* expected;
    } cases[] = {
        {"afternoon", at(2026, 3, 5, 14, 30), "050326"},
        {"midnight", at(2026, 3, 5), "050326"},
        {"last millisecond of the day", at(2025, 12, 31, 23, 59, 59, 999), "311225"},
        {"a breath before midnight", at(2026, 1, 1) - 1e-9, "311225"},
        {"day zero", 0, "301299"},
        {"before day zero, in the morning", -1.25, "291299"},
        {"year 2000", at(2000, 1, 1), "010100"},
        {"leap day", at(2028, 2, 29, 8), "290228"},
        {"two-digit year below ten", at(2109, 11, 7), "071109"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(expiryText(row.expiry), row.expected) << row.name;
    }
}

// The fraction is cut off, so -3.7 gives -3, and a result of zero carries no sign. The 1e20 row is
// beyond any 64-bit integer, so the conversion cannot go through one.
TEST(GtinTextTest, QuantityIsTruncatedTowardZero) {
    // On some platforms long double is no wider than double. There a literal such as
    // 9007199254740993.5 is already rounded before the call, so rows marked needsWideType are left
    // out.
    const bool wideType = std::numeric_limits<long double>::digits >= 64;
    const struct {
        const char* name;
        long double quantity;
        const char* expected;
        bool needsWideType = false;  // more digits than a double holds
    } cases[] = {
        {"whole", 24.0L, "24"},
        {"12.9", 12.9L, "12"},
        {"0.5", 0.5L, "0"},
        {"NULL", 0.0L, "0"},
        {"small negative gives no minus zero", -0.5L, "0"},
        {"negative zero", -0.0L, "0"},
        {"negative", -3.7L, "-3"},
        {"ten", 10.0L, "10"},
        {"largest 32-bit and a half", 2147483647.5L, "2147483647"},
        {"beyond 32 bits", 4294967296.5L, "4294967296"},
        {"beyond 64 bits", 1e20L, "100000000000000000000"},
        {"beyond a double's 53 bits, a half", 9007199254740993.5L, "9007199254740993", true},
        {"near 63 bits, a half", 4611686018427387903.5L, "4611686018427387903", true},
        {"negative beyond 53 bits", -9007199254740995.5L, "-9007199254740995", true},
    };
    for (const auto& row : cases) {
        if (row.needsWideType && !wideType) {
            continue;
        }
        EXPECT_EQ(wholeQuantityText(row.quantity), row.expected) << row.name;
    }
}

TEST(GtinTextTest, QuantityThatIsNotANumberIsRefused) {
    for (const long double quantity : {std::numeric_limits<long double>::quiet_NaN(),
                                       std::numeric_limits<long double>::infinity(),
                                       -std::numeric_limits<long double>::infinity()}) {
        // The expected text is built with the same std::to_string, since the spelling of NaN and
        // infinity is up to the C library.
        EXPECT_EQ(
            test::messageOf<std::domain_error>([&] { wholeQuantityText(quantity); }),
            "Quantity " + std::to_string(quantity) + " cannot be truncated to a whole number");
    }
}

}  // namespace
}  // namespace corvane
