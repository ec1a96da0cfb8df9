019300 PROCEDURE DIVISION.                                              IC1014.2
019400 CCVS1 SECTION.                                                   IC1014.2
019500 OPEN-FILES.                                                      IC1014.2
019600     OPEN     OUTPUT PRINT-FILE.                                  IC1014.2
019700     MOVE CCVS-PGM-ID TO TEST-ID. MOVE CCVS-PGM-ID TO ID-AGAIN.   IC1014.2
019800     MOVE    SPACE TO TEST-RESULTS.                               IC1014.2
019900     PERFORM  HEAD-ROUTINE THRU COLUMN-NAMES-ROUTINE.             IC1014.2
020000     GO TO CCVS1-EXIT.                                            IC1014.2
020100 CLOSE-FILES.                                                     IC1014.2
020200     PERFORM END-ROUTINE THRU END-ROUTINE-13. CLOSE PRINT-FILE.   IC1014.2
020300 TERMINATE-CCVS.                                                  IC1014.2
020400*    EXIT PROGRAM.                                                IC1014.2
020500*TERMINATE-CALL.                                                  IC1014.2
020600     STOP     RUN.                                                IC1014.2
020700 INSPT. MOVE "INSPT" TO P-OR-F. ADD 1 TO INSPECT-COUNTER.         IC1014.2
020800 PASS.  MOVE "PASS " TO P-OR-F.  ADD 1 TO PASS-COUNTER.           IC1014.2
020900 FAIL.  MOVE "FAIL*" TO P-OR-F.  ADD 1 TO ERROR-COUNTER.          IC1014.2
021000 DE-LETE.  MOVE "*****" TO P-OR-F.  ADD 1 TO DELETE-COUNTER.      IC1014.2
021100     MOVE "****TEST DELETED****" TO RE-MARK.                      IC1014.2
021200 PRINT-DETAIL.                                                    IC1014.2
021300     IF REC-CT NOT EQUAL TO ZERO                                  IC1014.2
021400             MOVE "." TO PARDOT-X                                 IC1014.2
021500             MOVE REC-CT TO DOTVALUE.                             IC1014.2
021600     MOVE     TEST-RESULTS TO PRINT-REC. PERFORM WRITE-LINE.      IC1014.2
021700     IF P-OR-F EQUAL TO "FAIL*"  PERFORM WRITE-LINE               IC1014.2
021800        PERFORM FAIL-ROUTINE THRU FAIL-ROUTINE-EX                 IC1014.2
021900          ELSE PERFORM BAIL-OUT THRU BAIL-OUT-EX.                 IC1014.2
022000     MOVE SPACE TO P-OR-F. MOVE SPACE TO COMPUTED-X.              IC1014.2
022100     MOVE SPACE TO CORRECT-X.                                     IC1014.2
022200     IF     REC-CT EQUAL TO ZERO  MOVE SPACE TO PAR-NAME.         IC1014.2
022300     MOVE     SPACE TO RE-MARK.                                   IC1014.2
022400 HEAD-ROUTINE.                                                    IC1014.2
022500     MOVE CCVS-H-1  TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.  IC1014.2
022600     MOVE CCVS-H-2A TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.  IC1014.2
022700     MOVE CCVS-H-2B TO DUMMY-RECORD. PERFORM WRITE-LINE 3 TIMES.  IC1014.2
022800     MOVE CCVS-H-3  TO DUMMY-RECORD. PERFORM WRITE-LINE 3 TIMES.  IC1014.2
022900 COLUMN-NAMES-ROUTINE.                                            IC1014.2
023000     MOVE CCVS-C-1 TO DUMMY-RECORD. PERFORM WRITE-LINE.           IC1014.2
023100     MOVE CCVS-C-2 TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   IC1014.2
023200     MOVE HYPHEN-LINE TO DUMMY-RECORD. PERFORM WRITE-LINE.        IC1014.2
023300 END-ROUTINE.                                                     IC1014.2
023400     MOVE HYPHEN-LINE TO DUMMY-RECORD. PERFORM WRITE-LINE 5 TIMES.IC1014.2
023500 END-RTN-EXIT.                                                    IC1014.2
023600     MOVE CCVS-E-1 TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   IC1014.2
023700 END-ROUTINE-1.                                                   IC1014.2
023800      ADD ERROR-COUNTER TO ERROR-HOLD ADD INSPECT-COUNTER TO      IC1014.2
023900      ERROR-HOLD. ADD DELETE-COUNTER TO ERROR-HOLD.               IC1014.2
024000      ADD PASS-COUNTER TO ERROR-HOLD.                             IC1014.2
024100*     IF PASS-COUNTER EQUAL TO ERROR-HOLD GO TO END-ROUTINE-12.   IC1014.2
024200      MOVE PASS-COUNTER TO CCVS-E-4-1.                            IC1014.2
024300      MOVE ERROR-HOLD TO CCVS-E-4-2.                              IC1014.2
024400      MOVE CCVS-E-4 TO CCVS-E-2-2.                                IC1014.2
024500      MOVE CCVS-E-2 TO DUMMY-RECORD PERFORM WRITE-LINE.           IC1014.2
024600  END-ROUTINE-12.                                                 IC1014.2
024700      MOVE "TEST(S) FAILED" TO ENDER-DESC.                        IC1014.2
024800     IF       ERROR-COUNTER IS EQUAL TO ZERO                      IC1014.2
024900         MOVE "NO " TO ERROR-TOTAL                                IC1014.2
025000         ELSE                                                     IC1014.2
025100         MOVE ERROR-COUNTER TO ERROR-TOTAL.                       IC1014.2
025200     MOVE     CCVS-E-2 TO DUMMY-RECORD.                           IC1014.2
025300     PERFORM WRITE-LINE.                                          IC1014.2
025400 END-ROUTINE-13.                                                  IC1014.2
025500     IF DELETE-COUNTER IS EQUAL TO ZERO                           IC1014.2
025600         MOVE "NO " TO ERROR-TOTAL  ELSE                          IC1014.2
025700         MOVE DELETE-COUNTER TO ERROR-TOTAL.                      IC1014.2
025800     MOVE "TEST(S) DELETED     " TO ENDER-DESC.                   IC1014.2
025900     MOVE CCVS-E-2 TO DUMMY-RECORD. PERFORM WRITE-LINE.           IC1014.2
026000      IF   INSPECT-COUNTER EQUAL TO ZERO                          IC1014.2
026100          MOVE "NO " TO ERROR-TOTAL                               IC1014.2
026200      ELSE MOVE INSPECT-COUNTER TO ERROR-TOTAL.                   IC1014.2
026300      MOVE "TEST(S) REQUIRE INSPECTION" TO ENDER-DESC.            IC1014.2
026400      MOVE CCVS-E-2 TO DUMMY-RECORD. PERFORM WRITE-LINE.          IC1014.2
026500     MOVE CCVS-E-3 TO DUMMY-RECORD. PERFORM WRITE-LINE.           IC1014.2
026600 WRITE-LINE.                                                      IC1014.2
026700     ADD 1 TO RECORD-COUNT.                                       IC1014.2
026800*    IF RECORD-COUNT GREATER 50                                   IC1014.2
026900*        MOVE DUMMY-RECORD TO DUMMY-HOLD                          IC1014.2
027000*        MOVE SPACE TO DUMMY-RECORD                               IC1014.2
027100*        WRITE DUMMY-RECORD AFTER ADVANCING PAGE                  IC1014.2
027200*        MOVE CCVS-C-1 TO DUMMY-RECORD PERFORM WRT-LN             IC1014.2
027300*        MOVE CCVS-C-2 TO DUMMY-RECORD PERFORM WRT-LN 2 TIMES     IC1014.2
027400*        MOVE HYPHEN-LINE TO DUMMY-RECORD PERFORM WRT-LN          IC1014.2
027500*        MOVE DUMMY-HOLD TO DUMMY-RECORD                          IC1014.2
027600*        MOVE ZERO TO RECORD-COUNT.                               IC1014.2
027700     PERFORM WRT-LN.                                              IC1014.2
027800 WRT-LN.                                                          IC1014.2
027900     WRITE    DUMMY-RECORD AFTER ADVANCING 1 LINES.               IC1014.2
028000     MOVE SPACE TO DUMMY-RECORD.                                  IC1014.2
028100 BLANK-LINE-PRINT.                                                IC1014.2
028200     PERFORM WRT-LN.                                              IC1014.2
028300 FAIL-ROUTINE.                                                    IC1014.2
028400     IF   COMPUTED-X NOT EQUAL TO SPACE GO TO FAIL-ROUTINE-WRITE. IC1014.2
028500     IF     CORRECT-X NOT EQUAL TO SPACE GO TO FAIL-ROUTINE-WRITE.IC1014.2
028600     MOVE   ANSI-REFERENCE TO INF-ANSI-REFERENCE.                 IC1014.2
028700     MOVE  "NO FURTHER INFORMATION, SEE PROGRAM." TO INFO-TEXT.   IC1014.2
028800     MOVE   XXINFO TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   IC1014.2
028900     MOVE   SPACES TO INF-ANSI-REFERENCE.                         IC1014.2
029000     GO TO  FAIL-ROUTINE-EX.                                      IC1014.2
029100 FAIL-ROUTINE-WRITE.                                              IC1014.2
029200     MOVE   TEST-COMPUTED TO PRINT-REC PERFORM WRITE-LINE         IC1014.2
029300     MOVE   ANSI-REFERENCE TO COR-ANSI-REFERENCE.                 IC1014.2
