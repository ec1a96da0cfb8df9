// EXEC SQL blocks: the SQL text is captured from the character stream up to
// the END-EXEC that closes it and written in hexadecimal.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "pass1.h"

namespace p1 {

namespace {

int SqlFlavour(const Token& t) {
    if (t.code == kCSql) return 0;
    if (t.kind != kKWord) return -1;
    std::string u = UpperAscii(t.text);
    if (u == "SQL") return 0;
    if (u == "DCSQL") return 1;
    if (u == "AQL") return 2;
    if (u == "ORACLE") return 3;
    return -1;
}

bool IsLetter(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Appends a line in capture form to the SQL line list, after the indicator
// checks: comment and debugging lines become bare newlines.
void KeepCaptured(std::string text, int line) {
    char ind = text.empty() ? '\n' : text[0];
    if ((ind == 'D' || ind == 'd') && R->debugging) {
        text[0] = ' ';
    } else if (ind == '*' || ind == '/' || ind == 'D' || ind == 'd') {
        text = "\n";
    } else if (ind != ' ' && ind != '-' && ind != '\n') {
        text[0] = ' ';
        ReportAt(Cur()->file->name, line, 7);
    }
    if (text.find_first_not_of(" \n") == std::string::npos) text = "\n";
    R->sql.push_back(SqlLine{std::move(text), line});
}

// Reads one more source line into the SQL line list; false at the end.
bool CaptureNextLine() {
    SourceReader& r = *Cur();
    std::string text;
    if (!ReadCaptureLine(*r.file, text)) return false;
    KeepCaptured(std::move(text), R->sql.back().line + 1);
    return true;
}

// Starts the SQL line list with the current line of the ring, its columns
// restored and everything up to the reading position blanked; a line the
// ring had read ahead is read again in capture form. Returns the column of
// the reading position in the first line.
size_t BeginCapture(SourceReader& r) {
    R->sql.clear();
    int k = r.current % 4;
    std::string s = r.slot[k];
    size_t pos = static_cast<size_t>(r.position);
    if (s.compare(0, 8, "{Term-h}") == 0) {
        s.erase(0, 8);
        pos = pos >= 8 ? pos - 8 : 0;
    }
    for (size_t i = 0; i < pos && i < s.size(); ++i) s[i] = ' ';
    size_t nl = s.find('\n');
    if (nl != std::string::npos) s.resize(nl);
    std::string text;
    for (char c : s) {
        if (c == '{' || c == '}') continue;  // marks of a continuation join
        text += c == '\t' ? ' ' : c;
    }
    text = std::string(static_cast<size_t>(r.lead[k]), ' ') + Unescape(text) + "\n";
    size_t column = static_cast<size_t>(r.lead[k]) + pos;
    R->sql.push_back(SqlLine{std::move(text), r.lineNumber});

    int next = (r.current + 1) % 4;
    if (r.used[next]) {
        // The ring read the next line ahead, dropping the blank and comment
        // lines before it: they come back as bare newlines.
        bool ended = r.atEnd == -1;
        for (int i = 1; i < R->blankCount; ++i) {
            R->sql.push_back(SqlLine{"\n", R->sql.back().line + 1});
        }
        r.used[next] = false;
        r.atEnd = 0;
        if (!ended) {
            KeepCaptured(CaptureForm(R->rawLine, *r.file, R->rawOrigin, true),
                         R->sql.back().line + 1);
        }
    }
    return column;
}

// Reads the captured text character by character, capturing further
// lines as they are needed.
struct SqlCursor {
    size_t rec = 0;
    size_t col = 0;

    int Get() {
        for (;;) {
            if (rec < R->sql.size() && col < R->sql[rec].text.size()) {
                char c = R->sql[rec].text[col++];
                return c == '\t' ? ' ' : static_cast<unsigned char>(c);
            }
            if (rec + 1 < R->sql.size()) {
                ++rec;
                col = 0;
                continue;
            }
            if (!CaptureNextLine()) return -1;
        }
    }
    void Unget() {
        if (col > 0) {
            --col;
        } else if (rec > 0) {
            --rec;
            col = R->sql[rec].text.size() - 1;
        }
    }
};

struct EndWord {
    bool found = false;
    std::string word;
    size_t startRec = 0, startCol = 0;
    size_t endRec = 0;
    long endCol = -1;  // column of the last C, -1 while none was read
};

// The next word that starts with E after white space, with where it starts
// and where its last C stands. A word may go on over a continuation line.
EndWord ScanEndWord(SqlCursor& cur) {
    bool white = true;
    for (;;) {
        int c = cur.Get();
        if (c < 0) return {};
        if ((c == 'E' || c == 'e') && white) {
            EndWord w;
            w.found = true;
            w.word = static_cast<char>(c);
            w.startRec = cur.rec;
            w.startCol = cur.col - 1;
            enum { kIn, kAfterBlank, kAfterLf, kContinued } state = kIn;
            bool drop = false;
            for (;;) {
                int d = cur.Get();
                if (d < 0) return w;
                if (state == kIn || state == kContinued) {
                    if (IsLetter(d) || d == '-') {
                        if (w.word.size() < 16) w.word += static_cast<char>(d);
                        if (d == 'C' || d == 'c') {
                            w.endRec = cur.rec;
                            w.endCol = static_cast<long>(cur.col) - 1;
                        }
                        state = kIn;
                        continue;
                    }
                    if (state == kContinued && d == ' ') continue;
                    if (d == ',' || d == ';' || d == '.') {
                        cur.Unget();
                        return w;
                    }
                    if (d == ' ') {
                        state = kAfterBlank;
                        continue;
                    }
                    if (d == '\n') {
                        state = kAfterLf;
                        continue;
                    }
                    drop = true;
                    break;
                }
                if (state == kAfterBlank) {
                    if (d == ' ') continue;
                    if (d == '\n') {
                        state = kAfterLf;
                        continue;
                    }
                    cur.Unget();
                    return w;
                }
                // After a line end: a continuation line carries the word on.
                if (d == '-') {
                    state = kContinued;
                    continue;
                }
                if (d == '\n') continue;
                cur.Unget();
                return w;
            }
            if (drop) {
                white = false;
                continue;
            }
        }
        white = c == ' ' || c == '\n';
    }
}

// An END-EXEC closes the block unless it stands in an SQL comment or inside
// an apostrophe string.
bool ValidEndPosition(const EndWord& w) {
    const std::string& t = R->sql[w.startRec].text;
    size_t s = w.startCol, i = 0;
    if (!t.empty() && t[0] == '-') {
        // A continuation line: its first word continues the line before.
        i = 1;
        while (i < t.size() && t[i] == ' ') ++i;
        if (i < t.size() && t[i] != '\'' && t[i] != ' ') {
            while (i < t.size() && t[i] != ' ' && t[i] != '\n') ++i;
        }
        if (i >= s) return true;  // END-EXEC written as that first word
    }
    for (; i < s && i < t.size(); ++i) {
        if (t[i] == '-' && i > 0 && i + 1 < t.size() && t[i + 1] == '-' &&
            (t[i - 1] == ' ' || t[i - 1] == ',')) {
            return false;
        }
        if (t[i] != '\'') continue;
        size_t close = t.find('\'', i + 1);
        if (close != std::string::npos && close < s) {
            i = close;
            continue;
        }
        // The word stands inside a string opened before it: it is text of
        // the string when the string closes after it or goes on.
        const std::string& e = R->sql[w.endRec].text;
        size_t from = static_cast<size_t>(w.endCol) + 2;
        if (from < e.size() && e.find('\'', from) != std::string::npos) return false;
        if (w.endRec + 1 >= R->sql.size() && !CaptureNextLine()) return false;
        return R->sql[w.endRec + 1].text[0] != '-';
    }
    return true;
}

// The block closed: the rest of the END-EXEC line, and every line read
// beyond it, go back to normal reading.
void CloseCapture(SourceReader& r, const EndWord& w) {
    std::deque<SqlLine> again;
    SqlLine first = R->sql[w.endRec];
    for (size_t i = 0; i <= static_cast<size_t>(w.endCol) && i < first.text.size(); ++i) {
        if (first.text[i] != '\n') first.text[i] = ' ';
    }
    again.push_back(std::move(first));
    for (size_t i = w.endRec + 1; i < R->sql.size(); ++i) again.push_back(std::move(R->sql[i]));
    SourceFile& f = *r.file;
    f.refeed.insert(f.refeed.begin(), std::make_move_iterator(again.begin()),
                    std::make_move_iterator(again.end()));
    // The block's own text ends where END-EXEC starts.
    R->sql.resize(w.startRec + 1);
    R->sql.back().text.resize(w.startCol);

    int k = r.current % 4;
    r.slot[k].resize(static_cast<size_t>(r.position));
    r.used[(r.current + 1) % 4] = false;
    R->blankCount = 0;
    r.atEnd = 0;
    f.position = 0;
    r.lineNumber = f.refeed.front().line - 1;
    FillSlot(r, r.current + 1);
}

// The source ended inside the block: the ring delivers its end marker next,
// on the line after the last one.
void EndCaptureAtEnd(SourceReader& r) {
    int k = r.current % 4;
    r.slot[k].resize(static_cast<size_t>(r.position));
    int next = (r.current + 1) % 4;
    r.slot[next] = r.nesting ? "{EOF}" : "{G-EOF}";
    r.used[next] = true;
    r.atEnd = -1;
    R->blankCount = 0;
    r.lineNumber = R->sql.back().line;
}

// Captures the block up to the END-EXEC that closes it. False when the
// source ends first.
bool Capture(SourceReader& r) {
    SqlCursor cur;
    cur.col = BeginCapture(r);
    for (;;) {
        EndWord w = ScanEndWord(cur);
        if (!w.found) {
            EndCaptureAtEnd(r);
            return false;
        }
        if (w.word.size() != 8 || w.endCol < 0 || UpperAscii(w.word) != "END-EXEC") continue;
        if (!ValidEndPosition(w)) continue;
        R->sqlEndSpan = R->sql[w.endRec].line - R->sql[w.startRec].line;
        // The line read again starts at its first word, so a blank after
        // END-EXEC is kept here: the next word must not join END-EXEC.
        const std::string& e = R->sql[w.endRec].text;
        bool blankAfter = static_cast<size_t>(w.endCol) + 1 < e.size() && e[w.endCol + 1] == ' ';
        CloseCapture(r, w);
        std::string word = R->alphal ? UpperAscii(w.word) : w.word;
        R->q->A.push_back(Node{2, MakeToken(kKBlank, " ", " ")});
        R->q->A.push_back(Node{2, MakeTokenCode(kKWord, kCEndExec, word, word)});
        if (blankAfter) R->q->A.push_back(Node{2, MakeToken(kKBlank, " ", " ")});
        return true;
    }
}

// Cuts a captured line at an SQL comment and drops the blanks before its
// line end.
std::string CleanSqlLine(std::string t) {
    int quotes = 0;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i] == '\'') ++quotes;
        if (t[i] == '-' && t[i + 1] == '-' && i > 0 && (t[i - 1] == ' ' || t[i - 1] == ',') &&
            quotes % 2 == 0) {
            bool nl = t.back() == '\n';
            t.resize(i - 1);
            if (nl) t += '\n';
            break;
        }
    }
    int q = 0;
    for (char c : t) q += c == '\'';
    if (!t.empty() && t.back() == '\n' && q % 2 == 0) {
        size_t e = t.size() - 1;
        size_t b = e;
        while (b > 0 && t[b - 1] == ' ') --b;
        t.erase(b, e - b);
    }
    return t;
}

}  // namespace

bool StartsSqlBlock(TokenPtr& exec) {
    TokenPtr sep = NextRawTokenFromReader();
    if (sep->kind != kKBlank && sep->kind != kKCommaNoBlank && sep->kind != kKSemiNoBlank) {
        R->q->A.push_front(Node{0, std::move(sep)});
        return false;
    }
    TokenPtr word = NextRawTokenFromReader();
    int flavour = SqlFlavour(*word);
    if (flavour < 0) {
        R->q->A.push_front(Node{0, std::move(word)});
        R->q->A.push_front(Node{0, std::move(sep)});
        return false;
    }
    R->q->A.push_front(Node{2, std::move(word)});
    R->q->A.push_front(Node{2, std::move(sep)});
    R->captureMode = true;
    Capture(*Cur());
    R->captureMode = false;
    R->sqlCaptured = true;
    (void)exec;
    return true;
}

int ExecStatement(TokenList& st) {
    int cat;
    TokenPtr word = TakeToken(0, &cat);
    int flavour = SqlFlavour(*word);
    st.push_back(Node{0, std::move(word)});
    if (flavour < 0) {
        Report(22);
        return 0;
    }
    st.push_back(Node{0, MakeTokenCode(kKWord, kCWord, " ", "{ Exec-sql")});
    bool captured = R->sqlCaptured;
    R->sqlCaptured = false;
    std::vector<SqlLine> sql = std::move(R->sql);
    R->sql.clear();
    bool omitted = false, cont = false;
    if (captured) {
        bool blank = true;
        for (auto& l : sql) {
            if (l.text.find_first_not_of(" \n") != std::string::npos) blank = false;
        }
        bool analysed = !blank && ((flavour == 0 && !R->opt.unanlzSql) ||
                                   (flavour == 1 && !R->opt.unanlzSql && R->division == 3));
        if (!analysed) {
            omitted = true;
            int n = ListNewlines(st);
            st.clear();
            st.push_back(Node{0, NewlineToken(n)});
            if (R->division == 4) {
                st.push_back(Node{0, MakeToken(kKWord, "CONTINUE", "CONTINUE")});
                cont = true;
            }
        }
    }
    FlushTokens(st);
    TokenPtr end = TakeToken(0, &cat);
    if (cat != kCEndExec) {
        R->q->H.push_front(Node{0, std::move(end)});
        Report(21);
        return 0;
    }
    if (!captured) {
        Report(40);
        return 0;
    }
    // The lines the block spans, END-EXEC's own line not counted.
    int lines = R->sqlEndSpan - 1;
    for (auto& l : sql) lines += std::max(1, CountNewlines(l.text));
    // The text in hexadecimal goes straight to the output, right after the
    // group's opening word (the list was written above).
    if (!omitted && R->output) {
        std::string hex;
        for (auto& l : sql) hex += Hex(CleanSqlLine(l.text));
        OutText("\"" + hex + "\"");
    }
    st.push_back(Node{0, MakeTokenCode(kKWord, -1, "", " } ")});
    st.push_back(Node{0, std::move(end)});
    TokenList blanks;
    bool period = false;
    for (;;) {
        TokenPtr t = TakeToken(2, &cat);
        if (t->kind == kKBlank) {
            blanks.push_back(Node{0, std::move(t)});
            continue;
        }
        if (t->kind == kKPeriod) {
            for (auto& b : blanks) st.push_back(std::move(b));
            st.push_back(Node{0, std::move(t)});
            period = true;
        } else {
            R->q->H.push_front(Node{0, std::move(t)});
            while (!blanks.empty()) {
                R->q->H.push_front(std::move(blanks.back()));
                blanks.pop_back();
            }
        }
        break;
    }
    st.push_back(Node{0, NewlineToken(lines)});
    if (omitted) {
        int n = ListNewlines(st);
        st.clear();
        if (cont && period) st.push_back(Node{0, PeriodToken()});
        st.push_back(Node{0, NewlineToken(n)});
    }
    FlushTokens(st);
    return 1;
}

}  // namespace p1
