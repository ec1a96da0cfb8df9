// The DTD text writer (see xmltree/dtdtree.h). The layout: declarations one per line,
// attribute definitions each on a line of their own indented by four blanks, parameter-
// entity references between declarations written as the reference (their replacement
// text is not written), references inside a declaration written once in place of the
// parts that came from them, INCLUDE sections with their declarations, IGNORE sections
// with their ignored text as it stood, declarations kept as text (not processed when read)
// as they stand.
#include <algorithm>
#include <vector>

#include "dtdmodel.h"
#include "xmltree/dtdtree.h"

namespace RAVAZ {

namespace {

using U16 = std::u16string;

// A system literal in the quotation marks it can stand in.
U16 systemLiteral(const U16& s) {
    return s.find(u'"') == U16::npos ? u"\"" + s + u"\"" : u"'" + s + u"'";
}

// Text kept in the tree, with the formatter's line ends.
void appendKept(CWynDtdFormatter& f, const U16& kept, U16& text) {
    for (char16_t c : kept) {
        if (c == u'\n')
            f.appendLineEnd(text);
        else
            text += c;
    }
}

U16 number(int n) {
    U16 out;
    for (char c : std::to_string(n)) out += static_cast<char16_t>(c);
    return out;
}

}  // namespace

CWynDtdFormatter::~CWynDtdFormatter() = default;

U16 CWynDtdFormatter::QuoteDtdLiteral(const U16& literal, bool entityValue) {
    return DtdQuoteLiteral(literal, entityValue);
}

bool CWynDtdFormatter::WriteDtdNode(const CDtdNode& node, U16& text) {
    if (!node) throw CQnDOMException(0x1103);
    if (node->isDeclNode()) {
        text += WriteDtdDeclaration(node);
        return true;
    }
    if (node->getNodeType() == DTD_TREE) {
        for (int i = 0; i < node->getChildCount(); ++i)
            if (node->child(i)->code() != DTD_SUBSET_LEADING)
                WriteDtdNode(CDtdNode(node->child(i)), text);
        return true;
    }
    if (!node->isContainerNode()) return false;
    if (node->getNodeType() == DTD_SUBSET && !node->notation().empty()) {
        text += WriteTextDeclaration(node);
        appendLineEnd(text);
    }
    if (node->getNodeType() == DTD_PARAMETER_ENTITY) {
        text += WriteDtdDeclaration(node);
        appendLineEnd(text);
        return true;
    }
    if (node->getNodeType() == DTD_CONDITIONAL_SECTION) {
        text += WriteDtdDeclaration(node);
        appendLineEnd(text);
        return true;
    }
    return WriteDtdDeclarations(node, text);
}

bool CWynDtdFormatter::WriteDtdNode(const CDtdTree&, const CDtdNode& node, CVovidString& text) {
    U16 written;
    const bool done = WriteDtdNode(node, written);
    text += CVovidString2(written.data(), written.size());
    return done;
}

bool CWynDtdFormatter::WriteDtdDeclarations(const CDtdNode& container, U16& text) {
    for (int i = 0; i < container->getChildCount(); ++i) {
        CDtdNode child(container->child(i));
        text += WriteDtdDeclaration(child);
        if (child->getNodeType() != DTD_UNDEFINED) appendLineEnd(text);
        checkAbort();
    }
    return true;
}

// The text declaration of a subset; its version is kept in the value, its encoding name
// in the notation field of the subset node.
U16 CWynDtdFormatter::WriteTextDeclaration(const CDtdNode& subset) {
    U16 sep = getSeparator(), opt = getOptionalSpace();
    U16 text = u"<?xml";
    if (!subset->value().empty())
        text += sep + u"version" + opt + u"=" + opt + u"\"" + subset->value() + u"\"";
    text += sep + u"encoding" + opt + u"=" + opt + u"\"" + subset->notation() + u"\"" + opt + u"?>";
    return text;
}

namespace {

// The replacement text of the reference a node came from (without its white space unless
// raw); empty when it is not known (an external entity, or a reference no declaration
// answers).
U16 replacementText(const CWynDtdNode* ref, bool raw = false) {
    auto* r = dynamic_cast<const CWynDtdNodeParameterEntity*>(ref);
    if (!r) return {};
    CDtdNodeDeclParameterEntity decl = r->getDecl();
    if (!decl.get() || decl->isExternal()) return {};
    if (raw) return decl->value();
    U16 out;
    for (char16_t c : decl->value())
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n') out += c;
    return out;
}

// A content particle as the replacement text of a reference holds it, without blanks.
U16 plainParticle(const CWynDtdNode* n) {
    switch (n->getNodeType()) {
        case DTD_OCCURS: {
            static const char16_t* kOccurs[] = {u"", u"?", u"*", u"+"};
            if (!n->hasChildNodes() || n->code() < 1 || n->code() > 3) return {};
            return plainParticle(n->child(0)) + kOccurs[n->code()];
        }
        case DTD_ORDER: {
            U16 text = u"(";
            for (int i = 0; i < n->getChildCount(); ++i) {
                if (i) text += n->code() == 1 ? u"|" : u",";
                text += plainParticle(n->child(i));
            }
            return text + u")";
        }
        case DTD_CONTENT:
            return n->code() == 1 ? u"EMPTY" : n->code() == 2 ? u"ANY" : U16();
        case DTD_PCDATA:
            return u"#PCDATA";
        default:
            return n->name();
    }
}

// Declaration text with every reference written in it replaced by its replacement text and
// the white space outside literals removed, quotation marks made one kind: two texts
// that compare equal this way read as the same declaration. False when a reference has
// no known replacement text.
bool expandedForm(const U16& text, const std::vector<const CWynDtdNode*>& refs, U16& out) {
    char16_t quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (quote) {
            if (c == quote) {
                out += u'"';
                quote = 0;
            } else {
                out += c;
            }
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            out += u'"';
            continue;
        }
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') continue;
        if (c == u'%') {
            size_t end = text.find(u';', i);
            if (end == U16::npos) return false;
            const U16 name = text.substr(i + 1, end - i - 1);
            const CWynDtdNode* ref = nullptr;
            for (const CWynDtdNode* r : refs)
                if (r->name() == name) ref = r;
            const U16 replacement = ref ? replacementText(ref, true) : U16();
            if (replacement.empty()) return false;
            U16 inner;
            if (!expandedForm(replacement, refs, inner)) return false;
            out += inner;
            i = end;
            continue;
        }
        out += c;
    }
    return true;
}

}  // namespace

struct CWynDtdFormatter::GroupLayout {
    char16_t bar;         // the separator between items
    U16 afterItem;        // written after an item
    U16 aroundBar;        // written before and after the separator
    bool particles;       // content particles; else names (enumeration and notation values)
};

bool CWynDtdFormatter::fromReference(const CWynDtdNode* n, U16& t) {
    checkAbort();
    t.clear();
    const CWynDtdNode* r = m_expandReferences ? nullptr : n->searchPENode();
    if (!r) {
        m_currentRef = nullptr;
        return false;
    }
    if (r != m_currentRef) {
        m_currentRef = r;
        t = u"%" + r->name() + u";";
        if (std::find(m_written.begin(), m_written.end(), r) == m_written.end())
            m_written.push_back(r);
    }
    return true;
}

U16 CWynDtdFormatter::groupItems(const CWynDtdNode* group, int first, const GroupLayout& layout) {
    const U16 bar(1, layout.bar);
    auto plain = [&](const CWynDtdNode* c) {
        return layout.particles ? plainParticle(c) : c->name();
    };
    U16 text;
    int runFrom = -1;  // the first item of a replacement that began in this group
    const int count = group->getChildCount();
    for (int i = first; i < count; ++i) {
        const CWynDtdNode* c = group->child(i);
        const CWynDtdNode* before = m_currentRef;
        U16 t;
        if (layout.particles)
            t = particle(c);
        else if (!fromReference(c, t))
            t = c->name();
        if (m_currentRef && m_currentRef != before) runFrom = i;
        text += t;
        if (i + 1 == count) {
            if (!m_currentRef) text += layout.afterItem;
            break;
        }
        const CWynDtdNode* next = group->child(i + 1);
        if (m_currentRef && next->searchPENode() == m_currentRef && !m_expandReferences) {
            // The next item came from the same replacement, unless this one completed it
            // (the same reference written twice in a row).
            bool complete = false;
            const U16 replacement = replacementText(m_currentRef);
            if (runFrom >= 0 && !replacement.empty()) {
                U16 seen;
                for (int k = runFrom; k <= i; ++k) {
                    if (k > runFrom) seen += bar;
                    seen += plain(group->child(k));
                }
                complete = seen == replacement;
            }
            if (!complete) continue;
        }
        // A separator that the replacement ended with, or that the next one begins with,
        // is written with that reference.
        bool barWritten = false;
        if (m_currentRef) {
            const U16 replacement = replacementText(m_currentRef);
            barWritten = !replacement.empty() && replacement.back() == layout.bar;
            m_currentRef = nullptr;
            runFrom = -1;
        }
        text += layout.afterItem;
        if (const CWynDtdNode* nextRef = m_expandReferences ? nullptr : next->searchPENode()) {
            const U16 replacement = replacementText(nextRef);
            if (!replacement.empty() && replacement.front() == layout.bar) barWritten = true;
        }
        if (!barWritten) text += layout.aroundBar + bar + layout.aroundBar;
    }
    return text;
}

U16 CWynDtdFormatter::particle(const CWynDtdNode* n) {
    U16 t;
    if (fromReference(n, t)) return t;
    switch (n->getNodeType()) {
        case DTD_OCCURS: {
            static const char16_t* kOccurs[] = {u"", u"?", u"*", u"+"};
            if (!n->hasChildNodes() || n->code() < 1 || n->code() > 3) return {};
            U16 text = particle(n->child(0));
            m_currentRef = nullptr;  // the indicator stands outside any replacement
            return text + kOccurs[n->code()];
        }
        case DTD_ORDER: {
            if (n->code() != 1 && n->code() != 2) return {};
            U16 opt = getOptionalSpace();
            U16 text = u"(" + opt +
                       groupItems(n, 0, GroupLayout{n->code() == 1 ? u'|' : u',', opt, {}, true});
            m_currentRef = nullptr;
            return text + u")";
        }
        case DTD_CONTENT:
            return n->code() == 1 ? u"EMPTY" : n->code() == 2 ? u"ANY" : U16();
        case DTD_PCDATA:
            return u"#PCDATA";
        case DTD_ELEMENT:
            return n->name();
        default:
            return {};
    }
}

U16 CWynDtdFormatter::attribute(const CWynDtdNode* a) {
    U16 sep = getSeparator(), opt = getOptionalSpace();
    U16 t;
    U16 text = sep + sep + sep + sep + (fromReference(a, t) ? t : a->name()) + sep;
    // The type: a keyword, an enumeration, or NOTATION and its group of names.
    U16 type;
    for (int i = 0; i < a->getChildCount(); ++i) {
        const CWynDtdNode* c = a->child(i);
        if (c->getNodeType() == DTD_ATTRIBUTE_TYPE && c->code() >= 1 && c->code() <= 9) {
            static const char16_t* kTypes[] = {u"",         u"CDATA",   u"ID",       u"IDREF",
                                               u"IDREFS",   u"ENTITY",  u"ENTITIES", u"NMTOKEN",
                                               u"NMTOKENS", u"NOTATION"};
            if (fromReference(c, t)) {
                type += t;
            } else {
                type += kTypes[c->code()];
                if (c->code() == 9) type += sep;
            }
        } else if (c->getNodeType() == DTD_ORDER) {
            // The parentheses are written with the reference the group came from.
            const bool own = !fromReference(c, t);
            type += own ? u"(" + opt : t;
            type += groupItems(c, 0, GroupLayout{u'|', {}, opt, false});
            if (own) {
                m_currentRef = nullptr;
                type += opt + u")";
            }
        }
    }
    text += type + sep;
    CDtdNode def = a->getAttributeDefault();
    if (def && fromReference(def.get(), t)) {
        text += t;
    } else if (def) {
        // The value is read from its pieces, which edits change one by one; a value that
        // came from a reference is its last piece's.
        auto value = [&]() {
            for (int i = def->getChildCount() - 1; i >= 0; --i)
                if (def->child(i)->searchPENode() && fromReference(def->child(i), t)) return t;
            return QuoteDtdLiteral(DtdDefaultValue(def.get()), false);
        };
        switch (def->code()) {
            case 1:
                text += u"#REQUIRED";
                break;
            case 2:
                text += u"#IMPLIED";
                break;
            case 3:
                text += u"#FIXED" + sep + value();
                break;
            case 4:
                text += value();
                break;
            default:
                break;
        }
    }
    return text;
}

// The external identifier or the literal of an entity, or the identifier of a notation.
U16 CWynDtdFormatter::externalId(const CWynDtdNode* d, bool notation) {
    U16 sep = getSeparator();
    bool hasPublic = notation ? (d->code() & 2) != 0 : !d->publicId().empty();
    bool hasSystem = notation ? (d->code() & 1) != 0 : d->isExternal();
    if (hasPublic) {
        U16 text = sep + u"PUBLIC" + sep + u"\"" + d->publicId() + u"\"";
        if (hasSystem) text += sep + systemLiteral(d->systemId());
        return text;
    }
    if (hasSystem) return sep + u"SYSTEM" + sep + systemLiteral(d->systemId());
    return sep + QuoteDtdLiteral(d->value(), true);
}

U16 CWynDtdFormatter::WriteDtdDeclaration(const CDtdNode& node) {
    if (!node) throw CQnDOMException(0x1103);
    m_currentRef = nullptr;
    const short kind = node->getNodeType();
    if (m_expandReferences || (kind != DTD_DECL_ELEMENT && kind != DTD_DECL_ATTLIST))
        return composeDeclaration(node);
    m_written.clear();
    U16 text = composeDeclaration(node);
    if (m_written.empty()) return text;
    // Written with its references, the declaration must read back as it stands in the
    // tree. A part edited since it came from a reference no longer matches that
    // reference's text, and such a declaration is written as it stands, expanded.
    std::vector<const CWynDtdNode*> refs;
    refs.swap(m_written);
    m_expandReferences = true;
    U16 expanded;
    try {
        expanded = composeDeclaration(node);
    } catch (...) {
        m_expandReferences = false;
        throw;
    }
    m_expandReferences = false;
    m_currentRef = nullptr;
    U16 withReferences, asStands;
    if (expandedForm(text, refs, withReferences) && expandedForm(expanded, {}, asStands) &&
        withReferences == asStands)
        return text;
    return expanded;
}

U16 CWynDtdFormatter::composeDeclaration(const CDtdNode& node) {
    const CWynDtdNode* d = node.get();
    U16 sep = getSeparator(), opt = getOptionalSpace();
    switch (d->getNodeType()) {
        case DTD_DECL_ELEMENT: {
            U16 t;
            U16 text = u"<!ELEMENT" + sep + (fromReference(d, t) ? t : d->name()) + sep;
            if (d->hasChildNodes()) text += particle(d->child(0));
            text += opt + u">";
            if (d->getChildCount() > 1)
                text += u"  <!-- An unrecognized node was in DTD Tree.Type=" +
                        number(d->child(1)->getNodeType()) + u"-->";
            return text;
        }
        case DTD_DECL_ATTLIST: {
            U16 text = u"<!ATTLIST" + sep + d->name();
            appendLineEnd(text);
            for (int i = 0; i < d->getChildCount(); ++i) {
                if (d->child(i)->getNodeType() != DTD_ATTRIBUTE) continue;
                text += attribute(d->child(i));
                appendLineEnd(text);
            }
            return text + opt + u">";
        }
        case DTD_DECL_GENERAL_ENTITY: {
            // An external identifier keeps a blank after it: before ">", and with NDATA two.
            U16 text = u"<!ENTITY" + sep + d->name() + externalId(d, false);
            if (d->isExternal()) text += sep;
            if (!d->notation().empty()) text += sep + u"NDATA" + sep + d->notation();
            return text + opt + u">";
        }
        case DTD_DECL_PARAMETER_ENTITY:
            // Two blanks stand before the keyword or the value.
            return u"<!ENTITY" + sep + u"%" + sep + d->name() + sep + externalId(d, false) + opt +
                   u">";
        case DTD_DECL_NOTATION:
            return u"<!NOTATION" + sep + d->name() + externalId(d, true) + opt + u">";
        case DTD_PARAMETER_ENTITY:
            return u"%" + d->name() + u";";
        case DTD_PROCESSING_INSTRUCTION:
            return u"<?" + d->name() + sep + d->value() + u"?>";
        case DTD_COMMENT:
            return u"<!--" + d->name() + u"-->";
        case DTD_CONDITIONAL_SECTION: {
            // A keyword that came from a reference is written as the reference while the
            // entity still holds that keyword.
            U16 keyword = d->name();
            checkAbort();
            if (const CWynDtdNode* r = m_expandReferences ? nullptr : d->searchPENode();
                r && replacementText(r) == keyword)
                keyword = u"%" + r->name() + u";";
            if (d->code() == 2) {
                U16 text = u"<![" + keyword + u"[";
                appendLineEnd(text);
                WriteDtdDeclarations(node, text);
                return text + u"]]>";
            }
            U16 text = u"<![" + keyword + u"[";
            if (d->hasChildNodes() && d->child(0)->getNodeType() == DTD_TEXT)
                appendKept(*this, d->child(0)->name(), text);
            return text + u"]]>";
        }
        case DTD_TEXT: {
            // Declaration text kept as it was read (a declaration the reader did not
            // process); a piece of an attribute default is written with its default.
            U16 text;
            if (!d->parent() || d->parent()->isContainerNode()) appendKept(*this, d->name(), text);
            return text;
        }
        default:
            return {};
    }
}

U16 DtdTreeText(const CDtdNode& node) {
    CWynDtdFormatter f;
    U16 text;
    if (!f.WriteDtdNode(node, text)) return {};
    return text;
}

}  // namespace RAVAZ
