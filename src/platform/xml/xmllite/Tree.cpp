/*
 * Grows the tree by linking each new node behind its parent's last child, which keeps document
 * order without a walk over the siblings.
 */
#include "platform/xml/xmllite/Tree.h"

#include <utility>

namespace corvane::xml {

Tree::Tree() {
    clear();
}

void Tree::clear() {
    // Every TreeNode pointer handed out earlier dangles from here on. The root is made again at
    // once, because document() takes the front of the deque.
    nodes.clear();
    TreeNode& root = nodes.emplace_back();
    root.tree = this;
}

TreeNode* Tree::append(TreeNode* parent, TreeNodeKind kind, std::string name, std::string value) {
    TreeNode& node = nodes.emplace_back();
    node.kind = kind;
    node.name = std::move(name);
    node.value = std::move(value);
    node.tree = this;
    node.parent = parent;
    if (parent->lastChild == nullptr) {
        parent->firstChild = &node;
    } else {
        parent->lastChild->next = &node;
    }
    parent->lastChild = &node;
    return &node;
}

}  // namespace corvane::xml
