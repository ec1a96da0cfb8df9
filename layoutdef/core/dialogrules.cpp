/*
 * Works out from plain numbers which dialog controls are usable. An entry of the All Items table
 * is passed to AllItemsEnables together with the two data formats. The COBOL functions share
 * FromOptions and may also correct the caller's options, so the caller has to show the options
 * again along with the returned enablings.
 */
#include "dialogrules.h"

namespace hvl {

const std::vector<AllItemsOperation>& AllItemsOperations() {
    static const std::vector<AllItemsOperation> kOps = {
        {1, "Update offsets.", true, true, 0,
         "Updates all offsets. Once the offsets have been updated they cannot been reset."},
        {2, "Exchange input and output attributes.", false, false, -1,
         "Exchanges input and output attributes."},
        {3, "Copy input to output attributes.", false, false, -1,
         "Copy input to output attribute settings."},
        {4, "Copy output to input attributes.", false, false, -1,
         "Copy output to input attribute settings."},
        {5, "Change attributes to \"No Item(-)\".", true, true, -1,
         "Change All Attributes to \"No Item(-)\"."},
    };
    return kOps;
}

SideEnables AllItemsEnables(const AllItemsOperation& op, int inFormat, int outFormat) {
    // A side needs both its own flag and a fitting format. Operation 1 requires format 0, so
    // formats 0 and 1 enable input only; operation 5 has -1 and enables both sides.
    return {op.input && (op.format == -1 || op.format == inFormat),
            op.output && (op.format == -1 || op.format == outFormat)};
}

namespace {

// Steps 2, 3 and 6: enablings from the options as they stand.
CobolEnables FromOptions(CobolOptions* o) {
    CobolEnables e;
    e.word = e.byte = o->method != 0;
    if (o->sourceKind != 0) {
        e.fixed = e.freeForm = false;
        // With fixed and free greyed, variable is the one format left, so an earlier choice of 0
        // or 2 must not survive.
        o->refFormat = 1;
    }
    e.addCopy = o->method == 1 && o->sourceKind == 0;
    // The text depends on the check box being usable as well as ticked; a tick kept from another
    // source kind does not enable it.
    e.addText = e.addCopy && o->addCopy != 0;
    return e;
}

// Steps 4 and 5: what is not installed.
void Installed(CobolOptions* o, CobolEnables* e, bool compiler, bool trz) {
    if (!compiler) {
        e->compiler = false;
        o->method = 0;
    }
    if (!trz) {
        e->trz = false;
        // Only a choice of the TRZ include is moved to the COBOL library; a file definition, 2,
        // stays.
        if (o->sourceKind == 1) o->sourceKind = 0;
    }
}

}  // namespace

CobolEnables CobolOptionInit(CobolOptions* options, bool compilerInstalled, bool trzInstalled) {
    CobolEnables e = FromOptions(options);
    Installed(options, &e, compilerInstalled, trzInstalled);
    return e;
}

CobolEnables CobolOptionChanged(CobolOptions* options, bool compilerInstalled, bool trzInstalled) {
    CobolEnables e = FromOptions(options);
    // Only the two buttons follow the installation here; method and sourceKind keep what the user
    // chose.
    e.compiler = compilerInstalled;
    e.trz = trzInstalled;
    return e;
}

SpecialCodesEnables SpecialCodesFor(int inFormat, int outFormat) {
    return {inFormat == 0, outFormat == 0};
}

}  // namespace hvl
