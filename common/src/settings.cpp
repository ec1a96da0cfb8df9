// Converter settings and the registry helpers.
#include "hvcommon/settings.h"

#include <cstring>
#include <string>
#include <vector>

#include "hvcommon/fileio.h"
#include "hvcommon/message.h"
#include "internal.h"
#include "platform/files.h"
#include "platform/registry.h"

namespace {

// One settings block per deliverable, hidden from every other module.
__attribute__((visibility("hidden"))) tagREGIST_INF g_settings{};

// These codes share the return value with the data. They are negative, so they lie outside the
// ranges that ReadSetting is called with.
constexpr int32_t kValueMissing = -1;
constexpr int32_t kKeyMissing = -2;
constexpr int32_t kOtherFailure = -4;

// Any number other than HV_HKEY_LOCAL_MACHINE selects the current user's root.
plat::RegRoot Root(int32_t root) {
    return root == HV_HKEY_LOCAL_MACHINE ? plat::RegRoot::LocalMachine : plat::RegRoot::CurrentUser;
}

// Keeps a key that does not exist apart from one that failed to open for another reason.
int32_t OpenFailure(plat::RegStatus status) {
    return status == plat::kRegNotFound ? kKeyMissing : kOtherFailure;
}

// An empty folder becomes "/"; a folder that already ends in a slash gets no second one.
std::string WithSeparator(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string TempFolder() {
    char buffer[HV_MAX_PATH];
    hvcommon::SystemTempFolder(buffer, sizeof buffer);
    return buffer;
}

// Reads a 32-bit setting; a missing, unreadable or out-of-range value gets its
// default, which is written back.
int32_t ReadSetting(const char* name, int32_t low, int32_t high, int32_t fallback) {
    int32_t value = HVRegGetDword(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, name);
    if (value >= low && value <= high) return value;
    // The result of the write is ignored: the caller gets the default even when the registry
    // cannot be changed.
    HVRegSetDword(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, name, fallback);
    return fallback;
}

// Numbers of a version-level text ("V4.1L10" gives 4, 1, 10).
std::vector<long> VersionNumbers(const char* text) {
    std::vector<long> numbers;
    // A null text is read as an empty one and gives no numbers.
    for (const char* p = text ? text : ""; *p;) {
        if (*p >= '0' && *p <= '9') {
            long n = 0;
            while (*p >= '0' && *p <= '9') {
                // Further digits are dropped once n reaches 100000000, so n stays below 1000000000
                // and fits even a 32-bit long.
                if (n < 100000000) n = n * 10 + (*p - '0');
                ++p;
            }
            numbers.push_back(n);
        } else {
            ++p;
        }
    }
    return numbers;
}

// The version level a product keeps under key into buffer (HV_MAX_PATH
// bytes); 1, or 0 with buffer empty when it has none.
int ReadVersionLevel(const char* key, char* buffer) {
    int length = HVRegGetString(HV_HKEY_LOCAL_MACHINE, key, "VersionLevel", buffer, HV_MAX_PATH);
    // Zero means a missing, unreadable or empty text and a negative length a key that did not
    // open; both become 0 here.
    if (length <= 0) {
        buffer[0] = '\0';
        return 0;
    }
    return 1;
}

}  // namespace

extern "C" {

// Hands out the shared block itself, not a copy, so a caller's change is seen at once by
// HVIsTrzSource and HVIsFileDefinition.
tagREGIST_INF* HVGetProgramSettings() {
    return &g_settings;
}

// Returns the length of the text put into buffer, 0 for a missing or empty value, or a negative
// code when the key cannot be opened.
int HVRegGetString(int32_t root, const char* key, const char* name, char* buffer, int32_t size) {
    // Emptied before anything can fail, so callers that ignore the result can test buffer[0]
    // alone.
    if (size > 0) buffer[0] = '\0';
    plat::RegKey handle;
    plat::RegStatus status = plat::reg_open_key(Root(root), key, plat::RegAccess::Read, handle);
    if (status != plat::kRegSuccess) return OpenFailure(status);
    std::string value;
    if (size <= 0 || plat::reg_get_string(handle, name, value) != plat::kRegSuccess) return 0;
    // The text is cut to the buffer, as a read of that many bytes would.
    HVCopyText(buffer, static_cast<size_t>(size), value.c_str());
    // Measured after the copy, so a cut text gives the cut length and not the stored one.
    return static_cast<int>(std::strlen(buffer));
}

int32_t HVRegGetDword(int32_t root, const char* key, const char* name) {
    plat::RegKey handle;
    plat::RegStatus status = plat::reg_open_key(Root(root), key, plat::RegAccess::Read, handle);
    if (status != plat::kRegSuccess) return OpenFailure(status);
    uint32_t value = 0;
    // Every failure to read the value, not just its absence, comes back as kValueMissing.
    if (plat::reg_get_dword(handle, name, value) != plat::kRegSuccess) return kValueMissing;
    return static_cast<int32_t>(value);
}

// A null text is stored as an empty one. Success is 1 here, while HVRegGetPath reports success as
// 0.
int HVRegSetString(int32_t root, const char* key, const char* name, const char* text) {
    plat::RegKey handle;
    if (plat::reg_create_key(Root(root), key, handle) != plat::kRegSuccess) return 0;
    return plat::reg_set_string(handle, name, text ? text : "") == plat::kRegSuccess ? 1 : 0;
}

// The number is stored as its unsigned bit pattern and HVRegGetDword casts it back, so a negative
// number keeps its sign.
int HVRegSetDword(int32_t root, const char* key, const char* name, int32_t value) {
    plat::RegKey handle;
    if (plat::reg_create_key(Root(root), key, handle) != plat::kRegSuccess) return 0;
    return plat::reg_set_dword(handle, name, static_cast<uint32_t>(value)) == plat::kRegSuccess ? 1
                                                                                                : 0;
}

// Unlike HVRegGetString, this refuses an overlong value instead of cutting it, as a cut path would
// name something else. The buffer must hold HV_MAX_PATH bytes and is left empty on failure.
int HVRegGetPath(int32_t root, const char* key, const char* name, char* buffer) {
    buffer[0] = '\0';
    plat::RegKey handle;
    if (plat::reg_open_key(Root(root), key, plat::RegAccess::Read, handle) != plat::kRegSuccess)
        return -1;
    std::string value;
    if (plat::reg_get_string(handle, name, value) != plat::kRegSuccess) return -1;
    if (value.empty() || value.size() >= HV_MAX_PATH) return -1;
    HVCopyText(buffer, HV_MAX_PATH, value.c_str());
    return 0;
}

// The result is always 0; an empty buffer is the only sign that no folder is set.
int HVRegGetTempDirectory(void*, char* buffer) {
    HVRegGetString(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "TempDirectory", buffer, HV_MAX_PATH);
    return 0;
}

// Gives an existing folder that ends in a slash: the TempDirectory setting or, when that is empty,
// the system's temporary folder. A folder that is set but does not exist is not replaced; it leads
// to message 40, an empty buffer and -1.
int HVGetWorkFolder(void* hwnd, char* buffer) {
    char folder[HV_MAX_PATH];
    HVRegGetTempDirectory(hwnd, folder);
    std::string path = folder[0] != '\0' ? folder : TempFolder();
    if (!plat::folder_exists(path)) {
        buffer[0] = '\0';
        HVMessageBox(hwnd, 40, path.c_str());
        return -1;
    }
    path = WithSeparator(path);
    // Tested after the slash is added, because the slash and the closing null must both fit into
    // the buffer.
    if (path.size() >= HV_MAX_PATH) {
        buffer[0] = '\0';
        HVMessageBox(hwnd, 40, path.c_str());
        return -1;
    }
    HVCopyText(buffer, HV_MAX_PATH, path.c_str());
    return 0;
}

int HVGetLogFileName(void*, char* buffer) {
    char value[HV_MAX_PATH];
    HVRegGetString(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "LogFile", value, sizeof value);
    // A log file that is set is taken as it stands, without a look at whether its folder exists.
    if (value[0] != '\0') {
        HVCopyText(buffer, HV_MAX_PATH, value);
        return 0;
    }
    HVRegGetString(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "TempDirectory", value, sizeof value);
    // A TempDirectory that does not exist is passed over without a message, unlike in
    // HVGetWorkFolder.
    std::string folder = value[0] != '\0' && plat::folder_exists(value) ? value : TempFolder();
    std::string path = WithSeparator(folder);
    path.append(HV_LOG_FILE_NAME);
    HVCopyText(buffer, HV_MAX_PATH, path.c_str());
    return 0;
}

int HVGetErrViewer(void*, char* buffer) {
    HVRegGetString(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "ConvErrViwer", buffer, HV_MAX_PATH);
    // The default name is only given to the caller, not written back to the registry.
    if (buffer[0] == '\0') HVCopyText(buffer, HV_MAX_PATH, "NOTEPAD.EXE");
    return 0;
}

// Fills the block from scratch. Mode 1 reads no converter setting and uses the temporary folder
// with fixed values; any other mode reads the registry. The result is -1 when no usable work
// folder is found, and the later fields then stay zero.
int HVGetRegistInf(int mode, tagREGIST_INF* info) {
    std::memset(info, 0, sizeof *info);
    if (mode == 1) {
        std::string folder = TempFolder();
        if (!plat::folder_exists(folder)) return -1;
        folder = WithSeparator(folder);
        HVCopyText(info->workFolder, sizeof info->workFolder, folder.c_str());
        std::string log = folder;
        log.append(HV_LOG_FILE_NAME);
        HVCopyText(info->logFile, sizeof info->logFile, log.c_str());
        info->CobolCopyType = 1;
        info->CobolDBSize = 2;
        return 0;
    }
    // HVGetWorkFolder has already reported the bad folder; the system's temporary folder still
    // lets the other settings load.
    if (HVGetWorkFolder(nullptr, info->workFolder) != 0) {
        std::string folder = TempFolder();
        if (!plat::folder_exists(folder)) return -1;
        HVCopyText(info->workFolder, sizeof info->workFolder, WithSeparator(folder).c_str());
    }
    HVGetLogFileName(nullptr, info->logFile);
    HVGetErrViewer(nullptr, info->errorViewer);
    info->LargeFile = ReadSetting("LargeFile", 0, 1, 0);
    info->BinaryByte = ReadSetting("BinaryByte", 0, 1, 0);
    info->CobolFileType = ReadSetting("CobolFileType", 0, 2, 0);
    info->CobolAnalyzType = ReadSetting("CobolAnalyzType", 0, 1, 0);
    info->CobolCopyType = ReadSetting("CobolCopyType", 0, 2, 1);
    info->CobolBinary = ReadSetting("CobolBinary", 0, 1, 0);

    // The additional COPY text applies to every file type but a TRZ include
    // file; the type is the one just read into this block.
    int32_t addCopy = HVRegGetDword(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "CobolAddCopy");
    if (addCopy == 1 && info->CobolFileType != 1) {
        char text[HV_MAX_PATH];
        int length = HVRegGetString(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "CobolAddString", text,
                                    sizeof text);
        // A key that does not open leaves its negative code in CobolAddCopy; an empty text leaves
        // the field 0.
        if (length < 0) {
            info->CobolAddCopy = length;
        } else if (text[0] != '\0') {
            info->CobolAddCopy = 1;
            HVCopyText(info->CobolAddString, sizeof info->CobolAddString, text);
        }
    } else {
        // Also reached for file type 1 with the stored switch at 1, so loading the settings with
        // that type turns the switch off in the registry.
        HVRegSetDword(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "CobolAddCopy", 0);
    }

    int32_t dbSize = HVRegGetDword(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "CobolDBSize");
    if (dbSize == kValueMissing || dbSize == kKeyMissing || dbSize == kOtherFailure) {
        HVRegSetDword(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "CobolDBSize", 2);
        dbSize = 2;
    }
    // There is a lower limit but no upper one, so ReadSetting does not fit. A stored 1 gives 2 in
    // the block and stays 1 in the registry.
    info->CobolDBSize = dbSize < 2 ? 2 : dbSize;
    info->CobolDispType = ReadSetting("CobolDispType", 0, 1, 0);
    info->UnicodeCobol = ReadSetting("UnicodeCobol", 0, 1, 1);
    return 0;
}

int HVGetCobolVersionLevel(char* buffer) {
    return ReadVersionLevel(HV_KESTLIB_KEY, buffer);
}

// A non-empty Product_Directory counts as installed; the folder itself is not looked at.
int HVTrzInstCheck() {
    char folder[HV_MAX_PATH];
    return HVRegGetString(HV_HKEY_LOCAL_MACHINE, HV_TRZ_KEY, "Product_Directory", folder,
                          sizeof folder) > 0
               ? 1
               : 0;
}

int HVTrzGetVersionLevel(char* buffer) {
    return ReadVersionLevel(HV_TRZ_KEY, buffer);
}

// Compares number by number, ignoring letters and taking absent numbers as 0. "V4.1" equals
// "V4.1L0", and "V4.1L9" comes before "V4.1L10" because 9 is less than 10, where a plain text
// comparison would put it after.
int HVCompareVersionLevel(const char* a, const char* b) {
    std::vector<long> x = VersionNumbers(a);
    std::vector<long> y = VersionNumbers(b);
    size_t n = x.size() > y.size() ? x.size() : y.size();
    for (size_t i = 0; i < n; ++i) {
        long p = i < x.size() ? x[i] : 0;
        long q = i < y.size() ? y[i] : 0;
        if (p != q) return p < q ? -1 : 1;
    }
    return 0;
}

int HVTrzAvailable() {
    if (!HVTrzInstCheck()) return 0;
    char level[HV_MAX_PATH];
    if (!HVTrzGetVersionLevel(level)) return 0;
    return HVCompareVersionLevel(level, "V4.1L10") >= 0 ? 1 : 0;
}

// Answers from the shared block and not from the registry, so it gives 0 until a caller has filled
// that block.
int HVIsTrzSource() {
    return g_settings.CobolFileType == 1 ? 1 : 0;
}
int HVIsFileDefinition() {
    return g_settings.CobolFileType == 2 ? 1 : 0;
}

}  // extern "C"
