// DTD declarations collected by the loader, and the content-model automaton.
#include "dtdmodel.h"

#include <algorithm>

#include "dtdfill.h"
#include "markscan/chartype.h"

namespace RAVAZ {

namespace {

CVovidString toVs(const U16& s) {
    if (s.empty()) return CVovidString(g_pETC_MemMngMalloc, char16_t(0));
    return CVovidString(g_pETC_MemMngMalloc, s.data(), s.size());
}

// The character count is passed along with the buffer, so the copy is bounded by length() and does
// not look for a terminator.
U16 fromVs(const CVovidString& s) {
    return U16(s.getBuffer(), s.length());
}

}  // namespace

// ---------------------------------------------------------------- automaton

int DtdAutomaton::add(const DtdParticle& p, int parent, int index) {
    // Appends the subtree of p in preorder, so a node's id is its index in m_nodes and the root
    // gets id 0, which targetsOf relies on for the start state. Parent and index link each node
    // upwards for the two climbing walks. The return value is the id, for the caller to store
    // among its children.
    const int id = static_cast<int>(m_nodes.size());
    m_nodes.emplace_back();
    {
        Node& n = m_nodes.back();
        // This reference is confined to its own block because the recursive calls below append to
        // m_nodes and may move its storage. After them the node is looked up again by id.
        n.kind = p.kind;
        n.repeats = p.occurs == DtdParticle::STAR || p.occurs == DtdParticle::PLUS;
        n.parent = parent;
        n.index = index;
    }
    // Holds whether the bare particle may match nothing, before its own occurrence mark is
    // applied. A NAME leaves it false, so a name can be left out only through OPT or STAR.
    bool nullable = false;
    if (p.kind == DtdParticle::NAME) {
        // Positions are handed out in document order, starting at 1 because compile has put a
        // dummy at index 0. Each occurrence of a name is its own position, so (a, b, a) gives a
        // the positions 1 and 3, and the list under m_byName is in ascending order.
        const int pos = static_cast<int>(m_leaf.size());
        m_leaf.push_back(id);
        m_names.push_back(p.name);
        m_byName[p.name].positions.push_back(pos);
        m_nodes[id].position = pos;
    } else {
        // The ids are gathered in a local vector, since writing into the node while add recurses
        // would go through storage that can move.
        std::vector<int> children;
        for (size_t i = 0; i < p.children.size(); ++i)
            children.push_back(add(p.children[i], id, static_cast<int>(i)));
        Node& n = m_nodes[static_cast<size_t>(id)];
        n.children = std::move(children);
        const int k = static_cast<int>(n.children.size());
        auto childNullable = [&](int i) { return m_nodes[n.children[i]].nullable; };
        if (p.kind == DtdParticle::SEQ) {
            // nextSolid[j] is the first child at or after j that may not be left out, or k if
            // there is none. It is filled from the back because each entry builds on the one after
            // it. For (a?, b, c*) the children are nullable, solid, nullable, which gives 1, 1, 3,
            // 3.
            n.nextSolid.assign(k + 1, k);
            for (int j = k - 1; j >= 0; --j)
                n.nextSolid[j] = childNullable(j) ? n.nextSolid[j + 1] : j;
            // prevSolid[j] is the nearest child before j that may not be left out, or -1. For (a?,
            // b, c*) it is -1, -1, 1: b can still come first, while c has b in its way.
            n.prevSolid.assign(k, -1);
            for (int j = 1; j < k; ++j)
                n.prevSolid[j] = childNullable(j - 1) ? n.prevSolid[j - 1] : j - 1;
            // Running totals of the children's firstSize, so that firstSize can price any stretch
            // of children with one subtraction instead of a loop.
            n.sizeBefore.assign(k + 1, 0);
            for (int j = 0; j < k; ++j)
                n.sizeBefore[j + 1] = n.sizeBefore[j] + m_nodes[n.children[j]].firstSize;
            // No solid child from 0 onwards means the whole sequence can be left out; an empty
            // sequence also counts, as k is then 0. The firstSize call that follows reads kind,
            // nextSolid and sizeBefore, so it has to come after all three are filled.
            nullable = n.nextSolid[0] == k;
            n.firstSize = firstSize({id, 0});
        } else {
            // One nullable alternative is enough to make a choice nullable. Its size takes in
            // every alternative, because collect has to look into each of them.
            for (int j = 0; j < k; ++j) {
                nullable = nullable || childNullable(j);
                n.firstSize += m_nodes[n.children[j]].firstSize;
            }
        }
    }
    // PLUS adds nothing here: a repeated particle can be empty only if its content can. A parent's
    // tables read this flag, which is settled because children are completed first.
    m_nodes[id].nullable =
        nullable || p.occurs == DtdParticle::OPT || p.occurs == DtdParticle::STAR;
    return id;
}

// Estimates the work collect does from target t, and has to follow the same limits: all of a
// choice, but in a sequence only the children from t.second up to and including the first solid
// one. step weighs this figure against the cost of climbing.
size_t DtdAutomaton::firstSize(const Target& t) const {
    const Node& n = m_nodes[t.first];
    if (n.kind != DtdParticle::SEQ) return n.firstSize;
    const int k = static_cast<int>(n.children.size());
    if (t.second >= k) return 1;
    // When no solid child is left nextSolid is k, one past the last child, hence the clamp. The
    // same clamp appears in collect.
    const int end = std::min(n.nextSolid[t.second], k - 1);
    return 1 + n.sizeBefore[end + 1] - n.sizeBefore[t.second];
}

// The state's position is a last name of every node the walk passes: a repeated one
// starts again, a sequence goes on with its next child (and the ones after it while they
// may be left out). The walk ends at the first node of which it is not a last name.
bool DtdAutomaton::targetsOf(int s, std::vector<Target>* out) const {
    // A target is a pair of node and child index from which the next name may start. State 0 is
    // the point before any input: its one target is the start of the root, and it accepts only if
    // the root may be empty. With a null out, only the return value, whether the content may end
    // here, is worked out.
    if (s == 0) {
        if (out) out->push_back({0, 0});
        return m_nodes[0].nullable;
    }
    // In (a?, b, c*) the state for a adds target {0, 1} and stops with false, since b is still
    // required. The state for b adds {0, 2}, finds nothing solid after it, climbs to the root and
    // returns true.
    for (int cur = m_leaf[s];;) {
        const Node& n = m_nodes[cur];
        if (n.repeats && out) out->push_back({cur, 0});
        if (n.parent < 0) return true;
        const Node& par = m_nodes[n.parent];
        const int next = n.index + 1;
        const int k = static_cast<int>(par.children.size());
        if (par.kind == DtdParticle::SEQ && next < k) {
            if (out) out->push_back({n.parent, next});
            if (par.nextSolid[next] < k) return false;
        }
        cur = n.parent;
    }
}

// The position is a first name of every node the walk up passes, until a sequence in
// which a child before it may not be left out.
bool DtdAutomaton::firstOfAny(int q, const std::vector<Target>& targets, size_t* visits) const {
    // Targets must be sorted by node and then child index for this binary search. It answers
    // whether some target lies in the given node with a child index between from and to.
    auto has = [&targets](int node, int from, int to) {
        auto it = std::lower_bound(targets.begin(), targets.end(), Target{node, from});
        return it != targets.end() && it->first == node && it->second <= to;
    };
    for (int cur = m_leaf[q];;) {
        // Counts climbed nodes for the caller. compile depends on this to measure a position's
        // full climb by passing an empty target list, so that no match cuts it short.
        ++*visits;
        if (has(cur, 0, 0)) return true;
        const Node& n = m_nodes[cur];
        if (n.parent < 0) return false;
        const Node& par = m_nodes[n.parent];
        if (par.kind == DtdParticle::SEQ) {
            // A target at child m of the sequence reaches this child if everything from m up to it
            // can be left out, which means m lies from solid + 1 to n.index. In (a?, b, c*), b
            // accepts targets 0 and 1, while c accepts only 2.
            const int solid = par.prevSolid[n.index];
            if (has(n.parent, solid + 1, n.index)) return true;
            if (solid >= 0) return false;
        }
        cur = n.parent;
    }
}

// The downward counterpart of firstOfAny: appends each position called name that can come first
// when matching starts at child from of node. The index matters only for a sequence; names and
// choices ignore it. Overlapping targets can yield the same position twice, which step removes.
void DtdAutomaton::collect(int node, int from, const U16& name, std::vector<int>& out) const {
    const Node& n = m_nodes[node];
    if (n.kind == DtdParticle::NAME) {
        if (m_names[n.position] == name) out.push_back(n.position);
        return;
    }
    const int k = static_cast<int>(n.children.size());
    if (n.kind == DtdParticle::CHOICE) {
        for (int c : n.children) collect(c, 0, name, out);
        return;
    }
    // Nothing can start past the last child. The test also keeps an empty sequence away from the
    // clamp below, which would give -1.
    if (from >= k) return;
    const int end = std::min(n.nextSolid[from], k - 1);
    for (int j = from; j <= end; ++j) collect(n.children[j], 0, name, out);
}

// Rebuilds everything from scratch, so an automaton can be compiled again for another model. Entry
// 0 of m_leaf and m_names is a placeholder for the start state, which keeps state numbers and
// positions identical.
void DtdAutomaton::compile(const DtdParticle& root) {
    m_nodes.clear();
    m_leaf.assign(1, -1);
    m_names.assign(1, U16());
    m_byName.clear();
    add(root, -1, 0);
    m_final.assign(m_leaf.size(), false);
    m_upCost.assign(m_leaf.size(), 0);
    const std::vector<Target> none;
    for (size_t s = 0; s < m_leaf.size(); ++s) {
        m_final[s] = targetsOf(static_cast<int>(s), nullptr);
        if (s == 0) continue;
        // The climb without targets gives the most nodes firstOfAny can visit for this position.
        // Summed per name, it is the price of testing all positions of that name. In (a?, b, c*) b
        // costs 2, itself and the root, and c costs 1, as b stops the climb.
        firstOfAny(static_cast<int>(s), none, &m_upCost[s]);
        m_byName[m_names[s]].walkCost += m_upCost[s];
    }
}

// Advances a set of states over one element name. Both ways below return the same ascending list
// without duplicates. An empty result means the name is not allowed here, and it stays empty on
// later steps. The states must come from this automaton, as they index m_leaf directly; the start
// set is {0}.
std::vector<int> DtdAutomaton::step(const std::vector<int>& states, const U16& name) const {
    std::vector<int> next;
    auto named = m_byName.find(name);
    if (m_nodes.empty() || named == m_byName.end()) return next;
    std::vector<Target> targets;
    for (int s : states) targetsOf(s, &targets);
    // Sorting serves the binary search in firstOfAny, and dropping duplicates keeps shared targets
    // from being priced and searched twice.
    std::sort(targets.begin(), targets.end());
    targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
    size_t down = 0;
    for (const Target& t : targets) down += firstSize(t);
    // Climbing from the name's positions pays off when the name is rare in the model, descending
    // from the targets when few names can follow. No sort is needed on the climbing side, because
    // positions are stored in ascending order and each is tested once.
    if (named->second.walkCost <= down) {
        size_t visits = 0;
        for (int q : named->second.positions)
            if (firstOfAny(q, targets, &visits)) next.push_back(q);
        return next;
    }
    for (const Target& t : targets) collect(t.first, t.second, name, next);
    std::sort(next.begin(), next.end());
    next.erase(std::unique(next.begin(), next.end()), next.end());
    return next;
}

// True if the content may end in at least one of the states. An empty set, left by a name that was
// not allowed, is never accepted.
bool DtdAutomaton::accepts(const std::vector<int>& states) const {
    for (int s : states)
        if (static_cast<size_t>(s) < m_final.size() && m_final[s]) return true;
    return false;
}

// ---------------------------------------------------------------- model

CWynLoadDtd::CWynLoadDtd() = default;
CWynLoadDtd::~CWynLoadDtd() = default;

// Calls fn in declaration order for each attribute that carries a default value, kinds 3 and 4.
// The result tells whether the element is known at all, through an attribute list or an element
// declaration, so true can come back without a single call.
bool CWynLoadDtd::forEachDefault(const CVovidString& element, const DefaultFn& fn) const {
    auto it = m_attlists.find(fromVs(element));
    if (it == m_attlists.end()) return this->element(fromVs(element)) != nullptr;
    // Kinds other than 3 and 4 are passed over, so their defaultValue does not reach fn.
    for (const DtdAttDef& d : it->second.defs)
        if (d.defaultKind == 3 || d.defaultKind == 4) fn(toVs(d.name), toVs(d.defaultValue));
    return true;
}

bool CWynLoadDtd::hasElementDecl(const CVovidString& element) const {
    U16 name = fromVs(element);
    return this->element(name) != nullptr || m_attlists.count(name) != 0;
}

bool CWynLoadDtd::isIdAttribute(const CVovidString& element, const CVovidString& attribute) const {
    const DtdAttDef* d = attdef(fromVs(element), fromVs(attribute));
    return d && d->type == 2;
}

// The text is generated from the tree on each call when there is a tree with an internal subset.
// Otherwise the stored m_internalText is returned.
CVovidString CWynLoadDtd::internalSubsetText() const {
    if (m_tree)
        if (CDtdNode internal = m_tree->getSubset(DTD_SUBSET_INTERNAL))
            return toVs(DtdTreeText(internal));
    return toVs(m_internalText);
}

// A DTD that declares no element types or attribute lists (one that declares entities
// alone, say) answers without hashing the name.
const DtdElementDecl* CWynLoadDtd::element(const U16& name) const {
    return name.empty() || m_elements.size() == 0 ? nullptr : m_elements.find(name);
}

const DtdAttList* CWynLoadDtd::attlist(const U16& name) const {
    if (m_attlists.empty()) return nullptr;
    auto it = m_attlists.find(name);
    return it == m_attlists.end() ? nullptr : &it->second;
}

const DtdAttDef* CWynLoadDtd::attdef(const U16& element, const U16& attribute) const {
    const DtdAttList* list = attlist(element);
    if (!list) return nullptr;
    if (attribute.empty()) return nullptr;
    // byName maps to an index into defs, negative when the name is absent. An index stays right
    // while defs grows, whereas the pointer returned here should not be kept across addAttDef.
    long i = list->byName.find(attribute);
    return i < 0 ? nullptr : &list->defs[static_cast<size_t>(i)];
}

// Parameter and general entities have separate tables, so the same name can exist in both without
// a clash.
const DtdEntityDecl* CWynLoadDtd::entity(const U16& name, bool parameter) const {
    if (name.empty()) return nullptr;
    return (parameter ? m_parameter : m_general).find(name);
}

const DtdNotationDecl* CWynLoadDtd::notation(const U16& name) const {
    return name.empty() ? nullptr : m_notations.find(name);
}

// The first declaration of a name wins: a later one returns false and, as the move comes after the
// check, leaves the caller's object untouched. Only CHILDREN content gets an automaton, so the
// others must be checked without one.
bool CWynLoadDtd::addElement(DtdElementDecl&& decl) {
    if (decl.name.empty() || m_elements.find(decl.name)) return false;
    auto d = std::make_unique<DtdElementDecl>(std::move(decl));
    if (d->content == DtdElementDecl::CHILDREN) d->automaton.compile(d->model);
    m_elements.add(std::move(d));
    return true;
}

bool CWynLoadDtd::addEntity(DtdEntityDecl&& decl) {
    auto& map = decl.parameter ? m_parameter : m_general;
    if (decl.name.empty() || map.find(decl.name)) return false;
    auto d = std::make_unique<DtdEntityDecl>(std::move(decl));
    // m_entityOrder holds plain pointers to entries owned by the table. Predefined entities stay
    // out of it here and enter only if the document declares them, which compile handles through
    // the ordered flag.
    if (!d->parameter && !d->predefined) {
        d->ordered = true;
        m_entityOrder.push_back(d.get());
    }
    map.add(std::move(d));
    return true;
}

bool CWynLoadDtd::addNotation(DtdNotationDecl&& decl) {
    if (decl.name.empty() || m_notations.find(decl.name)) return false;
    auto d = std::make_unique<DtdNotationDecl>(std::move(decl));
    m_notationOrder.push_back(d.get());
    m_notations.add(std::move(d));
    return true;
}

DtdAttList& CWynLoadDtd::attlistFor(const U16& element) {
    // Creates the list if it is absent. Even an empty list makes hasElementDecl and forEachDefault
    // treat the element as known.
    return m_attlists[element];
}

bool CWynLoadDtd::addAttDef(const U16& element, DtdAttDef&& def) {
    DtdAttList& list = m_attlists[element];
    if (def.name.empty() || list.byName.find(def.name) >= 0) return false;
    // The index is taken before the push, when size() is exactly the slot the new definition will
    // fill. As with elements, the first definition of an attribute stands.
    list.byName.add(def.name, list.defs.size());
    list.defs.push_back(std::move(def));
    return true;
}

// ---------------------------------------------------------------- values

bool DtdIsName(const U16& s) {
    if (s.empty()) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned c = s[i];
        if (c >= 0xD800 && c <= 0xDFFF) continue;  // supplementary characters pass
        if (i == 0 ? !CXmlCType::isNameStartChar(c) : !CXmlCType::isNameChar(c)) return false;
    }
    return true;
}

namespace {

// The stored text as the quoted literal it stands for: in quotation marks, or apostrophes
// when it holds a quotation mark.
CVovidString quotedLiteral(const U16& text) {
    char16_t q = text.find(u'"') == U16::npos ? u'"' : u'\'';
    U16 quoted = q + text + q;
    return CVovidString(g_pETC_MemMngMalloc, quoted.data(), quoted.size());
}

}  // namespace

unsigned short DtdEntityLiteralFault(const CWynDtdNode* entity, bool parameter) {
    enum : unsigned short { kBadSystemLiteral = 0x1327, kBadLiteral = 0x1328 };
    // Returns 0 when the literals are acceptable. An internal entity is judged by its value alone.
    // For an external one the order of checks picks the code: a bad system identifier gives 0x1327
    // for a parameter entity, and the remaining failures give 0x1328.
    if (!entity->isExternal())
        return CXmlStringType::isEntityValue(quotedLiteral(entity->value())) ? 0 : kBadLiteral;
    if (!CXmlStringType::isSystemLiteral(quotedLiteral(entity->systemId())))
        return parameter ? kBadSystemLiteral : kBadLiteral;
    if (!entity->publicId().empty() &&
        !CXmlStringType::isSystemLiteral(quotedLiteral(entity->publicId())))
        return kBadLiteral;
    if (!parameter && !entity->notation().empty() && !DtdIsName(entity->notation()))
        return kBadLiteral;
    return 0;
}

bool DtdIsNmtoken(const U16& s) {
    if (s.empty()) return false;
    for (char16_t c : s)
        if (!(c >= 0xD800 && c <= 0xDFFF) && !CXmlCType::isNameChar(c)) return false;
    return true;
}

// Splits at the space character only; a tab or line break stays inside its token. Runs of spaces
// and spaces at the ends give no empty tokens, so "  a  b " yields a and b, and a blank value
// yields an empty list.
std::vector<U16> DtdTokens(const U16& s) {
    std::vector<U16> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == u' ') ++i;
        size_t j = i;
        while (j < s.size() && s[j] != u' ') ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// Checks a value against the declared attribute type and returns 0 or an error code. A null dtd
// limits the check to form and listed values, skipping the lookups of entities and notations.
// Types without a case, such as 1, accept any value.
unsigned short DtdValueCode(const CWynLoadDtd* dtd, const DtdAttDef& def, const U16& value) {
    auto allTokens = [&value](bool (*test)(const U16&), bool single) {
        auto t = DtdTokens(value);
        // A list needs at least one token, so a blank value fails. With single set, exactly one is
        // allowed: "a b" fails for type 5 but passes this test for type 6.
        if (t.empty() || (single && t.size() != 1)) return false;
        for (const U16& v : t)
            if (!test(v)) return false;
        return true;
    };
    switch (def.type) {
        case 2:
            return DtdIsName(value) ? 0 : 0x1210;
        case 3:
            return DtdIsName(value) ? 0 : 0x1214;
        case 4:
            return allTokens(DtdIsName, false) ? 0 : 0x1214;
        case 5:
        case 6:
            // Form is tested before any lookup, so a malformed name gives 0x1216, while a
            // well-formed one that is undeclared or names a parsed entity gives 0x1215.
            if (!allTokens(DtdIsName, def.type == 5)) return 0x1216;
            if (dtd)
                for (const U16& v : DtdTokens(value)) {
                    const DtdEntityDecl* e = dtd->entity(v, false);
                    if (!e || !e->unparsed) return 0x1215;
                }
            return 0;
        case 7:
            return DtdIsNmtoken(value) ? 0 : 0x1217;
        case 8:
            return allTokens(DtdIsNmtoken, false) ? 0 : 0x1217;
        case 0:
            if (std::find(def.values.begin(), def.values.end(), value) == def.values.end())
                return 0x121A;
            return 0;
        case 9:
            // A NOTATION value: not a Name 0x1219, outside its group 0x121A, naming no
            // declared notation 0x1219.
            if (!DtdIsName(value)) return 0x1219;
            if (std::find(def.values.begin(), def.values.end(), value) == def.values.end())
                return 0x121A;
            if (dtd && !dtd->notation(value)) return 0x1219;
            return 0;
        default:
            return 0;
    }
}

// ---------------------------------------------------------------- from a DTD tree

namespace {

// Normalisation of a value that is not CDATA: single spaces between tokens, none around.
U16 collapseSpaces(const U16& s) {
    U16 out;
    bool space = false;
    for (char16_t c : s) {
        if (c == u' ') {
            // A space is only remembered here and written when another character follows, which
            // drops trailing ones. It is not remembered while out is empty, which drops leading
            // ones. " a  b " becomes "a b".
            space = !out.empty();
            continue;
        }
        if (space) out += u' ';
        space = false;
        out += c;
    }
    return out;
}

DtdParticle particleOf(const CWynDtdNode* n) {
    DtdParticle p;
    if (n->getNodeType() == DTD_OCCURS) {
        // The occurrence node wraps its particle, so the child is converted first and then given
        // the mark. The cast needs the tree's occurrence codes to match the numbering of
        // DtdParticle::Occurs.
        p = n->hasChildNodes() ? particleOf(n->child(0)) : DtdParticle();
        p.occurs = static_cast<DtdParticle::Occurs>(n->code());
        return p;
    }
    if (n->getNodeType() == DTD_ORDER) {
        p.kind = n->code() == 1 ? DtdParticle::CHOICE : DtdParticle::SEQ;
        for (int i = 0; i < n->getChildCount(); ++i) p.children.push_back(particleOf(n->child(i)));
        return p;
    }
    p.name = n->name();
    return p;
}

}  // namespace

// Fills the lookup tables from a parsed tree, taking declarations in iterator order, and keeps the
// tree for internalSubsetText. That order decides which of several declarations of a name counts,
// since the add methods refuse later ones.
void CWynLoadDtd::compile(const CDtdTree& tree) {
    m_tree = tree;
    // The values for lt and amp are character references rather than bare characters, because a
    // bare '<' or '&' in replacement text would be read as markup when it is parsed again.
    static const char16_t* kPredefined[][2] = {
        {u"lt", u"&#60;"}, {u"gt", u">"}, {u"amp", u"&#38;"}, {u"apos", u"'"}, {u"quot", u"\""}};
    for (auto& p : kPredefined) {
        DtdEntityDecl d;
        d.name = p[0];
        d.value = p[1];
        d.predefined = true;
        addEntity(std::move(d));
    }
    CDtdDeclIterator it(tree);
    for (CDtdNode n = it.next(); n; n = it.next()) {
        const CWynDtdNode* d = n.get();
        bool external = DeclaredExternally(d);
        switch (d->getNodeType()) {
            case DTD_DECL_ELEMENT: {
                // Only the declaration the tree itself returns for this name is used, so repeats
                // are skipped. One without children has no content model to read.
                if (tree->getDeclElement(d->name()).get() != d || !d->hasChildNodes()) break;
                DtdElementDecl e;
                e.name = d->name();
                e.external = external;
                const CWynDtdNode* model = d->child(0);
                bool mixed = false;
                // One walk over the model both looks for PCDATA and gathers element names, before
                // it is known whether the content is mixed. The CHILDREN branch clears the names
                // again, as its automaton holds them.
                for (const CWynDtdNode* p = model; p; p = p->getNextLinearNode(d)) {
                    if (p->getNodeType() == DTD_PCDATA) mixed = true;
                    if (p->getNodeType() == DTD_ELEMENT) e.mixedNames.insert(p->name());
                }
                if (model->getNodeType() == DTD_CONTENT) {
                    e.content = model->code() == 1 ? DtdElementDecl::EMPTY : DtdElementDecl::ANY;
                } else if (mixed) {
                    e.content = DtdElementDecl::MIXED;
                } else {
                    e.content = DtdElementDecl::CHILDREN;
                    e.mixedNames.clear();
                    e.model = particleOf(model);
                }
                addElement(std::move(e));
                break;
            }
            case DTD_DECL_ATTLIST: {
                // Called before the loop so that an attribute list without attributes still
                // registers its element.
                attlistFor(d->name());
                for (int i = 0; i < d->getChildCount(); ++i) {
                    const CWynDtdNode* a = d->child(i);
                    DtdAttDef def;
                    def.name = a->name();
                    def.external = external;
                    // Type 0 is a plain list of allowed values, which has a group but no type
                    // node. When a type node is present it replaces the 0, and a group beside it
                    // still fills values.
                    def.type = 0;
                    for (int k = 0; k < a->getChildCount(); ++k) {
                        const CWynDtdNode* c = a->child(k);
                        if (c->getNodeType() == DTD_ATTRIBUTE_TYPE) {
                            def.type = c->code();
                        } else if (c->getNodeType() == DTD_ORDER) {
                            for (int v = 0; v < c->getChildCount(); ++v)
                                def.values.push_back(c->child(v)->name());
                        } else if (c->getNodeType() == DTD_ATTRIBUTE_DEFAULT) {
                            def.defaultKind = c->code();
                            def.defaultValue = DtdDefaultValue(c);
                        }
                    }
                    // Done after the loop over the children, once both type and default are known
                    // whatever their order. Type 1 is character data and keeps its spaces.
                    if (def.type != 1) def.defaultValue = collapseSpaces(def.defaultValue);
                    addAttDef(d->name(), std::move(def));
                }
                break;
            }
            case DTD_DECL_GENERAL_ENTITY:
            case DTD_DECL_PARAMETER_ENTITY: {
                DtdEntityDecl e;
                e.name = d->name();
                e.parameter = d->getNodeType() == DTD_DECL_PARAMETER_ENTITY;
                e.value = d->value();
                e.systemId = d->systemId();
                e.publicId = d->publicId();
                e.notation = d->notation();
                e.base = d->base();
                e.external = d->isExternal();
                e.unparsed = !d->notation().empty();
                e.externallyDeclared = external;
                // The name is copied first because a successful addEntity moves e away, and the
                // lookup below still needs it.
                const U16 name = e.name;
                if (addEntity(std::move(e)) || d->getNodeType() != DTD_DECL_GENERAL_ENTITY) break;
                // A declared predefined entity takes its place in the order at its first
                // declaration (the entry itself was there before any declaration was read).
                DtdEntityDecl* known = m_general.find(name);
                // The ordered flag keeps a second declaration of the same predefined entity from
                // entering the list again. The stored value remains the built-in one.
                if (known && known->predefined && !known->ordered) {
                    known->ordered = true;
                    m_entityOrder.push_back(known);
                }
                break;
            }
            case DTD_DECL_NOTATION: {
                DtdNotationDecl e;
                e.name = d->name();
                e.systemId = d->systemId();
                e.publicId = d->publicId();
                // The code is a bit set: 1 for a system identifier, 2 for a public one, so 3 means
                // both.
                e.hasSystem = (d->code() & 1) != 0;
                e.hasPublic = (d->code() & 2) != 0;
                addNotation(std::move(e));
                break;
            }
            default:
                break;
        }
    }
    if (CDtdNode internal = tree->getSubset(DTD_SUBSET_INTERNAL))
        m_internalText = DtdTreeText(internal);
}

// ---------------------------------------------------------------- text

// A literal between double quotes that reads back as the same text. In an entity value a
// general-entity reference of the replacement text stays as it is (a literal keeps such
// references unexpanded), any other '&' and every '%' and '"' become character references.
// In an attribute default '<' becomes "&lt;", '&' and '"' character references, and the
// white space that normalisation would change character references too.
U16 DtdDefaultValue(const CWynDtdNode* defaultNode) {
    // Joins the text children in order and ignores other kinds; without text children the result
    // is empty. Nothing is normalised here, which compile does afterwards according to the type.
    U16 value;
    for (int k = 0; k < defaultNode->getChildCount(); ++k)
        if (defaultNode->child(k)->getNodeType() == DTD_TEXT) value += defaultNode->child(k)->name();
    return value;
}

U16 DtdQuoteLiteral(const U16& text, bool entityValue) {
    U16 out = u"\"";
    auto ref = [&out](unsigned c) {
        std::string digits = std::to_string(c);
        out += u"&#";
        for (char d : digits) out += static_cast<char16_t>(d);
        out += u';';
    };
    // Tells whether the '&' at i opens a general-entity reference, meaning a ';' is reached before
    // any delimiter and at least one character lies between. "&x;" qualifies; "& b" and "&;" do
    // not. "&#60;" does not either, so it is written as "&#38;#60;" and reads back as "&#60;".
    auto startsReference = [&text](size_t i) {
        size_t j = i + 1;
        while (j < text.size() && text[j] != u';' && text[j] != u'&' && text[j] != u'%' &&
               text[j] != u' ' && text[j] != u'"' && text[j] != u'<')
            ++j;
        return j < text.size() && text[j] == u';' && j > i + 1 && text[i + 1] != u'#';
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (entityValue) {
            if (c == u'&' && startsReference(i))
                out += c;
            else if (c == u'"' || c == u'&' || c == u'%' || c == u'\r')
                ref(c);
            else
                out += c;
        } else if (c == u'<') {
            out += u"&lt;";
        } else if (c == u'"' || c == u'&' || c == u'\t' || c == u'\n' || c == u'\r') {
            ref(c);
        } else {
            out += c;
        }
    }
    out += u'"';
    return out;
}

}  // namespace RAVAZ
