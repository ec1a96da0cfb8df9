/*
 * Rebuilds the code tables of a tagDATAFILE_INF for both directions between file code and display
 * code, plus a national pair when InCodeMode is 3. The old tables are freed first, then each
 * listed pair is turned into a converter and stored in its slot. The first failure ends the work,
 * leaving the converters made so far in the context, where the next call frees them.
 */
#include "select/contextconverters.h"

#include <cstring>
#include <vector>

#include "editor/codetables.h"
#include "select/codeconverter.h"

namespace editor {

int MakeContextConverters(tagDATAFILE_INF* ctx, const std::string& userTablePath) {
    for (LHCodeTable*& t : ctx->codeTables) {
        if (t) FreeCodeTables(t);
        t = nullptr;
    }
    // Mode 3 needs two file codes: 8 for the ordinary pair, and 7 or 6, by Ucs2EndianMode, for the
    // national pair below.
    const int in = ctx->InCodeMode == 3 ? 8 : ctx->InCodeMode;
    const int out = ctx->OutCodeMode;
    const int iconv = ctx->InCodeMode != 0 ? ctx->TranzoUse : 0;
    // The limit of 20 lets a keyword fill its area without a terminator.
    auto keyword = [](const char* k) { return k ? std::string(k, strnlen(k, 20)) : std::string(); };
    const std::string inKey = keyword(ctx->inKeyword), outKey = keyword(ctx->outKeyword);
    struct Pair {
        int slot, from, to;
        const std::string *fromKey, *toKey;
    };
    std::vector<Pair> pairs = {{CODE_TABLE_FILE_TO_DISPLAY, in, out, &inKey, &outKey},
                               {CODE_TABLE_DISPLAY_TO_FILE, out, in, &outKey, &inKey}};
    if (ctx->InCodeMode == 3) {
        const int ucs2 = ctx->Ucs2EndianMode ? 7 : 6;
        pairs.push_back({CODE_TABLE_NATIONAL_FILE_TO_DISPLAY, ucs2, out, &inKey, &outKey});
        pairs.push_back({CODE_TABLE_NATIONAL_DISPLAY_TO_FILE, out, ucs2, &outKey, &inKey});
    }
    for (const Pair& p : pairs) {
        CodeConvRequest request;
        request.source = p.from;
        request.target = p.to;
        request.iconv = iconv;
        request.sourceKeyword = *p.fromKey;
        request.targetKeyword = *p.toKey;
        request.userTablePath = userTablePath;
        ConvErrorBlock error;
        CodeConverter* converter = CreateCodeConverter(request, &error);
        if (!converter) {
            // Code 0 means there is no error text to format, so a message number is returned
            // instead of -1 with messageText filled.
            if (error.code == 0) return 73003;
            FormatConvError(error, ctx->messageText, 256);
            return -1;
        }
        ctx->codeTables[p.slot] = converter;
    }
    return 0;
}

}  // namespace editor
