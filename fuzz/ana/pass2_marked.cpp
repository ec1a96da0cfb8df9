// Fuzz target of the analyzer's pass 2: the input is a marked source as
// pass 1 writes it, parsed with the COBOL grammar's tables that the build
// generates beside the libraries, into a token stream in the scratch folder.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "analyzer/passblock.h"
#include "fuzz_scratch.h"
#include "pass2/entry.h"
#include "pass2/pass2.h"

namespace {

std::string g_marked, g_tokens;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::filesystem::path dir = fuzzana::MakeScratch("fuzz_pass2_");
    fuzzana::UseRegistry(dir, dir / "install");
    if (pass2::LoadGrammarTables(fuzzana::BinFolder().string() + "/") != 0) {
        std::fprintf(stderr, "fuzz: the parser tables cbtab20.tbl .. cbtab28.tbl are not in %s\n",
                     fuzzana::BinFolder().c_str());
        std::exit(2);
    }
    g_marked = (dir / "in.msf").string();
    g_tokens = (dir / "out.tok").string();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzana::WriteFile(g_marked, data, size);
    ana::AnalyzerPassBlock b{};
    b.source = "PROG.CBL";
    b.markedSource = g_marked.c_str();
    b.tokenStream = g_tokens.c_str();
    pass2::Pass2(&b);
    std::remove(g_tokens.c_str());
    return 0;
}
