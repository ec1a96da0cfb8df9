// ffdaccess.so: the exports live in the core library, linked in whole.
#include "filedef/ffdaccess.h"
