// Special Codes, Data Format and All Items: the commands that change the
// current layout (and with it the multi-layout) as a whole.
#include "layoutwide.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <utility>

#include "hvcommon/fileio.h"
#include "hvcommon/laycheck.h"
#include "platform/message.h"
#include "resstr.h"
#include "viewcore.h"

namespace hvl {

namespace {

constexpr const char* kFormatQuestion =
    "Data format updated, existing item information will be lost.";
constexpr const char* kCopyInQuestion =
    "Copies from input-attribute to output-attribute.\n\n[Yes]    -All layout.\n[No]    -Present "
    "layout.\n[Cancel]-Not copy";
constexpr const char* kCopyOutQuestion =
    "Copies from output-attribute to input-attribute.\n\n[Yes]    -All layout\n[No]     -Present "
    "layout.\n[Cancel]-Not copy";

// Columns of a side in the grid: attribute and the six after it.
constexpr int kSideColumns = 7;

std::string Text(const char* field) {
    // A name that fills its field has no terminating null, so the search stops at the field size.
    return std::string(field, strnlen(field, HV_NAME_SIZE));
}

void Put(char* field, const std::string& text) {
    std::memset(field, 0, HV_NAME_SIZE);
    HVCopyText(field, HV_NAME_SIZE, text.c_str());
}

}  // namespace

// Maps the attribute letter to the one used by the target format and resets what that format does
// not carry over. Equal formats return at once, so a side whose format stays keeps all its values.
// Going to a data file changes only the letter, plus the quote for character items; position and
// length stay as they are.
void ConvertItemSide(tagLAYITEM& item, bool input, int from, int to) {
    if (from == to) return;
    tagLAYATTR& side = input ? item.in : item.out;
    if (to == HV_DTYPE_DATA) {
        if (IsCharacterLetter(side.attribute)) {
            side.attribute = 'X';
            side.quote = 0;
        } else if (IsNumericLetter(side.attribute)) {
            side.attribute = 'Z';
        }
        return;
    }
    const std::string name = Text(item.name);
    // Placeholder names, those starting with @DUMMY or an asterisk, get the attribute "-" whatever
    // letter they had, so this test has to come before the letter tests.
    if (name.rfind("@DUMMY", 0) == 0 || name.rfind("*", 0) == 0) {
        side.attribute = '-';
    } else if (IsCharacterLetter(side.attribute)) {
        side.attribute = 'M';
        // A character item going to CSV becomes M with quote 1; going to XML it becomes M with
        // quote 0.
        side.quote = to == HV_DTYPE_CSV ? 1 : 0;
    } else if (IsNumericLetter(side.attribute)) {
        side.attribute = 'V';
        // Any non-zero sign setting is reduced to 1, and 0 stays 0.
        if (side.sign != 0) side.sign = 1;
    }
    // The input side always loses its position and sizes here; the output side keeps them when the
    // item has fixedOutput set. This also applies to placeholder items.
    if (input || item.fixedOutput == 0) {
        side.position = side.length = side.digits = side.decimals = 0;
    }
}

void ConvertItem(tagLAYITEM& item, int fromIn, int fromOut, int toIn, int toOut) {
    ConvertItemSide(item, true, fromIn, toIn);
    ConvertItemSide(item, false, fromOut, toOut);
}

// Two or more rows count as content even when they are blank. A single row counts only if one of
// its cells from COL_REPEAT to COL_TAG has text, and an empty grid never does.
bool CHVLViewCore::HasContent() {
    if (rows_.Count() >= 2) return true;
    if (rows_.Count() == 0) return false;
    for (int c = COL_REPEAT; c <= COL_TAG; ++c) {
        if (!rows_.Row(0).Text(c).empty()) return true;
    }
    return false;
}

void CHVLViewCore::OnSpecialCodes() {
    tagLAYOUT& layout = doc_->WorkingLayout();
    SpecialCodes codes;
    codes.layoutName = Text(layout.layoutName);
    codes.recordName = Text(layout.recordName);
    codes.inFormat = layout.inDataType;
    codes.outFormat = layout.outDataType;
    codes.inNullEnd = layout.inNullEnd;
    // The display, kana and byte order codes are loaded only for a side that is a data file;
    // inNullEnd is loaded for every format.
    if (layout.inDataType == HV_DTYPE_DATA) {
        codes.inNullDisplay = layout.inNullDisplay;
        codes.inEucKana = layout.inEucKana;
        codes.inBigEndian = layout.inNonReverse;
    }
    if (layout.outDataType == HV_DTYPE_DATA) {
        codes.outNullDisplay = layout.outNullDisplay;
        codes.outEucKana = layout.outEucKana;
        codes.outBigEndian = layout.outNonReverse;
    }
    // The dialog works on a copy, so leaving it without confirming changes neither the layout nor
    // the modified flag.
    if (!AskSpecialCodes(&codes)) return;
    Put(layout.layoutName, codes.layoutName);
    Put(layout.recordName, codes.recordName);
    layout.inNullDisplay = codes.inNullDisplay;
    layout.outNullDisplay = codes.outNullDisplay;
    layout.inEucKana = codes.inEucKana;
    layout.outEucKana = codes.outEucKana;
    layout.inNonReverse = codes.inBigEndian;
    layout.outNonReverse = codes.outBigEndian;
    layout.inNullEnd = codes.inNullEnd;
    doc_->SetModifiedFlag();
}

// Switches the grid rows, all multi-layout entries and the working layout to new formats together.
// The target comes from the dialog or, without it, from the first multi-layout entry. Returns
// false with nothing converted when the formats are already the same or the user declines the
// question.
bool CHVLViewCore::ConvertDataFormat(bool withDialog, bool withQuestion) {
    tagLAYOUT& layout = doc_->WorkingLayout();
    tagMLAYOUT& ml = doc_->MultiLayout();
    int in = layout.inDataType, out = layout.outDataType;
    if (withDialog) {
        // Both values start as the current formats, so a dialog that leaves them alone ends at the
        // comparison below.
        AskDataFormat(&in, &out);
    } else if (ml.count > 0) {
        in = ml.entries[0].layout.inDataType;
        out = ml.entries[0].layout.outDataType;
    }
    if (in == layout.inDataType && out == layout.outDataType) return false;
    // A blank row holds no item: a new document switches without asking.
    bool asked = false;
    if (withQuestion && (HasContent() || doc_->IsModified())) {
        if (hvcommon::ShowProgramText(Owner(), kFormatQuestion, plat::kMbYesNo | plat::kMbIconQuestion) !=
            plat::kIdYes) {
            return false;
        }
        asked = true;
    }
    // The old formats are needed for every row and entry. Entries are converted from these, not
    // from the formats they carry themselves.
    const int fromIn = layout.inDataType, fromOut = layout.outDataType;
    for (int i = 0; i < rows_.Count(); ++i) {
        // Each row is turned into an item, converted, and written back to the same row, so the
        // grid and the stored entries go through the same ConvertItem rules.
        tagLAYITEM item = CHVLDoc::SetItemClipFormat(RowItemText(rows_.Row(i)));
        ConvertItem(item, fromIn, fromOut, in, out);
        WriteItemToRow(item, rows_.Row(i));
    }
    rows_.SyncCellsFromTexts();
    rows_.Changed(0, rows_.Count() - 1);
    for (int32_t e = 0; e < ml.count; ++e) {
        tagLAYOUT& entry = ml.entries[e].layout;
        // An entry may have no item array; its formats are still updated.
        for (int32_t i = 0; entry.items && i < entry.itemCount; ++i) {
            ConvertItem(entry.items[i], fromIn, fromOut, in, out);
        }
        entry.inDataType = in;
        entry.outDataType = out;
    }
    // Only a switch the user confirmed marks the document as modified here; one made without the
    // question leaves the flag alone.
    if (asked) doc_->SetModifiedFlag();
    layout.inDataType = in;
    layout.outDataType = out;
    return true;
}

void CHVLViewCore::OnDataFormat() {
    if (rows_.Count() == 0) {
        AppMessage(Owner(), IDS_NOT_ENOUGH_INFO);
        FocusGrid();
        return;
    }
    doc_->Host().BeginWaitCursor();
    // The conversion runs only if the working layout could be built from the rows. The items are
    // freed afterwards in either case.
    if (doc_->SetClipFormat(static_cast<int16_t>(rows_.Count()))) ConvertDataFormat(true, true);
    HVFreeLayItems(Owner(), &doc_->WorkingLayout());
    doc_->Host().EndWaitCursor();
}

void CHVLViewCore::OnAllItems() {
    if (rows_.Count() == 0) {
        AppMessage(Owner(), IDS_NOT_ENOUGH_INFO);
        FocusGrid();
        return;
    }
    tagLAYOUT& layout = doc_->WorkingLayout();
    tagMLAYOUT& ml = doc_->MultiLayout();
    int code = 0;
    bool in = false, out = false;
    if (!AskAllItems(layout.inDataType, layout.outDataType, &code, &in, &out)) return;
    const int count = rows_.Count();
    // Copies the seven column texts of one side over the other in every row; the source side stays
    // unchanged.
    auto copySide = [this, count](int from, int to) {
        for (int i = 0; i < count; ++i) {
            for (int c = 0; c < kSideColumns; ++c) {
                rows_.Row(i).SetText(to + c, rows_.Row(i).Text(from + c));
            }
        }
    };
    switch (code) {
        case 1:  // update offsets
            if (doc_->SetClipFormat(static_cast<int16_t>(count))) {
                // The offsets are calculated on items built from the rows, for the chosen sides
                // only, then copied back into the grid before the items are freed.
                HVCalcItemPosition(Owner(), &layout, in, out);
                // The second bound protects the item array when it holds fewer items than the grid
                // has rows.
                for (int i = 0; i < count && i < layout.itemCount; ++i) {
                    const tagLAYITEM& item = layout.items[i];
                    for (auto [chosen, column, position] :
                         {std::tuple{in, COL_IN_ATTR + 2, item.in.position},
                          std::tuple{out, COL_OUT_ATTR + 2, item.out.position}}) {
                        if (!chosen) continue;
                        // A repetition line shows no offset, so its cell is cleared. A calculated
                        // position of 0 leaves the cell's text as it was.
                        if (item.repetitions >= 1) {
                            rows_.Row(i).SetText(column, "");
                        } else if (position != 0) {
                            rows_.Row(i).SetText(column, std::to_string(position));
                        }
                    }
                }
                HVFreeLayItems(Owner(), &layout);
            }
            break;
        case 2:  // exchange the sides
            // The stored layouts are exchanged by the library call, while the grid rows and the
            // working layout's format settings are exchanged here; all three must change together
            // to stay in step.
            HVSwapMLayoutSides(Owner(), &ml);
            for (int i = 0; i < count; ++i) {
                for (int c = 0; c < kSideColumns; ++c) {
                    // Whole cells are exchanged, not just their texts as in copySide.
                    std::swap(rows_.Row(i).cells[COL_IN_ATTR + c],
                              rows_.Row(i).cells[COL_OUT_ATTR + c]);
                }
            }
            std::swap(layout.inDataType, layout.outDataType);
            std::swap(layout.inNullDisplay, layout.outNullDisplay);
            std::swap(layout.inEucKana, layout.outEucKana);
            std::swap(layout.inNonReverse, layout.outNonReverse);
            break;
        case 3:    // copy input to output
        case 4: {  // copy output to input
            const bool toOut = code == 3;
            bool all = true;
            // The question comes up only when both sides have the same format and there is more
            // than one layout. Otherwise all stays true and the stored layouts are copied too.
            if (layout.inDataType == layout.outDataType && ml.count > 1) {
                int answer = hvcommon::ShowProgramText(Owner(), toOut ? kCopyInQuestion : kCopyOutQuestion,
                                           plat::kMbYesNoCancel | plat::kMbIconQuestion);
                // Cancel leaves before anything has been copied, so the document is not marked as
                // modified.
                if (answer == plat::kIdCancel) return;
                all = answer == plat::kIdYes;
            }
            if (all) (toOut ? HVCopyMLayoutInToOut : HVCopyMLayoutOutToIn)(Owner(), &ml);
            if (toOut) {
                copySide(COL_IN_ATTR, COL_OUT_ATTR);
                // The target side takes over the format and its codes along with the columns,
                // since the copied attribute letters belong to the source format.
                layout.outDataType = layout.inDataType;
                layout.outNullDisplay = layout.inNullDisplay;
                layout.outEucKana = layout.inEucKana;
                layout.outNonReverse = layout.inNonReverse;
            } else {
                copySide(COL_OUT_ATTR, COL_IN_ATTR);
                layout.inDataType = layout.outDataType;
                layout.inNullDisplay = layout.outNullDisplay;
                layout.inEucKana = layout.outEucKana;
                layout.inNonReverse = layout.outNonReverse;
            }
            break;
        }
        case 5:  // no items
            for (int i = 0; i < count; ++i) {
                CItemCellArray& row = rows_.Row(i);
                for (auto [chosen, first] :
                     {std::pair{in, COL_IN_ATTR}, std::pair{out, COL_OUT_ATTR}}) {
                    if (!chosen) continue;
                    // The attribute becomes "-", which marks a side without an item, and the six
                    // columns after it are blanked.
                    row.SetText(first, "-");
                    for (int c = 1; c < kSideColumns; ++c) row.SetText(first + c, "");
                }
                for (int c = COL_INPUT_CHECK; c <= COL_EXTEND; ++c) row.SetText(c, "");
                row.SetText(COL_FILLER, "");
            }
            break;
        default:
            return;
    }
    // Reached by the commands that break out of the switch; a cancelled copy or an unknown code
    // returns earlier and skips both the redraw notice and the modified flag.
    rows_.Changed(0, count - 1);
    doc_->SetModifiedFlag();
}

}  // namespace hvl
