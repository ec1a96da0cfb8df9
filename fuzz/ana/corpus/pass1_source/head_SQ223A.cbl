000100 IDENTIFICATION DIVISION.                                         SQ2234.2
000200 PROGRAM-ID.                                                      SQ2234.2
000300     SQ223A.                                                      SQ2234.2
000400****************************************************************  SQ2234.2
000500*                                                              *  SQ2234.2
000600*    VALIDATION FOR:-                                          *  SQ2234.2
000700*    "ON-SITE VALIDATION, NATIONAL INSTITUTE OF STD & TECH.     ".SQ2234.2
000800*                                                              *  SQ2234.2
000900*    CREATION DATE     /     VALIDATION DATE                   *  SQ2234.2
001000*    "COBOL 85 VERSION 4.2, Apr  1993 SSVG                      ".SQ2234.2
001100*                                                              *  SQ2234.2
001200*        THIS ROUTINE CHECKS:                                     SQ2234.2
001300*                                                                 SQ2234.2
001400*           RECORD IS VARYING IN SIZE FROM 120 TO 151 CHARACTERS. SQ2234.2
001500*                                                                 SQ2234.2
001600*        THIS ROUTINE BUILDS A SEQUENTIAL MASS STORAGE FILE       SQ2234.2
001700*    WHICH CONTAINS BOTH 120 CHARACTER AND 151 CHARACTER          SQ2234.2
001800*    RECORDS.  THE MASS STORAGE FILE CONSISTS OF 1 SHORT,         SQ2234.2
001900*    1 LONG, 10 SHORT, 100 LONG, AND 338 SHORT RECORDS FOR        SQ2234.2
002000*    A TOTAL OF 450 RECORDS IN THE FILE.  THE MASS STORAGE        SQ2234.2
002100*    FILE IS READ AND FIELDS IN THE RECORDS ARE CHECKED           SQ2234.2
002200*    AGAINST THE EXPECTED VALUES.                                 SQ2234.2
002300*                                                                 SQ2234.2
002400*        AN INFORMATION SECTION AT THE END OF THE ROUTINE         SQ2234.2
002500*    CHECKS THE FIELD WHICH CONTAINS THE XRECORD-NUMBER.          SQ2234.2
002600*    THIS FIELD IS PART OF A LONG RECORD ONLY.  IF THE            SQ2234.2
002700*    XRECORD-NUMBER IS THERE FOR A SHORT RECORD, IT MEANS         SQ2234.2
002800*    THE MAXIMUM SIZE RECORD IS ALWAYS WRITTEN.                   SQ2234.2
002900 ENVIRONMENT DIVISION.                                            SQ2234.2
003000 CONFIGURATION SECTION.                                           SQ2234.2
003100 SOURCE-COMPUTER.                                                 SQ2234.2
003200     XXXXX082.                                                    SQ2234.2
003300 OBJECT-COMPUTER.                                                 SQ2234.2
003400     XXXXX083.                                                    SQ2234.2
003500 INPUT-OUTPUT SECTION.                                            SQ2234.2
003600 FILE-CONTROL.                                                    SQ2234.2
003700*    SELECT RAW-DATA   ASSIGN TO                                  SQ2234.2
003800*    XXXXX062                                                     SQ2234.2
003900*           ORGANIZATION IS INDEXED                               SQ2234.2
004000*           ACCESS MODE IS RANDOM                                 SQ2234.2
004100*           RECORD KEY IS RAW-DATA-KEY.                           SQ2234.2
004200     SELECT PRINT-FILE ASSIGN TO                                  SQ2234.2
004300     XXXXX055.                                                    SQ2234.2
004400     SELECT SQ-VS7 ASSIGN TO                                      SQ2234.2
004500     XXXXX014                                                     SQ2234.2
004600     ORGANIZATION SEQUENTIAL                                      SQ2234.2
004700     ACCESS SEQUENTIAL.                                           SQ2234.2
004800 DATA DIVISION.                                                   SQ2234.2
004900 FILE SECTION.                                                    SQ2234.2
005000*                                                                 SQ2234.2
005100*FD  RAW-DATA.                                                    SQ2234.2
005200*                                                                 SQ2234.2
005300*01  RAW-DATA-SATZ.                                               SQ2234.2
005400*    05  RAW-DATA-KEY        PIC X(6).                            SQ2234.2
005500*    05  C-DATE              PIC 9(6).                            SQ2234.2
005600*    05  C-TIME              PIC 9(8).                            SQ2234.2
005700*    05  C-NO-OF-TESTS       PIC 99.                              SQ2234.2
005800*    05  C-OK                PIC 999.                             SQ2234.2
005900*    05  C-ALL               PIC 999.                             SQ2234.2
006000*    05  C-FAIL              PIC 999.                             SQ2234.2
006100*    05  C-DELETED           PIC 999.                             SQ2234.2
006200*    05  C-INSPECT           PIC 999.                             SQ2234.2
006300*    05  C-NOTE              PIC X(13).                           SQ2234.2
006400*    05  C-INDENT            PIC X.                               SQ2234.2
006500*    05  C-ABORT             PIC X(8).                            SQ2234.2
006600 FD  PRINT-FILE                                                   SQ2234.2
006700*    LABEL RECORDS                                                SQ2234.2
006800*    XXXXX084                                                     SQ2234.2
006900*    DATA RECORD IS PRINT-REC DUMMY-RECORD                        SQ2234.2
007000               .                                                  SQ2234.2
007100 01  PRINT-REC PICTURE X(120).                                    SQ2234.2
007200 01  DUMMY-RECORD PICTURE X(120).                                 SQ2234.2
007300 FD  SQ-VS7                                                       SQ2234.2
007400*    LABEL RECORDS ARE STANDARD                                   SQ2234.2
007500     RECORD IS VARYING IN SIZE FROM 120 TO 151 CHARACTERS.        SQ2234.2
007600 01  SQ-VS7R1-M-G-120.                                            SQ2234.2
007700     02  SQ-VS7R1-FIRST PICTURE X(120).                           SQ2234.2
007800 01  SQ-VS7R2-M-G-151.                                            SQ2234.2
007900     02  SQ-VS7R2-FIRST PICTURE X(120).                           SQ2234.2
008000     02  LONG-OR-SHORT  PICTURE X(5).                             SQ2234.2
008100     02  SQ-VS7-RECNO  PICTURE X(5).                              SQ2234.2
008200 02  SQ-VS7-FILLER  PICTURE X(21).                                SQ2234.2
008300 WORKING-STORAGE SECTION.                                         SQ2234.2
008400 01  SAVE-COUNT-OF-RECS  PICTURE X(5) VALUE SPACE.                SQ2234.2
008500 01  COUNT-OF-RECS  PICTURE S9(5) COMPUTATIONAL.                  SQ2234.2
008600 01  RECORDS-IN-ERROR  PICTURE S9(5) COMPUTATIONAL.               SQ2234.2
008700 01  ERROR-FLAG PICTURE 9.                                        SQ2234.2
008800 01  EOF-FLAG  PICTURE 9.                                         SQ2234.2
008900 01  DUMP-AREA.                                                   SQ2234.2
009000     02  TYPE-OF-REC PICTURE X(5).                                SQ2234.2
009100     02  RECNO  PICTURE 9(5).                                     SQ2234.2
009200     02  REC-FILLER PICTURE X(21).                                SQ2234.2
009300 01  FILE-RECORD-INFORMATION-REC.                                 SQ2234.2
009400     03 FILE-RECORD-INFO-SKELETON.                                SQ2234.2
009500        05 FILLER                 PICTURE X(48)       VALUE       SQ2234.2
009600             "FILE=      ,RECORD=      /0,RECNO=000000,UPDT=00".  SQ2234.2
009700        05 FILLER                 PICTURE X(46)       VALUE       SQ2234.2
009800             ",ODO=0000,PGM=     ,LRECL=000000,BLKSIZ  =0000".    SQ2234.2
009900        05 FILLER                 PICTURE X(26)       VALUE       SQ2234.2
010000             ",LFIL=000000,ORG=  ,LBLR= ".                        SQ2234.2
010100        05 FILLER                 PICTURE X(37)       VALUE       SQ2234.2
010200             ",RECKEY=                             ".             SQ2234.2
010300        05 FILLER                 PICTURE X(38)       VALUE       SQ2234.2
010400             ",ALTKEY1=                             ".            SQ2234.2
010500        05 FILLER                 PICTURE X(38)       VALUE       SQ2234.2
010600             ",ALTKEY2=                             ".            SQ2234.2
010700        05 FILLER                 PICTURE X(7)        VALUE SPACE.SQ2234.2
010800     03 FILE-RECORD-INFO          OCCURS  10  TIMES.              SQ2234.2
010900        05 FILE-RECORD-INFO-P1-120.                               SQ2234.2
011000           07 FILLER              PIC X(5).                       SQ2234.2
