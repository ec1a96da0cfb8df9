// Internal state of one conversion run, shared by the engine's pieces:
// the record loop (engine.cpp), record input (input.cpp), record output
// (output.cpp), the item loop (items.cpp), selection (select.cpp), user exits
// (exits.cpp) and the error file (errfile.cpp). Only one run is active in a
// process at a time.
#pragma once

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "convcodes/itemconvert.h"
#include "convcore/convinfo.h"
#include "convcore/progress.h"
#include "hvcommon/fileio.h"
#include "platform/files.h"

namespace cobfile {
struct SessionBlock;
struct OpenFile;
}  // namespace cobfile

namespace convcore {

constexpr int32_t kWorkSize = 65534;
constexpr int32_t kGrowStep = 32767;
constexpr int32_t kInputBlock = (1 << 20) + 1;
constexpr int32_t kMaxRecord = 32767;
constexpr int32_t kEntryGrowth = 3000;

// Error kinds of a recorded conversion error.
enum : uint8_t {
    kErrCode = 1,
    kErrNumeric = 2,
    kErrSign = 3,
    kErrOverflow = 4,
    kErrMask = 5,
    kErrEntity = 6,  // XML input: a reference to an entity whose text was not read
};

struct HVErrorEntry {
    int32_t record;
    int32_t position;
    int16_t item;  // 0 for a record-level error
    uint8_t kind;
    uint8_t code[4];
    uint8_t codeLength;
    int16_t layout;
};

// Storage of the run's byte work areas, zero-filled without being written: a
// run sets up about 400 KB of them and a short job touches a few bytes, where
// filling them cost a page fault per 4 KB. Large areas are pages of their own,
// zero when fresh; small ones come from calloc. New elements without a value
// keep those zero bytes, which holds because the areas only ever grow: no byte
// past the end of one has been written.
#if defined(__SANITIZE_ADDRESS__)
#define CONVCORE_WORK_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CONVCORE_WORK_ON_HEAP 1
#endif
#endif
template <typename T>
struct ZeroedAllocator {
#ifdef CONVCORE_WORK_ON_HEAP
    // On the heap, where AddressSanitizer watches the areas' bounds.
    static constexpr std::size_t kPagesMinimum = SIZE_MAX;
#else
    static constexpr std::size_t kPagesMinimum = 64 * 1024;
#endif
    using value_type = T;
    ZeroedAllocator() = default;
    template <typename U>
    ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        const std::size_t bytes = (n ? n : 1) * sizeof(T);
        void* p = nullptr;
        if (bytes >= kPagesMinimum) {
            p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p == MAP_FAILED) p = nullptr;
        } else {
            p = std::calloc(bytes, 1);
        }
        if (p == nullptr) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        const std::size_t bytes = (n ? n : 1) * sizeof(T);
        if (bytes >= kPagesMinimum)
            ::munmap(p, bytes);
        else
            std::free(p);
    }
    template <typename U>
    void construct(U*) noexcept {}
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <typename U>
    bool operator==(const ZeroedAllocator<U>&) const noexcept { return true; }
};
using ZeroedBytes = std::vector<uint8_t, ZeroedAllocator<uint8_t>>;

struct HVInputBuffer {
    int32_t eof = 0;
    int32_t pos = 0;
    int32_t valid = 0;
    ZeroedBytes data;
    int64_t consumed = 0;
};

// One item of a layout on the direct road (directitems.cpp): what its
// conversion reduces to when the input holds nothing unusual.
struct DirectItem {
    enum Kind : uint8_t { kItemLoop, kCharacters, kZoned, kPacked };
    Kind kind = kItemLoop;
    int32_t index = 0;  // the layout item
    int32_t inAt = 0;   // 0-based input offset and length
    int32_t inLength = 0;
    int32_t outAt = 0;  // 0-based output offset and room
    int32_t capacity = 0;
    // Numbers (zoned or packed to numeric text).
    bool check = false;         // invalid zones and signs are errors
    bool lowValues = false;     // a low-value rule applies (an input of 0x00 bytes)
    int32_t signAt = -1;        // zoned: the byte with the sign, -1 none
    bool signedPacked = false;  // packed: the item is signed
    int32_t digitsFrom = 0;     // zoned: first byte whose digit counts; packed: first nibble
    int32_t scaleUp = 0;        // decimals added (positive) or dropped (negative) to the output's
    int32_t scale = 0;          // decimals of the value written
    bool fixed = false;
    int32_t intDeclared = 0;
    int32_t decimalsShown = 0;
    bool leadSign = false, trailSign = false;
    uint8_t pad = 0;        // before the integer digits of a fixed text
    int32_t padTo = 0;      // a V item's data output is padded to this length
    bool straight = false;  // every digit read is written, the decimals after the point
    int32_t wide = -1;      // a straight number's entry in DirectPlan::wideNumbers, or -1
};

// A straight zoned or packed number of at most 64 digits into at most 64
// bytes, for the vector road: which output byte takes which digit, the bytes
// that are not digits (point and padding), and bit masks of byte positions.
struct DirectWideNumber {
    // Output byte: the digit's input byte (zoned), or its nibble (packed: the
    // high nibble of byte b as b, the low one as 64 + b).
    uint8_t from[64] = {};
    uint8_t fixed[64] = {};  // output byte: the point or the padding
    uint64_t input = 0;      // the item's input bytes
    uint64_t zones = 0;      // zoned: bytes whose zone must be the digits' (checked items)
    uint64_t digits = 0;     // zoned: bytes whose digits are written; packed: high digits
    uint64_t lowDigits = 0;  // packed: bytes whose low nibble is a digit (all but the sign's)
    uint64_t highLost = 0, lowLost = 0;  // packed: nibbles before the declared digits
    uint64_t digitOut = 0;               // output bytes that are digits
    uint64_t output = 0;                 // output bytes written (the item's room up to padTo)
};

// A layout prepared for the direct road, made on its first record. Items the
// road cannot take (and any item whose input holds something unusual, such as
// an invalid digit or a character without a one-byte result) go through the
// item loop, so results and errors are the same either way.
struct DirectPlan {
    const tagLAYITEM* items = nullptr;  // the layout it was made for
    int32_t layoutIndex = -1;
    bool usable = false;
    int32_t minInput = 0;  // shorter records take the item loop
    std::vector<DirectItem> list;
    // Whole records: every item may take the direct road, and the bytes of
    // the output record (of recordLength) that no item writes are the gaps.
    bool whole = false;
    int32_t recordLength = 0;
    std::vector<std::pair<int32_t, int32_t>> gaps;  // from, to
    uint16_t charMap[256] = {};  // one-byte result, or 0x100: the item loop
    // The vector road (64-byte table lookups and permutations, where the
    // processor has them): text items by the two byte tables (the result,
    // and 0x80 for the item loop), numbers by their wideNumbers entries.
    bool vectorRoad = false;
    uint8_t charBytes[256] = {}, charLoop[256] = {};
    std::vector<DirectWideNumber> wideNumbers;
    bool posZone[16] = {}, negZone[16] = {};
    uint8_t posPacked[16] = {}, negPacked[16] = {};
    uint8_t packedUnsigned = 0;
    uint8_t zeroZone = 0;
    uint8_t zero = 0, point = 0, posSign = 0, negSign = 0, space = 0, outPad = 0;
    // A packed byte's two digits as characters, and whether either is not a digit.
    uint8_t pairChars[256][2] = {};
    uint8_t pairBad[256] = {};
};

struct HVRunWork {
    int32_t csvCursor = 0;
    ZeroedBytes in;
    int32_t inLength = 0;
    ZeroedBytes out;
    int32_t outLength = 0;
    int32_t outCapacity = 0;
    ZeroedBytes item;
    int32_t itemLength = 0;
    ZeroedBytes conv;
    int32_t convLength = 0;
    ZeroedBytes errorMap;
    uint8_t sbErrors[256] = {};
    ZeroedBytes dbErrors;
    std::vector<uint16_t> itemErrors;
    int32_t record = 0;
    std::vector<HVErrorEntry> entries;  // capacity grows by kEntryGrowth
    // The names of the entities of kErrEntity entries (an entry's code holds
    // the place of its name here, 4 bytes, first byte lowest).
    std::vector<std::string> entityNames;
    int32_t stored = 0;
    int32_t mode = 0;  // 0 undecided, 1 record all, 2 only the first ERR-MAX
    bool overflow = false;  // the current record has an area-overflow mark
    // XML output of the current record.
    struct XmlNode {
        int16_t level;
        bool elementary;
        int kind;  // 0 element, 1 empty element, 2 text, 3 attribute
        std::string name;
        std::string data;
    };
    std::vector<XmlNode> nodes;
    DirectPlan direct;
};

// An output file: written new beside its target and put in place when the run
// succeeds. The output of several inputs (an appending job) is kept aside
// from run to run and put in place once, by the run of the last input; a
// failed run gives it up, so the target stays as it was. Standard output is
// written directly.
class BackgroundFlush;

class OutputFile {
  public:
    OutputFile();
    ~OutputFile();
    bool openNew(const std::string& path);
    // Continues the output of path that the previous run kept aside.
    bool openAppend(const std::string& path);
    bool openStdout();
    bool write(const void* data, size_t size);
    // Room for size bytes at the end of the output, to be written in place:
    // keep(size) adds them to the output, anything else (another claim, a
    // write) drops them. The room lasts until the next call.
    uint8_t* claim(size_t size);
    bool keep(size_t size);
    // Completes (commit) or gives up (the target stays as it was); with
    // keepAside a completed output stays aside for the next openAppend.
    bool close(bool commit, bool keepAside = false);
    bool isOpen() const { return open_; }
    const std::string& path() const { return path_; }
    uint32_t error() const { return error_; }
    const char* failedCall() const { return call_; }
    // Moves back from the end by n bytes (appending XML output).
    bool backUp(int64_t n);

  private:
    bool flush();
    bool fail(const char* call);
    std::unique_ptr<plat::AtomicFile> atomic_;
    bool open_ = false;
    bool std_ = false;
    std::string buffer_;  // its first used_ bytes are the output not yet written
    size_t used_ = 0;
    int64_t written_ = 0;      // the file's size
    int64_t writtenBack_ = 0;  // the output up to here is handed to the disk
    // Flushes the output while it is written, from the first step handed on.
    std::unique_ptr<BackgroundFlush> flusher_;
    std::string path_;
    uint32_t error_ = 0;
    const char* call_ = "";
};

// Gives up an output kept aside for a following run (the target stays as it was).
void DropKeptOutput();

// Module storage of the run.
struct RunState {
    HVConvInfo* job = nullptr;
    int noWindow = 0;
    int preview = 0;
    int firstFile = 0;
    bool numbered = false;
    bool written = false;  // survives from run to run (appending inputs)
    bool abort = false;
    bool stopShown = false;  // the set-up has shown message 3 with its own reason
    int64_t totalErrors = 0;
    int64_t bytesProcessed = 0;
    int64_t totalSize = 0;
    bool sizeKnown = true;
    CodeConvContext* context = nullptr;
    CodeConvContext* names = nullptr;  // program code into the output code
    int32_t inReadCount = 0;
    int32_t outCount = 0;
    int32_t unmatchedCount = 0;
    int32_t savedInRecl = -1;
    int32_t savedOutRecl = -1;
    int32_t inReclRaise = 0;  // byte-order mark room added to a fixed input
    int32_t savedInCode = -1;  // the job's input code before the mark's form replaced it
    uint8_t inPad = ' ';
    uint8_t outPad = ' ';
    std::string rootStart;
    std::string rootEnd;
    std::string xmlTemplate;
    bool xmlTemplateLoaded = false;

    // Input.
    HVFileBlock input{};
    HVInputBuffer inBuffer;
    cobfile::SessionBlock* session = nullptr;
    cobfile::OpenFile* cobIn = nullptr;
    cobfile::OpenFile* cobOut = nullptr;
    std::string cobOutTarget;  // a COBOL output is made under a temporary name
    std::string cobOutTemp;    // and put in place when the run succeeds
    OutputFile output;
    std::unique_ptr<HVRunWork> work;

    // Numbered outputs.
    std::string numBase, numPrefix, numSuffix;
    bool overwriteApproved = false;
    bool lastSelected = true;

    // Unmatched-record file.
    bool unmatchedInUse = false;
    OutputFile unmatched;
    cobfile::OpenFile* cobUnmatched = nullptr;
    HVFileDef unmatchedDef{};

    // User exits.
    void* exitModule = nullptr;
    int (*exitInit)(int32_t, void*) = nullptr;
    int (*exit5)(int32_t, const uint8_t*, uint8_t*, uint8_t*, uint8_t*) = nullptr;
    int (*exit7)(int32_t, const uint8_t*, int32_t, uint8_t*, int32_t*, uint8_t*,
                 uint8_t*) = nullptr;
    void (*exitFin)() = nullptr;
};

RunState& Run();

// Unicode forms of a job code.
inline bool IsUcs2(int32_t code) {
    return code == 4 || code == 7 || code == 8;
}
inline bool IsUnicodeCode(int32_t code) {
    return IsUcs2(code) || code == 9;
}
inline bool IsBigEndian(int32_t code) {
    return code == 7;
}

// Record input (input.cpp).
int ReadTextRecord(void* hwnd, const HVFileDef* def, uint8_t* record, int32_t* length,
                   HVInputBuffer* buffer, int32_t code, HVFileBlock* file);
// A whole fixed-length record that lies in the input buffer, taken without a
// copy: *record points at it until the next read (nullptr when the record
// must be read with ReadTextRecord: no fixed length, the end of the input,
// or a record across two fills). -1 when the input fails (reported).
int TakeFixedRecord(void* hwnd, const HVFileDef* def, HVInputBuffer* buffer, HVFileBlock* file,
                    const uint8_t** record);
int ReadCobolRecord(void* hwnd, uint8_t* record, int32_t* length);
void GetCsvField(const HVFileDef* def, HVRunWork* work, int32_t code);
int32_t RemoveByteOrderMark(HVRunWork* work, int32_t code);

// XML data input (xmlinput.cpp), through the XML input library, which the
// first XML input loads from the engine's folder. Open shows message 3 when
// the library cannot be loaded, and 1001 or 1002 when it fails; a record
// read gives 0, 1 at the end, or -1 (message 3). Items are addressed by their
// visit number (0 the first item the walk visits), data conditions by name.
int OpenXmlInput(HVConvInfo* job, const std::string& layoutPath, const std::string& dataPath);
int ReadXmlRecord(HVConvInfo* job, int64_t* consumed);
int RecordUnreadEntities(HVConvInfo* job, HVRunWork* work);
void XmlItemBytes(int32_t visit, const uint8_t** data, int32_t* length);
// A character of an item's value that the program's code could not hold (it
// arrives as "?"): the offset of the "?" in the value, the character's
// 1-based byte position in the item's text as UTF-8, and its UTF-8 bytes.
struct HVXmlBadChar {
    int32_t offset;
    int32_t position;
    int32_t byteCount;
    uint8_t bytes[4];
};
std::vector<HVXmlBadChar> XmlItemUnconverted(int32_t visit);
// Those characters and the ones the program's code holds only as another
// character (¢ as ￠, whose bytes read back as a character of more UTF-8
// bytes), in the order of the value: every character whose place in the
// document's text the value's bytes do not tell.
std::vector<HVXmlBadChar> XmlItemPlaces(int32_t visit);
bool XmlItemByName(const char* name, const uint8_t** data, int32_t* length);
void CloseXmlInput();

// Record output (output.cpp).
std::string Delimiter(int32_t rdlm, int32_t code);
int32_t DelimiterBytes(int32_t rdlm, int32_t code, char bytes[4]);
std::string ByteOrderMark(int32_t code);
int WriteRecord(void* hwnd, OutputFile* file, const uint8_t* bytes, int32_t length,
                int32_t code, int32_t rdlm, bool withDelimiter);
int PutCsvField(const HVFileDef* def, HVRunWork* work, bool quote, bool first,
                const uint8_t* data, int32_t length);
int WriteCsvTitle(HVConvInfo* job, HVRunWork* work);
// Message 402 for a COBOL file the run writes that failed at call: the run
// time's text, then the file, the call and the run time's error word (with
// the cause when the run time has no text for it).
void CobolWriteError(void* hwnd, const char* path, const char* call);
int WriteCobolRecord(void* hwnd, cobfile::OpenFile* file, const HVFileDef* def,
                     const uint8_t* bytes, int32_t length);
int WriteMainRecord(HVConvInfo* job, HVRunWork* work);
int ConvertName(const char* name, std::string* out);
void SerializeXmlRecord(HVConvInfo* job, HVRunWork* work);
// The head of an XML output file: the UTF-8 mark (unless omitted), then the
// template, or without one an XML declaration naming the output's encoding.
void WriteXmlHead(HVConvInfo* job);
// The encoding name an XML declaration gives for an output code ("" none).
const char* XmlEncodingName(int32_t code);
int ReportOutputError(void* hwnd, const OutputFile& file);

// One open repetition of a repeated group in the item walk.
struct WalkLevel {
    int32_t group;   // index of the repetition line
    int32_t extent;  // items of one repetition
    int32_t visited;
    int32_t rep;
    int32_t reps;
    int32_t first;  // index of the first item after the line
};

// Walks the items of a layout in record order, every repetition of a repeated
// group in turn, calling visit(index, levels, depth) for each item that is not
// a repetition line. A negative result of visit ends the walk with -1, a
// positive one ends it with 0.
template <typename Visit>
int WalkItems(const tagLAYOUT& layout, Visit&& visit) {
    WalkLevel stack[HV_MAX_LEVEL + 1];
    int depth = 0;
    int32_t i = 0;
    while (i < layout.itemCount) {
        const tagLAYITEM& item = layout.items[i];
        if (item.repetitions > 0) {
            if (item.groupItems > 0 && depth < HV_MAX_LEVEL) {
                stack[depth++] = WalkLevel{i, item.groupItems, 0, 0, item.repetitions, i + 1};
            }
            ++i;
            continue;
        }
        const int32_t index = i;
        ++i;
        int v = visit(index, static_cast<const WalkLevel*>(stack), depth);
        if (v < 0) return -1;
        if (v > 0) break;

        // Repetition bookkeeping after an item.
        int32_t add = 1;
        while (depth > 0) {
            WalkLevel& top = stack[depth - 1];
            top.visited += add;
            if (top.visited < top.extent) break;
            ++top.rep;
            if (top.rep < top.reps) {
                top.visited = 0;
                i = top.first;
                break;
            }
            add = top.extent;
            --depth;
        }
    }
    return 0;
}

// A group item: no attribute on either side.
inline bool IsGroup(const tagLAYITEM& item) {
    return item.in.attribute == 0 && item.out.attribute == 0;
}

// Whether the item loop gives an item a field of its own (CSV output).
inline bool HasOutputField(const tagLAYITEM& item) {
    const bool group = item.in.attribute == 0 && item.out.attribute == 0;
    return item.out.attribute != '-' && !group;
}

// Makes the direct road of the job's current layout (directitems.cpp); the
// plan is usable when the record's roads allow it.
void MakeDirectPlan(const HVConvInfo& job, DirectPlan* plan);
// The direct road is taken whenever a plan is usable; tests turn it off to
// compare its results with the item loop's.
void SetDirectRoad(bool on);
bool DirectRoad();
// Where the processor has the vector operations the direct road takes them;
// tests turn them off to run the plain road on the same processor.
void SetVectorRoad(bool on);
bool VectorRoadAvailable();
// Items converted on the direct road since the program started.
int64_t DirectRoadItems();
void CountDirectRoadItems(int32_t n);
// Converts plan.list's items from `from` on into the output record (of a
// record of at least plan.minInput bytes) while they take the direct road;
// the index of the first that must go through the item loop (nothing of it
// is written then), the list's size when none must. *furthest: raised to the
// end of what was written.
size_t ConvertDirectItems(const DirectPlan& plan, size_t from, const uint8_t* record,
                          uint8_t* out, int32_t* furthest);
// Converts a whole record (of at least plan.minInput bytes) of a plan.whole
// into out, plan.recordLength bytes, the same bytes as the item loop gives
// in a cleared record; false when an item must go through the item loop
// (what was written is then of no use).
bool ConvertDirectRecord(const DirectPlan& plan, const uint8_t* record, uint8_t* out);

// Item loop (items.cpp) and text mode.
int ConvertItems(HVConvInfo* job, HVRunWork* work);
// A data record of a fixed-length plain output converted on the direct road
// straight from the input (record, job->in.recordLength bytes) into the
// output file, as ConvertItems and WriteMainRecord would: 1 written, 0 when
// the record must take ConvertItems (nothing is written then), -1 when the
// output fails (reported).
int WriteDirectRecord(HVConvInfo* job, HVRunWork* work, const uint8_t* record);
// XML output: every item that becomes an element or attribute has a name
// (a repetition line without one is written without a tag);
// else message 10009 naming the item and -1.
int CheckXmlNames(HVConvInfo* job);
int ConvertTextRecord(HVConvInfo* job, HVRunWork* work);
// Counts and (by the recording mode) stores one conversion error.
int RecordError(HVConvInfo* job, HVRunWork* work, uint8_t kind, int32_t position, int16_t item,
                const uint8_t* code, int32_t codeLength);

// Selection (select.cpp).
int PrepareLayoutConditions(HVConvInfo* job);
// -1 failure, else the index of the chosen layout or -2 when none.
int SelectLayout(HVConvInfo* job, const uint8_t* record, int32_t length);
int PrepareDataConditions(HVConvInfo* job);
int EvaluateDataConditions(HVConvInfo* job, HVRunWork* work);
void FreeDataConditions();
int OpenUnmatched(HVConvInfo* job);
int WriteUnmatched(HVConvInfo* job, HVRunWork* work);
int CloseUnmatched(HVConvInfo* job, bool failed);

// User exits (exits.cpp).
// The folder the engine's code was loaded from (the program's, or the
// engine library's), where the libraries it loads by name are looked for.
std::string EngineFolder();
int LoadExitLibrary(HVConvInfo* job);
int InitExit(HVConvInfo* job);
void FinishExit();
void FreeExitLibrary();

// Conversion error file (errfile.cpp).
int WriteErrorFile(HVConvInfo* job, HVRunWork* work, int firstFile);

// Progress of an interactive run through the caller's handler (progress.cpp):
// create, pump (1 = abort), finish.
bool CreateProgress(HVConvInfo* job);
int PumpProgress();
void FinishProgress(bool normalEnd);
// The handler of the runs whose caller set none (HVSetProgressHandler); none
// unless the library the engine is built into installs its own.
void SetDefaultProgressHandler(const HVProgressHandler& handler);

// The table index of a job code for a code-conversion request; 0 or a message number.
int CodeIndex(const HVFileDef* def, int32_t* index);

}  // namespace convcore
