// The helper libraries this program carries (see carried_libraries.cpp).
#pragma once

// From now on, a load of compopts.so, formrec.so or ffdloader.so answers
// with this program's own copy of its entry points.
void CarryHelperLibraries();
