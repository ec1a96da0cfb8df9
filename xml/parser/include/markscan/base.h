// The XML base layer as the parser library uses it.
#pragma once

#include "xmlbase/xmlbase.h"
