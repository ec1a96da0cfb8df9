// The converter programs' own string tables: their numbered texts are
// formatted and shown the same way in every program.
//
// A text's "%1" to "%9" stand for the arguments in turn; every occurrence of
// a mark is replaced, and an argument's own text is never read for marks. A
// mark without an argument stays as it is.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace hvcommon {

// text with its marks "%1" to "%9" replaced by args.
std::string FormatNumberedText(std::string_view text, std::initializer_list<std::string_view> args);

// Shows text in a message box captioned HV_APP_TITLE (HVShowMessageText);
// returns the button.
int ShowProgramText(void* owner, std::string_view text, unsigned style = 0);

}  // namespace hvcommon
