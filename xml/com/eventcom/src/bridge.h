// The parse-event bridge: the DOM loader's document parse-event handler, whose checked
// stream of events (attributes with DTD defaults, namespaces, entity expansion,
// validation, error positions) it turns into SAX 2 callbacks on the core's handlers.
//
// One bridge serves one parse. A handler that throws SAXException makes it the pending
// failure and stops the parse; the document still ends (endDocument), and StartParse then
// throws the pending failure in preference to the parse's own error. A parse error reaches
// the error handler once, after endDocument.
#pragma once

#include <exception>
#include <string>
#include <unordered_map>
#include <vector>

#include "eventcom/readercore.h"
#include "xmltree/parsehandler.h"

namespace RAVAZ {

class CSAXEventBridge final : public CWynXmlParseEventHandler, public CSAXLocator {
  public:
    CSAXEventBridge();
    ~CSAXEventBridge() override;

    void SetHandlers(ContentHandler* content, DTDHandler* dtd, ErrorHandler* error) {
        m_content = content;
        m_dtd = dtd;
        m_errorHandler = error;
    }
    void SetContentHandler(ContentHandler* h) { m_content = h; }
    void SetDTDHandler(DTDHandler* h) { m_dtd = h; }
    void SetErrorHandler(ErrorHandler* h) { m_errorHandler = h; }
    void SetNamespacePrefixes(bool on) { m_prefixes = on; }

    // Runs the parse of the document id names on this thread (the events sink and the
    // synchronous flag are not used: the bridge is its own sink and always synchronous).
    // validation 1 validates; expansion bit 0 reads external general entities, bit 1 the
    // external subset and parameter entities. Returns true, or throws the pending handler
    // failure (SAXException) or the parse's error (CQnDOMException).
    bool StartParse(CXmlSystemId& id, DocumentEvents*, CXmlEntityNamespace* entities,
                    EnumXmlValidation validation, EnumXmlEntRefExpansion expansion,
                    bool synchronous) override;

    const MemManager* getAllocInfo() const override { return m_mem; }

    CVovidString getPublicId() const override;
    CVovidString getSystemId() const override { return CWynXmlParseEventHandler::getSystemId(); }
    std::int32_t getLineNumber() const override {
        return CWynXmlParseEventHandler::getLineNumber();
    }
    std::int32_t getColumnNumber() const override {
        return CWynXmlParseEventHandler::getColumnNumber();
    }

    void OnStartDocument() override;
    void OnEndDocument(int success) override;
    void OnStartElement(const char16_t* name, int length) override;
    void OnEndElement(const char16_t* name, int length) override;
    void OnEndAttribute() override;
    void OnFindText(const char16_t* chars, int length) override;
    void OnCloseSTag(const char16_t* name, int length, bool empty) override;
    void OnFindCDataSection(CVovidString& text) override;
    void OnFindComment(CVovidString& text) override;
    void OnEndDOCTYPE() override;
    void OnFindProcessingInstructionContent(CVovidString& content) override;
    void OnFindParamEntityReference(CVovidString& name, CVovidString& value) override;

  protected:
    void OnStartEntityExpansion(const U16& name, bool skipped) override;
    void OnEndEntityExpansion(const U16& name, bool skipped) override;

  private:
    struct OpenElement {
        CVovidString uri, localName, qName;
        size_t declarations;  // entries of m_declared the start tag added
    };

    // Runs one handler call; a SAXException becomes the pending failure and stops the parse.
    template <class F>
    void guarded(F call);
    // Reports the parse's error to the error handler by its class; true when the handler
    // failed (the failure is then pending).
    bool reportError(const CQnDOMException& e);
    // Hands the character data the base moved at the last markup event on, one call per
    // piece the parser reported it in.
    void flushText();
    struct ElementNames {
        CVovidString qName, localName;
    };
    CVovidString intern(const U16& s);
    const ElementNames& elementNames(const U16& name);
    CVovidString value(const U16& s) const;

    MemManagerWithKeeper* m_mem;
    ContentHandler* m_content = nullptr;
    DTDHandler* m_dtd = nullptr;
    ErrorHandler* m_errorHandler = nullptr;
    bool m_prefixes = false;
    bool m_pending = false;
    SAXException m_pendingException{0};
    std::exception_ptr m_pendingThrown;  // the failure as thrown (a SAXParseException stays one)
    // Where each piece of text the parser reported (a run of text up to markup, a line end,
    // a character reference, a predefined entity) ends in the base's collected text.
    std::vector<size_t> m_pieceEnds;
    CSAXAttributeList m_attributes;
    // Per attribute the base reported for the current start tag: its index in the list,
    // or -1 when it is not listed.
    std::vector<int> m_listIndex;
    std::vector<OpenElement> m_open;
    // Prefix arguments of the declarations in scope, innermost last.
    std::vector<CVovidString> m_declared;
    size_t m_declaredAtStart = 0;
    CVovidString m_typeNames[10];
    std::unordered_map<U16, CVovidString> m_names;
    std::unordered_map<U16, ElementNames> m_elementNames;
};

}  // namespace RAVAZ
