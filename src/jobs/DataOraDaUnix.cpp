#include "jobs/DataOraDaUnix.h"

namespace corvane {

namespace {

constexpr long double secondsPerDay = 86400.0L;
constexpr long double unixEpochDays = 25569.0L;  // 1970-01-01 counted from 1899-12-30

}  // namespace

rtl::DateTime DataOraDaUnix(std::int32_t seconds) {
    // Worked out in extended precision and rounded once to a double.
    return static_cast<rtl::DateTime>(static_cast<long double>(seconds) / secondsPerDay +
                                      unixEpochDays);
}

}  // namespace corvane
