/*
 * Runs four commands of the record editor: hexadecimal editing of the current item, the key
 * information window, the environment sheet and the converter link with its import. The
 * constructor registers a handler for each with ClCommands, and those that touch record data or
 * the key window first commit the pending input and stop when that fails. Hexadecimal editing
 * changes a copy of the cell's bytes and then brings cell, record status, work file and views into
 * line. An import instead makes the loaded records stale, so the work file is opened again and the
 * view in use is filled anew before any error file is offered.
 */
#include "envcommands.h"

#include <QAction>
#include <QPalette>
#include <algorithm>
#include <climits>
#include <filesystem>
#include <new>
#include <vector>

#include "editor/itemvalues.h"
#include "editor/messages.h"
#include "env/convlinkdlg.h"
#include "env/envsheet.h"
#include "env/hexeditdlg.h"
#include "platform/message.h"
#include "platform/process.h"
#include "select/keyinfodlg.h"
#include "valueeditors.h"

namespace recbench {

namespace {

// The memory-shortage message of the editor's own processing.
void ShowMemoryShortage(editor::CMainDoc& doc) {
    editor::ShowMessage(doc.Context(), 73, -3, editor::kMessageError);
}

}  // namespace

// The object is a Qt child of the ClCommands it registers with and is deleted along with it. The
// handlers capture this, so it must not be deleted earlier while they stay in the command map.
ClEnvCommands::ClEnvCommands(ClCommands& commands, editor::CMainFrame& frame, int* stopAllowed)
    : QObject(&commands), frame_(frame), doc_(frame.Document()), stopAllowed_(stopAllowed) {
    commands.Add(32802, [this] { OnHexEdit(); });
    commands.Add(32816, [this] { OnKeyInfo(); });
    commands.Add(32776, [this] { OnEnvironment(); });
    commands.Add(32813, [this] { OnHalvex(); });
    // The close commands clear the frame's flag; the window goes with it.
    connect(&frame_, &editor::CMainFrame::command, this, [this] {
        // Runs on the frame's command signal. A window that exists while the flag is 0 is the sign
        // that another command cleared the flag; with the flag set the window stays.
        if (keyInfo_ && !frame_.keyInfoShown) CloseKeyInfo();
    });
}

// Returns 0 when the input was committed or there was nothing to commit, as with a hidden cell
// editor or no view format. Any other value makes the calling command stop before it touches the
// records.
int ClEnvCommands::CommitInput() {
    editor::ClDataView* view = frame_.DataView();
    if (doc_.GetViewMode() == VIEW_MODE_TABLE)
        return view->CellEditor()->IsShown() ? view->CellEditor()->CommitValue() : 0;
    if (doc_.GetViewMode() == VIEW_MODE_RECORD) return view->RecordEditor()->CommitValue();
    return 0;
}

void ClEnvCommands::OnHexEdit() {
    editor::ClDataView* view = frame_.DataView();
    if (!frame_.HexEditDialog) {
        view->UpdateCurrentItem();
        if (editor::ClInputHexBar* bar = frame_.InputHexBar()) bar->Field()->setFocus();
        return;
    }
    const bool table = doc_.GetViewMode() == VIEW_MODE_TABLE;
    // The commit comes before the cell is looked up, so that the bytes copied below include what
    // was just typed.
    if (CommitInput() != 0) return;
    if (!table && frame_.CheckRecLength() != 0) return;

    int item = 0;
    editor::ClRecord* rec = nullptr;
    if (table) {
        item = doc_.gridCurrentItem;
        rec = doc_.records.GetByNo(doc_.gridCurrentRecord);
    } else {
        item = view->RecordEditor()->ItemNo();
        // Item 0 means that no item is being edited; an item outside the shown range is turned
        // away as well.
        if (item == 0 || item < doc_.labels.firstShown || item > doc_.labels.lastShown) return;
        rec = doc_.records.GetCurrentRecord();
    }
    const editor::ClLabel* label = doc_.labels.GetByNo(item);
    editor::ClSellData* cell = rec && label ? rec->cells.FindByItemNo(item) : nullptr;
    if (!cell) return;
    try {
        const int length = cell->GetOrgLength();
        // One byte more than the cell holds, set to zero, so the buffer is never empty, even for a
        // cell of length 0.
        std::vector<unsigned char> bytes(static_cast<size_t>(length) + 1, 0);
        if (length > 0) std::copy_n(cell->GetOrgData(), length, bytes.begin());
        if (label->attribute == 'K') {
            doc_.ShowConvError(15);
            frame_.UpdateFocus();
            return;
        }
        if (!table && label->isRelativeNo && cell->GetDispLength() == 0) {
            doc_.ShowError(4);  // 20018
            frame_.UpdateFocus();
            return;
        }
        // The dialog gets the copy in bytes; the cell takes it over only after acceptance and the
        // check that follows.
        editor::ClHexEditDlg dialog(&doc_, bytes.data(), length, label->attribute,
                                    "(" + label->name + ")", label, rec, &frame_);
        if (dialog.exec() != QDialog::Accepted) {
            frame_.UpdateFocus();
            return;
        }
        // In view mode, for a deleted record and for a relative number in table format, the dialog
        // serves for display only: its result is dropped even when accepted.
        if (doc_.GetEditMode() == EDIT_MODE_VIEW || (rec->status & editor::kStatusDelete) ||
            (table && label->isRelativeNo)) {
            frame_.UpdateFocus();
            return;
        }
        // The cell takes the edited bytes and their display text.
        tagDATAFILE_INF* ctx = doc_.Context();
        cell->SetOrgData(reinterpret_cast<const char*>(bytes.data()), length);
        // The buffer belongs to the context and may hold older text. When the conversion fails,
        // the cell takes label->dispLength characters from it, so leftovers would show up in the
        // cell.
        std::fill(ctx->recordBuffer, ctx->recordBuffer + DATAFILE_RECORD_BUFFER_SIZE, '\0');
        int32_t shown = DATAFILE_RECORD_BUFFER_SIZE;
        const int rc = editor::FileToDisp(ctx, *label, reinterpret_cast<const char*>(bytes.data()),
                                          length, ctx->recordBuffer, &shown);
        cell->SetDispData(ctx->recordBuffer, rc == 0 ? shown : label->dispLength);
        cell->errorFlag = rc == 0 ? 0 : 1;
        if (rc != 0) doc_.ShowError(editor::MapConvError(rc));
        // Bytes past the end of a short record do not change the record.
        if (!rec->modified && label->byteOffset < rec->recordLength) {
            rec->modified = 1;
            rec->status |= editor::kStatusUpdate;
            if (!table && frame_.RecBar()) frame_.RecBar()->SetStatus(rec->status);
        }
        if (table) {
            int w = 0;
            {
                // The inner block ends the wait cursor before an error message can appear. Only
                // table format rewrites the work file here; in record format the edit stays in the
                // record, marked by its status.
                editor::FrameWaitCursor wait(frame_);
                w = doc_.workFile.RewriteRecords(static_cast<uint32_t>(doc_.gridCurrentRecord),
                                                 &doc_.labels, &doc_.records, 0);
            }
            if (w != 0) doc_.ShowError(w);
            view->UpdateInputBar();
            if (view->CellEditor()->IsShown()) view->PlaceCellEditor(0);
        } else {
            view->PlaceRecordEditor(item);
        }
        view->UpdateAllViews();
        frame_.RefreshViews();
    } catch (const std::bad_alloc&) {
        ShowMemoryShortage(doc_);
    }
}

// The toggle opens a window when none exists, so the early return is what keeps this method from
// opening one.
void ClEnvCommands::CloseKeyInfo() {
    if (!keyInfo_) return;
    editor::ToggleKeyInformation(&doc_, &frame_, &keyInfo_, [this](bool open) {
        frame_.keyInfoShown = open ? 1 : 0;
        if (QAction* a = frame_.Command(32816)) a->setChecked(open);
    });
}

void ClEnvCommands::OnKeyInfo() {
    if (CommitInput() != 0) return;
    if (frame_.keyInfoShown && keyInfo_) {
        CloseKeyInfo();
        return;
    }
    // Needed before the toggle below, which would otherwise close the leftover window instead of
    // opening a new one.
    CloseKeyInfo();  // a leftover window
    try {
        editor::ToggleKeyInformation(&doc_, &frame_, &keyInfo_, [this](bool open) {
            frame_.keyInfoShown = open ? 1 : 0;
            if (QAction* a = frame_.Command(32816)) {
                // Must precede setChecked, which has no effect on an action that is not checkable.
                a->setCheckable(true);
                a->setChecked(open);
            }
        });
    } catch (const std::bad_alloc&) {
        ShowMemoryShortage(doc_);
        return;
    }
    if (!keyInfo_) return;
    // Centred over the frame, halves truncated towards zero.
    const QRect f = frame_.frameGeometry();
    const QSize w = keyInfo_->frameGeometry().size();
    // Each width is halved by itself: a frame 800 wide and a window 301 wide give 400 - 150 = 250,
    // whereas halving the difference would give 249.
    keyInfo_->move(f.left() + (f.width() / 2 - w.width() / 2),
                   f.top() + (f.height() / 2 - w.height() / 2));
    keyInfo_->show();
    keyInfo_->repaint();
}

void ClEnvCommands::OnEnvironment() {
    // The flag stays 0 while the sheet is open and becomes 1 only after the inner block has
    // destroyed the sheet.
    if (stopAllowed_) *stopAllowed_ = 0;
    {
        editor::ClEnvSetSheet sheet(&doc_, &frame_, 0, "Environment setup");
        if (help)
            connect(&sheet, &editor::ClEnvSetSheet::helpRequested, this,
                    [this](int templateId) { help(0x20000u + static_cast<unsigned>(templateId)); });
        sheet.exec();
    }
    if (stopAllowed_) *stopAllowed_ = 1;
}

// Returns false only after an error message was shown: the work file did not open, or loading
// failed so that the view was closed. Other load errors are reported and the view stays open.
bool ClEnvCommands::ReloadAfterImport(int position) {
    tagDATAFILE_INF* ctx = doc_.Context();
    const auto trace = [](const char* process) {
        return std::string("\nInternal process") + process + "\nInternal function" +
               "CMainDoc::LoadData";
    };
    const auto closeShown = [this](bool table) {
        doc_.ResetData();
        // The bar of the format shown goes.
        if (table)
            frame_.DestroyInputBar();
        else
            frame_.DestroyRecBar();
        doc_.SetViewMode(VIEW_MODE_NONE);
        frame_.RefreshViews();
    };
    if (const int rc = doc_.OpenWorkFile(std::string(ctx->workFolder) + "/" + ctx->workFileName)) {
        doc_.ShowError(rc);
        return false;
    }
    doc_.records.SetCurrentNo(0);
    const int rangeStart = ctx->rangeStart;  // the read may overwrite it
    doc_.ReadRecords();
    ctx->rangeStart = rangeStart;
    doc_.records.SetCurrentNo(1);
    doc_.records.firstHeld = doc_.records.lastHeld = 0;
    doc_.layoutPending = 1;
    if (doc_.GetViewMode() == VIEW_MODE_TABLE) {
        if (doc_.GetEditMode() == EDIT_MODE_VIEW && frame_.InputBar()) {
            editor::ClInputValueEdit* value = frame_.InputBar()->Value();
            value->setReadOnly(true);
            QPalette palette = value->palette();
            palette.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
            value->setPalette(palette);
        }
        if (!doc_.workFile.GetWorkFileName().empty()) {
            // INT_MAX lifts the limit by record count, leaving slot size, work file size and cell
            // count to set the window.
            const int n = HeldWindowSize(doc_, INT_MAX);
            if (const int rc = loadRecords ? loadRecords(1, n) : doc_.LoadData(1, n)) {
                doc_.ShowError(rc, trace("CMainFrame::InitialData"));
                if (rc == 302) {
                    closeShown(true);
                    return false;
                }
            }
            doc_.records.heldCount = n;
            doc_.gridCurrentRecord = 1;
            doc_.labels.firstShown = 0;
            doc_.records.firstShown = 0;
        }
    } else {
        frame_.DataView()->RecordEditor()->SetItemNo(0);
        // Record format goes to the given position and loads that single record; table format
        // ignores position and starts again at record 1.
        doc_.records.SetCurrentNo(position);
        const int rc =
            loadRecords ? loadRecords(position, position) : doc_.LoadData(position, position);
        if (rc != 0) {
            doc_.ShowError(rc, trace("CMainFrame::OnHalvex"));
            if (rc == 302 || doc_.records.Count() == 0) {
                closeShown(false);
                return false;
            }
        }
        if (const editor::ClRecord* r = doc_.records.GetCurrentRecord()) frame_.UpdateRecBar(*r);
    }
    frame_.RefreshViews();
    return true;
}

void ClEnvCommands::OnHalvex() {
    if (CommitInput() != 0) return;
    tagDATAFILE_INF* ctx = doc_.Context();
    editor::ClConverterLinkDlg dialog(&doc_, &frame_);
    dialog.imported = 0;
    dialog.insertPosition = static_cast<unsigned>(
        doc_.GetViewMode() == VIEW_MODE_RECORD ? doc_.records.currentNo : doc_.gridCurrentRecord);
    dialog.recordCount = doc_.records.Count();
    if (help)
        connect(&dialog, &editor::ClConverterLinkDlg::helpRequested, this,
                [this](int templateId) { help(0x20000u + static_cast<unsigned>(templateId)); });
    const int result = runLinkDialog ? runLinkDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted || dialog.imported == 0) {
        frame_.UpdateFocus();
        return;
    }
    // Position 0 means behind the last record: with recordCount 12 it becomes 13, while position 5
    // stays 5. The count was taken before the import.
    const int position = dialog.insertPosition == 0 ? dialog.recordCount + 1
                                                    : static_cast<int>(dialog.insertPosition);
    if (!ReloadAfterImport(position)) return;
    if (dialog.errors == 1) {
        // The error file, once the views show the imported records.
        editor::GetMessageText(ctx, 49, -12);
        const std::string errorFile = std::string(ctx->workFolder) + "/raldoimp.err";
        if (plat::message_box(&frame_, ctx->messageText, editor::kApplicationTitle,
                              plat::kMbOkCancel | plat::kMbIconInformation) == plat::kIdOk) {
            // The configured program, started without a shell.
            const std::string viewer = ctx->editorName ? ctx->editorName : "";
            // A result other than 0 is an error number, shown together with the call. The quotes
            // around the file name belong to that message text only.
            if (const std::uint32_t e = plat::show_file(viewer, errorFile)) {
                const std::string call = viewer + " \"" + errorFile + "\"";
                plat::message_box(&frame_, "Call : " + call + "\nError : " + std::to_string(e),
                                  editor::kApplicationTitle, plat::kMbOk);
            }
        }
    }
    frame_.UpdateFocus();
    if (trace && doc_.traceEnabled) trace->AddEntry("Link to Vesna Converter: import ended");
}

}  // namespace recbench
