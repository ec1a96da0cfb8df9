// Automation strings. The block holds a 32-bit byte count, the characters and
// two NUL bytes after them (so an odd byte count still ends in a NUL unit).
// The BSTR points just after the count.
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/com/variant.h"

namespace plat {

namespace {

std::atomic<unsigned> g_failCountdown{0};

constexpr std::size_t kPrefix = sizeof(std::uint32_t);
// The largest byte count a BSTR may carry (its prefix is 32-bit; keep room
// for the prefix and the terminator).
constexpr std::size_t kMaxBytes = 0x7FFFFFF0u;

BSTR allocBytes(const void* data, std::size_t bytes) {
    if (bytes > kMaxBytes || ComAllocationFails()) return nullptr;
    auto* block = static_cast<char*>(std::malloc(kPrefix + bytes + 2 + 1));
    if (block == nullptr) return nullptr;
    const std::uint32_t count = static_cast<std::uint32_t>(bytes);
    std::memcpy(block, &count, kPrefix);
    if (data != nullptr) {
        std::memcpy(block + kPrefix, data, bytes);
    } else {
        std::memset(block + kPrefix, 0, bytes);
    }
    std::memset(block + kPrefix + bytes, 0, 3);
    return reinterpret_cast<BSTR>(block + kPrefix);
}

}  // namespace

void ComFailAllocation(unsigned nth) {
    g_failCountdown.store(nth);
}

bool ComAllocationFails() {
    unsigned n = g_failCountdown.load();
    while (n != 0) {
        if (g_failCountdown.compare_exchange_weak(n, n - 1)) return n == 1;
    }
    return false;
}

BSTR SysAllocString(LPCOLESTR text) {
    if (text == nullptr) return nullptr;
    return allocBytes(text, OleStrLen(text) * sizeof(OLECHAR));
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT len) {
    return allocBytes(text, std::size_t{len} * sizeof(OLECHAR));
}

BSTR SysAllocStringByteLen(const char* bytes, UINT len) {
    return allocBytes(bytes, len);
}

void SysFreeString(BSTR bstr) {
    if (bstr != nullptr) std::free(reinterpret_cast<char*>(bstr) - kPrefix);
}

UINT SysStringByteLen(BSTR bstr) {
    if (bstr == nullptr) return 0;
    std::uint32_t count = 0;
    std::memcpy(&count, reinterpret_cast<const char*>(bstr) - kPrefix, kPrefix);
    return count;
}

UINT SysStringLen(BSTR bstr) {
    return SysStringByteLen(bstr) / sizeof(OLECHAR);
}

BOOL SysReAllocStringLen(BSTR* pbstr, const OLECHAR* text, UINT len) {
    if (pbstr == nullptr) return FALSE;
    BSTR fresh = SysAllocStringLen(text, len);
    if (fresh == nullptr) return FALSE;
    SysFreeString(*pbstr);
    *pbstr = fresh;
    return TRUE;
}

BOOL SysReAllocString(BSTR* pbstr, LPCOLESTR text) {
    return SysReAllocStringLen(pbstr, text, static_cast<UINT>(OleStrLen(text)));
}

BSTR SysAllocStringUtf8(std::string_view text) {
    const std::u16string wide = Utf8ToUtf16(text);
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

std::string BstrToUtf8(BSTR bstr) {
    return Utf16ToUtf8(std::u16string_view(bstr ? bstr : u"", SysStringLen(bstr)));
}

void ClearExcepInfo(EXCEPINFO* info) {
    if (info == nullptr) return;
    SysFreeString(info->bstrSource);
    SysFreeString(info->bstrDescription);
    SysFreeString(info->bstrHelpFile);
    std::memset(info, 0, sizeof *info);
}

}  // namespace plat
