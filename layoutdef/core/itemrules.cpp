/*
 * Decides which fields of a layout item are open for a data format and attribute letter, checks
 * what was entered and turns it into a stored item. FormFromItem makes the form,
 * ComputeAvailability works out the open fields from it, and CheckAndStoreItem needs both, so the
 * availability must be computed again after a change to the form. The extension settings travel
 * beside this: ExtensionFromItemForm takes them out, OpenExtension and ApplyExtensionState clear
 * what is closed, and TakeExtensionBack returns them. No state is kept between calls; a rule that
 * depends on the past gets the previous availability as an argument.
 */
#include "itemrules.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "cells.h"
#include "hvcommon/laycheck.h"

namespace hvl {

namespace {

// A form holds an index into this list and Letter turns it back into the letter, so the order
// decides what an index means.
const std::vector<AttrEntry> kDataList = {
    {"X-Alphanumeric char", 'X'}, {"N-National char", 'N'},     {"Z-External decimal", 'Z'},
    {"P-Internal decimal", 'P'},  {"B-Binary", 'B'},            {"5-COMP5", '5'},
    {"C-Char type", 'C'},         {"S-Short type", 'S'},        {"L-Long type", 'L'},
    {"R-Variable len. str.", 'R'}, {"V-Numeric string", 'V'},   {"--No items", '-'},
    {" ", ' '},
};
// Used for every format other than the data file.
const std::vector<AttrEntry> kTextList = {
    {"M-Character string", 'M'}, {"V-Numeric", 'V'}, {"--No items", '-'}, {" ", ' '}};

constexpr const char* kAttrNotSpecified = "Attributes not specified.";
constexpr const char* kCharNumeric = "Cannot convert character and numeric attributes.";
constexpr const char* kAreaLength = "Error in specified Area Length.";
constexpr const char* kSignNotSpecified = "Sign not specified.";

std::string RangeMessage(long low, long high) {
    return "Enter an integer between " + std::to_string(low) + " and " + std::to_string(high) +
           ".";
}

// An integer as an integer edit field accepts it: blanks around, an optional sign.
std::optional<long> ParseInt(const std::string& text) {
    const char* p = text.c_str();
    while (*p == ' ') ++p;
    // An empty or all-blank text is no number, which differs from an entered "0".
    if (*p == '\0') return std::nullopt;
    char* end = nullptr;
    // strtol signals overflow through errno and does not reset it on success, so an old value
    // would look like a failure.
    errno = 0;
    long value = std::strtol(p, &end, 10);
    if (end == p || errno != 0) return std::nullopt;
    while (*end == ' ') ++end;
    // "12 " passes and "12a" fails. The 32-bit bounds matter where long is wider, since the values
    // are stored as int32_t.
    if (*end != '\0' || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return value;
}

// Unreadable text counts as 0. CheckAndStoreItem may use it freely because it first refuses number
// fields that do not parse.
long Value(const std::string& text) { return ParseInt(text).value_or(0); }

// The braces below follow the member order of SideAvail: attribute, position, length, sign box,
// sign list, digits. Position is open only for a data file. A closed length is normally derived
// when the item is stored.
SideAvail SideAvailability(int format, char letter, bool output, const SideForm& side,
                           int fixedOutput, const SideAvail& previous) {
    bool data = format == HV_DTYPE_DATA;
    SideAvail a;
    a.attr = true;
    switch (letter) {
        case '-':
            // The attribute itself stays open so that another entry can be chosen.
            a = {true, false, false, false, false, false};
            break;
        case 'Z':
            // The list of sign kinds opens only once the sign box is ticked, so ticking it calls
            // for a new computation.
            a = {true, data, false, true, side.signBox, true};
            break;
        case 'P':
        case 'B':
        case '5':
            a = {true, data, false, true, false, true};
            break;
        case 'V':
        case 'D':
            if (output) {
                // Fixed-length output opens length and digits even outside a data file. For a CSV
                // output with V, both are open when it is set and both are closed when it is not.
                a = {true, data, data || fixedOutput != 0, true, false, fixedOutput != 0};
            } else {
                a = {true, data, data, true, false, false};
            }
            break;
        case 'S':
        case 'L':
            // Neither a length nor digits can be entered for these two letters.
            a = {true, data, false, true, false, false};
            break;
        case ' ':
            a = {true, data, data, true, false, previous.digits};
            break;
        default:  // character letters
            // Length can be given in a data file only; sign and digits do not apply.
            a = {true, data, data, false, false, false};
            break;
    }
    return a;
}

// The length of a side whose length field is not available: with BinaryByte
// set a binary item keeps the length shown, else the rule of the common library.
int32_t DerivedLength(char letter, int32_t digits, int32_t sign, int binaryByte,
                      const std::string& shownLength) {
    if ((letter == 'B' || letter == '5') && binaryByte == 1) {
        return static_cast<int32_t>(Value(shownLength));
    }
    return HVLengthFromDigits(letter, digits, sign);
}

}  // namespace

const std::vector<AttrEntry>& AttributeList(int dataFormat) {
    return dataFormat == HV_DTYPE_DATA ? kDataList : kTextList;
}

int AttributeIndex(int dataFormat, char letter) {
    if (letter == 0) letter = ' ';
    const auto& list = AttributeList(dataFormat);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].letter == letter) return static_cast<int>(i);
    }
    // X is in the data file list only, so looking it up for CSV gives -1, which Letter then reads
    // as blank.
    return -1;
}

const std::vector<const char*>& SignKindList() {
    static const std::vector<const char*> kList = {"Yes", "LEADING", "TRAILING",
                                                   "LEADING SEPARATE", "TRAILING SEPARATE"};
    return kList;
}

char ItemForm::Letter(bool input) const {
    const SideForm& side = input ? in : out;
    const auto& list = AttributeList(input ? inFormat : outFormat);
    if (side.attrIndex < 0 || side.attrIndex >= static_cast<int>(list.size())) return ' ';
    return list[side.attrIndex].letter;
}

Availability ComputeAvailability(const ItemForm& form, const Availability& previous) {
    Availability a;
    a.name = true;
    // A repeating item keeps only its name and count; both sides and the extension settings close.
    if (form.occurs) {
        a.occursCount = true;
        // Spelled out because a default SideAvail starts with attribute, position, length and sign
        // box open.
        SideAvail none{false, false, false, false, false, false};
        a.in = none;
        a.out = none;
        a.extension = false;
        return a;
    }
    a.occursCount = false;
    a.in = SideAvailability(form.inFormat, form.Letter(true), false, form.in, form.ext.fixedOutput,
                            previous.in);
    a.out = SideAvailability(form.outFormat, form.Letter(false), true, form.out,
                             form.ext.fixedOutput, previous.out);
    char in = form.Letter(true);
    // A selected input entry other than '-' opens the settings, the blank entry included. With '-'
    // or nothing selected the earlier state stays, so changing from X to '-' leaves them open.
    a.extension = form.in.attrIndex >= 0 && in != '-' ? true : previous.extension;
    return a;
}

int QuoteDefault(int dataFormat, char letter) {
    return dataFormat == HV_DTYPE_CSV && letter == 'M' ? 1 : 0;
}

ItemForm FormFromItem(const tagLAYITEM& item, int inFormat, int outFormat) {
    ItemForm f;
    f.inFormat = inFormat;
    f.outFormat = outFormat;
    // A level out of range becomes "nothing selected" and is stored as 0 if the user leaves it so.
    f.levelIndex = item.level >= 0 && item.level <= HV_MAX_LEVEL ? item.level : -1;
    f.occurs = item.repetitions != 0;
    f.occursCount = std::to_string(item.repetitions);
    // The bound keeps the read inside the array when the name fills it without a terminator.
    f.name.assign(item.name, strnlen(item.name, HV_NAME_SIZE - 1));
    auto side = [](const tagLAYATTR& s, int format, SideForm& out) {
        out.attrIndex = AttributeIndex(format, s.attribute);
        // For the cases not named in these two tests the form keeps its default quote of 1.
        if (format == HV_DTYPE_CSV) out.quote = s.quote;
        if (format == HV_DTYPE_XML && s.attribute == 'M') out.quote = s.quote;
        out.signBox = s.sign != 0;
        // Stored kinds 1 to 5 become list indexes 0 to 4: kind 3 selects index 2, TRAILING. Kind 0
        // selects nothing.
        out.signIndex = s.sign >= 1 && s.sign <= 5 ? s.sign - 1 : -1;
        out.position = std::to_string(s.position);
        out.length = std::to_string(s.length);
        out.digits = std::to_string(s.digits);
        out.decimals = std::to_string(s.decimals);
    };
    side(item.in, inFormat, f.in);
    side(item.out, outFormat, f.out);
    f.ext.inputCheck = item.inputCheck;
    f.ext.noConversion = item.noConversion;
    f.ext.fixedOutput = item.fixedOutput;
    f.ext.zeroSuppress = item.zeroSuppress;
    f.ext.nullMode = item.nullMode;
    f.ext.xmlTag = item.xmlTag;
    f.ext.mask = item.maskMark == 'M' ? 1 : 0;
    return f;
}

// Stops at the first failed check and returns its message with the control to focus. The item is
// built in a local copy and assigned at the very end, so after a failure *item is unchanged.
CheckResult CheckAndStoreItem(const ItemForm& form, const Availability& avail, int binaryByte,
                              tagLAYITEM* item) {
    // 1-3: the field exchange of the number and text fields.
    if (avail.occursCount) {
        auto count = ParseInt(form.occursCount);
        if (!count) return {"Enter an integer.", IDC_OCCURS_COUNT};
        if (*count < 2 || *count > 32767) return {RangeMessage(2, 32767), IDC_OCCURS_COUNT};
    }
    if (avail.name && form.name.size() > 60) {
        return {"Enter no more than 60 characters.", IDC_NAME};
    }
    struct NumberField {
        const std::string* text;
        int id;
    };
    // All eight texts must be integers, even those of closed fields. The order decides which field
    // gets the focus when several are wrong: input before output, position before length.
    const NumberField fields[] = {
        {&form.in.position, IDC_IN_POSITION},   {&form.out.position, IDC_OUT_POSITION},
        {&form.in.length, IDC_IN_LENGTH},       {&form.out.length, IDC_OUT_LENGTH},
        {&form.in.digits, IDC_IN_DIGITS},       {&form.out.digits, IDC_OUT_DIGITS},
        {&form.in.decimals, IDC_IN_DECIMALS},   {&form.out.decimals, IDC_OUT_DECIMALS},
    };
    for (const NumberField& f : fields) {
        if (!ParseInt(*f.text)) return {"Enter an integer.", f.id};
    }

    const char inLetter = form.Letter(true);
    const char outLetter = form.Letter(false);
    // '-' counts as a given attribute here; only a blank entry or no selection does not.
    const bool inHas = !form.occurs && inLetter != ' ';
    const bool outHas = !form.occurs && outLetter != ' ';
    const bool fixed = form.ext.fixedOutput != 0;

    // 4: attribute pairing.
    if (!form.occurs) {
        // Both sides need an attribute or neither does; the focus goes to the side that lacks it.
        if (inHas && !outHas) return {kAttrNotSpecified, IDC_OUT_ATTR};
        if (outHas && !inHas) return {kAttrNotSpecified, IDC_IN_ATTR};
        // Finds values typed on a side without an attribute, such as position 10 beside a blank
        // letter. Closed fields are passed over, so leftovers in them do not block the item.
        auto stray = [](const SideForm& s, const SideAvail& a) {
            return (a.position && Value(s.position) != 0) || (a.length && Value(s.length) != 0) ||
                   (a.digits && (Value(s.digits) != 0 || Value(s.decimals) != 0));
        };
        if (!inHas && stray(form.in, avail.in)) return {kAttrNotSpecified, IDC_IN_ATTR};
        if (!outHas && stray(form.out, avail.out)) return {kAttrNotSpecified, IDC_OUT_ATTR};
        // 5: character against numeric.
        if ((IsCharacterLetter(inLetter) && IsNumericLetter(outLetter)) ||
            (IsNumericLetter(inLetter) && IsCharacterLetter(outLetter))) {
            // Only a character letter against a numeric one is refused; a letter in neither group
            // passes this check.
            return {kCharNumeric, IDC_OUT_ATTR};
        }
    }
    struct SideIds {
        int position, length, digits, decimals, signKind;
    };
    const SideIds inIds{IDC_IN_POSITION, IDC_IN_LENGTH, IDC_IN_DIGITS, IDC_IN_DECIMALS,
                        IDC_IN_SIGN_KIND};
    const SideIds outIds{IDC_OUT_POSITION, IDC_OUT_LENGTH, IDC_OUT_DIGITS, IDC_OUT_DECIMALS,
                         IDC_OUT_SIGN_KIND};
    // 6: positions.
    if (inHas && avail.in.position) {
        // Positions count from 1, so the default text "0" is refused wherever the field is open.
        long v = Value(form.in.position);
        if (v < 1 || v > 32767) return {RangeMessage(1, 32767), inIds.position};
    }
    if (outHas && avail.out.position) {
        long v = Value(form.out.position);
        if (v < 1 || v > 32767) return {RangeMessage(1, 32767), outIds.position};
    }
    // 7: lengths.
    auto lengthOk = [](char letter, long length) {
        if (length < 1 || length > 32767) return false;
        if ((letter == 'N' || letter == 'Y') && length % 2 != 0) return false;
        // Y falls under both this rule and the even-length rule, so its smallest length is 4,
        // while R and D start at 3.
        if ((letter == 'R' || letter == 'Y' || letter == 'D') && length < 3) return false;
        return true;
    };
    if (inHas && avail.in.length && !lengthOk(inLetter, Value(form.in.length))) {
        return {kAreaLength, inIds.length};
    }
    // Fixed-length output takes the length as entered even if the field is closed, so it is
    // checked here under the same condition that storeSide uses.
    if (outHas && (avail.out.length || fixed) && !lengthOk(outLetter, Value(form.out.length))) {
        return {kAreaLength, outIds.length};
    }
    // 8, 9: digits and decimals.
    for (int pass = 0; pass < 2; ++pass) {
        const SideForm& s = pass == 0 ? form.in : form.out;
        const SideAvail& a = pass == 0 ? avail.in : avail.out;
        const SideIds& ids = pass == 0 ? inIds : outIds;
        if (!a.digits) continue;
        long digits = Value(s.digits);
        if (digits < 1 || digits > 18) return {RangeMessage(1, 18), ids.digits};
        long decimals = Value(s.decimals);
        // The upper limit is the digit count just checked: with 5 digits, 0 to 5 decimals are
        // accepted and the message names that range.
        if (decimals < 0 || decimals > digits) return {RangeMessage(0, digits), ids.decimals};
    }
    // 10: sign kind.
    if (avail.in.signList && form.in.signIndex < 0) return {kSignNotSpecified, IDC_IN_SIGN_KIND};
    if (avail.out.signList && form.out.signIndex < 0) {
        return {kSignNotSpecified, IDC_OUT_SIGN_KIND};
    }

    // Store.
    tagLAYITEM out{};
    // The item starts out zeroed, so closed fields are stored as 0 whatever the form still shows,
    // apart from lengths that are derived and values taken for fixed-length output.
    out.level = static_cast<int16_t>(form.levelIndex >= 0 ? form.levelIndex : 0);
    if (avail.name) {
        // Leaves at least one zero byte of the cleared array behind the name as its terminator.
        std::string name = form.name.substr(0, HV_NAME_SIZE - 1);
        std::memcpy(out.name, name.data(), name.size());
    }
    // Zero marks an item that does not repeat; FormFromItem reads it back that way.
    out.repetitions = avail.occursCount ? static_cast<int32_t>(Value(form.occursCount)) : 0;
    auto storeSide = [&](const SideForm& s, const SideAvail& a, char letter, int format,
                         bool output, tagLAYATTR& side) {
        side.attribute = letter == ' ' || form.occurs ? 0 : letter;
        if (a.signBox && s.signBox) side.sign = 1;
        // Must follow the sign box, whose plain 1 it replaces: a ticked box with TRAILING at index
        // 2 ends as 3. Without the list the 1 stays.
        if (a.signList) side.sign = s.signIndex + 1;
        if (a.position) side.position = static_cast<int32_t>(Value(s.position));
        // Fixed-length output stores the digits and decimals of the output side even when their
        // fields are closed and so were not range checked.
        bool digitsTaken = a.digits || (output && fixed);
        if (digitsTaken) {
            side.digits = static_cast<int32_t>(Value(s.digits));
            side.decimals = static_cast<int32_t>(Value(s.decimals));
        }
        if (a.length || (output && fixed)) {
            side.length = static_cast<int32_t>(Value(s.length));
        } else if (!form.occurs) {
            // Uses the digits and sign stored just above, so those steps have to come first.
            side.length = DerivedLength(side.attribute, side.digits, side.sign, binaryByte, s.length);
        }
        // Only a CSV side keeps its quote setting.
        side.quote = format == HV_DTYPE_CSV ? s.quote : 0;
    };
    storeSide(form.in, avail.in, inLetter, form.inFormat, false, out.in);
    storeSide(form.out, avail.out, outLetter, form.outFormat, true, out.out);
    out.inputCheck = form.ext.inputCheck;
    out.noConversion = form.ext.noConversion;
    out.fixedOutput = form.ext.fixedOutput;
    out.zeroSuppress = form.ext.zeroSuppress;
    out.nullMode = form.ext.nullMode;
    out.xmlTag = form.ext.xmlTag;
    out.maskMark = form.ext.mask ? 'M' : 0;
    *item = out;
    return {};
}

// Compares member by member, and the names only up to their terminator, so bytes behind the end of
// a name do not count as a change.
bool ItemsDiffer(const tagLAYITEM& a, const tagLAYITEM& b) {
    auto sideDiffers = [](const tagLAYATTR& x, const tagLAYATTR& y) {
        return x.attribute != y.attribute || x.sign != y.sign || x.position != y.position ||
               x.length != y.length || x.digits != y.digits || x.decimals != y.decimals ||
               x.quote != y.quote;
    };
    return a.level != b.level || a.repetitions != b.repetitions ||
           strncmp(a.name, b.name, HV_NAME_SIZE) != 0 || sideDiffers(a.in, b.in) ||
           sideDiffers(a.out, b.out) || a.inputCheck != b.inputCheck ||
           a.noConversion != b.noConversion || a.fixedOutput != b.fixedOutput ||
           a.zeroSuppress != b.zeroSuppress || a.nullMode != b.nullMode ||
           a.maskMark != b.maskMark || a.xmlTag != b.xmlTag;
}

// ---- Extension settings ----

ExtensionForm ExtensionFromItemForm(const ItemForm& form) {
    ExtensionForm e;
    e.inFormat = form.inFormat;
    e.outFormat = form.outFormat;
    e.inLetter = form.Letter(true);
    e.outLetter = form.Letter(false);
    e.inQuote = form.inFormat == HV_DTYPE_CSV ? form.in.quote : 0;
    e.outQuote = form.outFormat == HV_DTYPE_CSV ? form.out.quote : 0;
    bool xml = form.inFormat == HV_DTYPE_XML || form.outFormat == HV_DTYPE_XML;
    // -1 means neither side is XML. A tag letter other than A, E or N counts as choice 0.
    // TakeExtensionBack holds the reverse mapping, so the two must change together.
    e.xmlChoice = !xml                        ? -1
                  : form.ext.xmlTag == 'A'    ? 1
                  : form.ext.xmlTag == 'E'    ? 2
                  : form.ext.xmlTag == 'N'    ? 3
                                              : 0;
    char in = e.inLetter;
    // For other input letters the setting starts at 0, whatever the item held.
    e.inputCheck = in == 'V' || in == 'Z' || in == 'P' ? form.ext.inputCheck : 0;
    e.noConversion = form.ext.noConversion;
    e.fixedOutput = e.outLetter == 'S' || e.outLetter == 'L' ? 0 : form.ext.fixedOutput;
    // This is the output side's own length text, not a separate value; TakeExtensionBack writes it
    // back there.
    e.itemLength = form.out.length;
    e.zeroSuppress = in == 'V' ? form.ext.zeroSuppress : 0;
    e.noErrorOnNull = in == 'V' ? 0 : IsCharacterLetter(in) ? form.ext.nullMode : 0;
    e.mask = form.ext.mask;
    return e;
}

ExtensionAvail OpenExtension(ExtensionForm* form) {
    ExtensionAvail a;
    a.inQuote = form->inFormat == HV_DTYPE_CSV;
    a.outQuote = form->outFormat == HV_DTYPE_CSV;
    // Z and P count only with a data file as input, while V is enough for any format.
    a.inputCheck = (form->inFormat == HV_DTYPE_DATA &&
                    (form->inLetter == 'Z' || form->inLetter == 'P')) ||
                   form->inLetter == 'V';
    // Closed only for S and L in a data file.
    a.fixedOutput = form->outFormat != HV_DTYPE_DATA ||
                    (form->outLetter != 'S' && form->outLetter != 'L');
    a.zeroSuppress = form->outLetter == 'V';
    a.noErrorOnNull = IsCharacterLetter(form->outLetter);
    // Comes last because it reads the flags set above and works out the two that depend on the
    // form's values.
    ApplyExtensionState(form, &a);
    return a;
}

void ApplyExtensionState(ExtensionForm* form, ExtensionAvail* a) {
    if (!a->inQuote) form->inQuote = 0;
    if (!a->outQuote) form->outQuote = 0;
    if (!a->inputCheck) form->inputCheck = 0;
    if (!a->zeroSuppress) form->zeroSuppress = 0;
    if (!a->noErrorOnNull) form->noErrorOnNull = 0;
    // Has to precede the item length, which depends on the cleared value.
    if (!a->fixedOutput) form->fixedOutput = 0;
    // Open only while fixed-length output is both available and set. Turning it off closes the
    // field but leaves its text in place.
    a->itemLength = form->fixedOutput != 0 && a->fixedOutput;
    a->xmlGroup = form->xmlChoice != -1;
}

bool ValidItemLength(const std::string& text) {
    // Stricter than ParseInt: a sign or a blank, as in "+12" or " 12", is refused.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    std::size_t first = text.find_first_not_of('0');
    if (first == std::string::npos) return false;  // all zeros
    // Leading zeros do not count, so "00012" is read as 12. With at most five digits left atol
    // cannot overflow; "99999" is still read and then fails the range.
    if (text.size() - first > 5) return false;
    long value = std::atol(text.c_str() + first);
    return value >= 1 && value <= 32767;
}

void TakeExtensionBack(const ExtensionForm& e, ItemForm* form) {
    // A side that is not CSV gets 0 here, since its quote was cleared when the settings were
    // opened.
    form->in.quote = e.inQuote;
    form->out.quote = e.outQuote;
    form->ext.inputCheck = e.inputCheck;
    form->ext.noConversion = e.noConversion;
    form->ext.fixedOutput = e.fixedOutput;
    form->ext.zeroSuppress = e.zeroSuppress;
    // The box stands for any null handling; a kind already held is kept.
    form->ext.nullMode = e.noErrorOnNull ? (form->ext.nullMode ? form->ext.nullMode : 1) : 0;
    form->ext.mask = e.mask;
    // Replaces the output length even if the item length field was closed; the text is then the
    // one taken from the form at the start.
    form->out.length = e.itemLength;
    bool xml = form->inFormat == HV_DTYPE_XML || form->outFormat == HV_DTYPE_XML;
    // Indexed by xmlChoice: choice 2 gives E, and choice 0 stores no letter.
    static const char kTags[] = {0, 'A', 'E', 'N'};
    // Without an XML side the tag is cleared, so one left from an earlier format does not stay in
    // the form.
    form->ext.xmlTag = xml && e.xmlChoice >= 0 && e.xmlChoice <= 3 ? kTags[e.xmlChoice] : 0;
}

}  // namespace hvl
