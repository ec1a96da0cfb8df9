// The entry points of the loader of the described-file access library
// (ffdloader.so exports them; a program that carries the loader links
// ffdloader_objects). Each forwards to the access library's export of the
// same name without the "c_" prefix, over pass 1's view of the blocks.
// (ffdloader.cpp sees the access library's own blocks under these names, so
// it defines the entries without this header.)
#pragma once

#include <cstdint>

#include "analyzer/outside.h"

extern "C" {
int32_t c_fivlffd(FfdFileBlock* b, FfdDescriptor* d);
int32_t c_fiopffd(FfdFileBlock* b, FfdDescriptor* d);
int32_t c_firdffd(FfdFileBlock* b, FfdDescriptor* d);
int32_t c_fissffd(FfdFileBlock* b, FfdDescriptor* d);
int32_t c_ficlffd(FfdFileBlock* b, FfdDescriptor* d);
int32_t c_ficnffd(FfdFileBlock* b, FfdDescriptor* d);
}
