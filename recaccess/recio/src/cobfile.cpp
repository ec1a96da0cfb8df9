/*
 * Carries out COBOL file operations by building messages of numbered parameters, handing them to
 * the dynamically loaded rtfileman and scanning the replies. StartSession loads the module and
 * obtains a handle; Open or OpenForCreate then yields a block with the file's identifier, which
 * Read, Write and Delete put into their requests until Close or Discard frees it. Indexed headers
 * and Unicode marks are read straight from the file, without a session. A failure leaves its word
 * in g_error, which StatusText can turn into a message. That word, the entry points and the load
 * count are shared by all sessions.
 */
#include "recio/cobfile.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "platform/files.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "platform/syserror.h"
#include "rtfileman/indexed_header.h"

namespace cobfile {
namespace {

// Builder, file manager and scanner are all told this size, and the reply is written over the
// request, so every message buffer must be this long even for a short request.
constexpr std::uint32_t kRequestSize = 2947;
// Bounds the component list read from a file and also the walk over a caller's key list, which
// otherwise ends only at a component without flag 0x01.
constexpr std::uint32_t kMaxComponents = 255;

using InitFn = std::int32_t (*)();
using TermFn = void (*)(std::int32_t);
using BuildFn = void (*)(void*, std::uint32_t);
using NumFn = std::uint8_t (*)(std::uint32_t, std::int32_t);
using StrFn = std::uint8_t (*)(std::uint32_t, std::uint32_t, const void*);
using ManagerFn = std::int32_t (*)(std::int32_t, void*, void*, std::uint32_t, std::int32_t);
using ScanInitFn = std::uint8_t (*)(void*, std::int32_t, std::uint32_t);
using ScanFn = std::uint8_t (*)(std::uint32_t, std::uint32_t*, void*, std::uint32_t*);

// The module's entry points, which are either all set or all null: load() publishes them only
// after every one was found.
struct Entries {
    InitFn init = nullptr;
    TermFn term = nullptr;
    BuildFn build = nullptr;
    NumFn num = nullptr;
    StrFn str = nullptr;
    ManagerFn manager = nullptr;
    ScanInitFn scanInit = nullptr;
    ScanFn scan = nullptr;
};

std::uint32_t g_error = 0;
plat::ModuleHandle g_module = nullptr;
// Counts the sessions that hold the module. g_module and g_fn are valid only while it is above
// zero.
int g_loads = 0;
Entries g_fn;

// Cut to 16 bits so that it can be combined with a class word without changing the class: system
// error 2 with 0xA0020000 gives 0xA0020002.
std::uint32_t sysError() {
    return plat::last_error() & 0xFFFF;
}

// The second key is tried only when the first cannot be opened. A first key that opens but lacks
// the value ends the search with a failure.
bool readProductFolder(std::string* folder) {
    for (const char* key : {"SOFTWARE\\Vantrel\\COBOL", "SOFTWARE\\Vantrel\\Marvolt"}) {
        plat::RegKey k;
        if (plat::reg_open_key(plat::RegRoot::LocalMachine, key, plat::RegAccess::Read, k) !=
            plat::kRegSuccess)
            continue;
        char buffer[248];
        std::uint32_t size = sizeof buffer;
        if (plat::reg_get_string(k, "RTS_Product_Directory", buffer, &size) != plat::kRegSuccess)
            return false;
        *folder = buffer;
        return true;
    }
    return false;
}

// Gives back one load. The last one unloads the module and clears the entry points, so whatever
// still needs g_fn must run before this.
void release() {
    if (g_loads > 0 && --g_loads == 0) {
        plat::free_module(g_module);
        g_module = nullptr;
        g_fn = {};
    }
}

// Returns 1 with the count raised, or 0 with nothing changed. Each success needs one release().
int load() {
    if (g_loads > 0) {
        ++g_loads;
        return 1;
    }
    std::string folder;
    if (!readProductFolder(&folder)) return 0;
    // The test for empty comes first because back() may not be called on an empty string.
    if (folder.empty() || folder.back() != '/') folder += '/';
    plat::ModuleHandle m = plat::load_module(folder + "rtfileman.dll");
    if (!m) return 0;
    Entries e;
    e.init = reinterpret_cast<InitFn>(plat::module_symbol(m, "InitFileManager"));
    e.term = reinterpret_cast<TermFn>(plat::module_symbol(m, "TermFileManager"));
    e.build = reinterpret_cast<BuildFn>(plat::module_symbol(m, "InitReqMsgBuild"));
    e.num = reinterpret_cast<NumFn>(plat::module_symbol(m, "BldNumParm"));
    e.str = reinterpret_cast<StrFn>(plat::module_symbol(m, "BldStrParm"));
    e.manager = reinterpret_cast<ManagerFn>(plat::module_symbol(m, "FileManager"));
    e.scanInit = reinterpret_cast<ScanInitFn>(plat::module_symbol(m, "InitMsgScan"));
    e.scan = reinterpret_cast<ScanFn>(plat::module_symbol(m, "ScanParmType"));
    if (!e.init || !e.term || !e.build || !e.num || !e.str || !e.manager || !e.scanInit ||
        !e.scan) {
        // Freed directly, not through release(), because the module has not been counted or
        // published yet.
        plat::free_module(m);
        return 0;
    }
    g_module = m;
    g_fn = e;
    g_loads = 1;
    return 1;
}

// The message buffer of the request made last, kept for the next one: a
// read of many records then costs no allocation per record.
thread_local std::unique_ptr<std::uint8_t[]> t_spareBuffer;

// The message's own length stands in its bytes 4 to 7, low byte first: 2C 01 00 00 is 300. The top
// byte is widened to unsigned before the shift, which could otherwise reach the sign bit of an
// int.
std::uint32_t messageBytes(const std::uint8_t* message) {
    return message[4] | (message[5] << 8) | (message[6] << 16) |
           (static_cast<std::uint32_t>(message[7]) << 24);
}

}  // namespace

// A request message built once and sent many times: reading the next record
// (or writing one) asks the same of the file manager every time but for the
// record length, so the message is copied from its first build and only that
// value put in.
// The reply overwrites the message in its own buffer, never the first build.
struct PreparedRequest {
    // 0 marks a block whose message must not be sent; no request looked up through prepared() has
    // that code.
    std::int32_t code = 0;
    std::uint32_t key = 0;       // a keyed read's key of reference
    std::uint32_t bytes = 0;     // of the message
    std::uint32_t lengthAt = 0;  // where the record length's value starts
    // A message longer than this is not kept and is simply built again for each request.
    std::uint8_t built[256];
    // Has the full request size, unlike built, because the reply is written here.
    std::uint8_t message[kRequestSize];
};

namespace {

// One request message: built, delivered, scanned. Every failure sets the
// error word; the buffer goes back to the spare (or is freed) on every path.
class Request {
  public:
    // Taking the spare leaves it empty, so a second request made while this one lives, as in
    // makeBlock, allocates its own buffer and does not overwrite this one's reply.
    explicit Request(std::int32_t code) : buffer_(std::move(t_spareBuffer)) {
        if (!buffer_) buffer_.reset(new (std::nothrow) std::uint8_t[kRequestSize]());
        if (!buffer_) {
            fail(0xA0010000u | 8);
            return;
        }
        message_ = buffer_.get();
        // The parameter builders take no message argument: they add to the message begun here. One
        // request must therefore be completely built before another is begun.
        g_fn.build(message_, kRequestSize);
        num(0, code);
    }
    // The prepared message, with recordLength as its record length.
    Request(PreparedRequest& prepared, std::uint32_t recordLength) : message_(prepared.message) {
        // Bypasses the builder altogether. Only the message's own bytes are restored; what the
        // last reply left behind them stays.
        std::memcpy(message_, prepared.built, prepared.bytes);
        // The message holds numbers low byte first, so a big-endian host has to swap the value
        // before copying it in.
        if constexpr (std::endian::native == std::endian::big)
            recordLength = __builtin_bswap32(recordLength);
        std::memcpy(message_ + prepared.lengthAt, &recordLength, 4);
    }
    ~Request() {
        // With two requests alive, the first to end refills the spare and the other's buffer is
        // freed by its own pointer. A prepared request has no buffer_ and gives nothing back.
        if (buffer_ && !t_spareBuffer) t_spareBuffer = std::move(buffer_);
    }
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;
    bool ok() const { return ok_; }
    void num(std::uint32_t id, std::int32_t value) {
        // After a failure further parameters are skipped, so callers can add a whole series and
        // learn of the failure from deliver(). If parameter 3 fails, the word is 0xA1010300.
        if (ok_ && !g_fn.num(id, value)) fail(0xA1010000u | (id << 8));
    }
    void str(std::uint32_t id, const void* data, std::uint32_t length) {
        if (ok_ && !g_fn.str(id, length, data)) fail(0xA1010000u | (id << 8));
    }
    // Bytes of the message so far (0 when there is none).
    std::uint32_t used() const { return ok_ ? messageBytes(message_) : 0; }
    // Keeps the message as built in prepared, to be sent again with another
    // record length (whose value starts at lengthAt); false when it cannot.
    bool keep(PreparedRequest& prepared, std::int32_t code, std::uint32_t lengthAt) const {
        // Has to run before deliver(), because the reply overwrites the message. The second test
        // makes sure that the four length bytes lie inside the kept message, since the prepared
        // constructor writes there unchecked.
        const std::uint32_t bytes = used();
        if (!ok_ || bytes > sizeof prepared.built || lengthAt + 4 > bytes) return false;
        std::memcpy(prepared.built, message_, bytes);
        prepared.code = code;
        prepared.bytes = bytes;
        prepared.lengthAt = lengthAt;
        return true;
    }
    // Delivers the request; false with the error word set (an I/O status included).
    bool deliver(std::int32_t session, void* area) {
        // Three things can go wrong in turn: the call itself, the scan of the reply, and the file
        // operation, whose outcome is parameter 1 of the reply.
        if (!ok_) return false;
        if (g_fn.manager(session, area, message_, kRequestSize, 0) != 0) return fail(0xA1020000u);
        if (!g_fn.scanInit(message_, 2, kRequestSize)) return fail(0xA1030000u);
        std::uint8_t status[8];
        // length goes in as the room in status and comes back as the bytes found.
        std::uint32_t length = sizeof status, type = 0;
        if (!g_fn.scan(1, &length, status, &type)) return fail(0xA1040100u);
        // Type 0 means that the reply has no such parameter, which here is success. When it is
        // present, its bytes become the error word.
        if (type != 0) {
            std::uint32_t word = 0;
            PackStatus(&word, status, length);
            return fail(word);
        }
        return true;
    }
    // Reads a returned value; false (error word set) when it cannot be scanned.
    bool scan(std::uint32_t id, void* data, std::uint32_t* length, std::uint32_t* type) {
        if (!g_fn.scan(id, length, data, type)) return fail(0xA1040000u | (id << 8));
        return true;
    }
    // A parameter that is absent or not four bytes long is no failure: *present becomes false and
    // *value keeps what it had.
    bool scanNumber(std::uint32_t id, std::uint32_t* value, bool* present) {
        std::uint8_t v[4];
        std::uint32_t length = sizeof v, type = 0;
        if (!scan(id, v, &length, &type)) return false;
        *present = type != 0 && length == 4;
        if (*present) std::memcpy(value, v, 4);
        return true;
    }

  private:
    // Only the first failure sets the error word, so later steps cannot hide the cause. Returning
    // false lets callers fail and return in one statement.
    bool fail(std::uint32_t word) {
        if (ok_) g_error = word;
        ok_ = false;
        return false;
    }
    std::unique_ptr<std::uint8_t[]> buffer_;
    // Points into buffer_ or into a PreparedRequest, which must then outlive this object.
    std::uint8_t* message_ = nullptr;
    bool ok_ = true;
};

std::uint8_t runtimeOrg(std::uint8_t organization, bool* ok) {
    *ok = true;
    // Both sequential forms share one code; sendOpen tells them apart by parameter 16. The values
    // 3, 5, 6 and 7, which the organisation mask lets through, are refused.
    switch (organization) {
        case kOrgSequential:
        case kOrgLineSequential:
            return 2;
        case kOrgRelative:
            return 4;
        case kOrgIndexed:
            return 6;
        default:
            *ok = false;
            return 0;
    }
}

// Returns 0 for a missing file or a folder. Readability is found by really opening the file, but
// writability only from the read-only attribute; an ordinary file gives 0x16.
std::uint8_t accessOf(const std::string& name) {
    std::uint32_t attrs = plat::file_attributes(name);
    if (attrs == plat::kInvalidAttributes || (attrs & plat::kAttrDirectory)) return 0;
    std::uint8_t bits = 0x10;
    plat::File f;
    if (f.open(name, plat::Access::kRead, plat::Share::kDenyNone, plat::Disposition::kOpenExisting))
        bits |= 0x04;
    f.close();
    if (!(attrs & plat::kAttrReadOnly)) bits |= 0x02;
    return bits;
}

// The access check of an open by its mode.
bool checkAccess(const std::string& name, int mode) {
    // Mode 0 passes here because sendOpen refuses it with a program error.
    if (mode == 0) return true;
    std::uint32_t attrs = plat::file_attributes(name);
    if (attrs == plat::kInvalidAttributes) {
        g_error = 0xA0020000u | sysError();
        return false;
    }
    if (attrs & plat::kAttrDirectory) {
        g_error = 0xA0020002u;
        return false;
    }
    plat::File f;
    // Mode 1 needs reading only; modes 2 and 3 are tested with an open for reading and writing.
    plat::Access access = mode == 1 ? plat::Access::kRead : plat::Access::kReadWrite;
    if (!f.open(name, access, plat::Share::kDenyNone, plat::Disposition::kOpenExisting)) {
        std::uint32_t e = plat::last_error();
        // System error 5 gets a word of its own, so that its message is "Access denied." and not
        // the general one for a file that cannot be found or opened.
        g_error = e == 5 ? 0xA020000Du : 0xA0020000u | (e & 0xFFFF);
        return false;
    }
    return true;
}

bool commonParams(Request& r, const OpenFile* f);

// Builds the open-file block after a delivered open request.
OpenFile* makeBlock(SessionBlock* session, Request& request, std::uint8_t flags,
                    std::uint32_t minLength, std::uint32_t maxLength,
                    const std::vector<KeyDesc>& keys, std::uint8_t codeSet) {
    // Parameter 5 of the reply identifies the open file in all later requests. It is copied out at
    // once, because the request that holds it ends with sendOpen.
    std::uint8_t id[64];
    std::uint32_t length = sizeof id, type = 0;
    if (!request.scan(5, id, &length, &type)) return nullptr;
    if (type == 0 || length == 0) {
        g_error = 0xA1040500u;
        return nullptr;
    }
    // All three allocations are tried before the check, so one branch can clean up: deleting a
    // null pointer does nothing.
    auto* f = new (std::nothrow) OpenFile{};
    auto* copy = new (std::nothrow) std::uint8_t[length];
    auto* k = keys.empty() ? nullptr : new (std::nothrow) KeyDesc[keys.size()];
    if (!f || !copy || (!keys.empty() && !k)) {
        delete f;
        delete[] copy;
        delete[] k;
        // The file manager holds the file open: that open is given up, or
        // the file stays held with nothing to reach it by.
        OpenFile held{};
        held.session = session->handle;
        held.fileId = id;
        held.fileIdLength = length;
        held.organization = flags & kOrgMask;
        // A second request while the open request still lives. That is possible because the
        // identifier has already been scanned into id.
        Request close(3);
        if (commonParams(close, &held)) {
            close.num(21, 2);
            close.deliver(session->handle, nullptr);
        }
        // Set after the closing request, which may have put its own failure into the error word.
        g_error = 0xA0010008u;
        return nullptr;
    }
    std::memcpy(copy, id, length);
    if (k) std::memcpy(k, keys.data(), keys.size() * sizeof(KeyDesc));
    f->session = session->handle;
    f->fileId = copy;
    f->fileIdLength = length;
    f->organization = flags & kOrgMask;
    f->recordForm = (flags & kVariable) ? 0x10 : 0;
    f->sessionMode = session->mode;
    f->codeSet = codeSet;
    f->minLength = (flags & kVariable) ? 0 : minLength;
    f->maxLength = maxLength;
    // Starts at the maximum, so the first read offers the whole record area.
    f->recordLength = maxLength;
    f->keyCount = static_cast<std::uint16_t>(keys.size());
    f->keys = k;
    return f;
}

// Accepts null, and members that are null: the prepared requests exist only after a first use.
void freeBlock(OpenFile* f) {
    if (!f) return;
    delete[] f->fileId;
    delete[] f->keys;
    delete f->readNext;
    delete f->readByKey;
    delete f->write;
    delete f;
}

// Sends an open request (existing or new file) and builds the block.
OpenFile* sendOpen(SessionBlock* session, const std::string& name, std::uint8_t flags, bool create,
                   std::uint32_t param9, std::uint32_t maxLength, const std::vector<KeyDesc>& keys,
                   std::uint8_t codeSet) {
    bool ok = false;
    std::uint8_t org = runtimeOrg(flags & kOrgMask, &ok);
    int mode = openMode(flags);
    // Refusing mode 0 here also keeps slot 0 of the two tables below from being used.
    if (!ok || mode == 0) {
        g_error = 0xA2000000u;
        return nullptr;
    }
    static const std::uint8_t kModes[4] = {0, 0xC9, 0xE4, 0xFC};
    static const std::uint8_t kCreate[4] = {0, 0xCA, 0xE6, 0xFE};
    // The first byte carries the large-file flag and, for an existing file, the exclusive flag: an
    // exclusive large file gives 0x80 + 6 = 0x86. A file being created has the 0x80 bit whatever
    // its exclusive flag says.
    std::uint8_t attr[3];
    if (create)
        attr[0] = (flags & kLargeFile) ? 0x86 : 0x80;
    else
        attr[0] = static_cast<std::uint8_t>((flags & kExclusive) + ((flags & kLargeFile) ? 6 : 0));
    attr[1] = create ? kCreate[mode] : kModes[mode];
    std::uint8_t organization = flags & kOrgMask;
    // Clears bits 0x80 and 0x04 for the sequential forms: opening an existing file in mode 1 sends
    // 0x49 in place of 0xC9.
    if (organization == kOrgSequential || organization == kOrgLineSequential) attr[1] &= 0x7B;
    attr[2] = (flags & kVariable) ? 0x48 : 0x08;

    Request r(1);
    r.num(3, org);
    r.num(19, session->mode);
    r.str(6, name.data(), static_cast<std::uint32_t>(name.size()));
    r.str(22, attr, 3);
    r.num(9, static_cast<std::int32_t>(param9));
    r.num(10, static_cast<std::int32_t>(maxLength));
    if (organization == kOrgSequential) r.num(16, 2);
    if (organization == kOrgLineSequential) r.num(16, 1);
    if (organization == kOrgIndexed) {
        // The length's low byte, then the flags; the high bits of a key
        // longer than 255 bytes go in the flags byte's low nibble, which the
        // flags leave free.
        std::vector<std::uint8_t> k;
        for (const KeyDesc& d : keys) {
            // Only twelve bits are available for the length, so 4095 is the longest component that
            // can be sent; an empty one is refused as well.
            if (d.length == 0 || d.length > 0xFFF) {
                g_error = 0xA2000000u;
                return nullptr;
            }
            k.push_back(static_cast<std::uint8_t>(d.length));
            // Length 300 (0x12C), flags 0x10 and position 5 become 2C 11 05 00. The mask drops
            // flag 0x01, whose bit now belongs to the length.
            k.push_back(static_cast<std::uint8_t>((d.flags & 0xF0) | (d.length >> 8)));
            k.push_back(static_cast<std::uint8_t>(d.position));
            k.push_back(static_cast<std::uint8_t>(d.position >> 8));
        }
        r.str(18, k.data(), static_cast<std::uint32_t>(k.size()));
        r.num(36, session->mode);
    }
    if (codeSet) r.num(53, codeSet);
    if (!r.deliver(session->handle, nullptr)) return nullptr;
    // The request is passed on because makeBlock still has to scan the file identifier from its
    // reply.
    return makeBlock(session, r, flags, param9, maxLength, keys, codeSet);
}

// Parameter 32: the key of reference and its components.
bool keySelector(const OpenFile* f, std::vector<std::uint8_t>* out) {
    out->assign(1, static_cast<std::uint8_t>(f->number));
    std::uint32_t key = 0;
    // keys lists the components of all keys one after another, so keys are counted along the way.
    // With flags 0x21, 0x01 and 0x00, key 0 consists of the first two components and key 1 of the
    // third.
    for (std::uint32_t i = 0; i < f->keyCount; ++i) {
        const KeyDesc& d = f->keys[i];
        if (key == f->number) {
            out->push_back(static_cast<std::uint8_t>(d.position));
            out->push_back(static_cast<std::uint8_t>(d.position >> 8));
            out->push_back(static_cast<std::uint8_t>(d.length));
        }
        // A component without flag 0x20 is the last of its key.
        if (!(d.flags & 0x20)) {
            if (key == f->number) return true;
            ++key;
        }
    }
    // Reached when the key of reference is not below the number of keys in the file.
    g_error = 0xA2000000u;
    return false;
}

bool commonParams(Request& r, const OpenFile* f) {
    bool ok = false;
    std::uint8_t org = runtimeOrg(f->organization, &ok);
    // Only the error word is set; the request itself does not know of the failure. Callers must
    // test the result and not deliver.
    if (!ok) {
        g_error = 0xA2000000u;
        return false;
    }
    r.num(3, org);
    r.str(5, f->fileId, f->fileIdLength);
    return true;
}

// The record a keyed request names: a relative file's record number or an
// indexed file's key of reference.
bool recordParams(Request& r, const OpenFile* f) {
    // The sequential forms have nothing to name a record by; they add no parameter and still
    // succeed.
    if (f->organization == kOrgRelative) {
        r.num(31, static_cast<std::int32_t>(f->number));
    } else if (f->organization == kOrgIndexed) {
        std::vector<std::uint8_t> sel;
        if (!keySelector(f, &sel)) return false;
        r.str(32, sel.data(), static_cast<std::uint32_t>(sel.size()));
        r.num(36, f->sessionMode);
    }
    return true;
}

// One message, found by the first two bytes of an error word: status is the top byte, sub the one
// below it.
struct StatusEntry {
    std::uint8_t sub;
    std::uint8_t status;
    const char* text;
};

// Sorted by status; the lookup takes the first entry of a status and looks
// among that status's entries for the sub-code.
const StatusEntry kStatusTable[] = {
    {0x00, 0x00, ""},
    {0x00, 0x10, "End of File."},
    {0x00, 0x21, "Error in primary key sequence."},
    {0x00, 0x22, "Duplicate key value."},
    {0x00, 0x23, "Cannot find the specified record."},
    {0x00, 0x24, "Insufficient output area."},
    {0x01, 0x24, "Record number of Relative file is zero."},
    {0x02, 0x24, "File creation limit exceeded."},
    {0x00, 0x30, "Physical error."},
    {0x00, 0x35, "Cannot save the file."},
    {0x00, 0x37, "Unsupported function."},
    {0x07, 0x37, "Read only file."},
    {0x00, 0x38, "CLOSE LOCK executed on this file."},
    {0x00, 0x39, "File attribute mismatch."},
    {0x01, 0x39, "File attribute mismatch. (File organization)"},
    {0x02, 0x39, "File attribute mismatch. (Minimum record length)"},
    {0x03, 0x39, "File attribute mismatch. (Maximum record length)"},
    {0x04, 0x39, "File attribute mismatch. (Minimum block length)"},
    {0x05, 0x39, "File attribute mismatch. (Maximum block length)"},
    {0x06, 0x39, "File attribute mismatch. (Record separation)"},
    {0x07, 0x39, "File attribute mismatch. (Code set)"},
    {0x08, 0x39, "File attribute mismatch. (Sequential)"},
    {0x09, 0x39, "File attribute mismatch. (Record attribute)"},
    {0x0A, 0x39, "File attribute mismatch. (Embedded characters)"},
    {0x00, 0x43, "Error in previous command."},
    {0x00, 0x90, "System error."},
    {0x01, 0x90, "Command inconsistent with OPEN access."},
    {0x04, 0x90, "Command inconsistent with file organization."},
    {0x05, 0x90, "File truncate command conflicts with other users."},
    {0x06, 0x90, "Server session denied."},
    {0x07, 0x90, "Invalid command in exclusive read only file."},
    {0x08, 0x90, "Not supported command at access procedure."},
    {0x00, 0x92, "Cannot close the file."},
    {0x01, 0x92, "Multiple options not allowed."},
    {0x00, 0x93, "Exclusive error has occurred."},
    {0x02, 0x93, "File is being used by another program."},
    {0x06, 0x93, "File already exists."},
    {0x00, 0x94, "Cannot open because of internal errors in access parameter specifications."},
    {0x21, 0x94, "Invalid file organization."},
    {0x22, 0x94, "Invalid minimum record length."},
    {0x23, 0x94, "Invalid maximum record length."},
    {0x24, 0x94, "Invalid minimum block length."},
    {0x25, 0x94, "Invalid maximum block length."},
    {0x26, 0x94, "Invalid record separation."},
    {0x27, 0x94, "Invalid code set."},
    {0x28, 0x94, "Invalid sequential reference."},
    {0x29, 0x94, "Invalid record attributes."},
    {0x2A, 0x94, "Invalid embedded characters."},
    {0x60, 0x94, "Cannot open due to insufficient memory."},
    {0x61, 0x94, "Cannot open due to insufficient area."},
    {0x63, 0x94, "OPEN WITH LOCK is not supported."},
    {0x00, 0x96, "File location is not defined currently."},
    {0x00, 0x97, ""},
    {0x01, 0x97, "Unrecognized characters in the line sequential file record."},
    {0x02, 0x97, "Unrecognized characters in the code set."},
    {0x03, 0x97, "Insufficient record area."},
    {0x04, 0x97, "Excess record area."},
    {0x07, 0x97, "Record length mismatch."},
    {0x00, 0x98, "Invalid file structure."},
    {0x00, 0x99, "Record is being used by another program."},
    {0x00, 0xA0, "System error."},
    {0x01, 0xA0, "Memory allocation error."},
    {0x02, 0xA0, "File does not exist or access denied."},
    {0x03, 0xA0, "File open error."},
    {0x04, 0xA0, "File read error."},
    {0x05, 0xA0, "File I/O error."},
    {0x10, 0xA0, "Error in loading COBOL run time system. "},
    {0x20, 0xA0, "Access denied."},
    {0x00, 0xA1, "COBOL run time interface error."},
    {0x00, 0xA2, "Program error."},
    {0x00, 0xA3, "Cannot identify as indexed file"},
    {0xFF, 0xFF, nullptr},
};

// 0x39030000 finds "File attribute mismatch. (Maximum record length)". A sub-code that is not
// listed falls back to the status's first entry, which must therefore be its general message. The
// null text of the last row ends both loops; an empty text does not.
const char* lookUp(std::uint32_t word) {
    const std::uint8_t status = static_cast<std::uint8_t>(word >> 24);
    const std::uint8_t sub = static_cast<std::uint8_t>(word >> 16);
    for (const StatusEntry* e = kStatusTable; e->text; ++e) {
        if (e->status != status) continue;
        if (sub != 0)
            for (const StatusEntry* f = e; f->text && f->status == status; ++f)
                if (f->sub == sub) return f->text;
        return e->text;
    }
    return "";
}

}  // namespace

std::uint32_t errorWord() {
    return g_error;
}
void setErrorWord(std::uint32_t word) {
    g_error = word;
}

const char* StatusText(std::uint32_t word) {
    return lookUp(word);
}

void PackStatus(std::uint32_t* word, const std::uint8_t* bytes, std::uint32_t length) {
    *word = 0;
    // The first byte ends up on top and missing bytes count as zero: the two bytes 39 03 give
    // 0x39030000.
    for (std::uint32_t i = 0; i < 4; ++i) *word = (*word << 8) | (i < length ? bytes[i] : 0);
}

// Each step relies on the one before: module, block, handle, opening request. A failure undoes the
// steps already taken, so null means that nothing is held.
SessionBlock* StartSession(std::uint8_t mode) {
    g_error = 0;
    if (!load()) {
        g_error = 0xA0100000u;
        return nullptr;
    }
    auto* s = new (std::nothrow) SessionBlock{0, mode};
    if (!s) {
        g_error = 0xA0010008u;
        release();
        return nullptr;
    }
    s->handle = g_fn.init();
    if (s->handle == 0) {
        g_error = 0xA1050000u;
        delete s;
        release();
        return nullptr;
    }
    Request r(16);
    r.num(19, mode);
    r.num(34, 5);
    r.num(35, 1);
    if (!r.deliver(s->handle, nullptr)) {
        // Must come before release(), which may unload the module and clear the pointer called
        // here.
        g_fn.term(s->handle);
        delete s;
        release();
        return nullptr;
    }
    return s;
}

int EndSession(SessionBlock* session) {
    g_error = 0;
    if (!session || g_loads == 0) {
        g_error = 0xA2000000u;
        return -1;
    }
    // From here on the block is freed whether or not the request succeeds, so the caller must not
    // use it again.
    Request r(17);
    if (!r.deliver(session->handle, nullptr)) {
        delete session;
        return -1;
    }
    g_fn.term(session->handle);
    delete session;
    release();
    return 0;
}

OpenFile* Open(SessionBlock* session, const std::string& name, std::uint8_t flags,
               std::uint32_t recordSize) {
    g_error = 0;
    if (!session || g_loads == 0) {
        g_error = 0xA0100000u;
        return nullptr;
    }
    // Checked before anything is sent, so that a missing or protected file is reported with its
    // system error and not as an I/O status.
    if (!checkAccess(name, openMode(flags))) return nullptr;
    std::vector<KeyDesc> keys;
    std::uint8_t codeSet = 0;
    std::uint8_t organization = flags & kOrgMask;
    if (organization == kOrgIndexed) {
        Probe header{};
        std::vector<KeyDesc> k(kMaxComponents);
        if (ReadKeys(name, &header, k.data(), kMaxComponents) != 0) return nullptr;
        k.resize(header.keyCount);
        keys = k;
        // For an indexed file the header decides: the caller's record size and variable flag are
        // replaced by what the file says.
        recordSize = header.maxLength;
        flags = static_cast<std::uint8_t>(
            header.minLength != header.maxLength ? flags | kVariable : flags & ~kVariable);
    } else if (organization == kOrgLineSequential) {
        CodeProbe code{};
        // A failed probe does not stop the open; the file is then opened without a code set.
        if (UnicodeFormOf(name, &code) == 0) codeSet = code.codeSet;
    }
    std::uint32_t param9 = (flags & kVariable) ? 0 : recordSize;
    return sendOpen(session, name, flags, false, param9, recordSize, keys, codeSet);
}

OpenFile* OpenForCreate(SessionBlock* session, const std::string& name, std::uint8_t flags,
                        std::uint32_t minLength, std::uint32_t recordSize, const KeyDesc* keys,
                        std::uint8_t codeSet) {
    g_error = 0;
    if (!session || g_loads == 0) {
        g_error = 0xA0100000u;
        return nullptr;
    }
    std::vector<KeyDesc> k;
    // The list has no count: it ends with the first component that lacks flag 0x01. Without a list
    // an empty one is sent.
    if ((flags & kOrgMask) == kOrgIndexed && keys) {
        for (std::uint32_t i = 0; i < kMaxComponents; ++i) {
            k.push_back(keys[i]);
            if (!(keys[i].flags & 0x01)) break;
        }
    }
    // Fixed records of 80 bytes send 80 as both lengths. Variable records of 20 to 80 bytes send
    // 20 and 80 for an indexed file, but 0 and 80 for the other organisations.
    std::uint32_t param9 = recordSize;
    if (flags & kVariable) param9 = (flags & kOrgMask) == kOrgIndexed ? minLength : 0;
    return sendOpen(session, name, flags, true, param9, recordSize, k, codeSet);
}

namespace {

// A failed request on an open file: the file keeps its error word.
int failed(OpenFile* f) {
    // Read and Write also come here without a file, hence the test.
    if (f) f->lastError = g_error;
    return -1;
}

// option becomes parameter 21: 1 keeps what was written, 2 gives it up. The block is freed even
// when the request fails, so a close cannot be tried again with it.
int closeWith(OpenFile* file, std::int32_t option) {
    g_error = 0;
    if (!file) {
        g_error = 0xA2000000u;
        return -1;
    }
    Request r(3);
    int result = 0;
    if (!commonParams(r, file)) {
        result = -1;
    } else {
        r.num(21, option);
        if (!r.deliver(file->session, nullptr)) result = -1;
    }
    freeBlock(file);
    return result;
}

}  // namespace

int Close(OpenFile* file) {
    return closeWith(file, 1);
}

int Discard(OpenFile* file) {
    return closeWith(file, 2);
}

namespace {

bool prepared(const PreparedRequest* p, std::int32_t code) {
    return p && p->code == code;
}

// Keeps the request r of code in *slot (made at its first use), to be sent
// again with only the record length (at lengthAt) put in; key is the key of
// reference a keyed read was built for.
void prepare(PreparedRequest** slot, const Request& r, std::int32_t code, std::uint32_t lengthAt,
             std::uint32_t key = 0) {
    // The block is made once and refilled when the request code or key changes. Without memory for
    // it the request still goes out, only unprepared.
    if (!*slot) *slot = new (std::nothrow) PreparedRequest;
    if (!*slot) return;
    // Code 0 stops the older message in this slot from being sent in place of the one that could
    // not be kept.
    if (!r.keep(**slot, code, lengthAt)) (*slot)->code = 0;
    (*slot)->key = key;
}

// Delivers a read and takes the record length (and a relative file's record
// number) from the reply.
int received(Request& r, OpenFile* f, void* area, int code) {
    // Returns the record's length, or -1 for a failure, end of file included.
    if (!r.deliver(f->session, area)) return failed(f);
    std::uint32_t v = 0;
    bool present = false;
    if (!r.scanNumber(30, &v, &present)) return failed(f);
    // The next read sends this value as its record length, so a caller that wants the whole area
    // offered again has to set recordLength back first.
    if (present) f->recordLength = v;
    // A read by number (code 9) already has its record number in the block; the other modes learn
    // it here.
    if (code != 9 && f->organization == kOrgRelative) {
        if (!r.scanNumber(31, &v, &present)) return failed(f);
        if (present) f->number = v;
    }
    return static_cast<int>(f->recordLength);
}

// Delivers a write; a relative file's new record number comes back.
int written(Request& r, OpenFile* f, void* area, int code) {
    if (!r.deliver(f->session, area)) return failed(f);
    // Only a plain write (code 15) lets the file manager choose the record number; the other codes
    // leave number as it is.
    if (code == 15 && f->organization == kOrgRelative) {
        std::uint32_t v = 0;
        bool present = false;
        if (!r.scanNumber(31, &v, &present)) return failed(f);
        if (present) f->number = v;
    }
    return static_cast<int>(f->recordLength);
}

}  // namespace

int Read(OpenFile* f, void* area, int mode) {
    g_error = 0;
    // Translates the reading mode into the request code; 0 marks a mode that does not exist.
    int code = mode == 1 ? 10 : mode == 2 ? 18 : mode == 4 ? 9 : 0;
    if (!f || code == 0) {
        g_error = 0xA2000000u;
        return failed(f);
    }
    // A keyed read of an indexed file is sent again as first built for as
    // long as the key of reference is the one it was built for (a relative
    // file's read names its record by number, so it is built each time).
    const bool keyed = code == 9 && f->organization == kOrgIndexed;
    PreparedRequest* again = code != 9 ? f->readNext : keyed ? f->readByKey : nullptr;
    // Both the code and, for a keyed read, the key of reference must match. Changing number to
    // another key therefore builds the request anew.
    if (prepared(again, code) && (!keyed || again->key == f->number)) {
        Request r(*again, f->recordLength);
        return received(r, f, area, code);
    }
    Request r(code);
    if (!commonParams(r, f)) return failed(f);
    r.num(25, 128);
    // Taken before parameter 30 is added, whose value follows four bytes of its own: with 40 bytes
    // used so far, the length lies in bytes 44 to 47.
    const std::uint32_t lengthAt = r.used() + 4;
    r.num(30, static_cast<std::int32_t>(f->recordLength));
    r.num(37, f->sessionMode);
    if (code == 9 && !recordParams(r, f)) return failed(f);
    // The message is kept before received() delivers it, while it is still the request and not the
    // reply.
    if (code != 9) {
        prepare(&f->readNext, r, code, lengthAt);
    } else if (keyed) {
        prepare(&f->readByKey, r, code, lengthAt, f->number);
    }
    return received(r, f, area, code);
}

int Write(OpenFile* f, void* area, int flags) {
    g_error = 0;
    int kind = flags & 3;
    bool at = flags & 0x10;
    if (!f || (kind != 1 && kind != 2)) {
        g_error = 0xA2000000u;
        return failed(f);
    }
    // Mode 17 (0x11), for instance, is kind 1 with the position bit, which gives code 14.
    int code = kind == 1 ? (at ? 14 : 15) : (at ? 11 : 12);
    // Plain writes and plain rewrites share one slot, so a change from one to the other builds the
    // message again.
    if (!at && prepared(f->write, code)) {
        Request r(*f->write, f->recordLength);
        return written(r, f, area, code);
    }
    Request r(code);
    if (!commonParams(r, f)) return failed(f);
    const std::uint32_t lengthAt = r.used() + 4;
    r.num(30, static_cast<std::int32_t>(f->recordLength));
    // Sent for a relative file only. An indexed file's request at a key differs from the plain one
    // just in its code.
    if (at && f->organization == kOrgRelative) r.num(31, static_cast<std::int32_t>(f->number));
    r.num(37, f->sessionMode);
    if (!at) prepare(&f->write, r, code, lengthAt);
    return written(r, f, area, code);
}

int Delete(OpenFile* f, void* area, bool byKey) {
    g_error = 0;
    if (!f) {
        g_error = 0xA2000000u;
        return -1;
    }
    // Code 5 deletes the record that number names by record number or key; code 6 is sent without
    // any such parameter.
    Request r(byKey ? 5 : 6);
    if (!commonParams(r, f)) return failed(f);
    if (byKey && !recordParams(r, f)) return failed(f);
    if (!r.deliver(f->session, area)) return failed(f);
    return 0;
}

// Reads the file itself, not through the file manager. Without keys only the header is filled.
// keyCount is the file's full count even when capacity is smaller, so a caller can notice that
// components are missing.
int ReadKeys(const std::string& name, Probe* header, KeyDesc* keys, std::uint32_t capacity) {
    g_error = 0;
    *header = Probe{};
    plat::File f;
    if (!f.open(name, plat::Access::kRead, plat::Share::kDenyNone,
                plat::Disposition::kOpenExisting)) {
        g_error = 0xA0030000u | sysError();
        return -1;
    }
    std::uint8_t h[rfm::indexed::kHeaderSize];
    std::int64_t got = f.read(h, rfm::indexed::kHeaderSize);
    // A short file is no read error; ReadHeader is told how many bytes arrived and decides whether
    // they make a header.
    if (got < 0) {
        g_error = 0xA0040000u | sysError();
        return -1;
    }
    // A file of another layout version is no file this run time can read.
    rfm::indexed::Header head;
    if (rfm::indexed::ReadHeader(h, static_cast<std::size_t>(got), &head) !=
        rfm::indexed::HeaderCheck::kIndexed) {
        g_error = 0xA3000000u;
        return -1;
    }
    header->organization = 4;
    header->minLength = head.minLength;
    header->maxLength = head.maxLength;
    header->recordForm = header->minLength != header->maxLength ? 0x10 : 0;
    header->keyCount = head.componentCount;
    header->blockSize = head.blockSize;
    // Tested before the block size is used to compute component offsets, and before the return for
    // a bare header, so ProbeFile refuses such a file too.
    if (header->blockSize < rfm::indexed::kComponentSize + 6) {
        g_error = 0xA3000000u;
        return -1;
    }
    if (!keys) return 0;
    for (std::uint32_t i = 0; i < header->keyCount && i < capacity; ++i) {
        // Cleared first because only five bytes are read into it.
        std::uint8_t c[rfm::indexed::kComponentSize] = {};
        const std::uint64_t at = rfm::indexed::ComponentOffset(i, header->blockSize);
        if (f.seek(static_cast<std::int64_t>(at)) < 0) {
            g_error = 0xA0050000u | sysError();
            return -1;
        }
        if (f.read(c, 5) != 5) {
            // A short read may leave no system error behind; the word then carries 38.
            g_error = 0xA0040000u | (plat::last_error() ? sysError() : 38);
            return -1;
        }
        const rfm::indexed::Component read = rfm::indexed::ReadComponent(c);
        keys[i].position = read.position;
        keys[i].length = read.length;
        // The file's bits 0 to 3 move up to 0x10 to 0x80, and 0x01 marks every component but the
        // file's last. File flags 3 on the first of two components give 0x31.
        keys[i].flags = static_cast<std::uint8_t>(
            ((read.flags & 1) ? 0x10 : 0) | ((read.flags & 2) ? 0x20 : 0) |
            ((read.flags & 4) ? 0x40 : 0) | ((read.flags & 8) ? 0x80 : 0) |
            (i + 1 < header->keyCount ? 0x01 : 0));
        keys[i].unused = 0;
    }
    return 0;
}

int ProbeFile(const std::string& name, Probe* result) {
    g_error = 0;
    *result = Probe{};
    std::uint8_t access = accessOf(name);
    if (!(access & 0x10)) {
        result->access = 0;
        return 0;  // a missing file: nothing more to learn
    }
    Probe header{};
    if (ReadKeys(name, &header, nullptr, 0) == 0) {
        *result = header;
    } else if (g_error == 0xA3000000u) {
        // Not being indexed is a valid finding here, so the error is cleared and organisation 3
        // reported. Other failures still return -1, with the access bits filled in.
        g_error = 0;
        result->organization = 3;
    } else {
        result->access = access;
        return -1;
    }
    // Set only now, because copying the header replaced the whole result.
    result->access = access;
    return 0;
}

int UnicodeFormOf(const std::string& name, CodeProbe* result) {
    g_error = 0;
    *result = CodeProbe{};
    result->access = accessOf(name);
    // A missing file or a folder counts as success with no access bits and no code set.
    if (!(result->access & 0x10)) return 0;
    plat::File f;
    if (!f.open(name, plat::Access::kRead, plat::Share::kDenyNone,
                plat::Disposition::kOpenExisting)) {
        g_error = 0xA0030000u | sysError();
        return -1;
    }
    // The filler must not be 0: a file holding just FF FE would otherwise look like the four-byte
    // mark FF FE 00 00.
    std::uint8_t b[4] = {1, 1, 1, 1};
    if (f.read(b, 4) < 0) {
        g_error = 0xA0040000u | sysError();
        return -1;
    }
    // The four-byte mark is tested first because it begins with the two-byte mark FF FE.
    if (b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0)
        result->codeSet = 'E';
    else if (b[0] == 0xFF && b[1] == 0xFE)
        result->codeSet = 'D';
    else if (b[0] == 0xFE && b[1] == 0xFF)
        result->codeSet = 0x84;
    else if (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        result->codeSet = 6;
    else if (b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF)
        result->codeSet = 0x85;
    return 0;
}

}  // namespace cobfile

cobfile::SessionBlock* CobFileSessionStart(int mode) {
    return cobfile::StartSession(static_cast<std::uint8_t>(mode));
}

int CobFileSessionEnd(cobfile::SessionBlock* session) {
    return cobfile::EndSession(session);
}

void CobFileMessage(char* text) {
    if (!text) return;
    // strncpy fills the rest of the 255 bytes with NULs, so text needs room for 256 characters
    // even when the message is short.
    std::strncpy(text, cobfile::StatusText(cobfile::errorWord()), 255);
    text[255] = '\0';
}

int CobFileProbe(const char* path, std::uint32_t flags[2]) {
    cobfile::CodeProbe code{};
    // On failure flags is left untouched.
    if (!path || cobfile::UnicodeFormOf(path, &code) != 0) return -1;
    flags[0] = code.access;
    flags[1] = code.codeSet;
    return 0;
}

cobfile::OpenFile* CobFileOpen(cobfile::SessionBlock* session, const char* path,
                               std::uint32_t modeBits, std::uint32_t recordLength) {
    // A null path becomes an empty name, since a std::string cannot be made from null. Mode bits
    // above the low eight are dropped.
    return cobfile::Open(session, path ? path : "", static_cast<std::uint8_t>(modeBits),
                         recordLength);
}

cobfile::OpenFile* CobFileCreate(cobfile::SessionBlock* session, const char* path,
                                 std::uint32_t modeBits, std::uint32_t minLength,
                                 std::uint32_t recordLength, const cobfile::KeyDesc* keys,
                                 std::uint8_t codeMark) {
    return cobfile::OpenForCreate(session, path ? path : "", static_cast<std::uint8_t>(modeBits),
                                  minLength, recordLength, keys, codeMark);
}

int CobFileReadNext(cobfile::OpenFile* file, void* buffer, int mode) {
    return cobfile::Read(file, buffer, mode);
}

int CobFileWrite(cobfile::OpenFile* file, const void* record, int mode) {
    // The cast is needed because Write and the file manager take the record area through the same
    // non-const pointer that a read fills.
    return cobfile::Write(file, const_cast<void*>(record), mode);
}

int CobFileClose(cobfile::OpenFile* file) {
    return cobfile::Close(file);
}
