// The record editor's progress window: one line telling which long
// operation runs (template 162, no caption, the text in control 1237). The
// operation shows it over its own window, runs, and closes it whether the
// work succeeded or not; the window repaints only when the operation lets
// events through.
#pragma once

#include <QDialog>
#include <string>

class QLabel;

namespace editor {

class ClProgressDlg : public QDialog {
  public:
    explicit ClProgressDlg(QWidget* parent = nullptr);

    // 0 "Extracting data.", 1 "Updating data.", 2 "Analyzing now.",
    // 3 "Sorting ..."; any other kind keeps the text. The control gets it
    // with the next UpdateData.
    void SetMessage(int kind);
    const std::string& Message() const { return message_; }
    void UpdateData();

    // Shows the window modeless, centred over owner, and paints it at once.
    void ShowOver(QWidget* owner);

  private:
    std::string message_;
    QLabel* text_ = nullptr;
};

}  // namespace editor
