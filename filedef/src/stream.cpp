// The record stream: records move one at a time between the file and the
// caller's record area through the caller's I/O buffer.
//
// Stored form of a record (both generations):
//   0  2  record length, head included, big-endian
//   2  2  record kind, two EBCDIC letters in reading order (HD = 0xC8 0xC4)
// Records follow each other without gaps; a length or kind of 0 marks the
// end of the stored data (the rest of the last block is zero-filled).
// Records longer than the buffer and than 8,200 bytes reach the caller as
// their 4-byte head only.
#include <algorithm>

#include "ffd.h"

namespace ffd {
namespace {

struct Fields {
    std::uint16_t kind;
    std::initializer_list<int> w16;
    std::initializer_list<int> w32;
};

// Binary fields of the old generation, by kind.
const Fields kOldFields[] = {
    {K("HD"), {20, 22, 48, 50, 58, 60}, {68}},
    {K("FL"), {30, 32}, {36, 40, 44, 48, 52}},
    {K("IT"), {28, 30, 54, 58}, {}},
    {K("IG"), {28, 30, 54, 58}, {}},
    {K("XT"), {28, 30, 54, 58}, {}},
    {K("XG"), {28, 30, 54, 58}, {}},
    {K("MT"), {28, 30, 54, 58}, {}},
    {K("RT"), {28, 30, 54, 58}, {}},
    {K("RG"), {28, 30, 54, 58}, {}},
    {K("IX"), {10}, {}},
    {K("IY"), {10}, {}},
    {K("FR"), {30, 32}, {}},
    {K("VR"), {4}, {}},
};

std::int32_t RecLen(const unsigned char* p) {
    return Be16(p);
}

bool FromWorkFile(FfdFileBlock* b) {
    return b->definitionKind == 1 && b->newGeneration == 0 && b->workFileHandle > 0;
}

}  // namespace

int fill_buffer(FfdFileBlock* b) {
    return FromWorkFile(b) ? work_fill(b) : refill(b);
}

void turn_old(unsigned char* rec, bool toProcessor) {
    std::uint16_t kind = Word(rec + 2);
    std::int32_t len = toProcessor ? Be16(rec) : Le16(rec);
    Swap16(rec);
    for (const Fields& f : kOldFields) {
        if (f.kind != kind) continue;
        for (int o : f.w16)
            if (o + 2 <= len) Swap16(rec + o);
        for (int o : f.w32)
            if (o + 4 <= len) Swap32(rec + o);
    }
}

std::int32_t read_loop(FfdFileBlock* b, unsigned char* buffer, std::int32_t count) {
    std::int32_t total = 0;
    while (total < count) {
        std::int32_t n = file_read(b, buffer + total, count - total);
        if (n < 0) {
            fetch_error(b);
            return -1;
        }
        if (n == 0) break;
        total += n;
    }
    b->fileState |= 2;
    return total;
}

int write_loop(FfdFileBlock* b, const unsigned char* buffer, std::int32_t count) {
    if (count <= 0) return 1;
    if (file_write(b, buffer, count) != count) {
        fetch_error(b);
        b->writeFailure = 4;
        return -1;
    }
    b->fileState |= 4;
    return 1;
}

int refill(FfdFileBlock* b) {
    // Keep the unread tail at the start of the buffer and read as many bytes
    // as were consumed behind it.
    std::int32_t keep = 0;
    if (b->bufferFill != 0) {
        keep = std::max(0, b->bufferFill - b->bufferPos);
        std::memmove(b->ioBuffer, b->ioBuffer + b->bufferPos, static_cast<size_t>(keep));
    }
    b->bufferPos = 0;
    b->bufferFill = keep;
    if (b->streamState & 1) return 0;
    std::int32_t want = b->ioBufferSize - keep;
    std::int32_t n = read_loop(b, b->ioBuffer + keep, want);
    if (n < 0) return -1;
    if (n < want) b->streamState = static_cast<std::uint8_t>((b->streamState & 4) | 1);
    if (n == 0) return 0;
    b->bufferFill = n + keep;
    return b->bufferFill;
}

int write_back(FfdFileBlock* b) {
    if (!b->rewritePending) return 1;
    if (file_seek(b, -static_cast<std::int64_t>(b->bufferFill), 1) == -1) {
        fetch_error(b);
        return -1;
    }
    if (write_loop(b, b->ioBuffer, b->bufferFill) < 0) return -1;
    b->rewritePending = 0;
    return 1;
}

namespace {

// Reads a record longer than the buffer (input mode): its first part is in
// the buffer from bufferPos; the rest follows in the file. The parts are
// copied to the record area, or only its head when it is over 8,200 bytes.
int ReadLong(FfdFileBlock* b, std::int32_t len, std::int32_t* copied) {
    std::int32_t avail = b->bufferFill - b->bufferPos;
    bool big = len > kRecordAreaSize;
    b->recordLength = len;
    b->recordRemainder = len - avail;
    *copied = big ? 4 : avail;
    std::memcpy(b->recordArea, b->ioBuffer + b->bufferPos, static_cast<size_t>(*copied));
    while (b->recordRemainder > b->ioBufferSize) {
        std::int32_t n = read_loop(b, b->ioBuffer, b->ioBufferSize);
        if (n < 0) return -1;
        if (n < b->ioBufferSize) return -1;  // the file ends inside the record
        if (!big) {
            std::memcpy(b->recordArea + *copied, b->ioBuffer, static_cast<size_t>(n));
            *copied += n;
        }
        b->recordRemainder -= b->ioBufferSize;
    }
    std::int32_t n = read_loop(b, b->ioBuffer, b->ioBufferSize);
    if (n < 0) return -1;
    if (n < b->ioBufferSize) b->streamState = static_cast<std::uint8_t>((b->streamState & 4) | 1);
    if (n < b->recordRemainder) return -1;
    b->bufferFill = n;
    b->bufferPos = b->recordRemainder;
    if (big) b->recordRemainder = 0;
    return 1;
}

int ReadOnce(FfdFileBlock* b) {
    // Name records queued by the conversion of the record before.
    if (!b->newGeneration && !b->nameForm && !b->namesToCaller && b->queueState &&
        b->queuedRecords) {
        const unsigned char* slot = b->queuedRecords + (b->queueState == 2 ? 92 : 0);
        std::int32_t len = std::min<std::int32_t>(Le16(slot), 92);
        std::memcpy(b->recordArea, slot, static_cast<size_t>(len));
        b->queueState = b->queueState == 2 ? 0 : static_cast<std::uint8_t>(b->queueState - 1);
        return 1;
    }
    if (b->bufferFill == 0) {
        // A rewrite runs once; a summary call may have run it already.
        if (b->definitionKind == 1 && b->kindFilter == 0 && b->rewriteWanted == 1 &&
            b->newGeneration && b->workFileHandle == 0) {
            int r = rewrite(b, nullptr);
            if (r < 0) return r;
            b->newGeneration = 0;
        }
        int r = fill_buffer(b);
        if (r <= 0) return r;
    }
    for (;;) {
        std::int32_t avail = b->bufferFill - b->bufferPos;
        if (avail < 4 || avail < RecLen(b->ioBuffer + b->bufferPos)) {
            if (b->openMode == 1 && write_back(b) < 0) return -1;
            if (b->bufferPos > 0) {
                int r = fill_buffer(b);
                if (r < 0) return r;
                if (r == 0) {
                    // Nothing more to read: what is left must be the zero fill
                    // (a record cut off by the end of the file is damage).
                    avail = b->bufferFill - b->bufferPos;
                    if (avail >= 2 && RecLen(b->ioBuffer + b->bufferPos) != 0 &&
                        !(b->streamState & 4) && !FromWorkFile(b))
                        return -1;
                    return 0;
                }
                avail = b->bufferFill - b->bufferPos;
            }
        }
        unsigned char* at = b->ioBuffer + b->bufferPos;
        std::int32_t len = avail >= 2 ? RecLen(at) : 0;
        std::uint16_t kind = avail >= 4 ? Word(at + 2) : 0;
        std::int32_t copied = 0;
        bool isLong = false;
        if (len == 0 || kind == 0) return (b->streamState & 4) ? 0 : -1;
        if (len < 4) return -1;
        if (len <= avail) {
            b->recordLength = len;
            b->bufferPos += len;
        } else if (b->openMode == 0 && len > b->ioBufferSize) {
            if (ReadLong(b, len, &copied) < 0) return -1;
            isLong = true;
        } else {
            return -1;  // the file ends inside the record
        }
        // The end record of an old-generation stream (a work file's too) is
        // delivered; the next read gives the end.
        if (!b->newGeneration && kind == K("EN")) b->streamState |= 4;
        if (b->kindFilter) {
            std::uint32_t bit = 0;
            const std::pair<std::uint16_t, std::uint32_t> bits[] = {
                {K("IT"), 0x1},   {K("IG"), 0x2},   {K("XT"), 0x4},    {K("XG"), 0x8},
                {K("RT"), 0x10},  {K("RG"), 0x20},  {K("MT"), 0x40},   {K("IX"), 0x100},
                {K("DS"), 0x200}, {K("HS"), 0x400}, {K("EX"), 0x1000}, {K("ET"), 0x2000},
                {K("IY"), 0x4000}};
            for (auto [k, v] : bits)
                if (k == kind) bit = v;
            if (!(bit & b->kindFilter)) {
                if (kind == K("FR") && !isLong) {
                    b->bufferPos -= len;
                    return 2;
                }
                continue;
            }
        }
        if (isLong) {
            std::int32_t rest = std::min(b->recordRemainder, kRecordAreaSize - copied);
            if (rest > 0)
                std::memcpy(b->recordArea + copied, b->ioBuffer, static_cast<size_t>(rest));
        } else if (len > kRecordAreaSize) {
            std::memcpy(b->recordArea, at, 4);  // no caller's area holds more
        } else {
            std::memcpy(b->recordArea, at, static_cast<size_t>(len));
        }
        unsigned char* rec = b->recordArea;
        bool whole = !isLong && len <= kRecordAreaSize;
        if (b->newGeneration) {
            Swap16(rec);
        } else if (whole || (isLong && len <= kRecordAreaSize)) {
            turn_old(rec, true);
        } else {
            Swap16(rec);
        }
        if (!b->newGeneration && kind == K("FL") && len >= 60) {
            choose_directions(b, false, rec[56]);
            b->fileCodeSet = rec[56];
            b->nameForm = rec[58];
        }
        if (len <= kRecordAreaSize) {
            int r = b->newGeneration ? convert_new_record(b, false) : convert_old(b, false);
            if (r < 0) return -1;
        }
        return 1;
    }
}

}  // namespace

int read_record(FfdFileBlock* b) {
    int r = ReadOnce(b);
    if (r == -1) store_errno(b);
    return r;
}

int write_record(FfdFileBlock* b) {
    unsigned char* rec = b->recordArea;
    if (b->openMode != 1 && b->streamState != 2) {
        b->bufferPos = b->bufferFill = b->recordLength = b->recordRemainder = 0;
        b->streamState = 2;
        // A new-generation definition is recognised by its first record.
        if (b->openMode == 2 && Word(rec + 2) == K("MG") && rec[4] == 0x40 && rec[5] == 0x40)
            b->newGeneration = 1;
        choose_directions(b, true, map_code_set(b->callerCodeSet));
    }
    std::int32_t len = Le16(rec);
    if (len < 4 || len > kRecordAreaSize) {
        errno = EINVAL;
        store_errno(b);
        return -1;
    }
    std::uint16_t kind = Word(rec + 2);
    if (!b->newGeneration && kind == K("FL") && len >= 60) {
        b->fileCodeSet = rec[56];
        b->nameForm = rec[58];
        if ((b->writeConversion == 1 || b->writeConversion == 4) && rec[58] == 0) {
            errno = EINVAL;
            store_errno(b);
            return -1;
        }
    }
    int r = b->newGeneration ? convert_new_record(b, true) : convert_old(b, true);
    if (r < 0) {
        store_errno(b);
        return -1;
    }
    len = Le16(rec);  // the conversion may have changed it
    if (b->newGeneration)
        Swap16(rec);
    else
        turn_old(rec, false);
    if (b->openMode == 1) {
        // The record replaces the one just read, which has its length.
        if (len != b->recordLength || b->bufferPos < len) {
            errno = EINVAL;
            store_errno(b);
            return -1;
        }
        b->bufferPos -= len;
        std::memcpy(b->ioBuffer + b->bufferPos, rec, static_cast<size_t>(len));
        b->bufferPos += len;
        b->rewritePending = 1;
        return 1;
    }
    std::int32_t off = 0;
    if (b->bufferPos + len > b->ioBufferSize) {
        if (b->bufferPos > 0 && write_loop(b, b->ioBuffer, b->bufferPos) < 0) {
            store_errno(b);
            return -1;
        }
        b->bufferPos = 0;
        while (len - off > b->ioBufferSize) {
            std::memcpy(b->ioBuffer, rec + off, static_cast<size_t>(b->ioBufferSize));
            if (write_loop(b, b->ioBuffer, b->ioBufferSize) < 0) {
                store_errno(b);
                return -1;
            }
            off += b->ioBufferSize;
        }
    }
    std::memcpy(b->ioBuffer + b->bufferPos, rec + off, static_cast<size_t>(len - off));
    b->bufferPos += len - off;
    return 1;
}

}  // namespace ffd
