027000 PROCEDURE DIVISION.                                              SQ1274.2
027100 CCVS1 SECTION.                                                   SQ1274.2
027200 OPEN-FILES.                                                      SQ1274.2
027300*    OPEN I-O RAW-DATA.                                           SQ1274.2
027400*    MOVE CCVS-PGM-ID TO RAW-DATA-KEY.                            SQ1274.2
027500*    READ RAW-DATA INVALID KEY GO TO END-E-1.                     SQ1274.2
027600*    MOVE "ABORTED " TO C-ABORT.                                  SQ1274.2
027700*    ADD 1 TO C-NO-OF-TESTS.                                      SQ1274.2
027800*    ACCEPT C-DATE  FROM DATE.                                    SQ1274.2
027900*    ACCEPT C-TIME  FROM TIME.                                    SQ1274.2
028000*    REWRITE RAW-DATA-SATZ INVALID KEY GO TO END-E-1.             SQ1274.2
028100*END-E-1.                                                         SQ1274.2
028200*    CLOSE RAW-DATA.                                              SQ1274.2
028300     OPEN     OUTPUT PRINT-FILE.                                  SQ1274.2
028400     MOVE CCVS-PGM-ID TO TEST-ID. MOVE CCVS-PGM-ID TO ID-AGAIN.   SQ1274.2
028500     MOVE    SPACE TO TEST-RESULTS.                               SQ1274.2
028600     PERFORM  HEAD-ROUTINE THRU COLUMN-NAMES-ROUTINE.             SQ1274.2
028700     MOVE ZERO TO REC-SKL-SUB.                                    SQ1274.2
028800     PERFORM CCVS-INIT-FILE 9 TIMES.                              SQ1274.2
028900 CCVS-INIT-FILE.                                                  SQ1274.2
029000     ADD 1 TO REC-SKL-SUB.                                        SQ1274.2
029100     MOVE FILE-RECORD-INFO-SKELETON TO                            SQ1274.2
029200                  FILE-RECORD-INFO (REC-SKL-SUB).                 SQ1274.2
029300 CCVS-INIT-EXIT.                                                  SQ1274.2
029400     GO TO CCVS1-EXIT.                                            SQ1274.2
029500 CLOSE-FILES.                                                     SQ1274.2
029600     PERFORM END-ROUTINE THRU END-ROUTINE-13. CLOSE PRINT-FILE.   SQ1274.2
029700*    OPEN I-O RAW-DATA.                                           SQ1274.2
029800*    MOVE CCVS-PGM-ID TO RAW-DATA-KEY.                            SQ1274.2
029900*    READ RAW-DATA INVALID KEY GO TO END-E-2.                     SQ1274.2
030000*    MOVE "OK.     " TO C-ABORT.                                  SQ1274.2
030100*    MOVE PASS-COUNTER TO C-OK.                                   SQ1274.2
030200*    MOVE ERROR-HOLD   TO C-ALL.                                  SQ1274.2
030300*    MOVE ERROR-COUNTER TO C-FAIL.                                SQ1274.2
030400*    MOVE DELETE-CNT TO C-DELETED.                                SQ1274.2
030500*    MOVE INSPECT-COUNTER TO C-INSPECT.                           SQ1274.2
030600*    REWRITE RAW-DATA-SATZ INVALID KEY GO TO END-E-2.             SQ1274.2
030700*END-E-2.                                                         SQ1274.2
030800*    CLOSE RAW-DATA.                                              SQ1274.2
030900 TERMINATE-CCVS.                                                  SQ1274.2
031000*    EXIT PROGRAM.                                                SQ1274.2
031100*TERMINATE-CALL.                                                  SQ1274.2
031200     STOP     RUN.                                                SQ1274.2
031300 INSPT. MOVE "INSPT" TO P-OR-F. ADD 1 TO INSPECT-COUNTER.         SQ1274.2
031400 PASS.  MOVE "PASS " TO P-OR-F.  ADD 1 TO PASS-COUNTER.           SQ1274.2
031500 FAIL.  MOVE "FAIL*" TO P-OR-F.  ADD 1 TO ERROR-COUNTER.          SQ1274.2
031600 DE-LETE.  MOVE "*****" TO P-OR-F.  ADD 1 TO DELETE-CNT.          SQ1274.2
031700     MOVE "****TEST DELETED****" TO RE-MARK.                      SQ1274.2
031800 PRINT-DETAIL.                                                    SQ1274.2
031900     IF REC-CT NOT EQUAL TO ZERO                                  SQ1274.2
032000             MOVE "." TO PARDOT-X                                 SQ1274.2
032100             MOVE REC-CT TO DOTVALUE.                             SQ1274.2
032200     MOVE     TEST-RESULTS TO PRINT-REC. PERFORM WRITE-LINE.      SQ1274.2
032300     IF P-OR-F EQUAL TO "FAIL*"  PERFORM WRITE-LINE               SQ1274.2
032400        PERFORM FAIL-ROUTINE THRU FAIL-ROUTINE-EX                 SQ1274.2
032500          ELSE PERFORM BAIL-OUT THRU BAIL-OUT-EX.                 SQ1274.2
032600     MOVE SPACE TO P-OR-F. MOVE SPACE TO COMPUTED-X.              SQ1274.2
032700     MOVE SPACE TO CORRECT-X.                                     SQ1274.2
032800     IF     REC-CT EQUAL TO ZERO  MOVE SPACE TO PAR-NAME.         SQ1274.2
032900     MOVE     SPACE TO RE-MARK.                                   SQ1274.2
033000 HEAD-ROUTINE.                                                    SQ1274.2
033100     MOVE CCVS-H-1 TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   SQ1274.2
033200     MOVE CCVS-H-2 TO DUMMY-RECORD. PERFORM WRITE-LINE 5 TIMES.   SQ1274.2
033300     MOVE CCVS-H-3 TO DUMMY-RECORD. PERFORM WRITE-LINE 3 TIMES.   SQ1274.2
033400 COLUMN-NAMES-ROUTINE.                                            SQ1274.2
033500     MOVE CCVS-C-1 TO DUMMY-RECORD. PERFORM WRITE-LINE.           SQ1274.2
033600     MOVE CCVS-C-2 TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   SQ1274.2
033700     MOVE HYPHEN-LINE TO DUMMY-RECORD. PERFORM WRITE-LINE.        SQ1274.2
033800 END-ROUTINE.                                                     SQ1274.2
033900     MOVE HYPHEN-LINE TO DUMMY-RECORD. PERFORM WRITE-LINE 5 TIMES.SQ1274.2
034000 END-RTN-EXIT.                                                    SQ1274.2
034100     MOVE CCVS-E-1 TO DUMMY-RECORD. PERFORM WRITE-LINE 2 TIMES.   SQ1274.2
034200 END-ROUTINE-1.                                                   SQ1274.2
034300      ADD ERROR-COUNTER TO ERROR-HOLD ADD INSPECT-COUNTER TO      SQ1274.2
034400      ERROR-HOLD. ADD DELETE-CNT TO ERROR-HOLD.                   SQ1274.2
034500      ADD PASS-COUNTER TO ERROR-HOLD.                             SQ1274.2
034600*     IF PASS-COUNTER EQUAL TO ERROR-HOLD GO TO END-ROUTINE-12.   SQ1274.2
034700      MOVE PASS-COUNTER TO CCVS-E-4-1.                            SQ1274.2
034800      MOVE ERROR-HOLD TO CCVS-E-4-2.                              SQ1274.2
034900      MOVE CCVS-E-4 TO CCVS-E-2-2.                                SQ1274.2
035000      MOVE CCVS-E-2 TO DUMMY-RECORD PERFORM WRITE-LINE.           SQ1274.2
035100  END-ROUTINE-12.                                                 SQ1274.2
035200      MOVE "TEST(S) FAILED" TO ENDER-DESC.                        SQ1274.2
035300     IF       ERROR-COUNTER IS EQUAL TO ZERO                      SQ1274.2
035400         MOVE "NO " TO ERROR-TOTAL                                SQ1274.2
035500         ELSE                                                     SQ1274.2
035600         MOVE ERROR-COUNTER TO ERROR-TOTAL.                       SQ1274.2
035700     MOVE     CCVS-E-2 TO DUMMY-RECORD.                           SQ1274.2
035800     PERFORM WRITE-LINE.                                          SQ1274.2
035900 END-ROUTINE-13.                                                  SQ1274.2
036000     IF DELETE-CNT IS EQUAL TO ZERO                               SQ1274.2
036100         MOVE "NO " TO ERROR-TOTAL  ELSE                          SQ1274.2
036200         MOVE DELETE-CNT TO ERROR-TOTAL.                          SQ1274.2
036300     MOVE "TEST(S) DELETED     " TO ENDER-DESC.                   SQ1274.2
036400     MOVE CCVS-E-2 TO DUMMY-RECORD. PERFORM WRITE-LINE.           SQ1274.2
036500      IF   INSPECT-COUNTER EQUAL TO ZERO                          SQ1274.2
036600          MOVE "NO " TO ERROR-TOTAL                               SQ1274.2
036700      ELSE MOVE INSPECT-COUNTER TO ERROR-TOTAL.                   SQ1274.2
036800      MOVE "TEST(S) REQUIRE INSPECTION" TO ENDER-DESC.            SQ1274.2
036900      MOVE CCVS-E-2 TO DUMMY-RECORD. PERFORM WRITE-LINE.          SQ1274.2
037000     MOVE CCVS-E-3 TO DUMMY-RECORD. PERFORM WRITE-LINE.           SQ1274.2
