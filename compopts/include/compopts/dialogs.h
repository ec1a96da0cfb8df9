// The compile-option dialogs: one modal dialog per option group. A wrapper
// parses the caller's option text into the group's structure, shows the
// group's dialog and builds the new text from what the user chose.
//
// Results of the wrappers: 1 OK (the new text handed over), -1 cancelled (no
// text), -2 out of memory or the dialog could not be shown (groups 1, 2 and
// 4, whose dialogs this library does not carry, always end so; the text
// built from the parsed structure is still handed over for groups 2 to 5).
//
// The new text is handed over as the handle of an unlocked block of the
// platform's moveable global memory (platform/globalmem.h), zero-terminated;
// the caller locks it to read it and frees it with plat::global_free.
//
// value: the disable mask, stored in the structure's first field; each bit
// disables the dialog's controls that it names (a disabled control gives its
// default on OK). CompileOption1 takes five masks, one per group.
//
// The dialogs need the process's QApplication; without one the wrappers
// give -2.
#pragma once

#include <cstdint>

#include "compopts/compopts.h"

extern "C" {

COMPOPTS_EXPORT int CompileOption1(void* owner, const char* text, const std::int32_t* masks,
                                   void** out);
COMPOPTS_EXPORT int CompileOption2(void* owner, const char* text, std::int32_t value, void** out);
COMPOPTS_EXPORT int CompileOption3(void* owner, const char* text, std::int32_t value, void** out);
COMPOPTS_EXPORT int CompileOption4(void* owner, const char* text, std::int32_t value, void** out);
COMPOPTS_EXPORT int CompileOption5(void* owner, const char* text, std::int32_t value, void** out);

// Messages of the dialog procedures. window is the dialog (a QDialog).
//   kGamenInit:    lparam = the group's structure: fill the controls, disable
//                  by the mask, keep the structure as a property of the
//                  dialog; result 1.
//   kGamenDestroy: remove the property; result 0.
//   kGamenCommand: wparam 1 (OK) reads the controls into the structure and
//                  ends the dialog with 1, or keeps it open when a check
//                  failed, or ends it with -2 when memory ran out; wparam 2
//                  (Cancel) ends it with -3. Result 1.
// Any other message: 0.
enum GamenMessage : std::uint32_t {
    kGamenDestroy = 0x0002,
    kGamenInit = 0x0110,
    kGamenCommand = 0x0111,
};

COMPOPTS_EXPORT std::intptr_t Gamen1(void* window, std::uint32_t message, std::uintptr_t wparam,
                                     std::intptr_t lparam);
COMPOPTS_EXPORT std::intptr_t Gamen2(void* window, std::uint32_t message, std::uintptr_t wparam,
                                     std::intptr_t lparam);
COMPOPTS_EXPORT std::intptr_t Gamen3(void* window, std::uint32_t message, std::uintptr_t wparam,
                                     std::intptr_t lparam);
COMPOPTS_EXPORT std::intptr_t Gamen4(void* window, std::uint32_t message, std::uintptr_t wparam,
                                     std::intptr_t lparam);
COMPOPTS_EXPORT std::intptr_t Gamen5(void* window, std::uint32_t message, std::uintptr_t wparam,
                                     std::intptr_t lparam);

}  // extern "C"
