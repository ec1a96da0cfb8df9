// The information file of a COBOL library or file definition by
// compilation: ClCobolAnalyzeSAI writes a small COBOL program that copies
// the library, compiles it with the COBOL compiler (the registry's
// SOFTWARE\Vantrel\COBOL\ Product_Directory, program "cblcomp32.EXE") and
// the compiler option file that Data File Setup wrote, reads the structure
// file the compiler leaves beside the program (the compiler support
// library's reader, copybuild/saireader.h) and writes
// the test-case file with one record layout per level-01 record.
//
// The compiler is started from an argument vector [compiler, "-i", option
// file, "-M", program] with its standard output in the error file, and
// waited for without busy polling (whileWaiting runs between waits, so a
// progress window keeps painting). A failed first compile is repeated
// without the generated " 01 KW-RALDO-ADDREC." line; a second failure gives
// -16. Starting the compiler is tried three times.
//
// Items are numbered 1, 2, ... through the file (the record item of the
// first layout is 1), as the analyzer method numbers them; the structure
// file's own item numbers (which skip the 66, 77 and 88 items that are not
// written) only serve to find the item that another redefines. Levels 66,
// 77 and 88 are not written.
//
// Calling order: Setup, AllocBuffers, Run. Run gives 0 or a negative code
// whose text is the editor's message 70000 + |code|; the option file and
// the program are removed on every outcome, the error file kept.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "recaccess/datafile_context.h"
#include "setup/infoblock.h"

namespace editor {

enum CompileResult {
    kCompileCannotOpen = -7,
    kCompileCannotRead = -8,   // a record cut short or stating a length below 4
    kCompileCannotWrite = -9,  // no level-01 record; a write failure other than a full disk
    kCompileCannotClose = -10,
    kCompileNoMemory = -14,
    kCompileCannotStart = -15,  // the compiler cannot be started (also: not set up)
    kCompileFailed = -16,
    kCompileDependingOn = -17,
    kCompileTooManyItems = -26,
    kCompileItemArea = -27,
    kCompileSourceWrite = -31,
    kCompileSourceCreate = -33,
    kCompileRecordTooLong = -40,
    kCompileBitOccurs = -41,
    kCompileNotFound = -60,
    kCompileBadPath = -61,
    kCompileInUse = -62,
    kCompileDiskFull = -63,
    kCompileMoreItems = -64,
};

class ClCobolAnalyzeSAI {
  public:
    ClCobolAnalyzeSAI() = default;
    ClCobolAnalyzeSAI(const ClCobolAnalyzeSAI&) = delete;
    ClCobolAnalyzeSAI& operator=(const ClCobolAnalyzeSAI&) = delete;

    // Keeps the block and builds the paths; a compiler that is not set up
    // in the registry is reported at once (message group 61) and makes Run
    // fail with -15.
    void Setup(LFTestcaseInfo* block, tagDATAFILE_INF* context, const std::string& errorFileName);
    int AllocBuffers();
    int Run();
    // The generated program: 0, -31, -33 or -63.
    int WriteSource(int firstPass);
    // The counting pass while the record count is 0, else the building pass.
    int ReadStructure();

    std::function<void()> whileWaiting;

    const std::string& CompilerPath() const { return compilerPath_; }
    const std::string& SourcePath() const { return sourcePath_; }

  private:
    int Compile(bool* succeeded);
    int WriteTestcase();
    void Remove(const std::string& path) const;

    std::string structurePath_;
    std::int32_t recordCount_ = 0;
    std::int32_t firstRecordLength_ = 0;
    std::int32_t itemCount_ = 0;
    bool keepStructureFile_ = false;
    std::vector<unsigned char> itemArea_;  // count blocks, then items
    std::int32_t itemsWritten_ = 0;
    std::string compilerPath_;
    std::vector<unsigned char> header_;
    std::string sourcePath_;
    LFTestcaseInfo* block_ = nullptr;
    tagDATAFILE_INF* context_ = nullptr;
    std::string testcasePath_;
    std::string library_;
    std::string optionPath_;
    std::string errorPath_;
};

}  // namespace editor
