// The progress window (see progress_window.h). The engine calls the handler
// after every record; the window updates its figures when the engine says so
// and dispatches pending window events, so the caller's windows stay alive and
// Abort can be pressed.
#include "convprogress/progress_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt_path.h"

namespace convcore {

namespace {

// Implements the progress handler as one non-modal Qt dialog plus four free functions, collected
// in kHandler, that share g_window. Open creates the dialog and must come first; Show passes
// figures to it, Dispatch lets Qt handle clicks, and Close destroys it. User actions go back to
// the engine through the HVProgressControl given to Open. The dialog may delete itself in mid-run,
// and the QPointer then turns null, so later figures are dropped.
class ProgressDialog : public QDialog {
  public:
    // The owner window becomes the Qt parent and destroys the dialog if it goes first. The control
    // block is kept by pointer, so it must outlive the dialog.
    ProgressDialog(const QString& inputName, const HVProgressControl* control)
        : QDialog(static_cast<QWidget*>(control->owner)), control_(control) {
        setObjectName("102");
        setWindowTitle("Vesna Converter");
        auto* layout = new QVBoxLayout(this);
        auto* top = new QHBoxLayout;
        top->addWidget(new QLabel("Converting", this));
        name_ = new QLabel(inputName, this);
        name_->setObjectName("1004");
        name_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        top->addWidget(name_, 1);
        layout->addLayout(top);
        bytes_ = new QLabel(this);
        bytes_->setObjectName("1003");
        layout->addWidget(bytes_);
        auto* errors = new QHBoxLayout;
        errors->addWidget(new QLabel("Error :", this));
        errorCount_ = new QLabel("0", this);
        errorCount_->setObjectName("1006");
        errors->addWidget(errorCount_, 1);
        layout->addLayout(errors);
        auto* bar = new QHBoxLayout;
        bar_ = new QProgressBar(this);
        bar_->setObjectName("1000");
        bar_->setRange(0, 100);
        bar_->setTextVisible(false);
        bar->addWidget(bar_, 1);
        percent_ = new QLabel("0 %", this);
        percent_->setObjectName("1002");
        // Room for the widest usual text keeps the bar from changing width between "9 %" and "100
        // %".
        percent_->setMinimumWidth(percent_->fontMetrics().horizontalAdvance("100 %") + 4);
        bar->addWidget(percent_);
        layout->addLayout(bar);
        auto* abort = new QPushButton("&Abort", this);
        abort->setObjectName("1005");
        abort->setDefault(true);
        layout->addWidget(abort, 0, Qt::AlignHCenter);
        connect(abort, &QPushButton::clicked, this, [this]() { AskAbort(); });
        setMinimumWidth(360);
    }

    // Fills the controls for percent (negative: unknown total).
    void Show(long percent, int64_t processed, int64_t total, int64_t errors) {
        // Without a total neither bar nor percent has a meaning; once hidden here they stay hidden
        // for this dialog.
        if (percent < 0) {
            bytes_->setText(QString("%1 bytes").arg(processed));
            bar_->hide();
            percent_->hide();
        } else {
            percent_->setText(QString("%1 %").arg(percent));
            bytes_->setText(QString("%1 / %2 bytes").arg(processed).arg(total));
            // QProgressBar ignores values outside its range, so 104 is drawn as a full bar while
            // the label still says "104 %".
            bar_->setValue(static_cast<int>(std::min<long>(percent, 100)));
        }
        errorCount_->setText(QString::number(errors));
    }

  protected:
    void closeEvent(QCloseEvent* event) override {
        // Closing the window aborts without a question.
        control_->abort();
        event->accept();
        // The dialog is still inside its own event handler, so deletion has to wait.
        deleteLater();
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) return;  // Cancel does nothing
        QDialog::keyPressEvent(event);
    }
    // QDialog's own reject would hide the window while the conversion runs on.
    void reject() override {}

  private:
    void AskAbort() {
        // Zero means the user chose to go on, and the window stays.
        if (control_->confirmAbort(this) == 0) return;
        hide();
        deleteLater();
    }

    const HVProgressControl* control_;
    QLabel* name_;
    QLabel* bytes_;
    QLabel* errorCount_;
    QProgressBar* bar_;
    QLabel* percent_;
};

QPointer<ProgressDialog> g_window;

int32_t Open(void*, const char* inputName, int64_t totalSize, const HVProgressControl* control) {
    // Cleared before the early return, so a run without a window cannot update the dialog of an
    // earlier one.
    g_window = nullptr;
    if (QApplication::instance() == nullptr) return 1;  // no window program
    auto* dialog = new ProgressDialog(plat::path_to_qstring(inputName), control);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setModal(false);
    dialog->Show(0, 0, totalSize, 0);
    dialog->show();
    g_window = dialog;
    // Lets the window paint before the first record is converted.
    QApplication::processEvents();
    return 1;
}

void Show(void*, int32_t percent, int64_t processed, int64_t totalSize, int64_t errors) {
    if (g_window != nullptr) g_window->Show(percent, processed, totalSize, errors);
}

void Dispatch(void*) {
    if (QApplication::instance() != nullptr) QApplication::processEvents();
}

void Close(void*) {
    // Deleted at once, so no later click can reach control_; deleting null does nothing if the
    // user closed the window earlier.
    delete g_window.data();
    g_window = nullptr;
}

constexpr HVProgressHandler kHandler{nullptr, Open, Show, Dispatch, Close};

}  // namespace

QWidget* ProgressWindow() {
    return g_window.data();
}

}  // namespace convcore

extern "C" const HVProgressHandler* HVProgressWindowHandler(void) {
    return &convcore::kHandler;
}
