/*
 * Keeps the recent files and the window position in the current user's settings and offers small
 * helpers for placing the window, finding help pages, detecting installed products and building a
 * command line. The recent list is read, changed and written back as a whole, with no copy held in
 * memory. A saved window position is meant to pass through PlaceWindow, which replaces missing or
 * unsuitable values.
 */
#include "appcore.h"

#include <strings.h>

#include <algorithm>
#include <sstream>

#include "hvcommon/settings.h"
#include "platform/path.h"

namespace recshift {

namespace {

const std::string kRecentKey = std::string(HV_SETTINGS_KEY) + "\\Recent File List";
const std::string kPositionKey = std::string(HV_SETTINGS_KEY) + "\\DefWindowPosition";
constexpr int kRecentFiles = 4;

}  // namespace

std::string RecentFile(int number) {
    char buffer[261] = {};
    const std::string name = "File" + std::to_string(number);
    // A missing entry, an empty one and a failed read all give an empty string. The size passed
    // keeps the last byte of the zeroed buffer out of reach as a terminator.
    if (HVRegGetString(HV_HKEY_CURRENT_USER, kRecentKey.c_str(), name.c_str(), buffer,
                       sizeof buffer - 1) <= 0) {
        return {};
    }
    return buffer;
}

std::vector<std::string> ReadRecentFiles() {
    std::vector<std::string> files;
    for (int i = 1; i <= kRecentFiles; ++i) {
        std::string file = RecentFile(i);
        // Gaps are closed up: with only File1 and File3 stored, the result has two entries.
        if (!file.empty()) files.push_back(std::move(file));
    }
    return files;
}

void AddRecentFile(const std::string& path) {
    std::vector<std::string> files = ReadRecentFiles();
    // Removing the path first moves a known file to the front without a duplicate. From A, B, C,
    // D, adding C gives C, A, B, D, and adding E gives E, A, B, C.
    std::erase(files, path);
    files.insert(files.begin(), path);
    if (files.size() > kRecentFiles) files.resize(kRecentFiles);
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string name = "File" + std::to_string(i + 1);
        HVRegSetString(HV_HKEY_CURRENT_USER, kRecentKey.c_str(), name.c_str(), files[i].c_str());
    }
}

WindowRect ReadWindowPosition() {
    auto get = [](const char* name) {
        const int v = HVRegGetDword(HV_HKEY_CURRENT_USER, kPositionKey.c_str(), name);
        // Any negative value becomes -1, which PlaceWindow answers with its defaults.
        return v < 0 ? -1 : v;
    };
    return {get("Left"), get("Top"), get("Width"), get("Height")};
}

void WriteWindowPosition(const WindowRect& r) {
    HVRegSetDword(HV_HKEY_CURRENT_USER, kPositionKey.c_str(), "Left", r.left);
    HVRegSetDword(HV_HKEY_CURRENT_USER, kPositionKey.c_str(), "Top", r.top);
    HVRegSetDword(HV_HKEY_CURRENT_USER, kPositionKey.c_str(), "Width", r.width);
    HVRegSetDword(HV_HKEY_CURRENT_USER, kPositionKey.c_str(), "Height", r.height);
}

WindowRect PlaceWindow(const WindowRect& s, const WindowRect& d) {
    const int right = d.left + d.width;
    const int bottom = d.top + d.height;
    WindowRect r;
    // Keeps at least 120 units of the window inside the right and bottom edges. On a desktop of
    // 1920 by 1080 at 0, 0, a saved left of 1900 becomes 1800.
    r.left = s.left < d.left ? 0 : std::min(s.left, right - 120);
    r.top = s.top < d.top ? 0 : std::min(s.top, bottom - 120);
    r.width = s.width >= 0 && s.width <= d.width ? s.width : 600;
    r.height = s.height >= 0 && s.height <= d.height ? s.height : 450;
    return r;
}

std::map<int, std::string> ReadHelpMap(const std::string& text, const std::string& helpFolder) {
    std::map<int, std::string> map;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t comma = line.find(',');
        if (comma == std::string::npos) continue;
        // The folder is put in front as it stands, so it must end with a separator. For a repeated
        // number the last line wins.
        map[std::atoi(line.substr(0, comma).c_str())] = helpFolder + line.substr(comma + 1);
    }
    return map;
}

int HelpKeyOfContext(unsigned context) {
    static const unsigned kTable[][2] = {{131200, 1100}, {131183, 1101}, {131222, 1102},
                                         {131175, 1201}, {131176, 1202}, {131177, 1203},
                                         {131179, 1204}, {131211, 1205}, {131204, 1206},
                                         {131202, 1207}, {131220, 1208}, {131223, 1209}};
    for (const auto& row : kTable) {
        if (row[0] == context) return static_cast<int>(row[1]);
    }
    // Zero means that the context has no help page.
    return 0;
}

bool HVTranzoInstalled(const char* minimum) {
    char folder[261] = "", version[81] = "";
    const char* key = "SOFTWARE\\Vantrel\\TRANZO\\Tranzo";
    if (HVRegGetString(HV_HKEY_LOCAL_MACHINE, key, "insdir", folder, 260) <= 0) return false;
    if (HVRegGetString(HV_HKEY_LOCAL_MACHINE, key, "ver", version, 80) <= 0) return false;
    // The version is compared as text, ignoring case. A null minimum accepts any installed
    // version.
    return minimum == nullptr || strcasecmp(version, minimum) >= 0;
}

bool HVRtsInstalled() {
    char folder[261] = "";
    for (const char* key : {"SOFTWARE\\Vantrel\\COBOL", "SOFTWARE\\Vantrel\\Marvolt"}) {
        // Either key is enough; only the presence of the value counts.
        if (HVRegGetString(HV_HKEY_LOCAL_MACHINE, key, "RTS_Product_Directory", folder, 260) > 0)
            return true;
    }
    return false;
}

std::vector<std::string> LayoutProgramCommand(const std::string& installFolder,
                                              const std::string& layoutFile) {
    std::vector<std::string> argv = {plat::path::join(installFolder, "layout")};
    // The file is an argument of its own, so spaces in its name need no quoting here.
    if (!layoutFile.empty()) argv.push_back(layoutFile);
    return argv;
}

std::string CommandText(const std::vector<std::string>& argv) {
    std::string text = argv.empty() ? "" : argv[0];
    // Quotes each argument but not the program: layout and a b become layout "a b".
    for (size_t i = 1; i < argv.size(); ++i) text += " \"" + argv[i] + "\"";
    return text;
}

}  // namespace recshift
