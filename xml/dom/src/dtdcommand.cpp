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
    kDissolved = 7,
    kLeftList = 8  // a reference inside a declaration left the declaration's list
};

constexpr int kBlockSize = 256;

// Makes a command the tree's command in progress for the length of one edit. The edit
// itself checks the declaration it places in the edit mode (names that are Names, literals
// that read back); the re-check of the rest of the tree runs in the tree's own mode.
class CommandInProgress {
  public:
    CommandInProgress(CDtdTree& tree, CWynDtdCommand* command)
        : m_tree(tree.get()), m_previous(tree->getCommand()) {
        m_tree->setCommand(command);
    }
    ~CommandInProgress() { m_tree->setCommand(m_previous); }
    CommandInProgress(const CommandInProgress&) = delete;
    CommandInProgress& operator=(const CommandInProgress&) = delete;

  private:
    CWynDtdTree* m_tree;
    CWynDtdCommand* m_previous;
};

}  // namespace

// A stack of undo records in blocks of kBlockSize. The blocks form a ring whose last block
// is the top; the stack always keeps at least one block. A full top block gets a new block
// after it, an emptied top block (not the only one) is freed when the next pop reaches
// into the block before it.
class CWynDtdUndoStack {
  public:
    CWynDtdUndoStack() : m_top(new Block) {
        m_top->next = m_top->prev = m_top;
    }
    ~CWynDtdUndoStack() {
        Block* b = m_top->next;
        while (b != m_top) {
            Block* next = b->next;
            delete b;
            b = next;
        }
        delete m_top;
    }
    CWynDtdUndoStack(const CWynDtdUndoStack&) = delete;
    CWynDtdUndoStack& operator=(const CWynDtdUndoStack&) = delete;

    bool empty() const noexcept { return m_size == 0; }
    size_t size() const noexcept { return m_size; }
    const DtdUndoRecord& top() const { return m_top->records[m_used - 1]; }

    void push(DtdUndoRecord r) {
        if (m_used == kBlockSize) {
            Block* b = new Block;
            b->prev = m_top;
            b->next = m_top->next;
            m_top->next->prev = b;
            m_top->next = b;
            m_top = b;
            m_used = 0;
        }
        m_top->records[m_used++] = std::move(r);
        ++m_size;
    }

    // The top record, taken off the stack (the caller checks empty() first).
    DtdUndoRecord pop() {
        if (m_used == 0) {
            Block* emptied = m_top;
            m_top = emptied->prev;
            m_top->next = emptied->next;
            emptied->next->prev = m_top;
            delete emptied;
            m_used = kBlockSize;
        }
        DtdUndoRecord r = std::move(m_top->records[--m_used]);
        m_top->records[m_used] = DtdUndoRecord{};
        --m_size;
        return r;
    }

  private:
    struct Block {
        DtdUndoRecord records[kBlockSize];
        Block* prev = nullptr;
        Block* next = nullptr;
    };
    Block* m_top;
    int m_used = 0;  // records in the top block
    size_t m_size = 0;
};

CWynDtdCommand::CWynDtdCommand(int undoMode)
    : CWynDtdNode(DTD_COMMAND), m_mode(undoMode == 2 ? 2 : 1), m_records(new CWynDtdUndoStack) {}

CWynDtdCommand::CWynDtdCommand(int undoMode, const CXmlDocParseEventHandler& handler,
                               const CDtdTree& tree)
    : CWynDtdCommand(undoMode) {
    m_parseContext = std::make_unique<std::pair<CXmlDocParseEventHandler, CDtdTree>>(handler, tree);
}

size_t CWynDtdCommand::recordCount() const noexcept { return m_records->size(); }

CWynDtdCommand::~CWynDtdCommand() = default;

CDtdCommand CWynDtdTree::createDtdCommand(int undoMode) {
    return CDtdCommand(new CWynDtdCommand(undoMode));
}

bool CWynDtdCommand::pushBoundary(int code) {
    if (m_mode != 2 || code < 1 || code > 3) return true;
    m_records->push({kBoundary, code, 1, {}});
    return true;
}

// The mode changes only while nothing is recorded: a command's records are all made in one
// mode.
bool CWynDtdCommand::setUndoMode(int mode) {
    if (mode != 1 && mode != 2) return false;
    if (!m_records->empty() && (m_records->top().number != -1 || m_records->top().node))
        return false;
    m_mode = mode;
    return true;
}

namespace {

// The order number an undoable edit names its place by; -1 for a node the numbering walk
// does not meet (the leading subset's placeholders, a node outside the tree).
int placeNumber(CDtdTree& tree, const CDtdNode& n) {
    return n && n->getTreeNode() == tree ? tree->getOrderDeclNo(n) : -1;
}

}  // namespace

CDtdNode CWynDtdCommand::append(CDtdTree& tree, const CDtdNode& decl, const CDtdNode& ref) {
    if (recording() && placeNumber(tree, ref) < 0) return refuse(tree);
    CommandInProgress inProgress(tree, this);
    CDtdNode placed = tree->appendDecl(decl, ref);
    if (placed && recording()) {
        tree->numberDecls();
        m_records->push({kInserted, placed->getOrderNo(), 1, placed});
    }
    return placed;
}

CDtdNode CWynDtdCommand::insertBefore(CDtdTree& tree, const CDtdNode& decl, const CDtdNode& ref) {
    if (recording() && placeNumber(tree, ref) < 0) return refuse(tree);
    CommandInProgress inProgress(tree, this);
    CDtdNode placed = tree->insertBeforeDecl(decl, ref);
    if (placed && recording()) {
        tree->numberDecls();
        m_records->push({kInserted, placed->getOrderNo(), 1, placed});
    }
    return placed;
}

bool CWynDtdCommand::insertBeforeBool(CDtdTree& tree, const CDtdNode& decl,
                                      const CDtdNode& ref) {
    return static_cast<bool>(insertBefore(tree, decl, ref));
}

CDtdNode CWynDtdCommand::remove(CDtdTree& tree, const CDtdNode& decl) {
    if (!decl) throw CQnDOMException(0x1103);
    bool record = recording();
    if (record && placeNumber(tree, decl) < 0) return refuse(tree);
    CommandInProgress inProgress(tree, this);
    // The references to a parameter entity that goes are dissolved first, each an edit
    // of its own, so that the place of the removal is named in the tree they leave.
    if (!tree->dissolveReferencesOf(decl)) return {};
    CDtdNode next = decl->getNextSiblingNode();
    CDtdNode container = decl->getParentNode();
    CDtdNode removed = tree->removeDecl(decl);
    if (!removed || !record) return removed;
    // The place is named by the declaration that now stands there, or by the container
    // when the removed one was its last.
    tree->numberDecls();
    if (next)
        m_records->push({kRemoved, next->getOrderNo(), 1, removed});
    else
        m_records->push({kRemovedLast, container ? container->getOrderNo() : 0, 1, removed});
    return removed;
}

CDtdNode CWynDtdCommand::replace(CDtdTree& tree, const CDtdNode& decl, const CDtdNode& old) {
    if (!old) throw CQnDOMException(0x1103);
    int number = 0;
    if (recording()) {
        number = placeNumber(tree, old);
        if (number < 0) {
            // A placeholder is replaced by declaring its name where it is first used.
            CWynDtdNode* u =
                old->getNodeType() == DTD_UNDEFINED ? old.get() : old->getParentUndefinedNode();
            if (!u || !u->hasChildNodes() || !decl) return refuse(tree);
            if (CDtdNode user = firstUser(tree, u->child(0))) return insertBefore(tree, decl, user);
            CDtdNode last = tree->getLastDecl();
            return last ? append(tree, decl, last) : refuse(tree);
        }
    }
    CommandInProgress inProgress(tree, this);
    CDtdNode replaced = tree->replaceDecl(decl, old);
    if (replaced && recording()) m_records->push({kReplaced, number, 1, old});
    return replaced;
}

bool CWynDtdCommand::renameElement(CDtdTree& tree, const CDtdNode& decl,
                                   const std::u16string& name) {
    if (!decl) throw CQnDOMException(0x1103);
    CDtdNode before = decl->cloneNode(false);
    int number = 0;
    if (recording()) {
        number = placeNumber(tree, decl);
        if (number <= 0) return false;
    }
    CommandInProgress inProgress(tree, this);
    if (!tree->treeSetElementName(decl, name)) return false;
    if (recording()) m_records->push({kRenamed, number, 1, before});
    return true;
}

bool CWynDtdCommand::renameUndefinedElement(CDtdTree& tree, const CDtdNode& undefined,
                                            const std::u16string& name) {
    if (!undefined) throw CQnDOMException(0x1103);
    if (undefined->getNodeType() != DTD_UNDEFINED) return false;
    CDtdNode wrapped = undefined->getFirstChildNode();
    if (!wrapped || wrapped->getNodeType() != DTD_DECL_ELEMENT) return false;
    return renameElement(tree, wrapped, name);
}

CDtdNode CWynDtdCommand::refuse(CDtdTree& tree) {
    tree->setException(0x1000);
    return {};
}

// The declaration that holds the first use of a name that a placeholder's declaration
// stands for (an element name of a content model, an attribute list, a NOTATION type,
// an unparsed entity's notation, a parameter-entity reference); empty when none.
CDtdNode CWynDtdCommand::firstUser(CDtdTree& tree, const CWynDtdNode* wrapped) {
    const std::u16string& name = wrapped->name();
    short kind = wrapped->getNodeType();
    for (CWynDtdNode* n = tree->getNextLinearNode(tree.get()); n;
         n = n->getNextLinearNode(tree.get())) {
        const CWynDtdNode* subset = n->getTreeSubsetNode();
        if (n->getParentUndefinedNode() || !subset || subset->code() == DTD_SUBSET_LEADING)
            continue;
        short k = n->getNodeType();
        bool uses = kind == DTD_DECL_ELEMENT
                        ? (k == DTD_ELEMENT || k == DTD_DECL_ATTLIST) && n->name() == name
                    : kind == DTD_DECL_NOTATION
                        ? (k == DTD_ATTRIBUTE_TYPE && n->name() == name) ||
                              (k == DTD_DECL_GENERAL_ENTITY && n->notation() == name)
                    : kind == DTD_DECL_PARAMETER_ENTITY
                        ? k == DTD_PARAMETER_ENTITY && n->name() == name
                        : false;
        if (!uses) continue;
        CDtdNode d = n->isDeclNode() ? CDtdNode(n) : n->searchParentDeclNode();
        if (d) return d;
    }
    return {};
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
    if (!ref->parent() && ref->getNodeType() == DTD_PARAMETER_ENTITY) {
        // A reference inside a declaration (or a conditional section's keyword) leaves the
        // declaration's list (the head of the list it is on), and the names that came from
        // it lose their link; the declaration is written expanded either way. Undo puts
        // both back.
        CDtdNode decl;
        for (CDtdNode n = ref->getNextPENode(); n && n != ref; n = n->getNextPENode())
            if (n->isDeclNode() || n->getNodeType() == DTD_CONDITIONAL_SECTION) {
                decl = n;
                break;
            }
        if (!decl) {
            tree->setException(0x1000);
            return {};
        }
        if (recording()) {
            tree->numberDecls();
            if (decl->getOrderNo() <= 0) {
                tree->setException(0x1000);
                return {};
            }
            m_records->push({kLeftList, decl->getOrderNo(), 0, ref,
                             CWynDtdTree::namesLinkedWith(ref.get())});
        }
        return static_cast<CWynDtdNodeParameterEntity*>(ref.get())->detach();
    }
    CDtdNode subset = ref->getFirstChildNode();
    int count = subset ? subset->getChildCount() : 0;
    if (count == 0) return remove(tree, ref);
    CDtdNode first = subset->getFirstChildNode();
    CDtdNode done = tree->dissolveReference(ref);
    if (done && recording()) {
        tree->numberDecls();
        m_records->push({kDissolved, first->getOrderNo(), count, done});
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
    bool undoable = recording();
    if (undoable) pushBoundary(3);
    const size_t mark = m_records->size();
    if (!removeLeadingComments(tree, ref)) return false;
    if (insertBefore(tree, decl, ref)) return true;
    if (undoable) {
        // Undo puts the comments back; the refusal stays recorded in the tree. When this
        // call recorded nothing, its boundary is the top record and only it goes: an undo
        // would take it for the end of the edits before it and undo those too.
        CQnDOMException refused = tree->getException();
        if (m_records->size() == mark)
            m_records->pop();
        else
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

// Replays one record. The tree goes back to a state it held, so the replay edits the
// nodes directly, without the checks and refusals of the edits (a notation in use, a name
// declared twice): undo always restores; the re-check after the last record registers the
// declarations again.
bool CWynDtdCommand::replay(CDtdTree& tree, Record& r) {
    switch (r.kind) {
        case kInserted: {
            CDtdNode n = tree->getDeclByOrderNo(r.number);
            if (!n || !n->parent()) return false;
            n->remove();
            return true;
        }
        case kRemoved: {
            CDtdNode at = tree->getDeclByOrderNo(r.number);
            return at && at->parent() && at->parent()->insertBeforeNode(r.node, at);
        }
        case kRemovedLast: {
            CDtdNode container = tree->getDeclByOrderNo(r.number);
            return container && container->isContainerNode() && container->appendChildNode(r.node);
        }
        case kReplaced: {
            CDtdNode now = tree->getDeclByOrderNo(r.number);
            return now && now->parent() && now->parent()->replaceChildNode(r.node, now);
        }
        case kRenamed: {
            CDtdNode now = tree->getDeclByOrderNo(r.number);
            if (!now || now->getNodeType() != DTD_DECL_ELEMENT) return false;
            tree->restoreElementName(now, r.node->name());
            return true;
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
            return true;
        }
        case kLeftList: {
            CDtdNode decl = tree->getDeclByOrderNo(r.number);
            if (!decl) return false;
            decl->appendPENode(r.node);
            for (const CDtdNode& n : r.linked) n->linkPEName(r.node);
            return true;
        }
        default:
            return false;
    }
}

bool CWynDtdCommand::undo(CDtdTree& tree, int code) {
    if (!tree) throw CQnDOMException(0x1103);
    if (m_records->empty()) return true;
    // A boundary on top belongs to the edits before it: the undo consumes it and goes on
    // to the next boundary of its code.
    if (m_records->top().kind == kBoundary) m_records->pop();
    m_undoing = true;
    bool ok = true;
    while (!m_records->empty()) {
        Record r = m_records->pop();
        if (r.kind == kBoundary) {
            if (code != 0 && r.number == code) break;
            continue;
        }
        if (r.kind == 0) break;
        if (!replay(tree, r)) {
            ok = false;
            break;
        }
    }
    // The registry and the placeholders follow the restored declarations.
    bool checked = tree->checkAll();
    m_undoing = false;
    return ok && checked;
}

CWynDtdFormatter* CWynDtdCommand::getFormatter() {
    if (!m_formatter) m_formatter = std::make_unique<CWynDtdFormatter>();
    return m_formatter.get();
}

void CWynDtdCommand::setFormatter(CWynDtdFormatter* formatter) {
    m_formatter.reset(formatter);
}

std::u16string CWynDtdCommand::declarationText(const CDtdNode& decl) {
    if (!decl) return {};
    return getFormatter()->WriteDtdDeclaration(decl);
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
