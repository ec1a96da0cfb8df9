// Fuzz target of XPath: the input is an expression, evaluated against a small fixed
// document, or, after a separator line, against the document that follows it (its
// external subset and entities left unread). The expression is compiled with the
// namespaces of the document element in scope and $v bound to its children, then
// evaluated at the root and at the document element, and its value turned into a string,
// a number and a boolean. document() and key() have no transformation to run in and fail.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>

#include "fuzz_input.h"
#include "styleproc/sourcetree.h"
#include "styleproc/variables.h"
#include "styleproc/xpath.h"

using namespace RAVAZ;

namespace {

constexpr std::string_view kDocument =
    "<?xml version='1.0'?>\n"
    "<!DOCTYPE doc [<!ATTLIST item id ID #IMPLIED>"
    "<!ENTITY logo SYSTEM 'logo.gif' NDATA gif><!NOTATION gif SYSTEM 'viewer'>]>\n"
    "<doc xmlns='urn:default' xmlns:p='urn:p' xml:lang='en-GB' a='1'>"
    "<!-- first --><?pi data?>"
    "<item id='i1' n='3.5'>one<p:sub p:x='y'>two</p:sub></item>"
    "<item id='i2' n='-0'>\xe6\x97\xa5\xe6\x9c\xac<![CDATA[<three>]]></item>"
    "<p:item n='NaN'/>text &#x1F600; <empty/></doc>";

void Use(const XPathValue& value) {
    if (value.isNodeList()) {
        for (const StylesheetNode* n : value.nodes) n->stringValue();
    }
    value.toString();
    value.toNumber();
    value.toBoolean();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzzxml::Parts(data, size);
    NameTable names;
    std::unique_ptr<RootNode> root;
    try {
        root.reset(buildSourceTreeFromText(fuzzxml::Text(parts.size() > 1 ? parts[1] : kDocument),
                                           names, nullptr, ModifiedSAXParser::kExternalNothing));
    } catch (...) {
        return 0;  // a document the parser refuses: nothing to evaluate against
    }
    if (!root) return 0;
    StylesheetNode* element = root->firstChild;
    while (element && element->kind != kElementNode) {
        element = element->nextSibling;
        if (element == root->firstChild) element = nullptr;
    }
    const auto* scope = static_cast<const ElementNode*>(element);
    try {
        ExpressionProcessor processor(&names);
        TransformContext context;
        context.currentNode = root.get();
        context.processor = &processor;
        processor.setTransformContext(&context);
        ExpressionVariable variable(
            processor.expandQName(fuzzxml::Text("v"), nullptr),
            std::unique_ptr<XPathExpression>(processor.compile(fuzzxml::Text("/*/node()"))), false);
        context.variables->bindParameter(variable, context);
        std::unique_ptr<XPathExpression> expression(
            processor.compile(fuzzxml::Text(parts[0]), scope));
        processor.setContext(root.get(), 1, 1);
        Use(processor.evaluate(*expression));
        if (element) {
            processor.setContext(element, 2, 3);
            Use(processor.evaluate(*expression));
        }
    } catch (const XSLTException&) {
    } catch (const ModifiedSAXException&) {
    } catch (const CQnDOMException&) {
    } catch (const std::bad_alloc&) {
    }
    return 0;
}
