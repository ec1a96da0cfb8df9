// The layout program's tests share the converter common library's fixture: a
// private registry store and folder, a scripted message presenter and clean
// converter blocks.
#pragma once

#include <string>

#include "test_support.h"  // common/tests

namespace hvltest {

using LayoutTest = hvtest::CommonTest;

// LF line ends turned into CR LF.
std::string Crlf(const std::string& text);

}  // namespace hvltest
