// Record input: the buffered plain-file reader (fixed-length blocks or lines),
// the COBOL record step, byte-order-mark removal and the CSV field reader.
#include <algorithm>
#include <cstring>

#include "recio/cobfile.h"
#include "convcodes/codetables.h"
#include "convcodes/jiscodes.h"
#include "hvcommon/message.h"
#include "run.h"

namespace convcore {

namespace {

// Refills the buffer when its bytes are used up: 1 data, 0 end of file, -1 failure.
int Fill(void* hwnd, HVInputBuffer* b, HVFileBlock* file) {
    if (b->pos < b->valid) return 1;
    if (b->eof) return 0;
    int32_t count = kInputBlock;
    int r = HVReadBlock(file, b->data.data(), &count);
    if (r < 0) {
        HVFileError(hwnd, file);
        return -1;
    }
    b->pos = 0;
    b->valid = count;
    if (count == 0) {
        b->eof = 1;
        return 0;
    }
    return 1;
}

}  // namespace

int ReadTextRecord(void* hwnd, const HVFileDef* def, uint8_t* record, int32_t* length,
                   HVInputBuffer* b, int32_t code, HVFileBlock* file) {
    *length = 0;
    if (b->data.empty()) b->data.resize(kInputBlock);
    if (def->recordAttr == 0) {
        const int32_t want = def->recordLength;
        int32_t got = 0;
        while (got < want) {
            int f = Fill(hwnd, b, file);
            if (f < 0) return -1;
            if (f == 0) break;
            int32_t n = std::min(want - got, b->valid - b->pos);
            std::memcpy(record + got, b->data.data() + b->pos, static_cast<size_t>(n));
            b->pos += n;
            got += n;
        }
        b->consumed += got;
        if (got == 0) return 1;
        if (got < want) std::memset(record + got, 0, static_cast<size_t>(want - got));
        *length = want;
        return 0;
    }
    // Lines: units of one byte, or two for the UCS-2 codes.
    const int unit = IsUcs2(code) ? 2 : 1;
    const bool big = IsBigEndian(code);
    auto unitIs = [&](const uint8_t* u, uint8_t ch) {
        if (unit == 1) return u[0] == ch;
        return big ? (u[0] == 0 && u[1] == ch) : (u[0] == ch && u[1] == 0);
    };
    const int32_t limit = def->recordLength > 0 ? def->recordLength : kMaxRecord;
    int64_t lineLength = 0;  // the whole line, also past what is kept
    bool lastWasCr = false;
    uint8_t pending[2];
    int pendingCount = 0;
    for (;;) {
        int f = Fill(hwnd, b, file);
        if (f < 0) return -1;
        if (f == 0) break;
        // Gather one unit (a unit may straddle two buffer fills).
        while (pendingCount < unit && b->pos < b->valid) pending[pendingCount++] = b->data[b->pos++];
        if (pendingCount < unit) continue;
        pendingCount = 0;
        b->consumed += unit;
        if (unitIs(pending, 0x1A)) {
            // End-of-file mark: nothing after it is read.
            b->eof = 1;
            b->pos = b->valid;
            break;
        }
        if (unitIs(pending, 0x0A)) {
            if (def->delimiter == HV_RDLM_CRLF && lastWasCr) lineLength -= unit;
            *length = static_cast<int32_t>(std::min<int64_t>(lineLength, limit));
            return 0;
        }
        // Bytes past the record length are skipped (the rest of the line).
        if (lineLength + unit <= limit) {
            std::memcpy(record + lineLength, pending, static_cast<size_t>(unit));
        }
        lineLength += unit;
        lastWasCr = unitIs(pending, 0x0D);
    }
    // A file that ends inside a two-byte unit is not UCS-2 text: its last
    // byte is no character and is not dropped unseen.
    if (pendingCount > 0) {
        HVMessageBox(hwnd, 3, "The input file ends inside a character.");
        return -1;
    }
    if (lineLength == 0) return 1;
    *length = static_cast<int32_t>(std::min<int64_t>(lineLength, limit));
    return 0;
}

int TakeFixedRecord(void* hwnd, const HVFileDef* def, HVInputBuffer* b, HVFileBlock* file,
                    const uint8_t** record) {
    *record = nullptr;
    const int32_t want = def->recordLength;
    if (def->recordAttr != 0 || want <= 0) return 0;
    if (b->data.empty()) b->data.resize(kInputBlock);
    const int f = Fill(hwnd, b, file);
    if (f <= 0) return f;
    if (b->valid - b->pos < want) return 0;
    *record = b->data.data() + b->pos;
    b->pos += want;
    b->consumed += want;
    return 0;
}

int ReadCobolRecord(void* hwnd, uint8_t* record, int32_t* length) {
    RunState& run = Run();
    int r = CobFileReadNext(run.cobIn, record, 1);
    if (r < 0) {
        if ((run.cobIn->lastError >> 24) == 0x10) return 1;
        char text[256];
        CobFileMessage(text);
        HVMessageBox(hwnd, 402, text);
        return -1;
    }
    *length = r > kMaxRecord ? kMaxRecord : r;
    run.inBuffer.consumed += *length;
    return 0;
}

int32_t RemoveByteOrderMark(HVRunWork* work, int32_t code) {
    const uint8_t* r = work->in.data();
    int32_t n = 0;
    if ((code == 4 || code == 8) && work->inLength >= 2 && r[0] == 0xFF && r[1] == 0xFE) n = 2;
    if (code == 7 && work->inLength >= 2 && r[0] == 0xFE && r[1] == 0xFF) n = 2;
    if (code == 9 && work->inLength >= 3 && r[0] == 0xEF && r[1] == 0xBB && r[2] == 0xBF) n = 3;
    if (n == 0) return 0;
    std::memmove(work->in.data(), work->in.data() + n, static_cast<size_t>(work->inLength - n));
    std::memset(work->in.data() + work->inLength - n, 0, static_cast<size_t>(n));
    work->inLength -= n;
    return n;
}

namespace {

// The shift sequences of a host code's double-byte runs (IBM 0E and 0F,
// KEIS 0A 42 and 0A 41, ...); lengths 0 for a code without them.
struct HostShifts {
    const uint8_t* shiftOut = nullptr;  // into a double-byte run
    int32_t shiftOutLength = 0;
    const uint8_t* shiftIn = nullptr;  // back to single bytes
    int32_t shiftInLength = 0;
};

HostShifts InputHostShifts() {
    HostShifts s;
    const CodeConvContext* context = Run().context;
    if (context == nullptr || context->in.set.family != kCodeFamilyEbcdic) return s;
    const CodeSetFields& set = context->in.set;
    auto length = [](const uint8_t* seq) { return seq[0] == 0 ? 0 : seq[1] == 0 ? 1 : 2; };
    s.shiftOut = set.kanjiIn;
    s.shiftOutLength = length(set.kanjiIn);
    s.shiftIn = set.kanjiOut;
    s.shiftInLength = length(set.kanjiOut);
    if (s.shiftOutLength == 0 || s.shiftInLength == 0) return HostShifts{};
    return s;
}

// The length of the CSV character at r[at] in a single-unit code: a
// double-byte character is stepped whole, so that a second byte that happens
// to equal the separator or the quote (Shift-JIS 83 7C, "|"; IBM 44 6B, ",")
// is never taken for one. JIS and the host codes keep their shift state in
// *two across the record.
int32_t CsvCharLength(int32_t code, const HostShifts& host, const uint8_t* r, int32_t at,
                      int32_t end, bool* two) {
    const uint8_t b = r[at];
    int32_t n = 1;
    auto startsWith = [&](const uint8_t* seq, int32_t length) {
        return length > 0 && end - at >= length &&
               std::memcmp(r + at, seq, static_cast<size_t>(length)) == 0;
    };
    if (host.shiftOutLength > 0) {
        if (*two && startsWith(host.shiftIn, host.shiftInLength)) {
            *two = false;
            n = host.shiftInLength;
        } else if (!*two && startsWith(host.shiftOut, host.shiftOutLength)) {
            *two = true;
            n = host.shiftOutLength;
        } else if (*two) {
            n = 2;
        }
    } else if (code == HV_CODE_SJIS) {
        if (convcodes::IsSjisLead(b)) n = 2;
    } else if (code == HV_CODE_EUC) {
        if (b == kEucSs3) n = 3;
        else if (b >= 0x80) n = 2;
    } else if (code == HV_CODE_JIS) {
        if (b == 0x1B && at + 2 < end) {
            if (r[at + 1] == '$') *two = true;
            if (r[at + 1] == '(') *two = false;
            n = r[at + 1] == '$' && r[at + 2] == '(' ? 4 : 3;
        } else if (*two && b >= 0x21 && b <= 0x7E) {
            n = 2;
        }
    }
    return std::min(n, end - at);
}

}  // namespace

void GetCsvField(const HVFileDef* def, HVRunWork* work, int32_t code) {
    const int unit = IsUcs2(code) ? 2 : 1;
    const bool big = IsBigEndian(code);
    const uint8_t* r = work->in.data();
    const int32_t end = work->inLength - (work->inLength % unit);
    auto isChar = [&](int32_t at, uint8_t ch) {
        if (unit == 1) return r[at] == ch;
        return big ? (r[at] == 0 && r[at + 1] == ch) : (r[at] == ch && r[at + 1] == 0);
    };
    const uint8_t sep = def->csvSeparatorCode;
    const uint8_t quote = def->csvQuoteCode;
    const uint8_t pad = Run().inPad;
    // The shift state of a JIS or host-code record, from its start up to
    // the cursor.
    const HostShifts host = unit == 1 ? InputHostShifts() : HostShifts{};
    bool two = false;
    if (code == HV_CODE_JIS || host.shiftOutLength > 0) {
        for (int32_t k = 0; k < work->csvCursor;) k += CsvCharLength(code, host, r, k, end, &two);
    }
    auto length = [&](int32_t at) {
        return unit == 2 ? 2 : CsvCharLength(code, host, r, at, end, &two);
    };
    // A character of one unit that equals ch (never part of a wider one).
    auto single = [&](int32_t at, uint8_t ch) {
        if (!isChar(at, ch)) return false;
        if (unit == 2) return true;
        bool state = two;
        return CsvCharLength(code, host, r, at, end, &state) == 1;
    };
    int32_t at = work->csvCursor;
    work->itemLength = 0;
    auto put = [&](int32_t from, int32_t n) {
        for (int32_t k = 0; k < n; ++k) work->item[work->itemLength++] = r[from + k];
    };
    if (pad != sep) {
        while (at < end && single(at, pad)) at += unit;
    }
    if (at >= end) {
        work->csvCursor = end;
        return;
    }
    if (quote != 0 && single(at, quote)) {
        at += unit;
        while (at < end) {
            if (single(at, quote)) {
                if (def->quoteDoubling && at + unit < end && single(at + unit, quote)) {
                    put(at, unit);
                    at += 2 * unit;
                    continue;
                }
                at += unit;
                break;
            }
            const int32_t n = length(at);
            put(at, n);
            at += n;
        }
        while (at < end && !(sep != 0 && single(at, sep))) at += length(at);
        work->csvCursor = at < end ? at + unit : end;
        return;
    }
    while (at < end && !(sep != 0 && single(at, sep))) {
        const int32_t n = length(at);
        put(at, n);
        at += n;
    }
    work->csvCursor = at < end ? at + unit : end;
}

}  // namespace convcore
