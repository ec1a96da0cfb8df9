/*
 * Keeps selection conditions in a binary file: one tagSELECT_HEAD, then a fixed array of
 * kConditionMax tagSELECT_COND records. After a successful OpenConditionFile, ReadHeader and
 * ReadConditions attach zeroed blocks to the tagDATAFILE_INF and fill them from an existing file;
 * the write methods store those blocks, and CloseConditionFile frees them. CheckHeader and
 * CheckConditionItems compare loaded content with the current source and labels. Failures come
 * back as negative codes, except 302 when memory runs out.
 */
#include "select/conditionfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "editor/fileutil.h"
#include "editor/messages.h"
#include "platform/syserror.h"

namespace editor {
namespace {

int OpenFailure(uint32_t error) {
    switch (error) {
        case plat::kErrorDiskFull:
            return -101;
        case plat::kErrorAccessDenied:
            return -102;
        case plat::kErrorFileNotFound:
            return -103;
        case plat::kErrorPathNotFound:
            return -104;
        case plat::kErrorTooManyOpenFiles:
            return -105;
        case plat::kErrorSharingViolation:
            return -107;
        default:
            return -108;
    }
}

// Zeroing matters: for a newly created file nothing is read, so this block itself is the initial
// content, with a count of 0. The message is shown here, so callers just return 302 on null.
void* Zeroed(tagDATAFILE_INF* ctx, std::size_t size) {
    void* p = std::calloc(1, size);
    if (!p) ShowMessage(ctx, 73, -3, kMessageError);
    return p;
}

}  // namespace

// Look at the result before *notFound, which is also 1 for -125, -126 and -128. Result 0 with
// *notFound 1 means a missing or empty file; 0 with *notFound 0 means the header was read and its
// version matched.
int ClConditionFile::CheckConditionFile(const std::string& path, int* notFound) {
    *notFound = 1;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return 0;
    const std::string name = std::filesystem::path(path).filename().string();
    if (S_ISDIR(st.st_mode) || (!name.empty() && name[0] == '.')) return -125;
    // Read-only: the attribute (for every user) or no write access.
    if (!(st.st_mode & S_IWUSR) || ::access(path.c_str(), W_OK) != 0) return -126;
    if (!CheckFolderWritable(path, true)) return -128;
    // An empty file (left by a program that ended before writing it) holds no conditions.
    if (st.st_size == 0) return 0;
    *notFound = 0;
    if (int r = OpenConditionFile(path, 0)) return r;
    if (int r = ReadHeader(context)) return r;
    if (std::strncmp(ConditionHeader(context)->version, "RALDO SELECT V50", 16) != 0) return -127;
    CloseConditionFile(context, path);
    return 0;
}

// Mode 0 opens an existing file, any other mode asks for a new one; mode_ keeps this so that the
// read methods know whether there is content to load.
int ClConditionFile::OpenConditionFile(const std::string& path, int mode) {
    const bool created = mode != 0;
    if (!file_.open(path, plat::Access::kReadWrite, plat::Share::kDenyAll,
                    created ? plat::Disposition::kCreateAlways : plat::Disposition::kOpenExisting))
        return OpenFailure(plat::last_error());
    mode_ = mode;
    open_ = true;
    return 0;
}

void ClConditionFile::CloseConditionFile(tagDATAFILE_INF* ctx, const std::string& path) {
    if (!open_) return;
    // The size has to be taken while the file is open. A file that is still empty is removed
    // rather than left behind.
    const bool empty = file_.size() == 0;
    file_.close();
    if (empty) std::filesystem::remove(path);
    FreeHeader(ctx);
    FreeConditions(ctx);
    open_ = false;
}

int ClConditionFile::ReadHeader(tagDATAFILE_INF* ctx) {
    if (ctx->conditionBlock) return -109;
    if (!open_) return -110;
    void* header = Zeroed(ctx, sizeof(tagSELECT_HEAD));
    if (!header) return 302;
    // Attached before the read, so after -112 the block still belongs to ctx and FreeHeader can
    // release it; until then another ReadHeader returns -109.
    ctx->conditionBlock = header;
    if (mode_ == 0 && (file_.seek(0) != 0 || !file_.read_exact(header, sizeof(tagSELECT_HEAD))))
        return -112;
    return 0;
}

int ClConditionFile::ReadConditions(tagDATAFILE_INF* ctx) {
    if (ctx->conditionEntries) return -116;
    if (!open_) return -110;
    void* entries = Zeroed(ctx, kConditionMax * sizeof(tagSELECT_COND));
    if (!entries) return 302;
    ctx->conditionEntries = entries;
    // The full array is read whatever count the header holds, matching WriteConditions, which
    // stores unused records too.
    if (mode_ == 0 && (file_.seek(sizeof(tagSELECT_HEAD)) < 0 ||
                       !file_.read_exact(entries, kConditionMax * sizeof(tagSELECT_COND))))
        return -118;
    return 0;
}

int ClConditionFile::WriteHeader(tagDATAFILE_INF* ctx) {
    if (!open_) return -110;
    if (!ctx->conditionBlock) return -111;
    if (file_.seek(0) != 0 || !file_.write(ctx->conditionBlock, sizeof(tagSELECT_HEAD)))
        return plat::last_error() == plat::kErrorDiskFull ? -114 : -115;
    return 0;
}

int ClConditionFile::WriteConditions(tagDATAFILE_INF* ctx) {
    if (!open_) return -110;
    if (!ctx->conditionEntries) return -119;
    if (file_.seek(sizeof(tagSELECT_HEAD)) < 0 ||
        !file_.write(ctx->conditionEntries, kConditionMax * sizeof(tagSELECT_COND)) ||
        !file_.flush())
        return plat::last_error() == plat::kErrorDiskFull ? -120 : -121;
    return 0;
}

void ClConditionFile::FreeHeader(tagDATAFILE_INF* ctx) {
    std::free(ctx->conditionBlock);
    ctx->conditionBlock = nullptr;
}

void ClConditionFile::FreeConditions(tagDATAFILE_INF* ctx) {
    std::free(ctx->conditionEntries);
    ctx->conditionEntries = nullptr;
}

// Conditions are mandatory only when rangeKind is 2: a count of 0 then gives -123, while with
// rangeKind 1 it goes on to the layout comparison. Without a source only the count range is
// checked.
int ClConditionFile::CheckHeader() const {
    const tagSELECT_HEAD* h = ConditionHeader(context);
    const bool byCondition = source && source->rangeKind == 2;
    if (!h) return byCondition ? -123 : 0;
    if (h->count < 0 || h->count > kConditionMax) return -113;
    if (h->count == 0 && byCondition) return -123;
    if (!source) return 0;
    if (source->layoutSource != FieldText(h->layoutSource) || source->libraryCode != h->libraryCode ||
        source->layoutIndex != h->layoutIndex || source->layoutWord != h->layoutWord ||
        source->codeSet != h->codeSet || source->eucJis8 != h->eucJis8)
        return -113;
    return 0;
}

int ClConditionFile::CheckConditionItems(const ClLabelList& labels) const {
    const tagSELECT_HEAD* h = ConditionHeader(context);
    const tagSELECT_COND* c = Conditions(context);
    if (!h || h->count == 0 || !c) return -123;
    for (int i = 0; i < h->count && i < kConditionMax; ++i) {
        const ClLabel* l = labels.FindByName(FieldText(c[i].itemName));
        if (!l) return -2;
        // A label found by name must still have the stored number, type and position; a changed
        // one gives -124, an unknown name -2.
        if (l->seqNo != c[i].itemNumber || l->attribute != c[i].letter ||
            l->signChar != c[i].sign || l->bitOffset != c[i].bitStart || l->digits != c[i].digits ||
            l->scale != c[i].decimals || l->byteOffset != c[i].offset ||
            l->byteLength != c[i].length)
            return -124;
    }
    return 0;
}

}  // namespace editor
