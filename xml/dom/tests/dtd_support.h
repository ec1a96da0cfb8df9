// Helpers of the DTD tree tests: loading DTD text and finding nodes in a tree.
#pragma once

#include <string>

#include "test_support.h"
#include "xmltree/dtdhandler.h"
#include "xmltree/dtdtree.h"

namespace domtest {

inline CDtdTree Load(const std::u16string& text) {
    return CWynDtdManager::createDtdTreeString(CVovidString2(text.data(), text.size()));
}

// The first node of a kind (and name, when given) in document order below the tree.
inline CDtdNode Find(const CDtdTree& tree, short kind, const std::u16string& name = {}) {
    for (CWynDtdNode* n = tree->getNextLinearNode(tree.get()); n;
         n = n->getNextLinearNode(tree.get()))
        if (n->getNodeType() == kind && (name.empty() || n->name() == name)) return CDtdNode(n);
    return {};
}

}  // namespace domtest
