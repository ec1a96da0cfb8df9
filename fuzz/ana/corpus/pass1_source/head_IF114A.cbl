000100 IDENTIFICATION DIVISION.                                         IF1144.2
000200 PROGRAM-ID.                                                      IF1144.2
000300     IF114A.                                                      IF1144.2
000400                                                                  IF1144.2
000500***********************************************************       IF1144.2
000600*                                                         *       IF1144.2
000700* This program forms part of the CCVS85 COBOL Test Suite. *       IF1144.2
000800* It contains tests for the Intrinsic Function            *       IF1144.2
000900* INTEGER-PART.                                           *       IF1144.2
001000*                                                         *       IF1144.2
001100***********************************************************       IF1144.2
001200 ENVIRONMENT DIVISION.                                            IF1144.2
001300 CONFIGURATION SECTION.                                           IF1144.2
001400 SOURCE-COMPUTER.                                                 IF1144.2
001500     XXXXX082.                                                    IF1144.2
001600 OBJECT-COMPUTER.                                                 IF1144.2
001700     XXXXX083.                                                    IF1144.2
001800 INPUT-OUTPUT SECTION.                                            IF1144.2
001900 FILE-CONTROL.                                                    IF1144.2
002000     SELECT PRINT-FILE ASSIGN TO                                  IF1144.2
002100     XXXXX055.                                                    IF1144.2
002200 DATA DIVISION.                                                   IF1144.2
002300 FILE SECTION.                                                    IF1144.2
002400 FD  PRINT-FILE.                                                  IF1144.2
002500 01  PRINT-REC PICTURE X(120).                                    IF1144.2
002600 01  DUMMY-RECORD PICTURE X(120).                                 IF1144.2
002700 WORKING-STORAGE SECTION.                                         IF1144.2
002800***********************************************************       IF1144.2
002900* Variables specific to the Intrinsic Function Test IF114A*       IF1144.2
003000***********************************************************       IF1144.2
003100 01  A                   PIC S9(10)          VALUE 500000.        IF1144.2
003200 01  B                   PIC S9(10)          VALUE 1.             IF1144.2
003300 01  E                   PIC S9(6)V9(5)      VALUE 399999.122.    IF1144.2
003400 01  F                   PIC S9(5)V9(5)      VALUE 0.00032.       IF1144.2
003500 01  G                   PIC S9(5)V9(5)      VALUE 4.08.          IF1144.2
003600 01  H                   PIC S9(5)V9(5)      VALUE -5.            IF1144.2
003700 01  I                   PIC S9(5)V9(5)      VALUE 3.4.           IF1144.2
003800 01  ARG1                PIC S9(5)V9(5)      VALUE 4.4.           IF1144.2
003900 01  ARR                                     VALUE "40537".       IF1144.2
004000     02  IND OCCURS 5 TIMES PIC 9.                                IF1144.2
004100 01  TEMP                PIC S9(5)V9(5).                          IF1144.2
004200 01  WS-INT              PIC S9(10).                              IF1144.2
004300*                                                                 IF1144.2
004400**********************************************************        IF1144.2
004500*                                                                 IF1144.2
004600 01  TEST-RESULTS.                                                IF1144.2
004700     02 FILLER                   PIC X      VALUE SPACE.          IF1144.2
004800     02 FEATURE                  PIC X(20)  VALUE SPACE.          IF1144.2
004900     02 FILLER                   PIC X      VALUE SPACE.          IF1144.2
005000     02 P-OR-F                   PIC X(5)   VALUE SPACE.          IF1144.2
005100     02 FILLER                   PIC X      VALUE SPACE.          IF1144.2
005200     02  PAR-NAME.                                                IF1144.2
005300       03 FILLER                 PIC X(19)  VALUE SPACE.          IF1144.2
005400       03  PARDOT-X              PIC X      VALUE SPACE.          IF1144.2
005500       03 DOTVALUE               PIC 99     VALUE ZERO.           IF1144.2
005600     02 FILLER                   PIC X(8)   VALUE SPACE.          IF1144.2
005700     02 RE-MARK                  PIC X(61).                       IF1144.2
005800 01  TEST-COMPUTED.                                               IF1144.2
005900     02 FILLER                   PIC X(30)  VALUE SPACE.          IF1144.2
006000     02 FILLER                   PIC X(17)  VALUE                 IF1144.2
006100            "       COMPUTED=".                                   IF1144.2
006200     02 COMPUTED-X.                                               IF1144.2
006300     03 COMPUTED-A               PIC X(20)  VALUE SPACE.          IF1144.2
006400     03 COMPUTED-N               REDEFINES COMPUTED-A             IF1144.2
006500                                 PIC -9(9).9(9).                  IF1144.2
006600     03 COMPUTED-0V18 REDEFINES COMPUTED-A   PIC -.9(18).         IF1144.2
006700     03 COMPUTED-4V14 REDEFINES COMPUTED-A   PIC -9(4).9(14).     IF1144.2
006800     03 COMPUTED-14V4 REDEFINES COMPUTED-A   PIC -9(14).9(4).     IF1144.2
006900     03       CM-18V0 REDEFINES COMPUTED-A.                       IF1144.2
007000         04 COMPUTED-18V0                    PIC -9(18).          IF1144.2
007100         04 FILLER                           PIC X.               IF1144.2
007200     03 FILLER PIC X(50) VALUE SPACE.                             IF1144.2
007300 01  TEST-CORRECT.                                                IF1144.2
007400     02 FILLER PIC X(30) VALUE SPACE.                             IF1144.2
007500     02 FILLER PIC X(17) VALUE "       CORRECT =".                IF1144.2
007600     02 CORRECT-X.                                                IF1144.2
007700     03 CORRECT-A                  PIC X(20) VALUE SPACE.         IF1144.2
007800     03 CORRECT-N    REDEFINES CORRECT-A     PIC -9(9).9(9).      IF1144.2
007900     03 CORRECT-0V18 REDEFINES CORRECT-A     PIC -.9(18).         IF1144.2
008000     03 CORRECT-4V14 REDEFINES CORRECT-A     PIC -9(4).9(14).     IF1144.2
008100     03 CORRECT-14V4 REDEFINES CORRECT-A     PIC -9(14).9(4).     IF1144.2
008200     03      CR-18V0 REDEFINES CORRECT-A.                         IF1144.2
008300         04 CORRECT-18V0                     PIC -9(18).          IF1144.2
008400         04 FILLER                           PIC X.               IF1144.2
008500     03 FILLER PIC X(2) VALUE SPACE.                              IF1144.2
008600     03 COR-ANSI-REFERENCE             PIC X(48) VALUE SPACE.     IF1144.2
008700 01  CCVS-C-1.                                                    IF1144.2
008800     02 FILLER  PIC IS X(99)    VALUE IS " FEATURE              PAIF1144.2
008900-    "SS  PARAGRAPH-NAME                                          IF1144.2
009000-    "       REMARKS".                                            IF1144.2
009100     02 FILLER                     PIC X(20)    VALUE SPACE.      IF1144.2
009200 01  CCVS-C-2.                                                    IF1144.2
009300     02 FILLER                     PIC X        VALUE SPACE.      IF1144.2
009400     02 FILLER                     PIC X(6)     VALUE "TESTED".   IF1144.2
009500     02 FILLER                     PIC X(15)    VALUE SPACE.      IF1144.2
009600     02 FILLER                     PIC X(4)     VALUE "FAIL".     IF1144.2
009700     02 FILLER                     PIC X(94)    VALUE SPACE.      IF1144.2
009800 01  REC-SKL-SUB                   PIC 9(2)     VALUE ZERO.       IF1144.2
009900 01  REC-CT                        PIC 99       VALUE ZERO.       IF1144.2
010000 01  DELETE-COUNTER                PIC 999      VALUE ZERO.       IF1144.2
010100 01  ERROR-COUNTER                 PIC 999      VALUE ZERO.       IF1144.2
010200 01  INSPECT-COUNTER               PIC 999      VALUE ZERO.       IF1144.2
010300 01  PASS-COUNTER                  PIC 999      VALUE ZERO.       IF1144.2
010400 01  TOTAL-ERROR                   PIC 999      VALUE ZERO.       IF1144.2
010500 01  ERROR-HOLD                    PIC 999      VALUE ZERO.       IF1144.2
010600 01  DUMMY-HOLD                    PIC X(120)   VALUE SPACE.      IF1144.2
010700 01  RECORD-COUNT                  PIC 9(5)     VALUE ZERO.       IF1144.2
010800 01  ANSI-REFERENCE                PIC X(48)    VALUE SPACES.     IF1144.2
010900 01  CCVS-H-1.                                                    IF1144.2
011000     02  FILLER                    PIC X(39)    VALUE SPACES.     IF1144.2
