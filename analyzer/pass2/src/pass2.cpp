// The PASS2 entry point and one run of the syntax pass.
#include "pass2/pass2.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "analyzer/host.h"
#include "analyzer/memory.h"
#include "analyzer/options.h"
#include "compopts/compopts.h"
#include "pass2/grammar_counts.h"
#include "pass2/vocabulary.h"

namespace pass2 {

namespace {

RunState g_run;
lalr::ParserTableSet g_tables;

constexpr uint32_t kDefaultInterpretFlags = 0x05C0134F;
constexpr uint32_t kAlphalBit = 0x00800000;
constexpr int kMaxErrorRecords = 100;

const lalr::GrammarCounts kCounts{kGrammarRules, kGrammarStates, kGrammarNonterminals,
                                  kGrammarTableEntries, kGrammarFinalState};

std::string OtherOption(const char* profile, const char* key) {
    char buf[520];
    ana::GetOtherOption(profile, key, buf, sizeof buf);
    buf[sizeof buf - 1] = '\0';
    return buf;
}

// The text of the "[Compile Options]" option line, or empty with `rc` set.
std::string ReadOptionLine(const char* profile, int* rc) {
    std::FILE* f = std::fopen(profile, "r");
    if (!f) {
        *rc = 1;
        return {};
    }
    char line[1024];
    bool inSection = false;
    std::string found;
    *rc = 3;
    while (std::fgets(line, sizeof line, f)) {
        const char* p = SkipBlanks(line);
        if (!inSection) {
            if (std::strncmp(p, "[Compile Options]", 17) == 0) inSection = true;
            continue;
        }
        if (std::strncmp(p, "-WC", 3) == 0) {
            found = p;
            *rc = 0;
            break;
        }
    }
    if (*rc == 3 && std::ferror(f)) *rc = 2;
    std::fclose(f);
    return found;
}

}  // namespace

RunState& Run() {
    return g_run;
}

const lalr::ParserTableSet& GrammarTables() {
    return g_tables;
}

int LoadGrammarTables(const std::string& folder) {
    g_tables.Load(folder, 20, kCounts);
    return g_tables.Missing();
}

int AttachLibrary() {
    if (!g_tables.Missing()) return 0;
    char folder[512] = {};
    if (ana::GetAnalyzerDirectory(folder, sizeof folder) == 0) return 1;
    return LoadGrammarTables(folder);
}

void DetachLibrary() {
    g_tables.Free();
}

const char* SkipBlanks(const char* text) {
    while (*text == ' ' || *text == '\t') ++text;
    return text;
}

int ReadCompileOptions(void* interpret, const char* profile) {
    auto* io = static_cast<InterpretOptionStruct*>(interpret);
    if (io) {
        io->caller = 0;
        io->flags = kDefaultInterpretFlags;
        std::memcpy(io->currency, "\\", 2);
    }
    if (!profile) return 0;
    int rc = 0;
    std::string text = ReadOptionLine(profile, &rc);
    if (rc != 0) return rc;
    uint32_t status = 0;
    void* lib = ana::LoadAnalyzerLibrary(nullptr, "compopts.dll", &status);
    if (!lib) return 4;
    using Compile3 = int (*)(const char*, InterpretOptionStruct*);
    auto c3 = reinterpret_cast<Compile3>(ana::ModuleSymbol(lib, "szOptionsToCompile3Struct"));
    int r = c3 && io ? c3(text.c_str(), io) : -1;
    ana::ReleaseLibrary(lib);
    if (r == -2) return 5;
    if (r < 0) return 6;
    return 0;
}

int32_t NextToken(lalr::ParserValue* value) {
    RunState& run = g_run;
    Token* t = NextLexerToken(run.lexer);
    run.current = t;
    if (!t) {
        *value = nullptr;
        return -1;
    }
    *value = AppendToChain(run.chain, t);
    return t->code;
}

// Pass 1 wraps a lone copy member into a program of its own: the marked
// source then starts with that program, not with the source the block names.
bool LoneMember(const RunState& run) {
    const char* main = run.lexer ? run.lexer->reader->mainName : nullptr;
    return run.block && run.block->source && main && std::strcmp(main, run.block->source) != 0;
}

int ReportSyntaxError(const char* message) {
    RunState& run = g_run;
    std::FILE* out = run.out;
    const int32_t line = run.lexer ? run.lexer->startLine : 0;
    WriteText(out, message);
    WriteText(out, "\nerror in ");
    char buf[16];
    WriteText(out, IntToText(line, buf));
    WriteText(out, ": near ");
    if (run.current) WriteTokenNamed(run.current);
    WriteText(out, "\n");
    if (run.errorCount >= kMaxErrorRecords) return 1;
    uint32_t codeNo = 6;
    std::string word;
    if (run.current) {
        if (run.current->text) {
            codeNo = 5;
            word = ana::TextData(run.current->text);
        } else if (const char* name = TokenName(run.keywords, run.current->code)) {
            codeNo = 5;
            word = name;
        }
    }
    // A full parser stack is no fault of the word where it happened: the
    // list says the source nests too deeply, still naming that word.
    if (std::strcmp(message, lalr::kStackOverflowMessage) == 0) codeNo = ana::kErrorNestingTooDeep;
    // Before the first file marker no file is known: the list says "(null)".
    const char* file =
        run.lexer && run.lexer->reader->fileName ? run.lexer->reader->fileName : nullptr;
    int32_t fileLine = run.lexer ? run.lexer->reader->fileLine : 0;
    ana::ErrorRecord* rec =
        ana::NewErrorRecord(file, fileLine, codeNo, word.empty() ? nullptr : word.c_str(), nullptr);
    ana::AppendErrorRecord(&run.errorsFirst, &run.errorsLast, rec);
    ++run.errorCount;
    if (run.block) {
        run.block->status = 3;
        run.block->errorLine =
            run.lexer ? SourceLineOf(run.lexer->reader, line, LoneMember(run)) : line;
    }
    run.actionsOff = true;
    return 1;
}

int ParseMarkedSource() {
    lalr::ParserHooks hooks;
    hooks.next = [](void*, lalr::ParserValue* v) { return NextToken(v); };
    hooks.error = [](void*, const char* m) { ReportSyntaxError(m); };
    hooks.action = [](void*, int32_t rule, int32_t length, lalr::ParserValue* result,
                      lalr::ParserValue* top) {
        RunRuleAction(rule, length, result, top);
        return 0;
    };
    return lalr::ParseWithTables(g_tables.View(), hooks);
}

int RunPass2(ana::AnalyzerPassBlock* block) {
    RunState& run = g_run;
    run.block = block;
    block->status = 0;
    block->errorLine = 0;
    run.errorsFirst = run.errorsLast = nullptr;
    run.errorCount = 0;

    ana::TextResetPool(60);
    ResetCellPools();
    ClearTokenFreeList();
    InitSymbolTables();
    run.scopes = NewScopeStack(5021);
    run.nestingLevel = 0;
    run.subjects = NewCellStack();
    ResetEntryState();

    run.chain = NewCellQueue();
    run.keywords = GetKeywordTable();
    run.phrases = BuildPhraseTable(GetKeywordSequenceList());
    run.current = nullptr;

    run.lexer = CreateLexer(block->markedSource, run.keywords, run.phrases);
    const bool toStdout = block->tokenStream && std::strcmp(block->tokenStream, "..STDOUTPUT") == 0;
    if (toStdout) {
        run.out = stdout;
    } else {
        run.out = block->tokenStream ? ana::OpenWorkFile(block->tokenStream) : nullptr;
        if (!run.out) ana::AnalyzerFatal(2);
        run.outputCreated = true;
        // The token writer keeps its records back and writes them in large
        // pieces: the stream needs no buffer of its own.
        std::setvbuf(run.out, nullptr, _IONBF, 0);
    }
    ResetTokenWriter(run.out, run.keywords);
    struct Closer {
        RunState& run;
        bool toStdout;
        ~Closer() {
            if (run.lexer) DestroyLexer(run.lexer);
            run.lexer = nullptr;
            // Whole records kept back are written as they were before a
            // failure (a failed write here is of no more use to report).
            if (run.out) WriteKeptRecords();
            if (run.out && !toStdout) std::fclose(run.out);
            run.out = nullptr;
        }
    } closer{run, toStdout};

    run.actionsOff = false;
    ParseMarkedSource();
    WriteText(run.out, "end of parsing\n");
    if (!WriteKeptRecords()) ana::AnalyzerFatal(2);
    if (!toStdout) {
        bool ok = std::fflush(run.out) == 0 && !std::ferror(run.out);
        std::FILE* f = run.out;
        run.out = nullptr;
        if (std::fclose(f) != 0 || !ok) ana::AnalyzerFatal(2);
    } else {
        std::fflush(stdout);
    }
    return block->status != 0 ? 1 : 0;
}

namespace {

int32_t GuardedPass2(ana::AnalyzerPassBlock* block) {
    ana::SetFatalTexts(&ana::kPassTwoFatalTexts);
    auto area = std::make_unique<ana::AreaAllocator>(ana::BlockPolicy::Large);
    ana::AreaAllocator* previous = ana::CurrentAllocator();
    ana::SetCurrentAllocator(area.get());
    struct Restore {
        ana::AreaAllocator* previous;
        ~Restore() { ana::SetCurrentAllocator(previous); }
    } restore{previous};

    RunState& run = g_run;
    run = RunState{};
    const uint16_t errorListWritten =
        block->statusRecord ? block->statusRecord->errorListWritten : 0;
    const char* profile = block->optionsProfile;
    const bool oldInterface = OtherOption(profile, "PARSERLEVEL") == "V10L10A";
    bool failed = false;
    int result = 0;

    // A host that loaded the library without the suite's loader has not
    // attached it: load the tables now.
    if (g_tables.Missing()) AttachLibrary();
    try {
        if (g_tables.Missing()) {
            ana::ErrorRecord* rec =
                ana::NewErrorRecord(block->source ? block->source : "", 0, 3, nullptr, nullptr);
            ana::AppendErrorRecord(&run.errorsFirst, &run.errorsLast, rec);
            ++run.errorCount;
            failed = true;
        } else {
            run.procedureOnly = OtherOption(profile, "ANALYZE") == "Proc";
            InterpretOptionStruct io{};
            int rc = ReadCompileOptions(&io, profile);
            if (rc == 4) {
                block->status = 10;
                return 1;
            }
            if (rc != 0 && rc != 3) {
                block->status = 11;
                return 1;
            }
            run.alphal = (io.flags & kAlphalBit) != 0;
            failed = RunPass2(block) != 0;
        }
    } catch (const ana::AnalyzerFatalError& e) {
        // Memory, file access or a broken internal structure: the pass fails.
        block->status = static_cast<uint16_t>(e.code == 1 ? 1 : 3);
        failed = true;
    } catch (const std::bad_alloc&) {
        block->status = 1;
        failed = true;
    }

    // A failed run removes the stream it wrote; a stream it never created
    // (tables missing, marked source unreadable, standard output) is left
    // alone and does not hide the reason of the failure.
    if (failed && block->keep != 1 && run.outputCreated && block->tokenStream) {
        std::FILE* f = std::fopen(block->tokenStream, "r");
        if (f) {
            std::fclose(f);
            if (std::remove(block->tokenStream) != 0) block->status = 9999;
        } else {
            block->status = 9999;
        }
    }

    if (oldInterface) {
        result = failed ? 1 : 0;
    } else if (failed) {
        result = 1;
        if (block->status == 0) block->status = 3;
        std::string errorFile = OtherOption(profile, "ERRORFILE");
        if (!errorFile.empty()) {
            const bool header = !errorListWritten && OtherOption(profile, "HEADER") != "No";
            try {
                ana::WriteErrorList(errorFile.c_str(), "a", header, block->source, run.errorsFirst);
            } catch (const ana::AnalyzerFatalError&) {
            }
        }
    } else {
        block->status = 0;
        result = 0;
    }
    if ((errorListWritten || failed) && block->statusRecord)
        block->statusRecord->errorListWritten = 1;
    run = RunState{};
    return result;
}

}  // namespace

int32_t Pass2(ana::AnalyzerPassBlock* block) {
    if (!block) return 1;
    block->errorLine = 0;
    // Nothing may leave the C entry point: running out of memory before the
    // run is under way (the area allocator, the option texts) or while its
    // outcome is reported fails the call with status 1 like any other
    // shortage of memory.
    try {
        return GuardedPass2(block);
    } catch (const ana::AnalyzerFatalError& e) {
        block->status = static_cast<uint16_t>(e.code == 1 ? 1 : 3);
    } catch (...) {
        block->status = 1;
    }
    g_run = RunState{};
    return 1;
}

}  // namespace pass2
