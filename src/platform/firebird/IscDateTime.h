#pragma once
/// Conversion between the client's ISC date and time values and rtl::DateTime. Kept inside this
/// layer so that it rests only on the client library. An ISC_DATE counts days from 1858-11-17,
/// an ISC_TIME ten-thousandths of a second from midnight; DateTime counts days from 1899-12-30,
/// and before that day its fraction is still the time of day (the day part is subtracted from).

#include <firebird/Interface.h>

#include <string>

#include "platform/rtl/DateTime.h"

namespace corvane::fb {

rtl::DateTime fromIsc(ISC_DATE date, ISC_TIME time);
ISC_TIMESTAMP toIscTimestamp(rtl::DateTime value);
/// Cut, not rounded, to the ten-thousandth of a second: no value moves above itself, so a value
/// the archive holds is never larger than the one the source gave.
ISC_TIMESTAMP toIscTimestamp(rtl::DayAndTime value);
ISC_DATE toIscDate(rtl::DateTime value);

/// "YYYY-MM-DD", "HH:MM:SS".
std::string formatIscDate(ISC_DATE date);
std::string formatIscTime(ISC_TIME time);
/// Reads "YYYY-MM-DD" with an optional " HH:MM[:SS[.fff]]"; false when the text is not one.
bool parseIscTimestamp(std::string_view text, ISC_TIMESTAMP& result);

}  // namespace corvane::fb
