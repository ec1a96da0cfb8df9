// The token stage between the tokenizer and the statement loop: COPY
// REPLACING and REPLACE, word joining, decimal literals, PICTURE strings,
// header recognition and separator repairs.
#include <array>
#include <cstring>

#include "pass1.h"

namespace p1 {

// ---- small text functions ----------------------------------------------

namespace {

// The characters of a word of the first class: digits, letters, '-', '_' and
// the half-width katakana.
constexpr std::array<bool, 256> MakeWordCharacters() {
    std::array<bool, 256> w{};
    for (int c = 0; c < 256; ++c)
        w[c] = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
               c == '-' || c == '_' || (c >= 0xA0 && c <= 0xDF);
    return w;
}
constexpr std::array<bool, 256> kWordCharacter = MakeWordCharacters();

}  // namespace

// Class 1 takes single-byte words and steps over closed brace groups; class 2 takes text made
// wholly of double-byte characters. Empty text, an unclosed brace or a mixture of the two gives 0.
int WordClass(const std::string& s) {
    bool ok = !s.empty();
    for (size_t i = 0; i < s.size() && ok; ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '{') {
            size_t close = s.find('}', i);
            if (close == std::string::npos)
                ok = false;
            else
                i = close;
            continue;
        }
        ok = kWordCharacter[c];
    }
    if (ok) return 1;
    // The pair test needs real bytes. A trail byte such as 0x7C is stored as the two characters
    // "~T", which would shift every later pair by one.
    std::string u = Unescape(s);
    if (u.empty() || u.size() % 2) return 0;
    for (size_t i = 0; i < u.size(); i += 2) {
        unsigned char a = static_cast<unsigned char>(u[i]),
                      b = static_cast<unsigned char>(u[i + 1]);
        bool lead = (a >= 0x81 && a <= 0x9F) || (a >= 0xE0 && a <= 0xFC);
        bool trail = (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
        if (!lead || !trail) return 0;
    }
    return 2;
}

// A "~" followed by 'S' to 'W' becomes one byte by adding 0x28, so "~S" gives 0x7B. Any other "~",
// also one at the end of the text, is kept as it is.
std::string Unescape(const std::string& s) {
    std::string o;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '~' && i + 1 < s.size() && s[i + 1] >= 'S' && s[i + 1] <= 'W') {
            o += static_cast<char>(s[i + 1] + 0x28);
            ++i;
        } else {
            o += s[i];
        }
    }
    return o;
}

// The inverse of Unescape. Because "~" itself (0x7E) is written as "~V", the pair is lossless, and
// no brace from the source text can be confused with the brace groups of the marked text.
std::string Escape(const std::string& s) {
    std::string o;
    for (unsigned char c : s) {
        if (c >= 0x7B && c <= 0x7F) {
            o += '~';
            o += static_cast<char>(c - 0x28);
        } else {
            o += static_cast<char>(c);
        }
    }
    return o;
}

// The word must be given in upper case, since the token's side alone is folded.
bool TextEquals(const Token& t, const char* word) {
    return UpperAscii(t.text) == word;
}

// Tests which characters occur, not their order; the point is required, so a plain integer such as
// "12" gives false.
bool IsDecimalNumber(const std::string& s) {
    if (s.find('.') == std::string::npos) return false;
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'E' || c == '.')) return false;
    }
    return true;
}

// ---- lists -------------------------------------------------------------

void PushFront(TokenList& l, TokenPtr t, int flag) {
    l.push_front(Node{flag, std::move(t)});
}

// Moves tokens from the end of `list` back to the front of queue H, up to
// and including the first token of `category` met from the end.
void PushBackToH(TokenList& list, int category) {
    // Taking from the end and pushing to the front keeps the order: with A B C and a stop at B, H
    // begins with B C and A stays in the list. Without a token of the category the whole list
    // moves.
    while (!list.empty()) {
        Node n = std::move(list.back());
        list.pop_back();
        bool stop = n.tok && n.tok->code == category;
        R->q->H.push_front(std::move(n));
        if (stop) return;
    }
}

// The first token keeps its kind and code and receives the text and raw of the others, so a caller
// that needs another classification sets it afterwards. Every node must hold a token.
void MergeTokens(TokenList& list) {
    if (list.size() < 2) return;
    Token& first = *list.front().tok;
    for (size_t i = 1; i < list.size(); ++i) {
        first.text += list[i].tok->text;
        first.raw += list[i].tok->raw;
    }
    list.resize(1);
}

void WriteToken(const Token& t) {
    Emit(t);
}

void Emit(const Token& t) {
    if (R->output) {
        if (R->joins && !R->joins->empty() && t.kind != kKFileChange) {
            // The joining works on a copy because the caller's token may still be compared or
            // written by its old spelling.
            Token copy = t;
            JoinToken(copy);
            WriteItem(copy);
            return;
        }
        WriteItem(t);
    } else {
        // With output off the text is dropped but its line feeds are still written, which keeps
        // the line count in step with the source.
        int n = CountNewlines(t.raw);
        if (n) WriteItem(*NewlineToken(n));
    }
}

// The list is empty afterwards in both modes. With output off, the line feeds of all its tokens
// are added up and written as one newline token.
void FlushTokens(TokenList& list) {
    if (!R->output) {
        int n = ListNewlines(list);
        list.clear();
        if (n) WriteItem(*NewlineToken(n));
        return;
    }
    for (auto& n : list) {
        if (n.tok) Emit(*n.tok);
    }
    list.clear();
}

// ---- the pipeline ------------------------------------------------------

namespace {

// The queue must not be empty; callers test that first.
Node Take(TokenList& q) {
    Node n = std::move(q.front());
    q.pop_front();
    return n;
}

Node StageB();
Node StageC();

// Stage A: queue A, else the tokenizer.
Node StageA() {
    if (!R->q->A.empty()) return Take(R->q->A);
    for (;;) {
        TokenPtr t = NextRawTokenFromReader();
        int k = t->kind;
        if (k != kKBlank && k != kKEndSource && k != kKEndMember) R->holdsData = true;
        // Flag 2 on the token that opens an SQL block keeps it from being the start of a match in
        // both COPY REPLACING and REPLACE, whereas flag 1 stops the former alone.
        if (t->code == kCExec && !R->pseudoText && !R->captureMode) {
            if (StartsSqlBlock(t)) return Node{2, std::move(t)};
            return Node{0, std::move(t)};
        }
        if (k == kKOption) {
            // The value token follows its option token directly. It is consumed at every depth, so
            // that it never reaches the later stages as program text, but takes effect at depth 0
            // alone.
            TokenPtr v = NextRawTokenFromReader();
            if (R->depth == 0) {
                // The ALPHAL digit, then the currency byte in hexadecimal.
                const std::string& vals = v->text;
                auto nibble = [&](size_t i) {
                    char h = i < vals.size() ? vals[i] : '0';
                    return h >= 'A' && h <= 'F' ? h - 'A' + 10 : h >= '0' && h <= '9' ? h - '0' : 0;
                };
                const char a = vals.empty() ? '0' : vals[0];
                R->alphal = a == '1' ? false : a == '2' ? true : R->opt.alphal;
                // For "224" the first digit turns alphal on and 0x24 makes '$' the currency sign.
                // Fewer than three characters, or a byte equal to '0', falls back to the option. A
                // backslash ("25C") gives 0, which makes PictureClause leave out the exchange of
                // signs.
                char c = vals.size() >= 3 ? static_cast<char>(nibble(1) * 16 + nibble(2)) : '0';
                R->currency = c == '0'    ? R->opt.currency
                              : c == '\\' ? 0
                                          : static_cast<unsigned char>(c);
            }
            continue;
        }
        return Node{0, std::move(t)};
    }
}

// These tokens cannot begin a match, and Match hands them on without looking ahead. End markers
// must be among them, or the search would read past the end of the text.
bool Unmatchable(const Token& t) {
    return t.kind == kKBlank || t.kind == kKTerm || t.kind == kKBrace || IsEndMarker(t.code);
}

// The borders of a text-word for Match. A period is not one by itself, since it may stand inside a
// number.
bool EndsWordRun(const Token& t) {
    return t.kind == kKBlank || t.kind == kKLParen || t.kind == kKRParen || IsEndMarker(t.code);
}

// Matching of replacement pairs (stage B over A for COPY REPLACING, stage D
// over C for REPLACE).
Node Match(bool copyStage) {
    Node t = copyStage ? StageA() : StageC();
    PairList* pairs = copyStage ? R->copyPairs : &R->replaceSet;
    TokenList& home = copyStage ? R->q->A : R->q->D;
    auto lower = [&]() { return copyStage ? StageA() : StageC(); };
    // A nonzero flag means that COPY REPLACING has already examined or inserted the token, so
    // replacement text is not replaced again. REPLACE still examines tokens with flag 1, because
    // the result of COPY REPLACING is its input.
    bool excluded = copyStage ? t.flag != 0 : t.flag == 2;
    if (!pairs || pairs->empty() || Unmatchable(*t.tok) || R->captureMode) return t;
    if (copyStage && excluded) return t;
    // Shared by all pairs: tokens read for a pair that failed are compared again for the next one,
    // since each pair starts with its own index at 0 and fetches more when the list runs out.
    std::deque<Node> look;  // tokens read after t
    if (!excluded) {
        for (auto& p : *pairs) {
            if (!p.hasMatch || p.match.empty() || !TokensEqual(*p.match.front().tok, *t.tok))
                continue;
            size_t li = 0;
            auto fetch = [&]() -> Node& {
                if (li >= look.size()) look.push_back(lower());
                return look[li++];
            };
            bool ok = true;
            for (size_t mi = 1; mi < p.match.size();) {
                Node& n = fetch();
                // Brace and term tokens in the source are stepped over without advancing the
                // pattern, so they do not break a match that spans them.
                if (n.tok->kind == kKBrace || n.tok->kind == kKTerm) continue;
                if (IsEndMarker(n.tok->code) || !TokensEqual(*n.tok, *p.match[mi].tok)) {
                    ok = false;
                    break;
                }
                ++mi;
            }
            if (!ok) continue;
            // Counts the source tokens used after t, including those stepped over, and so can be
            // larger than the pattern length less one. What is fetched from here on is lookahead
            // and has to be returned.
            size_t matched = li;
            bool parenEnd =
                p.match.back().tok->kind == kKLParen || p.match.back().tok->kind == kKRParen;
            Node& n = fetch();
            // The match must end where a text-word ends. With the pattern AB, "AB " and "AB. " are
            // accepted, while "AB.5" is refused because the period is followed by neither a blank
            // nor a parenthesis.
            bool accept = parenEnd || EndsWordRun(*n.tok);
            if (!accept && n.tok->kind == kKPeriod) {
                Node& n2 = fetch();
                accept =
                    n2.tok->kind == kKBlank || n2.tok->kind == kKLParen || n2.tok->kind == kKRParen;
            }
            if (!accept) continue;
            // Drop the matched tokens; the rest goes back for examination.
            // The line feeds of the matched text stay in the output, those
            // of the replacement text (lines of the statement) do not.
            int lines = CountNewlines(t.tok->raw);
            for (size_t i = 0; i < matched; ++i) lines += CountNewlines(look[i].tok->raw);
            for (size_t i = look.size(); i > matched; --i)
                R->q->A.push_front(std::move(look[i - 1]));
            if (lines) {
                // Pushed before the replacement tokens, so the line feeds come out behind them and
                // ahead of the remaining source text.
                R->q->A.push_front(Node{copyStage ? 1 : 2,
                                        MakeToken(kKBlank, " ", " " + std::string(lines, '\n'))});
            }
            int flag = copyStage ? 1 : 2;
            for (size_t i = p.repl.size(); i > 0; --i) {
                // Copies are inserted because the pair is used again for later matches, and
                // joining changes tokens in place.
                TokenPtr c = CopyToken(*p.repl[i - 1].tok);
                if (c->text == " " && c->raw == " ") {
                    c->kind = kKBlank;
                    c->code = kCBlank;
                }
                if (c->raw.find('\n') != std::string::npos) {
                    c->raw = c->kind == kKBlank ? std::string(" ") : c->text;
                }
                home.push_front(Node{flag, std::move(c)});
            }
            // For REPLACE, an empty replacement leaves D empty; a newline token with count 0 then
            // stands in, since the stage has to return something.
            if (home.empty()) return copyStage ? StageA() : Node{2, NewlineToken(0)};
            return Take(home);
        }
    }
    // No pair matched: t and the rest of its text-word are examined.
    std::vector<Node> run;
    // The rest of the text-word is gathered so that no pair can start matching in the middle of
    // it. Tokens already in the lookahead are used before new ones are read.
    run.push_back(std::move(t));
    size_t li = 0;
    while (!EndsWordRun(*run.back().tok)) {
        if (li < look.size())
            run.push_back(std::move(look[li++]));
        else
            run.push_back(lower());
    }
    for (size_t i = look.size(); i > li; --i) R->q->A.push_front(std::move(look[i - 1]));
    for (size_t i = run.size(); i > 0; --i) {
        Node& n = run[i - 1];
        bool paren = n.tok->kind == kKLParen || n.tok->kind == kKRParen;
        if (copyStage) {
            // A parenthesis that ends the run keeps flag 0, because it may begin a match of its
            // own: in "AB(" the word is marked as examined and "(" is not.
            if (n.flag == 0 && !Unmatchable(*n.tok)) n.flag = paren && i > 1 ? 0 : 1;
            R->q->A.push_front(std::move(n));
        } else if (paren && i > 1) {
            // The same rule for REPLACE, expressed by queues: A leads through the matching again,
            // while D is read by StageE without matching.
            R->q->A.push_front(std::move(n));
        } else {
            R->q->D.push_front(std::move(n));
        }
    }
    if (copyStage) {
        Node first = Take(R->q->A);
        return first;
    }
    if (!R->q->D.empty()) return Take(R->q->D);
    return Take(R->q->A);
}

Node StageB() {
    return Match(true);
}

// Word joining over a lower stage; pushes back into `back`.
Node Join(Node (*lower)(), TokenList& back, bool setFlag) {
    // Word tokens with no blank between them become one word, as happens when replacement text
    // meets the text beside it. A word that stands alone keeps the code it came with.
    Node t = lower();
    if (!IsWordKind(*t.tok)) return t;
    for (;;) {
        Node n = lower();
        if (!IsWordKind(*n.tok)) {
            back.push_front(std::move(n));
            break;
        }
        t.tok->text += n.tok->text;
        t.tok->raw += n.tok->raw;
        // The old code described a fragment, perhaps a keyword, so it is determined anew from the
        // whole text.
        t.tok->code = IsValidNumber(t.tok->text) ? kCNumeric : kCWord;
        // The joined word may be pushed back to A as lookahead of REPLACE; the flag then keeps
        // COPY REPLACING from matching it a second time.
        if (setFlag) t.flag = 1;
    }
    return t;
}

Node StageC() {
    return Join(StageB, R->q->A, true);
}
Node StageD() {
    return Match(false);
}
Node StageE() {
    // D is emptied before more is matched. It holds tokens that REPLACE has dealt with and those
    // returned by the later stages, and neither may be matched again.
    if (!R->q->D.empty()) return Take(R->q->D);
    return StageD();
}
Node StageF() {
    return Join(StageE, R->q->D, false);
}

bool IsDecimalSeparator(const Token& t) {
    return t.kind == kKPeriod || (R->decimalComma && t.kind == kKCommaNoBlank);
}

// Reads the next token of stage F for stage G, writing blanks out.
Node NextNonBlankF() {
    for (;;) {
        Node n = StageF();
        if (n.tok->kind != kKBlank) return n;
        Emit(*n.tok);
    }
}

// Everything up to a blank, a semicolon or an end marker becomes one word, so parentheses, points
// and digits lose their usual meaning. "S9(5)V99." gives the word "S9(5)V99" and a separate
// period.
Node PictureString() {
    Node first = NextNonBlankF();
    Node is;
    bool hasIs = false;
    if (first.tok->code == kCIs) {
        is = std::move(first);
        hasIs = true;
        first = NextNonBlankF();
    }
    // The semicolon goes on to the caller, after IS if there was one. The mode is left on so that
    // a later call still gathers the string behind it.
    if (first.tok->kind == kKSemiNoBlank) {
        if (hasIs) {
            R->q->D.push_front(std::move(first));
            return is;
        }
        return first;  // picture mode stays set
    }
    R->pictureMode = false;
    TokenList pieces;
    pieces.push_back(std::move(first));
    Node term;
    bool haveTerm = false;
    if (!(pieces.back().tok->kind == kKBlank || pieces.back().tok->kind == kKSemiNoBlank ||
          IsEndMarker(pieces.back().tok->code))) {
        for (;;) {
            Node n = StageF();
            if (n.tok->kind == kKBlank || n.tok->kind == kKSemiNoBlank ||
                IsEndMarker(n.tok->code)) {
                term = std::move(n);
                haveTerm = true;
                break;
            }
            pieces.push_back(std::move(n));
        }
    } else {
        term = std::move(pieces.back());
        pieces.pop_back();
        haveTerm = true;
    }
    // The terminator goes back before the trailing period does, so the period ends up in front of
    // it in D, as in the source.
    if (haveTerm) R->q->D.push_front(std::move(term));
    // A point or comma at the end closes the clause and is not part of the string. A single piece
    // is exempt, or nothing would be left.
    if (pieces.size() >= 2 &&
        (pieces.back().tok->kind == kKPeriod || pieces.back().tok->kind == kKCommaNoBlank)) {
        R->q->D.push_front(std::move(pieces.back()));
        pieces.pop_back();
    }
    if (pieces.empty()) return is.tok ? std::move(is) : StageF();
    Node result;
    if (pieces.size() >= 2) {
        MergeTokens(pieces);
        Token& m = *pieces.front().tok;
        // Both signs are exchanged in raw, so "ZZ.ZZ9,99" is written as "ZZ,ZZ9.99"; text keeps
        // the source spelling.
        if (R->decimalComma) {
            for (auto& c : m.raw) {
                if (c == '.')
                    c = ',';
                else if (c == ',')
                    c = '.';
            }
        }
        m.kind = kKWord;
        m.code = kCWord;
        result = std::move(pieces.front());
    } else {
        result = std::move(pieces.front());
        // A string such as "99" must not stay numeric: after IS it passes through StageG again,
        // which would treat it as a decimal literal.
        if (result.tok->code == kCNumeric) result.tok->code = kCWord;
    }
    // One node is returned per call, so IS goes first and the finished string waits in D for the
    // next fetch.
    if (hasIs) {
        R->q->D.push_front(std::move(result));
        return is;
    }
    return result;
}

Node StageG() {
    if (R->pictureMode && !R->pseudoText) return PictureString();
    Node t = StageF();
    if (R->pseudoText) return t;
    Token& tk = *t.tok;
    if (tk.code == kCPic || tk.code == kCPicture) {
        // Takes effect on the next call, which hands over to PictureString before any decimal or
        // header handling can touch the string.
        R->pictureMode = true;
        return t;
    }
    if (tk.kind == kKTerm) {
        TokenList collected;
        // Finds the next token that is not a separator and keeps everything read, separators
        // included, for the return to D.
        auto collect = [&]() -> Token& {
            for (;;) {
                Node n = StageF();
                bool sep = n.tok->kind == kKBlank || n.tok->kind == kKCommaNoBlank ||
                           n.tok->kind == kKSemiNoBlank;
                collected.push_back(std::move(n));
                if (!sep) return *collected.back().tok;
            }
        };
        Token& first = collect();
        // COPY, REPLACE and INCLUDE begin statements of their own and an end marker has nothing
        // behind it, so none of them can be the name in a header.
        if (first.code != kCCopy && first.code != kCReplace && first.code != kCInclude &&
            !IsEndMarker(first.code)) {
            Token& second = collect();
            if (second.code == kCDivision) {
                // The term token itself turns into the marker; the words of the header follow it
                // unchanged from D. If the second word decides nothing, the token stays a term.
                tk = *MakeTokenCode(kKDivision, kCDivMarker, "", "{Div-h}");
            } else if (second.code == kCSection) {
                tk = *MakeTokenCode(kKSection, kCSecMarker, "", "{Sec-h}");
            } else if (second.kind == kKPeriod) {
                tk = *MakeTokenCode(kKParagraph, kCParMarker, "", "{Par-h}");
            }
        }
        while (!collected.empty()) {
            R->q->D.push_front(std::move(collected.back()));
            collected.pop_back();
        }
        return t;
    }
    if (!IsDecimalSeparator(tk) && tk.code != kCNumeric) return t;
    if (IsDecimalSeparator(tk)) {
        // One token of lookahead separates ".5", which begins a number, from a period that ends a
        // sentence.
        Node n = StageF();
        bool go = n.tok->code == kCNumeric || IsDecimalSeparator(*n.tok) || n.tok->kind == kKBrace;
        R->q->D.push_front(std::move(n));
        if (!go) return t;
    }
    TokenList pieces;
    pieces.push_back(std::move(t));
    for (;;) {
        Node n = StageF();
        if (n.tok->code == kCNumeric || IsDecimalSeparator(*n.tok) || n.tok->kind == kKBrace) {
            pieces.push_back(std::move(n));
            continue;
        }
        R->q->D.push_front(std::move(n));
        break;
    }
    // Separators and brace groups at the end do not belong to the number: "3.14." is collected as
    // four pieces, and the last period returns to D.
    while (pieces.size() > 1 &&
           (IsDecimalSeparator(*pieces.back().tok) || pieces.back().tok->kind == kKBrace)) {
        R->q->D.push_front(std::move(pieces.back()));
        pieces.pop_back();
    }
    // A separator left alone (only a brace group followed it) stays what it is.
    if (pieces.size() == 1 && IsDecimalSeparator(*pieces.front().tok))
        return std::move(pieces.front());
    // Copied before the merge, which changes the first piece in place.
    R->decimalPieces.clear();
    for (auto& p : pieces) R->decimalPieces.push_back(CopyToken(*p.tok));
    if (pieces.size() >= 2) {
        MergeTokens(pieces);
        Token& m = *pieces.front().tok;
        if (R->decimalComma) {
            for (auto& c : m.raw) {
                // The output uses the point, so "3,14" gets the raw form "3.14", while text keeps
                // the comma.
                if (c == ',') c = '.';
            }
        }
    }
    Node r = std::move(pieces.front());
    r.tok->kind = kKWord;
    r.tok->code = kCWord;
    return r;
}

}  // namespace

// Stage H: the statement-level fetch.
TokenPtr TakeToken(int mode, int* category) {
    for (;;) {
        // H holds tokens that statement code has given back. They have passed all lower stages, so
        // they are taken first and not examined there again.
        Node n = !R->q->H.empty() ? Take(R->q->H) : StageG();
        Token& t = *n.tok;
        if (t.kind == kKOpenLiteral) {
            // The literal that was not closed is reported and then handled as a complete one.
            // Comment text gives no report.
            if (!R->commentSkip) Report(4);
            t.kind = kKLiteral;
            t.code = kCLiteral;
        }
        // Inside a statement these marks have no meaning and are dropped without being written.
        if (R->insideStatement && (t.kind == kKTerm || t.kind == kKParagraph)) continue;
        if ((t.kind == kKSemiNoBlank || t.kind == kKCommaNoBlank) && !R->pseudoText) {
            if (!R->commentSkip) Report(1);
            // In mode 0 the separator disappears; in the other modes the caller sees blanks, so it
            // gets one in its place.
            if (mode == 0) continue;
            n.tok = MakeToken(kKBlank, " ", " ");
        }
        // Reads n.tok and not t, because the token may just have been replaced by a blank. Mode 0
        // writes blanks at once, which keeps them in the output ahead of the token returned.
        if (mode == 0 && n.tok->kind == kKBlank) {
            Emit(*n.tok);
            continue;
        }
        if (category) *category = n.tok->code;
        return std::move(n.tok);
    }
}

int NextToken(int mode, Node* current) {
    int cat = 0;
    current->tok = TakeToken(mode, &cat);
    current->flag = 0;
    return cat;
}

// ---- PICTURE clause ----------------------------------------------------

namespace {

// The PICTURE text with the program's currency sign and the backslash
// traded, character by character: the characters 0x7B to 0x7F stand in the
// marked text as "~" and a letter ("~S" for "{"), so a sign among them is
// found, and written, in that form.
std::string SwapCurrencySign(const std::string& raw, int sign) {
    std::string signText(1, static_cast<char>(sign));
    if (sign >= 0x7B && sign <= 0x7F) signText = {'~', static_cast<char>(sign - 40)};
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
        const auto c = static_cast<unsigned char>(raw[i]);
        // A "~" pair is handled as a unit, so its letter is never compared with the sign. With '$'
        // as sign, "$9" becomes "\9" and a backslash becomes '$'.
        if (c == '~' && i + 1 < raw.size()) {
            if (static_cast<unsigned char>(raw[i + 1]) + 40 == sign)
                out += '\\';
            else
                out.append(raw, i, 2);
            ++i;
        } else if (c == sign) {
            out += '\\';
        } else if (c == '\\') {
            out += signText;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// A group ends at the first closing brace, without nesting; an opening brace that is never closed
// is kept as text.
std::string StripBraces(const std::string& s) {
    std::string o;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '{') {
            size_t close = s.find('}', i);
            if (close != std::string::npos) {
                i = close;
                continue;
            }
        }
        o += s[i];
    }
    return o;
}

}  // namespace

// Expects the PICTURE keyword as the last token of st and adds the string in marked form, with a
// closing period if one follows. IS is left out of the output. Returns 0, with the token given
// back to H, if no word follows.
int PictureClause(TokenList& st) {
    st.push_back(Node{0, MakeTokenCode(kKWord, -1, "", "{ Pic ")});
    int cat = 0;
    TokenPtr t = TakeToken(0, &cat);
    TokenPtr is;
    if (cat == kCIs) {
        is = std::move(t);
        t = TakeToken(0, &cat);
    }
    if (t->kind != kKWord) {
        R->q->H.push_front(Node{0, std::move(t)});
        Report(24);
        return 0;
    }
    int isLf = is ? CountNewlines(is->raw) : 0;
    // The opening mark is last at this point, so the keyword is the one before it; there is none
    // if st came in empty.
    Token* keyword = st.size() >= 2 ? st[st.size() - 2].tok.get() : nullptr;
    st.push_back(Node{0, std::move(t)});
    Token& str = *st.back().tok;
    st.push_back(Node{0, MakeTokenCode(kKWord, -1, "", " } ")});
    // Counted before and after the brace groups are removed; the difference is the line feeds lost
    // with them. With 3 before and 1 after, 2 are owed.
    int lf = ListNewlines(st);
    if (keyword) keyword->raw = StripBraces(keyword->raw);
    str.raw = StripBraces(str.raw);
    if (R->currency != 0) str.raw = SwapCurrencySign(str.raw, R->currency);
    lf -= ListNewlines(st);
    for (;;) {
        // Mode 2 returns the blanks instead of writing them, so their line feeds can be added to
        // those owed.
        Node n{0, TakeToken(2, &cat)};
        if (n.tok->kind == kKBlank) {
            lf += CountNewlines(n.tok->raw);
            continue;
        }
        if (n.tok->kind == kKPeriod)
            st.push_back(std::move(n));
        else
            R->q->H.push_front(std::move(n));
        break;
    }
    // All line feeds taken out of the clause follow it in one token, so later lines keep their
    // numbers.
    st.push_back(Node{0, NewlineToken(lf + isLf)});
    return 1;
}

// ---- JOINING -----------------------------------------------------------

namespace {

// The double-byte hyphen of Shift-JIS, 0x81 0x7C, with the second byte written as '|'.
const char kNatHyphen[] = "\x81|";

std::string NewlineGroup(const std::string& raw) {
    int n = CountNewlines(raw);
    return n ? "{" + std::string(n, '\n') + "}" : std::string();
}

// Replacing byte by byte is possible because 0x2D is below the range of trail bytes. Escape comes
// last, since the inserted '|' must itself be stored as "~T".
std::string ToNational(const std::string& s) {
    std::string o;
    for (char c : s) {
        if (c == '-')
            o += kNatHyphen;
        else
            o += c;
    }
    return Escape(o);
}

std::string FromNational(const std::string& s) {
    std::string u = Unescape(s), o;
    for (size_t i = 0; i < u.size(); ++i) {
        if (static_cast<unsigned char>(u[i]) == 0x81 && i + 1 < u.size() && u[i + 1] == '|') {
            o += '-';
            ++i;
        } else {
            o += u[i];
        }
    }
    return o;
}

// Changes raw alone and returns false if the entry does not fit, so the caller can try the next
// one. Double-byte names are compared with plain hyphens and converted back when written.
bool ApplyEntry(Token& t, const JoinEntry& e) {
    bool nat = e.wclass == 2;
    std::string clean = nat ? FromNational(t.text) : t.text;
    std::string group = NewlineGroup(t.raw);
    auto enc = [&](const std::string& s) { return nat ? ToNational(s) : s; };
    if (!e.hasOld) {
        // Without an old word the new one is added: "WS" turns NAME into "WS-NAME" as prefix and
        // "NAME-WS" as suffix. In the double-byte form the line feeds go between the two parts, as
        // raw is built anew.
        if (e.kind == kCPrefix)
            t.raw = nat ? enc(e.newWord) + group + enc("-" + clean) : e.newWord + "-" + t.raw;
        else
            t.raw = nat ? enc(clean) + group + enc("-" + e.newWord) : t.raw + "-" + e.newWord;
        return true;
    }
    const std::string& o = e.oldWord;
    // At least one character must remain beside the old word and its hyphen: for "AB", "AB-X" is
    // long enough and "AB-" is not. This also keeps the index accesses below within the text.
    if (clean.size() <= o.size() + 1) return false;
    if (e.kind == kCPrefix) {
        if (clean.compare(0, o.size(), o) != 0 || clean[o.size()] != '-') return false;
        // The hyphen belongs to the part that is kept, so AB to CD turns "AB-X" into "CD-X".
        t.raw = enc(e.newWord) + group + enc(clean.substr(o.size()));
    } else {
        size_t at = clean.size() - o.size();
        if (clean.compare(at, o.size(), o) != 0 || clean[at - 1] != '-') return false;
        t.raw = enc(clean.substr(0, at)) + group + enc(e.newWord);
    }
    return true;
}

}  // namespace

// Applies the JOINING entries of the member being read to one token as it
// is written. In described-library text only the name after a level number
// or REDEFINES changes.
void JoinToken(Token& t) {
    // The list must exist; Emit tests it before the call.
    const JoinList& entries = *R->joins;
    if (R->libMode != LibMode::None) {
        // Leaves joinArmed as it is, so blanks and line breaks may stand between the level number
        // and its name.
        if (t.kind == kKBlank || t.kind == kKNewline) return;
        // Level numbers 01 to 49 count, so names after 66, 77 or 88 are left alone.
        bool trigger =
            t.text == "REDEFINES" || (t.text.size() == 2 && t.text[0] >= '0' && t.text[0] <= '4' &&
                                      t.text[1] >= '0' && t.text[1] <= '9' && t.text != "00");
        // The state carries over from one written token to the next. In "05 A REDEFINES B", 05
        // arms it for A and REDEFINES arms it again for B.
        if (R->joinArmed) {
            R->joinArmed = false;
            // Any word: a data name that is a keyword of this pass (ID,
            // PREFIX, ...) is a data name here.
            if (t.kind == kKWord && t.text != "FILLER" && t.text != "TIMES") {
                // The first entry of the same word class that fits is applied and the rest are
                // passed over, so the order of the entries matters.
                int wc = WordClass(t.text);
                for (const auto& e : entries) {
                    if (e.wclass == wc && ApplyEntry(t, e)) break;
                }
            }
        }
        // Set after the armed case has been handled, or the trigger word would be taken for the
        // name itself.
        if (trigger) R->joinArmed = true;
        return;
    }
    // In program text keywords have codes of their own and are left out here, so plain words alone
    // are changed.
    if (t.kind != kKWord || t.code != kCWord) return;
    int wc = WordClass(t.text);
    for (const auto& e : entries) {
        if (e.wclass == wc && ApplyEntry(t, e)) break;
    }
}

}  // namespace p1
