/*
 * Checks that Unix seconds become the matching calendar moment with no time zone shift, for
 * negative values and both 32-bit limits too.
 */
#include "jobs/DataOraDaUnix.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/rtl/DateTime.h"

namespace corvane {
namespace {

std::string shown(rtl::DateTime value) {
    const auto p = rtl::decodeDateTime(value);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", p.year, p.month, p.day,
                  p.hour, p.minute, p.second, p.millisecond);
    return text;
}

TEST(DataOraDaUnix, SecondsSince1970WithoutTimeZone) {
    struct Case {
        std::int32_t seconds;
        std::string moment;
    };
    const Case cases[] = {
        {0, "1970-01-01 00:00:00.000"},          {1700000000, "2023-11-14 22:13:20.000"},
        {1700005800, "2023-11-14 23:50:00.000"}, {86399, "1970-01-01 23:59:59.000"},
        {-1, "1969-12-31 23:59:59.000"},         {INT32_MAX, "2038-01-19 03:14:07.000"},
        {INT32_MIN, "1901-12-13 20:45:52.000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shown(DataOraDaUnix(c.seconds)), c.moment) << c.seconds;
    }
    // Day zero is 30 December 1899, which puts 1 January 1970 at day 25569. Time is the fraction
    // of a day: 43200 of 86400 seconds adds 0.5.
    EXPECT_EQ(DataOraDaUnix(0), 25569.0);
    EXPECT_EQ(DataOraDaUnix(43200), 25569.5);
}

}  // namespace
}  // namespace corvane
