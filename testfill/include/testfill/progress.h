// The generation progress window (8013, "Data Generation"): a progress bar,
// a percentage, a status line and Cancel, shown modeless while the owner
// window is disabled. Cancel (button or Escape) only leaves a request that
// the generator takes between records; it is usable only in mode 2.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class QWidget;
class QDialog;
class QProgressBar;
class QLabel;
class QPushButton;

namespace testfill {

// The percentage label for a position: (position - lower) * 100 /
// (upper - lower), taken modulo 100 unless it is 100, as "<p>%".
std::string ProgressPercentText(int position, int lower, int upper);

class ClLWProgressDlg {
  public:
    ClLWProgressDlg();
    ~ClLWProgressDlg();
    ClLWProgressDlg(const ClLWProgressDlg&) = delete;
    ClLWProgressDlg& operator=(const ClLWProgressDlg&) = delete;

    int mode = 0;

    // Disables owner's window (when enabled) and shows the window; 1, or 0
    // when it cannot be created (the owner is enabled again).
    int Open(QWidget* owner);
    void SetBounds(int lower, int upper);
    void SetIncrement(int step);
    int MoveTo(int position);
    int MoveBy(int delta);
    int Advance();
    void ShowText(const std::string& text);
    int TakeCancelRequest();
    // Re-enables the owner and destroys the window; 0 when there was none.
    int Close();

    QDialog* window() const { return dialog_; }

  private:
    // Re-enables the owner when Open disabled it and it still lives, and lets
    // go of the window and its controls.
    void Forget();
    void ProcessMessages();
    int SetPosition(int position);

    int lower_ = 0;
    int upper_ = 100;
    int step_ = 1;
    int cancel_ = 0;
    int owner_disabled_ = 0;
    int position_ = 0;
    std::int64_t last_pump_ns_ = -1;
    QWidget* owner_ = nullptr;
    QDialog* dialog_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QLabel* percent_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* cancel_button_ = nullptr;
};

}  // namespace testfill
