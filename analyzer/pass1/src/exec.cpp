// EXEC SQL blocks: the SQL text is captured from the character stream up to
// the END-EXEC that closes it and written in hexadecimal.
#include <cstring>

#include "pass1.h"

namespace p1 {

namespace {

std::vector<SqlLine> g_sql;  // captured text of the block being handled
bool g_captured = false;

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

bool IsWordChar(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
}

// Reads the SQL text up to END-EXEC. Returns false when the source ends
// first (the end marker is then read by the tokenizer as usual).
bool Capture(SourceReader& r) {
    g_sql.clear();
    g_sql.push_back(SqlLine{"", r.lineNumber});
    bool inString = false, inComment = false;
    int prev = ' ';
    for (;;) {
        int c = GetChar(r);
        if (c < 0 || c == 0xFF) return false;
        if (c == '{' && r.atEnd == -1) {
            const std::string& s = r.slot[r.current % 4];
            if (s == "{EOF}" || s == "{G-EOF}") {
                UngetChar(r);
                return false;
            }
        }
        if (c == '{' && prev == '\n') {
            // A line whose text begins in area A carries the line marker.
            const std::string& s = r.slot[r.current % 4];
            if (r.position >= 1 && s.compare(r.position - 1, 8, "{Term-h}") == 0) {
                r.position += 7;
                continue;
            }
        }
        if (c == '\n') {
            g_sql.back().text += '\n';
            g_sql.push_back(SqlLine{"", r.lineNumber + 1});
            inComment = false;
            prev = '\n';
            continue;
        }
        if (c == '\t') c = ' ';
        if (!inString && !inComment && (c == 'E' || c == 'e') &&
            (prev == ' ' || prev == '\n' || prev == ',')) {
            std::string word(1, static_cast<char>(c));
            int d;
            for (;;) {
                d = GetChar(r);
                if (d >= 0 && IsWordChar(d) && word.size() < 16) {
                    word += static_cast<char>(d);
                    continue;
                }
                break;
            }
            if (d >= 0) UngetChar(r);
            if (UpperAscii(word) == "END-EXEC") return true;
            g_sql.back().text += word;
            prev = word.back();
            continue;
        }
        if (!inComment) {
            if (c == '\'') inString = !inString;
            if (!inString && c == '-' && prev == '-') {
                std::string& t = g_sql.back().text;
                if (t.size() >= 2 && (t[t.size() - 2] == ' ' || t[t.size() - 2] == ','))
                    inComment = true;
            }
        }
        g_sql.back().text += static_cast<char>(c);
        prev = c;
    }
}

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
    return Unescape(t);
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
    bool found = Capture(*Cur());
    R->captureMode = false;
    g_captured = true;
    if (found) {
        R->q->A.push_back(Node{2, MakeToken(kKBlank, " ", " ")});
        R->q->A.push_back(Node{2, MakeTokenCode(kKWord, kCEndExec, "END-EXEC", "END-EXEC")});
    }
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
    bool captured = g_captured;
    g_captured = false;
    std::vector<SqlLine> sql = std::move(g_sql);
    g_sql.clear();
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
    int lines = 0;
    for (auto& l : sql) lines += CountNewlines(l.text);
    if (!omitted) {
        std::string hex;
        for (auto& l : sql) hex += Hex(CleanSqlLine(l.text));
        st.push_back(Node{0, MakeTokenCode(kKWord, -1, "", "\"" + hex + "\"")});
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
