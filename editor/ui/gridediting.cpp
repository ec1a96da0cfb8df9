// The grid's coupling to the places a value is typed: the cell editor and
// the record editor it owns, the input bar, the hexadecimal bar and status
// pane 5.
#include <QScrollBar>
#include <cstdio>
#include <vector>

#include "controlbars.h"
#include "dataview.h"
#include "editor/itemvalues.h"
#include "platform/qt_text.h"

namespace editor {

namespace {

// Copies by the stored length, not up to a zero byte. A missing cell or a cell without display
// text gives an empty string, so a failed lookup can be passed straight in.
std::string CellText(const ClSellData* cell) {
    if (!cell || !cell->GetDispText()) return {};
    return std::string(cell->GetDispText(), static_cast<size_t>(cell->GetDispLength()));
}

// Two ints of up to 11 characters and the slash take 23 bytes, so 32 hold any pair.
std::string Fraction(int a, int b) {
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", a, b);
    return text;
}

bool IsRelativeItem(const ClLabel* label) {
    return label && label->isRelativeNo;
}

}  // namespace

// Each field gets a pointer back to this grid. A null bar is stored as null, which is why the
// other methods test the bar pointers before using them.
void ClDataView::SetBars(ClInputBar* input, ClRecBar* record, ClInputHexBar* hex) {
    inputBar_ = input;
    recBar_ = record;
    hexBar_ = hex;
    if (input) input->Value()->SetGrid(this);
    if (record) record->LengthField()->SetGrid(this);
    if (hex) hex->Field()->SetGrid(this);
}

// A null record or label counts as not editable, so callers can hand over lookup results
// unchecked.
bool ClDataView::CellEditable(const ClRecord* record, const ClLabel* label) const {
    return doc_.GetEditMode() != EDIT_MODE_VIEW && record && !(record->status & kStatusDelete) &&
           label && !IsRelativeItem(label);
}

void ClDataView::ShowReady() {
    doc_.Frame().SetPaneText(4, kReady);
}

void ClDataView::UpdateAllViews() {
    viewport()->update();
    emit viewsUpdated();
}

void ClDataView::FocusGrid() {
    setFocus();
}

// An unmodified field passes without a commit. After a refused commit the focus goes back to the
// field, and true tells the caller to stop.
bool ClDataView::HexFieldRefuses() {
    if (!hexBar_ || !hexBar_->Field()->Modified()) return false;
    if (hexBar_->Field()->CommitValue() != 0) return false;
    hexBar_->Field()->setFocus();
    return true;
}

bool ClDataView::CommitBeforeMove(ScrollCode code) {
    // Thumb tracking skips both commits: the editors keep their pending text while the thumb is
    // dragged.
    if (code != kScrollThumbTrack) {
        // The editor is hidden after a successful commit; a refused value leaves it open with its
        // text, and the false result stops the move.
        if (cellEditor_->CommitValue() != 0) return false;
        cellEditor_->hide();
    }
    if (inputBar_ && code != kScrollThumbTrack) {
        // A refused conversion comes back as 0 here, so just a failed rewrite reaches ShowError.
        // Neither stops the move.
        if (const int rc = CommitInputBar(plat::from_qstring(inputBar_->Value()->text())))
            doc_.ShowError(rc);
    }
    return true;
}

void ClDataView::PlaceCellEditor(char first) {
    const int recNo = doc_.gridCurrentRecord, item = doc_.gridCurrentItem;
    ClRecord* rec = doc_.records.GetByNo(recNo);
    const ClLabel* label = doc_.labels.GetByNo(item);
    SetFieldWritable(cellEditor_, CellEditable(rec, label));
    ShowReady();
    cellEditor_->itemNo = item;
    cellEditor_->recordNo = recNo;
    cellEditor_->setFocus();
    cellEditor_->clear();
    int x = 0;
    // The left edge is the sum of the widths of the shown columns before the item: with firstShown
    // 3 and item 5, columns 3 and 4 are added. A firstShown below 1 adds nothing and leaves x at
    // 0.
    for (int i = doc_.labels.firstShown; i >= 1 && i < item; ++i) x += doc_.GetItemColumnWidth(i);
    const int lineH = doc_.GetLineHeight();
    int w = doc_.GetItemColumnWidth(item);
    // A column wider than the whole viewport takes the record-format value width instead.
    if (label && viewport()->width() < w) w = ValueWidth(*label);
    // The row counts from the first shown record: record 12 with firstShown 10 and a line height
    // of 20 lies at y = 40.
    cellEditor_->setGeometry(x, (recNo - doc_.records.firstShown) * lineH, w, lineH);
    cellEditor_->show();
    cellEditor_->raise();
    // Without a cell the editor stays open but empty, and the byte limit, display length and pane
    // 5 are left as they were.
    const ClSellData* cell = rec ? rec->cells.FindByItemNo(item) : nullptr;
    if (cell && label) {
        plat::set_byte_limit(cellEditor_, FieldLimit(*label));
        cellEditor_->setText(plat::to_qstring(first ? std::string(1, first) : CellText(cell)));
        cellEditor_->SetDispLength(label->dispLength);
        doc_.Frame().SetPaneText(5, Fraction(1, label->dispLength));
        if (!IsRelativeItem(label)) {
            // A typed character already fills column 1, so the cursor goes behind it and pane 5
            // moves on, from 1/8 to 2/8 for a display length of 8.
            if (first) {
                cellEditor_->setCursorPosition(1);
                doc_.Frame().SetPaneText(5, Fraction(2, label->dispLength));
            } else if (doc_.subDocument.allSelEdit) {
                cellEditor_->selectAll();
            } else {
                cellEditor_->setCursorPosition(0);
            }
        }
        cellEditor_->setFocus();
        // Must follow setText, which clears the modified flag. Without it a single typed character
        // would not count as a change to store.
        cellEditor_->setModified(first != 0);
    }
    // The input bar is locked while the cell editor is open, so one cell is not typed in two
    // places. UpdateInputBar enables it again for an editable cell.
    if (inputBar_) {
        inputBar_->Value()->setEnabled(false);
        SetFieldWritable(inputBar_->Value(), false);
    }
}

// A key other than the four arrows moves nothing; the F2 step then acts on the cell that is
// already current.
void ClDataView::MoveFromCellEditor(int key) {
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right)
        OnKeyDown(key, Qt::NoModifier);
    OnKeyDown(Qt::Key_F2, Qt::NoModifier);
}

// Converts in both directions before touching the cell, so a refusal on either way leaves it
// unchanged. The text kept is the one made from the file bytes, which may differ from what was
// typed.
ClDataView::StoreResult ClDataView::StoreTableValue(int recordNo, int itemNo,
                                                    const std::string& text, bool byLabelLength) {
    StoreResult result;
    tagDATAFILE_INF* ctx = doc_.Context();
    ClRecord* rec = doc_.records.GetByNo(recordNo);
    const ClLabel* label = doc_.labels.GetByNo(itemNo);
    ClSellData* cell = rec && label ? rec->cells.FindByItemNo(itemNo) : nullptr;
    // A missing record, label or cell ends in the same code, before anything is converted or
    // changed.
    if (!cell) {
        result.convError = kNoRecordThere;
        return result;
    }
    // Zero-filled and two bytes longer than the item, while the conversion is told just byteLength
    // and the same number of bytes is stored.
    std::vector<char> bytes(static_cast<size_t>(label->byteLength) + 2, '\0');
    int rc = TypedToFile(ctx, *label, text.data(), static_cast<int>(text.size()), cell,
                         bytes.data(), label->byteLength, doc_.FileSignZones());
    if (rc == 0) {
        // The buffer belongs to the shared context and may hold earlier data. Clearing it leaves
        // zeros behind the new text, which the cut at the first zero byte below relies on.
        std::fill(ctx->recordBuffer, ctx->recordBuffer + DATAFILE_RECORD_BUFFER_SIZE, '\0');
        int32_t length = DATAFILE_RECORD_BUFFER_SIZE;
        rc = FileToDisp(ctx, *label, bytes.data(), label->byteLength, ctx->recordBuffer, &length);
        result.backConversion = rc != 0;
        if (rc == 0) {
            // With byLabelLength the full display length is taken and then cut at the first zero
            // byte: a length of 8 holding "123" and five zeros gives "123". Otherwise the length
            // reported by FileToDisp decides.
            result.text.assign(ctx->recordBuffer,
                               static_cast<size_t>(byLabelLength ? label->dispLength : length));
            if (byLabelLength && result.text.find('\0') != std::string::npos)
                result.text.resize(result.text.find('\0'));
        }
    }
    if (rc != 0) {
        result.convError = MapConvError(rc);
        doc_.ShowConvError(result.convError);
        return result;
    }
    // Display text and file bytes are replaced together so that they describe the same value.
    // Clearing errorFlag keeps UpdateInputBar from raising the old error again.
    cell->SetDispData(result.text.data(), static_cast<int>(result.text.size()));
    cell->SetOrgData(bytes.data(), label->byteLength);
    cell->errorFlag = 0;
    // The record is marked as updated when it reaches the item: a length of 80 covers offset 79
    // but not offset 80. The rewrite below runs in either case.
    if (rec->recordLength > label->byteOffset) rec->status |= kStatusUpdate;
    // Writing the work file shows the wait cursor.
    doc_.Frame().BeginWaitCursor();
    if (const int w = doc_.workFile.RewriteRecords(static_cast<uint32_t>(recordNo), &doc_.labels,
                                                   &doc_.records, false)) {
        // The cell already holds the new value at this point, so the record is read again to bring
        // memory back in line with the work file. The result of that read is passed on separately
        // in readBack.
        result.writeError = w;
        result.readBack =
            doc_.workFile.ReadRecord(static_cast<uint32_t>(recordNo), &doc_.labels, &doc_.records);
    }
    doc_.Frame().EndWaitCursor();
    return result;
}

// Does nothing for an untouched bar, so it can be called before every move.
int ClDataView::CommitInputBar(const std::string& text) {
    if (!inputBar_ || doc_.GetEditMode() == EDIT_MODE_VIEW || !inputBar_->Value()->isModified())
        return 0;
    // The value belongs to the record and item the bar showed when it was
    // typed: a move may already have made the next row current.
    doc_.gridCurrentItem = inputBar_->Value()->itemNo;
    const StoreResult r =
        StoreTableValue(inputBar_->Value()->recordNo, doc_.gridCurrentItem, text, true);
    if (r.writeError) return r.writeError;
    // A refused value also has its modified flag cleared below, so the next move does not try the
    // same text again.
    if (r.convError) FocusGrid();
    inputBar_->Value()->setModified(false);
    UpdateAllViews();
    return 0;
}

void ClDataView::UpdateInputBar() {
    ShowReady();
    if (!inputBar_) return;
    const int item = doc_.gridCurrentItem;
    const ClLabel* label = doc_.labels.GetByNo(item);
    if (!label) return;
    inputBar_->SetItemName(label->name);
    // GetCurrentRecord below works from the record list's own current number, which has to be
    // matched to the grid's first.
    doc_.records.SetCurrentNo(doc_.gridCurrentRecord);
    ClRecord* rec = doc_.records.GetCurrentRecord();
    const ClSellData* cell = rec ? rec->cells.FindByItemNo(item) : nullptr;
    if (!cell) return;
    ClInputValueEdit* value = inputBar_->Value();
    plat::set_byte_limit(value, FieldLimit(*label));
    inputBar_->SetValue(CellText(cell), doc_.gridCurrentRecord, item);
    // The conversion is repeated just for its error code; the bytes it produces are thrown away.
    if (cell->errorFlag) {
        // The stored error shows again in the status bar.
        std::vector<char> bytes(static_cast<size_t>(label->byteLength) + 1, '\0');
        const std::string text = CellText(cell);
        if (const int rc =
                DispToFile(doc_.Context(), *label, text.data(), static_cast<int>(text.size()),
                           bytes.data(), label->byteLength))
            doc_.ShowConvError(MapConvError(rc));
    }
    const bool editable = CellEditable(rec, label);
    SetFieldWritable(value, editable);
    if (editable) value->setEnabled(true);
    // The relative-number item gets a message saying why it is locked, chosen by file
    // organisation. An ordinary item locked by view mode or deletion gets none.
    if (!editable && IsRelativeItem(label))
        doc_.ShowConvError(doc_.GetFileOrg() == ORG_INDEXED ? 10 : 12);
    // Filling the bar is not typing. A flag left set would make CommitInputBar store the value at
    // the next move.
    value->setModified(false);
    UpdateCurrentItem();
}

void ClDataView::UpdateCurrentItem() {
    const int mode = doc_.GetViewMode();
    if (!hexBar_ || (mode != VIEW_MODE_TABLE && mode != VIEW_MODE_RECORD)) return;
    hexBar_->Enable();
    ShowReady();
    const ClRecord* rec = nullptr;
    int item = 0;
    // Table format follows the grid's current cell, record format the item held by the record
    // editor. An editor item outside the shown rows becomes 0, which clears the bar below.
    if (mode == VIEW_MODE_TABLE) {
        rec = doc_.records.GetByNo(doc_.gridCurrentRecord);
        item = doc_.gridCurrentItem;
    } else {
        rec = doc_.records.GetCurrentRecord();
        item = recordEditor_->ItemNo();
        if (item < doc_.labels.firstShown || item > doc_.labels.lastShown) item = 0;
    }
    const ClLabel* label = item ? doc_.labels.GetByNo(item) : nullptr;
    const ClSellData* cell = rec && label ? rec->cells.FindByItemNo(item) : nullptr;
    // A cell is found only where a label was, so testing cell first also protects the label
    // accesses after it.
    if (!cell || label->attribute == 'K' ||
        (mode == VIEW_MODE_RECORD && IsRelativeItem(label) && cell->GetOrgLength() == 0)) {
        hexBar_->Clear();
        return;
    }
    const std::string bytes = cell->GetOrgData()
                                  ? std::string(cell->GetOrgData(), size_t(cell->GetOrgLength()))
                                  : std::string();
    // A record that carries no number of its own is given the list's current number.
    hexBar_->SetItem(bytes, label->attribute,
                     rec->recordNo ? rec->recordNo : doc_.records.currentNo, item);
    hexBar_->ShowBytes();
    const bool editable = doc_.GetEditMode() != EDIT_MODE_VIEW && !(rec->status & kStatusDelete) &&
                          !IsRelativeItem(label);
    if (!editable) {
        hexBar_->SetReadOnly();
        hexBar_->Field()->SetModifiedMark(false);
        if (IsRelativeItem(label)) doc_.ShowConvError(doc_.GetFileOrg() == ORG_INDEXED ? 10 : 12);
    }
}

void ClDataView::ShowEditColumn() {
    const ClLabel* label = doc_.labels.GetByNo(recordEditor_->ItemNo());
    doc_.Frame().SetPaneText(5, Fraction(1, label ? label->dispLength : 0));
}

void ClDataView::PlaceRecordEditor(int item) {
    // Read before SetItemNo overwrites it; the end of the method needs it to tell a change of item
    // from a refresh of the same one.
    const int before = recordEditor_->ItemNo();
    recordEditor_->SetItemNo(item);
    recordEditor_->clear();
    const ClLabel* label = doc_.labels.GetByNo(item);
    const int lineH = doc_.GetLineHeight();
    // Item 7 with firstShown 5 and a line height of 20 lies at y = 40. A missing label gives width
    // 0.
    recordEditor_->setGeometry(0, (item - doc_.labels.firstShown) * lineH,
                               label ? ValueWidth(*label) : 0, lineH);
    recordEditor_->show();
    recordEditor_->raise();
    ClRecord* rec = doc_.records.GetCurrentRecord();
    const ClSellData* cell = rec && label ? rec->cells.FindByItemNo(item) : nullptr;
    if (!cell) {
        char numbers[64];
        // The lead text is 11 characters and four numbers with three spaces take at most 47, so 58
        // plus the terminator fit into 64.
        std::snprintf(numbers, sizeof numbers, "\n    dwCol %d %d %d %d", doc_.records.currentNo,
                      item, rec ? rec->recordNo : 0, rec ? rec->cells.Count() : 0);
        doc_.ShowError(kNoRecordThere, std::string("\nInternal process") + "ClDataView::OnUpdate" +
                                           "\nInternal function" + "ClSellDataList::GetSellData" +
                                           "\nItem name     " +
                                           (label ? label->name : std::string()) +
                                           "\n   Description     " +
                                           (label ? label->typeText : std::string()) + numbers);
        recordEditor_->hide();
        recordEditor_->setEnabled(true);
        recordEditor_->setModified(false);
        doc_.Frame().SetPaneText(5, "");
        return;
    }
    plat::set_byte_limit(recordEditor_, FieldLimit(*label));
    recordEditor_->setText(plat::to_qstring(CellText(cell)));
    recordEditor_->setCursorPosition(0);
    recordEditor_->SetDispLength(label->dispLength);
    ShowEditColumn();
    recordEditor_->setEnabled(true);
    recordEditor_->setFocus();
    recordEditor_->setModified(false);
    // Selecting everything is limited to a newly entered item; placing the editor on the same item
    // again leaves the cursor at the start.
    if (item != before && doc_.subDocument.allSelEdit) recordEditor_->selectAll();
}

// Looks at the edit mode and the record alone, and a missing record counts as writable. Whether an
// item may be edited is asked separately through IsEditable.
void ClDataView::SetRecordEditorState() {
    const ClRecord* current = doc_.records.GetCurrentRecord();
    SetFieldWritable(recordEditor_, doc_.GetEditMode() != EDIT_MODE_VIEW &&
                                        !(current && (current->status & kStatusDelete)));
}

int ClDataView::EditableItemBetween(int from, int to) const {
    ClRecord* rec = doc_.records.GetCurrentRecord();
    if (!rec || from < 1) return 0;
    const int step = from <= to ? 1 : -1;
    // Both ends are included in either direction: from 4 to 2 the step is -1, items 4, 3 and 2 are
    // tried and the loop ends at 1.
    for (int n = from; n != to + step; n += step) {
        const ClLabel* label = doc_.labels.GetByNo(n);
        if (!label) continue;
        const ClSellData* cell = rec->cells.FindByItemNo(n);
        if (cell && recordEditor_->IsEditable(*label, cell)) return n;
    }
    return 0;
}

void ClDataView::ChooseRecordEditorItem() {
    // An item outside the shown rows (after a relayout: another format, other
    // items, another font) is forgotten: the editor goes to the first
    // editable shown item, so that typing goes somewhere.
    const int first = doc_.labels.firstShown, last = doc_.labels.lastShown;
    int item = recordEditor_->ItemNo();
    if (item < first || item > last) item = 0;
    // The search goes from the present item down to the last shown row, then back up from the one
    // above it: with rows 5 to 12 and item 9, first 9 to 12, then 8 to 5. With item 0 the first
    // search has covered all rows and the second is skipped.
    int to = item == 0 ? EditableItemBetween(first, last) : EditableItemBetween(item, last);
    if (!to && item > first) to = EditableItemBetween(item - 1, first);
    if (to) {
        PlaceRecordEditor(to);
        return;
    }
    // No shown item can be edited, so the editor gives up its item and is disabled as well as
    // hidden, with no text left to commit.
    recordEditor_->SetItemNo(0);
    recordEditor_->hide();
    recordEditor_->setEnabled(false);
    recordEditor_->setModified(false);
    doc_.Frame().SetPaneText(5, "");
}

void ClDataView::RecordFormatClick(const QPoint& at) {
    SetRecordEditorState();
    recordEditor_->setFocus();
    // Whole rows are counted from the first shown item: y = 45 with a line height of 20 is row 2,
    // so firstShown 5 gives item 7.
    const int item = doc_.labels.firstShown + at.y() / doc_.GetLineHeight();
    if (item > doc_.labels.lastShown) return;
    ClRecord* rec = doc_.records.GetCurrentRecord();
    const ClLabel* label = doc_.labels.GetByNo(item);
    const ClSellData* cell = rec && label ? rec->cells.FindByItemNo(item) : nullptr;
    if (!cell || !label->isDataItem || label->excluded) return;
    if (IsRelativeItem(label) && !recordEditor_->IsEditable(*label, cell)) {
        doc_.ShowConvError(doc_.GetFileOrg() == ORG_INDEXED ? 10 : 12);
        return;
    }
    // A click on the item being edited must not reload it, as that would discard the text typed so
    // far.
    if (item == recordEditor_->ItemNo() && recordEditor_->isVisible()) return;
    // The old item is committed before PlaceRecordEditor clears the text and changes the item
    // number. A refused value keeps the editor where it is.
    if (recordEditor_->CommitValue() != 0) return;
    PlaceRecordEditor(item);
    // Has to come after the placement, since the hexadecimal bar takes its item from the record
    // editor.
    UpdateCurrentItem();
}

}  // namespace editor
