// The save writer handler (see writehandler.h).
#include "writehandler.h"

#include "dtdmodel.h"
#include "u16text.h"

namespace RAVAZ {

namespace {

// Turns document events into XML text through m_out, in one of two modes chosen by m_replay. In a
// parse, the markup events go to the base handler first and are written only while it has not
// stopped; in a replay the arguments are written as they come. Output passes through write(),
// which does nothing after a failure or after the end and hands errors to abandon(). m_depth,
// m_tagOpen, m_rootSeen and m_skip carry the place in the document from one event to the next.
enum : unsigned short { kErrNoElement = 0x113B };

CWynXmlParseEventHandler::Options writerOptions() {
    CWynXmlParseEventHandler::Options o;
    o.external = 0;
    return o;
}

using u16text::str;

CVovidString vs(const U16& s) {
    if (s.empty()) return CVovidString(g_pETC_MemMngMalloc, char16_t(0));
    return CVovidString(g_pETC_MemMngMalloc, s.data(), s.size());
}

}  // namespace

// m_out is built from m_writer.get(), so m_writer must stay declared before m_out in the class:
// members are initialised in declaration order, not in the order of this list.
CWynDomWriteHandler::CWynDomWriteHandler(CAdminObject<CWynXmlStreamWriter> writer, unsigned flags,
                                         bool encodes, const CXmlSystemId& target)
    : CWynXmlParseEventHandler(writerOptions()),
      m_writer(writer),
      m_out(m_writer.get(), flags, encodes),
      m_target(target),
      m_flags(flags) {}

CWynDomWriteHandler::~CWynDomWriteHandler() {
    // Dropped before the document ended: nothing of the text is kept.
    if (!m_complete) m_out.abandon();
}

// Must come before the first event, since m_begun, m_depth and the other state are not reset here.
// dtd is kept as a plain pointer and must live until OnEndDOCTYPE has used it.
void CWynDomWriteHandler::StartReplay(const CWynDtdLookup* dtd) {
    m_replay = true;
    m_replayDtd = dtd;
    m_version.clear();
}

// The first error wins: a second call abandons m_out again but leaves m_saveError alone, so
// RunSave returns the cause and not a later consequence.
void CWynDomWriteHandler::abandon(const CQnDOMException& e) {
    if (!m_failed) {
        m_failed = true;
        m_saveError = e;
    }
    m_out.abandon();
    if (!m_replay) fail(e);
    // Nothing more is written: the walker of a save stops at its next step.
    if (CWynXmlDocParser* walker = m_walker.load(std::memory_order_acquire)) walker->StopParse();
}

CQnDOMException CWynDomWriteHandler::RunSave(CAdminObject<CWynXmlDocParser>& walker,
                                             const std::atomic<bool>* abortFlag) {
    if (!walker) {
        abandon(CQnDOMException(0x1104));
        return m_saveError;
    }
    m_out.setAbortFlag(abortFlag);
    // Set before Parse() so that abandon(), reached from inside an event, can stop the walk. It is
    // cleared after the walk, because the caller may release the walker once RunSave returns.
    m_walker.store(walker.get(), std::memory_order_release);
    // In a replay OnError has already abandoned the writer with e, so the OnEndDocument(0) that
    // follows finds m_failed set and adds no second error.
    auto escaped = [this](const CQnDOMException& e) {
        OnError(e);
        OnEndDocument(0);
    };
    try {
        walker->Parse();
    } catch (const CQnDOMException& e) {
        escaped(e);
    } catch (const std::bad_alloc&) {
        escaped(CQnDOMException(0x1102));
    } catch (...) {
        escaped(CQnDOMException(0x1000));
    }
    m_walker.store(nullptr, std::memory_order_release);
    // A walk that ended without the end of the document leaves nothing behind.
    if (!m_complete && !m_failed) abandon(CQnDOMException(0x1101));
    return m_complete ? CQnDOMException() : m_saveError;
}

// Callers change m_depth, m_rootSeen and the like inside the piece, so these move only when the
// piece really runs and its output call did not throw. Exceptions other than the two kinds caught
// here pass through; in a save RunSave catches them.
template <class F>
void CWynDomWriteHandler::write(F piece) {
    if (m_failed || m_complete) return;
    try {
        if (m_abortAsked.load(std::memory_order_acquire)) throw CQnDOMException(0x1101);
        m_out.checkAbort();
        piece();
    } catch (const CQnDOMException& e) {
        abandon(e);
    } catch (const std::bad_alloc&) {
        abandon(CQnDOMException(0x1102));
    }
}

// May come from another thread: the writer is abandoned on the thread that writes, at its
// next piece or at the end of the document.
void CWynDomWriteHandler::Abort() {
    if (!m_replay) CWynXmlParseEventHandler::Abort();
    m_abortAsked.store(true, std::memory_order_release);
}

// In a parse only the base handler is told here; the writer is given up later, when OnEndDocument
// sees stopped() or a zero success.
void CWynDomWriteHandler::OnError(const CQnDOMException& e) {
    if (!m_replay) return CWynXmlParseEventHandler::OnError(e);
    abandon(e);
}

// The XML declaration goes out with the first markup: by then the document entity's
// declaration has been read.
void CWynDomWriteHandler::begin() {
    if (m_begun) return;
    m_begun = true;
    // Without a version there is no declaration to name an encoding, so a declared or detected
    // type is passed over and 1 is used.
    m_out.open(m_version.empty() ? 1 : m_encodingType);
    m_out.xmlDecl(vs(m_version), vs(m_encodingName), m_standaloneDecl);
}

// For a comment, then a DOCTYPE, then the root, the comment is held, OnEndDOCTYPE writes the
// DOCTYPE, and writeHeld then puts the comment after it.
void CWynDomWriteHandler::prologItem(const CVovidString& target, const CVovidString& data,
                                     bool pi) {
    if (!m_doctypeDone) {
        m_held.push_back({pi, str(target), str(data)});
        return;
    }
    write([&] {
        begin();
        if (pi)
            m_out.processingInstruction(target, data, true);
        else
            m_out.comment(data, true);
    });
}

void CWynDomWriteHandler::writeHeld() {
    // Set before the loop, or prologItem would put each item back into m_held. The swap leaves
    // m_held empty, so the second call, at the root after a DOCTYPE, writes nothing.
    m_doctypeDone = true;
    std::vector<Held> held;
    held.swap(m_held);
    for (const Held& h : held) prologItem(vs(h.target), vs(h.data), h.pi);
}

void CWynDomWriteHandler::openContent() {
    if (!m_tagOpen) return;
    m_tagOpen = false;
    m_out.closeStartTag(false);
}

// Character data outside the root element and inside a written reference is dropped.
void CWynDomWriteHandler::flushText() {
    U16& text = m_textBefore;
    if (text.empty()) return;
    if (m_depth > 0 && m_skip == 0) write([&] {
            openContent();
            m_out.text(text.data(), text.size());
        });
    // Cleared even when it was not written, so that dropped text cannot turn up in front of the
    // next markup.
    text.clear();
}

// ---------------------------------------------------------------- XML declaration

void CWynDomWriteHandler::OnFindVersion(CVovidString& v) {
    if (!m_replay) {
        CWynXmlParseEventHandler::OnFindVersion(v);
        if (stopped() || !readingDocumentEntity()) return;
    }
    m_version = str(v);
}

void CWynDomWriteHandler::OnFindEncoding(CVovidString& v) {
    if (!m_replay) {
        CWynXmlParseEventHandler::OnFindEncoding(v);
        if (!readingDocumentEntity()) return;
    }
    m_encodingName = str(v);
    m_encodingType = CXmlEncoding(v).getType();
}

void CWynDomWriteHandler::OnDetectEncoding(CXmlEncoding::EnumXmlEncodingType t) {
    if (!m_replay) {
        CWynXmlParseEventHandler::OnDetectEncoding(t);
        if (!readingDocumentEntity()) return;
    }
    // A declared encoding wins in either order: OnFindEncoding overwrites an earlier detected
    // type, and a later detection is ignored here because the name is set.
    if (m_encodingName.empty()) m_encodingType = t;
}

void CWynDomWriteHandler::OnFindStandalone(CVovidString& v) {
    if (!m_replay) {
        CWynXmlParseEventHandler::OnFindStandalone(v);
        if (m_standalone != 0) m_standaloneDecl = m_standalone;
        return;
    }
    U16 s = str(v);
    m_standaloneDecl = s == u"yes" ? 1 : s == u"no" ? 2 : 0;
}

// ---------------------------------------------------------------- DOCTYPE

void CWynDomWriteHandler::OnStartDOCTYPE() {
    if (!m_replay) return CWynXmlParseEventHandler::OnStartDOCTYPE();
    m_rName.clear();
    m_rSystem.clear();
    m_rPublic.clear();
    m_rInternal = false;
}

void CWynDomWriteHandler::OnFindRootElementDecl(CVovidString& name) {
    if (!m_replay) return CWynXmlParseEventHandler::OnFindRootElementDecl(name);
    m_rName = str(name);
}

void CWynDomWriteHandler::OnFindInternalDTD() {
    if (!m_replay) return CWynXmlParseEventHandler::OnFindInternalDTD();
    m_rInternal = true;
}

void CWynDomWriteHandler::OnFindExternalDTD(CVovidString& systemId, CVovidString& publicId) {
    if (!m_replay) return CWynXmlParseEventHandler::OnFindExternalDTD(systemId, publicId);
    m_rSystem = str(systemId);
    m_rPublic = str(publicId);
}

void CWynDomWriteHandler::OnEndDOCTYPE() {
    if (!m_replay) {
        CWynXmlParseEventHandler::OnEndDOCTYPE();
        if (stopped()) return;
        write([&] {
            begin();
            m_out.doctype(vs(m_doctypeName), vs(m_doctypeSystem), vs(m_doctypePublic),
                          m_hasInternalSubset, m_dtd);
        });
        return writeHeld();
    }
    write([&] {
        begin();
        m_out.doctype(vs(m_rName), vs(m_rSystem), vs(m_rPublic), m_rInternal, m_replayDtd);
    });
    writeHeld();
}

// ---------------------------------------------------------------- content

void CWynDomWriteHandler::OnStartElement(const char16_t* name, int length) {
    if (!m_replay) {
        CWynXmlParseEventHandler::OnStartElement(name, length);
        if (stopped()) return;
    }
    flushText();
    if (m_skip) return;
    // Without a DOCTYPE nothing has released the held prolog items yet, so they go out here, ahead
    // of the root's start tag.
    if (!m_rootSeen) writeHeld();
    write([&] {
        begin();
        openContent();
        if (m_replay)
            m_out.startTag(name, static_cast<unsigned long>(length));
        else
            m_out.startTag(m_elementName.data(), m_elementName.size());
        m_tagOpen = true;
        ++m_depth;
        m_rootSeen = true;
    });
}

void CWynDomWriteHandler::OnStartAttribute(const char16_t* name, int length) {
    if (!m_replay) return CWynXmlParseEventHandler::OnStartAttribute(name, length);
    m_rAttrName.assign(name, length);
    m_rAttrValue.clear();
}

void CWynDomWriteHandler::OnFindAttributeValue(const char16_t* chars, int length) {
    if (!m_replay) return CWynXmlParseEventHandler::OnFindAttributeValue(chars, length);
    m_rAttrValue.append(chars, length);
}

void CWynDomWriteHandler::OnEndAttribute() {
    if (!m_replay) {
        CWynXmlParseEventHandler::OnEndAttribute();
        if (stopped() || m_skip) return;
        // Any bit of 0xF00 lets defaulted attributes through: flags 0x110 give 0x100 and they are
        // written, flags 0x010 give 0 and they are left out. A replay has no such test.
        if (m_addingDefaults && !(m_flags & 0xF00)) return;
        write([&] {
            m_out.attribute(m_attrQName.data(), m_attrQName.size(), m_attrValue.data(),
                            m_attrValue.size());
        });
        return;
    }
    if (!m_skip) write([&] {
            m_out.attribute(m_rAttrName.data(), m_rAttrName.size(), m_rAttrValue.data(),
                            m_rAttrValue.size());
        });
}

// Writes nothing, because the tag's end depends on what follows: content closes it through
// openContent, and OnEndElement closes it as empty, whatever the empty argument said.
void CWynDomWriteHandler::OnCloseSTag(const char16_t* name, int length, bool empty) {
    if (!m_replay) CWynXmlParseEventHandler::OnCloseSTag(name, length, empty);
}

void CWynDomWriteHandler::OnEndElement(const char16_t* name, int length) {
    if (!m_replay) {
        CWynXmlParseEventHandler::OnEndElement(name, length);
        if (stopped()) return;
    }
    // Must come before m_tagOpen is tested. For an element holding "x" the flush closes the start
    // tag and writes the text, so an end tag follows; with no content m_tagOpen is still set and
    // the tag is closed as empty.
    flushText();
    if (m_skip) return;
    write([&] {
        if (m_tagOpen) {
            m_tagOpen = false;
            m_out.closeStartTag(true);
        } else {
            m_out.endTag(name, static_cast<unsigned long>(length));
        }
        --m_depth;
    });
}

// A replayed text is a whole text node, written as it comes.
void CWynDomWriteHandler::OnFindText(const char16_t* chars, int length) {
    if (!m_replay) return CWynXmlParseEventHandler::OnFindText(chars, length);
    if (m_depth > 0 && m_skip == 0) write([&] {
            openContent();
            m_out.text(chars, static_cast<unsigned long>(length));
        });
}

void CWynDomWriteHandler::OnFindCDataSection(CVovidString& text) {
    if (!m_replay) {
        CWynXmlParseEventHandler::OnFindCDataSection(text);
        if (stopped()) return;
    }
    flushText();
    if (m_skip || m_depth == 0) return;
    write([&] {
        openContent();
        m_out.cdata(text);
    });
}

void CWynDomWriteHandler::OnFindComment(CVovidString& text) {
    if (!m_replay) {
        CWynXmlParseEventHandler::OnFindComment(text);
        // A comment inside the DOCTYPE is not written here: the internal subset goes out as a
        // whole through m_out.doctype.
        if (m_inDoctype || stopped()) return;
    }
    flushText();
    if (m_skip) return;
    if (m_depth == 0 && !m_rootSeen) return prologItem(CVovidString(), text, false);
    write([&] {
        openContent();
        m_out.comment(text, false);
    });
}

void CWynDomWriteHandler::OnFindProcessingInstructionTarget(CVovidString& target) {
    CWynXmlParseEventHandler::OnFindProcessingInstructionTarget(target);
    if (m_replay) m_piTarget = str(target);
}

void CWynDomWriteHandler::OnFindProcessingInstructionContent(CVovidString& content) {
    if (!m_replay) {
        CWynXmlParseEventHandler::OnFindProcessingInstructionContent(content);
        if (m_inDoctype || stopped()) return;
    }
    flushText();
    if (m_skip) return;
    if (m_depth == 0 && !m_rootSeen) return prologItem(vs(m_piTarget), content, true);
    write([&] {
        openContent();
        m_out.processingInstruction(vs(m_piTarget), content, false);
    });
}

// A reference the tree holds as a node is written as the reference.
void CWynDomWriteHandler::OnFindEntityReference(CVovidString& name) {
    if (!m_replay) return CWynXmlParseEventHandler::OnFindEntityReference(name);
    flushText();
    if (m_skip || m_depth == 0) return;
    write([&] {
        openContent();
        m_out.entityReference(name);
    });
}

// An entity the parse expands in content is written as its reference; the events of its
// replacement text are not written.
void CWynDomWriteHandler::OnStartEntityExpansion(const U16& name, bool) {
    // Text before the reference goes out while m_skip still has its old value. If a's text refers
    // to b, a is written and m_skip becomes 1; b then finds 1, writes nothing and makes it 2.
    flushText();
    if (m_skip == 0 && m_depth > 0) write([&] {
            openContent();
            m_out.entityReference(vs(name));
        });
    ++m_skip;
}

void CWynDomWriteHandler::OnEndEntityExpansion(const U16&, bool) {
    // The flush comes before the count drops, so the last text of the expansion is still thrown
    // away and not written after the reference.
    flushText();
    --m_skip;
}

void CWynDomWriteHandler::OnEndDocument(int success) {
    if (!m_replay) {
        CWynXmlParseEventHandler::OnEndDocument(success);
        if (stopped()) success = 0;
    }
    if (m_failed || m_complete) return;
    if (!success || m_abortAsked.load(std::memory_order_acquire))
        return abandon(CQnDOMException(0x1101));
    if (!m_rootSeen || m_depth != 0) return abandon(CQnDOMException(kErrNoElement));
    write([&] {
        begin();
        m_out.finish();
        // Set only after finish() has returned: if it throws, write() abandons the output and the
        // save counts as failed.
        m_complete = true;
    });
}

}  // namespace RAVAZ
