/*
 * Lets the user choose which items of a record layout are displayed and hands their numbers to
 * LGModItm. exec() loads the layouts through OnInitDialog(); a change of format or of the OCCURS
 * box refills the list. lines_ runs parallel to the list rows, so one row number indexes both.
 * filling_ marks selection changes made by the code, which SelectionChanged() must not take for
 * the user's. accept() adds the key items of an indexed file, refuses overlapping items and then
 * stores the choice.
 */
#include "select/itemselectdlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "areakeep/areakeep.h"
#include "editor/messages.h"
#include "editor/records.h"
#include "itemconv/itemconv.h"
#include "platform/message.h"
#include "platform/qt_text.h"
#include "select/dialogcontrols.h"

namespace editor {
namespace {

constexpr int kIndexedFile = 3;
constexpr int kUnicode = 3;

}  // namespace

ClItemSelectDlg::ClItemSelectDlg(tagDATAFILE_INF* ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
    setObjectName("139");  // its help page
    setWindowTitle("Select Items");
    auto* top = new QVBoxLayout(this);
    auto* formatRow = new QHBoxLayout;
    auto* formatLabel = new QLabel("Record &Format", this);
    formatLabel->setObjectName("1113");
    format_ = new QComboBox(this);
    format_->setObjectName("1026");
    formatLabel->setBuddy(format_);
    formatRow->addWidget(formatLabel);
    formatRow->addWidget(format_, 1);
    top->addLayout(formatRow);
    occurs_ = new QCheckBox("Show &OCCURS Items", this);
    occurs_->setObjectName("1037");
    top->addWidget(occurs_);
    auto* box = new QGroupBox("&Select Items to be Displayed", this);
    auto* boxLayout = new QGridLayout(box);
    const char* headings[] = {"Level", "Offset", "Description", "Item Name"};
    const int headingIds[] = {1158, 1439, 1236, 1159};
    auto* headingRow = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        auto* h = new QLabel(headings[i], box);
        h->setObjectName(QString::number(headingIds[i]));
        headingRow->addWidget(h, i == 3 ? 1 : 0);
        if (i < 3) headingRow->addSpacing(i == 2 ? 40 : 20);
    }
    list_ = new QListWidget(box);
    list_->setObjectName("1154");
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    // Each row is a single line of text, so its columns can line up only in a fixed-pitch font.
    // The style hint lets Qt fall back on another typewriter font.
    QFont fixed("Monospace");
    fixed.setStyleHint(QFont::TypeWriter);
    list_->setFont(fixed);
    list_->setMinimumSize(560, 260);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* reset = DialogButton(box, "&Reset", 1033);
    boxLayout->addLayout(headingRow, 0, 0);
    boxLayout->addWidget(list_, 1, 0);
    boxLayout->addWidget(reset, 1, 1, Qt::AlignTop);
    top->addWidget(box);
    auto* buttons = new QHBoxLayout;
    auto* ok = DialogButton(this, "OK", 1);
    ok->setDefault(true);
    auto* cancel = DialogButton(this, "Cancel", 2);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(DialogButton(this, "Help", -7866));
    top->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &ClItemSelectDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(reset, &QPushButton::clicked, list_, &QListWidget::clearSelection);
    // clicked comes from the user, not from setChecked(), so SetOccursBox() does not refill the
    // list by itself. A refill from here starts with nothing selected, as SelectCurrentSelection()
    // is not called.
    connect(occurs_, &QCheckBox::clicked, this, [this] { FillList(); });
    connect(format_, &QComboBox::currentIndexChanged, this, &ClItemSelectDlg::FormatChanged);
    connect(list_, &QListWidget::itemSelectionChanged, this, &ClItemSelectDlg::SelectionChanged);
}

// Returns null without a table or with an index out of range, such as the -1 an empty combo box
// reports. Callers must test for it.
LGRecordLayout* ClItemSelectDlg::Layout() const {
    if (!table_ || layoutIndex_ < 0 || layoutIndex_ >= table_->layoutCount) return nullptr;
    return table_->layouts[layoutIndex_];
}

bool ClItemSelectDlg::ShowsOccurrences() const {
    return occurs_->isChecked();
}

namespace {
bool HasOccursItems(const LGRecordLayout* layout) {
    for (const LGItem* it = layout ? layout->items : nullptr; it; it = it->next)
        if (it->occursMark == '1') return true;
    return false;
}
}  // namespace

// Has to run before FillList(), which reads the box to decide between plain items and single
// occurrences. With a null layout HasOccursItems() gives false, so the && below does not reach the
// pointer.
void ClItemSelectDlg::SetOccursBox() {
    const LGRecordLayout* layout = Layout();
    const bool has = HasOccursItems(layout);
    occurs_->setEnabled(has);
    occurs_->setChecked(has && layout->expandedSelected != 0);
}

void ClItemSelectDlg::FillList() {
    filling_ = true;
    list_->clear();
    lines_.clear();
    LGRecordLayout* layout = Layout();
    const bool occurrences = ShowsOccurrences();
    if (layout && occurrences) {
        // Both branches start at the second entry. The first one stands for the record itself,
        // whose name OnInitDialog() puts in the format box.
        const LGExpandedItem* first = layout->expanded;
        for (const LGExpandedItem* e = first ? first->next : nullptr; e; e = e->next)
            lines_.push_back({e->itemNumber, e->item, e, e->offset});
    } else if (layout) {
        const LGItem* first = layout->items;
        for (const LGItem* it = first ? first->next : nullptr; it; it = it->next)
            lines_.push_back({it->itemNumber, it, nullptr, it->offset});
    }
    for (const ItemLine& l : lines_) {
        const std::string text = MakeItemLine(l, occurrences);
        auto* row = new QListWidgetItem(plat::to_qstring(text), list_);
        row->setData(Qt::UserRole, QByteArray::fromStdString(text));
    }
    // Row numbers from the old list mean nothing in the new one. With firstChange_ set, the next
    // change by the user just records its row and cannot extend a range.
    previousCaret_ = currentCaret_ = -1;
    firstChange_ = true;
    filling_ = false;
}

// Expects lines_ and the list to be filled already. The layout stores item numbers, not rows, so
// each number is looked up in lines_; one without a line is passed over, and several lines with
// the same number are all selected.
void ClItemSelectDlg::SelectCurrentSelection() {
    const LGRecordLayout* layout = Layout();
    if (!layout || !layout->selected) return;
    filling_ = true;
    for (int i = 0; i < layout->selectedCount; ++i) {
        for (std::size_t n = 0; n < lines_.size(); ++n) {
            if (lines_[n].number == layout->selected[i])
                list_->item(static_cast<int>(n))->setSelected(true);
        }
    }
    filling_ = false;
}

void ClItemSelectDlg::OnInitDialog() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    table_ = static_cast<LGAnalysisTable*>(ctx_->analysisTable);
    layoutIndex_ = table_ ? table_->layoutIndex : 0;
    {
        // clear(), addItem() and setCurrentIndex() would otherwise emit currentIndexChanged and
        // run FormatChanged() on a half-filled box. The list is filled once, further down.
        const QSignalBlocker block(format_);
        format_->clear();
        for (int i = 0; table_ && i < table_->layoutCount; ++i) {
            const LGItem* record = table_->layouts[i]->items;
            // The length is capped at kItemNameRoom so that the copy stays within the name field.
            // A layout without items still gets an entry, with an empty name, which keeps the box
            // index equal to the layout index.
            std::string name =
                record ? std::string(record->name, static_cast<std::size_t>(
                                                       std::min(record->nameLength, kItemNameRoom)))
                       : std::string();
            format_->addItem(plat::to_qstring(name));
        }
        format_->setCurrentIndex(layoutIndex_);
    }
    formatName_ = plat::from_qstring(format_->currentText());
    format_->setEnabled(ctx_->InCodeMode != kUnicode);
    SetOccursBox();
    FillList();
    SelectCurrentSelection();
    QApplication::restoreOverrideCursor();
}

void ClItemSelectDlg::FormatChanged() {
    const std::string name = plat::from_qstring(format_->currentText());
    // Layouts can share a name, so the index must match as well before the change is ignored.
    if (name == formatName_ && format_->currentIndex() == layoutIndex_) return;
    formatName_ = name;
    layoutIndex_ = format_->currentIndex();
    SetOccursBox();
    FillList();
    SelectCurrentSelection();
}

// Adds range selection with Shift, which the list's MultiSelection mode does not offer for clicks.
// A click on row 2 followed by a Shift click on row 5 selects rows 2 to 5; going from 5 up to 2
// gives the same range.
void ClItemSelectDlg::SelectionChanged() {
    if (filling_) return;
    previousCaret_ = currentCaret_;
    currentCaret_ = list_->currentRow();
    if (firstChange_) {
        firstChange_ = false;
        return;
    }
    if (!(QApplication::keyboardModifiers() & Qt::ShiftModifier) || previousCaret_ < 0 ||
        currentCaret_ < 0)
        return;
    // Each setSelected() below emits the signal again; the flag makes those nested calls return
    // before they move the remembered rows.
    filling_ = true;
    const int from = std::min(previousCaret_, currentCaret_),
              to = std::max(previousCaret_, currentCaret_);
    for (int i = from; i <= to; ++i) list_->item(i)->setSelected(true);
    filling_ = false;
}

int ClItemSelectDlg::exec() {
    OnInitDialog();
    return QDialog::exec();
}

void ClItemSelectDlg::accept() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor on every return path of this method.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    ctx_->messageText[0] = '\0';
    const int expanded = ShowsOccurrences() ? 1 : 0;
    std::vector<int> picked;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->isSelected()) picked.push_back(i);
    // Key items of an indexed file always stay displayed.
    if (ctx_->organization == kIndexedFile && !picked.empty() && table_ && table_->keys) {
        std::vector<std::pair<int, int>> segments;
        // Collects the segments of the first key. An entry flagged LG_KEY_SAME_KEY is continued by
        // the next one, and the first entry without the flag ends the key.
        for (int k = 0; k < table_->keyCount; ++k) {
            segments.push_back({table_->keys[k].offset, table_->keys[k].length});
            if (!(table_->keys[k].flags & LG_KEY_SAME_KEY)) break;
        }
        for (std::size_t n = 0; n < lines_.size(); ++n) {
            const ItemLine& l = lines_[n];
            if (l.Group()) continue;
            for (auto [from, length] : segments) {
                // Tests two half-open ranges for a shared byte. For a segment at offset 0 with
                // length 10, an item at 8 with length 4 is added since 8 < 10 and 0 < 12; an item
                // at 10 is not.
                if (l.offset < from + length && from < l.offset + l.item->length) {
                    list_->item(static_cast<int>(n))->setSelected(true);
                    if (std::find(picked.begin(), picked.end(), static_cast<int>(n)) ==
                        picked.end())
                        picked.push_back(static_cast<int>(n));
                }
            }
        }
        // Key rows were appended at the end; sorting restores list order for the numbers written
        // to the area.
        std::sort(picked.begin(), picked.end());
    }
    if (picked.empty()) {
        // An empty choice is stored as a count of 0 with no area. The key step above skips this
        // case, so clearing the list does not bring the key items back.
        if (LGModItm(ctx_, layoutIndex_, expanded, 0, 0, nullptr) < 0)
            ShowMessage(ctx_, 44, -4, kMessageError);
        QDialog::accept();
        return;
    }
    int32_t handle = 0;
    // Four bytes for each int32_t item number, so three items take 12. The overlap exit below must
    // free the area, as it leaves before LGModItm gets it.
    auto* area = static_cast<int32_t*>(LKGetArea(static_cast<int32_t>(4 * picked.size()), &handle));
    if (!area) {
        ShowMessage(ctx_, 73, -3, kMessageError);
        return;
    }
    std::vector<ItemLine> chosen;
    for (std::size_t i = 0; i < picked.size(); ++i) {
        chosen.push_back(lines_[static_cast<std::size_t>(picked[i])]);
        area[i] = chosen.back().number;
    }
    const bool unicode = ctx_->InCodeMode == kUnicode;
    // Returns at the first group or excluded item, so the user sees one message however many there
    // are. It informs and does not stop the choice from being stored.
    auto warnUnicode = [&] {
        for (const ItemLine& l : chosen) {
            if (l.Group() || l.Excluded()) {
                ShowMessage(ctx_, 44, -13, kMessageInfo);
                return;
            }
        }
    };
    if (chosen.size() > 1) {
        // A result of 0 or more is an index into chosen, not a list row; a negative one means no
        // overlap. A single item has nothing to overlap with.
        const int overlap = CheckItemOverlap(chosen);
        if (overlap >= 0) {
            const ItemLine& l = chosen[static_cast<std::size_t>(overlap)];
            const std::string name(l.item->name, static_cast<std::size_t>(l.item->nameLength));
            const std::string full = ItemLineName(l, expanded != 0);
            GetMessageText(ctx_, 44, -11);
            char text[512];
            // Prints the plain name and then what the full name has beyond it: with 5 and 8 bytes,
            // the last 3 are added. The min() keeps substr() from throwing when the full name is
            // shorter. Offsets are shown from 1, so offset 0 reads 00001.
            std::snprintf(text, sizeof text, "%s \nItem Name:%s%s\nOffset:%05d", ctx_->messageText,
                          name.c_str(), full.substr(std::min(full.size(), name.size())).c_str(),
                          l.offset + 1);
            plat::message_box(this, text, kApplicationTitle,
                              plat::kMbOk | plat::kMbIconInformation);
            LKFreeArea(handle, area);
            return;
        }
    }
    if (unicode) warnUnicode();
    if (LGModItm(ctx_, layoutIndex_, expanded, static_cast<int32_t>(chosen.size()), handle, area) <
        0)
        ShowMessage(ctx_, 44, -4, kMessageError);
    QDialog::accept();
}

}  // namespace editor
