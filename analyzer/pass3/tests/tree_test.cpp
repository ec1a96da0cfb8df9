// The token reader, the syntax tree and its building primitives, and the
// dump, without a grammar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "analyzer/memory.h"
#include "pass3/database.h"
#include "pass3/grammar_counts.h"
#include "pass3/parser.h"

namespace pass3 {
namespace {

class TreeTest : public ::testing::Test {
  protected:
    ana::AreaAllocator area;
    void SetUp() override {
        ana::SetCurrentAllocator(&area);
        SetUpParse("SRC.CBL");
    }
    void TearDown() override { ana::SetCurrentAllocator(nullptr); }
    LineSpan span{3, 4};
};

std::FILE* TempWith(const std::string& text) {
    std::FILE* f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    return f;
}

TEST_F(TreeTest, LineReaderDeliversWholeLinesOfAnyLength) {
    const std::string l19(19, 'a'), l20(20, 'b'), l100(100, 'c');
    std::FILE* f = TempWith("[" + l19 + "\n" + l20 + "\n-" + l100 + "\n end of parsing\n[x");
    TokenLineReader r(f);
    ASSERT_STREQ(r.ReadLine(), ("[" + l19 + "\n").c_str());
    EXPECT_EQ(r.Capacity(), 40);  // the first line filled 20 and needed one growth
    EXPECT_STREQ(r.ReadLine(), (l20 + "\n").c_str());
    EXPECT_STREQ(r.NextRecordLine(), ("-" + l100 + "\n").c_str());
    EXPECT_EQ(r.Capacity(), 160);
    EXPECT_STREQ(r.NextRecordLine(), "[x");
    EXPECT_EQ(r.NextRecordLine(), nullptr);
    std::fclose(f);
}

// The reader takes the file in chunks: lines across a chunk's end, a line
// longer than a chunk, a last line without its line feed and an empty file
// come out whole and in order.
TEST_F(TreeTest, LineReaderKeepsLinesWholeAcrossItsChunks) {
    struct {
        const char* what;
        std::vector<std::string> lines;
    } cases[] = {
        {"empty file", {}},
        {"many lines", std::vector<std::string>(3000, std::string(37, 'x') + "\n")},
        {"a line longer than a chunk", {"[1\n", std::string(40000, 'y') + "\n", "[2\n"}},
        {"no line feed at the end", {std::string(16383, 'z') + "\n", "[tail"}},
    };
    for (const auto& c : cases) {
        std::string text;
        for (const auto& l : c.lines) text += l;
        std::FILE* f = TempWith(text);
        TokenLineReader r(f);
        for (const auto& l : c.lines) {
            const char* got = r.ReadLine();
            ASSERT_NE(got, nullptr) << c.what;
            EXPECT_EQ(got, l) << c.what;
        }
        EXPECT_EQ(r.ReadLine(), nullptr) << c.what;
        std::fclose(f);
    }
}

// A file handed over again goes on with the line after the last one given
// out, and stands where line input would have left it.
TEST_F(TreeTest, LineReaderHandsTheFileBackAtItsNextLine) {
    std::FILE* f = TempWith("[1\n[2\n[3\n");
    TokenLineReader r(f);
    ASSERT_STREQ(r.ReadLine(), "[1\n");
    r.SetFile(f);
    EXPECT_EQ(std::ftell(f), 3);
    EXPECT_STREQ(r.ReadLine(), "[2\n");
    EXPECT_STREQ(r.ReadLine(), "[3\n");
    EXPECT_EQ(r.ReadLine(), nullptr);
    std::fclose(f);
}

// A stream whose reads fail (EIO) once `limit` bytes of `text` are read;
// seekable or not, as a file or a pipe.
struct FailingSource {
    std::string text;
    size_t at = 0, limit = 0;
};

std::FILE* OpenFailing(FailingSource* src, bool seekable) {
    cookie_io_functions_t io{};
    io.read = [](void* c, char* out, size_t n) -> ssize_t {
        auto* s = static_cast<FailingSource*>(c);
        if (s->at >= s->limit) {
            errno = EIO;
            return -1;
        }
        n = std::min(n, s->limit - s->at);
        std::memcpy(out, s->text.data() + s->at, n);
        s->at += n;
        return static_cast<ssize_t>(n);
    };
    if (seekable) {
        io.seek = [](void* c, off64_t* offset, int whence) -> int {
            auto* s = static_cast<FailingSource*>(c);
            const off64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<off64_t>(s->at)
                                                                              : static_cast<off64_t>(s->text.size());
            if (base + *offset < 0) return -1;
            s->at = static_cast<size_t>(base + *offset);
            *offset = static_cast<off64_t>(s->at);
            return 0;
        };
    }
    return fopencookie(src, "r", io);
}

// A read that fails inside a line gives none, never the part read before
// it, also when the line is longer than the buffer was.
TEST_F(TreeTest, LineReaderGivesNoneWhenAReadFails) {
    const std::string shortLine = "[" + std::string(36, 's') + "\n";
    // The first chunk ends 44 bytes into the long line: the reader's 40
    // bytes come whole, and its continuation meets the error.
    for (size_t shortLines : {430u, 431u}) {
        SCOPED_TRACE(shortLines);
        FailingSource src;
        for (size_t i = 0; i < shortLines; ++i) src.text += shortLine;
        src.text += "[" + std::string(63, 'L') + "\n[2\n";
        src.limit = 16384;
        std::FILE* f = OpenFailing(&src, true);
        ASSERT_NE(f, nullptr);
        TokenLineReader r(f);
        for (size_t i = 0; i < shortLines; ++i) ASSERT_STREQ(r.ReadLine(), shortLine.c_str());
        EXPECT_EQ(r.ReadLine(), nullptr);
        EXPECT_TRUE(r.Failed());
        std::fclose(f);
    }
}

// The whole lines that came in before a read failed are given out, from a
// file or a pipe; the line the failure cut short is not, and the reader
// then says that a read failed.
TEST_F(TreeTest, LineReaderGivesTheWholeLinesReadBeforeAFailure) {
    struct {
        size_t limit;  // bytes read before the failure
        std::vector<std::string> lines;
    } cases[] = {
        {6, {"[1\n", "[2\n"}},
        {8, {"[1\n", "[2\n"}},
        {3, {"[1\n"}},
        {2, {}},
    };
    for (bool seekable : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.limit) + (seekable ? " file" : " pipe"));
            FailingSource src{"[1\n[2\n[3\n[4\n", 0, c.limit};
            std::FILE* f = OpenFailing(&src, seekable);
            ASSERT_NE(f, nullptr);
            TokenLineReader r(f);
            for (const auto& l : c.lines) {
                const char* got = r.ReadLine();
                ASSERT_NE(got, nullptr);
                EXPECT_EQ(got, l);
            }
            EXPECT_EQ(r.ReadLine(), nullptr);
            EXPECT_TRUE(r.Failed());
            std::fclose(f);
        }
    }
}

// A pipe handed over again goes on with its next line: nothing of it was
// read past the lines given out.
TEST_F(TreeTest, LineReaderLeavesAPipeAtItsNextLine) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string text = "[1\n[2\n[3\n";
    ASSERT_EQ(write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fds[1]);
    std::FILE* f = fdopen(fds[0], "r");
    ASSERT_NE(f, nullptr);
    TokenLineReader r(f);
    ASSERT_STREQ(r.ReadLine(), "[1\n");
    r.SetFile(f);
    EXPECT_STREQ(r.ReadLine(), "[2\n");
    // Another reader of the same stream takes the line after.
    char line[8];
    ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
    EXPECT_STREQ(line, "[3\n");
    EXPECT_EQ(r.ReadLine(), nullptr);
    EXPECT_FALSE(r.Failed());
    std::fclose(f);
}

// The line numbers of a token line read as strtoul reads them (a number
// beyond 32 bits keeps its low bits, one beyond 64 bits is the largest).
TEST_F(TreeTest, TokenLineNumbersReadAsStrtoulReadsThem) {
    struct {
        const char* line;
        uint32_t first, last;
    } cases[] = {
        {"[729 [l 7 9]]", 7, 9},
        {"[729 [l 0 12345678]]", 0, 12345678},
        {"[729 [l 4294967297 +5]]", 1, 5},
        {"[729 [l 123456789012345678901 -1]]", UINT32_MAX, UINT32_MAX},
        {"[729 [l x 3]]", 0, 0},
    };
    for (auto c : cases) {
        uint32_t first = 99, last = 99;
        TokenValue* v = ReadTokenLine(c.line, &first, &last);
        ASSERT_NE(v, nullptr) << c.line;
        EXPECT_EQ(first, c.first) << c.line;
        EXPECT_EQ(last, c.last) << c.line;
    }
}

// A code past 32 bits is no code of the grammar: never the code its low
// bits make (726 from 2^32 + 726), nor a negative one.
TEST_F(TreeTest, TokenCodesPastTheGrammarAreNoTokens) {
    for (const char* line : {"[4294968022 {L1}]", "[2147483648 {L1}]", "[99999999999999999999 {L1}]",
                             "[900 {L1}]"}) {
        uint32_t first = 0, last = 0;
        TokenValue* v = ReadTokenLine(line, &first, &last);
        ASSERT_NE(v, nullptr) << line;
        EXPECT_GT(v->code, kGrammarMaxToken) << line;
        EXPECT_EQ(GrammarTokenOf(v->code), kGrammarMaxToken + 1) << line;
    }
    EXPECT_EQ(GrammarTokenOf(726), 726);
}

TEST_F(TreeTest, TokenLinesBecomeValues) {
    uint32_t first = 0, last = 0;
    TokenValue* v = ReadTokenLine("[-3{ {A}  {B} } [l 7 9]]", &first, &last);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->code, -3);
    EXPECT_EQ(GrammarTokenOf(v->code), 746);
    EXPECT_STREQ(v->text, "A");
    EXPECT_STREQ(v->text + 2, "B");
    EXPECT_EQ(v->text[4], '\0');
    EXPECT_EQ(v->firstLine, 7u);
    // Without a position the previous pair stays; "~S" and "~U" are braces.
    v = ReadTokenLine("[688 {'~Sx~U'}]", &first, &last);
    EXPECT_STREQ(v->text, "'{x}'");
    EXPECT_EQ(v->firstLine, 7u);
    EXPECT_EQ(v->lastLine, 9u);
    v = ReadTokenLine("[729]", &first, &last);
    EXPECT_EQ(v->text, nullptr);
    EXPECT_EQ(ReadTokenLine("end of parsing", &first, &last), nullptr);
}

TEST_F(TreeTest, NegativeCodesMapToGrammarTokens) {
    const std::pair<int32_t, int32_t> cases[] = {
        {-1, -1}, {-2, -2}, {-4, 721}, {-6, 737}, {-14, 745}, {-15, 747}, {-16, 748},
        {-17, 697}, {-18, 695}, {-19, 749}, {-49, 667}, {-79, 673}, {-94, 451},
        {-126, 530}, {-155, 594}, {-173, 898}, {-174, -1}, {726, 726}};
    for (auto [code, token] : cases) EXPECT_EQ(GrammarTokenOf(code), token) << code;
}

TEST_F(TreeTest, CommentTextsDecodeFromHexadecimal) {
    const std::pair<const char*, const char*> cases[] = {
        {"414243", "ABC"}, {"41424", "AB"}, {"4", ""}, {"", ""}};
    for (auto [in, out] : cases) {
        char buf[16];
        std::strcpy(buf, in);
        DecodeCommentText(buf);
        EXPECT_STREQ(buf, out);
    }
}

TEST_F(TreeTest, ChildAttachmentKeepsOrder) {
    SyntaxNode* r = SyntaxNode::NewInner(N_program_body, span);
    EXPECT_EQ(r->GetLastChild(), nullptr);
    EXPECT_EQ(r->GetTokenCategory(), kKeyword);
    SyntaxNode* a = SyntaxNode::NewKeyword(257, span);
    EXPECT_EQ(a->Classify(), 1);
    r->AppendChild(a);
    SyntaxNode* donor = SyntaxNode::NewInner(N_data_description, span);
    SyntaxNode* k[3];
    for (auto& n : k) donor->AppendChild(n = SyntaxNode::NewKeyword(258, span));
    r->AppendChildrenOf(donor);
    EXPECT_EQ(r->FirstChild(), a);
    EXPECT_EQ(a->next, k[0]);
    EXPECT_EQ(r->GetLastChild(), k[2]);
    SyntaxNode* donor2 = SyntaxNode::NewInner(N_data_description, span);
    SyntaxNode* b = SyntaxNode::NewKeyword(259, span);
    donor2->AppendChild(b);
    r->PrependChildrenOf(donor2);
    EXPECT_EQ(r->FirstChild(), b);
    EXPECT_EQ(b->next, a);
}

TEST_F(TreeTest, ValueStackReductions) {
    ParseState& s = CurrentParse();
    MakeNodeAt(N_periods, 0);
    ReduceValues(0, 0);
    EXPECT_EQ(s.stack.top, 1);
    MakeNodeAt(N_periods, 0);
    ReduceValues(0, 0);
    SyntaxNode* left = NodeAt(-2);
    ReduceValues(2, -2);
    EXPECT_EQ(s.stack.top, 1);
    EXPECT_EQ(NodeAt(-1), left);
    ReduceValues(1, -1);
    EXPECT_EQ(NodeAt(-1), left);
}

TEST_F(TreeTest, DumpWritesOneIndentedLinePerNode) {
    SyntaxNode* root = SyntaxNode::NewInner(N_program_header, span);
    SyntaxNode* mid = SyntaxNode::NewInner(N_program_body, span);
    SyntaxNode* low = SyntaxNode::NewInner(N_data_division, span);
    root->AppendChild(mid);
    mid->AppendChild(low);
    char one[] = "A";
    char* texts[2] = {one, nullptr};
    low->AppendChild(SyntaxNode::NewNameFromArray(texts, span));
    low->AppendChild(SyntaxNode::NewKeyword(258, span));
    low->AppendChild(SyntaxNode::NewKeyword(899, span));
    SyntaxNode* odd = SyntaxNode::NewKeyword(1, span);
    odd->category = 12;
    low->AppendChild(odd);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("dump_" + std::to_string(getpid()))).string();
    ASSERT_TRUE(DumpTree(root, path.c_str()));
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(),
              "Node:NodeId_program_header\r\n"
              "  Node:NodeId_program_body\r\n"
              "    Node:NodeId_data_division\r\n"
              "      ITEM:{ {A} }\r\n"
              "      KW  :TokenId_ACCESS\r\n"
              "      KW  :Undefined KeyWord: 899\r\n"
              "      Undefined Token: 12\r\n");
    std::filesystem::remove(path);
}

// The walker's stops: every node with children, and a childless node only
// between two siblings; a skipped node's children are not visited.
TEST_F(TreeTest, NodeWalkerStopsAndSkips) {
    // R(A(a1 a2 a3) B(b1(x)) c K(k1)) with leaves a1..a3, x, c, k1.
    auto inner = [&](uint32_t id) { return SyntaxNode::NewInner(id, span); };
    auto leaf = [&](int32_t code) { return SyntaxNode::NewKeyword(code, span); };
    SyntaxNode* r = inner(N_program_header);
    SyntaxNode* a = inner(N_program_body);
    SyntaxNode* a1 = leaf(257);
    SyntaxNode* a2 = leaf(258);
    SyntaxNode* a3 = leaf(259);
    SyntaxNode* b = inner(N_data_division);
    SyntaxNode* b1 = inner(N_data_description);
    SyntaxNode* x = leaf(260);
    SyntaxNode* c = leaf(261);
    SyntaxNode* k = inner(N_periods);
    SyntaxNode* k1 = leaf(262);
    for (SyntaxNode* n : {a1, a2, a3}) a->AppendChild(n);
    b1->AppendChild(x);
    b->AppendChild(b1);
    k->AppendChild(k1);
    for (SyntaxNode* n : {a, b, c, k}) r->AppendChild(n);

    auto walk = [](SyntaxNode* start, SyntaxNode* skip) {
        std::vector<SyntaxNode*> out;
        NodeWalker w(start);
        while (SyntaxNode* n = w.Next()) {
            out.push_back(n);
            if (w.Current() == skip) w.SkipChildren();
        }
        return out;
    };
    // a1 (first), a3 (last), x (only child) and k1 are passed over.
    EXPECT_EQ(walk(r, nullptr), (std::vector<SyntaxNode*>{r, a, a2, b, b1, c, k}));
    // Skipping A goes on at its next sibling.
    EXPECT_EQ(walk(r, a), (std::vector<SyntaxNode*>{r, a, b, b1, c, k}));
    // A start without children is handed out alone, a walk below a node
    // does not go on to its siblings.
    EXPECT_EQ(walk(c, nullptr), (std::vector<SyntaxNode*>{c}));
    EXPECT_EQ(walk(SyntaxNode::NewInner(N_periods, span), nullptr).size(), 1u);
    EXPECT_EQ(walk(b, nullptr), (std::vector<SyntaxNode*>{b, b1}));
    NodeWalker depth(r);
    depth.Next();
    depth.Next();
    EXPECT_EQ(depth.Current(), a2);
    EXPECT_EQ(depth.Depth(), 2);
}

TEST_F(TreeTest, LineMapTranslatesWorkLines) {
    LineMap* m = LineMap::Create(2);
    EXPECT_EQ(m->Translate(5), -1);
    m->ParseTokenLine("->  10  1  \"X\"  1  \"STDINPUT\"  9");
    m->ParseTokenLine("->  30  120  \"STDINPUT\"  2  \"X\"  20 \"marker\"");
    m->ParseTokenLine("not a record");
    ASSERT_EQ(m->count, 2);
    EXPECT_EQ(m->Translate(15), 6);
    EXPECT_EQ(m->Translate(35), 125);
    EXPECT_STREQ(m->NameAt(m->entries[0]->enteredName), "X");
    EXPECT_STREQ(m->entries[1]->extra, "\"marker\"");
}

// The records pass 2 writes for a lone member M.CPY wrapped by pass 1 (its
// COPY on line 6), which copies S.CBL on its line 2.
TEST_F(TreeTest, SourceLinesCountFromTheCopyOfTheMember) {
    LineMap* m = LineMap::Create(4);
    for (const char* line :
         {"->  2  1  \"/tmp/P1C1\"  1  \"\"  1",
          "->  8  1  \"M.CPY\"  1  \"/tmp/P1C1\"  7  \"M.CPY\"",
          "->  10  1  \"S.CBL\"  1  \"M.CPY\"  3", "->  13  2  \"M.CPY\"  2  \"S.CBL\"  4",
          "->  17  6  \"/tmp/P1C1\"  2  \"M.CPY\"  6"})
        m->ParseTokenLine(line);
    const struct {
        int32_t work;
        const char* source;
        int32_t line;
    } cases[] = {
        {4, "/tmp/P1C1", 3},   {4, "M.CPY", 3},    // the program itself
        {8, "/tmp/P1C1", 7},   {8, "M.CPY", 8},    // member line 1
        {11, "/tmp/P1C1", 8},  {11, "M.CPY", 9},   // in S.CBL: the COPY on line 2
        {15, "/tmp/P1C1", 10}, {15, "M.CPY", 11},  // member line 4
        {18, "/tmp/P1C1", 7},  {18, nullptr, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.work);
        EXPECT_EQ(m->SourceLine(c.work, c.source), c.line);
    }
    EXPECT_EQ(LineMap::Create(1)->SourceLine(9, "A"), 9);
}

}  // namespace
}  // namespace pass3

namespace pass3 {
namespace {

TEST_F(TreeTest, CopyGraphKeepsOneMemberPerNameAndFolder) {
    LineMap* m = LineMap::Create(2);
    for (const char* line : {
             "->  2  1  \"SRC.CBL\"  1  \"\"  1",
             "->  5  1  \"CPY\"  1  \"SRC.CBL\"  4",
             "->  6  1  \"SUB\"  1  \"CPY\"  2",
             "->  7  3  \"CPY\"  2  \"SUB\"  2",
             "->  8  3  \"SRC.CBL\"  2  \"CPY\"  4",
             "->  9  1  \"CPY\"  1  \"SRC.CBL\"  7",
             "->  10  1  \"SUB\"  1  \"CPY\"  2",
             "->  11  3  \"CPY\"  2  \"SUB\"  2",
             "->  12  1  \"lib/SUB\"  1  \"CPY\"  5",
             "->  13  6  \"CPY\"  2  \"lib/SUB\"  2",
             "->  14  8  \"SRC.CBL\"  2  \"CPY\"  7",
         })
        m->ParseTokenLine(line);
    AnalyzerRoot root{};
    char source[] = "SRC.CBL";
    SourceModule module{source, &root, nullptr, m, {}};
    root.BuildCopyGraph(&module);
    ASSERT_EQ(root.copyMembers.count, 3);
    CopyMember* cpy = FindCopyMember(root.copyMembers, "CPY", nullptr);
    CopyMember* sub = FindCopyMember(root.copyMembers, "SUB", nullptr);
    CopyMember* libSub = FindCopyMember(root.copyMembers, "SUB", "lib");
    ASSERT_TRUE(cpy && sub && libSub);
    EXPECT_EQ(cpy->folder, nullptr);
    EXPECT_STREQ(libSub->path, "lib/SUB");
    // The same COPY line of a member read twice is one use; each line its own.
    ASSERT_EQ(cpy->uses.count, 2);
    EXPECT_EQ(static_cast<CopyUse*>(cpy->uses.first->element)->member, sub);
    EXPECT_EQ(static_cast<CopyUse*>(cpy->uses.last->element)->line, 5);
    EXPECT_EQ(sub->parents.count, 1);
    EXPECT_EQ(libSub->parents.count, 1);
    EXPECT_EQ(cpy->parents.count, 0);
}

}  // namespace
}  // namespace pass3
