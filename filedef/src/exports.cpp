// The nine exports of the described-file access library.
//
// First record of a definition (checked by fiopffd, 72 bytes):
//   old generation: HD record, length 72; byte 63 the type letter (EBCDIC
//     J, L, M: kind 1; R: kind 2; P: kind 4); the FL record follows at file
//     offset 72, its byte 58 (file offset 130) the name form.
//   new generation: MG record with bytes 4-5 = 0x40 0x40; byte 17 the type
//     code (1, 2, 4, 17, 33, 49, 50, 52, 53: kind 3; 3 is not supported).
#include <new>

#include "ffd.h"
#include "formdesc/hostcode.h"

using namespace ffd;

namespace {

constexpr int kNotDefinition = -6;
constexpr int kUnsupported = -3;

bool NewTypeCode(unsigned c) {
    switch (c) {
        case 1:
        case 2:
        case 4:
        case 17:
        case 33:
        case 49:
        case 50:
        case 52:
        case 53:
            return true;
        default:
            return false;
    }
}

int CheckFirstRecord(FfdFileBlock* b) {
    unsigned char head[72];
    std::int32_t n = read_loop(b, head, 72);
    if (n < 0) return -1;
    if (n < 72) return kNotDefinition;
    int kind;
    if (Word(head + 2) == K("MG") && head[4] == 0x40 && head[5] == 0x40) {
        b->newGeneration = 1;
        if (head[17] == 3) return kUnsupported;
        if (!NewTypeCode(head[17])) return kNotDefinition;
        kind = 3;
    } else {
        if (head[0] != 0x00 || head[1] != 0x48 || Word(head + 2) != K("HD")) return kNotDefinition;
        unsigned t = head[63];
        kind = (t == Eb('J') || t == Eb('L') || t == Eb('M')) ? 1
               : t == Eb('R')                                 ? 2
               : t == Eb('P')                                 ? 4
                                                              : 0;
        if (kind == 0) return kNotDefinition;
    }
    if (b->definitionKind != 0 && b->definitionKind != kind) return kNotDefinition;
    b->definitionKind = static_cast<std::uint8_t>(kind);
    if (kind != 3) {
        unsigned char fl[60];
        n = read_loop(b, fl, 60);
        if (n < 0) return -1;
        if (n < 60) return kNotDefinition;
        b->nameForm = fl[58];
        if (b->nameForm == 0 && !b->queuedRecords) return kUnsupported;
    }
    if (file_seek(b, 0, 0) == -1) {
        fetch_error(b);
        return -1;
    }
    return 1;
}

bool ClassAccepted(std::int32_t cls) {
    switch (cls) {
        case 32:
        case 64:
        case 128:
        case 256:
        case 0x10000:
        case 0x20000:
        case 0x40000:
        case 0x80000:
        case 0x100000:
            return true;
        default:
            return false;
    }
}

int Open(FfdFileBlock* b) {
    b->bufferPos = b->bufferFill = b->recordLength = b->recordRemainder = 0;
    b->workFileHandle = 0;
    b->rewritePending = b->streamState = b->queueState = b->nameForm = 0;
    b->newGeneration = 0;
    b->writeFailure = 0;
    if (!b->fileName || !*b->fileName) return -8;
    std::int32_t cls = 0x10000;
    if (b->fileLayer) {
        cls = drive_class(b);
        if (cls == 0 || cls == -1 || cls == -2) {
            if (cls == -2) {
                b->layerErrorPending = 0;
            } else {
                b->onFileLayer = 1;
                fetch_error(b);
            }
            return -1;
        }
        b->fileLayer->driveClass = cls;
    }
    int r;
    switch (b->openMode) {
        case 0:
            if (file_open(b, kOpenRead, cls) < 0) return -1;
            b->fileState = 1;
            return CheckFirstRecord(b);
        case 1:
            if (file_open(b, kOpenInPlace, cls) < 0) return -1;
            b->fileState = 1;
            r = CheckFirstRecord(b);
            if (r < 0) return r;
            break;
        case 2:
            if (file_open(b, b->createOption == 512 ? kOpenReplace : kOpenNew, cls) < 0) return -1;
            b->fileState = 0x11;
            break;
        case 3:
            if (file_open(b, kOpenRead, cls) < 0) return -1;
            b->fileState = 1;
            r = CheckFirstRecord(b);
            if (r < 0) return r;
            file_close(b, false);
            if (file_open(b, kOpenOverwrite, cls) < 0) return -1;
            break;
        default:
            return kUnsupported;
    }
    if (!b->anyDriveClass && !ClassAccepted(b->onFileLayer ? cls : 0x10000)) return 4;
    return 1;
}

// Ends the work of an open file: pending in-place changes go back to the
// file, the file is closed (an output takes its target's place unless it is
// cancelled), the work file goes, and the shared layers are released.
int Close(FfdFileBlock* b, bool cancel) {
    int result = 1;
    if (b->fileHandle && b->openMode == 1 && write_back(b) < 0) result = -1;
    bool written = b->openMode != 0 && b->streamState == 2;
    if (b->fileHandle) {
        bool onLayer = b->onFileLayer;
        if (!cancel) {
            if (file_close(b, true) < 0) result = -1;
        } else if (onLayer) {
            if (file_close(b, true) < 0) result = -1;
            if (written && file_delete(b) < 0) result = -1;
        } else {
            // A cancelled output never takes its target's place, except an
            // untouched new file, which is kept as it was created.
            if (file_close(b, !written && b->openMode == 2 && b->createOption != 512) < 0)
                result = -1;
        }
    }
    b->fileState |= 6;
    if (b->workFileHandle > 0) work_close(b);
    miconv_relase();
    unload_layer(b);
    if (result < 0) store_errno(b);
    return result;
}

}  // namespace

extern "C" {

std::int32_t fivlffd(FfdFileBlock*) {
    return 3;
}

std::int32_t fiopffd(FfdFileBlock* b) try {
    int r = Open(b);
    if (r < 0) {
        unload_layer(b);
        if (r == -1) {
            store_errno(b);
            if (b->openMode == 2 && b->systemError == 80) r = -2;
            if (b->layerErrorPending) b->systemError = 0;
        }
    }
    return r;
} catch (const std::bad_alloc&) {
    b->systemError = 8;  // not enough memory
    return -1;
}

std::int32_t fissffd(FfdFileBlock* b) try {
    return fill_summary(b);
} catch (const std::bad_alloc&) {
    b->systemError = 8;  // not enough memory
    return -1;
}

std::int32_t firdffd(FfdFileBlock* b) try { return read_record(b); } catch (const std::bad_alloc&) {
    b->systemError = 8;  // not enough memory
    return -1;
}

std::int32_t fiwtffd(FfdFileBlock* b) try {
    return write_record(b);
} catch (const std::bad_alloc&) {
    b->systemError = 8;  // not enough memory
    return -1;
}

std::int32_t fiwbffd(FfdFileBlock* b) try {
    if (write_loop(b, b->ioBuffer, b->bufferPos) < 0) {
        store_errno(b);
        return -1;
    }
    return 1;
} catch (const std::bad_alloc&) {
    b->systemError = 8;  // not enough memory
    return -1;
}

std::int32_t filsffd(FfdFileBlock* b) try {
    if (b->openMode != 1) return 1;
    int result = write_back(b);
    if (file_seek(b, 0, 0) == -1) {
        fetch_error(b);
        result = -1;
    }
    b->bufferPos = b->bufferFill = b->recordLength = b->recordRemainder = 0;
    b->streamState = 0;  // the file can be read again from its start
    b->queueState = 0;
    std::memset(b->ioBuffer, 0, static_cast<size_t>(b->ioBufferSize));
    if (result < 0) store_errno(b);
    return result;
} catch (const std::bad_alloc&) {
    b->systemError = 8;  // not enough memory
    return -1;
}

std::int32_t ficlffd(FfdFileBlock* b) {
    return Close(b, false);
}

std::int32_t ficnffd(FfdFileBlock* b) {
    return Close(b, true);
}

}  // extern "C"
