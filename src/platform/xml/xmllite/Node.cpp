/*
 * Gives the same answers as the pugixml version, but from the linked TreeNodes that Document::load
 * filled. A node is a plain pointer here, so each step that follows one tests for null first, and
 * an empty Node or list reads as having no name, text or children. Node::child() alone adds to the
 * tree.
 */
#include "platform/xml/Node.h"

#include <string>

#include "platform/xml/XmlError.h"
#include "platform/xml/xmllite/Tree.h"

namespace corvane::xml {

std::string Node::name() const {
    if (node == nullptr) {
        return {};
    }
    switch (node->kind) {
        case TreeNodeKind::TEXT:
            return "#text";
        case TreeNodeKind::CDATA:
            return "#cdata-section";
        case TreeNodeKind::COMMENT:
            return "#comment";
        default:
            return node->name;
    }
}

NodeList Node::childNodes() const {
    return NodeList(node);
}

Node Node::child(std::string_view name) const {
    // With no node there is no tree to add the element to, so the answer is an empty Node.
    if (node == nullptr) {
        return Node();
    }
    for (TreeNode* candidate = node->firstChild; candidate != nullptr;
         candidate = candidate->next) {
        if (candidate->kind == TreeNodeKind::ELEMENT && candidate->name == name) {
            return Node(candidate);
        }
    }
    // A missing value reads as empty: the element is made, as an empty one, where it should be.
    return Node(node->tree->append(node, TreeNodeKind::ELEMENT, std::string(name)));
}

std::string_view Node::text() const {
    if (node == nullptr || node->firstChild == nullptr) {
        return {};
    }
    const TreeNode* first = node->firstChild;
    // Document::load joins neighbouring text into one node, so a second child means real mixed
    // content. Text beside a CDATA section stays two nodes and raises the error.
    if (first->next == nullptr &&
        (first->kind == TreeNodeKind::TEXT || first->kind == TreeNodeKind::CDATA)) {
        // A view into the node's own string: it ends with Tree::clear(), which the next load
        // calls.
        return first->value;
    }
    throw XmlError("The element <" + node->name + "> does not hold text only");
}

NodeList::NodeList(NodeHandle parent) : owner(parent) {}

Node NodeList::findNode(std::string_view name) const {
    if (owner == nullptr) {
        return Node();
    }
    for (TreeNode* candidate = owner->firstChild; candidate != nullptr;
         candidate = candidate->next) {
        // Goes through name() so that "#text" and the like match by kind; such nodes have an empty
        // name field.
        if (Node(candidate).name() == name) {
            return Node(candidate);
        }
    }
    return Node();
}

std::size_t NodeList::count() const {
    std::size_t children = 0;
    // Comments and processing instructions are counted as well, which keeps the count in step with
    // the indexes at() takes.
    for (TreeNode* candidate = owner == nullptr ? nullptr : owner->firstChild; candidate != nullptr;
         candidate = candidate->next) {
        ++children;
    }
    return children;
}

Node NodeList::at(std::size_t index) const {
    // Resume from the last position asked for when the walk goes forward; else start again.
    TreeNode* position = nullptr;
    std::size_t positionIndex = 0;
    // After at(3), at(5) follows two links, while at(1) goes back to the first child.
    if (cursor != nullptr && cursorIndex <= index) {
        position = cursor;
        positionIndex = cursorIndex;
    } else {
        position = owner == nullptr ? nullptr : owner->firstChild;
    }
    while (position != nullptr && positionIndex < index) {
        position = position->next;
        ++positionIndex;
    }
    if (position == nullptr) {
        throw XmlError("List index out of bounds (" + std::to_string(index) + ")");
    }
    // Reached only with a node in hand, so an index past the end does not disturb the cursor.
    cursor = position;
    cursorIndex = index;
    return Node(cursor);
}

}  // namespace corvane::xml
