#include "platform/xml/Document.h"

#include <windows.h>

#include <string>

#include "platform/rtl/Utf16.h"
#include "platform/rtl/Utf8.h"
#include "platform/xml/WellFormed.h"
#include "platform/xml/XmlError.h"
#include "platform/xml/xmllite/Tree.h"
#include "platform/xml/xmllite/XmlLiteReader.h"

namespace corvane::xml {

struct Document::Impl {
    Tree tree;
};

namespace {

std::string utf8(const wchar_t* text, UINT length) {
    return rtl::fromUtf16(std::wstring_view(text, length));
}

// The text is already decoded: an encoding named in its declaration says nothing about it. The
// name is blanked out (a declaration may end with blanks), so that every offset stays the same.
std::string withoutEncodingName(std::string_view text) {
    std::string copy(text);
    if (copy.rfind("<?xml", 0) != 0) {
        return copy;
    }
    const std::size_t end = copy.find("?>");
    const std::size_t name = copy.find("encoding", 0);
    if (end == std::string::npos || name == std::string::npos || name > end) {
        return copy;
    }
    std::size_t pos = copy.find_first_of("\"'", name);
    if (pos == std::string::npos || pos > end) {
        return copy;
    }
    const std::size_t close = copy.find(copy[pos], pos + 1);
    if (close == std::string::npos || close > end) {
        return copy;
    }
    copy.replace(name, close + 1 - name, close + 1 - name, ' ');
    return copy;
}

// The byte offset of the reader's line and position (1-based, in UTF-16 units).
std::size_t offsetOf(std::string_view text, UINT line, UINT position) {
    std::size_t pos = 0;
    for (UINT current = 1; current < line && pos < text.size(); ++pos) {
        if (text[pos] == '\n' ||
            (text[pos] == '\r' && (pos + 1 >= text.size() || text[pos + 1] != '\n'))) {
            ++current;
        }
    }
    for (UINT unit = 1; unit < position && pos < text.size();) {
        const std::optional<char32_t> c = rtl::decodeUtf8(text, pos);
        unit += (c && *c > 0xFFFF) ? 2 : 1;
    }
    return pos;
}

}  // namespace

Document::Document() : impl(std::make_unique<Impl>()) {}

Document::~Document() = default;

void Document::clear() {
    impl->tree.clear();
}

void Document::load(std::string_view text) {
    impl->tree.clear();
    // Checked before the reader: its own conversion would put replacement characters in place of
    // bad bytes, it lets through a bare '&' and an undefined entity, and Wine's closes a text cut
    // off inside an element by itself (or, cut off in a start tag, reads it again and again).
    if (const auto fault = firstFault(text)) {
        fail(fault->offset, fault->description.c_str());
    }
    const std::string input = withoutEncodingName(text);
    ComRef<IXmlReader> reader = openXmlLiteReader(input);

    TreeNode* current = impl->tree.document();
    bool rootSeen = false;
    XmlNodeType type = XmlNodeType_None;
    HRESULT result = S_OK;
    // Every node takes at least one character of the text, but for the end of an empty element:
    // a reader that answers more nodes than that is going round in circles.
    const std::size_t nodeLimit = 2 * text.size() + 2;
    std::size_t nodes = 0;
    while ((result = reader->Read(&type)) == S_OK) {
        if (++nodes > nodeLimit) {
            fail(static_cast<std::ptrdiff_t>(text.size()), "Unexpected end of the text");
        }
        const wchar_t* value = nullptr;
        UINT length = 0;
        switch (type) {
            case XmlNodeType_Element: {
                reader->GetQualifiedName(&value, &length);
                // Asked before anything moves the reader to the attributes.
                const bool empty = reader->IsEmptyElement();
                TreeNode* element =
                    impl->tree.append(current, TreeNodeKind::ELEMENT, utf8(value, length));
                rootSeen = true;
                if (!empty) {
                    current = element;
                }
                break;
            }
            case XmlNodeType_EndElement:
                if (current != impl->tree.document()) {
                    current = current->parent;
                }
                break;
            case XmlNodeType_Text:
                reader->GetValue(&value, &length);
                if (current->lastChild != nullptr &&
                    current->lastChild->kind == TreeNodeKind::TEXT) {
                    current->lastChild->value += utf8(value, length);
                } else {
                    impl->tree.append(current, TreeNodeKind::TEXT, {}, utf8(value, length));
                }
                break;
            case XmlNodeType_CDATA:
                reader->GetValue(&value, &length);
                impl->tree.append(current, TreeNodeKind::CDATA, {}, utf8(value, length));
                break;
            case XmlNodeType_Comment:
                reader->GetValue(&value, &length);
                impl->tree.append(current, TreeNodeKind::COMMENT, {}, utf8(value, length));
                break;
            case XmlNodeType_ProcessingInstruction: {
                reader->GetLocalName(&value, &length);
                std::string target = utf8(value, length);
                reader->GetValue(&value, &length);
                impl->tree.append(current, TreeNodeKind::PROCESSING_INSTRUCTION, std::move(target),
                                  utf8(value, length));
                break;
            }
            default:
                // The declaration, and blanks between elements, are not kept.
                break;
        }
    }
    if (FAILED(result)) {
        UINT line = 0;
        UINT position = 0;
        reader->GetLineNumber(&line);
        reader->GetLinePosition(&position);
        fail(static_cast<std::ptrdiff_t>(offsetOf(text, line, position)), xmlLiteErrorText(result));
    }
    if (!rootSeen) {
        fail(static_cast<std::ptrdiff_t>(text.size()), "No document element found");
    }
    if (current != impl->tree.document()) {
        fail(static_cast<std::ptrdiff_t>(text.size()), "Start-end tags mismatch");
    }
}

void Document::fail(std::ptrdiff_t offset, const char* description) {
    impl->tree.clear();
    throw XmlError("XML parse error at offset " + std::to_string(offset) + ": " + description);
}

Node Document::documentElement() const {
    for (TreeNode* node = impl->tree.document()->firstChild; node != nullptr; node = node->next) {
        if (node->kind == TreeNodeKind::ELEMENT) {
            return Node(node);
        }
    }
    return Node();
}

}  // namespace corvane::xml
