// The output stream, the xml and text output methods and the serializer.
#include "styleproc/output.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "markscan/bytestreams.h"
#include "platform/codepage.h"

namespace RAVAZ {

namespace {

using View = std::u16string_view;

View view(const CVovidString& s) {
    return View(s.getBuffer(), s.length());
}

// A caller's sequential stream as the byte stream of a writer: bytes are
// collected and handed on in blocks; the caller's stream stays open.
class SequentialByteStream final : public CXmlByteStreamForWriting {
  public:
    explicit SequentialByteStream(CXmlSequentialStream* stream) : m_stream(stream) {}
    void SetCharset(CVovidString) override {}
    void SetContentType(CVovidString) override {}
    void Open() override {}
    void Close() override { flush(); }
    void Abort() override { m_bytes.clear(); }
    void Write(unsigned char b) override {
        m_bytes.push_back(static_cast<char>(b));
        if (m_bytes.size() >= 65536) flush();
    }

  private:
    void flush() {
        std::size_t done = 0;
        while (done < m_bytes.size()) {
            const unsigned long n = m_stream->Write(
                m_bytes.data() + done, static_cast<unsigned long>(m_bytes.size() - done));
            if (n == 0) throw XSLTException(kXsltDefault);
            done += n;
        }
        m_bytes.clear();
    }
    CXmlSequentialStream* m_stream;
    std::string m_bytes;
};

CWynXmlStreamWriter::EnumOpenMode openMode(int newLine) {
    if (newLine == 3) return CWynXmlStreamWriter::MODE_CR;
    if (newLine == 4) return CWynXmlStreamWriter::MODE_CRLF;
    return CWynXmlStreamWriter::MODE_LF;
}

}  // namespace

// ---------------------------------------------------------------------------
// ModifiedOutputStream

ModifiedOutputStream::ModifiedOutputStream() = default;

ModifiedOutputStream::~ModifiedOutputStream() {
    abort();
}

bool ModifiedOutputStream::isAbsolute(const CVovidString& name) {
    return ModifiedInputSource::isAbsolute(name);
}

CVovidString ModifiedOutputStream::relativeToAbsolute(const CVovidString& name) {
    return ModifiedInputSource::relativeToAbsolute(name);
}

void ModifiedOutputStream::unencodable(void* context, CXmlCharEncoder& encoder,
                                       unsigned long codePoint) {
    (void)context;
    char ref[24];
    std::snprintf(ref, sizeof ref, "&#%lu;", codePoint);
    encoder.writeAscii(ref);
}

void ModifiedOutputStream::open(const CVovidString& encoding) {
    if (m_writer) throw XSLTException(kXsltDefault);
    const CWynXmlStreamWriter::EnumOpenMode mode = openMode(m_newLine);
    if (m_buffer) {
        m_writer = new CWynXmlStringWriter(m_buffer, mode);
    } else {
        CXmlEncoding enc(encoding.isEmpty() ? CVovidString(g_pETC_MemMngMalloc, u"UTF-8")
                                            : encoding);
        if (enc.getType() == CXmlEncoding::XML_ENC_UNKNOWN)
            enc = CXmlEncoding(CXmlEncoding::XML_ENC_UTF8);
        CWynXmlStreamWriterPartial* w = nullptr;
        if (m_sequential) {
            w = new CWynXmlByteStreamWriter(new SequentialByteStream(m_sequential), mode, &enc,
                                            CVovidString(g_pETC_MemMngMalloc));
        } else if (m_fileSystem) {
            w = new CWynXmlByteStreamWriter(new CXmlByteStreamForWritingImpl(m_name, m_fileSystem),
                                            mode, &enc, CVovidString(g_pETC_MemMngMalloc));
        } else {
            if (m_name.isEmpty()) throw XSLTException(8277);
            CVovidString lower = m_name;
            lower.toLowerCase();
            if (lower.startsWithIgnoreCase(u"http:") || lower.startsWithIgnoreCase(u"ftp:"))
                w = new CWynXmlHttpWriter(m_name, mode, &enc, CVovidString(g_pETC_MemMngMalloc),
                                          CVovidString(g_pETC_MemMngMalloc),
                                          CVovidString(g_pETC_MemMngMalloc));
            else
                w = new CWynXmlFileWriter(m_name, mode, &enc);
        }
        w->setUnencodableHandler(&ModifiedOutputStream::unencodable, this);
        m_writer = w;
    }
    try {
        m_writer->Open();
    } catch (...) {
        abort();
        throw;
    }
}

void ModifiedOutputStream::checkMarkup(std::u16string_view text) const {
    if (m_writer == nullptr) return;
    char16_t limit = 0;
    switch (m_writer->getEncoding().getType()) {
        case CXmlEncoding::XML_ENC_USASCII:
            limit = 0x80;
            break;
        case CXmlEncoding::XML_ENC_ISO8859_1:
            limit = 0x100;
            break;
        default:
            return;  // the encoder itself refuses what it cannot hold
    }
    for (char16_t c : text) {
        if (c >= limit) {
            XSLTException x(kXsltDefault);
            x.addMessage(
                makeString(u" The output encoding cannot hold a character of the markup."));
            throw x;
        }
    }
}

CVovidString ModifiedOutputStream::encodingName() const {
    if (m_writer == nullptr) return CVovidString(g_pETC_MemMngMalloc);
    return m_writer->getEncoding().getName();
}

void ModifiedOutputStream::write(const char16_t* text, std::size_t n) {
    if (m_writer == nullptr) throw XSLTException(kXsltDefault);
    if (n > 0) m_writer->Write(text, static_cast<unsigned int>(n));
}

void ModifiedOutputStream::close() {
    if (m_writer == nullptr) return;
    CWynXmlStreamWriter* w = m_writer;
    m_writer = nullptr;
    try {
        w->Close();
    } catch (...) {
        try {
            w->Abort();
        } catch (...) {
        }
        delete w;
        throw;
    }
    delete w;
}

void ModifiedOutputStream::abort() {
    if (m_writer == nullptr) return;
    CWynXmlStreamWriter* w = m_writer;
    m_writer = nullptr;
    try {
        w->Abort();
    } catch (...) {
    }
    delete w;
}

// ---------------------------------------------------------------------------
// OutputTarget: the xml method

OutputTarget::OutputTarget() = default;
OutputTarget::~OutputTarget() = default;

void OutputTarget::initialize(const OutputParameters& parameters) {
    m_parameters = parameters;
}

void OutputTarget::write(View text) {
    if (m_stream) m_stream->write(text);
}

void OutputTarget::writeEscaped(View text, bool attribute) {
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const char16_t* ref = nullptr;
        switch (c) {
            case u'&':
                ref = u"&amp;";
                break;
            case u'<':
                ref = u"&lt;";
                break;
            case u'>':
                ref = u"&gt;";
                break;
            case u'\r':
                ref = u"&#13;";
                break;
            case u'"':
                if (attribute) ref = u"&quot;";
                break;
            case u'\n':
                if (attribute) ref = u"&#10;";
                break;
            case u'\t':
                if (attribute) ref = u"&#9;";
                break;
            default:
                break;
        }
        if (ref == nullptr) continue;
        write(text.substr(from, i - from));
        write(ref);
        from = i + 1;
    }
    write(text.substr(from));
}

void OutputTarget::startDocument() {
    m_seenElement = false;
    m_startTagOpen = false;
    if (m_parameters.omitXmlDeclaration) return;
    std::u16string decl = u"<?xml version=\"";
    decl += m_parameters.version.isEmpty() ? View(u"1.0") : view(m_parameters.version);
    decl += u"\"";
    if (!m_parameters.encoding.isEmpty()) {
        decl += u" encoding=\"";
        decl += view(m_parameters.encoding);
        decl += u"\"";
    }
    if (m_parameters.standalone != 0)
        decl += m_parameters.standalone == 1 ? u" standalone=\"yes\"" : u" standalone=\"no\"";
    decl += u"?>\n";
    write(decl);
}

void OutputTarget::endDocument() {
    if (m_startTagOpen) {
        write(u">");
        m_startTagOpen = false;
    }
}

void OutputTarget::startElement(const CVovidString& qname, const AttributeList& attributes,
                                const NamespaceDeclList& namespaces) {
    if (m_startTagOpen) write(u">");
    if (!m_seenElement) {
        m_seenElement = true;
        if (!m_parameters.doctypeSystem.isEmpty()) {
            std::u16string d = u"<!DOCTYPE ";
            d += view(qname);
            if (!m_parameters.doctypePublic.isEmpty()) {
                d += u" PUBLIC \"";
                d += view(m_parameters.doctypePublic);
                d += u"\" \"";
            } else {
                d += u" SYSTEM \"";
            }
            d += view(m_parameters.doctypeSystem);
            d += u"\"";
            if (!m_internalSubset.isEmpty()) {
                d += u" [";
                d += view(m_internalSubset);
                d += u"]";
            }
            d += u">\n";
            write(d);
        }
    }
    if (m_stream) {
        m_stream->checkMarkup(view(qname));
        for (int i = 0; i < attributes.getLength(); ++i)
            m_stream->checkMarkup(view(attributes.getName(i)));
    }
    write(u"<");
    write(view(qname));
    for (int i = 0; i < namespaces.getLength(); ++i) {
        const CVovidString prefix = namespaces.getPrefix(i);
        write(prefix.isEmpty() ? View(u" xmlns") : View(u" xmlns:"));
        write(view(prefix));
        write(u"=\"");
        writeEscaped(view(namespaces.getNamespaceUri(i)), true);
        write(u"\"");
    }
    for (int i = 0; i < attributes.getLength(); ++i) {
        write(u" ");
        write(view(attributes.getName(i)));
        write(u"=\"");
        writeEscaped(view(attributes.getValue(i)), true);
        write(u"\"");
    }
    m_startTagOpen = true;
}

void OutputTarget::endElement(const CVovidString& qname, bool) {
    if (m_startTagOpen) {
        write(u"/>");
        m_startTagOpen = false;
        return;
    }
    write(u"</");
    write(view(qname));
    write(u">");
}

void OutputTarget::characters(const CVovidString& text) {
    if (m_startTagOpen) write(u">");
    m_startTagOpen = false;
    writeEscaped(view(text), false);
}

void OutputTarget::cdataSectionCharacters(const CVovidString& text) {
    if (m_startTagOpen) write(u">");
    m_startTagOpen = false;
    View s = view(text);
    write(u"<![CDATA[");
    std::size_t end;
    while ((end = s.find(u"]]>")) != View::npos) {
        write(s.substr(0, end + 2));
        write(u"]]><![CDATA[");
        s.remove_prefix(end + 2);
    }
    write(s);
    write(u"]]>");
}

void OutputTarget::rawCharacters(const CVovidString& text) {
    if (m_startTagOpen) write(u">");
    m_startTagOpen = false;
    write(view(text));
}

void OutputTarget::ignorableWhitespace(const CVovidString& text) {
    if (m_startTagOpen) write(u">");
    m_startTagOpen = false;
    write(view(text));
}

void OutputTarget::comment(const CVovidString& text) {
    if (m_startTagOpen) write(u">");
    m_startTagOpen = false;
    if (m_stream) m_stream->checkMarkup(view(text));
    write(u"<!--");
    write(view(text));
    write(u"-->");
}

void OutputTarget::processingInstruction(const CVovidString& target, const CVovidString& data) {
    if (m_startTagOpen) write(u">");
    m_startTagOpen = false;
    if (m_stream) {
        m_stream->checkMarkup(view(target));
        m_stream->checkMarkup(view(data));
    }
    write(u"<?");
    write(view(target));
    if (!data.isEmpty()) {
        write(u" ");
        write(view(data));
    }
    write(u"?>");
}

namespace {

// The text method: the text of the result, nothing else.
class TextTarget final : public OutputTarget {
  public:
    void startDocument() override {}
    void endDocument() override {}
    void startElement(const CVovidString&, const AttributeList&,
                      const NamespaceDeclList&) override {}
    void endElement(const CVovidString&, bool) override {}
    void characters(const CVovidString& text) override { write(view(text)); }
    void cdataSectionCharacters(const CVovidString& text) override { write(view(text)); }
    void rawCharacters(const CVovidString& text) override { write(view(text)); }
    void ignorableWhitespace(const CVovidString&) override {}
    void comment(const CVovidString&) override {}
    void processingInstruction(const CVovidString&, const CVovidString&) override {}
};

}  // namespace

std::unique_ptr<OutputTarget> makeTextTarget() {
    return std::make_unique<TextTarget>();
}

// ---------------------------------------------------------------------------
// Serializer

struct Serializer::Impl {
    OutputTarget* target = nullptr;
    std::unique_ptr<OutputTarget> owned;
    bool xmlMethod = true;
    bool indent = false;
    bool afterText = true;
    bool wroteMarkup = false;  // a tag, comment or instruction was written
    std::vector<ExpandedName> cdata;

    // Namespace bindings in scope, innermost last, with the count at each
    // open element's start.
    std::vector<NamespaceBinding> scope;
    std::vector<std::size_t> scopeMarks;
    struct Open {
        CVovidString qname;
        bool cdata;
        bool hasElements;
        bool hasText;
    };
    std::vector<Open> open;

    bool pending = false;
    ResultName pendingName;
    std::vector<NamespaceBinding> wanted;
    std::vector<std::pair<ResultName, CVovidString>> attributes;

    const CVovidString* lookup(View prefix) const {
        for (auto it = scope.rbegin(); it != scope.rend(); ++it)
            if (view(it->prefix) == prefix) return &it->uri;
        return nullptr;
    }
    View bound(View prefix) const {
        const CVovidString* u = lookup(prefix);
        return u ? view(*u) : View();
    }

    void flush();
    // The open element holds text: its content is not indented.
    bool mixed() const { return !open.empty() && open.back().hasText; }
    void indentLine(std::size_t level) {
        std::u16string s = u"\n";
        s.append(2 * level, u' ');
        target->ignorableWhitespace(makeString(s));
    }
};

void Serializer::Impl::flush() {
    if (!pending) return;
    pending = false;
    scopeMarks.push_back(scope.size());
    NamespaceDeclList decls;
    std::vector<std::u16string> declared;  // prefixes declared on this element
    auto declare = [&](const CVovidString& prefix, const CVovidString& uri) {
        const View p = view(prefix);
        for (const std::u16string& d : declared)
            if (d == p) return;
        if (bound(p) == view(uri) && (lookup(p) || uri.isEmpty())) return;
        declared.emplace_back(p);
        decls.addNamespaceDecl(prefix, uri);
        scope.push_back({prefix, uri});
    };
    ResultName name = pendingName;
    if (name.uri.isEmpty()) name.prefix = makeString(u"");
    declare(name.prefix, name.uri);
    for (const NamespaceBinding& b : wanted) {
        if (view(b.prefix) == u"xml") continue;
        if (b.uri.isEmpty() && !b.prefix.isEmpty()) continue;
        declare(b.prefix, b.uri);
    }
    AttributeList list;
    for (auto& [an, value] : attributes) {
        if (an.uri.isEmpty()) {
            list.addAttribute(an.local, makeString(u"CDATA"), value);
            continue;
        }
        CVovidString prefix = an.prefix;
        if (prefix.isEmpty() || bound(view(prefix)) != view(an.uri)) {
            // Another prefix already bound to the URI, else the wanted one
            // if free here, else a new one.
            CVovidString chosen;
            for (auto it = scope.rbegin(); it != scope.rend(); ++it)
                if (!it->prefix.isEmpty() && it->uri == an.uri &&
                    bound(view(it->prefix)) == view(an.uri)) {
                    chosen = it->prefix;
                    break;
                }
            if (chosen.isEmpty() && !prefix.isEmpty() && view(prefix) != u"xmlns" &&
                lookup(view(prefix)) == nullptr)
                chosen = prefix;
            for (int k = 0; chosen.isEmpty(); ++k) {
                std::u16string p = u"ns";
                for (char c : std::to_string(k)) p += static_cast<char16_t>(c);
                if (lookup(p) == nullptr) chosen = makeString(p);
            }
            prefix = chosen;
            declare(prefix, an.uri);
        }
        ResultName q{prefix, an.local, an.uri};
        list.addAttribute(q.qualified(), makeString(u"CDATA"), value);
    }
    const CVovidString qname = name.qualified();
    bool cdataElement = false;
    for (const ExpandedName& c : cdata)
        if (view(c.localName()) == view(name.local) && view(c.namespaceURI()) == view(name.uri))
            cdataElement = true;
    open.push_back({qname, cdataElement, false, false});
    target->startElement(qname, list, decls);
    wanted.clear();
    attributes.clear();
}

Serializer::Serializer() : m(std::make_unique<Impl>()) {}
Serializer::~Serializer() = default;

void Serializer::initialize(OutputTarget& target, const OutputParameters& parameters) {
    m->target = &target;
    target.initialize(parameters);
    m->xmlMethod = parameters.method != OutputParameters::kText;
    m->indent = m->xmlMethod && parameters.indent == 1;
    m->cdata = parameters.cdataSectionElements;
}

void Serializer::initialize(ModifiedOutputStream& stream, const OutputParameters& parameters,
                            const CVovidString& internalSubset) {
    if (parameters.method == OutputParameters::kText)
        m->owned = makeTextTarget();
    else
        m->owned = std::make_unique<OutputTarget>();
    m->owned->setOutputStream(&stream);
    m->owned->setInternalSubset(internalSubset);
    initialize(*m->owned, parameters);
}

void Serializer::startDocument() {
    m->target->startDocument();
}

void Serializer::endDocument() {
    m->flush();
    while (!m->open.empty()) endElement();
    if (m->xmlMethod) m->target->characters(makeString(u"\n"));
    m->target->endDocument();
}

void Serializer::startElement(const ResultName& name) {
    m->flush();
    if (!m->open.empty()) m->open.back().hasElements = true;
    if (m->indent && !m->afterText && m->wroteMarkup && !m->mixed()) m->indentLine(m->open.size());
    m->afterText = false;
    m->wroteMarkup = true;
    m->pending = true;
    m->pendingName = name;
}

void Serializer::endElement() {
    const bool empty = m->pending;
    m->flush();
    if (m->open.empty()) return;  // unbalanced: ignored
    Impl::Open element = m->open.back();
    m->open.pop_back();
    if (!empty && m->indent && !m->afterText && element.hasElements && !element.hasText)
        m->indentLine(m->open.size());
    m->afterText = false;
    m->target->endElement(element.qname, empty);
    m->scope.resize(m->scopeMarks.back());
    m->scopeMarks.pop_back();
}

void Serializer::namespaceDefinition(const CVovidString& prefix, const CVovidString& uri) {
    if (!m->pending) return;
    m->wanted.push_back({prefix, uri});
}

void Serializer::attribute(const ResultName& name, const CVovidString& value) {
    if (!m->pending) {
        XSLTException x(kXsltDefault);
        x.addMessage(makeString(u" attribute "));
        x.addMessage(name.qualified());
        m->target->warning(x);
        return;
    }
    for (auto& [n, v] : m->attributes) {
        if (view(n.local) == view(name.local) && view(n.uri) == view(name.uri)) {
            v = value;
            return;
        }
    }
    m->attributes.emplace_back(name, value);
}

void Serializer::characters(const CVovidString& text) {
    m->flush();
    if (text.isEmpty()) return;
    m->afterText = true;
    if (!m->open.empty()) m->open.back().hasText = true;
    if (!m->open.empty() && m->open.back().cdata)
        m->target->cdataSectionCharacters(text);
    else
        m->target->characters(text);
}

void Serializer::rawCharacters(const CVovidString& text) {
    m->flush();
    m->afterText = true;
    if (!m->open.empty()) m->open.back().hasText = true;
    m->target->rawCharacters(text);
}

void Serializer::comment(const CVovidString& text) {
    m->flush();
    if (m->indent && !m->afterText && m->wroteMarkup && !m->mixed()) m->indentLine(m->open.size());
    m->afterText = false;
    m->wroteMarkup = true;
    m->target->comment(text);
}

void Serializer::processingInstruction(const CVovidString& target, const CVovidString& data) {
    m->flush();
    if (m->indent && !m->afterText && m->wroteMarkup && !m->mixed()) m->indentLine(m->open.size());
    m->afterText = false;
    m->wroteMarkup = true;
    m->target->processingInstruction(target, data);
}

void Serializer::warning(const XSLTException& e) {
    m->target->warning(e);
}

void Serializer::error(const XSLTException& e) {
    m->target->error(e);
}

}  // namespace RAVAZ
