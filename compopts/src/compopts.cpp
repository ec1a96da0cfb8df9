// Parsers from the compiler option text into the five option structures
// and builders back to text.
#include "compopts/compopts.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "optiontext.h"
#include "platform/codepage.h"

using namespace compopts;

namespace {

// The same numbers as the wrapper results in dialogs.h: 1 for success, -2 for memory that ran out.
constexpr int kDone = 1;
constexpr int kNoMemory = -2;

// Makes the new block before freeing the old one, so when memory runs out the field still holds
// its earlier text and the bad_alloc goes up to the Guard around the parser. The field must hold
// null or a HeapText block, because its old value is freed.
void Replace(char** field, const std::string& text) {
    char* p = HeapText(text);
    if (!p) throw std::bad_alloc();
    FreeText(*field);
    *field = p;
}

// Runs a parser body and turns bad_alloc into kNoMemory, so that it does not leave an extern "C"
// function. Nothing is rolled back: after kNoMemory the structure holds the defaults plus whatever
// was read before the failure.
template <class F>
int Guard(F f) {
    try {
        f();
        return kDone;
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
}

void SetBit(uint32_t& flags, uint32_t bit, bool on) {
    if (on)
        flags |= bit;
    else
        flags &= ~bit;
}

// Zeroing first removes the rest of a longer earlier text, and the size - 1 limit keeps the last
// byte zero as the terminator.
void CopyFixed(char* dst, size_t size, const std::string& s) {
    std::memset(dst, 0, size);
    std::memcpy(dst, s.data(), plat::fit_length(s, size - 1));
}

// Hands a built text over; an empty text gives no block.
int Hand(const std::string& items, const std::string& tail, char** out) {
    *out = nullptr;
    // Each entry of items ends in a comma and each switch of tail starts with a blank.
    // "MAIN,TEST," and " -Pout" give -WC,"MAIN,TEST" -Pout: the last comma is cut, and without
    // items the leading blank goes too.
    std::string text;
    if (!items.empty()) text = "-WC,\"" + items.substr(0, items.size() - 1) + "\"";
    text += tail;
    // A structure with everything at its default builds to nothing: *out stays null and the result
    // is still kDone, so a caller must test the pointer as well as the result.
    if (text.empty()) return kDone;
    if (!items.empty() || !tail.empty()) {
        if (text[0] == ' ') text.erase(0, 1);
    }
    *out = HeapText(text);
    return *out ? kDone : kNoMemory;
}

// Gives the position of w counted from 1, or 0 when it is not listed: "W" in {"I", "W", "E"} gives
// 2. The order of a list is therefore the encoding kept in the flags, and the builders decode it
// by number, so reordering a list changes stored values.
int WordIndex(const std::string& w, std::initializer_list<const char*> words) {
    int i = 1;
    for (const char* x : words) {
        if (w == x) return i;
        ++i;
    }
    return 0;
}

}  // namespace

extern "C" {

// Reads the switches first and then the keywords of the -WC lists, so a keyword overrides a switch
// wherever the two stand in the text. print and iText are freed at the start, so the caller must
// pass them as null or as HeapText blocks, not uninitialised.
int szOptionsToCompile1Struct(const char* text, AllOptionStruct* s) {
    // Sets 0x4 (OBJECT) and the bits from 0x200 up, which the parser then leaves alone; 0x1, 0x2
    // and 0x8 to 0x100 start clear.
    s->flags = 0xFFFFFE04;
    s->checkCount = 1;
    s->traceCount = 200;
    for (char** p : {&s->print, &s->iText}) {
        FreeText(*p);
        *p = nullptr;
    }
    return Guard([&] {
        Switches sw = ReadSwitches(text, kG1);
        if (sw.seen.count("M")) s->flags |= 0x1;
        if (sw.seen.count("O")) s->flags |= 0x8;
        if (sw.seen.count("Dk")) s->flags |= 0x10;
        if (sw.seen.count("Dr")) s->flags |= 0x20;
        if (sw.seen.count("Dt")) s->flags |= 0x40;
        // values has an entry only when the last -P carried a text, so a bare -P leaves print null
        // and 0x80 clear.
        if (sw.values.count("P")) {
            Replace(&s->print, sw.values["P"]);
            s->flags |= 0x80;
        }
        if (sw.values.count("i")) {
            Replace(&s->iText, sw.values["i"]);
            s->flags |= 0x100;
        }
        // Without a -WC list the result of the switches stands. With one, the three locals below
        // start at false and replace bits 0x1, 0x2 and 0x8 at the end, so -M together with
        // -WC,"TEST" ends with 0x1 clear.
        if (sw.wc.empty()) return;
        bool main = false, dload = false, optimize = false;
        for (const Keyword& k : ReadKeywords(sw.wc, kG1)) {
            const std::string& n = k.name;
            if (n == "MAIN" || n == "NOMAIN")
                main = n == "MAIN";
            else if (n == "DLOAD" || n == "NODLOAD")
                dload = n == "DLOAD";
            else if (n == "OPTIMIZE" || n == "NOOPTIMIZE")
                optimize = n == "OPTIMIZE";
            else if (n == "OBJECT" || n == "NOOBJECT")
                SetBit(s->flags, 0x4, n == "OBJECT");
            else if (n == "TEST" || n == "NOTEST")
                SetBit(s->flags, 0x40, n == "TEST");
            else if (n == "NOCHECK") {
                SetBit(s->flags, 0x10, false);
                s->checkCount = 1;
            } else if (n == "NOTRACE") {
                SetBit(s->flags, 0x20, false);
                s->traceCount = 200;
            } else if (n == "CHECK") {
                s->flags |= 0x10;
                // Accept lets at most six digits through, so atoi cannot overflow. CHECK(0) is
                // stored as 0; there is no lower limit as for TRACE.
                s->checkCount = k.text.empty() ? 1 : std::atoi(k.text.c_str());
            } else if (n == "TRACE") {
                s->flags |= 0x20;
                int c = k.text.empty() ? 200 : std::atoi(k.text.c_str());
                // Counts below 2 fall back to the default: TRACE(1) stores 200, TRACE(2) stores 2.
                s->traceCount = c < 2 ? 200 : c;
            } else if (n == "PRINT") {
                // PRINT without a text cancels an earlier PRINT(...) and also the text of a -P
                // switch.
                if (k.text.empty()) {
                    FreeText(s->print);
                    s->print = nullptr;
                    s->flags &= ~0x80u;
                } else {
                    Replace(&s->print, k.text);
                    s->flags |= 0x80;
                }
            }
        }
        SetBit(s->flags, 0x1, main);
        SetBit(s->flags, 0x2, dload);
        SetBit(s->flags, 0x8, optimize);
    });
}

int szOptionsToCompile2Struct(const char* text, CompileListOptionStruct* s) {
    // FLAG level 1 (I) in the low two bits plus NUMBER (0x10). lineCount and lineSize hold a
    // usable value even while 0x4 and 0x8 are clear; those bits only tell the builder that the
    // value differs from the default.
    s->flags = 0x11;
    s->lineCount = 60;
    s->lineSize = 136;
    return Guard([&] {
        Switches sw = ReadSwitches(text, kG2);
        if (sw.wc.empty()) return;
        bool obs = false;
        for (const Keyword& k : ReadKeywords(sw.wc, kG2)) {
            const std::string& n = k.name;
            if (n == "NUMBER" || n == "NONUMBER")
                SetBit(s->flags, 0x10, n == "NUMBER");
            else if (n == "MESSAGE" || n == "NOMESSAGE")
                SetBit(s->flags, 0x20, n == "MESSAGE");
            else if (n == "SOURCE" || n == "NOSOURCE")
                SetBit(s->flags, 0x40, n == "SOURCE");
            else if (n == "COPY" || n == "NOCOPY")
                SetBit(s->flags, 0x80, n == "COPY");
            else if (n == "FLAG") {
                // words[0] exists because Accept refuses a FLAG without a word. FLAG(W) stores 2,
                // FLAG(E) stores 3.
                s->flags = (s->flags & ~0x3u) |
                           static_cast<uint32_t>(WordIndex(k.words[0], {"I", "W", "E"}));
            } else if (n == "LINECOUNT") {
                int v = std::atoi(k.text.c_str());
                // LINECOUNT(60) also takes back the bit of an earlier LINECOUNT. Three digits at
                // most pass Accept, so the number fits 16 bits.
                SetBit(s->flags, 0x4, v != 60);
                s->lineCount = static_cast<uint16_t>(v != 60 ? v : 60);
            } else if (n == "LINESIZE") {
                int v = std::atoi(k.text.c_str());
                // Only 80 and 120 to 135 are kept. Another width, such as LINESIZE(100), puts the
                // field back to 136 and clears 0x8.
                bool held = v == 80 || (v >= 120 && v <= 135);
                SetBit(s->flags, 0x8, held);
                s->lineSize = static_cast<uint16_t>(held ? v : 136);
            } else if (n == "CONF") {
                // One level at a time: of "68" and "74" the last word wins.
                s->flags &= ~0x300u;
                for (const auto& w : k.words) {
                    if (w == "68")
                        s->flags = (s->flags & ~0x300u) | 0x100;
                    else if (w == "74")
                        s->flags = (s->flags & ~0x300u) | 0x200;
                    else if (w == "OBS")
                        obs = true;
                }
                // obs outlives a single CONF, unlike the level: CONF(OBS),CONF(74) ends with
                // 0x600. NOCONF is what clears it.
                if (obs) s->flags |= 0x400;
            } else if (n == "NOCONF") {
                s->flags &= ~0x700u;
                obs = false;
            }
        }
    });
}

int szOptionsToCompile3Struct(const char* text, InterpretOptionStruct* s) {
    // Stands for LANGLVL 85 (0x3), QUOTE (0x4), RSV ALL (0x8), NCW STD (0x40), STD1 JIS1 (0x100),
    // SRF VAR,VAR (0x200 and 0x1000) and, in 0x5C00000, ZWB, ALPHAL, SDS and TAB 8.
    // Compile3StructToszOptions writes keywords only for what differs from these, so a default
    // changed here must be changed there too.
    s->flags = 0x05C0134F;
    CopyFixed(s->currency, sizeof s->currency, "\\");
    return Guard([&] {
        Switches sw = ReadSwitches(text, kG3);
        if (sw.wc.empty()) return;
        uint32_t& f = s->flags;
        for (const Keyword& k : ReadKeywords(sw.wc, kG3)) {
            const std::string& n = k.name;
            if (n == "QUOTE" || n == "APOST")
                SetBit(f, 0x4, n == "QUOTE");
            else if (n == "ZWB" || n == "NOZWB")
                SetBit(f, 0x400000, n == "ZWB");
            else if (n == "ALPHAL" || n == "NOALPHAL")
                SetBit(f, 0x800000, n == "ALPHAL");
            else if (n == "SDS" || n == "NOSDS")
                SetBit(f, 0x1000000, n == "SDS");
            else if (n == "LANGLVL") {
                f = (f & ~0x3u) | static_cast<uint32_t>(WordIndex(k.words[0], {"68", "74", "85"}));
            } else if (n == "RSV") {
                uint32_t v = static_cast<uint32_t>(
                    WordIndex(k.words[0], {"ALL", "V111", "V112", "VSR2", "VSR3"}));
                // A three-bit number at bit 3: RSV(V112) has index 3 and stores 0x18.
                f = (f & ~0x38u) | (v << 3);
            } else if (n == "NCW") {
                SetBit(f, 0x40, k.words[0] == "STD");
            } else if (n == "STD1") {
                uint32_t v =
                    static_cast<uint32_t>(WordIndex(k.words[0], {"ASCII", "JIS1", "JIS2"}));
                // A two-bit number at bit 7: STD1(JIS2) has index 3 and stores 0x180.
                f = (f & ~0x180u) | (v << 7);
            } else if (n == "TAB") {
                SetBit(f, 0x4000000, k.words[0] == "8");
            } else if (n == "SRF") {
                auto form = [](const std::string& w) {
                    return static_cast<uint32_t>(WordIndex(w, {"VAR", "FIX", "FREE"}));
                };
                uint32_t src = form(k.words[0]);
                uint32_t lib = form(k.words.size() > 1 ? k.words[1] : k.words[0]);
                // Here each form has a bit of its own: 0x200, 0x400, 0x800 for src and 0x1000,
                // 0x2000, 0x4000 for lib. SRF(FIX,FREE) gives 0x100 << 2 = 0x400 and 0x800 << 3 =
                // 0x4000; a single word counts for both. An index of 0 would spill into the STD1
                // bit 0x100, but Accept passes only the three listed words.
                f = (f & ~0x7E00u) | (0x100u << src) | (0x800u << lib);
            } else if (n == "FLAGSW" || n == "NOFLAGSW") {
                // Every FLAGSW starts afresh: the six bits 0x10000 to 0x200000 are dropped, so
                // nothing of an earlier one is mixed in.
                f &= ~0x3F0000u;
                if (n == "NOFLAGSW" || k.words.empty()) continue;  // no words: FLAGSW off
                bool sia = false, rpw = false, obs = false;
                uint32_t level = 0;
                for (const auto& w : k.words) {
                    if (w == "SIA")
                        sia = true;
                    else if (w == "RPW")
                        rpw = true;
                    else if (w == "OBS")
                        obs = true;
                }
                // The outer loop runs over the levels and not over the given words, so the lowest
                // level wins whatever their order: FLAGSW(STDH,STDM) gives level 1.
                for (const char* l : {"STDM", "STDI", "STDH"}) {
                    for (const auto& w : k.words) {
                        if (!level && w == l)
                            level = static_cast<uint32_t>(WordIndex(w, {"STDM", "STDI", "STDH"}));
                    }
                }
                // SIA shuts out the other words: FLAGSW(SIA,RPW) stores 0x20000 alone.
                // FLAGSW(STDI,OBS) stores 0x10000 | 0x80000 | 0x200000 = 0x290000.
                if (sia) {
                    f |= 0x20000;
                } else {
                    f |= 0x10000 | (level << 18);
                    if (rpw) f |= 0x100000;
                    if (obs) f |= 0x200000;
                }
            } else if (n == "CURRENCY") {
                // Naming the default backslash clears the bit again, so the builder then writes no
                // CURRENCY.
                SetBit(f, 0x2000000, k.text != "\\");
                CopyFixed(s->currency, sizeof s->currency, k.text);
            }
        }
    });
}

int szOptionsToCompile4Struct(const char* text, ExecuteOptionStruct* s) {
    // Both names start at their defaults, SYSIN and SYSOUT. The sense is reversed here: a set 0x4
    // or 0x8 means that ssin or ssout is not used.
    s->flags = 0xC;
    std::memset(s->ssin, 0, sizeof s->ssin);
    std::memset(s->ssout, 0, sizeof s->ssout);
    return Guard([&] {
        Switches sw = ReadSwitches(text, kG4);
        if (sw.wc.empty()) return;
        for (const Keyword& k : ReadKeywords(sw.wc, kG4)) {
            const std::string& n = k.name;
            if (n == "EQUALS" || n == "NOEQUALS")
                SetBit(s->flags, 0x1, n == "EQUALS");
            else if (n == "TRUNC" || n == "NOTRUNC")
                SetBit(s->flags, 0x2, n == "TRUNC");
            else if (n == "SSIN") {
                // SSIN(SYSIN) after SSIN(ABC) leaves ABC in the field, but the builder reads ssin
                // only while 0x4 is clear.
                SetBit(s->flags, 0x4, k.text == "SYSIN");
                if (k.text != "SYSIN") CopyFixed(s->ssin, sizeof s->ssin, k.text);
            } else if (n == "SSOUT") {
                SetBit(s->flags, 0x8, k.text == "SYSOUT");
                if (k.text != "SYSOUT") CopyFixed(s->ssout, sizeof s->ssout, k.text);
            }
        }
    });
}

// Lays the switches and then the keywords over the defaults, so DirectoryDefaults must have run
// before. A LIB, FORMLIB or FILELIB keyword replaces the whole list gathered from -I, -m or -f
// instead of adding to it. May throw bad_alloc, hence the calls through Guard.
static void Directory(const char* text, DirectoryOptionStruct* s) {
    Switches sw = ReadSwitches(text, kG5);
    struct {
        const char* sw;
        char** field;
        uint32_t bit;
    } sws[] = {{"dd", &s->testFolder, 0x1},
               {"do", &s->objectFolder, 0x2},
               {"I", &s->lib, 0x4},
               {"m", &s->formLib, 0x8},
               {"f", &s->fileLib, 0x20}};
    for (auto& x : sws) {
        if (!sw.values.count(x.sw)) continue;
        Replace(x.field, sw.values[x.sw]);
        s->flags |= x.bit;
    }
    if (sw.wc.empty()) return;
    // A TEST folder given by keyword counts unless a later NOTEST cancels
    // it; a folder of the -dd switch stays either way.
    // A later TEST or OBJECT replaces the earlier one's folder, a bare one
    // with none.
    const Keyword* test = nullptr;
    const Keyword* object = nullptr;
    // test and object point into this vector, so it must stay unchanged until both texts are
    // copied below.
    const std::vector<Keyword> keywords = ReadKeywords(sw.wc, kG5);
    for (const Keyword& k : keywords) {
        const std::string& n = k.name;
        if (n == "NOTEST")
            test = nullptr;
        else if (n == "TEST") {
            test = k.text.empty() ? nullptr : &k;
        } else if (n == "OBJECT") {
            object = k.text.empty() ? nullptr : &k;
        } else if (n == "LIB") {
            Replace(&s->lib, k.text);
            s->flags |= 0x4;
        } else if (n == "FORMLIB") {
            Replace(&s->formLib, k.text);
            s->flags |= 0x8;
        } else if (n == "FILELIB") {
            Replace(&s->fileLib, k.text);
            s->flags |= 0x20;
        } else if (n == "FORMEXT") {
            // None stands for an empty list. The bit is set all the same, so the builder can write
            // FORMEXT(None) and the empty list is not taken for the default.
            CopyFixed(s->formExt, sizeof s->formExt, k.text == "None" ? "" : k.text);
            s->flags |= 0x10;
        } else if (n == "FILEEXT") {
            CopyFixed(s->fileExt, sizeof s->fileExt, k.text == "None" ? "" : k.text);
            s->flags |= 0x40;
        }
    }
    // The copy waits until here because an earlier Replace would already have freed the -dd folder
    // that a NOTEST has to leave in place.
    if (test) {
        Replace(&s->testFolder, test->text);
        s->flags |= 0x1;
    }
    if (object) {
        Replace(&s->objectFolder, object->text);
        s->flags |= 0x2;
    }
}

static void DirectoryDefaults(DirectoryOptionStruct* s) {
    // Clears the seven bits in use, 0x1 to 0x40. The folder fields are freed next, so they must be
    // null or HeapText blocks on entry. formExt and fileExt get their default lists while their
    // bits stay clear: a clear bit means the default, not an empty list.
    s->flags = 0xFFFFFF80;
    for (char** p : {&s->testFolder, &s->objectFolder, &s->lib, &s->formLib, &s->fileLib}) {
        FreeText(*p);
        *p = nullptr;
    }
    CopyFixed(s->formExt, sizeof s->formExt, "PMD,SMD");
    CopyFixed(s->fileExt, sizeof s->fileExt, "FFD");
}

int szOptionsToCompile5Struct(const char* text, DirectoryOptionStruct* s) {
    DirectoryDefaults(s);
    return Guard([&] { Directory(text, s); });
}

// Like szOptionsToCompile5Struct, with the environment as a layer between the defaults and the
// option text. Directory runs last, so a FORMEXT or FILEEXT keyword overrides the variable.
int szOptionsToCompile5StructEx(const char* text, DirectoryOptionStruct* s, int fromEnvironment) {
    DirectoryDefaults(s);
    if (fromEnvironment) {
        struct {
            const char* var;
            const char* def;
            char* field;
            size_t size;
            uint32_t bit;
        } envs[] = {{"SMED_SUFFIX", "PMD,SMD", s->formExt, sizeof s->formExt, 0x10},
                    {"FFD_SUFFIX", "FFD", s->fileExt, sizeof s->fileExt, 0x40}};
        for (auto& e : envs) {
            // A value that equals the default without regard to case, such as ffd, counts as not
            // set: the bit stays clear and the builder writes no keyword for it.
            const char* v = std::getenv(e.var);
            // A value longer than the field holds is not taken (the default
            // stays), as a too long FORMEXT or FILEEXT keyword is not.
            if (!v || strcasecmp(v, e.def) == 0 || std::strlen(v) > e.size - 1) continue;
            const std::string value = v;
            CopyFixed(e.field, e.size, value == "None" ? "" : value);
            s->flags |= e.bit;
        }
    }
    return Guard([&] { Directory(text, s); });
}

// Building uses the structure up: print and iText are freed and set to null once copied, while
// 0x80 and 0x100 stay in flags, so a second build would write -P and -i without their texts.
int Compile1StructToszOptions(AllOptionStruct* s, char** out) try {
    std::string items, tail;
    uint32_t f = s->flags;
    // MAIN, DLOAD and OPTIMIZE go out as keywords because the parser takes these three from the
    // -WC list alone as soon as there is one. OBJECT is on by default, so only its absence is
    // written.
    if (f & 0x1) items += "MAIN,";
    if (f & 0x2) items += "DLOAD,";
    if (!(f & 0x4)) items += "NOOBJECT,";
    if (f & 0x8) items += "OPTIMIZE,";
    // Holds the longest 64-bit number: TRACE( with 20 characters, the closing "),", and the zero
    // make 29 bytes.
    char buf[32];
    if (f & 0x10) {
        std::snprintf(buf, sizeof buf, "CHECK(%ld),", static_cast<long>(s->checkCount));
        items += buf;
    }
    if (f & 0x20) {
        std::snprintf(buf, sizeof buf, "TRACE(%ld),", static_cast<long>(s->traceCount));
        items += buf;
    }
    if (f & 0x40) items += "TEST,";
    // As switches these texts may hold a ")", which would end a PRINT(...) early.
    if (f & 0x80) tail += std::string(" -P") + (s->print ? s->print : "");
    if (f & 0x100) tail += std::string(" -i") + (s->iText ? s->iText : "");
    FreeText(s->print);
    FreeText(s->iText);
    s->print = s->iText = nullptr;
    return Hand(items, tail, out);
} catch (const std::bad_alloc&) {
    return kNoMemory;
}

int Compile2StructToszOptions(CompileListOptionStruct* s, char** out) try {
    std::string items;
    uint32_t f = s->flags;
    // Level 1 (I) is the default and is left out. The same holds throughout: an option at its
    // default adds nothing, and one that is on by default, such as NUMBER, shows up only in its
    // negative form.
    if ((f & 3) == 2) items += "FLAG(W),";
    if ((f & 3) == 3) items += "FLAG(E),";
    char buf[32];
    if (f & 0x4) {
        std::snprintf(buf, sizeof buf, "LINECOUNT(%d),", s->lineCount);
        items += buf;
    }
    if (f & 0x8) {
        std::snprintf(buf, sizeof buf, "LINESIZE(%d),", s->lineSize);
        items += buf;
    }
    if (!(f & 0x10)) items += "NONUMBER,";
    if (f & 0x20) items += "MESSAGE,";
    if (f & 0x40) items += "SOURCE,";
    if (f & 0x80) items += "COPY,";
    // 68 is tested first and wins should both level bits be set; the parser sets at most one of
    // them.
    const char* level = (f & 0x100) ? "68" : (f & 0x200) ? "74" : nullptr;
    if (level && (f & 0x400))
        items += std::string("CONF(") + level + ",OBS),";
    else if (level)
        items += std::string("CONF(") + level + "),";
    else if (f & 0x400)
        items += "CONF(OBS),";
    return Hand(items, "", out);
} catch (const std::bad_alloc&) {
    return kNoMemory;
}

int Compile3StructToszOptions(InterpretOptionStruct* s, char** out) try {
    std::string items;
    uint32_t f = s->flags;
    if ((f & 3) == 1) items += "LANGLVL(68),";
    if ((f & 3) == 2) items += "LANGLVL(74),";
    if (!(f & 0x4)) items += "APOST,";
    // Indexed by the stored RSV number. 1 is ALL, the default, and writes nothing, as does 0.
    // Three bits can also hold 6 and 7, which the r < 6 test keeps off the table.
    const char* rsv[] = {nullptr, nullptr, "V111", "V112", "VSR2", "VSR3"};
    uint32_t r = (f >> 3) & 7;
    if (r < 6 && rsv[r]) items += std::string("RSV(") + rsv[r] + "),";
    if (!(f & 0x40)) items += "NCW(SYS),";
    uint32_t std1 = (f >> 7) & 3;
    if (std1 == 1) items += "STD1(ASCII),";
    if (std1 == 3) items += "STD1(JIS2),";
    // base is the VAR bit of a group, with FIX and FREE in the next two bits: for lib, 0x1000 << 2
    // = 0x4000 reads as FREE. With neither bit set the form counts as VAR.
    auto form = [](uint32_t bits, uint32_t base) -> const char* {
        if (bits & (base << 1)) return "FIX";
        if (bits & (base << 2)) return "FREE";
        return "VAR";
    };
    std::string src = form(f, 0x200), lib = form(f, 0x1000);
    // Both forms are written as soon as one is not VAR, since a single word would be read back for
    // both.
    if (!(src == "VAR" && lib == "VAR")) items += "SRF(" + src + "," + lib + "),";
    if (f & 0x20000) {
        items += "FLAGSW(SIA),";
    } else if (f & 0x10000) {
        std::vector<std::string> w;
        uint32_t level = (f >> 18) & 3;
        if (level) w.push_back(level == 1 ? "STDM" : level == 2 ? "STDI" : "STDH");
        if (f & 0x100000) w.push_back("RPW");
        if (f & 0x200000) w.push_back("OBS");
        // With no word to name, the keyword is left out: the parser would refuse FLAGSW().
        if (!w.empty()) {
            std::string t = "FLAGSW(";
            for (size_t i = 0; i < w.size(); ++i) t += (i ? "," : "") + w[i];
            items += t + "),";
        }
    }
    if (!(f & 0x400000)) items += "NOZWB,";
    if (!(f & 0x800000)) items += "NOALPHAL,";
    if (!(f & 0x1000000)) items += "NOSDS,";
    if (f & 0x2000000)
        items +=
            std::string("CURRENCY(") + std::string(s->currency, strnlen(s->currency, 4)) + "),";
    if (!(f & 0x4000000)) items += "TAB(4),";
    return Hand(items, "", out);
} catch (const std::bad_alloc&) {
    return kNoMemory;
}

int Compile4StructToszOptions(ExecuteOptionStruct* s, char** out) try {
    std::string items;
    if (s->flags & 0x1) items += "EQUALS,";
    if (s->flags & 0x2) items += "TRUNC,";
    // Written only while the bit is clear, that is for a name other than SYSIN. strnlen ends the
    // read after 12 bytes even if no zero is found.
    if (!(s->flags & 0x4)) items += "SSIN(" + std::string(s->ssin, strnlen(s->ssin, 12)) + "),";
    if (!(s->flags & 0x8)) items += "SSOUT(" + std::string(s->ssout, strnlen(s->ssout, 12)) + "),";
    return Hand(items, "", out);
} catch (const std::bad_alloc&) {
    return kNoMemory;
}

int Compile5StructToszOptions(DirectoryOptionStruct* s, char** out) try {
    std::string items, tail;
    uint32_t f = s->flags;
    auto text = [](const char* p) { return std::string(p ? p : ""); };
    // Turns an empty list back into None, the counterpart of Directory, because Accept refuses
    // FORMEXT() and FILEEXT().
    auto ext = [](const char* p, size_t n) {
        std::string t(p, strnlen(p, n));
        return t.empty() ? std::string("None") : t;
    };
    if (f & 0x10) items += "FORMEXT(" + ext(s->formExt, sizeof s->formExt) + "),";
    // A folder list holding ")" would end its keyword early: it is written
    // as switches instead, one per folder, so it reads back as it was.
    std::string switches;
    auto folders = [&](const char* keyword, const char* sw, const char* p) {
        std::string t = text(p);
        if (t.find(')') == std::string::npos) {
            items += std::string(keyword) + "(" + t + "),";
            return;
        }
        size_t start = 0;
        // "a(1);;b" with the switch m adds " -ma(1) -mb". Empty entries are skipped, and
        // ReadSwitches joins the folders with ";" again. At the last entry e is t.size(), so start
        // moves past it and the loop ends.
        while (start <= t.size()) {
            size_t e = t.find(';', start);
            if (e == std::string::npos) e = t.size();
            if (e > start) switches += std::string(" -") + sw + t.substr(start, e - start);
            start = e + 1;
        }
    };
    if (f & 0x8) folders("FORMLIB", "m", s->formLib);
    if (f & 0x4) folders("LIB", "I", s->lib);
    if (f & 0x40) items += "FILEEXT(" + ext(s->fileExt, sizeof s->fileExt) + "),";
    if (f & 0x20) folders("FILELIB", "f", s->fileLib);
    tail += switches;
    // Written as switches, these two folders may hold a ")" without being cut.
    if (f & 0x1) tail += " -dd" + text(s->testFolder);
    if (f & 0x2) tail += " -do" + text(s->objectFolder);
    // Frees the folders only after their texts are copied. The flags keep their bits, so the
    // structure needs a new parse before it is built from again.
    for (char** p : {&s->testFolder, &s->objectFolder, &s->lib, &s->formLib, &s->fileLib}) {
        FreeText(*p);
        *p = nullptr;
    }
    return Hand(items, tail, out);
} catch (const std::bad_alloc&) {
    return kNoMemory;
}

}  // extern "C"
