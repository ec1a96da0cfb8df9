// The record editor's message catalogue and message boxes.
//
// A message number is group x 1000 + |detail| (callers pass the detail with
// either sign). GetMessageText fills the context's 256-byte message buffer
// with "<number>:" (unless messageNumbersOff is set) and the text; a text
// too long for the buffer is cut at a character boundary (Shift_JIS lead
// bytes are never split). ShowMessage shows the buffer in a box of one of
// four kinds through the platform's message presenter.
//
// Texts that carry a placeholder are filled with FormatMessageText, which
// substitutes the argument itself: a path or a name is never read as a
// format.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "recaccess/datafile_context.h"

namespace editor {

enum MessageKind { kMessageInfo = 1, kMessagePlain = 2, kMessageWarning = 3, kMessageError = 4 };

// The caption of every box.
inline constexpr const char kApplicationTitle[] = "Vesna Editor";

// The catalogue text of a number; null when the catalogue has none.
const char* CatalogueText(int number);

// Fills ctx->messageText (see above). With a null context nothing happens.
void GetMessageText(tagDATAFILE_INF* ctx, int group, int detail);

// Fills the buffer and shows it; the box's result, or 0 for a kind outside
// 1..4 (nothing shown). A null context uses a buffer of its own.
int ShowMessage(tagDATAFILE_INF* ctx, int group, int detail, int kind);

// The message text with its first "%d", "%ld" or "%s" replaced by arg,
// cut to fit the 256-byte buffer like GetMessageText.
std::string FormatMessageText(tagDATAFILE_INF* ctx, int group, int detail, std::string_view arg);

// Copies text into a buffer of size bytes (NUL included): whole where it
// fits (a path keeps its bytes), else cut at a character boundary of the
// system code page.
void CopyCut(char* buffer, std::size_t size, std::string_view text);

}  // namespace editor
