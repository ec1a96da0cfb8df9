// Undoable edit commands on a DTD tree (see xmltree/dtdtree.h).
//
// A record names the place of an edit by order numbers (CWynDtdTree::numberDecls), never
// by pointer: undo replays the records in reverse, and each one finds its place again in
// the tree as it stood right after its own edit.
#include <functional>

#include "xmltree/dtdtree.h"

namespace RAVAZ {

namespace {

enum {
    kBoundary = 1,
    kInserted = 2,
    kRemoved = 3,
    kRemovedLast = 4,
    kReplaced = 5,
    kRenamed = 6,
    kDissolved = 7
};

}  // namespace

CWynDtdCommand::CWynDtdCommand(int undoMode)
    : CWynDtdNode(DTD_COMMAND), m_mode(undoMode == 2 ? 2 : 1) {}

CWynDtdCommand::~CWynDtdCommand() = default;

CDtdCommand CWynDtdTree::createDtdCommand(int undoMode) {
    return CDtdCommand(new CWynDtdCommand(undoMode));
}

bool CWynDtdCommand::pushBoundary(int code) {
    if (m_mode != 2 || code < 1 || code > 3) return true;
    m_records.push_back({kBoundary, code, {}});
    return true;
}

bool CWynDtdCommand::setUndoMode(int mode) {
    if (mode != 1 && mode != 2) return false;
    if (!m_records.empty() && m_records.back().kind != kBoundary) return false;
    m_mode = mode;
    return true;
}

CDtdNode CWynDtdCommand::append(CDtdTree& tree, const CDtdNode& decl, const CDtdNode& ref) {
    CDtdNode placed = tree->appendDecl(decl, ref);
    if (placed && m_mode == 2 && !m_undoing) {
        tree->numberDecls();
        m_records.push_back({kInserted, placed->getOrderNo(), placed});
    }
    return placed;
}

CDtdNode CWynDtdCommand::insertBefore(CDtdTree& tree, const CDtdNode& decl, const CDtdNode& ref) {
    CDtdNode placed = tree->insertBeforeDecl(decl, ref);
    if (placed && m_mode == 2 && !m_undoing) {
        tree->numberDecls();
        m_records.push_back({kInserted, placed->getOrderNo(), placed});
    }
    return placed;
}

CDtdNode CWynDtdCommand::remove(CDtdTree& tree, const CDtdNode& decl) {
    if (!decl) throw CQnDOMException(0x1103);
    bool record = m_mode == 2 && !m_undoing;
    CDtdNode next = decl->getNextSiblingNode();
    CDtdNode container = decl->getParentNode();
    CDtdNode removed = tree->removeDecl(decl);
    if (!removed || !record) return removed;
    // The place is named by the declaration that now stands there, or by the container
    // when the removed one was its last.
    tree->numberDecls();
    if (next)
        m_records.push_back({kRemoved, next->getOrderNo(), removed});
    else
        m_records.push_back({kRemovedLast, container ? container->getOrderNo() : 0, removed});
    return removed;
}

CDtdNode CWynDtdCommand::replace(CDtdTree& tree, const CDtdNode& decl, const CDtdNode& old) {
    if (!old) throw CQnDOMException(0x1103);
    int number = 0;
    if (m_mode == 2 && !m_undoing) {
        tree->numberDecls();
        number = old->getOrderNo();
    }
    CDtdNode replaced = tree->replaceDecl(decl, old);
    if (replaced && m_mode == 2 && !m_undoing) m_records.push_back({kReplaced, number, replaced});
    return replaced;
}

bool CWynDtdCommand::renameElement(CDtdTree& tree, const CDtdNode& decl,
                                   const std::u16string& name) {
    if (!decl) throw CQnDOMException(0x1103);
    CDtdNode before = decl->cloneNode(false);
    int number = 0;
    if (m_mode == 2 && !m_undoing) {
        tree->numberDecls();
        number = decl->getOrderNo();
        if (number == 0) return false;
    }
    if (!tree->treeSetElementName(decl, name)) return false;
    if (m_mode == 2 && !m_undoing) m_records.push_back({kRenamed, number, before});
    return true;
}

CDtdNode CWynDtdCommand::editAttributes(CDtdTree& tree, const CDtdNode& attlist,
                                        const std::function<CDtdNode(CWynDtdNode*)>& change) {
    if (!attlist) throw CQnDOMException(0x1103);
    if (attlist->getNodeType() != DTD_DECL_ATTLIST) {
        tree->setException(0x1000);
        return {};
    }
    CDtdNode copy = attlist->cloneNode(true);
    CDtdNode changed = change(copy.get());
    if (!changed || !replace(tree, copy, attlist)) return {};
    return changed;
}

CDtdNode CWynDtdCommand::insertAttribute(CDtdTree& tree, const CDtdNode& attlist, int index,
                                         const CDtdNode& attribute) {
    if (!attribute) throw CQnDOMException(0x1103);
    if (attribute->getNodeType() != DTD_ATTRIBUTE || !attribute->IsTopNode()) {
        tree->setException(0x1000);
        return {};
    }
    return editAttributes(tree, attlist, [&](CWynDtdNode* copy) {
        CDtdNode at = index < 0 ? CDtdNode() : copy->getChildNode(index);
        return copy->insertBeforeNode(attribute, at);
    });
}

CDtdNode CWynDtdCommand::removeAttribute(CDtdTree& tree, const CDtdNode& attribute) {
    if (!attribute) throw CQnDOMException(0x1103);
    int index = attribute->getChildNo();
    return editAttributes(tree, attribute->getParentNode(), [&](CWynDtdNode* copy) {
        return copy->removeChildNode(copy->getChildNode(index));
    });
}

CDtdNode CWynDtdCommand::replaceAttribute(CDtdTree& tree, const CDtdNode& attribute,
                                          const CDtdNode& replacement) {
    if (!attribute || !replacement) throw CQnDOMException(0x1103);
    if (replacement->getNodeType() != DTD_ATTRIBUTE || !replacement->IsTopNode()) {
        tree->setException(0x1000);
        return {};
    }
    int index = attribute->getChildNo();
    return editAttributes(tree, attribute->getParentNode(), [&](CWynDtdNode* copy) {
        CDtdNode old = copy->getChildNode(index);
        return old && copy->replaceChildNode(replacement, old) ? replacement : CDtdNode();
    });
}

CDtdNode CWynDtdCommand::removeParameterEntityReference(CDtdTree& tree, const CDtdNode& ref) {
    if (!ref) throw CQnDOMException(0x1103);
    CDtdNode subset = ref->getFirstChildNode();
    int count = subset ? subset->getChildCount() : 0;
    if (count == 0) return remove(tree, ref);
    CDtdNode first = subset->getFirstChildNode();
    CDtdNode done = tree->dissolveReference(ref);
    if (done && m_mode == 2 && !m_undoing) {
        tree->numberDecls();
        Record r{kDissolved, first->getOrderNo(), done};
        r.count = count;
        m_records.push_back(r);
    }
    return done;
}

namespace {

// The first comment of the run of comments right before node; empty when none.
CDtdNode firstCommentBefore(const CDtdNode& node) {
    CDtdNode first;
    for (CDtdNode p = node->getPreviousSiblingNode(); p && p->getNodeType() == DTD_COMMENT;
         p = p->getPreviousSiblingNode())
        first = p;
    return first;
}

}  // namespace

bool CWynDtdCommand::removeLeadingComments(CDtdTree& tree, const CDtdNode& decl) {
    if (!tree || !decl) throw CQnDOMException(0x1103);
    CDtdNode c = firstCommentBefore(decl);
    if (!c) return false;
    while (c != decl) {
        CDtdNode next = c->getNextSiblingNode();
        if (!next) return false;
        if (next->isDeclNode() && !remove(tree, c)) return false;
        c = next;
    }
    return true;
}

bool CWynDtdCommand::replaceLeadingComments(CDtdTree& tree, const CDtdNode& decl,
                                            const CDtdNode& ref) {
    if (!tree || !decl || !ref) throw CQnDOMException(0x1103);
    if (!firstCommentBefore(ref)) return false;
    bool undoable = m_mode == 2 && !m_undoing;
    if (undoable) pushBoundary(3);
    if (!removeLeadingComments(tree, ref)) return false;
    if (insertBefore(tree, decl, ref)) return true;
    if (undoable) {
        // Undo puts the comments back; the refusal stays recorded in the tree.
        CQnDOMException refused = tree->getException();
        undo(tree, 3);
        tree->clearException();
        tree->setException(refused);
    }
    return false;
}

bool CWynDtdCommand::removeElementWithAttlists(CDtdTree& tree, const CDtdNode& decl) {
    if (!tree || !decl) throw CQnDOMException(0x1103);
    if (decl->getNodeType() != DTD_DECL_ELEMENT) return false;
    for (const CDtdNode& attlist : tree->getDeclAttlists(decl->name()))
        if (!remove(tree, attlist)) return false;
    return static_cast<bool>(remove(tree, decl));
}

CDtdNode CWynDtdCommand::parseText(CDtdTree& tree, const CVovidString& text) {
    if (!tree) throw CQnDOMException(0x1103);
    CXmlDocParseEventHandler handler = tree->getParseEventHandler();
    if (!handler.getBase()) return {};
    CDtdNode last = tree->getLastChildNode();
    CVovidString copy = text;
    handler->OnUnknownString(copy);
    CDtdNode subset = tree->getLastChildNode();
    if (subset == last) return {};
    subset->remove();
    tree->checkAll();
    if (!subset->hasChildNodes()) return {};
    return subset;
}

bool CWynDtdCommand::replay(CDtdTree& tree, Record& r) {
    switch (r.kind) {
        case kInserted: {
            CDtdNode n = tree->getDeclByOrderNo(r.number);
            return n && tree->removeDecl(n);
        }
        case kRemoved: {
            CDtdNode at = tree->getDeclByOrderNo(r.number);
            return at && tree->insertBeforeDecl(r.node, at);
        }
        case kRemovedLast: {
            CDtdNode container = tree->getDeclByOrderNo(r.number);
            return container && container->isContainerNode() && tree->appendDecl(r.node, container);
        }
        case kReplaced: {
            CDtdNode now = tree->getDeclByOrderNo(r.number);
            return now && tree->replaceDecl(r.node, now);
        }
        case kRenamed: {
            CDtdNode now = tree->getDeclByOrderNo(r.number);
            return now && now->getNodeType() == DTD_DECL_ELEMENT &&
                   tree->treeSetElementName(now, r.node->name());
        }
        case kDissolved: {
            // The reference goes back before the first declaration it held, and takes the
            // declarations back into its subset.
            CDtdNode first = tree->getDeclByOrderNo(r.number);
            if (!first || !first->parent()) return false;
            CWynDtdNode* parent = first->parent();
            CDtdNode subset = r.node->getFirstChildNode();
            if (!subset || !parent->insertBeforeNode(r.node, first)) return false;
            for (int i = 0; i < r.count; ++i) {
                CDtdNode next = r.node->getNextSiblingNode();
                if (!next) return false;
                subset->appendChildNode(next);
            }
            tree->checkAll();
            return true;
        }
        default:
            return true;
    }
}

bool CWynDtdCommand::undo(CDtdTree& tree, int code) {
    if (!tree) throw CQnDOMException(0x1104);
    m_undoing = true;
    bool ok = true;
    while (!m_records.empty()) {
        Record r = m_records.back();
        m_records.pop_back();
        if (r.kind == kBoundary) {
            if (code != 0 && r.number == code) break;
            continue;
        }
        if (!replay(tree, r)) {
            ok = false;
            break;
        }
    }
    m_undoing = false;
    return ok;
}

std::u16string CWynDtdCommand::declarationText(const CDtdNode& decl) {
    if (!decl) return {};
    return m_formatter.WriteDtdDeclaration(decl);
}

std::u16string CWynDtdCommand::lineEnds(const std::u16string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c == u'\n') out += u'\r';
        out += c;
    }
    return out;
}

}  // namespace RAVAZ
