// Helpers of the XPath engine's tests: trees from text, evaluation to text.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/codepage.h"
#include "styleproc/sourcetree.h"
#include "styleproc/variables.h"
#include "styleproc/xpath.h"

namespace RAVAZ::test {

inline CVovidString vs(const std::u16string& s) {
    return CVovidString(g_pETC_MemMngMalloc, s.data(), s.size());
}
// UTF-8 text (a path among it: a scratch folder's name holds letters outside
// ASCII) as the library's string.
inline CVovidString vs(const std::string& s) {
    return vs(plat::to_utf16(s, plat::kCpUtf8));
}
// The library's string as UTF-8 (a path among them names the file it names).
inline std::string narrow(const CVovidString& s) {
    return plat::from_utf16(std::u16string_view(s.getBuffer(), s.length()), plat::kCpUtf8);
}

// A document and a processor over it, with the root as context.
class XPathFixture {
  public:
    explicit XPathFixture(const std::string& xml, const WhitespaceRules* rules = nullptr)
        : root(buildSourceTreeFromText(vs(xml), names, rules)), processor(&names) {
        context.currentNode = root.get();
        context.processor = &processor;
        processor.setTransformContext(&context);
    }

    // The result, as text: a node-set lists its nodes' names (elements by
    // name, "@name" for attributes, "#text", "#comment", "?target",
    // "ns:prefix", "/" for the root) separated by spaces; other values
    // print as their strings.
    std::string eval(const std::string& expression, StylesheetNode* at = nullptr) {
        std::unique_ptr<XPathExpression> x(processor.compile(vs(expression), documentElement()));
        processor.setContext(at ? at : root.get(), 1, 1);
        const XPathValue& v = processor.evaluate(*x);
        if (v.kind != XPathValue::NodeSet) return narrow(v.toString());
        std::string out;
        for (const StylesheetNode* n : v.nodes) {
            if (!out.empty()) out += ' ';
            out += nodeLabel(n);
        }
        return out;
    }

    // Prefixes in expressions resolve at the document element.
    const ElementNode* documentElement() const {
        for (StylesheetNode* n = root->firstChild; n; n = n->nextSibling) {
            if (n->kind == kElementNode) return static_cast<ElementNode*>(n);
            if (n->nextSibling == root->firstChild) break;
        }
        return nullptr;
    }

    // The error number evaluation raises, or 0.
    int error(const std::string& expression) {
        try {
            eval(expression);
        } catch (const XSLTException& e) {
            return e.getNumber();
        }
        return 0;
    }

    static std::string nodeLabel(const StylesheetNode* n) {
        switch (n->kind) {
            case kRootNode: return "/";
            case kElementNode: {
                const ExpandedName& name = static_cast<const ElementNode*>(n)->name;
                return name.prefix().isEmpty() ? narrow(name.localName())
                                               : narrow(name.prefix()) + ":" + narrow(name.localName());
            }
            case kAttributeNode:
                return "@" + narrow(static_cast<const AttributeNode*>(n)->qualifiedName);
            case kNamespaceNode: return "ns:" + narrow(static_cast<const NamespaceNode*>(n)->prefix);
            case kTextNode: return "#text";
            case kCommentNode: return "#comment";
            default: return "?" + narrow(static_cast<const ProcessingInstructionNode*>(n)->target);
        }
    }

    NameTable names;
    std::unique_ptr<RootNode> root;
    ExpressionProcessor processor;
    TransformContext context;
};

}  // namespace RAVAZ::test
