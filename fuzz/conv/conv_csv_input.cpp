// Fuzz target of the engine's CSV input: the input bytes after the first are
// the CSV file, converted through a fixed layout of text and number items to
// fixed records or to CSV lines. The first byte picks the job's variations:
// bits 0-1 the input code (Shift-JIS, UTF-8, UCS-2 little endian, EUC), bit 2
// the line end (CR LF or LF), bit 3 the output (fixed records or CSV), bit 4
// quotes (none or '"'), bit 5 the separator (',' or tab).
#include <cstddef>
#include <cstdint>

#include "conv_run.h"

namespace {

std::string Layout(const char* outType, int outLength, const char* outs[4]) {
    const char* ins[4] = {"0;ID,M;;0;6;0;0;,", "0;NAME,M;;0;10;0;0;,", "0;QTY,V;S;0;6;5;0;,",
                          "0;AMOUNT,V;S;0;9;7;2;,"};
    std::string items;
    for (int i = 0; i < 4; ++i) items += std::string("ITEM=") + ins[i] + outs[i] + ",;;;;,;,,\r\n";
    return std::string("LAYOUT-VER=7\r\nLAYOUT-NAME=ORDERS\r\nRECORD-NAME=ORDER\r\n") +
           "IN-DTYPE=CSV\r\nOUT-DTYPE=" + outType +
           "\r\nIN-RECLENG=0\r\nOUT-RECLENG=" + std::to_string(outLength) +
           "\r\nLAYOUT-COUNT=1\r\nMLAYOUT-NAME=ONE\r\nCOMP-CONDITION=NONE\r\nCOMP-MIN=\r\n"
           "COMP-MAX=\r\nMIN-RECLENG=0\r\nMOUT-RECLENG=" +
           std::to_string(outLength) + "\r\nITEM-COUNT=4\r\n" + items;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Text to text, zoned and packed numbers; or CSV fields again.
    const char* data[4] = {"X;;1;6;0;0;", "N;;7;10;0;0;", "Z;S;17;5;5;0;", "P;S;22;4;7;2;"};
    const char* csv[4] = {"M;;0;6;0;0;Y", "M;;0;10;0;0;Y", "V;LS;0;6;5;0;", "V;LS;0;10;7;2;"};
    convfuzz::Put("data.lay", Layout("DATA", 25, data));
    convfuzz::Put("csv.lay", Layout("CSV", 0, csv));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t pick = data[0];
    convfuzz::Put("in.dat", data + 1, size - 1);
    const bool csvOut = (pick & 8) != 0;
    HVConvInfo job{};
    convfuzz::PrepareJob(&job, convfuzz::Path(csvOut ? "csv.lay" : "data.lay").c_str());
    static const int32_t kCodes[4] = {HV_CODE_SJIS, HV_CODE_UTF8, HV_CODE_UCSL, HV_CODE_EUC};
    job.in.code = kCodes[pick & 3];
    job.in.dataType = HV_DTYPE_CSV;
    job.in.recordAttr = 1;
    job.in.recordLength = 0;
    job.in.delimiter = (pick & 4) != 0 ? HV_RDLM_LF : HV_RDLM_CRLF;
    job.in.csvSeparator = (pick & 32) != 0 ? '\t' : ',';
    job.in.csvQuote = (pick & 16) != 0 ? '"' : 0;
    if (csvOut) {
        job.out.dataType = HV_DTYPE_CSV;
        job.out.recordAttr = 1;
        job.out.delimiter = HV_RDLM_LF;
        job.out.csvSeparator = ',';
        job.out.csvQuote = '"';
    } else {
        job.out.recordLength = 25;
    }
    convfuzz::Run(&job);
    return 0;
}
