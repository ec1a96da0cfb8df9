// Record conversion by field tables: layouts, numbers, zoned numbers, text
// fields; zoned forms compared with Python's cp037 codec and with GnuCOBOL.
#include "records.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testsupport/scratch_folder.h"

using namespace formdesc;

namespace {

using Bytes = std::vector<unsigned char>;

// The kind mask selects which field kinds get converted; a mask of 0 leaves a record to be copied
// whole. Levels and code types have defaults, so a number test can ignore them and a zoned test
// needs to name only its two types.
ConversionParameters Params(std::uint16_t mask, int source_level = 0, int target_level = 0,
                            int source_type = 1, int target_type = 1) {
    ConversionParameters p{};
    p.kind_mask = mask;
    // The source level sits above the three low bits that hold the target level, so levels 0 to 4
    // become 4 and levels 4 to 0 become 32. A target level above 7 would run into the source bits.
    p.level_pair = static_cast<std::uint8_t>(source_level << 3 | target_level);
    p.source_code_type = static_cast<std::uint8_t>(source_type);
    p.target_code_type = static_cast<std::uint8_t>(target_type);
    p.option_byte = 2;  // own tables only
    p.sb_substitute = "?";
    p.db_substitute = "\x81\x48";
    return p;
}

// Gives the standard output of a shell command. An empty string means that the command did not
// start, ended with a non-zero status or printed nothing, so a caller that tests for success needs
// a command that prints something.
std::string RunCommand(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    // A failed command may have printed part of its output already; that part is dropped so that
    // no caller compares against it.
    if (pclose(p) != 0) return std::string();
    return out;
}

// Converts one zoned number between two code types. The output starts as 0xEE bytes, so a caller
// can tell a refused conversion that wrote nothing from one that stopped halfway. The status goes
// to result when a pointer is given.
Bytes Zoned(const Bytes& in, int from, int to, std::int32_t* result = nullptr) {
    ConversionParameters p = Params(kFieldZoned, 0, 0, from, to);
    Bytes out(in.size(), 0xEE);
    const std::int32_t r = cvt_zoned(in.data(), out.data(), static_cast<std::uint16_t>(in.size()),
                                     &p, nullptr);
    if (result) *result = r;
    return out;
}

// The type-3 overpunch forms of 12n and -12n for n = 0..9.
std::vector<std::string> OverpunchStrings() {
    std::vector<std::string> s;
    // Zero needs its own sign character because the letters begin at digit 1: n = 3 gives 'A' + 2,
    // so +123 is "12C". The ten positive forms come first, an order that the COBOL test relies on
    // when it indexes this list.
    for (int n = 0; n < 10; ++n) s.push_back(std::string("12") + (n == 0 ? '{' : char('A' + n - 1)));
    // The negative letters begin at 'J': n = 3 gives 'L', so -123 is "12L", and n = 9 ends the
    // range at 'R'.
    for (int n = 0; n < 10; ++n) s.push_back(std::string("12") + (n == 0 ? '}' : char('J' + n - 1)));
    return s;
}

}  // namespace

TEST(RecordTables, LayoutsAddUpToTheirSizes) {
    // Pairs of descriptor number and record size in bytes. Numbers left out of the list, such as
    // 59 to 61, are not checked here.
    const std::pair<int, int> sizes[] = {
        {1, 256}, {2, 128}, {3, 768}, {4, 6},   {5, 16},  {6, 16},  {7, 4},   {8, 2},
        {9, 8},   {10, 8},  {11, 8},  {12, 16}, {13, 12}, {14, 4},  {15, 6},  {16, 8},
        {17, 10}, {18, 12}, {19, 24}, {20, 6},  {21, 12}, {22, 8},  {23, 28}, {24, 4},
        {25, 12}, {26, 8},  {27, 16}, {28, 12}, {29, 6},  {30, 20}, {31, 48}, {32, 8},
        {33, 4},  {34, 8},  {35, 4},  {36, 8},  {37, 4},  {38, 12}, {39, 4},  {40, 8},
        {41, 16}, {42, 4},  {43, 8},  {44, 2},  {45, 12}, {46, 4},  {47, 8},  {48, 10},
        {49, 2},  {50, 6},  {51, 20}, {52, 8},  {53, 16}, {54, 4},  {55, 10}, {56, 4},
        {57, 32}, {58, 8},  {62, 8},  {63, 32}, {64, 24}, {65, 20}, {66, 18}, {68, 4},
        {73, 18}, {74, 24}, {75, 4},  {76, 4},  {77, 16}, {80, 16}, {81, 68}, {82, 4},
        {83, 4},
    };
    for (auto [desc, size] : sizes) {
        const RecordDesc* rd = record_desc(desc, 0);
        // This has to stop the test, since the next line reads through the pointer.
        ASSERT_NE(rd, nullptr) << desc;
        EXPECT_EQ(rd->record_size, size) << desc;
    }
    // Descriptor 41 has a second layout, chosen by the second argument: the size is the same 16
    // bytes, but the fields start elsewhere in the field table.
    EXPECT_EQ(record_desc(41, 16)->record_size, 16);
    EXPECT_NE(record_desc(41, 16)->first_field, record_desc(41, 0)->first_field);
    // The numbers just outside the listed range, 0 and 84, give a null pointer.
    EXPECT_EQ(record_desc(0, 0), nullptr);
    EXPECT_EQ(record_desc(84, 0), nullptr);
    // Desc 3 begins with the fields of desc 2.
    const FieldDesc* f = field_desc_table();
    for (int i = 0; i < record_desc(2, 0)->field_count; ++i) {
        // first_field is an index into the one shared field table, so field i of a descriptor is
        // found at first_field + i.
        const FieldDesc& a = f[record_desc(2, 0)->first_field + i];
        const FieldDesc& b = f[record_desc(3, 0)->first_field + i];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.count, b.count);
    }
}

TEST(RecordConversion, NumbersAndOpaqueRuns) {
    // Mask 0: one block copy.
    Bytes header(256);
    // Each byte holds its own offset, so a byte that was moved shows where it came from.
    for (std::size_t i = 0; i < header.size(); ++i) header[i] = static_cast<unsigned char>(i);
    Bytes out(256);
    ConversionParameters none = Params(0);
    const RecordDesc* d1 = record_desc(1, 0);
    EXPECT_EQ(cvt_record(header.data(), out.data(), 256, d1->field_count,
                         field_desc_table() + d1->first_field, &none, nullptr),
              0);
    // The conversion reports the bytes it produced through the parameter block, which is why that
    // block is passed as a changeable object.
    EXPECT_EQ(none.output_length, 256);
    EXPECT_EQ(out, header);

    // Mask 0x1000: desc 7 swaps its two numbers.
    ConversionParameters swap = Params(kFieldN16);
    const Bytes in7 = {0x12, 0x34, 0x56, 0x78};
    Bytes out7(4);
    const RecordDesc* d7 = record_desc(7, 0);
    EXPECT_EQ(cvt_record(in7.data(), out7.data(), 4, d7->field_count,
                         field_desc_table() + d7->first_field, &swap, nullptr),
              0);
    // 0x1234 and 0x5678 are swapped each within its own two bytes; the order of the two numbers
    // stays.
    EXPECT_EQ(out7, (Bytes{0x34, 0x12, 0x78, 0x56}));

    // The header's 32-bit total length at 16 swaps with 0x0800 only.
    ConversionParameters n32 = Params(kFieldN32);
    ASSERT_EQ(cvt_record(header.data(), out.data(), 256, d1->field_count,
                         field_desc_table() + d1->first_field, &n32, nullptr),
              0);
    EXPECT_EQ((Bytes{out[16], out[17], out[18], out[19]}), (Bytes{19, 18, 17, 16}));
    EXPECT_EQ(out[20], 20);  // the N16 after it is kept

    // A destination too small is refused, not overrun.
    Bytes small(3);
    FormError error{};
    // The record needs 4 bytes and the destination offers 3. The code must come back both as the
    // result and in the error record.
    EXPECT_EQ(cvt_record(in7.data(), small.data(), 3, d7->field_count,
                         field_desc_table() + d7->first_field, &swap, &error),
              -903);
    EXPECT_EQ(error.last_error, -903);

    // Unknown field kinds.
    const FieldDesc odd[] = {{2, 0, 1, 0x0200}};
    ConversionParameters all = Params(0xFFFF);
    // With every mask bit set, the field cannot be passed over as not selected, so the refusal
    // comes from its kind 0x0200.
    EXPECT_EQ(cvt_record(in7.data(), out7.data(), 4, 1, odd, &all, nullptr), -901);

    // Several records: count comes from the caller.
    RecordDesc two = *d7;
    // The count is changed in a copy, so the descriptor that other tests look up stays as it is.
    two.count = 2;
    const Bytes in14 = {1, 2, 3, 4, 5, 6, 7, 8};
    Bytes out14(8);
    EXPECT_EQ(cvt_records(in14.data(), out14.data(), 8, &two, 7, &swap, nullptr), 0);
    EXPECT_EQ(out14, (Bytes{2, 1, 4, 3, 6, 5, 8, 7}));
    // The length covers all records together: 2 records of 4 bytes give 8.
    EXPECT_EQ(swap.output_length, 8);
}

TEST(RecordConversion, TextFields) {
    // Desc 55: a swapped number and 8 bytes of single-byte text.
    const Bytes in = {0x00, 0x05, 0xC1, 0xC2, 0xC3, 0xF1, 0xF2, 0x40, 0x40, 0x40};
    Bytes out(64);
    ConversionParameters p = Params(kFieldN16 | kFieldSingle, 0, 4);
    const RecordDesc* d55 = record_desc(55, 0);
    ASSERT_EQ(cvt_records(in.data(), out.data(), 64, d55, 55, &p, nullptr), 0);
    EXPECT_EQ(p.output_length, 10);
    // The literal is split because the hex escape would otherwise take the letters A, B and C as
    // further digits. The explicit length 10 is needed as the second byte is zero and would end a
    // plain C string.
    EXPECT_EQ(std::string(out.begin(), out.begin() + 10), std::string("\x05\x00" "ABC12   ", 10));

    // Host to Shift_JIS and back gives the same bytes (desc 64: two texts).
    Bytes host(24);
    const char* text = "FORM01  TITLE OF FORM   ";
    // The host sample is made by converting the readable text first, from level 4 to level 0, and
    // then serves as the reference for the way there and back.
    ConversionParameters to_pc = Params(kFieldSingle, 4, 0);
    unsigned char* h = host.data();
    std::uint16_t n = 0;
    ASSERT_EQ(cvt_field_sb(reinterpret_cast<const unsigned char*>(text), 24, h, 24, &n, 1, &to_pc,
                           nullptr),
              0);
    ASSERT_EQ(n, 24);
    const RecordDesc* d64 = record_desc(64, 0);
    Bytes sjis(64), back(64);
    ConversionParameters there = Params(kFieldSingle, 0, 4);
    // Results above 0 are accepted too; the comparisons of length and bytes that follow decide
    // whether the text is right.
    ASSERT_GE(cvt_records(host.data(), sjis.data(), 64, d64, 64, &there, nullptr), 0);
    ASSERT_EQ(there.output_length, 24);
    EXPECT_EQ(std::string(sjis.begin(), sjis.begin() + 24), text);
    ConversionParameters home = Params(kFieldSingle, 4, 0);
    ASSERT_GE(cvt_records(sjis.data(), back.data(), 64, d64, 64, &home, nullptr), 0);
    EXPECT_EQ(Bytes(back.begin(), back.begin() + 24), host);

    // Mixed text with a two-byte run, host to Shift_JIS: shift codes dropped.
    const Bytes mixed = {0xC1, 0x28, 0xB0, 0xA1, 0x29, 0xC2};
    Bytes sj(16);
    ConversionParameters mp = Params(kFieldMixed, 1, 4);
    // Six bytes become four: 0xC1 gives 'A', the pair 0xB0 0xA1 gives 0x88 0x9F, and 0xC2 gives
    // 'B'. The length written comes back in n.
    ASSERT_EQ(cvt_field_mixed(mixed.data(), 6, sj.data(), 16, &n, 1, &mp, nullptr), 0);
    EXPECT_EQ(Bytes(sj.begin(), sj.begin() + n), (Bytes{'A', 0x88, 0x9F, 'B'}));

    // Level pairs that the text fields do not serve.
    for (int pair : {0 << 3 | 1, 3 << 3 | 3, 4 << 3 | 4, 5 << 3 | 4}) {
        ConversionParameters bad = Params(kFieldSingle);
        // The packed value is stored directly: 3 << 3 | 3 is 27, level 3 to level 3. Such a pair
        // must give -901 instead of a conversion by some other table.
        bad.level_pair = static_cast<std::uint8_t>(pair);
        EXPECT_EQ(cvt_field_sb(mixed.data(), 1, sj.data(), 16, &n, 1, &bad, nullptr), -901)
            << pair;
    }
    // A converter failure maps to -903 and is recorded by the record walk.
    const FieldDesc sb[] = {{2, 0, 1, kFieldSingle}};
    // 0x81 opens a two-byte character in Shift_JIS, so it cannot stand in a field of single-byte
    // text.
    const Bytes lead = {0x81, 0x40};
    FormError error{};
    ConversionParameters fail = Params(kFieldSingle, 4, 0);
    EXPECT_EQ(cvt_record(lead.data(), sj.data(), 16, 1, sb, &fail, &error), -903);
    EXPECT_EQ(error.last_error, -903);
    // The result must fit the destination.
    EXPECT_LT(cvt_field_sb(reinterpret_cast<const unsigned char*>(text), 24, sj.data(), 8, &n, 1,
                           &there, nullptr),
              0);
}

// The last byte carries the sign in its high half. In type 1 plus is 0xC and minus 0xD, in type 2
// they are 4 and 5, and type 3 uses the overpunch characters. The other digits are 0xF0 to 0xF9 in
// type 1 and 0x30 to 0x39 in types 2 and 3.
TEST(ZonedNumbers, Forms) {
    std::int32_t r = 0;
    EXPECT_EQ(Zoned({0xF1, 0xF2, 0xC3}, 1, 2), (Bytes{0x31, 0x32, 0x43}));
    EXPECT_EQ(Zoned({0xF1, 0xF2, 0xC3}, 1, 3), (Bytes{0x31, 0x32, 'C'}));
    EXPECT_EQ(Zoned({0xF1, 0xD0}, 1, 3), (Bytes{0x31, '}'}));
    EXPECT_EQ(Zoned({0xF1, 0xC0}, 1, 3), (Bytes{0x31, '{'}));
    EXPECT_EQ(Zoned({0xF9, 0xD9}, 1, 3), (Bytes{0x39, 'R'}));
    EXPECT_EQ(Zoned({0x31, 0x52}, 2, 1), (Bytes{0xF1, 0xD2}));
    // Types 2 and 3 part ways for negative numbers: a last digit of -1 is 'J', 0x4A, in type 3 but
    // 0x51 in type 2.
    EXPECT_EQ(Zoned({0x31, 'J'}, 3, 2), (Bytes{0x31, 0x51}));
    // A last byte without a sign is valid and stays a plain digit.
    EXPECT_EQ(Zoned({0x31, 0x32}, 3, 1), (Bytes{0xF1, 0xF2}));
    // A space in the first byte makes the whole field blank: the digit behind it is not converted,
    // and every byte becomes the space of the target code.
    EXPECT_EQ(Zoned({0x20, 0x31}, 2, 1), (Bytes{0x40, 0x40}));
    EXPECT_EQ(Zoned({0x40, 0xF1}, 1, 3), (Bytes{0x20, 0x20}));
    // A zero byte in front works in the same way and fills the field with zero bytes.
    EXPECT_EQ(Zoned({0x00, 0xF1}, 1, 2), (Bytes{0x00, 0x00}));
    EXPECT_EQ(Zoned({0xC1, 0x99}, 1, 1), (Bytes{0xC1, 0x99}));  // equal types copy
    // Invalid bytes, signs before the last byte, unknown types.
    for (const Bytes& bad : {Bytes{0xC1, 0xF2}, Bytes{0xF1, 0xCA}, Bytes{0xF1, 0x31}}) {
        // The three cases are a sign in the first byte, a low half of 0xA that is no digit, and a
        // last byte that belongs to another code type.
        Bytes out = Zoned(bad, 1, 2, &r);
        EXPECT_EQ(r, -903);
        // In the second and third case the first byte is valid, yet it is not written either: the
        // whole number has to pass before output begins.
        EXPECT_EQ(out, Bytes(bad.size(), 0xEE));  // nothing written
    }
    // 'S' is the character right after 'R', the last negative form.
    Zoned({0x31, 'S'}, 3, 1, &r);
    EXPECT_EQ(r, -903);
    // 0x4A would be 'J' in type 3, but in type 2 its low half is no digit.
    Zoned({0x31, 0x4A}, 2, 1, &r);
    EXPECT_EQ(r, -903);
    // Types 0 and 4 lie just outside the known range of 1 to 3.
    Zoned({0xF1}, 0, 1, &r);
    EXPECT_EQ(r, -903);
    Zoned({0xF1}, 1, 4, &r);
    EXPECT_EQ(r, -903);
}

TEST(ZonedNumbers, HostFormIsCp037OfTheOverpunchForm) {
    std::string program = "import sys\nfor s in sys.argv[1:]: print(s.encode(\"cp037\").hex())";
    // The program text stands between single quotes for the shell and so must not contain one
    // itself. The arguments are quoted as well, which keeps the shell from treating their braces
    // specially.
    std::string command = "python3 -c '" + program + "'";
    for (const std::string& s : OverpunchStrings()) command += " '" + s + "'";
    const std::string out = RunCommand(command + " 2>/dev/null");
    if (out.empty()) GTEST_SKIP() << "python3 is not at hand";
    std::size_t pos = 0;
    // Python prints one line for each argument, so walking the same list again pairs each line
    // with its form.
    for (const std::string& s : OverpunchStrings()) {
        const std::size_t eol = out.find('\n', pos);
        ASSERT_NE(eol, std::string::npos);
        const std::string hex = out.substr(pos, eol - pos);
        pos = eol + 1;
        Bytes expected;
        // Two hex digits make one byte: "12A" is printed as f1f2c1 and becomes 0xF1, 0xF2, 0xC1.
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            expected.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        const Bytes type3(s.begin(), s.end());
        EXPECT_EQ(Zoned(type3, 3, 1), expected) << s;
        EXPECT_EQ(Zoned(expected, 1, 3), type3) << s;
    }
}

TEST(ZonedNumbers, OverpunchFormIsGnuCobolsEbcdicSign) {
    if (RunCommand("command -v cobc").empty()) GTEST_SKIP() << "cobc is not at hand";
    const testsupport::ScratchFolder scratch("fdcob");
    const std::filesystem::path dir = scratch.path();
    std::filesystem::create_directories(dir);
    {
        // The stream lives in a block of its own, so the source is flushed and closed before cobc
        // reads it.
        std::ofstream src(dir / "zoned.cob");
        src << "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. ZONED.\n"
               "       DATA DIVISION.\n       WORKING-STORAGE SECTION.\n       01 REC.\n";
        // Twenty fields of three digits, first +120 to +129 and then -120 to -129, in the order of
        // OverpunchStrings. They follow each other without gaps, so DISPLAY REC prints them as one
        // run.
        for (int i = 0; i < 20; ++i)
            src << "          05 N" << i << " PIC S9(3) SIGN TRAILING VALUE "
                << (i < 10 ? "+" : "-") << 120 + i % 10 << ".\n";
        src << "       PROCEDURE DIVISION.\n           DISPLAY REC.\n           STOP RUN.\n";
    }
    const std::string exe = (dir / "zoned").string();
    // The echo is the sign of success: a build that works but prints nothing would look like a
    // failed one to RunCommand.
    const std::string built =
        RunCommand("cobc -x -fsign=EBCDIC -o " + exe + " " + (dir / "zoned.cob").string() +
            " >/dev/null 2>&1 && echo ok");
    if (built.empty()) {
        GTEST_SKIP() << "cobc could not build the program";
    }
    const std::string out = RunCommand(exe);
    // Twenty forms of 3 characters make 60; DISPLAY adds a line end. The check also keeps the
    // substr calls below within the string.
    ASSERT_GE(out.size(), 60u);
    const std::vector<std::string> forms = OverpunchStrings();
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(out.substr(3 * i, 3), forms[i]) << i;
        // The host form of the same number converts to what GnuCOBOL wrote.
        const Bytes host = {0xF1, 0xF2,
                            static_cast<unsigned char>((i < 10 ? 0xC0 : 0xD0) + i % 10)};
        // For i = 13 the host bytes are 0xF1 0xF2 0xD3, which is -123 and must come out as "12L".
        const Bytes type3 = Zoned(host, 1, 3);
        EXPECT_EQ(std::string(type3.begin(), type3.end()), out.substr(3 * i, 3)) << i;
    }
}

TEST(RecordConversion, RandomBytesStayInsideTheDestination) {
    // Any bytes, any level pair, tight destinations: a result or a clean
    // failure, and never a write behind the capacity given.
    std::uint32_t seed = 777;
    // A fixed seed gives the same sequence on each run, so the round number in a failure is enough
    // to find it again. The low 8 bits are dropped because they repeat after a short period in
    // this kind of generator.
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    const int descs[] = {1, 13, 31, 55, 64, 65, 74};
    for (int round = 0; round < 1500; ++round) {
        const RecordDesc* d = record_desc(descs[round % 7], 0);
        Bytes src(d->record_size);
        // About a quarter of the bytes are forced to 0x40, the host space, so that blank fields
        // turn up among the noise.
        for (auto& b : src) b = static_cast<unsigned char>(next() % 4 == 0 ? 0x40 : next());
        // The capacity runs from half the record size to just below two and a half times: 12 to 59
        // bytes for a record of 24. Both too small and ample destinations occur.
        const std::uint32_t capacity = d->record_size / 2 + next() % (d->record_size * 2);
        // Sixteen guard bytes follow the capacity that the converter is told about; a changed one
        // shows a write past the end.
        Bytes dst(capacity + 16, 0xA5);
        ConversionParameters p =
            Params(static_cast<std::uint16_t>(next() & 0xFC00), next() % 5, next() % 5,
                   1 + next() % 3, 1 + next() % 3);
        const std::int32_t r = cvt_records(src.data(), dst.data(), capacity, d, descs[round % 7],
                                           &p, nullptr);
        for (std::uint32_t i = capacity; i < dst.size(); ++i) {
            ASSERT_EQ(dst[i], 0xA5) << "round " << round;
        }
        if (r >= 0) {
            // The length is compared only after a success, as a failed conversion promises no
            // usable value here.
            EXPECT_LE(p.output_length, capacity);
        }
    }
}
