// Shared helpers of the DOM node model tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "markscan/bytestreams.h"
#include "markscan/chartype.h"
#include "xmltree/xmltree.h"

namespace domtest {

using namespace RAVAZ;

inline CVovidString S(const char16_t* text) {
    return CVovidString2(text);
}

inline std::u16string U(const CVovidString& s) {
    return std::u16string(s.getBuffer(), s.length());
}

// Runs f and returns the code of the CQnDOMException it throws (0 when it
// throws nothing).
inline int CodeOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const CQnDOMException& e) {
        return e.WCode();
    }
    return 0;
}

// A DTD stand-in: per element type, attribute defaults and ID attributes.
class FakeDtd : public CWynDtdLookup {
  public:
    struct Decl {
        std::vector<std::pair<std::u16string, std::u16string>> defaults;
        std::vector<std::u16string> ids;
    };
    std::map<std::u16string, Decl> decls;
    std::u16string subset;

    bool forEachDefault(const CVovidString& element, const DefaultFn& fn) const override {
        auto it = decls.find(U(element));
        if (it == decls.end()) return false;
        for (const auto& [name, value] : it->second.defaults) fn(S(name.c_str()), S(value.c_str()));
        return true;
    }
    bool hasElementDecl(const CVovidString& element) const override {
        return decls.count(U(element)) != 0;
    }
    bool isIdAttribute(const CVovidString& element, const CVovidString& attribute) const override {
        auto it = decls.find(U(element));
        if (it == decls.end()) return false;
        for (const auto& id : it->second.ids)
            if (id == U(attribute)) return true;
        return false;
    }
    CVovidString internalSubsetText() const override { return S(subset.c_str()); }
};

// A document that is emptied and freed at the end of the test.
class DocTest : public ::testing::Test {
  public:
    void SetUp() override {
        DOMImplementation impl = DOMImplementation::CreateInstance();
        doc = DocumentHandle(new CWynDocument());
        doc->setImplementation(impl);
    }
    void TearDown() override {
        if (!doc.isNull()) {
            doc->releaseDocument();
            doc = DocumentHandle();
        }
    }

    // Nodes of one pool kind now alive in the current block of that pool.
    int liveInCurrentBlock(PoolKind kind) const {
        CWynNodeBlock* block = doc->storage().currentBlock(kind);
        return block ? __builtin_popcount(block->flags.word()) : 0;
    }

    ElementHandle elem(const char16_t* name) { return doc->createElement(S(name)); }
    TextHandle text(const char16_t* data) { return doc->createTextNode(S(data)); }
    Node append(const Node& parent, const Node& child) {
        Node c(child);
        return parent->appendChild(c);
    }
    // Names of the children, for compact comparisons.
    static std::u16string names(CWynNode* parent) {
        std::u16string out;
        for (unsigned long i = 0; i < parent->getChildNodesP()->getLength(); ++i) {
            if (i) out += u",";
            CWynNode* c = parent->getChildNodesP()->itemP(i);
            out += c->getNodeType() == CWynNode::TEXT_NODE ? U(c->getNodeValue())
                                                           : U(c->getNodeName());
        }
        return out;
    }
    FakeDtd* installDtd() {
        auto* dtd = new FakeDtd();
        doc->xmlInfo().setDtdTree(dtd);
        return dtd;
    }

    DocumentHandle doc;
};

}  // namespace domtest
