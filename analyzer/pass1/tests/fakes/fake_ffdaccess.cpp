// Test double of the described-file access library: a "file definition" is
// a text file, one record per line:
//   HD <kind letter>          header
//   FL <name>                 record format
//   IT|IG|RT|RG|MT|XT|XG <name> <depth> <type> <sign> <digits> <decimals> <length> <occurs>
//                             <binary kind> [<redefined name>]
//   EX|ET <long name>         long names
//   EN                        end
// A file whose first line is NOTFFD is not a file definition.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "filedef/ffdaccess.h"

namespace {

std::vector<std::string> g_lines;
size_t g_next = 0;

unsigned char Ebcdic(char c) {
    if (c >= 'A' && c <= 'I') return static_cast<unsigned char>(0xC1 + (c - 'A'));
    if (c >= 'J' && c <= 'R') return static_cast<unsigned char>(0xD1 + (c - 'J'));
    if (c >= 'S' && c <= 'Z') return static_cast<unsigned char>(0xE2 + (c - 'S'));
    return 0x40;
}

void Put16(unsigned char* p, int v) {
    int16_t x = static_cast<int16_t>(v);
    std::memcpy(p, &x, 2);
}

void Name(unsigned char* p, const std::string& s, size_t n) {
    std::memset(p, ' ', n);
    std::memcpy(p, s.data(), s.size() < n ? s.size() : n);
}

}  // namespace

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

FAKE_EXPORT int32_t fivlffd(FfdFileBlock*) {
    return 3;
}

FAKE_EXPORT int32_t fiopffd(FfdFileBlock* b) {
    std::ifstream in(b->fileName ? b->fileName : "");
    if (!in) return -8;
    g_lines.clear();
    g_next = 0;
    for (std::string l; std::getline(in, l);) g_lines.push_back(l);
    if (!g_lines.empty() && g_lines[0] == "NOTFFD") return -6;
    b->definitionKind = 2;
    return 1;
}

FAKE_EXPORT int32_t firdffd(FfdFileBlock* b) {
    if (g_next >= g_lines.size()) return 0;
    std::istringstream in(g_lines[g_next++]);
    std::string kind;
    in >> kind;
    auto* r = b->recordArea;
    std::memset(r, 0, 200);
    Put16(r, 100);
    r[2] = Ebcdic(kind[0]);
    r[3] = Ebcdic(kind[1]);
    if (kind == "HD") {
        std::string k;
        in >> k;
        r[62] = Ebcdic(k[0]);
    } else if (kind == "FL" || kind == "FR") {
        std::string n;
        in >> n;
        Name(r + 20, n, 8);
    } else if (kind == "EX" || kind == "ET") {
        std::string n;
        in >> n;
        Name(r + 8, n, 92);
    } else if (kind != "EN") {
        std::string name, type, sign, redef;
        int depth, digits, decimals, length, occurs, binary;
        in >> name >> depth >> type >> sign >> digits >> decimals >> length >> occurs >> binary >>
            redef;
        Name(r + 20, name, 8);
        Put16(r + 30, length);
        r[32] = static_cast<unsigned char>(binary);
        r[33] = Ebcdic(type[0]);
        r[34] = sign == "S" ? 0xE2 : 0x40;
        r[35] = static_cast<unsigned char>(decimals);
        r[36] = static_cast<unsigned char>(depth);
        Put16(r + 54, digits);
        Put16(r + 58, occurs);
        if (!redef.empty()) Name(r + 84, redef, 8);
    }
    return 1;
}

FAKE_EXPORT int32_t fissffd(FfdFileBlock*) {
    return 1;
}
FAKE_EXPORT int32_t ficlffd(FfdFileBlock*) {
    return 1;
}
FAKE_EXPORT int32_t ficnffd(FfdFileBlock*) {
    return 1;
}
