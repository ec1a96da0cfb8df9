      * The COBOL side of the conversion benchmark: reads 200-byte EBCDIC
      * records (10 zoned S9(9), 5 packed S9(9)V99, 5 text X(16)) and
      * writes each as an ASCII text line with MOVEs: text and zoned bytes
      * are translated from EBCDIC with INSPECT CONVERTING, numbers are
      * moved to numeric-edited items. Arguments: input path, output path.
       IDENTIFICATION DIVISION.
       PROGRAM-ID. CONVBENCH.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT INF ASSIGN TO IN-NAME ORGANIZATION SEQUENTIAL.
           SELECT OUTF ASSIGN TO OUT-NAME
               ORGANIZATION LINE SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD INF.
       01 IN-REC.
          05 IN-ZONED   PIC X(9) OCCURS 10.
          05 IN-PACKED  PIC S9(9)V99 COMP-3 OCCURS 5.
          05 IN-TEXT    PIC X(16) OCCURS 5.
       FD OUTF.
       01 OUT-REC.
          05 OUT-ZONED  PIC +9(9) OCCURS 10.
          05 OUT-PACKED PIC +9(9).99 OCCURS 5.
          05 OUT-TEXT   PIC X(16) OCCURS 5.
       WORKING-STORAGE SECTION.
       01 IN-NAME   PIC X(256).
       01 OUT-NAME  PIC X(256).
       01 EOF       PIC 9 VALUE 0.
       01 K         PIC 9(4) COMP-5.
       01 Z-WORK    PIC X(9).
       01 Z-NUM REDEFINES Z-WORK PIC S9(9).
       01 EBCDIC-CHARS.
          05 FILLER PIC X(9) VALUE X"C1C2C3C4C5C6C7C8C9".
          05 FILLER PIC X(9) VALUE X"D1D2D3D4D5D6D7D8D9".
          05 FILLER PIC X(9) VALUE X"E2E3E4E5E6E7E8E981".
          05 FILLER PIC X(9) VALUE X"828384858687888991".
          05 FILLER PIC X(9) VALUE X"9293949596979899A2".
          05 FILLER PIC X(9) VALUE X"A3A4A5A6A7A8A9F0F1".
          05 FILLER PIC X(8) VALUE X"F2F3F4F5F6F7F8F9".
       01 ASCII-CHARS.
          05 FILLER PIC X(9) VALUE "ABCDEFGHI".
          05 FILLER PIC X(9) VALUE "JKLMNOPQR".
          05 FILLER PIC X(9) VALUE "STUVWXYZa".
          05 FILLER PIC X(9) VALUE "bcdefghij".
          05 FILLER PIC X(9) VALUE "klmnopqrs".
          05 FILLER PIC X(9) VALUE "tuvwxyz01".
          05 FILLER PIC X(8) VALUE "23456789".
       01 ZONE-FROM.
          05 FILLER PIC X(9) VALUE X"F0F1F2F3F4F5F6F7F8".
          05 FILLER PIC X(9) VALUE X"F9C0C1C2C3C4C5C6C7".
          05 FILLER PIC X(9) VALUE X"C8C9D0D1D2D3D4D5D6".
          05 FILLER PIC X(3) VALUE X"D7D8D9".
       01 ZONE-TO.
          05 FILLER PIC X(9) VALUE "012345678".
          05 FILLER PIC X(9) VALUE "901234567".
          05 FILLER PIC X(9) VALUE "89pqrstuv".
          05 FILLER PIC X(3) VALUE "wxy".
       PROCEDURE DIVISION.
           ACCEPT IN-NAME FROM ARGUMENT-VALUE
           ACCEPT OUT-NAME FROM ARGUMENT-VALUE
           OPEN INPUT INF OUTPUT OUTF
           PERFORM UNTIL EOF = 1
             READ INF AT END MOVE 1 TO EOF
             NOT AT END
               PERFORM VARYING K FROM 1 BY 1 UNTIL K > 10
                 MOVE IN-ZONED(K) TO Z-WORK
                 INSPECT Z-WORK CONVERTING ZONE-FROM TO ZONE-TO
                 MOVE Z-NUM TO OUT-ZONED(K)
               END-PERFORM
               PERFORM VARYING K FROM 1 BY 1 UNTIL K > 5
                 MOVE IN-PACKED(K) TO OUT-PACKED(K)
                 MOVE IN-TEXT(K) TO OUT-TEXT(K)
                 INSPECT OUT-TEXT(K) CONVERTING X"40" TO " "
                 INSPECT OUT-TEXT(K)
                   CONVERTING EBCDIC-CHARS TO ASCII-CHARS
               END-PERFORM
               WRITE OUT-REC
             END-READ
           END-PERFORM
           CLOSE INF OUTF
           STOP RUN.
