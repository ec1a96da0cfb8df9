// The save writer handler: document parse events turned into XML text on a stream writer,
// by the serializer's rules (escaping, encodings, the DOCTYPE with its internal subset as
// the DTD text writer writes it), so that a parsed text and a tree written by the
// serializer read out the same.
//
// Fed by a parse (ParseDocument, or a parser reporting to it through its handle), it takes
// the base handler's checked events, reading no external file (the text it writes is that
// of the document entity, so an external DTD adds nothing to it): attribute values normalised, DTD-defaulted attributes
// written only with the save flag 0x100, an entity reference in content written as the
// reference. Fed by the tree walker (replaying a DOM tree), it takes the events as given.
// The text goes to the writer as it comes and the writer is closed when the document ends
// complete; on any failure, and when the handler is dropped before the end, the writer is
// aborted, so a file target keeps its previous content and nothing half-written is left.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "serializer.h"
#include "xmltree/parsehandler.h"

namespace RAVAZ {

class CWynDomWriteHandler : public CWynXmlParseEventHandler {
  public:
    // flags: the save flags (bits 0-3 line end, 0x10 optional white space, 0x100 the
    // attributes the DTD defaulted). encodes: the writer puts out bytes in the document's
    // encoding (false for text into a string). target: the id the text goes to.
    CWynDomWriteHandler(CAdminObject<CWynXmlStreamWriter> writer, unsigned flags, bool encodes,
                        const CXmlSystemId& target);
    ~CWynDomWriteHandler() override;

    const MemManager* getAllocInfo() const override { return &m_mem; }
    const CXmlSystemId& target() const { return m_target; }
    // The first error of the save (none once the text is complete).
    const CQnDOMException& error() const { return m_saveError; }
    // True once the writer was closed with the whole text.
    bool complete() const { return m_complete; }

    // Called by the tree walker before it replays a tree: the events come unchecked from
    // the tree, and dtd (may be null) gives the internal subset's text.
    void StartReplay(const CWynDtdLookup* dtd);
    // Runs a save: walker (a tree walker reporting to this handler) is parsed on the
    // calling thread; a failure stops it. abortFlag (may be null) is a flag another thread
    // sets to stop the save. Returns the save's error, none once the text is complete.
    CQnDOMException RunSave(CAdminObject<CWynXmlDocParser>& walker,
                            const std::atomic<bool>* abortFlag);

    void Abort() override;
    void OnError(const CQnDOMException& e) override;
    void OnEndDocument(int success) override;
    void OnFindVersion(CVovidString& v) override;
    void OnFindEncoding(CVovidString& v) override;
    void OnDetectEncoding(CXmlEncoding::EnumXmlEncodingType t) override;
    void OnFindStandalone(CVovidString& v) override;
    void OnStartDOCTYPE() override;
    void OnFindRootElementDecl(CVovidString& name) override;
    void OnFindInternalDTD() override;
    void OnFindExternalDTD(CVovidString& systemId, CVovidString& publicId) override;
    void OnEndDOCTYPE() override;
    void OnStartElement(const char16_t* name, int length) override;
    void OnEndElement(const char16_t* name, int length) override;
    void OnStartAttribute(const char16_t* name, int length) override;
    void OnFindAttributeValue(const char16_t* chars, int length) override;
    void OnEndAttribute() override;
    void OnCloseSTag(const char16_t* name, int length, bool empty) override;
    void OnFindText(const char16_t* chars, int length) override;
    void OnFindCDataSection(CVovidString& text) override;
    void OnFindEntityReference(CVovidString& name) override;
    void OnFindComment(CVovidString& text) override;
    void OnFindProcessingInstructionTarget(CVovidString& target) override;
    void OnFindProcessingInstructionContent(CVovidString& content) override;

  protected:
    void OnStartEntityExpansion(const U16& name, bool skipped) override;
    void OnEndEntityExpansion(const U16& name, bool skipped) override;

  private:
    // Runs one piece of output; its error fails the parse and abandons the writer.
    template <class F>
    void write(F piece);
    void begin();
    void openContent();
    void flushText();
    void abandon(const CQnDOMException& e);
    // A comment or processing instruction of the prolog (target empty for a comment): the
    // serializer writes the DOCTYPE before them, so they wait for its end or the root.
    void prologItem(const CVovidString& target, const CVovidString& data, bool pi);
    void writeHeld();

    CAdminObject<CWynXmlStreamWriter> m_writer;
    CWynXmlWriteHandler m_out;
    CXmlSystemId m_target;
    MemManager m_mem{true};
    unsigned m_flags;
    bool m_replay = false;
    const CWynDtdLookup* m_replayDtd = nullptr;
    bool m_begun = false;
    bool m_complete = false;
    bool m_failed = false;
    std::atomic<bool> m_abortAsked{false};
    CQnDOMException m_saveError;
    U16 m_version;  // none until the text declares one: no declaration is written
    U16 m_encodingName;
    int m_encodingType = CXmlEncoding::XML_ENC_UTF8;
    int m_standaloneDecl = 0;
    // Replayed DOCTYPE and start-tag pieces.
    U16 m_rName, m_rSystem, m_rPublic, m_rAttrName, m_rAttrValue;
    std::atomic<CWynXmlDocParser*> m_walker{nullptr};  // the walker RunSave drives
    bool m_rInternal = false;
    int m_depth = 0;        // open elements written
    bool m_tagOpen = false;  // a start tag waits for its end ('>' or "/>")
    bool m_rootSeen = false;
    bool m_doctypeDone = false;
    struct Held {
        bool pi;
        U16 target, data;
    };
    std::vector<Held> m_held;
    int m_skip = 0;  // nesting of entity expansions whose content the reference stands for
};

}  // namespace RAVAZ
