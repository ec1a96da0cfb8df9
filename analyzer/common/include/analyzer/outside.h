// Parameter blocks that pass 1 hands to the outside libraries it loads:
// the form reader (formrec), the described-file loader (ffdloader) and the
// source-code conversion (srcconv). In-process blocks: native pointer widths,
// fields in their documented order.
#pragma once

#include <cstdint>

extern "C" {

// Form reader: frreccr(block) returns 0, 0xFFEC / 0xFFE0 (member not found),
// 0xFFE4 (incomplete descriptor), 0xFFFC (end of member at a read).
struct FormReaderBlock {
    uint32_t word0;
    uint32_t word4;
    uint8_t operation;  // 1 open, 2 read, 3 close
    char* line;         // buffer of a read (263 characters and a NUL)
    uint8_t variableForm;
    const char* path;  // member to open
    uint8_t b30, b31, b34, b35;
};

// Record of the described-file access library.
struct FfdFileBlock {
    uint32_t handle;
    uint32_t word4;  // non-zero: the header area must be filled by c_fissffd
    uint8_t kind;    // definition kind, set by the open (1 to 4)
    uint8_t b14, b15;
    const char* path;    // file definition to open
    char* record;        // record area (8,201 bytes)
    char* input;         // input buffer
    uint32_t inputSize;  // usable size of the input buffer (3,072)
    void* work1;         // work area of 185 bytes
    uint8_t b105;
    uint8_t newGeneration;
    uint8_t b107;
    void* work2;     // work area of 3,060 bytes
    void* instance;  // module of the caller
    uint8_t loaderNewGeneration;
    int32_t systemError;
    uint8_t recordFilter;
    uint8_t openMode;  // 0 input
    uint8_t header[356];
};

struct FfdDescriptor {
    const char* folder;  // folder of ffdloader, ending in "/"
    uint32_t zero1, zero2;
    const char* libraryName;  // file name of the described-file access library
};

// Source conversion: FileConvert(block) converts one line.
struct ConversionBlock {
    uint32_t word0;
    const char* input;
    uint32_t inputCapacity;
    char* output;
    uint32_t outputCapacity;
    void* state;  // owned by srcconv between Open and Close
};

using FrreccrProc = uint16_t (*)(FormReaderBlock*);
using FfdProc = int32_t (*)(FfdFileBlock*, FfdDescriptor*);
}
