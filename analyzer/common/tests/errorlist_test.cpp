/*
 * Checks the error list's text: its header line, the decoding of escaped words, and the lines
 * built from chained records. The record test then writes that chain to a temporary file and reads
 * it back.
 */
#include "analyzer/errorlist.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace ana;

TEST(ErrorList, HeaderFormat) {
    // The fourth value, 2, is the weekday and comes out as Tue; 9, 7, 3 are padded to 09:07:03.
    DateTime t{2002, 3, 5, 2, 9, 7, 3};
    EXPECT_EQ(ErrorListHeader("/src/PROG1.cob", t),
              "Parlenta V40L10  PROG1.cob  Tue, 03/05/2002 09:07:03");
}

TEST(ErrorList, WordDecoding) {
    EXPECT_EQ(DecodeErrorWord("A~SB~U"), "A{B}");
    // Decoded words are cut at 80 characters.
    EXPECT_EQ(DecodeErrorWord(std::string(100, 'W').c_str()), std::string(80, 'W'));
    // The 0x81 byte passes through and does not swallow the following ~, so ~T still becomes a
    // bar.
    EXPECT_EQ(DecodeErrorWord("\x81~T"), "\x81|");
}

TEST(ErrorList, RecordLinesAndFile) {
    AreaAllocator a;
    SetCurrentAllocator(&a);
    ErrorRecord *first = nullptr, *last = nullptr;
    AppendErrorRecord(&first, &last, NewErrorRecord("/s/A.cbl", 0, 3, nullptr, nullptr));
    AppendErrorRecord(&first, &last, NewErrorRecord("M.cpy", 12, 5, "X~SY", nullptr));
    AppendErrorRecord(&first, &last, NewErrorRecord(nullptr, 4, 6, nullptr, nullptr));
    AppendErrorRecord(&first, &last, NewErrorRecord("B.cbl", 7, 7, "(", nullptr));
    AppendErrorRecord(&first, &last, NewErrorRecord("B.cbl", 8, 7, nullptr, nullptr));
    // Appending null must leave last on the B.cbl (8) record, which the final line check relies
    // on.
    AppendErrorRecord(&first, &last, nullptr);
    EXPECT_EQ(ErrorRecordLine(first), "/s/A.cbl (0): Error in creating analysis environment.");
    EXPECT_EQ(ErrorRecordLine(first->next), "M.cpy (12): Cannot analyze the syntax. (word : X{Y)");
    EXPECT_EQ(ErrorRecordLine(first->next->next), "(null) (4): Cannot analyze the syntax.");
    EXPECT_EQ(ErrorRecordLine(first->next->next->next),
              "B.cbl (7): Cannot analyze the syntax: nesting too deep. (word : ()");
    EXPECT_EQ(ErrorRecordLine(last), "B.cbl (8): Cannot analyze the syntax: nesting too deep.");

    auto path = std::filesystem::temp_directory_path() / ("anaerr_" + std::to_string(getpid()));
    WriteErrorList(path.c_str(), "w", false, "/s/A.cbl", first);
    // Append mode keeps the first record's line at the start of the file; the true flag puts the
    // header after it.
    WriteErrorList(path.c_str(), "a", true, "/s/A.cbl", first->next);
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    EXPECT_EQ(text.rfind("/s/A.cbl (0): Error in creating analysis environment.\r\n", 0), 0u);
    EXPECT_NE(text.find("\r\nParlenta V40L10  A.cbl  "), std::string::npos);
    std::filesystem::remove(path);
    EXPECT_THROW(WriteErrorList("/nonexistent-folder/x/y", "w", false, "a", first),
                 AnalyzerFatalError);
    // The allocator is a local of this test, so it must not stay current afterwards.
    SetCurrentAllocator(nullptr);
}
