// Described-file access: reading and writing file definitions, the binary
// files (default extension FFD) that describe a data file's records and
// items as a stream of typed records, in the old and the new generation.
//
// Nine exports, each taking the caller's FfdFileBlock and returning a signed
// 32-bit result: 1 done, 0 end, 2 an FR record met under a filter, 4 drive
// class not accepted, -1 failure (errorNumber holds the run-time error
// number, systemError the system's code), -2 output exists, -3 unsupported,
// -4 work-file failure, -6 not a file definition, -8 bad drive prefix. The
// library shows no messages and keeps no state of its own per file outside
// the block; the code-conversion layer it shares is process-wide.
//
// Numbers in stored definitions are big-endian and their texts in the
// file's code set; callers always see processor-order numbers and texts in
// their own code set (callerCodeSet: 0 EUC form, 1 host code, 2 Shift_JIS).
//
// Paths: a name beginning with "/" is absolute; a relative name is taken
// against the current folder. With a file layer, the drive prefix handed to
// it is "/".
#pragma once

#include <cstdint>

extern "C" {

// State of the outside file layer recalloc (caller-provided, optional).
struct FileLayerState {
    std::int32_t driveClass;
    // Optional error block: pointers to the error word, the message buffer
    // and the buffer's size (a 16-bit value kept in an i32).
    struct ErrorBlock {
        std::int32_t* errorWord;
        char* message;
        std::int32_t* messageSize;
    } * errorBlock;
    void* library;
    void* entries[9];  // 1-8: BASECreateFile ... _BASEError
};

// Optional options record: a word for the text converters, then 260 bytes
// that receive the base name of the file (may be null).
struct FfdOptions {
    std::int32_t converterWord;
    char* baseName;
};

// The one argument of every export. Fields in their documented order with
// native pointer widths; "caller" fields are set before fiopffd, "library"
// fields must not be changed between calls.
struct FfdFileBlock {
    std::intptr_t fileHandle;         // library
    std::uint32_t kindFilter;         // caller: record-kind filter bits, 0 = all
    std::int16_t createOption;        // caller: 512 = replace an existing output
    std::uint8_t optionBits;          // caller: bit 0 = take a new header's long text
    std::uint8_t openMode;            // caller: 0 input, 1 in place, 2 output, 3 overwrite
    std::uint8_t levelAsked;          // caller: highest format level, 0 = 8
    std::uint8_t definitionKind;      // both: 1 J/L/M, 2 R, 4 P, 3 new generation
    std::uint8_t callerCodeSet;       // caller: 0 EUC form, 1 host code, 2 Shift_JIS
    std::uint8_t outputCodeSet;       // caller: code set of written texts
    const char* fileName;             // caller
    unsigned char* recordArea;        // caller: at least 8,200 bytes
    unsigned char* ioBuffer;          // caller
    std::int32_t ioBufferSize;        // caller
    std::uint8_t rewritePending;      // library
    std::uint8_t fileState;           // library: 1 opened, 2 read, 4 written, 0x10 created
    std::uint8_t streamState;         // library: 1 short read, 2 writing, | 4 EN met
    std::uint8_t fileCodeSet;         // library: 0 host, 1 EUC form, other Shift_JIS
    std::int32_t readDirectionSet;    // library
    std::int32_t writeDirectionSet;   // library
    std::int32_t bufferPos;           // library
    std::int32_t bufferFill;          // library
    std::int32_t recordLength;        // library
    std::int32_t recordRemainder;     // library
    std::int32_t errorNumber;         // library: errno at the last failure
    char* pathTable;                  // caller, optional: 8 x 260 bytes
    std::uint32_t substitutionFlags;  // library
    unsigned char* queuedRecords;     // caller: 2 x 92 bytes (allocate 185)
    char recordName[16];              // library
    char* firstNameBuffer;            // caller: 32 bytes
    char* secondNameBuffer;           // caller: 32 bytes
    std::uint8_t namesToCaller;       // caller
    std::uint8_t nameForm;            // library
    std::uint8_t queueState;          // library
    std::uint8_t readConversion;      // library
    std::uint8_t writeConversion;     // library
    std::uint8_t itemTypeOption;      // caller: item type 146: 1 mark, 2 refuse
    std::uint8_t newGeneration;       // library
    std::uint8_t rewriteWanted;       // caller
    std::int32_t workFileHandle;      // library: -1 creation failed, 0 none
    unsigned char* rewriteSave;       // caller: 3,060 bytes
    std::int32_t writeFailure;        // library: 4 = the last buffer write failed
    std::int32_t systemError;         // library: 80 = the file exists
    std::int32_t callerContext;       // caller: handed to the file layer unchanged
    std::uint8_t anyDriveClass;       // caller
    std::uint8_t reserved;
    std::uint8_t onFileLayer;        // library
    std::uint8_t layerErrorPending;  // library
    FfdOptions* options;             // caller, optional
    FileLayerState* fileLayer;       // caller, optional
};

#define FFDACCESS_EXPORT __attribute__((visibility("default")))

FFDACCESS_EXPORT std::int32_t fivlffd(FfdFileBlock* block);
FFDACCESS_EXPORT std::int32_t fiopffd(FfdFileBlock* block);
FFDACCESS_EXPORT std::int32_t fissffd(FfdFileBlock* block);
FFDACCESS_EXPORT std::int32_t firdffd(FfdFileBlock* block);
FFDACCESS_EXPORT std::int32_t fiwtffd(FfdFileBlock* block);
FFDACCESS_EXPORT std::int32_t fiwbffd(FfdFileBlock* block);
FFDACCESS_EXPORT std::int32_t filsffd(FfdFileBlock* block);
FFDACCESS_EXPORT std::int32_t ficlffd(FfdFileBlock* block);
FFDACCESS_EXPORT std::int32_t ficnffd(FfdFileBlock* block);

using FfdEntry = std::int32_t (*)(FfdFileBlock*);
}
