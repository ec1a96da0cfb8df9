// Indexed files: a B+tree per key over a heap of records, in fixed-size blocks.
//
// Block 0 starts with the 256-byte header (numbers big-endian):
//   33      1  1
//   38      4  "RMKF"
//   48      2  minimum record length
//   50      2  maximum record length (variable length when they differ)
//   57      1  number of key components
//   58      2  block size (0 for 65,536)
//   60      4  first block after the key descriptions
//   64      4  layout version (2)
//   68      4  number of blocks in the file
//   72      4  first free block (0 = none)
//   76      4  heap block that new records are added to (0 = none yet)
//   80      8  number of records
//   88      8  last duplicate sequence number given out
//   96      6  first free record slot (block 4 bytes, offset 2 bytes; 0 = none)
// From offset 256 follow the key component descriptions, 36 bytes each; one
// that would cross a block boundary starts at offset 6 of the next block:
//   0  2  key position (from 0)     2  2  key length     4  1  flags
//   8  4  root block of the key's tree (in the key's first component)
// Flags: bit 0 duplicates allowed, bit 1 the key continues in the next
// component, bits 2 and 3 kept as given.
//
// Every block after the key descriptions carries its own block number in
// bytes 8-11, so that a block written in the wrong place (a copy of another,
// two blocks swapped, a zeroed or filled block) is known as soon as it is read.
// Tree blocks: byte 0 'L' (leaf) or 'I' (inner), bytes 2-3 entry count,
// bytes 4-7 next leaf (leaves) or the leftmost child (inner blocks), entries
// from byte 12. An entry's key is the key's bytes, followed for a key with
// duplicates by the 64-bit sequence number that keeps duplicates in write
// order. Leaf entries add the record's place (block 4 bytes, offset 2 bytes),
// inner entries the child block (4 bytes) holding keys from that key on.
// Heap blocks: byte 0 'H', bytes 2-3 live records, bytes 4-5 end of the used
// part; records from byte 12, each as capacity (2), length (2, 0xFFFF when
// deleted), one 64-bit sequence number per key with duplicates, then the
// record's bytes. A deleted record's slot joins the list of free slots (the
// next one's place in the first 6 bytes of its record bytes) and takes the
// next new record that fits in it.
// Free blocks: byte 0 'F', bytes 4-7 the next free block.
//
// Reading checks what it passes through: a block's number and type, entry
// counts, keys ascending within a block, along the chain of leaves and within
// the bounds of the parent's separator keys, and a record's key against the
// entry that led to it. Any mismatch is status 98 for the rest of the open.
// Layout version 1 (blocks without their number, heap records from byte 8)
// is not read: no file of it is kept anywhere.
//
// The header and the key component descriptions are read through
// include/rtfileman/indexed_header.h, which callers that look at a file
// before they open it use as well.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "files.h"
#include "rtfileman/indexed_header.h"
#include "rtfileman/rtfileman.h"

namespace rfm {
namespace {

using indexed::kComponentSize;
using indexed::kHeaderSize;
using indexed::kLayoutVersion;
constexpr std::uint32_t kNodeHeader = 12;
constexpr std::uint32_t kHeapHeader = 12;
constexpr std::uint32_t kBlockNumberAt = 8;
constexpr std::uint32_t kLocatorSize = 6;
constexpr std::uint32_t kMaxBlockSize = 65536;
constexpr std::uint16_t kDeleted = 0xFFFF;

struct Locator {
    std::uint32_t block = 0;
    std::uint16_t offset = 0;
    bool operator==(const Locator&) const = default;
};

struct Key {
    std::vector<KeyComponent> parts;
    std::uint32_t firstComponent = 0;
    std::uint32_t length = 0;      // key bytes
    std::uint32_t compLength = 0;  // key bytes + sequence number
    bool duplicates = false;
    int seqIndex = -1;  // which sequence number of a record
    std::uint32_t root = 0;
    std::uint32_t leafCap = 0, innerCap = 0;
};

class IndexedFile : public CobolFile {
  public:
    Status open(const OpenRequest& q) override;
    RecordReply readNext(RecordRequest& r) override;
    RecordReply readByKey(RecordRequest& r) override;
    RecordReply start(RecordRequest& r) override;
    RecordReply write(RecordRequest& r) override;
    RecordReply writeAt(RecordRequest& r) override { return write(r); }
    RecordReply rewriteCurrent(RecordRequest& r) override;
    RecordReply rewriteByKey(RecordRequest& r) override;
    RecordReply deleteCurrent(RecordRequest& r) override;
    RecordReply deleteByKey(RecordRequest& r) override;
    Status close() override;

  private:
    using Bytes = std::string;

    // Layout and header.
    Status create();
    Status load();
    Status setupKeys();
    std::uint64_t componentOffset(std::uint32_t index) const;
    bool writeHeader();
    bool inKeyOrderAtClose() const;
    bool putHeapInKeyOrder();

    // Blocks.
    std::uint8_t* block(std::uint32_t n, bool forWrite);
    // The first length bytes of block n, looked at once (PagedFile::pageOnce).
    const std::uint8_t* blockOnce(std::uint32_t n, std::uint32_t length);
    void blockFailed(std::uint32_t n, const std::uint8_t* p);
    std::uint8_t* node(std::uint32_t n, bool forWrite, std::uint8_t* type);
    std::uint32_t allocate();
    // Heap blocks keep their used length in 16 bits: the largest block stops
    // one byte short of its end.
    std::uint32_t heapLimit() const { return std::min<std::uint32_t>(blockSize_, 0xFFFF); }
    void damaged() {
        if (error_.ok()) error_ = kBadStructure;
    }

    // Trees.
    Bytes keyOf(const Key& k, const std::uint8_t* record) const;
    Bytes compOf(const Key& k, const std::uint8_t* record, const std::uint64_t* seqs) const;
    // The leaf where comp is or would be; the inner blocks on the way and the
    // child index taken in each are left in path_, the leaf's bytes in
    // walkedPage_.
    std::uint32_t findLeaf(const Key& k, const Bytes& comp);
    int lowerBound(const Key& k, const std::uint8_t* leaf, const Bytes& comp, bool after,
                   int hint = -1);
    bool insert(Key& k, const Bytes& comp, Locator loc);
    bool insertInner(Key& k, std::vector<std::pair<std::uint32_t, int>>& path, Bytes sep,
                     std::uint32_t right);
    bool erase(const Key& k, const Bytes& comp);
    bool relocate(const Key& k, const Bytes& comp, Locator loc);
    // First entry at or after comp (after: strictly after); false at the end.
    bool seek(const Key& k, const Bytes& comp, bool after, Bytes* found, Locator* loc);
    bool findEqual(const Key& k, const Bytes& key, Bytes* found, Locator* loc);

    // Heap.
    // The slot of the record at loc in its block (its bytes follow the slot
    // head); null when the place does not hold a record.
    // once: the block is only looked at for this record (see PagedFile::pageOnce).
    const std::uint8_t* recordAt(Locator loc, std::uint16_t* length, std::uint16_t* capacity,
                                 bool once = false);
    bool readRecord(Locator loc, std::vector<std::uint8_t>* data, std::vector<std::uint64_t>* seqs,
                    std::uint16_t* capacity);
    bool storeRecord(const std::uint8_t* data, std::uint32_t length,
                     const std::vector<std::uint64_t>& seqs, Locator* loc);
    bool freeRecord(Locator loc);
    bool freeSlot(Locator at, std::uint16_t* capacity, Locator* next);

    Status recordLength(RecordRequest& r, std::uint32_t* length) const;
    // The record at loc, found through entry of key k, to the caller's area.
    RecordReply deliver(Locator loc, RecordRequest& r, const Key& k, const Bytes& entry);
    // The same for the record whose slot (of length bytes) is at s.
    RecordReply deliverSlot(const std::uint8_t* s, std::uint16_t length, RecordRequest& r,
                            const Key& k, const Bytes& entry);

    // Keyed reads by the prime key from all over a file opened for input
    // and larger than the cache: the file holds more leaves than the cache,
    // so each such read costs a read of a leaf and one of a heap block. When
    // the records lie in the heap in the prime key's order (as a file loaded
    // and closed leaves them) the heap blocks in that order, each with its
    // first key and its number of records, say where every key's record is:
    // once enough reads have come from all over the file, the whole tree is
    // checked once and that list made from its leaves, and such a read is
    // then a search in memory and one read of the record's heap block.
    enum class HeapIndex : std::uint8_t { kNotYet, kMade, kNone };
    // Whether keyed reads by the prime key go through the list (made here when due).
    bool heapIndexed();
    bool makeHeapIndex();
    RecordReply readThroughHeapIndex(RecordRequest& r);
    // Asks the processor to fetch the record after entry index of a leaf,
    // which a reading in key order asks for next.
    void prefetchAfter(const Key& k, const std::uint8_t* leaf, int index);
    Status unposition(std::uint32_t keyNumber);
    // Positions on the entry found of a key (inclusive: a read next delivers it).
    void positionAt(std::uint32_t keyNumber, const Bytes& found, bool inclusive);
    RecordReply rewriteAt(Locator loc, RecordRequest& r);
    RecordReply eraseAt(Locator loc);
    RecordReply fail(Status s) { return {error_.ok() ? s : error_}; }

    std::uint32_t minLength_ = 0, maxLength_ = 0, blockSize_ = 4096;
    std::uint32_t firstData_ = 1, blockCount_ = 1, freeHead_ = 0, heapBlock_ = 0;
    std::uint64_t records_ = 0, dupCounter_ = 0;
    Locator freeSlot_;
    std::vector<KeyComponent> components_;
    std::vector<Key> keys_;
    int seqCount_ = 0;
    Status error_ = kOk;
    bool changed_ = false;

    // Position for read next: key of reference, the entry to go on from.
    bool positioned_ = true, inclusive_ = true, atEnd_ = false;
    std::uint32_t refKey_ = 0;
    Bytes position_;
    // The separator keys around the node findLeaf is in; leafHasLow_ and
    // leafHasHigh_: the leaf it found has a separator below it (it is not the
    // tree's first) and above it (it is not the tree's last).
    Bytes low_, high_, nextLeafKey_;
    bool leafHasLow_ = false, leafHasHigh_ = false;
    // Fast path: where the last entry was, valid while the trees are unchanged.
    std::uint64_t treeVersion_ = 0, cachedVersion_ = ~0ull;
    std::uint32_t cachedLeaf_ = 0, seekLeaf_ = 0;
    // The last walk down a tree: a write looks for its key (duplicates) and
    // then inserts it where that walk ended, while the trees are unchanged.
    std::vector<std::pair<std::uint32_t, int>> path_;
    const Key* walkedKey_ = nullptr;
    std::uint64_t walkedVersion_ = 0;
    std::uint32_t walkedLeaf_ = 0;
    const std::uint8_t* walkedPage_ = nullptr;
    int cachedIndex_ = 0, seekIndex_ = 0;
    // The last seek found the entry after the one found before it (reads in
    // key order): the record after it is worth fetching ahead.
    bool seekFollowed_ = false;
    // The record last read, by its prime-key entry.
    bool haveCurrent_ = false;
    Bytes currentPrime_;
    Bytes wanted_, found_;  // a keyed read's key and the entry it found (kept for their buffers)
    // A file being made: its heap blocks in the order they were added, and
    // whether the records came in the prime key's order.
    std::vector<std::uint32_t> heapBlocks_;
    bool outOfOrder_ = false;
    Bytes lastWritten_;
    // The heap in the prime key's order: its blocks, their records and the
    // first key of each (key length bytes a block); keyed reads by the prime
    // key that did not follow the one before, counted until the list is due.
    HeapIndex heapIndex_ = HeapIndex::kNotYet;
    std::uint32_t scatteredReads_ = 0;
    std::uint32_t keyedLeaf_ = 0, keyedLeafNext_ = 0;  // the leaf of the last keyed read, its next
    // For each block, an entry of heapEntry_ bytes: its first key, its
    // number (4 bytes) and its records (2 bytes, the top bit set when its
    // keys are the numbers from the first key's on: see keyNumber); and
    // heapPrintBytes_ of two bytes of each record's key (keyPrint), in key
    // order. With them a read from anywhere reads only the slot of its record.
    LargeVector<std::uint8_t> heapEntries_;
    LargeVector<std::uint8_t> heapPrints_;
    std::uint32_t heapEntry_ = 0, heapPrintBytes_ = 0;
    std::size_t heapBlockCount_ = 0;
    // Above the blocks' first keys, levels of every kHeapGroup-th key of the level
    // below, up to one of at most kHeapGroup keys (the last). The search for
    // a key's block goes down them, each searched only within the group of
    // keys below the one found above: after a system call has pushed the
    // list out of the processor's caches, the search meets a page or two of
    // each level instead of every page that a binary search over all the
    // group keys would touch.
    static constexpr std::size_t kHeapGroup = 64;
    std::vector<Bytes> heapLevels_;
    // The prime key's one piece: where it lies in a record, its length.
    std::uint32_t heapKeyAt_ = 0, heapKeyLength_ = 0;
    // The block of the last read through the list, and the slot read alone
    // (into the file's own object when it is small).
    std::size_t heapLastIndex_ = ~std::size_t{0};
    alignas(64) std::uint8_t slotInline_[256];
    std::vector<std::uint8_t> slotBytes_;
};

// ---------------------------------------------------------------------------
// Layout and header

std::uint64_t IndexedFile::componentOffset(std::uint32_t index) const {
    return indexed::ComponentOffset(index, blockSize_);
}

Status IndexedFile::setupKeys() {
    keys_.clear();
    seqCount_ = 0;
    Key k;
    for (std::uint32_t i = 0; i < components_.size(); ++i) {
        const KeyComponent& c = components_[i];
        if (k.parts.empty()) k.firstComponent = i;
        if (c.length == 0 || std::uint32_t{c.position} + c.length > maxLength_)
            return kBadParameters;
        k.parts.push_back(c);
        k.length += c.length;
        if (c.flags & kKeyDuplicates) k.duplicates = true;
        if (!(c.flags & kKeyContinues) || i + 1 == components_.size()) {
            k.compLength = k.length + (k.duplicates ? 8 : 0);
            if (k.duplicates) k.seqIndex = seqCount_++;
            keys_.push_back(k);
            k = Key{};
        }
    }
    if (keys_.empty()) return kBadParameters;
    for (Key& key : keys_) {
        key.leafCap = (blockSize_ - kNodeHeader) / (key.compLength + kLocatorSize);
        key.innerCap = (blockSize_ - kNodeHeader) / (key.compLength + 4);
        if (key.leafCap < 4 || key.innerCap < 4) return kBadParameters;
    }
    if (kHeapHeader + 4 + 8 * seqCount_ + maxLength_ > heapLimit()) return kBadMaxLength;
    return kOk;
}

Status IndexedFile::create() {
    if (req_.keys.empty() || req_.keys.size() > 255) return kBadParameters;
    if (req_.maxLength == 0 || req_.maxLength > 0xFFFF) return kBadMaxLength;
    maxLength_ = req_.maxLength;
    minLength_ = req_.variable ? std::min(req_.minLength, maxLength_) : maxLength_;
    components_ = req_.keys;
    for (const KeyComponent& c : components_)
        if (c.length == 0 || std::uint32_t{c.position} + c.length > maxLength_)
            return kBadParameters;
    // The smallest block size from 4096 up that holds a few entries of every
    // key and the longest record.
    for (blockSize_ = 4096;; blockSize_ *= 2) {
        if (blockSize_ > kMaxBlockSize) return kBadMaxLength;
        if (setupKeys().ok()) break;
    }
    std::uint64_t end =
        componentOffset(static_cast<std::uint32_t>(components_.size() - 1)) + kComponentSize;
    firstData_ = static_cast<std::uint32_t>((end + blockSize_ - 1) / blockSize_);
    blockCount_ = firstData_;
    file_.setPageSize(blockSize_);
    for (Key& k : keys_) {
        k.root = allocate();
        std::uint8_t* p = block(k.root, true);
        if (!p) return error_;
        p[0] = 'L';
    }
    changed_ = true;
    return kOk;
}

Status IndexedFile::load() {
    std::uint8_t h[kHeaderSize];
    long got = file_.readRaw(0, h, kHeaderSize);
    if (got < 0) return kPhysicalError;
    indexed::Header head;
    switch (indexed::ReadHeader(h, static_cast<std::size_t>(got), &head)) {
        case indexed::HeaderCheck::kNotIndexed:
            return attributeMismatch(1);
        case indexed::HeaderCheck::kOtherLayout:
            return kBadStructure;
        case indexed::HeaderCheck::kIndexed:
            break;
    }
    minLength_ = head.minLength;
    maxLength_ = head.maxLength;
    const std::uint32_t count = head.componentCount;
    blockSize_ = head.blockSize;
    firstData_ = head.firstData;
    blockCount_ = head.blockCount;
    freeHead_ = head.freeHead;
    heapBlock_ = head.heapBlock;
    records_ = head.records;
    dupCounter_ = head.dupCounter;
    freeSlot_.block = head.freeSlotBlock;
    freeSlot_.offset = head.freeSlotOffset;
    bool pow2 = blockSize_ >= 512 && (blockSize_ & (blockSize_ - 1)) == 0;
    if (!pow2 || blockSize_ > kMaxBlockSize || count == 0 || maxLength_ == 0 ||
        minLength_ > maxLength_ || firstData_ == 0 || blockCount_ < firstData_ ||
        file_.size() != std::uint64_t{blockCount_} * blockSize_ ||
        componentOffset(count - 1) + kComponentSize > std::uint64_t{firstData_} * blockSize_)
        return kBadStructure;
    if (req_.maxLength != 0 && req_.maxLength != maxLength_) return attributeMismatch(3);
    file_.setPageSize(blockSize_);
    components_.clear();
    std::vector<std::uint32_t> roots;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t c[kComponentSize];
        if (!file_.read(componentOffset(i), c, kComponentSize)) return file_.status();
        const indexed::Component read = indexed::ReadComponent(c);
        KeyComponent kc;
        kc.position = read.position;
        kc.length = read.length;
        kc.flags = static_cast<std::uint8_t>(
            ((read.flags & 1) ? kKeyDuplicates : 0) | ((read.flags & 2) ? kKeyContinues : 0) |
            ((read.flags & 4) ? 0x40 : 0) | ((read.flags & 8) ? 0x80 : 0));
        components_.push_back(kc);
        roots.push_back(read.root);
    }
    if (Status s = setupKeys(); !s.ok()) return kBadStructure;
    for (Key& k : keys_) {
        k.root = roots[k.firstComponent];
        std::uint8_t type = 0;
        if (!node(k.root, false, &type)) return error_.ok() ? kBadStructure : error_;
    }
    if (heapBlock_ != 0 && heapBlock_ >= blockCount_) return kBadStructure;
    return kOk;
}

bool IndexedFile::writeHeader() {
    for (std::uint32_t b = 0; b < firstData_; ++b) {
        std::uint8_t* p = file_.pageForWrite(b);
        if (!p) return false;
        std::memset(p, 0, blockSize_);
    }
    std::uint8_t h[kHeaderSize] = {};
    h[33] = 1;
    std::memcpy(h + 38, "RMKF", 4);
    putBe16(h + 48, static_cast<std::uint16_t>(minLength_));
    putBe16(h + 50, static_cast<std::uint16_t>(maxLength_));
    h[57] = static_cast<std::uint8_t>(components_.size());
    putBe16(h + 58, static_cast<std::uint16_t>(blockSize_ == 65536 ? 0 : blockSize_));
    putBe32(h + 60, firstData_);
    putBe32(h + 64, kLayoutVersion);
    putBe32(h + 68, blockCount_);
    putBe32(h + 72, freeHead_);
    putBe32(h + 76, heapBlock_);
    putBe64(h + 80, records_);
    putBe64(h + 88, dupCounter_);
    putBe32(h + 96, freeSlot_.block);
    putBe16(h + 100, freeSlot_.offset);
    if (!file_.write(0, h, kHeaderSize)) return false;
    for (std::uint32_t i = 0; i < components_.size(); ++i) {
        const KeyComponent& kc = components_[i];
        std::uint8_t c[kComponentSize] = {};
        putBe16(c, kc.position);
        putBe16(c + 2, kc.length);
        c[4] = static_cast<std::uint8_t>(((kc.flags & kKeyDuplicates) ? 1 : 0) |
                                         ((kc.flags & kKeyContinues) ? 2 : 0) |
                                         ((kc.flags & 0x40) ? 4 : 0) | ((kc.flags & 0x80) ? 8 : 0));
        for (const Key& k : keys_)
            if (k.firstComponent == i) putBe32(c + 8, k.root);
        if (!file_.write(componentOffset(i), c, kComponentSize)) return false;
    }
    return true;
}

Status IndexedFile::open(const OpenRequest& q) {
    req_ = q;
    if (Status s = file_.open(q.name, q.mode, q.exclusive); !s.ok()) return s;
    Status s = q.mode == PagedFile::Mode::Output ? create() : load();
    if (s.ok() && !error_.ok()) s = error_;
    if (!s.ok()) file_.abandon();
    return s;
}

Status IndexedFile::close() {
    if (!error_.ok()) {
        file_.abandon();
        return error_;
    }
    if (inKeyOrderAtClose() && !putHeapInKeyOrder()) {
        file_.abandon();
        return error_.ok() ? kPhysicalError : error_;
    }
    if (changed_) {
        if (!writeHeader()) {
            Status s = file_.status();
            file_.abandon();
            return s.ok() ? kPhysicalError : s;
        }
        file_.setSize(std::uint64_t{blockCount_} * blockSize_);
    }
    return file_.commit();
}

// ---------------------------------------------------------------------------
// Blocks

// Every block read goes through here: the usual case, a cached block that
// carries its number, takes no call.
inline std::uint8_t* IndexedFile::block(std::uint32_t n, bool forWrite) {
    std::uint8_t* p = nullptr;
    if (error_.ok() && n >= firstData_ && n < blockCount_) {
        p = forWrite ? file_.pageForWrite(n) : file_.pageToRead(n);
        if (p && getBe32(p + kBlockNumberAt) == n) return p;
    }
    blockFailed(n, p);
    return nullptr;
}

const std::uint8_t* IndexedFile::blockOnce(std::uint32_t n, std::uint32_t length) {
    const std::uint8_t* p = nullptr;
    if (error_.ok() && n >= firstData_ && n < blockCount_) {
        p = file_.pageOnce(n, std::max(length, kHeapHeader));
        if (p && getBe32(p + kBlockNumberAt) == n) return p;
    }
    blockFailed(n, p);
    return nullptr;
}

// Why block n (at p when it was read) could not be had.
void IndexedFile::blockFailed(std::uint32_t n, const std::uint8_t* p) {
    if (!error_.ok()) return;
    if (n < firstData_ || n >= blockCount_ || p)
        damaged();  // outside the file, or not the block that belongs here
    else
        error_ = file_.status().ok() ? kPhysicalError : file_.status();
}

std::uint8_t* IndexedFile::node(std::uint32_t n, bool forWrite, std::uint8_t* type) {
    std::uint8_t* p = block(n, forWrite);
    if (!p) return nullptr;
    *type = p[0];
    if (*type != 'L' && *type != 'I') {
        damaged();
        return nullptr;
    }
    return p;
}

std::uint32_t IndexedFile::allocate() {
    std::uint32_t n;
    if (freeHead_ != 0) {
        n = freeHead_;
        std::uint8_t* p = block(n, true);
        if (!p) return 0;
        if (p[0] != 'F') {
            damaged();
            return 0;
        }
        freeHead_ = getBe32(p + 4);
    } else {
        if (blockCount_ == 0xFFFFFFFFu) {
            error_ = kDiskFull;
            return 0;
        }
        n = blockCount_++;
    }
    // A new block has no number yet: it is taken as it is and given one.
    std::uint8_t* p = error_.ok() ? file_.pageForWrite(n) : nullptr;
    if (!p) {
        if (error_.ok()) error_ = file_.status().ok() ? kPhysicalError : file_.status();
        return 0;
    }
    std::memset(p, 0, blockSize_);
    putBe32(p + kBlockNumberAt, n);
    return n;
}

// ---------------------------------------------------------------------------
// Trees

IndexedFile::Bytes IndexedFile::keyOf(const Key& k, const std::uint8_t* record) const {
    // Most keys are one piece of the record: taken in one go.
    if (k.parts.size() == 1)
        return Bytes(reinterpret_cast<const char*>(record) + k.parts[0].position,
                     k.parts[0].length);
    Bytes key;
    key.reserve(k.length);
    for (const KeyComponent& c : k.parts)
        key.append(reinterpret_cast<const char*>(record) + c.position, c.length);
    return key;
}

IndexedFile::Bytes IndexedFile::compOf(const Key& k, const std::uint8_t* record,
                                       const std::uint64_t* seqs) const {
    Bytes comp = keyOf(k, record);
    if (k.duplicates) {
        std::uint8_t s[8];
        putBe64(s, seqs[k.seqIndex]);
        comp.append(reinterpret_cast<char*>(s), 8);
    }
    return comp;
}

// Puts n bytes in a key buffer. The buffers of a file keep the length of
// its key's entries, so this is mostly a plain copy, without the call that
// a string's assign makes for every read.
RFM_HOT static inline void setBytes(std::string& to, const void* from, std::size_t n) {
    if (to.size() == n)
        copyBytes(to.data(), from, n);
    else
        to.assign(static_cast<const char*>(from), n);
}

// Compares n bytes as unsigned bytes (the sign of the result only), eight at a
// time as big-endian words: a key lookup makes a few dozen of these, so they
// should not each be a call.
static inline int compare(const std::uint8_t* entry, const std::string& comp, std::uint32_t n) {
    const auto* other = reinterpret_cast<const std::uint8_t*>(comp.data());
    auto word = [](const std::uint8_t* a, const std::uint8_t* b) {
        std::uint64_t x, y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x == y) return 0;
        return __builtin_bswap64(x) < __builtin_bswap64(y) ? -1 : 1;
    };
    if (n >= 8) {
        std::uint32_t i = 0;
        for (; i + 8 <= n; i += 8)
            if (int c = word(entry + i, other + i)) return c;
        // The last bytes as the word that ends with them: the bytes it
        // shares with the word before are equal.
        return i < n ? word(entry + n - 8, other + n - 8) : 0;
    }
    for (std::uint32_t i = 0; i < n; ++i)
        if (entry[i] != other[i]) return entry[i] < other[i] ? -1 : 1;
    return 0;
}

// Asks for the cache lines that the first four probes of a binary search over
// count entries of es bytes may read, so that their misses overlap instead of
// following one another (the nodes of a large file are seldom in the
// processor's cache).
static inline void prefetchProbes(const std::uint8_t* entries, std::uint32_t count,
                                  std::uint32_t es) {
    for (std::uint32_t parts = 2; parts <= 16; parts *= 2)
        for (std::uint32_t j = 1; j < parts; j += 2)
            __builtin_prefetch(entries + std::size_t{count} * j / parts * es);
}

// The place in [from, to) of the first of the keys (length bytes each, stride
// apart from base, in ascending order) that is above key, or with orEqual
// not below it: a binary search over keys laid out in a row.
static inline std::size_t firstKeyPast(const std::uint8_t* base, std::size_t stride,
                                       std::size_t from, std::size_t to, const std::string& key,
                                       std::uint32_t length, bool orEqual) {
    while (from < to) {
        const std::size_t mid = (from + to) / 2;
        const int c = compare(base + mid * stride, key, length);
        if (c < 0 || (c == 0 && !orEqual))
            from = mid + 1;
        else
            to = mid;
    }
    return from;
}

// Two bytes of a key that keys differing anywhere seldom share: the other
// records of a heap block (some 40 of 100 bytes in 4 KB) share them with a
// key about once in 1,700 reads, where one byte was shared once in 7 and the
// whole block then had to be read.
static inline std::uint16_t keyPrint(const std::uint8_t* key, std::uint32_t length) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::uint32_t i = 0; i < length; ++i) h = (h ^ key[i]) * 1099511628211ull;
    return static_cast<std::uint16_t>((h ^ (h >> 29) ^ (h >> 47)) & 0xFFFF);
}

// A key of decimal digits only (at most 19 of them) as the number it
// writes; false for any other key. Among keys of one length such numbers are
// in the keys' order, so that a heap block whose last key's number is its
// first key's plus its records less one holds every number between: the
// record of a number is then in the slot that the difference gives.
static inline bool keyNumber(const std::uint8_t* key, std::uint32_t length, std::uint64_t* value) {
    if (length == 0 || length > 19) return false;
    std::uint64_t v = 0;
    for (std::uint32_t i = 0; i < length; ++i) {
        const std::uint32_t digit = key[i] - std::uint32_t{'0'};
        if (digit > 9) return false;
        v = v * 10 + digit;
    }
    *value = v;
    return true;
}

// A block's record count in the list, with the mark of a block numbered as
// keyNumber says.
constexpr std::uint16_t kHeapNumbered = 0x8000;

// The print of a heap block's i-th record, as the list keeps it.
static inline std::uint16_t printAt(const std::uint8_t* prints, std::uint32_t i) {
    std::uint16_t v;
    std::memcpy(&v, prints + 2 * i, 2);
    return v;
}

// How many of a heap block's count prints are print, and the last of those.
static inline std::uint32_t printMatches(const std::uint8_t* prints, std::uint32_t count,
                                         std::uint16_t print, std::uint32_t* last) {
    std::uint32_t matches = 0, i = 0;
#if defined(__SSE2__)
    // Eight prints at a time: each that matches sets two bits of the mask.
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(print));
    for (; i + 8 <= count; i += 8) {
        const __m128i row = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prints + 2 * i));
        if (const auto bits =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(row, wanted)))) {
            // One bit a match, counted bit by bit: a count instruction is not
            // in every x86-64, and the library call for it is a page of code.
            for (unsigned b = bits & 0x5555u; b; b &= b - 1) ++matches;
            *last = i + (31 - static_cast<std::uint32_t>(__builtin_clz(bits))) / 2;
        }
    }
#endif
    for (; i < count; ++i)
        if (printAt(prints, i) == print) {
            ++matches;
            *last = i;
        }
    return matches;
}

// Every node on the way holds keys from the parent's separator on and below
// the next one: a block that keeps its own number but not its place in the
// tree (keys from elsewhere) is found here.
//
// A key within the bounds of the leaf that the last walk down the same tree
// reached, while the trees are unchanged, is in that leaf: the walk starts
// there (the leaf is checked as the last step of a walk is), and the blocks
// above it and path_ are as that walk left them. Keyed reads in key order,
// and writes that look for a key before inserting it, mostly stay in one
// leaf for many requests.
std::uint32_t IndexedFile::findLeaf(const Key& k, const Bytes& comp) {
    std::uint32_t n = k.root;
    bool hasLow = false, hasHigh = false;
    const bool sameLeaf =
        walkedKey_ == &k && walkedVersion_ == treeVersion_ &&
        (!leafHasLow_ ||
         compare(reinterpret_cast<const std::uint8_t*>(low_.data()), comp, k.compLength) <= 0) &&
        (!leafHasHigh_ ||
         compare(reinterpret_cast<const std::uint8_t*>(high_.data()), comp, k.compLength) > 0);
    if (sameLeaf) {
        n = walkedLeaf_;
        hasLow = leafHasLow_;
        hasHigh = leafHasHigh_;
    } else {
        path_.clear();
    }
    walkedKey_ = nullptr;
    const std::uint32_t es = k.compLength + 4;
    for (int depth = 0; depth < 48; ++depth) {
        std::uint8_t type = 0;
        std::uint8_t* p = node(n, false, &type);
        if (!p) return 0;
        const std::uint32_t count = getBe16(p + 2);
        const std::uint32_t size = type == 'L' ? k.compLength + kLocatorSize : es;
        if (count > (type == 'L' ? k.leafCap : k.innerCap)) break;
        if (count > 0 &&
            ((hasLow && compare(p + kNodeHeader, low_, k.compLength) < 0) ||
             (hasHigh && compare(p + kNodeHeader + (count - 1) * size, high_, k.compLength) >= 0)))
            break;
        if (type == 'L') {
            leafHasLow_ = hasLow;
            leafHasHigh_ = hasHigh;
            walkedKey_ = &k;
            walkedVersion_ = treeVersion_;
            walkedLeaf_ = n;
            walkedPage_ = p;
            return n;
        }
        if (sameLeaf) break;  // the leaf it was is no leaf now
        prefetchProbes(p + kNodeHeader, count, es);
        // The last separator not above comp picks the child; none: the leftmost.
        int lo = 0, hi = static_cast<int>(count);
        while (lo < hi) {
            int mid = (lo + hi) / 2;
            if (compare(p + kNodeHeader + mid * es, comp, k.compLength) <= 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        int index = lo - 1;
        path_.emplace_back(n, index);
        if (index >= 0) {
            setBytes(low_, p + kNodeHeader + index * es, k.compLength);
            hasLow = true;
        }
        if (static_cast<std::uint32_t>(lo) < count) {
            setBytes(high_, p + kNodeHeader + lo * es, k.compLength);
            hasHigh = true;
        }
        n = index < 0 ? getBe32(p + 4) : getBe32(p + kNodeHeader + index * es + k.compLength);
    }
    damaged();
    return 0;
}

// The first entry of a leaf at or after comp (after: strictly after). A
// hint is where the answer is likely to be (the entry after the one found
// last, for reads in key order): it is taken when the entries on either side
// of it show that it is the answer.
int IndexedFile::lowerBound(const Key& k, const std::uint8_t* leaf, const Bytes& comp, bool after,
                            int hint) {
    const std::uint32_t es = k.compLength + kLocatorSize;
    const int count = getBe16(leaf + 2);
    // Entry i comes before the answer.
    auto before = [&](int i) {
        const int c = compare(leaf + kNodeHeader + i * es, comp, k.compLength);
        return c < 0 || (after && c == 0);
    };
    if (hint >= 0 && hint <= count && (hint == 0 || before(hint - 1)) &&
        (hint == count || !before(hint)))
        return hint;
    int lo = 0, hi = count;
    prefetchProbes(leaf + kNodeHeader, static_cast<std::uint32_t>(hi), es);
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (before(mid))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Puts entry, es bytes, at index at among the count entries of a node with
// room for one more.
void insertEntry(std::uint8_t* node, std::uint32_t count, std::uint32_t at, std::uint32_t es,
                 const std::uint8_t* entry) {
    std::uint8_t* base = node + kNodeHeader;
    std::memmove(base + (at + 1) * es, base + at * es, (count - at) * es);
    std::memcpy(base + at * es, entry, es);
    putBe16(node + 2, static_cast<std::uint16_t>(count + 1));
}

// The count entries of a full node with entry put at index at, in order: the
// entries the two halves of its split share out.
std::vector<std::uint8_t> withEntry(const std::uint8_t* node, std::uint32_t count, std::uint32_t at,
                                    std::uint32_t es, const std::uint8_t* entry) {
    std::vector<std::uint8_t> all((count + 1) * es);
    std::memcpy(all.data(), node + kNodeHeader, at * es);
    std::memcpy(all.data() + at * es, entry, es);
    std::memcpy(all.data() + (at + 1) * es, node + kNodeHeader + at * es, (count - at) * es);
    return all;
}

bool IndexedFile::insert(Key& k, const Bytes& comp, Locator loc) {
    // After a look for the same key this is the leaf that look ended in.
    std::uint32_t leafNo = findLeaf(k, comp);
    if (!leafNo) return false;
    std::uint8_t* leaf = block(leafNo, true);
    if (!leaf) return false;
    const std::uint32_t es = k.compLength + kLocatorSize;
    std::uint32_t count = getBe16(leaf + 2);
    // A write that looked for its key first inserts where that look ended.
    int at = lowerBound(k, leaf, comp, false, leafNo == seekLeaf_ ? seekIndex_ : -1);
    std::uint8_t entry[kMaxBlockSize];
    std::memcpy(entry, comp.data(), k.compLength);
    putBe32(entry + k.compLength, loc.block);
    putBe16(entry + k.compLength + 4, loc.offset);
    ++treeVersion_;
    changed_ = true;
    if (count < k.leafCap) {
        insertEntry(leaf, count, static_cast<std::uint32_t>(at), es, entry);
        return true;
    }
    // Split. Adding at the end of the last leaf keeps the left leaf full, so
    // that records written in key order fill their blocks.
    std::vector<std::uint8_t> all =
        withEntry(leaf, count, static_cast<std::uint32_t>(at), es, entry);
    std::uint32_t next = getBe32(leaf + 4);
    std::uint32_t total = count + 1;
    std::uint32_t left = (static_cast<std::uint32_t>(at) == count && next == 0) ? count : total / 2;
    std::uint32_t rightNo = allocate();
    if (!rightNo) return false;
    leaf = block(leafNo, true);
    std::uint8_t* right = block(rightNo, true);
    if (!leaf || !right) return false;
    right[0] = 'L';
    putBe16(right + 2, static_cast<std::uint16_t>(total - left));
    putBe32(right + 4, next);
    std::memcpy(right + kNodeHeader, all.data() + left * es, (total - left) * es);
    putBe16(leaf + 2, static_cast<std::uint16_t>(left));
    putBe32(leaf + 4, rightNo);
    std::memcpy(leaf + kNodeHeader, all.data(), left * es);
    return insertInner(k, path_, Bytes(reinterpret_cast<char*>(right + kNodeHeader), k.compLength),
                       rightNo);
}

bool IndexedFile::insertInner(Key& k, std::vector<std::pair<std::uint32_t, int>>& path, Bytes sep,
                              std::uint32_t right) {
    const std::uint32_t es = k.compLength + 4;
    while (!path.empty()) {
        auto [n, index] = path.back();
        path.pop_back();
        std::uint8_t* p = block(n, true);
        if (!p) return false;
        std::uint32_t count = getBe16(p + 2);
        std::uint32_t at = static_cast<std::uint32_t>(index + 1);
        std::vector<std::uint8_t> entry(es);
        std::memcpy(entry.data(), sep.data(), k.compLength);
        putBe32(entry.data() + k.compLength, right);
        if (count < k.innerCap) {
            insertEntry(p, count, at, es, entry.data());
            return true;
        }
        std::vector<std::uint8_t> all = withEntry(p, count, at, es, entry.data());
        std::uint32_t total = count + 1;
        std::uint32_t mid = (at == count) ? total - 2 : total / 2;
        std::uint32_t newNo = allocate();
        if (!newNo) return false;
        p = block(n, true);
        std::uint8_t* q = block(newNo, true);
        if (!p || !q) return false;
        q[0] = 'I';
        putBe32(q + 4, getBe32(all.data() + mid * es + k.compLength));
        putBe16(q + 2, static_cast<std::uint16_t>(total - mid - 1));
        std::memcpy(q + kNodeHeader, all.data() + (mid + 1) * es, (total - mid - 1) * es);
        putBe16(p + 2, static_cast<std::uint16_t>(mid));
        std::memcpy(p + kNodeHeader, all.data(), mid * es);
        sep.assign(reinterpret_cast<char*>(all.data() + mid * es), k.compLength);
        right = newNo;
    }
    // The root split: a new root above both halves.
    std::uint32_t rootNo = allocate();
    if (!rootNo) return false;
    std::uint8_t* r = block(rootNo, true);
    if (!r) return false;
    r[0] = 'I';
    putBe16(r + 2, 1);
    putBe32(r + 4, k.root);
    std::memcpy(r + kNodeHeader, sep.data(), k.compLength);
    putBe32(r + kNodeHeader + k.compLength, right);
    k.root = rootNo;
    return true;
}

// Leaves are not merged: an emptied leaf stays in the chain and is skipped.
bool IndexedFile::erase(const Key& k, const Bytes& comp) {
    std::uint32_t leafNo = findLeaf(k, comp);
    if (!leafNo) return false;
    std::uint8_t* leaf = block(leafNo, true);
    if (!leaf) return false;
    const std::uint32_t es = k.compLength + kLocatorSize;
    std::uint32_t count = getBe16(leaf + 2);
    int at = lowerBound(k, leaf, comp, false);
    if (static_cast<std::uint32_t>(at) >= count ||
        compare(leaf + kNodeHeader + at * es, comp, k.compLength) != 0) {
        damaged();
        return false;
    }
    std::uint8_t* base = leaf + kNodeHeader;
    std::memmove(base + at * es, base + (at + 1) * es, (count - at - 1) * es);
    putBe16(leaf + 2, static_cast<std::uint16_t>(count - 1));
    ++treeVersion_;
    changed_ = true;
    return true;
}

bool IndexedFile::relocate(const Key& k, const Bytes& comp, Locator loc) {
    std::uint32_t leafNo = findLeaf(k, comp);
    if (!leafNo) return false;
    std::uint8_t* leaf = block(leafNo, true);
    if (!leaf) return false;
    const std::uint32_t es = k.compLength + kLocatorSize;
    int at = lowerBound(k, leaf, comp, false);
    if (static_cast<std::uint32_t>(at) >= getBe16(leaf + 2) ||
        compare(leaf + kNodeHeader + at * es, comp, k.compLength) != 0) {
        damaged();
        return false;
    }
    putBe32(leaf + kNodeHeader + at * es + k.compLength, loc.block);
    putBe16(leaf + kNodeHeader + at * es + k.compLength + 4, loc.offset);
    changed_ = true;
    return true;
}

bool IndexedFile::seek(const Key& k, const Bytes& comp, bool after, Bytes* found, Locator* loc) {
    // Reads in key order mostly ask for the entry after the one found last.
    // While the trees are unchanged and the leaf is still the page that the
    // walk down the tree checked, that entry is taken straight from it when
    // the entries on either side of it show that it is the answer (which
    // puts comp within the leaf's bounds).
    if (walkedKey_ == &k && walkedVersion_ == treeVersion_ && seekLeaf_ == walkedLeaf_ &&
        file_.peek(walkedLeaf_) == walkedPage_ && file_.page(walkedLeaf_)) {
        const std::uint8_t* leaf = walkedPage_;
        const std::uint32_t es = k.compLength + kLocatorSize;
        const std::uint32_t next = static_cast<std::uint32_t>(seekIndex_) + 1;
        const std::uint32_t count = getBe16(leaf + 2);
        if (next < count && count <= k.leafCap) {
            const std::uint8_t* e = leaf + kNodeHeader + next * es;
            const int below = compare(e - es, comp, k.compLength);
            const int at = compare(e, comp, k.compLength);
            if ((below < 0 || (after && below == 0)) && at >= 0 && !(after && at == 0)) {
                setBytes(*found, e, k.compLength);
                loc->block = getBe32(e + k.compLength);
                loc->offset = getBe16(e + k.compLength + 4);
                seekIndex_ = static_cast<int>(next);
                seekFollowed_ = true;
                return true;
            }
        }
    }
    seekFollowed_ = false;
    std::uint32_t leafNo = findLeaf(k, comp);
    if (!leafNo) return false;
    const std::uint8_t* leaf = walkedPage_;
    int at = lowerBound(k, leaf, comp, after, leafNo == seekLeaf_ ? seekIndex_ + 1 : -1);
    const std::uint32_t es = k.compLength + kLocatorSize;
    for (std::uint32_t steps = 0; steps <= blockCount_; ++steps) {
        std::uint32_t count = getBe16(leaf + 2);
        if (count > k.leafCap) break;
        if (static_cast<std::uint32_t>(at) < count) {
            const std::uint8_t* e = leaf + kNodeHeader + at * es;
            // Keys ascend along the chain: an entry below what was asked for
            // means a next-leaf link points back (a cycle) or a leaf is out of
            // order, and going on would deliver records again and again.
            const int c = compare(e, comp, k.compLength);
            if (c < 0 || (after && c == 0)) break;
            setBytes(*found, e, k.compLength);
            loc->block = getBe32(e + k.compLength);
            loc->offset = getBe16(e + k.compLength + 4);
            seekLeaf_ = leafNo;
            seekIndex_ = at;
            return true;
        }
        // On to the leaf that the tree puts next (found from the separator
        // above this one, so that every block on the way is checked), which
        // the chain must name too.
        const std::uint32_t linked = getBe32(leaf + 4);
        if (!leafHasHigh_) {
            if (linked == 0) return false;
            break;
        }
        nextLeafKey_ = high_;
        leafNo = findLeaf(k, nextLeafKey_);
        if (!leafNo) return false;
        if (leafNo != linked) break;
        leaf = block(leafNo, false);
        if (!leaf) return false;
        at = 0;
    }
    damaged();
    return false;
}

bool IndexedFile::findEqual(const Key& k, const Bytes& key, Bytes* found, Locator* loc) {
    if (!k.duplicates)
        return seek(k, key, false, found, loc) && found->size() == key.size() &&
               sameBytes(found->data(), key.data(), key.size());
    Bytes low = key;
    low.append(8, '\0');
    return seek(k, low, false, found, loc) && found->compare(0, k.length, key) == 0;
}

// ---------------------------------------------------------------------------
// Heap

const std::uint8_t* IndexedFile::recordAt(Locator loc, std::uint16_t* length,
                                          std::uint16_t* capacity, bool once) {
    const std::uint32_t head = 4 + 8 * seqCount_;
    // Once: the bytes up to the end of the longest record at the place.
    const std::uint8_t* p =
        once ? blockOnce(loc.block, std::uint32_t{loc.offset} + head + maxLength_)
             : block(loc.block, false);
    if (!p) return nullptr;
    std::uint32_t used = getBe16(p + 4);
    if (p[0] != 'H' || used > blockSize_ || loc.offset < kHeapHeader ||
        std::uint32_t{loc.offset} + head > used) {
        damaged();
        return nullptr;
    }
    const std::uint8_t* s = p + loc.offset;
    std::uint16_t cap = getBe16(s);
    *length = getBe16(s + 2);
    if (*length == kDeleted || *length > cap || loc.offset + head + cap > used ||
        *length > maxLength_) {
        damaged();
        return nullptr;
    }
    if (capacity) *capacity = cap;
    return s;
}

bool IndexedFile::readRecord(Locator loc, std::vector<std::uint8_t>* data,
                             std::vector<std::uint64_t>* seqs, std::uint16_t* capacity) {
    std::uint16_t length = 0;
    const std::uint8_t* s = recordAt(loc, &length, capacity);
    if (!s) return false;
    if (seqs) {
        seqs->resize(seqCount_);
        for (int i = 0; i < seqCount_; ++i) (*seqs)[i] = getBe64(s + 4 + 8 * i);
    }
    const std::uint8_t* bytes = s + 4 + 8 * seqCount_;
    if (data) data->assign(bytes, bytes + length);
    return true;
}

// A free slot: its capacity and the next free slot; false when the list is damaged.
bool IndexedFile::freeSlot(Locator at, std::uint16_t* capacity, Locator* next) {
    const std::uint8_t* p = block(at.block, false);
    if (!p) return false;
    const std::uint32_t head = 4 + 8 * seqCount_;
    std::uint32_t used = getBe16(p + 4);
    if (p[0] != 'H' || used > blockSize_ || at.offset < kHeapHeader ||
        std::uint32_t{at.offset} + head > used) {
        damaged();
        return false;
    }
    const std::uint8_t* s = p + at.offset;
    *capacity = getBe16(s);
    if (getBe16(s + 2) != kDeleted || *capacity < kLocatorSize ||
        at.offset + head + *capacity > used) {
        damaged();
        return false;
    }
    next->block = getBe32(s + head);
    next->offset = getBe16(s + head + 4);
    return true;
}

bool IndexedFile::storeRecord(const std::uint8_t* data, std::uint32_t length,
                              const std::vector<std::uint64_t>& seqs, Locator* loc) {
    const std::uint32_t head = 4 + 8 * seqCount_;
    // The first free slot that fits, among the first few of the list.
    Locator previous, at = freeSlot_;
    for (int tries = 0; tries < 16 && at.block != 0; ++tries) {
        std::uint16_t capacity = 0;
        Locator next;
        if (!freeSlot(at, &capacity, &next)) return false;
        if (length <= capacity) {
            if (previous.block == 0) {
                freeSlot_ = next;
            } else {
                std::uint8_t* q = block(previous.block, true);
                if (!q) return false;
                putBe32(q + previous.offset + head, next.block);
                putBe16(q + previous.offset + head + 4, next.offset);
            }
            std::uint8_t* p = block(at.block, true);
            if (!p) return false;
            std::uint8_t* s = p + at.offset;
            putBe16(s + 2, static_cast<std::uint16_t>(length));
            for (int i = 0; i < seqCount_; ++i) putBe64(s + 4 + 8 * i, seqs[i]);
            std::memcpy(s + head, data, length);
            putBe16(p + 2, static_cast<std::uint16_t>(getBe16(p + 2) + 1));
            *loc = at;
            changed_ = true;
            return true;
        }
        previous = at;
        at = next;
    }
    std::uint32_t need = head + length;
    std::uint8_t* p = nullptr;
    if (heapBlock_ != 0) {
        p = block(heapBlock_, true);
        if (!p) return false;
        if (p[0] != 'H' || getBe16(p + 4) > blockSize_) {
            damaged();
            return false;
        }
        if (getBe16(p + 4) + need > heapLimit()) p = nullptr;
    }
    if (!p) {
        std::uint32_t n = allocate();
        if (!n) return false;
        p = block(n, true);
        if (!p) return false;
        p[0] = 'H';
        putBe16(p + 4, kHeapHeader);
        heapBlock_ = n;
        if (file_.mode() == PagedFile::Mode::Output) heapBlocks_.push_back(n);
    }
    std::uint32_t offset = getBe16(p + 4);
    std::uint8_t* s = p + offset;
    putBe16(s, static_cast<std::uint16_t>(length));
    putBe16(s + 2, static_cast<std::uint16_t>(length));
    for (int i = 0; i < seqCount_; ++i) putBe64(s + 4 + 8 * i, seqs[i]);
    std::memcpy(s + head, data, length);
    putBe16(p + 4, static_cast<std::uint16_t>(offset + need));
    putBe16(p + 2, static_cast<std::uint16_t>(getBe16(p + 2) + 1));
    loc->block = heapBlock_;
    loc->offset = static_cast<std::uint16_t>(offset);
    changed_ = true;
    return true;
}

bool IndexedFile::freeRecord(Locator loc) {
    std::uint8_t* p = block(loc.block, true);
    if (!p) return false;
    std::uint8_t* s = p + loc.offset;
    std::uint16_t live = getBe16(p + 2);
    if (live == 0) {
        damaged();
        return false;
    }
    putBe16(p + 2, --live);
    putBe16(s + 2, kDeleted);
    // Slots too small to hold the link stay unused.
    if (getBe16(s) >= kLocatorSize) {
        const std::uint32_t head = 4 + 8 * seqCount_;
        putBe32(s + head, freeSlot_.block);
        putBe16(s + head + 4, freeSlot_.offset);
        freeSlot_ = loc;
    }
    changed_ = true;
    return true;
}

// ---------------------------------------------------------------------------
// Heap order

// Records lie in the heap in the order they were written, and leaves where
// they were split off. A file loaded in another order than its key's would be
// read in key order (by keyed reads in order as much as by reads next) from
// blocks all over the file, one file read per block once the file outgrows
// the cache, where blocks that follow one another in the key's order could
// come many to a read. So a file made in one open and loaded out of order is
// put in key order as it is closed, when it is larger than the cache (a
// smaller one is read from the cache either way) and simple enough for the
// records to keep their number of heap blocks: fixed length, one key, nothing
// deleted.
bool IndexedFile::inKeyOrderAtClose() const {
    return changed_ && file_.mode() == PagedFile::Mode::Output && outOfOrder_ &&
           keys_.size() == 1 && minLength_ == maxLength_ && freeSlot_.block == 0 &&
           freeHead_ == 0 && records_ > 0 && heapBlocks_.size() > file_.cachePages();
}

// A file of scratch blocks beside the data file, without a name (gone when
// it is closed); -1 when none can be made.
static int scratchFile(const std::string& beside) {
    const std::string folder = folderOf(beside);
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    std::string name = beside + ".rfmordXXXXXX";
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) ::unlink(name.c_str());
    return fd;
}

// First the leaves are walked in key order and each record is copied to its
// place in key order in scratch blocks, which go to a scratch file a batch at
// a time (not through the cache, which keeps the heap blocks being read).
// Then the leaves are walked again and copied to the scratch file after the
// heap, each with its entries pointed at the records' new places and given
// the place among the leaves' blocks (taken in order) that its place in key
// order gives. Should the scratch file fail (no room for it), the file is
// left as it is: it reads all the same. Last the scratch blocks are copied
// over the heap blocks and the leaves, and the inner blocks just above the
// leaves are pointed at the leaves' new blocks. The file is the temporary
// one of the open, renamed over the data file only when the close succeeds,
// so a failure once it is changed leaves nothing.
bool IndexedFile::putHeapInKeyOrder() {
    constexpr std::uint32_t kPlaceAhead = 6;
    const Key& k = keys_[0];
    const std::uint32_t head = 4 + 8 * seqCount_;
    const std::uint32_t slot = head + maxLength_;
    const std::uint32_t perBlock = (heapLimit() - kHeapHeader) / slot;
    std::vector<std::uint32_t>& heap = heapBlocks_;
    // Records written one after another fill their blocks in the same way.
    if (perBlock == 0 || (records_ + perBlock - 1) / perBlock != heap.size()) return true;
    std::sort(heap.begin(), heap.end());
    const int scratch = scratchFile(req_.name);
    if (scratch < 0) return true;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{scratch};
    const std::uint32_t batchBlocks = std::max<std::uint32_t>(1, (1u << 20) / blockSize_);
    std::vector<std::uint8_t> batch(std::size_t{batchBlocks} * blockSize_);
    // Blocks of the scratch file from the first given, to or from the batch.
    auto transfer = [&](std::uint32_t first, std::uint32_t blocks, bool write) {
        const std::size_t bytes = std::size_t{blocks} * blockSize_;
        const off_t at = static_cast<off_t>(std::uint64_t{first} * blockSize_);
        for (std::size_t done = 0; done < bytes;) {
            const ssize_t n = write ? ::pwrite(scratch, batch.data() + done, bytes - done,
                                               at + static_cast<off_t>(done))
                                    : ::pread(scratch, batch.data() + done, bytes - done,
                                              at + static_cast<off_t>(done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    };
    const std::uint32_t es = k.compLength + kLocatorSize;
    // The first leaf: down the leftmost children.
    std::uint32_t first = k.root;
    for (int depth = 0;; ++depth) {
        std::uint8_t type = 0;
        const std::uint8_t* p = node(first, false, &type);
        if (!p) return false;
        if (type == 'L') break;
        if (depth == 48) {
            damaged();
            return false;
        }
        first = getBe32(p + 4);
    }
    // Calls visit(number, leaf, count) for each leaf in key order (false
    // stops); false when the chain is not sound.
    auto eachLeaf = [&](bool forWrite, auto visit) {
        std::uint64_t entries = 0;
        std::uint32_t leaves = 0;
        for (std::uint32_t n = first; n != 0;) {
            std::uint8_t type = 0;
            std::uint8_t* leaf = node(n, forWrite, &type);
            if (!leaf) return false;
            const std::uint32_t count = getBe16(leaf + 2);
            entries += count;
            if (type != 'L' || count > k.leafCap || ++leaves > blockCount_ || entries > records_) {
                damaged();
                return false;
            }
            const std::uint32_t next = getBe32(leaf + 4);
            if (!visit(n, leaf, count)) return false;
            n = next;
            file_.trim();  // no page is held here
        }
        if (entries != records_) {
            damaged();
            return false;
        }
        return true;
    };
    std::uint64_t placed = 0;
    bool scratchFailed = false;
    std::vector<std::uint32_t> leafOrder;  // the leaves' numbers in key order
    const bool copied = eachLeaf(false, [&](std::uint32_t n, std::uint8_t* leaf,
                                            std::uint32_t count) {
        leafOrder.push_back(n);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint8_t* e = leaf + kNodeHeader + i * es;
            // The records a few entries on lie anywhere in the heap: their
            // misses are started now, to overlap with the copies between.
            if (i + kPlaceAhead < count) {
                const std::uint8_t* ahead = e + kPlaceAhead * es + k.compLength;
                if (const std::uint8_t* p = file_.peek(getBe32(ahead))) {
                    const std::uint16_t offset = getBe16(ahead + 4);
                    __builtin_prefetch(p);
                    if (offset < blockSize_) __builtin_prefetch(p + offset);
                    if (offset + 64u < blockSize_) __builtin_prefetch(p + offset + 64);
                }
            }
            std::uint16_t length = 0;
            const std::uint8_t* s =
                recordAt({getBe32(e + k.compLength), getBe16(e + k.compLength + 4)}, &length,
                         nullptr);
            if (!s) return false;
            bool same = length == maxLength_;
            for (std::uint32_t c = 0, at = 0; same && c < k.parts.size(); ++c) {
                const KeyComponent& part = k.parts[c];
                same = std::memcmp(s + head + part.position, e + at, part.length) == 0;
                at += part.length;
            }
            if (!same) {
                damaged();  // not the record of the entry
                return false;
            }
            const auto index = static_cast<std::uint32_t>(placed / perBlock);
            const auto offset =
                static_cast<std::uint16_t>(kHeapHeader + (placed % perBlock) * slot);
            std::uint8_t* to = batch.data() + std::size_t{index % batchBlocks} * blockSize_;
            if (offset == kHeapHeader) {
                std::memset(to, 0, blockSize_);
                to[0] = 'H';
                putBe32(to + kBlockNumberAt, heap[index]);
            }
            std::memcpy(to + offset, s, slot);
            putBe16(to + 2, static_cast<std::uint16_t>(getBe16(to + 2) + 1));
            putBe16(to + 4, static_cast<std::uint16_t>(offset + slot));
            ++placed;
            // A batch full, or the last record: its blocks to the scratch file.
            const bool full = placed % (std::uint64_t{perBlock} * batchBlocks) == 0;
            if ((full || placed == records_) &&
                !transfer(index - index % batchBlocks, index % batchBlocks + 1, true)) {
                scratchFailed = true;
                return false;
            }
        }
        return true;
    });
    if (!copied) return scratchFailed && error_.ok();  // no room: left as it is
    // The leaves, with their entries pointed at the records' new places, go
    // to the scratch file after the heap blocks, each to the place of the
    // leaves' blocks in order that its place in key order gives.
    std::vector<std::uint32_t> leafBlocks = leafOrder;
    std::sort(leafBlocks.begin(), leafBlocks.end());
    const auto heapCount = static_cast<std::uint32_t>(heap.size());
    const auto leafCount = static_cast<std::uint32_t>(leafOrder.size());
    placed = 0;
    std::uint32_t leafIndex = 0;
    const bool pointed = eachLeaf(false, [&](std::uint32_t, std::uint8_t* leaf,
                                             std::uint32_t count) {
        std::uint8_t* to = batch.data() + std::size_t{leafIndex % batchBlocks} * blockSize_;
        std::memcpy(to, leaf, blockSize_);
        for (std::uint32_t i = 0; i < count; ++i, ++placed) {
            std::uint8_t* e = to + kNodeHeader + i * es + k.compLength;
            putBe32(e, heap[placed / perBlock]);
            putBe16(e + 4, static_cast<std::uint16_t>(kHeapHeader + (placed % perBlock) * slot));
        }
        putBe32(to + 4, leafIndex + 1 < leafCount ? leafBlocks[leafIndex + 1] : 0);
        putBe32(to + kBlockNumberAt, leafBlocks[leafIndex]);
        ++leafIndex;
        if ((leafIndex % batchBlocks == 0 || leafIndex == leafCount) &&
            !transfer(heapCount + (leafIndex - 1) / batchBlocks * batchBlocks,
                      (leafIndex - 1) % batchBlocks + 1, true)) {
            scratchFailed = true;
            return false;
        }
        return true;
    });
    if (!pointed) return scratchFailed && error_.ok();
    // From here on the file is changed: the scratch blocks over the heap
    // blocks and the leaves, from the first to the last.
    auto copyBack = [&](std::uint32_t from, const std::vector<std::uint32_t>& blocks) {
        const auto total = static_cast<std::uint32_t>(blocks.size());
        for (std::uint32_t at = 0; at < total; at += batchBlocks) {
            const std::uint32_t count = std::min(batchBlocks, total - at);
            if (!transfer(from + at, count, false)) {
                error_ = kPhysicalError;
                return false;
            }
            for (std::uint32_t i = 0; i < count; ++i) {
                std::uint8_t* to = file_.pageToOverwrite(blocks[at + i]);
                if (!to) {
                    error_ = file_.status().ok() ? kPhysicalError : file_.status();
                    return false;
                }
                std::memcpy(to, batch.data() + std::size_t{i} * blockSize_, blockSize_);
            }
            file_.trim();
        }
        return true;
    };
    if (!copyBack(0, heap) || !copyBack(heapCount, leafBlocks)) return false;
    // The inner blocks above the leaves name each leaf by its new block.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> moved;  // old, new
    moved.reserve(leafCount);
    for (std::uint32_t i = 0; i < leafCount; ++i) moved.emplace_back(leafOrder[i], leafBlocks[i]);
    std::sort(moved.begin(), moved.end());
    auto movedTo = [&](std::uint32_t old) -> std::uint32_t {
        auto it = std::lower_bound(moved.begin(), moved.end(),
                                   std::pair<std::uint32_t, std::uint32_t>{old, 0});
        return it != moved.end() && it->first == old ? it->second : 0;
    };
    Key& prime = keys_[0];
    std::vector<std::uint32_t> level{prime.root};
    for (int depth = 0;; ++depth) {
        std::uint8_t type = 0;
        const std::uint8_t* p = node(level.front(), false, &type);
        if (!p) return false;
        if (type == 'L') {  // the root is the only leaf
            if (!(prime.root = movedTo(prime.root))) damaged();
            break;
        }
        const std::uint8_t* child = node(getBe32(p + 4), false, &type);
        if (!child || depth == 48) {
            damaged();
            return false;
        }
        const bool aboveLeaves = type == 'L';
        const std::uint32_t ies = k.compLength + 4;
        std::vector<std::uint32_t> below;
        for (std::uint32_t n : level) {
            std::uint8_t* q = node(n, aboveLeaves, &type);
            if (!q) return false;
            const std::uint32_t count = getBe16(q + 2);
            if (type != 'I' || count > k.innerCap) {
                damaged();
                return false;
            }
            for (std::uint32_t i = 0; i <= count; ++i) {
                std::uint8_t* c = i == 0 ? q + 4 : q + kNodeHeader + (i - 1) * ies + k.compLength;
                if (!aboveLeaves) {
                    below.push_back(getBe32(c));
                } else if (const std::uint32_t now = movedTo(getBe32(c))) {
                    putBe32(c, now);
                } else {
                    damaged();
                    return false;
                }
            }
        }
        if (aboveLeaves) break;
        level.swap(below);
    }
    if (!error_.ok()) return false;
    heapBlock_ = heap.back();
    ++treeVersion_;
    return true;
}

// ---------------------------------------------------------------------------
// Requests

Status IndexedFile::recordLength(RecordRequest& r, std::uint32_t* length) const {
    std::uint32_t n = maxLength_;
    if (minLength_ != maxLength_) {
        n = r.hasLength ? r.length : maxLength_;
        if (n > maxLength_ || n < minLength_) return kLengthError;
    } else if (r.hasLength && r.length > maxLength_) {
        return kLengthError;
    }
    for (const Key& k : keys_)
        for (const KeyComponent& c : k.parts)
            if (std::uint32_t{c.position} + c.length > n) return kLengthError;
    *length = n;
    return kOk;
}

// The record must hold the key of the entry that led to it: a record of
// another key (a heap block out of place) is a damaged file.
RFM_HOT RecordReply IndexedFile::deliver(Locator loc, RecordRequest& r, const Key& k,
                                         const Bytes& entry) {
    std::uint16_t length = 0;
    const std::uint8_t* s = recordAt(loc, &length, nullptr, true);
    if (!s) return fail(kBadStructure);
    return deliverSlot(s, length, r, k, entry);
}

RFM_HOT RecordReply IndexedFile::deliverSlot(const std::uint8_t* s, std::uint16_t length,
                                             RecordRequest& r, const Key& k, const Bytes& entry) {
    const std::uint8_t* bytes = s + 4 + 8 * seqCount_;
    const auto* e = reinterpret_cast<const std::uint8_t*>(entry.data());
    std::uint32_t at = 0;
    for (const KeyComponent& c : k.parts) {
        if (std::uint32_t{c.position} + c.length > length ||
            !sameBytes(bytes + c.position, e + at, c.length))
            return fail(kBadStructure);
        at += c.length;
    }
    if (k.duplicates && !sameBytes(s + 4 + 8 * k.seqIndex, e + at, 8))
        return fail(kBadStructure);
    const Key& prime = keys_[0];
    if (&k == &prime) {
        setBytes(currentPrime_, entry.data(), entry.size());
    } else {
        currentPrime_.clear();
        for (const KeyComponent& c : prime.parts) {
            if (std::uint32_t{c.position} + c.length > length) return fail(kBadStructure);
            currentPrime_.append(reinterpret_cast<const char*>(bytes) + c.position, c.length);
        }
        // The sequence number is kept big-endian, as the entry holds it.
        if (prime.duplicates)
            currentPrime_.append(reinterpret_cast<const char*>(s) + 4 + 8 * prime.seqIndex, 8);
    }
    std::memcpy(r.area, bytes, length);
    haveCurrent_ = true;
    return {kOk, length};
}

void IndexedFile::prefetchAfter(const Key& k, const std::uint8_t* leaf, int index) {
    const std::uint32_t count = leaf ? std::min<std::uint32_t>(getBe16(leaf + 2), k.leafCap) : 0;
    if (static_cast<std::uint32_t>(index + 1) >= count) return;
    const std::uint32_t es = k.compLength + kLocatorSize;
    // The one after that: where its block's frame is kept, for the next time.
    if (static_cast<std::uint32_t>(index + 2) < count)
        file_.prefetchFrame(getBe32(leaf + kNodeHeader + (index + 2) * es + k.compLength));
    const std::uint8_t* e = leaf + kNodeHeader + (index + 1) * es;
    const std::uint8_t* heap = file_.peek(getBe32(e + k.compLength));
    const std::uint16_t offset = getBe16(e + k.compLength + 4);
    if (!heap || offset >= blockSize_) return;
    __builtin_prefetch(heap);
    __builtin_prefetch(heap + offset);
    if (offset + 64u < blockSize_) __builtin_prefetch(heap + offset + 64);
}

// A keyed read or start forgets the position before it looks for a record.
RFM_HOT Status IndexedFile::unposition(std::uint32_t keyNumber) {
    if (Status s = checkRead(); !s.ok()) return s;
    if (!error_.ok()) return error_;
    positioned_ = false;
    haveCurrent_ = false;
    cachedVersion_ = ~0ull;
    if (keyNumber >= keys_.size()) return kBadParameters;
    return kOk;
}

RFM_HOT void IndexedFile::positionAt(std::uint32_t keyNumber, const Bytes& found, bool inclusive) {
    refKey_ = keyNumber;
    positioned_ = true;
    atEnd_ = false;
    inclusive_ = inclusive;
    setBytes(position_, found.data(), found.size());
}

RecordReply IndexedFile::readNext(RecordRequest& r) {
    if (Status s = checkRead(); !s.ok()) return {s};
    if (!error_.ok()) return {error_};
    if (!positioned_ || atEnd_) return {kNoNextRecord};
    const Key& k = keys_[refKey_];
    Bytes found;
    Locator loc;
    bool ok = false;
    const std::uint8_t* leaf = nullptr;
    if (!inclusive_ && cachedVersion_ == treeVersion_) {
        // Still where the last read left us: step to the following entry.
        leaf = block(cachedLeaf_, false);
        if (!leaf) return {error_};
        const std::uint32_t es = k.compLength + kLocatorSize;
        std::uint32_t count = getBe16(leaf + 2);
        if (static_cast<std::uint32_t>(cachedIndex_ + 1) < count && count <= k.leafCap) {
            const std::uint8_t* e = leaf + kNodeHeader + (cachedIndex_ + 1) * es;
            if (position_.size() != k.compLength || compare(e, position_, k.compLength) <= 0) {
                damaged();  // entries of a leaf out of order
                return {error_};
            }
            setBytes(position_, e, k.compLength);
            loc.block = getBe32(e + k.compLength);
            loc.offset = getBe16(e + k.compLength + 4);
            ++cachedIndex_;
            ok = true;
        }
    }
    if (!ok) {
        position_.resize(k.compLength, '\0');  // from the start: below every entry
        if (!seek(k, position_, !inclusive_, &found, &loc)) {
            if (!error_.ok()) return {error_};
            atEnd_ = true;
            haveCurrent_ = false;
            return {kEndOfFile};
        }
        cachedLeaf_ = seekLeaf_;
        cachedIndex_ = seekIndex_;
        cachedVersion_ = treeVersion_;
        position_.swap(found);
        leaf = walkedPage_;  // the page of the leaf that seek ended in
    }
    inclusive_ = false;
    prefetchAfter(k, leaf, cachedIndex_);
    // Through the prime key the entry found is the prime key itself.
    return deliver(loc, r, k, position_);
}

RFM_HOT RecordReply IndexedFile::readByKey(RecordRequest& r) {
    if (Status s = unposition(r.keyNumber); !s.ok()) return {s};
    // Through the list, whose key of one piece is known without the key's
    // description (a page of its own).
    if (r.keyNumber == 0 && heapIndex_ == HeapIndex::kMade) {
        setBytes(wanted_, r.area + heapKeyAt_, heapKeyLength_);
        return readThroughHeapIndex(r);
    }
    const Key& k = keys_[r.keyNumber];
    Locator loc;
    // The key asked for, in a buffer kept for it (a key of one piece, as
    // most are, is a plain copy).
    if (k.parts.size() == 1)
        setBytes(wanted_, r.area + k.parts[0].position, k.parts[0].length);
    else
        wanted_ = keyOf(k, r.area);
    if (r.keyNumber == 0 && heapIndexed()) return readThroughHeapIndex(r);
    const bool found = findEqual(k, wanted_, &found_, &loc);
    // A read in another leaf than the last one's or the one after it.
    if (!seekFollowed_ && walkedKey_ == &k) {
        if (walkedLeaf_ != keyedLeaf_ && walkedLeaf_ != keyedLeafNext_) ++scatteredReads_;
        keyedLeaf_ = walkedLeaf_;
        keyedLeafNext_ = getBe32(walkedPage_ + 4);
    }
    if (!found) return fail(kNotFound);
    positionAt(r.keyNumber, found_, false);
    if (seekFollowed_) prefetchAfter(k, walkedPage_, seekIndex_);
    return deliver(loc, r, k, found_);
}

RFM_HOT bool IndexedFile::heapIndexed() {
    if (heapIndex_ == HeapIndex::kNotYet &&
        scatteredReads_ >= std::max<std::uint32_t>(64, blockCount_ / 8))
        heapIndex_ = makeHeapIndex() ? HeapIndex::kMade : HeapIndex::kNone;
    return heapIndex_ == HeapIndex::kMade;
}

// The tree is walked in key order and checked as reads through it check it
// (each block's number, type and entry count, keys ascending within the
// separators above them and from leaf to leaf, the chain of leaves), its
// blocks read past the cache; the records' places must follow one another
// through the heap blocks, block after block. False, with no list made, when
// the file is not such a file or anything does not check: reads then go on
// through the tree, which meets any damage as it did.
bool IndexedFile::makeHeapIndex() {
    const Key& k = keys_[0];
    const std::uint32_t head = 4 + 8 * seqCount_;
    const std::uint32_t slot = head + maxLength_;
    const std::uint32_t length = k.length;
    const std::uint32_t perBlock = (heapLimit() - kHeapHeader) / slot;
    const std::uint32_t entry = length + 6, printBytes = 2 * perBlock;
    if (file_.mode() != PagedFile::Mode::Input || k.duplicates || k.parts.size() != 1 ||
        minLength_ != maxLength_ || blockCount_ <= file_.cachePages() ||
        perBlock >= kHeapNumbered ||
        std::uint64_t{blockCount_} * (entry + printBytes) > kCacheBytes / 2)
        return false;
    const std::uint32_t es = k.compLength + kLocatorSize, is = k.compLength + 4;
    std::vector<std::vector<std::uint8_t>> levels;  // a block of each depth on the way
    const std::uint8_t* previousKey = nullptr;
    Bytes lastKey;  // the key before the block in hand, when that block is another
    std::uint64_t rank = 0;
    std::uint32_t visited = 0, expectNext = 0;  // the leaf the chain must name next
    bool firstLeaf = true;
    Locator place;
    LargeVector<std::uint8_t> entries, prints;
    std::size_t blocks = 0;
    std::uint16_t inBlock = 0;  // the records of the block in hand so far
    // The block in hand is done: its count goes into its entry, marked when
    // the block is numbered (its keys from the first to last one after the other).
    auto closeBlock = [&](const std::uint8_t* lastOfBlock) {
        if (blocks == 0) return;
        std::uint8_t* e = entries.data() + (blocks - 1) * entry;
        std::uint64_t from = 0, to = 0;
        const bool numbered = keyNumber(e, length, &from) && keyNumber(lastOfBlock, length, &to) &&
                              to - from == inBlock - 1u;
        const auto field = static_cast<std::uint16_t>(inBlock | (numbered ? kHeapNumbered : 0));
        std::memcpy(e + length + 4, &field, 2);
    };
    const std::uint64_t packed = (records_ + perBlock - 1) / perBlock;  // blocks at the least
    if (packed > blockCount_) return false;
    entries.reserve(packed * entry);
    prints.reserve(packed * printBytes);
    // Block n at depth, checked; null when it does not check.
    auto read = [&](std::uint32_t n, std::size_t depth) -> const std::uint8_t* {
        if (n < firstData_ || n >= blockCount_ || ++visited > blockCount_) return nullptr;
        if (levels.size() <= depth) levels.resize(depth + 1);
        std::vector<std::uint8_t>& b = levels[depth];
        const std::uint8_t* p = file_.peek(n);
        if (!p) {
            b.resize(blockSize_);
            if (file_.readRaw(std::uint64_t{n} * blockSize_, b.data(), blockSize_) !=
                static_cast<long>(blockSize_))
                return nullptr;
            p = b.data();
        }
        const std::uint32_t count = getBe16(p + 2);
        if (getBe32(p + kBlockNumberAt) != n || (p[0] != 'L' && p[0] != 'I') ||
            count > (p[0] == 'L' ? k.leafCap : k.innerCap))
            return nullptr;
        return p;
    };
    // The keys of the node below a separator low (null: none) and up to high.
    auto walk = [&](auto& self, std::uint32_t n, std::size_t depth, const std::uint8_t* low,
                    const std::uint8_t* high) -> bool {
        if (depth >= 48) return false;
        const std::uint8_t* p = read(n, depth);
        if (!p) return false;
        const std::uint32_t count = getBe16(p + 2);
        const std::uint32_t size = p[0] == 'L' ? es : is;
        if (count > 0 &&
            ((low && std::memcmp(p + kNodeHeader, low, k.compLength) < 0) ||
             (high && std::memcmp(p + kNodeHeader + (count - 1) * size, high, k.compLength) >= 0)))
            return false;
        if (p[0] == 'I') {
            if (!self(self, getBe32(p + 4), depth + 1, low, count ? p + kNodeHeader : high))
                return false;
            for (std::uint32_t i = 0; i < count; ++i) {
                const std::uint8_t* e = p + kNodeHeader + i * is;
                if (!self(self, getBe32(e + k.compLength), depth + 1, e,
                          i + 1 < count ? e + is : high))
                    return false;
            }
            return true;
        }
        if (!firstLeaf && n != expectNext) return false;
        firstLeaf = false;
        expectNext = getBe32(p + 4);
        for (std::uint32_t i = 0; i < count; ++i, ++rank) {
            const std::uint8_t* e = p + kNodeHeader + i * es;
            if (previousKey && std::memcmp(previousKey, e, length) >= 0) return false;
            const std::uint8_t* before = previousKey;
            previousKey = e;
            const Locator at{getBe32(e + length), getBe16(e + length + 4)};
            if (at.offset == kHeapHeader) {
                // A heap block of its own, after the one before.
                if (rank > 0 && at.block <= place.block) return false;
                if (at.block < firstData_ || at.block >= blockCount_) return false;
                closeBlock(before);
                entries.resize(entries.size() + entry);
                std::uint8_t* b = entries.data() + entries.size() - entry;
                std::memcpy(b, e, length);
                std::memcpy(b + length, &at.block, 4);
                prints.resize(prints.size() + printBytes);
                ++blocks;
                inBlock = 0;
            } else if (rank == 0 || at.block != place.block || at.offset != place.offset + slot ||
                       inBlock >= perBlock) {
                return false;
            }
            const std::uint16_t print = keyPrint(e, length);
            std::memcpy(prints.data() + (blocks - 1) * printBytes + 2 * inBlock, &print, 2);
            ++inBlock;
            place = at;
        }
        // The block in hand goes: the last key is kept for the next leaf.
        if (count > 0) {
            lastKey.assign(reinterpret_cast<const char*>(previousKey), length);
            previousKey = reinterpret_cast<const std::uint8_t*>(lastKey.data());
        }
        return true;
    };
    if (!walk(walk, k.root, 0, nullptr, nullptr) || expectNext != 0 || rank != records_ ||
        blocks == 0)
        return false;
    closeBlock(previousKey);
    heapLevels_.clear();
    const char* below = reinterpret_cast<const char*>(entries.data());
    for (std::size_t count = blocks, stride = entry; count > kHeapGroup; stride = length) {
        Bytes level;
        for (std::size_t i = 0; i < count; i += kHeapGroup)
            level.append(below + i * stride, length);
        heapLevels_.push_back(std::move(level));
        below = heapLevels_.back().data();
        count = heapLevels_.back().size() / length;
    }
    heapEntries_ = std::move(entries);
    heapPrints_ = std::move(prints);
    heapEntry_ = entry;
    heapPrintBytes_ = printBytes;
    heapBlockCount_ = blocks;
    heapKeyAt_ = k.parts[0].position;
    heapKeyLength_ = length;
    return true;
}

// The heap block that the list puts the key in is read (alone, unless the
// cache has it or it goes on a run of blocks read in order) and checked as
// the list describes it; its records are in key order.
RFM_HOT RecordReply IndexedFile::readThroughHeapIndex(RecordRequest& r) {
    const std::uint32_t length = heapKeyLength_;
    const std::uint8_t* entries = heapEntries_.data();
    // The last block whose first key is not above the key, level by level
    // (the keys of each group asked for at once). Below the top, the group's
    // first key is the one found above, not above the key.
    // Level 0 is the blocks' entries, which start with their first keys.
    auto keysAt = [&](std::size_t level) {
        return level == 0 ? entries
                          : reinterpret_cast<const std::uint8_t*>(heapLevels_[level - 1].data());
    };
    auto countAt = [&](std::size_t level) {
        return level == 0 ? heapBlockCount_ : heapLevels_[level - 1].size() / length;
    };
    std::size_t level = heapLevels_.size(), lo = 0, hi = countAt(level);
    for (;; --level) {
        const std::uint8_t* keys = keysAt(level);
        const std::size_t stride = level == 0 ? heapEntry_ : length;
        for (std::size_t b = lo * stride; b < hi * stride; b += 64) __builtin_prefetch(keys + b);
        const std::size_t past = firstKeyPast(keys, stride, lo, hi, wanted_, length, false);
        if (past == 0) return fail(kNotFound);
        lo = past - 1;
        if (level == 0) break;
        lo *= kHeapGroup;
        hi = std::min(countAt(level - 1), lo + kHeapGroup);
    }
    const std::size_t index = lo;
    const std::uint8_t* entry = entries + index * heapEntry_;
    const std::uint32_t number = loadAs<std::uint32_t>(entry + length);
    const std::uint16_t field = loadAs<std::uint16_t>(entry + length + 4);
    const std::uint32_t count = field & ~kHeapNumbered;
    const std::uint8_t* prints = heapPrints_.data() + index * heapPrintBytes_;
    const std::uint32_t head = 4 + 8 * seqCount_;
    const std::uint32_t slot = head + maxLength_;
    const std::uint32_t at = head + heapKeyAt_;
    const auto* key = reinterpret_cast<const std::uint8_t*>(wanted_.data());
    // From anywhere (not the block of the last read or the one after it):
    // the one slot that holds the key if any does is read alone and taken
    // when it holds the key and a whole record. In a numbered block that
    // slot is the key's number less the first key's; in any other, it is
    // the one slot whose key has the key's print. Any other answer (no such
    // slot: not in the file; more than one; a slot that does not hold the
    // key) is found from the whole block, read and checked.
    const bool near = index == heapLastIndex_ || index == heapLastIndex_ + 1;
    heapLastIndex_ = index;
    if (!near) {
        std::uint32_t candidate = 0, matches = 0;
        std::uint64_t wantedNumber = 0, firstNumber = 0;
        if ((field & kHeapNumbered) && keyNumber(key, length, &wantedNumber) &&
            keyNumber(entry, length, &firstNumber) && wantedNumber - firstNumber < count) {
            candidate = static_cast<std::uint32_t>(wantedNumber - firstNumber);
            matches = 1;
        } else {
            matches = printMatches(prints, count, keyPrint(key, length), &candidate);
            if (matches == 0) return fail(kNotFound);
        }
        std::uint8_t* bytes = slotInline_;
        if (slot > sizeof slotInline_) {
            slotBytes_.resize(slot);
            bytes = slotBytes_.data();
        }
        const std::uint64_t offset =
            std::uint64_t{number} * blockSize_ + kHeapHeader + std::uint64_t{candidate} * slot;
        if (matches == 1 && file_.readRaw(offset, bytes, slot) == static_cast<long>(slot)) {
            const std::uint8_t* s = bytes;
            if (getBe16(s) == maxLength_ && getBe16(s + 2) == maxLength_ &&
                sameBytes(s + at, wanted_.data(), length)) {
                // The record of the key: the prime key, checked.
                setBytes(found_, s + at, length);
                positionAt(0, found_, false);
                setBytes(currentPrime_, found_.data(), length);
                std::memcpy(r.area, s + head, maxLength_);
                haveCurrent_ = true;
                return {kOk, maxLength_};
            }
        }
    }
    const std::uint16_t print = keyPrint(key, length);
    const Key& k = keys_[0];
    const std::uint32_t used = kHeapHeader + count * slot;
    const std::uint8_t* p = blockOnce(number, used);
    if (!p) return fail(kBadStructure);
    auto keyOfSlot = [&](std::uint32_t i) { return p + kHeapHeader + i * slot + at; };
    if (p[0] != 'H' || getBe16(p + 2) != count || getBe16(p + 4) != used ||
        !sameBytes(keyOfSlot(0), entry, length)) {
        damaged();
        return fail(kBadStructure);
    }
    const auto from = static_cast<std::uint32_t>(
        firstKeyPast(keyOfSlot(0), slot, 0, count, wanted_, length, true));
    if (from == count || compare(keyOfSlot(from), wanted_, length) != 0) {
        // Not there, in a block whose keys ascend and are those of the
        // leaves (as far as their prints tell).
        for (std::uint32_t i = 0; i < count; ++i)
            if ((i > 0 && std::memcmp(keyOfSlot(i - 1), keyOfSlot(i), length) >= 0) ||
                printAt(prints, i) != keyPrint(keyOfSlot(i), length)) {
                damaged();
                return fail(kBadStructure);
            }
        return fail(kNotFound);
    }
    // The record of a key that the leaves have (as far as its print tells).
    const std::uint8_t* s = p + kHeapHeader + from * slot;
    const std::uint16_t recordLength = getBe16(s + 2);
    if (printAt(prints, from) != print || getBe16(s) != maxLength_ || recordLength != maxLength_) {
        damaged();
        return fail(kBadStructure);
    }
    setBytes(found_, keyOfSlot(from), length);
    positionAt(0, found_, false);
    return deliverSlot(s, recordLength, r, k, found_);
}

RecordReply IndexedFile::start(RecordRequest& r) {
    if (Status s = unposition(r.keyNumber); !s.ok()) return {s};
    const Key& k = keys_[r.keyNumber];
    Bytes key = keyOf(k, r.area);
    Bytes from = key;
    bool after = r.relation == kStartGreater;
    if (k.duplicates) from.append(8, after ? '\xFF' : '\0');
    Bytes found;
    Locator loc;
    if (!seek(k, from, after, &found, &loc) ||
        (r.relation == kStartEqual && found.compare(0, k.length, key) != 0))
        return fail(kNotFound);
    positionAt(r.keyNumber, found, true);
    return {kOk};
}

RecordReply IndexedFile::write(RecordRequest& r) {
    if (Status s = checkWrite(); !s.ok()) return {s};
    if (!error_.ok()) return {error_};
    std::uint32_t length = 0;
    if (Status s = recordLength(r, &length); !s.ok()) return {s};
    Bytes found;
    Locator loc;
    for (const Key& k : keys_)
        if (!k.duplicates && findEqual(k, keyOf(k, r.area), &found, &loc))
            return fail(kDuplicateKey);
    if (!error_.ok()) return {error_};
    std::vector<std::uint64_t> seqs(seqCount_);
    for (auto& s : seqs) s = ++dupCounter_;
    if (!storeRecord(r.area, length, seqs, &loc)) return {error_};
    for (Key& k : keys_) {
        const Bytes comp = compOf(k, r.area, seqs.data());
        if (&k == &keys_[0] && file_.mode() == PagedFile::Mode::Output && !outOfOrder_) {
            if (records_ > 0 && compare(reinterpret_cast<const std::uint8_t*>(lastWritten_.data()),
                                        comp, k.compLength) > 0)
                outOfOrder_ = true;
            setBytes(lastWritten_, comp.data(), comp.size());
        }
        if (!insert(k, comp, loc)) return {error_};
    }
    ++records_;
    return {kOk};
}

RecordReply IndexedFile::rewriteAt(Locator loc, RecordRequest& r) {
    std::uint32_t length = 0;
    if (Status s = recordLength(r, &length); !s.ok()) return {s};
    std::vector<std::uint8_t> old;
    std::vector<std::uint64_t> oldSeqs;
    std::uint16_t capacity = 0;
    if (!readRecord(loc, &old, &oldSeqs, &capacity)) return {error_};
    if (old.size() < maxLength_) old.resize(maxLength_, 0);
    std::vector<std::uint64_t> seqs = oldSeqs;
    std::vector<bool> moved(keys_.size());
    for (std::uint32_t i = 0; i < keys_.size(); ++i) {
        const Key& k = keys_[i];
        Bytes now = keyOf(k, r.area);
        moved[i] = now != keyOf(k, old.data());
        if (!moved[i]) continue;
        Bytes found;
        Locator other;
        if (!k.duplicates && findEqual(k, now, &found, &other)) return fail(kDuplicateKey);
        if (!error_.ok()) return {error_};
        if (k.duplicates) seqs[k.seqIndex] = ++dupCounter_;  // goes after the equal keys
    }
    Locator now = loc;
    if (length <= capacity) {
        std::uint8_t* p = block(loc.block, true);
        if (!p) return {error_};
        std::uint8_t* s = p + loc.offset;
        putBe16(s + 2, static_cast<std::uint16_t>(length));
        for (int i = 0; i < seqCount_; ++i) putBe64(s + 4 + 8 * i, seqs[i]);
        std::memcpy(s + 4 + 8 * seqCount_, r.area, length);
        changed_ = true;
    } else if (!freeRecord(loc) || !storeRecord(r.area, length, seqs, &now)) {
        return {error_};
    }
    for (std::uint32_t i = 0; i < keys_.size(); ++i) {
        Key& k = keys_[i];
        Bytes before = compOf(k, old.data(), oldSeqs.data());
        if (moved[i]) {
            if (!erase(k, before) || !insert(k, compOf(k, r.area, seqs.data()), now))
                return {error_};
        } else if (!(now == loc) && !relocate(k, before, now)) {
            return {error_};
        }
    }
    haveCurrent_ = false;
    return {kOk};
}

RecordReply IndexedFile::rewriteCurrent(RecordRequest& r) {
    if (Status s = checkUpdate(); !s.ok()) return {s};
    if (!error_.ok()) return {error_};
    if (!haveCurrent_) return {kNoCurrentRecord};
    const Key& prime = keys_[0];
    if (currentPrime_.compare(0, prime.length, keyOf(prime, r.area)) != 0) return {kKeySequence};
    Bytes found;
    Locator loc;
    if (!seek(prime, currentPrime_, false, &found, &loc) || found != currentPrime_)
        return fail(kNoCurrentRecord);
    return rewriteAt(loc, r);
}

RecordReply IndexedFile::rewriteByKey(RecordRequest& r) {
    if (Status s = checkUpdate(); !s.ok()) return {s};
    if (!error_.ok()) return {error_};
    Bytes found;
    Locator loc;
    if (!findEqual(keys_[0], keyOf(keys_[0], r.area), &found, &loc)) return fail(kNotFound);
    return rewriteAt(loc, r);
}

RecordReply IndexedFile::eraseAt(Locator loc) {
    std::vector<std::uint8_t> old;
    std::vector<std::uint64_t> seqs;
    if (!readRecord(loc, &old, &seqs, nullptr)) return {error_};
    if (old.size() < maxLength_) old.resize(maxLength_, 0);
    for (const Key& k : keys_)
        if (!erase(k, compOf(k, old.data(), seqs.data()))) return {error_};
    if (!freeRecord(loc)) return {error_};
    if (records_ > 0) --records_;
    haveCurrent_ = false;
    return {kOk};
}

RecordReply IndexedFile::deleteCurrent(RecordRequest&) {
    if (Status s = checkUpdate(); !s.ok()) return {s};
    if (!error_.ok()) return {error_};
    if (!haveCurrent_) return {kNoCurrentRecord};
    Bytes found;
    Locator loc;
    if (!seek(keys_[0], currentPrime_, false, &found, &loc) || found != currentPrime_)
        return fail(kNoCurrentRecord);
    return eraseAt(loc);
}

RecordReply IndexedFile::deleteByKey(RecordRequest& r) {
    if (Status s = checkUpdate(); !s.ok()) return {s};
    if (!error_.ok()) return {error_};
    Bytes found;
    Locator loc;
    if (!findEqual(keys_[0], keyOf(keys_[0], r.area), &found, &loc)) return fail(kNotFound);
    return eraseAt(loc);
}

}  // namespace

std::unique_ptr<CobolFile> makeIndexedFile() {
    return std::make_unique<IndexedFile>();
}

}  // namespace rfm
