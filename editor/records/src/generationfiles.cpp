// The files handed to the test-data library (see records/generationfiles.h).
#include "records/generationfiles.h"

#include <vector>

#include "editor/recordops.h"
#include "platform/files.h"

namespace editor {

int MakeDetailsFile(const tagDATAFILE_INF* ctx, const ClLabelList& labels, int count,
                    std::string* path) {
    *path = plat::create_work_file(ctx->workFolder, ".PRM");
    // The flag limits the items to those the definition file can describe; MakeItemListFile()
    // passes false and gets the ones beyond the record length too.
    const std::vector<const ClLabel*> items = GenerationItems(labels, ctx->recordLength, true);
    int rc = path->empty() ? 57 : 0;
    if (rc == 0 && items.empty()) rc = 57;
    if (rc == 0 && WriteGenerationFile(*path, MakeGenerationHeader(ctx, count), items, true) != 0)
        rc = 505;
    // The work file exists before the items are known, so even an empty item list has a file to
    // delete. Clearing the path keeps the caller from using a deleted file.
    if (rc != 0) {
        if (!path->empty()) plat::delete_file(*path);
        path->clear();
    }
    return rc;
}

int MakeItemListFile(const tagDATAFILE_INF* ctx, const ClLabelList& labels, int count,
                     std::string* path) {
    *path = plat::create_work_file(ctx->workFolder, ".PRM2");
    const std::vector<const ClLabel*> items = GenerationItems(labels, ctx->recordLength, false);
    // The order matters: with no path or no items, nothing is written.
    if (path->empty() || items.empty() ||
        WriteGenerationFile(*path, MakeGenerationHeader(ctx, count), items, false) != 0) {
        if (!path->empty()) plat::delete_file(*path);
        path->clear();
        return 56;
    }
    return 0;
}

}  // namespace editor
