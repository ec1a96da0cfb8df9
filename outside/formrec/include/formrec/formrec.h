// The form-definition reader's entry point (formrec.so exports it; a program
// that carries the reader links formrec_objects).
#pragma once

#include <cstdint>

#include "analyzer/outside.h"

extern "C" {
// One operation of the reader on `block`: its result code.
uint16_t frreccr(FormReaderBlock* block);
}
