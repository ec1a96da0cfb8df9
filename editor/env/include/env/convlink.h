// The files the record editor hands to the conversion program: a layout-
// definition file built from the current record layout of the layout-
// analysis table, and for an export a conversion file naming the local data
// file, its code and record length, the layout file and the output form.
//
// The layout file is written with LAYOUT-VER 5 (seven-field ITEM lines) when
// the installed converter's "VersionLevel" is V3.0L40 or later, compared by
// its numbers, else with LAYOUT-VER 3 (six fields) after the older
// converter's check. Every failure shows its message and removes the file
// the routine started.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/document.h"
#include "hvcommon/layout.h"

namespace editor {

// One key of an indexed file: parts up to the first position not above 0.
struct ConvKey {
    int32_t position[11];
    int32_t length[11];
    int32_t duplicates;
};

// One side (input or output) of a conversion.
struct ConvSide {
    int32_t
        code;  // 0 SJIS, 1 EUC, 2 KVF, 3 user code, 4 UCS, 5 JIS, 6 KVFA, 7 UCSB, 8 UCSL, 9 UTF8
    char userCode[5];   // written for code 3
    char iconvKey[27];  // written in code-conversion mode 1
    char fileName[260];
    int32_t editorFlag;  // set on the input side; no file carries it
    int32_t multiUse;    // input only
    char multiName[52];  // input only
    int32_t multiCount;  // input only
    int32_t recordAttr;  // 0 FREC, 1 VREC
    int32_t recordLength;
    int32_t dataType;  // 0 DATA, 1 CSV, 2 XML
    int32_t fileType;  // 0 BINARY, 1 SEQ, 2 RAN, 3 IDX, 4 LSQ
    ConvKey keys[5];
    int32_t delimiter;  // 1 CRLF, 2 LF, 3 RDW
    uint8_t csvSeparator;
    uint8_t csvQuote;
    int32_t quoteDoubling;
    int32_t csvNull;   // output only: 1 QUOT, 0 NULL
    int32_t csvLabel;  // output only
};

struct ConvExtRecord {
    int32_t number;
    std::string text;
    int32_t first, second;
    std::string note;
};
struct ConvExtension {
    int32_t count = 0;
    std::string fileName;
    int32_t outputFlag = 0;
    std::vector<ConvExtRecord> records;
};

// The conversion settings of one export or import (zero-filled before use).
struct ConvSettings {
    int32_t leading;
    char currentDir[260];
    int32_t codeMode;  // 0 STANDARD, 1 TRANZO, 2 CODETABLE
    int32_t fileMode;  // 1 TEXT, 0 DATA
    char layoutFile[260];
    tagLAYOUT layout;
    char cvTable[260];
    uint8_t amend1[2];
    uint8_t amend2[2];
    ConvSide in;
    ConvSide out;
    char errFile[260];
    int32_t errMax;
    int32_t nonStop;
    char xmlTemplate[260];
    int32_t xmlDefaultTemplate;
    int32_t omitSign;
    const ConvExtension* extension;  // the editor never sets it
};

// 0 written, -1 failed (the file error already shown).
int WriteLayoutDefinition(void* owner, const char* path, const tagLAYOUT* layout);
int WriteOldLayoutDefinition(void* owner, const char* path, const tagLAYOUT* layout);
int WriteConversionFile(void* owner, const char* path, const ConvSettings* settings);

// One run of the converter link over the open document.
struct ConverterLink {
    CMainDoc* doc = nullptr;
    void* owner = nullptr;       // the dialog's window (XML layouts)
    int format = 0;              // the dialog's data form: 0 DATA, 1 CSV, 2 XML
    int import = 0;              // 1: import (the layout's input side is the format)
    int outputSelected = 0;      // "&Output Select Items.": packed DATA output positions
    std::string layoutPath;      // the layout file in use (the user's path for a new XML one)
    std::string conversionPath;  // the conversion file of an export
    ConvSettings settings{};
};

// 1 done, 0 failed (message shown, the file removed).
int BuildLayoutFile(ConverterLink& link);
int BuildXmlLayoutFile(ConverterLink& link);
// dataFile: the local data file the export wrote.
int CreateConversionFile(ConverterLink& link, const std::string& dataFile);

// A new empty file "RDO..." with a unique name in the work folder (the
// conversion program's link mode removes only such files); empty when none
// can be made.
std::string TemporaryFileName(const tagDATAFILE_INF* ctx);

// The layout levels of items with these COBOL levels: numbered by order of
// first appearance from 0.
std::vector<int16_t> LayoutLevels(const std::vector<int>& cobolLevels);

// The layout attribute of an analysis attribute letter (before the NULL
// rule); the sign kind of a signed numeric item.
char LayoutAttribute(char letter, int defaultWord);
int LayoutSignKind(char attribute, char letter, char sign);

}  // namespace editor
