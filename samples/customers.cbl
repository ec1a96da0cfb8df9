       IDENTIFICATION DIVISION.
       PROGRAM-ID. CUSTLIST.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT CUSTOMERS ASSIGN TO "customers.dat".
       DATA DIVISION.
       FILE SECTION.
       FD  CUSTOMERS.
       01  CUSTOMER.
           05  CUST-ID     PIC X(6).
           05  NAME        PIC X(20).
           05  QTY         PIC S9(5).
           05  AMOUNT      PIC S9(7)V99 COMP-3.
           05  CITY        PIC X(4).
       PROCEDURE DIVISION.
           STOP RUN.
