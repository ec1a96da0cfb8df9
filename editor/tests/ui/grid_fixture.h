// A document over a plain record file for the window tests: the layout's
// analysis table, the data file copied into the work file, labels and
// records built, nothing held yet; status-bar panes recorded.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "dataview.h"
#include "layanalyze/layanalyze.h"
#include "platform/message.h"
#include "platform/qt_test_support.h"
#include "test_support.h"
#include "testsupport/infofile.h"

namespace edtest {

// 01 R. 05 ID PIC 9(4). 05 NAME PIC X(6).
inline infofile::Record PlainLayout() {
    return infofile::Record{10,
                            {{1, 1, "R", ' ', 'F', false, true, 0, 10, 0, 10},
                             {2, 5, "ID", ' ', 'Q', false, false, 0, 4, 0, 4},
                             {3, 5, "NAME", ' ', 'B', false, false, 0, 6, 4, 6}},
                            {}};
}

// Records "0001N00001", "0002N00002", ...
inline std::string PlainRecords(int count) {
    std::string data;
    for (int i = 1; i <= count; ++i) {
        char line[16];
        std::snprintf(line, sizeof line, "%04dN%05d", i % 10000, i % 100000);
        data += line;
    }
    return data;
}

// The status-bar panes as the frame would show them.
class PaneRecorder : public editor::FrameServices {
  public:
    void SetPaneText(int pane, const std::string& text) override { panes[pane] = text; }
    std::map<int, std::string> panes;
};

class GridFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::qtest::application();
        plat::set_message_presenter(&boxes_);
        Prepare(doc_);
    }
    void TearDown() override { plat::set_message_presenter(nullptr); }
    tagDATAFILE_INF* ctx() { return doc_.Context(); }

    // The document's context: ASCII tables, the scratch folder, table
    // format of a sequential file open for update.
    void Prepare(editor::CMainDoc& doc) {
        tagDATAFILE_INF* c = doc.Context();
        BuildAsciiTables(c);
        std::strcpy(c->recentFolder1, dir_.str().c_str());
        std::strcpy(c->recentFile1, "DATA.DAT");
        std::strcpy(c->workFolder, dir_.str().c_str());
        c->viewMode = VIEW_MODE_TABLE;
        c->organization = ORG_SEQUENTIAL;
        c->EDITMODE = EDIT_MODE_UPDATE;
        if (&doc == &doc_) doc.SetTextMetrics(&metrics_);
    }

    // A plain file of the layout's records in the work file.
    void Open(int count, int held, const infofile::Record& layout = PlainLayout(),
              const std::string& data = "") {
        OpenIn(doc_, count, held, layout, data);
    }
    void OpenIn(editor::CMainDoc& doc, int count, int held,
                const infofile::Record& layout = PlainLayout(), const std::string& data = "") {
        tagDATAFILE_INF* c = doc.Context();
        Spit(dir_ / "DATA.RDC", infofile::Build({layout}));
        ASSERT_EQ(LGOpnAna(c, (dir_ / "DATA.RDC").c_str(), 0), 0);
        c->recordLength = c->layoutRecordLength = layout.length;
        Spit(doc.DataPath(), data.empty() ? PlainRecords(count) : data);
        c->AccessMode = 1;
        editor::DataFileParams p;
        p.dataFile = doc.DataPath();
        p.backupFolder = dir_.str();
        p.recordLength = layout.length;
        ASSERT_EQ(doc.binaryIO.SetParams(&p), 0);
        ASSERT_EQ(doc.binaryIO.Open(), 0);
        ASSERT_GE(doc.binaryIO.ReadRecords(dir_ / "WT.DT1"), 0);
        ASSERT_EQ(doc.labels.BuildFromAnalysis(c), 0);
        doc.workFile.SetWorkFileName(dir_ / "WT.DT1");
        ASSERT_EQ(doc.workFile.Setup(c), 0);
        ASSERT_EQ(doc.workFile.BuildRecordList(doc.records), 0);
        doc.records.heldCount = held;
        doc.CalcColumnWidths();
        doc.layoutPending = 1;
    }
    QImage Show(QWidget& view, int width, int height, const char* shot) {
        view.resize(width, height);
        view.show();
        if (auto* grid = qobject_cast<editor::ClDataView*>(&view)) {
            grid->OnUpdate();
            return Save(grid->viewport()->grab().toImage(), shot);
        }
        return Save(view.grab().toImage(), shot);
    }
    static QImage Save(QImage image, const char* shot) {
        if (const char* dir = std::getenv("ORVANE_SHOT_DIR"))
            image.save(QString::fromUtf8(dir) + "/" + shot + ".png");
        return image;
    }
    // The text of a record's cell for an item.
    std::string Cell(int record, int item) {
        const editor::ClRecord* rec = doc_.records.GetByNo(record);
        const editor::ClSellData* cell = rec ? rec->cells.FindByItemNo(item) : nullptr;
        return cell && cell->GetDispText()
                   ? std::string(cell->GetDispText(), size_t(cell->GetDispLength()))
                   : std::string();
    }

    ScratchFolder dir_;
    plat::ScriptedMessagePresenter boxes_;
    editor::QtTextMetrics metrics_;
    PaneRecorder frame_;
    editor::CMainDoc doc_{&frame_};
};

}  // namespace edtest
