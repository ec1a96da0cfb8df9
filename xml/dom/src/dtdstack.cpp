// The chunked pointer stack of the DTD parse-event handler (see xmltree/dtdstack.h).
#include "xmltree/dtdstack.h"

#include <new>

#include "xmlbase/baseobject.h"

namespace RAVAZ {

// Both allocations use nothrow, so a shortage surfaces as CQnDOMException 0x1102, and the header
// is deleted when its data array fails. The chunk comes back empty, with one holder and a null
// link that the caller must set.
CWynDtdPointerContainer::Chunk* CWynDtdPointerContainer::newChunk() {
    Chunk* c = new (std::nothrow) Chunk{nullptr, 0, nullptr, 1};
    if (!c) throw CQnDOMException(0x1102);
    c->data = new (std::nothrow) void*[kChunkSize];
    if (!c->data) {
        delete c;
        throw CQnDOMException(0x1102);
    }
    return c;
}

void CWynDtdPointerContainer::freeChunk(Chunk* c) {
    delete[] c->data;
    delete c;
}

CWynDtdPointerContainer::CWynDtdPointerContainer() : m_first(newChunk()) {
    // The first chunk's link leads to the top chunk, while a higher chunk's link leads to the one
    // below it. A lone chunk is its own top.
    m_first->link = m_first;
}

CWynDtdPointerContainer::~CWynDtdPointerContainer() {
    release();
}

CWynDtdPointerContainer& CWynDtdPointerContainer::operator=(
    const CWynDtdPointerContainer& source) {
    // Assignment shares chunks instead of copying them, so a later push or pop through one stack
    // shows in the other.
    if (source.m_first == m_first) return *this;
    ++source.m_first->holders;
    release();
    m_first = source.m_first;
    return *this;
}

void CWynDtdPointerContainer::release() {
    // Only the last holder frees the chunks. m_first dangles afterwards, so the caller must
    // replace it or be the destructor.
    if (--m_first->holders > 0) return;
    Chunk* c = top();
    while (c != m_first) {
        Chunk* below = c->link;
        freeChunk(c);
        c = below;
    }
    freeChunk(m_first);
}

bool CWynDtdPointerContainer::push(void* p) {
    // Null is refused because pop() and last() return null for an empty stack.
    if (!p) return false;
    Chunk* t = top();
    if (t->count == kChunkSize) {
        Chunk* c = newChunk();
        c->link = t;
        m_first->link = c;
        t = c;
    }
    t->data[t->count++] = p;
    return true;
}

void* CWynDtdPointerContainer::pop() {
    Chunk* t = top();
    // An emptied chunk stays on top until the next pop, so a push in between reuses it without
    // allocating.
    while (t->count == 0) {
        if (t == m_first) return nullptr;
        m_first->link = t->link;
        freeChunk(t);
        t = top();
    }
    return t->data[--t->count];
}

bool CWynDtdPointerContainer::getLast(SDTD_POINTER_CONTAINER_POINT& point) const {
    Chunk* t = top();
    // Only the top chunk can be empty, and the chunk below it is then full.
    if (t->count == 0) {
        if (t == m_first) return false;
        t = t->link;
    }
    point.chunk = t;
    point.index = t->count - 1;
    return true;
}

bool CWynDtdPointerContainer::getPrev(SDTD_POINTER_CONTAINER_POINT& point) const {
    Chunk* c = static_cast<Chunk*>(point.chunk);
    if (!c) return false;
    if (point.index > 0) {
        --point.index;
        return true;
    }
    if (c == m_first) return false;
    c = c->link;
    point.chunk = c;
    point.index = c->count - 1;
    return true;
}

void* CWynDtdPointerContainer::getData(const SDTD_POINTER_CONTAINER_POINT& point) const {
    Chunk* c = static_cast<Chunk*>(point.chunk);
    if (!c || point.index < 0 || point.index >= c->count) return nullptr;
    return c->data[point.index];
}

void* CWynDtdPointerContainer::last() const {
    SDTD_POINTER_CONTAINER_POINT point;
    return getLast(point) ? getData(point) : nullptr;
}

// Higher chunks exist only above a full first chunk, so its count alone decides.
bool CWynDtdPointerContainer::hasElements() const { return m_first->count > 0; }

}  // namespace RAVAZ
