/*
 * Builds analyzer error records and writes them out as lines of a text file. Records and their
 * strings come from the current pass allocator and are chained through next, with the caller
 * holding both ends of the list. They become text only at writing, where the word is unescaped, so
 * a plain word must be encoded before it goes into a record.
 */
#include "analyzer/errorlist.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "analyzer/options.h"

namespace ana {

namespace {

// Indexed by error code, so the order is fixed: kErrorNestingTooDeep is 7 and needs its text at
// index 7.
const char* const kMessages[] = {
    "",
    "Memory is insufficient.",
    "Disk space is insufficient.",
    "Error in creating analysis environment.",
    "Cannot analyze the same source file again.",
    "Cannot analyze the syntax. (word : %s)",
    "Cannot analyze the syntax.",
    "Cannot analyze the syntax: nesting too deep.",
};

const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

char* CopyOf(const char* s) {
    if (!s) return nullptr;
    size_t n = std::strlen(s);
    auto* p = static_cast<char*>(AnalyzerAlloc(n + 1));
    std::memcpy(p, s, n + 1);
    return p;
}

bool IsLead(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

}  // namespace

const char* ErrorMessageText(uint32_t code) {
    return code < sizeof kMessages / sizeof kMessages[0] ? kMessages[code] : "";
}

ErrorRecord* NewErrorRecord(const char* fileName, int32_t line, uint32_t code, const char* word,
                            TextBuffer* text) {
    auto* r = static_cast<ErrorRecord*>(AnalyzerAlloc(sizeof(ErrorRecord)));
    r->fileName = CopyOf(fileName);
    r->line = line;
    r->code = code;
    // A given word wins over the text buffer. With neither, word stays null, because AnalyzerAlloc
    // returns zero-filled memory; next is null for the same reason.
    if (word)
        r->word = CopyOf(word);
    else if (text)
        r->word = CopyOf(TextData(text));
    return r;
}

// *last is read only when *first is set, so an empty list needs just a null *first.
void AppendErrorRecord(ErrorRecord** first, ErrorRecord** last, ErrorRecord* record) {
    if (!record) return;
    if (!*first)
        *first = record;
    else
        (*last)->next = record;
    *last = record;
}

DateTime CurrentDateTime() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday,
            tm.tm_hour,        tm.tm_min,     tm.tm_sec};
}

std::string ErrorListHeader(const char* sourcePath, const DateTime& t) {
    std::string name;
    SplitSourcePath(sourcePath, nullptr, &name);
    char tail[64];
    // The double remainder keeps the day index within 0 to 6 even for a negative weekday: -1 gives
    // 6, Sat.
    std::snprintf(tail, sizeof tail, "%s, %02d/%02d/%04d %02d:%02d:%02d",
                  kDays[(t.weekday % 7 + 7) % 7], t.month, t.day, t.year, t.hour, t.minute,
                  t.second);
    return "Parlenta V40L10  " + name + "  " + tail;
}

std::string DecodeErrorWord(const char* word) {
    std::string out;
    if (!word) return out;
    const auto* p = reinterpret_cast<const unsigned char*>(word);
    // A tilde and the byte after it stand for that byte plus 40: "~S" gives 0x53 + 0x28 = 0x7B. A
    // tilde at the very end is kept as it is.
    auto decodeOne = [&](size_t& i) -> unsigned char {
        if (p[i] == '~' && p[i + 1]) {
            unsigned char c = static_cast<unsigned char>(p[i + 1] + 40);
            i += 2;
            return c;
        }
        return p[i++];
    };
    size_t i = 0;
    while (p[i]) {
        if (IsLead(p[i]) && p[i + 1]) {
            // A two-byte character goes in whole or not at all: with 79 bytes out, 79 + 2 exceeds
            // 80 and the result ends at 79.
            if (out.size() + 2 > 80) break;
            unsigned char lead = p[i++];
            // The trail byte may itself be escaped, as EncodeErrorWord works byte by byte and can
            // escape a trail such as 0x7B.
            unsigned char trail = decodeOne(i);
            out += static_cast<char>(lead);
            out += static_cast<char>(trail);
            continue;
        }
        if (out.size() + 1 > 80) break;
        out += static_cast<char>(decodeOne(i));
    }
    return out;
}

std::string EncodeErrorWord(const char* word) {
    std::string out;
    if (!word) return out;
    for (const char* p = word; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x7B && c <= 0x7F) {
            out += '~';
            out += static_cast<char>(c - 40);
        } else {
            out += *p;
        }
    }
    return out;
}

std::string ErrorRecordLine(const ErrorRecord* r) {
    std::string text;
    if (r->code == 5 && r->word) {
        text = "Cannot analyze the syntax. (word : " + DecodeErrorWord(r->word) + ")";
    } else if (r->code == kErrorNestingTooDeep && r->word) {
        text = std::string(ErrorMessageText(r->code)) + " (word : " + DecodeErrorWord(r->word) +
               ")";
    } else if (r->code == 5) {
        // Message 5 holds a raw %s, so code 5 without a word takes message 6.
        text = ErrorMessageText(6);
    } else {
        text = ErrorMessageText(r->code);
    }
    char head[64];
    std::snprintf(head, sizeof head, " (%ld): ", static_cast<long>(r->line));
    return std::string(r->fileName ? r->fileName : "(null)") + head + text;
}

void WriteErrorList(const char* path, const char* mode, bool header, const char* sourcePath,
                    const ErrorRecord* first) {
    std::FILE* f = std::fopen(path, mode);
    if (!f) AnalyzerFatal(2);
    std::string text;
    if (header) text += ErrorListHeader(sourcePath, CurrentDateTime()) + kLineEnd;
    for (const ErrorRecord* r = first; r; r = r->next) text += ErrorRecordLine(r) + kLineEnd;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Closing flushes buffered data, so its result counts too. It is called before ok is tested,
    // so that the file is closed even after a short write.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) AnalyzerFatal(2);
}

}  // namespace ana
