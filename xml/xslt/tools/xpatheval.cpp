// xpatheval [--external] [--var NAME=EXPR]... FILE EXPR
//
// Reads FILE (a file name, the file system's bytes, or a URI holding "://")
// into a source tree (nothing but FILE itself unless --external
// lets it read the external subset and external entities it names),
// evaluates EXPR with the root as context and
// prints the result: a node-set one node a line (kind, name, string value,
// line breaks and tabs escaped), any other value as its string. Each
// --var binds $NAME to the value of EXPR (evaluated at the root) first.
// Exit code 0 on success, 1 when the document or the expression fails, 2
// for a wrong command line.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "markscan/bytestreams.h"
#include "styleproc/sourcetree.h"
#include "styleproc/variables.h"
#include "styleproc/xpath.h"
#include "textconv.h"

using namespace RAVAZ;

namespace {

using tools::text;
using tools::utf8;

std::string escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else if (c == '\\') out += "\\\\";
        else out += c;
    }
    return out;
}

const char* kindName(int kind) {
    static const char* const kNames[] = {"root",      "element", "attribute", "namespace",
                                         "text",      "processing-instruction", "comment"};
    return kind >= 0 && kind <= 6 ? kNames[kind] : "node";
}

std::string nodeName(const StylesheetNode* n) {
    switch (n->kind) {
        case kElementNode: {
            const ExpandedName& name = static_cast<const ElementNode*>(n)->name;
            if (name.prefix().isEmpty()) return utf8(name.localName());
            return utf8(name.prefix()) + ":" + utf8(name.localName());
        }
        case kAttributeNode: return utf8(static_cast<const AttributeNode*>(n)->qualifiedName);
        case kNamespaceNode: return utf8(static_cast<const NamespaceNode*>(n)->prefix);
        case kProcessingInstructionNode:
            return utf8(static_cast<const ProcessingInstructionNode*>(n)->target);
        default: return "";
    }
}

int usage() {
    std::fprintf(stderr, "usage: xpatheval [--external] [--var NAME=EXPR]... FILE EXPR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<std::string, std::string>> vars;
    int i = 1;
    int externalFiles = ModifiedSAXParser::kExternalNothing;
    if (i < argc && std::strcmp(argv[i], "--external") == 0) {
        externalFiles = ModifiedSAXParser::kExternalAll;
        ++i;
    }
    for (; i < argc && std::strcmp(argv[i], "--var") == 0; i += 2) {
        if (i + 1 >= argc) return usage();
        const char* eq = std::strchr(argv[i + 1], '=');
        if (eq == nullptr || eq == argv[i + 1]) return usage();
        vars.emplace_back(std::string(static_cast<const char*>(argv[i + 1]), eq), std::string(eq + 1));
    }
    if (argc - i != 2) return usage();
    NameTable names;
    std::unique_ptr<RootNode> root;
    try {
        root.reset(buildSourceTree(commandLineFileId(argv[i]), names, nullptr, externalFiles));
        ExpressionProcessor processor(&names);
        TransformContext context;
        context.currentNode = root.get();
        context.processor = &processor;
        processor.setTransformContext(&context);
        for (const auto& [name, expr] : vars) {
            ExpressionVariable variable(processor.expandQName(text(name.c_str()), nullptr),
                                        std::unique_ptr<XPathExpression>(
                                            processor.compile(text(expr.c_str()))),
                                        false);
            context.variables->bindParameter(variable, context);
        }
        std::unique_ptr<XPathExpression> expression(processor.compile(text(argv[i + 1])));
        processor.setContext(root.get(), 1, 1);
        const XPathValue& value = processor.evaluate(*expression);
        if (value.kind == XPathValue::NodeSet) {
            for (const StylesheetNode* n : value.nodes) {
                std::printf("%s %s \"%s\"\n", kindName(n->kind), nodeName(n).c_str(),
                            escaped(utf8(n->stringValue())).c_str());
            }
        } else {
            std::printf("%s\n", utf8(value.toString()).c_str());
        }
    } catch (const XSLTException& e) {
        std::fprintf(stderr, "xpatheval: error %d: %s\n", e.getNumber(), utf8(e.getMessage()).c_str());
        return 1;
    } catch (const ModifiedSAXException& e) {
        std::fprintf(stderr, "xpatheval: %s\n", utf8(e.getMessage()).c_str());
        return 1;
    } catch (const CQnDOMException& e) {
        std::fprintf(stderr, "xpatheval: %s\n", utf8(e.Description()).c_str());
        return 1;
    }
    return 0;
}
