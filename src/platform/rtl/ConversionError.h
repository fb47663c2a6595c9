#pragma once
/// A text that is not a value of the kind asked for, from either platform layer: the message is
/// "'<text>' is not a valid <kind>" ("integer value", "number", "date and time"...).

#include <string_view>

#include "platform/rtl/Error.h"

namespace corvane::rtl {

class ConversionError : public Error {
public:
    /// `kind` defaults to what an integer conversion asks for.
    explicit ConversionError(std::string_view text, std::string_view kind = "integer value");
};

}  // namespace corvane::rtl
