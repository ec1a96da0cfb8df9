// Pass-1 tokens, the tokenizer over the line ring and the writer of the
// marked source.
#include <array>
#include <cstring>
#include <string_view>

#include "analyzer/host.h"
#include "analyzer/wordindex.h"
#include "pass1.h"

namespace p1 {

namespace {

// Blocks of the size a deque of tokens takes, kept for reuse (at most
// kKeptBlocks of them; the rest goes back to the heap).
constexpr size_t kQueueBlockBytes = 512;
constexpr size_t kKeptBlocks = 64;

// A stack of free blocks: the slots below count hold blocks this pool owns, the rest are
// uninitialised. The destructor hands whatever is still kept back to the heap.
struct QueueBlocks {
    void* kept[kKeptBlocks];
    size_t count = 0;
    ~QueueBlocks() {
        while (count > 0) ::operator delete(kept[--count]);
    }
};
QueueBlocks g_queueBlocks;

}  // namespace

// Only requests of exactly 512 bytes are served from the pool, the block given back last first.
// Any other size, or an empty pool, goes to operator new, so the memory is uninitialised either
// way.
void* TakeQueueBlock(size_t bytes) {
    if (bytes == kQueueBlockBytes && g_queueBlocks.count > 0)
        return g_queueBlocks.kept[--g_queueBlocks.count];
    return ::operator new(bytes);
}

// The size must be the one passed to TakeQueueBlock. It alone decides whether the block is kept,
// and a smaller block kept by mistake would later be handed out as one of 512 bytes.
void GiveQueueBlock(void* p, size_t bytes) {
    if (bytes == kQueueBlockBytes && g_queueBlocks.count < kKeptBlocks) {
        g_queueBlocks.kept[g_queueBlocks.count++] = p;
        return;
    }
    ::operator delete(p);
}

namespace {

struct KeywordRow {
    const char* text;
    int code;
};

// The texts must be in capitals, because KeywordCode folds the word it looks up but not the table.
// A new row also needs its code covered by IsKeywordCode and a text of at most 14 characters.
constexpr KeywordRow kKeywords[] = {
    {"AS", 259},
    {"AUTHOR", 260},
    {"BY", 261},
    {"COPY", 262},
    {"CURRENCY", 318},
    {"DATE-COMPILED", 263},
    {"DATE-WRITTEN", 264},
    {"DISJOINING", 265},
    {"EXEC", 292},
    {"END-EXEC", 293},
    {"IN", 266},
    {"INCLUDE", 317},
    {"INSTALLATION", 267},
    {"IS", 268},
    {"JOINING", 269},
    {"OF", 270},
    {"OFF", 271},
    {"PIC", 272},
    {"PICTURE", 273},
    {"PREFIX", 274},
    {"REPLACE", 275},
    {"REPLACING", 276},
    {"SECURITY", 277},
    {"SIGN", 319},
    {"SUFFIX", 279},
    {"SUPPRESS", 280},
    {"SQL", 294},
    {"REMARKS", 295},
    {"NOTE", 296},
    {"PROGRAM-ID", 305},
    {"END", 306},
    {"PROGRAM", 307},
    {"DECIMAL-POINT", 308},
    {"COMMA", 309},
    {"DIVISION", 310},
    {"SECTION", 311},
    {"IDENTIFICATION", 312},
    {"ID", 313},
    {"PROCEDURE", 314},
    {"DATA", 315},
    {"ENVIRONMENT", 316},
    {"WITH", 330},
    {"DEBUGGING", 331},
    {"MODE", 333},
};

// The keyword table, made when the program is compiled.
constexpr size_t kKeywordSlots = 128;
constexpr size_t kKeywordCount = sizeof kKeywords / sizeof kKeywords[0];
// Keeps the slot table less than half full: with 128 slots the table may grow to 63 rows before
// kKeywordSlots has to be raised.
static_assert(kKeywordCount < kKeywordSlots / 2);
constexpr bool KeywordsFit(size_t longest) {
    for (const KeywordRow& k : kKeywords)
        if (std::string_view(k.text).size() > longest) return false;
    return true;
}
// Ties the table to the buffer in KeywordCode. IDENTIFICATION has exactly 14 characters, so a
// longer keyword needs this number, the early return and the array there changed together.
static_assert(KeywordsFit(14), "KeywordCode looks up words of at most 14 characters");
constexpr std::array<int16_t, kKeywordSlots> kKeywordIndex =
    ana::MakeWordSlots<kKeywordSlots>(kKeywordCount, [](size_t i) { return kKeywords[i].text; });

// An open literal shares the code of a closed one. Kinds without a case, such as newlines, file
// changes and comments, get kCOther. The code for a word is only a default, which MakeToken
// replaces by the result of the keyword lookup.
int CodeOfKind(int kind) {
    switch (kind) {
        case kKBlank:
            return kCBlank;
        case kKPeriod:
            return kCPeriod;
        case kKLParen:
            return kCLParen;
        case kKRParen:
            return kCRParen;
        case kKLiteral:
            return kCLiteral;
        case kKWord:
            return kCWord;
        case kKEndSource:
            return kCEndSource;
        case kKEndMember:
            return kCEndMember;
        case kKDivision:
            return kCDivMarker;
        case kKSection:
            return kCSecMarker;
        case kKParagraph:
            return kCParMarker;
        case kKTerm:
            return kCTerm;
        case kKOpenLiteral:
            return kCLiteral;
        case kKPseudo:
            return kCPseudo;
        case kKSemiNoBlank:
            return kCSemiNoBlank;
        case kKCommaNoBlank:
            return kCCommaNoBlank;
        case kKBrace:
            return kCBrace;
        case kKOption:
            return kCOption;
        default:
            return kCOther;
    }
}

// Plain ASCII ranges do not depend on the locale and are false for the negative value that
// Builder::Get returns at the end of input.
bool IsLetter(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// The lookup ignores case whatever R->alphal says, so "copy" and "COPY" both give 262. The early
// return also keeps the copy loop inside the 14 bytes of upper, which is not terminated and is
// therefore passed on with its length.
int KeywordCode(const std::string& text) {
    if (text.size() > 14) return kCWord;  // longer than the longest keyword
    char upper[14];
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        upper[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    }
    const int32_t at =
        ana::FindWordSlot(kKeywordIndex.data(), kKeywordSlots, std::string_view(upper, text.size()),
                          [](size_t i) { return kKeywords[i].text; });
    return at < 0 ? kCWord : kKeywords[at].code;
}

// The ranges mirror kKeywords. 278 lies inside the first range but belongs to no keyword, so it is
// taken out.
bool IsKeywordCode(int code) {
    return (code >= 259 && code <= 280 && code != 278) || (code >= 292 && code <= 296) ||
           (code >= 305 && code <= 319) || code == 330 || code == 331 || code == 333;
}

// Accepts digits with an optional sign and an optional exponent marked by a capital E. "12E+3",
// "-5" and "E5" pass; "", "+", "12E" and "1.5" fail. The leading E counts as the one exponent
// allowed, so "E5E3" fails too.
bool IsValidNumber(const std::string& s) {
    size_t i = 0, n = s.size();
    if (n == 0) return false;
    bool sawE = false;
    if (s[i] == '+' || s[i] == '-') {
        ++i;
    } else if (s[i] == 'E') {
        sawE = true;
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        if (i >= n || !IsDigit(s[i])) return false;
    }
    if (i >= n) return false;
    bool digit = false;
    for (; i < n; ++i) {
        if (IsDigit(s[i])) {
            digit = true;
        } else if (s[i] == 'E' && !sawE && digit) {
            sawE = true;
            // Steps over the exponent's sign, then demands a digit after it. In "12E+3" i moves
            // from the E at 2 to the plus at 3, s[4] is the digit, and the loop's own increment
            // goes on from there.
            if (i + 1 < n && (s[i + 1] == '+' || s[i + 1] == '-')) ++i;
            if (i + 1 >= n || !IsDigit(s[i + 1])) return false;
        } else {
            return false;
        }
    }
    return digit;
}

TokenPtr MakeTokenCode(int kind, int code, std::string text, std::string raw) {
    auto t = std::make_unique<Token>();
    t->kind = kind;
    t->code = code;
    t->text = std::move(text);
    t->raw = std::move(raw);
    return t;
}

TokenPtr MakeToken(int kind, std::string text, std::string raw) {
    int code = CodeOfKind(kind);
    // Has to come before the return statement, which moves text away.
    if (kind == kKWord) code = KeywordCode(text);
    return MakeTokenCode(kind, code, std::move(text), std::move(raw));
}

TokenPtr CopyToken(const Token& t) {
    return std::make_unique<Token>(t);
}

// The line ends sit in raw, where CountNewlines finds them. A negative count is taken as zero,
// since as an unsigned string length it would become huge.
TokenPtr NewlineToken(int count) {
    return MakeTokenCode(kKNewline, kCOther, "", std::string(count > 0 ? count : 0, '\n'));
}

TokenPtr PeriodToken() {
    return MakeToken(kKPeriod, ".", ".");
}

int CountNewlines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

// Counts the raw texts only, and skips list nodes that carry no token.
int ListNewlines(const TokenList& l) {
    int n = 0;
    for (const auto& node : l) {
        if (node.tok) n += CountNewlines(node.tok->raw);
    }
    return n;
}

bool IsEndMarker(int code) {
    return code == kCEndSource || code == kCEndMember;
}

bool IsWordKind(const Token& t) {
    return t.kind == kKWord && t.code != -1;
}

// For kinds other than words and literals the kind alone decides, so two blanks match whatever
// their text. Keywords match by code, which makes "copy" equal to "COPY", while ordinary words,
// numbers and literals must have the same text, case included.
bool TokensEqual(const Token& a, const Token& b) {
    if (a.kind != b.kind) return false;
    if (a.kind != kKWord && a.kind != kKLiteral && a.kind != kKOpenLiteral) return true;
    bool plainA = a.code == kCWord || a.code == kCLiteral || a.code == kCNumeric;
    bool plainB = b.code == kCWord || b.code == kCLiteral || b.code == kCNumeric;
    if (!plainA || !plainB) return a.code == b.code;
    return a.text == b.text;
}

std::string UpperAscii(std::string s) {
    for (auto& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return s;
}

// ---- tokenizer ---------------------------------------------------------

namespace {

// Collects one token twice: raw takes brace groups along, clean leaves them out. From AB{x}C comes
// the raw text "AB{x}C" and the clean text "ABC", and keyword and number checks see the clean one.
struct Builder {
    SourceReader& r;
    std::string raw, clean;
    int last = 0;
    bool byteFF = false;  // the end just read was a byte 0xFF of the text

    // Maps a byte 0xFF to the same -1 as an end of input, and remembers the difference in byteFF
    // so that KeepEnd can put the byte back.
    int Get() {
        last = GetChar(r);
        byteFF = last == 0xFF;
        if (byteFF) last = -1;
        return last;
    }
    // Does nothing after an end, when there is no character to return. Callers can therefore
    // follow it with KeepEnd: at most one of the two steps the reader back.
    void Unget() {
        if (last >= 0) UngetChar(r);
    }
    // A byte 0xFF ends the input for the token after this one as well.
    void KeepEnd() {
        if (byteFF) UngetChar(r);
    }
    // Reads a brace group after '{' into the raw text only.
    void SkipBrace() {
        // The caller has already consumed the opening brace. Groups do not nest: the first closing
        // brace ends the group. If the input ends first, raw keeps the unclosed part.
        raw += '{';
        for (;;) {
            int c = Get();
            if (c < 0) {
                KeepEnd();
                return;
            }
            raw += static_cast<char>(c);
            if (c == '}') return;
        }
    }
};

bool IsSeparator(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == ',' || c == ';';
}

// The builder's texts go into the token: the builder is done with.
TokenPtr Finish(Builder& b, int kind) {
    return MakeToken(kind, std::move(b.clean), std::move(b.raw));
}

// Reads the rest of a word whose first characters the caller has stored. The character that ends
// it is put back, so it starts the next token. A period is among them, so "1.5" comes out as three
// tokens.
TokenPtr GeneralToken(Builder& b) {
    for (;;) {
        int c = b.Get();
        if (c < 0) {
            b.KeepEnd();
            return Finish(b, kKWord);
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == ',' || c == ';' || c == '.' || c == '(' ||
            c == ')' || c == '"' || c == '\'') {
            b.Unget();
            return Finish(b, kKWord);
        }
        if (c == '{') {
            b.SkipBrace();
            continue;
        }
        // These two need a look at the following character, because "==" and "->" are tokens of
        // their own: A==B must end the word after A, while the hyphen in DATE-WRITTEN belongs to
        // it.
        if (c == '=' || c == '-') {
            int d = b.Get();
            if ((c == '=' && d == '=') || (c == '-' && d == '>')) {
                // Both characters go back, the second one first, so that the next token starts at
                // the '=' or '-'.
                b.Unget();
                b.last = c;
                b.Unget();
                return Finish(b, kKWord);
            }
            b.raw += static_cast<char>(c);
            b.clean += static_cast<char>(c);
            if (d == '{') {
                b.SkipBrace();
                continue;
            }
            // The looked-at character is judged afresh in the next round, as it may itself end the
            // word or start another pair.
            b.Unget();
            b.KeepEnd();
            continue;
        }
        b.raw += static_cast<char>(c);
        b.clean += static_cast<char>(c);
    }
}

// The caller must have stored the opening quote in both texts and set R->quoteChar.
// R->insideLiteral is true only while characters are being read here, so each way out has to clear
// it.
TokenPtr LiteralToken(Builder& b) {
    R->insideLiteral = true;
    for (;;) {
        int c = b.Get();
        if (c < 0) {
            R->insideLiteral = false;
            // A literal cut off by the end of input carries the code kCEndSource, so IsEndMarker
            // is true for it although its kind is kKOpenLiteral.
            auto t =
                MakeTokenCode(kKOpenLiteral, kCEndSource, std::move(b.clean), std::move(b.raw));
            return t;
        }
        if (c == '{') {
            b.SkipBrace();
            continue;
        }
        if (c == '\n') {
            // The line end goes back to be counted with the blanks that follow. The closing quote
            // is supplied, and only the kind still tells that it was absent.
            b.Unget();
            b.clean += R->quoteChar;
            b.raw += R->quoteChar;
            R->insideLiteral = false;
            return MakeTokenCode(kKOpenLiteral, kCLiteral, std::move(b.clean), std::move(b.raw));
        }
        b.raw += static_cast<char>(c);
        b.clean += static_cast<char>(c);
        if (c == R->quoteChar) {
            // A doubled quote stands for a quote inside the literal: 'IT''S' is one token, and
            // both texts keep the two quotes.
            int d = b.Get();
            if (d == R->quoteChar) {
                b.raw += static_cast<char>(d);
                b.clean += static_cast<char>(d);
                continue;
            }
            b.Unget();
            b.KeepEnd();
            R->insideLiteral = false;
            return Finish(b, kKLiteral);
        }
    }
}

// Turns a run of separators into one token. After its first character, raw takes only the line
// ends, so line counts survive while further spaces are dropped: a comma, a space, a line end and
// two spaces give a raw text of comma and line end.
TokenPtr BlankToken(Builder& b, int first) {
    enum { InBlanks, AfterComma, AfterSemi, AfterInner } state;
    if (first == ',' || first == ';') {
        b.clean += static_cast<char>(first);
        b.raw += static_cast<char>(first);
        state = first == ',' ? AfterComma : AfterSemi;
    } else {
        b.raw += static_cast<char>(first);
        state = InBlanks;
    }
    for (;;) {
        int c = b.Get();
        if (c < 0) {
            b.KeepEnd();
            return Finish(b, kKBlank);
        }
        bool white = c == ' ' || c == '\t' || c == '\n';
        if (c == '\n') b.raw += '\n';
        switch (state) {
            case AfterComma:
            case AfterSemi:
                if (white) {
                    state = InBlanks;
                    break;
                }
                // A first comma or semicolon with no white space after it gets a kind of its own,
                // as in "1,5", so that later steps can tell it from a plain separator.
                b.Unget();
                return Finish(b, state == AfterComma ? kKCommaNoBlank : kKSemiNoBlank);
            case InBlanks:
                if (white) break;
                if (c == ',' || c == ';') {
                    // The separator is taken provisionally: it belongs to this run only if white
                    // space or the end of input follows.
                    state = AfterInner;
                    break;
                }
                if (c == '*' && ConfirmInlineComment(b.r)) break;
                b.Unget();
                return Finish(b, kKBlank);
            case AfterInner:
                if (white) {
                    state = InBlanks;
                    break;
                }
                // Puts back the character just read and then the separator before it. "A ,B" thus
                // gives a blank, a comma without blank, and the word B.
                b.Unget();
                UngetChar(b.r);
                return Finish(b, kKBlank);
        }
    }
}

// In a literal only the prefix before the quote is folded, so x"ab" becomes X"ab" with its
// contents untouched. A word is folded only if WordClass gives 1 for both of its texts.
void FoldCase(Token& t) {
    if (t.kind == kKLiteral || t.kind == kKOpenLiteral) {
        for (std::string* s : {&t.text, &t.raw}) {
            for (auto& c : *s) {
                if (c == '"' || c == '\'') break;
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
            }
        }
    } else if (t.kind == kKWord && WordClass(t.text) == 1 && WordClass(t.raw) == 1) {
        t.text = UpperAscii(t.text);
        t.raw = UpperAscii(t.raw);
    }
}

}  // namespace

// The first character chooses the path, and the helpers read on from there. With no current
// reader, or at its end, the result is a kKEndSource token, never null.
TokenPtr NextRawTokenFromReader() {
    SourceReader* r = Cur();
    if (!r) return MakeToken(kKEndSource, "", "");
    Builder b{*r, {}, {}, 0};
    int c = b.Get();
    if (c < 0) return MakeToken(kKEndSource, "", "");
    TokenPtr t;
    if (IsSeparator(c)) {
        t = BlankToken(b, c);
    } else if (c == '.') {
        t = MakeToken(kKPeriod, ".", ".");
    } else if (c == '-' || c == '=') {
        b.raw += static_cast<char>(c);
        b.clean += static_cast<char>(c);
        // Repeats only to pass over brace groups, so a group between two equals signs does not
        // keep them from forming a pseudo-text delimiter.
        for (;;) {
            int d = b.Get();
            if (d == '{') {
                b.SkipBrace();
                continue;
            }
            if (c == '-' && d == '>') {
                b.raw += '>';
                b.clean += '>';
                t = Finish(b, kKWord);
            } else if (c == '=' && d == '=') {
                b.raw += '=';
                b.clean += '=';
                t = Finish(b, kKPseudo);
            } else {
                b.Unget();
                b.KeepEnd();
                t = GeneralToken(b);
            }
            break;
        }
    } else if (c == '{') {
        b.SkipBrace();
        int kind = kKBrace;
        // The markers are searched for in this order and the first match decides. A group with
        // none of them stays kKBrace, for which WriteItem prints nothing.
        if (b.raw.find("{G-EOF}") != std::string::npos)
            kind = kKEndSource;
        else if (b.raw.find("{EOF}") != std::string::npos)
            kind = kKEndMember;
        else if (b.raw.find("{Term-h}") != std::string::npos)
            kind = kKTerm;
        else if (b.raw.find("{Opt-h}") != std::string::npos)
            kind = kKOption;
        t = MakeToken(kind, "", b.raw);
    } else if (c == '(' || c == ')') {
        t = MakeToken(c == '(' ? kKLParen : kKRParen, "", std::string(1, static_cast<char>(c)));
    } else if (c == '"' || c == '\'') {
        R->quoteChar = static_cast<char>(c);
        b.raw += static_cast<char>(c);
        b.clean += static_cast<char>(c);
        t = LiteralToken(b);
    } else if (IsLetter(c)) {
        b.raw += static_cast<char>(c);
        b.clean += static_cast<char>(c);
        // Letters and digits that run straight into a quote are the prefix of a literal, so X"1F"
        // is one token. Any other character, a hyphen for instance, hands over to GeneralToken,
        // which ends the word before a quote.
        for (;;) {
            int d = b.Get();
            if (IsLetter(d) || IsDigit(d)) {
                b.raw += static_cast<char>(d);
                b.clean += static_cast<char>(d);
                continue;
            }
            if (d == '{') {
                b.SkipBrace();
                continue;
            }
            if (d == '"' || d == '\'') {
                R->quoteChar = static_cast<char>(d);
                b.raw += static_cast<char>(d);
                b.clean += static_cast<char>(d);
                t = LiteralToken(b);
                break;
            }
            b.Unget();
            b.KeepEnd();
            t = GeneralToken(b);
            break;
        }
    } else {
        b.raw += static_cast<char>(c);
        b.clean += static_cast<char>(c);
        t = GeneralToken(b);
    }
    // Runs on the clean text, and only for words that are not keywords. Numbers return before case
    // folding, which they do not need.
    if (t->kind == kKWord && t->code == kCWord && IsValidNumber(t->text)) {
        t->code = kCNumeric;
        return t;
    }
    if (R->alphal) FoldCase(*t);
    return t;
}

// ---- writer ------------------------------------------------------------

// Line ends are written as CR LF.
void OutText(const std::string& s) {
    std::string& kept = R->outKept;
    if (s.find('\n') == std::string::npos) {
        kept += s;
    } else {
        for (char c : s) {
            if (c == '\n') kept += '\r';
            kept += c;
        }
    }
    // Text gathers in R->outKept until the buffer size is reached. What remains after the last
    // item reaches the file only through a further call of WriteKeptText.
    if (kept.size() >= ana::kOutputBufferSize && !WriteKeptText()) Fatal(2);
}

// An empty buffer counts as written. The buffer is cleared on failure too, so a false result means
// the text is lost to a second try.
bool WriteKeptText() {
    std::string& kept = R->outKept;
    const bool written =
        kept.empty() || std::fwrite(kept.data(), 1, kept.size(), R->out) == kept.size();
    kept.clear();
    return written;
}

std::string Hex(const std::string& s) {
    static const char* d = "0123456789ABCDEF";
    std::string h;
    // The unsigned type keeps bytes from 0x80 up from giving a negative index into the digits.
    for (unsigned char c : s) {
        h += d[c >> 4];
        h += d[c & 15];
    }
    return h;
}

namespace {

// A null name and an empty one differ: the first gives NOFILENAME, the second nothing at all, not
// even quotes.
std::string QuotedName(const std::string* name) {
    if (!name) return "NOFILENAME";
    if (name->empty()) return "";
    return "\"" + *name + "\"";
}

}  // namespace

TokenPtr EnterRecord(const std::string& path, int line, const std::string* operand) {
    std::string t = "\n {file  " + QuotedName(&path) + " " + std::to_string(line) + " ";
    if (operand) t += "\"" + *operand + "\" ";
    t += "} ";
    return MakeTokenCode(kKFileChange, kCOther, "", t);
}

TokenPtr LeaveRecord(const std::string& path, int line) {
    std::string t = "\n {file2  " + QuotedName(&path) + " " + std::to_string(line) + " } ";
    return MakeTokenCode(kKFileChange, kCOther, "", t);
}

// Blanks and newlines are not printed but add their line ends to R->pendingLf, which the next
// other item writes out first. Printed items bring their own surrounding spaces.
void WriteItem(const Token& t) {
    if (t.kind == kKTerm) return;
    if (t.kind == kKBlank || t.kind == kKNewline) {
        R->pendingLf += CountNewlines(t.raw);
        return;
    }
    if (R->programNameFlag) RecordProgramName(t);
    bool header = t.kind == kKDivision || t.kind == kKSection || t.kind == kKParagraph ||
                  t.kind == kKEndSource;
    // Supplies a period that is absent before a header, the end of the source or an end of
    // program. It is written ahead of the pending line ends, so it lands on the line of the last
    // item.
    if (R->headerSeen && !R->periodWritten && (header || R->endProgramFlag)) {
        SourceReader* r = Cur();
        int line = (r ? r->lineNumber : 0) - (R->pendingLf + R->lineOffset);
        ReportAt(r ? r->file->name : "", line, R->endProgramFlag ? 8 : 3);
        R->lineOffset = 0;
        OutText(" . ");
    } else if (t.kind != kKFileChange && t.kind != kKComment) {
        // File changes and comments leave the flag alone, so a period followed by a comment still
        // counts as the end of the sentence before a header.
        R->periodWritten = false;
    }
    R->endProgramFlag = false;
    if (R->pendingLf) {
        OutText(std::string(R->pendingLf, '\n'));
        R->pendingLf = 0;
    }
    switch (t.kind) {
        // End markers print nothing, but reaching this point has already written the pending line
        // ends.
        case kKEndMember:
        case kKEndSource:
            break;
        case kKPeriod:
            OutText(" . ");
            R->periodWritten = true;
            break;
        case kKDivision:
            OutText(" {Div-h} ");
            R->headerSeen = true;
            break;
        case kKSection:
            OutText(" {Sec-h} ");
            break;
        case kKParagraph:
            OutText(" {Par-h} ");
            break;
        case kKComment:
            // As hex digits, the braces, quotes and line ends of a comment cannot be mistaken for
            // those of the marked source.
            OutText(" { Comment  " + Hex(t.raw) + "  } ");
            break;
        case kKLParen:
        case kKRParen:
        case kKLiteral:
        case kKOpenLiteral:
        case kKWord:
        case kKPseudo:
        case kKFileChange:
            OutText(" " + t.raw + " ");
            break;
        default:
            break;
    }
}

}  // namespace p1
