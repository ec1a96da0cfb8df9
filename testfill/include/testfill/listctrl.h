// The item list of the test-data dialogs: a report-style list whose rows are
// drawn by the list itself (highlighted rows in the highlight colours while
// the list has the focus or always shows its selection, cell texts shortened
// with "..." by ShortenCellText, a focus rectangle on the focused row).
#pragma once

#include <QTreeWidget>

namespace testfill {

class ClLWListCtrl : public QTreeWidget {
  public:
    explicit ClLWListCtrl(QWidget* parent = nullptr);
    // Whether selected rows stay highlighted while the list has no focus.
    bool always_show_selection = false;
    // The dialog's selected row, selected, made current and redrawn again
    // when the list loses the focus (a click beside the rows or a Ctrl+click
    // may have cleared the selection meanwhile); none while null or negative.
    const int* kept_row = nullptr;

  protected:
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace testfill
