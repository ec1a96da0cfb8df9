/*
 * Carries out the commands that add, copy, delete, restore and undo records, and the one that
 * replaces item values with generated ones. The adding, copying, deleting and replacing handlers
 * first take in pending input, which may stop them, then write the record being left to the work
 * file and change the record set. Restore and undo start straight from the current record. The
 * handlers share the document's current record number, the records' modified marks and the work
 * file's generator, which supplies values while it is active. When the document refuses an insert
 * or append, or a delete or restore cannot be written, the record is read again from the work file
 * so that the screen agrees with it.
 */
#include "recordcommands.h"

#include <QDialog>
#include <cstdio>
#include <filesystem>

#include "editor/itemvalues.h"
#include "editor/messages.h"
#include "editor/recordops.h"
#include "platform/files.h"
#include "platform/message.h"
#include "platform/process.h"
#include "records/generationlib.h"
#include "records/recorddlgs.h"
#include "valueeditors.h"

namespace recbench {

namespace {

constexpr int kRecordLimit = 100000;

// Extra text for ShowError naming the handler and the step that failed. Both names are fixed text,
// so renaming a method does not change what the user sees.
std::string Trace(const char* process, const char* function) {
    return std::string("\nInternal process") + process + "\nInternal function" + function;
}

// An empty path stands for "no file was made", so callers can pass a dialog's parameter path on
// without testing it first.
void RemoveWhenThere(const std::string& path) {
    if (!path.empty() && plat::file_exists(path)) plat::delete_file(path);
}

// Timing-trace labels.
const char kInsertStart[] =
    "\x83\x8c\x83\x52\x81\x5b\x83\x68\x91\x7d\x93\xfc\x8f\x88\x97\x9d\x8a\x4a\x8e\x6e";
const char kInsertEnd[] =
    "\x83\x8c\x83\x52\x81\x5b\x83\x68\x91\x7d\x93\xfc\x8f\x88\x97\x9d\x8f\x49\x97\xb9";
const char kGenerated[] = "\x83\x66\x81\x5b\x83\x5e\x90\xb6\x90\xac\x8f\x49\x97\xb9";
const char kAppendStart[] =
    "\x8d\xc5\x8c\xe3\x82\xc9\x92\xc7\x89\xc1\x8f\x88\x97\x9d\x8a\x4a\x8e\x6e";
const char kAppendEnd[] =
    "\x8d\xc5\x8c\xe3\x82\xc9\x92\xc7\x89\xc1\x8f\x88\x97\x9d\x8f\x49\x97\xb9";

// True for the organizations that OnRecCopy and OnRecDelete handle one record at a time, with no
// dialog for a position or a number.
bool Keyed(const editor::CMainDoc& doc) {
    return doc.GetFileOrg() == ORG_INDEXED || doc.GetFileOrg() == ORG_RELATIVE;
}

}  // namespace

// The pointer is not kept: the constructor makes the frame the QObject parent, and Qt deletes the
// object along with it.
void AddRecordCommands(ClCommands& commands, editor::CMainFrame& frame) {
    new ClRecordCommands(commands, frame);
}

// The handlers added here capture this object, so the commands must not be run after the frame has
// deleted it.
ClRecordCommands::ClRecordCommands(ClCommands& commands, editor::CMainFrame& frame)
    : QObject(&frame), commands_(commands), frame_(frame), doc_(frame.Document()) {
    commands.Add(32780, [this] { OnRecInsert(); });
    commands.Add(32781, [this] { OnRecLastadd(); });
    commands.Add(32782, [this] { OnRecAdd(); });
    commands.Add(32783, [this] { OnRecCopy(); });
    commands.Add(32784, [this] { OnRecDelete(); });
    commands.Add(32785, [this] { OnRecRecover(); });
    commands.Add(32779, [this] { OnRecUndo(); });
    commands.Add(32823, [this] { OnReplaceData(); });
}

// Adds a label to the trace when there is a trace list and the document has tracing on. A start
// entry resets the trace's start first; the later entries of the same command leave it alone.
void ClRecordCommands::TraceEntry(const char* label, bool start) {
    if (!commands_.trace || !doc_.traceEnabled) return;
    if (start) commands_.trace->ResetStart();
    commands_.trace->AddEntry(label);
}

// Writes the current record before the command moves away from it and returns 0 or the work file's
// error code. A record still marked inserted goes through WriteWorkFile, one already placed
// through RewriteRecords. The modified mark is not cleared here, so callers that stay on the
// record do it themselves. No current record counts as success.
int ClRecordCommands::LeaveRecord(bool applyLength, bool release, bool freeUnmodified) {
    // Done before the modified mark is tested, so that a change made by applying the length is
    // still written below.
    if (applyLength) frame_.ApplyRecLength();
    editor::ClRecord* r = doc_.records.GetCurrentRecord();
    if (!r) return 0;
    const uint32_t n = static_cast<uint32_t>(doc_.records.currentNo);
    if (r->modified)
        return r->inserted ? doc_.workFile.WriteWorkFile(n, &doc_.labels, &doc_.records, release)
                           : doc_.workFile.RewriteRecords(n, &doc_.labels, &doc_.records, release);
    // An unmodified record has nothing to write, so its cells are freed here, and only when the
    // caller asks for it with both flags.
    if (release && freeUnmodified) r->DeleteCells();
    return 0;
}

void ClRecordCommands::Refresh(bool selectAll) {
    if (const editor::ClRecord* r = doc_.records.GetCurrentRecord()) frame_.UpdateRecBar(*r);
    frame_.RefreshViews();
    if (selectAll) doc_.subDocument.SelectAllOnEntry(*doc_.Context());
}

// Readies the generator for the records about to be made; false stops the command. Only a negative
// result from the library's createData does that. When the log cannot be read the error is shown
// and the command goes on, for a copy with the generator reset, so that plain copies are made.
bool ClRecordCommands::PrepareGenerated(int generate, int prepared, const std::string& itemList,
                                        bool copy, const char* traceLabel) {
    editor::ClGenerateDataFile& gen = doc_.workFile.generator;
    if (!generate || !prepared) {
        // Without this reset, values left from an earlier run would go into the new records.
        gen.Reset();
        return true;
    }
    if (editor::GenerationLibrary::Current().createData(itemList, &frame_) < 0) {
        RemoveWhenThere(itemList);
        frame_.UpdateFocus();
        return false;
    }
    tagDATAFILE_INF* c = doc_.Context();
    // Built only for its companion path, which ReadLogFrom needs to find the generated values.
    const editor::GenerationHeader h = editor::MakeGenerationHeader(c, 0);
    if (const int rc = gen.ReadLogFrom(c, doc_.labels, h.companion, editor::GeneratedLogPath(c))) {
        doc_.ShowError(rc);
        if (copy) gen.Reset();
    } else if (copy) {
        gen.fillEmpty = 1;
    }
    RemoveWhenThere(itemList);
    if (traceLabel) TraceEntry(traceLabel, false);
    return true;
}

// Offers the generator's error file after a run that logged errors; OK opens it in the configured
// editor. Nothing is asked when the generator is inactive or counted no error lines.
void ClRecordCommands::AskErrorFile() {
    const editor::ClGenerateDataFile& gen = doc_.workFile.generator;
    if (!gen.Active() || gen.ErrorLines() == 0) return;
    tagDATAFILE_INF* c = doc_.Context();
    editor::GetMessageText(c, 20, 48);
    if (plat::message_box(&frame_, c->messageText, editor::kApplicationTitle,
                          plat::kMbOkCancel | plat::kMbIconInformation) != plat::kIdOk)
        return;
    // The viewer and the file as two arguments, never through a shell.
    if (const uint32_t error = plat::show_file(c->editorName, gen.ErrorPath()); error != 0) {
        // This line is put together for the message alone; the call above passed the program and
        // the path separately.
        const std::string call = std::string(c->editorName) + " \"" + gen.ErrorPath() + "\"";
        plat::message_box(&frame_, "Call : " + call + "\nError : " + std::to_string(error),
                          editor::kApplicationTitle, plat::kMbOk);
    }
}

// True when the new records would take the file over the limit; the error is then shown, the
// parameter file removed and the focus given back, so the caller just returns. The limit itself is
// allowed: with 99,990 records, adding 10 gives 100,000 and passes, adding 11 is refused.
bool ClRecordCommands::LimitRefused(int adding, const std::string& itemList) {
    if (Count() + adding <= kRecordLimit) return false;
    doc_.ShowError(211);
    RemoveWhenThere(itemList);
    frame_.UpdateFocus();
    return true;
}

// The common first half of inserting and appending: commit the input, ask for the number, check
// the limit, prepare generated values and write the record being left. Returns the number of
// records to make, or 0 to stop. On a number the wait cursor is still on and the caller must end
// it; on 0 it is already off.
int ClRecordCommands::BeginNewRecords(const char* handler) {
    if (frame_.DataView()->RecordEditor()->CommitValue() != 0) return 0;
    if (frame_.CheckRecLength() != 0) return 0;
    editor::ClRecordDlg dlg(&doc_, &frame_);
    dlg.number = 1;
    dlg.recordCount = static_cast<uint32_t>(Count());
    // Read before PrepareGenerated, which may reset the generator that this choice is taken from.
    dlg.generate = doc_.workFile.generator.RecordTotal() != 0;
    if (dlg.exec() != QDialog::Accepted) {
        frame_.UpdateFocus();
        return 0;
    }
    const int number = static_cast<int>(dlg.number);
    if (LimitRefused(number, dlg.paramPath)) return 0;
    if (!PrepareGenerated(dlg.generate, dlg.prepared, dlg.paramPath, false, kGenerated)) return 0;
    frame_.BeginWaitCursor();
    // The cells are released even when unmodified, since the command is about to move on to the
    // new records.
    if (const int rc = LeaveRecord(true, true, true)) {
        doc_.ShowError(rc, Trace(handler, "ClWorkFile::WriteWorkFile"));
        frame_.EndWaitCursor();
        return 0;
    }
    return number;
}

// Puts the new records in at the current position. The number n is taken before the dialog and
// serves both as the place of insertion and as the record to return to on failure.
void ClRecordCommands::OnRecInsert() {
    TraceEntry(kInsertStart, true);
    const int n = doc_.records.currentNo;
    const int number = BeginNewRecords("CMainFrame::OnRecInsert");
    if (number == 0) return;
    // BeginNewRecords has just written this record; a mark left on it would count it as still
    // unsaved.
    if (editor::ClRecord* r = doc_.records.GetCurrentRecord()) r->modified = 0;
    if (const int rc = doc_.InsertRecord(n, number)) {
        doc_.ShowError(rc, Trace("CMainFrame::OnRecInsert", "CMainDoc::InsertRecord"));
        doc_.records.SetCurrentNo(n);
        doc_.workFile.ReadRecord(static_cast<uint32_t>(n), &doc_.labels, &doc_.records);
    } else if (doc_.workFile.generator.Active()) {
        AskErrorFile();
        // Generated values are in the work file by now, so the record's cells are read from there
        // to show them.
        doc_.workFile.ReadRecord(static_cast<uint32_t>(n), &doc_.labels, &doc_.records);
    }
    // Looked up afresh, because the current record may be a different one after the insertion or
    // the reading above.
    if (editor::ClRecord* r = doc_.records.GetCurrentRecord()) r->modified = 0;
    Refresh(false);
    TraceEntry(kInsertEnd, false);
    frame_.EndWaitCursor();
}

// Appends records at the end of the file. It differs from OnRecInsert in the document call and in
// the record shown afterwards; on failure it goes back to record n.
void ClRecordCommands::OnRecLastadd() {
    TraceEntry(kAppendStart, true);
    const int n = doc_.records.currentNo;
    const int number = BeginNewRecords("CMainFrame::OnRecLastadd");
    if (number == 0) return;
    if (const int rc = doc_.AddRecord(number)) {
        doc_.ShowError(rc, Trace("CMainFrame::OnRecLastadd", "CMainDoc::AddRecord"));
        doc_.records.SetCurrentNo(n);
        doc_.workFile.ReadRecord(static_cast<uint32_t>(n), &doc_.labels, &doc_.records);
    } else if (doc_.workFile.generator.Active()) {
        AskErrorFile();
        // The first of the appended records: when Count() is 13 after three were added, 13 - 3 + 1
        // gives record 11.
        doc_.workFile.ReadRecord(static_cast<uint32_t>(Count() - number + 1), &doc_.labels,
                                 &doc_.records);
    }
    Refresh(true);
    TraceEntry(kAppendEnd, false);
    frame_.EndWaitCursor();
}

// Takes in the current record for OnRecAdd and OnRecCopy; false stops the command. The space probe
// comes first, so that a shortage is reported before the commit has changed anything.
bool ClRecordCommands::BeginKeyedPlacement(bool probe) {
    if (probe) {
        if (const int rc = doc_.ProbeWorkFileSpace(2)) {
            doc_.ShowError(rc);
            frame_.UpdateFocus();
            return false;
        }
    }
    // The warning flag holds for this one commit. It is cleared before the result is looked at, so
    // a refused commit does not leave it set for later ones.
    frame_.addCopyWarning = doc_.Context()->MessageUp;
    const int committed = frame_.CommitRecord(1);
    frame_.addCopyWarning = 0;
    return committed == 0 && frame_.CheckRecLength() == 0;
}

// Adds one record without a dialog. The limit is checked before the commit, so a full file leaves
// the pending input as it was; there is no parameter file, hence the empty path.
void ClRecordCommands::OnRecAdd() {
    if (LimitRefused(1, {})) return;
    if (!BeginKeyedPlacement(true)) return;
    const int n = doc_.records.currentNo;
    if (const int rc = LeaveRecord(false, true, true))
        doc_.ShowError(rc, Trace("CMainFrame::OnRecAdd", "ClWorkFile::WriteWorkFile"));
    if (editor::ClRecord* r = doc_.records.GetCurrentRecord()) r->modified = 0;
    if (const int rc = doc_.AddRecord(1)) {
        doc_.ShowError(rc, Trace("CMainFrame::OnRecAdd", "CMainDoc::AddRecord"));
        doc_.records.SetCurrentNo(n);
        doc_.workFile.ReadRecord(static_cast<uint32_t>(n), &doc_.labels, &doc_.records);
    }
    if (editor::ClRecord* r = doc_.records.GetCurrentRecord()) r->modified = 0;
    Refresh(true);
}

// Copies the current record. Files without keys ask for a position and a number of copies; keyed
// files make one copy with position 0, which stands for the end of the file. On failure p falls
// back to n, so the same record stays current.
void ClRecordCommands::OnRecCopy() {
    const bool keyed = Keyed(doc_);
    if (!BeginKeyedPlacement(keyed)) return;
    // Taken after the commit: a new keyed record has moved to its key's place.
    const int n = doc_.records.currentNo;
    int p = 0, copies = 1;
    if (!keyed) {
        editor::ClRecCopyDlg dlg(&doc_, &frame_);
        dlg.position = static_cast<uint32_t>(n);
        dlg.copies = 1;
        dlg.recordCount = static_cast<uint32_t>(Count());
        dlg.generate = doc_.workFile.generator.RecordTotal() != 0;
        if (dlg.exec() != QDialog::Accepted) {
            frame_.UpdateFocus();
            return;
        }
        p = static_cast<int>(dlg.position);
        copies = static_cast<int>(dlg.copies);
        // Position 0 and the last record's own number are both accepted; only a number beyond the
        // last record is refused.
        if (p > Count()) {
            doc_.ShowError(208);
            RemoveWhenThere(dlg.paramPath);
            frame_.UpdateFocus();
            return;
        }
        if (LimitRefused(copies, dlg.paramPath)) return;
        if (!PrepareGenerated(dlg.generate, dlg.prepared, dlg.paramPath, true, nullptr)) return;
    } else {
        // No values are generated for a keyed copy, so whatever an earlier run left in the
        // generator must not reach it.
        doc_.workFile.generator.Reset();
    }
    frame_.BeginWaitCursor();
    editor::ClRecord* r = doc_.records.GetCurrentRecord();
    // Noted before LeaveRecord writes the record: one that was still marked inserted is not read
    // back below.
    const bool inWorkFile = r && !r->inserted;
    // The cells are kept, since this record is the source of the copies and stays current if the
    // copying fails.
    if (const int rc = LeaveRecord(true, false, false)) {
        doc_.ShowError(rc, Trace("CMainFrame::OnRecCopy", "ClWorkFile::WriteWorkFile"));
        frame_.EndWaitCursor();
        return;
    }
    // The copies are made from the slot buffer: it holds the record as the
    // work file has it (its cells are unchanged now).
    if (inWorkFile) doc_.workFile.ReadRecord(static_cast<uint32_t>(n), &doc_.labels, &doc_.records);
    if (const int rc = doc_.CopyRecord(p, copies)) {
        doc_.ShowError(rc, Trace("CMainFrame::OnRecCopy", "CMainDoc::CopyRecord"));
        p = n;
    } else {
        // Position 0 is turned into the number of the first copy: with Count() at 20 after four
        // copies, 20 - 4 + 1 gives 17.
        if (p == 0) p = Count() - copies + 1;
        if (doc_.workFile.generator.Active()) {
            AskErrorFile();
            // Results 401 to 499 are conversion errors, as in OnRecUndo, and the copy is still
            // shown. Any other error goes back to record n.
            if (const int read =
                    doc_.workFile.ReadRecord(static_cast<uint32_t>(p), &doc_.labels, &doc_.records);
                read != 0 && !(read >= 401 && read <= 499)) {
                doc_.ShowError(read, Trace("CMainFrame::OnRecCopy", "CMainDoc::CopyRecord"));
                p = n;
                doc_.workFile.ReadRecord(static_cast<uint32_t>(n), &doc_.labels, &doc_.records);
            }
        }
    }
    doc_.records.SetCurrentNo(p);
    if (editor::ClRecord* cur = doc_.records.GetCurrentRecord()) cur->modified = 0;
    Refresh(true);
    frame_.EndWaitCursor();
}

}  // namespace recbench

// Deleting, restoring and undoing.

namespace recbench {

// Deleting sets the delete bit in the status and leaves the record in place, which is what lets
// OnRecRecover take it back. Files without keys ask how many records to mark from the current one
// on; keyed files mark one.
void ClRecordCommands::OnRecDelete() {
    editor::ClRecord* r = doc_.records.GetCurrentRecord();
    if (!r) return;
    if (frame_.CommitRecord(0) != 0 || frame_.CheckRecLength() != 0) return;
    const int k = doc_.records.currentNo;
    int count = 1;
    if (!Keyed(doc_)) {
        editor::ClRecordDlg dlg(&doc_, &frame_);
        dlg.number = 1;
        dlg.deleteMode = 1;
        dlg.recordCount = static_cast<uint32_t>(Count());
        if (dlg.exec() != QDialog::Accepted) {
            frame_.UpdateFocus();
            return;
        }
        count = static_cast<int>(dlg.number);
        // Keeps the range inside the file: at record 8 of 10, a request for 5 becomes 10 - 8 + 1 =
        // 3, records 8 to 10, while a request for 2 stays 2.
        if (count > Count() - k) count = Count() - k + 1;
    }
    frame_.BeginWaitCursor();
    const int last = k + count - 1;
    for (int i = k; i <= last; ++i) {
        editor::ClRecord* rec = doc_.records.GetByNo(i);
        // A record that already has the bit is not marked modified, so deleting it again causes no
        // write by itself.
        if (!(rec->status & editor::kStatusDelete)) {
            rec->status |= editor::kStatusDelete;
            rec->modified = 1;
        }
        if (i == k) frame_.ApplyRecLength();
    }
    int rc = 0;
    // A single record is rewritten whole, with any edits it holds; a range has its marks written
    // by WriteDeleteMarks.
    if (count == 1) {
        if (r->modified) {
            rc = doc_.workFile.RewriteRecords(static_cast<uint32_t>(k), &doc_.labels, &doc_.records,
                                              false);
            // Cleared only after a successful write, so a failed one does not pass for saved.
            if (rc == 0) r->modified = 0;
        }
    } else {
        rc = editor::WriteDeleteMarks(doc_.workFile, doc_.records, static_cast<uint32_t>(k),
                                      static_cast<uint32_t>(last));
    }
    if (rc != 0) {
        doc_.ShowError(rc, Trace("CMainFrame::OnRecDelete", "ClWorkFile::WriteWorkFile"));
        // The records show what the work file holds, and a later save agrees.
        editor::ReadSlotStatuses(doc_.workFile, doc_.records, static_cast<uint32_t>(k),
                                 static_cast<uint32_t>(last));
        doc_.workFile.ReadRecord(static_cast<uint32_t>(k), &doc_.labels, &doc_.records);
    }
    frame_.UpdateRecBar(*r);
    // Marking records leaves the focus where it was.
    frame_.RefreshViews(rc != 0);
    frame_.EndWaitCursor();
}

// Clears the delete bit of the current record and writes it at once, without a question and
// without committing input first.
void ClRecordCommands::OnRecRecover() {
    editor::ClRecord* r = doc_.records.GetCurrentRecord();
    if (!r) return;
    const int k = doc_.records.currentNo;
    r->status &= ~editor::kStatusDelete;
    r->modified = 1;
    int rc = 0;
    {
        // The inner block takes the wait cursor away before an error message can come up.
        editor::FrameWaitCursor wait(frame_);
        rc = doc_.workFile.RewriteRecords(static_cast<uint32_t>(k), &doc_.labels, &doc_.records,
                                          false);
    }
    if (rc != 0) {
        doc_.ShowError(rc, Trace("CMainFrame::OnRecRecover", "ClWorkFile::WriteWorkFile"));
        editor::ReadSlotStatuses(doc_.workFile, doc_.records, static_cast<uint32_t>(k),
                                 static_cast<uint32_t>(k));
        doc_.workFile.ReadRecord(static_cast<uint32_t>(k), &doc_.labels, &doc_.records);
        frame_.UpdateRecBar(*r);
        frame_.RefreshViews();
        return;
    }
    r->modified = 0;
    // The input field stays on a shown item it can edit.
    editor::ClInputEdit* edit = frame_.DataView()->RecordEditor();
    // Brings the input item into the shown range: with items 10 to 25 shown, 3 becomes 10, 30
    // becomes 25 and 12 stays. If the item arrived at does not exist or cannot be edited, the old
    // one is kept.
    const int i = edit->ItemNo();
    int item = i;
    if (i < doc_.labels.firstShown) item = doc_.labels.firstShown;
    if (i > doc_.labels.lastShown) item = doc_.labels.lastShown;
    const editor::ClLabel* label = doc_.labels.GetByNo(item);
    if (!label || !edit->IsEditable(*label, r->cells.FindByItemNo(item))) item = i;
    edit->SetItemNo(item);
    Refresh(false);
}

// Drops the edits in the current record's cells after a question and builds the cells again. The
// status is kept, so undoing does not restore a deleted record.
void ClRecordCommands::OnRecUndo() {
    editor::ClRecord* r = doc_.records.GetCurrentRecord();
    if (!r) return;
    // Digits pending in the hexadecimal bar go with the other edits.
    if (frame_.InputHexBar()) frame_.InputHexBar()->Field()->SetModifiedMark(false);
    tagDATAFILE_INF* c = doc_.Context();
    editor::GetMessageText(c, 20, 16);
    if (plat::message_box(&frame_, c->messageText, editor::kApplicationTitle,
                          plat::kMbOkCancel | plat::kMbIconInformation) != plat::kIdOk) {
        frame_.UpdateFocus();
        return;
    }
    // The cells again from the record's file form: as the work file holds
    // it, or the initial record for one not yet placed there.
    const int status = r->status, modified = r->modified, length = r->recordLength;
    int rc;
    // A record still marked inserted has no form in the work file to read, so the initial record
    // is laid into the slot buffer and the cells are made from that.
    if (r->inserted) {
        std::vector<unsigned char>& slot = doc_.workFile.SlotBuffer();
        const std::vector<unsigned char>& initial = doc_.workFile.InitialRecord();
        // The smaller of the room behind the slot header and the record length, so the copy stays
        // inside the buffer. The slot must be at least as long as its header, and the initial
        // record must hold n bytes.
        const size_t n = std::min(slot.size() - editor::kSlotHeaderSize,
                                  static_cast<size_t>(doc_.workFile.RecordLength()));
        std::copy(initial.begin(), initial.begin() + static_cast<std::ptrdiff_t>(n),
                  slot.begin() + editor::kSlotHeaderSize);
        // The initial record has the suite's sign zones outside Add mode; the
        // new record takes the zones of the file's others, as when it was made.
        if (doc_.FileSignZones() == editor::SignZones::kGnuCobol) {
            char* data = reinterpret_cast<char*>(slot.data() + editor::kSlotHeaderSize);
            for (int no = 1; no <= doc_.labels.Count(); ++no) {
                const editor::ClLabel* label = doc_.labels.GetByNo(no);
                // Only items lying wholly within the copied bytes are converted: with n at 80, an
                // item at offset 76 of length 4 is taken, one at offset 78 is not.
                if (label->isDataItem && !label->excluded && label->byteOffset >= 0 &&
                    static_cast<size_t>(label->byteOffset + label->byteLength) <= n)
                    editor::UseGnuCobolZones(*label, data + label->byteOffset, label->byteLength);
            }
        }
        rc = doc_.workFile.MakeCells(doc_.labels, *r);
    } else {
        rc = doc_.workFile.ReadRecord(static_cast<uint32_t>(doc_.records.currentNo), &doc_.labels,
                                      &doc_.records);
    }
    // The status bits and the modified mark stay as they were.
    r->status = status;
    r->modified = modified;
    // The length is put back too, because making or reading the cells may have changed it.
    r->recordLength = length;
    // After a conversion error the cells can still be shown, so the views are refreshed; after any
    // other error the handler stops with the views untouched.
    if (rc >= 401 && rc <= 499) {
        doc_.ShowConvError(rc);
    } else if (rc != 0) {
        doc_.ShowError(201);
        return;
    }
    frame_.UpdateRecBar(*r);
    frame_.RefreshViews();
}

}  // namespace recbench

// Generating item values.

namespace recbench {

namespace {

const char kReplaceStart[] =
    "\x83\x66\x81\x5b\x83\x5e\x88\xea\x8a\x87\x8d\x58\x90\x56\x8f\x88\x97\x9d\x8a\x4a\x8e\x6e";
const char kReplaceEnd[] =
    "\x83\x66\x81\x5b\x83\x5e\x88\xea\x8a\x87\x8d\x58\x90\x56\x8f\x49\x97\xb9";

// The work files of one run, named from one time stamp: the parameter file
// (".PRM"), the item list (".PRM2"), the library's format file (".RBF"),
// its values (".CSV") and its result file (".log", as the library names
// it after the values file).
struct ReplaceFiles {
    std::string param, itemList, format, values, log;
    explicit ReplaceFiles(const std::string& reserved) : param(reserved) {
        // The name must end in a four-character extension, as the ".PRM" asked for by
        // OnReplaceData does: "A1.PRM" gives the stem "A1" and the item list "A1.PRM2".
        const std::string stem = reserved.substr(0, reserved.size() - 4);
        itemList = stem + ".PRM2";
        format = stem + ".RBF";
        values = stem + ".CSV";
        log = stem + ".log";
    }
    // The values and the log are left out because the generator still has to read them;
    // OnReplaceData removes those two later.
    void RemoveControlFiles() const {
        for (const std::string* f : {&param, &itemList, &format}) RemoveWhenThere(*f);
    }
};

}  // namespace

// Brings the work file up to date before the values are replaced there; anything but 0 stops the
// command. The table view writes the range of held records, the record view just the current one.
int ClRecordCommands::CommitForReplace() {
    if (doc_.GetViewMode() == VIEW_MODE_TABLE) {
        // The cell editor's commit also takes a value pending in the
        // hexadecimal bar, shown or not.
        if (editor::ClGridEdit* cell = frame_.DataView()->CellEditor()) {
            if (cell->CommitValue() != 0) return 1;
            if (cell->isVisible()) cell->Cancel();
        }
        // A first held number of 0 means that no records are loaded, so there is nothing to write.
        if (doc_.records.firstHeld > 0) {
            if (const int rc =
                    doc_.workFile.UpdateWorkFile(static_cast<uint32_t>(doc_.records.firstHeld),
                                                 static_cast<uint32_t>(doc_.records.lastHeld),
                                                 &doc_.labels, &doc_.records, false)) {
                doc_.ShowError(rc);
                return rc;
            }
        }
        return 0;
    }
    // The length field's modified mark is taken off while the record is committed and put back
    // right after. The commit thus runs as if the length were untouched, while the length check
    // that follows still finds the mark.
    QLineEdit* length = frame_.RecBar() ? frame_.RecBar()->LengthField() : nullptr;
    const bool lengthModified = length && length->isModified();
    if (length) length->setModified(false);
    const int committed = frame_.CommitRecord(0);
    if (length) length->setModified(lengthModified);
    if (committed != 0 || frame_.CheckRecLength() != 0) return 1;
    if (const int rc = LeaveRecord(true, false, false)) {
        doc_.ShowError(rc);
        return rc;
    }
    if (editor::ClRecord* r = doc_.records.GetCurrentRecord()) r->modified = 0;
    return 0;
}

// The current item's position, counted from 1, among the items that values can be generated for.
// An item that cannot be generated, or that reaches past the record length, gives 1.
int ClRecordCommands::CurrentItemPosition() const {
    const int c = doc_.GetViewMode() == VIEW_MODE_RECORD
                      ? frame_.DataView()->RecordEditor()->ItemNo()
                      : doc_.gridCurrentItem;
    const editor::ClLabel* l = doc_.labels.GetByNo(c);
    static const std::string kNotGenerated = "HIJKLUVZ";
    if (!l || kNotGenerated.find(static_cast<char>(l->attribute)) != std::string::npos ||
        l->isRelativeNo || l->excluded ||
        l->byteOffset + l->byteLength > doc_.Context()->recordLength)
        return 1;
    int skipped = 0;
    // Counts the items up to and including the current one that generation leaves out: if c is 7
    // and items 1 and 4 are skipped, the position is 5.
    for (int no = 1; no <= c; ++no) {
        const editor::ClLabel* k = doc_.labels.GetByNo(no);
        skipped += !k->isDataItem || k->isRelativeNo || k->excluded ||
                   editor::GenerationAttributeCode(k->attribute) == 0;
    }
    // If everything up to the current item, itself included, was skipped, the difference is 0 and
    // position 1 is used.
    return std::max(c - skipped, 1);
}

// Replaces item values throughout the work file. The input is committed, the control files are
// written for the library, the library takes the user's settings and creates the values, the
// generator reads them, and ReplaceWorkFile puts them into the records. The views are then loaded
// again, since their cells are out of date.
void ClRecordCommands::OnReplaceData() {
    TraceEntry(kReplaceStart, true);
    const int n = doc_.records.currentNo;
    frame_.BeginWaitCursor();
    // The wait cursor is on from here, so each return below goes through this.
    const auto end = [this] { frame_.EndWaitCursor(); };
    if (CommitForReplace() != 0) return end();
    tagDATAFILE_INF* c = doc_.Context();
    // The file created here reserves the name; the other files of the run take its stem.
    const std::string reserved = plat::create_work_file(c->workFolder, ".PRM");
    if (reserved.empty()) {
        editor::GetMessageText(c, 20, 44);
        plat::message_box(&frame_, c->messageText, editor::kApplicationTitle, plat::kMbOk);
        return end();
    }
    const ReplaceFiles files(reserved);
    const std::vector<const editor::ClLabel*> items =
        editor::GenerationItems(doc_.labels, c->recordLength, true);
    if (items.empty()) {
        files.RemoveControlFiles();
        doc_.ShowError(57);
        return end();
    }
    // The header's own paths are replaced by this run's files, so that the library writes where
    // ReadLogFrom looks later.
    editor::GenerationHeader header = editor::MakeGenerationHeader(c, CurrentItemPosition());
    header.companion = files.values;
    header.format = files.format;
    int rc = editor::WriteGenerationFile(files.param, header, items, true);
    // Set after the parameter file is written, so that only the item list carries the record count
    // here.
    header.word0 = Count();
    if (rc == 0) rc = editor::WriteGenerationFile(files.itemList, header, items, false);
    if (rc != 0) {
        files.RemoveControlFiles();
        if (rc == 502) {
            editor::GetMessageText(c, 20, 44);
            plat::message_box(&frame_, c->messageText, editor::kApplicationTitle, plat::kMbOk);
        } else {
            doc_.ShowError(505);
        }
        return end();
    }
    editor::GenerationLibrary& lib = editor::GenerationLibrary::Current();
    editor::ClGenerateDataFile& gen = doc_.workFile.generator;
    // Only 1 goes on. A negative result is reported as an error; any other ends the command
    // without a message.
    const int r = lib.replaceData(files.param, &frame_);
    if (r != 1) {
        files.RemoveControlFiles();
        gen.Reset();
        if (r < 0) doc_.ShowError(52);
        return end();
    }
    gen.keepErrorFile = 1;
    if (lib.createData(files.itemList, &frame_) < 0) {
        files.RemoveControlFiles();
        return end();
    }
    files.RemoveControlFiles();
    if (const int open = gen.ReadLogFrom(c, doc_.labels, files.values, files.log)) {
        doc_.ShowError(open);
        gen.Reset();
    } else {
        gen.fillEmpty = 1;
    }
    // The record to show afterwards: the old one if the replacement fails, the first if it
    // succeeds.
    int show = n;
    if (const int replaced = doc_.workFile.ReplaceWorkFile(&doc_.records)) {
        doc_.ShowError(replaced, Trace("CMainFrame::OnReplaceData", "ClWork::ReplaceWorkFile"));
    } else {
        show = 1;
        AskErrorFile();
        // The current item becomes the first item generated.
        if (gen.Active() && !gen.GeneratedItems().empty())
            for (int no = 1; no <= doc_.labels.Count(); ++no)
                if (doc_.labels.GetByNo(no) == gen.GeneratedItems().front()) {
                    doc_.gridCurrentItem = no;
                    break;
                }
    }
    // Removed after a failed replacement as well; the control files are already gone.
    RemoveWhenThere(files.log);
    RemoveWhenThere(files.values);
    ReloadAfterReplace(show);
    frame_.changed = 0;
    // The print range is set to the whole file again.
    doc_.print.firstRecord = 1;
    doc_.print.lastRecord = Count();
    // Otherwise the next insert or copy would still find this run in the generator.
    gen.Reset();
    frame_.RefreshViews();
    TraceEntry(kReplaceEnd, false);
    end();
}

// Loads the views again from the work file. The table view goes back to record 1 whatever show
// says; the record view goes to show.
void ClRecordCommands::ReloadAfterReplace(int show) {
    doc_.layoutPending = 1;
    if (doc_.GetViewMode() == VIEW_MODE_TABLE) {
        doc_.records.SetCurrentNo(1);
        doc_.gridCurrentRecord = 1;
        const std::string& work = doc_.workFile.GetWorkFileName();
        if (work.empty()) return;
        const int w = HeldWindowSize(doc_, Count());
        doc_.SaveData();
        if (const int rc = doc_.LoadData(1, w))
            doc_.ShowError(rc, Trace("CMainFrame::OnReplaceData", "CMainDoc::LoadData"));
        doc_.records.firstShown = 1;
        return;
    }
    doc_.records.SetCurrentNo(show);
    frame_.DataView()->RecordEditor()->SetItemNo(0);
    doc_.workFile.ReadRecord(static_cast<uint32_t>(show), &doc_.labels, &doc_.records);
    if (const editor::ClRecord* r = doc_.records.GetCurrentRecord()) frame_.UpdateRecBar(*r);
    const int labels = doc_.labels.Count();
    // At least 1, because the height is divided by it below.
    const int line = std::max(doc_.GetLineHeight(), 1);
    const int height = frame_.DataView()->height();
    doc_.labels.firstShown = 1;
    // The last item that fits: with lines of 20 and a height of 600, 50 items need 1000, so 600 /
    // 20 = 30 are shown; 10 items need 200 and all fit.
    doc_.labels.lastShown = line * labels > height ? height / line : labels;
}

}  // namespace recbench
