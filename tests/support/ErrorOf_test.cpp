/*
 * Checks the helpers that catch an expected error, both when it comes and when it does not. The
 * failure cases run inside GoogleTest's own failure interceptor, so the failure they provoke
 * counts as the expected result.
 */
#include "support/ErrorOf.h"

#include <gtest/gtest-spi.h>

#include "platform/firebird/FirebirdError.h"

namespace corvane::test {
namespace {

TEST(ErrorOf, GivesTheErrorOfTheTypeAsked) {
    const auto error =
        errorOf<fb::FirebirdError>([] { throw fb::FirebirdError("lock conflict", 335544345L); });
    EXPECT_STREQ(error.what(), "lock conflict");
    EXPECT_EQ(error.iscCode(), 335544345L);
    // A base class gives the message of the error derived from it.
    EXPECT_EQ(messageOf([] { throw fb::FirebirdError("Table unknown"); }), "Table unknown");
    EXPECT_EQ(messageOf<std::runtime_error>([] { throw fb::FirebirdError("Table unknown"); }),
              "Table unknown");
}

TEST(ErrorOf, FailsTheTestWhenNothingOrAnotherErrorIsThrown) {
    // The helper first records a failure and then throws, so the inner EXPECT_THROW takes the
    // exception and the outer macro the failure.
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW(messageOf([] {}), NoErrorThrown),
                            "the call threw no error");
    EXPECT_NONFATAL_FAILURE(
        EXPECT_THROW(errorOf<fb::FirebirdError>([] { throw std::invalid_argument("not ours"); }),
                     std::invalid_argument),
        "the call threw another error: not ours");
}

}  // namespace
}  // namespace corvane::test
