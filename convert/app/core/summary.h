// The settings summary of the main view (30 rows of label and value) and the
// name tables it looks codes up in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "convcore/convinfo.h"

namespace recshift {

// One row of a summary name table: a code and its name of up to 39 bytes.
// A table ends at the first row whose name is empty.
struct HVPNameEntry {
    int32_t code;
    char name[40];
};

// The name of the first row whose code is code; empty when none has it.
std::string LookupName(const HVPNameEntry* table, int32_t code);

struct SummaryRow {
    std::string label;
    std::string value;
    bool path = false;  // the value is a folder or file name: the file system's bytes
};

inline constexpr int kSummaryRows = 30;
// The label that sets the first column's width.
inline constexpr const char* kSummaryWidthText = "  User's Defined Convervion Table  ";

// The 30 rows of a loaded job. Rows that the job's mode does not show (CSV,
// format type and layout rows) have empty values.
std::vector<SummaryRow> BuildSummary(const HVConvInfo& job);

// The CSV summary of one side ("Quotes:(\")" ...).
std::string CsvSummary(const HVFileDef& def);

}  // namespace recshift
