// The statement loop of pass 1 and its statement handlers: headers, COPY,
// INCLUDE, BASIS, REPLACE, EXEC SQL.
#include <cstring>

#include "pass1.h"

namespace p1 {

namespace {

// Keeps the three pointers that tie shared state R to one reading level: its queues, COPY pairs
// and joins. StatementLoop points them at its own set, takes tokens with Next and hands them to
// OneStatement, whose handlers gather a statement in a list, flush it, and push back what they
// read too far. A COPY, INCLUDE or BASIS starts a nested StatementLoop for the member; when that
// loop ends, by whichever return, this destructor gives the including level its pointers back.
struct LevelGuard {
    Queues* q;
    PairList* pairs;
    JoinList* joins;
    LevelGuard() : q(R->q), pairs(R->copyPairs), joins(R->joins) {}
    ~LevelGuard() {
        R->q = q;
        R->copyPairs = pairs;
        R->joins = joins;
    }
};

// Puts the token at the front of H, so several tokens have to go back last one first: to restore A
// B C, push C, then B, then A. The rollback loops below all walk their lists from the back for
// this reason.
void PushBack(Node n) {
    R->q->H.push_front(std::move(n));
}
void PushBack(TokenPtr t) {
    R->q->H.push_front(Node{0, std::move(t)});
}

// Counts the line ends in all three queues of the current level, that is, of text already taken
// from the source but not yet handled. The reader's line number is ahead of the statement at hand
// by this many lines.
int QueueNewlines() {
    return ListNewlines(R->q->A) + ListNewlines(R->q->D) + ListNewlines(R->q->H);
}

TokenPtr Next(int mode, int* cat) {
    return TakeToken(mode, cat);
}

bool IsWordToken(const Token& t) {
    return t.kind == kKWord && t.code != -1;
}

// An empty string fails as well as one that is too long: with maxLen 2, "5" and "50" pass while ""
// and "100" do not.
bool AllDigits(const std::string& s, size_t maxLen) {
    if (s.empty() || s.size() > maxLen) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Output may be switched off for the current division, yet the records that mark entry to and exit
// from a member must still be written. The flag is forced on for this flush alone and then put
// back.
void FlushForced(TokenList& st) {
    bool saved = R->output;
    R->output = true;
    FlushTokens(st);
    R->output = saved;
}

// Requires a period after a header; `allowUsing`/`segment` lift that need.
// Returns how the header ended: 0 period, 1 USING or COPY follows, 2 segment
// number follows, 3 period assumed.
int PeriodAfterHeader(TokenList& st, bool division) {
    int cat;
    for (;;) {
        TokenPtr t = Next(2, &cat);
        if (t->kind == kKBlank) {
            st.push_back(Node{0, std::move(t)});
            continue;
        }
        if (t->kind == kKPeriod) {
            st.push_back(Node{0, std::move(t)});
            return 0;
        }
        // A missing period is the default result. In the procedure division alone, USING or COPY
        // excuses it after a division header, and a word of one or two digits excuses it after a
        // section header, as in "S1 SECTION 50."
        int result = 3;
        if (R->division == 4) {
            if (division && ((t->kind == kKWord && TextEquals(*t, "USING")) || cat == kCCopy)) {
                result = 1;
            } else if (!division && t->kind == kKWord && AllDigits(t->text, 2)) {
                result = 2;
            }
        }
        // Whatever ended the search belongs to the text after the header, so it goes back on all
        // paths but the one that found a period. An assumed period is then added behind the blanks
        // gathered so far.
        PushBack(std::move(t));
        if (result == 3) {
            ReportOffset(2, ListNewlines(st));
            st.push_back(Node{0, PeriodToken()});
        }
        return result;
    }
}

// Writes the header in steps: the header words first, then the blanks and the period, then a
// segment number with its own period. A missing period is only reported by PeriodAfterHeader, so
// the answer is 1 in all cases.
int HeaderPeriodCheck(TokenList& st, bool division, bool offAfter) {
    R->lineOffset = QueueNewlines() + ListNewlines(st);
    FlushTokens(st);
    R->lineOffset = 0;
    int how = PeriodAfterHeader(st, division);
    FlushTokens(st);
    // For "S1 SECTION 50." the first call stopped at 50 and pushed it back. The number is written
    // here, and the second call looks for the period behind it, assuming one if need be.
    if (how == 2) {
        int cat;
        TokenPtr num = Next(0, &cat);
        Emit(*num);
        PeriodAfterHeader(st, false);
        FlushTokens(st);
    }
    if (offAfter) {
        // Output is about to go off, but a USING or COPY phrase still belongs to the header, so it
        // is gathered up to its period and written first.
        if (how == 1) {
            int cat;
            TokenList copy;
            for (;;) {
                TokenPtr t = Next(2, &cat);
                if (t->kind == kKPeriod) {
                    copy.push_back(Node{0, std::move(t)});
                    break;
                }
                // The phrase ran into the next header without a period. One is put in before the
                // last gathered token: USING, A, blank becomes USING, A, period, blank. At an end
                // marker, by contrast, no period is added.
                if (t->kind == kKDivision || t->kind == kKSection || t->kind == kKParagraph) {
                    PushBack(std::move(t));
                    if (!copy.empty()) {
                        Node last = std::move(copy.back());
                        copy.pop_back();
                        copy.push_back(Node{0, PeriodToken()});
                        copy.push_back(std::move(last));
                    }
                    break;
                }
                if (IsEndMarker(cat)) {
                    PushBack(std::move(t));
                    break;
                }
                copy.push_back(Node{0, std::move(t)});
            }
            FlushTokens(copy);
        }
        // Switched off only now, since the header and its phrase had to be flushed while output
        // was still as before.
        R->output = false;
    }
    return 1;
}

// Drops the text of a NOTE paragraph but emits a newline token for the line ends of each dropped
// token, so that later text keeps its line numbers. The marker that ends the paragraph is pushed
// back for the statement loop.
void NoteParagraph(bool freeForm) {
    int cat;
    for (;;) {
        TokenPtr t = Next(2, &cat);
        if (IsEndMarker(cat) || t->kind == kKDivision || t->kind == kKSection) {
            PushBack(std::move(t));
            return;
        }
        if (t->kind == kKParagraph) {
            if (!freeForm) {
                PushBack(std::move(t));
                return;
            }
            // In free form a paragraph marker alone does not prove a header. The next word that is
            // not blank decides: if it cannot name a paragraph in this division, it is still
            // commentary and the search goes on.
            TokenPtr name = Next(2, &cat);
            while (name->kind == kKBlank) {
                Emit(*NewlineToken(CountNewlines(name->raw)));
                name = Next(2, &cat);
            }
            if (IsParagraphNameFor(*name, R->division)) {
                // The name goes back before the marker, so that the marker is the first of the two
                // in H.
                PushBack(std::move(name));
                PushBack(std::move(t));
                return;
            }
            Emit(*NewlineToken(CountNewlines(name->raw)));
            continue;
        }
        Emit(*NewlineToken(CountNewlines(t->raw)));
    }
}

}  // namespace

// ---- predicates --------------------------------------------------------

bool IsNameToken(const Token& t) {
    // END and PROGRAM are accepted before the keyword test below can turn them away.
    if (t.code == kCEnd || t.code == kCProgram) return true;
    // A word of pass 1's keyword table names no section or paragraph.
    if (t.kind != kKWord || IsKeywordCode(t.code)) return false;
    int c = WordClass(t.text);
    return c == 1 || c == 2;
}

// Division 1 goes by keyword code and division 2 by a fixed list of spellings. Division 4 takes a
// name of the user's choice, so it relies on IsNameToken less a few reserved verbs. Other
// divisions, the data division among them, have no paragraphs here.
bool IsParagraphNameFor(const Token& t, int division) {
    std::string u = UpperAscii(t.text);
    switch (division) {
        case 1:
            return t.code == kCAuthor || t.code == kCInstallation || t.code == kCDateWritten ||
                   t.code == kCDateCompiled || t.code == kCSecurity || t.code == kCRemarks ||
                   t.code == kCProgramId;
        case 2:
            for (const char* w : {"SOURCE-COMPUTER", "OBJECT-COMPUTER", "SPECIAL-NAMES",
                                  "FILE-CONTROL", "I-O-CONTROL", "SUBSCHEMA-NAME"}) {
                if (u == w) return true;
            }
            return false;
        case 4:
            if (!IsNameToken(t)) return false;
            // "EXIT." or "GOBACK." has the same shape as a paragraph name with its period, so such
            // words are ruled out by spelling.
            for (const char* w :
                 {"CONTINUE", "EXIT", "GO", "CURRENT", "FINISH", "READY", "GOBACK"}) {
                if (u == w) return false;
            }
            return true;
        default:
            return false;
    }
}

// Tells OneStatement whether a token without a handler of its own is copied to the output. The
// codes answered with false have handlers or are consumed by them; they are listed so that the
// keyword test in the default branch cannot let them through. A code that is neither listed nor a
// keyword is dropped.
bool IsWrittenThrough(int code) {
    switch (code) {
        case kCWord:
        case kCNumeric:
        case kCPseudo:
        case kCPeriod:
        case kCLParen:
        case kCRParen:
        case kCLiteral:
        case kCDivMarker:
        case kCSecMarker:
        case kCTerm:
            return true;
        case kCCopy:
        case kCExec:
        case kCInclude:
        case kCNote:
        case kCPic:
        case kCPicture:
        case kCReplace:
            return false;
        default:
            return IsKeywordCode(code);
    }
}

// Has a side effect: it clears R->pictureMode. Callers test it last in an || chain, so the flag is
// cleared only when the token was not already accepted as a word or literal.
bool IsKeywordOrNumber(int code) {
    R->pictureMode = false;
    return IsKeywordCode(code) || code == kCNumeric;
}

// ---- headers -----------------------------------------------------------

int DivisionHeader(TokenList& list, bool* offAfter) {
    int cat;
    *offAfter = false;
    TokenPtr t = Next(0, &cat);
    list.push_back(Node{0, std::move(t)});
    // With analyze 2, output goes on at IDENTIFICATION and off after PROCEDURE; with analyze 1 it
    // goes on at PROCEDURE and off after DATA. Switching on takes effect at once, so that the
    // header itself is written. Switching off is left to the caller through offAfter, for the same
    // reason.
    switch (cat) {
        case kCIdentification:
        case kCId:
            R->division = 1;
            // Counts nested programs: 1 is the outermost. EndWord takes it down again at END
            // PROGRAM.
            ++R->depth;
            if (R->opt.analyze == 2) R->output = true;
            break;
        case kCProcedure:
            R->division = 4;
            if (R->opt.analyze == 1) R->output = true;
            if (R->opt.analyze == 2) *offAfter = true;
            break;
        case kCData:
            R->division = 3;
            if (R->opt.analyze == 1) *offAfter = true;
            break;
        case kCEnvironment:
            R->division = 2;
            break;
        default:
            Report(34);
            return 0;
    }
    // The token after the division name is taken as it comes, without a test that it is the word
    // DIVISION.
    list.push_back(Node{0, Next(0, &cat)});
    return 1;
}

// The first token goes into the list even when it is not a name; SectionStatement then clears the
// list through Failed. The token after the name is accepted without a test.
int SectionHeader(TokenList& list) {
    int cat;
    TokenPtr t = Next(0, &cat);
    bool name = IsNameToken(*t);
    list.push_back(Node{0, std::move(t)});
    if (!name) {
        Report(35);
        return 0;
    }
    list.push_back(Node{0, Next(0, &cat)});
    return 1;
}

namespace {

// Gathers the free text of a comment paragraph with R->commentSkip set for the whole read. Only a
// division marker or an end marker stops it, and that token goes back. The answer is true as soon
// as one token was gathered, be it a blank.
bool CollectCommentEntries(TokenList& list) {
    int cat;
    bool any = false;
    R->commentSkip = true;
    for (;;) {
        TokenPtr t = Next(2, &cat);
        if (t->kind == kKDivision || IsEndMarker(cat)) {
            PushBack(std::move(t));
            break;
        }
        list.push_back(Node{0, std::move(t)});
        any = true;
    }
    R->commentSkip = false;
    return any;
}

// Period after a paragraph name: a missing one is assumed with message 2.
void ParagraphPeriod(TokenList& list) {
    int cat;
    // The period is added before looking for it, so it stands right behind the name, ahead of any
    // blanks. A real one found later is therefore discarded, and a missing one only needs the
    // message.
    list.push_back(Node{0, PeriodToken()});
    for (;;) {
        TokenPtr t = Next(2, &cat);
        if (t->kind == kKBlank) {
            list.push_back(Node{0, std::move(t)});
            continue;
        }
        if (t->kind != kKPeriod) {
            PushBack(std::move(t));
            Report(2);
        }
        return;
    }
}

// The entries are not kept: one fixed comment token stands for them, followed by a newline token
// with their count of line ends. Five lines of remarks thus still take up five line ends. With no
// entries nothing is added.
void CommentParagraph(TokenList& list) {
    TokenList entries;
    if (CollectCommentEntries(entries)) {
        int n = ListNewlines(entries);
        list.push_back(Node{0, MakeTokenCode(kKComment, kCOther, "", "SYO-RYAKU")});
        list.push_back(Node{0, NewlineToken(n)});
    }
}

bool IsCommentParagraph(int code) {
    return code == kCAuthor || code == kCDateCompiled || code == kCDateWritten ||
           code == kCInstallation || code == kCSecurity || code == kCRemarks;
}

}  // namespace

// Handles the word after a paragraph marker. It returns 0 after a message, 2 for the PROGRAM-ID of
// the outermost program, which makes ParagraphStatement set programNameFlag, and 1 otherwise.
int ParagraphHeader(TokenList& list) {
    int cat;
    TokenPtr t = Next(0, &cat);
    // The reference outlives the move below, because only ownership of the token passes to the
    // list; the object stays where it is.
    Token& tk = *t;
    list.push_back(Node{0, std::move(t)});
    if (IsCommentParagraph(cat)) {
        ParagraphPeriod(list);
        CommentParagraph(list);
        return 1;
    }
    // A number here, such as the level number 01, starts an entry and not a paragraph. The marker,
    // which ParagraphStatement put at the front, is removed and the number stays as ordinary text.
    if ((R->division == 2 || R->division == 3) && tk.kind == kKWord && AllDigits(tk.text, 1000)) {
        list.pop_front();
        return 1;
    }
    if (cat != kCProgramId && !IsNameToken(tk)) {
        Report(36);
        return 0;
    }
    ParagraphPeriod(list);
    if (cat == kCProgramId && R->depth == 1) return 2;
    return 1;
}

// In free form the marker is only a hint, so a word counts as a header if it fits the division and
// a period follows it. "PARA-1." in the procedure division is one; "PARA-1 X" is not. The data
// division never yields a header here.
int FreeFormParagraphHeader(TokenList& list) {
    int cat;
    TokenPtr t = Next(0, &cat);
    Token& tk = *t;
    list.push_back(Node{0, std::move(t)});
    bool header = false;
    std::string u = UpperAscii(tk.text);
    if (R->division == 1) {
        header = IsCommentParagraph(cat) || cat == kCProgramId;
    } else if (R->division == 2) {
        header = IsParagraphNameFor(tk, 2);
    } else if (R->division == 4) {
        header = cat != kCSuppress && IsParagraphNameFor(tk, 4);
    }
    if (header) {
        TokenList blanks;
        for (;;) {
            TokenPtr n = Next(2, &cat);
            if (n->kind == kKBlank) {
                blanks.push_back(Node{0, std::move(n)});
                continue;
            }
            if (n->kind == kKPeriod) {
                for (auto& b : blanks) list.push_back(std::move(b));
                list.push_back(Node{0, PeriodToken()});
            } else {
                // No period, so this is no header. The token that was read goes back first and
                // then the blanks from last to first, which leaves them in H in their old order.
                PushBack(std::move(n));
                while (!blanks.empty()) {
                    PushBack(std::move(blanks.back()));
                    blanks.pop_back();
                }
                header = false;
            }
            break;
        }
    }
    if (!header) {
        // Removing the marker leaves the word alone in the list. ParagraphStatement sees from the
        // missing marker that no header stands there and does not look for NOTE.
        list.pop_front();
        return 1;
    }
    if (R->division == 1 && IsCommentParagraph(tk.code)) {
        CommentParagraph(list);
        return 1;
    }
    if (tk.code == kCProgramId && R->depth == 1) return 2;
    return 1;
}

// ---- library text ------------------------------------------------------

namespace {

void PushSource(const std::string& path, int form) {
    SourceReader* cur = Cur();
    // The main source has nesting 0, a member it copies 1, a member of that member 2.
    int nesting = cur ? cur->nesting + 1 : 0;
    if (cur) {
        // The including file is suspended with describedCounter at None. The value set by
        // EnterLibraryText is then put back, so it is in force when the new reader is made.
        LibMode saved = R->describedCounter;
        R->describedCounter = LibMode::None;
        SuspendSourceFile(*cur->file);
        R->describedCounter = saved;
    }
    // A member keeps the blank-line count of the source that includes it.
    int savedBlanks = R->blankCount;
    R->blankCount = 0;
    auto r = NewSourceReader(path, nesting, form, 1);
    R->stack.push_back(std::move(r));
    R->blankCount = savedBlanks;
}

}  // namespace

// Holds the value of one level only, and a nested member overwrites it. RunMember therefore copies
// it to a local before it runs the member.
int g_savedFreeFormEnd = 1;

// Makes the member the current source and returns the record that announces it. From here on
// tokens come from the member, so callers must have read the whole statement, period included,
// before the call. A null display means there is no name to show.
TokenPtr EnterLibraryText(const std::string& path, const std::string* display) {
    g_savedFreeFormEnd = R->freeFormEnd;
    R->freeFormEnd = 1;
    R->describedCounter = R->libMode;
    PushSource(path, R->opt.libraryForm);
    return EnterRecord(path, Cur()->lineNumber, display);
}

TokenPtr LeaveLibraryText() {
    // Ownership moves out of the stack first, so the reader still exists for CloseSourceFile after
    // the pop and is freed on return.
    std::unique_ptr<SourceReader> member = std::move(R->stack.back());
    R->stack.pop_back();
    CloseSourceFile(*member->file);
    R->describedCounter = LibMode::None;
    R->libMode = LibMode::None;
    SourceReader* cur = Cur();
    if (!cur) return NewlineToken(0);
    ResumeSourceFile(*cur->file);
    TokenPtr rec = LeaveRecord(cur->file->name, cur->lineNumber);
    // The stack was already popped, so size 1 means that the main source is current again. The
    // period is put before the leaving record once, after which copyMode is off.
    if (R->copyMode && R->stack.size() == 1) {
        rec->raw = "." + rec->raw;
        R->copyMode = false;
    }
    return rec;
}

namespace {

// Compares with all open sources, not just the current one, so a loop through several members is
// caught too: A copies B and B copies A. Names that differ only in ASCII letter case count as the
// same.
bool IsSelfInclusion(const std::string& found) {
    std::string u = UpperAscii(found);
    for (const auto& r : R->stack) {
        if (UpperAscii(r->file->name) == u) return true;
    }
    return false;
}

// Reads the text-name and library name; searches when asked.
int ReadTextName(TokenList& st, bool search, std::string* found, std::string* display) {
    int cat;
    TokenPtr name = Next(0, &cat);
    if (!(IsWordToken(*name) || name->kind == kKLiteral || IsKeywordOrNumber(cat))) {
        PushBack(std::move(name));
        Report(28);
        return 0;
    }
    name->text = Unescape(name->text);
    bool literal = name->kind == kKLiteral;
    // Raw pointers to the name and library tokens are kept for the search below. They stay valid
    // because st owns the tokens once they are moved there.
    Token* nameTok = name.get();
    int nameCode = cat;
    st.push_back(Node{0, std::move(name)});
    Token* libTok = nullptr;
    TokenPtr n = Next(0, &cat);
    if (cat == kCOf || cat == kCIn) {
        st.push_back(Node{0, std::move(n)});
        TokenPtr lib = Next(0, &cat);
        if (!IsWordToken(*lib)) {
            PushBack(std::move(lib));
            PushBackToH(st, nameCode);
            Report(28);
            return 0;
        }
        lib->text = Unescape(lib->text);
        libTok = lib.get();
        st.push_back(Node{0, std::move(lib)});
    } else {
        PushBack(std::move(n));
    }
    // Callers that leave the statement unexpanded stop here, which is why they may pass null for
    // found and display.
    if (!search) return 1;
    // Cleared before the search so that, when the search fails, the flag tells the two cases
    // apart: message 44 if it was set meanwhile, message 23 if not.
    R->stopFlag = false;
    if (!FindLibraryText(*nameTok, libTok, found)) {
        if (R->stopFlag) {
            R->stopFlag = false;
            Report(44);
        } else {
            Report(23);
        }
        return 0;
    }
    if (IsSelfInclusion(*found)) {
        Report(43);
        return 0;
    }
    // Only a literal name is passed on for display, and only outside a library mode. Otherwise the
    // caller's preset value stays and tells it that no name was given.
    if (literal && R->libMode == LibMode::None && display) *display = nameTok->text;
    return 1;
}

// Reads one phrase: DISJOINING word JOINING word, or just JOINING word, then an optional AS and
// finally PREFIX or SUFFIX. The entry is added to joins only when the whole phrase is good, so a
// failure leaves joins unchanged.
int JoinPhrase(TokenList& st, JoinList& joins, bool disjoining) {
    int cat;
    size_t mark = st.size();
    // Undoes the phrase: the offending token goes back first, then everything gathered since mark
    // from last to first. H then holds the phrase in reading order again and st has its old
    // length.
    auto fail = [&](TokenPtr t) {
        PushBack(std::move(t));
        while (st.size() > mark) {
            PushBack(std::move(st.back()));
            st.pop_back();
        }
        return 0;
    };
    TokenPtr t = Next(0, &cat);  // DISJOINING or JOINING
    st.push_back(Node{0, std::move(t)});
    JoinEntry e;
    if (disjoining) {
        TokenPtr old = Next(0, &cat);
        if (!(IsWordToken(*old) || IsKeywordOrNumber(cat))) return fail(std::move(old));
        e.hasOld = true;
        e.oldWord = old->text;
        st.push_back(Node{0, std::move(old)});
        TokenPtr j = Next(0, &cat);
        if (cat != kCJoining) return fail(std::move(j));
        st.push_back(Node{0, std::move(j)});
    }
    TokenPtr w = Next(0, &cat);
    if (!(IsWordToken(*w) || IsKeywordOrNumber(cat))) return fail(std::move(w));
    e.newWord = w->text;
    st.push_back(Node{0, std::move(w)});
    TokenPtr k = Next(0, &cat);
    if (cat == kCAs) {
        st.push_back(Node{0, std::move(k)});
        k = Next(0, &cat);
    }
    if (cat != kCPrefix && cat != kCSuffix) return fail(std::move(k));
    e.kind = cat;
    st.push_back(Node{0, std::move(k)});
    int wc = WordClass(e.newWord);
    // Both words of a DISJOINING phrase must be of the same class, and class 0 is refused
    // outright.
    if (wc == 0 || (e.hasOld && WordClass(e.oldWord) != wc)) return 0;
    e.wclass = wc;
    if (wc == 2) {
        // For class 2 words the byte pair 0x81 '|' is turned into a single '-', stepping over both
        // bytes; a lone 0x81 at the end is copied. Unescape runs first so that an escaped '|' is
        // seen as one byte.
        for (std::string* s : {&e.oldWord, &e.newWord}) {
            std::string u = Unescape(*s), o;
            for (size_t i = 0; i < u.size(); ++i) {
                if (static_cast<unsigned char>(u[i]) == 0x81 && i + 1 < u.size() &&
                    u[i + 1] == '|') {
                    o += '-';
                    ++i;
                } else {
                    o += u[i];
                }
            }
            *s = o;
        }
    }
    joins.push_back(e);
    return 1;
}

}  // namespace

// On success st holds nothing but the entering record, and pairs and joins hold what RunMember
// applies to the member. On failure a message has been reported and LibraryStatement discards st.
int CopyStatement(TokenList& st, PairList& pairs, JoinList& joins) {
    std::string found, display;
    bool hasDisplay = false;
    // A value that marks "no display name", so that it can be told from a name that ReadTextName
    // did set.
    display = "\x01";
    if (!ReadTextName(st, true, &found, &display)) return 0;
    hasDisplay = display != "\x01";
    int cat;
    bool suppressSeen = false;
    for (;;) {
        // Only SUPPRESS goes round the loop again, and only once, so it has to come before the
        // other phrase. "COPY A SUPPRESS REPLACING ..." is read, but with SUPPRESS after the
        // REPLACING operands the period test below fails with message 41.
        TokenPtr t = Next(0, &cat);
        if (cat == kCReplacing) {
            st.push_back(Node{0, std::move(t)});
            if (!ReplacingPhrase(st, pairs)) {
                Report(25);
                return 0;
            }
        } else if (cat == kCDisjoining) {
            // The word goes back because JoinPhrase reads it itself. The inner loop peeks at each
            // next token in the same way, so several DISJOINING phrases may follow one another.
            PushBack(std::move(t));
            while (true) {
                int c2;
                TokenPtr p = Next(0, &c2);
                bool dis = c2 == kCDisjoining;
                PushBack(std::move(p));
                if (!dis) break;
                if (!JoinPhrase(st, joins, true)) {
                    Report(26);
                    return 0;
                }
            }
        } else if (cat == kCJoining && R->libMode != LibMode::None) {
            PushBack(std::move(t));
            if (!JoinPhrase(st, joins, false)) {
                Report(27);
                return 0;
            }
        } else if (cat == kCSuppress && !suppressSeen) {
            st.push_back(Node{0, std::move(t)});
            suppressSeen = true;
            continue;
        } else {
            PushBack(std::move(t));
        }
        break;
    }
    TokenPtr p = Next(0, &cat);
    if (cat != kCPeriod) {
        PushBack(std::move(p));
        Report(41);
        return 0;
    }
    st.clear();
    st.push_back(Node{0, EnterLibraryText(found, hasDisplay ? &display : nullptr)});
    return 1;
}

// Gathers the statement as written, up to its period. Periods between two pseudo-text delimiters
// do not count: "COPY A REPLACING ==X.== BY ==Y==." ends at the last period only.
int CopyStatementUnexpanded(TokenList& st) {
    int cat;
    TokenList pseudo;
    for (;;) {
        TokenPtr t = Next(2, &cat);
        if (IsEndMarker(cat)) {
            // The flag is saved and cleared before the report, so that what follows is not read as
            // pseudo-text. An open pseudo-text gives message 25, a plain missing period 41.
            bool inPseudo = R->pseudoText;
            R->pseudoText = false;
            PushBack(std::move(t));
            Report(inPseudo ? 25 : 41);
            return 0;
        }
        if (cat == kCPseudo) {
            pseudo.push_back(Node{0, std::move(t)});
            // The flag still has its old value here: set means that this delimiter closes the
            // text, so all of it, both delimiters included, is merged into one token. It is
            // toggled only afterwards.
            if (R->pseudoText) {
                MergeTokens(pseudo);
                st.push_back(std::move(pseudo.front()));
                pseudo.clear();
            }
            R->pseudoText = !R->pseudoText;
            continue;
        }
        if (R->pseudoText) {
            pseudo.push_back(Node{0, std::move(t)});
            continue;
        }
        bool period = t->kind == kKPeriod;
        st.push_back(Node{0, std::move(t)});
        if (period) return 1;
    }
}

// Like COPY but without phrases: the name must be followed directly by its period, else message
// 45.
int IncludeStatement(TokenList& st) {
    std::string found, display = "\x01";
    if (!ReadTextName(st, true, &found, &display)) return 0;
    int cat;
    TokenPtr p = Next(0, &cat);
    if (cat != kCPeriod) {
        PushBack(std::move(p));
        Report(45);
        return 0;
    }
    st.clear();
    st.push_back(Node{0, EnterLibraryText(found, display != "\x01" ? &display : nullptr)});
    return 1;
}

int IncludeStatementUnexpanded(TokenList& st) {
    if (!ReadTextName(st, false, nullptr, nullptr)) return 0;
    int cat;
    TokenPtr p = Next(0, &cat);
    if (cat != kCPeriod) {
        PushBack(std::move(p));
        Report(45);
        return 0;
    }
    st.push_back(Node{0, std::move(p)});
    return 1;
}

// Serves both modes. Unexpanded, it stops after the name and leaves the period to the statement
// loop. Expanded, it finds the member and, unlike COPY and INCLUDE, does not insist on a period.
int BasisStatement(TokenList& st) {
    int cat;
    TokenPtr name = Next(0, &cat);
    if (!(IsWordToken(*name) || name->kind == kKLiteral || IsKeywordOrNumber(cat))) {
        PushBack(std::move(name));
        Report(28);
        return 0;
    }
    name->text = Unescape(name->text);
    Token* nameTok = name.get();
    st.push_back(Node{0, std::move(name)});
    if (!R->opt.expand) return 1;
    std::string found;
    R->stopFlag = false;
    if (!FindLibraryText(*nameTok, nullptr, &found)) {
        Report(23);
        return 0;
    }
    if (IsSelfInclusion(found)) {
        Report(43);
        return 0;
    }
    TokenPtr p = Next(0, &cat);
    if (cat != kCPeriod) PushBack(std::move(p));
    st.clear();
    st.push_back(Node{0, EnterLibraryText(found, nullptr)});
    return 1;
}

int BasisStatementUnexpanded(TokenList& st) {
    return BasisStatement(st);
}

// ---- REPLACING and REPLACE ---------------------------------------------

namespace {

// Fills pairs in turn: the first operand opens a pair as its match, the second becomes its
// replacement, the third opens the next pair. Callers never say which side they are reading; the
// state of the last pair decides.
void AddOperand(PairList& pairs, TokenList operand) {
    if (pairs.empty() || !pairs.back().hasMatch || pairs.back().hasRepl) {
        pairs.emplace_back();
        pairs.back().match = std::move(operand);
        pairs.back().hasMatch = true;
    } else {
        pairs.back().repl = std::move(operand);
        pairs.back().hasRepl = true;
    }
}

// True when the next AddOperand call would fill a replacement. The test mirrors the else branch
// there, so the two have to change together.
bool IsReplacement(const PairList& pairs) {
    return !pairs.empty() && pairs.back().hasMatch && !pairs.back().hasRepl;
}

// Reads one ==...== text. The delimiters go to side and the tokens between them to pairs, so line
// ends inside the text are not in side; ReplaceStatementRun adds them through PairNewlines.
// R->pseudoText is set while reading and cleared on both ways out.
int ReadPseudoText(TokenList& side, PairList& pairs) {
    int cat;
    TokenPtr open = Next(0, &cat);
    if (cat != kCPseudo) {
        PushBack(std::move(open));
        return 0;
    }
    R->pseudoText = true;
    size_t mark = side.size();
    side.push_back(Node{0, std::move(open)});
    TokenList operand;
    bool repl = IsReplacement(pairs);
    TokenPtr t = Next(2, &cat);
    // An empty replacement, as in BY ====, becomes a word token holding one space. Being a word
    // and not a blank, it survives the trimming in NormalisePairs.
    if (cat == kCPseudo && repl) operand.push_back(Node{0, MakeToken(kKWord, " ", " ")});
    while (cat != kCPseudo && !IsEndMarker(cat)) {
        operand.push_back(Node{0, std::move(t)});
        t = Next(2, &cat);
    }
    // One trailing separator of a match text is dropped; one before it
    // stays part of the text (==A;;== matches "A ;").
    if (!repl && !operand.empty() && (operand.back().tok->kind == kKSemiNoBlank ||
                                      operand.back().tok->kind == kKCommaNoBlank)) {
        operand.pop_back();
    }
    // The text was never closed. Pushing back the end marker, then the operand, then the opening
    // delimiter, each list from its end, puts them into H in reading order.
    if (cat != kCPseudo) {
        PushBack(std::move(t));
        while (!operand.empty()) {
            PushBack(std::move(operand.back()));
            operand.pop_back();
        }
        while (side.size() > mark) {
            PushBack(std::move(side.back()));
            side.pop_back();
        }
        R->pseudoText = false;
        return 0;
    }
    R->pseudoText = false;
    AddOperand(pairs, std::move(operand));
    side.push_back(Node{0, std::move(t)});
    return 1;
}

// Adds one operand to pairs: copies go to the pair while the original tokens go to side. It tries
// a decimal number, a word with qualifiers and subscripts, a single literal or keyword, and last a
// pseudo-text. A token that fits none is back in H when 0 is returned.
int ReadOperand(TokenList& side, PairList& pairs) {
    int cat;
    TokenPtr t = Next(0, &cat);
    // The operand becomes the pieces kept in R->decimalPieces in place of the single number token.
    if (IsWordToken(*t) && IsDecimalNumber(t->text) && !R->decimalPieces.empty()) {
        TokenList op;
        for (auto& p : R->decimalPieces) op.push_back(Node{0, CopyToken(*p)});
        side.push_back(Node{0, std::move(t)});
        AddOperand(pairs, std::move(op));
        return 1;
    }
    if (IsWordToken(*t) && t->code != kCNumeric && !IsKeywordCode(t->code)) {
        TokenList op;
        op.push_back(Node{0, CopyToken(*t)});
        side.push_back(Node{0, std::move(t)});
        // qualifiers and subscripts
        TokenList extra;
        bool ok = true;
        auto nextNonBlank = [&]() {
            for (;;) {
                TokenPtr n = Next(2, &cat);
                if (n->kind != kKBlank) return n;
                extra.push_back(Node{0, std::move(n)});
            }
        };
        // What follows the word is gathered in extra, blanks included, and joins the operand only
        // if it is complete. For "A OF B (1) BY" the operand is A OF B (1) with its blanks, and BY
        // goes back.
        TokenPtr n = nextNonBlank();
        while (ok && (cat == kCOf || cat == kCIn)) {
            extra.push_back(Node{0, std::move(n)});
            TokenPtr q = nextNonBlank();
            if (!IsWordToken(*q) || IsDecimalNumber(q->text)) {
                extra.push_back(Node{0, std::move(q)});
                ok = false;
                break;
            }
            extra.push_back(Node{0, std::move(q)});
            n = nextNonBlank();
        }
        // At most two groups in parentheses belong to the operand, as in T (I) (1:2). Depth
        // counting lets a group hold inner parentheses, and an end marker inside one makes the
        // whole tail invalid.
        for (int group = 0; ok && group < 2 && n->kind == kKLParen; ++group) {
            int depth = 0;
            for (;;) {
                if (n->kind == kKLParen) ++depth;
                if (n->kind == kKRParen) --depth;
                bool end = IsEndMarker(n->code);
                extra.push_back(Node{0, std::move(n)});
                if (end) {
                    ok = false;
                    break;
                }
                if (depth == 0) break;
                n = Next(2, &cat);
            }
            if (ok) n = nextNonBlank();
        }
        if (ok) {
            PushBack(std::move(n));
            for (auto& e : extra) op.push_back(Node{0, CopyToken(*e.tok)});
            for (auto& e : extra) side.push_back(std::move(e));
        } else {
            // The tail was malformed, so all of it returns to H and the operand is the first word
            // alone. This still counts as success; the caller finds out when BY is not next.
            while (!extra.empty()) {
                PushBack(std::move(extra.back()));
                extra.pop_back();
            }
        }
        AddOperand(pairs, std::move(op));
        return 1;
    }
    if (t->kind == kKLiteral || IsKeywordOrNumber(cat)) {
        TokenList op;
        op.push_back(Node{0, CopyToken(*t)});
        side.push_back(Node{0, std::move(t)});
        AddOperand(pairs, std::move(op));
        return 1;
    }
    PushBack(std::move(t));
    return ReadPseudoText(side, pairs);
}

void TrimBlanks(TokenList& l) {
    while (!l.empty() && l.front().tok->kind == kKBlank) l.pop_front();
    while (!l.empty() && l.back().tok->kind == kKBlank) l.pop_back();
}

}  // namespace

// Prepares pairs for use: blanks around both sides go, brace and terminator tokens leave the
// match, and a pair with nothing left to match is dropped. Line ends in the removed tokens are
// lost, so anyone who needs them must count before the call.
void NormalisePairs(PairList& pairs) {
    PairList kept;
    for (auto& p : pairs) {
        TrimBlanks(p.match);
        TokenList m;
        for (auto& n : p.match) {
            if (n.tok->kind != kKBrace && n.tok->kind != kKTerm) m.push_back(std::move(n));
        }
        p.match = std::move(m);
        if (p.match.empty()) continue;
        TrimBlanks(p.repl);
        kept.push_back(std::move(p));
    }
    pairs = std::move(kept);
}

// Reads "operand BY operand" until no further operand starts, and succeeds if there was at least
// one pair. An operand without its BY or its replacement fails the whole phrase, even after good
// pairs.
int ReplacingPhrase(TokenList& st, PairList& pairs) {
    int count = 0;
    int cat;
    for (;;) {
        size_t mark = st.size();
        size_t pairMark = pairs.size();
        if (!ReadOperand(st, pairs)) return count > 0;
        TokenPtr by = Next(0, &cat);
        bool ok = cat == kCBy;
        if (ok) {
            st.push_back(Node{0, std::move(by)});
            ok = ReadOperand(st, pairs);
        } else {
            PushBack(std::move(by));
        }
        if (!ok) {
            // ReadOperand may have added a pair with only its match, so pairs is cut back to the
            // length it had before this round.
            pairs.resize(pairMark);
            while (st.size() > mark) {
                PushBack(std::move(st.back()));
                st.pop_back();
            }
            return 0;
        }
        ++count;
    }
}

// Takes either one or more pseudo-text pairs or the word OFF, then a period. With OFF, pairs stays
// empty, and ReplaceStatementRun installs that empty set, which ends the replacing. On success st
// is reduced to one newline token for its line ends.
int ReplaceStatement(TokenList& st, PairList& pairs) {
    int cat;
    int count = 0;
    for (;;) {
        size_t mark = st.size();
        if (!ReadPseudoText(st, pairs)) break;
        TokenPtr by = Next(0, &cat);
        // BY is moved into st only once it is known to be BY, which leaves the pointer null. The
        // test of by in the next line thus pushes back a wrong token but not a BY that st already
        // owns.
        if (cat != kCBy || !(st.push_back(Node{0, std::move(by)}), ReadPseudoText(st, pairs))) {
            if (by) PushBack(std::move(by));
            if (!pairs.empty() && !pairs.back().hasRepl) pairs.pop_back();
            while (st.size() > mark) {
                PushBack(std::move(st.back()));
                st.pop_back();
            }
            Report(42);
            return 0;
        }
        ++count;
    }
    if (count == 0) {
        TokenPtr off = Next(0, &cat);
        if (cat != kCOff) {
            PushBack(std::move(off));
            Report(42);
            return 0;
        }
        st.push_back(Node{0, std::move(off)});
    }
    TokenPtr p = Next(0, &cat);
    if (cat != kCPeriod) {
        PushBack(std::move(p));
        Report(42);
        return 0;
    }
    st.push_back(Node{0, std::move(p)});
    int n = ListNewlines(st);
    st.clear();
    st.push_back(Node{0, NewlineToken(n)});
    return 1;
}

// ---- the statement loop ------------------------------------------------

namespace {

int PairNewlines(const PairList& pairs) {
    int n = 0;
    for (const auto& p : pairs) n += ListNewlines(p.match) + ListNewlines(p.repl);
    return n;
}

// Runs a library member after its statement list became the entering record.
int RunMember(TokenList& st, PairList& pairs, JoinList& joins) {
    R->insideStatement = false;
    FlushForced(st);
    R->periodWritten = true;
    int count = QueueNewlines();
    // The member was already pushed, so the source that includes it is the second from the top.
    SourceReader* including = R->stack.size() >= 2 ? R->stack[R->stack.size() - 2].get() : nullptr;
    if (including) including->lineNumber -= count;
    // Copied before the loop, since a member nested in this one overwrites the global.
    int saved = g_savedFreeFormEnd;
    int r = StatementLoop(joins, pairs);
    R->freeFormEnd = saved;
    R->periodWritten = true;
    pairs.clear();
    if (Cur()) Cur()->lineNumber += count;
    return r;
}

// A plain word (or number) is written; a keyword, each of which is its own
// category, and anything else go back to the statement loop, which handles
// them (a COPY or EXEC after END is a COPY or EXEC).
void WriteWordOrPushBack(TokenPtr t, int cat) {
    if (t->kind == kKWord && (cat == kCWord || cat == kCNumeric))
        Emit(*t);
    else
        PushBack(std::move(t));
}

}  // namespace

namespace {

// What the statement loop works on: the copy pairs and joins of the text
// being read (a member's own while it is read), the queues and the
// statement being gathered.
struct LoopInput {
    JoinList& joins;
    PairList& pairs;
    Queues& q;
    TokenList& st;
};

// A statement function's answer: the loop goes on, or ends with 0 or 1.
constexpr int kGoOn = -1;

// The 0 travels outwards: it ends this StatementLoop, RunMember passes it on, and each including
// loop ends as well.
int Failed(TokenList& st) {
    st.clear();
    SetStatus(3);
    return 0;
}

// COPY, INCLUDE and BASIS: the member is read in its place, or the statement
// is written as it stands when members are not expanded.
int LibraryStatement(LoopInput& in, TokenPtr t, int cat, bool basis) {
    R->insideStatement = true;
    in.st.push_back(Node{0, std::move(t)});
    // OneStatement accepts BASIS only in state 1, so the word is no longer taken as a statement in
    // state 2.
    if (basis) R->basisState = 2;
    if (!R->opt.expand) {
        const int r = cat == kCCopy ? CopyStatementUnexpanded(in.st)
                      : basis       ? BasisStatementUnexpanded(in.st)
                                    : IncludeStatementUnexpanded(in.st);
        if (!r) return Failed(in.st);
        FlushTokens(in.st);
        R->insideStatement = false;
        return kGoOn;
    }
    // The member's StatementLoop points R->copyPairs and R->joins at these two, so they must live
    // until RunMember returns.
    PairList np;
    JoinList nj;
    const int r = cat == kCCopy ? CopyStatement(in.st, np, nj)
                  : basis       ? BasisStatement(in.st)
                                : IncludeStatement(in.st);
    if (!r) return Failed(in.st);
    // The inner loop has already set status 3, so nothing more is set here.
    if (!RunMember(in.st, np, nj)) return 0;
    R->q = &in.q;
    R->copyPairs = &in.pairs;
    R->joins = &in.joins;
    return kGoOn;
}

int PictureStatement(LoopInput& in, TokenPtr t) {
    in.st.push_back(Node{0, std::move(t)});
    if (!PictureClause(in.st)) return Failed(in.st);
    FlushTokens(in.st);
    return kGoOn;
}

// REPLACE: its pairs replace the set in force from here on.
int ReplaceStatementRun(LoopInput& in, TokenPtr t) {
    R->insideStatement = true;
    in.st.push_back(Node{0, std::move(t)});
    // Read into a local set, so that a faulty REPLACE leaves the pairs in force untouched.
    PairList np;
    const int r = ReplaceStatement(in.st, np);
    R->insideStatement = false;
    if (!r) return Failed(in.st);
    FlushTokens(in.st);
    R->replaceSet = std::move(np);
    // The operands were taken out of the statement text, so their line ends are made up for here.
    // This has to come before NormalisePairs, which drops tokens that may hold line ends.
    Emit(*NewlineToken(PairNewlines(R->replaceSet)));
    NormalisePairs(R->replaceSet);
    return kGoOn;
}

int DivisionStatement(LoopInput& in, TokenPtr t) {
    in.st.push_back(Node{0, std::move(t)});
    bool off = false;
    if (!DivisionHeader(in.st, &off)) return Failed(in.st);
    HeaderPeriodCheck(in.st, true, off);
    return kGoOn;
}

int SectionStatement(LoopInput& in, TokenPtr t) {
    in.st.push_back(Node{0, std::move(t)});
    if (!SectionHeader(in.st)) return Failed(in.st);
    HeaderPeriodCheck(in.st, false, false);
    return kGoOn;
}

// A paragraph header; a NOTE paragraph after a header standing alone is
// read as commentary.
int ParagraphStatement(LoopInput& in, TokenPtr t) {
    in.st.push_back(Node{0, std::move(t)});
    const bool freeForm = Cur() && Cur()->file->form == 2;
    const int r = freeForm ? FreeFormParagraphHeader(in.st) : ParagraphHeader(in.st);
    if (!r) return Failed(in.st);
    // The marker is still at the front only if the header function accepted a paragraph or an
    // entry that keeps it. This has to be looked up before the flush.
    const bool stands = !in.st.empty() && in.st.front().tok->kind == kKParagraph;
    R->lineOffset = QueueNewlines() + ListNewlines(in.st);
    FlushTokens(in.st);
    R->lineOffset = 0;
    if (r == 2) R->programNameFlag = true;
    if (stands) {
        int cat;
        // NOTE as the first word makes the whole paragraph commentary. Anywhere else it reaches
        // OneStatement, and NoteSentence skips only up to the period.
        TokenPtr n = Next(0, &cat);
        if (cat == kCNote)
            NoteParagraph(freeForm);
        else
            PushBack(std::move(n));
    }
    return kGoOn;
}

int ExecStatementRun(LoopInput& in, TokenPtr t) {
    in.st.push_back(Node{0, std::move(t)});
    if (!ExecStatement(in.st)) return Failed(in.st);
    return kGoOn;
}

// NOTE: commentary up to the period or the next marker; its lines stay.
int NoteSentence() {
    for (;;) {
        int cat;
        TokenPtr n = Next(2, &cat);
        if (IsEndMarker(cat)) {
            PushBack(std::move(n));
            break;
        }
        Emit(*NewlineToken(CountNewlines(n->raw)));
        if (cat == kCPeriod) break;
    }
    return kGoOn;
}

// END PROGRAM ends a program: the outermost one's ending restores the
// options' settings.
int EndWord(const Token& tk) {
    int cat;
    const int pending = R->pendingLf;
    TokenPtr n = Next(0, &cat);
    // The line ends passed while looking past END follow it: END is written
    // on its own line, and a message at it names that line.
    const int passed = R->pendingLf - pending;
    R->pendingLf = pending;
    R->lineOffset = passed;
    if (cat == kCProgram) R->endProgramFlag = true;
    Emit(tk);
    R->lineOffset = 0;
    R->pendingLf += passed;
    if (cat != kCProgram) {
        WriteWordOrPushBack(std::move(n), cat);
        return kGoOn;
    }
    Emit(*n);
    // The program name is read while the ended program's settings (letter
    // case) are still in force.
    n = Next(0, &cat);
    WriteWordOrPushBack(std::move(n), cat);
    // A nested program has ended inside its container, which carries on in its procedure division.
    // If it was the outermost one, the block below sets 0 instead.
    R->division = 4;
    // Compares the old depth and then lowers it: at 2 only the count changes, at 1 the outermost
    // program ends and its settings are reset for the next one in the source.
    if (R->depth-- == 1) {
        R->currency = R->opt.currency;
        R->alphal = R->opt.alphal;
        R->division = 0;
        R->decimalComma = false;
        R->debugging = false;
    }
    if (R->opt.analyze != 0) R->output = true;
    return kGoOn;
}

// An optional word of a clause: when `n` is of category `word`, it is
// written and the next token is read in its place.
TokenPtr PastOptional(TokenPtr n, int word, int* cat) {
    if (*cat != word) return n;
    Emit(*n);
    return Next(0, cat);
}

// The last word of a clause: written when `n` is of category `word` (true),
// else written as a plain word or read again.
bool LastWord(TokenPtr n, int cat, int word) {
    if (cat != word) {
        WriteWordOrPushBack(std::move(n), cat);
        return false;
    }
    Emit(*n);
    return true;
}

// DECIMAL-POINT [IS] COMMA of the outermost program.
int DecimalPointClause(const Token& tk) {
    Emit(tk);
    if (R->depth != 1 || R->decimalComma) return kGoOn;
    int cat;
    // The category is passed by address, so PastOptional sees the value that the inner Next has
    // just stored, not an earlier one.
    TokenPtr n = PastOptional(Next(0, &cat), kCIs, &cat);
    if (LastWord(std::move(n), cat, kCComma)) R->decimalComma = true;
    return kGoOn;
}

// CURRENCY [SIGN] [IS] literal of the outermost program's environment
// division: a one-character literal sets the currency sign.
int CurrencyClause(const Token& tk) {
    Emit(tk);
    if (R->depth != 1 || R->division != 2) return kGoOn;
    int cat;
    TokenPtr n = PastOptional(Next(0, &cat), kCSign, &cat);
    n = PastOptional(std::move(n), kCIs, &cat);
    if (n->kind != kKLiteral) {
        WriteWordOrPushBack(std::move(n), cat);
        return kGoOn;
    }
    // The literal's text holds "{", "|", "}", "~" and DEL as two-byte
    // escapes: its characters are counted once these are undone. The sign is
    // one byte, so a double-byte character between the quotes sets nothing.
    const std::string& lit = n->text;
    // Starts at the first quote, so a prefix before it is skipped, and requires the same quote at
    // the end. For "$" with its quotes, q1 is 0 and the size 3, so the body is the one character
    // $. A lone quote fails the size test and gives an empty body.
    const size_t q1 = lit.find_first_of("\"'");
    const std::string body =
        q1 != std::string::npos && lit.size() >= q1 + 2 && lit.back() == lit[q1]
            ? Unescape(lit.substr(q1 + 1, lit.size() - q1 - 2))
            : std::string();
    // Class 1 resets the sign to 0 and class 2 sets it to the character; any other class, like a
    // longer or empty body, leaves the current sign as it is.
    if (body.size() == 1) {
        const unsigned char c = static_cast<unsigned char>(body[0]);
        const int cls = CurrencyClass(c);
        if (cls == 1)
            R->currency = 0;
        else if (cls == 2)
            R->currency = c;
    }
    SetLastCurrency(R->currency);
    Emit(*n);
    return kGoOn;
}

// [WITH] DEBUGGING MODE of the outermost program.
int DebuggingClause(const Token& tk, int cat) {
    Emit(tk);
    if (cat != kCDebugging) {
        TokenPtr n = Next(0, &cat);
        if (cat != kCDebugging) {
            WriteWordOrPushBack(std::move(n), cat);
            return kGoOn;
        }
        Emit(*n);
    }
    // In a nested program, or once debugging is on, MODE is not looked for here and is handled by
    // the statement loop as the next word.
    if (R->depth == 1 && !R->debugging) {
        TokenPtr n = Next(0, &cat);
        if (LastWord(std::move(n), cat, kCMode)) R->debugging = true;
    }
    return kGoOn;
}

// The end of a library member: the text read before it goes on.
int EndOfMember(LoopInput& in) {
    // The 1 ends the member's StatementLoop, and RunMember then carries on in the including text.
    // The leaving record is forced out even while output is off.
    in.st.clear();
    in.st.push_back(Node{0, LeaveLibraryText()});
    FlushForced(in.st);
    return 1;
}

// The end of the source: a source with no data is reported.
int EndOfSource(LoopInput& in, const Token& tk) {
    in.st.clear();
    in.q.A.clear();
    in.q.D.clear();
    in.q.H.clear();
    WriteItem(tk);
    // A source with data ends with status 4 if messages were written and oldLevel is off, else
    // with 0. One without data gets message 31 and status 3.
    if (R->holdsData) {
        SetStatus(R->messagesWritten && !R->opt.oldLevel ? 4 : 0);
        return 1;
    }
    Report(31);
    SetStatus(3);
    return 0;
}

// One statement, clause or word that starts with `t` (of category `cat`).
int OneStatement(LoopInput& in, TokenPtr t, int cat) {
    // Refers to the token that t owns. Handlers given tk rely on t staying here until they return,
    // while those given std::move(t) take the token over, so tk must not be used after such a
    // call.
    const Token& tk = *t;
    const bool basis = tk.kind == kKWord && R->basisState == 1 && TextEquals(tk, "BASIS");
    if (tk.kind == kKBlank) {
        Emit(tk);
        return kGoOn;
    }
    if (cat == kCCopy || cat == kCInclude || basis)
        return LibraryStatement(in, std::move(t), cat, basis);
    if (cat == kCPic || cat == kCPicture) return PictureStatement(in, std::move(t));
    if (cat == kCReplace) return ReplaceStatementRun(in, std::move(t));
    if (cat == kCDivMarker) return DivisionStatement(in, std::move(t));
    if (cat == kCSecMarker) return SectionStatement(in, std::move(t));
    if (cat == kCParMarker) return ParagraphStatement(in, std::move(t));
    if (cat == kCExec) return ExecStatementRun(in, std::move(t));
    if (cat == kCNote) return NoteSentence();
    // The token itself is left out; only its line ends are written.
    if (tk.kind == kKBrace) {
        Emit(*NewlineToken(CountNewlines(tk.raw)));
        return kGoOn;
    }
    if (cat == kCEnd) return EndWord(tk);
    if (cat == kCDecimalPoint) return DecimalPointClause(tk);
    if (cat == kCCurrency) return CurrencyClause(tk);
    if (cat == kCWith || cat == kCDebugging) return DebuggingClause(tk, cat);
    if (cat == kCEndMember) return EndOfMember(in);
    if (cat == kCEndSource) return EndOfSource(in, tk);
    // Everything not handled above ends here. What IsWrittenThrough refuses is dropped without a
    // message.
    if (IsWrittenThrough(cat)) Emit(tk);
    return kGoOn;
}

}  // namespace

// Reads one source level to its end and returns 1, or 0 on failure. A member runs in a nested call
// with queues of its own, so tokens read ahead in the including text wait untouched in the outer
// queues.
int StatementLoop(JoinList& joins, PairList& pairs) {
    // Has to come first: it must save the outer level's pointers before the lines below replace
    // them.
    LevelGuard guard;
    Queues q;
    R->q = &q;
    R->copyPairs = &pairs;
    R->joins = &joins;
    NormalisePairs(pairs);
    TokenList st;
    LoopInput in{joins, pairs, q, st};
    for (;;) {
        int cat;
        TokenPtr t = Next(2, &cat);
        const int r = OneStatement(in, std::move(t), cat);
        if (r != kGoOn) return r;
    }
}

}  // namespace p1
