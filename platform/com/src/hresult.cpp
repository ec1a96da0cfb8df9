#include "platform/com/hresult.h"

namespace plat {

const char* ComError::what() const noexcept {
    switch (static_cast<std::uint32_t>(hr_)) {
        case 0x80004001u:
            return "Not implemented.";
        case 0x80004002u:
            return "No such interface supported.";
        case 0x80004003u:
            return "Invalid pointer.";
        case 0x80004004u:
            return "Operation aborted.";
        case 0x80004005u:
            return "Unspecified error.";
        case 0x8000FFFFu:
            return "Catastrophic failure.";
        case 0x80070005u:
            return "Access is denied.";
        case 0x80070006u:
            return "The handle is invalid.";
        case 0x8007000Eu:
            return "Not enough memory resources are available.";
        case 0x80070057u:
            return "The parameter is incorrect.";
        case 0x80020005u:
            return "Type mismatch.";
        case 0x80020008u:
            return "Bad variable type.";
        case 0x8002000Au:
            return "Out of present range.";
        case 0x8002000Bu:
            return "Invalid index.";
        case 0x8002000Du:
            return "Memory is locked.";
        default:
            return "COM error.";
    }
}

}  // namespace plat
