000100 IDENTIFICATION DIVISION.                                         OBSQ14.2
000200 PROGRAM-ID.                                                      OBSQ14.2
000300     OBSQ1A.                                                      OBSQ14.2
000400****************************************************************  OBSQ14.2
000500*                                                              *  OBSQ14.2
000600*    VALIDATION FOR:-                                          *  OBSQ14.2
000700*    " HIGH       ".                                              OBSQ14.2
000800*                                                              *  OBSQ14.2
000900*    CREATION DATE     /     VALIDATION DATE                   *  OBSQ14.2
001000*    "4.2 ".                                                      OBSQ14.2
001100*                                                              *  OBSQ14.2
001200*        THE ROUTINE OBSQ1A CREATES A TAPE FILE WHICH HAS FIXED   OBSQ14.2
001300*    LENGTH RECORDS.  THE FILE IS THEN CLOSED AND OPENED AS AN    OBSQ14.2
001400*    INPUT FILE.  THE FILE IS READ AND FIELDS IN THE INPUT RECORDSOBSQ14.2
001500*    ARE COMPARED TO THE VALUES WRITTEN TO ENSURE THAT THE RECORDSOBSQ14.2
001600*    WERE PROCESSED CORRECTLY.  THE FILE IS CLOSED AND OPENED     OBSQ14.2
001700*    AGAIN AS AN INPUT FILE.  FOUR READ FORMAT OPTIONS ARE USED   OBSQ14.2
001800*    TO READ THE FILE AND FIELDS IN THE RECORDS ARE VERIFIED.     OBSQ14.2
001900*    THE OPEN, CLOSE, READ, AND WRITE STATEMENTS ARE TESTED FOR   OBSQ14.2
002000*    LEVEL ONE FEATURES.                                          OBSQ14.2
002100*                                                                 OBSQ14.2
002200*    THIS ROUTINE TESTS THE OBSOLETE LANGUAGE FEATURE "VALUE OF". OBSQ14.2
002300*    IT IS IDENTICAL WITH THE OLD (74) TEST PROGRAM SQ102.        OBSQ14.2
002400*                                                                 OBSQ14.2
002500*    USED X-CARDS:                                                OBSQ14.2
002600*         XXXXX001                                                OBSQ14.2
002700*         XXXXX055                                                OBSQ14.2
002800*     P   XXXXX062                                                OBSQ14.2
002900*         XXXXX082                                                OBSQ14.2
003000*         XXXXX083                                                OBSQ14.2
003100*     C   XXXXX084                                                OBSQ14.2
003200*                                                                 OBSQ14.2
003300*                                                                 OBSQ14.2
003400*     OBSOLETE FEATURES WHICH ARE TESTED:                         OBSQ14.2
003500*                                                                 OBSQ14.2
003600*         VALUE OF                                                OBSQ14.2
003700*         XXXXX074                                                OBSQ14.2
003800*         IS                                                      OBSQ14.2
003900*         XXXXX075                                                OBSQ14.2
004000*         XXXXX069                                                OBSQ14.2
004100*                                                                 OBSQ14.2
004200*         DATA RECORDS ARE  ...           DATA RECORD  ...        OBSQ14.2
004300*         LABEL RECORDS ARE ...           LABEL RECORD ...        OBSQ14.2
004400 ENVIRONMENT DIVISION.                                            OBSQ14.2
004500 CONFIGURATION SECTION.                                           OBSQ14.2
004600 SOURCE-COMPUTER.                                                 OBSQ14.2
004700     XXXXX082.                                                    OBSQ14.2
004800 OBJECT-COMPUTER.                                                 OBSQ14.2
004900     XXXXX083.                                                    OBSQ14.2
005000 INPUT-OUTPUT SECTION.                                            OBSQ14.2
005100 FILE-CONTROL.                                                    OBSQ14.2
005200*    SELECT RAW-DATA   ASSIGN TO                                  OBSQ14.2
005300*    XXXXX062                                                     OBSQ14.2
005400*           ORGANIZATION IS INDEXED                               OBSQ14.2
005500*           ACCESS MODE IS RANDOM                                 OBSQ14.2
005600*           RECORD KEY IS RAW-DATA-KEY.                           OBSQ14.2
005700     SELECT PRINT-FILE ASSIGN TO                                  OBSQ14.2
005800     XXXXX055.                                                    OBSQ14.2
005900     SELECT SQ-FS1 ASSIGN TO                                      OBSQ14.2
006000     XXXXX001                                                     OBSQ14.2
006100     ORGANIZATION IS SEQUENTIAL                                   OBSQ14.2
006200     ACCESS MODE IS SEQUENTIAL.                                   OBSQ14.2
006300 DATA DIVISION.                                                   OBSQ14.2
006400 FILE SECTION.                                                    OBSQ14.2
006500*                                                                 OBSQ14.2
006600*FD  RAW-DATA                                                     OBSQ14.2
006700*       DATA RECORD IS RAW-DATA-SATZ                              OBSQ14.2
006800*       RECORD CONTAINS      50 CHARACTERS                        OBSQ14.2
006900*       LABEL RECORDS ARE STANDARD.                               OBSQ14.2
007000*                                                                 OBSQ14.2
007100*01  RAW-DATA-SATZ.                                               OBSQ14.2
007200*    05  RAW-DATA-KEY.                                            OBSQ14.2
007300*        10  C-2             PIC XX.                              OBSQ14.2
007400*        10  C-POS3          PIC X.                               OBSQ14.2
007500*        10  FILLER          PIC XX.                              OBSQ14.2
007600*    05  C-DATUM.                                                 OBSQ14.2
007700*        10  C-D-JJ          PIC XX.                              OBSQ14.2
007800*        10  C-D-MM          PIC XX.                              OBSQ14.2
007900*        10  C-D-DD          PIC XX.                              OBSQ14.2
008000*    05 C-DATE REDEFINES C-DATUM   PIC 9(6).                      OBSQ14.2
008100*    05 C-ZEIT.                                                   OBSQ14.2
008200*        10  C-T-HH          PIC XX.                              OBSQ14.2
008300*        10  C-T-MM          PIC XX.                              OBSQ14.2
008400*        10  C-T-SS          PIC XX.                              OBSQ14.2
008500*        10  C-T-HS          PIC XX.                              OBSQ14.2
008600*    05 C-TIME REDEFINES C-ZEIT  PIC 9(8).                        OBSQ14.2
008700*    05  C-NO-OF-TESTS       PIC 99.                              OBSQ14.2
008800*    05  C-OK                PIC 999.                             OBSQ14.2
008900*    05  C-ALL               PIC 999.                             OBSQ14.2
009000*    05  C-FAIL              PIC 999.                             OBSQ14.2
009100*    05  C-DELETED           PIC 999.                             OBSQ14.2
009200*    05  C-INSPECT           PIC 999.                             OBSQ14.2
009300*    05  C-NOTE              PIC X(13).                           OBSQ14.2
009400*    05  C-INDENT            PIC X.                               OBSQ14.2
009500 FD  PRINT-FILE.                                                  OBSQ14.2
009600 01  PRINT-REC PICTURE X(120).                                    OBSQ14.2
009700 01  DUMMY-RECORD PICTURE X(120).                                 OBSQ14.2
009800 FD  SQ-FS1                                                       OBSQ14.2
009900*    VALUE OF                                                     OBSQ14.2
010000*    XXXXX074                                                     OBSQ14.2
010100*    IS                                                           OBSQ14.2
010200*    XXXXX075                                                     OBSQ14.2
010300*    XXXXX069                                                     OBSQ14.2
010400     DATA RECORD    SQ-FS1R1-F-G-120                              OBSQ14.2
010500     LABEL RECORD STANDARD.                                       OBSQ14.2
010600 01  SQ-FS1R1-F-G-120.                                            OBSQ14.2
010700     02  FILLER PIC X(120).                                       OBSQ14.2
010800 WORKING-STORAGE SECTION.                                         OBSQ14.2
010900 01  WRK-CS-09V00 PIC S9(9) USAGE COMP VALUE ZERO.                OBSQ14.2
011000 01  RECORDS-IN-ERROR PIC S9(5) USAGE COMP VALUE ZERO.            OBSQ14.2
