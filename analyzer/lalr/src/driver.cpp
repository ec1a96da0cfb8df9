// The parser driver: shift, reduce, goto and the error recovery of the yacc
// skeleton, with fixed stacks of 600 entries.
#include "lalr/driver.h"

namespace lalr {

namespace {

constexpr int32_t kEndOfInput = 0;
// Marks an empty lookahead slot. A negative code from the hook is turned into 0 by read(), so no
// token can be mistaken for it.
constexpr int32_t kNoToken = -1;
constexpr int32_t kErrorToken = 256;

}  // namespace

int ParseWithTables(const ParserTables& t, const ParserHooks& hooks) {
    int32_t states[kParserStackSize];
    ParserValue values[kParserStackSize];
    // Index of the current entry, not a count: slot 0 holds the start state and stays on the
    // stack.
    int top = 0;
    states[0] = 0;
    values[0] = nullptr;
    int32_t lookahead = kNoToken;
    ParserValue lookValue = nullptr;
    // Set to 3 by an error and lowered by one for each token shifted. Further errors stay
    // unreported until it is back to 0.
    int errorFlag = 0;

    auto inRange = [&](int32_t i) { return i >= 0 && i <= t.tableLast; };
    // Table files are outside data: a state, rule or symbol number out of
    // its range ends the parse as an error instead of reading astray.
    auto badState = [&](int32_t s) { return s < 0 || s >= t.states; };
    auto badRule = [&](int32_t r) { return r < 0 || r >= t.rules; };
    auto read = [&]() {
        lookValue = nullptr;
        lookahead = hooks.next(hooks.context, &lookValue);
        if (lookahead < 0) lookahead = kEndOfInput;
    };

    for (;;) {
        int32_t state = states[top];
        // A nonzero default reduction is taken without reading a token, so the action runs before
        // the next call of the token hook.
        int32_t rule = t.defred[state];
        if (rule == 0) {
            if (lookahead == kNoToken) read();
            // Rows overlap in the packed table, so the check entry proves ownership: base 10 with
            // token 5 selects entry 15, valid only if Check(15) is 5. Base 0 means the state has
            // no shifts.
            int32_t b = t.sindex[state];
            int32_t i = b + lookahead;
            if (b != 0 && inRange(i) && t.Check(i) == lookahead) {
                if (top >= kParserStackSize - 1) goto overflow;
                if (badState(t.Table(i))) goto broken;
                ++top;
                states[top] = t.Table(i);
                values[top] = lookValue;
                lookahead = kNoToken;
                if (errorFlag > 0) --errorFlag;
                continue;
            }
            b = t.rindex[state];
            i = b + lookahead;
            if (b != 0 && inRange(i) && t.Check(i) == lookahead) {
                rule = t.Table(i);
            } else {
                // Syntax error.
                if (errorFlag == 0) hooks.error(hooks.context, kSyntaxErrorMessage);
                // A value still at 3 means nothing was shifted since the last recovery. Popping
                // again could repeat forever, so the token is dropped instead.
                if (errorFlag < 3) {
                    errorFlag = 3;
                    for (;;) {
                        int32_t s = states[top];
                        int32_t eb = t.sindex[s];
                        int32_t ei = eb + kErrorToken;
                        if (eb != 0 && inRange(ei) && t.Check(ei) == kErrorToken) {
                            if (top >= kParserStackSize - 1) goto overflow;
                            if (badState(t.Table(ei))) goto broken;
                            ++top;
                            states[top] = t.Table(ei);
                            values[top] = lookValue;
                            break;
                        }
                        // State 0 is tried too before the parse gives up.
                        if (top <= 0) return 1;
                        --top;
                    }
                    continue;
                }
                // End of input cannot be dropped: the hook would be asked for tokens past the end.
                if (lookahead == kEndOfInput) return 1;
                lookahead = kNoToken;
                continue;
            }
        }

        // Reduce by `rule`.
        {
            if (badRule(rule) || t.len[rule] < 0 || t.len[rule] > top) goto broken;
            const int32_t m = t.len[rule];
            ParserValue result = nullptr;
            if (m > 0) {
                // With top 5 and length 3, $1 is values[3] and $3 is values[5].
                result = values[top + 1 - m];
            } else if (top + 1 < kParserStackSize) {
                result = values[top + 1];
            }
            if (hooks.action && hooks.action(hooks.context, rule, m, &result, &values[top]))
                return 0;
            // Popped only after the action, which still needs the right-hand values in place.
            top -= m;
            const int32_t s = states[top];
            const int32_t lhs = t.lhs[rule];
            if (lhs < 0 || lhs >= t.nonterminals) goto broken;
            if (s == 0 && lhs == 0) {
                ++top;
                states[top] = t.finalState;
                values[top] = result;
                if (lookahead == kNoToken) read();
                if (lookahead == kEndOfInput) return 0;
                continue;
            }
            int32_t g = t.gindex[lhs];
            int32_t i = g + s;
            // Gotos are indexed by the uncovered state: base 40 and state 7 use entry 47 if
            // Check(47) is 7, else the nonterminal's default.
            int32_t next = (g != 0 && inRange(i) && t.Check(i) == s) ? t.Table(i) : t.dgoto[lhs];
            if (top >= kParserStackSize - 1) goto overflow;
            if (badState(next)) goto broken;
            ++top;
            states[top] = next;
            values[top] = result;
        }
    }

overflow:
    hooks.error(hooks.context, kStackOverflowMessage);
    return 1;

// Reported even while errorFlag silences ordinary syntax errors.
broken:
    hooks.error(hooks.context, kSyntaxErrorMessage);
    return 1;
}

}  // namespace lalr
