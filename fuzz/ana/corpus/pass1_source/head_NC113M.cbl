000100    IDENTIFICATION DIVISION.                                      NC1134.2
000200    PROGRAM-ID.                                                   NC1134.2
000300     NC113M.                                                      NC1134.2
000400****************************************************************  NC1134.2
000500*                                                              *  NC1134.2
000600*    VALIDATION FOR:-                                          *  NC1134.2
000700*                                                              *  NC1134.2
000800*    "ON-SITE VALIDATION, NATIONAL INSTITUTE OF STD & TECH.     ".NC1134.2
000900*                                                              *  NC1134.2
001000*    "COBOL 85 VERSION 4.2, Apr  1993 SSVG                      ".NC1134.2
001100*                                                              *  NC1134.2
001200****************************************************************  NC1134.2
001300*                                                              *  NC1134.2
001400*      X-CARDS USED BY THIS PROGRAM ARE :-                     *  NC1134.2
001500*                                                              *  NC1134.2
001600*        X-55  - SYSTEM PRINTER NAME.                          *  NC1134.2
001700*        X-82  - SOURCE COMPUTER NAME.                         *  NC1134.2
001800*        X-83  - OBJECT COMPUTER NAME.                         *  NC1134.2
001900*                                                              *  NC1134.2
002000****************************************************************  NC1134.2
002100*                                                                 NC1134.2
002200*   PROGRAM NC113M VERIFIES CORRECT USE OF AREA A WITHIN          NC1134.2
002300*                      A PROGRAM.                                 NC1134.2
002400*                                                                 NC1134.2
002500*                                                                 NC1134.2
002600    ENVIRONMENT DIVISION.                                         NC1134.2
002700    CONFIGURATION SECTION.                                        NC1134.2
002800    SOURCE-COMPUTER.                                              NC1134.2
002900     XXXXX082.                                                    NC1134.2
003000    OBJECT-COMPUTER.                                              NC1134.2
003100     XXXXX083.                                                    NC1134.2
003200    INPUT-OUTPUT SECTION.                                         NC1134.2
003300    FILE-CONTROL.                                                 NC1134.2
003400     SELECT PRINT-FILE ASSIGN TO                                  NC1134.2
003500     XXXXX055.                                                    NC1134.2
003600    DATA                                                          NC1134.2
003700     DIVISION.                                                    NC1134.2
003800    FILE SECTION.                                                 NC1134.2
003900    FD PRINT-FILE.                                                NC1134.2
004000    01 PRINT-REC PICTURE X(120).                                  NC1134.2
004100    01  DUMMY-RECORD PICTURE X(120).                              NC1134.2
004200 WORKING-STORAGE SECTION.                                         NC1134.2
004300    77  ERROR-COUNTER PICTURE IS 999 VALUE IS ZERO.               NC1134.2
004400    77  DELETE-CNT                PICTURE 999  VALUE ZERO.        NC1134.2
004500    01  TEST-RESULTS.                                             NC1134.2
004600    02 FILLER                     PICTURE X VALUE SPACE.          NC1134.2
004700  02  FEATURE                PICTURE X(20).                       NC1134.2
004800  02 FILLER                       PICTURE X VALUE SPACE.          NC1134.2
004900  02  P-OR-F                      PICTURE XXXXX.                  NC1134.2
005000   02 FILLER                      PICTURE X  VALUE SPACE.         NC1134.2
005100    02 PAR-NAME                   PICTURE X(19).                  NC1134.2
005200   02 FILLER                      PICTURE X VALUE SPACE.          NC1134.2
005300  02 COMPUTED-A                   PICTURE X(20).                  NC1134.2
005400   02 COMPUTED-N REDEFINES COMPUTED-A PICTURE -9(9).9(9).         NC1134.2
005500     02 FILLER                    PICTURE XX VALUE SPACE.         NC1134.2
005600     02 CORRECT-A                 PICTURE X(20).                  NC1134.2
005700  02 CORRECT-N REDEFINES CORRECT-A PICTURE -9(9).9(9).            NC1134.2
005800       02 FILLER                  PICTURE XX VALUE SPACE.         NC1134.2
005900  02 RE-MARK                      PICTURE X(27).                  NC1134.2
006000   01  HEADER-LINE-1.                                             NC1134.2
006100       02  PAGE-CONTROL-4 PICTURE IS X   VALUE IS "1".            NC1134.2
006200       02  FILLER         PICTURE X(42)  VALUE                    NC1134.2
006300     SPACE.                                                       NC1134.2
006400 02 FILLER PICTURE X(42) VALUE                                    NC1134.2
006500     "OFFICIAL COBOL COMPILER VALIDATION SYSTEM ".                NC1134.2
006600 02 FILLER                        PICTURE X(35)  VALUE            NC1134.2
006700     SPACE.                                                       NC1134.2
006800    01 HEADER-LINE-2.                                             NC1134.2
006900  02 FILLER PICTURE IS X(52) VALUE IS SPACE.                      NC1134.2
007000   02 FILLER PICTURE IS X(19) VALUE IS "TEST RESULTS SET-  ".     NC1134.2
007100    02 TEST-ID PICTURE IS X(9).                                   NC1134.2
007200   02 FILLER PICTURE IS X(40) VALUE IS SPACE.                     NC1134.2
007300   01 HEADER-LINE-3.                                              NC1134.2
007400  02 FILLER PICTURE X(34) VALUE                                   NC1134.2
007500     " FOR OFFICIAL USE ONLY    ".                                NC1134.2
007600     02  FILLER PICTURE X(58) VALUE                               NC1134.2
007700     "                                                         ". NC1134.2
007800       02 FILLER PICTURE X(28) VALUE                              NC1134.2
007900     "          COPYRIGHT 1985    ".                              NC1134.2
008000    01  COLUMNS-LINE-1.                                           NC1134.2
008100  02 PAGE-CONTROL-C PICTURE IS X VALUE IS SPACE.                  NC1134.2
008200  02  FILLER   PICTURE IS X(99) VALUE IS "FEATURE              PASNC1134.2
008300-    "S  PARAGRAPH NAME                                           NC1134.2
008400-    "        REMARKS".                                           NC1134.2
008500  02 FILLER PICTURE IS X(20) VALUE IS SPACE.                      NC1134.2
008600   01  COLUMNS-LINE-2.                                            NC1134.2
008700   02 FILLER PICTURE IS X VALUE IS SPACE.                         NC1134.2
008800   02 FILLER PICTURE IS X(6) VALUE IS "TESTED".                   NC1134.2
008900   02 FILLER PICTURE IS X(15) VALUE IS SPACE.                     NC1134.2
009000   02 FILLER PICTURE IS X(4) VALUE IS "FAIL".                     NC1134.2
009100   02 FILLER PICTURE IS X(94) VALUE IS SPACE.                     NC1134.2
009200    01        ENDER-LINE-1.                                       NC1134.2
009300    02      FILLER PICTURE IS X(52) VALUE IS SPACE.               NC1134.2
009400    02        FILLER PICTURE IS X(14) VALUE IS "END OF TEST-  ".  NC1134.2
009500    02         ID-AGAIN   PICTURE IS X(9).                        NC1134.2
009600    02         FILLER PICTURE IS X(45) VALUE IS SPACE.            NC1134.2
009700  01 ENDER-LINE-2.                                                NC1134.2
009800  02 FILLER                       PICTURE X(31)  VALUE            NC1134.2
009900     SPACE.                                                       NC1134.2
010000  02 FILLER     PICTURE     X(21)    VALUE   IS   SPACE.          NC1134.2
010100   02 ERROR-TOTAL PICTURE IS         XXX     VALUE IS SPACE.      NC1134.2
010200  02 FILLER PICTURE IS X VALUE IS SPACE.                          NC1134.2
010300    02      ENDER-DESC           PICTURE X(31) VALUE IS "ERRORS ENNC1134.2
010400-    "COUNTERED".                                                 NC1134.2
010500     02 FILLER PICTURE IS X(33) VALUE IS SPACE.                   NC1134.2
010600    01 ENDER-LINE-3.                                              NC1134.2
010700   02 FILLER PICTURE X(22) VALUE                                  NC1134.2
010800     " FOR OFFICIAL USE ONLY".                                    NC1134.2
010900  02 FILLER PICTURE X(12) VALUE SPACE.                            NC1134.2
011000   02 FILLER PICTURE X(58) VALUE SPACE.                           NC1134.2
