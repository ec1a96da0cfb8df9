// Writing a result: the output parameters of xsl:output, the output stream
// (a file, an HTTP or FTP location, a caller's string buffer, byte stream or
// sequential stream), the output target with the xml and text methods, and
// the serializer, the result handler that declares the namespaces a result
// needs and hands the result to a target.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "markscan/bytestream.h"
#include "markscan/writers.h"
#include "styleproc/result.h"
#include "styleproc/sax.h"

namespace RAVAZ {

// The settings of the merged xsl:output declarations.
struct STYLEPROC_API OutputParameters {
    enum Method { kUnset = -1, kXml = 0, kHtml = 1, kText = 2 };
    int method = kUnset;
    CVovidString version;   // "" = 1.0
    CVovidString encoding;  // "" = UTF-8
    bool omitXmlDeclaration = false;
    int standalone = 0;  // 0 not given, 1 yes, 2 no
    CVovidString doctypePublic;
    CVovidString doctypeSystem;
    std::vector<ExpandedName> cdataSectionElements;
    int indent = 0;  // 0 not given, 1 yes, 2 no
    CVovidString mediaType;

    // The media type a result is delivered with: mediaType when given, else
    // by the method (text/html, text/plain, application/xml without one).
    CVovidString resultMediaType() const;
};

// Characters out to one destination, encoded by the output encoding. The
// stream makes its writer at initialize and owns it; it writes to the
// caller's string buffer or sequential stream when one is set, otherwise to
// the file or HTTP/FTP location of its name (through a caller's file system
// when one is set). A file is replaced only when the output is closed
// complete; abort leaves nothing behind.
class STYLEPROC_API ModifiedOutputStream {
  public:
    ModifiedOutputStream();
    // A file, or an HTTP or FTP location; a relative name is made absolute
    // against the current folder, in the caller's string too.
    explicit ModifiedOutputStream(CVovidString& name);
    // The file of that name written through a caller's file system.
    ModifiedOutputStream(CVovidString& name, CXmlFileSystem* fileSystem);
    // The result appended to a caller's string buffer (UTF-16) or written,
    // encoded, to a caller's sequential stream: the name only labels it.
    ModifiedOutputStream(CVovidString& name, CStringBuffer* buffer);
    ModifiedOutputStream(CVovidString& name, CXmlSequentialStream* stream);
    ~ModifiedOutputStream();
    ModifiedOutputStream(const ModifiedOutputStream&) = delete;
    ModifiedOutputStream& operator=(const ModifiedOutputStream&) = delete;

    // The name is made absolute as the constructors make it.
    void setName(const CVovidString& name);
    const CVovidString& getName() const { return m_name; }
    void setStringBuffer(CStringBuffer* buffer) { m_buffer = buffer; }
    void setSequentialStream(CXmlSequentialStream* stream) { m_sequential = stream; }
    // Writes the file of the stream's name through a caller's file system.
    void setFileSystem(CXmlFileSystem* fileSystem) { m_fileSystem = fileSystem; }
    // 3 carriage return, 4 carriage return and line feed, any other value line feed.
    void setNewLine(int value) { m_newLine = value; }
    // The account and password an HTTP or FTP location is written with (set
    // before initialize); they go to that host alone, never into a message.
    void setConnectionInfo(const CVovidString& account, const CVovidString& password);

    // True for "scheme://..." and for a path that begins with "/".
    static bool isAbsolute(const CVovidString& name);
    // The name joined to the current folder.
    static CVovidString relativeToAbsolute(const CVovidString& name);

    // Makes the writer for the encoding ("" is UTF-8; text in an encoding
    // the writers do not know is written in UTF-8); the media type goes with
    // the bytes to a caller's file system or an HTTP location. A name that is
    // no path and no file, http or ftp URL fails with the ModifiedSAXException
    // "Error in specifying an output file.".
    void initialize(const CVovidString& mediaType, const CVovidString& encoding);
    // Opens the writer initialize made (8192 without one); nothing when it
    // is open already.
    void open();
    // The name an XML declaration gives for a requested encoding: "UTF-8"
    // where the writers do not know it (the text is then UTF-8), UTF-8 and
    // UTF-16 in upper case, any other name as given.
    static CVovidString declaredEncoding(const CVovidString& requested);
    // Whether initialize made a writer that is not closed or abandoned yet.
    bool isOpen() const { return m_writer != nullptr; }
    // The name of the encoding written (UTF-16 for a string buffer).
    CVovidString encodingName() const;
    void write(const char16_t* text, std::size_t n);
    void write(std::u16string_view text) { write(text.data(), text.size()); }
    void write(char16_t c) { write(&c, 1); }
    void write(const CVovidString& text);
    // A NUL-terminated text; null fails with the XML library's 0x1104.
    void write(const char16_t* text);
    // A character the encoding cannot hold is written as a character
    // reference. Markup (names, comments, processing instructions), the html
    // method's script and style content and the text method's output cannot
    // hold references: checkMarkup fails with 8192 on such a character.
    void checkMarkup(std::u16string_view text) const;
    void close();
    void abort();

  private:
    // 1 a file (a path or a file URL), 2 HTTP, 3 FTP, 4 anything else.
    static int serviceType(const CVovidString& name);
    static void unencodable(void* context, CXmlCharEncoder& encoder, unsigned long codePoint);
    // Hands the text collected so far to the writer.
    void writePending();
    CVovidString m_name;
    CVovidString m_account, m_password;
    CStringBuffer* m_buffer = nullptr;
    CXmlSequentialStream* m_sequential = nullptr;
    CXmlFileSystem* m_fileSystem = nullptr;
    int m_newLine = 2;
    CWynXmlStreamWriter* m_writer = nullptr;
    bool m_opened = false;  // the writer's Open was called
    // Small writes are collected and reach the writer in blocks.
    std::u16string m_pending;
};

// The receiver of a serialized result. This class writes by the xml
// method; makeTextTarget gives one of the text method. A caller may derive
// its own target; it then receives the warnings of the run (the texts of
// non-terminating xsl:message instructions among them), which the system's
// targets drop.
//
// The target opens its output stream at the start of the document and
// closes it, complete, at its end (the stream must be initialized by then;
// opening or closing a stream the caller opened or closed does nothing).
//
// A target is also a ModifiedSAXHandler, so that a parser can write a
// document's events through it: those events go to the operations below
// (an end tag closes an element written as an empty-element tag when
// nothing followed its start tag). Notation and unparsed-entity
// declarations are not written (outside a document type declaration they
// would make the result no XML); a fatal error abandons the output and is
// thrown on, so that no half-written result stands as a complete one.
class STYLEPROC_API OutputTarget : public ModifiedSAXHandler {
  public:
    OutputTarget();
    virtual ~OutputTarget();
    OutputTarget(const OutputTarget&) = delete;
    OutputTarget& operator=(const OutputTarget&) = delete;

    void setOutputStream(ModifiedOutputStream* stream) { m_stream = stream; }
    ModifiedOutputStream* outputStream() const { return m_stream; }
    virtual void initialize(const OutputParameters& parameters);
    const OutputParameters& parameters() const { return m_parameters; }
    // The internal subset of the document type declaration of the xml
    // method, written also when it is empty and without a system identifier.
    void setInternalSubset(const CVovidString& subset) {
        m_internalSubset = subset;
        m_hasInternalSubset = true;
    }

    void startDocument() override;
    void endDocument() override;
    virtual void startElement(const CVovidString& qname, const AttributeList& attributes,
                              const NamespaceDeclList& namespaces);
    // empty: nothing was written since the start tag.
    virtual void endElement(const CVovidString& qname, bool empty);
    virtual void characters(const CVovidString& text);
    virtual void cdataSectionCharacters(const CVovidString& text);
    virtual void rawCharacters(const CVovidString& text);
    virtual void ignorableWhitespace(const CVovidString& text);
    virtual void comment(const CVovidString& text);
    virtual void processingInstruction(const CVovidString& target, const CVovidString& data);
    virtual void warning(const XSLTException&) {}
    virtual void error(const XSLTException&) {}
    // The document type declaration before the first element, named after
    // it, from the doctype settings and the internal subset (nothing with
    // neither a system identifier nor a subset).
    virtual void writeDoctype(const CVovidString& name);

    // ModifiedSAXHandler
    void notationDecl(CVovidString&, CVovidString&, CVovidString&) override {}
    void unparsedEntityDecl(CVovidString&, CVovidString&, CVovidString&, CVovidString&) override {}
    void setDocumentLocator(Locator*) override {}
    void startElement(CVovidString& qname, AttributeList& attributes,
                      NamespaceDeclList& namespaces) override;
    void endElement(CVovidString& qname) override;
    void characters(CVovidString& text) override;
    void ignorableWhitespace(CVovidString& text) override;
    void processingInstruction(CVovidString& target, CVovidString& data) override;
    void comment(CVovidString& text) override;
    void warning(ModifiedSAXParseException) override {}
    void error(ModifiedSAXParseException) override {}
    void fatalError(ModifiedSAXParseException e) override;

  protected:
    // Open and close the output stream (when there is one).
    void openStream();
    void closeStream();
    void write(std::u16string_view text);
    void writeEscaped(std::u16string_view text, bool attribute);
    void writeNewLine() { write(u"\n"); }
    // Fails with 8192 when the encoding cannot hold a character of the text
    // (markup, or text written unchanged), which a reference cannot stand for.
    void checkMarkup(std::u16string_view text) const {
        if (m_stream) m_stream->checkMarkup(text);
    }
    // Fails with 8192 when the encoding cannot hold a character of the names.
    void checkNames(const CVovidString& qname, const AttributeList& attributes) const;

    ModifiedOutputStream* m_stream = nullptr;
    OutputParameters m_parameters;
    CVovidString m_internalSubset;
    bool m_hasInternalSubset = false;
    bool m_startTagOpen = false;  // "<name ..." written, ">" not yet
    bool m_seenElement = false;
};

// A new target of the text method: only the text of character events.
STYLEPROC_API std::unique_ptr<OutputTarget> makeTextTarget();
// A new target of the parameters' method: xml, html, text, or without a
// method the deferred one, which writes by html when the first element is
// html in no namespace and by xml otherwise.
STYLEPROC_API std::unique_ptr<OutputTarget> makeOutputTarget(const OutputParameters& parameters);

// The result handler that writes through an output target: it keeps the
// start tag of the last element open until its content begins, declares
// the namespaces the element's and its attributes' names need (choosing
// another prefix where the wanted one is bound differently), indents when
// asked, and marks the content of the cdata-section-elements.
class STYLEPROC_API Serializer final : public ResultHandler {
  public:
    Serializer();
    ~Serializer() override;
    Serializer(const Serializer&) = delete;
    Serializer& operator=(const Serializer&) = delete;

    // Writes through a caller's target (initialized with the parameters).
    void initialize(OutputTarget& target, const OutputParameters& parameters);
    // Writes to a stream through a target of the parameters' method, with
    // the internal subset of the document type declaration (null for none).
    void initialize(ModifiedOutputStream& stream, const OutputParameters& parameters,
                    const CVovidString* internalSubset);

    void startDocument() override;
    void endDocument() override;
    void startElement(const ResultName& name) override;
    void endElement() override;
    void namespaceDefinition(const CVovidString& prefix, const CVovidString& uri) override;
    void attribute(const ResultName& name, const CVovidString& value) override;
    void characters(const CVovidString& text) override;
    void rawCharacters(const CVovidString& text) override;
    void comment(const CVovidString& text) override;
    void processingInstruction(const CVovidString& target, const CVovidString& data) override;
    void warning(const XSLTException& e) override;
    void error(const XSLTException& e) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace RAVAZ
