000100 IDENTIFICATION DIVISION.                                         SM2084.2
000200 PROGRAM-ID. SM208A.                                              SM2084.2
000300 REPLACE OFF.                                                     SM2084.2
000400****************************************************************  SM2084.2
000500*                                                              *  SM2084.2
000600*    VALIDATION FOR:-                                          *  SM2084.2
000700*                                                              *  SM2084.2
000800*    "ON-SITE VALIDATION, NATIONAL INSTITUTE OF STD & TECH.     ".SM2084.2
000900*                                                              *  SM2084.2
001000*    "COBOL 85 VERSION 4.2, Apr  1993 SSVG                      ".SM2084.2
001100*                                                              *  SM2084.2
001200****************************************************************  SM2084.2
001300*                                                              *  SM2084.2
001400*      X-CARDS USED BY THIS PROGRAM ARE :-                     *  SM2084.2
001500*                                                              *  SM2084.2
001600*        X-55  - SYSTEM PRINTER NAME.                          *  SM2084.2
001700*        X-82  - SOURCE COMPUTER NAME.                         *  SM2084.2
001800*        X-83  - OBJECT COMPUTER NAME.                         *  SM2084.2
001900*                                                              *  SM2084.2
002000****************************************************************  SM2084.2
002100*                                                              *  SM2084.2
002200*    PROGRAM SM208A TESTS FORMATS 1 AND 2 OF THE "REPLACE"     *  SM2084.2
002300*    STATEMENT WITH VARIOUS COMBINATIONS OF PSEUDO-TEXT IN     *  SM2084.2
002400*    EACH OF THE FOUR DIVISIONS.                               *  SM2084.2
002500*                                                              *  SM2084.2
002600****************************************************************  SM2084.2
002700                                                                  SM2084.2
002800                                                                  SM2084.2
002900 ENVIRONMENT DIVISION.                                            SM2084.2
003000 CONFIGURATION SECTION.                                           SM2084.2
003100 SOURCE-COMPUTER.                                                 SM2084.2
003200     XXXXX082.                                                    SM2084.2
003300 OBJECT-COMPUTER.                                                 SM2084.2
003900 DATA DIVISION.                                                   SM2084.2
004000 FILE SECTION.                                                    SM2084.2
004100 FD  PRINT-FILE.                                                  SM2084.2
004200 01  PRINT-REC PICTURE X(120).                                    SM2084.2
004300 01  DUMMY-RECORD PICTURE X(120).                                 SM2084.2
004400 WORKING-STORAGE SECTION.                                         SM2084.2
004500*    THE ANSI-REFERENCE FOR THE TEST OF THE FIRST FOUR "01"       SM2084.2
004600*    LEVEL DATA-ITEMS IS "XII-7 3.4 GR3 AND XII-6 3.4 GR2".       SM2084.2
004700 REPLACE ==PICTURE== BY ==PIC==.                                  SM2084.2
004800 01  A     PICTURE X.                                             SM2084.2
004900 01  B     PICTURE S9(7) COMP.                                    SM2084.2
005000 01  C     PICTURE XXBXX/XX.                                      SM2084.2
005100 REPLACE OFF.                                                     SM2084.2
005200 01  D     PICTURE X(7) VALUE "PICTURE".                          SM2084.2
005300 01  WRK-XN-00001  PIC X.                                         SM2084.2
005400 01  WRK-XN-00020  PIC X(20).                                     SM2084.2
005500 01  WRK-XN-00322  PIC X(322).                                    SM2084.2
005600 01  FILLER REDEFINES WRK-XN-00322.                               SM2084.2
005700   03  WRK-XN-00322-1         PIC X.                              SM2084.2
005800   03  WRK-XN-00322-2-322.                                        SM2084.2
005900     05  WRK-XN-00322-2       PIC X.                              SM2084.2
006000     05  WRK-XN-00322-20      PIC X(20)                           SM2084.2
006100                              OCCURS 16                           SM2084.2
006200                              INDEXED BY X1.                      SM2084.2
006300 01  WS-A          PIC X.                                         SM2084.2
006400 01  WS-B          PIC X.                                         SM2084.2
006500 01  WS-C          PIC X.                                         SM2084.2
006600 01  WS-D          PIC X.                                         SM2084.2
006700 01  WS-E          PIC X.                                         SM2084.2
006800 01  WS-F          PIC X.                                         SM2084.2
006900 01  TEST-RESULTS.                                                SM2084.2
007000     02 FILLER                   PIC X      VALUE SPACE.          SM2084.2
007100     02 FEATURE                  PIC X(20)  VALUE SPACE.          SM2084.2
007200     02 FILLER                   PIC X      VALUE SPACE.          SM2084.2
007300     02 P-OR-F                   PIC X(5)   VALUE SPACE.          SM2084.2
007400     02 FILLER                   PIC X      VALUE SPACE.          SM2084.2
007500     02  PAR-NAME.                                                SM2084.2
007600       03 FILLER                 PIC X(19)  VALUE SPACE.          SM2084.2
007700       03  PARDOT-X              PIC X      VALUE SPACE.          SM2084.2
004300 01  DUMMY-RECORD PICTURE X(120).                                 SM2084.2
004400 WORKING-STORAGE SECTION.                                         SM2084.2
004500*    THE ANSI-REFERENCE FOR THE TEST OF THE FIRST FOUR "01"       SM2084.2
004600*    LEVEL DATA-ITEMS IS "XII-7 3.4 GR3 AND XII-6 3.4 GR2".       SM2084.2
004700 REPLACE ==PICTURE== BY ==PIC==.                                  SM2084.2
004800 01  A     PICTURE X.                                             SM2084.2
004900 01  B     PICTURE S9(7) COMP.                                    SM2084.2
005000 01  C     PICTURE XXBXX/XX.                                      SM2084.2
005100 REPLACE OFF.                                                     SM2084.2
005200 01  D     PICTURE X(7) VALUE "PICTURE".                          SM2084.2
005300 01  WRK-XN-00001  PIC X.                                         SM2084.2
005400 01  WRK-XN-00020  PIC X(20).                                     SM2084.2
005500 01  WRK-XN-00322  PIC X(322).                                    SM2084.2
005600 01  FILLER REDEFINES WRK-XN-00322.                               SM2084.2
005700   03  WRK-XN-00322-1         PIC X.                              SM2084.2
005800   03  WRK-XN-00322-2-322.                                        SM2084.2
005900     05  WRK-XN-00322-2       PIC X.                              SM2084.2
006000     05  WRK-XN-00322-20      PIC X(20)                           SM2084.2
006100                              OCCURS 16                           SM2084.2
006200                              INDEXED BY X1.                      SM2084.2
006300 01  WS-A          PIC X.                                         SM2084.2
006400 01  WS-B          PIC X.                                         SM2084.2
006500 01  WS-C          PIC X.                                         SM2084.2
006600 01  WS-D          PIC X.                                         SM2084.2
006700 01  WS-E          PIC X.                                         SM2084.2
006800 01  WS-F          PIC X.                                         SM2084.2
006900 01  TEST-RESULTS.                                                SM2084.2
007000     02 FILLER                   PIC X      VALUE SPACE.          SM2084.2
007100     02 FEATURE                  PIC X(20)  VALUE SPACE.          SM2084.2
007200     02 FILLER                   PIC X      VALUE SPACE.          SM2084.2
007300     02 P-OR-F                   PIC X(5)   VALUE SPACE.          SM2084.2
007400     02 FILLER                   PIC X      VALUE SPACE.          SM2084.2
007500     02  PAR-NAME.                                                SM2084.2
007600       03 FILLER                 PIC X(19)  VALUE SPACE.          SM2084.2
007700       03  PARDOT-X              PIC X      VALUE SPACE.          SM2084.2
007800       03 DOTVALUE               PIC 99     VALUE ZERO.           SM2084.2
007900     02 FILLER                   PIC X(8)   VALUE SPACE.          SM2084.2
008000     02 RE-MARK                  PIC X(61).                       SM2084.2
008100 01  TEST-COMPUTED.                                               SM2084.2
013500     "OFFICIAL COBOL COMPILER VALIDATION SYSTEM".                 SM2084.2
013600     02  FILLER                    PIC X(39)    VALUE SPACES.     SM2084.2
013700 01  CCVS-H-2A.                                                   SM2084.2
013800   02  FILLER                        PIC X(40)  VALUE SPACE.      SM2084.2
013900   02  FILLER                        PIC X(7)   VALUE "CCVS85 ".  SM2084.2
014000   02  FILLER                        PIC XXXX   VALUE             SM2084.2
014100     "4.2 ".                                                      SM2084.2
014200   02  FILLER                        PIC X(28)  VALUE             SM2084.2
014300            " COPY - NOT FOR DISTRIBUTION".                       SM2084.2
014400   02  FILLER                        PIC X(41)  VALUE SPACE.      SM2084.2
014500                                                                  SM2084.2
014600 01  CCVS-H-2B.                                                   SM2084.2
014700   02  FILLER                        PIC X(15)  VALUE             SM2084.2
014800            "TEST RESULT OF ".                                    SM2084.2
014900   02  TEST-ID                       PIC X(9).                    SM2084.2
015000   02  FILLER                        PIC X(4)   VALUE             SM2084.2
015100            " IN ".                                               SM2084.2
015200   02  FILLER                        PIC X(12)  VALUE             SM2084.2
015300     " HIGH       ".                                              SM2084.2
015400   02  FILLER                        PIC X(22)  VALUE             SM2084.2
015500            " LEVEL VALIDATION FOR ".                             SM2084.2
015600   02  FILLER                        PIC X(58)  VALUE             SM2084.2
015700     "ON-SITE VALIDATION, NATIONAL INSTITUTE OF STD & TECH.     ".SM2084.2
015800 01  CCVS-H-3.                                                    SM2084.2
015900     02  FILLER                      PIC X(34)  VALUE             SM2084.2
016000            " FOR OFFICIAL USE ONLY    ".                         SM2084.2
016100     02  FILLER                      PIC X(58)  VALUE             SM2084.2
016200     "COBOL 85 VERSION 4.2, Apr  1993 SSVG                      ".SM2084.2
016300     02  FILLER                      PIC X(28)  VALUE             SM2084.2
016400            "  COPYRIGHT   1985 ".                                SM2084.2
016500 01  CCVS-E-1.                                                    SM2084.2
016600     02 FILLER                       PIC X(52)  VALUE SPACE.      SM2084.2
016700     02 FILLER  PIC X(14) VALUE IS "END OF TEST-  ".              SM2084.2
016800     02 ID-AGAIN                     PIC X(9).                    SM2084.2
016900     02 FILLER                       PIC X(45)  VALUE SPACES.     SM2084.2
017000 01  CCVS-E-2.                                                    SM2084.2
017100     02  FILLER                      PIC X(31)  VALUE SPACE.      SM2084.2
017200     02  FILLER                      PIC X(21)  VALUE SPACE.      SM2084.2
017300     02 CCVS-E-2-2.                                               SM2084.2
