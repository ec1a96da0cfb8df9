// Line maps: the switches between the main source and its copy members that
// the syntax pass marks in the token stream, so that any line of the pass-1
// work file can be turned back into a line of its own file.
#pragma once

#include <cstdint>

namespace pass3 {

struct LineMapEntry {
    int32_t workLine;      // A: work-file line of the record
    int32_t memberLine;    // B: line of the entered file at A
    int32_t enteredName;   // index of the file now read
    int32_t previousLine;  // D: line reached in the file left
    int32_t previousName;  // index of the file left
    int32_t direction;     // 1 a member is entered, 2 back to the including file
    char* extra;           // the quoted marker text, or none
};

struct LineMap {
    LineMapEntry** entries;
    int32_t count;
    int32_t capacity;
    char** names;
    int32_t nameCount;
    int32_t nameCapacity;

    static LineMap* Create(int32_t capacity);
    // Appends the entry of one "->" line; other texts add nothing. The
    // arrays grow as needed.
    void ParseTokenLine(const char* text);
    int32_t Intern(const char* name);
    const char* NameAt(int32_t index) const;
    const LineMapEntry* FindEntry(int32_t line) const;
    int32_t Translate(int32_t line) const;
    // The line of the source that a pass's error line gives for a work-file
    // line: a line of the source itself is its own; library text counts from
    // the source's line of the COPY that brought in the member of depth 1 (from
    // seven when `source` is a lone member that pass 1 wrapped into a program
    // of its own), and a deeper member stands at that member's line of the
    // COPY that leads to it. Without entries the work-file line.
    int32_t SourceLine(int32_t line, const char* source) const;
    // Direction of entry i (-1 when not used) with {B, entered} and {D, left}.
    int32_t GetRecord(int32_t i, int32_t entered[2], int32_t left[2]) const;
    // Work-file lines of {member line, name index}: a zero-ended array, or none.
    int32_t* FindWorkLines(int32_t memberLine, int32_t name) const;
    int32_t FindInclusionStart(int32_t name, int32_t line) const;
    const LineMapEntry* FindByWorkLine(int32_t line) const;
};

}  // namespace pass3
