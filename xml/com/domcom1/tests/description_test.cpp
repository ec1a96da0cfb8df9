// The interface description of version 1: widl reads it as our compiler
// does, the two interface families agree member by member, and the classes
// and enumerations are the published ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "domcom1.h"
#include "platform/com/automation.h"
#include "testsupport/scratch_folder.h"

namespace {

using testsupport::ScratchFolder;

using namespace plat;

// Narrows each UTF-16 unit to one char, so the result is right for ASCII text only. A null pointer
// gives an empty string.
std::string Utf8(const char16_t* s) {
    std::string out;
    for (; s != nullptr && *s != 0; ++s) out += static_cast<char>(*s);
    return out;
}

// Returns the first type of that exact name, or nullptr. The tests use the null result both to
// report a lost type and to prove that IQnDocumentEx is absent.
const TypeDesc* TypeNamed(const std::string& name) {
    const TypeLibDesc& lib = domcom1::kTypeLib_VantrelXML;
    for (UINT i = 0; i < lib.typeCount; ++i)
        if (Utf8(lib.types[i]->name) == name) return lib.types[i];
    return nullptr;
}

// The getter and setter of a property share one name in the table, so the prefix keeps them apart:
// prefix becomes get_prefix and put_prefix. These are also the method names in widl's C++ header,
// which lets the two be compared as text.
std::string MemberKey(const FuncDesc& f) {
    const char* prefix = f.kind == INVOKE_PROPERTYGET   ? "get_"
                         : f.kind == INVOKE_PROPERTYPUT ? "put_"
                                                        : "";
    return prefix + Utf8(f.name);
}

// widl's reading: the interfaces, their IIDs, bases and members in slot order
// equal the compiled tables'.
TEST(Domcom1Description, AgreesWithWidl) {
    const char* widl = "/usr/bin/x86_64-w64-mingw32-widl";
    if (!std::filesystem::exists(widl)) GTEST_SKIP() << "widl (mingw-w64-tools) is not installed";
    ScratchFolder scratch;
    const std::string out = scratch.path() + "/domcom1_widl.h";
    // The two DOMCOM1 macros must be string literals, since they are joined to their neighbours at
    // compile time. The -h option asks widl for the C++ header alone.
    const std::string cmd =
        std::string(widl) + " -I" DOMCOM1_WIDL_INCLUDE " -h -o '" + out + "' " DOMCOM1_IDL " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const std::string text = ScratchFolder::slurp(out);
    // Captures the IID, the interface name and the base name, in that order. The raw string needs
    // its own delimiter because the pattern itself contains a parenthesis followed by a quote.
    std::regex head(R"re(MIDL_INTERFACE\("([0-9a-fA-F-]+)"\)\s*\n\s*(\w+)\s*:\s*public\s+(\w+))re");
    std::regex method(R"(virtual\s+\w+\s+STDMETHODCALLTYPE\s+(\w+)\()");
    std::size_t compared = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), head);
         it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[2];
        SCOPED_TRACE(name);
        const TypeDesc* ours = TypeNamed(name);
        ASSERT_NE(ours, nullptr);
        if (ours->kind == TKIND_DISPATCH) continue;  // widl lists no members of a dispinterface
        // GuidToString wraps the 36 characters in braces; they are cut off and the rest put in
        // lower case to match the header's spelling.
        std::string iid = GuidToString(ours->guid).substr(1, 36);
        for (auto& c : iid) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(iid, (*it)[1]);
        // A null base in the tables stands for IDispatch, which widl names explicitly.
        EXPECT_EQ(ours->base ? Utf8(ours->base->name) : std::string("IDispatch"), (*it)[3]);
        // The body runs from the end of the matched head to the next closing brace and semicolon,
        // so it holds the interface's own methods without those of its base. The table's funcs are
        // likewise compared without the base's.
        const std::size_t start = it->position() + it->length();
        const std::string body = text.substr(start, text.find("};", start) - start);
        std::vector<std::string> theirs, mine;
        for (auto m = std::sregex_iterator(body.begin(), body.end(), method);
             m != std::sregex_iterator(); ++m)
            theirs.push_back((*m)[1]);
        for (UINT f = 0; f < ours->funcCount; ++f) mine.push_back(MemberKey(ours->funcs[f]));
        // Comparing vectors checks the order as well as the names: two swapped members would
        // change the vtable slots and fail here.
        EXPECT_EQ(mine, theirs);
        // Counting the interfaces compared keeps the test from passing when the patterns match
        // nothing and the loop never runs.
        ++compared;
    }
    // 18 interfaces in each family, the exception, the stream and the file system.
    EXPECT_EQ(compared, 39u);
}

// The IQn family's own member counts (version 1 lacks hasAttributes,
// hasAttribute and hasAttributeNS, and has no IQnDocumentEx).
TEST(Domcom1Description, QnFamilyMemberCounts) {
    // The counts cover an interface's own members, not inherited ones, which is why IQnComment can
    // have 0. A property with both a getter and a setter counts twice.
    const std::map<std::string, std::size_t> counts = {{"IQnDOMImplementation", 3},
                                                       {"IQnNode", 24},
                                                       {"IQnNodeList", 3},
                                                       {"IQnNamedNodeMap", 9},
                                                       {"IQnCharacterData", 8},
                                                       {"IQnAttr", 5},
                                                       {"IQnElement", 14},
                                                       {"IQnText", 1},
                                                       {"IQnComment", 0},
                                                       {"IQnCDATASection", 0},
                                                       {"IQnDocumentType", 6},
                                                       {"IQnNotation", 2},
                                                       {"IQnEntity", 3},
                                                       {"IQnEntityReference", 0},
                                                       {"IQnProcessingInstruction", 3},
                                                       {"IQnDocumentFragment", 0},
                                                       {"IQnDocument", 17},
                                                       {"IQnDOMManager", 29},
                                                       {"IQnDOMException", 5}};
    for (const auto& [name, count] : counts) {
        const TypeDesc* t = TypeNamed(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t->funcCount, count) << name;
        // Masking first means that both flags must be set while other flags on the type are
        // ignored.
        EXPECT_EQ(t->flags & (TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE),
                  TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE)
            << name;
    }
    EXPECT_EQ(TypeNamed("IQnDocumentEx"), nullptr);
    const TypeDesc* node = TypeNamed("IQnNode");
    bool supports = false;
    for (UINT f = 0; f < node->funcCount; ++f) {
        const std::string n = Utf8(node->funcs[f].name);
        EXPECT_NE(n, "hasAttributes");
        EXPECT_NE(n, "isSupported");
        // The flag stays false if the member is missing as well as if its DISPID is not 19, so the
        // one check after the loop covers both.
        if (n == "supports") supports = node->funcs[f].id == 19;
    }
    EXPECT_TRUE(supports);
    const TypeDesc* impl = TypeNamed("IQnDOMImplementation");
    // The fifth parameter is the pointer that receives the new document type. The index relies on
    // createDocumentType being the second member in the table.
    EXPECT_EQ(impl->funcs[1].paramCount, 5);  // qualifiedName, publicId, systemId, internalSubset
}

// Each Level-1 member has the kind, DISPID and parameters of the member of
// the same name in the IQn counterpart, with IQn interface types replaced by
// their Level-1 ones; the IQn members without a Level-1 twin are exactly the
// namespace, import and identity members.
TEST(Domcom1Description, LevelOneFamilyFollowsQnFamily) {
    // The names in qnOnly are written as MemberKey forms them, so a property's getter and setter
    // are separate entries.
    struct Pair {
        const char* qn;
        const char* l1;
        std::set<std::string> qnOnly;
    };
    const Pair pairs[] = {
        {"IQnNode",
         "INode",
         {"normalize", "supports", "get_namespaceURI", "get_prefix", "put_prefix",
          "get_localName"}},
        {"IQnNodeList", "INodeList", {}},
        {"IQnNamedNodeMap",
         "INamedNodeMap",
         {"getNamedItemNS", "setNamedItemNS", "removeNamedItemNS"}},
        {"IQnCharacterData", "ICharacterData", {}},
        {"IQnAttr", "IAttr", {"get_ownerElement"}},
        {"IQnElement",
         "IElement",
         {"getAttributeNS", "setAttributeNS", "removeAttributeNS", "getAttributeNodeNS",
          "setAttributeNodeNS", "getElementsByTagNameNS"}},
        {"IQnText", "IText", {}},
        {"IQnComment", "IComment", {}},
        {"IQnCDATASection", "ICDATASection", {}},
        {"IQnDocumentType",
         "IDocumentType",
         {"get_publicId", "get_systemId", "get_internalSubset"}},
        {"IQnNotation", "INotation", {}},
        {"IQnEntity", "IEntity", {}},
        {"IQnEntityReference", "IEntityReference", {}},
        {"IQnProcessingInstruction", "IProcessingInstruction", {}},
        {"IQnDocumentFragment", "IDocumentFragment", {}},
        {"IQnDocument",
         "IDocument",
         {"importNode", "createElementNS", "createAttributeNS", "getElementsByTagNameNS",
          "getElementById"}},
        {"IQnDOMImplementation", "IDOMImplementation", {"createDocumentType", "createDocument"}},
        {"IQnDOMManager", "IDOMManager", {}},
    };
    // The Level-1 twin of every IQn interface but the exception.
    std::map<std::string, std::string> twin;
    // IQnDOMException has no entry, so twinIid leaves a parameter of that type under its own name
    // and both families must use the same interface there.
    for (const Pair& p : pairs) twin[p.qn] = p.l1;
    // Turns a parameter's IID into something comparable: empty for no interface, the type's name
    // if this library describes it, and the GUID text for an interface from elsewhere.
    auto nameOf = [](const IID* iid) -> std::string {
        if (iid == nullptr) return "";
        const TypeDesc* t = FindType(domcom1::kTypeLib_VantrelXML, *iid);
        return t == nullptr ? GuidToString(*iid) : Utf8(t->name);
    };
    // Looks with count before indexing, since indexing a map with an unknown name would insert an
    // empty twin. IQnNode becomes INode, while a name without a twin comes back as it is.
    auto twinIid = [&](const IID* iid) {
        const std::string n = nameOf(iid);
        return twin.count(n) ? twin[n] : n;
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.l1);
        const TypeDesc* qn = TypeNamed(p.qn);
        const TypeDesc* l1 = TypeNamed(p.l1);
        ASSERT_NE(qn, nullptr);
        ASSERT_NE(l1, nullptr);
        // The bases must be twins too: an interface derived from IQnNode needs a counterpart
        // derived from INode. A base with no entry in twin yields an empty string and so fails
        // against a real Level-1 base.
        EXPECT_EQ(l1->base ? Utf8(l1->base->name) : "", qn->base ? twin[Utf8(qn->base->name)] : "");
        std::map<std::string, const FuncDesc*> qnMembers;
        for (UINT f = 0; f < qn->funcCount; ++f) qnMembers[MemberKey(qn->funcs[f])] = &qn->funcs[f];
        // normalize of IElement stands for IQnNode's (DISPID 18 there).
        const FuncDesc* qnNormalize = nullptr;
        // Looked up outside qnMembers, which holds just the members that the current interface
        // declares itself. If no member matches, the pointer stays null and the assertion on q
        // reports it.
        const TypeDesc* qnNode = TypeNamed("IQnNode");
        for (UINT f = 0; f < qnNode->funcCount; ++f)
            if (Utf8(qnNode->funcs[f].name) == "normalize") qnNormalize = &qnNode->funcs[f];
        std::set<std::string> matched;
        for (UINT f = 0; f < l1->funcCount; ++f) {
            const FuncDesc& m = l1->funcs[f];
            const std::string key = MemberKey(m);
            SCOPED_TRACE(key);
            const bool elementNormalize = std::string(p.l1) == "IElement" && key == "normalize";
            // For an unknown key the index operator inserts a null pointer, which the next
            // assertion catches. It ends the test at once, so no null entry reaches the later loop
            // over qnMembers.
            const FuncDesc* q = elementNormalize ? qnNormalize : qnMembers[key];
            ASSERT_NE(q, nullptr);
            matched.insert(key);
            EXPECT_EQ(m.kind, q->kind);
            // IElement declares normalize itself under DISPID 73, whereas IQnNode has it under 18.
            // This is the one DISPID allowed to differ; the kind and parameters must still agree.
            EXPECT_EQ(m.id, elementNormalize ? 73 : q->id);
            // Asserted rather than expected because the loop below indexes both parameter arrays
            // by this one count.
            ASSERT_EQ(m.paramCount, q->paramCount);
            for (SHORT a = 0; a < m.paramCount; ++a) {
                EXPECT_EQ(m.params[a].vt, q->params[a].vt);
                EXPECT_EQ(m.params[a].flags, q->params[a].flags);
                // Just the IQn side is translated. A parameter of type IQnNode is thus expected as
                // INode, and a Level-1 member that still took IQnNode would fail.
                EXPECT_EQ(nameOf(m.params[a].iid), twinIid(q->params[a].iid));
            }
        }
        std::set<std::string> qnOnly;
        for (const auto& [key, f] : qnMembers)
            if (!matched.count(key)) qnOnly.insert(key);
        // Equality of the sets works both ways: a new IQn member without a twin fails until it is
        // listed, and so does a listed name that has since gained a twin or disappeared.
        EXPECT_EQ(qnOnly, p.qnOnly);
    }
}

// The type library's head, its classes (three creatable, in the published
// identities) and its trimmed enumerations.
TEST(Domcom1Description, LibraryClassesAndEnumerations) {
    const TypeLibDesc& lib = domcom1::kTypeLib_VantrelXML;
    EXPECT_EQ(GuidToString(lib.libid), "{F8BFACA0-B853-47F3-882C-E9F6B19D98F0}");
    EXPECT_EQ(lib.major, 1);
    EXPECT_EQ(lib.minor, 1);
    EXPECT_EQ(lib.lcid, 0x409u);
    EXPECT_EQ(Utf8(lib.doc), "Vantrel XML V1.1 Type Library");
    std::set<std::string> creatable;
    std::size_t classes = 0;
    for (UINT i = 0; i < lib.typeCount; ++i) {
        const TypeDesc* t = lib.types[i];
        // Interfaces and enumerations share the table with the classes, so they are passed over
        // before counting. The 17 include classes that clients cannot create.
        if (t->kind != TKIND_COCLASS) continue;
        ++classes;
        if (t->flags & TYPEFLAG_FCANCREATE) creatable.insert(Utf8(t->name));
    }
    EXPECT_EQ(classes, 17u);
    EXPECT_EQ(creatable,
              (std::set<std::string>{"QnDOMManager", "QnDocument", "QnDOMImplementation"}));
    EXPECT_EQ(GuidToString(domcom1::CLSID_QnDOMManager), "{ABAD7ECF-B8DB-4F37-AF36-B7DD1B2BFE6B}");
    EXPECT_EQ(GuidToString(domcom1::CLSID_QnDocument), "{3DA98BF5-7420-4B75-BF13-3F3AC39AADC4}");
    EXPECT_EQ(GuidToString(domcom1::CLSID_QnDOMImplementation),
              "{4A5DC06A-B754-491A-B26B-42E89089C9EE}");
    // The manager's createDocument keeps its capitalised help text in both families.
    for (const char* name : {"IQnDOMManager", "IDOMManager"})
        EXPECT_EQ(Utf8(TypeNamed(name)->funcs[0].doc), "method CreateDocument") << name;
    // Fewer values than version 2: no heap sizes, no encodings from 13 up.
    const std::map<std::string, LONG> last = {
        {"EnumXmlLoadOption", 128}, {"EnumXmlSaveOption", 128}, {"EnumXmlEncodingType", 6}};
    for (const auto& [name, value] : last) {
        const TypeDesc* e = TypeNamed(name);
        ASSERT_NE(e, nullptr) << name;
        // Checks the final constant by position, not the largest value, so the order of the table
        // matters. Each enumeration must have at least one constant, or the unsigned index would
        // wrap round.
        EXPECT_EQ(e->consts[e->constCount - 1].value, value) << name;
    }
    // The source interface of the document and the stream and file system the
    // clients implement.
    EXPECT_EQ(GuidToString(domcom1::DIID__IDocumentEvents),
              "{25819018-A351-4C7C-B1E7-66165A735F17}");
    // The flag must be clear here, the opposite of what the IQn interfaces above require.
    EXPECT_EQ(TypeNamed("IXmlStream")->flags & TYPEFLAG_FNONEXTENSIBLE, 0);
}

}  // namespace
