// Stand-in for the masking user-exit library: masks every byte of an item but
// its last four with the input code's asterisk ("*", 0x5C in the EBCDIC
// codes), the usual form of a masked card or account number. An item of only
// masking characters fails its data check (flag 0x40).
#include <cstdint>
#include <cstring>

namespace {

struct FileInfo {
    char fileName[260];
    int32_t code;
};
struct JobBlock {
    void* owner;
    char currentDir[260];
    int32_t codeMode;
    int32_t fileMode;
    char layoutFile[260];
    void* layout;
    char cvTable[260];
    unsigned char amend1[2];
    unsigned char amend2[2];
    FileInfo* input;
};

unsigned char g_star = '*';

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int HVPext2_init(int32_t mode, void* block) {
    if (mode != 2 || block == nullptr) return 1;
    int32_t code = static_cast<JobBlock*>(block)->input->code;
    g_star = (code == 2 || code == 3 || code == 6) ? 0x5C : '*';
    return 0;
}

__attribute__((visibility("default"))) int HVPext2(int32_t item, const unsigned char* input,
                                                   int32_t inputLength, unsigned char* output,
                                                   int32_t* outputLength, unsigned char* errorMap,
                                                   unsigned char* flags) {
    (void)item;
    (void)errorMap;
    *flags = 0;
    int32_t n = inputLength < *outputLength ? inputLength : *outputLength;
    if (n < 0) n = 0;
    std::memcpy(output, input, static_cast<size_t>(n));
    bool allMasked = n > 0;
    for (int32_t k = 0; k < n; ++k) {
        if (input[k] != g_star) allMasked = false;
        if (k < n - 4) output[k] = g_star;
    }
    if (allMasked) *flags = 0x40;
    *outputLength = n;
    return 0;
}

__attribute__((visibility("default"))) void HVPext2_fin() {}

}  // extern "C"
