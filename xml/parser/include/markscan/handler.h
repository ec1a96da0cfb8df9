// The parse-event handler: everything the parser recognises arrives as a call on it.
#pragma once

#include "markscan/base.h"
#include "markscan/export.h"

namespace RAVAZ {

// Supplies a handle class for parse handlers and the abstract base class whose virtual methods
// receive the parse events. The handle holds one raw handler pointer and forwards to it without a
// null test; its destructor gives up its share through release. The base class gives nearly every
// event an empty body, so a concrete handler overrides just the events it needs, plus the pure
// getAllocInfo. Apart from events, the base keeps the error, URI, public identifier and
// skipped-entity flag that its non-virtual accessors read and change.
class CWynXmlDocParseEventHandler;
class CXmlSystemId;
class DocumentEvents;
class CXmlEntityNamespace;

// Counted handle of a handler; also scopes the enumerations of the DTD events.
class MARKSCAN_API CXmlDocParseEventHandler {
  public:
    // These enumerations are unscoped, so their enumerator names share the class scope and must
    // differ, while their numbers repeat: 1 is DTD_EMPTY here, but DTD_CHOICE in EnumDtdOrder. A
    // stored number therefore means nothing without its type. None of them uses 0.
    enum EnumDtdElementContent { DTD_EMPTY = 1, DTD_ANY = 2 };
    enum EnumDtdElementChild { DTD_PCDATA = 1 };
    enum EnumDtdOrder { DTD_CHOICE = 1, DTD_SEQUENCE = 2 };
    // Has no enumerator for an item that occurs exactly once.
    enum EnumDtdOccurs { DTD_OPTIONAL = 1, DTD_ZERO_OR_MORE = 2, DTD_ONE_OR_MORE = 3 };
    enum EnumDtdAttributeType {
        DTD_CDATA = 1,
        DTD_ID = 2,
        DTD_IDREF = 3,
        DTD_IDREFS = 4,
        DTD_ENTITY = 5,
        DTD_ENTITIES = 6,
        DTD_NMTOKEN = 7,
        DTD_NMTOKENS = 8,
        DTD_NOTATION = 9
    };
    enum EnumDtdAttributeDefault { DTD_REQUIRED = 1, DTD_IMPLIED = 2, DTD_FIXED = 3 };
    enum EnumDtdExternalID { DTD_SYSTEM = 1, DTD_PUBLIC = 2 };
    enum EnumDtdConditionalKeyword { DTD_IGNORE = 1, DTD_INCLUDE = 2 };

    CXmlDocParseEventHandler() noexcept : m_p(nullptr) {}
    // Not explicit, so a raw pointer converts silently wherever a handle is expected, and the
    // temporary handle made that way runs release when it is destroyed.
    CXmlDocParseEventHandler(CWynXmlDocParseEventHandler* p) noexcept;
    CXmlDocParseEventHandler(const CXmlDocParseEventHandler& other) noexcept;
    CXmlDocParseEventHandler& operator=(const CXmlDocParseEventHandler& other) noexcept;
    ~CXmlDocParseEventHandler() { release(); }

    // Compares identity, not content: two handles are equal when they point at the same handler,
    // and two empty handles are equal as well.
    bool operator==(const CXmlDocParseEventHandler& o) const noexcept { return m_p == o.m_p; }
    bool operator!=(const CXmlDocParseEventHandler& o) const noexcept { return m_p != o.m_p; }
    // Does not check for an empty handle; test getBase() against null first when the handle may be
    // default-constructed. A const handle still gives access to a modifiable handler.
    CWynXmlDocParseEventHandler* operator->() const noexcept { return m_p; }
    CWynXmlDocParseEventHandler& operator*() const noexcept { return *m_p; }
    CWynXmlDocParseEventHandler* getBase() const noexcept { return m_p; }

  protected:
    // Also runs for a default-constructed handle, whose m_p is null, because the destructor calls
    // it unconditionally.
    void release() noexcept;
    void addRef() const noexcept;

  private:
    CWynXmlDocParseEventHandler* m_p;
};

// CBaseObject is a virtual base, so the most derived handler class constructs it, and a
// static_cast from CBaseObject down to a handler does not compile.
class MARKSCAN_API CWynXmlDocParseEventHandler : public virtual CBaseObject {
  public:
    using H = CXmlDocParseEventHandler;
    // No enumerators are given, yet each of these three is a distinct type; that is what separates
    // OnError(EnumXmlErrorCode) from the overload taking an exception.
    enum EnumXmlErrorCode {};
    enum EnumXmlValidation {};
    enum EnumXmlEntRefExpansion {};

    CWynXmlDocParseEventHandler();
    CWynXmlDocParseEventHandler(const CWynXmlDocParseEventHandler& other);
    CWynXmlDocParseEventHandler& operator=(const CWynXmlDocParseEventHandler& other);
    ~CWynXmlDocParseEventHandler() override;

    virtual void SetError(const CQnDOMException& error);
    // The exception comes by non-const reference so that an override can fill in the position in
    // place; by default it is left as it came.
    virtual void SetErrorPosition(CQnDOMException&) {}
    // Returns false unless overridden.
    virtual bool StartParse(CXmlSystemId&, DocumentEvents*, CXmlEntityNamespace*, EnumXmlValidation,
                            EnumXmlEntRefExpansion, bool) {
        return false;
    }
    virtual void Abort() {}
    virtual void CloseParse() {}
    // A handler that does not override this reports itself finished at any time, even before
    // StartParse.
    virtual bool IsProcessFinished() { return true; }
    virtual void Flush() {}
    virtual void OnStartDocument() {}
    virtual void OnEndDocument(int /*success*/) {}
    virtual void OnStartXmlDecl() {}
    virtual void OnEndXmlDecl() {}
    virtual void OnFindStandalone(CVovidString&) {}
    // Name and length travel together: an override should stop after length units, since nothing
    // here promises a terminating zero.
    virtual void OnStartElement(const char16_t* /*name*/, int /*length*/) {}
    virtual void OnEndElement(const char16_t* /*name*/, int /*length*/) {}
    virtual void OnStartAttribute(const char16_t* /*name*/, int /*length*/) {}
    virtual void OnEndAttribute() {}
    virtual void OnFindAttributeValue(const char16_t* /*chars*/, int /*length*/) {}
    virtual void OnFindText(const char16_t* /*chars*/, int /*length*/) {}
    virtual void OnFindCDataSection(CVovidString&) {}
    virtual void OnFindEntityReference(CVovidString&) {}
    virtual void OnCloseSTag(const char16_t* /*name*/, int /*length*/, bool /*empty*/) {}
    virtual void OnFindVersion(CVovidString&) {}
    virtual void OnDetectEncoding(CXmlEncoding::EnumXmlEncodingType) {}
    virtual void OnFindEncoding(CVovidString&) {}
    // Overriding one OnError in a derived class hides the other for calls made through that class,
    // unless a using-declaration brings it back. The same holds for the other overloaded events
    // below, such as OnFindAttributeType.
    virtual void OnError(EnumXmlErrorCode) {}
    virtual void OnError(const CQnDOMException&) {}
    virtual void OnDetectContentType(CVovidString&) {}
    virtual void OnStartComment() {}
    virtual void OnFindComment(CVovidString&) {}
    virtual void OnEndComment() {}
    virtual void OnStartDOCTYPE() {}
    virtual void OnEndDOCTYPE() {}
    virtual void OnFindRootElementDecl(CVovidString&) {}
    virtual void OnFindInternalDTD() {}
    virtual void OnFindExternalDTD(CVovidString& /*systemId*/, CVovidString& /*publicId*/) {}
    virtual void OnFindCharacterReference(const char16_t* /*chars*/) {}
    virtual void OnFindProcessingInstructionTarget(CVovidString&) {}
    virtual void OnFindProcessingInstructionContent(CVovidString&) {}
    virtual void OnStartDTD() {}
    virtual void OnEndDTD() {}
    virtual void OnStartTextDeclaration() {}
    virtual void OnEndTextDeclaration() {}
    virtual void OnStartElementDeclaration() {}
    virtual void OnEndElementDeclaration() {}
    virtual void OnFindElementName(CVovidString&) {}
    virtual void OnFindElementContentName(H::EnumDtdElementContent) {}
    virtual void OnFindElementContentChild(H::EnumDtdElementChild) {}
    virtual void OnFindElementContentChild(CVovidString&) {}
    virtual void OnFindOrder(H::EnumDtdOrder) {}
    virtual void OnFindOccurs(H::EnumDtdOccurs) {}
    virtual void OnStartGroup() {}
    virtual void OnEndGroup() {}
    virtual void OnStartAttlistDeclaration() {}
    virtual void OnEndAttlistDeclaration() {}
    virtual void OnFindAttlistDeclarationElementName(CVovidString&) {}
    virtual void OnStartAttributeDeclaration() {}
    virtual void OnEndAttributeDeclaration() {}
    virtual void OnFindAttributeName(CVovidString&) {}
    virtual void OnFindAttributeType(CVovidString&) {}
    virtual void OnFindAttributeType(H::EnumDtdAttributeType) {}
    virtual void OnStartAttributeDefaultValue() {}
    virtual void OnEndAttributeDefaultValue() {}
    virtual void OnFindAttributeDefaultValue(CVovidString&) {}
    virtual void OnFindAttributeDefaultValue(H::EnumDtdAttributeDefault) {}
    // Needs its own name because its parameter is the same as that of the string overload of
    // OnFindAttributeDefaultValue, so overloading could not tell a fixed value from a plain
    // default.
    virtual void OnFindAttributeDefaultValueFixed(CVovidString&) {}
    virtual void OnFindNOTATIONDeclaredName(CVovidString&) {}
    virtual void OnStartParamEntityDeclaration() {}
    virtual void OnEndParamEntityDeclaration() {}
    virtual void OnFindParamEntityDeclarationName(CVovidString&) {}
    virtual void OnStartEntityLiteral() {}
    virtual void OnEndEntityLiteral() {}
    virtual void OnFindEntityLiteral(CVovidString&) {}
    virtual void OnStartGeneralEntityDeclaration() {}
    virtual void OnEndGeneralEntityDeclaration() {}
    virtual void OnFindGeneralEntityDeclarationName(CVovidString&) {}
    virtual void OnFindExternalID(H::EnumDtdExternalID) {}
    virtual void OnFindPublicLiteral(CVovidString&) {}
    virtual void OnFindSystemLiteral(CVovidString&) {}
    virtual void OnFindNDATADeclaredName(CVovidString&) {}
    virtual void OnFindGeneralEntityReference(CVovidString& /*name*/, CVovidString& /*value*/) {}
    virtual void OnFindParamEntityReference(CVovidString& /*name*/, CVovidString& /*value*/) {}
    virtual void OnStartReferenceLiteral() {}
    virtual void OnEndReferenceLiteral() {}
    virtual void OnStartNotationDeclaration() {}
    virtual void OnEndNotationDeclaration() {}
    virtual void OnFindNotationName(CVovidString&) {}
    virtual void OnStartConditionalSection() {}
    virtual void OnEndConditionalSection() {}
    virtual void OnFindConditionalKeyword(H::EnumDtdConditionalKeyword) {}
    virtual void OnFindConditionalContentStart() {}
    virtual void OnFindConditionalContent(CVovidString&) {}
    virtual void OnUnknownString(CVovidString&) {}
    virtual void OnNoticeCompatibilityCharacter() {}
    // The only pure virtual method declared here; a handler class stays abstract until it is
    // implemented.
    virtual const MemManager* getAllocInfo() const = 0;

    void ClearError();
    // Hands out the stored error itself, not a copy, so a change made through the reference shows
    // in the next IsErrorDetected.
    CQnDOMException& GetError() { return m_error; }
    bool IsErrorDetected() const { return m_error.IsError(); }
    bool isSupportedXMLVersion(const CVovidString& version) const;
    bool isSkippedEntity() const { return m_skippedEntity; }
    void setSkippedEntity(bool on) { m_skippedEntity = on; }
    // Shares m_uri with setSystemId, so the later call wins: after SetURI with "a" and setSystemId
    // with "b", both GetURI and getSystemId return "b".
    void SetURI(const CVovidString& uri) { m_uri = uri; }
    void setSystemId(const CVovidString& uri) { m_uri = uri; }
    CVovidString GetURI() const { return m_uri; }
    CVovidString getSystemId() const { return m_uri; }
    CVovidString GetURIDecoded() const;
    CVovidString getSystemIdDecoded() const { return GetURIDecoded(); }
    CVovidString getPublicId() const { return m_publicId; }
    void setPublicId(const CVovidString& id) { m_publicId = id; }

  private:
    CQnDOMException m_error;
    CVovidString m_uri;
    CVovidString m_publicId;
    // Starts false and is private, so derived handlers go through setSkippedEntity too.
    bool m_skippedEntity = false;
};

}  // namespace RAVAZ
