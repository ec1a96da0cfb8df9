000100 IDENTIFICATION DIVISION.                                         IC2274.2
000200 PROGRAM-ID.                                                      IC2274.2
000300     IC227A.                                                      IC2274.2
000400****************************************************************  IC2274.2
000500*                                                              *  IC2274.2
000600*    VALIDATION FOR:-                                          *  IC2274.2
000700*                                                              *  IC2274.2
000800*    "ON-SITE VALIDATION, NATIONAL INSTITUTE OF STD & TECH.     ".IC2274.2
000900*                                                              *  IC2274.2
001000*    "COBOL 85 VERSION 4.2, Apr  1993 SSVG                      ".IC2274.2
001100*                                                              *  IC2274.2
001200****************************************************************  IC2274.2
001300*                                                              *  IC2274.2
001400*      X-CARDS USED BY THIS PROGRAM ARE :-                     *  IC2274.2
001500*                                                              *  IC2274.2
001600*            X-55   SYSTEM PRINTER                             *  IC2274.2
001700*            X-82   SOURCE-COMPUTER                            *  IC2274.2
001800*            X-83   OBJECT-COMPUTER.                           *  IC2274.2
001900*                                                              *  IC2274.2
002000****************************************************************  IC2274.2
002100*                                                              *  IC2274.2
002200*    PROGRAMS IC227A AND IC227A-1 TEST LEVEL 2 LANGUAGE        *  IC2274.2
002300*    ELEMENTS FROM THE INTER-PROGRAM COMMUNICATION MODULE.     *  IC2274.2
002400*    THE PARTICULAR ELEMENTS TESTED ARE:                       *  IC2274.2
002500*        THE "EXTERNAL" CLAUSE IN THE FILE DESCRIPTION ENTRY   *  IC2274.2
002600*                                                              *  IC2274.2
002700*    ALTHOUGH IC227A AND IC227A-1 ARE SEPARATELY COMPILED      *  IC2274.2
002800*    PROGRAMS, BOTH ARE INTENDED TO BE COMPILED BY THE SAME    *  IC2274.2
002900*    INVOCATION OF THE COMPILER, IN ORDER TO TEST STREAM       *  IC2274.2
003000*    COMPILATION AND RECOGNITION OF THE END PROGRAM HEADER.    *  IC2274.2
003100*                                                              *  IC2274.2
003200*    THE STRUCTURE OF THE SOURCE FILE IS:                         IC2274.2
003300*                                                              *  IC2274.2
003400*    IDENTIFICATION DIVISION.                                  *  IC2274.2
003500*    PROGRAM-ID.  IC227A.                                      *  IC2274.2
003600*              .                                               *  IC2274.2
003700*              .                                               *  IC2274.2
003800*              .                                               *  IC2274.2
003900*    END PROGRAM IC227A.                                       *  IC2274.2
004000*    IDENTIFICATION DIVISION.                                  *  IC2274.2
004100*    PROGRAM-ID.  IC227A-1.                                    *  IC2274.2
004200*              .                                               *  IC2274.2
004300*              .                                               *  IC2274.2
004400*              .                                               *  IC2274.2
004500*    END PROGRAM IC227A-1.                                     *  IC2274.2
004600*                                                              *  IC2274.2
004700****************************************************************  IC2274.2
004800*                                                                 IC2274.2
004900 ENVIRONMENT DIVISION.                                            IC2274.2
005000 CONFIGURATION SECTION.                                           IC2274.2
005100 SOURCE-COMPUTER.                                                 IC2274.2
005200     XXXXX082.                                                    IC2274.2
005300 OBJECT-COMPUTER.                                                 IC2274.2
005400     XXXXX083.                                                    IC2274.2
005500*                                                                 IC2274.2
005600 INPUT-OUTPUT SECTION.                                            IC2274.2
005700 FILE-CONTROL.                                                    IC2274.2
005800     SELECT PRINT-FILE ASSIGN TO                                  IC2274.2
005900     XXXXX055.                                                    IC2274.2
006000*                                                                 IC2274.2
006100     SELECT EXTERNAL-FILE ASSIGN TO                               IC2274.2
006200     XXXXX014                                                     IC2274.2
006300     FILE STATUS IS EXTERNAL-FILE-FS.                             IC2274.2
006400*                                                                 IC2274.2
006500 DATA DIVISION.                                                   IC2274.2
006600 FILE SECTION.                                                    IC2274.2
006700 FD  PRINT-FILE.                                                  IC2274.2
006800 01  PRINT-REC PICTURE X(120).                                    IC2274.2
006900 01  DUMMY-RECORD PICTURE X(120).                                 IC2274.2
007000*                                                                 IC2274.2
007100 FD  EXTERNAL-FILE                                                IC2274.2
007200         IS EXTERNAL                                              IC2274.2
007300         RECORD CONTAINS 18 CHARACTERS.                           IC2274.2
007400 01  EXTERNAL-FILE-RECORD.                                        IC2274.2
007500     03  EXT-DATA-1              PIC X(2).                        IC2274.2
007600     03  EXT-DATA-2              PIC X(6).                        IC2274.2
007700     03  EXT-DATA-3              PIC 9(6).                        IC2274.2
007800     03  EXT-DATA-4              PIC 9(4).                        IC2274.2
007900*                                                                 IC2274.2
008000 WORKING-STORAGE SECTION.                                         IC2274.2
008100*                                                                 IC2274.2
008200***************************************************************   IC2274.2
008300*                                                             *   IC2274.2
008400*    WORKING-STORAGE DATA ITEMS SPECIFIC TO THIS TEST SUITE   *   IC2274.2
008500*                                                             *   IC2274.2
008600***************************************************************   IC2274.2
008700*                                                                 IC2274.2
008800 01  EXTERNAL-RECORD-HOLD.                                        IC2274.2
008900     03  WSE-DATA-1              PIC X(2).                        IC2274.2
009000     03  WSE-DATA-2              PIC X(6).                        IC2274.2
009100     03  WSE-DATA-3              PIC 9(6).                        IC2274.2
009200     03  WSE-DATA-4              PIC 9(4).                        IC2274.2
009300*                                                                 IC2274.2
009400 01  EXTERNAL-RECORD-WORK.                                        IC2274.2
009500     03  WRK-DATA-1              PIC X(2).                        IC2274.2
009600     03  WRK-DATA-2              PIC X(6).                        IC2274.2
009700     03  WRK-DATA-3              PIC 9(6).                        IC2274.2
009800     03  WRK-DATA-4              PIC 9(4).                        IC2274.2
009900*                                                                 IC2274.2
010000 01  EXTERNAL-FILE-FS            PIC XX.                          IC2274.2
010100 01  F-S-PARAM                   PIC XX.                          IC2274.2
010200 01  ACTION-CODE                 PIC 99.                          IC2274.2
010300 77  ID1 PICTURE X(8) VALUE "IC227A-1".                           IC2274.2
010400*                                                                 IC2274.2
010500***************************************************************   IC2274.2
010600*                                                             *   IC2274.2
010700*    WORKING-STORAGE DATA ITEMS USED BY THE CCVS              *   IC2274.2
010800*                                                             *   IC2274.2
010900***************************************************************   IC2274.2
011000*                                                                 IC2274.2
