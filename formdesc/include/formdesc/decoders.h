// Decoders of a loaded form descriptor: the caller's interface level comes
// first and is checked per family (frflvchk). The decode context is an array
// of five pointers set up by the caller:
//   [0] the loaded header (slot 0 of the result set of a read with link
//       mode 1 and byte order 0),
//   [1] the summary record (32 bytes), [2] the item record (68 bytes of item
//   and 24 of walk state), [3] the group record (36 bytes), [4] the
//   attribute record (24 bytes).
// Name buffers receive zero-terminated texts of up to 18 bytes (a name text
// of 16 characters, after a length byte and a code byte for descriptors with
// variable-length names; a longer stored text is cut to 16 characters).
// Every section is taken within the header's own fields and every reference
// within the section it leads into: a damaged descriptor ends a walk or gives
// an empty result, never a read outside the loaded descriptor.
#pragma once

#include <cstdint>

#include "formdesc/formdesc.h"

extern "C" {

// Clears records 1 to 4; the header's total length, or 0 without a header.
FORMDESC_EXPORT std::int32_t frmdinit(void** context);
// Restarts the item walk (kind 2) or the attribute walk (kind 4): 1, 0 for a
// missing record, -4 level, -6 other kind.
FORMDESC_EXPORT std::int32_t frreadinit(std::int32_t level, void** context, std::int32_t kind);
// Fills the summary record and gives the form's name text: 1, 0, -4.
FORMDESC_EXPORT std::int32_t frmdcst(std::int32_t level, void** context, char* name_out);
// The next item (mode 2 list order, mode 1 form order): 1 (2 or 3 for the
// first or a later occurrence of a repeated item in mode 2), -1 at the end,
// 0 missing argument, -4 level, -5 mode.
FORMDESC_EXPORT std::int32_t frmditm(std::int32_t level, void** context, char* name_out,
                                     std::int32_t mode);
// Groups: mode 1 the next group, 2 the next member of the last group, 3 the
// name of member number `member` (from 1) of the group named group_name.
FORMDESC_EXPORT std::int32_t frmdgrp(std::int32_t level, void** context, std::int32_t mode,
                                     char* name_out, const char* group_name, std::int32_t member,
                                     char* member_name_out);
// The next attribute definition: 1, -1 at the end, 0, -4.
FORMDESC_EXPORT std::int32_t frmdatmn(std::int32_t level, void** context, char* name_out);

}  // extern "C"
