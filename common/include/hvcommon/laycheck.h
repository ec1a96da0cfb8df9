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

int HVCheckAttribute(tagLAYATTR* part, int32_t dataType, char* errorText);
int HVCheckItem(tagLAYITEM* item, int32_t inDataType, int32_t outDataType, char* errorText);
int HVCheckLayout(void* hwnd, tagLAYOUT* layout, int askToSave);
int HVCheckMLayout(void* hwnd, tagMLAYOUT* mlayout, int askToSave);
int HVCompareCondition(const tagMLAYOUTITEM* a, const tagMLAYOUTITEM* b);
int HVCalcItemPosition(void* hwnd, tagLAYOUT* layout, int doInput, int doOutput);

}  // extern "C"
