// File, memory and text helpers.
#include "hvcommon/fileio.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "hvcommon/message.h"
#include "internal.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/message_path.h"
#include "platform/syserror.h"

namespace {

// What the handle of a file block points to: a file of the platform layer,
// one of the process's standard handles, or a save in progress whose data goes
// to a temporary file until it is complete.
struct OpenFile {
    plat::File own;
    plat::File& file = own;
    int stdFd = -1;
    plat::AtomicFile* save = nullptr;

    OpenFile() = default;
    explicit OpenFile(plat::AtomicFile* atomic) : file(atomic->file()), save(atomic) {}
    ~OpenFile() { delete save; }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
};

OpenFile* Handle(const HVFileBlock* block) {
    return static_cast<OpenFile*>(block->handle);
}

int Fail(HVFileBlock* block, const char* call, uint32_t code) {
    HVCopyText(block->failedCall, sizeof block->failedCall, call);
    block->errorCode = static_cast<int32_t>(code);
    return -1;
}

int FailLast(HVFileBlock* block, const char* call) {
    return Fail(block, call, plat::last_error());
}

int OpenPath(HVFileBlock* block, plat::Access access, plat::Share share,
             plat::Disposition disposition) {
    if (block->handle != nullptr) HVCloseFile(block);
    auto* open = new (std::nothrow) OpenFile;
    if (open == nullptr) return Fail(block, "CreateFile", plat::kErrorNotEnoughMemory);
    if (!open->file.open(block->path, access, share, disposition)) {
        delete open;
        return FailLast(block, "CreateFile");
    }
    block->handle = open;
    return 0;
}

int64_t ReadSome(HVFileBlock* block, void* buffer, size_t count) {
    OpenFile* f = Handle(block);
    if (f == nullptr) {
        plat::set_last_error(plat::kErrorInvalidHandle);
        return -1;
    }
    if (f->stdFd < 0) return f->file.read(buffer, count);
    for (;;) {
        ssize_t n = ::read(f->stdFd, buffer, count);
        if (n >= 0) return n;
        if (errno != EINTR) {
            plat::set_last_error_from_errno();
            return -1;
        }
    }
}

bool WriteAll(HVFileBlock* block, const void* buffer, size_t count) {
    OpenFile* f = Handle(block);
    if (f == nullptr) {
        plat::set_last_error(plat::kErrorInvalidHandle);
        return false;
    }
    if (f->stdFd < 0) return f->file.write(buffer, count);
    size_t done = 0;
    auto* p = static_cast<const char*>(buffer);
    while (done < count) {
        ssize_t n = ::write(f->stdFd, p + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n < 0) {
                plat::set_last_error_from_errno();
            } else {
                plat::set_last_error(plat::kErrorDiskFull);
            }
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Header in front of every memory block. Blocks may be released by another
// module than the one that allocated them, so the header, not a table kept by
// one module, tells a block of ours from any other pointer.
struct MemHeader {
    uint64_t magic;
    uint64_t size;
};
static_assert(sizeof(MemHeader) == 16);
constexpr uint64_t kMemMagic = 0x48564d454d424c4bULL;  // "HVMEMBLK"
constexpr uint64_t kMemFreed = 0x48564d4546524545ULL;  // "HVMEFREE"

MemHeader* HeaderOf(void* pointer) {
    if (pointer == nullptr) return nullptr;
    auto* header = reinterpret_cast<MemHeader*>(static_cast<char*>(pointer) - sizeof(MemHeader));
    return header->magic == kMemMagic ? header : nullptr;
}

void ReportAlloc(void* hwnd, const char* call, int32_t error, size_t size) {
    char extra[128];
    std::snprintf(extra, sizeof extra, "Call : %s, Error : %ld, Size : %ld", call,
                  static_cast<long>(error), static_cast<long>(size));
    HVMessageBox(hwnd, 300, extra);
}

void ReportRelease(void* hwnd, const char* call, int32_t error) {
    char extra[96];
    std::snprintf(extra, sizeof extra, "Call : %s, Error : %ld", call, static_cast<long>(error));
    HVMessageBox(hwnd, 301, extra);
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// Length of text (length bytes) cut to at most max bytes without splitting a
// double-byte character of the system code page.
size_t CutLength(const char* text, size_t length, size_t max) {
    if (length <= max) return length;
    size_t n = 0;
    while (n < max) {
        size_t next = plat::is_lead_byte(static_cast<unsigned char>(text[n])) ? n + 2 : n + 1;
        if (next > max) break;
        n = next;
    }
    return n;
}

template <int Size>
void SplitInto(const char* text, char separator, int maxFields, int32_t* count, char (*field)[Size],
               bool trim) {
    *count = 0;
    std::memset(field, 0, sizeof(field[0]) * HV_MAX_FIELDS);
    if (maxFields > HV_MAX_FIELDS) maxFields = HV_MAX_FIELDS;
    if (text == nullptr || maxFields < 1) return;
    const char* p = text;
    auto cutAtBlank = [&](char* f) {
        if (!trim) return;
        for (char* c = f; *c; ++c) {
            if (*c == ' ') {
                std::memset(c, 0, static_cast<size_t>(Size - (c - f)));
                break;
            }
        }
    };
    bool ended = false;
    while (*count < maxFields) {
        if (trim) {
            while (*p == ' ') ++p;
        }
        if (*p == '\0') {
            ended = true;
            break;
        }
        char* f = field[*count];
        int n = 0;
        bool last = !trim && *count == maxFields - 1;
        while (*p != '\0' && (last || *p != separator) && n < Size - 1) f[n++] = *p++;
        if (*p == '\0') {
            // The end of the text closed this field.
            if (n > 0) {
                cutAtBlank(f);
                ++*count;
            }
            ended = true;
            break;
        }
        ++p;  // the separator, or the character after a full field
        cutAtBlank(f);
        ++*count;
    }
    (void)ended;
}

}  // namespace

namespace hvcommon {

int BeginSave(HVFileBlock* block) {
    if (block->handle != nullptr) HVCloseFile(block);
    auto* atomic = new (std::nothrow) plat::AtomicFile;
    if (atomic == nullptr) return Fail(block, "CreateFile", plat::kErrorNotEnoughMemory);
    if (!atomic->begin(block->path)) {
        uint32_t error = plat::last_error();
        delete atomic;
        return Fail(block, "CreateFile", error);
    }
    auto* open = new (std::nothrow) OpenFile(atomic);
    if (open == nullptr) {
        delete atomic;
        return Fail(block, "CreateFile", plat::kErrorNotEnoughMemory);
    }
    block->handle = open;
    return 0;
}

int EndSave(HVFileBlock* block, bool complete) {
    OpenFile* f = Handle(block);
    if (f == nullptr || f->save == nullptr)
        return Fail(block, "CloseHandle", plat::kErrorInvalidHandle);
    block->handle = nullptr;
    bool ok = !complete || f->save->commit();
    uint32_t error = plat::last_error();
    delete f;  // a save not committed leaves no temporary file behind
    if (!complete) return 0;
    return ok ? 0 : Fail(block, "CloseHandle", error);
}

}  // namespace hvcommon

extern "C" {

void HVCopyText(char* field, size_t size, const char* text) {
    if (size == 0) return;
    if (text == nullptr) text = "";
    size_t n = CutLength(text, std::strlen(text), size - 1);
    std::memcpy(field, text, n);
    field[n] = '\0';
}

void HVCopyField(char* field, size_t size, const char* text, size_t textSize) {
    if (size == 0) return;
    size_t n = text ? CutLength(text, strnlen(text, textSize), size - 1) : 0;
    if (n) std::memcpy(field, text, n);
    field[n] = '\0';
}

int HVOpenRead(HVFileBlock* block) {
    return OpenPath(block, plat::Access::kRead, plat::Share::kDenyWrite,
                    plat::Disposition::kOpenExisting);
}

int HVCreateWrite(HVFileBlock* block) {
    return OpenPath(block, plat::Access::kWrite, plat::Share::kDenyWrite,
                    plat::Disposition::kCreateAlways);
}

int HVOpenAppend(HVFileBlock* block) {
    // Opened for writing and moved to the end once: a caller may still seek
    // back and write elsewhere.
    if (OpenPath(block, plat::Access::kWrite, plat::Share::kDenyWrite,
                 plat::Disposition::kOpenAlways) != 0) {
        return -1;
    }
    if (Handle(block)->file.seek(0, plat::SeekFrom::kEnd) < 0) {
        uint32_t error = plat::last_error();
        HVCloseFile(block);
        return Fail(block, "SetFilePointer", error);
    }
    return 0;
}

int HVOpenShared(HVFileBlock* block) {
    return OpenPath(block, plat::Access::kAppend, plat::Share::kDenyNone,
                    plat::Disposition::kOpenAlways);
}

int HVCloseFile(HVFileBlock* block) {
    OpenFile* f = Handle(block);
    if (f == nullptr) return Fail(block, "CloseHandle", plat::kErrorInvalidHandle);
    block->handle = nullptr;
    // The standard handles stay open for the rest of the process; a save that
    // is closed without being completed is dropped.
    bool ok = f->stdFd >= 0 || f->save != nullptr || f->file.close();
    uint32_t error = plat::last_error();
    delete f;
    return ok ? 0 : Fail(block, "CloseHandle", error);
}

int HVReadLine(HVFileBlock* block, char* buffer) {
    buffer[0] = '\0';
    char data[HV_MAX_LINE];
    int64_t got = ReadSome(block, data, sizeof data);
    if (got < 0) return FailLast(block, "ReadFile");
    if (got == 0 || data[0] == 0x1A) return 1;
    int64_t end = got;
    int64_t back = 0;
    for (int64_t i = 0; i < got; ++i) {
        if (data[i] == '\n') {
            end = i;
            back = got - (i + 1);
            break;
        }
        if (data[i] == 0x1A) {
            end = i;
            back = got - i;
            break;
        }
    }
    if (back > 0) {
        OpenFile* f = Handle(block);
        if (f->stdFd >= 0 || f->file.seek(-back, plat::SeekFrom::kCurrent) < 0) {
            return Fail(block, "SetFilePointer",
                        f->stdFd >= 0 ? plat::kErrorSeek : plat::last_error());
        }
    }
    if (end > 0 && data[end - 1] == '\r') --end;
    std::memcpy(buffer, data, static_cast<size_t>(end));
    buffer[end] = '\0';
    return 0;
}

int HVWriteLine(HVFileBlock* block, const char* text) {
    char line[HV_MAX_LINE + 2];
    size_t n = text ? std::strlen(text) : 0;
    if (n > HV_MAX_LINE) n = HV_MAX_LINE;
    if (n) std::memcpy(line, text, n);
    line[n] = '\r';
    line[n + 1] = '\n';
    return HVWriteBlock(block, line, static_cast<int32_t>(n + 2));
}

int HVReadBlock(HVFileBlock* block, void* buffer, int32_t* count) {
    if (*count <= 0) {
        *count = 0;
        return 1;
    }
    int64_t got = ReadSome(block, buffer, static_cast<size_t>(*count));
    if (got < 0) {
        uint32_t code = plat::last_error();
        *count = 0;
        if (code == plat::kErrorBrokenPipe && block->path[0] == '\0') return 1;
        return Fail(block, "ReadFile", code);
    }
    *count = static_cast<int32_t>(got);
    return got == 0 ? 1 : 0;
}

int HVWriteBlock(HVFileBlock* block, const void* buffer, int32_t count) {
    if (count <= 0) return 0;
    if (!WriteAll(block, buffer, static_cast<size_t>(count))) return FailLast(block, "WriteFile");
    return 0;
}

int HVSeekFile(HVFileBlock* block, int32_t distance, int32_t origin, int64_t* position) {
    OpenFile* f = Handle(block);
    if (f == nullptr || f->stdFd >= 0)
        return Fail(block, "SetFilePointer", plat::kErrorInvalidHandle);
    if (origin < HV_SEEK_BEGIN || origin > HV_SEEK_END)
        return Fail(block, "SetFilePointer", plat::kErrorInvalidParameter);
    plat::SeekFrom from = origin == HV_SEEK_BEGIN ? plat::SeekFrom::kBegin
                          : origin == HV_SEEK_END ? plat::SeekFrom::kEnd
                                                  : plat::SeekFrom::kCurrent;
    int64_t pos = f->file.seek(distance, from);
    if (pos < 0) return FailLast(block, "SetFilePointer");
    if (position) *position = pos;
    return 0;
}

int HVDeleteFile(HVFileBlock* block) {
    if (block->path[0] == '\0') return 0;
    if (!plat::delete_file(block->path)) return FailLast(block, "DeleteFile");
    return 0;
}

int HVFileExists(const char* path) {
    if (path == nullptr || path[0] == '\0') return 0;
    return plat::file_exists(path) ? 1 : 0;
}

int HVGetFileSize64(HVFileBlock* block, int64_t* size) {
    if (HVOpenRead(block) != 0) return -1;
    int64_t length = Handle(block)->file.size();
    if (length < 0) {
        uint32_t error = plat::last_error();
        HVCloseFile(block);
        return Fail(block, "GetFileSize", error);
    }
    // The whole 64-bit size is valid, whatever its low word holds.
    *size = length;
    return HVCloseFile(block);
}

int HVSetCurrentFolder(HVFileBlock* block) {
    if (!plat::set_current_folder(block->path)) return FailLast(block, "SetCurrentDirectory");
    return 0;
}

int HVOpenStdHandle(HVFileBlock* block, int32_t which) {
    if (which < HV_STD_INPUT || which > HV_STD_ERROR || fcntl(which, F_GETFD) < 0)
        return Fail(block, "GetStdHandle", plat::kErrorInvalidHandle);
    if (block->handle != nullptr) HVCloseFile(block);
    auto* open = new (std::nothrow) OpenFile;
    if (open == nullptr) return Fail(block, "GetStdHandle", plat::kErrorNotEnoughMemory);
    open->stdFd = which;
    block->handle = open;
    return 0;
}

int HVFileError(void* hwnd, const HVFileBlock* block) {
    char path[HV_MAX_PATH + 1];
    HVCopyField(path, sizeof path, block->path, sizeof block->path);
    // The path is the file system's bytes: marked so that the box shows it
    // as a path, not as text.
    const std::string shown = plat::shown_path(path);
    char name[HV_MAX_PATH + 24];
    switch (block->kind) {
        case HV_FILE_PLAIN:
            std::snprintf(name, sizeof name, "'%s'", shown.c_str());
            break;
        case HV_FILE_WORK:
            std::snprintf(name, sizeof name, "'%s'(WorkFile)", shown.c_str());
            break;
        case HV_FILE_SYSTEM:
            std::snprintf(name, sizeof name, "'%s'(SystemFile)", shown.c_str());
            break;
        default:
            name[0] = '\0';
            break;
    }
    char call[sizeof block->failedCall + 1];
    HVCopyField(call, sizeof call, block->failedCall, sizeof block->failedCall);
    char detail[HV_MAX_PATH + 100];
    std::snprintf(detail, sizeof detail, "File : %s\nCall : %s, Error : %ld", name, call,
                  static_cast<long>(block->errorCode));
    int number;
    switch (block->errorCode) {
        case 2:
            number = 101;
            break;
        case 3:
            number = 102;
            break;
        case 5:
            number = 103;
            break;
        case 32:
            number = 104;
            break;
        case 64:
            number = 105;
            break;
        case 65:
            number = 106;
            break;
        case 67:
            number = 107;
            break;
        case 112:
            number = 108;
            break;
        case 161:
            number = 109;
            break;
        default:
            number = 100;
            break;
    }
    // "File I/O error." names no cause: the system's reason in words follows
    // the number (a read-only file system, a file too large, ...).
    if (number == 100 && block->errorCode != 0) {
        const std::string why = plat::error_text(static_cast<uint32_t>(block->errorCode));
        const size_t used = std::strlen(detail);
        std::snprintf(detail + used, sizeof detail - used, " (%s)", why.c_str());
    }
    return HVMessageBox(hwnd, number, detail);
}

void* HVGlobalAlloc(void* hwnd, size_t size) {
    if (size > SIZE_MAX - sizeof(MemHeader)) {
        ReportAlloc(hwnd, "GlobalAlloc", plat::kErrorNotEnoughMemory, size);
        return nullptr;
    }
    auto* header = static_cast<MemHeader*>(std::calloc(1, sizeof(MemHeader) + size));
    if (header == nullptr) {
        ReportAlloc(hwnd, "GlobalAlloc", plat::kErrorNotEnoughMemory, size);
        return nullptr;
    }
    header->magic = kMemMagic;
    header->size = size;
    return header + 1;
}

int HVGlobalFree(void* hwnd, void* pointer) {
    MemHeader* header = HeaderOf(pointer);
    if (header == nullptr) {
        ReportRelease(hwnd, "GlobalHandle", plat::kErrorInvalidHandle);
        return -1;
    }
    header->magic = kMemFreed;
    std::free(header);
    return 0;
}

void* HVGlobalReAlloc(void* hwnd, void* pointer, size_t size) {
    MemHeader* header = HeaderOf(pointer);
    if (header == nullptr) {
        ReportRelease(hwnd, "GlobalHandle", plat::kErrorInvalidHandle);
        return nullptr;
    }
    if (size > SIZE_MAX - sizeof(MemHeader)) {
        ReportAlloc(hwnd, "GlobalReAlloc", plat::kErrorNotEnoughMemory, size);
        return nullptr;
    }
    uint64_t old = header->size;
    auto* grown = static_cast<MemHeader*>(std::realloc(header, sizeof(MemHeader) + size));
    if (grown == nullptr) {
        ReportAlloc(hwnd, "GlobalReAlloc", plat::kErrorNotEnoughMemory, size);
        return nullptr;
    }
    if (size > old) std::memset(reinterpret_cast<char*>(grown + 1) + old, 0, size - old);
    grown->size = size;
    return grown + 1;
}

void HVSplitFields(const char* text, char separator, int maxFields, HVFieldBlock* block) {
    SplitInto<HV_FIELD_SIZE>(text, separator, maxFields, &block->count, block->field, true);
}

void HVSplitFieldsWide(const char* text, char separator, int maxFields, HVWideFieldBlock* block) {
    SplitInto<HV_WIDE_FIELD_SIZE>(text, separator, maxFields, &block->count, block->field, false);
}

void HVJoinFields(const HVFieldBlock* block, char separator, char* text) {
    char* out = text;
    int count = block->count < 0 ? 0 : block->count > HV_MAX_FIELDS ? HV_MAX_FIELDS : block->count;
    for (int i = 0; i < count; ++i) {
        if (i > 0) *out++ = separator;
        size_t n = strnlen(block->field[i], HV_FIELD_SIZE - 1);
        std::memcpy(out, block->field[i], n);
        out += n;
    }
    *out = '\0';
}

int32_t HVStrToNum(const char* text, int32_t* valid) {
    if (valid) *valid = 0;
    if (text == nullptr) return 0;
    const char* p = text;
    while (*p == ' ') ++p;
    int32_t value = 0;
    int digits = 0;
    while (*p >= '0' && *p <= '9') {
        if (++digits > 5) return 0;
        value = value * 10 + (*p - '0');
        ++p;
    }
    while (*p == ' ') ++p;
    if (*p != '\0') return 0;
    if (valid) *valid = 1;
    return value;
}

int HVHexToBytes(const char* text, int32_t* count, unsigned char* bytes) {
    size_t len = std::strlen(text);
    int32_t room = *count < 0 ? 0 : *count;
    if ((len % 2) != 0 && len <= 2 * static_cast<size_t>(room)) return 0;
    int32_t pairs = static_cast<int32_t>(len / 2);
    int32_t decode = pairs < room ? pairs : room;
    for (int32_t i = 0; i < decode; ++i) {
        char hi = text[2 * i];
        char lo = text[2 * i + 1];
        if (!IsHexDigit(hi) || !IsHexDigit(lo)) return 0;
        bytes[i] = static_cast<unsigned char>(HexValue(hi) * 16 + HexValue(lo));
    }
    // The count is that of the text, so a caller sees when it did not fit.
    *count = pairs;
    return 1;
}

int HVBytesToHex(int32_t count, const unsigned char* bytes, char* text) {
    static const char kDigits[] = "0123456789ABCDEF";
    int32_t i = 0;
    for (; i < count; ++i) {
        text[2 * i] = kDigits[bytes[i] >> 4];
        text[2 * i + 1] = kDigits[bytes[i] & 0x0F];
    }
    text[count > 0 ? 2 * count : 0] = '\0';
    return 1;
}

void HVSwap8(uint8_t* a, uint8_t* b) {
    uint8_t t = *a;
    *a = *b;
    *b = t;
}

void HVSwap16(uint16_t* a, uint16_t* b) {
    uint16_t t = *a;
    *a = *b;
    *b = t;
}

void HVSwap32(uint32_t* a, uint32_t* b) {
    uint32_t t = *a;
    *a = *b;
    *b = t;
}

void HVSwapMemory(void* a, void* b, size_t size) {
    void* temp = std::malloc(size ? size : 1);
    if (temp == nullptr) return;
    std::memcpy(temp, a, size);
    std::memmove(a, b, size);
    std::memcpy(b, temp, size);
    std::free(temp);
}

}  // extern "C"
