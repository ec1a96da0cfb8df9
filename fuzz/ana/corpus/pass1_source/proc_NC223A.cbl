019700 PROCEDURE DIVISION.                                              NC2234.2
019800 CCVS1 SECTION.                                                   NC2234.2
019900 OPEN-FILES.                                                      NC2234.2
020000     OPEN     OUTPUT PRINT-FILE.                                  NC2234.2
020100     MOVE CCVS-PGM-ID TO TEST-ID. MOVE CCVS-PGM-ID TO ID-AGAIN.   NC2234.2
020200     MOVE    SPACE TO TEST-RESULTS.                               NC2234.2
020300     PERFORM  HEAD-ROUTINE THRU COLUMN-NAMES-ROUTINE.             NC2234.2
020400     GO TO CCVS1-EXIT.                                            NC2234.2
020500 CLOSE-FILES.                                                     NC2234.2
020600     PERFORM END-ROUTINE THRU END-ROUTINE-13. CLOSE PRINT-FILE.   NC2234.2
020700 TERMINATE-CCVS.                                                  NC2234.2
020800*    EXIT PROGRAM.                                                NC2234.2
020900*TERMINATE-CALL.                                                  NC2234.2
021000     STOP     RUN.                                                NC2234.2
021100 INSPT. MOVE "INSPT" TO P-OR-F. ADD 1 TO INSPECT-COUNTER.         NC2234.2
021200 PASS.  MOVE "PASS " TO P-OR-F.  ADD 1 TO PASS-COUNTER.           NC2234.2
021300 FAIL.  MOVE "FAIL*" TO P-OR-F.  ADD 1 TO ERROR-COUNTER.          NC2234.2
021400 DE-LETE.  MOVE "*****" TO P-OR-F.  ADD 1 TO DELETE-COUNTER.      NC2234.2
021500     MOVE "****TEST DELETED****" TO RE-MARK.                      NC2234.2
021600 PRINT-DETAIL.                                                    NC2234.2
021700     IF REC-CT NOT EQUAL TO ZERO                                  NC2234.2
021800             MOVE "." TO PARDOT-X                                 NC2234.2
021900             MOVE REC-CT TO DOTVALUE.                             NC2234.2
022000     MOVE     TEST-RESULTS TO PRINT-REC. PERFORM WRITE-LINE.      NC2234.2
022100     IF P-OR-F EQUAL TO "FAIL*"  PERFORM WRITE-LINE               NC2234.2
022200        PERFORM FAIL-ROUTINE THRU FAIL-ROUTINE-EX                 NC2234.2
022300          ELSE PERFORM BAIL-OUT THRU BAIL-OUT-EX.                 NC2234.2
022400     MOVE SPACE TO P-OR-F. MOVE SPACE TO COMPUTED-X.              NC2234.2
022500     MOVE SPACE TO CORRECT-X.                                     NC2234.2
022600     IF     REC-CT EQUAL TO ZERO  MOVE SPACE TO PAR-NAME.         NC2234.2
022700     MOVE     SPACE TO RE-MARK.                                   NC2234.2
022800 HEAD-ROUTINE.                                                    NC2234.2
022900     MOVE CCVS-H-1  TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.  NC2234.2
023000     MOVE CCVS-H-2A TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.  NC2234.2
023100     MOVE CCVS-H-2B TO DUMMY-RECORD. PERFORM WRITE-LINE 3 TIMES.  NC2234.2
023200     MOVE CCVS-H-3  TO DUMMY-RECORD. PERFORM WRITE-LINE 3 TIMES.  NC2234.2
023300 COLUMN-NAMES-ROUTINE.                                            NC2234.2
023400     MOVE CCVS-C-1 TO DUMMY-RECORD. PERFORM WRITE-LINE.           NC2234.2
023500     MOVE CCVS-C-2 TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   NC2234.2
023600     MOVE HYPHEN-LINE TO DUMMY-RECORD. PERFORM WRITE-LINE.        NC2234.2
023700 END-ROUTINE.                                                     NC2234.2
023800     MOVE HYPHEN-LINE TO DUMMY-RECORD. PERFORM WRITE-LINE 5 TIMES.NC2234.2
023900 END-RTN-EXIT.                                                    NC2234.2
024000     MOVE CCVS-E-1 TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   NC2234.2
024100 END-ROUTINE-1.                                                   NC2234.2
024200      ADD ERROR-COUNTER TO ERROR-HOLD ADD INSPECT-COUNTER TO      NC2234.2
024300      ERROR-HOLD. ADD DELETE-COUNTER TO ERROR-HOLD.               NC2234.2
024400      ADD PASS-COUNTER TO ERROR-HOLD.                             NC2234.2
024500*     IF PASS-COUNTER EQUAL TO ERROR-HOLD GO TO END-ROUTINE-12.   NC2234.2
024600                                                                  NC2234.2
024700      MOVE PASS-COUNTER TO CCVS-E-4-1.                            NC2234.2
024800      MOVE ERROR-HOLD TO CCVS-E-4-2.                              NC2234.2
024900      MOVE CCVS-E-4 TO CCVS-E-2-2.                                NC2234.2
025000      MOVE CCVS-E-2 TO DUMMY-RECORD PERFORM WRITE-LINE.           NC2234.2
025100  END-ROUTINE-12.                                                 NC2234.2
025200      MOVE "TEST(S) FAILED" TO ENDER-DESC.                        NC2234.2
025300     IF       ERROR-COUNTER IS EQUAL TO ZERO                      NC2234.2
025400         MOVE "NO " TO ERROR-TOTAL                                NC2234.2
025500         ELSE                                                     NC2234.2
025600         MOVE ERROR-COUNTER TO ERROR-TOTAL.                       NC2234.2
025700     MOVE     CCVS-E-2 TO DUMMY-RECORD.                           NC2234.2
025800     PERFORM WRITE-LINE.                                          NC2234.2
025900 END-ROUTINE-13.                                                  NC2234.2
026000     IF DELETE-COUNTER IS EQUAL TO ZERO                           NC2234.2
026100         MOVE "NO " TO ERROR-TOTAL  ELSE                          NC2234.2
026200         MOVE DELETE-COUNTER TO ERROR-TOTAL.                      NC2234.2
026300     MOVE "TEST(S) DELETED     " TO ENDER-DESC.                   NC2234.2
026400     MOVE CCVS-E-2 TO DUMMY-RECORD. PERFORM WRITE-LINE.           NC2234.2
026500      IF   INSPECT-COUNTER EQUAL TO ZERO                          NC2234.2
026600          MOVE "NO " TO ERROR-TOTAL                               NC2234.2
026700      ELSE MOVE INSPECT-COUNTER TO ERROR-TOTAL.                   NC2234.2
026800      MOVE "TEST(S) REQUIRE INSPECTION" TO ENDER-DESC.            NC2234.2
026900      MOVE CCVS-E-2 TO DUMMY-RECORD. PERFORM WRITE-LINE.          NC2234.2
027000     MOVE CCVS-E-3 TO DUMMY-RECORD. PERFORM WRITE-LINE.           NC2234.2
027100 WRITE-LINE.                                                      NC2234.2
027200     ADD 1 TO RECORD-COUNT.                                       NC2234.2
027300*    IF RECORD-COUNT GREATER 50                                   NC2234.2
027400*        MOVE DUMMY-RECORD TO DUMMY-HOLD                          NC2234.2
027500*        MOVE SPACE TO DUMMY-RECORD                               NC2234.2
027600*        WRITE DUMMY-RECORD AFTER ADVANCING PAGE                  NC2234.2
027700*        MOVE CCVS-C-1 TO DUMMY-RECORD PERFORM WRT-LN             NC2234.2
027800*        MOVE CCVS-C-2 TO DUMMY-RECORD PERFORM WRT-LN 2 TIMES     NC2234.2
027900*        MOVE HYPHEN-LINE TO DUMMY-RECORD PERFORM WRT-LN          NC2234.2
028000*        MOVE DUMMY-HOLD TO DUMMY-RECORD                          NC2234.2
028100*        MOVE ZERO TO RECORD-COUNT.                               NC2234.2
028200     PERFORM WRT-LN.                                              NC2234.2
028300 WRT-LN.                                                          NC2234.2
028400     WRITE    DUMMY-RECORD AFTER ADVANCING 1 LINES.               NC2234.2
028500     MOVE SPACE TO DUMMY-RECORD.                                  NC2234.2
028600 BLANK-LINE-PRINT.                                                NC2234.2
028700     PERFORM WRT-LN.                                              NC2234.2
028800 FAIL-ROUTINE.                                                    NC2234.2
028900     IF   COMPUTED-X NOT EQUAL TO SPACE GO TO FAIL-ROUTINE-WRITE. NC2234.2
029000     IF     CORRECT-X NOT EQUAL TO SPACE GO TO FAIL-ROUTINE-WRITE.NC2234.2
029100     MOVE   ANSI-REFERENCE TO INF-ANSI-REFERENCE.                 NC2234.2
029200     MOVE  "NO FURTHER INFORMATION, SEE PROGRAM." TO INFO-TEXT.   NC2234.2
029300     MOVE   XXINFO TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   NC2234.2
029400     MOVE   SPACES TO INF-ANSI-REFERENCE.                         NC2234.2
029500     GO TO  FAIL-ROUTINE-EX.                                      NC2234.2
029600 FAIL-ROUTINE-WRITE.                                              NC2234.2
029700     MOVE   TEST-COMPUTED TO PRINT-REC PERFORM WRITE-LINE         NC2234.2
