// The own arithmetic and tables against Python's codecs: shift_jis and
// euc_jp over every JIS X 0208 character, cp500 for the EBCDIC table of
// variants 2 and 3. Skipped with a message when python3 is not at hand.
#include <cstdio>
#include <map>

#include "hostcode_test.h"

namespace {

// Runs a python3 program and returns its standard output; false when
// python3 cannot be run.
bool Python(const std::string& program, std::string* out) {
    std::string cmd = "python3 -c '" + program + "' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return false;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out->append(buf, n);
    return pclose(p) == 0 && !out->empty();
}

// Every JIS X 0208 character that both codecs know: "EUC SJIS" in hex.
const char* kJisProgram = R"PY(
for r in range(0x21, 0x7F):
    for c in range(0x21, 0x7F):
        e = bytes([r | 0x80, c | 0x80])
        try:
            ch = e.decode("euc_jp")
            s = ch.encode("shift_jis")
        except UnicodeError:
            continue
        if len(s) == 2 and s.decode("shift_jis") == ch:
            print(e.hex(), s.hex())
)PY";

std::string Unhex(const std::string& h) {
    std::string s;
    for (size_t i = 0; i + 1 < h.size(); i += 2)
        s += static_cast<char>(std::stoi(h.substr(i, 2), nullptr, 16));
    return s;
}

TEST(HostPeer, JisX0208AgainstPythonCodecs) {
    std::string out;
    if (!Python(kJisProgram, &out)) GTEST_SKIP() << "python3 with its CJK codecs is not at hand";
    std::map<std::uint16_t, bool> moved;  // host codes the exception table sends elsewhere
    for (int i = 0; i < hostcode::kvf_exception_count(); ++i) {
        std::uint16_t kvf, jis;
        hostcode::kvf_exception_pair(i, &kvf, &jis);
        moved[kvf] = true;
    }
    int count = 0, failures = 0;
    size_t pos = 0;
    while (pos < out.size()) {
        size_t eol = out.find('\n', pos);
        std::string line = out.substr(pos, eol - pos);
        pos = eol == std::string::npos ? out.size() : eol + 1;
        if (line.size() != 9) continue;
        std::string euc = Unhex(line.substr(0, 4)), sjis = Unhex(line.substr(5, 4));
        ++count;
        Converted a = Convert(hostcode::sjistoeuc, sjis, 2, 0x12);
        Converted b = Convert(hostcode::euctosjis, euc, 2, 0x12);
        bool ok = a.result == 0 && a.text == euc && b.result == 0 && b.text == sjis;
        std::uint16_t host = static_cast<std::uint16_t>(static_cast<unsigned char>(euc[0]) << 8 |
                                                        static_cast<unsigned char>(euc[1]));
        if (!moved.count(host)) {
            Converted c = Convert(ebkvftosjis, euc, 2, 2);
            ok = ok && c.result == 0 && c.text == sjis;
        }
        if (!ok && ++failures <= 5) ADD_FAILURE() << "EUC " << Hex(euc) << " SJIS " << Hex(sjis);
    }
    EXPECT_EQ(failures, 0);
    EXPECT_GT(count, 6800);  // the codecs know the whole repertoire
}

TEST(HostPeer, EbcdicVariantTwoAgainstCp500) {
    std::string out;
    if (!Python("import sys; sys.stdout.write(bytes(range(256)).decode(\"cp500\").encode("
                "\"utf-16-le\").hex())",
                &out))
        GTEST_SKIP() << "python3 is not at hand";
    ASSERT_EQ(out.size(), 256u * 4);
    const unsigned char* t = hostcode::ebcdic_to_pc(2);
    for (int b = 0x40; b < 256; ++b) {
        if (t[b] == 0xFF || b == 0x6A) continue;  // 0x6A is "|" here, a broken bar in cp500
        int u = std::stoi(out.substr(static_cast<size_t>(b) * 4 + 2, 2) +
                              out.substr(static_cast<size_t>(b) * 4, 2),
                          nullptr, 16);
        EXPECT_EQ(u, t[b]) << "EBCDIC " << b;
    }
}

}  // namespace
