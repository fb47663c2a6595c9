#include "platform/rtl/RawValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace corvane::rtl {
namespace {

struct Stamp {
    std::int16_t year;
    std::uint16_t month;
    std::uint32_t fraction;
};

// Message fields and block rows need not sit at their type's alignment: every offset reads back
// what was stored there.
TEST(RawValue, ReadsValuesAtAnyOffset) {
    for (std::size_t offset = 0; offset < 8; ++offset) {
        SCOPED_TRACE(offset);
        unsigned char bytes[32] = {};
        const std::int64_t integer = -1234567890123;
        std::memcpy(bytes + offset, &integer, sizeof integer);
        EXPECT_EQ(loadRaw<std::int64_t>(bytes + offset), integer);

        const double real = -0.1;
        std::memcpy(bytes + offset, &real, sizeof real);
        EXPECT_EQ(loadRaw<double>(bytes + offset), real);

        const Stamp stamp{1899, 12, 999999999};
        std::memcpy(bytes + offset, &stamp, sizeof stamp);
        const auto read = loadRaw<Stamp>(bytes + offset);
        EXPECT_EQ(read.year, 1899);
        EXPECT_EQ(read.month, 12u);
        EXPECT_EQ(read.fraction, 999999999u);
    }
}

}  // namespace
}  // namespace corvane::rtl
