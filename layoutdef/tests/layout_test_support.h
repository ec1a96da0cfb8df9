// The layout program's tests share the converter common library's fixture: a
// private registry store and folder, a scripted message presenter and clean
// converter blocks.
#pragma once

#include <string>

#include "cells.h"
#include "testsupport/common_test.h"

namespace hvltest {

using LayoutTest = hvtest::CommonTest;

// LF line ends turned into CR LF.
std::string Crlf(const std::string& text);

// Fills a grid row with an item the layout check accepts: level 0, name A,
// X at position 1 for 3 bytes on both sides.
void FillAcceptedItem(hvl::CItemCellArray& row);

}  // namespace hvltest
