// The tool manager's message interface over per-user Unix sockets.
//
// Folder: $ORVANE_TOOLMSG_DIR, else $XDG_RUNTIME_DIR/orvane-toolmsg, else
// /tmp/orvane-toolmsg-<uid>; created with mode 0700 and refused unless it is
// a real folder owned by the user that nobody else may enter.
// Each open channel listens on the socket "<tool class>.<pid>" in it.
//
// One message per connection: the sender connects, writes, closes.
//   bytes 0-3  "RMM1"
//   bytes 4-7  uint32 little-endian: length of what follows (at most 65536)
//   then       int32 type; texts sender class, originator (the sender's
//              socket name), tool class, command, file pattern;
//              uint32 count of data texts (at most 64) and the texts;
//              the extra area as one more text.
//   A text is a uint32 little-endian length and that many bytes.
// The receiver takes the sender's user from the socket (SO_PEERCRED) and
// drops the message when it is not its own user.
#include "toolmsg/toolmsg.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "toolmsg_internal.h"

namespace toolmsg {

namespace {

// The receiver checks lengths and counts against these limits before it allocates anything for
// them.
constexpr uint32_t kMaxPayload = 65536;
constexpr uint32_t kMaxData = 64;
constexpr int kMaxExtra = 4096;
// Covers one whole message, header and payload together. Receiving runs on the channel's own
// thread, so this also bounds how long a slow sender can hold up the event loop.
constexpr int kReadTimeoutMs = 1000;

// Serves both directions. An outgoing message is allocated by MakeMessage and freed by RMMsgSend;
// an incoming one lives on the stack of OnReadable for as long as its handler runs.
struct Message {
    int32_t type = 0;
    std::string senderClass, originator, toolClass, command, filespec;
    std::vector<std::string> data;
    std::string extra;
    std::string replyTo;  // an answer: the socket it goes back to (not sent)
};

struct Registration {
    std::string toolClass, command, filespec;
    RMMSGHANDLER handler;
};

// The one channel of the process. There is no lock, so everything here belongs to the thread that
// opened the channel.
struct State {
    bool open = false;
    std::string toolClass;
    std::string folder;
    std::string socketName;
    int listenFd = -1;
    QSocketNotifier* notifier = nullptr;
    std::vector<Registration> registrations;
    // Set by Dispatch while a handler runs and null otherwise. It points at a message it does not
    // own.
    const Message* current = nullptr;
    std::string outExtra;
    // A successful RMMsgOpen resets this; the other calls leave an old error standing when they
    // succeed, so it means something only right after a failure.
    int lastError = RM_ERR_NONE;
    // Detail for the error text: the failed call with its errno text, the folder's path for
    // RM_ERR_FOLDER, or empty when memory ran out.
    std::string lastSystem;
    int foregroundMode = 1;
    // A negative value means the user reported by the socket counts.
    long peerUidOverride = -1;
    // Counts connections refused because of their user; malformed messages are not included.
    int dropped = 0;
    std::deque<std::string> filespecs;  // stable addresses for RMFILESPEC
};

State& S() {
    static State state;
    return state;
}

// Returns -1 so that functions with an int result can return it directly. For RM_ERR_SYSTEM it
// reads errno, so it must be called before any cleanup that could change errno.
int Fail(int error, const std::string& system = {}) {
    S().lastError = error;
    if (error == RM_ERR_SYSTEM) S().lastSystem = system + ": " + std::strerror(errno);
    return -1;
}

// Tool classes name sockets: letters, digits, '-' and '_' only.
bool ValidClass(const char* text) {
    // Since '.' and '/' are excluded, a class cannot lead out of the folder, and the dot before
    // the process number stays unambiguous.
    if (text == nullptr || *text == '\0' || std::strlen(text) > 64) return false;
    for (const char* p = text; *p; ++p) {
        char c = *p;
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

// A socket name "<class>.<pid>"; the pid through *pid.
bool ParseSocketName(const std::string& name, std::string* cls, long* pid) {
    // "editor.1234" splits into class "editor" and number 1234. A second dot would fall into the
    // class part and fail ValidClass.
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot + 1 >= name.size()) return false;
    std::string c = name.substr(0, dot);
    if (!ValidClass(c.c_str())) return false;
    long value = 0;
    for (size_t i = dot + 1; i < name.size(); ++i) {
        // The limit is tested before each further digit, so value never exceeds 1000000009 and
        // cannot overflow even a 32-bit long.
        if (name[i] < '0' || name[i] > '9' || value > 100000000) return false;
        value = value * 10 + (name[i] - '0');
    }
    if (cls) *cls = c;
    if (pid) *pid = value;
    return true;
}

std::string FolderPath() {
    // A variable that is set but empty counts as not set.
    if (const char* dir = std::getenv("ORVANE_TOOLMSG_DIR"); dir && *dir) return dir;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run)
        return std::string(run) + "/orvane-toolmsg";
    return "/tmp/orvane-toolmsg-" + std::to_string(getuid());
}

// The user's folder, made when missing and checked: a real folder (not a
// link), owned by the user, closed to everyone else.
bool SafeFolder(std::string* folder) {
    std::string path = FolderPath();
    // A folder that already exists is no error here; the checks below decide whether it may be
    // used.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        Fail(RM_ERR_SYSTEM, "mkdir " + path);
        return false;
    }
    struct stat st {};
    // lstat looks at the name itself, so a symbolic link fails the directory test even when it
    // leads to a proper folder.
    if (::lstat(path.c_str(), &st) != 0) {
        Fail(RM_ERR_SYSTEM, "lstat " + path);
        return false;
    }
    // The mask 077 picks the permission bits of group and others: mode 0750 leaves 050 and is
    // refused.
    if (!S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0) {
        S().lastError = RM_ERR_FOLDER;
        S().lastSystem = path;
        return false;
    }
    *folder = path;
    return true;
}

bool MakeAddress(const std::string& path, sockaddr_un* address) {
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    // The path and its closing zero must fit sun_path. A longer path is refused, because a
    // shortened one would name a different socket.
    if (path.size() >= sizeof address->sun_path) return false;
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

// ---- encoding ----------------------------------------------------------------

void PutU32(std::string& out, uint32_t v) {
    // Lowest byte first, whatever the machine's own order: 258 becomes 02 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}
void PutText(std::string& out, const std::string& text) {
    PutU32(out, static_cast<uint32_t>(text.size()));
    out += text;
}

// The payload is built first because its length goes in front of it. The order of the fields must
// stay the same as in Decode. replyTo is left out, as it only steers RMMsgSend.
std::string Encode(const Message& m) {
    std::string payload;
    PutU32(payload, static_cast<uint32_t>(m.type));
    for (const std::string* t :
         {&m.senderClass, &m.originator, &m.toolClass, &m.command, &m.filespec})
        PutText(payload, *t);
    PutU32(payload, static_cast<uint32_t>(m.data.size()));
    for (const auto& d : m.data) PutText(payload, d);
    PutText(payload, m.extra);
    std::string out = "RMM1";
    PutU32(out, static_cast<uint32_t>(payload.size()));
    return out + payload;
}

// A cursor over the payload that checks the remaining bytes before each read. It keeps a
// reference, so the string must outlive it.
class Reader {
  public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    bool U32(uint32_t* v) {
        // at_ never passes the end, so this subtraction cannot wrap. Comparing what is left, here
        // and in Text, also avoids adding an untested length to at_.
        if (bytes_.size() - at_ < 4) return false;
        *v = 0;
        for (int i = 3; i >= 0; --i) *v = *v << 8 | static_cast<unsigned char>(bytes_[at_ + i]);
        at_ += 4;
        return true;
    }
    bool Text(std::string* t) {
        uint32_t n = 0;
        if (!U32(&n) || bytes_.size() - at_ < n) return false;
        t->assign(bytes_, at_, n);
        at_ += n;
        return true;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

  private:
    const std::string& bytes_;
    size_t at_ = 0;
};

// On false the message may be partly filled and must not be used.
bool Decode(const std::string& payload, Message* m) {
    Reader r(payload);
    uint32_t type = 0, count = 0;
    if (!r.U32(&type)) return false;
    m->type = static_cast<int32_t>(type);
    for (std::string* t :
         {&m->senderClass, &m->originator, &m->toolClass, &m->command, &m->filespec})
        if (!r.Text(t)) return false;
    // The count is checked before the resize, so a false count cannot cause a large allocation.
    if (!r.U32(&count) || count > kMaxData) return false;
    m->data.resize(count);
    for (auto& d : m->data)
        if (!r.Text(&d)) return false;
    // Leftover bytes make the message invalid. The originator must have the form of a socket name,
    // because RMMsgGetMessageID takes it as the address of an answer and RMMsgSend appends it to
    // the folder's path.
    return r.Text(&m->extra) && r.AtEnd() && ParseSocketName(m->originator, nullptr, nullptr);
}

// Reads exactly n bytes within the deadline.
bool ReadAll(int fd, char* out, size_t n, std::chrono::steady_clock::time_point deadline) {
    size_t got = 0;
    while (got < n) {
        // The time left is worked out again in every round, so a sender that delivers single bytes
        // cannot stretch the deadline.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
        ssize_t r = ::read(fd, out + got, n - got);
        if (r < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // Zero means the sender closed early, which leaves the message incomplete.
        if (r <= 0) return false;
        got += static_cast<size_t>(r);
    }
    return true;
}

bool ReceiveOne(int fd, Message* m) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReadTimeoutMs);
    char head[8];
    if (!ReadAll(fd, head, sizeof head, deadline) || std::memcmp(head, "RMM1", 4) != 0)
        return false;
    uint32_t length = 0;
    // Reads the little-endian length from the highest byte down: 2C 01 00 00 gives 300.
    for (int i = 7; i >= 4; --i) length = length << 8 | static_cast<unsigned char>(head[i]);
    if (length > kMaxPayload) return false;
    std::string payload(length, '\0');
    if (!ReadAll(fd, payload.data(), length, deadline)) return false;
    return Decode(payload, m);
}

// ---- receiving ---------------------------------------------------------------

bool Covers(const std::string& registered, const std::string& value) {
    // "*" is special on the registered side alone; everything else is compared exactly. A message
    // whose file pattern is "*" therefore reaches only handlers registered for "*".
    return registered == "*" || registered == value;
}

// The first registration that matches, in the order they were made, gets the message, and the
// handler's return value is not used. With no match the message is discarded.
void Dispatch(const Message& m) {
    State& s = S();
    RMMSGHANDLER handler = nullptr;
    for (const auto& r : s.registrations) {
        if (Covers(r.toolClass, m.toolClass) && Covers(r.command, m.command) &&
            Covers(r.filespec, m.filespec)) {
            handler = r.handler;
            break;
        }
    }
    if (handler == nullptr) return;
    // A handler may run an event loop in which another message arrives. Restoring the earlier
    // pointer gives the outer handler its own message back.
    const Message* before = s.current;
    s.current = &m;
    handler();
    s.current = before;
}

// Runs when the listening socket has connections waiting and takes them all, one at a time. The
// sender's user is checked before a single byte is read.
void OnReadable() {
    State& s = S();
    for (;;) {
        int fd = ::accept4(s.listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) return;  // nothing more waiting (the socket does not block)
        ucred peer{};
        socklen_t size = sizeof peer;
        bool known = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0;
        long uid = s.peerUidOverride >= 0 ? s.peerUidOverride : static_cast<long>(peer.uid);
        Message m;
        // Only the user's own processes may send commands.
        if (!known || uid != static_cast<long>(getuid())) {
            ++s.dropped;
            ::close(fd);
            continue;
        }
        // The message is read in full and its connection closed before the handler runs, so a long
        // handler does not keep the sender's connection open.
        bool ok = ReceiveOne(fd, &m);
        ::close(fd);
        if (ok) Dispatch(m);
        if (!s.open) return;  // a handler closed the channel
    }
}

// ---- sending -----------------------------------------------------------------

// 0 sent; -1 with errno set.
int SendTo(const std::string& path, const std::string& bytes) {
    // Success means the bytes were handed to the socket. Whether the receiver accepts or handles
    // the message is not reported back.
    sockaddr_un address;
    if (!MakeAddress(path, &address)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // Limits how long a send may wait when the receiver does not read.
    timeval timeout{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // close may change errno, which the caller still needs for its error text.
        int e = errno;
        ::close(fd);
        errno = e;
        return -1;
    }
    size_t sent = 0;
    while (sent < bytes.size()) {
        // Without MSG_NOSIGNAL a receiver that has closed the connection would end this process
        // with SIGPIPE. A send may also take part of the bytes, hence the loop.
        ssize_t w = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            int e = errno;
            ::close(fd);
            errno = e;
            return -1;
        }
        sent += static_cast<size_t>(w);
    }
    ::close(fd);
    return 0;
}

// The sockets open under a tool class.
std::vector<std::string> SocketsOf(const std::string& cls) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(S().folder.c_str());
    if (dir == nullptr) return names;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name, c;
        long pid = 0;
        // Entries that are not socket names, "." and ".." among them, fail to parse and are passed
        // over.
        if (ParseSocketName(name, &c, &pid) && c == cls) names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// Removes the socket of a process that has ended without closing.
void RemoveIfStale(const std::string& name) {
    long pid = 0;
    // Signal 0 sends nothing and only tests whether the process exists. Only ESRCH proves it gone;
    // another failed send, such as a timeout, must not cost a living process its socket. A pid of
    // 0 is excluded because kill would take it as the caller's process group.
    if (ParseSocketName(name, nullptr, &pid) && pid > 0 &&
        ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
        ::unlink((S().folder + "/" + name).c_str());
    }
}

// Shared by new messages and answers. The result belongs to the caller until it is passed to
// RMMsgSend. A filespec must be a pointer this library gave out, since it is read as a
// std::string; null stands for any file.
Message* MakeMessage(int type, const char* toolClass, const char* command, RMFILESPEC filespec,
                     va_list texts) {
    State& s = S();
    if (!s.open) {
        Fail(RM_ERR_NOT_OPEN);
        return nullptr;
    }
    if (!ValidClass(toolClass) || command == nullptr || *command == '\0') {
        Fail(RM_ERR_ARGUMENT);
        return nullptr;
    }
    auto* m = new Message;
    m->type = type;
    m->senderClass = s.toolClass;
    m->originator = s.socketName;
    m->toolClass = toolClass;
    m->command = command;
    m->filespec = filespec ? *static_cast<const std::string*>(filespec) : std::string("*");
    // Stops at 64 texts even without a null pointer, which is also the most that Decode accepts.
    for (uint32_t i = 0; i < kMaxData; ++i) {
        const char* text = va_arg(texts, const char*);
        if (text == nullptr) break;
        m->data.emplace_back(text);
    }
    // Copied now, so a later RMMsgSetExtraArea does not alter a message already made.
    m->extra = s.outExtra;
    return m;
}

// Holds the text RMMsgGetErrorMsg returns, so that pointer is good until the next call of it.
std::string& Scratch() {
    static std::string text;
    return text;
}

}  // namespace

void SetPeerUidForTest(long uid) {
    S().peerUidOverride = uid;
}

int DroppedMessages() {
    return S().dropped;
}

}  // namespace toolmsg

using toolmsg::Fail;
using toolmsg::S;

extern "C" {

// Nothing is recorded in the state until the socket is listening, so a failed open leaves the
// channel closed and can be tried again.
int RMMsgOpen(const char* toolClass) try {
    auto& s = S();
    if (s.open) return Fail(RM_ERR_ALREADY_OPEN);
    if (!toolmsg::ValidClass(toolClass)) return Fail(RM_ERR_ARGUMENT);
    std::string folder;
    if (!toolmsg::SafeFolder(&folder)) return -1;
    std::string name = std::string(toolClass) + "." + std::to_string(getpid());
    std::string path = folder + "/" + name;
    sockaddr_un address;
    if (!toolmsg::MakeAddress(path, &address)) return Fail(RM_ERR_ARGUMENT);
    // The listening socket must not block: OnReadable accepts until nothing is left, and a
    // blocking accept would hang there.
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return Fail(RM_ERR_SYSTEM, "socket");
    ::unlink(path.c_str());  // left by an earlier process of this number
    // bind creates the socket file with a mode that depends on the umask. It is narrowed to the
    // user before listen lets anyone connect.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 16) != 0) {
        // Comes before the cleanup because it reads errno.
        Fail(RM_ERR_SYSTEM, "bind " + path);
        ::close(fd);
        ::unlink(path.c_str());
        return -1;
    }
    s.open = true;
    s.toolClass = toolClass;
    s.folder = folder;
    s.socketName = name;
    s.listenFd = fd;
    // Without a Qt application the channel still opens and can send, but no notifier watches the
    // socket, so no handler is called.
    if (QCoreApplication::instance()) {
        s.notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
        QObject::connect(s.notifier, &QSocketNotifier::activated, [] { toolmsg::OnReadable(); });
    }
    s.lastError = RM_ERR_NONE;
    return 0;
} catch (const std::bad_alloc&) {
    S().lastError = RM_ERR_SYSTEM;
    S().lastSystem.clear();
    return -1;
}

// Returns 1 on success and 0 when no channel is open, the reverse of most functions here. File
// patterns, the extra area and the foreground mode outlast the close.
int RMMsgClose(void) {
    auto& s = S();
    if (!s.open) {
        Fail(RM_ERR_NOT_OPEN);
        return 0;
    }
    if (s.notifier) {
        // A handler may close the channel while the notifier's own signal is still running, so the
        // notifier is switched off now and deleted later from the event loop.
        s.notifier->setEnabled(false);
        s.notifier->deleteLater();
        s.notifier = nullptr;
    }
    ::close(s.listenFd);
    ::unlink((s.folder + "/" + s.socketName).c_str());
    s.listenFd = -1;
    s.open = false;
    s.registrations.clear();
    return 1;
}

int RMMsgRegister(int, const char* toolClass, const char* command, RMFILESPEC filespec,
                  RMMSGHANDLER handler) try {
    auto& s = S();
    if (!s.open) return Fail(RM_ERR_NOT_OPEN);
    if (toolClass == nullptr || command == nullptr || handler == nullptr)
        return Fail(RM_ERR_ARGUMENT);
    std::string spec = filespec ? *static_cast<const std::string*>(filespec) : std::string("*");
    // The texts are copied. A new entry goes to the end, so an earlier one that matches the same
    // message keeps precedence.
    s.registrations.push_back({toolClass, command, spec, handler});
    return 0;
} catch (const std::bad_alloc&) {
    S().lastError = RM_ERR_SYSTEM;
    S().lastSystem.clear();
    return -1;
}

int RMMsgUnregister(int, const char* toolClass, const char* command, RMFILESPEC filespec) try {
    auto& s = S();
    if (!s.open) return Fail(RM_ERR_NOT_OPEN);
    if (toolClass == nullptr || command == nullptr) return Fail(RM_ERR_ARGUMENT);
    std::string spec = filespec ? *static_cast<const std::string*>(filespec) : std::string("*");
    // Removes every entry with exactly these three texts. "*" is not a wildcard here: it removes
    // only what was registered with "*". Finding nothing is still a success.
    std::erase_if(s.registrations, [&](const toolmsg::Registration& r) {
        return r.toolClass == toolClass && r.command == command && r.filespec == spec;
    });
    return 0;
} catch (const std::bad_alloc&) {
    S().lastError = RM_ERR_SYSTEM;
    S().lastSystem.clear();
    return -1;
}

RMMSGID RMMakeMessageID(int type, const char* toolClass, const char* command, RMFILESPEC filespec,
                        ...) try {
    va_list texts;
    va_start(texts, filespec);
    toolmsg::Message* m = toolmsg::MakeMessage(type, toolClass, command, filespec, texts);
    va_end(texts);
    return m;
} catch (const std::bad_alloc&) {
    return nullptr;
}

RMMSGID RMMsgGetMessageID(int type, const char* toolClass, const char* command, RMFILESPEC filespec,
                          ...) try {
    // A closed channel is let through on purpose, as MakeMessage then reports RM_ERR_NOT_OPEN.
    if (S().open && S().current == nullptr) {
        Fail(RM_ERR_NO_MESSAGE);
        return nullptr;
    }
    va_list texts;
    va_start(texts, filespec);
    toolmsg::Message* m = toolmsg::MakeMessage(type, toolClass, command, filespec, texts);
    va_end(texts);
    // A non-null m means the channel is open, and the test above then guarantees a current
    // message.
    if (m) m->replyTo = S().current->originator;
    return m;
} catch (const std::bad_alloc&) {
    return nullptr;
}

int RMMsgSend(RMMSGID id) try {
    auto& s = S();
    if (id == nullptr) return Fail(RM_ERR_ARGUMENT);
    // Takes ownership before the first check that can fail, so the message is freed on every path.
    // The caller must not use the id again.
    std::unique_ptr<toolmsg::Message> m(static_cast<toolmsg::Message*>(id));
    if (!s.open) return Fail(RM_ERR_NOT_OPEN);
    const std::string bytes = toolmsg::Encode(*m);
    // An answer goes to the one socket it came from, whatever tool class it names, and a failure
    // there is reported as a system error.
    if (!m->replyTo.empty()) {
        if (toolmsg::SendTo(s.folder + "/" + m->replyTo, bytes) != 0)
            return Fail(RM_ERR_SYSTEM, "send to " + m->replyTo);
        return 0;
    }
    // A tool's own news goes to the managers; anything else to the class named.
    const bool news = m->toolClass == s.toolClass;
    int delivered = 0;
    // For a tool open as "editor", a message for "editor" goes to the managers and one for
    // "viewer" to each viewer. One receiver that fails does not stop the others.
    for (const std::string& name : toolmsg::SocketsOf(news ? RM_MANAGER_CLASS : m->toolClass)) {
        // Leaves out the sender's own socket, as when a manager sends news to the managers.
        if (name == s.socketName) continue;
        if (toolmsg::SendTo(s.folder + "/" + name, bytes) == 0) {
            ++delivered;
        } else {
            toolmsg::RemoveIfStale(name);
        }
    }
    // One delivery is enough for success.
    if (news || delivered > 0) return 0;
    return Fail(RM_ERR_NO_RECEIVER);
} catch (const std::bad_alloc&) {
    S().lastError = RM_ERR_SYSTEM;
    S().lastSystem.clear();
    return -1;
}

int RMMsgGetErrorNo(int) {
    return S().lastError;
}

const char* RMMsgGetErrorMsg(int errorNo) {
    std::string& text = toolmsg::Scratch();
    switch (errorNo) {
        case RM_ERR_NONE:
            text = "No error.";
            break;
        case RM_ERR_NOT_OPEN:
            text = "The message channel is not open.";
            break;
        case RM_ERR_ALREADY_OPEN:
            text = "The message channel is already open.";
            break;
        case RM_ERR_ARGUMENT:
            text = "Invalid argument.";
            break;
        case RM_ERR_SYSTEM:
            text = "System error: " + S().lastSystem;
            break;
        case RM_ERR_NO_RECEIVER:
            text = "No tool of that class is running.";
            break;
        case RM_ERR_NO_MESSAGE:
            text = "No message is being handled.";
            break;
        case RM_ERR_FOLDER:
            text = "The message folder is not private to the user: " + S().lastSystem;
            break;
        default:
            text = "Unknown error.";
            break;
    }
    return text.c_str();
}

// The texts returned by this and the following getters belong to the message being handled; a
// handler that needs them after it returns must copy them.
const char* RMMsgGetSenderToolClass(void) {
    return S().current ? S().current->senderClass.c_str() : "";
}
const char* RMMsgGetOriginator(void) {
    return S().current ? S().current->originator.c_str() : "";
}
int RMMsgGetMessageType(void) {
    return S().current ? S().current->type : 0;
}
const char* RMMsgGetToolClass(void) {
    return S().current ? S().current->toolClass.c_str() : "";
}
const char* RMMsgGetCommand(void) {
    return S().current ? S().current->command.c_str() : "";
}
RMFILESPEC RMMsgGetMsgFilespec(void) {
    if (S().current == nullptr) {
        Fail(RM_ERR_NO_MESSAGE);
        return nullptr;
    }
    // Can be passed on as a filespec while the handler runs, but unlike the result of
    // RMMsgGetFilespec it does not outlive the message.
    return const_cast<std::string*>(&S().current->filespec);
}
const char* RMMsgGetData(int index) {
    const toolmsg::Message* m = S().current;
    if (m == nullptr || index < 0 || static_cast<size_t>(index) >= m->data.size()) return nullptr;
    return m->data[static_cast<size_t>(index)].c_str();
}

int RMMsgSetExtraArea(const void* data, int size) try {
    if (size < 0 || size > toolmsg::kMaxExtra || (size > 0 && data == nullptr))
        return Fail(RM_ERR_ARGUMENT);
    S().outExtra.assign(static_cast<const char*>(data), static_cast<size_t>(size));
    return 0;
} catch (const std::bad_alloc&) {
    S().lastError = RM_ERR_SYSTEM;
    S().lastSystem.clear();
    return -1;
}
// Outside a handler the size is set to 0 and the result is null.
const void* RMMsgGetExtraArea(int* size) {
    const toolmsg::Message* m = S().current;
    if (size) *size = m ? static_cast<int>(m->extra.size()) : 0;
    return m ? m->extra.data() : nullptr;
}
int RMMsgClearExtraArea(void) {
    S().outExtra.clear();
    return 0;
}

RMFILESPEC RMMsgGetFilespec(const char* pattern, int) try {
    if (pattern == nullptr) {
        Fail(RM_ERR_ARGUMENT);
        return nullptr;
    }
    // The same text gives the same pointer again. A deque is needed because adding at its end
    // leaves existing elements in place, where a vector could move them and break pointers already
    // given out.
    auto& specs = S().filespecs;
    for (auto& spec : specs)
        if (spec == pattern) return &spec;
    specs.emplace_back(pattern);
    return &specs.back();
} catch (const std::bad_alloc&) {
    return nullptr;
}
const char* RMMsgFilespecToPathName(RMFILESPEC filespec) {
    return filespec ? static_cast<const std::string*>(filespec)->c_str() : "";
}

int RMMsgReadyCondition(void) {
    return S().open ? 0 : Fail(RM_ERR_NOT_OPEN);
}

int RMMsgSetForeground(void* window, int show, int activate) {
    auto* widget = static_cast<QWidget*>(window);
    if (widget == nullptr) {
        Fail(RM_ERR_ARGUMENT);
        return 0;
    }
    // With show at 0 a hidden window stays hidden.
    if (show && !widget->isVisible()) widget->show();
    widget->raise();
    // Activation needs both the caller's wish and the process-wide mode.
    if (activate && S().foregroundMode) widget->activateWindow();
    return 1;
}

int RMMsgForegroundMode(int mode) {
    int before = S().foregroundMode;
    // Any other value leaves the mode alone, which is how -1 merely asks.
    if (mode == 0 || mode == 1) S().foregroundMode = mode;
    return before;
}

}  // extern "C"
