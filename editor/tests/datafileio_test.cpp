/*
 * Exercises the plain-file reader and writer on real files in scratch folders. Records are read
 * into a work file of slots, a hand-built update file takes its place, and a save carries the
 * edits into the data file in place, by a merge, or as a full rewrite from an ordered copy.
 * Parameters are set first, then the file is opened, read, saved and closed. Merged saves are
 * compared with what a Python script makes of the same edits; other tests make writes, reads or
 * renames fail, or kill the process, and check that the data file keeps or regains its old bytes.
 */
#include "editor/datafileio.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/document.h"
#include "editor/filestream.h"
#include "platform/files.h"
#include "platform/path.h"
#include "platform/read_faults.h"
#include "test_support.h"

namespace {

using edtest::Exists;
using edtest::ScratchFolder;
using edtest::Slurp;
using edtest::Spit;

// Record i (from 1) of a sample file: bytes that tell records apart.
std::string SampleBytes(int length) {
    std::string s(static_cast<size_t>(length), '\0');
    // The values run from '0' to 'z', so they are printable. The i / 13 term breaks the 75-byte
    // period that i * 7 alone would have; byte 13 is (91 + 1) % 75 = 17, an 'A'.
    for (int i = 0; i < length; ++i)
        s[static_cast<size_t>(i)] = static_cast<char>('0' + (i * 7 + i / 13) % 75);
    return s;
}

std::string Fill(int L, char c) {
    return std::string(static_cast<size_t>(L), c);
}

std::string Hex(const std::string& bytes) {
    static const char* d = "0123456789abcdef";
    std::string out;
    // Taken as unsigned so that a byte of 0x80 or more still gives table indexes from 0 to 15:
    // 0xA1 becomes "a1".
    for (unsigned char c : bytes) {
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}

struct Edit {
    // The order matters: OracleJson uses the enumerator as an index into its list of operation
    // names.
    enum Op { kUpdate, kDelete, kInsert, kAdd } op;
    int pos;  // source number, or the record an insertion follows
    char fill;
};

// Builds one slot: a 20-byte head of five 32-bit words, lowest byte first, then the record. The
// words are the length, the record an insertion follows, a zero, the source number and the status.
// A length of 300 is stored as 2C 01 00 00.
std::string Slot(int L, uint32_t insertPos, uint32_t source, uint32_t status,
                 const std::string& rec) {
    std::string s(20, '\0');
    const uint32_t w[5] = {static_cast<uint32_t>(L), insertPos, 0, source, status};
    for (int i = 0; i < 5; ++i)
        for (int b = 0; b < 4; ++b)
            s[static_cast<size_t>(4 * i + b)] = static_cast<char>(w[i] >> (8 * b));
    std::string r = rec;
    // Pads a short record with zero bytes and cuts a long one, so a slot is 20 + L bytes whatever
    // is passed in.
    r.resize(static_cast<size_t>(L), '\0');
    return s + r;
}

// Turns the edits into slots in the order given. Updates (status 4) and deletions (1) name their
// record in the source word; an insertion (2) has source 0 and puts its place in the second word;
// an added record (8) carries neither.
std::string UpdateFile(int L, const std::vector<Edit>& edits) {
    std::string out;
    for (const Edit& e : edits) {
        const std::string rec = Fill(L, e.fill);
        switch (e.op) {
            case Edit::kUpdate:
                out += Slot(L, 0, static_cast<uint32_t>(e.pos), 4, rec);
                break;
            case Edit::kDelete:
                out += Slot(L, 0, static_cast<uint32_t>(e.pos), 1, rec);
                break;
            case Edit::kInsert:
                out += Slot(L, static_cast<uint32_t>(e.pos), 0, 2, rec);
                break;
            case Edit::kAdd:
                out += Slot(L, 0, 0, 8, rec);
                break;
        }
    }
    return out;
}

// One save for the oracle: the original bytes, the read and the edits.
struct OracleCase {
    // Both are paths: the file the script reads and the one it writes its result to.
    std::string data, out;
    int L;
    bool addMode;
    // Byte positions counted from 1, with both ends included; a last of 0 means up to the end of
    // the file.
    int first, last;
    std::vector<Edit> edits;
};

std::string OracleJson(const OracleCase& c) {
    std::string json = "{\"data\": \"" + c.data + "\", \"out\": \"" + c.out +
                       "\", \"L\": " + std::to_string(c.L) + ", \"mode\": \"" +
                       (c.addMode ? "add" : "update") +
                       "\", \"first\": " + std::to_string(c.first) +
                       ", \"last\": " + std::to_string(c.last) + ", \"edits\": [";
    const char* ops[] = {"update", "delete", "insert", "add"};
    for (size_t i = 0; i < c.edits.size(); ++i) {
        const Edit& e = c.edits[i];
        // An insertion gives its place under "after", the other operations under "src", which is 0
        // for an added record. The record goes over as hex, so its bytes need no escaping in the
        // JSON.
        json += std::string(i ? ", " : "") + "{\"op\": \"" + ops[e.op] + "\", " +
                (e.op == Edit::kInsert ? "\"after\": " : "\"src\": ") + std::to_string(e.pos) +
                ", \"val\": \"" + Hex(Fill(c.L, e.fill)) + "\"}";
    }
    return json + "]}";
}

// The oracle script in the source tree: through ORVANE_SOURCE_DIR (ctest
// sets it), else beside this file.
std::string OracleScript() {
    namespace fs = std::filesystem;
    // The variable counts only if the script is really there; otherwise the path beside this file
    // is used, and OracleUnavailable checks that one for existence.
    if (const char* root = std::getenv("ORVANE_SOURCE_DIR")) {
        const fs::path p = fs::path(root) / "editor/tests/plainfile_oracle.py";
        if (fs::exists(p)) return p.string();
    }
    return (fs::path(__FILE__).parent_path() / "plainfile_oracle.py").string();
}

// Why the oracle cannot run here; empty when it can.
std::string OracleUnavailable() {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0)
        return "python3 is not on the PATH; plain-file oracle not run";
    if (!std::filesystem::exists(OracleScript()))
        return "the plain-file oracle " + OracleScript() + " is not found";
    return "";
}

// Runs the oracle once over every case (each writes its expected bytes to
// its out path); false when the script failed.
bool RunOracle(const std::string& folder, const std::vector<OracleCase>& cases) {
    std::string json = "[";
    // The cases go into one array, so Python starts once for the whole table and not once for each
    // case.
    for (size_t i = 0; i < cases.size(); ++i) json += (i ? ", " : "") + OracleJson(cases[i]);
    Spit(folder + "/edits.json", json + "]");
    const std::string cmd = "python3 '" + OracleScript() + "' '" + folder + "/edits.json'";
    return std::system(cmd.c_str()) == 0;
}

// The writer with a sub-document of its own, as the document binds its own.
struct Opened {
    // The writer is given the address of sub, so a path a test sets in sub later reaches it.
    // Members are destroyed in reverse order, so declaring sub first keeps it alive for as long as
    // io.
    Opened() { io.SetSubDocument(&sub); }
    editor::ClSubDoc sub;
    editor::ClDataFileIO io;
    int read = 0;
};

// Sets the parameters, opens and reads, in the order the writer needs. The ASSERT macros return
// from a function without a value, so the record count is handed back in o.read.
void OpenAndRead(Opened& o, const ScratchFolder& dir, int L, int editMode, int rangeMode, int first,
                 int last, bool backup = false) {
    editor::DataFileParams p;
    p.dataFile = dir / "DATA.DAT";
    p.workFolder = dir.str();
    p.backupFolder = dir.str();
    p.editMode = editMode;
    p.recordLength = L;
    p.rangeMode = rangeMode;
    p.rangeFirst = first;
    p.rangeLast = last;
    (void)backup;
    ASSERT_EQ(o.io.SetParams(&p), 0);
    ASSERT_EQ(o.io.Open(), 0);
    o.read = o.io.ReadRecords(dir / "WT2026Dec14120000.DT1");
    ASSERT_GE(o.read, 0);
}

TEST(PlainFile, ReadCopiesRecordsIntoSlots) {
    ScratchFolder dir;
    Spit(dir / "DATA.DAT", SampleBytes(1000));
    Opened o;
    OpenAndRead(o, dir, 300, 1, 0, 0, 0);
    // 1000 bytes at 300 a record are three whole records and 100 bytes over; the short rest counts
    // as a fourth record and is reported as the remainder.
    EXPECT_EQ(o.read, 4);
    EXPECT_EQ(o.io.RemainderBytes(), 100);
    const std::string work = Slurp(dir / "WT2026Dec14120000.DT1");
    ASSERT_EQ(work.size(), 4u * 320);
    const std::string data = SampleBytes(1000);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const std::string slot = work.substr(static_cast<size_t>(i) * 320, 320);
        // Only the heads are compared here: source numbers count from 1 and the status is 0, as
        // for a record without an edit.
        EXPECT_EQ(slot.substr(0, 20),
                  Slot(300, 0, static_cast<uint32_t>(i + 1), 0, "").substr(0, 20));
        std::string want = data.substr(static_cast<size_t>(i) * 300, 300);
        // Changes just the last record, whose 100 bytes are followed by 200 zero bytes in its
        // slot.
        want.resize(300, '\0');
        EXPECT_EQ(slot.substr(20), want);
    }
}

TEST(PlainFile, ReadRangesAndLimits) {
    struct Case {
        const char* what;
        int fileBytes, L, rangeMode, first, last;
        int result, remainder;
    };
    // Bytes 101 to 350 are 250 bytes: two whole records and 50 bytes over, so 3 records and a
    // remainder of 50. A start at 1001 in a file of 1000 bytes is refused with -61, while an empty
    // file read whole gives 0 records and no error.
    const Case cases[] = {
        {"range to the end", 1000, 100, 1, 201, 0, 8, 0},
        {"range inside", 1000, 100, 1, 101, 350, 3, 50},
        {"range past the end", 1000, 100, 1, 1001, 0, -61, 0},
        {"empty file", 0, 100, 0, 0, 0, 0, 0},
        {"one record over the limit", 100001 * 4, 4, 0, 0, 0, 100001, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder dir;
        Spit(dir / "DATA.DAT", SampleBytes(c.fileBytes));
        editor::DataFileParams p;
        p.dataFile = dir / "DATA.DAT";
        p.recordLength = c.L;
        p.rangeMode = c.rangeMode;
        p.rangeFirst = c.first;
        p.rangeLast = c.last;
        editor::ClDataFileIO io;
        ASSERT_EQ(io.SetParams(&p), 0);
        ASSERT_EQ(io.Open(), 0);
        EXPECT_EQ(io.ReadRecords(dir / "W.DT1"), c.result);
        if (c.result >= 0) {
            EXPECT_EQ(io.RemainderBytes(), c.remainder);
            // The result may count past the read limit, but the work file holds no more slots than
            // the limit, each of L + 20 bytes.
            EXPECT_EQ(static_cast<int>(Slurp(dir / "W.DT1").size()),
                      std::min(c.result, editor::kRecordReadLimit) * (c.L + 20));
        }
    }
}

TEST(PlainFile, ParameterAndStateChecks) {
    ScratchFolder dir;
    editor::ClDataFileIO io;
    // A null parameter block gives -47; reading or writing before Open gives -43.
    EXPECT_EQ(io.SetParams(nullptr), -47);
    EXPECT_EQ(io.ReadRecords(dir / "W"), -43);
    EXPECT_EQ(io.WriteChanges(0, 0, 0), -43);
    editor::DataFileParams p;
    p.dataFile = dir / "DATA.DAT";
    p.recordLength = 10;
    ASSERT_EQ(io.SetParams(&p), 0);
    // DATA.DAT was not created beforehand and newFile is 0, yet Open is expected to succeed. While
    // the file is open, a second Open and new parameters are both turned down with -42.
    ASSERT_EQ(io.Open(), 0);
    EXPECT_EQ(io.Open(), -42);
    EXPECT_EQ(io.SetParams(&p), -42);
    // A work path of 261 characters is over the accepted length.
    EXPECT_EQ(io.ReadRecords(std::string(261, 'a')), -44);
    EXPECT_EQ(editor::ClDataFileIO::CheckDataFile(dir / "missing"), -11);
}

TEST(PlainFile, CloseRemovesOnlyAFileItCreated) {
    ScratchFolder dir;
    editor::DataFileParams p;
    p.dataFile = dir / "NEW.DAT";
    p.recordLength = 10;
    p.newFile = 1;
    {
        editor::ClDataFileIO io;
        ASSERT_EQ(io.SetParams(&p), 0);
        ASSERT_EQ(io.Open(), 0);
        EXPECT_TRUE(Exists(p.dataFile));
        // Nothing was written between Open and Close, so the file that Open made is taken away
        // again.
        io.Close();
        EXPECT_FALSE(Exists(p.dataFile));
    }
    // An empty file that was there before stays.
    Spit(dir / "EMPTY.DAT", "");
    p.dataFile = dir / "EMPTY.DAT";
    p.newFile = 0;
    editor::ClDataFileIO io;
    ASSERT_EQ(io.SetParams(&p), 0);
    ASSERT_EQ(io.Open(), 0);
    io.Close();
    EXPECT_TRUE(Exists(p.dataFile));
}

// Each row: a data file, a read (whole, range or Add mode), the edits as
// the update file holds them, saved by a merge; the oracle gives the bytes.
TEST(PlainFile, MergedSavesMatchTheOracle) {
    using E = Edit;
    struct Case {
        const char* what;
        // Edit mode 3 is Add mode and 1 an ordinary update; first and last matter only when
        // rangeMode is not 0.
        int fileBytes, L, editMode, rangeMode, first, last;
        std::vector<Edit> edits;
    };
    // In the 1000-byte files record 4 is the short one, with 100 bytes. In the range case
    // positions count from the range's start: bytes 301 to 750 make five records, record 1 is
    // bytes 301 to 400, and the fifth has 50 bytes. The files over the read limit hold 100002
    // whole records and 3 bytes, with edits at positions up to 100000.
    const std::vector<Case> cases = {
        {"update only, short last record",
         1000,
         300,
         1,
         0,
         0,
         0,
         {{E::kUpdate, 2, 'u'}, {E::kUpdate, 4, 'v'}}},
        {"appends pad the short last record",
         1000,
         300,
         1,
         0,
         0,
         0,
         {{E::kAdd, 0, 'a'}, {E::kAdd, 0, 'b'}}},
        {"insert first, delete, update last",
         1000,
         300,
         1,
         0,
         0,
         0,
         {{E::kInsert, 0, 'i'}, {E::kDelete, 2, 0}, {E::kUpdate, 4, 'u'}}},
        {"insert after the last record",
         1200,
         300,
         1,
         0,
         0,
         0,
         {{E::kUpdate, 1, 'u'}, {E::kInsert, 4, 'z'}}},
        {"delete the short last record", 1000, 300, 1, 0, 0, 0, {{E::kDelete, 4, 0}}},
        {"byte range keeps what lies around it",
         2000,
         100,
         1,
         1,
         301,
         750,
         {{E::kUpdate, 1, 'u'}, {E::kInsert, 2, 'i'}, {E::kDelete, 3, 0}, {E::kAdd, 0, 'a'}}},
        {"Add mode keeps the whole file",
         1050,
         100,
         3,
         0,
         0,
         0,
         {{E::kAdd, 0, 'a'}, {E::kAdd, 0, 'b'}}},
        {"over the read limit",
         100002 * 4 + 3,
         4,
         1,
         0,
         0,
         0,
         {{E::kUpdate, 5, 'u'},
          {E::kDelete, 99999, 0},
          {E::kInsert, 100000, 'i'},
          {E::kAdd, 0, 'a'}}},
        {"over the read limit, updates only",
         100002 * 4 + 3,
         4,
         1,
         0,
         0,
         0,
         {{E::kUpdate, 100000, 'u'}}},
    };
    ScratchFolder root("_oracle");
    std::vector<OracleCase> oracle;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string data = root / ("orig" + std::to_string(i));
        Spit(data, SampleBytes(c.fileBytes));
        // A whole read and Add mode are passed to the script as the range from 1 to 0, that is,
        // the full file.
        oracle.push_back({data, root / ("expected" + std::to_string(i)), c.L, c.editMode == 3,
                          c.rangeMode ? c.first : 1, c.rangeMode ? c.last : 0, c.edits});
    }
    if (const std::string why = OracleUnavailable(); !why.empty()) GTEST_SKIP() << why;
    ASSERT_TRUE(RunOracle(root.str(), oracle)) << "the plain-file oracle failed";
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        ScratchFolder dir;
        const std::string original = Slurp(oracle[i].data);
        // The save works on a copy in a folder of its own, so the script's input stays as it was
        // and no case sees another's files.
        Spit(dir / "DATA.DAT", original);
        const std::string expected = Slurp(oracle[i].out);
        Opened o;
        OpenAndRead(o, dir, c.L, c.editMode, c.rangeMode, c.first, c.last);
        // Replaces the slots the read left in the work file: the save takes its edits from that
        // path, and the last argument tells it how many slots to expect.
        Spit(o.io.WorkFilePath(), UpdateFile(c.L, c.edits));
        ASSERT_EQ(o.io.WriteChanges(1, 1, static_cast<int>(c.edits.size())), 0);
        o.io.Close();
        // Compared inside EXPECT_TRUE, with only the sizes printed, because a mismatch in the
        // largest case would otherwise print some 400000 bytes twice.
        EXPECT_TRUE(Slurp(dir / "DATA.DAT") == expected)
            << "sizes " << Slurp(dir / "DATA.DAT").size() << " / " << expected.size();
        EXPECT_TRUE(Slurp(dir / "DATA.DAT.BAK") == original);
        EXPECT_FALSE(Exists(o.io.SecondWorkPath()));
    }
}

TEST(PlainFile, UpdateInPlaceKeepsTheLength) {
    ScratchFolder dir;
    const std::string original = SampleBytes(1000);
    Spit(dir / "DATA.DAT", original);
    const std::vector<Edit> edits = {{Edit::kUpdate, 1, 'x'}, {Edit::kUpdate, 4, 'y'}};
    Opened o;
    OpenAndRead(o, dir, 300, 1, 0, 0, 0);
    // Record 4 has a full 300-byte slot in the update file but only 100 bytes in the data file.
    // The in-place save must write just those 100, or the file would grow from 1000 to 1200 bytes.
    Spit(o.io.WorkFilePath(), UpdateFile(300, edits));
    ASSERT_EQ(o.io.WriteChanges(0, 0, 2), 0);
    o.io.Close();
    // Each record written at its place; the short last record stays short.
    EXPECT_EQ(Slurp(dir / "DATA.DAT"), Fill(300, 'x') + original.substr(300, 600) + Fill(100, 'y'));
}

TEST(PlainFile, RewriteWritesLiveRecordsInOrder) {
    ScratchFolder dir;
    const std::string original = SampleBytes(900);
    Spit(dir / "DATA.DAT", original);
    Opened o;
    OpenAndRead(o, dir, 300, 1, 0, 0, 0);
    // The order of the slots decides the result, not their source numbers: 3 comes first, 2 is
    // marked deleted and left out, 1 comes last, so 900 bytes become 600.
    std::string ordered = Slot(300, 0, 3, 0, Fill(300, 'c')) + Slot(300, 0, 2, 1, Fill(300, 'x')) +
                          Slot(300, 0, 1, 0, Fill(300, 'a'));
    Spit(dir / "ORDERED", ordered);
    o.sub.otherUpdatePath = dir / "ORDERED";
    ASSERT_EQ(o.io.RewriteAll(1, 0, 3), 0);
    o.io.Close();
    EXPECT_EQ(Slurp(dir / "DATA.DAT"), Fill(300, 'c') + Fill(300, 'a'));
    EXPECT_EQ(Slurp(dir / "DATA.DAT.BAK"), original);
}

TEST(PlainFile, WriteToFileWritesTheRecords) {
    ScratchFolder dir;
    Spit(dir / "DATA.DAT", SampleBytes(300));
    Opened o;
    OpenAndRead(o, dir, 100, 1, 0, 0, 0);
    Spit(dir / "SRC", Slot(100, 0, 1, 0, Fill(100, 'a')) + Slot(100, 0, 2, 0, Fill(100, 'b')));
    o.sub.otherUpdatePath = dir / "SRC";
    // The slot heads are dropped, so two slots of 120 bytes give 200 bytes of output.
    ASSERT_EQ(o.io.WriteToFile(dir / "OUT.DAT", 2), 0);
    EXPECT_EQ(Slurp(dir / "OUT.DAT"), Fill(100, 'a') + Fill(100, 'b'));
    // A short source leaves no target behind.
    EXPECT_EQ(o.io.WriteToFile(dir / "OUT2.DAT", 3), -33);
    EXPECT_FALSE(Exists(dir / "OUT2.DAT"));
    // Without an ordered copy named the source cannot be opened: a work-file
    // code, and no target.
    o.sub.otherUpdatePath.clear();
    const int rc = o.io.WriteToFile(dir / "OUT3.DAT", 1);
    // The exact code depends on why the open failed, so the test accepts the whole range of
    // work-file codes.
    EXPECT_LE(rc, -17);
    EXPECT_GE(rc, -24);
    EXPECT_FALSE(Exists(dir / "OUT3.DAT"));
}

// Before its parameters are set the writer holds the unset marks: no edit
// mode and no range.
TEST(PlainFile, ParametersStartUnset) {
    editor::ClDataFileIO io;
    EXPECT_EQ(io.Params().editMode, -1);
    // Zero could not mark an unset range, since a last position of 0 already means up to the end
    // of the file.
    EXPECT_EQ(io.Params().rangeFirst, -1);
    EXPECT_EQ(io.Params().rangeLast, -1);
    EXPECT_EQ(io.Params().recordLength, 0);
    EXPECT_EQ(io.Params().rangeMode, 0);
    EXPECT_EQ(io.Params().newFile, 0);
    EXPECT_EQ(io.Params().readOnly, 0);
    EXPECT_TRUE(io.Params().dataFile.empty());
    EXPECT_TRUE(io.Params().backupFolder.empty());
}

// A save that fails at any write, at the rename or at a read (an I/O error
// in the data file, the update file or the ordered copy) leaves the data
// file as it was, reports the failure and leaves no temporary file.
TEST(PlainFile, FailedSavesKeepTheDataFile) {
    struct Case {
        const char* what;
        bool rewrite;
        // The number of the call that is to fail, counted from the moment the fault is set; 0 sets
        // no fault.
        int failWrite, failRename;
        int backup;
        int code;
        const char* failRead = nullptr;  // "DATA.DAT", "ORDERED" or "work"
        // Reads fail from this offset on. With slots of 320 bytes, 400 lies in the second slot, so
        // the first one is still within reach.
        std::int64_t failReadFrom = 0;
    };
    // The code tells which step failed. With a backup asked for, the backup writes first, so a
    // failing first write gives -59 and not the -40 or -38 of the new file. A data file that
    // cannot be read gives -33 even when it is the backup that reads it.
    const Case cases[] = {
        {"merge: disk full at first write", false, 1, 0, 0, -40},
        {"merge: disk full later", false, 2, 0, 0, -40},
        {"merge: rename fails", false, 0, 1, 0, -41},
        {"merge: backup disk full", false, 1, 0, 1, -59},
        {"rewrite: disk full", true, 1, 0, 0, -38},
        {"rewrite: rename fails", true, 0, 1, 0, -41},
        {"rewrite: backup disk full", true, 1, 0, 1, -59},
        {"merge: data file unreadable", false, 0, 0, 0, -33, "DATA.DAT", 100000},
        {"merge: update file unreadable", false, 0, 0, 0, -34, "work", 400},
        {"merge: backup's source unreadable", false, 0, 0, 1, -33, "DATA.DAT", 100000},
        {"rewrite: ordered copy unreadable", true, 0, 0, 0, -33, "ORDERED", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder dir;
        // Large enough that the merge writes in several blocks.
        const std::string original = SampleBytes(300 * 1000);
        Spit(dir / "DATA.DAT", original);
        Opened o;
        OpenAndRead(o, dir, 300, 1, 0, 0, 0);
        const std::string update =
            UpdateFile(300, {{Edit::kInsert, 1, 'i'}, {Edit::kDelete, 500, 0}});
        Spit(o.io.WorkFilePath(), update);
        // The same two slots serve as the ordered copy, so merge and rewrite cases share one setup
        // and leave the same three files in the folder.
        Spit(dir / "ORDERED", update);
        o.sub.otherUpdatePath = dir / "ORDERED";
        // The faults are set after the open, the read and the test's own writes, so that the
        // counted calls are those of the save.
        plat::fault::fail_write_after(c.failWrite);
        editor::fault::FailRenameAfter(c.failRename);
        if (c.failRead) {
            // The work file's name comes from the writer, so the table's "work" stands for it and
            // is replaced by the real file name here.
            const std::string part = std::string(c.failRead) == "work"
                                         ? std::string(plat::path::file_name(o.io.WorkFilePath()))
                                         : c.failRead;
            plat::fault::fail_reads({part, 0, false, c.failReadFrom});
        }
        const int rc =
            c.rewrite ? o.io.RewriteAll(c.backup, 0, 2) : o.io.WriteChanges(c.backup, 1, 2);
        if (c.failRead) {
            // Without this check a fault that matched no read would go unnoticed, or show up only
            // as a wrong return code.
            EXPECT_GT(plat::fault::failed_reads(), 0) << "the read fault fired";
        }
        // Cleared before the checks, which read the data file themselves and would run into the
        // same faults.
        plat::fault::clear();
        editor::fault::FailRenameAfter(0);
        EXPECT_EQ(rc, c.code);
        EXPECT_TRUE(o.io.IsOpen());
        o.io.Close();
        EXPECT_TRUE(Slurp(dir / "DATA.DAT") == original);
        EXPECT_FALSE(Exists(dir / "DATA.DAT.BAK"));
        // A fourth name would be a temporary file or a backup that the failed save left behind.
        int files = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.str())) {
            (void)e;
            ++files;
        }
        EXPECT_EQ(files, 3) << "data file, work file and ordered copy only";
    }
}

}  // namespace

namespace {

// A full rewrite whose new file cannot be made beside the data file (its
// folder gone) reports the data file's open code, not a work file's.
TEST(PlainFile, ARewriteThatCannotMakeItsFileGivesTheDataFilesCode) {
    ScratchFolder dir, other("_other");
    Spit(dir / "DATA.DAT", Fill(200, 'x'));
    Opened o;
    OpenAndRead(o, dir, 100, 1, 0, 0, 0);
    // Kept outside the folder that is moved away, so the ordered copy can still be opened and the
    // failure has to come from making the new file.
    Spit(other / "ORDERED", Slot(100, 0, 1, 0, Fill(100, 'a')));
    o.sub.otherUpdatePath = other / "ORDERED";
    std::filesystem::rename(dir.str(), other / "moved");
    const int rc = o.io.RewriteAll(0, 0, 1);
    EXPECT_GE(rc, -8);
    EXPECT_LE(rc, -1);
    o.io.Close();
    // Moved back so that the data file can be read at its old path and the scratch folder is in
    // its place when it is cleaned up.
    std::filesystem::rename(other / "moved", dir.str());
    EXPECT_EQ(Slurp(dir / "DATA.DAT"), Fill(200, 'x'));
}

// The names in dir but for the data file, the work file and the update file.
std::vector<std::string> Leftovers(const ScratchFolder& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.str())) {
        const std::string n = e.path().filename().string();
        // The backup is passed over too, so an empty list means no temporary file or journal is
        // left, whether or not a backup was made.
        if (n != "DATA.DAT" && n != "WT2026Dec14120000.DT1" && n != "DATA.DAT.BAK")
            names.push_back(n);
    }
    return names;
}

// A work file whose source numbers lie outside the records read is refused
// before the data file is touched, in place and merged alike.
TEST(PlainFile, SourceNumbersOutsideTheReadRecordsAreRefused) {
    struct Case {
        const char* what;
        // The file holds 30 records, so 31 is the first number past the end. The largest number
        // times the record length of 40 no longer fits in 32 bits, so a check on a wrapped offset
        // would not do.
        uint32_t source, status;
        int merge;
    } cases[] = {
        {"in place, largest number", 0x7FFFFFFF, 4, 0},
        {"in place, one past the last", 31, 4, 0},
        {"in place, zero", 0, 4, 0},
        {"merged update, one past the last", 31, 4, 1},
        {"merged delete, largest number", 0x7FFFFFFF, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder dir;
        const std::string original = SampleBytes(30 * 40);
        Spit(dir / "DATA.DAT", original);
        Opened o;
        OpenAndRead(o, dir, 40, 1, 0, 0, 0);
        ASSERT_EQ(o.read, 30);
        // The first slot is a valid update and the bad one comes second. The file must still be
        // unchanged, which shows that the numbers are checked before the first record is written.
        Spit(o.io.WorkFilePath(), Slot(40, 0, 1, 4, Fill(40, 'a')) +
                                      Slot(40, 0, c.source, c.status, Fill(40, 'z')));
        EXPECT_EQ(o.io.WriteChanges(0, c.merge, 2), -34);
        o.io.Close();
        EXPECT_TRUE(Slurp(dir / "DATA.DAT") == original);
        EXPECT_TRUE(Leftovers(dir).empty());
    }
}

// The backup is written under a temporary name: a backup that fails keeps
// the older backup whole and leaves nothing behind.
TEST(PlainFile, AFailedBackupKeepsTheOlderOne) {
    ScratchFolder dir;
    // Large enough that the copy takes several writes.
    const std::string original = SampleBytes(300 * 1000);
    Spit(dir / "DATA.DAT", original);
    Spit(dir / "DATA.DAT.BAK", "the older backup");
    Opened o;
    OpenAndRead(o, dir, 300, 1, 0, 0, 0);
    Spit(o.io.WorkFilePath(), UpdateFile(300, {{Edit::kUpdate, 2, 'u'}}));
    // A failure at the first write leaves no copy at all, one at the second a partial copy. Both
    // rounds use the same open writer, so a failed save must leave it fit for another try.
    for (int nth : {1, 2}) {
        plat::fault::fail_write_after(nth);
        EXPECT_EQ(o.io.WriteChanges(1, 0, 1), -59) << nth;
        plat::fault::clear();
        EXPECT_TRUE(Slurp(dir / "DATA.DAT.BAK") == "the older backup") << nth;
        EXPECT_TRUE(Slurp(dir / "DATA.DAT") == original);
        EXPECT_TRUE(Leftovers(dir).empty());
    }
    // With the fault gone the same save goes through, and the new backup replaces the older one.
    ASSERT_EQ(o.io.WriteChanges(1, 0, 1), 0);
    o.io.Close();
    EXPECT_TRUE(Slurp(dir / "DATA.DAT.BAK") == original);
}

// An in-place update killed at a chosen write of a record: the next open
// rolls the records back, so the file is the old one, never a mix.
TEST(PlainFile, AnInPlaceUpdateKilledAtAnyWriteIsRolledBackAtTheNextOpen) {
    constexpr int L = 100;
    const std::vector<Edit> edits = {
        {Edit::kUpdate, 40, 'x'}, {Edit::kUpdate, 45, 'y'}, {Edit::kUpdate, 50, 'z'}};
    // The process may write no byte at or past the killed record's offset.
    for (int killAt : {1, 2, 3, 0}) {
        SCOPED_TRACE(killAt);
        ScratchFolder dir;
        const std::string original = SampleBytes(50 * L);
        Spit(dir / "DATA.DAT", original);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The save runs in a child because the limit and the signal hit a whole process. The child
        // leaves through _exit, so the scratch folder's destructor does not run there and the
        // parent keeps its files.
        if (child == 0) {
            Opened o;
            OpenAndRead(o, dir, L, 1, 0, 0, 0);
            Spit(o.io.WorkFilePath(), UpdateFile(L, edits));
            // The default action of SIGXFSZ writes a core file; a core limit of 0 prevents that.
            rlimit none{0, 0};
            ::setrlimit(RLIMIT_CORE, &none);
            if (killAt) {
                // The limit is the offset of the chosen record: for the first edit (40 - 1) * 100
                // = 3900. It holds for every file the child writes, so the records lie far enough
                // in for the small journal to stay below it.
                const rlim_t limit = static_cast<rlim_t>(edits[size_t(killAt - 1)].pos - 1) * L;
                rlimit size{limit, limit};
                ::setrlimit(RLIMIT_FSIZE, &size);
            }
            const int rc = o.io.WriteChanges(0, 0, 3);
            ::_exit(rc == 0 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        std::string expected = original;
        if (killAt) {
            ASSERT_TRUE(WIFSIGNALED(status)) << status;
            EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
            // Cut off: the first records written, the rest not, the journal there.
            const std::string torn = Slurp(dir / "DATA.DAT");
            // Edits before the killed one have reached the file: with killAt 3, records 40 and 45
            // hold their new bytes, which is the mix the next open has to undo.
            for (int k = 0; k < killAt - 1; ++k)
                EXPECT_EQ(torn.substr(size_t(edits[size_t(k)].pos - 1) * L, L),
                          Fill(L, edits[size_t(k)].fill));
            EXPECT_TRUE(Exists(editor::ClDataFileIO::JournalPath(dir / "DATA.DAT")));
        } else {
            // With killAt 0 no limit is set and the save completes; the new records are then
            // expected to stay, so the next open must not roll back a finished update.
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            for (const Edit& e : edits) expected.replace(size_t(e.pos - 1) * L, L, Fill(L, e.fill));
        }
        Opened again;
        OpenAndRead(again, dir, L, 1, 0, 0, 0);
        again.io.Close();
        EXPECT_TRUE(Slurp(dir / "DATA.DAT") == expected);
        // The journal must be gone by now; if it stayed, a later open could put old records back
        // over newer ones.
        EXPECT_FALSE(Exists(editor::ClDataFileIO::JournalPath(dir / "DATA.DAT")));
    }
}

}  // namespace
