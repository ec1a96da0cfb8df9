// Settings of the layout program in the registry store (key HVLAY below the
// converter key of the current user), the main window's placement, the help
// map and the help topics.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace hvl {

// "Software\Vantrel\ORVANE\KW-HALVEX_32\HVLAY"
extern const char* const kProgramKey;

// LayItemEditor: 0 or 1; anything else or a missing value gives 0.
int ReadLayItemEditor();
bool WriteLayItemEditor(int value);
// The raw LayItemEditor value (-1 when missing).
int RawLayItemEditor();

// The recent-file list (File1 .. File4), most recent first.
std::vector<std::string> ReadRecentFiles();
// One entry of the list (number 1 to 4); empty when it has no text.
std::string RecentFile(int number);
void AddRecentFile(const std::string& path);

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
};
// The saved window rectangle (missing values read as -1) placed on the desktop.
Rect PlaceWindow(const Rect& saved, const Rect& desktop);
Rect ReadWindowPosition();  // raw values, -1 when missing
void WriteWindowPosition(const Rect& rect);

// Help map: lines "number,file" (lines without a comma are skipped); the
// value is folder + the text after the first comma.
std::map<int, std::string> ParseHelpMap(const std::string& text, const std::string& folder);
// The topic of a help number (0x20000 + template number); 0 when unknown.
int HelpTopic(unsigned helpNumber);

}  // namespace hvl
