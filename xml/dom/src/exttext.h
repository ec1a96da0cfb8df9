// Reading of external entities: the parser library's shared helper.
#pragma once

#include "markscan/entitytext.h"
