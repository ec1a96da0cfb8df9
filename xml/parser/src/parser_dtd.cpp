// Productions of the document type definition: subsets, declarations, conditional
// sections and parameter-entity references.
#include <string>

#include "charclass_tables.h"
#include "markscan/chartype.h"
#include "markscan/parser.h"
#include "parser_inl.h"

namespace RAVAZ {

namespace {

using H = CXmlDocParseEventHandler;

// Recursive-descent reader for DTD text that turns each construct into handler events and builds
// no tree. The methods share one unit of lookahead, c, and no unit can be put back. Some methods
// return the unit after their construct, while others stop on its closing quote, bracket or ";"
// and leave the caller to read on. Names and literals gather in m_acc, which the next collect() or
// literal() overwrites, so text is taken out of it first. Parameter-entity references push a
// reader layer, and later getcPE() calls continue inside it. Handler events are generally preceded
// by checkStop().
inline bool isQuote(int c) {
    return c == '"' || c == '\'';
}

}  // namespace

// "%" is the current unit: reads the reference that follows it.
int CWynDocParserBaseImpl::reference() {
    int c = getcPE();
    if (!xNameStart(c)) arbThrow(0x154e, c);
    return PEReference(c);
}

// accLength = 0, then c and the following name characters (read across layers).
int CWynDocParserBaseImpl::collect(int c) {
    m_acc.length = 0;
    // The first unit is appended without a test, so callers check c themselves: xNameStart for
    // names, xNameChar for enumeration tokens. The unit that ends the name has already been read
    // and is returned, because it would otherwise be lost.
    do {
        appendAcc(c);
        c = getcPE();
    } while (xNameChar(c));
    return c;
}

// As collect(), but the keyword may be empty: c need not be a name character.
int CWynDocParserBaseImpl::collectKeyword(int c) {
    m_acc.length = 0;
    while (xNameChar(c)) {
        appendAcc(c);
        c = getcPE();
    }
    return c;
}

// Passes over white space and parameter-entity references in any mixture. A reference only pushes
// its text, so the loop goes on into that text, and references nested in it are followed in the
// same way. Not usable where "%" may be a token of its own, as in EntityDecl().
int CWynDocParserBaseImpl::skipPeSpc(int c) {
    for (;;) {
        if (c == '%') {
            reference();
            c = getcPE();
        } else if (xSpace(c)) {
            c = getcPE();
        } else {
            return c;
        }
    }
}

// As skipPeSpc, where white space (or a reference standing for it) is required: fails
// with code when there is none.
int CWynDocParserBaseImpl::skipPeMustSpc(int c, unsigned short code) {
    // A "%" counts as the required space because, outside an entity value, the replacement text is
    // read with a space on both sides.
    if (!xSpace(c) && c != '%') arbThrow(code, c);
    return skipPeSpc(c);
}

// Makes a replacement text the current input: the reads go on in it, and when it has
// ended the interrupted input comes back and the end of the reference is reported.
void CWynDocParserBaseImpl::ParseEntityReference(CVovidString& text) {
    CAdminObject<CWynXmlStreamReader> reader(new CWynXmlStringReader(text));
    pushLayer(reader, static_cast<int>(text.length()));
}

// Reads the rest of a reference whose first name unit is c, which the caller has tested with
// xNameStart. The name goes into m_ent and not m_acc, because EntityValue() calls this with half
// of its value gathered in m_acc. On return the current unit is the ";", and the next getcPE()
// gives the first unit of the replacement text, if there is any.
int CWynDocParserBaseImpl::PEReference(int c) {
    m_ent.length = 0;
    do {
        appendEnt(c);
        c = getcPE();
    } while (xNameChar(c));
    if (c != ';') arbThrow(0x154f, c);
    checkStop();
    m_handler->OnStartReferenceLiteral();
    CVovidString name(nameAlloc(), m_ent.data, static_cast<unsigned long>(m_ent.length));
    CVovidString value;
    checkStop();
    m_handler->OnFindParamEntityReference(name, value);
    // The handler supplies the replacement text through value. An empty value pushes no layer, so
    // the end of the reference has to be reported here to keep the start and end events paired.
    if (value.isEmpty()) {
        checkStop();
        m_handler->OnEndReferenceLiteral();
    } else {
        // Outside an entity value the replacement text is read with one space before and
        // after it, so that it cannot join with the text around the reference. The space
        // after it is read once the text has ended, so the end of the reference is
        // reported before whatever the text completes.
        bool padded = !m_inEntityValue;
        // Only the leading space is put into the string; the trailing one is left to pushLayer()
        // through padded. For the value "abc" the new text is " abc" and the length passed on is
        // 4.
        if (padded) {
            std::u16string text;
            text.reserve(value.length() + 1);
            text += u' ';
            text.append(value.getBuffer(), value.length());
            value = CVovidString(nameAlloc(), text.data(), text.size());
        }
        CAdminObject<CWynXmlStreamReader> reader(new CWynXmlStringReader(value));
        pushLayer(reader, static_cast<int>(value.length()), padded);
    }
    return ';';
}

// ---------------------------------------------------------------- subsets

void CWynDocParserBaseImpl::MarkUpDecl() {
    // The "<!" has been read. The unit after it picks the construct, and for a name the whole
    // keyword must match, so "ELEMENTS" fails with 0x1508. The declaration methods get the unit
    // after the keyword and read through their own ">".
    int c = getcPE();
    if (xNameStart(c)) {
        c = collect(c);
        if (accEquals(u"ELEMENT"))
            elementdecl(c);
        else if (accEquals(u"ATTLIST"))
            AttlistDecl(c);
        else if (accEquals(u"ENTITY"))
            EntityDecl(c);
        else if (accEquals(u"NOTATION"))
            NotationDecl(c);
        else
            arbThrow(0x1508, c);
    } else if (c == '-') {
        Comment();
    } else if (c == '[') {
        conditionalSect();
    } else {
        arbThrow(0x1508, c);
    }
}

// "<" is the current unit: reads the markup declaration or processing instruction it opens.
void CWynDocParserBaseImpl::declOrPI() {
    setTopLocation();
    setTailAtLast();
    int c = getcPE();
    if (c == '!')
        MarkUpDecl();
    else if (c == '?')
        PITarget();
    else
        arbThrow(0x1504, c);
}

// Reads declarations until a unit that cannot start one and returns that unit unjudged. Callers
// decide whether it is a proper end: extSubset() accepts END, includeSect() accepts "]".
int CWynDocParserBaseImpl::extSubsetDecl() {
    for (;;) {
        int c = getcPE();
        if (c == '%') {
            reference();
        } else if (xSpace(c)) {
        } else if (c == '<') {
            declOrPI();
        } else {
            return c;
        }
    }
}

int CWynDocParserBaseImpl::InternalDtd() {
    setTopLocation();
    setTailAtLast();
    checkStop();
    m_handler->OnFindInternalDTD();
    int c = getc();
    checkStop();
    m_handler->OnStartDTD();
    // At the top of the loop c is a unit not yet handled, so each branch that goes on reads the
    // next one. The loop is left normally at "]"; END falls into the last branch and is refused
    // with 0x1503.
    for (;;) {
        if (c == '%') {
            reference();
            c = getcPE();
        } else if (xSpace(c)) {
            c = getcPE();
        } else if (c == '<') {
            declOrPI();
            c = getcPE();
        } else if (c == ']') {
            setTopLocation();
            setTailAtLast();
            checkStop();
            m_handler->OnEndDTD();
            return ']';
        } else {
            arbThrow(0x1503, c);
        }
    }
}

void CWynDocParserBaseImpl::extSubset() {
    checkStop();
    m_handler->OnStartDTD();
    int c = getcPE();
    // The first unit decides how the encoding is settled. Only "<?" can open a text declaration,
    // so that case goes to textDeclOrPI() with the collected target, while the other accepted
    // openings call fixEncoding() before anything more is read.
    if (c == '<') {
        setTopLocation();
        setTailAtLast();
        c = getcPE();
        if (c == '?') {
            c = getcPE();
            if (!xNameStart(c)) arbThrow(0x143e, c);
            c = collect(c);
            textDeclOrPI(c);
        } else if (c == '!') {
            fixEncoding();
            MarkUpDecl();
        } else {
            arbThrow(0x1504, c);
        }
    } else if (c == '%') {
        fixEncoding();
        reference();
    } else if (xSpace(c)) {
        fixEncoding();
    } else if (c == END) {
        // An empty external subset is valid and still produces the pair OnStartDTD and OnEndDTD.
        checkStop();
        m_handler->OnEndDTD();
        return;
    } else {
        arbThrow(0x1503, c);
    }
    c = extSubsetDecl();
    // extSubsetDecl() also stops at a "]", which has no section to close at this level, so
    // anything but END is an error.
    if (c != END) arbThrow(0x1503, c);
    checkStop();
    m_handler->OnEndDTD();
}

// ---------------------------------------------------------------- conditional sections

void CWynDocParserBaseImpl::conditionalSect() {
    // The same counter is raised for sections nested inside ignored text in ignoreSectContents(),
    // so one limit bounds the recursion of both kinds.
    if (m_conditionalDepth >= m_limits.maxConditionalDepth) limitReached(kXmlErrConditionalDepth);
    ++m_conditionalDepth;
    checkStop();
    m_handler->OnStartConditionalSection();
    // The keyword may come from a parameter entity. With d standing for INCLUDE, "<![%d;[" pushes
    // " INCLUDE"; skipPeSpc() drops the leading space, collectKeyword() stops at the space added
    // after the text, and includeSect() skips on to the "[". A missing keyword leaves m_acc empty
    // and ends in 0x150a.
    int c = collectKeyword(skipPeSpc(getcPE()));
    // Both comparisons are made before m_acc is cleared, as the keyword is gone afterwards.
    bool include = accEquals(u"INCLUDE");
    bool ignore = accEquals(u"IGNORE");
    m_acc.length = 0;
    checkStop();
    if (include) {
        m_handler->OnFindConditionalKeyword(H::DTD_INCLUDE);
        includeSect(c);
    } else if (ignore) {
        m_handler->OnFindConditionalKeyword(H::DTD_IGNORE);
        ignoreSect(c);
        // ignoreSect() leaves the skipped text in m_acc. It is taken out before the clearing and
        // reported as one string.
        CVovidString text = accString(valueAlloc());
        m_acc.length = 0;
        checkStop();
        m_handler->OnFindConditionalContent(text);
    } else {
        arbThrow(0x150a, c);
    }
    checkStop();
    m_handler->OnEndConditionalSection();
    --m_conditionalDepth;
}

int CWynDocParserBaseImpl::includeSect(int c) {
    c = skipPeSpc(c);
    if (c != '[') arbThrow(0x150b, c);
    checkStop();
    m_handler->OnFindConditionalContentStart();
    // Nested conditional sections are consumed inside this call, by way of declOrPI() and
    // MarkUpDecl(), so the "]" it returns belongs to this section. The two units after it must
    // then be "]" and ">" with nothing between.
    c = extSubsetDecl();
    if (c != ']') arbThrow(0x1510, c);
    c = getcPE();
    if (c != ']') arbThrow(0x1510, c);
    c = getcPE();
    if (c != '>') arbThrow(0x1510, c);
    return '>';
}

// After the keyword IGNORE: reads the section through its "]]>", its text left in acc.
int CWynDocParserBaseImpl::ignoreSect(int c) {
    c = skipPeSpc(c);
    if (c != '[') arbThrow(0x150d, c);
    checkStop();
    m_handler->OnFindConditionalContentStart();
    m_acc.length = 0;
    return ignoreSectContents();
}

// Reads ignored text through the "]]>" that matches its opening, appending the text to m_acc
// without that terminator. A "%" has no special meaning here, so references in ignored text are
// not expanded. Nested "<![" openings are matched by recursion, without looking at their keyword.
int CWynDocParserBaseImpl::ignoreSectContents() {
    int c = getcPE();
    for (;;) {
        if (c == ']') {
            c = getcPE();
            if (c == ']') {
                c = getcPE();
                // In a run of brackets only the last two can belong to the terminator, so each
                // further "]" releases one as text. For "]]]>" one "]" is appended and the section
                // ends. If no ">" follows the run, the two held back are text as well.
                while (c == ']') {
                    appendAcc(']');
                    c = getcPE();
                }
                if (c == '>') return '>';
                appendAcc(']');
                appendAcc(']');
            } else {
                appendAcc(']');
            }
            // c is the unit after the brackets and has not been handled yet. It goes round again
            // without a new read, because it may be a "<" that opens a nested section.
            continue;
        }
        if (c == '<') {
            appendAcc('<');
            c = getcPE();
            // A failed match also goes round with c unhandled, so in "<<![" the second "<" is
            // still seen as a possible opening.
            if (c != '!') continue;
            appendAcc('!');
            c = getcPE();
            if (c != '[') continue;
            appendAcc('[');
            if (m_conditionalDepth >= m_limits.maxConditionalDepth)
                limitReached(kXmlErrConditionalDepth);
            ++m_conditionalDepth;
            ignoreSectContents();
            --m_conditionalDepth;
            // The inner call consumed its "]]>" without storing it, so it is put back here to keep
            // the reported text complete.
            appendAcc(']');
            appendAcc(']');
            appendAcc('>');
            c = getcPE();
            continue;
        }
        if (!xChar(c)) arbThrow(0x1550, c);
        appendAcc(c);
        c = getcPE();
    }
}

// ---------------------------------------------------------------- element declarations

void CWynDocParserBaseImpl::elementdecl(int c) {
    checkStop();
    m_handler->OnStartElementDeclaration();
    c = skipPeMustSpc(c, 0x1511);
    if (!xNameStart(c)) arbThrow(0x1512, c);
    c = collect(c);
    checkStop();
    {
        CVovidString name = accString(nameAlloc());
        m_handler->OnFindElementName(name);
    }
    c = skipPeMustSpc(c, 0x1513);
    if (c == '(') {
        checkStop();
        m_handler->OnStartGroup();
        c = skipPeSpc(getcPE());
        // The group start has already been reported for both forms; Mixed() and ContentPart()
        // report the matching end. A "#" right after the "(" and optional space selects mixed
        // content.
        if (c == '#') {
            c = Mixed();
        } else {
            // Counts the outer group, whose "(" was read here. ContentPart() adds one for each
            // group nested in it.
            m_groupDepth = 1;
            c = ContentPart(c);
            m_groupDepth = 0;
        }
    } else if (xNameStart(c)) {
        c = AnyOrEmpty(c);
    } else {
        arbThrow(0x1514, c);
    }
    c = skipPeSpc(c);
    if (c != '>') arbThrow(0x1515, c);
    checkStop();
    m_handler->OnEndElementDeclaration();
}

int CWynDocParserBaseImpl::AnyOrEmpty(int c) {
    c = collect(c);
    checkStop();
    // The keyword decides the event, and c, already the unit after it, is returned for the check
    // of the closing ">".
    if (accEquals(u"ANY"))
        m_handler->OnFindElementContentName(H::DTD_ANY);
    else if (accEquals(u"EMPTY"))
        m_handler->OnFindElementContentName(H::DTD_EMPTY);
    else
        arbThrow(0x1516, c);
    return c;
}

int CWynDocParserBaseImpl::Mixed() {
    int c = collectKeyword(getcPE());
    if (!accEquals(u"PCDATA")) arbThrow(0x1551, c);
    checkStop();
    m_handler->OnFindElementContentChild(H::DTD_PCDATA);
    c = skipPeSpc(c);
    // The "|" is reported before the name that follows it. For "(#PCDATA|a|b)*" the events after
    // the group start are PCDATA, choice, a, choice, b, group end, zero-or-more.
    if (c == '|') {
        checkStop();
        m_handler->OnFindOrder(H::DTD_CHOICE);
        c = getcPE();
        for (;;) {
            c = skipPeSpc(c);
            if (!xNameStart(c)) arbThrow(0x1519, c);
            c = collect(c);
            checkStop();
            {
                CVovidString name = accString(nameAlloc());
                m_handler->OnFindElementContentChild(name);
            }
            c = skipPeSpc(c);
            if (c == ')') break;
            if (c != '|') arbThrow(0x1518, c);
            checkStop();
            m_handler->OnFindOrder(H::DTD_CHOICE);
            c = getcPE();
        }
    } else if (c != ')') {
        arbThrow(0x1518, c);
    }
    checkStop();
    m_handler->OnEndGroup();
    c = getcPE();
    if (c == '*') {
        checkStop();
        m_handler->OnFindOccurs(H::DTD_ZERO_OR_MORE);
        c = getcPE();
    }
    return c;
}

// Reports the occurrence indicator "?", "*" or "+" at c, if any; returns the unit after it.
int CWynDocParserBaseImpl::occurs(int c) {
    const int t = getTimes(c);
    if (t == 0) return c;
    checkStop();
    // The cast relies on the non-zero results of getTimes() having the same numbers as
    // EnumDtdOccurs.
    m_handler->OnFindOccurs(static_cast<H::EnumDtdOccurs>(t));
    return getcPE();
}

// Reads a group whose "(" is consumed and whose first unit is c, through its ")" and occurrence
// indicator. In "(b,(c|d)*)" the events after the first group start are b, sequence, group start,
// c, choice, d, group end, zero-or-more, group end.
int CWynDocParserBaseImpl::ContentPart(int c) {
    // The first separator fixes the kind of this group. Being local, it leaves nested groups free
    // to differ: "(a,(b|c))" passes, while "(a,b|c)" fails at the "|" with 0x151c.
    int separator = 0;
    for (;;) {
        if (c == '(') {
            // Nesting is handled by recursion, so this limit also bounds the stack used for a
            // content model.
            if (m_groupDepth >= m_limits.maxGroupDepth) limitReached(kXmlErrGroupDepth);
            checkStop();
            m_handler->OnStartGroup();
            ++m_groupDepth;
            c = ContentPart(skipPeSpc(getcPE()));
            --m_groupDepth;
        } else if (xNameStart(c)) {
            c = collect(c);
            checkStop();
            {
                CVovidString name = accString(nameAlloc());
                m_handler->OnFindElementContentChild(name);
            }
            // The indicator is looked for in the unit directly after the name, before white space
            // is skipped, so "a *" is not read as a repeated a.
            c = occurs(c);
        } else {
            arbThrow(0x151a, c);
        }
        c = skipPeSpc(c);
        if (c == ')') {
            checkStop();
            m_handler->OnEndGroup();
            return occurs(getcPE());
        }
        if (c != '|' && c != ',') arbThrow(0x151b, c);
        if (separator == 0)
            separator = c;
        else if (c != separator)
            arbThrow(0x151c, c);
        checkStop();
        m_handler->OnFindOrder(c == '|' ? H::DTD_CHOICE : H::DTD_SEQUENCE);
        c = skipPeSpc(getcPE());
    }
}

// ---------------------------------------------------------------- attribute-list declarations

void CWynDocParserBaseImpl::AttlistDecl(int c) {
    checkStop();
    m_handler->OnStartAttlistDeclaration();
    c = skipPeMustSpc(c, 0x1534);
    if (!xNameStart(c)) arbThrow(0x1535, c);
    c = collect(c);
    checkStop();
    {
        CVovidString name = accString(nameAlloc());
        m_handler->OnFindAttlistDeclarationElementName(name);
    }
    AttDef(c);
}

void CWynDocParserBaseImpl::AttDef(int c) {
    // An attribute list without attributes is accepted, as in "<!ATTLIST e>". Otherwise white
    // space must follow the element name, and it may itself be followed directly by the ">".
    if (c != '>') {
        c = skipPeMustSpc(c, 0x1536);
        while (c != '>') {
            if (!xNameStart(c)) arbThrow(0x1537, c);
            checkStop();
            m_handler->OnStartAttributeDeclaration();
            c = collect(c);
            checkStop();
            {
                CVovidString name = accString(nameAlloc());
                m_handler->OnFindAttributeName(name);
            }
            c = skipPeMustSpc(c, 0x1538);
            if (c == '(') {
                checkStop();
                m_handler->OnStartGroup();
                Enumeration();
                // Enumeration() stops on its ")", so the next unit is read here. AttType() has
                // already read one unit further and returns it.
                c = getcPE();
            } else if (xNameChar(c)) {
                c = AttType(c);
            } else {
                arbThrow(0x1539, c);
            }
            c = skipPeMustSpc(c, 0x153a);
            // sendDefaultChunk() reads this flag to choose the event, so it must be settled before
            // DtdAttValue() runs. DefaultDecl() raises it for FIXED.
            m_fixedDefault = false;
            if (c == '#') {
                // DefaultDecl() reports the end of the attribute declaration itself; the quoted
                // branch below has to do so here.
                c = DefaultDecl();
            } else if (isQuote(c)) {
                checkStop();
                m_handler->OnStartAttributeDefaultValue();
                m_fixedDefault = false;
                DtdAttValue(c);
                checkStop();
                m_handler->OnEndAttributeDeclaration();
                c = getcPE();
            } else {
                arbThrow(0x1542, c);
            }
            if (xSpace(c)) c = skipPeSpc(c);
        }
    }
    checkStop();
    m_handler->OnEndAttlistDeclaration();
}

int CWynDocParserBaseImpl::AttType(int c) {
    static const char16_t* const kTypes[9] = {u"CDATA",   u"ID",       u"IDREF",
                                              u"IDREFS",  u"ENTITY",   u"ENTITIES",
                                              u"NMTOKEN", u"NMTOKENS", u"NOTATION"};
    c = collect(c);
    checkStop();
    int n = 0;
    // n is the table index plus one, so 0 is left to mean no match: "IDREF" at index 2 gives 3.
    // The number is cast to EnumDtdAttributeType, so the order of the table must agree with that
    // enumeration.
    for (int i = 0; i < 9; ++i)
        if (accEquals(kTypes[i])) n = i + 1;
    if (n == 0) arbThrow(0x153b, c);
    m_handler->OnFindAttributeType(static_cast<H::EnumDtdAttributeType>(n));
    // NOTATION, the ninth entry, is followed by a list of names. NotationType() stops on the
    // closing ")", hence the extra read.
    if (n == 9) {
        NotationType(c);
        c = getcPE();
    }
    return c;
}

void CWynDocParserBaseImpl::Enumeration() {
    int c = getcPE();
    for (;;) {
        c = skipPeSpc(c);
        // Tokens need only name characters, so a value such as "1" is accepted here, whereas
        // NotationType() demands a name start.
        if (!xNameChar(c)) arbThrow(0x1540, c);
        c = collect(c);
        checkStop();
        {
            CVovidString token = accString(valueAlloc());
            m_handler->OnFindAttributeType(token);
        }
        c = skipPeSpc(c);
        checkStop();
        // The group start was reported by AttDef(); the end is reported here. The checkStop()
        // above serves whichever event follows.
        if (c == ')') {
            m_handler->OnEndGroup();
            return;
        }
        if (c != '|') arbThrow(0x1541, c);
        m_handler->OnFindOrder(H::DTD_CHOICE);
        c = getcPE();
    }
}

void CWynDocParserBaseImpl::NotationType(int c) {
    c = skipPeMustSpc(c, 0x153c);
    if (c != '(') arbThrow(0x153e, c);
    checkStop();
    m_handler->OnStartGroup();
    c = getcPE();
    for (;;) {
        c = skipPeSpc(c);
        if (!xNameStart(c)) arbThrow(0x153f, c);
        c = collect(c);
        checkStop();
        {
            CVovidString name = accString(nameAlloc());
            m_handler->OnFindNOTATIONDeclaredName(name);
        }
        c = skipPeSpc(c);
        checkStop();
        if (c == ')') {
            m_handler->OnEndGroup();
            return;
        }
        if (c != '|') arbThrow(0x153d, c);
        m_handler->OnFindOrder(H::DTD_CHOICE);
        c = getcPE();
    }
}

int CWynDocParserBaseImpl::DefaultDecl() {
    int c = collectKeyword(getcPE());
    checkStop();
    if (accEquals(u"REQUIRED")) {
        m_handler->OnFindAttributeDefaultValue(H::DTD_REQUIRED);
    } else if (accEquals(u"IMPLIED")) {
        m_handler->OnFindAttributeDefaultValue(H::DTD_IMPLIED);
    } else if (accEquals(u"FIXED")) {
        m_handler->OnFindAttributeDefaultValue(H::DTD_FIXED);
        c = skipPeMustSpc(c, 0x1545);
        if (!isQuote(c)) arbThrow(0x1546, c);
        checkStop();
        m_handler->OnStartAttributeDefaultValue();
        // Must come before DtdAttValue(), which already sends chunks while it reads the literal.
        m_fixedDefault = true;
        DtdAttValue(c);
        c = getcPE();
    } else {
        arbThrow(0x1544, c);
    }
    checkStop();
    m_handler->OnEndAttributeDeclaration();
    return c;
}

// Hands over the text gathered so far and empties m_acc, so that the next chunk starts afresh. One
// default value may arrive as several chunks between its start and end events.
void CWynDocParserBaseImpl::sendDefaultChunk(IMemString* alloc) {
    checkStop();
    CVovidString chunk = accString(alloc);
    m_acc.length = 0;
    if (m_fixedDefault)
        m_handler->OnFindAttributeDefaultValueFixed(chunk);
    else
        m_handler->OnFindAttributeDefaultValue(chunk);
}

void CWynDocParserBaseImpl::DtdAttValue(int q) {
    m_acc.length = 0;
    const int depth = m_layerDepth;
    int c = getcDtdAttVal();
    // The quote closes the literal only on the layer where the literal began. A quote that comes
    // out of an entity's replacement text is part of the value.
    while (c != q || m_layerDepth != depth) {
        if (c == ']' || xContent(c)) {
            appendAcc(c);
        } else if (c == '&') {
            // Text before a reference is sent first, so that the handler sees both in document
            // order. The length test avoids an empty chunk when the value starts with a reference.
            if (m_acc.length > 0) sendDefaultChunk(nameAlloc());
            c = getcDtdAttVal();
            if (c == '#') {
                attCharRef();
            } else if (xNameStart(c)) {
                const char16_t* p = EntityRef(c);
                checkStop();
                // A non-zero unit from EntityRef() is the replacement itself and joins the text.
                // Zero means that the handler has to be asked for the entity, by the name left in
                // m_ent.
                if (*p) {
                    appendAcc(*p);
                } else {
                    m_handler->OnStartReferenceLiteral();
                    checkStop();
                    CVovidString name(nameAlloc(), m_ent.data,
                                      static_cast<unsigned long>(m_ent.length));
                    CVovidString value;
                    m_handler->OnFindGeneralEntityReference(name, value);
                    m_handler->Flush();
                    if (value.isEmpty()) {
                        checkStop();
                        m_handler->OnEndReferenceLiteral();
                    } else {
                        // This only pushes the text; the read at the end of the loop takes its
                        // first unit. With an empty value nothing is pushed, so the branch above
                        // reports the end of the reference at once.
                        ParseEntityReference(value);
                    }
                }
            } else {
                arbThrow(0x1548, c);
            }
        } else {
            arbThrow(0x1547, c);
        }
        c = getcDtdAttVal();
    }
    // Sent even when m_acc is empty, so a default of "" still gives the handler one chunk, an
    // empty one.
    sendDefaultChunk(valueAlloc());
    checkStop();
    m_handler->OnEndAttributeDefaultValue();
}

// ---------------------------------------------------------------- entity declarations

void CWynDocParserBaseImpl::EntityDecl(int c) {
    // A "%" directly after the keyword must start a reference, as the "%" of a parameter-entity
    // declaration needs white space before it.
    if (c == '%') {
        c = getcPE();
        if (!xNameStart(c)) arbThrow(0x154e, c);
        PEReference(c);
        c = getcPE();
    } else if (!xSpace(c)) {
        arbThrow(0x151e, c);
    }
    for (;;) {
        // Here "%" has two meanings, so skipPeSpc() cannot be used. A name start after it makes a
        // reference, as in "%pe;", and the loop goes on in the replacement text. In "% name" the
        // space shows a parameter-entity declaration instead.
        if (c == '%') {
            c = getcPE();
            if (xNameStart(c)) {
                PEReference(c);
                c = getcPE();
                continue;
            }
            c = skipPeMustSpc(c, 0x1520);
            checkStop();
            m_handler->OnStartParamEntityDeclaration();
            PEDecl(c);
            return;
        }
        if (xNameStart(c)) {
            checkStop();
            m_handler->OnStartGeneralEntityDeclaration();
            GEDecl(c);
            return;
        }
        if (xSpace(c)) {
            c = getcPE();
            continue;
        }
        arbThrow(0x151f, c);
    }
}

void CWynDocParserBaseImpl::PEDecl(int c) {
    if (!xNameStart(c)) arbThrow(0x1523, c);
    c = collect(c);
    checkStop();
    {
        CVovidString name = accString(nameAlloc());
        m_handler->OnFindParamEntityDeclarationName(name);
    }
    c = skipPeMustSpc(c, 0x1532);
    if (isQuote(c))
        EntityValue(c);
    else if (c == 'S' || c == 'P')
        ExternalId(c);
    else
        arbThrow(0x1533, c);
    // EntityValue() and ExternalId() both stop on the closing quote, so the next unit is read
    // here. No NDATA part is accepted: an "N" at this point fails with 0x1524.
    c = skipPeSpc(getcPE());
    if (c != '>') arbThrow(0x1524, c);
    checkStop();
    m_handler->OnEndParamEntityDeclaration();
}

void CWynDocParserBaseImpl::GEDecl(int c) {
    c = collect(c);
    checkStop();
    {
        CVovidString name = accString(nameAlloc());
        m_handler->OnFindGeneralEntityDeclarationName(name);
    }
    c = skipPeMustSpc(c, 0x1522);
    if (isQuote(c)) {
        EntityValue(c);
        c = getcPE();
    } else if (c == 'S' || c == 'P') {
        ExternalId(c);
        c = getcPE();
        // NDATA needs white space or a reference before it. An "N" directly after the closing
        // quote is refused with 0x1531. Only the external form gets here, so an entity with a
        // literal value cannot take NDATA.
        if (xSpace(c) || c == '%') {
            c = skipPeSpc(c);
            if (c == 'N') c = NDataDecl(c);
        } else if (c == 'N') {
            arbThrow(0x1531, c);
        }
    } else {
        arbThrow(0x1525, c);
    }
    c = skipPeSpc(c);
    if (c != '>') arbThrow(0x1521, c);
    checkStop();
    m_handler->OnEndGeneralEntityDeclaration();
}

// Builds the replacement text of an entity: parameter entities and character references are
// resolved, general entity references are kept as written. With c standing for "x", the literal
// "&#65;&b;%c;" gives "A&b;x".
void CWynDocParserBaseImpl::EntityValue(int q) {
    const int depth = m_layerDepth;
    // While the flag is set PEReference() adds no spaces, which would otherwise become part of the
    // value. The destructor restores the former state on every exit, an exception included.
    struct Inside {
        bool& flag;
        bool saved;
        explicit Inside(bool& f) : flag(f), saved(f) { flag = true; }
        ~Inside() { flag = saved; }
    } inside(m_inEntityValue);
    checkStop();
    m_handler->OnStartEntityLiteral();
    m_acc.length = 0;
    for (;;) {
        int c = getcPE();
        // A quote of the same kind that comes from a parameter entity's text lies on a deeper
        // layer and is data, so the depth is compared too.
        if (c == q && m_layerDepth == depth) break;
        if (c == '%') {
            c = getcPE();
            if (!xNameStart(c)) arbThrow(0x154e, c);
            PEReference(c);
            continue;
        }
        if (c == '&') {
            c = getcPE();
            if (c == '#') {
                // The character goes into the value as it is, "&" and "<" included: what
                // the value spells is only parsed when a reference uses it (XML 1.0 section
                // 4.3.2), where a broken reference is refused as in any other text.
                CharRef();
                appendAcc(m_charRef[0]);
                // The second unit is used for a character that needs two, as a surrogate pair
                // does: U+1F600 is D83D DE00 in UTF-16.
                if (m_charRef[1]) appendAcc(m_charRef[1]);
            } else if (xNameStart(c)) {
                appendAcc('&');
                do {
                    appendAcc(c);
                    c = getcPE();
                } while (xNameChar(c));
                if (c != ';') arbThrow(0x141e, c);
                appendAcc(';');
            } else {
                arbThrow(0x142b, c);
            }
            continue;
        }
        if (!xChar(c)) arbThrow(0x1526, c);
        appendAcc(c);
    }
    checkStop();
    {
        CVovidString value = accString(valueAlloc());
        m_handler->OnFindEntityLiteral(value);
    }
    checkStop();
    m_handler->OnEndEntityLiteral();
}

// ---------------------------------------------------------------- external ids and notations

// The current unit must open a literal; reads it through its closing delimiter into acc.
void CWynDocParserBaseImpl::literal(int c, bool pubid, unsigned short quoteCode,
                                    unsigned short charCode) {
    if (!isQuote(c)) arbThrow(quoteCode, c);
    const int quote = c;
    m_acc.length = 0;
    // Neither "%" nor "&" starts a reference here, and the other kind of quote is ordinary data,
    // subject to the character test. An empty literal leaves m_acc empty. The closing quote stays
    // the current unit, so the caller reads on from there.
    for (c = getcPE(); c != quote; c = getcPE()) {
        if (pubid ? !CXmlCType::isPubidChar(c) : !xChar(c)) arbThrow(charCode, c);
        appendAcc(c);
    }
}

void CWynDocParserBaseImpl::ExternalId(int c) {
    c = collect(c);
    // The callers have seen "S" or "P" at c, and collect() stores at least that unit, so the first
    // element is set. It selects the expected keyword and with it the error code for a misspelt
    // one.
    if (m_acc.data[0] == 'S') {
        if (!accEquals(u"SYSTEM")) arbThrow(0x152B, c);
        checkStop();
        m_handler->OnFindExternalID(H::DTD_SYSTEM);
    } else {
        if (!accEquals(u"PUBLIC")) arbThrow(0x152C, c);
        checkStop();
        m_handler->OnFindExternalID(H::DTD_PUBLIC);
        c = skipPeMustSpc(c, 0x152D);
        literal(c, true, 0x152E, 0x152F);
        checkStop();
        {
            CVovidString id = CXmlUtility::normalizeAsPubid(accString(nameAlloc()));
            m_handler->OnFindPublicLiteral(id);
        }
        c = getcPE();
    }
    // Both forms meet here: a system literal is required after SYSTEM and also after the public
    // literal. The method ends on the closing quote.
    c = skipPeMustSpc(c, 0x1528);
    literal(c, false, 0x1529, 0x152A);
    checkStop();
    CVovidString systemId = accString(valueAlloc());
    m_handler->OnFindSystemLiteral(systemId);
}

// Reads PUBLIC and its literal without asking for a system literal, which ExternalId() would
// insist on. NotationDecl() needs this because a notation may have a public identifier alone.
void CWynDocParserBaseImpl::PublicID(int c) {
    c = collect(c);
    if (!accEquals(u"PUBLIC")) arbThrow(0x152C, c);
    checkStop();
    m_handler->OnFindExternalID(H::DTD_PUBLIC);
    c = skipPeMustSpc(c, 0x152D);
    literal(c, true, 0x152E, 0x152F);
    checkStop();
    CVovidString id = CXmlUtility::normalizeAsPubid(accString(nameAlloc()));
    m_handler->OnFindPublicLiteral(id);
}

int CWynDocParserBaseImpl::NDataDecl(int c) {
    c = collect(c);
    if (!accEquals(u"NDATA")) arbThrow(0x1530, c);
    c = skipPeMustSpc(c, 0x1530);
    if (!xNameStart(c)) arbThrow(0x1531, c);
    c = collect(c);
    checkStop();
    CVovidString name = accString(nameAlloc());
    m_handler->OnFindNDATADeclaredName(name);
    // Unlike ExternalId(), this returns the unit after the construct, since the end of the name is
    // found by reading past it.
    return c;
}

void CWynDocParserBaseImpl::NotationDecl(int c) {
    checkStop();
    m_handler->OnStartNotationDeclaration();
    c = skipPeMustSpc(c, 0x1549);
    if (!xNameStart(c)) arbThrow(0x154A, c);
    c = collect(c);
    checkStop();
    CVovidString name = accString(nameAlloc());
    m_handler->OnFindNotationName(name);
    c = skipPeMustSpc(c, 0x154B);
    if (c == 'P') {
        PublicID(c);
        c = getcPE();
        // The system literal is optional but must be set off by white space. In a declaration with
        // the two literals side by side, the second quote reaches the test for ">" and fails with
        // 0x154C.
        if (xSpace(c) || c == '%') {
            c = skipPeSpc(c);
            if (isQuote(c)) {
                literal(c, false, 0x1529, 0x152A);
                checkStop();
                CVovidString systemId = accString(valueAlloc());
                m_handler->OnFindSystemLiteral(systemId);
                c = getcPE();
            }
        }
    } else if (c == 'S') {
        ExternalId(c);
        c = getcPE();
    } else {
        arbThrow(0x154D, c);
    }
    c = skipPeSpc(c);
    if (c != '>') arbThrow(0x154C, c);
    checkStop();
    m_handler->OnEndNotationDeclaration();
}

}  // namespace RAVAZ
