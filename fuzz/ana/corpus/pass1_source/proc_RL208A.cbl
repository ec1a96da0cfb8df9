027000 PROCEDURE DIVISION.                                              RL2084.2
027100 CCVS1 SECTION.                                                   RL2084.2
027200 OPEN-FILES.                                                      RL2084.2
027300     OPEN    OUTPUT PRINT-FILE.                                   RL2084.2
027400     MOVE  CCVS-PGM-ID TO TEST-ID. MOVE CCVS-PGM-ID TO ID-AGAIN.  RL2084.2
027500     MOVE    SPACE TO TEST-RESULTS.                               RL2084.2
027600     PERFORM HEAD-ROUTINE THRU COLUMN-NAMES-ROUTINE.              RL2084.2
027700     MOVE    ZERO TO REC-SKL-SUB.                                 RL2084.2
027800     PERFORM CCVS-INIT-FILE 9 TIMES.                              RL2084.2
027900 CCVS-INIT-FILE.                                                  RL2084.2
028000     ADD     1 TO REC-SKL-SUB.                                    RL2084.2
028100     MOVE    FILE-RECORD-INFO-SKELETON                            RL2084.2
028200          TO FILE-RECORD-INFO (REC-SKL-SUB).                      RL2084.2
028300 CCVS-INIT-EXIT.                                                  RL2084.2
028400     GO TO CCVS1-EXIT.                                            RL2084.2
028500 CLOSE-FILES.                                                     RL2084.2
028600     PERFORM END-ROUTINE THRU END-ROUTINE-13. CLOSE PRINT-FILE.   RL2084.2
028700 TERMINATE-CCVS.                                                  RL2084.2
028800*    EXIT PROGRAM.                                                RL2084.2
028900*TERMINATE-CALL.                                                  RL2084.2
029000     STOP     RUN.                                                RL2084.2
029100 INSPT. MOVE "INSPT" TO P-OR-F. ADD 1 TO INSPECT-COUNTER.         RL2084.2
029200 PASS.  MOVE "PASS " TO P-OR-F.  ADD 1 TO PASS-COUNTER.           RL2084.2
029300 FAIL.  MOVE "FAIL*" TO P-OR-F.  ADD 1 TO ERROR-COUNTER.          RL2084.2
029400 DE-LETE.  MOVE "*****" TO P-OR-F.  ADD 1 TO DELETE-COUNTER.      RL2084.2
029500     MOVE "****TEST DELETED****" TO RE-MARK.                      RL2084.2
029600 PRINT-DETAIL.                                                    RL2084.2
029700     IF REC-CT NOT EQUAL TO ZERO                                  RL2084.2
029800             MOVE "." TO PARDOT-X                                 RL2084.2
029900             MOVE REC-CT TO DOTVALUE.                             RL2084.2
030000     MOVE     TEST-RESULTS TO PRINT-REC. PERFORM WRITE-LINE.      RL2084.2
030100     IF P-OR-F EQUAL TO "FAIL*"  PERFORM WRITE-LINE               RL2084.2
030200        PERFORM FAIL-ROUTINE THRU FAIL-ROUTINE-EX                 RL2084.2
030300          ELSE PERFORM BAIL-OUT THRU BAIL-OUT-EX.                 RL2084.2
030400     MOVE SPACE TO P-OR-F. MOVE SPACE TO COMPUTED-X.              RL2084.2
030500     MOVE SPACE TO CORRECT-X.                                     RL2084.2
030600     IF     REC-CT EQUAL TO ZERO  MOVE SPACE TO PAR-NAME.         RL2084.2
030700     MOVE     SPACE TO RE-MARK.                                   RL2084.2
030800 HEAD-ROUTINE.                                                    RL2084.2
030900     MOVE CCVS-H-1  TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.  RL2084.2
031000     MOVE CCVS-H-2A TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.  RL2084.2
031100     MOVE CCVS-H-2B TO DUMMY-RECORD. PERFORM WRITE-LINE 3 TIMES.  RL2084.2
031200     MOVE CCVS-H-3  TO DUMMY-RECORD. PERFORM WRITE-LINE 3 TIMES.  RL2084.2
031300 COLUMN-NAMES-ROUTINE.                                            RL2084.2
031400     MOVE CCVS-C-1 TO DUMMY-RECORD. PERFORM WRITE-LINE.           RL2084.2
031500     MOVE CCVS-C-2 TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   RL2084.2
031600     MOVE HYPHEN-LINE TO DUMMY-RECORD. PERFORM WRITE-LINE.        RL2084.2
031700 END-ROUTINE.                                                     RL2084.2
031800     MOVE HYPHEN-LINE TO DUMMY-RECORD. PERFORM WRITE-LINE 5 TIMES.RL2084.2
031900 END-RTN-EXIT.                                                    RL2084.2
032000     MOVE CCVS-E-1 TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   RL2084.2
032100 END-ROUTINE-1.                                                   RL2084.2
032200      ADD ERROR-COUNTER TO ERROR-HOLD ADD INSPECT-COUNTER TO      RL2084.2
032300      ERROR-HOLD. ADD DELETE-COUNTER TO ERROR-HOLD.               RL2084.2
032400      ADD PASS-COUNTER TO ERROR-HOLD.                             RL2084.2
032500*     IF PASS-COUNTER EQUAL TO ERROR-HOLD GO TO END-ROUTINE-12.   RL2084.2
032600      MOVE PASS-COUNTER TO CCVS-E-4-1.                            RL2084.2
032700      MOVE ERROR-HOLD TO CCVS-E-4-2.                              RL2084.2
032800      MOVE CCVS-E-4 TO CCVS-E-2-2.                                RL2084.2
032900      MOVE CCVS-E-2 TO DUMMY-RECORD PERFORM WRITE-LINE.           RL2084.2
033000  END-ROUTINE-12.                                                 RL2084.2
033100      MOVE "TEST(S) FAILED" TO ENDER-DESC.                        RL2084.2
033200     IF       ERROR-COUNTER IS EQUAL TO ZERO                      RL2084.2
033300         MOVE "NO " TO ERROR-TOTAL                                RL2084.2
033400         ELSE                                                     RL2084.2
033500         MOVE ERROR-COUNTER TO ERROR-TOTAL.                       RL2084.2
033600     MOVE     CCVS-E-2 TO DUMMY-RECORD.                           RL2084.2
033700     PERFORM WRITE-LINE.                                          RL2084.2
033800 END-ROUTINE-13.                                                  RL2084.2
033900     IF DELETE-COUNTER IS EQUAL TO ZERO                           RL2084.2
034000         MOVE "NO " TO ERROR-TOTAL  ELSE                          RL2084.2
034100         MOVE DELETE-COUNTER TO ERROR-TOTAL.                      RL2084.2
034200     MOVE "TEST(S) DELETED     " TO ENDER-DESC.                   RL2084.2
034300     MOVE CCVS-E-2 TO DUMMY-RECORD. PERFORM WRITE-LINE.           RL2084.2
034400      IF   INSPECT-COUNTER EQUAL TO ZERO                          RL2084.2
034500          MOVE "NO " TO ERROR-TOTAL                               RL2084.2
034600      ELSE MOVE INSPECT-COUNTER TO ERROR-TOTAL.                   RL2084.2
034700      MOVE "TEST(S) REQUIRE INSPECTION" TO ENDER-DESC.            RL2084.2
034800      MOVE CCVS-E-2 TO DUMMY-RECORD. PERFORM WRITE-LINE.          RL2084.2
034900     MOVE CCVS-E-3 TO DUMMY-RECORD. PERFORM WRITE-LINE.           RL2084.2
035000 WRITE-LINE.                                                      RL2084.2
035100     ADD 1 TO RECORD-COUNT.                                       RL2084.2
035200*    IF RECORD-COUNT GREATER 50                                   RL2084.2
035300*        MOVE DUMMY-RECORD TO DUMMY-HOLD                          RL2084.2
035400*        MOVE SPACE TO DUMMY-RECORD                               RL2084.2
035500*        WRITE DUMMY-RECORD AFTER ADVANCING PAGE                  RL2084.2
035600*        MOVE CCVS-C-1 TO DUMMY-RECORD PERFORM WRT-LN             RL2084.2
035700*        MOVE CCVS-C-2 TO DUMMY-RECORD PERFORM WRT-LN 2 TIMES     RL2084.2
035800*        MOVE HYPHEN-LINE TO DUMMY-RECORD PERFORM WRT-LN          RL2084.2
035900*        MOVE DUMMY-HOLD TO DUMMY-RECORD                          RL2084.2
036000*        MOVE ZERO TO RECORD-COUNT.                               RL2084.2
036100     PERFORM WRT-LN.                                              RL2084.2
036200 WRT-LN.                                                          RL2084.2
036300     WRITE    DUMMY-RECORD AFTER ADVANCING 1 LINES.               RL2084.2
036400     MOVE SPACE TO DUMMY-RECORD.                                  RL2084.2
036500 BLANK-LINE-PRINT.                                                RL2084.2
036600     PERFORM WRT-LN.                                              RL2084.2
036700 FAIL-ROUTINE.                                                    RL2084.2
036800     IF   COMPUTED-X NOT EQUAL TO SPACE GO TO FAIL-ROUTINE-WRITE. RL2084.2
036900     IF   CORRECT-X NOT EQUAL TO SPACE GO TO FAIL-ROUTINE-WRITE.  RL2084.2
037000     MOVE   ANSI-REFERENCE TO INF-ANSI-REFERENCE.                 RL2084.2
