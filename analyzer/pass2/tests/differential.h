// Test helper: the table-driven driver and byacc's own parser of the same
// grammar run over one token sequence, each logging its reductions and
// error reports.
#pragma once

#include <algorithm>
#include <vector>

#include "lalr/driver.h"
#include "reference_parser.h"

namespace pass2 {

// Runs one token sequence through the table-driven driver or the reference parser and returns both
// outcomes in the same shape, so tests can compare them entry by entry. Rule numbers and error
// reports share one log in order of occurrence. The driver's callbacks reach tokens and log
// through one feed.
struct ParseRun {
    int result = 0;
    std::vector<int> log;
};

struct DriverFeed {
    const std::vector<int32_t>* tokens;
    size_t next = 0;
    std::vector<int> log;
};

inline ParseRun RunDriver(const lalr::ParserTables& tables, const std::vector<int32_t>& tokens) {
    DriverFeed feed{&tokens, 0, {}};
    lalr::ParserHooks hooks;
    hooks.context = &feed;
    hooks.next = [](void* c, lalr::ParserValue* v) -> int32_t {
        auto* f = static_cast<DriverFeed*>(c);
        *v = nullptr;
        return f->next < f->tokens->size() ? (*f->tokens)[f->next++] : -1;
    };
    hooks.error = [](void* c, const char* m) {
        auto* f = static_cast<DriverFeed*>(c);
        // An error is logged as its base less the number of tokens handed out, so a syntax error
        // after 3 tokens gives REFERENCE_SYNTAX_ERROR - 3. The end mark -1 does not advance that
        // number.
        int base = m[0] == 'y' ? REFERENCE_OVERFLOW : REFERENCE_SYNTAX_ERROR;
        f->log.push_back(base - static_cast<int>(f->next));
    };
    hooks.action = [](void* c, int32_t rule, int32_t, lalr::ParserValue*, lalr::ParserValue*) {
        if (rule >= 2) static_cast<DriverFeed*>(c)->log.push_back(rule);
        return 0;
    };
    ParseRun run;
    run.result = lalr::ParseWithTables(tables, hooks);
    run.log = std::move(feed.log);
    return run;
}

inline ParseRun RunReference(const std::vector<int32_t>& tokens) {
    std::vector<int> log(200000);
    int count = 0;
    ParseRun run;
    std::vector<int> codes(tokens.begin(), tokens.end());
    run.result = ReferenceParse(codes.data(), static_cast<int>(codes.size()), log.data(),
                                static_cast<int>(log.size()), &count);
    // The cap keeps resize from padding the log with zeros if count exceeds the buffer.
    log.resize(static_cast<size_t>(std::min<int>(count, static_cast<int>(log.size()))));
    run.log = std::move(log);
    return run;
}

}  // namespace pass2
