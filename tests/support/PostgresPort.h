#pragma once
/// The port of the throwaway PostgreSQL cluster that the test script starts (CORVANE_PG_PORT).

#include <gtest/gtest.h>

#include "support/TempDir.h"

/// Sets `port` to the cluster's port. Without a cluster the calling test (or its SetUp) ends
/// here: failed when the servers are required (CORVANE_REQUIRE_SERVERS=1), skipped otherwise.
#define CORVANE_REQUIRE_POSTGRES(port)                                            \
    do {                                                                          \
        (port) = ::corvane::test::environment("CORVANE_PG_PORT");                 \
        if ((port).empty()) {                                                     \
            if (::corvane::test::environment("CORVANE_REQUIRE_SERVERS") == "1") { \
                FAIL() << "CORVANE_PG_PORT is not set";                           \
            }                                                                     \
            GTEST_SKIP() << "no PostgreSQL cluster (CORVANE_PG_PORT)";            \
        }                                                                         \
    } while (false)
