// rtfileman: the COBOL run time's file manager, as the suite loads it by name.
//
// A caller builds a request message of numbered parameters in a buffer of its
// own, hands it to FileManager, and scans the reply out of the same buffer.
//
// Message layout (every number little-endian):
//   0   2  "RM"
//   2   2  message kind: 1 request being built, 2 reply
//   4   4  bytes in use, header included
//   8      parameters, one after another:
//            1 byte  parameter id
//            1 byte  type: 1 number (4 bytes, signed 32-bit), 2 bytes
//            2 bytes length of the value
//            value
// A parameter id that occurs twice is read from its first occurrence.
//
// Requests (parameter 0) and their parameters are listed with RfmRequest and
// RfmParam below. A reply carries parameter 1 (two bytes: status, sub-code,
// both written as hexadecimal digit pairs, so status "23" is the byte 0x23)
// only when the request failed; the successful statuses 00, 02 and 04 are not
// reported.
#pragma once

#include <cstdint>

#define RFM_EXPORT __attribute__((visibility("default")))

extern "C" {

// Starts a file-manager instance; 0 when none could be made.
RFM_EXPORT std::int32_t InitFileManager(void);
// Ends an instance: files it still has open are closed (and kept).
RFM_EXPORT void TermFileManager(std::int32_t session);
// Starts a request message in buffer.
RFM_EXPORT void InitReqMsgBuild(void* buffer, std::uint32_t size);
// Adds a parameter to the message being built; 0 when it does not fit.
RFM_EXPORT std::uint8_t BldNumParm(std::uint32_t id, std::int32_t value);
RFM_EXPORT std::uint8_t BldStrParm(std::uint32_t id, std::uint32_t length, const void* bytes);
// Carries out the request in buffer and leaves the reply there. recordArea is
// the record read or written (at least the file's maximum record length).
// 0 when the request was delivered (its own outcome is in the reply).
RFM_EXPORT std::int32_t FileManager(std::int32_t session, void* recordArea, void* buffer,
                                    std::uint32_t size, std::int32_t reserved);
// Starts scanning a reply; kind must be 2. Nonzero when the reply is sound.
RFM_EXPORT std::uint8_t InitMsgScan(void* buffer, std::int32_t kind, std::uint32_t size);
// Finds a parameter in the reply. On entry *length is the room at data; on
// return it is the value's length and *type its type (0 when the reply does
// not carry the parameter). Nonzero unless the value does not fit.
RFM_EXPORT std::uint8_t ScanParmType(std::uint32_t id, std::uint32_t* length, void* data,
                                     std::uint32_t* type);
}

namespace rfm {

enum RfmRequest : std::int32_t {
    kReqOpen = 1,
    kReqClose = 3,
    kReqDeleteByKey = 5,      // relative: 31; indexed: 32 (prime key taken from the record)
    kReqDeleteCurrent = 6,    // the record last read
    kReqStart = 8,            // 31 (relative) or 32 (indexed), 33 relation
    kReqReadByKey = 9,        // relative: 31; indexed: 32 (key of reference)
    kReqReadNext = 10,        // reply: 30, 31 (relative)
    kReqRewriteByKey = 11,    // relative: 31; indexed: the prime key of the record
    kReqRewriteCurrent = 12,  // the record last read
    kReqWriteAt = 14,         // relative: 31; indexed: by its keys
    kReqWrite = 15,  // sequential: at the end; relative: after the highest record (reply 31)
    kReqStartSession = 16,
    kReqEndSession = 17,
    kReqReadNext2 = 18,  // same as 10
};

enum RfmParam : std::uint32_t {
    kParRequest = 0,
    kParStatus = 1,
    kParOrganization = 3,  // 2 sequential / line sequential, 4 relative, 6 indexed
    kParFileId = 5,        // 4 bytes returned by open
    kParFileName = 6,
    kParMinLength = 9,
    kParMaxLength = 10,
    kParSeparation = 16,  // 1 line sequential, 2 sequential
    kParKeys = 18,        // 4 bytes per key component: length (low byte), flags (high nibble;
                          // the low nibble holds the length's bits 8-11), position (2 bytes LE)
    kParSessionMode = 19,
    kParCloseOption = 21,     // 1 keep (close), kCloseDiscard give the changes up
    kParOpenAttributes = 22,  // 3 bytes: sharing, open mode, record form
    kParReadOption = 25,
    kParRecordLength = 30,
    kParRecordNumber = 31,
    kParKeySelector = 32,  // key number byte, then 3 bytes per component
    kParRelation = 33,     // start: 0 equal, 1 greater, 2 not less
    kParSessionOption1 = 34,
    kParSessionOption2 = 35,
    kParMode36 = 36,
    kParMode37 = 37,
    kParCodeSet = 53,
};

// Close option (parameter 21) that gives up what the open wrote.
constexpr std::int32_t kCloseDiscard = 2;

// Code sets of line sequential files (parameter 53).
constexpr std::uint8_t kCodeUtf16Le = 'D';
constexpr std::uint8_t kCodeUtf32Le = 'E';
constexpr std::uint8_t kCodeUtf16Be = 0x84;
constexpr std::uint8_t kCodeUtf32Be = 0x85;
constexpr std::uint8_t kCodeUtf8 = 6;
constexpr std::uint8_t kCodeUtf8New = 0x86;

// Key component flags (parameter 18 and the indexed file's header).
constexpr std::uint8_t kKeyDuplicates = 0x10;
constexpr std::uint8_t kKeyContinues = 0x20;

constexpr std::uint32_t kMessageHeader = 8;

}  // namespace rfm
