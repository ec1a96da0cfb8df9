// Match patterns, the template rule index, and the run of a transformation.
#include "transform.h"

#include <algorithm>
#include <cmath>

#include "instructions.h"
#include "largestack.h"
#include "stackguard.h"
#include "styleproc/result.h"

namespace RAVAZ {

namespace {

// Borrows the string's buffer without copying it, so the view is good only while that string
// lives. A temporary may be viewed within a single full expression, as expandTemplate does when it
// appends a result.
std::u16string_view view(const CVovidString& s) {
    return std::u16string_view(s.getBuffer(), s.length());
}

bool isLiteral(int t) {
    return t == kTokStringDq || t == kTokStringSq;
}

// Raises the bad-pattern error with a second message looked up by number. It does not return, and
// the parser below relies on that: code after a call takes the token to be the expected one.
[[noreturn]] void badPattern(int detail) {
    XSLTException x(kXsltBadPattern);
    // The detail is a sentence of its own after the message.
    const CVovidString text = loadMessageText(detail);
    if (!text.isEmpty() && text.getBuffer()[0] != u' ') x.addMessage(makeString(u" "));
    x.addMessage(text);
    throw x;
}

// Copies tokens [from, to) of one expression onto another.
void copyTokens(const XPathExpression& from, int first, int end, XPathExpression& to) {
    // The range is half open, and each token travels with its operand, so the copy can be
    // evaluated on its own without the pattern it came from.
    for (int k = first; k < end; ++k) to.append(from.tokenAt(k), from.operandAt(k));
}

}  // namespace

// ---------------------------------------------------------------------------
// Pattern compilation

std::vector<std::unique_ptr<PatternAlternative>> compilePattern(const CVovidString& text,
                                                                const ElementNode* element,
                                                                ExpressionProcessor& compiler) {
    // The whole text is compiled once as an expression. Every alternative of a union shares this
    // token list, and its steps are stored as indices into it, so the list must stay as it is
    // after parsing.
    std::shared_ptr<XPathExpression> x(compiler.compile(text, element));
    const int n = x->tokenCount();
    // Reading past the last token gives kTokEnd, which lets the parser below look ahead without
    // checking bounds.
    auto tok = [&](int k) { return k < n ? x->tokenAt(k) : static_cast<int>(kTokEnd); };
    std::vector<std::unique_ptr<PatternAlternative>> out;
    if (n == 0) badPattern(8260);
    int i = 0;
    while (true) {
        auto a = std::make_unique<PatternAlternative>();
        a->tokens = x;
        // Index of the "/" or "//" in front of the step to be read next, or -1 for none. It is
        // stored with that step, and it also keeps the step loop going.
        int separator = -1;
        // Holds the priority of the node test read last; each step overwrites it. It counts only
        // if the alternative proves to be a single plain step.
        double nodePriority = 0;
        bool complex = false;
        int t = tok(i);
        // A pattern may begin with id('x') or key('k', 'v'), with literals as arguments. Each
        // tok(++i) moves to the next token and checks it, so i ends on the closing parenthesis.
        if (t == kFnId || t == kFnKey) {
            const int first = i;
            // A missing literal or parenthesis is 8262; key() without its
            // second argument is 8261.
            if (tok(++i) != kTokLeftParen) badPattern(8262);
            if (!isLiteral(tok(++i))) badPattern(8262);
            if (t == kFnKey) {
                if (tok(++i) != kTokComma) badPattern(8261);
                if (!isLiteral(tok(++i))) badPattern(8262);
            }
            if (tok(++i) != kTokRightParen) badPattern(8262);
            ++i;
            a->call = std::make_unique<XPathExpression>();
            // The call is copied out as an expression of its own, from the function token up to
            // and including ")". matchStep evaluates it and looks for the node in the result.
            copyTokens(*x, first, i, *a->call);
            // The call takes the place of step 0. Its node test index of -1 is how matchStep and
            // file recognise it. steps, axes, predicates and ownPredicates are parallel vectors,
            // so each of them gets an entry, even an empty one.
            a->steps.emplace_back(-1, -1, -1);
            a->axes.push_back(kElementNode);
            a->predicates.emplace_back();
            a->ownPredicates.emplace_back();
            complex = true;
            t = tok(i);
            if (t == kTokSlash || t == kTokDoubleSlash) {
                separator = i++;
            } else if (t != kTokUnion && t != kTokEnd) {
                badPattern(8260);
            }
        } else if (t == kTokSlash || t == kTokDoubleSlash) {
            // A leading "/" requires the first step's node to be a child of the root node; a
            // leading "//" only requires its tree to end in a root node. matchStep checks this
            // when it reaches step 0.
            a->start = t == kTokSlash ? PatternAlternative::kRoot : PatternAlternative::kAnywhere;
            separator = i++;
            complex = true;
            // "/" alone, or in a union such as "/|a", has no steps at all. Code that looks at the
            // last step must therefore test rootOnly first.
            if (t == kTokSlash && (tok(i) == kTokUnion || tok(i) == kTokEnd)) a->rootOnly = true;
        }
        // Steps.
        while (!a->rootOnly && (a->steps.empty() || separator >= 0)) {
            // The loop is entered for the first step and again after each separator. For "a/" it
            // comes round once more, finds no node test, and the default case of the switch raises
            // 8260. The axis is child unless the step says otherwise; the kind kept here is the
            // one that names and "*" select on that axis.
            int axis = kElementNode;
            int axisToken = kTokChild;
            t = tok(i);
            if (t == kTokChild) {
                ++i;
            } else if (t == kTokAttribute || t == kTokAt) {
                axis = kAttributeNode;
                axisToken = kTokAttribute;
                ++i;
            }
            const int test = i;
            t = tok(i);
            switch (t) {
                case kTokQName:
                case kTokNCName:
                    // Default priorities by node test: a name gives 0, "p:*" gives -0.25, "*" and
                    // the node type tests give -0.5, and processing-instruction('x') gives 0
                    // because it names its target.
                    nodePriority = 0;
                    ++i;
                    break;
                case kTokPrefixStar:
                    nodePriority = -0.25;
                    ++i;
                    break;
                case kTokStar:
                    nodePriority = -0.5;
                    ++i;
                    break;
                case kTokComment:
                case kTokText:
                case kTokNode:
                case kTokProcessingInstruction:
                    nodePriority = -0.5;
                    if (tok(++i) != kTokLeftParen) badPattern(8262);
                    // Here i stands on "(", so a target literal is at i + 1, which is two tokens
                    // after the node test. testNode and file find it again at that same distance.
                    if (t == kTokProcessingInstruction && isLiteral(tok(i + 1))) {
                        nodePriority = 0;
                        ++i;
                    }
                    if (tok(++i) != kTokRightParen) badPattern(8262);
                    ++i;
                    break;
                default:
                    badPattern(8260);
            }
            int predicate = -1;
            std::vector<std::unique_ptr<XPathExpression>> own;
            if (tok(i) == kTokLeftBracket) {
                predicate = i;
                complex = true;
                // Stays true while the predicates can be asked of the node by itself. When it
                // turns false, the step is judged through its list of candidates instead.
                bool alone = true;
                while (tok(i) == kTokLeftBracket) {
                    const int open = i;
                    int depth = 0;
                    // Runs to the bracket that closes this predicate, counting nested ones: in
                    // "a[b[1]]" the depth goes 1, 2, 1, 0. Afterwards i is just past the closing
                    // bracket.
                    do {
                        const int c = tok(i);
                        // Also what ends the loop for an unclosed bracket, since tok() would go on
                        // giving kTokEnd.
                        if (c == kTokEnd) badPattern(8251);
                        // The value of a variable or of current() can differ from one match to the
                        // next, so a list of candidates kept per parent could be out of date. The
                        // whole alternative then does without the cache.
                        if (c == kTokVariable || c == kFnCurrent) a->caching = false;
                        // position() and last() depend on the node's siblings, which a context of
                        // one node cannot supply. The other functions listed are sent the same
                        // way. A predicate that is simply a number is noticed only at run time, in
                        // passPredicates.
                        if (c == kFnPosition || c == kFnLast || c == kFnGenerateId ||
                            c == kFnDocument || c == kFnKey)
                            alone = false;
                        if (c == kTokLeftBracket) ++depth;
                        if (c == kTokRightBracket) --depth;
                        ++i;
                    } while (depth > 0);
                    // The brackets are at open and i - 1, so the tokens between them are [open +
                    // 1, i - 1). For "[2]" that is exactly one token.
                    if (i - 1 > open + 1) {
                        own.push_back(std::make_unique<XPathExpression>());
                        copyTokens(*x, open + 1, i - 1, *own.back());
                    } else {
                        alone = false;  // "[]": the evaluator's own error
                    }
                }
                // It is all or nothing per step: in "a[@x][position() = 2]" the second predicate
                // counts only the nodes left by the first, so the two must be evaluated together
                // on the candidates.
                if (!alone) own.clear();
            }
            a->ownPredicates.push_back(std::move(own));
            a->steps.emplace_back(separator, test, predicate);
            a->axes.push_back(axis);
            if (predicate >= 0) {
                // The step's candidates from the parent: ../axis::test[...]
                auto p = std::make_unique<XPathExpression>();
                // For the step "item[2]" this builds "../child::item[2]". Evaluated from a node,
                // it gives those children of its parent that pass the test and all predicates in
                // turn; the node matches if it is among them.
                p->append(kTokDotDot, XPathOperand());
                p->append(kTokSlash, XPathOperand());
                p->append(axisToken, XPathOperand());
                copyTokens(*x, test, i, *p);
                a->predicates.push_back(std::move(p));
            } else {
                a->predicates.emplace_back();
            }
            // Cleared so that the loop ends unless another separator follows this step.
            separator = -1;
            t = tok(i);
            if (t == kTokSlash || t == kTokDoubleSlash) {
                separator = i++;
                complex = true;
            } else if (t != kTokUnion && t != kTokEnd) {
                badPattern(8260);
            }
        }
        // "item" gets 0 and "*" gets -0.5, while "a/b", "item[2]", "/item" and id('x') get 0.5.
        // addTemplate replaces the value if the rule states a priority.
        a->priority = complex ? 0.5 : nodePriority;
        // One cache per step, made here because the number of steps is now final; passPredicates
        // indexes it by step.
        a->cache.resize(a->steps.size());
        out.push_back(std::move(a));
        t = tok(i);
        if (t == kTokEnd) break;
        if (t != kTokUnion) badPattern(8260);
        ++i;
        if (tok(i) == kTokEnd) badPattern(8260);
    }
    return out;
}

// ---------------------------------------------------------------------------
// Matching

bool TemplateMatcher::testNode(const StylesheetNode* node, const PatternAlternative& a,
                               int i) const {
    // Judges the node by kind and name only, without evaluating anything. The step's axis decides
    // which kind a name or "*" stands for.
    const PatternStep& s = a.steps[static_cast<std::size_t>(i)];
    const int principal = a.axes[static_cast<std::size_t>(i)];
    const XPathExpression& x = *a.tokens;
    const int code = x.tokenAt(s.nodeTestIndex);
    // Casts to an attribute whatever is not an element, so it may be called only after the node's
    // kind has been compared with principal. The order of the operands of && below ensures that.
    auto nameOf = [](const StylesheetNode* n) -> const ExpandedName& {
        return n->kind == kElementNode ? static_cast<const ElementNode*>(n)->name
                                       : static_cast<const AttributeNode*>(n)->name;
    };
    switch (code) {
        case kTokQName:
        case kTokNCName:
            return node->kind == principal && nameOf(node) == x.operandAt(s.nodeTestIndex).name;
        case kTokPrefixStar:
            return node->kind == principal &&
                   view(nameOf(node).namespaceURI()) == view(x.operandAt(s.nodeTestIndex).text);
        case kTokStar:
            return node->kind == principal;
        case kTokNode:
            // On the child axis node() covers elements, text, comments and processing
            // instructions, but neither attributes nor the root node.
            return principal == kAttributeNode
                       ? node->kind == kAttributeNode
                       : (node->kind == kElementNode || node->kind == kTextNode ||
                          node->kind == kCommentNode || node->kind == kProcessingInstructionNode);
        default:
            break;
    }
    // What remains are tests for comments, text and processing instructions, and no attribute is
    // any of these: "@text()" matches nothing.
    if (principal == kAttributeNode) return false;
    switch (code) {
        case kTokComment:
            return node->kind == kCommentNode;
        case kTokText:
            return node->kind == kTextNode;
        case kTokProcessingInstruction: {
            if (node->kind != kProcessingInstructionNode) return false;
            // The tokens are the node test, "(", and then either the literal or ")". Without a
            // literal, the token at + 2 is ")" and any target will do.
            const int literal = s.nodeTestIndex + 2;
            if (!isLiteral(x.tokenAt(literal))) return true;
            return view(static_cast<const ProcessingInstructionNode*>(node)->target) ==
                   view(x.operandAt(literal).text);
        }
        default:
            return false;
    }
}

// Decides in up to three ways: by the predicates on the node alone, by evaluating the candidates
// afresh, or by the candidates kept for its parent. Expects testNode to have passed for this step.
bool TemplateMatcher::passPredicates(StylesheetNode* node, const PatternAlternative& a, int i) {
    StylesheetNode* parent = node->parent;
    // The candidate expression begins with "..", so a node without a parent cannot pass.
    if (parent == nullptr) return false;
    // Predicates that are true or false of the node alone are asked of it
    // alone, not of each of its siblings once per parent.
    bool decided = false;
    for (const auto& own : a.ownPredicates[static_cast<std::size_t>(i)]) {
        m_processor.setContext(node, 1, 1);
        const XPathValue& v = m_processor.evaluate(*own);
        // For "[@n]" the truth of the value counts, but "[count(x)]" means a position. Clearing
        // decided sends the node on to the candidates even if an earlier predicate held for it.
        if (v.kind == XPathValue::Number) {
            decided = false;  // a position: the candidates decide
            break;
        }
        // One predicate that fails is enough, wherever the node stands among its siblings, so the
        // candidates need not be built.
        if (!v.toBoolean()) return false;
        decided = true;
    }
    if (decided) return true;
    if (!a.caching) {
        m_processor.setContext(node, 1, 1);
        const std::vector<StylesheetNode*> nodes =
            m_processor.evaluateNodeSet(*a.predicates[static_cast<std::size_t>(i)]);
        return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
    }
    // The first node asked about under a parent pays for evaluating all its siblings; later ones
    // cost a binary search. With 1000 matching children that is one evaluation instead of 1000.
    auto& cache = a.cache[static_cast<std::size_t>(i)];
    auto it = cache.find(parent);
    if (it == cache.end()) {
        m_processor.setContext(node, 1, 1);
        std::vector<StylesheetNode*> nodes =
            m_processor.evaluateNodeSet(*a.predicates[static_cast<std::size_t>(i)]);
        // The binary search below uses the same ordering, so the list has to be sorted by it
        // first.
        std::sort(nodes.begin(), nodes.end(), documentOrderLess);
        it = cache.emplace(parent, std::move(nodes)).first;
    }
    return std::binary_search(it->second.begin(), it->second.end(), node, documentOrderLess);
}

// Matches from right to left: the node against step i, then its parent or ancestors against step i
// - 1, until step 0 is reached. With predicates false, only node tests and a leading id() or key()
// are asked.
bool TemplateMatcher::matchStep(StylesheetNode* node, const PatternAlternative& a, int i,
                                bool predicates) {
    const PatternStep& s = a.steps[static_cast<std::size_t>(i)];
    // The step stands for a leading id() or key(): the node must be one of those the call gives
    // when evaluated from it.
    if (s.nodeTestIndex < 0) {
        m_processor.setContext(node, 1, 1);
        const std::vector<StylesheetNode*> nodes = m_processor.evaluateNodeSet(*a.call);
        if (std::find(nodes.begin(), nodes.end(), node) == nodes.end()) return false;
    } else {
        if (!testNode(node, a, i)) return false;
        if (predicates && a.predicates[static_cast<std::size_t>(i)] && !passPredicates(node, a, i))
            return false;
    }
    // Nothing is left to the left of this step, so what remains is how the pattern began: "/",
    // "//" or neither.
    if (i == 0) {
        switch (a.start) {
            case PatternAlternative::kRoot:
                return node->parent != nullptr && node->parent->kind == kRootNode;
            case PatternAlternative::kAnywhere: {
                const StylesheetNode* top = node;
                while (top->parent) top = top->parent;
                return top->kind == kRootNode;
            }
            default:
                return true;
        }
    }
    StylesheetNode* parent = node->parent;
    if (a.tokens->tokenAt(s.separatorIndex) == kTokSlash) {
        if (parent == nullptr || parent->kind == kRootNode) return false;
        return matchStep(parent, a, i - 1, predicates);
    }
    // "//" may need several attempts. For "a/b//c" the nearest b above c may not lie in an a while
    // one further up does, so a failure goes on to the next ancestor. The loop stops before the
    // top node of the tree, which has no parent.
    for (StylesheetNode* x = parent; x != nullptr && x->parent != nullptr; x = x->parent)
        if (matchStep(x, a, i - 1, predicates)) return true;
    return false;
}

// Expects an alternative from compilePattern. One with rootOnly set has no steps, so it is
// answered before the last index is worked out.
bool TemplateMatcher::matches(StylesheetNode* node, const PatternAlternative& a) {
    if (a.rootOnly) return node->kind == kRootNode;
    const int last = static_cast<int>(a.steps.size()) - 1;
    // A step's predicates are asked only once the node tests of the steps
    // to its left have passed: a predicate that fails with an error must not
    // end the run for a node the pattern cannot match.
    if (last > 0 && std::any_of(a.predicates.begin(), a.predicates.end(),
                                [](const auto& p) { return p != nullptr; }) &&
        !matchStep(node, a, last, false))
        return false;
    return matchStep(node, a, last, true);
}

// ---------------------------------------------------------------------------
// The template rule index

namespace {

// True when a ranks before b: higher import precedence, then higher
// priority, then the later alternative.
bool ranksBefore(const PatternAlternative* a, const PatternAlternative* b) {
    // A strict order, as std::upper_bound needs. Two different alternatives do not tie, because
    // addTemplate gives each its own sequence number. Example: at equal precedence, priority 0.5
    // goes before 0; at equal priority, sequence 7 goes before 3.
    const int pa = a->rule->module->precedence, pb = b->rule->module->precedence;
    if (pa != pb) return pa > pb;
    if (a->priority != b->priority) return a->priority > b->priority;
    return a->sequence > b->sequence;
}

// Files an alternative in a list in rank order.
void fileRanked(std::vector<const PatternAlternative*>& list, const PatternAlternative* a) {
    list.insert(std::upper_bound(list.begin(), list.end(), a, ranksBefore), a);
}

}  // namespace

// m_all owns the alternative while the lists hold plain pointers to it, which stay good when m_all
// grows. The alternative is filed by its last step, the one that tests the node itself, so
// findTemplate looks only at lists that fit the node's kind.
void TemplateMatcher::file(std::unique_ptr<PatternAlternative> alternative) {
    PatternAlternative* a = alternative.get();
    m_all.push_back(std::move(alternative));
    // Must come before steps.back(), since a rootOnly alternative has no steps.
    if (a->rootOnly) {
        fileRanked(m_root, a);
        return;
    }
    const PatternStep& last = a->steps.back();
    const bool attribute = a->axes.back() == kAttributeNode;
    if (last.nodeTestIndex < 0) {
        fileRanked(m_anyElement, a);
        // key() gives whatever nodes its key filed, attributes and text
        // included; id() gives elements alone.
        if (a->call->tokenAt(0) == kFnKey) {
            fileRanked(m_anyAttribute, a);
            fileRanked(m_text, a);
            fileRanked(m_comment, a);
            fileRanked(m_pi, a);
        }
        return;
    }
    const int code = a->tokens->tokenAt(last.nodeTestIndex);
    // Marks alternatives for which being in the list is already proof of a match, so that
    // findTemplate need not call matches(): one relative step without predicates. "p:*" shares its
    // list with "*", and a processing instruction test with a literal shares its list with those
    // that have none, so both still have to be tested. For names, findTemplate compares the name
    // itself.
    a->filedMatches = a->steps.size() == 1 && a->start == PatternAlternative::kRelative &&
                      !a->predicates[0] && code != kTokPrefixStar &&
                      !(code == kTokProcessingInstruction &&
                        isLiteral(a->tokens->tokenAt(last.nodeTestIndex + 2)));
    switch (code) {
        case kTokQName:
        case kTokNCName: {
            // The table is keyed by the hash alone, so names with equal hashes share a list.
            // findTemplate tells them apart by comparing the full name.
            const std::size_t key = a->tokens->operandAt(last.nodeTestIndex).name.identityHash();
            fileRanked((attribute ? m_attributes : m_elements)[key], a);
            return;
        }
        case kTokStar:
        case kTokPrefixStar:
            fileRanked(attribute ? m_anyAttribute : m_anyElement, a);
            return;
        case kTokComment:
            // An attribute step with this test can match nothing, so it is left out of every list.
            // The same holds for text and processing instructions below.
            if (!attribute) fileRanked(m_comment, a);
            return;
        case kTokText:
            if (!attribute) fileRanked(m_text, a);
            return;
        case kTokProcessingInstruction:
            if (!attribute) fileRanked(m_pi, a);
            return;
        case kTokNode:
            if (attribute) {
                fileRanked(m_anyAttribute, a);
            } else {
                // node() on the child axis can match four kinds of node, so the same alternative
                // is filed in four lists.
                fileRanked(m_anyElement, a);
                fileRanked(m_text, a);
                fileRanked(m_comment, a);
                fileRanked(m_pi, a);
            }
            return;
        default:
            return;
    }
}

// A union is split into alternatives that rank separately: without a stated priority, "a|b/c" is
// filed once with 0 and once with 0.5. All of them point to the rule, which must outlive the
// matcher.
void TemplateMatcher::addTemplate(const TemplateRule& rule, ExpressionProcessor& compiler) {
    for (auto& a : compilePattern(rule.match, rule.element, compiler)) {
        // Later alternatives get higher numbers and win ties, so rules have to be added in the
        // order in which they should override one another.
        a->sequence = ++m_sequence;
        a->rule = &rule;
        // NaN stands for a rule without a stated priority. A stated one applies to every
        // alternative of the rule.
        if (!std::isnan(rule.priority)) a->priority = rule.priority;
        file(std::move(a));
    }
}

// Returns the best rule for the node in the given mode, or null if none matches, in which case the
// callers here fall back to applyBuiltIn. With importsOf, only rules of modules in that module's
// import range are considered.
const TemplateRule* TemplateMatcher::findTemplate(StylesheetNode* node, const ExpandedName* mode,
                                                  const ModuleRecord* importsOf) {
    const PatternAlternative* best = nullptr;
    // The lists are in rank order: the first alternative of a list that
    // matches is its best, and none after one that ranks below the best
    // found so far can win.
    auto consider = [&](const std::vector<const PatternAlternative*>& list,
                        const ExpandedName* name) {
        for (const PatternAlternative* a : list) {
            // best may come from an earlier list. If "item" was found with priority 0, a "*" at
            // -0.5 of the same precedence ends the search of its list without being matched, while
            // a "*" given priority 1 is still tried.
            if (best && !ranksBefore(a, best)) return;
            const TemplateRule& r = *a->rule;
            // A rule without a mode serves only calls without one, and a rule with a mode only
            // calls with an equal one.
            if (r.hasMode != (mode != nullptr) || (mode && !(r.mode == *mode))) continue;
            const int precedence = r.module->precedence;
            // The range is [lowest, precedence): with lowest 2 and precedence 5, rules of
            // precedence 2, 3 and 4 qualify, and the module's own rules do not.
            if (importsOf &&
                (precedence < importsOf->lowest || precedence >= importsOf->precedence))
                continue;
            // A name is given only for the lists kept by hash, where other names may share the
            // list.
            if (name) {
                const PatternStep& last = a->steps.back();
                if (!(a->tokens->operandAt(last.nodeTestIndex).name == *name)) continue;
            }
            if (a->filedMatches || matches(node, *a)) {
                best = a;
                return;
            }
        }
    };
    auto named = [&](std::unordered_map<std::size_t, std::vector<const PatternAlternative*>>& table,
                     const ExpandedName& name) {
        // find() rather than operator[], which would add an empty list for each name that no rule
        // mentions.
        auto it = table.find(name.identityHash());
        if (it != table.end()) consider(it->second, &name);
    };
    switch (node->kind) {
        case kRootNode:
            consider(m_root, nullptr);
            break;
        case kElementNode:
            // The order of the two lists does not affect the outcome, because consider compares
            // against the best found so far.
            named(m_elements, static_cast<ElementNode*>(node)->name);
            consider(m_anyElement, nullptr);
            break;
        case kAttributeNode:
            named(m_attributes, static_cast<AttributeNode*>(node)->name);
            consider(m_anyAttribute, nullptr);
            break;
        case kTextNode:
            consider(m_text, nullptr);
            break;
        case kCommentNode:
            consider(m_comment, nullptr);
            break;
        case kProcessingInstructionNode:
            consider(m_pi, nullptr);
            break;
        default:
            break;
    }
    return best ? best->rule : nullptr;
}

// ---------------------------------------------------------------------------
// Blocks and variables

Instruction::~Instruction() = default;
Block::Block() = default;
Block::~Block() = default;

// Executes the steps in order within one variable scope. An empty block returns before it opens a
// scope, so it costs nothing.
void Block::run(Transformation& t, ResultHandler& out) const {
    if (m_steps.empty()) return;
    checkStackRoom();
    // Tree fragments made by variables in this block are appended behind this mark and freed at
    // the end. The scope must be ended first, because its values hold plain pointers to those
    // fragments.
    const std::size_t fragments = t.localFragments.size();
    t.variables->beginScope(&m_scope);
    for (const auto& step : m_steps) step->execute(t, out);
    t.variables->endScope();
    // Kept after a failure: the run ends, and the values with it.
    t.localFragments.resize(fragments);
}

BoundVariable::BoundVariable(const ExpandedName& name, Role role, const ElementNode* element)
    : m_name(name), m_role(role), m_source(element) {}

// Works out the value from the select expression, from the content, or as an empty string if there
// is neither. The result is newly allocated and belongs to the caller.
XPathValue* BoundVariable::evaluate(TransformContext& context) {
    auto& t = static_cast<Transformation&>(context);
    // Both a select attribute and content: an error where the value is asked
    // for, not in code that never runs.
    if (select && content) throw XSLTException(m_role == kWithParam ? 8285 : 8217);
    Transformation::Saved saved(t);
    // A global has the same value wherever it is first asked for, so it is evaluated at the source
    // root as node 1 of 1, not at the node being processed.
    if (global) {
        t.currentNode = t.source;
        t.currentNodeList = nullptr;
        t.currentPosition = 1;
        t.currentSize = 1;
    }
    // A global may be asked for in the middle of another evaluation: that
    // one's context, instruction, value and predicate depth are put aside and
    // come back after, however this evaluation ends. (Moved aside, not copied:
    // a parameter is bound at every call of its template. The names pending
    // go back to their number; the saved contexts are never changed.)
    EvaluationContext& live = t.xpath.state();
    struct Restore {
        EvaluationContext& s;
        ContextState context;
        const StylesheetNode* instruction;
        XPathValue result;
        int predicateDepth;
        std::size_t pending;
        // Runs after the return expression has built its own value, so putting the old result back
        // does not disturb the new one. Being a destructor, it also runs when the evaluation
        // throws.
        ~Restore() {
            s.currentContext = std::move(context);
            s.currentInstruction = instruction;
            s.result = std::move(result);
            s.predicateDepth = predicateDepth;
            // Only shortens the list: names added by an evaluation that was broken off are
            // dropped, and those pending before it stay.
            if (s.pendingVariables.size() > pending) s.pendingVariables.resize(pending);
        }
    } restore{live,
              std::move(live.currentContext),
              live.currentInstruction,
              std::move(live.result),
              live.predicateDepth,
              live.pendingVariables.size()};
    // Used for parameters handed in from outside. prepare() sets the current node as context, so
    // clearing the context has to come after it.
    if (select && withoutContextNode) {
        t.prepare(m_source);
        t.xpath.setContext(nullptr, 0, 0);
        return new XPathValue(t.xpath.evaluate(*select));
    }
    if (select) return new XPathValue(t.evaluate(*select, m_source));
    if (!content) return new XPathValue(XPathValue::fromString(makeString(u"")));
    FragmentBuilder builder(t.sheet.names());
    // The content's own block drops its inner fragments before it returns, so the tree stored
    // below belongs to the block around this variable.
    content->run(t, builder);
    std::unique_ptr<RootNode> root(builder.takeRoot());
    auto value = std::make_unique<XPathValue>();
    value->kind = XPathValue::Fragment;
    value->nodes.push_back(root.get());
    // A global's fragment lives as long as the run.
    auto& owner = global ? t.ownedTrees : t.localFragments;
    // Ownership is handed over in two steps: if emplace_back throws, root still frees the tree;
    // once it has succeeded, release() prevents the tree from being freed twice.
    owner.emplace_back(root.get());
    root.release();
    return value.release();
}

// ---------------------------------------------------------------------------
// Transformation

Transformation::Transformation(RootNode* root, Stylesheet& stylesheet)
    : sheet(stylesheet), source(root), xpath(&stylesheet.names()), matcher(xpath) {
    currentNode = root;
    processor = &xpath;
    xpath.setTransformContext(this);
    // Rules are added in the order of the stylesheet's list, which gives the sequence numbers that
    // settle ties.
    for (const TemplateRule* rule : sheet.rules) matcher.addTemplate(*rule, sheet.compiler());
}

Transformation::~Transformation() {
    // Values may point into the owned trees: the store goes first.
    variables.reset();
}

VariableInstruction* Transformation::findGlobal(const ExpandedName& name) {
    return sheet.findGlobal(name);
}

// Finds the index of a key, or creates it the first time it is asked for. Creating it compiles the
// patterns only; keyNodes fills in the nodes, tree by tree.
Transformation::KeyIndex* Transformation::keyIndex(const ExpandedName& name) {
    auto& bucket = m_keys[name.identityHash()];
    for (auto& k : bucket)
        if (k->name == name) return k.get();
    auto index = std::make_unique<KeyIndex>();
    index->name = name;
    // A key may be declared several times under one name, and all its declarations contribute.
    // definitions[d] and patterns[d] belong together.
    for (const auto& k : sheet.keys) {
        if (!(k->name == name)) continue;
        index->definitions.push_back(k.get());
        index->patterns.push_back(compilePattern(k->match, k->element, sheet.compiler()));
    }
    if (index->definitions.empty()) return nullptr;
    // The bucket holds pointers to the indexes, so the address returned stays good when the bucket
    // grows.
    bucket.push_back(std::move(index));
    return bucket.back().get();
}

// Files a node under every value of every key definition it matches, then
// its attributes and descendants.
void Transformation::fileKeys(
    KeyIndex& index, StylesheetNode* node,
    std::unordered_map<std::u16string, std::vector<StylesheetNode*>>& table) {
    // Root and namespace nodes are not filed themselves, but the walk still goes on to the root's
    // children.
    if (node->kind != kRootNode && node->kind != kNamespaceNode) {
        for (std::size_t d = 0; d < index.definitions.size(); ++d) {
            bool match = false;
            for (const auto& a : index.patterns[d]) {
                // One matching alternative is enough; trying the rest would only file the same
                // values again.
                if ((match = matcher.matches(node, *a))) break;
            }
            if (!match) continue;
            const ElementNode* at = index.definitions[d]->element;
            // The value is evaluated with this node as the context, as 1 of 1, and at the element
            // that declares the key. This changes the state of the run, which keyNodes saves
            // beforehand.
            xpath.setContext(node, 1, 1);
            xpath.setCurrentInstruction(at);
            currentNode = node;
            const XPathValue& v = xpath.evaluate(*index.definitions[d]->use);
            auto file = [&](std::u16string value) {
                auto& list = table[std::move(value)];
                // Comparing with the last entry is enough to avoid duplicates: a node is filed
                // under all its values before the walk moves on, so repeats of it are adjacent.
                if (list.empty() || list.back() != node) list.push_back(node);
            };
            if (v.kind == XPathValue::NodeSet) {
                // A node set files the node once for each of its members: with two selected
                // children "x" and "y", the node is found under both. An empty set files nothing.
                std::vector<std::u16string> values;
                for (const StylesheetNode* n : v.nodes) {
                    values.emplace_back();
                    n->appendStringValue(values.back());
                }
                for (auto& value : values) file(std::move(value));
            } else {
                const CVovidString text = v.toString();
                file(std::u16string(view(text)));
            }
        }
    }
    if (node->kind == kElementNode)
        for (AttributeNode* a : static_cast<ElementNode*>(node)->attributes)
            fileKeys(index, a, table);
    // Siblings form a ring, the last one leading back to the first, so the end is recognised by
    // isLastChild() and not by null. Each node comes before its attributes and children, which
    // keeps the lists in the order of the walk.
    for (StylesheetNode* c = node->firstChild; c; c = c->isLastChild() ? nullptr : c->nextSibling)
        fileKeys(index, c, table);
}

// Collects the nodes filed under the given values, tree by tree and value by value. The result is
// not sorted, and a node filed under two of the values appears twice.
std::vector<StylesheetNode*> Transformation::keyNodes(const ExpandedName& name,
                                                      const std::vector<std::u16string>& values,
                                                      const std::vector<StylesheetNode*>& roots) {
    KeyIndex* index = keyIndex(name);
    if (index == nullptr) {
        // The number callers know this failure by (the stray "," after the
        // first argument, where an undeclared key leaves the evaluation),
        // with the key's name beside it.
        XSLTException e(kXsltStrayComma);
        e.addMessage(
            CVovidString(g_pETC_MemMngMalloc, u" key() names a key that is not declared: "));
        e.addMessage(name.localName());
        throw e;
    }
    std::vector<StylesheetNode*> out;
    for (StylesheetNode* root : roots) {
        auto it = index->trees.find(root);
        if (it == index->trees.end()) {
            // Filing evaluates on the run's processor: its state comes back after.
            const ContextState context = xpath.state().currentContext;
            const StylesheetNode* instruction = xpath.state().currentInstruction;
            Saved saved(*this);
            // The entry exists before filing starts. If filing itself asks for the same key in the
            // same tree, it finds the table as filled so far instead of starting the walk again
            // without end.
            auto& table = index->trees[root];
            fileKeys(*index, root, table);
            xpath.state().currentContext = context;
            xpath.state().currentInstruction = instruction;
            it = index->trees.find(root);
        }
        for (const std::u16string& v : values) {
            auto found = it->second.find(v);
            if (found != it->second.end())
                out.insert(out.end(), found->second.begin(), found->second.end());
        }
    }
    return out;
}

// Each URI is read once per run, and later requests get the same root. Nodes of one document thus
// keep their identity, and the indexes of keyNodes, which are kept by root, are reused.
StylesheetNode* Transformation::loadDocument(const std::u16string& uri) {
    auto it = m_documents.find(uri);
    if (it != m_documents.end()) return it->second;
    // No URI: document("") in a module given as text, which is read again
    // from its text (it reads nothing outside, so the resource check is not
    // asked). Without a text there is nothing to read: an empty name would
    // be taken as the current folder.
    const bool ownText = uri.empty();
    if (ownText && sheet.principalText.isEmpty()) {
        XSLTException e(kXsltDefault);
        e.addMessage(CVovidString(g_pETC_MemMngMalloc,
                                  u" (document(\"\") names a stylesheet that has no URI)"));
        throw e;
    }
    // Asked before the parser gets the URI. No return value is looked at, so a check that refuses
    // must throw.
    if (!ownText && sheet.resourceCheck)
        sheet.resourceCheck(
            CVovidString(g_pETC_MemMngMalloc, uri.data(), static_cast<unsigned long>(uri.size())));
    // A new tree continues the order numbers of the trees before it, so that nodes of different
    // documents can be compared by document order. With a source counter of 120 the first document
    // starts from 120; if it ends at 200, the next one starts from 200.
    m_orderHigh = std::max(m_orderHigh, source->orderCounter);
    SourceTreeBuilder builder;
    builder.setNameTable(&sheet.names());
    builder.setDocumentBase(static_cast<int>(m_orderHigh));
    {
        ModifiedSAXParser parser(&builder);
        try {
            if (ownText) {
                CVovidString text = sheet.principalText;
                ModifiedInputSource source(&text);
                parser.parse(&source);
            } else {
                parser.parse(CVovidString(g_pETC_MemMngMalloc, uri.data(),
                                          static_cast<unsigned long>(uri.size())));
            }
        } catch (...) {
            // No one else owns a tree left half built by a failed parse. Deleting a null root is
            // harmless.
            delete builder.getRoot();
            throw;
        }
    }
    RootNode* root = builder.getRoot();
    if (root == nullptr) return nullptr;
    // The run owns the tree from here on. It is entered under its URI only afterwards, so
    // m_documents holds no tree without an owner.
    ownedTrees.emplace_back(root);
    m_orderHigh = root->orderCounter;
    m_documents.emplace(uri, root);
    return root;
}

CVovidString Transformation::formatNumber(double number, const CVovidString& pattern,
                                          const ExpandedName* format) {
    static const DecimalFormat defaults;
    // Without a name, the stylesheet's default format applies, or the built-in one if it declares
    // none. With a name, f starts as null and stays so if no declaration matches, which is the
    // only way to reach error 8235.
    const DecimalFormat* f = format                       ? nullptr
                             : sheet.defaultDecimalFormat ? sheet.defaultDecimalFormat.get()
                                                          : &defaults;
    if (format)
        for (const auto& d : sheet.decimalFormats)
            if (d->name == *format) {
                f = d.get();
                break;
            }
    if (f == nullptr) throw XSLTException(8235);
    const std::u16string text = formatNumberPattern(number, view(pattern), *f);
    return CVovidString(g_pETC_MemMngMalloc, text.data(), static_cast<unsigned long>(text.size()));
}

bool Transformation::matchesPattern(StylesheetNode* node, const CVovidString& pattern,
                                    const ElementNode* at) {
    // The same text can mean different names at different elements, because prefixes are resolved
    // there. The element is therefore part of the key, and each pair is compiled once.
    auto key = std::make_pair(at, std::u16string(view(pattern)));
    auto it = m_patterns.find(key);
    if (it == m_patterns.end())
        it = m_patterns.emplace(key, compilePattern(pattern, at, sheet.compiler())).first;
    for (const auto& a : it->second)
        if (matcher.matches(node, *a)) return true;
    return false;
}

// Puts the run's current node, position and size into the processor. It is needed before every
// evaluation, since an evaluation may leave the processor's context elsewhere.
void Transformation::prepare(const ElementNode* at) {
    xpath.setContext(currentNode, currentPosition, currentSize);
    xpath.setCurrentInstruction(at);
}

XPathValue Transformation::evaluate(const XPathExpression& x, const ElementNode* at) {
    prepare(at);
    return xpath.evaluate(x);
}

CVovidString Transformation::evaluateString(const XPathExpression& x, const ElementNode* at) {
    prepare(at);
    return xpath.evaluateString(x);
}

bool Transformation::evaluateBoolean(const XPathExpression& x, const ElementNode* at) {
    prepare(at);
    return xpath.evaluateBoolean(x);
}

CVovidString Transformation::expandTemplate(const ValueTemplate& v, const ElementNode* at) {
    if (v.plain) return v.text;
    // Each expression is evaluated in the instruction's context afresh: an
    // evaluation moves the processor's context to its result.
    if (v.parts.size() == 1 && v.parts[0].expression) {
        prepare(at);
        return xpath.evaluateString(*v.parts[0].expression);
    }
    std::u16string out;
    for (const ValueTemplate::Part& p : v.parts) {
        if (!p.expression) {
            out += view(p.literal);
            continue;
        }
        prepare(at);
        out += view(xpath.evaluateString(*p.expression));
    }
    return makeString(out);
}

// Runs the body of a rule in a variable frame of its own. Two limits apply: a fixed number of
// nested templates, and the stack that is left, which large frames can use up before the count is
// reached.
void Transformation::instantiate(const TemplateRule& rule, ResultHandler& out) {
    if (depth >= kMaxTemplateDepth) {
        XSLTException x(kXsltDefault);
        x.addMessage(makeString(u" (templates nest too deeply)"));
        throw x;
    }
    checkStackRoom();
    // Put back by hand after the body. An exception skips this, as it does in Block::run, and
    // leaves the values as they were at the failure.
    const TemplateRule* savedRule = currentTemplateRule;
    currentTemplateRule = &rule;
    ++depth;
    variables->pushFrame(0);
    rule.body.run(*this, out);
    variables->popFrame();
    --depth;
    currentTemplateRule = savedRule;
}

// The list is referred to, not copied, so it must stay alive and unchanged until the call returns.
void Transformation::applyTemplates(const std::vector<StylesheetNode*>& nodes,
                                    const ExpandedName* mode, ResultHandler& out) {
    Saved saved(*this);
    currentNodeList = &nodes;
    currentSize = static_cast<int>(nodes.size());
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        // Positions count from 1: the first of three nodes is 1 of 3.
        currentPosition = static_cast<int>(k) + 1;
        currentNode = nodes[k];
        if (const TemplateRule* rule = matcher.findTemplate(currentNode, mode, nullptr)) {
            // The mode is set only while a rule's body runs. Built-in processing is given it as an
            // argument and passes it on to the children.
            const ExpandedName* savedMode = currentMode;
            currentMode = mode;
            instantiate(*rule, out);
            currentMode = savedMode;
        } else {
            applyBuiltIn(currentNode, mode, out);
        }
    }
}

// Looks up the parts of an attribute set once per name and returns a reference to the stored list.
// The entries are kept by hash, so the name is compared as well.
const std::vector<const AttributeSetPart*>& Transformation::attributeSets(
    const ExpandedName& name) {
    const std::size_t key = name.identityHash();
    for (auto [it, end] = m_attributeSets.equal_range(key); it != end; ++it)
        if (it->second.first == name) return it->second.second;
    return m_attributeSets.emplace(key, std::make_pair(name, sheet.findAttributeSets(name)))
        ->second.second;
}

void Transformation::selectNodes(const XPathExpression& x, const ElementNode* at,
                                 std::vector<StylesheetNode*>& out) {
    prepare(at);
    const XPathValue& v = xpath.evaluate(x);
    if (v.kind != XPathValue::NodeSet) throw XSLTException(kXsltNodeSetRequired);
    // The nodes are copied into the caller's list, which replaces its contents but can reuse its
    // room. The caller may then evaluate further expressions while going through it.
    out.assign(v.nodes.begin(), v.nodes.end());
    // Checking takes one pass, which is cheaper than sorting a list that is already in document
    // order.
    if (!std::is_sorted(out.begin(), out.end(), documentOrderLess))
        std::stable_sort(out.begin(), out.end(), documentOrderLess);
}

// Takes over a list left by an earlier user together with its allocated room, or starts with an
// empty one. Nested calls each take a different list.
Transformation::SpareList::SpareList(Transformation& t) : m_t(t) {
    if (t.m_spareLists.empty()) return;
    nodes = std::move(t.m_spareLists.back());
    t.m_spareLists.pop_back();
}

Transformation::SpareList::~SpareList() {
    // A very long list is not kept for lists to come.
    constexpr std::size_t kKeptRoom = std::size_t{1} << 16;
    // Lists without any room are not worth keeping, and those with room for more than 65536
    // pointers are freed instead.
    if (nodes.capacity() == 0 || nodes.capacity() > kKeptRoom) return;
    // clear() keeps the allocated room, so the next user gets an empty list that can be filled
    // without allocating.
    nodes.clear();
    try {
        m_t.m_spareLists.push_back(std::move(nodes));
    } catch (...) {  // no room to keep it: it is freed as usual
    }
}

// What happens when no rule matches: the root and elements pass on to their children, text and
// attributes write their value, and comments and processing instructions give nothing.
void Transformation::applyBuiltIn(StylesheetNode* node, const ExpandedName* mode,
                                  ResultHandler& out) {
    switch (node->kind) {
        case kRootNode:
        case kElementNode: {
            if (node->firstChild == nullptr) return;
            SpareList spare(*this);
            std::vector<StylesheetNode*>& children = spare.nodes;
            StylesheetNode* c = node->firstChild;
            // The siblings form a ring, so the loop ends when it is back at the first child. The
            // check for a missing first child above is needed because the body runs before the
            // condition.
            do {
                children.push_back(c);
                c = c->nextSibling;
            } while (c != node->firstChild);
            // Passing on to the children recurses through applyTemplates without going through
            // instantiate, so the same two limits are checked here.
            if (depth >= kMaxTemplateDepth) throw XSLTException(kXsltDefault);
            checkStackRoom();
            ++depth;
            // The children are processed with a parameter frame of their own, into which nothing
            // is bound here. It must be popped again before returning.
            variables->pushParamFrame(0);
            applyTemplates(children, mode, out);
            variables->popParamFrame();
            --depth;
            return;
        }
        case kTextNode:
            out.characters(static_cast<TextNode*>(node)->text);
            return;
        case kAttributeNode:
            out.characters(static_cast<AttributeNode*>(node)->value);
            return;
        default:
            return;
    }
}

namespace {
void run(Transformation& t, RootNode* source, Stylesheet& stylesheet, ResultHandler& result,
         const std::vector<TopLevelParameter>* parameters);
}  // namespace

void runTransformation(RootNode* source, Stylesheet& stylesheet, ResultHandler& result,
                       const std::vector<TopLevelParameter>* parameters, bool* stoppedByMessage) {
    // Set before the Transformation is built, so the flag is defined even if compiling a pattern
    // in the constructor throws.
    if (stoppedByMessage) *stoppedByMessage = false;
    // Created outside the try block, so that the handler can still read whether the run was
    // terminated.
    Transformation t(source, stylesheet);
    // Bundles the arguments because the function run on the large stack receives only one pointer.
    // The job lies in this frame and refers to t, so both must outlive that call.
    struct Job {
        Transformation& t;
        RootNode* source;
        Stylesheet& stylesheet;
        ResultHandler& result;
        const std::vector<TopLevelParameter>* parameters;
    } job{t, source, stylesheet, result, parameters};
    try {
        // Deep recursion (a named template looping over a long string)
        // needs more stack than a caller's thread may have.
        runOnLargeStack(
            [](void* p) {
                Job& j = *static_cast<Job*>(p);
                run(j.t, j.source, j.stylesheet, j.result, j.parameters);
            },
            &job);
    } catch (...) {
        if (stoppedByMessage) *stoppedByMessage = t.terminated;
        throw;
    }
}

namespace {

// The order matters: parameters are bound first, then the remaining globals, and only then does
// the template for the root run.
void run(Transformation& t, RootNode* source, Stylesheet& stylesheet, ResultHandler& result,
         const std::vector<TopLevelParameter>* parameters) {
    if (parameters) {
        NameTable& names = stylesheet.names();
        for (const TopLevelParameter& p : *parameters) {
            // "p:size" is split into prefix "p" and local name "size". Without a colon the whole
            // name is local and the prefix is empty. The namespace comes from p.uri, not from the
            // prefix.
            const int colon = p.name.find(u":");
            const CVovidString local =
                colon < 0 ? p.name
                          : makeString(view(p.name).substr(static_cast<std::size_t>(colon) + 1));
            const CVovidString prefix =
                colon < 0 ? makeString(u"")
                          : makeString(view(p.name).substr(0, static_cast<std::size_t>(colon)));
            // The value is an expression at the stylesheet element: its
            // prefixes, and document(''), are the stylesheet's.
            BoundVariable v(ExpandedName(names, local, p.uri, prefix), BoundVariable::kParam,
                            stylesheet.element);
            v.select.reset(stylesheet.compiler().compile(p.value, stylesheet.element));
            v.withoutContextNode = true;
            // Bound before the globals, so the loop below finds a value under this name and leaves
            // the declared default unevaluated. An error in a parameter is raised before the
            // result document is started.
            t.variables->bindParameter(v, t);
        }
    }
    result.startDocument();
    t.xpath.setContext(source, 1, 1);
    for (const auto& g : stylesheet.globals) {
        if (stylesheet.findGlobal(g->variableName()) != g.get()) continue;  // hidden
        // A global may have its value already, from a parameter or because an earlier global asked
        // for it. Binding it again would evaluate it twice.
        if (t.variables->globalValue(g->variableName()) == nullptr) t.variables->bindGlobal(*g, t);
    }
    // currentNodeList points to this list, so it has to live until the root's template has
    // finished.
    const std::vector<StylesheetNode*> rootList{source};
    t.currentNodeList = &rootList;
    if (const TemplateRule* rule = t.matcher.findTemplate(source, nullptr, nullptr))
        t.instantiate(*rule, result);
    else
        t.applyBuiltIn(source, nullptr, result);
    // Reached only if the run succeeds; after an exception the handler does not see the end of the
    // document.
    result.endDocument();
}

}  // namespace

}  // namespace RAVAZ
