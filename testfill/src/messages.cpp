/*
 * Turns numbered codes into message text. MessageText sends a code through MessageBody, which
 * finds the row in the constant table and puts the word for an item in place of each "%s". A "%ld"
 * or "%d" is left standing in the result, and FillNumber swaps it for a value in a separate call,
 * so the text has to be built first and filled second. The functions share nothing but the
 * constant table, and an unknown code gives an empty body, not an error.
 */
#include "testfill/messages.h"

#include <utility>

namespace testfill {
namespace {

// Rows are matched by code, so their order has no effect on the lookup. A text may hold "%s"
// several times, as -42 does, and each one gets the same word. The "%ld" in -109 and -110 stays in
// place for FillNumber.
struct Message {
    // Negative and unique within the table. The codes run from -1 to -138 with gaps at -80 to -100
    // and -117 to -120.
    int code;
    // Points at a string literal, so it stays valid for the whole run and is not to be freed.
    const char* text;
};

// Texts exactly as the library shows them; "%s" is the word for an item.
constexpr Message kMessages[] = {
    {-1, "Failed to allocate memory area."},
    {-2, "Failed to open the control file."},
    {-3, "Failed to read the control file."},
    {-4, "Failed to operate the control file."},
    {-5, "The versions of the Format Information files are not the same."},
    {-6, "The format is not set to %s.\nPlease set the format.\nTo close the data generation screen, click Cancel."},
    {-7, "There are errors in the attributes."},
    {-8, "There are errors in the number of digits in the start value, the end value, or the increment value.\nPlease reset these after confirming."},
    {-9, "There are errors in the characters of an attribute."},
    {-10, "The length of format exceeds the limit.\nPlease reset the format after checking the length."},
    {-11, "The value of the fixed part exceeds the format limit.\nPlease reset the format after checking the length of the fixed part."},
    {-12, "The value of the variable part exceeds the format limit.\nPlease reset the format after checking the length of the variable part."},
    {-13, "The number of the variable part of the start value and the variable part set in the format do not match."},
    {-14, "The number of the variable part of the end value and the variable part set in the format do not match."},
    {-15, "There is an error in the sign of the start value.\nPlease reset the start value."},
    {-16, "There is an error in the sign of the end value.\nPlease reset the end value."},
    {-17, "The start value, the end value, and the increment value are inconsistent."},
    {-18, "The increment value exceeds the range that can be set.\nPlease reset the increment value."},
    {-19, "The settings and the attribute of the format do not match."},
    {-20, "There are errors in the increment value.\nPlease reset the increment value."},
    {-21, "Cannot set a value including a decimal part as a string."},
    {-22, "The number of digits set in the format and the length of the start value or the end value do not match.\nPlease reset the start value or the end value as appropriate for the format."},
    {-23, "The attribute prohibits setting a decimal part."},
    {-24, "There is an error in the location of the decimal point."},
    {-25, "There is no value set.\nPlease set the start value and end value as numeric."},
    {-26, "Failed to write to the file."},
    {-27, "Insufficient disk capacity."},
    {-28, "Failed to create the data file."},
    {-29, "Selection %s and Reference %s specify the same target."},
    {-30, "Cannot set fixed characters in the format if the attribute is a Date type."},
    {-31, "Cannot reference the data because the attribute is different."},
    {-32, "Cannot reference the data because the attribute of the sign addition is different."},
    {-33, "Cannot reference the data because the number of digits is too large."},
    {-34, "Please specify Reference %s."},
    {-35, "There are errors in the setting of the format.\nPlease reset the format."},
    {-36, "The format is not set.\nPlease set the format."},
    {-37, "The start value is not set.\nPlease set the start value."},
    {-38, "The end value is not set.\nPlease set the end value."},
    {-39, "The increment value is not set.\nPlease set the increment value."},
    {-40, "Cannot set the signed format to unsigned format %s."},
    {-41, "Cannot set the format because it has no sign."},
    {-42, "The name of %s was not set.\nPlease set the name of %s."},
    {-43, "The specified %s is a %s that is not selected, is restricted, or does not exist.\nClick 'Browse' to select from the list."},
    {-44, "All of the information in the format was deleted.\nDelete the Format Information file?"},
    {-45, "Cannot create the numeric data because the range exceeds the maximum.\nThe maximum value is a number with 18 digits."},
    {-46, "Cannot set the sign for numeric data with an attribute of 'Numeric without Sign'.\nPlease reset the format after verifying that the sign is or is not needed."},
    {-47, "This format is already set as an example format."},
    {-48, "Cannot delete default format examples."},
    {-49, "The start value is out of range.\nPlease reset the start value."},
    {-50, "The end value is out of range.\nPlease reset the end value."},
    {-51, "Cannot set a sign for fixed characters."},
    {-52, "There is an error in the number of digits of the format. One character is required to store the sign when the attribute has a sign. The maximum number of digits is one less than the attribute length."},
    {-53, "The number of digits of the variable area in the form exceeds the limit."},
    {-54, "There are errors in the number of the digits of the DATE that is set as the start value or the end value."},
    {-55, "There are errors in the number of digits of TIME that is set as the start value or the end value. Please reset these time values."},
    {-56, "There are errors in the number of the digits of TIME AND DATE that are set as the start value or the end value. Please reset these date values."},
    {-57, "The creating system information does not match the current system."},
    {-58, "The start value or the end value is out of range. Please set these values within the range."},
    {-59, "0 or a value other than a numeric was set."},
    {-60, "The registry key value does not exist."},
    {-61, "Cannot read the registry key value."},
    {-62, "There is no information in the registry key."},
    {-63, "Insufficient space to store the registry key information."},
    {-64, "Cannot set a double quotation in a fixed part when a double quotation is designated as the quotation mark."},
    {-65, "Cannot set a NULL value to %s that has an attribute of NOT NULL. Please reset the format or reference other %s."},
    {-66, "%s that has an attribute of NOT NULL is set to no format.\nIs this correct? %s Name: "},
    {-67, "%s is set to no format. OK?"},
    {-68, "An error has occurred while accessing the internal information.\nPlease close this process using Cancel Process."},
    {-69, "Cannot refer to %s because it does not have a decimal part."},
    {-70, "There is a difference between %s information and the format information."},
    {-71, "The content of %s information and the content of format information are different. The Format Information file was deleted."},
    {-72, "The specified %s does not exist.\nPlease reset the name of %s."},
    {-73, "No number is set.\nPlease check the format."},
    {-74, "There is no %s to be used as a reference."},
    {-75, "There are some %s specified that are not valid."},
    {-76, "Cannot create data output which exceeds 2GB.\nThe first 2GB of output data was created."},
    {-77, "The number of level items specified in the format information file does not match the number of pieces of level information."},
    {-78, "The level item information corresponding to the item does not exist."},
    {-79, "Data generation was aborted.\nThe data file was not created."},
    {-101, "%s could not be registered.\nLWListCtrlColumnInit"},
    {-102, "0 cannot be specified as a repeat level.\nSpecify another level."},
    {-103, "0 cannot be specified as the number of repeats. Specify another number."},
    {-104, "Repeat is already specified for the same level. Specify another level."},
    {-105, "The format information has been changed.\nSave the change?"},
    {-106, "The format information has been changed.\nCancel the change?"},
    {-107, "The format example list has been changed.\nClick OK to save the change."},
    {-108, "The starting %s of the repeat is not specified.\n1 must be specified as the level of the starting %s of the repeat."},
    {-109, "The specified number of repeats is larger than the upper limit.\nThe maximum value that can be specified as the number of repeats is %ld."},
    {-110, "The number of data items that will be generated through repeat is larger than the specified number.%ld data items will be generated.\nDo you want to generate data items up to the specified number?"},
    {-111, "The target file has not been assigned the required access permissions.\nContact the system administrator."},
    {-112, "The target folder does not exist."},
    {-113, "You do not have access to delete files created in the target folder.\nContact the system administrator."},
    {-114, "The target file does not exist."},
    {-115, "The target file is exclusively controlled.\nClose the application that is using the target file, then retry."},
    {-116, "The target file is not assigned write access.\nAssign write access to the target file, then retry."},
    {-121, "The Enumeration file could not be opened."},
    {-122, "The Enumeration file could not be read."},
    {-123, "The error output file of enumeration data could not be opened.\nClose the application opening the error output file, then retry."},
    {-124, "The error output file of enumeration data could not be written."},
    {-125, "Data longer than %s has been defined."},
    {-126, "The word %s includes a non-full width character."},
    {-127, "The numeric value data %s includes a non-numeric value."},
    {-128, "The numeric value data %s includes two signs."},
    {-129, "A sign was found in the middle of the numeric value data %s."},
    {-130, "The numeric value %s which should be unsigned, includes a sign."},
    {-131, "The numeric value data %s includes two decimal points."},
    {-132, "The numeric value %s includes a decimal part which should not be specified."},
    {-133, "The numeric value %s includes an integer part which should not be specified."},
    {-134, "The numeric value %s includes a decimal part which should not be specified."},
    {-135, "An error occurred while the Enumeration file data was checked.\nCorrect the erroneous data, then retry."},
    {-136, "The Enumeration file does not include any data.\nSpecify the data in the Enumeration file."},
    {-137, "This attribute does not allow use of the enumeration type.\nSelect another generation type."},
    {-138, "No enumeration file.\nSpecify a file name."},
};

// Scans the rows from the top and gives back the first match. A code in one of the gaps, such as
// -90, or outside the table's range ends in a null pointer, which MessageBody turns into an empty
// string.
const char* FindText(int code) {
    for (const Message& m : kMessages)
        if (m.code == code) return m.text;
    return nullptr;
}

// Copies the text piece by piece into a new string. The search moves on in the source and not in
// the output, so a replacement that itself contained the searched text would not be replaced
// again. The searched text must not be empty: an empty match would leave the position where it is
// and the loop would not end.
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with) {
    std::string out;
    std::size_t from = 0;
    for (;;) {
        std::size_t at = text.find(what, from);
        if (at == std::string_view::npos) break;
        out.append(text.substr(from, at - from));
        out.append(with);
        from = at + what.size();
    }
    // Adds what follows the last match, or the whole text if there was none. After a match at the
    // very end the position equals the length, which substr accepts and answers with an empty
    // piece.
    out.append(text.substr(from));
    return out;
}

}  // namespace

// Gives the text without the number that MessageText puts in front. Code -29 with system kind 1
// becomes "Selection Item and Reference Item specify the same target."
std::string MessageBody(int code, int system_kind) {
    const char* text = FindText(code);
    // Has to come before the replacement, since a string view cannot be built from a null pointer.
    if (!text) return {};
    // System kind 1 is tested first, so it gets "Item" even for -70 and -71. With another kind
    // these two codes speak of the "Table" and the rest of the "Column".
    const char* word = system_kind == 1 ? "Item" : (code == -70 || code == -71 ? "Table" : "Column");
    return ReplaceAll(text, "%s", word);
}

// Treats its output in two ways: the codes -125 to -134 overwrite the string, while all others
// append to what it already holds. A caller that wants just the message must pass an empty string.
// Code -36 appends "99036:" and then the body; -125 to -134 get no such number.
void MessageText(int code, int system_kind, std::string& text) {
    if (code <= -125 && code >= -134) {
        // The "%d" is plain text at this point. It stands at the front, so FillNumber finds it
        // before any other placeholder and puts the value there.
        text = "%d line of a enum file " + MessageBody(code, system_kind);
        return;
    }
    // Widened to 64 bits before the sign is turned, because the lowest int has no positive
    // counterpart in its own type.
    std::int64_t number = code < 0 ? -static_cast<std::int64_t>(code) : code;
    text += std::to_string(number + 99000);
    text += ':';
    // A code outside this range is shown as number and colon alone. One in a gap of the table
    // passes the test but gets an empty body, so -90 also ends as "99090:".
    if (code >= -138 && code <= -1) text += MessageBody(code, system_kind);
}

// Works on its own copy and fills one placeholder, the first "%ld" or "%d" from the left. With 500
// as the value, -109 ends in "the number of repeats is 500."
std::string FillNumber(std::string text, std::int64_t value) {
    std::size_t at = text.find('%');
    while (at != std::string::npos) {
        // The length to cut out, or 0 for a percent sign that starts neither form. At the end of
        // the text compare looks at the shorter remainder, so a lone "%" is a mismatch and not a
        // read past the end.
        std::size_t len = text.compare(at, 3, "%ld") == 0 ? 3 : text.compare(at, 2, "%d") == 0 ? 2 : 0;
        if (len) return text.replace(at, len, std::to_string(value));
        at = text.find('%', at + 1);
    }
    return text;
}

}  // namespace testfill
