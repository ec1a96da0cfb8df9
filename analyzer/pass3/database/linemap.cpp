// Line maps built from the "->" records of the token stream.
#include "pass3/linemap.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "analyzer/memory.h"
#include "analyzer/passblock.h"

namespace pass3 {

namespace {

// Turns "->" records into an ordered array of entries that tie work lines to member lines, and
// answers lookups in both directions. ParseTokenLine appends records as they come, and the range
// lookups compare neighbouring records, so records must arrive in rising work line order. Member
// names are interned, so entries and queries carry indexes instead of strings. The code counts on
// AnalyzerAlloc returning zeroed memory: copied strings get no terminator written, and a fresh
// map's counters are read without being set.
char* Copy(const std::string& s) {
    char* c = static_cast<char*>(ana::AnalyzerAlloc(s.size() + 1));
    std::memcpy(c, s.data(), s.size());
    return c;
}

// Doubles the capacity, starting at 16, until `needed` fits: capacity 16 with 17 needed gives 32.
// The old array is left to the allocator.
template <typename T>
void Grow(T*& array, int32_t& capacity, int32_t needed) {
    if (needed <= capacity) return;
    int32_t cap = capacity > 0 ? capacity : 16;
    while (cap < needed) cap *= 2;
    // The slot beyond the capacity lets ParseTokenLine store its closing nullptr even when count
    // equals capacity.
    T* grown = static_cast<T*>(ana::AnalyzerAlloc(sizeof(T) * (cap + 1)));
    if (array) std::memcpy(grown, array, sizeof(T) * capacity);
    array = grown;
    capacity = cap;
}

struct FieldReader {
    const char* p;
    void Skip() {
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    }
    // Takes no sign. Without a digit it returns 0 and leaves the cursor where it was.
    int32_t Number() {
        std::string digits;
        while (*p >= '0' && *p <= '9') digits += *p++;
        return digits.empty() ? 0 : static_cast<int32_t>(std::strtol(digits.c_str(), nullptr, 10));
    }
    // A quoted name may hold blanks and loses its quotes; an unquoted one ends at the first blank.
    // The end of the text closes either form.
    std::string Name() {
        std::string s;
        if (*p == '"') {
            ++p;
            while (*p && *p != '"') s += *p++;
            if (*p == '"') ++p;
        } else {
            while (*p && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') s += *p++;
        }
        return s;
    }
};

}  // namespace

LineMap* LineMap::Create(int32_t capacity) {
    auto* map = static_cast<LineMap*>(ana::AnalyzerAlloc(sizeof(LineMap)));
    Grow(map->entries, map->capacity, capacity > 0 ? capacity : 1);
    return map;
}

// Names are appended and not moved to another index, so an index stays valid as the table grows.
int32_t LineMap::Intern(const char* name) {
    for (int32_t i = 0; i < nameCount; ++i)
        if (std::strcmp(names[i], name) == 0) return i;
    Grow(names, nameCapacity, nameCount + 1);
    names[nameCount] = Copy(name);
    return nameCount++;
}

const char* LineMap::NameAt(int32_t index) const {
    return index >= 0 && index < nameCount ? names[index] : nullptr;
}

void LineMap::ParseTokenLine(const char* text) {
    if (!text || std::strncmp(text, "->", 2) != 0) return;
    FieldReader r{text + 2};
    LineMapEntry e{};
    r.Skip();
    e.workLine = r.Number();
    r.Skip();
    e.memberLine = r.Number();
    r.Skip();
    std::string entered = r.Name();
    r.Skip();
    e.direction = r.Number();
    r.Skip();
    std::string left = r.Name();
    r.Skip();
    e.previousLine = r.Number();
    r.Skip();
    if (*r.p) {
        // The first character is taken unseen, so that an opening quote does not end the loop.
        // Text after the next quote is dropped.
        std::string extra(1, *r.p++);
        while (*r.p && *r.p != '"') extra += *r.p++;
        if (*r.p == '"') extra += '"';
        e.extra = Copy(extra);
    }
    e.enteredName = Intern(entered.c_str());
    e.previousName = Intern(left.c_str());
    Grow(entries, capacity, count + 1);
    // Entries are allocated one by one, so pointers handed out by the lookups survive a later
    // growth of the array.
    auto* stored = static_cast<LineMapEntry*>(ana::AnalyzerAlloc(sizeof(LineMapEntry)));
    *stored = e;
    entries[count++] = stored;
    entries[count] = nullptr;
}

const LineMapEntry* LineMap::FindEntry(int32_t line) const {
    for (int32_t i = 0; i < count; ++i) {
        // The last record has no upper bound and answers for whatever no earlier range holds.
        if (i + 1 == count) return entries[i];
        if (entries[i]->workLine <= line && line < entries[i + 1]->workLine) return entries[i];
    }
    return nullptr;
}

int32_t LineMap::Translate(int32_t line) const {
    const LineMapEntry* e = FindEntry(line);
    return e ? e->memberLine - e->workLine + line : -1;
}

int32_t LineMap::SourceLine(int32_t line, const char* source) const {
    if (count == 0) return line;
    int32_t depth = 0, sourceLine = 0, memberLine = 0;
    const LineMapEntry* at = entries[0];
    for (int32_t i = 0; i < count && entries[i]->workLine <= line; ++i) {
        const LineMapEntry* e = entries[i];
        // The first record opens the source itself and so adds no depth. Later, direction 1 goes
        // one level down and other directions come one level back, not below 0.
        if (i > 0 && e->direction == 1) {
            // The record's own line feed ends the line of the COPY.
            if (depth == 0) sourceLine = e->previousLine - 1;
            if (depth == 1) memberLine = e->previousLine - 1;
            ++depth;
        } else if (i > 0 && depth > 0) {
            --depth;
        }
        at = e;
    }
    // Widened to 64 bits before adding, so the sum cannot overflow.
    const int64_t own = static_cast<int64_t>(at->memberLine) + line - at->workLine;
    const char* main = NameAt(entries[0]->enteredName);
    const bool loneMember = source && main && std::strcmp(main, source) != 0;
    return ana::ErrorLineOf(depth, own, loneMember ? 7 : sourceLine, memberLine);
}

int32_t LineMap::GetRecord(int32_t i, int32_t entered[2], int32_t left[2]) const {
    if (i < 0 || i >= count) return -1;
    entered[0] = entries[i]->memberLine;
    entered[1] = entries[i]->enteredName;
    left[0] = entries[i]->previousLine;
    left[1] = entries[i]->previousName;
    return entries[i]->direction;
}

int32_t* LineMap::FindWorkLines(int32_t memberLine, int32_t name) const {
    int32_t n = 0;
    for (int32_t i = 0; i + 1 < count; ++i) {
        const LineMapEntry* e = entries[i];
        if (e->enteredName == name && e->memberLine < memberLine &&
            memberLine <= entries[i + 1]->previousLine)
            ++n;
    }
    if (n == 0) return nullptr;
    auto* out = static_cast<int32_t*>(ana::AnalyzerAlloc(sizeof(int32_t) * (n + 1)));
    n = 0;
    for (int32_t i = 0; i + 1 < count; ++i) {
        const LineMapEntry* e = entries[i];
        if (e->enteredName == name && e->memberLine < memberLine &&
            memberLine <= entries[i + 1]->previousLine)
            out[n++] = e->workLine - e->memberLine + memberLine;
    }
    return out;
}

int32_t LineMap::FindInclusionStart(int32_t name, int32_t line) const {
    int32_t last = -1;
    for (int32_t i = 0; i < count; ++i)
        if (entries[i]->enteredName == name && entries[i]->workLine <= line) last = i;
    int32_t remembered = -1;
    for (int32_t i = last; i >= 0; --i) {
        if (entries[i]->enteredName != name) continue;
        if (entries[i]->memberLine == 1) {
            remembered = entries[i]->workLine;
        } else if (remembered != -1) {
            break;
        }
    }
    return remembered;
}

// Needs an exact match, unlike FindEntry, and takes the first of several equal work lines.
const LineMapEntry* LineMap::FindByWorkLine(int32_t line) const {
    for (int32_t i = 0; i < count; ++i)
        if (entries[i]->workLine == line) return entries[i];
    return nullptr;
}

}  // namespace pass3
