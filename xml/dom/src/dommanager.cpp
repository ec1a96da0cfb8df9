// The DOM manager's documents, options, properties, loads and saves (see dommanager.h).
#include "xmltree/dommanager.h"

#include "loader.h"
#include "markscan/chartype.h"
#include "markscan/readers.h"
#include "serializer.h"

namespace RAVAZ {

namespace {

enum : unsigned short {
    kErrBusy = 0x1100,
    kErrArgument = 0x1104,
    kErrNeedsExternal = 0x113C,
    kErrNotEmpty = 0x113F,
    kErrStandaloneValue = 0x142F,
    kErrVersionValue = 0x1439,
};

CWynDocument* docOf(CWynDOMManager::DocumentRef& document) {
    if (document.isNull()) throw CQnDOMException(kErrArgument);
    return document.get();
}

// Marks a document busy for the length of a load or save on this thread.
class BusyMark {
  public:
    explicit BusyMark(CWynDocument* doc) : m_doc(doc) { doc->runningHandler = this; }
    ~BusyMark() { m_doc->runningHandler = nullptr; }
    BusyMark(const BusyMark&) = delete;
    BusyMark& operator=(const BusyMark&) = delete;

  private:
    CWynDocument* m_doc;
};

bool report(CWynDocument* doc, const CQnDOMException& e, std::uint32_t notification) {
    doc->lastException() = e;
    if (notification == 0) throw CQnDOMException(e);
    return false;
}

CVovidString copyOf(const CVovidString& s) {
    if (s.isEmpty()) return CVovidString(g_pETC_MemMngMalloc, char16_t(0));
    return CVovidString(g_pETC_MemMngMalloc, s.getBuffer(), s.length());
}

// The checks every load makes first; false (or a throw) when the load cannot start.
bool loadChecks(CWynDocument* doc, bool fileEntry) {
    if (doc->getLength() > 0)
        return report(doc, CQnDOMException(kErrNotEmpty), doc->loadOption128);
    bool needsExternal = fileEntry ? doc->loadOption2 != 0 : doc->loadOption2 == 1;
    if (doc->loadOption1 == 1 && needsExternal)
        return report(doc, CQnDOMException(kErrNeedsExternal), doc->loadOption128);
    if (doc->runningHandler) return report(doc, CQnDOMException(kErrBusy), doc->loadOption128);
    return true;
}

bool runLoad(CWynDocument* doc, CAdminObject<CWynXmlStreamReader>& reader, const U16& uri) {
    CWynDomBuildHandler::Options o;
    o.validate = doc->loadOption1 == 1;
    switch (doc->loadOption2) {
        case 1: o.external = 0; break;
        case 2: o.external = 1; break;
        case 3: o.external = 2; break;
        default: o.external = 3; break;
    }
    o.buildMode = doc->loadOption3 == 1 ? 0 : doc->loadOption3 == 2 ? 2 : 1;
    o.namespaces = !doc->namespacesDisabled;
    doc->lastException() = CQnDOMException();
    CQnDOMException error;
    {
        BusyMark busy(doc);
        auto* handler = new CWynDomBuildHandler(doc, o);
        CXmlDocParseEventHandler hold(handler);
        handler->release();  // the handle keeps it
        try {
            error = handler->run(reader, uri);
        } catch (const CQnDOMException& e) {
            error = e;
        } catch (const std::bad_alloc&) {
            error = CQnDOMException(0x1102);
        }
    }
    if (!error.IsError()) return true;
    return report(doc, error, doc->loadOption128);
}

}  // namespace

CWynDOMManager::DocumentRef CWynDOMManager::CreateDocument() {
    DocumentRef doc(new CWynDocument());
    DOMImplementation impl = DOMImplementation::CreateInstance();
    doc->setImplementation(impl);
    doc->contentType = CVovidString(g_pETC_MemMngMalloc, u"text/xml");
    return doc;
}

void CWynDOMManager::ReleaseDocument(DocumentRef& document) {
    CWynDocument* doc = docOf(document);
    if (doc->runningHandler) {
        doc->lastException() = CQnDOMException(kErrBusy);
        return;
    }
    doc->releaseDocument();
    doc->xmlInfo().setDtdTree(nullptr);
}

CQnDOMException CWynDOMManager::GetQnDOMException(DocumentRef& document) {
    return docOf(document)->lastException();
}

bool CWynDOMManager::SetLoadOption(DocumentRef& document, CDOMManager::EnumXmlLoadOption option,
                                   int value) {
    CWynDocument* doc = docOf(document);
    auto v = static_cast<std::uint32_t>(value);
    switch (option) {
        case CDOMManager::ENUM_LOAD_VALIDATION: doc->loadOption1 = v; return true;
        case CDOMManager::ENUM_LOAD_EXTFILE_EXPANSION: doc->loadOption2 = v; return true;
        case CDOMManager::ENUM_LOAD_ENTREF_EXPANSION: doc->loadOption3 = v; return true;
        case CDOMManager::ENUM_LOAD_ERROR_NOTIFICATION: doc->loadOption128 = v; return true;
        case CDOMManager::ENUM_LOAD_SYNCHRONOUS: doc->loadOption32768 = v; return true;
        case CDOMManager::ENUM_LOAD_INITIAL_HEAPSIZE:
            return doc->SetInitialHeapSizeForLoad(static_cast<unsigned>(value));
    }
    doc->lastException() = CQnDOMException(kErrArgument);
    return false;
}

bool CWynDOMManager::SetSaveOption(DocumentRef& document, CDOMManager::EnumXmlSaveOption option,
                                   int value) {
    CWynDocument* doc = docOf(document);
    auto v = static_cast<std::uint32_t>(value);
    switch (option) {
        case CDOMManager::ENUM_SAVE_END_OF_LINE: doc->saveOption1 = v; return true;
        case CDOMManager::ENUM_SAVE_OPTIONAL_WHITE_SPACE: doc->saveOption2 = v; return true;
        case CDOMManager::ENUM_SAVE_DEFAULTED_ATTR: doc->saveOption3 = v; return true;
        case CDOMManager::ENUM_SAVE_ERROR_NOTIFICATION: doc->saveOption128 = v; return true;
        case CDOMManager::ENUM_SAVE_SYNCHRONOUS: doc->saveOption32768 = v; return true;
        case CDOMManager::ENUM_SAVE_INITIAL_HEAPSIZE:
            return doc->SetInitialHeapSizeForSave(static_cast<unsigned>(value));
    }
    doc->lastException() = CQnDOMException(kErrArgument);
    return false;
}

void CWynDOMManager::SetDisableNamespace(DocumentRef& document, bool disable) {
    docOf(document)->namespacesDisabled = disable;
}

CVovidString CWynDOMManager::GetXmlSystemId(DocumentRef& document) {
    return docOf(document)->systemId;
}

void CWynDOMManager::SetXmlSystemId(DocumentRef& document, CVovidString& systemId) {
    CWynDocument* doc = docOf(document);
    doc->systemId = copyOf(systemId);
    doc->xmlInfo().systemId = ResolveSystemIdPath(systemId);
}

CVovidString CWynDOMManager::GetXmlVersion(DocumentRef& document) {
    return docOf(document)->xmlInfo().version;
}

void CWynDOMManager::SetXmlVersion(DocumentRef& document, CVovidString& version) {
    CWynDocument* doc = docOf(document);
    if (!version.isEmpty() && !CXmlStringType::isVersionNum(version)) {
        doc->lastException() = CQnDOMException(kErrVersionValue);
        return;
    }
    doc->xmlInfo().version = copyOf(version);
}

CVovidString CWynDOMManager::GetXmlEncoding(DocumentRef& document) {
    return docOf(document)->xmlInfo().encodingName;
}

void CWynDOMManager::SetXmlEncoding(DocumentRef& document, CVovidString& name) {
    CWynDocument* doc = docOf(document);
    if (name.isEmpty()) {
        doc->xmlInfo().encodingName = CVovidString();
        doc->xmlInfo().encodingType = 1;
        return;
    }
    CXmlEncoding enc(name);
    doc->xmlInfo().encodingName = copyOf(name);
    doc->xmlInfo().encodingType = enc.getType();
}

CXmlEncoding::EnumXmlEncodingType CWynDOMManager::GetXmlEncodingType(DocumentRef& document) {
    return static_cast<CXmlEncoding::EnumXmlEncodingType>(docOf(document)->xmlInfo().encodingType);
}

CVovidString CWynDOMManager::GetXmlStandaloneDecl(DocumentRef& document) {
    int s = docOf(document)->xmlInfo().standalone;
    if (s == 0) return CVovidString();
    return CVovidString(g_pETC_MemMngMalloc, s == 1 ? u"yes" : u"no");
}

void CWynDOMManager::SetXmlStandaloneDecl(DocumentRef& document, CVovidString& text) {
    CWynDocument* doc = docOf(document);
    if (text.isEmpty())
        doc->xmlInfo().standalone = 0;
    else if (text == u"yes")
        doc->xmlInfo().standalone = 1;
    else if (text == u"no")
        doc->xmlInfo().standalone = 2;
    else
        doc->lastException() = CQnDOMException(kErrStandaloneValue);
}

bool CWynDOMManager::GetHasInternalDtd(DocumentRef& document) {
    return docOf(document)->xmlInfo().hasInternalSubset;
}

CVovidString CWynDOMManager::GetDtdSystemId(DocumentRef& document) {
    CWynDocument* doc = docOf(document);
    DocumentTypeHandle dt = doc->getDoctype();
    return dt.isNull() ? doc->xmlInfo().doctypeSystemId : CVovidString(dt->getSystemId());
}

CVovidString CWynDOMManager::GetDtdPublicId(DocumentRef& document) {
    CWynDocument* doc = docOf(document);
    DocumentTypeHandle dt = doc->getDoctype();
    return dt.isNull() ? doc->xmlInfo().doctypePublicId : CVovidString(dt->getPublicId());
}

// ---------------------------------------------------------------- loading

bool CWynDOMManager::LoadFile(DocumentRef& document, CVovidString& systemId) {
    CWynDocument* doc = docOf(document);
    if (!loadChecks(doc, true)) return false;
    doc->systemId = copyOf(systemId);
    CVovidString uri = ResolveSystemIdPath(systemId);
    doc->xmlInfo().systemId = uri;
    CAdminObject<CWynXmlStreamReader> reader;
    try {
        reader = CAdminObject<CWynXmlStreamReader>(new CWynXmlFileReader(uri, nullptr));
    } catch (const CQnDOMException& e) {
        return report(doc, e, doc->loadOption128);
    }
    return runLoad(doc, reader, U16(uri.getBuffer(), uri.length()));
}

bool CWynDOMManager::LoadStringA(DocumentRef& document, CVovidString& text) {
    CWynDocument* doc = docOf(document);
    if (!loadChecks(doc, false)) return false;
    CAdminObject<CWynXmlStreamReader> reader(new CWynXmlStringReader(copyOf(text)));
    return runLoad(doc, reader, U16());
}

bool CWynDOMManager::LoadStringA(DocumentRef& document, const unsigned short* buffer,
                                 unsigned int length) {
    CWynDocument* doc = docOf(document);
    if (!buffer) {
        if (doc->loadOption128 == 0) throw CQnDOMException(kErrArgument);
        return false;
    }
    if (!loadChecks(doc, false)) return false;
    CAdminObject<CWynXmlStreamReader> reader(
        new CWynXmlStringReader(reinterpret_cast<const char16_t*>(buffer), length));
    return runLoad(doc, reader, U16());
}

// ---------------------------------------------------------------- saving

namespace {

CWynDocument* saveDocument(Node& node) {
    if (node.isNull()) throw CQnDOMException(kErrArgument);
    if (node->getNodeType() == CWynNode::ELEMENT_NODE) {
        CWynDocument* doc = node->getOwnerDocumentP();
        if (!doc) throw CQnDOMException(kErrArgument);
        return doc;
    }
    if (node->getNodeType() != CWynNode::DOCUMENT_NODE) throw CQnDOMException(kErrArgument);
    return static_cast<CWynDocument*>(node.get());
}

unsigned saveFlags(const CWynDocument* doc) {
    unsigned flags = doc->saveOption1 == 1 ? 1 : doc->saveOption1 == 2 ? 2 : 0;
    if (doc->saveOption2 == 1) flags |= 0x10;
    if (doc->saveOption3 != 0) flags |= 0x100;
    return flags;
}

CWynXmlStreamWriter::EnumOpenMode openMode(unsigned flags) {
    switch (flags & 0xF) {
        case 0: return CWynXmlStreamWriter::MODE_LF;
        case 1: return CWynXmlStreamWriter::MODE_CR;
        default: return CWynXmlStreamWriter::MODE_CRLF;
    }
}

bool runSave(CWynDocument* doc, Node& node, CWynXmlStreamWriter* writer, bool encodes) {
    CAdminObject<CWynXmlStreamWriter> hold(writer);
    doc->lastException() = CQnDOMException();
    try {
        BusyMark busy(doc);
        CWynXmlWriteHandler handler(writer, saveFlags(doc), encodes);
        handler.save(node.get());
    } catch (const CQnDOMException& e) {
        return report(doc, e, doc->saveOption128);
    } catch (const std::bad_alloc&) {
        return report(doc, CQnDOMException(0x1102), doc->saveOption128);
    }
    return true;
}

}  // namespace

bool CWynDOMManager::SaveFile(Node& node, CVovidString& systemId) {
    CWynDocument* doc = saveDocument(node);
    if (doc->runningHandler) return report(doc, CQnDOMException(kErrBusy), doc->saveOption128);
    CVovidString uri = ResolveSystemIdPath(systemId);
    CXmlEncoding encoding(CXmlEncoding::XML_ENC_UTF8);
    auto* writer = new CWynXmlFileWriter(uri, openMode(saveFlags(doc)), nullptr);
    return runSave(doc, node, writer, true);
}

bool CWynDOMManager::SaveString(Node& node, CStringBuffer& buffer) {
    CWynDocument* doc = saveDocument(node);
    if (doc->runningHandler) return report(doc, CQnDOMException(kErrBusy), doc->saveOption128);
    buffer.empty();
    auto* writer = new CWynXmlStringWriter(&buffer, openMode(saveFlags(doc)));
    return runSave(doc, node, writer, false);
}

}  // namespace RAVAZ
