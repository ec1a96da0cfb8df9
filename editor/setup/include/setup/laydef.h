// The editor's reading and checks of layout-definition files (.lay).
//
// The reader is the common library's single-layout reader
// (HVReadSingleLayoutFileAs) with its guards: LAYOUT-VER may come anywhere
// and a value above 6 is refused (message 200), as is a number of more
// than five digits (202); a line the line reader cannot read (a value of
// 260 characters or more, a read error) fails the file after its message,
// so no layout with items missing is used; an ITEM line beyond ITEM-COUNT (also an
// ITEM-COUNT that comes after the first ITEM line, or none at all) gives
// message 201 and fails, so a layout cut short is never used. Files below
// version 2 allow 300 items and get the levels of their repetition lines
// derived. A file of the multi-layout version (7, as the conversion tools
// write it) is read with the common library's multi-layout reader and its
// layouts' items become one layout under the first layout's header, as the
// ITEM lines of a multi-layout file of an older version do.
//
// Every routine shows its own messages (captioned "Vesna Converter",
// owner window may be null) and returns 0 or -1. The caller frees the
// layout's items with HVFreeLayItems, also after a failure.
#pragma once

#include <cstdint>

#include "hvcommon/layout.h"

namespace editor {

// Reads path into layout, releasing the items the layout held before.
int ReadLayoutDefinition(void* owner, const char* path, tagLAYOUT* layout);

// The common library's layout check (formats, 1 to 3000 items, the items,
// the repetition groups, record lengths of 1 to 32767) with the editor's
// item check; completes group positions and record lengths. On the first
// failure message 202 with the text; with offerToKeep, 203 is asked
// instead and Yes gives 0.
int CheckLayoutDefinition(void* owner, tagLAYOUT* layout, int offerToKeep);

// The common library's item check, except that of the settings it would
// clear (CSV quoting of a DATA side, input check, fixed output, null mode,
// mask) the item keeps what was read; only the zero suppression is cleared
// unless the output attribute is V or D. On -1 the text is in errorText
// (HV_CHECK_TEXT bytes).
int CheckLayoutItem(tagLAYITEM* item, int32_t inDataType, int32_t outDataType, char* errorText);

// CheckLayoutDefinition for converters older than V3.0L40: DATA or CSV
// only, at most 1000 items.
int CheckLayoutForOldConverter(void* owner, tagLAYOUT* layout, int offerToKeep);

}  // namespace editor
