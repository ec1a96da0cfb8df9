// Helpers shared by the dialogs of the test-data library: the message box of
// a result code, the syntax check of a format text and the cell text
// shortening of the item lists.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace testfill {

// Box styles of ShowCodeMessage.
enum CodeMessageStyle { kInformation = 1, kPlain = 2, kWarning = 3, kError = 4, kQuestion = 5 };

// Shows the message of code (with its number) for system_kind, its "%ld"
// filled with value when value is not 0, then detail. Returns 6 when the
// user answered Yes to a question, else 0.
int ShowCodeMessage(QWidget* owner, int system_kind, int code, int style, const std::string& detail,
                    std::int64_t value);

// Syntax of a format text as typed: 0 with the numbers of variable and fixed
// parts, or -35, -11, -52 or -7.
int CheckFormatSyntax(const std::string& format, int* variable_parts, int* fixed_parts);

// The format the rule dialogs propose for an item of the given attribute
// code, digits (or length when 0), decimals and sign; empty when none.
std::string DefaultFormatFor(int attribute, int length, int digits, int decimals, bool is_signed);

// The text a list cell of the given width shows: all of it when it fits
// (its width plus 4 pixels in the first column, 12 in the others), nothing
// when the column is not wider than three letters M, else as many leading
// characters as fit with "..." (never half a double-byte character).
std::string ShortenCellText(const std::string& text, int column_width, bool first_column,
                              const std::function<int(const std::string&)>& text_width);

}  // namespace testfill
