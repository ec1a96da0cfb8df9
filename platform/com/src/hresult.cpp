/*
 * Turns result codes into fixed English sentences. HResultText is a plain switch from code to
 * text, and ComError::what passes its stored code through it, so an exception and a direct lookup
 * give the same words. Nothing is allocated or formatted, which lets both be noexcept, even when
 * the error being reported is a lack of memory.
 */
#include "platform/com/hresult.h"

namespace plat {

const char* ComError::what() const noexcept {
    return HResultText(hr_);
}

// Answers with a string literal, never null: it stays valid for the life of the program and must
// not be freed by the caller. Nothing of the code itself appears in the text, so a caller who
// needs the number must print it separately.
const char* HResultText(HRESULT hr) noexcept {
    // HRESULT is signed and failures have the top bit set, so the switch runs on the unsigned
    // value to let the labels be written in their usual hexadecimal form.
    switch (static_cast<std::uint32_t>(hr)) {
        case 0u:
            return "The operation completed successfully.";
        case 1u:
            return "False.";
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
        case 0x80020003u:
            return "Member not found.";
        case 0x80020004u:
            return "Parameter not found.";
        case 0x80020006u:
            return "Unknown name.";
        case 0x80020007u:
            return "No named arguments.";
        case 0x80020009u:
            return "Exception occurred.";
        case 0x8002000Eu:
            return "Invalid number of parameters.";
        case 0x8002000Fu:
            return "Parameter not optional.";
        case 0x8002801Du:
            return "Library not registered.";
        case 0x80029C4Au:
            return "Error loading type library/DLL.";
        case 0x8002802Bu:
            return "Element not found.";
        case 0x80040110u:
            return "Class does not support aggregation (or class object is remote).";
        case 0x80040111u:
            return "ClassFactory cannot supply requested class.";
        case 0x80040154u:
            return "Class not registered.";
        case 0x80040155u:
            return "Interface not registered.";
        case 0x80040200u:
            return "Connection does not exist.";
        case 0x80040202u:
            return "Cannot connect.";
        case 0x800401F0u:
            return "CoInitialize has not been called.";
        case 0x800401F3u:
            return "Invalid class string.";
        case 0x800401F8u:
            return "DLL for class not found.";
        case 0x800401F9u:
            return "Error in the DLL.";
        case 0x80010106u:
            return "Cannot change thread mode after it is set.";
        // Unlisted codes land here, successes as well as failures, so this text does not prove
        // that hr is a failure.
        default:
            return "COM error.";
    }
}

}  // namespace plat
