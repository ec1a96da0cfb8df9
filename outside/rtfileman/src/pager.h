// A data file seen as numbered pages through a bounded cache, with the file's
// lock and its crash safety.
//
// Crash safety:
// - A file opened for output is built under "<name>.rfmtmp" and renamed over
//   the data file when it is closed, so a crash leaves the old file as it was,
//   and a file being made has no name of its own before it is complete.
// - A file opened for update keeps a rollback journal "<name>.rfmjnl": before
//   a page that existed at open time is first overwritten, its original image
//   is appended to the journal and the journal is synced. Closing syncs the
//   file and deletes the journal. The next open that finds a journal (its
//   writer died) copies the original images back and cuts the file to its
//   original size, so the file is again as it was at its last close.
//
//   Journal: "RFMJRNL1", page size (32-bit LE), original size (64-bit LE),
//   then entries of page number (32-bit LE), the page image, and an FNV-1a
//   checksum (32-bit LE) of both; an entry that does not check ends it.
//
// Cache: pages are read with pread, so the system's own page cache keeps the
// file; this cache holds what that one cannot: the pages in use (the inner
// blocks of an indexed file's trees are used by every lookup, so they stay),
// and changed pages until they are written out. It keeps at most 40 MB
// whatever the file's size: when it passes that bound between requests, the
// pages used least recently go, the changed ones written back (and journaled
// first, for an update). A file that fits in the cache, or a run of pages
// read in order, comes in reads of up to 128 KB; the unchanged pages that a
// reader going through a sequential file has passed leave it at once. For a
// file opened for input and larger than the cache, a page that is only looked
// at once (a record's heap block, read by key from anywhere) is read alone,
// without the cache; and once the cache is full, most pages read from no run
// are read alone too, so that a reader going round more pages than the cache
// holds still finds the ones it keeps. The
// memory of a closed file's cache is kept (given up to the system when it
// runs short) for the next file the process opens.
//
// Sharing: the data file carries an flock lock for as long as it is open,
// shared for a reader that allows others, exclusive otherwise. A lock that
// cannot be had at once is refused with status 93-02.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common.h"

namespace rfm {

// The most the page cache of an open file holds.
constexpr std::size_t kCacheBytes = std::size_t{40} << 20;
// The size of the largest slabs the cache cuts its page buffers from.
constexpr std::size_t kSlabBytes = std::size_t{2} << 20;

class PagedFile {
  public:
    enum class Mode { Input, Output, Update };

    PagedFile() = default;
    ~PagedFile();
    PagedFile(const PagedFile&) = delete;
    PagedFile& operator=(const PagedFile&) = delete;

    Status open(const std::string& path, Mode mode, bool exclusive);
    // Must be called before the first page is used (default 4096).
    void setPageSize(std::uint32_t size) { pageSize_ = size; }
    std::uint32_t pageSize() const { return pageSize_; }

    // Raw read at a byte offset (for a header read before the page size is known).
    // Returns the bytes read, -1 on an I/O error.
    long readRaw(std::uint64_t offset, void* out, std::size_t length);

    // A page's bytes; null on an I/O error (status() says which). A page past
    // the end of the file is zero-filled. markDirty before changing it.
    std::uint8_t* page(std::uint32_t number) {
        // Most pages asked for are cached among the first ones: one array
        // access, without a call.
        if (number < direct_.size() && direct_[number].data && fd_ >= 0 && error_.ok()) {
            Frame& f = direct_[number];
            f.tick = ++tick_;
            return f.data;
        }
        return pageSlow(number);
    }
    // The first `length` bytes of a page for one look, valid until the next
    // call of pageOnce (or the next trim): a page the cache holds, or one that goes on a run
    // of pages read in order (which then comes with the pages after it, into
    // the cache), is taken from the cache; any other page of a file opened
    // for input is read alone into a buffer of its own and not cached, so
    // that pages asked for once each from all over a large file do not push
    // out of the cache the pages that are used again (the blocks of an
    // indexed file's trees). Null on an I/O error.
    const std::uint8_t* pageOnce(std::uint32_t number, std::uint32_t length);
    // A page's bytes for a caller that holds one page of a file opened for
    // input at a time (until its next call of pageToRead): as page, but once
    // the cache is full, only one in kAdmitEvery of the pages
    // that go on no run of pages read in order is taken into the cache; the
    // others are read into a buffer of their own (a page asked for again at
    // once is taken into the cache). A full cache then keeps
    // most of what it holds while a reader goes round a set of pages larger
    // than it (keyed reads all over a large file's leaves, in an order that
    // comes back to each leaf only after all the others), where a cache that
    // took every page in would keep none of the pages met again.
    std::uint8_t* pageToRead(std::uint32_t number) {
        if (number < direct_.size() && direct_[number].data && fd_ >= 0 && error_.ok()) {
            Frame& f = direct_[number];
            f.tick = ++tick_;
            return f.data;
        }
        return passBy(number) ? readAlone(number) : pageSlow(number);
    }
    std::uint8_t* pageForWrite(std::uint32_t number);
    // A page that the caller fills whole: its old bytes are not read (they
    // are left as the cache or zeros have them).
    std::uint8_t* pageToOverwrite(std::uint32_t number);
    // The most pages the cache keeps.
    std::size_t cachePages() const { return limitPages(); }
    // Asks the processor to fetch what a later lookup of the page reads.
    void prefetchFrame(std::uint32_t number) const {
        if (number < direct_.size()) __builtin_prefetch(&direct_[number]);
    }
    // A page's bytes when the cache holds it, else null; reads nothing.
    const std::uint8_t* peek(std::uint32_t number) {
        if (fd_ < 0) return nullptr;
        if (number < direct_.size()) return direct_[number].data;
        const Frame* f = cached(number);
        return f ? f->data : nullptr;
    }

    // Byte access for the record files: size is the file's logical length.
    std::uint64_t size() const { return size_; }
    void setSize(std::uint64_t size) { size_ = size; }
    bool read(std::uint64_t offset, void* out, std::size_t length);
    bool write(std::uint64_t offset, const void* data, std::size_t length);
    // The bytes from offset to the end of its page (or of the file): *available
    // of them; null on an I/O error.
    const std::uint8_t* span(std::uint64_t offset, std::size_t* available);
    // A lower bound of the first byte from offset on that may not be zero:
    // the bytes before it are all zero (holes of a sparse file are skipped).
    std::uint64_t nextData(std::uint64_t offset);

    // The caller is done with the pages before page number: those it did not
    // change leave the cache, so that a file read from start to end goes
    // through a few buffers used again and again instead of keeping every
    // page it passed (a page asked for again is read again).
    void passed(std::uint32_t number);
    // Keeps the cache near its bound; called between requests.
    void trim() {
        if (mode_ != Mode::Input || cachedPages_.size() > limitPages()) trimSlow();
    }
    // Writes everything back and makes it durable; ends the open.
    Status commit();
    // Ends the open without keeping what was written since it began.
    void abandon();

    Status status() const { return error_; }
    Mode mode() const { return mode_; }
    bool isOpen() const { return fd_ >= 0; }

  private:
    struct Frame {
        std::uint8_t* data = nullptr;  // a buffer of the page pool
        std::uint64_t tick : 63 = 0;
        std::uint64_t dirty : 1 = 0;
        std::uint32_t slot = 0;  // where the page is in cachedPages_
    };
    // Frees a slab; a 2 MB one is kept for the next open in this process.
    struct SlabFree {
        bool huge = false;
        void operator()(std::uint8_t* p) const;
    };
    std::uint8_t* pageSlow(std::uint32_t number);
    static constexpr std::uint32_t kAdmitEvery = 16;
    // Whether pageToRead reads the page without taking it into the cache.
    bool passBy(std::uint32_t number);
    std::uint8_t* readAlone(std::uint32_t number);
    void trimSlow();
    Frame* frame(std::uint32_t number);
    Frame* cached(std::uint32_t number);
    Frame* load(std::uint32_t number, bool read = true);
    std::uint8_t* takeBuffer();
    void drop(std::uint32_t number);
    bool flush(std::vector<std::pair<std::uint32_t, Frame*>>& frames);
    bool growPieces(std::uint64_t from, std::uint64_t to);
    void writeOut();
    std::size_t limitPages() const {
        if (capacityPages_) return std::max<std::size_t>(64, capacityPages_);
        return kCacheBytes / pageSize_;
    }
    bool journalPages(const std::vector<std::uint32_t>& pages);
    bool rollback(int fd);
    void fail(Status s);
    void closeFds();

    std::string path_;
    std::string tempPath_;
    std::string journalPath_;
    Mode mode_ = Mode::Input;
    int fd_ = -1;      // the file that pages are read from and written to
    int lockFd_ = -1;  // the data file itself (locked); for output to a new name, fd_
    int journalFd_ = -1;
    std::uint32_t pageSize_ = 4096;
    std::uint64_t size_ = 0;
    std::uint64_t diskSize_ = 0;
    std::uint64_t originalSize_ = 0;
    std::unordered_set<std::uint32_t> journaled_;
    // The frames of the first kDirectPages pages sit in an array by page
    // number (a page is cached when its frame has data), so that the usual
    // lookup is one array access; the pages beyond are in a map.
    static constexpr std::uint32_t kDirectPages = 1u << 19;
    std::vector<Frame> direct_;
    std::unordered_map<std::uint32_t, Frame> far_;
    std::vector<std::uint32_t> cachedPages_;  // the numbers of the cached pages
    // The page after the last read of each of two runs of pages read in
    // order, the one read last in recentRun_: a reader of an indexed file in
    // key order goes through its heap in order while it reads the leaves
    // from anywhere between, and the leaves must not end the heap's run.
    std::uint64_t nextRead_[2] = {~std::uint64_t{0}, ~std::uint64_t{0}};
    int recentRun_ = 0;
    // The page that pageOnce read last without the cache, and the one that
    // pageToRead did (while the flag says that the buffer holds it).
    std::vector<std::uint8_t> once_, alone_;
    std::uint32_t onceNumber_ = 0, aloneNumber_ = 0;
    bool onceRead_ = false, aloneRead_ = false;
    std::uint32_t passedBy_ = 0;     // the pages pageToRead did not take in
    std::uint32_t passed_ = 0;       // the pages before it were passed
    std::size_t dirtied_ = 0;        // pages changed since the last write-out
    std::uint64_t writtenTick_ = 0;  // the tick of the last write-out
    // Calls visit(number, frame) for every cached page.
    template <class Visit>
    void forEachFrame(Visit visit) {
        for (std::uint32_t number : cachedPages_) visit(number, *cached(number));
    }
    // Page buffers are cut from slabs that grow to 2 MB (backed by huge pages
    // where the system gives them, which keeps a large cache's random access
    // cheap); buffers of dropped pages are used again.
    std::vector<std::unique_ptr<std::uint8_t, SlabFree>> slabs_;
    std::vector<std::uint8_t*> spare_;
    std::size_t slabPages_ = 0;
    std::uint64_t tick_ = 0;
    std::size_t capacityPages_ = 0;  // RTFILEMAN_CACHE_PAGES, for tests of the write-out paths
    Status error_ = kOk;
};

// The folder of a path ("." when it has none), for syncing a rename.
std::string folderOf(const std::string& path);
void syncFolder(const std::string& path);

}  // namespace rfm
