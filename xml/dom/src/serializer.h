// XML text through a stream writer, written piece by piece (declaration, DOCTYPE, tags,
// text, ...) by the save's writing handler as the events of a document reach it.
#pragma once

#include <atomic>
#include <memory>

#include "markscan/writers.h"
#include "xmltree/document.h"

namespace RAVAZ {

// Save flags: bits 0-3 the line end (0 LF, 1 CR, 2 CR LF), 0x10 optional white space,
// 0x100 attributes that the DTD defaulted are written too.
class EncodabilityProbe;
class CWynDtdLookup;

// The line end of the save flags' low four bits: 0 LF, 1 CR, any other CR LF.
CWynXmlStreamWriter::EnumOpenMode SaveOpenMode(unsigned flags);

// What a save writes of a document's DOCTYPE: its name (the root element's when the
// document has no document-type node), external id and whether it has an internal subset.
struct SavedDoctype {
    CVovidString name, systemId, publicId;
    bool internal = false;
    SavedDoctype(CWynDocument* doc, CWynElement* root);
};

class CWynXmlWriteHandler {
  public:
    CWynXmlWriteHandler(CWynXmlStreamWriter* writer, unsigned flags, bool encodes);
    ~CWynXmlWriteHandler();
    // A flag another thread may set to stop the save (0x1101 from checkAbort; the target
    // is abandoned).
    void setAbortFlag(const std::atomic<bool>* flag) { m_abortFlag = flag; }

    // The pieces of a save. open() opens the writer in the encoding type (one the writer has
    // no encoder for, such as an unknown name's, fails with 0x113E); finish() ends the text and
    // closes the writer; abandon() aborts it (the target keeps its previous content).
    // Each piece throws the save's error.
    void open(int encodingType);
    void finish();
    void abandon();
    void xmlDecl(const CVovidString& version, const CVovidString& encodingName, int standalone);
    // The DOCTYPE line; written only with an external id or an internal subset, whose text
    // comes from the DTD's tree when it has one.
    void doctype(const CVovidString& name, const CVovidString& systemId,
                 const CVovidString& publicId, bool internal, const CWynDtdLookup* dtd);
    void startTag(const char16_t* name, unsigned long length);
    // An attribute of the open start tag.
    void attribute(const char16_t* name, unsigned long nameLength, const char16_t* value,
                   unsigned long valueLength);
    // Ends the start tag: "/>" for an element without content.
    void closeStartTag(bool empty);
    void endTag(const char16_t* name, unsigned long length);
    void text(const char16_t* data, unsigned long length) { writeText(data, length, false); }
    void cdata(const CVovidString& data);
    void entityReference(const CVovidString& name);
    // A comment or processing instruction; topLevel ones before the root end their line.
    void comment(const CVovidString& data, bool topLevel);
    void processingInstruction(const CVovidString& target, const CVovidString& data,
                               bool topLevel);
    void checkAbort() const {
        if (m_abortFlag && m_abortFlag->load(std::memory_order_acquire))
            throw CQnDOMException(0x1101);
    }

  private:
    void writeText(const char16_t* text, unsigned long length, bool attribute);
    void raw(const char16_t* text);
    void raw(const char16_t* text, unsigned long length);
    void raw(const CVovidString& text) { raw(text.getBuffer(), text.length()); }
    void optionalSpace();
    static void onUnencodable(void* context, CXmlCharEncoder& encoder, unsigned long codePoint);

    CWynXmlStreamWriter* m_writer;
    unsigned m_flags;
    bool m_encodes;
    bool m_opened = false;
    std::unique_ptr<EncodabilityProbe> m_probe;
    const std::atomic<bool>* m_abortFlag = nullptr;
};

}  // namespace RAVAZ
