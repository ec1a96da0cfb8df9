000100 IDENTIFICATION DIVISION.                                         NC2094.2
000200 PROGRAM-ID.                                                      NC2094.2
000300     NC209A.                                                      NC2094.2
000400*                                                              *  NC2094.2
000500****************************************************************  NC2094.2
000600*                                                              *  NC2094.2
000700*    VALIDATION FOR:-                                          *  NC2094.2
000800*                                                              *  NC2094.2
000900*    "ON-SITE VALIDATION, NATIONAL INSTITUTE OF STD & TECH.     ".NC2094.2
001000*                                                              *  NC2094.2
001100*    "COBOL 85 VERSION 4.2, Apr  1993 SSVG                      ".NC2094.2
001200*                                                              *  NC2094.2
001300****************************************************************  NC2094.2
001400*                                                              *  NC2094.2
001500*      X-CARDS USED BY THIS PROGRAM ARE :-                     *  NC2094.2
001600*                                                              *  NC2094.2
001700*        X-55  - SYSTEM PRINTER NAME.                          *  NC2094.2
001800*        X-82  - SOURCE COMPUTER NAME.                         *  NC2094.2
001900*        X-83  - OBJECT COMPUTER NAME.                         *  NC2094.2
002000*                                                              *  NC2094.2
002100****************************************************************  NC2094.2
002200*    PROGRAM NC209A TESTS FORMAT 2 OF THE "MOVE" STATEMENT,    *  NC2094.2
002300*    USING QUALIFIED AND SUBSCRIPTED IDENTIFIERS.              *  NC2094.2
002400*                                                              *  NC2094.2
002500****************************************************************  NC2094.2
002600 ENVIRONMENT DIVISION.                                            NC2094.2
002700 CONFIGURATION SECTION.                                           NC2094.2
002800 SOURCE-COMPUTER.                                                 NC2094.2
002900     XXXXX082.                                                    NC2094.2
003000 OBJECT-COMPUTER.                                                 NC2094.2
003100     XXXXX083.                                                    NC2094.2
003200 INPUT-OUTPUT SECTION.                                            NC2094.2
003300 FILE-CONTROL.                                                    NC2094.2
003400     SELECT PRINT-FILE ASSIGN TO                                  NC2094.2
003500     XXXXX055.                                                    NC2094.2
003600 DATA DIVISION.                                                   NC2094.2
003700 FILE SECTION.                                                    NC2094.2
003800 FD  PRINT-FILE.                                                  NC2094.2
003900 01  PRINT-REC PICTURE X(120).                                    NC2094.2
004000 01  DUMMY-RECORD PICTURE X(120).                                 NC2094.2
004100 WORKING-STORAGE SECTION.                                         NC2094.2
004200 01  A-LEVEL.                                                     NC2094.2
004300     02 B-LEVEL.                                                  NC2094.2
004400         03 C-LEVEL.                                              NC2094.2
004500             04 D-LEVEL.                                          NC2094.2
004600                 05 TOM           PICTURE XXX  VALUE "TOM".       NC2094.2
004700                 05 DICK          PICTURE XXXX VALUE "DICK".      NC2094.2
004800             04 DD-LEVEL.                                         NC2094.2
004900                 05 HARRY         PICTURE X(5) VALUE "HARRY".     NC2094.2
005000             04 DDD-LEVEL.                                        NC2094.2
005100                 05 JOE           PICTURE XXX  VALUE "JOE".       NC2094.2
005200     02 AL                        PICTURE XX   VALUE "AL".        NC2094.2
005300     02 BB-LEVEL.                                                 NC2094.2
005400             04 BOB               PICTURE XXX  VALUE "BOB".       NC2094.2
005500 01  A-GROUP.                                                     NC2094.2
005600     02 B-GROUP.                                                  NC2094.2
005700         10 C-LEVEL.                                              NC2094.2
005800             12 D-LEVEL.                                          NC2094.2
005900                 13 TOM           PICTURE XXX  VALUE "ZZZ".       NC2094.2
006000                 13 DICK          PICTURE XXXX VALUE "ZZZZ".      NC2094.2
006100             12 DD-LEVEL-FALSE.                                   NC2094.2
006200                 13 HARRY         PICTURE X(5) VALUE "ZZZZZ".     NC2094.2
006300             12 DDD-LEVEL.                                        NC2094.2
006400                 13 JOE           PICTURE XXX  VALUE "ZZZ".       NC2094.2
006500 01  A-BUNCH.                                                     NC2094.2
006600     49 TOM   PICTURE XXX  VALUE "YYY".                           NC2094.2
006700     49 DICK  PICTURE XXXX VALUE "YYYY".                          NC2094.2
006800     49 HARRY PICTURE X(5) VALUE "YYYYY".                         NC2094.2
006900     49 JOE   PICTURE XXX  VALUE "YYY".                           NC2094.2
007000     49 AL    PICTURE XX   VALUE "YY".                            NC2094.2
007100     49 BOB   PICTURE XXX  VALUE "YYY".                           NC2094.2
007200 01  A-SET.                                                       NC2094.2
007300     02 B-SET.                                                    NC2094.2
007400             04 D-LEVEL.                                          NC2094.2
007500                 05 TOM           PICTURE XXX  VALUE "WWW".       NC2094.2
007600                 05 DICK          PICTURE XXXX VALUE "WWWW".      NC2094.2
007700             04 HARRY             PICTURE X(5) VALUE "WWWWW".     NC2094.2
007800             04 BOB               PICTURE XXX  VALUE "WWW".       NC2094.2
007900 01  C-STACK.                                                     NC2094.2
008000     04 D-LEVEL.                                                  NC2094.2
008100         05 TOM         PICTURE XXX  VALUE "VVV".                 NC2094.2
008200     04 DD-LEVEL.                                                 NC2094.2
008300         05 DICK        PICTURE XXXX VALUE "VVVV".                NC2094.2
008400         05 HARRY       PICTURE X(5) VALUE "VVVVV".               NC2094.2
008500 01  A-GLOB.                                                      NC2094.2
008600     02 B-LEVEL.                                                  NC2094.2
008700         03 C-LEVEL.                                              NC2094.2
008800             04 D-LEVEL.                                          NC2094.2
008900                 05 TOM           PICTURE XXX  VALUE "UUU".       NC2094.2
009000                 05 DICK          PICTURE XXXX VALUE "UUUU".      NC2094.2
009100             04  DD-LEVEL.                                        NC2094.2
009200                 05 HARRY-A       PICTURE XX   VALUE "UU".        NC2094.2
009300                 05 HARRY-B       PICTURE XXX  VALUE "UUU".       NC2094.2
009400             04 DDD-LEVEL.                                        NC2094.2
009500                 05 JOE           PICTURE XXX  VALUE "UUU".       NC2094.2
009600     02 AL                        PICTURE XX   VALUE "UU".        NC2094.2
009700     02 BB-LEVEL-FALSE.                                           NC2094.2
009800             04 BOB               PICTURE XXX  VALUE "UUU".       NC2094.2
009900      66         AL-BOB RENAMES AL OF A-GLOB THRU BOB OF A-GLOB.  NC2094.2
010000     66 HARRY RENAMES HARRY-A THRU HARRY-B.                       NC2094.2
010100 01  A-COLLECTION.                                                NC2094.2
010200     02 B-COLLECTION.                                             NC2094.2
010300         03 C-COLLECTION.                                         NC2094.2
010400             04 D-LEVEL.                                          NC2094.2
010500                 05 TOM OCCURS 3 TIMES      PICTURE X.            NC2094.2
010600                 05 DICK.                                         NC2094.2
010700                     06 RICHARD OCCURS 2    PICTURE XX.           NC2094.2
010800             04 DD-LEVEL-FALSE              PICTURE 9(5).         NC2094.2
010900             04 DD-LEVEL REDEFINES DD-LEVEL-FALSE.                NC2094.2
011000                 05 HARRY                   PICTURE X(5).         NC2094.2
