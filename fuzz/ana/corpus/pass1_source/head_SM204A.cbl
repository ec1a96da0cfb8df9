000100 IDENTIFICATION DIVISION.                                         SM2044.2
000200 PROGRAM-ID.                                                      SM2044.2
000300     SM204A.                                                      SM2044.2
000400****************************************************************  SM2044.2
000500*                                                              *  SM2044.2
000600*    VALIDATION FOR:-                                          *  SM2044.2
000700*                                                              *  SM2044.2
000800*    "ON-SITE VALIDATION, NATIONAL INSTITUTE OF STD & TECH.     ".SM2044.2
000900*                                                              *  SM2044.2
001000*    "COBOL 85 VERSION 4.2, Apr  1993 SSVG                      ".SM2044.2
001100*                                                              *  SM2044.2
001200****************************************************************  SM2044.2
001300*                                                              *  SM2044.2
001400*      X-CARDS USED BY THIS PROGRAM ARE :-                     *  SM2044.2
001500*                                                              *  SM2044.2
001600*        X-55  - SYSTEM PRINTER NAME.                          *  SM2044.2
001700*        X-82  - SOURCE COMPUTER NAME.                         *  SM2044.2
001800*        X-83  - OBJECT COMPUTER NAME.                         *  SM2044.2
001900*                                                              *  SM2044.2
002000****************************************************************  SM2044.2
002100*                                                              *  SM2044.2
002200*    SM204A CHECKS THE FILE PRODUCED BY PROGRAM SM203A TO      *  SM2044.2
002300*    VERIFY THE PROPER EXECUTION OF THE "COPY"ED STATEMENTS    *  SM2044.2
002400*    IN THAT PROGRAM'S ENVIRONMENT DIVISION.                   *  SM2044.2
002500*                                                              *  SM2044.2
002600****************************************************************  SM2044.2
002700 ENVIRONMENT DIVISION.                                            SM2044.2
002800 CONFIGURATION SECTION.                                           SM2044.2
002900 SOURCE-COMPUTER.                                                 SM2044.2
003000     XXXXX082.                                                    SM2044.2
003100 OBJECT-COMPUTER.                                                 SM2044.2
003200     XXXXX083.                                                    SM2044.2
003300 INPUT-OUTPUT SECTION.                                            SM2044.2
003400 FILE-CONTROL.                                                    SM2044.2
003500     SELECT PRINT-FILE ASSIGN TO                                  SM2044.2
003600     XXXXX055.                                                    SM2044.2
003700     SELECT TEST-FILE ASSIGN TO                                   SM2044.2
003800* THE FOLLOWING LINE WILL BE CHANGED BY TPF ONLY WHEN THE         SM2044.2
003900* PROGRAM-ID IS PART OF THE REPLACEMENT BY THE X-CARD             SM2044.2
004000* DURING EXTRACTION.                                              SM2044.2
004100     XXXXD002.                                                    SM2044.2
004200 DATA DIVISION.                                                   SM2044.2
004300 FILE SECTION.                                                    SM2044.2
004400 FD  PRINT-FILE.                                                  SM2044.2
004500 01  PRINT-REC PICTURE X(120).                                    SM2044.2
004600 01  DUMMY-RECORD PICTURE X(120).                                 SM2044.2
004700 FD  TEST-FILE                                                    SM2044.2
004800     LABEL RECORD STANDARD                                        SM2044.2
004900*    VALUE OF                                                     SM2044.2
005000*    XXXXX074                                                     SM2044.2
005100*    IS                                                           SM2044.2
005200*    XXXXX077                                                     SM2044.2
005300*    XXXXX069                                                     SM2044.2
005400     DATA RECORD PROOF-REC.                                       SM2044.2
005500 01  PROOF-REC.                                                   SM2044.2
005600     02  TF-1 PICTURE 9(5).                                       SM2044.2
005700     02  FILLER PICTURE X(115).                                   SM2044.2
005800 WORKING-STORAGE SECTION.                                         SM2044.2
005900 01  TEST-RESULTS.                                                SM2044.2
006000     02 FILLER                   PIC X      VALUE SPACE.          SM2044.2
006100     02 FEATURE                  PIC X(20)  VALUE SPACE.          SM2044.2
006200     02 FILLER                   PIC X      VALUE SPACE.          SM2044.2
006300     02 P-OR-F                   PIC X(5)   VALUE SPACE.          SM2044.2
006400     02 FILLER                   PIC X      VALUE SPACE.          SM2044.2
006500     02  PAR-NAME.                                                SM2044.2
006600       03 FILLER                 PIC X(19)  VALUE SPACE.          SM2044.2
006700       03  PARDOT-X              PIC X      VALUE SPACE.          SM2044.2
006800       03 DOTVALUE               PIC 99     VALUE ZERO.           SM2044.2
006900     02 FILLER                   PIC X(8)   VALUE SPACE.          SM2044.2
007000     02 RE-MARK                  PIC X(61).                       SM2044.2
007100 01  TEST-COMPUTED.                                               SM2044.2
007200     02 FILLER                   PIC X(30)  VALUE SPACE.          SM2044.2
007300     02 FILLER                   PIC X(17)  VALUE                 SM2044.2
007400            "       COMPUTED=".                                   SM2044.2
007500     02 COMPUTED-X.                                               SM2044.2
007600     03 COMPUTED-A               PIC X(20)  VALUE SPACE.          SM2044.2
007700     03 COMPUTED-N               REDEFINES COMPUTED-A             SM2044.2
007800                                 PIC -9(9).9(9).                  SM2044.2
007900     03 COMPUTED-0V18 REDEFINES COMPUTED-A   PIC -.9(18).         SM2044.2
008000     03 COMPUTED-4V14 REDEFINES COMPUTED-A   PIC -9(4).9(14).     SM2044.2
008100     03 COMPUTED-14V4 REDEFINES COMPUTED-A   PIC -9(14).9(4).     SM2044.2
008200     03       CM-18V0 REDEFINES COMPUTED-A.                       SM2044.2
008300         04 COMPUTED-18V0                    PIC -9(18).          SM2044.2
008400         04 FILLER                           PIC X.               SM2044.2
008500     03 FILLER PIC X(50) VALUE SPACE.                             SM2044.2
008600 01  TEST-CORRECT.                                                SM2044.2
008700     02 FILLER PIC X(30) VALUE SPACE.                             SM2044.2
008800     02 FILLER PIC X(17) VALUE "       CORRECT =".                SM2044.2
008900     02 CORRECT-X.                                                SM2044.2
009000     03 CORRECT-A                  PIC X(20) VALUE SPACE.         SM2044.2
009100     03 CORRECT-N    REDEFINES CORRECT-A     PIC -9(9).9(9).      SM2044.2
009200     03 CORRECT-0V18 REDEFINES CORRECT-A     PIC -.9(18).         SM2044.2
009300     03 CORRECT-4V14 REDEFINES CORRECT-A     PIC -9(4).9(14).     SM2044.2
009400     03 CORRECT-14V4 REDEFINES CORRECT-A     PIC -9(14).9(4).     SM2044.2
009500     03      CR-18V0 REDEFINES CORRECT-A.                         SM2044.2
009600         04 CORRECT-18V0                     PIC -9(18).          SM2044.2
009700         04 FILLER                           PIC X.               SM2044.2
009800     03 FILLER PIC X(2) VALUE SPACE.                              SM2044.2
009900     03 COR-ANSI-REFERENCE             PIC X(48) VALUE SPACE.     SM2044.2
010000 01  CCVS-C-1.                                                    SM2044.2
010100     02 FILLER  PIC IS X(99)    VALUE IS " FEATURE              PASM2044.2
010200-    "SS  PARAGRAPH-NAME                                          SM2044.2
010300-    "       REMARKS".                                            SM2044.2
010400     02 FILLER                     PIC X(20)    VALUE SPACE.      SM2044.2
010500 01  CCVS-C-2.                                                    SM2044.2
010600     02 FILLER                     PIC X        VALUE SPACE.      SM2044.2
010700     02 FILLER                     PIC X(6)     VALUE "TESTED".   SM2044.2
010800     02 FILLER                     PIC X(15)    VALUE SPACE.      SM2044.2
010900     02 FILLER                     PIC X(4)     VALUE "FAIL".     SM2044.2
011000     02 FILLER                     PIC X(94)    VALUE SPACE.      SM2044.2
