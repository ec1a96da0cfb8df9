// Stand-in for the general and the query user-exit libraries: hands every
// item it is given back unchanged, so the engine converts it as usual. It
// keeps the input length of each item from the job block its initialisation
// receives (the block is freed after the call).
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The parts of the engine's exit job block this exit reads.
struct Item {
    int32_t number;
    unsigned char layItem[156];  // the layout item, its input length at offset 84
};
struct LayoutInfo {
    char layoutName[9];
    char recordName[31];
    int32_t options[11];
    int32_t totalItems;
    Item* items;
};
struct JobBlock {
    void* owner;
    char currentDir[260];
    int32_t codeMode;
    int32_t fileMode;
    char layoutFile[260];
    LayoutInfo* layout;
};

std::vector<int32_t> g_lengths;

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int HVPext_init(int32_t mode, void* block) {
    if (mode != 2 || block == nullptr) return 1;
    const LayoutInfo* layout = static_cast<JobBlock*>(block)->layout;
    g_lengths.assign(static_cast<size_t>(layout->totalItems), 0);
    for (int32_t k = 0; k < layout->totalItems; ++k) {
        std::memcpy(&g_lengths[static_cast<size_t>(k)], layout->items[k].layItem + 84, 4);
    }
    return 0;
}

__attribute__((visibility("default"))) int HVPext(int32_t item, const unsigned char* input,
                                                  unsigned char* output, unsigned char* errorMap,
                                                  unsigned char* flags) {
    (void)errorMap;
    *flags = 0;
    if (item < 0 || static_cast<size_t>(item) >= g_lengths.size()) return 0;
    std::memcpy(output, input, static_cast<size_t>(g_lengths[static_cast<size_t>(item)]));
    return 0;
}

__attribute__((visibility("default"))) void HVPext_fin() {
    g_lengths.clear();
}

}  // extern "C"
