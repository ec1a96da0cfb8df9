// The files the record dialogs hand to the test-data library, made without a
// window: the parameter file of the library's Data Generation dialog
// ("&Details ...") and the item-list file of a generation (OK with
// "&Generate item values"). Each is a new work file in the work folder; a
// failure leaves none behind.
#pragma once

#include <string>

#include "editor/records.h"
#include "recaccess/datafile_context.h"

namespace editor {

// The parameter file of count records for the Data Generation dialog: 0
// with its path, else the document error (57 nothing to generate or no
// name, 505 the write failed).
int MakeDetailsFile(const tagDATAFILE_INF* ctx, const ClLabelList& labels, int count,
                    std::string* path);
// The item-list file of count records for a generation: 0 with its path,
// else the document error 56.
int MakeItemListFile(const tagDATAFILE_INF* ctx, const ClLabelList& labels, int count,
                     std::string* path);

}  // namespace editor
