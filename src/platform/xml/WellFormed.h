#pragma once
/// What pugixml lets through although XML 1.0 does not: text or a second element beside the
/// document element, a '&' that starts no predefined entity or character reference, a document
/// type declaration, a character XML does not allow (by itself or through a reference), bytes
/// that are not UTF-8, an attribute named twice in one tag, a '<' in an attribute value; and a
/// text that ends inside its document element, which some readers close by themselves. Whether
/// an end tag names the element it closes is left to the parser. One pass over the text, with no
/// recursion, however long or deep the document; it ends on any text.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::xml {

struct TextFault {
    std::ptrdiff_t offset = 0;
    std::string description;
};

/// The first place where `text` is not well-formed XML 1.0, or nothing: characterFault, then
/// markupFault.
std::optional<TextFault> firstFault(std::string_view text);
/// The first byte that is not UTF-8 or character XML does not allow, or nothing.
std::optional<TextFault> characterFault(std::string_view text);
/// The first fault of the markup of a text whose characters characterFault let through.
std::optional<TextFault> markupFault(std::string_view text);

}  // namespace corvane::xml
