// The DTD text writer (see xmltree/dtdtree.h). The layout: declarations one per line,
// attribute definitions each on a line of their own indented by four blanks, parameter-
// entity references between declarations written as the reference (their replacement
// text is not written), INCLUDE sections with their declarations, IGNORE sections with
// their ignored text as it stood, declarations kept as text (not processed when read) as
// they stand.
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

U16 CWynDtdFormatter::particle(const CWynDtdNode* n) {
    checkAbort();
    switch (n->getNodeType()) {
        case DTD_OCCURS: {
            static const char16_t* kOccurs[] = {u"", u"?", u"*", u"+"};
            if (!n->hasChildNodes() || n->code() < 1 || n->code() > 3) return {};
            return particle(n->child(0)) + kOccurs[n->code()];
        }
        case DTD_ORDER: {
            if (n->code() != 1 && n->code() != 2) return {};
            U16 opt = getOptionalSpace();
            U16 text = u"(" + opt;
            for (int i = 0; i < n->getChildCount(); ++i) {
                if (i) text += n->code() == 1 ? u"|" : u",";
                text += particle(n->child(i)) + opt;
            }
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
    checkAbort();
    U16 sep = getSeparator(), opt = getOptionalSpace();
    U16 text = sep + sep + sep + sep + a->name() + sep;
    // The type: a keyword, an enumeration, or NOTATION and its group of names.
    U16 type;
    for (int i = 0; i < a->getChildCount(); ++i) {
        const CWynDtdNode* c = a->child(i);
        if (c->getNodeType() == DTD_ATTRIBUTE_TYPE && c->code() >= 1 && c->code() <= 9) {
            static const char16_t* kTypes[] = {u"",         u"CDATA",   u"ID",       u"IDREF",
                                               u"IDREFS",   u"ENTITY",  u"ENTITIES", u"NMTOKEN",
                                               u"NMTOKENS", u"NOTATION"};
            type = kTypes[c->code()];
            if (c->code() == 9) type += sep;
        } else if (c->getNodeType() == DTD_ORDER) {
            type += u"(" + opt;
            for (int k = 0; k < c->getChildCount(); ++k) {
                if (k) type += opt + u"|" + opt;
                type += c->child(k)->name();
            }
            type += opt + u")";
        }
    }
    text += type + sep;
    CDtdNode def = a->getAttributeDefault();
    if (def) {
        // The value is read from its pieces, which edits change one by one.
        const U16 defaultValue = DtdDefaultValue(def.get());
        switch (def->code()) {
            case 1:
                text += u"#REQUIRED";
                break;
            case 2:
                text += u"#IMPLIED";
                break;
            case 3:
                text += u"#FIXED" + sep + QuoteDtdLiteral(defaultValue, false);
                break;
            case 4:
                text += QuoteDtdLiteral(defaultValue, false);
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
    const CWynDtdNode* d = node.get();
    U16 sep = getSeparator(), opt = getOptionalSpace();
    switch (d->getNodeType()) {
        case DTD_DECL_ELEMENT: {
            U16 text = u"<!ELEMENT" + sep + d->name() + sep;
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
            U16 text = u"<!ENTITY" + sep + d->name() + externalId(d, false);
            if (!d->notation().empty()) text += sep + u"NDATA" + sep + d->notation();
            return text + opt + u">";
        }
        case DTD_DECL_PARAMETER_ENTITY:
            return u"<!ENTITY" + sep + u"%" + sep + d->name() + externalId(d, false) + opt + u">";
        case DTD_DECL_NOTATION:
            return u"<!NOTATION" + sep + d->name() + externalId(d, true) + opt + u">";
        case DTD_PARAMETER_ENTITY:
            return u"%" + d->name() + u";";
        case DTD_PROCESSING_INSTRUCTION:
            return u"<?" + d->name() + sep + d->value() + u"?>";
        case DTD_COMMENT:
            return u"<!--" + d->name() + u"-->";
        case DTD_CONDITIONAL_SECTION: {
            if (d->code() == 2) {
                U16 text = u"<![INCLUDE[";
                appendLineEnd(text);
                WriteDtdDeclarations(node, text);
                return text + u"]]>";
            }
            U16 text = u"<![IGNORE[";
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
