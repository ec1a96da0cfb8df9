// The processor facade: compiles a stylesheet once and transforms any
// number of source documents with it, to a file (or HTTP/FTP location), a
// caller's output target, string buffer or sequential stream.
//
// Failures reach the caller as XSLTException (a ModifiedSAXException other
// than a parse exception becomes 8254 with its message, running out of
// memory 8704, anything else 8192) or as the ModifiedSAXParseException of a
// document that is not well-formed. A transformation before a successful
// compile fails with 8192; a null string buffer or stream, or an empty
// output file name, with 8277. An output file is replaced only by a
// complete result.
#pragma once

#include <memory>
#include <vector>

#include "styleproc/output.h"
#include "styleproc/stylesheet.h"

namespace RAVAZ {

class STYLEPROC_API QXSLT {
  public:
    // The parser (or the source and stylesheet parsers) the facade is built
    // over; borrowed. Source documents are read through the source parser:
    // it is given the facade's tree builder as its handler and the
    // validation switch for the parse, and is left without a handler after
    // it. A stylesheet and its modules are read by the compiler with
    // validation off; a facade needs a stylesheet parser to compile.
    explicit QXSLT(ModifiedSAXParser* parser);
    QXSLT(ModifiedSAXParser* sourceParser, ModifiedSAXParser* stylesheetParser);
    // A facade without parsers (the names are not used): it can hold
    // settings, but every compile and transformation fails with 8192.
    explicit QXSLT(const CVovidString& stylesheetId);
    QXSLT(const CVovidString& sourceId, const CVovidString& stylesheetId);
    ~QXSLT();
    QXSLT(const QXSLT&) = delete;
    QXSLT& operator=(const QXSLT&) = delete;

    // Compiles a stylesheet (a new name table for it and its sources). A
    // document whose xml-stylesheet instruction names "#id" compiles the
    // stylesheet embedded in it under that ID.
    void parseXSL(const CVovidString& stylesheetId);
    void parseXSL(ModifiedInputSource* source);

    // The output file name is made absolute and handed back.
    void transformWithPreviousStylesheet(const CVovidString& sourceId, CVovidString& outputFile);
    void transformWithPreviousStylesheet(ModifiedInputSource* source, CVovidString& outputFile);
    void transformWithPreviousStylesheet(const CVovidString& sourceId, CStringBuffer* buffer);
    void transformWithPreviousStylesheet(ModifiedInputSource* source, CStringBuffer* buffer);
    void transformWithPreviousStylesheet(const CVovidString& sourceId,
                                         CXmlSequentialStream* stream);
    void transformWithPreviousStylesheet(ModifiedInputSource* source, CXmlSequentialStream* stream);
    void transform(const CVovidString& sourceId, OutputTarget& target);
    // Through a caller's file system, to the source's name with "_result.xml"
    // in place of its extension (the part from the last "." of its last
    // segment), made absolute.
    void transform(const CVovidString& sourceId, CXmlFileSystem* fileSystem);
    void transform(const CVovidString& sourceId, const CVovidString& stylesheetId,
                   CXmlFileSystem* fileSystem);
    void transform(const CVovidString& sourceId, const CVovidString& stylesheetId,
                   CVovidString& outputFile);
    void transform(const CVovidString& sourceId, const CVovidString& stylesheetId,
                   OutputTarget& target);

    // A top-level parameter: a QName, an XPath expression (a string must be
    // quoted in it) and the namespace URI of the name. Parameters
    // accumulate; a later one of the same name wins.
    void setParameter(const CVovidString& name, const CVovidString& value, const CVovidString& uri);
    void setInternalSubset(const CVovidString& subset);
    CVovidString getInternalSubset() const;
    // 3 carriage return, 4 carriage return and line feed, otherwise line feed.
    void setNewLine(int value) { m_newLine = value; }
    // Whether later source documents are validated against their DTD: a
    // validity error fails the transformation as a parse error. Stylesheets
    // are never validated.
    void setXMLParserValidataOrNot(bool validate) { m_validate = validate; }
    // The policy for the modules xsl:include and xsl:import read and the
    // documents document() reads (see ResourceCheck): used by later
    // compiles and by every later transformation. Empty allows everything.
    void setResourceCheck(ResourceCheck check) { m_resourceCheck = std::move(check); }

    // Whether the last transformation was stopped by xsl:message terminate="yes".
    bool stoppedByMessage() const { return m_stopped; }

  private:
    struct Source {
        const CVovidString* id = nullptr;
        ModifiedInputSource* input = nullptr;
    };
    void compile(const Source& source);
    void run(const Source& source, Serializer& serializer);
    void toStream(const Source& source, ModifiedOutputStream& stream);
    void toFile(const Source& source, CVovidString& outputFile);
    // A caller's string buffer, sequential stream or file system (8277 when null).
    void toCaller(const Source& source, CStringBuffer* buffer, CXmlSequentialStream* out,
                  CXmlFileSystem* fileSystem = nullptr);
    static CVovidString resultName(const Source& source);

    void requireParsers() const;

    ModifiedSAXParser* m_sourceParser = nullptr;
    ModifiedSAXParser* m_stylesheetParser = nullptr;
    std::unique_ptr<NameTable> m_names;
    std::unique_ptr<Stylesheet> m_stylesheet;
    std::unique_ptr<RootNode> m_source;
    std::unique_ptr<CVovidString> m_internalSubset;
    std::vector<TopLevelParameter> m_parameters;
    ResourceCheck m_resourceCheck;
    int m_newLine = 2;
    bool m_validate = false;
    bool m_stopped = false;
};

}  // namespace RAVAZ
