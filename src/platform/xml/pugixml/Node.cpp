/*
 * Answers questions about a pugixml tree through bare node pointers: each call wraps the stored
 * pointer in a pugi::xml_node, asks pugixml, and hands a pointer back. A null pugi::xml_node
 * answers every navigation with another null node, so an empty Node or list needs no test here.
 * Node::child() is the one call that changes the tree.
 */
#include "platform/xml/Node.h"

#include <pugixml.hpp>

#include <cstring>
#include <string>

#include "platform/xml/XmlError.h"

namespace corvane::xml {

namespace {

pugi::xml_node wrap(pugi::xml_node_struct* handle) {
    return pugi::xml_node(handle);
}

// Compared in place: a document has many names to pass over and few to match.
bool named(const pugi::xml_node& node, std::string_view name) {
    // `name` need not end in a zero byte, so only its own length is compared, and the candidate
    // must then end at that point: for "item", the candidate "items" matches four characters but
    // has 's' at index 4 and is refused.
    const char* candidate = node.name();
    return std::strncmp(candidate, name.data(), name.size()) == 0 && candidate[name.size()] == '\0';
}

}  // namespace

std::string Node::name() const {
    const pugi::xml_node self = wrap(node);
    switch (self.type()) {
        case pugi::node_pcdata:
            return "#text";
        case pugi::node_cdata:
            return "#cdata-section";
        case pugi::node_comment:
            return "#comment";
        default:
            // An element gives its tag name and a processing instruction its target; a null node
            // gives an empty string.
            return self.name();
    }
}

NodeList Node::childNodes() const {
    return NodeList(node);
}

Node Node::child(std::string_view name) const {
    pugi::xml_node self = wrap(node);
    for (pugi::xml_node candidate = self.first_child(); candidate;
         candidate = candidate.next_sibling()) {
        // The type is tested too, because a processing instruction also has a name and could match
        // without being an element.
        if (candidate.type() == pugi::node_element && named(candidate, name)) {
            return Node(candidate.internal_object());
        }
    }
    // A missing value reads as empty: the element is made, as an empty one, where it should be.
    return Node(self.append_child(std::string(name).c_str()).internal_object());
}

std::string_view Node::text() const {
    const pugi::xml_node self = wrap(node);
    const pugi::xml_node first = self.first_child();
    if (!first) {
        return {};
    }
    // Comments are kept by the parse options and count as children, so `a<!-- b -->c` makes three
    // nodes and raises the error, as a child element does. The view returned points into the
    // document's memory and must not be used after the document is cleared or loaded again.
    if (!first.next_sibling() &&
        (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata)) {
        return first.value();
    }
    throw XmlError("The element <" + std::string(self.name()) + "> does not hold text only");
}

NodeList::NodeList(pugi::xml_node_struct* parent) : owner(parent) {}

Node NodeList::findNode(std::string_view name) const {
    for (pugi::xml_node candidate = wrap(owner).first_child(); candidate;
         candidate = candidate.next_sibling()) {
        // Compared with Node::name(), so "#text" or "#comment" finds the first such node; unlike
        // Node::child(), a miss adds nothing to the tree.
        if (Node(candidate.internal_object()).name() == name) {
            return Node(candidate.internal_object());
        }
    }
    return Node();
}

std::size_t NodeList::count() const {
    std::size_t children = 0;
    for (pugi::xml_node candidate = wrap(owner).first_child(); candidate;
         candidate = candidate.next_sibling()) {
        ++children;
    }
    return children;
}

Node NodeList::at(std::size_t index) const {
    // Resume from the last position asked for when the walk goes forward; else start again.
    pugi::xml_node position;
    std::size_t positionIndex = 0;
    // With the cursor at 4, at(6) takes two steps; at(2) after that starts from the first child. A
    // forward loop thus walks the list once in all.
    if (cursor != nullptr && cursorIndex <= index) {
        position = wrap(cursor);
        positionIndex = cursorIndex;
    } else {
        position = wrap(owner).first_child();
    }
    while (position && positionIndex < index) {
        position = position.next_sibling();
        ++positionIndex;
    }
    if (!position) {
        throw XmlError("List index out of bounds (" + std::to_string(index) + ")");
    }
    // Stored only after the bounds test, so a failed call leaves the last good position in place.
    cursor = position.internal_object();
    cursorIndex = index;
    return Node(cursor);
}

}  // namespace corvane::xml
