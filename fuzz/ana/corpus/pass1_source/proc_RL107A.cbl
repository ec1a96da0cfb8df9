030300 PROCEDURE DIVISION.                                              RL1074.2
030400 CCVS1 SECTION.                                                   RL1074.2
030500 OPEN-FILES.                                                      RL1074.2
030600     OPEN    OUTPUT PRINT-FILE.                                   RL1074.2
030700     MOVE  CCVS-PGM-ID TO TEST-ID. MOVE CCVS-PGM-ID TO ID-AGAIN.  RL1074.2
030800     MOVE    SPACE TO TEST-RESULTS.                               RL1074.2
030900     PERFORM HEAD-ROUTINE THRU COLUMN-NAMES-ROUTINE.              RL1074.2
031000     MOVE    ZERO TO REC-SKL-SUB.                                 RL1074.2
031100     PERFORM CCVS-INIT-FILE 9 TIMES.                              RL1074.2
031200 CCVS-INIT-FILE.                                                  RL1074.2
031300     ADD     1 TO REC-SKL-SUB.                                    RL1074.2
031400     MOVE    FILE-RECORD-INFO-SKELETON                            RL1074.2
031500          TO FILE-RECORD-INFO (REC-SKL-SUB).                      RL1074.2
031600 CCVS-INIT-EXIT.                                                  RL1074.2
031700     GO TO CCVS1-EXIT.                                            RL1074.2
031800 CLOSE-FILES.                                                     RL1074.2
031900     PERFORM END-ROUTINE THRU END-ROUTINE-13. CLOSE PRINT-FILE.   RL1074.2
032000 TERMINATE-CCVS.                                                  RL1074.2
032100*    EXIT PROGRAM.                                                RL1074.2
032200*TERMINATE-CALL.                                                  RL1074.2
032300     STOP     RUN.                                                RL1074.2
032400 INSPT. MOVE "INSPT" TO P-OR-F. ADD 1 TO INSPECT-COUNTER.         RL1074.2
032500 PASS.  MOVE "PASS " TO P-OR-F.  ADD 1 TO PASS-COUNTER.           RL1074.2
032600 FAIL.  MOVE "FAIL*" TO P-OR-F.  ADD 1 TO ERROR-COUNTER.          RL1074.2
032700 DE-LETE.  MOVE "*****" TO P-OR-F.  ADD 1 TO DELETE-COUNTER.      RL1074.2
032800     MOVE "****TEST DELETED****" TO RE-MARK.                      RL1074.2
032900 PRINT-DETAIL.                                                    RL1074.2
033000     IF REC-CT NOT EQUAL TO ZERO                                  RL1074.2
033100             MOVE "." TO PARDOT-X                                 RL1074.2
033200             MOVE REC-CT TO DOTVALUE.                             RL1074.2
033300     MOVE     TEST-RESULTS TO PRINT-REC. PERFORM WRITE-LINE.      RL1074.2
033400     IF P-OR-F EQUAL TO "FAIL*"  PERFORM WRITE-LINE               RL1074.2
033500        PERFORM FAIL-ROUTINE THRU FAIL-ROUTINE-EX                 RL1074.2
033600          ELSE PERFORM BAIL-OUT THRU BAIL-OUT-EX.                 RL1074.2
033700     MOVE SPACE TO P-OR-F. MOVE SPACE TO COMPUTED-X.              RL1074.2
033800     MOVE SPACE TO CORRECT-X.                                     RL1074.2
033900     IF     REC-CT EQUAL TO ZERO  MOVE SPACE TO PAR-NAME.         RL1074.2
034000     MOVE     SPACE TO RE-MARK.                                   RL1074.2
034100 HEAD-ROUTINE.                                                    RL1074.2
034200     MOVE CCVS-H-1  TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.  RL1074.2
034300     MOVE CCVS-H-2A TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.  RL1074.2
034400     MOVE CCVS-H-2B TO DUMMY-RECORD. PERFORM WRITE-LINE 3 TIMES.  RL1074.2
034500     MOVE CCVS-H-3  TO DUMMY-RECORD. PERFORM WRITE-LINE 3 TIMES.  RL1074.2
034600 COLUMN-NAMES-ROUTINE.                                            RL1074.2
034700     MOVE CCVS-C-1 TO DUMMY-RECORD. PERFORM WRITE-LINE.           RL1074.2
034800     MOVE CCVS-C-2 TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   RL1074.2
034900     MOVE HYPHEN-LINE TO DUMMY-RECORD. PERFORM WRITE-LINE.        RL1074.2
035000 END-ROUTINE.                                                     RL1074.2
035100     MOVE HYPHEN-LINE TO DUMMY-RECORD. PERFORM WRITE-LINE 5 TIMES.RL1074.2
035200 END-RTN-EXIT.                                                    RL1074.2
035300     MOVE CCVS-E-1 TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   RL1074.2
035400 END-ROUTINE-1.                                                   RL1074.2
035500      ADD ERROR-COUNTER TO ERROR-HOLD ADD INSPECT-COUNTER TO      RL1074.2
035600      ERROR-HOLD. ADD DELETE-COUNTER TO ERROR-HOLD.               RL1074.2
035700      ADD PASS-COUNTER TO ERROR-HOLD.                             RL1074.2
035800*     IF PASS-COUNTER EQUAL TO ERROR-HOLD GO TO END-ROUTINE-12.   RL1074.2
035900      MOVE PASS-COUNTER TO CCVS-E-4-1.                            RL1074.2
036000      MOVE ERROR-HOLD TO CCVS-E-4-2.                              RL1074.2
036100      MOVE CCVS-E-4 TO CCVS-E-2-2.                                RL1074.2
036200      MOVE CCVS-E-2 TO DUMMY-RECORD PERFORM WRITE-LINE.           RL1074.2
036300  END-ROUTINE-12.                                                 RL1074.2
036400      MOVE "TEST(S) FAILED" TO ENDER-DESC.                        RL1074.2
036500     IF       ERROR-COUNTER IS EQUAL TO ZERO                      RL1074.2
036600         MOVE "NO " TO ERROR-TOTAL                                RL1074.2
036700         ELSE                                                     RL1074.2
036800         MOVE ERROR-COUNTER TO ERROR-TOTAL.                       RL1074.2
036900     MOVE     CCVS-E-2 TO DUMMY-RECORD.                           RL1074.2
037000     PERFORM WRITE-LINE.                                          RL1074.2
037100 END-ROUTINE-13.                                                  RL1074.2
037200     IF DELETE-COUNTER IS EQUAL TO ZERO                           RL1074.2
037300         MOVE "NO " TO ERROR-TOTAL  ELSE                          RL1074.2
037400         MOVE DELETE-COUNTER TO ERROR-TOTAL.                      RL1074.2
037500     MOVE "TEST(S) DELETED     " TO ENDER-DESC.                   RL1074.2
037600     MOVE CCVS-E-2 TO DUMMY-RECORD. PERFORM WRITE-LINE.           RL1074.2
037700      IF   INSPECT-COUNTER EQUAL TO ZERO                          RL1074.2
037800          MOVE "NO " TO ERROR-TOTAL                               RL1074.2
037900      ELSE MOVE INSPECT-COUNTER TO ERROR-TOTAL.                   RL1074.2
038000      MOVE "TEST(S) REQUIRE INSPECTION" TO ENDER-DESC.            RL1074.2
038100      MOVE CCVS-E-2 TO DUMMY-RECORD. PERFORM WRITE-LINE.          RL1074.2
038200     MOVE CCVS-E-3 TO DUMMY-RECORD. PERFORM WRITE-LINE.           RL1074.2
038300 WRITE-LINE.                                                      RL1074.2
038400     ADD 1 TO RECORD-COUNT.                                       RL1074.2
038500*    IF RECORD-COUNT GREATER 50                                   RL1074.2
038600*        MOVE DUMMY-RECORD TO DUMMY-HOLD                          RL1074.2
038700*        MOVE SPACE TO DUMMY-RECORD                               RL1074.2
038800*        WRITE DUMMY-RECORD AFTER ADVANCING PAGE                  RL1074.2
038900*        MOVE CCVS-C-1 TO DUMMY-RECORD PERFORM WRT-LN             RL1074.2
039000*        MOVE CCVS-C-2 TO DUMMY-RECORD PERFORM WRT-LN 2 TIMES     RL1074.2
039100*        MOVE HYPHEN-LINE TO DUMMY-RECORD PERFORM WRT-LN          RL1074.2
039200*        MOVE DUMMY-HOLD TO DUMMY-RECORD                          RL1074.2
039300*        MOVE ZERO TO RECORD-COUNT.                               RL1074.2
039400     PERFORM WRT-LN.                                              RL1074.2
039500 WRT-LN.                                                          RL1074.2
039600     WRITE    DUMMY-RECORD AFTER ADVANCING 1 LINES.               RL1074.2
039700     MOVE SPACE TO DUMMY-RECORD.                                  RL1074.2
039800 BLANK-LINE-PRINT.                                                RL1074.2
039900     PERFORM WRT-LN.                                              RL1074.2
040000 FAIL-ROUTINE.                                                    RL1074.2
040100     IF     COMPUTED-X NOT EQUAL TO SPACE                         RL1074.2
040200            GO TO   FAIL-ROUTINE-WRITE.                           RL1074.2
040300     IF     CORRECT-X NOT EQUAL TO SPACE GO TO FAIL-ROUTINE-WRITE.RL1074.2
