// Character item conversion between the code sets, with the item's input and
// output forms, substitutes, low values and truncation.
#include <gtest/gtest.h>

#include <cstdio>
#include <array>
#include <map>
#include <sstream>
#include <string>

#include "test_support.h"

using namespace codestest;

namespace {

// Descriptor of the rows below: the defaults of a fixed X item.
struct Item {
    // In the rows below, input form 2 ends the item at its first zero byte. Output form 0 gives
    // only the text without its trailing spaces, 1 pads with spaces to the capacity, and 2 adds a
    // terminating zero.
    int32_t inputForm = 1;
    int32_t outputForm = 1;
    int32_t natIn = 0, natOut = 0;
    int32_t lowValue = 0;
    // Two hex bytes each. With 0000 the output code's own substitute is used, which is why the
    // undefined EBCDIC byte 41 becomes 5F toward ASCII, while sub1 3F00 makes it 3F.
    const char* sub1 = "0000";
    const char* sub2 = "0000";
    int32_t singleByteIn = 0, noSingleShift = 0, nulEnded = 0;

    // Both substitute strings must hold at least four hex digits, because their first two bytes
    // are indexed without a length check. Fields that are not set here stay zero through the
    // braces.
    CharItemDesc Desc() const {
        CharItemDesc d{};
        Bytes s1 = Hex(sub1), s2 = Hex(sub2);
        d.substitute1[0] = s1[0];
        d.substitute1[1] = s1[1];
        d.substitute2[0] = s2[0];
        d.substitute2[1] = s2[1];
        d.lowValueRule = lowValue;
        d.inputForm = inputForm;
        d.outputForm = outputForm;
        d.nationalInput = natIn;
        d.nationalOutput = natOut;
        d.singleByteInput = singleByteIn;
        d.noSingleShift = noSingleShift;
        d.nulEndedInput = nulEnded;
        return d;
    }
};

Item Csv() {
    Item i;
    i.outputForm = 0;
    return i;
}
// National items hold double-byte characters only, so JIS needs no escapes: 889F becomes the bare
// 3021, where a text item would get 1B2442 before it and 1B284A after it.
Item National() {
    Item i = Csv();
    i.natIn = i.natOut = 1;
    return i;
}

struct Case {
    const char* name;
    int32_t in, out;
    Item item;
    const char* input;  // hex
    int32_t capacity;
    const char* expect;  // hex
    // 0 is a clean conversion, 1 a truncated one and 2 one with a substitute.
    int32_t bits;
    // One map byte for each input byte. The first byte of a character that failed carries the
    // number of input bytes it took: C3A941 toward EBCDIC gives 020000, since C3A9 failed as a
    // pair and 41 converted.
    const char* errorMap;  // hex, or null when not checked
};

// The item is taken by value, so each row changes its own copy. The plain function pointer accepts
// only lambdas without captures.
Item With(Item i, void (*f)(Item&)) {
    f(i);
    return i;
}

// Where room is short, whole units decide the result. Two kanji toward JIS in 8 bytes give one:
// the escape takes 3, the kanji 2 and the escape back 3, so the second is dropped and bit 1 is
// set. UCS-2 in 7 bytes fills 6 and also reports 1, and a C string of 2 characters in 2 bytes
// loses its terminating zero with the same bit.
const Case kCases[] = {
    // Single-byte code sets.
    {"ascii to ebcdic, fixed", 0, 2, Item{}, "41422020", 5, "C1C2404040", 0, nullptr},
    {"ascii to ebcdic, csv field", 0, 2, Csv(), "41422020", 5, "C1C2", 0, nullptr},
    {"ebcdic to ascii, undefined byte", 2, 0, Csv(), "C1C24B41", 8, "41422E5F", 2, "00000001"},
    {"item substitute", 2, 0, With(Csv(), [](Item& i) { i.sub1 = "3F00"; }), "41C1", 8, "3F41",
     2, "0100"},
    {"truncated", 0, 0, Csv(), "4142434445", 3, "414243", 1, nullptr},
    {"c string output", 0, 0, With(Csv(), [](Item& i) { i.outputForm = 2; }), "4142", 3,
     "414200", 0, nullptr},
    {"c string output without room", 0, 0, With(Csv(), [](Item& i) { i.outputForm = 2; }), "4142",
     2, "4142", 1, nullptr},
    {"c string input", 0, 0, With(Csv(), [](Item& i) { i.inputForm = 2; }), "41004243", 8, "41",
     0, nullptr},
    {"nul-ended input", 0, 0, With(Csv(), [](Item& i) { i.nulEnded = 1; }), "41420043", 8, "4142",
     0, nullptr},
    // Unicode.
    {"ascii to ucs-2 le, padded", 0, 3, Item{}, "4162", 6, "410062002000", 0, nullptr},
    {"ascii to ucs-2 be, odd capacity", 0, 6, Item{}, "41", 7, "00410020002000", 1, nullptr},
    {"ascii to utf-8", 0, 8, Csv(), "4162", 8, "4162", 0, nullptr},
    {"ascii to utf-8 padded", 0, 8, Item{}, "41", 3, "412020", 0, nullptr},
    // U+00A1-U+00FF have no single byte in Shift-JIS, EUC or JIS (0xE9 would be
    // read as a lead byte): an error and the substitute.
    {"utf-8 to sjis, no code for e-acute", 8, 0, Csv(), "C3A941", 8, "5F41", 2, "020000"},
    {"ucs-2 be to euc, no code for yen sign", 6, 1, Csv(), "00A50041", 8, "5F41", 2, "02000000"},
    {"ucs-2 le to jis, no code for u-umlaut", 3, 4, Csv(), "FC004100", 8, "5F41", 2, "02000000"},
    {"utf-8 to ebcdic, no code for e-acute", 8, 2, Csv(), "C3A941", 8, "6DC1", 2, "020000"},
    {"ucs-2 le to ebcdic", 3, 2, Csv(), "E9004100", 8, "6DC1", 2, "02000000"},
    {"ucs-2 be trailing spaces", 6, 0, Item{}, "004100200020", 2, "4120", 0, nullptr},
    {"utf-8 bad continuation", 8, 0, Csv(), "C328", 8, "5F28", 2, "0100"},
    {"utf-8 cut off", 8, 0, Csv(), "41E381", 8, "415F", 2, "000200"},
    {"ucs output substitute", 2, 6, Csv(), "41C1", 8, "005F0041", 2, nullptr},
    {"national ucs substitute of the item", 0, 6,
     With(National(), [](Item& i) { i.sub2 = "25A0"; }), "889F", 8, "25A0", 2, nullptr},
    {"ucs to latin-1", 6, 14, Csv(), "00E93042", 8, "E95F5F", 2, "00000101"},
    // Japanese code sets.
    {"sjis to euc", 0, 1, Csv(), "41889F42", 8, "41B0A142", 0, nullptr},
    {"euc to sjis", 1, 0, Csv(), "B0A1", 8, "889F", 0, nullptr},
    {"sjis to jis text", 0, 4, Csv(), "41889F42", 16, "411B244230211B284A42", 0, nullptr},
    {"sjis to jis, shift kept in room", 0, 4, Csv(), "889F889F", 8, "1B244230211B284A", 1,
     nullptr},
    {"jis text to sjis", 4, 0, Csv(), "1B2442302130221B284A41", 8, "889F88A041", 0, nullptr},
    {"jis ascii designation", 4, 1, Csv(), "1B244230211B284241", 8, "B0A141", 0, nullptr},
    {"jis rest of escapes only", 4, 0, Csv(), "411B2442", 1, "41", 0, nullptr},
    {"sjis to jis national", 0, 4, National(), "889F", 4, "3021", 0, nullptr},
    {"euc national three-byte", 1, 1, National(), "A22F", 4, "A22F", 0, nullptr},
    {"euc three-byte text", 1, 1, Csv(), "8FA2AF41", 8, "8FA2AF41", 0, nullptr},
    {"euc three-byte to sjis", 1, 0, Csv(), "8FA2AF", 8, "5F", 2, "030000"},
    {"katakana to euc", 0, 1, Csv(), "B1", 4, "8EB1", 0, nullptr},
    {"katakana to euc jis8", 0, 1, With(Csv(), [](Item& i) { i.noSingleShift = 1; }), "B1", 4,
     "B1", 0, nullptr},
    {"euc katakana to sjis", 1, 0, Csv(), "8EB1", 4, "B1", 0, nullptr},
    {"euc jis8 input", 1, 0, With(Csv(), [](Item& i) { i.singleByteIn = 1; }), "B141", 4, "B141",
     0, nullptr},
    {"cut-off double byte", 0, 1, Csv(), "4188", 8, "415F", 2, "0001"},
    {"national odd length", 0, 1, National(), "889F41", 8, "B0A1", 0, nullptr},
    {"national output of a single byte", 0, 1,
     With(Csv(), [](Item& i) { i.natOut = 1; }), "41", 8, "5F5F", 2, "01"},
    {"national output padded", 0, 1, With(National(), [](Item& i) { i.outputForm = 1; }),
     "889F", 6, "B0A120202020", 0, nullptr},
    // Low values.
    {"null, csv", 0, 2, With(Csv(), [](Item& i) { i.lowValue = 2; }), "0000", 4, "", 0, nullptr},
    {"null, fixed", 0, 2, With(Item{}, [](Item& i) { i.lowValue = 2; }), "0000", 4, "00000000", 0,
     nullptr},
    {"null, c item", 0, 2, With(Item{}, [](Item& i) { i.lowValue = 2, i.outputForm = 2; }),
     "0000", 4, "00", 0, nullptr},
    {"null, ucs c item", 0, 6, With(Item{}, [](Item& i) { i.lowValue = 2, i.outputForm = 2; }),
     "00", 4, "0000", 0, nullptr},
    {"empty, fixed", 0, 2, With(Item{}, [](Item& i) { i.lowValue = 1; }), "0000", 3, "404040", 0,
     nullptr},
    {"low value without rule", 0, 0, Csv(), "00", 4, "5F", 2, nullptr},
};

TEST(CharacterItem, Cases) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto ctx = MakeContext(c.in, c.out);
        // A failed assertion returns from the whole test, so the rows after a context that cannot
        // be built are not run.
        ASSERT_TRUE(ctx);
        auto r = ConvertChars(ctx.get(), c.item.Desc(), Hex(c.input), c.capacity);
        // Comparing hex text makes a failure readable, but the expected strings must be written in
        // upper case and without blanks.
        EXPECT_EQ(ToHex(r.out), c.expect);
        EXPECT_EQ(r.bits, c.bits);
        if (c.errorMap) {
            EXPECT_EQ(ToHex(r.errorMap), c.errorMap);
        }
    }
}

TEST(CharacterItem, HostCodesConvertTheirSingleBytesAndUnknownKindsCannot) {
    for (const char* name : {"IBM", "KEIS", "JIPJ", "JIPE"}) {
        SCOPED_TRACE(name);
        // The arguments after the two indexes are the user table's path, the name of the input
        // code and the name of the output code.
        auto ctx = MakeContext(kCodeIndexHost, kCodeIndexAscii, nullptr, name);
        auto r = ConvertChars(ctx.get(), Csv().Desc(), Hex("C18140F1"), 4);
        EXPECT_EQ(r.out, Hex("41612031"));
        EXPECT_EQ(r.bits, 0);
        ctx = MakeContext(kCodeIndexAscii, kCodeIndexHost, nullptr, nullptr, name);
        // 93FA is one double-byte character without a mapping here, and a single 6D replaces it.
        // The five input bytes therefore fit the capacity of four without a truncation bit.
        r = ConvertChars(ctx.get(), Csv().Desc(), Hex("4161 93FA 31"), 4);
        EXPECT_EQ(r.out, Hex("C1816DF1"));
        EXPECT_EQ(r.bits, kItemSubstituted);
    }
    // The item loop may change the kinds of its copy of the context.
    auto base = MakeContext(kCodeIndexAscii, kCodeIndexEbcdic);
    // Only the copy's kind is changed. The base stays ASCII to EBCDIC, so the second check can
    // start from it again.
    CodeConvContext copy = *base;
    copy.out.set.kind = 0;
    auto r = ConvertChars(&copy, Csv().Desc(), Hex("41"), 4);
    EXPECT_EQ(r.bits, kItemCannotConvert);
    copy = *base;
    // Three-byte tables are kept for EUC input, and this context was built for ASCII. The
    // character must end as a substitute and not as a read through a null table.
    copy.in.set.kind = kCodeKindEuc;  // a context without three-byte tables
    r = ConvertChars(&copy, Csv().Desc(), Hex("8FA2AF"), 4);
    EXPECT_EQ(r.bits, kItemSubstituted);
}

TEST(CharacterItem, LongInputsStayInsideTheWorkAreas) {
    // UTF-8 input fills the work area with 32,768 UCS-2 characters; UTF-8
    // output is built from at most 65,534 bytes of UCS-2.
    Bytes in(70000, 'a');
    auto ctx = MakeContext(kCodeIndexUtf8, kCodeIndexUcs2Be);
    auto r = ConvertChars(ctx.get(), Csv().Desc(), in, 200000);
    // 32,768 characters of two bytes each make 65,536, so the work area sets the limit and not the
    // capacity of 200,000.
    EXPECT_EQ(r.out.size(), 65536u);
    EXPECT_EQ(r.bits, kItemTruncated);
    ctx = MakeContext(kCodeIndexAscii, kCodeIndexUtf8);
    r = ConvertChars(ctx.get(), Csv().Desc(), in, 200000);
    // 65,534 bytes of UCS-2 are 32,767 characters, and each 'a' takes one byte in UTF-8.
    EXPECT_EQ(r.out.size(), 32767u);
    EXPECT_EQ(r.bits, kItemTruncated);
    auto a2a = MakeContext(kCodeIndexAscii, kCodeIndexAscii);
    // Padding is not bound by the work areas: ten characters in a fixed item are filled up with
    // spaces to all 70,000 bytes.
    r = ConvertChars(a2a.get(), Item{}.Desc(), Bytes(10, 'a'), 70000);
    EXPECT_EQ(r.out.size(), 70000u);
    EXPECT_EQ(r.out[69999], 0x20);
}

// Every character of JIS X 0208 converts between Shift_JIS, EUC-JP and JIS as
// Python's codecs convert it, in both directions, without a user table.
TEST(CharacterItem, JisX0208MatchesPythonCodecs) {
    // The script's path is relative, so the test has to run from the folder that holds convert.
    // Its error output is dropped, and only the exit status and the text tell whether it worked.
    FILE* p = popen("python3 convert/engine/codes/tests/jis0208.py 2>/dev/null", "r");
    ASSERT_NE(p, nullptr);
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
    int status = pclose(p);
    if (status != 0 || text.empty()) GTEST_SKIP() << "python3 with its CJK codecs is not available";

    struct Pair {
        int32_t in, out;
        int from, to;  // columns: 0 EUC, 1 Shift_JIS, 2 JIS
    };
    // All six directions between the three codes. The first row converts index 1 to index 0,
    // feeding column 0 (EUC) and expecting column 1 (Shift_JIS).
    const Pair pairs[] = {{1, 0, 0, 1}, {0, 1, 1, 0}, {0, 4, 1, 2},
                          {4, 0, 2, 1}, {1, 4, 0, 2}, {4, 1, 2, 0}};
    std::istringstream lines(text);
    std::string cols[3];
    std::vector<std::array<Bytes, 3>> chars;
    while (lines >> cols[0] >> cols[1] >> cols[2]) chars.push_back({Hex(cols[0]), Hex(cols[1]), Hex(cols[2])});
    // JIS X 0208 has 6,879 characters, so a list cut short by the script fails here and cannot
    // pass with only a part compared.
    ASSERT_GT(chars.size(), 6800u);
    for (const Pair& pr : pairs) {
        auto ctx = MakeContext(pr.in, pr.out);
        int wrong = 0;
        for (const auto& ch : chars) {
            // The national item keeps escapes out of the JIS column, so a capacity of 2 holds
            // exactly one character in each of the codes.
            auto r = ConvertChars(ctx.get(), National().Desc(), ch[pr.from], 2);
            if (r.out != ch[pr.to] || r.bits != 0) {
                // Only the first five mismatches of a direction are printed in detail. Counting
                // goes on, and the check after the loop reports the total.
                if (++wrong <= 5) {
                    ADD_FAILURE() << pr.in << "->" << pr.out << ": " << ToHex(ch[pr.from]) << " gave "
                                  << ToHex(r.out) << " bits " << r.bits << ", expected "
                                  << ToHex(ch[pr.to]);
                }
            }
        }
        EXPECT_EQ(wrong, 0) << pr.in << "->" << pr.out;
    }
    // A text item with kanji reads back from JIS as the same Shift_JIS.
    Bytes sjis;
    // Every 97th character gives about seventy kanji, each after an 'A', so that JIS has to shift
    // in and out for each one. That makes 1 + 3 + 2 + 3 = 9 bytes a pair, well below the capacity
    // of 4000.
    for (size_t i = 0; i < chars.size(); i += 97) {
        sjis.push_back('A');
        sjis.insert(sjis.end(), chars[i][1].begin(), chars[i][1].end());
    }
    auto toJis = MakeContext(kCodeIndexAscii, kCodeIndexJis);
    auto jis = ConvertChars(toJis.get(), Csv().Desc(), sjis, 4000);
    EXPECT_EQ(jis.bits, 0);
    auto back = MakeContext(kCodeIndexJis, kCodeIndexAscii);
    auto again = ConvertChars(back.get(), Csv().Desc(), jis.out, 4000);
    EXPECT_EQ(again.bits, 0);
    EXPECT_EQ(ToHex(again.out), ToHex(sjis));
}

}  // namespace
