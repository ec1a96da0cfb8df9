000100 IDENTIFICATION DIVISION.                                         IX1014.2
000200 PROGRAM-ID.                                                      IX1014.2
000300     IX101A.                                                      IX1014.2
000400****************************************************************  IX1014.2
000500*                                                              *  IX1014.2
000600*    VALIDATION FOR:-                                          *  IX1014.2
000700*                                                              *  IX1014.2
000800*    "ON-SITE VALIDATION, NATIONAL INSTITUTE OF STD & TECH.     ".IX1014.2
000900*                                                              *  IX1014.2
001000*    "COBOL 85 VERSION 4.2, Apr  1993 SSVG                      ".IX1014.2
001100*                                                              *  IX1014.2
001200****************************************************************  IX1014.2
001300*    THIS PROGRAM IS THE FIRST OF A SERIES WHICH PROCESSES AN     IX1014.2
001400*    INDEXED FILE.  THE FUNCTION OF THIS PROGRAM IS TO CREATE AN  IX1014.2
001500*    INDEXED FILE SEQUENTIALLY (ACCESS MODE SEQUENTIAL) AND VERIFYIX1014.2
001600*    THAT IT WAS CREATED AS EXPECTED.  THE FILE IS IDENTIFIED AS  IX1014.2
001700*    "IX-FS1" AND IS PASSED TO PROGRAM IX102 FOR PROCESSING.      IX1014.2
001800*                                                                 IX1014.2
001900*                                                                 IX1014.2
002000*       X-CARDS  WHICH MUST BE REPLACED FOR THIS PROGRAM ARE      IX1014.2
002100*                                                                 IX1014.2
002200*             X-24   INDEXED FILE IMPLEMENTOR-NAME IN ASSGN TO    IX1014.2
002300*                    CLAUSE FOR DATA FILE IX-FS1                  IX1014.2
002400*             X-44   INDEXED FILE IMPLEMENTOR-NAME IN ASSGN TO    IX1014.2
002500*                    CLAUSE FOR INDEX FILE IX-FS1                 IX1014.2
002600*             X-55   IMPLEMENTOR-NAME FOR SYSTEM PRINTER          IX1014.2
002700*             X-62   IMPLEMENTOR-NAME FOR RAW-DATA (OPTIONAL)     IX1014.2
002800*             X-82   IMPLEMENTOR-NAME FOR SOURCE-COMPUTER         IX1014.2
002900*             X-83   IMPLEMENTOR-NAME FOR OBJECT-COMPUTER         IX1014.2
003000*                                                                 IX1014.2
003100*         NOTE:  X-CARDS 44 AND 62          ARE OPTIONAL          IX1014.2
003200*               AND NEED ONLY TO BE PRESENT IF THE COMPILER RE-   IX1014.2
003300*               QUIRES THIS CODE BE AVAILABLE FOR PROPER PROGRAM  IX1014.2
003400*               COMPILATION AND EXECUTION. IF THE VP-ROUTINE IS   IX1014.2
003500*               USED THE  X-CARDS MAY BE AUTOMATICALLY SELECTED   IX1014.2
003600*               FOR INCLUSION IN THE PROGRAM BY SPECIFYING THE    IX1014.2
003700*               APPROPRIATE LETTER IN THE "*OPT" VP-ROUTINE       IX1014.2
003800*               CONTROL CARD. THE LETTER  CORRESPONDS TO A        IX1014.2
003900*               CHARACTER IN POSITION 7 OF THE SOURCE LINE AND    IX1014.2
004000*               THEY ARE AS FOLLOWS                               IX1014.2
004100*                                                                 IX1014.2
004200*                  J  SELECTS X-CARD 44                           IX1014.2
004300*                                                                 IX1014.2
004400******************************************************            IX1014.2
004500 ENVIRONMENT DIVISION.                                            IX1014.2
004600 CONFIGURATION SECTION.                                           IX1014.2
004700 SOURCE-COMPUTER.                                                 IX1014.2
004800     XXXXX082.                                                    IX1014.2
004900 OBJECT-COMPUTER.                                                 IX1014.2
005000     XXXXX083.                                                    IX1014.2
005100 INPUT-OUTPUT SECTION.                                            IX1014.2
005200 FILE-CONTROL.                                                    IX1014.2
005300*    SELECT RAW-DATA   ASSIGN TO                                  IX1014.2
005400*    XXXXX062                                                     IX1014.2
005500*           ORGANIZATION IS INDEXED                               IX1014.2
005600*           ACCESS MODE IS RANDOM                                 IX1014.2
005700*           RECORD KEY IS RAW-DATA-KEY.                           IX1014.2
005800     SELECT PRINT-FILE ASSIGN TO                                  IX1014.2
005900     XXXXX055.                                                    IX1014.2
006000     SELECT   IX-FS1 ASSIGN TO                                    IX1014.2
006100     XXXXP024                                                     IX1014.2
006200*    XXXXP044                                                     IX1014.2
006300     ORGANIZATION IS INDEXED                                      IX1014.2
006400     RECORD KEY IS IX-FS1-KEY                                     IX1014.2
006500     ACCESS MODE IS SEQUENTIAL.                                   IX1014.2
006600 DATA DIVISION.                                                   IX1014.2
006700 FILE SECTION.                                                    IX1014.2
006800*                                                                 IX1014.2
006900*FD  RAW-DATA.                                                    IX1014.2
007000*                                                                 IX1014.2
007100*01  RAW-DATA-SATZ.                                               IX1014.2
007200*    05  RAW-DATA-KEY        PIC X(6).                            IX1014.2
007300*    05  C-DATE              PIC 9(6).                            IX1014.2
007400*    05  C-TIME              PIC 9(8).                            IX1014.2
007500*    05  C-NO-OF-TESTS       PIC 99.                              IX1014.2
007600*    05  C-OK                PIC 999.                             IX1014.2
007700*    05  C-ALL               PIC 999.                             IX1014.2
007800*    05  C-FAIL              PIC 999.                             IX1014.2
007900*    05  C-DELETED           PIC 999.                             IX1014.2
008000*    05  C-INSPECT           PIC 999.                             IX1014.2
008100*    05  C-NOTE              PIC X(13).                           IX1014.2
008200*    05  C-INDENT            PIC X.                               IX1014.2
008300*    05  C-ABORT             PIC X(8).                            IX1014.2
008400 FD  PRINT-FILE.                                                  IX1014.2
008500 01  PRINT-REC PICTURE X(120).                                    IX1014.2
008600 01  DUMMY-RECORD PICTURE X(120).                                 IX1014.2
008700 FD  IX-FS1                                                       IX1014.2
008800*    LABEL RECORD IS STANDARD                                     IX1014.2
008900*    DATA RECORD IS IX-FS1R1-F-G-240                              IX1014.2
009000     BLOCK CONTAINS 1 RECORDS                                     IX1014.2
009100     RECORD CONTAINS 240 CHARACTERS.                              IX1014.2
009200 01  IX-FS1R1-F-G-240.                                            IX1014.2
009300     03 IX-FS1-WRK-120 PIC X(120).                                IX1014.2
009400     03 IX-FS1-GRP-120.                                           IX1014.2
009500     05 FILLER   PIC   X(8).                                      IX1014.2
009600     05 IX-FS1-KEY  PIC X(29).                                    IX1014.2
009700     05 FILLER PIC X(83).                                         IX1014.2
009800 WORKING-STORAGE SECTION.                                         IX1014.2
009900 01  GRP-0101.                                                    IX1014.2
010000     02 FILLER   PIC X(10)  VALUE "ABCDLKJXYZ".                   IX1014.2
010100     02 WRK-DU-09V00-001 PIC 9(9)  VALUE ZERO.                    IX1014.2
010200     02 FILLER  PIC X(10)  VALUE "ZIF,.$-+CD".                    IX1014.2
010300 01  FILE-RECORD-INFORMATION-REC.                                 IX1014.2
010400     03 FILE-RECORD-INFO-SKELETON.                                IX1014.2
010500        05 FILLER                 PICTURE X(48)       VALUE       IX1014.2
010600             "FILE=      ,RECORD=      /0,RECNO=000000,UPDT=00".  IX1014.2
010700        05 FILLER                 PICTURE X(46)       VALUE       IX1014.2
010800             ",ODO=0000,PGM=     ,LRECL=000000,BLKSIZ  =0000".    IX1014.2
010900        05 FILLER                 PICTURE X(26)       VALUE       IX1014.2
011000             ",LFIL=000000,ORG=  ,LBLR= ".                        IX1014.2
