      *> Writes the lines that the generation benchmark's rules give:
      *> ten fields per record, each the next value of its progression.
       IDENTIFICATION DIVISION.
       PROGRAM-ID. GENBENCH.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT OUT-FILE ASSIGN TO OUT-PATH
               ORGANIZATION IS LINE SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD OUT-FILE.
       01 OUT-REC                PIC X(120).
       WORKING-STORAGE SECTION.
       01 OUT-PATH               PIC X(256).
       01 ARG-TEXT               PIC X(20).
       01 REC-COUNT              PIC 9(9) COMP-5.
       01 REC-NO                 PIC 9(9) COMP-5.
       01 N1                     PIC 9(9) COMP-5 VALUE 1.
       01 N2                     PIC S9(7)V99 COMP-5 VALUE -99999.99.
       01 LETTERS.
          05 L-DIGIT             PIC 9(4) COMP-5 OCCURS 5.
       01 LETTER-SET               PIC X(26)
                                 VALUE "ABCDEFGHIJKLMNOPQRSTUVWXYZ".
       01 K                      PIC 9(4) COMP-5.
       01 N4                     PIC 9(9) COMP-5 VALUE 1.
       01 KANA                   PIC 9(4) COMP-5 VALUE 1.
       01 KANA-TABLE.
          05 KANA-CHAR           PIC X(2) OCCURS 82.
       01 DAY-FIRST              PIC 9(9) COMP-5.
       01 DAY-LAST               PIC 9(9) COMP-5.
       01 DAY-NUM                PIC 9(9) COMP-5.
       01 STAMP-SECS             PIC 9(18) COMP-5 VALUE 32400.
       01 STAMP-DAY              PIC 9(9) COMP-5.
       01 STAMP-REST             PIC 9(9) COMP-5.
       01 TIME-SECS              PIC 9(9) COMP-5 VALUE 0.
       01 ENUM-IDX               PIC 9(4) COMP-5 VALUE 1.
       01 ENUM-TABLE.
          05 ENUM-VALUE          PIC X(5) OCCURS 10.
       01 N10                    PIC 9(9) COMP-5 VALUE 1.
       01 OUT-LINE.
          05 F1                  PIC 9(9).
          05 FILLER              PIC X VALUE ",".
          05 F2                  PIC +9(7).99.
          05 FILLER              PIC X VALUE ",".
          05 F3                  PIC X(5).
          05 FILLER              PIC X VALUE ",".
          05 FILLER              PIC XX VALUE "ID".
          05 F4                  PIC 9(5).
          05 FILLER              PIC X VALUE ",".
          05 F5.
             10 F5-CHAR          PIC X(2) OCCURS 4.
          05 FILLER              PIC X VALUE ",".
          05 F6                  PIC 9(8).
          05 FILLER              PIC X VALUE ",".
          05 F7-DATE             PIC 9(8).
          05 FILLER              PIC X VALUE SPACE.
          05 F7-H                PIC 99.
          05 F7-M                PIC 99.
          05 F7-S                PIC 99.
          05 FILLER              PIC X VALUE ",".
          05 F8-H                PIC 99.
          05 F8-M                PIC 99.
          05 F8-S                PIC 99.
          05 FILLER              PIC X VALUE ",".
          05 F9                  PIC X(5).
          05 FILLER              PIC X VALUE ",".
          05 F10                 PIC 9(5).
          05 FILLER              PIC X VALUE ",".
       PROCEDURE DIVISION.
           ACCEPT ARG-TEXT FROM ARGUMENT-VALUE
           MOVE FUNCTION NUMVAL(ARG-TEXT) TO REC-COUNT
           ACCEPT OUT-PATH FROM ARGUMENT-VALUE
           PERFORM VARYING K FROM 1 BY 1 UNTIL K > 5
               MOVE 0 TO L-DIGIT(K)
           END-PERFORM
           PERFORM VARYING K FROM 1 BY 1 UNTIL K > 82
               MOVE X"82" TO KANA-CHAR(K)(1:1)
               MOVE FUNCTION CHAR(160 + K) TO KANA-CHAR(K)(2:1)
           END-PERFORM
           PERFORM VARYING K FROM 1 BY 1 UNTIL K > 10
               STRING "VAL0" FUNCTION CHAR(48 + K) DELIMITED BY SIZE
                   INTO ENUM-VALUE(K)
           END-PERFORM
           COMPUTE DAY-FIRST = FUNCTION INTEGER-OF-DATE(19700101)
           COMPUTE DAY-LAST = FUNCTION INTEGER-OF-DATE(20380119)
           MOVE DAY-FIRST TO DAY-NUM
           OPEN OUTPUT OUT-FILE
           PERFORM VARYING REC-NO FROM 1 BY 1 UNTIL REC-NO > REC-COUNT
               MOVE N1 TO F1
               ADD 1 TO N1
               MOVE N2 TO F2
               ADD 0.01 TO N2
               PERFORM VARYING K FROM 1 BY 1 UNTIL K > 5
                   MOVE LETTER-SET(L-DIGIT(K) + 1:1) TO F3(K:1)
               END-PERFORM
               PERFORM VARYING K FROM 5 BY -1 UNTIL K < 1
                   ADD 1 TO L-DIGIT(K)
                   IF L-DIGIT(K) < 26
                       EXIT PERFORM
                   END-IF
                   MOVE 0 TO L-DIGIT(K)
               END-PERFORM
               MOVE N4 TO F4
               ADD 1 TO N4
               IF N4 > 99999
                   MOVE 1 TO N4
               END-IF
               PERFORM VARYING K FROM 1 BY 1 UNTIL K > 4
                   MOVE KANA-CHAR(KANA) TO F5-CHAR(K)
               END-PERFORM
               ADD 1 TO KANA
               IF KANA > 82
                   MOVE 1 TO KANA
               END-IF
               MOVE FUNCTION DATE-OF-INTEGER(DAY-NUM) TO F6
               ADD 1 TO DAY-NUM
               IF DAY-NUM > DAY-LAST
                   MOVE DAY-FIRST TO DAY-NUM
               END-IF
               DIVIDE STAMP-SECS BY 86400 GIVING STAMP-DAY
                   REMAINDER STAMP-REST
               MOVE FUNCTION DATE-OF-INTEGER(DAY-FIRST + STAMP-DAY)
                   TO F7-DATE
               DIVIDE STAMP-REST BY 3600 GIVING F7-H
                   REMAINDER STAMP-REST
               DIVIDE STAMP-REST BY 60 GIVING F7-M REMAINDER F7-S
               ADD 1 TO STAMP-SECS
               DIVIDE TIME-SECS BY 3600 GIVING F8-H
                   REMAINDER STAMP-REST
               DIVIDE STAMP-REST BY 60 GIVING F8-M REMAINDER F8-S
               ADD 1 TO TIME-SECS
               IF TIME-SECS > 86399
                   MOVE 0 TO TIME-SECS
               END-IF
               MOVE ENUM-VALUE(ENUM-IDX) TO F9
               ADD 1 TO ENUM-IDX
               IF ENUM-IDX > 10
                   MOVE 1 TO ENUM-IDX
               END-IF
               MOVE N10 TO F10
               ADD 3 TO N10
               IF N10 > 99999
                   MOVE 1 TO N10
               END-IF
               WRITE OUT-REC FROM OUT-LINE
           END-PERFORM
           CLOSE OUT-FILE
           STOP RUN.
