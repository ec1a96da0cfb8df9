// Layout checks and position calculation.
//
// The checks also normalise a layout: settings that do not apply to an item's
// letters are cleared, repetition groups get their spans and the record lengths
// are computed. Normalisations stay applied when a check fails.
#pragma once

#include <cstdint>

#include "hvcommon/layout.h"

extern "C" {

// Size of the detail texts of the checks.
constexpr int HV_CHECK_TEXT = 256;

// The area length an item of the given letter takes by its total digits and
// sign kind: binary (B and 5) 2 bytes up to 4 digits, 4 up to 9, else 8; L 4;
// S 2; packed (P) digits / 2 + 1; zoned (Z) the digits, one more with a
// separate sign (kinds 4 and 5). 0 for the other letters, whose length is
// entered rather than derived. The layout program fills lengths with it and
// the checks hold B, P and Z items to it.
int32_t HVLengthFromDigits(char letter, int32_t digits, int32_t sign);

int HVCheckAttribute(tagLAYATTR* part, int32_t dataType, char* errorText);
int HVCheckItem(tagLAYITEM* item, int32_t inDataType, int32_t outDataType, char* errorText);
int HVCheckLayout(void* hwnd, tagLAYOUT* layout, int askToSave);
int HVCheckMLayout(void* hwnd, tagMLAYOUT* mlayout, int askToSave);
int HVCompareCondition(const tagMLAYOUTITEM* a, const tagMLAYOUTITEM* b);
int HVCalcItemPosition(void* hwnd, tagLAYOUT* layout, int doInput, int doOutput);

}  // extern "C"
