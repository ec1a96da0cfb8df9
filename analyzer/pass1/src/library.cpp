// Library search for COPY, INCLUDE and BASIS, the outside-library blocks and
// the record text generated from file definitions.
#include <cstdlib>
#include <cstring>

#include "analyzer/host.h"
#include "pass1.h"
#include "platform/files.h"

namespace p1 {

namespace {

// Finds the file behind a member name and turns record definitions into COBOL text.
// FindLibraryText picks the search by R->libMode: COBOL members are tried by opening them, form
// and file members through the outside procedures in R->ext, whose blocks PrepareOutsideBlocks
// fills first. A successful file search leaves the definition open, and NextRecordTextLine then
// gives one line per call. The run state R links the steps: stopFlag ends a search early, while
// ffdOpen and recordHeader follow the open definition.
constexpr size_t kMaxPath = 260;

// The name of `candidate` as its folder holds it: a file whose name differs
// only in the case of its letters (MEM1.cbl for MEM1.CBL) is that file, as
// names are on the systems the sources come from and as find_files compares
// them. The candidate itself when it exists or nothing matches.
std::string AsStored(const std::string& candidate) {
    // The lookup works on a resolved copy, but the result keeps the folder part as written.
    // Callers resolve it themselves, so a resolved result would get a relative source folder
    // twice.
    std::string path = candidate;
    ResolveAgainstSourceFolder(path);
    if (path.empty() || plat::file_exists(path)) return candidate;
    const size_t slash = path.rfind('/');
    // Without a slash the current folder is listed; a slash at position 0 keeps the root as "/"
    // rather than an empty name.
    const std::string folder =
        slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The name serves as the pattern in wildcard_match below, so one holding * or ? could match an
    // unrelated file.
    if (name.empty() || name.find_first_of("*?") != std::string::npos) return candidate;
    // The names of one folder serve the candidates tried in it one after
    // the other (each extension, each member of a run).
    if (R->listedFolder != folder || !R->folderListed) {
        R->listedFolder = folder;
        R->listedNames.clear();
        std::vector<plat::FolderEntry> entries;
        if (plat::find_files(folder + "/*", &entries)) {
            for (auto& e : entries) R->listedNames.push_back(std::move(e.name));
        }
        // Set even when the listing failed, so that an unreadable folder is not asked for again
        // with each extension.
        R->folderListed = true;
    }
    for (const std::string& stored : R->listedNames) {
        if (stored.size() == name.size() && plat::wildcard_match(name, stored)) {
            const size_t own = candidate.rfind('/');
            return (own == std::string::npos ? std::string() : candidate.substr(0, own + 1)) +
                   stored;
        }
    }
    return candidate;
}

bool OpenForRead(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    if (std::fclose(f) != 0) Fatal(2);
    return true;
}

// Empty entries are kept: "A,,B" gives three, "A," gives "A" and an empty one, and an empty text
// gives one empty entry. The loop therefore still runs when start equals the size.
std::vector<std::string> SplitList(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t e = text.find(sep, start);
        if (e == std::string::npos) e = text.size();
        out.push_back(text.substr(start, e - start));
        start = e + 1;
    }
    return out;
}

std::string TrimSlash(std::string s) {
    if (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// `candidate` is taken as written (relative to the source folder): its
// name as stored is looked up before it is resolved, once.
bool TryCobol(const std::string& candidate, std::string* found) {
    std::string path = candidate;
    ResolveAgainstSourceFolder(path);
    if (path.size() > kMaxPath) return false;
    // Writes to found only on success, so a failed candidate leaves the caller's string alone.
    auto open = [&](const std::string& name) {
        std::string stored = AsStored(name);
        ResolveAgainstSourceFolder(stored);
        if (!OpenForRead(stored)) return false;
        *found = stored;
        if (!found->empty() && found->back() == '.') found->pop_back();
        return true;
    };
    // A literal is taken as the complete file name. A word gets the extensions in this order, so
    // MEM1.CBL wins over MEM1.COB.
    if (R->literalName) return open(candidate);
    for (const char* ext : {".CBL", ".COB", ".COBOL"}) {
        if (open(candidate + ext)) return true;
    }
    return false;
}

// With a library given, only the folders the profile lists for it are tried, and a miss there is
// final. Without one, the library folders come first and the name relative to the source folder
// last.
bool SearchCobol(const std::string& name, const Token* lib, std::string* found) {
    if (lib) {
        // Zeroed because it is split even when no profile is set; the single empty entry is then
        // skipped.
        char value[1000] = {};
        if (!R->opt.profile.empty()) {
            ana::ProfileString("IN/OF Libraries", lib->text.c_str(), "", value, sizeof value,
                               R->opt.profile.c_str());
        }
        for (std::string e : SplitList(value, ';')) {
            if (e.empty()) continue;
            e = TrimSlash(e);
            if (TryCobol(e + "/" + name, found)) return true;
        }
        return false;
    }
    // A name with a colon or a leading slash already says where it lies, so the library folders
    // are passed over.
    if (!R->opt.lib.empty() && name.find(':') == std::string::npos &&
        !(name.size() && name[0] == '/')) {
        for (const auto& folder : R->opt.lib) {
            if (TryCobol(folder + "/" + name, found)) return true;
        }
    }
    return TryCobol(name, found);
}

// Asks the form reader with operation 1 and, after a success, calls it again with operation 3,
// where a failure is fatal. 0xFFEC and 0xFFE0 are plain misses, 0xFFE4 stops the whole search, and
// any other code ends the pass.
bool TryForm(const std::string& candidate) {
    std::string path = candidate;
    ResolveAgainstSourceFolder(path);
    if (path.size() > kMaxPath || !R->ext.frreccr) return false;
    Outside& x = R->ext;
    x.form.word0 = 0;
    x.form.operation = 1;
    // The block holds a bare pointer, so the path is kept in R->ext; a pointer into the local
    // string would dangle after the return.
    x.formPath = path;
    x.form.path = x.formPath.c_str();
    uint16_t r = x.frreccr(&x.form);
    if (r == 0) {
        x.form.operation = 3;
        if (x.frreccr(&x.form) != 0) Fatal(2);
        return true;
    }
    if (r == 0xFFEC || r == 0xFFE0) return false;
    if (r == 0xFFE4) {
        R->stopFlag = true;
        return false;
    }
    Fatal(2);
}

// Opens the library through fivl unless ffdOpen says it is open, then the member through fiop. It
// succeeds only when PrepareRecordText accepts the header too, and the definition is then open for
// reading.
bool TryFile(const std::string& candidate) {
    Outside& x = R->ext;
    if (!x.fivl || !x.fiop) return false;
    if (!R->ffdOpen) {
        x.desc.folder = x.ffdFolder.c_str();
        x.desc.libraryName = x.ffdName.c_str();
        x.ffdCalled = true;
        int32_t v = x.fivl(&x.ffd, &x.desc);
        if (v == -7 || v == -1) return false;
        R->ffdOpen = true;
    }
    std::string path = candidate;
    ResolveAgainstSourceFolder(path);
    if (path.empty() || path.size() > kMaxPath) return false;
    x.ffdPath = path;
    x.ffd.path = x.ffdPath.c_str();
    int32_t r = x.fiop(&x.ffd, &x.desc);
    if (r == 1) {
        // Only 1 is a hit. 0 stops the whole search, while -1 lets the next candidate be tried.
        int p = PrepareRecordText(path);
        if (p == 0) {
            R->stopFlag = true;
            return false;
        }
        return p == 1;
    }
    // After -6 the library is closed and marked so, which makes the next candidate open it anew.
    if (r == -6) {
        if (x.ficl) x.ficl(&x.ffd, &x.desc);
        R->ffdOpen = false;
        R->recordHeader = -1;
    }
    return false;
}

// Tries a described member; `path` becomes its name as stored.
bool TryDescribed(std::string& path) {
    path = AsStored(path);
    return R->libMode == LibMode::Form ? TryForm(path) : TryFile(path);
}

// Tries `base` with each entry of a comma-separated extension list.
bool TryWithExtensions(const std::string& base, const std::string& list, std::string* found) {
    if (list.empty()) {
        std::string path = base;
        if (TryDescribed(path)) {
            *found = path;
            return true;
        }
        return false;
    }
    std::vector<std::string> entries = SplitList(list, ',');
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& e = entries[i];
        bool last = i + 1 == entries.size();
        // An entry None means no extension. Before the last place any leading part of None counts
        // as well, such as "No" or an empty entry; the last entry must be None in full, so "PMD,"
        // ends by trying the name with a bare period.
        bool none =
            last ? e == "None" : std::string("None").compare(0, e.size(), e) == 0;  // "" too
        std::string path = none ? base : base + "." + e;
        if (TryDescribed(path)) {
            *found = path;
            return true;
        }
        // A stop differs from a miss: going on could still find the member under a later
        // extension.
        if (R->stopFlag) return false;
    }
    return false;
}

bool SearchDescribed(const std::vector<std::string>& folders, const std::string& name,
                     const std::string& ext, const char* env, std::string* found) {
    // In copy mode, with at most one source on the stack, the name is tried exactly as given,
    // without folders or extensions.
    if (R->copyMode && R->stack.size() <= 1) {
        std::string path = name;
        if (TryDescribed(path)) {
            *found = path;
            return true;
        }
        return false;
    }
    for (const auto& f : folders) {
        if (TryWithExtensions(f + "/" + name, ext, found)) return true;
        if (R->stopFlag) return false;
    }
    // The folders of the environment variable come after those of the options and before the bare
    // name; an unset variable is skipped.
    if (const char* e = std::getenv(env)) {
        for (std::string entry : SplitList(e, ';')) {
            if (entry.empty()) continue;
            entry = TrimSlash(entry);
            if (TryWithExtensions(entry + "/" + name, ext, found)) return true;
            if (R->stopFlag) return false;
        }
    }
    return TryWithExtensions(name, ext, found);
}

}  // namespace

// Absolute and empty paths stay unchanged. MEM1 with the source folder src becomes src/MEM1, and a
// second call on that relative result would add src again.
void ResolveAgainstSourceFolder(std::string& path) {
    if (R->sourceFolder.empty() || path.empty() || path[0] == '/') return;
    path = R->sourceFolder + "/" + path;
}

// Reads one folder per line. A file that cannot be opened gives an empty list, not an error.
std::vector<std::string> ReadFolderList(const std::string& path) {
    std::vector<std::string> out;
    if (path.empty()) return out;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    char line[1000];
    while (std::fgets(line, sizeof line, f)) {
        std::string s = line;
        // The line feed has to go first, as only then is the carriage return of a CR LF line the
        // last character.
        if (!s.empty() && s.back() == '\n') s.pop_back();
        if (!s.empty() && s.back() == '\r') s.pop_back();
        if (!s.empty() && (s.back() == '\t' || s.back() == ' ')) s.pop_back();
        if (!s.empty()) out.push_back(s);
    }
    // A list cut short by a read error would leave copy folders unsearched.
    const bool failed = std::ferror(f) != 0;
    if (std::fclose(f) != 0 || failed) Fatal(2);
    return out;
}

// Strips the quotes from name.text in place but leaves the kind a literal, so a second call with
// the same token would cut its text again. The library names SCRSRC and RECSRC change R->libMode,
// which otherwise stays as it was.
bool FindLibraryText(Token& name, const Token* lib, std::string* found) {
    R->literalName = name.kind == kKLiteral;
    if (R->literalName && name.text.size() >= 2) {
        // The literal's own quote character stands doubled inside it.
        char q = name.text[0];
        std::string inner = name.text.substr(1, name.text.size() - 2), plain;
        for (size_t i = 0; i < inner.size(); ++i) {
            plain += inner[i];
            // Steps over the second quote of a pair, so 'A''B' becomes A'B.
            if (inner[i] == q && i + 1 < inner.size() && inner[i + 1] == q) ++i;
        }
        name.text = plain;
    }
    if (lib) {
        if (lib->text == "SCRSRC")
            R->libMode = LibMode::Form;
        else if (lib->text == "RECSRC")
            R->libMode = LibMode::File;
    }
    switch (R->libMode) {
        case LibMode::None:
            return SearchCobol(name.text, lib, found);
        case LibMode::File:
            return SearchDescribed(R->opt.fileLib, name.text, R->opt.fileExt, "FILELIB", found);
        case LibMode::Form:
            return SearchDescribed(R->opt.formLib, name.text, R->opt.formExt, "FORMLIB", found);
    }
    return false;
}

// The blocks point into vectors and strings of R->ext. Whoever resizes or reassigns one of these
// must set its pointer again.
void PrepareOutsideBlocks() {
    Outside& x = R->ext;
    x.form = FormReaderBlock{};
    x.form.variableForm = R->opt.libraryForm == 1 ? 0 : 1;
    x.form.b30 = 1;
    x.form.b31 = 1;
    x.ffd = FfdFileBlock{};
    x.ffdRecord.assign(8201, 0);
    x.ffdInput.assign(3073, 0);
    x.ffdWork1.assign(185, 0);
    x.ffdWork2.assign(3060, 0);
    x.ffd.b14 = 2;
    x.ffd.b15 = 2;
    x.ffd.record = x.ffdRecord.data();
    x.ffd.input = x.ffdInput.data();
    // One byte less than allocated, which leaves a zero byte behind the stated end.
    x.ffd.inputSize = 3072;
    x.ffd.work1 = x.ffdWork1.data();
    x.ffd.b105 = 1;
    x.ffd.b107 = 1;
    x.ffd.work2 = x.ffdWork2.data();
    x.ffd.instance = &R->ext;
    x.desc = FfdDescriptor{};
    x.desc.folder = x.ffdFolder.c_str();
    x.desc.libraryName = x.ffdName.c_str();
}

// ---- record text from file definitions ----------------------------------

namespace {

// EBCDIC letters of record kinds and type letters.
constexpr unsigned char eB = 0xC2, eD = 0xC4, eE = 0xC5, eF = 0xC6, eG = 0xC7, eH = 0xC8, eI = 0xC9,
                        eL = 0xD3, eM = 0xD4, eN = 0xD5, eP = 0xD7, eR = 0xD9, eS = 0xE2, eT = 0xE3,
                        eX = 0xE7, eZ = 0xE9;

// One definition record in decoded form, with the long names ReadAhead adds from the records after
// it. Kind, type and sign bytes stay EBCDIC.
struct Item {
    unsigned char k1 = 0, k2 = 0;
    int depth = 0;
    std::string shortName, longName, redefShort, redefLong;
    int occurs = 0, digits = 0, decimals = 0, length = 0, binaryKind = 0;
    unsigned char type = 0, sign = 0;
};

// The view holds for the record last read, so whatever is needed later must be copied out before
// the next read.
const unsigned char* Rec() {
    return reinterpret_cast<const unsigned char*>(R->ext.ffd.record);
}

bool Is(unsigned char a, unsigned char b) {
    return Rec()[2] == a && Rec()[3] == b;
}

// Copied bytewise because the offset need not be aligned for a direct access.
int16_t I16(size_t off) {
    int16_t v;
    std::memcpy(&v, Rec() + off, 2);
    return v;
}

std::string Name(size_t off, size_t n) {
    std::string s(reinterpret_cast<const char*>(Rec() + off), n);
    size_t z = s.find('\0');
    if (z != std::string::npos) s.resize(z);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

bool IsItemKind() {
    return Is(eI, eG) || Is(eR, eG) || Is(eX, eG) || Is(eI, eT) || Is(eM, eT) || Is(eR, eT) ||
           Is(eX, eT);
}

// The result is also kept in lastRead for the next NextRecordTextLine call: 1 is a record, 0 ends
// the text quietly, and a negative value leads to Cancel.
int ReadRecord() {
    Outside& x = R->ext;
    R->lastRead = x.fird ? x.fird(&x.ffd, &x.desc) : -1;
    return R->lastRead;
}

void Cancel() {
    Outside& x = R->ext;
    if (x.ficn) x.ficn(&x.ffd, &x.desc);
    R->ffdOpen = false;
}

// Collects the long names after an item; true when a next record was found.
bool ReadAhead(Item& e) {
    bool other = false;
    for (;;) {
        if (ReadRecord() != 1) return false;
        // This record stays in the buffer as the one the next NextRecordTextLine call handles, so
        // it must not be read over.
        if (IsItemKind() || Is(eF, eL) || Is(eF, eR) || Is(eE, eN)) return true;
        if (Is(eE, eX)) {
            // The first such record gives the long name, and only while no record of another kind
            // has come between.
            if (!other && e.longName.empty()) e.longName = Name(8, 92);
        } else if (Is(eE, eT)) {
            if (e.redefLong.empty()) e.redefLong = Name(8, 92);
        } else {
            other = true;
        }
    }
}

// Turns the depths of the records into consecutive level numbers, closing gaps: depths 0, 5, 9, 5
// give levels 1, 2, 3, 2. It depends on the previous call, so it must run once per formatted item,
// in record order.
int LevelOf(int b) {
    // Depths out of range share 49, the last index of the level table.
    if (b < 0 || b > 49) b = 49;
    if (b == 0) {
        std::memset(R->levelTable, 0, sizeof R->levelTable);
        R->curLevel = 1;
        R->levelTable[0] = 1;
    } else if (b > R->prevDepth) {
        R->levelTable[b] = ++R->curLevel;
    } else if (b < R->prevDepth) {
        R->curLevel = R->levelTable[b];
    } else {
        R->levelTable[b] = R->curLevel;
    }
    R->prevDepth = b;
    return R->levelTable[b];
}

std::string Run9(int k) {
    return k == 1 ? "9" : "9(" + std::to_string(k) + ")";
}

// Puts level and name into text and parks the clauses in pendingClause for the following line. The
// closing period goes with the clauses, or after the name when there are none.
void Format(const Item& e, std::string& text) {
    int n = LevelOf(e.depth);
    if (n < 10) text += "0";
    text += std::to_string(n) + " ";
    bool useLong = R->opt.itemName;
    text += useLong && !e.longName.empty() ? e.longName : e.shortName;
    bool redef = (e.k1 == eR && (e.k2 == eT || e.k2 == eG)) && !e.redefShort.empty();
    if (redef)
        text += " REDEFINES " + (useLong && !e.redefLong.empty() ? e.redefLong : e.redefShort);
    std::string clause = " ";
    int c = e.digits, d = e.decimals;
    if (c > 0) {
        if (e.type == eX || e.type == eN) {
            clause += " PIC ";
            clause += e.type == eX ? 'X' : 'N';
            clause += "(" + std::to_string(c) + ")";
        } else if (e.type == eP || e.type == eZ || e.type == eB) {
            clause += " PIC ";
            if (e.sign == eS) clause += "S";
            // digits counts all places: 7 with 2 decimals gives 9(5)V9(2), and 3 with 3 gives
            // V9(3).
            if (d == 0)
                clause += Run9(c);
            else if (d >= c)
                clause += "V" + Run9(c);
            else
                clause += Run9(c - d) + "V" + Run9(d);
        }
    }
    // Types X, N and Z get no USAGE. For type F a length of 4 gives COMP-1 and any other length
    // COMP-2.
    if (e.type == eB)
        clause += e.binaryKind == 1 ? " USAGE COMP-5 " : " USAGE COMP ";
    else if (e.type == eF)
        clause += e.length == 4 ? " USAGE COMP-1 " : " USAGE COMP-2 ";
    else if (e.type == eP)
        clause += " USAGE PACKED-DECIMAL ";
    if (e.occurs > 0) clause += " OCCURS " + std::to_string(e.occurs);
    // The clause text starts with one blank, so only a size above 1 means that something was
    // added.
    if (clause.size() > 1) {
        R->pendingClause = clause + ". ";
        R->hasPendingClause = true;
    } else {
        text += ". ";
    }
}

Item ItemFromRecord() {
    Item e;
    e.k1 = Rec()[2];
    e.k2 = Rec()[3];
    e.shortName = Name(20, 8);
    e.length = I16(30);
    e.binaryKind = Rec()[32];
    e.type = Rec()[33];
    e.sign = Rec()[34];
    e.decimals = Rec()[35];
    e.depth = Rec()[36];
    e.digits = I16(54);
    e.occurs = I16(58);
    e.redefShort = Name(84, 8);
    return e;
}

}  // namespace

// Expects the definition TryFile has just opened. It reads the header to judge it, then closes and
// reopens everything so that reading starts at the header again. Returns 1 when ready, 0 when byte
// 62 of the header is B, and -1 otherwise.
int PrepareRecordText(const std::string& path) {
    Outside& x = R->ext;
    x.ffd.kind = x.ffd.kind == 3 ? 1 : 0;
    x.ffd.loaderNewGeneration = x.ffd.newGeneration;
    int r = -1;
    if (ReadRecord() == 1 && Is(eH, eD)) r = Rec()[62] == eB ? 0 : 1;
    if (x.ficl) x.ficl(&x.ffd, &x.desc);
    R->ffdOpen = false;
    if (r != 1) return r;
    x.desc.folder = x.ffdFolder.c_str();
    x.desc.libraryName = x.ffdName.c_str();
    x.ffdCalled = true;
    int32_t v = x.fivl(&x.ffd, &x.desc);
    if (v == -1 || v == -7) return -1;
    R->ffdOpen = true;
    x.ffdPath = path;
    x.ffd.path = x.ffdPath.c_str();
    if (x.fiop(&x.ffd, &x.desc) != 1) return -1;
    R->recordHeader = -1;
    return 1;
}

// Gives one line per call and false when there are no more. Between calls the position lives in
// pendingClause, recordHeader, lastRead and the record already in the buffer.
bool NextRecordTextLine(std::string& buffer) {
    buffer = "     ";
    // These clauses belong to the item of the previous line, while the buffer already holds the
    // next record, so they must go out first.
    if (R->hasPendingClause) {
        buffer = R->pendingClause.substr(1) + "\n";
        R->hasPendingClause = false;
        return true;
    }
    if (R->recordHeader == -1) {
        int r = ReadRecord();
        if (r == 1) {
            if (Is(eH, eD) && Rec()[62] != eB) {
                // The header falls through to the last branch below, which gives a blank line and
                // reads the first record after it.
                R->recordHeader = 1;
            } else {
                R->recordHeader = 0;
                return false;
            }
        } else {
            if (r < 0) Cancel();
            return false;
        }
    }
    if (R->recordHeader == 0) return false;
    if (R->lastRead == 0) return false;
    if (R->lastRead < 0) {
        Cancel();
        return false;
    }
    std::string text;
    if (IsItemKind()) {
        Item e = ItemFromRecord();
        // With digits the type must be one that gets a PIC; without digits only groups and
        // floating-point items pass. Other items leave a blank line.
        bool formats = e.digits > 0 ? (e.type == eX || e.type == eN || e.type == eP ||
                                       e.type == eZ || e.type == eB)
                                    : (e.type == eG || e.type == eF);
        if (formats) {
            if (ReadAhead(e)) Format(e, text);
        } else {
            // ReadAhead moves on by itself; without this read the next call would meet the same
            // record again.
            ReadRecord();
        }
        buffer += text + "\n";
    } else if (Is(eF, eL) || Is(eF, eR)) {
        Item e;
        e.type = eG;
        // Depth 0 restarts the level table, so this entry becomes level 01 and the items after it
        // count from there.
        e.depth = 0;
        e.shortName = Name(20, 8);
        if (ReadAhead(e)) Format(e, text);
        buffer += text + "\n";
    } else {
        buffer += "\n";
        ReadRecord();
    }
    return true;
}

}  // namespace p1
