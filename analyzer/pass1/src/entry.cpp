// Entry points of pass 1, the options of a run and the worker that runs one
// analysis.
#include "pass1/entry.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "analyzer/host.h"
#include "analyzer/memory.h"
#include "analyzer/options.h"
#include "compopts/compopts.h"
#include "pass1.h"
#include "platform/codepage.h"

#define PASS1_EXPORT extern "C" __attribute__((visibility("default")))

namespace p1 {

namespace {

std::string TempFolder() {
    const char* t = std::getenv("TMPDIR");
    std::string f = t && *t ? t : "/tmp";
    if (f.size() > 1 && f.back() == '/') f.pop_back();
    return f;
}

// A new, empty temporary file "<tmp>/<prefix>XXXXXX"; empty on failure.
std::string MakeTempFile(const char* prefix) {
    std::string templ = TempFolder() + "/" + prefix + "XXXXXX";
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    int fd = mkstemp(buf.data());
    if (fd < 0) return {};
    if (close(fd) != 0) Fatal(2);
    return std::string(buf.data());
}

void DeleteIfExists(const std::string& path) {
    if (path.empty()) return;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return;
    if (std::fclose(f) != 0) Fatal(2);
    if (std::remove(path.c_str()) != 0) Fatal(2);
}

void FreeDirectoryTexts(DirectoryOptionStruct& d) {
    for (char** p : {&d.testFolder, &d.objectFolder, &d.lib, &d.formLib, &d.fileLib}) {
        ana::GlobalBlockFree(*p);
        *p = nullptr;
    }
}

std::string ReadOptionText(const std::string& profile, int* rc) {
    const std::string empty = "-WC,\"\"";
    std::FILE* in = std::fopen(profile.c_str(), "rb");
    if (!in) {
        *rc = 1;
        return {};
    }
    std::string data;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) data.append(chunk, got);
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        *rc = 2;
        return {};
    }
    size_t h = data.find("[Compile Options]");
    if (h == std::string::npos) return empty;
    size_t i = h + 17;
    size_t end = std::min(data.size(), i + 2048);
    while (i < end && data[i] != '-' && data[i] != '[') ++i;
    if (i >= end || data[i] != '-') return empty;
    // The next '[' that begins a character: the second byte of a double-byte
    // character (0x81 0x5B, the long-vowel mark, in a folder name) is none.
    size_t stop = i;
    while (stop < end && data[stop] != '[') {
        const auto lead = static_cast<unsigned char>(data[stop]);
        const auto trail = stop + 1 < end ? static_cast<unsigned char>(data[stop + 1]) : 0;
        const bool pair = plat::is_lead_byte(lead, plat::kCp932) && trail >= 0x40 &&
                          trail != 0x7F && trail <= 0xFC;
        stop += pair ? 2 : 1;
    }
    if (stop > end) stop = end;
    std::string text = data.substr(i, stop - i);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// Writes one folder-list file; false when it cannot be created.
bool WriteFolderList(const char* prefix, const char* folders, std::string* path) {
    *path = MakeTempFile(prefix);
    if (path->empty()) return false;
    std::FILE* f = ana::OpenWorkFile(path->c_str());
    if (!f) return false;
    std::string text = folders ? folders : "";
    size_t start = 0;
    bool ok = true;
    while (start <= text.size()) {
        size_t e = text.find(';', start);
        if (e == std::string::npos) e = text.size();
        std::string entry = text.substr(start, e - start);
        if (entry.size() > 1 && entry.back() == '/') entry.pop_back();
        if (!entry.empty()) {
            entry += "\r\n";
            ok = ok && std::fwrite(entry.data(), 1, entry.size(), f) == entry.size();
        }
        start = e + 1;
    }
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) Fatal(2);
    return true;
}

// 0 on success, else 1 profile not openable, 2 read failure, 4 compopts not
// loadable, 5 no memory, 6 entry missing or conversion failure, 7 folder
// list not creatable.
int ReadCompileOptions(const char* profile, std::string paths[3], InterpretOptionStruct* io,
                       DirectoryOptionStruct* dir) {
    std::string text = "-WC,\"\"";
    if (profile) {
        int rc = 0;
        text = ReadOptionText(profile, &rc);
        if (rc) return rc;
    }
    uint32_t status = 0;
    void* lib = ana::LoadAnalyzerLibrary(nullptr, "compopts.dll", &status);
    if (!lib) return 4;
    auto c3 = reinterpret_cast<Compile3Proc>(ana::ModuleSymbol(lib, "szOptionsToCompile3Struct"));
    auto c5 =
        reinterpret_cast<Compile5ExProc>(ana::ModuleSymbol(lib, "szOptionsToCompile5StructEx"));
    if (!c3 || !c5) {
        ana::ReleaseLibrary(lib);
        return 6;
    }
    io->caller = 0;
    dir->caller = 0;
    int r3 = c3(text.c_str(), io);
    int r5 = c5(text.c_str(), dir, 1);
    ana::ReleaseLibrary(lib);
    if (r3 == -2 || r5 == -2) return 5;
    if (r3 == -1 || r5 == -1) return 6;
    if ((dir->flags & 0x4) && !WriteFolderList("LIB", dir->lib, &paths[0])) return 7;
    if ((dir->flags & 0x8) && !WriteFolderList("FOM", dir->formLib, &paths[1])) return 7;
    if ((dir->flags & 0x20) && !WriteFolderList("FLE", dir->fileLib, &paths[2])) return 7;
    return 0;
}

std::string Key(const char* key, size_t size) {
    std::vector<char> buf(size);
    ana::GetOtherOption(R->opt.profile.empty() ? nullptr : R->opt.profile.c_str(), key, buf.data(),
                        size);
    return std::string(buf.data());
}

void DeriveSettings(const InterpretOptionStruct& io, const DirectoryOptionStruct& dir,
                    const std::string paths[3]) {
    Options& o = R->opt;
    o.oldLevel = Key("PARSERLEVEL", 8) == "V10L10A";
    if (!o.oldLevel) {
        o.errorFile = Key("ERRORFILE", 260);
        o.append = Key("ERRORFILEMODE", 7) == "Append";
        o.header = Key("HEADER", 3) != "No";
    }
    R->errorPathSet = !o.errorFile.empty();
    uint32_t f = io.flags;
    o.quote = (f & 0x4) != 0;
    o.programForm = (f & 0x400) ? 1 : (f & 0x800) ? 2 : 0;
    if (R->copyMode) o.programForm = 0;
    o.libraryForm = (f & 0x2000) ? 1 : (f & 0x4000) ? 2 : 0;
    o.alphal = (f & 0x800000) != 0;
    o.tabWidth = (f & 0x4000000) ? 8 : 4;
    o.currency = 0;
    if ((f & 0x2000000) && CurrencyClass(static_cast<unsigned char>(io.currency[0])) == 2) {
        o.currency = static_cast<unsigned char>(io.currency[0]);
    }
    if (dir.flags & 0x4) o.lib = ReadFolderList(paths[0]);
    if (dir.flags & 0x8) o.formLib = ReadFolderList(paths[1]);
    if (dir.flags & 0x20) o.fileLib = ReadFolderList(paths[2]);
    o.formExt = std::string(dir.formExt, strnlen(dir.formExt, sizeof dir.formExt));
    o.fileExt = std::string(dir.fileExt, strnlen(dir.fileExt, sizeof dir.fileExt));
    if (!o.profile.empty()) o.itemName = Key("ITEMNAME", 4) != "ANK";
    if (!o.oldLevel) {
        o.expand = Key("COPY", 5) != "No";
        std::string a = Key("ANALYZE", 5);
        o.analyze = a == "Data" ? 2 : a == "Proc" ? 1 : 0;
        o.euc = Key("CODE", 5) == "EUC";
    }
    o.unanlzSql = Key("UNANLZSQL", 4) == "SQL";
    R->alphal = o.alphal;
    R->currency = o.currency;
}

void CloseErrorList() {
    if (!R->errorStream) return;
    std::FILE* f = R->errorStream;
    R->errorStream = nullptr;
    if (R->block->statusRecord) R->block->statusRecord->errorListWritten = 1;
    if (std::fclose(f) != 0) Fatal(2);
}

void FreeRecord() {
    ana::PassStatusRecord*& rec = R->block->statusRecord;
    if (rec) {
        ana::GlobalBlockFree(rec);
        rec = nullptr;
    }
    R->recordMade = false;
}

void FreeOutside() {
    Outside& x = R->ext;
    ana::ReleaseLibrary(x.formrec);
    // The described-file loader keeps the blocks of the files it was asked
    // about: once used it is unloaded with this call, else it may stay.
    if (x.ffdCalled)
        ana::LetLibraryUnload(x.ffdloader);
    else
        ana::KeepLibraryLoaded(x.ffdloader);
    ana::ReleaseLibrary(x.ffdloader);
    x.formrec = x.ffdloader = nullptr;
    x.frreccr = nullptr;
    x.fivl = x.fiop = x.fird = x.fiss = x.ficl = x.ficn = nullptr;
}

// Loads srcconv for CODE=EUC; 0 or the status of the failure.
int LoadConversion() {
    Outside& x = R->ext;
    uint32_t st;
    x.srcconv = ana::LoadAnalyzerLibrary(nullptr, "srcconv.dll", &st);
    if (!x.srcconv) return 12;
    x.loadIconv = reinterpret_cast<LoadIconvFn>(ana::ModuleSymbol(x.srcconv, "LoadICONV"));
    x.freeIconv = reinterpret_cast<FreeIconvFn>(ana::ModuleSymbol(x.srcconv, "FreeICONV"));
    x.openConv = reinterpret_cast<OpenConvFn>(ana::ModuleSymbol(x.srcconv, "Open_FileConvert"));
    x.closeConv = reinterpret_cast<CloseConvFn>(ana::ModuleSymbol(x.srcconv, "Close_FileConvert"));
    x.fileConv = reinterpret_cast<FileConvFn>(ana::ModuleSymbol(x.srcconv, "FileConvert"));
    if (!x.loadIconv || !x.freeIconv || !x.openConv || !x.closeConv || !x.fileConv ||
        x.loadIconv(x.convArea) == 0) {
        ana::ReleaseLibrary(x.srcconv);
        x = Outside{};
        return 13;
    }
    if (x.openConv(&x.conv, 1) == -1) {
        x.freeIconv();
        ana::ReleaseLibrary(x.srcconv);
        x.srcconv = nullptr;
        x.fileConv = nullptr;
        return 13;
    }
    return 0;
}

void UnloadConversion() {
    Outside& x = R->ext;
    if (!x.srcconv) return;
    x.closeConv(&x.conv);
    x.freeIconv();
    ana::ReleaseLibrary(x.srcconv);
    x.srcconv = nullptr;
    x.fileConv = nullptr;
}

int Worker(const InterpretOptionStruct& io, const DirectoryOptionStruct& dir,
           const std::string paths[3]) {
    ana::AnalyzerPassBlock* b = R->block;
    DeriveSettings(io, dir, paths);
    auto* rec =
        static_cast<ana::PassStatusRecord*>(ana::GlobalBlockAlloc(sizeof(ana::PassStatusRecord)));
    if (!rec) Fatal(1);
    b->statusRecord = rec;
    R->recordMade = true;
    std::string source = b->source ? b->source : "";
    std::FILE* test = source.empty() ? nullptr : std::fopen(source.c_str(), "rb");
    if (!test) {
        ReportAt(source, 0, 9);
        SetStatus(3);
        CloseErrorList();
        FreeRecord();
        return 1;
    }
    std::fclose(test);
    PrepareOutsideBlocks();
    if (R->opt.euc) {
        int st = LoadConversion();
        if (st) {
            SetStatus(st);
            FreeRecord();
            return 1;
        }
    }
    if (R->errorPathSet && !R->opt.append) std::remove(R->opt.errorFile.c_str());
    R->libMode = LibMode::None;
    R->stack.push_back(NewSourceReader(source, 0, R->opt.programForm, 1));
    R->outKept.reserve(ana::kOutputBufferSize + 4096);
    if (b->markedSource) {
        R->out = ana::OpenWorkFile(b->markedSource);
        if (!R->out) Fatal(2);
        // OutText keeps the text back and writes it in large pieces: the
        // stream needs no buffer of its own.
        std::setvbuf(R->out, nullptr, _IONBF, 0);
    } else {
        R->out = stdout;
        R->outIsStdout = true;
    }
    WriteItem(*EnterRecord(source, 1, nullptr));
    int result = 0;
    Outside& x = R->ext;
    uint32_t st;
    x.formrec = ana::LoadAnalyzerLibrary(nullptr, "formrec.dll", &st);
    x.ffdloader = ana::LoadAnalyzerLibrary(nullptr, "ffdloader.dll", &st);
    bool loopOk = false;
    if (!x.formrec || !x.ffdloader) {
        if (!x.formrec) SetStatus(14);
        if (!x.ffdloader) SetStatus(16);
    } else {
        char folder[1024];
        x.ffdFolder = ana::GetAnalyzerDirectory(folder, sizeof folder) ? folder : "./";
        x.frreccr = reinterpret_cast<FrreccrProc>(ana::ModuleSymbol(x.formrec, "frreccr"));
        x.fivl = reinterpret_cast<FfdProc>(ana::ModuleSymbol(x.ffdloader, "c_fivlffd"));
        x.fiss = reinterpret_cast<FfdProc>(ana::ModuleSymbol(x.ffdloader, "c_fissffd"));
        x.fird = reinterpret_cast<FfdProc>(ana::ModuleSymbol(x.ffdloader, "c_firdffd"));
        x.fiop = reinterpret_cast<FfdProc>(ana::ModuleSymbol(x.ffdloader, "c_fiopffd"));
        x.ficn = reinterpret_cast<FfdProc>(ana::ModuleSymbol(x.ffdloader, "c_ficnffd"));
        x.ficl = reinterpret_cast<FfdProc>(ana::ModuleSymbol(x.ffdloader, "c_ficlffd"));
        if (!x.frreccr) {
            SetStatus(15);
        } else if (!x.fivl || !x.fiss || !x.fird || !x.fiop || !x.ficn || !x.ficl) {
            SetStatus(17);
        } else {
            JoinList joins;
            PairList pairs;
            R->replaceSet.clear();
            loopOk = StatementLoop(joins, pairs) == 1;
            if (!loopOk && R->ffdOpen && x.ficl) x.ficl(&x.ffd, &x.desc);
        }
    }
    FreeOutside();
    UnloadConversion();
    if (!WriteKeptText()) Fatal(2);
    std::FILE* out = R->out;
    R->out = nullptr;
    if (!R->outIsStdout) {
        if (std::fclose(out) != 0) Fatal(2);
    } else if (std::fflush(out) != 0) {
        Fatal(2);
    }
    while (!R->stack.empty()) {
        CloseSourceFile(*R->stack.back()->file);
        R->stack.pop_back();
    }
    CloseErrorList();
    if (loopOk && b->statusRecord) {
        b->statusRecord->currencyList = R->currencyList;
        R->currencyList = nullptr;
    } else if (R->currencyList) {
        ana::FreeCurrencyList(R->currencyList);
        R->currencyList = nullptr;
        FreeRecord();
    }
    result = loopOk ? 0 : 1;
    return result;
}

// Releases what a run left open after a fatal error.
void AbandonRun() {
    // What the run put out stays written (a failed write is of no more use
    // to report).
    if (R->out) WriteKeptText();
    if (R->out && !R->outIsStdout) std::fclose(R->out);
    R->out = nullptr;
    if (R->errorStream) {
        std::fclose(R->errorStream);
        R->errorStream = nullptr;
    }
    for (auto& r : R->stack) {
        if (r->file->handle && !r->file->fromStdin) std::fclose(r->file->handle);
        r->file->handle = nullptr;
    }
    R->stack.clear();
    FreeOutside();
    if (R->ext.srcconv) {
        // The conversion was opened when the library stands loaded.
        R->ext.closeConv(&R->ext.conv);
        R->ext.freeIconv();
        ana::ReleaseLibrary(R->ext.srcconv);
        R->ext.srcconv = nullptr;
    }
    if (R->currencyList) ana::FreeCurrencyList(R->currencyList);
    R->currencyList = nullptr;
    // Only a record this call made is freed: a record of an earlier run,
    // still in the field when the call failed before its worker began,
    // belongs to the caller.
    if (R->recordMade) FreeRecord();
}

// Runs `body` for one pass call with its own state and allocator; a fatal
// error shows its message and unwinds to here: result 1, status 3.
template <class F>
int Guarded(ana::AnalyzerPassBlock* b, F body) {
    if (!b) return 1;
    // Token records and the other small records of the run come from this
    // allocator; whatever is left in it goes in one sweep at the end.
    ana::AreaAllocator area(ana::BlockPolicy::Small);
    ana::AreaAllocator* savedArea = ana::CurrentAllocator();
    ana::SetCurrentAllocator(&area);
    UsePassOneFatalTexts();
    int result;
    {
        Run run;
        run.block = b;
        Run* saved = R;
        R = &run;
        try {
            result = body();
        } catch (const ana::AnalyzerFatalError&) {
            AbandonRun();
            b->status = 3;
            b->errorLine = R->lastMessageLine;
            result = 1;
        } catch (const std::bad_alloc&) {
            try {
                Fatal(1);
            } catch (const ana::AnalyzerFatalError&) {
            }
            AbandonRun();
            b->status = 3;
            result = 1;
        } catch (...) {
            // A broken internal structure: the analysis error text, never an
            // exception escaping into the caller.
            try {
                Fatal(0);
            } catch (const ana::AnalyzerFatalError&) {
            }
            AbandonRun();
            b->status = 3;
            result = 1;
        }
        // A run that ended in a fatal error leaves no half-written output.
        if (result == 1 && b->status == 3 && b->keep != 1 && b->markedSource) {
            std::remove(b->markedSource);
        }
        R = saved;
    }
    area.FreeAll();
    ana::SetCurrentAllocator(savedArea);
    return result;
}

int Pass1Body(ana::AnalyzerPassBlock* b, bool copyMode, const std::string& folder) {
    std::string paths[3];
    InterpretOptionStruct io{};
    DirectoryOptionStruct dir{};
    R->copyMode = copyMode;
    R->opt.profile = b->optionsProfile ? b->optionsProfile : "";
    int result;
    int rc = ReadCompileOptions(b->optionsProfile, paths, &io, &dir);
    auto cleanup = [&]() {
        FreeDirectoryTexts(dir);
        if (b->keep != 1) {
            for (auto& p : paths) DeleteIfExists(p);
        }
    };
    if (rc) {
        b->status = rc == 4 ? 10 : 11;
        result = 1;
    } else {
        if (copyMode) {
            R->sourceFolder = folder;
        } else if (b->source) {
            std::string s = b->source;
            size_t slash = s.rfind('/');
            if (slash != std::string::npos) R->sourceFolder = s.substr(0, slash == 0 ? 1 : slash);
        }
        b->statusRecord = nullptr;
        try {
            result = Worker(io, dir, paths);
        } catch (...) {
            cleanup();
            throw;
        }
        R->sourceFolder.clear();
    }
    cleanup();
    if (b->keep != 1 && result == 1 && b->markedSource) DeleteIfExists(b->markedSource);
    return result;
}

// COBOL literal of `text` with the quote character doubled inside it.
std::string Literal(const std::string& text, char quote) {
    std::string s(1, quote);
    for (char c : text) {
        s += c;
        if (c == quote) s += quote;
    }
    return s + quote;
}

// Writes `text` (an operand) after `head`, split in the middle when longer
// than `limit`, the second half on a continuation line.
std::string SplitOperand(const std::string& head, const std::string& operand, size_t limit,
                         char quote) {
    if (operand.size() <= limit) return "000000" + head + operand + "\r\n";
    // The first character boundary from which at most half of the
    // characters remain: a double-byte character is never cut.
    // A first byte before a byte that cannot stand second (a quote after a
    // UTF-8 name in the member's path) is a character of its own.
    std::vector<size_t> starts;
    for (size_t i = 0; i < operand.size(); i = plat::char_next(operand, i, plat::kCp932))
        starts.push_back(i);
    const size_t k = starts.size() - starts.size() / 2;
    size_t half = k < starts.size() ? starts[k] : operand.size();
    // Never split inside a doubled quote: the continuation must begin fresh.
    while (half > 1 && operand[half - 1] == quote) --half;
    return "000000" + head + operand.substr(0, half) + "\r\n" + "000000-    " + quote +
           operand.substr(half) + "\r\n";
}

int Pass1CopyBody(ana::AnalyzerPassBlock* b) {
    // A line end inside the member's path cannot stand in a COBOL literal:
    // such a member is not analysed rather than a wrong text generated.
    if (b->source && std::strpbrk(b->source, "\r\n")) {
        b->status = 3;
        b->errorLine = 0;
        return 1;
    }
    std::string gen = MakeTempFile("P1C");
    if (gen.empty()) Fatal(2);
    struct Remove {
        std::string path;
        ana::AnalyzerPassBlock* b;
        ~Remove() {
            if (b->keep != 1 && !path.empty()) std::remove(path.c_str());
        }
    } remover{gen, b};
    std::FILE* f = ana::OpenWorkFile(gen.c_str());
    if (!f) Fatal(2);
    std::string source = b->source ? b->source : "";
    size_t slash = source.rfind('/');
    std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    std::string idName = Literal(name, '\'') + ".";
    std::string text = "000000 IDENTIFICATION DIVISION.\r\n";
    text += SplitOperand(" PROGRAM-ID. ", idName, 200, '\'');
    text += "000000 ENVIRONMENT DIVISION.\r\n000000 DATA DIVISION.\r\n";
    text += "000000 WORKING-STORAGE SECTION.\r\n";
    // The COPY operand needs the quote option and the PASS1COPY key.
    std::string paths[3];
    InterpretOptionStruct io{};
    DirectoryOptionStruct dir{};
    R->opt.profile = b->optionsProfile ? b->optionsProfile : "";
    int rc = ReadCompileOptions(b->optionsProfile, paths, &io, &dir);
    FreeDirectoryTexts(dir);
    if (b->keep != 1) {
        for (auto& p : paths) DeleteIfExists(p);
    }
    if (rc) {
        // The lines written so far stay in the (kept) generated program.
        bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        ok = (std::fclose(f) == 0) && ok;
        if (!ok) Fatal(2);
        b->status = rc == 4 ? 10 : 11;
        return 1;
    }
    char quote = (io.flags & 0x4) ? '"' : '\'';
    std::string asFile = Key("PASS1COPY", 6);
    std::string operand = Literal(source, quote) + (asFile == "FILE" ? " OF RECSRC." : ".");
    text += SplitOperand("     COPY ", operand, 200, quote);
    text += "000000 PROCEDURE DIVISION.\r\n000000 DUMMY-SECTION.\r\n";
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) Fatal(2);
    std::string folder;
    if (slash != std::string::npos) folder = source.substr(0, slash == 0 ? 1 : slash);
    const char* saved = b->source;
    b->source = gen.c_str();
    int result;
    try {
        result = Pass1Body(b, true, folder);
    } catch (...) {
        b->source = saved;
        throw;
    }
    b->source = saved;
    return result;
}

}  // namespace

}  // namespace p1

PASS1_EXPORT int PASS1(ana::AnalyzerPassBlock* block) {
    return p1::Guarded(block, [&]() { return p1::Pass1Body(block, false, {}); });
}

PASS1_EXPORT int PASS1COPY(ana::AnalyzerPassBlock* block) {
    return p1::Guarded(block, [&]() { return p1::Pass1CopyBody(block); });
}

PASS1_EXPORT int WEP(uint32_t) {
    return 1;
}
