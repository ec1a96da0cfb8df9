000100 IDENTIFICATION DIVISION.                                         NC2384.2
000200 PROGRAM-ID.                                                      NC2384.2
000300     NC238A.                                                      NC2384.2
000400****************************************************************  NC2384.2
000500*                                                              *  NC2384.2
000600*    VALIDATION FOR:-                                          *  NC2384.2
000700*                                                              *  NC2384.2
000800*    "ON-SITE VALIDATION, NATIONAL INSTITUTE OF STD & TECH.     ".NC2384.2
000900*                                                              *  NC2384.2
001000*    "COBOL 85 VERSION 4.2, Apr  1993 SSVG                      ".NC2384.2
001100*                                                              *  NC2384.2
001200****************************************************************  NC2384.2
001300*                                                              *  NC2384.2
001400*      X-CARDS USED BY THIS PROGRAM ARE :-                     *  NC2384.2
001500*                                                              *  NC2384.2
001600*        X-55  - SYSTEM PRINTER NAME.                          *  NC2384.2
001700*        X-82  - SOURCE COMPUTER NAME.                         *  NC2384.2
001800*        X-83  - OBJECT COMPUTER NAME.                         *  NC2384.2
001900*                                                              *  NC2384.2
002000****************************************************************  NC2384.2
002100*                                                                 NC2384.2
002200*    PROGRAM NC238A TESTS FORMATS 1 AND 2 OF THE "SEARCH"      *  NC2384.2
002300*    STATEMENT USING A TWO-DIMENDIONAL TABLE WITH ASCENDING    *  NC2384.2
002400*    AND DESCENDING KEYS AND MULTIPLE INDICES.  SINGLE AND     *  NC2384.2
002500*    MULTIPLE CONDITIONS ARE USED IN THE "WHEN" PHRASE.        *  NC2384.2
002600*                                                              *  NC2384.2
002700****************************************************************  NC2384.2
002800 ENVIRONMENT DIVISION.                                            NC2384.2
002900 CONFIGURATION SECTION.                                           NC2384.2
003000 SOURCE-COMPUTER.                                                 NC2384.2
003100     XXXXX082.                                                    NC2384.2
003200 OBJECT-COMPUTER.                                                 NC2384.2
003300     XXXXX083.                                                    NC2384.2
003400 INPUT-OUTPUT SECTION.                                            NC2384.2
003500 FILE-CONTROL.                                                    NC2384.2
003600     SELECT PRINT-FILE ASSIGN TO                                  NC2384.2
003700     XXXXX055.                                                    NC2384.2
003800 DATA DIVISION.                                                   NC2384.2
003900 FILE SECTION.                                                    NC2384.2
004000 FD  PRINT-FILE.                                                  NC2384.2
004100 01  PRINT-REC PICTURE X(120).                                    NC2384.2
004200 01  DUMMY-RECORD PICTURE X(120).                                 NC2384.2
004300 WORKING-STORAGE SECTION.                                         NC2384.2
004400 77  SUB-1              PICTURE S99  VALUE ZERO.                  NC2384.2
004500 77  SUB-2              PICTURE 99   VALUE ZERO.                  NC2384.2
004600 77  SUB-3              PICTURE 99   VALUE ZERO.                  NC2384.2
004700 77  CON-7              PICTURE 99  VALUE 07.                     NC2384.2
004800 77  CON-10             PICTURE 99  VALUE 10.                     NC2384.2
004900 77  GRP-HOLD-AREA                PICTURE X(5)  VALUE SPACES.     NC2384.2
005000 77  CON-5              PICTURE 99  VALUE 05.                     NC2384.2
005100 77  SEC-HOLD-AREA                PICTURE X(11)  VALUE SPACES.    NC2384.2
005200 77  CON-6              PICTURE 99  VALUE 06.                     NC2384.2
005300 77  ELEM-HOLD-AREA               PICTURE X(15)  VALUE SPACES.    NC2384.2
005400 77  SUB-4  PICTURE 9 VALUE 9.                                    NC2384.2
005500 77  SUB-5  PICTURE 9 VALUE 1.                                    NC2384.2
005600 77  SUB-6  PICTURE 99 VALUE 01.                                  NC2384.2
005700 77  LEVEL-HOLD   PICTURE X(4) VALUE SPACES.                      NC2384.2
005800 01  ALPHA-TABLE.                                                 NC2384.2
005900     02  FILLER   PICTURE X(4)  VALUE "PPPP".                     NC2384.2
006000     02  FILLER   PICTURE X(4)  VALUE "OOOO".                     NC2384.2
006100     02  FILLER   PICTURE X(4)  VALUE "NNNN".                     NC2384.2
006200     02  FILLER   PICTURE X(4)  VALUE "MMMM".                     NC2384.2
006300     02  FILLER   PICTURE X(4)  VALUE "LLLL".                     NC2384.2
006400     02  FILLER   PICTURE X(4)  VALUE "KKKK".                     NC2384.2
006500     02  FILLER   PICTURE X(4)  VALUE "JJJJ".                     NC2384.2
006600     02  FILLER   PICTURE X(4)  VALUE "IIII".                     NC2384.2
006700     02  FILLER   PICTURE X(4)  VALUE "HHHH".                     NC2384.2
006800     02  FILLER   PICTURE X(4)  VALUE "GGGG".                     NC2384.2
006900     02  FILLER   PICTURE X(4)  VALUE "FFFF".                     NC2384.2
007000     02  FILLER   PICTURE X(4)  VALUE "EEEE".                     NC2384.2
007100     02  FILLER   PICTURE X(4)  VALUE "DDDD".                     NC2384.2
007200     02  FILLER   PICTURE X(4)  VALUE "CCCC".                     NC2384.2
007300     02  FILLER   PICTURE X(4)  VALUE "BBBB".                     NC2384.2
007400     02  FILLER   PICTURE X(4)  VALUE "AAAA".                     NC2384.2
007500 01  ALPHA-BET-TABLE REDEFINES ALPHA-TABLE.                       NC2384.2
007600     02  ALPHA-BET OCCURS 16 TIMES PICTURE X(4).                  NC2384.2
007700                                                                  NC2384.2
007800 01  SERIES-TABLE-2.                                              NC2384.2
007900     02  1ST-ENTRY OCCURS 4 TIMES ASCENDING KEY IS FIELD-1 FIELD-2NC2384.2
008000         DESCENDING KEY IS FIELD-3  FIELD-4 INDEXED BY IDX-4      NC2384.2
008100         IDX-5  IDX-6.                                            NC2384.2
008200         03  FIELD-1  PICTURE 9.                                  NC2384.2
008300         03  FIELD-2  PICTURE 9.                                  NC2384.2
008400         03  FIELD-3  PICTURE 9.                                  NC2384.2
008500         03  FIELD-4  PICTURE 9.                                  NC2384.2
008600         03  2ND-ENTRY OCCURS 4 TIMES DESCENDING IS FIELD-5       NC2384.2
008700             FIELD-6  FIELD-7  FIELD-8 INDEXED IDX-7 IDX-8 IDX-9. NC2384.2
008800             04  FIELD-5  PICTURE X.                              NC2384.2
008900             04  FIELD-6  PICTURE X.                              NC2384.2
009000             04  FIELD-7  PICTURE X.                              NC2384.2
009100             04  FIELD-8  PICTURE X.                              NC2384.2
009200 01  NOTE-1.                                                      NC2384.2
009300     02  FILLER                   PICTURE X(74)  VALUE            NC2384.2
009400     "NOTE 1 - CORRECT AND COMPUTED DATA ARE EQUAL BUT THE AT END NC2384.2
009500-    "PATH WAS TAKEN".                                            NC2384.2
009600     02  FILLER                   PICTURE X(46)  VALUE SPACES.    NC2384.2
009700 01  NOTE-2.                                                      NC2384.2
009800     02  FILLER                   PICTURE X(112)  VALUE           NC2384.2
009900     "NOTE 2 - CORRECT AND COMPUTED DATA ARE NOT EQUAL. THE COMPUTNC2384.2
010000-    "ED ENTRY WAS EXTRACTED FROM THE TABLE BY SUBSCRIPTS.".      NC2384.2
010100     02  FILLER                   PICTURE X(8)  VALUE SPACES.     NC2384.2
010200                                                                  NC2384.2
010300 01  END-STMT.                                                    NC2384.2
010400     02  FILLER         PICTURE X(7)  VALUE "AT END ".            NC2384.2
010500     02  END-IDX                  PICTURE X(5)  VALUE SPACES.     NC2384.2
010600     02  FILLER                   PICTURE XXX  VALUE " = ".       NC2384.2
010700     02  IDX-VALU                 PICTURE 99  VALUE 00.           NC2384.2
010800     02  FILLER                   PICTURE XXX  VALUE SPACES.      NC2384.2
010900 01  TEST-RESULTS.                                                NC2384.2
011000     02 FILLER                   PIC X      VALUE SPACE.          NC2384.2
