// Sorting the work file through the outside sort library, found by the
// registry value "DLL_Name" under SOFTWARE\Vantrel\Sortwell\ (local machine)
// and loaded for the one call.
#include <cstring>
#include <string>

#include "editor/fileutil.h"
#include "editor/messages.h"
#include "editor/workfile.h"
#include "platform/globalmem.h"
#include "platform/message.h"
#include "platform/module.h"
#include "sortlib/sortlib.h"

namespace editor {

// Chooses how the sort compares the key's bytes. The sign character matters for the two binary
// groups alone: 'X' with 'S' gives the signed binary type, while 'P' gives the separate trailing
// type whatever the sign character is. An attribute not listed is compared byte by byte.
uint8_t SortKeyType(int attribute, int signChar) {
    const bool isSigned = signChar == 'S';
    switch (attribute) {
        case 'H':
        case 'Y':
            return isSigned ? sortlib::kKeyBinaryLittleSigned : sortlib::kKeyBinaryLittle;
        case 'K':
            return sortlib::kKeyBits;
        case 'L':
        case 'N':
        case 'Q':
            return sortlib::kKeyZonedTrailing;
        case 'M':
            return sortlib::kKeyZonedLeading;
        case 'O':
            return sortlib::kKeySeparateLeading;
        case 'P':
            return sortlib::kKeySeparateTrailing;
        case 'R':
        case 'W':
            return sortlib::kKeyPacked;
        case 'S':
        case 'T':
        case 'X':
            return isSigned ? sortlib::kKeyBinarySigned : sortlib::kKeyBinary;
        case 'U':
        case 'V':
            return sortlib::kKeyFloat;
        default:
            return sortlib::kKeyBytes;
    }
}

namespace {

// A zero-filled global block, locked while this object lives.
class LockedBlock {
  public:
    explicit LockedBlock(size_t size)
        : handle_(plat::global_alloc(plat::kGmemMoveable | plat::kGmemZeroInit, size)),
          address_(handle_ ? plat::global_lock(handle_) : nullptr) {}
    ~LockedBlock() {
        // Undone in reverse order, and each step only if it succeeded, since the lock can fail
        // after the allocation has worked.
        if (address_) plat::global_unlock(handle_);
        if (handle_) plat::global_free(handle_);
    }
    // A copy would unlock and free the same handle a second time.
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;
    // Null when either the allocation or the lock failed, so one test covers both.
    void* get() const { return address_; }

  private:
    // Declared before address_, as members are initialised in this order and the lock needs the
    // handle.
    plat::HGlobal handle_;
    void* address_;
};

}  // namespace

// Writes the sorted slots to outputPath and leaves it to the caller to put them to use. Returns -8
// when the library or one of its two entries is not found, -2 for lack of memory, -1 for a failed
// sort and -3 when closing it fails.
int ClWorkFile::SortWorkFile(const std::string& outputPath, const ClLabel& key, int descending) {
    char path[261] = {};
    // One byte less than the array, so the zero at its end remains and the path is terminated.
    uint32_t size = sizeof path - 1;
    plat::Module library;
    const bool named = GetRegValue(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\Sortwell\\", "",
                                   "DLL_Name", path, &size) == 0 &&
                       path[0] != '\0';
    auto open =
        named && library.load(path) ? library.entry<sortlib::OpenFunction>("bsrtopen") : nullptr;
    auto close = open ? library.entry<sortlib::CloseFunction>("bsrtclse") : nullptr;
    if (!open || !close) {
        library.unload();
        ShowMessage(ctx_, 52, -8, kMessageWarning);
        return -8;
    }

    LockedBlock inputs(sizeof(sortlib::InputFiles));
    LockedBlock keys(sizeof(sortlib::KeyBlock));
    if (!inputs.get() || !keys.get()) return -2;
    auto* in = static_cast<sortlib::InputFiles*>(inputs.get());
    in->count = 1;
    in->names[0] = fileName_.c_str();
    auto* k = static_cast<sortlib::KeyBlock*>(keys.get());
    k->count = 1;
    // Label offsets count from the start of the record's data, but the sort sees whole slots, so
    // the header's size is added.
    k->position = static_cast<uint32_t>(key.byteOffset + kSlotHeaderSize);
    k->length = static_cast<uint32_t>(key.byteLength);
    k->type = SortKeyType(key.attribute, key.signChar);
    k->order = descending ? sortlib::kDescending : sortlib::kAscending;
    sortlib::FileDescriptor files{};
    files.inputs = in;
    // The name pointers are borrowed from fileName_ and outputPath, which must stay unchanged
    // until close has returned.
    files.output = outputPath.c_str();
    unsigned char record[sortlib::kRecordBlockSize];
    // The whole slot is the sort's record, so each header travels with its data.
    sortlib::FillRecordBlock(record, SlotSize());
    unsigned char result[sortlib::kResultBlockSize] = {};
    unsigned char handle[sortlib::kHandleAreaSize] = {};
    unsigned char options[sortlib::kOptionBlockSize] = {};

    const int rc = open(sortlib::kCallCode, handle, record, result, k, &files, options);
    if (rc != 0) {
        int32_t detail = 0;
        // Copied out, since the byte array need not be aligned for an int32_t.
        std::memcpy(&detail, result + 4, sizeof detail);
        const std::string text = FormatMessageText(ctx_, 52, 7, std::to_string(detail));
        plat::message_box(nullptr, text, kApplicationTitle, plat::kMbOk | plat::kMbIconExclamation);
    }
    // The code -2 returns without calling close, whereas -1 is reported after the close below.
    if (rc == -2) return -2;
    const int closed = close(sortlib::kCallCode, handle, record, result);
    if (rc == -1) return -1;
    return closed == -1 ? -3 : 0;
}

}  // namespace editor
