// The information file by compilation (see compile.h).
//
// Structure-file records (little-endian, each opening with a 4-byte header
// of its length and kind) and what is taken from them:
//   kind 13, data item: +12 item number; +16 flags (0x02 group, 0x08
//     length in bits); +17 name kind (0x40 no name, 0x60 FILLER); +18 class
//     code; +19 sign bits; +21 six clause bytes (21 & 0x04 redefines, 22 &
//     0x40 repeats, 22 & 0x10 class 0x2C keeps its sign, 22 & 0x02 class
//     0x0C has a SIGN clause); +27 category; +28 level; +29 length (low 16
//     bits); +33 digits; +34 scale; +36 byte offset; +44 bit start; +45
//     counted name.
//   kind 14, reference: +4 kind (2: the item before redefines +9, the
//     referenced item number).
//   kind 18, repetition: +4 flags (0x80 DEPENDING ON); +5 count.
#include "setup/compile.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <new>

#include "editor/fileutil.h"
#include "editor/messages.h"
#include "pass3/copyliteral.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/syserror.h"
#include "copybuild/saireader.h"
#include "setup/testcase.h"

namespace editor {

namespace {

// This limits attempts to start the compiler process, not compiles. A compiler that starts and
// then reports errors is never started again by this count; Run decides on that.
constexpr int kStartAttempts = 3;

// Little-endian fields of a record within its length.
struct RecordFields {
    const std::uint8_t* data;
    std::size_t size;
    // The end is one past the last byte needed, so Has(13) covers U32(9), which reads bytes 9 to
    // 12. U8 and U32 check nothing themselves, so a caller must ask Has first.
    bool Has(std::size_t end) const { return end <= size; }
    std::uint32_t U8(std::size_t at) const { return data[at]; }
    std::uint32_t U32(std::size_t at) const {
        // The top byte is widened to unsigned before the shift, because a byte of 0x80 or more
        // shifted by 24 as a plain int would run into the sign bit.
        return data[at] | (data[at + 1] << 8) | (data[at + 2] << 16) |
               (std::uint32_t{data[at + 3]} << 24);
    }
};

// Sign, attribute letter, digits and scale of a data item by its class code.
void Classify(const copybuild::SaiItemRecord& r, std::uint32_t lengthField,
              std::int32_t lengthBytes, unsigned char* item) {
    // The results go straight into the test case item: letter at +77, digits at +88, scale at +100
    // and sign mark at +76. Scale and sign mark are written only for some classes, so the caller
    // must clear the item first. A class without a case keeps letter 0 and takes its length as its
    // digits.
    const std::uint32_t cls = r.usage;
    const std::int32_t digits = static_cast<std::int32_t>(r.digits);
    const std::int32_t length = static_cast<std::int32_t>(lengthField);
    char letter = 0;
    // This default is the raw length field, which counts bits when the item's flag 0x08 is set.
    // Cases that need bytes use lengthBytes instead.
    std::int32_t itemDigits = length;
    switch (cls) {
        case 0x01:
            switch (r.category) {
                case 2:
                    letter = 'T';
                    break;
                case 6:
                    letter = 'X';
                    break;
                case 15:
                    letter = 'Y';
                    break;
                case 19:
                    letter = 'B';
                    break;
                case 20:
                case 21:
                case 22:
                    letter = 'Y';
                    break;
                default:
                    letter = 'S';
                    break;
            }
            // Category 19 counts its length and categories 20 to 22 count one digit less than the
            // record gives, so 8 digits are stored as 7. The remaining categories take the digits
            // unchanged.
            itemDigits = r.category == 19                       ? length
                         : r.category >= 20 && r.category <= 22 ? digits - 1
                                                                : digits;
            break;
        case 0x08:
            letter = r.category == 5 ? 'W' : 'R';
            itemDigits = digits;
            break;
        case 0x0C:
            letter = 'Q';
            // Without a SIGN clause the letter stays Q. With one, the two sign bits choose it:
            // 0x06 gives O, 0x04 gives M, 0x02 gives P and neither gives N.
            if (r.clauses[1] & 0x02) {
                const bool b4 = r.sign & 0x04, b2 = r.sign & 0x02;
                letter = b4 ? (b2 ? 'O' : 'M') : (b2 ? 'P' : 'N');
            }
            itemDigits = digits;
            break;
        case 0x10:
            letter = 'U', itemDigits = 4;
            break;
        case 0x11:
            letter = 'V', itemDigits = 8;
            break;
        case 0x1C:
            letter = 'Z';
            break;
        case 0x2C:
            letter = 'E', itemDigits = lengthBytes;
            break;
        case 0x40:
            letter = 'D';
            break;
        case 0x81:
            letter = 'A';
            break;
        case 0x82:
            letter = 'B';
            break;
        case 0x84:
            // Two bytes make one position here, so an item of 10 bytes is stored with 5.
            letter = 'I', itemDigits = lengthBytes / 2;
            break;
        case 0x87:
            letter = 'H', itemDigits = 9;
            break;
        case 0x88:
            letter = 'K';
            break;
        case 0x8A:
            letter = 'L';
            break;
        case 0x92:
            letter = 'C';
            break;
        case 0x94:
            letter = 'J', itemDigits = lengthBytes / 2;
            break;
        case 0xC0:
            letter = 'F', itemDigits = 0;
            break;
        case 0xC1:
            letter = 'G', itemDigits = 0;
            break;
        default:
            break;
    }
    item[77] = static_cast<unsigned char>(letter);
    PutLe32(item + 88, itemDigits);
    // Only the numeric classes 0x01, 0x08 and 0x0C carry a scale, and a negative one is stored as
    // 0.
    if (cls == 0x01 || cls == 0x08 || cls == 0x0C) PutLe32(item + 100, r.scale < 0 ? 0 : r.scale);
    if (cls == 0x01 || cls == 0x08 || cls == 0x0C || cls == 0x2C) {
        if (r.sign & 0x08) item[76] = 'S';
        // This comes after the S mark on purpose: a class 0x2C item without clause bit 0x10 ends
        // up with # even when its sign bit 0x08 has just set S.
        if (cls == 0x2C && !(r.clauses[1] & 0x10)) item[76] = '#';
    }
}

int OpenFailure(std::uint32_t error) {
    // These are Windows error codes: 2 is file not found, 3 is path not found and 32 is a sharing
    // violation. The mapping serves both the test case file being created and the structure file
    // being read.
    switch (error) {
        case 2:
            return kCompileNotFound;
        case 3:
            return kCompileBadPath;
        case 32:
            return kCompileInUse;
        default:
            return kCompileCannotOpen;
    }
}

}  // namespace

void ClCobolAnalyzeSAI::Setup(LFTestcaseInfo* block, tagDATAFILE_INF* context,
                              const std::string& errorFileName) {
    // Both pointers are kept and used again by the later steps, so block and context must outlive
    // Run. Setup has to come first, since it builds all the paths that Run works with.
    block_ = block;
    context_ = context;
    const std::string name = block->firstName;
    if (block->copyAnalysis == 0)
        library_ = std::string(block->sourceFolder ? block->sourceFolder : "") + "/" + name;
    else
        library_ = name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string();
    const std::string work = context->workFolder ? context->workFolder : "";
    testcasePath_ =
        std::string(context->testCasePath ? context->testCasePath : "") + "/" + block->testCaseName;
    optionPath_ = work + "/" + block->profileName;
    errorPath_ = work + "/" + errorFileName;
    char folder[DATAFILE_PATH_SIZE] = {};
    std::uint32_t size = sizeof folder;
    const int rc = GetRegValue(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\COBOL\\", "",
                               "Product_Directory", folder, &size);
    // On this return compilerPath_ is not set. If it is still empty when Run gets to Compile, the
    // result there is kCompileCannotStart.
    if (rc < 0) {
        ShowMessage(context, 61, rc, kMessagePlain);
        return;
    }
    std::string path = folder;
    // One trailing slash is dropped so that the joined compiler path does not get two.
    if (!path.empty() && path.back() == '/') path.pop_back();
    if (!path.empty()) compilerPath_ = path + "/cblcomp32.EXE";
}

int ClCobolAnalyzeSAI::AllocBuffers() {
    // The header buffer is sized on the first call and kept for later ones; WriteTestcase calls
    // this before it fills the header.
    if (header_.empty()) header_.assign(kTestcaseHeaderSize, 0);
    return 0;
}

void ClCobolAnalyzeSAI::Remove(const std::string& path) const {
    // An empty path is skipped, so callers may pass a path that was never set. The outcome of the
    // removal is ignored, which makes this fit for clean-up after a failure.
    if (!path.empty()) std::remove(path.c_str());
}

// Writes a minimal COBOL program whose only data is the COPY of the library, so that compiling it
// describes the copybook's items. After kCompileSourceCreate no file is left and sourcePath_ is
// empty; after a write failure the file remains and the caller removes it.
int ClCobolAnalyzeSAI::WriteSource(int firstPass) {
    const std::string work = context_->workFolder ? context_->workFolder : "";
    const std::string path = plat::create_work_file(work, ".TMP");
    sourcePath_.clear();
    if (path.empty() || path.size() > 255) {
        Remove(path);
        return kCompileSourceCreate;
    }
    plat::File file;
    if (!file.open(path, plat::Access::kWrite, plat::Share::kDenyWrite,
                   plat::Disposition::kCreateAlways)) {
        Remove(path);
        return kCompileSourceCreate;
    }
    // The path is stored only once the file is open, so a non-empty sourcePath_ means that this
    // call created the file.
    sourcePath_ = path;
    std::string text;
    // Fixed-format source: six blanks fill the sequence area and the leading blank of each text
    // falls in the indicator column 7. Division headers and the 01 level therefore start in column
    // 8, and the COPY statements, with five blanks, in column 12.
    auto line = [&](const std::string& t) { text += "      " + t + "\n"; };
    line(" IDENTIFICATION DIVISION.");
    line(" PROGRAM-ID. KW-RALDO.");
    line(" ENVIRONMENT DIVISION.");
    line(" DATA DIVISION.");
    line(" WORKING-STORAGE SECTION.");
    const tagANALYSIS_OPTIONS* options = context_->analysisOptions;
    if (block_->copyAnalysis != 0) {
        line("     COPY " + library_ + " OF RECSRC.");
    } else {
        // The first pass supplies a level 01 for copybooks that start at a lower level. A copybook
        // with its own 01 would leave this one with neither a PICTURE nor subordinate items, so
        // Run tries again without it when the first compile fails.
        if (firstPass) line(" 01 KW-RALDO-ADDREC.");
        const bool extra =
            options && options->CopyOptCheckAddString != 0 && options->CopyOptAddString[0] != '\0';
        const std::string literal = pass3::CobolLiteral(library_);
        if (extra) {
            // No period here: the COPY statement goes on with the additional text on the next
            // line, and the period after that text ends it.
            line("     COPY  " + literal);
            text += "           " + std::string(options->CopyOptAddString) + ".\n";
        } else {
            line("     COPY  " + literal + ".");
        }
    }
    line(" PROCEDURE DIVISION.");
    if (!file.write(text)) {
        // The error code is read before the close, which could replace it. On Windows, 112 means
        // that the disk is full.
        const bool full = plat::last_error() == 112;
        file.close();
        return full ? kCompileDiskFull : kCompileSourceWrite;
    }
    return file.close() ? 0 : kCompileSourceWrite;
}

// One compile of the current program: 0 with *succeeded, or a failure.
int ClCobolAnalyzeSAI::Compile(bool* succeeded) {
    *succeeded = false;
    // A return of 0 says only that the compiler ran to its end. Whether the source compiled is
    // told by succeeded, which comes from the exit code.
    if (compilerPath_.empty()) return kCompileCannotStart;
    plat::ProcessOptions options;
    {
        plat::File probe;  // the error file is made anew; without it the output is not kept
        // The inner block ends the probe's life before the compiler is started with the same file
        // as its output.
        if (probe.create(errorPath_)) options.stdout_file = errorPath_;
    }
    for (int attempt = 1;; ++attempt) {
        plat::Process process;
        const std::uint32_t error = plat::start_process(
            {compilerPath_, "-i", optionPath_, "-M", sourcePath_}, options, process);
        if (error == 0) {
            // There is no upper limit on this wait. The optional whileWaiting callback runs in
            // this thread between the polls, so a slow callback delays noticing the end of the
            // process.
            while (!process.wait(50))
                if (whileWaiting) whileWaiting();
            *succeeded = process.exit_code() == 0;
            return 0;
        }
        // Windows error 8 is lack of memory and is reported at once. Other start errors are tried
        // again until the third attempt has failed.
        if (error == 8) return kCompileNoMemory;
        if (attempt == kStartAttempts) return kCompileCannotStart;
    }
}

// Compiles the generated program in at most two passes, then reads the resulting structure file
// twice: once here to count records and items, and once from WriteTestcase to fill the item area.
// Each way out removes the option file, so another Run needs a new one.
int ClCobolAnalyzeSAI::Run() {
    int rc = WriteSource(1);
    if (rc != 0) {
        Remove(optionPath_);
        // Only these two codes leave a partly written source behind; for kCompileSourceCreate
        // WriteSource has already cleaned up.
        if (rc == kCompileSourceWrite || rc == kCompileDiskFull) Remove(sourcePath_);
        return rc;
    }
    for (int pass = 1;; ++pass) {
        bool compiled = false;
        rc = Compile(&compiled);
        if (rc != 0) {
            Remove(optionPath_);
            Remove(sourcePath_);
            return rc;
        }
        if (compiled) break;
        // The next WriteSource creates a new work file and replaces sourcePath_, so the old file
        // must go while its path is still known.
        Remove(sourcePath_);
        if (pass == 2) {
            Remove(optionPath_);
            return kCompileFailed;
        }
        rc = WriteSource(0);
        if (rc != 0) {
            Remove(optionPath_);
            if (rc == kCompileSourceWrite || rc == kCompileDiskFull) Remove(sourcePath_);
            return rc;
        }
    }
    Remove(optionPath_);
    Remove(sourcePath_);
    // The path must come from the pass that compiled. Its three-letter extension is replaced, so a
    // source X.TMP gives X.SAI; the source file itself is no longer needed for this.
    structurePath_ = sourcePath_.substr(0, sourcePath_.size() - 3) + "SAI";
    // Zero is what puts ReadStructure into its counting mode.
    recordCount_ = 0;
    rc = ReadStructure();
    if (rc != 0) {
        // The file is left alone when it could not be opened because it is missing, its path is
        // bad or it is in use.
        if (!keepStructureFile_) Remove(structurePath_);
        return rc;
    }
    rc = WriteTestcase();
    Remove(structurePath_);
    itemArea_.clear();
    return rc;
}

// Writes the header, the key table and then each record's count block followed by its items. It
// relies on the counts from the first ReadStructure. A failure after the file was created removes
// it again, so no partial test case stays.
int ClCobolAnalyzeSAI::WriteTestcase() {
    plat::File file;
    if (!file.create(testcasePath_)) return OpenFailure(plat::last_error());
    auto failed = [&](int code) {
        // The error must be read before the close and the removal, which could change it. A code
        // of 0 stands for a failed write, and the error then tells a full disk from other causes.
        const bool full = plat::last_error() == 112;
        file.close();
        Remove(testcasePath_);
        itemArea_.clear();
        return code != 0 ? code : full ? kCompileDiskFull : kCompileCannotWrite;
    };
    AllocBuffers();
    block_->recordLength = firstRecordLength_;
    const std::int32_t keys = block_->table ? block_->tableCount : 0;
    // The two fields below are cleared in a copy, so the caller's block keeps its values.
    LFTestcaseInfo header = *block_;
    header.headerWord816 = 0;
    header.further[kInfoUnicodeType] = 0;
    FillTestcaseHeader(header, recordCount_, header_.data());
    // The key count is put in after FillTestcaseHeader has filled the buffer and must match the
    // number of six-byte entries written next. Without a table it is 0 and no entries follow.
    PutLe32(header_.data() + 824, keys > 0 ? keys : 0);
    if (!file.write(header_.data(), header_.size())) return failed(0);
    if (keys > 0 && !file.write(block_->table, 6u * static_cast<std::size_t>(keys)))
        return failed(0);
    // This check has to come before the second read: with a count of 0 ReadStructure would count
    // again instead of filling the item area.
    if (recordCount_ == 0) return failed(kCompileCannotWrite);
    const int rc = ReadStructure();
    if (rc != 0) return failed(rc);
    const std::size_t countBytes = static_cast<std::size_t>(recordCount_) * kTestcaseCountSize;
    // The item area holds all count blocks first and all items after them, while the file
    // interleaves the two. For two records of 3 and 2 items the file gets block 0, items 0 to 2,
    // block 1, items 3 and 4; itemAt carries on from one record to the next.
    std::size_t itemAt = countBytes;
    for (std::int32_t r = 0; r < recordCount_; ++r) {
        const unsigned char* count = itemArea_.data() + r * kTestcaseCountSize;
        if (!file.write(count, kTestcaseCountSize)) return failed(0);
        // The first four bytes of a count block are the number of items that ReadStructure stored
        // for that record.
        const std::int32_t items = static_cast<std::int32_t>(count[0] | (count[1] << 8) |
                                                             (count[2] << 16) | (count[3] << 24));
        const std::size_t bytes = static_cast<std::size_t>(items) * kTestcaseItemSize;
        if (!file.write(itemArea_.data() + itemAt, bytes)) return failed(0);
        itemAt += bytes;
    }
    if (!file.close()) return failed(0);
    return 0;
}

int ClCobolAnalyzeSAI::ReadStructure() {
    // One method does both passes so that they walk the file alike. With recordCount_ at 0 it only
    // counts and sets the sizes; otherwise it allocates the item area from those sizes and fills
    // it.
    const bool counting = recordCount_ == 0;
    std::int32_t records = 0, items = 0, firstLength = -1;
    // These are the indexes of the current level 01 record and of the item stored last; -1 means
    // none yet. The slot is not reset at a new record, so items are numbered through the whole
    // file.
    std::int32_t layout = -1, slot = -1;
    std::map<std::uint32_t, std::int32_t> numbers;  // structure-file number -> our number
    if (!counting) {
        try {
            itemArea_.assign(static_cast<std::size_t>(recordCount_) * kTestcaseCountSize +
                                 static_cast<std::size_t>(itemCount_) * kTestcaseItemSize,
                             0);
        } catch (const std::bad_alloc&) {
            return kCompileItemArea;
        }
        itemsWritten_ = 0;
    }
    auto countBlock = [&](std::int32_t r) { return itemArea_.data() + r * kTestcaseCountSize; };
    auto itemAt = [&](std::int32_t s) {
        return itemArea_.data() + static_cast<std::size_t>(recordCount_) * kTestcaseCountSize +
               static_cast<std::size_t>(s) * kTestcaseItemSize;
    };
    auto get32 = [](const unsigned char* p) {
        return static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) |
                                         (std::uint32_t{p[3]} << 24));
    };
    int result = 0;
    const copybuild::SaiResult read = copybuild::ForEachStructureRecord(
        structurePath_, [&](std::uint32_t kind, const std::uint8_t* data, std::size_t size) {
            const RecordFields f{data, size};
            if (kind == 13) {
                copybuild::SaiItemRecord r{};
                // The comma form used here and below stores the error in result and returns false
                // from the callback.
                if (!copybuild::DecodeSaiItem(data, size, &r, false))
                    return result = kCompileCannotRead, false;
                const std::uint32_t lengthField = r.length & 0xFFFF;
                if (counting) {
                    // The record length for the header comes from the first data item in the file,
                    // whatever its level. The filling pass checks the limit again for each level
                    // 01 it takes.
                    if (firstLength < 0) {
                        firstLength = static_cast<std::int32_t>(lengthField);
                        if (firstLength > kMaxRecordLength)
                            return result = kCompileRecordTooLong, false;
                    }
                    if (r.level == 1) ++records;
                    // Items of level 66, 77 and 88 are counted too although the filling pass skips
                    // them, so itemCount_ is an upper limit for the slots rather than an exact
                    // number.
                    ++items;
                    return true;
                }
                if (r.level == 66 || r.level == 77 || r.level == 88) return true;
                // The second condition keeps layout within the count blocks that were allocated.
                if (r.level == 1 && layout + 1 < recordCount_) {
                    ++layout;
                    if (static_cast<std::int32_t>(lengthField) > kMaxRecordLength)
                        return result = kCompileRecordTooLong, false;
                    PutLe32(countBlock(layout) + 12, static_cast<std::int32_t>(lengthField));
                }
                if (layout < 0) return true;  // nothing before the first record is kept
                // This keeps the writes inside the item area if the file holds more items now than
                // when it was counted.
                if (slot + 1 >= itemCount_) return result = kCompileMoreItems, false;
                unsigned char* b = itemAt(++slot);
                ClearTestcaseItem(b);
                // Item numbers in the test case are one-based slots. The map lets a later
                // redefinition turn the structure file's number into ours.
                numbers[r.itemNumber] = slot + 1;
                PutLe32(b, slot + 1);
                PutLe16(b + 4, static_cast<std::int16_t>(r.level));
                PutTestcaseItemName(b, r.nameKind == 0x60   ? std::string("FILLER")
                                       : r.nameKind == 0x40 ? std::string()
                                                            : r.name);
                b[80] = (r.flags & 0x02) ? '2' : '1';
                if (r.clauses[0] & 0x04) b[79] = '1';
                if (r.clauses[1] & 0x40) b[81] = '1';
                // A length in bits is rounded up to whole bytes, so 12 bits give (12 + 7) / 8 = 2.
                const std::int32_t bytes = (r.flags & 0x08)
                                               ? static_cast<std::int32_t>((lengthField + 7) / 8)
                                               : static_cast<std::int32_t>(lengthField);
                PutLe32(b + 96, bytes);
                PutLe32(b + 104, static_cast<std::int32_t>(r.bitStart));
                Classify(r, lengthField, bytes, b);
                PutLe32(b + 92, static_cast<std::int32_t>(r.offset));
                // The count block's first field grows with each stored item, and WriteTestcase
                // later uses it to know how many items to write for this record.
                const std::int32_t inLayout = get32(countBlock(layout)) + 1;
                if (inLayout > kMaxLayoutItems) return result = kCompileTooManyItems, false;
                PutLe32(countBlock(layout), inLayout);
                ++itemsWritten_;
                return true;
            }
            // While counting, or before any item is stored, there is nothing to attach these
            // records to. Their length is still checked, so a truncated one is reported in the
            // first pass already.
            if (counting || slot < 0) {
                if (kind == 14 && !f.Has(13)) return result = kCompileCannotRead, false;
                if (kind == 18 && !f.Has(21)) return result = kCompileCannotRead, false;
                return true;
            }
            if (kind == 14) {
                if (!f.Has(13)) return result = kCompileCannotRead, false;
                if (f.U8(4) == 2) {
                    const auto referenced = static_cast<std::int16_t>(f.U32(9) & 0xFFFF);
                    const auto found = numbers.find(static_cast<std::uint32_t>(referenced));
                    // The link is made to the item stored last. A referenced number that is not in
                    // the map, such as that of a skipped item, is stored as 0.
                    PutLe32(itemAt(slot) + 108, found != numbers.end() ? found->second : 0);
                }
            } else if (kind == 18) {
                if (!f.Has(21)) return result = kCompileCannotRead, false;
                if (f.U8(4) & 0x80) return result = kCompileDependingOn, false;
                unsigned char* b = itemAt(slot);
                // The letter was set by Classify when the item was stored; K comes from class
                // 0x88, for which a repetition is refused.
                if (b[77] == 'K') return result = kCompileBitOccurs, false;
                PutLe32(b + 84, static_cast<std::int32_t>(f.U32(5)));
                // Besides the item's own count, the record's count block is marked as holding a
                // repetition.
                PutLe32(countBlock(layout) + 8, 1);
            }
            return true;
        });
    if (read == copybuild::SaiResult::kCannotOpen) {
        // The error is fetched at once, before another call can replace it, and also decides
        // whether Run leaves the structure file in place.
        const std::uint32_t error = plat::last_error();
        keepStructureFile_ = error == 2 || error == 3 || error == 32;
        result = OpenFailure(error);
    } else if (read != copybuild::SaiResult::kOk && result == 0) {
        result = kCompileCannotRead;
    }
    if (result != 0) {
        itemArea_.clear();
        return result;
    }
    if (counting) {
        // With a single record the total can be checked right away. With several records the total
        // says nothing about each one, so the filling pass checks them separately.
        if (records == 1 && items > kMaxLayoutItems) return kCompileTooManyItems;
        // A count above 0 makes the next call fill the item area. A file without a level 01 leaves
        // it at 0, which WriteTestcase turns into a failure.
        recordCount_ = records;
        firstRecordLength_ = firstLength < 0 ? 0 : firstLength;
        itemCount_ = items;
    }
    return 0;
}

}  // namespace editor
