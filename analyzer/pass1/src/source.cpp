// Messages of pass 1, source files and physical lines, the line ring and
// the compiler-directing lines.
#include <algorithm>
#include <cstring>
#include <new>

#include <sys/stat.h>

#include "analyzer/errorlist.h"
#include "analyzer/host.h"
#include "analyzer/memory.h"
#include "analyzer/options.h"
#include "analyzer/passblock.h"
#include "pass1.h"
#include "platform/read_faults.h"

namespace p1 {

// Turns source text, from plain files, standard input or library callbacks, into the character
// stream of pass 1 and writes its error messages. ReadPhysicalLine brings each line into one
// layout that starts at the indicator column. FillSlot then puts it into a ring of four slots with
// markers for joins, area A and the end. GetCharSlow hands out characters and fills the next slot
// at a line end, while UngetChar and PeekChar work on the same slots. Run state reached through R
// is shared throughout, so R must be set before anything here is called.
Run* R = nullptr;

// The reader on top of the stack, or null when nothing is open. The stack keeps ownership, so the
// pointer must not outlive a pop.
SourceReader* Cur() {
    return R->stack.empty() ? nullptr : R->stack.back().get();
}

// ---- messages ----------------------------------------------------------

namespace {

struct Msg {
    int code;
    const char* text;
};
// The codes have gaps, with 21 following 9, so MessageText searches for the code and never uses it
// as an index.
const Msg kMessages[] = {
    {1, "Space is missing after semicolon or comma. Space assumed."},
    {2, "Period is missing. Period assumed."},
    {3, "Period is missing in the end of division, section, or paragraph. Period assumed."},
    {4, "Corresponding quote is missing. Quote assumed."},
    {5, "Period is missing in the end of COPY statement. Period assumed."},
    {6, "Period is missing in the end of REPLACE statement. Period assumed."},
    {7, "Character in indicator area is invalid. Space assumed."},
    {8, "Period is missing in the program end header. Period assumed."},
    {9, "Cannot open specified file."},
    {21, "Cannot find END-EXEC."},
    {22, "Error in word after EXEC."},
    {23, "Cannot find file."},
    {24, "Error in PIC strings."},
    {25, "Error in REPLACING phrase."},
    {26, "Error in DISJOINING phrase."},
    {27, "Error in JOINING phrase."},
    {28, "Error in specifying file."},
    {29, "Error in REPLACE statement."},
    {30, "First line of the file is a continuation line. Assumed not to be a continuation line."},
    {31, "No data in specified file."},
    {32, "Error in COPY statement."},
    {33, "Period is missing."},
    {34, "DIVISION name is invalid."},
    {35, "SECTION name is invalid."},
    {36, "PARAGRAPH name is invalid."},
    {37, "Error in REPLACING phrase. Or period is missing in COPY statement. Period assumed."},
    {38, "Error in DISJOINING phrase. Or period is missing in COPY statement. Period assumed."},
    {39, "Error in REPLACE. Or period is missing in REPLACE statement. Period assumed."},
    {40, "Error in word after EXEC. Or error in SQL statement."},
    {41, "Error in COPY statement. Or period is missing."},
    {42, "Error in REPLACE statement. Or period is missing."},
    {43, "Cannot include the same library text in it."},
    {44, "Incomplete descriptor specified."},
    {45, "Error in INCLUDE statement. Or period is missing."},
};

const ana::FatalTexts kFatal = {
    "Parlenta",
    {"Error in analysis.\nExit application.", "Memory is insufficient.\nExit application.",
     "File access error occurred.\nExit application."}};

std::string NamePart(const std::string& path) {
    size_t s = path.rfind('/');
    // A path that ends in a separator has no last part and is returned whole.
    if (s == std::string::npos || s + 1 >= path.size()) return path;
    return path.substr(s + 1);
}

}  // namespace

const char* MessageText(int code) {
    for (const auto& m : kMessages) {
        if (m.code == code) return m.text;
    }
    return "< ERROR >";
}

void UsePassOneFatalTexts() {
    ana::SetFatalTexts(&kFatal);
}

// Callers here pass 1 for failed memory and 2 for a failed file operation. They rely on this call
// not returning: OpenSourceFile, for instance, goes on to use the handle it has just found to be
// null.
void Fatal(int code) {
    ana::SetFatalTexts(&kFatal);
    ana::AnalyzerFatal(code);
}

namespace {

// The line of the source that the block's error line gives for a message at a
// line of the file being read: a line of library text counts from the
// source's line of the COPY that brought in the member of depth 1 (seven for
// a lone member, whose generated program counts as seven lines); text of a
// deeper member stands at that member's line of the COPY that leads to it.
int SourceLineOf(const std::string& file, int line) {
    const auto& stack = R->stack;
    // A line needs mapping only when library text is open and the message is for the file being
    // read; otherwise it passes through unchanged.
    if (stack.size() < 2 || file != stack.back()->file->name) return line;
    return ana::ErrorLineOf(static_cast<int32_t>(stack.size() - 1), line,
                            R->copyMode ? 7 : stack[0]->lineNumber, stack[1]->lineNumber);
}

}  // namespace

// Records the message in the run state and, if an error file is wanted, appends one line to it.
// The file is opened at the first message, so a run without messages neither creates nor truncates
// it.
void ReportAt(const std::string& file, int line, int code) {
    R->messagesWritten = true;
    // Set before the early return below, because SetStatus needs the line even when no error file
    // is written.
    R->lastMessageLine = SourceLineOf(file, line);
    if (!R->errorPathSet) return;
    if (!R->errorStream) {
        R->errorStream = std::fopen(R->opt.errorFile.c_str(), R->opt.append ? "ab" : "wb");
        if (!R->errorStream) {
            // Clearing the flag makes later messages skip the file instead of trying to open it
            // each time. The failure does not end the run.
            R->errorPathSet = false;
            return;
        }
        if (R->opt.header) {
            std::string src = R->block && R->block->source ? R->block->source : "";
            std::string h = ana::ErrorListHeader("", ana::CurrentDateTime());
            // The header names the source as given, cut after its last separator.
            h.replace(h.find("  ") + 2, 0, NamePart(src));
            h += ana::kLineEnd;
            if (std::fwrite(h.data(), 1, h.size(), R->errorStream) != h.size()) Fatal(2);
        }
    }
    std::string l = file + " (" + std::to_string(line == 0 ? 1 : line) + "): " + MessageText(code) +
                    ana::kLineEnd;
    if (std::fwrite(l.data(), 1, l.size(), R->errorStream) != l.size()) Fatal(2);
}

void ReportOffset(int code, int offset) {
    SourceReader* r = Cur();
    std::string file = r ? r->file->name : "";
    int line = r ? r->lineNumber : 0;
    if (R->q) line -= ListNewlines(R->q->A) + ListNewlines(R->q->D) + ListNewlines(R->q->H);
    ReportAt(file, line - offset, code);
}

void Report(int code) {
    ReportOffset(code, 0);
}

void SetStatus(int status) {
    R->block->status = static_cast<uint16_t>(status);
    // Status 3 copies the line of the latest message, so the message must be reported before the
    // status is set.
    if (status == 3) R->block->errorLine = R->lastMessageLine;
}

// ---- physical lines ----------------------------------------------------

std::unique_ptr<SourceFile> OpenSourceFile(const std::string& name, int form, int seq) {
    auto f = std::make_unique<SourceFile>();
    f->name = name;
    f->form = form;
    f->sequenceArea = seq;
    if (name == "STDINPUT") {
        f->fromStdin = true;
        f->handle = stdin;
        return f;
    }
    // The mode is kept with the file, so reading and closing use the way it was opened even if
    // R->libMode changes meanwhile.
    f->origin = R->libMode;
    Outside& x = R->ext;
    switch (R->libMode) {
        case LibMode::None:
            f->handle = std::fopen(name.c_str(), "rb");
            if (!f->handle) Fatal(2);
            break;
        case LibMode::Form: {
            x.form.word0 = 0;
            // The form callback takes the operation as a number: 1 here to open, 2 in AcquireLine
            // to read a line, 3 in CloseSourceFile to close.
            x.form.operation = 1;
            // The name is copied into the run's own storage because form.path keeps a bare pointer
            // to it.
            x.formPath = name;
            x.form.path = x.formPath.c_str();
            if (!x.frreccr || x.frreccr(&x.form) != 0) Fatal(2);
            break;
        }
        case LibMode::File: {
            x.ffd.kind = x.ffd.kind == 3 ? 1 : 0;
            x.ffd.loaderNewGeneration = x.ffd.newGeneration;
            if (x.ffd.word4 != 0 && x.fiss) {
                // The callback answers 1 for success. On failure the cancel callback runs and
                // ffdOpen is cleared before the fatal exit, so a later close does not call ficl
                // for a member that was not opened.
                if (x.fiss(&x.ffd, &x.desc) != 1) {
                    if (x.ficn) x.ficn(&x.ffd, &x.desc);
                    R->ffdOpen = false;
                    Fatal(2);
                }
            }
            break;
        }
    }
    return f;
}

void CloseSourceFile(SourceFile& f) {
    Outside& x = R->ext;
    // Standard input was not opened here, so it is left open.
    if (f.fromStdin) return;
    switch (f.origin) {
        case LibMode::None:
            if (f.handle) {
                std::FILE* h = f.handle;
                // The handle is cleared before fclose, so the file object does not hold a closed
                // stream, even when fclose reports an error.
                f.handle = nullptr;
                if (std::fclose(h) != 0) Fatal(2);
            }
            break;
        case LibMode::Form:
            x.form.operation = 3;
            if (!x.frreccr || x.frreccr(&x.form) != 0) Fatal(2);
            break;
        case LibMode::File:
            // ffdOpen guards the callbacks, so closing a second time does nothing. If ficl does
            // not answer 1, ficn is called in its place.
            if (R->ffdOpen) {
                if (x.ficl && x.ficl(&x.ffd, &x.desc) != 1 && x.ficn) {
                    x.ficn(&x.ffd, &x.desc);
                }
                R->ffdOpen = false;
                R->recordHeader = -1;
            }
            break;
    }
}

// Gives up the stream of a plain file but remembers the byte offset, so that ResumeSourceFile can
// go on at the same place. Standard input and library sources are left as they are, since they
// have no named stream to reopen.
void SuspendSourceFile(SourceFile& f) {
    if (f.fromStdin || f.origin != LibMode::None || !f.handle) return;
    long pos = std::ftell(f.handle);
    if (pos < 0) Fatal(2);
    f.savedOffset = pos;
    std::FILE* h = f.handle;
    f.handle = nullptr;
    if (std::fclose(h) != 0) Fatal(2);
}

// Reopens by name and seeks to the saved offset. A file that still has its handle is left alone,
// so a call without a preceding suspend is harmless.
void ResumeSourceFile(SourceFile& f) {
    if (f.fromStdin || f.origin != LibMode::None || f.handle) return;
    f.handle = std::fopen(f.name.c_str(), "rb");
    if (!f.handle) Fatal(2);
    if (std::fseek(f.handle, f.savedOffset, SEEK_SET) != 0) Fatal(2);
}

// Tabs go to the next multiple of the tab width; a result longer than
// `limit` - 2 characters is cut there and ends with a newline.
void ExpandTabs(std::string& s, int limit) {
    if (s.find('\t') == std::string::npos) {
        // With a limit of 266 the text keeps 264 characters and gains a newline, 265 in all.
        const size_t cut = static_cast<size_t>(limit - 2);
        if (s.size() > cut) {
            s.resize(cut);
            s += '\n';
        }
        return;
    }
    std::string out;
    out.reserve(static_cast<size_t>(limit));
    int width = R->opt.tabWidth;
    for (char c : s) {
        if (static_cast<int>(out.size()) > limit - 3) {
            out += '\n';
            s = out;
            return;
        }
        if (c == '\t') {
            // A tab gives at least one blank. With a width of 4, a tab after 5 characters adds 3
            // blanks to reach 8, and one after 8 characters adds 4 to reach 12. The width must not
            // be zero, as it is the divisor.
            size_t next = (out.size() / width + 1) * width;
            out.append(next - out.size(), ' ');
        } else {
            out += c;
        }
    }
    s = out;
}

namespace {

bool IsDivisionHeaderText(const std::string& t) {
    // Fifteen characters are enough for the longest word, IDENTIFICATION with 14, and the
    // separator that must follow it. A word at the very end of the text, with no separator, does
    // not count.
    std::string u = UpperAscii(t.substr(0, 15));
    for (const char* w : {"IDENTIFICATION", "ID", "ENVIRONMENT", "DATA", "PROCEDURE"}) {
        size_t n = std::strlen(w);
        if (u.compare(0, n, w) == 0 && u.size() > n &&
            (u[n] == ' ' || u[n] == '\n' || u[n] == ';' || u[n] == ',')) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Turns a free-form line into the variable-form layout. Returns true for a
// compiler-directing line (the text is then final).
bool FreeFormConvert(std::string& line) {
    if (line.size() > 256) line.resize(256);
    for (auto& c : line) {
        if (c == '\r' || c == '\t') c = ' ';
    }
    size_t b = line.find_first_not_of(' ');
    // The blank in front stands in for the indicator column, since IsDirectingLine looks at the
    // text from index 1 on.
    std::string t = " " + (b == std::string::npos ? std::string() : line.substr(b));
    if (!R->captureMode) {
        std::string test = t;
        if (IsDirectingLine(test)) {
            if (test.empty() || test[0] != ' ') test = " " + test;
            line = test;
            // freeFormEnd is not touched here, so a continuation pending from the line before
            // survives a directing line in between.
            return true;
        }
    }
    // Cut an inline comment outside literals.
    char q = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (q) {
            if (t[i] == q) q = 0;
        } else if (t[i] == '"' || t[i] == '\'') {
            q = t[i];
        } else if (t[i] == '*' && i + 1 < t.size() && t[i + 1] == '>') {
            t.resize(i);
            t += '\n';
            break;
        }
    }
    // End state.
    size_t mark = std::string::npos;
    q = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (q) {
            if (c == q) {
                q = 0;
                if (i + 1 < t.size() && t[i + 1] == '-') {
                    mark = i;
                    ++i;
                    continue;
                }
            }
            continue;
        }
        if (c == '"' || c == '\'') {
            q = c;
            if (mark != std::string::npos) {
                t[mark + 1] = ' ';
                mark = std::string::npos;
            }
            continue;
        }
        if (c != ' ' && c != '\n' && mark != std::string::npos) {
            t[mark + 1] = ' ';
            mark = std::string::npos;
        }
    }
    int endState;
    if (mark != std::string::npos) {
        // The closing quote and the hyphen are both cut off: "AB"- becomes "AB, left open. State 2
        // makes the next line a continuation, whose opening quote FillSlot then removes.
        t.resize(mark);
        t += '\n';
        endState = 2;
    } else {
        // State 1 means that the line ended with a period, 0 that it ended otherwise. The next
        // line uses this to choose its starting column.
        size_t last = t.find_last_not_of(" \n");
        endState = last != std::string::npos && t[last] == '.' ? 1 : 0;
    }
    int prev = R->freeFormEnd;
    std::string body = t.substr(1);  // without the blank put in front
    bool blank = t.find_first_not_of(" \n") == std::string::npos;
    char indicator = ' ';
    // A blank line leaves freeFormEnd as it was, so it does not break a pending continuation or
    // the effect of a period.
    if (blank) {
        line = " \n";
        return false;
    }
    if (t.size() <= 3) {
        indicator = prev == 2 ? '-' : ' ';
    } else if ((body.compare(0, 3, ">>D") == 0 || body.compare(0, 3, ">>d") == 0) &&
               (body.size() == 3 || body[3] == ' ' || body[3] == '\n')) {
        // A debugging line gets indicator D and FillSlot decides whether it counts. Within a
        // continued literal it has to carry the hyphen instead, so the decision is made here. When
        // debugging is off it becomes a blank line and the continuation stays pending.
        if (prev != 2) {
            indicator = 'D';
            body.replace(0, 3, "   ");
        } else if (R->debugging) {
            indicator = '-';
            body.replace(0, 3, "   ");
        } else {
            line = " \n";
            return false;
        }
    } else {
        indicator = prev == 2 ? '-' : ' ';
    }
    size_t nb = body.find_first_not_of(' ');
    body = nb == std::string::npos ? std::string() : body.substr(nb);
    std::string result = std::string(6, ' ') + indicator;
    // Text after a period, and a division header, starts right after the indicator, in area A.
    // Other text is moved four columns on, so that AreaA does not take it for a header or
    // paragraph name.
    if (!(prev == 1 || IsDivisionHeaderText(body))) result += "    ";
    result += body;
    if (result.empty() || result.back() != '\n') result += '\n';
    line = result;
    R->freeFormEnd = endState;
    return false;
}

namespace {

// Whether the bytes from `offset` on that the last read took could be read:
// the platform's read faults (armed by tests only) make such a read fail
// as a disk error would.
bool PieceReadable(const SourceFile& f, long offset, size_t size) {
    if (!plat::fault::reads_armed() || f.fromStdin || offset < 0) return true;
    struct stat st {};
    if (::fstat(::fileno(f.handle), &st) != 0) return false;
    if (plat::fault::readable(f.name, offset, size, st.st_size) >= size) return true;
    plat::fault::failed_read();
    return false;
}

// The next piece of a plain file's line: at most 518 characters, where a CR
// before the line feed is part of the line end and not counted, so that a
// source with CR LF is read in the same pieces and lines as with LF. False
// at the end of the file; a read error is a file error.
bool ReadPlainPiece(SourceFile& f, std::string& text) {
    const long offset = plat::fault::reads_armed() ? std::ftell(f.handle) : 0;
    char buf[520];
    if (!std::fgets(buf, 519, f.handle)) {
        if (std::ferror(f.handle)) Fatal(2);
        return false;
    }
    // A line that starts with a NUL byte reads as an empty piece.
    text.assign(buf, std::strlen(buf));
    // A piece can fill up just between CR and LF. With 517 characters before CR LF the CR is the
    // 518th, so the LF is fetched here and the pair becomes one newline below. Without this, the
    // LF would be read as an extra empty line. Any other character is put back.
    if (!text.empty() && text.back() == '\r') {
        const int next = std::getc(f.handle);
        if (next == '\n')
            text += '\n';
        else if (next != EOF)
            std::ungetc(next, f.handle);
        else if (std::ferror(f.handle))
            Fatal(2);
    }
    if (!PieceReadable(f, offset, text.size())) Fatal(2);
    // Lines may end in CR LF: the CR is part of the line end.
    if (text.size() >= 2 && text[text.size() - 2] == '\r' && text.back() == '\n') {
        text.erase(text.size() - 2, 1);
    }
    return true;
}

// The next physical line of a source as read, by origin: lines fed in again
// after an END-EXEC come first, then the member of a record or form library,
// else the file. False at the end of the source.
bool AcquireLine(SourceFile& f, std::string& text, LineOrigin& origin) {
    Outside& x = R->ext;
    if (!f.refeed.empty()) {
        SqlLine l = std::move(f.refeed.front());
        f.refeed.pop_front();
        // Lines fed in again start at the indicator, so six digits are put in front to restore the
        // sequence area that ReadPhysicalLine and CaptureForm cut off.
        text = "000000" + l.text;
        if (text.size() > 263) text.resize(263);
        // An indicator such as * or D would make FillSlot drop the line as a comment or debugging
        // line. The hyphen stays, as it marks a continuation.
        if (text.size() > 6 && text[6] != ' ' && text[6] != '\n' && text[6] != '-') text[6] = ' ';
        origin = LineOrigin::Refeed;
        return true;
    }
    if (f.origin == LibMode::File) {
        std::string buf;
        while (NextRecordTextLine(buf)) {
            // Blank record lines are passed over here and so do not reach the ring.
            if (buf.find_first_not_of(" \n") != std::string::npos) {
                text = buf;
                origin = LineOrigin::Record;
                return true;
            }
        }
        return false;
    }
    if (f.origin == LibMode::Form) {
        std::memset(x.formLine, 0, sizeof x.formLine);
        x.form.line = x.formLine;
        x.form.operation = 2;
        uint16_t r = x.frreccr ? x.frreccr(&x.form) : 0xFFFF;
        // 0xFFFC is the callback's normal end of text. Any other nonzero answer is a file error,
        // and so is a missing callback, which counts as 0xFFFF.
        if (r == 0xFFFC) return false;
        if (r != 0) Fatal(2);
        text = x.formLine;
        if (f.form != 1) text += '\n';
        origin = LineOrigin::Form;
        return true;
    }
    if (!f.handle) return false;
    if (!ReadPlainPiece(f, text)) return false;
    origin = LineOrigin::File;
    if (R->ext.fileConv) {
        // The line as read, its CR LF already made LF.
        char in[520] = {}, outb[520] = {};
        // A piece has at most 518 characters, so it fits the 520-byte buffer with its terminating
        // zero. The last byte of the output is set to zero below, so the text ends even if the
        // converter fills the whole buffer.
        std::memcpy(in, text.data(), text.size());
        x.conv.input = in;
        x.conv.inputCapacity = 519;
        x.conv.output = outb;
        x.conv.outputCapacity = 519;
        x.fileConv(&x.conv);
        outb[519] = '\0';
        text = outb;
    }
    return true;
}

}  // namespace

// Leaves the next line in f.line, starting at the indicator and ending with a newline, or sets
// f.position to -1 at the end of the source. Steps that look at fixed columns run before the
// sequence area is cut off.
void ReadPhysicalLine(SourceFile& f) {
    std::string text;
    LineOrigin origin = LineOrigin::File;
    bool got = AcquireLine(f, text, origin);
    bool plain = got && origin == LineOrigin::File;
    if (!got) {
        f.position = -1;
        return;
    }
    // The free-form conversion applies to lines taken straight from the file. Lines fed in again
    // and library lines are already in the column layout.
    if (f.form == 2 && plain) {
        if (FreeFormConvert(text)) {
            f.line = text;
            return;
        }
    }
    if (text.size() > 263) text.resize(263);
    // The copy is taken after the free-form conversion but before tabs, columns and braces are
    // changed, which is why CaptureForm has its `converted` argument.
    R->rawLine = text;
    R->rawOrigin = origin;
    if (R->libMode == LibMode::None && f.origin == LibMode::None) {
        if (!(f.form == 2 && plain)) {
            ExpandTabs(text, 266);
            for (size_t cr = text.find('\r'); cr != std::string::npos; cr = text.find('\r', cr + 1))
                text[cr] = ' ';
            // An option line is final and is returned here: it no longer has a sequence area, so
            // the cut below would damage it.
            if (IsOptionLine(text)) {
                f.line = text;
                return;
            }
        }
        // basisState 0 means that a BASIS line may still come, and 1 that one was found. FillSlot
        // sets 2 at the first real text, which ends the search.
        if (R->basisState == 0 && IsBasisLine(text)) R->basisState = 1;
    }
    if (origin != LineOrigin::Record) {
        // A line that ends before the indicator column counts as blank. For the others, dropping
        // six characters puts the indicator at index 0.
        if (text.size() < 7 || text[6] == '\n')
            text = " \n";
        else
            text.erase(0, 6);
    }
    // Braces and the characters beside them are written as '~' and a
    // letter; the line keeps at most 257 characters.
    std::string out;
    // In form 1 the text ends at column 72. Counted from the indicator in column 7, that is 66
    // characters.
    size_t limit = f.form == 1 ? 66 : text.size();
    size_t taken = 0;
    const size_t scan = std::min(limit, text.size());
    // The unsigned subtraction wraps for smaller characters, so one comparison tests the whole
    // range 0x7B to 0x7F.
    auto marked = [](char c) { return static_cast<unsigned char>(c) - 0x7Bu <= 0x7Fu - 0x7Bu; };
    if (std::none_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(scan), marked)) {
        taken = std::min<size_t>(scan, 257);
        out.assign(text, 0, taken);
        if (taken == 257) taken = 256;  // as the cut below counts
    } else {
        out.reserve(scan + 8);
        for (size_t i = 0; i < text.size() && taken < limit; ++i, ++taken) {
            unsigned char c = static_cast<unsigned char>(text[i]);
            if (c >= 0x7B && c <= 0x7F) {
                out += '~';
                // The slots use { and } for their own markers, such as {EOF}, so braces of the
                // source must look different. '{' is 0x7B, and less 0x28 it is 0x53, which gives
                // ~S; 0x7F gives ~W. OptionValues reverses this for a currency sign.
                out += static_cast<char>(c - 0x28);
            } else {
                out += static_cast<char>(c);
            }
            if (out.size() > 256) break;
        }
    }
    if (f.form == 1 && taken == 66 && text[65] != '\n') out += '\n';
    if (out.empty() || out.back() != '\n') {
        size_t nl = out.find('\n');
        if (nl == std::string::npos) out += '\n';
    }
    // Anything after an inner newline (a 66-column cut keeps only one line).
    size_t nl = out.find('\n');
    if (nl != std::string::npos) out.resize(nl + 1);
    f.line = std::move(out);
}

// A line in the form the EXEC SQL capture keeps: the text from the
// indicator on, tabs expanded, braces as they stand in the source. `converted`
// is set for the raw copy of a line, which had its free-form conversion.
std::string CaptureForm(std::string text, const SourceFile& f, LineOrigin origin, bool converted) {
    bool freePlain = f.form == 2 && origin == LineOrigin::File;
    if (freePlain && !converted) FreeFormConvert(text);
    if (text.size() > 263) text.resize(263);
    if (!freePlain) {
        ExpandTabs(text, 266);
        for (auto& c : text) {
            if (c == '\r') c = ' ';
        }
    }
    if (origin != LineOrigin::Record) {
        if (text.size() < 7 || text[6] == '\n')
            text = " \n";
        else
            text.erase(0, 6);
    }
    if (f.form == 1 && text.size() > 66) text.resize(66);
    // Cutting to 255 leaves room for the newline added below, so the result has at most 256
    // characters.
    if (text.size() > 256) text.resize(255);
    size_t nl = text.find('\n');
    if (nl != std::string::npos) text.resize(nl + 1);
    if (text.empty() || text.back() != '\n') text += '\n';
    return text;
}

// The next line of the current source in capture form; false once the
// source has ended.
bool ReadCaptureLine(SourceFile& f, std::string& text) {
    if (f.position == -1) return false;
    LineOrigin origin = LineOrigin::File;
    if (!AcquireLine(f, text, origin)) {
        f.position = -1;
        return false;
    }
    text = CaptureForm(std::move(text), f, origin, false);
    return true;
}

// ---- compiler-directing lines ------------------------------------------

int CurrencyClass(unsigned char c) {
    if (c == '\\') return 1;
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) return 0;
    // strchr also finds the terminating zero of the list, so a zero byte needs the second test.
    if (std::strchr("ABCDEGNPRSVXZ", c) && c) return 0;
    if (c == ' ' || (c >= '(' && c <= '/') || c == ';' || c == '=' || c == '"') return 0;
    return 2;
}

namespace {

bool EndsWord(const std::string& t, size_t i) {
    return i >= t.size() || t[i] == ' ' || t[i] == '\n' || t[i] == ',';
}

// The two values of an option line from the text after the directive word.
std::string OptionValues(const std::string& t) {
    // Callers cut three letters off the directive word, so PROCESS arrives as CESS. The remaining
    // letters are skipped up to the first blank.
    size_t i = 0;
    while (i < t.size() && t[i] != ' ' && t[i] != '\n') ++i;
    if (i >= t.size() || t[i] != ' ') return "00";
    char alphal = '0', cur = '0';
    for (size_t p = t.find("ALPHAL"); p != std::string::npos; p = t.find("ALPHAL", p + 1)) {
        bool no = p >= 2 && t.compare(p - 2, 2, "NO") == 0;
        size_t start = no ? p - 2 : p;
        if (start == 0) continue;
        char before = t[start - 1];
        if ((before == ' ' || before == ',') && EndsWord(t, p + 6)) alphal = no ? '1' : '2';
    }
    for (size_t p = t.find("CURRENCY("); p != std::string::npos; p = t.find("CURRENCY(", p + 1)) {
        size_t k = p + 9;
        while (k < t.size() && t[k] == ' ') ++k;
        if (k < t.size() && t[k] == ')') continue;
        size_t close = t.find(')', k);
        if (close == std::string::npos) break;
        size_t e = close;
        while (e > k && t[e - 1] == ' ') --e;
        char sign = t[k];
        // A line already read through the brace marking holds a brace (or
        // the characters beside it) as '~' and a letter.
        if (e - k == 2 && t[k] == '~' && t[k + 1] >= 'S' && t[k + 1] <= 'W')
            sign = static_cast<char>(t[k + 1] + 0x28);
        else if (e - k != 1)
            continue;
        char before = p > 0 ? t[p - 1] : '\0';
        if (p == 0 || (before != ' ' && before != ',')) continue;
        if (!EndsWord(t, close + 1)) continue;
        // A sign that is not allowed is passed over and an earlier valid one stays in force.
        if (CurrencyClass(static_cast<unsigned char>(sign)) == 0) continue;
        cur = sign;
    }
    return std::string(1, alphal) + cur;
}

// The option line carries the ALPHAL digit and the currency byte as two
// hexadecimal digits: the byte itself may be a brace, a quote or any other
// character the tokenizer would read as more than a word.
std::string OptionLine(const std::string& values) {
    static const char hex[] = "0123456789ABCDEF";
    const unsigned char cur = static_cast<unsigned char>(values[1]);
    // The values "2$" give {Opt-h}224: the digit 2, then 24, the hexadecimal code of the dollar
    // sign. With no currency option the character 0 is written as 30.
    std::string line = "     {Opt-h}";
    line += values[0];
    line += hex[cur >> 4];
    line += hex[cur & 15];
    return line + "\n";
}

bool Followed(const std::string& t, size_t i, bool period) {
    return i >= t.size() || t[i] == ' ' || t[i] == '\n' || (period && t[i] == '.');
}

// Whether `t` holds the upper-case word `w` at `at`, its letters in either case.
bool AtNoCase(const std::string& t, size_t at, const char* w) {
    for (; *w; ++w, ++at) {
        if (at >= t.size()) return false;
        char c = t[at];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (c != *w) return false;
    }
    return true;
}

}  // namespace

// Accepts the directive word as the first text within columns 1 to 7, or at column 7 after other
// text in the sequence area. `text` is replaced only when the answer is true.
bool IsOptionLine(std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos || first >= 7) return false;
    auto test = [&](size_t at) {
        if (AtNoCase(text, at, "PROCESS") && Followed(text, at + 7, false)) return true;
        return AtNoCase(text, at, "CBL") && Followed(text, at + 3, false);
    };
    size_t at = first;
    if (!test(at)) {
        if (first == 6 || text.size() < 10) return false;
        at = 6;
        if (!test(at)) return false;
    }
    // Three letters are cut for either word: that is all of CBL, and OptionValues skips what is
    // left of PROCESS.
    text = OptionLine(OptionValues(text.substr(at + 3)));
    return true;
}

// Index 0 is the indicator, so the search starts at index 1. Option directives are rewritten as an
// option line and listing directives become an empty line, while a NOTE line answers true with its
// text unchanged.
bool IsDirectingLine(std::string& text) {
    if (text.size() >= 2 && text[1] == '@') {
        if (text.compare(1, 8, "@OPTIONS") == 0 && Followed(text, 9, false)) {
            text = OptionLine(OptionValues(text.substr(9)));
            return true;
        }
        return false;
    }
    size_t i = 1 < text.size() ? text.find_first_not_of(" \t", 1) : std::string::npos;
    if (i == std::string::npos) return false;
    // Every directing word below starts with one of these letters (in either
    // case) or '*': other lines need no comparisons.
    char first = text[i];
    if (first >= 'a' && first <= 'z') first = static_cast<char>(first - 32);
    if (first != 'P' && first != 'C' && first != 'T' && first != 'E' && first != 'S' &&
        first != 'N' && first != '*')
        return false;
    auto starts = [&](const char* w) { return AtNoCase(text, i, w); };
    if ((starts("PROCESS") && Followed(text, i + 7, false)) ||
        (starts("CBL") && Followed(text, i + 3, false))) {
        text = OptionLine(OptionValues(text.substr(i + 3)));
        return true;
    }
    for (const char* w : {"*CONTROL", "TITLE", "EJECT", "*CBL"}) {
        if (starts(w) && Followed(text, i + std::strlen(w), true)) {
            text = "\n";
            return true;
        }
    }
    if (starts("SKIP") && text.size() > i + 4 && text[i + 4] >= '1' && text[i + 4] <= '3' &&
        Followed(text, i + 5, true)) {
        text = "\n";
        return true;
    }
    if (starts("NOTE") && Followed(text, i + 4, true)) return true;
    return false;
}

// Looks for the word at the first text of the line, then from column 8 on if something stands in
// the sequence area. The text changes only when the answer is true.
bool IsBasisLine(std::string& text) {
    size_t s = text.find_first_not_of(" \t");
    if (s == std::string::npos || text[s] == '\n') return false;
    auto test = [&](size_t at) {
        std::string u = UpperAscii(text.substr(at, 6));
        return u.size() == 6 && u.compare(0, 5, "BASIS") == 0 && (u[5] == ' ' || u[5] == '\n');
    };
    size_t at = s;
    if (!test(at)) {
        if (s >= 6 || text.size() < 13) return false;
        at = text.find_first_not_of(" \t", 7);
        if (at == std::string::npos || !test(at)) return false;
    }
    std::string rest = text.substr(at + 5);
    size_t nb = rest.find_first_not_of(' ');
    rest = nb == std::string::npos ? std::string() : rest.substr(nb);
    if (rest.size() > 246) rest.resize(246);
    // The line is rebuilt with a sequence area and the word at column 12. After the six-character
    // cut it lies outside area A, so FillSlot does not put {Term-h} in front of it.
    text = "000000     BASIS " + rest;
    if (text.back() != '\n') text += '\n';
    return true;
}

void AddCurrencyRecord(const std::string& name, int sign) {
    auto* e = static_cast<ana::ProgramCurrencyEntry*>(
        ana::GlobalBlockAlloc(sizeof(ana::ProgramCurrencyEntry)));
    if (!e) Fatal(1);
    e->name = static_cast<char*>(ana::GlobalBlockAlloc(name.size() + 1));
    if (!e->name) {
        ana::GlobalBlockFree(e);
        Fatal(1);
    }
    std::memcpy(e->name, name.c_str(), name.size() + 1);
    e->currency = static_cast<uint32_t>(sign & 0xFF);
    // New entries go to the end, so the list keeps the order in which programs were met and
    // SetLastCurrency changes the latest one.
    ana::ProgramCurrencyEntry** tail = &R->currencyList;
    while (*tail) tail = &(*tail)->next;
    *tail = e;
}

void SetLastCurrency(int sign) {
    ana::ProgramCurrencyEntry* e = R->currencyList;
    if (!e) return;
    while (e->next) e = e->next;
    e->currency = static_cast<uint32_t>(sign & 0xFF);
}

// Takes a word or literal as the program name, without the quotes of a literal. If a division,
// section, paragraph or end token comes first, "$$$$" is recorded in its place. Any other token
// leaves the flag set, so a later one can still decide.
void RecordProgramName(const Token& t) {
    if (t.kind == kKWord || t.kind == kKLiteral) {
        std::string name = t.text;
        if (t.kind == kKLiteral && name.size() >= 2) name = name.substr(1, name.size() - 2);
        AddCurrencyRecord(Unescape(name), R->currency);
        R->programNameFlag = false;
    } else if (t.kind == kKDivision || t.kind == kKSection || t.kind == kKParagraph ||
               t.kind == kKEndSource || t.kind == kKEndMember) {
        AddCurrencyRecord("$$$$", R->currency);
        R->programNameFlag = false;
    }
}

// ---- the line ring -----------------------------------------------------

std::unique_ptr<SourceReader> NewSourceReader(const std::string& name, int nesting, int form,
                                              int seq) {
    auto r = std::make_unique<SourceReader>();
    r->nesting = nesting;
    r->file = OpenSourceFile(name.empty() ? "STDINPUT" : name, form, seq);
    // Filling starts at index 4, which is slot 0. FillSlot relies on this number to recognise the
    // first line of a source.
    FillSlot(*r, 4);
    return r;
}

namespace {

// Stores a line without its leading blanks; returns how many characters
// were dropped in front.
int StoreOrdinary(std::string& slot, const std::string& text) {
    size_t b = text.find_first_not_of(" \t");
    std::string t;
    int lead = 0;
    if (b == std::string::npos) {
        t = "\n";
    } else if (text.compare(b, 2, "*>") == 0) {
        // A comment keeps one blank in front of "*>", because FillSlot and ConfirmInlineComment
        // recognise it by that blank. If there is no blank to keep, one is added and the lead
        // counts as 0.
        size_t from = b - 1 < text.size() && b > 0 ? b - 1 : b;
        t = text.substr(from);
        lead = static_cast<int>(from);
        if (t[0] != ' ') {
            t = " " + t;
            lead = 0;
        }
    } else {
        t = text.substr(b);
        lead = static_cast<int>(b);
    }
    if (t.size() > 254) t.resize(254);
    if (t.back() != '\n') t += '\n';
    slot = std::move(t);
    return lead;
}

// Puts a tab at the first trailing blank to mark where the text ends. "ADD A", two blanks and a
// newline become "ADD A", tab, blank, newline. GetCharSlow cuts the line there, or reads the tab
// as a blank within a literal, where trailing blanks count.
void EndOfTextMark(std::string& s) {
    if (s.size() < 2 || s.back() != '\n') return;
    size_t end = s.size() - 1;
    size_t i = end;
    while (i > 0 && s[i - 1] == ' ') --i;
    if (i < end) s[i] = '\t';
}

bool AreaA(const std::string& text) {
    size_t i = 1;
    while (i < text.size() &&
           (text[i] == ' ' || text[i] == '\t' || text[i] == ',' || text[i] == ';'))
        ++i;
    // Indexes 1 to 4 are columns 8 to 11. Text that starts later, a blank line or a comment is not
    // in area A.
    if (i >= text.size() || i > 4 || text[i] == '\n') return false;
    return text.compare(i, 2, "*>") != 0;
}

}  // namespace

// Reads one line into slot index % 4. Returns -1 without reading if the slot is still in use, else
// 0, also at the end of the source. A continuation line changes the slot before it too, so lines
// must be filled in order.
int FillSlot(SourceReader& r, int index) {
    int k = index % 4;
    if (r.used[k]) return -1;
    SourceFile& f = *r.file;
    ReadPhysicalLine(f);
    r.used[k] = true;
    if (f.position == -1) {
        r.slot[k] = r.nesting ? "{EOF}" : "{G-EOF}";
        // With atEnd set, GetCharSlow no longer reads ahead, so the end marker is the last thing
        // filled.
        r.atEnd = -1;
        return 0;
    }
    std::string text = std::move(f.line);
    char ind = text.empty() ? ' ' : text[0];
    bool joined = false;
    int prevK = (index + 3) % 4;
    if (ind == '-') {
        // Index 4 is the first line of the source, so a continuation there has nothing to join and
        // is reported and taken as an ordinary line.
        bool prevUsed = r.used[prevK] && index > 4;
        if (!prevUsed) {
            ReportAt(f.name, 1, 30);
            text[0] = ' ';
        } else {
            // Joins two lines by enclosing the gap in braces. After a line "AB, a continuation
            // line with four blanks and "CD" leaves "AB{ and a newline in the earlier slot and
            // four blanks, then }CD" in this one. The opening quote goes only if it equals
            // R->quoteChar.
            std::string& p = r.slot[prevK];
            size_t last = p.find_last_not_of('\n');
            size_t nl = last == std::string::npos ? 0 : last + 1;
            if (nl < p.size())
                p[nl] = '{';
            else
                p += '{';
            p += '\n';
            size_t b = text.find_first_not_of(" \t", 1);
            std::string lead = text.substr(1, (b == std::string::npos ? text.size() : b) - 1);
            std::string rest = b == std::string::npos ? std::string("\n") : text.substr(b);
            if (!rest.empty() && rest[0] == R->quoteChar) rest.erase(0, 1);
            r.slot[k] = lead + "}" + rest;
            joined = true;
        }
    } else if ((ind == 'D' || ind == 'd') && R->debugging) {
        text[0] = ' ';
    } else if (ind == '*' || ind == '/' || ind == 'D' || ind == 'd') {
        // A debugging line is program text even when it is not compiled, so a BASIS line can no
        // longer follow. Comment lines leave the state alone.
        if ((ind == 'D' || ind == 'd') && R->basisState == 0) R->basisState = 2;
        // A lone newline is the form that GetCharSlow recognises as a blank line and skips.
        r.slot[k] = "\n";
        r.lead[k] = 0;
        return 0;
    } else if (ind != ' ' && ind != '\n') {
        text[0] = ' ';
        int line = r.lineNumber + (r.used[prevK] ? R->blankCount : 0);
        ReportAt(f.name, line, 7);
        // The raw copy gets the same correction, so that both forms of the line agree on the
        // indicator.
        if (R->rawLine.size() > 6 && R->rawLine[6] != ' ' && R->rawLine[6] != '\n' &&
            R->rawLine[6] != '-')
            R->rawLine[6] = ' ';
    }
    if (joined) {
        r.lead[k] = 1;  // the indicator; the blanks after it stay in the slot
    } else {
        // The check changes the text only when it answers yes.
        if (IsDirectingLine(text)) {
            StoreOrdinary(r.slot[k], text);
            r.lead[k] = 0;
        } else if (AreaA(text)) {
            size_t b = text.find_first_not_of(" \t");
            std::string body = text.substr(b);
            // The marker has 8 characters, so with 246 of text and the newline a slot holds at
            // most 255, the same as StoreOrdinary allows.
            if (body.size() > 246) body.resize(246);
            if (body.back() != '\n') body += '\n';
            r.slot[k] = "{Term-h}" + body;
            r.lead[k] = static_cast<int>(b);
        } else {
            r.lead[k] = StoreOrdinary(r.slot[k], text);
        }
    }
    std::string& s = r.slot[k];
    EndOfTextMark(s);
    if (R->basisState == 0) {
        bool opt = s.size() > 7 && s.compare(0, 7, "{Opt-h}") == 0;
        bool cmt = s.size() > 3 && s.compare(0, 3, " *>") == 0;
        bool real = s.find_first_not_of(" \t\n") != std::string::npos;
        // Option lines, comments and blank lines may stand before a BASIS line; anything else ends
        // the search for it.
        if (!opt && !cmt && real) R->basisState = 2;
    }
    return 0;
}

// Returns the next character, or -1 when no filled slot is left. A slot is released only by the
// read after its last character, which lets UngetChar step back over a line end.
int GetCharSlow(SourceReader& r) {
    if (!r.used[r.current % 4]) return -1;
    for (;;) {
        int k = r.current % 4;
        std::string& s = r.slot[k];
        if (r.position >= static_cast<int>(s.size())) {
            // Line ends are still owed for skipped blank lines, so the last newline is given out
            // again. With blankCount 3 the caller gets three newlines and the line number rises by
            // three.
            if (R->blankCount > 0 && !s.empty()) {
                r.position = static_cast<int>(s.size()) - 1;
            } else {
                r.used[k] = false;
                r.position = 0;
                ++r.lineNumber;
                ++r.current;
                if (!r.used[r.current % 4]) return -1;
                continue;
            }
        }
        char c = s[r.position];
        if (c == '\n' && r.position > 0 && s[r.position - 1] == '\n') ++r.lineNumber;
        if (r.atEnd == 0) {
            if (c == '\t') {
                // Outside a literal the line ends at the tab and its trailing blanks are dropped.
                // Inside one the tab reads as a blank and the blanks after it are kept.
                if (!R->insideLiteral) {
                    s.resize(r.position);
                    s += '\n';
                    c = '\n';
                } else {
                    c = ' ';
                }
            }
            // The next line must be read before this newline is given out, because a continuation
            // changes the end of the current slot. blankCount counts the newlines still to be
            // given out: one for this line and one for each blank line skipped.
            if (c == '\n' && R->blankCount == 0) {
                R->blankCount = 1;
                int nk = (r.current + 1) % 4;
                // FillSlot answers -1 if the next line is already in its slot, as after UngetChar
                // went back over the line end. Nothing is read or skipped a second time then.
                if (FillSlot(r, r.current + 1) == 0) {
                    while (r.used[nk] && r.slot[nk] == "\n") {
                        r.used[nk] = false;
                        ++R->blankCount;
                        FillSlot(r, r.current + 1);
                    }
                }
                // The second newline lets the test above see a repeated line end and count the
                // line.
                if (R->blankCount > 1) s += '\n';
                // A continuation line joined to this one put "{" in place of the newline.
                c = s[r.position];
            }
        }
        ++r.position;
        if (c == '\n' && R->blankCount > 0) --R->blankCount;
        return static_cast<unsigned char>(c);
    }
}

// Undoes one GetCharSlow, including its changes to blankCount and the line number.
void UngetChar(SourceReader& r) {
    if (r.position > 0) {
        --r.position;
        std::string& s = r.slot[r.current % 4];
        if (s[r.position] == '\n') {
            ++R->blankCount;
            if (r.position > 0 && s[r.position - 1] == '\n') --r.lineNumber;
        }
        return;
    }
    // At the start of a slot the previous one is taken back into use. Its text is still there as
    // long as the slot has not been filled again, so only a short way back is possible.
    --r.current;
    int k = r.current % 4;
    r.used[k] = true;
    r.position = static_cast<int>(r.slot[k].size()) - 1;
    --r.lineNumber;
}

// Looks at the next stored character without changing any state. At the end of a slot it takes the
// first character of the next one if that is filled, else -1. An end-of-text tab comes back as a
// tab.
int PeekChar(const SourceReader& r) {
    const int k = r.current % 4;
    if (!r.used[k]) return -1;
    if (r.position < static_cast<int>(r.slot[k].size()))
        return static_cast<unsigned char>(r.slot[k][static_cast<size_t>(r.position)]);
    const int next = (r.current + 1) % 4;
    if (!r.used[next] || r.slot[next].empty()) return -1;
    return static_cast<unsigned char>(r.slot[next][0]);
}

// "*>" after a blank starts an inline comment: the rest of the line goes.
bool ConfirmInlineComment(SourceReader& r) {
    std::string& s = r.slot[r.current % 4];
    int p = r.position;  // the '*' was read: it stands at p - 1
    if (p < 2 || p > static_cast<int>(s.size()) || s[p - 1] != '*' || PeekChar(r) != '>')
        return false;
    if (s[p - 2] != ' ' && s[p - 2] != '\t' && s[p - 2] != '\n') return false;
    size_t nl = s.find('\n', p);
    // The tail holds every newline at the end of the slot, including the one added for skipped
    // blank lines, so line counting stays right.
    std::string tail = nl == std::string::npos ? std::string("\n") : s.substr(nl);
    s = s.substr(0, p - 1) + tail;
    // The next read gives the newline. In "ADD A *> x" the star is at index 6 and the position is
    // 7; the slot becomes "ADD A " with its newline, and the position goes back to 6.
    r.position = p - 1;
    return true;
}

}  // namespace p1
