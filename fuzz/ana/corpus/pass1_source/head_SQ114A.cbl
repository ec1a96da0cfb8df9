000100 IDENTIFICATION DIVISION.                                         SQ1144.2
000200 PROGRAM-ID.                                                      SQ1144.2
000300     SQ114A.                                                      SQ1144.2
000400****************************************************************  SQ1144.2
000500*                                                              *  SQ1144.2
000600*    VALIDATION FOR:-                                          *  SQ1144.2
000700*    "ON-SITE VALIDATION, NATIONAL INSTITUTE OF STD & TECH.     ".SQ1144.2
000800*                                                              *  SQ1144.2
000900*    CREATION DATE     /     VALIDATION DATE                   *  SQ1144.2
001000*    "COBOL 85 VERSION 4.2, Apr  1993 SSVG                      ".SQ1144.2
001100*                                                              *  SQ1144.2
001200****************************************************************  SQ1144.2
001300                                                                  SQ1144.2
001400*                                                                 SQ1144.2
001500*                                                                 SQ1144.2
001600*         NEW TEST:                                               SQ1144.2
001700*                         OPEN OUTPUT  FILE-1, FILE-2.            SQ1144.2
001800*                         OPEN  INPUT  FILE-1, FILE-2.            SQ1144.2
001900*                         CLOSE FILE-1, FILE-2.                   SQ1144.2
002000*                                                                 SQ1144.2
002100*        THE ROUTINE SQ114A TESTS THE USE OF THE SAME AREA        SQ1144.2
002200*    CLAUSE FOR TWO FILES, ONE A TAPE FILE AND THE OTHER A        SQ1144.2
002300*    MASS STORAGE FILE.  THIS ROUTINE IS A COMBINATION OF THE     SQ1144.2
002400*    ROUTINES SQ102 AND SQ104.                                    SQ1144.2
002500*                                                                 SQ1144.2
002600*    USED X-CARDS:                                                SQ1144.2
002700*         XXXXX001                                                SQ1144.2
002800*         XXXXX014                                                SQ1144.2
002900*         XXXXX055                                                SQ1144.2
003000*     P   XXXXX062                                                SQ1144.2
003100*         XXXXX082                                                SQ1144.2
003200*         XXXXX083                                                SQ1144.2
003300*     C   XXXXX084                                                SQ1144.2
003400*                                                                 SQ1144.2
003500*                                                                 SQ1144.2
003600 ENVIRONMENT DIVISION.                                            SQ1144.2
003700 CONFIGURATION SECTION.                                           SQ1144.2
003800 SOURCE-COMPUTER.                                                 SQ1144.2
003900     XXXXX082.                                                    SQ1144.2
004000 OBJECT-COMPUTER.                                                 SQ1144.2
004100     XXXXX083.                                                    SQ1144.2
004200 INPUT-OUTPUT SECTION.                                            SQ1144.2
004300 FILE-CONTROL.                                                    SQ1144.2
004400*    SELECT RAW-DATA   ASSIGN TO                                  SQ1144.2
004500*    XXXXX062                                                     SQ1144.2
004600*           ORGANIZATION IS INDEXED                               SQ1144.2
004700*           ACCESS MODE IS RANDOM                                 SQ1144.2
004800*           RECORD KEY IS RAW-DATA-KEY.                           SQ1144.2
004900     SELECT PRINT-FILE ASSIGN TO                                  SQ1144.2
005000     XXXXX055.                                                    SQ1144.2
005100     SELECT SQ-FS1 ASSIGN TO                                      SQ1144.2
005200     XXXXX001                                                     SQ1144.2
005300     ORGANIZATION IS SEQUENTIAL                                   SQ1144.2
005400     ACCESS MODE IS SEQUENTIAL                                    SQ1144.2
005500     FILE STATUS IS FILE-STATUS-SQ-FS1.                           SQ1144.2
005600     SELECT SQ-FS2 ASSIGN TO                                      SQ1144.2
005700     XXXXX014                                                     SQ1144.2
005800     ORGANIZATION IS SEQUENTIAL                                   SQ1144.2
005900     ACCESS MODE IS SEQUENTIAL                                    SQ1144.2
006000     FILE STATUS IS FILE-STATUS-SQ-FS2.                           SQ1144.2
006100     SELECT SQ-FS3 ASSIGN TO                                      SQ1144.2
006200     XXXXX014                                                     SQ1144.2
006300     ORGANIZATION IS SEQUENTIAL                                   SQ1144.2
006400     ACCESS MODE IS SEQUENTIAL                                    SQ1144.2
006500     FILE STATUS IS FILE-STATUS-SQ-FS3.                           SQ1144.2
006600 I-O-CONTROL.                                                     SQ1144.2
006700     SAME AREA SQ-FS1 SQ-FS3.                                     SQ1144.2
006800 DATA DIVISION.                                                   SQ1144.2
006900 FILE SECTION.                                                    SQ1144.2
007000*                                                                 SQ1144.2
007100*FD  RAW-DATA.                                                    SQ1144.2
007200*                                                                 SQ1144.2
007300*01  RAW-DATA-SATZ.                                               SQ1144.2
007400*    05  RAW-DATA-KEY        PIC X(6).                            SQ1144.2
007500*    05  C-DATE              PIC 9(6).                            SQ1144.2
007600*    05  C-TIME              PIC 9(8).                            SQ1144.2
007700*    05  C-NO-OF-TESTS       PIC 99.                              SQ1144.2
007800*    05  C-OK                PIC 999.                             SQ1144.2
007900*    05  C-ALL               PIC 999.                             SQ1144.2
008000*    05  C-FAIL              PIC 999.                             SQ1144.2
008100*    05  C-DELETED           PIC 999.                             SQ1144.2
008200*    05  C-INSPECT           PIC 999.                             SQ1144.2
008300*    05  C-NOTE              PIC X(13).                           SQ1144.2
008400*    05  C-INDENT            PIC X.                               SQ1144.2
008500*    05  C-ABORT             PIC X(8).                            SQ1144.2
008600 FD  PRINT-FILE                                                   SQ1144.2
008700*    LABEL RECORDS                                                SQ1144.2
008800*    XXXXX084                                                     SQ1144.2
008900*    DATA RECORD IS PRINT-REC DUMMY-RECORD                        SQ1144.2
009000               .                                                  SQ1144.2
009100 01  PRINT-REC PICTURE X(120).                                    SQ1144.2
009200 01  DUMMY-RECORD PICTURE X(120).                                 SQ1144.2
009300 FD  SQ-FS1                                                       SQ1144.2
009400*    LABEL RECORD STANDARD                                        SQ1144.2
009500               .                                                  SQ1144.2
009600 01  SQ-FS1R1-F-G-120.                                            SQ1144.2
009700     02  FILLER PIC X(120).                                       SQ1144.2
009800 FD  SQ-FS2                                                       SQ1144.2
009900*    LABEL RECORDS ARE STANDARD                                   SQ1144.2
010000*    DATA RECORD SQ-FS2R1-F-G-120                                 SQ1144.2
010100     BLOCK CONTAINS 120 CHARACTERS                                SQ1144.2
010200     RECORD CONTAINS 120 CHARACTERS.                              SQ1144.2
010300 01  SQ-FS2R1-F-G-120.                                            SQ1144.2
010400     02  FILLER PIC X(120).                                       SQ1144.2
010500 FD  SQ-FS3                                                       SQ1144.2
010600*    LABEL RECORDS ARE STANDARD                                   SQ1144.2
010700*    DATA RECORD SQ-FS3R1-F-G-120                                 SQ1144.2
010800     BLOCK CONTAINS 120 CHARACTERS                                SQ1144.2
010900     RECORD CONTAINS 120 CHARACTERS.                              SQ1144.2
011000 01  SQ-FS3R1-F-G-120.                                            SQ1144.2
