// A document over a real work file: a plain record file read through the
// layout-analysis table, every record's cells loaded, for the print job's
// tests and the printed-PDF tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/document.h"
#include "plain_document.h"
#include "platform/message.h"
#include "platform/registry.h"
#include "print/printjob.h"

namespace prtest {

struct CountingHost : editor::PrintHost {
    bool description = false, offset = false;
    int dialogs = 0, destroyed = 0, created = 0, updates = 0;
    bool DescriptionShown() const override { return description; }
    bool OffsetShown() const override { return offset; }
    bool DoPreparePrinting(editor::PrintInfo&) override {
        ++dialogs;
        return true;
    }
    int DestroyInputBar() override { return ++destroyed, 0; }
    int DestroyRecBar() override { return ++destroyed, 0; }
    int DestroyInputHexBar() override { return 0; }
    int CreateInputBar() override { return ++created, 0; }
    int CreateRecBar() override { return ++created, 0; }
    void UpdateBars() override { ++updates; }
};

class JobFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::registry_set_folder(dir_ / "reg");
        edtest::PrepareDocument(doc, dir_);
        ctx()->DefaultWord = 2;
    }
    void TearDown() override { plat::registry_set_folder(""); }
    tagDATAFILE_INF* ctx() { return doc.Context(); }
    static constexpr const char kWorkName[] = "WT2026Dec15120000.DT1";
    std::string Work() const { return dir_ / kWorkName; }

    // The layout, then the records (each of layout.length bytes) read from a
    // plain file into the work file; every record holds its cells.
    void Open(const infofile::Record& layout, const std::vector<std::string>& records) {
        std::string data;
        for (const std::string& r : records) data += r;
        edtest::OpenPlainFile(doc, dir_, 0, layout, data, kWorkName);
        if (HasFatalFailure()) return;
        doc.labels.firstItem = 1;
        doc.labels.lastItem = doc.labels.Count();
        ASSERT_EQ(
            doc.workFile.ReadWorkFile(1, doc.workFile.RecordCount(), &doc.labels, &doc.records), 0);
        doc.records.firstHeld = 1;
        doc.records.lastHeld = doc.records.Count();
        doc.records.SetCurrentNo(1);
    }

    edtest::ScratchFolder dir_;
    plat::ScriptedMessagePresenter boxes;
    plat::ScopedMessagePresenter scope{&boxes};
    editor::CMainDoc doc;
    CountingHost host;
    editor::ClPrintJob job{doc, host};
};

// 01 R. 05 ID PIC 9(4). 05 NAME PIC X(6).
inline infofile::Record SmallLayout() {
    return edtest::PlainLayout();
}

}  // namespace prtest
