// String buffer: text appended in chunks, handed out once as one string.
#include <cstring>

#include "markscan/writers.h"

namespace RAVAZ {

namespace {
// Gathers text in a linked list of chunks and joins it into one string on request. append writes
// to m_last and links a new chunk when the text does not fit; mergeStringBuffer reads from m_head
// in order, then frees the chunks. Chunks come from m_allocator, which is held by reference until
// the destructor has emptied the list.
constexpr unsigned int kChunkUnits = 8192;
}

CStringBuffer::CStringBuffer(IMemBasis* allocator, unsigned int) : m_allocator(allocator) {
    if (!m_allocator) m_allocator = g_pMemMngMalloc;
    m_allocator->AddRef();
}

CStringBuffer::~CStringBuffer() {
    empty();
    m_allocator->Release();
}

// Header and units share one allocation. A request for 10000 units gets exactly that; one for 5
// gets 8192.
CStringBuffer::Chunk* CStringBuffer::newChunk(unsigned int n) {
    unsigned int capacity = n > kChunkUnits ? n : kChunkUnits;
    void* p = m_allocator->Alloc(sizeof(Chunk) + capacity * sizeof(char16_t));
    if (!p) throw CQnDOMException(0x1102);
    auto* c = static_cast<Chunk*>(p);
    c->next = nullptr;
    c->length = 0;
    c->capacity = capacity;
    return c;
}

CStringBuffer* CStringBuffer::append(const char16_t* text) {
    unsigned int n = 0;
    while (text[n]) ++n;
    return append(text, n);
}

CStringBuffer* CStringBuffer::append(const char16_t* text, unsigned int n) {
    Chunk* last = m_last;
    // Text is not split across chunks: with 8000 of 8192 units used, appending 300 opens a new
    // chunk and leaves 192 unused.
    if (!last || last->capacity - last->length < n) {
        Chunk* c = newChunk(n);
        if (last)
            last->next = c;
        else
            m_head = c;
        m_last = last = c;
    }
    std::memcpy(last->text() + last->length, text, n * sizeof(char16_t));
    last->length += n;
    return this;
}

CStringBufferMng* CStringBuffer::GetStringBuffer(unsigned int n) {
    // This chunk is not linked into the list, so empty will not free it; it goes back through
    // ReleaseStringBuffer.
    return newChunk(n);
}

void CStringBuffer::ReleaseStringBuffer(CStringBufferMng* chunk) {
    while (chunk) {
        CStringBufferMng* next = chunk->next;
        m_allocator->Free(chunk);
        chunk = next;
    }
}

unsigned long CStringBuffer::length() const {
    unsigned long n = 0;
    for (Chunk* c = m_head; c; c = c->next) n += c->length;
    return n;
}

CVovidString CStringBuffer::mergeStringBuffer() {
    unsigned long n = length();
    CVovidString result;
    if (n == 0) {
        result = CVovidString(g_pETC_MemMngMalloc, char16_t(0));
    } else if (m_head && !m_head->next) {
        result = CVovidString(g_pETC_MemMngMalloc, m_head->text(), m_head->length);
    } else {
        std::u16string all;
        all.reserve(n);
        for (Chunk* c = m_head; c; c = c->next) all.append(c->text(), c->length);
        result = CVovidString(g_pETC_MemMngMalloc, all.data(), all.size());
    }
    empty();
    return result;
}

void CStringBuffer::empty() {
    ReleaseStringBuffer(m_head);
    // append tests m_last, so a stale pointer would send text into freed memory.
    m_head = m_last = nullptr;
}

}  // namespace RAVAZ
