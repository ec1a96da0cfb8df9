/* byacc's own parser of the COBOL grammar, for the differential test. */
#ifndef PASS2_REFERENCE_PARSER_H
#define PASS2_REFERENCE_PARSER_H

#ifdef __cplusplus
extern "C" {
#endif

/* Log entries below these bases are error reports: base - tokens read. */
#define REFERENCE_SYNTAX_ERROR (-1000000)
#define REFERENCE_OVERFLOW (-2000000)

/* Parses the token codes (end of input after the last); returns yyparse's
 * result and logs the rule number of every reduction with an action. */
int ReferenceParse(const int* tokens, int count, int* log, int logMax, int* logCount);

#ifdef __cplusplus
}
#endif

#endif
