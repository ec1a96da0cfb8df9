// The record stream: framing, byte order, filters, long records, buffer
// boundaries, in-place rewrite and writing.
#include "platform/files.h"
#include "testsupport/ffd_fixture.h"

using namespace ffdtest;

namespace {

// A host-code definition of name form 1 (names in EX records), read by a
// host-code caller, so no text changes.
Definition Plain() {
    // The header record has 72 bytes and the file record 60, so whatever a test adds starts at
    // 132. Buffer sizes and offsets further down are built on this sum.
    Definition d;
    d.add(Hd('L')).add(Fl(0, 1, NameField(0, Ebcdic("CUSTREC")), Text8(0, "CUSTREC"), 20));
    return d;
}

TEST(FfdStream, HeaderRecordInProcessorOrder) {
    Folder dir;
    Definition d;
    Rec hd = Hd('L');
    // The bytes of each value all differ, so a number left as stored, or a 32-bit word turned only
    // within its halves, does not compare equal.
    hd.be32(68, 0x01020304).be16(20, 0x1122);
    d.add(hd).add(Fl(0, 1, NameField(0, ""), Text8(0, "R"))).add(En());
    Caller c(dir.put("a.ffd", d.bytes), 3072, 1);
    ASSERT_EQ(c.open(), 1);
    // An old generation gives 1 here, where the new-generation tests get 3.
    EXPECT_EQ(c.b.definitionKind, 1);
    ASSERT_EQ(c.read(), 1);
    EXPECT_EQ(c.kind(), "HD");
    EXPECT_EQ(c.length(), 72);
    std::uint32_t w;
    std::memcpy(&w, c.record.data() + 68, 4);
    EXPECT_EQ(w, 0x01020304u);
    EXPECT_EQ(c.le16(20), 0x1122);
    ASSERT_EQ(c.read(), 1);
    EXPECT_EQ(c.kind(), "FL");
    ASSERT_EQ(c.read(), 1);
    EXPECT_EQ(c.kind(), "EN");
    EXPECT_EQ(c.read(), 0);
    EXPECT_EQ(c.close(), 1);
}

// Every binary field of the old generation reaches the caller in the
// processor's order; the bytes around it and records of other kinds stay as
// stored.
TEST(FfdStream, OldBinaryFieldsTurnedByKind) {
    struct Kind {
        const char* kind;
        // These are the offsets of the two-byte numbers in a record of this kind. DS has none and
        // must come through as stored.
        std::vector<int> w16;
    };
    const Kind kinds[] = {
        {"IT", {28, 30, 54, 58}},
        {"IG", {28, 30, 54, 58}},
        {"XT", {28, 30, 54, 58}},
        {"XG", {28, 30, 54, 58}},
        {"MT", {28, 30, 54, 58}},
        {"RT", {28, 30, 54, 58}},
        {"RG", {28, 30, 54, 58}},
        {"IX", {10}},
        {"IY", {10}},
        {"FR", {30, 32}},
        {"VR", {4}},
        {"DS", {}},
    };
    Folder dir;
    Definition d = Plain();
    for (const Kind& k : kinds) {
        Rec r(k.kind, 100);
        r.be16(62, 0x7172).be16(64, 0x7374);  // no binary field of any kind here
        // Each value carries its own offset: the field at 28 holds 0x121C, stored as 12 1C. Left
        // unturned it would read as 0x1C12, and a value from another place would not match either.
        for (int o : k.w16) r.be16(o, 0x1200 + o);
        d.add(r);
    }
    d.add(En());
    Caller c(dir.put("k.ffd", d.bytes), 3072, 1);
    ASSERT_EQ(c.open(), 1);
    ASSERT_EQ(c.read(), 1);  // HD
    ASSERT_EQ(c.read(), 1);  // FL
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.kind);
        ASSERT_EQ(c.read(), 1);
        EXPECT_EQ(c.kind(), k.kind);
        EXPECT_EQ(c.length(), 100);
        for (int o : k.w16) EXPECT_EQ(c.le16(o), 0x1200 + o) << o;
        // The word was stored as 71 72, so one turned by mistake would begin with 72.
        EXPECT_EQ(c.record[62], 0x71);
        EXPECT_EQ(c.record[64], 0x73);
    }
    ASSERT_EQ(c.read(), 1);
    EXPECT_EQ(c.kind(), "EN");
    c.close();
}

TEST(FfdStream, FilterStopsInFrontOfRecordDescriptions) {
    Folder dir;
    Definition d = Plain();
    auto it = [](const char* k, const char* n) {
        return Item(k, NameField(0, ""), Text8(0, n), 0, 2, Ebc('X'), 1);
    };
    Rec fr("FR", 36);
    d.add(it("IT", "A")).add(it("MT", "B")).add(it("IT", "C")).add(fr).add(it("IT", "D")).add(En());
    Caller c(dir.put("f.ffd", d.bytes), 3072, 1);
    // This filter lets IT through and passes over HD, FL and MT, so the first read already gives
    // item A and the second item C.
    c.b.kindFilter = 0x1;
    ASSERT_EQ(c.open(), 1);
    ASSERT_EQ(c.read(), 1);
    EXPECT_EQ(c.text(20, 1), Ebcdic("A"));
    ASSERT_EQ(c.read(), 1);
    EXPECT_EQ(c.text(20, 1), Ebcdic("C"));
    // A result of 2 is not the end of the file: reading has stopped in front of FR and stays there
    // while the filter is set. Item D behind it is not reached.
    EXPECT_EQ(c.read(), 2);
    EXPECT_EQ(c.read(), 2);  // FR stays unread
    c.b.kindFilter = 0;
    ASSERT_EQ(c.read(), 1);
    EXPECT_EQ(c.kind(), "FR");
    c.close();
}

TEST(FfdStream, LongRecordsAndBufferBoundaries) {
    Folder dir;
    struct Case {
        const char* name;
        int bufferSize;
        int longLength;  // 0: none
        int filter;
    } cases[] = {
        {"10,000 bytes through 3,072", 3072, 10000, 0},
        {"the same under a filter", 3072, 10000, 0x200},
        {"5,000 bytes delivered whole", 3072, 5000, 0},
        {"ending at a buffer boundary", 72 + 60 + 4, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Definition d = Plain();
        if (k.longLength) {
            Rec ds("DS", k.longLength);
            // The pattern does not repeat in step with the buffer: byte 4999 is 230, while the
            // byte 3,072 places before it is 170, so data taken from the wrong fill is noticed.
            for (int i = 4; i < k.longLength; ++i) ds.u8(i, i % 251);
            d.add(ds);
        }
        // In the case with a buffer of 72 + 60 + 4 bytes, the first four bytes of this record end
        // the buffer, and the value at 4 comes with the next fill.
        Rec hs("HS", 8);
        hs.u8(4, 0x77);
        d.add(hs).add(En());
        Caller c(dir.put("l.ffd", d.bytes), k.bufferSize, 1);
        c.b.kindFilter = static_cast<std::uint32_t>(k.filter);
        ASSERT_EQ(c.open(), 1);
        // The filter 0x200 lets DS through but not HD and FL, so under it the long record is the
        // first one delivered.
        if (!k.filter) {
            ASSERT_EQ(c.read(), 1);
            ASSERT_EQ(c.read(), 1);
        }
        if (k.longLength) {
            ASSERT_EQ(c.read(), 1);
            EXPECT_EQ(c.kind(), "DS");
            EXPECT_EQ(c.length(), k.longLength);
            // Contents are compared for the 5,000-byte record; for the 10,000-byte one only kind
            // and length are.
            if (k.longLength <= 8200) {
                EXPECT_EQ(c.record[4], 4);
                EXPECT_EQ(c.record[4999], 4999 % 251);
            }
        }
        if (k.filter) {
            EXPECT_EQ(c.read(), 0);  // HS filtered out too, EN ends
            c.close();
            continue;
        }
        // Finding HS here shows that reading went on exactly behind the long record, past the
        // bytes that did not fit the buffer.
        ASSERT_EQ(c.read(), 1);
        EXPECT_EQ(c.kind(), "HS");
        EXPECT_EQ(c.record[4], 0x77);
        ASSERT_EQ(c.read(), 1);
        EXPECT_EQ(c.kind(), "EN");
        EXPECT_EQ(c.read(), 0);
        c.close();
    }
}

// A refill that brings fewer bytes than asked keeps the mark of an EN record
// already delivered: an EN that ends exactly at the end of the buffer, with
// zero fill in the next block, ends the data. In open mode 1 (rewrite in
// place) a record longer than the buffer cannot be framed in it: -1, and
// again -1 on the next read.
TEST(FfdStream, EndAtTheBufferEndAndLongRecordsInPlace) {
    Folder dir;
    {
        Definition d = Plain();
        d.add(En());
        // The same zero bytes with no EN before them count as damage (-1), as the next test shows,
        // so the result 0 depends on EN being remembered across the refill.
        d.bytes += std::string(40, '\0');
        Caller c(dir.put("b.ffd", d.bytes), 72 + 60 + 4, 1);
        ASSERT_EQ(c.open(), 1);
        std::string kinds;
        int r;
        while ((r = c.read()) == 1) kinds += c.kind() + " ";
        EXPECT_EQ(kinds, "HD FL EN ");
        EXPECT_EQ(r, 0);
        EXPECT_EQ(c.b.streamState, 5);
        c.close();
    }
    {
        Definition d = Plain();
        // A record of 5,000 bytes comes whole through the same buffer size when the file is opened
        // without mode 1; it is the rewrite mode that refuses it.
        d.add(Rec("DS", 5000)).add(En());
        Caller c(dir.put("p.ffd", d.bytes), 3072, 1);
        ASSERT_EQ(c.open(1), 1);
        ASSERT_EQ(c.read(), 1);
        ASSERT_EQ(c.read(), 1);
        EXPECT_EQ(c.read(), -1);
        EXPECT_EQ(c.read(), -1);
        c.close();
    }
}

TEST(FfdStream, EndOfDataAndDamage) {
    Folder dir;
    // The tail follows two good records. Of the three damaged ones, the first has a length of 0,
    // the second brings 30 of its 68 bytes, and the third states a length of 2, less than the four
    // bytes of length word and kind.
    struct Case {
        const char* name;
        std::string tail;
        int last;
    } cases[] = {
        {"zero fill after EN", En().b + std::string(40, '\0'), 0},
        {"zero length before EN", std::string(40, '\0'), -1},
        {"a record cut off by the end of the file", Rec("IT", 68).b.substr(0, 30), -1},
        {"a length below the head", Bytes({0, 2, 0xC9, 0xE3}), -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Definition d = Plain();
        d.bytes += k.tail;
        Caller c(dir.put("e.ffd", d.bytes), 3072, 1);
        ASSERT_EQ(c.open(), 1);
        ASSERT_EQ(c.read(), 1);
        ASSERT_EQ(c.read(), 1);
        int r = c.read();
        // With zero fill after EN the read before this gives EN itself, and this one has to report
        // the end.
        if (r == 1) r = c.read();
        EXPECT_EQ(r, k.last);
        c.close();
    }
}

TEST(FfdStream, InPlaceRewriteGoesBackToTheFile) {
    Folder dir;
    Definition d = Plain();
    // With EN the file has 132 + 80 * 68 + 4 = 5,576 bytes, so a 512-byte buffer is refilled many
    // times. Item I5 runs from 472 to 540, across the first boundary.
    for (int i = 0; i < 80; ++i)
        d.add(Item("IT", NameField(0, ""), Text8(0, "I" + std::to_string(i)), i, 2, Ebc('X'), 1));
    d.add(En());
    std::string path = dir.put("m.ffd", d.bytes);
    Caller c(path, 512, 1);
    ASSERT_EQ(c.open(1), 1);
    int changed = 0;
    for (int r; (r = c.read()) == 1;) {
        if (c.kind() == "IT") {
            c.record[36] = 7;  // depth
            // The write replaces the record just read, so it has to come before the next read
            // moves on.
            ASSERT_EQ(fiwtffd(&c.b), 1);
            ++changed;
        }
    }
    EXPECT_EQ(changed, 80);
    // Unlike the tests that create a file, this one calls no fiwbffd, so the file is examined only
    // after close, when the last changes must be in it.
    ASSERT_EQ(c.close(), 1);
    std::string after = ScratchFolder::slurp(path);
    ASSERT_EQ(after.size(), d.bytes.size());
    int sevens = 0;
    // The bound keeps the 4-byte EN record at 5,572 out of the loop, since it has no byte 36 to
    // look at.
    for (size_t off = 132; off + 68 <= after.size(); off += 68)
        if (static_cast<unsigned char>(after[off + 3]) == Ebc('T') && after[off + 36] == 7)
            ++sevens;
    EXPECT_EQ(sevens, 80);
    // A record of another length is refused.
    Caller again(path, 512, 1);
    ASSERT_EQ(again.open(1), 1);
    ASSERT_EQ(again.read(), 1);
    // Byte 0 is the low half of the length in the processor's order, so 72 becomes 80. A longer
    // record would run into the one behind it.
    again.record[0] = 80;
    EXPECT_EQ(fiwtffd(&again.b), -1);
    again.close();
}

TEST(FfdStream, WritingThenReadingGivesTheRecordsBack) {
    Folder dir;
    Definition d = Plain();
    d.add(NameText("EX", 1, Ebcdic("CUSTOMER-RECORD")));
    for (int i = 0; i < 60; ++i)
        d.add(Item(i % 3 ? "IT" : "RT", NameField(0, ""), Text8(0, "F" + std::to_string(i)), i * 4,
                   4, Ebc('Z'), 1, 4));
    // At 5,000 bytes this record is longer than the 3,072-byte buffers of both the reader and the
    // writer.
    Rec big("DS", 5000);
    big.fill(4, 4996, 0x5A);
    d.add(big).add(En());
    std::string src = dir.put("src.ffd", d.bytes), out = dir / "out.ffd";
    Caller in(src, 3072, 1);
    ASSERT_EQ(in.open(), 1);
    Caller w(out, 3072, 1);
    // The names travel through the caller's buffers.
    in.b.namesToCaller = w.b.namesToCaller = 1;
    // The writer takes the names from the very buffers the reader fills, so nothing has to copy
    // them. This holds only while each record is written before the next one is read. As the
    // reader is declared first, it is also destroyed last.
    w.b.firstNameBuffer = in.first;
    w.b.secondNameBuffer = in.second;
    ASSERT_EQ(w.open(2), 1);
    while (in.read() == 1) {
        std::memcpy(w.record.data(), in.record.data(), static_cast<size_t>(in.length()));
        ASSERT_EQ(fiwtffd(&w.b), 1);
    }
    ASSERT_EQ(fiwbffd(&w.b), 1);
    ASSERT_EQ(w.close(), 1);
    in.close();
    EXPECT_TRUE(ScratchFolder::slurp(out) == d.bytes);
}

TEST(FfdStream, DiskFullLeavesTheOldDefinitionWhole) {
    Folder dir;
    std::string path = dir.put("old.ffd", "the old definition");
    // All runs use the same path, so a run that harmed the old file would also fail the ones after
    // it.
    for (int nth : {1, 2, 3}) {
        SCOPED_TRACE(nth);
        Caller w(path, 512, 1);
        w.b.createOption = 512;
        ASSERT_EQ(w.open(2), 1);
        // The fault is set once the file is open, so that it hits the writing of the records.
        plat::fault::fail_write_after(nth);
        int r = 1;
        Definition d = Plain();
        // Forty records of 68 bytes are 2,720 bytes, several times the 512-byte buffer. The loop
        // stops at the first failure, whichever record meets it.
        for (int i = 0; i < 40 && r == 1; ++i) {
            Rec it = Item("IT", NameField(0, ""), Text8(0, "X"), 0, 1, Ebc('X'), 1);
            std::string rec = it.b;
            std::swap(rec[0], rec[1]);
            // The item's two-byte numbers go into the processor's order as well, at the offsets
            // the table above gives for IT.
            for (int o : {28, 30, 54, 58})
                std::swap(rec[static_cast<size_t>(o)], rec[static_cast<size_t>(o) + 1]);
            r = w.write(rec);
        }
        // If all the records were accepted, the failure has to show in this last call.
        if (r == 1) r = fiwbffd(&w.b);
        // The fault is switched off before the writer is ended, so that neither ficnffd nor the
        // next run meets it.
        plat::fault::fail_write_after(0);
        EXPECT_EQ(r, -1);
        EXPECT_EQ(w.b.writeFailure, 4);
        EXPECT_EQ(ficnffd(&w.b), 1);
        EXPECT_EQ(ScratchFolder::slurp(path), "the old definition");
    }
}

}  // namespace
