// Drives the record editor's tool-manager link from a test: toolmgr (built
// beside the test programs) sends one command to the class "DATA-KWRL"
// while this process serves its messages.
#pragma once

#include <QApplication>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/module.h"
#include "platform/process.h"

namespace edtest {

// The lines toolmgr printed (tool class, command, type, data); *exitCode:
// 0 answered, 1 no answer within waitMs.
inline std::string RunToolManager(const std::string& folder, const char* command, int waitMs,
                                  int* exitCode = nullptr) {
    plat::ProcessOptions options;
    options.stdout_file = folder + "/manager.txt";
    plat::Process process;
    if (plat::start_process({plat::program_folder() + "/toolmgr", "-w", std::to_string(waitMs),
                             "DATA-KWRL", command},
                            options, process) != 0)
        return "toolmgr could not be started";
    while (process.running()) QApplication::processEvents(QEventLoop::AllEvents, 20);
    process.wait();
    QApplication::processEvents();
    if (exitCode) *exitCode = process.exit_code();
    std::ifstream in(folder + "/manager.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace edtest
