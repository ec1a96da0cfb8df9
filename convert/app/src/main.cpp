// recshift: the conversion program. The command line is read first, before
// anything can show a box: with a batch option and a conversion file it
// converts without a main window and ends with the batch status as exit code;
// otherwise it opens its window on the named conversion file (in link mode
// with -L, the record editor's temporary job) or on a new job.
//
// The program itself carries the engine (which links no window toolkit) and
// loads none: a batch run without a window, and a refused command line, are
// done here. The windows (and -X with a display to show the progress window
// on) are in recshiftwin.so, loaded only then.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "batch.h"
#include "platform/module.h"
#include "window.h"

namespace {

// A window system to show the engine's progress window on.
bool HaveDisplay() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr ||
           std::getenv("QT_QPA_PLATFORM") != nullptr;
}

int RunWindows(int* argc, char** argv, const recshift::CommandLine& commandLine) {
    std::string error;
    plat::ModuleHandle library = plat::load_module("recshiftwin.so", {}, &error);
    auto entry = library != nullptr ? reinterpret_cast<RecshiftWindowMainFn>(
                                          plat::module_symbol(library, "RecshiftWindowMain"))
                                    : nullptr;
    if (entry == nullptr) {
        std::fprintf(stderr, "recshift: Cannot load the windows (recshiftwin.so): %s\n",
                     error.empty() ? "entry point missing" : error.c_str());
        return 3;
    }
    // Kept loaded: its objects live until the process ends.
    return entry(argc, argv, &commandLine);
}

}  // namespace

int main(int argc, char** argv) {
    // A file-size limit fails the write (EFBIG), which is reported like a
    // full disk and leaves the old output, rather than ending the program
    // without a word and with its temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    recshift::CommandLine commandLine;
    commandLine.Parse(argc, argv);
    // A refused command line has shown its usage: no run and no window, also
    // when a batch option follows the wrong one (it may have meant another
    // input or output).
    if (commandLine.refused) return 3;
    if (commandLine.batch) {
        // -X shows the engine's progress window when there is a display to
        // show it on; otherwise it runs as -B does.
        if (!commandLine.noProgress && HaveDisplay()) return RunWindows(&argc, argv, commandLine);
        return recshift::BatchConvert(commandLine);
    }
    return RunWindows(&argc, argv, commandLine);
}
