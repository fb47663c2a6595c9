#pragma once
/// An XML document that is loaded from a text and parsed, emptied, and loaded again: one object
/// serves many texts. The text is UTF-8 whatever its declaration says (it arrives as a decoded
/// string, not as a file). Comments and processing instructions are kept as nodes, as a DOM
/// keeps them; text made only of blanks between elements is not.
/// Nodes handed out (Node, NodeList) are valid until the next clear() or load().

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/xml/Node.h"

namespace corvane::xml {

class Document {
public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    void clear();
    /// Empties the document and parses `text`. A text that is not well-formed raises XmlError
    /// with the parser's offset and description; the document is then empty.
    void load(std::string_view text);
    /// The root element, or a null Node when the document is empty.
    Node documentElement() const;

private:
    [[noreturn]] void fail(std::ptrdiff_t offset, const char* description);

    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace corvane::xml
