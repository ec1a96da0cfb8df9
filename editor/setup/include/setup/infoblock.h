// The data-file information block: the editor's in-memory form of a data
// file's information file, and the key parts it carries.
//
// It is the test-case library's request block (tagLFTESTCASE_REQ,
// casegen/casegen.h), one definition for both sides; the key parts are the
// record-access library's LICobKeyEntry (recio/recio.h). The block's
// fields under the names the setup code uses:
//   firstName      layout-source file name (header 32)
//   secondName     data-file name without folder (header 288)
//   profileName    analysis or compiler option file, in the work folder
//   testCaseName   information-file name without folder
//   settings[]     the flag bytes below (header 544 to 550)
//   recordLength   layout record length (header 552)
//   setting556     maximum record length; setting836 minimum record length
//   text           comment (header 560)
//   operation      request: '1' analyse, '2' write back, '3' read
//   headerWord816  layout index; recordCount record-layout count (820)
//   tableCount, table, tableHandle   the key parts and their area
//   sourceFolder   library folder: where the source to analyse lies
//   copyAnalysis   1 for a file definition (analysed as one)
//   further[]      the words below (header 828 to 852)
#pragma once

#include <cstdint>

#include "casegen/casegen.h"
#include "recio/recio.h"

namespace editor {

using LFTestcaseInfo = tagLFTESTCASE_REQ;

// Size of the area the block is kept in.
inline constexpr int kInfoBlockAreaSize = 1616;

// Indexes of settings[].
enum InfoSetting {
    kInfoFirstFlag = 0,
    kInfoMirroredFlag = 1,
    kInfoOrganization = 2,  // '1' sequential, '2' line sequential, '3' indexed, '4' relative
    kInfoRecordForm = 3,    // '1' fixed, '2' variable
    kInfoLibraryCode = 4,   // '1' ASCII, '2' EUC, '3' Unicode, ' ' not set
    kInfoSourceFormat = 5,  // '1' FIX, '2' VAR, '3' FREE (not stored)
    kInfoBinaryOption = 6,  // '1' WORD, '2' BYTE
    kInfoSourceKind = 7,  // 0 COBOL library, 1 TRZ include, 2 file definition, 3 layout definition
};

// Indexes of further[].
enum InfoWord {
    kInfoCodeSet = 0,  // 0 ASCII, 1 EUC, 2 EBCDIC, 3 Unicode
    kInfoEucJis8 = 1,
    kInfoRangeKind = 2,  // 0 all, 1 selection, 2 data condition
    kInfoRangeFirst = 3,
    kInfoRangeLast = 4,
    kInfoUnicodeType = 5,  // 0 UCS-2, 1 UTF-8
};

// Key-part flags.
enum : std::uint8_t {
    kKeyMore = 0x01,        // another entry follows
    kKeyDuplicates = 0x10,  // the key allows duplicates
    kKeySamePart = 0x20,    // the next entry is a further part of the same key
    kKeyNational = 0x40,
};

static_assert(sizeof(LICobKeyEntry) == 6, "a key part is six bytes");

}  // namespace editor
