// casegen: the test-case file of the record editor.
//
// File format (numbers little-endian 32-bit unless stated):
//   header, 1,656 bytes:
//     0 version text "KW-RALDO V50L10" (20, NUL-padded); 20 creation date
//     "%Y/%m/%d" (12); 32 first name (256); 288 second name (256); 544
//     settings bytes 1-5; 549 settings bytes 7-8; 552 record length of the
//     first record; 556 request setting; 560 text (256); 816 header word (0
//     from an analysis); 820 record count; 824 table entry count; 828, 832,
//     836, 840, 844, 848, 852 request settings; 856 800 zero bytes.
//   the table: entry count x 6 bytes.
//   per record: a count block of 32 bytes (item count, selection-entry
//   count, OCCURS flag, record length, expanded-selection flag: 1 when the
//   selection entries are occurrence numbers of the expanded item list, 12
//   zero bytes), the items (128 bytes each), the selection entries (4 bytes
//   each).
//   item, 128 bytes: 0 item identifier (its running number in the file,
//   from 1); 4 level; 8 name length (at most 64); 12 name (64, not ended
//   when 64 long); 76 sign ('S', '#' or blank); 77 attribute letter; 78
//   blank; 79 '1' REDEFINES or blank; 80 '2' with subordinates, else '1';
//   81 '1' OCCURS or blank; 82 two blanks; 84 OCCURS count; 88 digits or
//   character count; 92 byte offset; 96 length in bytes; 100 decimal
//   digits; 104 bit offset; 108 the line of the redefined item; 112 16
//   zero bytes.
// The older "KW-RALDO V30L20" has a header of 840 bytes, count blocks of 16
// and items of 120 bytes.
#include "casegen/casegen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <string>
#include <vector>

#include "analyzer/passblock.h"
#include "areakeep/areakeep.h"
#include "pass3/copyliteral.h"
#include "pass3/records.h"
#include "platform/files.h"
#include "platform/module.h"
#include "platform/registry.h"

namespace {

// This text goes into the NUL-padded 20-byte field at the start of the header. LFFileChk compares
// just the first 12 characters, "KW-RALDO V50" against "KW-RALDO V30", so the level after the V
// number does not affect which format is recognised.
constexpr char kVersion[] = "KW-RALDO V50L10";
constexpr char kOldVersion[] = "KW-RALDO V30L20";
// 1656 is the 856 bytes of fields plus the 800 zero bytes. The old header ends at 840, so the
// words at 840, 844, 848 and 852 have no value in an old file and LFVerchngTestcase has to supply
// them.
constexpr int kHeaderSize = 1656;
constexpr int kOldHeaderSize = 840;
constexpr int kCountSize = 32;
constexpr int kOldCountSize = 16;
constexpr int kItemSize = 128;
constexpr int kOldItemSize = 120;
// Writer::Write applies this limit to a record and to the whole file, and LFCheckItem applies it
// to the item count of a record it reads.
constexpr int kMaxItems = 9999;
constexpr int kMaxRecordLength = 32760;

// One value shared by the whole module. LFTstMain, LFRefSet and LFItemSelWrite reset it to 0 at
// the start; the checking, transfer and conversion entry points return their codes directly and
// leave it alone.
int32_t g_lastCode = 0;

// Returning -1 lets a helper record its code and leave in one statement. The entry points write
// "return Fail(x), g_lastCode", where the comma runs Fail first and then returns the code itself
// instead of -1.
int32_t Fail(int32_t code) {
    g_lastCode = code;
    return -1;
}

// Shifting the unsigned value out low byte first gives the same file on any host byte order: 1656
// is 0x678 and becomes 78 06 00 00.
void Put32(unsigned char* p, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(u >> (8 * i));
}

// The top byte is widened to unsigned before the shift, because 0x80 or more shifted by 24 would
// not fit a signed int. The final cast brings negative values back.
int32_t Get32(const unsigned char* p) {
    return static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

// A null part counts as empty. The slash is added only between a non-empty folder and the name, so
// "work" and "work/" both give "work/name", and an empty folder gives the bare name.
std::string Join(const char* folder, const char* name) {
    std::string s = folder ? folder : "";
    if (!s.empty() && s.back() != '/') s += '/';
    return s + (name ? name : "");
}

// Closes the file on early returns. Code that must check the result of fclose first sets f to null
// and closes the file itself, which also prevents a second close.
struct FileCloser {
    std::FILE* f;
    ~FileCloser() {
        if (f) std::fclose(f);
    }
};

// ---- the analyzer ----

struct Analyzer {
    // Members are destroyed after the body of ~Analyzer has run, so the libraries are still held
    // when TerminateAnalyzer is called. The function pointers below have no value until
    // LoadAnalyzer has bound them.
    plat::Module libs[3];
    int32_t (*InitializeAnalyzer)(uint32_t*, uint32_t*);
    int32_t (*PASS1)(ana::AnalyzerPassBlock*);
    int32_t (*PASS1COPY)(ana::AnalyzerPassBlock*);
    int32_t (*PASS2)(ana::AnalyzerPassBlock*);
    int32_t (*PASS3)(void**, ana::AnalyzerPassBlock*);
    void (*TerminateAnalyzer)(uint32_t);
    uintptr_t (*GetProgInModule)(void*);
    uintptr_t (*GetDefineRecInProg)(PROGRAMINFO*);
    uintptr_t (*GetNextItem)(ITEMINFO*);
    uintptr_t (*GetChildLevel)(ITEMINFO*);
    int32_t (*GetLevelNo)(ITEMINFO*);
    uintptr_t (*GetRelative)(ITEMINFO*);
    uintptr_t (*GetRedefineOf)(ITEMINFO*);
    uintptr_t (*GetRedefineBy)(ITEMINFO*);
    uint32_t (*GetLength)(ITEMINFO*);
    uintptr_t (*GetUsage)(ITEMINFO*);
    uintptr_t (*GetOccurs)(ITEMINFO*);
    uintptr_t (*GetAttributeOfNumericItem)(ITEMINFO*);
    int32_t (*GetDataClass)(ITEMINFO*);
    uintptr_t (*CheckClauseData)(ITEMINFO*);
    void (*DeletePROGRAMINFO)(PROGRAMINFO*);
    void (*DeleteITEMINFO)(ITEMINFO*);
    void (*DeleteOCCURSDATA)(OCCURSDATA*);
    void (*DeleteNUMERICDATA)(NUMERICDATA*);
    void (*DeleteString)(const char*);
    void (*DeleteCLAUSEDATA)(CLAUSEDATA*);
    void (*DeleteDISPDATA)(DISPDATA*);

    ana::AnalyzerPassBlock block{};
    // Set only after InitializeAnalyzer has succeeded. It keeps the destructor from calling
    // TerminateAnalyzer through an unbound pointer or without a context.
    bool initialised = false;
    // Filled by PASS3 and passed to GetProgInModule, the starting point for walking programs,
    // records and items.
    void* result = nullptr;

    // The order matters for a maintainer adding cleanup: the analyzer context is ended first, then
    // the status record that the passes may have left in the block is freed.
    ~Analyzer() {
        if (initialised) TerminateAnalyzer(block.context);
        if (block.statusRecord) ana::FreePassStatusRecord(block.statusRecord);
    }
};

// The analyzer's install folder ("Product_Directory" of its key).
std::string AnalyzerFolder() {
    plat::RegKey key;
    std::string value;
    if (plat::reg_open_key(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\ORVANE\\KESTLIB",
                           plat::RegAccess::Read, key) != plat::kRegSuccess)
        return {};
    // A missing key and a missing value both give an empty string, which LoadAnalyzer reports as
    // -36 without trying to load a library.
    if (plat::reg_get_string(key, "Product_Directory", value) != plat::kRegSuccess) return {};
    return value;
}

// LFApiInit: loads the three libraries and binds every entry point.
int32_t LoadAnalyzer(Analyzer* a) {
    const std::string folder = AnalyzerFolder();
    const char* names[3] = {"anapass1.dll", "anapass2.dll", "anapass3.dll"};
    for (int i = 0; i < 3; ++i)
        if (folder.empty() || !a->libs[i].load(names[i], folder)) return Fail(-36);
    // Binding goes on after a failed lookup and the result is tested once at the end, so a single
    // missing entry point makes the whole load fail with -37. No caller has to test a pointer
    // before using it.
    bool all = true;
    auto bind = [&](int lib, auto& field, const char* name) {
        // The entry type is taken from the field itself: field is a reference to a function
        // pointer, and stripping the reference gives the pointer type. The signature is therefore
        // written once, in the struct.
        field = a->libs[lib].entry<std::remove_reference_t<decltype(field)>>(name);
        all = all && field;
    };
    bind(0, a->PASS1, "PASS1");
    bind(0, a->PASS1COPY, "PASS1COPY");
    bind(1, a->PASS2, "PASS2");
    bind(2, a->InitializeAnalyzer, "InitializeAnalyzer");
    bind(2, a->PASS3, "PASS3");
    bind(2, a->TerminateAnalyzer, "TerminateAnalyzer");
    bind(2, a->GetProgInModule, "GetProgInModule");
    bind(2, a->GetDefineRecInProg, "GetDefineRecInProg");
    bind(2, a->GetNextItem, "GetNextItem");
    bind(2, a->GetChildLevel, "GetChildLevel");
    bind(2, a->GetLevelNo, "GetLevelNo");
    bind(2, a->GetRelative, "GetRelative");
    bind(2, a->GetRedefineOf, "GetRedefineOf");
    bind(2, a->GetRedefineBy, "GetRedefineBy");
    bind(2, a->GetLength, "GetLength");
    bind(2, a->GetUsage, "GetUsage");
    bind(2, a->GetOccurs, "GetOccurs");
    bind(2, a->GetAttributeOfNumericItem, "GetAttributeOfNumericItem");
    bind(2, a->GetDataClass, "GetDataClass");
    bind(2, a->CheckClauseData, "CheckClauseData");
    bind(2, a->DeletePROGRAMINFO, "DeletePROGRAMINFO");
    bind(2, a->DeleteITEMINFO, "DeleteITEMINFO");
    bind(2, a->DeleteOCCURSDATA, "DeleteOCCURSDATA");
    bind(2, a->DeleteNUMERICDATA, "DeleteNUMERICDATA");
    bind(2, a->DeleteString, "DeleteString");
    bind(2, a->DeleteCLAUSEDATA, "DeleteCLAUSEDATA");
    bind(2, a->DeleteDISPDATA, "DeleteDISPDATA");
    return all ? 0 : Fail(-37);
}

// LFWriteProgram: one line, six blanks first, CR LF at the end.
int32_t WriteProgramLine(std::FILE* f, const std::string& text, bool newLine, bool sequenceArea) {
    // The six blanks fill columns 1 to 6 of a fixed-format COBOL line. The texts passed in start
    // at column 7, so " 01" puts the level number in column 8 and "     COPY" puts COPY in column
    // 12.
    if (sequenceArea && std::fputs("      ", f) < 0) return Fail(-31);
    if (std::fputs(text.c_str(), f) < 0) return Fail(-31);
    if (newLine && std::fputs("\r\n", f) < 0) return Fail(-31);
    return 0;
}

// LFAddRecName: the dummy program around a copy member.
int32_t WriteDummyProgram(const std::string& path, const std::string& member) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return Fail(-29);
    FileCloser closer{f};
    // The COPY stands under an 01 group item. A member that starts at a lower level, such as 05,
    // becomes the content of this group; a member with its own 01 leaves the group empty, which
    // WriteTestCase detects.
    const std::string lines[] = {" IDENTIFICATION DIVISION.", " PROGRAM-ID. KW-RALDO.",
                                 " ENVIRONMENT DIVISION.", " DATA DIVISION.",
                                 " WORKING-STORAGE SECTION.", " 01 KW-RALDO-ADDREC.",
                                 "     COPY " + pass3::CobolLiteral(member) + ".",
                                 " PROCEDURE DIVISION.", " DUMMY-SECTION."};
    for (const std::string& l : lines)
        if (WriteProgramLine(f, l, true, true) != 0) return -1;
    // The closer is released so that the close can be checked here: buffered output may fail only
    // at this point, and a truncated program must not reach the analyzer.
    closer.f = nullptr;
    if (std::fclose(f) != 0) return Fail(-31);
    return 0;
}

// LFAnalyzeInit: passes 1 to 3 over the source.
int32_t RunPasses(Analyzer* a, tagDATAFILE_INF* ctx, const std::string& profile,
                  const std::string& source, bool copyAnalysis) {
    ana::AnalyzerPassBlock& b = a->block;
    // A return of 1, a zero context or a zero root counts as failure. The flag below is then still
    // false, so the destructor does not terminate an analyzer that was not started.
    if (a->InitializeAnalyzer(&b.context, &b.root) == 1 || b.context == 0 || b.root == 0)
        return Fail(-18);
    a->initialised = true;
    const std::string marked = plat::create_temp_file(ctx->workFolder ? ctx->workFolder : "", "LWF");
    const std::string tokens = plat::create_temp_file(ctx->workFolder ? ctx->workFolder : "", "LWF");
    // Declared before the check for empty names, so when one temporary file was created and the
    // other was not, the first is still removed. On the normal path both go when this function
    // returns.
    struct Remover {
        std::string a, b;
        ~Remover() {
            if (!a.empty()) std::remove(a.c_str());
            if (!b.empty()) std::remove(b.c_str());
        }
    } remover{marked, tokens};
    if (marked.empty() || tokens.empty()) return Fail(-34);
    // The block borrows these four pointers. The profile and source strings belong to the caller,
    // but marked and tokens end with this function, so nothing may read those two from the block
    // after the passes.
    b.optionsProfile = profile.c_str();
    b.source = source.c_str();
    b.markedSource = marked.c_str();
    b.tokenStream = tokens.c_str();
    // The passes run strictly in order on the same block. Only the first differs: PASS1COPY takes
    // a copy member directly, PASS1 the dummy program around it. A failure in any of the three
    // gives -18, the same code as a failed start.
    if ((copyAnalysis ? a->PASS1COPY : a->PASS1)(&b) != 0) return Fail(-18);
    if (a->PASS2(&b) != 0) return Fail(-18);
    if (a->PASS3(&a->result, &b) != 0) return Fail(-18);
    return 0;
}

// The analyzer's getters return an address as an integer. 0 and 1 both become null here, so
// callers need one test and can never dereference a 1.
template <typename T>
T* Record(uintptr_t v) {
    return v > 1 ? reinterpret_cast<T*>(v) : nullptr;
}

// Plain bytes filled by offset, so the 128-byte file layout does not depend on structure padding
// or host byte order.
struct Item {
    unsigned char bytes[kItemSize];
};

// LFAnaItemEdit: 0 filled, -1 failed, -2 skipped (levels 66 and 88).
int32_t EditItem(Analyzer* a, ITEMINFO* item, int32_t identifier, Item* out, bool* occurs) {
    std::memset(out->bytes, 0, sizeof out->bytes);
    // The sign and the flag bytes after it start blank because blank is their "does not apply"
    // value; the code below overwrites just those that do apply. The numbers stay 0 in the same
    // way.
    std::memset(out->bytes + 76, ' ', 7);
    unsigned char* b = out->bytes;
    Put32(b + 0, identifier);
    const int32_t level = a->GetLevelNo(item);
    if (level == 0) return Fail(-19);
    // Level 66 (RENAMES) and 88 (condition names) define no storage of their own, so they get no
    // item. The code -39 is a note, not a failure: the run can still return 0 while LFGetLastCode
    // gives -39.
    if (level == 66 || level == 88) {
        g_lastCode = -39;
        return -2;
    }
    Put32(b + 4, level);
    // An item without a name gets length 0. A name of more than 64 characters is cut and noted
    // with -101, again without failing. A name of exactly 64 fills the field with no NUL, so
    // readers must use the stored length.
    std::string name = item->name ? item->name : "";
    if (name.size() > 64) {
        name.resize(64);
        g_lastCode = -101;
    }
    Put32(b + 8, static_cast<int32_t>(name.size()));
    std::memcpy(b + 12, name.data(), name.size());
    const int32_t cls = a->GetDataClass(item);
    // Indexed by data class 1 to 19; position 0 is a filler. Class 7 gives 'K', class 10 gives 'Q'
    // and class 16 gives 'E'. The range check below keeps the index inside the string, so a new
    // class needs both changed.
    static const char kLetters[] = "?ABCIJHKLDQRSZUVEFGY";
    if (cls < 1 || cls > 19) return Fail(-20);
    char letter = kLetters[cls];
    // Two classes cover several usages, so the usage text refines the letter. "COMP" and "COMP-4"
    // are compared in full because one is a prefix of the other. Without a usage the table letter
    // stays. The string is released only after the last comparison.
    if (cls == 11 || cls == 12) {
        const char* usage = Record<const char>(a->GetUsage(item));
        if (cls == 11 && usage && std::strncmp(usage, "COMP-3", 6) == 0) letter = 'W';
        if (cls == 12 && usage && std::strcmp(usage, "COMP-4") == 0) letter = 'X';
        if (cls == 12 && usage && std::strcmp(usage, "COMP") == 0) letter = 'T';
        if (usage) a->DeleteString(usage);
    }
    b[77] = static_cast<unsigned char>(letter);
    auto* clauses = Record<CLAUSEDATA>(a->CheckClauseData(item));
    if (!clauses) return Fail(-27);
    // Both words are copied out and the record is released at once, so the many early returns
    // below have nothing of it to free.
    const uint32_t bits = clauses->clauses, extra = clauses->extra;
    a->DeleteCLAUSEDATA(clauses);
    if (bits & 0x08000000u) {
        auto* o = Record<OCCURSDATA>(a->GetOccurs(item));
        if (!o) return Fail(-21);
        // Only a fixed OCCURS count can be stored in the item. DEPENDING ON or a named minimum or
        // maximum gives -17. The fields are read before the record is deleted, and it is deleted
        // before either failure return.
        const bool simple = !o->dependingOn && !o->minimumName && !o->maximumName;
        const int32_t count = o->maximum;
        a->DeleteOCCURSDATA(o);
        if (!simple) return Fail(-17);
        // Class 7 items are measured in bits, as the length step below shows, and a table of them
        // is refused with -41.
        if (letter == 'K') return Fail(-41);
        Put32(b + 84, count);
        b[81] = '1';
        *occurs = true;
    }
    if (extra & 0x4) {
        auto* r = Record<ITEMINFO>(a->GetRedefineOf(item));
        if (!r) return Fail(-22);
        b[79] = '1';
        // The link to the redefined item is kept as its source line, not as an identifier, so a
        // reader has to match it by line.
        Put32(b + 108, r->line);
        a->DeleteITEMINFO(r);
    }
    // Only the existence of subordinates matters here, but the getter hands over a whole chain
    // that must be freed. The next pointer is read before its owner is deleted.
    if (auto* c = Record<ITEMINFO>(a->GetChildLevel(item))) {
        b[80] = '2';
        while (c) {
            ITEMINFO* n = c->next;
            a->DeleteITEMINFO(c);
            c = n;
        }
    } else {
        b[80] = '1';
    }
    int32_t numericFlags = 0;
    if ((cls >= 10 && cls <= 13) || cls == 16 || cls == 19) {
        auto* n = Record<NUMERICDATA>(a->GetAttributeOfNumericItem(item));
        if (!n) return Fail(-23);
        // Kept outside the block because the sign position test further down needs the flags after
        // the NUMERICDATA record is gone.
        numericFlags = n->flags;
        // Class 16 uses the sign byte differently: '#' unless the clause bit is set. The other
        // numeric classes get 'S' when flag 0x20 is on, and blank otherwise.
        if (cls == 16) {
            if (!(bits & 0x01000000u)) b[76] = '#';
        } else if (n->flags & 0x20) {
            b[76] = 'S';
        }
        Put32(b + 88, n->total);
        // Classes 13 and 16 leave the decimal digits at 0. For class 13 the total stored just
        // above is replaced by the byte length in the switch below.
        if (cls != 13 && cls != 16) Put32(b + 100, n->fraction);
        a->DeleteNUMERICDATA(n);
    }
    // These two classes are not among those that read NUMERICDATA, so their counts are fixed here,
    // and the switch below leaves them alone.
    if (cls == 14) Put32(b + 88, 4);
    if (cls == 15) Put32(b + 88, 8);
    // The getter returns an unsigned value; the cast turns 0xFFFFFFFF into -1, so such results are
    // caught as -24. The upper limit of 32767 is the one LFCheckItem applies to the stored length.
    const auto length = static_cast<int32_t>(a->GetLength(item));
    if (length < 0) return Fail(-24);
    if (length > 32767) return Fail(-44);
    // For class 7 the length is in bits: offset 88 keeps the bits and offset 96 the bytes, rounded
    // up. 12 bits give (12 + 7) / 8 = 2 bytes, 8 bits give 1.
    if (cls == 7) {
        Put32(b + 88, length);
        Put32(b + 96, (length + 7) / 8);
    } else {
        Put32(b + 96, length);
        // Turns bytes into characters where the two can differ. Classes 4 and 5 take two bytes per
        // character, so 20 bytes give 10. Classes without a case keep the digit count or fixed
        // count already stored at 88.
        switch (cls) {
            case 1: case 2: case 3: case 8: case 9: case 13: Put32(b + 88, length); break;
            case 4: case 5: Put32(b + 88, length / 2); break;
            case 6: Put32(b + 88, 9); break;
            case 17: case 18: Put32(b + 88, 0); break;
        }
    }
    // With this clause bit set, the letter 'Q' gives way to one that tells where the sign is.
    // Flags 0x18 (leading and separate) give 'O', 0x10 gives 'M', 0x08 gives 'P' and neither gives
    // 'N'.
    if (cls == 10 && (bits & 0x10000000u)) {
        const bool leading = numericFlags & 0x10, separate = numericFlags & 0x08;
        b[77] = leading ? (separate ? 'O' : 'M') : (separate ? 'P' : 'N');
    }
    auto* d = Record<DISPDATA>(a->GetRelative(item));
    // An absent or negative displacement fails with -25, since an item without an offset cannot be
    // located in a record. The record is freed on this path too.
    if (!d || d->byteOffset < 0) {
        if (d) a->DeleteDISPDATA(d);
        return Fail(-25);
    }
    Put32(b + 92, d->byteOffset);
    if (cls == 7) Put32(b + 104, d->bitOffset);
    a->DeleteDISPDATA(d);
    return 0;
}

// Numbers the items and appends them to the work file. total runs through the whole file and
// supplies the identifiers; recordItems and occurs are reset by WriteTestCase for each record and
// end up in its count block.
struct Writer {
    Analyzer* a;
    std::FILE* f;
    int32_t total = 0;       // items of the whole file
    int32_t recordItems = 0; // items of the current record
    bool occurs = false;

    int32_t Write(ITEMINFO* item) {
        Item it;
        // The identifier offered is total + 1, but total grows only when the item is kept. With 4
        // items written, a skipped level 88 uses up no number and the next kept item becomes 5.
        const int32_t rc = EditItem(a, item, total + 1, &it, &occurs);
        if (rc == -2) return 0;
        if (rc != 0) return -1;
        // Reaching 10,000 items in one record or in the file stops the run with -26 before that
        // item is written.
        if (++recordItems > kMaxItems || ++total > kMaxItems) return Fail(-26);
        if (std::fwrite(it.bytes, 1, sizeof it.bytes, f) != sizeof it.bytes) return Fail(-9);
        return 0;
    }
    // LFChdEditMain: the subordinates of an item, depth first.
    int32_t Children(ITEMINFO* item) {
        ITEMINFO* list = Record<ITEMINFO>(a->GetChildLevel(item));
        int32_t rc = 0;
        // An item is written before its subordinates and those before its next sibling: A with B
        // and C, followed by D, gives A, B, C, D. After a failure the loop runs on without effect,
        // and the list is freed below in either case.
        for (ITEMINFO* c = list; c; c = c->next) {
            if (rc == 0) rc = Write(c);
            if (rc == 0) rc = Children(c);
        }
        while (list) {
            ITEMINFO* n = list->next;
            a->DeleteITEMINFO(list);
            list = n;
        }
        return rc;
    }
};

// The first record's length: -24 when unknown, -40 when too large; a later
// record's gives -24 for both.
int32_t CheckRecordLength(Analyzer* a, ITEMINFO* record, int32_t* length, bool first) {
    const auto l = static_cast<int32_t>(a->GetLength(record));
    // A length too large for a signed 32-bit number turns negative in the cast and is reported as
    // unknown.
    if (l < 0) return Fail(-24);
    if (l > kMaxRecordLength) return Fail(first ? -40 : -24);
    *length = l;
    return 0;
}

// LFApiCallMain: analyse and write the work file; on success its path.
int32_t WriteTestCase(tagDATAFILE_INF* ctx, tagLFTESTCASE_REQ* req, const std::string& profile,
                      const std::string& source, std::string* workFile) {
    Analyzer a;
    if (LoadAnalyzer(&a) != 0) return -1;
    if (RunPasses(&a, ctx, profile, source, req->copyAnalysis == 1) != 0) return -1;
    // Only the records of the first program are used, though the cleanup below frees the whole
    // program chain.
    auto* programs = Record<PROGRAMINFO>(a.GetProgInModule(a.result));
    if (!programs) return Fail(-16);
    auto* records = Record<ITEMINFO>(a.GetDefineRecInProg(programs));
    // Declared after the Analyzer, so it is destroyed before it: the Delete functions run while
    // the libraries are loaded and the analyzer context is still alive.
    struct Cleanup {
        Analyzer& a;
        PROGRAMINFO* programs;
        ITEMINFO* records;
        ~Cleanup() {
            for (ITEMINFO* r = records; r;) {
                ITEMINFO* n = r->next;
                a.DeleteITEMINFO(r);
                r = n;
            }
            for (PROGRAMINFO* p = programs; p;) {
                PROGRAMINFO* n = p->next;
                a.DeletePROGRAMINFO(p);
                p = n;
            }
        }
    } cleanup{a, programs, records};
    if (!records) return Fail(-16);
    ITEMINFO* first = records;
    // A first record without subordinates is passed over when another follows. That is the dummy
    // program's KW-RALDO-ADDREC when the member brought its own 01 levels. If the member's items
    // landed under it, it has children and stays the first record.
    if (auto* c = Record<ITEMINFO>(a.GetChildLevel(first))) {
        while (c) {
            ITEMINFO* n = c->next;
            a.DeleteITEMINFO(c);
            c = n;
        }
    } else if (first->next) {
        first = first->next;
    }
    // Counted in advance because the header, which holds the number, is written before the
    // records.
    int32_t recordCount = 0;
    for (ITEMINFO* r = first; r; r = r->next) ++recordCount;
    int32_t length = 0;
    if (CheckRecordLength(&a, first, &length, true) != 0) return -1;
    // The request gets these two results before any file is written, so they may be set even when
    // the call then fails.
    req->recordLength = length;
    req->recordCount = recordCount;

    *workFile = plat::create_temp_file(ctx->workFolder ? ctx->workFolder : "", "LWF");
    // From here on the caller knows the path, also when a later step fails. That is how LFTstMain
    // can remove a half-written work file, by which time the closer has closed it.
    if (workFile->empty()) return Fail(-11);
    std::FILE* f = std::fopen(workFile->c_str(), "wb");
    if (!f) return Fail(-7);
    FileCloser closer{f};

    // Starting from zeros supplies the padding of the version and date fields and the 800 zero
    // bytes at the end.
    unsigned char header[kHeaderSize] = {};
    std::memcpy(header, kVersion, sizeof kVersion - 1);
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // A four-digit year gives 10 characters and a NUL, 11 bytes in a field of 12.
    std::strftime(reinterpret_cast<char*>(header + 20), 12, "%Y/%m/%d", &tm);
    std::memcpy(header + 32, req->firstName, LF_NAME_SIZE);
    std::memcpy(header + 288, req->secondName, LF_NAME_SIZE);
    std::memcpy(header + 544, req->settings, 5);
    // settings[5] is not stored: elements 0 to 4 go to 544 and elements 6 and 7 to 549. LFRefSet
    // skips the same element when it reads and writes.
    std::memcpy(header + 549, req->settings + 6, 2);
    Put32(header + 552, length);
    Put32(header + 556, req->setting556);
    std::memcpy(header + 560, req->text, LF_NAME_SIZE);
    Put32(header + 816, 0);
    Put32(header + 820, recordCount);
    Put32(header + 824, req->tableCount);
    // The six further values surround setting836: elements 0 and 1 go to 828 and 832, elements 2
    // to 5 to 840 through 852. kFurther in LFRefSet holds the same mapping, and the two must
    // change together.
    Put32(header + 828, req->further[0]);
    Put32(header + 832, req->further[1]);
    Put32(header + 836, req->setting836);
    for (int i = 0; i < 4; ++i) Put32(header + 840 + 4 * i, req->further[2 + i]);
    if (std::fwrite(header, 1, sizeof header, f) != sizeof header) return Fail(-9);
    // A negative count writes no table bytes. A positive count with no table is refused with -9,
    // because the records would otherwise start at the wrong offset.
    const size_t tableBytes = static_cast<size_t>(req->tableCount > 0 ? req->tableCount : 0) * 6;
    if (tableBytes && (!req->table || std::fwrite(req->table, 1, tableBytes, f) != tableBytes))
        return Fail(-9);

    Writer w{&a, f};
    for (ITEMINFO* r = first; r; r = r->next) {
        if (r != first && CheckRecordLength(&a, r, &length, false) != 0) return -1;
        // The number of items and the OCCURS flag are known only after the items are written. A
        // zero block reserves the 32 bytes here and is overwritten at this position afterwards.
        const long countAt = std::ftell(f);
        unsigned char count[kCountSize] = {};
        if (std::fwrite(count, 1, sizeof count, f) != sizeof count) return Fail(-35);
        w.recordItems = 0;
        w.occurs = false;
        if (w.Write(r) != 0 || w.Children(r) != 0) return -1;
        const long end = std::ftell(f);
        Put32(count + 0, w.recordItems);
        // A new analysis has no selection yet; LFItemSelWrite adds the entries later.
        Put32(count + 4, 0);
        Put32(count + 8, w.occurs ? 1 : 0);
        Put32(count + 12, length);
        // The last seek returns to the end of the items. Without it the next record's count block
        // would overwrite the first items of this one.
        if (std::fseek(f, countAt, SEEK_SET) != 0 ||
            std::fwrite(count, 1, sizeof count, f) != sizeof count ||
            std::fseek(f, end, SEEK_SET) != 0)
            return Fail(-35);
    }
    closer.f = nullptr;
    if (std::fclose(f) != 0) return Fail(-9);
    return 0;
}

// Copies a file byte for byte through a temporary name beside the target.
bool CopyFile(const std::string& from, const std::string& to) {
    std::FILE* in = std::fopen(from.c_str(), "rb");
    if (!in) return false;
    FileCloser ci{in};
    // The name beside the target keeps the rename within one folder. Until the rename succeeds the
    // old target is untouched, so a failed copy does not leave it half written.
    const std::string temp = to + ".part";
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) return false;
    char buf[4096];
    size_t n;
    bool ok = true;
    while (ok && (n = std::fread(buf, 1, sizeof buf, in)) > 0) ok = std::fwrite(buf, 1, n, out) == n;
    // fread returns 0 at the end of the file and on an error alike; ferror tells them apart, so a
    // partly read source is not taken as a complete copy.
    ok = ok && !std::ferror(in);
    // The close stands first in the condition so that it runs even when ok is already false.
    ok = std::fclose(out) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), to.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

extern "C" {

// Worth reading after a success as well: LFTstMain can return 0 and leave -39 (an item was
// skipped) or -101 (a name was cut) here.
int32_t LFGetLastCode(void) {
    return g_lastCode;
}

// Operation '1' analyses a source and creates the test case; '2' and '3' work on an existing one
// in LFRefSet. When memory runs out the result is -1, with no matching code recorded.
int32_t LFTstMain(tagDATAFILE_INF* ctx, tagLFTESTCASE_REQ* req) try {
    g_lastCode = 0;
    if (!ctx || !req) return Fail(-27), g_lastCode;
    if (req->operation == '2' || req->operation == '3') return LFRefSet(ctx, req);
    if (req->operation != '1') return Fail(-999), g_lastCode;
    // LFTstInit: the paths.
    const std::string testCase = Join(ctx->testCasePath, req->testCaseName);
    const std::string profile = Join(ctx->workFolder, req->profileName);
    // Without a source folder this stays empty, and the dummy program then names firstName alone
    // in its COPY statement.
    const std::string member = req->sourceFolder && req->sourceFolder[0]
                                   ? Join(req->sourceFolder, req->firstName)
                                   : std::string();
    const std::string dummy = Join(ctx->workFolder, req->dummyProgramName);
    if (testCase.size() >= 260 || profile.size() >= 260 || dummy.size() >= 260)
        return Fail(-27), g_lastCode;
    const bool copyAnalysis = req->copyAnalysis == 1;
    // The dummy program is needed only when the member cannot be given to the analyzer directly.
    // The later removals test copyAnalysis too, so they do not touch a file this call did not
    // write.
    if (!copyAnalysis && WriteDummyProgram(dummy, member.empty() ? req->firstName : member) != 0)
        return g_lastCode;
    std::string workFile;
    const int32_t rc = WriteTestCase(ctx, req, profile, copyAnalysis ? member : dummy, &workFile);
    // The profile stays in place after a failed analysis; only the work file and the dummy program
    // are removed. -43 stands for a failure that recorded no code.
    if (rc != 0) {
        if (!workFile.empty()) std::remove(workFile.c_str());
        if (!copyAnalysis) std::remove(dummy.c_str());
        return g_lastCode ? g_lastCode : -43;
    }
    // LFTstFileCreate: the finished file takes its place.
    const bool copied = CopyFile(workFile, testCase);
    // The work file is removed before the copy result is looked at, so it goes in both cases. A
    // failed copy is reported ahead of a failed removal.
    const bool workDeleted = std::remove(workFile.c_str()) == 0;
    if (!copied) return Fail(-6), g_lastCode;
    if (!workDeleted) return Fail(-13), g_lastCode;
    // The profile is used up by a successful run and must be written again for the next one. At
    // this point the test case is already in place, so -12 and -13 mean leftover files, not a
    // missing result.
    if (std::remove(profile.c_str()) != 0) return Fail(-12), g_lastCode;
    if (!copyAnalysis && std::remove(dummy.c_str()) != 0) return Fail(-13), g_lastCode;
    return 0;
} catch (const std::bad_alloc&) {
    return -1;
}

namespace {

// The whole of a file, or false.
bool ReadFile(const std::string& path, std::string* out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    FileCloser closer{f};
    char buf[4096];
    size_t n;
    out->clear();
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out->append(buf, n);
    return !std::ferror(f);
}

// Writes `bytes` to a new "LWF" file in `folder`, then copies it over
// `target`; the temporary file is removed in every case.
int32_t ReplaceThroughTemporary(const std::string& folder, const std::string& bytes,
                                const std::string& target) {
    // The codes are returned plainly and not recorded; the callers pass a non-zero one to Fail
    // themselves.
    const std::string temp = plat::create_temp_file(folder, "LWF");
    if (temp.empty()) return -34;
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        std::remove(temp.c_str());
        return -7;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool closed = std::fclose(f) == 0;
    int32_t rc = written && closed ? 0 : -4;
    if (rc == 0 && !CopyFile(temp, target)) rc = -4;
    std::remove(temp.c_str());
    return rc;
}

// The string must already reach at least four bytes past `at`; nothing here extends it.
void Put32s(std::string& s, size_t at, int32_t v) {
    Put32(reinterpret_cast<unsigned char*>(&s[at]), v);
}

int32_t Get32s(const std::string& s, size_t at) {
    return Get32(reinterpret_cast<const unsigned char*>(s.data() + at));
}

}  // namespace

int32_t LFRefSet(tagDATAFILE_INF* ctx, tagLFTESTCASE_REQ* req) try {
    g_lastCode = 0;
    if (!ctx || !req) return Fail(-27), g_lastCode;
    const std::string path = Join(ctx->testCasePath, req->testCaseName);
    std::string file;
    // The size test comes first because the fixed offsets read below, up to 852, rely on a
    // complete header.
    if (!ReadFile(path, &file) || file.size() < static_cast<size_t>(kHeaderSize))
        return Fail(-3), g_lastCode;
    const int32_t tableCount = Get32s(file, 824);
    // The sign is tested before the conversion to size_t, where a negative count would become
    // huge. Both operations can then rely on the table lying inside the file.
    if (tableCount < 0 || file.size() < kHeaderSize + 6u * static_cast<size_t>(tableCount))
        return Fail(-3), g_lastCode;
    static const int kFurther[6] = {828, 832, 840, 844, 848, 852};
    if (req->operation == '3') {
        std::memcpy(req->firstName, file.data() + 32, LF_NAME_SIZE);
        std::memcpy(req->secondName, file.data() + 288, LF_NAME_SIZE);
        // The last byte is forced to NUL, so the request holds ended strings even if the file's
        // field is full.
        req->firstName[LF_NAME_SIZE - 1] = req->secondName[LF_NAME_SIZE - 1] = '\0';
        std::memcpy(req->settings, file.data() + 544, 5);
        std::memcpy(req->settings + 6, file.data() + 549, 2);
        req->recordLength = Get32s(file, 552);
        req->setting556 = Get32s(file, 556);
        std::memcpy(req->text, file.data() + 560, LF_NAME_SIZE);
        req->text[LF_NAME_SIZE - 1] = '\0';
        req->headerWord816 = Get32s(file, 816);
        req->recordCount = Get32s(file, 820);
        req->setting836 = Get32s(file, 836);
        for (int i = 0; i < 6; ++i) req->further[i] = Get32s(file, kFurther[i]);
        req->tableCount = tableCount;
        // Cleared first, so a failed allocation leaves a null pointer and handle rather than
        // values from an earlier call.
        req->table = nullptr;
        req->tableHandle = 0;
        if (tableCount > 0) {
            // The table must outlive this call, so it goes into an area of its own. Its handle is
            // left in the request, and releasing it is up to the caller.
            auto* area = static_cast<uint8_t*>(LKGetArea(6 * tableCount, &req->tableHandle));
            if (!area) return Fail(-27), g_lastCode;
            std::memcpy(area, file.data() + kHeaderSize, 6u * static_cast<size_t>(tableCount));
            req->table = area;
        }
        return 0;
    }
    // '2': the request's header fields and table, the rest as it was.
    std::string out = file.substr(0, kHeaderSize);
    std::memcpy(&out[32], req->firstName, LF_NAME_SIZE);
    std::memcpy(&out[288], req->secondName, LF_NAME_SIZE);
    out[544] = static_cast<char>(req->settings[0]);
    out[545] = static_cast<char>(req->settings[1]);
    // Settings 2 to 4 and setting556 count as "not given" when 0 and keep the file's value, so
    // they cannot be set back to 0 this way. The other fields are written as they stand, zeros
    // included.
    for (int i = 2; i < 5; ++i)
        if (req->settings[i]) out[544 + i] = static_cast<char>(req->settings[i]);
    out[549] = static_cast<char>(req->settings[6]);
    out[550] = static_cast<char>(req->settings[7]);
    if (req->setting556) Put32s(out, 556, req->setting556);
    std::memcpy(&out[560], req->text, LF_NAME_SIZE);
    Put32s(out, 816, req->headerWord816);
    // A count without a table is stored as 0, so the header agrees with the bytes appended below.
    const int32_t newTable = req->tableCount > 0 && req->table ? req->tableCount : 0;
    Put32s(out, 824, newTable);
    Put32s(out, 836, req->setting836);
    for (int i = 0; i < 6; ++i) Put32s(out, kFurther[i], req->further[i]);
    out.append(reinterpret_cast<const char*>(req->table), 6u * static_cast<size_t>(newTable));
    // The records are taken from behind the old table, so the table may change size. Going from 2
    // to 3 entries moves them from 1656 + 12 = 1668 to 1656 + 18 = 1674, and their content stays
    // the same.
    out.append(file, kHeaderSize + 6u * static_cast<size_t>(tableCount), std::string::npos);
    const int32_t rc = ReplaceThroughTemporary(ctx->workFolder ? ctx->workFolder : "", out, path);
    return rc ? (Fail(rc), g_lastCode) : 0;
} catch (const std::bad_alloc&) {
    return -1;
}

int32_t LFItemSelWrite(tagDATAFILE_INF* ctx, const int32_t* selected, const char* path,
                       int32_t selectedCount, int32_t expanded) try {
    g_lastCode = 0;
    std::string file;
    if (!path || !ReadFile(path, &file) || file.size() < static_cast<size_t>(kHeaderSize))
        return Fail(-3), g_lastCode;
    const int32_t records = Get32s(file, 820), tableCount = Get32s(file, 824);
    // A negative table count is taken as 0 just to keep the sum meaningful; the next line rejects
    // it.
    size_t at = kHeaderSize + 6u * static_cast<size_t>(tableCount < 0 ? 0 : tableCount);
    if (records < 0 || tableCount < 0 || at > file.size()) return Fail(-3), g_lastCode;
    std::string out = file.substr(0, at);
    const int32_t layout = ctx && ctx->layoutIndex > 0 ? ctx->layoutIndex : 0;
    // An expanded selection belongs to one record, which must exist. The index counts from 0, and
    // a null context or a negative index means the first record.
    if (expanded != 0 && layout >= records) return Fail(-3), g_lastCode;
    for (int32_t r = 0; r < records; ++r) {
        if (at + kCountSize > file.size()) return Fail(-3), g_lastCode;
        std::string count = file.substr(at, kCountSize);
        const int32_t items = Get32s(count, 0), selections = Get32s(count, 4);
        const size_t itemBytes = static_cast<size_t>(items) * kItemSize;
        // The signs are tested first, so the sizes computed from them are relied on only when both
        // counts are valid. The record must then lie wholly inside the file before its items are
        // cut out.
        if (items < 0 || selections < 0 ||
            at + kCountSize + itemBytes + 4u * static_cast<size_t>(selections) > file.size())
            return Fail(-3), g_lastCode;
        const std::string body = file.substr(at + kCountSize, itemBytes);
        // Item identifiers name the record they belong to: each record takes
        // those of its own items, in the order the editor gave them.
        // Occurrence numbers (an expanded selection) count within one record
        // only: they all belong to the editor's current layout.
        const bool occurrences = expanded != 0 && r == layout;
        std::string entries;
        int32_t chosen = 0;
        // With items 1 to 3 in the first record and 4 to 6 in the second, a selection of 5, 2
        // gives the first record 2 and the second 5. Identifiers found in no record are dropped,
        // and repeated ones stay repeated. A null selection clears the entries.
        for (int32_t i = 0; selected && i < selectedCount && (expanded == 0 || occurrences); ++i) {
            // Occurrence numbers start at 1, so 0 and negative values are left out.
            bool ours = occurrences && selected[i] > 0;
            for (int32_t k = 0; k < items && !ours && !occurrences; ++k)
                ours = Get32s(body, static_cast<size_t>(k) * kItemSize) == selected[i];
            if (!ours) continue;
            std::string e(4, '\0');
            Put32s(e, 0, selected[i]);
            entries += e;
            ++chosen;
        }
        Put32s(count, 4, chosen);
        // The count block's fifth word tells the reader which kind the
        // entries are (1 occurrence numbers, 0 item identifiers).
        Put32s(count, 16, occurrences && chosen > 0 ? 1 : 0);
        out += count;
        out += body;
        out += entries;
        // The step uses the old number of entries, since it moves through the file as read; the
        // new number affects only the output.
        at += kCountSize + itemBytes + 4u * static_cast<size_t>(selections);
    }
    const std::string folder = ctx && ctx->workFolder ? ctx->workFolder : "";
    const int32_t rc = ReplaceThroughTemporary(folder, out, path);
    return rc ? (Fail(rc), g_lastCode) : 0;
} catch (const std::bad_alloc&) {
    return -1;
}

int32_t LFFileChk(tagDATAFILE_INF*, const char* path) try {
    std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f) return 1;
    // Twelve bytes reach just past the V number. A file shorter than that but not empty is
    // reported as 2, an unknown format, and an empty one as -3.
    char head[12];
    const size_t n = std::fread(head, 1, sizeof head, f);
    if (std::fclose(f) != 0) return -5;
    if (n == 0) return -3;
    if (n == sizeof head && std::memcmp(head, kVersion, 12) == 0) return 0;
    if (n == sizeof head && std::memcmp(head, kOldVersion, 12) == 0) return 3;
    return 2;
} catch (const std::bad_alloc&) {
    return -1;
}

int32_t LFCheckItem(tagDATAFILE_INF*, const char* path) try {
    std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f) return 1;
    FileCloser closer{f};
    unsigned char header[kHeaderSize];
    if (std::fread(header, 1, sizeof header, f) != sizeof header) return -3;
    const int32_t records = Get32(header + 820), tableCount = Get32(header + 824);
    // The layout is taken to be the current one; the version text is not looked at here. Seeking
    // past the end of a file succeeds, so a table that is cut short shows up only at the next
    // read.
    if (records < 0 || tableCount < 0 || std::fseek(f, 6L * tableCount, SEEK_CUR) != 0) return -3;
    for (int32_t r = 0; r < records; ++r) {
        unsigned char count[kCountSize];
        if (std::fread(count, 1, sizeof count, f) != sizeof count) return -3;
        const int32_t items = Get32(count), selections = Get32(count + 4);
        if (items < 0 || items > kMaxItems || selections < 0) return -3;
        for (int32_t i = 0; i < items; ++i) {
            unsigned char item[kItemSize];
            if (std::fread(item, 1, sizeof item, f) != sizeof item) return -3;
            // The same limit as in EditItem, applied to the stored byte length, so a file written
            // elsewhere gets the same -44.
            if (Get32(item + 96) > 32767) return -44;
        }
        if (std::fseek(f, 4L * selections, SEEK_CUR) != 0) return -3;
    }
    return 0;
} catch (const std::bad_alloc&) {
    return -1;
}

int32_t LFTransferTestcase(tagDATAFILE_INF*, const char* source, const char* target,
                           const char* secondName) try {
    std::FILE* in = source ? std::fopen(source, "rb") : nullptr;
    if (!in) return 1;
    FileCloser ci{in};
    unsigned char header[kHeaderSize];
    if (std::fread(header, 1, sizeof header, in) != sizeof header) return -3;
    // The whole field is cleared before the copy. strncpy then fills at most 255 bytes, so the
    // last byte remains NUL. A null name leaves the field empty.
    std::memset(header + 288, 0, LF_NAME_SIZE);
    if (secondName) std::strncpy(reinterpret_cast<char*>(header + 288), secondName, LF_NAME_SIZE - 1);
    // These three words get the same starting values as in a converted old file; the word at 852
    // and the rest of the file are carried over as they are.
    Put32(header + 840, 0);
    Put32(header + 844, 1);
    Put32(header + 848, 0);
    const std::string temp = std::string(target ? target : "") + ".part";
    std::FILE* out = target ? std::fopen(temp.c_str(), "wb") : nullptr;
    if (!out) return 1;
    bool ok = std::fwrite(header, 1, sizeof header, out) == sizeof header;
    char buf[4096];
    size_t n;
    while (ok && (n = std::fread(buf, 1, sizeof buf, in)) > 0) ok = std::fwrite(buf, 1, n, out) == n;
    const bool readFailed = std::ferror(in) != 0;
    ok = std::fclose(out) == 0 && ok;
    // On a failure the target is left as it was and the partial file is removed. A read error is
    // reported as -3 ahead of write, close and rename errors, which give -4.
    if (readFailed || !ok || std::rename(temp.c_str(), target) != 0) {
        std::remove(temp.c_str());
        return readFailed ? -3 : -4;
    }
    return 0;
} catch (const std::bad_alloc&) {
    return -1;
}

int32_t LFVerchngTestcase(tagDATAFILE_INF* ctx, const char* path) try {
    std::FILE* in = path ? std::fopen(path, "rb") : nullptr;
    if (!in) return 1;
    FileCloser ci{in};
    // The temporary file is made in the test-case folder, not the work folder, because it is
    // renamed over the path at the end and a rename cannot cross file systems.
    const std::string folder = ctx && ctx->testCasePath ? ctx->testCasePath : "";
    const std::string temp = plat::create_temp_file(folder, "LWF");
    if (temp.empty()) return -34;
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) {
        std::remove(temp.c_str());
        return 1;
    }
    int32_t rc = 0;
    // Copies `from` bytes and writes zeros up to `to`, a block at a time: the
    // counts come from the file, so a damaged one asks for any size and ends
    // at its end (3) instead of in an allocation.
    auto copy = [&](size_t from, size_t to) {
        unsigned char buf[4096];
        for (size_t done = 0; done < to;) {
            const size_t n = std::min(sizeof buf, to - done);
            // Once `from` bytes are read, take is 0 and the block is pure padding. An item goes
            // from 120 to 128 bytes: 120 are read and 8 zeros follow. The comma returns set rc and
            // stop the caller's loop together.
            const size_t take = done < from ? std::min(n, from - done) : 0;
            if (take && std::fread(buf, 1, take, in) != take) return rc = 3, false;
            std::memset(buf + take, 0, n - take);
            if (std::fwrite(buf, 1, n, out) != n) return rc = 4, false;
            done += n;
        }
        return true;
    };
    unsigned char header[kHeaderSize] = {};
    // Only the old 840 bytes are read, so the rest of the new header keeps its zeros. The version
    // text is then replaced and the four words that the old format did not have are filled in.
    if (std::fread(header, 1, kOldHeaderSize, in) != static_cast<size_t>(kOldHeaderSize)) rc = 3;
    if (rc == 0) {
        std::memset(header, 0, 20);
        std::memcpy(header, kVersion, sizeof kVersion - 1);
        Put32(header + 840, 0);
        Put32(header + 844, 1);
        Put32(header + 848, 0);
        Put32(header + 852, ctx ? ctx->LsqnUnicodeType : 0);
        if (std::fwrite(header, 1, sizeof header, out) != sizeof header) rc = 4;
    }
    const int32_t records = Get32(header + 820), tableCount = Get32(header + 824);
    if (rc == 0 && (records < 0 || tableCount < 0)) rc = 3;
    if (rc == 0) copy(6u * static_cast<size_t>(tableCount), 6u * static_cast<size_t>(tableCount));
    for (int32_t r = 0; rc == 0 && r < records; ++r) {
        // The 16 bytes of the old block fill the front half. The zero word at offset 16 marks the
        // carried-over selection entries as item identifiers.
        unsigned char count[kCountSize] = {};
        if (std::fread(count, 1, kOldCountSize, in) != static_cast<size_t>(kOldCountSize)) {
            rc = 3;
            break;
        }
        if (std::fwrite(count, 1, sizeof count, out) != sizeof count) {
            rc = 4;
            break;
        }
        const int32_t items = Get32(count), selections = Get32(count + 4);
        if (items < 0 || selections < 0) {
            rc = 3;
            break;
        }
        // The copying happens in the loop condition, so the body is empty. A failed copy ends the
        // loop with rc set, which also stops the steps after it.
        for (int32_t i = 0; i < items && copy(kOldItemSize, kItemSize); ++i) {
        }
        if (rc == 0) copy(4u * static_cast<size_t>(selections), 4u * static_cast<size_t>(selections));
    }
    // The output is closed on every path before it is renamed or removed, and a failed close
    // counts as a write error only if nothing went wrong earlier.
    const bool closed = std::fclose(out) == 0;
    if (rc == 0 && !closed) rc = 4;
    if (rc != 0) {
        std::remove(temp.c_str());
        return rc;
    }
    // The input is closed before its name is replaced; the closer is released first so that it
    // does not close the file again.
    ci.f = nullptr;
    std::fclose(in);
    // The converted file is renamed over the old one, which stays as it was
    // when that cannot be done (deleting it first would lose it then).
    if (std::rename(temp.c_str(), path) != 0) {
        std::remove(temp.c_str());
        return 4;
    }
    return 0;
} catch (const std::bad_alloc&) {
    return -1;
}

}  // extern "C"
