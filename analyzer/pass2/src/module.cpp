// The library entry points of anapass2: the parser tables are loaded when
// the library is attached to a process (the load fails when one is missing)
// and freed when it is detached.
#include "pass2/pass2.h"

extern "C" {

__attribute__((visibility("default"))) int OrvaneModuleAttach(void) {
    return pass2::AttachLibrary();
}

__attribute__((visibility("default"))) void OrvaneModuleDetach(void) {
    pass2::DetachLibrary();
}

__attribute__((visibility("default"))) int32_t PASS2(ana::AnalyzerPassBlock* block) {
    return pass2::Pass2(block);
}

}  // extern "C"
