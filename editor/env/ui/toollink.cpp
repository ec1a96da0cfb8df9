#include "env/toollink.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "editor/fileutil.h"
#include "platform/module.h"
#include "toolmsg/entrynames.h"

namespace editor {

namespace {

using MessageId = void*;
using FileSpec = void*;
using Handler = int (*)();

// Every entry point is required; they are looked up in the library's order.
using toolmsg::kEntryCount;
using toolmsg::kEntryNames;
using enum toolmsg::Entry;

// The manager's tool class: commands from anyone else are not obeyed.
constexpr char kManagerClass[] = "RMMANAGER";

struct Link {
    std::unique_ptr<plat::Module> library;
    void* entries[kEntryCount] = {};
    char toolClass[16] = "";
    ToolLinkHost host;
    bool linked = false;
    bool called = false;
};

Link& L() {
    static Link link;
    return link;
}

template <class F>
F Fn(int entry) {
    return reinterpret_cast<F>(L().entries[entry]);
}

// After a failed call: the error number and its text are fetched, not shown.
void DropError() {
    const int number = Fn<int (*)(int)>(kGetErrorNo)(1);
    Fn<const char* (*)(int)>(kGetErrorMsg)(number);
}

FileSpec AnyFile() {
    return Fn<FileSpec (*)(const char*, int)>(kGetFilespec)("*", 0);
}

// Sends a new message of the editor's class (state: a STATUS text or null).
bool Send(const char* command, const char* state) {
    auto make = Fn<MessageId (*)(int, const char*, const char*, FileSpec, ...)>(kMakeMessageId);
    MessageId id = state ? make(1, L().toolClass, command, AnyFile(), state, nullptr)
                         : make(1, L().toolClass, command, AnyFile(), nullptr);
    if (id == nullptr || Fn<int (*)(MessageId)>(kSend)(id) != 0) {
        DropError();
        return false;
    }
    return true;
}

// The file specification of the message being handled.
FileSpec TakeFilespec() {
    FileSpec spec = Fn<FileSpec (*)()>(kGetMsgFilespec)();
    Fn<const char* (*)(FileSpec)>(kFilespecToPathName)(spec);
    return spec;
}

void Answer(const char* command, FileSpec spec) {
    auto answer = Fn<MessageId (*)(int, const char*, const char*, FileSpec, ...)>(kGetMessageId);
    MessageId id = answer(1, L().toolClass, command, spec, nullptr);
    if (id == nullptr || Fn<int (*)(MessageId)>(kSend)(id) != 0) DropError();
}

int OnToolStart() {
    Answer("START", TakeFilespec());
    return 1;
}

int OnToolStop() {
    FileSpec spec = TakeFilespec();
    const char* sender = Fn<const char* (*)()>(kGetSenderToolClass)();
    if (sender == nullptr || std::strcmp(sender, kManagerClass) != 0) return 0;
    const Link& l = L();
    if (l.host.stopAllowed && *l.host.stopAllowed == 1) {
        Answer("STOP", spec);
        // Closes as if the user closed the window (its save question included).
        if (QWidget* window = l.host.mainWindow ? l.host.mainWindow() : nullptr)
            QMetaObject::invokeMethod(window, "close", Qt::QueuedConnection);
    } else {
        Answer("BUSY", spec);
    }
    return 1;
}

// NORMALIZE, MINIMIZE and MAXIMIZE by the show state they ask for (1 normal,
// 2 minimised, 3 maximised); no answer when the window cannot be brought to
// the front.
constexpr const char* kWindowCommands[] = {"", "NORMALIZE", "MINIMIZE", "MAXIMIZE"};

template <int State>
int OnToolWindow() {
    QWidget* window = L().host.mainWindow ? L().host.mainWindow() : nullptr;
    if (!window) return 0;
    window->setWindowState(State == 2   ? Qt::WindowMinimized
                           : State == 3 ? Qt::WindowMaximized
                                        : Qt::WindowNoState);
    window->show();
    window->update();
    if (Fn<int (*)(void*, int, int)>(kSetForeground)(window, 1, 1) != 1) return 0;
    Answer(kWindowCommands[State], TakeFilespec());
    return 1;
}

const struct {
    const char* name;
    Handler handler;
} kCommands[] = {{"START", OnToolStart},
                 {"STOP", OnToolStop},
                 {kWindowCommands[1], OnToolWindow<1>},
                 {kWindowCommands[2], OnToolWindow<2>},
                 {kWindowCommands[3], OnToolWindow<3>}};

// Binds the entry points; false at the first one missing.
bool LoadToolManagerLibrary(const ToolEntryLookup& lookup) {
    Link& l = L();
    ToolEntryLookup find = lookup;
    if (!find) {
        char folder[260] = {};
        std::uint32_t size = sizeof folder;
        if (GetRegValue(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\Benchmoor\\", "QGX",
                        "Product_Directory", folder, &size) != 0)
            return false;
        std::string path = folder;
        if (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
        if (!l.library) l.library = std::make_unique<plat::Module>();
        if (!l.library->is_loaded() && !l.library->load("toolmsg.DLL", path)) return false;
        find = [&l](const char* name) { return l.library->symbol(name); };
    }
    for (int i = 0; i < kEntryCount; ++i) {
        l.entries[i] = find(kEntryNames[i]);
        if (!l.entries[i]) return false;
    }
    return true;
}

bool OpenToolManager() {
    Link& l = L();
    l.called = true;
    if (Fn<int (*)(const char*)>(kOpen)(l.toolClass) != 0) {
        DropError();
        return false;
    }
    return Send("STATUS", "STARTING");
}

bool RegisterToolCommands() {
    auto reg = Fn<int (*)(int, const char*, const char*, FileSpec, Handler)>(kRegister);
    for (const auto& c : kCommands) {
        if (reg(0, L().toolClass, c.name, AnyFile(), c.handler) != 0) {
            DropError();
            return false;
        }
    }
    if (Fn<int (*)()>(kReadyCondition)() != 0) {
        DropError();
        return false;
    }
    return Send("STATUS", "READY") && Send("START", nullptr);
}

}  // namespace

bool ToolManagerCalled() {
    return L().called;
}

int RegisterToolManager(const ToolLinkHost& host, const ToolEntryLookup& lookup) {
    Link& l = L();
    std::strcpy(l.toolClass, "DATA-KWRL");
    l.host = host;
    l.called = false;
    l.linked = LoadToolManagerLibrary(lookup) && OpenToolManager() && RegisterToolCommands();
    return l.linked ? 1 : 0;
}

int EndToolManager() {
    Link& l = L();
    if (!l.linked) return 0;
    auto unreg = Fn<int (*)(int, const char*, const char*, FileSpec)>(kUnregister);
    for (const auto& c : kCommands) unreg(0, l.toolClass, c.name, AnyFile());
    Send("STATUS", "NOTRUNNING");
    Send("STOP", nullptr);
    const int closed = Fn<int (*)()>(kClose)();
    l.linked = false;
    l.host = ToolLinkHost{};
    // The channel's objects that the close handed to the event loop for
    // deletion run the library's code when they go: delete them now, then
    // free the library.
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::fill(std::begin(l.entries), std::end(l.entries), nullptr);
    l.library.reset();
    return closed != 0 ? 1 : 0;
}

}  // namespace editor
