#pragma once
/// The document tree of the Windows build: XmlLite only reads forward, so the Document fills
/// this tree from the reader's nodes, and Node and NodeList walk it as they walk pugixml's on
/// Linux. The nodes live in one deque owned by the tree (their addresses never move), and each
/// knows its tree, so that Node::child() can add the empty element it promises.

#include <deque>
#include <string>

#include "platform/xml/Node.h"

namespace corvane::xml {

enum class TreeNodeKind { DOCUMENT, ELEMENT, TEXT, CDATA, COMMENT, PROCESSING_INSTRUCTION };

class Tree;

struct TreeNode {
    TreeNodeKind kind = TreeNodeKind::DOCUMENT;
    std::string name;   // an element's qualified name, a processing instruction's target
    std::string value;  // text, CDATA, comment, or a processing instruction's content
    Tree* tree = nullptr;
    TreeNode* parent = nullptr;
    TreeNode* firstChild = nullptr;
    TreeNode* lastChild = nullptr;
    TreeNode* next = nullptr;
};

class Tree {
public:
    Tree();
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    /// Empties the tree: only the document node is left.
    void clear();
    TreeNode* document() { return &nodes.front(); }
    /// Appends a node as the last child of `parent` and returns it.
    TreeNode* append(TreeNode* parent, TreeNodeKind kind, std::string name, std::string value = {});

private:
    std::deque<TreeNode> nodes;
};

}  // namespace corvane::xml
