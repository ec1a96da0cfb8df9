// The DOM node model of the XML library.
#pragma once

#include "xmltree/document.h"
#include "xmltree/handles.h"
#include "xmltree/nodebase.h"
#include "xmltree/nodes.h"
#include "xmltree/storage.h"
