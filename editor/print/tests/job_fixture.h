// A document over a real work file: a plain record file read through the
// layout-analysis table, every record's cells loaded, for the print job's
// tests and the printed-PDF tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "editor/document.h"
#include "layanalyze/layanalyze.h"
#include "platform/message.h"
#include "platform/registry.h"
#include "print/printjob.h"
#include "test_support.h"
#include "testsupport/infofile.h"

namespace prtest {

// Accepts the print dialog at once and counts calls, so tests can check which steps ran. The input
// bar and the record bar share one counter for removal and one for creation; the hex bar is not
// counted.
struct CountingHost : editor::PrintHost {
    bool description = false, offset = false;
    int dialogs = 0, destroyed = 0, created = 0, updates = 0;
    bool DescriptionShown() const override { return description; }
    bool OffsetShown() const override { return offset; }
    bool DoPreparePrinting(editor::PrintInfo&) override {
        ++dialogs;
        return true;
    }
    // The comma expression counts the call and then returns 0, which the print job takes as
    // success.
    int DestroyInputBar() override { return ++destroyed, 0; }
    int DestroyRecBar() override { return ++destroyed, 0; }
    int DestroyInputHexBar() override { return 0; }
    int CreateInputBar() override { return ++created, 0; }
    int CreateRecBar() override { return ++created, 0; }
    void UpdateBars() override { ++updates; }
};

// Tests call Open first and then drive job through its steps. The document is in table view and
// update mode, so OnBeginPrinting also runs its branches that write changes.
class JobFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::registry_set_folder(dir_ / "reg");
        edtest::BuildAsciiTables(ctx());
        std::strcpy(ctx()->recentFolder1, dir_.str().c_str());
        std::strcpy(ctx()->recentFile1, "DATA.DAT");
        std::strcpy(ctx()->workFolder, dir_.str().c_str());
        ctx()->viewMode = VIEW_MODE_TABLE;
        ctx()->organization = ORG_SEQUENTIAL;
        ctx()->EDITMODE = EDIT_MODE_UPDATE;
        // Differs from the 1 that OnBeginPrinting sets, so a test can tell whether OnEndPrinting
        // restored it.
        ctx()->DefaultWord = 2;
    }
    void TearDown() override { plat::registry_set_folder(""); }
    tagDATAFILE_INF* ctx() { return doc.Context(); }
    std::string Work() const { return dir_ / "WT2026Dec15120000.DT1"; }

    // The layout, then the records (each of layout.length bytes) read from a
    // plain file into the work file; every record holds its cells.
    void Open(const infofile::Record& layout, const std::vector<std::string>& records) {
        // The layout file has to exist before LGOpnAna reads it. A failed ASSERT leaves only this
        // method, not the test that called it.
        edtest::Spit(dir_ / "DATA.RDC", infofile::Build({layout}));
        ASSERT_EQ(LGOpnAna(ctx(), (dir_ / "DATA.RDC").c_str(), 0), 0);
        // Equal lengths make OnPreparePrinting take all print labels. A test of short records has
        // to lower recordLength after Open.
        ctx()->recordLength = ctx()->layoutRecordLength = layout.length;
        std::string data;
        for (const std::string& r : records) data += r;
        edtest::Spit(doc.DataPath(), data);
        ctx()->AccessMode = 1;
        editor::DataFileParams p;
        p.dataFile = doc.DataPath();
        p.backupFolder = dir_.str();
        p.recordLength = layout.length;
        ASSERT_EQ(doc.binaryIO.SetParams(&p), 0);
        ASSERT_EQ(doc.binaryIO.Open(), 0);
        // ReadRecords fills the work file that Setup and BuildRecordList use below; here only a
        // negative result is a failure.
        ASSERT_GE(doc.binaryIO.ReadRecords(Work()), 0);
        ASSERT_EQ(doc.labels.BuildFromAnalysis(ctx()), 0);
        doc.labels.firstItem = 1;
        doc.labels.lastItem = doc.labels.Count();
        doc.workFile.SetWorkFileName(Work());
        ASSERT_EQ(doc.workFile.Setup(ctx()), 0);
        ASSERT_EQ(doc.workFile.BuildRecordList(doc.records), 0);
        ASSERT_EQ(
            doc.workFile.ReadWorkFile(1, doc.workFile.RecordCount(), &doc.labels, &doc.records), 0);
        // Marks all records as held, which gives OnBeginPrinting a range to save and OnEndPrinting
        // one to reload.
        doc.records.firstHeld = 1;
        doc.records.lastHeld = doc.records.Count();
        doc.records.SetCurrentNo(1);
    }

    // Members are destroyed in reverse order: job goes before the host and document it refers to,
    // and the scratch folder goes last.
    edtest::ScratchFolder dir_;
    plat::ScriptedMessagePresenter boxes;
    plat::ScopedMessagePresenter scope{&boxes};
    editor::CMainDoc doc;
    CountingHost host;
    editor::ClPrintJob job{doc, host};
};

// 01 R. 05 ID PIC 9(4). 05 NAME PIC X(6).
inline infofile::Record SmallLayout() {
    // Ten bytes in all: ID takes bytes 0 to 3 and NAME bytes 4 to 9. Records given to Open must
    // have this length, such as "0001ABCDEF".
    return infofile::Record{10,
                            {{1, 1, "R", ' ', 'F', false, true, 0, 10, 0, 10},
                             {2, 5, "ID", ' ', 'Q', false, false, 0, 4, 0, 4},
                             {3, 5, "NAME", ' ', 'B', false, false, 0, 6, 4, 6}},
                            {}};
}

}  // namespace prtest
