000100 IDENTIFICATION DIVISION.                                         IX1214.2
000200 PROGRAM-ID.                                                      IX1214.2
000300     IX121A.                                                      IX1214.2
000400****************************************************************  IX1214.2
000500*                                                              *  IX1214.2
000600*    VALIDATION FOR:-                                          *  IX1214.2
000700*                                                              *  IX1214.2
000800*    "ON-SITE VALIDATION, NATIONAL INSTITUTE OF STD & TECH.     ".IX1214.2
000900*                                                              *  IX1214.2
001000*    "COBOL 85 VERSION 4.2, Apr  1993 SSVG                      ".IX1214.2
001100*                                                              *  IX1214.2
001200****************************************************************  IX1214.2
001300*                                                                 IX1214.2
001400*    1.  THE  ROUTINE  CREATES  THE  MASS  STORAGE  FILE  IX-VS2  IX1214.2
001500*        CONTAINING  50  RECORDS. EACH BLOCK CONTAINS 2 RECORDS,  IX1214.2
001600*        EACH  RECORD  CONTAINS  240 CHARACTERS, ORGANIZATION IS  IX1214.2
001700*        INDEXED,  ACCESS  IS SEQUENTIAL. THEN THE FILE IS OPENED IX1214.2
001800*        AS I-O AND IT IS ATTEMTED TO REWRITE A RECORD WITH A     IX1214.2
001900*        WRONG RECORD LENGTH.  THE RECORD REWRITTEN IS LONGER     IX1214.2
002000*        THAN THE RECORD READ.                                    IX1214.2
002100*                                                                 IX1214.2
002200*    NOTE: THIS PROGRAM IS A SUPPLEMENT TO PROGRAM IX112A, WHICH  IX1214.2
002300*        REWRITES A RECORD SHORTER THAN THE RECORD READ.          IX1214.2
002400*                                                                 IX1214.2
002500*    2. THE ROUTINE READS THE CREATED FILE, VERIFIES IT AND       IX1214.2
002600*       CHECKS THE FILE STATUS CODE:                              IX1214.2
002700*           44  -  AFTER REWRITE   (WITH WRONG RECORD LENGTH)     IX1214.2
002800*                                                                 IX1214.2
002900*    3. X-CARDS USED IN THIS PROGRAM:                             IX1214.2
003000*                                                                 IX1214.2
003100*                 XXXXX024                                        IX1214.2
003200*                 XXXXX055.                                       IX1214.2
003300*                 XXXXX062.                                       IX1214.2
003400*                 XXXXX082.                                       IX1214.2
003500*                 XXXXX083.                                       IX1214.2
003600*                 XXXXX084                                        IX1214.2
003700*                                                                 IX1214.2
003800*                                                                 IX1214.2
003900 ENVIRONMENT DIVISION.                                            IX1214.2
004000 CONFIGURATION SECTION.                                           IX1214.2
004100 SOURCE-COMPUTER.                                                 IX1214.2
004200     XXXXX082.                                                    IX1214.2
004300 OBJECT-COMPUTER.                                                 IX1214.2
004400     XXXXX083.                                                    IX1214.2
004500 INPUT-OUTPUT SECTION.                                            IX1214.2
004600 FILE-CONTROL.                                                    IX1214.2
004700*    SELECT RAW-DATA   ASSIGN TO                                  IX1214.2
004800*    XXXXX062                                                     IX1214.2
004900*           ORGANIZATION IS INDEXED                               IX1214.2
005000*           ACCESS MODE IS RANDOM                                 IX1214.2
005100*           RECORD KEY IS RAW-DATA-KEY.                           IX1214.2
005200*                                                                 IX1214.2
005300     SELECT PRINT-FILE ASSIGN TO                                  IX1214.2
005400     XXXXX055.                                                    IX1214.2
005500*                                                                 IX1214.2
005600     SELECT IX-VS2 ASSIGN                                         IX1214.2
005700     XXXXX024                                                     IX1214.2
005800     ORGANIZATION IS INDEXED                                      IX1214.2
005900     ACCESS MODE IS SEQUENTIAL                                    IX1214.2
006000     RECORD KEY IS IX-VS2-KEY                                     IX1214.2
006100     FILE STATUS IS IX-VS2-STATUS.                                IX1214.2
006200                                                                  IX1214.2
006300 DATA DIVISION.                                                   IX1214.2
006400                                                                  IX1214.2
006500 FILE SECTION.                                                    IX1214.2
006600*                                                                 IX1214.2
006700*FD  RAW-DATA.                                                    IX1214.2
006800*                                                                 IX1214.2
006900*01  RAW-DATA-SATZ.                                               IX1214.2
007000*    05  RAW-DATA-KEY        PIC X(6).                            IX1214.2
007100*    05  C-DATE              PIC 9(6).                            IX1214.2
007200*    05  C-TIME              PIC 9(8).                            IX1214.2
007300*    05  C-NO-OF-TESTS       PIC 99.                              IX1214.2
007400*    05  C-OK                PIC 999.                             IX1214.2
007500*    05  C-ALL               PIC 999.                             IX1214.2
007600*    05  C-FAIL              PIC 999.                             IX1214.2
007700*    05  C-DELETED           PIC 999.                             IX1214.2
007800*    05  C-INSPECT           PIC 999.                             IX1214.2
007900*    05  C-NOTE              PIC X(13).                           IX1214.2
008000*    05  C-INDENT            PIC X.                               IX1214.2
008100*    05  C-ABORT             PIC X(8).                            IX1214.2
008200                                                                  IX1214.2
008300 FD  PRINT-FILE.                                                  IX1214.2
008400                                                                  IX1214.2
008500 01  PRINT-REC               PIC X(120).                          IX1214.2
008600                                                                  IX1214.2
008700 01  DUMMY-RECORD            PIC X(120).                          IX1214.2
008800                                                                  IX1214.2
008900 FD  IX-VS2                                                       IX1214.2
009000*       DATA RECORDS IX-VS2R1-F-G-240 IX-VS2R1-F-G-200            IX1214.2
009100*                                     IX-VS2R1-F-G-280            IX1214.2
009200*       LABEL RECORD STANDARD                                     IX1214.2
009300        RECORD 200 TO 280                                         IX1214.2
009400        BLOCK CONTAINS 2 RECORDS.                                 IX1214.2
009500                                                                  IX1214.2
009600 01  IX-VS2R1-F-G-240.                                            IX1214.2
009700     05  IX-VS2-REC-120      PIC X(120).                          IX1214.2
009800     05  IX-VS2-REC-120-240.                                      IX1214.2
009900         10  FILLER          PIC X(8).                            IX1214.2
010000         10  IX-VS2-KEY      PIC X(29).                           IX1214.2
010100         10  FILLER          PIC X(9).                            IX1214.2
010200         10  IX-VS2-ALTER-KEY  PIC X(29).                         IX1214.2
010300         10  FILLER            PIC X(45).                         IX1214.2
010400                                                                  IX1214.2
010500 01  IX-VS2R1-F-G-200.                                            IX1214.2
010600     05  IX-VS2-REC-SHORT    PIC X(120).                          IX1214.2
010700     05  IX-VS2-REC-120-200  PIC X(80).                           IX1214.2
010800                                                                  IX1214.2
010900 01  IX-VS2R1-F-G-280.                                            IX1214.2
011000     05  IX-VS2-REC-LONG     PIC X(120).                          IX1214.2
