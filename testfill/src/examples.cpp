/*
 * Joins the built-in format examples with the user's own, which are kept as comma-separated text
 * in three registry values. Loading puts the built-in ones first and storing skips that many
 * entries, so a list has to keep them at its front in between.
 */
#include "testfill/examples.h"

namespace testfill {
namespace {

const char* const kBuiltIn[kBuiltInExamples] = {"%D", "%U", "%s", "%S", "%N", "%YMD", "%YMA", "%T", "%TS"};
const char* const kValueNames[3] = {"ListFmt1", "ListFmt2", "ListFmt3"};

}  // namespace

std::vector<std::string> LoadFormatExamples(const ClColMain& ctx) {
    std::vector<std::string> list(kBuiltIn, kBuiltIn + kBuiltInExamples);
    for (const char* name : kValueNames) {
        std::string value;
        if (ctx.ReadRegistryValue(name, value) != 0) break;
        std::size_t from = 0;
        while (from <= value.size()) {
            std::size_t comma = value.find(',', from);
            if (comma == std::string::npos) comma = value.size();
            // Empty entries are skipped: "a,,b" gives "a" and "b".
            if (comma > from) {
                if (static_cast<int>(list.size()) >= kMaxExamples) return list;
                list.push_back(value.substr(from, comma - from));
            }
            from = comma + 1;
        }
    }
    return list;
}

int StoreFormatExamples(const ClColMain& ctx, const std::vector<std::string>& list) {
    std::vector<std::string> values;
    std::string current;
    std::size_t running = 0;
    for (std::size_t i = kBuiltInExamples; i < list.size() && values.size() < 3; ++i) {
        running += list[i].size();
        // An entry is not split. When it would take the text past 1023 characters, the current
        // value is closed without its last comma and the entry starts the next one.
        if (running > 1023 && !current.empty()) {
            current.pop_back();
            values.push_back(current);
            current.clear();
            running = list[i].size();
            if (values.size() == 3) break;
        }
        current += list[i];
        current += ',';
        running += 1;
    }
    if (!current.empty() && values.size() < 3) {
        current.pop_back();
        values.push_back(current);
    }
    // Values without entries are written as empty text, which removes older entries and ends the
    // loop in LoadFormatExamples.
    values.resize(3);
    for (int k = 0; k < 3; ++k)
        if (int rc = ctx.WriteRegistryValue(kValueNames[k], values[static_cast<std::size_t>(k)]); rc != 0) return rc;
    return 0;
}

}  // namespace testfill
