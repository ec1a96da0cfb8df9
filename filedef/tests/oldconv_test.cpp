// Text conversion of old-generation records and the name records reading
// builds.
#include "testsupport/ffd_fixture.h"

using namespace ffdtest;

namespace {

// KVF two-byte text of JIS characters (JIS + 0x8080).
std::string Kvf(std::initializer_list<int> jis) {
    std::string s;
    for (int j : jis) {
        // JIS bytes lie below 0x80, so the OR is the same as adding 0x80: 0x2341 becomes A3 C1.
        s += static_cast<char>((j >> 8) | 0x80);
        s += static_cast<char>((j & 0xFF) | 0x80);
    }
    return s;
}

// These are the Shift_JIS forms of JIS 0x2341 and 0x2342, which the host definitions below store
// as A3 C1 and A3 C2.
const std::string kSjisA = Bytes({0x82, 0x60}), kSjisB = Bytes({0x82, 0x61});

Definition HostDefinition() {
    Definition d;
    // The second argument 0 means that names stand inside the records, so reading has to take them
    // out into EX and ET records of their own.
    d.add(Hd('L')).add(Fl(0, 0, NameField(0, Kvf({0x2341})), Text8(0, "REC"), 8));
    d.add(Item("IT", NameField(0, Kvf({0x2341, 0x2342})), Text8(0, "ITEM-A"), 0, 4, Ebc('X'), 1));
    Rec rt = Item("RT", NameField(0, Kvf({0x2342})), Text8(0, "ITEM-B"), 0, 4, Ebc('X'), 1);
    // An RT record has a second name at 68 and a second text at 84, those of the item it
    // redefines. Here they repeat ITEM-A, and the second name comes out as the ET record.
    rt.put(68, NameField(0, Kvf({0x2341, 0x2342}))).put(84, Text8(0, "ITEM-A"));
    d.add(rt);
    d.add(Item("IT", NameField(0, ""), Text8(0, "BLANK"), 4, 4, Ebc('X'), 1));
    Rec cn("CN", 12);
    cn.put(4, Ebcdic("NOTE"));
    Rec co("CO", 12);
    co.put(4, Kvf({0x3021, 0x3022}));
    Rec sq("SQ", 84);
    // The bytes 28 and 29 are the shift codes around a two-byte character within one-byte text.
    // They must be gone in Shift_JIS, which needs none.
    sq.put(4, Ebcdic("SEQ") + Bytes({0x28}) + Kvf({0x3021}) + Bytes({0x29}));
    d.add(cn).add(co).add(sq).add(En());
    return d;
}

TEST(FfdOldText, HostFileReadInShiftJis) {
    Folder dir;
    Caller c(dir.put("h.ffd", HostDefinition().bytes));
    ASSERT_EQ(c.open(), 1);
    // Nine stored records give fourteen reads: four EX and one ET are built on the way. An EX
    // comes right behind the record that held the name, and the ET behind the EX of its RT record.
    struct Want {
        const char* kind;
        std::string text;  // at 8 for EX/ET, at 20 for items
        int textKind = -1;
    } want[] = {
        {"HD", ""},
        {"FL", "REC     "},
        {"EX", kSjisA, 2},
        {"IT", "ITEM-A  "},
        {"EX", kSjisA + kSjisB, 2},
        {"RT", "ITEM-B  "},
        {"EX", kSjisB, 2},
        {"ET", kSjisA + kSjisB, 2},
        {"IT", "BLANK   "},
        {"EX", "", 0},  // an all-blank name
        {"CN", ""},
        {"CO", ""},
        {"SQ", ""},
        {"EN", ""},
    };
    for (const Want& w : want) {
        SCOPED_TRACE(w.kind);
        ASSERT_EQ(c.read(), 1);
        ASSERT_EQ(c.kind(), w.kind);
        std::string k = w.kind;
        if (k == "EX" || k == "ET") {
            EXPECT_EQ(c.cstr(8), w.text);
            // Byte 4 is 2 for the two-byte names and 0 for the blank one.
            EXPECT_EQ(c.record[4], w.textKind);
            // The text starts at 8, so a name of one two-byte character ends at 10 and needs
            // padding to reach a multiple of 4.
            EXPECT_EQ(c.length() % 4, 0);
        } else if (k == "IT" || k == "RT" || k == "FL") {
            EXPECT_EQ(c.text(20, 8), w.text);
            EXPECT_EQ(c.text(4, 16), std::string(16, '\0'));  // the name moved out
        } else if (k == "CN") {
            EXPECT_EQ(c.cstr(4), "NOTE");
            // The record was stored with 12 bytes; what lies behind the four bytes of text is not
            // delivered.
            EXPECT_EQ(c.length(), 8);
        } else if (k == "CO") {
            EXPECT_EQ(c.cstr(4), Bytes({0x88, 0x9F, 0x88, 0xA0}));
            EXPECT_EQ(c.length(), 8);
        } else if (k == "SQ") {
            EXPECT_EQ(c.cstr(4), "SEQ" + Bytes({0x88, 0x9F}));
        }
    }
    EXPECT_EQ(c.b.readConversion, 2);
    EXPECT_EQ(c.read(), 0);
    c.close();
}

TEST(FfdOldText, NamesToTheCallersBuffers) {
    Folder dir;
    Caller c(dir.put("h.ffd", HostDefinition().bytes));
    c.b.namesToCaller = 1;
    ASSERT_EQ(c.open(), 1);
    // The fourth read is already RT because the names go to the buffers and no EX record comes
    // between. In the test above the fourth read gives the IT record.
    for (int i = 0; i < 4; ++i) ASSERT_EQ(c.read(), 1);
    EXPECT_EQ(c.kind(), "RT");
    EXPECT_EQ(std::string(c.first), kSjisB);
    // The second buffer gets the name of the redefined item, the first one the name of the RT
    // record itself.
    EXPECT_EQ(std::string(c.second), kSjisA + kSjisB);
    c.close();
}

// A name that begins with a two-byte blank is read whole (16 bytes): its
// characters are neither dropped nor taken for an all-blank name.
TEST(FfdOldText, NameBeginningWithABlankKeepsItsText) {
    // The leading blank is 40 40 in host code and 81 40 in Shift_JIS. Both fields must come out as
    // 81 40 82 60.
    const struct {
        const char* name;
        int code;
        std::string field;
    } cases[] = {
        {"host file", 0, NameField(0, Bytes({0x40, 0x40}) + Kvf({0x2341}))},
        {"Shift_JIS file", 3, NameField(3, Bytes({0x81, 0x40}) + kSjisA)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Folder dir;
        Definition d;
        d.add(Hd('L')).add(Fl(k.code, 0, k.field, Text8(k.code, "REC"))).add(En());
        Caller c(dir.put("n.ffd", d.bytes));
        ASSERT_EQ(c.open(), 1);
        ASSERT_EQ(c.read(), 1);
        ASSERT_EQ(c.read(), 1);
        ASSERT_EQ(c.read(), 1);
        ASSERT_EQ(c.kind(), "EX");
        EXPECT_EQ(c.record[4], 2);
        // What follows the first four bytes is left open here; the size is printed when the
        // comparison fails.
        EXPECT_EQ(c.cstr(8).substr(0, 4), Bytes({0x81, 0x40}) + kSjisA) << c.cstr(8).size();
        c.close();
    }
}

TEST(FfdOldText, ShiftJisFileForAShiftJisCaller) {
    Folder dir;
    Definition d;
    d.add(Hd('L')).add(Fl(3, 0, NameField(3, kSjisA), Text8(3, "REC")));
    d.add(Item("IT", NameField(3, kSjisA + kSjisB), Text8(3, "A"), 0, 1, Ebc('X'), 1)).add(En());
    Caller c(dir.put("s.ffd", d.bytes));
    ASSERT_EQ(c.open(), 1);
    ASSERT_EQ(c.read(), 1);
    ASSERT_EQ(c.read(), 1);
    // The file's code set is known from the FL record, so the check stands after that read. File
    // and caller are both Shift_JIS, which gives 0 where a host file gives 2.
    EXPECT_EQ(c.b.readConversion, 0);
    ASSERT_EQ(c.read(), 1);
    EXPECT_EQ(c.kind(), "EX");
    EXPECT_EQ(c.cstr(8), kSjisA);
    ASSERT_EQ(c.read(), 1);
    ASSERT_EQ(c.read(), 1);
    EXPECT_EQ(c.cstr(8), kSjisA + kSjisB);
    c.close();
}

TEST(FfdOldText, WritingNamesIntoARecord) {
    Folder dir;
    // The name field has 16 bytes and kSjisA takes two of them: host output adds 14 one-byte
    // blanks, Shift_JIS output seven two-byte ones. A name of 17 bytes makes the write fail
    // instead of being cut. The file record numbers the code sets in its own way: host is 0 there
    // and 1 in outputCodeSet, Shift_JIS 3 and 2.
    struct Case {
        const char* name;
        int caller, output;
        std::string nameText;
        int result;
        std::string field;
    } cases[] = {
        {"Shift_JIS caller, host output", 2, 1, kSjisA, 1, Kvf({0x2341}) + std::string(14, '\x40')},
        {"Shift_JIS output pads with full-width blanks", 2, 2, kSjisA, 1,
         kSjisA + Bytes({0x81, 0x40, 0x81, 0x40, 0x81, 0x40, 0x81, 0x40, 0x81, 0x40, 0x81, 0x40,
                         0x81, 0x40})},
        {"a 17-byte name does not fit", 2, 2, std::string(17, 'N'), -1, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Caller w(dir / "w.ffd", 3072, k.caller);
        w.b.outputCodeSet = static_cast<std::uint8_t>(k.output);
        w.b.namesToCaller = 1;
        w.b.createOption = 512;
        ASSERT_EQ(w.open(2), 1);
        // The file record tells the output's code set first.
        int code = k.output == 1 ? 0 : 3;
        Rec fl = Fl(code, 1, NameField(code, ""), Text8(code, "R"));
        std::string flp = fl.b;
        // The record was built as the file stores it, but a caller hands over the length word in
        // the processor's order.
        std::swap(flp[0], flp[1]);
        std::strcpy(w.first, "");
        ASSERT_EQ(w.write(flp), 1);
        // The name has to be in the buffer before the write. The name field of the record is
        // sixteen zero bytes, so the text found at 4 afterwards came from this buffer.
        std::strcpy(w.first, k.nameText.c_str());
        Rec it =
            Item("IT", std::string(16, '\0'), Text8(k.caller == 1 ? 0 : 3, "A"), 0, 1, Ebc('X'), 1);
        std::string rec = it.b;
        std::swap(rec[0], rec[1]);
        EXPECT_EQ(w.write(rec), k.result);
        if (k.result == 1) {
            EXPECT_EQ(w.text(4, 16), k.field);
            EXPECT_EQ(w.b.writeConversion, k.output == 1 ? 5 : 0);
        }
        // No EN record was written, so the writer is ended with ficnffd and not with fiwbffd and
        // close.
        ficnffd(&w.b);
    }
}

TEST(FfdOldText, CommentsReadBackWhole) {
    // A host comment written from Shift_JIS and read back again.
    Folder dir;
    std::string path = dir / "c.ffd";
    Caller w(path, 3072, 2);
    w.b.outputCodeSet = 1;
    ASSERT_EQ(w.open(2), 1);
    // The record is taken by value, so the caller's own copy stays in file order.
    auto processor = [](Rec r) {
        std::swap(r.b[0], r.b[1]);
        return r.b;
    };
    Rec hd = Hd('L');
    std::string h = processor(hd);
    for (int o : {20, 22, 48, 50, 58, 60})
        std::swap(h[static_cast<size_t>(o)], h[static_cast<size_t>(o) + 1]);
    ASSERT_EQ(w.write(h), 1);
    // The file is in host code (0), yet the text is given in Shift_JIS (3), the code of the
    // caller, for the write to convert.
    Rec fl = Fl(0, 1, NameField(0, ""), Text8(3, "REC"));
    ASSERT_EQ(w.write(processor(fl)), 1);
    // Four characters take 8 of the 12 bytes behind the head. All four must come back, though the
    // record is longer than its text.
    Rec co("CO", 16);
    co.put(4, Bytes({0x88, 0x9F, 0x88, 0xA0, 0x88, 0x9F, 0x88, 0xA0}));
    ASSERT_EQ(w.write(processor(co)), 1);
    ASSERT_EQ(w.write(processor(En())), 1);
    ASSERT_EQ(fiwbffd(&w.b), 1);
    ASSERT_EQ(w.close(), 1);
    Caller r(path, 3072, 2);
    ASSERT_EQ(r.open(), 1);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(r.read(), 1);
    ASSERT_EQ(r.kind(), "CO");
    EXPECT_EQ(r.cstr(4), Bytes({0x88, 0x9F, 0x88, 0xA0, 0x88, 0x9F, 0x88, 0xA0}));
    // Getting EN here shows that the comment's stored length leads exactly to the next record.
    ASSERT_EQ(r.read(), 1);
    EXPECT_EQ(r.kind(), "EN");
    r.close();
}

}  // namespace
