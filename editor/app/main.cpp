// recbench, the record editor: recbench [data file].
#include <csignal>

#include "app.h"
#include "editor/messages.h"
#include "platform/qt_application.h"

int main(int argc, char** argv) {
    std::signal(SIGXFSZ, SIG_IGN);  // a file-size limit fails the write, with a message
    // Work an event was doing when memory ran out ends with the editor's
    // memory-shortage message; the program goes on.
    plat::GuardedApplication application(
        argc, argv, [] { editor::ShowMessage(nullptr, 73, -3, editor::kMessageError); });
    return recbench::RunProgram(argc, argv);
}
