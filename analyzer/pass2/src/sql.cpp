// Embedded-SQL tokenizer.
#include "pass2/sql.h"

#include <cstring>
#include <string>
#include <vector>

#include "analyzer/memory.h"
#include "pass2/vocabulary.h"
#include "platform/codepage.h"

namespace pass2 {

namespace {

// Words that SQL shares with COBOL carry the COBOL code.
const char* const kSharedWords[] = {
    "ADD",           "ALL",       "ALTER",      "AND",
    "ANY",           "AT",        "BY",         "CHARACTER",
    "CLOSE",         "COMMON",    "CONNECT",    "CONTINUE",
    "CORRESPONDING", "COUNT",     "CURRENT",    "CURSOR",
    "DATE",          "DAY",       "DCSQL",      "DELETE",
    "DISCONNECT",    "ELSE",      "END",        "FIRST",
    "FOR",           "FROM",      "FULL",       "GET",
    "GLOBAL",        "GO",        "GROUP",      "IN",
    "INCLUDE",       "INPUT",     "INTO",       "IS",
    "KEY",           "LAST",      "LEFT",       "LENGTH",
    "MODE",          "MODIFY",    "NATIONAL",   "NEXT",
    "NOT",           "NULL",      "NUMERIC",    "OF",
    "OFF",           "ON",        "OPEN",       "OR",
    "ORDER",         "OUTPUT",    "PRIOR",      "PROCEDURE",
    "READ",          "REFERENCE", "REFERENCES", "RELATIVE",
    "RIGHT",         "SECTION",   "SELECT",     "SET",
    "SQL",           "START",     "SUM",        "TABLE",
    "THEN",          "TIME",      "TO",         "TRANSACTION",
    "USING",         "VALUE",     "VARYING",    "WHEN",
    "WITH",          "WRITE",
};

// Searched only for words that kSharedWords lacks. The codes are negative and start at -19, below
// the negative codes of the code and marker namespaces. A new word must also keep clear of -171
// and -172, which the scanner gives to the comma and the question mark. The null word ends the
// search and has to stay last; the order of the others does not matter.
const VocabularyEntry kSqlWords[] = {
    {"ABSOLUTE", -19},
    {"ADA", -20},
    {"ALLOCATE", -21},
    {"AS", -22},
    {"ASC", -23},
    {"ASSERTION", -24},
    {"AUTHORIZATION", -25},
    {"AVG", -26},
    {"BEGIN", -27},
    {"BETWEEN", -28},
    {"C", -29},
    {"CASCADE", -30},
    {"CASE", -31},
    {"CAST", -32},
    {"CHAR", -33},
    {"CHECK", -34},
    {"COALESCE", -35},
    {"COBOL", -36},
    {"COLUMN_NAME", -37},
    {"COLUMN_NUMBER", -38},
    {"COMMAND_FUNCTION", -39},
    {"COMMIT", -40},
    {"COMPLETION", -41},
    {"CONNECTION", -173},
    {"CONSISTENCY", -42},
    {"CONSTRAINT", -43},
    {"CONSTRAINT_NAME", -44},
    {"CONSTRAINT_SCHEMA", -45},
    {"CONSTRAINTS", -46},
    {"CREATE", -47},
    {"CURRENT_UTC", -48},
    {"CURSOR_NAME", -50},
    {"DATETIME", -51},
    {"DEALLOCATE", -52},
    {"DEC", -53},
    {"DECIMAL", -54},
    {"DECLARE", -55},
    {"DEFAULT", -56},
    {"DESC", -57},
    {"DESCRIBE", -58},
    {"DESCRIPTOR", -59},
    {"DISPLACEMENT", -60},
    {"DISTINCT", -61},
    {"DOMAIN", -62},
    {"DOUBLE", -63},
    {"DROP", -64},
    {"DYNAMIC_FUNCTION", -65},
    {"ESCAPE", -67},
    {"EXCEPT", -68},
    {"EXECUTE", -70},
    {"EXISTS", -71},
    {"EXTRACT", -72},
    {"FETCH", -73},
    {"FLOAT", -74},
    {"FOREIGN", -75},
    {"FORTRAN", -76},
    {"FOUND", -77},
    {"FRACTION", -78},
    {"GOTO", -80},
    {"GRANT", -81},
    {"HAVING", -82},
    {"HOUR", -83},
    {"IMMEDIATE", -84},
    {"INDICATOR", -85},
    {"INNER", -86},
    {"INSERT", -87},
    {"INT", -88},
    {"INTEGER", -89},
    {"INTERSECT", -90},
    {"INTERVAL", -91},
    {"JOIN", -92},
    {"LANGUAGE", -93},
    {"LEVEL", -95},
    {"LIKE", -96},
    {"LOCAL", -97},
    {"MATCH", -98},
    {"MAX", -99},
    {"MIN", -100},
    {"MINUTE", -101},
    {"MODULE", -102},
    {"MONTH", -103},
    {"N", -104},
    {"NATURAL", -105},
    {"NCHAR", -106},
    {"NONE", -107},
    {"NULLIF", -109},
    {"OCCURRENCE_NUMBER", -110},
    {"OCCURRENCE_ORDER", -111},
    {"ONLY", -112},
    {"OPTION", -113},
    {"OUTER", -114},
    {"OVERLAPS", -115},
    {"PARTIAL", -116},
    {"PASCAL", -117},
    {"PLI", -118},
    {"PRECISION", -119},
    {"PREPARE", -120},
    {"PRESERVE", -121},
    {"PRIMARY", -122},
    {"PRIVILEGES", -123},
    {"PUBLIC", -124},
    {"REAL", -125},
    {"RETURNED_SQLSTATE", -127},
    {"REVOKE", -128},
    {"ROLLBACK", -129},
    {"ROWS", -130},
    {"SCHEMA", -131},
    {"SCHEMA_NAME", -132},
    {"SCROLL", -133},
    {"SECOND", -134},
    {"SENSITIVE", -135},
    {"SMALLINT", -136},
    {"SOME", -137},
    {"SQLCODE", -139},
    {"SQLD", -140},
    {"SQLDATA", -141},
    {"SQLDESCRIPTOR", -142},
    {"SQLDIAGNOSTICS", -143},
    {"SQLERROR", -144},
    {"SQLIND", -145},
    {"SQLLEN", -146},
    {"SQLNAME", -147},
    {"SQLNULLABLE", -148},
    {"SQLPRECISION", -149},
    {"SQLSCALE", -150},
    {"SQLSTATE", -151},
    {"SQLTYPE", -152},
    {"SUBSTRING", -153},
    {"SYSTEM", -154},
    {"TABLE_NAME", -156},
    {"TEMPORARY", -157},
    {"TIMESTAMP", -158},
    {"UNION", -159},
    {"UNIQUE", -160},
    {"UPDATE", -161},
    {"USER", -162},
    {"VALUES", -163},
    {"VARCHAR", -164},
    {"VIEW", -165},
    {"WHENEVER", -166},
    {"WHERE", -167},
    {"WORK", -168},
    {"YEAR", -169},
    {"ZONE", -170},
    {nullptr, 0},
};

// NULL is settled before the search, so the keyword list has no say in its code. Of equal words in
// the list the first one wins. A word that the list lacks gives 0, which LookUpSqlKeyword passes
// on and the scanner turns into kSymbol.
int32_t CobolCode(const char* word) {
    if (std::strcmp(word, "NULL") == 0) return 661;
    for (const VocabularyEntry* e = GetKeywordList(); e->word; ++e)
        if (std::strcmp(e->word, word) == 0) return e->code;
    return 0;
}

// The class of its first byte selects the branch that scans a token, and Name uses the class to
// find where a name ends. End is the class of the zero byte that reading past the text delivers.
enum class ByteClass {
    End,
    LineFeed,
    Return,
    Blank,
    Quote,
    Apostrophe,
    Special,
    Minus,
    Point,
    Digit,
    Less,
    Greater,
    Letter,
    Underscore,
    High,
    Other
};

// Zero has to be tested before the strchr call, because strchr finds the terminator of its string
// when asked for a zero byte and would make the end of the text Special.
ByteClass ClassOf(unsigned char b) {
    if (b == 0) return ByteClass::End;
    if (b == '\n') return ByteClass::LineFeed;
    if (b == '\r') return ByteClass::Return;
    if (b == ' ') return ByteClass::Blank;
    if (b == '"') return ByteClass::Quote;
    if (b == '\'') return ByteClass::Apostrophe;
    if (std::strchr("()*+,/:=?", b)) return ByteClass::Special;
    if (b == '-') return ByteClass::Minus;
    if (b == '.') return ByteClass::Point;
    if (b >= '0' && b <= '9') return ByteClass::Digit;
    if (b == '<') return ByteClass::Less;
    if (b == '>') return ByteClass::Greater;
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) return ByteClass::Letter;
    if (b == '_') return ByteClass::Underscore;
    if (b >= 0x80) return ByteClass::High;
    return ByteClass::Other;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Tells whether the byte opens a two-byte character. Bytes below 0x80 are ruled out without asking
// the code page.
bool IsLead(unsigned char b) {
    return b >= 0x80 && plat::is_lead_byte(b);
}

// Cuts the decoded statement into tokens at three levels: Next takes raw bytes, ReadSqlChar
// applies the line layout (indicators, comment lines, continuations), and Name, Literal and Number
// collect a token in text_out_. Each of them reads one byte too far to find the end of its token
// and then steps back, so the next scan starts at pos_ on the right byte.
class SqlScanner {
  public:
    // The line passed in is that of the first byte of the text. The first line does not go through
    // SqlLineStart, so it is not counted again and its first byte is not taken as an indicator.
    SqlScanner(std::string text, int32_t line) : text_(std::move(text)), line_(line) {}

    // Fills code, text and lines of the next token; code 0 at the end.
    void ScanSqlToken(int32_t* code, std::string* text, int32_t* first, int32_t* last) {
        // Blanks, line feeds and "--" comments start another round, which clears the text and
        // takes the first line afresh. A token's first line is therefore the line it starts on,
        // not that of the blanks before it.
        for (;;) {
            text_out_.clear();
            *code = 0;
            *first = line_;
            unsigned char b = ReadSqlChar(0);
            AppendSqlByte(b);
            // The class comes from the stored text, not from b, since AppendSqlByte may have
            // rewritten the byte. "{" is stored as "~S", so its class is Letter and it starts a
            // name.
            ByteClass k = LastClass();
            if (k == ByteClass::Blank || k == ByteClass::LineFeed) continue;
            if (k == ByteClass::Minus) {
                unsigned char c = ReadSqlChar(0);
                if (c == '-') {
                    SkipToLineFeed();
                    continue;
                }
                Unread(c);
                *code = 716;
            } else if (k == ByteClass::Point) {
                // A lone point leaves the text as "." and becomes the period, 729; with digits
                // after it, as in ".5", it is a number, 687.
                Number();
                *code = text_out_ == "." ? 729 : 687;
            } else if (k == ByteClass::Digit) {
                // Leading zeros are dropped: "007" gives the text "7", while "000" keeps a single
                // "0". The first digit other than zero replaces the stored text before Number
                // reads on.
                if (b == '0') {
                    unsigned char c;
                    while ((c = ReadSqlChar(2)) == '0') {
                    }
                    if (c >= '1' && c <= '9') {
                        text_out_.assign(1, static_cast<char>(c));
                        Number();
                    } else {
                        Unread(c);
                        text_out_.assign(1, '0');
                    }
                } else {
                    Number();
                }
                *code = 687;
            } else if (k == ByteClass::Less) {
                unsigned char c = ReadSqlChar(0);
                if (c == '=') {
                    AppendSqlByte(c);
                    *code = 697;
                } else if (c == '>') {
                    AppendSqlByte(c);
                    *code = 692;
                } else {
                    Unread(c);
                    *code = 696;
                }
            } else if (k == ByteClass::Greater) {
                unsigned char c = ReadSqlChar(0);
                if (c == '=') {
                    AppendSqlByte(c);
                    *code = 695;
                } else {
                    Unread(c);
                    *code = 694;
                }
            } else if (k == ByteClass::Letter) {
                // N directly followed by an apostrophe opens a literal whose text keeps the
                // prefix, as in N'AB'. Peek looks at the raw next byte, so a blank or a line end
                // between the two makes N an ordinary word.
                if ((b == 'N' || b == 'n') && Peek() == '\'') {
                    AppendSqlByte(ReadSqlChar(1));
                    Literal();
                    *code = 688;
                } else {
                    Name();
                    *code = LookUpSqlKeyword(text_out_.c_str());
                    // A word in neither table is a name. The lookup is exact, so "select" in lower
                    // case ends up here too.
                    if (*code == 0) *code = code::kSymbol;
                }
            } else if (k == ByteClass::Quote) {
                Name();
                // Name stops before the closing quotation mark and leaves it unread, so it is
                // fetched here and the token's text keeps both marks. At the end of the text the
                // zero byte adds nothing.
                AppendSqlByte(ReadSqlChar(2));
                *code = code::kSymbol;
            } else if (k == ByteClass::Apostrophe) {
                Literal();
                *code = 688;
            } else if (k == ByteClass::Special) {
                // Has to list the same characters as the Special test in ClassOf; one missing here
                // would keep code 0 and end the token run early.
                static const struct {
                    char c;
                    int32_t code;
                } kSpecial[] = {{'(', 720}, {')', 723}, {'*', 717}, {',', -171}, {'+', 715},
                                {'/', 718}, {':', 731}, {'=', 693}, {'?', -172}};
                for (const auto& s : kSpecial)
                    if (s.c == static_cast<char>(b)) *code = s.code;
            } else if (k == ByteClass::High && IsLead(b)) {
                // The second byte of the character is taken unexamined, so that its value cannot
                // be mistaken for a delimiter; Name then reads the rest.
                AppendSqlByte(ReadSqlChar(2));
                Name();
                *code = code::kSymbol;
            }
            *last = line_;
            *text = text_out_;
            // A first byte that no branch handles arrives here with code 0, just like the end of
            // the text, and TokenizeSql stops at either.
            return;
        }
    }

  private:
    unsigned char Next() {
        return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_++]) : 0;
    }
    unsigned char Peek() const {
        return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : 0;
    }
    // When ReadSqlChar delivers a line feed, SqlLineStart has already counted the line after it.
    // Stepping back takes that count off again, because the next read will count the same line
    // once more. This also keeps the last line of a token on the line where it ends.
    void StepBackSqlChar() {
        if (pos_ == 0) return;
        --pos_;
        if (text_[pos_] == '\n') --line_;
    }
    // Steps back over a byte that Read delivered; the end delivers nothing.
    void Unread(unsigned char c) {
        if (c != 0) StepBackSqlChar();
    }
    // The line feed is left unread so that the next ReadSqlChar meets it and examines the
    // indicator of the following line.
    void SkipToLineFeed() {
        unsigned char c;
        while ((c = Next()) != 0 && c != '\n') {
        }
        if (c == '\n') StepBackSqlChar();
    }
    // 1 when the rest of the line is blank up to "--"; the line is then read
    // up to its line feed.
    bool SqlCommentLine() {
        // The position is saved because the blanks skipped in the test belong to the text when the
        // line turns out not to be a comment.
        size_t keep = pos_;
        while (Peek() == ' ') ++pos_;
        if (Peek() == '-' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '-') {
            unsigned char c;
            while ((c = Next()) != 0 && c != '\n') {
            }
            // Only the position moves back: this line feed was read raw and the line after it has
            // not been counted yet.
            if (c == '\n') --pos_;
            return true;
        }
        pos_ = keep;
        return false;
    }
    // Starts the line after a line feed: 0 at the end of the text, else 1
    // with the kind of the new line set. An empty line, a comment or
    // debugging line (indicator "*", "/" or "D") and an SQL comment line are
    // skipped; the indicator of a normal line is read again as text.
    int SqlLineStart() {
        // A line feed that ends the text starts no further line, so the count stays as it is.
        if (pos_ >= text_.size()) return 0;
        // Counted before the kind of the line is known, so skipped lines count too and later
        // tokens keep their true line numbers.
        ++line_;
        unsigned char ind = Next();
        if (ind == '\n') {
            kind_ = LineKind::Skipped;
            return 1;
        }
        if (ind == '*' || ind == '/' || ind == 'D') {
            unsigned char c;
            while ((c = Next()) != 0 && c != '\n') {
            }
            if (c == 0) return 0;
            kind_ = LineKind::Skipped;
            return 1;
        }
        if (ind == 0) return 0;
        // A continuation line can be an SQL comment as well, so this test has to come before the
        // hyphen is accepted as a continuation mark.
        if ((ind == ' ' || ind == '-') && SqlCommentLine()) {
            if (Next() == 0) return 0;  // the line feed of the comment line
            kind_ = LineKind::Skipped;
            return 1;
        }
        if (ind != '-') {
            // The indicator goes back into the text. pos_ then stands just behind the line feed,
            // which lets StepBackSqlChar return to that line feed.
            --pos_;
            kind_ = LineKind::Normal;
            return 1;
        }
        kind_ = LineKind::Continuation;
        return 1;
    }
    // The next byte after line handling (mode 0 between tokens, 1 inside an
    // apostrophe literal, 2 inside a name or number); 0 at the end.
    unsigned char ReadSqlChar(int mode) {
        // Bytes within a line pass through unchanged. At a line feed the loop runs over skipped
        // lines until a normal or continuation line comes, so a whole stretch of comment lines
        // yields one line feed at most.
        unsigned char b = Next();
        if (b != '\n') return b;
        for (;;) {
            if (!SqlLineStart()) return 0;
            if (kind_ == LineKind::Skipped) continue;
            if (kind_ == LineKind::Normal) return '\n';
            while (Peek() == ' ') ++pos_;
            // Between tokens a continuation still separates, so a line feed is delivered. Inside a
            // name or number the first nonblank byte of the new line follows on directly: "CUST"
            // continued by "OMER" becomes CUSTOMER.
            if (mode == 0) return '\n';
            unsigned char c = Next();
            // The apostrophe that reopens a continued literal is dropped: 'AB continued by 'CD'
            // gives 'ABCD'.
            if (mode == 1 && c == '\'') return Next();
            return c;
        }
    }
    // Bytes 123 to 127 are stored as "~" and the byte less 40, so 123 becomes "~S" and 127 "~W".
    // Zero is dropped, which lets callers append the result of a read without testing for the end
    // of the text.
    void AppendSqlByte(unsigned char b) {
        if (b >= 123 && b <= 127) {
            text_out_ += '~';
            text_out_ += static_cast<char>(b - 40);
        } else if (b != 0) {
            text_out_ += static_cast<char>(b);
        }
    }
    ByteClass LastClass() const {
        if (text_out_.empty()) return ByteClass::End;
        return ClassOf(static_cast<unsigned char>(text_out_.back()));
    }
    void Name() {
        for (;;) {
            unsigned char c = ReadSqlChar(2);
            ByteClass k = ClassOf(c);
            // These bytes are stored in the "~" form and count as letters, so they do not end a
            // name. The hyphen belongs to names too: A-B is one symbol, not a subtraction.
            if (c >= 123 && c <= 127) k = ByteClass::Letter;
            if (k == ByteClass::Letter || k == ByteClass::Digit || k == ByteClass::Underscore ||
                k == ByteClass::Minus) {
                AppendSqlByte(c);
            } else if (k == ByteClass::High) {
                AppendSqlByte(c);
                if (!IsLead(c)) return;
                AppendSqlByte(ReadSqlChar(2));
            } else {
                if (c != 0) StepBackSqlChar();
                return;
            }
        }
    }
    void Literal() {
        for (;;) {
            unsigned char c = ReadSqlChar(1);
            // An unclosed literal ends at the line end or the end of the text and gets the missing
            // apostrophe. The line feed is put back for the next scan.
            if (c == 0 || c == '\n') {
                text_out_ += '\'';
                if (c == '\n') StepBackSqlChar();
                return;
            }
            if (c == '\'' || c == '"') {
                AppendSqlByte(c);
                unsigned char d = ReadSqlChar(1);
                // A doubled mark stands for one inside the literal and both stay in the text:
                // 'it''s' is a single token.
                if (d == c) {
                    AppendSqlByte(d);
                    continue;
                }
                if (d != 0) StepBackSqlChar();
                return;
            }
            AppendSqlByte(c);
            // The second byte of a two-byte character is stored at once, so the loop does not test
            // it as a closing mark.
            if (IsLead(c)) AppendSqlByte(ReadSqlChar(1));
        }
    }
    void Digits() {
        unsigned char c;
        while ((c = ReadSqlChar(2)) >= '0' && c <= '9') AppendSqlByte(c);
        if (c != 0) StepBackSqlChar();
    }
    void Number() {
        // True when the caller has already stored a leading point, so that the point counts as the
        // number's one decimal point.
        bool point = text_out_ == ".";
        for (;;) {
            unsigned char c = ReadSqlChar(2);
            if (c >= '0' && c <= '9') {
                AppendSqlByte(c);
            } else if (c == '.') {
                AppendSqlByte(c);
                if (point) return;
                point = true;
            } else if (c == 'E' || c == 'e') {
                AppendSqlByte(c);
                unsigned char s = ReadSqlChar(2);
                if (s == '+' || s == '-') {
                    AppendSqlByte(s);
                } else if (s != 0) {
                    StepBackSqlChar();
                }
                unsigned char z;
                // Zeros at the start of the exponent are skipped and only remembered: "1E+007"
                // becomes "1E+7", and "1E00" becomes "1E0" because an exponent of nothing but
                // zeros keeps one of them.
                bool any = false;
                while ((z = ReadSqlChar(2)) == '0') any = true;
                if (z >= '1' && z <= '9') {
                    AppendSqlByte(z);
                    Digits();
                } else {
                    if (z != 0) StepBackSqlChar();
                    if (any) AppendSqlByte('0');
                }
                return;
            } else {
                if (c != 0) StepBackSqlChar();
                return;
            }
        }
    }

    enum class LineKind { Normal, Skipped, Continuation };

    std::string text_;
    // Set by SqlLineStart and valid only when that returned 1.
    LineKind kind_ = LineKind::Normal;
    // Index of the next byte to read; all stepping back works by lowering it.
    size_t pos_ = 0;
    int32_t line_;
    std::string text_out_;
};

}  // namespace

// A shared word is settled by CobolCode alone, even when that yields 0; kSqlWords is not tried for
// it.
int32_t LookUpSqlKeyword(const char* text) {
    for (const char* w : kSharedWords)
        if (std::strcmp(w, text) == 0) return CobolCode(w);
    for (const VocabularyEntry* e = kSqlWords; e->word; ++e)
        if (std::strcmp(e->word, text) == 0) return e->code;
    return 0;
}

Segment* TokenizeSql(Token* statement) {
    if (!statement || !statement->text) return nullptr;
    const char* hex = ana::TextData(statement->text);
    size_t n = std::strlen(hex);
    // The digits lie between the quotation marks that enclose them (the
    // marked source may put blanks around them).
    std::string bytes;
    const char* open = std::strchr(hex, '"');
    const char* close = std::strrchr(hex, '"');
    const size_t start = open ? static_cast<size_t>(open - hex) : 0;
    const size_t end =
        close && close > open ? static_cast<size_t>(close - hex) : (n > 0 ? n - 1 : 0);
    // For "4142" with its marks, start is 0 and end is 5, so the pairs at 1 and 3 are read and
    // give AB. An odd digit left before the closing mark is ignored. Without enclosing marks the
    // first and last characters of the text are passed over in their place.
    for (size_t i = start + 1; i + 2 <= end; i += 2) {
        int hi = HexValue(hex[i]), lo = HexValue(hex[i + 1]);
        if (hi < 0 || lo < 0) break;
        char b = static_cast<char>(hi * 16 + lo);
        // A zero byte must not enter the text, since the scanner takes zero for the end.
        if (b == 0) break;
        bytes += b;
    }
    SqlScanner scanner(bytes, statement->firstLine);
    Segment* run = nullptr;
    for (;;) {
        int32_t code = 0, first = 0, last = 0;
        std::string text;
        scanner.ScanSqlToken(&code, &text, &first, &last);
        if (code == 0) break;
        ana::TextBuffer* t = nullptr;
        // Only these three codes need their text; for keywords, operators and punctuation the code
        // says everything, and the token is made with a null text.
        if (code == code::kNumeric || code == code::kString || code == code::kSymbol)
            t = ana::TextNewFrom(text.c_str());
        // The segment is made with the first token, so a statement of blanks and comments alone
        // takes none and returns null.
        if (!run) run = NewSegment();
        AppendToRun(run, MakeToken(t, code, first, last));
    }
    return run;
}

}  // namespace pass2
