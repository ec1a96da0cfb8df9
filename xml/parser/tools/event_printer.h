// A handler that records every event as one line of text, keeps the entity declarations
// it sees and resolves references to them (internal texts, and files relative to the
// entity that declared them). Used by the xmlevents tool, the tests and the conformance run.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "markscan/handler.h"
#include "markscan/parser.h"

namespace RAVAZ {

// Handler and entity store in one. A parse method builds a reader and runs a parser on it; the
// parser calls back here, and each event becomes a line. Declarations are gathered piece by piece
// in m_decl and stored at their end event, and references look them up and may start nested
// parsers on the same handler. The first error stops all running parsers. Nothing is reset between
// parses, so a fresh result needs a new recorder.
class XmlEventRecorder : public CWynXmlDocParseEventHandler {
  public:
    // The switches are independent: turning record off leaves the checks and the entity work in
    // place.
    struct Options {
        bool record = true;           // keep the event lines
        // When false, references to external entities in content are passed over without an error.
        bool resolveExternal = true;  // read the external subset and external entities
        // When false, the checks on entities in attribute values are left out too, along with
        // their charge to the expansion limit.
        bool expandGeneral = true;    // parse the replacement text of general entity references
    };

    XmlEventRecorder();
    explicit XmlEventRecorder(const Options& options);

    // Parses a file as a document; true when no error was reported.
    bool parseFile(const std::string& path);
    // Parses the document at an "http:" or "ftp:" URL (its external entities as files).
    bool parseUrl(const std::string& url);
    // Parses the bytes of a document held in memory (its encoding detected or declared).
    bool parseBytes(const void* data, unsigned long length);
    // Parses a UTF-16 text of the given entity type.
    bool parseText(const std::u16string& text, int entityType = CWynDocParserBaseImpl::kDocument);

    // Refers to the recorder's own list, which grows with further parses.
    const std::vector<std::string>& lines() const { return m_lines; }
    std::string text() const;
    // Stays true once an error was reported; no method here clears it.
    bool failed() const { return m_errorCode != 0; }
    // The code of the first error, or 0.
    unsigned short errorCode() const { return m_errorCode; }
    // Position in the text of the innermost parser at the time of the first error, which may be an
    // entity or the external subset and not the document.
    int errorLine() const { return m_errorLine; }
    int errorColumn() const { return m_errorColumn; }
    // Takes effect for parsers started afterwards, and at once for the recorder's own depth
    // checks.
    void setLimits(const XmlParseLimits& limits) { m_limits = limits; }

    // Points to a member, so it is good only as long as the recorder lives.
    const MemManager* getAllocInfo() const override { return &m_mem; }

    // Lines are stored as the events come, so nothing waits to be written.
    void Flush() override {}
    void OnStartDocument() override { add("startDocument"); }
    void OnEndDocument(int success) override { add("endDocument " + std::to_string(success)); }
    void OnStartXmlDecl() override { add("startXmlDecl"); }
    void OnEndXmlDecl() override { add("endXmlDecl"); }
    void OnFindStandalone(CVovidString& v) override;
    void OnStartElement(const char16_t* name, int length) override;
    void OnEndElement(const char16_t* name, int length) override;
    void OnStartAttribute(const char16_t* name, int length) override;
    void OnEndAttribute() override;
    void OnFindAttributeValue(const char16_t* chars, int length) override;
    void OnFindText(const char16_t* chars, int length) override;
    void OnFindCDataSection(CVovidString& text) override { add("cdata", text); }
    void OnFindEntityReference(CVovidString& name) override;
    void OnCloseSTag(const char16_t* name, int length, bool empty) override;
    void OnFindVersion(CVovidString& v) override;
    void OnDetectEncoding(CXmlEncoding::EnumXmlEncodingType t) override;
    void OnFindEncoding(CVovidString& v) override { add("encoding", v); }
    void OnError(const CQnDOMException& e) override;
    void OnDetectContentType(CVovidString& v) override { add("contentType", v); }
    void OnStartComment() override { add("startComment"); }
    void OnFindComment(CVovidString& t) override { add("comment", t); }
    void OnEndComment() override { add("endComment"); }
    void OnStartDOCTYPE() override { add("startDOCTYPE"); }
    void OnEndDOCTYPE() override;
    void OnFindRootElementDecl(CVovidString& n) override { add("rootElement", n); }
    void OnFindInternalDTD() override { add("internalDTD"); }
    void OnFindExternalDTD(CVovidString& systemId, CVovidString& publicId) override;
    void OnFindCharacterReference(const char16_t* chars) override;
    void OnFindProcessingInstructionTarget(CVovidString& t) override { add("piTarget", t); }
    void OnFindProcessingInstructionContent(CVovidString& c) override { add("piContent", c); }
    void OnStartDTD() override { add("startDTD"); }
    void OnEndDTD() override { add("endDTD"); }
    void OnStartTextDeclaration() override { add("startTextDecl"); }
    void OnEndTextDeclaration() override { add("endTextDecl"); }
    void OnStartElementDeclaration() override { add("startElementDecl"); }
    void OnEndElementDeclaration() override { add("endElementDecl"); }
    void OnFindElementName(CVovidString& n) override { add("elementName", n); }
    void OnFindElementContentName(H::EnumDtdElementContent k) override;
    // The argument is not looked at: this overload stands for #PCDATA, and named children come
    // through the one below.
    void OnFindElementContentChild(H::EnumDtdElementChild) override { add("child #PCDATA"); }
    void OnFindElementContentChild(CVovidString& n) override { add("child", n); }
    void OnFindOrder(H::EnumDtdOrder o) override {
        add(o == H::DTD_CHOICE ? "order |" : "order ,");
    }
    void OnFindOccurs(H::EnumDtdOccurs o) override;
    void OnStartGroup() override { add("startGroup"); }
    void OnEndGroup() override { add("endGroup"); }
    void OnStartAttlistDeclaration() override { add("startAttlist"); }
    void OnEndAttlistDeclaration() override { add("endAttlist"); }
    void OnFindAttlistDeclarationElementName(CVovidString& n) override { add("attlistElement", n); }
    void OnStartAttributeDeclaration() override { add("startAttDef"); }
    void OnEndAttributeDeclaration() override { add("endAttDef"); }
    void OnFindAttributeName(CVovidString& n) override { add("attName", n); }
    // Receives a token as text, while the overload below receives the type as an enum value.
    void OnFindAttributeType(CVovidString& t) override { add("attToken", t); }
    void OnFindAttributeType(H::EnumDtdAttributeType t) override;
    void OnStartAttributeDefaultValue() override { add("startDefault"); }
    void OnEndAttributeDefaultValue() override { add("endDefault"); }
    void OnFindAttributeDefaultValue(CVovidString& t) override { add("default", t); }
    void OnFindAttributeDefaultValue(H::EnumDtdAttributeDefault k) override;
    void OnFindAttributeDefaultValueFixed(CVovidString& t) override { add("fixedDefault", t); }
    void OnFindNOTATIONDeclaredName(CVovidString& n) override { add("notationToken", n); }
    void OnStartParamEntityDeclaration() override;
    void OnEndParamEntityDeclaration() override;
    void OnFindParamEntityDeclarationName(CVovidString& n) override;
    void OnStartEntityLiteral() override { add("startLiteral"); }
    void OnEndEntityLiteral() override { add("endLiteral"); }
    void OnFindEntityLiteral(CVovidString& t) override;
    void OnStartGeneralEntityDeclaration() override;
    void OnEndGeneralEntityDeclaration() override;
    void OnFindGeneralEntityDeclarationName(CVovidString& n) override;
    void OnFindExternalID(H::EnumDtdExternalID k) override;
    void OnFindPublicLiteral(CVovidString& t) override;
    void OnFindSystemLiteral(CVovidString& t) override;
    void OnFindNDATADeclaredName(CVovidString& n) override;
    void OnFindGeneralEntityReference(CVovidString& name, CVovidString& value) override;
    void OnFindParamEntityReference(CVovidString& name, CVovidString& value) override;
    // The folder for the replacement text is not pushed here but in the two reference handlers,
    // which know the entity.
    void OnStartReferenceLiteral() override { add("startReference"); }
    void OnEndReferenceLiteral() override;
    void OnStartNotationDeclaration() override { add("startNotation"); }
    void OnEndNotationDeclaration() override { add("endNotation"); }
    void OnFindNotationName(CVovidString& n) override { add("notationName", n); }
    void OnStartConditionalSection() override { add("startConditional"); }
    void OnEndConditionalSection() override { add("endConditional"); }
    void OnFindConditionalKeyword(H::EnumDtdConditionalKeyword k) override;
    void OnFindConditionalContentStart() override { add("conditionalContent"); }
    void OnFindConditionalContent(CVovidString& t) override { add("ignored", t); }

  private:
    // One declaration, for general and parameter entities alike. Either value holds the
    // replacement text, or external is set and systemId tells where to read it.
    struct Entity {
        std::u16string value;
        // Kept as written in UTF-8; it is joined to base only when the entity is used.
        std::string systemId;
        std::string base;  // folder of the entity that declared it
        // Set by a system literal, so it is true for public ids that come with one as well.
        bool external = false;
        // Set by NDATA; such an entity may not be referred to in content or in an attribute value.
        bool unparsed = false;
    };

    // The three overloads are the only places that store lines, so the record switch is tested
    // there alone.
    void add(const std::string& line);
    void add(const std::string& event, const CVovidString& s);
    void add(const std::string& event, const char16_t* p, int n);
    // True when the first error did not occur during this run.
    bool runParser(CAdminObject<CWynXmlStreamReader>& reader, int entityType,
                   const std::string& base);
    // False after the error was reported; out is then unchanged.
    bool readExternalText(const Entity& e, std::u16string& out);
    std::string currentBase() const;
    // Depth is 0 for the entity named in the value itself and grows by one for each nested
    // reference.
    long long checkValueEntity(const std::u16string& key, int depth);
    std::string resolve(const std::string& base, const std::string& systemId) const;

    Options m_options;
    // Handed out by getAllocInfo.
    MemManager m_mem{true};
    // Copied into each parser that runParser starts, and read here for the nesting depth of
    // entities.
    XmlParseLimits m_limits;
    std::vector<std::string> m_lines;
    // 0 while no error was reported; set once.
    unsigned short m_errorCode = 0;
    int m_errorLine = 0, m_errorColumn = 0;
    // Running parsers, the document's first and the innermost last. Not owned: runParser pushes
    // and pops them.
    std::vector<CWynDocParserBaseImpl*> m_parsers;
    // Kept in step with m_parsers: the folder for relative ids of each running parser.
    std::vector<std::string> m_bases;
    // Used both to find cycles and, by its size, to limit nesting. Entities in attribute values
    // are not entered here.
    std::vector<std::u16string> m_open;  // general entities being expanded
    // Two maps because general and parameter entities have separate name spaces: %a; and &a; may
    // both exist.
    std::map<std::u16string, Entity> m_general, m_parameter;
    // Emptied at the end of each general entity declaration, since lengths depend on what is
    // declared. During a check it also holds a negative mark for entities in progress.
    std::map<std::u16string, long long> m_valueLengths;  // checked entities of attribute values
    // The declaration being read.
    enum { kNone, kGeneral, kParameter } m_declaring = kNone;
    // Name for m_decl, kept apart because it becomes the key of the map.
    std::u16string m_declName;
    // Filled by the literal, system id and NDATA events, and copied into a map at the end event.
    Entity m_decl;
    // System id of an external subset waiting for the end of the DOCTYPE; empty when there is
    // none.
    std::string m_externalDtd;
    // True between the start and end of an attribute, where a reference is checked and measured
    // but not parsed into events.
    bool m_inAttribute = false;
    // Goes before m_bases in currentBase(), because replacement text is read by the parser of the
    // file that refers to it.
    std::vector<std::string> m_referenceBases;  // folder of each replacement text being read
};

// The text of an event argument, escaped for one line.
std::string escapeUnits(const char16_t* p, int n);

}  // namespace RAVAZ
