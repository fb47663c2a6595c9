#include "platform/xml/Document.h"

#include <pugixml.hpp>

#include <string>

#include "platform/xml/WellFormed.h"
#include "platform/xml/XmlError.h"

namespace corvane::xml {

struct Document::Impl {
    pugi::xml_document document;
};

namespace {

constexpr unsigned parseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;

}  // namespace

Document::Document() : impl(std::make_unique<Impl>()) {}

Document::~Document() = default;

void Document::clear() {
    impl->document.reset();
}

void Document::load(std::string_view text) {
    // The parser empties the document before it reads. The text is already decoded: an encoding
    // named in its declaration says nothing about it.
    const pugi::xml_parse_result result =
        impl->document.load_buffer(text.data(), text.size(), parseOptions, pugi::encoding_utf8);
    if (!result) {
        fail(result.offset, result.description());
    }
    // The parser lets through much that XML does not allow (see WellFormed.h).
    if (const auto fault = firstFault(text)) {
        fail(fault->offset, fault->description.c_str());
    }
}

void Document::fail(std::ptrdiff_t offset, const char* description) {
    impl->document.reset();
    throw XmlError("XML parse error at offset " + std::to_string(offset) + ": " + description);
}

Node Document::documentElement() const {
    return Node(impl->document.document_element().internal_object());
}

}  // namespace corvane::xml
