#pragma once
/// An XML text that cannot be parsed, or an element read in a way its content does not allow.
/// The message says where: the parser's offset into the text and its description, or the
/// element's name.

#include <stdexcept>
#include <string>

namespace corvane::xml {

class XmlError : public std::runtime_error {
public:
    explicit XmlError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace corvane::xml
