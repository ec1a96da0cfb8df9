// Paths at the widget boundary (target platform_ui).
//
// A path is the file system's own bytes (UTF-8 names, and CP932 names too),
// never text in the system code page: it crosses to and from a widget only
// through these two, never through the text conversions of qt_text.h.
#pragma once

#include <QString>

class QLineEdit;
class QUrl;
#include <string>
#include <string_view>

namespace plat {

// A path's bytes as Qt shows them (a file dialog's folder, an edit, a
// message), name by name: Qt's own decoding of file names; a name whose
// bytes are no UTF-8 (written in CP932) is shown as CP932 text, the UTF-8
// names beside it as they are.
QString path_to_qstring(std::string_view path);

// A path Qt gives (a chooser's answer, a dropped URL's local file, an edit
// that takes a path) as the file system's bytes: Qt's own encoding of file
// names, the one it opens files with.
std::string path_from_qstring(const QString& path);

// The file system's bytes of a local file's URL (a dropped file): its escapes
// are decoded as bytes, so a name that is no UTF-8 (written in CP932, which a
// file manager escapes byte by byte) names its file; "" for a URL that is no
// local file. Qt's toLocalFile would decode such a name into replacement
// characters.
std::string path_from_local_url(const QUrl& url);

// Makes edit a path edit (an edit that shows and takes a path, set and read
// through the pair above): it takes any character a file name may hold, where
// the text guard of qt_text.h refuses what the code page cannot hold, and its
// byte limit (0: none) counts the path's bytes, as set_byte_limit's does
// otherwise.
void set_path_edit(QLineEdit* edit, int bytes = 0);
// Whether edit is a path edit.
bool is_path_edit(const QLineEdit* edit);

}  // namespace plat
