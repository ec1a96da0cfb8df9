// Helpers of the item and code conversion tests: contexts by table index,
// byte strings written as hex, and one call per conversion.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "convcodes/itemconvert.h"

namespace codestest {

using Bytes = std::vector<uint8_t>;

// Spaces are dropped before the digits are paired, so "41 C3A9" gives the three bytes 41, C3 and
// A9. A last digit without a partner is ignored.
inline Bytes Hex(const std::string& hex) {
    Bytes out;
    std::string digits;
    for (char c : hex) {
        if (c != ' ') digits += c;
    }
    for (size_t i = 0; i + 1 < digits.size(); i += 2) {
        out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    }
    return out;
}

inline Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Upper case without spaces; expected strings must be written the same way because they are
// compared as text.
inline std::string ToHex(const Bytes& b) {
    static const char* d = "0123456789ABCDEF";
    std::string s;
    for (uint8_t c : b) {
        s += d[c >> 4];
        s += d[c & 15];
    }
    return s;
}

struct ContextDeleter {
    void operator()(CodeConvContext* c) const { FreeCodeConvContext(c); }
};
using ContextPtr = std::unique_ptr<CodeConvContext, ContextDeleter>;

// The result is empty when no context could be created, so callers test it first. The table and
// code names are optional and stay null unless given.
inline ContextPtr MakeContext(int32_t in, int32_t out, const char* table = nullptr,
                              const char* inName = nullptr, const char* outName = nullptr,
                              CodeConvError* error = nullptr) {
    CodeConvRequest req{};
    req.inIndex = in;
    req.outIndex = out;
    req.inCodeName = inName;
    req.outCodeName = outName;
    req.userTablePath = table;
    // Stands in when the caller passes no error block, so the creation call gets a valid address
    // either way.
    CodeConvError scratch{};
    return ContextPtr(CreateCodeConvContext(&req, error ? error : &scratch));
}

// After ConvertChars, out holds just the written bytes and errorMap one byte for each input byte.
struct CharResult {
    int32_t bits;
    Bytes out;
    Bytes errorMap;
};

// Checks the capacity itself, so its callers need no guard of their own. The spare bytes behind
// both buffers also give them storage when the capacity or the input is empty.
inline CharResult ConvertChars(const CodeConvContext* ctx, const CharItemDesc& desc,
                               const Bytes& in, int32_t capacity) {
    CharResult r;
    r.out.assign(static_cast<size_t>(capacity) + 4, 0xEE);
    r.errorMap.assign(in.size() + 1, 0xEE);
    int32_t len = capacity;
    r.bits = ConvertCharacterItem(ctx, &desc, static_cast<int32_t>(in.size()), in.data(), &len,
                                  r.out.data(), r.errorMap.data());
    EXPECT_EQ(r.out[static_cast<size_t>(capacity)], 0xEE) << "wrote past the capacity";
    r.out.resize(static_cast<size_t>(len));
    r.errorMap.resize(in.size());
    return r;
}

// A writable scratch folder for one test.
std::string ScratchFolder();
// Writes bytes to a file in the scratch folder and returns its path.
std::string WriteScratchFile(const std::string& name, const std::string& bytes);

}  // namespace codestest
