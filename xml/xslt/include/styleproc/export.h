// Export marker of the XSLT processor library's classes and functions.
#pragma once

#define STYLEPROC_API __attribute__((visibility("default")))
