// toolmgr: a tool manager for the shell (developer tool, not installed).
//
//   toolmgr [-w MILLISECONDS] TOOLCLASS COMMAND...
//
// Opens the manager's channel, sends each command to the tools open under
// TOOLCLASS in turn and waits (5000 ms by default) for the answer with the
// same command before sending the next. Every message that arrives from the
// tool class is printed as one line: tool class, command, type, data texts.
// Exit code: 0 every command was answered, 1 one was not answered in time,
// 2 a command could not be sent (no such tool running) or bad usage.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "toolmsg/toolmsg.h"

namespace {

std::string g_waitingFor;
bool g_answered = false;

int PrintMessage() {
    std::string line = std::string(RMMsgGetToolClass()) + " " + RMMsgGetCommand() + " " +
                       std::to_string(RMMsgGetMessageType());
    for (int i = 0; const char* data = RMMsgGetData(i); ++i) line += std::string(" ") + data;
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    if (g_waitingFor == RMMsgGetCommand()) g_answered = true;
    return 1;
}

int Usage() {
    std::fprintf(stderr, "usage: toolmgr [-w MILLISECONDS] TOOLCLASS COMMAND...\n");
    return 2;
}

// Runs the event loop for ms, or until done() holds.
template <class Done>
void Pump(int ms, Done done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int wait = 5000;
    int arg = 1;
    if (arg + 1 < argc && std::strcmp(argv[arg], "-w") == 0) {
        wait = std::atoi(argv[arg + 1]);
        arg += 2;
    }
    if (argc - arg < 2 || wait < 0) return Usage();
    const char* toolClass = argv[arg++];

    if (RMMsgOpen(RM_MANAGER_CLASS) != 0) {
        std::fprintf(stderr, "toolmgr: %s\n", RMMsgGetErrorMsg(RMMsgGetErrorNo(1)));
        return 2;
    }
    RMFILESPEC any = RMMsgGetFilespec("*", 0);
    RMMsgRegister(0, toolClass, "*", any, PrintMessage);
    int result = 0;
    for (; arg < argc && result == 0; ++arg) {
        g_waitingFor = argv[arg];
        g_answered = false;
        RMMSGID message = RMMakeMessageID(1, toolClass, argv[arg], any, nullptr);
        if (message == nullptr || RMMsgSend(message) != 0) {
            std::fprintf(stderr, "toolmgr: cannot send %s: %s\n", argv[arg],
                         RMMsgGetErrorMsg(RMMsgGetErrorNo(1)));
            result = 2;
            break;
        }
        Pump(wait, [] { return g_answered; });
        if (!g_answered) {
            std::fprintf(stderr, "toolmgr: no answer to %s\n", argv[arg]);
            result = 1;
        }
    }
    // What a tool sends right after its answer (a state) is printed too.
    if (result == 0) Pump(200, [] { return false; });
    RMMsgClose();
    return result;
}
