/*
 * Finds the program's numbered texts in one constant table and fills in or shows them.
 * LoadResString is the only access to the table; FormatResString and AppMessage fetch their text
 * through it and leave placeholders and the message box to hvcommon.
 */
#include "resstr.h"

#include "platform/message.h"

namespace recshift {

namespace {

struct Entry {
    int id;
    const char* text;
};

// The search is linear, so the rows need no order; of two rows with the same id the first would
// win.
constexpr Entry kStrings[] = {
    {IDS_WIZARD_CAPTION, "Conversion Wizard"},
    {IDS_ENV_CAPTION, "Environment Setup"},
    {IDS_INPUT_TITLE, "INPUT File Information Setup.  "},
    {IDS_OUTPUT_TITLE, "OUTPUT File Information Setup."},
    {IDS_BAD_FOLDER, "Incorrect folder specified."},
    {IDS_NO_FILE_NAME, "Specify the file name."},
    {IDS_FILE_MISSING, "Specified file does not exist."},
    {IDS_CANNOT_SKIP, "Cannot skip this specification."},
    {IDS_VARIABLE_NEEDS_DELIMITER, "Binary or Text file variable length records must be separated"},
    {IDS_NO_COBOL, "COBOL not installed."},
    {IDS_KEY_ERROR, "Error in specified key."},
    {IDS_SAME_NAME, "Same input and output file name. Specify a different file name."},
    {IDS_NO_DRIVE, "Specify the MT drive name"},
    {IDS_XML_MULTI, "Cannot specify XML type with a multi layout."},
    {IDS_CANNOT_CONVERT, "Cannot convert specified input format to specified output format."},
    {IDS_ASK_TO_SAVE, "Save changes to %1?"},
    {IDS_INT_RANGE, "Please enter an integer between %1 and %2."},
};

}  // namespace

// An id without a row is not reported as an error, so a new id in ResString needs its row here
// too.
std::string LoadResString(int id) {
    for (const Entry& e : kStrings) {
        if (e.id == id) return e.text;
    }
    return {};
}

// IDS_INT_RANGE with "1" and "100" gives "Please enter an integer between 1 and 100."
std::string FormatResString(int id, std::initializer_list<std::string_view> args) {
    return hvcommon::FormatNumberedText(LoadResString(id), args);
}

int AppMessage(void* owner, int id) {
    return hvcommon::ShowProgramText(owner, LoadResString(id),
                                     plat::kMbOk | plat::kMbIconExclamation);
}

}  // namespace recshift
