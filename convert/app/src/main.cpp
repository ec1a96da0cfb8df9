// recshift: the conversion program. With a batch option and a conversion file
// it converts without a window and ends with the batch status as exit code;
// the window program is not part of this build.
#include <cstdio>

#include "batch.h"
#include "hvcommon/message.h"

int main(int argc, char** argv) {
    recshift::CommandLine commandLine;
    commandLine.Parse(argc, argv);
    if (commandLine.batch) return recshift::BatchConvert(commandLine);
    std::fprintf(stderr,
                 "recshift: the window program is not built; run a conversion file in batch "
                 "with -B file.cif (or -X file.cif).\n");
    return 3;
}
