/*
 * Condition grammar A: a whole condition or EVALUATE subject list (parser 2),
 * or one selection object whose subject is not an operand (parser 1). The
 * terminals are the classes of value nodes; the rule numbers are those the
 * condition actions dispatch on. Conflicts are resolved the yacc way (shift
 * before reduce, earlier rule first).
 */
%token CONNECTIVE 257 NOT 258 SIGN 259 OPERAND 260 RELATION 262 COMPLETE 263
%token ZERO 264 ALSO 265 THRU 266 SELECTOR 267
%expect 4
%start L
%%
L : SELECTOR
  | ALSO SELECTOR
  | C
  | ALSO C
  | L SELECTOR
  | L ALSO SELECTOR
  | L C
  | L ALSO C
  ;
C : P
  | COMPLETE
  | NOT COMPLETE
  | P ZERO
  | NOT P ZERO
  | P RELATION P
  | NOT P RELATION P
  | C CONNECTIVE COMPLETE
  | C CONNECTIVE NOT COMPLETE
  | C CONNECTIVE P ZERO
  | C CONNECTIVE NOT P ZERO
  | C CONNECTIVE P
  | C CONNECTIVE RELATION P
  | C CONNECTIVE P RELATION P
  | C CONNECTIVE NOT P
  | C CONNECTIVE NOT RELATION P
  | C CONNECTIVE NOT P RELATION P
  ;
P : OPERAND
  | ZERO
  | SIGN OPERAND
  | ZERO SIGN OPERAND
  ;
%%
