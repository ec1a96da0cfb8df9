// The search engine over a work file, against a Python decoding of the same
// records: the successive Next and Previous matches of a text, a value and a
// byte pattern, and Replace All's bytes and statuses.
#include "editor/search.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "itemconv/itemconv.h"
#include "search_fixture.h"
#include "testsupport/read_failure.h"

namespace {

using sstest::MixedRecord;
using Matches = std::vector<std::pair<int, int>>;

std::string Hex(const std::string& bytes) {
    std::string out;
    char b[3];
    for (unsigned char c : bytes) std::snprintf(b, sizeof b, "%02x", c), out += b;
    return out;
}

class Search : public sstest::Fixture {
  protected:
    void OpenMixed() {
        // Names with letters in both cases, a double-byte character whose
        // trail byte is "A" (0x83 0x41), and a name that holds nothing.
        const char* names[] = {"ALPHA", "beta", "alpAL", "x\x83\x41yz", "", "Al\x82\xa0", "ZZZ"};
        const char* tails[] = {"HELP ", "LP LP", "lplp ", "\x82\xa0LP "};
        std::string data;
        for (int i = 1; i <= 60; ++i)
            data += MixedRecord(i, (i * 7) % 23 - 11, (i * 37) % 401 - 200, names[i % 7],
                                (i * 5) % 19 - 9, i % 3 ? "\x82\xa0\x88\x9f" : "\x83\x41\x81\x40",
                                uint16_t((i * 13) % 5 * 1000 + 3), tails[i % 4]);
        Open(60, 60, sstest::MixedLayout(), data);
        ctx()->DefaultWord = DEFAULT_WORD_SPACES;
    }

    // Every match forward from record 1, then backward from the last record.
    std::pair<Matches, Matches> Walk(const std::function<void(editor::ClSearch&)>& setUp) {
        std::pair<Matches, Matches> out;
        for (int backward : {0, 1}) {
            editor::ClSearch& s = doc_.search;
            s.Clear();
            setUp(s);
            s.SetBackward(backward);
            s.SetNewSearch(1);
            doc_.gridCurrentRecord = backward ? doc_.records.Count() : 1;
            doc_.gridCurrentItem = backward ? doc_.labels.Count() : 1;
            Matches& m = backward ? out.second : out.first;
            int rc;
            while ((rc = s.Search()) == 0 && m.size() < 1000) {
                m.emplace_back(doc_.gridCurrentRecord, doc_.gridCurrentItem);
                s.SetNewSearch(0);
            }
            EXPECT_EQ(rc, 1);
        }
        return out;
    }

    // The oracle's answers to the request lines (after the label list).
    std::vector<Matches> Oracle(const std::string& queries) {
        std::string request;
        for (int n = 1; n <= doc_.labels.Count(); ++n) {
            const editor::ClLabel* l = doc_.labels.GetByNo(n);
            request += "item\t" + std::to_string(l->seqNo) + "\t" + std::to_string(l->byteOffset) +
                       "\t" + std::to_string(l->byteLength) + "\t" + char(l->attribute) + "\t" +
                       char(l->signChar ? l->signChar : ' ') + "\t" +
                       (l->isDataItem && !l->excluded ? "1" : "0") + "\n";
        }
        edtest::Spit(dir_ / "request", request + queries);
        // Quoted: the scratch folder's name may hold spaces.
        const auto quoted = [](const std::string& path) { return "'" + path + "'"; };
        const std::string cmd = "python3 " + quoted(ORVANE_SEARCH_ORACLE) + " " +
                                quoted(dir_ / "WT.DT1") + " " +
                                std::to_string(doc_.workFile.SlotSize()) + " 33 " +
                                quoted(dir_ / "request") + " " + quoted(dir_ / "answer");
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        std::vector<Matches> answers;
        std::istringstream in(edtest::Slurp(dir_ / "answer"));
        for (std::string line; std::getline(in, line);) {
            Matches m;
            std::istringstream pairs(line);
            int r, i;
            char comma;
            while (pairs >> r >> comma >> i) m.emplace_back(r, i);
            answers.push_back(m);
        }
        return answers;
    }

    // The value text normalised as the Search dialog does: to the item's
    // file form and back to zero-filled display text.
    std::string Normalised(const editor::ClLabel& l, const char* value) {
        char bytes[64] = {}, text[64] = {};
        EXPECT_EQ(LHCharToNumber(ctx(), l.byteLength, bytes, int(std::strlen(value)), value,
                                 char(l.signChar), char(l.attribute), l.digits, l.scale, 0),
                  0);
        const int32_t old = ctx()->ZeroSuppress;
        ctx()->ZeroSuppress = 0;
        int32_t length = sizeof text;
        EXPECT_EQ(LHNumberToChar(ctx(), l.byteLength, bytes, &length, text, char(l.signChar),
                                 char(l.attribute), l.digits, l.scale, 0),
                  0);
        ctx()->ZeroSuppress = old;
        return std::string(text, size_t(length));
    }
    const editor::ClLabel& Label(const char* name) { return *doc_.labels.FindByName(name); }
};

TEST_F(Search, NextAndPreviousMatchesEqualPython) {
    if (std::system("python3 -c 1 >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    OpenMixed();
    struct TextCase {
        std::string pattern;
        int matchCase;
        const char* item;  // null: every item
    };
    const TextCase texts[] = {
        {"AL", 1, "NAME"},        {"al", 0, nullptr}, {"A", 1, nullptr},
        {"\x82\xa0", 1, nullptr}, {"lP", 0, "TAIL"},  {"\x83\x41", 1, nullptr},
        {"ALPHA ", 1, "NAME"},
    };
    struct ValueCase {
        const char* item;
        const char* op;
        int opCode;
        const char* value;
    };
    const ValueCase values[] = {
        {"AMT", ">", 1, "-5"},   {"AMT", "=", 0, "3"}, {"BIN", "<=", 4, "-100"},
        {"BIN", ">=", 2, "150"}, {"PK", "<", 3, "-2"}, {"UNS", ">", 1, "2000"},
        {"ID", "<=", 4, "7"},
    };
    const std::string hexes[] = {"LP", std::string("\x82\xa0", 2), std::string("\0\0", 2), "A"};
    std::string queries;
    for (const TextCase& t : texts)
        queries += "text\t" + Hex(t.pattern) + "\t" + std::to_string(t.matchCase) + "\t" +
                   (t.item ? std::to_string(Label(t.item).seqNo) : "all") + "\n";
    for (const ValueCase& v : values)
        queries +=
            "value\t" + std::to_string(Label(v.item).seqNo) + "\t" + v.op + "\t" + v.value + "\n";
    for (const std::string& h : hexes) queries += "hex\t" + Hex(h) + "\tall\n";
    const std::vector<Matches> want = Oracle(queries);
    ASSERT_EQ(want.size(), std::size(texts) + std::size(values) + std::size(hexes));

    size_t q = 0;
    auto check = [&](const std::pair<Matches, Matches>& got) {
        const Matches& forward = want[q++];
        EXPECT_FALSE(forward.empty());
        EXPECT_EQ(got.first, forward);
        EXPECT_EQ(got.second, Matches(forward.rbegin(), forward.rend()));
    };
    for (const TextCase& t : texts) {
        SCOPED_TRACE("text " + Hex(t.pattern));
        check(Walk([&](editor::ClSearch& s) {
            s.SetMethod(1);
            s.SetMatchCase(t.matchCase);
            s.SetSearchData(int(t.pattern.size()), t.pattern.data());
            s.SetDataKind(1);
            if (t.item)
                s.SetSearchItem(Label(t.item));
            else
                s.SetSearchItems(doc_.labels);
        }));
    }
    for (const ValueCase& v : values) {
        SCOPED_TRACE(std::string(v.item) + v.op + v.value);
        const std::string text = Normalised(Label(v.item), v.value);
        check(Walk([&](editor::ClSearch& s) {
            s.SetMethod(2);
            s.SetCompareOp(v.opCode);
            s.SetValueSign(text[0] == '+' ? 1 : text[0] == '-' ? 2 : 0);
            s.SetSearchData(int(text.size()), text.data());
            s.SetDataKind(1);
            s.SetSearchItem(Label(v.item));
        }));
    }
    for (const std::string& h : hexes) {
        SCOPED_TRACE("hex " + Hex(h));
        check(Walk([&](editor::ClSearch& s) {
            s.SetMethod(3);
            s.SetSearchData(int(h.size()), h.data());
            s.SetDataKind(2);
            s.SetSearchItems(doc_.labels);
        }));
    }
    // DefaultWord is back as it was.
    EXPECT_EQ(ctx()->DefaultWord, DEFAULT_WORD_SPACES);
}

TEST_F(Search, ReplaceAllGivesPythonsBytesAndMarksUpdated) {
    if (std::system("python3 -c 1 >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    OpenMixed();
    struct Case {
        const char* item;
        bool hex;
        std::string pattern, with;
        int matchCase;
    } cases[] = {
        {"NAME", false, "al", "XY", 0},
        {"NAME", false, "\x82\xa0", "\x88\x9f", 1},
        {"TAIL", true, "LP", "QQ", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Hex(c.pattern));
        const std::string before = WorkFile();
        const std::string queries = "replace\t" + std::to_string(Label(c.item).seqNo) + "\t" +
                                    (c.hex ? "hex" : "text") + "\t" + Hex(c.pattern) + "\t" +
                                    Hex(c.with) + "\t" + std::to_string(c.matchCase) + "\t" +
                                    (dir_ / "want") + "\n";
        Oracle(queries);
        const std::string want = edtest::Slurp(dir_ / "want");
        editor::ClSearch& s = doc_.search;
        s.Clear();
        s.SetMethod(c.hex ? 3 : 1);
        s.SetMatchCase(c.matchCase);
        s.SetSearchData(int(c.pattern.size()), c.pattern.data());
        s.SetPattern(int(c.pattern.size()), c.pattern.data());
        std::string upper = c.pattern, lower = c.pattern;
        for (char& ch : upper) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        s.SetUpperPattern(int(upper.size()), upper.data());
        s.SetLowerPattern(int(lower.size()), lower.data());
        s.SetReplaceData(int(c.with.size()), c.with.data());
        s.SetDataKind(c.hex ? 2 : 1);
        s.SetSearchItem(Label(c.item));
        doc_.gridCurrentRecord = 5;
        ASSERT_EQ(s.Replace(1), 0);
        const std::string after = WorkFile();
        EXPECT_TRUE(after == want);
        const uint32_t slot = doc_.workFile.SlotSize();
        unsigned changed = 0;
        for (int r = 1; r <= doc_.records.Count(); ++r) {
            const size_t at = size_t(r - 1) * slot;
            if (after.compare(at + 20, slot - 20, before, at + 20, slot - 20) == 0) continue;
            ++changed;
            EXPECT_TRUE(doc_.records.GetByNo(r)->status & editor::kStatusUpdate) << r;
        }
        EXPECT_GT(changed, 0u);
        EXPECT_EQ(s.GetReplacedCount(), changed);
        EXPECT_EQ(doc_.gridCurrentItem, Label(c.item).seqNo);
    }
}

TEST_F(Search, OneRecordReplaceChangesEveryOccurrenceThere) {
    OpenMixed();
    editor::ClSearch& s = doc_.search;
    s.SetMethod(3);
    s.SetPattern(2, "LP");
    s.SetReplaceData(2, "ab");
    s.SetDataKind(2);
    s.SetSearchItem(Label("TAIL"));
    doc_.gridCurrentRecord = 5;  // TAIL "LP LP"
    const std::string before = WorkFile();
    ASSERT_EQ(s.Replace(0), 0);
    EXPECT_EQ(s.GetReplacedCount(), 1u);
    const uint32_t slot = doc_.workFile.SlotSize();
    const std::string after = WorkFile();
    EXPECT_EQ(after.substr(4 * slot + 20 + 28, 5), "ab ab");
    EXPECT_EQ(after.substr(0, 4 * slot), before.substr(0, 4 * slot));
    EXPECT_EQ(after.substr(5 * slot), before.substr(5 * slot));
}

// A hexadecimal replacement of another length than its pattern overwrites
// as many bytes as it holds, only where both lie inside the item.
TEST_F(Search, HexReplaceOfAnotherLengthOverwritesItsOwnBytes) {
    OpenMixed();
    const struct {
        std::string pattern, with, tail;
    } cases[] = {
        {"LP", "abc", "abcLP"},  // the second match would end past the item
        {"LP", "a", "aP aP"},
        {"P LP", "z", "Lz LP"},    // the rest of the match stays
        {" LP", "xyzw", "LP LP"},  // past the item from every match: no write
    };
    const uint32_t slot = doc_.workFile.SlotSize();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern + " -> " + c.with);
        const std::string before = WorkFile();
        editor::ClSearch& s = doc_.search;
        s.Clear();
        s.SetMethod(3);
        s.SetPattern(int(c.pattern.size()), c.pattern.data());
        s.SetReplaceData(int(c.with.size()), c.with.data());
        s.SetDataKind(2);
        s.SetSearchItem(Label("TAIL"));
        doc_.gridCurrentRecord = 5;  // TAIL "LP LP"
        ASSERT_EQ(s.Replace(0), 0);
        EXPECT_EQ(WorkFile().substr(4 * slot + 20 + 28, 5), c.tail);
        EXPECT_EQ(s.GetReplacedCount(), c.tail == "LP LP" ? 0u : 1u);
        // Put the record back for the next case.
        std::ofstream(doc_.workFile.GetWorkFileName(), std::ios::binary) << before;
    }
}

// A slot that cannot be written is a failure (the work file's write code)
// and leaves the record's status and the cursor as they were.
TEST_F(Search, FailedSlotWriteIsReportedAndMarksNothing) {
    if (!std::ifstream("/dev/full")) GTEST_SKIP() << "no /dev/full";
    OpenMixed();
    const std::string zeros(2, '\0');
    editor::ClSearch& s = doc_.search;
    s.SetMethod(3);
    s.SetPattern(2, zeros.data());  // what every slot read from /dev/full holds
    s.SetReplaceData(2, "ab");
    s.SetDataKind(2);
    s.SetSearchItem(Label("TAIL"));
    doc_.workFile.SetWorkFileName("/dev/full");
    doc_.gridCurrentRecord = 5;
    const int status = doc_.records.GetByNo(5)->status;
    EXPECT_EQ(s.Replace(0), 504);
    EXPECT_EQ(s.GetReplacedCount(), 0u);
    EXPECT_EQ(doc_.records.GetByNo(5)->status, status);
    const int first = doc_.records.GetByNo(1)->status;
    EXPECT_EQ(s.Replace(1), 504);
    EXPECT_EQ(doc_.gridCurrentRecord, 5);
    EXPECT_EQ(doc_.records.GetByNo(1)->status, first);
}

// A slot whose read fails is the work file's read code, never the end of
// the records (which would read as "not found"); the cursor stays.
TEST_F(Search, AReadErrorEndsTheSearchWithItsCode) {
    OpenMixed();
    editor::ClSearch& s = doc_.search;
    s.SetMethod(1);
    s.SetSearchData(2, "QQ");  // in no record: every slot is read
    s.SetDataKind(1);
    s.SetSearchItems(doc_.labels);
    for (const bool backward : {false, true}) {
        SCOPED_TRACE(backward ? "backward" : "forward");
        doc_.gridCurrentRecord = backward ? int(doc_.records.Count()) : 1;
        doc_.gridCurrentItem = 1;
        const int start = doc_.gridCurrentRecord;
        s.SetBackward(backward ? 1 : 0), s.SetNewSearch(1);
        {
            const auto fail = testsupport::FailReads::FromNth(2, "WT.DT1");
            EXPECT_EQ(s.Search(), 503);
            EXPECT_GT(fail.Failed(), 0);
        }
        EXPECT_EQ(doc_.gridCurrentRecord, start);
        s.SetNewSearch(1);
        EXPECT_NE(s.Search(), 503) << "read whole, it is only not found";
    }
}

TEST_F(Search, StartPositionDirectionAndNoWrap) {
    OpenMixed();
    editor::ClSearch& s = doc_.search;
    // Right after Clear a search does nothing.
    doc_.gridCurrentRecord = 3, doc_.gridCurrentItem = 2;
    EXPECT_EQ(s.Search(), 0);
    EXPECT_EQ(doc_.gridCurrentRecord, 3);
    EXPECT_EQ(doc_.gridCurrentItem, 2);

    const int tail = Label("TAIL").seqNo;
    s.SetMethod(1);
    s.SetSearchData(2, "LP");
    s.SetDataKind(1);
    s.SetSearchItems(doc_.labels);
    // TAIL of record 5 holds "LP LP": a new search finds it there, a
    // continuation goes on past it.
    doc_.gridCurrentRecord = 5, doc_.gridCurrentItem = tail;
    s.SetBackward(0), s.SetNewSearch(1);
    ASSERT_EQ(s.Search(), 0);
    EXPECT_EQ(doc_.gridCurrentRecord, 5);
    EXPECT_EQ(doc_.gridCurrentItem, tail);
    s.SetNewSearch(0);
    ASSERT_EQ(s.Search(), 0);
    EXPECT_EQ(doc_.gridCurrentRecord, 7);  // record 6's TAIL holds only "lplp "
    // The last match forward, then Next: not found, position unchanged.
    doc_.gridCurrentRecord = 60, doc_.gridCurrentItem = 1;
    s.SetNewSearch(1);
    ASSERT_EQ(s.Search(), 0);
    const int lastRecord = doc_.gridCurrentRecord, lastItem = doc_.gridCurrentItem;
    s.SetNewSearch(0);
    EXPECT_EQ(s.Search(), 1);
    EXPECT_EQ(doc_.gridCurrentRecord, lastRecord);
    EXPECT_EQ(doc_.gridCurrentItem, lastItem);
    // Backward from record 1's first item: nothing before it.
    s.SetBackward(1);
    doc_.gridCurrentRecord = 1, doc_.gridCurrentItem = 1;
    EXPECT_EQ(s.Search(), 1);
    EXPECT_EQ(doc_.gridCurrentRecord, 1);
}

TEST(SearchState, HistoriesItemsAndFlags) {
    editor::CMainDoc doc;
    editor::ClSearch& s = doc.search;
    for (const char* t : {"a", "b", "c", "d", "e", "f"}) s.AddHistory(t);
    EXPECT_EQ(s.GetHistoryCount(), 5);
    EXPECT_EQ(s.GetHistory(1), "f");
    EXPECT_EQ(s.GetHistory(5), "b");  // "a" pushed out
    s.AddHistory("d");                // an existing entry only moves to the head
    EXPECT_EQ(s.GetHistoryCount(), 5);
    EXPECT_EQ(s.GetHistory(1), "d");
    EXPECT_EQ(s.GetHistory(2), "f");
    EXPECT_EQ(s.GetHistory(4), "c");
    s.AddHexHistory("4142");
    s.SetDataKind(2);
    s.SetBackward(1);
    s.SetMatchCase(0);
    s.Clear();
    EXPECT_EQ(s.GetHistoryCount(), 5);  // the histories survive Clear
    EXPECT_EQ(s.GetHexHistory(1), "4142");
    EXPECT_EQ(s.GetDataKind(), 0);
    EXPECT_EQ(s.GetBackward(2), 0);
    EXPECT_EQ(s.GetBackward(0), 1);
    EXPECT_EQ(s.GetMatchCase(), 1);
}

TEST(CharClass, LeadTrailLetterOther) {
    const char* text =
        "A\x83\x41"
        "1\x82";
    EXPECT_EQ(editor::CharClass(text, 1), 3);
    EXPECT_EQ(editor::CharClass(text, 2), 1);
    EXPECT_EQ(editor::CharClass(text, 3), 2);
    EXPECT_EQ(editor::CharClass(text, 4), 0);
    EXPECT_EQ(editor::CharClass(text, 5), 1);  // a lead byte even without its trail
    EXPECT_EQ(editor::CharClass(text, 9), 0);
}

}  // namespace
