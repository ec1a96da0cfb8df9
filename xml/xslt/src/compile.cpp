// The stylesheet compiler: reads the modules of a stylesheet into trees and
// compiles their top-level elements and template bodies.
#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "instructions.h"
#include "markscan/bytestreams.h"
#include "markscan/chartype.h"
#include "styleproc/result.h"
#include "transform.h"

namespace RAVAZ {

namespace {

// Turns a stylesheet document into the lists a Stylesheet holds: template rules, globals, keys,
// attribute sets, aliases, formats, output settings and white space rules. Control runs from
// compile(), which reads the principal tree, to Compiler::principal, then through module and
// topLevel down to content and instruction, which call each other as elements nest. Imports and
// includes re-enter module while one counter numbers import precedence, so finish() must come
// last, when the numbers are known. Errors are thrown as numbered XSLTExceptions and end the
// compilation. The rest resolves URIs between modules and answers lookups on the finished
// Stylesheet.
constexpr char16_t kXslt[] = u"http://www.w3.org/1999/XSL/Transform";

using U16 = std::u16string;
using View = std::u16string_view;

// The view borrows the string's buffer and owns nothing, so the string must outlive it. The length
// is passed along, so no terminator is searched for.
View view(const CVovidString& s) {
    return View(s.getBuffer(), s.length());
}

// Declared ahead of its definition further down, because Compiler::principal compares a resolved
// href with the canonical form of the document's own URI.
U16 canonicalUri(const U16& uri);

// Goes by the namespace URI and not the prefix, so a stylesheet may bind any prefix to the XSLT
// namespace.
bool isXslt(const ElementNode* e) {
    return view(e->name.namespaceURI()) == kXslt;
}

bool isXslt(const ElementNode* e, View local) {
    return isXslt(e) && view(e->name.localName()) == local;
}

// XML's white space (the S production), which XSLT takes its white space
// from: an ideographic space is text.
bool isSpace(char16_t c) {
    return c == 0x20 || c == 0x09 || c == 0x0A || c == 0x0D;
}

// Returns a part of the same buffer without copying. Text that is all white space gives an empty
// view, which is how callers tell blank text from real content.
View trimmed(View s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Splits a white-space-separated list: " a  b " gives "a" and "b". An empty or blank list gives no
// tokens, so callers then simply loop zero times.
std::vector<U16> tokens(View s) {
    std::vector<U16> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isSpace(s[i])) ++i;
        const std::size_t start = i;
        while (i < s.size() && !isSpace(s[i])) ++i;
        // After trailing white space the inner loops stop at the end with i equal to start. The
        // test keeps that from adding an empty token.
        if (i > start) out.emplace_back(s.substr(start, i - start));
    }
    return out;
}

// The attribute without namespace of a local name, or null.
const AttributeNode* attr(const ElementNode* e, View local) {
    for (const AttributeNode* a : e->attributes)
        if (a->name.namespaceURI().isEmpty() && view(a->name.localName()) == local) return a;
    return nullptr;
}

// An attribute in the XSLT namespace (on literal result elements).
const AttributeNode* xslAttr(const ElementNode* e, View local) {
    for (const AttributeNode* a : e->attributes)
        if (view(a->name.namespaceURI()) == kXslt && view(a->name.localName()) == local) return a;
    return nullptr;
}

// The element's fixed name, as placement messages show it.
CVovidString fixedName(const ElementNode* e) {
    return makeString(U16(u"xsl:") + U16(view(e->name.localName())));
}

// Throws the given error with the element's name as its added message. It never returns, so
// callers need no return statement after it.
[[noreturn]] void failWithName(int number, const ElementNode* e) {
    XSLTException x(number);
    x.addMessage(fixedName(e));
    throw x;
}

// An element of the XSLT namespace that this processor does not know (8254
// with the name).
[[noreturn]] void unknownElement(const ElementNode* e) {
    XSLTException x(kXsltSaxException);
    x.addMessage(8283);
    x.addMessage(e->name.localName());
    throw x;
}

// The local names of the XSLT instructions (what stands in a template).
bool isInstructionName(View local) {
    static constexpr View kNames[] = {
        u"apply-templates", u"for-each",  u"value-of",     u"copy-of",
        u"choose",          u"if",        u"text",         u"copy",
        u"element",         u"attribute", u"comment",      u"processing-instruction",
        u"call-template",   u"sort",      u"with-param",   u"number",
        u"message",         u"fallback",  u"apply-imports"};
    for (View n : kNames)
        if (n == local) return true;
    return false;
}

// The number a text begins with, as the C library reads it (leading white
// space skipped, trailing characters ignored); 0 when it begins with none.
// "infinity" and "nan" are words, not numbers: they give 0 as well.
double leadingNumber(View text) {
    std::string ascii;
    // A character beyond ASCII becomes '?', which ends the number just as any other trailing
    // character does, instead of being cut down to some unrelated byte.
    for (char16_t c : text) ascii += c < 0x80 ? static_cast<char>(c) : '?';
    // Looks past white space and signs at the first character that matters. Unless it is a digit
    // or a point the result is 0, which keeps strtod from accepting words: "-inf" stops at 'i' and
    // gives 0, while "+.5x" goes on and gives 0.5.
    const std::size_t first = ascii.find_first_not_of(" \t\n\r\v\f+-");
    if (first == std::string::npos || (ascii[first] != '.' && (ascii[first] < '0' || ascii[first] > '9')))
        return 0.0;
    // The "C" locale fixes the decimal point as '.', whatever locale the process has set; under a
    // locale with a decimal comma, plain strtod could read "2.5" as 2. The locale object is
    // created once, on the first call that gets this far, and then kept.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c ? strtod_l(ascii.c_str(), nullptr, c) : std::strtod(ascii.c_str(), nullptr);
}

// A required attribute: missing or empty, it fails with 8209 (the message
// alone).
const AttributeNode* required(const ElementNode* e, View local) {
    const AttributeNode* a = attr(e, local);
    if (a == nullptr || a->value.isEmpty()) throw XSLTException(8209);
    return a;
}

// Keeps stylesheet text that is not only white space, and white space in
// xsl:text and under xml:space="preserve".
class StylesheetSpace final : public WhitespaceRules {
  public:
    bool stripText(const ElementNode* element) const override {
        if (isXslt(element, u"text")) return false;
        // Walks outwards from the element, and the nearest one with a setting decides: 1 keeps the
        // text, 2 strips it, and another value passes the question on to the parent. With no
        // setting up to the root the text is stripped.
        for (const StylesheetNode* n = element; n && n->kind == kElementNode; n = n->parent) {
            const int space = static_cast<const ElementNode*>(n)->space;
            if (space == 1) return false;
            if (space == 2) return true;
        }
        return true;
    }
};

// The value of a pseudo-attribute of an xml-stylesheet instruction, looked
// for from `from`; `at` receives the position of the quote that opens it.
bool pseudoAttribute(View data, View name, U16& value, std::size_t from = 0,
                     std::size_t* at = nullptr) {
    std::size_t p = from;
    while ((p = data.find(name, p)) != View::npos) {
        // The name must begin the data or follow white space, so that looking for "type" does not
        // match the end of "mytype". A rejected match moves the search on past it.
        const bool startOk = p == 0 || isSpace(data[p - 1]);
        std::size_t e = p + name.size();
        while (e < data.size() && isSpace(data[e])) ++e;
        if (startOk && e < data.size() && data[e] == u'=') {
            ++e;
            while (e < data.size() && isSpace(data[e])) ++e;
            if (e < data.size() && (data[e] == u'"' || data[e] == u'\'')) {
                const std::size_t close = data.find(data[e], e + 1);
                // A value whose closing quote is missing runs to the end of the data. For data[e]
                // at 5 and the closing quote at 9, the value is the 3 characters from 6 to 8.
                value = U16(data.substr(e + 1, close == View::npos ? View::npos : close - e - 1));
                if (at) *at = e;
                return true;
            }
        }
        p += name.size();
    }
    // On failure neither value nor the position behind at has been written, so both keep what the
    // caller put there.
    return false;
}

// What is in force while a template body is compiled.
struct Scope {
    std::vector<CVovidString> excluded;    // result namespaces left out
    std::vector<CVovidString> extensions;  // extension-element namespaces
    bool forwards = false;                 // forwards-compatible processing
    // The record of the module being compiled. An included module shares the record of the module
    // that includes it, and so its precedence.
    ModuleRecord* module = nullptr;
};

// Holds the state of one compilation. The methods append to the Stylesheet as they go, and a
// thrown error leaves it partly filled, so a Compiler serves for a single run: principal first,
// then finish.
class Compiler {
  public:
    // Both members are references, m_xp into the stylesheet itself, so the Stylesheet must outlive
    // the Compiler.
    Compiler(Stylesheet& s) : m_s(s), m_xp(s.compiler()) {}

    void principal(RootNode* root, bool embedded);
    // The principal module, read for as long as the stylesheet is compiled:
    // a module that includes or imports it back closes a cycle.
    void readingPrincipal(const CVovidString& uri) { m_reading.emplace_back(view(uri)); }
    void finish();

  private:
    RootNode* read(const U16& uri);
    void module(const ElementNode* stylesheet, ModuleRecord* record, bool included);
    void topLevel(const ElementNode* e, Scope& scope, bool& importsAllowed);
    void includeOrImport(const ElementNode* e, ModuleRecord* record, bool import);
    void simplified(const ElementNode* top, ModuleRecord* r);
    void addNamespaces(const ElementNode* e, View list, std::vector<CVovidString>& to);
    void templateRule(const ElementNode* e, const Scope& scope);
    void output(const ElementNode* e);
    void space(const ElementNode* e, bool strip, ModuleRecord* record);
    std::unique_ptr<BoundVariable> variable(const ElementNode* e, BoundVariable::Role role,
                                            const Scope& scope);

    void sortKeys(const ElementNode* e, std::vector<SortKey>& keys);
    void decimalFormat(const ElementNode* e);
    void content(const ElementNode* parent, Block& block, const Scope& scope,
                 bool templateParams = false);
    std::unique_ptr<Instruction> instruction(const ElementNode* e, Block& block,
                                             const Scope& scope);
    std::unique_ptr<Instruction> literal(const ElementNode* e, const Scope& scope);
    std::unique_ptr<Instruction> xslInstruction(const ElementNode* e, Block& block,
                                                const Scope& scope);
    // The compiled expression of an attribute; null when it is missing or
    // empty (the instruction decides what that means when it runs).
    std::unique_ptr<XPathExpression> expression(const ElementNode* e, View local);
    // Sets an attribute value template, refusing now one whose braces do
    // not match or whose expressions are not well formed.
    void valueTemplate(ValueTemplate& v, const CVovidString& text, const ElementNode* e) {
        // The parts are gathered before v is touched, so an error in a later expression leaves v
        // as it was. "a{b}c" gives three parts: the text "a", the compiled expression b and the
        // text "c".
        std::vector<ValueTemplate::Part> parts;
        splitValueTemplate(
            view(text), [&](View literal) { parts.push_back({makeString(literal), nullptr}); },
            [&](View body) {
                std::shared_ptr<XPathExpression> x(m_xp.compile(makeString(body), e));
                // Checks the syntax at once, so that a malformed expression is refused during
                // compilation even if the instruction would never run.
                checkExpressionSyntax(*x);
                parts.push_back({CVovidString(), std::move(x)});
            });
        v.set(text);
        // The text alone is enough for a plain value, so its parts are dropped and v.parts is
        // filled just for values that are not plain.
        if (!v.plain) v.parts = std::move(parts);
    }
    void withParams(const ElementNode* e, ParameterList& list, const Scope& scope);
    std::vector<ExpandedName> attributeSetNames(const ElementNode* e, const AttributeNode* a);
    // The names of a use-attribute-sets attribute of an instruction or a
    // literal result element.
    AttributeSetUses attributeSetUses(const ElementNode* e, const AttributeNode* a);
    std::unique_ptr<Instruction> fallback(const ElementNode* e, bool extension, const Scope& scope);
    ExpandedName qname(const ElementNode* e, const CVovidString& text) {
        // As written: " t " is no QName, and names no template "t".
        return e->expandQName(text, true);
    }

    Stylesheet& m_s;
    ExpressionProcessor& m_xp;
    StylesheetSpace m_space;
    std::vector<U16> m_reading;  // URIs of the modules being read (cycles)
    int m_counter = 0;           // import precedence numbers given
    int m_stripOrder = 0;
    std::vector<std::pair<ModuleRecord*, StripRules::Rule>> m_pendingStrip;
};

// Reads one module with the stylesheet's own white space rules and hands the tree to m_s.modules.
// The returned pointer is borrowed; it stays good because rules and instructions point into these
// trees for as long as the stylesheet lives.
RootNode* Compiler::read(const U16& uri) {
    std::unique_ptr<RootNode> tree(buildSourceTree(makeString(uri), m_s.names(), &m_space));
    RootNode* root = tree.get();
    m_s.modules.push_back(std::move(tree));  // a failed push still frees the tree
    return root;
}

// Finds the stylesheet element, either the one an xml-stylesheet instruction names by identifier
// or else the document element, and compiles it as a full or a simplified stylesheet. The
// principal module takes its precedence last, so it ranks above every module it imports.
void Compiler::principal(RootNode* root, bool embedded) {
    const ElementNode* top = nullptr;
    // An xml-stylesheet instruction naming "#id" points at a stylesheet
    // embedded in this document, also below its document element.
    if (embedded) {
        // href is read after type; a part before "#" must name this document
        // itself; "#" alone names nothing, and a later identifier replaces
        // an earlier one.
        U16 id;
        for (StylesheetNode* n = root->firstChild; n;
             n = n->isLastChild() ? nullptr : n->nextSibling) {
            // Only instructions before the document element count, so the search ends at the first
            // element.
            if (n->kind == kElementNode) break;
            if (n->kind != kProcessingInstructionNode) continue;
            auto* pi = static_cast<ProcessingInstructionNode*>(n);
            if (view(pi->target) != u"xml-stylesheet") continue;
            U16 type, href;
            std::size_t typeAt = 0;
            if (!pseudoAttribute(view(pi->data), u"type", type, 0, &typeAt)) continue;
            if (type != u"text/xml" && type != u"application/xml" && type != u"text/xsl") continue;
            // Searching from typeAt, the quote that opens the type value, makes an href standing
            // before type go unseen; such an instruction is skipped.
            if (!pseudoAttribute(view(pi->data), u"href", href, typeAt)) continue;
            const std::size_t hash = href.find(u'#');
            // This branch also takes an href without "#", where hash is npos and the whole href
            // counts as the document part. "#s1" has hash 0 and skips the check; "m.xsl#s1" must
            // resolve to this document's own URI, and fails with 8255 if it does not or if the
            // document has no URI.
            if (hash != 0) {
                const View document = View(href).substr(0, hash);
                if (root->systemId.isEmpty() ||
                    resolveUri(view(root->systemId), document) != canonicalUri(U16(view(root->systemId))))
                    throw XSLTException(8255);
            }
            // A "#" at the very end leaves id unchanged. For "#s1" the identifier is the text from
            // position 1, "s1".
            if (hash != U16::npos && hash + 1 < href.size()) id = href.substr(hash + 1);
        }
        if (!id.empty()) {
            // An identifier that names nothing, or something other than xsl:stylesheet or
            // xsl:transform, is an error. There is no falling back to the document element once an
            // identifier was given.
            top = root->elementWithId(id);
            if (top == nullptr || !isXslt(top) ||
                (view(top->name.localName()) != u"stylesheet" &&
                 view(top->name.localName()) != u"transform"))
                throw XSLTException(8255);
        }
    }
    // Without an identifier the document element is taken: the element child of the root, past any
    // comments and instructions around it.
    if (top == nullptr) {
        for (StylesheetNode* n = root->firstChild; n;
             n = n->isLastChild() ? nullptr : n->nextSibling)
            if (n->kind == kElementNode) top = static_cast<const ElementNode*>(n);
    }
    if (top == nullptr) throw XSLTException(8276);
    m_s.element = top;
    auto record = std::make_unique<ModuleRecord>();
    ModuleRecord* r = record.get();
    m_s.moduleRecords.push_back(std::move(record));
    // The lowest number a module imported from here can get, taken before compiling. Together with
    // precedence it brackets the module's import tree. If A imports B and C, and B imports D, the
    // numbers are D 1, B 2, C 3, A 4; B spans 1 to 2, C just 3, and A 1 to 4.
    r->lowest = m_counter + 1;
    if (isXslt(top, u"stylesheet") || isXslt(top, u"transform")) {
        module(top, r, false);
    } else {
        simplified(top, r);
    }
    // Numbered after the content, since the imports inside must have taken their lower numbers
    // first. Until here record->precedence is not final, which is why finish() does the work that
    // compares precedences.
    r->precedence = ++m_counter;
}

// A simplified stylesheet: the document element is the body of a template
// for "/" of the module's precedence.
void Compiler::simplified(const ElementNode* top, ModuleRecord* r) {
    // Without xsl:version it is read in forwards-compatible mode.
    const AttributeNode* version = xslAttr(top, u"version");
    Scope scope;
    scope.module = r;
    // A version that is not a number compares false with 1.0, so it leaves forwards-compatible
    // mode off; a missing version turns it on.
    scope.forwards = version == nullptr || XPathValue::stringToNumber(version->value) > 1.0;
    auto rule = std::make_unique<TemplateRule>();
    rule->element = top;
    rule->match = makeString(u"/");
    rule->module = r;
    // The index the rule will have in m_s.templates, which gives its place in the order of
    // compilation across all modules.
    rule->position = static_cast<int>(m_s.templates.size());
    // An element of the XSLT namespace there is an instruction of the
    // template (a top-level element fails with 8212).
    rule->body.steps().push_back(isXslt(top) ? instruction(top, rule->body, scope)
                                             : literal(top, scope));
    // rules holds plain pointers to templates that have a match pattern, while templates owns them
    // all. The pointer stays valid when the unique_ptr moves, because the rule itself does not.
    m_s.rules.push_back(rule.get());
    m_s.templates.push_back(std::move(rule));
}

// Resolves a list of prefixes to namespace URIs at element e and appends them to the list.
// "#default" stands for the empty prefix. The URI is stored rather than the prefix, so a later
// redeclaration of the prefix on an inner element does not change what is listed.
void Compiler::addNamespaces(const ElementNode* e, View list, std::vector<CVovidString>& to) {
    for (const U16& t : tokens(list)) {
        bool found = false;
        const CVovidString prefix = makeString(t == u"#default" ? U16() : t);
        const CVovidString uri = e->namespaceForPrefix(prefix, &found);
        // "#default" needs a default namespace as a prefix needs its declaration
        // (XSLT 1.0, 7.1.1).
        if (!found || (prefix.isEmpty() && uri.isEmpty())) throw XSLTException(kXsltUndeclaredPrefix);
        to.push_back(uri);
    }
}

// Compiles the children of an xsl:stylesheet or xsl:transform element in document order. Imports
// pass included as true too, so m_s.version comes from the principal module alone.
void Compiler::module(const ElementNode* e, ModuleRecord* record, bool included) {
    const AttributeNode* version = attr(e, u"version");
    if (version == nullptr || version->value.isEmpty()) throw XSLTException(8278);
    const double v = XPathValue::stringToNumber(version->value);
    // Both a value that is no number and one below 1 are refused. "1.0" is accepted in normal
    // mode, and "1.1" is accepted with forwards-compatible processing turned on.
    if (std::isnan(v) || v < 1.0) throw XSLTException(8279);
    if (!included && m_s.version.isEmpty()) m_s.version = version->value;
    Scope scope;
    scope.module = record;
    scope.forwards = v > 1.0;
    if (const AttributeNode* a = attr(e, u"exclude-result-prefixes"))
        addNamespaces(e, view(a->value), scope.excluded);
    if (const AttributeNode* a = attr(e, u"extension-element-prefixes"))
        addNamespaces(e, view(a->value), scope.extensions);
    // Passed by reference to topLevel, which clears it at the first XSLT element other than
    // xsl:import. Each module starts with its own flag, so an included module may begin with
    // imports of its own.
    bool importsAllowed = true;
    for (StylesheetNode* n = e->firstChild; n; n = n->isLastChild() ? nullptr : n->nextSibling) {
        if (n->kind == kTextNode && !trimmed(view(static_cast<const TextNode*>(n)->text)).empty()) {
            // Only white space may stand between the top-level elements.
            XSLTException x(8213);
            x.addMessage(makeString(u"#text"));
            throw x;
        }
        if (n->kind != kElementNode) continue;
        topLevel(static_cast<const ElementNode*>(n), scope, importsAllowed);
    }
}

// Reads another module and compiles it on the spot, so what it declares lands in the stylesheet's
// lists at the point of the reference. The two forms differ in the record: an include compiles
// into the includer's, an import gets a new one with a lower number than the importer.
void Compiler::includeOrImport(const ElementNode* e, ModuleRecord* record, bool import) {
    const AttributeNode* href = attr(e, u"href");
    if (href == nullptr || href->value.isEmpty()) throw XSLTException(8211);
    // A stylesheet given as text has no base: its references are relative
    // to the current folder. An href is a URI reference in both cases, whose
    // escapes stay as written ("a%2Fb.xsl" names no folder "a").
    const U16 base = e->baseURI.isEmpty() ? baseOfText() : U16(view(e->baseURI));
    const U16 uri = resolveUri(base, view(href->value));
    // A module is read into a stylesheet once: a module that includes or
    // imports itself, or one included or imported at a second place.
    auto again = [&](View what) { return XSLTException(makeString(U16(what) + uri), 8211); };
    // The modules still being read are also in loadedUris, so this test must come first for a
    // cycle to get its own message.
    if (std::find(m_reading.begin(), m_reading.end(), uri) != m_reading.end())
        throw again(u"The stylesheet module includes or imports itself: ");
    for (const CVovidString& loaded : m_s.loadedUris)
        if (view(loaded) == uri)
            throw again(u"The stylesheet module is already part of the stylesheet: ");
    // Recorded before the module is read and compiled, so that a reference back to it from
    // anywhere inside is caught instead of recursing without end.
    m_s.loadedUris.push_back(makeString(uri));
    m_reading.push_back(uri);
    RootNode* root = nullptr;
    try {
        // The check runs before anything is read, and an exception it throws keeps the module from
        // being opened.
        if (m_s.resourceCheck) m_s.resourceCheck(makeString(uri));
        root = read(uri);
    } catch (const XSLTException&) {
        // An XSLTException passes through with its own number; a ModifiedSAXException from reading
        // is turned into a kXsltSaxException carrying the original message.
        throw;
    } catch (const ModifiedSAXException& x) {
        XSLTException wrapped(kXsltSaxException);
        wrapped.addMessage(x.getMessage());
        throw wrapped;
    }
    const ElementNode* top = nullptr;
    for (StylesheetNode* n = root->firstChild; n; n = n->isLastChild() ? nullptr : n->nextSibling)
        if (n->kind == kElementNode) top = static_cast<const ElementNode*>(n);
    // A literal result element as the document element is a simplified
    // stylesheet, as it is for the principal module.
    const bool wrapped = top != nullptr && !isXslt(top);
    if (top == nullptr ||
        !(wrapped || isXslt(top, u"stylesheet") || isXslt(top, u"transform")))
        throw XSLTException(8276);
    // One entry for both kinds of root. A simplified module has no xsl:stylesheet element, so
    // module(), which requires a version attribute without namespace, cannot take it.
    auto compileModule = [&](ModuleRecord* into) {
        if (wrapped)
            simplified(top, into);
        else
            module(top, into, true);
    };
    if (import) {
        auto own = std::make_unique<ModuleRecord>();
        ModuleRecord* r = own.get();
        m_s.moduleRecords.push_back(std::move(own));
        // The import numbers itself as the principal module does: lowest before its content,
        // precedence after it. Of two imports the later one therefore gets the higher number and
        // wins.
        r->lowest = m_counter + 1;
        compileModule(r);
        r->precedence = ++m_counter;
    } else {
        compileModule(record);
    }
    // Removes the URI once the module is complete. A second reference to it is then no cycle, but
    // still fails through loadedUris.
    m_reading.pop_back();
}

// Dispatches one child of the stylesheet element. The import test comes before the flag is
// cleared, so several imports may follow one another; the user's own elements return earlier and
// do not end the run of imports.
void Compiler::topLevel(const ElementNode* e, Scope& scope, bool& importsAllowed) {
    if (!isXslt(e)) {
        // Elements of other namespaces are the user's data; one in no
        // namespace is out of place.
        if (!e->name.namespaceURI().isEmpty()) return;
        XSLTException x(8213);
        x.addMessage(e->name.localName());
        throw x;
    }
    const View local = view(e->name.localName());
    if (local == u"import") {
        if (!importsAllowed) throw XSLTException(8280);
        includeOrImport(e, scope.module, true);
        return;
    }
    importsAllowed = false;
    if (local == u"include") {
        includeOrImport(e, scope.module, false);
    } else if (local == u"template") {
        templateRule(e, scope);
    } else if (local == u"variable" || local == u"param") {
        auto v = variable(
            e, local == u"variable" ? BoundVariable::kVariable : BoundVariable::kParam, scope);
        v->module = scope.module;
        v->global = true;
        // Variables and parameters share one list, so finish() also finds a variable and a
        // parameter of the same name.
        m_s.globals.push_back(std::move(v));
    } else if (local == u"output") {
        output(e);
    } else if (local == u"strip-space" || local == u"preserve-space") {
        space(e, local == u"strip-space", scope.module);
    } else if (local == u"key") {
        auto key = std::make_unique<KeyDefinition>();
        key->element = e;
        key->name = qname(e, required(e, u"name")->value);
        key->match = required(e, u"match")->value;
        const CVovidString& use = required(e, u"use")->value;
        // A "$" anywhere in match or use is refused with 8209, which keeps variable references out
        // of keys. The test is on the text, so a "$" within a string literal is refused as well.
        if (key->match.find(u"$") >= 0 || use.find(u"$") >= 0) throw XSLTException(8209);
        key->use.reset(m_xp.compile(use, e));
        checkExpressionSyntax(*key->use);
        compilePattern(key->match, e, m_xp);  // reports a malformed pattern now
        m_s.keys.push_back(std::move(key));
    } else if (local == u"namespace-alias") {
        const CVovidString& from = required(e, u"stylesheet-prefix")->value;
        const CVovidString& to = required(e, u"result-prefix")->value;
        // An undeclared prefix is an error, but "#default" without a default namespace gives the
        // empty URI, meaning no namespace. addNamespaces is stricter there and refuses it.
        auto uriOf = [&](const CVovidString& p, CVovidString& prefix) {
            prefix = view(p) == u"#default" ? makeString(u"") : p;
            bool found = false;
            CVovidString uri = e->namespaceForPrefix(prefix, &found);
            if (!found && !prefix.isEmpty()) throw XSLTException(kXsltUndeclaredPrefix);
            return uri;
        };
        CVovidString fromPrefix, toPrefix;
        const CVovidString fromUri = uriOf(from, fromPrefix);
        NamespaceAlias alias;
        alias.resultUri = uriOf(to, toPrefix);
        alias.resultPrefix = toPrefix;
        m_s.aliases.emplace(U16(view(fromUri)), alias);  // the first alias stays
    } else if (local == u"attribute-set") {
        auto set = std::make_unique<AttributeSetPart>();
        set->element = e;
        set->name = qname(e, required(e, u"name")->value);
        set->module = scope.module;
        // Here an undeclared prefix fails the compilation at once, unlike in attributeSetUses,
        // which puts the error off until the instruction runs.
        set->uses = attributeSetNames(e, attr(e, u"use-attribute-sets"));
        // Other content (text, xsl:variable, any other element) is an error
        // of the set where it is applied.
        for (StylesheetNode* n = e->firstChild; n;
             n = n->isLastChild() ? nullptr : n->nextSibling) {
            const auto* child =
                n->kind == kElementNode ? static_cast<const ElementNode*>(n) : nullptr;
            if (child && isXslt(child, u"attribute"))
                set->attributes.steps().push_back(instruction(child, set->attributes, scope));
            else if (child || n->kind == kTextNode)
                set->misplacedChild = true;
        }
        // Several sets of one name are kept side by side as parts. findAttributeSets gathers them
        // and puts them in order.
        m_s.attributeSets.push_back(std::move(set));
    } else if (local == u"decimal-format") {
        decimalFormat(e);
    } else if (local == u"stylesheet" || local == u"transform") {
        throw XSLTException(8202);  // its text names the element
    } else if (local == u"when" || local == u"otherwise") {
        failWithName(8206, e);
    } else if (isInstructionName(local)) {
        // A known instruction at the top level is misplaced whatever the version says, so it is
        // tested before the unknown names. An unknown element fails in normal mode and is passed
        // over in forwards-compatible mode.
        failWithName(8213, e);
    } else if (!scope.forwards) {
        unknownElement(e);
    }
}

// Builds a format from the defaults plus the attributes given, then compares it with an earlier
// one of the same name. Import precedence plays no part: a repeated declaration must have the same
// symbols wherever it stands.
void Compiler::decimalFormat(const ElementNode* e) {
    auto f = std::make_unique<DecimalFormat>();
    if (const AttributeNode* n = attr(e, u"name")) {
        if (!isQName(view(n->value))) throw XSLTException(8209);
        f->named = true;
        f->name = qname(e, n->value);
    }
    // A symbol is its value's first character, a pair of UTF-16 units
    // beyond U+FFFF.
    auto symbol = [&](View name, char32_t& field) {
        const AttributeNode* a = attr(e, name);
        if (!a || a->value.isEmpty()) return;
        const View v = view(a->value);
        field = v[0];
        // A high surrogate followed by a low one is joined into one character. For D835 DFCE:
        // 10000 + (35 shifted left by 10 bits, D400) + 3CE = 1D7CE, all in hexadecimal. A high
        // surrogate without its partner stays as the single unit.
        if (v[0] >= 0xd800 && v[0] <= 0xdbff && v.size() > 1 && v[1] >= 0xdc00 && v[1] <= 0xdfff)
            field = 0x10000 + ((v[0] - 0xd800u) << 10) + (v[1] - 0xdc00u);
    };
    symbol(u"decimal-separator", f->decimalSeparator);
    symbol(u"grouping-separator", f->groupingSeparator);
    // An empty value is no value: the default stays.
    if (const AttributeNode* a = attr(e, u"infinity"); a && !a->value.isEmpty())
        f->infinity = U16(view(a->value));
    symbol(u"minus-sign", f->minusSign);
    if (const AttributeNode* a = attr(e, u"NaN"); a && !a->value.isEmpty())
        f->nan = U16(view(a->value));
    symbol(u"percent", f->percent);
    symbol(u"per-mille", f->perMille);
    symbol(u"zero-digit", f->zeroDigit);
    symbol(u"digit", f->digit);
    symbol(u"pattern-separator", f->patternSeparator);
    // The format without a name is kept apart, so it is compared with the default one, and the
    // loop after this changes same just for named formats.
    const DecimalFormat* same = f->named ? nullptr : m_s.defaultDecimalFormat.get();
    for (const auto& d : m_s.decimalFormats)
        if (f->named && d->name == f->name) same = d.get();
    if (same) {
        // An identical repeat is accepted and dropped, so the list keeps one format for a name;
        // differing symbols fail with 8215.
        if (!same->sameSymbols(*f)) throw XSLTException(8215);
        return;
    }
    if (f->named)
        m_s.decimalFormats.push_back(std::move(f));
    else
        m_s.defaultDecimalFormat = std::move(f);
}

// All xsl:output elements write into the one m_s.output in the order they are compiled. A later
// attribute replaces an earlier value, and settings an element does not mention stay as they were.
void Compiler::output(const ElementNode* e) {
    OutputParameters& o = m_s.output;
    for (const AttributeNode* a : e->attributes) {
        if (!a->name.namespaceURI().isEmpty()) continue;
        const View n = view(a->name.localName());
        const CVovidString& v = a->value;
        if (v.isEmpty()) continue;  // an empty value is no value
        // Keywords count only as written: another value (a QName, another
        // spelling or case, white space around it) leaves the setting as it was.
        const int yesNo = view(v) == u"yes" ? 1 : view(v) == u"no" ? 2 : 0;
        if (n == u"method") {
            const View m = view(v);
            if (m == u"xml") o.method = OutputParameters::kXml;
            if (m == u"html") o.method = OutputParameters::kHtml;
            if (m == u"text") o.method = OutputParameters::kText;
        } else if (n == u"version") {
            o.version = v;
        } else if (n == u"encoding") {
            o.encoding = v;
        } else if (n == u"omit-xml-declaration") {
            if (yesNo != 0) o.omitXmlDeclaration = yesNo == 1;
        } else if (n == u"standalone") {
            if (yesNo != 0) o.standalone = yesNo;
        } else if (n == u"doctype-public") {
            o.doctypePublic = v;
        } else if (n == u"doctype-system") {
            o.doctypeSystem = v;
        } else if (n == u"indent") {
            if (yesNo != 0) o.indent = yesNo;
        } else if (n == u"media-type") {
            o.mediaType = v;
        } else if (n == u"cdata-section-elements") {
            // The lists of every xsl:output are united.
            for (const U16& t : tokens(view(v))) {
                const ExpandedName name = e->expandQName(makeString(t), false);
                // The list is kept free of duplicates, because the same name may come from several
                // xsl:output elements.
                if (std::find(o.cdataSectionElements.begin(), o.cdataSectionElements.end(), name) ==
                    o.cdataSectionElements.end())
                    o.cdataSectionElements.push_back(name);
            }
        }
    }
}

// Turns the names of an xsl:strip-space or xsl:preserve-space element into rules of three kinds:
// "*" for any element, "p:*" for any in a namespace, and a full name. Both elements share one
// numbering, so that of two equally good rules the later one can win.
void Compiler::space(const ElementNode* e, bool strip, ModuleRecord* record) {
    const AttributeNode* elements = attr(e, u"elements");
    if (elements == nullptr) return;  // no names, no rule
    for (const U16& t : tokens(view(elements->value))) {
        StripRules::Rule rule;
        rule.strip = strip;
        rule.order = ++m_stripOrder;
        if (t == u"*") {
            rule.anyName = true;
        } else {
            const std::size_t colon = t.find(u':');
            // "p:*" is split off before expandQName sees it, since "*" is no valid local name. The
            // rule then keeps the namespace and ignores the local name.
            if (colon != U16::npos && t.substr(colon + 1) == u"*") {
                bool found = false;
                const CVovidString prefix = makeString(t.substr(0, colon));
                const CVovidString uri = e->namespaceForPrefix(prefix, &found);
                if (!found) throw XSLTException(8214);
                rule.anyLocal = true;
                rule.name = ExpandedName(m_s.names(), makeString(u"*"), uri, prefix);
            } else {
                try {
                    rule.name = e->expandQName(makeString(t), true);
                } catch (const XSLTException&) {
                    // An error in expanding the name is reported under this element's own number,
                    // 8214, the same as for an undeclared prefix in "p:*".
                    throw XSLTException(8214);
                }
            }
        }
        // The module's number is known at its end: finish() sets it.
        m_pendingStrip.push_back({record, rule});
    }
}

AttributeSetUses Compiler::attributeSetUses(const ElementNode* e, const AttributeNode* a) {
    AttributeSetUses uses;
    try {
        uses.names = attributeSetNames(e, a);
    } catch (const XSLTException& x) {
        // An undeclared prefix alone is put off until the instruction runs, so a template that is
        // never used does not fail the stylesheet. Any other error, such as a malformed name,
        // still stops the compilation here.
        if (x.getNumber() != kXsltUndeclaredPrefix) throw;
        uses.names.clear();
        uses.error = kXsltUndeclaredPrefix;  // raised where the instruction runs
    }
    return uses;
}

// Expands the names in the order written, with repeats kept. A missing attribute gives an empty
// list.
std::vector<ExpandedName> Compiler::attributeSetNames(const ElementNode* e,
                                                      const AttributeNode* a) {
    std::vector<ExpandedName> names;
    if (a == nullptr) return names;
    for (const U16& t : tokens(view(a->value)))
        names.push_back(e->expandQName(makeString(t), true));
    return names;
}

// Compiles an attribute and checks its syntax at once. The caller must allow for null, which
// covers both a missing and an empty attribute.
std::unique_ptr<XPathExpression> Compiler::expression(const ElementNode* e, View local) {
    const AttributeNode* a = attr(e, local);
    // Only an empty value is absent: white space alone is no expression (8248).
    if (a == nullptr || a->value.isEmpty()) return nullptr;
    std::unique_ptr<XPathExpression> x(m_xp.compile(a->value, e));
    checkExpressionSyntax(*x);
    return x;
}

// Serves global and local variables, parameters and xsl:with-param alike. The name is required and
// fails with 8209 when missing or empty.
std::unique_ptr<BoundVariable> Compiler::variable(const ElementNode* e, BoundVariable::Role role,
                                                  const Scope& scope) {
    const ExpandedName name = qname(e, required(e, u"name")->value);
    auto v = std::make_unique<BoundVariable>(name, role, e);
    v->module = scope.module;
    v->select = expression(e, u"select");
    // Content is compiled whenever there is a child node, even beside a select, so both fields can
    // be set. Without children content stays null, which differs from an empty block.
    if (e->firstChild != nullptr) {
        v->content = std::make_unique<Block>();
        content(e, *v->content, scope);
    }
    return v;
}

// Collects the xsl:with-param children and passes over everything else. It serves
// xsl:apply-templates and xsl:call-template.
void Compiler::withParams(const ElementNode* e, ParameterList& list, const Scope& scope) {
    for (StylesheetNode* n = e->firstChild; n; n = n->isLastChild() ? nullptr : n->nextSibling) {
        if (n->kind != kElementNode) continue;
        const auto* child = static_cast<const ElementNode*>(n);
        if (!isXslt(child, u"with-param")) continue;
        // The same name twice fails with 8218 when the parameters are bound.
        auto v = variable(child, BoundVariable::kWithParam, scope);
        list.items.push_back(v.get());
        // holder takes over the variable that items points to, so the two must live together;
        // items keeps the order of the document.
        list.holder.appendChild(v.release());
    }
}

// Compiles one xsl:template. The rule becomes part of the stylesheet after its body has compiled,
// so an error in the body leaves no half-built rule in the lists.
void Compiler::templateRule(const ElementNode* e, const Scope& scope) {
    auto rule = std::make_unique<TemplateRule>();
    rule->element = e;
    rule->module = scope.module;
    // Compiling a body adds no templates, so this number is still the rule's index when it is
    // stored at the end.
    rule->position = static_cast<int>(m_s.templates.size());
    if (const AttributeNode* m = attr(e, u"match")) rule->match = m->value;
    if (const AttributeNode* n = attr(e, u"name")) {
        rule->hasName = true;
        rule->name = qname(e, n->value);
    }
    // A template needs a match pattern or a name, and an empty match counts as none.
    if (rule->match.isEmpty() && !rule->hasName) throw XSLTException(8209);
    // A mode counts only beside a match pattern, and an empty one is none.
    if (const AttributeNode* m = attr(e, u"mode"); m && !m->value.isEmpty() && !rule->match.isEmpty()) {
        rule->hasMode = true;
        rule->mode = qname(e, m->value);
    }
    if (const AttributeNode* p = attr(e, u"priority"); p && !p->value.isEmpty())
        rule->priority = leadingNumber(view(p->value));
    content(e, rule->body, scope, true);
    // Templates with a name alone stay out of rules, so they cannot be picked by matching;
    // finish() makes them reachable by name.
    if (!rule->match.isEmpty()) m_s.rules.push_back(rule.get());
    m_s.templates.push_back(std::move(rule));
}

// Compiles the children of an element into the steps of a block, in document order. It is the
// recursive core: instruction calls back into it for nested content. templateParams is true just
// for the direct content of xsl:template, the one place where xsl:param may stand.
void Compiler::content(const ElementNode* parent, Block& block, const Scope& scope,
                       bool templateParams) {
    bool paramsAllowed = templateParams;
    for (StylesheetNode* n = parent->firstChild; n;
         n = n->isLastChild() ? nullptr : n->nextSibling) {
        if (n->kind == kTextNode) {
            // White space kept by xml:space="preserve" is written, but does
            // not end the parameters.
            if (!trimmed(view(static_cast<TextNode*>(n)->text)).empty()) paramsAllowed = false;
            block.steps().push_back(
                std::make_unique<LiteralText>(parent, static_cast<TextNode*>(n)->text, false));
            continue;
        }
        if (n->kind != kElementNode) continue;
        const auto* e = static_cast<const ElementNode*>(n);
        const bool isParam = isXslt(e, u"param");
        // In a template a parameter after other content fails with 8281; anywhere else xsl:param
        // does not belong at all and fails with 8213 and its name.
        if (isParam && !paramsAllowed) {
            if (templateParams) throw XSLTException(8281);
            failWithName(8213, e);
        }
        if (!isParam) paramsAllowed = false;
        if (isParam || isXslt(e, u"variable")) {
            auto v = variable(e, isParam ? BoundVariable::kParam : BoundVariable::kVariable, scope);
            BoundVariable* p = v.get();
            // The block's scope takes ownership and the step keeps the plain pointer, so p is read
            // before release() empties v. The step marks the point in the sequence at which the
            // variable takes its value.
            block.scope().appendChild(v.release());
            block.steps().push_back(std::make_unique<VariableStep>(e, p));
            continue;
        }
        // Read by the xsl:for-each or xsl:apply-templates it leads.
        if (isXslt(e, u"sort")) continue;
        // A null result, as for xsl:fallback, means the element adds nothing to the block.
        if (auto i = instruction(e, block, scope)) block.steps().push_back(std::move(i));
    }
}

// Collects the xsl:sort children in document order, which is the order of the keys from primary to
// last. A key without select keeps a null expression, and the other attributes are value templates
// because XSLT lets them be computed at run time.
void Compiler::sortKeys(const ElementNode* e, std::vector<SortKey>& keys) {
    for (StylesheetNode* n = e->firstChild; n; n = n->isLastChild() ? nullptr : n->nextSibling) {
        if (n->kind != kElementNode) continue;
        const auto* s = static_cast<const ElementNode*>(n);
        if (!isXslt(s, u"sort")) continue;
        SortKey key;
        key.element = s;
        if (const AttributeNode* a = attr(s, u"select"); a && !a->value.isEmpty())
            key.select.reset(m_xp.compile(a->value, s));
        if (key.select) checkExpressionSyntax(*key.select);
        if (const AttributeNode* a = attr(s, u"order")) valueTemplate(key.order, a->value, s);
        if (const AttributeNode* a = attr(s, u"data-type"))
            valueTemplate(key.dataType, a->value, s);
        if (const AttributeNode* a = attr(s, u"case-order"))
            valueTemplate(key.caseOrder, a->value, s);
        keys.push_back(std::move(key));
    }
}

// Chooses how an element in a template body is compiled: XSLT instruction, extension element or
// literal result element. The namespaces in force come from the enclosing elements, so an
// xsl:extension-element-prefixes attribute on e itself has no say in how e is treated.
std::unique_ptr<Instruction> Compiler::instruction(const ElementNode* e, Block& block,
                                                   const Scope& scope) {
    if (isXslt(e)) return xslInstruction(e, block, scope);
    for (const CVovidString& uri : scope.extensions)
        if (uri == e->name.namespaceURI()) return fallback(e, true, scope);
    return literal(e, scope);
}

// Stands in for an element the processor cannot run, compiling the body of each xsl:fallback child
// and ignoring its other children.
std::unique_ptr<Instruction> Compiler::fallback(const ElementNode* e, bool extension,
                                                const Scope& scope) {
    auto f = std::make_unique<Fallback>(e, extension, scope.forwards);
    for (StylesheetNode* n = e->firstChild; n; n = n->isLastChild() ? nullptr : n->nextSibling) {
        if (n->kind != kElementNode || !isXslt(static_cast<ElementNode*>(n), u"fallback")) continue;
        auto body = std::make_unique<Block>();
        content(static_cast<ElementNode*>(n), *body, scope);
        f->fallbacks.push_back(std::move(body));
    }
    // An XSLT element this processor lacks is an error outside
    // forwards-compatible processing, fallback or not: refused now.
    if (!extension && !scope.forwards) unknownElement(e);
    return f;
}

std::unique_ptr<Instruction> Compiler::literal(const ElementNode* e, const Scope& scope) {
    // A copy, so that namespaces and version given on this element hold for its content and end
    // with it; the siblings go on with the caller's scope.
    Scope inner = scope;
    if (const AttributeNode* a = xslAttr(e, u"exclude-result-prefixes"))
        addNamespaces(e, view(a->value), inner.excluded);
    if (const AttributeNode* a = xslAttr(e, u"extension-element-prefixes"))
        addNamespaces(e, view(a->value), inner.extensions);
    if (const AttributeNode* a = xslAttr(e, u"version"))
        inner.forwards = XPathValue::stringToNumber(a->value) > 1.0;
    auto le = std::make_unique<LiteralElement>(e);
    le->name = {e->name.prefix(), e->name.localName(), e->name.namespaceURI()};
    // Tells which namespaces are kept out of the result: XSLT's own, the excluded ones and those
    // of extension elements. It reads inner, so the element's own exclusions already apply to its
    // own declarations.
    auto left = [&](const CVovidString& uri) {
        if (view(uri) == kXslt) return true;
        for (const CVovidString& x : inner.excluded)
            if (x == uri) return true;
        for (const CVovidString& x : inner.extensions)
            if (x == uri) return true;
        return false;
    };
    for (const NamespaceNode* ns : e->namespaceAxis()) {
        // The xml prefix is bound in every document, so it needs no declaration in the result.
        if (view(ns->prefix) == u"xml" || left(ns->uri)) continue;
        le->namespaces.push_back({ns->prefix, ns->uri});
    }
    for (const AttributeNode* a : e->attributes) {
        // Attributes in the XSLT namespace steer the processor and are not copied to the result.
        // The others become value templates, so "{@id}" is evaluated at run time.
        if (view(a->name.namespaceURI()) == kXslt) continue;
        LiteralElement::Attribute out;
        out.name = {a->name.prefix(), a->name.localName(), a->name.namespaceURI()};
        valueTemplate(out.value, a->value, e);
        le->attributes.push_back(std::move(out));
    }
    // The attribute is looked up in the XSLT namespace here, while xsl:copy and xsl:element have
    // it without a namespace.
    le->uses = attributeSetUses(e, xslAttr(e, u"use-attribute-sets"));
    content(e, le->content, inner);
    return le;
}

// Dispatches on the local name. Branches for misplaced elements throw, and a name that matches
// none ends at the fallback on the last line, which either refuses the element or keeps its
// fallback content.
std::unique_ptr<Instruction> Compiler::xslInstruction(const ElementNode* e, Block& block,
                                                      const Scope& scope) {
    (void)block;
    const View local = view(e->name.localName());
    auto templateValue = [&](ValueTemplate& v, View name, bool need) {
        // A required name that is empty counts as missing.
        const AttributeNode* a = need ? required(e, name) : attr(e, name);
        if (a != nullptr) valueTemplate(v, a->value, e);
    };
    if (local == u"apply-templates") {
        auto i = std::make_unique<ApplyTemplates>(e);
        i->select = expression(e, u"select");
        if (const AttributeNode* m = attr(e, u"mode"); m && !m->value.isEmpty()) {
            i->hasMode = true;
            i->mode = qname(e, m->value);
        }
        withParams(e, i->params, scope);
        sortKeys(e, i->sorts);
        return i;
    }
    if (local == u"call-template") {
        auto i = std::make_unique<CallTemplate>(e);
        i->name = qname(e, required(e, u"name")->value);
        withParams(e, i->params, scope);
        return i;
    }
    if (local == u"apply-imports") return std::make_unique<ApplyImports>(e);
    if (local == u"for-each") {
        auto i = std::make_unique<ForEach>(e);
        i->select = expression(e, u"select");
        sortKeys(e, i->sorts);
        // An xsl:sort after other content is out of place (8274 when it runs).
        bool other = false;
        for (StylesheetNode* n = e->firstChild; n;
             n = n->isLastChild() ? nullptr : n->nextSibling) {
            const bool sort =
                n->kind == kElementNode && isXslt(static_cast<const ElementNode*>(n), u"sort");
            // Any element or text before the xsl:sort counts as other content, including white
            // space kept by xml:space="preserve". The sort is still in i->sorts, since sortKeys
            // takes them all; the flag leaves the error to the run.
            if (sort && other) i->misplacedSort = true;
            if (!sort && (n->kind == kTextNode || n->kind == kElementNode)) other = true;
        }
        content(e, i->body, scope);
        return i;
    }
    if (local == u"if") {
        // xsl:if is compiled as an xsl:choose with a single branch, so one instruction class runs
        // both.
        auto i = std::make_unique<Choose>(e);
        Choose::Branch b;
        b.test = expression(e, u"test");
        // Tells a branch whose test attribute is missing, with a null test, from xsl:otherwise,
        // which has no test by nature.
        b.needsTest = true;
        b.body = std::make_unique<Block>();
        content(e, *b.body, scope);
        i->branches.push_back(std::move(b));
        return i;
    }
    if (local == u"choose") {
        auto i = std::make_unique<Choose>(e);
        for (StylesheetNode* n = e->firstChild; n;
             n = n->isLastChild() ? nullptr : n->nextSibling) {
            Choose::Branch b;
            // A child other than xsl:when or xsl:otherwise is not refused here. It becomes a
            // branch with neither test nor body, which keeps its place among the others for the
            // instruction to find when it runs.
            const auto* c = n->kind == kElementNode ? static_cast<const ElementNode*>(n) : nullptr;
            const bool when = c && isXslt(c, u"when");
            if (when || (c && isXslt(c, u"otherwise"))) {
                if (when) {
                    b.test = expression(c, u"test");
                    b.needsTest = true;
                }
                b.body = std::make_unique<Block>();
                content(c, *b.body, scope);
            } else if (n->kind != kElementNode &&
                       (n->kind != kTextNode ||
                        trimmed(view(static_cast<const TextNode*>(n)->text)).empty())) {
                continue;  // white space is no child here
            }
            // Set when xsl:otherwise is not the last child. The loop then ends, so whatever comes
            // after it is not compiled, and errors in it go unreported.
            b.followed = !when && b.body && !n->isLastChild();
            const bool last = b.followed;
            i->branches.push_back(std::move(b));
            if (last) break;  // nothing after xsl:otherwise runs
        }
        return i;
    }
    if (local == u"when" || local == u"otherwise") failWithName(8206, e);
    if (local == u"value-of") {
        auto i = std::make_unique<ValueOf>(e);
        i->select = expression(e, u"select");
        const AttributeNode* d = attr(e, u"disable-output-escaping");
        i->raw = d && view(d->value) == u"yes";
        return i;
    }
    if (local == u"copy-of") {
        auto i = std::make_unique<CopyOf>(e);
        i->select = expression(e, u"select");
        return i;
    }
    if (local == u"copy") {
        auto i = std::make_unique<Copy>(e);
        i->uses = attributeSetUses(e, attr(e, u"use-attribute-sets"));
        content(e, i->content, scope);
        return i;
    }
    if (local == u"element" || local == u"attribute" || local == u"comment" ||
        local == u"processing-instruction") {
        const Constructor::Kind kind = local == u"element"     ? Constructor::kElement
                                       : local == u"attribute" ? Constructor::kAttribute
                                       : local == u"comment"   ? Constructor::kComment
                                                               : Constructor::kPI;
        auto i = std::make_unique<Constructor>(e, kind);
        // An element, attribute or processing instruction needs a name and fails with 8209 without
        // one; a comment has none. The namespace attribute is optional and exists for elements and
        // attributes.
        if (kind != Constructor::kComment) templateValue(i->name, u"name", true);
        if (kind == Constructor::kElement || kind == Constructor::kAttribute)
            templateValue(i->ns, u"namespace", false);
        if (kind == Constructor::kElement)
            i->uses = attributeSetUses(e, attr(e, u"use-attribute-sets"));
        content(e, i->content, scope);
        return i;
    }
    if (local == u"text") {
        U16 text;
        for (StylesheetNode* n = e->firstChild; n;
             n = n->isLastChild() ? nullptr : n->nextSibling) {
            // xsl:text may hold only text, so a child element fails with 8222. Several text nodes,
            // as a comment between them leaves, are joined into one. Their white space is complete
            // because StylesheetSpace keeps it in xsl:text.
            if (n->kind == kElementNode) throw XSLTException(8222);
            if (n->kind == kTextNode) text += view(static_cast<TextNode*>(n)->text);
        }
        const AttributeNode* d = attr(e, u"disable-output-escaping");
        return std::make_unique<LiteralText>(e, makeString(text), d && view(d->value) == u"yes");
    }
    if (local == u"message") {
        auto i = std::make_unique<Message>(e);
        const AttributeNode* t = attr(e, u"terminate");
        i->terminate = t && view(t->value) == u"yes";
        content(e, i->content, scope);
        return i;
    }
    if (local == u"fallback") return nullptr;  // only for elements this processor lacks
    if (local == u"with-param") failWithName(8213, e);
    // Imports are allowed only before every other element of the stylesheet,
    // so never here: the import's own error (8280), before any placement error.
    if (local == u"import") throw XSLTException(8280);
    if (local == u"template" || local == u"output" || local == u"strip-space" ||
        local == u"preserve-space" || local == u"include" || local == u"import" ||
        local == u"key" || local == u"namespace-alias" || local == u"decimal-format" ||
        local == u"attribute-set" || local == u"stylesheet" || local == u"transform") {
        // 8202's text names the element itself; the placement error 8212 is followed by the name.
        if (local == u"stylesheet" || local == u"transform") throw XSLTException(8202);
        failWithName(8212, e);
    }
    if (local == u"number") {
        auto i = std::make_unique<NumberInstruction>(e);
        i->value = expression(e, u"value");
        // count and from are treated alike. The pattern compiled here serves as a check, and its
        // text is what the instruction keeps.
        for (auto [name, field] : {std::pair<View, CVovidString*>{u"count", &i->count},
                                   std::pair<View, CVovidString*>{u"from", &i->from}}) {
            const AttributeNode* a = attr(e, name);
            if (a == nullptr || a->value.isEmpty()) continue;
            compilePattern(a->value, e, m_xp);  // reports a malformed pattern now
            *field = a->value;
        }
        if (const AttributeNode* a = attr(e, u"level")) {
            const View v = view(a->value);
            // An unknown level counts as "single". When the attribute is missing, the field keeps
            // its initial value.
            i->level = v == u"multiple" ? NumberInstruction::kMultiple
                       : v == u"any"    ? NumberInstruction::kAny
                                        : NumberInstruction::kSingle;
        }
        templateValue(i->format, u"format", false);
        templateValue(i->groupingSeparator, u"grouping-separator", false);
        templateValue(i->groupingSize, u"grouping-size", false);
        return i;
    }
    return fallback(e, false, scope);
}

// Does the work that needs final precedence numbers, which a module gets only after its content:
// completes the white space rules, indexes the named templates and refuses duplicate globals. It
// must run once, after principal().
void Compiler::finish() {
    for (auto& [record, rule] : m_pendingStrip) {
        rule.precedence = record->precedence;
        m_s.whitespace.add(rule);
    }
    for (auto& t : m_s.templates) {
        if (!t->hasName) continue;
        // The index goes by hash, and different names may share one, so each entry is a list and
        // the names themselves are compared within it.
        auto& list = m_s.namedTemplates[t->name.identityHash()];
        auto same = std::find_if(list.begin(), list.end(),
                                 [&](const TemplateRule* r) { return r->name == t->name; });
        if (same == list.end()) {
            list.push_back(t.get());
        } else if ((*same)->module->precedence == t->module->precedence) {
            XSLTException x(8287);
            throw x;
        } else if ((*same)->module->precedence < t->module->precedence) {
            *same = t.get();
        }
    }
    // Compares each global with those before it. The same name at different precedences is
    // allowed, and findGlobal then picks the highest; that choice is unique because equal
    // precedence fails here.
    for (std::size_t i = 0; i < m_s.globals.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (m_s.globals[i]->variableName() == m_s.globals[j]->variableName() &&
                m_s.globals[i]->module->precedence == m_s.globals[j]->module->precedence)
                throw XSLTException(kXsltVariableTwice);
}

// Common path for stylesheets from a URI and from text; read supplies the principal tree. The tree
// goes into s->modules before compiling, since the rules point at its elements, and any exception
// frees everything through the unique_ptr.
std::unique_ptr<Stylesheet> compile(NameTable& names, bool embedded,
                                    const std::function<RootNode*(const WhitespaceRules*)>& read,
                                    const CVovidString& baseUri, const ResourceCheck& check) {
    auto s = std::make_unique<Stylesheet>(names);
    s->resourceCheck = check;
    Compiler c(*s);
    StylesheetSpace space;
    std::unique_ptr<RootNode> tree(read(&space));
    RootNode* root = tree.get();
    s->modules.push_back(std::move(tree));  // a failed push still frees the tree
    if (!baseUri.isEmpty()) {
        // The principal module's URI goes into both lists: loadedUris stops it from being read a
        // second time, and m_reading makes a reference back to it count as a cycle. A stylesheet
        // given as text has no URI and is in neither.
        s->loadedUris.push_back(baseUri);
        c.readingPrincipal(baseUri);
    }
    c.principal(root, embedded);
    c.finish();
    return s;
}

}  // namespace

namespace {

// A URI with what a URI cannot hold escaped and its escapes kept as written,
// so that one document named in two ways ("m%20b.xsl", "m b.xsl") gives one
// URI, while "a%2Fb.xsl" stays another than "a/b.xsl".
U16 canonicalUri(const U16& uri) {
    return U16(view(CXmlUtility::toEscapedUriKeepingEscapes(makeString(uri))));
}

U16 combineUri(std::u16string_view base, std::u16string_view href);

}  // namespace

std::u16string baseOfText() {
    // The folder's bytes escaped as they stand, so that a folder named in
    // bytes that are no UTF-8 text is still the folder its references name.
    const CVovidString folder = currentFolderUri();
    return folder.isEmpty() ? U16(u"file://") : U16(view(folder));
}

std::u16string resolveUri(std::u16string_view base, std::u16string_view href) {
    // A scheme name followed by something other than "/" ("http:a.xsl")
    // names no location of its own: the rest is relative to the base.
    for (const View scheme : {u"http:", u"HTTP:", u"file:", u"FILE:", u"ftp:", u"FTP:", u"gopher:",
                              u"GOPHER:", u"telnet:", u"TELNET:"}) {
        // The length test comes first, so that href[scheme.size()] exists. With the base
        // "/d/m.xsl", "file:a.xsl" becomes "a.xsl" and resolves to "/d/a.xsl"; a "/" after the
        // colon leaves the href whole.
        if (href.size() > scheme.size() && href.substr(0, scheme.size()) == scheme &&
            href[scheme.size()] != u'/') {
            href.remove_prefix(scheme.size());
            break;
        }
    }
    // The result is put in canonical form, so that modules can be compared by plain text equality.
    return canonicalUri(combineUri(base, href));
}

namespace {

// Joins a reference to a base and removes dot segments. With the base "/d/m.xsl", "../x/./a.xsl"
// first gives "/d/../x/./a.xsl" and then "/x/a.xsl". A full URI is returned as written, with its
// dot segments in place.
U16 combineUri(std::u16string_view base, std::u16string_view href) {
    if (href.find(u"://") != View::npos || href.rfind(u"file:", 0) == 0) return U16(href);
    const std::size_t scheme = base.find(u"://");
    std::size_t pathStart = 0;
    if (scheme != View::npos) {
        pathStart = base.find(u'/', scheme + 3);
        // A base with a host but no path puts the whole base into the prefix, and the reference is
        // then appended to "/".
        if (pathStart == View::npos) pathStart = base.size();
    }
    U16 prefix(base.substr(0, pathStart));
    U16 path;
    if (!href.empty() && href[0] == u'/') {
        if (scheme == View::npos) return U16(href);
        path = U16(href);
    } else {
        View basePath = base.substr(pathStart);
        // The base's query and fragment are cut off first, since a "/" inside them must not be
        // taken for the end of the folder.
        const std::size_t cut = basePath.find_first_of(u"?#");
        if (cut != View::npos) basePath = basePath.substr(0, cut);
        const std::size_t slash = basePath.rfind(u'/');
        path = slash == View::npos ? U16(u"/") : U16(basePath.substr(0, slash + 1));
        path += href;
    }
    // Remove "." and ".." segments.
    std::vector<U16> parts;
    // Starts past the leading "/". The loop condition includes path.size(), so a path ending in
    // "/" yields one more, empty segment: "/a/" gives "a" and "", which are joined to "/a/" again.
    std::size_t i = 1;
    while (i <= path.size()) {
        std::size_t j = path.find(u'/', i);
        if (j == U16::npos) j = path.size();
        U16 seg = path.substr(i, j - i);
        const bool last = j >= path.size();
        if (seg == u"..") {
            // A ".." with nothing left to remove is dropped, so a path cannot climb above its
            // root. As the last segment, "." or ".." names a folder, and the empty segment keeps
            // the final slash: "/a/b/.." becomes "/a/".
            if (!parts.empty()) parts.pop_back();
            if (last) parts.emplace_back();
        } else if (seg == u".") {
            if (last) parts.emplace_back();
        } else {
            parts.push_back(seg);
        }
        i = j + 1;
    }
    U16 out = prefix;
    for (const U16& p : parts) out += u"/" + p;
    if (parts.empty()) out += u"/";
    return out;
}

}  // namespace

const char16_t* xsltNamespaceUri() {
    return kXslt;
}

std::unique_ptr<Stylesheet> compileStylesheet(const CVovidString& systemId, NameTable& names,
                                              bool embedded, const ResourceCheck& check) {
    // The escaped form is used both to read the document and as the base URI, so the two name the
    // same thing. The lambda captures by reference, which is fine because compile calls it before
    // returning.
    const CVovidString uri = ModifiedSAXParser::toEscapedURI(systemId);
    return compile(
        names, embedded,
        [&](const WhitespaceRules* rules) { return buildSourceTree(uri, names, rules); }, uri,
        check);
}

std::unique_ptr<Stylesheet> compileStylesheetText(const CVovidString& text, NameTable& names,
                                                  const ResourceCheck& check) {
    std::unique_ptr<Stylesheet> sheet = compile(
        names, false,
        [&](const WhitespaceRules* rules) { return buildSourceTreeFromText(text, names, rules); },
        CVovidString(g_pETC_MemMngMalloc), check);
    // Keeps the source text with the stylesheet, since there is no URI from which it could be read
    // again.
    sheet->principalText = text;
    return sheet;
}

// ---------------------------------------------------------------------------
// Stylesheet

Stylesheet::Stylesheet(NameTable& names) : m_names(names), m_compiler(&names) {}
Stylesheet::~Stylesheet() {
    // Instructions first: the module trees hold the elements they name.
    keys.clear();
    attributeSets.clear();
    globals.clear();
    rules.clear();
    templates.clear();
    modules.clear();
}

// After finish() a name has a single rule in its list, the one of highest precedence, so the first
// match is the answer. The comparison is needed because other names can share the hash. Returns
// null when no template has the name.
TemplateRule* Stylesheet::findNamedTemplate(const ExpandedName& name) const {
    auto it = namedTemplates.find(name.identityHash());
    if (it == namedTemplates.end()) return nullptr;
    for (TemplateRule* r : it->second)
        if (r->name == name) return r;
    return nullptr;
}

// Looks through all globals for the highest import precedence, so a declaration in an importing
// module overrides one it imports. Returns null for an unknown name.
BoundVariable* Stylesheet::findGlobal(const ExpandedName& name) const {
    BoundVariable* best = nullptr;
    for (const auto& g : globals)
        if (g->variableName() == name &&
            (best == nullptr || g->module->precedence > best->module->precedence))
            best = g.get();
    return best;
}

std::vector<const AttributeSetPart*> Stylesheet::findAttributeSets(const ExpandedName& name) const {
    std::vector<const AttributeSetPart*> parts;
    for (const auto& p : attributeSets)
        if (p->name == name) parts.push_back(p.get());
    // Lower import precedence first, so that higher precedence wins.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const AttributeSetPart* a, const AttributeSetPart* b) {
                         return a->module->precedence < b->module->precedence;
                     });
    return parts;
}

// Looks up by the stylesheet's namespace URI, not by prefix. Null means there is no alias; the
// returned pointer refers into the map and lives as long as its entry.
const NamespaceAlias* Stylesheet::findAlias(const CVovidString& uri) const {
    if (aliases.empty()) return nullptr;
    auto it = aliases.find(U16(view(uri)));
    return it == aliases.end() ? nullptr : &it->second;
}

// An element's rule is the one of the highest import precedence, then the
// most specific name test (QName over prefix:* over *), then the last.
bool StripRules::stripText(const ElementNode* element) const {
    const Rule* best = nullptr;
    // Ranks the tests by how specific they are: 0 for "*", 1 for "p:*", 2 for a full name.
    auto rank = [](const Rule& r) { return r.anyName ? 0 : r.anyLocal ? 1 : 2; };
    for (const Rule& r : m_rules) {
        if (!r.anyName) {
            // Comparing the buffers first is a shortcut: strings that share one are equal without
            // reading their characters. Different buffers can still hold the same text, so the
            // contents decide.
            if (r.name.namespaceURI().getBuffer() != element->name.namespaceURI().getBuffer() &&
                view(r.name.namespaceURI()) != view(element->name.namespaceURI()))
                continue;
            if (!r.anyLocal && view(r.name.localName()) != view(element->name.localName()))
                continue;
        }
        // Precedence is compared before anything else, so "*" at precedence 2 beats a full name at
        // precedence 1. At equal precedence the more specific test wins, and then the higher order
        // number.
        if (best == nullptr || r.precedence > best->precedence ||
            (r.precedence == best->precedence &&
             (rank(r) > rank(*best) || (rank(r) == rank(*best) && r.order > best->order))))
            best = &r;
    }
    // An element with no rule keeps its white space, the opposite of how StylesheetSpace treats
    // the stylesheet's own text.
    if (best == nullptr || !best->strip) return false;
    // xml:space="preserve" on the element or an ancestor keeps the text.
    for (const StylesheetNode* n = element; n && n->kind == kElementNode; n = n->parent) {
        const int space = static_cast<const ElementNode*>(n)->space;
        if (space == 1) return false;
        if (space == 2) return true;
    }
    return true;
}

}  // namespace RAVAZ
