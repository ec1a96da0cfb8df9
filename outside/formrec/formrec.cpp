// Stand-in for the form-definition reader. The form-definition format is not
// available here, so every member is reported as not found.
#include "formrec/formrec.h"

#include <cstdint>

extern "C" __attribute__((visibility("default"))) uint16_t frreccr(FormReaderBlock* block) {
    if (!block) return 0xFFFF;
    switch (block->operation) {
        case 1:
            return 0xFFEC;  // member not found
        case 2:
            return 0xFFFC;  // end of member
        default:
            return 0;
    }
}
