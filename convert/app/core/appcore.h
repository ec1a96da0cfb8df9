// The conversion program's application state without a window: its registry
// values (recent files, window position), the help map and help keys, the
// companion installations and the layout program's command.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace recshift {

// Recent files ("Recent File List" under the program's key), most recent first.
std::vector<std::string> ReadRecentFiles();
// One entry of the list ("File1" .. "File4"); empty when it has no text.
std::string RecentFile(int number);
void AddRecentFile(const std::string& path);

struct WindowRect {
    int left = -1, top = -1, width = -1, height = -1;
};
// The stored "DefWindowPosition" values (-1 when missing) and their placement
// on a desktop: kept inside it, 600 x 450 when the size does not fit.
WindowRect ReadWindowPosition();
void WriteWindowPosition(const WindowRect& rect);
WindowRect PlaceWindow(const WindowRect& stored, const WindowRect& desktop);

// The help map: "key,page" lines (a later line for a key wins; lines without
// a comma are skipped); each page is the help folder followed by its text.
std::map<int, std::string> ReadHelpMap(const std::string& text, const std::string& helpFolder);
// The help key of a help context (131072 + a window's resource number); 0
// for one the program does not know.
int HelpKeyOfContext(unsigned context);
inline constexpr unsigned kHelpContextBase = 131072;

// Companion installations.
bool HVTranzoInstalled(const char* minimumVersion = nullptr);
bool HVRtsInstalled();

// The command that starts the layout program (or the error viewer): the
// program's path and the file as one argument, never through a shell.
std::vector<std::string> LayoutProgramCommand(const std::string& installFolder,
                                              const std::string& layoutFile);
// The command line text shown in messages: program and "file".
std::string CommandText(const std::vector<std::string>& argv);

}  // namespace recshift
