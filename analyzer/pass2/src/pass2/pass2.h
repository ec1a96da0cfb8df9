// The syntax pass: library attach and detach, the PASS2 entry point, one
// run over a marked source, and the state the rule actions share.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "analyzer/errorlist.h"
#include "analyzer/passblock.h"
#include "lalr/driver.h"
#include "lalr/tables.h"
#include "pass2/chain.h"
#include "pass2/entry.h"
#include "pass2/lexer.h"
#include "pass2/symbols.h"

namespace pass2 {

// State of one run, shared by the lexer glue, the error routine and the
// rule actions.
struct RunState {
    ana::AnalyzerPassBlock* block = nullptr;
    ana::ErrorRecord* errorsFirst = nullptr;
    ana::ErrorRecord* errorsLast = nullptr;
    int32_t errorCount = 0;
    bool actionsOff = false;
    bool procedureOnly = false;
    bool alphal = true;
    Token* current = nullptr;
    std::FILE* out = nullptr;
    bool outputCreated = false;
    CellQueue* chain = nullptr;
    const KeywordTable* keywords = nullptr;
    PhraseTable* phrases = nullptr;
    PassTwoLexer* lexer = nullptr;
    ScopeStack* scopes = nullptr;
    int32_t nestingLevel = 0;
    CellStack subjects = nullptr;
};

RunState& Run();

// Library attach: loads the grammar's tables from the install folder; 0 on
// success, nonzero when a table is missing (the load of the library fails).
int AttachLibrary();
void DetachLibrary();
const lalr::ParserTableSet& GrammarTables();
// Loads the tables from `folder` (ending in "/") instead of the install folder.
int LoadGrammarTables(const std::string& folder);

int RunPass2(ana::AnalyzerPassBlock* block);
int ReadCompileOptions(void* interpret, const char* profile);
const char* SkipBlanks(const char* text);

// Parser glue.
int32_t NextToken(lalr::ParserValue* value);
int ReportSyntaxError(const char* message);
int ParseMarkedSource();

// Rule actions: runs the action of `rule` on the value stack.
void RunRuleAction(int32_t rule, int32_t length, lalr::ParserValue* result, lalr::ParserValue* top);
// Forgets the data entry being read: a run that stopped inside an entry
// leaves nothing of it to the next.
void ResetEntryState();
// The action number of a rule (-1 none) and the pattern of an action.
int32_t RuleActionNumber(int32_t rule);
const char* ActionPattern(int32_t action);

}  // namespace pass2
