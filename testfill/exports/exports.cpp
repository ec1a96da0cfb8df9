// Entry points of the test-data library, exported by name.
#include "testfill/messages.h"
