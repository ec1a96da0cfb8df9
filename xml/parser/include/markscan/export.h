// Export marker of the parser library's classes and functions.
#pragma once

#define MARKSCAN_API __attribute__((visibility("default")))
