// Text at the widget boundary (target platform_ui).
//
// The suite's text is bytes in the system code page (CP932, codepage.h)
// everywhere but inside a widget. These are the only conversions between
// the two that window code uses: never the locale's 8-bit conversions, which
// read Shift_JIS as UTF-8 here (tests/check_ui_text.py keeps it so).
//
// A character typed into a line edit that the system code page cannot hold
// is refused where it is typed: the edit goes back to its text before and a
// message names the character, so no substitute is ever stored silently.
#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

class QLineEdit;

namespace plat {

// System code page text as Qt text. Data bytes shown in a fixed code page
// (a preview of CP932 records) name it.
QString to_qstring(std::string_view text, unsigned codepage = 0);

// Qt text in the system code page. A character the code page lacks becomes
// "?" and sets *lossy (when given).
std::string from_qstring(const QString& text, bool* lossy = nullptr);

// As from_qstring, but while text still reads as shown (to_qstring(shown))
// the bytes of shown come back unchanged: a value shown and left alone keeps
// its bytes even where they do not survive a round trip (undecodable bytes,
// the duplicate NEC and IBM rows).
std::string from_qstring(const QString& text, std::string_view shown);

// The position of the first character of text the system code page cannot
// hold, or -1 when it holds them all.
qsizetype first_unencodable(const QString& text);

// The message that refuses character c (its code point).
std::string unencodable_message(char32_t c);

// Makes edit refuse text the system code page cannot hold: typing, pasting
// or dropping such a character puts the edit back to its text before and
// shows unencodable_message (exclamation, OK, captioned with the window's
// title). Idempotent.
void guard_text_input(QLineEdit* edit);

// Byte limits. A fixed field holds a number of bytes of the system code page,
// where a double-byte character takes two; Qt's own maximum length counts
// UTF-16 units and cuts a value set by the program, so edits that feed such a
// field are limited here instead.
//
// The bytes text takes in the system code page.
std::size_t byte_length(const QString& text);

// Limits what the user types, pastes or drops into edit to bytes (0: no
// limit) and guards it as guard_text_input does. An edit past the limit is
// refused as a full edit refuses it: of a pasted text as many whole
// characters are taken as fit, a character that does not fit whole is not
// taken. A text set by the program is shown whole even where it is longer
// (the dialog checks it on OK); the user may delete from it, but what is
// inserted into it must fit the limit.
void set_byte_limit(QLineEdit* edit, int bytes);

// The byte limit of edit, 0 when it has none.
int byte_limit(const QLineEdit* edit);

// Guards every line edit of the process (dialogs, cell editors, editable
// combo boxes) as it is first shown or focused. Idempotent, also across the
// suite's libraries that each link this layer; needs a QApplication (does
// nothing without one).
void install_text_input_guard();

}  // namespace plat
