// The progress window of an interactive run: the input's name, the bytes and
// percent done, a bar, the running error count and an Abort button. The record
// loop updates it after every record and dispatches pending window events, so
// the caller's windows stay alive and Abort can be pressed.
//
// The window exists only inside a window program (a Qt application object is
// there); a run that asks for it without one runs as a batch run does.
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

#include "hvcommon/message.h"
#include "platform/qt_text.h"
#include "run.h"

namespace convcore {

namespace {

class ProgressDialog : public QDialog {
  public:
    explicit ProgressDialog(const QString& inputName) {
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
        if (percent < 0) {
            bytes_->setText(QString("%1 bytes").arg(processed));
            bar_->hide();
            percent_->hide();
        } else {
            percent_->setText(QString("%1 %").arg(percent));
            bytes_->setText(QString("%1 / %2 bytes").arg(processed).arg(total));
            bar_->setValue(static_cast<int>(std::min<long>(percent, 100)));
        }
        errorCount_->setText(QString::number(errors));
    }

  protected:
    void closeEvent(QCloseEvent* event) override {
        // Closing the window aborts without a question.
        Run().abort = true;
        event->accept();
        deleteLater();
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) return;  // Cancel does nothing
        QDialog::keyPressEvent(event);
    }
    void reject() override {}

  private:
    void AskAbort() {
        if (HVMessageBox(this, 6, nullptr) == HV_IDNO) return;
        Run().abort = true;
        hide();
        deleteLater();
    }

    QLabel* name_;
    QLabel* bytes_;
    QLabel* errorCount_;
    QProgressBar* bar_;
    QLabel* percent_;
};

QPointer<ProgressDialog> g_window;
int64_t g_lastShown = 0;

long PercentOf(int64_t processed, int64_t total) {
    int64_t unit = total < 100 ? 1 : total / 100;
    return static_cast<long>(processed / unit);
}

}  // namespace

bool CreateProgress(HVConvInfo* job) {
    g_window = nullptr;
    g_lastShown = 0;
    if (QApplication::instance() == nullptr) return true;  // no window program
    auto* dialog = new ProgressDialog(plat::to_qstring(job->in.fileName));
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setModal(false);
    dialog->Show(0, 0, Run().totalSize, 0);
    dialog->show();
    g_window = dialog;
    QApplication::processEvents();
    return true;
}

int PumpProgress() {
    RunState& run = Run();
    if (g_window != nullptr && !run.abort) {
        const int64_t processed = run.bytesProcessed;
        if (!run.sizeKnown) {
            g_lastShown = processed;
            g_window->Show(-1, processed, 0, run.totalErrors);
        } else {
            long percent = PercentOf(processed, run.totalSize);
            long last = PercentOf(g_lastShown, run.totalSize);
            if (percent >= last + 5 || processed - g_lastShown >= 100000) {
                g_lastShown = processed;
                g_window->Show(percent, processed, run.totalSize, run.totalErrors);
            }
        }
    }
    if (QApplication::instance() != nullptr) QApplication::processEvents();
    return run.abort ? 1 : 0;
}

void FinishProgress(bool normalEnd) {
    RunState& run = Run();
    if (g_window == nullptr) return;
    if (normalEnd) {
        g_window->Show(100, run.totalSize, run.totalSize, run.totalErrors);
        QApplication::processEvents();
    }
    delete g_window.data();
    g_window = nullptr;
}

// For tests: the window of the running conversion, or null.
QWidget* ProgressWindow() {
    return g_window.data();
}

}  // namespace convcore
