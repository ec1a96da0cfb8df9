#include "testfill/progress.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <chrono>

#include "platform/qt_text.h"

namespace testfill {

std::string ProgressPercentText(int position, int lower, int upper) {
    if (upper == lower) return "0%";
    int p = static_cast<int>((static_cast<long long>(position) - lower) * 100 / (upper - lower));
    if (p != 100) p %= 100;
    return std::to_string(p) + "%";
}

namespace {

// Escape cancels like the button; Enter does nothing; closing the window
// from outside only asks to cancel as well.
class ProgressDialog : public QDialog {
  public:
    ProgressDialog(QWidget* owner, std::function<void()> on_cancel)
        : QDialog(owner), on_cancel_(std::move(on_cancel)) {}

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape) {
            on_cancel_();
            return;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
        QDialog::keyPressEvent(e);
    }
    void reject() override { on_cancel_(); }

  private:
    std::function<void()> on_cancel_;
};

// The default Cancel has the focus from the start; Enter pressed there must
// not click it (a mode-2 run would end and lose its output), so the key goes
// on to the window, which does nothing with it.
class CancelButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            e->ignore();
            return;
        }
        QPushButton::keyPressEvent(e);
    }
};

}  // namespace

ClLWProgressDlg::ClLWProgressDlg() = default;

ClLWProgressDlg::~ClLWProgressDlg() { Close(); }

int ClLWProgressDlg::Open(QWidget* owner) {
    owner_ = owner ? owner->window() : nullptr;
    if (owner_ && owner_->isEnabled()) {
        owner_->setEnabled(false);
        owner_disabled_ = 1;
    }
    auto* d = new ProgressDialog(owner_, [this] {
        if (cancel_button_ && cancel_button_->isEnabled()) cancel_ = 1;
    });
    // The window can go without Close: with its owner (whose destroyed signal
    // comes before its children go) or deleted by someone else. Either way
    // nothing here may point at it afterwards, and a living owner is enabled
    // again.
    if (owner_) QObject::connect(owner_, &QObject::destroyed, d, [this] { owner_ = nullptr; });
    QObject::connect(d, &QObject::destroyed, [this] { Forget(); });
    d->setObjectName("8013");
    d->setWindowTitle("Data Generation");
    d->setModal(false);
    status_ = new QLabel("Generating Data", d);
    status_->setObjectName("1043");
    status_->setAlignment(Qt::AlignCenter);
    percent_ = new QLabel(" 0 %", d);
    percent_->setObjectName("1042");
    percent_->setAlignment(Qt::AlignCenter);
    bar_ = new QProgressBar(d);
    bar_->setObjectName("1041");
    bar_->setTextVisible(false);
    bar_->setMinimumWidth(280);
    cancel_button_ = new CancelButton("Cancel", d);
    cancel_button_->setObjectName("2");
    cancel_button_->setDefault(true);
    cancel_button_->setAutoDefault(false);
    QObject::connect(cancel_button_, &QPushButton::clicked, [this] { cancel_ = 1; });
    auto* layout = new QVBoxLayout(d);
    layout->addWidget(status_);
    layout->addWidget(percent_);
    layout->addWidget(bar_);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cancel_button_);
    row->addStretch();
    layout->addLayout(row);
    dialog_ = d;
    bar_->setRange(static_cast<short>(lower_), static_cast<short>(upper_));
    position_ = lower_;
    bar_->setValue(lower_);
    cancel_button_->setEnabled(mode == 2);
    d->show();
    return 1;
}

void ClLWProgressDlg::ProcessMessages() { QCoreApplication::processEvents(); }

void ClLWProgressDlg::SetBounds(int lower, int upper) {
    lower_ = lower;
    upper_ = upper;
    if (bar_) bar_->setRange(static_cast<short>(lower), static_cast<short>(upper));
}

void ClLWProgressDlg::SetIncrement(int step) { step_ = step; }

int ClLWProgressDlg::SetPosition(int position) {
    const int previous = position_;
    position_ = position;
    if (bar_) {
        bar_->setValue(std::clamp(position, bar_->minimum(), bar_->maximum()));
        const QString text = plat::to_qstring(ProgressPercentText(position, lower_, upper_));
        if (percent_->text() != text) percent_->setText(text);
    }
    return previous;
}

int ClLWProgressDlg::MoveTo(int position) {
    ProcessMessages();
    return SetPosition(position);
}

int ClLWProgressDlg::MoveBy(int delta) {
    ProcessMessages();
    return SetPosition(position_ + delta);
}

int ClLWProgressDlg::Advance() {
    ProcessMessages();
    return SetPosition(position_ + step_);
}

void ClLWProgressDlg::ShowText(const std::string& text) {
    if (status_) status_->setText(plat::to_qstring(text));
}

int ClLWProgressDlg::TakeCancelRequest() {
    // Asked after every record: pending messages are taken at most every
    // 10 ms, so that a fast run is not slowed down by the pumping.
    const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
    if (last_pump_ns_ < 0 || now - last_pump_ns_ >= 10000000) {
        last_pump_ns_ = now;
        ProcessMessages();
    }
    const int request = cancel_;
    cancel_ = 0;
    return request;
}

void ClLWProgressDlg::Forget() {
    if (owner_disabled_ && owner_) owner_->setEnabled(true);
    owner_disabled_ = 0;
    owner_ = nullptr;
    dialog_ = nullptr;
    bar_ = nullptr;
    percent_ = nullptr;
    status_ = nullptr;
    cancel_button_ = nullptr;
}

int ClLWProgressDlg::Close() {
    if (!dialog_) return 0;
    QDialog* window = dialog_;
    Forget();
    delete window;
    return 1;
}

}  // namespace testfill
