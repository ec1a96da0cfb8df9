// The document system id: a DOM node as the source of a save (the tree walker, which
// replays the tree as parse events) and as the target of a load (the document builder).
#include <atomic>

#include "loader.h"
#include "serializer.h"
#include "writehandler.h"
#include "xmltree/sysid.h"

namespace RAVAZ {

namespace {

CVovidString text(const char16_t* s) {
    return CVovidString(g_pETC_MemMngMalloc, s);
}

// Replays a document, element or fragment as the events a parse of its saved text gives.
class CWynDomTreeParser : public CWynXmlDocParser {
  public:
    // The parser keeps its own node and handler handles, so Parse does not depend on the caller's
    // handler variable still being there.
    CWynDomTreeParser(const Node& node, CXmlDocParseEventHandler& handler, unsigned flags)
        : m_node(node), m_handler(handler), m_flags(flags) {}

    void Parse() override;
    // Sets a flag that the child loops look at between siblings. The node being reported is
    // finished first, and elements already open still get their end events. The flag is not
    // cleared again, so a later Parse on the same object ends in error 0x1101 too.
    void StopParse() override { m_stop.store(true, std::memory_order_release); }

  private:
    void walk(CWynNode* node);
    void element(CWynElement* e);
    bool stopped() const { return m_stop.load(std::memory_order_acquire); }

    Node m_node;
    CXmlDocParseEventHandler m_handler;
    // Tested against 0xF00 alone, to decide whether attributes that were not specified are
    // reported.
    unsigned m_flags;
    std::atomic<bool> m_stop{false};
};

void CWynDomTreeParser::element(CWynElement* e) {
    CWynXmlDocParseEventHandler& h = *m_handler;
    // Names and values are read in place: the walk holds no copies of them.
    const CVovidString& name = e->tagNameRef();
    // This pointer is used again for the end event, after the whole subtree has been walked, so
    // the element's name must stay unchanged while events are delivered.
    const char16_t* nameUnits = name.getBuffer();
    const int n = static_cast<int>(name.length());
    h.OnStartElement(nameUnits, n);
    if (CWynNamedNodeMap* map = e->attributeMap()) {
        for (unsigned long i = 0, count = map->getLength(); i < count; ++i) {
            auto* a = static_cast<CWynAttr*>(map->entryAt(i));
            // With the flags 0x10 that the shorter CreateParser passes, 0x10 & 0xF00 is 0 and an
            // unspecified attribute is left out; with 0x100 it would be reported like the others.
            if (!a->getSpecified() && !(m_flags & 0xF00)) continue;
            const CVovidString& an = a->getName();
            h.OnStartAttribute(an.getBuffer(), static_cast<int>(an.length()));
            if (const CVovidString* inPlace = a->valueInPlace()) {
                h.OnFindAttributeValue(inPlace->getBuffer(), static_cast<int>(inPlace->length()));
            } else {
                // Without a value to read in place, getValue supplies one. The local string lives
                // just past the event, so a handler that needs the units later has to copy them.
                const CVovidString av = a->getValue();
                h.OnFindAttributeValue(av.getBuffer(), static_cast<int>(av.length()));
            }
            h.OnEndAttribute();
        }
    }
    // The count is read once and drives the loop below, so a handler must not change the child
    // list during the walk. A count of 0 tells the handler that the element is empty.
    const unsigned long count = e->directLength();
    h.OnCloseSTag(nameUnits, n, count == 0);
    for (unsigned long i = 0; i < count && !stopped(); ++i) walk(e->directItem(i));
    // Sent after a stop as well, which keeps start and end events paired.
    h.OnEndElement(nameUnits, n);
}

void CWynDomTreeParser::walk(CWynNode* node) {
    CWynXmlDocParseEventHandler& h = *m_handler;
    switch (node->getNodeType()) {
        case CWynNode::ELEMENT_NODE:
            return element(static_cast<CWynElement*>(node));
        case CWynNode::TEXT_NODE: {
            // An empty text node is reported too: its element is not empty and keeps its
            // end tag.
            const CVovidString& d = static_cast<CWynCharacterData*>(node)->getData();
            h.OnFindText(d.getBuffer(), static_cast<int>(d.length()));
            return;
        }
        case CWynNode::CDATA_SECTION_NODE: {
            CVovidString d = static_cast<CWynCharacterData*>(node)->getData();
            return h.OnFindCDataSection(d);
        }
        // Reported by name alone. The children of the reference, its expansion, are not walked, as
        // otherwise the content would be reported both as a reference and as text.
        case CWynNode::ENTITY_REFERENCE_NODE: {
            CVovidString name = node->getNodeName();
            return h.OnFindEntityReference(name);
        }
        case CWynNode::PROCESSING_INSTRUCTION_NODE: {
            auto* pi = static_cast<CWynProcessingInstruction*>(node);
            CVovidString target = pi->getTarget();
            CVovidString data = pi->getData();
            h.OnFindProcessingInstructionTarget(target);
            h.OnFindProcessingInstructionContent(data);
            return;
        }
        case CWynNode::COMMENT_NODE: {
            CVovidString d = static_cast<CWynCharacterData*>(node)->getData();
            h.OnStartComment();
            h.OnFindComment(d);
            h.OnEndComment();
            return;
        }
        // A fragment has no event of its own; its children are reported in its place.
        case CWynNode::DOCUMENT_FRAGMENT_NODE:
            for (unsigned long i = 0; i < node->getLength() && !stopped(); ++i)
                walk(node->itemP(i));
            return;
        // Other node types give no event. A document type node among the document's children ends
        // here, since Parse reports the DOCTYPE itself before it walks them.
        default:
            return;
    }
}

void CWynDomTreeParser::Parse() {
    // Without a handler or a node there is no event at all, not even OnEndDocument.
    if (m_handler == CXmlDocParseEventHandler() || m_node.isNull()) return;
    CWynXmlDocParseEventHandler& h = *m_handler;
    CWynNode* node = m_node.get();
    // The XML declaration and the DTD come from the document, even when an element or a fragment
    // is replayed.
    CWynDocument* doc = node->getNodeType() == CWynNode::DOCUMENT_NODE
                            ? static_cast<CWynDocument*>(node)
                            : node->getOwnerDocumentP();
    if (!doc) {
        h.OnError(CQnDOMException(0x113B));
        h.OnEndDocument(0);
        return;
    }
    const CWynDocumentXmlInfo& info = doc->xmlInfo();
    // The write handler gets the DTD tree before the first event; other handlers are not given it.
    if (auto* writer = dynamic_cast<CWynDomWriteHandler*>(&h))
        writer->StartReplay(info.getDtdTree());
    h.OnStartDocument();
    h.OnDetectEncoding(static_cast<CXmlEncoding::EnumXmlEncodingType>(info.encodingType));
    // Encoding name and standalone depend on the version: when it is empty, neither is reported,
    // even if set.
    if (!info.version.isEmpty()) {
        CVovidString v = info.version;
        h.OnFindVersion(v);
        if (!info.encodingName.isEmpty()) {
            CVovidString e = info.encodingName;
            h.OnFindEncoding(e);
        }
        // 0 gives no event, 1 gives yes and other values give no.
        if (info.standalone) {
            CVovidString s = text(info.standalone == 1 ? u"yes" : u"no");
            h.OnFindStandalone(s);
        }
    }
    if (node->getNodeType() == CWynNode::DOCUMENT_NODE) {
        CWynElement* root = nullptr;
        for (unsigned long i = 0; i < doc->getLength() && !root; ++i)
            if (doc->itemP(i)->getNodeType() == CWynNode::ELEMENT_NODE)
                root = static_cast<CWynElement*>(doc->itemP(i));
        // The start, encoding and version events have gone out by now, so a handler sees a begun
        // document that ends with an error and 0.
        if (!root) {
            h.OnError(CQnDOMException(0x113B));
            h.OnEndDocument(0);
            return;
        }
        SavedDoctype d(doc, root);
        // A doctype with a name but no identifiers and no internal subset gives no DOCTYPE events.
        if (!d.systemId.isEmpty() || !d.publicId.isEmpty() || d.internal) {
            h.OnStartDOCTYPE();
            h.OnFindRootElementDecl(d.name);
            if (!d.systemId.isEmpty() || !d.publicId.isEmpty())
                h.OnFindExternalDTD(d.systemId, d.publicId);
            if (d.internal) h.OnFindInternalDTD();
            h.OnEndDOCTYPE();
        }
        for (unsigned long i = 0; i < doc->getLength() && !stopped(); ++i) walk(doc->itemP(i));
    } else {
        walk(node);
    }
    // A stop that arrives during the very last event still counts: the handler gets the error and
    // 0 although the walk was complete.
    if (stopped()) h.OnError(CQnDOMException(0x1101));
    h.OnEndDocument(stopped() ? 0 : 1);
}

}  // namespace

CWynXmlSystemIdDocument::CWynXmlSystemIdDocument(const Node& node) : m_node(node) {}

CAdminObject<CWynXmlDocParser> CWynXmlSystemIdDocument::CreateParser(
    CXmlDocParseEventHandler& handler) {
    return CreateParser(handler, 0x10);
}

CAdminObject<CWynXmlDocParser> CWynXmlSystemIdDocument::CreateParser(
    CXmlDocParseEventHandler& handler, unsigned int flags) {
    return CAdminObject<CWynXmlDocParser>(new CWynDomTreeParser(m_node, handler, flags));
}

CXmlDocParseEventHandler CWynXmlSystemIdDocument::CreateEventHandler() {
    return CreateEventHandler(0);
}

CXmlDocParseEventHandler CWynXmlSystemIdDocument::CreateEventHandler(unsigned int mode) {
    // Only a document can be built into. For a null node or another node type the caller gets a
    // null handler and must test for it.
    if (m_node.isNull() || m_node->getNodeType() != CWynNode::DOCUMENT_NODE)
        return CXmlDocParseEventHandler();
    CWynDomBuildHandler::Options o;
    o.buildMode = static_cast<int>(mode);
    auto* handler = new CWynDomBuildHandler(static_cast<CWynDocument*>(m_node.get()), o);
    CXmlDocParseEventHandler hold(handler);
    // The handle has to exist before this release; in the other order the creator's hold would be
    // the last one and the builder would be gone before the handle took it.
    handler->release();  // the builder holds itself for its creator; the handle keeps it
    return hold;
}

}  // namespace RAVAZ
