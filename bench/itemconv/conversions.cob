      * Converts 1,000 packed, zoned and binary items to display text and
      * back with MOVE statements, as many rounds as the second argument
      * says. The first argument picks the work: 0 only the set-up, 1 items
      * to display text, 2 display text to items. The caller times the runs.
       IDENTIFICATION DIVISION.
       PROGRAM-ID. CONVBENCH.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 ARG-TEXT      PIC X(12).
       01 PHASE         PIC 9(4) COMP-5.
       01 ROUNDS        PIC 9(9) COMP-5.
       01 R             PIC 9(9) COMP-5.
       01 J             PIC 9(9) COMP-5.
       01 CHECK-SUM     PIC S9(15) COMP-5 VALUE 0.
       01 ITEMS.
          05 ITEM-ENTRY OCCURS 1000 TIMES.
             10 PK      PIC S9(7)V99 COMP-3.
             10 ZN      PIC S9(7)V99.
             10 BN      PIC S9(7)V99 COMP.
             10 TX-PK   PIC +9(7).99.
             10 TX-ZN   PIC +9(7).99.
             10 TX-BN   PIC +9(7).99.
       PROCEDURE DIVISION.
           ACCEPT ARG-TEXT FROM ARGUMENT-VALUE
           MOVE FUNCTION NUMVAL(ARG-TEXT) TO PHASE
           ACCEPT ARG-TEXT FROM ARGUMENT-VALUE
           MOVE FUNCTION NUMVAL(ARG-TEXT) TO ROUNDS
           PERFORM VARYING J FROM 1 BY 1 UNTIL J > 1000
               COMPUTE PK(J) = (J * 7919 - 3500000) / 100
               MOVE PK(J) TO ZN(J)
               MOVE PK(J) TO BN(J)
               MOVE PK(J) TO TX-PK(J)
               MOVE PK(J) TO TX-ZN(J)
               MOVE PK(J) TO TX-BN(J)
           END-PERFORM
           EVALUATE PHASE
           WHEN 1
               PERFORM VARYING R FROM 1 BY 1 UNTIL R > ROUNDS
                   PERFORM VARYING J FROM 1 BY 1 UNTIL J > 1000
                       MOVE PK(J) TO TX-PK(J)
                       MOVE ZN(J) TO TX-ZN(J)
                       MOVE BN(J) TO TX-BN(J)
                   END-PERFORM
               END-PERFORM
           WHEN 2
               PERFORM VARYING R FROM 1 BY 1 UNTIL R > ROUNDS
                   PERFORM VARYING J FROM 1 BY 1 UNTIL J > 1000
                       MOVE TX-PK(J) TO PK(J)
                       MOVE TX-ZN(J) TO ZN(J)
                       MOVE TX-BN(J) TO BN(J)
                   END-PERFORM
               END-PERFORM
           END-EVALUATE
           PERFORM VARYING J FROM 1 BY 1 UNTIL J > 1000
               ADD PK(J) TO CHECK-SUM
               ADD ZN(J) TO CHECK-SUM
               ADD BN(J) TO CHECK-SUM
           END-PERFORM
           DISPLAY TX-PK(1) " " TX-ZN(500) " " CHECK-SUM
           STOP RUN.
