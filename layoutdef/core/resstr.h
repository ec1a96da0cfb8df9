// The layout program's own string table.
//
// The program reports its own conditions with numbered strings (33000 to
// 33129) shown in a message box captioned with the converter's title; the
// conditions it shares with the converter family go through HVMessageBox.
#pragma once

#include <string>
#include <string_view>

#include "hvcommon/restext.h"

namespace hvl {

enum ResString : int {
    IDS_ANALYZING = 33106,
    IDS_FILE_NOT_EXIST_NEW = 33107,
    IDS_NO_LINE_TO_EDIT = 33111,
    IDS_NO_SELECTED_LINE = 33112,
    IDS_NO_ITEM_DEFINITION = 33114,
    IDS_NO_MEMORY = 33115,
    IDS_MODEL_COPY_CSV = 33116,
    IDS_MODEL_COPY_XML = 33117,
    IDS_CANNOT_CREATE_COPY = 33118,
    IDS_READ_ONLY_FILE = 33119,
    IDS_BUSY_FILE = 33120,
    IDS_TAG_NEEDS_RECORD = 33121,
    IDS_TAG_NO_NAME = 33122,
    IDS_LAYOUT_ERROR = 33123,
    IDS_TAG_ERROR = 33124,
    IDS_CANNOT_CREATE_FILE = 33125,
    IDS_TOO_MANY_ITEMS = 33126,
    IDS_NOT_ENOUGH_INFO = 33127,
    IDS_FILE_NOT_EXIST = 33128,
    IDS_ASK_REPLACE = 33129,
    IDS_ASK_TO_SAVE = 61699,
    IDS_TEXT_TOO_LONG = 61716,  // the field exchange's: "%1" the field's limit
};

// The text of string id; empty for an unknown id.
std::string LoadResString(int id);
// The text of string id with every "%1" replaced by arg (hvcommon::FormatNumberedText).
std::string FormatResString(int id, std::string_view arg);
// Shows string id with the converter's title (hvcommon::ShowProgramText, which
// also shows the program's other texts); returns the button.
int AppMessage(void* owner, int id, unsigned style = 0);

}  // namespace hvl
