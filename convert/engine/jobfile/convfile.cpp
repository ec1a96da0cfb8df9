// The conversion file: a keyword text file, one "KEYWORD=value" line each,
// lines ending CR LF (LF accepted on reading), at most 310 bytes a line.
//
//   [COMMON-DEF]                 section lines are written, ignored on reading
//   CONTROL-VER=3                must be the first keyword line; compared as
//                                text, above 3 is refused, below 2 the old format
//   CURRENT-DIR=folder           relative names of the job are taken from here
//   CODECV-MODE=STANDARD|TRANZO|CODETABLE|CODEPAGE
//   FILECV-MODE=DATA|TEXT
//   LAYOUT-FILE=, ERR-FILE=, CV-TABLE=, XML-TEMPLATE=   paths
//   ERR-MAX=limit[,NONSTOP]      a limit above 9999 reads as 9999 NONSTOP
//   AMEND1=hhhh, AMEND2=hhhh     substitute codes, first byte first
//   [IFILE-DEF] IN-..., [OFILE-DEF] OUT-...   the two file definitions:
//     CODE=SJIS|EUC|KVF|KVFA|UCS|JIS|UCSB|UCSL|UTF8|Latin1|<code page>|<code name>
//     ICONVKEY=, FNAME=, RATTR=FREC|VREC, RECL=n, DTYPE=DATA|CSV|XML,
//     FTYPE=BINARY | Marvolt,SEQ|LSQ|RAN|IDX[,key...]  key = pos;len;...;DUP|UNQ
//     RDLM=CRLF|LF|RDW, CSV-DLMT=hh, CSV-QUOT=hh[,D]
//   OUT-CSV-NULL=QUOT|NULL, OUT-CSV-LABEL=YES|NO
//   IN-MT-USE=YES|NO, IN-MT-DNAME=, IN-MT-FNUM=n
//   EXT-DATA-CNT=n, EXT-FNAME=, EXT-OUT-FLAG=n, EXT-INFO=conn,name,hex,op,value
//   OUT-OMIT-SIG=YES|NO, OUT-XML-DTEMP=YES|NO, NOCONV=0|1, OUTPUT-LIMIT=YES|NO
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "convcore/convinfo.h"
#include "convcore/convkeys.h"
#include "hvcommon/fileio.h"
#include "hvcommon/laycheck.h"
#include "hvcommon/layfile.h"
#include "hvcommon/message.h"
#include "platform/files.h"
#include "platform/path.h"

namespace hvconv {

// The braces initialise a keyword's choices array. Elements past the last pair are zero-filled,
// and that empty word is what the scans in ChoiceWord and ChoiceValue stop at.
#define YESNO         \
    {                 \
        {"YES", 1}, { \
            "NO", 0   \
        }             \
    }
// Value 1, VREC, is what HVCheckFileDef tests as recordAttr: a BINARY file with it must name a
// record delimiter, while FREC needs a record length instead.
#define RATTR          \
    {                  \
        {"FREC", 0}, { \
            "VREC", 1  \
        }              \
    }
#define DTYPE                      \
    {                              \
        {"DATA", 0}, {"CSV", 1}, { \
            "XML", 2               \
        }                          \
    }
// The numbers start at 1 because 0 means no delimiter. A job whose file has no RDLM line keeps the
// 0 of the cleared structure, and ChoiceWord finds no word for it.
#define RDLM                      \
    {                             \
        {"CRLF", 1}, {"LF", 2}, { \
            "RDW", 3              \
        }                         \
    }

// Each row gives the key number, the word in the file, how the value is read, and the choice words
// if it has them. A new keyword needs a row here, a case in one of the Read...Keyword functions
// and one in the matching Write...Keyword function. The last row, with number 0, ends the scans,
// so no real keyword may have that number.
const HVKeywordEntry kKeywords[] = {
    {kControlVer, "CONTROL-VER", HV_KIND_TEXT, {}},
    {kCurrentDir, "CURRENT-DIR", HV_KIND_TEXT, {}},
    {kCodecvMode,
     "CODECV-MODE",
     HV_KIND_CHOICE,
     {{"STANDARD", 0}, {"TRANZO", 1}, {"CODETABLE", 2}, {"CODEPAGE", 3}}},
    // Read as text so that a word that is not a mode can be refused (a choice
    // keyword reads any word it does not know as 0, DATA).
    {kFilecvMode, "FILECV-MODE", HV_KIND_TEXT, {{"TEXT", 1}, {"DATA", 0}}},
    {kLayoutFile, "LAYOUT-FILE", HV_KIND_TEXT, {}},
    {kErrFile, "ERR-FILE", HV_KIND_TEXT, {}},
    {kErrMax, "ERR-MAX", HV_KIND_TEXT, {}},
    {kCvTable, "CV-TABLE", HV_KIND_TEXT, {}},
    {kAmend1, "AMEND1", HV_KIND_TEXT, {}},
    {kAmend2, "AMEND2", HV_KIND_TEXT, {}},
    {kXmlTemplate, "XML-TEMPLATE", HV_KIND_TEXT, {}},
    {kInCode, "IN-CODE", HV_KIND_TEXT, {}},
    {kInIconv, "IN-ICONVKEY", HV_KIND_TEXT, {}},
    {kInFname, "IN-FNAME", HV_KIND_TEXT, {}},
    {kInRattr, "IN-RATTR", HV_KIND_CHOICE, RATTR},
    {kInRecl, "IN-RECL", HV_KIND_NUMBER, {}},
    {kInDtype, "IN-DTYPE", HV_KIND_CHOICE, DTYPE},
    {kInFtype, "IN-FTYPE", HV_KIND_TEXT, {}},
    {kInRdlm, "IN-RDLM", HV_KIND_CHOICE, RDLM},
    {kInCsvDlmt, "IN-CSV-DLMT", HV_KIND_TEXT, {}},
    {kInCsvQuot, "IN-CSV-QUOT", HV_KIND_TEXT, {}},
    {kOutCode, "OUT-CODE", HV_KIND_TEXT, {}},
    {kOutIconv, "OUT-ICONVKEY", HV_KIND_TEXT, {}},
    {kOutFname, "OUT-FNAME", HV_KIND_TEXT, {}},
    {kOutRattr, "OUT-RATTR", HV_KIND_CHOICE, RATTR},
    {kOutRecl, "OUT-RECL", HV_KIND_NUMBER, {}},
    {kOutDtype, "OUT-DTYPE", HV_KIND_CHOICE, DTYPE},
    {kOutFtype, "OUT-FTYPE", HV_KIND_TEXT, {}},
    {kOutRdlm, "OUT-RDLM", HV_KIND_CHOICE, RDLM},
    {kOutCsvDlmt, "OUT-CSV-DLMT", HV_KIND_TEXT, {}},
    {kOutCsvQuot, "OUT-CSV-QUOT", HV_KIND_TEXT, {}},
    {kOutCsvNull, "OUT-CSV-NULL", HV_KIND_CHOICE, {{"QUOT", 1}, {"NULL", 0}}},
    {kOutCsvLabel, "OUT-CSV-LABEL", HV_KIND_CHOICE, YESNO},
    {kInMtUse, "IN-MT-USE", HV_KIND_CHOICE, YESNO},
    {kInMtDname, "IN-MT-DNAME", HV_KIND_TEXT, {}},
    {kInMtFnum, "IN-MT-FNUM", HV_KIND_NUMBER, {}},
    {kExtDataCnt, "EXT-DATA-CNT", HV_KIND_NUMBER, {}},
    {kExtFname, "EXT-FNAME", HV_KIND_TEXT, {}},
    {kExtOutFlag, "EXT-OUT-FLAG", HV_KIND_NUMBER, {}},
    {kExtInfo, "EXT-INFO", HV_KIND_TEXT, {}},
    {kOutOmitSig, "OUT-OMIT-SIG", HV_KIND_CHOICE, YESNO},
    {kOutXmlDtemp, "OUT-XML-DTEMP", HV_KIND_CHOICE, YESNO},
    {kNoconv, "NOCONV", HV_KIND_NUMBER, {}},
    {kOutputLimit, "OUTPUT-LIMIT", HV_KIND_CHOICE, YESNO},
    {0, "", 0, {}},
};

// Gives code outside this file the same table that the reader and the writer here use.
const HVKeywordEntry* Keywords() {
    return kKeywords;
}

// Turns a stored number back into its word: for kFilecvMode the value 1 gives "TEXT". A number
// without a word, or a key not in the table, gives an empty string, never null, so the result can
// be written as it is.
const char* ChoiceWord(int32_t key, int32_t value) {
    for (const HVKeywordEntry* e = kKeywords; e->number != 0; ++e) {
        if (e->number != key) continue;
        for (const HVKeywordChoice& c : e->choices) {
            if (c.word[0] == '\0') break;
            if (c.value == value) return c.word;
        }
    }
    return "";
}

}  // namespace hvconv

using namespace hvconv;

namespace {

// The value of one of a keyword's choice words (compared exactly), or -1.
int32_t ChoiceValue(int32_t key, const char* word) {
    // The inverse of ChoiceWord, for a keyword that the table reads as text and whose word must
    // therefore be looked up here.
    for (const HVKeywordEntry* e = Keywords(); e->number != 0; ++e) {
        if (e->number != key) continue;
        for (const HVKeywordChoice& c : e->choices) {
            // Without this stop an empty word would equal the zero-filled tail of the array and
            // read as 0, a valid choice, in place of -1.
            if (c.word[0] == '\0') break;
            if (std::strcmp(c.word, word) == 0) return c.value;
        }
    }
    return -1;
}

// Pairs a word of the CODE keywords with the number kept in HVFileDef::code. The numbers 3 and 11
// have no word here: they stand for a code name and a code page, whose text is kept in codeName.
struct CodeWord {
    const char* word;
    int32_t code;
};
// In the order the reader tries them.
const CodeWord kCodeWords[] = {{"SJIS", 0}, {"EUC", 1},  {"KVF", 2},  {"KVFA", 6}, {"UCS", 4},
                               {"JIS", 5},  {"UCSB", 7}, {"UCSL", 8}, {"UTF8", 9}, {"Latin1", 10}};

// UCS, UCSB, UCSL and UTF8. A named code (3) is not counted even if its name is that of a Unicode
// code, so HVCheckConvInfo handles named codes in branches of their own.
bool IsUnicode(int32_t code) {
    return code == 4 || code == 7 || code == 8 || code == 9;
}

// Marks the run as failed in the batch record shared by the whole engine. The callers do this
// before they show the message.
void SetFailed() {
    HVGetBatchInfo()->status = 3;
}

// Plain ASCII, independent of the locale: bytes outside a to z, such as those of multi-byte
// characters, come back unchanged.
char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The loop ends at the first difference or at the end of either text, so both must have ended to
// be equal: "UCS" against "UCSB" stops with "B" left over and is not a match.
bool SameNoCase(const char* a, const char* b) {
    while (*a && *b && Upper(*a) == Upper(*b)) ++a, ++b;
    return *a == '\0' && *b == '\0';
}

// Reads a code value: a code word, a code page number (code 11) or a code name (3).
// The code name field holds 8 characters; a longer one is cut there, never overrun.
void ReadCode(const char* text, HVFileDef* def) {
    // The words come first, so a name spelled like one, in upper or lower case, is that code. A
    // match leaves codeName alone; CodeWordOf does not look at it for such a code.
    for (const CodeWord& w : kCodeWords) {
        if (SameNoCase(text, w.word)) {
            def->code = w.code;
            return;
        }
    }
    // The first character decides: "932" becomes a code page, "cp932" a code name. An empty value
    // becomes a code name with no text, which HVCheckFileDef later refuses as an invalid code ID.
    def->code = (text[0] >= '0' && text[0] <= '9') ? HV_CODE_CODEPAGE : HV_CODE_NAMED;
    HVCopyText(def->codeName, sizeof def->codeName, text);
}

// Length of a code value that is kept as a code name (0 for a code word).
size_t CodeWordLength(const char* text) {
    // ReadFileKeyword compares this length with the size of codeName before it calls ReadCode. A
    // code word counts as 0 because it is stored as a number and takes no room in that field.
    for (const CodeWord& w : kCodeWords) {
        if (SameNoCase(text, w.word)) return 0;
    }
    return std::strlen(text);
}

// The inverse of ReadCode: codes 3 and 11 return the text they were read from, the others their
// word. A number that is in neither group gives an empty string. The result may point into def, so
// it is good only as long as def is.
const char* CodeWordOf(const HVFileDef& def) {
    if (def.code == HV_CODE_NAMED || def.code == HV_CODE_CODEPAGE) return def.codeName;
    for (const CodeWord& w : kCodeWords) {
        if (w.code == def.code) return w.word;
    }
    return "";
}

// "BINARY" or "Marvolt,ORG[,key...]"; keys only for the output definition.
void ReadFileType(const char* text, HVFileDef* def, bool isOutput) {
    // At most seven fields: the type, the organisation and from index 2 the keys. Words are
    // compared exactly, and an unknown type or organisation leaves fileType as it was.
    HVFieldBlock fields;
    HVSplitFields(text, ',', 7, &fields);
    if (std::strcmp(fields.field[0], "BINARY") == 0) {
        def->fileType = HV_FTYPE_BINARY;
        return;
    }
    if (std::strcmp(fields.field[0], "Marvolt") != 0) return;
    const char* org = fields.field[1];
    if (std::strcmp(org, "SEQ") == 0) {
        def->fileType = HV_FTYPE_SEQ;
    } else if (std::strcmp(org, "LSQ") == 0) {
        def->fileType = HV_FTYPE_LSQ;
    } else if (std::strcmp(org, "RAN") == 0) {
        def->fileType = HV_FTYPE_REL;
    } else if (std::strcmp(org, "IDX") == 0) {
        def->fileType = HV_FTYPE_IDX;
        // For the input the organisation is enough; keys that follow on its line are ignored and
        // def->keys stays untouched.
        if (!isOutput) return;
        // Clears keys of an earlier line, and leaves the zero positions by which FileTypeText
        // finds the end of the parts and of the keys.
        std::memset(def->keys, 0, sizeof def->keys);
        for (int k = 0; k < HV_MAX_KEYS && 2 + k < fields.count; ++k) {
            HVFieldBlock parts;
            HVSplitFields(fields.field[2 + k], ';', 23, &parts);
            HVFileKey& key = def->keys[k];
            // The parts are position and length pairs followed by one closing word. "1;10;DUP" has
            // 3 parts, so (3 - 1) / 2 = 1 pair: position 1, length 10. "1;5;20;3;UNQ" has 5 parts
            // and gives 2 pairs. The word must be there, since one part is taken off for it in any
            // case. The split limit of 23 parts allows 11 pairs; more than HV_KEY_PARTS are
            // dropped so that the key's arrays are not overrun.
            int pairs = (parts.count - 1) / 2;
            if (pairs > HV_KEY_PARTS) pairs = HV_KEY_PARTS;
            for (int p = 0; p < pairs; ++p) {
                key.position[p] = HVStrToNum(parts.field[2 * p], nullptr);
                key.length[p] = HVStrToNum(parts.field[2 * p + 1], nullptr);
            }
            // Only DUP, in upper or lower case, allows duplicates; UNQ or any other closing word
            // makes the key unique.
            key.duplicates = parts.count > 0 && SameNoCase(parts.field[parts.count - 1], "DUP");
        }
    }
}

// Builds the text that ReadFileType takes apart, so the two must change together. An output file
// with one key at position 1, length 10, with duplicates, gives "Marvolt,IDX,1;10;DUP".
std::string FileTypeText(const HVFileDef& def, bool isOutput) {
    switch (def.fileType) {
        case HV_FTYPE_SEQ:
            return "Marvolt,SEQ";
        case HV_FTYPE_LSQ:
            return "Marvolt,LSQ";
        case HV_FTYPE_REL:
            return "Marvolt,RAN";
        case HV_FTYPE_IDX: {
            std::string text = "Marvolt,IDX";
            if (!isOutput) return text;
            for (const HVFileKey& key : def.keys) {
                // Positions count from 1, so a first position of 0 marks an unused key and ends
                // the list; keys after a gap are not written.
                if (key.position[0] <= 0) break;
                text += ",";
                // Each pair ends with a semicolon, also the last one, because the DUP or UNQ word
                // follows directly.
                for (int p = 0; p < HV_KEY_PARTS && key.position[p] > 0; ++p) {
                    text +=
                        std::to_string(key.position[p]) + ";" + std::to_string(key.length[p]) + ";";
                }
                text += key.duplicates ? "DUP" : "UNQ";
            }
            return text;
        }
        // Also catches a fileType number that has no organisation word.
        default:
            return "BINARY";
    }
}

// One hexadecimal byte ("2C"); an empty value is 0 (none). False for
// anything else, which the reader refuses rather than read as none.
bool ReadHexByte(const char* text, uint8_t* out) {
    // The byte starts at 0 so that an empty value passes through as none. The count tells
    // HVHexToBytes the room for one byte.
    unsigned char byte = 0;
    int32_t count = 1;
    // The length test refuses "2" and "2C2C", so a value is exactly two digits. On a refusal *out
    // keeps its old value.
    if (text[0] != '\0' && (std::strlen(text) != 2 || !HVHexToBytes(text, &count, &byte)))
        return false;
    *out = byte;
    return true;
}

// Reads the quote character and its doubling flag: "22,D" gives the byte 0x22 with doubling on,
// "22" the same byte with doubling off. The D must be a capital. The result is that of the hex
// byte alone; a second field other than D is not refused.
bool ReadQuote(const char* text, HVFileDef* def) {
    HVFieldBlock fields;
    HVSplitFields(text, ',', 2, &fields);
    def->quoteDoubling = fields.count > 1 && std::strcmp(fields.field[1], "D") == 0;
    return ReadHexByte(fields.field[0], &def->csvQuote);
}

// "8145" gives 0x81 and 0x45. Unlike ReadHexByte this does not refuse the line: text that cannot
// be decoded leaves both bytes 0. Decoding goes to a local pair first, so a failed conversion
// leaves no half result in the job.
void ReadAmend(const char* text, uint8_t* bytes) {
    bytes[0] = bytes[1] = 0;
    unsigned char out[2] = {0, 0};
    int32_t count = 2;
    if (HVHexToBytes(text, &count, out)) {
        bytes[0] = out[0];
        bytes[1] = out[1];
    }
}

// The copy comes from malloc because the condition list releases its strings with free; it must
// not be mixed with new and delete. The text must not be null. The result is null when memory runs
// out, and each caller has to deal with that.
char* DupText(const char* text) {
    size_t n = std::strlen(text);
    char* copy = static_cast<char*>(std::malloc(n + 1));
    if (copy != nullptr) std::memcpy(copy, text, n + 1);
    return copy;
}

// "connector,name,hex,op,value"; the value keeps its commas.
bool ReadCondition(void* hwnd, const char* text, HVCondList* list) {
    // Conditions beyond HV_MAX_CONDITIONS are dropped without a message, and the line counts as
    // read.
    if (list->count >= HV_MAX_CONDITIONS) return true;
    HVWideFieldBlock* fields = new HVWideFieldBlock;
    // The limit of five fields leaves the rest of the line in the last one: in "1,NAME,0,2,a,b"
    // the value is "a,b".
    HVSplitFieldsWide(text, ',', 5, fields);
    HVCondEntry entry{};
    entry.connector = HVStrToNum(fields->field[0], nullptr);
    // The entry borrows its name and value from the field block. HVCondListInsert makes its own
    // copies, so the block must live until that call returns and may be deleted right after it.
    entry.name = fields->field[1];
    entry.nameLength = static_cast<int32_t>(std::strlen(entry.name));
    entry.hex = HVStrToNum(fields->field[2], nullptr);
    entry.op = HVStrToNum(fields->field[3], nullptr);
    // A line with fewer than five fields has an empty value. The cast is harmless because the
    // insert only reads the text.
    entry.value = fields->count > 4 ? fields->field[4] : const_cast<char*>("");
    entry.valueLength = static_cast<int32_t>(std::strlen(entry.value));
    int r = HVCondListInsert(list, list->count, &entry);
    delete fields;
    if (r != 0) {
        HVMessageBox(hwnd, 300, nullptr);
        return false;
    }
    return true;
}

// Old-format files in mode 1 name the iconv code in place of the code word.
void ReadOldCode(const char* text, HVFileDef* def) {
    // The whole text is kept as the iconv name whatever the branches below find. They compare
    // upper and lower case exactly, and a name they do not know leaves def->code unchanged, which
    // is 0 after the job was cleared.
    HVCopyText(def->iconvKey, sizeof def->iconvKey, text);
    if (std::strncmp(text, "sjis", 4) == 0) {
        def->code = 0;
    } else if (std::strcmp(text, "U90") == 0 || std::strcmp(text, "S90") == 0) {
        def->code = 1;
    } else if (std::strncmp(text, "Kvf", 3) == 0) {
        def->code = 2;
    }
}

// The keywords of the input file's section and of its tape (the rest of the
// file keywords are the output's).
bool IsInputKeyword(int32_t k) {
    // Relies on the order of the key numbers: everything between the two ends of a range goes to
    // job->in. A new output key must not be numbered inside either range, or its value would land
    // in the input definition.
    return (k >= kInCode && k <= kInCsvQuot) || (k >= kInMtUse && k <= kInMtFnum);
}

// How one keyword line was taken.
enum class LineRead { kNotMine, kGood, kBadValue };

// The first line: CONTROL-VER, compared as text: above "3" is a newer
// format this reader does not know, below "2" the old format (*oldFormat).
// -1 after the message.
int ReadVersionLine(void* hwnd, int32_t number, const char* text, bool* oldFormat) {
    // HVReadConvFile passes the first keyword line here whatever it is, so a file that starts with
    // another keyword is refused before any of its values are stored.
    if (number != kControlVer) {
        SetFailed();
        HVMessageBox(hwnd, 241, nullptr);
        return -1;
    }
    // "4" and "3.1" both sort above "3" and are refused. "2" and "3" are the current format, and
    // "1" sorts below "2" and turns the old format on.
    if (std::strcmp(text, "3") > 0) {
        SetFailed();
        HVMessageBox(hwnd, 210, nullptr);
        return -1;
    }
    *oldFormat = std::strcmp(text, "2") < 0;
    return 0;
}

// The keywords of the job itself (the COMMON-DEF section and the output's
// options that are not the file's).

// The error limit of ERR-MAX: the converter family's number, except that a
// run of more digits than a number may have is a limit above 9999 too
// (which reads as 9999), not 0: "100000" must not stop at the first error.
int32_t ErrorLimit(const char* text) {
    int32_t valid = 0;
    const int32_t limit = HVStrToNum(text, &valid);
    if (valid) return limit;
    // HVStrToNum did not take the text. The scan checks for one run of digits with nothing but
    // spaces around it, and "12x" or an empty text ends as limit 0.
    const char* p = text;
    while (*p == ' ') ++p;
    const char* digits = p;
    while (*p >= '0' && *p <= '9') ++p;
    const bool longNumber = p - digits > 5;
    while (*p == ' ') ++p;
    // 10000 is not used as a limit itself: it is just above 9999, so the ERR-MAX case cuts it to
    // 9999 and turns nonStop on. "100000" has 6 digits and takes this way.
    return longNumber && *p == '\0' ? 10000 : 0;
}
// The line reader has already decoded the value by the keyword's kind, so choice and number
// keywords take value and text keywords take text. kNotMine tells ReadJobLine to try the next
// group; no case here returns kBadValue.
LineRead ReadJobKeyword(int32_t number, const char* text, int32_t value, HVConvInfo* job) {
    switch (number) {
        // The first line was checked by ReadVersionLine; a further CONTROL-VER later in the file
        // is accepted and has no effect.
        case kControlVer:
            return LineRead::kGood;
        case kCurrentDir:
            HVCopyText(job->currentDir, sizeof job->currentDir, text);
            return LineRead::kGood;
        case kCodecvMode:
            job->codeMode = value;
            return LineRead::kGood;
        case kFilecvMode: {
            // A word other than TEXT and DATA reads as DATA, as any choice.
            const int32_t mode = ChoiceValue(kFilecvMode, text);
            // ChoiceValue gives -1 for an unknown word; the comparison keeps that -1 out of the
            // job, where the mode is 0 or 1.
            job->fileMode = mode == 1 ? 1 : 0;
            return LineRead::kGood;
        }
        case kLayoutFile:
            HVCopyText(job->layoutFile, sizeof job->layoutFile, text);
            return LineRead::kGood;
        case kErrFile:
            HVCopyText(job->errFile, sizeof job->errFile, text);
            return LineRead::kGood;
        case kErrMax: {
            HVFieldBlock fields;
            HVSplitFields(text, ',', 2, &fields);
            int32_t limit = ErrorLimit(fields.field[0]);
            // Set from the word before the limit is looked at, because a limit that is too high
            // must be able to turn it on afterwards. "50,NONSTOP" gives 50 with nonStop, "9999"
            // stays without it, and "20000" becomes 9999 with nonStop.
            job->nonStop = fields.count > 1 && std::strcmp(fields.field[1], "NONSTOP") == 0;
            if (limit > 9999) {
                limit = 9999;
                job->nonStop = 1;
            }
            job->errMax = limit;
            return LineRead::kGood;
        }
        case kCvTable:
            HVCopyText(job->cvTable, sizeof job->cvTable, text);
            return LineRead::kGood;
        case kAmend1:
            ReadAmend(text, job->amend1);
            return LineRead::kGood;
        case kAmend2:
            ReadAmend(text, job->amend2);
            return LineRead::kGood;
        case kXmlTemplate:
            HVCopyText(job->xmlTemplate, sizeof job->xmlTemplate, text);
            return LineRead::kGood;
        case kOutOmitSig:
            job->omitSig = value;
            return LineRead::kGood;
        case kOutXmlDtemp:
            job->stdTemplate = value;
            return LineRead::kGood;
        case kNoconv:
            job->noConv = value;
            return LineRead::kGood;
        case kOutputLimit:
            job->outputLimit = value;
            return LineRead::kGood;
        default:
            return LineRead::kNotMine;
    }
}

// The keywords of the input or output file (def). A code name, code page or
// iconv name longer than its field is refused, not cut to another name; the
// old format's code words of a code-conversion job are read as they were.
LineRead ReadFileKeyword(int32_t number, const char* text, int32_t value, bool oldFormat,
                         int32_t codeMode, HVFileDef* def, bool isOutput) {
    switch (number) {
        case kInCode:
        case kOutCode:
            // The mode is the one read so far, so in an old-format file CODECV-MODE must stand
            // before the CODE lines for this branch to be taken.
            if (oldFormat && codeMode == 1) {
                ReadOldCode(text, def);
                return LineRead::kGood;
            }
            // A length equal to the field size is refused too, since the closing null needs a
            // byte.
            if (CodeWordLength(text) >= sizeof def->codeName) return LineRead::kBadValue;
            ReadCode(text, def);
            return LineRead::kGood;
        case kInIconv:
        case kOutIconv:
            if (std::strlen(text) >= sizeof def->iconvKey) return LineRead::kBadValue;
            HVCopyText(def->iconvKey, sizeof def->iconvKey, text);
            return LineRead::kGood;
        case kInFname:
        case kOutFname:
            HVCopyText(def->fileName, sizeof def->fileName, text);
            // Records that the file had an FNAME line at all, even one with an empty name, which
            // an empty fileName alone could not tell.
            def->nameGiven = 1;
            return LineRead::kGood;
        case kInRattr:
        case kOutRattr:
            def->recordAttr = value;
            return LineRead::kGood;
        case kInRecl:
        case kOutRecl:
            def->recordLength = value;
            return LineRead::kGood;
        case kInDtype:
        case kOutDtype:
            def->dataType = value;
            return LineRead::kGood;
        case kInFtype:
        case kOutFtype:
            // ReadFileType has no result: an unknown file type leaves the definition as it was and
            // does not stop the reading.
            ReadFileType(text, def, isOutput);
            return LineRead::kGood;
        case kInRdlm:
        case kOutRdlm:
            def->delimiter = value;
            return LineRead::kGood;
        case kInCsvDlmt:
        case kOutCsvDlmt:
            return ReadHexByte(text, &def->csvSeparator) ? LineRead::kGood : LineRead::kBadValue;
        case kInCsvQuot:
        case kOutCsvQuot:
            return ReadQuote(text, def) ? LineRead::kGood : LineRead::kBadValue;
        case kOutCsvNull:
            def->csvNull = value;
            return LineRead::kGood;
        case kOutCsvLabel:
            def->csvLabel = value;
            return LineRead::kGood;
        case kInMtUse:
            def->tapeUse = value;
            return LineRead::kGood;
        case kInMtDname:
            HVCopyText(def->tapeDrive, sizeof def->tapeDrive, text);
            return LineRead::kGood;
        case kInMtFnum:
            def->tapeFileNumber = value;
            return LineRead::kGood;
        default:
            return LineRead::kNotMine;
    }
}

// The data-condition keywords: EXT-DATA-CNT starts the list; lines before it
// have no list to go to and are dropped.
LineRead ReadConditionKeyword(void* hwnd, int32_t number, const char* text, int32_t value,
                              HVConvInfo* job) {
    switch (number) {
        case kExtDataCnt:
            // The number on the line is not used: the list grows by one with each EXT-INFO line. A
            // second EXT-DATA-CNT keeps the list and the conditions already in it.
            if (job->conds == nullptr) {
                job->conds = HVCondListCreate();
                if (job->conds == nullptr) HVMessageBox(hwnd, 300, nullptr);
            }
            return LineRead::kGood;
        case kExtFname:
            if (job->conds != nullptr) {
                // The new name is copied before the old one is freed, so the list keeps a valid
                // name when memory runs out.
                char* name = DupText(text);
                if (name == nullptr) {
                    HVMessageBox(hwnd, 300, nullptr);
                } else {
                    std::free(job->conds->fileName);
                    job->conds->fileName = name;
                }
            }
            return LineRead::kGood;
        case kExtOutFlag:
            if (job->conds != nullptr) job->conds->outputUnmatched = value;
            return LineRead::kGood;
        case kExtInfo:
            if (job->conds != nullptr) ReadCondition(hwnd, text, job->conds);
            return LineRead::kGood;
        default:
            return LineRead::kNotMine;
    }
}

// One keyword line after the version; false for a value its keyword cannot
// take (unknown keywords are passed over).
bool ReadJobLine(void* hwnd, int32_t number, const char* text, int32_t value, bool oldFormat,
                 HVConvInfo* job) {
    // The three groups are tried in turn, each passing on a key it does not know. A key that
    // nobody takes ends as kNotMine, which counts as good; only kBadValue stops the reading.
    LineRead r = ReadJobKeyword(number, text, value, job);
    if (r == LineRead::kNotMine) {
        // A key that belongs to neither file also gets job->out here. That changes nothing,
        // because ReadFileKeyword acts on its own keys alone and the key goes on to the
        // conditions.
        HVFileDef* def = IsInputKeyword(number) ? &job->in : &job->out;
        r = ReadFileKeyword(number, text, value, oldFormat, job->codeMode, def, def == &job->out);
    }
    if (r == LineRead::kNotMine) r = ReadConditionKeyword(hwnd, number, text, value, job);
    return r != LineRead::kBadValue;
}

// Writes keyword lines while they succeed; result -1 after the first failure.
struct KeywordWriter {
    void* hwnd;
    HVFileBlock* file;
    // Once this is -1 every later Put and Section does nothing, so callers can write a series of
    // lines and look at the result once at the end.
    int result = 0;

    // Callers fill t for text keywords and v for choice and number keywords, and pass null or 0
    // for the other. Which one counts follows from the keyword's kind in kKeywords, so changing a
    // kind there means changing the Put call too.
    void Put(int32_t k, const char* t, int32_t v) {
        if (result == 0 && HVWriteKeywordLine(hwnd, file, kKeywords, k, t, v) != 0) result = -1;
    }
    void Put(int32_t k, const std::string& t) { Put(k, t.c_str(), 0); }
    // Uses the same result as Put, so no section line follows a failed keyword line and a failed
    // section stops the keywords after it.
    void Section(const char* name) {
        if (result == 0 && HVWriteKeyValueLine(hwnd, file, 1, name, nullptr) != 0) result = -1;
    }
};

// The buffer takes two digits a byte and the closing null, so n may be at most 3; the callers pass
// 1 and 2. The bytes 0x81 0x45 give "8145".
std::string Hex(const uint8_t* bytes, int n) {
    char out[8];
    HVBytesToHex(n, bytes, out);
    return std::string(out);
}

// The keywords a job leaves out of its file: a text-mode job has no layout,
// template or data types, CSV options only with CSV files, data conditions
// only when it has them.
bool LeftOut(const HVConvInfo& job, int32_t k) {
    // HVWriteConvFile asks this before it writes a key. CONTROL-VER, IN-CODE and OUT-CODE must
    // stay out of these cases, because their turn in the loop also writes the section lines.
    const bool text = job.fileMode == 1;
    const HVCondList* conds = job.conds;
    switch (k) {
        case kLayoutFile:
        case kXmlTemplate:
        case kInDtype:
        case kOutDtype:
            return text;
        case kInCsvDlmt:
        case kInCsvQuot:
            // Each side looks at its own data type, and only type 0, DATA, drops the lines: an XML
            // file (2) keeps its separator and quote lines as a CSV file (1) does.
            return text || job.in.dataType == 0;
        case kOutCsvDlmt:
        case kOutCsvQuot:
        case kOutCsvNull:
        case kOutCsvLabel:
            return text || job.out.dataType == 0;
        case kExtDataCnt:
        case kExtFname:
        case kExtOutFlag:
            // A list without conditions still writes its count, file name and flag. The count
            // line, here 0, is what makes the reader create the list again.
            return conds == nullptr;
        case kExtInfo:
            return conds == nullptr || conds->count == 0;
        default:
            return false;
    }
}

// The keywords of the job itself; false for another keyword.
bool WriteJobKeyword(KeywordWriter* w, const HVConvInfo& job, int32_t k) {
    switch (k) {
        case kControlVer:
            // The current version whatever the job was read from, so a job that came from an
            // old-format file is saved in the new format.
            w->Put(k, "3", 0);
            return true;
        case kCurrentDir:
            w->Put(k, job.currentDir, 0);
            return true;
        case kCodecvMode:
            w->Put(k, nullptr, job.codeMode);
            return true;
        case kFilecvMode:
            // The table reads this keyword as text, so the word must be looked up here; the other
            // choice keywords are written from their number.
            w->Put(k, ChoiceWord(kFilecvMode, job.fileMode), 0);
            return true;
        case kLayoutFile:
            w->Put(k, job.layoutFile, 0);
            return true;
        case kErrFile:
            w->Put(k, job.errFile, 0);
            return true;
        case kErrMax:
            // Gives "100" or "9999,NONSTOP", the two forms that the ERR-MAX case of ReadJobKeyword
            // takes apart.
            w->Put(k, std::to_string(job.errMax) + (job.nonStop ? ",NONSTOP" : ""));
            return true;
        case kCvTable:
            w->Put(k, job.cvTable, 0);
            return true;
        case kAmend1:
            w->Put(k, Hex(job.amend1, 2));
            return true;
        case kAmend2:
            w->Put(k, Hex(job.amend2, 2));
            return true;
        case kXmlTemplate:
            w->Put(k, job.xmlTemplate, 0);
            return true;
        case kOutOmitSig:
            w->Put(k, nullptr, job.omitSig);
            return true;
        case kOutXmlDtemp:
            w->Put(k, nullptr, job.stdTemplate);
            return true;
        case kNoconv:
            w->Put(k, nullptr, job.noConv);
            return true;
        case kOutputLimit:
            w->Put(k, nullptr, job.outputLimit);
            return true;
        default:
            return false;
    }
}

// The keywords of the input or output file (def); the iconv names only for a
// code-conversion job. False for another keyword.
bool WriteFileKeyword(KeywordWriter* w, const HVFileDef& def, bool isOutput, int32_t codeMode,
                      int32_t k) {
    switch (k) {
        case kInCode:
        case kOutCode:
            w->Put(k, CodeWordOf(def), 0);
            return true;
        case kInIconv:
        case kOutIconv:
            // Outside mode 1 the line is still written, with an empty value, so names left over in
            // the job do not reach the file.
            w->Put(k, codeMode == 1 ? def.iconvKey : "", 0);
            return true;
        case kInFname:
        case kOutFname:
            w->Put(k, def.fileName, 0);
            return true;
        case kInRattr:
        case kOutRattr:
            w->Put(k, nullptr, def.recordAttr);
            return true;
        case kInRecl:
        case kOutRecl:
            w->Put(k, nullptr, def.recordLength);
            return true;
        case kInDtype:
        case kOutDtype:
            w->Put(k, nullptr, def.dataType);
            return true;
        case kInFtype:
        case kOutFtype:
            w->Put(k, FileTypeText(def, isOutput));
            return true;
        case kInRdlm:
        case kOutRdlm:
            w->Put(k, nullptr, def.delimiter);
            return true;
        case kInCsvDlmt:
        case kOutCsvDlmt:
            w->Put(k, Hex(&def.csvSeparator, 1));
            return true;
        case kInCsvQuot:
        case kOutCsvQuot:
            // A quote of 0, none, is written as "00" and reads back as 0. The ",D" is added after
            // the hex digits, where ReadQuote looks for its second field.
            w->Put(k, Hex(&def.csvQuote, 1) + (def.quoteDoubling ? ",D" : ""));
            return true;
        case kOutCsvNull:
            w->Put(k, nullptr, def.csvNull);
            return true;
        case kOutCsvLabel:
            w->Put(k, nullptr, def.csvLabel);
            return true;
        case kInMtUse:
            w->Put(k, nullptr, def.tapeUse);
            return true;
        case kInMtDname:
            w->Put(k, def.tapeDrive, 0);
            return true;
        case kInMtFnum:
            w->Put(k, nullptr, def.tapeFileNumber);
            return true;
        default:
            return false;
    }
}

// The data-condition keywords, one EXT-INFO line per condition.
void WriteConditionKeyword(KeywordWriter* w, const HVCondList& conds, int32_t k) {
    switch (k) {
        case kExtDataCnt:
            // The reader creates its list at this line and drops condition lines that come before
            // it, so kExtDataCnt must be numbered below the other condition keys.
            w->Put(k, nullptr, conds.count);
            break;
        case kExtFname:
            w->Put(k, conds.fileName ? conds.fileName : "", 0);
            break;
        case kExtOutFlag:
            w->Put(k, nullptr, conds.outputUnmatched);
            break;
        case kExtInfo:
            for (int32_t i = 0; i < conds.count && w->result == 0; ++i) {
                const HVCondEntry& e = conds.entries[i];
                // The fields stand in the order ReadCondition takes them. The value must stay
                // last: its commas are kept on reading, while a comma in the name would shift the
                // fields after it. A null name or value is written as empty.
                w->Put(k, std::to_string(e.connector) + "," + (e.name ? e.name : "") + "," +
                              std::to_string(e.hex) + "," + std::to_string(e.op) + "," +
                              (e.value ? e.value : ""));
            }
            break;
        default:
            break;
    }
}

}  // namespace

extern "C" {

// The zeroed block means no entries and a null array, which the first insert can hand to realloc.
// fileName starts as an empty string of its own. The caller owns the list and releases it with
// HVCondListFree; null means no memory, with nothing left allocated.
HVCondList* HVCondListCreate() {
    auto* list = static_cast<HVCondList*>(std::calloc(1, sizeof(HVCondList)));
    if (list == nullptr) return nullptr;
    list->fileName = DupText("");
    if (list->fileName == nullptr) {
        std::free(list);
        return nullptr;
    }
    return list;
}

// Puts a copy of the entry before position index; index equal to the count appends. The list takes
// its own copies of name and value, so the caller keeps its strings. The lengths are copied as
// given, not counted again, and must fit the texts. Returns -1 for a null argument, an index out
// of range or no memory, with the conditions in the list unchanged.
int HVCondListInsert(HVCondList* list, int32_t index, const HVCondEntry* entry) {
    if (list == nullptr || entry == nullptr || index < 0 || index > list->count) return -1;
    HVCondEntry copy = *entry;
    copy.name = DupText(entry->name ? entry->name : "");
    copy.value = DupText(entry->value ? entry->value : "");
    auto* grown = static_cast<HVCondEntry*>(
        std::realloc(list->entries, sizeof(HVCondEntry) * static_cast<size_t>(list->count + 1)));
    if (copy.name == nullptr || copy.value == nullptr || grown == nullptr) {
        std::free(copy.name);
        std::free(copy.value);
        // When realloc succeeded but a string copy failed, the old array may be gone already, so
        // the new address must be kept. The count stays, and the extra slot is simply unused. If
        // realloc itself failed, the old array is still valid and stays in place.
        if (grown != nullptr) list->entries = grown;
        return -1;
    }
    list->entries = grown;
    // Opens the gap by moving the entries from index on: inserting at 1 in a list of 3 moves 2
    // entries, appending moves none. The ranges overlap, so this has to be memmove.
    std::memmove(&list->entries[index + 1], &list->entries[index],
                 sizeof(HVCondEntry) * static_cast<size_t>(list->count - index));
    list->entries[index] = copy;
    ++list->count;
    return 0;
}

// Frees the strings of each entry before the array that holds their addresses, then the list
// itself, so the pointer must not be used afterwards. Null is accepted.
void HVCondListFree(HVCondList* list) {
    if (list == nullptr) return;
    for (int32_t i = 0; i < list->count; ++i) {
        std::free(list->entries[i].name);
        std::free(list->entries[i].value);
    }
    std::free(list->entries);
    std::free(list->fileName);
    std::free(list);
}

// Makes target equal to source, with strings of its own. An existing target is emptied and filled
// in place, so pointers to it stay good; a null target gets a new list, which the caller then
// owns. The source must be a different list, since target is emptied before source is read. A null
// source gives an empty list.
HVCondList* HVCondListCopy(HVCondList* target, const HVCondList* source) {
    if (target != nullptr) {
        for (int32_t i = 0; i < target->count; ++i) {
            std::free(target->entries[i].name);
            std::free(target->entries[i].value);
        }
        std::free(target->entries);
        std::free(target->fileName);
        // Also clears the array address and the count; otherwise the next insert would hand the
        // freed array to realloc.
        std::memset(target, 0, sizeof *target);
        target->fileName = DupText("");
    } else {
        target = HVCondListCreate();
    }
    if (target == nullptr || source == nullptr) return target;
    target->outputUnmatched = source->outputUnmatched;
    std::free(target->fileName);
    target->fileName = DupText(source->fileName ? source->fileName : "");
    for (int32_t i = 0; i < source->count; ++i) {
        HVCondListInsert(target, target->count, &source->entries[i]);
    }
    return target;
}

// Releases what the job owns and clears every field, but not the structure itself, which belongs
// to the caller and can be used for another job. The clearing comes last because it wipes the
// addresses needed for freeing.
void HVFreeConvInfo(HVConvInfo* job) {
    HVCondListFree(job->conds);
    job->conds = nullptr;
    HVFreeMLayout(nullptr, &job->mlayout);
    std::memset(job, 0, sizeof *job);
}

int HVReadConvFile(void* hwnd, const char* path, HVConvInfo* job) {
    // The old condition list is freed through the pointer in the job, so the caller must pass a
    // structure that was zeroed or filled by an earlier call, never an uninitialised one.
    if (job->conds != nullptr) HVCondListFree(job->conds);
    std::memset(job, 0, sizeof *job);
    HVFileBlock file{};
    file.kind = HV_FILE_PLAIN;
    HVCopyText(file.path, sizeof file.path, path);
    if (HVOpenRead(&file) != 0) {
        SetFailed();
        HVFileError(hwnd, &file);
        return -1;
    }
    bool first = true;
    bool oldFormat = false;
    int result = 0;
    char text[HV_MAX_VALUE];
    // Result 1 of the line reader is the normal end of the file, 0 a line, anything else a
    // failure. Every way out of the loop is a break, so that the file is closed below.
    for (;;) {
        int32_t number = 0;
        int32_t value = 0;
        int r = HVReadKeywordLine(hwnd, &file, kKeywords, &number, text, &value);
        if (r == 1) break;
        if (r != 0) {
            result = -1;
            break;
        }
        // The version line is used up here and does not reach ReadJobLine. Its result is 0 or -1,
        // and only 0 lets the loop go on.
        if (first) {
            first = false;
            result = ReadVersionLine(hwnd, number, text, &oldFormat);
            if (result != 0) break;
            continue;
        }
        if (!ReadJobLine(hwnd, number, text, value, oldFormat, job)) {
            SetFailed();
            HVMessageBox(hwnd, 222, path);
            result = -1;
            break;
        }
    }
    // Still waiting for the first line means the file had no keyword line at all, which gets the
    // same message as a missing version line.
    if (result == 0 && first) {
        SetFailed();
        HVMessageBox(hwnd, 241, nullptr);
        result = -1;
    }
    if (result == 0 && oldFormat) {
        // Done after the last line because the attribute, delimiter and length may come in any
        // order. In the old format a variable record with a delimiter has no use for its length;
        // for a BINARY file HVCheckFileDef accepts the 0 set here.
        for (HVFileDef* def : {&job->in, &job->out}) {
            if (def->recordAttr == 1 && def->delimiter != 0) def->recordLength = 0;
        }
    }
    // The close runs in every case, but its error is reported only when nothing failed before, so
    // the user does not get a second message for one failure.
    if (HVCloseFile(&file) != 0 && result == 0) {
        HVFileError(hwnd, &file);
        result = -1;
    }
    // The owner window is set on success alone. After a failure the job holds the lines read so
    // far, and its condition list may still have to be freed.
    if (result == 0) job->owner = hwnd;
    return result;
}

int HVWriteConvFile(void* hwnd, const char* path, const HVConvInfo* job, int /*readOnly*/) {
    // Written beside the target and put in its place only when complete, as
    // every save of the suite: through a link to its target, keeping the old
    // file's permissions, never over a read-only file.
    HVFileBlock file{};
    file.kind = HV_FILE_PLAIN;
    HVCopyText(file.path, sizeof file.path, path);
    // A path too long for the field has been cut by the copy above and could name another file, so
    // it is refused before anything is opened. The cut path is still there for the message.
    if (path[0] == '\0' || std::strlen(path) >= sizeof file.path) {
        HVCopyText(file.failedCall, sizeof file.failedCall, "CreateFile");
        file.errorCode = 161;  // the path names no file this suite can open
        HVFileError(hwnd, &file);
        return -1;
    }
    if (hvcommon::BeginSave(&file) != 0) {
        HVFileError(hwnd, &file);
        return -1;
    }
    KeywordWriter w{hwnd, &file};
    // The order of the lines in the file is the order of the key numbers. CONTROL-VER must have
    // the lowest, since the reader demands it first, and the loop stops at the first failed line.
    for (int32_t k = kControlVer; k <= kLastKey && w.result == 0; ++k) {
        if (LeftOut(*job, k)) continue;
        // Each section line goes out just before the first key of its section, so kInCode and
        // kOutCode must be the lowest keys of theirs.
        if (k == kControlVer) w.Section("COMMON-DEF");
        if (k == kInCode) w.Section("IFILE-DEF");
        if (k == kOutCode) w.Section("OFILE-DEF");
        // The three writers are tried in the reader's order; the first two say whether the key was
        // theirs, and what remains can only be a condition key.
        if (WriteJobKeyword(&w, *job, k)) continue;
        const bool isOutput = !IsInputKeyword(k);
        if (WriteFileKeyword(&w, isOutput ? job->out : job->in, isOutput, job->codeMode, k))
            continue;
        if (job->conds != nullptr) WriteConditionKeyword(&w, *job->conds, k);
    }
    int result = w.result;
    // Must follow every successful BeginSave. The second argument says whether the lines are
    // complete, so that a failed write does not replace the old file.
    if (hvcommon::EndSave(&file, result == 0) != 0 && result == 0) {
        HVFileError(hwnd, &file);
        result = -1;
    }
    return result;
}

// Checks one file definition on its own. errorText must have room for 64 bytes: it gets the reason
// on a -1 and is emptied on 0. No message is shown and no status set here; the caller does both.
int HVCheckFileDef(const HVFileDef* def, char* errorText, int isOutput) {
    const HVBatchInfo* batch = HVGetBatchInfo();
    auto fail = [&](const char* text) {
        HVCopyText(errorText, 64, text);
        return -1;
    };
    if (def->code > 11 || def->code < 0) return fail("Error in code.");
    if ((def->code == HV_CODE_NAMED || def->code == HV_CODE_CODEPAGE) && def->codeName[0] == '\0')
        return fail("Invalid code ID.");
    // An output may be without a name only when the batch settings allow standard output; the same
    // holds below for an input and standard input.
    if (isOutput) {
        if (def->fileName[0] == '\0' && !batch->stdoutAllowed) return fail("No file name.");
    } else if (def->tapeUse) {
        // A tape needs its drive and then either a file number or a file name to find the data by.
        if (def->tapeDrive[0] == '\0') return fail("No drive name.");
        if (def->tapeFileNumber == 0 && def->fileName[0] == '\0') return fail("No file name.");
    } else if (def->fileName[0] == '\0' && !batch->stdinAllowed) {
        return fail("No file name.");
    }
    if (def->recordLength > 32767) return fail("Record length is out of range.");
    // A BINARY file with variable records is split by its delimiter, so its length may be 0. The
    // other kinds need a length from 1 to 32767: FREC with length 0 is refused, VREC with LF and
    // length 0 passes.
    if (def->fileType == HV_FTYPE_BINARY && def->recordAttr == 1) {
        if (def->delimiter == 0) return fail("Error in record delimiter.");
    } else if (def->recordLength < 1) {
        return fail("Record length is out of range.");
    }
    errorText[0] = '\0';
    return 0;
}

// Tells which pairs of codes cannot be converted, by number; 0 means allowed. The window and the
// output's data type are not used.
int HVCheckConvKind(void* /*hwnd*/, int32_t inDataType, int32_t /*outDataType*/, int32_t in,
                    int32_t out) {
    // With XML input no pair is refused here, so HVCheckConvInfo can still meet pairs that the
    // tests below exclude for DATA and CSV.
    if (inDataType == HV_DTYPE_XML) return 0;
    // A wider group than IsUnicode: it adds named codes (3) and JIS (5). Two members cannot be
    // paired, so UTF8 to UCS (9 to 4) and even UTF8 to UTF8 give -1.
    auto wide = [](int32_t c) { return c == 3 || c == 4 || c == 5 || c == 7 || c == 8 || c == 9; };
    if (wide(in) && wide(out)) return -1;
    // KVF and KVFA are refused in both directions, and the next two lines refuse SJIS or KVF with
    // Latin1 or a code page. EUC (1) to a code page (11) passes.
    if ((in == 2 && out == 6) || (in == 6 && out == 2)) return -1;
    if ((in == 0 || in == 2) && (out == 10 || out == 11)) return -1;
    if ((in == 10 || in == 11) && (out == 0 || out == 2)) return -1;
    return 0;
}

namespace {

// A file name as HVSameFile compares it: its resolved full path and, when the
// file is there, the device and node that show two names of one file.
struct ComparedFile {
    std::filesystem::path path;
    bool exists = false;
    struct stat node {};
};

ComparedFile Resolve(const char* name) {
    std::error_code ec;
    ComparedFile f;
    // weakly_canonical resolves the part of the path that exists and keeps the rest, so an output
    // that is not there yet can still be compared. With the error code given, a failure does not
    // throw.
    f.path = std::filesystem::weakly_canonical(std::filesystem::absolute(name, ec), ec);
    // stat follows links, so the node is that of the file itself, not of a link to it.
    f.exists = ::stat(f.path.c_str(), &f.node) == 0;
    return f;
}

// Regular files and folders; devices, pipes and sockets are the same only by
// their names (as std::filesystem::equivalent has it).
bool Comparable(const ComparedFile& f) {
    return f.exists && (S_ISREG(f.node.st_mode) || S_ISDIR(f.node.st_mode));
}

bool Same(const ComparedFile& x, const ComparedFile& y) {
    // The path comes first because it also works for files that do not exist, which have no node
    // to compare.
    if (x.path == y.path) return true;
    // Two names of one file through a hard link are the same file too.
    return Comparable(x) && Comparable(y) && x.node.st_dev == y.node.st_dev &&
           x.node.st_ino == y.node.st_ino;
}

}  // namespace

// Nonzero when both names lead to one file. Relative names are taken from the current folder, so a
// job's names can be compared only after HVEnterJobFolder.
int HVSameFile(const char* a, const char* b) {
    return Same(Resolve(a), Resolve(b));
}

// Refuses a job that would write over a file it reads. It gathers the names read and the names
// written, then compares each pair; the first hit sets the status, shows message 214 with the
// written name and returns -1. Empty and null names are skipped. The caller must already be in the
// job's folder.
int HVCheckWrittenFiles(void* hwnd, const HVConvInfo* job, const char* layoutPath,
                        const char* const* reads, int32_t readCount) {
    std::vector<std::string> read;
    if (job->in.fileName[0] != '\0') read.emplace_back(job->in.fileName);
    if (layoutPath != nullptr && layoutPath[0] != '\0') read.emplace_back(layoutPath);
    for (int32_t k = 0; k < readCount; ++k) {
        if (reads[k] != nullptr && reads[k][0] != '\0') read.emplace_back(reads[k]);
    }
    std::vector<std::string> written;
    const std::string out = job->out.fileName;
    if (!out.empty()) written.push_back(out);
    if (size_t star = out.find('*'); star != std::string::npos) {
        // Numbered names: prefix, input name without extension, five digits, rest.
        std::string base(plat::path::file_name(job->in.fileName));
        // Drops the last extension alone: "a.b.txt" gives "a.b".
        if (size_t dot = base.rfind('.'); dot != std::string::npos) base.resize(dot);
        std::string pattern = out.substr(0, star) + base + "?????" + out.substr(star + 1);
        std::vector<plat::FolderEntry> entries;
        plat::find_files(pattern, &entries);
        std::string folder(plat::path::folder(pattern));
        for (const plat::FolderEntry& e : entries)
            written.push_back(folder.empty() ? e.name : plat::path::join(folder, e.name));
    }
    // A Marvolt output also uses a file of its own name with ".~cv" added, so "out.dat" brings
    // "out.dat.~cv" into the comparison.
    if (!out.empty() && job->out.fileType != HV_FTYPE_BINARY) written.push_back(out + ".~cv");
    if (job->errFile[0] != '\0' && !HVGetBatchInfo()->errorsToStderr)
        written.emplace_back(job->errFile);
    // The file of unmatched records counts as written only when the flag is 1 and it has a name.
    const HVCondList* conds = job->conds;
    if (conds != nullptr && conds->outputUnmatched == 1 && conds->fileName != nullptr &&
        conds->fileName[0] != '\0')
        written.emplace_back(conds->fileName);
    // Each name is resolved once, not once per pair.
    std::vector<ComparedFile> readFiles;
    for (const std::string& r : read) readFiles.push_back(Resolve(r.c_str()));
    for (const std::string& w : written) {
        const ComparedFile writtenFile = Resolve(w.c_str());
        for (const ComparedFile& r : readFiles) {
            if (Same(writtenFile, r)) {
                SetFailed();
                HVMessageBox(hwnd, 214, w.c_str());
                return -1;
            }
        }
    }
    return 0;
}

// Makes the job's folder the current one for the whole process, so every relative name opened
// afterwards is taken from there. An empty folder leaves the current one as it is. Running it
// twice is harmless, because the stored path is absolute after the first call.
int HVEnterJobFolder(void* hwnd, HVConvInfo* job) {
    if (job->currentDir[0] == '\0') return 0;
    HVFileBlock folder{};
    HVCopyText(folder.path, sizeof folder.path, job->currentDir);
    if (HVSetCurrentFolder(&folder) == 0) {
        // A relative folder is replaced by the full path it named: the engine
        // joins the job's names onto the folder, which must not apply a
        // relative one a second time from inside it.
        if (plat::path::is_absolute(job->currentDir)) return 0;
        const std::string full = plat::current_folder();
        // A full path that does not fit the field goes on to message 215 rather than being cut to
        // another folder.
        if (!full.empty() && full.size() < sizeof job->currentDir) {
            HVCopyText(job->currentDir, sizeof job->currentDir, full.c_str());
            return 0;
        }
    }
    HVMessageBox(hwnd, 215, job->currentDir);
    return -1;
}

// Prepares a job for the run: enters its folder, reads the layout, checks both files and the code
// pair, and settles codeMode. It changes the job (currentDir, fileMode, mlayout, codeMode), so
// later steps must use the job as it is after this call. The folder comes first because the layout
// and the file comparison depend on relative names.
int HVCheckConvInfo(void* hwnd, HVConvInfo* job) {
    if (HVEnterJobFolder(hwnd, job) != 0) {
        SetFailed();
        return -1;
    }
    // Anything but 1 becomes 0, so the code after this needs to know just two modes.
    if (job->fileMode != 1) job->fileMode = 0;
    if (job->fileMode == 0) {
        if (!HVFileExists(job->layoutFile)) {
            SetFailed();
            HVMessageBox(hwnd, 204, job->layoutFile);
            return -1;
        }
        // Releases the layout of an earlier check before a new one is read into the same place.
        HVFreeMLayout(hwnd, &job->mlayout);
        if (HVReadLayoutFile(hwnd, job->layoutFile, &job->mlayout) != 0) return -1;
    }
    char text[64];
    if (HVCheckFileDef(&job->in, text, 0) != 0) {
        SetFailed();
        HVMessageBox(hwnd, 211, text);
        return -1;
    }
    if (HVCheckFileDef(&job->out, text, 1) != 0) {
        SetFailed();
        HVMessageBox(hwnd, 212, text);
        return -1;
    }
    // Compared as files, not as text: another spelling of the input's path
    // must not let the output overwrite it.
    if (HVCheckWrittenFiles(hwnd, job, job->fileMode == 0 ? job->layoutFile : nullptr, nullptr,
                            0) != 0)
        return -1;
    const int32_t in = job->in.code;
    const int32_t out = job->out.code;
    if (HVCheckConvKind(hwnd, job->in.dataType, job->out.dataType, in, out) != 0) {
        SetFailed();
        HVMessageBox(hwnd, 223, nullptr);
        return -1;
    }
    // Mode 1 needs an iconv name on both sides; one alone is not enough. Shows the message itself,
    // so the callers just return.
    auto needIconv = [&]() {
        if (job->in.iconvKey[0] != '\0' && job->out.iconvKey[0] != '\0') return true;
        SetFailed();
        HVMessageBox(hwnd, 213, nullptr);
        return false;
    };
    // Neither side is a named code. Modes 3 and 1 are kept as the file gave them; for the rest the
    // mode is worked out from the two codes and replaces the one in the file, so CODETABLE with
    // SJIS to EUC becomes 0.
    if (in != HV_CODE_NAMED && out != HV_CODE_NAMED) {
        if (job->codeMode == 3) {
            if ((in == HV_CODE_CODEPAGE && job->in.codeName[0] == '\0') ||
                (out == HV_CODE_CODEPAGE && job->out.codeName[0] == '\0')) {
                SetFailed();
                HVMessageBox(hwnd, 251, nullptr);
                return -1;
            }
        } else if (job->codeMode == 1) {
            if (!needIconv()) return -1;
        } else if ((in == 2 && IsUnicode(out)) || (out == 2 && IsUnicode(in))) {
            job->codeMode = 2;
        } else if ((IsUnicode(in) && out != 0) || (in != 0 && IsUnicode(out))) {
            SetFailed();
            HVMessageBox(hwnd, 802,
                         "The standard conversion does not convert between these codes.");
            return -1;
        } else if (in == HV_CODE_JIS || out == HV_CODE_JIS) {
            SetFailed();
            HVMessageBox(hwnd, 803, "The standard conversion does not convert JIS.");
            return -1;
        } else {
            job->codeMode = 0;
        }
    } else if (job->codeMode == 1) {
        // With a named code on either side, mode 1 stays if both iconv names are there, and every
        // other mode, CODEPAGE included, becomes 2.
        if (!needIconv()) return -1;
    } else {
        job->codeMode = 2;
    }
    // Overrides mode 1 as well, after its names were checked. HVCheckConvKind refuses such a pair
    // for DATA and CSV input, so this is reached with XML input.
    if ((IsUnicode(in) && out == HV_CODE_NAMED) || (IsUnicode(out) && in == HV_CODE_NAMED))
        job->codeMode = 2;
    return 0;
}

}  // extern "C"
