/*
 * Links the program to a messaging library loaded at run time and answers the remote commands that
 * arrive through it. One shared Link holds the library, its entry points, the main window and the
 * state flags; registration fills it and HVEndToolManager empties it. An incoming command runs a
 * handler without arguments, which reads the shared Link, acts on the window and sends an answer.
 * HVRegisterToolManager must succeed before HVEndToolManager has anything to close.
 */
#include "toolmgr.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstring>

#include "hvcommon/settings.h"
#include "platform/module.h"
#include "toolmsg/entrynames.h"

namespace recshift {

namespace {

using RMMSGID = void*;
using RMFILESPEC = void*;
using Handler = int (*)();

struct Link {
    plat::Module library;
    int (*open)(const char*) = nullptr;
    int (*close)() = nullptr;
    int (*reg)(int, const char*, const char*, RMFILESPEC, Handler) = nullptr;
    int (*unreg)(int, const char*, const char*, RMFILESPEC) = nullptr;
    int (*send)(RMMSGID) = nullptr;
    // The strings after the file specification end with a null pointer, so every call must pass
    // nullptr last.
    RMMSGID (*make)(int, const char*, const char*, RMFILESPEC, ...) = nullptr;
    int (*errorNo)(int) = nullptr;
    const char* (*errorMsg)(int) = nullptr;
    RMMSGID (*answer)(int, const char*, const char*, RMFILESPEC, ...) = nullptr;
    RMFILESPEC (*msgFilespec)() = nullptr;
    RMFILESPEC (*filespec)(const char*, int) = nullptr;
    const char* (*toPath)(RMFILESPEC) = nullptr;
    int (*ready)() = nullptr;
    int (*foreground)(void*, int, int) = nullptr;
    char toolClass[16] = "";
    bool called = false;  // a messaging call was made since the last registration
    QWidget* window = nullptr;
    // Off while the program is busy: the channel stays open, but window and stop commands are
    // refused. readyFlagSet is separate so that a busy program still counts as registered.
    bool readyFlag = false;
    bool readyFlagSet = false;  // registered: the channel is open
};

Link& L() {
    static Link link;
    return link;
}

// Fetches the pending error's number and text and discards both, so a messaging failure never
// reaches the user.
void DropError() {
    if (L().errorNo && L().errorMsg) L().errorMsg(L().errorNo(1));
}

bool HVSendToolStatus(const char* state) {
    RMMSGID m = L().make(1, L().toolClass, "STATUS", L().filespec("*", 0), state, nullptr);
    if (m == nullptr || L().send(m) != 0) {
        DropError();
        return false;
    }
    return true;
}

// The callers pass type 1 for a command carried out and 2 for one refused.
void Answer(int type, const char* command) {
    RMMSGID m = L().answer(type, L().toolClass, command, L().msgFilespec(), nullptr);
    if (m == nullptr || L().send(m) != 0) DropError();
}

void TakeFilespec() {
    L().toPath(L().msgFilespec());
}

int HVOnToolStart() {
    TakeFilespec();
    Answer(1, "START");
    return 1;
}

int HVOnToolStop() {
    TakeFilespec();
    if (L().readyFlag) {
        // Closes as if the user closed the window (the save question included).
        if (L().window) QMetaObject::invokeMethod(L().window, "close", Qt::QueuedConnection);
        // The close is queued, not run here, so the save question does not hold up this handler
        // before it answers.
        Answer(1, "STOP");
    } else {
        Answer(2, "STOP");
        HVSendToolStatus("BUSY");
    }
    return 1;
}

// The value of how is 1 for normal, 2 for minimized and 3 for maximized. A refusal also returns 1:
// the sender learns of it from the type 2 answer and the BUSY status.
int Show(const char* command, int how) {
    TakeFilespec();
    if (!L().readyFlag || L().window == nullptr) {
        Answer(2, command);
        HVSendToolStatus("BUSY");
        return 1;
    }
    QWidget* w = L().window;
    if (how == 1) w->showNormal();
    if (how == 2) w->showMinimized();
    if (how == 3) w->showMaximized();
    w->update();
    L().foreground(w, 1, 1);
    Answer(1, command);
    return 1;
}

int HVOnToolNormalize() {
    return Show("NORMALIZE", 1);
}
int HVOnToolMinimize() {
    return Show("MINIMIZE", 2);
}
int HVOnToolMaximize() {
    return Show("MAXIMIZE", 3);
}

struct Command {
    const char* name;
    Handler handler;
};
// Registration and unregistration both walk this table, so a command added here is covered by
// both.
constexpr Command kCommands[] = {{"START", HVOnToolStart},
                                 {"STOP", HVOnToolStop},
                                 {"NORMALIZE", HVOnToolNormalize},
                                 {"MINIMIZE", HVOnToolMinimize},
                                 {"MAXIMIZE", HVOnToolMaximize}};

// The pointer type comes from the field, so each field's signature in Link must match the
// library's function exactly.
template <class F>
bool Bind(F& f, toolmsg::Entry entry) {
    f = L().library.entry<F>(toolmsg::kEntryNames[entry]);
    return f != nullptr;
}

}  // namespace

bool HVToolManagerCalled() {
    return L().called;
}

int HVRegisterToolManager(QWidget* mainWindow) {
    Link& l = L();
    l.window = mainWindow;
    std::strcpy(l.toolClass, "DATA-KWHV");
    char folder[261] = "";
    if (HVRegGetString(HV_HKEY_LOCAL_MACHINE, "SOFTWARE\\Vantrel\\Benchmoor\\QGX",
                       "Product_Directory", folder, 260) <= 0) {
        return 0;
    }
    l.called = false;
    // A library still loaded from an earlier attempt is used again.
    if (!l.library.is_loaded() && !l.library.load("toolmsg.DLL", folder)) return 0;
    // Every entry point the link relies on (all but the last), in the
    // library's order.
    for (int entry = 0; entry <= toolmsg::kSetForeground; ++entry) {
        // All names are checked before the first pointer is bound, which is why the results of
        // Bind below can be ignored.
        if (l.library.symbol(toolmsg::kEntryNames[entry]) == nullptr) return 0;
    }
    Bind(l.open, toolmsg::kOpen);
    Bind(l.close, toolmsg::kClose);
    Bind(l.reg, toolmsg::kRegister);
    Bind(l.unreg, toolmsg::kUnregister);
    Bind(l.send, toolmsg::kSend);
    Bind(l.make, toolmsg::kMakeMessageId);
    Bind(l.errorNo, toolmsg::kGetErrorNo);
    Bind(l.errorMsg, toolmsg::kGetErrorMsg);
    Bind(l.answer, toolmsg::kGetMessageId);
    Bind(l.msgFilespec, toolmsg::kGetMsgFilespec);
    Bind(l.filespec, toolmsg::kGetFilespec);
    Bind(l.toPath, toolmsg::kFilespecToPathName);
    Bind(l.ready, toolmsg::kReadyCondition);
    Bind(l.foreground, toolmsg::kSetForeground);
    // Set just before the first call, so HVToolManagerCalled tells a library that could not be
    // used (false) from a messaging failure (true).
    l.called = true;
    if (l.open(l.toolClass) != 0) {
        DropError();
        return 0;
    }
    if (!HVSendToolStatus("STARTING")) return 0;
    for (const Command& c : kCommands) {
        if (l.reg(0, l.toolClass, c.name, l.filespec("*", 0), c.handler) != 0) {
            DropError();
            return 0;
        }
    }
    if (l.ready() != 0) {
        DropError();
        return 0;
    }
    if (!HVSendToolStatus("READY")) return 0;
    RMMSGID start = l.make(1, l.toolClass, "START", l.filespec("*", 0), nullptr);
    if (start == nullptr || l.send(start) != 0) {
        DropError();
        return 0;
    }
    l.readyFlag = true;
    l.readyFlagSet = true;
    return 1;
}

int HVEndToolManager() {
    Link& l = L();
    // Tests readyFlagSet, not readyFlag, so the channel is closed even while the program is busy.
    if (!l.library.is_loaded() || l.close == nullptr || !l.readyFlagSet) return 0;
    for (const Command& c : kCommands) l.unreg(0, l.toolClass, c.name, l.filespec("*", 0));
    HVSendToolStatus("NOTRUNNING");
    RMMSGID stop = l.make(1, l.toolClass, "STOP", l.filespec("*", 0), nullptr);
    if (stop != nullptr) l.send(stop);
    const int closed = l.close();
    l.readyFlag = false;
    l.readyFlagSet = false;
    l.window = nullptr;
    // The channel's objects that RMMsgClose handed to the event loop for
    // deletion run the library's code when they go: delete them now, then
    // free the library.
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // These pointers lead into the library and must not outlive it; the null tests here and in
    // DropError rely on the reset.
    l.open = nullptr;
    l.close = nullptr;
    l.reg = nullptr;
    l.unreg = nullptr;
    l.send = nullptr;
    l.make = nullptr;
    l.errorNo = nullptr;
    l.errorMsg = nullptr;
    l.answer = nullptr;
    l.msgFilespec = nullptr;
    l.filespec = nullptr;
    l.toPath = nullptr;
    l.ready = nullptr;
    l.foreground = nullptr;
    l.library.unload();
    return closed != 0 ? 1 : 0;
}

void HVSetToolReady(bool busy) {
    L().readyFlag = !busy;
}

}  // namespace recshift
