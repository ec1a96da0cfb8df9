// Paths named in message texts (see message.h).
//
// A message text is text in the system code page; a path it names ("File :
// '<path>'") is the file system's bytes, not text. The text holds the path
// between two marks (shown_path), and each presenter shows that part as a
// path: Qt through path_to_qstring, the terminal as its bytes, the scripted
// presenter records the bytes without the marks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// A path for a message text: its bytes between the marks that tell the
// presenters it is a path.
std::string shown_path(std::string_view path);

// One piece of a message text: text in the system code page, or a path.
struct MessagePiece {
    std::string_view bytes;
    bool path = false;
};
// The text and path pieces of a message, in order; a path whose closing mark
// was cut off runs to the end.
std::vector<MessagePiece> message_pieces(std::string_view text);
// The message with the marks taken out: text and path bytes as they are (a
// log line, a test's record).
std::string without_path_marks(std::string_view text);
// The same in place, for a NUL-terminated text: allocates nothing, so a
// message can still be logged when memory has run out.
void remove_path_marks(char* text);

}  // namespace plat
