// The editor's settings: string values under the settings key, numbers as
// decimal text, read at start in the order of the table below (a missing or
// empty value gets its default written back) and, for the values marked
// "exit", written back when the program ends.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "editor/document.h"
#include "editor/fileutil.h"
#include "recio/recio.h"

namespace editor {

// Each run of digits becomes one number and all other characters only separate the runs, so
// "V4.1L10" reads as 4, 1, 10. The numbers are compared from the left and a missing one counts as
// 0: "V60" equals "V60L00", and "V02.0L20" equals "V2.0L20". A text without digits compares as
// zero.
int CompareVersions(const std::string& a, const std::string& b) {
    auto numbers = [](const std::string& s) {
        std::vector<long> out;
        for (size_t i = 0; i < s.size();) {
            if (std::isdigit(static_cast<unsigned char>(s[i]))) {
                // A number of more digits than any level has stays at the cap.
                constexpr long kCap = 1000000000000L;
                // The cap is applied after each digit, so v * 10 + 9 stays far inside a 64-bit
                // long however long the run of digits is.
                long v = 0;
                while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
                    v = std::min(v * 10 + (s[i++] - '0'), kCap);
                out.push_back(v);
            } else {
                ++i;
            }
        }
        return out;
    };
    const std::vector<long> x = numbers(a), y = numbers(b);
    for (size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        const long u = i < x.size() ? x[i] : 0, v = i < y.size() ? y[i] : 0;
        if (u != v) return u < v ? -1 : 1;
    }
    return 0;
}

// On false *value is left as it was, which StoreNumber relies on to get the default back. Text
// that does not start with a number reads as 0, so it passes where the range includes 0.
// Characters after the number are ignored: "12abc" reads as 12.
bool SettingNumber(const char* text, long long low, long long high, int32_t* value) {
    // strtoll sets errno on overflow but does not clear it on success, so a value left from an
    // earlier call would refuse a good number.
    errno = 0;
    const long long n = std::strtoll(text, nullptr, 10);
    // The 32-bit limits are tested besides low and high, because the caller may pass a wider range
    // and the cast below must not lose bits.
    if (errno != 0 || n < low || n > high || n < INT32_MIN || n > INT32_MAX) return false;
    *value = static_cast<int32_t>(n);
    return true;
}

namespace {

// One row of the table. Its pointers lead straight into the live context, options and print
// settings, so storing through a row changes the program's state and the row owns nothing. A text
// row uses text and size, a number row uses number, low and high. A row with neither pointer
// stands for a value that has no variable.
struct Setting {
    const char* name;
    enum Kind { kText, kNumber } kind;
    // Marks the rows that SaveSettings writes; the others reach the registry from LoadSettings
    // when a default or a correction has to be stored.
    bool exit;
    char* text = nullptr;
    // Capacity including the final zero byte, so a text fits when its length is less than size.
    size_t size = 0;
    int32_t* number = nullptr;
    // The values the setting's dialog accepts; anything else read from the
    // registry (also a number past 32 bits) leaves the default in place.
    long long low = INT32_MIN, high = INT32_MAX;
};

// The platform's viewer for text files, in place of a fixed editor name.
constexpr char kDefaultEditor[] = "xdg-open";

// Builds the rows afresh on each call from the addresses passed in, so Write sees the values as
// they are at that moment. The order of the rows is the order of loading, and one row depends on
// it: BackUpFolderPath falls back on the work folder loaded before it.
std::vector<Setting> Table(tagDATAFILE_INF* c, PrintSettings& p, int* allSelEdit, int* exitMsgOff,
                           int* ability) {
    auto T = [](const char* n, char* t, size_t size, bool exit) {
        return Setting{n, Setting::kText, exit, t, size, nullptr};
    };
    // A number without explicit limits accepts the whole 32-bit range.
    auto N = [](const char* n, int32_t* v, bool exit, long long low = INT32_MIN,
                long long high = INT32_MAX) {
        return Setting{n, Setting::kNumber, exit, nullptr, 0, v, low, high};
    };
    tagANALYSIS_OPTIONS* o = c->analysisOptions;
    std::vector<Setting> t;
    char* folders[] = {c->recentFolder1, c->recentFolder2, c->recentFolder3, c->recentFolder4,
                       c->recentFolder5};
    char* files[] = {c->recentFile1, c->recentFile2, c->recentFile3, c->recentFile4,
                     c->recentFile5};
    static const char* folderNames[] = {"DataFolder1", "DataFolder2", "DataFolder3", "DataFolder4",
                                        "DataFolder5"};
    static const char* fileNames[] = {"DataFile1", "DataFile2", "DataFile3", "DataFile4",
                                      "DataFile5"};
    for (int i = 0; i < 5; ++i)
        t.push_back(T(folderNames[i], folders[i], DATAFILE_PATH_SIZE, true));
    for (int i = 0; i < 5; ++i) t.push_back(T(fileNames[i], files[i], DATAFILE_PATH_SIZE, true));
    t.push_back(T("CommonFolderPath", c->commonFolder, DATAFILE_PATH_SIZE, true));
    t.push_back(T("CopyFolderPath", c->copyFolder, DATAFILE_PATH_SIZE, true));
    t.push_back(T("EditorName", c->editorName, DATAFILE_PATH_SIZE, false));
    t.push_back(N("UnixBinaryMode", &c->UnixBinaryMode, false));
    t.push_back(T("TestCasePath", c->testCasePath, DATAFILE_PATH_SIZE, true));
    // Must stay ahead of BackUpFolderPath, which copies this folder when it has no usable value of
    // its own.
    t.push_back(T("WorkFolderPath", c->workFolder, DATAFILE_PATH_SIZE, true));
    t.push_back(N("DefaultWord", &c->DefaultWord, false, 1, 2));
    t.push_back(N("AccessMode", &c->AccessMode, false, 0, 1));
    t.push_back(N("GBFileSize", &c->GBFileSize, false, 0, 1));
    t.push_back(N("EDITMODE", &c->EDITMODE, false, 1, 3));
    t.push_back(N("AllSelEditFlg", allSelEdit, false, 0, 1));
    t.push_back(N("MessageUp", &c->MessageUp, false, 0, 1));
    t.push_back(N("ColumnWidth", &c->ColumnWidth, false, 0, 32767));
    t.push_back(N("ColumnLength", &c->ColumnLength, false, 0, 60));
    t.push_back(N("ZeroSuppress", &c->ZeroSuppress, false, 0, 1));
    t.push_back(N("BackupFlag", &c->BackupFlag, false, 0, 1));
    t.push_back(T("BackUpFolderPath", c->backupFolder, DATAFILE_PATH_SIZE, false));
    t.push_back(N("AnlyzeType", &o->AnlyzeType, false, 0, 1));
    t.push_back(T("CopyOptBinary", o->CopyOptBinary, sizeof o->CopyOptBinary, false));
    t.push_back(N("CopyFileType", &o->CopyFileType, false, 0, 3));
    t.push_back(T("SrfPrg2", o->SrfPrg2, sizeof o->SrfPrg2, false));
    t.push_back(T("Alphal", o->Alphal, sizeof o->Alphal, false));
    t.push_back(T("Tab", o->Tab, sizeof o->Tab, false));
    t.push_back(T("Code", o->Code, sizeof o->Code, false));
    t.push_back(T("ErrorFile", o->ErrorFile, sizeof o->ErrorFile, false));
    t.push_back(N("CopyOptCheckAddString", &o->CopyOptCheckAddString, false, 0, 1));
    t.push_back(T("CopyOptAddString", o->CopyOptAddString, sizeof o->CopyOptAddString, false));
    t.push_back(N("TranzoUse", &c->TranzoUse, false, 0, 1));
    t.push_back(N("EucJis8Mode", &c->EucJis8Mode, false, 0, 1));
    t.push_back(N("InCodeMode", &c->InCodeMode, false, 0, 3));
    t.push_back(N("OutCodeMode", &c->OutCodeMode, true));
    t.push_back(T("InIconvKeyword", c->inKeyword, DATAFILE_KEYWORD_SIZE, false));
    t.push_back(T("OutIconvKeyword", c->outKeyword, DATAFILE_KEYWORD_SIZE, true));
    t.push_back(T("SJISIconvKeyword", c->sjisKeyword, DATAFILE_KEYWORD_SIZE, false));
    t.push_back(T("EUCIconvKeyword", c->eucKeyword, DATAFILE_KEYWORD_SIZE, false));
    t.push_back(T("KVFIconvKeyword", c->kvfKeyword, DATAFILE_KEYWORD_SIZE, false));
    t.push_back(N("Ucs2EndianMode", &c->Ucs2EndianMode, false, 0, 1));
    t.push_back(N("LsqnUnicodeType", &c->LsqnUnicodeType, false, 0, 1));
    t.push_back(N("HexInterface", &c->HexInterface, false, 0, 1));
    t.push_back(N("ExitMsgOff", exitMsgOff, false, 0, 1));
    // The caller passes its trace switch as ability, so this value decides whether LoadSettings
    // turns the trace on.
    t.push_back(N("Ability", ability, false));
    t.push_back(N("PrnHexFlg", &p.PrnHexFlg, true, 0, 1));
    t.push_back(N("PrnHeadFlg", &p.PrnHeadFlg, true, 0, 1));
    t.push_back(N("PrnDelRecFlg", &p.PrnDelRecFlg, true, 0, 1));
    t.push_back(N("PrnDevideMode", &p.PrnDevideMode, true, 0, 1));
    t.push_back(N("PrnBlankTop", &p.PrnBlankTop, true, 0, 50));
    t.push_back(N("PrnBlankBottom", &p.PrnBlankBottom, true, 0, 50));
    t.push_back(N("PrnBlankLeft", &p.PrnBlankLeft, true, 0, 50));
    t.push_back(N("PrnBlankRight", &p.PrnBlankRight, true, 0, 50));
    t.push_back(N("PrnFilenameSet", &p.PrnFilenameSet, true, 0, 1));
    t.push_back(N("PrnDateSet", &p.PrnDateSet, true, 0, 1));
    t.push_back(N("PrnTimeSet", &p.PrnTimeSet, true, 0, 1));
    t.push_back(N("PrnPageNoSet", &p.PrnPageNoSet, true, 0, 1));
    t.push_back(N("PrnHeadStringSet", &p.PrnHeadStringSet, true, 0, 1));
    t.push_back(T("PrnHeadString", p.PrnHeadString, sizeof p.PrnHeadString, true));
    // No variable belongs to this row: LoadSettings sees both pointers null and merely makes sure
    // that a value exists.
    t.push_back(N("PrnLimitCheckFlg", nullptr, false));
    t.push_back(N("PrnLineFlg", &p.PrnLineFlg, true, 0, 1));
    t.push_back(N("PrnRecNoSet", &p.PrnRecNoSet, true, 0, 1));
    t.push_back(N("PrnRecNoAllSet", &p.PrnRecNoAllSet, true, 0, 1));
    t.push_back(N("PrnStatusSet", &p.PrnStatusSet, true, 0, 1));
    t.push_back(N("PrnCodeSet", &p.PrnCodeSet, true, 0, 1));
    return t;
}

// The registry form of the row's present value; a number row without a variable gives "1".
std::string Current(const Setting& s) {
    if (s.kind == Setting::kText) return s.text;
    return std::to_string(s.number ? *s.number : 1);
}

// Saves what memory holds now, so during loading, before anything has been stored in the row's
// variable, it writes the default.
void Write(const Setting& s) {
    SetRegValue(plat::RegRoot::CurrentUser, kSettingsKey, kSettingsSubkey, s.name, Current(s));
}

// A number read from the registry outside the setting's range gives the
// default back, as an unreadable value does.
void StoreNumber(const Setting& s, const char* text) {
    // A refused number has not touched *s.number, so Write puts the default still standing there
    // in place of the bad text.
    if (!SettingNumber(text, s.low, s.high, s.number)) Write(s);
}

// A version text under a local-machine key; empty when it cannot be read.
std::string ReadVersion(const char* key, const char* name) {
    char buffer[64] = {};
    uint32_t size = sizeof buffer;
    if (GetRegValue(plat::RegRoot::LocalMachine, key, "", name, buffer, &size) != 0) return {};
    return buffer;
}

// The state of a product's version value: 2 when the key or the value is
// missing, 0 when it reads wanted or later, 1 otherwise (also when empty).
int VersionState(const char* key, const char* name, const char* wanted) {
    char buffer[64] = {};
    uint32_t size = sizeof buffer;
    // A negative code means that there is no value to judge, while a positive one counts as a
    // value that is present but not good enough and is not compared. With "V60L10" wanted,
    // "V60L20" gives 0 and "V50L99" gives 1.
    const int rc = GetRegValue(plat::RegRoot::LocalMachine, key, "", name, buffer, &size);
    if (rc < 0) return 2;
    return rc == 0 && CompareVersions(buffer, wanted) >= 0 ? 0 : 1;
}

}  // namespace

// Returns 1 when the product has both its folder and its version and the version is not below
// *level. On entry *level is the lowest version accepted, and on success it becomes the version
// found. An empty *level asks just for presence and stays empty; a return of 0 leaves *level
// unchanged.
int GetIconvLevel(std::string* level) {
    const char* key = "SOFTWARE\\Vantrel\\TRANZO\\Tranzo";
    // The folder's text is not used further; reading it is a test that the product is installed.
    char folder[260] = {}, version[80] = {};
    uint32_t size = sizeof folder;
    if (GetRegValue(plat::RegRoot::LocalMachine, key, "", "insdir", folder, &size) != 0) return 0;
    // The first read was given the address of size, so the capacity is set again for the second
    // buffer.
    size = sizeof version;
    if (GetRegValue(plat::RegRoot::LocalMachine, key, "", "ver", version, &size) != 0) return 0;
    if (level->empty()) return 1;
    if (CompareVersions(version, *level) < 0) return 0;
    *level = version;
    return 1;
}

// A nonzero machine selects the local-machine root, zero the current user's. The size is taken by
// value, so the caller gets the text and the return code but no length.
int CMainDoc::GetRegString(int machine, const char* valueName, char* buffer, uint32_t size) const {
    return GetRegValue(machine ? plat::RegRoot::LocalMachine : plat::RegRoot::CurrentUser,
                       kSettingsKey, kSettingsSubkey, valueName, buffer, &size);
}

int CMainDoc::SetRegString(int machine, const char* valueName, const char* text) const {
    return SetRegValue(machine ? plat::RegRoot::LocalMachine : plat::RegRoot::CurrentUser,
                       kSettingsKey, kSettingsSubkey, valueName, text);
}

// Runs in three steps whose order matters: the defaults and the table first, then the trace
// switch, then the checks of the installed products, which may override values just loaded. Apart
// from TranzoUse these overrides change memory and are not written to the registry here.
void CMainDoc::LoadSettings() {
    // Set before the table is read, so that a missing EditorName writes this default back instead
    // of an empty text.
    std::strcpy(ctx_->editorName, kDefaultEditor);
    std::vector<Setting> table =
        Table(ctx_, print, &subDocument.allSelEdit, &exitMsgOff, &traceEnabled);
    for (Setting& s : table) {
        char buffer[DATAFILE_PATH_SIZE] = {};
        uint32_t size = sizeof buffer;
        const int rc = GetRegValue(plat::RegRoot::CurrentUser, kSettingsKey, kSettingsSubkey,
                                   s.name, buffer, &size);
        // Handled ahead of the general case because its default is another setting. When the value
        // is missing, unreadable or too long, the work folder loaded earlier is used, and nothing
        // is written back.
        if (std::strcmp(s.name, "BackUpFolderPath") == 0) {
            if (rc == 0 && std::strlen(buffer) < s.size)
                std::strcpy(s.text, buffer);
            else
                std::strcpy(ctx_->backupFolder, ctx_->workFolder);
            continue;
        }
        if (!s.text && !s.number) {
            // Only made sure of: "1" when missing or empty.
            if (rc < 0 || rc == 1)
                SetRegValue(plat::RegRoot::CurrentUser, kSettingsKey, kSettingsSubkey, s.name, "1");
            continue;
        }
        // Codes below 0 and code 1 stand for a missing or an empty value. Any other nonzero code
        // leaves both the default in memory and the stored value alone.
        if (rc < 0 || rc == 1) {
            Write(s);
        } else if (rc == 0) {
            if (s.kind == Setting::kText) {
                // A text too long for its field is passed over: the default stays in memory and,
                // unlike a number out of range, the stored value is not replaced.
                if (std::strlen(buffer) < s.size) std::strcpy(s.text, buffer);
            } else {
                StoreNumber(s, buffer);
            }
        }
    }
    // Has to follow the loop, since traceEnabled is filled by the "Ability" row.
    trace.SetEnable(traceEnabled != 0);
    recordAccessReady = 1;
    // Without record access the program runs in access mode 1, whatever was loaded above.
    if (LICobInit(ctx_) != 0) {
        recordAccessReady = 0;
        ctx_->AccessMode = 1;
    }
    // Versions compare by their numbers.
    std::string rts = ReadVersion("SOFTWARE\\Vantrel\\COBOL\\", "RTS_CurrentVersion");
    // The second key is asked when the first gives no version.
    if (rts.empty()) rts = ReadVersion("SOFTWARE\\Vantrel\\Marvolt\\", "RTS_CurrentVersion");
    subDocument.runTimeV60 = !rts.empty() && CompareVersions(rts, "V60L10") >= 0;
    ctx_->runTimeV60 = subDocument.runTimeV60;
    // The GBFileSize setting takes effect with a run time of at least V60L10, and is forced to 0
    // in memory otherwise.
    if (!subDocument.runTimeV60) ctx_->GBFileSize = 0;
    runTimeState = VersionState("SOFTWARE\\Vantrel\\COBOL\\", "CurrentVersion", "V60L10");
    includeToolState = VersionState("SOFTWARE\\Vantrel\\TRZ/COBOL\\", "VersionLevel", "V4.1L10");
    const std::string sort = ReadVersion("SOFTWARE\\Vantrel\\Sortwell\\", "Ver");
    sortAvailable = !sort.empty() && CompareVersions(sort, "V02.0L20") >= 0;
    // Passed in as the lowest version accepted, and replaced by the installed one if that is good
    // enough. If it is not, codeConverterVersion receives this minimum, so codeConverterReady has
    // to be consulted along with it.
    std::string level = "V2.1L00";
    codeConverterReady = GetIconvLevel(&level);
    subDocument.codeConverterVersion = level;
    if (!codeConverterReady) {
        ctx_->TranzoUse = 0;
        // The row is found by the address of its variable, not by its name. Writing it here stores
        // the 0 in the registry too, so the next start begins with the converter off.
        for (const Setting& s : table)
            if (s.number == &ctx_->TranzoUse) Write(s);
    }
    // Set last, because SaveRecentFiles before this point would replace the stored names with
    // values not yet loaded.
    settingsLoaded_ = true;
}

void CMainDoc::SaveRecentFiles() {
    if (!settingsLoaded_) return;
    // The prefix "DataF" covers both DataFolder1 to 5 and DataFile1 to 5, ten rows in all.
    for (const Setting& s : Table(ctx_, print, &subDocument.allSelEdit, &exitMsgOff, &traceEnabled))
        if (std::strncmp(s.name, "DataF", 5) == 0) Write(s);
}

// The table is built again here, so the rows marked for exit are written with the values they hold
// at the end of the session.
void CMainDoc::SaveSettings() {
    for (const Setting& s : Table(ctx_, print, &subDocument.allSelEdit, &exitMsgOff, &traceEnabled))
        if (s.exit) Write(s);
}

}  // namespace editor
