// The node classes of the DTD tree by kind (see xmltree/dtdkinds.h).
#include "dtdmodel.h"
#include "markscan/chartype.h"
#include "xmltree/dtdtree.h"
#include "u16text.h"

namespace RAVAZ {

namespace {

using U16 = std::u16string;
using u16text::str;

// The length goes along with the pointer, so the text is taken by count and not up to a
// terminator.
CVovidString vs(const U16& s) { return CVovidString(g_pDTD_MemMngMalloc, s.data(), s.size()); }

// An order code other than 1 or 2 gives null and not an empty string. setOrderName tests for that
// and leaves the node's present name as it is.
const char16_t* orderName(int order) {
    return order == 1 ? u"|" : order == 2 ? u"," : nullptr;
}

const char16_t* occursName(int occurs) {
    return occurs == 1 ? u"?" : occurs == 2 ? u"*" : occurs == 3 ? u"+" : nullptr;
}

// This one has no null result: a code other than 1 and 2, 0 included, is named NORMAL, so a
// content node has a name from its constructor on.
const char16_t* contentName(int kind) {
    return kind == 1 ? u"EMPTY" : kind == 2 ? u"ANY" : u"NORMAL";
}

// The type code is the index, so slot 0 is filled with null to keep codes 1 to 9 in step with the
// table. Code 0 is a value of an enumeration, which has no keyword: its name is the value itself.
const char16_t* typeName(int type) {
    static const char16_t* kTypes[] = {nullptr,    u"CDATA",   u"ID",       u"IDREF",
                                       u"IDREFS",  u"ENTITY",  u"ENTITIES", u"NMTOKEN",
                                       u"NMTOKENS", u"NOTATION"};
    return type >= 1 && type <= 9 ? kTypes[type] : nullptr;
}

// Kind 4 is a default without a keyword. Its name is the empty string and not null, so setting
// kind 4 wipes an earlier keyword such as #FIXED, while a code out of range leaves the old name
// standing.
const char16_t* defaultName(int kind) {
    static const char16_t* kKinds[] = {nullptr, u"#REQUIRED", u"#IMPLIED", u"#FIXED", u""};
    return kind >= 1 && kind <= 4 ? kKinds[kind] : nullptr;
}

bool isWhite(char16_t c) {
    return c == 0x20 || c == 0x09 || c == 0x0A || c == 0x0D;
}

// The name of a reference "<marker>name;" written as text; empty when it is none.
U16 referenceName(const U16& t, char16_t marker) {
    // Three characters are the least a reference can have: the marker, one name character and the
    // semicolon. The test also makes sure that name[0] below exists.
    if (t.size() < 3 || t.front() != marker || t.back() != u';') return {};
    U16 name = t.substr(1, t.size() - 2);
    if (!CXmlCType::isNameStartChar(name[0])) return {};
    for (char16_t c : name)
        if (!CXmlCType::isNameChar(c)) return {};
    return name;
}

// Gives null for a node whose topmost node is not a DTD tree, such as a declaration not yet placed
// or a subset on its own. Callers take null as "no tree to ask" and return an empty result. The
// node type is tested before the static_cast because the cast itself checks nothing.
CWynDtdTree* treeOf(const CWynDtdNode* n) {
    CWynDtdNode* top = n->getTopNode();
    return top->getNodeType() == DTD_TREE ? static_cast<CWynDtdTree*>(top) : nullptr;
}

}  // namespace

// Makes a node from its kind number, name and code. The caller gets a bare pointer to a new node
// and has to take it over, usually by putting it in a CDtdNode. An unknown kind gives null and
// allocates nothing.
CWynDtdNode* NewDtdNodeOfKind(short kind, std::u16string name, int code) {
    CWynDtdNode* n = nullptr;
    switch (kind) {
        case DTD_DECL_ELEMENT: n = new CWynDtdNodeDeclElement(std::move(name)); break;
        case DTD_DECL_ATTLIST: n = new CWynDtdNodeDeclAttlist(std::move(name)); break;
        case DTD_TEXT: n = new CWynDtdNodeText(std::move(name)); break;
        case DTD_DECL_GENERAL_ENTITY: n = new CWynDtdNodeDeclGeneralEntity(std::move(name)); break;
        case DTD_PARAMETER_ENTITY: n = new CWynDtdNodeParameterEntity(std::move(name)); break;
        case DTD_DECL_PARAMETER_ENTITY:
            n = new CWynDtdNodeDeclParameterEntity(std::move(name));
            break;
        case DTD_PROCESSING_INSTRUCTION:
            n = new CWynDtdNodeProcessingInstruction(std::move(name));
            break;
        case DTD_COMMENT: n = new CWynDtdNodeComment(std::move(name)); break;
        case DTD_DECL_NOTATION: n = new CWynDtdNodeDeclNotation(std::move(name)); break;
        case DTD_NOTATION: n = new CWynDtdNodeNotation(std::move(name)); break;
        case DTD_ATTRIBUTE_TYPE: n = new CWynDtdNodeAttributeType(code, std::move(name)); break;
        case DTD_ATTRIBUTE: n = new CWynDtdNodeAttribute(std::move(name)); break;
        case DTD_ELEMENT: n = new CWynDtdNodeElement(std::move(name)); break;
        case DTD_PCDATA: n = new CWynDtdNodePCDATA(); break;
        case DTD_GENERAL_ENTITY: n = new CWynDtdNodeGeneralEntity(std::move(name)); break;
        case DTD_EXTERNAL_ID: n = new CWynDtdNodeExternalId(code, std::move(name)); break;
        case DTD_UNDEFINED:
            n = name.empty() ? new CWynDtdNodeUndefined() : new CWynDtdNodeUndefined(std::move(name));
            break;
        // The kinds whose name follows their code keep a name that is given.
        case DTD_OCCURS: n = new CWynDtdNodeOccurs(code); break;
        case DTD_ORDER: n = new CWynDtdNodeOrder(code); break;
        case DTD_CONTENT: n = new CWynDtdNodeContent(code); break;
        case DTD_ATTRIBUTE_DEFAULT: n = new CWynDtdNodeAttributeDefault(code); break;
        case DTD_CONDITIONAL_SECTION: n = new CWynDtdNodeConditionalSection(code); break;
        case DTD_SUBSET: n = new CWynDtdTreeSubset(code); break;
        default: return nullptr;
    }
    // Reached with a name still in hand by the kinds whose constructor takes only a code. The name
    // is used only if the code gave none: an occurs node with code 2 is already called "*" and
    // stays so, one with code 0 takes the given name.
    if (!name.empty() && n->name().empty()) n->setName(std::move(name));
    // Needed for the kinds whose constructor takes no code; for the others it stores the caller's
    // number as given.
    n->setCode(code);
    return n;
}

// ---------------------------------------------------------------- containers

CDtdNodeDecl CWynDtdNodeContainer::getNextSiblingDecl(const CDtdNode& d) const {
    return d->getNextSiblingNode();
}

// The tree does the placing, so its checks apply, and the result is empty when the tree refuses
// the declaration or when this container hangs in no tree. A null handle is a caller's error and
// throws.
CDtdNode CWynDtdNodeContainer::appendCheckedDecl(const CDtdNode& d) {
    if (!d) throw CQnDOMException(0x1103);
    CWynDtdTree* tree = treeOf(this);
    if (!tree) return {};
    CDtdNode placed = tree->placeDecl(d, this, {});
    if (!placed) return {};
    CDtdNode prev = placed->getPreviousSiblingNode();
    // Order number 0 means "not numbered". After a numbered neighbour the new declaration just
    // takes the next number, 8 after 7. As first child, or behind an unnumbered node, it has
    // nothing to count from, so the tree numbers its declarations anew.
    if (prev && prev->getOrderNo() != 0)
        placed->setOrderNo(prev->getOrderNo() + 1);
    else
        tree->numberDecls();
    return placed;
}

// Starts with d itself, not with the node after it, and returns how many declarations lost their
// number. The container's own count is dropped even when d is empty.
int CWynDtdNodeContainer::clearNumbersAfter(const CDtdNode& d) {
    m_declCount = 0;
    int cleared = 0;
    for (CDtdNode n = d; n; n = n->getNextSiblingNode()) {
        if (n->isDeclNode()) {
            // An unnumbered declaration ends the walk, on the rule that nothing numbered follows
            // it. With siblings numbered 3, 4 and 0 the first two are cleared and the result is 2.
            if (n->getOrderNo() == 0) break;
            n->setOrderNo(0);
            ++cleared;
        } else if (auto* c = dynamic_cast<CWynDtdNodeContainer*>(n.get())) {
            // A nested container only has its count reset; the declarations inside it are not
            // visited here.
            c->setDeclCount(0);
        }
    }
    return cleared;
}

// Walks back over the unbroken run of comments that ends right before n and returns the earliest
// of them. Any other node in between, a text node included, ends the run; with no comment directly
// before n the result is empty.
CDtdNode CWynDtdNodeContainer::firstCommentBefore(const CDtdNode& n) {
    CDtdNode first;
    for (CDtdNode p = n->getPreviousSiblingNode(); p && p->getNodeType() == DTD_COMMENT;
         p = p->getPreviousSiblingNode())
        first = p;
    return first;
}

// ---------------------------------------------------------------- subsets

CWynDtdTreeSubset::CWynDtdTreeSubset(int subsetKind) : CWynDtdNodeContainer(DTD_SUBSET) {
    setCode(subsetKind);
}

CVovidString CWynDtdTreeSubset::getSystemId() const { return vs(systemId()); }
void CWynDtdTreeSubset::setSystemId(const CVovidString& id) { setSystemId(str(id)); }
// A subset has no fields of its own for these: the encoding is kept in the node's notation field
// and the version in its value field. Code that writes those two fields on a subset therefore
// changes what these getters report.
CVovidString CWynDtdTreeSubset::getEncoding() const { return vs(notation()); }
void CWynDtdTreeSubset::setEncoding(const CVovidString& text) { setNotation(str(text)); }
CVovidString CWynDtdTreeSubset::getVersion() const { return vs(value()); }
void CWynDtdTreeSubset::setVersion(const CVovidString& text) { setValue(str(text)); }
CVovidString CWynDtdTreeSubset::getContentType() const { return vs(m_contentType); }
void CWynDtdTreeSubset::setContentType(const CVovidString& text) { m_contentType = str(text); }

// The subsets under one parent are walked as a ring: after the last comes the first, and a subset
// without a parent is its own successor. The result is not empty at the end of the walk, so a loop
// has to stop when it is back at its starting subset.
CDtdTreeSubset CWynDtdTreeSubset::getNextSubset() const {
    if (!parent()) return const_cast<CWynDtdTreeSubset*>(this);
    CDtdNode n = getNextSiblingNode();
    return n ? n : parent()->getFirstChildNode();
}

CDtdTreeSubset CWynDtdTreeSubset::getPreviousSubset() const {
    if (!parent()) return const_cast<CWynDtdTreeSubset*>(this);
    CDtdNode n = getPreviousSiblingNode();
    return n ? n : parent()->getLastChildNode();
}

// Works only on a subset that is in a tree and already has a child, since the first child is the
// anchor for the insertion. It is all or nothing: false means that no declaration was left behind
// by this call.
bool CWynDtdTreeSubset::addPredefinedEntities() {
    CWynDtdTree* tree = treeOf(this);
    if (!tree || !hasChildNodes()) return false;
    // The values are replacement texts. lt and amp hold a character reference because a bare "<"
    // or "&" would be read as markup when the entity is expanded; the other three can stand as
    // plain characters. getComposeLiteral compares with these same strings, so the two tables have
    // to be changed together.
    static const char16_t* kEntities[][2] = {
        {u"lt", u"&#60;"}, {u"gt", u">"}, {u"amp", u"&#38;"}, {u"apos", u"'"}, {u"quot", u"\""}};
    // The anchor stays the old first child throughout, so each new declaration lands behind the
    // one before it and the order in the subset is lt, gt, amp, apos, quot.
    CDtdNode first = getFirstChildNode();
    std::vector<CDtdNode> added;
    for (auto& e : kEntities) {
        CDtdNode d(new CWynDtdNodeDeclGeneralEntity(e[0], e[1]));
        if (!tree->insertBeforeDecl(d, first)) {
            // The tree refused one, so those that went in before it are taken out again.
            for (CDtdNode& a : added) tree->removeDecl(a);
            return false;
        }
        added.push_back(d);
    }
    return true;
}

// ---------------------------------------------------------------- text, comment, PI, sections

CWynDtdNodeText::CWynDtdNodeText(const CVovidString& text) : CWynDtdNodeText(str(text)) {}

// The characters of a text node are stored as its name, so adding text means making the name
// longer.
void CWynDtdNodeText::addText(const CVovidString& text) {
    setName(name() + str(text));
}

CDtdNodeText CWynDtdNodeText::appendString(const CVovidString& text) {
    addText(text);
    return this;
}

// The whole text has to be one reference: "%a;" gives "a", while " %a;" or "%a;%b;" gives an empty
// string, because a space, a semicolon or a percent sign is no name character.
CVovidString CWynDtdNodeText::getPEReferenceName() const {
    return vs(referenceName(name(), u'%'));
}

CVovidString CWynDtdNodeText::getEntityReferenceName() const {
    return vs(referenceName(name(), u'&'));
}

CWynDtdNodeComment::CWynDtdNodeComment(const CVovidString& text) : CWynDtdNodeComment(str(text)) {}

// An offset equal to the length is allowed and gives an empty string; only one beyond it throws. A
// count that runs past the end is cut to what is there.
CVovidString CWynDtdNodeComment::substringData(unsigned long offset, unsigned long count) const {
    if (offset > name().size()) throw CQnDOMException(1);
    return vs(name().substr(offset, count));
}

void CWynDtdNodeComment::insertData(unsigned long offset, const CVovidString& text) {
    if (offset > name().size()) throw CQnDOMException(1);
    U16 t = name();
    t.insert(offset, str(text));
    setName(std::move(t));
}

// An offset beyond the end is ignored here, where substringData, insertData and replaceData throw.
// A count that is too large deletes up to the end.
void CWynDtdNodeComment::deleteData(unsigned long offset, unsigned long count) {
    if (offset > name().size()) return;
    U16 t = name();
    t.erase(offset, count);
    setName(std::move(t));
}

void CWynDtdNodeComment::replaceData(unsigned long offset, unsigned long count,
                                     const CVovidString& text) {
    // Checked before anything is changed, since deleteData would pass over a bad offset in
    // silence. After the deletion the offset is still within the text: on "abcdef" with offset 4
    // and count 10, "abcd" remains and the new text goes in at 4.
    if (offset > name().size()) throw CQnDOMException(1);
    deleteData(offset, count);
    insertData(offset, text);
}

CWynDtdNodeProcessingInstruction::CWynDtdNodeProcessingInstruction(const CVovidString& target,
                                                                   const CVovidString& data)
    : CWynDtdNodeProcessingInstruction(str(target), str(data)) {}

CVovidString CWynDtdNodeProcessingInstruction::getData() const { return vs(value()); }
void CWynDtdNodeProcessingInstruction::setData(const CVovidString& data) { setValue(str(data)); }

CWynDtdNodeConditionalSection::CWynDtdNodeConditionalSection(int keyword)
    : CWynDtdNodeContainer(DTD_CONDITIONAL_SECTION) {
    // setKeyword does nothing for codes other than 1 and 2, so the code is narrowed first;
    // otherwise such a section would start without a keyword.
    setKeyword(keyword == 2 ? 2 : 1);
}

void CWynDtdNodeConditionalSection::setKeyword(int keyword) {
    if (keyword != 1 && keyword != 2) return;
    setCode(keyword);
    DtdAllocating([&] { setName(keyword == 2 ? u"INCLUDE" : u"IGNORE"); });
}

// The name keeps the keyword as it was written, while the code knows two cases only: exactly
// "INCLUDE" gives 2, any other text gives 1. A keyword written as "%draft;" thus keeps that name
// and has code 1.
void CWynDtdNodeConditionalSection::setKeyword(const CVovidString& text) {
    if (text.isEmpty()) {
        setCode(1);
        return;
    }
    setCode(text == u"INCLUDE" ? 2 : 1);
    setName(nameText(text));
}

// Reads the first child only, which is enough as long as the text came in through
// appendIgnoredText, which keeps it in one node. An INCLUDE section, or one that begins with
// another kind of node, gives an empty string.
CVovidString CWynDtdNodeConditionalSection::getIgnoredText() const {
    if (isInclude() || !hasChildNodes() || child(0)->getNodeType() != DTD_TEXT) return vs({});
    return child(0)->getNodeName();
}

void CWynDtdNodeConditionalSection::appendIgnoredText(const CVovidString& text) {
    if (code() != 1) return;
    // Text that follows text is joined to the last node, so a section read in several portions
    // still ends up with a single text child for getIgnoredText to find.
    if (hasChildNodes() && child(getChildCount() - 1)->getNodeType() == DTD_TEXT) {
        CWynDtdNode* last = child(getChildCount() - 1);
        last->setName(last->name() + str(text));
        return;
    }
    appendChildNode(CDtdNode(new CWynDtdNodeText(str(text))));
}

// ---------------------------------------------------------------- content models

CWynDtdNodeContent::CWynDtdNodeContent(int kind)
    : CWynDtdNode(DTD_CONTENT, DtdAllocating([&] { return U16(contentName(kind)); })) {
    setCode(kind);
}

CWynDtdNodeOrder::CWynDtdNodeOrder(int order) : CWynDtdNode(DTD_ORDER) {
    setOrder(order);
}

void CWynDtdNodeOrder::setOrder(int order) {
    setCode(order);
    setOrderName(order);
}

// Changes the name alone and not the code. A code without a symbol leaves the name as it was, so
// after setOrder with such a code the node has the new code and its earlier name.
void CWynDtdNodeOrder::setOrderName(int order) {
    if (const char16_t* n = orderName(order)) DtdAllocating([&] { setName(n); });
}

// The four append methods do the same thing and do not look at the kind of n; they differ only in
// the type of handle they return.
CDtdNodeElement CWynDtdNodeOrder::appendElement(const CDtdNode& n) { return appendChildNode(n); }
CDtdNodePCDATA CWynDtdNodeOrder::appendPCDATA(const CDtdNode& n) { return appendChildNode(n); }
CDtdNodeOrder CWynDtdNodeOrder::appendOrder(const CDtdNode& n) { return appendChildNode(n); }
CDtdNodeOccurs CWynDtdNodeOrder::appendOccurs(const CDtdNode& n) { return appendChildNode(n); }

CWynDtdNodeOccurs::CWynDtdNodeOccurs(int occurs) : CWynDtdNode(DTD_OCCURS) {
    setCode(occurs);
    if (const char16_t* n = occursName(occurs)) DtdAllocating([&] { setName(n); });
}

CDtdNodeElement CWynDtdNodeOccurs::appendElement(const CDtdNode& n) { return appendChildNode(n); }
CDtdNodeOrder CWynDtdNodeOccurs::appendOrder(const CDtdNode& n) { return appendChildNode(n); }

// With sub-kind 3 the name is the fixed word NDATA and the literal passed in is dropped. For the
// other sub-kinds the literal itself is the name.
CWynDtdNodeExternalId::CWynDtdNodeExternalId(int subKind, std::u16string literal)
    : CWynDtdNode(DTD_EXTERNAL_ID,
                  subKind == 3 ? DtdAllocating([] { return U16(u"NDATA"); }) : std::move(literal)) {
    setCode(subKind);
}

// ---------------------------------------------------------------- attributes

CWynDtdNodeAttributeType::CWynDtdNodeAttributeType(int type, std::u16string name)
    : CWynDtdNode(DTD_ATTRIBUTE_TYPE) {
    // The order matters: setType writes the keyword into the name, for type 9 "NOTATION", and
    // would overwrite a name that was set before it.
    setType(type);
    // Only an enumeration value (0) and a notation (9) carry a name of their own. Type 2 with the
    // name "x" stays "ID"; type 9 with "gif" becomes "gif", and that is what getNotationName
    // returns.
    if ((type == 0 || type == 9) && !name.empty()) setName(std::move(name));
}

CWynDtdNodeAttributeType::CWynDtdNodeAttributeType(int type, const CVovidString& name)
    : CWynDtdNodeAttributeType(type, nameText(name)) {}

// Type 0 has no keyword and leaves the name alone. Types 1 to 9 replace it, so calling this on a
// named notation type loses the notation's name.
void CWynDtdNodeAttributeType::setType(int type) {
    setCode(type);
    if (const char16_t* n = typeName(type)) DtdAllocating([&] { setName(n); });
}

CVovidString CWynDtdNodeAttributeType::getNotationName() const {
    return code() == 9 ? getNodeName() : vs({});
}

CWynDtdNodeAttributeDefault::CWynDtdNodeAttributeDefault(int kind, std::u16string value)
    : CWynDtdNode(DTD_ATTRIBUTE_DEFAULT) {
    setDefaultKind(kind);
    replaceValue(std::move(value));
}

CWynDtdNodeAttributeDefault::CWynDtdNodeAttributeDefault(int kind, const CVovidString& value)
    : CWynDtdNodeAttributeDefault(kind, nameText(value)) {}

// The default value is held twice: in pieces, as text children, and joined, in the node's value
// field. Both are emptied before the new text goes in as one plain piece. An empty text leaves no
// piece at all.
void CWynDtdNodeAttributeDefault::replaceValue(U16 v) {
    while (hasChildNodes()) removeChildNode(getFirstChildNode());
    // The base class setter has to be named here, because this class's own setValue comes back to
    // replaceValue.
    CWynDtdNode::setValue({});
    if (!v.empty()) appendText(v, false);
}

// Adds a piece and lengthens the joined value by the same text, which keeps the two in step. The
// flag tells the normalising methods whether white space in the piece was written as such or came
// from a character reference.
CDtdNodeText CWynDtdNodeAttributeDefault::appendText(const U16& text, bool charRef) {
    auto* piece = new CWynDtdNodeText(text);
    piece->setCharRef(charRef);
    CDtdNode n(piece);
    appendChildNode(n);
    CWynDtdNode::setValue(value() + text);
    return n;
}

void CWynDtdNodeAttributeDefault::setDefaultKind(int kind) {
    setCode(kind);
    if (const char16_t* n = defaultName(kind)) DtdAllocating([&] { setName(n); });
}

CVovidString CWynDtdNodeAttributeDefault::getValue() const {
    return vs(DtdDefaultValue(this));
}

void CWynDtdNodeAttributeDefault::setValue(const CVovidString& v) {
    replaceValue(str(v));
}

CVovidString CWynDtdNodeAttributeDefault::getEscapedValue() const {
    return composeConvert(getDefaultValue());
}

void CWynDtdNodeAttributeDefault::normalizeCDATA() {
    // Each plain piece by itself; a character reference keeps its character.
    U16 all;
    for (int k = 0; k < getChildCount(); ++k) {
        auto* piece = dynamic_cast<CWynDtdNodeText*>(child(k));
        if (!piece) continue;
        if (!piece->isCharRef()) {
            const U16& v = piece->name();
            U16 out;
            for (size_t i = 0; i < v.size(); ++i) {
                // Steps from the CR to the LF behind it, so the pair becomes one space: "a", CR,
                // LF, "b" gives "a b". The pair is only seen when both characters are in the same
                // piece.
                if (v[i] == 0x0D && i + 1 < v.size() && v[i + 1] == 0x0A) ++i;
                out += isWhite(v[i]) ? u' ' : v[i];
            }
            piece->setName(std::move(out));
        }
        all += piece->name();
    }
    // The joined value is built again from the changed pieces, as it would otherwise still hold
    // the old white space.
    CWynDtdNode::setValue(std::move(all));
}

// Each piece keeps its place: the spaces before the first token and after the last go,
// a run between two tokens becomes one space in front of the next token, whichever piece
// it is in. A character reference to a white-space character other than the space is a
// character of its token, as attribute-value normalisation reads it.
void CWynDtdNodeAttributeDefault::normalizeTokens() {
    // Goes first because it turns white space in the plain pieces into spaces. The loop below then
    // needs to test for the space alone, and a tab that came from a character reference passes as
    // part of a token.
    normalizeCDATA();
    // Both flags live across the pieces: written says that a token character has been put out,
    // pending that a space is owed before the next one. From the pieces " a " and " b" come "a"
    // and " b", joined "a b".
    bool written = false, pending = false;
    U16 all;
    for (int k = 0; k < getChildCount(); ++k) {
        auto* piece = dynamic_cast<CWynDtdNodeText*>(child(k));
        if (!piece) continue;
        U16 out;
        for (char16_t c : piece->name()) {
            if (c == u' ') {
                // Before the first token written is false, so leading spaces leave nothing owed.
                // Spaces after the last token do leave one owed, but no character follows to bring
                // it out.
                pending = written;
                continue;
            }
            if (pending) out += u' ';
            pending = false;
            written = true;
            out += c;
        }
        all += out;
        piece->setName(std::move(out));
    }
    CWynDtdNode::setValue(std::move(all));
}

// Counts the changes between white space and token, starting outside a token. The first change
// enters the first token, the second leaves it and the third enters another: "a b" reaches 3, "a "
// only 2, and a blank value 0.
bool CWynDtdNodeAttributeDefault::hasSeveralTokens() const {
    int changes = 0;
    bool inToken = false;
    for (char16_t c : str(getValue())) {
        bool token = !isWhite(c);
        if (token != inToken) ++changes;
        inToken = token;
    }
    return changes >= 3;
}

CDtdNodeDeclAttlist CWynDtdNodeAttribute::getParentAttlist() const {
    return getParentNode();
}

CWynDtdNodeAttribute::CWynDtdNodeAttribute(const CVovidString& name)
    : CWynDtdNodeAttribute(str(name)) {}

// A type can lie in three ways: as a type node that is the first child, as a NOTATION type
// followed by a group of its values, or as an enumeration, where the group itself is the first
// child. For the two with a group the first value in it is returned, so the parent of the result
// can be the group and not this attribute.
CDtdNodeAttributeType CWynDtdNodeAttribute::getAttributeType() const {
    if (!hasChildNodes()) return {};
    CWynDtdNode* c = child(0);
    if (c->getNodeType() == DTD_ATTRIBUTE_TYPE) {
        if (c->code() == 9 && getChildCount() > 1) {
            CWynDtdNode* group = child(1);
            if (group->getNodeType() == DTD_ORDER && group->hasChildNodes() &&
                group->child(0)->getNodeType() == DTD_ATTRIBUTE_TYPE)
                return group->getFirstChildNode();
        }
        return CDtdNode(c);
    }
    if (c->getNodeType() == DTD_ORDER && c->hasChildNodes() &&
        c->child(0)->getNodeType() == DTD_ATTRIBUTE_TYPE)
        return c->getFirstChildNode();
    return {};
}

// An existing type is not replaced: the call returns an empty handle unless both the old and the
// new one are enumeration values (code 0). To change the type, the old one has to be removed
// first.
CDtdNodeAttributeType CWynDtdNodeAttribute::setAttributeType(const CDtdNode& t) {
    if (!t) throw CQnDOMException(0x1103);
    CDtdNodeAttributeType type = getAttributeType();
    if (type.getBase()) {
        // Only a further value joins the values of an enumeration.
        if (type.getBase()->code() != 0 || t->code() != 0) return {};
        // The parent of the first value is the group made below, so the new value is added behind
        // the others.
        return type.getBase()->parent()->appendChildNode(t);
    }
    if (t->code() != 0) {
        // The type goes before a default that is already there.
        return insertBeforeNode(t, getAttributeDefault());
    }
    // The first value of an enumeration needs a group to stand in; order code 1 is the "|". Adding
    // "a" makes the group with one member, and adding "b" afterwards finds it and gives a|b.
    CDtdNode group(new CWynDtdNodeOrder(1));
    if (!insertBeforeNode(group, getAttributeDefault())) return {};
    return group->appendChildNode(t);
}

CDtdNodeAttributeType CWynDtdNodeAttribute::removeAttributeType(const CDtdNode& t) {
    if (!t) throw CQnDOMException(0x1103);
    // Only a type that is a direct child is taken out. A value inside a group has the group as its
    // parent, and for it the call changes nothing and returns an empty handle.
    return t->parent() == this ? removeChildNode(t) : CDtdNode();
}

// Puts d in the place of an existing default, or behind the other children if there is none; an
// empty handle removes the default.
void CWynDtdNodeAttribute::setAttributeDefault(const CDtdNode& d) {
    CDtdNode old = getAttributeDefault();
    if (!d) {
        if (old) removeChildNode(old);
    } else if (old) {
        replaceChildNode(d, old);
    } else {
        appendChildNode(d);
    }
}

int CWynDtdNodeAttribute::getDefaultKind() const {
    CDtdNode d = getAttributeDefault();
    // An attribute without a default node answers like one whose default has no keyword, which is
    // also the kind appendPiece creates when a value arrives first.
    return d ? d->code() : 4;
}

void CWynDtdNodeAttribute::setDefaultKind(int kind) {
    CDtdNodeAttributeDefault d = getAttributeDefault();
    if (!d.get()) {
        appendChildNode(CDtdNode(new CWynDtdNodeAttributeDefault(kind)));
        return;
    }
    d->setDefaultKind(kind);
    // A new kind empties the value, even when the kind is the same as before. Set the kind first
    // and the value after it.
    d->setDefaultValue(vs({}));
}

void CWynDtdNodeAttribute::setDefaultValue(const CVovidString& v) {
    CDtdNodeAttributeDefault d = getAttributeDefault();
    // Only #FIXED (3) and the default without a keyword (4) can hold a value. For #REQUIRED,
    // #IMPLIED or a missing default the call is ignored.
    if (!d.get() || (d->code() != 3 && d->code() != 4)) return;
    // The old pieces have to go first, since appendDefaultValue adds to what is there. The new
    // value then stands as one plain piece, and that holds for an empty text too.
    d->setValue(vs({}));
    appendDefaultValue(v);
}

namespace {

// Shared by the two append methods. It makes a default of kind 4 if the attribute has none, and
// unlike setDefaultValue it does not look at the kind of one that exists.
CDtdNodeText appendPiece(CWynDtdNodeAttribute& a, const CVovidString& v, bool charRef) {
    CDtdNodeAttributeDefault d = a.getAttributeDefault();
    if (!d.get()) {
        a.appendChildNode(CDtdNode(new CWynDtdNodeAttributeDefault(4)));
        d = a.getAttributeDefault();
    }
    return d->appendText(str(v), charRef);
}

}  // namespace

CDtdNodeText CWynDtdNodeAttribute::appendDefaultValue(const CVovidString& v) {
    return appendPiece(*this, v, false);
}

// v is the character that the reference stands for, not the written reference. A tab passed here
// stays a tab in getDefaultValue for a CDATA attribute, while one passed to appendDefaultValue
// becomes a space.
CDtdNodeText CWynDtdNodeAttribute::appendCharRefText(const CVovidString& v) {
    return appendPiece(*this, v, true);
}

// Start of a walk over the pieces of the default, continued with getNextDefaultText. Plain pieces
// and character references both turn up in it; isCharRef tells them apart.
CDtdNodeText CWynDtdNodeAttribute::getFirstDefaultText() const {
    CDtdNode d = getAttributeDefault();
    if (!d) return {};
    for (int k = 0; k < d->getChildCount(); ++k)
        if (d->child(k)->getNodeType() == DTD_TEXT) return CDtdNode(d->child(k));
    return {};
}

CDtdNodeText CWynDtdNodeAttribute::getNextDefaultText(const CDtdNode& t) const {
    if (!t) throw CQnDOMException(0x1103);
    for (CDtdNode n = t->getNextSiblingNode(); n; n = n->getNextSiblingNode())
        if (n->getNodeType() == DTD_TEXT) return n;
    return {};
}

// The value as attribute-value normalisation makes it: white space written as such a
// space, a character reference its character; then for every type but CDATA no spaces
// around the tokens and one between them.
CVovidString CWynDtdNodeAttribute::getDefaultValue() const {
    CDtdNode d = getAttributeDefault();
    if (!d) return vs({});
    // Built from the pieces and not from the joined value, because only the pieces know which
    // characters came from a reference. The nodes are left unchanged, in contrast to
    // normalizeCDATA and normalizeTokens.
    U16 v;
    for (int k = 0; k < d->getChildCount(); ++k) {
        auto* piece = dynamic_cast<CWynDtdNodeText*>(d->child(k));
        if (!piece) continue;
        for (char16_t c : piece->name()) v += !piece->isCharRef() && isWhite(c) ? u' ' : c;
    }
    CDtdNodeAttributeType t = getAttributeType();
    // Type 1 is CDATA and ends here with its spaces kept. An attribute that has no type yet is
    // treated like the tokenised ones: " a  b " gives "a b".
    if (t.get() && t->getType() == 1) return vs(v);
    U16 tokens;
    for (const U16& token : DtdTokens(v)) tokens += (tokens.empty() ? U16() : U16(u" ")) + token;
    return vs(tokens);
}

// ---------------------------------------------------------------- element and attribute lists

// The tree whose element type's attribute lists the declaration heads: only the declaration
// in force does; a later one of the same name heads none.
CWynDtdTree* CWynDtdNodeDeclElement::attlistTree() const {
    CWynDtdTree* tree = treeOf(this);
    return tree && tree->getDeclElement(name()) == this ? tree : nullptr;
}

CDtdNodeDeclAttlist CWynDtdNodeDeclElement::getFirstAttlist() const {
    CWynDtdTree* tree = attlistTree();
    if (!tree) return {};
    std::vector<CDtdNode> lists = tree->getDeclAttlists(name());
    return lists.empty() ? CDtdNode() : lists.front();
}

CDtdNodeAttribute CWynDtdNodeDeclElement::findAttribute(const CVovidString& attr) const {
    CWynDtdTree* tree = attlistTree();
    if (!tree) return {};
    // The lists are searched in the order the tree gives them and the first match is returned. XML
    // goes by the same rule: when an attribute is declared more than once for an element type, the
    // first declaration binds.
    for (const CDtdNode& list : tree->getDeclAttlists(name()))
        if (CDtdNodeAttribute a = CDtdNodeDeclAttlist(list)->findAttribute(attr)) return a;
    return {};
}

CDtdNodeAttribute CWynDtdNodeDeclAttlist::findAttribute(const CVovidString& attr) const {
    U16 want = str(attr);
    for (int i = 0; i < getChildCount(); ++i)
        if (child(i)->getNodeType() == DTD_ATTRIBUTE && child(i)->name() == want)
            return CDtdNode(child(i));
    return {};
}

CDtdNodeDeclElement CWynDtdNodeDeclAttlist::getDeclElement() const {
    CWynDtdTree* tree = treeOf(this);
    return tree ? tree->getDeclElement(name()) : CDtdNode();
}

CDtdNodeDeclAttlist CWynDtdNodeDeclAttlist::getNextAttlist() const {
    CWynDtdTree* tree = treeOf(this);
    if (!tree) return {};
    // The lists of this element type are fetched from the tree on every call, so a walk over them
    // repeats that work at each step. After the last list the result is empty; unlike the subsets,
    // the lists form no ring.
    std::vector<CDtdNode> lists = tree->getDeclAttlists(name());
    for (size_t i = 0; i + 1 < lists.size(); ++i)
        if (lists[i].get() == this) return lists[i + 1];
    return {};
}

CDtdNodeDeclAttlist CWynDtdNodeDeclAttlist::getPreviousAttlist() const {
    CWynDtdTree* tree = treeOf(this);
    if (!tree) return {};
    std::vector<CDtdNode> lists = tree->getDeclAttlists(name());
    for (size_t i = 1; i < lists.size(); ++i)
        if (lists[i].get() == this) return lists[i - 1];
    return {};
}

// ---------------------------------------------------------------- entities and notations

CVovidString CWynDtdNodeDeclExternal::DTDgetSystemLiteral() const {
    // A notation is let through by its node type because DTDsetSystemLiteral does not set the
    // external flag for it. An internal entity gives an empty string.
    return vs(isExternal() || getNodeType() == DTD_DECL_NOTATION ? systemId() : U16());
}

// The plain accessors turn the literal from and into an escaped URI; those with the DTD prefix
// hand over the stored text as it is. Mixing the two for reading and writing can therefore change
// the literal.
CVovidString CWynDtdNodeDeclExternal::getSystemLiteral() const {
    return CXmlUtility::fromEscapedUri(DTDgetSystemLiteral());
}

// Makes the declaration a SYSTEM one: a public identifier goes, and an entity also loses its
// literal text and its notation and becomes external. Public identifier and notation therefore
// have to be set after this call.
void CWynDtdNodeDeclExternal::DTDsetSystemLiteral(const CVovidString& literal) {
    setPublicId({});
    setSystemId(str(literal));
    if (getNodeType() == DTD_DECL_NOTATION) {
        setCode(1);
        return;
    }
    setValue({});
    setNotation({});
    setExternal(true);
}

void CWynDtdNodeDeclExternal::setSystemLiteral(const CVovidString& literal) {
    DTDsetSystemLiteral(CXmlUtility::toEscapedUri(literal));
}

CVovidString CWynDtdNodeDeclExternal::getPublicLiteral() const {
    return vs(isExternal() || getNodeType() == DTD_DECL_NOTATION ? publicId() : U16());
}

void CWynDtdNodeDeclExternal::DTDsetPublicLiteral(const CVovidString& publicLiteral,
                                                  const CVovidString& systemLiteral) {
    // Has to come first, since it clears the public identifier that the next line sets.
    DTDsetSystemLiteral(systemLiteral);
    setPublicId(str(publicLiteral));
    // A PUBLIC notation may stand without its system literal.
    if (getNodeType() == DTD_DECL_NOTATION) setCode(2 | (systemLiteral.isEmpty() ? 0 : 1));
}

void CWynDtdNodeDeclExternal::setPublicLiteral(const CVovidString& publicLiteral,
                                               const CVovidString& systemLiteral) {
    DTDsetPublicLiteral(publicLiteral, CXmlUtility::toEscapedUri(systemLiteral));
}

CWynDtdNodeDeclEntity::CWynDtdNodeDeclEntity(short kind, std::u16string name,
                                             std::u16string literal)
    : CWynDtdNodeDeclExternal(kind, std::move(name)) {
    setValue(std::move(literal));
}

// Makes an external entity: the flag is set on the way through DTDsetSystemLiteral, even if both
// literals are empty.
CWynDtdNodeDeclEntity::CWynDtdNodeDeclEntity(short kind, std::u16string name,
                                             const CVovidString& systemLiteral,
                                             const CVovidString& publicLiteral)
    : CWynDtdNodeDeclExternal(kind, std::move(name)) {
    DTDsetPublicLiteral(publicLiteral, systemLiteral);
}

bool CWynDtdNodeDeclEntity::setName(const CVovidString& name) {
    setNodeName(name);
    return true;
}

CVovidString CWynDtdNodeDeclEntity::getLiteral() const {
    return vs(isExternal() ? U16() : value());
}

// Nothing to add counts as success, for an external entity as well. Real text is refused there
// with false, as an external entity has no literal of its own.
bool CWynDtdNodeDeclEntity::appendLiteral(const CVovidString& text) {
    if (text.isEmpty()) return true;
    if (isExternal()) return false;
    setValue(value() + str(text));
    return true;
}

// Turns the entity into an internal one, whatever it was. Both identifiers and the notation are
// cleared with it, so nothing of an external declaration is left beside the literal.
bool CWynDtdNodeDeclEntity::setLiteral(const CVovidString& text) {
    setExternal(false);
    setSystemId({});
    setPublicId({});
    setNotation({});
    setValue(str(text));
    return true;
}

CWynDtdNodeDeclGeneralEntity::CWynDtdNodeDeclGeneralEntity(std::u16string name,
                                                           const CVovidString& systemLiteral,
                                                           const CVovidString& publicLiteral,
                                                           const CVovidString& notation)
    : CWynDtdNodeDeclEntity(DTD_DECL_GENERAL_ENTITY, std::move(name), systemLiteral,
                            publicLiteral) {
    // Only possible now: the base constructor clears the notation while it sets the literals, and
    // it also sets the external flag without which setNotationLiteral does nothing.
    if (!notation.isEmpty()) setNotationLiteral(notation);
}

// Gives the literal as it has to be written in a declaration. A parser expands character
// references once when it reads an entity value, so "&#38;#60;" is written for lt to arrive as
// "&#60;" again. The special forms apply only while the value is the predefined one; an lt
// declared with other text gives that text.
CVovidString CWynDtdNodeDeclGeneralEntity::getComposeLiteral() const {
    static const char16_t* kForms[][3] = {{u"lt", u"&#60;", u"&#38;#60;"},
                                          {u"gt", u">", u"&#62;"},
                                          {u"amp", u"&#38;", u"&#38;#38;"},
                                          {u"apos", u"'", u"&#39;"},
                                          {u"quot", u"\"", u"&#34;"}};
    for (auto& f : kForms)
        if (name() == f[0] && !isExternal() && value() == f[1]) return vs(f[2]);
    return getLiteral();
}

CVovidString CWynDtdNodeDeclGeneralEntity::getNotationLiteral() const {
    return vs(isUnparsedEntity() ? notation() : U16());
}

void CWynDtdNodeDeclGeneralEntity::setNotationLiteral(const CVovidString& n) {
    if (isExternal()) setNotation(str(n));
}

// The copy is a shell with the name, the external flag and the base. The literal text and the
// system and public identifiers are not taken along.
CDtdNodeDeclGeneralEntity CWynDtdNodeDeclGeneralEntity::cloneDeclGeneralEntity() const {
    auto* copy = new CWynDtdNodeDeclGeneralEntity(name());
    copy->setExternal(isExternal());
    copy->setBase(base());
    // The notation name is what makes an external entity unparsed: the copy keeps it to
    // keep the type.
    if (isUnparsedEntity()) copy->setNotation(notation());
    return copy;
}

CDtdNodeDeclParameterEntity CWynDtdNodeDeclParameterEntity::cloneDeclParameterEntity() const {
    auto* copy = new CWynDtdNodeDeclParameterEntity(name());
    copy->setExternal(isExternal());
    copy->setBase(base());
    return copy;
}

CWynDtdNodeDeclNotation::CWynDtdNodeDeclNotation(std::u16string name,
                                                 const CVovidString& systemLiteral,
                                                 const CVovidString& publicLiteral)
    : CWynDtdNodeDeclExternal(DTD_DECL_NOTATION, std::move(name)) {
    DTDsetPublicLiteral(publicLiteral, systemLiteral);
}

CDtdNodeDeclNotation CWynDtdNodeDeclNotation::cloneDeclNotation() const {
    return new CWynDtdNodeDeclNotation(name());
}

// ---------------------------------------------------------------- references

CDtdNodeDeclParameterEntity CWynDtdNodeParameterEntity::getDecl() const {
    // A reference inside a declaration stands in no subset: it answers for the tree of the
    // declaration whose list holds it, which took the reference in when it checked the
    // declaration.
    CWynDtdTree* tree = treeOf(this);
    // The references are linked in a list that can close into a ring, so the walk ends at an empty
    // link or when it is back here. It also stops at the first member that stands in a tree.
    for (CDtdNode m = getNextPENode(); !tree && m && m != this; m = m->getNextPENode())
        tree = treeOf(m.get());
    return tree ? tree->getDeclParameterEntity(name()) : CDtdNode();
}

CDtdNodeDeclParameterEntity CWynDtdNodeParameterEntity::getDeclEnabled() const {
    return isDeclEnabled() ? getDecl() : CDtdNodeDeclParameterEntity();
}

// ---------------------------------------------------------------- placeholders

void DtdUndefinedLink::spliceBefore(DtdUndefinedLink* at) noexcept {
    // If at is already in this ring, joining would cut the ring in two instead, so the call does
    // nothing. The loop leaves out this link itself, which is why the next line tests it. The walk
    // relies on the links being closed into a ring and takes as many steps as the ring has links.
    for (DtdUndefinedLink* l = next; l != this; l = l->next)
        if (l == at) return;
    if (at == this) return;
    // This ring, read from this link, goes in before at.
    DtdUndefinedLink* last = prev;
    DtdUndefinedLink* before = at->prev;
    before->next = this;
    prev = before;
    last->next = at;
    at->prev = last;
}

namespace {

// The next owned link from l on (the head of a tree's ring has no owner).
CWynDtdNodeUndefined* ownerFrom(DtdUndefinedLink* l, bool forward) {
    // Looks at l itself first and makes one round at most. Null comes back only when no link in
    // the ring has an owner.
    for (DtdUndefinedLink* start = l;;) {
        if (l->owner) return l->owner;
        l = forward ? l->next : l->prev;
        if (l == start) return nullptr;
    }
}

}  // namespace

CDtdNodeUndefined CWynDtdNodeUndefined::getNextUndefined() const {
    // The search starts at the neighbour, so this node's own link is reached last. The walk thus
    // goes round in a ring, and a placeholder with no others beside it finds itself; a loop has to
    // stop at its starting node.
    return CDtdNode(ownerFrom(m_undefinedLink.next, true));
}

CDtdNodeUndefined CWynDtdNodeUndefined::getPreviousUndefined() const {
    return CDtdNode(ownerFrom(m_undefinedLink.prev, false));
}

void CWynDtdNodeUndefined::linkUndefined(const CDtdNode& u) {
    if (!u) throw CQnDOMException(0x1103);
    // A node of another kind is passed over in silence; only an empty handle throws.
    if (u->getNodeType() != DTD_UNDEFINED) return;
    // u's ring goes after this ring's last placeholder: before this node.
    static_cast<CWynDtdNodeUndefined*>(u.get())->m_undefinedLink.spliceBefore(&m_undefinedLink);
}

CDtdNodeDeclGeneralEntity CWynDtdNodeGeneralEntity::getDecl() const {
    // There is no list to fall back on as for a parameter entity reference: outside a tree the
    // result is empty.
    CWynDtdTree* tree = treeOf(this);
    return tree ? tree->getDeclGeneralEntity(name()) : CDtdNode();
}

}  // namespace RAVAZ
