// Sequential, line sequential and relative files.
//
// Record sequential, fixed length: the records one after another, each of the
// maximum record length, nothing else (as every COBOL run time writes them).
// Record sequential, variable length: each record is preceded by four bytes:
// its length as a big-endian 16-bit number, then two zero bytes.
// Line sequential: each record is a line ended by LF (CR LF is accepted on
// reading); trailing spaces are not written. A Unicode form (UTF-16 or UTF-32
// in either byte order, UTF-8) starts with its byte-order mark, and records
// hold the line's code units as they stand in the file.
// Relative: slot n (from 1) starts at (n - 1) * (8 + maximum record length):
// the record's length as a little-endian 64-bit number (0 = empty slot), then
// the record area of the maximum record length.
#include <algorithm>
#include <cstring>

#include "files.h"
#include "rtfileman/rtfileman.h"

namespace rfm {
namespace {

// Settles how many bytes of r.area are to be stored. A fixed file takes q.maxLength even when the
// caller gives a smaller length, so the area must hold that many bytes; only a larger length is
// refused. A variable file takes the given length, or the maximum when none is given, within
// minLength to maxLength. On an error *length is left unset.
Status checkLength(const OpenRequest& q, RecordRequest& r, std::uint32_t* length) {
    if (!q.variable) {
        if (r.hasLength && r.length > q.maxLength) return kLengthError;
        *length = q.maxLength;
        return kOk;
    }
    std::uint32_t n = r.hasLength ? r.length : q.maxLength;
    // Zero is refused even when minLength is 0: in a relative file a stored length of 0 marks an
    // empty slot, so such a record would vanish.
    if (n > q.maxLength || n < q.minLength || n == 0) return kLengthError;
    *length = n;
    return kOk;
}

// ---------------------------------------------------------------------------
class SequentialFile : public CobolFile {
  public:
    Status open(const OpenRequest& q) override {
        req_ = q;
        return file_.open(q.name, q.mode, q.exclusive);
    }

    // The first read at the end returns kEndOfFile and sets atEnd_; later reads return
    // kNoNextRecord. pos_ moves only after a complete read, so a read that fails stays at the same
    // record, and current_ stays -1, which makes rewriteCurrent refuse.
    RecordReply readNext(RecordRequest& r) override {
        if (Status s = checkRead(); !s.ok()) return {s};
        if (atEnd_) return {kNoNextRecord};
        current_ = -1;
        if (pos_ >= file_.size()) {
            atEnd_ = true;
            return {kEndOfFile};
        }
        std::uint64_t offset = pos_;
        std::uint32_t n = req_.maxLength;
        std::uint32_t head = 0;
        if (req_.variable) {
            std::uint8_t h[4];
            if (pos_ + 4 > file_.size()) return {kBadStructure};
            if (!file_.read(pos_, h, 4)) return {file_.status()};
            n = getBe16(h);
            // The two zero bytes serve as a check on the structure, and the bound on n keeps the
            // read below from running past the record area.
            if (h[2] != 0 || h[3] != 0 || n > req_.maxLength) return {kBadStructure};
            head = 4;
        }
        Status status = kOk;
        if (pos_ + head + n > file_.size()) {
            if (req_.variable) return {kBadStructure};
            // A fixed-length file whose last record was cut short: it is
            // delivered as far as it goes, filled up with spaces, with the
            // length it has and status 04 (as COBOL run times read it).
            const auto have = static_cast<std::uint32_t>(file_.size() - pos_);
            std::memset(r.area + have, ' ', n - have);
            n = have;
            status = kShortRecord;
        }
        if (!file_.read(pos_ + head, r.area, n)) return {file_.status()};
        pos_ += head + n;
        // This is the start of the record including its four-byte head, not the start of its data;
        // rewriteCurrent adds the 4 back.
        current_ = static_cast<std::int64_t>(offset);
        currentLength_ = n;
        file_.passed(static_cast<std::uint32_t>(offset / file_.pageSize()));
        return {status, n};
    }

    // Records are only ever added at the end of the file, wherever pos_ stands; the read position
    // and the current record are not touched.
    RecordReply write(RecordRequest& r) override {
        if (Status s = checkWrite(); !s.ok()) return {s};
        std::uint32_t n = 0;
        if (Status s = checkLength(req_, r, &n); !s.ok()) return {s};
        std::uint64_t at = file_.size();
        if (req_.variable) {
            std::uint8_t h[4] = {0, 0, 0, 0};
            putBe16(h, static_cast<std::uint16_t>(n));
            if (!file_.write(at, h, 4)) return {file_.status()};
            at += 4;
        }
        if (!file_.write(at, r.area, n)) return {file_.status()};
        return {kOk};
    }

    RecordReply rewriteCurrent(RecordRequest& r) override {
        if (Status s = checkUpdate(); !s.ok()) return {s};
        if (current_ < 0) return {kNoCurrentRecord};
        std::uint32_t n = 0;
        if (Status s = checkLength(req_, r, &n); !s.ok()) return {s};
        // The records lie end to end, so one of another length would overwrite its neighbour or
        // leave a gap. An equal length also means that the stored head stays right and need not be
        // written again.
        if (n != currentLength_) return {kLengthError};
        std::uint64_t at = static_cast<std::uint64_t>(current_) + (req_.variable ? 4 : 0);
        if (!file_.write(at, r.area, n)) return {file_.status()};
        // A record read once can be rewritten once: the next rewrite needs another readNext first.
        current_ = -1;
        return {kOk};
    }

    Status close() override { return file_.commit(); }

  private:
    std::uint64_t pos_ = 0;
    // Offset of the record last read, -1 for none; signed because 0 is the valid offset of the
    // first record.
    std::int64_t current_ = -1;
    std::uint32_t currentLength_ = 0;
    bool atEnd_ = false;
};

// ---------------------------------------------------------------------------
class LineSequentialFile : public CobolFile {
  public:
    Status open(const OpenRequest& q) override {
        req_ = q;
        // The form is settled before the file is opened, so an unknown code set returns without
        // touching the file. Code set 0 has no mark, and none is looked for.
        switch (q.codeSet) {
            case 0:
                unit_ = 1;
                break;
            case kCodeUtf8:
            case kCodeUtf8New:
                unit_ = 1;
                bom_ = {0xEF, 0xBB, 0xBF};
                break;
            case kCodeUtf16Le:
                unit_ = 2;
                bom_ = {0xFF, 0xFE};
                break;
            case kCodeUtf16Be:
                unit_ = 2;
                big_ = true;
                bom_ = {0xFE, 0xFF};
                break;
            case kCodeUtf32Le:
                unit_ = 4;
                bom_ = {0xFF, 0xFE, 0, 0};
                break;
            case kCodeUtf32Be:
                unit_ = 4;
                big_ = true;
                bom_ = {0, 0, 0xFE, 0xFF};
                break;
            default:
                return kBadCodeSet;
        }
        if (Status s = file_.open(q.name, q.mode, q.exclusive); !s.ok()) return s;
        // An empty file that may not be written gets no mark. pos_ then lies past its size, and
        // the first readNext reports the end of the file.
        if (q.mode == PagedFile::Mode::Output || (file_.size() == 0 && q.canWrite)) {
            // A new (or empty) file starts with its form's mark.
            if (!bom_.empty() && !file_.write(0, bom_.data(), bom_.size())) {
                Status s = file_.status();
                file_.abandon();
                return s;
            }
        } else if (!bom_.empty() && file_.size() > 0) {
            std::uint8_t head[4] = {};
            if (file_.size() < bom_.size() || !file_.read(0, head, bom_.size()) ||
                std::memcmp(head, bom_.data(), bom_.size()) != 0) {
                // The file is already open here, so it is given up before the mismatch is
                // reported.
                file_.abandon();
                return attributeMismatch(7);
            }
        }
        pos_ = bom_.size();
        return kOk;
    }

    // Reads one line, page by page, into the record area. Bytes beyond the area are counted in
    // lineBytes and dropped, so the next read starts at the next line and not in the rest of this
    // one. A last line without LF is delivered like the others.
    RecordReply readNext(RecordRequest& r) override {
        if (Status s = checkRead(); !s.ok()) return {s};
        if (atEnd_) return {kNoNextRecord};
        current_ = -1;
        std::uint64_t size = file_.size();
        if (pos_ >= size) {
            atEnd_ = true;
            return {kEndOfFile};
        }
        // Only whole code units are kept: a maximum of 15 bytes in UTF-16 gives a room of 14.
        std::uint32_t room = req_.maxLength / unit_ * unit_;
        std::uint32_t n = 0;  // bytes of the line kept
        std::uint64_t at = pos_;
        std::uint64_t lineBytes = 0;
        // Units never straddle a page: the page size is a multiple of the unit
        // and so is the mark before the first line.
        while (at < size) {
            std::size_t available = 0;
            const std::uint8_t* p = file_.span(at, &available);
            if (!p) return {file_.status().ok() ? kPhysicalError : file_.status()};
            // A remainder smaller than one unit cannot be decoded; it is reported rather than
            // skipped. Without this test, whole would be 0 and the loop would never advance.
            if (available < unit_) return {Status{0x97, 2}};
            std::size_t whole = available / unit_ * unit_;
            std::size_t chunk = whole;
            bool found = false;
            if (unit_ == 1) {
                if (const void* lf = std::memchr(p, '\n', whole)) {
                    chunk = static_cast<std::size_t>(static_cast<const std::uint8_t*>(lf) - p);
                    found = true;
                }
            } else {
                // Units are compared whole, because a byte 0x0A can be half of another UTF-16 or
                // UTF-32 character; memchr would split the line there.
                for (std::size_t i = 0; i < whole; i += unit_)
                    if (value(p + i) == '\n') {
                        chunk = i;
                        found = true;
                        break;
                    }
            }
            // Once the area is full, room - n is 0: nothing more is copied, but the search for the
            // LF goes on.
            std::size_t keep = std::min<std::size_t>(chunk, room - n);
            std::memcpy(r.area + n, p, keep);
            n += static_cast<std::uint32_t>(keep);
            lineBytes += chunk;
            at += chunk;
            if (found) {
                at += unit_;
                break;
            }
        }
        // A CR before the LF belongs to the line end: it is taken out of the
        // record area too, so nothing of it stays past the record's length.
        if (lineBytes <= room && n >= unit_ && value(r.area + n - unit_) == '\r') {
            n -= unit_;
            std::memset(r.area + n, 0, unit_);
        }
        current_ = static_cast<std::int64_t>(pos_);
        // The span a rewrite may fill: the whole line without its LF, but with a CR and with any
        // part that did not fit the area.
        currentBytes_ = lineBytes;
        file_.passed(static_cast<std::uint32_t>(pos_ / file_.pageSize()));
        pos_ = at;
        std::uint32_t length = n;
        if (!req_.variable) {
            // Fixed-length records are filled to the full room in the file's own code units. For
            // variable ones the area past the returned length is left as it was.
            for (std::uint32_t i = n; i + unit_ <= room; i += unit_) putValue(r.area + i, ' ');
            length = room;
        }
        return {kOk, length};
    }

    RecordReply write(RecordRequest& r) override {
        if (Status s = checkWrite(); !s.ok()) return {s};
        std::vector<std::uint8_t> line;
        if (Status s = encode(r, &line); !s.ok()) return {s};
        if (!file_.write(file_.size(), line.data(), line.size())) return {file_.status()};
        return {kOk};
    }

    // The new line must not be longer than the one it replaces; a shorter one
    // is filled with spaces (which carry no meaning at a line's end).
    RecordReply rewriteCurrent(RecordRequest& r) override {
        if (Status s = checkUpdate(); !s.ok()) return {s};
        if (current_ < 0) return {kNoCurrentRecord};
        std::vector<std::uint8_t> line;
        if (Status s = encode(r, &line); !s.ok()) return {s};
        // encode adds the LF, but the old one stays in the file, so only the text before it is
        // replaced.
        line.resize(line.size() - unit_);
        if (line.size() > currentBytes_) return {kLengthError};
        std::uint8_t u[4];
        // Both sizes are multiples of unit_, so the loop ends exactly at currentBytes_. Replacing
        // "ABCDEF" with "AB" writes "AB" and four spaces; a CR counted in the old line is
        // overwritten too.
        while (line.size() < currentBytes_) {
            putValue(u, ' ');
            line.insert(line.end(), u, u + unit_);
        }
        if (!file_.write(static_cast<std::uint64_t>(current_), line.data(), line.size()))
            return {file_.status()};
        current_ = -1;
        return {kOk};
    }

    Status close() override { return file_.commit(); }

  private:
    std::uint32_t value(const std::uint8_t* p) const {
        switch (unit_) {
            case 1:
                return p[0];
            case 2:
                return big_ ? getBe16(p) : static_cast<std::uint32_t>(p[0] | (p[1] << 8));
            default:
                return big_ ? getBe32(p) : getLe32(p);
        }
    }
    // Stores v as one code unit. A space is 00 00 00 20 in big-endian form, and UTF-16 takes its
    // last two bytes, 00 20; in little-endian form the first two, 20 00, are taken.
    void putValue(std::uint8_t* p, std::uint32_t v) const {
        std::uint8_t b[4];
        if (big_)
            putBe32(b, v);
        else
            putLe32(b, v);
        std::memcpy(p, big_ ? b + 4 - unit_ : b, unit_);
    }

    // Turns the record area into a line with its LF, for both write and rewriteCurrent. Unlike
    // checkLength, it uses a shorter given length even when records are fixed, and it accepts 0. A
    // record of spaces alone becomes an empty line.
    Status encode(RecordRequest& r, std::vector<std::uint8_t>* line) const {
        std::uint32_t n = req_.maxLength;
        if (req_.variable || r.hasLength) {
            if (r.hasLength && r.length > req_.maxLength) return kLengthError;
            n = r.hasLength ? r.length : req_.maxLength;
        }
        // A length that cuts a code unit in two is refused; the loops below step by unit_ and rely
        // on n being a multiple of it.
        if (n % unit_ != 0) return Status{0x97, 7};
        while (n >= unit_ && value(r.area + n - unit_) == ' ') n -= unit_;
        // An LF inside the data would be read back as the end of the line, making two records out
        // of one.
        for (std::uint32_t i = 0; i < n; i += unit_)
            if (value(r.area + i) == '\n') return Status{0x97, 1};
        line->assign(r.area, r.area + n);
        std::uint8_t u[4];
        putValue(u, '\n');
        line->insert(line->end(), u, u + unit_);
        return kOk;
    }

    std::uint32_t unit_ = 1;
    bool big_ = false;
    std::vector<std::uint8_t> bom_;
    std::uint64_t pos_ = 0;
    std::int64_t current_ = -1;
    std::uint64_t currentBytes_ = 0;
    bool atEnd_ = false;
};

// ---------------------------------------------------------------------------
class RelativeFile : public CobolFile {
  public:
    Status open(const OpenRequest& q) override {
        req_ = q;
        slot_ = 8 + std::uint64_t{q.maxLength};
        if (Status s = file_.open(q.name, q.mode, q.exclusive); !s.ok()) return s;
        // A file written with another maximum length usually shows here: with a maximum of 92 a
        // slot is 100 bytes, so a file of 250 bytes is refused. A size that happens to divide
        // evenly passes.
        if (file_.size() % slot_ != 0) {
            file_.abandon();
            return attributeMismatch(3);
        }
        return kOk;
    }

    // Goes on from next_ to the next slot in use. At the end positioned_ is cleared, so further
    // reads return kNoNextRecord until readByKey or start finds a record.
    RecordReply readNext(RecordRequest& r) override {
        if (Status s = checkRead(); !s.ok()) return {s};
        if (!positioned_) return {kNoNextRecord};
        current_ = 0;
        std::uint64_t empty = 0;
        for (std::uint64_t n = next_; n <= slots(); ++n) {
            std::uint32_t length = 0;
            if (Status s = slotLength(n, &length); !s.ok()) return {s};
            if (length == 0) {
                skipEmpty(&n, &empty);
                continue;
            }
            next_ = n + 1;
            return load(n, length, r);
        }
        next_ = slots() + 1;
        positioned_ = false;
        return {kEndOfFile};
    }

    // The position is cleared first and set again only when the slot holds a record. After a
    // failed keyed read, readNext therefore has nowhere to go on from.
    RecordReply readByKey(RecordRequest& r) override {
        if (Status s = checkRead(); !s.ok()) return {s};
        current_ = 0;
        positioned_ = false;
        std::uint32_t length = 0;
        if (Status s = present(r.number, &length); !s.ok()) return {s};
        next_ = r.number + 1;
        positioned_ = true;
        return load(r.number, length, r);
    }

    // Only sets the position for readNext; it makes no record current, so rewriteCurrent and
    // deleteCurrent still need a read. With slots 2 and 5 in use, kStartGreater on 2 begins at 3,
    // passes the empty slots and stops at 5.
    RecordReply start(RecordRequest& r) override {
        if (Status s = checkRead(); !s.ok()) return {s};
        current_ = 0;
        positioned_ = false;
        std::uint64_t from = r.number + (r.relation == kStartGreater ? 1 : 0);
        if (from == 0) from = 1;
        std::uint64_t empty = 0;
        for (std::uint64_t n = from; n <= slots(); ++n) {
            std::uint32_t length = 0;
            if (Status s = slotLength(n, &length); !s.ok()) return {s};
            if (length == 0) {
                // Equality allows no search: if the first slot tried is empty, the start fails.
                if (r.relation == kStartEqual) break;
                skipEmpty(&n, &empty);
                continue;
            }
            // The slot itself, not the one after it, since the record has yet to be delivered.
            next_ = n;
            positioned_ = true;
            return {kOk};
        }
        return {kNotFound};
    }

    RecordReply write(RecordRequest& r) override {
        if (Status s = checkWrite(); !s.ok()) return {s};
        // The new number follows the last slot of the file, even when earlier slots or that last
        // one are empty; holes are filled only through writeAt.
        r.number = static_cast<std::uint32_t>(slots() + 1);
        RecordReply reply = store(r, false);
        if (reply.status.ok()) reply.number = r.number;
        return reply;
    }

    RecordReply writeAt(RecordRequest& r) override {
        if (Status s = checkWrite(); !s.ok()) return {s};
        return store(r, false);
    }

    RecordReply rewriteCurrent(RecordRequest& r) override {
        if (Status s = checkUpdate(); !s.ok()) return {s};
        if (current_ == 0) return {kNoCurrentRecord};
        r.number = static_cast<std::uint32_t>(current_);
        return store(r, true);
    }

    RecordReply rewriteByKey(RecordRequest& r) override {
        if (Status s = checkUpdate(); !s.ok()) return {s};
        return store(r, true);
    }

    RecordReply deleteCurrent(RecordRequest& r) override {
        if (Status s = checkUpdate(); !s.ok()) return {s};
        if (current_ == 0) return {kNoCurrentRecord};
        r.number = static_cast<std::uint32_t>(current_);
        return erase(r.number);
    }

    RecordReply deleteByKey(RecordRequest& r) override {
        if (Status s = checkUpdate(); !s.ok()) return {s};
        return erase(r.number);
    }

    Status close() override { return file_.commit(); }

  private:
    std::uint64_t slots() const { return file_.size() / slot_; }

    // After a long run of empty slots from slot *n on, goes on to the slot
    // before the next one that may hold a record: a record written far
    // beyond the others leaves a hole that is not read through.
    void skipEmpty(std::uint64_t* n, std::uint64_t* empty) {
        // n is the caller's loop variable and empty its running count. Asking for the next data
        // only at each 1024th empty slot keeps short gaps cheap.
        if (++*empty % 1024 != 0) return;
        // The search starts at the byte where slot *n + 1 begins. With 100-byte slots and data
        // found at 5000050, *n becomes 50000, and the caller's ++n goes on to slot 50001, which
        // covers bytes 5000000 to 5000099. The max keeps *n from going back.
        const std::uint64_t data = file_.nextData(*n * slot_);
        *n = std::max(*n, data / slot_);
    }

    Status slotLength(std::uint64_t n, std::uint32_t* length) {
        std::uint8_t h[8];
        if (!file_.read((n - 1) * slot_, h, 8)) return file_.status();
        std::uint64_t v = getLe64(h);
        // Checked on the full 64 bits, before the value is narrowed, so that a huge number cannot
        // pass as a small length and load cannot overrun the record area.
        if (v > req_.maxLength) return kBadStructure;
        *length = static_cast<std::uint32_t>(v);
        return kOk;
    }

    Status present(std::uint64_t n, std::uint32_t* length) {
        // Slot 0 would make n - 1 in slotLength wrap round to a huge offset.
        if (n == 0) return kNotFound;
        if (n > slots()) return kNotFound;
        if (Status s = slotLength(n, length); !s.ok()) return s;
        return *length == 0 ? kNotFound : kOk;
    }

    RecordReply load(std::uint64_t n, std::uint32_t length, RecordRequest& r) {
        if (!file_.read((n - 1) * slot_ + 8, r.area, length)) return {file_.status()};
        // Set only after the data has been read, so a failed read leaves no record to rewrite or
        // delete.
        current_ = n;
        return {kOk, length, static_cast<std::int64_t>(n)};
    }

    // Common end of the write and rewrite methods. With replace the slot must be in use, without
    // it the slot must be empty; one beyond the end of the file counts as empty. All checks come
    // before the first change to the file.
    RecordReply store(RecordRequest& r, bool replace) {
        std::uint64_t n = r.number;
        if (n == 0) return {kRecordNumberZero};
        std::uint32_t length = 0;
        if (Status s = checkLength(req_, r, &length); !s.ok()) return {s};
        std::uint32_t old = 0;
        if (n <= slots()) {
            if (Status s = slotLength(n, &old); !s.ok()) return {s};
        }
        if (replace && old == 0) return {kNotFound};
        if (!replace && old != 0) return {kDuplicateKey};
        // The whole slot is written, filled with zeros, so nothing of a longer earlier record
        // remains behind a shorter new one.
        std::vector<std::uint8_t> slot(slot_, 0);
        putLe64(slot.data(), length);
        std::memcpy(slot.data() + 8, r.area, length);
        // With 3 slots of 100 bytes, writing number 10 sets the size to 900; the slot written
        // there brings it to 1000, a whole number of slots as open requires.
        if (n > slots()) file_.setSize((n - 1) * slot_);  // empty slots read as zeros
        if (!file_.write((n - 1) * slot_, slot.data(), slot.size())) return {file_.status()};
        current_ = 0;
        return {kOk};
    }

    // Empties the slot by writing zeros over it, length included. The file does not shrink, so the
    // other records keep their numbers and write still numbers from the last slot.
    RecordReply erase(std::uint64_t n) {
        std::uint32_t length = 0;
        if (n == 0) return {kRecordNumberZero};
        if (Status s = present(n, &length); !s.ok()) return {s};
        std::vector<std::uint8_t> slot(slot_, 0);
        if (!file_.write((n - 1) * slot_, slot.data(), slot.size())) return {file_.status()};
        current_ = 0;
        return {kOk};
    }

    std::uint64_t slot_ = 0;
    // Slot at which readNext starts looking. With positioned_ true from the outset, a newly opened
    // file is read from slot 1 without a start.
    std::uint64_t next_ = 1;
    // Number of the record last read, 0 for none, since slots count from 1. Storing or erasing any
    // record clears it.
    std::uint64_t current_ = 0;
    bool positioned_ = true;
};

}  // namespace

std::unique_ptr<CobolFile> makeIndexedFile();

// The object returned belongs to the caller and has no file yet: open must come before any other
// request.
std::unique_ptr<CobolFile> makeFile(OpenRequest::Org org) {
    switch (org) {
        case OpenRequest::Org::Sequential:
            return std::make_unique<SequentialFile>();
        case OpenRequest::Org::LineSequential:
            return std::make_unique<LineSequentialFile>();
        case OpenRequest::Org::Relative:
            return std::make_unique<RelativeFile>();
        case OpenRequest::Org::Indexed:
            return makeIndexedFile();
    }
    // Reached only when org holds a value outside the enumeration, so a caller that passes on an
    // unchecked number has to test for null.
    return nullptr;
}

}  // namespace rfm
