// The conversion program's own string table.
//
// The program reports the conditions of its wizard and dialogs with numbered
// strings shown in a standard message box captioned with the converter's title;
// the conditions it shares with the converter family go through HVMessageBox.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "hvcommon/restext.h"

namespace recshift {

enum ResString : int {
    IDS_WIZARD_CAPTION = 102,
    IDS_ENV_CAPTION = 110,
    IDS_INPUT_TITLE = 20000,
    IDS_OUTPUT_TITLE = 20001,
    IDS_BAD_FOLDER = 20004,
    IDS_NO_FILE_NAME = 20005,
    IDS_FILE_MISSING = 20006,
    IDS_CANNOT_SKIP = 20008,
    IDS_VARIABLE_NEEDS_DELIMITER = 20011,
    IDS_NO_COBOL = 20013,
    IDS_KEY_ERROR = 20014,
    IDS_SAME_NAME = 20015,
    IDS_NO_DRIVE = 20017,
    IDS_XML_MULTI = 20020,
    IDS_CANNOT_CONVERT = 33129,
    IDS_ASK_TO_SAVE = 61699,
    IDS_INT_RANGE = 61714,  // "%1" and "%2": the lowest and highest value
};

// The text of string id; empty for an unknown id.
std::string LoadResString(int id);
// The text of string id with "%1", "%2", ... replaced by the arguments in turn
// (hvcommon::FormatNumberedText).
std::string FormatResString(int id, std::initializer_list<std::string_view> args);
// Shows string id with the exclamation icon and OK (hvcommon::ShowProgramText,
// which also shows the program's other texts).
int AppMessage(void* owner, int id);

}  // namespace recshift
