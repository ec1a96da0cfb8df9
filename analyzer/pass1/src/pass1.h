// Pass 1 of the COBOL source analyzer: the source preprocessor. Internal
// declarations shared by the modules of the pass library.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "analyzer/memory.h"
#include "analyzer/outside.h"
#include "analyzer/passblock.h"

namespace p1 {

// ---- tokens ------------------------------------------------------------

enum Kind {
    kKBlank = 1,
    kKPeriod = 2,
    kKLParen = 4,
    kKRParen = 5,
    kKLiteral = 6,
    kKWord = 7,
    kKEndSource = 8,
    kKEndMember = 9,
    kKDivision = 10,
    kKSection = 11,
    kKParagraph = 12,
    kKTerm = 13,
    kKFileChange = 14,
    kKNewline = 15,
    kKOpenLiteral = 16,
    kKPseudo = 17,
    kKSemiNoBlank = 18,
    kKCommaNoBlank = 19,
    kKBrace = 20,
    kKOption = 21,
    kKComment = 500,
};

// Token codes (categories); keywords carry their own codes.
enum Code {
    kCPseudo = 258,
    kCAs = 259,
    kCAuthor = 260,
    kCBy = 261,
    kCCopy = 262,
    kCDateCompiled = 263,
    kCDateWritten = 264,
    kCDisjoining = 265,
    kCIn = 266,
    kCInstallation = 267,
    kCIs = 268,
    kCJoining = 269,
    kCOf = 270,
    kCOff = 271,
    kCPic = 272,
    kCPicture = 273,
    kCPrefix = 274,
    kCReplace = 275,
    kCReplacing = 276,
    kCSecurity = 277,
    kCSuffix = 279,
    kCSuppress = 280,
    kCPeriod = 281,
    kCLParen = 282,
    kCRParen = 283,
    kCWord = 284,
    kCDivMarker = 285,
    kCSecMarker = 286,
    kCParMarker = 287,
    kCTerm = 288,
    kCLiteral = 289,
    kCEndSource = 290,
    kCEndMember = 291,
    kCExec = 292,
    kCEndExec = 293,
    kCSql = 294,
    kCRemarks = 295,
    kCNote = 296,
    kCBlank = 297,
    kCOther = 299,
    kCBrace = 300,
    kCSemiNoBlank = 301,
    kCCommaNoBlank = 302,
    kCOption = 303,
    kCNumeric = 304,
    kCProgramId = 305,
    kCEnd = 306,
    kCProgram = 307,
    kCDecimalPoint = 308,
    kCComma = 309,
    kCDivision = 310,
    kCSection = 311,
    kCIdentification = 312,
    kCId = 313,
    kCProcedure = 314,
    kCData = 315,
    kCEnvironment = 316,
    kCInclude = 317,
    kCCurrency = 318,
    kCSign = 319,
    kCWith = 330,
    kCDebugging = 331,
    kCMode = 333,
};

// Token records come from the pass's area allocator (see Guarded).
struct Token {
    int kind = 0;
    int code = 0;
    std::string text;  // clean text
    std::string raw;   // every character read, joins included

    static void* operator new(size_t size) { return ana::AnalyzerAlloc(size); }
    static void operator delete(void* p) { ana::AnalyzerFree(p); }
};
using TokenPtr = std::unique_ptr<Token>;

struct Node {
    int flag = 0;
    TokenPtr tok;
};
// Memory of the token queues. The stages put tokens back in front of the
// queue they were just taken from, and a deque gives back the block it
// empties and takes a new one for the token put back: freed blocks of the
// usual size are kept for the next request.
void* TakeQueueBlock(size_t bytes);
void GiveQueueBlock(void* p, size_t bytes);
template <typename T>
struct QueueAllocator {
    using value_type = T;
    QueueAllocator() = default;
    template <typename U>
    QueueAllocator(const QueueAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(TakeQueueBlock(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { GiveQueueBlock(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const QueueAllocator<U>&) const {
        return true;
    }
};
using TokenList = std::deque<Node, QueueAllocator<Node>>;

TokenPtr MakeToken(int kind, std::string text, std::string raw);
TokenPtr MakeTokenCode(int kind, int code, std::string text, std::string raw);
TokenPtr CopyToken(const Token& t);
TokenPtr NewlineToken(int count);
TokenPtr PeriodToken();
int KeywordCode(const std::string& text);
bool IsValidNumber(const std::string& s);
bool TokensEqual(const Token& a, const Token& b);
int CountNewlines(const std::string& s);
int ListNewlines(const TokenList& l);
bool IsEndMarker(int code);
bool IsWordKind(const Token& t);  // word, keyword, numeric word, "->"
bool IsKeywordCode(int code);

// ---- sources -----------------------------------------------------------

enum class LibMode { None, File, Form };

// One line of an EXEC SQL block as captured, or a line fed in again after
// the END-EXEC that closed a block.
struct SqlLine {
    std::string text;
    int line = 0;
};

// Where a physical line came from.
enum class LineOrigin { File, Refeed, Record, Form };

struct SourceFile {
    std::FILE* handle = nullptr;
    std::string name;
    long position = 0;  // -1 after the last line
    long savedOffset = 0;
    int form = 0;  // 0 variable, 1 fixed, 2 free
    int sequenceArea = 1;
    LibMode origin = LibMode::None;
    bool fromStdin = false;
    std::string line;
    std::deque<SqlLine> refeed;  // read before the file: the rest of an END-EXEC line
};

struct SourceReader {
    int position = 0;
    int current = 4;
    int lineNumber = 1;
    int atEnd = 0;
    int nesting = 0;
    std::unique_ptr<SourceFile> file;
    std::string slot[4];
    bool used[4] = {};
    // Characters before the slot text that the stored form dropped (blanks
    // after the indicator, the indicator included), so that a slot can be
    // put back into its source columns.
    int lead[4] = {};
};

struct Pair {
    TokenList match;
    TokenList repl;
    bool hasMatch = false;
    bool hasRepl = false;
};
using PairList = std::deque<Pair>;

struct JoinEntry {
    int kind = 0;    // kCPrefix or kCSuffix
    int wclass = 0;  // 1 alphanumeric, 2 national
    bool hasOld = false;
    std::string oldWord;
    std::string newWord;
};
using JoinList = std::vector<JoinEntry>;

struct Queues {
    TokenList A, D, H;
};

// ---- outside blocks ----------------------------------------------------

using LoadIconvFn = int (*)(void*);
using FreeIconvFn = void (*)();
using OpenConvFn = int (*)(ConversionBlock*, int);
using CloseConvFn = int (*)(ConversionBlock*);
using FileConvFn = int (*)(ConversionBlock*);

struct Outside {
    void* formrec = nullptr;
    void* ffdloader = nullptr;
    bool ffdCalled = false;  // the loader was asked for something in this call
    void* srcconv = nullptr;
    FrreccrProc frreccr = nullptr;
    FfdProc fivl = nullptr, fiop = nullptr, fird = nullptr, fiss = nullptr, ficl = nullptr,
            ficn = nullptr;
    LoadIconvFn loadIconv = nullptr;
    FreeIconvFn freeIconv = nullptr;
    OpenConvFn openConv = nullptr;
    CloseConvFn closeConv = nullptr;
    FileConvFn fileConv = nullptr;
    FormReaderBlock form{};
    FfdFileBlock ffd{};
    FfdDescriptor desc{};
    ConversionBlock conv{};
    unsigned char convArea[4] = {};
    std::string ffdFolder;
    std::string ffdName = "ffdaccess.dll";
    std::vector<char> ffdRecord, ffdInput, ffdWork1, ffdWork2;
    std::string formPath, ffdPath;
    char formLine[264] = {};
};

// ---- run state ---------------------------------------------------------

struct Options {
    std::string profile;
    bool oldLevel = false;
    std::string errorFile;
    bool append = false;
    bool header = true;
    bool unanlzSql = false;
    bool itemName = true;
    bool expand = true;
    int analyze = 0;  // 0 both, 1 procedure only, 2 data only
    bool euc = false;
    int programForm = 0;
    int libraryForm = 0;
    bool quote = true;
    bool alphal = true;
    int tabWidth = 8;
    int currency = 0;
    std::vector<std::string> lib, formLib, fileLib;
    std::string formExt = "PMD,SMD", fileExt = "FFD";
};

struct Run {
    ana::AnalyzerPassBlock* block = nullptr;
    Options opt;
    bool copyMode = false;
    std::string sourceFolder;
    bool recordMade = false;  // the block's status record is this run's own
    // The names of the folder last searched for a member (library.cpp).
    std::string listedFolder;
    std::vector<std::string> listedNames;
    bool folderListed = false;

    // messages
    bool messagesWritten = false;
    int lastMessageLine = 0;
    std::FILE* errorStream = nullptr;
    bool errorPathSet = false;

    // writer: text kept back and written in pieces of about 64 KB (a write
    // per item cost a good part of the pass): see OutText and WriteKeptText.
    std::string outKept;
    std::FILE* out = nullptr;
    bool outIsStdout = false;
    int pendingLf = 0;
    bool headerSeen = false;
    bool periodWritten = false;
    bool endProgramFlag = false;
    int lineOffset = 0;
    bool programNameFlag = false;
    bool output = true;

    // program state
    int basisState = 0;  // 0 start, 1 seen, 2 closed
    int division = 0;
    int depth = 0;
    bool decimalComma = false;
    bool debugging = false;
    bool holdsData = false;
    LibMode libMode = LibMode::None;
    LibMode describedCounter = LibMode::None;
    bool insideStatement = false;
    bool alphal = true;
    int currency = 0;
    ana::ProgramCurrencyEntry* currencyList = nullptr;
    int freeFormEnd = 1;
    bool pictureMode = false;
    bool pseudoText = false;
    bool commentSkip = false;
    char quoteChar = '"';
    int blankCount = 0;
    bool insideLiteral = false;
    bool literalName = false;
    bool stopFlag = false;
    bool joinArmed = false;
    bool ffdOpen = false;
    int recordHeader = -1;
    bool captureMode = false;
    std::string rawLine;
    LineOrigin rawOrigin = LineOrigin::File;
    // EXEC SQL block being handled: its captured lines, and whether the
    // last EXEC started a capture.
    std::vector<SqlLine> sql;
    bool sqlCaptured = false;
    int sqlEndSpan = 0;                          // lines from the start of END-EXEC to its end
    std::vector<std::string> lastDecimalPieces;  // raw texts of the last decimal literal
    std::vector<TokenPtr> decimalPieces;

    // source stack
    std::vector<std::unique_ptr<SourceReader>> stack;  // back() is current
    Queues* q = nullptr;
    PairList* copyPairs = nullptr;
    JoinList* joins = nullptr;
    PairList replaceSet;

    Outside ext;
    // record-text generator
    std::string pendingClause;
    bool hasPendingClause = false;
    int lastRead = 0;
    int levelTable[50] = {};
    int prevDepth = 0;
    int curLevel = 1;
};

extern Run* R;

SourceReader* Cur();

// messages (Part of the error list)
const char* MessageText(int code);
void Report(int code);                    // at the current position
void ReportOffset(int code, int offset);  // current position minus offset
void ReportAt(const std::string& file, int line, int code);
[[noreturn]] void Fatal(int code);
void UsePassOneFatalTexts();
void SetStatus(int status);

// physical lines and the reader
std::unique_ptr<SourceFile> OpenSourceFile(const std::string& name, int form, int seq);
void ReadPhysicalLine(SourceFile& f);
bool ReadCaptureLine(SourceFile& f, std::string& text);
std::string CaptureForm(std::string text, const SourceFile& f, LineOrigin origin, bool converted);
void CloseSourceFile(SourceFile& f);
void SuspendSourceFile(SourceFile& f);
void ResumeSourceFile(SourceFile& f);
void ExpandTabs(std::string& s, int limit);
bool FreeFormConvert(std::string& line);
std::unique_ptr<SourceReader> NewSourceReader(const std::string& name, int nesting, int form,
                                              int seq);
int FillSlot(SourceReader& r, int index);
// The next character of the source (as unsigned char), or -1 at the end.
int GetCharSlow(SourceReader& r);
inline int GetChar(SourceReader& r) {
    // Most characters are neither a line end nor a tab and need nothing but
    // the step on; the slow path does the rest. (The line counter never
    // falls below the four slots it starts at.)
    const unsigned k = static_cast<unsigned>(r.current) % 4;
    if (r.used[k]) {
        const std::string& s = r.slot[k];
        if (r.position < static_cast<int>(s.size())) {
            const char c = s[static_cast<size_t>(r.position)];
            if (c != '\n' && c != '\t') {
                ++r.position;
                return static_cast<unsigned char>(c);
            }
        }
    }
    return GetCharSlow(r);
}
void UngetChar(SourceReader& r);
// The next character without taking it: at the end of the current slot the
// first character of the next one, or -1 when that slot is free.
int PeekChar(const SourceReader& r);
bool ConfirmInlineComment(SourceReader& r);

// compiler-directing lines
bool IsOptionLine(std::string& text);
bool IsDirectingLine(std::string& text);
bool IsBasisLine(std::string& text);
int CurrencyClass(unsigned char c);
void AddCurrencyRecord(const std::string& name, int sign);
void SetLastCurrency(int sign);
void RecordProgramName(const Token& t);

// tokenizer
TokenPtr NextRawTokenFromReader();

// token stage
int NextToken(int mode, Node* current);
TokenPtr TakeToken(int mode, int* category);
void PushFront(TokenList& l, TokenPtr t, int flag = 0);
void PushBackToH(TokenList& list, int category);
void FlushTokens(TokenList& list);
void WriteToken(const Token& t);
void Emit(const Token& t);  // writes, or only its line feeds while the output is off
void MergeTokens(TokenList& list);
int WordClass(const std::string& s);
std::string Unescape(const std::string& s);
std::string Escape(const std::string& s);
std::string UpperAscii(std::string s);
bool TextEquals(const Token& t, const char* word);
bool IsDecimalNumber(const std::string& s);
int PictureClause(TokenList& statement);
void JoinToken(Token& t);

// writer
void WriteItem(const Token& t);
TokenPtr EnterRecord(const std::string& path, int line, const std::string* operand);
TokenPtr LeaveRecord(const std::string& path, int line);
std::string Hex(const std::string& s);
void OutText(const std::string& s);
// Writes the text OutText kept back; false when the write fails.
bool WriteKeptText();

// statements
int StatementLoop(JoinList& joins, PairList& pairs);
TokenPtr EnterLibraryText(const std::string& path, const std::string* display);
TokenPtr LeaveLibraryText();
int DivisionHeader(TokenList& list, bool* offAfter);
int SectionHeader(TokenList& list);
int ParagraphHeader(TokenList& list);
int FreeFormParagraphHeader(TokenList& list);
bool IsNameToken(const Token& t);
bool IsParagraphNameFor(const Token& t, int division);
bool IsWrittenThrough(int code);
bool IsKeywordOrNumber(int code);
int CopyStatement(TokenList& st, PairList& pairs, JoinList& joins);
int CopyStatementUnexpanded(TokenList& st);
int IncludeStatement(TokenList& st);
int IncludeStatementUnexpanded(TokenList& st);
int BasisStatement(TokenList& st);
int ReplaceStatement(TokenList& st, PairList& pairs);
int ReplacingPhrase(TokenList& st, PairList& pairs);
void NormalisePairs(PairList& pairs);
int ExecStatement(TokenList& st);
bool StartsSqlBlock(TokenPtr& exec);

// library search
bool FindLibraryText(Token& name, const Token* lib, std::string* found);
std::vector<std::string> ReadFolderList(const std::string& path);
void ResolveAgainstSourceFolder(std::string& path);
void PrepareOutsideBlocks();
int PrepareRecordText(const std::string& path);
bool NextRecordTextLine(std::string& buffer);

}  // namespace p1
