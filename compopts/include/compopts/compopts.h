// The compile-option library: converts the compiler option text of the
// analyzer's option profile into option structures and back.
//
// Texts held by pointer in a structure are locked blocks of the platform's
// moveable global memory (platform/globalmem.h), zero-filled; the
// structure's holder releases them with
// plat::global_free(plat::global_handle(text)). Builders hand over their
// text the same way. The platform layer is one library per process, so every
// library of the process shares these blocks.
#pragma once

#include <cstdint>

extern "C" {

struct AllOptionStruct {
    int32_t caller;
    uint32_t flags;
    int32_t checkCount;
    int32_t traceCount;
    char* print;
    char* iText;
};

struct CompileListOptionStruct {
    int32_t caller;
    uint32_t flags;
    uint16_t lineCount;
    uint16_t lineSize;
};

struct InterpretOptionStruct {
    int32_t caller;
    uint32_t flags;
    char currency[4];
};

struct ExecuteOptionStruct {
    int32_t caller;
    uint32_t flags;
    char ssin[12];
    char ssout[12];
};

struct DirectoryOptionStruct {
    int32_t caller;
    uint32_t flags;
    char* testFolder;
    char* objectFolder;
    char* lib;
    char* formLib;
    char formExt[256];
    char* fileLib;
    char fileExt[256];
};

#define COMPOPTS_EXPORT __attribute__((visibility("default")))

COMPOPTS_EXPORT int szOptionsToCompile1Struct(const char* text, AllOptionStruct* s);
COMPOPTS_EXPORT int szOptionsToCompile2Struct(const char* text, CompileListOptionStruct* s);
COMPOPTS_EXPORT int szOptionsToCompile3Struct(const char* text, InterpretOptionStruct* s);
COMPOPTS_EXPORT int szOptionsToCompile4Struct(const char* text, ExecuteOptionStruct* s);
COMPOPTS_EXPORT int szOptionsToCompile5Struct(const char* text, DirectoryOptionStruct* s);
COMPOPTS_EXPORT int szOptionsToCompile5StructEx(const char* text, DirectoryOptionStruct* s,
                                                int fromEnvironment);
COMPOPTS_EXPORT int Compile1StructToszOptions(AllOptionStruct* s, char** out);
COMPOPTS_EXPORT int Compile2StructToszOptions(CompileListOptionStruct* s, char** out);
COMPOPTS_EXPORT int Compile3StructToszOptions(InterpretOptionStruct* s, char** out);
COMPOPTS_EXPORT int Compile4StructToszOptions(ExecuteOptionStruct* s, char** out);
COMPOPTS_EXPORT int Compile5StructToszOptions(DirectoryOptionStruct* s, char** out);
}

using Compile3Proc = int (*)(const char*, InterpretOptionStruct*);
using Compile5ExProc = int (*)(const char*, DirectoryOptionStruct*, int);
