// The rules of the small dialogs of the layout program, kept apart from their
// windows: the All Items operations, the enabling of the COBOL Library
// Analysis options, and the Special Codes boxes a data format greys.
#pragma once

#include <vector>

namespace hvl {

// ---- All Items ----
struct AllItemsOperation {
    int code;
    const char* name;
    bool input;   // the Input box may be used
    bool output;  // the Output box may be used
    int format;   // required data format; -1 any
    const char* explanation;
};
const std::vector<AllItemsOperation>& AllItemsOperations();
struct SideEnables {
    bool input = false, output = false;
};
// Whether the Input and Output boxes are enabled for an operation.
SideEnables AllItemsEnables(const AllItemsOperation& op, int inFormat, int outFormat);

// ---- COBOL Library Analysis option ----
struct CobolOptions {
    int sourceKind = -1;  // 0 COBOL library, 1 TRZ include, 2 file definition
    int method = -1;      // 0 analysis library, 1 compiler
    int refFormat = -1;   // 0 fixed, 1 variable, 2 free
    int binary = -1;      // 0 WORD, 1 BYTE
    int addCopy = 0;
    int groupItems = -1;  // 0 show, 1 hide
};
struct CobolEnables {
    bool word = true, byte = true;     // BINARY option
    bool fixed = true, freeForm = true;
    bool compiler = true;              // the compiler button
    bool trz = true;                   // the TRZ include button
    bool addCopy = true;               // check box 1328
    bool addText = true;               // its label and edit field
};
// The enablings at initialisation; changes the options as the dialog does
// (Variable for a non-library source, the library method without a
// compiler, the COBOL library without the include tool).
CobolEnables CobolOptionInit(CobolOptions* options, bool compilerInstalled, bool trzInstalled);
// The enablings after a control changed (every handler: from the options).
CobolEnables CobolOptionChanged(CobolOptions* options, bool compilerInstalled, bool trzInstalled);

// ---- Special Codes ----
struct SpecialCodesEnables {
    bool inputBoxes = true;   // 1043, 1045, 1047, 1050
    bool outputBoxes = true;  // 1044, 1046, 1048
};
SpecialCodesEnables SpecialCodesFor(int inFormat, int outFormat);

}  // namespace hvl
