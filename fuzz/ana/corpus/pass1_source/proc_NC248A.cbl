021300 PROCEDURE DIVISION.                                              NC2484.2
021400 CCVS1 SECTION.                                                   NC2484.2
021500 OPEN-FILES.                                                      NC2484.2
021600     OPEN     OUTPUT PRINT-FILE.                                  NC2484.2
021700     MOVE CCVS-PGM-ID TO TEST-ID. MOVE CCVS-PGM-ID TO ID-AGAIN.   NC2484.2
021800     MOVE    SPACE TO TEST-RESULTS.                               NC2484.2
021900     PERFORM  HEAD-ROUTINE THRU COLUMN-NAMES-ROUTINE.             NC2484.2
022000     GO TO CCVS1-EXIT.                                            NC2484.2
022100 CLOSE-FILES.                                                     NC2484.2
022200     PERFORM END-ROUTINE THRU END-ROUTINE-13. CLOSE PRINT-FILE.   NC2484.2
022300 TERMINATE-CCVS.                                                  NC2484.2
022400*    EXIT PROGRAM.                                                NC2484.2
022500*TERMINATE-CALL.                                                  NC2484.2
022600     STOP     RUN.                                                NC2484.2
022700 INSPT. MOVE "INSPT" TO P-OR-F. ADD 1 TO INSPECT-COUNTER.         NC2484.2
022800 PASS.  MOVE "PASS " TO P-OR-F.  ADD 1 TO PASS-COUNTER.           NC2484.2
022900 FAIL.  MOVE "FAIL*" TO P-OR-F.  ADD 1 TO ERROR-COUNTER.          NC2484.2
023000 DE-LETE.  MOVE "*****" TO P-OR-F.  ADD 1 TO DELETE-COUNTER.      NC2484.2
023100     MOVE "****TEST DELETED****" TO RE-MARK.                      NC2484.2
023200 PRINT-DETAIL.                                                    NC2484.2
023300     IF REC-CT NOT EQUAL TO ZERO                                  NC2484.2
023400             MOVE "." TO PARDOT-X                                 NC2484.2
023500             MOVE REC-CT TO DOTVALUE.                             NC2484.2
023600     MOVE     TEST-RESULTS TO PRINT-REC. PERFORM WRITE-LINE.      NC2484.2
023700     IF P-OR-F EQUAL TO "FAIL*"  PERFORM WRITE-LINE               NC2484.2
023800        PERFORM FAIL-ROUTINE THRU FAIL-ROUTINE-EX                 NC2484.2
023900          ELSE PERFORM BAIL-OUT THRU BAIL-OUT-EX.                 NC2484.2
024000     MOVE SPACE TO P-OR-F. MOVE SPACE TO COMPUTED-X.              NC2484.2
024100     MOVE SPACE TO CORRECT-X.                                     NC2484.2
024200     IF     REC-CT EQUAL TO ZERO  MOVE SPACE TO PAR-NAME.         NC2484.2
024300     MOVE     SPACE TO RE-MARK.                                   NC2484.2
024400 HEAD-ROUTINE.                                                    NC2484.2
024500     MOVE CCVS-H-1  TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.  NC2484.2
024600     MOVE CCVS-H-2A TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.  NC2484.2
024700     MOVE CCVS-H-2B TO DUMMY-RECORD. PERFORM WRITE-LINE 3 TIMES.  NC2484.2
024800     MOVE CCVS-H-3  TO DUMMY-RECORD. PERFORM WRITE-LINE 3 TIMES.  NC2484.2
024900 COLUMN-NAMES-ROUTINE.                                            NC2484.2
025000     MOVE CCVS-C-1 TO DUMMY-RECORD. PERFORM WRITE-LINE.           NC2484.2
025100     MOVE CCVS-C-2 TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   NC2484.2
025200     MOVE HYPHEN-LINE TO DUMMY-RECORD. PERFORM WRITE-LINE.        NC2484.2
025300 END-ROUTINE.                                                     NC2484.2
025400     MOVE HYPHEN-LINE TO DUMMY-RECORD. PERFORM WRITE-LINE 5 TIMES.NC2484.2
025500 END-RTN-EXIT.                                                    NC2484.2
025600     MOVE CCVS-E-1 TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   NC2484.2
025700 END-ROUTINE-1.                                                   NC2484.2
025800      ADD ERROR-COUNTER TO ERROR-HOLD ADD INSPECT-COUNTER TO      NC2484.2
025900      ERROR-HOLD. ADD DELETE-COUNTER TO ERROR-HOLD.               NC2484.2
026000      ADD PASS-COUNTER TO ERROR-HOLD.                             NC2484.2
026100*     IF PASS-COUNTER EQUAL TO ERROR-HOLD GO TO END-ROUTINE-12.   NC2484.2
026200      MOVE PASS-COUNTER TO CCVS-E-4-1.                            NC2484.2
026300      MOVE ERROR-HOLD TO CCVS-E-4-2.                              NC2484.2
026400      MOVE CCVS-E-4 TO CCVS-E-2-2.                                NC2484.2
026500      MOVE CCVS-E-2 TO DUMMY-RECORD PERFORM WRITE-LINE.           NC2484.2
026600  END-ROUTINE-12.                                                 NC2484.2
026700      MOVE "TEST(S) FAILED" TO ENDER-DESC.                        NC2484.2
026800     IF       ERROR-COUNTER IS EQUAL TO ZERO                      NC2484.2
026900         MOVE "NO " TO ERROR-TOTAL                                NC2484.2
027000         ELSE                                                     NC2484.2
027100         MOVE ERROR-COUNTER TO ERROR-TOTAL.                       NC2484.2
027200     MOVE     CCVS-E-2 TO DUMMY-RECORD.                           NC2484.2
027300     PERFORM WRITE-LINE.                                          NC2484.2
027400 END-ROUTINE-13.                                                  NC2484.2
027500     IF DELETE-COUNTER IS EQUAL TO ZERO                           NC2484.2
027600         MOVE "NO " TO ERROR-TOTAL  ELSE                          NC2484.2
027700         MOVE DELETE-COUNTER TO ERROR-TOTAL.                      NC2484.2
027800     MOVE "TEST(S) DELETED     " TO ENDER-DESC.                   NC2484.2
027900     MOVE CCVS-E-2 TO DUMMY-RECORD. PERFORM WRITE-LINE.           NC2484.2
028000      IF   INSPECT-COUNTER EQUAL TO ZERO                          NC2484.2
028100          MOVE "NO " TO ERROR-TOTAL                               NC2484.2
028200      ELSE MOVE INSPECT-COUNTER TO ERROR-TOTAL.                   NC2484.2
028300      MOVE "TEST(S) REQUIRE INSPECTION" TO ENDER-DESC.            NC2484.2
028400      MOVE CCVS-E-2 TO DUMMY-RECORD. PERFORM WRITE-LINE.          NC2484.2
028500     MOVE CCVS-E-3 TO DUMMY-RECORD. PERFORM WRITE-LINE.           NC2484.2
028600 WRITE-LINE.                                                      NC2484.2
028700     ADD 1 TO RECORD-COUNT.                                       NC2484.2
028800*    IF RECORD-COUNT GREATER 50                                   NC2484.2
028900*        MOVE DUMMY-RECORD TO DUMMY-HOLD                          NC2484.2
029000*        MOVE SPACE TO DUMMY-RECORD                               NC2484.2
029100*        WRITE DUMMY-RECORD AFTER ADVANCING PAGE                  NC2484.2
029200*        MOVE CCVS-C-1 TO DUMMY-RECORD PERFORM WRT-LN             NC2484.2
029300*        MOVE CCVS-C-2 TO DUMMY-RECORD PERFORM WRT-LN 2 TIMES     NC2484.2
029400*        MOVE HYPHEN-LINE TO DUMMY-RECORD PERFORM WRT-LN          NC2484.2
029500*        MOVE DUMMY-HOLD TO DUMMY-RECORD                          NC2484.2
029600*        MOVE ZERO TO RECORD-COUNT.                               NC2484.2
029700     PERFORM WRT-LN.                                              NC2484.2
029800 WRT-LN.                                                          NC2484.2
029900     WRITE    DUMMY-RECORD AFTER ADVANCING 1 LINES.               NC2484.2
030000     MOVE SPACE TO DUMMY-RECORD.                                  NC2484.2
030100 BLANK-LINE-PRINT.                                                NC2484.2
030200     PERFORM WRT-LN.                                              NC2484.2
030300 FAIL-ROUTINE.                                                    NC2484.2
030400     IF   COMPUTED-X NOT EQUAL TO SPACE GO TO FAIL-ROUTINE-WRITE. NC2484.2
030500     IF     CORRECT-X NOT EQUAL TO SPACE GO TO FAIL-ROUTINE-WRITE.NC2484.2
030600     MOVE   ANSI-REFERENCE TO INF-ANSI-REFERENCE.                 NC2484.2
030700     MOVE  "NO FURTHER INFORMATION, SEE PROGRAM." TO INFO-TEXT.   NC2484.2
030800     MOVE   XXINFO TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   NC2484.2
030900     MOVE   SPACES TO INF-ANSI-REFERENCE.                         NC2484.2
031000     GO TO  FAIL-ROUTINE-EX.                                      NC2484.2
031100 FAIL-ROUTINE-WRITE.                                              NC2484.2
031200     MOVE   TEST-COMPUTED TO PRINT-REC PERFORM WRITE-LINE         NC2484.2
031300     MOVE   ANSI-REFERENCE TO COR-ANSI-REFERENCE.                 NC2484.2
