// The execution of the instructions of template bodies.
#include "instructions.h"

#include <algorithm>
#include <string>

#include "stackguard.h"
#include "transform.h"

namespace RAVAZ {

namespace {

using View = std::u16string_view;

View view(const CVovidString& s) {
    return View(s.getBuffer(), s.length());
}

// The expression an instruction needs: missing (the attribute was absent or
// empty), the instruction fails with 8209 where it runs.
const XPathExpression* required(const std::unique_ptr<XPathExpression>& x) {
    if (!x) throw XSLTException(8209);
    return x.get();
}

bool nameStart(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c >= 0xC0;
}

bool nameChar(char16_t c) {
    return nameStart(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c == 0xB7;
}

bool isNCName(View s) {
    if (s.empty() || !nameStart(s[0])) return false;
    return std::all_of(s.begin() + 1, s.end(), nameChar);
}

std::vector<StylesheetNode*> inDocumentOrder(std::vector<StylesheetNode*> nodes) {
    if (!std::is_sorted(nodes.begin(), nodes.end(), documentOrderLess))
        std::stable_sort(nodes.begin(), nodes.end(), documentOrderLess);
    return nodes;
}

ResultName resultName(const ExpandedName& n) {
    return {n.prefix(), n.localName(), n.namespaceURI()};
}

// The name of a computed element or attribute: prefix and local name of the
// QName; the namespace from the namespace attribute when given, otherwise
// from the prefix's binding at the instruction (for an element, an
// unprefixed name takes the default namespace there).
ResultName computedName(Transformation& t, const Constructor& c, const CVovidString& qname,
                        bool element) {
    ResultName n;
    const View q = view(qname);
    const std::size_t colon = q.find(u':');
    if (colon == View::npos && !element && !c.ns.given) {
        // An attribute named without a prefix and namespace: its name as it
        // stands, an empty prefix and URI (no strings made for them).
        n.local = qname;
        return n;
    }
    n.prefix = makeString(colon == View::npos ? View() : q.substr(0, colon));
    // A name without a prefix is its own local name: shared, not copied.
    n.local = colon == View::npos ? qname : makeString(q.substr(colon + 1));
    if (c.ns.given) {
        n.uri = t.expandTemplate(c.ns, c.element());
        if (n.uri.isEmpty()) n.prefix = makeString(u"");
        return n;
    }
    if (colon == View::npos && !element) {
        n.uri = makeString(u"");
        return n;
    }
    bool found = false;
    n.uri = c.element()->namespaceForPrefix(n.prefix, &found);
    if (!found && colon != View::npos) throw XSLTException(kXsltUndeclaredPrefix);
    return n;
}

// The namespaces in scope at a copied element, onto the result: its
// bindings as they stand, without making its namespace axis. The xml prefix,
// bound everywhere, and an undeclared default namespace are not written.
void copyNamespaces(const ElementNode* e, ResultHandler& out) {
    if (!e->inScopeNamespaces) return;
    for (const NamespaceBinding& b : *e->inScopeNamespaces)
        if (!b.uri.isEmpty() && view(b.prefix) != u"xml") out.namespaceDefinition(b.prefix, b.uri);
}

// A warning with a number's text followed by a detail.
XSLTException warningOf(int number, const CVovidString& detail) {
    XSLTException x(number);
    x.addMessage(detail);
    return x;
}

// The warning of a computed element or attribute name that is no QName.
XSLTException notAQName(const CVovidString& qname) {
    XSLTException x = warningOf(kXsltDefault, makeString(u" The name is not a QName: "));
    x.addMessage(qname);
    return x;
}

}  // namespace

bool isQName(std::u16string_view s) {
    const std::size_t colon = s.find(u':');
    if (colon == View::npos) return isNCName(s);
    return isNCName(s.substr(0, colon)) && isNCName(s.substr(colon + 1));
}

void ValueTemplate::set(const CVovidString& t) {
    text = t;
    given = true;
    plain = t.find(u"{") < 0 && t.find(u"}") < 0;
}

void LiteralText::execute(Transformation&, ResultHandler& out) const {
    if (m_raw)
        out.rawCharacters(m_text);
    else
        out.characters(m_text);
}

void LiteralElement::execute(Transformation& t, ResultHandler& out) const {
    auto aliased = [&](ResultName n) {
        // The URI becomes the alias's; an unprefixed name takes its prefix.
        if (const NamespaceAlias* a = t.sheet.findAlias(n.uri)) {
            n.uri = a->resultUri;
            if (n.prefix.isEmpty()) n.prefix = a->resultPrefix;
        }
        return n;
    };
    if (t.sheet.aliases.empty())
        out.startElement(name);
    else
        out.startElement(aliased(name));
    for (const NamespaceBinding& b : namespaces) {
        if (const NamespaceAlias* a = t.sheet.findAlias(b.uri))
            out.namespaceDefinition(b.prefix, a->resultUri);
        else
            out.namespaceDefinition(b.prefix, b.uri);
    }
    if (!uses.empty()) useAttributeSets(t, uses, out);
    for (const Attribute& a : attributes) {
        const CVovidString value = t.expandTemplate(a.value, m_element);
        out.attribute(a.name.uri.isEmpty() ? a.name : aliased(a.name), value);
    }
    content.run(t, out);
    out.endElement();
}

void VariableStep::execute(Transformation& t, ResultHandler&) const {
    if (!t.variables->bindVariable(*m_variable, t)) throw XSLTException(kXsltVariableTwice);
}

void ParameterList::bind(Transformation& t) const {
    t.variables->pushParamFrame(static_cast<int>(items.size()));
    for (BoundVariable* v : items)
        if (!t.variables->bindWithParam(*v, t)) throw XSLTException(8218);
}

// The parameters are evaluated first, before the nodes are selected and sorted.
void ApplyTemplates::execute(Transformation& t, ResultHandler& out) const {
    Transformation::SpareList spare(t);
    std::vector<StylesheetNode*>& nodes = spare.nodes;
    params.bind(t);
    if (select) {
        t.selectNodes(*select, m_element, nodes);
    } else if (StylesheetNode* n = t.currentNode;
               n && (n->kind == kRootNode || n->kind == kElementNode) && n->firstChild) {
        StylesheetNode* c = n->firstChild;
        do {
            nodes.push_back(c);
            c = c->nextSibling;
        } while (c != n->firstChild);
    }
    if (!sorts.empty()) sortNodes(t, nodes, sorts, m_element);
    t.applyTemplates(nodes, hasMode ? &mode : nullptr, out);
    t.variables->popParamFrame();
}

// The parameters are evaluated first, before the template is looked up.
void CallTemplate::execute(Transformation& t, ResultHandler& out) const {
    params.bind(t);
    const TemplateRule* rule = t.sheet.findNamedTemplate(name);
    if (rule == nullptr) {
        // The name as the call writes it, its prefix included.
        const CVovidString& prefix = name.prefix();
        throw warningOf(8197, prefix.isEmpty() ? name.localName()
                                               : makeString(std::u16string(view(prefix)) + u":" +
                                                            std::u16string(view(name.localName()))));
    }
    t.instantiate(*rule, out);
    t.variables->popParamFrame();
}

void ApplyImports::execute(Transformation& t, ResultHandler& out) const {
    const TemplateRule* current = t.currentTemplateRule;
    if (current == nullptr) throw XSLTException(8286);
    const TemplateRule* rule =
        t.matcher.findTemplate(t.currentNode, t.currentMode, current->module);
    t.variables->pushParamFrame(0);
    if (rule)
        t.instantiate(*rule, out);
    else
        t.applyBuiltIn(t.currentNode, t.currentMode, out);
    t.variables->popParamFrame();
}

void ForEach::execute(Transformation& t, ResultHandler& out) const {
    Transformation::SpareList spare(t);
    std::vector<StylesheetNode*>& nodes = spare.nodes;
    if (misplacedSort) throw XSLTException(8274);
    t.selectNodes(*required(select), m_element, nodes);
    if (nodes.empty()) return;
    if (!sorts.empty()) sortNodes(t, nodes, sorts, m_element);
    Transformation::Saved saved(t);
    const TemplateRule* rule = t.currentTemplateRule;
    t.currentTemplateRule = nullptr;
    t.currentNodeList = &nodes;
    t.currentSize = static_cast<int>(nodes.size());
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        t.currentPosition = static_cast<int>(k) + 1;
        t.currentNode = nodes[k];
        body.run(t, out);
    }
    t.currentTemplateRule = rule;
}

void Choose::execute(Transformation& t, ResultHandler& out) const {
    for (const Branch& b : branches) {
        if (!b.body) {
            out.warning(XSLTException(8199));
            continue;
        }
        if (b.needsTest && !t.evaluateBoolean(*required(b.test), m_element)) continue;
        b.body->run(t, out);
        if (b.followed) out.warning(XSLTException(8198));
        return;
    }
}

void ValueOf::execute(Transformation& t, ResultHandler& out) const {
    const CVovidString s = t.evaluateString(*required(select), m_element);
    if (s.isEmpty()) return;
    if (raw)
        out.rawCharacters(s);
    else
        out.characters(s);
}

void copyNode(Transformation& t, const StylesheetNode* node, ResultHandler& out, bool deep) {
    checkStackRoom();  // deep copies follow the depth of the tree
    auto children = [&] {
        if (!deep || node->firstChild == nullptr) return;
        const StylesheetNode* c = node->firstChild;
        do {
            copyNode(t, c, out, true);
            c = c->nextSibling;
        } while (c != node->firstChild);
    };
    switch (node->kind) {
        case kRootNode:
            children();
            return;
        case kElementNode: {
            const auto* e = static_cast<const ElementNode*>(node);
            out.startElement(resultName(e->name));
            copyNamespaces(e, out);
            if (deep)
                for (const AttributeNode* a : e->attributes)
                    out.attribute(resultName(a->name), a->value);
            children();
            out.endElement();
            return;
        }
        case kAttributeNode: {
            const auto* a = static_cast<const AttributeNode*>(node);
            out.attribute(resultName(a->name), a->value);
            return;
        }
        case kNamespaceNode: {
            const auto* ns = static_cast<const NamespaceNode*>(node);
            out.namespaceDefinition(ns->prefix, ns->uri);
            return;
        }
        case kTextNode:
            out.characters(static_cast<const TextNode*>(node)->text);
            return;
        case kCommentNode:
            out.comment(static_cast<const CommentNode*>(node)->text);
            return;
        case kProcessingInstructionNode: {
            const auto* pi = static_cast<const ProcessingInstructionNode*>(node);
            out.processingInstruction(pi->target, pi->data);
            return;
        }
        default:
            return;
    }
}

void CopyOf::execute(Transformation& t, ResultHandler& out) const {
    const XPathValue v = t.evaluate(*required(select), m_element);
    switch (v.kind) {
        case XPathValue::NodeSet:
            for (const StylesheetNode* n : inDocumentOrder(v.nodes)) copyNode(t, n, out, true);
            return;
        case XPathValue::Fragment:
            for (const StylesheetNode* n : v.nodes) copyNode(t, n, out, true);
            return;
        case XPathValue::Boolean:
        case XPathValue::String:
        case XPathValue::Number:
            out.characters(v.toString());
            return;
        default:
            throw XSLTException(8204);
    }
}

void Copy::execute(Transformation& t, ResultHandler& out) const {
    const StylesheetNode* node = t.currentNode;
    if (node == nullptr) return;
    if (node->kind == kElementNode || node->kind == kRootNode) {
        // The root is no element: only its content is copied.
        const bool element = node->kind == kElementNode;
        if (element) {
            const auto* e = static_cast<const ElementNode*>(node);
            out.startElement(resultName(e->name));
            copyNamespaces(e, out);
        }
        if (!uses.empty()) useAttributeSets(t, uses, out);
        content.run(t, out);
        if (element) out.endElement();
        return;
    }
    copyNode(t, node, out, false);
}

void useAttributeSets(Transformation& t, const std::vector<ExpandedName>& names,
                      ResultHandler& out) {
    for (const ExpandedName& name : names) {
        for (const AttributeSetPart* part : t.attributeSets(name)) {
            if (std::find(t.expandingSets.begin(), t.expandingSets.end(), part) !=
                t.expandingSets.end())
                throw XSLTException(8193);
            if (part->misplacedChild) throw XSLTException(8194);
            // The set stays among those being expanded until it is done, also when it
            // fails: an element made inside its attributes' content that uses it again
            // is a set using itself (8193), and one that uses other sets adds to the
            // list without emptying it under the sets that are still running.
            t.expandingSets.push_back(part);
            struct Expanded {
                std::vector<const AttributeSetPart*>& sets;
                ~Expanded() { sets.pop_back(); }
            } expanded{t.expandingSets};
            useAttributeSets(t, part->uses, out);
            // The set sees no variables of the template that uses it.
            t.variables->pushFrame(0);
            part->attributes.run(t, out);
            t.variables->popFrame();
        }
    }
}

void useAttributeSets(Transformation& t, const AttributeSetUses& uses, ResultHandler& out) {
    if (uses.error != 0) throw XSLTException(uses.error);
    useAttributeSets(t, uses.names, out);
}

void Constructor::execute(Transformation& t, ResultHandler& out) const {
    switch (m_kind) {
        case kElement: {
            const CVovidString qname = t.expandTemplate(name, m_element);
            if (!isQName(view(qname))) {
                out.warning(notAQName(qname));
                content.run(t, out);
                return;
            }
            out.startElement(computedName(t, *this, qname, true));
            if (!uses.empty()) useAttributeSets(t, uses, out);
            content.run(t, out);
            out.endElement();
            return;
        }
        case kAttribute: {
            const CVovidString qname = t.expandTemplate(name, m_element);
            if (!isQName(view(qname))) {
                out.warning(notAQName(qname));
                return;
            }
            ResultName n = computedName(t, *this, qname, false);
            if (view(n.local) == u"xmlns" && n.prefix.isEmpty()) {
                out.error(XSLTException(8219));
                return;
            }
            if (!n.uri.isEmpty() && (n.prefix.isEmpty() || view(n.prefix) == u"xmlns"))
                n.prefix = makeString(u"ns" + std::u16string(view(XPathValue::numberToString(
                                                  t.generatedPrefixes++))));
            TextCollector text;
            content.run(t, text);
            out.attribute(n, text.takeText());
            return;
        }
        case kComment: {
            TextCollector text;
            content.run(t, text);
            std::u16string s;
            for (char16_t c : text.text()) {
                if (c == u'-' && !s.empty() && s.back() == u'-') s += u' ';
                s += c;
            }
            if (!s.empty() && s.back() == u'-') s += u' ';
            out.comment(makeString(s));
            return;
        }
        case kPI: {
            const CVovidString target = t.expandTemplate(name, m_element);
            CVovidString lower = target;
            lower.toLowerCase();
            // A target with a colon gets the warning and is written; "xml"
            // in any case, or no name at all, would make the result
            // unreadable: it is dropped after the warning.
            if (!isNCName(view(target))) {
                out.warning(warningOf(8221, target));
                if (!isQName(view(target))) return;
            }
            if (view(lower) == u"xml") {
                out.warning(warningOf(8221, target));
                return;
            }
            TextCollector text;
            content.run(t, text);
            std::u16string s;
            for (char16_t c : text.text()) {
                if (c == u'>' && !s.empty() && s.back() == u'?') s += u' ';
                s += c;
            }
            out.processingInstruction(target, makeString(s));
            return;
        }
    }
}

void Message::execute(Transformation& t, ResultHandler& out) const {
    if (content.empty()) return;
    TextCollector text;
    content.run(t, text);
    const CVovidString message = text.takeText();
    if (terminate) {
        t.terminated = true;
        XSLTException x(kXsltSaxException);
        x.addMessage(message);
        throw x;
    }
    out.warning(XSLTException(message, kXsltSaxException));
}

void Fallback::execute(Transformation& t, ResultHandler& out) const {
    if (!fallbacks.empty()) {
        for (const auto& f : fallbacks) f->run(t, out);
        return;
    }
    const CVovidString& local = m_element->name.localName();
    if (m_extension) {
        std::u16string text = u"\"" + std::u16string(view(local)) + u"\" ";
        text += view(loadMessageText(8282));
        throw XSLTException(makeString(text), 8282);
    }
    if (m_forwards) return;
    XSLTException x(kXsltSaxException);
    x.addMessage(8283);
    x.addMessage(local);
    throw x;
}

}  // namespace RAVAZ
