// The preview's windows. Each byte of a record has its own character cell
// (6 x 12 pixels, 12 x 12 in hexadecimal display); display bytes are CP932
// and become text only here, a kept Shift-JIS pair as one character over its
// two cells.
#include "preview_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <array>
#include <cstring>
#include <new>

#include "convview/convview.h"
#include "hvcommon/message.h"
#include "platform/codepage.h"
#include "platform/process.h"
#include "platform/qt_text.h"

namespace convview {

namespace {

// The 24 pixels hold two bands: tens digits in the upper 12, tick marks of up to 9 pixels at the
// lower edge.
constexpr int kRulerHeight = 24;
constexpr int kNumberWidth = 30;

// The text of each single display byte, made once.
const std::array<QString, 256>& SingleByteTexts() {
    // Built on the first call, so a repaint converts no single bytes, only pairs. The index is the
    // unsigned byte value; a signed char from a row must be cast before it is used here.
    static const std::array<QString, 256> texts = [] {
        std::array<QString, 256> t;
        for (int b = 0; b < 256; ++b) {
            char c = static_cast<char>(b);
            t[static_cast<size_t>(b)] = plat::to_qstring(std::string_view(&c, 1), plat::kCp932);
        }
        return t;
    }();
    return texts;
}

// A fixed-pitch font squeezed or stretched so that one character takes width pixels.
QFont CellFont(int width, bool underline) {
    QFont font("Courier New");
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(PreviewModel::kRowHeight);
    font.setWeight(QFont::Normal);
    font.setUnderline(underline);
    // The width of '0' stands for all characters, which holds for a fixed-pitch font. Stretch is a
    // percentage: an advance of 7 gives 85 for a 6-pixel cell and 171 for a 12-pixel one. An
    // advance of 0 skips the division.
    int advance = QFontMetrics(font).horizontalAdvance('0');
    if (advance > 0 && advance != width)
        font.setStretch(std::clamp(100 * width / advance, 1, 4000));
    return font;
}

// The ruler and the record numbers: light gray, painted from the frame's model.
class MarginWidget : public QWidget {
  public:
    MarginWidget(PreviewFrame* frame, const char* name) : QWidget(frame), frame_(frame) {
        setObjectName(name);
        // Qt fills the widget with the palette's Window color before each paintEvent, so the
        // subclasses draw only their marks and never erase old ones.
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::lightGray);
        setPalette(p);
    }

  protected:
    PreviewFrame* frame_;
};

class RulerWidget : public MarginWidget {
  public:
    explicit RulerWidget(PreviewFrame* frame) : MarginWidget(frame, "HVPRHEAD") {
        setFixedHeight(kRulerHeight);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The digits stay 6 pixels wide in hexadecimal display too; there each is centered in its
        // 12-pixel cell.
        painter.setFont(CellFont(6, false));
        const PreviewModel& m = frame_->model();
        const int cell = m.CellWidth();
        const int bottom = height() - 1;
        // Cells line up with the data window's viewport, inside its frame.
        const int x0 = frame_->data()->viewport()->mapTo(frame_, QPoint(0, 0)).x() -
                       mapTo(frame_, QPoint(0, 0)).x();
        // Columns are counted from 0 at the start of the record, not at the window's edge. With
        // left 7 and 6-pixel cells, c = 3 is column 10: a 9-pixel tick at x0 + 18 with the label
        // "1".
        for (int c = 0; c <= m.visibleColumns(); ++c) {
            int column = m.left() + c;
            int x = x0 + c * cell;
            int tick = column % 10 == 0 ? 9 : column % 5 == 0 ? 7 : 5;
            painter.drawLine(x, bottom, x, bottom - tick + 1);
            if (column % 10 != 0) continue;
            // The label is the column divided by ten, one digit per cell from the tick rightward,
            // so column 120 shows "1" and "2" over columns 120 and 121.
            QString digits = QString::number(column / 10);
            for (int d = 0; d < digits.size(); ++d) {
                painter.drawText(QRect(x + d * cell, 0, cell, PreviewModel::kRowHeight),
                                 Qt::AlignCenter, digits.mid(d, 1));
            }
        }
    }
};

class NumberWidget : public MarginWidget {
  public:
    explicit NumberWidget(PreviewFrame* frame) : MarginWidget(frame, "HVPRREC") {
        setFixedWidth(kNumberWidth);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(CellFont(6, false));
        const PreviewModel& m = frame_->model();
        // Rows line up with the data window's viewport, below its frame.
        const int y0 = frame_->data()->viewport()->mapTo(frame_, QPoint(0, 0)).y() -
                       mapTo(frame_, QPoint(0, 0)).y();
        // HasRecord tests against the fixed count of 100, not against the entries found in the
        // index, so numbers run to 100 even beside empty rows. That bound also keeps the text at
        // four characters, 24 of the 30 pixels.
        for (int i = 0; i < m.visibleRows() && m.HasRecord(i); ++i) {
            char text[16];
            std::snprintf(text, sizeof text, "%3d ", m.top() + i + 1);
            // One character per 6-pixel cell, as in the data window.
            const int y = y0 + i * m.RowPitch();
            for (int c = 0; text[c]; ++c) {
                painter.drawText(QRect(c * 6, y, 6, PreviewModel::kRowHeight), Qt::AlignCenter,
                                 QString(QChar(text[c])));
            }
        }
    }
};

}  // namespace

// ---- the data window --------------------------------------------------------

PreviewDataView::PreviewDataView(PreviewFrame* frame, PreviewModel* model)
    : QAbstractScrollArea(frame), frame_(frame), model_(model) {
    setObjectName("HVPRDATA");
    setFrameShape(QFrame::Box);
    // With both bars always shown, a change of range cannot show or hide a bar. Otherwise the
    // viewport would change size inside SyncBars and resizeEvent would start another Refresh.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setAutoFillBackground(true);
    // Only the viewport's palette turns white. The grid pen in paintEvent takes its color from the
    // view's own palette, which is left alone.
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(p);
    setFocusPolicy(Qt::StrongFocus);
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        // The frame's arrow and page keys use these steps as well: a page is always ten records,
        // whatever the window's height.
        bar->setSingleStep(1);
        bar->setPageStep(10);
    }
}

// Copies the model's ranges and positions to the bars. setRange and setValue can each call
// scrollContentsBy; without the flag, the first bar's change would run MoveTo with the other bar's
// old value and overwrite the model's position.
void PreviewDataView::SyncBars() {
    syncing_ = true;
    verticalScrollBar()->setRange(0, model_->verticalMax());
    verticalScrollBar()->setValue(model_->top());
    horizontalScrollBar()->setRange(0, model_->horizontalMax());
    horizontalScrollBar()->setValue(model_->left());
    syncing_ = false;
}

// The order matters: Layout sets the row count and clamps the positions, Fill reads rows by them,
// and SyncBars then shows the clamped result.
void PreviewDataView::Refresh() {
    model_->Layout(viewport()->width(), viewport()->height(), false);
    model_->Fill();
    SyncBars();
    viewport()->update();
    frame_->UpdateMargins();
}

// Bar movements and the Home and End keys both end up here. ScrollTo clamps the positions and
// reads the rows, so callers may pass any values and need no Fill.
void PreviewDataView::MoveTo(int top, int left) {
    model_->ScrollTo(top, left);
    SyncBars();
    viewport()->update();
    frame_->UpdateMargins();
}

void PreviewDataView::SetGrid(int spacing) {
    grid_ = spacing;
    Refresh();
}

// The distances are ignored because the bars already hold the new absolute positions. Nothing is
// shifted on screen; the whole viewport is redrawn from the model.
void PreviewDataView::scrollContentsBy(int, int) {
    if (syncing_) return;
    MoveTo(verticalScrollBar()->value(), horizontalScrollBar()->value());
}

void PreviewDataView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Refresh();
}

// The base class is not called, since it would move the bars itself. An ignored event climbs
// through the parent widgets to PreviewFrame::keyPressEvent.
void PreviewDataView::keyPressEvent(QKeyEvent* event) {
    // The frame handles the keys.
    event->ignore();
}

// Draws from the rows cached by the last Fill and never touches the file. Column c of a row is
// byte left + c of its record, for the characters and the hexadecimal digits alike.
void PreviewDataView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const PreviewModel& m = *model_;
    const int cell = m.CellWidth();
    const int h = viewport()->height();
    if (grid_ > 0) {
        painter.setPen(QPen(palette().color(QPalette::Button), 1, Qt::SolidLine));
        for (int c = 0; c <= m.visibleColumns(); ++c) {
            // Lines belong to record columns, so they move with the text: with left 7 and spacing
            // 10 the first line is at c = 3.
            if ((m.left() + c) % grid_ == 0) painter.drawLine(c * cell, 0, c * cell, h);
        }
    }
    painter.setPen(Qt::black);
    const auto& singles = SingleByteTexts();
    for (int i = 0; i < m.visibleRows() && m.HasRecord(i); ++i) {
        const std::string& row = m.Row(i);
        if (row.empty()) continue;
        const int y = i * m.RowPitch();
        // Pairs are recognized from the left column on, not from the record's start, so scrolling
        // into the middle of a pair can change how the bytes at the edge appear.
        const std::string shown = DisplayBytes(row);
        // Set again for each row, because the hexadecimal part below leaves its own font in the
        // painter.
        painter.setFont(frame_->CharFont());
        for (size_t c = 0; c < shown.size(); ++c) {
            const int x = static_cast<int>(c) * cell;
            if (StartsPair(shown, c)) {
                painter.drawText(
                    QRect(x, y, 2 * cell, PreviewModel::kRowHeight),
                    Qt::AlignCenter | Qt::TextDontClip,
                    plat::to_qstring(std::string_view(shown).substr(c, 2), plat::kCp932));
                // Steps over the second byte, which may itself lie in the lead range and would
                // otherwise start a false pair.
                ++c;
                continue;
            }
            painter.drawText(QRect(x, y, cell, PreviewModel::kRowHeight),
                             Qt::AlignCenter | Qt::TextDontClip,
                             singles[static_cast<unsigned char>(shown[c])]);
        }
        if (!m.hex()) continue;
        painter.setFont(frame_->HexFont());
        const int half = cell / 2;
        // The digits come from row, not shown, so a byte displayed as 0xA5 still gives its real
        // value.
        for (size_t c = 0; c < row.size(); ++c) {
            char digits[3];
            // Without the unsigned cast, a byte such as 0x81 could be extended to FFFFFF81 and cut
            // to "FF" by the three-byte buffer.
            std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(row[c]));
            const int x = static_cast<int>(c) * cell;
            for (int d = 0; d < 2; ++d) {
                painter.drawText(QRect(x + d * half, y + PreviewModel::kRowHeight, half,
                                       PreviewModel::kRowHeight),
                                 Qt::AlignCenter | Qt::TextDontClip, QString(QChar(digits[d])));
            }
        }
    }
}

// ---- the frame --------------------------------------------------------------

PreviewFrame::PreviewFrame(QWidget* owner, std::string dataPath, std::string indexPath,
                           std::string errorPath, std::string helpPath,
                           const tagREGIST_INF& settings)
    : QMainWindow(owner, Qt::Window),
      errorPath_(std::move(errorPath)),
      helpPath_(std::move(helpPath)),
      settings_(settings) {
    setObjectName("Vesna Converter Preview function");
    setWindowTitle("Vesna Converter Preview function");
    // Closing deletes the frame, and its destroyed signal ends the event loop in HVprview. Without
    // this attribute that call would not return after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::lightGray);
    setPalette(p);
    MakeFonts();

    QMenuBar* bar = menuBar();
    bar->setObjectName("105");
    QMenu* file = bar->addMenu("&File");
    QAction* exit = file->addAction("&Exit", this, &QWidget::close);
    exit->setObjectName("1001");
    QMenu* option = bar->addMenu("&Option");
    QAction* hex = option->addAction("&HEX Display", this, [this] { ToggleHex(); });
    hex->setObjectName("1004");
    hex->setCheckable(true);
    QMenu* grid = option->addMenu("&Column Grid Lines");
    auto* gridGroup = new QActionGroup(this);
    struct GridItem {
        const char* text;
        int id;
        int spacing;
    };
    for (GridItem item :
         {GridItem{"Every 1&0 Columns", 1006, 10}, GridItem{"Every &5 Columns", 1007, 5},
          GridItem{"Every &1 Column", 1008, 1}, GridItem{"&Hide", 1009, 0}}) {
        QAction* a =
            grid->addAction(item.text, this, [this, s = item.spacing] { data_->SetGrid(s); });
        a->setObjectName(QString::number(item.id));
        a->setCheckable(true);
        // Must agree with the initial grid_ of PreviewDataView, which is 10. The action group then
        // keeps one item checked at a time.
        a->setChecked(item.spacing == 10);
        gridGroup->addAction(a);
    }
    QAction* errors =
        option->addAction("Display Conversion &Errors", this, [this] { ShowErrors(); });
    errors->setObjectName("1002");
    errors->setEnabled(!errorPath_.empty());
    QMenu* help = bar->addMenu("&Help");
    help->addAction("&Preview function Help", this, [this] { ShowHelp(); })->setObjectName("9");

    auto* central = new QWidget(this);
    auto* layout = new QGridLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ruler_ = new RulerWidget(this);
    numbers_ = new NumberWidget(this);
    data_ = new PreviewDataView(this, &model_);
    layout->addWidget(ruler_, 0, 1);
    layout->addWidget(numbers_, 1, 0);
    layout->addWidget(data_, 1, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
    setCentralWidget(central);
    resize(640, 480);

    // Open reports its own failure and leaves the data file closed. The window still appears, and
    // later Fill calls give empty rows.
    if (model_.Open(this, dataPath, indexPath)) {
        // These first ranges reach only the model. The bars take over its values at the next
        // Refresh, which calls Layout with opening false and so computes the ranges anew.
        model_.Layout(data_->viewport()->width(), data_->viewport()->height(), true);
        model_.Fill();
    }
    data_->setFocus();
}

PreviewFrame::~PreviewFrame() = default;

// Must run again after each change of display, as the character font follows the cell width. The
// digit font stays at 6 pixels because two digits share a 12-pixel cell.
void PreviewFrame::MakeFonts() {
    charFont_ = CellFont(model_.CellWidth(), false);
    hexFont_ = CellFont(6, true);
}

void PreviewFrame::UpdateMargins() {
    // Both pointers are null until the constructor has made the margins.
    if (ruler_) ruler_->update();
    if (numbers_) numbers_->update();
}

// SetHex comes first since MakeFonts and Refresh both read the new cell width. A 600-pixel
// viewport goes from 100 full columns to 50.
void PreviewFrame::ToggleHex() {
    model_.SetHex(!model_.hex());
    MakeFonts();
    // setChecked does not emit triggered, the signal the menu command is connected to, so this
    // does not call ToggleHex again.
    if (auto* a = findChild<QAction*>("1004")) a->setChecked(model_.hex());
    data_->Refresh();
}

void PreviewFrame::ShowErrors() {
    if (errorPath_.empty()) return;
    char viewer[HV_MAX_PATH] = {};
    HVGetErrViewer(this, viewer);
    if (plat::show_file(viewer, errorPath_) != 0) HVMessageBox(this, 41, nullptr);
}

void PreviewFrame::ShowHelp() {
    // A help path without a slash, the empty one included, is never opened and goes straight to
    // the message.
    if (helpPath_.find('/') == std::string::npos || plat::open_document(helpPath_) != 0) {
        HVMessageBox(this, 216, nullptr);
    }
}

void PreviewFrame::keyPressEvent(QKeyEvent* event) {
    const PreviewModel& m = model_;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    QScrollBar* v = data_->verticalScrollBar();
    QScrollBar* h = data_->horizontalScrollBar();
    switch (event->key()) {
        case Qt::Key_Escape:
            close();
            return;
        case Qt::Key_PageUp:
            // A moved bar calls scrollContentsBy and through it MoveTo. At the end of its range
            // the value stays the same, so nothing is read or repainted.
            v->triggerAction(QAbstractSlider::SliderPageStepSub);
            return;
        case Qt::Key_PageDown:
            v->triggerAction(QAbstractSlider::SliderPageStepAdd);
            return;
        case Qt::Key_Up:
            v->triggerAction(QAbstractSlider::SliderSingleStepSub);
            return;
        case Qt::Key_Down:
            v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            return;
        case Qt::Key_Left:
            h->triggerAction(QAbstractSlider::SliderSingleStepSub);
            return;
        case Qt::Key_Right:
            h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            return;
        case Qt::Key_Home:
            // Home and End change the column and, with Ctrl, the record too. One MoveTo sets both,
            // so the rows are read once.
            data_->MoveTo(ctrl ? 0 : m.top(), 0);
            return;
        case Qt::Key_End:
            data_->MoveTo(ctrl ? m.verticalMax() : m.top(), m.horizontalMax());
            return;
        default:
            QMainWindow::keyPressEvent(event);
    }
}

}  // namespace convview

// ---- the entry point --------------------------------------------------------

extern "C" int HVprview(void* owner, const char* dataFile, const char* indexFile,
                        const char* errorFile, const char* helpFile,
                        const tagREGIST_INF* settings) try {
    // The cast gives null both without an application object and with a plain QCoreApplication,
    // which cannot show widgets.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app == nullptr || dataFile == nullptr || indexFile == nullptr) {
        // No window can be made outside a window program.
        HVMessageBox(owner, 240, nullptr);
        return -1;
    }
    tagREGIST_INF copy{};
    if (settings) std::memcpy(&copy, settings, sizeof copy);
    // The frame deletes itself on close, so it is not freed here. Null optional paths become "",
    // because a std::string must not be built from a null pointer.
    auto* frame =
        new convview::PreviewFrame(static_cast<QWidget*>(owner), dataFile, indexFile,
                                   errorFile ? errorFile : "", helpFile ? helpFile : "", copy);
    QEventLoop loop;
    // Connected before the window is shown, so no close can be missed. The call blocks until the
    // frame is destroyed and returns 0 even if the files could not be opened, which Open has
    // already reported.
    QObject::connect(frame, &QObject::destroyed, &loop, &QEventLoop::quit);
    frame->show();
    loop.exec();
    return 0;
} catch (const std::bad_alloc&) {
    return -1;
}
