// A stack of untyped, non-null pointers in chunks of 64, as the DTD parse-event handler
// keeps its open conditional sections, references and content groups. It holds no
// reference through the pointers it stores.
#pragma once

#include "xmltree/export.h"

namespace RAVAZ {

class CWynDtdPointerContainer;

// A position inside a container, for walking it from the top down.
struct SDTD_POINTER_CONTAINER_POINT {
    void* chunk = nullptr;
    int index = -1;
};

class XMLTREE_API CWynDtdPointerContainer {
  public:
    // Throws 0x1102 when the first chunk cannot be made.
    CWynDtdPointerContainer();
    ~CWynDtdPointerContainer();
    CWynDtdPointerContainer(const CWynDtdPointerContainer&) = delete;
    // Makes this container refer to the source's chunks (no copy): a push or pop through
    // either is seen through both. The chunks count the containers that share them and go
    // with the last of them; this container's own chunks go when no other shares them.
    CWynDtdPointerContainer& operator=(const CWynDtdPointerContainer& source);

    // Stores p on top; false, storing nothing, for null. A full top chunk gets a new chunk
    // above it (0x1102 thrown when it cannot be made).
    bool push(void* p);
    // Removes and returns the top pointer; null when empty. An emptied chunk above the
    // first is freed when a pop reaches below it.
    void* pop();
    // The top pointer; null when empty.
    void* last() const;
    bool hasElements() const;
    // Walking from the top down: getLast sets point to the top entry (false when empty),
    // getPrev moves it one entry down (false at the bottom), getData reads it.
    bool getLast(SDTD_POINTER_CONTAINER_POINT& point) const;
    bool getPrev(SDTD_POINTER_CONTAINER_POINT& point) const;
    void* getData(const SDTD_POINTER_CONTAINER_POINT& point) const;

    static constexpr int kChunkSize = 64;

  private:
    // The chunks form a ring: the first chunk links to the top chunk (itself while alone),
    // every other chunk links to the chunk below it, the lowest one back to the first.
    // Every chunk below the top is full. The first chunk also counts the containers that
    // share the ring.
    struct Chunk {
        Chunk* link;
        int count;
        void** data;
        int holders;
    };
    static Chunk* newChunk();
    static void freeChunk(Chunk* c);
    // Drops this container's share of its ring, freeing the ring with the last share.
    void release();
    Chunk* top() const { return m_first->link; }
    Chunk* m_first;
};

}  // namespace RAVAZ
