/*
 * Shows the keys of a data file in three parallel lists, one row for each key, moved together by
 * one scroll bar. OnInitDialog() takes the entries from the analysis table when a data file is
 * open, otherwise from keys and keyCount, and joins the segments of a key into one row. ShowFrom()
 * follows the bar and LineSelected() follows a click in a list. The dialog runs modally through
 * exec() or as a window that ToggleKeyInformation() opens and closes.
 */
#include "select/keyinfodlg.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cstdio>
#include <string>
#include <utility>

#include "layanalyze/layanalyze.h"

namespace editor {
namespace {

constexpr int kShownRows = 14;

QListWidget* KeyList(QWidget* parent, int id) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::number(id));
    // The lists have no vertical bars of their own, because scroll_ has to move all three
    // together.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFont(QFont("Monospace"));
    return list;
}

}  // namespace

ClKeyInfoDlg::ClKeyInfoDlg(CMainDoc* doc, QWidget* parent) : QDialog(parent), doc_(doc) {
    setWindowTitle("Key Information");
    setObjectName("166");  // its help page
    auto* top = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    kinds_ = KeyList(this, 1241);
    duplicates_ = KeyList(this, 1246);
    offsets_ = KeyList(this, 1251);
    kinds_->setFixedWidth(70);
    duplicates_->setFixedWidth(50);
    offsets_->setMinimumWidth(260);
    offsets_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName("1252");
    scroll_->setSingleStep(1);
    scroll_->setPageStep(10);
    // Each list under its heading.
    const std::pair<const char*, QListWidget*> columns[] = {
        {"Key", kinds_}, {"Dup", duplicates_}, {"Position,Length", offsets_}};
    for (const auto& [heading, list] : columns) {
        auto* column = new QVBoxLayout;
        auto* label = new QLabel(heading, this);
        label->setBuddy(list);
        column->addWidget(label);
        column->addWidget(list);
        lists->addLayout(column);
    }
    auto* bar = new QVBoxLayout;
    bar->addSpacing(QFontMetrics(font()).height() + bar->spacing());
    bar->addWidget(scroll_);
    lists->addLayout(bar);
    top->addLayout(lists);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("1");
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("2");
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &ClKeyInfoDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &ClKeyInfoDlg::reject);
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int v) { ShowFrom(v); });
    for (QListWidget* l : {kinds_, duplicates_, offsets_})
        connect(l, &QListWidget::currentRowChanged, this, [this, l] { LineSelected(l); });
}

bool ClKeyInfoDlg::DataFileOpen() const {
    const int mode = doc_->Context()->viewMode;
    return mode == VIEW_MODE_RECORD || mode == VIEW_MODE_TABLE;
}

void ClKeyInfoDlg::OnInitDialog() {
    int count = keyCount;
    const LGKeyEntry* table = keys;
    if (DataFileOpen()) {
        const auto* analysis = static_cast<const LGAnalysisTable*>(doc_->Context()->analysisTable);
        count = analysis ? analysis->keyCount : 0;
        table = analysis ? analysis->keys : nullptr;
    }
    for (QListWidget* l : {kinds_, duplicates_, offsets_}) l->clear();
    rows_ = 0;
    std::string joined;
    std::size_t longest = 0;
    for (int i = 0; table && i < count; ++i) {
        const LGKeyEntry& e = table[i];
        // Segments gather here until the key is complete. Offset 0 with length 5, then offset 10
        // with length 3, gives "1,5/11,3", with positions counted from 1.
        if (!joined.empty()) joined += "/";
        joined += std::to_string(e.offset + 1) + "," + std::to_string(e.length);
        // Flag 0x20 means the next entry continues this key, so no row is added yet. The flags
        // tested below are thus those of the key's last segment.
        if (e.flags & 0x20) continue;
        char kind[16];
        // The first key is "Pri"; later ones take their row index as number, so the third row
        // reads "Sec  2".
        if (rows_ == 0)
            std::snprintf(kind, sizeof kind, "Pri");
        else
            std::snprintf(kind, sizeof kind, "%s%3d", "Sec", rows_);
        kinds_->addItem(kind);
        duplicates_->addItem(e.flags & 0x10 ? "Dup" : "   ");
        offsets_->addItem(QString::fromLatin1(joined.c_str()));
        longest = std::max(longest, joined.size());
        joined.clear();
        ++rows_;
        // An entry without flag 0x01 ends the table even if count is larger.
        if (!(e.flags & 0x01)) break;
    }
    offsets_->setMinimumWidth(std::max(260, static_cast<int>(9 * longest)));
    // Without the block, setRange() could move the value and run ShowFrom(), which would overwrite
    // position_ before it is restored below.
    const QSignalBlocker block(scroll_);
    // Positions count from 1 and the last one leaves 14 rows to show: 20 rows give a range of 1 to
    // 7. Up to 14 rows the range is a single position.
    scroll_->setRange(1, std::max(1, rows_ - 13));
    scroll_->setValue(position_);
    scroll_->setEnabled(rows_ >= 15);
}

QStringList ClKeyInfoDlg::Row(int row) const {
    if (row < 0 || row >= rows_) return {};
    return {kinds_->item(row)->text(), duplicates_->item(row)->text(), offsets_->item(row)->text()};
}

void ClKeyInfoDlg::ShowFrom(int position) {
    position_ = position;
    for (QListWidget* l : {kinds_, duplicates_, offsets_}) {
        if (position - 1 < l->count())
            l->scrollToItem(l->item(position - 1), QAbstractItemView::PositionAtTop);
    }
}

void ClKeyInfoDlg::LineSelected(QListWidget* list) {
    const int line = list->currentRow();
    if (line < 0) return;
    for (QListWidget* l : {kinds_, duplicates_, offsets_}) {
        if (l == list) continue;
        // Setting the row in the other lists would otherwise call this method again for each of
        // them.
        const QSignalBlocker block(l);
        l->setCurrentRow(line);
        l->scrollToItem(l->item(line), QAbstractItemView::PositionAtTop);
    }
    list->scrollToItem(list->item(line), QAbstractItemView::PositionAtTop);
    if (rows_ >= 15) {
        const QSignalBlocker block(scroll_);
        scroll_->setValue(line + 1);
        position_ = scroll_->value();
    }
}

int ClKeyInfoDlg::exec() {
    OnInitDialog();
    return QDialog::exec();
}

// Ends the modeless window. The owner is told first, so its pointer is cleared while the dialog
// still exists; deletion is deferred because a button's click handler may still be running.
void ClKeyInfoDlg::Close() {
    if (openChanged) openChanged(false);
    deleteLater();
}

void ClKeyInfoDlg::accept() {
    if (!isModal() && DataFileOpen()) return Close();
    QDialog::accept();
}

void ClKeyInfoDlg::reject() {
    if (!isModal() && DataFileOpen()) return Close();
    QDialog::reject();
}

// A non-null *window means the window is open, so this call closes it. The callback below keeps
// the window pointer itself, so the variable it points to must outlive the dialog.
void ToggleKeyInformation(CMainDoc* doc, QWidget* frame, ClKeyInfoDlg** window,
                          const std::function<void(bool)>& setChecked) {
    if (*window) {
        ClKeyInfoDlg* open = *window;
        *window = nullptr;
        // Deletion happens later; dropping the callback keeps the old dialog from clearing *window
        // after a new one has been stored there.
        open->openChanged = nullptr;
        open->deleteLater();
        setChecked(false);
        return;
    }
    auto* dlg = new ClKeyInfoDlg(doc, frame);
    dlg->setModal(false);
    dlg->openChanged = [window, setChecked](bool open) {
        if (!open) *window = nullptr;
        setChecked(open);
    };
    // A modeless dialog does not pass through exec(), so the lists are filled here before it is
    // shown.
    dlg->OnInitDialog();
    *window = dlg;
    setChecked(true);
    dlg->show();
    dlg->update();
}

}  // namespace editor
