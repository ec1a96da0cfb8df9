// A document over a plain record file (plain_document.h) for the window
// tests; status-bar panes recorded.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "dataview.h"
#include "plain_document.h"
#include "platform/message.h"
#include "platform/qt_test_support.h"

namespace edtest {

// The status-bar panes as the frame would show them.
class PaneRecorder : public editor::FrameServices {
  public:
    void SetPaneText(int pane, const std::string& text) override { panes[pane] = text; }
    void BeginWaitCursor() override { ++waits, ++waitsShown; }
    void EndWaitCursor() override { --waits; }
    std::map<int, std::string> panes;
    int waits = 0, waitsShown = 0;  // wait cursors up now, and ever shown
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

    // The document's context (PrepareDocument) measured by the fixture's
    // metrics.
    void Prepare(editor::CMainDoc& doc) {
        PrepareDocument(doc, dir_);
        if (&doc == &doc_) doc.SetTextMetrics(&metrics_);
    }

    // A plain file of the layout's records in the work file.
    void Open(int count, int held, const infofile::Record& layout = PlainLayout(),
              const std::string& data = "") {
        OpenIn(doc_, count, held, layout, data);
    }
    void OpenIn(editor::CMainDoc& doc, int count, int held,
                const infofile::Record& layout = PlainLayout(), const std::string& data = "") {
        OpenPlainFile(doc, dir_, count, layout, data);
        if (HasFatalFailure()) return;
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
