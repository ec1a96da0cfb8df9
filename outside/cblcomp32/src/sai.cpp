/*
 * Builds the records of a structure-analysis file as byte strings, with multi-byte numbers low
 * byte first. An encoder starts with Begin, which writes a four-byte header whose length is still
 * zero, appends its fields through the Put helpers, and passes the string to Finish, which fills
 * the length in. The fields carry no tags, so the order and width of the Put calls are the format
 * itself. No state is kept between calls.
 */
#include "cblcomp32/sai.h"

namespace cblcomp {

namespace {

void Put8(std::string& s, uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
}
void Put16(std::string& s, uint32_t v) {
    Put8(s, v);
    Put8(s, v >> 8);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, v);
    Put16(s, v >> 16);
}
void PutName(std::string& s, const std::string& name) {
    // The length goes into one byte, so a longer name is cut to its first 255 bytes.
    const size_t n = name.size() > 255 ? 255 : name.size();
    Put8(s, static_cast<uint32_t>(n));
    s.append(name, 0, n);
}
// Header with a length filled in by Finish.
std::string Begin(SaiKind kind) {
    std::string s;
    Put16(s, 0);
    Put8(s, kind);
    Put8(s, 0);
    return s;
}
// The length counts the four header bytes too: an item named A takes 45 + 1 + 1 + 2 = 49 bytes, so
// its record starts with 31 00.
std::string Finish(std::string s) {
    s[0] = static_cast<char>(s.size() & 0xFF);
    s[1] = static_cast<char>((s.size() >> 8) & 0xFF);
    return s;
}

}  // namespace

std::string EncodeItem(const SaiItem& item) {
    std::string s = Begin(kSaiItem);
    Put16(s, 0);
    Put32(s, 0);
    Put16(s, 0);
    Put32(s, 0);
    Put8(s, item.flags);
    Put8(s, item.nameKind);
    Put8(s, item.usage);
    Put8(s, item.sign);
    Put8(s, 0);
    uint8_t clauses[6] = {};
    if (item.redefines) clauses[0] |= 0x04;
    if (item.repeats) clauses[1] |= 0x40;
    if (item.signClause) clauses[1] |= 0x02;
    for (uint8_t c : clauses) Put8(s, c);
    Put8(s, item.binaryKind);
    Put8(s, item.level);
    Put32(s, item.length);
    Put8(s, item.digits);
    Put16(s, static_cast<uint16_t>(item.scale));
    Put32(s, item.offset);
    Put32(s, item.offset);
    Put8(s, 0);
    PutName(s, item.name);
    Put16(s, 0);
    return Finish(std::move(s));
}

std::string EncodeOccurs(uint32_t maximum, uint32_t minimum, bool dependingOn) {
    std::string s = Begin(kSaiOccurs);
    Put8(s, dependingOn ? 0x80 : 0);
    Put32(s, maximum);
    Put32(s, minimum);
    Put32(s, 0);
    Put32(s, 0);
    return Finish(std::move(s));
}

std::string EncodeProgram(const std::string& name, uint16_t nesting) {
    std::string s = Begin(kSaiProgram);
    Put8(s, 0);
    Put16(s, 0);
    Put16(s, nesting);
    Put32(s, 0);
    PutName(s, name);
    Put16(s, 0);
    return Finish(std::move(s));
}

}  // namespace cblcomp
