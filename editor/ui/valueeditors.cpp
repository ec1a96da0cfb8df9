/*
 * Runs the typing, committing and cancelling of values in the grid's cell editor, the input bar,
 * the record editor and the hexadecimal field. A key passes through the shared event handler,
 * which gives way to the window's shortcuts, and then to the field's own key handler; a commit
 * stores the text through the grid or the document and redraws what shows it. The fields settle
 * each other: the cell and record editors commit the hexadecimal field first, and that field
 * commits them when it is entered. Mind the results: the cell and record editors return 0 when the
 * command may go on, the hexadecimal field returns 0 when it refuses.
 */
#include "valueeditors.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QWheelEvent>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "controlbars.h"
#include "dataview.h"
#include "editor/itemvalues.h"
#include "editor/messages.h"
#include "hvcommon/fileio.h"
#include "platform/qt_text.h"

namespace editor {

namespace {

// Uses the stored length and not a terminator, so a zero byte inside the text does not cut it
// short. A missing cell or text gives an empty string.
std::string CellText(const ClSellData* cell) {
    if (!cell || !cell->GetDispText()) return {};
    return std::string(cell->GetDispText(), static_cast<size_t>(cell->GetDispLength()));
}

void SetPane5(CMainDoc& doc, int a, int b) {
    // Two 32-bit numbers with signs, the slash and the end mark need 24 characters at most.
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", a, b);
    doc.Frame().SetPaneText(5, text);
}

bool IsArrow(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// Changes only the read-only state and the colours. Whether the field is enabled is left to the
// callers, which set it separately.
void SetFieldWritable(QLineEdit* field, bool writable) {
    field->setReadOnly(!writable);
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, writable ? QColor(Qt::white) : QColor(192, 192, 192));
    // A disabled field's text stays readable on silver.
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(96, 96, 96));
    field->setPalette(pal);
}

int FieldLimit(const ClLabel& label) {
    // Character items get the line edit's own default limit, so typing is not stopped at the
    // display length. Other items stop at it, and a length of 0 still allows one character.
    return label.IsCharItem() ? 32767 : std::max(label.dispLength, 1);
}

// Swaps the two bytes of each four-digit unit: 12345678 becomes 34127856. Digits left over at the
// end stay, so 123456 becomes 341256. A second call restores the text, which lets the same
// function serve display and storing.
void SwapHexUnits(std::string& hex) {
    for (size_t i = 0; i + 4 <= hex.size(); i += 4) {
        std::swap(hex[i], hex[i + 2]);
        std::swap(hex[i + 1], hex[i + 3]);
    }
}

namespace {

// Whether the key is the shortcut of one of the window's commands (Ctrl+Z
// Undo, Ctrl+A Append, ...).
bool IsWindowShortcut(const QWidget* field, const QKeyEvent* key) {
    // Keys without a modifier that come before F1 in Qt's numbering, such as letters, Tab, Enter
    // and the arrows, are never treated as commands, which also spares the search on ordinary
    // typing.
    if (key->modifiers() == Qt::NoModifier && key->key() < Qt::Key_F1) return false;
    const QKeySequence pressed(key->keyCombination());
    // Disabled actions are compared too; the event handler relies on this to swallow the shortcut
    // of a command that is off.
    for (const QAction* a : field->window()->findChildren<QAction*>())
        if (!a->shortcut().isEmpty() && a->shortcut() == pressed) return true;
    return false;
}

}  // namespace

bool ClKeyEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        IsWindowShortcut(this, static_cast<QKeyEvent*>(event))) {
        // The window's command goes first, as its menu entry says, not the
        // field's own Undo or Select All.
        event->ignore();
        // Returning here keeps QLineEdit from accepting the key for itself, which would stop the
        // shortcut.
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Qt would use Tab to move the focus before keyPressEvent sees it. Handing it over
        // directly lets each field commit first.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
        // The shortcut of a command that is off now does nothing here either.
        if (IsWindowShortcut(this, key)) return true;
    }
    return QLineEdit::event(event);
}

// The caret column of the grid's and the input bar's editors.

ClValueEdit::ClValueEdit(CMainDoc& doc, QWidget* parent) : ClKeyEdit(parent), doc_(doc) {}

// Counts from 1 and takes the start of a selection if there is one: the caret before the first
// letter of a ten-column item shows 1/10.
void ClValueEdit::ShowCaretColumn() {
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    SetPane5(doc_, start + 1, dispLength_);
}

void ClValueEdit::TypeKey(QKeyEvent* event) {
    const int key = event->key();
    // Up and Down do not reach the line edit, which would move the caret; only the position is
    // shown again.
    if (key != Qt::Key_Up && key != Qt::Key_Down) QLineEdit::keyPressEvent(event);
    ShowCaretColumn();
}

void ClValueEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    ShowCaretColumn();
}

void ClValueEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    doc_.Frame().SetPaneText(5, "");
}

void ClValueEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    ShowCaretColumn();
}

// The input bar's value field.

void ClInputValueEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || IsEnter(key)) {
        if (!grid_) return;
        // Unchanged text, or a file open for viewing, skips the storing and goes straight back to
        // the grid.
        if (doc_.GetEditMode() != EDIT_MODE_VIEW && isModified()) {
            grid_->ShowReady();
            const auto r =
                grid_->StoreTableValue(recordNo, itemNo, plat::from_qstring(text()), true);
            // A value that cannot be converted returns before the focus moves. A write error
            // further down is only reported, and the field is left all the same.
            if (r.convError) {
                // The field keeps the focus; after a refused back-conversion
                // it shows the cell's value again.
                if (r.backConversion) {
                    const ClRecord* rec = doc_.records.GetByNo(recordNo);
                    setText(plat::to_qstring(
                        CellText(rec ? rec->cells.FindByItemNo(itemNo) : nullptr)));
                }
                return;
            }
            setText(plat::to_qstring(r.text));
            if (r.writeError) doc_.ShowError(r.writeError);
        }
        grid_->UpdateAllViews();
        grid_->FocusGrid();
        setModified(false);
        return;
    }
    if (key == Qt::Key_Escape) {
        const ClRecord* rec = doc_.records.GetByNo(recordNo);
        // Escape takes the text from the cell again; if the record or the cell is gone the field
        // becomes empty.
        setText(plat::to_qstring(CellText(rec ? rec->cells.FindByItemNo(itemNo) : nullptr)));
        if (grid_) {
            grid_->UpdateAllViews();
            grid_->FocusGrid();
        }
        setModified(false);
        return;
    }
    TypeKey(event);
}

void ClInputValueEdit::focusInEvent(QFocusEvent* event) {
    // Only what is typed after this moment counts as a change to store.
    setModified(false);
    const ClLabel* label = doc_.labels.GetByNo(itemNo);
    // Must be set before the base handler runs, because that shows the caret column against this
    // length.
    dispLength_ = label ? label->dispLength : 0;
    ClValueEdit::focusInEvent(event);
}

// The record editor.

int ClInputEdit::IsEditable(const ClLabel& label, const ClSellData* cell) const {
    // A relative record number can be typed only while the record has none: an indexed record with
    // a key or a relative record with a number other than 0 keeps it. Without a cell any data item
    // that is not excluded passes.
    if (!label.isDataItem || label.excluded) return 0;
    if (!cell) return 1;
    const ClRecord* rec = doc_.records.GetCurrentRecord();
    if (!label.isRelativeNo || !rec) return 1;
    if (doc_.GetFileOrg() == ORG_INDEXED && rec->HasKey()) return 0;
    if (doc_.GetFileOrg() == ORG_RELATIVE && rec->relativeNo != 0) return 0;
    return 1;
}

int ClInputEdit::CommitValue() {
    if (grid_) grid_->ShowReady();
    const ClRecord* rec = doc_.records.GetCurrentRecord();
    // With nothing that may be stored the answer is 0, so the caller can still move to another
    // item.
    if (doc_.GetEditMode() == EDIT_MODE_VIEW || !rec || (rec->status & kStatusDelete)) return 0;
    // Pending hexadecimal digits belong to the same item and are settled before this field's text.
    // If they are refused the focus goes there and the move stops.
    if (grid_ && grid_->HexBar() && grid_->HexBar()->Field()->CommitValue() == 0) {
        grid_->HexBar()->Field()->setFocus();
        return 1;
    }
    if (!isModified()) return 0;
    const std::string typed = plat::from_qstring(text());
    const ClLabel* label = doc_.labels.GetByNo(itemNo_);
    auto refuse = [this](int number) {
        // The change mark is off while the message is up, so a commit run in that time finds
        // nothing to store. It is set again afterwards so that the next commit tries the text once
        // more.
        setModified(false);
        doc_.ShowError(number);
        setFocus();
        setModified(true);
        return number;
    };
    // Empty text or text that does not start with a number also reads as 0 and is refused like a
    // typed 0.
    if (label && label->isRelativeNo && doc_.GetFileOrg() == ORG_RELATIVE &&
        std::atoi(typed.c_str()) == 0)
        return refuse(110);
    if (const int rc = doc_.SetCurrentItemValue(typed.c_str(), itemNo_)) return refuse(rc);
    setModified(false);
    if (grid_) {
        grid_->viewport()->update();
        grid_->UpdateCurrentItem();
        // The record bar tells at once that the record has changed.
        const ClRecord* rec = doc_.records.GetCurrentRecord();
        if (rec && doc_.GetViewMode() == VIEW_MODE_RECORD && grid_->RecBar())
            grid_->RecBar()->SetStatus(rec->status);
    }
    return 0;
}

void ClInputEdit::RevertText() {
    const ClRecord* rec = doc_.records.GetCurrentRecord();
    setText(plat::to_qstring(CellText(rec ? rec->cells.FindByItemNo(itemNo_) : nullptr)));
    setModified(false);
}

// Looks for the next or previous editable item, first among the shown rows, then by scrolling.
// Past either end of the list the editor stays and shows the stored value again. The callers
// commit first, since the text is not stored here.
void ClInputEdit::MoveToItem(bool forward) {
    if (!grid_) return;
    ClLabelList& labels = doc_.labels;
    ClRecord* rec = doc_.records.GetCurrentRecord();
    if (!rec) return;
    auto editable = [&](int n) {
        const ClLabel* label = labels.GetByNo(n);
        return label && IsEditable(*label, rec->cells.FindByItemNo(n));
    };
    const int count = labels.Count();
    // Scrolling starts only from an editor that is itself in view; one scrolled out of sight does
    // not pull the grid along.
    const bool inView = itemNo_ >= labels.firstShown && itemNo_ <= labels.lastShown;
    int n = itemNo_;
    if (forward) {
        n = itemNo_ + 1;
        while (n <= labels.lastShown && !editable(n)) ++n;
        if (n > labels.lastShown && labels.lastShown < count && inView) {
            // Further on, the grid scrolls a row at a time.
            n = labels.lastShown + 1;
            // One row is scrolled for each item tried, skipped ones included. With rows 1 to 10
            // shown of 30 and item 11 not editable, the grid scrolls twice and item 12 gets the
            // editor. If none is left, n ends at 31 and the text is restored.
            for (; n <= count; ++n) {
                grid_->OnVScroll(kScrollLineForward);
                if (editable(n)) break;
            }
        }
        if (n > count) {
            RevertText();
            return;
        }
    } else {
        n = itemNo_ - 1;
        while (n >= labels.firstShown && n > 0 && !editable(n)) --n;
        // The same towards the top: from item 5, with 5 the first row shown, the search goes on
        // with item 4 and scrolls back a row for each try.
        if (n < labels.firstShown && labels.firstShown > 1 && inView && n != 0) {
            for (; n > 0; --n) {
                grid_->OnVScroll(kScrollLineBack);
                if (editable(n)) break;
            }
        }
        if (n <= 0) {
            RevertText();
            return;
        }
    }
    // An item still outside the shown rows gets no editor; the change mark is cleared and the
    // editor stays on its item.
    if (n - labels.firstShown > labels.lastShown - labels.firstShown || n < labels.firstShown) {
        setModified(false);
        return;
    }
    grid_->PlaceRecordEditor(n);
    grid_->viewport()->update();
    grid_->UpdateCurrentItem();
}

void ClInputEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        if (CommitValue() != 0) return;
        // Backtab and Tab with Shift both go back, as systems report the key either way.
        MoveToItem(!(key == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier)));
        return;
    }
    if (IsEnter(key)) {
        if (CommitValue() == 0) MoveToItem(true);
        return;
    }
    if (key == Qt::Key_Escape) {
        if (grid_) grid_->ShowReady();
        RevertText();
        // Draws at once instead of waiting for the next paint event.
        if (grid_) grid_->viewport()->repaint();
        return;
    }
    // Outside the record format the keys not handled above are dropped.
    if (doc_.GetViewMode() != VIEW_MODE_RECORD) return;
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        if (CommitValue() == 0) {
            MoveToItem(key == Qt::Key_Down);
            ShowCaretColumn();
        }
        return;
    }
    const QString typed = event->text();
    // Keys without a printable character, such as Delete or the arrows, pass this filter and still
    // edit the number.
    if (!typed.isEmpty() && typed[0].isPrint() && !(typed[0] >= u'0' && typed[0] <= u'9')) {
        // The relative record number takes digits only.
        const ClLabel* label = doc_.labels.GetByNo(itemNo_);
        if (doc_.GetFileOrg() == ORG_RELATIVE && itemNo_ == 1 && label && label->isRelativeNo)
            return;
    }
    QLineEdit::keyPressEvent(event);
    ShowCaretColumn();
}

void ClInputEdit::wheelEvent(QWheelEvent* event) {
    // A refused commit leaves the editor where it is and hands the wheel on to the parent.
    if (doc_.GetViewMode() != VIEW_MODE_RECORD || CommitValue() != 0) {
        event->ignore();
        return;
    }
    // Turning the wheel up goes to the previous item; a delta of 0 counts as forward.
    MoveToItem(event->angleDelta().y() <= 0);
    ShowCaretColumn();
    event->accept();
}

void ClInputEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    // The click has already placed the caret, but digits refused by the hexadecimal field take the
    // focus back there, and then no column is shown.
    if (grid_ && grid_->HexBar() && grid_->HexBar()->Field()->CommitValue() == 0)
        grid_->HexBar()->Field()->setFocus();
    else
        ShowCaretColumn();
}

// The cell editor.

int ClGridEdit::CommitValue() {
    if (!grid_) return 0;
    grid_->ShowReady();
    if (grid_->HexBar() && grid_->HexBar()->Field()->CommitValue() == 0) {
        grid_->HexBar()->Field()->setFocus();
        return 1;
    }
    // Tested only after the hexadecimal field is settled, since that field can hold input while no
    // cell editor is open.
    if (!IsShown()) return 0;
    const ClLabel* label = doc_.labels.GetByNo(itemNo);
    const ClRecord* rec = doc_.records.GetByNo(recordNo);
    // Text that may not or need not be stored is dropped: the editor closes and the caller may go
    // on.
    if (!label || doc_.GetEditMode() == EDIT_MODE_VIEW || !rec || (rec->status & kStatusDelete) ||
        label->isRelativeNo || !isModified()) {
        Cancel();
        return 0;
    }
    const auto r = grid_->StoreTableValue(recordNo, itemNo, plat::from_qstring(text()), false);
    // The editor stays open on the cell. After a failed back-conversion it shows the cell's value
    // again; otherwise the typed text stays to be corrected.
    if (r.convError) {
        if (r.backConversion) setText(plat::to_qstring(CellText(rec->cells.FindByItemNo(itemNo))));
        setFocus();
        return r.convError;
    }
    setText(plat::to_qstring(r.text));
    if (r.writeError) doc_.ShowError(r.writeError);
    // The input bar showing this cell shows what was stored: a commit that
    // does not move (Tab on the last item, Enter on the last record) would
    // otherwise leave it with the value from before.
    ClInputBar* bar = grid_->InputBar();
    const ClInputValueEdit* shown = bar ? bar->Value() : nullptr;
    if (shown && !r.writeError && shown->recordNo == recordNo && shown->itemNo == itemNo)
        bar->SetValue(r.text, recordNo, itemNo);
    grid_->UpdateAllViews();
    grid_->FocusGrid();
    grid_->UpdateCurrentItem();
    setModified(false);
    Cancel();
    // A failed write has closed the editor already; the result then says through readBack whether
    // the move may go on.
    return r.writeError ? r.readBack : 0;
}

// Does nothing for a hidden editor, so it can be called after any commit.
void ClGridEdit::Cancel() {
    if (!IsShown() || !grid_) return;
    grid_->ShowReady();
    clear();
    hide();
    grid_->UpdateAllViews();
    grid_->FocusGrid();
    setModified(false);
    // The input bar's field may have been locked after a refused commit or while the hexadecimal
    // field was in use. It is opened again as far as the current cell allows.
    if (ClInputBar* bar = grid_->InputBar()) {
        bar->Value()->setEnabled(true);
        SetFieldWritable(bar->Value(),
                         grid_->CellEditable(doc_.records.GetByNo(doc_.gridCurrentRecord),
                                             doc_.labels.GetByNo(doc_.gridCurrentItem)));
    }
}

void ClGridEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || IsEnter(key)) {
        // After a refusal the input bar's field is made read-only, so the cell's value can be
        // changed only in the editor that is still open.
        if (CommitValue() != 0) {
            ShowCaretColumn();
            if (grid_ && grid_->InputBar()) SetFieldWritable(grid_->InputBar()->Value(), false);
            return;
        }
        // Tab moves right and Enter down; Shift turns each of them round, to the left and up.
        int move = Qt::Key_Right;
        if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && shift)) move = Qt::Key_Left;
        if (IsEnter(key)) move = shift ? Qt::Key_Up : Qt::Key_Down;
        if (grid_) grid_->MoveFromCellEditor(move);
        return;
    }
    if (key == Qt::Key_Escape) {
        Cancel();
        return;
    }
    // With Ctrl an arrow key leaves the cell. Without it Left and Right move the caret in the
    // text, and Up and Down do nothing.
    if (IsArrow(key) && (event->modifiers() & Qt::ControlModifier)) {
        if (CommitValue() != 0)
            ShowCaretColumn();
        else if (grid_)
            grid_->MoveFromCellEditor(key);
        return;
    }
    TypeKey(event);
}

void ClGridEdit::wheelEvent(QWheelEvent* event) {
    if (doc_.GetViewMode() != VIEW_MODE_TABLE || !grid_) {
        event->ignore();
        return;
    }
    // Refused input keeps the editor on its cell, and the wheel goes on to the parent.
    if (CommitValue() != 0) {
        ShowCaretColumn();
        event->ignore();
        return;
    }
    grid_->MoveFromCellEditor(event->angleDelta().y() > 0 ? Qt::Key_Up : Qt::Key_Down);
    event->accept();
}

// The hexadecimal field.

ClHexBarEdit::ClHexBarEdit(CMainDoc& doc, ClInputHexBar* bar, QWidget* parent)
    : ClKeyEdit(parent), doc_(doc), bar_(bar) {}

void ClHexBarEdit::ShowPosition() {
    // Two digits make a byte: in a field of 8 digits the caret at 5 gives 3/4 Byte [L], the low
    // half of the third byte, and at 4 the same byte with H.
    const int s = hasSelectedText() ? selectionStart() : cursorPosition();
    const int count = maxChars / 2;
    bar_->PositionText()->setText(
        QStringLiteral("%1/%2 Byte [%3]").arg(s / 2 + 1).arg(count).arg(s % 2 ? 'L' : 'H'));
    bar_->PositionField()->setText(QString::number(s / 2 + 1));
    bar_->PositionField()->setModified(false);
    const ClLabel* label = doc_.labels.GetByNo(bar_->ItemNo());
    SetPane5(doc_, s / 2 + 1, label ? label->dispLength : 0);
}

// Undoes the locking done by EnterHexBar. It applies to the table format only, where the input bar
// shows the same cell.
void ClHexBarEdit::SetValueFieldByRules() {
    if (!grid_ || doc_.GetViewMode() != VIEW_MODE_TABLE || !grid_->InputBar()) return;
    QLineEdit* value = grid_->InputBar()->Value();
    const bool editable = grid_->CellEditable(doc_.records.GetByNo(doc_.gridCurrentRecord),
                                              doc_.labels.GetByNo(bar_->ItemNo()));
    value->setEnabled(editable);
    SetFieldWritable(value, editable);
}

void ClHexBarEdit::Leave() {
    SetModifiedMark(false);
    if (grid_) emit grid_->focusWanted();
}

// Settles the other fields before hexadecimal typing begins, so that two pending values of one
// item cannot overwrite each other. Returns 1 when typing may start and 0 when another field
// refused.
int ClHexBarEdit::EnterHexBar() {
    // The mouse and the focus handler both come here; once the field is entered or changed the
    // others are not committed a second time.
    if (entered || modified_) return 1;
    if (!grid_) return 0;
    if (doc_.GetViewMode() == VIEW_MODE_TABLE) {
        if (grid_->CellEditor()->CommitValue() != 0) return 0;
        if (ClInputBar* input = grid_->InputBar()) {
            // A refused input bar value does not stop the entry: the error is shown, the typed
            // text is replaced by the stored one, and the field is then locked.
            if (const int rc = grid_->CommitInputBar(plat::from_qstring(input->Value()->text()))) {
                doc_.ShowError(rc);
                input->Value()->setModified(false);
                grid_->UpdateInputBar();
            }
            input->Value()->setEnabled(false);
            SetFieldWritable(input->Value(), false);
        }
        setFocus();
    } else if (doc_.GetViewMode() == VIEW_MODE_RECORD) {
        if (grid_->RecordEditor()->CommitValue() != 0) return 0;
        if (grid_->RecBar()) {
            const ClRecord* rec = doc_.records.GetCurrentRecord();
            const int typed = grid_->RecBar()->GetRecLength();
            // Only a length that differs from the record's is checked. If it is refused, the focus
            // goes to the length field, marked as changed so that it is checked again.
            if (doc_.GetRecFormat() == 1 && rec && typed != rec->recordLength &&
                CheckTypedRecLength(doc_, typed) != 0) {
                grid_->RecBar()->LengthField()->setFocus();
                grid_->RecBar()->LengthField()->setModified(true);
                return 0;
            }
        }
    }
    grid_->UpdateCurrentItem();
    SetModifiedMark(false);
    entered = 1;
    return 1;
}

int ClHexBarEdit::CommitValue() {
    if (!grid_ || !grid_->HexBar()) return 1;
    // Cleared before the checks, so the next entry settles the other fields again, unless digits
    // are still pending here.
    entered = 0;
    if (!modified_ && !isModified()) {
        SetValueFieldByRules();
        return 1;
    }
    // In a file open for viewing the digits are dropped and the answer is still 1, so the focus
    // can leave.
    if (doc_.GetEditMode() == EDIT_MODE_VIEW) {
        grid_->UpdateAllViews();
        grid_->FocusGrid();
        SetModifiedMark(false);
        emit grid_->focusWanted();
        return 1;
    }
    const bool table = doc_.GetViewMode() == VIEW_MODE_TABLE;
    // The table format works on the grid's current record, the record format on the list's; the
    // two numbers are kept apart.
    const int recNo = table ? doc_.gridCurrentRecord : doc_.records.currentNo;
    ClRecord* rec = doc_.records.GetByNo(recNo);
    const ClLabel* label = doc_.labels.GetByNo(bar_->ItemNo());
    ClSellData* cell = rec && label ? rec->cells.FindByItemNo(bar_->ItemNo()) : nullptr;
    // Without a record, item or cell the digits have nowhere to go, so the focus stays here.
    if (!cell) {
        setFocus();
        return 0;
    }
    tagDATAFILE_INF* ctx = doc_.Context();
    std::string hex = plat::from_qstring(text());
    const int count = cell->GetOrgLength();
    auto refuse = [&](const std::string& message) {
        doc_.Frame().SetPaneText(4, message);
        setFocus();
        return 0;
    };
    // The digits must fill the item exactly: a 4-byte item takes 8. Ten and six are both refused,
    // each with its own message, and the text stays to be corrected.
    if (static_cast<int>(hex.size()) > 2 * count) {
        GetMessageText(ctx, 46, -1);
        return refuse(ctx->messageText);
    }
    if (static_cast<int>(hex.size()) != 2 * count)
        return refuse(FormatMessageText(ctx, 46, -2, std::to_string(2 * count)));
    // The digits were shown with the bytes of each unit swapped; swapping again gives the stored
    // order before decoding.
    if (bar_->SwappedForDisplay()) SwapHexUnits(hex);
    // The calls below read the item's full byte length, which may be more than the digits give.
    // With 3 bytes typed and an item of 5 the buffer has 6, and those not typed stay zero.
    std::vector<unsigned char> bytes(static_cast<size_t>(std::max(count, label->byteLength)) + 1,
                                     0);
    int32_t decoded = count;
    if (!HVHexToBytes(hex.c_str(), &decoded, bytes.data())) {
        GetMessageText(ctx, 46, -3);
        return refuse(ctx->messageText);
    }
    // The bytes are kept even if they cannot be converted for display; the error flag then marks
    // the cell.
    cell->SetOrgData(reinterpret_cast<const char*>(bytes.data()), label->byteLength);
    // Cleared so that no text from an earlier use is left behind if the conversion fails.
    std::fill(ctx->recordBuffer, ctx->recordBuffer + DATAFILE_RECORD_BUFFER_SIZE, '\0');
    int32_t length = DATAFILE_RECORD_BUFFER_SIZE;
    const int rc = FileToDisp(ctx, *label, reinterpret_cast<const char*>(bytes.data()),
                              label->byteLength, ctx->recordBuffer, &length);
    cell->SetDispData(ctx->recordBuffer, rc == 0 ? length : label->dispLength);
    cell->errorFlag = rc == 0 ? 0 : 1;
    if (rc != 0) doc_.ShowError(MapConvError(rc));
    SetModifiedMark(false);
    // The record is marked only if it reaches into the item: at offset 40 a length of 41 does and
    // a length of 40 does not.
    if (!rec->modified && rec->recordLength > label->byteOffset) {
        rec->modified = 1;
        rec->status |= kStatusUpdate;
        if (!table && grid_->RecBar()) grid_->RecBar()->SetStatus(rec->status);
    }
    if (table) {
        int w = 0;
        {
            FrameWaitCursor wait(doc_.Frame());
            // The table format writes the record to the work file at once, while the record format
            // only marks it here. A write error is shown but does not hold the focus.
            w = doc_.workFile.RewriteRecords(static_cast<uint32_t>(recNo), &doc_.labels,
                                             &doc_.records, false);
        }
        if (w != 0) doc_.ShowError(w);
        grid_->UpdateInputBar();
        grid_->UpdateCurrentItem();
        if (grid_->CellEditor()->IsShown()) grid_->PlaceCellEditor(0);
    } else {
        grid_->UpdateCurrentItem();
        // The record editor shows the same item and takes the new text, unless it holds typing of
        // its own that is not yet committed.
        if (!grid_->RecordEditor()->isModified()) {
            grid_->RecordEditor()->setText(plat::to_qstring(CellText(cell)));
            grid_->RecordEditor()->setModified(false);
        }
    }
    grid_->UpdateAllViews();
    emit grid_->focusWanted();
    return 1;
}

void ClHexBarEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const QString typed = event->text();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // Records the last of the leaving keys: 1 for Tab, 2 for Enter, 3 for Escape.
        lastKey = 1;
        bar_->PositionField()->setFocus();
        return;
    }
    if (IsEnter(key)) {
        const ClRecord* rec =
            doc_.records.GetByNo(doc_.GetViewMode() == VIEW_MODE_TABLE ? doc_.gridCurrentRecord
                                                                       : doc_.records.currentNo);
        const ClLabel* label = doc_.labels.GetByNo(bar_->ItemNo());
        // For a relative number, a file open for viewing or a deleted record the change mark is
        // taken off before the commit, since such digits must not be stored.
        if ((label && label->isRelativeNo) || doc_.GetEditMode() == EDIT_MODE_VIEW ||
            (rec && (rec->status & kStatusDelete)))
            SetModifiedMark(false);
        lastKey = 2;
        if (CommitValue() != 0) Leave();
        return;
    }
    if (key == Qt::Key_Escape) {
        lastKey = 3;
        // Goes back to the digits saved when the field got the focus.
        setText(plat::to_qstring(savedText));
        SetValueFieldByRules();
        if (grid_) {
            grid_->UpdateAllViews();
            grid_->FocusGrid();
        }
        Leave();
        return;
    }
    // Backspace deletes nothing here (its digit stays); only the position shows.
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Backspace) {
        ShowPosition();
        return;
    }
    if (key == Qt::Key_Delete) SetModifiedMark(true);
    if (!typed.isEmpty() && typed[0].isPrint()) {
        const char16_t c = typed[0].unicode();
        const bool upper = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        const bool lower = c >= 'a' && c <= 'f';
        // Any other printable character is swallowed, so typing cannot bring in anything but
        // hexadecimal digits.
        if (!upper && !lower) {
            ShowPosition();
            return;
        }
        SetModifiedMark(true);
        // The line edit gets a new event with the capital letter: typing a enters A.
        QKeyEvent upperKey(QEvent::KeyPress, key, event->modifiers(), typed.toUpper());
        QLineEdit::keyPressEvent(&upperKey);
        modified_ = true;
        ShowPosition();
        return;
    }
    QLineEdit::keyPressEvent(event);
    // Editing keys such as cut and paste arrive here, and the line edit's own flag tells whether
    // they changed the text.
    if (isModified()) modified_ = true;
    ShowPosition();
}

void ClHexBarEdit::mousePressEvent(QMouseEvent* event) {
    // If another field refuses its value, the click is dropped before it can move the caret here.
    if (!EnterHexBar()) return;
    QLineEdit::mousePressEvent(event);
    ShowPosition();
}

void ClHexBarEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!EnterHexBar()) return;
    // Saved after the entry, because settling the other fields can redisplay this one; Escape then
    // returns to the current value.
    savedText = plat::from_qstring(text());
    ShowPosition();
}

}  // namespace editor
