// Recording handler with entity resolution (see event_printer.h).
#include "event_printer.h"

#include <cstdio>

#include "markscan/bytestreams.h"
#include "markscan/chartype.h"
#include "markscan/readers.h"

namespace RAVAZ {

namespace {

// Codes of the checks this handler makes itself (the parser keeps no entity table).
enum : unsigned short {
    // Used for a cycle of entities in content or in an attribute value, and also when
    // checkValueEntity meets the nesting limit.
    kRecursiveEntity = 0x1570,
    kUnparsedEntityReference = 0x1571,
    // Covers unparsed entities as well when the reference stands in an attribute value; in content
    // these get kUnparsedEntityReference instead.
    kExternalEntityInValue = 0x1572,
    kLessThanInValue = 0x1573,
    kBrokenReferenceInValue = 0x142b,  // the parser's code for "&" that starts no reference
    kUnsupportedVersion = 0x1574,
};

// The result has no trailing slash, because resolve() adds one: "/t/doc.xml" gives "/t", and
// "doc.xml" gives ".". A file directly under the root gives an empty string, which resolve() turns
// back into an absolute path.
std::string dirOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Converts n UTF-16 units to UTF-8. A surrogate that is not part of a pair is not rejected: it
// goes through the three-byte branch as if it were a character.
std::string utf8(const char16_t* p, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        uint32_t c = p[i];
        // A pair is joined only when its second half lies within n, so the look-ahead stays inside
        // the given units.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
            // Each half carries ten bits of the value above 0x10000: D83D DE00 gives 0x10000 +
            // (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (p[i + 1] - 0xDC00);
            ++i;
        }
        // The length follows the size of the code point: below 0x80 one byte, below 0x800 two,
        // below 0x10000 three, otherwise four. Each continuation byte holds six bits, so 0xE9
        // becomes C3 A9.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Turns file names and URLs into the UTF-16 the readers take. The lead byte alone decides the
// sequence length; continuation bytes are masked without being checked, so the input is expected
// to be well-formed UTF-8.
std::u16string textconvFromUtf8(const std::string& s) {
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char b = s[i];
        uint32_t cp;
        int k;
        if (b < 0x80)
            cp = b, k = 1;
        else if (b < 0xE0)
            cp = b & 0x1F, k = 2;
        else if (b < 0xF0)
            cp = b & 0x0F, k = 3;
        else
            cp = b & 0x07, k = 4;
        // The lead byte's bits are shifted up by six for each following byte: C3 A9 starts with
        // 0x03 and gives 0x03 << 6 | 0x29 = 0xE9. The size test keeps a sequence cut off at the
        // end of the string from reading past it.
        for (int j = 1; j < k && i + j < s.size(); ++j) cp = cp << 6 | (s[i + j] & 0x3F);
        i += k;
        // Values from 0x10000 up need two units: 0x1F600 leaves 0xF600, whose upper ten bits give
        // D83D and lower ten DE00.
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

// Copies by length, so the result can serve as a map key independent of the parser's string
// object.
std::u16string units(const CVovidString& s) {
    return std::u16string(s.getBuffer(), s.length());
}

// An empty text has its own constructor call, which uses neither the pointer nor the length of s.
CVovidString toString(const std::u16string& s) {
    if (s.empty()) return CVovidString(g_pETC_MemMngMalloc, char16_t(0));
    return CVovidString(g_pETC_MemMngMalloc, s.data(), s.size());
}

// Collects the text of an external entity read as a literal.
class TextCollector : public CWynXmlDocParseEventHandler {
  public:
    const MemManager* getAllocInfo() const override { return &m_mem; }
    // Text may arrive in several pieces, so each is appended.
    void OnFindText(const char16_t* chars, int length) override { text.append(chars, length); }
    // Only stores the code; readExternalText looks at it after the parse and passes it on to the
    // recorder. A later error replaces an earlier one.
    void OnError(const CQnDOMException& e) override { error = e.WCode(); }
    std::u16string text;
    unsigned short error = 0;

  private:
    MemManager m_mem{true};
};

}  // namespace

// Quotes the units and escapes whatever would break the one-line form or make the quoting
// ambiguous. Other characters from 0x20 up are written as UTF-8, and n = 0 gives a bare pair of
// quotes.
std::string escapeUnits(const char16_t* p, int n) {
    std::string out = "\"";
    for (int i = 0; i < n; ++i) {
        char16_t c = p[i];
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '"' || c == '\\') {
            // The quote and the backslash get a backslash in front, so an escape in the output can
            // be told from the same characters in the document.
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            // The longest result is four characters and the terminator, such as \x1F, since c is
            // below 0x20 here.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            // A high surrogate is handed to utf8() together with the unit after it, as converting
            // them one at a time would split the pair. The loop then skips the extra unit.
            int k = (c >= 0xD800 && c <= 0xDBFF && i + 1 < n) ? 2 : 1;
            out += utf8(p + i, k);
            i += k - 1;
        }
    }
    return out + "\"";
}

// The recorder belongs to its creator: the reference taken here keeps the handles that
// parsers hold from ever deleting it.
XmlEventRecorder::XmlEventRecorder() {
    addRef();
}
XmlEventRecorder::XmlEventRecorder(const Options& options) : m_options(options) {
    addRef();
}

// Every line ends in a newline, the last one too; with nothing recorded the result is empty.
std::string XmlEventRecorder::text() const {
    std::string all;
    for (const auto& l : m_lines) all += l + "\n";
    return all;
}

// With recording off the line is dropped, but the handlers still do their entity and error work,
// so a run without lines gives the same verdict.
void XmlEventRecorder::add(const std::string& line) {
    if (m_options.record) m_lines.push_back(line);
}

void XmlEventRecorder::add(const std::string& event, const CVovidString& s) {
    if (m_options.record)
        m_lines.push_back(event + " " + escapeUnits(s.getBuffer(), static_cast<int>(s.length())));
}

void XmlEventRecorder::add(const std::string& event, const char16_t* p, int n) {
    if (m_options.record) m_lines.push_back(event + " " + escapeUnits(p, n));
}

// An id that starts with "file:" or "/" stands as it is; any other is appended to base, so "/t"
// and "sub/d.dtd" give "/t/sub/d.dtd". Dot segments are left for the file system.
std::string XmlEventRecorder::resolve(const std::string& base, const std::string& systemId) const {
    std::string id = systemId;
    if (id.compare(0, 5, "file:") == 0) return id;
    if (!id.empty() && id[0] == '/') return id;
    return base + "/" + id;
}

// Runs one parser over the reader with this recorder as its handler. It is re-entered from inside
// Parse(): the handlers for the end of the DOCTYPE and for entity references call it for nested
// texts, so the two stacks describe the chain of parsers at work, innermost last.
bool XmlEventRecorder::runParser(CAdminObject<CWynXmlStreamReader>& reader, int entityType,
                                 const std::string& base) {
    // m_errorCode holds only the first error, so comparing it afterwards shows whether the first
    // error fell in this run. After an earlier error it no longer changes, which is why the public
    // parse methods also test failed().
    unsigned short before = m_errorCode;
    CXmlDocParseEventHandler self(this);
    CAdminObject<CWynDocParserBaseImpl> parser(new CWynDocParserBaseImpl(reader, self, entityType));
    // Nested parsers get the same limits as the document's parser.
    parser->setLimits(m_limits);
    // The stack holds a plain pointer while the local handle keeps the parser alive, so it must be
    // popped before this method is left.
    m_parsers.push_back(parser.get());
    m_bases.push_back(base);
    // An exception must not leave the pointer of a destroyed parser behind: OnError walks
    // m_parsers, and callers that catch the exception call OnError next.
    try {
        parser->Parse();
    } catch (...) {
        m_parsers.pop_back();
        m_bases.pop_back();
        throw;
    }
    m_parsers.pop_back();
    m_bases.pop_back();
    return m_errorCode == before;
}

// The file's folder becomes the base for relative system ids. Lines, entities and the first error
// are kept from one parse to the next, so after a failure later calls on the same recorder return
// false too. An exception is passed on to the caller.
bool XmlEventRecorder::parseFile(const std::string& path) {
    CVovidString p = toString(textconvFromUtf8(path));
    CAdminObject<CWynXmlStreamReader> reader(new CWynXmlFileReader(p, nullptr));
    bool ok = runParser(reader, CWynDocParserBaseImpl::kDocument, dirOf(path));
    return ok && !failed();
}

// The base is ".", so relative system ids in the document are looked up from the working directory
// and not from the URL.
bool XmlEventRecorder::parseUrl(const std::string& url) {
    CVovidString u = toString(textconvFromUtf8(url));
    CAdminObject<CWynXmlStreamReader> reader(
        new CWynXmlHttpReader(u, nullptr, CVovidString(), CVovidString()));
    bool ok = runParser(reader, CWynDocParserBaseImpl::kDocument, ".");
    return ok && !failed();
}

// Bytes in memory have no folder of their own, so relative system ids start from the working
// directory.
bool XmlEventRecorder::parseBytes(const void* data, unsigned long length) {
    CAdminObject<CWynXmlStreamReader> reader(
        new CWynXmlByteSourceReader(new XmlMemoryByteSource(data, length), nullptr));
    bool ok = runParser(reader, CWynDocParserBaseImpl::kDocument, ".");
    return ok && !failed();
}

// The entity type picks the grammar rule the parser starts with, so a fragment such as an external
// subset can be parsed by itself.
bool XmlEventRecorder::parseText(const std::u16string& text, int entityType) {
    CAdminObject<CWynXmlStreamReader> reader(new CWynXmlStringReader(toString(text)));
    bool ok = runParser(reader, entityType, ".");
    return ok && !failed();
}

// Called by the parsers and by the handlers here for their own checks. It records the error at the
// innermost parser's position, keeps the first one for the accessors and stops every running
// parser. With no parser running the position is 0:0.
void XmlEventRecorder::OnError(const CQnDOMException& e) {
    char buf[64];
    int line = m_parsers.empty() ? 0 : m_parsers.back()->getLine();
    int column = m_parsers.empty() ? 0 : m_parsers.back()->getColumn();
    std::snprintf(buf, sizeof buf, "error 0x%04X at %d:%d", e.WCode(), line, column);
    add(buf);
    // Zero means that no error has been seen. Later errors still get a line but leave the first
    // code and position alone.
    if (m_errorCode == 0) {
        m_errorCode = e.WCode();
        m_errorLine = line;
        m_errorColumn = column;
    }
    // An error inside an entity ends the whole document.
    for (auto* p : m_parsers) p->StopParse();
}

// Only XML 1.0 is read; other versions are refused here, as a loader's handler does.
void XmlEventRecorder::OnFindVersion(CVovidString& v) {
    // Recorded before the check, so the refused version appears in the lines ahead of its error.
    add("version", v);
    if (!isSupportedXMLVersion(v)) OnError(CQnDOMException(kUnsupportedVersion));
}

void XmlEventRecorder::OnEndReferenceLiteral() {
    add("endReference");
    // Drops the folder that the matching reference event pushed. Both reference handlers push on
    // every path, unknown names included, to keep this in balance.
    if (!m_referenceBases.empty()) m_referenceBases.pop_back();
}

void XmlEventRecorder::OnFindStandalone(CVovidString& v) {
    add("standalone", v);
}
void XmlEventRecorder::OnStartElement(const char16_t* n, int l) {
    add("startElement", n, l);
}
void XmlEventRecorder::OnEndElement(const char16_t* n, int l) {
    add("endElement", n, l);
}
void XmlEventRecorder::OnStartAttribute(const char16_t* n, int l) {
    add("startAttribute", n, l);
    // Tells OnFindEntityReference to measure an entity instead of parsing it.
    m_inAttribute = true;
}
void XmlEventRecorder::OnEndAttribute() {
    add("endAttribute");
    m_inAttribute = false;
}

// A general entity referred to in an attribute value: no external entity, no "<" and no
// "&" that begins no complete reference in its replacement text, nor in the entities that
// text refers to. The answer is the
// number of units the text expands to, or -1 after an error was reported. Each entity
// is checked once and its length remembered, so the check is linear in the
// declarations however often the texts refer to each other.
long long XmlEventRecorder::checkValueEntity(const std::u16string& key, int depth) {
    // Marks an entity whose text is being walked further up the call chain. Being negative, it
    // cannot be mistaken for a length.
    constexpr long long kInProgress = -2;
    constexpr long long kHuge = 1LL << 60;  // lengths stop growing here
    auto it = m_general.find(key);
    // An undeclared name is not reported here and adds nothing to the length.
    if (it == m_general.end()) return 0;
    auto known = m_valueLengths.find(key);
    if (known != m_valueLengths.end()) {
        // Meeting the mark means the entity reaches itself, as when a refers to b and b to a. A
        // finished entity answers from the map without another walk.
        if (known->second != kInProgress) return known->second;
        OnError(CQnDOMException(kRecursiveEntity));
        return -1;
    }
    if (it->second.external || it->second.unparsed) {
        OnError(CQnDOMException(kExternalEntityInValue));
        return -1;
    }
    // The entity named in the attribute value has depth 0, so a limit of 2 allows that entity and
    // one nested in it.
    if (depth >= m_limits.maxEntityDepth) {
        OnError(CQnDOMException(kRecursiveEntity));
        return -1;
    }
    // Set before the walk so that a nested reference can see it. Each error path below erases it
    // again, as a leftover mark would make a later check report a cycle.
    m_valueLengths[key] = kInProgress;
    // The reference stays good through the recursion, which adds to m_valueLengths but not to
    // m_general.
    const std::u16string& v = it->second.value;
    long long length = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '<') {
            OnError(CQnDOMException(kLessThanInValue));
            m_valueLengths.erase(key);
            return -1;
        }
        if (v[i] == '&') {
            // The declaration took the text as it stands: each "&" in it must begin a
            // complete reference.
            size_t end = v.find(u';', i);
            // The reference is cut out with its "&" and ";" and put in quotes, because
            // isEntityValue tests a whole quoted literal: for "x&b;y" it gets '&b;'.
            if (end == std::u16string::npos ||
                !CXmlStringType::isEntityValue(toString(u"'" + v.substr(i, end + 1 - i) + u"'"))) {
                OnError(CQnDOMException(kBrokenReferenceInValue));
                m_valueLengths.erase(key);
                return -1;
            }
            if (v[i + 1] == '#') {
                // A character reference counts as one unit, whatever its number of digits.
                if (length < kHuge) ++length;
                i = end;
                continue;
            }
            // The name lies between "&" and ";". With b = "12", the value "x&b;y" comes to 1 + 2 +
            // 1 = 4.
            long long inner = checkValueEntity(v.substr(i + 1, end - i - 1), depth + 1);
            if (inner < 0) {
                m_valueLengths.erase(key);
                return -1;
            }
            // Compares before adding, so doubling chains of entities stop at kHuge instead of
            // overflowing.
            length = inner < kHuge - length ? length + inner : kHuge;
            i = end;
            continue;
        }
        if (length < kHuge) ++length;
    }
    // Replaces the mark with the final length, which later references reuse.
    m_valueLengths[key] = length;
    return length;
}
void XmlEventRecorder::OnFindAttributeValue(const char16_t* c, int l) {
    add("value", c, l);
}
void XmlEventRecorder::OnFindText(const char16_t* c, int l) {
    add("text", c, l);
}
void XmlEventRecorder::OnCloseSTag(const char16_t* n, int l, bool empty) {
    add(empty ? "closeEmptyTag" : "closeTag", n, l);
}
void XmlEventRecorder::OnDetectEncoding(CXmlEncoding::EnumXmlEncodingType t) {
    // Only the document's own encoding is recorded; nested parsers for entities and the external
    // subset are left out.
    if (m_parsers.size() <= 1) add("detectEncoding " + std::to_string(static_cast<int>(t)));
}
void XmlEventRecorder::OnFindCharacterReference(const char16_t* chars) {
    // A character above 0xFFFF comes as two units, otherwise the second unit is zero. The caller
    // must therefore supply two readable units.
    add("charRef", chars, chars[1] ? 2 : 1);
}
void XmlEventRecorder::OnFindElementContentName(H::EnumDtdElementContent k) {
    add(k == H::DTD_EMPTY ? "content EMPTY" : "content ANY");
}
void XmlEventRecorder::OnFindOccurs(H::EnumDtdOccurs o) {
    add(std::string("occurs ") + (o == H::DTD_OPTIONAL       ? "?"
                                  : o == H::DTD_ZERO_OR_MORE ? "*"
                                                             : "+"));
}
void XmlEventRecorder::OnFindAttributeType(H::EnumDtdAttributeType t) {
    // Indexed directly by the enum value, so the order here must follow EnumDtdAttributeType and a
    // new type needs an entry.
    static const char* kNames[] = {"",       "CDATA",    "ID",      "IDREF",    "IDREFS",
                                   "ENTITY", "ENTITIES", "NMTOKEN", "NMTOKENS", "NOTATION"};
    add(std::string("attType ") + kNames[t]);
}
void XmlEventRecorder::OnFindAttributeDefaultValue(H::EnumDtdAttributeDefault k) {
    add(k == H::DTD_REQUIRED ? "#REQUIRED" : k == H::DTD_IMPLIED ? "#IMPLIED" : "#FIXED");
}
void XmlEventRecorder::OnFindConditionalKeyword(H::EnumDtdConditionalKeyword k) {
    add(k == H::DTD_INCLUDE ? "keyword INCLUDE" : "keyword IGNORE");
}
void XmlEventRecorder::OnFindExternalID(H::EnumDtdExternalID k) {
    add(k == H::DTD_SYSTEM ? "externalId SYSTEM" : "externalId PUBLIC");
}
void XmlEventRecorder::OnFindPublicLiteral(CVovidString& t) {
    add("publicId", t);
}

void XmlEventRecorder::OnFindExternalDTD(CVovidString& systemId, CVovidString& publicId) {
    add("externalDTD " + escapeUnits(systemId.getBuffer(), static_cast<int>(systemId.length())) +
        " " + escapeUnits(publicId.getBuffer(), static_cast<int>(publicId.length())));
    // Only remembered here. The subset is read at the end of the DOCTYPE, after the internal
    // declarations, which must win over it.
    m_externalDtd = utf8(systemId.getBuffer(), systemId.length());
}

void XmlEventRecorder::OnEndDOCTYPE() {
    add("endDOCTYPE");
    // With no parser running, m_bases would be empty and back() below would have nothing to
    // return.
    if (!m_options.resolveExternal || m_externalDtd.empty() || m_parsers.empty()) return;
    std::string path = resolve(m_bases.back(), m_externalDtd);
    // Cleared before the nested run, so another end of DOCTYPE does not read the same subset
    // again.
    m_externalDtd.clear();
    try {
        CAdminObject<CWynXmlStreamReader> reader(
            new CWynXmlFileReader(toString(textconvFromUtf8(path)), nullptr));
        // The subset's own folder becomes the base: for "/t/doc.xml" and "sub/d.dtd" it is
        // "/t/sub", where an entity declared as "e.xml" is then found.
        runParser(reader, CWynDocParserBaseImpl::kExternalSubset, dirOf(path));
    } catch (const CQnDOMException& e) {
        // A subset that cannot be read becomes a recorded error of the document instead of an
        // exception out of Parse().
        OnError(e);
    }
}

// ---- entity declarations ----

void XmlEventRecorder::OnStartParamEntityDeclaration() {
    add("startPEDecl");
    m_declaring = kParameter;
    // Starts from an empty entity so that no system id or flag is carried over from the previous
    // declaration.
    m_decl = Entity();
    m_decl.base = currentBase();
}
void XmlEventRecorder::OnStartGeneralEntityDeclaration() {
    add("startGEDecl");
    m_declaring = kGeneral;
    m_decl = Entity();
    // The folder is fixed at declaration time, since the entity may be referred to later from a
    // file elsewhere.
    m_decl.base = currentBase();
}
void XmlEventRecorder::OnFindParamEntityDeclarationName(CVovidString& n) {
    add("peName", n);
    m_declName = units(n);
}
void XmlEventRecorder::OnFindGeneralEntityDeclarationName(CVovidString& n) {
    add("geName", n);
    m_declName = units(n);
}
void XmlEventRecorder::OnFindEntityLiteral(CVovidString& t) {
    add("literal", t);
    // Literals outside an entity declaration are recorded but change no entity.
    if (m_declaring != kNone) m_decl.value = units(t);
}
void XmlEventRecorder::OnFindSystemLiteral(CVovidString& t) {
    add("systemId", t);
    // A system literal is taken as an entity's only while one is being declared.
    if (m_declaring != kNone) {
        m_decl.systemId = utf8(t.getBuffer(), t.length());
        m_decl.external = true;
    }
}
void XmlEventRecorder::OnFindNDATADeclaredName(CVovidString& n) {
    add("ndata", n);
    if (m_declaring != kNone) m_decl.unparsed = true;
}
void XmlEventRecorder::OnEndParamEntityDeclaration() {
    add("endPEDecl");
    // emplace keeps an existing entry, so the first declaration of a name is binding, as XML
    // requires.
    m_parameter.emplace(m_declName, m_decl);
    m_declaring = kNone;
}
void XmlEventRecorder::OnEndGeneralEntityDeclaration() {
    add("endGEDecl");
    m_general.emplace(m_declName, m_decl);
    // A new declaration can change earlier results: a name that was unknown counted as 0 in the
    // texts referring to it.
    m_valueLengths.clear();
    m_declaring = kNone;
}

// ---- references ----

bool XmlEventRecorder::readExternalText(const Entity& e, std::u16string& out) {
    std::string path = resolve(e.base, e.systemId);
    // The handle below holds the collector and is declared outside the try block, so error and
    // text can still be read after the parser is gone.
    auto* collector = new TextCollector();
    CXmlDocParseEventHandler handle(collector);
    try {
        CAdminObject<CWynXmlStreamReader> reader(
            new CWynXmlFileReader(toString(textconvFromUtf8(path)), nullptr));
        CAdminObject<CWynDocParserBaseImpl> parser(
            new CWynDocParserBaseImpl(reader, handle, CWynDocParserBaseImpl::kExternalLiteral));
        parser->Parse();
    } catch (const CQnDOMException& ex) {
        // A thrown error and one reported as an event end up in the same field and are handled
        // once below.
        collector->error = ex.WCode();
    }
    if (collector->error) {
        // Reported through the recorder, so it carries the position of the parser that met the
        // reference and stops the whole document. The out text is left untouched.
        OnError(CQnDOMException(collector->error));
        return false;
    }
    out = collector->text;
    return true;
}

// The replacement text being read comes first, then the innermost parser's file, then the working
// directory.
std::string XmlEventRecorder::currentBase() const {
    if (!m_referenceBases.empty()) return m_referenceBases.back();
    return m_bases.empty() ? "." : m_bases.back();
}

void XmlEventRecorder::OnFindParamEntityReference(CVovidString& name, CVovidString& value) {
    add("peReference", name);
    auto it = m_parameter.find(units(name));
    // Declarations inside the replacement text resolve against the entity's own folder.
    m_referenceBases.push_back(it == m_parameter.end() ? currentBase()
                               : it->second.external
                                   ? dirOf(resolve(it->second.base, it->second.systemId))
                                   : it->second.base);
    // The value stays as the parser passed it for an unknown entity, and also for an external one
    // that is not resolved or cannot be read.
    if (it == m_parameter.end()) return;
    if (!it->second.external) {
        value = toString(it->second.value);
    } else if (m_options.resolveExternal) {
        std::u16string text;
        if (readExternalText(it->second, text)) value = toString(text);
    }
}

void XmlEventRecorder::OnFindGeneralEntityReference(CVovidString& name, CVovidString& value) {
    add("geReference", name);
    // The text of an internal entity brings no new folder, so the current one is pushed again just
    // to match the pop at the end of the reference.
    m_referenceBases.push_back(currentBase());
    auto it = m_general.find(units(name));
    // An undeclared name is only recorded; value is left as it came.
    if (it == m_general.end()) return;
    if (it->second.external) {
        OnError(CQnDOMException(kExternalEntityInValue));
        return;
    }
    value = toString(it->second.value);
}

void XmlEventRecorder::OnFindEntityReference(CVovidString& name) {
    add("entityReference", name);
    if (!m_options.expandGeneral || m_parsers.empty()) return;
    std::u16string key = units(name);
    if (m_inAttribute) {
        // The value's text counts against the document's budget as if it were read.
        long long length = checkValueEntity(key, 0);
        // A negative length means the error has already been reported, so nothing is charged.
        if (length >= 0) m_parsers.back()->chargeExpansion(length);
        return;
    }
    auto it = m_general.find(key);
    if (it == m_general.end()) return;
    // Stays good while the nested parser runs, since adding to a std::map does not move its
    // entries.
    const Entity& e = it->second;
    if (e.unparsed) {
        OnError(CQnDOMException(kUnparsedEntityReference));
        return;
    }
    // m_open lists the entities being expanded from the outermost inwards; finding the key there
    // means the text would include itself without end.
    for (const auto& open : m_open)
        if (open == key) {
            OnError(CQnDOMException(kRecursiveEntity));
            return;
        }
    // Also bounds chains without a cycle: with a limit of 2, a third nested entity is refused.
    if (static_cast<int>(m_open.size()) >= m_limits.maxEntityDepth) {
        OnError(CQnDOMException(kXmlErrEntityDepth));
        return;
    }
    m_open.push_back(key);
    try {
        if (!e.external) {
            CAdminObject<CWynXmlStreamReader> reader(new CWynXmlStringReader(toString(e.value)));
            // An internal text has no file of its own and takes the base of the parser that met
            // the reference.
            runParser(reader, CWynDocParserBaseImpl::kInternalGE, m_bases.back());
        } else if (m_options.resolveExternal) {
            std::string path = resolve(e.base, e.systemId);
            CAdminObject<CWynXmlStreamReader> reader(
                new CWynXmlFileReader(toString(textconvFromUtf8(path)), nullptr));
            runParser(reader, CWynDocParserBaseImpl::kExternalParsedEntity, dirOf(path));
        }
    } catch (const CQnDOMException& ex) {
        // A file that cannot be read counts as an error of the document. Catching it here also
        // lets the pop below run, so the entity does not stay marked as open.
        OnError(ex);
    }
    m_open.pop_back();
}

}  // namespace RAVAZ
