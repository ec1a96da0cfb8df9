020800 PROCEDURE DIVISION.                                              NC1234.2
020900 CCVS1 SECTION.                                                   NC1234.2
021000 OPEN-FILES.                                                      NC1234.2
021100     OPEN     OUTPUT PRINT-FILE.                                  NC1234.2
021200     MOVE CCVS-PGM-ID TO TEST-ID. MOVE CCVS-PGM-ID TO ID-AGAIN.   NC1234.2
021300     MOVE    SPACE TO TEST-RESULTS.                               NC1234.2
021400     PERFORM  HEAD-ROUTINE THRU COLUMN-NAMES-ROUTINE.             NC1234.2
021500     GO TO CCVS1-EXIT.                                            NC1234.2
021600 CLOSE-FILES.                                                     NC1234.2
021700     PERFORM END-ROUTINE THRU END-ROUTINE-13. CLOSE PRINT-FILE.   NC1234.2
021800 TERMINATE-CCVS.                                                  NC1234.2
021900*    EXIT PROGRAM.                                                NC1234.2
022000*TERMINATE-CALL.                                                  NC1234.2
022100     STOP     RUN.                                                NC1234.2
022200 INSPT. MOVE "INSPT" TO P-OR-F. ADD 1 TO INSPECT-COUNTER.         NC1234.2
022300 PASS.  MOVE "PASS " TO P-OR-F.  ADD 1 TO PASS-COUNTER.           NC1234.2
022400 FAIL.  MOVE "FAIL*" TO P-OR-F.  ADD 1 TO ERROR-COUNTER.          NC1234.2
022500 DE-LETE.  MOVE "*****" TO P-OR-F.  ADD 1 TO DELETE-COUNTER.      NC1234.2
022600     MOVE "****TEST DELETED****" TO RE-MARK.                      NC1234.2
022700 PRINT-DETAIL.                                                    NC1234.2
022800     IF REC-CT NOT EQUAL TO ZERO                                  NC1234.2
022900             MOVE "." TO PARDOT-X                                 NC1234.2
023000             MOVE REC-CT TO DOTVALUE.                             NC1234.2
023100     MOVE     TEST-RESULTS TO PRINT-REC. PERFORM WRITE-LINE.      NC1234.2
023200     IF P-OR-F EQUAL TO "FAIL*"  PERFORM WRITE-LINE               NC1234.2
023300        PERFORM FAIL-ROUTINE THRU FAIL-ROUTINE-EX                 NC1234.2
023400          ELSE PERFORM BAIL-OUT THRU BAIL-OUT-EX.                 NC1234.2
023500     MOVE SPACE TO P-OR-F. MOVE SPACE TO COMPUTED-X.              NC1234.2
023600     MOVE SPACE TO CORRECT-X.                                     NC1234.2
023700     IF     REC-CT EQUAL TO ZERO  MOVE SPACE TO PAR-NAME.         NC1234.2
023800     MOVE     SPACE TO RE-MARK.                                   NC1234.2
023900 HEAD-ROUTINE.                                                    NC1234.2
024000     MOVE CCVS-H-1  TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.  NC1234.2
024100     MOVE CCVS-H-2A TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.  NC1234.2
024200     MOVE CCVS-H-2B TO DUMMY-RECORD. PERFORM WRITE-LINE 3 TIMES.  NC1234.2
024300     MOVE CCVS-H-3  TO DUMMY-RECORD. PERFORM WRITE-LINE 3 TIMES.  NC1234.2
024400 COLUMN-NAMES-ROUTINE.                                            NC1234.2
024500     MOVE CCVS-C-1 TO DUMMY-RECORD. PERFORM WRITE-LINE.           NC1234.2
024600     MOVE CCVS-C-2 TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   NC1234.2
024700     MOVE HYPHEN-LINE TO DUMMY-RECORD. PERFORM WRITE-LINE.        NC1234.2
024800 END-ROUTINE.                                                     NC1234.2
024900     MOVE HYPHEN-LINE TO DUMMY-RECORD. PERFORM WRITE-LINE 5 TIMES.NC1234.2
025000 END-RTN-EXIT.                                                    NC1234.2
025100     MOVE CCVS-E-1 TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   NC1234.2
025200 END-ROUTINE-1.                                                   NC1234.2
025300      ADD ERROR-COUNTER TO ERROR-HOLD ADD INSPECT-COUNTER TO      NC1234.2
025400      ERROR-HOLD. ADD DELETE-COUNTER TO ERROR-HOLD.               NC1234.2
025500      ADD PASS-COUNTER TO ERROR-HOLD.                             NC1234.2
025600*     IF PASS-COUNTER EQUAL TO ERROR-HOLD GO TO END-ROUTINE-12.   NC1234.2
025700      MOVE PASS-COUNTER TO CCVS-E-4-1.                            NC1234.2
025800      MOVE ERROR-HOLD TO CCVS-E-4-2.                              NC1234.2
025900      MOVE CCVS-E-4 TO CCVS-E-2-2.                                NC1234.2
026000      MOVE CCVS-E-2 TO DUMMY-RECORD PERFORM WRITE-LINE.           NC1234.2
026100  END-ROUTINE-12.                                                 NC1234.2
026200      MOVE "TEST(S) FAILED" TO ENDER-DESC.                        NC1234.2
026300     IF       ERROR-COUNTER IS EQUAL TO ZERO                      NC1234.2
026400         MOVE "NO " TO ERROR-TOTAL                                NC1234.2
026500         ELSE                                                     NC1234.2
026600         MOVE ERROR-COUNTER TO ERROR-TOTAL.                       NC1234.2
026700     MOVE     CCVS-E-2 TO DUMMY-RECORD.                           NC1234.2
026800     PERFORM WRITE-LINE.                                          NC1234.2
026900 END-ROUTINE-13.                                                  NC1234.2
027000     IF DELETE-COUNTER IS EQUAL TO ZERO                           NC1234.2
027100         MOVE "NO " TO ERROR-TOTAL  ELSE                          NC1234.2
027200         MOVE DELETE-COUNTER TO ERROR-TOTAL.                      NC1234.2
027300     MOVE "TEST(S) DELETED     " TO ENDER-DESC.                   NC1234.2
027400     MOVE CCVS-E-2 TO DUMMY-RECORD. PERFORM WRITE-LINE.           NC1234.2
027500      IF   INSPECT-COUNTER EQUAL TO ZERO                          NC1234.2
027600          MOVE "NO " TO ERROR-TOTAL                               NC1234.2
027700      ELSE MOVE INSPECT-COUNTER TO ERROR-TOTAL.                   NC1234.2
027800      MOVE "TEST(S) REQUIRE INSPECTION" TO ENDER-DESC.            NC1234.2
027900      MOVE CCVS-E-2 TO DUMMY-RECORD. PERFORM WRITE-LINE.          NC1234.2
028000     MOVE CCVS-E-3 TO DUMMY-RECORD. PERFORM WRITE-LINE.           NC1234.2
028100 WRITE-LINE.                                                      NC1234.2
028200     ADD 1 TO RECORD-COUNT.                                       NC1234.2
028300*    IF RECORD-COUNT GREATER 42                                   NC1234.2
028400*        MOVE DUMMY-RECORD TO DUMMY-HOLD                          NC1234.2
028500*        MOVE SPACE TO DUMMY-RECORD                               NC1234.2
028600*        WRITE DUMMY-RECORD AFTER ADVANCING PAGE                  NC1234.2
028700*        MOVE CCVS-H-1  TO DUMMY-RECORD  PERFORM WRT-LN 2 TIMES   NC1234.2
028800*        MOVE CCVS-H-2A TO DUMMY-RECORD  PERFORM WRT-LN 2 TIMES   NC1234.2
028900*        MOVE CCVS-H-2B TO DUMMY-RECORD  PERFORM WRT-LN 3 TIMES   NC1234.2
029000*        MOVE CCVS-H-3  TO DUMMY-RECORD  PERFORM WRT-LN 3 TIMES   NC1234.2
029100*        MOVE CCVS-C-1  TO DUMMY-RECORD  PERFORM WRT-LN           NC1234.2
029200*        MOVE CCVS-C-2  TO DUMMY-RECORD  PERFORM WRT-LN           NC1234.2
029300*        MOVE HYPHEN-LINE TO DUMMY-RECORD PERFORM WRT-LN          NC1234.2
029400*        MOVE DUMMY-HOLD TO DUMMY-RECORD                          NC1234.2
029500*        MOVE ZERO TO RECORD-COUNT.                               NC1234.2
029600     PERFORM WRT-LN.                                              NC1234.2
029700 WRT-LN.                                                          NC1234.2
029800     WRITE    DUMMY-RECORD AFTER ADVANCING 1 LINES.               NC1234.2
029900     MOVE SPACE TO DUMMY-RECORD.                                  NC1234.2
030000 BLANK-LINE-PRINT.                                                NC1234.2
030100     PERFORM WRT-LN.                                              NC1234.2
030200 FAIL-ROUTINE.                                                    NC1234.2
030300     IF     COMPUTED-X NOT EQUAL TO SPACE                         NC1234.2
030400            GO TO FAIL-ROUTINE-WRITE.                             NC1234.2
030500     IF     CORRECT-X NOT EQUAL TO SPACE GO TO FAIL-ROUTINE-WRITE.NC1234.2
030600     MOVE   ANSI-REFERENCE TO INF-ANSI-REFERENCE.                 NC1234.2
030700     MOVE  "NO FURTHER INFORMATION, SEE PROGRAM." TO INFO-TEXT.   NC1234.2
030800     MOVE   XXINFO TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   NC1234.2
