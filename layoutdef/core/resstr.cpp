/*
 * Keeps the program's message texts in one constant table and turns a number into text for
 * callers. LoadResString is the only reader of that table: FormatResString passes its result on to
 * have an argument filled in, and AppMessage passes it on unformatted to the message box.
 */
#include "resstr.h"

namespace hvl {

namespace {

struct Entry {
    int id;
    const char* text;
};

// A number added to ResString needs a row here too, or it loads as empty text. A text containing
// "%1" belongs with FormatResString, because AppMessage hands over no argument to fill it.
const Entry kStrings[] = {
    {IDS_ANALYZING, "Analyzing..."},
    {IDS_FILE_NOT_EXIST_NEW, "File %1 does not exist.\nNew file will be created."},
    {IDS_NO_LINE_TO_EDIT,
     "The line selected for editing does not exist.\nClick on the line that you want\nto change "
     "in the Item definition template, and select an existing line.\n"},
    {IDS_NO_SELECTED_LINE, "The selected line does not exist.\nSelect another line.\n"},
    {IDS_NO_ITEM_DEFINITION, "The item definition does not exist. Cannot output the file."},
    {IDS_NO_MEMORY, "The memory was not allocated."},
    {IDS_MODEL_COPY_CSV, "A model COBOL library was output, since data was in CSV format."},
    {IDS_MODEL_COPY_XML, "A model COBOL library was output, since data was in XML format."},
    {IDS_CANNOT_CREATE_COPY, "Cannot create COBOL library."},
    {IDS_READ_ONLY_FILE, "Cannot access the specified file (%1). It may be a read-only file."},
    {IDS_BUSY_FILE, "The specified file (%1) is busy. Another editor or application is using it."},
    {IDS_TAG_NEEDS_RECORD,
     "Until you set record name, the tag attribute of the item whose level is 0 cannot become "
     "\"A\"."},
    {IDS_TAG_NO_NAME, "A start/end tag is specified, but no item name was input. Output it?"},
    {IDS_LAYOUT_ERROR, "Layout definition information error."},
    {IDS_TAG_ERROR, "Tag attribute error."},
    {IDS_CANNOT_CREATE_FILE,
     "Cannot create the file.\nThere may be insufficient free disk space.\n%1"},
    {IDS_TOO_MANY_ITEMS,
     "Cannot process item definitions because the number of items exceeds 3000."},
    {IDS_NOT_ENOUGH_INFO,
     "Not enough information to process item definitions. \nEnter item definition "
     "information.\n"},
    {IDS_FILE_NOT_EXIST, "File %1 does not exist."},
    {IDS_ASK_REPLACE, "Replace layout?\n [yes]-Replace layout.\n[no]-Cancel layout replacement."},
    {IDS_ASK_TO_SAVE, "Save changes to %1?"},
    {IDS_TEXT_TOO_LONG, "Please enter no more than %1 characters."},
};

}  // namespace

std::string LoadResString(int id) {
    // The first match wins, so a second row with the same id would never be reached.
    for (const Entry& e : kStrings) {
        if (e.id == id) return e.text;
    }
    return {};
}

// Only one argument is passed, so "%1" is the one marker that gets a value: 33128 with "A.LAY"
// gives "File A.LAY does not exist."
std::string FormatResString(int id, std::string_view arg) {
    return hvcommon::FormatNumberedText(LoadResString(id), {arg});
}

int AppMessage(void* owner, int id, unsigned style) {
    return hvcommon::ShowProgramText(owner, LoadResString(id), style);
}

}  // namespace hvl
