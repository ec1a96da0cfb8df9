// Record operations the record commands share beside the document's own:
// the delete marks of a range of records written into the work file's slot
// headers, and the statuses read back from them, and the generation control
// files that describe the items of the open file to the test-data library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/records.h"
#include "editor/workfile.h"
#include "recaccess/datafile_context.h"

namespace editor {

// Writes the status of every marked (modified) record of first..last into
// its slot header; for records whose only change is the delete mark, which
// reaches the work file through the header alone, so records without cells
// are written too. Clears the written records' marks. 0 or a work-file code
// (502, 503, 504, 505, 301).
int WriteDeleteMarks(ClWorkFile& wf, ClRecordList& list, uint32_t first, uint32_t last);

// Sets the status of records first..last to what their slot headers hold
// and clears their marks, so that the records in memory agree with the work
// file after a failed write. 0 or a work-file code.
int ReadSlotStatuses(ClWorkFile& wf, ClRecordList& list, uint32_t first, uint32_t last);

// Generation control files (32-bit little-endian words; texts zero-ended in
// fixed fields, the rest zero). Header, 1,020 bytes: 0 word0 (records to
// generate, or the current item's position), 4 system kind 1, 8 the word 1,
// 12 record-format count, 16 current record format (from 0), 20 item count,
// 24 companion (values) file, 280 format file, 536 work folder (256 bytes
// each). Item records either 136 bytes (item number, name 64, type text 28,
// attribute code, signed flag, display length, digits, decimals, 0, 1,
// 12 zero) or 4 bytes (the item number).
struct GenerationHeader {
    int32_t word0 = 0;
    int32_t formatCount = 0;
    int32_t formatIndex = 0;
    std::string companion, format, workFolder;
};

// The test-data library's code of an attribute letter; 0 when items of
// that letter cannot be generated.
int GenerationAttributeCode(int letter);

// The items to describe, in label order. Relative-number, excluded and
// group labels are skipped. describe: the 136-byte records of a format
// definition (the walk stops at the first label that ends beyond
// recordLength; only letters with a code); otherwise the item numbers to
// fill (all lengths; letters with a code and also I and J).
std::vector<const ClLabel*> GenerationItems(const ClLabelList& labels, int recordLength,
                                            bool describe);

// Writes the control file: 0; 502 it cannot be created; 505 a write failed
// (nothing is left behind on failure).
int WriteGenerationFile(const std::string& path, const GenerationHeader& header,
                        const std::vector<const ClLabel*>& items, bool describe);

// The header fields of the open file: the companion "~<base>.CSV" in the
// work folder, the format-information file "<base>.LDF" in the
// information-file folder, the record formats of the layout analysis.
GenerationHeader MakeGenerationHeader(const tagDATAFILE_INF* ctx, int32_t word0);
// "<base>": the information-file name without its last four characters.
std::string GenerationBase(const tagDATAFILE_INF* ctx);
// "<folder>/<name>".
std::string InFolder(const char* folder, const std::string& name);
// The file the library writes the generated values' result into: the
// companion's base name with ".log", in the work folder.
std::string GeneratedLogPath(const tagDATAFILE_INF* ctx);

}  // namespace editor
