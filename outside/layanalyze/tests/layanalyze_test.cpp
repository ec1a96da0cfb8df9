/*
 * Checks the layout analyser from outside: record descriptions are built in memory as bytes,
 * written to a scratch file, opened with LGOpnAna, and the resulting table is read through the
 * context. The tests cover lookup by item number, the expansion of a table into its occurrences,
 * the codes returned for damaged files, and selections made with LGModItm. Opening has to come
 * first, because lookups and selections work on the table it hangs on the context. LGTrmAna ends
 * that table's life, so pointers taken from it are not used afterwards.
 */
#include "layanalyze/layanalyze.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "areakeep/areakeep.h"
#include "testsupport/infofile.h"
#include "testsupport/scratch_folder.h"

namespace {

using infofile::Build;
using infofile::Item;
using infofile::Put32;
using infofile::Record;

// 01 REC. 05 ID PIC 9(4). 05 TAB OCCURS 3. 10 AMT PIC S9(5) COMP-3.
//   10 FLAG PIC X. 05 ALT REDEFINES TAB PIC X(12). 05 NAME PIC X(6).
Record Sample() {
    Record r{22, {}, {}};
    // After name, sign and type come the redefines and group flags, then occurrences, length,
    // offset and bytes of storage. Length and storage differ for packed numbers: AMT has 5 digits,
    // which with the sign nibble fill 3 bytes. The offsets add up to the record length: 4 for ID,
    // 3 * 4 for TAB, 6 for NAME, 22 in all. ALT adds nothing, as it lies over TAB.
    r.items = {
        {1, 1, "REC", ' ', 'A', false, true, 0, 22, 0, 22},
        {2, 5, "ID", ' ', 'H', false, false, 0, 4, 0, 4},
        {3, 5, "TAB", ' ', 'A', false, true, 3, 4, 4, 4},
        {4, 10, "AMT", 'S', 'P', false, false, 0, 5, 4, 3},
        {5, 10, "FLAG", ' ', 'A', false, false, 0, 1, 7, 1},
        {6, 5, "ALT", ' ', 'A', true, false, 0, 12, 4, 12},
        {7, 5, "NAME", ' ', 'A', false, false, 0, 6, 16, 6},
    };
    return r;
}

// Gives each test a zeroed context and a folder of its own. The table is released before the
// folder is removed, and this also runs after failed opens and after a test that has already
// called LGTrmAna.
class LayAnalyze : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_ = std::make_unique<testsupport::ScratchFolder>("layanalyze_");
        dir_ = scratch_->path();
        std::filesystem::create_directories(dir_);
        std::memset(&ctx_, 0, sizeof ctx_);
    }
    void TearDown() override {
        LGTrmAna(&ctx_);
        scratch_.reset();
    }
    // Every call writes the same file name, so a later call replaces the earlier contents. The
    // stream is a temporary that closes at the end of its statement, so the bytes are on file
    // before the path is returned.
    std::string Write(const std::string& bytes) {
        const std::string path = (dir_ / "DATA.RDC").string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    LGAnalysisTable* Table() { return static_cast<LGAnalysisTable*>(ctx_.analysisTable); }

    std::filesystem::path dir_;
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
    tagDATAFILE_INF ctx_;
};

TEST_F(LayAnalyze, ReadsItemsAndSpellsOutOccurrences) {
    // One key entry takes 6 bytes: position at byte 0, length at byte 2, flags at byte 4. This key
    // covers ID, the first 4 bytes of the record.
    std::string keys(6, '\0');
    keys[0] = 0;
    keys[2] = 4;
    keys[4] = 0x10;
    ASSERT_EQ(LGOpnAna(&ctx_, Write(Build({Sample()}, keys)).c_str(), 0), 0);
    LGAnalysisTable* t = Table();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->layoutCount, 1);
    ASSERT_EQ(t->keyCount, 1);
    EXPECT_EQ(t->keys[0].length, 4);
    EXPECT_EQ(t->keys[0].flags, 0x10);
    LGRecordLayout* l = t->layouts[0];
    EXPECT_EQ(l->recordLength, 22);
    EXPECT_EQ(l->itemCount, 7);
    LGItem* amt = LGFindItem(l, 4);
    ASSERT_NE(amt, nullptr);
    EXPECT_STREQ(amt->name, "AMT");
    // Depth follows nesting, not the level number: AMT has level 10 but lies two steps down, under
    // TAB and REC.
    EXPECT_EQ(amt->depth, 2);
    EXPECT_EQ(amt->sign, 'S');
    EXPECT_EQ(amt->parent, LGFindItem(l, 3));
    // The sample marks ALT only with a flag, so the link to TAB has to be worked out on reading.
    EXPECT_EQ(LGFindItem(l, 6)->redefined, LGFindItem(l, 3));

    // REC, ID, TAB(1), AMT(1), FLAG(1), TAB(2), ..., ALT, NAME.
    struct Want {
        const char* name;
        int offset, subscripts, first;
    };
    // Occurrence k of TAB starts at 4 + 4 * (k - 1), and FLAG lies 3 bytes into it, so FLAG(3) is
    // at 4 + 8 + 3 = 15. The count is 2 + 3 * 3 + 2 = 13.
    const Want want[] = {{"REC", 0, 0, 0},  {"ID", 0, 0, 0},    {"TAB", 4, 1, 1},
                         {"AMT", 4, 1, 1},  {"FLAG", 7, 1, 1},  {"TAB", 8, 1, 2},
                         {"AMT", 8, 1, 2},  {"FLAG", 11, 1, 2}, {"TAB", 12, 1, 3},
                         {"AMT", 12, 1, 3}, {"FLAG", 15, 1, 3}, {"ALT", 4, 0, 0},
                         {"NAME", 16, 0, 0}};
    ASSERT_EQ(l->expandedCount, static_cast<int32_t>(std::size(want)));
    int n = 0;
    for (LGExpandedItem* e = l->expanded; e; e = e->next, ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(e->itemNumber, n + 1);
        EXPECT_STREQ(e->item->name, want[n].name);
        EXPECT_EQ(e->offset, want[n].offset);
        EXPECT_EQ(e->subscriptCount, want[n].subscripts);
        if (want[n].subscripts) {
            EXPECT_EQ(e->subscripts[0], want[n].first);
        }
    }
    // Expanded item 12 is ALT and 3 is TAB(1): a redefinition of a table points to its first
    // occurrence.
    EXPECT_EQ(LGFindExpanded(l, 12)->redefined, LGFindExpanded(l, 3));
}

TEST_F(LayAnalyze, ItemsAreFoundByNumberAcrossGaps) {
    // Numbers with gaps (items left out when the file was written) and a
    // second layout that goes on counting.
    Record a = Sample();
    // The remaining items keep their numbers, so TAB is still number 3 although it is now second
    // in the list. A lookup by position would return the wrong item.
    a.items.erase(a.items.begin() + 1);  // no item 2
    Record b{10,
             {{20, 1, "OTHER", ' ', 'A', false, true, 0, 10, 0, 10},
              {22, 5, "F", ' ', 'A', false, false, 0, 10, 0, 10}},
             {22}};
    ASSERT_EQ(LGOpnAna(&ctx_, Write(Build({a, b})).c_str(), 0), 0);
    LGAnalysisTable* t = Table();
    ASSERT_EQ(t->layoutCount, 2);
    EXPECT_EQ(LGFindItem(t->layouts[0], 2), nullptr);
    ASSERT_NE(LGFindItem(t->layouts[0], 3), nullptr);
    EXPECT_STREQ(LGFindItem(t->layouts[0], 3)->name, "TAB");
    EXPECT_STREQ(LGFindItem(t->layouts[1], 22)->name, "F");
    ASSERT_EQ(t->layouts[1]->selectedCount, 1);
    EXPECT_EQ(t->layouts[1]->selected[0], 22);

    // A selection in the second layout makes it the one in use; a refused
    // one leaves the layout in use as it was.
    int32_t h = 0;
    auto* list = static_cast<int32_t*>(LKGetArea(4, &h));
    list[0] = 20;
    // The arguments after the context are layout index, expanded flag, count, area handle and
    // list. The area is fetched in a statement of its own so that h is set before it is passed by
    // value.
    ASSERT_EQ(LGModItm(&ctx_, 1, 0, 1, h, list), 0);
    EXPECT_EQ(t->layoutIndex, 1);
    EXPECT_EQ(ctx_.layoutIndex, 1);
    list = static_cast<int32_t*>(LKGetArea(4, &h));
    list[0] = 22;
    // Item 22 exists only in the second layout, so layout 0 refuses it.
    EXPECT_LT(LGModItm(&ctx_, 0, 0, 1, h, list), 0);
    EXPECT_EQ(t->layoutIndex, 1);
    EXPECT_EQ(ctx_.layoutIndex, 1);
    // An empty selection needs no area, and it still switches the layout in use.
    ASSERT_EQ(LGModItm(&ctx_, 0, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(t->layoutIndex, 0);
    EXPECT_EQ(ctx_.layoutIndex, 0);
}

TEST_F(LayAnalyze, DamagedFilesFailWithoutATable) {
    const std::string good = Build({Sample()});
    struct Case {
        const char* what;
        std::function<std::string()> bytes;
        int32_t code;
    };
    // The expected codes separate the kinds of failure: -3 for a file not recognised, -2 for one
    // that ends before its contents do, -5 for values that cannot be right. Each entry copies the
    // good file and changes one thing, so the code can come only from that change.
    const std::vector<Case> cases = {
        {"empty", [] { return std::string(); }, -3},
        {"other version",
         [&] {
             std::string s = good;
             s[10] = '3';
             return s;
         },
         -3},
        {"header cut", [&] { return good.substr(0, 1000); }, -2},
        {"items cut", [&] { return good.substr(0, good.size() - 50); }, -2},
        {"record count says more",
         [&] {
             std::string s = good;
             Put32(s, 820, 2);
             return s;
         },
         -2},
        {"huge record count",
         [&] {
             std::string s = good;
             Put32(s, 820, 0x7fffffff);
             return s;
         },
         -5},
        {"negative key count",
         [&] {
             std::string s = good;
             Put32(s, 824, -1);
             return s;
         },
         -5},
        {"key entries beyond the file",
         [&] {
             std::string s = good;
             Put32(s, 824, 100000);
             return s;
         },
         -5},
        {"item count lies",
         [&] {
             std::string s = good;
             Put32(s, 1656, 9000);
             return s;
         },
         -2},
        {"name longer than 64",
         [&] {
             std::string s = good;
             Put32(s, 1688 + 128 + 8, 1000);
             return s;
         },
         -5},
        {"item beyond the record",
         [&] {
             // Moves NAME to offset 20; with its 6 bytes it would end at 26, past the record's 22.
             std::string s = good;
             Put32(s, 1688 + 128 * 6 + 92, 20);
             return s;
         },
         -5},
        {"occurrences beyond the record",
         [&] {
             // Five occurrences of TAB would end at 4 + 5 * 4 = 24.
             std::string s = good;
             Put32(s, 1688 + 128 * 2 + 84, 5);
             return s;
         },
         -5},
        {"second item not below the record",
         [&] {
             // Gives ID level 1, the same as the record itself.
             std::string s = good;
             Put32(s, 1688 + 128 + 4, 1);
             return s;
         },
         -5},
        {"key beyond the record",
         [&] {
             // A key at 20 with length 4 ends at 24, past the record's 22.
             Record r = Sample();
             std::string k(6, '\0');
             k[0] = 20;
             k[2] = 4;
             return Build({r}, k);
         },
         -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same context serves all cases, so each failure must leave it without a table for the
        // next open.
        EXPECT_EQ(LGOpnAna(&ctx_, Write(c.bytes()).c_str(), 0), c.code);
        EXPECT_EQ(ctx_.analysisTable, nullptr);
    }
    EXPECT_EQ(LGOpnAna(&ctx_, (dir_ / "missing.RDC").c_str(), 0), -1);
}

TEST_F(LayAnalyze, SelectionIsRecordedAndCheckedByNumber) {
    ASSERT_EQ(LGOpnAna(&ctx_, Write(Build({Sample()})).c_str(), 0), 0);
    auto area = [](std::vector<int32_t> numbers, int32_t* handle) {
        auto* p =
            static_cast<int32_t*>(LKGetArea(static_cast<int32_t>(4 * numbers.size()), handle));
        for (size_t i = 0; i < numbers.size(); ++i) p[i] = numbers[i];
        return p;
    };
    int32_t h = 0;
    int32_t* list = area({2, 7}, &h);
    ASSERT_EQ(LGModItm(&ctx_, 0, 0, 2, h, list), 0);
    LGRecordLayout* l = Table()->layouts[0];
    ASSERT_EQ(l->selectedCount, 2);
    EXPECT_EQ(l->selected[1], 7);
    EXPECT_EQ(l->expandedSelected, 0);

    // 13 is NAME in the expanded numbering; plain items end at 7, so the number is valid only with
    // the expanded flag set.
    list = area({13}, &h);
    ASSERT_EQ(LGModItm(&ctx_, 0, 1, 1, h, list), 0);
    EXPECT_EQ(l->expandedSelected, 1);
    EXPECT_EQ(l->selected[0], 13);

    // Unknown numbers and layouts change nothing.
    list = area({14}, &h);
    EXPECT_LT(LGModItm(&ctx_, 0, 1, 1, h, list), 0);
    list = area({8}, &h);
    EXPECT_LT(LGModItm(&ctx_, 0, 0, 1, h, list), 0);
    list = area({2}, &h);
    EXPECT_LT(LGModItm(&ctx_, 1, 0, 1, h, list), 0);
    EXPECT_EQ(l->selectedCount, 1);
    EXPECT_EQ(l->selected[0], 13);

    EXPECT_EQ(LGTrmAna(&ctx_), 0);
    EXPECT_EQ(ctx_.analysisTable, nullptr);
}

}  // namespace
