// cblcomp32 -i OPTIONS -M PROGRAM
// Analyses PROGRAM as the compile-options file OPTIONS says and writes its
// structure-analysis file; the listing goes to standard output. Exit code 0
// when the file was written, 8 otherwise.
#include <cstdio>
#include <cstring>
#include <string>

#include "cblcomp32/compile.h"

int main(int argc, char** argv) {
    std::string options, program;
    for (int i = 1; i < argc; ++i) {
        if ((std::strcmp(argv[i], "-i") == 0 || std::strcmp(argv[i], "-I") == 0) && i + 1 < argc)
            options = argv[++i];
        else if ((std::strcmp(argv[i], "-M") == 0 || std::strcmp(argv[i], "-m") == 0) &&
                 i + 1 < argc)
            program = argv[++i];
        else {
            std::printf("** ERROR: unknown argument %s\n", argv[i]);
            return 8;
        }
    }
    if (options.empty() || program.empty()) {
        std::printf("usage: cblcomp32 -i OPTIONS -M PROGRAM\n");
        return 8;
    }
    const int rc = cblcomp::Compile(options, program, stdout);
    std::fflush(stdout);
    return rc;
}
