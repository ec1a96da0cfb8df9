// Shared set-up of the host-code tests: a private registry store, so that
// no test sees the machine's settings, and byte-string helpers.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "formdesc/hostcode.h"
#include "platform/registry.h"
#include "testsupport/scratch_folder.h"

// Gives the tests one call, Convert, that runs a host-code converter and returns its result with
// the bytes it wrote; B builds byte strings and Hex prints them. Convert calls PrivateRegistry
// first, whose static initialiser makes the folder and redirects the registry on the first call
// only.
inline std::string PrivateRegistry() {
    static std::string folder = [] {
        std::string f = testsupport::KeptScratchFolder("hcreg");
        plat::registry_set_folder(f);
        return f;
    }();
    return folder;
}

inline std::string B(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

inline std::string Hex(const std::string& s) {
    static const char* d = "0123456789ABCDEF";
    std::string h;
    // Unsigned, so that a byte such as 0x81 yields the digits 8 and 1 and not a negative index.
    for (unsigned char c : s) {
        if (!h.empty()) h += ' ';
        h += d[c >> 4];
        h += d[c & 15];
    }
    return h;
}

struct Converted {
    int result;
    std::string text;
};

inline Converted Convert(hostcode::Converter f, const std::string& src, int mode, int kind,
                         const char* sub1 = "_", const char* sub2 = "\x81\x51",
                         int engine = kEngineOwnTables, int capacity = 256) {
    PrivateRegistry();
    std::string out(static_cast<size_t>(capacity) + 8, '\x77');
    // If a converter succeeds without setting n, the -5 turns into a huge length and the text
    // shows the whole buffer, guard bytes included.
    std::int32_t n = -5;
    int r = f(reinterpret_cast<const unsigned char*>(src.data()),
              static_cast<std::int32_t>(src.size()), reinterpret_cast<unsigned char*>(out.data()),
              capacity, &n, static_cast<std::uint16_t>(mode), static_cast<std::uint8_t>(kind), sub1,
              sub2, static_cast<std::uint8_t>(engine));
    // Nothing may land behind the capacity.
    EXPECT_EQ(out.substr(static_cast<size_t>(capacity)), std::string(8, '\x77'));
    return {r, r >= 0 ? out.substr(0, static_cast<size_t>(n)) : std::string()};
}
