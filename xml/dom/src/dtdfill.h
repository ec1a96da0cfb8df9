// The DTD builder's handler as the document loader drives it: the loader runs the parsers
// of a document and hands the DTD events of its DOCTYPE and external subset on to this
// handler, which builds the document's DTD tree from them.
#pragma once

#include <functional>
#include <string>

#include "markscan/handler.h"
#include "xmltree/dtdtree.h"

namespace RAVAZ {

class DtdTreeFiller : public CWynXmlDocParseEventHandler {
  public:
    // From now on the events come from another handler's parse: base answers the URI of
    // the entity being read, and the end of the DOCTYPE neither reads the external subset
    // nor stops the parse.
    virtual void forwardFrom(std::function<std::u16string()> base) = 0;
    // Makes the subset that the next start of a DTD (the external subset's parse) fills.
    virtual void beginExternalSubset(const std::u16string& uri, const std::u16string& publicId) = 0;
    // The first error met (no error while the events fit).
    virtual const CQnDOMException& treeError() const = 0;
    // Hands every failure the filler records to hook as well (the owning handler records
    // it and stops its own parser).
    virtual void setFailureHook(std::function<void(const CQnDOMException&)> hook) = 0;
    // The subset that the next start of a DTD fills.
    virtual void fillNext(const CDtdNode& subset) = 0;
};

// A filler for tree (count 1, held by the caller).
DtdTreeFiller* CreateDtdTreeFiller(const CDtdTree& tree, const DtdLoadOptions& options);

// Whether a declaration of the tree was read outside the internal subset or from the
// replacement text of a parameter entity.
bool DeclaredExternally(const CWynDtdNode* decl);

}  // namespace RAVAZ
