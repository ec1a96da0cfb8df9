// The command rules as one table: a state, then the commands it enables
// and disables.
#include "commandrules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/process.h"

namespace {

using recbench::CommandState;

// A table-format file of 10 live records, sequential, Update mode.
CommandState TableFile() {
    // Fields not set below keep the defaults of CommandState, and many rows count on them: grid,
    // keysValid, ntFamily and keyCellHasBytes, for instance, are only ever cleared by a row, so
    // they have to start out set.
    CommandState s;
    // View mode 3 is the table format here, and RecordFile() changes it to 2 for the record
    // format. A default-constructed state stands for no open file, as the first row uses it.
    s.viewMode = 3;
    // The two counts start equal, so no record counts as deleted. The row for a file with every
    // record deleted clears liveRecords alone and leaves records at 10.
    s.records = s.liveRecords = 10;
    // Several limits in the table are measured against this 80: a sort label of length 80 is
    // accepted and one of 81 is refused, so changing it means changing those rows too.
    s.recordLength = 80;
    // Without a current label the item commands 32802, 32826 and 32823 are expected to be off, so
    // the base state has one.
    s.hasLabel = 1;
    // With this letter both 32826 (given inCodeMode 3) and 32823 are expected to be enabled. Rows
    // that test another kind of item overwrite the letter, for example 'Q' for a numeric one.
    s.letter = 'B';
    // The generation rows add this length to labelOffset. Offset 72 gives 72 + 8 = 80, exactly the
    // record's end, and 32823 stays enabled; offset 76 gives 84, beyond the record, and it is
    // disabled.
    s.labelLength = 8;
    return s;
}
// Built from TableFile() so that the two base states differ in the view mode alone. A different
// result for the same change then comes from the format, and a new base field needs setting in one
// place only.
CommandState RecordFile() {
    CommandState s = TableFile();
    s.viewMode = 2;
    return s;
}

// A state (the table or record file changed by change), the commands it
// enables and disables, and the commands it shows with and without a check
// mark.
struct Case {
    // Printed with the command id when an expectation fails. It is the only thing that tells which
    // row went wrong, so keep it distinct.
    const char* what;
    // Edits the base state in place, or replaces it whole as the row without a file does. A
    // nullptr gives an empty function, which means the base state is tested as it is.
    std::function<void(CommandState&)> change;
    // Selects the base state: true for RecordFile(), false for TableFile(). It is unrelated to
    // CommandState::recordFormat, which a converter row sets to 1 for variable records.
    bool recordFormat;
    // A command in neither list is not checked for that row, so a row states only what its
    // condition is about and says nothing of the rest.
    std::vector<int> on, off;
    // The empty defaults let a row end after its off list. Marks are judged apart from enabling:
    // the row for a hexadecimal search in the record format expects 32812 disabled and still
    // checked.
    std::vector<int> checked = {}, unchecked = {};
};

// Rows are positional: name, change, base, on, off, checked, unchecked. They are independent, so
// their order is free. Many come in pairs around a limit: with 99,999 records 32780, 32781 and
// 32783 are on, with 100,000 they are off. The converter levels show that the parts compare as
// numbers: V10.0L10 is accepted like V3.0L30, although as plain text "V10" would sort before "V3",
// while V2.9L90 is refused.
const Case kCases[] = {
    {"no file",
     [](CommandState& s) { s = CommandState(); },
     false,
     {32771, 32776, 32772, 32773, 32774, 32803, 32804, 32805, 57665, 32796},
     {32819, 32778, 32798, 57606, 57609, 57607, 32787, 32799, 32789, 32809, 32816, 32813, 32828,
      32800, 32801, 32788, 32802, 32823, 32822}},
    {"table format: search yes, record commands no",
     nullptr,
     false,
     {32819, 32778, 32798, 57606, 57609, 57607, 32809, 32812, 32815, 32821, 32825, 32799, 32800,
      32801, 32788},
     {32771, 32776, 32772, 32773, 32774, 32803, 32804, 32805, 32779, 32780, 32781, 32782,
      32783, 32784, 32785, 32793, 32794, 32791, 32792, 32795, 32787, 32789, 32817, 32814},
     {},
     {32809, 32812}},
    {"record format: record commands yes, search no",
     nullptr,
     true,
     {32780, 32781, 32783, 32784, 32793, 32794, 32791, 32792, 32795, 32787, 32789},
     {32785, 32779, 32782, 32809, 32812, 32815, 32821, 32825, 32799, 32817}},
    {"indexed: Add but no Append or Insert",
     [](CommandState& s) { s.organization = 3; },
     true,
     {32782, 32783, 32816},
     {32780, 32781}},
    {"indexed, keys not valid: no Add or Copy",
     [](CommandState& s) { s.organization = 3, s.keysValid = 0; },
     true,
     {32784},
     {32782, 32783}},
    {"relative without its number: no Select Items",
     [](CommandState& s) { s.organization = 4, s.noRelativeNo = 1, s.keysValid = 0; },
     true,
     {32782},
     {32789, 32816}},
    {"indexed record without its key: no Select Items",
     [](CommandState& s) { s.organization = 3, s.noKeyYet = 1; },
     true,
     {},
     {32789}},
    {"100,000 records: nothing more to add",
     [](CommandState& s) { s.records = s.liveRecords = 100000; },
     true,
     {32784},
     {32780, 32781, 32783}},
    {"99,999 records: one more may come",
     [](CommandState& s) { s.records = s.liveRecords = 99999; },
     true,
     {32780, 32781, 32783},
     {}},
    {"every record deleted: no Save as, Restore yes",
     [](CommandState& s) { s.liveRecords = 0, s.currentDeleted = 1; },
     true,
     {32785, 32778},
     {32819, 32784, 32780}},
    {"no records: no Save as",
     [](CommandState& s) { s.records = s.liveRecords = 0; },
     true,
     {32778},
     {32819, 32793, 32792, 32784}},
    {"modified current record: Undo",
     [](CommandState& s) { s.currentModified = 1; },
     true,
     {32779},
     {}},
    {"sorted after a data-condition range: Save as only",
     [](CommandState& s) { s.sorted = 1, s.range = 2; },
     true,
     {32819},
     {32778, 32780, 32783}},
    {"sorted after the record limit: no Save and Close",
     [](CommandState& s) { s.sorted = 1, s.recordLimitHit = 1; },
     false,
     {32819},
     {32778}},
    {"sorted, all records: Save and Close",
     [](CommandState& s) { s.sorted = 1; },
     false,
     {32778},
     {}},
    {"View edit mode",
     [](CommandState& s) { s.editMode = 2; },
     false,
     {32819, 32798, 32809},
     {32778, 32821, 32825}},
    {"collapsed grid, table format",
     [](CommandState& s) {
         // Search, hexadecimal edit, sort and converter are all switched on first. Otherwise
         // 32817, 32814, 32802, 32822 and 32813 could be disabled for lack of these, and the row
         // would prove nothing about the collapsed grid.
         s.grid = 0, s.hexEditOn = 1, s.searchKind = 1, s.sortAvailable = s.sortableItem = 1,
         s.converterFound = 1, s.converterLevel = "V3.0L30";
     },
     false,
     {32778, 57665, 32796},
     {32819, 32798, 57606, 57609, 57607, 32802, 32823, 32809, 32812, 32817, 32814,
      32815, 32821, 32825, 32799, 32813, 32822, 32800, 32801, 32788, 32828}},
    {"collapsed grid, record format",
     [](CommandState& s) { s.grid = 0, s.currentModified = 1, s.organization = 3; },
     true,
     {32778},
     {32779, 32782, 32783, 32784, 32793, 32794, 32791, 32792, 32795, 32787, 32789, 32816}},
    {"collapsed grid, deleted record: no Restore",
     [](CommandState& s) { s.grid = 0, s.currentDeleted = 1; },
     true,
     {},
     {32785}},
    {"record format, View edit mode: no record command",
     [](CommandState& s) { s.editMode = 2, s.currentModified = 1; },
     true,
     {32793, 32791, 32787, 32789},
     {32779, 32780, 32781, 32782, 32783, 32784, 32785, 32823}},
    {"record format, View edit mode, deleted record: no Restore",
     [](CommandState& s) { s.editMode = 2, s.currentDeleted = 1; },
     true,
     {},
     {32785}},
    {"deleted and modified current record: no Undo",
     [](CommandState& s) { s.currentDeleted = 1, s.currentModified = 1; },
     true,
     {32785},
     {32779, 32781, 32783}},
    {"indexed, 100,000 records: no Add or Copy",
     [](CommandState& s) { s.organization = 3, s.records = s.liveRecords = 100000; },
     true,
     {32784},
     {32782, 32783}},
    {"relative, keys not valid: Add and Copy",
     [](CommandState& s) { s.organization = 4, s.keysValid = 0; },
     true,
     {32782, 32783, 32789},
     {32780, 32781, 32816}},
    {"indexed, data-condition range: Copy",
     [](CommandState& s) { s.organization = 3, s.range = 2; },
     true,
     {32782, 32783},
     {}},
    {"sequential, data-condition range: Append, no Insert or Copy",
     [](CommandState& s) { s.range = 2; },
     true,
     {32781},
     {32780, 32783}},
    {"sorted after a selection range: no Save and Close",
     [](CommandState& s) { s.sorted = 1, s.range = 1; },
     false,
     {32819},
     {32778}},
    {"record limit hit, not sorted: Save and Close",
     [](CommandState& s) { s.recordLimitHit = 1, s.range = 2; },
     false,
     {32778},
     {}},
    {"one record: no moves",
     [](CommandState& s) { s.records = s.liveRecords = 1; },
     true,
     {32784},
     {32793, 32794, 32791, 32792, 32795}},
    {"table format, preview: only Font and the unruled commands",
     [](CommandState& s) { s.preview = 1, s.searchKind = 1, s.hexEditOn = 1; },
     false,
     {32796, 59392, 57664},
     {32798, 57665, 32819, 32778, 57606, 57609, 57607, 32802, 32823, 32809, 32812,
      32817, 32814, 32815, 32821, 32825, 32799, 32828, 32800, 32801, 32788}},
    {"key window open: no printing",
     [](CommandState& s) { s.organization = 3, s.keyWindow = 1; },
     false,
     {32798},
     {57606, 57609, 57607, 32816}},
    {"search set: Next and Previous",
     [](CommandState& s) { s.searchKind = 1; },
     false,
     {32817, 32814},
     {},
     {32809},
     {32812}},
    {"hexadecimal search set",
     [](CommandState& s) { s.searchKind = 2; },
     false,
     {32817, 32814},
     {},
     {32812},
     {32809}},
    {"table format without records: Next only",
     [](CommandState& s) { s.records = s.liveRecords = 0, s.searchKind = 1; },
     false,
     {32817, 32799, 32798},
     {32809, 32812, 32814, 32815, 32821, 32825, 32819, 32802},
     {32809}},
    {"table format, View edit mode: no replacing",
     [](CommandState& s) { s.editMode = 2, s.hexEditOn = 1, s.inCodeMode = 3; },
     false,
     {32809, 32812, 32815, 32802, 32826},
     {32821, 32825, 32823}},
    {"record format keeps a search's check mark but not the command",
     [](CommandState& s) { s.searchKind = 2; },
     true,
     {},
     {32809, 32812, 32817, 32814},
     {32812},
     {32809}},
    {"hexadecimal edit on", [](CommandState& s) { s.hexEditOn = 1; }, false, {32802, 32828}, {}},
    {"hexadecimal edit in the dialog: no bar command",
     [](CommandState& s) { s.hexEditOn = s.hexEditDialog = 1; },
     false,
     {},
     {32828}},
    {"hexadecimal edit on, K item",
     [](CommandState& s) { s.hexEditOn = 1, s.letter = 'K'; },
     false,
     {},
     {32802}},
    {"hexadecimal edit on, record format, key cell without bytes",
     [](CommandState& s) { s.hexEditOn = 1, s.labelIsKey = 1, s.keyCellHasBytes = 0; },
     true,
     {},
     {32802}},
    {"hexadecimal edit on, record format, key cell with bytes",
     [](CommandState& s) { s.hexEditOn = 1, s.labelIsKey = 1; },
     true,
     {32802},
     {}},
    {"hexadecimal edit on, record format, no cell for the item",
     [](CommandState& s) { s.hexEditOn = 1, s.cellForItem = 0; },
     true,
     {},
     {32802}},
    {"hexadecimal edit on, table format, the cell is not asked for",
     [](CommandState& s) { s.hexEditOn = 1, s.cellForItem = 0, s.keyCellHasBytes = 0; },
     false,
     {32802},
     {}},
    {"no current label: no item commands",
     [](CommandState& s) { s.hexEditOn = 1, s.inCodeMode = 3, s.hasLabel = 0; },
     false,
     {32809},
     {32802, 32826, 32823}},
    {"Unicode code on a character item",
     [](CommandState& s) { s.inCodeMode = 3; },
     false,
     {32826},
     {}},
    {"Unicode code on a numeric item",
     [](CommandState& s) { s.inCodeMode = 3, s.letter = 'Q'; },
     false,
     {},
     {32826}},
    {"Unicode code on an H item",
     [](CommandState& s) { s.inCodeMode = 3, s.letter = 'H'; },
     false,
     {},
     {32826}},
    {"Unicode code on a J item",
     [](CommandState& s) { s.inCodeMode = 3, s.letter = 'J'; },
     false,
     {32826},
     {}},
    {"Unicode code on a key item",
     [](CommandState& s) { s.inCodeMode = 3, s.labelIsKey = 1; },
     false,
     {},
     {32826}},
    {"Unicode code on a system not of the NT family",
     [](CommandState& s) { s.inCodeMode = 3, s.ntFamily = 0; },
     false,
     {},
     {32826}},
    {"generation: item fits", nullptr, false, {32823}, {}},
    {"generation: item beyond the record",
     [](CommandState& s) { s.labelOffset = 76; },
     false,
     {},
     {32823}},
    {"generation: key item", [](CommandState& s) { s.labelIsKey = 1; }, false, {}, {32823}},
    {"generation: H item", [](CommandState& s) { s.letter = 'H'; }, false, {}, {32823}},
    {"generation: K item", [](CommandState& s) { s.letter = 'K'; }, false, {}, {32823}},
    {"generation: L item", [](CommandState& s) { s.letter = 'L'; }, false, {}, {32823}},
    {"generation: U item", [](CommandState& s) { s.letter = 'U'; }, false, {}, {32823}},
    {"generation: V item", [](CommandState& s) { s.letter = 'V'; }, false, {}, {32823}},
    {"generation: Z item", [](CommandState& s) { s.letter = 'Z'; }, false, {}, {32823}},
    {"generation: I item", [](CommandState& s) { s.letter = 'I'; }, true, {32823}, {}},
    {"generation: item ends at the record's end",
     [](CommandState& s) { s.labelOffset = 72; },
     false,
     {32823},
     {}},
    {"converter V3.0L30",
     [](CommandState& s) { s.converterFound = 1, s.converterLevel = "V3.0L30"; },
     false,
     {32813},
     {}},
    {"converter V10.0L10 (later by number)",
     [](CommandState& s) { s.converterFound = 1, s.converterLevel = "V10.0L10"; },
     false,
     {32813},
     {}},
    {"converter V2.9L90",
     [](CommandState& s) { s.converterFound = 1, s.converterLevel = "V2.9L90"; },
     false,
     {},
     {32813}},
    {"converter running",
     [](CommandState& s) {
         // The same found flag and level as in the row that enables 32813, so the running flag
         // alone accounts for the command being off.
         s.converterFound = 1, s.converterLevel = "V3.0L30", s.converterRunning = 1;
     },
     false,
     {},
     {32813}},
    {"converter found without its level",
     [](CommandState& s) { s.converterFound = 0, s.converterLevel = "V4.0L10"; },
     false,
     {},
     {32813}},
    {"converter, indexed record without its key",
     [](CommandState& s) {
         // Found flag and level are good enough to enable 32813 elsewhere, which leaves the
         // missing key of the indexed record as the reason it is off.
         s.converterFound = 1, s.converterLevel = "V3.0L30", s.organization = 3, s.noKeyYet = 1;
     },
     true,
     {},
     {32813}},
    {"converter, relative record without its number",
     [](CommandState& s) {
         // Pairs with the next row, which differs only in leaving noRelativeNo unset and expects
         // the command enabled.
         s.converterFound = 1, s.converterLevel = "V3.0L30", s.organization = 4, s.noRelativeNo = 1;
     },
     true,
     {},
     {32813}},
    {"converter, relative record with its number",
     [](CommandState& s) {
         // The counterpart that shows a relative file as such does not rule out the converter;
         // only the missing record number in the row before does.
         s.converterFound = 1, s.converterLevel = "V3.0L30", s.organization = 4;
     },
     true,
     {32813},
     {}},
    {"converter on variable records",
     [](CommandState& s) {
         // The level is later than the accepted V3.0L30, so it cannot be what disables the
         // command; the record format is.
         s.converterFound = 1, s.converterLevel = "V4.0L10", s.recordFormat = 1;
     },
     false,
     {},
     {32813}},
    {"sort available",
     [](CommandState& s) { s.sortAvailable = 1, s.sortableItem = 1; },
     false,
     {32822},
     {}},
    {"sort of an indexed file in Update mode",
     [](CommandState& s) { s.sortAvailable = 1, s.sortableItem = 1, s.organization = 3; },
     false,
     {},
     {32822}},
    {"sort of an indexed file in View mode",
     [](CommandState& s) {
         // The row before has the same state without editMode = 2 and expects 32822 off. Together
         // they tie the refusal to updating an indexed file, not to the organization alone.
         s.sortAvailable = 1, s.sortableItem = 1, s.organization = 3, s.editMode = 2;
     },
     false,
     {32822},
     {}},
    {"sort of a relative file in Update mode",
     [](CommandState& s) { s.sortAvailable = 1, s.sortableItem = 1, s.organization = 4; },
     false,
     {},
     {32822}},
    {"sort of a line sequential file, record format",
     [](CommandState& s) { s.sortAvailable = 1, s.sortableItem = 1, s.organization = 2; },
     true,
     {32822},
     {}},
    {"sort of two records",
     [](CommandState& s) { s.sortAvailable = 1, s.sortableItem = 1, s.records = 2; },
     false,
     {32822},
     {}},
    {"sort of one record",
     [](CommandState& s) { s.sortAvailable = 1, s.sortableItem = 1, s.records = 1; },
     false,
     {},
     {32822}},
    {"sort without the sort product",
     [](CommandState& s) { s.sortableItem = 1; },
     false,
     {},
     {32822}},
    {"sort by a reference label as long as the record",
     [](CommandState& s) { s.sortAvailable = 1, s.sortableItem = 1, s.sortLabelLength = 80; },
     false,
     {32822},
     {}},
    {"sort by a reference label beyond the record",
     [](CommandState& s) { s.sortAvailable = 1, s.sortableItem = 1, s.sortLabelLength = 81; },
     false,
     {},
     {32822}},
    {"label columns follow their settings",
     [](CommandState& s) { s.levelNo = 1, s.attribute = 0, s.seqPos = 1; },
     false,
     {32800, 32801, 32788},
     {},
     {32800, 32788},
     {32801}},
    {"label columns off",
     [](CommandState& s) { s.levelNo = 0, s.attribute = 1, s.seqPos = 0; },
     true,
     {32800, 32801, 32788},
     {},
     {32801},
     {32800, 32788}},
    {"sort without a sortable item",
     [](CommandState& s) { s.sortAvailable = 1; },
     false,
     {},
     {32822}},
};

// The whole table runs as one test. The checks are EXPECTs, so a wrong row does not stop the run
// and every mismatch is listed with its row name and command id.
TEST(CommandRules, EnablingTable) {
    for (const Case& c : kCases) {
        // A new state for each row, so no change leaks into the next one.
        CommandState s = c.recordFormat ? RecordFile() : TableFile();
        // The change has to come after the base state is chosen, since it overwrites it. The check
        // is needed because calling an empty std::function throws std::bad_function_call.
        if (c.change) c.change(s);
        for (int id : c.on)
            EXPECT_TRUE(recbench::UpdateCommand(id, s).enabled) << c.what << ": " << id;
        for (int id : c.off)
            EXPECT_FALSE(recbench::UpdateCommand(id, s).enabled) << c.what << ": " << id;
        // Compares with exactly 1 and does not look at enabled, so a command may be listed here
        // and in off at once.
        for (int id : c.checked)
            EXPECT_EQ(recbench::UpdateCommand(id, s).checked, 1) << c.what << ": " << id;
        // Expects 0, not merely the absence of a mark: a command that carries none at all reports
        // -1 and would fail here.
        for (int id : c.unchecked)
            EXPECT_EQ(recbench::UpdateCommand(id, s).checked, 0) << c.what << ": " << id;
    }
}

// During a print preview every ruled command a state enables without one
// is disabled, but Font; the commands the rules leave alone stay enabled.
TEST(CommandRules, PreviewLeavesOnlyFont) {
    // Three states are used because no single one enables everything: Undo (32779) needs a
    // modified record, Restore (32785) a deleted one, and a record that is both has no Undo.
    CommandState table = TableFile();
    // Switches on search, hexadecimal edit and sort so that their commands are enabled before the
    // preview. A command that was off anyway would show nothing about the preview's effect.
    table.searchKind = 1, table.hexEditOn = 1, table.sortAvailable = table.sortableItem = 1;
    CommandState record = RecordFile();
    record.currentModified = 1, record.hexEditOn = 1;
    CommandState indexed = RecordFile();
    indexed.organization = 3, indexed.currentDeleted = 1;
    // The loop variable is a copy, so preview can be switched back and forth without touching the
    // named states.
    for (CommandState s : {table, record, indexed}) {
        // Counts the commands that were enabled without a preview, as a guard against a loop that
        // passes because nothing was on to begin with.
        int wereEnabled = 0;
        for (int id : recbench::RuledCommands()) {
            // The previous command left preview at 1; without this reset every later "before"
            // would be taken during a preview.
            s.preview = 0;
            const bool before = recbench::UpdateCommand(id, s).enabled;
            // The bool adds 1 when the command was enabled and 0 when not.
            wereEnabled += before;
            s.preview = 1;
            // Font (32796) has to keep the state it had, so it is not required to be on if it was
            // off before. For every other id the right side is false, whatever "before" was.
            EXPECT_EQ(recbench::UpdateCommand(id, s).enabled, id == 32796 && before)
                << "view mode " << s.viewMode << ": " << id;
        }
        // Also fails if RuledCommands() returns an empty list, in which case the loop above would
        // have checked nothing.
        EXPECT_GT(wereEnabled, 10);
        // The last pass of the loop left preview at 1, so these four are asked for during a
        // preview and must still be enabled.
        for (int id : {59392, 59393, 57664, 57667})
            EXPECT_TRUE(recbench::UpdateCommand(id, s).enabled);
    }
}

// Kind 0 marks neither command, 1 marks 32809 and 2 marks 32812, so the two are never marked
// together. One state serves all three passes because only searchKind changes.
TEST(CommandRules, SearchCommandsCarryTheKindAsCheckMark) {
    CommandState s = TableFile();
    for (int kind : {0, 1, 2}) {
        s.searchKind = kind;
        EXPECT_EQ(recbench::UpdateCommand(32809, s).checked, kind == 1 ? 1 : 0);
        EXPECT_EQ(recbench::UpdateCommand(32812, s).checked, kind == 2 ? 1 : 0);
        // -1 means the command carries no check mark, as opposed to 0, an unset one. It has to
        // stay -1 for every kind.
        EXPECT_EQ(recbench::UpdateCommand(32815, s).checked, -1);
    }
}

TEST(CommandRules, HexadecimalEditBarIsCheckedOnlyWhileShownInTheWindow) {
    CommandState s = TableFile();
    // hexEditOn is left at its default, so the mark is tested against hexEditBar and hexEditDialog
    // alone.
    s.hexEditBar = 1;
    EXPECT_EQ(recbench::UpdateCommand(32828, s).checked, 1);
    s.hexEditDialog = 1;  // editing in the dialog: no mark, whatever the bar flag says
    EXPECT_EQ(recbench::UpdateCommand(32828, s).checked, 0);
    // The dialog flag is cleared together with the bar flag: left at 1 it would give 0 by itself,
    // and the check below would say nothing about the bar.
    s.hexEditDialog = 0, s.hexEditBar = 0;
    EXPECT_EQ(recbench::UpdateCommand(32828, s).checked, 0);
}

// The converter counts as running while the program the link started has
// not ended; an ended one not yet collected, or an id that names another
// program than a child of the editor, leaves the link free.
TEST(CommandRules, ConverterRunsOnlyWhileItsChildProcessLives) {
    // 0 names no started program. It needs its own check because process calls such as kill and
    // waitpid take 0 as the caller's process group.
    EXPECT_FALSE(recbench::ConverterRunning(0));
    // A mere existence test, such as kill with signal 0, could find the parent too. The answer has
    // to depend on the process being a child.
    EXPECT_FALSE(recbench::ConverterRunning(getppid()));  // alive, but not ours
    plat::Process sleeper;
    // An ASSERT, since the checks below need a valid pid. The 30 seconds only have to outlast the
    // next check; the kill ends the process early.
    ASSERT_EQ(plat::start_process({"sleep", "30"}, {}, sleeper), 0u);
    EXPECT_TRUE(recbench::ConverterRunning(sleeper.pid()));
    EXPECT_EQ(sleeper.kill(), 0u);
    // Asked once without polling: after a successful kill() the answer must already be false.
    EXPECT_FALSE(recbench::ConverterRunning(sleeper.pid()));

    plat::Process quick;
    // This program ends on its own at a moment the test cannot know, hence the polling below.
    ASSERT_EQ(plat::start_process({"true"}, {}, quick), 0u);
    // Bounds the loop if the answer never turns false. The steady clock is not moved by changes to
    // the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The loop ends when the child is seen as ended or at the deadline; the check after it tells
    // the two apart.
    while (recbench::ConverterRunning(quick.pid()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(recbench::ConverterRunning(quick.pid()));  // ended, still to be collected
    // Has to follow the polling. A child's exit status can be collected only once, so had
    // ConverterRunning() taken it, the owner's wait would have nothing left to read.
    ASSERT_TRUE(quick.wait(20000));                         // its status was left for its owner
    // The exit status of "true" is 0, so the owner gets the real result even after repeated
    // polling.
    EXPECT_EQ(quick.exit_code(), 0);
}

}  // namespace
