// The compiler stand-in: reads a compile-options file, analyses a program
// with the analyzer passes and writes the structure-analysis file (sai.h) of
// its working storage. It generates no object code.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace cblcomp {

// Keys of the compile-options file ("KEY=VALUE" lines after
// "[Compile Options]"; folder values may stand in double quotation marks).
struct CompileOptions {
    bool sai = false;                 // SAI=Yes ["folder"]: write the structure-analysis file
    std::string saiFolder;            // where it goes; empty: beside the program
    std::string lib;                  // LIB: folder of the copy members
    std::string fileLib;              // FILELIB: folder of the file definitions
    std::string programForm = "VAR";  // SRF=program form,library form
    std::string libraryForm = "FIX";
    bool binaryByte = false;  // BINARY=BYTE: binary items take the fewest bytes
};

// Reads the options file; false with a reason in *error.
bool ReadCompileOptions(const std::string& path, CompileOptions* options, std::string* error);

// The structure-analysis file's path for a program: the program's name less
// its last three characters, plus "SAI", in the options' folder when it names one.
std::string SaiPathFor(const std::string& program, const CompileOptions& options);

// Bytes of a binary item of that many digits when binary items take the
// fewest bytes that hold every value of the PICTURE.
int32_t FewestBinaryBytes(int32_t digits, bool isSigned);

// Compiles program: listing lines go to listing. 0 success, 8 failure
// (options, analysis, or a record with neither PICTURE nor subordinates).
int Compile(const std::string& optionsPath, const std::string& program, std::FILE* listing);

}  // namespace cblcomp
