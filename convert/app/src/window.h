// The window side of the conversion program, in its own library
// (recshiftwin.so) so that a batch run and a refused command line never load
// the window toolkit: the program loads it only when a window is wanted.
#pragma once

#include "batch.h"

// The library's one entry point: runs the program's windows on the parsed
// command line (or, for -X with a display, the batch run with its progress
// window) and returns the exit code.
extern "C" int RecshiftWindowMain(int* argc, char** argv,
                                  const recshift::CommandLine* commandLine);
using RecshiftWindowMainFn = int (*)(int*, char**, const recshift::CommandLine*);
