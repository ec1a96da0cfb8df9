// The message texts of the XML library, looked up by number. Each message
// library builds this file with its own table (MESSAGE_TEXTS names it).
//
// The library exports one function: XmlMessageText(number) gives the text
// of a number as UTF-8, or null when the number has no text.
#include <algorithm>
#include <iterator>

namespace {

struct Entry {
    unsigned id;
    const char* text;
};

constexpr Entry kMessages[] = {
#include MESSAGE_TEXTS
};

constexpr bool sorted() {
    for (std::size_t i = 1; i < std::size(kMessages); ++i) {
        if (kMessages[i - 1].id >= kMessages[i].id) return false;
    }
    return true;
}
static_assert(sorted(), "message numbers must ascend");

}  // namespace

extern "C" __attribute__((visibility("default"))) const char* XmlMessageText(unsigned id) {
    const Entry* end = std::end(kMessages);
    const Entry* e = std::lower_bound(std::begin(kMessages), end, id,
                                      [](const Entry& a, unsigned b) { return a.id < b; });
    return (e != end && e->id == id) ? e->text : nullptr;
}
