// The XML base layer: strings, counted objects and errors, allocators,
// memory managers, string lists, encoding identity, byte arrays and flags.
#pragma once

#include "xmlbase/alloc.h"
#include "xmlbase/baseobject.h"
#include "xmlbase/bytearray.h"
#include "xmlbase/encoding.h"
#include "xmlbase/export.h"
#include "xmlbase/extvar.h"
#include "xmlbase/memmanager.h"
#include "xmlbase/stringlist.h"
#include "xmlbase/vovidstring.h"
