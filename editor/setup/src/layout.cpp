// The information file from a layout-definition file (see layout.h).
#include "setup/layout.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "hvcommon/layout.h"
#include "platform/files.h"
#include "platform/syserror.h"
#include "setup/laydef.h"
#include "setup/testcase.h"

namespace editor {

namespace {

// The test-case letter of an input attribute; 0 for an item left out.
char LetterOf(char attribute) {
    switch (attribute) {
        case '-':
            return 0;
        case '5':
            return 'Y';
        case 'B':
            return 'S';
        case 'N':
            return 'I';
        case 'P':
            return 'R';
        case 'Z':
            return 'Q';
        default:
            return 'B';
    }
}

bool Signed(char attribute) {
    // strchr also finds the terminating zero, so a zero attribute has to be ruled out separately.
    return std::strchr("5BLPSZ", attribute) != nullptr && attribute != 0;
}

}  // namespace

ClLayout::ClLayout() {
    // An all-zero layout holds no items, so the destructor can free it even when nothing was read.
    std::memset(&layout_, 0, sizeof layout_);
}

ClLayout::~ClLayout() {
    FreeLayout();
}

void ClLayout::FreeLayout() {
    header_.clear();
    count_.clear();
    item_.clear();
    HVFreeLayItems(nullptr, &layout_);
}

void ClLayout::ClearItem() {
    ClearTestcaseItem(item_.data());
}

// On success returns 1 and keeps the checked layout in layout_ for WriteTestcase. After a failure
// the layout is freed and block->recordLength is unchanged.
int ClLayout::ReadLayout(LFTestcaseInfo* block, void* owner) {
    const std::string path =
        std::string(block->sourceFolder ? block->sourceFolder : "") + "/" + block->firstName;
    if (ReadLayoutDefinition(owner, path.c_str(), &layout_) != 0 ||
        CheckLayoutDefinition(owner, &layout_, 0) != 0) {
        FreeLayout();
        return kLayoutReadFailed;
    }
    int result = 1;
    // The first test that fails decides the code. The item count is tested with one added, because
    // WriteTestcase puts an item for the whole record in front.
    if (layout_.inDataType != HV_DTYPE_DATA)
        result = kLayoutNotData;
    else if (layout_.inRecLength == 0)
        result = kLayoutNoInput;
    else if (layout_.inRecLength > kMaxRecordLength)
        result = kLayoutTooLong;
    else if (layout_.itemCount + 1 > kMaxLayoutItems)
        result = kLayoutTooManyItems;
    if (result != 1) {
        FreeLayout();
        return result;
    }
    block->recordLength = layout_.inRecLength;
    return 1;
}

// Works from the layout that ReadLayout left and frees it on success, so each file written needs
// its own ReadLayout before.
int ClLayout::WriteTestcase(LFTestcaseInfo* block, void*) {
    const std::string path = testCasePath + "/" + block->testCaseName;
    try {
        header_.assign(kTestcaseHeaderSize, 0);
        count_.assign(kTestcaseCountSize, 0);
        item_.assign(kTestcaseItemSize, 0);
    } catch (const std::bad_alloc&) {
        return kLayoutNoMemory;
    }
    ClearItem();
    FillTestcaseHeader(*block, 1, header_.data());
    block->recordCount = 1;

    plat::File file;
    if (!file.create(path)) {
        FreeLayout();
        return kLayoutCannotCreate;
    }
    // A failed write removes the file: no half-written information file.
    auto failed = [&]() {
        // Read before the file is closed and removed, as those calls may set another error.
        const bool full = plat::last_error() == 112;
        file.close();
        std::remove(path.c_str());
        FreeLayout();
        return full ? kLayoutDiskFull : kLayoutWriteFailed;
    };
    if (!file.write(header_.data(), header_.size())) return failed();
    // One more than the layout's items, for the record item. The count is provisional and is
    // corrected at the end when items are left out.
    std::int32_t itemCount = layout_.itemCount + 1;
    PutLe32(count_.data(), itemCount);
    PutLe32(count_.data() + 12, layout_.inRecLength);
    if (!file.write(count_.data(), count_.size())) return failed();

    PutLe32(item_.data(), 1);
    PutLe16(item_.data() + 4, 1);
    PutTestcaseItemName(item_.data(),
                        layout_.recordName[0] ? layout_.recordName : "KW-RALDO-ADDREC");
    item_[77] = 'F';
    item_[80] = '2';
    item_[82] = '1';
    PutLe32(item_.data() + 96, block->recordLength);
    if (!file.write(item_.data(), item_.size())) return failed();

    bool repetition = false;
    int leftOut = 0, generated = 0;
    for (std::int32_t k = 0; k < layout_.itemCount; ++k) {
        const tagLAYITEM& it = layout_.items[k];
        ClearItem();
        unsigned char* b = item_.data();
        // Number 1 is the record item, so layout items start at 2. An item left out still uses up
        // its number: with the second of three left out, 2 and 4 are written and the count is 4 -
        // 1 = 3.
        PutLe32(b, k + 2);
        PutLe16(b + 4, static_cast<std::int16_t>((it.level + 1) * 2));
        std::string name(it.name, strnlen(it.name, sizeof it.name));
        if (it.repetitions != 0) {
            if (name.empty()) {
                char counter[8];
                // The remainder keeps the counter at four digits, so it fits its buffer; after
                // 9999 comes 0000.
                std::snprintf(counter, sizeof counter, "%04d", ++generated % 10000);
                name = defaultItemName + counter;
            }
            b[80] = '2';
            b[81] = '1';
            repetition = true;
        } else {
            b[80] = '1';
        }
        PutTestcaseItemName(b, name);
        b[82] = '1';
        PutLe32(b + 84, it.repetitions);
        // Other attributes keep the blank that ClearItem has put here.
        if (Signed(it.in.attribute)) b[76] = it.in.sign != 0 ? 'S' : '#';
        PutLe32(b + 88, it.in.digits);
        PutLe32(b + 96, it.in.length);
        const char letter = LetterOf(it.in.attribute);
        if (letter == 0) {
            ++leftOut;
            continue;
        }
        b[77] = static_cast<unsigned char>(letter);
        // An N item counts two-byte characters, so 8 bytes give 4. This line and the next
        // overwrite the digits stored above.
        if (letter == 'I') PutLe32(b + 88, it.in.length / 2);
        if (letter == 'B') PutLe32(b + 88, it.in.length);
        // Layout positions count from 1, those in the file from 0.
        PutLe32(b + 92, it.in.position - 1);
        PutLe32(b + 100, it.in.decimals);
        if (!file.write(item_.data(), item_.size())) return failed();
    }
    // The count block lies directly behind the header and went out before the items were walked,
    // so it is written again in place.
    if (repetition || leftOut > 0) {
        PutLe32(count_.data() + 8, repetition ? 1 : 0);
        PutLe32(count_.data(), itemCount - leftOut);
        if (file.seek(kTestcaseHeaderSize) < 0 || !file.write(count_.data(), count_.size()))
            return failed();
    }
    // A failed close is treated like a failed write and removes the file.
    if (!file.close()) return failed();
    FreeLayout();
    return 1;
}

}  // namespace editor
