/*
 * Shows a tree widget as a flat list with whole-row selection, whose delegate paints the
 * background, shortened text and dotted focus frame of a cell itself. The delegate reads focus and
 * always_show_selection from the list at paint time. On focus loss the list selects the row behind
 * kept_row again, which stays highlighted only if always_show_selection is set.
 */
#include "testfill/listctrl.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include "platform/qt_text.h"
#include "testfill/helpers.h"

namespace testfill {
namespace {

class RowDelegate : public QStyledItemDelegate {
  public:
    explicit RowDelegate(ClLWListCtrl* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool focus = list_->hasFocus();
        const bool selected = (option.state & QStyle::State_Selected) && (focus || list_->always_show_selection);
        const QPalette& pal = option.palette;
        p->save();
        p->fillRect(option.rect, selected ? pal.highlight() : pal.base());
        p->setPen(selected ? pal.highlightedText().color() : pal.text().color());
        const bool first = index.column() == 0;
        const QFontMetrics fm(option.font);
        const std::string text = plat::from_qstring(index.data().toString());
        const std::string shown = ShortenCellText(
            text, option.rect.width(), first,
            [&](const std::string& s) { return fm.horizontalAdvance(plat::to_qstring(s)); });
        // A 100 pixel wide cell leaves 96 for text in column 0 and 88 elsewhere, though
        // ShortenCellText is given the full 100.
        const int inset = first ? 2 : 6;
        const QRect area = option.rect.adjusted(inset, 0, -inset, 0);
        p->drawText(area, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                    plat::to_qstring(shown));
        if (focus && (option.state & QStyle::State_HasFocus)) {
            p->setPen(QPen(pal.text().color(), 1, Qt::DotLine));
            // A one pixel pen draws the right and bottom edges just outside the rectangle, so
            // shrinking by one keeps the frame inside the cell.
            p->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        p->restore();
    }

  private:
    ClLWListCtrl* list_;
};

}  // namespace

ClLWListCtrl::ClLWListCtrl(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // setItemDelegate takes no ownership; the list frees the delegate as its parent.
    setItemDelegate(new RowDelegate(this));
}

void ClLWListCtrl::focusOutEvent(QFocusEvent* event) {
    QTreeWidget::focusOutEvent(event);
    if (kept_row == nullptr || *kept_row < 0) return;
    // A row past the end yields null and is skipped.
    if (QTreeWidgetItem* item = topLevelItem(*kept_row)) {
        setCurrentItem(item);
        item->setSelected(true);
        viewport()->update();
    }
}

}  // namespace testfill
