000100 IDENTIFICATION DIVISION.                                         IC2034.2
000200 PROGRAM-ID.                                                      IC2034.2
000300     IC203A.                                                      IC2034.2
000400****************************************************************  IC2034.2
000500*                                                              *  IC2034.2
000600*    VALIDATION FOR:-                                          *  IC2034.2
000700*                                                              *  IC2034.2
000800*    "ON-SITE VALIDATION, NATIONAL INSTITUTE OF STD & TECH.     ".IC2034.2
000900*                                                              *  IC2034.2
001000*    "COBOL 85 VERSION 4.2, Apr  1993 SSVG                      ".IC2034.2
001100*                                                              *  IC2034.2
001200****************************************************************  IC2034.2
001300*                                                              *  IC2034.2
001400*      X-CARDS USED BY THIS PROGRAM ARE :-                     *  IC2034.2
001500*                                                              *  IC2034.2
001600*        X-55  - SYSTEM PRINTER NAME.                          *  IC2034.2
001700*        X-82  - SOURCE COMPUTER NAME.                         *  IC2034.2
001800*        X-83  - OBJECT COMPUTER NAME.                         *  IC2034.2
001900*                                                              *  IC2034.2
002000****************************************************************  IC2034.2
002100*        THE PROGRAM IC203 TESTS THE USE OF THE CANCEL         *  IC2034.2
002200*    STATEMENT.  THIS PROGRAM VERIFIES THAT THE INITIAL        *  IC2034.2
002300*    CALL TO A SUBPROGRAM AND THE FIRST CALL AFTER A CANCEL    *  IC2034.2
002400*    RESULTS IN A SUBPROGRAM BEING INITIATED IN ITS INITIAL    *  IC2034.2
002500*    STATE.  THE PROGRAM ALSO CANCELS A PROGRAM WHICH HAS      *  IC2034.2
002600*    NOT BEEN CALLED, IN WHICH CASE CONTROL SHOULD PASS        *  IC2034.2
002700*    TO THE NEXT SENTENCE.                                     *  IC2034.2
002800****************************************************************  IC2034.2
002900 ENVIRONMENT DIVISION.                                            IC2034.2
003000 CONFIGURATION SECTION.                                           IC2034.2
003100 SOURCE-COMPUTER.                                                 IC2034.2
003200     XXXXX082.                                                    IC2034.2
003300 OBJECT-COMPUTER.                                                 IC2034.2
003400     XXXXX083.                                                    IC2034.2
003500 INPUT-OUTPUT SECTION.                                            IC2034.2
003600 FILE-CONTROL.                                                    IC2034.2
003700     SELECT PRINT-FILE ASSIGN TO                                  IC2034.2
003800     XXXXX055.                                                    IC2034.2
003900 DATA DIVISION.                                                   IC2034.2
004000 FILE SECTION.                                                    IC2034.2
004100 FD  PRINT-FILE.                                                  IC2034.2
004200 01  PRINT-REC PICTURE X(120).                                    IC2034.2
004300 01  DUMMY-RECORD PICTURE X(120).                                 IC2034.2
004400 WORKING-STORAGE SECTION.                                         IC2034.2
004500 77  ID1 PICTURE X(6)     VALUE "IC204A".                         IC2034.2
004600 77  ID2 PICTURE X(6)     VALUE "IC206A".                         IC2034.2
004700 77  DN1 PICTURE S999.                                            IC2034.2
004800 77  DN5 PICTURE S999.                                            IC2034.2
004900 01  TABLE-1.                                                     IC2034.2
005000     02  DN2 PICTURE XXX.                                         IC2034.2
005100     02  DN3 PICTURE 99.                                          IC2034.2
005200     02  DN4 PICTURE X(5).                                        IC2034.2
005300 01  TABLE-2.                                                     IC2034.2
005400     02  DN6 PICTURE X                                            IC2034.2
005500             OCCURS 2 TIMES.                                      IC2034.2
005600 01  TEST-RESULTS.                                                IC2034.2
005700     02 FILLER                   PIC X      VALUE SPACE.          IC2034.2
005800     02 FEATURE                  PIC X(20)  VALUE SPACE.          IC2034.2
005900     02 FILLER                   PIC X      VALUE SPACE.          IC2034.2
006000     02 P-OR-F                   PIC X(5)   VALUE SPACE.          IC2034.2
006100     02 FILLER                   PIC X      VALUE SPACE.          IC2034.2
006200     02  PAR-NAME.                                                IC2034.2
006300       03 FILLER                 PIC X(19)  VALUE SPACE.          IC2034.2
006400       03  PARDOT-X              PIC X      VALUE SPACE.          IC2034.2
006500       03 DOTVALUE               PIC 99     VALUE ZERO.           IC2034.2
006600     02 FILLER                   PIC X(8)   VALUE SPACE.          IC2034.2
006700     02 RE-MARK                  PIC X(61).                       IC2034.2
006800 01  TEST-COMPUTED.                                               IC2034.2
006900     02 FILLER                   PIC X(30)  VALUE SPACE.          IC2034.2
007000     02 FILLER                   PIC X(17)  VALUE                 IC2034.2
007100            "       COMPUTED=".                                   IC2034.2
007200     02 COMPUTED-X.                                               IC2034.2
007300     03 COMPUTED-A               PIC X(20)  VALUE SPACE.          IC2034.2
007400     03 COMPUTED-N               REDEFINES COMPUTED-A             IC2034.2
007500                                 PIC -9(9).9(9).                  IC2034.2
007600     03 COMPUTED-0V18 REDEFINES COMPUTED-A   PIC -.9(18).         IC2034.2
007700     03 COMPUTED-4V14 REDEFINES COMPUTED-A   PIC -9(4).9(14).     IC2034.2
007800     03 COMPUTED-14V4 REDEFINES COMPUTED-A   PIC -9(14).9(4).     IC2034.2
007900     03       CM-18V0 REDEFINES COMPUTED-A.                       IC2034.2
008000         04 COMPUTED-18V0                    PIC -9(18).          IC2034.2
008100         04 FILLER                           PIC X.               IC2034.2
008200     03 FILLER PIC X(50) VALUE SPACE.                             IC2034.2
008300 01  TEST-CORRECT.                                                IC2034.2
008400     02 FILLER PIC X(30) VALUE SPACE.                             IC2034.2
008500     02 FILLER PIC X(17) VALUE "       CORRECT =".                IC2034.2
008600     02 CORRECT-X.                                                IC2034.2
008700     03 CORRECT-A                  PIC X(20) VALUE SPACE.         IC2034.2
008800     03 CORRECT-N    REDEFINES CORRECT-A     PIC -9(9).9(9).      IC2034.2
008900     03 CORRECT-0V18 REDEFINES CORRECT-A     PIC -.9(18).         IC2034.2
009000     03 CORRECT-4V14 REDEFINES CORRECT-A     PIC -9(4).9(14).     IC2034.2
009100     03 CORRECT-14V4 REDEFINES CORRECT-A     PIC -9(14).9(4).     IC2034.2
009200     03      CR-18V0 REDEFINES CORRECT-A.                         IC2034.2
009300         04 CORRECT-18V0                     PIC -9(18).          IC2034.2
009400         04 FILLER                           PIC X.               IC2034.2
009500     03 FILLER PIC X(2) VALUE SPACE.                              IC2034.2
009600     03 COR-ANSI-REFERENCE             PIC X(48) VALUE SPACE.     IC2034.2
009700 01  CCVS-C-1.                                                    IC2034.2
009800     02 FILLER  PIC IS X(99)    VALUE IS " FEATURE              PAIC2034.2
009900-    "SS  PARAGRAPH-NAME                                          IC2034.2
010000-    "       REMARKS".                                            IC2034.2
010100     02 FILLER                     PIC X(20)    VALUE SPACE.      IC2034.2
010200 01  CCVS-C-2.                                                    IC2034.2
010300     02 FILLER                     PIC X        VALUE SPACE.      IC2034.2
010400     02 FILLER                     PIC X(6)     VALUE "TESTED".   IC2034.2
010500     02 FILLER                     PIC X(15)    VALUE SPACE.      IC2034.2
010600     02 FILLER                     PIC X(4)     VALUE "FAIL".     IC2034.2
010700     02 FILLER                     PIC X(94)    VALUE SPACE.      IC2034.2
010800 01  REC-SKL-SUB                   PIC 9(2)     VALUE ZERO.       IC2034.2
010900 01  REC-CT                        PIC 99       VALUE ZERO.       IC2034.2
011000 01  DELETE-COUNTER                PIC 999      VALUE ZERO.       IC2034.2
