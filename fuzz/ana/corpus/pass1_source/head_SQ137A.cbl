000100 IDENTIFICATION DIVISION.                                         SQ1374.2
000200 PROGRAM-ID.                                                      SQ1374.2
000300     SQ137A.                                                      SQ1374.2
000400****************************************************************  SQ1374.2
000500*                                                              *  SQ1374.2
000600*    VALIDATION FOR:-                                          *  SQ1374.2
000700*    "ON-SITE VALIDATION, NATIONAL INSTITUTE OF STD & TECH.     ".SQ1374.2
000800*    USING CCVS85 VERSION 1.0 ISSUED IN JANUARY 1986.          *  SQ1374.2
000900*                             REVISED 1986, AUGUST             *  SQ1374.2
001000*                                                              *  SQ1374.2
001100*    CREATION DATE     /     VALIDATION DATE                   *  SQ1374.2
001200*    "COBOL 85 VERSION 4.2, Apr  1993 SSVG                      ".SQ1374.2
001300*                                                              *  SQ1374.2
001400****************************************************************  SQ1374.2
001500*                                                              *  SQ1374.2
001600*      X-CARDS USED BY THIS PROGRAM ARE :-                     *  SQ1374.2
001700*                                                              *  SQ1374.2
001800*            X-14   SEQUENTIAL MASS STORAGE FILE               *  SQ1374.2
001900*            X-55   SYSTEM PRINTER                             *  SQ1374.2
002000*            X-82   SOURCE-COMPUTER                            *  SQ1374.2
002100*            X-83   OBJECT-COMPUTER.                           *  SQ1374.2
002200*                                                              *  SQ1374.2
002300****************************************************************  SQ1374.2
002400*                                                              *  SQ1374.2
002500*    SPLIT FROM SQ122A, THIS PROGRAM REPEATS THE SEQUENCE OF   *  SQ1374.2
002600*    FILE HANDLING ROUTINES IN ORDER TO CARRY OUT THE ISOLATED *  SQ1374.2
002700*    SPLIT TEST THAT CHECKS FOR THE CORRECT RESPONSE TO READING*  SQ1374.2
002800*    PAST THE END OF A FILE. (SEE SQ122A).                     *  SQ1374.2
002900*                                                              *  SQ1374.2
003000****************************************************************  SQ1374.2
003100*                                                                 SQ1374.2
003200 ENVIRONMENT DIVISION.                                            SQ1374.2
003300 CONFIGURATION SECTION.                                           SQ1374.2
003400 SOURCE-COMPUTER.                                                 SQ1374.2
003500     XXXXX082.                                                    SQ1374.2
003600 OBJECT-COMPUTER.                                                 SQ1374.2
003700     XXXXX083.                                                    SQ1374.2
003800*                                                                 SQ1374.2
003900 INPUT-OUTPUT SECTION.                                            SQ1374.2
004000 FILE-CONTROL.                                                    SQ1374.2
004100     SELECT PRINT-FILE ASSIGN TO                                  SQ1374.2
004200     XXXXX055.                                                    SQ1374.2
004300*                                                                 SQ1374.2
004400*    SELECT RAW-DATA   ASSIGN TO                                  SQ1374.2
004500*    XXXXX062                                                     SQ1374.2
004600*          ORGANIZATION IS INDEXED                                SQ1374.2
004700*          ACCESS MODE  IS RANDOM                                 SQ1374.2
004800*          RECORD-KEY   IS RAW-DATA-KEY.                          SQ1374.2
004900*                                                                 SQ1374.2
005000     SELECT SQ-FS4 ASSIGN                                         SQ1374.2
005100     XXXXX014                                                     SQ1374.2
005200            FILE STATUS IS SQ-FS4-STATUS.                         SQ1374.2
005300*                                                                 SQ1374.2
005400*                                                                 SQ1374.2
005500 DATA DIVISION.                                                   SQ1374.2
005600 FILE SECTION.                                                    SQ1374.2
005700 FD  PRINT-FILE                                                   SQ1374.2
005800*    LABEL RECORDS                                                SQ1374.2
005900*    XXXXX084                                                     SQ1374.2
006000*    DATA RECORD IS PRINT-REC DUMMY-RECORD                        SQ1374.2
006100               .                                                  SQ1374.2
006200 01  PRINT-REC    PICTURE X(120).                                 SQ1374.2
006300 01  DUMMY-RECORD PICTURE X(120).                                 SQ1374.2
006400*                                                                 SQ1374.2
006500*FD  RAW-DATA.                                                    SQ1374.2
006600*01  RAW-DATA-SATZ.                                               SQ1374.2
006700*    05  RAW-DATA-KEY        PIC X(6).                            SQ1374.2
006800*    05  C-DATE              PIC 9(6).                            SQ1374.2
006900*    05  C-TIME              PIC 9(8).                            SQ1374.2
007000*    05  NO-OF-TESTS         PIC 99.                              SQ1374.2
007100*    05  C-OK                PIC 999.                             SQ1374.2
007200*    05  C-ALL               PIC 999.                             SQ1374.2
007300*    05  C-FAIL              PIC 999.                             SQ1374.2
007400*    05  C-DELETED           PIC 999.                             SQ1374.2
007500*    05  C-INSPECT           PIC 999.                             SQ1374.2
007600*    05  C-NOTE              PIC X(13).                           SQ1374.2
007700*    05  C-INDENT            PIC X.                               SQ1374.2
007800*    05  C-ABORT             PIC X(8).                            SQ1374.2
007900*                                                                 SQ1374.2
008000 FD  SQ-FS4                                                       SQ1374.2
008100*    LABEL RECORD IS STANDARD                                     SQ1374.2
008200     BLOCK  2 RECORDS                                             SQ1374.2
008300     RECORD 125                                                   SQ1374.2
008400                .                                                 SQ1374.2
008500 01  SQ-FS4R1-F-G-125.                                            SQ1374.2
008600     05  SQ-FS4-FIRST  PIC X(120).                                SQ1374.2
008700     05  SQ-FS4-REC-NO PIC 99999.                                 SQ1374.2
008800*                                                                 SQ1374.2
008900 WORKING-STORAGE SECTION.                                         SQ1374.2
009000*                                                                 SQ1374.2
009100***************************************************************   SQ1374.2
009200*                                                             *   SQ1374.2
009300*    WORKING-STORAGE DATA ITEMS SPECIFIC TO THIS TEST SUITE   *   SQ1374.2
009400*                                                             *   SQ1374.2
009500***************************************************************   SQ1374.2
009600*                                                                 SQ1374.2
009700 01  SQ-FS4-STATUS.                                               SQ1374.2
009800   03  SQ-FS4-KEY-1   PIC X.                                      SQ1374.2
009900   03  SQ-FS4-KEY-2   PIC X.                                      SQ1374.2
010000*                                                                 SQ1374.2
010100 01  DELETE-SW.                                                   SQ1374.2
010200     03  DELETE-SW-1 PIC X.                                       SQ1374.2
010300     03  DELETE-SW-1-GROUP.                                       SQ1374.2
010400         05  DELETE-SW-2 PIC X.                                   SQ1374.2
010500*                                                                 SQ1374.2
010600 01  DECL-EXEC-I  PIC X(12).                                      SQ1374.2
010700 01  DECL-EXEC-O  PIC X(12).                                      SQ1374.2
010800 01  DECL-EXEC-SW PIC X.                                          SQ1374.2
010900*                                                                 SQ1374.2
011000***************************************************************   SQ1374.2
