// The preview's windows: the frame with its menu, the column ruler
// ("HVPRHEAD"), the record numbers ("HVPRREC") and the records ("HVPRDATA"),
// each custom-painted from the preview model.
#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QMainWindow>
#include <string>

#include "hvcommon/settings.h"
#include "preview_internal.h"

namespace convview {

class PreviewFrame;

// The records, with both scroll bars.
class PreviewDataView : public QAbstractScrollArea {
  public:
    PreviewDataView(PreviewFrame* frame, PreviewModel* model);

    PreviewModel& model() { return *model_; }
    // Sets the grid spacing (0: none) and refreshes.
    void SetGrid(int spacing);
    int grid() const { return grid_; }
    // Recomputes ranges from the viewport's size, re-reads rows, repaints.
    void Refresh();
    // Moves to the positions (clamped) and repaints the three windows.
    void MoveTo(int top, int left);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    void SyncBars();
    PreviewFrame* frame_;
    PreviewModel* model_;
    int grid_ = 10;
    bool syncing_ = false;
};

class PreviewFrame : public QMainWindow {
  public:
    PreviewFrame(QWidget* owner, std::string dataPath, std::string indexPath, std::string errorPath,
                 std::string helpPath, const tagREGIST_INF& settings);
    ~PreviewFrame() override;

    PreviewDataView* data() { return data_; }
    PreviewModel& model() { return model_; }
    const QFont& CharFont() const { return charFont_; }
    const QFont& HexFont() const { return hexFont_; }
    // Repaints the ruler and the record numbers after a move.
    void UpdateMargins();
    // The commands of the menu.
    void ToggleHex();
    void ShowErrors();
    void ShowHelp();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void MakeFonts();
    PreviewModel model_;
    std::string errorPath_, helpPath_;
    tagREGIST_INF settings_;
    QFont charFont_, hexFont_;
    QWidget* ruler_ = nullptr;
    QWidget* numbers_ = nullptr;
    PreviewDataView* data_ = nullptr;
};

}  // namespace convview
