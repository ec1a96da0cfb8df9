// wideedit: the Unicode text editor window of the record editor's Unicode
// Edit command, in a library of its own (loaded by name from the program's
// folder).
//
//   int EditUnicode(text, title, characters, font, readOnly, helpFolder)
//
// text: UCS-2 in the machine's order, room for characters + 1 units; the
// edited value comes back in it (cut to that room, zero-terminated). title
// and helpFolder: zero-terminated UCS-2. font: the font to show the text in;
// the window leaves the one chosen in it. Returns 1 when the user changed
// the text and confirmed, 0 otherwise (always 0 when readOnly).
#pragma once

#include <cstdint>

namespace wideedit {

struct WideLogFont {
    int32_t height, width, escapement, orientation, weight;
    uint8_t italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality,
        pitchAndFamily;
    char16_t face[32];
};

using EditFunction = int (*)(char16_t* text, const char16_t* title, int characters,
                             WideLogFont* font, int readOnly, const char16_t* helpFolder);

}  // namespace wideedit
