// The layout test fixture: passes 1 to 3 loaded by name as their callers
// load them, one session per source, GnuCOBOL's symbol listing beside them.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/shell.h"
#include "analyzer/passblock.h"
#include "pass3/records.h"
#include "platform/codepage.h"
#include "platform/message.h"
#include "testsupport/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// One data item as either side reports it. Walk fills it from the analyzer's records and
// CompilerRows from the cobc listing, so that Compare can match the two field by field.
struct Row {
    int level;
    std::string name;
    // Bytes from the start of the item's record. Walk leaves -1 when the analyzer hands out no
    // displacement.
    int offset;
    int length;  // one occurrence
    int occurs;
    // This field and the four below are filled by Walk only. CompilerRows leaves the defaults, and
    // Compare does not look at them.
    int dataClass = 0;
    // -1 marks an item for which GetAttributeOfNumericItem gave no data.
    int total = -1, integer = -1, fraction = -1, flags = -1;
};

std::string Upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 127 have where char is signed.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Replaces the file and writes the bytes as given, so a caller that wants CR LF line ends puts
// them in the text.
void WriteAll(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// A file that cannot be opened reads as an empty string. CobcRows then yields no rows, and a
// missing err.txt adds nothing to a failure message.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Key of a row: the names from its record down, and which of equal keys.
using Keyed = std::map<std::vector<std::string>, Row>;

// Rebuilds the nesting from level numbers alone, so the rows must come in source order, parents
// before children. After 01 REC, 05 A, 10 B the key of B is "1 REC", "5 A", "10 B", "1"; a
// following 05 C pops B and A and sits directly below REC.
Keyed KeyRows(const std::vector<Row>& rows) {
    Keyed out;
    std::vector<std::pair<int, std::string>> path;
    std::map<std::vector<std::string>, int> seen;
    for (const Row& r : rows) {
        std::string name = Upper(r.name);
        // Unnamed items and names that begin with FILLER share one name, so that the two sides may
        // label them differently. Only the running number at the end of the key then tells them
        // apart.
        if (name.empty() || name.rfind("FILLER", 0) == 0) name = "FILLER";
        // A 77 item stands alone, but its number is higher than that of an open 01. Without the
        // clear it would be keyed as a child of the record before it.
        if (r.level == 1 || r.level == 77) path.clear();
        while (!path.empty() && path.back().first >= r.level) path.pop_back();
        path.emplace_back(r.level, name);
        std::vector<std::string> key;
        for (auto& p : path) key.push_back(std::to_string(p.first) + " " + p.second);
        // The count is looked up under the key before it is appended to it. Two FILLERs at level
        // 05 in one record get "1" and "2". The numbers agree between the two sides only if both
        // list equal keys in the same order.
        key.push_back(std::to_string(++seen[key]));
        out[key] = r;
    }
    return out;
}

// The rows of GnuCOBOL's symbol listing with offsets derived from the sizes.
std::vector<Row> CompilerRows(const std::string& listing) {
    // A symbol line is a five-digit size, a type word, a two-digit level, a name and the remaining
    // clauses. Lines of another shape, such as headings, are passed over.
    static const std::regex line(R"(^(\d{5}) (\S+)\s+(\d\d)\s+([^\s,]+)(.*)$)");
    static const std::regex occurs(R"(OCCURS (\d+)(?: TO (\d+))?)");
    static const std::regex redefines(R"(REDEFINES ([^\s,]+))");
    // An item that may still receive children. The stack holds the path from the record down to
    // the latest item, and an entry goes when an item of the same or a lower level number arrives.
    struct Level {
        int level;
        // Offsets of the children seen so far, by name, for a later REDEFINES among them.
        std::map<std::string, int> starts;
        // Offset in the record at which the next child starts; at first the offset of the item
        // itself.
        int cursor;
    };
    std::vector<Row> rows;
    std::vector<Level> stack;
    bool inSpecialRegister = false;
    std::istringstream in(listing);
    std::string text;
    while (std::getline(in, text)) {
        while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
        std::smatch m;
        if (!std::regex_match(text, m, line)) continue;
        const int size = std::stoi(m[1]);
        const bool group = m[2] == "GROUP";
        const int level = std::stoi(m[3]);
        const std::string name = m[4];
        const std::string rest = m[5];
        // Changes only at an 01 or 77, so the whole of DEBUG-ITEM with its subordinate items is
        // skipped until the next record begins.
        if (level == 1 || level == 77) inSpecialRegister = name == "DEBUG-ITEM";
        // Levels 66, 78 and 88 (renames, constants, condition names) take no storage of their own
        // and must not move the cursor.
        if (level == 66 || level == 88 || level == 78 || inSpecialRegister) continue;
        std::smatch o, r;
        // For a variable table the upper bound counts: OCCURS 1 TO 10 gives 10, the counterpart of
        // the maximum that Walk reads. Without an OCCURS clause the count is 1.
        const int n = std::regex_search(rest, o, occurs) ? std::stoi(o[2].matched ? o[2] : o[1]) : 1;
        const bool redefining = std::regex_search(rest, r, redefines);
        if (level == 1 || level == 77) stack.clear();
        while (!stack.empty() && stack.back().level >= level) stack.pop_back();
        // Points into the stack, so it may be used only until the push_back at the end of the
        // loop, which can move the entries.
        Level* parent = stack.empty() ? nullptr : &stack.back();
        // An item without a parent starts at 0, also when it redefines another record.
        int offset = 0;
        if (parent && redefining && parent->starts.count(r[1]))
            offset = parent->starts[r[1]];
        else if (parent)
            offset = parent->cursor;
        // A redefinition longer than what it redefines moves the next item
        // behind it (-flarger-redefines-ok, as IBM's compiler does).
        if (parent) {
            // With A at 0 and 4 bytes long, B REDEFINES A of 6 bytes starts at 0 and moves the
            // cursor to 6. A B of 2 bytes leaves it at 4, because the cursor never goes back.
            parent->starts[name] = offset;
            parent->cursor = std::max(parent->cursor, offset + (group ? size : size * n));
        }
        // The listed size of a group covers all its occurrences, that of an elementary item just
        // one. A group of 30 bytes with OCCURS 3 gets length 10 and takes 30 bytes; an elementary
        // item of 4 bytes with OCCURS 5 keeps length 4 and takes 20.
        rows.push_back({level, name, offset, group ? size / n : size, n});
        stack.push_back({level, {}, offset});
    }
    return rows;
}

// Each test gets its own scratch folder, registry file and library handles from SetUp. A test can
// go through Compare, which reads and frees the analyzer's records itself, or through AnalyzeFile
// or RunProgram, after which the session stays open for queries and the test must end it.
class LayoutTest : public ::testing::Test {
  protected:
    fs::path dir, bin;
    std::unique_ptr<testsupport::ScratchFolder> folder_;
    // Handles of passes 1 to 3 at index 0 to 2, the number that Sym takes. They start as null so
    // that TearDown can run after a SetUp that stopped early.
    void* libs[3] = {};
    std::string cobc;

    void SetUp() override {
        const char* b = std::getenv("ORVANE_BIN_DIR");
        ASSERT_NE(b, nullptr) << "ORVANE_BIN_DIR is not set";
        bin = b;
        // With both present the later path wins, since the loop does not stop at the first hit. An
        // empty cobc means that neither exists, and the test is skipped instead of failed.
        for (const char* p : {"/usr/bin/cobc", "/usr/local/bin/cobc"})
            if (fs::exists(p)) cobc = p;
        if (cobc.empty()) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
        folder_ = std::make_unique<testsupport::ScratchFolder>("pass3_layout_");
        dir = folder_->path();
        fs::create_directories(dir / "reg");
        fs::create_directories(dir / "install");
        // The install folder holds links to just the modules picked here by name, and the registry
        // file below names that folder as the product directory.
        for (const auto& e : fs::directory_iterator(bin)) {
            std::string n = e.path().filename().string();
            if (n.rfind("cbtab", 0) == 0 || n == "compopts.so" || n == "formrec.so" ||
                n == "ffdloader.so" || n == "srcconv.so")
                fs::create_symlink(e.path(), dir / "install" / n);
        }
        WriteAll(dir / "reg" / "HKLM.reg",
                 "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\ORVANE\\KESTLIB]\r\n"
                 "\"Product_Directory\"=\"" + (dir / "install").string() + "\"\r\n");
        // Set before the libraries are loaded, so that code run during dlopen already sees it.
        setenv("ORVANE_REGISTRY", (dir / "reg").c_str(), 1);
        const char* names[3] = {"anapass1.so", "anapass2.so", "anapass3.so"};
        for (int i = 0; i < 3; ++i) {
            // RTLD_NOW makes an unresolved symbol fail here, with a message from dlerror, and not
            // in the middle of a pass. RTLD_LOCAL keeps the exports of one pass from serving the
            // others, so lookups go through the handle.
            libs[i] = dlopen((bin / names[i]).c_str(), RTLD_NOW | RTLD_LOCAL);
            ASSERT_NE(libs[i], nullptr) << dlerror();
        }
    }

    // Runs also when SetUp failed or skipped, hence the null test on each handle. The libraries
    // are closed before the folder is released.
    void TearDown() override {
        for (void*& l : libs)
            if (l) dlclose(l);
        unsetenv("ORVANE_REGISTRY");
        folder_.reset();
    }

    template <typename F>
    F Sym(int lib, const char* name) {
        // F must be the exact signature of the export, as nothing checks the cast.
        return reinterpret_cast<F>(dlsym(libs[lib], name));
    }
    // The COBOL-85 corpus, or empty when it is not there; its copy members
    // are linked into a library folder by member name (`lib`).
    fs::path Corpus(fs::path* lib) {
        const char* root = std::getenv("ORVANE_SOURCE_DIR");
        fs::path nist = fs::path(root ? root : ".") / ".." / "shared" / "testdata" / "cobol" / "nist";
        // An empty path tells the caller that there is no corpus; `lib` is then left unchanged.
        if (!fs::exists(nist)) return {};
        *lib = dir / "lib";
        fs::create_directories(*lib);
        // The link target is made absolute because a relative one would be resolved from the
        // library folder. A copy member X.cpy appears as X.CBL. Creating a link that exists
        // throws, so call this once per test.
        for (const auto& e : fs::directory_iterator(nist / "copybooks"))
            fs::create_symlink(fs::absolute(e.path()), *lib / (e.path().stem().string() + ".CBL"));
        return nist;
    }
    // A query export of pass 3 with one pointer argument.
    uintptr_t Query(const char* name, void* argument) {
        return Sym<uintptr_t (*)(void*)>(2, name)(argument);
    }
    // The names of a chain of object records, blank-separated.
    template <typename Record>
    static std::string Names(uintptr_t list) {
        std::string out;
        // Both 0 and 1 count as no list, as with the other handles that the exports return here.
        // The chain is only read, not freed.
        for (auto* r = list > 1 ? reinterpret_cast<Record*>(list) : nullptr; r; r = r->next)
            out += std::string(out.empty() ? "" : " ") + r->name;
        return out;
    }

    // Adds the item and then everything below it, parents first, which is the order KeyRows
    // depends on. The children are deleted on the way, but the item itself stays with the caller,
    // who deletes it.
    void Walk(ITEMINFO* item, std::vector<Row>* rows) {
        auto level = Sym<int32_t (*)(ITEMINFO*)>(2, "GetLevelNo");
        auto length = Sym<uint32_t (*)(ITEMINFO*)>(2, "GetLength");
        auto relative = Sym<uintptr_t (*)(ITEMINFO*)>(2, "GetRelative");
        auto occurs = Sym<uintptr_t (*)(ITEMINFO*)>(2, "GetOccurs");
        auto children = Sym<uintptr_t (*)(ITEMINFO*)>(2, "GetChildLevel");
        auto del = Sym<void (*)(ITEMINFO*)>(2, "DeleteITEMINFO");
        auto delDisp = Sym<void (*)(DISPDATA*)>(2, "DeleteDISPDATA");
        auto delOccurs = Sym<void (*)(OCCURSDATA*)>(2, "DeleteOCCURSDATA");
        // Starts from the values for absent data: offset -1 and one occurrence. The name is copied
        // into the row, which therefore outlives the item.
        Row r{level(item), item->name ? item->name : "", -1, static_cast<int32_t>(length(item)), 1};
        r.dataClass = Sym<int32_t (*)(ITEMINFO*)>(2, "GetDataClass")(item);
        if (uintptr_t n = Sym<uintptr_t (*)(ITEMINFO*)>(2, "GetAttributeOfNumericItem")(item); n > 1) {
            auto* d = reinterpret_cast<NUMERICDATA*>(n);
            r.total = d->total;
            r.integer = d->integer;
            r.fraction = d->fraction;
            r.flags = d->flags;
            Sym<void (*)(NUMERICDATA*)>(2, "DeleteNUMERICDATA")(d);
        }
        if (uintptr_t d = relative(item); d > 1) {
            r.offset = reinterpret_cast<DISPDATA*>(d)->byteOffset;
            delDisp(reinterpret_cast<DISPDATA*>(d));
        }
        if (uintptr_t o = occurs(item); o > 1) {
            r.occurs = reinterpret_cast<OCCURSDATA*>(o)->maximum;
            delOccurs(reinterpret_cast<OCCURSDATA*>(o));
        }
        rows->push_back(r);
        uintptr_t c = children(item);
        for (auto* ch = c > 1 ? reinterpret_cast<ITEMINFO*>(c) : nullptr; ch;) {
            // The link has to be read before the item is deleted.
            ITEMINFO* next = ch->next;
            Walk(ch, rows);
            del(ch);
            ch = next;
        }
    }

    // Uses up the chain it is given: each program is deleted once its records and its nested
    // programs have been read, so the caller must not touch `p` afterwards. A null `p` ends the
    // recursion. Records of a program come before those of the programs inside it.
    void Programs(PROGRAMINFO* p, std::vector<Row>* rows) {
        auto records = Sym<uintptr_t (*)(PROGRAMINFO*)>(2, "GetDefineItemInProg");
        auto internal = Sym<uintptr_t (*)(PROGRAMINFO*)>(2, "GetInternalProg");
        auto del = Sym<void (*)(ITEMINFO*)>(2, "DeleteITEMINFO");
        auto delProgram = Sym<void (*)(PROGRAMINFO*)>(2, "DeletePROGRAMINFO");
        while (p) {
            uintptr_t r = records(p);
            for (auto* item = r > 1 ? reinterpret_cast<ITEMINFO*>(r) : nullptr; item;) {
                ITEMINFO* next = item->next;
                Walk(item, rows);
                del(item);
                item = next;
            }
            uintptr_t n = internal(p);
            Programs(n > 1 ? reinterpret_cast<PROGRAMINFO*>(n) : nullptr, rows);
            PROGRAMINFO* next = p->next;
            delProgram(p);
            p = next;
        }
    }

    // Our rows of a source, through the three passes in one session.
    // Runs passes 1 to 3 over a source file in a new session (b->context),
    // which the caller ends; the result of PASS3.
    void* AnalyzeFile(const fs::path& source, const fs::path& profile, ana::AnalyzerPassBlock* b) {
        using Pass = int (*)(ana::AnalyzerPassBlock*);
        // EXPECT is used throughout because ASSERT needs a function that returns void. A failed
        // pass is therefore recorded and the next one still runs.
        EXPECT_EQ(Sym<int32_t (*)(uint32_t*, uint32_t*)>(2, "InitializeAnalyzer")(&b->context, &b->root), 0);
        // The block keeps bare pointers into these strings, so they live in the fixture and not on
        // the stack. The next AnalyzeFile or RunProgram replaces them, which leaves an earlier
        // block with dangling pointers.
        paths_ = {source.string(), profile.string(), (dir / "out.msf").string(), (dir / "out.tok").string()};
        b->source = paths_[0].c_str();
        b->optionsProfile = paths_[1].c_str();
        b->markedSource = paths_[2].c_str();
        b->tokenStream = paths_[3].c_str();
        void* result = nullptr;
        EXPECT_EQ(Sym<Pass>(0, "PASS1")(b), 0);
        EXPECT_EQ(Sym<Pass>(1, "PASS2")(b), 0);
        EXPECT_EQ(Sym<int32_t (*)(void**, ana::AnalyzerPassBlock*)>(2, "PASS3")(&result, b), 0)
            << ReadAll(dir / "err.txt");
        // Freed and cleared here, so callers find no status record in the block.
        if (b->statusRecord) ana::FreePassStatusRecord(b->statusRecord);
        b->statusRecord = nullptr;
        return result;
    }

    std::vector<Row> AnalyzerRows(const fs::path& source, const fs::path& profile) {
        std::vector<Row> rows;
        ana::AnalyzerPassBlock b{};
        if (void* result = AnalyzeFile(source, profile, &b)) {
            uintptr_t p = Sym<uintptr_t (*)(void*)>(2, "GetProgInModule")(result);
            Programs(p > 1 ? reinterpret_cast<PROGRAMINFO*>(p) : nullptr, &rows);
        }
        // Ends the session also when PASS3 gave no result, and only after Programs has read and
        // freed the records.
        Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
        return rows;
    }

    std::vector<Row> CobcRows(const fs::path& source, const fs::path& copybooks) {
        const fs::path listing = dir / "cobc.lst";
        // Otherwise a run of cobc that writes no listing would return the rows of the source
        // before it.
        fs::remove(listing);
        std::string cmd = cobc + " -std=ibm -flarger-redefines-ok -fsyntax-only -ftsymbols -fno-tsource -t " +
                          testsupport::ShellQuote(listing.string()) +
                          (copybooks.empty() ? "" : " -I " + testsupport::ShellQuote(copybooks.string())) + " " +
                          testsupport::ShellQuote(source.string()) + " >/dev/null 2>&1";
        // A source that the dialect finds fault with still gets its listing.
        (void)std::system(cmd.c_str());
        return CompilerRows(ReadAll(listing));
    }

    // Whether GnuCOBOL takes the source without a syntax error (its default
    // dialect; warnings of features it does not implement are no errors).
    bool CobcAccepts(const std::string& name, const std::string& text) {
        // The .cob ending keeps this file apart from the .CBL file that RunProgram writes under
        // the same name.
        const fs::path src = dir / (name + ".cob");
        WriteAll(src, text);
        return std::system(
                   (cobc + " -fsyntax-only " + testsupport::ShellQuote(src.string()) + " >/dev/null 2>&1").c_str()) == 0;
    }

    // Compares and returns the number of items compared.
    int Compare(const fs::path& source, const fs::path& profile, const fs::path& copybooks,
                std::vector<Row>* rows = nullptr, const std::string& ownOffsets = "") {
        std::vector<Row> analyzed = AnalyzerRows(source, profile);
        if (rows) *rows = analyzed;
        Keyed ours = KeyRows(analyzed);
        Keyed theirs = KeyRows(CobcRows(source, copybooks));
        // Fails when just one side has rows. If both are empty this passes and the result is 0, so
        // a caller that expects items must check the count.
        EXPECT_EQ(theirs.empty(), ours.empty()) << source.filename();
        int compared = 0;
        for (const auto& [key, c] : theirs) {
            auto o = ours.find(key);
            if (o == ours.end()) {
                // A second listing of the same record is the listing's own.
                std::vector<std::string> first(key.begin(), key.end() - 1);
                first.push_back("1");
                // For a key ending in "2" the same key ending in "1" must be among our rows. A
                // missing first occurrence is an error in any case.
                EXPECT_TRUE(key.back() != "1" && ours.count(first)) << "missing " << c.name;
                continue;
            }
            ++compared;
            // Items whose listed name starts with `ownOffsets`, in the listing's letter case, skip
            // the offset check but not those of length and occurrences. An empty prefix checks all
            // offsets.
            if (ownOffsets.empty() || c.name.rfind(ownOffsets, 0) != 0) {
                EXPECT_EQ(o->second.offset, c.offset) << source.filename() << " " << c.name;
            }
            EXPECT_EQ(o->second.length, c.length) << source.filename() << " " << c.name;
            EXPECT_EQ(o->second.occurs, c.occurs) << source.filename() << " " << c.name;
        }
        return compared;
    }

    // Passes 1 to 3 over a program written here, in a session of its own
    // that the caller ends; the result of PASS3 goes to `result`.
    void RunProgram(const std::string& name, const std::string& text, ana::AnalyzerPassBlock* b,
                    void** result, const std::string& options = {}) {
        const fs::path src = dir / (name + ".CBL");
        WriteAll(src, text);
        using Pass = int (*)(ana::AnalyzerPassBlock*);
        // A failed ASSERT leaves only this function, not the test, and `result` is written only if
        // PASS3 is reached. The caller should preset it and check for a fatal failure.
        ASSERT_EQ(Sym<int32_t (*)(uint32_t*, uint32_t*)>(2, "InitializeAnalyzer")(&b->context, &b->root), 0);
        paths_ = {src.string(), Profile({}, options).string(), (dir / "m").string(), (dir / "t").string()};
        b->source = paths_[0].c_str();
        b->optionsProfile = paths_[1].c_str();
        b->markedSource = paths_[2].c_str();
        b->tokenStream = paths_[3].c_str();
        ASSERT_EQ(Sym<Pass>(0, "PASS1")(b), 0);
        ASSERT_EQ(Sym<Pass>(1, "PASS2")(b), 0) << ReadAll(dir / "err.txt");
        ASSERT_EQ(Sym<int32_t (*)(void**, ana::AnalyzerPassBlock*)>(2, "PASS3")(result, b), 0);
        if (b->statusRecord) ana::FreePassStatusRecord(b->statusRecord);
        b->statusRecord = nullptr;
    }
    std::vector<std::string> paths_;

    // `options`: further lines of the [Other Options] section.
    fs::path Profile(const fs::path& lib, const std::string& options = {}) {
        // One file per test, rewritten by each call, so a path returned earlier then leads to the
        // new content.
        fs::path prof = dir / "prof.ini";
        // `options` goes in unchanged ahead of the next section header, so each of its lines must
        // end in CR LF; without that the header would be joined to the last option. ERRORFILE
        // names the err.txt that the failure messages print.
        WriteAll(prof, "[Other Options]\r\nERRORFILE=" + (dir / "err.txt").string() + "\r\n" + options +
                           "[Compile Options]\r\n-WC,\"SRF(FIX,FIX)\"" +
                           (lib.empty() ? "" : " -I" + lib.string()) + "\r\n");
        return prof;
    }
};

}  // namespace
