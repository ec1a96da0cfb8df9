002500*    FILE-CONTROL AND I-O-CONTROL ENTRIES).                    *  SM1034.2
002600*    A SEQUENTIAL FILE IS PRODUCED WHICH IS READ AND CHECKED   *  SM1034.2
002700*    BY SM104A.                                                *  SM1034.2
002800*    THE MAXIMUM AND MINIMUM LENGTHS OF A LIBRARY TEXT WORD    *  SM1034.2
002900*    ARE ALSO TESTED.                                          *  SM1034.2
003000*                                                              *  SM1034.2
003100****************************************************************  SM1034.2
003200 SECURITY.                                                        SM1034.2
003300     COPY K3SNA.                                                  SM1034.2
003400 ENVIRONMENT DIVISION.                                            SM1034.2
003500 CONFIGURATION SECTION.                                           SM1034.2
003600                                                                  SM1034.2
003700                                                                  SM1034.2
003800                                                                  SM1034.2
003900                                                                  SM1034.2
004000                                                                  SM1034.2
004100*                                                                 SM1034.2
004200*********************** COPY STATEMENT USED **********************SM1034.2
004300*                                                                 SM1034.2
004400*SOURCE-COMPUTER.                                     COPY K3SCA  SM1034.2
004500*                                                                 SM1034.2
004600******************** COPIED TEXT BEGINS BELOW ********************SM1034.2
004700 SOURCE-COMPUTER.                                      COPY K3SCA.SM1034.2
004800*********************** END OF COPIED TEXT ***********************SM1034.2
004900                                                                  SM1034.2
005000                                                                  SM1034.2
005100                                                                  SM1034.2
005200                                                                  SM1034.2
005300                                                                  SM1034.2
005400*                                                                 SM1034.2
005500*********************** COPY STATEMENT USED **********************SM1034.2
005600*                                                                 SM1034.2
005700*OBJECT-COMPUTER.                                     COPY K3OCA  SM1034.2
005800*                                                                 SM1034.2
005900******************** COPIED TEXT BEGINS BELOW ********************SM1034.2
006000 OBJECT-COMPUTER.                                      COPY K3OCA.SM1034.2
006100*********************** END OF COPIED TEXT ***********************SM1034.2
006200                                                                  SM1034.2
006300                                                                  SM1034.2
003900                                                                  SM1034.2
004000                                                                  SM1034.2
004100*                                                                 SM1034.2
004200*********************** COPY STATEMENT USED **********************SM1034.2
004300*                                                                 SM1034.2
004400*SOURCE-COMPUTER.                                     COPY K3SCA  SM1034.2
004500*                                                                 SM1034.2
004600******************** COPIED TEXT BEGINS BELOW ********************SM1034.2
004700 SOURCE-COMPUTER.                                      COPY K3SCA.SM1034.2
004800*********************** END OF COPIED TEXT ***********************SM1034.2
004900                                                                  SM1034.2
005000                                                                  SM1034.2
005100                                                                  SM1034.2
005200                                                                  SM1034.2
005300                                                                  SM1034.2
005400*                                                                 SM1034.2
005500*********************** COPY STATEMENT USED **********************SM1034.2
005600*                                                                 SM1034.2
005700*OBJECT-COMPUTER.                                     COPY K3OCA  SM1034.2
005800*                                                                 SM1034.2
005900******************** COPIED TEXT BEGINS BELOW ********************SM1034.2
006000 OBJECT-COMPUTER.                                      COPY K3OCA.SM1034.2
006100*********************** END OF COPIED TEXT ***********************SM1034.2
006200                                                                  SM1034.2
006300                                                                  SM1034.2
006400                                                                  SM1034.2
006500                                                                  SM1034.2
006600                                                                  SM1034.2
006700*                                                                 SM1034.2
006800*********************** COPY STATEMENT USED **********************SM1034.2
006900*                                                                 SM1034.2
007000*SPECIAL-NAMES.                                       COPY K3SNA. SM1034.2
007100*                                                                 SM1034.2
007200******************** COPIED TEXT BEGINS BELOW ********************SM1034.2
007300 SPECIAL-NAMES.                                        COPY K3SNA.SM1034.2
007400*********************** END OF COPIED TEXT ***********************SM1034.2
007500 INPUT-OUTPUT SECTION.                                            SM1034.2
007600                                                                  SM1034.2
007700                                                                  SM1034.2
005200                                                                  SM1034.2
005300                                                                  SM1034.2
005400*                                                                 SM1034.2
005500*********************** COPY STATEMENT USED **********************SM1034.2
005600*                                                                 SM1034.2
005700*OBJECT-COMPUTER.                                     COPY K3OCA  SM1034.2
005800*                                                                 SM1034.2
005900******************** COPIED TEXT BEGINS BELOW ********************SM1034.2
006000 OBJECT-COMPUTER.                                      COPY K3OCA.SM1034.2
006100*********************** END OF COPIED TEXT ***********************SM1034.2
006200                                                                  SM1034.2
006300                                                                  SM1034.2
006400                                                                  SM1034.2
006500                                                                  SM1034.2
006600                                                                  SM1034.2
006700*                                                                 SM1034.2
006800*********************** COPY STATEMENT USED **********************SM1034.2
006900*                                                                 SM1034.2
007000*SPECIAL-NAMES.                                       COPY K3SNA. SM1034.2
007100*                                                                 SM1034.2
007200******************** COPIED TEXT BEGINS BELOW ********************SM1034.2
007300 SPECIAL-NAMES.                                        COPY K3SNA.SM1034.2
007400*********************** END OF COPIED TEXT ***********************SM1034.2
007500 INPUT-OUTPUT SECTION.                                            SM1034.2
007600                                                                  SM1034.2
007700                                                                  SM1034.2
007800                                                                  SM1034.2
007900                                                                  SM1034.2
008000                                                                  SM1034.2
008100*                                                                 SM1034.2
008200*********************** COPY STATEMENT USED **********************SM1034.2
008300*                                                                 SM1034.2
008400*FILE-CONTROL.                                        COPY K3FCA. SM1034.2
008500*                                                                 SM1034.2
008600******************** COPIED TEXT BEGINS BELOW ********************SM1034.2
008700 FILE-CONTROL.                                         COPY K3FCA.SM1034.2
008800*********************** END OF COPIED TEXT ***********************SM1034.2
008900                                                                  SM1034.2
009000                                                                  SM1034.2
006500                                                                  SM1034.2
006600                                                                  SM1034.2
006700*                                                                 SM1034.2
006800*********************** COPY STATEMENT USED **********************SM1034.2
006900*                                                                 SM1034.2
007000*SPECIAL-NAMES.                                       COPY K3SNA. SM1034.2
007100*                                                                 SM1034.2
007200******************** COPIED TEXT BEGINS BELOW ********************SM1034.2
007300 SPECIAL-NAMES.                                        COPY K3SNA.SM1034.2
007400*********************** END OF COPIED TEXT ***********************SM1034.2
007500 INPUT-OUTPUT SECTION.                                            SM1034.2
007600                                                                  SM1034.2
007700                                                                  SM1034.2
007800                                                                  SM1034.2
007900                                                                  SM1034.2
008000                                                                  SM1034.2
008100*                                                                 SM1034.2
008200*********************** COPY STATEMENT USED **********************SM1034.2
008300*                                                                 SM1034.2
008400*FILE-CONTROL.                                        COPY K3FCA. SM1034.2
008500*                                                                 SM1034.2
008600******************** COPIED TEXT BEGINS BELOW ********************SM1034.2
008700 FILE-CONTROL.                                         COPY K3FCA.SM1034.2
008800*********************** END OF COPIED TEXT ***********************SM1034.2
008900                                                                  SM1034.2
009000                                                                  SM1034.2
009100                                                                  SM1034.2
009200                                                                  SM1034.2
009300                                                                  SM1034.2
009400*                                                                 SM1034.2
009500*********************** COPY STATEMENT USED **********************SM1034.2
009600*                                                                 SM1034.2
009700*I-O-CONTROL                                          COPY K3IOA  SM1034.2
009800*                                                                 SM1034.2
009900******************** COPIED TEXT BEGINS BELOW ********************SM1034.2
010000 I-O-CONTROL.                                          COPY K3IOA.SM1034.2
010100*********************** END OF COPIED TEXT ***********************SM1034.2
010200 DATA DIVISION.                                                   SM1034.2
010300 FILE SECTION.                                                    SM1034.2
