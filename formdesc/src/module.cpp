// formdesc.so: the exports live in the core library, linked in whole.
#include "formdesc/formdesc.h"
