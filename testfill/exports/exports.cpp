// Entry points of the test-data library, exported by name for the record
// editor, which loads the library and looks them up. Window arguments are
// the caller's QWidget pointers (null allowed).
#include <new>
#include <string>

#include "platform/message.h"
#include "platform/process.h"
#include "testfill/dialogs.h"
#include "testfill/generate.h"
#include "testfill/messages.h"
#include "testfill/repeatcalc.h"

#define TESTFILL_EXPORT __attribute__((visibility("default")))

namespace {

constexpr char kCaption[] = "Data Generation";

// Tells the user why a generation failed (see LWCreateData).
void ReportFailure(testfill::ClGenerateDataFile& gen, QWidget* owner, int code) {
    testfill::ClColMain& ctx = gen.context;
    std::string text;
    const unsigned warn = plat::kMbOk | plat::kMbIconExclamation;
    switch (code) {
        case -76:
            text = "The size of the data exceeds the size that Vesna Editor can operate accurately.";
            ctx.GetMessageText(code, text);
            break;
        case -110:
            return;  // the user declined the question already
        case -79:
            ctx.GetMessageText(code, text);
            break;
        case -104:
            ctx.GetMessageText(code, text);
            text += ctx.message_detail;
            break;
        case -109:
            ctx.GetMessageText(code, text);
            text = testfill::FillNumber(text, ctx.repeat_limit_for_message);
            break;
        case -123: case -124:
            text = ctx.enum_error_file + "\n";
            ctx.GetMessageText(code, text);
            break;
        case -135: {
            text = ctx.message_detail;
            ctx.GetMessageText(code, text);
            text += "\nError file " + ctx.enum_error_file + " was created. \nView the file?";
            if (plat::message_box(owner, text, kCaption, plat::kMbYesNo | plat::kMbIconExclamation) != plat::kIdYes)
                return;
            if (const std::uint32_t error = plat::show_file("notepad", ctx.enum_error_file); error != 0) {
                const std::string call = "notepad \"" + ctx.enum_error_file + "\"";
                plat::message_box(nullptr, "Call : " + call + "\nError : " + std::to_string(error), kCaption,
                                  plat::kMbOk);
            }
            return;
        }
        default:
            if (code == -136 || (code <= -125 && code >= -134) || code == -122 || code == -121 ||
                (code <= -111 && code >= -115)) {
                text = ctx.message_detail;
            } else {
                text = "Failed to generate data.\n";
            }
            ctx.GetMessageText(code, text);
            break;
    }
    plat::message_box(owner, text, kCaption, warn);
}

int RunDataGeneration(const char* control_path, void* parent, int quotation_option, int call_mode) {
    if (!control_path) return 2;
    testfill::ClLWDataGenDlg dlg(static_cast<QWidget*>(parent));
    dlg.context.control_path = control_path;
    dlg.context.call_mode = call_mode;
    dlg.quotation_option = static_cast<unsigned>(quotation_option);
    return dlg.DoModal();
}

}  // namespace

extern "C" {

// The Data Generation dialog on the rules of the control file's record
// format; at OK the rules are saved and the data file generated. 1 OK, 2 Cancel.
TESTFILL_EXPORT int LWCreateFile(const char* control_path, void* parent, int quotation_option) try {
    return RunDataGeneration(control_path, parent, quotation_option, 1);
} catch (const std::bad_alloc&) {
    return -1;
}

// The Data Generation dialog; at OK the rules are saved. 1 OK, 2 Cancel.
TESTFILL_EXPORT int LWCreateFormat(const char* control_path, void* parent,
                                   int quotation_option) try {
    return RunDataGeneration(control_path, parent, quotation_option, 2);
} catch (const std::bad_alloc&) {
    return -1;
}

// The Item value update by Generation dialog for one item of the control
// file's record format. 1 OK, 2 Cancel.
TESTFILL_EXPORT int LWReplaceData(const char* control_path, void* parent) try {
    if (!control_path) return 2;
    testfill::ClLWReplaceDataDlg dlg(static_cast<QWidget*>(parent));
    dlg.context.control_path = control_path;
    dlg.context.call_mode = 2;
    return dlg.DoModal();
} catch (const std::bad_alloc&) {
    return -1;
}

// How many records the repeats of the rule set in the control file produce:
// 0 when that could be worked out, -1 when the control file or the
// format-information file cannot be used.
TESTFILL_EXPORT int LWCheckRepeatCnt(const char* control_path) try {
    if (!control_path) return -1;
    testfill::ClRepeatCalcMain calc;
    calc.context.control_path = control_path;
    calc.context.call_mode = 2;
    return calc.Calculate() == 1 ? 0 : -1;
} catch (const std::bad_alloc&) {
    return -1;
}

// Generates the data file and its ".log" result file that the control file
// names, without a dialog. 0, or the negative result code after its message
// has been shown; -76 (output cut at 2 GB, no result file) and -110 (the
// user declined to generate) are failures too, so that a caller never reads
// a missing or partial result as a generation.
TESTFILL_EXPORT int LWCreateData(const char* control_path, int caller_kind, void* owner,
                                 unsigned int repeat_low, int repeat_high) try {
    if (!control_path) return -2;
    testfill::ClGenerateDataFile gen;
    gen.context.control_path = control_path;
    gen.caller_kind = caller_kind;
    gen.owner = static_cast<QWidget*>(owner);
    gen.repeat_record_count = static_cast<std::int64_t>((static_cast<std::uint64_t>(
                                  static_cast<std::uint32_t>(repeat_high)) << 32) | repeat_low);
    const int rc = gen.Generate();
    if (rc >= 0) return rc;
    ReportFailure(gen, gen.owner, rc);
    return rc;
} catch (const std::bad_alloc&) {
    return -1;
}

}  // extern "C"
