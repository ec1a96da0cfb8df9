/*
 * Turns a conversion job into rows of label and value for display. BuildSummary goes through the
 * job from the common settings over input and output, which share one lambda, to the error
 * settings; codes become names through LookupName and the constant tables. Rows that do not apply
 * keep their place with an empty value, so every job gives 7 + 9 + 9 + 5 = 30 rows.
 */
#include "summary.h"

#include <cstdio>

namespace recshift {

namespace {

// Code 0 is a real entry, so the closing row is recognised by its empty name and not by its code.
// Without that row LookupName would run past the end of the table.
constexpr HVPNameEntry kModes[] = {{0, "Data File Conversion"}, {1, "Text Conversion"}, {0, ""}};
constexpr HVPNameEntry kCodeModes[] = {{0, "Standard Conversion"},
                                       {1, "Conversion according to Rondelix"},
                                       {2, "Conversion as per code table file"},
                                       {3, "Conversion as per code page"},
                                       {0, ""}};
constexpr HVPNameEntry kDataTypes[] = {{0, "Data"}, {1, "CSV"}, {2, "XML"}, {0, ""}};
constexpr HVPNameEntry kCodes[] = {{0, "ASCII"},   {1, "EUC"},   {2, "EBCDIC"}, {5, "JIS"},
                                   {4, "Unicode"}, {7, "UCS2B"}, {8, "UCS2L"},  {9, "UTF8"},
                                   {10, "Latin1"}, {0, ""}};
constexpr HVPNameEntry kFileTypes[] = {
    {0, "Binary or Text file"},         {1, "Marvolt Sequential file"},
    {4, "Marvolt LineSequential file"}, {2, "Marvolt Relative file"},
    {3, "Marvolt Indexed file"},        {0, ""}};

// Text beyond 639 bytes is cut off. A format with a single %s ignores b.
std::string Format(const char* format, const char* a, const char* b = "") {
    char text[640];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// One item marked 'M' in any of the layouts is enough. A null entries or items array counts as
// empty.
bool AnyMaskedItem(const tagMLAYOUT& m) {
    for (int32_t e = 0; e < m.count && m.entries != nullptr; ++e) {
        const tagLAYOUT& l = m.entries[e].layout;
        for (int32_t i = 0; i < l.itemCount && l.items != nullptr; ++i) {
            if (l.items[i].maskMark == 'M') return true;
        }
    }
    return false;
}

// In kCodes these are Unicode, UCS2B, UCS2L and UTF8.
bool IsUnicodeOut(int32_t code) {
    return code == 4 || code == 7 || code == 8 || code == 9;
}

}  // namespace

// A null table gives an empty name, just as an unknown code does.
std::string LookupName(const HVPNameEntry* table, int32_t code) {
    for (const HVPNameEntry* row = table; row != nullptr && row->name[0] != '\0'; ++row) {
        if (row->code == code) return row->name;
    }
    return {};
}

// A double quote with doubling on, no NULL, a comma as separator and no header gives:
// Quotes:("),Arrange in 2,Delimiter:(,)
std::string CsvSummary(const HVFileDef& def) {
    std::string s;
    if (def.csvQuote != 0) {
        s = std::string("Quotes:(") + static_cast<char>(def.csvQuote) + ")";
    } else {
        s = "Quotes:No";
    }
    if (def.quoteDoubling) s += ",Arrange in 2";
    if (def.csvNull == 1) s += ",NULL";
    // A tab would be invisible in the text, so it is spelled out.
    if (def.csvSeparator == 9) {
        s += ",Delimiter:([TAB])";
    } else {
        s += std::string(",Delimiter:(") + static_cast<char>(def.csvSeparator) + ")";
    }
    if (def.csvLabel) s += ",Header Output";
    return s;
}

// Each push_back is one line of the view, so adding or dropping one means changing kSummaryRows as
// well.
std::vector<SummaryRow> BuildSummary(const HVConvInfo& job) {
    const bool data = job.fileMode == 0;
    std::vector<SummaryRow> rows;
    rows.push_back({"Common Information", ""});
    rows.push_back({"  File Conversion Mode", LookupName(kModes, job.fileMode)});
    rows.push_back({"  Default Folder", job.currentDir, true});
    std::string layout;
    // Text conversion shows no layout, even if the job still carries a file name.
    if (data) {
        layout = AnyMaskedItem(job.mlayout) ? Format("%s (Mask On)", job.layoutFile)
                                            : std::string(job.layoutFile);
    }
    rows.push_back({"  Layout Definition File", layout, true});
    std::string mode = LookupName(kCodeModes, job.codeMode);
    // Keys "A" and "B" would be shown as "(A->B)" behind the name of the procedure.
    if (job.codeMode == 1) mode += Format("(%s->%s)", job.in.iconvKey, job.out.iconvKey);
    rows.push_back({"  Code Conversion Procedure", mode});
    rows.push_back({"  User's Defined Convervion Table", job.cvTable, true});
    rows.push_back({"  XML template file",
                    job.stdTemplate ? std::string("Vesna Converter Standard") : job.xmlTemplate,
                    true});
    auto side = [&](const char* title, const HVFileDef& def, bool output) {
        rows.push_back({" ", ""});
        rows.push_back({title, ""});
        rows.push_back({"  Format Type", data ? LookupName(kDataTypes, def.dataType) : ""});
        // kCodes has no row for code pages, so the page's own name is shown in brackets instead.
        std::string code = def.code == HV_CODE_CODEPAGE ? Format("CodePage(%s)", def.codeName)
                                                        : LookupName(kCodes, def.code);
        if (output && job.omitSig) code += "(Not insert Unicode signature)";
        rows.push_back({"  Code System", code});
        rows.push_back({"  File Name", def.fileName, true});
        rows.push_back({"  File Format", LookupName(kFileTypes, def.fileType)});
        std::string attr = def.recordAttr == 0 ? "Fixed Length" : "Variable Length";
        // The delimiter is added whatever the record attribute is, so "Fixed Length(CR+LF)" is a
        // possible value.
        if (def.delimiter == HV_RDLM_CRLF) attr += "(CR+LF)";
        if (def.delimiter == HV_RDLM_LF) attr += "(LF)";
        rows.push_back({"  Record Attribute", attr});
        rows.push_back(
            {"  Record Length", def.recordLength != 0 ? std::to_string(def.recordLength) : ""});
        rows.push_back(
            {"  CSV Setup", data && def.dataType == HV_DTYPE_CSV ? CsvSummary(def) : ""});
    };
    side("Input Information", job.in, false);
    side("Output Information", job.out, true);
    rows.push_back({" ", ""});
    rows.push_back({"Conversion Error Information", ""});
    rows.push_back({"  Conversion Error Storage File", job.errFile, true});
    std::string limit = std::to_string(job.errMax);
    // outputLimit shows only together with nonStop; without it the bare number appears.
    if (job.nonStop) {
        limit += job.outputLimit ? "(Continue on error,and output.)" : "(Continue on error)";
    }
    rows.push_back({"  Conversion Error Limit", limit});
    char substitute[16] = "";
    // Two zero bytes mean that no substitute is set. Otherwise Unicode output shows both bytes and
    // other output the first: 0x5F, 0x00 appears as "0x5F00" for UCS2B and as "0x5F" for ASCII.
    if (job.amend1[0] == 0 && job.amend1[1] == 0) {
        std::snprintf(substitute, sizeof substitute, "Default(_)");
    } else if (IsUnicodeOut(job.out.code)) {
        std::snprintf(substitute, sizeof substitute, "0x%02X%02X", job.amend1[0], job.amend1[1]);
    } else {
        std::snprintf(substitute, sizeof substitute, "0x%02X", job.amend1[0]);
    }
    rows.push_back({"  Substitute Code", substitute});
    return rows;
}

}  // namespace recshift
