#pragma once
/// A node of a parsed Document, and the list of a node's children. Both are light handles into
/// the document: they stay valid until the document is cleared or loaded again, and must not
/// outlive it. A default-made Node is "no node" (isNull()).
///
/// The reading rules of the production documents live here:
/// - child(name): the first child element named exactly `name`; when there is none, an empty
///   element of that name is added to the document and returned, so that it reads as empty text;
/// - text(): the value of the element's single text or CDATA node, empty when it has no content;
///   any other content (child elements, more than one node) raises XmlError naming the element.

#include <cstddef>
#include <string>
#include <string_view>

// The parser's own node that a Node stands for: pugixml's on Linux, the tree that the XmlLite
// reader fills on Windows (xmllite/Tree.h).
#ifdef _WIN32
namespace corvane::xml {
struct TreeNode;
using NodeHandle = TreeNode*;
}  // namespace corvane::xml
#else
namespace pugi {
struct xml_node_struct;
}
namespace corvane::xml {
using NodeHandle = pugi::xml_node_struct*;
}  // namespace corvane::xml
#endif

namespace corvane::xml {

class NodeList;

class Node {
public:
    Node() = default;
    explicit Node(NodeHandle handle) : node(handle) {}

    bool isNull() const { return node == nullptr; }
    /// The element's name; "#text" for a text node, "#cdata-section" for CDATA, "#comment" for a
    /// comment, as a DOM names them.
    std::string name() const;
    NodeList childNodes() const;
    Node child(std::string_view name) const;
    /// Valid until the document is cleared or loaded again.
    std::string_view text() const;

private:
    NodeHandle node = nullptr;
};

class NodeList {
public:
    explicit NodeList(NodeHandle parent);

    /// The first child whose name is exactly `name`, or a null Node.
    Node findNode(std::string_view name) const;
    std::size_t count() const;
    /// The child at a 0-based position; raises XmlError past the end. Walking the positions in
    /// order costs one step each.
    Node at(std::size_t index) const;
    /// The child element named `name`, added when missing (see Node::child).
    Node operator[](std::string_view name) const { return Node(owner).child(name); }

private:
    NodeHandle owner;
    mutable NodeHandle cursor = nullptr;
    mutable std::size_t cursorIndex = 0;
};

}  // namespace corvane::xml
