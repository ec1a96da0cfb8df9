000100 IDENTIFICATION DIVISION.                                         NC1364.2
000200 PROGRAM-ID.                                                      NC1364.2
000300     NC136A.                                                      NC1364.2
000400****************************************************************  NC1364.2
000500*                                                              *  NC1364.2
000600*    VALIDATION FOR:-                                          *  NC1364.2
000700*                                                              *  NC1364.2
000800*    "ON-SITE VALIDATION, NATIONAL INSTITUTE OF STD & TECH.     ".NC1364.2
000900*                                                              *  NC1364.2
001000*    "COBOL 85 VERSION 4.2, Apr  1993 SSVG                      ".NC1364.2
001100*                                                              *  NC1364.2
001200****************************************************************  NC1364.2
001300*                                                              *  NC1364.2
001400*      X-CARDS USED BY THIS PROGRAM ARE :-                     *  NC1364.2
001500*                                                              *  NC1364.2
001600*        X-55  - SYSTEM PRINTER NAME.                          *  NC1364.2
001700*        X-82  - SOURCE COMPUTER NAME.                         *  NC1364.2
001800*        X-83  - OBJECT COMPUTER NAME.                         *  NC1364.2
001900*                                                              *  NC1364.2
002000****************************************************************  NC1364.2
002100*                                                                 NC1364.2
002200*    PROGRAM NC136A VERIFIES THE ACCURACY OF BUILDING AND         NC1364.2
002300*    ACCESSING A 3 DIMENSIONAL TABLE USING VARIOUS COMBINATIONS   NC1364.2
002400*    OF NUMERIC LITERAL AND DATA-NAME SUBSCRIPTS.                 NC1364.2
002500*                                                                 NC1364.2
002600 ENVIRONMENT DIVISION.                                            NC1364.2
002700 CONFIGURATION SECTION.                                           NC1364.2
002800 SOURCE-COMPUTER.                                                 NC1364.2
002900     XXXXX082.                                                    NC1364.2
003000 OBJECT-COMPUTER.                                                 NC1364.2
003100     XXXXX083.                                                    NC1364.2
003200 INPUT-OUTPUT SECTION.                                            NC1364.2
003300 FILE-CONTROL.                                                    NC1364.2
003400     SELECT PRINT-FILE ASSIGN TO                                  NC1364.2
003500     XXXXX055.                                                    NC1364.2
003600 DATA DIVISION.                                                   NC1364.2
003700 FILE SECTION.                                                    NC1364.2
003800 FD  PRINT-FILE.                                                  NC1364.2
003900 01  PRINT-REC PICTURE X(120).                                    NC1364.2
004000 01  DUMMY-RECORD PICTURE X(120).                                 NC1364.2
004100 WORKING-STORAGE SECTION.                                         NC1364.2
004200 77  SUB-1              PICTURE S99  VALUE ZERO.                  NC1364.2
004300 77  SUB-2              PICTURE 99   VALUE ZERO.                  NC1364.2
004400 77  SUB-3              PICTURE 99   VALUE ZERO.                  NC1364.2
004500 77  CON-7              PICTURE 99   VALUE 07.                    NC1364.2
004600 77  CON-10             PICTURE 99   VALUE 10.                    NC1364.2
004700 77  CON-5              PICTURE 99   VALUE 05.                    NC1364.2
004800 77  CON-6              PICTURE 99   VALUE 06.                    NC1364.2
004900 01  GRP-NAME.                                                    NC1364.2
005000     02  FILLER              PICTURE XXX    VALUE "GRP".          NC1364.2
005100     02  ADD-GRP             PICTURE 99     VALUE 01.             NC1364.2
005200                                                                  NC1364.2
005300 01  SEC-NAME.                                                    NC1364.2
005400     02  FILLER              PICTURE X(5)   VALUE "SEC (".        NC1364.2
005500     02  SEC-GRP             PICTURE 99     VALUE 00.             NC1364.2
005600     02  FILLER              PICTURE X      VALUE " ".            NC1364.2
005700     02  ADD-SEC             PICTURE 99     VALUE 01.             NC1364.2
005800     02  FILLER              PICTURE X      VALUE ")".            NC1364.2
005900                                                                  NC1364.2
006000 01  ELEM-NAME.                                                   NC1364.2
006100     02  FILLER              PICTURE X(6)   VALUE "ELEM (".       NC1364.2
006200     02  ELEM-GRP            PICTURE 99     VALUE 00.             NC1364.2
006300     02  FILLER              PICTURE X      VALUE " ".            NC1364.2
006400     02  ELEM-SEC            PICTURE 99     VALUE 00.             NC1364.2
006500     02  FILLER              PICTURE X      VALUE " ".            NC1364.2
006600     02  ADD-ELEM            PICTURE 99     VALUE 01.             NC1364.2
006700     02  FILLER              PICTURE X      VALUE ")".            NC1364.2
006800                                                                  NC1364.2
006900 01  THREE-DIMENSION-TBL.                                         NC1364.2
007000     02  GRP-ENTRY OCCURS 10 TIMES INDEXED BY IDX-1.              NC1364.2
007100         03  ENTRY-1         PICTURE X(5).                        NC1364.2
007200         03  GRP2-ENTRY OCCURS 10 TIMES INDEXED BY IDX-2.         NC1364.2
007300             04  ENTRY-2     PICTURE X(11).                       NC1364.2
007400             04  GRP3-ENTRY OCCURS 10 TIMES INDEXED BY IDX-3.     NC1364.2
007500                 05  ENTRY-3 PICTURE X(15).                       NC1364.2
007600                                                                  NC1364.2
007700 01  TEST-RESULTS.                                                NC1364.2
007800     02 FILLER                   PIC X      VALUE SPACE.          NC1364.2
007900     02 FEATURE                  PIC X(20)  VALUE SPACE.          NC1364.2
008000     02 FILLER                   PIC X      VALUE SPACE.          NC1364.2
008100     02 P-OR-F                   PIC X(5)   VALUE SPACE.          NC1364.2
008200     02 FILLER                   PIC X      VALUE SPACE.          NC1364.2
008300     02  PAR-NAME.                                                NC1364.2
008400       03 FILLER                 PIC X(19)  VALUE SPACE.          NC1364.2
008500       03  PARDOT-X              PIC X      VALUE SPACE.          NC1364.2
008600       03 DOTVALUE               PIC 99     VALUE ZERO.           NC1364.2
008700     02 FILLER                   PIC X(8)   VALUE SPACE.          NC1364.2
008800     02 RE-MARK                  PIC X(61).                       NC1364.2
008900 01  TEST-COMPUTED.                                               NC1364.2
009000     02 FILLER                   PIC X(30)  VALUE SPACE.          NC1364.2
009100     02 FILLER                   PIC X(17)  VALUE                 NC1364.2
009200            "       COMPUTED=".                                   NC1364.2
009300     02 COMPUTED-X.                                               NC1364.2
009400     03 COMPUTED-A               PIC X(20)  VALUE SPACE.          NC1364.2
009500     03 COMPUTED-N               REDEFINES COMPUTED-A             NC1364.2
009600                                 PIC -9(9).9(9).                  NC1364.2
009700     03 COMPUTED-0V18 REDEFINES COMPUTED-A   PIC -.9(18).         NC1364.2
009800     03 COMPUTED-4V14 REDEFINES COMPUTED-A   PIC -9(4).9(14).     NC1364.2
009900     03 COMPUTED-14V4 REDEFINES COMPUTED-A   PIC -9(14).9(4).     NC1364.2
010000     03       CM-18V0 REDEFINES COMPUTED-A.                       NC1364.2
010100         04 COMPUTED-18V0                    PIC -9(18).          NC1364.2
010200         04 FILLER                           PIC X.               NC1364.2
010300     03 FILLER PIC X(50) VALUE SPACE.                             NC1364.2
010400 01  TEST-CORRECT.                                                NC1364.2
010500     02 FILLER PIC X(30) VALUE SPACE.                             NC1364.2
010600     02 FILLER PIC X(17) VALUE "       CORRECT =".                NC1364.2
010700     02 CORRECT-X.                                                NC1364.2
010800     03 CORRECT-A                  PIC X(20) VALUE SPACE.         NC1364.2
010900     03 CORRECT-N    REDEFINES CORRECT-A     PIC -9(9).9(9).      NC1364.2
011000     03 CORRECT-0V18 REDEFINES CORRECT-A     PIC -.9(18).         NC1364.2
