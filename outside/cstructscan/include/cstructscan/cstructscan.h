// The C-structure analyzer: reads the struct declarations of a C header in
// the 32-bit model (char 1, short 2, long and pointers 4, int 4 or 2 by the
// IntegerSize option, long long and double 8 bytes) and lays each struct out
// with its members aligned to their size, at most to the packing the
// AlignmentSize option names (0 to 4: 1, 2, 4, 8, 16 bytes).
//
// A caller runs one pass as: InitializeAnalyzer, SetOption, AnalyzeC,
// GetGroupList, GetMemberInfo for a structure, DeleteGroupList,
// TerminateAnalyzer; member lists live until DeleteMemberInfo. After each
// call ErrorCode is 0 or the failure's code (ErrorText says why); after
// AnalyzeC, WarningCode is non-zero when something was read but not applied
// (a #pragma pack of the header: the options decide the packing).
#pragma once

#include <cstdint>

#define CSTRUCT_API __attribute__((visibility("default")))

// Member type codes.
enum : int32_t {
    CSTRUCT_TYPE_CHAR = 21,
    CSTRUCT_TYPE_SHORT = 22,
    CSTRUCT_TYPE_LONG = 23,  // long, and int of 4 bytes
    CSTRUCT_TYPE_LONGLONG = 24,
    CSTRUCT_TYPE_FLOAT = 25,
    CSTRUCT_TYPE_DOUBLE = 26,
    CSTRUCT_TYPE_STRUCT = 27,
    CSTRUCT_TYPE_VOID = 28,
};
// Sign field of an unsigned member.
constexpr int32_t CSTRUCT_UNSIGNED = 32;
constexpr int CSTRUCT_NAME_SIZE = 256;
constexpr int CSTRUCT_MAX_DIMS = 8;

// Options of one side: IntegerSize 0 (int of 4 bytes) or 1 (2 bytes);
// AlignmentSize 0 to 4; the third word is reserved.
struct _tagSTRUCTOPTIONREC {
    int32_t IntegerSize;
    int32_t AlignmentSize;
    int32_t Reserved;
};

// The option block: the pass number given to InitializeAnalyzer picks the
// record (0 input side, 1 output side).
struct _tagSTRUCTOPTION {
    _tagSTRUCTOPTIONREC* In;
    _tagSTRUCTOPTIONREC* Out;
};

// One member of a structure.
struct _tagMEMBER {
    char Name[CSTRUCT_NAME_SIZE];
    int32_t Type;          // CSTRUCT_TYPE_*; of the pointed-to type for a pointer
    int32_t Sign;          // CSTRUCT_UNSIGNED or 0
    int32_t PointerLevel;  // number of "*"
    int32_t DimCount;      // array dimensions
    int32_t Dims[CSTRUCT_MAX_DIMS];
    int32_t ElementSize;  // bytes of one element (4 for a pointer)
    int32_t Offset;       // from the start of the structure
    _tagMEMBER* Next;
};

// A structure's member list.
struct _tagMEMBERINFO {
    char StructName[CSTRUCT_NAME_SIZE];
    _tagMEMBER* First;
    int32_t Size;  // total size, trailing padding included
};

// The structures of the header, in the order their definitions begin.
struct _tagGROUPLIST {
    char Name[CSTRUCT_NAME_SIZE];  // the typedef name, else the tag
    int32_t Index;
    _tagGROUPLIST* Next;
};

struct _tagANALYZEINFO;

class CSTRUCT_API CAnalyzeStructure {
  public:
    explicit CAnalyzeStructure(void* owner = nullptr);
    virtual ~CAnalyzeStructure();
    CAnalyzeStructure(const CAnalyzeStructure&) = delete;
    CAnalyzeStructure& operator=(const CAnalyzeStructure&) = delete;

    // Names the header (or, with a non-empty text, the text itself) and the
    // pass; mode is reserved (1).
    int InitializeAnalyzer(const char* headerFile, const char* text, int pass, int mode);
    int SetOption(const _tagSTRUCTOPTION* option);
    // Parses and lays out; null with ErrorCode set on failure.
    _tagANALYZEINFO* AnalyzeC();
    // Null when the header defines no structure.
    _tagGROUPLIST* GetGroupList(_tagANALYZEINFO* info);
    _tagMEMBERINFO* GetMemberInfo(_tagANALYZEINFO* info, const _tagGROUPLIST* group);
    void DeleteGroupList(_tagGROUPLIST* list);
    void DeleteMemberInfo(_tagMEMBERINFO* info);
    void TerminateAnalyzer();

    int32_t ErrorCode = 0;
    int32_t WarningCode = 0;
    char ErrorText[CSTRUCT_NAME_SIZE] = {};

  private:
    struct State;
    State* state_;
    void* owner_;
};
