// recshift: the conversion program. With a batch option and a conversion file
// it converts without a main window and ends with the batch status as exit
// code; the window program is not part of this build.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "batch.h"

namespace {

// A window system to show the engine's progress window on.
bool HaveDisplay() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr ||
           std::getenv("QT_QPA_PLATFORM") != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    recshift::CommandLine commandLine;
    commandLine.Parse(argc, argv);
    if (commandLine.batch) {
        // -X shows the engine's progress window when there is a display to
        // show it on; otherwise it runs as -B does.
        std::unique_ptr<QApplication> app;
        if (!commandLine.noProgress && HaveDisplay()) app = std::make_unique<QApplication>(argc, argv);
        return recshift::BatchConvert(commandLine);
    }
    if (!commandLine.refused) {
        std::fprintf(stderr,
                     "recshift: the window program is not built; run a conversion file in batch "
                     "with -B file.cif (or -X file.cif).\n");
    }
    return 3;
}
