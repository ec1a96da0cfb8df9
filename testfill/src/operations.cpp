// Rule operations of the generation context: merging the stored rules into
// the item list and the setters the dialogs call for the current entry.
#include <algorithm>

#include "platform/message.h"
#include "platform/path.h"
#include "testfill/context.h"
#include "testfill/messages.h"

namespace testfill {

// Gives null when the current index is out of range; the setters answer that with -68 and
// MakeDefaultFormat with -1. The list keeps ownership, so the pointer must not outlive the entry.
ClLWCol* ClColMain::entry() {
    if (current < 0 || current >= static_cast<int>(items.size())) return nullptr;
    return items[current].get();
}

// Returns Open's result when that is below 1, a negative code on failure, or the number of entries
// that received a rule. If a stored rule no longer fits its item, the 1-based position comes back
// instead, with mismatch set to 1.
int ClColMain::MergeFormatFile() {
    // The file object hands out what the call mode asks for also when the
    // file or level is new (a save in call mode 1 collects the item numbers).
    fmt.call_mode = call_mode;
    result = fmt.Open(level, item_count, record_count, system_kind);
    if (result < 1) return result;
    int count = 0;
    const int walk = std::min(item_count, static_cast<int>(items.size()));
    for (int pos = 1; pos <= walk; ++pos) {
        ClLWCol& e = *items[pos - 1];
        // Cleared for each item so that a value left from the one before cannot end up in its
        // change flags.
        fmt.edit.replaced = 0;
        if (fmt.SelectColumn(e.number) != 1) {
            // An item with no stored rule stays as it is, unless the header asks for initial nulls
            // and the item allows null; then it gets the initial rule and counts as merged. System
            // kind 1 is left out of this.
            if (system_kind != 1 && header.i32(ctl::kInitNull) == 1 && e.null_allowed == 1) {
                int rc = fmt.SetInitialRule(e.number, e.attribute, e.length, e.digits, e.decimals, e.is_signed);
                if (rc < 0) return rc;
                e.format = "Init Null";
                e.gen_type = 1;
                ++count;
            }
            continue;
        }
        const ClFmtFile::Edit& r = fmt.edit;
        if (r.column != e.number) return -6;
        // For system kind 2, attributes 28 and 32 may stand for each other, and the digits are not
        // compared either. A stored 28 thus fits an item that is now 32.
        const bool dates = system_kind == 2 && (r.attribute == 28 || r.attribute == 32) &&
                           (e.attribute == 28 || e.attribute == 32);
        // A rule that no longer fits ends the merge and has the stored file deleted. Entries
        // before this position keep what they already received.
        if (!dates && (r.attribute != e.attribute || r.digits != e.digits)) {
            fmt.FreeLevels();
            fmt.DeleteFile();
            mismatch = 1;
            std::string text;
            GetMessageText(-70, text);
            plat::message_box(nullptr, text, "", plat::kMbOk);
            return pos;
        }
        e.gen_type = r.gen_type;
        e.change_flags = r.replaced ? kChangeReplaced : 0;
        e.reference = r.reference;
        e.end_action = r.end_action;
        e.custom = r.custom;
        if (r.gen_type == 1) {
            e.format = initial_text();
        } else if (r.gen_type == 2) {
            e.format = r.format;
            e.start = r.start;
            e.end = r.end;
            e.increment = r.increment;
        } else if (r.gen_type == 4) {
            e.format = "Enumeration type";
        }
        const ClFmtColInf* c = fmt.GetColumn(e.number);
        e.repeat = c->record.i32(col::kRepeat);
        e.repeat_level = c->record.i32(col::kRepeatLevel);
        e.repeat_count = c->record.i32(col::kRepeatCount);
        e.enum_path = c->record.text(col::kEnumPath, 268);
        e.enum_name = std::string(plat::path::file_name(e.enum_path));
        // A reference takes the name of the item it points to as its format text, looked up by
        // number and not by position. If that item is not in the list, the rule falls back to the
        // initial one.
        if (r.gen_type == 3) {
            auto it = std::find_if(items.begin(), items.end(),
                                   [&](const auto& x) { return x->number == r.reference; });
            if (it != items.end()) {
                e.format = (*it)->name;
            } else {
                e.reference = 0;
                int rc = fmt.SetInitialRule(e.number, e.attribute, e.length, e.digits, e.decimals, e.is_signed);
                if (rc < 0) return rc;
                e.gen_type = 1;
                e.format = initial_text();
            }
        }
        ++count;
    }
    return count;
}

// Shared by the two methods below, which differ in the null check. A return of 0 does not prove
// that a rule was set: an item that forbids null also yields 0 if not_null_check is off. The
// member result becomes 1 when the rule counts as added and not as replaced.
int ClColMain::SetInitial(bool check_null, bool not_null_check) {
    ClLWCol* e = entry();
    if (!e) return -68;
    result = 0;
    if (check_null && e->null_allowed == 0) return not_null_check ? -65 : result;
    fmt.edit.replaced = 0;
    int rc = fmt.SetInitialRule(e->number, e->attribute, e->length, e->digits, e->decimals, e->is_signed);
    if (rc < 0) return rc;
    e->gen_type = 1;
    e->format = initial_text();
    e->start.clear();
    e->end.clear();
    e->increment.clear();
    e->end_action = 0;
    if (e->MarkSet(fmt.edit.replaced == 1)) ++result;
    return 0;
}

int ClColMain::SetInitialValue(bool not_null_check) { return SetInitial(true, not_null_check); }
int ClColMain::ResetInitialValue() { return SetInitial(false, false); }

// Returns 1 for an added rule, 0 for a replaced one and a negative code on failure. On failure the
// entry keeps its old values, though fmt.edit already holds the new ones.
int ClColMain::SetFormat(const std::string& format, const std::string& start, const std::string& end,
                         const std::string& increment, bool initialize_at_end, int custom) {
    ClLWCol* e = entry();
    if (!e) return -68;
    fmt.edit.replaced = 0;
    fmt.edit.end_action = initialize_at_end ? 0 : 1;
    fmt.edit.format = format;
    fmt.edit.start = start;
    fmt.edit.end = end;
    fmt.edit.increment = increment;
    fmt.edit.custom = custom;
    int rc = fmt.SetFormatRule(e->number, e->attribute, e->length, e->digits, e->decimals, e->is_signed);
    if (rc < 0) return rc;
    variable_parts = fmt.edit.variable_parts;
    e->gen_type = 2;
    e->format = format;
    const bool vars = variable_parts > 0;
    // A format without variable parts has nothing to count through, so range and increment are
    // dropped.
    e->start = vars ? start : "";
    e->end = vars ? end : "";
    e->increment = vars ? increment : "";
    e->end_action = fmt.edit.end_action;
    e->custom = custom;
    const bool replaced = fmt.edit.replaced == 1;
    return e->MarkSet(replaced) ? 1 : 0;
}

// Takes a position in the list, while the file is given item numbers. The tests run before
// anything is written, so a reference they refuse leaves the entry as it was.
int ClColMain::SetReference(int referenced_index) {
    ClLWCol* e = entry();
    if (!e || referenced_index < 0 || referenced_index >= static_cast<int>(items.size())) return -68;
    const ClLWCol& ref = *items[referenced_index];
    if (ref.number == e->number) return -29;
    // An item with the initial rule is not referred to; the current entry gets an initial rule of
    // its own, or -65 if it forbids null.
    if (ref.gen_type == 1) return SetInitialValue(true);
    if (ref.attribute != e->attribute) return -31;
    if (ref.is_signed != e->is_signed) return -32;
    if (ref.length > e->length || ref.digits > e->digits || ref.decimals > e->decimals) return -33;
    if (e->decimals > 0 && ref.decimals == 0) return -69;
    fmt.edit.replaced = 0;
    // SetReferenceRule receives only the two numbers, so the entry's type and size travel in
    // fmt.edit.
    fmt.edit.attribute = e->attribute;
    fmt.edit.is_signed = e->is_signed;
    fmt.edit.length = e->length;
    fmt.edit.digits = e->digits;
    fmt.edit.decimals = e->decimals;
    int rc = fmt.SetReferenceRule(e->number, ref.number);
    if (rc < 0) return rc;
    result = 0;
    e->gen_type = ref.gen_type;
    e->change_flags = ref.change_flags;
    e->format = ref.format;
    e->start = ref.start;
    e->end = ref.end;
    e->increment = ref.increment;
    e->end_action = ref.end_action;
    e->enum_name = ref.enum_name;
    e->enum_path = ref.enum_path;
    if (e->MarkSet(fmt.edit.replaced == 1)) ++result;
    return result;
}

int ClColMain::DeleteFormat() {
    ClLWCol* e = entry();
    if (!e) return -68;
    int rc = fmt.DeleteRule(e->number);
    // Cleared only once the rule's deletion has returned 0, so after a failure the entry still
    // shows its rule.
    if (rc == 0) e->MarkDeleted();
    return rc;
}

// Fills the default_ members for a dialog to offer and leaves the entry itself alone.
int ClColMain::MakeDefaultFormat() {
    ClLWCol* e = entry();
    if (!e) return -1;
    const int a = e->attribute;
    int digits = e->digits, decimals = e->decimals;
    // Keeps the counts below from going negative, which the string constructors could not take.
    if (digits < 0 || decimals < 0 || decimals > digits) return -1;
    const std::string letter = e->is_signed ? "D" : "U";
    default_increment = "1";
    auto characters = [&](int n) {
        n = std::min(n, 5);
        default_format = "%" + std::to_string(n) + "S";
        default_start = std::string(n, 'A');
        default_end = std::string(n, 'Z');
    };
    // 9 digits with 2 decimals, signed, give "%7.2D", from 0.01 to 9999999.99 in steps of 0.01.
    // When capped, the total stays within 18 and the decimals are served first: 20 digits with 4
    // decimals give "%14.4D".
    auto numeric = [&](bool capped) {
        int d = decimals, i = digits - decimals;
        if (capped) {
            d = std::min(d, 18);
            i = std::min(i, 18 - d);
        }
        if (d == 0) {
            default_format = "%" + std::to_string(capped ? std::min(digits, 18) : digits) + letter;
            default_start = "1";
            default_end = std::string(capped ? std::min(digits, 18) : digits, '9');
        } else {
            default_format = "%" + std::to_string(i) + "." + std::to_string(d) + letter;
            default_start = "0." + std::string(d - 1, '0') + "1";
            default_end = (i ? std::string(i, '9') : "0") + "." + std::string(d, '9');
        }
        default_increment = default_start;
    };
    if (a == 1 || a == 2 || a == 3 || a == 6 || a == 7) {
        characters(digits ? digits : e->length);
    } else if (a == 11 || a == 12) {
        const int n = std::min(digits, 64);
        default_format = "%" + std::to_string(n) + "N";
        default_start.clear();
        default_end.clear();
        for (int k = 0; k < n; ++k) {
            default_start += "\x82\xA0";
            default_end += "\x82\xF1";
        }
    } else if (a == 4 || a == 5 || (a >= 13 && a <= 18)) {
        numeric(false);
    } else if ((a >= 19 && a <= 22) || (a >= 25 && a <= 27) || a == 29 || a == 30) {
        if (digits == 0)
            characters(e->length);
        else
            numeric(true);
    } else if (a == 23) {
        default_format = "%10" + letter;
        default_start = "1";
        // The largest signed 32-bit value; attribute 24 below uses the 16-bit one.
        default_end = "2147483647";
    } else if (a == 24) {
        default_format = "%5" + letter;
        default_start = "1";
        default_end = "32767";
    } else if (a == 28) {
        default_format = "%4YMD";
        default_start = "19700101";
        default_end = "20380119";
    } else if (a == 31) {
        default_format = "%T";
        default_start = "000000";
        default_end = "235959";
    } else if (a == 32) {
        default_format = "%TS";
        default_start = "19700101 090000";
        default_end = "20380119 031407";
    } else {
        return -1;
    }
    return 0;
}

// Returns -104 if another item already repeats at this level. The item at entry_index is left out,
// so it can keep its own level.
int ClColMain::CheckRepeatLevel(int repeat_level, int entry_index) {
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (i == entry_index) continue;
        const ClFmtColInf* c = fmt.GetColumn(items[i]->number);
        // A level left in a record whose repeat is off does not count.
        if (c && c->record.i32(col::kRepeat) == 1 && c->record.i32(col::kRepeatLevel) == repeat_level)
            return -104;
    }
    return 0;
}

}  // namespace testfill
