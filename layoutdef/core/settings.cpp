/*
 * Reads and writes the program's per-user registry values and holds the rules applied to them. The
 * recent files are separate numbered values, so adding a path reads the whole list, reorders it in
 * memory and writes it back. The window position is read raw, and PlaceWindow supplies the bounds
 * and defaults. Help numbers are resolved without the registry, by a map parsed from text and by a
 * fixed table.
 */
#include "settings.h"

#include <sstream>

#include "hvcommon/settings.h"

namespace hvl {

// HV_SETTINGS_KEY must be a string literal, since adjacent literals are joined at compile time.
// The pointer is therefore set before the two key strings below are built from it.
const char* const kProgramKey = HV_SETTINGS_KEY "\\HVLAY";

namespace {
const std::string kRecentKey = std::string(kProgramKey) + "\\Recent File List";
const std::string kPositionKey = std::string(kProgramKey) + "\\DefWindowPosition";
constexpr int kRecentFiles = 4;
}  // namespace

int RawLayItemEditor() { return HVRegGetDword(HV_HKEY_CURRENT_USER, kProgramKey, "LayItemEditor"); }

int ReadLayItemEditor() {
    int value = RawLayItemEditor();
    // A missing value arrives as -1 and falls back to 0 here, as a stored 2 would.
    return value == 0 || value == 1 ? value : 0;
}

bool WriteLayItemEditor(int value) {
    return HVRegSetDword(HV_HKEY_CURRENT_USER, kProgramKey, "LayItemEditor", value) == 1;
}

std::string RecentFile(int number) {
    char buffer[261] = {};
    std::string name = "File" + std::to_string(number);
    if (HVRegGetString(HV_HKEY_CURRENT_USER, kRecentKey.c_str(), name.c_str(), buffer,
                       sizeof buffer) <= 0) {
        // A result of zero or less becomes an empty string, which ReadRecentFiles takes as an
        // unused slot and skips.
        return {};
    }
    return buffer;
}

std::vector<std::string> ReadRecentFiles() {
    std::vector<std::string> files;
    for (int i = 1; i <= kRecentFiles; ++i) {
        std::string file = RecentFile(i);
        if (!file.empty()) files.push_back(std::move(file));
    }
    return files;
}

void AddRecentFile(const std::string& path) {
    std::vector<std::string> files = ReadRecentFiles();
    // Removing the path before putting it in front keeps it from appearing twice: adding C to A,
    // B, C, D gives C, A, B, D, while adding E drops D. The match is exact, so a path differing
    // only in case counts as another file.
    std::erase(files, path);
    files.insert(files.begin(), path);
    if (files.size() > kRecentFiles) files.resize(kRecentFiles);
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string name = "File" + std::to_string(i + 1);
        HVRegSetString(HV_HKEY_CURRENT_USER, kRecentKey.c_str(), name.c_str(), files[i].c_str());
    }
}

// Each value is checked on its own. On a desktop of 1920 by 1080 at 0,0 a saved left of 1900
// becomes 1800, so 120 units stay within the right edge. A position before the desktop's edge
// becomes 0, and a negative or oversized width or height becomes 600 or 450.
Rect PlaceWindow(const Rect& saved, const Rect& desktop) {
    Rect r;
    int right = desktop.left + desktop.width;
    int bottom = desktop.top + desktop.height;
    r.left = saved.left >= desktop.left ? std::min(saved.left, right - 120) : 0;
    r.top = saved.top >= desktop.top ? std::min(saved.top, bottom - 120) : 0;
    r.width = saved.width >= 0 && saved.width <= desktop.width ? saved.width : 600;
    r.height = saved.height >= 0 && saved.height <= desktop.height ? saved.height : 450;
    return r;
}

Rect ReadWindowPosition() {
    auto get = [](const char* name) {
        int v = HVRegGetDword(HV_HKEY_CURRENT_USER, kPositionKey.c_str(), name);
        // Every negative value is folded into -1, so a stored -5 can't be told from a missing
        // value.
        return v < 0 ? -1 : v;
    };
    return Rect{get("Left"), get("Top"), get("Width"), get("Height")};
}

void WriteWindowPosition(const Rect& rect) {
    HVRegSetDword(HV_HKEY_CURRENT_USER, kPositionKey.c_str(), "Left", rect.left);
    HVRegSetDword(HV_HKEY_CURRENT_USER, kPositionKey.c_str(), "Top", rect.top);
    HVRegSetDword(HV_HKEY_CURRENT_USER, kPositionKey.c_str(), "Width", rect.width);
    HVRegSetDword(HV_HKEY_CURRENT_USER, kPositionKey.c_str(), "Height", rect.height);
}

std::map<int, std::string> ParseHelpMap(const std::string& text, const std::string& folder) {
    std::map<int, std::string> map;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // getline splits at LF only, so the CR of a CR LF line is removed here; otherwise it would
        // end up in the file name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t comma = line.find(',');
        if (comma == std::string::npos) continue;
        // A later line with the same number replaces the earlier one, and text that is no number
        // counts as 0. The folder is joined as given, so it must bring its own trailing separator.
        map[std::atoi(line.substr(0, comma).c_str())] = folder + line.substr(comma + 1);
    }
    return map;
}

int HelpTopic(unsigned helpNumber) {
    struct Entry {
        unsigned templateId;
        int topic;
    };
    static const Entry kTopics[] = {{128, 1500}, {139, 1501}, {136, 1503}, {138, 1504},
                                    {144, 1505}, {146, 1506}, {148, 1506}, {149, 1507},
                                    {150, 1508}, {106, 1509}, {151, 1510}};
    for (const Entry& e : kTopics) {
        // For example 0x20080 is 0x20000 + 128 and gives topic 1500.
        if (helpNumber == 0x20000u + e.templateId) return e.topic;
    }
    return 0;
}

}  // namespace hvl
