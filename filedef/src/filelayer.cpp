// The file layer: six small operations (open, read, write, seek, close,
// delete) on the system's files or on the outside file layer recalloc, chosen
// at open time by the class of the file's drive.
//
// On the system path, an output that replaces a file (replace, overwrite) or
// creates one is written to a new file beside its target, which takes the
// target's place only when the output is closed: a failed or cancelled
// output leaves the old definition whole.
#include <memory>
#include <string>

#include "ffd.h"
#include "platform/files.h"
#include "platform/module.h"
#include "platform/path.h"
#include "platform/registry.h"
#include "platform/syserror.h"

namespace ffd {
namespace {

// Holds one open system file in either of two forms: plain for reading and in-place work, atomic
// for an output built beside its target. SystemOpen puts its address into the block's fileHandle,
// and file_close takes it out again and deletes it.
struct SysFile {
    plat::File plain;
    std::unique_ptr<plat::AtomicFile> atomic;
    bool mustBeNew = false;  // the output may not replace a file that appeared meanwhile
    // Reads, writes and seeks go through here, so they work the same on the target itself and on
    // the new file that is still to replace it.
    plat::File& f() { return atomic ? atomic->file() : plain; }
};

// Valid while onFileLayer is 0; otherwise the same field holds a handle of recalloc and the cast
// would be meaningless. Gives null after a failed open or a close, which the callers test.
SysFile* Sys(FfdFileBlock* b) {
    return reinterpret_cast<SysFile*>(b->fileHandle);
}

// recalloc's entries, in the order of FileLayerState::entries.
using GetFileType = std::int32_t (*)(const char* prefix);
using CreateFile = std::intptr_t (*)(const char* name, std::int32_t access, std::int32_t share,
                                     void* out16, char* buf33, std::int32_t n1, char* buf260a,
                                     std::int32_t n2, char* buf260b, std::int32_t* options);
using ReadFile = std::int32_t (*)(std::intptr_t h, void* buffer, std::int32_t count);
using WriteFile = std::int32_t (*)(std::intptr_t h, const void* buffer, std::int32_t count);
using SetFilePointer = std::int32_t (*)(std::intptr_t h, std::int32_t distance,
                                        std::int32_t method);
using CloseHandle = std::int32_t (*)(std::intptr_t h, std::int32_t how);
using ErrorText = std::int32_t (*)(std::int32_t* word, char* message, std::int32_t* size,
                                   std::int32_t* systemCode);

// The index is the entry number passed to Entry, and slot 0 stays empty. Changing the order here
// means changing those numbers too, because the casts to function types are not checked.
const char* const kEntryNames[9] = {nullptr,          "BASECreateFile",     "BASEReadFile",
                                    "BASEWriteFile",  "BASESetFilePointer", "BASECloseHandle",
                                    "BASEDeleteFile", "_BASEGetFileType",   "_BASEError"};

// Loads recalloc from the folder named in the registry, once per state. A failure returns before
// library is set, so a later call tries again from the start.
bool LoadLayer(FileLayerState* l) {
    if (l->library) return true;
    plat::RegKey key;
    std::string folder;
    if (plat::reg_open_key(plat::RegRoot::LocalMachine,
                           "SOFTWARE\\Vantrel\\BASECMN\\CurrentVersion\\C306",
                           plat::RegAccess::Read, key) != plat::kRegSuccess ||
        plat::reg_get_string(key, "ComponentPath", folder) != plat::kRegSuccess || folder.empty() ||
        folder.size() > 300)
        return false;
    // back() needs a non-empty string, which the test above ensures. The module name is appended
    // directly, so "/opt/x" has to become "/opt/x/" first.
    if (folder.back() != '/') folder += '/';
    plat::ModuleHandle m = plat::load_module(folder + "recalloc.DLL");
    if (!m) return false;
    l->library = m;
    // A symbol that is not found is no reason to fail the load; each user of an entry tests its
    // pointer before the call.
    for (int i = 1; i <= 8; ++i) l->entries[i] = plat::module_symbol(m, kEntryNames[i]);
    return true;
}

// Gives entry i (1 to 8) as function type F, loading the library on first use. The result is null
// without a layer state or when the load fails, and F must match the real signature.
template <class F>
F Entry(FfdFileBlock* b, int i) {
    FileLayerState* l = b->fileLayer;
    if (!l) return nullptr;
    if (!l->library && !LoadLayer(l)) return nullptr;
    return reinterpret_cast<F>(l->entries[i]);
}

// Folds the layer's bit set into one class value, where the order of the tests is the order of
// precedence. For example 3 gives 2, since bit 1 is tested before the plain 1 is returned.
std::int32_t Reduce(std::int32_t raw) {
    std::uint32_t c = static_cast<std::uint32_t>(raw);
    // A bare 64, 128 or 256 gets the three marker bits that the tests further down demand. Thus 64
    // becomes 0x488040, passes the 0x80000, 0x400000 and 0x8000 tests and comes out as 64 again.
    if (c == 64 || c == 128 || c == 256) c |= 0x488000;
    // Likewise a bare 2, 4 or 8 gets bit 0, without which the next line would pass it by: 4
    // becomes 5 and is returned as 4.
    if (c == 1 || c == 2 || c == 4 || c == 8) c |= 1;
    if (c & 0x1) return (c & 2) ? 2 : (c & 4) ? 4 : (c & 8) ? 8 : 1;
    if (c & 0x20) return 32;
    if (c & 0x100000) return 0x100000;
    // The results 0x10000 here and 0x80000 at the end are both refused by UsesLayer, so such
    // drives take the system path.
    if (!(c & 0x80000)) return 0x10000;
    if ((c & 0x400000) && (c & 0x8000)) {
        if (c & 0x40) return 64;
        if (c & 0x80) return 128;
        if (c & 0x100) return 256;
    }
    return 0x80000;
}

// Decides between the two paths. The failure values 0, -1 and -2 of drive_class are not in the
// list either, so a file of unknown class is opened through the system.
bool UsesLayer(std::int32_t cls) {
    switch (cls) {
        case 1:
        case 2:
        case 4:
        case 8:
        case 16:
        case 32:
        case 64:
        case 128:
        case 256:
        case 0x100000:
            return true;
        default:
            return false;
    }
}

// Open and delete both resolve the name afresh from the block, so fileName must stay unchanged
// between them to mean the same file. A null name is treated as an empty one.
std::string FullName(FfdFileBlock* b) {
    std::string name = b->fileName ? b->fileName : "";
    return plat::path::make_absolute(name);
}

// One call of BASECreateFile with its zero-filled work buffers.
std::intptr_t LayerCreate(FfdFileBlock* b, const std::string& name, std::int32_t access,
                          std::int32_t share, bool outBlock, std::int32_t classParam) {
    auto create = Entry<CreateFile>(b, 1);
    // -2 tells LayerOpen that the layer itself could not be reached, as distinct from an open the
    // layer refused.
    if (!create) return -2;
    unsigned char out[16] = {};
    char b33[33] = {}, b1[260] = {}, b2[260] = {};
    std::int32_t options[3] = {256, classParam, 0};
    return create(name.c_str(), access, share, outBlock ? out : nullptr, b33, 260, b1, 260, b2,
                  options);
}

// The layer's delete: a create call with access word 0x200, with the out
// block for every class.
std::intptr_t LayerDelete(FfdFileBlock* b, const std::string& name, std::int32_t cls) {
    // Class 32 needs its own parameter word; LayerOpen makes the same choice for its create calls,
    // so the two have to be kept in step.
    return LayerCreate(b, name, 0x200, 0, true, cls == 32 ? 0x10312 : 0x20201);
}

// The caller's size word of the error block, or 0 when there is none.
std::int32_t ErrorSizeWord(FfdFileBlock* b) {
    FileLayerState* l = b->fileLayer;
    return l && l->errorBlock && l->errorBlock->messageSize ? *l->errorBlock->messageSize : 0;
}

void RestoreErrorSizeWord(FfdFileBlock* b, std::int32_t size) {
    FileLayerState* l = b->fileLayer;
    if (l && l->errorBlock && l->errorBlock->messageSize) *l->errorBlock->messageSize = size;
}

// Error word 0, the size word set back to size and the message buffer
// zero-filled over it.
void ResetErrorBlock(FfdFileBlock* b, std::int32_t size) {
    // Needed before a second try, so that the error text and word of the first do not remain in
    // the caller's block if the second succeeds.
    FileLayerState* l = b->fileLayer;
    if (!l || !l->errorBlock) return;
    auto* e = l->errorBlock;
    if (e->errorWord) *e->errorWord = 0;
    RestoreErrorSizeWord(b, size);
    // The low 16 bits of the size are taken as the buffer's length: a size word of 0x10100 clears
    // 256 bytes. The message buffer must be at least that long.
    if (e->message && e->messageSize)
        std::memset(e->message, 0, static_cast<size_t>(size & 0xFFFF));
}

// Opens through the system and hands the new SysFile to the block on success. On failure the
// unique_ptr frees it, fileHandle is 0 and systemError holds the reason.
int SystemOpen(FfdFileBlock* b, int kind, const std::string& name) {
    auto f = std::make_unique<SysFile>();
    bool ok = false;
    switch (kind) {
        case kOpenRead:
            ok = f->plain.open(name, plat::Access::kRead, plat::Share::kDenyNone,
                               plat::Disposition::kOpenExisting);
            break;
        case kOpenInPlace:
            // An in-place rewrite changes the bytes of the existing file, so others are shut out
            // while it is open.
            ok = f->plain.open(name, plat::Access::kReadWrite, plat::Share::kDenyAll,
                               plat::Disposition::kOpenExisting);
            break;
        case kOpenNew:
            // Refuses an existing name at once, before any output is produced. A file can still
            // appear while the output is being written, hence mustBeNew, which makes the commit in
            // file_close refuse to replace it.
            if (plat::file_exists(name) || plat::folder_exists(name)) {
                b->systemError = 80;
                b->fileHandle = 0;
                return -1;
            }
            f->mustBeNew = true;
            [[fallthrough]];
        default:  // kOpenOverwrite, kOpenReplace
            f->atomic = std::make_unique<plat::AtomicFile>();
            ok = f->atomic->begin(name);
            break;
    }
    if (!ok) {
        // The error is fetched before other system calls can overwrite it. 183 is folded into 80,
        // so that callers have one code to test for an existing file.
        std::uint32_t e = plat::last_error();
        b->systemError = static_cast<std::int32_t>(e == 183 ? 80 : e);
        b->fileHandle = 0;
        return -1;
    }
    b->systemError = 0;
    // Ownership passes to the block here; from now on file_close is what frees the object.
    b->fileHandle = reinterpret_cast<std::intptr_t>(f.release());
    return 1;
}

// Opens through recalloc in one or two tries. A kOpenNew first asks for an existing file with
// access 0x12, and a failure there leads to a second try that creates it with 0x1012. The other
// kinds get one try.
int LayerOpen(FfdFileBlock* b, int kind, std::int32_t cls, const std::string& name) {
    std::int32_t access = kind == kOpenRead        ? 0x40
                          : kind == kOpenOverwrite ? 0x1011
                          : kind == kOpenReplace   ? 0x1012
                                                   : 0x12;
    bool outBlock = cls <= 16;
    std::int32_t param = cls <= 16 ? 0x20201 : cls == 32 ? 0x10312 : 256;
    for (;;) {
        // Worked out inside the loop because it depends on access, which the retry changes: for
        // kOpenNew and class 16 or below it is 0x1040 at first and 0x40 the second time.
        std::int32_t share;
        if (cls <= 16) {
            share = (kind == kOpenOverwrite || kind == kOpenReplace) ? 0x41
                    : kind == kOpenInPlace                           ? 0x1041
                    : (kind == kOpenNew && access == 0x1012)         ? 0x40
                                                                     : 0x1040;
        } else {
            share = (access & 0x1000) ? 0x1001 : 0x1000;
        }
        // Classes up to 32 delete the old file first.
        if (kind == kOpenReplace && (cls <= 16 || cls == 32)) LayerDelete(b, name, cls);
        std::intptr_t h = LayerCreate(b, name, access, share, outBlock, param);
        if (h == -1 || h == -2) {
            // Must precede fetch_error, which then asks the system for its last error instead of
            // calling an entry of a layer that is not there.
            if (h == -2) b->onFileLayer = 0;
            // The layer may write its text's length into the size word: the
            // caller's size is kept, for its buffer and for the retry.
            const std::int32_t size = ErrorSizeWord(b);
            fetch_error(b);
            RestoreErrorSizeWord(b, size);
            // Code 2, or a layer that could not name its error, is taken as "no such file". The
            // test on access ends the loop: once it is 0x1012, another failure is final.
            if ((kind == kOpenNew || kind == kOpenReplace) && access != 0x1012 &&
                (b->systemError == 2 || b->layerErrorPending)) {
                ResetErrorBlock(b, size);
                access = 0x1012;
                continue;
            }
            if (kind == kOpenNew || kind == kOpenReplace) {
                // An output open that failed for good tells the system's
                // code: the one the layer gave back, else the last error;
                // "already exists" as 80, which the caller reports as such.
                const std::uint32_t e = b->layerErrorPending
                                            ? plat::last_error()
                                            : static_cast<std::uint32_t>(b->systemError);
                b->systemError = static_cast<std::int32_t>(e == 183 ? 80 : e);
            }
            return -1;
        }
        b->fileHandle = h;
        // Access is still 0x12 only when the first try succeeded.
        if (kind == kOpenNew && access == 0x12) {
            // On the layer a successful first try means the file existed.
            FileLayerState::ErrorBlock* e = b->fileLayer->errorBlock;
            if (e && e->errorWord) {
                b->layerErrorPending = 1;
                *e->errorWord = 0x2025;
            }
            // The handle belongs to the file that was already there, so it is closed again before
            // 80 is reported.
            auto close = Entry<CloseHandle>(b, 5);
            if (close) close(h, 1);
            b->systemError = 80;
            b->fileHandle = 0;
            return -1;
        }
        return 1;
    }
}

}  // namespace

// Once the library is loaded this returns the class stored by file_open and does not ask the layer
// again. A missing or unloadable layer gives 0x10000, which leads to the system path.
std::int32_t drive_class(FfdFileBlock* b) {
    FileLayerState* l = b->fileLayer;
    if (!l) return 0x10000;
    if (l->library) return l->driveClass;
    if (!LoadLayer(l)) return 0x10000;
    auto get = reinterpret_cast<GetFileType>(l->entries[7]);
    if (!get) return -2;
    // Every absolute name has the same prefix: the root of the one tree.
    std::int32_t raw = get("/");
    // These failure values must bypass Reduce, which would turn them into ordinary classes: 0
    // would become 0x10000 and -1, with its bits all set, would become 2.
    if (raw == 0 || raw == -1 || raw == -2) return raw;
    return Reduce(raw);
}

// Chooses the path for the whole life of the open file: reads, writes, seeks and the close follow
// onFileLayer as set here, not the class.
int file_open(FfdFileBlock* b, int kind, std::int32_t cls) {
    std::string name = FullName(b);
    if (UsesLayer(cls) && b->fileLayer) {
        // Both fields are set before the open, since fetch_error looks at onFileLayer when the
        // open fails and file_delete later needs the class.
        b->onFileLayer = 1;
        b->fileLayer->driveClass = cls;
        return LayerOpen(b, kind, cls, name);
    }
    b->onFileLayer = 0;
    return SystemOpen(b, kind, name);
}

// May return fewer bytes than asked for; read_loop is the one to repeat. A missing entry or handle
// gives -1.
std::int32_t file_read(FfdFileBlock* b, void* buffer, std::int32_t count) {
    if (b->onFileLayer) {
        auto read = Entry<ReadFile>(b, 2);
        return read ? read(b->fileHandle, buffer, count) : -1;
    }
    SysFile* f = Sys(b);
    if (!f) return -1;
    std::int64_t n = f->f().read(buffer, static_cast<size_t>(count));
    return static_cast<std::int32_t>(n);
}

// All or nothing: a short write on the layer is reported as -1, just like a failed one, so callers
// need not compare counts.
std::int32_t file_write(FfdFileBlock* b, const void* buffer, std::int32_t count) {
    if (b->onFileLayer) {
        auto write = Entry<WriteFile>(b, 3);
        std::int32_t n = write ? write(b->fileHandle, buffer, count) : -1;
        return n == count ? n : -1;
    }
    SysFile* f = Sys(b);
    if (!f || !f->f().write(buffer, static_cast<size_t>(count))) return -1;
    return count;
}

// On the layer the distance must fit in 32 bits, as its entry takes no more. On the system path
// method 0 counts from the start and other values from the current position.
std::int64_t file_seek(FfdFileBlock* b, std::int64_t distance, int method) {
    if (b->onFileLayer) {
        auto seek = Entry<SetFilePointer>(b, 4);
        return seek ? seek(b->fileHandle, static_cast<std::int32_t>(distance), method) : -2;
    }
    SysFile* f = Sys(b);
    if (!f) return -1;
    return f->f().seek(distance, method == 0 ? plat::SeekFrom::kBegin : plat::SeekFrom::kCurrent);
}

// The commit flag matters for atomic outputs alone. On the layer the bytes went straight to the
// target, and plain files have nothing to put in place.
int file_close(FfdFileBlock* b, bool commit) {
    if (b->onFileLayer) {
        auto close = Entry<CloseHandle>(b, 5);
        std::int32_t r = close ? close(b->fileHandle, 1) : -2;
        b->fileHandle = 0;
        return r == 1 ? 1 : -1;
    }
    SysFile* f = Sys(b);
    // Cleared before the outcome is known, so even a failed close leaves no pointer to the object
    // deleted below. A second close finds null and returns 1.
    b->fileHandle = 0;
    if (!f) return 1;
    bool ok = true;
    if (f->atomic) {
        if (commit)
            ok = f->atomic->commit(!f->mustBeNew);
        else
            f->atomic->abort();
    } else {
        ok = f->plain.close();
    }
    // Read before the delete, whose clean-up could replace the last error.
    if (!ok) b->systemError = static_cast<std::int32_t>(plat::last_error());
    delete f;
    return ok ? 1 : -1;
}

int file_delete(FfdFileBlock* b) {
    std::string name = FullName(b);
    if (b->onFileLayer) {
        // The class stored at open time selects the parameter word of the layer's delete.
        std::int32_t cls = b->fileLayer ? b->fileLayer->driveClass : 0;
        return LayerDelete(b, name, cls) != -1 ? 1 : -1;
    }
    if (!plat::delete_file(name)) {
        b->systemError = static_cast<std::int32_t>(plat::last_error());
        return -1;
    }
    return 1;
}

// Puts the reason of the last failure into systemError. On the layer path layerErrorPending stays
// 1 unless the layer itself supplied a code, so callers can tell an old systemError from a fresh
// one.
void fetch_error(FfdFileBlock* b) {
    if (!b->onFileLayer) {
        b->systemError = static_cast<std::int32_t>(plat::last_error());
        return;
    }
    b->layerErrorPending = 1;
    FileLayerState* l = b->fileLayer;
    if (!l || !l->errorBlock) return;
    auto* e = l->errorBlock;
    if (!e->errorWord || !e->message || !e->messageSize) return;
    *e->errorWord = 0;
    auto error = Entry<ErrorText>(b, 8);
    if (!error) return;
    std::int32_t code = 0;
    error(e->errorWord, e->message, e->messageSize, &code);
    // A word still 0 after the call means the lookup itself worked, so its code can be used.
    if (*e->errorWord == 0) {
        b->layerErrorPending = 0;
        b->systemError = code;
    }
}

// Call it after the file is closed, since the close goes through an entry of this library.
void unload_layer(FfdFileBlock* b) {
    FileLayerState* l = b->fileLayer;
    if (!l || !l->library) return;
    plat::free_module(static_cast<plat::ModuleHandle>(l->library));
    // Clearing library and entries keeps later calls from jumping into the freed module; with
    // library null, Entry loads it afresh.
    l->library = nullptr;
    for (int i = 1; i <= 8; ++i) l->entries[i] = nullptr;
}

}  // namespace ffd
