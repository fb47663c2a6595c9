#pragma once
/// The cutting machine counts time in whole seconds since 1970-01-01 00:00:00, without a time
/// zone; the archive keeps date-times as day counts from 1899-12-30.

#include <cstdint>

#include "platform/rtl/DateTime.h"

namespace corvane {

/// The moment `seconds` after 1970-01-01 00:00:00 (before it when negative), with no time-zone
/// conversion: seconds / 86400 + 25569 days.
rtl::DateTime DataOraDaUnix(std::int32_t seconds);

}  // namespace corvane
