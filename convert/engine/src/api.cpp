// HVApi: the saved-job entry of the record editor. Builds a job block from a
// link block (optionally from a conversion file first), expands a wildcard
// input name and runs HVengine once per input, always in batch mode.
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "convcore/engine.h"
#include "hvcommon/fileio.h"
#include "hvcommon/layfile.h"
#include "hvcommon/message.h"
#include "hvcommon/settings.h"
#include "platform/files.h"
#include "platform/path.h"

namespace {

// Turns the fixed-size fields and numeric choices of an HVApiLink into a conversion job and runs
// it for each matching input. A conversion file, if named, fills the job first and the link is
// laid over it, with small helpers translating kinds, codes, substitutes and keys. Record lengths
// then come from the layout, the job is checked, and all file names are checked before the first
// run. The lambda useInput rewrites the job's names for each input, so it must be called before
// each check or run. The worst engine result becomes the return value.
void ApplyKind(int32_t kind, HVFileDef* def) {
    def->dataType = HV_DTYPE_DATA;
    switch (kind) {
        case 2:
            def->dataType = HV_DTYPE_CSV;
            break;
        case 3:
            def->dataType = HV_DTYPE_XML;
            break;
        case 4:
            def->fileType = HV_FTYPE_SEQ;
            break;
        case 5:
            def->fileType = HV_FTYPE_LSQ;
            break;
        case 6:
            def->fileType = HV_FTYPE_REL;
            break;
        case 7:
            def->fileType = HV_FTYPE_IDX;
            break;
        default:
            break;
    }
}

// Maps a choice number to a code through kCodes: choice 3 gives 5 and choice 8 gives 3, while a
// number outside 1 to 8 gives 0. The name is used only when the result is HV_CODE_NAMED.
void ApplyCode(int32_t choice, const char* name, HVFileDef* def) {
    static const int32_t kCodes[] = {0, 1, 2, 5, 6, 7, 8, 9, 3};
    def->code = (choice >= 1 && choice <= 8) ? kCodes[choice] : 0;
    if (def->code == HV_CODE_NAMED) {
        // Holds the 12 bytes of the field and a terminator.
        char text[13];
        HVCopyField(text, sizeof text, name, 12);
        HVCopyText(def->codeName, sizeof def->codeName, text);
    }
}

// Number 1 has no case of its own and shares sjisdos with unlisted numbers.
const char* IconvName(int32_t index) {
    switch (index) {
        case 0:
            return "sjis";
        case 2:
            return "sjisms";
        case 3:
            return "u90";
        case 4:
            return "s90";
        case 5:
            return "kvfkana";
        case 6:
            return "kvfaugkana";
        case 7:
            return "kvfcorekana";
        default:
            return "sjisdos";
    }
}

// Hexadecimal digits from text up to the first zero byte (at most limit bytes).
bool ReadSubstitute(const char* text, size_t limit, uint8_t* bytes) {
    std::string digits;
    for (size_t k = 0; k < limit && text[k] != '\0'; ++k) digits.push_back(text[k]);
    // Cleared first, so empty text succeeds with two zero bytes. Otherwise two or four digits are
    // needed: "8140" gives 0x81 0x40, and "41" gives 0x41 and zero.
    bytes[0] = bytes[1] = 0;
    if (digits.empty()) return true;
    unsigned char out[2] = {0, 0};
    int32_t count = 2;
    if ((digits.size() != 2 && digits.size() != 4) || !HVHexToBytes(digits.c_str(), &count, out))
        return false;
    bytes[0] = out[0];
    bytes[1] = out[1];
    return true;
}

// "pos;len[;pos;len...][;dup],..." into the output's keys; false when malformed.
bool ReadKeys(const char* text, HVFileDef* def) {
    // Keys read from a conversion file are dropped, even when the text is empty. As an example,
    // "1;5;dup,10;3" gives key 0 position 1, length 5 and duplicates, and key 1 position 10,
    // length 3.
    std::memset(def->keys, 0, sizeof def->keys);
    std::string all = text;
    if (all.empty()) return true;
    int k = 0;
    size_t start = 0;
    // The comparison includes the end, so a trailing comma yields one more, empty key, which is
    // then parsed like the others instead of being ignored.
    while (start <= all.size()) {
        size_t end = all.find(',', start);
        std::string key = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Tested before the slot is taken, so a surplus key fails instead of writing past the
        // array.
        if (k >= HV_MAX_KEYS) return false;
        HVFileKey& fk = def->keys[k++];
        std::vector<int32_t> numbers;
        size_t p = 0;
        while (p <= key.size()) {
            size_t q = key.find(';', p);
            std::string part = key.substr(p, q == std::string::npos ? std::string::npos : q - p);
            // Setting bit 0x20 folds ASCII capitals to small letters, so "DUP" and "Dup" match
            // too.
            if (part.size() == 3 && (part[0] | 0x20) == 'd' && (part[1] | 0x20) == 'u' &&
                (part[2] | 0x20) == 'p') {
                fk.duplicates = 1;
            } else {
                int32_t valid = 0;
                int32_t v = HVStrToNum(part.c_str(), &valid);
                // Positions and lengths count from 1; zero and negative numbers make the whole
                // text malformed.
                if (!valid || v < 1) return false;
                numbers.push_back(v);
            }
            if (q == std::string::npos) break;
            p = q + 1;
        }
        // Numbers come in position and length pairs, at most ten to a key. A key with only "dup"
        // has none and fails. As "dup" is not stored among the numbers, it may stand anywhere in
        // the key.
        if (numbers.size() % 2 != 0 || numbers.size() > 20 || numbers.empty()) return false;
        for (size_t n = 0; n < numbers.size() / 2; ++n) {
            fk.position[n] = numbers[2 * n];
            fk.length[n] = numbers[2 * n + 1];
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

// True for ".txt", false for "./out" and "../out", whose leading dots belong to a folder.
bool OnlyExtension(const char* name) {
    return name[0] == '.' && std::strncmp(name, "./", 2) != 0 && std::strncmp(name, "../", 3) != 0;
}

}  // namespace

extern "C" {

// Returns 0 when all runs went well, 1 when the worst engine result was 2, and 2 when the job
// could not be set up or a run gave -1.
HV_ENGINE_EXPORT int32_t HVApi(HVApiLink* link) try {
    if (link == nullptr) return 2;
    HVConvInfoPtr owned(new HVConvInfo{});
    HVConvInfo* job = owned.get();
    HVBatchInfo* batch = HVGetBatchInfo();
    batch->batchFlag = 1;
    tagREGIST_INF* settings = HVGetProgramSettings();
    HVGetRegistInf(0, settings);
    char text[261];
    HVCopyField(text, sizeof text, link->convFile, sizeof link->convFile);
    if (text[0] != '\0' && HVReadConvFile(nullptr, text, job) != 0) return 2;
    const std::string convPath = text[0] != '\0' ? plat::path::make_absolute(text) : "";

    // Copies a link field only if it has text and tells whether it did; a blank field leaves the
    // value from the conversion file in place.
    auto field = [](char* to, size_t size, const char* from, size_t fromSize) {
        char t[261];
        HVCopyField(t, sizeof t, from, fromSize);
        if (t[0] == '\0') return false;
        HVCopyText(to, size, t);
        return true;
    };
    if (field(job->in.fileName, sizeof job->in.fileName, link->inFile, sizeof link->inFile))
        job->in.nameGiven = 1;
    if (field(job->out.fileName, sizeof job->out.fileName, link->outFile, sizeof link->outFile))
        job->out.nameGiven = 1;
    field(job->errFile, sizeof job->errFile, link->errFile, sizeof link->errFile);
    field(job->layoutFile, sizeof job->layoutFile, link->layoutFile, sizeof link->layoutFile);
    field(job->currentDir, sizeof job->currentDir, link->currentDir, sizeof link->currentDir);
    // Unlike blank text fields, the numeric fields from here on replace what the conversion file
    // set, even when they are zero.
    job->fileMode = link->inKind == 0 ? 1 : 0;
    ApplyKind(link->inKind, &job->in);
    ApplyKind(link->outKind, &job->out);
    // Zero stands for the default limit of 100 errors.
    job->errMax = link->errMax == 0 ? 100 : link->errMax;
    job->nonStop = link->nonStop == 1;
    ApplyCode(link->inCodeChoice, link->inCodeName, &job->in);
    ApplyCode(link->outCodeChoice, link->outCodeName, &job->out);
    if (link->iconvUse == 1) {
        job->codeMode = 1;
        HVCopyText(job->in.iconvKey, sizeof job->in.iconvKey, IconvName(link->inIconvName));
        HVCopyText(job->out.iconvKey, sizeof job->out.iconvKey, IconvName(link->outIconvName));
    }
    // Comes after the iconv choice on purpose: a named table sets mode 2 over mode 1.
    if (field(job->cvTable, sizeof job->cvTable, link->cvTable, sizeof link->cvTable))
        job->codeMode = 2;
    // The two substitute fields have no terminator of their own: the first is
    // read on into the second up to the first zero byte.
    if (!ReadSubstitute(link->amend1, 4, job->amend1)) std::memset(job->amend1, 0, 2);
    // Malformed digits do not stop the job; the substitute becomes two zero bytes, as if none were
    // given.
    if (!ReadSubstitute(link->amend2, 2, job->amend2)) std::memset(job->amend2, 0, 2);
    job->in.delimiter = link->inDelimiter;
    job->out.delimiter = link->outDelimiter;
    // Other output kinds leave the keys of the conversion file untouched; malformed keys end the
    // job here.
    if (link->outKind == 7) {
        char keys[261];
        HVCopyField(keys, sizeof keys, link->outKeys, sizeof link->outKeys);
        if (!ReadKeys(keys, &job->out)) return 2;
    }
    job->in.recordAttr = link->inRecordAttr;
    job->out.recordAttr = link->outRecordAttr;
    for (HVFileDef* def : {&job->in, &job->out}) {
        if (def->dataType != HV_DTYPE_CSV) continue;
        // 255 asks for the usual character, since zero is passed on as a value of its own.
        def->csvSeparator = link->csvSeparator == 255 ? ',' : link->csvSeparator;
        def->csvQuote = link->csvQuote == 255 ? '"' : link->csvQuote;
        def->quoteDoubling = link->quoteDoubling == 1;
    }
    if (job->out.dataType == HV_DTYPE_CSV) {
        job->out.csvNull = link->csvNull == 1;
        job->out.csvLabel = link->csvLabel == 1;
    }
    // Record lengths come from the layout file.
    if (job->layoutFile[0] != '\0') {
        if (HVEnterJobFolder(nullptr, job) != 0) return 2;
        // The first layout of the file (one layout or a multi-layout).
        tagMLAYOUT layouts{};
        if (HVReadLayoutFile(nullptr, job->layoutFile, &layouts) != 0) return 2;
        // A file without layouts keeps the record lengths already in the job. The lengths are
        // copied out before the layouts are freed.
        if (layouts.count > 0) {
            job->in.recordLength = layouts.entries[0].layout.inRecLength;
            job->out.recordLength = layouts.entries[0].layout.outRecLength;
        }
        HVFreeMLayout(nullptr, &layouts);
    }
    if (HVCheckConvInfo(nullptr, job) != 0) return 2;

    // Copies of the names as given, because useInput overwrites those in the job while it still
    // needs the patterns.
    std::string inName = job->in.fileName;
    std::string outName = job->out.fileName;
    std::string inFolder(plat::path::folder(inName));
    std::string outFolder(plat::path::folder(outName));
    const bool wildcard = inName.find_first_of("*?") != std::string::npos;
    bool oneFile = false;
    // Several XML inputs go into one output when that output has a real name: "*.xml" to "all.txt"
    // makes one file, but "*.xml" to ".txt" makes one per input.
    if (wildcard && job->in.dataType == HV_DTYPE_XML && !OnlyExtension(outName.c_str()))
        oneFile = true;
    // An output name with a star reaches the engine unchanged and skips the test for existing
    // files below.
    const bool numbered = outName.find('*') != std::string::npos;
    std::vector<plat::FolderEntry> entries;
    if (!plat::find_files(inName, &entries)) {
        HVMessageBox(nullptr, 10002, nullptr);
        return 2;
    }
    // Sets the job's input and output names for an input.
    auto useInput = [&](const plat::FolderEntry& e) {
        if (!wildcard) return;
        std::string path = inFolder.empty() ? e.name : plat::path::join(inFolder, e.name);
        HVCopyText(job->in.fileName, sizeof job->in.fileName, path.c_str());
        if (!oneFile && !numbered) {
            // An output name that is only an extension (".txt") is that
            // extension, not a name without one.
            const std::string_view outFile = plat::path::file_name(outName);
            std::string ext(outFile.size() > 1 && outFile[0] == '.' && outFile != ".."
                                ? outFile
                                : plat::path::extension(outName));
            std::string base(plat::path::without_extension(e.name));
            std::string out =
                outFolder.empty() ? base + ext : plat::path::join(outFolder, base + ext);
            HVCopyText(job->out.fileName, sizeof job->out.fileName, out.c_str());
        }
    };
    // Removed before the checks and the loop, so the last remaining entry is really the last run.
    std::erase_if(entries, [](const plat::FolderEntry& e) { return (e.attributes & 16) != 0; });
    // No file of the job may be one it reads, whichever input writes it.
    std::vector<std::string> inputs;
    for (const plat::FolderEntry& e : entries) {
        useInput(e);
        inputs.emplace_back(job->in.fileName);
    }
    std::vector<const char*> reads = {convPath.c_str()};
    // Pointers are taken only once inputs is complete, since a growing vector moves its strings.
    for (const std::string& i : inputs) reads.push_back(i.c_str());
    // Each output is compared with all inputs before anything runs, so converting the first input
    // cannot overwrite the second.
    for (const plat::FolderEntry& e : entries) {
        useInput(e);
        if (HVCheckWrittenFiles(nullptr, job, job->fileMode == 0 ? job->layoutFile : nullptr,
                                reads.data(), static_cast<int32_t>(reads.size())) != 0)
            return 2;
    }
    bool first = true;
    int32_t worst = 0;
    bool ran = false;
    for (size_t k = 0; k < entries.size(); ++k) {
        useInput(entries[k]);
        // A shared output is tested only before the first input, because later runs find the file
        // the first one started. With separate outputs the test precedes each run, so outputs of
        // earlier inputs remain when a later one stops here.
        if ((!oneFile || first) && !numbered && plat::file_exists(job->out.fileName)) {
            HVMessageBox(nullptr, 217, job->out.fileName);
            return 2;
        }
        // For three inputs into one file, append is 0, 1, 1 and appendFollows is 1, 1, 0.
        job->append = oneFile && !first ? 1 : 0;
        // One output of all inputs goes in place after the last.
        job->appendFollows = oneFile && k + 1 < entries.size() ? 1 : 0;
        // A fresh copy for each input, so changes a run makes to the job's settings do not carry
        // over.
        job->settings = *settings;
        int32_t r = HVengine(job, 1, 0, first ? 1 : 0);
        ran = true;
        // The worst result of all inputs decides.
        int32_t mapped = r == -1 ? 2 : r == 2 ? 1 : 0;
        if (mapped > worst) worst = mapped;
        first = false;
        // With separate outputs a failed input does not stop the ones after it.
        if (oneFile && r == -1) break;  // the output of all inputs is given up
    }
    // Reached with no run when the search found nothing or the filter left nothing.
    if (!ran) {
        HVMessageBox(nullptr, 101, job->in.fileName);
        return 2;
    }
    return worst;
} catch (const std::bad_alloc&) {
    return 2;
}

}  // extern "C"
