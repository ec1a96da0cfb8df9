// The record editor's code converters: the four means of building the tables
// and the user definition table over them.
#include "select/codeconverter.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "convcodes/jiscodes.h"
#include "editor/codetables.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "platform/syserror.h"

namespace editor {
namespace {

using convcodes::BuildSingleByteRule;
using convcodes::EucAt;
using convcodes::EucPosition;
using convcodes::IsSjisLead;
using convcodes::IsSjisTrail;
using convcodes::kEbcdicToAscii;
using convcodes::SingleByteFamily;
using convcodes::SingleByteTarget;
using convcodes::SjisAt;
using convcodes::SjisPosition;

// EUC prefixes: 0x8E stands before one byte of half-width katakana, 0x8F before a two-byte code,
// which makes three bytes in all. The maps have no room for a prefix, so three-byte codes are
// indexed and stored by their last two bytes and the flag tells that 0x8F belongs in front.
constexpr uint8_t kSs2 = 0x8E, kSs3 = 0x8F;
// Size of the output buffer of a bulk conversion. One call converts a whole code list, so the
// buffer must hold the result of the longest one: the EBCDIC-like list has 190 x 94 = 17860 codes,
// or 35720 bytes as 16-bit units.
constexpr std::size_t kListBytes = 65536;
// IconvTables reads this unit in the output as "no mapping" and leaves the entry empty, unless the
// listed code is itself the full-width underscore.
constexpr uint16_t kIconvSubstitute = 0xFF3F;

// UTF-8 counts as Unicode here because the tables hold 16-bit units for it as well, high byte
// first. What sets the Unicode codes apart is the kind in the side record, not the table contents.
bool IsUnicode(int32_t id) {
    return id == kCodeUcs2Le || id == kCodeUcs2Be || id == kCodeUcs2Le2 || id == kCodeUtf8;
}
bool IsEbcdicLike(int32_t id) {
    return id == kCodeEbcdic || id == kCodeKvf;
}
// JIS and the Unicode codes have no family of their own and fall to ASCII.
SingleByteFamily SingleByteFamilyOf(int32_t id) {
    if (IsEbcdicLike(id)) return SingleByteFamily::kEbcdic;
    if (id == kCodeSjis) return SingleByteFamily::kShiftJis;
    if (id == kCodeEuc) return SingleByteFamily::kEuc;
    return SingleByteFamily::kAscii;
}

// The fixed description record of each code identifier 0 to 8 (bytes 0-38
// of a code record); the sign bytes come from one of two sets.
struct FixedRecord {
    uint8_t kind, width, space, dbSpace[2], toDouble[2], toSingle[2], zero;
    bool ebcdicSigns;
    uint8_t point, substitute, dbSubstitute[2];
};
// Indexed by code identifier, so the order of the rows must follow the identifiers. kCodeById has
// no row; SetRecords gives it row 0.
constexpr FixedRecord kRecords[9] = {
    {1, 2, 0x20, {0x81, 0x40}, {0, 0}, {0, 0}, 0x30, false, 0x2E, 0x5F, {0x81, 0xA1}},
    {2, 2, 0x20, {0xA1, 0xA1}, {0, 0}, {0, 0}, 0x30, false, 0x2E, 0x5F, {0xA2, 0xA3}},
    {3, 1, 0x40, {0x40, 0x40}, {0x28, 0}, {0x29, 0}, 0xF0, true, 0x4B, 0x6D, {0xA2, 0xA3}},
    {4, 2, 0x20, {0x30, 0x00}, {0, 0}, {0, 0}, 0x30, false, 0x2E, 0x5F, {0x25, 0xA0}},
    {5, 2, 0x20, {0x21, 0x21}, {0x24, 0x42}, {0x28, 0x4A}, 0x30, false, 0x2E, 0x5F, {0x22, 0x23}},
    {6, 1, 0x40, {0x40, 0x40}, {0x28, 0}, {0x29, 0}, 0xF0, true, 0x4B, 0x6D, {0xA2, 0xA3}},
    {7, 2, 0x20, {0x30, 0x00}, {0, 0}, {0, 0}, 0x30, false, 0x2E, 0x5F, {0x25, 0xA0}},
    {8, 2, 0x20, {0x30, 0x00}, {0, 0}, {0, 0}, 0x30, false, 0x2E, 0x5F, {0x25, 0xA0}},
    {9, 2, 0x20, {0x30, 0x00}, {0, 0}, {0, 0}, 0x30, false, 0x2E, 0x5F, {0x25, 0xA0}},
};

// The side is cleared first, so whatever is not set below stays 0, such as the second negative
// zone of an EBCDIC side. One-byte shifts (0x28 and 0x29) likewise leave their second byte 0,
// while JIS fills both.
void FillSide(LHCodeSide* side, const FixedRecord& r) {
    std::memset(side, 0, sizeof *side);
    side->kind = r.kind;
    side->width = r.width;
    side->space = r.space;
    std::memcpy(side->dbSpace, r.dbSpace, 2);
    std::memcpy(side->shiftOut, r.toDouble, 2);
    std::memcpy(side->shiftIn, r.toSingle, 2);
    side->digitZero = r.zero;
    side->unsignedNibble = 0x0F;
    // The zone is the high half of the byte that carries the sign of a zoned number. For digit 5
    // an EBCDIC side has 0xC5 and 0xF5 as +5 and 0xD5 as -5; the other sides have 0x45 and 0x35 as
    // +5 and 0x55 as -5.
    side->positiveZone[0] = r.ebcdicSigns ? 0xC0 : 0x40;
    side->positiveZone[1] = r.ebcdicSigns ? 0xF0 : 0x30;
    side->negativeZone[0] = r.ebcdicSigns ? 0xD0 : 0x50;
    // ASCII files written by GnuCOBOL mark negative zoned items with zone
    // 0x7; read as negative, as the converter reads them (writers use 0x5).
    if (!r.ebcdicSigns) side->negativeZone[1] = 0x70;
    side->plusChar[0] = r.ebcdicSigns ? 0x4E : 0x2B;
    side->minusChar[0] = r.ebcdicSigns ? 0x60 : 0x2D;
    // Sign nibbles of packed numbers, the same for both families: the bytes 12 3C and 12 3F are
    // +123, 12 3D is -123.
    side->positiveNibble[0] = 0x0C;
    side->positiveNibble[1] = 0x0F;
    side->negativeNibble[0] = 0x0D;
    side->decimalPoint = r.point;
}

// A code side of a record's first 36 bytes; an EUC side gets SS2 and SS3.
void SetSingleShifts(LHCodeSide* side) {
    // Depends on kind, so it must run after kind has its final value. It also replaces whatever a
    // code table file holds in these two fields.
    side->ss2 = side->kind == LH_KIND_EUC ? kSs2 : 0;
    side->ss3 = side->kind == LH_KIND_EUC ? kSs3 : 0;
}

// The converter and its tables are zeroed heap blocks, as the core's code
// tables are, so that a converter kept in the data-file context is released
// by the document like any table of the context.
uint8_t* AllocLocked(std::size_t size) {
    // Returns null when memory runs out; CreateCodeConverter turns that into error 300. The zero
    // fill also leaves the table pointers of a new converter null until each area is allocated.
    return static_cast<uint8_t*>(std::calloc(1, size));
}
void FreeLocked(void* p) {
    std::free(p);
}

void CopyText(char* field, std::string_view text) {
    // The field must have room for 260 bytes: up to 259 of text and the terminator. Longer text is
    // cut.
    std::size_t n = plat::fit_length(text, 259);
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

// A map has two bytes per code and the flags one, so code 0x889F has its flag at 0x889F and its
// bytes at 0x1113E and 0x1113F. The old flag is replaced, not merged; Enter is the place that
// changes single bits.
void Put(uint8_t* map, uint8_t* flags, unsigned at, uint8_t flag, uint8_t b0, uint8_t b1) {
    flags[at] = flag;
    map[2 * at] = b0;
    map[2 * at + 1] = b1;
}

// Folds only a to z, so the result does not depend on the locale and bytes of 0x80 and above must
// match exactly. It takes views without a terminator, which the tokens of a user table line are.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

// One code of a list: its bytes (1 to 3).
struct ListCode {
    uint8_t b[3] = {};
    int length = 0;
    // The map index of a two-byte code. Three-byte codes are indexed by b[1] and b[2] instead.
    uint16_t Pair() const { return static_cast<uint16_t>(b[0] << 8 | b[1]); }
};

// A code of a user definition table line: none ("NO") or 1 to 3 bytes.
struct TableCode {
    int length = -1;  // -1 malformed, 0 "NO"
    uint8_t b[3] = {};
};

// Fills a converter whose six areas are already allocated and owns none of it. After a failure the
// tables may be partly filled, so the caller must discard the converter. The request is held by
// reference and has to outlive the builder.
class Builder {
  public:
    Builder(const CodeConvRequest& request, ConvErrorBlock* error, CodeConverter* cv)
        : req_(request), error_(error), cv_(cv), s_(request.source), t_(request.target) {}

    bool Build();

  private:
    // Returns false so that a caller can record the error and leave in one statement. A second
    // call overwrites the first error, which is why later steps test ok before they report. What
    // text1, text2 and number mean depends on the code; FormatConvError shows the use of each.
    bool Fail(int32_t code, int32_t number, std::string_view text1, std::string_view text2) {
        error_->code = code;
        error_->number = number;
        CopyText(error_->text1, text1);
        CopyText(error_->text2, text2);
        return false;
    }

    void SetRecords();
    void SingleByteTables(bool unicodeRule);
    void BuiltInDoubleByte();
    bool CodePage932Tables();
    bool IconvTables();
    bool CodeTableFile();
    bool UserTable();
    void MarkHalfwidth();
    void FixUps();
    void Double(unsigned at, uint8_t flag, uint8_t b0, uint8_t b1) {
        Put(cv_->doubleMap, cv_->doubleFlags, at, flag, b0, b1);
    }

    // User definition table pieces.
    bool NamesCode(std::string_view name, int32_t id, const std::string& codeId) const;
    static TableCode ParseCode(std::string_view token);
    static bool Normalise(TableCode* code, const LHCodeSide& side, bool* three);
    void Enter(const TableCode& source, bool sourceThree, const TableCode& target,
               bool targetThree);

    const CodeConvRequest& req_;
    ConvErrorBlock* error_;
    CodeConverter* cv_;
    int32_t s_, t_;
};

// Build must have checked both identifiers before this, as they index the records directly. The
// user table needs the sides too, since it checks its codes against them. The substitutes come
// from the target record because they are written in the target code.
void Builder::SetRecords() {
    FillSide(&cv_->source, kRecords[s_ == kCodeById ? 0 : s_]);
    FillSide(&cv_->target, kRecords[t_ == kCodeById ? 0 : t_]);
    SetSingleShifts(&cv_->source);
    SetSingleShifts(&cv_->target);
    const FixedRecord& target = kRecords[t_ == kCodeById ? 0 : t_];
    cv_->substitute = target.substitute;
    std::memcpy(cv_->dbSubstitute, target.dbSubstitute, 2);
}

void Builder::SingleByteTables(bool unicodeRule) {
    uint8_t* map = cv_->singleMap;
    uint8_t* flags = cv_->singleFlags;
    // Toward Unicode a single byte becomes a 16-bit unit: flag 3, high byte 0, then the ASCII
    // value. EBCDIC 0xC1 ('A') is stored as 00 41. EBCDIC bytes whose table value is 0 get no
    // entry, and a Shift-JIS or EUC source gets just the tab and 0x20 to 0x7E.
    if (unicodeRule) {
        if (IsEbcdicLike(s_)) {
            for (unsigned e = 0; e < 256; ++e)
                if (kEbcdicToAscii[e]) Put(map, flags, e, 3, 0, kEbcdicToAscii[e]);
        } else if (s_ == kCodeSjis || s_ == kCodeEuc) {
            Put(map, flags, 0x09, 3, 0, 0x09);
            for (unsigned b = 0x20; b <= 0x7E; ++b)
                Put(map, flags, b, 3, 0, static_cast<uint8_t>(b));
        }
        return;
    }
    // The general rule is the engine's built-in single-byte rule.
    SingleByteTarget rule[256];
    // The result here is one byte, so it goes into the first map byte with flag 1. Bytes for which
    // the rule is undefined keep their zero entry.
    BuildSingleByteRule(SingleByteFamilyOf(s_), SingleByteFamilyOf(t_), rule);
    for (unsigned b = 0; b < 256; ++b) {
        if (rule[b].defined) Put(map, flags, b, 1, rule[b].byte, 0);
    }
}

// Works by arithmetic on row and cell positions, without a conversion library. The loops first
// fill the regular codes; the double-byte spaces of the EBCDIC-like codes are corrected
// afterwards, so the order of the steps matters.
void Builder::BuiltInDoubleByte() {
    uint8_t code[2];
    if (s_ == kCodeSjis) {
        for (unsigned b1 = 0x81; b1 <= 0xFC; ++b1) {
            if (!IsSjisLead(b1)) continue;
            for (unsigned b2 = 0x40; b2 <= 0xFC; ++b2) {
                if (!IsSjisTrail(b2)) continue;
                if (t_ == kCodeSjis) {
                    Double(b1 * 256 + b2, 0, static_cast<uint8_t>(b1), static_cast<uint8_t>(b2));
                } else if (b1 < 0xF0) {
                    // Each Shift-JIS lead byte covers two rows. The leads 0x81-0x9F and 0xE0-0xEF
                    // are 47, which fills the 94 rows of EUC exactly; codes from 0xF0 on have no
                    // place there and stay unmapped. Example: 0x889F becomes 0xB0A1.
                    EucAt(SjisPosition(b1, b2), code);
                    Double(b1 * 256 + b2, 0, code[0], code[1]);
                }
            }
        }
    } else if (s_ == kCodeEuc || IsEbcdicLike(s_)) {
        // EUC and the EBCDIC-like codes share the numbers 0xA1A1 to 0xFEFE, so between them the
        // bytes are copied. Toward Shift-JIS the position is computed: 0xB0A1 becomes 0x889F.
        for (unsigned b1 = 0xA1; b1 <= 0xFE; ++b1) {
            for (unsigned b2 = 0xA1; b2 <= 0xFE; ++b2) {
                if (t_ == kCodeSjis) {
                    SjisAt(EucPosition(b1, b2), code);
                } else {
                    code[0] = static_cast<uint8_t>(b1);
                    code[1] = static_cast<uint8_t>(b2);
                }
                Double(b1 * 256 + b2, 0, code[0], code[1]);
            }
        }
        if (IsEbcdicLike(s_) && IsEbcdicLike(t_)) {
            // First bytes 0x41 to 0xA0 lie below the EUC range. They have a counterpart only where
            // both sides are EBCDIC-like, and are then copied unchanged.
            for (unsigned b1 = 0x41; b1 <= 0xA0; ++b1)
                for (unsigned b2 = 0xA1; b2 <= 0xFE; ++b2)
                    Double(b1 * 256 + b2, 0, static_cast<uint8_t>(b1), static_cast<uint8_t>(b2));
        }
        if (s_ == kCodeEuc && t_ == kCodeEuc) {
            // Three-byte codes keep their value and are indexed by the two bytes after the 0x8F
            // prefix. The return skips the space corrections below, none of which concerns EUC to
            // EUC.
            for (unsigned b1 = 0xA1; b1 <= 0xFE; ++b1)
                for (unsigned b2 = 0xA1; b2 <= 0xFE; ++b2)
                    Put(cv_->tripleMap, cv_->tripleFlags, b1 * 256 + b2, 4,
                        static_cast<uint8_t>(b1), static_cast<uint8_t>(b2));
            return;
        }
        if (IsEbcdicLike(s_)) {
            // The double-byte space of an EBCDIC-like code is 0x4040, not 0xA1A1. The entry that
            // the loop made for 0xA1A1 is therefore emptied, and 0x4040 gets the space of the
            // target. Before the loop this would be overwritten.
            Double(0xA1A1, 0, 0, 0);
            if (t_ == kCodeSjis) Double(0x4040, 0, 0x81, 0x40);
            if (t_ == kCodeEuc) Double(0x4040, 0, 0xA1, 0xA1);
            if (IsEbcdicLike(t_)) Double(0x4040, 0, 0x40, 0x40);
        }
    }
    // The same correction for the target side: the loops turned the space of the source into
    // 0xA1A1 (Shift-JIS 0x8140 lands there), and these entries replace it with 0x4040.
    if (IsEbcdicLike(t_)) {
        if (s_ == kCodeSjis) Double(0x8140, 0, 0x40, 0x40);
        if (s_ == kCodeEuc) Double(0xA1A1, 0, 0x40, 0x40);
    }
}

// All Shift-JIS double-byte codes in ascending order.
std::vector<ListCode> SjisCodes() {
    // The order is part of the contract: the builders convert the whole list at once and pair the
    // n-th result with the n-th code. Where several codes give the same Unicode value, it also
    // decides which one is written last.
    std::vector<ListCode> codes;
    codes.reserve(convcodes::kSjisCodeCount);
    for (unsigned b1 = 0x81; b1 <= 0xFC; ++b1) {
        if (!IsSjisLead(b1)) continue;
        for (unsigned b2 = 0x40; b2 <= 0xFC; ++b2) {
            if (!IsSjisTrail(b2)) continue;
            ListCode c;
            c.b[0] = static_cast<uint8_t>(b1);
            c.b[1] = static_cast<uint8_t>(b2);
            c.length = 2;
            codes.push_back(c);
        }
    }
    return codes;
}

// Half-width katakana from Unicode: toward Shift-JIS the single bytes
// 0xA1-0xDF; toward other codes they stay without a mapping.
void Builder::MarkHalfwidth() {
    if (t_ != kCodeSjis) return;
    // These are single bytes in Shift-JIS and so are missing from the list of double-byte codes;
    // they must be added separately. They go into the double map, since the source is a 16-bit
    // unit, with flag 1 for a one-byte result. U+FF71 is at i = 0x10 and gives 0xB1.
    for (unsigned i = 0; i <= 0x3E; ++i) Double(0xFF61 + i, 1, static_cast<uint8_t>(0xA1 + i), 0);
}

// Some characters have several Shift-JIS codes, and when the table is built from the ascending
// list the last one stays. U+2252 comes from 0x81E0 and then 0x8790, so it ends as 0x8790. Each
// row holds the Unicode value, the code to be replaced and the code wanted. This must run after
// the tables are filled and before the user table, whose entries then prevail.
void Builder::FixUps() {
    if (!IsUnicode(s_) || t_ != kCodeSjis) return;
    static const uint16_t kRows[][3] = {
        {0x222A, 0x879C, 0x81BE}, {0x2229, 0x879B, 0x81BF}, {0xFFE2, 0xEEF9, 0x81CA},
        {0xFFE2, 0xFA54, 0x81CA}, {0x2220, 0x8797, 0x81DA}, {0x22A5, 0x8796, 0x81DB},
        {0x2261, 0x8791, 0x81DF}, {0x2252, 0x8790, 0x81E0}, {0x221A, 0x8795, 0x81E3},
        {0x2235, 0x879A, 0x81E6}, {0x2235, 0xFA5B, 0x81E6}, {0x222B, 0x8792, 0x81E7},
    };
    for (const auto& row : kRows) {
        uint8_t* entry = cv_->doubleMap + 2 * row[0];
        // Only exactly the expected code is replaced; another result is left alone. U+FFE2 and
        // U+2235 have two rows each, one per possible duplicate, and after one has matched the
        // other no longer does.
        if ((entry[0] << 8 | entry[1]) != row[1]) continue;
        entry[0] = static_cast<uint8_t>(row[2] >> 8);
        entry[1] = static_cast<uint8_t>(row[2]);
    }
}

// Builds either direction between Shift-JIS and Unicode from one list: all Shift-JIS codes are
// converted in a single call, and result i belongs to code i. For a Unicode source the pairs are
// entered the other way round.
bool Builder::CodePage932Tables() {
    std::vector<ListCode> codes = SjisCodes();
    std::string list;
    for (const ListCode& c : codes) list.append(reinterpret_cast<const char*>(c.b), 2);
    std::vector<char16_t> wide(kListBytes / 2);
    int n = plat::multibyte_to_wide(plat::kCp932, list.data(), static_cast<int>(list.size()),
                                    wide.data(), static_cast<int>(wide.size()));
    if (n <= 0)
        return Fail(122, static_cast<int32_t>(plat::last_error()), "MultiByteToWideChar", "");
    for (std::size_t i = 0; i < codes.size() && i < static_cast<std::size_t>(n); ++i) {
        const uint16_t u = wide[i];
        const uint16_t code = codes[i].Pair();
        // Code page 932 gives U+30FB for codes it does not define. Only 0x8145 really is that
        // character; the others are skipped, which leaves them unmapped and, with a Unicode
        // source, keeps them from overwriting the entry of U+30FB.
        if (u == 0x30FB && code != 0x8145) continue;
        if (s_ == kCodeSjis) {
            Double(code, 3, static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u));
        } else {
            Double(u, 3, codes[i].b[0], codes[i].b[1]);
        }
    }
    if (IsUnicode(s_)) MarkHalfwidth();
    FixUps();
    return true;
}

// The entry points of codeconv while its tables are built.
struct Codeconv {
    using Open = intptr_t (*)(const char*, const char*);
    using Convert = intptr_t (*)(intptr_t, const char**, std::size_t*, char**, std::size_t*);
    using Close = int (*)(intptr_t);
    using Error = int (*)(intptr_t, const char*, int);
    plat::ModuleHandle module = nullptr;
    Open open = nullptr;
    Convert convert = nullptr;
    Close close = nullptr;
    Error error = nullptr;
    // Unloads the library on every way out of IconvTables, early returns included. The conversion
    // descriptor has to be closed before that, while the functions can still be called.
    ~Codeconv() {
        if (module) plat::free_module(module);
    }
};

// The list of every double-byte code of the listed side, in the order the
// library is given them; shift sequences go into the bytes only.
void ListCodes(int32_t listed, bool otherUnicode, const std::string& keyword,
               std::vector<ListCode>* codes, std::string* bytes) {
    // Adds a code to both the code list and the byte string, which keeps them in step: character n
    // of the converted output must belong to codes[n]. Shift sequences are appended to bytes alone
    // because they yield no character.
    auto add = [&](std::initializer_list<unsigned> b) {
        ListCode c;
        for (unsigned v : b) {
            c.b[c.length++] = static_cast<uint8_t>(v);
            bytes->push_back(static_cast<char>(v));
        }
        codes->push_back(c);
    };
    if (listed == kCodeSjis) {
        for (const ListCode& c : SjisCodes()) add({c.b[0], c.b[1]});
    } else if (listed == kCodeEuc) {
        for (unsigned b1 = 0xA1; b1 <= 0xFE; ++b1)
            for (unsigned b2 = 0xA1; b2 <= 0xFE; ++b2) add({b1, b2});
        // Half-width katakana is two bytes here, the prefix and the character, and is listed only
        // when the other side is Unicode.
        if (otherUnicode)
            for (unsigned b = 0xA1; b <= 0xDF; ++b) add({kSs2, b});
        // Three-byte codes are listed only for this exact keyword, case included. With Unicode on
        // the other side the last first-byte value is 0xFD instead of 0xFE.
        if (keyword == "U90") {
            for (unsigned b1 = 0xA1; b1 <= (otherUnicode ? 0xFDu : 0xFEu); ++b1)
                for (unsigned b2 = 0xA1; b2 <= 0xFE; ++b2) add({kSs3, b1, b2});
        }
    } else if (IsEbcdicLike(listed)) {
        // A shift to double-byte mode stands once at the start; without it the library would read
        // the codes as single bytes.
        bytes->push_back(0x28);
        for (unsigned b1 = 0x41; b1 <= 0xFE; ++b1) {
            for (unsigned b2 = 0xA1; b2 <= 0xFE; ++b2) {
                // 0xA1A1 is not the space in these codes, so its place in the order is taken by
                // 0x4040, the double-byte space.
                if (b1 == 0xA1 && b2 == 0xA1) {
                    add({0x40, 0x40});
                } else {
                    add({b1, b2});
                }
            }
        }
    } else if (listed == kCodeJis) {
        // The escape sequence that switches JIS text to two-byte characters, needed once before
        // the first code.
        bytes->append("\x1b$B");
        for (unsigned b1 = 0x21; b1 <= 0x7E; ++b1)
            for (unsigned b2 = 0x21; b2 <= 0x7E; ++b2) add({b1, b2});
    }
}

// Whether a listed code is the library's own substitute character U+FF3F.
bool IsSubstituteItself(int32_t listed, const ListCode& c) {
    if (listed == kCodeJis) return true;  // a JIS code is never skipped
    // 0x8151 in Shift-JIS and 0xA1B2 in the other codes are the full-width underscore. For them
    // U+FF3F is a true result and must be kept; for other codes it means that the library found
    // nothing.
    if (listed == kCodeSjis) return c.length == 2 && c.Pair() == 0x8151;
    return c.length == 2 && c.Pair() == 0xA1B2;
}

// Reads the next character of a converted output, following its shift mode.
class OutputWalk {
  public:
    OutputWalk(const uint8_t* out, std::size_t length, int32_t code)
        : out_(out), length_(length), code_(code) {}

    // The next character's bytes; false at the end of the output.
    bool Next(const uint8_t** ch, int* length) {
        // Shifts are looked for only between characters. A second byte of 0x28 inside a two-byte
        // character is thus not mistaken for a shift.
        SkipShifts();
        if (pos_ >= length_) return false;
        int n = 1;
        // Unicode output has fixed 16-bit units, and EBCDIC-like and JIS output depends on the
        // current mode. Shift-JIS and EUC are judged by the first byte: 0x8F in EUC starts three
        // bytes, a printable ASCII byte such as the substitute '_' stands alone, and the rest
        // starts two.
        if (IsUnicode(code_)) {
            n = 2;
        } else if (IsEbcdicLike(code_) || code_ == kCodeJis) {
            n = double_ ? 2 : 1;
        } else {
            uint8_t b = out_[pos_];
            if (code_ == kCodeEuc && b == kSs3) {
                n = 3;
            } else if (b >= 0x80 || b < 0x20 || b == 0x7F) {
                n = 2;
            }
        }
        // A character cut off at the end is not returned and the position stays put. AtEnd then
        // reports false, which lets the caller notice the mismatch.
        if (pos_ + static_cast<std::size_t>(n) > length_) return false;
        *ch = out_ + pos_;
        *length = n;
        pos_ += static_cast<std::size_t>(n);
        return true;
    }
    bool AtEnd() {
        // A closing shift after the last character is skipped first, so it does not count as
        // unread output.
        SkipShifts();
        return pos_ >= length_;
    }
    bool DoubleMode() const { return double_; }

  private:
    void SkipShifts() {
        while (pos_ < length_) {
            if (IsEbcdicLike(code_) && (out_[pos_] == 0x28 || out_[pos_] == 0x29)) {
                double_ = out_[pos_] == 0x28;
                ++pos_;
            } else if (code_ == kCodeJis && out_[pos_] == 0x1B && pos_ + 2 < length_) {
                double_ = out_[pos_ + 1] == '$';
                pos_ += 3;
            } else {
                break;
            }
        }
    }
    const uint8_t* out_;
    std::size_t length_;
    int32_t code_;
    std::size_t pos_ = 0;
    bool double_ = false;
};

// Builds the tables by sending the list of all double-byte codes through the library once and
// pairing characters with codes by position. The listed side must be the non-Unicode one, so a
// Unicode source is converted backwards, from target to source, and the pairs are entered in
// reverse.
bool Builder::IconvTables() {
    if (IsUnicode(s_) && IsUnicode(t_))
        return Fail(111, 0, req_.sourceKeyword, req_.targetKeyword);  // no 16-bit code list
    Codeconv cc;
    {
        plat::RegKey key;
        std::string folder, level;
        if (plat::reg_open_key(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\TRANZO\\Tranzo",
                               plat::RegAccess::Read, key) != plat::kRegSuccess ||
            plat::reg_get_string(key, "insdir", folder) != plat::kRegSuccess ||
            plat::reg_get_string(key, "ver", level) != plat::kRegSuccess || folder.size() > 247) {
            return Fail(400, 0, "get registry", "");
        }
        if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder += '/';
        std::string path = folder + "codeconv.DLL";
        cc.module = plat::load_module(path);
        if (!cc.module)
            return Fail(400, static_cast<int32_t>(plat::last_error()), "LoadLibrary", path);
        cc.open = reinterpret_cast<Codeconv::Open>(plat::module_symbol(cc.module, "iconv_open"));
        cc.convert = reinterpret_cast<Codeconv::Convert>(plat::module_symbol(cc.module, "iconv"));
        cc.close = reinterpret_cast<Codeconv::Close>(plat::module_symbol(cc.module, "iconv_close"));
        cc.error = reinterpret_cast<Codeconv::Error>(plat::module_symbol(cc.module, "iconv_error"));
        if (!cc.open || !cc.convert || !cc.close || !cc.error)
            return Fail(400, static_cast<int32_t>(plat::last_error()), "GetProcAddress", path);
    }
    const bool forward = !IsUnicode(s_);
    const int32_t listed = forward ? s_ : t_;
    const int32_t other = forward ? t_ : s_;
    // iconv_open takes the destination first and the origin second. The first call converts source
    // to target, the second target to source for the reversed build.
    intptr_t cd = forward ? cc.open(req_.targetKeyword.c_str(), req_.sourceKeyword.c_str())
                          : cc.open(req_.sourceKeyword.c_str(), req_.targetKeyword.c_str());
    if (cd == -1) return Fail(111, 0, req_.sourceKeyword, req_.targetKeyword);

    std::vector<ListCode> codes;
    std::string list;
    ListCodes(listed, IsUnicode(other), forward ? req_.sourceKeyword : req_.targetKeyword, &codes,
              &list);
    std::vector<uint8_t> out(kListBytes);
    bool ok = true;
    const char* in = list.data();
    std::size_t inLeft = list.size(), outLeft = out.size();
    char* outPtr = reinterpret_cast<char*>(out.data());
    // From here on a failure is kept in ok instead of returned, because the descriptor must still
    // be closed below. The library's error code has to be fetched while the descriptor is open.
    if (cc.convert(cd, &in, &inLeft, &outPtr, &outLeft) == -1) {
        ok = Fail(112, cc.error(cd, "iconv", 0), "iconv", "");
    }
    const std::size_t outLength = out.size() - outLeft;
    if (ok && forward) {
        OutputWalk walk(out.data(), outLength, other);
        std::size_t i = 0;
        const uint8_t* ch;
        int n;
        for (; i < codes.size() && walk.Next(&ch, &n); ++i) {
            const ListCode& c = codes[i];
            // The underscore, 0x6D in EBCDIC, is what the library puts for a double-byte code it
            // cannot convert. Such codes stay unmapped; the loop still moves on to the next code,
            // which keeps the pairing intact.
            const uint8_t singleSubstitute = IsEbcdicLike(other) ? 0x6D : '_';
            if (n == 1 && ch[0] == singleSubstitute) continue;
            if (IsUnicode(other) && (ch[0] << 8 | ch[1]) == kIconvSubstitute &&
                !IsSubstituteItself(listed, c))
                continue;
            // The flag tells the length of the result: 1 for one byte, 3 for two, 7 for three. For
            // three bytes the prefix is dropped and the last two are stored, so 8F B0 A1 is kept
            // as B0 A1 with flag 7.
            uint8_t flag = n == 1 ? 1 : 3;
            uint8_t b0 = ch[0], b1 = n == 1 ? 0 : ch[1];
            if (n == 3) {
                flag = 7;
                b0 = ch[1];
                b1 = ch[2];
            }
            if (c.length == 3) {
                Put(cv_->tripleMap, cv_->tripleFlags, c.b[1] * 256u + c.b[2], flag, b0, b1);
            } else {
                Double(c.Pair(), flag, b0, b1);
            }
        }
        // Pairing by position holds only if the output has exactly one character per listed code.
        // One missing or surplus character would shift the entries after it, so the whole table is
        // rejected.
        if (!IsUnicode(other) && other != kCodeJis && (i != codes.size() || !walk.AtEnd()))
            ok = Fail(112, 0, "Mismatch in the number of conversion characters.", "");
    } else if (ok) {
        // Each unit is two bytes, high byte first, and becomes the index of the double map. When
        // two listed codes give the same unit, the later one stays. A three-byte EUC code is
        // stored without its prefix under flag 7.
        for (std::size_t i = 0; i < codes.size() && 2 * i + 1 < outLength; ++i) {
            const ListCode& c = codes[i];
            const uint16_t u = static_cast<uint16_t>(out[2 * i] << 8 | out[2 * i + 1]);
            if (u == kIconvSubstitute && !IsSubstituteItself(listed, c)) continue;
            if (c.length == 3) {
                Double(u, 7, c.b[1], c.b[2]);
            } else {
                Double(u, 3, c.b[0], c.b[1]);
            }
        }
        if (t_ != kCodeEuc && t_ != kCodeKvf) MarkHalfwidth();
    }
    if (ok) FixUps();
    // The descriptor is closed after a failure too, but a close error is reported only when
    // nothing failed before, so that the first error is the one shown.
    if (cc.close(cd) == -1 && ok) ok = Fail(112, 0, "iconv_close", "");
    return ok;
}

// Loads ready-made tables. One file serves both directions of a pair: its name joins the two code
// names in alphabetical order, and it holds two code records and then two table blocks. EBCDIC to
// Unicode uses the first block of EBCDUCSB.TBL, Unicode to EBCDIC the second.
bool Builder::CodeTableFile() {
    auto tableName = [&](int32_t id, const std::string& codeId, const char* label,
                         std::string* name) {
        static const char* const kNames[9] = {"ASCI", "EUC",  "EBCD", "UCSB", "____",
                                              "KVFA", "UCSB", "UCSB", "UCSB"};
        if (id != kCodeById) {
            *name = id >= 0 && id < 9 ? kNames[id] : "____";
            return true;
        }
        if (codeId.empty() || codeId.size() > 4) return Fail(900, 0, label, codeId);
        *name = codeId;
        return true;
    };
    std::string sourceName, targetName;
    if (!tableName(s_, req_.sourceCodeId, "Conversion object code ID.", &sourceName) ||
        !tableName(t_, req_.targetCodeId, "Conversion target code ID.", &targetName))
        return false;
    // The folder is joined to the name without a separator, so it must already end in one. At the
    // limit the path has 246 + 8 + 4 = 258 characters.
    if (req_.tableFolder.size() > 246)
        return Fail(900, 0, "Code table save folder.", req_.tableFolder);
    const bool sourceFirst = strcasecmp(sourceName.c_str(), targetName.c_str()) <= 0;
    const std::string path = req_.tableFolder +
                             (sourceFirst ? sourceName + targetName : targetName + sourceName) +
                             ".TBL";
    plat::File file;
    if (!file.open_read(path)) {
        uint32_t e = plat::last_error();
        if (e == plat::kErrorFileNotFound || e == plat::kErrorPathNotFound)
            return Fail(101, 0, "", path);
        return Fail(200, static_cast<int32_t>(e), "CreateFile", path);
    }
    // Reads exactly size bytes in pieces of up to 4096 and goes on after a short read. A file that
    // ends too early gives error 103, a failed read 200.
    auto read = [&](void* buffer, std::size_t size) {
        auto* p = static_cast<uint8_t*>(buffer);
        while (size > 0) {
            std::size_t piece = size < 4096 ? size : 4096;
            int64_t n = file.read(p, piece);
            if (n < 0) return Fail(200, static_cast<int32_t>(plat::last_error()), "ReadFile", path);
            if (n == 0) return Fail(103, 0, "", path);
            p += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    };
    char signature[9] = {};
    // The two code records follow in the order of the file name, not in the order of conversion;
    // sourceFirst picks which is which.
    uint8_t headers[2][124];
    if (!read(signature, 8) || !read(headers, sizeof headers)) return false;
    if (strcasecmp(signature, "2") != 0) return Fail(102, 0, "", path);
    const uint8_t* source = headers[sourceFirst ? 0 : 1];
    const uint8_t* target = headers[sourceFirst ? 1 : 0];
    // The first 36 bytes of a record are the side itself. Byte 36 is the single-byte substitute
    // and bytes 37 and 38 the double-byte one, both taken from the target.
    std::memcpy(&cv_->source, source, 36);
    std::memcpy(&cv_->target, target, 36);
    cv_->substitute = target[36];
    std::memcpy(cv_->dbSubstitute, target + 37, 2);
    // All Unicode codes share the name UCSB and therefore one file, so the kind in its record
    // cannot tell them apart. It is set here from the identifier, before SetSingleShifts looks at
    // it.
    auto unicodeKind = [](int32_t id, LHCodeSide* side) {
        if (id == kCodeUcs2Le || id == kCodeUcs2Le2) side->kind = LH_KIND_UCS2_LE2;
        if (id == kCodeUtf8) side->kind = LH_KIND_UTF8;
    };
    unicodeKind(s_, &cv_->source);
    unicodeKind(t_, &cv_->target);
    SetSingleShifts(&cv_->source);
    SetSingleShifts(&cv_->target);
    // Size of one direction's tables, 393984 bytes. The second block starts after the 8-byte
    // signature, both records and the first block, at 256 + 393984 = 394240.
    constexpr int64_t kBlock = 256 + 512 + 65536 + 131072 + 65536 + 131072;
    if (!sourceFirst && file.seek(8 + 2 * 124 + kBlock) < 0)
        return Fail(200, static_cast<int32_t>(plat::last_error()), "SetFilePointer", path);
    // The order of the reads is the layout of the file: flags before map, for single, double and
    // triple codes in turn.
    if (!read(cv_->singleFlags, 256) || !read(cv_->singleMap, 512) ||
        !read(cv_->doubleFlags, 65536) || !read(cv_->doubleMap, 131072) ||
        !read(cv_->tripleFlags, 65536) || !read(cv_->tripleMap, 131072))
        return false;
    if (!file.close())
        return Fail(200, static_cast<int32_t>(plat::last_error()), "CloseHandle", path);
    return true;
}

// Tells whether a name in a section header means the given code. Any Unicode identifier answers to
// both UCS2 and UCS, so one section serves all of them; a code given by ID answers to that ID.
bool Builder::NamesCode(std::string_view name, int32_t id, const std::string& codeId) const {
    switch (id) {
        case kCodeSjis:
            return SameText(name, "ASCI");
        case kCodeEuc:
            return SameText(name, "EUC");
        case kCodeEbcdic:
            return SameText(name, "EBCD");
        case kCodeJis:
            return SameText(name, "____");
        case kCodeKvf:
            return SameText(name, "KVFA");
        case kCodeById:
            return !codeId.empty() && SameText(name, codeId);
        default:
            return IsUnicode(id) && (SameText(name, "UCS2") || SameText(name, "UCS"));
    }
}

// Takes 2, 4 or 6 hexadecimal digits, or NO in either case. The length is set last, so a bad digit
// anywhere leaves it at -1. "889F" gives the bytes 88 9F and length 2; an empty token is
// malformed.
TableCode Builder::ParseCode(std::string_view token) {
    TableCode code;
    if (token.size() > 7) return code;
    if (SameText(token, "NO")) {
        code.length = 0;
        return code;
    }
    if (token.size() != 2 && token.size() != 4 && token.size() != 6) return code;
    auto hex = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < token.size(); i += 2) {
        int h = hex(token[i]), l = hex(token[i + 1]);
        if (h < 0 || l < 0) return code;
        code.b[i / 2] = static_cast<uint8_t>(h * 16 + l);
    }
    code.length = static_cast<int>(token.size() / 2);
    return code;
}

// Brings a code into the form by which the maps are indexed and rejects what the side cannot have;
// false becomes a syntax error. three is set for EUC codes that begin with 0x8F.
bool Builder::Normalise(TableCode* code, const LHCodeSide& side, bool* three) {
    *three = false;
    if (code->length == 0) return true;
    if (side.kind == LH_KIND_EUC) {
        if (code->length == 3) {
            if (code->b[0] != side.ss3) return false;
            *three = true;
            return true;
        }
        // A 0x8F without its two bytes and a 0x8E on its own are errors. Katakana loses its prefix
        // and becomes a one-byte code: 8E B1 turns into B1.
        if (code->b[0] == side.ss3) return false;
        if (code->length == 1) return code->b[0] != side.ss2;
        if (code->b[0] == side.ss2) {
            code->b[0] = code->b[1];
            code->length = 1;
        }
        return true;
    }
    if (side.kind == LH_KIND_UCS2_LE || side.kind == LH_KIND_UCS2_BE ||
        side.kind == LH_KIND_UCS2_LE2 || side.kind == LH_KIND_UTF8) {
        if (code->length != 2) return false;
        // Unicode values below 0x80 count as single bytes: 0041 becomes 41 and, as a source, goes
        // to the single-byte map. 00A5 stays two bytes.
        if (code->b[0] == 0 && code->b[1] < 0x80) {
            code->b[0] = code->b[1];
            code->length = 1;
        }
        return true;
    }
    return code->length <= 2;
}

// Writes one line of the user table over the built tables. The length of the source chooses the
// map, the length of the target the flag bits. The flag is changed bit by bit, so marks not named
// here survive.
void Builder::Enter(const TableCode& source, bool sourceThree, const TableCode& target,
                    bool targetThree) {
    uint8_t *map = cv_->doubleMap, *flags = cv_->doubleFlags;
    unsigned at = source.b[0] * 256u + source.b[1];
    if (sourceThree) {
        if (!cv_->tripleMap) return;
        map = cv_->tripleMap;
        flags = cv_->tripleFlags;
        at = source.b[1] * 256u + source.b[2];
    } else if (source.length == 1) {
        map = cv_->singleMap;
        flags = cv_->singleFlags;
        at = source.b[0];
    }
    uint8_t& f = flags[at];
    if (target.length == 0) {
        // A target of NO takes the mapping away, bytes included.
        f = static_cast<uint8_t>(f & ~LH_MAP_PRESENT);
        map[2 * at] = map[2 * at + 1] = 0;
    } else if (target.length == 1) {
        f = static_cast<uint8_t>((f | LH_MAP_PRESENT) & ~LH_MAP_DOUBLE);
        // A single byte with a one-byte result is a complete character, so it must not also be
        // marked as the first of two.
        if (flags == cv_->singleFlags) f = static_cast<uint8_t>(f & ~LH_MAP_LEAD);
        map[2 * at] = target.b[0];
        map[2 * at + 1] = 0;
    } else if (!targetThree) {
        f = static_cast<uint8_t>((f | LH_MAP_PRESENT | LH_MAP_DOUBLE) & ~LH_MAP_TRIPLE);
        map[2 * at] = target.b[0];
        map[2 * at + 1] = target.b[1];
    } else {
        f = static_cast<uint8_t>(f | LH_MAP_PRESENT | LH_MAP_DOUBLE | LH_MAP_TRIPLE);
        // The prefix is not stored; the triple bit stands for it.
        map[2 * at] = target.b[1];
        map[2 * at + 1] = target.b[2];
    }
}

// Reads the file in full and works through it line by line. A '#' line with two code names opens a
// section, and the lines under it hold pairs such as " 889F:4E9C". Sections for other codes are
// passed over. A repeated source takes the last line, and the sides must be set beforehand.
bool Builder::UserTable() {
    const std::string& path = req_.userTablePath;
    plat::File file;
    if (!file.open_read(path)) {
        uint32_t e = plat::last_error();
        if (e == plat::kErrorFileNotFound || e == plat::kErrorPathNotFound)
            return Fail(501, 0, "", path);
        return Fail(200, static_cast<int32_t>(e), "CreateFile", path);
    }
    std::string bytes;
    char buffer[4096];
    for (;;) {
        int64_t n = file.read(buffer, sizeof buffer);
        if (n < 0) return Fail(200, static_cast<int32_t>(plat::last_error()), "ReadFile", path);
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    // Ctrl-Z is the old end-of-text mark; it and whatever follows are ignored.
    if (std::size_t z = bytes.find('\x1a'); z != std::string::npos) bytes.resize(z);
    enum { kNone, kForward, kReversed } section = kNone;
    int32_t number = 0;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // Comments and empty lines are counted too, so the number in an error message matches the
        // line in an editor.
        ++number;
        std::size_t lf = bytes.find('\n', pos);
        std::size_t end = lf == std::string::npos ? bytes.size() : lf;
        std::string_view line(bytes.data() + pos, end - pos);
        pos = lf == std::string::npos ? bytes.size() : lf + 1;
        if (lf != std::string::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Checked before the comment test, so an overlong comment is an error as well.
        if (line.size() > kUserTableLineMax) return Fail(502, number, "", path);
        if (line.empty() || line[0] == '*') continue;
        // Stops at a space, and in the left column also at the colon, so "889F:4E9C" and "889F :
        // 4E9C" read alike. Tabs do not separate.
        auto token = [&](std::size_t* i, bool toColon) {
            std::size_t from = *i;
            while (*i < line.size() && line[*i] != ' ' && !(toColon && line[*i] == ':')) ++*i;
            return line.substr(from, *i - from);
        };
        auto spaces = [&](std::size_t* i) {
            std::size_t from = *i;
            while (*i < line.size() && line[*i] == ' ') ++*i;
            return *i - from;
        };
        if (line[0] == '#') {
            std::size_t i = 1;
            spaces(&i);
            std::string_view first = token(&i, false);
            std::size_t gap = spaces(&i);
            std::string_view second = token(&i, false);
            spaces(&i);
            if (first.empty() || first.size() > 4 || gap == 0 || second.empty() ||
                second.size() > 4 || i != line.size())
                return Fail(502, number, "", path);
            // A section may name the codes in either order. If they are swapped, the columns are
            // exchanged further down, so one file can serve both directions. The forward order is
            // tested first and applies when both names fit either way.
            if (NamesCode(first, s_, req_.sourceCodeId) &&
                NamesCode(second, t_, req_.targetCodeId)) {
                section = kForward;
            } else if (NamesCode(first, t_, req_.targetCodeId) &&
                       NamesCode(second, s_, req_.sourceCodeId)) {
                section = kReversed;
            } else {
                section = kNone;
            }
            continue;
        }
        if (line[0] != ' ') return Fail(502, number, "", path);
        // Lines outside a matching section are checked for the leading space and no further.
        if (section == kNone) continue;
        std::size_t i = 0;
        spaces(&i);
        std::string_view leftText = token(&i, true);
        spaces(&i);
        if (i == line.size()) continue;  // a left side alone does nothing
        if (line[i] != ':') return Fail(502, number, "", path);
        ++i;
        spaces(&i);
        std::string_view rightText = token(&i, false);
        spaces(&i);
        TableCode left = ParseCode(leftText), right = ParseCode(rightText);
        // A colon with nothing on one side ends here as well, since an empty token has length -1.
        if (i != line.size() || left.length < 0 || right.length < 0)
            return Fail(502, number, "", path);
        TableCode source = section == kForward ? left : right;
        TableCode target = section == kForward ? right : left;
        // A "NO" source makes the line do nothing, whatever its target.
        if (source.length == 0) continue;
        bool sourceThree, targetThree;
        if (!Normalise(&source, cv_->source, &sourceThree) ||
            !Normalise(&target, cv_->target, &targetThree))
            return Fail(502, number, "", path);
        Enter(source, sourceThree, target, targetThree);
    }
    if (!file.close())
        return Fail(200, static_cast<int32_t>(plat::last_error()), "CloseHandle", path);
    return true;
}

bool Builder::Build() {
    // Guards the lookups that use the identifiers as indexes; nothing may be built before it.
    if (s_ < 0 || s_ > kCodeById || t_ < 0 || t_ > kCodeById)
        return Fail(
            900, 0,
            s_ < 0 || s_ > kCodeById ? "Conversion object code ID." : "Conversion target code ID.",
            std::to_string(s_ < 0 || s_ > kCodeById ? s_ : t_));
    bool ok;
    // An explicit wish for iconv comes before the other means. Next come Shift-JIS with Unicode
    // through the code page, then table files for codes given by ID and for EBCDIC with Unicode;
    // the rest is computed.
    if (req_.iconv) {
        SetRecords();
        SingleByteTables(s_ != kCodeUcs2Le && IsUnicode(t_));
        ok = IconvTables();
    } else if ((s_ == kCodeSjis && IsUnicode(t_)) || (IsUnicode(s_) && t_ == kCodeSjis)) {
        SetRecords();
        SingleByteTables(s_ != kCodeUcs2Le && IsUnicode(t_));
        ok = CodePage932Tables();
    } else if (s_ == kCodeById || t_ == kCodeById || (s_ == kCodeEbcdic && IsUnicode(t_)) ||
               (IsUnicode(s_) && t_ == kCodeEbcdic)) {
        // SetRecords is not called here because the file brings the description of both sides
        // along.
        ok = CodeTableFile();
    } else {
        SetRecords();
        SingleByteTables(false);
        BuiltInDoubleByte();
        ok = true;
    }
    // The user table comes last, so that its lines override whichever tables were built.
    if (ok && !req_.userTablePath.empty()) ok = UserTable();
    return ok;
}

}  // namespace

// The caller owns the result and releases it with FreeCodeConverter. On failure the result is null
// and the reason is in error, which may be null if the caller does not want it; it is cleared at
// the start.
CodeConverter* CreateCodeConverter(const CodeConvRequest& request, ConvErrorBlock* error) {
    ConvErrorBlock scratch;
    if (!error) error = &scratch;
    *error = ConvErrorBlock{};
    auto* cv = reinterpret_cast<CodeConverter*>(AllocLocked(sizeof(CodeConverter)));
    bool ok = cv != nullptr;
    if (ok) {
        uint8_t** areas[] = {&cv->singleMap,   &cv->singleFlags, &cv->doubleMap,
                             &cv->doubleFlags, &cv->tripleMap,   &cv->tripleFlags};
        const std::size_t sizes[] = {512, 256, 131072, 65536, 131072, 65536};
        // Stops at the first failed allocation; the pointers after it stay null. The sizes belong
        // to the areas by position: 256 or 65536 codes, with two bytes per code in a map and one
        // in the flags.
        for (int i = 0; i < 6 && ok; ++i) ok = (*areas[i] = AllocLocked(sizes[i])) != nullptr;
    }
    if (!ok) {
        error->code = 300;
        error->number = 12;  // not enough memory
        FreeCodeConverter(cv);
        return nullptr;
    }
    if (!Builder(request, error, cv).Build()) {
        FreeCodeConverter(cv);
        return nullptr;
    }
    // The item conversion takes a byte of a multibyte source as the first of a
    // two-byte character by its lead mark: Shift-JIS 0x81-0x9F and 0xE0-0xFC,
    // EUC 0xA1-0xFE (its single-shift prefixes are recognised on their own;
    // the entries of 0xA1-0xDF serve the half-width katakana after SS2, so in
    // EUC text these bytes still start a two-byte character).
    if (cv->source.kind == LH_KIND_SYSTEM || cv->source.kind == LH_KIND_EUC) {
        const bool euc = cv->source.kind == LH_KIND_EUC;
        for (unsigned b = 0x81; b <= 0xFE; ++b) {
            const bool lead = euc ? b >= 0xA1 : IsSjisLead(b);
            // In Shift-JIS a byte that already has a single-byte mapping, for instance from the
            // user table, stays a single character. The marks are set after Build so that this
            // mapping is known.
            if (lead && (euc || !(cv->singleFlags[b] & LH_MAP_PRESENT)))
                cv->singleFlags[b] = static_cast<uint8_t>(cv->singleFlags[b] | LH_MAP_LEAD);
        }
    }
    // Only EUC has three-byte source codes, so other sources drop these areas. It must wait until
    // Build is done, because a code table file is read into them for any pair.
    if (cv->source.kind != LH_KIND_EUC) {
        FreeLocked(cv->tripleMap);
        FreeLocked(cv->tripleFlags);
        cv->tripleMap = cv->tripleFlags = nullptr;
    }
    return cv;
}

void FreeCodeConverter(CodeConverter* converter) {
    FreeCodeTables(converter);
}

// The buffer is always terminated once it has a size, longer messages are cut to fit, and an
// unknown code gives an empty text. text1 mostly names the call or the setting that failed and
// text2 the file; for 111 they are the two keywords.
void FormatConvError(const ConvErrorBlock& e, char* buffer, std::size_t size) {
    if (!buffer || size == 0) return;
    buffer[0] = '\0';
    const long number = e.number;
    switch (e.code) {
        case 101:
            std::snprintf(buffer, size, "Cannot find the code table file.\nFile: %s", e.text2);
            break;
        case 102:
            std::snprintf(buffer, size,
                          "Cannot use specified Code table file version or level.\nFile: %s",
                          e.text2);
            break;
        case 103:
            std::snprintf(buffer, size, "Error in contents of code table file.\nFile: %s", e.text2);
            break;
        case 111:
            std::snprintf(buffer, size,
                          "Cannot convert as per TRANZO using specfied keyword.\nConversion "
                          "Object:%s Conversion Target:%s",
                          e.text1, e.text2);
            break;
        case 112:
            std::snprintf(buffer, size, "Error in TRANZO conversion.\nAPI:%s, Error code:%ld",
                          e.text1, number);
            break;
        case 122:
            std::snprintf(buffer, size, "Error in NLS conversion.\nAPI:%s, Error code:%ld", e.text1,
                          number);
            break;
        case 200:
            std::snprintf(buffer, size, "File I/O error. \nFile: %s\nAPI:%s, Error code:%ld",
                          e.text2, e.text1, number);
            break;
        case 300:
            std::snprintf(buffer, size, "Memory allocation error.Error code:%ld", number);
            break;
        case 400:
            std::snprintf(buffer, size,
                          "Error in loading the TRANZO(iconv) library.\nAPI:%s, Error code:%ld, "
                          "Object:%s",
                          e.text1, number, e.text2);
            break;
        case 501:
            std::snprintf(buffer, size,
                          "Cannot find the user definition conversion table file.\nFile: %s",
                          e.text2);
            break;
        case 502:
            std::snprintf(buffer, size,
                          "Syntax error in user definition conversion table.\nFile: %s\nLine:%ld",
                          e.text2, number);
            break;
        case 900:
            std::snprintf(buffer, size, "Mistakes in the specifications of %s(\"%s\").", e.text1,
                          e.text2);
            break;
        default:
            break;
    }
}

}  // namespace editor
