// Test double of the outside code-conversion library. It copies bytes from
// input to output, and follows a small script so that the tests can watch
// how the host-code layer drives it:
// - a byte 0xFF stops the conversion with error 50 (no equivalent);
// - the pair 0x30 0xC0 stops it with error 50 until the parameter block's
//   word at 56 is 2, and is dropped from then on;
// - a byte 0xFE in the input of a host target counts as substituted
//   (result 1) and becomes the block's substitute byte at 44.
// fake_codeconv_set(name, value) arms failures: "open" (iconv_open fails),
// "ext" (iconv_ext fails with the given error number); fake_codeconv_count
// reports the calls made ("open", "ext", "close", "reset");
// fake_codeconv_reset forgets both, so that each test starts afresh whether
// or not the loader kept the library between tests.
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "platform/globalmem.h"

namespace {

std::map<std::string, int> g_count, g_armed;
int g_error = 0;

struct Descriptor {
    std::string to, from;
    plat::HGlobal block = nullptr;
};

}  // namespace

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

FAKE_EXPORT void fake_codeconv_set(const char* name, int value) {
    g_armed[name] = value;
}

FAKE_EXPORT int fake_codeconv_count(const char* name) {
    return g_count[name];
}

FAKE_EXPORT void fake_codeconv_reset() {
    g_count.clear();
    g_armed.clear();
    g_error = 0;
}

FAKE_EXPORT std::intptr_t iconv_open(const char* to, const char* from) {
    ++g_count["open"];
    g_count[std::string("open:") + to + "<" + from] += 1;
    if (g_armed["open"]) return -1;
    return reinterpret_cast<std::intptr_t>(new Descriptor{to, from});
}

FAKE_EXPORT int iconv_ext(std::intptr_t cd, void* block) {
    ++g_count["ext"];
    if (g_armed["ext"]) {
        g_error = g_armed["ext"];
        return -1;
    }
    reinterpret_cast<Descriptor*>(cd)->block = static_cast<plat::HGlobal>(block);
    return 0;
}

FAKE_EXPORT int iconv_error() {
    return g_error;
}

FAKE_EXPORT int iconv_close(std::intptr_t cd) {
    ++g_count["close"];
    delete reinterpret_cast<Descriptor*>(cd);
    return 0;
}

FAKE_EXPORT std::intptr_t iconv(std::intptr_t cd, const char** in, std::size_t* in_left, char** out,
                                std::size_t* out_left) {
    auto* d = reinterpret_cast<Descriptor*>(cd);
    if (!in || !*in) {
        ++g_count["reset"];
        return 0;
    }
    const unsigned char* block = static_cast<const unsigned char*>(plat::global_lock(d->block));
    plat::global_unlock(d->block);
    std::uint32_t word56;
    std::memcpy(&word56, block + 56, 4);
    bool hostTarget = d->to.rfind("kvf", 0) == 0;
    std::intptr_t substituted = 0;
    while (*in_left > 0) {
        unsigned char b = static_cast<unsigned char>(**in);
        if (b == 0xFF) {
            g_error = 50;
            return -1;
        }
        if (b == 0x30 && *in_left >= 2 && static_cast<unsigned char>((*in)[1]) == 0xC0) {
            if (word56 != 2) {
                g_error = 50;
                return -1;
            }
            *in += 2;
            *in_left -= 2;
            continue;
        }
        if (*out_left == 0) {
            g_error = 7;  // no room
            return -1;
        }
        if (b == 0xFE && hostTarget) {
            b = block[44];
            ++substituted;
        }
        **out = static_cast<char>(b);
        ++*out;
        --*out_left;
        ++*in;
        --*in_left;
    }
    return substituted;
}
