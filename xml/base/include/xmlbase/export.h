// Export marker of the XML base layer's classes and functions.
#pragma once

#define XMLBASE_API __attribute__((visibility("default")))
