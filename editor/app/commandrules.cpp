/*
 * Decides which numbered commands can run and which carry a check mark, working from a flat
 * snapshot instead of the live objects. ReadCommandState fills the snapshot from the document, the
 * frame, the registry and the process table; UpdateCommand combines the preview rule with the
 * per-command rule; ApplyCommandRules puts each result on the frame's action. An id needs both a
 * case in Enabled and an entry in RuledCommands: without the case it counts as enabled, without
 * the entry its action is left alone here and a preview does not block it. A snapshot does not
 * follow later changes, so it has to be read again before the rules are applied anew.
 */
#include "commandrules.h"

#include <sys/wait.h>

#include <QAction>
#include <algorithm>
#include <cerrno>

#include "editor/document.h"
#include "editor/fileutil.h"
#include "mainframe.h"

namespace recbench {

namespace {

// Commands 32780 to 32783 go off once the list holds this many records: at 99999 they can still
// run, at 100000 they cannot.
constexpr int kRecordLimit = 100000;

bool Open(const CommandState& s) {
    return s.viewMode != 1;
}
bool Table(const CommandState& s) {
    return s.viewMode == 3;
}
bool RecordForm(const CommandState& s) {
    return s.viewMode == 2;
}
// Only View blocks editing; Add (3) passes the rules just as Update does.
bool ViewEdit(const CommandState& s) {
    return s.editMode == 2;
}
bool Sequential(const CommandState& s) {
    return s.organization == 1 || s.organization == 2;
}
// Not an indexed record without its key, not a relative one without its number.
bool Placed(const CommandState& s) {
    // Only the flag belonging to the file's own organization counts, so a sequential file passes
    // even with noRelativeNo set.
    return !(s.organization == 3 && s.noKeyYet) && !(s.organization == 4 && s.noRelativeNo);
}
// The record commands of the record format on a live current record.
bool RecordCommand(const CommandState& s) {
    // With no file open the mode is 1, which passes the !Table test; an empty record list is then
    // what keeps these commands off.
    return !Table(s) && s.grid && !ViewEdit(s) && s.records > 0 && !s.currentDeleted;
}

bool Enabled(int id, const CommandState& s) {
    switch (id) {
        case 32771:
        case 32776:
        case 32772:
        case 32773:
        case 32774:
        case 32803:
        case 32804:
        case 32805:
            return !Open(s);
        case 32819:
            return Open(s) && s.grid && s.liveRecords > 0;
        case 32778:
            // An unsorted file passes with any range. A sorted one passes only when all of it was
            // loaded: range 1 or 2, or a load cut off at the record limit, turns the command off.
            return Open(s) && !ViewEdit(s) && (!s.sorted || (s.range == 0 && !s.recordLimitHit));
        case 32798:
            return Open(s) && !s.preview && s.grid;
        case 57606:
        case 57609:
        case 57607:
            return Open(s) && s.grid && !s.keyWindow;
        case 32779:
            return !Table(s) && !ViewEdit(s) && s.grid && s.records > 0 && !s.currentDeleted &&
                   s.currentModified;
        case 32780:
            // Differs from 32781 only in the range: under a data condition (2) this one is off
            // while 32781 stays on.
            return RecordCommand(s) && s.range != 2 && Sequential(s) && s.records < kRecordLimit;
        case 32781:
            return RecordCommand(s) && Sequential(s) && s.records < kRecordLimit;
        case 32782:
            // Key validity matters to indexed files alone; a relative file passes with keysValid
            // 0, and sequential files never do.
            return RecordCommand(s) && (s.organization == 3 || s.organization == 4) &&
                   (s.keysValid || s.organization == 4) && s.records < kRecordLimit;
        case 32783:
            return RecordCommand(s) && !(Sequential(s) && s.range == 2) &&
                   (s.keysValid || s.organization != 3) && s.records < kRecordLimit;
        case 32784:
            return RecordCommand(s);
        case 32785:
            // The counterpart of RecordCommand with the deletion test reversed, so of 32784 and
            // 32785 at most one is enabled for a given record.
            return !Table(s) && s.grid && !ViewEdit(s) && s.records > 0 && s.currentDeleted;
        case 32802:
            if (!Open(s) || !s.hexEditOn || !s.grid || s.records <= 0 || !s.hasLabel ||
                s.letter == 'K')
                return false;
            // The table format needs no more than the tests above. The record format also needs a
            // cell for the item and, for a key item, bytes in that cell.
            return !RecordForm(s) || (s.cellForItem && (!s.labelIsKey || s.keyCellHasBytes));
        case 32826:
            return s.ntFamily && s.inCodeMode == 3 && Open(s) && s.grid && s.records > 0 &&
                   s.hasLabel && s.letter >= 'A' && s.letter <= 'J' && s.letter != 'H' &&
                   !s.labelIsKey;
        case 32823: {
            static const std::string kNoGenerate = "HKLUVZ";
            // The item must end inside the record: with a record length of 80, offset 76 and
            // length 4 pass (80 <= 80), offset 77 and length 4 do not.
            return Open(s) && s.grid && !ViewEdit(s) && s.hasLabel &&
                   s.labelOffset + s.labelLength <= s.recordLength && !s.labelIsKey &&
                   kNoGenerate.find(s.letter) == std::string::npos;
        }
        case 32793:
        case 32794:
            return s.grid && RecordForm(s) && s.records > 1;
        case 32791:
        case 32792:
        case 32795:
            return !Table(s) && s.grid && s.records > 1;
        case 32809:
        case 32812:
        case 32815:
            return Table(s) && s.grid && s.records > 0;
        case 32817:
            return Table(s) && s.grid && s.searchKind != 0;
        case 32814:
            return Table(s) && s.grid && s.records > 0 && s.searchKind != 0;
        case 32821:
        case 32825:
            return Table(s) && !ViewEdit(s) && s.grid && s.records > 0;
        case 32787:
            return RecordForm(s) && s.grid;
        case 32799:
            return Table(s) && s.grid;
        case 32789:
            return RecordForm(s) && s.grid && Placed(s);
        case 32816:
            return Open(s) && s.grid && s.organization == 3 && !s.keyWindow;
        case 32813:
            // converterFound is tested before the level is compared, so an empty converterLevel
            // does not reach CompareVersions.
            return Open(s) && s.grid && Placed(s) && s.recordFormat == 0 && s.converterFound &&
                   editor::CompareVersions(s.converterLevel, "V3.0L30") >= 0 && !s.converterRunning;
        case 32822:
            // Indexed and relative files qualify only in View mode; sequential ones in any edit
            // mode.
            return Open(s) && s.sortAvailable && (ViewEdit(s) || Sequential(s)) && s.sortableItem &&
                   s.records >= 2 && s.grid && s.sortLabelLength <= s.recordLength;
        case 57665:
            return !s.preview;
        case 32800:  // Level Number, Description, Offset: columns of a shown file
        case 32801:
        case 32788:
            return Open(s) && s.grid;
        case 32828:
            return Open(s) && s.grid && !s.hexEditDialog;
        default:
            return true;
    }
}

// While a print preview is shown its pages are drawn from the records the
// grid holds, and it stands in for the grid: no ruled command but Font runs
// from the main window then. Commands that change records, the file or the
// item layout would change what the pages show; moves and searches read other
// records into the window the pages are drawn from; the preview has its own
// Print and Setup.
bool PreviewAllows(int id, const CommandState& s) {
    if (!s.preview || id == 32796) return true;
    const std::vector<int>& ruled = RuledCommands();
    return std::find(ruled.begin(), ruled.end(), id) == ruled.end();
}

}  // namespace

// Built once and returned by reference, so callers may keep the reference. The order has no
// effect, as each id is decided on its own.
const std::vector<int>& RuledCommands() {
    static const std::vector<int> ids = {
        32771, 32776, 32772, 32773, 32774, 32803, 32804, 32805, 32819, 32778, 32798, 57606,
        57609, 57607, 32779, 32780, 32781, 32782, 32783, 32784, 32785, 32802, 32826, 32823,
        32793, 32794, 32791, 32792, 32795, 32809, 32812, 32817, 32814, 32815, 32821, 32825,
        32787, 32799, 32789, 32816, 32813, 32822, 57665, 32796, 32828, 32800, 32801, 32788};
    return ids;
}

CommandUpdate UpdateCommand(int id, const CommandState& s) {
    CommandUpdate u;
    u.enabled = PreviewAllows(id, s) && Enabled(id, s);
    if (id == 32809) u.checked = s.searchKind == 1;
    if (id == 32812) u.checked = s.searchKind == 2;
    // The bar's mark gives way to the dialog: with both flags at 1 the command is unchecked as
    // well as disabled.
    if (id == 32828) u.checked = !s.hexEditDialog && s.hexEditBar == 1;
    if (id == 32800) u.checked = s.levelNo == 1;
    if (id == 32801) u.checked = s.attribute != 0;  // as the views show the column
    if (id == 32788) u.checked = s.seqPos == 1;
    return u;
}

bool ConverterRunning(intptr_t process) {
    if (process <= 0) return false;
    for (;;) {
        // Zeroed first because WNOHANG also returns 0 when the child has not ended; si_pid then
        // stays 0 and means "still running", while an ended child puts its own id there.
        siginfo_t info{};
        // Looked at, not collected: whoever started it takes its exit status.
        if (::waitid(P_PID, static_cast<id_t>(process), &info, WEXITED | WNOHANG | WNOWAIT) == 0)
            return info.si_pid == 0;
        // No child of ours by that id: it ended and was collected, or the id
        // now names some other program.
        if (errno != EINTR) return false;
    }
}

}  // namespace recbench

namespace recbench {

CommandState ReadCommandState(editor::CMainFrame& frame) {
    editor::CMainDoc& doc = frame.Document();
    const tagDATAFILE_INF* c = doc.Context();
    CommandState s;
    s.viewMode = doc.GetViewMode();
    s.editMode = doc.GetEditMode();
    s.grid = doc.gridVisible;
    s.records = doc.records.Count();
    s.liveRecords = doc.CountLiveRecords();
    s.organization = doc.GetFileOrg();
    s.range = doc.GetRangeMode();
    s.keysValid = doc.GetKeysValid();
    s.recordFormat = doc.GetRecFormat();
    s.recordLength = c->recordLength;
    s.inCodeMode = c->InCodeMode;
    s.searchKind = doc.search.GetDataKind();
    s.preview = doc.preview;
    s.keyWindow = frame.keyInfoShown;
    s.sorted = doc.sorted;
    s.recordLimitHit = doc.subDocument.recordLimitHit;
    s.hexEditOn = frame.HexEditBar || frame.HexEditDialog;
    s.hexEditBar = frame.HexEditBar;
    s.hexEditDialog = frame.HexEditDialog;
    s.levelNo = frame.LevelNo;
    s.attribute = frame.Attribute;
    s.seqPos = frame.SeqPos;
    s.sortAvailable = doc.sortAvailable;
    s.sortableItem = doc.labels.sortableItemPresent;
    // Without a current record the defaults stand: not deleted, not modified, and no key or number
    // reported as missing.
    if (const editor::ClRecord* r = doc.records.GetCurrentRecord()) {
        s.currentDeleted = (r->status & editor::kStatusDelete) ? 1 : 0;
        s.currentModified = r->modified;
        s.noKeyYet = !r->HasKey();
        s.noRelativeNo = r->relativeNo == 0;
    }
    // The grid's item applies unless the record format has an open record editor, whose item then
    // replaces it. An item of 0 or less leaves hasLabel at 0.
    int item = doc.gridCurrentItem;
    if (s.viewMode == VIEW_MODE_RECORD && frame.DataView() && frame.DataView()->RecordEditor())
        item = frame.DataView()->RecordEditor()->ItemNo();
    if (const editor::ClLabel* l = item > 0 ? doc.labels.GetByNo(item) : nullptr) {
        s.hasLabel = 1;
        s.letter = static_cast<char>(l->attribute);
        // The key flag marks an indexed file's key items and a relative file's record number.
        s.labelIsKey =
            (s.organization == ORG_INDEXED || s.organization == ORG_RELATIVE) && l->isRelativeNo;
        s.labelOffset = l->byteOffset;
        s.labelLength = l->byteLength;
        // In the table format both cell flags keep their default of 1.
        if (s.viewMode == VIEW_MODE_RECORD) {
            const editor::ClRecord* r = doc.records.GetCurrentRecord();
            const editor::ClSellData* cell = r ? r->cells.FindByItemNo(item) : nullptr;
            s.cellForItem = cell != nullptr;
            s.keyCellHasBytes = cell && cell->GetOrgLength() > 0;
        }
    }
    // The reference label of the sort: relative files the one after the
    // record-number item, else the first with a length (the last when none).
    const int first = s.organization == ORG_RELATIVE ? 2 : 1;
    // Lengths 0, 0, 8 in a sequential file give 8, from the third label. Lengths 4, 0, 10 in a
    // relative file give 0, since the loop stops at label 2 whatever its length. With no label to
    // visit the length stays 0.
    for (int no = first; no <= doc.labels.Count(); ++no) {
        s.sortLabelLength = doc.labels.GetByNo(no)->byteLength;
        if (s.sortLabelLength != 0 || s.organization == ORG_RELATIVE) break;
    }
    char buffer[264] = {};
    uint32_t size = sizeof(buffer);
    const int found =
        editor::GetRegValue(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\ORVANE\\",
                            "KW-HALVEX_32", "Product_Directory", buffer, &size);
    s.converterFound = found >= 0 && found <= 2;
    // The first call received a pointer to size, so the full capacity is restored before the
    // buffer is used again.
    size = sizeof(buffer);
    // An installation whose level cannot be read counts as not found, which keeps 32813 off.
    if (s.converterFound &&
        editor::GetRegValue(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\ORVANE\\",
                            "KW-HALVEX_32", "VersionLevel", buffer, &size) == 0)
        s.converterLevel = buffer;
    else
        s.converterFound = 0;
    s.converterRunning = ConverterRunning(doc.GetConverterProcess());
    return s;
}

void ApplyCommandRules(editor::CMainFrame& frame, const CommandState& s) {
    for (int id : RuledCommands()) {
        QAction* action = frame.Command(id);
        if (!action) continue;
        const CommandUpdate u = UpdateCommand(id, s);
        action->setEnabled(u.enabled);
        // A value of -1 leaves the action's check state alone. Otherwise it is made checkable
        // before the mark is set; setChecked can emit toggled but not triggered, so refreshing the
        // marks does not run a handler connected to triggered.
        if (u.checked >= 0) {
            action->setCheckable(true);
            action->setChecked(u.checked == 1);
        }
    }
}

}  // namespace recbench
