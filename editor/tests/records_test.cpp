#include "editor/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "areakeep/areakeep.h"
#include "casegen/casegen.h"
#include "editor/datafileio.h"
#include "editor/filestream.h"
#include "editor/generate.h"
#include "editor/itemvalues.h"
#include "editor/workfile.h"
#include "layanalyze/layanalyze.h"
#include "platform/files.h"
#include "test_support.h"
#include "testsupport/infofile.h"
#include "testsupport/read_failure.h"
#include "testsupport/test_tables.h"

namespace {

using edtest::ScratchFolder;
using edtest::Slurp;
using edtest::Spit;
using infofile::Item;
using infofile::Record;

// 01 REC. 05 ID PIC 9(4). 05 AMT PIC S9(5) COMP-3. 05 TAB OCCURS 2.
//   10 C PIC X. 05 NAME PIC X(5).
Record Layout() {
    return Record{14,
                  {
                      {1, 1, "REC", ' ', 'F', false, true, 0, 14, 0, 14},
                      {2, 5, "ID", ' ', 'Q', false, false, 0, 4, 0, 4},
                      {3, 5, "AMT", 'S', 'W', false, false, 0, 5, 4, 3},
                      {4, 5, "TAB", ' ', 'F', false, true, 2, 1, 7, 1},
                      {5, 10, "C", ' ', 'B', false, false, 0, 1, 7, 1},
                      {6, 5, "NAME", ' ', 'B', false, false, 0, 5, 9, 5},
                  },
                  {}};
}

std::string Rec(const std::string& id, const std::string& packed, const std::string& cc,
                const std::string& name) {
    return id + packed + cc + name;
}

// A context with its areas, an analysis table and labels, over a plain file
// read into a work file.
class Model : public ::testing::Test {
  protected:
    void SetUp() override {
        work_.assign(260, '\0');
        buffer_.assign(DATAFILE_RECORD_BUFFER_SIZE, '\0');
        std::memset(&ctx_, 0, sizeof ctx_);
        ctx_.recordBuffer = buffer_.data();
        ctx_.DefaultWord = 1;
        ctx_.EDITMODE = 1;
        ctx_.viewMode = VIEW_MODE_TABLE;
        ctx_.organization = ORG_SEQUENTIAL;
        ctx_.recordLength = 14;
        ctx_.layoutRecordLength = 14;
        // Shift_JIS data shown as Shift_JIS: printable ASCII maps to itself.
        for (testtables::Table* t : {&toDisplay_, &toFile_}) {
            testtables::setSides(t->t, testtables::Code::Sjis, testtables::Code::Sjis);
            for (int b = 0x20; b < 0x7F; ++b)
                t->single(static_cast<uint8_t>(b), static_cast<uint8_t>(b));
        }
        ctx_.codeTables[CODE_TABLE_FILE_TO_DISPLAY] = &toDisplay_.t;
        ctx_.codeTables[CODE_TABLE_DISPLAY_TO_FILE] = &toFile_.t;
    }
    void TearDown() override { LGTrmAna(&ctx_); }

    void Open(const std::vector<Record>& layouts, const std::string& data,
              const std::string& keys = "") {
        Spit(dir_ / "DATA.RDC", infofile::Build(layouts, keys));
        ASSERT_EQ(LGOpnAna(&ctx_, (dir_ / "DATA.RDC").c_str(), 0), 0);
        Spit(dir_ / "DATA.DAT", data);
        editor::DataFileParams p;
        p.dataFile = dir_ / "DATA.DAT";
        p.recordLength = ctx_.recordLength;
        ASSERT_EQ(io_.SetParams(&p), 0);
        ASSERT_EQ(io_.Open(), 0);
        ASSERT_GE(io_.ReadRecords(dir_ / "WT.DT1"), 0);
        io_.Close();
        ASSERT_EQ(labels_.BuildFromAnalysis(&ctx_), 0);
        wf_.SetWorkFileName(dir_ / "WT.DT1");
        ASSERT_EQ(wf_.Setup(&ctx_), 0);
        ASSERT_EQ(wf_.BuildRecordList(records_), 0);
    }
    std::string Text(int record, int item) {
        const editor::ClSellData* c = records_.GetByNo(record)->cells.FindByItemNo(item);
        return c && c->GetDispText() ? c->GetDispText() : "";
    }

    ScratchFolder dir_;
    testtables::Table toDisplay_, toFile_;
    std::string work_, buffer_;
    tagDATAFILE_INF ctx_;
    editor::ClDataFileIO io_;
    editor::ClLabelList labels_;
    editor::ClRecordList records_;
    editor::ClWorkFile wf_;
};

TEST_F(Model, LabelsFollowTheLayoutAndTheView) {
    struct Case {
        const char* what;
        int viewMode, organization;
        bool expanded;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        // Without expansion an item stands for its first occurrence.
        {"table format leaves out groups",
         VIEW_MODE_TABLE,
         ORG_SEQUENTIAL,
         false,
         {"ID", "AMT", "C(1)", "NAME"}},
        {"record format shows groups",
         VIEW_MODE_RECORD,
         ORG_SEQUENTIAL,
         false,
         {"REC", "ID", "AMT", "TAB(1)", "C(1)", "NAME"}},
        {"occurrences spelt out",
         VIEW_MODE_TABLE,
         ORG_SEQUENTIAL,
         true,
         {"ID", "AMT", "C(1)", "C(2)", "NAME"}},
        {"relative files lead with the record number",
         VIEW_MODE_TABLE,
         ORG_RELATIVE,
         false,
         {"Relative record number", "ID", "AMT", "C(1)", "NAME"}},
    };
    Spit(dir_ / "DATA.RDC", infofile::Build({Layout()}));
    ASSERT_EQ(LGOpnAna(&ctx_, (dir_ / "DATA.RDC").c_str(), 0), 0);
    auto* table = static_cast<LGAnalysisTable*>(ctx_.analysisTable);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ctx_.viewMode = c.viewMode;
        ctx_.organization = c.organization;
        table->layouts[0]->expandedSelected = c.expanded;
        ASSERT_EQ(labels_.BuildFromAnalysis(&ctx_), 0);
        std::vector<std::string> names;
        for (int i = 1; i <= labels_.Count(); ++i) {
            names.push_back(labels_.GetByNo(i)->name);
            EXPECT_EQ(labels_.GetByNo(i)->seqNo, i);
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(labels_.lastItem, labels_.Count());
    }
    // The second occurrence of C lies one byte after the first.
    EXPECT_EQ(labels_.FindByName("C(1)")->byteOffset, 7);
    ctx_.organization = ORG_SEQUENTIAL;
    table->layouts[0]->expandedSelected = 1;
    ASSERT_EQ(labels_.BuildFromAnalysis(&ctx_), 0);
    EXPECT_EQ(labels_.FindByName("C(2)")->byteOffset, 8);
    EXPECT_EQ(labels_.FindByName("AMT")->typeText.rfind("S9(5)", 0), 0u);
}

// A selection made on the expanded list (occurrence numbers) is stored for
// the current layout and read back as such; an item selection after it
// clears the mark.
TEST_F(Model, AnExpandedSelectionIsStoredAndReadBack) {
    const std::string path = dir_ / "DATA.RDC";
    Spit(path, infofile::Build({Layout(), Layout()}));
    ctx_.workFolder = work_.data();
    std::strcpy(ctx_.workFolder, dir_.str().c_str());
    ctx_.layoutIndex = 1;
    struct Case {
        int expanded;
        std::vector<int32_t> selected;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {1, {2, 7}, {"ID", "C(2)"}},
        {0, {3, 6}, {"AMT", "NAME"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expanded);
        LGTrmAna(&ctx_);
        ASSERT_EQ(LGOpnAna(&ctx_, path.c_str(), 0), 0);
        int32_t handle = 0;
        auto* list =
            static_cast<int32_t*>(LKGetArea(static_cast<int32_t>(4 * c.selected.size()), &handle));
        std::copy(c.selected.begin(), c.selected.end(), list);
        ASSERT_EQ(
            LGModItm(&ctx_, 1, c.expanded, static_cast<int32_t>(c.selected.size()), handle, list),
            0);
        const LGRecordLayout* chosen =
            static_cast<LGAnalysisTable*>(ctx_.analysisTable)->layouts[1];
        ASSERT_EQ(LFItemSelWrite(&ctx_, chosen->selected, path.c_str(), chosen->selectedCount,
                                 chosen->expandedSelected),
                  0);
        LGTrmAna(&ctx_);
        ASSERT_EQ(LGOpnAna(&ctx_, path.c_str(), 0), 0);
        const auto* table = static_cast<LGAnalysisTable*>(ctx_.analysisTable);
        const LGRecordLayout* back = table->layouts[1];
        EXPECT_EQ(back->expandedSelected, c.expanded);
        ASSERT_EQ(back->selectedCount, static_cast<int32_t>(c.selected.size()));
        EXPECT_EQ(std::vector<int32_t>(back->selected, back->selected + back->selectedCount),
                  c.selected);
        // Occurrence numbers are not item numbers of the other layout.
        EXPECT_EQ(table->layouts[0]->selectedCount, c.expanded ? 0 : 2);
        ASSERT_EQ(labels_.BuildFromAnalysis(&ctx_), 0);
        std::vector<std::string> names;
        for (int i = 1; i <= labels_.Count(); ++i) names.push_back(labels_.GetByNo(i)->name);
        EXPECT_EQ(names, c.names);
    }
}

TEST_F(Model, SelectionsAreMatchedByItemNumber) {
    // Entries are matched in chain order; each entry is one label, also when
    // several entries name the same item or occurrence.
    struct Case {
        const char* what;
        bool expanded;
        std::vector<int> selected;
        int result;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"one label per entry", false, {3, 6}, 0, {"AMT", "NAME"}},
        {"repeated entries repeat the label",
         false,
         {3, 3, 6, 6},
         0,
         {"AMT", "AMT", "NAME", "NAME"}},
        {"out of chain order matches nothing later", false, {6, 3}, editor::kSelectionMismatch, {}},
        {"occurrences: repeated entries repeat the label",
         true,
         {2, 2, 7, 7},
         0,
         {"ID", "ID", "C(2)", "C(2)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Record r = Layout();
        r.selected = c.selected;
        Spit(dir_ / "DATA.RDC", infofile::Build({r}));
        LGTrmAna(&ctx_);
        ASSERT_EQ(LGOpnAna(&ctx_, (dir_ / "DATA.RDC").c_str(), 0), 0);
        static_cast<LGAnalysisTable*>(ctx_.analysisTable)->layouts[0]->expandedSelected =
            c.expanded;
        ASSERT_EQ(labels_.BuildFromAnalysis(&ctx_), c.result);
        if (c.result != 0) continue;
        std::vector<std::string> names;
        for (int i = 1; i <= labels_.Count(); ++i) {
            names.push_back(labels_.GetByNo(i)->name);
            EXPECT_EQ(labels_.GetByNo(i)->seqNo, i);
        }
        EXPECT_EQ(names, c.names);
    }
}

TEST_F(Model, CellsShowTheRecordsOfTheWorkFile) {
    Open({Layout()}, Rec("0042", std::string("\x00\x12\x3D", 3), "ab", "SMITH") +
                         Rec("0007", std::string("\x99\x99\x9C", 3), "cd", "JONES"));
    EXPECT_EQ(wf_.RecordCount(), 2u);
    ASSERT_EQ(records_.Count(), 2);
    EXPECT_EQ(ctx_.rangeStart, 1);
    ASSERT_EQ(wf_.ReadWorkFile(1, 2, &labels_, &records_), 0);
    EXPECT_EQ(Text(1, 1), "0042");
    EXPECT_EQ(Text(1, 2), "-00123");
    EXPECT_EQ(Text(1, 3), "a");
    EXPECT_EQ(Text(1, 4), "SMITH");
    EXPECT_EQ(Text(2, 2), "+99999");
    EXPECT_EQ(records_.GetByNo(2)->cellsBuilt, 1);

    // Entered values are stored in file form and shown as the file form gives them.
    editor::ClSellData* amt = records_.GetByNo(1)->cells.FindByItemNo(2);
    EXPECT_EQ(editor::SetItemValue(&ctx_, "-45", *labels_.GetByNo(2), *amt), 0);
    EXPECT_EQ(std::string(amt->GetOrgData(), 3), std::string("\x00\x04\x5D", 3));
    EXPECT_EQ(std::string(amt->GetDispText()), "-00045");
    EXPECT_EQ(editor::SetItemValue(&ctx_, "12x", *labels_.GetByNo(2), *amt), 408);
    EXPECT_EQ(std::string(amt->GetDispText()), "-00045");

    // The last slot, and slots that are not there.
    ASSERT_EQ(wf_.ReadRecord(0, &labels_, &records_), 0);
    EXPECT_EQ(wf_.ReadRecord(3, &labels_, &records_), editor::kOutOfRange);
    EXPECT_EQ(wf_.ReadWorkFile(0, 1, &labels_, &records_), editor::kOutOfRange);
}

// A typed signed zoned value keeps the sign zones of the value it replaces:
// GnuCOBOL's ASCII zones (0x3 positive, 0x7 negative) where the stored value
// has them, the suite's (0x4, 0x5) for the suite's own, a new, a blank or an
// invalid value.
TEST_F(Model, TypedSignedZonedValueKeepsTheStoredSignZones) {
    // The file side reads GnuCOBOL's negative zone too, as the editor's tables do.
    toDisplay_.t.source.negativeZone[1] = 0x70;
    struct Case {
        char letter;  // M leading zone, N trailing zone, Q default (trailing)
        const char* stored;
        const char* typed;
        const char* bytes;
        const char* shown;
    };
    const Case cases[] = {
        {'N', "0002q", "-4321", "0432q", "-04321"},  // GnuCOBOL negative
        {'N', "0002q", "4321", "04321", "+04321"},
        {'N', "00021", "-5", "0000u", "-00005"},  // GnuCOBOL positive
        {'N', "00021", "0", "00000", "+00000"},
        {'Q', "0002q", "-12", "0001r", "-00012"},
        {'M', "p0021", "-54321", "u4321", "-54321"},  // leading sign
        {'M', "00021", "7", "00007", "+00007"},
        {'N', "0002Q", "-4321", "0432Q", "-04321"},  // the suite's own zones
        {'N', "0002A", "-4321", "0432Q", "-04321"},
        {'M', "P0021", "54321", "E4321", "+54321"},
        {'N', "", "-4321", "0432Q", "-04321"},       // a new item
        {'N', "     ", "-4321", "0432Q", "-04321"},  // blank
        {'N', "0 02q", "-4321", "0432Q", "-04321"},  // invalid digits
        {'N', "0002z", "-4321", "0432Q", "-04321"},  // no sign digit
        {'M', "0002q", "-54321", "U4321", "-54321"},  // GnuCOBOL's zone in the wrong place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter) + " over \"" + c.stored + "\" typed " + c.typed);
        editor::ClLabel label;
        label.attribute = c.letter;
        label.signChar = 'S';
        label.digits = 5;
        label.byteLength = 5;
        label.dispLength = 6;
        editor::ClSellData cell;
        cell.SetOrgData(c.stored, static_cast<int>(std::strlen(c.stored)));
        ASSERT_EQ(editor::SetItemValue(&ctx_, c.typed, label, cell), 0);
        EXPECT_EQ(std::string(cell.GetOrgData(), 5), c.bytes);
        EXPECT_EQ(std::string(cell.GetDispText()), c.shown);
    }
}

TEST_F(Model, WorkFileEdges) {
    Open({Layout()}, "");
    EXPECT_EQ(wf_.RecordCount(), 0u);
    EXPECT_EQ(wf_.ReadRecord(1, &labels_, &records_), editor::kOutOfRange);
    // A partial slot at the end is not counted.
    Spit(dir_ / "WT.DT1", std::string(34 + 20, 'x'));
    ASSERT_EQ(wf_.Setup(&ctx_), 0);
    EXPECT_EQ(wf_.RecordCount(), 1u);
    EXPECT_EQ(wf_.MakeTempFileName(), dir_ / "WT.DT2");
    // Slot positions are counted in 64 bits.
    EXPECT_EQ(editor::ClWorkFile::SlotPosition(42950, 50020), int64_t{42949} * 50020);
    EXPECT_EQ(editor::ClWorkFile::SlotPosition(100000, 50020), int64_t{99999} * 50020);
}

TEST_F(Model, RelativeNumbersAndBadLetters) {
    ctx_.organization = ORG_RELATIVE;
    Record r = Layout();
    r.items[5].letter = 'a';  // NAME: not a letter the editor converts
    Open({r}, Rec("0001", std::string("\x00\x00\x0C", 3), "ab", "SMITH"));
    auto slotWithSource = [&](uint32_t source) {
        std::string work = Slurp(dir_ / "WT.DT1");
        editor::SlotHeader h =
            editor::GetSlotHeader(reinterpret_cast<const unsigned char*>(work.data()));
        h.source = source;
        editor::PutSlotHeader(reinterpret_cast<unsigned char*>(work.data()), h);
        Spit(dir_ / "WT.DT1", work);
    };
    for (auto [source, shown] : {std::pair<uint32_t, const char*>{7, "00007"}, {123456, "12345"}}) {
        slotWithSource(source);
        ASSERT_EQ(wf_.BuildRecordList(records_), 0);
        EXPECT_EQ(records_.GetByNo(1)->relativeNo, static_cast<int>(source));
        EXPECT_EQ(wf_.ReadRecord(1, &labels_, &records_), 420);
        EXPECT_EQ(Text(1, 1), shown);
        EXPECT_EQ(records_.GetByNo(1)->cells.FindByItemNo(5)->errorFlag, 1);
        EXPECT_EQ(records_.GetByNo(1)->cells.FindByItemNo(2)->errorFlag, 0);
    }
}

TEST_F(Model, IndexedKeysFromTheSlots) {
    ctx_.organization = ORG_INDEXED;
    std::string keys(12, '\0');
    keys[0] = 0;  // ID, then NAME's first two bytes, one key of two components
    keys[2] = 4;
    keys[4] = 0x20 | 0x01;
    keys[6] = 9;
    keys[8] = 2;
    Open({Layout()},
         Rec("0002", std::string("\x00\x00\x0C", 3), "ab", "SMITH") +
             Rec("0002", std::string("\x00\x00\x0C", 3), "cd", "SMOTE"),
         keys);
    EXPECT_EQ(wf_.KeyLength(), 6u);
    EXPECT_EQ(records_.GetByNo(1)->GetKey().substr(4), "0002SM");
    EXPECT_EQ(records_.GetByNo(1)->CompareKey(records_.GetByNo(2)->GetKey()), 0);
    records_.allowDuplicates = 1;
    ASSERT_EQ(wf_.BuildRecordList(records_), 0);
    EXPECT_EQ(records_.GetByNo(2)->duplicateSeq, 2);
    records_.SetCurrentNo(2);
    int pos = -1;
    EXPECT_EQ(records_.FindKeyPosition(&pos), 0);
    EXPECT_EQ(pos, 1);
    records_.allowDuplicates = 0;
    EXPECT_EQ(records_.FindKeyPosition(&pos), editor::kDuplicateKey);
}

// A work file of hand-made slots: (source number, status, first data byte).
std::string Slots(const std::vector<std::tuple<uint32_t, uint32_t, char>>& slots, int L = 14) {
    std::string out;
    for (auto [source, status, c] : slots) {
        unsigned char h[20];
        editor::PutSlotHeader(h, {static_cast<uint32_t>(L), 0, 0, source, status});
        out += std::string(reinterpret_cast<char*>(h), 20) + std::string(static_cast<size_t>(L), c);
    }
    return out;
}

std::vector<editor::SlotHeader> Headers(const std::string& file, int L = 14) {
    std::vector<editor::SlotHeader> out;
    for (size_t at = 0; at + 20 <= file.size(); at += static_cast<size_t>(L) + 20)
        out.push_back(
            editor::GetSlotHeader(reinterpret_cast<const unsigned char*>(file.data() + at)));
    return out;
}

TEST_F(Model, UpdateFilesCarryTheFinalStatuses) {
    Open({Layout()}, "");
    // Read from record 101: inserted records before the first and after the last.
    Spit(dir_ / "WT.DT1", Slots({{0, 0, 'i'},
                                 {101, 0, 'a'},
                                 {102, 0, 'b'},
                                 {103, 0, 'c'},
                                 {105, 0, 'e'},
                                 {0, 0, 'j'},
                                 {0, 0, 'k'},
                                 {0, 0, 'l'},
                                 {0, 0, 'm'}}));
    ctx_.rangeStart = 101;
    ASSERT_EQ(wf_.Setup(&ctx_), 0);
    ASSERT_EQ(wf_.BuildRecordList(records_), 0);
    ctx_.rangeStart = 101;
    const int statuses[] = {2, 4, 1, 0, 0, 2, 2 | 1, 8, 2};
    for (int i = 0; i < 9; ++i) records_.GetByNo(i + 1)->status = statuses[i];
    const std::string workBefore = Slurp(dir_ / "WT.DT1");
    ASSERT_EQ(wf_.GetUpdateData(records_, dir_ / "WT.DTU"), 0);
    EXPECT_EQ(Slurp(dir_ / "WT.DT1"), workBefore);
    const auto h = Headers(Slurp(dir_ / "WT.DTU"));
    ASSERT_EQ(h.size(), 6u);
    struct Want {
        uint32_t status, insertPos, source;
    };
    // An inserted record carries the number of the record it goes before.
    const Want want[] = {{2, 100, 101}, {4, 0, 101}, {1, 0, 102},
                         {2, 105, 106}, {8, 0, 0},   {8, 0, 0}};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(h[i].status, want[i].status);
        EXPECT_EQ(h[i].insertPos, want[i].insertPos);
        EXPECT_EQ(h[i].source, want[i].source);
    }
    // Another name: every live record, unchanged ones as updated.
    ASSERT_EQ(wf_.GetUpdateDataAnother(records_, dir_ / "WT.DTA"), 0);
    const auto all = Headers(Slurp(dir_ / "WT.DTA"));
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[3].status, 4u);
    EXPECT_EQ(all[3].insertPos, 0u);
}

TEST_F(Model, ExportImportAndBackupOfTheWorkFile) {
    Open({Layout()}, "");
    Spit(dir_ / "WT.DT1", Slots({{1, 0, 'a'}, {2, 1, 'b'}}));
    ASSERT_EQ(wf_.Setup(&ctx_), 0);
    ASSERT_EQ(wf_.SaveLocalFile(dir_ / "OUT.DAT"), 0);
    EXPECT_EQ(Slurp(dir_ / "OUT.DAT"), std::string(14, 'a') + std::string(14, 'b'));

    // Imported records of 5 bytes: the rest of each slot from the initial record.
    std::fill(wf_.InitialRecord().begin(), wf_.InitialRecord().begin() + 14, 'z');
    Spit(dir_ / "IN.DAT", "11111222223");
    ASSERT_EQ(wf_.ImportDataFile(2, dir_ / "IN.DAT", 5), 0);
    EXPECT_FALSE(edtest::Exists(dir_ / "IN.DAT"));
    EXPECT_EQ(wf_.RecordCount(), 4u);
    const std::string work = Slurp(dir_ / "WT.DT1");
    ASSERT_EQ(work.size(), 4u * 34);
    EXPECT_EQ(work.substr(34 + 20, 14), "11111zzzzzzzzz");
    EXPECT_EQ(work.substr(68 + 20, 14), "22222zzzzzzzzz");
    EXPECT_EQ(Headers(work)[1].status, 2u);
    EXPECT_EQ(work.substr(102 + 20, 1), "b");

    Spit(dir_ / "B.BWK", "keep");
    EXPECT_EQ(editor::ClWorkFile::BackupWorkFile(dir_ / "WT.DT1", dir_ / "B.BWK", false), 501);
    EXPECT_EQ(Slurp(dir_ / "B.BWK"), "keep");
    EXPECT_EQ(editor::ClWorkFile::BackupWorkFile(dir_ / "WT.DT1", dir_ / "B.BWK", true), 0);
    EXPECT_EQ(Slurp(dir_ / "B.BWK"), work);
    // A target that cannot be made (a folder stands there) is 502.
    std::filesystem::create_directory(dir_ / "F.BWK");
    EXPECT_EQ(editor::ClWorkFile::BackupWorkFile(dir_ / "WT.DT1", dir_ / "F.BWK", true), 502);
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "F.BWK"));
    // A write that fails: a full disk is 501, any other failure 504; neither leaves a target.
    for (const auto& [error, code] : {std::pair{112u, 501}, {29u, 504}, {5u, 504}}) {
        SCOPED_TRACE(error);
        plat::fault::fail_write_after(1, error);
        EXPECT_EQ(editor::ClWorkFile::BackupWorkFile(dir_ / "WT.DT1", dir_ / "N.BWK", true), code);
        plat::fault::clear();
        EXPECT_FALSE(edtest::Exists(dir_ / "N.BWK"));
    }
}

// Every road that reads the work file (or an import's source) whole ends,
// when a read fails in the middle (an I/O error, not the end of the file),
// with its failure code and leaves every file as it was: no cut work file
// renamed into place, no cut export or backup over the old one, no update
// file, and the import's source kept for another try.
TEST_F(Model, AReadErrorEndsEveryRoadAndLeavesTheFilesWhole) {
    Open({Layout()}, "");
    // Larger than the readers' 64 KB blocks, so that the failure comes
    // after a part was read and written.
    std::vector<std::tuple<uint32_t, uint32_t, char>> slots;
    for (uint32_t i = 1; i <= 3000; ++i) slots.emplace_back(i, 0, static_cast<char>('a' + i % 26));
    const std::string work = Slots(slots);
    std::string source;
    for (int i = 0; i < 6000; ++i) source += std::string(14, static_cast<char>('A' + i % 26));
    editor::ClWorkFile& wf = wf_;
    editor::ClRecordList& list = records_;
    editor::ClLabelList& labels = labels_;
    const std::string dir = dir_.str();
    struct Case {
        const char* what;
        const char* failing;  // the file whose reads fail from byte 70,000
        int code;
        std::function<int()> run;
    };
    const Case cases[] = {
        {"record list", "WT.DT1", 503, [&] { return wf.BuildRecordList(list); }},
        {"sign zones", "WT.DT1", 503,
         [&] {
             int gnu = 0, suite = 0;
             return wf.CountSignZones(labels, 5000, &gnu, &suite);
         }},
        {"slots for the screen", "WT.DT1", 503,
         [&] { return wf.ReadWorkFile(2000, 2100, &labels, &list); }},
        {"changed record rebuilt into slot 2", "WT.DT1", 503,
         [&] { return wf.WriteWorkFile(2, &labels, &list, false); }},
        {"new records before slot 2", "WT.DT1", 503, [&] { return wf.WriteNewRecords(2, 1); }},
        {"update file", "WT.DT1", 503, [&] { return wf.GetUpdateData(list, dir + "/WT.DTU"); }},
        {"update file of another name", "WT.DT1", 503,
         [&] { return wf.GetUpdateDataAnother(list, dir + "/WT.DTA"); }},
        {"export", "WT.DT1", 503, [&] { return wf.SaveLocalFile(dir + "/OUT.DAT"); }},
        {"backup", "WT.DT1", 501,
         [&] { return editor::ClWorkFile::BackupWorkFile(dir + "/WT.DT1", dir + "/B.BWK", true); }},
        {"import at the end", "IN.DAT", 503,
         [&] { return wf.ImportDataFile(0, dir + "/IN.DAT", 0); }},
        {"import before slot 2", "IN.DAT", 503,
         [&] { return wf.ImportDataFile(2, dir + "/IN.DAT", 0); }},
        {"import before slot 2, work file unreadable", "WT.DT1", 503,
         [&] { return wf.ImportDataFile(2, dir + "/IN.DAT", 0); }},
    };
    const auto names = [&] {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Spit(dir_ / "WT.DT1", work);
        Spit(dir_ / "IN.DAT", source);
        Spit(dir_ / "OUT.DAT", "previous export");
        Spit(dir_ / "B.BWK", "previous backup");
        ASSERT_EQ(wf_.Setup(&ctx_), 0);
        ASSERT_EQ(wf_.BuildRecordList(records_), 0);
        ASSERT_EQ(wf_.ReadRecord(2, &labels_, &records_), 0);
        records_.GetByNo(2)->status = editor::kStatusUpdate;
        records_.GetByNo(2)->modified = 1;
        const auto before = names();
        int rc = 0;
        {
            auto fail = testsupport::FailReads::FromByte(70000, c.failing);
            rc = c.run();
            EXPECT_GT(fail.Failed(), 0) << "the read fault fired";
        }
        EXPECT_EQ(rc, c.code);
        EXPECT_TRUE(Slurp(dir_ / "WT.DT1") == work);
        EXPECT_EQ(wf_.RecordCount(), 3000u);
        EXPECT_TRUE(Slurp(dir_ / "IN.DAT") == source);
        EXPECT_EQ(Slurp(dir_ / "OUT.DAT"), "previous export");
        EXPECT_EQ(Slurp(dir_ / "B.BWK"), "previous backup");
        EXPECT_EQ(names(), before) << "nothing made, nothing removed";
    }
}

// A generation log: the header words and the item identifiers.
std::string GenerationLog(const std::vector<int32_t>& words) {
    std::string s;
    for (int32_t w : words)
        for (int b = 0; b < 4; ++b) s += static_cast<char>(static_cast<uint32_t>(w) >> (8 * b));
    return s + "library text";
}

// The context names the work folder and the test case "CUST.ZIZ", whose
// generation files are then "~CUST.LOG", "~CUST.CSV" and "CUST.ERR".
void UseGenerationFiles(tagDATAFILE_INF& ctx, std::string& work, std::string& caseName) {
    work.resize(260, '\0');
    caseName.resize(260, '\0');
    ctx.workFolder = work.data();
    ctx.testCaseFileName = caseName.data();
}

TEST_F(Model, GeneratedValuesAreMergedIntoRecordImages) {
    Open({Layout()}, "");
    std::string work = dir_.str(), caseName = "CUST.ZIZ";
    UseGenerationFiles(ctx_, work, caseName);
    auto log = GenerationLog;
    // ID, AMT and NAME (identifiers of their occurrences).
    Spit(dir_ / "~CUST.LOG", log({2, 0, 3, 0, 2, 3, 8}));
    Spit(dir_ / "~CUST.CSV", "7,-12,BOB\n12x,,AL\n");
    editor::ClGenerateDataFile gen;
    ASSERT_EQ(gen.ReadLog(&ctx_, labels_, dir_ / "~CUST.CSV"), 0);
    EXPECT_EQ(gen.RecordTotal(), 2);
    gen.fillEmpty = 1;
    gen.recordNo = 1;
    std::vector<unsigned char> slot(34, 'x');
    std::memset(slot.data(), 0, 20);
    gen.recordImage = slot.data();
    int counter = 1;
    ASSERT_EQ(gen.ApplyNextLine(&counter), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(slot.data()) + 20, 14),
              std::string("0007\x00\x01\x2Dxx", 9) + "BOB  ");
    EXPECT_EQ(editor::GetSlotHeader(slot.data()).status, 4u);
    EXPECT_EQ(counter, 2);
    std::fill(slot.begin() + 20, slot.end(), 'x');
    ASSERT_EQ(gen.ApplyNextLine(&counter), 0);  // the failed value is listed, not returned
    EXPECT_EQ(std::string(reinterpret_cast<char*>(slot.data()) + 20, 14),
              std::string("xxxx\x00\x00\x0Cxx", 9) + "AL   ");
    EXPECT_EQ(gen.ErrorLines(), 1);
    EXPECT_EQ(Slurp(dir_ / "CUST.ERR"),
              "000002 ID                             Numeric value conversion error. A non-numeric "
              "value was specified.\n");
    EXPECT_EQ(ctx_.messageNumbersOff, 0);
    gen.Reset();
    EXPECT_FALSE(edtest::Exists(dir_ / "CUST.ERR"));

    // A values file shorter than the log says, and logs that cannot be used.
    Spit(dir_ / "~CUST.CSV", "1,2,A\n");
    Spit(dir_ / "~CUST.LOG", log({3, 0, 3, 0, 2, 3, 8}));
    ASSERT_EQ(gen.ReadLog(&ctx_, labels_, dir_ / "~CUST.CSV"), 0);
    gen.recordImage = slot.data();
    counter = 1;
    EXPECT_EQ(gen.ApplyNextLine(&counter), 0);
    EXPECT_EQ(gen.ApplyNextLine(&counter), 503);
    EXPECT_EQ(counter, 3);
    for (const std::string& bad : {log({1, 0, 0, 0}), log({100001, 0, 1, 0, 2}),
                                   log({1, 0, 2, 0, 8, 2}), std::string(10, '\0')}) {
        Spit(dir_ / "~CUST.LOG", bad);
        EXPECT_EQ(gen.ReadLog(&ctx_, labels_, dir_ / "~CUST.CSV"), 52);
        EXPECT_FALSE(edtest::Exists(dir_ / "~CUST.LOG"));
    }
}

// Items beyond the record length end a line; empty fields keep the bytes
// unless asked to fill them; past 10,000 listed errors they are only counted.
TEST_F(Model, GeneratedValuesStopAtTheRecordEndAndListAtMostTenThousandErrors) {
    Open({Layout()}, "");
    std::string work = dir_.str(), caseName = "CUST.ZIZ";
    UseGenerationFiles(ctx_, work, caseName);
    std::vector<unsigned char> slot(34, 'x');
    std::memset(slot.data(), 0, 20);
    const auto data = [&] { return std::string(reinterpret_cast<char*>(slot.data()) + 20, 14); };

    Spit(dir_ / "~CUST.LOG", GenerationLog({2, 0, 3, 0, 2, 3, 8}));
    Spit(dir_ / "~CUST.CSV", "7,,BOB\n8,-12,AL\n");
    editor::ClGenerateDataFile gen;
    ASSERT_EQ(gen.ReadLog(&ctx_, labels_, dir_ / "~CUST.CSV"), 0);
    gen.recordImage = slot.data();
    int counter = 1;
    ASSERT_EQ(gen.ApplyNextLine(&counter), 0);  // fillEmpty 0: AMT keeps its bytes
    EXPECT_EQ(data(), "0007xxxxxBOB  ");
    std::fill(slot.begin() + 20, slot.end(), 'x');
    const int fullLength = ctx_.recordLength;
    ctx_.recordLength = 10;  // NAME ends beyond it: the line stops there
    ASSERT_EQ(gen.ApplyNextLine(&counter), 0);
    ctx_.recordLength = fullLength;
    EXPECT_EQ(data(), std::string("0008\x00\x01\x2Dxx", 9) + "xxxxx");
    gen.Reset();

    const int kLines = 10001;
    std::string values;
    for (int i = 0; i < kLines; ++i) values += "12x,,\n";
    Spit(dir_ / "~CUST.CSV", values);
    Spit(dir_ / "~CUST.LOG", GenerationLog({kLines, 0, 3, 0, 2, 3, 8}));
    ASSERT_EQ(gen.ReadLog(&ctx_, labels_, dir_ / "~CUST.CSV"), 0);
    gen.recordImage = slot.data();
    gen.recordNo = 5;
    counter = 1;
    for (int i = 0; i < kLines; ++i) ASSERT_EQ(gen.ApplyNextLine(&counter), 0) << i;
    EXPECT_EQ(gen.ErrorLines(), kLines);
    const std::string listed = Slurp(dir_ / "CUST.ERR");
    EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), 10000);
    EXPECT_EQ(listed.substr(0, 7), "000005 ");
    EXPECT_EQ(listed.substr(listed.size() - listed.size() / 10000, 7), "010004 ");
    EXPECT_EQ(ctx_.messageNumbersOff, 0);  // the last line closed the error file
    gen.Reset();
}

// A work file of three records and a generator reading the given values
// for ID, AMT and NAME.
class Generated : public Model {
  protected:
    void Prepare(const std::string& values, int records) {
        Open({Layout()}, "");
        folder_ = dir_.str();
        caseName_ = "CUST.ZIZ";
        folder_.resize(260, '\0');
        caseName_.resize(260, '\0');
        ctx_.workFolder = folder_.data();
        ctx_.testCaseFileName = caseName_.data();
        Spit(dir_ / "WT.DT1", Slots({{0, 0, 'a'}, {0, 1, 'b'}, {0, 0, 'c'}}));
        ASSERT_EQ(wf_.Setup(&ctx_), 0);
        ASSERT_EQ(wf_.BuildRecordList(records_), 0);
        Spit(dir_ / "~CUST.LOG", GenerationLog({records, 0, 3, 0, 2, 3, 8}));
        if (!values.empty()) Spit(dir_ / "~CUST.CSV", values);
        ASSERT_EQ(wf_.generator.ReadLog(&ctx_, labels_, dir_ / "~CUST.CSV"), 0);
        wf_.generator.recordNo = 1;
    }
    // The data bytes of slot n (from 1).
    std::string Data(int n) {
        return Slurp(dir_ / "WT.DT1").substr(static_cast<size_t>(n - 1) * 34 + 20, 14);
    }
    std::string folder_, caseName_;
};

const std::string kBob = std::string("0007\x00\x01\x2D", 7) + "tt" + "BOB  ";
const std::string kAl = std::string("0008\x00\x00\x5C", 7) + "tt" + "AL   ";

// The error file names each record by its number in the file: new records
// by where they stand, replaced ones from 1.
TEST_F(Generated, ErrorLinesNumberTheRecordsWhereTheyStand) {
    struct Case {
        const char* what;
        int before;  // 0: appended; -1: every record replaced
        const char* number;
    };
    for (const Case& c : {Case{"appended", 0, "000005 "}, Case{"inserted before slot 2", 2, "000003 "},
                          Case{"replaced", -1, "000002 "}}) {
        SCOPED_TRACE(c.what);
        Prepare("7,-12,BOB\n12x,5,AL\n", 2);
        wf_.generator.recordNo = 0;
        wf_.generator.fillEmpty = 1;
        editor::PutSlotHeader(wf_.SlotBuffer().data(), {14, 0, 0, 0, editor::kStatusAdd});
        if (c.before < 0)
            EXPECT_EQ(wf_.ReplaceWorkFile(&records_), 0);
        else
            EXPECT_EQ(wf_.WriteNewRecords(static_cast<uint32_t>(c.before), 2), 0);
        EXPECT_EQ(wf_.generator.ErrorLines(), 1);
        EXPECT_EQ(Slurp(dir_ / "CUST.ERR").substr(0, 7), c.number);
        wf_.generator.Reset();
    }
}

TEST_F(Generated, NewRecordsTakeTheGeneratedValues) {
    struct Case {
        const char* what;
        uint32_t before;  // 0: appended
        std::vector<std::string> slots;
    };
    const std::string tmpl(14, 't'), a(14, 'a'), b(14, 'b'), c(14, 'c');
    const Case cases[] = {
        {"appended", 0, {a, b, c, kBob, kAl, tmpl}},
        {"inserted before slot 2", 2, {a, kBob, kAl, tmpl, b, c}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Prepare("7,-12,BOB\n8,5,AL\n", 2);
        editor::PutSlotHeader(wf_.SlotBuffer().data(), {14, 0, 0, 0, editor::kStatusAdd});
        std::memset(wf_.SlotBuffer().data() + 20, 't', 14);
        // A third record gets no value: the values file ends after two.
        ASSERT_EQ(wf_.WriteNewRecords(k.before, 3), 0);
        EXPECT_EQ(wf_.RecordCount(), 6u);
        for (size_t i = 0; i < k.slots.size(); ++i)
            EXPECT_EQ(Data(static_cast<int>(i) + 1), k.slots[i]) << i + 1;
        const auto h = Headers(Slurp(dir_ / "WT.DT1"));
        const uint32_t first = k.before ? k.before - 1 : 3;
        EXPECT_EQ(h[first].status, 12u);
        EXPECT_EQ(h[first + 2].status, 8u);
        wf_.generator.Reset();
    }
}

TEST_F(Generated, ValuesThatCannotBeReadLeaveTemplateRecords) {
    Prepare("", 2);  // the values file is missing
    editor::PutSlotHeader(wf_.SlotBuffer().data(), {14, 0, 0, 0, editor::kStatusAdd});
    std::memset(wf_.SlotBuffer().data() + 20, 't', 14);
    EXPECT_EQ(wf_.WriteNewRecords(0, 2), 54);
    EXPECT_EQ(wf_.RecordCount(), 5u);
    EXPECT_EQ(Data(4), std::string(14, 't'));
    EXPECT_EQ(Data(5), std::string(14, 't'));
}

TEST_F(Generated, ReplacingOverwritesEverySlotThatGetsValues) {
    // Record 2's ID fails and the error file cannot be made: its slot stays.
    Prepare("7,-12,BOB\n12x,5,ZED\n8,5,AL\n", 3);
    std::filesystem::create_directory(dir_ / "CUST.ERR");
    for (int i = 1; i <= 3; ++i) records_.GetByNo(i)->status = i == 2 ? 1 : 0;
    EXPECT_EQ(wf_.ReplaceWorkFile(&records_), 58);
    EXPECT_EQ(wf_.generator.ErrorState(), 1);
    const std::string bob = std::string("0007\x00\x01\x2D", 7) + "aa" + "BOB  ";
    const std::string al = std::string("0008\x00\x00\x5C", 7) + "cc" + "AL   ";
    EXPECT_EQ(Data(1), bob);
    EXPECT_EQ(Data(2), std::string(14, 'b'));
    EXPECT_EQ(Data(3), al);
    EXPECT_EQ(records_.GetByNo(1)->status, 4);
    EXPECT_EQ(records_.GetByNo(2)->status, 1);
    EXPECT_EQ(records_.GetByNo(3)->status, 4);
    EXPECT_EQ(Slurp(dir_ / "WT.DT1").size(), 3u * 34);
}

TEST_F(Generated, AFailedRebuildLeavesWorkFileAndStatuses) {
    struct Case {
        const char* what;
        std::function<int(editor::ClWorkFile&, editor::ClRecordList&)> run;
    };
    const Case cases[] = {
        {"replace", [](editor::ClWorkFile& wf, editor::ClRecordList& l) { return wf.ReplaceWorkFile(&l); }},
        {"insert", [](editor::ClWorkFile& wf, editor::ClRecordList&) { return wf.WriteNewRecords(2, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prepare("7,-12,BOB\n8,5,AL\n9,1,CY\n", 3);
        const std::string before = Slurp(dir_ / "WT.DT1");
        const auto files = [&] {
            return std::distance(std::filesystem::directory_iterator(dir_.str()),
                                 std::filesystem::directory_iterator());
        };
        const auto filesBefore = files();
        editor::fault::FailRenameAfter(1);
        EXPECT_NE(c.run(wf_, records_), 0);
        editor::fault::FailRenameAfter(0);
        EXPECT_EQ(Slurp(dir_ / "WT.DT1"), before);
        EXPECT_EQ(wf_.RecordCount(), 3u);
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(records_.GetByNo(i)->status, i == 2 ? 1 : 0);
        EXPECT_EQ(files(), filesBefore);  // no rebuilt file left behind
        wf_.generator.Reset();
    }
}

TEST_F(Model, PrintingCutsShortRecordsAndSkipsDeletedOnes) {
    Open({Layout()}, "");
    std::string slots = Slots({{1, 0, 'a'}, {2, 1, 'b'}});
    // Record 1 is 11 bytes long: NAME (offset 9, 5 bytes) shows its 2 bytes.
    std::memcpy(&slots[20],
                "0042\x00\x12\x3D"
                "xySMxxx",
                14);
    slots[0] = 11;
    Spit(dir_ / "WT.DT1", slots);
    ASSERT_EQ(wf_.Setup(&ctx_), 0);
    ASSERT_EQ(wf_.BuildRecordList(records_), 0);
    ASSERT_EQ(wf_.PrintReadWorkFile(1, 2, &labels_, &records_, false), 0);
    const editor::ClRecord* r = records_.GetByNo(1);
    ASSERT_EQ(r->cells.Count(), 4);
    EXPECT_EQ(std::string(r->cells.GetByNo(4)->GetDispText()), "SM");
    EXPECT_EQ(records_.GetByNo(2)->cellsBuilt, 0);
    ASSERT_EQ(wf_.PrintReadWorkFile(2, 2, &labels_, &records_, true), 0);
    EXPECT_EQ(records_.GetByNo(2)->cellsBuilt, 1);
}

TEST(ItemValues, ConversionErrorsAndBits) {
    struct MapCase {
        int code, number;
    };
    for (const MapCase& c :
         {MapCase{-1, 401}, MapCase{-10, 410}, MapCase{-11, 420}, MapCase{-30, 430},
          MapCase{-31, 431}, MapCase{-39, 439}, MapCase{-99, 499}, MapCase{-20, 420}})
        EXPECT_EQ(editor::MapConvError(c.code), c.number) << c.code;

    // Six bits from bit 5: bits 5-7 of the first byte, 0-2 of the second.
    editor::ClLabel label;
    label.bitOffset = 5;
    label.digits = 6;
    label.byteOffset = 1;
    editor::ClSellData cell;
    cell.SetOrgData("\xFF\xFF", 2);
    unsigned char data[4] = {0, 0, 0, 0};
    editor::PutBitItem(label, cell, data);
    EXPECT_EQ(data[1], 0x07);
    EXPECT_EQ(data[2], 0xE0);
    EXPECT_EQ(data[0], 0);
    EXPECT_EQ(data[3], 0);
    cell.SetOrgData("\x00\x00", 2);
    data[1] = data[2] = 0xFF;
    editor::PutBitItem(label, cell, data);
    EXPECT_EQ(data[1], 0xF8);
    EXPECT_EQ(data[2], 0x1F);
}

TEST(ItemValues, SubscriptNames) {
    struct Case {
        int nameLength, depth;
        std::vector<int32_t> subs;
        const char* suffix;
    };
    const Case cases[] = {
        {3, 1, {2, 5}, "(2,5)"},
        {3, 0, {2, 5}, "(2)"},
        {3, 2, {0, 3, 0}, "(3)"},
        {59, 1, {12, 34}, "(12"},
        {62, 0, {1}, ""},
        {63, 0, {1}, ""},
        {3, 9, {1, 2, 3, 4, 5, 6, 7}, "(1,2,3,4,5,6,7)"},
    };
    for (const Case& c : cases) {
        // The suffix goes after the name already in the buffer.
        char target[64] = {};
        const std::string name(static_cast<std::size_t>(std::min(c.nameLength, 63)), 'N');
        std::memcpy(target, name.data(), name.size());
        std::vector<int32_t> subs = c.subs;
        subs.resize(7, 0);
        EXPECT_EQ(editor::MakeSubscriptName(target, c.nameLength, c.depth, subs.data()), 0);
        EXPECT_EQ(std::string(target), name + c.suffix) << c.nameLength << " " << c.depth;
    }
}

}  // namespace

// Gives the record a key and one cell of display text.
static void GiveKeyAndCell(editor::ClRecord* r, const char* key, const char* text) {
    r->SetKeyCopy(key);
    auto cell = std::make_unique<editor::ClSellData>();
    cell->SetDispData(text, static_cast<int>(std::strlen(text)));
    r->cells.Append(std::move(cell));
}

// The records of a work file live in the list's blocks, those added later
// are heap objects of their own: numbering, Remove (which hands either kind
// out whole, with its cells and key), Insert and Clear treat both alike.
TEST(RecordList, BlockRecordsAndOwnRecordsMix) {
    editor::ClRecordList list;
    const int kCount = 5000;  // more than one block
    for (int i = 1; i <= kCount; ++i) list.AppendNew().recordNo = i;
    ASSERT_EQ(list.Count(), kCount);
    EXPECT_EQ(list.Last()->recordNo, kCount);
    for (int n : {1, 4096, 4097, kCount}) EXPECT_EQ(list.GetByNo(n)->recordNo, n);

    GiveKeyAndCell(list.GetByNo(4097), "KEY1", "cell");
    auto own = std::make_unique<editor::ClRecord>();
    own->recordNo = -1;
    list.Insert(1, std::move(own));
    EXPECT_EQ(list.GetByNo(2)->recordNo, -1);
    EXPECT_EQ(list.GetByNo(4098)->recordNo, 4097);

    list.SetCurrentNo(4098);
    ASSERT_EQ(list.GetCurrentRecord()->recordNo, 4097);
    std::unique_ptr<editor::ClRecord> out = list.Remove(4097);  // a block record
    ASSERT_TRUE(out);
    EXPECT_EQ(out->recordNo, 4097);
    EXPECT_EQ(out->GetKey(), "KEY1");
    ASSERT_EQ(out->cells.Count(), 1);
    EXPECT_STREQ(out->cells.GetByNo(1)->GetDispText(), "cell");
    EXPECT_EQ(list.Count(), kCount);
    EXPECT_EQ(list.GetByNo(4098)->recordNo, 4098);
    list.Append(std::move(out));  // back as an own record, after the blocks
    EXPECT_EQ(list.Last()->GetKey(), "KEY1");
    EXPECT_EQ(list.Remove(1)->recordNo, -1);  // an own record
    EXPECT_EQ(list.Remove(-1), nullptr);
    EXPECT_EQ(list.Remove(list.Count()), nullptr);

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Last(), nullptr);
    list.AppendNew().recordNo = 7;  // a cleared list starts new blocks
    EXPECT_EQ(list.GetByNo(1)->recordNo, 7);
}

// Placing a record among the others by key and by relative number, the
// renumbering of equal keys around deleted records, and the column lookup.
TEST(RecordList, PlacingByKeyAndRelativeNumber) {
    const auto make = [](editor::ClRecordList& list, const std::vector<std::string>& keys) {
        for (size_t i = 0; i < keys.size(); ++i) {
            editor::ClRecord& r = list.AppendNew();
            r.recordNo = static_cast<int>(i) + 1;
            r.SetKey(keys[i].data(), static_cast<int>(keys[i].size()));
        }
    };
    {
        editor::ClRecordList list;
        make(list, {"ABC", "ABD", "ABCD"});
        // The sign is the reverse of the usual one: -1 when this key is greater.
        EXPECT_EQ(list.GetByNo(2)->CompareKey(list.GetByNo(1)->GetKey()), -1);
        EXPECT_EQ(list.GetByNo(1)->CompareKey(list.GetByNo(2)->GetKey()), 1);
        EXPECT_EQ(list.GetByNo(1)->CompareKey(list.GetByNo(3)->GetKey()),
                  editor::kKeyLengthDiffers);
    }
    {
        editor::ClRecordList list;  // the current record sorts after A and one other K
        make(list, {"K", "A", "K", "Z"});
        list.SetCurrentNo(3);
        int pos = -1;
        list.allowDuplicates = 0;
        EXPECT_EQ(list.FindKeyPosition(&pos), editor::kDuplicateKey);
        list.allowDuplicates = 1;
        EXPECT_EQ(list.FindKeyPosition(&pos), 0);
        EXPECT_EQ(pos, 2);
        EXPECT_EQ(list.GetByNo(3)->duplicateSeq, 2);
        list.GetByNo(2)->SetKey(nullptr, 0);
        EXPECT_EQ(list.FindKeyPosition(&pos), editor::kKeyMissing);
    }
    {
        editor::ClRecordList list;  // K, K, K with the second deleted, then a new run
        make(list, {"K", "K", "K", "L"});
        for (int n = 1; n <= 3; ++n) list.GetByNo(n)->duplicateSeq = n;
        list.GetByNo(4)->duplicateSeq = 1;
        list.GetByNo(2)->status = editor::kStatusDelete;
        EXPECT_EQ(list.RenumberDuplicates(), 0);
        for (auto [n, seq] : std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 2}, {4, 1}})
            EXPECT_EQ(list.GetByNo(n)->duplicateSeq, seq) << n;
    }
    {
        editor::ClRecordList list;
        for (int rel : {2, 5, 9}) {
            editor::ClRecord& r = list.AppendNew();
            r.recordNo = list.Count();
            r.relativeNo = rel;
        }
        list.SetCurrentNo(2);
        int pos = -1;
        EXPECT_EQ(list.FindRelativePosition(&pos), 0);
        EXPECT_EQ(pos, 1);  // only 2 comes before 5
        list.GetByNo(3)->relativeNo = 5;
        list.SetCurrentNo(3);
        EXPECT_EQ(list.FindRelativePosition(&pos), editor::kDuplicateRelativeNo);
        list.GetByNo(1)->relativeNo = 0;
        EXPECT_EQ(list.FindRelativePosition(&pos), editor::kRelativeNoMissing);
    }
    {
        editor::ClLabelList labels;
        for (int w : {100, 50}) {
            auto l = std::make_unique<editor::ClLabel>();
            l->seqNo = labels.Count() + 1;
            l->columnWidth = w;
            labels.Append(std::move(l));
        }
        struct Case {
            unsigned x, item, xAfter;
        };
        for (Case c : {Case{99, 1, 0}, Case{100, 2, 100}, Case{120, 2, 100}, Case{170, 1, 0}}) {
            unsigned x = c.x;
            EXPECT_EQ(labels.ItemAtX(&x), static_cast<int>(c.item)) << c.x;
            EXPECT_EQ(x, c.xAfter) << c.x;
        }
        EXPECT_EQ(labels.LeftEdge(2), 100);
        EXPECT_EQ(labels.LeftEdge(1), 0);
        EXPECT_EQ(labels.LeftEdge(3), 0);
    }
}
