014000     "OFFICIAL COBOL COMPILER VALIDATION SYSTEM".                 SM2064.2
014100     02  FILLER                    PIC X(39)    VALUE SPACES.     SM2064.2
014200 01  CCVS-H-2A.                                                   SM2064.2
014300   02  FILLER                        PIC X(40)  VALUE SPACE.      SM2064.2
014400   02  FILLER                        PIC X(7)   VALUE "CCVS85 ".  SM2064.2
014500   02  FILLER                        PIC XXXX   VALUE             SM2064.2
014600     "4.2 ".                                                      SM2064.2
014700   02  FILLER                        PIC X(28)  VALUE             SM2064.2
014800            " COPY - NOT FOR DISTRIBUTION".                       SM2064.2
014900   02  FILLER                        PIC X(41)  VALUE SPACE.      SM2064.2
015000                                                                  SM2064.2
015100 01  CCVS-H-2B.                                                   SM2064.2
015200   02  FILLER                        PIC X(15)  VALUE             SM2064.2
015300            "TEST RESULT OF ".                                    SM2064.2
015400   02  TEST-ID                       PIC X(9).                    SM2064.2
015500   02  FILLER                        PIC X(4)   VALUE             SM2064.2
015600            " IN ".                                               SM2064.2
015700   02  FILLER                        PIC X(12)  VALUE             SM2064.2
015800     " HIGH       ".                                              SM2064.2
015900   02  FILLER                        PIC X(22)  VALUE             SM2064.2
016000            " LEVEL VALIDATION FOR ".                             SM2064.2
016100   02  FILLER                        PIC X(58)  VALUE             SM2064.2
016200     "ON-SITE VALIDATION, NATIONAL INSTITUTE OF STD & TECH.     ".SM2064.2
016300 01  CCVS-H-3.                                                    SM2064.2
016400     02  FILLER                      PIC X(34)  VALUE             SM2064.2
016500            " FOR OFFICIAL USE ONLY    ".                         SM2064.2
016600     02  FILLER                      PIC X(58)  VALUE             SM2064.2
016700     "COBOL 85 VERSION 4.2, Apr  1993 SSVG                      ".SM2064.2
016800     02  FILLER                      PIC X(28)  VALUE             SM2064.2
016900            "  COPYRIGHT   1985 ".                                SM2064.2
017000 01  CCVS-E-1.                                                    SM2064.2
017100     02 FILLER                       PIC X(52)  VALUE SPACE.      SM2064.2
017200     02 FILLER  PIC X(14) VALUE IS "END OF TEST-  ".              SM2064.2
017300     02 ID-AGAIN                     PIC X(9).                    SM2064.2
017400     02 FILLER                       PIC X(45)  VALUE SPACES.     SM2064.2
017500 01  CCVS-E-2.                                                    SM2064.2
017600     02  FILLER                      PIC X(31)  VALUE SPACE.      SM2064.2
017700     02  FILLER                      PIC X(21)  VALUE SPACE.      SM2064.2
017800     02 CCVS-E-2-2.                                               SM2064.2
033000 SECT-SM206-0001 SECTION.                                         SM2064.2
033100*                                                                 SM2064.2
033200*********************** COPY STATEMENT USED **********************SM2064.2
033300*                                                                 SM2064.2
033400*    COPY                                                    KP001SM2064.2
033500*            REPLACING ==PERFORM FAIL. == BY ====.                SM2064.2
033600*                                                                 SM2064.2
033700******************** COPIED TEXT BEGINS BELOW ********************SM2064.2
033800     COPY                                                    KP001SM2064.2
033900             REPLACING ==PERFORM FAIL. == BY ====.                SM2064.2
034000*********************** END OF COPIED TEXT ***********************SM2064.2
034100 SECT-SM206-0002 SECTION.                                         SM2064.2
034200 PST-INIT-002.                                                    SM2064.2
034300     MOVE   +00005 TO WRK-DS-05V00-O005-001 OF GRP-002 (1).       SM2064.2
034400     MOVE   +000000005 TO WRK-DS-09V00-901.                       SM2064.2
034500 PST-TEST-002.                                                    SM2064.2
034600*    THIS TEST EXERCISES THE REPLACING PHRASE BY REPLACING        SM2064.2
034700*    PSEUDO-TEXT BY AN IDENTIFIER.                                SM2064.2
034800     MOVE    "PSEUDO-TEXT/IDENTIFR" TO FEATURE.                   SM2064.2
034900*                                                                 SM2064.2
035000*********************** COPY STATEMENT USED **********************SM2064.2
035100*                                                                 SM2064.2
035200*    COPY                                                    KP002SM2064.2
035300*            REPLACING == WRK-DS-09V00-901                        SM2064.2
035400*                         SUBTRACT 1 FROM                         SM2064.2
035500*                         WRK-DS-05V00-O005-001 IN GRP-002 (1)==  SM2064.2
035600*            BY       WRK-DS-05V00-O005-001 IN WRK-XN-00050-0005  SM2064.2
035700*-(COL 7)          F-001 IN GRP-006 IN GRP-004 IN GRP-002 IN GRP-0SM2064.2
035800*-(COL 7)              01 (1).                                    SM2064.2
035900*                                                                 SM2064.2
036000******************** COPIED TEXT BEGINS BELOW ********************SM2064.2
036100     COPY                                                    KP002SM2064.2
036200             REPLACING == WRK-DS-09V00-901                        SM2064.2
036300                          SUBTRACT 1 FROM                         SM2064.2
036400                          WRK-DS-05V00-O005-001 IN GRP-002 (1)==  SM2064.2
036500             BY         WRK-DS-05V00-O005-001 IN WRK-XN-00050-O005SM2064.2
036600-                  F-001 IN GRP-006 IN GRP-004 IN GRP-002 IN GRP-0SM2064.2
036700-                      01 (1).                                    SM2064.2
036800*********************** END OF COPIED TEXT ***********************SM2064.2
035300*            REPLACING == WRK-DS-09V00-901                        SM2064.2
035400*                         SUBTRACT 1 FROM                         SM2064.2
035500*                         WRK-DS-05V00-O005-001 IN GRP-002 (1)==  SM2064.2
035600*            BY       WRK-DS-05V00-O005-001 IN WRK-XN-00050-0005  SM2064.2
035700*-(COL 7)          F-001 IN GRP-006 IN GRP-004 IN GRP-002 IN GRP-0SM2064.2
035800*-(COL 7)              01 (1).                                    SM2064.2
035900*                                                                 SM2064.2
036000******************** COPIED TEXT BEGINS BELOW ********************SM2064.2
036100     COPY                                                    KP002SM2064.2
036200             REPLACING == WRK-DS-09V00-901                        SM2064.2
036300                          SUBTRACT 1 FROM                         SM2064.2
036400                          WRK-DS-05V00-O005-001 IN GRP-002 (1)==  SM2064.2
036500             BY         WRK-DS-05V00-O005-001 IN WRK-XN-00050-O005SM2064.2
036600-                  F-001 IN GRP-006 IN GRP-004 IN GRP-002 IN GRP-0SM2064.2
036700-                      01 (1).                                    SM2064.2
036800*********************** END OF COPIED TEXT ***********************SM2064.2
036900     MOVE    "PST-TEST-002" TO PAR-NAME.                          SM2064.2
037000     MOVE    01 TO REC-CT.                                        SM2064.2
037100     IF      WRK-DS-05V00-O005-001 OF GRP-002 (1) EQUAL TO +6     SM2064.2
037200             PERFORM PASS                                         SM2064.2
037300             ELSE                                                 SM2064.2
037400             MOVE +6 TO CORRECT-18V0                              SM2064.2
037500             MOVE WRK-DS-05V00-O005-001 OF GRP-002 (1) TO         SM2064.2
037600                 COMPUTED-18V0                                    SM2064.2
037700             PERFORM FAIL.                                        SM2064.2
037800     PERFORM PRINT-DETAIL.                                        SM2064.2
037900*    THIS IDENTIFIER SHOULD HAVE BEEN INCREMENTED BY ONE AS A     SM2064.2
038000*    RESULT OF THE REPLACING PHRASE SPECIFIED IN THE COPY         SM2064.2
038100*    STATEMENT.                                                   SM2064.2
038200     ADD     +01 TO REC-CT.                                       SM2064.2
038300     IF      WRK-DS-09V00-901 NOT EQUAL TO +5                     SM2064.2
038400             MOVE +5 TO CORRECT-18V0                              SM2064.2
038500             MOVE WRK-DS-09V00-901 TO COMPUTED-18V0               SM2064.2
038600             PERFORM FAIL                                         SM2064.2
038700             ELSE                                                 SM2064.2
038800             PERFORM PASS.                                        SM2064.2
038900*    THIS IDENTIFIER SHOULD NOT HAVE BEEN ALTERED AS A RESULT OF  SM2064.2
039000*    THE REPLACING PHRASE OF THE COPY STATEMENT.                  SM2064.2
039100     PERFORM PRINT-DETAIL.                                        SM2064.2
041700*                                                                 SM2064.2
041800*********************** COPY STATEMENT USED **********************SM2064.2
041900*                                                                 SM2064.2
042000*    COPY                                                    KP003SM2064.2
042100*             REPLACING ==+00001== BY  +2                         SM2064.2
042200*                       == 1 ==    BY  -3.                        SM2064.2
042300*                                                                 SM2064.2
042400******************** COPIED TEXT BEGINS BELOW ********************SM2064.2
042500     COPY                                                    KP003SM2064.2
042600             REPLACING ==+00001== BY  +2                          SM2064.2
042700                       == 1 ==    BY  -3 .                        SM2064.2
042800*********************** END OF COPIED TEXT ***********************SM2064.2
042900 PST-TEST-003-1.                                                  SM2064.2
043000     MOVE    01 TO REC-CT.                                        SM2064.2
043100     IF      WRK-DS-05V00-O005-001 IN GRP-003 (3) EQUAL TO +00009 SM2064.2
043200             PERFORM PASS                                         SM2064.2
043300             ELSE                                                 SM2064.2
043400             MOVE   +009 TO CORRECT-18V0                          SM2064.2
043500             MOVE   WRK-DS-05V00-O005-001  IN                     SM2064.2
043600                    GRP-003 (3) TO COMPUTED-18V0                  SM2064.2
043700             PERFORM FAIL.                                        SM2064.2
043800     PERFORM PRINT-DETAIL.                                        SM2064.2
043900     ADD     +01 TO REC-CT.                                       SM2064.2
044000     IF      WRK-DS-09V00-901 EQUAL TO +000000007                 SM2064.2
044100             PERFORM PASS                                         SM2064.2
044200             ELSE                                                 SM2064.2
044300             PERFORM FAIL                                         SM2064.2
044400             MOVE  +7 TO CORRECT-18V0                             SM2064.2
044500             MOVE  WRK-DS-09V00-901 TO COMPUTED-18V0.             SM2064.2
044600     PERFORM PRINT-DETAIL.                                        SM2064.2
044700     ADD     +01 TO REC-CT.                                       SM2064.2
044800     IF      WRK-DS-05V00-O005-001 OF GRP-002 (3) EQUAL TO +8     SM2064.2
044900             PERFORM PASS                                         SM2064.2
045000             ELSE                                                 SM2064.2
045100             MOVE +8 TO CORRECT-18V0                              SM2064.2
045200             PERFORM FAIL                                         SM2064.2
045300             MOVE WRK-DS-05V00-O005-001 IN GRP-002 (3) TO         SM2064.2
045400             COMPUTED-18V0.                                       SM2064.2
045500     PERFORM PRINT-DETAIL.                                        SM2064.2
