/*
 * Condition grammar B: one selection object whose subject is an operand
 * (parser 3). The parser stops at its first reduction to L, so the rules
 * that extend an L are never reduced; they keep the automaton of a list.
 */
%token CONNECTIVE 257 NOT 258 SIGN 259 OPERAND 260 RELATION 262 COMPLETE 263
%token ZERO 264 ALSO 265 THRU 266 SELECTOR 267
%expect 1
%start L
%%
L : SELECTOR
  | ALSO SELECTOR
  | C
  | ALSO C
  | NOT C
  | ALSO NOT C
  | P THRU P
  | ALSO P THRU P
  | NOT P THRU P
  | ALSO NOT P THRU P
  | L SELECTOR
  | L ALSO SELECTOR
  | L C
  | L ALSO C
  | L NOT C
  | L ALSO NOT C
  | L P THRU P
  | L ALSO P THRU P
  | L NOT P THRU P
  | L ALSO NOT P THRU P
  ;
C : P
  ;
P : OPERAND
  | ZERO
  | SIGN OPERAND
  | ZERO SIGN OPERAND
  ;
%%
