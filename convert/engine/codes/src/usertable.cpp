// The user conversion-table file: a text file of sections and mappings that
// is loaded over the built-in tables.
//
//   * comment                      a line beginning with '*'
//   # INPUT OUTPUT                 a section: the two code names (1-8 characters)
//    left : right                  a mapping line, beginning with a space
//
// A section whose names are the input and the output code (in that order)
// maps its left codes to its right codes; with the names the other way round
// it maps right to left; other sections are skipped, and so are mapping lines
// before the first section. A code is "NO" (no mapping) or 2, 4 or 6
// hexadecimal digits. Lines are read 256 bytes at a time: a line without LF
// in its 256 bytes keeps its first 255 and the next line starts after the
// 256th. A Ctrl-Z ends the file.
#include <cctype>
#include <cstring>
#include <string>

#include "codes_internal.h"
#include "platform/files.h"
#include "platform/syserror.h"

namespace convcodes {
namespace {

constexpr size_t kLineRead = 256;

// The lines of the table file, read as they are taken.
class TableLines {
  public:
    explicit TableLines(plat::File* file) : file_(file) {}

    // The next line; false at the end of the table or when a read failed
    // (ReadFailed). At most kLineRead bytes are held past the current line,
    // so a file of any size (or a device without end) is read only as far
    // as its lines are taken.
    bool Next(std::string* line) {
        if (ended_) return false;
        if (pos_ >= 4096) {
            bytes_.erase(0, pos_);
            pos_ = 0;
        }
        while (!eof_ && bytes_.size() - pos_ < kLineRead) {
            char buf[4096];
            const int64_t n = file_->read(buf, sizeof buf);
            if (n < 0) {
                readFailed_ = true;
                return false;
            }
            if (n == 0) eof_ = true;
            bytes_.append(buf, static_cast<size_t>(n));
        }
        if (pos_ >= bytes_.size()) return false;
        size_t avail = std::min(kLineRead, bytes_.size() - pos_);
        const char* p = bytes_.data() + pos_;
        size_t end = avail, next = pos_ + avail;
        bool cut = true;
        for (size_t i = 0; i < avail; ++i) {
            if (p[i] == '\x1a') {
                end = i;
                ended_ = true;
                cut = false;
                break;
            }
            if (p[i] == '\n') {
                end = i;
                next = pos_ + i + 1;
                cut = false;
                break;
            }
        }
        if (cut && avail == kLineRead) end = kLineRead - 1;
        if (!cut && end > 0 && p[end - 1] == '\r') --end;
        line->assign(p, end);
        pos_ = next;
        return true;
    }
    bool ReadFailed() const { return readFailed_; }

  private:
    plat::File* file_;
    std::string bytes_;
    size_t pos_ = 0;
    bool eof_ = false;
    bool ended_ = false;
    bool readFailed_ = false;
};

// A code of a mapping line: none ("NO"), or one to three bytes.
struct TableCode {
    int length = 0;  // 0 = "NO"
    uint8_t b[3] = {};
};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseToken(const std::string& tok, TableCode* code) {
    if (tok.size() > 7) return false;
    if (tok.size() == 2 && std::toupper(static_cast<unsigned char>(tok[0])) == 'N' &&
        std::toupper(static_cast<unsigned char>(tok[1])) == 'O') {
        code->length = 0;
        return true;
    }
    if (tok.size() != 2 && tok.size() != 4 && tok.size() != 6) return false;
    for (size_t i = 0; i < tok.size(); i += 2) {
        int h = HexValue(tok[i]), l = HexValue(tok[i + 1]);
        if (h < 0 || l < 0) return false;
        code->b[i / 2] = static_cast<uint8_t>(h * 16 + l);
    }
    code->length = static_cast<int>(tok.size() / 2);
    return true;
}

enum class EntryParse { kIgnored, kEntry, kError };

// " left : right" (`ParseTableEntry`).
EntryParse ParseTableEntry(const std::string& line, TableCode* left, TableCode* right) {
    size_t i = 0, n = line.size();
    auto skipSpaces = [&] {
        while (i < n && line[i] == ' ') ++i;
    };
    auto token = [&] {
        size_t s = i;
        while (i < n && line[i] != ' ' && line[i] != ':') ++i;
        return line.substr(s, i - s);
    };
    skipSpaces();
    if (i == n) return EntryParse::kIgnored;
    std::string l = token();
    skipSpaces();
    if (i == n) return EntryParse::kIgnored;
    if (line[i] != ':' || l.empty()) return EntryParse::kError;
    ++i;
    skipSpaces();
    std::string r = token();
    skipSpaces();
    if (r.empty() || i != n) return EntryParse::kError;
    if (!ParseToken(l, left) || !ParseToken(r, right)) return EntryParse::kError;
    return EntryParse::kEntry;
}

// "#" names (`ParseTableSection`): false when the header is malformed.
bool ParseTableSection(const std::string& line, std::string* first, std::string* second) {
    size_t i = 1, n = line.size();
    while (i < n && line[i] == ' ') ++i;
    size_t s = i;
    while (i < n && line[i] != ' ') ++i;
    *first = line.substr(s, i - s);
    size_t gap = i;
    while (i < n && line[i] == ' ') ++i;
    if (i == gap) return false;
    s = i;
    while (i < n && line[i] != ' ') ++i;
    *second = line.substr(s, i - s);
    while (i < n && line[i] == ' ') ++i;
    return i == n && !first->empty() && first->size() <= 8 && !second->empty() &&
           second->size() <= 8;
}

bool SameName(const std::string& a, const char* b) {
    if (!b || a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Whether a name is the header name of a request side.
bool NamesSide(const std::string& name, int32_t index, const char* codeName) {
    switch (index) {
        case kCodeIndexAscii:
            return SameName(name, "ASCI");
        case kCodeIndexEuc:
            return SameName(name, "EUC");
        case kCodeIndexEbcdic:
            return SameName(name, "EBCD");
        case kCodeIndexJis:
            return SameName(name, "JIS");
        case kCodeIndexKvf:
            return SameName(name, "KVFA");
        case kCodeIndexLatin1:
            return SameName(name, "LATIN1");
        case kCodeIndexUcs2Le:
        case kCodeIndexUcs2Be:
        case kCodeIndexUcs2Le2:
        case kCodeIndexUtf8:
            return SameName(name, "UCS2") || SameName(name, "UCS");
        default:  // host code and numbered code pages: the job's code name
            return codeName && codeName[0] && SameName(name, codeName);
    }
}

// Checks a code against the kind of its side and brings it to the form it is
// entered in: EUC SS2 katakana and UCS 00xx as one byte, EUC SS3 codes as
// their last two bytes (three-byte flag set). False when it is not allowed.
// On the input side of a UCS code every 00xx is a one-byte code, since the
// character conversion looks such characters up by their second byte.
bool NormaliseCode(TableCode* code, uint8_t kind, int32_t otherIndex, bool inputSide,
                   bool* three) {
    *three = false;
    if (code->length == 0) return true;
    if (kind == kCodeKindEuc) {
        if (code->length == 1) return code->b[0] != kEucSs2 && code->b[0] != kEucSs3;
        if (code->length == 2) {
            if (code->b[0] == kEucSs2) {
                if (code->b[1] == kEucSs3) return false;
                code->b[0] = code->b[1];
                code->length = 1;
                return true;
            }
            return code->b[0] != kEucSs3;
        }
        if (code->b[0] != kEucSs3) return false;
        code->b[0] = code->b[1];
        code->b[1] = code->b[2];
        code->length = 2;
        *three = true;
        return true;
    }
    if (IsUcsKind(kind)) {
        if (code->length != 2) return false;
        if (code->b[0] == 0 && (inputSide || code->b[1] < 0x80) && !IsCodePageIndex(otherIndex)) {
            code->b[0] = code->b[1];
            code->length = 1;
        }
        return true;
    }
    return code->length <= 2;
}

void EnterMapping(CodeConvContext* ctx, const TableCode& in, bool inThree, const TableCode& out,
                  bool outThree) {
    uint8_t *table, *flags;
    uint32_t at;
    if (inThree) {
        if (!ctx->tripleOut) return;
        table = ctx->tripleOut;
        flags = ctx->tripleFlags;
        at = in.b[0] * 256u + in.b[1];
    } else if (in.length == 1) {
        table = ctx->singleOut;
        flags = ctx->singleFlags;
        at = in.b[0];
    } else {
        table = ctx->doubleOut;
        flags = ctx->doubleFlags;
        at = in.b[0] * 256u + in.b[1];
    }
    uint8_t& f = flags[at];
    if (out.length == 0) {
        f &= static_cast<uint8_t>(~kCodeEntryDefined);
        table[2 * at] = 0;
        table[2 * at + 1] = 0;
        return;
    }
    if (out.length == 1) {
        f = static_cast<uint8_t>((f | kCodeEntryDefined) &
                                 ~(kCodeEntryTwoBytes | kCodeEntryEucThree));
        if (flags == ctx->singleFlags) f &= static_cast<uint8_t>(~kCodeEntryLead);
        table[2 * at] = out.b[0];
        table[2 * at + 1] = 0;
        return;
    }
    f = static_cast<uint8_t>(f | kCodeEntryDefined | kCodeEntryTwoBytes);
    if (outThree) {
        f |= kCodeEntryEucThree;
    } else {
        f &= static_cast<uint8_t>(~kCodeEntryEucThree);
    }
    table[2 * at] = out.b[0];
    table[2 * at + 1] = out.b[1];
}

// Opens the table file; records 501, or 200 with the failed call.
bool OpenTableFile(const char* path, plat::File* file, CodeConvError* error) {
    if (file->open_read(path)) return true;
    uint32_t e = plat::last_error();
    if (e == plat::kErrorFileNotFound || e == plat::kErrorPathNotFound) {
        SetCodeConvError(error, 501, 0, nullptr, path);
    } else {
        SetCodeConvError(error, 200, static_cast<int32_t>(e), "CreateFile", path);
    }
    return false;
}

}  // namespace

bool LoadUserConvTable(CodeConvContext* ctx, const CodeConvRequest* req, CodeConvError* error) {
    const char* path = req->userTablePath;
    plat::File file;
    if (!OpenTableFile(path, &file, error)) return false;
    const uint8_t inKind = ctx->in.set.kind, outKind = ctx->out.set.kind;
    enum { kSkip, kForward, kReverse } section = kSkip;
    TableLines lines(&file);
    std::string line, first, second;
    int32_t number = 0;
    auto syntax = [&] {
        SetCodeConvError(error, 502, number, nullptr, path);
        return false;
    };
    while (lines.Next(&line)) {
        ++number;
        if (line.empty() || line[0] == '*') continue;
        if (line[0] == '#') {
            if (!ParseTableSection(line, &first, &second)) return syntax();
            if (NamesSide(first, req->inIndex, req->inCodeName) &&
                NamesSide(second, req->outIndex, req->outCodeName)) {
                section = kForward;
            } else if (NamesSide(first, req->outIndex, req->outCodeName) &&
                       NamesSide(second, req->inIndex, req->inCodeName)) {
                section = kReverse;
            } else {
                section = kSkip;
            }
            continue;
        }
        if (line[0] != ' ') return syntax();
        TableCode left, right;
        EntryParse parsed = ParseTableEntry(line, &left, &right);
        if (parsed == EntryParse::kError) return syntax();
        if (parsed == EntryParse::kIgnored || section == kSkip) continue;
        TableCode in = section == kForward ? left : right;
        TableCode out = section == kForward ? right : left;
        bool inThree = false, outThree = false;
        if (!NormaliseCode(&in, inKind, req->outIndex, true, &inThree) ||
            !NormaliseCode(&out, outKind, req->inIndex, false, &outThree)) {
            return syntax();
        }
        if (in.length == 0) continue;
        EnterMapping(ctx, in, inThree, out, outThree);
    }
    if (lines.ReadFailed()) {
        SetCodeConvError(error, 200, static_cast<int32_t>(plat::last_error()), "ReadFile", path);
        return false;
    }
    if (!file.close()) {
        SetCodeConvError(error, 200, static_cast<int32_t>(plat::last_error()), "CloseHandle", path);
        return false;
    }
    return true;
}

}  // namespace convcodes
