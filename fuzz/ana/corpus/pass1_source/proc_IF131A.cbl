021100 PROCEDURE DIVISION.                                              IF1314.2
021200 CCVS1 SECTION.                                                   IF1314.2
021300 OPEN-FILES.                                                      IF1314.2
021400     OPEN     OUTPUT PRINT-FILE.                                  IF1314.2
021500     MOVE CCVS-PGM-ID TO TEST-ID. MOVE CCVS-PGM-ID TO ID-AGAIN.   IF1314.2
021600     MOVE    SPACE TO TEST-RESULTS.                               IF1314.2
021700     PERFORM  HEAD-ROUTINE THRU COLUMN-NAMES-ROUTINE.             IF1314.2
021800     GO TO CCVS1-EXIT.                                            IF1314.2
021900 CLOSE-FILES.                                                     IF1314.2
022000     PERFORM END-ROUTINE THRU END-ROUTINE-13. CLOSE PRINT-FILE.   IF1314.2
022100 TERMINATE-CCVS.                                                  IF1314.2
022200     STOP     RUN.                                                IF1314.2
022300 INSPT. MOVE "INSPT" TO P-OR-F. ADD 1 TO INSPECT-COUNTER.         IF1314.2
022400 PASS.  MOVE "PASS " TO P-OR-F.  ADD 1 TO PASS-COUNTER.           IF1314.2
022500 FAIL.  MOVE "FAIL*" TO P-OR-F.  ADD 1 TO ERROR-COUNTER.          IF1314.2
022600 DE-LETE.  MOVE "*****" TO P-OR-F.  ADD 1 TO DELETE-COUNTER.      IF1314.2
022700     MOVE "****TEST DELETED****" TO RE-MARK.                      IF1314.2
022800 PRINT-DETAIL.                                                    IF1314.2
022900     IF REC-CT NOT EQUAL TO ZERO                                  IF1314.2
023000             MOVE "." TO PARDOT-X                                 IF1314.2
023100             MOVE REC-CT TO DOTVALUE.                             IF1314.2
023200     MOVE     TEST-RESULTS TO PRINT-REC. PERFORM WRITE-LINE.      IF1314.2
023300     IF P-OR-F EQUAL TO "FAIL*"  PERFORM WRITE-LINE               IF1314.2
023400        PERFORM FAIL-ROUTINE THRU FAIL-ROUTINE-EX                 IF1314.2
023500          ELSE PERFORM BAIL-OUT THRU BAIL-OUT-EX.                 IF1314.2
023600     MOVE SPACE TO P-OR-F. MOVE SPACE TO COMPUTED-X.              IF1314.2
023700     MOVE SPACE TO CORRECT-X.                                     IF1314.2
023800     IF     REC-CT EQUAL TO ZERO  MOVE SPACE TO PAR-NAME.         IF1314.2
023900     MOVE     SPACE TO RE-MARK.                                   IF1314.2
024000 HEAD-ROUTINE.                                                    IF1314.2
024100     MOVE CCVS-H-1  TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.  IF1314.2
024200     MOVE CCVS-H-2A TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.  IF1314.2
024300     MOVE CCVS-H-2B TO DUMMY-RECORD. PERFORM WRITE-LINE 3 TIMES.  IF1314.2
024400     MOVE CCVS-H-3  TO DUMMY-RECORD. PERFORM WRITE-LINE 3 TIMES.  IF1314.2
024500 COLUMN-NAMES-ROUTINE.                                            IF1314.2
024600     MOVE CCVS-C-1 TO DUMMY-RECORD. PERFORM WRITE-LINE.           IF1314.2
024700     MOVE CCVS-C-2 TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   IF1314.2
024800     MOVE HYPHEN-LINE TO DUMMY-RECORD. PERFORM WRITE-LINE.        IF1314.2
024900 END-ROUTINE.                                                     IF1314.2
025000     MOVE HYPHEN-LINE TO DUMMY-RECORD. PERFORM WRITE-LINE 5 TIMES.IF1314.2
025100 END-RTN-EXIT.                                                    IF1314.2
025200     MOVE CCVS-E-1 TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   IF1314.2
025300 END-ROUTINE-1.                                                   IF1314.2
025400      ADD ERROR-COUNTER TO ERROR-HOLD ADD INSPECT-COUNTER TO      IF1314.2
025500      ERROR-HOLD. ADD DELETE-COUNTER TO ERROR-HOLD.               IF1314.2
025600      ADD PASS-COUNTER TO ERROR-HOLD.                             IF1314.2
025700      MOVE PASS-COUNTER TO CCVS-E-4-1.                            IF1314.2
025800      MOVE ERROR-HOLD TO CCVS-E-4-2.                              IF1314.2
025900      MOVE CCVS-E-4 TO CCVS-E-2-2.                                IF1314.2
026000      MOVE CCVS-E-2 TO DUMMY-RECORD PERFORM WRITE-LINE.           IF1314.2
026100  END-ROUTINE-12.                                                 IF1314.2
026200      MOVE "TEST(S) FAILED" TO ENDER-DESC.                        IF1314.2
026300     IF       ERROR-COUNTER IS EQUAL TO ZERO                      IF1314.2
026400         MOVE "NO " TO ERROR-TOTAL                                IF1314.2
026500         ELSE                                                     IF1314.2
026600         MOVE ERROR-COUNTER TO ERROR-TOTAL.                       IF1314.2
026700     MOVE     CCVS-E-2 TO DUMMY-RECORD.                           IF1314.2
026800     PERFORM WRITE-LINE.                                          IF1314.2
026900 END-ROUTINE-13.                                                  IF1314.2
027000     IF DELETE-COUNTER IS EQUAL TO ZERO                           IF1314.2
027100         MOVE "NO " TO ERROR-TOTAL  ELSE                          IF1314.2
027200         MOVE DELETE-COUNTER TO ERROR-TOTAL.                      IF1314.2
027300     MOVE "TEST(S) DELETED     " TO ENDER-DESC.                   IF1314.2
027400     MOVE CCVS-E-2 TO DUMMY-RECORD. PERFORM WRITE-LINE.           IF1314.2
027500      IF   INSPECT-COUNTER EQUAL TO ZERO                          IF1314.2
027600          MOVE "NO " TO ERROR-TOTAL                               IF1314.2
027700      ELSE MOVE INSPECT-COUNTER TO ERROR-TOTAL.                   IF1314.2
027800      MOVE "TEST(S) REQUIRE INSPECTION" TO ENDER-DESC.            IF1314.2
027900      MOVE CCVS-E-2 TO DUMMY-RECORD. PERFORM WRITE-LINE.          IF1314.2
028000     MOVE CCVS-E-3 TO DUMMY-RECORD. PERFORM WRITE-LINE.           IF1314.2
028100 WRITE-LINE.                                                      IF1314.2
028200     ADD 1 TO RECORD-COUNT.                                       IF1314.2
028300*    IF RECORD-COUNT GREATER 42                                   IF1314.2
028400*        MOVE DUMMY-RECORD TO DUMMY-HOLD                          IF1314.2
028500*        MOVE SPACE TO DUMMY-RECORD                               IF1314.2
028600*        WRITE DUMMY-RECORD AFTER ADVANCING PAGE                  IF1314.2
028700*        MOVE CCVS-H-1  TO DUMMY-RECORD  PERFORM WRT-LN 2 TIMES   IF1314.2
028800*        MOVE CCVS-H-2A TO DUMMY-RECORD  PERFORM WRT-LN 2 TIMES   IF1314.2
028900*        MOVE CCVS-H-2B TO DUMMY-RECORD  PERFORM WRT-LN 3 TIMES   IF1314.2
029000*        MOVE CCVS-H-3  TO DUMMY-RECORD  PERFORM WRT-LN 3 TIMES   IF1314.2
029100*        MOVE CCVS-C-1  TO DUMMY-RECORD  PERFORM WRT-LN           IF1314.2
029200*        MOVE CCVS-C-2  TO DUMMY-RECORD  PERFORM WRT-LN           IF1314.2
029300*        MOVE HYPHEN-LINE TO DUMMY-RECORD PERFORM WRT-LN          IF1314.2
029400*        MOVE DUMMY-HOLD TO DUMMY-RECORD                          IF1314.2
029500*        MOVE ZERO TO RECORD-COUNT.                               IF1314.2
029600     PERFORM WRT-LN.                                              IF1314.2
029700 WRT-LN.                                                          IF1314.2
029800     WRITE    DUMMY-RECORD AFTER ADVANCING 1 LINES.               IF1314.2
029900     MOVE SPACE TO DUMMY-RECORD.                                  IF1314.2
030000 BLANK-LINE-PRINT.                                                IF1314.2
030100     PERFORM WRT-LN.                                              IF1314.2
030200 FAIL-ROUTINE.                                                    IF1314.2
030300     IF     COMPUTED-X NOT EQUAL TO SPACE                         IF1314.2
030400            GO TO FAIL-ROUTINE-WRITE.                             IF1314.2
030500     IF     CORRECT-X NOT EQUAL TO SPACE GO TO FAIL-ROUTINE-WRITE.IF1314.2
030600     MOVE   ANSI-REFERENCE TO INF-ANSI-REFERENCE.                 IF1314.2
030700     MOVE  "NO FURTHER INFORMATION, SEE PROGRAM." TO INFO-TEXT.   IF1314.2
030800     MOVE   XXINFO TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   IF1314.2
030900     MOVE   SPACES TO INF-ANSI-REFERENCE.                         IF1314.2
031000     GO TO  FAIL-ROUTINE-EX.                                      IF1314.2
031100 FAIL-ROUTINE-WRITE.                                              IF1314.2
