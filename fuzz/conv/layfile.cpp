// Fuzz target of the layout-definition file reader: the input is a .lay
// file, read as a multi-layout and as a single layout (also the record
// editor's stricter way); what is read is checked, placed and written back.
#include "hvcommon/layfile.h"

#include <cstddef>
#include <cstdint>

#include "conv_fuzz.h"
#include "hvcommon/laycheck.h"
#include "hvcommon/layout.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    convfuzz::Folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = convfuzz::Put("in.lay", data, size);
    const std::string copy = convfuzz::Path("copy.lay");

    tagMLAYOUT multi{};
    HVInitMLayout(nullptr, &multi);
    if (HVReadLayoutFile(nullptr, path.c_str(), &multi) == 0) {
        HVCheckMLayout(nullptr, &multi, 0);
        for (int32_t i = 0; i < multi.count; ++i)
            HVCalcItemPosition(nullptr, &multi.entries[i].layout, 1, 1);
        if (HVWriteLayoutFile(nullptr, copy.c_str(), &multi) == 0) {
            tagMLAYOUT again{};
            HVInitMLayout(nullptr, &again);
            HVReadLayoutFile(nullptr, copy.c_str(), &again);
            HVFreeMLayout(nullptr, &again);
        }
    }
    HVFreeMLayout(nullptr, &multi);

    for (int flags : {0, HV_READ_FAIL_ON_BAD_LINE | HV_READ_VERSION_ANYWHERE}) {
        tagLAYOUT single{};
        if (HVReadSingleLayoutFileAs(nullptr, path.c_str(), &single, flags) == 0) {
            HVCheckLayout(nullptr, &single, 0);
            if (flags == 0) HVWriteOldLayoutFile(nullptr, copy.c_str(), &single);
        }
        HVFreeLayItems(nullptr, &single);
    }
    return 0;
}
