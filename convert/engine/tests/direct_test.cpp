// The direct road of data records gives what the item loop gives: records of
// text, zoned and packed items, mostly valid and sometimes not (bad digits,
// zones and signs, low values, characters without a one-byte result, values
// too large for their output), are converted with the road on and off, and
// the outputs, error files and results must be the same. A layout whose items
// all take the road (its records then go from the input straight into the
// output, gaps of the output record included) is tried on an input larger
// than one read of the input, so that a record lies across two.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "convcore/engine.h"
#include "hvcommon/fileio.h"
#include "hvcommon/settings.h"
#include "run.h"
#include "testsupport/common_test.h"
#include "testsupport/text_util.h"

namespace {

using convtest::Crlf;

// One item: its input and output attribute parts (without positions) and
// its flags (check; no conversion; fixed; zero suppress; null mode).
struct ItemForm {
    const char* name;
    char kind;       // 'X' text, 'Z' zoned, 'P' packed: what its input bytes look like
    std::string in;  // attribute;sign, then length;digits;decimals
    int inLength;
    std::string out;
    int outLength;
    std::string outRest;  // digits;decimals of the output
    const char* flags;
};

const ItemForm kItems[] = {
    {"T1", 'X', "X;", 6, "X;", 6, "0;0", ";;;;"},
    {"T2", 'X', "X;", 4, "X;", 7, "0;0", ";;;;"},
    {"Z1", 'Z', "Z;S", 5, "V;LS", 7, "5;0", ";;Y;;"},
    {"Z2", 'Z', "Z;S", 5, "V;LS", 8, "5;2", "Y;;Y;;"},
    {"Z3", 'Z', "Z;", 4, "V;", 6, "4;1", ";;Y;Y;"},
    {"Z4", 'Z', "Z;L", 4, "V;LS", 10, "0;0", ";;;;"},
    {"Z5", 'Z', "Z;T", 3, "V;LS", 6, "3;0", "Y;;Y;;"},
    {"Z6", 'Z', "Z;S", 4, "V;LS", 4, "2;0", ";;Y;;"},
    // Nine digits or more: read eight bytes at a time.
    {"Z8", 'Z', "Z;S", 9, "V;LS", 10, "9;0", ";;Y;;"},
    {"Z9", 'Z', "Z;L", 12, "V;LS", 14, "10;2", "Y;;Y;;"},
    {"P1", 'P', "P;S", 5, "V;LS", 13, "11;2", ";;Y;;"},
    {"P2", 'P', "P;", 3, "V;LS", 10, "5;3", "Y;;Y;;"},
    {"P3", 'P', "P;S", 4, "V;LS", 9, "0;0", "Y;;;;"},
    {"P4", 'P', "P;S", 3, "V;LS", 6, "3;0", ";;Y;;"},
    {"P5", 'P', "P;S", 4, "V;LS", 9, "7;2", "Y;;Y;;"},
    {"P6", 'P', "P;", 3, "V;LS", 5, "4;0", "Y;;Y;;"},
    {"N1", 'X', "X;", 3, "X;", 3, "0;0", ";;;;N"},
    {"N2", 'Z', "Z;S", 3, "V;LS", 5, "3;0", ";;Y;;I"},
    {"Z7", 'Z', "Z;S", 2, "Z;S", 2, "2;0", ";;;;"},
};

// The input digits declared for an item (the zoned and packed forms above).
int InDigits(const ItemForm& f) {
    if (f.kind == 'Z') return f.inLength;
    const std::string name = f.name;
    if (f.kind == 'P')
        return name == "P4" || name == "P6" ? 2 * f.inLength - 2 : 2 * f.inLength - 1;
    return 0;
}

int InDecimals(const ItemForm& f) {
    const std::string name = f.name;
    if (name == "Z2" || name == "Z9" || name == "P1" || name == "P3" || name == "P5") return 2;
    if (name == "Z5") return 1;
    return 0;
}

// The items of a layout: all of them, or those that all take the direct
// road (Z7, zoned into zoned, goes through the item loop).
std::vector<ItemForm> ItemsOf(bool wholeRoad) {
    std::vector<ItemForm> items;
    for (const ItemForm& f : kItems) {
        if (!wholeRoad || std::string(f.name) != "Z7") items.push_back(f);
    }
    return items;
}

// wholeRoad: the items that all take the road, with 2 bytes the layout does
// not write after each one's output.
std::string LayoutText(bool wholeRoad, int* inLength, int* outLength) {
    std::vector<std::string> lines;
    int in = 1, out = 1;
    const int gap = wholeRoad ? 2 : 0;
    for (const ItemForm& f : ItemsOf(wholeRoad)) {
        lines.push_back("ITEM=0;" + std::string(f.name) + "," + f.in + ";" + std::to_string(in) +
                        ";" + std::to_string(f.inLength) + ";" + std::to_string(InDigits(f)) + ";" +
                        std::to_string(InDecimals(f)) + ";," + f.out + ";" + std::to_string(out) +
                        ";" + std::to_string(f.outLength) + ";" + f.outRest + ";," + f.flags +
                        ",;,,");
        in += f.inLength;
        out += f.outLength + gap;
    }
    *inLength = in - 1;
    *outLength = out - 1;
    std::string s =
        "LAYOUT-VER=7\nLAYOUT-NAME=L\nRECORD-NAME=R\nIN-DTYPE=DATA\nOUT-DTYPE=DATA\n"
        "IN-RECLENG=" +
        std::to_string(*inLength) + "\nOUT-RECLENG=" + std::to_string(*outLength) +
        "\nLAYOUT-COUNT=1\nMLAYOUT-NAME=ONE\nCOMP-CONDITION=NONE\nCOMP-MIN=\n"
        "COMP-MAX=\nMIN-RECLENG=" +
        std::to_string(*inLength) + "\nMOUT-RECLENG=" + std::to_string(*outLength) +
        "\nITEM-COUNT=" + std::to_string(lines.size()) + "\n";
    for (const std::string& line : lines) s += line + "\n";
    return Crlf(s);
}

// Records whose items are mostly valid in the input code (zone of its zero,
// zone of a sign), with now and then a byte of anything.
// With plainEvery, every plainEvery-th record holds only digits of the zero
// zone and small packed numbers with a positive (or no) sign.
std::string Records(const std::vector<ItemForm>& items, int count, uint8_t zeroZone,
                    uint8_t textLow, uint8_t textHigh, int plainEvery = 0) {
    std::mt19937 random(20261216);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::string data;
    for (int r = 0; r < count; ++r) {
        const bool plain = plainEvery > 0 && r % plainEvery == 0;
        for (const ItemForm& f : items) {
            std::string bytes;
            const bool lowValues = pick(12) == 0 && !plain;
            for (int i = 0; i < f.inLength; ++i) {
                uint8_t b;
                if (plain) {
                    // Small numbers: none too large for its output.
                    const bool last = i == f.inLength - 1;
                    const uint8_t sign = f.in[2] == 'S' ? 0x0C : 0x0F;
                    const bool tens = i == f.inLength - 2;  // zoned: a decimal may go
                    const int digit = f.kind == 'X' || (f.kind == 'Z' ? tens : last) ? pick(10) : 0;
                    b = static_cast<uint8_t>(f.kind == 'P' ? (last ? digit << 4 | sign : 0)
                                                           : zeroZone | digit);
                } else if (f.kind == 'X') {
                    b = static_cast<uint8_t>(textLow + pick(textHigh - textLow + 1));
                    if (pick(6) == 0) b = zeroZone;  // the blank or zero zone
                } else if (f.kind == 'Z') {
                    b = static_cast<uint8_t>(zeroZone | (pick(3) == 0 ? 0 : pick(10)));
                    if (i == f.inLength - 1 || i == 0) {
                        const uint8_t zones[] = {zeroZone, 0xC0, 0xD0, 0x70, 0xB0};
                        b = static_cast<uint8_t>(zones[pick(5)] | (pick(2) == 0 ? 0 : pick(10)));
                    }
                } else {
                    b = static_cast<uint8_t>(pick(10) << 4 | pick(10));
                    if (pick(2) == 0) b = 0;  // leading zeros, zero values
                    if (i == f.inLength - 1) {
                        const uint8_t signs[] = {0x0C, 0x0D, 0x0F, 0x0B, 0x0A};
                        b = static_cast<uint8_t>((pick(2) == 0 ? 0 : pick(10)) << 4 |
                                                 signs[pick(5)]);
                    }
                }
                if (pick(40) == 0 && !plain) b = static_cast<uint8_t>(pick(256));
                bytes.push_back(static_cast<char>(lowValues ? 0 : b));
            }
            data += bytes;
        }
    }
    return data;
}

class DirectRoadTest : public hvtest::CommonTest {
  protected:
    void TearDown() override {
        convcore::SetDirectRoad(true);
        convcore::SetVectorRoad(true);
        CommonTest::TearDown();
    }
    struct Result {
        int32_t code;
        std::string output, errors;
    };
    Result Convert(bool wholeRoad, int32_t inCode, int32_t outCode, bool direct) {
        int inLength = 0, outLength = 0;
        WriteFile("job.lay", LayoutText(wholeRoad, &inLength, &outLength));
        HVConvInfo job{};
        HVCopyText(job.currentDir, sizeof job.currentDir, dir_.c_str());
        HVCopyText(job.layoutFile, sizeof job.layoutFile, "job.lay");
        HVCopyText(job.in.fileName, sizeof job.in.fileName, Path("in.dat").c_str());
        HVCopyText(job.out.fileName, sizeof job.out.fileName, Path("out.dat").c_str());
        HVCopyText(job.errFile, sizeof job.errFile, Path("job.err").c_str());
        job.errMax = 100000;
        job.nonStop = 1;
        job.settings = *HVGetProgramSettings();
        HVCopyText(job.settings.workFolder, sizeof job.settings.workFolder, (dir_ + "/").c_str());
        job.in.code = inCode;
        job.out.code = outCode;
        job.in.recordLength = inLength;
        job.out.recordLength = outLength;
        job.out.delimiter = HV_RDLM_LF;
        convcore::SetDirectRoad(direct);
        Result r;
        r.code = HVengine(&job, 1, 0, 1);
        if (r.code < 0) ADD_FAILURE() << LastText();
        HVFreeConvInfo(&job);
        r.output = ReadFile(Path("out.dat"));
        r.errors = ReadFile(Path("job.err"));
        return r;
    }
};

TEST_F(DirectRoadTest, SameOutputAndErrorsAsTheItemLoop) {
    struct Codes {
        const char* name;
        int32_t in, out;
        uint8_t zeroZone, textLow, textHigh;
    } const cases[] = {
        {"EBCDIC to Shift-JIS", HV_CODE_KVF, 0, 0xF0, 0x40, 0xF9},
        {"Shift-JIS to EBCDIC", 0, HV_CODE_KVF, 0x30, 0x20, 0x7E},
        {"Shift-JIS to Shift-JIS", 0, 0, 0x30, 0x20, 0x7E},
    };
    struct Layouts {
        const char* name;
        bool wholeRoad;
        int records;  // 13,000 of 88 bytes: more than one read of the input
        int plainEvery;
    } const layouts[] = {
        {"some items through the item loop", false, 600, 0},
        {"every item on the road", true, 13000, 3},
    };
    // The plain road, and the vector road where this processor has it.
    std::vector<bool> vectorRoads = {false};
    if (convcore::VectorRoadAvailable()) vectorRoads.push_back(true);
    for (const bool vector : vectorRoads)
        for (const Layouts& l : layouts) {
            for (const Codes& c : cases) {
                SCOPED_TRACE(std::string(l.name) + ", " + c.name + (vector ? ", vector road" : ""));
                convcore::SetVectorRoad(vector);
                WriteFile("in.dat", Records(ItemsOf(l.wholeRoad), l.records, c.zeroZone, c.textLow,
                                            c.textHigh, l.plainEvery));
                const Result loop = Convert(l.wholeRoad, c.in, c.out, false);
                const int64_t before = convcore::DirectRoadItems();
                const Result direct = Convert(l.wholeRoad, c.in, c.out, true);
                // Most items of most records take the road.
                EXPECT_GT(convcore::DirectRoadItems() - before, l.records * 5);
                EXPECT_EQ(direct.code, loop.code);
                EXPECT_EQ(direct.output.size(), loop.output.size());
                size_t at = 0;
                while (at < direct.output.size() && at < loop.output.size() &&
                       direct.output[at] == loop.output[at])
                    ++at;
                EXPECT_EQ(at, loop.output.size())
                    << "first difference in line "
                    << loop.output.substr(loop.output.rfind('\n', at) + 1, 120) << "\ndirect road: "
                    << direct.output.substr(direct.output.rfind('\n', at) + 1, 120);
                EXPECT_EQ(direct.errors, loop.errors);
                // The records hold errors of every kind: the run reports them.
                EXPECT_EQ(loop.code, 2);
                EXPECT_NE(loop.errors.find("\n"), std::string::npos);
            }
        }
}

}  // namespace
