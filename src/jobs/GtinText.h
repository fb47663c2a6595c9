#pragma once
/// The GTIN barcode text of a carton: four GS1 application identifiers, each followed directly by
/// its data, with no parentheses and no separator: "01" and the article's GTIN exactly as stored
/// (neither filled nor given a check digit), "17" and the expiry date as ddmmyy, "30" and the
/// quantity truncated toward zero, "10" and the lot as it is.
///
///     gtinText("08012345678901", <31 Dec 2025>, 24.0L, "L123")
///         == "010801234567890117311225302410L123"

#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"

namespace corvane {

std::string gtinText(std::string_view gtin, rtl::DateTime expiry, long double quantity,
                     std::string_view lot);

/// Day, month and two-digit year of the day `expiry` falls on, each with a leading zero; the
/// time of day never moves the date (23:59:59.9999 is still that day).
std::string expiryText(rtl::DateTime expiry);

/// `quantity` truncated toward zero and written in decimal in full, without leading zeros or
/// filling; a minus sign for a negative whole number, "0" for anything between -1 and 1. Every
/// finite value is written exactly as the widest floating type holds it; NaN and infinities raise
/// std::domain_error.
std::string wholeQuantityText(long double quantity);

}  // namespace corvane
