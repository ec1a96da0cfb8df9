// The keywords of the conversion file (.cif), numbered in the order the
// writer puts them down, and the table that gives each its word, its kind and
// its choice words. The conversion file's reader and writer look keywords up
// in it, and so do the other programs that write conversion files (the record
// editor's converter link), so that every writer spells a keyword the same.
//
// FILECV-MODE is a text keyword in the table, so that the reader can refuse a
// word that is no mode; its choice words (TEXT 1, DATA 0) are for ChoiceWord.
#pragma once

#include <cstdint>

#include "hvcommon/layfile.h"

namespace hvconv {

enum Keyword : int32_t {
    kControlVer = 1,
    kCurrentDir,
    kCodecvMode,
    kFilecvMode,
    kLayoutFile,
    kErrFile,
    kErrMax,
    kCvTable,
    kAmend1,
    kAmend2,
    kXmlTemplate,
    kInCode,
    kInIconv,
    kInFname,
    kInRattr,
    kInRecl,
    kInDtype,
    kInFtype,
    kInRdlm,
    kInCsvDlmt,
    kInCsvQuot,
    kOutCode,
    kOutIconv,
    kOutFname,
    kOutRattr,
    kOutRecl,
    kOutDtype,
    kOutFtype,
    kOutRdlm,
    kOutCsvDlmt,
    kOutCsvQuot,
    kOutCsvNull,
    kOutCsvLabel,
    kInMtUse,
    kInMtDname,
    kInMtFnum,
    kExtDataCnt,
    kExtFname,
    kExtOutFlag,
    kExtInfo,
    kOutOmitSig,
    kOutXmlDtemp,
    kNoconv,
    kOutputLimit,
    kLastKey = kOutputLimit,
};

// The table, ended by an entry numbered 0.
const HVKeywordEntry* Keywords();
// The choice word of a keyword's value ("" when it has none).
const char* ChoiceWord(int32_t key, int32_t value);

}  // namespace hvconv
