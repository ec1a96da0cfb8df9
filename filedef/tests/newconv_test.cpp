// Conversion of new-generation records read and written one by one.
#include "testsupport/ffd_fixture.h"

using namespace ffdtest;

namespace {

// Numbers are stored high byte first and texts in EBCDIC or two-byte host code. Two tests below
// find these records by counting reads, so a record added, dropped or moved here shifts what they
// check.
Definition NewDefinition() {
    Definition d;
    d.add(Mg());
    d.add(WithText("MG", "N1", 12, Ebcdic("PROGRAM")).u8(9, 0));
    d.add(Rec("FL", 28, "  ").be16(12, 0x0102).be32(16, 0x01020304));
    d.add(Rec("RC", 20, "NO").be16(10, 7));
    d.add(WithText("RC", "N1", 8, Ebcdic("REC1")));
    d.add(Rec("IT", 32, "  ").be32(8, 0x11223344).be16(12, 0x0506));
    // The bytes B0 A1 and B0 A2 are JIS 3021 and 3022 with 0x80 added to each byte. A Shift_JIS
    // caller must get 88 9F and 88 A0 for them.
    d.add(WithText("IT", "N2", 12, Bytes({0xB0, 0xA1, 0xB0, 0xA2})).u8(9, 0x40));
    Rec vl("IT", 20, "VL");
    // The length word at 14 counts itself: 2 + 4 stands for the word, three letters and one byte
    // of padding, which ends the record at 20.
    vl.u8(10, 2).be16(14, 2 + 4).put(16, Ebcdic("ABC"));
    d.add(vl);
    // A JO list whose mixed text shrinks when it loses its shift codes.
    Rec jo("JO", 12 + 8 + 4 + 8 + 4, "  ");
    // An entry has a head of eight bytes with its length word at 6, then the text. The first
    // starts at 12, so its text is at 20; the second starts at 12 + 8 + 4 = 24, so its text is at
    // 32.
    jo.be16(8, 2);
    jo.be16(12 + 6, 2 + 4).put(12 + 8, Bytes({0x28, 0xB0, 0xA1, 0x29}));
    jo.be16(24 + 6, 2 + 4).put(24 + 8, Ebcdic("JOIN"));
    d.add(jo);
    Rec ky("KY", 28, "  ");
    ky.be16(8, 1).be16(10, 2).be16(22, 5).be16(26, 6);
    d.add(ky);
    d.add(Rec("FL", 16, "F5").u8(10, 9));
    d.add(Rec("EN", 8, "  "));
    return d;
}

TEST(FfdNewText, ShiftJisCallerGetsConvertedTexts) {
    Folder dir;
    Caller c(dir.put("n.ffd", NewDefinition().bytes));
    ASSERT_EQ(c.open(), 1);
    EXPECT_EQ(c.b.definitionKind, 3);
    EXPECT_EQ(c.b.newGeneration, 1);
    // This must be set before the first read. With 1 instead of 0, reading would serve the
    // definition rewritten as old-generation records, as the rewrite tests have it.
    c.b.definitionKind = 0;  // read record by record
    ASSERT_EQ(c.read(), 1);  // MG
    EXPECT_EQ(c.b.readConversion, 2);
    ASSERT_EQ(c.read(), 1);
    EXPECT_EQ(c.cstr(12), "PROGRAM");
    // The text starts at 12 and has 7 letters, which makes 19; the record is delivered with 20
    // bytes, a multiple of 4.
    EXPECT_EQ(c.length(), 20);
    ASSERT_EQ(c.read(), 1);  // FL
    EXPECT_EQ(c.le16(12), 0x0102);
    std::uint32_t w;
    std::memcpy(&w, c.record.data() + 16, 4);
    EXPECT_EQ(w, 0x01020304u);
    ASSERT_EQ(c.read(), 1);  // RC NO
    EXPECT_EQ(c.le16(10), 7);
    ASSERT_EQ(c.read(), 1);
    EXPECT_EQ(c.cstr(8), "REC1");
    ASSERT_EQ(c.read(), 1);  // IT
    std::memcpy(&w, c.record.data() + 8, 4);
    EXPECT_EQ(w, 0x11223344u);
    ASSERT_EQ(c.read(), 1);  // IT N2
    EXPECT_EQ(c.cstr(12), Bytes({0x88, 0x9F, 0x88, 0xA0}));
    ASSERT_EQ(c.read(), 1);  // IT VL
    EXPECT_EQ(c.le16(14), 2 + 4);
    EXPECT_EQ(c.cstr(16), "ABC");
    ASSERT_EQ(c.read(), 1);  // JO
    EXPECT_EQ(c.le16(18), 2 + 4);
    // Dropping the two shift codes leaves two of the four bytes. Zeros fill the rest and the
    // length word stays 6, so the second entry is still found at 24 and the record keeps its 36
    // bytes.
    EXPECT_EQ(c.text(20, 4), Bytes({0x88, 0x9F, 0, 0}));
    EXPECT_EQ(c.le16(24 + 6), 2 + 4);
    EXPECT_EQ(c.text(32, 4), "JOIN");
    EXPECT_EQ(c.length(), 36);
    ASSERT_EQ(c.read(), 1);  // KY
    EXPECT_EQ(c.le16(22), 5);
    ASSERT_EQ(c.read(), 1);  // FL F5 unchanged
    EXPECT_EQ(c.record[10], 9);
    ASSERT_EQ(c.read(), 1);
    EXPECT_EQ(c.kind(), "EN");
    c.close();
}

// A key text takes up to 10 bytes; the padding to a multiple of 4 follows
// them (a 9- or 10-byte text becomes 12 bytes, length word 14).
TEST(FfdNewText, KeyTextsOfTenBytesArePaddedBehindThem) {
    Folder dir;
    // A text of 8 bytes needs no padding and keeps a length word of 10 in a record of 32 bytes; 9
    // and 10 both lead to 36 bytes.
    for (int n : {8, 9, 10}) {
        SCOPED_TRACE(n);
        const std::string text = std::string("ABCDEFGHIJ").substr(0, static_cast<size_t>(n));
        Rec ky("KY", 12 + 12 + n, "E3");
        // The stored length word is n + 2, so 11 for n = 9, while the caller gets 14: the padding
        // is counted in during the read.
        ky.be16(12 + 10, n + 2).put(24, Ebcdic(text));
        Definition d;
        d.add(Mg()).add(ky).add(Rec("EN", 8, "  "));
        Caller c(dir.put("k.ffd", d.bytes));
        ASSERT_EQ(c.open(), 1);
        c.b.definitionKind = 0;
        ASSERT_EQ(c.read(), 1);  // MG
        ASSERT_EQ(c.read(), 1);  // KY E3
        const int padded = (n + 3) / 4 * 4;
        EXPECT_EQ(c.le16(22), padded + 2);
        EXPECT_EQ(c.text(24, padded), text + std::string(static_cast<size_t>(padded - n), '\0'));
        EXPECT_EQ(c.length(), 24 + padded);
        c.close();
    }
}

TEST(FfdNewText, HostCallerOnlyTurnsNumbers) {
    Folder dir;
    Caller c(dir.put("n.ffd", NewDefinition().bytes), 3072, 1);
    ASSERT_EQ(c.open(), 1);
    c.b.definitionKind = 0;
    // These reads pass MG, its N1 text and FL, whose number at 12 is checked next.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(c.read(), 1);
    EXPECT_EQ(c.le16(12), 0x0102);
    ASSERT_EQ(c.read(), 1);
    ASSERT_EQ(c.read(), 1);
    // The letters are still EBCDIC, although the number in the FL record was turned.
    EXPECT_EQ(c.text(8, 4), Ebcdic("REC1"));
    c.close();
}

// Without a converter (a host caller) the list handlers leave their records
// as stored, head word, entry numbers and length words alike, while the
// binary handlers turn their numbers.
TEST(FfdNewText, HostCallerGetsListsAsStored) {
    Folder dir;
    Rec ky("KY", 12 + 12 + 4, "E3");
    ky.be16(10, 1).be16(12 + 2, 3).be16(12 + 6, 4).be16(12 + 10, 2 + 4).put(24, Ebcdic("KEY1"));
    Rec rl("IT", 12 + 4 + 4, "RL");
    rl.be16(8, 1).be16(12 + 2, 2 + 4).put(16, Ebcdic("REL1"));
    Rec jo("JO", 12 + 8 + 4, "  ");
    jo.be16(8, 1).be16(12 + 6, 2 + 4).put(20, Ebcdic("JOIN"));
    Rec keys("KY", 28, "  ");
    keys.be16(8, 1).be16(10, 2).be16(22, 5);
    Definition d;
    d.add(Mg()).add(ky).add(rl).add(jo).add(keys).add(Rec("EN", 8, "  "));
    Caller c(dir.put("l.ffd", d.bytes), 3072, 1);
    ASSERT_EQ(c.open(), 1);
    c.b.definitionKind = 0;
    ASSERT_EQ(c.read(), 1);  // MG
    // The lists stand here in the order in which they were added, since reads go through the file
    // in sequence.
    for (const Rec* list : {&ky, &rl, &jo}) {
        ASSERT_EQ(c.read(), 1);
        SCOPED_TRACE(c.kind());
        EXPECT_EQ(c.length(), static_cast<int>(list->b.size()));
        // The comparison starts at 2 because the record's own length word is turned even here: the
        // 24-byte JO record has 00 18 in the file and 18 00 in the caller's buffer.
        EXPECT_EQ(c.text(2, c.length() - 2), list->b.substr(2));
    }
    ASSERT_EQ(c.read(), 1);  // KY blank: binary
    EXPECT_EQ(c.le16(8), 1);
    EXPECT_EQ(c.le16(10), 2);
    EXPECT_EQ(c.le16(22), 5);
    c.close();
}

TEST(FfdNewText, UnknownPairsAndRefusals) {
    Folder dir;
    // The result is that of the second read, after MG has passed. Kind and sub-kind are judged as
    // a pair: FL is accepted with F5 but refused with E3.
    struct Case {
        const char* name;
        Rec rec;
        int callerCode;
        int result;
    } cases[] = {
        {"IT with sub-kind XX", Rec("IT", 12, "XX"), 2, -1},
        {"FL with sub-kind E3", Rec("FL", 12, "E3"), 2, -1},
        {"FL with sub-kind F5", Rec("FL", 12, "F5"), 2, 1},
        {"an unknown kind", Rec("ZZ", 12, "  "), 2, -1},
        {"a bad attribute", WithText("RC", "TL", 12, "AB").u8(9, 7), 2, -1},
        {"an EUC caller", Rec("EN", 8, "  "), 0, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Definition d;
        d.add(Mg()).add(k.rec).add(Rec("EN", 8, "  "));
        Caller c(dir.put("u.ffd", d.bytes), 3072, k.callerCode);
        ASSERT_EQ(c.open(), 1);
        c.b.definitionKind = 0;
        int first = c.read();
        if (k.callerCode == 0) {
            EXPECT_EQ(first, -1);  // refused at the MG record
        } else {
            ASSERT_EQ(first, 1);
            EXPECT_EQ(c.read(), k.result);
        }
        c.close();
    }
}

TEST(FfdNewText, WritingAndReadingBackInShiftJis) {
    Folder dir;
    std::string src = dir.put("src.ffd", NewDefinition().bytes), out = dir / "out.ffd";
    Caller in(src);
    ASSERT_EQ(in.open(), 1);
    in.b.definitionKind = 0;
    Caller w(out);
    ASSERT_EQ(w.open(2), 1);
    // A failed read ends this loop just as the end of the file does; the comparison of the whole
    // output below then shows the missing records.
    while (in.read() == 1) {
        std::memcpy(w.record.data(), in.record.data(), static_cast<size_t>(in.length()));
        ASSERT_EQ(fiwtffd(&w.b), 1) << in.kind();
    }
    // This call comes after the last record and before close. A write error may show up only here,
    // so its result is checked like that of a record.
    ASSERT_EQ(fiwbffd(&w.b), 1);
    ASSERT_EQ(w.close(), 1);
    in.close();
    std::string again = ScratchFolder::slurp(out), orig = NewDefinition().bytes;
    // Everything comes back; the JO text comes back with its shift codes.
    EXPECT_EQ(again.size(), orig.size());
    // EXPECT_TRUE keeps a mismatch from printing two binary strings; the size check before it
    // tells whether bytes were lost or only changed.
    EXPECT_TRUE(again == orig);
}

}  // namespace
