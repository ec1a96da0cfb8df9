012500     "OFFICIAL COBOL COMPILER VALIDATION SYSTEM".                 SM2044.2
012600     02  FILLER                    PIC X(39)    VALUE SPACES.     SM2044.2
012700 01  CCVS-H-2A.                                                   SM2044.2
012800   02  FILLER                        PIC X(40)  VALUE SPACE.      SM2044.2
012900   02  FILLER                        PIC X(7)   VALUE "CCVS85 ".  SM2044.2
013000   02  FILLER                        PIC XXXX   VALUE             SM2044.2
013100     "4.2 ".                                                      SM2044.2
013200   02  FILLER                        PIC X(28)  VALUE             SM2044.2
013300            " COPY - NOT FOR DISTRIBUTION".                       SM2044.2
013400   02  FILLER                        PIC X(41)  VALUE SPACE.      SM2044.2
013500                                                                  SM2044.2
013600 01  CCVS-H-2B.                                                   SM2044.2
013700   02  FILLER                        PIC X(15)  VALUE             SM2044.2
013800            "TEST RESULT OF ".                                    SM2044.2
013900   02  TEST-ID                       PIC X(9).                    SM2044.2
014000   02  FILLER                        PIC X(4)   VALUE             SM2044.2
014100            " IN ".                                               SM2044.2
014200   02  FILLER                        PIC X(12)  VALUE             SM2044.2
014300     " HIGH       ".                                              SM2044.2
014400   02  FILLER                        PIC X(22)  VALUE             SM2044.2
014500            " LEVEL VALIDATION FOR ".                             SM2044.2
014600   02  FILLER                        PIC X(58)  VALUE             SM2044.2
014700     "ON-SITE VALIDATION, NATIONAL INSTITUTE OF STD & TECH.     ".SM2044.2
014800 01  CCVS-H-3.                                                    SM2044.2
014900     02  FILLER                      PIC X(34)  VALUE             SM2044.2
015000            " FOR OFFICIAL USE ONLY    ".                         SM2044.2
015100     02  FILLER                      PIC X(58)  VALUE             SM2044.2
015200     "COBOL 85 VERSION 4.2, Apr  1993 SSVG                      ".SM2044.2
015300     02  FILLER                      PIC X(28)  VALUE             SM2044.2
015400            "  COPYRIGHT   1985 ".                                SM2044.2
015500 01  CCVS-E-1.                                                    SM2044.2
015600     02 FILLER                       PIC X(52)  VALUE SPACE.      SM2044.2
015700     02 FILLER  PIC X(14) VALUE IS "END OF TEST-  ".              SM2044.2
015800     02 ID-AGAIN                     PIC X(9).                    SM2044.2
015900     02 FILLER                       PIC X(45)  VALUE SPACES.     SM2044.2
016000 01  CCVS-E-2.                                                    SM2044.2
016100     02  FILLER                      PIC X(31)  VALUE SPACE.      SM2044.2
016200     02  FILLER                      PIC X(21)  VALUE SPACE.      SM2044.2
016300     02 CCVS-E-2-2.                                               SM2044.2
