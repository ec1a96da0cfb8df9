// The group walk of a parameter-entity reference (see xmltree/dtdtree.h).
#include "xmltree/dtdtree.h"

namespace RAVAZ {

CDtdPEGroupIterator::CDtdPEGroupIterator(const CDtdNode& reference) {
    if (reference && reference->getNodeType() == DTD_PARAMETER_ENTITY) {
        m_reference = reference;
        m_current = reference;
    }
}

// True when n lies below the reference and below no other parameter-entity reference
// (whose nodes form a group of their own).
bool CDtdPEGroupIterator::inOwnGroup(const CWynDtdNode* n) const {
    for (const CWynDtdNode* p = n; p; p = p->parent()) {
        if (p == m_reference.get()) return p != n;
        if (p->getNodeType() == DTD_PARAMETER_ENTITY) return false;
    }
    return false;
}

CDtdNode CDtdPEGroupIterator::next() {
    if (!m_current) return {};
    CWynDtdNode* n = m_current->getNextLinearNode(m_reference.get());
    if (!n || !inOwnGroup(n)) return {};
    m_current = CDtdNode(n);
    return m_current;
}

CDtdNode CDtdPEGroupIterator::previous() {
    if (!m_current || m_current == m_reference) return {};
    // The node before the current one in document order: the last descendant of the
    // previous sibling, or the parent.
    CWynDtdNode* p = m_current->parent();
    int i = m_current->getChildNo();
    if (i > 0) {
        p = p->child(i - 1);
        while (p->hasChildNodes()) p = p->child(p->getChildCount() - 1);
    }
    if (!p || !inOwnGroup(p)) return {};
    m_current = CDtdNode(p);
    return m_current;
}

}  // namespace RAVAZ
