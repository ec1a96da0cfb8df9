// The file manager's entry points: request messages in, replies out.
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "files.h"
#include "rtfileman/rtfileman.h"

namespace rfm {
namespace {

constexpr std::uint8_t kKindRequest = 1;
constexpr std::uint8_t kKindReply = 2;
constexpr std::uint8_t kTypeNumber = 1;
constexpr std::uint8_t kTypeBytes = 2;

struct Cursor {
    std::uint8_t* buffer = nullptr;
    std::uint32_t size = 0;
};
// A caller builds a message with a call per parameter: the cursors are in
// the static TLS block, reached without a call to find this thread's copy.
__attribute__((tls_model("initial-exec"))) thread_local Cursor g_build;
__attribute__((tls_model("initial-exec"))) thread_local Cursor g_scan;

struct Param {
    std::uint8_t type;  // kTypeNumber or kTypeBytes
    const std::uint8_t* data;
    std::uint32_t length;
};

// The parameters of one message by id (ids are one byte). Only the marks of
// the ids present are cleared for each message, not every slot.
struct Params {
    std::uint64_t present[4] = {};
    Param slot[256];
    const Param* find(std::uint32_t id) const {
        return id < 256 && (present[id >> 6] >> (id & 63) & 1) ? &slot[id] : nullptr;
    }
    // The first occurrence of an id counts.
    void add(std::uint8_t id, const Param& p) {
        if (find(id)) return;
        present[id >> 6] |= std::uint64_t{1} << (id & 63);
        slot[id] = p;
    }
    void clear() { std::memset(present, 0, sizeof present); }
};

RFM_HOT bool startMessage(Cursor& c, void* buffer, std::uint32_t size, std::uint8_t kind) {
    c = {};
    if (!buffer || size < kMessageHeader) return false;
    auto* b = static_cast<std::uint8_t*>(buffer);
    b[0] = 'R';
    b[1] = 'M';
    b[2] = kind;
    b[3] = 0;
    putLe32(b + 4, kMessageHeader);
    c = {b, size};
    return true;
}

// The room for a parameter of length bytes at the end of a message; null
// when it does not fit (the length is then not changed).
inline std::uint8_t* room(Cursor& c, std::uint32_t id, std::uint8_t type, std::uint32_t length) {
    if (!c.buffer || id > 255 || length > 0xFFFF) return nullptr;
    const std::uint32_t used = getLe32(c.buffer + 4);
    if (used > c.size || c.size - used < 4 + length) return nullptr;
    std::uint8_t* p = c.buffer + used;
    p[0] = static_cast<std::uint8_t>(id);
    p[1] = type;
    p[2] = static_cast<std::uint8_t>(length);
    p[3] = static_cast<std::uint8_t>(length >> 8);
    putLe32(c.buffer + 4, used + 4 + length);
    return p + 4;
}

RFM_HOT bool append(Cursor& c, std::uint32_t id, std::uint8_t type, const void* data,
                    std::uint32_t length) {
    std::uint8_t* p = room(c, id, type, length);
    if (p && length) copyBytes(p, data, length);
    return p != nullptr;
}

RFM_HOT bool appendNumber(Cursor& c, std::uint32_t id, std::int32_t value) {
    std::uint8_t* p = room(c, id, kTypeNumber, 4);
    if (p) putLe32(p, static_cast<std::uint32_t>(value));
    return p != nullptr;
}

// Calls visit(id, parameter) for every parameter of a message in order; false
// when the message is not sound.
template <class Visit>
RFM_HOT bool walk(const std::uint8_t* b, std::uint32_t size, std::uint8_t kind, Visit visit) {
    if (!b || size < kMessageHeader || b[0] != 'R' || b[1] != 'M' || b[2] != kind) return false;
    std::uint32_t used = getLe32(b + 4);
    if (used < kMessageHeader || used > size) return false;
    std::uint32_t at = kMessageHeader;
    while (at < used) {
        if (used - at < 4) return false;
        Param p{b[at + 1], b + at + 4, std::uint32_t{b[at + 2]} | (std::uint32_t{b[at + 3]} << 8)};
        if (used - at - 4 < p.length) return false;
        if (p.type == kTypeNumber && p.length != 4) return false;
        if (p.type == 0) return false;
        visit(b[at], p);
        at += 4 + p.length;
    }
    return true;
}

// Reads every parameter of a message; false when it is not sound.
bool parse(const std::uint8_t* b, std::uint32_t size, std::uint8_t kind, Params* out) {
    return walk(b, size, kind, [out](std::uint8_t id, const Param& p) { out->add(id, p); });
}

bool number(const Params& m, std::uint32_t id, std::int64_t* value) {
    const Param* p = m.find(id);
    if (!p || p->type != kTypeNumber) return false;
    *value = static_cast<std::int32_t>(getLe32(p->data));
    return true;
}

const Param* bytes(const Params& m, std::uint32_t id) {
    const Param* p = m.find(id);
    return p && p->type == kTypeBytes ? p : nullptr;
}

// A request message read once: its parameters, and what a record request
// takes from them, so that a message sent again is served without looking
// its parameters up again. The file it names is remembered with the
// session's count of opens and closes at the time, and looked up again
// when that has changed.
//
// What a request asks comes first and its parameters (some 6 KB) last: a
// request sent again reads only the first.
struct Request {
    std::int64_t code = -1;
    bool hasFileId = false;
    std::uint32_t fileId = 0;
    RecordRequest record;  // all but the record area
    std::uint64_t filesVersion = ~std::uint64_t{0};
    CobolFile* file = nullptr;
    Params params;

    void decode() {
        code = -1;
        number(params, kParRequest, &code);
        const Param* id = bytes(params, kParFileId);
        hasFileId = id && id->length == 4;
        fileId = hasFileId ? getLe32(id->data) : 0;
        record = RecordRequest{};
        std::int64_t v = 0;
        if (number(params, kParRecordLength, &v) && v >= 0) {
            record.length = static_cast<std::uint32_t>(v);
            record.hasLength = true;
        }
        const bool hasNumber = number(params, kParRecordNumber, &v);
        record.number = hasNumber && v > 0 ? static_cast<std::uint32_t>(v) : 0;
        if (const Param* sel = bytes(params, kParKeySelector); sel && sel->length >= 1)
            record.keyNumber = sel->data[0];
        if (number(params, kParRelation, &v)) record.relation = static_cast<int>(v);
        filesVersion = ~std::uint64_t{0};
        file = nullptr;
    }
};

// Copies of the last request messages a session was sent and their
// parameters (which point into the copies): a caller that sends the same
// message again, as reading the next record does record after record (and
// copying a file does with its reads and writes taking turns), has it served
// without its parameters being read again. The reply overwrites the caller's
// buffer, never these copies.
//
// A message sent again is compared with its copy and served from what its
// request asks, which lie together: the messages sent again and again (to
// read or write the next record, to read by key) are some 100 bytes, and a
// larger one is parsed each time.
struct KeptRequest {
    static constexpr std::uint32_t kBytes = 256;
    std::uint32_t length = 0;  // 0 when nothing is kept
    std::uint8_t bytes[kBytes];
    Request request;
    bool same(const std::uint8_t* b, std::uint32_t n) const {
        return length == n && std::memcmp(bytes, b, n) == 0;
    }
};

struct KeptRequests {
    static constexpr int kCount = 4;
    KeptRequest slot[kCount];
    int next = 0;  // the slot that the next new message replaces
    int last = 0;  // the slot found last: a caller mostly sends one message again and again
    Request* find(const std::uint8_t* b, std::uint32_t n) {
        if (slot[last].same(b, n)) return &slot[last].request;
        for (int i = 0; i < kCount; ++i)
            if (slot[i].same(b, n)) {
                last = i;
                return &slot[i].request;
            }
        return nullptr;
    }
    // Keeps a copy of a message of at most KeptRequest::kBytes; null when
    // the message is not sound.
    Request* keep(const std::uint8_t* b, std::uint32_t n) {
        last = next;
        KeptRequest& k = slot[next];
        next = (next + 1) % kCount;
        std::memcpy(k.bytes, b, n);
        k.request.params.clear();
        k.length = parse(k.bytes, n, kKindRequest, &k.request.params) ? n : 0;
        if (!k.length) return nullptr;
        k.request.decode();
        return &k.request;
    }
};

struct Session {
    std::map<std::uint32_t, std::unique_ptr<CobolFile>> files;
    std::uint32_t nextId = 1;
    std::uint64_t filesVersion = 0;  // counts the opens and closes
    std::unique_ptr<KeptRequests> kept = std::make_unique<KeptRequests>();
};

// The lock of the sessions and their files, held while a request is served.
// A program mostly calls from one thread: taking and giving back a lock that
// no other thread holds is one atomic instruction each, without a call; a
// thread that finds it held sleeps on it (the usual futex lock: 0 free, 1
// held, 2 held with sleepers).
class SessionLock {
  public:
    void lock() {
        int expected = 0;
        if (!state_.compare_exchange_strong(expected, 1, std::memory_order_acquire))
            wait(expected);
    }
    void unlock() {
        if (state_.exchange(0, std::memory_order_release) == 2) wake();
    }

  private:
    __attribute__((noinline)) void wait(int seen) {
        if (seen != 2) seen = state_.exchange(2, std::memory_order_acquire);
        while (seen != 0) {
            ::syscall(SYS_futex, &state_, FUTEX_WAIT_PRIVATE, 2, nullptr, nullptr, 0);
            seen = state_.exchange(2, std::memory_order_acquire);
        }
    }
    __attribute__((noinline)) void wake() {
        ::syscall(SYS_futex, &state_, FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
    }
    std::atomic<int> state_{0};
};

SessionLock g_lock;
std::map<std::int32_t, Session> g_sessions;
std::int32_t g_nextSession = 1;
// The session found last (sessions stay where they are in the map until
// they end): most requests come from the one session.
std::int32_t g_lastId = 0;
Session* g_last = nullptr;

RFM_HOT Session* findSession(std::int32_t id) {
    if (g_last && id == g_lastId) return g_last;
    auto it = g_sessions.find(id);
    if (it == g_sessions.end()) return nullptr;
    g_lastId = id;
    g_last = &it->second;
    return g_last;
}

Status decodeOpen(const Params& m, OpenRequest* q) {
    std::int64_t org = 0, minLength = 0, maxLength = 0, separation = 2, code = 0;
    if (!number(m, kParOrganization, &org)) return kBadOrganizationParm;
    const Param* name = bytes(m, kParFileName);
    const Param* attr = bytes(m, kParOpenAttributes);
    if (!name || !attr || attr->length != 3) return kBadParameters;
    q->name.assign(reinterpret_cast<const char*>(name->data), name->length);
    while (!q->name.empty() && (q->name.back() == '\0' || q->name.back() == ' '))
        q->name.pop_back();
    if (q->name.empty() || q->name.find('\0') != std::string::npos) return kFileMissing;
    number(m, kParSeparation, &separation);
    switch (org) {
        case 2:
            q->org =
                separation == 1 ? OpenRequest::Org::LineSequential : OpenRequest::Org::Sequential;
            break;
        case 4:
            q->org = OpenRequest::Org::Relative;
            break;
        case 6:
            q->org = OpenRequest::Org::Indexed;
            break;
        default:
            return kBadOrganizationParm;
    }
    std::uint8_t sharing = attr->data[0], mode = attr->data[1], form = attr->data[2];
    bool create = mode & 0x02;
    bool input = !(mode & 0x20);
    bool update = !input && (mode & 0x10);
    q->exclusive = sharing & 0x80;
    q->variable = form & 0x40;
    q->canRead = input || update;
    q->canWrite = !input || create;
    q->canUpdate = update;
    if (create)
        q->mode = PagedFile::Mode::Output;
    else if (input)
        q->mode = PagedFile::Mode::Input;
    else
        q->mode = update ? PagedFile::Mode::Update : PagedFile::Mode::Output;
    if (!number(m, kParMaxLength, &maxLength)) maxLength = 0;
    number(m, kParMinLength, &minLength);
    bool indexedOpen = q->org == OpenRequest::Org::Indexed && q->mode != PagedFile::Mode::Output;
    if (!indexedOpen && (maxLength <= 0 || maxLength > 0xFFFF)) return kBadMaxLength;
    if (maxLength < 0 || maxLength > 0xFFFF) return kBadMaxLength;
    if (minLength < 0 || minLength > maxLength) minLength = q->variable ? 0 : maxLength;
    q->maxLength = static_cast<std::uint32_t>(maxLength);
    q->minLength = q->variable ? static_cast<std::uint32_t>(minLength) : q->maxLength;
    if (q->org == OpenRequest::Org::Sequential || q->org == OpenRequest::Org::LineSequential)
        q->minLength = q->variable ? 0 : q->maxLength;
    if (const Param* keys = bytes(m, kParKeys)) {
        if (keys->length % 4 != 0) return kBadParameters;
        for (std::uint32_t i = 0; i < keys->length; i += 4) {
            KeyComponent c;
            // Lengths above 255 carry their high bits in the flags byte's low nibble.
            c.length =
                static_cast<std::uint16_t>(keys->data[i] | ((keys->data[i + 1] & 0x0F) << 8));
            c.flags = keys->data[i + 1] & 0xF0;
            c.position = static_cast<std::uint16_t>(keys->data[i + 2] | (keys->data[i + 3] << 8));
            q->keys.push_back(c);
        }
    }
    if (number(m, kParCodeSet, &code)) q->codeSet = static_cast<std::uint8_t>(code);
    if (q->codeSet != 0 && q->org != OpenRequest::Org::LineSequential) return kBadCodeSet;
    return kOk;
}

// Carries out one request; fills the reply cursor.
RFM_HOT void serve(Session& session, std::uint8_t* area, Request& q, Cursor& reply,
                   RecordReply* out) {
    const Params& m = q.params;
    const std::int64_t code = q.code;
    if (code == kReqStartSession || code == kReqEndSession) {
        if (code == kReqEndSession) {
            for (auto& [id, f] : session.files) f->close();
            session.files.clear();
            ++session.filesVersion;
        }
        return;
    }
    if (code == kReqOpen) {
        OpenRequest o;
        Status s = decodeOpen(m, &o);
        if (s.ok()) {
            auto file = makeFile(o.org);
            s = file->open(o);
            if (s.ok()) {
                std::uint32_t id = session.nextId++;
                try {
                    session.files.emplace(id, std::move(file));
                } catch (const std::bad_alloc&) {
                    file->discard();  // no entry to reach it by: the open is undone
                    throw;
                }
                ++session.filesVersion;
                std::uint8_t v[4];
                putLe32(v, id);
                append(reply, kParFileId, kTypeBytes, v, 4);
            }
        }
        out->status = s;
        return;
    }
    if (!q.hasFileId) {
        out->status = kNotOpen;
        return;
    }
    if (code == kReqClose) {
        auto it = session.files.find(q.fileId);
        if (it == session.files.end()) {
            out->status = kNotOpen;
            return;
        }
        std::int64_t option = 1;
        number(m, kParCloseOption, &option);
        // The file is given up whatever the close answers, also when it ran
        // out of memory part way (its own destructor then undoes the open).
        try {
            out->status = option == kCloseDiscard ? it->second->discard() : it->second->close();
        } catch (const std::bad_alloc&) {
            out->status = kNoMemory;
        }
        session.files.erase(it);
        ++session.filesVersion;
        return;
    }
    if (q.filesVersion != session.filesVersion) {
        auto it = session.files.find(q.fileId);
        q.file = it != session.files.end() ? it->second.get() : nullptr;
        q.filesVersion = session.filesVersion;
    }
    if (!q.file) {
        out->status = kNotOpen;
        return;
    }
    CobolFile& f = *q.file;
    if (!area) {
        out->status = kBadParameters;
        return;
    }
    RecordRequest r = q.record;
    r.area = area;
    f.idle();
    switch (code) {
        case kReqReadNext:
        case kReqReadNext2:
            *out = f.readNext(r);
            break;
        case kReqReadByKey:
            *out = f.readByKey(r);
            break;
        case kReqStart:
            *out = f.start(r);
            break;
        case kReqWrite:
            *out = f.write(r);
            break;
        case kReqWriteAt:
            *out = f.writeAt(r);
            break;
        case kReqRewriteCurrent:
            *out = f.rewriteCurrent(r);
            break;
        case kReqRewriteByKey:
            *out = f.rewriteByKey(r);
            break;
        case kReqDeleteCurrent:
            *out = f.deleteCurrent(r);
            break;
        case kReqDeleteByKey:
            *out = f.deleteByKey(r);
            break;
        default:
            out->status = Status{0x90, 8};
            break;
    }
}

}  // namespace
}  // namespace rfm

using namespace rfm;

extern "C" {

std::int32_t InitFileManager(void) try {
    std::lock_guard<SessionLock> lock(g_lock);
    std::int32_t id = g_nextSession++;
    if (g_nextSession <= 0) g_nextSession = 1;
    g_sessions[id];
    return id;
} catch (const std::bad_alloc&) {
    return -1;
}

void TermFileManager(std::int32_t session) {
    std::lock_guard<SessionLock> lock(g_lock);
    auto it = g_sessions.find(session);
    if (it == g_sessions.end()) return;
    for (auto& [id, f] : it->second.files) f->close();
    if (g_last == &it->second) g_last = nullptr;
    g_sessions.erase(it);
}

RFM_HOT void InitReqMsgBuild(void* buffer, std::uint32_t size) {
    startMessage(g_build, buffer, size, kKindRequest);
}

RFM_HOT std::uint8_t BldNumParm(std::uint32_t id, std::int32_t value) {
    return appendNumber(g_build, id, value) ? 1 : 0;
}

RFM_HOT std::uint8_t BldStrParm(std::uint32_t id, std::uint32_t length, const void* bytes) {
    if (length > 0 && !bytes) return 0;
    return append(g_build, id, kTypeBytes, bytes, length) ? 1 : 0;
}

RFM_HOT std::int32_t FileManager(std::int32_t session, void* recordArea, void* buffer,
                                 std::uint32_t size, std::int32_t) try {
    auto* b = static_cast<std::uint8_t*>(buffer);
    if (!b || size < kMessageHeader) return -1;
    // The reply overwrites the request, so the request is read from a copy:
    // the session's kept one for the usual small message.
    const std::uint32_t length = std::min(size, std::max(getLe32(b + 4), kMessageHeader));
    std::lock_guard<SessionLock> lock(g_lock);
    Session* found = findSession(session);
    KeptRequests* kept = found ? found->kept.get() : nullptr;
    Request* request = kept ? kept->find(b, length) : nullptr;
    std::vector<std::uint8_t> large;
    std::unique_ptr<Request> largeRequest;
    if (!request && kept && length <= KeptRequest::kBytes) {
        request = kept->keep(b, length);
        if (!request) return -1;
    } else if (!request) {
        large.assign(b, b + length);
        largeRequest = std::make_unique<Request>();
        if (!parse(large.data(), length, kKindRequest, &largeRequest->params)) return -1;
        if (!kept) return -2;
        largeRequest->decode();
        request = largeRequest.get();
    }
    Cursor reply;
    startMessage(reply, buffer, size, kKindReply);
    RecordReply out;
    try {
        serve(*found, static_cast<std::uint8_t*>(recordArea), *request, reply, &out);
    } catch (const std::bad_alloc&) {
        out = {kNoMemory};
    }
    bool ok = true;
    if (!out.status.ok()) {
        std::uint8_t st[2] = {out.status.code, out.status.sub};
        ok = append(reply, kParStatus, kTypeBytes, st, 2);
    }
    if (out.length >= 0)
        ok = ok && appendNumber(reply, kParRecordLength, static_cast<std::int32_t>(out.length));
    if (out.number >= 0)
        ok = ok && appendNumber(reply, kParRecordNumber, static_cast<std::int32_t>(out.number));
    return ok ? 0 : -3;
} catch (const std::bad_alloc&) {
    return -1;
}

RFM_HOT std::uint8_t InitMsgScan(void* buffer, std::int32_t kind, std::uint32_t size) {
    Cursor& scan = g_scan;
    scan = {};
    auto* b = static_cast<std::uint8_t*>(buffer);
    if (kind != kKindReply || !walk(b, size, kKindReply, [](std::uint8_t, const Param&) {}))
        return 0;
    scan = {static_cast<std::uint8_t*>(buffer), size};
    return 1;
}

RFM_HOT std::uint8_t ScanParmType(std::uint32_t id, std::uint32_t* length, void* data,
                                  std::uint32_t* type) {
    if (!length || !type) return 0;
    // The whole reply is checked as it was when the scan started (the first
    // occurrence of the id is the one taken).
    Param found{};
    const Param* p = nullptr;
    const Cursor& scan = g_scan;
    if (!walk(scan.buffer, scan.size, kKindReply, [&](std::uint8_t at, const Param& q) {
            if (at == id && !p) {
                found = q;
                p = &found;
            }
        }))
        return 0;
    if (!p) {
        *type = 0;
        *length = 0;
        return 1;
    }
    if (p->length > *length || (p->length && !data)) return 0;
    if (p->length) std::memcpy(data, p->data, p->length);
    *length = p->length;
    *type = p->type;
    return 1;
}

}  // extern "C"
