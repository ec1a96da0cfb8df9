005000                                                                  SM1054.2
005100                                                                  SM1054.2
005200*                                                                 SM1054.2
005300*********************** COPY STATEMENT USED **********************SM1054.2
005400*                                                                 SM1054.2
005500*SD  SORTFILE-1E                                      COPY K5SDA. SM1054.2
005600*                                                                 SM1054.2
005700******************** COPIED TEXT BEGINS BELOW ********************SM1054.2
005800 SD  SORTFILE-1E                                       COPY K5SDA.SM1054.2
005900*********************** END OF COPIED TEXT ***********************SM1054.2
006000                                                                  SM1054.2
006100                                                                  SM1054.2
006200                                                                  SM1054.2
006300                                                                  SM1054.2
006400                                                                  SM1054.2
006500 01  S-RECORD.                                                    SM1054.2
006600*                                                                 SM1054.2
006700*********************** COPY STATEMENT USED **********************SM1054.2
006800*                                                                 SM1054.2
006900*                                                     COPY K501A. SM1054.2
007000*                                                                 SM1054.2
007100******************** COPIED TEXT BEGINS BELOW ********************SM1054.2
007200                                                       COPY K501A.SM1054.2
007300*********************** END OF COPIED TEXT ***********************SM1054.2
007400 FD  SORTOUT-1E                                                   SM1054.2
007500     BLOCK CONTAINS 10 RECORDS                                    SM1054.2
007600     LABEL RECORDS ARE STANDARD                                   SM1054.2
007700*    VALUE OF                                                     SM1054.2
007800*    XXXXX074                                                     SM1054.2
007900*    IS                                                           SM1054.2
008000*    XXXXX075                                                     SM1054.2
008100*    XXXXX069                                                     SM1054.2
008200     DATA RECORD SORTED.                                          SM1054.2
008300 01  SORTED PICTURE X(120).                                       SM1054.2
008400 WORKING-STORAGE SECTION.                                         SM1054.2
008500 77  C0 PICTURE 9 VALUE 0.                                        SM1054.2
008600 77  C1 PICTURE 9 VALUE 1.                                        SM1054.2
008700 77  C2 PICTURE 9 VALUE 2.                                        SM1054.2
008800 77  C6 PICTURE 9 VALUE 6.                                        SM1054.2
006400                                                                  SM1054.2
006500 01  S-RECORD.                                                    SM1054.2
006600*                                                                 SM1054.2
006700*********************** COPY STATEMENT USED **********************SM1054.2
006800*                                                                 SM1054.2
006900*                                                     COPY K501A. SM1054.2
007000*                                                                 SM1054.2
007100******************** COPIED TEXT BEGINS BELOW ********************SM1054.2
007200                                                       COPY K501A.SM1054.2
007300*********************** END OF COPIED TEXT ***********************SM1054.2
007400 FD  SORTOUT-1E                                                   SM1054.2
007500     BLOCK CONTAINS 10 RECORDS                                    SM1054.2
007600     LABEL RECORDS ARE STANDARD                                   SM1054.2
007700*    VALUE OF                                                     SM1054.2
007800*    XXXXX074                                                     SM1054.2
007900*    IS                                                           SM1054.2
008000*    XXXXX075                                                     SM1054.2
008100*    XXXXX069                                                     SM1054.2
008200     DATA RECORD SORTED.                                          SM1054.2
008300 01  SORTED PICTURE X(120).                                       SM1054.2
008400 WORKING-STORAGE SECTION.                                         SM1054.2
008500 77  C0 PICTURE 9 VALUE 0.                                        SM1054.2
008600 77  C1 PICTURE 9 VALUE 1.                                        SM1054.2
008700 77  C2 PICTURE 9 VALUE 2.                                        SM1054.2
008800 77  C6 PICTURE 9 VALUE 6.                                        SM1054.2
008900 77  C3 PICTURE 9 VALUE 3.                                        SM1054.2
009000 01  WKEYS-GROUP.                                                 SM1054.2
009100     02  WKEY-1  PICTURE 9.                                       SM1054.2
009200     02  WKEY-2  PICTURE 99.                                      SM1054.2
009300     02  WKEY-3  PICTURE 999.                                     SM1054.2
009400     02  WKEY-4  PICTURE 9999.                                    SM1054.2
009500     02  WKEY-5 PICTURE 9(5).                                     SM1054.2
009600 01  WKEYS-RDF REDEFINES WKEYS-GROUP PICTURE 9(15).               SM1054.2
009700 01  TEST-RESULTS.                                                SM1054.2
009800     02 FILLER                   PIC X      VALUE SPACE.          SM1054.2
009900     02 FEATURE                  PIC X(20)  VALUE SPACE.          SM1054.2
010000     02 FILLER                   PIC X      VALUE SPACE.          SM1054.2
010100     02 P-OR-F                   PIC X(5)   VALUE SPACE.          SM1054.2
010200     02 FILLER                   PIC X      VALUE SPACE.          SM1054.2
016000 01  CCVS-H-1.                                                    SM1054.2
016100     02  FILLER                    PIC X(39)    VALUE SPACES.     SM1054.2
016200     02  FILLER                    PIC X(42)    VALUE             SM1054.2
016300     "OFFICIAL COBOL COMPILER VALIDATION SYSTEM".                 SM1054.2
016400     02  FILLER                    PIC X(39)    VALUE SPACES.     SM1054.2
016500 01  CCVS-H-2A.                                                   SM1054.2
016600   02  FILLER                        PIC X(41)  VALUE SPACE.      SM1054.2
016700   02  FILLER                        PIC X(39)  VALUE             SM1054.2
016800            "CCVS85  NCC COPY - NOT FOR DISTRIBUTION".            SM1054.2
016900   02  FILLER                        PIC X(40)  VALUE SPACE.      SM1054.2
017000                                                                  SM1054.2
017100 01  CCVS-H-2B.                                                   SM1054.2
017200   02  FILLER                        PIC X(15)  VALUE             SM1054.2
017300            "TEST RESULT OF ".                                    SM1054.2
017400   02  TEST-ID                       PIC X(9).                    SM1054.2
017500   02  FILLER                        PIC X(4)   VALUE             SM1054.2
017600            " IN ".                                               SM1054.2
017700   02  FILLER                        PIC X(12)  VALUE             SM1054.2
017800     " HIGH       ".                                              SM1054.2
017900   02  FILLER                        PIC X(22)  VALUE             SM1054.2
018000            " LEVEL VALIDATION FOR ".                             SM1054.2
018100   02  FILLER                        PIC X(58)  VALUE             SM1054.2
018200     "ON-SITE VALIDATION, NATIONAL INSTITUTE OF STD & TECH.     ".SM1054.2
018300 01  CCVS-H-3.                                                    SM1054.2
018400     02  FILLER                      PIC X(34)  VALUE             SM1054.2
018500            " FOR OFFICIAL USE ONLY    ".                         SM1054.2
018600     02  FILLER                      PIC X(58)  VALUE             SM1054.2
018700     "COBOL 85 VERSION 4.2, Apr  1993 SSVG                      ".SM1054.2
018800     02  FILLER                      PIC X(28)  VALUE             SM1054.2
018900            "  COPYRIGHT   1985 ".                                SM1054.2
019000 01  CCVS-E-1.                                                    SM1054.2
019100     02 FILLER                       PIC X(52)  VALUE SPACE.      SM1054.2
019200     02 FILLER  PIC X(14) VALUE IS "END OF TEST-  ".              SM1054.2
019300     02 ID-AGAIN                     PIC X(9).                    SM1054.2
019400     02 FILLER                       PIC X(45)  VALUE             SM1054.2
019500            " NTIS DISTRIBUTION COBOL 85".                        SM1054.2
019600 01  CCVS-E-2.                                                    SM1054.2
019700     02  FILLER                      PIC X(31)  VALUE SPACE.      SM1054.2
019800     02  FILLER                      PIC X(21)  VALUE SPACE.      SM1054.2
