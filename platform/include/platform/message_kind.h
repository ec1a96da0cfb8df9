// The boxes of the programs' message catalogues, chosen by kind rather than
// by style (see message.h for the presenter that shows them).
#pragma once

#include <string_view>

class QWidget;

namespace plat {

// The kinds of box of the programs' message catalogues (the record editor's
// and the test-data library's): OK with the information icon, OK alone, OK
// with the exclamation icon, OK with the stop icon, Yes and No with the
// question icon.
enum MessageKind : int {
    kKindInformation = 1,
    kKindPlain = 2,
    kKindWarning = 3,
    kKindError = 4,
    kKindQuestion = 5,
};
// Shows text in the box of kind and returns the button; any other kind shows
// nothing and returns 0.
int message_box_of_kind(QWidget* owner, std::string_view text, std::string_view caption, int kind);

}  // namespace plat
