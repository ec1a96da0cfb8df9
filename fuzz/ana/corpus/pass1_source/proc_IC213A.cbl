018300 PROCEDURE DIVISION.                                              IC2134.2
018400 CCVS1 SECTION.                                                   IC2134.2
018500 OPEN-FILES.                                                      IC2134.2
018600     OPEN     OUTPUT PRINT-FILE.                                  IC2134.2
018700     MOVE CCVS-PGM-ID TO TEST-ID. MOVE CCVS-PGM-ID TO ID-AGAIN.   IC2134.2
018800     MOVE    SPACE TO TEST-RESULTS.                               IC2134.2
018900     PERFORM  HEAD-ROUTINE THRU COLUMN-NAMES-ROUTINE.             IC2134.2
019000     GO TO CCVS1-EXIT.                                            IC2134.2
019100 CLOSE-FILES.                                                     IC2134.2
019200     PERFORM END-ROUTINE THRU END-ROUTINE-13. CLOSE PRINT-FILE.   IC2134.2
019300 TERMINATE-CCVS.                                                  IC2134.2
019400*    EXIT PROGRAM.                                                IC2134.2
019500*TERMINATE-CALL.                                                  IC2134.2
019600     STOP     RUN.                                                IC2134.2
019700 INSPT. MOVE "INSPT" TO P-OR-F. ADD 1 TO INSPECT-COUNTER.         IC2134.2
019800 PASS.  MOVE "PASS " TO P-OR-F.  ADD 1 TO PASS-COUNTER.           IC2134.2
019900 FAIL.  MOVE "FAIL*" TO P-OR-F.  ADD 1 TO ERROR-COUNTER.          IC2134.2
020000 DE-LETE.  MOVE "*****" TO P-OR-F.  ADD 1 TO DELETE-COUNTER.      IC2134.2
020100     MOVE "****TEST DELETED****" TO RE-MARK.                      IC2134.2
020200 PRINT-DETAIL.                                                    IC2134.2
020300     IF REC-CT NOT EQUAL TO ZERO                                  IC2134.2
020400             MOVE "." TO PARDOT-X                                 IC2134.2
020500             MOVE REC-CT TO DOTVALUE.                             IC2134.2
020600     MOVE     TEST-RESULTS TO PRINT-REC. PERFORM WRITE-LINE.      IC2134.2
020700     IF P-OR-F EQUAL TO "FAIL*"  PERFORM WRITE-LINE               IC2134.2
020800        PERFORM FAIL-ROUTINE THRU FAIL-ROUTINE-EX                 IC2134.2
020900          ELSE PERFORM BAIL-OUT THRU BAIL-OUT-EX.                 IC2134.2
021000     MOVE SPACE TO P-OR-F. MOVE SPACE TO COMPUTED-X.              IC2134.2
021100     MOVE SPACE TO CORRECT-X.                                     IC2134.2
021200     IF     REC-CT EQUAL TO ZERO  MOVE SPACE TO PAR-NAME.         IC2134.2
021300     MOVE     SPACE TO RE-MARK.                                   IC2134.2
021400 HEAD-ROUTINE.                                                    IC2134.2
021500     MOVE CCVS-H-1  TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.  IC2134.2
021600     MOVE CCVS-H-2A TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.  IC2134.2
021700     MOVE CCVS-H-2B TO DUMMY-RECORD. PERFORM WRITE-LINE 3 TIMES.  IC2134.2
021800     MOVE CCVS-H-3  TO DUMMY-RECORD. PERFORM WRITE-LINE 3 TIMES.  IC2134.2
021900 COLUMN-NAMES-ROUTINE.                                            IC2134.2
022000     MOVE CCVS-C-1 TO DUMMY-RECORD. PERFORM WRITE-LINE.           IC2134.2
022100     MOVE CCVS-C-2 TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   IC2134.2
022200     MOVE HYPHEN-LINE TO DUMMY-RECORD. PERFORM WRITE-LINE.        IC2134.2
022300 END-ROUTINE.                                                     IC2134.2
022400     MOVE HYPHEN-LINE TO DUMMY-RECORD. PERFORM WRITE-LINE 5 TIMES.IC2134.2
022500 END-RTN-EXIT.                                                    IC2134.2
022600     MOVE CCVS-E-1 TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   IC2134.2
022700 END-ROUTINE-1.                                                   IC2134.2
022800      ADD ERROR-COUNTER TO ERROR-HOLD ADD INSPECT-COUNTER TO      IC2134.2
022900      ERROR-HOLD. ADD DELETE-COUNTER TO ERROR-HOLD.               IC2134.2
023000      ADD PASS-COUNTER TO ERROR-HOLD.                             IC2134.2
023100*     IF PASS-COUNTER EQUAL TO ERROR-HOLD GO TO END-ROUTINE-12.   IC2134.2
023200      MOVE PASS-COUNTER TO CCVS-E-4-1.                            IC2134.2
023300      MOVE ERROR-HOLD TO CCVS-E-4-2.                              IC2134.2
023400      MOVE CCVS-E-4 TO CCVS-E-2-2.                                IC2134.2
023500      MOVE CCVS-E-2 TO DUMMY-RECORD PERFORM WRITE-LINE.           IC2134.2
023600  END-ROUTINE-12.                                                 IC2134.2
023700      MOVE "TEST(S) FAILED" TO ENDER-DESC.                        IC2134.2
023800     IF       ERROR-COUNTER IS EQUAL TO ZERO                      IC2134.2
023900         MOVE "NO " TO ERROR-TOTAL                                IC2134.2
024000         ELSE                                                     IC2134.2
024100         MOVE ERROR-COUNTER TO ERROR-TOTAL.                       IC2134.2
024200     MOVE     CCVS-E-2 TO DUMMY-RECORD.                           IC2134.2
024300     PERFORM WRITE-LINE.                                          IC2134.2
024400 END-ROUTINE-13.                                                  IC2134.2
024500     IF DELETE-COUNTER IS EQUAL TO ZERO                           IC2134.2
024600         MOVE "NO " TO ERROR-TOTAL  ELSE                          IC2134.2
024700         MOVE DELETE-COUNTER TO ERROR-TOTAL.                      IC2134.2
024800     MOVE "TEST(S) DELETED     " TO ENDER-DESC.                   IC2134.2
024900     MOVE CCVS-E-2 TO DUMMY-RECORD. PERFORM WRITE-LINE.           IC2134.2
025000      IF   INSPECT-COUNTER EQUAL TO ZERO                          IC2134.2
025100          MOVE "NO " TO ERROR-TOTAL                               IC2134.2
025200      ELSE MOVE INSPECT-COUNTER TO ERROR-TOTAL.                   IC2134.2
025300      MOVE "TEST(S) REQUIRE INSPECTION" TO ENDER-DESC.            IC2134.2
025400      MOVE CCVS-E-2 TO DUMMY-RECORD. PERFORM WRITE-LINE.          IC2134.2
025500     MOVE CCVS-E-3 TO DUMMY-RECORD. PERFORM WRITE-LINE.           IC2134.2
025600 WRITE-LINE.                                                      IC2134.2
025700     ADD 1 TO RECORD-COUNT.                                       IC2134.2
025800*    IF RECORD-COUNT GREATER 50                                   IC2134.2
025900*        MOVE DUMMY-RECORD TO DUMMY-HOLD                          IC2134.2
026000*        MOVE SPACE TO DUMMY-RECORD                               IC2134.2
026100*        WRITE DUMMY-RECORD AFTER ADVANCING PAGE                  IC2134.2
026200*        MOVE CCVS-C-1 TO DUMMY-RECORD PERFORM WRT-LN             IC2134.2
026300*        MOVE CCVS-C-2 TO DUMMY-RECORD PERFORM WRT-LN 2 TIMES     IC2134.2
026400*        MOVE HYPHEN-LINE TO DUMMY-RECORD PERFORM WRT-LN          IC2134.2
026500*        MOVE DUMMY-HOLD TO DUMMY-RECORD                          IC2134.2
026600*        MOVE ZERO TO RECORD-COUNT.                               IC2134.2
026700     PERFORM WRT-LN.                                              IC2134.2
026800 WRT-LN.                                                          IC2134.2
026900     WRITE    DUMMY-RECORD AFTER ADVANCING 1 LINES.               IC2134.2
027000     MOVE SPACE TO DUMMY-RECORD.                                  IC2134.2
027100 BLANK-LINE-PRINT.                                                IC2134.2
027200     PERFORM WRT-LN.                                              IC2134.2
027300 FAIL-ROUTINE.                                                    IC2134.2
027400     IF   COMPUTED-X NOT EQUAL TO SPACE GO TO FAIL-ROUTINE-WRITE. IC2134.2
027500     IF     CORRECT-X NOT EQUAL TO SPACE GO TO FAIL-ROUTINE-WRITE.IC2134.2
027600     MOVE   ANSI-REFERENCE TO INF-ANSI-REFERENCE.                 IC2134.2
027700     MOVE  "NO FURTHER INFORMATION, SEE PROGRAM." TO INFO-TEXT.   IC2134.2
027800     MOVE   XXINFO TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   IC2134.2
027900     MOVE   SPACES TO INF-ANSI-REFERENCE.                         IC2134.2
028000     GO TO  FAIL-ROUTINE-EX.                                      IC2134.2
028100 FAIL-ROUTINE-WRITE.                                              IC2134.2
028200     MOVE   TEST-COMPUTED TO PRINT-REC PERFORM WRITE-LINE         IC2134.2
028300     MOVE   ANSI-REFERENCE TO COR-ANSI-REFERENCE.                 IC2134.2
