// The COBOL run time's file manager, as the record-access library uses it.
//
// rtfileman is loaded by name from the folder that the registry names
// (HKEY_LOCAL_MACHINE "SOFTWARE\Vantrel\COBOL", else "SOFTWARE\Vantrel\Marvolt",
// value RTS_Product_Directory). Every file operation is one request message of
// numbered parameters; a failure leaves a 32-bit error word (cob_error_word):
//   status, sub-code, ... bytes     an I/O status reported by the run time
//   0xA001xxxx  no memory           0xA002xxxx  missing, a folder, or not openable
//   0xA020000D  access denied       0xA003xxxx / 0xA004xxxx / 0xA005xxxx  header open/read/seek
//   0xA0100000  rtfileman cannot be loaded or lacks an entry point
//   0xA101pp00  building parameter pp failed    0xA1020000  FileManager failed
//   0xA1030000  the reply cannot be scanned     0xA104pp00  scanning parameter pp failed
//   0xA1050000  InitFileManager failed          0xA2000000  program error
//   0xA3000000  not an indexed file
// (xxxx: the low 16 bits of the system error). The layer is not reentrant.
#pragma once

#include <cstdint>
#include <string>

namespace cobfile {

// Open flags: bits 0-2 organisation, then these.
enum : std::uint8_t {
    kOrgSequential = 0,
    kOrgLineSequential = 1,
    kOrgRelative = 2,
    kOrgIndexed = 4,
    kOrgMask = 0x07,
    kLargeFile = 0x08,
    kVariable = 0x10,
    kModeShift = 5,
    kModeMask = 0x60,
    kExclusive = 0x80,
};
inline int openMode(std::uint8_t flags) {
    return (flags & kModeMask) >> kModeShift;
}
inline std::uint8_t withMode(std::uint8_t flags, int mode) {
    return static_cast<std::uint8_t>((flags & ~kModeMask) | (mode << kModeShift));
}

// One key component as the library keeps it (6 bytes).
struct KeyDesc {
    std::uint16_t position;
    std::uint16_t length;
    std::uint8_t
        flags;  // 0x01 another follows, 0x10 duplicates, 0x20 same key continues, 0x40, 0x80
    std::uint8_t unused;
};
static_assert(sizeof(KeyDesc) == 6);

struct SessionBlock {
    std::int32_t handle;
    std::uint8_t mode;
};

struct PreparedRequest;

struct OpenFile {
    std::int32_t session;
    std::uint8_t* fileId;
    std::uint32_t fileIdLength;
    std::uint8_t organization;  // 0, 1, 2 or 4
    std::uint8_t recordForm;    // 0x10 variable length
    std::uint8_t sessionMode;
    std::uint8_t codeSet;     // line sequential code set, 0 when none
    std::uint32_t minLength;  // 0 for variable length
    std::uint32_t maxLength;
    std::uint32_t recordLength;  // set before each write, updated by each read
    std::uint32_t number;        // relative record number or key of reference
    std::uint16_t keyCount;
    KeyDesc* keys;
    std::uint32_t lastError;  // error word of this file's last failed request
    // The requests sent record after record (read the next record; read one
    // by key; write or rewrite one not named by number or key), kept from
    // their first build.
    PreparedRequest* readNext;
    PreparedRequest* readByKey;
    PreparedRequest* write;
};

// What ProbeFile learns of a file.
struct Probe {
    std::uint8_t access;        // 0x10 exists, 0x04 readable, 0x02 writable
    std::uint8_t organization;  // 3 other, 4 indexed
    std::uint8_t recordForm;    // 0x10 variable length
    std::uint32_t minLength, maxLength;
    std::uint32_t keyCount;
    std::uint32_t blockSize;
};

struct CodeProbe {
    std::uint8_t access;
    std::uint8_t codeSet;  // 'D', 'E', 0x84, 0x85, 6 or 0
};

// The error word of the last operation, and the system error it carried.
std::uint32_t errorWord();
void setErrorWord(std::uint32_t word);

SessionBlock* StartSession(std::uint8_t mode);
int EndSession(SessionBlock* session);
OpenFile* Open(SessionBlock* session, const std::string& name, std::uint8_t flags,
               std::uint32_t recordSize);
OpenFile* OpenForCreate(SessionBlock* session, const std::string& name, std::uint8_t flags,
                        std::uint32_t minLength, std::uint32_t recordSize, const KeyDesc* keys,
                        std::uint8_t codeSet);
int Close(OpenFile* file);
// Closes a file giving up what this open wrote (a file being created is not
// made, an existing one stays as it was); always frees the block.
int Discard(OpenFile* file);
// mode 1 next, 2 the second reading mode, 4 by the block's key or record number.
int Read(OpenFile* file, void* area, int mode);
// flags bits 0-1: 1 write, 2 rewrite; bit 4: at the block's record number or key.
int Write(OpenFile* file, void* area, int flags);
int Delete(OpenFile* file, void* area, bool byKey);
int ProbeFile(const std::string& name, Probe* result);
// keys receives up to capacity components; *count the file's component count.
int ReadKeys(const std::string& name, Probe* header, KeyDesc* keys, std::uint32_t capacity);
int UnicodeFormOf(const std::string& name, CodeProbe* result);
void PackStatus(std::uint32_t* word, const std::uint8_t* bytes, std::uint32_t length);

// The run time's message for an error word ("" when it has none).
const char* StatusText(std::uint32_t word);

}  // namespace cobfile

// The same layer under the names the conversion engine calls it by.
// Mode bits are the open flags above (32 input, 64 output); a code mark is a
// line-sequential code set ('D' = 0x44 UTF-16 little-endian, 0x84 big-endian,
// 6 UTF-8). Results: 0 (or a length) for success, negative (or null) for a
// failure, with the error word set.
cobfile::SessionBlock* CobFileSessionStart(int mode);
int CobFileSessionEnd(cobfile::SessionBlock* session);
// Copies the message of the last failed request (at most 255 characters and a NUL).
void CobFileMessage(char* text);
// flags[0]: 0x10 exists, 0x04 readable, 0x02 writable; flags[1]: the code mark.
int CobFileProbe(const char* path, std::uint32_t flags[2]);
cobfile::OpenFile* CobFileOpen(cobfile::SessionBlock* session, const char* path,
                               std::uint32_t modeBits, std::uint32_t recordLength);
cobfile::OpenFile* CobFileCreate(cobfile::SessionBlock* session, const char* path,
                                 std::uint32_t modeBits, std::uint32_t minLength,
                                 std::uint32_t recordLength, const cobfile::KeyDesc* keys,
                                 std::uint8_t codeMark);
int CobFileReadNext(cobfile::OpenFile* file, void* buffer, int mode);
// mode 17: by key (indexed files), 1: in sequence.
int CobFileWrite(cobfile::OpenFile* file, const void* record, int mode);
int CobFileClose(cobfile::OpenFile* file);
