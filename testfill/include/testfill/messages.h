// Result codes of the test-data library and their message texts.
//
// Every operation reports failure as a negative code. MessageText() turns a
// code into "<99000 + |code|>:<text>" appended to what the caller already has.
// Texts speak of "Item" for record data (system kind 1) and of "Column" for
// the other kinds ("Table" for the two format-information mismatch codes).
// The enumeration line errors (-125 to -134) replace the caller's text with
// "%d line of a enum file <text>" so the caller can fill in the line number
// with FillNumber(); -109 and -110 keep "%ld" for FillNumber() as well.
// Texts are never handed to printf: the placeholders are replaced literally,
// so item names or paths put around a message cannot change it.
#pragma once

#include <cstdint>
#include <string>

namespace testfill {

// Appends the message of code to text (see above).
void MessageText(int code, int system_kind, std::string& text);

// The bare text of code with "%s" filled in; empty for codes without text.
std::string MessageBody(int code, int system_kind);

// Replaces the first "%d" or "%ld" in text with value.
std::string FillNumber(std::string text, std::int64_t value);

}  // namespace testfill
