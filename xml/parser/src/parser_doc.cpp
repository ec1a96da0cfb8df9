// Productions of the document: prolog, declarations, elements, content, references,
// CDATA sections, processing instructions, comments, the epilogue and entity texts.
#include "charclass_tables.h"
#include "markscan/chartype.h"
#include "markscan/parser.h"
#include "parser_inl.h"

namespace RAVAZ {

namespace {

// The five predefined entities: a pointer to the replacement, or to the leading 0.
const char16_t kPredefined[6] = {0, u'<', u'>', u'&', u'\'', u'"'};

}  // namespace

// Takes the unit already read and returns the first one that is not white space, which is c itself
// when there is none. The same call therefore serves where space is optional; where it is
// required, callers test xSpace(c) first.
int CWynDocParserBaseImpl::skipSpace(int c) {
    while (xSpace(c)) c = getc();
    return c;
}

// Appends c and the name characters after it; returns the first unit after the name.
int CWynDocParserBaseImpl::collectName(Growable& g, int c) {
    if (g.length == g.capacity) grow(g);
    g.data[g.length++] = static_cast<char16_t>(c);
    // Names hold no line ends: copy straight out of the buffer while it lasts.
    for (;;) {
        // The run skips getc(), so its columns are added by hand. m_pos is left on the last unit
        // copied, so that getc() steps onto the next one and refills if the buffer ended there. If
        // that unit is still a name character, the buffer had cut the name in two and the loop
        // goes round again.
        int p = m_pos + 1;
        const int start = p;
        while (p < m_end && xNameChar(m_buf[p])) ++p;
        int n = p - start;
        while (g.length + n > g.capacity) grow(g);
        for (int i = 0; i < n; ++i) g.data[g.length + i] = m_buf[start + i];
        g.length += n;
        m_column += n;
        m_pos = p - 1;
        c = getc();
        if (!xNameChar(c)) return c;
        if (g.length == g.capacity) grow(g);
        g.data[g.length++] = static_cast<char16_t>(c);
    }
}

// ---------------------------------------------------------------- prolog

int CWynDocParserBaseImpl::prolog() {
    // The return value is the first unit of the root element's name, its "<" already consumed;
    // Parse() checks it and passes it to element(). An XML declaration is taken only when "<" is
    // the very first unit: after a single leading space, PITarget() refuses the name "xml" with
    // 0x1446.
    m_handler->OnStartDocument();
    int c = startRead(false);
    // True when a construct has been consumed and the loop must read on. It stays false while c
    // holds a unit nobody has handled yet, as after leading white space, because another read
    // would lose that unit.
    bool construct = false;
    if (c == '<') {
        setTopAtLast();
        setTailAtLast();
        int d = getc();
        if (d == '?') {
            int e = getc();
            if (!xNameStart(e)) arbThrow(0x143E, e);
            m_acc.length = 0;
            c = collectName(m_acc, e);
            if (accEquals(u"xml")) {
                XmlDecl(c);
            } else {
                // Only the exact spelling "xml" opens a declaration; other mixtures of case are
                // refused. The encoding is fixed after this test, since until the name was known a
                // declaration could still have named another one.
                if (isXmlAnyCase(m_acc.data, m_acc.length)) arbThrow(0x143E, c);
                fixEncoding();
                checkStop();
                CVovidString target = accString(nameAlloc());
                m_handler->OnFindProcessingInstructionTarget(target);
                PI(c);
            }
            construct = true;
        } else {
            fixEncoding();
            int r = PrologMarkUpOpen(d);
            if (r != '>') return r;
            construct = true;
        }
    } else if (xSpace(c)) {
        fixEncoding();
        c = whiteSpaceRun(c);
    }
    for (;;) {
        if (construct) {
            c = startRead(false);
            if (xSpace(c)) c = whiteSpaceRun(c);
        }
        if (c != '<') arbThrow(0x1424, c);
        setTopAtLast();
        setTailAtLast();
        int d = getc();
        int r = PrologMarkUpOpen(d);
        if (r != '>') return r;
        construct = true;
    }
}

// Returns ">" when a whole construct has been read, or the first unit of a name when the root
// element begins. A name cannot start with ">", so prolog() can tell the two apart.
int CWynDocParserBaseImpl::PrologMarkUpOpen(int c) {
    if (c == '?') {
        PITarget();
        return '>';
    }
    if (c == '!') {
        int d = getc();
        if (d == '-') {
            Comment();
        } else if (d == 'D') {
            m_acc.length = 0;
            // The "D" was consumed to choose this branch. It is put back by hand because
            // doctypedecl() reads on from the next unit and compares the accumulator with the
            // whole word.
            appendAcc('D');
            doctypedecl();
        } else {
            arbThrow(0x1437, d);
        }
        return '>';
    }
    if (c == '/') arbThrow(0x1426, c);
    if (xNameStart(c)) return c;
    arbThrow(0x1437, c);
}

// ---------------------------------------------------------------- XML and text declarations

// kind 0 version, 1 encoding, 2 standalone; the keyword's first letter is the current unit.
int CWynDocParserBaseImpl::pseudoAttribute(const char16_t* keyword, int kind) {
    // Keyword, "=", quote and value are read in turn, and each failure takes its code from the row
    // of this kind: encoding="" reaches the closing quote with an empty accumulator and throws
    // 0x1416. On return m_pos is on the closing quote, so the caller reads the next unit itself.
    setTopAtLast();
    m_acc.length = 0;
    appendAcc(keyword[0]);
    static const unsigned short kCodes[3][5] = {
        // keyword, "=", quote, closing quote, empty
        {0x144A, 0x1438, 0x1439, 0x1439, 0x143A},
        {0x1419, 0x1417, 0x1418, 0x1415, 0x1416},
        {0x142E, 0x142D, 0x142F, 0x1430, 0x1431},
    };
    const unsigned short* code = kCodes[kind];
    int c = getc();
    while (CXmlCType::isAsciiLower(c)) {
        appendAcc(c);
        c = getc();
    }
    if (!accEquals(keyword)) arbThrow(code[0], c);
    c = skipSpace(c);
    if (c != '=') arbThrow(code[1], c);
    c = skipSpace(getc());
    if (c != '"' && c != '\'') arbThrow(code[2], c);
    int quote = c;
    m_acc.length = 0;
    for (;;) {
        c = getc();
        bool ok = kind == 0   ? CXmlCType::isVersionNumChar(c)
                  : kind == 1 ? CXmlCType::isEncNameChar(c)
                              : CXmlCType::isAsciiLower(c);
        // The loop ends at the first unit the value may not hold, which can be the right quote,
        // the other quote or a stray character. The comparison with the opening quote below
        // separates them: version="1.0' throws 0x1439.
        if (!ok) break;
        appendAcc(c);
    }
    if (c != quote) arbThrow(code[3], c);
    if (m_acc.length == 0) arbThrow(code[4], c);
    // The loop lets through any run of lower-case letters, so a value such as "maybe" is stopped
    // only here.
    if (kind == 2 && !accEquals(u"yes") && !accEquals(u"no")) arbThrow(0x142F, c);
    setTailAtLast();
    CVovidString value = accString(valueAlloc());
    checkStop();
    if (kind == 0) {
        m_handler->OnFindVersion(value);
    } else if (kind == 2) {
        m_handler->OnFindStandalone(value);
    } else {
        m_handler->OnFindEncoding(value);
        // The handler hears the name before the reader is switched to it. Two failures of the
        // switch are turned into errors of the declaration; others pass on with their own code.
        try {
            setEncoding(value);
        } catch (const CQnDOMException& e) {
            if (e.WCode() == 0x113E) throw CQnDOMException(0x1440);
            if (e.WCode() == 0x1143) arbThrow(0x1418, quote);
            throw;
        }
    }
    return quote;
}

int CWynDocParserBaseImpl::XmlDecl(int c) {
    if (!xSpace(c)) arbThrow(0x143F, c);
    checkStop();
    m_handler->OnStartXmlDecl();
    c = skipSpace(c);
    if (c != 'v') arbThrow(0x1427, c);
    VersionInfo();
    // Each further pseudo-attribute needs white space before it; without it
    // the declaration must end there.
    c = getc();
    // Remembers whether white space came before c, which is lost once skipSpace() has run. In
    // version="1.0"encoding="..." c is "e" but spaced is false, so endDecl() gets the "e" and
    // throws 0x143D. After the encoding it is worked out afresh for "standalone".
    bool spaced = xSpace(c);
    if (spaced) {
        c = skipSpace(c);
        if (c == 'e') {
            EncodingDecl();
            c = getc();
            spaced = xSpace(c);
            if (spaced) c = skipSpace(c);
        }
        if (spaced && c == 's') {
            SDDecl();
            c = skipSpace(getc());
        }
    }
    endDecl(c, 0x143D, 0x143C);
    m_handler->OnEndXmlDecl();
    return '>';
}

// Reads the "?>" that closes an XML or text declaration from c, then fixes the encoding.
void CWynDocParserBaseImpl::endDecl(int c, unsigned short noQuestion, unsigned short noClose) {
    if (c != '?') arbThrow(noQuestion, c);
    c = getc();
    if (c != '>') arbThrow(noClose, c);
    fixEncoding();
    setTopAtLast();
    setTailAtLast();
    m_acc.length = 0;
    checkStop();
}

void CWynDocParserBaseImpl::TextDecl(int c) {
    if (!xSpace(c)) arbThrow(0x1419, c);
    checkStop();
    m_handler->OnStartTextDeclaration();
    c = skipSpace(c);
    // Here the version is optional and the encoding required, the reverse of XmlDecl(). An
    // external entity that starts with <?xml version="1.0"?> fails below with 0x1444, as "?" comes
    // where the space before "encoding" is due.
    if (c == 'v') {
        VersionInfo();
        c = getc();
        if (!xSpace(c)) arbThrow(0x1444, c);
        c = skipSpace(c);
    }
    if (c != 'e') arbThrow(0x1444, c);
    EncodingDecl();
    c = skipSpace(getc());
    endDecl(c, 0x1445, 0x1445);
    m_handler->OnEndTextDeclaration();
}

// ---------------------------------------------------------------- document type declaration

int CWynDocParserBaseImpl::doctypedecl() {
    int c = getc();
    while (CXmlCType::isAsciiUpper(c)) {
        appendAcc(c);
        c = getc();
    }
    if (!accEquals(u"DOCTYPE")) arbThrow(0x1412, c);
    // The prolog loop takes constructs in any number, so this flag is what limits a document to
    // one declaration; a second one throws 0x1413.
    if (m_doctypeSeen) arbThrow(0x1413, c);
    m_doctypeSeen = true;
    checkStop();
    m_handler->OnStartDOCTYPE();
    if (!xSpace(c)) arbThrow(0x1411, c);
    c = skipSpace(c);
    if (!xNameStart(c)) arbThrow(0x142c, c);
    setTopLocation();
    c = collectName(m_acc, c);
    setTailAtPrevious();  // the name's last unit
    checkStop();
    {
        CVovidString name = accString(nameAlloc());
        m_handler->OnFindRootElementDecl(name);
    }
    m_acc.length = 0;
    c = skipSpace(c);
    // When c starts neither "SYSTEM" nor "PUBLIC" it comes back unchanged. The tests for "[" and
    // ">" below therefore work the same with or without an external identifier.
    c = DoctypeExternalId(c);
    if (c == '[') {
        InternalDtd();
        c = skipSpace(getc());
    }
    if (c != '>') arbThrow(0x1411, c);
    setTopLocation();
    setTailAtLast();
    checkStop();
    m_handler->OnEndDOCTYPE();
    return '>';
}

int CWynDocParserBaseImpl::DoctypeExternalId(int c) {
    CVovidString publicId;
    setTopLocation();
    if (c == 'S') {
        c = collectName(m_acc, c);
        if (!accEquals(u"SYSTEM") || !xSpace(c)) arbThrow(0x152b, c);
    } else if (c == 'P') {
        c = collectName(m_acc, c);
        if (!accEquals(u"PUBLIC") || !xSpace(c)) arbThrow(0x152c, c);
        c = skipSpace(c);
        if (c != '"' && c != '\'') arbThrow(0x152e, c);
        int quote = c;
        m_acc.length = 0;
        for (c = getc(); c != quote; c = getc()) {
            if (!CXmlCType::isPubidChar(c)) arbThrow(0x152f, c);
            appendAcc(c);
        }
        // The public identifier must be copied out now: the system identifier is collected in the
        // same accumulator, which is reset before it is read.
        publicId = CXmlUtility::normalizeAsPubid(accString(nameAlloc()));
        c = getc();
        if (!xSpace(c)) arbThrow(0x1420, c);
    } else {
        return c;
    }
    c = skipSpace(c);
    if (c != '"' && c != '\'') arbThrow(0x1529, c);
    int quote = c;
    m_acc.length = 0;
    // White space inside the quotes is kept as it is, unlike in the public identifier. If the
    // input ends within the literal, arbThrow() reports 0x1448 in place of the code given.
    for (c = getc(); c != quote; c = getc()) {
        if (!xChar(c)) arbThrow(0x152a, c);
        appendAcc(c);
    }
    setTailAtLast();
    checkStop();
    CVovidString systemId = accString(valueAlloc());
    if (publicId.isEmpty()) publicId = CVovidString(nameAlloc(), char16_t(0));
    m_handler->OnFindExternalDTD(systemId, publicId);
    return skipSpace(getc());
}

// ---------------------------------------------------------------- elements

void CWynDocParserBaseImpl::popName() {
    // m_names is a stack of open element names laid end to end, and m_nameStarts holds where each
    // begins. With "doc" and "item" open the starts are 0 and 3 and the length is 7; a pop cuts
    // the length back to 3. The depth of this parser and that of the document must fall together.
    --m_depth;
    --m_budget->elementDepth;
    m_names.length = m_nameStarts[m_depth];
}

// Reads a start tag from the first unit of its name ("<" consumed); true when content
// follows, false for an empty-element tag (whose events are complete).
bool CWynDocParserBaseImpl::startTag(int c) {
    // c is the first unit of the name, so the unit before it is the "<" where the tag begins.
    setTopAtPrevious();
    // The depth counts the open elements of the whole document, those of the
    // replacement texts being read included.
    if (m_budget->elementDepth >= m_limits.maxElementDepth) limitReached(kXmlErrElementDepth);
    if (m_depth == m_nameStartsCapacity) {
        auto* p = static_cast<int*>(
            m_work->Realloc(m_nameStarts, 2 * m_nameStartsCapacity * sizeof(int)));
        if (!p) throw CQnDOMException(0x1102);
        m_nameStarts = p;
        m_nameStartsCapacity *= 2;
    }
    // An offset and not a pointer, because collectName() may grow m_names and move it. The address
    // is worked out again for each event below.
    int start = m_names.length;
    m_nameStarts[m_depth++] = start;
    ++m_budget->elementDepth;
    c = collectName(m_names, c);
    checkStop();
    m_handler->OnStartElement(m_names.data + start, m_names.length - start);
    // Each pass starts on the unit after the name or after an attribute's closing quote. An
    // attribute needs white space before it: in a="1"b="2" the "b" ends up at the xSpace() test
    // and throws 0x1432. Space before ">" or "/" is allowed, and the next pass handles those.
    for (;;) {
        if (c == '>') {
            setTopAtLast();
            setTailAtLast();
            checkStop();
            m_handler->OnCloseSTag(m_names.data + start, m_names.length - start, false);
            return true;
        }
        if (c == '/') {
            c = getc();
            if (c != '>') arbThrow(0x1414, c);
            setTopAtLast();
            setTailAtLast();
            checkStop();
            m_handler->OnCloseSTag(m_names.data + start, m_names.length - start, true);
            checkStop();
            // An empty-element tag ends its element here, so no ETag() follows and the caller must
            // not pop the name. popName() comes after the event, which still points at the name.
            m_handler->OnEndElement(m_names.data + start, m_names.length - start);
            popName();
            return false;
        }
        if (!xSpace(c)) arbThrow(0x1432, c);
        c = skipSpace(c);
        if (xNameStart(c)) {
            Attribute(c);
            c = getc();
        } else if (c != '>' && c != '/') {
            arbThrow(0x1432, c);
        }
    }
}

// The value reaches the handler in pieces between OnStartAttribute and OnEndAttribute: x&lt;y
// gives "x", "<" and "y". An empty value gives no piece at all, since reportSpan() ignores an
// empty span. On return m_pos is on the closing delimiter.
void CWynDocParserBaseImpl::Attribute(int c) {
    m_acc.length = 0;
    setTopAtLast();
    c = collectName(m_acc, c);
    setTailAtLast();
    checkStop();
    m_handler->OnStartAttribute(m_acc.data, m_acc.length);
    c = skipSpace(c);
    if (c != '=') arbThrow(0x1405, c);
    c = skipSpace(getc());
    if (c != '"' && c != '\'') arbThrow(0x1406, c);
    const int delimiter = c;
    c = startRead(true);
    for (;;) {
        if (c == delimiter) break;
        // "]" is not a content unit for xContent(), because contentLoop() has to watch for "]]>".
        // In a value it is ordinary text and is let in by name.
        if (c != END && (c == ']' || xContent(c))) {
            c = scanAttValue(delimiter);
            continue;
        }
        if (c != '&') arbThrow(0x1404, c);
        endTextAtLast(true);
        c = getc();
        if (c == '#') {
            attCharRef();
        } else if (xNameStart(c)) {
            const char16_t* p = EntityRef(c);
            checkStop();
            // EntityRef() gives a pointer to the replacement unit of a predefined entity, or to a
            // 0 for any other name. The other names go to the handler unexpanded.
            if (*p) {
                m_handler->OnFindAttributeValue(p, 1);
            } else {
                reportEntityName();
            }
        } else {
            arbThrow(0x142b, c);
        }
        c = startRead(true);
    }
    endTextAtLast(true);
    checkStop();
    m_handler->OnEndAttribute();
}

// "&#" in an attribute value or default: reports the character reference. A reference to
// "<" is taken like any other: the value then holds "<" as data.
void CWynDocParserBaseImpl::attCharRef() {
    CharRef();
    checkStop();
    m_handler->OnFindCharacterReference(m_charRef);
    // m_charRef is overwritten by the next character reference, so the handler is flushed first,
    // just as fill() flushes it before reusing the input buffer.
    m_handler->Flush();
}

void CWynDocParserBaseImpl::ETag() {
    // Needs an open element: m_depth must be at least 1, which contentLoop() checks. The name is
    // compared unit by unit with the innermost one on the stack and never collected, so the
    // pointer into m_names stays good. The caller calls popName() afterwards, because OnEndElement
    // still needs the name.
    const int start = m_nameStarts[m_depth - 1];
    const int length = m_names.length - start;
    const char16_t* name = m_names.data + start;
    int c = getc();
    if (c != name[0]) arbThrow(xNameStart(c) ? 0x141d : 0x141c, c);
    for (int i = 1; i < length; ++i) {
        c = getc();
        if (c != name[i]) arbThrow(0x141d, c);
    }
    c = getc();
    // All the units matched, but the name in the end tag may be longer: </ab> closing <a> is
    // caught here.
    if (xNameChar(c)) arbThrow(0x141d, c);
    c = skipSpace(c);
    if (c != '>') arbThrow(0x141b, c);
    setTailAtLast();
    checkStop();
    m_handler->OnEndElement(name, length);
}

int CWynDocParserBaseImpl::element(int c) {
    // For an empty-element tag, startTag() has already reported the end and popped the name, so
    // there is no content to read.
    if (!startTag(c)) return '>';
    int r = contentLoop(startRead(false), 1);
    if (r == END) unexpectedEof();
    return r;
}

int CWynDocParserBaseImpl::content() {
    return contentLoop(startRead(false), 0);
}

// Character data, markup and references. With fromElement set it returns ">" when the
// element opened by element() ends; otherwise it runs to the end of the input.
int CWynDocParserBaseImpl::contentLoop(int c, int fromElement) {
    for (;;) {
        if (c == END) {
            // Only the text of an entity may end here, and only with no element of its own left
            // open.
            if (m_depth > 0 || m_entityType == kDocument) unexpectedEof();
            return END;
        }
        if (xContent(c)) {
            c = scanContent();
            continue;
        }
        if (c == '<') {
            m_tail = m_pos - 1;
            checkStop();
            endTextAtLast(false);
            m_acc.length = 0;
            int d = getc();
            if (d == '?') {
                PITarget();
            } else if (d == '!') {
                commentOrCData();
            } else if (d == '/') {
                // m_depth counts the elements opened by this parser alone. An entity whose text is
                // "</a>" therefore fails with 0x1426 even when the reference stands inside an <a>
                // element.
                if (m_depth == 0) arbThrow(0x1426, d);
                ETag();
                popName();
                if (fromElement && m_depth == 0) return '>';
            } else if (xNameStart(d)) {
                // The result is not needed: child elements are read by this same loop and not by
                // recursion, and the name stack records how deep it is. Nesting in the markup thus
                // costs no call stack.
                startTag(d);
            } else {
                arbThrow(0x1437, d);
            }
            c = startRead(false);
            continue;
        }
        if (c == '&') {
            endTextAtLast(false);
            m_acc.length = 0;
            int d = getc();
            if (d == '#') {
                CharRef();
                checkStop();
                // A character above 0xFFFF is stored as two units, and m_charRef[1] is 0 for the
                // others, so it also tells the length.
                m_handler->OnFindText(m_charRef, m_charRef[1] ? 2 : 1);
                m_handler->Flush();
            } else if (xNameStart(d)) {
                const char16_t* p = EntityRef(d);
                checkStop();
                if (*p) {
                    m_handler->OnFindText(p, 1);
                } else {
                    reportEntityName();
                }
            } else {
                arbThrow(0x142b, d);
            }
            c = startRead(false);
            continue;
        }
        // Looks for "]]>", which text may not contain. A single "]" stays in the pending span and
        // the loop goes on, so "]>" passes; after two or more, a ">" throws 0x1449. advanceSpan()
        // reports the span before a refill, so the brackets may already have been sent as text
        // when the error comes.
        if (c == ']') {
            c = advanceSpan();
            if (c != ']') continue;
            while (c == ']') c = advanceSpan();
            if (c == '>') arbThrow(0x1449, c);
            continue;
        }
        arbThrow(0x140a, c);
    }
}

// ---------------------------------------------------------------- references and CDATA

void CWynDocParserBaseImpl::CDSect() {
    m_acc.length = 0;
    int c = getc();
    while (xNameChar(c)) {
        appendAcc(c);
        c = getc();
    }
    if (!accEquals(u"CDATA") || c != '[') arbThrow(0x1407, c);
    m_acc.length = 0;
    c = getc();
    for (;;) {
        if (c == ']') {
            int c2 = getc();
            if (c2 == ']') {
                int c3 = getc();
                // Of a longer run of "]" only the last two can belong to the closing "]]>", so
                // each further one moves an earlier one into the text: "a]]]>" yields "a]". If
                // something else follows the run, the two held back are appended below.
                while (c3 == ']') {
                    appendAcc(']');
                    c3 = getc();
                }
                if (c3 == '>') break;
                appendAcc(']');
                appendAcc(']');
                c = c3;
            } else {
                appendAcc(']');
                c = c2;
            }
            continue;
        }
        if (!xChar(c)) arbThrow(0x1408, c);
        appendAcc(c);
        c = getc();
    }
    setTailAtLast();
    checkStop();
    CVovidString text = accString(valueAlloc());
    m_handler->OnFindCDataSection(text);
}

int CWynDocParserBaseImpl::CharRef() {
    m_ent.length = 0;
    int c = getc();
    int radix = 10;
    if (c == 'x') {
        radix = 16;
        c = getc();
    } else if (!CXmlCType::isAsciiDigit(c)) {
        arbThrow(0x1409, c);
    }
    bool zeros = false;
    // Leading zeros are dropped so that they do not count against the length limit below:
    // &#0000000000065; is still "A". For a value of zero a single "0" is kept, which sets it apart
    // from a reference without digits.
    while (c == '0') {
        zeros = true;
        c = getc();
    }
    if (zeros && c == ';') {
        appendEnt('0');
    } else {
        while (radix == 10 ? CXmlCType::isAsciiDigit(c) : CXmlCType::isAsciiXdigit(c)) {
            appendEnt(c);
            c = getc();
        }
        if (c != ';') arbThrow(0x1409, c);
    }
    // Ten decimal or eight hexadecimal digits always fit in a long long, so the sum below cannot
    // overflow.
    if (m_ent.length > (radix == 10 ? 10 : 8)) arbThrow(0x140c, c);
    long long v = 0;
    for (int i = 0; i < m_ent.length; ++i) {
        unsigned d = m_ent.data[i];
        // Setting bit 0x20 folds "A" to "F" onto lower case: "F" is 0x46, becomes 0x66, and gives
        // 5 + 10 = 15.
        d = d <= '9' ? d - '0' : (d | 0x20) - 'a' + 10;
        v = v * radix + d;
    }
    // Where unsigned long has 32 bits the cast below would wrap: 4294967361 is 2^32 + 65 and would
    // pass as "A". The cap prevents that.
    if (v > 0x7FFFFFFF) v = 0x7FFFFFFF;
    if (m_ent.length == 0 || !CXmlCType::isUcs4Char(static_cast<unsigned long>(v)))
        arbThrow(0x140b, c);
    if (v <= 0xFFFF) {
        m_charRef[0] = static_cast<char16_t>(v);
        m_charRef[1] = 0;
    } else {
        // Splits the value into a surrogate pair. For 0x1F600, 0xF600 >> 10 is 0x3D, which gives
        // 0xD83D; the low ten bits are 0x200, which gives 0xDE00.
        m_charRef[0] = static_cast<char16_t>(0xD800 + (((v - 0x10000) >> 10) & 0x3FF));
        m_charRef[1] = static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    }
    m_charRef[2] = 0;
    return static_cast<int>(v);
}

// Reports the reference to the general entity whose name EntityRef() left in m_ent.
void CWynDocParserBaseImpl::reportEntityName() {
    setTailAtLast();
    const unsigned long n = static_cast<unsigned long>(m_ent.length);
    // A run of references to the same entity shares one string; a new one is made only when the
    // name changes.
    if (!m_lastEntityName.equals(m_ent.data, n))
        m_lastEntityName = CVovidString(nameAlloc(), m_ent.data, n);
    // A copy of the handle: a reference reported while the handler reads this one keeps it.
    CVovidString name(m_lastEntityName);
    m_handler->OnFindEntityReference(name);
    m_handler->Flush();
}

const char16_t* CWynDocParserBaseImpl::EntityRef(int c) {
    // The name stays in m_ent for reportEntityName(). Nothing is looked up here: whether the
    // entity is declared plays no part in the result.
    m_ent.length = 0;
    c = collectName(m_ent, c);
    if (c != ';') arbThrow(0x141e, c);
    const char16_t* n = m_ent.data;
    switch (m_ent.length) {
        case 2:
            if (n[1] == 't' && n[0] == 'l') return kPredefined + 1;
            if (n[1] == 't' && n[0] == 'g') return kPredefined + 2;
            break;
        case 3:
            if (n[0] == 'a' && n[1] == 'm' && n[2] == 'p') return kPredefined + 3;
            break;
        case 4:
            if (n[0] == 'a' && n[1] == 'p' && n[2] == 'o' && n[3] == 's') return kPredefined + 4;
            if (n[0] == 'q' && n[1] == 'u' && n[2] == 'o' && n[3] == 't') return kPredefined + 5;
            break;
    }
    return kPredefined;
}

// ---------------------------------------------------------------- PIs and comments

// The tail location n units before the unit read last (the end of a comment's or a
// processing instruction's text).
void CWynDocParserBaseImpl::setTailBack(int n) {
    m_tail = m_pos - n;
    locateLast(m_tailLine, m_tailColumn);
    m_tailColumn -= n;
    if (m_tailColumn < 1 && m_tailLine > 1) {
        --m_tailLine;
        m_tailColumn += m_prevColumn + 1;
    }
}

int CWynDocParserBaseImpl::PITarget() {
    int c = getc();
    if (!xNameStart(c)) arbThrow(0x143e, c);
    m_acc.length = 0;
    c = collectName(m_acc, c);
    if (isXmlAnyCase(m_acc.data, m_acc.length)) {
        // prolog(), textDeclOrPI() and extLiteral() take a leading declaration themselves, so an
        // "xml" that arrives here is in the wrong place.
        if (accEquals(u"xml")) arbThrow(m_entityType == kDocument ? 0x1446 : 0x1447, c);
        arbThrow(0x143e, c);
    }
    checkStop();
    CVovidString target = accString(nameAlloc());
    m_handler->OnFindProcessingInstructionTarget(target);
    return PI(c);
}

int CWynDocParserBaseImpl::PI(int c) {
    m_acc.length = 0;
    if (c == '?') {
        c = getc();
        if (c != '>') arbThrow(0x1428, c);
    } else {
        if (!xSpace(c)) arbThrow(0x143e, c);
        c = skipSpace(c);
        setTopAtLast();
        for (;;) {
            if (c == '?') {
                int v = getc();
                if (v == '>') break;
                appendAcc('?');
                c = v;
                continue;
            }
            if (!xChar(c)) arbThrow(0x1429, c);
            appendAcc(c);
            c = getc();
        }
    }
    setTailBack(2);
    checkStop();
    CVovidString content = accString(nameAlloc());
    m_handler->OnFindProcessingInstructionContent(content);
    setTopAtLast();
    setTailAtLast();
    m_acc.length = 0;
    return '>';
}

int CWynDocParserBaseImpl::Comment() {
    // The caller has read "<!-" and this is the second hyphen. getcPE() reads through input
    // layers: when the text of one runs out, it is popped and reading goes on in the input below
    // it.
    int c = getcPE();
    if (c != '-') arbThrow(0x140f, c);
    checkStop();
    m_handler->OnStartComment();
    c = getcPE();
    setTopAtLast();
    m_acc.length = 0;
    for (;;) {
        if (c == '-') {
            int v = getcPE();
            if (v == '-') break;
            appendAcc('-');
            c = v;
            continue;
        }
        if (!xChar(c)) arbThrow(0x140d, c);
        appendAcc(c);
        c = getcPE();
    }
    c = getcPE();
    // Two hyphens must be followed by ">" at once, so a comment that ends in "--->" throws 0x140e.
    if (c != '>') arbThrow(0x140e, c);
    setTailBack(3);
    checkStop();
    {
        CVovidString text = accString(valueAlloc());
        m_handler->OnFindComment(text);
    }
    setTopAtLast();
    setTailAtLast();
    m_acc.length = 0;
    checkStop();
    m_handler->OnEndComment();
    return '>';
}

// ---------------------------------------------------------------- epilogue

void CWynDocParserBaseImpl::EpilogMisc() {
    int c = startRead(false);
    for (;;) {
        if (xSpace(c)) {
            c = whiteSpaceRun(c);
            continue;
        }
        // The end of the input is the normal way out. Besides white space, only comments and
        // processing instructions are accepted up to there.
        if (c == END) return;
        if (c != '<') arbThrow(0x1442, c);
        endTextAtLast(false);
        m_acc.length = 0;
        int d = getc();
        if (d == '?') {
            PITarget();
        } else if (d == '!') {
            int e = getc();
            if (e != '-') arbThrow(0x1443, e);
            Comment();
        } else {
            arbThrow(0x1443, d);
        }
        c = startRead(false);
    }
}

// ---------------------------------------------------------------- external entities

void CWynDocParserBaseImpl::extParsedEnt() {
    int c = startRead(false);
    // No text declaration can follow, so the encoding is fixed and c, already read, is handed to
    // the loop. An empty entity arrives as END, which contentLoop() accepts at depth 0.
    if (c != '<') {
        fixEncoding();
        contentLoop(c, 0);
        return;
    }
    int d = getc();
    if (d == '?') {
        int e = getc();
        if (!xNameStart(e)) arbThrow(0x143e, e);
        m_acc.length = 0;
        c = collectName(m_acc, e);
        textDeclOrPI(c);
    } else {
        fixEncoding();
        extGEFirstMarkUp(d);
    }
    // Whatever opened the entity has been consumed whole, an element with all its content
    // included; this reads the rest up to the end of the input.
    content();
}

// At the start of an external entity, with the name after "<?" in the accumulator and
// c the unit after it: reads the text declaration, or the processing instruction.
void CWynDocParserBaseImpl::textDeclOrPI(int c) {
    if (accEquals(u"xml")) {
        TextDecl(c);
        return;
    }
    if (isXmlAnyCase(m_acc.data, m_acc.length)) arbThrow(0x143e, c);
    fixEncoding();
    checkStop();
    CVovidString target = accString(nameAlloc());
    m_handler->OnFindProcessingInstructionTarget(target);
    PI(c);
}

// "<!" in content: reads the comment or CDATA section it opens.
void CWynDocParserBaseImpl::commentOrCData() {
    int c = getc();
    if (c == '-')
        Comment();
    else if (c == '[')
        CDSect();
    else
        arbThrow(0x1437, c);
}

void CWynDocParserBaseImpl::extGEFirstMarkUp(int c) {
    if (c == '!') {
        commentOrCData();
    } else if (c == '/') {
        checkStop();
        throw CQnDOMException(0x1426);
    } else if (xNameStart(c)) {
        element(c);
    } else {
        arbThrow(0x1437, c);
    }
}

void CWynDocParserBaseImpl::extLiteral() {
    m_acc.length = 0;
    int c = startRead(false);
    bool leadingLineEnd = c == '\n' || c == '\r';
    bool declared = false;
    if (c == '<') {
        // The opening units are collected along with the name, because without a declaration they
        // are the literal's own text and must still be reported.
        appendAcc('<');
        c = getc();
        if (c == '?') {
            appendAcc('?');
            c = getc();
            if (!xNameStart(c)) arbThrow(0x143e, c);
            c = collectName(m_acc, c);
            if (accEquals(u"<?xml")) {
                TextDecl(c);
                m_acc.length = 0;
                c = getc();
                declared = true;
            }
        }
    }
    if (!declared) fixEncoding();
    // startRead() has already reported a line end in first place; appending it would send it
    // twice.
    if (c != END && !leadingLineEnd) appendAcc(c);
    checkStop();
    if (m_acc.length > 0) m_handler->OnFindText(m_acc.data, m_acc.length);
    m_acc.length = 0;
    if (c == END) return;
    // The units up to m_pos were reported from the accumulator, so the span starts behind them.
    // advanceSpan() then reports the rest at each line end, before each refill and at the end of
    // the input, which leaves the loop without a body.
    m_top = m_pos + 1;
    while (advanceSpan() != END) {
    }
}

}  // namespace RAVAZ
