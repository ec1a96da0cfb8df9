// The declarations of a document's DTD as the loader collects them: element types with
// their content models, attribute lists, entities and notations, in the order they were
// read. The model answers the node model's questions (defaults, ID attributes, the
// internal subset as text) and holds the compiled content models that validation runs.
#pragma once

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "namehash.h"
#include "xmltree/document.h"
#include "xmltree/dtdtree.h"

namespace RAVAZ {

using U16 = std::u16string;

// One particle of a children content model: a name or a group.
struct DtdParticle {
    enum Kind { NAME, SEQ, CHOICE } kind = NAME;
    enum Occurs { ONCE = 0, OPT = 1, STAR = 2, PLUS = 3 } occurs = ONCE;
    U16 name;
    std::vector<DtdParticle> children;
};

// A content model compiled into a position automaton (Glushkov): state 0 is the start,
// state i > 0 stands for the i-th name in the model. Matching tracks the set of states
// the children seen so far can reach, so every model is decided exactly as XML 1.0
// section 3.2.1 reads it, whether or not it is deterministic.
//
// The follow sets are not listed (a group of n alternatives under "*" would list n * n
// states): a step finds the groups whose first names may follow the current states by
// walking up the model from each state, then the states of the child's name among those
// first names, either by walking up from every state of that name or by walking down the
// groups, whichever visits fewer nodes. Compiling takes time in proportion to the model's
// size times its nesting depth, and so does a step at most.
class DtdAutomaton {
  public:
    void compile(const DtdParticle& root);
    std::vector<int> start() const { return {0}; }
    // The states after one more child named name; empty when it is not allowed.
    std::vector<int> step(const std::vector<int>& states, const U16& name) const;
    bool accepts(const std::vector<int>& states) const;

  private:
    struct Node {
        DtdParticle::Kind kind = DtdParticle::NAME;
        bool repeats = false;  // "*" or "+"
        bool nullable = false;
        int parent = -1, index = 0;  // the parent node and the place among its children
        int position = 0;            // of a name: its state
        std::vector<int> children;
        // Of a sequence, by child: the first child from there on that is not nullable
        // (children.size() when none), the last one before it (-1 when none), and the nodes
        // a walk down the first names visits in the children before it.
        std::vector<int> nextSolid, prevSolid;
        std::vector<size_t> sizeBefore;
        size_t firstSize = 1;  // nodes a walk down its first names visits
    };
    // A group whose first names may follow: the node, and for a sequence the child from
    // which its first names are taken (0 for the whole node).
    using Target = std::pair<int, int>;
    struct NameInfo {
        std::vector<int> positions;
        size_t walkCost = 0;  // nodes the walks up from its positions visit
    };
    int add(const DtdParticle& p, int parent, int index);
    // Appends the targets that follow state s; true when s may end the content.
    bool targetsOf(int s, std::vector<Target>* out) const;
    // Whether position q is a first name of one of the sorted targets; visits counts nodes.
    bool firstOfAny(int q, const std::vector<Target>& targets, size_t* visits) const;
    size_t firstSize(const Target& t) const;
    void collect(int node, int from, const U16& name, std::vector<int>& out) const;

    std::vector<Node> m_nodes;     // m_nodes[0] is the root
    std::vector<int> m_leaf;       // node of each state (index 0 unused)
    std::vector<U16> m_names;      // name of each state
    std::vector<bool> m_final;     // by state
    std::vector<size_t> m_upCost;  // by state: nodes its walk up for firstOfAny visits
    std::unordered_map<U16, NameInfo> m_byName;
};

struct DtdElementDecl {
    enum Content { EMPTY = 1, ANY = 2, MIXED = 3, CHILDREN = 4 } content = ANY;
    U16 name;
    std::unordered_set<U16> mixedNames;
    DtdParticle model;
    DtdAutomaton automaton;
    bool external = false;  // declared outside the internal subset
    int bucket = -1;        // its bucket in the element table
};

struct DtdAttDef {
    U16 name;
    int type = 1;             // 0 enumeration, 1 CDATA ... 9 NOTATION
    std::vector<U16> values;  // enumeration or notation names
    int defaultKind = 4;      // 1 #REQUIRED, 2 #IMPLIED, 3 #FIXED, 4 a value
    U16 defaultValue;         // as declared, normalised by type
    bool external = false;
};

struct DtdAttList {
    std::vector<DtdAttDef> defs;
    CWynAttributeTable byName;  // indexes into defs
    bool external = false;
};

struct DtdEntityDecl {
    U16 name;
    U16 value;  // replacement text of an internal entity
    U16 systemId, publicId, notation;
    U16 base;  // URI of the entity that holds the declaration
    bool parameter = false;
    bool external = false;  // has an external identifier
    bool unparsed = false;
    bool externallyDeclared = false;  // in the external subset or a parameter entity
    bool predefined = false;          // one of the five XML 1.0 section 4.6 names
    bool ordered = false;             // stands in the declaration order
};

struct DtdNotationDecl {
    U16 name, systemId, publicId;
    bool hasSystem = false, hasPublic = false;
};

class CWynLoadDtd : public CWynDtdLookup {
  public:
    CWynLoadDtd();
    ~CWynLoadDtd() override;

    bool forEachDefault(const CVovidString& element, const DefaultFn& fn) const override;
    bool hasElementDecl(const CVovidString& element) const override;
    bool isIdAttribute(const CVovidString& element, const CVovidString& attribute) const override;
    CVovidString internalSubsetText() const override;
    CWynDtdTree* getEditableTree() const override { return m_tree.get(); }

    const DtdElementDecl* element(const U16& name) const;
    const DtdAttList* attlist(const U16& name) const;
    const DtdAttDef* attdef(const U16& element, const U16& attribute) const;
    const DtdEntityDecl* entity(const U16& name, bool parameter) const;
    const DtdNotationDecl* notation(const U16& name) const;

    // Registration; false when the name was declared before (the first declaration holds).
    bool addElement(DtdElementDecl&& decl);
    bool addEntity(DtdEntityDecl&& decl);
    bool addNotation(DtdNotationDecl&& decl);
    // Adds the definition unless the element already has one of that name.
    bool addAttDef(const U16& element, DtdAttDef&& def);
    DtdAttList& attlistFor(const U16& element);

    // Entities and notations in declaration order (for the document type node); a
    // predefined entity stands there only when the DTD declares it, at its declaration.
    const std::vector<const DtdEntityDecl*>& entityOrder() const { return m_entityOrder; }
    const std::vector<const DtdNotationDecl*>& notationOrder() const { return m_notationOrder; }
    const std::unordered_map<U16, DtdAttList>& attlists() const { return m_attlists; }

    // Fills the model from the declarations in force of a DTD tree, in document order,
    // after the predefined entities; the model keeps the tree. The internal subset text
    // is the tree's internal subset as the DTD writer writes it.
    void compile(const CDtdTree& tree);
    const CDtdTree& tree() const { return m_tree; }

  private:
    CWynRecordTable<DtdElementDecl, 255> m_elements;
    std::unordered_map<U16, DtdAttList> m_attlists;
    CWynRecordTable<DtdEntityDecl, 255> m_general, m_parameter;
    CWynRecordTable<DtdNotationDecl, 255> m_notations;
    std::vector<const DtdEntityDecl*> m_entityOrder;
    std::vector<const DtdNotationDecl*> m_notationOrder;
    U16 m_internalText;
    CDtdTree m_tree;
};

// Whether n stands in the replacement text of a parameter-entity reference between
// declarations (the writer writes the reference, not that text).
bool DtdInReferenceText(const CWynDtdNode* n);
// The value of an attribute default (kind 22): the texts of its pieces in order, as edits
// of the pieces leave them.
U16 DtdDefaultValue(const CWynDtdNode* defaultNode);
// The lexical tests of XML 1.0, by the parser library's own rule.
bool DtdIsName(const U16& s);
bool DtdIsNmtoken(const U16& s);
// The fault of an entity declaration's literals in edit mode (0 when they have the forms
// of XML 1.0): an entity value, system and public literals, an unparsed entity's notation
// name.
unsigned short DtdEntityLiteralFault(const CWynDtdNode* entity, bool parameter);
// The tokens of a value separated by spaces.
std::vector<U16> DtdTokens(const U16& s);
// The validity code of an attribute value against its definition (0 when it fits): the
// lexical form by type, enumerations and notations (a NOTATION value that is no Name or
// names no declared notation 0x1219, one outside its group 0x121A); with dtd, ENTITY and
// ENTITIES values must name unparsed entities and NOTATION values declared notations.
unsigned short DtdValueCode(const CWynLoadDtd* dtd, const DtdAttDef& def, const U16& value);

// DTD text of the declarations: quoted literals that always read back the same.
U16 DtdQuoteLiteral(const U16& text, bool entityValue);

// Runs work that allocates; a failed allocation reaches the caller as the library's own
// 0x1102, as every member of the DTD nodes answers running out of memory.
template <class Work>
decltype(auto) DtdAllocating(Work&& work) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        throw CQnDOMException(kXmlErrNoMemory);
    }
}

// Room for extra more items in v made beforehand (0x1102 when there is none), so that an
// insertion that moves a node cannot fail half-way.
template <class T>
void DtdReserve(std::vector<T>& v, size_t extra) {
    if (v.capacity() - v.size() >= extra) return;
    DtdAllocating([&] { v.reserve(std::max(v.size() + extra, v.size() * 2)); });
}

}  // namespace RAVAZ
