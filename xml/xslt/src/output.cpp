// The output stream, the xml and text output methods and the serializer.
#include "styleproc/output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cwctype>
#include <string>
#include <utility>

#include "markscan/bytestreams.h"
#include "markscan/encoders.h"
#include "platform/codepage.h"
#include "utf8.h"

namespace RAVAZ {

namespace {

using View = std::u16string_view;

// The view borrows the string's buffer and owns nothing, so it must not outlive the string or a
// change to it. A view of a temporary string holds only until the end of the full expression it is
// made in.
View view(const CVovidString& s) {
    return View(s.getBuffer(), s.length());
}

// Bytes collected and handed on in blocks to a caller's sequential stream
// (which stays open) or to a device or pipe named as the output file.
class PassThroughByteStream final : public CXmlByteStreamForWriting {
  public:
    // A sink made from a stream never opens a descriptor: m_fd stays -1, Open returns at once and
    // flush writes to the stream. The other constructor leaves m_stream null, which sends flush to
    // the descriptor that Open obtains.
    explicit PassThroughByteStream(CXmlSequentialStream* stream) : m_stream(stream) {}
    explicit PassThroughByteStream(std::string devicePath) : m_path(std::move(devicePath)) {}
    // Only the descriptor is released. Bytes still collected here are lost unless Close has run,
    // because a destructor is no place to report a failed write.
    ~PassThroughByteStream() override {
        if (m_fd >= 0) ::close(m_fd);
    }
    void SetCharset(CVovidString) override {}
    void SetContentType(CVovidString) override {}
    // The device or pipe already exists, so the flags neither create nor truncate. O_NOCTTY keeps
    // a terminal from becoming the controlling terminal of the process, and O_CLOEXEC keeps the
    // descriptor out of programs started later. Opening a pipe for writing can block until a
    // reader opens the other end.
    void Open() override {
        if (m_stream || m_fd >= 0) return;
        m_fd = ::open(m_path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (m_fd < 0) throw CQnDOMException(0x1145);
    }
    void Close() override {
        flush();
        if (m_fd >= 0) {
            // The field is cleared before the call, so that a failed close is not followed by a
            // second one in the destructor, when the number may already belong to another file.
            // EINTR is not counted as a failure.
            const int fd = m_fd;
            m_fd = -1;
            if (::close(fd) != 0 && errno != EINTR) throw XSLTException(kXsltDefault);
        }
    }
    // Blocks already handed on cannot be called back, so this drops only what is still collected
    // here. The descriptor stays open until the destructor runs.
    void Abort() override { m_bytes.clear(); }
    void Write(unsigned char b) override {
        m_bytes.push_back(static_cast<char>(b));
        // At 65536 bytes the block goes out, so the writer can deliver single bytes without a
        // system call for each, and the memory held here stays bounded.
        if (m_bytes.size() >= 65536) flush();
    }

  private:
    // Either destination may take less than it is offered, so the loop goes on from where the last
    // write stopped. With 65536 bytes and a first write of 4096, done becomes 4096 and the next
    // call offers 61440.
    void flush() {
        std::size_t done = 0;
        while (done < m_bytes.size()) {
            const std::size_t left = m_bytes.size() - done;
            long n;
            if (m_stream) {
                n = static_cast<long>(
                    m_stream->Write(m_bytes.data() + done, static_cast<unsigned long>(left)));
            } else {
                n = static_cast<long>(::write(m_fd, m_bytes.data() + done, left));
                // A signal that arrives before anything was written is no failure: the same bytes
                // are offered again.
                if (n < 0 && errno == EINTR) continue;
            }
            // Zero counts as a failure too, since a destination that takes nothing would keep the
            // loop running for ever. The bytes are cleared before the throw, so a later Close does
            // not send them again.
            if (n <= 0) {
                m_bytes.clear();
                throw XSLTException(kXsltDefault);
            }
            done += static_cast<std::size_t>(n);
        }
        m_bytes.clear();
    }
    CXmlSequentialStream* m_stream = nullptr;
    std::string m_path;
    int m_fd = -1;
    std::string m_bytes;
};

// The local path of an output name when it names a character device or a
// pipe (which is written straight through: there is no file to replace).
std::string devicePath(const CVovidString& name) {
    // An empty result means "not a device or pipe" and sends initialize on to the ordinary file
    // writer. A name that cannot be turned into a local path, or whose file does not exist yet,
    // ends up there as well and is not an error at this point.
    std::string path;
    try {
        path = toLocalFilePathBytes(name);
    } catch (const CQnDOMException&) {
        return std::string();
    }
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::string();
    return S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode) ? path : std::string();
}

// Whether the writers can encode text in an encoding.
bool writable(const CXmlEncoding& e) {
    // The declaration, the stream and the html META element all ask this same question before
    // falling back to UTF-8. That keeps the encoding they name and the one the bytes are in
    // together. A type outside the listed ranges still passes when it has a code page.
    const int type = e.getType();
    return (type >= 1 && type <= 6) || (type >= 13 && type <= 22) || type == 26 || type == 28 ||
           CXmlEncoding::codePageOf(type) != 0;
}

// Only 3 and 4 select another line end; any other value, 0 included, gives LF.
CWynXmlStreamWriter::EnumOpenMode openMode(int newLine) {
    if (newLine == 3) return CWynXmlStreamWriter::MODE_CR;
    if (newLine == 4) return CWynXmlStreamWriter::MODE_CRLF;
    return CWynXmlStreamWriter::MODE_LF;
}

}  // namespace

// An explicit media type wins over the method. A stylesheet that names no method gets
// application/xml here, even if the deferred target later chooses html, because that choice is not
// known from the parameters.
CVovidString OutputParameters::resultMediaType() const {
    if (!mediaType.isEmpty()) return mediaType;
    if (method == kHtml) return makeString(u"text/html");
    if (method == kText) return makeString(u"text/plain");
    return makeString(u"application/xml");
}

// ---------------------------------------------------------------------------
// ModifiedOutputStream

ModifiedOutputStream::ModifiedOutputStream() = default;

// The caller's string is overwritten with the absolute form of the name. The three constructors
// below delegate to this one, so the same holds for them.
ModifiedOutputStream::ModifiedOutputStream(CVovidString& name) {
    setName(name);
    name = m_name;
}

// The destination is stored only after the name is set, and nothing is created until initialize.
// That method looks for a string buffer first, then a sequential stream, then a file system, and
// goes by the name only when none of them is given.
ModifiedOutputStream::ModifiedOutputStream(CVovidString& name, CXmlFileSystem* fileSystem)
    : ModifiedOutputStream(name) {
    m_fileSystem = fileSystem;
}

ModifiedOutputStream::ModifiedOutputStream(CVovidString& name, CStringBuffer* buffer)
    : ModifiedOutputStream(name) {
    m_buffer = buffer;
}

ModifiedOutputStream::ModifiedOutputStream(CVovidString& name, CXmlSequentialStream* stream)
    : ModifiedOutputStream(name) {
    m_sequential = stream;
}

void ModifiedOutputStream::setName(const CVovidString& name) {
    // The name is made absolute as soon as it is set, so serviceType finds a scheme or a leading
    // slash in it when initialize asks.
    m_name = isAbsolute(name) ? name : relativeToAbsolute(name);
}

// Output is kept only by an explicit close. A stream destroyed earlier, for instance while an
// exception unwinds, is aborted and its unsent text dropped.
ModifiedOutputStream::~ModifiedOutputStream() {
    abort();
}

bool ModifiedOutputStream::isAbsolute(const CVovidString& name) {
    return ModifiedInputSource::isAbsolute(name);
}

CVovidString ModifiedOutputStream::relativeToAbsolute(const CVovidString& name) {
    return ModifiedInputSource::relativeToAbsolute(name);
}

CVovidString ModifiedOutputStream::declaredEncoding(const CVovidString& requested) {
    // An empty request stays empty, which startDocument reads as "declare no encoding".
    if (requested.isEmpty()) return requested;
    const CXmlEncoding e(requested);
    // Text in an encoding the writers lack is written, and declared, as UTF-8.
    if (!writable(e)) return makeString(u"UTF-8");
    // Only the two Unicode names are put in capitals: "utf-8" is declared as "UTF-8", while a name
    // such as "iso-8859-1" keeps the spelling of the request.
    CVovidString upper = requested;
    upper.toUpperCase();
    if (view(upper) == u"UTF-8" || view(upper) == u"UTF-16") return upper;
    return requested;
}

void ModifiedOutputStream::unencodable(void* context, CXmlCharEncoder& encoder,
                                       unsigned long codePoint) {
    (void)context;
    // The buffer fits the longest case of a 64-bit value exactly: two characters before the
    // number, 20 digits, the semicolon and the closing zero make 24. The euro sign, code point
    // 8364, is written as &#8364; in ASCII, which goes through the same encoder as the text around
    // it.
    char ref[24];
    std::snprintf(ref, sizeof ref, "&#%lu;", codePoint);
    encoder.writeAscii(ref);
}

// The values are handed to the HTTP and FTP writer when initialize creates it, so this has to be
// called before initialize to have an effect.
void ModifiedOutputStream::setConnectionInfo(const CVovidString& account,
                                             const CVovidString& password) {
    m_account = account;
    m_password = password;
}

// The result is 1 for a local file, 2 for HTTP, 3 for FTP and 4 for anything that cannot be
// written. The scheme is compared without regard to case. A path such as /tmp/a.xml gives 1,
// out.xml gives 4, and a name that starts with the colon has an empty scheme, falls through to the
// slash test and also gives 4.
int ModifiedOutputStream::serviceType(const CVovidString& name) {
    const View n = view(name);
    const std::size_t scheme = n.find(u"://");
    if (scheme != View::npos && scheme > 0) {
        CVovidString upper(g_pETC_MemMngMalloc, n.data(), scheme);
        upper.toUpperCase();
        if (view(upper) == u"HTTP") return 2;
        if (view(upper) == u"FTP") return 3;
        return view(upper) == u"FILE" ? 1 : 4;
    }
    return !n.empty() && n[0] == u'/' ? 1 : 4;
}

void ModifiedOutputStream::initialize(const CVovidString& mediaType, const CVovidString& encoding) {
    // A writer from an earlier call would be lost here, so the stream has to be closed or aborted
    // before it is initialized again.
    if (m_writer) throw XSLTException(kXsltDefault);
    const CWynXmlStreamWriter::EnumOpenMode mode = openMode(m_newLine);
    // Text written to a string buffer is never turned into bytes, so the encoding and the media
    // type are not used and no handler for unencodable characters is set.
    if (m_buffer) {
        m_writer = new CWynXmlStringWriter(m_buffer, mode);
        return;
    }
    CXmlEncoding enc(encoding.isEmpty() ? CVovidString(g_pETC_MemMngMalloc, u"UTF-8") : encoding);
    // This is the same fallback as in declaredEncoding. Changing one without the other would make
    // the XML declaration name an encoding that the bytes are not in.
    if (!writable(enc)) enc = CXmlEncoding(CXmlEncoding::XML_ENC_UTF8);
    CWynXmlStreamWriterPartial* w = nullptr;
    if (m_sequential) {
        w = new CWynXmlByteStreamWriter(new PassThroughByteStream(m_sequential), mode, &enc,
                                        mediaType);
    } else if (m_fileSystem) {
        w = new CWynXmlByteStreamWriter(new CXmlByteStreamForWritingImpl(m_name, m_fileSystem),
                                        mode, &enc, mediaType);
    } else {
        // A name is needed only here, once the string, stream and file system destinations have
        // been ruled out.
        if (m_name.isEmpty()) throw XSLTException(8277);
        std::string device;
        switch (serviceType(m_name)) {
            case 1:
                // A character device or pipe is written directly, while any other local name,
                // including one that does not exist yet, goes to the file writer.
                if (!(device = devicePath(m_name)).empty())
                    w = new CWynXmlByteStreamWriter(new PassThroughByteStream(device), mode, &enc,
                                                    mediaType);
                else
                    w = new CWynXmlFileWriter(m_name, mode, &enc);
                break;
            // One writer serves both protocols, and it is the only one given the account and
            // password.
            case 2:
            case 3:
                w = new CWynXmlHttpWriter(m_name, mode, &enc, m_account, m_password, mediaType);
                break;
            default:
                throw ModifiedSAXException(makeString(u"Error in specifying an output file."));
        }
    }
    // The handler is set before the writer can be reached through m_writer, so no text is written
    // without it. From here on a character the encoding lacks comes out as a decimal reference,
    // which suits text and attribute values but not names or comments; checkMarkup covers those.
    w->setUnencodableHandler(&ModifiedOutputStream::unencodable, this);
    m_writer = w;
}

void ModifiedOutputStream::open() {
    if (m_writer == nullptr) throw XSLTException(kXsltDefault);
    // A second call does nothing, so callers need not know whether the stream is already open.
    if (m_opened) return;
    try {
        m_writer->Open();
        m_opened = true;
    } catch (...) {
        // The abort also deletes the writer. After a failed open a further write throws, and
        // initialize has to be called again before the stream can be used.
        abort();
        throw;
    }
}

namespace {

// Bytes of a trial encoding, dropped.
class DiscardingSink final : public XmlByteSink {
  public:
    void write(const unsigned char*, unsigned long) override {}
    int flush() override { return 0; }
    void close() override {}
    void abort() override {}
};

// A reference is not recognized inside a name, a comment or a processing instruction, so writing
// one there would change the result without notice. Throwing from the handler ends the trial
// encoding and carries the error to the caller of checkMarkup.
[[noreturn]] void refuseInMarkup(void*, CXmlCharEncoder&, unsigned long) {
    XSLTException x(kXsltDefault);
    x.addMessage(makeString(u" The output encoding cannot hold a character of the markup."));
    throw x;
}

// A unit no XML 1.0 document can hold, not even as a reference (2.2, Char;
// 4.1, the Legal Character constraint): the controls other than tab, line
// feed and carriage return, and U+FFFE and U+FFFF.
bool outsideXml(char16_t c) {
    // A char16_t that is 0xFFFE or more can only be one of the two excluded values. Halves of
    // surrogate pairs are not refused here; OutputTarget::write turns a lone one into U+FFFD.
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c >= 0xFFFE;
}

[[noreturn]] void refuseOutsideXml() {
    XSLTException x(kXsltDefault);
    x.addMessage(makeString(u" The result holds a character that XML does not allow."));
    throw x;
}

// Fails the output on a character outside XML, wherever the xml method
// would write it.
void checkXmlCharacters(std::u16string_view text) {
    if (std::any_of(text.begin(), text.end(), outsideXml)) refuseOutsideXml();
}

}  // namespace

void ModifiedOutputStream::checkMarkup(std::u16string_view text) const {
    if (m_writer == nullptr) return;
    // Plain ASCII is the common case and passes without a trial, which saves creating an encoder
    // for nearly each name.
    if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; })) return;
    const int type = m_writer->getEncoding().getType();
    // The Unicode forms hold every character (the string writer's too).
    if (type == CXmlEncoding::XML_ENC_UTF8 || type == CXmlEncoding::XML_ENC_UTF16BE ||
        type == CXmlEncoding::XML_ENC_UTF16LE || type == 7 || type == 8)
        return;
    // The text is encoded on trial by an encoder of the output's encoding that
    // refuses what it cannot hold, where the output's own writes a reference.
    DiscardingSink sink;
    // The encoder is declared after the sink it writes to, so it is destroyed first, also when the
    // handler throws. Where no encoder can be made for the type, the text passes unchecked.
    std::unique_ptr<CXmlCharEncoder> trial(CXmlSwitchableEncoder::createEncoder(type, &sink, 256));
    if (!trial) return;
    trial->setUnencodableHandler(&refuseInMarkup, nullptr);
    trial->encode(text.data(), 0, static_cast<int>(text.size()));
    trial->close();
}

CVovidString ModifiedOutputStream::encodingName() const {
    // With no writer the name is empty, which CharacterProbe takes to mean that every character
    // can be held.
    if (m_writer == nullptr) return CVovidString(g_pETC_MemMngMalloc);
    return m_writer->getEncoding().getName();
}

void ModifiedOutputStream::write(const char16_t* text, std::size_t n) {
    constexpr std::size_t kBlock = 8192;
    if (m_writer == nullptr) throw XSLTException(kXsltDefault);
    // Pending text goes out before anything that would not fit beside it, and this keeps the
    // order. With 8000 units pending and 300 more, 8300 exceeds 8192, so the 8000 are written and
    // the 300 start a new block. A text of 8192 units or more bypasses the block, and by then
    // nothing older is pending.
    if (m_pending.size() + n > kBlock) writePending();
    if (n >= kBlock)
        m_writer->Write(text, static_cast<unsigned int>(n));
    else
        m_pending.append(text, n);
}

void ModifiedOutputStream::write(const CVovidString& text) {
    write(text.getBuffer(), text.length());
}

void ModifiedOutputStream::write(const char16_t* text) {
    // The length is found by searching for the closing zero, so a null pointer has to be refused
    // before a view is made from it.
    if (text == nullptr) throw CQnDOMException(kXmlErrNullArgument);
    write(View(text));
}

// Text is pending only while m_writer is set: write checks the writer before it appends, and both
// close and abort leave the block empty. That is why the pointer is not tested again before it is
// used here.
void ModifiedOutputStream::writePending() {
    if (m_pending.empty()) return;
    // The block is emptied by a destructor so that this also happens when Write throws. Otherwise
    // the same text could be sent a second time by a later write or close.
    struct Clear {  // written or failed, the text is gone; the room stays
        std::u16string& text;
        ~Clear() { text.clear(); }
    } clear{m_pending};
    m_writer->Write(m_pending.data(), static_cast<unsigned int>(m_pending.size()));
}

void ModifiedOutputStream::close() {
    if (m_writer == nullptr) return;
    CWynXmlStreamWriter* w = m_writer;
    try {
        // The last block still needs the writer, so it goes out before m_writer is given up. If
        // that fails, the whole output is aborted instead of being closed without its end.
        writePending();
    } catch (...) {
        abort();
        throw;
    }
    // The field is cleared before Close is called. Should Close throw, the destructor's abort
    // finds no writer and does not delete it a second time.
    m_writer = nullptr;
    m_opened = false;
    try {
        w->Close();
    } catch (...) {
        // A failure of Abort is swallowed, so that the rethrow below reports the failure of Close,
        // which came first and is the real cause.
        try {
            w->Abort();
        } catch (...) {
        }
        delete w;
        throw;
    }
    delete w;
}

// This runs in the destructor and inside catch blocks, so failures of the writer are swallowed
// instead of thrown. It can be called at any time and repeatedly; without a writer only the
// pending text is cleared.
void ModifiedOutputStream::abort() {
    m_pending.clear();
    if (m_writer == nullptr) return;
    CWynXmlStreamWriter* w = m_writer;
    m_writer = nullptr;
    m_opened = false;
    try {
        w->Abort();
    } catch (...) {
    }
    delete w;
}

// ---------------------------------------------------------------------------
// Indentation

namespace {

// A line break and two blanks per level, made once per level and handed out
// again for every line at that level. Levels past kMaxIndentLevel indent as
// that level does: otherwise the texts kept here, and the output of a
// recursion that nests an element at every level, would grow with the square
// of the depth (gigabytes before the depth limit ends a recursion that never
// stops).
class IndentTexts {
  public:
    // The longest text kept is one line feed and 128 blanks, and level 100 gets the same text as
    // level 64.
    static constexpr std::size_t kMaxIndentLevel = 64;

    // Missing levels are made up to the one asked for: level 0 is a bare line feed, level 3 a line
    // feed and six blanks. The reference returned is good only until a later call makes the vector
    // grow, so it is to be used at once and not stored.
    const CVovidString& at(std::size_t level) {
        level = std::min(level, kMaxIndentLevel);
        while (m_texts.size() <= level) {
            std::u16string s = u"\n";
            s.append(2 * m_texts.size(), u' ');
            m_texts.push_back(makeString(s));
        }
        return m_texts[level];
    }

  private:
    std::vector<CVovidString> m_texts;
};

}  // namespace

// ---------------------------------------------------------------------------
// OutputTarget: the xml method

OutputTarget::OutputTarget() = default;
OutputTarget::~OutputTarget() = default;

// The parameters are read when the declaration and the document type are written, so this has to
// come before startDocument.
void OutputTarget::initialize(const OutputParameters& parameters) {
    m_parameters = parameters;
}

namespace {

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The place of the first half of a surrogate pair without its other half,
// or npos. The string functions count UTF-16 units, so a cut may leave one.
std::size_t loneSurrogate(View text, std::size_t from = 0) {
    // A complete pair is stepped over as a whole. What is reported is either half without its
    // partner, so a second half with no first half before it is found as well.
    for (std::size_t i = from; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < 0xD800 || c > 0xDFFF) continue;
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            ++i;
            continue;
        }
        return i;
    }
    return View::npos;
}

}  // namespace

// A lone half of a surrogate pair is no character any encoding holds: it is
// written as U+FFFD, and the rest of the result stays.
void OutputTarget::write(View text) {
    // A target without a stream accepts its events and writes nothing.
    if (m_stream == nullptr) return;
    std::size_t lone = loneSurrogate(text);
    if (lone == View::npos) {
        m_stream->write(text);
        return;
    }
    std::u16string mended(text);
    // The search goes on behind the unit just replaced, so the text is scanned only once. Since
    // each call is mended by itself, a pair split over two calls would become two U+FFFD; callers
    // must keep both halves in one piece of text.
    for (; lone != View::npos; lone = loneSurrogate(mended, lone + 1)) mended[lone] = 0xFFFD;
    m_stream->write(mended);
}

// Characters that need no escape are written in runs, from the end of the last reference to the
// next. For the text a&b the run "a" goes out when i is 1, then the reference, from becomes 2, and
// the closing write sends "b".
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
            case u'>':  // needs no escape in an attribute value
                if (!attribute) ref = u"&gt;";
                break;
            // A parser turns a literal carriage return into a line feed before the application
            // sees it, so only a reference brings it back unchanged. This holds in text and in
            // attribute values.
            case u'\r':
                ref = u"&#13;";
                break;
            case u'"':
                if (attribute) ref = u"&quot;";
                break;
            // Line feeds and tabs in an attribute value are normalized to blanks when the document
            // is read, so they are written as references there. In element content they survive
            // and are left alone.
            case u'\n':
                if (attribute) ref = u"&#10;";
                break;
            case u'\t':
                if (attribute) ref = u"&#9;";
                break;
            default:
                if (outsideXml(c)) refuseOutsideXml();
                break;
        }
        if (ref == nullptr) continue;
        write(text.substr(from, i - from));
        write(ref);
        from = i + 1;
    }
    write(text.substr(from));
}

// Characters outside XML are refused even when the target has no stream, while the test against
// the encoding needs one. Only names are tested, since an unencodable character in an attribute
// value can be written as a reference.
void OutputTarget::checkNames(const CVovidString& qname, const AttributeList& attributes) const {
    checkXmlCharacters(view(qname));
    for (int i = 0; i < attributes.getLength(); ++i) checkXmlCharacters(view(attributes.getName(i)));
    if (m_stream == nullptr) return;
    m_stream->checkMarkup(view(qname));
    for (int i = 0; i < attributes.getLength(); ++i)
        m_stream->checkMarkup(view(attributes.getName(i)));
}

void OutputTarget::openStream() {
    if (m_stream) m_stream->open();
}

void OutputTarget::closeStream() {
    if (m_stream) m_stream->close();
}

// The flags are reset, so a target can write another document. The stream is opened before the
// declaration is considered, because an output without a declaration needs an open stream just the
// same.
void OutputTarget::startDocument() {
    m_seenElement = false;
    m_startTagOpen = false;
    openStream();
    if (m_parameters.omitXmlDeclaration) return;
    // The declaration names XML 1.0, whatever version the stylesheet asks for.
    std::u16string decl = u"<?xml version=\"1.0\"";
    if (!m_parameters.encoding.isEmpty()) {
        decl += u" encoding=\"";
        decl += view(ModifiedOutputStream::declaredEncoding(m_parameters.encoding));
        decl += u"\"";
    }
    // Zero means the stylesheet says nothing about standalone and nothing is written; 1 gives yes,
    // any other value no.
    if (m_parameters.standalone != 0)
        decl += m_parameters.standalone == 1 ? u" standalone=\"yes\"" : u" standalone=\"no\"";
    decl += u"?>\n";
    write(decl);
}

void OutputTarget::endDocument() {
    // A start tag can still lack its closing bracket if the document ends without the matching end
    // tag.
    if (m_startTagOpen) {
        write(u">");
        m_startTagOpen = false;
    }
    closeStream();
}

void OutputTarget::startElement(const CVovidString& qname, const AttributeList& attributes,
                                const NamespaceDeclList& namespaces) {
    // The closing bracket of a start tag is held back until the next event shows whether the
    // element has content. Only then can endElement choose the short form for an empty element, so
    // each method that writes content has to finish the open tag first.
    if (m_startTagOpen) write(u">");
    // The document type declaration repeats the name of the root element, so it can be written no
    // earlier than the first start tag.
    if (!m_seenElement) {
        m_seenElement = true;
        writeDoctype(qname);
    }
    // The names are tested before the opening bracket is written, so a refused name does not leave
    // half a tag behind.
    checkNames(qname, attributes);
    write(u"<");
    write(view(qname));
    for (int i = 0; i < namespaces.getLength(); ++i) {
        const CVovidString prefix = namespaces.getPrefix(i);
        // The default namespace has an empty prefix: the attribute is then called xmlns without a
        // colon, and the write of the prefix that follows adds nothing.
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

// A public identifier without a system identifier is not written; an
// internal subset goes on a line of its own, also when it is empty.
void OutputTarget::writeDoctype(const CVovidString& name) {
    if (m_parameters.doctypeSystem.isEmpty() && !m_hasInternalSubset) return;
    std::u16string d = u"<!DOCTYPE ";
    d += view(name);
    if (!m_parameters.doctypeSystem.isEmpty()) {
        if (!m_parameters.doctypePublic.isEmpty()) {
            d += u" PUBLIC \"";
            d += view(m_parameters.doctypePublic);
            // The quote left open here is for the system identifier, which is appended below in
            // the same way for both forms.
            d += u"\" \"";
        } else {
            d += u" SYSTEM \"";
        }
        d += view(m_parameters.doctypeSystem);
        d += u"\"";
    }
    if (m_hasInternalSubset) {
        d += u"\n[";
        d += view(m_internalSubset);
        d += u"]";
    }
    d += u">\n";
    write(d);
}

// The handler's events, written by the target's own operations.
void OutputTarget::startElement(CVovidString& qname, AttributeList& attributes,
                                NamespaceDeclList& namespaces) {
    // The casts select the const overloads, which are the ones the derived targets override.
    // Without them the call would resolve to this same method and recurse without end.
    startElement(std::as_const(qname), std::as_const(attributes), std::as_const(namespaces));
}
void OutputTarget::endElement(CVovidString& qname) {
    endElement(std::as_const(qname), m_startTagOpen);
}
void OutputTarget::characters(CVovidString& text) {
    characters(std::as_const(text));
}
void OutputTarget::ignorableWhitespace(CVovidString& text) {
    ignorableWhitespace(std::as_const(text));
}
void OutputTarget::processingInstruction(CVovidString& target, CVovidString& data) {
    processingInstruction(std::as_const(target), std::as_const(data));
}
void OutputTarget::comment(CVovidString& text) {
    comment(std::as_const(text));
}
void OutputTarget::fatalError(ModifiedSAXParseException e) {
    // The output is dropped before the exception goes on, so that a document broken off in the
    // middle is not closed as if it were complete.
    if (m_stream) m_stream->abort();
    throw e;
}

// The flag in the signature is ignored by this target; m_startTagOpen already tells whether
// anything was written since the start tag.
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
    // Even an empty text ends the start tag, after which the element is closed by a full end tag
    // and not by the short form.
    if (m_startTagOpen) write(u">");
    m_startTagOpen = false;
    writeEscaped(view(text), false);
}

namespace {

// Tells whether the output's encoding holds a character, by encoding it;
// made for a CDATA section that holds characters beyond ASCII.
class CharacterProbe {
  public:
    explicit CharacterProbe(const CVovidString& encoding) {
        if (encoding.isEmpty()) return;
        // Encoded bytes go into a sink that drops them, as only the verdict matters. If no encoder
        // exists for the type, m_encoder stays null and holds answers true for everything.
        m_encoder.reset(
            CXmlSwitchableEncoder::createEncoder(CXmlEncoding(encoding).getType(), &m_sink, 16));
        if (m_encoder) m_encoder->setUnencodableHandler(&CharacterProbe::refused, this);
    }
    ~CharacterProbe() {
        if (m_encoder) m_encoder->discard();
    }
    CharacterProbe(const CharacterProbe&) = delete;
    CharacterProbe& operator=(const CharacterProbe&) = delete;

    bool holds(View c) {
        if (m_encoder == nullptr) return true;
        // The answer starts as true and is turned to false by the handler or by an exception. The
        // flush makes the encoder deal with the character now, so that a refusal is not put off to
        // a later call.
        m_held = true;
        try {
            m_encoder->encode(c.data(), 0, static_cast<int>(c.size()));
            m_encoder->flush();
        } catch (...) {
            m_held = false;
        }
        return m_held;
    }

  private:
    static void refused(void* self, CXmlCharEncoder&, unsigned long) {
        static_cast<CharacterProbe*>(self)->m_held = false;
    }
    // The sink is declared before the encoder that points to it, so that it is destroyed after it.
    XmlDiscardingByteSink m_sink;
    std::unique_ptr<CXmlCharEncoder> m_encoder;
    bool m_held = true;
};

}  // namespace

// A CDATA section holds no reference: "]]>" and every character the
// encoding cannot hold close the section, the character goes outside it
// (as a reference), and a new section opens.
void OutputTarget::cdataSectionCharacters(const CVovidString& text) {
    if (m_startTagOpen) write(u">");
    m_startTagOpen = false;
    const View s = view(text);
    checkXmlCharacters(s);
    // The probe is made at the first character beyond ASCII and then used for the rest of the
    // text, so a section of plain ASCII never pays for an encoder.
    std::unique_ptr<CharacterProbe> probe;
    write(u"<![CDATA[");
    std::size_t from = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The two brackets end the first section and the third character begins the next. For
        // a]]>b the hit is at i = 1: "a]]" is written, a new section opens, from becomes 3 and the
        // last write sends ">b". Neither section then contains the full sequence.
        if (s[i] == u']' && s.substr(i, 3) == u"]]>") {
            write(s.substr(from, i + 2 - from));
            write(u"]]><![CDATA[");
            from = i + 2;
            ++i;
            continue;
        }
        if (s[i] < 0x80 || m_stream == nullptr) continue;
        // A surrogate pair is tested and written as one character; handing over its halves
        // separately would lose it.
        const std::size_t n =
            isHighSurrogate(s[i]) && i + 1 < s.size() && isLowSurrogate(s[i + 1]) ? 2 : 1;
        if (probe == nullptr) probe = std::make_unique<CharacterProbe>(m_stream->encodingName());
        if (!probe->holds(s.substr(i, n))) {
            // What came before the character stays in the section that now closes. The character
            // is written in ordinary content, where the stream's handler can replace it by a
            // reference, and the section that reopens may turn out empty.
            write(s.substr(from, i - from));
            write(u"]]>");
            writeEscaped(s.substr(i, n), false);
            write(u"<![CDATA[");
            from = i + n;
        }
        // For a pair this steps over the second half; for a single unit it adds nothing.
        i += n - 1;
    }
    write(s.substr(from));
    write(u"]]>");
}

void OutputTarget::rawCharacters(const CVovidString& text) {
    // Escaping is switched off for this text, but the rule on characters outside XML still
    // applies, since no document may hold them.
    checkXmlCharacters(view(text));
    if (m_startTagOpen) write(u">");
    m_startTagOpen = false;
    write(view(text));
}

void OutputTarget::ignorableWhitespace(const CVovidString& text) {
    checkXmlCharacters(view(text));
    // The serializer sends its line breaks and indentation through here. They are written without
    // escaping, so they remain real line breaks.
    if (m_startTagOpen) write(u">");
    m_startTagOpen = false;
    write(view(text));
}

void OutputTarget::comment(const CVovidString& text) {
    if (m_startTagOpen) write(u">");
    m_startTagOpen = false;
    checkXmlCharacters(view(text));
    // The text of a comment cannot carry references, so a character the encoding lacks fails the
    // output here, before the comment is begun.
    if (m_stream) m_stream->checkMarkup(view(text));
    write(u"<!--");
    write(view(text));
    write(u"-->");
}

void OutputTarget::processingInstruction(const CVovidString& target, const CVovidString& data) {
    if (m_startTagOpen) write(u">");
    m_startTagOpen = false;
    checkXmlCharacters(view(target));
    checkXmlCharacters(view(data));
    if (m_stream) {
        m_stream->checkMarkup(view(target));
        m_stream->checkMarkup(view(data));
    }
    write(u"<?");
    write(view(target));
    // The blank only separates the target from its data and is left out when there is none.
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
    // No declaration is written. Elements, comments and instructions write nothing either, so the
    // flag for an open start tag is never set and no stray bracket can get into the text.
    void startDocument() override { openStream(); }
    void endDocument() override { closeStream(); }
    void startElement(const CVovidString&, const AttributeList&,
                      const NamespaceDeclList&) override {}
    void endElement(const CVovidString&, bool) override {}
    // The text as it stands: a character the encoding cannot hold fails the
    // output, since no reader of plain text turns a reference back into it.
    void characters(const CVovidString& text) override { writeUnchanged(text); }
    void cdataSectionCharacters(const CVovidString& text) override { writeUnchanged(text); }
    void rawCharacters(const CVovidString& text) override { writeUnchanged(text); }
    void ignorableWhitespace(const CVovidString& text) override { writeUnchanged(text); }
    void comment(const CVovidString&) override {}
    void processingInstruction(const CVovidString&, const CVovidString&) override {}

  private:
    void writeUnchanged(const CVovidString& text) {
        // The check comes before the write, so a refused text leaves nothing of itself in the
        // output.
        checkMarkup(view(text));
        write(view(text));
    }
};

}  // namespace

std::unique_ptr<OutputTarget> makeTextTarget() {
    return std::make_unique<TextTarget>();
}

// ---------------------------------------------------------------------------
// The html method

namespace {

// One UTF-16 unit is enough for a code point here, as the highest in the table is 9830. HtmlTarget
// copies the table into its cache when it is constructed and does not search it afterwards.
struct EntityName {
    char16_t codePoint;
    const char16_t* name;
};

// The character entities of HTML 4.01 but quot, amp, lt and gt, in code order.
constexpr EntityName kEntityNames[] = {
    {160, u"nbsp"},    {161, u"iexcl"},   {162, u"cent"},     {163, u"pound"},    {164, u"curren"},
    {165, u"yen"},     {166, u"brvbar"},  {167, u"sect"},     {168, u"uml"},      {169, u"copy"},
    {170, u"ordf"},    {171, u"laquo"},   {172, u"not"},      {173, u"shy"},      {174, u"reg"},
    {175, u"macr"},    {176, u"deg"},     {177, u"plusmn"},   {178, u"sup2"},     {179, u"sup3"},
    {180, u"acute"},   {181, u"micro"},   {182, u"para"},     {183, u"middot"},   {184, u"cedil"},
    {185, u"sup1"},    {186, u"ordm"},    {187, u"raquo"},    {188, u"frac14"},   {189, u"frac12"},
    {190, u"frac34"},  {191, u"iquest"},  {192, u"Agrave"},   {193, u"Aacute"},   {194, u"Acirc"},
    {195, u"Atilde"},  {196, u"Auml"},    {197, u"Aring"},    {198, u"AElig"},    {199, u"Ccedil"},
    {200, u"Egrave"},  {201, u"Eacute"},  {202, u"Ecirc"},    {203, u"Euml"},     {204, u"Igrave"},
    {205, u"Iacute"},  {206, u"Icirc"},   {207, u"Iuml"},     {208, u"ETH"},      {209, u"Ntilde"},
    {210, u"Ograve"},  {211, u"Oacute"},  {212, u"Ocirc"},    {213, u"Otilde"},   {214, u"Ouml"},
    {215, u"times"},   {216, u"Oslash"},  {217, u"Ugrave"},   {218, u"Uacute"},   {219, u"Ucirc"},
    {220, u"Uuml"},    {221, u"Yacute"},  {222, u"THORN"},    {223, u"szlig"},    {224, u"agrave"},
    {225, u"aacute"},  {226, u"acirc"},   {227, u"atilde"},   {228, u"auml"},     {229, u"aring"},
    {230, u"aelig"},   {231, u"ccedil"},  {232, u"egrave"},   {233, u"eacute"},   {234, u"ecirc"},
    {235, u"euml"},    {236, u"igrave"},  {237, u"iacute"},   {238, u"icirc"},    {239, u"iuml"},
    {240, u"eth"},     {241, u"ntilde"},  {242, u"ograve"},   {243, u"oacute"},   {244, u"ocirc"},
    {245, u"otilde"},  {246, u"ouml"},    {247, u"divide"},   {248, u"oslash"},   {249, u"ugrave"},
    {250, u"uacute"},  {251, u"ucirc"},   {252, u"uuml"},     {253, u"yacute"},   {254, u"thorn"},
    {255, u"yuml"},    {338, u"OElig"},   {339, u"oelig"},    {352, u"Scaron"},   {353, u"scaron"},
    {376, u"Yuml"},    {402, u"fnof"},    {710, u"circ"},     {732, u"tilde"},    {913, u"Alpha"},
    {914, u"Beta"},    {915, u"Gamma"},   {916, u"Delta"},    {917, u"Epsilon"},  {918, u"Zeta"},
    {919, u"Eta"},     {920, u"Theta"},   {921, u"Iota"},     {922, u"Kappa"},    {923, u"Lambda"},
    {924, u"Mu"},      {925, u"Nu"},      {926, u"Xi"},       {927, u"Omicron"},  {928, u"Pi"},
    {929, u"Rho"},     {931, u"Sigma"},   {932, u"Tau"},      {933, u"Upsilon"},  {934, u"Phi"},
    {935, u"Chi"},     {936, u"Psi"},     {937, u"Omega"},    {945, u"alpha"},    {946, u"beta"},
    {947, u"gamma"},   {948, u"delta"},   {949, u"epsilon"},  {950, u"zeta"},     {951, u"eta"},
    {952, u"theta"},   {953, u"iota"},    {954, u"kappa"},    {955, u"lambda"},   {956, u"mu"},
    {957, u"nu"},      {958, u"xi"},      {959, u"omicron"},  {960, u"pi"},       {961, u"rho"},
    {962, u"sigmaf"},  {963, u"sigma"},   {964, u"tau"},      {965, u"upsilon"},  {966, u"phi"},
    {967, u"chi"},     {968, u"psi"},     {969, u"omega"},    {977, u"thetasym"}, {978, u"upsih"},
    {982, u"piv"},     {8194, u"ensp"},   {8195, u"emsp"},    {8201, u"thinsp"},  {8204, u"zwnj"},
    {8205, u"zwj"},    {8206, u"lrm"},    {8207, u"rlm"},     {8211, u"ndash"},   {8212, u"mdash"},
    {8216, u"lsquo"},  {8217, u"rsquo"},  {8218, u"sbquo"},   {8220, u"ldquo"},   {8221, u"rdquo"},
    {8222, u"bdquo"},  {8224, u"dagger"}, {8225, u"Dagger"},  {8226, u"bull"},    {8230, u"hellip"},
    {8240, u"permil"}, {8242, u"prime"},  {8243, u"Prime"},   {8249, u"lsaquo"},  {8250, u"rsaquo"},
    {8254, u"oline"},  {8260, u"frasl"},  {8364, u"euro"},    {8465, u"image"},   {8472, u"weierp"},
    {8476, u"real"},   {8482, u"trade"},  {8501, u"alefsym"}, {8592, u"larr"},    {8593, u"uarr"},
    {8594, u"rarr"},   {8595, u"darr"},   {8596, u"harr"},    {8629, u"crarr"},   {8656, u"lArr"},
    {8657, u"uArr"},   {8658, u"rArr"},   {8659, u"dArr"},    {8660, u"hArr"},    {8704, u"forall"},
    {8706, u"part"},   {8707, u"exist"},  {8709, u"empty"},   {8711, u"nabla"},   {8712, u"isin"},
    {8713, u"notin"},  {8715, u"ni"},     {8719, u"prod"},    {8721, u"sum"},     {8722, u"minus"},
    {8727, u"lowast"}, {8730, u"radic"},  {8733, u"prop"},    {8734, u"infin"},   {8736, u"ang"},
    {8743, u"and"},    {8744, u"or"},     {8745, u"cap"},     {8746, u"cup"},     {8747, u"int"},
    {8756, u"there4"}, {8764, u"sim"},    {8773, u"cong"},    {8776, u"asymp"},   {8800, u"ne"},
    {8801, u"equiv"},  {8804, u"le"},     {8805, u"ge"},      {8834, u"sub"},     {8835, u"sup"},
    {8836, u"nsub"},   {8838, u"sube"},   {8839, u"supe"},    {8853, u"oplus"},   {8855, u"otimes"},
    {8869, u"perp"},   {8901, u"sdot"},   {8968, u"lceil"},   {8969, u"rceil"},   {8970, u"lfloor"},
    {8971, u"rfloor"}, {9001, u"lang"},   {9002, u"rang"},    {9674, u"loz"},     {9824, u"spades"},
    {9827, u"clubs"},  {9829, u"hearts"}, {9830, u"diams"},
};

// The name, in any case of its ASCII letters, is the lower-case one.
bool namedAs(View name, View lower) {
    // The second argument must already be in lower case, since only the first is folded. Letters
    // beyond ASCII have to match exactly.
    if (name.size() != lower.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        if ((c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c) != lower[i])
            return false;
    }
    return true;
}

// The longest name in the tables below.
constexpr std::size_t kLongestTableName = 10;

// A name with its ASCII letters in lower case; empty for a name longer than
// any in the tables, which is in none of them.
class LowerName {
  public:
    explicit LowerName(View name) {
        // The limit also protects the fixed buffer. A table entry longer than kLongestTableName
        // could never be found, so the constant has to grow together with the tables; at present
        // "blockquote" and "background" reach it with 10 letters.
        if (name.size() > kLongestTableName) return;
        for (std::size_t i = 0; i < name.size(); ++i) {
            const char16_t c = name[i];
            m_text[i] = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
        }
        m_size = name.size();
    }
    View view() const { return View(m_text, m_size); }

  private:
    // The buffer is not initialized; only the first m_size units have a value, and view exposes no
    // more than those.
    char16_t m_text[kLongestTableName];
    std::size_t m_size = 0;
};

// The tables are in code order, searched by halves.
template <std::size_t N>
bool inTable(View name, const std::array<View, N>& sorted) {
    // The lower-case copy is a temporary that lives until the search has returned, so the view
    // into it stays good. An empty view, the result for names that are too long, equals no entry.
    return std::binary_search(sorted.begin(), sorted.end(), LowerName(name).view());
}

// For these elements HtmlTarget writes the start tag and leaves out the end tag.
constexpr std::array<View, 13> kEmptyElements{
    u"area", u"base", u"basefont", u"br",      u"col",  u"frame", u"hr",
    u"img",  u"input", u"isindex", u"link",    u"meta", u"param"};

// Whitespace such as indentation is written only while the innermost open element is in this table
// or no element is open. Inside an inline element it would show up as a visible blank.
constexpr std::array<View, 47> kBlockElements{
    u"address",  u"area",   u"base",  u"blockquote", u"body",     u"br",
    u"caption",  u"center", u"col",   u"colgroup",   u"dd",       u"dir",
    u"div",      u"dl",     u"dt",    u"fieldset",   u"form",     u"frame",
    u"frameset", u"h1",     u"h2",    u"h3",         u"h4",       u"h5",
    u"h6",       u"head",   u"hr",    u"html",       u"isindex",  u"li",
    u"link",     u"map",    u"menu",  u"meta",       u"noframes", u"noscript",
    u"ol",       u"p",      u"pre",   u"style",      u"table",    u"tbody",
    u"tfoot",    u"thead",  u"title", u"tr",         u"ul"};

constexpr std::array<View, 13> kBooleanAttributes{
    u"checked", u"compact",  u"declare", u"defer",   u"disabled", u"ismap",   u"multiple",
    u"nohref",  u"noresize", u"noshade", u"nowrap",  u"readonly", u"selected"};

// The attributes whose values are URIs in HTML 4.01.
constexpr std::array<View, 11> kUriAttributes{u"action",   u"background", u"cite",  u"classid",
                                              u"codebase", u"data",       u"href",  u"longdesc",
                                              u"profile",  u"src",        u"usemap"};

// The binary search gives wrong answers on an unsorted table, so a new entry in the wrong place
// stops the build here.
static_assert(std::is_sorted(kEmptyElements.begin(), kEmptyElements.end()) &&
              std::is_sorted(kBlockElements.begin(), kBlockElements.end()) &&
              std::is_sorted(kBooleanAttributes.begin(), kBooleanAttributes.end()) &&
              std::is_sorted(kUriAttributes.begin(), kUriAttributes.end()));

// A URI with each character beyond ASCII written as the %HH escapes of its
// UTF-8 bytes (HTML 4.01, B.2.1); half a surrogate pair counts as U+FFFD.
std::u16string escapedUri(View uri) {
    std::u16string out;
    auto escape = [&](unsigned byte) {
        static constexpr char16_t kHex[] = u"0123456789ABCDEF";
        out += u'%';
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    };
    for (std::size_t i = 0; i < uri.size(); ++i) {
        char32_t c = uri[i];
        // ASCII passes unchanged, the percent sign included, so a URI that is already escaped is
        // not escaped twice.
        if (c < 0x80) {
            out += uri[i];
            continue;
        }
        // The increment inside the expression consumes the second half of the pair. For D83D DE00
        // the sum is 0x10000 + 0xF400 + 0x200 = 0x1F600, whose UTF-8 bytes give %F0%9F%98%80.
        if (isHighSurrogate(uri[i]) && i + 1 < uri.size() && isLowSurrogate(uri[i + 1]))
            c = 0x10000 + ((c - 0xD800) << 10) + (uri[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        utf8Bytes(c, escape);
    }
    return out;
}

bool isEmptyElement(View name) {
    return inTable(name, kEmptyElements);
}

bool isBlockElement(View name) {
    return inTable(name, kBlockElements);
}

bool isScriptElement(View name) {
    return namedAs(name, u"script") || namedAs(name, u"style");
}

bool isBooleanAttribute(View name) {
    return inTable(name, kBooleanAttributes);
}

// Writes by the html method: no empty-element tags, the end tags of empty
// elements left out, boolean attributes minimized, script and style content
// unescaped, characters the encoding cannot hold as entity or character
// references, and a META element naming the encoding after the head tag.
class HtmlTarget final : public OutputTarget {
  public:
    // Units above m_directLimit are written as references by this class. With the limit 0xffff
    // none are, so characters go to the stream directly and its handler writes a reference for
    // what the encoding lacks.
    explicit HtmlTarget(const CVovidString& encoding)
        : m_encoding(encoding.isEmpty()                 ? std::u16string(u"utf-8")
                     : writable(CXmlEncoding(encoding)) ? std::u16string(view(encoding))
                                                        : std::u16string(u"UTF-8")),
          m_directLimit(m_encoding == u"iso-8859-1" || m_encoding == u"us-ascii" ? 0x7f : 0xffff) {
        // The named references are put into the cache at the start, so reference finds them like
        // any other entry and makes a decimal one only where the slot is empty.
        for (const EntityName& e : kEntityNames) {
            std::u16string& ref = cacheEntry(e.codePoint);
            ref = u"&";
            ref += e.name;
            ref += u";";
        }
    }

    void startDocument() override {
        m_doctypePending = true;
        m_scriptDepth = 0;
        m_blockStack.clear();
        openStream();
    }
    void endDocument() override { closeStream(); }

    void startElement(const CVovidString& qname, const AttributeList& attributes,
                      const NamespaceDeclList& namespaces) override {
        const View name = view(qname);
        // An entry is pushed for each element, also for one dropped inside a script, because
        // endElement pops one every time.
        m_blockStack.push_back(isBlockElement(name));
        if (m_scriptDepth > 0) {
            ++m_scriptDepth;  // markup inside script and style is dropped, its text kept
            return;
        }
        // The counter goes up before the tag is written, but the element's own tag still comes
        // out: the test above saw the depth as zero.
        if (isScriptElement(name)) ++m_scriptDepth;
        if (m_doctypePending) {
            m_doctypePending = false;
            writeDoctype(qname);
        }
        checkNames(qname, attributes);
        write(u"<");
        write(view(qname));
        for (int i = 0; i < attributes.getLength(); ++i)
            writeAttribute(view(attributes.getName(i)), view(attributes.getValue(i)));
        for (int i = 0; i < namespaces.getLength(); ++i) {
            const CVovidString prefix = namespaces.getPrefix(i);
            std::u16string name = u"xmlns";
            if (!prefix.isEmpty()) {
                name += u":";
                name += view(prefix);
            }
            writeAttribute(name, view(namespaces.getNamespaceUri(i)));
        }
        write(u">");
        // The element can be written without an end tag, as meta is one of the empty elements. The
        // name in it is the one worked out by the constructor, so it follows the same UTF-8
        // fallback as the stream.
        if (namedAs(name, u"head")) {
            write(u"\n    <META http-equiv=\"Content-Type\" content=\"text/html; charset=");
            write(m_encoding);
            write(u"\">");
        }
    }

    void endElement(const CVovidString& qname, bool) override {
        if (!m_blockStack.empty()) m_blockStack.pop_back();
        // Only the end tag that brings the depth back to zero is written. With b inside script the
        // depth goes 1, 2; the end of b makes it 1 and returns, the end of script makes it 0 and
        // goes on to write its tag.
        if (m_scriptDepth > 0 && --m_scriptDepth > 0) return;
        if (isEmptyElement(view(qname))) return;
        write(u"</");
        write(view(qname));
        write(u">");
    }

    void characters(const CVovidString& text) override {
        if (m_scriptDepth > 0) {
            // Written unchanged: a reference means nothing to a script.
            checkMarkup(view(text));
            write(view(text));
            return;
        }
        writeText(view(text), false);
    }
    // HTML has no CDATA sections in its output, so the text is treated like any other.
    void cdataSectionCharacters(const CVovidString& text) override { characters(text); }
    void rawCharacters(const CVovidString& text) override { write(view(text)); }
    void ignorableWhitespace(const CVovidString& text) override {
        // White space is never added inside an inline element.
        if (m_blockStack.empty() || m_blockStack.back()) write(view(text));
    }
    void comment(const CVovidString& text) override {
        checkMarkup(view(text));
        write(u"<!-- ");
        write(view(text));
        write(u" -->");
    }
    void processingInstruction(const CVovidString& target, const CVovidString& data) override {
        checkMarkup(view(target));
        checkMarkup(view(data));
        write(u"<? ");
        write(view(target));
        write(u" ");
        write(view(data));
        write(u" ?>");
    }

  private:
    using Block = std::array<std::u16string, 256>;

    // The cache is a table of 256 blocks with 256 entries each, and a block is created when one of
    // its characters first turns up. The euro sign, 0x20AC, is entry 0xAC of block 0x20. Blocks
    // stay where they are, so a reference to an entry remains good while the target lives.
    std::u16string& cacheEntry(char16_t c) {
        std::unique_ptr<Block>& block = m_referenceCache[c >> 8];
        if (!block) block = std::make_unique<Block>();
        return (*block)[c & 0xff];
    }

    const std::u16string& reference(char16_t c) {
        std::u16string& ref = cacheEntry(c);
        if (ref.empty()) {
            ref = u"&#";
            for (char d : std::to_string(static_cast<unsigned>(c))) ref += static_cast<char16_t>(d);
            ref += u";";
        }
        return ref;
    }

    // This takes a code point beyond 16 bits, for which the cache has no slot.
    void writeDecimalReference(unsigned codePoint) {
        std::u16string ref = u"&#";
        for (char d : std::to_string(codePoint)) ref += static_cast<char16_t>(d);
        ref += u";";
        write(ref);
    }

    // Text (attribute false) or an attribute value written with escapes.
    void writeText(View text, bool attribute) {
        std::size_t from = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char16_t c = text[i];
            View ref;
            if (c == u'&') {
                // HTML 4.01 reserves an ampersand followed by a brace in an attribute value for
                // script macros, so this one is left as it stands.
                if (attribute && i + 1 < text.size() && text[i + 1] == u'{') continue;
                ref = u"&amp;";
            } else if (c == u'<' && !attribute) {
                ref = u"&lt;";
            } else if (c == u'>' && !attribute) {
                ref = u"&gt;";
            } else if (c == u'"' && attribute) {
                ref = u"&quot;";
            } else if (c == 0xa0) {
                ref = u"&nbsp;";
            } else if (c > m_directLimit) {
                // This branch is reached only with the lower limit of 0x7f. With the higher one a
                // pair is written directly, and write replaces a lone half.
                if (c >= 0xd800 && c <= 0xdfff) {
                    // A pair is one character and takes one reference; half a
                    // pair names none and stands for U+FFFD.
                    const bool pair = c <= 0xdbff && i + 1 < text.size() && text[i + 1] >= 0xdc00 &&
                                      text[i + 1] <= 0xdfff;
                    // For the pair D83D DE00 the result is 0x1F600, written as &#128512;. The run
                    // before it is sent first, and from then skips both units, so neither half
                    // appears in the output again.
                    const unsigned codePoint =
                        pair ? 0x10000 + ((c - 0xd800u) << 10) + (text[i + 1] - 0xdc00u) : 0xfffdu;
                    write(text.substr(from, i - from));
                    writeDecimalReference(codePoint);
                    if (pair) ++i;
                    from = i + 1;
                    continue;
                }
                ref = reference(c);
            } else {
                continue;
            }
            write(text.substr(from, i - from));
            write(ref);
            from = i + 1;
        }
        write(text.substr(from));
    }

    void writeAttribute(View name, View value) {
        write(u" ");
        write(name);
        // The value is not looked at: for an attribute such as checked the name alone is written,
        // whatever the stylesheet gave as its value.
        if (isBooleanAttribute(name)) return;
        write(u"=\"");
        // The escaped copy is made only when the URI has a character beyond ASCII. Ampersands and
        // quotes are still escaped by writeText afterwards, in either case.
        if (inTable(name, kUriAttributes) &&
            std::any_of(value.begin(), value.end(), [](char16_t c) { return c >= 0x80; }))
            writeText(escapedUri(value), true);
        else
            writeText(value, true);
        write(u"\"");
    }

    // The document type declaration, when a public or system identifier is given.
    void writeDoctype(const CVovidString& name) {
        // Unlike the xml method, html accepts a public identifier without a system identifier.
        // With neither of them the text begun here is thrown away.
        std::u16string d = u"<!DOCTYPE ";
        d += view(name);
        if (!m_parameters.doctypePublic.isEmpty()) {
            d += u" PUBLIC \"";
            d += view(m_parameters.doctypePublic);
            d += u"\"";
            if (!m_parameters.doctypeSystem.isEmpty()) {
                d += u" \"";
                d += view(m_parameters.doctypeSystem);
                d += u"\"";
            }
        } else if (!m_parameters.doctypeSystem.isEmpty()) {
            d += u" SYSTEM \"";
            d += view(m_parameters.doctypeSystem);
            d += u"\"";
        } else {
            return;
        }
        d += u">\n";
        write(d);
    }

    // This must stay declared before m_directLimit, whose initializer reads it; members are
    // initialized in the order of their declaration.
    std::u16string m_encoding;
    char16_t m_directLimit;
    bool m_doctypePending = true;
    int m_scriptDepth = 0;
    std::vector<bool> m_blockStack;
    std::array<std::unique_ptr<Block>, 256> m_referenceCache;
};

// The method of a stylesheet that names none: html when the first element
// is html in no namespace, otherwise xml. Events before the choice are kept
// and replayed to the chosen target; with html chosen, element content is
// indented here.
class DeferredTarget final : public OutputTarget {
  public:
    // Nothing can be written until the method is known, so choose calls startDocument on the real
    // target.
    void startDocument() override {}
    void endDocument() override {
        // A result without any element is written by the xml method, and the events buffered so
        // far are replayed before the document ends.
        if (!m_chosen) choose(false);
        m_chosen->endDocument();
    }

    void startElement(const CVovidString& qname, const AttributeList& attributes,
                      const NamespaceDeclList& namespaces) override {
        if (!m_chosen) {
            // The whole qualified name is compared, so a prefixed html element does not count. A
            // default namespace with a URI on the same element also rules html out.
            bool html = namedAs(view(qname), u"html");
            for (int i = 0; i < namespaces.getLength(); ++i)
                if (namespaces.getPrefix(i).isEmpty() && !namespaces.getNamespaceUri(i).isEmpty())
                    html = false;
            choose(html);  // the first element neither is indented nor raises the depth
        } else {
            if (m_indent && !m_afterText) {
                indentLine();
                ++m_depth;
            }
            m_afterText = false;
        }
        m_afterStartTag = true;
        m_chosen->startElement(qname, attributes, namespaces);
    }

    void endElement(const CVovidString& qname, bool empty) override {
        // An end tag cannot come before the first start tag, which always makes the choice.
        if (!m_chosen) throw XSLTException(0);
        --m_depth;
        // The end tag gets a line of its own only after other markup. Directly after its start tag
        // or after text it stays where it is, so no blank is added to the content.
        if (!m_afterStartTag && m_indent && !m_afterText) indentLine();
        m_afterText = false;
        m_chosen->endElement(qname, empty);
    }

    void characters(const CVovidString& text) override { text_(Event::kCharacters, text); }
    void rawCharacters(const CVovidString& text) override { text_(Event::kRaw, text); }
    void cdataSectionCharacters(const CVovidString& text) override { text_(Event::kCdata, text); }
    void ignorableWhitespace(const CVovidString& text) override {
        // Whitespace from the result counts as text, so no indentation is put next to it.
        m_afterText = true;
        m_afterStartTag = false;
        if (m_chosen)
            m_chosen->ignorableWhitespace(text);
        else
            m_buffered.push_back({Event::kWhitespace, CVovidString(), text});
    }
    void comment(const CVovidString& text) override {
        markup(Event::kComment, CVovidString(), text);
    }
    void processingInstruction(const CVovidString& target, const CVovidString& data) override {
        markup(Event::kInstruction, target, data);
    }

  private:
    // The first string is used only for the target of a processing instruction; the text or data
    // of each kind is in the second.
    struct Event {
        enum Kind { kCharacters, kWhitespace, kRaw, kCdata, kInstruction, kComment };
        Kind kind;
        CVovidString first;
        CVovidString second;
    };

    void choose(bool html) {
        if (html)
            m_chosen = std::make_unique<HtmlTarget>(m_parameters.encoding);
        else
            m_chosen = std::make_unique<OutputTarget>();
        // With indent equal to 1 the serializer already sends line breaks, and indenting here as
        // well would double them.
        m_indent = html && m_parameters.indent != 1;  // else the serializer indents
        // The stream, the parameters and the internal subset have to be in place before
        // startDocument, which opens the stream and may write at once. The buffered events follow
        // in the order they came.
        m_chosen->setOutputStream(m_stream);
        m_chosen->initialize(m_parameters);
        if (m_hasInternalSubset) m_chosen->setInternalSubset(m_internalSubset);
        m_chosen->startDocument();
        for (const Event& e : m_buffered) replay(e.kind, e.first, e.second);
        m_buffered.clear();
    }

    // Besides emptying the buffer, this also passes on later events once the target is chosen.
    void replay(Event::Kind kind, const CVovidString& first, const CVovidString& second) {
        switch (kind) {
            case Event::kCharacters:
                m_chosen->characters(second);
                break;
            case Event::kWhitespace:
                m_chosen->ignorableWhitespace(second);
                break;
            case Event::kRaw:
                m_chosen->rawCharacters(second);
                break;
            case Event::kCdata:
                m_chosen->cdataSectionCharacters(second);
                break;
            case Event::kInstruction:
                m_chosen->processingInstruction(first, second);
                break;
            case Event::kComment:
                m_chosen->comment(second);
                break;
        }
    }

    void text_(Event::Kind kind, const CVovidString& text) {
        m_afterText = true;
        m_afterStartTag = false;
        // Blank text before the first element says nothing about the method and is buffered. Text
        // with any other character means that no html element comes first, so xml is chosen at
        // once, and choose sends the older events before this text.
        if (!m_chosen) {
            const View v = view(text);
            bool blank = true;
            for (char16_t c : v)
                if (!std::iswspace(static_cast<wint_t>(c))) blank = false;
            if (blank) {
                m_buffered.push_back({kind, CVovidString(), text});
                return;
            }
            choose(false);
        }
        replay(kind, CVovidString(), text);
    }

    void markup(Event::Kind kind, const CVovidString& first, const CVovidString& second) {
        m_afterStartTag = false;
        if (!m_chosen) {
            // Comments and instructions ahead of the first element are kept without deciding
            // anything, and they are replayed without indentation.
            m_buffered.push_back({kind, first, second});
            return;
        }
        if (m_indent && !m_afterText) indentLine();
        m_afterText = false;
        replay(kind, first, second);
    }

    void indentLine() {
        // The line goes straight to the chosen target, because this class's own
        // ignorableWhitespace would mark it as text and suppress the next indentation. End tags
        // can take the depth below zero, and such a value counts as level 0.
        m_chosen->ignorableWhitespace(m_indents.at(m_depth > 0 ? static_cast<std::size_t>(m_depth) : 0));
    }

    IndentTexts m_indents;
    std::unique_ptr<OutputTarget> m_chosen;
    std::vector<Event> m_buffered;
    int m_depth = 0;
    bool m_indent = false;
    bool m_afterText = false;
    bool m_afterStartTag = false;
};

}  // namespace

// The target returned has neither stream nor parameters yet; the caller sets the stream and then
// calls initialize. Only html needs the encoding earlier, for its constructor. Any method not
// listed gives the xml target.
std::unique_ptr<OutputTarget> makeOutputTarget(const OutputParameters& parameters) {
    switch (parameters.method) {
        case OutputParameters::kText:
            return makeTextTarget();
        case OutputParameters::kHtml:
            return std::make_unique<HtmlTarget>(parameters.encoding);
        case OutputParameters::kUnset:
            return std::make_unique<DeferredTarget>();
        default:
            return std::make_unique<OutputTarget>();
    }
}

// ---------------------------------------------------------------------------
// Serializer

struct Serializer::Impl {
    // This points either at a target supplied by the caller, which must outlive the serializer's
    // use of it, or at the one held in owned.
    OutputTarget* target = nullptr;
    std::unique_ptr<OutputTarget> owned;
    bool xmlMethod = true;
    bool indent = false;
    // Starting as true, this suppresses a line break before anything has been written.
    bool afterText = true;
    bool wroteMarkup = false;  // a tag, comment or instruction was written
    std::vector<ExpandedName> cdata;

    // Namespace bindings in scope, innermost last, with the count at each
    // open element's start.
    std::vector<NamespaceBinding> scope;
    // Each mark is the size of scope before the element added its own bindings. With three
    // bindings in scope and two declared by the element, the mark is 3, and endElement cuts the
    // list from five back to three.
    std::vector<std::size_t> scopeMarks;
    struct Open {
        CVovidString qname;
        bool cdata;
        bool hasElements;
        bool hasText;
    };
    std::vector<Open> open;

    // A start tag is held back while this is set, so that namespace definitions and attributes can
    // still be added. Each event that writes something calls flush first, which sends the tag on.
    bool pending = false;
    ResultName pendingName;
    std::vector<NamespaceBinding> wanted;
    std::vector<std::pair<ResultName, CVovidString>> attributes;
    const CVovidString cdataType = makeString(u"CDATA");  // every attribute's type
    // The lists handed to the target with each start tag, kept between
    // elements so that their room is made once.
    AttributeList attributeList;
    NamespaceDeclList declList;
    IndentTexts indents;

    // The search runs from the innermost binding outwards. A null result means the prefix is not
    // bound at all, which is different from a default namespace that was set back to the empty
    // URI; bound treats both alike.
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
    void indentLine(std::size_t level) { target->ignorableWhitespace(indents.at(level)); }
};

void Serializer::Impl::flush() {
    if (!pending) return;
    pending = false;
    // The mark is taken before anything is declared, so the bindings of this element are all above
    // it.
    scopeMarks.push_back(scope.size());
    NamespaceDeclList& decls = declList;
    decls.clear();
    std::vector<std::u16string> declared;  // prefixes declared on this element
    auto declare = [&](const CVovidString& prefix, const CVovidString& uri) {
        const View p = view(prefix);
        for (const std::u16string& d : declared)
            if (d == p) return;
        // A binding already in force is not repeated. An empty URI without any binding needs
        // nothing either, but inside a default namespace it is declared, which takes an element in
        // no namespace out of the one it would inherit.
        if (bound(p) == view(uri) && (lookup(p) || uri.isEmpty())) return;
        declared.emplace_back(p);
        decls.addNamespaceDecl(prefix, uri);
        scope.push_back({prefix, uri});
    };
    ResultName& name = pendingName;  // given up with this call
    // A prefix cannot stand for no namespace, so an element without a URI loses the one it was
    // given.
    if (name.uri.isEmpty()) name.prefix = CVovidString();
    // The element's own binding comes first. Since declare accepts a prefix only once per element,
    // nothing wanted later can displace it.
    declare(name.prefix, name.uri);
    for (const NamespaceBinding& b : wanted) {
        if (view(b.prefix) == u"xml") continue;
        // Namespaces in XML 1.0 has no way to undeclare a prefix; only the default namespace may
        // be set back to empty.
        if (b.uri.isEmpty() && !b.prefix.isEmpty()) continue;
        // The element's own prefix keeps the element in its own namespace.
        if (view(b.prefix) == view(name.prefix) && view(b.uri) != view(name.uri)) continue;
        declare(b.prefix, b.uri);
    }
    AttributeList& list = attributeList;
    list.clear();
    for (auto& [an, value] : attributes) {
        // An attribute without a prefix is in no namespace, whatever the default namespace is, so
        // the local name is enough.
        if (an.uri.isEmpty()) {
            list.addAttribute(an.local, cdataType, value);
            continue;
        }
        CVovidString prefix = an.prefix;
        if (view(an.uri) == xmlNamespaceUri()) {
            prefix = makeString(u"xml");  // bound everywhere, never declared
        } else if (prefix.isEmpty() || bound(view(prefix)) != view(an.uri)) {
            // Another prefix already bound to the URI, else the wanted one
            // if free here, else a new one.
            CVovidString chosen;
            // The second test with bound makes sure that the prefix found is not hidden. If an
            // outer element binds p to one URI and an inner one binds p to another, the outer
            // entry matches the first URI but p no longer means it here.
            for (auto it = scope.rbegin(); it != scope.rend(); ++it)
                if (!it->prefix.isEmpty() && it->uri == an.uri &&
                    bound(view(it->prefix)) == view(an.uri)) {
                    chosen = it->prefix;
                    break;
                }
            if (chosen.isEmpty() && !prefix.isEmpty() && view(prefix) != u"xmlns" &&
                lookup(view(prefix)) == nullptr)
                chosen = prefix;
            // The names ns0, ns1 and so on are tried until one is not in scope. The scope is
            // finite, so the loop ends.
            for (int k = 0; chosen.isEmpty(); ++k) {
                std::u16string p = u"ns";
                for (char c : std::to_string(k)) p += static_cast<char16_t>(c);
                if (lookup(p) == nullptr) chosen = makeString(p);
            }
            prefix = chosen;
            // Where the prefix was already bound to this URI, declare returns without doing
            // anything; otherwise the declaration joins the list that goes out with this same
            // start tag.
            declare(prefix, an.uri);
        }
        ResultName q{prefix, an.local, an.uri};
        list.addAttribute(q.qualified(), cdataType, value);
    }
    const CVovidString qname = name.qualified();
    bool cdataElement = false;
    // The comparison uses the local name and the URI, so the prefix chosen in the stylesheet or
    // the source plays no part.
    for (const ExpandedName& c : cdata)
        if (view(c.localName()) == view(name.local) && view(c.namespaceURI()) == view(name.uri))
            cdataElement = true;
    open.push_back({qname, cdataElement, false, false});
    target->startElement(qname, list, decls);
    // The lists are emptied only after the tag is sent, ready to collect for the next element.
    wanted.clear();
    attributes.clear();
}

Serializer::Serializer() : m(std::make_unique<Impl>()) {}
Serializer::~Serializer() = default;

void Serializer::initialize(OutputTarget& target, const OutputParameters& parameters) {
    m->target = &target;
    target.initialize(parameters);
    m->xmlMethod = parameters.method != OutputParameters::kText;
    // html indents unless told not to, xml (named or not) when told to;
    // without a method and without indent="yes" the deferred target indents
    // by itself once it has chosen html.
    if (parameters.method == OutputParameters::kHtml)
        m->indent = parameters.indent != 2;
    else
        m->indent = m->xmlMethod && parameters.indent == 1;
    m->cdata = parameters.cdataSectionElements;
}

void Serializer::initialize(ModifiedOutputStream& stream, const OutputParameters& parameters,
                            const CVovidString* internalSubset) {
    // The stream itself is not initialized here. Its own initialize has to run before
    // startDocument, since open throws when there is no writer.
    m->owned = makeOutputTarget(parameters);
    m->owned->setOutputStream(&stream);
    if (internalSubset) m->owned->setInternalSubset(*internalSubset);
    initialize(*m->owned, parameters);
}

void Serializer::startDocument() {
    m->target->startDocument();
}

void Serializer::endDocument() {
    m->flush();
    while (!m->open.empty()) endElement();
    // The result ends with a line break except with the text method, which must add nothing. A
    // deferred target that has not chosen yet buffers it as blank text and writes it when
    // endDocument settles on xml.
    if (m->xmlMethod) m->target->characters(makeString(u"\n"));
    m->target->endDocument();
}

void Serializer::startElement(const ResultName& name) {
    m->flush();
    if (!m->open.empty()) m->open.back().hasElements = true;
    // After the flush, open holds exactly the ancestors of the new element, so its size is the
    // level. The root finds no earlier markup and gets no line break; a child of the root has
    // level 1 and gets two blanks. Inside mixed content nothing is added, as whitespace there
    // would change the text.
    if (m->indent && !m->afterText && m->wroteMarkup && !m->mixed()) m->indentLine(m->open.size());
    m->afterText = false;
    m->wroteMarkup = true;
    m->pending = true;
    m->pendingName = name;
}

void Serializer::endElement() {
    // If the start tag is still pending, nothing came between start and end. This has to be read
    // before the flush, which clears the flag.
    const bool empty = m->pending;
    m->flush();
    if (m->open.empty()) return;  // unbalanced: ignored
    Impl::Open element = m->open.back();
    m->open.pop_back();
    // The element is already off the stack, so the level is that of its own start tag and the two
    // line up. An element that holds text, or no child elements, gets its end tag without a line
    // break.
    if (!empty && m->indent && !m->afterText && element.hasElements && !element.hasText)
        m->indentLine(m->open.size());
    m->afterText = false;
    m->target->endElement(element.qname, empty);
    // Bindings made by this element end with it, so a sibling that needs the same prefix declares
    // it again.
    m->scope.resize(m->scopeMarks.back());
    m->scopeMarks.pop_back();
}

void Serializer::namespaceDefinition(const CVovidString& prefix, const CVovidString& uri) {
    // Once the start tag has been sent, it is too late to declare anything on it, and the
    // definition is dropped.
    if (!m->pending) return;
    m->wanted.push_back({prefix, uri});
}

void Serializer::attribute(const ResultName& name, const CVovidString& value) {
    // An attribute that comes after content is reported as a warning and left out; the
    // transformation goes on.
    if (!m->pending) {
        XSLTException x(kXsltDefault);
        x.addMessage(makeString(u" attribute "));
        x.addMessage(name.qualified());
        m->target->warning(x);
        return;
    }
    // A second attribute with the same local name and URI replaces the value of the first. It
    // keeps the position and the prefix of the first, and the tag never holds a duplicate, which
    // XML forbids.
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
    // The flush above happens even for empty text, but the text itself is not passed on and does
    // not make the content mixed.
    if (text.isEmpty()) return;
    m->afterText = true;
    if (!m->open.empty()) m->open.back().hasText = true;
    // Only the element directly around the text decides whether it becomes a CDATA section; the
    // setting is not inherited from ancestors.
    if (!m->open.empty() && m->open.back().cdata)
        m->target->cdataSectionCharacters(text);
    else
        m->target->characters(text);
}

void Serializer::rawCharacters(const CVovidString& text) {
    m->flush();
    m->afterText = true;
    // Raw text marks the content as mixed just as ordinary text does, but it is never put into a
    // CDATA section, even in an element that asks for one.
    if (!m->open.empty()) m->open.back().hasText = true;
    m->target->rawCharacters(text);
}

void Serializer::comment(const CVovidString& text) {
    m->flush();
    // A comment is indented like a child element, yet it does not set hasElements. An element that
    // holds only comments therefore gets its end tag directly behind the last one.
    if (m->indent && !m->afterText && m->wroteMarkup && !m->mixed()) m->indentLine(m->open.size());
    m->afterText = false;
    m->wroteMarkup = true;
    m->target->comment(text);
}

void Serializer::processingInstruction(const CVovidString& target, const CVovidString& data) {
    m->flush();
    // The level and the conditions are the same as for a comment, and an instruction does not
    // count as a child element either.
    if (m->indent && !m->afterText && m->wroteMarkup && !m->mixed()) m->indentLine(m->open.size());
    m->afterText = false;
    m->wroteMarkup = true;
    m->target->processingInstruction(target, data);
}

void Serializer::warning(const XSLTException& e) {
    // There is no flush here, so a warning given between a start tag and its attributes does not
    // close the tag to them.
    m->target->warning(e);
}

void Serializer::error(const XSLTException& e) {
    m->target->error(e);
}

}  // namespace RAVAZ
