// Item attributes and item checks: which properties of a layout item can be
// given for each data format and attribute letter, the values derived when a
// property is not given, and the checks made when an item is committed. The
// item dialogs hold their controls' values in the plain structures below and
// call these functions, so every rule is tested without a window.
#pragma once

#include <string>
#include <vector>

#include "hvcommon/layout.h"

namespace hvl {

struct AttrEntry {
    const char* text;
    char letter;  // ' ' for the blank entry (stored as 0)
};
// The attribute list offered for a data format (0 data file, 1 CSV, 2 XML).
const std::vector<AttrEntry>& AttributeList(int dataFormat);
// The index of a letter in the list; -1 when absent. Letter 0 is the blank entry.
int AttributeIndex(int dataFormat, char letter);
// The sign kinds offered for Z ("Yes" 1 ... "TRAILING SEPARATE" 5); index + 1 is the kind.
const std::vector<const char*>& SignKindList();

// Control ids of the Item Definition Template.
enum ItemDefControl : int {
    IDC_LEVEL = 1006,
    IDC_NAME = 1008,
    IDC_OCCURS_COUNT = 1009,
    IDC_OCCURS = 1010,
    IDC_IN_ATTR = 1012,
    IDC_IN_SIGN = 1013,
    IDC_IN_POSITION = 1014,
    IDC_IN_LENGTH = 1015,
    IDC_IN_DIGITS = 1016,
    IDC_IN_DECIMALS = 1017,
    IDC_IN_SIGN_KIND = 1018,
    IDC_OUT_ATTR = 1022,
    IDC_OUT_SIGN = 1023,
    IDC_OUT_POSITION = 1024,
    IDC_OUT_LENGTH = 1025,
    IDC_OUT_DIGITS = 1026,
    IDC_OUT_DECIMALS = 1027,
    IDC_OUT_SIGN_KIND = 1028,
    IDC_EXTENSION = 1066,
    IDC_NEXT = 2000,
    IDC_PREVIOUS = 2001,
    IDC_TOP = 2002,
    IDC_BOTTOM = 2003,
};

// One side of the item as the dialog shows it. Number fields are kept as
// the texts of their edit controls.
struct SideForm {
    int attrIndex = -1;
    bool signBox = false;
    int signIndex = -1;
    std::string position = "0", length = "0", digits = "0", decimals = "0";
    int quote = 1;
};

// The values of the Extension settings.
struct ExtensionValues {
    int inputCheck = 0;
    int noConversion = 0;
    int fixedOutput = 0;
    int zeroSuppress = 0;
    int nullMode = 0;
    char xmlTag = 0;
    int mask = 0;
};

struct ItemForm {
    int inFormat = 0, outFormat = 0;
    int levelIndex = -1;
    bool occurs = false;
    std::string occursCount = "0";
    std::string name;
    SideForm in, out;
    ExtensionValues ext;

    // The letter of a side's selected entry; ' ' for blank or nothing selected.
    char Letter(bool input) const;
};

struct SideAvail {
    // Total digits and decimals start unavailable: a blank letter keeps them so.
    bool attr = true, position = true, length = true, signBox = true, signList = false,
         digits = false;  // total digits and decimals
};
struct Availability {
    bool occursCount = false;
    bool name = true;
    SideAvail in, out;
    bool extension = false;
};

// The availability of every property; `previous` supplies what a rule leaves
// as it was (digits for a blank letter, the Extension button for '-').
Availability ComputeAvailability(const ItemForm& form, const Availability& previous);

// The form of an item (the dialog's opening values).
ItemForm FormFromItem(const tagLAYITEM& item, int inFormat, int outFormat);
// The quote default after choosing an attribute on a side.
int QuoteDefault(int dataFormat, char letter);

// The result of the commit checks: empty message when every check passed.
struct CheckResult {
    std::string message;
    int focusId = 0;
    bool ok() const { return message.empty(); }
};

// Runs the commit checks in order and, when they pass, stores the item.
// binaryByte is the BinaryByte setting (only 1 counts).
CheckResult CheckAndStoreItem(const ItemForm& form, const Availability& avail, int binaryByte,
                              tagLAYITEM* item);

// Whether two items differ in what the template edits.
bool ItemsDiffer(const tagLAYITEM& a, const tagLAYITEM& b);

// ---- Extension settings ----

struct ExtensionForm {
    int fixedOutput = 0, inputCheck = 0, noErrorOnNull = 0, noConversion = 0, zeroSuppress = 0;
    int inQuote = 0, outQuote = 0;
    std::string itemLength;
    int xmlChoice = -1;  // 0 start/end tag, 1 attribute, 2 EMPTY tag, 3 none; -1 no XML side
    int mask = 0;
    int inFormat = 0, outFormat = 0;
    char inLetter = 0, outLetter = 0;
};
struct ExtensionAvail {
    bool inQuote = false, outQuote = false, inputCheck = false, fixedOutput = false,
         zeroSuppress = false, noErrorOnNull = false, itemLength = false, xmlGroup = false;
};

// Fills the Extension form from the template's current values.
ExtensionForm ExtensionFromItemForm(const ItemForm& form);
// Availability at opening; clears the boxes that are not available.
ExtensionAvail OpenExtension(ExtensionForm* form);
// Re-applies the dependent state after fixed-length output was clicked.
void ApplyExtensionState(ExtensionForm* form, ExtensionAvail* avail);
// Whether an item length text is accepted: digits only, 1 to 32767.
bool ValidItemLength(const std::string& text);
// Takes the values back into the template's form.
void TakeExtensionBack(const ExtensionForm& ext, ItemForm* form);

}  // namespace hvl
