// A DTD handler that fills a tree from DTD events another handler hands it (the document
// loader hands on the events of its DOCTYPE and external subset), or from a parser it runs
// itself (the static loads of DTD files and DTD text). The events are
// the DTD handler's own (CWynDtdParseEventHandler): one set of stacks and one place that
// holds the declaration being read.
#pragma once

#include <functional>
#include <string>

#include "markscan/handler.h"
#include "xmltree/dtdhandler.h"

namespace RAVAZ {

class DtdTreeFiller : public CWynDtdParseEventHandlerTwin {
  public:
    // Fills tree by options; the filler starts with a count of 1, held by its creator.
    DtdTreeFiller(const CDtdTree& tree, const DtdLoadOptions& options);
    ~DtdTreeFiller() override;

    // From now on the events come from another handler's parse: base answers the URI of
    // the entity being read, and the end of the DOCTYPE neither reads the external subset
    // nor stops the parse.
    void forwardFrom(std::function<std::u16string()> base);
    // Makes the subset that the next start of a DTD (the external subset's parse) fills.
    void beginExternalSubset(const std::u16string& uri, const std::u16string& publicId);
    // The first error met (no error while the events fit).
    const CQnDOMException& treeError() const { return m_fillError; }

    // A DTD by itself into subset; uri is its absolute system id (may be empty).
    CQnDOMException parseDtd(CAdminObject<CWynXmlStreamReader>& reader, const std::u16string& uri,
                             const CDtdNode& subset);

    // The DOCTYPE and subset events fill the tree and nothing else: the tree, its subsets
    // and its checks are the caller's.
    void OnError(const CQnDOMException& e) override { fail(e); }
    void OnStartDTD() override { fillStartDTD(); }
    void OnEndDTD() override { fillEndDTD(); }
    void OnStartDOCTYPE() override { fillStartDOCTYPE(); }
    void OnEndDOCTYPE() override { fillEndDOCTYPE(); }
    void OnFindRootElementDecl(CVovidString& name) override { fillRootElementDecl(name); }
    void OnFindInternalDTD() override {}
    void OnFindExternalDTD(CVovidString& systemLiteral, CVovidString& publicLiteral) override {
        fillExternalDTD(systemLiteral, publicLiteral);
    }

  private:
    void fillFailed(const CQnDOMException& e) override;
    CQnDOMException finish();
};

// A filler for tree (count 1, held by the caller).
DtdTreeFiller* CreateDtdTreeFiller(const CDtdTree& tree, const DtdLoadOptions& options);

// Whether a declaration of the tree was read outside the internal subset or from the
// replacement text of a parameter entity.
bool DeclaredExternally(const CWynDtdNode* decl);

}  // namespace RAVAZ
