// The lexer over the marked source, the token writer and the chain cells.
#include "pass2/lexer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analyzer/memory.h"
#include "pass2/chain.h"
#include "pass2/symbols.h"
#include "pass2/token.h"
#include "pass2/vocabulary.h"
#include "testsupport/scratch_folder.h"

namespace pass2 {
namespace {

namespace fs = std::filesystem;

struct Lexed {
    int32_t code;
    std::string text;
    int32_t first, last;
};

class LexerTest : public ::testing::Test {
  protected:
    ana::AreaAllocator area;
    ana::AreaAllocator* previous = nullptr;
    fs::path dir;
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
    std::FILE* out = nullptr;
    const KeywordTable* keywords = nullptr;
    PhraseTable* phrases = nullptr;

    void SetUp() override {
        previous = ana::CurrentAllocator();
        ana::SetCurrentAllocator(&area);
        ana::TextResetPool(60);
        ResetCellPools();
        ClearTokenFreeList();
        InitSymbolTables();
        scratch_ = std::make_unique<testsupport::ScratchFolder>("pass2_lexer_");
        dir = scratch_->path();
        fs::create_directories(dir);
        out = std::fopen((dir / "out.txt").c_str(), "w+");
        keywords = GetKeywordTable();
        phrases = BuildPhraseTable(GetKeywordSequenceList());
        ResetTokenWriter(out, keywords);
    }
    void TearDown() override {
        std::fclose(out);
        ana::SetCurrentAllocator(previous);
        scratch_.reset();
    }
    std::string Output() {
        EXPECT_TRUE(WriteKeptRecords());
        std::fflush(out);
        std::ifstream in(dir / "out.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<Lexed> Lex(const std::string& marked) {
        {
            std::ofstream f(dir / "in.msf", std::ios::binary);
            f << marked;
        }
        PassTwoLexer* l = CreateLexer((dir / "in.msf").c_str(), keywords, phrases);
        std::vector<Lexed> tokens;
        while (Token* t = NextLexerToken(l)) {
            tokens.push_back(
                {t->code, t->text ? ana::TextData(t->text) : "", t->firstLine, t->lastLine});
            FreeToken(t);
        }
        DestroyLexer(l);
        return tokens;
    }
    int32_t Code(const char* word) { return LookUpKeywordText(keywords, word); }
};

TEST_F(LexerTest, VocabularyNamesAndLookups) {
    EXPECT_STREQ(TokenName(keywords, 257), "ACCEPT");
    EXPECT_STREQ(TokenName(keywords, 684), "END-EXEC");
    EXPECT_STREQ(TokenName(keywords, 685), "Start-for");
    EXPECT_STREQ(TokenName(keywords, 736), "E-OF-PROG");
    EXPECT_EQ(TokenName(keywords, 737), nullptr);
    EXPECT_EQ(TokenName(nullptr, 257), nullptr);
    for (const char* w : {"ZERO", "ZEROS", "zeroes"}) EXPECT_EQ(Code(w), 632) << w;
    for (const char* w : {">", "GREATER", "EXCEEDS"}) EXPECT_EQ(Code(w), 694) << w;
    EXPECT_EQ(Code("."), 729);
    EXPECT_EQ(Code("move"), Code("MOVE"));
    EXPECT_EQ(Code("MOVE-IT"), -1);
    EXPECT_EQ(Code("A-VERY-LONG-NAME-THAT-IS-NO-KEYWORD-AT-ALL"), -1);
    // Every word of the list is found with its code, whatever slot it took
    // (words with small letters, such as "Figurative-NULL", never match: the
    // text looked up is put in capitals).
    for (const VocabularyEntry* e = GetKeywordList(); e->word; ++e) {
        const std::string w = e->word;
        const bool capitals =
            std::none_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        EXPECT_EQ(Code(e->word), capitals ? e->code : -1) << w;
    }
    EXPECT_EQ(Code("ACCEP"), -1);
    EXPECT_EQ(Code("ACCEPTS"), -1);
}

// The table made when the library is compiled holds exactly the words of
// the keyword list, each once, and per code the first name the token-name
// list gives it: what a table built from the two lists at run time holds.
TEST_F(LexerTest, TheKeywordTableHoldsExactlyTheListsWordsAndNames) {
    ASSERT_EQ(keywords->words, GetKeywordList());
    std::vector<int> seen;
    for (const VocabularyEntry* e = GetKeywordList(); e->word; ++e) seen.push_back(0);
    for (uint32_t i = 0; i < KeywordTable::kSlots; ++i) {
        const int16_t slot = keywords->slots[i];
        if (slot == 0) continue;
        ASSERT_GE(slot, 1);
        ASSERT_LE(static_cast<size_t>(slot), seen.size()) << "slot " << i;
        ++seen[static_cast<size_t>(slot - 1)];
    }
    // A word the list repeats (GREATER) is held once, at its first entry.
    for (size_t i = 0; i < seen.size(); ++i) {
        size_t first = 0;
        while (std::strcmp(GetKeywordList()[first].word, GetKeywordList()[i].word) != 0) ++first;
        EXPECT_EQ(seen[i], first == i ? 1 : 0) << GetKeywordList()[i].word;
    }
    int32_t longest = 0;
    for (const VocabularyEntry* e = GetKeywordList(); e->word; ++e)
        longest = std::max(longest, static_cast<int32_t>(std::strlen(e->word)));
    EXPECT_EQ(keywords->longest, longest);
    int32_t highest = 0;
    for (const VocabularyEntry* e = GetTokenNameList(); e->word; ++e)
        highest = std::max(highest, e->code);
    EXPECT_EQ(keywords->nameSlots, highest + 10);
    for (int32_t code = 0; code < keywords->nameSlots; ++code) {
        const char* first = nullptr;
        for (const VocabularyEntry* e = GetTokenNameList(); e->word && !first; ++e)
            if (e->code == code) first = e->word;
        if (first)
            EXPECT_STREQ(TokenName(keywords, code), first) << code;
        else
            EXPECT_EQ(TokenName(keywords, code), nullptr) << code;
    }
}

// The longest keyword phrase each code starts (in words), -1 for none.
TEST_F(LexerTest, LongestPhraseOfACode) {
    struct {
        int32_t code;
        int32_t words;
    } cases[] = {{477, 4},  // NOT ON SIZE ERROR
                 {487, 3},  // ON SIZE ERROR
                 {572, 2},  // SIZE ERROR
                 {365, 2}, {439, 2}, {257, -1}, {0, -1}, {-2, -1}, {100000, -1}};
    for (auto c : cases) EXPECT_EQ(LongestPhrase(phrases, c.code), c.words) << c.code;
}

TEST_F(LexerTest, WordsNumbersAndLiterals) {
    auto t = Lex(" move MOVE-IT 123 12.50 1A 'it''s' X'4142' \"q\" ( : ) \n");
    ASSERT_EQ(t.size(), 11u);
    EXPECT_EQ(t[0].code, Code("MOVE"));
    EXPECT_EQ(t[0].text, "");
    EXPECT_EQ(t[1].code, code::kSymbol);
    EXPECT_EQ(t[1].text, "MOVE-IT");
    EXPECT_EQ(t[2].code, code::kNumeric);
    EXPECT_EQ(t[3].code, code::kNumeric);
    EXPECT_EQ(t[3].text, "12.50");
    EXPECT_EQ(t[4].code, code::kSymbol);
    EXPECT_EQ(t[5].code, code::kString);
    EXPECT_EQ(t[5].text, "'it''s'");
    EXPECT_EQ(t[6].code, code::kString);
    EXPECT_EQ(t[6].text, "X'4142'");
    EXPECT_EQ(t[7].text, "\"q\"");
    EXPECT_EQ(t[8].code, code::kLp);
    EXPECT_EQ(t[9].code, code::kColon);
}

TEST_F(LexerTest, PhrasesFoldIntoOneToken) {
    auto t =
        Lex(" NOT \n ON SIZE \n ERROR NOT SIZE ERROR NOT MOVE NOT AT END END PROGRAM "
            "INVALID KEY AT END \n");
    ASSERT_EQ(t.size(), 8u);
    EXPECT_EQ(t[0].code, 709);  // NOT-ON-SIZE-ERROR over three lines
    EXPECT_EQ(t[0].first, 1);
    EXPECT_EQ(t[0].last, 3);
    EXPECT_EQ(t[1].code, 709);
    EXPECT_EQ(t[2].code, Code("NOT"));
    EXPECT_EQ(t[3].code, Code("MOVE"));
    EXPECT_EQ(t[4].code, 713);  // NOT-END
    EXPECT_EQ(t[5].code, 736);  // E-OF-PROG
    EXPECT_EQ(t[6].code, 439);  // INVALID
    EXPECT_EQ(t[7].code, 365);  // END
}

TEST_F(LexerTest, BraceGroups) {
    auto t =
        Lex(" \n {file  \"A.CBL\" 1 }  {Div-h} ID DIVISION . \n {file  \"CPY\" 1 \"lit\" } "
            "PIC { Pic IS 9(4)  } {Par-h} {Sec-h} { Comment 41 } { Exec-sql \"4142\" } \n"
            " {file2  \"A.CBL\" 3 } MO{\n   }VE 'A{\n  }B' {unknown} X \n");
    std::string map = Output();
    EXPECT_EQ(map,
              "->  2  1  \"A.CBL\"  1  \"\"  1\n"
              "->  3  1  \"CPY\"  1  \"A.CBL\"  2  \"lit\"\n"
              "->  4  3  \"A.CBL\"  2  \"CPY\"  2\n");
    ASSERT_EQ(t.size(), 12u) << map;
    EXPECT_EQ(t[0].code, code::kDivHeader);
    EXPECT_EQ(t[0].first, 2);
    EXPECT_EQ(t[1].code, Code("IDENTIFICATION"));
    EXPECT_EQ(t[5].code, code::kPicture);
    EXPECT_EQ(t[5].text, " IS 9(4)");
    EXPECT_EQ(t[6].code, code::kParHeader);
    EXPECT_EQ(t[7].code, code::kSecHeader);
    EXPECT_EQ(t[8].code, code::kComment);
    EXPECT_EQ(t[8].text, "41");
    EXPECT_EQ(t[9].code, code::kSqlText);
    EXPECT_EQ(t[9].text, "\"4142\"");
    EXPECT_EQ(t[10].code, Code("MOVE"));  // a join inside a word is dropped
    EXPECT_EQ(t[10].first, 4);
    EXPECT_EQ(t[10].last, 5);
    EXPECT_EQ(t[11].text, "'AB'");
    // An unknown group met where a token would begin ends the input.
}

// A path holding the word file2 enters that file all the same.
TEST_F(LexerTest, FileGroupsTellEntryFromReturnByTheirWord) {
    auto u = Lex(" \n {file  \"/src/file2.cpy\" 1 } MOVE \n {file2  \"/src/file2.cpy\" 7 } X \n");
    EXPECT_EQ(Output(),
              "->  2  1  \"/src/file2.cpy\"  1  \"\"  1\n"
              "->  3  7  \"/src/file2.cpy\"  2  \"/src/file2.cpy\"  2\n");
    EXPECT_EQ(u.size(), 2u);
}

// A line number too long for its field (a damaged work file) stops at the
// largest line instead of overflowing.
TEST_F(LexerTest, FileGroupLineNumbersSaturate) {
    Lex(" \n {file  \"A.CBL\" 99999999999999999999 } MOVE \n");
    EXPECT_EQ(Output(), "->  2  2147483647  \"A.CBL\"  1  \"\"  1\n");
}

TEST_F(LexerTest, OpenEndsStopTheScan) {
    EXPECT_EQ(Lex(" MOVE 'abc").back().text, "'abc");
    EXPECT_EQ(Lex(" MOVE {Div-h").size(), 1u);
    EXPECT_EQ(Lex("").size(), 0u);
    auto t =
        Lex(" AB\xFF"
            "CD \n");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, "AB");
}

TEST_F(LexerTest, ReaderStepsBackOverALineEnd) {
    {
        std::ofstream f(dir / "r.txt", std::ios::binary);
        f << "ab\ncd\n";
    }
    SourceReader* r = OpenSourceReader((dir / "r.txt").c_str());
    EXPECT_EQ(ReadChar(r), 'a');
    EXPECT_EQ(ReadChar(r), 'b');
    EXPECT_EQ(ReadChar(r), '\n');
    EXPECT_EQ(ReaderLine(r), 2);
    EXPECT_EQ(ReadChar(r), 'c');
    UnreadChar(r);
    UnreadChar(r);
    EXPECT_EQ(ReaderLine(r), 1);
    EXPECT_EQ(ReadChar(r), '\n');
    EXPECT_EQ(ReaderLine(r), 2);
    EXPECT_EQ(ReadChar(r), 'c');
    EXPECT_EQ(ReadChar(r), 'd');
    EXPECT_EQ(ReadChar(r), '\n');
    EXPECT_EQ(ReadChar(r), -1);
    EXPECT_EQ(ReadChar(r), -1);
    CloseSourceReader(r);
}

TEST_F(LexerTest, TokenLinesAndPositions) {
    Token* kw = MakeToken(nullptr, 301, 5, 5);
    Token* sym = MakeToken(ana::TextNewFrom("  WS-A"), code::kSymbol, 5, 5);
    Token* marker = CodeToken(code::kEndE);
    Token* list = CodeToken(code::kNameList);
    char a[] = "A";
    char wsa[] = "WS-A";
    list->extra = reinterpret_cast<uintptr_t>(MakeNameLink(MakeNameLink(nullptr, wsa), a));
    Token* fn = CodeToken(code::kFunction);
    SetLinesAndExtraText(fn, kw, "LENGTH");
    WriteToken(kw);
    WriteToken(sym);
    WriteToken(marker);
    WriteToken(list);
    WriteToken(fn);
    EmitToken(CodeToken(code::kPlaceholder));
    EXPECT_EQ(Output(),
              "[301 [l 5 5]]\n[726 {WS-A}]\n[733]\n[-3{ {A}  {WS-A} }]\n"
              "[-16{FUNCTION LENGTH}]\n");
    FreeToken(kw);
    EXPECT_THROW(WriteToken(kw), ana::AnalyzerFatalError);
    EXPECT_THROW(FreeToken(kw), ana::AnalyzerFatalError);
    list->extra = 0;  // the names above are not the pass's own memory
}

// The named form of error lines: a code's name in braces when it has one,
// then a blank; a name list writes its names but no text.
TEST_F(LexerTest, NamedFormOfErrorLines) {
    Token* kw = MakeToken(nullptr, 365, 7, 7);
    Token* sym = MakeToken(ana::TextNewFrom(" X"), code::kSymbol, 7, 7);
    Token* list = CodeToken(code::kNameList);
    char a[] = "A";
    list->extra = reinterpret_cast<uintptr_t>(MakeNameLink(nullptr, a));
    Token* unnamed = MakeToken(nullptr, 737, 8, 9);
    for (Token* t : {kw, sym, list, unnamed}) WriteTokenNamed(t);
    EXPECT_EQ(Output(), "[{END}  [l 7 7]]\n[{Symbol}  {X}]\n[-3 { {A} }]\n[737  [l 8 9]]\n");
    list->extra = 0;  // the name above is not the pass's own memory
}

TEST_F(LexerTest, JoinAndFoldTokens) {
    // Lines of the two tokens -> lines of the joined one: it begins at the
    // first positive of the first's lines and the second's first line (else
    // at the second's last line) and ends at the second's last line.
    struct Join {
        int32_t f1, l1, f2, l2;
        int32_t first, last;
    } joins[] = {{3, 3, 4, 4, 3, 4},       {0, 5, 6, 7, 5, 7},    {-1, -1, 6, 7, 6, 7},
                 {-1, -1, -1, 7, 7, 7},    {3, 3, -1, -1, 3, -1}, {-1, 3, -1, -1, 3, -1},
                 {-1, -1, -1, -1, -1, -1}, {0, 0, 0, 0, 0, 0}};
    for (const auto& c : joins) {
        Token* first = MakeToken(nullptr, 295, c.f1, c.l1);
        Token* second = MakeToken(nullptr, 613, c.f2, c.l2);
        Token* j = JoinTokens(first, second, 734);
        EXPECT_EQ(j->code, 734);
        EXPECT_EQ(j->firstLine, c.first) << c.f1 << " " << c.l1 << " " << c.f2 << " " << c.l2;
        EXPECT_EQ(j->lastLine, c.last) << c.f1 << " " << c.l1 << " " << c.f2 << " " << c.l2;
        EXPECT_EQ(first->tag, 0u);  // both given tokens are freed
        EXPECT_EQ(second->tag, 0u);
        if (c.f1 == 3 && c.l2 == -1) {
            WriteToken(j);
            EXPECT_EQ(Output(), "[734 [l 3 -1]]\n");
        }
    }

    struct Case {
        const char* name;
        bool second;
        int32_t code;
    } cases[] = {{"123", false, code::kNumeric},
                 {"12A", false, code::kNameList},
                 {"1.5", false, code::kNameList},
                 {"123", true, code::kNameList}};
    for (const auto& c : cases) {
        Token* t = CodeToken(code::kNameList);
        NameLink* names =
            MakeNameLink(nullptr, TokenTextCopy(MakeToken(ana::TextNewFrom(c.name), 1, 1, 1)));
        if (c.second)
            names->next =
                MakeNameLink(nullptr, TokenTextCopy(MakeToken(ana::TextNewFrom("B"), 1, 1, 1)));
        t->extra = reinterpret_cast<uintptr_t>(names);
        FoldSingleNameList(t, code::kNumeric);
        EXPECT_EQ(t->code, c.code) << c.name;
    }
}

TEST_F(LexerTest, ChainCellsStacksAndQueues) {
    CellStack s = NewCellStack();
    EXPECT_EQ(PopCell(s), nullptr);
    int a = 1, b = 2;
    PushCell(s, &a);
    PushCell(s, &b);
    EXPECT_EQ(TopValue(s), &b);
    EXPECT_EQ(PopCell(s), &b);
    EXPECT_EQ(PopCell(s), &a);
    EXPECT_EQ(PopCell(s), nullptr);
    CellQueue* q = NewCellQueue();
    EXPECT_EQ(QueueTakeFirst(q), nullptr);
    QueueAppend(q, &a);
    QueuePrepend(q, &b);
    EXPECT_EQ(QueueTakeFirst(q), &b);
    EXPECT_EQ(QueueTakeFirst(q), &a);
    ChainCell* c = NewCell(&a);
    RetireCell(c);
    EXPECT_EQ(c->tag, kRetiredCellTag);
    EXPECT_NE(NewCell(&a), c);
    char buf[16];
    EXPECT_STREQ(IntToText(0, buf), "0");
    EXPECT_STREQ(IntToText(-45, buf), "-45");
    EXPECT_STREQ(IntToText(INT32_MAX, buf), "2147483647");
    EXPECT_STREQ(IntToText(INT32_MIN, buf), "-2147483648");
    WriteText(out, nullptr);
    WriteText(out, "");
    EXPECT_EQ(Output(), "(null)");
}

TEST_F(LexerTest, NamesAreNumberedWithPrivateCopies) {
    NameNumbering* n = NewNameNumbering();
    char text[] = "WS-A";
    ana::NameEntry* a = NumberName(n, text);
    ana::NameEntry* b = NumberName(n, "WS-B");
    text[0] = 'X';
    EXPECT_STREQ(a->name, "WS-A");
    EXPECT_EQ(a->value, 0);
    EXPECT_STREQ(b->name, "WS-B");
    EXPECT_EQ(b->value, 1);
    EXPECT_EQ(n->count, 2);

    // The symbol table numbers a name once per scope: its entries share the text.
    ScopeStack* scopes = NewScopeStack(5021);
    PushScope(scopes);
    SymbolEntry* c1 = AddSymbol(scopes->current, "C", 1);
    SymbolEntry* c2 = AddSymbol(scopes->current, "C", 1);
    SymbolEntry* d = AddSymbol(scopes->current, "D", 5);
    EXPECT_EQ(c1->name, c2->name);
    EXPECT_NE(c1->name, d->name);
    EXPECT_EQ(d->parent, c2);
    EXPECT_EQ(d->bits, 0u);
}

TEST_F(LexerTest, FlushWritesARunOnceAndHidesPlaceholders) {
    CellQueue* chain = NewCellQueue();
    ChainCell* c1 = AppendToChain(chain, MakeToken(nullptr, 301, 1, 1));
    ChainCell* c2 = AppendToChain(chain, CodeToken(code::kPlaceholder));
    ChainCell* c3 = AppendToChain(chain, MakeToken(ana::TextNewFrom("X"), code::kSymbol, 1, 1));
    Segment* s = SegmentOfCell(c1);
    ExtendSegment(s, c2);
    ExtendSegment(s, c3);
    InsertAfterSegment(s, CodeToken(code::kEndE));
    FlushSegment(chain, s, CodeToken(code::kPlaceholder));
    EXPECT_EQ(s->first, s->last);
    EXPECT_EQ(CellToken(s->first)->code, code::kPlaceholder);
    FlushSegment(chain, s, CodeToken(code::kPlaceholder));
    EXPECT_EQ(Output(), "[301 [l 1 1]]\n[726 {X}]\n[733]\n");
    Segment empty{};
    empty.tag = kSegmentTag;
    EXPECT_THROW(FlushSegment(chain, &empty, CodeToken(1)), ana::AnalyzerFatalError);

    // A run whose last cell lies before its first: the walk meets the
    // chain's end, which is an internal error, for a flush and a replacement.
    for (bool flush : {true, false}) {
        SCOPED_TRACE(flush ? "flush" : "replace");
        ChainCell* a = AppendToChain(chain, MakeToken(nullptr, 301, 2, 2));
        ChainCell* b = AppendToChain(chain, MakeToken(nullptr, 302, 2, 2));
        Segment* broken = SegmentOfCell(b);
        broken->last = a;
        if (flush)
            EXPECT_THROW(FlushSegment(chain, broken, CodeToken(1)), ana::AnalyzerFatalError);
        else
            EXPECT_THROW(ReplaceSegment(broken, CodeToken(1)), ana::AnalyzerFatalError);
    }
}

TEST_F(LexerTest, SymbolScopesAndQualifiedLookup) {
    ScopeStack* scopes = NewScopeStack(5021);
    PushScope(scopes);
    struct Decl {
        const char* name;
        int level;
        uint32_t bits;
    } decls[] = {{"A", 1, 1},  {"B", 5, 8 | 1}, {"C", 10, 1},     {"D", 5, 1},
                 {"C", 10, 1}, {"OK", 88, 1},   {"E", 1, 32 | 1}, {"F", 77, 1}};
    for (const auto& d : decls) DeclareInScope(scopes, d.name, d.level, d.bits);
    auto bits = [&](std::vector<const char*> names) {
        NameLink* list = nullptr;
        for (auto it = names.rbegin(); it != names.rend(); ++it)
            list = MakeNameLink(list, const_cast<char*>(*it));
        return LookUpSymbolBits(scopes, list);
    };
    EXPECT_EQ(bits({"C", "B"}), 9u);  // C under B inherits OCCURS
    EXPECT_EQ(bits({"C", "D"}), 1u);  // the C under D does not
    EXPECT_EQ(bits({"C", "X"}), 0u);
    EXPECT_EQ(bits({"OK"}), 1u | 4u);  // the latest C's sibling: parent D
    EXPECT_EQ(bits({"F"}), 1u);
    PushScope(scopes);            // a nested program
    EXPECT_EQ(bits({"E"}), 33u);  // GLOBAL names are seen
    EXPECT_EQ(bits({"A"}), 0u);   // others are not
    PopScope(scopes);
    EXPECT_EQ(bits({"A"}), 1u);
}

}  // namespace
}  // namespace pass2
