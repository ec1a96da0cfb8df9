/* byacc's own C parser of the COBOL grammar, fed from a token array. It
 * logs each reduction (rule number) and each error report (a negative
 * entry), so that the table-driven driver can be compared with it. */
#include <stddef.h>

#include "reference_parser.h"

#define YYSTACKSIZE 600

static const int* g_tokens;
static int g_count;
static int g_next;
static int* g_log;
static int g_logMax;
static int g_logCount;

static void Log(int entry) {
    if (g_logCount < g_logMax) g_log[g_logCount] = entry;
    g_logCount++;
}

static int yylex(void) { return g_next < g_count ? g_tokens[g_next++] : 0; }
static void yyerror(const char* message) {
    Log(message[0] == 'y' ? REFERENCE_OVERFLOW - g_next : REFERENCE_SYNTAX_ERROR - g_next);
}
#define yylex yylex
#define ACT(n) Log(yyn);

#include "cobol_tab.c"

int ReferenceParse(const int* tokens, int count, int* log, int logMax, int* logCount) {
    int result;
    g_tokens = tokens;
    g_count = count;
    g_next = 0;
    g_log = log;
    g_logMax = logMax;
    g_logCount = 0;
    result = yyparse();
    *logCount = g_logCount;
    return result;
}
