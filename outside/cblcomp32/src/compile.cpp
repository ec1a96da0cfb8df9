/*
 * Turns a program's working storage into a listing and, when asked, a structure-analysis file.
 * Compile reads the options, writes a profile for the analyzer and runs its three passes over one
 * shared block. A Compiler then copies the pass 3 result into its own vector of nodes, releasing
 * the analyzer's objects as it goes. Offsets and lengths are the analyzer's unless BINARY=BYTE has
 * them recomputed, which must happen after collecting and before listing or encoding.
 */
#include "cblcomp32/compile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "analyzer/passblock.h"
#include "cblcomp32/sai.h"
#include "pass3/records.h"
#include "platform/files.h"
#include "platform/module.h"
#include "platform/path.h"
#include "platform/registry.h"

namespace cblcomp {

namespace {

// The first two masks test the clauses word of CLAUSEDATA, the third its extra word.
constexpr uint32_t kClauseSign = 0x10000000;
constexpr uint32_t kClauseOccurs = 0x08000000;
constexpr uint32_t kExtraRedefines = 0x4;

// A trailing carriage return goes too, since getline leaves it on lines that end in CR LF.
std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

// Strips one pair of quotation marks; a lone mark stays, and blanks inside the pair are kept.
std::string Unquote(std::string s) {
    s = Trim(s);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return s;
}

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

template <typename T>
T* Chain(uintptr_t v) {
    // The analyzer's queries return plain integers, and both 0 and 1 count as no object here, so
    // callers need a single null test.
    return v > 1 ? reinterpret_cast<T*>(v) : nullptr;
}

// The analyzer's passes and the queries the compiler asks.
struct Analyzer {
    // The pointers below are usable only while these libraries stay loaded, so both live in one
    // object.
    plat::Module p1, p2, p3;
    int32_t (*init)(uint32_t*, uint32_t*) = nullptr;
    void (*term)(uint32_t) = nullptr;
    int32_t (*pass1)(ana::AnalyzerPassBlock*) = nullptr;
    int32_t (*pass2)(ana::AnalyzerPassBlock*) = nullptr;
    int32_t (*pass3)(void**, ana::AnalyzerPassBlock*) = nullptr;
    uintptr_t (*programs)(void*) = nullptr;
    uintptr_t (*records)(PROGRAMINFO*) = nullptr;
    uintptr_t (*children)(ITEMINFO*) = nullptr;
    int32_t (*level)(ITEMINFO*) = nullptr;
    uint32_t (*length)(ITEMINFO*) = nullptr;
    uintptr_t (*relative)(ITEMINFO*) = nullptr;
    int32_t (*dataClass)(ITEMINFO*) = nullptr;
    uintptr_t (*numeric)(ITEMINFO*) = nullptr;
    uintptr_t (*occurs)(ITEMINFO*) = nullptr;
    uintptr_t (*clauses)(ITEMINFO*) = nullptr;
    uintptr_t (*usage)(ITEMINFO*) = nullptr;
    void (*deleteString)(const char*) = nullptr;
    void (*deleteItem)(ITEMINFO*) = nullptr;
    void (*deleteProgram)(PROGRAMINFO*) = nullptr;
    void (*deleteDisp)(DISPDATA*) = nullptr;
    void (*deleteNumeric)(NUMERICDATA*) = nullptr;
    void (*deleteOccurs)(OCCURSDATA*) = nullptr;
    void (*deleteClauses)(CLAUSEDATA*) = nullptr;

    // Gives up at once when a library is missing, but tries the remaining entries after a missing
    // one, so the error names the last entry not found.
    bool Load(const std::string& folder, std::string* error) {
        if (!p1.load("anapass1.dll", folder) || !p2.load("anapass2.dll", folder) ||
            !p3.load("anapass3.dll", folder)) {
            *error = "cannot load the analyzer passes from " + folder;
            return false;
        }
        bool all = true;
        auto bind = [&](const plat::Module& m, auto& field, const char* name) {
            // The pointer type comes from the field's declaration. Nothing checks it against the
            // library, so a changed signature there must be repeated in the field.
            field = m.entry<std::remove_reference_t<decltype(field)>>(name);
            if (!field) {
                *error = std::string("the analyzer has no entry ") + name;
                all = false;
            }
        };
        bind(p1, pass1, "PASS1");
        bind(p2, pass2, "PASS2");
        bind(p3, init, "InitializeAnalyzer");
        bind(p3, term, "TerminateAnalyzer");
        bind(p3, pass3, "PASS3");
        bind(p3, programs, "GetProgInModule");
        bind(p3, records, "GetDefineRecInProg");
        bind(p3, children, "GetChildLevel");
        bind(p3, level, "GetLevelNo");
        bind(p3, length, "GetLength");
        bind(p3, relative, "GetRelative");
        bind(p3, dataClass, "GetDataClass");
        bind(p3, numeric, "GetAttributeOfNumericItem");
        bind(p3, occurs, "GetOccurs");
        bind(p3, clauses, "CheckClauseData");
        bind(p3, usage, "GetUsage");
        bind(p3, deleteString, "DeleteString");
        bind(p3, deleteItem, "DeleteITEMINFO");
        bind(p3, deleteProgram, "DeletePROGRAMINFO");
        bind(p3, deleteDisp, "DeleteDISPDATA");
        bind(p3, deleteNumeric, "DeleteNUMERICDATA");
        bind(p3, deleteOccurs, "DeleteOCCURSDATA");
        bind(p3, deleteClauses, "DeleteCLAUSEDATA");
        return all;
    }
};

// One data item as the analyzer describes it, with its subordinates.
struct Node {
    SaiItem sai;
    // A negative class means that the analyzer assigned none; Add and Collect decide whether that
    // is an error.
    int32_t dataClass = -1;
    uint32_t occursMax = 0, occursMin = 0;
    bool hasOccurs = false, depending = false;
    // Indices into the Compiler's node vector rather than pointers, because that vector may move
    // while the tree is being built.
    std::vector<size_t> children;
    int64_t bits = 0;  // size of one occurrence, in bits (layout by fewest bytes)
};

// The usage code of a data class; binaryKind gets the category that tells
// the usage words apart (COMP-3 among packed items; COMP and COMP-4 among
// binary ones, where BINARY has none).
uint8_t UsageOf(int32_t cls, const std::string& word, uint8_t* binaryKind) {
    *binaryKind = 0;
    switch (cls) {
        case 1:
            return kUsageAlphabetic;
        case 2:
            return kUsageAlphanumeric;
        case 3:
            return kUsageAlnumEdited;
        case 4:
            return kUsageNational;
        case 5:
            return kUsageNationalEdited;
        case 6:
            return kUsagePointer;
        case 7:
            return kUsageBit;
        case 8:
            return kUsageBoolean;
        case 9:
            return kUsageIndex;
        case 10:
            return kUsageZoned;
        case 11:
            // A prefix match, so longer words that begin with COMP-3 count as well.
            if (word.rfind("COMP-3", 0) == 0) *binaryKind = kPackedComp3;
            return kUsagePacked;
        case 12:
            // Whole words are compared here, since a prefix match on COMP would also take COMP-4.
            if (word == "COMP") *binaryKind = kBinaryComp;
            if (word == "COMP-4") *binaryKind = kBinaryComp4;
            return kUsageBinary;
        case 13:
            return kUsageFloatDisplay;
        case 14:
            return kUsageComp1;
        case 15:
            return kUsageComp2;
        case 16:
            return kUsageNumericEdited;
        case 17:
            return kUsageGroup;
        case 18:
            return kUsageVariableGroup;
        // This class fixes the category by itself; the usage word is not consulted.
        case 19:
            *binaryKind = kBinaryComp5;
            return kUsageBinary;
    }
    // Reached by a class without a case above; the usage code then stays 0.
    return 0;
}

// Keeps the items as a tree inside one flat vector, with a record's root ahead of its
// subordinates. Collect fills it, LayOutByFewestBytes may rewrite offsets and lengths, and List
// and Encode only read it. The analyzer is held by reference and must outlive this object.
class Compiler {
  public:
    Compiler(Analyzer& a, const CompileOptions& o, std::FILE* l) : api_(a), options_(o), out_(l) {}

    // Collects the items of every record of the first program; false after
    // an error line.
    bool Collect(void* result) {
        programs_ = Chain<PROGRAMINFO>(api_.programs(result));
        if (!programs_) return Error("no program was analysed");
        // Copied, because the program objects are deleted before Encode needs the name.
        programName_ = programs_->name ? programs_->name : "";
        bool ok = true;
        for (ITEMINFO* r = Chain<ITEMINFO>(api_.records(programs_)); r;) {
            // The link is read first, as deleteItem ends the life of r.
            ITEMINFO* n = r->next;
            // After an error the loop runs on just to release the remaining records.
            if (ok) {
                // Add appends the record's root first, so the vector's size beforehand is the
                // root's index.
                const size_t before = nodes_.size();
                ok = Add(r);
                // Add lets a level 1 item with neither class nor subordinates through, and this
                // test is what reports it.
                if (ok && nodes_[before].children.empty() && nodes_[before].dataClass < 0)
                    ok = Error(nodes_[before].sai.name +
                               ": a record needs a PICTURE clause or subordinate items");
                if (ok) roots_.push_back(before);
            }
            api_.deleteItem(r);
            r = n;
        }
        // Programs after the first are released here too, although their items were not collected.
        for (PROGRAMINFO* p = programs_; p;) {
            PROGRAMINFO* n = p->next;
            api_.deleteProgram(p);
            p = n;
        }
        programs_ = nullptr;
        return ok;
    }

    void LayOutByFewestBytes() {
        for (size_t r : roots_) {
            // Each record is laid out from bit 0, which keeps offsets relative to their own
            // record.
            Place(r, 0);
        }
    }

    std::string Encode() const {
        // The program record comes first, followed by the records' trees in the order collected.
        std::string bytes = EncodeProgram(programName_, 0);
        for (size_t r : roots_) EncodeTree(r, &bytes);
        return bytes;
    }

    void List() const {
        for (size_t r : roots_) ListTree(r, 0);
    }

    // Returns false so that a caller can report and fail in one statement.
    bool Error(const std::string& text) {
        std::fprintf(out_, "** ERROR: %s\n", text.c_str());
        return false;
    }

  private:
    // Appends the item and then, by recursion, its subordinates, so a parent's index is lower than
    // its children's. The caller still owns item and deletes it; the subordinates fetched here are
    // deleted here.
    bool Add(ITEMINFO* item) {
        Node node;
        const int32_t level = api_.level(item);
        node.sai.level = static_cast<uint8_t>(level);
        const char* name = item->name;
        if (!name || !name[0]) {
            node.sai.nameKind = kNameNone;
        } else if (Upper(name) == "FILLER") {
            // Stored in capitals whatever the spelling in the program.
            node.sai.nameKind = kNameFiller;
            node.sai.name = "FILLER";
        } else {
            node.sai.name = name;
        }
        node.dataClass = api_.dataClass(item);
        if (auto* c = Chain<CLAUSEDATA>(api_.clauses(item))) {
            node.sai.redefines = (c->extra & kExtraRedefines) != 0;
            node.sai.signClause = (c->clauses & kClauseSign) != 0;
            node.hasOccurs = (c->clauses & kClauseOccurs) != 0;
            api_.deleteClauses(c);
        }
        if (node.hasOccurs) {
            if (auto* o = Chain<OCCURSDATA>(api_.occurs(item))) {
                node.occursMax = static_cast<uint32_t>(o->maximum);
                node.occursMin = static_cast<uint32_t>(o->minimum);
                node.depending = o->dependingOn != nullptr;
                api_.deleteOccurs(o);
            } else {
                // Without occurrence data the item is treated as not repeating. The repeats flag
                // and the OCCURS record that EncodeTree writes both follow hasOccurs, so they stay
                // in agreement.
                node.hasOccurs = false;
            }
        }
        node.sai.repeats = node.hasOccurs;
        if (auto* d = Chain<DISPDATA>(api_.relative(item))) {
            // The field is unsigned, so a negative offset becomes 0 instead of a huge number.
            node.sai.offset = d->byteOffset < 0 ? 0 : static_cast<uint32_t>(d->byteOffset);
            api_.deleteDisp(d);
        }
        // Read as signed so that a value with the top bit set shows up as negative: a group then
        // gets length 0, while an elementary item is rejected.
        const int32_t length = static_cast<int32_t>(api_.length(item));
        ITEMINFO* kids = Chain<ITEMINFO>(api_.children(item));
        const size_t index = nodes_.size();
        nodes_.push_back(node);
        bool ok = true;
        if (kids) {
            // This reference must not be used after the loop below starts, because a recursive Add
            // can reallocate the vector.
            Node& n = nodes_[index];
            n.sai.flags |= kFlagGroup;
            // Subordinates alone make an item a group; the class merely separates the variable
            // kind from the plain one.
            n.sai.usage = n.dataClass == 18 ? kUsageVariableGroup : kUsageGroup;
            n.sai.length = length < 0 ? 0 : static_cast<uint32_t>(length);
        } else if (node.dataClass >= 0) {
            ok = Elementary(item, index, length);
        } else if (level != 1) {
            ok = Error(node.sai.name + ": the item's PICTURE and USAGE do not agree");
        }
        for (ITEMINFO* c = kids; c;) {
            ITEMINFO* n = c->next;
            // Once a subordinate has failed, its remaining siblings are deleted without being
            // added.
            if (ok) {
                const size_t child = nodes_.size();
                ok = Add(c);
                // The parent is looked up again by index, since the Add just made may have moved
                // it.
                if (ok) nodes_[index].children.push_back(child);
            }
            api_.deleteItem(c);
            c = n;
        }
        return ok;
    }

    // Completes an item without subordinates: usage, length and, for numeric classes, digits,
    // scale and sign. It adds no nodes, so its reference into the vector stays valid throughout.
    bool Elementary(ITEMINFO* item, size_t index, int32_t length) {
        Node& n = nodes_[index];
        std::string word;
        if (const char* u = Chain<const char>(api_.usage(item))) {
            // Copied before the analyzer's string is deleted on the next line.
            word = u;
            api_.deleteString(u);
        }
        n.sai.usage = UsageOf(n.dataClass, word, &n.sai.binaryKind);
        if (length < 0) return Error(n.sai.name + ": the item's length cannot be determined");
        n.sai.length = static_cast<uint32_t>(length);
        // For this class the length counts bits, and the flag tells readers of the record so.
        if (n.dataClass == 7) n.sai.flags |= kFlagBits;
        const int32_t c = n.dataClass;
        // Zoned, packed, both binary classes and numeric edited; other items keep 0 digits, scale
        // 0 and no sign bits.
        if (c == 10 || c == 11 || c == 12 || c == 19 || c == 16) {
            if (auto* num = Chain<NUMERICDATA>(api_.numeric(item))) {
                n.sai.digits = static_cast<uint8_t>(num->total);
                n.sai.scale = static_cast<int16_t>(num->fraction);
                if (num->flags & 0x20) n.sai.sign |= kSignSigned;
                if (num->flags & 0x08) n.sai.sign |= kSignSeparate;
                if (num->flags & 0x10) n.sai.sign |= kSignLeading;
                // A SIGN clause of a group reaches the items below it.
                if (num->flags & 0x18) n.sai.signClause = true;
                api_.deleteNumeric(num);
            }
        }
        return true;
    }

    // Lays an item out from bit position start (relative to its record) with
    // binary items of the fewest bytes; redefining items share the start of
    // the item they redefine, and a group is as long as its widest run.
    void Place(size_t index, int64_t start) {
        Node& n = nodes_[index];
        // Rounds down to the byte that holds the first bit: a bit item starting at bit 11 gets
        // offset 1.
        n.sai.offset = static_cast<uint32_t>(start / 8);
        if (n.children.empty()) {
            if (n.dataClass == 7) {
                n.bits = n.sai.length;
            } else {
                // Only binary usage is resized; other usages keep the length the analyzer gave
                // them.
                if (n.sai.usage == kUsageBinary) {
                    n.sai.length = static_cast<uint32_t>(
                        FewestBinaryBytes(n.sai.digits, (n.sai.sign & kSignSigned) != 0));
                }
                n.bits = static_cast<int64_t>(n.sai.length) * 8;
            }
            return;
        }
        // cursor is where the next item may start, end the furthest bit reached so far, and base
        // the start of the latest item that redefines nothing.
        int64_t cursor = start, end = start, base = start;
        for (size_t child : n.children) {
            // Placing items never adds nodes, so references into the vector survive the recursion
            // here, unlike in Add.
            Node& c = nodes_[child];
            // Space is reserved for the maximum count, even with DEPENDING ON; a maximum of 0
            // counts as one occurrence.
            const int64_t times = c.hasOccurs && c.occursMax > 0 ? c.occursMax : 1;
            // A redefinition can push end outward but leaves cursor and base alone, so several in
            // a row share the same start.
            if (c.sai.redefines) {
                Place(child, base);
                end = std::max(end, base + nodes_[child].bits * times);
                continue;
            }
            // Anything but a bit item starts on a byte boundary: from bit 11, (11 + 7) / 8 * 8
            // gives 16. Bit items follow each other without a gap.
            if (c.dataClass != 7) cursor = (cursor + 7) / 8 * 8;
            base = cursor;
            Place(child, cursor);
            // Place has just set the size of one occurrence. A signed binary item of 3 digits
            // takes 2 bytes, so 3 occurrences advance the cursor by 48 bits.
            cursor += nodes_[child].bits * times;
            end = std::max(end, cursor);
        }
        Node& g = nodes_[index];
        // A group fills whole bytes: contents ending 11 bits after its start give 16 bits, a
        // length of 2.
        g.bits = (end - start + 7) / 8 * 8;
        g.sai.length = static_cast<uint32_t>(g.bits / 8);
    }

    void EncodeTree(size_t index, std::string* bytes) const {
        const Node& n = nodes_[index];
        *bytes += EncodeItem(n.sai);
        // The OCCURS record belongs to the item just before it, so it has to precede the
        // subordinates' records.
        if (n.hasOccurs) *bytes += EncodeOccurs(n.occursMax, n.occursMin, n.depending);
        for (size_t c : n.children) EncodeTree(c, bytes);
    }

    void ListTree(size_t index, int depth) const {
        const Node& n = nodes_[index];
        // The empty string padded to depth * 2 makes the indentation. A bit item's length is
        // printed in bits.
        std::fprintf(out_, "%*s%02d %-30s offset %6u length %6u usage %3u", depth * 2, "",
                     n.sai.level, n.sai.name.c_str(), n.sai.offset, n.sai.length, n.sai.usage);
        if (n.hasOccurs) std::fprintf(out_, " occurs %u", n.occursMax);
        std::fprintf(out_, "\n");
        for (size_t c : n.children) ListTree(c, depth + 1);
    }

    Analyzer& api_;
    const CompileOptions& options_;
    std::FILE* out_;
    // Non-null only while Collect runs.
    PROGRAMINFO* programs_ = nullptr;
    std::string programName_;
    std::vector<Node> nodes_;
    std::vector<size_t> roots_;
};

// The analyzer's install folder: the KESTLIB product folder, else the
// compiler's own folder.
std::string AnalyzerFolder() {
    plat::RegKey key;
    std::string value;
    // A missing key, a failed read and an empty value all fall through to the program's own
    // folder.
    if (plat::reg_open_key(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\ORVANE\\KESTLIB",
                           plat::RegAccess::Read, key) == plat::kRegSuccess &&
        plat::reg_get_string(key, "Product_Directory", value) == plat::kRegSuccess &&
        !value.empty())
        return value;
    return plat::program_folder();
}

// Work files of one analysis, removed when it ends.
struct WorkFiles {
    // An empty path means that the file was not created, and the destructor passes over it.
    std::string profile, marked, tokens;
    ~WorkFiles() {
        for (const std::string* p : {&profile, &marked, &tokens})
            if (!p->empty()) plat::delete_file(*p);
    }
};

bool WriteWhole(const std::string& path, const std::string& bytes) {
    plat::File f;
    if (!f.open(path, plat::Access::kWrite, plat::Share::kDenyAll,
                plat::Disposition::kCreateAlways))
        return false;
    const bool ok = f.write(bytes);
    // Closing comes first in the expression so that it happens even after a failed write, and its
    // own failure counts as well.
    return f.close() && ok;
}

}  // namespace

// Tries 1 to 8 bytes in turn, so odd sizes occur: 5 unsigned digits reach 99999, above the 65535
// of 2 bytes, and take 3. Two signed digits fit in 1 byte, as 99 is within 127. No digits give 1
// byte, and numbers too large for 8 bytes still give 8.
int32_t FewestBinaryBytes(int32_t digits, bool isSigned) {
    // The largest value of n digits must fit in the bytes (less the sign bit).
    long double largest = 1;
    for (int32_t i = 0; i < digits; ++i) largest *= 10;
    largest -= 1;
    for (int32_t bytes = 1; bytes <= 8; ++bytes) {
        // Floating point because the unsigned limit for 8 bytes, 2 to the 64th, would overflow a
        // 64-bit integer.
        long double limit = 1;
        for (int32_t b = 0; b < bytes * 8 - (isSigned ? 1 : 0); ++b) limit *= 2;
        if (largest <= limit - 1) return bytes;
    }
    return 8;
}

// Options not mentioned keep the values already in *o, and a repeated key overrides the earlier
// one. Unknown keys and lines outside the section are skipped without an error. After a failure *o
// may be partly filled.
bool ReadCompileOptions(const std::string& path, CompileOptions* o, std::string* error) {
    std::string bytes;
    if (!plat::read_file(path, &bytes)) {
        *error = "cannot read the options file " + path;
        return false;
    }
    std::istringstream in(bytes);
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty()) continue;
        if (line.front() == '[') {
            // Another section heading ends this one, and its keys are then ignored.
            inSection = Upper(line) == "[COMPILE OPTIONS]";
            continue;
        }
        const size_t eq = line.find('=');
        if (!inSection || eq == std::string::npos) continue;
        const std::string key = Upper(Trim(line.substr(0, eq)));
        const std::string value = Trim(line.substr(eq + 1));
        if (key == "SAI") {
            // Splits at the first blank only, so a folder may contain blanks: Yes "/out dir" turns
            // the file on and names the folder /out dir.
            const size_t blank = value.find(' ');
            o->sai = Upper(value.substr(0, blank)) == "YES";
            o->saiFolder = blank == std::string::npos ? "" : Unquote(value.substr(blank + 1));
        } else if (key == "LIB") {
            o->lib = Unquote(value);
        } else if (key == "FILELIB") {
            o->fileLib = Unquote(value);
        } else if (key == "SRF") {
            const size_t comma = value.find(',');
            o->programForm = Upper(Trim(value.substr(0, comma)));
            // A single form applies to both: SRF=free sets program and library to FREE.
            o->libraryForm =
                comma == std::string::npos ? o->programForm : Upper(Trim(value.substr(comma + 1)));
            // Checked here because both forms are copied unchanged into the analyzer's option
            // line.
            for (const std::string* f : {&o->programForm, &o->libraryForm}) {
                if (*f != "FIX" && *f != "VAR" && *f != "FREE") {
                    *error = "SRF: unknown source form " + *f;
                    return false;
                }
            }
        } else if (key == "BINARY") {
            const std::string v = Upper(value);
            if (v != "WORD" && v != "BYTE") {
                *error = "BINARY: WORD or BYTE expected, not " + value;
                return false;
            }
            o->binaryByte = v == "BYTE";
        }
    }
    return true;
}

std::string SaiPathFor(const std::string& program, const CompileOptions& options) {
    // The dot survives the cut, so PROG.cob becomes PROG.SAI. A path shorter than three characters
    // leaves just SAI.
    std::string name = program.size() >= 3 ? program.substr(0, program.size() - 3) : "";
    name += "SAI";
    if (options.saiFolder.empty()) return name;
    // With a folder given, the program's own directories are dropped: src/PROG.cob and folder out
    // lead to PROG.SAI in out.
    const size_t slash = name.rfind('/');
    return plat::path::join(options.saiFolder,
                            slash == std::string::npos ? name : name.substr(slash + 1));
}

// Runs the stages in order and reports each failure as a line in the listing. Until the analyzer
// has started, a failure returns at once; after that, control must reach the end so that the
// analyzer is shut down.
int Compile(const std::string& optionsPath, const std::string& program, std::FILE* listing) {
    std::fprintf(listing, "cblcomp32 structure analysis of %s\n", program.c_str());
    CompileOptions options;
    std::string error;
    auto fail = [&](const std::string& text) {
        std::fprintf(listing, "** ERROR: %s\n", text.c_str());
        return 8;
    };
    if (!ReadCompileOptions(optionsPath, &options, &error)) return fail(error);
    // The analyzer's option line carries folders between parentheses and the
    // whole line between quotation marks, with no escape for either.
    for (const std::string* f : {&options.lib, &options.fileLib})
        if (f->find_first_of("()\"\r\n") != std::string::npos)
            return fail("a library folder may not hold parentheses or quotation marks: " + *f);

    Analyzer api;
    if (!api.Load(AnalyzerFolder(), &error)) return fail(error);
    // Declared before any file is created, so an early return still removes those that exist by
    // then.
    WorkFiles work;
    const std::string workFolder =
        options.saiFolder.empty() ? std::string(plat::path::folder(program)) : options.saiFolder;
    for (std::string* p : {&work.profile, &work.marked, &work.tokens}) {
        *p = plat::create_temp_file(workFolder.empty() ? "." : workFolder, "CBL");
        if (p->empty()) return fail("cannot create a work file in " + workFolder);
    }
    // The quotation mark opened after -WC, is closed by the piece appended last. With the default
    // forms and LIB=/cpy the line reads -WC,"SRF(VAR,FIX),LIB(/cpy)".
    std::string profile =
        "[Compile Options]\r\n-WC,\"SRF(" + options.programForm + "," + options.libraryForm + ")";
    if (!options.lib.empty()) profile += ",LIB(" + options.lib + ")";
    if (!options.fileLib.empty()) profile += ",FILEEXT(FFD),FILELIB(" + options.fileLib + ")";
    profile +=
        "\"\r\n[Other Options]\r\nANALYZE=All\r\nCOPY=Yes\r\nPARSERLEVEL=V10L20\r\n"
        "ERRORFILEMODE=Write\r\nHEADER=No\r\n";
    if (!WriteWhole(work.profile, profile)) return fail("cannot write " + work.profile);

    ana::AnalyzerPassBlock block{};
    if (api.init(&block.context, &block.root) != 0 || block.context == 0)
        return fail("the analyzer cannot start");
    // The block holds bare pointers into these strings, so work and program must stay alive and
    // unchanged while the passes run.
    block.optionsProfile = work.profile.c_str();
    block.source = program.c_str();
    block.markedSource = work.marked.c_str();
    block.tokenStream = work.tokens.c_str();
    void* result = nullptr;
    // Names the pass started last, for the failure message; a pass runs only if the one before it
    // returned 0.
    const char* pass = "pass 1";
    int rc = api.pass1(&block);
    if (rc == 0) {
        pass = "pass 2";
        rc = api.pass2(&block);
    }
    if (rc == 0) {
        pass = "pass 3";
        rc = api.pass3(&result, &block);
    }
    // Failures from here on set the code instead of returning, because the status record and the
    // context must still be released below.
    int exitCode = 0;
    if (rc != 0) {
        exitCode =
            fail(std::string("analysis failed in ") + pass + " (status " +
                 std::to_string(block.status) + ", line " + std::to_string(block.errorLine) + ")");
    } else {
        Compiler compiler(api, options, listing);
        if (!compiler.Collect(result)) {
            // Collect has already written its error line, so only the code is set.
            exitCode = 8;
        } else {
            // Has to precede List and Encode, which both read the offsets and lengths it rewrites.
            if (options.binaryByte) compiler.LayOutByFewestBytes();
            compiler.List();
            if (options.sai) {
                const std::string sai = SaiPathFor(program, options);
                if (!WriteWhole(sai, compiler.Encode())) {
                    // Removes what was written so that a truncated file is not taken for a
                    // complete analysis.
                    plat::delete_file(sai);
                    exitCode = fail("cannot write " + sai);
                }
            }
        }
    }
    // Released after the failure message has been built from the block and before the analyzer's
    // context ends.
    if (block.statusRecord) ana::FreePassStatusRecord(block.statusRecord);
    api.term(block.context);
    if (exitCode == 0) std::fprintf(listing, "0 errors\n");
    return exitCode;
}

}  // namespace cblcomp
