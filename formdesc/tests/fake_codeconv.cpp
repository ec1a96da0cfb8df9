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
//
// Armed with "glibc" (the record editor's tests), it converts for real
// through glibc's iconv instead: the keywords name glibc code sets ("sjisms"
// CP932, "sjis" SHIFT_JIS, "S90" EUC-JP, "U90" EUC-JP-MS, "UCS2" UCS-2
// big-endian, "JIS" ISO-2022-JP); any other keyword fails at iconv_open. A
// character without an equivalent becomes the library's substitute, as the
// real one does: U+FF3F toward UCS-2 and '_' toward the others (in the
// single-byte mode of JIS).
#include <dlfcn.h>

#include <cerrno>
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
    void* glibc = nullptr;  // glibc's descriptor in the "glibc" mode
};

// glibc's own iconv, reached through libc's handle: this library's exports
// carry the same names.
struct Glibc {
    void* (*open)(const char*, const char*) = nullptr;
    std::size_t (*convert)(void*, char**, std::size_t*, char**, std::size_t*) = nullptr;
    int (*close)(void*) = nullptr;
    Glibc() {
        void* libc = dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD);
        if (!libc) return;
        open = reinterpret_cast<decltype(open)>(dlsym(libc, "iconv_open"));
        convert = reinterpret_cast<decltype(convert)>(dlsym(libc, "iconv"));
        close = reinterpret_cast<decltype(close)>(dlsym(libc, "iconv_close"));
    }
};

const Glibc& GlibcIconv() {
    static const Glibc g;
    return g;
}

const char* GlibcName(const std::string& keyword) {
    static const std::map<std::string, const char*> names = {
        {"sjisms", "CP932"},  {"sjis", "SHIFT_JIS"}, {"S90", "EUC-JP"},
        {"U90", "EUC-JP-MS"}, {"UCS2", "UCS-2BE"},   {"JIS", "ISO-2022-JP"}};
    auto it = names.find(keyword);
    return it == names.end() ? nullptr : it->second;
}

// Bytes of the input character at p in the code set of a keyword.
std::size_t CharLength(const std::string& from, const unsigned char* p, std::size_t left) {
    std::size_t n = 1;
    if (from == "UCS2" || from == "JIS") {
        n = 2;
    } else if (from == "S90" || from == "U90") {
        n = p[0] == 0x8F ? 3 : p[0] >= 0x80 ? 2 : 1;
    } else if ((p[0] >= 0x81 && p[0] <= 0x9F) || (p[0] >= 0xE0 && p[0] <= 0xFC)) {
        n = 2;
    }
    return n < left ? n : left;
}

std::intptr_t GlibcConvert(Descriptor* d, const char** in, std::size_t* in_left, char** out,
                           std::size_t* out_left) {
    const bool ucsTarget = d->to == "UCS2";
    std::intptr_t substituted = 0;
    while (*in_left > 0) {
        char* src = const_cast<char*>(*in);
        std::size_t r = GlibcIconv().convert(d->glibc, &src, in_left, out, out_left);
        *in = src;
        if (r != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) {
            g_error = 7;
            return -1;
        }
        if (errno != EILSEQ) {
            g_error = 50;
            return -1;
        }
        // No equivalent: the substitute (in single-byte mode for JIS), and
        // on with the next character.
        if (d->to == "JIS") GlibcIconv().convert(d->glibc, nullptr, nullptr, out, out_left);
        const std::size_t need = ucsTarget ? 2 : 1;
        if (*out_left < need) {
            g_error = 7;
            return -1;
        }
        if (ucsTarget) {
            *(*out)++ = static_cast<char>(0xFF);
            *(*out)++ = 0x3F;
        } else {
            *(*out)++ = '_';
        }
        *out_left -= need;
        std::size_t skip =
            CharLength(d->from, reinterpret_cast<const unsigned char*>(*in), *in_left);
        *in += skip;
        *in_left -= skip;
        ++substituted;
    }
    return substituted;
}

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
    if (g_armed["glibc"]) {
        const char* glibcTo = GlibcName(to);
        const char* glibcFrom = GlibcName(from);
        void* cd = glibcTo && glibcFrom && GlibcIconv().open ? GlibcIconv().open(glibcTo, glibcFrom)
                                                             : reinterpret_cast<void*>(-1);
        if (cd == reinterpret_cast<void*>(-1)) {
            g_error = 22;
            return -1;
        }
        return reinterpret_cast<std::intptr_t>(new Descriptor{to, from, nullptr, cd});
    }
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
    auto* d = reinterpret_cast<Descriptor*>(cd);
    if (d->glibc) GlibcIconv().close(d->glibc);
    delete d;
    return 0;
}

FAKE_EXPORT std::intptr_t iconv(std::intptr_t cd, const char** in, std::size_t* in_left, char** out,
                                std::size_t* out_left) {
    auto* d = reinterpret_cast<Descriptor*>(cd);
    if (!in || !*in) {
        ++g_count["reset"];
        return 0;
    }
    if (d->glibc) return GlibcConvert(d, in, in_left, out, out_left);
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
