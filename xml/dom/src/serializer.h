// Writes a document or an element subtree as XML text through a stream writer.
#pragma once

#include <atomic>

#include "markscan/writers.h"
#include "xmltree/document.h"

namespace RAVAZ {

// Save flags: bits 0-3 the line end (0 LF, 1 CR, 2 CR LF), 0x10 optional white space,
// 0x100 attributes that the DTD defaulted are written too.
class CWynXmlWriteHandler {
  public:
    CWynXmlWriteHandler(CWynXmlStreamWriter* writer, unsigned flags, bool encodes);
    // Writes the node (a document or an element) and closes the writer; on failure the
    // writer is aborted (a file target keeps its previous content) and the error thrown.
    void save(CWynNode* node);
    // A flag another thread may set to stop the save (0x1101; the target is abandoned).
    void setAbortFlag(const std::atomic<bool>* flag) { m_abortFlag = flag; }

  private:
    void writeNode(CWynNode* node, bool topLevel);
    void writeDoctype(CWynDocument* doc, CWynElement* root);
    void writeText(const CVovidString& text, bool attribute);
    void raw(const char16_t* text);
    void raw(const CVovidString& text);
    void optionalSpace();
    static void onUnencodable(void* context, CXmlCharEncoder& encoder, unsigned long codePoint);

    CWynXmlStreamWriter* m_writer;
    unsigned m_flags;
    bool m_encodes;
    const std::atomic<bool>* m_abortFlag = nullptr;
};

}  // namespace RAVAZ
