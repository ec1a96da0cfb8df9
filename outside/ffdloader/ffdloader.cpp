// Loader of the described-file access library: each c_ entry forwards to
// the export of the same name without the prefix in the library that the
// descriptor names, loaded by its full path in the descriptor's folder
// (never searched for elsewhere). While that library is absent every member
// counts as not found.
//
// Pass 1 keeps its own view of the access library's block (the fields it
// sets and reads, in its own layout); the loader keeps the library's block
// for each of pass 1's blocks, fills the caller's fields from pass 1's view
// before each call and hands the library's results back after it. Every
// open starts from a fresh library block, so nothing chosen for one member
// (such as its code conversion or its kind) carries over to the next.
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>

#include "filedef/ffdaccess.h"
#include "platform/module.h"

namespace pass1 {
#include "analyzer/outside.h"
}

namespace {

plat::ModuleHandle g_library = nullptr;
std::string g_path;
std::map<const pass1::FfdFileBlock*, std::unique_ptr<FfdFileBlock>> g_blocks;

// The access library goes when the loader goes (unloaded, or at the end of
// the process), as the loader's own blocks do.
struct LibraryRelease {
    ~LibraryRelease() {
        if (g_library) plat::free_module(g_library);
        g_library = nullptr;
    }
} g_release;

plat::ModuleHandle Library(const pass1::FfdDescriptor* d) {
    if (!d || !d->libraryName || !*d->libraryName) return nullptr;
    std::string folder = d->folder ? d->folder : "";
    if (folder.empty()) return nullptr;  // never search the system path
    if (folder.back() != '/') folder += '/';
    // "ffdaccess.dll" names ffdaccess.so in the descriptor's folder.
    std::string path = folder + plat::module_file_name(d->libraryName);
    if (g_library && path == g_path) return g_library;
    if (g_library) plat::free_module(g_library);
    g_library = plat::load_module(path);
    g_path = g_library ? path : std::string();
    return g_library;
}

FfdFileBlock* LibraryBlock(pass1::FfdFileBlock* p, bool opening) {
    std::unique_ptr<FfdFileBlock>& l = g_blocks[p];
    if (!l || (opening && !l->fileHandle)) l = std::make_unique<FfdFileBlock>();
    FfdFileBlock* b = l.get();
    b->kindFilter = p->word4;
    b->definitionKind = p->kind;
    b->callerCodeSet = p->b14;
    b->outputCodeSet = p->b15;
    b->fileName = p->path;
    b->recordArea = reinterpret_cast<unsigned char*>(p->record);
    b->ioBuffer = reinterpret_cast<unsigned char*>(p->input);
    b->ioBufferSize = static_cast<std::int32_t>(p->inputSize);
    b->queuedRecords = static_cast<unsigned char*>(p->work1);
    b->itemTypeOption = p->b105;
    b->rewriteWanted = p->b107;
    b->rewriteSave = static_cast<unsigned char*>(p->work2);
    b->callerContext = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(p->instance));
    b->anyDriveClass = p->loaderNewGeneration;
    b->openMode = p->openMode;
    // Pass 1 demands no kind: what its block holds at an open is the kind it
    // set for the member before.
    if (opening) b->definitionKind = 0;
    return b;
}

void Publish(const FfdFileBlock* b, pass1::FfdFileBlock* p) {
    p->handle = static_cast<std::uint32_t>(b->fileHandle);
    p->kind = b->definitionKind;
    p->newGeneration = b->newGeneration;
    p->systemError = b->systemError;
}

std::int32_t Forward(const char* name, pass1::FfdFileBlock* p, pass1::FfdDescriptor* d,
                     std::int32_t absent, bool opening = false) {
    plat::ModuleHandle lib = Library(d);
    if (!lib) return absent;
    auto f = reinterpret_cast<FfdEntry>(plat::module_symbol(lib, name));
    if (!f) return absent;
    if (!p) return f(nullptr);
    FfdFileBlock* b = LibraryBlock(p, opening);
    std::int32_t r = f(b);
    Publish(b, p);
    return r;
}

}  // namespace

#define FFD_EXPORT extern "C" __attribute__((visibility("default")))

FFD_EXPORT int32_t c_fivlffd(pass1::FfdFileBlock* b, pass1::FfdDescriptor* d) try {
    return Forward("fivlffd", b, d, -7);
} catch (const std::bad_alloc&) {
    return -7;
}
FFD_EXPORT int32_t c_fiopffd(pass1::FfdFileBlock* b, pass1::FfdDescriptor* d) try {
    return Forward("fiopffd", b, d, -8, true);
} catch (const std::bad_alloc&) {
    return -8;
}
FFD_EXPORT int32_t c_firdffd(pass1::FfdFileBlock* b, pass1::FfdDescriptor* d) try {
    return Forward("firdffd", b, d, -1);
} catch (const std::bad_alloc&) {
    return -1;
}
FFD_EXPORT int32_t c_fissffd(pass1::FfdFileBlock* b, pass1::FfdDescriptor* d) try {
    return Forward("fissffd", b, d, -1);
} catch (const std::bad_alloc&) {
    return -1;
}
FFD_EXPORT int32_t c_ficlffd(pass1::FfdFileBlock* b, pass1::FfdDescriptor* d) try {
    return Forward("ficlffd", b, d, -1);
} catch (const std::bad_alloc&) {
    return -1;
}
FFD_EXPORT int32_t c_ficnffd(pass1::FfdFileBlock* b, pass1::FfdDescriptor* d) try {
    return Forward("ficnffd", b, d, -1);
} catch (const std::bad_alloc&) {
    return -1;
}
