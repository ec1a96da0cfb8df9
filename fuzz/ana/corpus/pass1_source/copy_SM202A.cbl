015300     "OFFICIAL COBOL COMPILER VALIDATION SYSTEM".                 SM2024.2
015400     02  FILLER                    PIC X(39)    VALUE SPACES.     SM2024.2
015500 01  CCVS-H-2A.                                                   SM2024.2
015600   02  FILLER                        PIC X(40)  VALUE SPACE.      SM2024.2
015700   02  FILLER                        PIC X(7)   VALUE "CCVS85 ".  SM2024.2
015800   02  FILLER                        PIC XXXX   VALUE             SM2024.2
015900     "4.2 ".                                                      SM2024.2
016000   02  FILLER                        PIC X(28)  VALUE             SM2024.2
016100            " COPY - NOT FOR DISTRIBUTION".                       SM2024.2
016200   02  FILLER                        PIC X(41)  VALUE SPACE.      SM2024.2
016300                                                                  SM2024.2
016400 01  CCVS-H-2B.                                                   SM2024.2
016500   02  FILLER                        PIC X(15)  VALUE             SM2024.2
016600            "TEST RESULT OF ".                                    SM2024.2
016700   02  TEST-ID                       PIC X(9).                    SM2024.2
016800   02  FILLER                        PIC X(4)   VALUE             SM2024.2
016900            " IN ".                                               SM2024.2
017000   02  FILLER                        PIC X(12)  VALUE             SM2024.2
017100     " HIGH       ".                                              SM2024.2
017200   02  FILLER                        PIC X(22)  VALUE             SM2024.2
017300            " LEVEL VALIDATION FOR ".                             SM2024.2
017400   02  FILLER                        PIC X(58)  VALUE             SM2024.2
017500     "ON-SITE VALIDATION, NATIONAL INSTITUTE OF STD & TECH.     ".SM2024.2
017600 01  CCVS-H-3.                                                    SM2024.2
017700     02  FILLER                      PIC X(34)  VALUE             SM2024.2
017800            " FOR OFFICIAL USE ONLY    ".                         SM2024.2
017900     02  FILLER                      PIC X(58)  VALUE             SM2024.2
018000     "COBOL 85 VERSION 4.2, Apr  1993 SSVG                      ".SM2024.2
018100     02  FILLER                      PIC X(28)  VALUE             SM2024.2
018200            "  COPYRIGHT   1985 ".                                SM2024.2
018300 01  CCVS-E-1.                                                    SM2024.2
018400     02 FILLER                       PIC X(52)  VALUE SPACE.      SM2024.2
018500     02 FILLER  PIC X(14) VALUE IS "END OF TEST-  ".              SM2024.2
018600     02 ID-AGAIN                     PIC X(9).                    SM2024.2
018700     02 FILLER                       PIC X(45)  VALUE SPACES.     SM2024.2
018800 01  CCVS-E-2.                                                    SM2024.2
018900     02  FILLER                      PIC X(31)  VALUE SPACE.      SM2024.2
019000     02  FILLER                      PIC X(21)  VALUE SPACE.      SM2024.2
019100     02 CCVS-E-2-2.                                               SM2024.2
042300*********************** COPY STATEMENT USED **********************SM2024.2
042400*                                                                 SM2024.2
042500*                                                      COPY K2SEA SM2024.2
042600*             REPLACING PARA-X BY PARA-2                          SM2024.2
042700*                       12345 BY PARA-3                           SM2024.2
042800*                       DUMMY-PASS BY PASS.                       SM2024.2
042900*                                                                 SM2024.2
043000******************** COPIED TEXT BEGINS BELOW ********************SM2024.2
043100                                                       COPY K2SEA SM2024.2
043200              REPLACING PARA-X BY PARA-2                          SM2024.2
043300                        12345 BY PARA-3                           SM2024.2
043400                        DUMMY-PASS BY PASS.                       SM2024.2
043500*********************** END OF COPIED TEXT ***********************SM2024.2
043600 COPY-A-15 SECTION.                                               SM2024.2
043700 COPY-DELETE-15.                                                  SM2024.2
043800     PERFORM  DE-LETE.                                            SM2024.2
043900 COPY-WRITE-15.                                                   SM2024.2
044000     MOVE     "COPY-TEST-15" TO PAR-NAME.                         SM2024.2
044100     PERFORM  PRINT-DETAIL.                                       SM2024.2
044200 COPY-PARA SECTION.                                               SM2024.2
044300 COPY-INIT-B.                                                     SM2024.2
044400     MOVE     "  BY LITERALS      " TO FEATURE.                   SM2024.2
044500 COPY-TEST-16.                                                    SM2024.2
044600                                                                  SM2024.2
044700                                                                  SM2024.2
044800                                                                  SM2024.2
044900                                                                  SM2024.2
045000                                                                  SM2024.2
045100*                                                                 SM2024.2
045200*********************** COPY STATEMENT USED **********************SM2024.2
045300*                                                                 SM2024.2
045400*                                                      COPY K2PRA SM2024.2
045500*             REPLACING FALSE-DATA-1 BY "TRUE "                   SM2024.2
045600*                       FALSE-DATA-2 BY " TWO$"                   SM2024.2
045700*                       FALSE-DATA-3 BY "+ 2 ="                   SM2024.2
045800*                       FALSE-DATA-4 BY 4.                        SM2024.2
045900*                                                                 SM2024.2
046000******************** COPIED TEXT BEGINS BELOW ********************SM2024.2
046100                                                       COPY K2PRA SM2024.2
045300*                                                                 SM2024.2
045400*                                                      COPY K2PRA SM2024.2
045500*             REPLACING FALSE-DATA-1 BY "TRUE "                   SM2024.2
045600*                       FALSE-DATA-2 BY " TWO$"                   SM2024.2
045700*                       FALSE-DATA-3 BY "+ 2 ="                   SM2024.2
045800*                       FALSE-DATA-4 BY 4.                        SM2024.2
045900*                                                                 SM2024.2
046000******************** COPIED TEXT BEGINS BELOW ********************SM2024.2
046100                                                       COPY K2PRA SM2024.2
046200              REPLACING FALSE-DATA-1 BY "TRUE "                   SM2024.2
046300                        FALSE-DATA-2 BY " TWO$"                   SM2024.2
046400                        FALSE-DATA-3 BY "+ 2 ="                   SM2024.2
046500                        FALSE-DATA-4 BY 4.                        SM2024.2
046600*********************** END OF COPIED TEXT ***********************SM2024.2
046700 COPY-DELETE-16.                                                  SM2024.2
046800     PERFORM  DE-LETE.                                            SM2024.2
046900 COPY-WRITE-16.                                                   SM2024.2
047000     IF COUNTER-16 IS EQUAL TO 0                                  SM2024.2
047100         PERFORM FAIL                                             SM2024.2
047200         GO TO COPY-WRITE-17                                      SM2024.2
047300     ELSE                                                         SM2024.2
047400         SUBTRACT 1 FROM COUNTER-16.                              SM2024.2
047500     IF       P-OR-F EQUAL TO "FAIL*"                             SM2024.2
047600              MOVE TOTAL-AREA TO COMPUTED-A                       SM2024.2
047700              MOVE "TRUE  TWO + 2 =    4" TO CORRECT-A.           SM2024.2
047800     MOVE     "COPY-TEST-16" TO PAR-NAME.                         SM2024.2
047900     PERFORM  PRINT-DETAIL.                                       SM2024.2
048000 COPY-INIT-17.                                                    SM2024.2
048100     MOVE     SPACE TO TOTAL-AREA.                                SM2024.2
048200 COPY-TEST-17.                                                    SM2024.2
048300                                                                  SM2024.2
048400                                                                  SM2024.2
048500                                                                  SM2024.2
048600                                                                  SM2024.2
048700                                                                  SM2024.2
048800*                                                                 SM2024.2
048900*********************** COPY STATEMENT USED **********************SM2024.2
049000*                                                                 SM2024.2
049100*                                                      COPY K2PRA SM2024.2
049200*             REPLACING FALSE-DATA-1 BY TRUE-Q-04 OF TRUE-Q-03    SM2024.2
049300*                                                 IN TRUE-Q-02    SM2024.2
049400*                       COPY-WRITE-16 BY COPY-WRITE-17            SM2024.2
049500*                       FALSE-DATA-2 BY " TWO FIVE "              SM2024.2
049600*                       FALSE-DATA-3 BY Z(2, 1, 1)                SM2024.2
049700*                       FALSE-DATA-4 BY +000004.99.               SM2024.2
049800*                                                                 SM2024.2
049900******************** COPIED TEXT BEGINS BELOW ********************SM2024.2
050000                                                       COPY K2PRA SM2024.2
050100              REPLACING FALSE-DATA-1 BY TRUE-Q-04 OF TRUE-Q-03    SM2024.2
050200                                                  IN TRUE-Q-02    SM2024.2
050300                        COPY-WRITE-16 BY COPY-WRITE-17            SM2024.2
050400                        FALSE-DATA-2 BY " TWO FIVE "              SM2024.2
050500                        FALSE-DATA-3 BY Z (2, 1, 1)               SM2024.2
050600                        FALSE-DATA-4 BY +000004.99.               SM2024.2
050700*********************** END OF COPIED TEXT ***********************SM2024.2
050800 COPY-DELETE-17.                                                  SM2024.2
050900     PERFORM  DE-LETE.                                            SM2024.2
051000 COPY-WRITE-17.                                                   SM2024.2
051100     IF       P-OR-F EQUAL TO "FAIL*"                             SM2024.2
051200              MOVE TOTAL-AREA TO COMPUTED-A                       SM2024.2
051300              MOVE "TRUE  TWO + 2 =    4" TO CORRECT-A.           SM2024.2
051400     MOVE     "COPY-TEST-17" TO PAR-NAME.                         SM2024.2
051500     PERFORM  PRINT-DETAIL.                                       SM2024.2
051600     CLOSE    TEST-FILE.                                          SM2024.2
051700     GO TO CCVS-EXIT.                                             SM2024.2
051800 READ-TEST-FILE.                                                  SM2024.2
051900     READ     TEST-FILE          AT END GO TO BAD-FILE.           SM2024.2
052000 BAD-FILE.                                                        SM2024.2
052100     PERFORM  FAIL.                                               SM2024.2
052200     MOVE     "BAD-FILE" TO PAR-NAME.                             SM2024.2
052300     MOVE     "EOF PREMATURELY FOUND" TO RE-MARK.                 SM2024.2
052400     PERFORM  PRINT-DETAIL.                                       SM2024.2
052500     CLOSE    TEST-FILE.                                          SM2024.2
052600     GO TO CCVS-EXIT.                                             SM2024.2
052700 CCVS-EXIT SECTION.                                               SM2024.2
052800 CCVS-999999.                                                     SM2024.2
052900     GO TO CLOSE-FILES.                                           SM2024.2
