// The command line of the conversion program and its batch run.
//
// Options begin with "-" or "/" (a "/" word is an option only when it is "/"
// and one letter, so absolute paths stay parameters); each option is one
// letter in any case: X or B run a conversion file in batch (B without the
// progress window), C, I, O, E replace the default folder, input, output and
// error file, F allows overwriting, Q adds the query user exit, V copies log
// lines to the event log, L opens a conversion file in the window.
#pragma once

#include <string>
#include <vector>

#include "convcore/convinfo.h"

namespace recshift {

struct CommandLine {
    bool batch = false;
    bool noProgress = false;
    bool link = false;
    bool overwrite = false;
    bool queryExit = false;
    bool eventLog = false;
    bool refused = false;
    char pending = 0;
    std::string convFile, folder, inFile, outFile, errFile;
    std::string fileToOpen;
    std::string echo;  // the command line as recognised, for the event log
    // A message the window program shows in a box before its window (the
    // missing file name of -L).
    std::string windowMessage;

    void ParseParam(const char* word, bool isOption, bool isLast);
    void Parse(int argc, char** argv);
};

// One input of a job with its output name.
struct ConvInput {
    std::string path, output;
};
// The files matching the job's input name (wildcards "*" and "?") with their
// output names: an extension (".out") gives each input its own output beside
// it, a name with "*" is numbered by the engine, any other name collects all
// inputs into one output (*joined). In text mode and for COBOL output the
// output name is always an extension. *wildcard: the input name has one.
std::vector<ConvInput> MatchInputs(const HVConvInfo& job, bool* joined, bool* wildcard);
// A COBOL output name the run cannot write (a numbered name, or several
// inputs without an extension as output name): message 10003, true.
bool CobolOutputRefused(void* owner, const HVConvInfo& job);
// With the standard template chosen, the product's template for the output
// code becomes the job's template; false after message 10032.
bool SetStandardTemplate(void* owner, HVConvInfo* job);

// Runs the job of the command line; returns the exit code: 0 converted
// without errors, 1 with conversion errors, 3 failed or not started.
int BatchConvert(const CommandLine& commandLine);

}  // namespace recshift
