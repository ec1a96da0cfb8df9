// The XPath token table and lexer.
#include <cmath>

#include "styleproc/xpath.h"

namespace RAVAZ {

namespace {

// The four white space characters of XML. A no-break space is not among them and reads as part of
// a name.
bool isSpace(int c) {
    return c == 0x20 || c == 0x09 || c == 0x0A || c == 0x0D;
}
bool isDigit(int c) {
    return c >= '0' && c <= '9';
}
// Decides where a name ends. The hyphen is deliberately absent, so "a-b" is one name while "a+b"
// is three tokens. The 0 stands for the end of the text as next() reports it. A point and a colon
// end a name here, but readName and nextToken look at what follows and may still join them to it.
bool isDelimiter(int c) {
    switch (c) {
        case 0: case '!': case '"': case '$': case '\'': case '(': case ')': case '*':
        case '+': case ',': case '.': case '/': case ':': case '<': case '=': case '>':
        case '@': case '[': case ']': case '|':
            return true;
        default:
            return isSpace(c);
    }
}
// Masks off the low byte, which tells members of a family apart, and the 0x8000 bit, which is a
// flag read by nextToken and no part of the family.
int family(int code) {
    return code & 0x7F00;
}

// Being noreturn, it can end a branch of nextToken without a token code to return.
[[noreturn]] void lexError() {
    throw XSLTException(kXsltBadExpression);
}

}  // namespace

// ---------------------------------------------------------------------------
// Token table

const XPathTokenTable& XPathTokenTable::instance() {
    static const XPathTokenTable table;  // filled once, thread-safely
    return table;
}

XPathTokenTable::XPathTokenTable() : m_buckets(89) {
    static const struct {
        const char16_t* key;
        int code;
    } kEntries[] = {
        {u"(", kTokLeftParen}, {u")", kTokRightParen}, {u"[", kTokLeftBracket},
        {u"]", kTokRightBracket}, {u".", kTokDot}, {u"..", kTokDotDot}, {u"@", kTokAt},
        {u",", kTokComma}, {u"comment", kTokComment}, {u"text", kTokText},
        {u"processing-instruction", kTokProcessingInstruction}, {u"node", kTokNode},
        {u"and", kTokAnd}, {u"or", kTokOr}, {u"mod", kTokMod}, {u"div", kTokDiv},
        {u"/", kTokSlash}, {u"//", kTokDoubleSlash}, {u"|", kTokUnion}, {u"+", kTokPlus},
        {u"-", kTokMinus}, {u"=", kTokEqual}, {u"!=", kTokNotEqual}, {u"<", kTokLess},
        {u"<=", kTokLessEqual}, {u">", kTokGreater}, {u">=", kTokGreaterEqual},
        {u"*", kTokMultiply}, {u"ancestor", kTokAncestor},
        {u"ancestor-or-self", kTokAncestorOrSelf}, {u"attribute", kTokAttribute},
        {u"child", kTokChild}, {u"descendant", kTokDescendant},
        {u"descendant-or-self", kTokDescendantOrSelf}, {u"following", kTokFollowing},
        {u"following-sibling", kTokFollowingSibling}, {u"namespace", kTokNamespace},
        {u"parent", kTokParent}, {u"preceding", kTokPreceding},
        {u"preceding-sibling", kTokPrecedingSibling}, {u"self", kTokSelf},
        {u"\"", kTokStringDq}, {u"'", kTokStringSq}, {u"$", kTokVariable},
        {u"last", kFnLast}, {u"position", kFnPosition}, {u"count", kFnCount}, {u"id", kFnId},
        {u"local-name", kFnLocalName}, {u"namespace-uri", kFnNamespaceUri}, {u"name", kFnName},
        {u"string", kFnString}, {u"concat", kFnConcat}, {u"starts-with", kFnStartsWith},
        {u"contains", kFnContains}, {u"substring-before", kFnSubstringBefore},
        {u"substring-after", kFnSubstringAfter}, {u"substring", kFnSubstring},
        {u"string-length", kFnStringLength}, {u"normalize-space", kFnNormalizeSpace},
        {u"translate", kFnTranslate}, {u"boolean", kFnBoolean}, {u"not", kFnNot},
        {u"true", kFnTrue}, {u"false", kFnFalse}, {u"lang", kFnLang}, {u"number", kFnNumber},
        {u"sum", kFnSum}, {u"floor", kFnFloor}, {u"ceiling", kFnCeiling}, {u"round", kFnRound},
        {u"document", kFnDocument}, {u"key", kFnKey}, {u"format-number", kFnFormatNumber},
        {u"current", kFnCurrent}, {u"unparsed-entity-uri", kFnUnparsedEntityUri},
        {u"generate-id", kFnGenerateId}, {u"system-property", kFnSystemProperty},
        {u"function-available", kFnFunctionAvailable},
        {u"element-available", kFnElementAvailable},
    };
    for (const auto& e : kEntries) insert(e.key, e.code);
}

namespace {
// Takes the remainder at every step, so the value stays below the bucket count and a long key
// cannot overflow it. With 89 buckets "or" gives 111 % 89 = 22, then (22 * 64 + 114) % 89 = 9. The
// bucket count must not be zero.
std::size_t hashKey(const char16_t* p, std::size_t n, std::size_t buckets) {
    std::size_t h = 0;
    for (std::size_t i = 0; i < n; ++i) h = (h * 64 + p[i]) % buckets;
    return h;
}
}  // namespace

// Does not look for an existing key: of two equal keys the one inserted first would be found,
// since lookup takes the first match in a bucket.
void XPathTokenTable::insert(const char16_t* key, int code) {
    const std::size_t n = m_buckets.size();
    // Grows before the load passes three quarters. 89 buckets hold 66 entries (limit 66.75); the
    // 67th makes it 2 * 89 + 1 = 179, which is enough for the rest of the table.
    if (static_cast<double>(m_entries.size() + 1) > static_cast<double>(n) * 0.75) {
        std::vector<std::vector<Entry>> old;
        old.swap(m_buckets);
        m_buckets.resize(2 * n + 1);
        // A key's bucket depends on the bucket count, so every entry has to be hashed again and
        // not just moved across.
        for (auto& bucket : old)
            for (Entry& e : bucket)
                m_buckets[hashKey(e.key.data(), e.key.size(), m_buckets.size())].push_back(e);
    }
    const std::u16string k(key);
    m_buckets[hashKey(k.data(), k.size(), m_buckets.size())].push_back({k, code});
    // A second copy on the heap, whose address holds while the vectors grow. m_entries must not
    // point into the buckets, because growth replaces those entries.
    m_storage.push_back(std::make_unique<Entry>(Entry{k, code}));
    m_entries.push_back(m_storage.back().get());
}

// Returns kTokEnd for an unknown key, so callers read that code as "not in the table".
int XPathTokenTable::lookup(const char16_t* p, std::size_t n) const {
    for (const Entry& e : m_buckets[hashKey(p, n, m_buckets.size())])
        if (e.key.size() == n && e.key.compare(0, n, p, n) == 0) return e.code;
    return kTokEnd;
}

// ---------------------------------------------------------------------------
// Lexer

XPathLexer::XPathLexer() : m_tokenText(g_pETC_MemMngMalloc) {
    // Fills the shared table now if no one has yet, so that the first token does not have to.
    XPathTokenTable::instance();
}

// Keeps its own copy of the text and forgets the previous token, so a "*" that opens the new
// expression is not taken for a multiplication.
void XPathLexer::reset(const CVovidString& text) {
    m_text.assign(text.getBuffer(), text.length());
    m_length = static_cast<int>(m_text.size());
    m_pos = 0;
    m_previous = kTokEnd;
    m_tokenText = CVovidString(g_pETC_MemMngMalloc);
}

// Returns 0 at the end of the text and still advances, so m_pos may stand one past m_length until
// the caller steps back.
int XPathLexer::next() {
    if (m_pos >= m_length) {
        ++m_pos;  // so that back() stays symmetric
        return 0;
    }
    return m_text[static_cast<std::size_t>(m_pos++)];
}

void XPathLexer::skipSpace() {
    while (m_pos < m_length && isSpace(m_text[static_cast<std::size_t>(m_pos)])) ++m_pos;
}

// XPath 1.0 section 3.7: after a token that can end an operand, "*" is the
// multiply operator and and/or/mod/div are operator names.
bool XPathLexer::operatorContext() const {
    const int p = m_previous;
    if (p == kTokEnd) return false;
    // Relies on the axis codes forming one unbroken run from kTokAncestor to kTokSelf; nextToken
    // uses the same range test.
    if (p >= kTokAncestor && p <= kTokSelf) return false;
    if (p == kTokAt || p == kTokSlash || p == kTokDoubleSlash || p == kTokLeftParen ||
        p == kTokLeftBracket || p == kTokComma)
        return false;
    // After an operator an operand must follow, so in "div div div" the middle word is a name and
    // the outer two are read by their own context.
    if (family(p) == 0x200) return false;
    return true;
}

// Reads digits (and one point) into m_buffer; false when the machine ends
// as invalid: a point not followed by a digit, or a second point after the
// fraction's digits (".1.2" is then "." and "1.2").
bool XPathLexer::readNumber(bool afterPoint) {
    // State 0 is the whole part, 1 is just after the point, 2 is in the fraction. With afterPoint
    // the caller has already put the point into m_buffer.
    int state = afterPoint ? 1 : 0;
    for (;;) {
        const int c = next();
        if (isDigit(c)) {
            m_buffer += static_cast<char16_t>(c);
            if (state == 1) state = 2;
            continue;
        }
        if (c == '.' && state == 0) {
            m_buffer += u'.';
            state = 1;
            continue;
        }
        back();
        if (state == 2 && c == '.') return false;
        return state != 1 || !afterPoint;
    }
}

// Appends to what m_buffer already holds and leaves the ending character unread. A point belongs
// to the name only when something other than space follows: "a.b" is one name, but "a." at the end
// of the text stops before the point.
void XPathLexer::readName() {
    for (;;) {
        const int c = next();
        if (c == '.' && m_pos < m_length && !isSpace(m_text[static_cast<std::size_t>(m_pos)])) {
            m_buffer += u'.';
            continue;
        }
        if (c == 0 || isDelimiter(c)) {
            back();
            return;
        }
        m_buffer += static_cast<char16_t>(c);
    }
}

// Reads one token by longest match and throws on text that cannot start or complete one.
// m_tokenText holds the token's text, or stays empty for marks and keywords, whose code says it
// all; those branches clear m_buffer before done(). Each token must also be recorded in
// m_previous, because operatorContext judges the next "*" or operator name by it.
int XPathLexer::nextToken() {
    skipSpace();
    m_buffer.clear();
    m_tokenText = CVovidString(g_pETC_MemMngMalloc);
    if (m_pos >= m_length) return kTokEnd;
    const auto done = [this](int code) {
        if (!m_buffer.empty())
            m_tokenText = CVovidString(g_pETC_MemMngMalloc, m_buffer.data(), m_buffer.size());
        m_previous = code;
        return code;
    };
    const int c = next();
    if (c == '!') {
        if (next() == '=') return done(kTokNotEqual);
        lexError();
    }
    // Must come before the table lookup, which knows "*" only as kTokMultiply. In "a * b" it
    // follows a name and multiplies; in "@*" it follows kTokAt and gives kTokStar.
    if (c == '*') return done(operatorContext() ? kTokMultiply : kTokStar);
    // No token starts with a colon: those of "p:a" and "child::a" are consumed together with the
    // name before them.
    if (c == ':') lexError();

    const char16_t one = static_cast<char16_t>(c);
    // The one-character keys are all punctuation, so a one-letter name is not found here and goes
    // on to the name code below.
    int code = XPathTokenTable::instance().lookup(&one, 1);
    if (code != kTokEnd) {
        // The 0x8000 bit marks a character that may open a two-character token. For "<=" the pair
        // is found and returned; for "<a" it is not, so the "a" is put back and "<" stands alone.
        if (code & 0x8000) {
            const int d = next();
            const char16_t two[2] = {one, static_cast<char16_t>(d)};
            const int longer = d ? XPathTokenTable::instance().lookup(two, 2) : kTokEnd;
            if (longer != kTokEnd) return done(longer);
            back();
            if (code == kTokDot && isDigit(peek())) {
                m_buffer = u".";
                // The place just after the point, to return to when the digits turn out not to
                // form a number.
                const int start = m_pos;
                if (readNumber(true)) return done(kTokNumber);
                m_pos = start;
                m_buffer.clear();
            }
            return done(code);
        }
        // There is no escape: the literal runs to the next quote of the same kind, and the other
        // kind may stand inside it. The code returned tells which quote was used.
        if (code == kTokStringDq || code == kTokStringSq) {
            const char16_t quote = one;
            while (m_pos < m_length && m_text[static_cast<std::size_t>(m_pos)] != quote)
                m_buffer += m_text[static_cast<std::size_t>(m_pos++)];
            // A literal without its closing quote is no token.
            if (m_pos == m_length) throw XSLTException(kXsltBadExpression);
            ++m_pos;  // the closing quote
            m_tokenText = CVovidString(g_pETC_MemMngMalloc, m_buffer.data(), m_buffer.size());
            m_previous = code;
            return code;
        }
        if (code == kTokVariable) {
            if (m_pos < m_length) m_buffer += m_text[static_cast<std::size_t>(m_pos++)];
            for (;;) {
                const int d = next();
                const bool joins = (d == '.' || d == ':') && m_pos < m_length &&
                                   !isSpace(m_text[static_cast<std::size_t>(m_pos)]) &&
                                   !m_buffer.empty() && !isSpace(m_buffer.back());
                // A variable name takes one colon at most. "$a:b:c" stops after "a:b", and the
                // second colon then fails as the start of the next token.
                if (d == ':' && joins && m_buffer.find(u':') != std::u16string::npos) {
                    back();
                    break;
                }
                if (joins) {
                    m_buffer += static_cast<char16_t>(d);
                    continue;
                }
                // As in other names a hyphen does not end it: "$x-1" is the variable "x-1", while
                // "$x - 1" is a subtraction.
                if (d == 0 || isDelimiter(d)) {
                    back();
                    break;
                }
                m_buffer += static_cast<char16_t>(d);
            }
            return done(kTokVariable);
        }
        return done(code);
    }

    if (isDigit(c)) {
        m_buffer += static_cast<char16_t>(c);
        // The result does not matter here, as the digits read so far are a number either way: "1."
        // keeps its point, and "1.2.3" gives 1.2 and then .3.
        readNumber(false);
        return done(kTokNumber);
    }

    // A name.
    m_buffer += static_cast<char16_t>(c);
    readName();
    const int word = XPathTokenTable::instance().lookup(m_buffer.data(), m_buffer.size());
    // Tested before the look ahead for "(", or "a mod (b)" would end as kTokNotAFunction.
    if (word != kTokEnd && family(word) == 0x200 && operatorContext()) {
        m_buffer.clear();
        return done(word);
    }
    code = kTokNCName;
    // A colon right after the name leaves three valid readings: "child::" is an axis and swallows
    // both colons, "p:*" is kTokPrefixStar and "p:a" is kTokQName. The last two keep prefix and
    // colon in the token text.
    if (peek() == ':') {
        ++m_pos;
        const int d = next();
        if (d == ':') {
            if (word >= kTokAncestor && word <= kTokSelf) {
                m_buffer.clear();
                return done(word);
            }
            lexError();
        }
        if (d == '*') {
            m_buffer += u":*";
            return done(kTokPrefixStar);
        }
        if (d == 0) lexError();
        m_buffer += u':';
        m_buffer += static_cast<char16_t>(d);
        readName();
        return done(kTokQName);
    }
    // A known word is a keyword only by what follows it, with space allowed between, so "text" is
    // an element name in "text/a" and a keyword in "text ()". A word not in the table stays
    // kTokNCName even before "(".
    if (word != kTokEnd) {
        const int save = m_pos;
        skipSpace();
        const int d = peek();
        if (d == '(') {
            // The parenthesis is only looked at and comes back as the next token. A known word of
            // another family, such as "or" opening an expression, gives kTokNotAFunction.
            if (family(word) == 0x400 || family(word) == 0x1000) {
                m_buffer.clear();
                return done(word);
            }
            m_buffer.clear();
            return done(kTokNotAFunction);
        }
        // Reached only when space stands before the colon, as in "child ::a". That is valid for an
        // axis alone; a prefix must touch its colon.
        if (d == ':') {
            ++m_pos;
            if (peek() == ':' && word >= kTokAncestor && word <= kTokSelf) {
                ++m_pos;
                m_buffer.clear();
                return done(word);
            }
            lexError();
        }
        // Neither "(" nor ":" followed, so the skipped space is given back and the word, still in
        // m_buffer, becomes a plain name.
        m_pos = save;
    }
    return done(code);
}

}  // namespace RAVAZ
