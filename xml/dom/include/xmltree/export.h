// Export marker of the DOM library's classes and functions.
#pragma once

#define XMLTREE_API __attribute__((visibility("default")))
