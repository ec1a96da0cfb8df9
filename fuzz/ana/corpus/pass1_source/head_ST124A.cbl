000100 IDENTIFICATION DIVISION.                                         ST1244.2
000200 PROGRAM-ID.                                                      ST1244.2
000300     ST124A.                                                      ST1244.2
000400****************************************************************  ST1244.2
000500*                                                              *  ST1244.2
000600*    VALIDATION FOR:-                                          *  ST1244.2
000700*                                                              *  ST1244.2
000800*    "ON-SITE VALIDATION, NATIONAL INSTITUTE OF STD & TECH.     ".ST1244.2
000900*                                                              *  ST1244.2
001000*    "COBOL 85 VERSION 4.2, Apr  1993 SSVG                      ".ST1244.2
001100*                                                              *  ST1244.2
001200****************************************************************  ST1244.2
001300*                                                              *  ST1244.2
001400*      X-CARDS USED BY THIS PROGRAM ARE :-                     *  ST1244.2
001500*                                                              *  ST1244.2
001600*        X-02                                                     ST1244.2
001700*        X-55  - SYSTEM PRINTER NAME.                          *  ST1244.2
001800*        X-69                                                  *  ST1244.2
001900*        X-74                                                  *  ST1244.2
002000*        X-76                                                  *  ST1244.2
002100*        X-82  - SOURCE COMPUTER NAME.                         *  ST1244.2
002200*        X-83  - OBJECT COMPUTER NAME.                         *  ST1244.2
002300*                                                              *  ST1244.2
002400****************************************************************  ST1244.2
002500*                                                              *  ST1244.2
002600*    PROGRAM ST124A TESTS THE CONTENTS OF THE FILE PRODUCED BY *  ST1244.2
002700*    ST123A.   PROGRAMS ST122A, ST123A AND ST124A WILL BE USED *  ST1244.2
002800*    ONLY IF LEVEL 2 OF THE SEQUENTIAL I-O MODULE IS SUPPORTED *  ST1244.2
002900*    AS THE "RECORD IS VARYING IN SIZE" CLAUSE IS USED IN      *  ST1244.2
003000*    ST123A.                                                   *  ST1244.2
003100*                                                              *  ST1244.2
003200****************************************************************  ST1244.2
003300*    ST124A CHECKS THE OUTPUT FROM ST123A, WHICH IN TURN USED     ST1244.2
003400*    INPUT FROM ST122A.                                           ST1244.2
003500*    40 VARIABLE-LENGTH RECORDS HAVE BEEN SORTED                  ST1244.2
003600*    SORTED AND SHOULD APPEAR AS SHOWN                            ST1244.2
003700*        NON-KEY KEY-1       KEY-2               FILLER           ST1244.2
003800*           X(2) X(10)       X(38)                                ST1244.2
003900*                                                                 ST1244.2
004000*    FIRST 13 RECORDS ---                                         ST1244.2
004100*            "CC""LOWEST TWO""MIDDLE TWO-SECOND" X(50) VALUE QUOTEST1244.2
004200*    NEXT 14 RECORDS ---                                          ST1244.2
004300*            "BB""LOWEST TWO""MIDDLE TWO-FIRST"  X(25) VALUE ZERO ST1244.2
004400*    LAST 13 RECORDS ---                                          ST1244.2
004500*            "AA""LOWEST ONE""MIDDLE ONE-ONLY"         (NONE)     ST1244.2
004600*                                                                 ST1244.2
004700 ENVIRONMENT DIVISION.                                            ST1244.2
004800 CONFIGURATION SECTION.                                           ST1244.2
004900 SOURCE-COMPUTER.                                                 ST1244.2
005000     XXXXX082.                                                    ST1244.2
005100 OBJECT-COMPUTER.                                                 ST1244.2
005200     XXXXX083.                                                    ST1244.2
005300 INPUT-OUTPUT SECTION.                                            ST1244.2
005400 FILE-CONTROL.                                                    ST1244.2
005500     SELECT PRINT-FILE ASSIGN TO                                  ST1244.2
005600     XXXXX055.                                                    ST1244.2
005700     SELECT   SORTIN-1K ASSIGN TO                                 ST1244.2
005800     XXXXP002.                                                    ST1244.2
005900 DATA DIVISION.                                                   ST1244.2
006000 FILE SECTION.                                                    ST1244.2
006100 FD  PRINT-FILE.                                                  ST1244.2
006200 01  PRINT-REC PICTURE X(120).                                    ST1244.2
006300 01  DUMMY-RECORD PICTURE X(120).                                 ST1244.2
006400 FD  SORTIN-1K                                                    ST1244.2
006500     LABEL RECORDS STANDARD                                       ST1244.2
006600*    VALUE OF                                                     ST1244.2
006700*    XXXXX074                                                     ST1244.2
006800*    IS                                                           ST1244.2
006900*    XXXXX076                                                     ST1244.2
007000*    XXXXX069                                                     ST1244.2
007100     RECORD IS VARYING IN SIZE FROM 50 TO 100 CHARACTERS          ST1244.2
007200     DATA RECORDS ARE SHORT-RECORD                                ST1244.2
007300                      MEDIUM-RECORD                               ST1244.2
007400                      LONG-RECORD.                                ST1244.2
007500 01  SHORT-RECORD       PICTURE X(50).                            ST1244.2
007600 01  MEDIUM-RECORD      PICTURE X(75).                            ST1244.2
007700 01  LONG-RECORD        PICTURE X(100).                           ST1244.2
007800 WORKING-STORAGE SECTION.                                         ST1244.2
007900 77  UTIL-CTR           PICTURE S99999 VALUE ZERO.                ST1244.2
008000 01  SHORT-WORK.                                                  ST1244.2
008100     02 FILLER          PICTURE XX VALUE "AA".                    ST1244.2
008200     02 FILLER          PICTURE X(10) VALUE "LOWEST ONE".         ST1244.2
008300     02 FILLER          PICTURE X(38)                             ST1244.2
008400     VALUE "MIDDLE ONE-ONLY                       ".              ST1244.2
008500 01  MEDIUM-WORK.                                                 ST1244.2
008600     02 FILLER          PICTURE XX VALUE "BB".                    ST1244.2
008700     02 FILLER          PICTURE X(10) VALUE "LOWEST TWO".         ST1244.2
008800     02 FILLER          PICTURE X(38)                             ST1244.2
008900     VALUE "MIDDLE TWO-FIRST                      ".              ST1244.2
009000     02 FILLER          PICTURE X(25) VALUE ZERO.                 ST1244.2
009100 01  LONG-WORK.                                                   ST1244.2
009200     02 FILLER         PICTURE XX VALUE "CC".                     ST1244.2
009300     02 FILLER         PICTURE X(10) VALUE "LOWEST TWO".          ST1244.2
009400     02 FILLER          PICTURE X(38)                             ST1244.2
009500     VALUE "MIDDLE TWO-SECOND                     ".              ST1244.2
009600     02  FILLER        PICTURE X(50) VALUE QUOTE.                 ST1244.2
009700 01  BREAKDOWN-LIMIT    PICTURE 999.                              ST1244.2
009800 01  COMPUTED-BREAKDOWN.                                          ST1244.2
009900     02 FIRST-20-CM     PICTURE X(20).                            ST1244.2
010000     02 SECOND-20-CM    PICTURE X(20).                            ST1244.2
010100     02 THIRD-20-CM     PICTURE X(20).                            ST1244.2
010200     02 FOURTH-20-CM    PICTURE X(20).                            ST1244.2
010300     02 FIFTH-20-CM     PICTURE X(20).                            ST1244.2
010400 01  CORRECT-BREAKDOWN.                                           ST1244.2
010500     02 FIRST-20-CR     PICTURE X(20).                            ST1244.2
010600     02 SECOND-20-CR    PICTURE X(20).                            ST1244.2
010700     02 THIRD-20-CR     PICTURE X(20).                            ST1244.2
010800     02 FOURTH-20-CR    PICTURE X(20).                            ST1244.2
010900     02 FIFTH-20-CR     PICTURE X(20).                            ST1244.2
011000 01  TEST-RESULTS.                                                ST1244.2
