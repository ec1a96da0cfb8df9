// Fuzz target of the conversion file reader: the input is a .cif file. A job
// that is read is checked (from the scratch folder, with a small layout file
// there) and written back and read again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "conv_fuzz.h"
#include "convcore/convinfo.h"
#include "hvcommon/fileio.h"

namespace {

// A layout-definition file for the jobs that name "job.lay".
const char kLayout[] =
    "LAYOUT-VER=7\r\nLAYOUT-NAME=ORDERS\r\nRECORD-NAME=ORDER\r\nIN-DTYPE=DATA\r\n"
    "OUT-DTYPE=CSV\r\nIN-RECLENG=4\r\nOUT-RECLENG=0\r\nLAYOUT-COUNT=1\r\nMLAYOUT-NAME=ONE\r\n"
    "COMP-CONDITION=NONE\r\nCOMP-MIN=\r\nCOMP-MAX=\r\nMIN-RECLENG=4\r\nMOUT-RECLENG=0\r\n"
    "ITEM-COUNT=1\r\nITEM=0;K,X;;1;4;0;0;,M;;0;4;0;0;,;;;;,;,,\r\n";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    convfuzz::Put("job.lay", kLayout);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = convfuzz::Put("in.cif", data, size);
    const std::string copy = convfuzz::Path("copy.cif");
    HVConvInfo job{};
    if (HVReadConvFile(nullptr, path.c_str(), &job) == 0) {
        if (HVWriteConvFile(nullptr, copy.c_str(), &job, 0) == 0) {
            HVConvInfo back{};
            HVReadConvFile(nullptr, copy.c_str(), &back);
            HVFreeConvInfo(&back);
        }
        // The job's folder is the scratch folder, wherever the file points.
        HVCopyText(job.currentDir, sizeof job.currentDir, convfuzz::Folder().c_str());
        convfuzz::KeepCurrentFolder keep;
        HVCheckConvInfo(nullptr, &job);
    }
    HVFreeConvInfo(&job);
    return 0;
}
