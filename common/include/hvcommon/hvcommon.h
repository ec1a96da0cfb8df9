// The converter common library, all of it.
#pragma once

#include "hvcommon/aliases.h"
#include "hvcommon/cobol.h"
#include "hvcommon/fileio.h"
#include "hvcommon/laycheck.h"
#include "hvcommon/layfile.h"
#include "hvcommon/layout.h"
#include "hvcommon/message.h"
#include "hvcommon/settings.h"
