021600 PROCEDURE DIVISION.                                              IF1044.2
021700 CCVS1 SECTION.                                                   IF1044.2
021800 OPEN-FILES.                                                      IF1044.2
021900     OPEN     OUTPUT PRINT-FILE.                                  IF1044.2
022000     MOVE CCVS-PGM-ID TO TEST-ID. MOVE CCVS-PGM-ID TO ID-AGAIN.   IF1044.2
022100     MOVE    SPACE TO TEST-RESULTS.                               IF1044.2
022200     PERFORM  HEAD-ROUTINE THRU COLUMN-NAMES-ROUTINE.             IF1044.2
022300     GO TO CCVS1-EXIT.                                            IF1044.2
022400 CLOSE-FILES.                                                     IF1044.2
022500     PERFORM END-ROUTINE THRU END-ROUTINE-13. CLOSE PRINT-FILE.   IF1044.2
022600 TERMINATE-CCVS.                                                  IF1044.2
022700     STOP     RUN.                                                IF1044.2
022800 INSPT. MOVE "INSPT" TO P-OR-F. ADD 1 TO INSPECT-COUNTER.         IF1044.2
022900 PASS.  MOVE "PASS " TO P-OR-F.  ADD 1 TO PASS-COUNTER.           IF1044.2
023000 FAIL.  MOVE "FAIL*" TO P-OR-F.  ADD 1 TO ERROR-COUNTER.          IF1044.2
023100 DE-LETE.  MOVE "*****" TO P-OR-F.  ADD 1 TO DELETE-COUNTER.      IF1044.2
023200     MOVE "****TEST DELETED****" TO RE-MARK.                      IF1044.2
023300 PRINT-DETAIL.                                                    IF1044.2
023400     IF REC-CT NOT EQUAL TO ZERO                                  IF1044.2
023500             MOVE "." TO PARDOT-X                                 IF1044.2
023600             MOVE REC-CT TO DOTVALUE.                             IF1044.2
023700     MOVE     TEST-RESULTS TO PRINT-REC. PERFORM WRITE-LINE.      IF1044.2
023800     IF P-OR-F EQUAL TO "FAIL*"  PERFORM WRITE-LINE               IF1044.2
023900        PERFORM FAIL-ROUTINE THRU FAIL-ROUTINE-EX                 IF1044.2
024000          ELSE PERFORM BAIL-OUT THRU BAIL-OUT-EX.                 IF1044.2
024100     MOVE SPACE TO P-OR-F. MOVE SPACE TO COMPUTED-X.              IF1044.2
024200     MOVE SPACE TO CORRECT-X.                                     IF1044.2
024300     IF     REC-CT EQUAL TO ZERO  MOVE SPACE TO PAR-NAME.         IF1044.2
024400     MOVE     SPACE TO RE-MARK.                                   IF1044.2
024500 HEAD-ROUTINE.                                                    IF1044.2
024600     MOVE CCVS-H-1  TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.  IF1044.2
024700     MOVE CCVS-H-2A TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.  IF1044.2
024800     MOVE CCVS-H-2B TO DUMMY-RECORD. PERFORM WRITE-LINE 3 TIMES.  IF1044.2
024900     MOVE CCVS-H-3  TO DUMMY-RECORD. PERFORM WRITE-LINE 3 TIMES.  IF1044.2
025000 COLUMN-NAMES-ROUTINE.                                            IF1044.2
025100     MOVE CCVS-C-1 TO DUMMY-RECORD. PERFORM WRITE-LINE.           IF1044.2
025200     MOVE CCVS-C-2 TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   IF1044.2
025300     MOVE HYPHEN-LINE TO DUMMY-RECORD. PERFORM WRITE-LINE.        IF1044.2
025400 END-ROUTINE.                                                     IF1044.2
025500     MOVE HYPHEN-LINE TO DUMMY-RECORD. PERFORM WRITE-LINE 5 TIMES.IF1044.2
025600 END-RTN-EXIT.                                                    IF1044.2
025700     MOVE CCVS-E-1 TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   IF1044.2
025800 END-ROUTINE-1.                                                   IF1044.2
025900      ADD ERROR-COUNTER TO ERROR-HOLD ADD INSPECT-COUNTER TO      IF1044.2
026000      ERROR-HOLD. ADD DELETE-COUNTER TO ERROR-HOLD.               IF1044.2
026100      ADD PASS-COUNTER TO ERROR-HOLD.                             IF1044.2
026200      MOVE PASS-COUNTER TO CCVS-E-4-1.                            IF1044.2
026300      MOVE ERROR-HOLD TO CCVS-E-4-2.                              IF1044.2
026400      MOVE CCVS-E-4 TO CCVS-E-2-2.                                IF1044.2
026500      MOVE CCVS-E-2 TO DUMMY-RECORD PERFORM WRITE-LINE.           IF1044.2
026600  END-ROUTINE-12.                                                 IF1044.2
026700      MOVE "TEST(S) FAILED" TO ENDER-DESC.                        IF1044.2
026800     IF       ERROR-COUNTER IS EQUAL TO ZERO                      IF1044.2
026900         MOVE "NO " TO ERROR-TOTAL                                IF1044.2
027000         ELSE                                                     IF1044.2
027100         MOVE ERROR-COUNTER TO ERROR-TOTAL.                       IF1044.2
027200     MOVE     CCVS-E-2 TO DUMMY-RECORD.                           IF1044.2
027300     PERFORM WRITE-LINE.                                          IF1044.2
027400 END-ROUTINE-13.                                                  IF1044.2
027500     IF DELETE-COUNTER IS EQUAL TO ZERO                           IF1044.2
027600         MOVE "NO " TO ERROR-TOTAL  ELSE                          IF1044.2
027700         MOVE DELETE-COUNTER TO ERROR-TOTAL.                      IF1044.2
027800     MOVE "TEST(S) DELETED     " TO ENDER-DESC.                   IF1044.2
027900     MOVE CCVS-E-2 TO DUMMY-RECORD. PERFORM WRITE-LINE.           IF1044.2
028000      IF   INSPECT-COUNTER EQUAL TO ZERO                          IF1044.2
028100          MOVE "NO " TO ERROR-TOTAL                               IF1044.2
028200      ELSE MOVE INSPECT-COUNTER TO ERROR-TOTAL.                   IF1044.2
028300      MOVE "TEST(S) REQUIRE INSPECTION" TO ENDER-DESC.            IF1044.2
028400      MOVE CCVS-E-2 TO DUMMY-RECORD. PERFORM WRITE-LINE.          IF1044.2
028500     MOVE CCVS-E-3 TO DUMMY-RECORD. PERFORM WRITE-LINE.           IF1044.2
028600 WRITE-LINE.                                                      IF1044.2
028700     ADD 1 TO RECORD-COUNT.                                       IF1044.2
028800*    IF RECORD-COUNT GREATER 42                                   IF1044.2
028900*        MOVE DUMMY-RECORD TO DUMMY-HOLD                          IF1044.2
029000*        MOVE SPACE TO DUMMY-RECORD                               IF1044.2
029100*        WRITE DUMMY-RECORD AFTER ADVANCING PAGE                  IF1044.2
029200*        MOVE CCVS-H-1  TO DUMMY-RECORD  PERFORM WRT-LN 2 TIMES   IF1044.2
029300*        MOVE CCVS-H-2A TO DUMMY-RECORD  PERFORM WRT-LN 2 TIMES   IF1044.2
029400*        MOVE CCVS-H-2B TO DUMMY-RECORD  PERFORM WRT-LN 3 TIMES   IF1044.2
029500*        MOVE CCVS-H-3  TO DUMMY-RECORD  PERFORM WRT-LN 3 TIMES   IF1044.2
029600*        MOVE CCVS-C-1  TO DUMMY-RECORD  PERFORM WRT-LN           IF1044.2
029700*        MOVE CCVS-C-2  TO DUMMY-RECORD  PERFORM WRT-LN           IF1044.2
029800*        MOVE HYPHEN-LINE TO DUMMY-RECORD PERFORM WRT-LN          IF1044.2
029900*        MOVE DUMMY-HOLD TO DUMMY-RECORD                          IF1044.2
030000*        MOVE ZERO TO RECORD-COUNT.                               IF1044.2
030100     PERFORM WRT-LN.                                              IF1044.2
030200 WRT-LN.                                                          IF1044.2
030300     WRITE    DUMMY-RECORD AFTER ADVANCING 1 LINES.               IF1044.2
030400     MOVE SPACE TO DUMMY-RECORD.                                  IF1044.2
030500 BLANK-LINE-PRINT.                                                IF1044.2
030600     PERFORM WRT-LN.                                              IF1044.2
030700 FAIL-ROUTINE.                                                    IF1044.2
030800     IF     COMPUTED-X NOT EQUAL TO SPACE                         IF1044.2
030900            GO TO FAIL-ROUTINE-WRITE.                             IF1044.2
031000     IF     CORRECT-X NOT EQUAL TO SPACE GO TO FAIL-ROUTINE-WRITE.IF1044.2
031100     MOVE   ANSI-REFERENCE TO INF-ANSI-REFERENCE.                 IF1044.2
031200     MOVE  "NO FURTHER INFORMATION, SEE PROGRAM." TO INFO-TEXT.   IF1044.2
031300     MOVE   XXINFO TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   IF1044.2
031400     MOVE   SPACES TO INF-ANSI-REFERENCE.                         IF1044.2
031500     GO TO  FAIL-ROUTINE-EX.                                      IF1044.2
031600 FAIL-ROUTINE-WRITE.                                              IF1044.2
