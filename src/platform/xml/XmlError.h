#pragma once
/// An XML text that cannot be parsed, or an element read in a way its content does not allow.
/// The message says where: the parser's offset into the text and its description, or the
/// element's name.

#include <string>

#include "platform/rtl/Error.h"

namespace corvane::xml {

class XmlError : public Error {
public:
    explicit XmlError(const std::string& message) : Error(message) {}
};

}  // namespace corvane::xml
