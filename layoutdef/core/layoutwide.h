// The item conversion of a data-format switch: how one side of an item
// changes when its data format goes from one of data file, CSV and XML to
// another.
#pragma once

#include "hvcommon/layout.h"

namespace hvl {

// Converts one side of item (input when input) from format from to format to.
void ConvertItemSide(tagLAYITEM& item, bool input, int from, int to);
// Both sides.
void ConvertItem(tagLAYITEM& item, int fromIn, int fromOut, int toIn, int toOut);

}  // namespace hvl
