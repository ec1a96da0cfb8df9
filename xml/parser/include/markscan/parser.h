// The XML 1.0 and DTD parser: reads one entity and reports it as handler events.
#pragma once

#include <atomic>

#include "markscan/admin.h"
#include "markscan/base.h"
#include "markscan/chartype.h"
#include "markscan/export.h"
#include "markscan/handler.h"
#include "markscan/readers.h"

namespace RAVAZ {

// Abstract parser; the tree walker of the document saver implements it too.
class MARKSCAN_API CWynXmlDocParser : public virtual CBaseObject {
  public:
    virtual void Parse() = 0;
    virtual void StopParse() = 0;
    virtual int getLine() const { return -1; }
    virtual int getColumn() const { return -1; }
    virtual int getTopLineNumber() const { return -1; }
    virtual int getTopColumnNumber() const { return -1; }
    virtual int getTailLineNumber() const { return -1; }
    virtual int getTailColumnNumber() const { return -1; }
    virtual short getEntityType() const { return 0; }
};

// Bounds that keep a hostile input from exhausting the stack, memory or time.
//
// They hold for a whole document. A parser started while another parser of
// the same thread is parsing (a handler reading the replacement text of an
// entity, an external subset or an external entity from inside one of its
// events) is part of that parser's document: it takes the document's limits
// and draws on the document's budget, so the open elements, the nesting of
// replacement texts and the units expanded add up over every nested parser
// whatever the handler. Only a parser of a document (kDocument) starts a
// budget of its own.
struct MARKSCAN_API XmlParseLimits {
    int maxElementDepth = 10000;             // open elements, over all nested parsers
    int maxConditionalDepth = 256;           // nested conditional sections
    int maxGroupDepth = 256;                 // nested content-model groups
    int maxEntityDepth = 64;                 // nested replacement texts (layers and parsers)
    long long maxExpandedUnits = 1LL << 25;  // units of all replacement texts of a document
    // Beyond this many expanded units a document may expand no more than
    // maxAmplification units per unit of its own text read so far (the
    // document, its external subset and the external entities read).
    long long expansionAllowance = 1000000;
    int maxAmplification = 10;
};

// Error codes of the limits, each with its own message.
enum : unsigned short {
    kXmlErrElementDepth = 0x1560,
    kXmlErrConditionalDepth = 0x1561,
    kXmlErrGroupDepth = 0x1562,
    kXmlErrEntityDepth = 0x1563,
    kXmlErrExpansionSize = 0x1564,
};

// Thrown to end a parse that StopParse asked to end; Parse swallows it.
class StopParseException {};

class MARKSCAN_API CWynDocParserBaseImpl : public CWynXmlDocParser {
  public:
    // Kinds of entity a parser reads.
    enum EnumEntityType {
        kInternalPE = 1,
        kExternalSubset = 2,
        kInternalGE = 3,
        kExternalParsedEntity = 4,
        kDocument = 6,
        kExternalSubset2 = 7,
        kExternalLiteral = 10
    };
    static constexpr int END = 0x10000;

    CWynDocParserBaseImpl(CAdminObject<CWynXmlStreamReader>& reader,
                          CXmlDocParseEventHandler& handler, int entityType);
    ~CWynDocParserBaseImpl() override;
    CWynDocParserBaseImpl(const CWynDocParserBaseImpl&) = delete;
    CWynDocParserBaseImpl& operator=(const CWynDocParserBaseImpl&) = delete;

    void Parse() override;
    void StopParse() override { m_stop.store(true, std::memory_order_relaxed); }
    int getLine() const override;
    int getColumn() const override;
    int getTopLineNumber() const override { return m_topLine; }
    int getTopColumnNumber() const override { return m_topColumn; }
    int getTailLineNumber() const override { return m_tailLine; }
    int getTailColumnNumber() const override { return m_tailColumn; }
    short getEntityType() const override { return static_cast<short>(m_entityType); }

    void setLimits(const XmlParseLimits& limits) { m_limits = limits; }

    // For handlers that expand replacement texts themselves (an attribute
    // value's entity references): counts `units` against the document's
    // budget. When the budget is spent it throws CQnDOMException
    // kXmlErrExpansionSize; thrown from inside an event, that ends the parse
    // with that error.
    void chargeExpansion(long long units);

    // Character classes of the productions; the end marker belongs to none of them.
    static bool isChar(int c) { return c < END && CXmlCType::isChar(static_cast<unsigned>(c)); }
    static bool isSpace(int c) { return c == 0x20 || c == 0x09 || c == 0x0A || c == 0x0D; }
    static bool isNameChar(int c) {
        return c < END && CXmlCType::isNameChar(static_cast<unsigned>(c));
    }
    static bool isNameStartChar(int c) {
        return c < END && CXmlCType::isNameStartChar(static_cast<unsigned>(c));
    }
    static bool isPubidChar(int c) {
        return c < END && CXmlCType::isPubidChar(static_cast<unsigned>(c));
    }
    static bool isContentChar(int c) {
        return c < END && CXmlCType::isContentChar(static_cast<unsigned>(c));
    }
    static bool isAsciiDigit(int c) { return c >= '0' && c <= '9'; }
    static bool isAsciiXDigit(int c) {
        return isAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }
    static bool isAsciiUpperCase(int c) { return c >= 'A' && c <= 'Z'; }
    static bool isAsciiLowerCase(int c) { return c >= 'a' && c <= 'z'; }
    const XmlParseLimits& limits() const { return m_limits; }

  private:
    struct Layer;
    // What the parsers of one document share (see XmlParseLimits).
    struct Budget {
        long long expanded = 0;       // units of replacement texts read
        long long documentUnits = 0;  // units of the document's own entities read
        int nesting = 0;              // replacement texts being read: layers and parsers
        int elementDepth = 0;         // open elements of all the parsers
    };
    class ParseScope;
    struct Growable {
        char16_t* data = nullptr;
        int length = 0;
        int capacity = 0;
    };

    // ---- input ----
    int fill(int keep);
    int getc();
    int getcPE();
    int getcDtdAttVal();
    int getcLayers(bool attValue);
    int lineEnd(int c);
    void skipLfAfterCr();
    int refillPlain();
    // spaceAfter: one space is read when the text has ended, after OnEndReferenceLiteral.
    void pushLayer(CAdminObject<CWynXmlStreamReader>& reader, int sizeHint,
                   bool spaceAfter = false);
    bool popLayer();
    void grow(Growable& g);
    void appendAcc(int c) {
        if (m_acc.length == m_acc.capacity) grow(m_acc);
        m_acc.data[m_acc.length++] = static_cast<char16_t>(c);
    }
    void appendEnt(int c) {
        if (m_ent.length == m_ent.capacity) grow(m_ent);
        m_ent.data[m_ent.length++] = static_cast<char16_t>(c);
    }
    void setEncoding(const CVovidString& name);
    void fixEncoding();

    // ---- locations, stop, errors ----
    void locateLast(int& line, int& column) const;
    void setTopLocation();
    void setTopAtLast();
    void setTailAtLast();
    void endTextAtLast(bool attribute);
    void setTopAtPrevious();
    void setTailAtPrevious();
    void setTailBack(int n);
    void checkStop() {
        if (m_stop.load(std::memory_order_relaxed)) throw StopParseException();
    }
    [[noreturn]] void arbThrow(unsigned short code, int c);
    [[noreturn]] void throwStopParse(int c);
    [[noreturn]] void unexpectedEof();
    [[noreturn]] void limitReached(unsigned short code);

    // ---- strings for events ----
    IMemString* nameAlloc() const;
    IMemString* valueAlloc() const;
    CVovidString accString(IMemString* alloc) const;
    bool accEquals(const char16_t* keyword) const;

    // ---- text spans ----
    void reportSpan(int from, int to, bool attribute);
    int startRead(bool attribute);
    int afterLineEnd(int c, bool attribute);
    template <bool InValue>
    int scanRun(int delimiter);
    int scanContent();
    int scanAttValue(int delimiter);
    int whiteSpaceRun(int c);
    int advanceSpan();

    // ---- document, prolog, epilogue ----
    int prolog();
    int PrologMarkUpOpen(int c);
    void EpilogMisc();
    int XmlDecl(int c);
    void TextDecl(int c);
    void endDecl(int c, unsigned short noQuestion, unsigned short noClose);
    // The three pseudo-attributes of XML and text declarations; each reads
    // its keyword (its first letter is the current unit) up to the closing
    // quote, reports it and answers the quote.
    int VersionInfo() { return pseudoAttribute(u"version", 0); }
    int EncodingDecl() { return pseudoAttribute(u"encoding", 1); }
    int SDDecl() { return pseudoAttribute(u"standalone", 2); }
    int pseudoAttribute(const char16_t* keyword, int kind);
    int doctypedecl();
    int DoctypeExternalId(int c);

    // ---- elements and content ----
    int element(int c);
    bool startTag(int c);
    void Attribute(int c);
    void ETag();
    void popName();
    int contentLoop(int c, int baseDepth);
    int content();
    void CDSect();
    int CharRef();
    const char16_t* EntityRef(int c);
    void reportEntityName();
    void attCharRef();
    int PITarget();
    int PI(int c);
    int Comment();
    void extParsedEnt();
    void extGEFirstMarkUp(int c);
    void commentOrCData();
    void textDeclOrPI(int c);
    void extLiteral();
    int firstUnit();

    // ---- DTD ----
    int InternalDtd();
    void extSubset();
    int extSubsetDecl();
    void MarkUpDecl();
    void declOrPI();
    void conditionalSect();
    int includeSect(int c);
    int ignoreSect(int c);
    int ignoreSectContents();
    int PEReference(int c);
    void ParseEntityReference(CVovidString& text);
    int skipPeSpc(int c);
    int skipPeMustSpc(int c, unsigned short code);
    int reference();
    int collect(int c);
    int collectKeyword(int c);
    int collectName(Growable& g, int c);
    int skipSpace(int c);
    void elementdecl(int c);
    int ContentPart(int c);
    // The occurrence value of an indicator: "?" 1, "*" 2, "+" 3, any other unit 0.
    static int getTimes(int c) { return c == '?' ? 1 : c == '*' ? 2 : c == '+' ? 3 : 0; }
    int occurs(int c);
    int Mixed();
    int AnyOrEmpty(int c);
    void AttlistDecl(int c);
    void AttDef(int c);
    int AttType(int c);
    void Enumeration();
    void NotationType(int c);
    int DefaultDecl();
    void DtdAttValue(int q);
    void sendDefaultChunk(IMemString* alloc);
    void EntityDecl(int c);
    void PEDecl(int c);
    void GEDecl(int c);
    void EntityValue(int q);
    void ExternalId(int c);
    void PublicID(int c);
    void literal(int c, bool pubid, unsigned short quoteCode, unsigned short charCode);
    int NDataDecl(int c);
    void NotationDecl(int c);

    CWynXmlDocParseEventHandler* m_handler;
    CXmlDocParseEventHandler m_handlerHandle;
    int m_entityType;
    int m_line = 0;
    int m_column = 0;
    int m_prevColumn = 0;
    char16_t* m_buf = nullptr;
    int m_bufCapacity = 0;
    int m_end = 0;
    int m_pos = 0;
    Growable m_acc;
    Growable m_ent;
    // The name of the last entity reference reported, reported again while names repeat.
    CVovidString m_lastEntityName;
    Growable m_names;
    int* m_nameStarts = nullptr;
    int m_depth = 0;
    int m_nameStartsCapacity = 0;
    char16_t m_charRef[3] = {0, 0, 0};
    int m_topLine = 1, m_topColumn = 1, m_tailLine = 1, m_tailColumn = 1;
    int m_top = 0;
    int m_tail = -1;
    std::atomic<bool> m_stop{false};
    CAdminObject<CWynXmlStreamReader> m_reader;
    bool m_doctypeSeen = false;
    bool m_fixedDefault = false;
    bool m_success = true;
    bool m_normalize = true;
    Layer* m_layers = nullptr;
    int m_layerDepth = 0;
    Budget m_ownBudget;
    Budget* m_budget = &m_ownBudget;
    bool m_expands = false;  // the units this parser reads are expanded text
    bool m_ownInput = true;  // ... and are read from outside, part of the document's text
    int m_conditionalDepth = 0;
    int m_groupDepth = 0;
    bool m_inEntityValue = false;
    IMemBasis* m_work;
    const MemManager* m_mem;
    XmlParseLimits m_limits;
};

}  // namespace RAVAZ
