/*
 * The COBOL grammar of the tree-building pass, written by make_grammar.py.
 *
 * Its input is the token stream of the syntax pass; its terminals are the
 * keyword ids of the syntax tree. Every rule names its tree-building action
 * (actions.def). Programs and data-description entries are structured;
 * the environment division and the sentences of the procedure division
 * are read as runs of words.
 */
%{
#ifndef ACT
#define ACT(n)
#endif
%}

%token T_ACCEPT 257
%token T_ACCESS 258
%token T_ACTUAL 259
%token T_ADD 260
%token T_ADVANCING 261
%token T_AFTER 262
%token T_ALL 263
%token T_ALPHABET 264
%token T_ALPHABETIC 265
%token T_ALPHABETIC_LOWER 266
%token T_ALPHABETIC_UPPER 267
%token T_ALPHANUMERIC 268
%token T_ALPHANUMERIC_EDIT 269
%token T_ALSO 270
%token T_ALTER 271
%token T_ALTERNATE 272
%token T_AND 273
%token T_ANY 274
%token T_APPLY 275
%token T_AREA 276
%token T_ASCENDING 277
%token T_ASSIGN 278
%token T_AT 279
%token T_AUTHOR 280
%token T_BEFORE 281
%token T_BEGINNING 282
%token T_BINARY 283
%token T_BIT 284
%token T_BLANK 285
%token T_BLOCK 286
%token T_BOOLEAN 287
%token T_BOTTOM 288
%token T_BY 289
%token T_CALL 290
%token T_CANCEL 291
%token T_CD 292
%token T_CF 293
%token T_CH 294
%token T_CHARACTER 295
%token T_CHARACTERS 296
%token T_CLASS 297
%token T_CLOSE 298
%token T_CODE 299
%token T_CODE_SET 300
%token T_COLLATING 301
%token T_COLUMN 302
%token T_COMMA 303
%token T_COMMON 304
%token T_COMMUNICATION 305
%token T_COMP 306
%token T_COMPUTE 307
%token T_COMP_1 308
%token T_COMP_2 309
%token T_COMP_3 310
%token T_COMP_4 311
%token T_COMP_5 312
%token T_CONFIGURATION 313
%token T_CONNECT 314
%token T_CONSTANT 315
%token T_CONTAINS 316
%token T_CONTENT 317
%token T_CONTINUE 318
%token T_CONTROL 319
%token T_CONVERTING 320
%token T_CORE_INDEX 321
%token T_CORRESPONDING 322
%token T_COUNT 323
%token T_CRP 324
%token T_CURRENCY 325
%token T_CURRENT 326
%token T_DATA 327
%token T_DATE 328
%token T_DATE_COMPILED 329
%token T_DATE_WRITTEN 330
%token T_DAY 331
%token T_DAY_OF_WEEK 332
%token T_DBCS 333
%token T_DB_EXCEPTION 334
%token T_DE 335
%token T_DEAD_LOCK 336
%token T_DEBUGGING 337
%token T_DECIMAL_POINT 338
%token T_DECLARATIVES 339
%token T_DELETE 340
%token T_DELIMITED 341
%token T_DELIMITER 342
%token T_DEPENDING 343
%token T_DESCENDING 344
%token T_DESTINATION 345
%token T_DESTINATION_1 346
%token T_DESTINATION_2 347
%token T_DESTINATION_3 348
%token T_DETAIL 349
%token T_DISABLE 350
%token T_DISCONNECT 351
%token T_DISP 352
%token T_DISPLAY 353
%token T_DIVIDE 354
%token T_DIVISION 355
%token T_DOWN 356
%token T_DUPLICATE 357
%token T_DUPLICATES 358
%token T_DYNAMIC 359
%token T_EGCS 360
%token T_EGI 361
%token T_ELSE 362
%token T_EMI 363
%token T_ENABLE 364
%token T_END 365
%token T_ENDING 366
%token T_END_ADD 367
%token T_END_CALL 368
%token T_END_COMPUTE 369
%token T_END_DELETE 370
%token T_END_DIVIDE 371
%token T_END_EVALUATE 372
%token T_END_IF 373
%token T_END_MULTIPLY 374
%token T_END_PERFORM 375
%token T_END_PROGRAM 376
%token T_END_READ 377
%token T_END_RECEIVE 378
%token T_END_RETURN 379
%token T_END_REWRITE 380
%token T_END_SEARCH 381
%token T_END_START 382
%token T_END_STRING 383
%token T_END_SUBTRACT 384
%token T_END_UNSTRING 385
%token T_END_WRITE 386
%token T_ENTER 387
%token T_ENTRY 388
%token T_ENVIRONMENT 389
%token T_EOP 390
%token T_ERASE 391
%token T_ERROR 392
%token T_ESI 393
%token T_EVALUATE 394
%token T_EVERY 395
%token T_EXAMINE 396
%token T_EXCEPTION 397
%token T_EXIT 398
%token T_EXOR 399
%token T_EXTEND 400
%token T_EXTERNAL 401
%token T_FALSE 402
%token T_FD 403
%token T_FILE_CONTROL 404
%token T_FILLER 405
%token T_FINAL 406
%token T_FIND 407
%token T_FINISH 408
%token T_FIRST 409
%token T_FOOTING 410
%token T_FOR 411
%token T_FORMAT 412
%token T_FORMATTED 413
%token T_FROM 414
%token T_FUNCTION 415
%token T_GENERATE 416
%token T_GET 417
%token T_GIVING 418
%token T_GLOBAL 419
%token T_GO 420
%token T_GOBACK 421
%token T_GROBAL 422
%token T_GROUP 423
%token T_HEADING 424
%token T_IDENTIFICATION 425
%token T_IF 426
%token T_IN 427
%token T_INDEX 428
%token T_INDEXED 429
%token T_INDICATE 430
%token T_INITIAL 431
%token T_INITIALIZE 432
%token T_INITIATE 433
%token T_INPUT 434
%token T_INPUT_OUTPUT 435
%token T_INSPECT 436
%token T_INSTALLATION 437
%token T_INTO 438
%token T_INVALID 439
%token T_IS 440
%token T_I_O 441
%token T_I_O_CONTROL 442
%token T_JUSTIFIED 443
%token T_KANJI 444
%token T_KEY 445
%token T_LABEL 446
%token T_LAST 447
%token T_LEADING 448
%token T_LEAVE 449
%token T_LEFT 450
%token T_LENGTH 451
%token T_LIMIT 452
%token T_LINAGE 453
%token T_LINE 454
%token T_LINKAGE 455
%token T_LOCK 456
%token T_MEMORY 457
%token T_MERGE 458
%token T_MESSAGE 459
%token T_MODE 460
%token T_MODE_1 461
%token T_MODE_2 462
%token T_MODE_3 463
%token T_MODIFY 464
%token T_MODULES 465
%token T_MOVE 466
%token T_MULTICON 467
%token T_MULTIPLE 468
%token T_MULTIPLY 469
%token T_NATIONAL 470
%token T_NATIONAL_EDITED 471
%token T_NATIVE 472
%token T_NEGATIVE 473
%token T_NEXT 474
%token T_NO 475
%token T_NOMINAL 476
%token T_NOT 477
%token T_NOTE 478
%token T_NUMBER 479
%token T_NUMERIC 480
%token T_NUMERIC_EDITED 481
%token T_OBJECT_COMPUTER 482
%token T_OCCURS 483
%token T_OF 484
%token T_OFF 485
%token T_OMITTED 486
%token T_ON 487
%token T_OPEN 488
%token T_OPTIONAL 489
%token T_OR 490
%token T_ORDER 491
%token T_ORGANIZATION 492
%token T_OUTPUT 493
%token T_OVERFLOW 494
%token T_OWNER 495
%token T_PACKED_DECIMAL 496
%token T_PAGE 497
%token T_PASSWORD 498
%token T_PERFORM 499
%token T_PF 500
%token T_PH 501
%token T_PICTURE 502
%token T_PLUS 503
%token T_POINTER 504
%token T_POSITION 505
%token T_POSITIONING 506
%token T_POSITIVE 507
%token T_PRINTING 508
%token T_PRIOR 509
%token T_PROCEDURE 510
%token T_PROCEDURES 511
%token T_PROCEED 512
%token T_PROCESSING 513
%token T_PROGRAM 514
%token T_PROGRAM_ID 515
%token T_PURGE 516
%token T_QUEUE 517
%token T_RANDOM 518
%token T_RANGE 519
%token T_RD 520
%token T_READ 521
%token T_READY 522
%token T_RECEIVE 523
%token T_RECORD 524
%token T_RECORDING 525
%token T_RECORD_OVERFLOW 526
%token T_REDEFINES 527
%token T_REEL 528
%token T_REFERENCE 529
%token T_REFERENCES 530
%token T_RELATIVE 531
%token T_RELEASE 532
%token T_REMAINDER 533
%token T_REMOVAL 534
%token T_RENAMES 535
%token T_REORG_CRITERIA 536
%token T_REPLACING 537
%token T_REPORT 538
%token T_REPORTING 539
%token T_REREAD 540
%token T_RERUN 541
%token T_RESERVE 542
%token T_RESET 543
%token T_RETURN 544
%token T_REVERSED 545
%token T_REWIND 546
%token T_REWRITE 547
%token T_RF 548
%token T_RH 549
%token T_RIGHT 550
%token T_ROUNDED 551
%token T_RUN 552
%token T_SAME 553
%token T_SAVED_AREA 554
%token T_SD 555
%token T_SEARCH 556
%token T_SECTION 557
%token T_SECURITY 558
%token T_SEGMENT 559
%token T_SEGMENT_LIMIT 560
%token T_SELECT 561
%token T_SELECTED 562
%token T_SELECTIVE 563
%token T_SEND 564
%token T_SENTENCE 565
%token T_SEPARATE 566
%token T_SEQUENCE 567
%token T_SEQUENTIAL 568
%token T_SESSION 569
%token T_SET 570
%token T_SIGN 571
%token T_SIZE 572
%token T_SORT 573
%token T_SORT_MERGE 574
%token T_SOURCE 575
%token T_SOURCE_COMPUTER 576
%token T_SPECIAL_NAMES 577
%token T_STANDARD 578
%token T_START 579
%token T_STATUS 580
%token T_STOP 581
%token T_STORE 582
%token T_STRING 583
%token T_SUB_QUEUE_1 584
%token T_SUB_QUEUE_2 585
%token T_SUB_QUEUE_3 586
%token T_SUBRANGE 587
%token T_SUBSCHEMA_NAME 588
%token T_SUBTRACT 589
%token T_SUM 590
%token T_SUPPRESS 591
%token T_SYMBOLIC 592
%token T_SYNCHRONIZED 593
%token T_TABLE 594
%token T_TALLYING 595
%token T_TAPE 596
%token T_TERMINAL 597
%token T_TERMINATE 598
%token T_TEST 599
%token T_TEXT 600
%token T_THEN 601
%token T_THROUGH 602
%token T_TIME 603
%token T_TIMES 604
%token T_TO 605
%token T_TOP 606
%token T_TOTALED 607
%token T_TOTALING 608
%token T_TRAILING 609
%token T_TRANSACTION 610
%token T_TRANSFORM 611
%token T_TRUE 612
%token T_TYPE 613
%token T_UNIT 614
%token T_UNLOCK 615
%token T_UNSTRING 616
%token T_UNTIL 617
%token T_UP 618
%token T_UPON 619
%token T_USAGE 620
%token T_USE 621
%token T_USING 622
%token T_VALUE 623
%token T_VARYING 624
%token T_WHEN 625
%token T_WITH 626
%token T_WITHIN 627
%token T_WORDS 628
%token T_WORKING_STORAGE 629
%token T_WRITE 630
%token T_WRITE_ONLY 631
%token T_ZERO 632
%token T_SPACE 633
%token T_HIGH_VALUE 634
%token T_LOW_VALUE 635
%token T_THAN 636
%token T_ANGLE 637
%token T_AUTOMATIC 638
%token T_BASED 639
%token T_BASED_STORAGE 640
%token T_CPI 641
%token T_DEGREES 642
%token T_EXCLUSIVE 643
%token T_FONT 644
%token T_FORM 645
%token T_MANUAL 646
%token T_MOCS 647
%token T_PADDING 648
%token T_PITCH 649
%token T_POINT 650
%token T_SCREEN 651
%token T_SOCS 652
%token T_STANDARD_1 653
%token T_TRACK_LIMIT 654
%token T_TRACK 655
%token T_OTHER 656
%token T_QUOTE 657
%token T_RECORDS 658
%token T_STANDARD_2 659
%token T_REMARKS 660
%token T_Figurative_NULL 661
%token T_AUTO 662
%token T_BACKGROUND_COLOR 663
%token T_BELL 664
%token T_BLINK 665
%token T_CRT 666
%token T_CURSOR 667
%token T_END_ACCEPT 668
%token T_END_DISPLAY 669
%token T_EOL 670
%token T_EOS 671
%token T_FOREGROUND_COLOR 672
%token T_FULL 673
%token T_HIGHLIGHT 674
%token T_LOWLIGHT 675
%token T_REQUIRED 676
%token T_REVERSE_VIDEO 677
%token T_SECURE 678
%token T_UNDERLINE 679
%token T_DCSQL 680
%token T_INCLUDE 681
%token T_SQL 682
%token T_EXEC 683
%token T_END_EXEC 684
%token T_Start_for 685
%token T_FILE_token 686
%token T_Numeric_Constants 687
%token T_String_constant 688
%token T_Sql_stmt_string 689
%token T_NOT_GT 690
%token T_NOT_LT 691
%token T_NOT_EQ 692
%token T_EQ 693
%token T_GT 694
%token T_G_EQ 695
%token T_LT 696
%token T_L_EQ 697
%token T_NOT_POSITIVE 698
%token T_NOT_NEGATIVE 699
%token T_NOT_ZERO 700
%token T_NOT_NUMERIC 701
%token T_NOT_ALPHABETIC 702
%token T_NOT_ALPHABETIC_LO 703
%token T_NOT_ALPHABETIC_UP 704
%token T_NOT_BOOLEAN 705
%token T_NOT_KANJI 706
%token T_NOT_DBCS 707
%token T_ON_SIZE_ERROR 708
%token T_NOT_ON_SIZE_ERROR 709
%token T_NOT_OVERFLOW 710
%token T_NOT_EXCEPTION 711
%token T_NOT_INVALID 712
%token T_NOT_END 713
%token T_NOT_EOP 714
%token T_Add 715
%token T_Sub 716
%token T_Mul 717
%token T_Div 718
%token T_Exp 719
%token T_Lp 720
%token T_ArrLp 721
%token T_RefLp 722
%token T_Rp 723
%token T_Div_h 724
%token T_Sec_h 725
%token T_Symbol 726
%token T_Par_h 727
%token T_Pict_string 728
%token T_Period 729
%token T_Comment_term 730
%token T_Collon 731
%token T_Begin_e 732
%token T_End_e 733
%token T_Character_type 734
%token T_Arw 735
%token T_E_OF_PROG 736
%token T_BeginId 737
%token T_EndId 738
%token T_BeginCond 739
%token T_EndCond 740
%token T_BeginNumeric 741
%token T_EndNumeric 742
%token T_BeginTop 743
%token T_EndTop 744
%token T_FileTop 745
%token T_Identifier_header 746
%token T_Condition 747
%token T_InnerFunc_header 748
%token T_ABSOLUTE 749
%token T_ADA 750
%token T_ALLOCATE 751
%token T_AS 752
%token T_ASC 753
%token T_ASSERTION 754
%token T_AUTHORIZATION 755
%token T_AVG 756
%token T_BEGIN 757
%token T_BETWEEN 758
%token T_C 759
%token T_CASCADE 760
%token T_CASE 761
%token T_CAST 762
%token T_S_CHAR 763
%token T_CHECK 764
%token T_COALESCE 765
%token T_COBOL 766
%token T_COLUMN_NAME 767
%token T_COLUMN_NUMBER 768
%token T_COMMAND_FUNCTION 769
%token T_COMMIT 770
%token T_COMPLETION 771
%token T_CONSISTENCY 772
%token T_CONSTRAINT 773
%token T_CONSTRAINT_NAME 774
%token T_CONSTRAINT_SCHEMA 775
%token T_CONSTRAINTS 776
%token T_CREATE 777
%token T_CURRENT_UTC 778
%token T_CURSOR_NAME 779
%token T_DATETIME 780
%token T_DEALLOCATE 781
%token T_DEC 782
%token T_DECIMAL 783
%token T_DECLARE 784
%token T_DEFAULT 785
%token T_DESC 786
%token T_DESCRIBE 787
%token T_DESCRIPTOR 788
%token T_DISPLACEMENT 789
%token T_DISTINCT 790
%token T_DOMAIN 791
%token T_DOUBLE 792
%token T_DROP 793
%token T_DYNAMIC_FUNCTION 794
%token T_S_END_EXEC 795
%token T_ESCAPE 796
%token T_EXCEPT 797
%token T_S_EXEC 798
%token T_EXECUTE 799
%token T_EXISTS 800
%token T_EXTRACT 801
%token T_FETCH 802
%token T_FLOAT 803
%token T_FOREIGN 804
%token T_FORTRAN 805
%token T_FOUND 806
%token T_FRACTION 807
%token T_GOTO 808
%token T_GRANT 809
%token T_HAVING 810
%token T_HOUR 811
%token T_IMMEDIATE 812
%token T_INDICATOR 813
%token T_INNER 814
%token T_INSERT 815
%token T_S_INT 816
%token T_INTEGER 817
%token T_INTERSECT 818
%token T_INTERVAL 819
%token T_JOIN 820
%token T_LANGUAGE 821
%token T_LEVEL 822
%token T_LIKE 823
%token T_LOCAL 824
%token T_MATCH 825
%token T_MAX 826
%token T_MIN 827
%token T_MINUTE 828
%token T_MODULE 829
%token T_MONTH 830
%token T_N 831
%token T_NATURAL 832
%token T_NCHAR 833
%token T_S_NONE 834
%token T_S_NULL 835
%token T_NULLIF 836
%token T_OCCURRENCE_NUMBER 837
%token T_OCCURRENCE_ORDER 838
%token T_ONLY 839
%token T_OPTION 840
%token T_OUTER 841
%token T_OVERLAPS 842
%token T_PARTIAL 843
%token T_PASCAL 844
%token T_PLI 845
%token T_PRECISION 846
%token T_PREPARE 847
%token T_PRESERVE 848
%token T_PRIMARY 849
%token T_PRIVILEGES 850
%token T_PUBLIC 851
%token T_REAL 852
%token T_RETURNED_SQLSTATE 853
%token T_REVOKE 854
%token T_ROLLBACK 855
%token T_ROWS 856
%token T_SCHEMA 857
%token T_SCHEMA_NAME 858
%token T_SCROLL 859
%token T_SECOND 860
%token T_SENSITIVE 861
%token T_SMALLINT 862
%token T_SOME 863
%token T_S_SQL 864
%token T_SQLCODE 865
%token T_SQLD 866
%token T_SQLDATA 867
%token T_SQLDESCRIPTOR 868
%token T_SQLDIAGNOSTICS 869
%token T_SQLERROR 870
%token T_SQLIND 871
%token T_SQLLEN 872
%token T_SQLNAME 873
%token T_SQLNULLABLE 874
%token T_SQLPRECISION 875
%token T_SQLSCALE 876
%token T_SQLSTATE 877
%token T_SQLTYPE 878
%token T_SUBSTRING 879
%token T_SYSTEM 880
%token T_TABLE_NAME 881
%token T_TEMPORARY 882
%token T_TIMESTAMP 883
%token T_UNION 884
%token T_UNIQUE 885
%token T_UPDATE 886
%token T_USER 887
%token T_VALUES 888
%token T_VARCHAR 889
%token T_VIEW 890
%token T_WHENEVER 891
%token T_WHERE 892
%token T_WORK 893
%token T_YEAR 894
%token T_ZONE 895
%token T_Comma 896
%token T_Question 897
%token T_CONNECTION 898

%nonassoc LOW
%right T_Div_h T_E_OF_PROG
%expect 1020
%start top

%%

top
    : programs
    ;

programs
    : program { ACT(0) }
    | programs program { ACT(1) }
    ;

program
    : id_division %prec LOW { ACT(2) }
    | id_division program_body %prec LOW { ACT(3) }
    | id_division end_program { ACT(3) }
    | id_division program_body end_program { ACT(4) }
    ;

end_program
    : T_E_OF_PROG T_Period { ACT(5) }
    | T_E_OF_PROG T_Symbol { ACT(6) }
    | T_E_OF_PROG T_Symbol T_Period { ACT(7) }
    | T_E_OF_PROG T_String_constant T_Period { ACT(7) }
    ;

program_body
    : division { ACT(8) }
    | program_body division { ACT(1) }
    ;

division
    : environment_division { ACT(9) }
    | data_division { ACT(9) }
    | procedure_division { ACT(9) }
    | program { ACT(10) }
    ;

id_division
    : T_Div_h T_IDENTIFICATION T_DIVISION T_Period id_header { ACT(11) }
    | T_Div_h T_IDENTIFICATION T_DIVISION T_Period id_header id_paragraphs { ACT(12) }
    ;

id_header
    : T_Par_h T_PROGRAM_ID T_Period program_name T_Period { ACT(13) }
    | T_Par_h T_PROGRAM_ID T_Period program_name program_attributes T_Period { ACT(14) }
    | T_PROGRAM_ID T_Period program_name T_Period { ACT(15) }
    | T_PROGRAM_ID T_Period program_name program_attributes T_Period { ACT(16) }
    ;

program_name
    : T_Symbol { ACT(17) }
    | T_String_constant { ACT(17) }
    ;

program_attributes
    : program_attribute { ACT(18) }
    | program_attributes program_attribute { ACT(1) }
    ;

program_attribute
    : T_IS { ACT(17) }
    | T_COMMON { ACT(17) }
    | T_INITIAL { ACT(17) }
    | T_PROGRAM { ACT(17) }
    ;

id_paragraphs
    : id_paragraph { ACT(19) }
    | id_paragraphs id_paragraph { ACT(1) }
    ;

id_paragraph
    : T_Par_h comment_keyword T_Period { ACT(20) }
    | T_Par_h comment_keyword T_Period T_Comment_term { ACT(21) }
    ;

comment_keyword
    : T_AUTHOR { ACT(17) }
    | T_INSTALLATION { ACT(17) }
    | T_DATE_WRITTEN { ACT(17) }
    | T_DATE_COMPILED { ACT(17) }
    | T_SECURITY { ACT(17) }
    | T_REMARKS { ACT(17) }
    ;

environment_division
    : T_Div_h T_ENVIRONMENT T_DIVISION T_Period { ACT(22) }
    | T_Div_h T_ENVIRONMENT T_DIVISION T_Period words_items { ACT(23) }
    ;

words_items
    : words_item { ACT(9) }
    | words_items words_item { ACT(24) }
    ;

words_item
    : T_Sec_h words T_Period { ACT(25) }
    | T_Par_h words T_Period { ACT(25) }
    | T_Par_h T_Period { ACT(26) }
    | words T_Period { ACT(27) }
    | T_Period { ACT(28) }
    | error T_Period { ACT(26) }
    ;

words
    : word { ACT(29) }
    | words word { ACT(24) }
    ;

word
    : T_ACCEPT { ACT(28) }
    | T_ACCESS { ACT(28) }
    | T_ACTUAL { ACT(28) }
    | T_ADD { ACT(28) }
    | T_ADVANCING { ACT(28) }
    | T_AFTER { ACT(28) }
    | T_ALL { ACT(28) }
    | T_ALPHABET { ACT(28) }
    | T_ALPHABETIC { ACT(28) }
    | T_ALPHABETIC_LOWER { ACT(28) }
    | T_ALPHABETIC_UPPER { ACT(28) }
    | T_ALPHANUMERIC { ACT(28) }
    | T_ALPHANUMERIC_EDIT { ACT(28) }
    | T_ALSO { ACT(28) }
    | T_ALTER { ACT(28) }
    | T_ALTERNATE { ACT(28) }
    | T_AND { ACT(28) }
    | T_ANY { ACT(28) }
    | T_APPLY { ACT(28) }
    | T_AREA { ACT(28) }
    | T_ASCENDING { ACT(28) }
    | T_ASSIGN { ACT(28) }
    | T_AT { ACT(28) }
    | T_AUTHOR { ACT(28) }
    | T_BEFORE { ACT(28) }
    | T_BEGINNING { ACT(28) }
    | T_BINARY { ACT(28) }
    | T_BIT { ACT(28) }
    | T_BLANK { ACT(28) }
    | T_BLOCK { ACT(28) }
    | T_BOOLEAN { ACT(28) }
    | T_BOTTOM { ACT(28) }
    | T_BY { ACT(28) }
    | T_CALL { ACT(28) }
    | T_CANCEL { ACT(28) }
    | T_CD { ACT(28) }
    | T_CF { ACT(28) }
    | T_CH { ACT(28) }
    | T_CHARACTER { ACT(28) }
    | T_CHARACTERS { ACT(28) }
    | T_CLASS { ACT(28) }
    | T_CLOSE { ACT(28) }
    | T_CODE { ACT(28) }
    | T_CODE_SET { ACT(28) }
    | T_COLLATING { ACT(28) }
    | T_COLUMN { ACT(28) }
    | T_COMMA { ACT(28) }
    | T_COMMON { ACT(28) }
    | T_COMMUNICATION { ACT(28) }
    | T_COMP { ACT(28) }
    | T_COMPUTE { ACT(28) }
    | T_COMP_1 { ACT(28) }
    | T_COMP_2 { ACT(28) }
    | T_COMP_3 { ACT(28) }
    | T_COMP_4 { ACT(28) }
    | T_COMP_5 { ACT(28) }
    | T_CONFIGURATION { ACT(28) }
    | T_CONNECT { ACT(28) }
    | T_CONSTANT { ACT(28) }
    | T_CONTAINS { ACT(28) }
    | T_CONTENT { ACT(28) }
    | T_CONTINUE { ACT(28) }
    | T_CONTROL { ACT(28) }
    | T_CONVERTING { ACT(28) }
    | T_CORE_INDEX { ACT(28) }
    | T_CORRESPONDING { ACT(28) }
    | T_COUNT { ACT(28) }
    | T_CRP { ACT(28) }
    | T_CURRENCY { ACT(28) }
    | T_CURRENT { ACT(28) }
    | T_DATA { ACT(28) }
    | T_DATE { ACT(28) }
    | T_DATE_COMPILED { ACT(28) }
    | T_DATE_WRITTEN { ACT(28) }
    | T_DAY { ACT(28) }
    | T_DAY_OF_WEEK { ACT(28) }
    | T_DBCS { ACT(28) }
    | T_DB_EXCEPTION { ACT(28) }
    | T_DE { ACT(28) }
    | T_DEAD_LOCK { ACT(28) }
    | T_DEBUGGING { ACT(28) }
    | T_DECIMAL_POINT { ACT(28) }
    | T_DECLARATIVES { ACT(28) }
    | T_DELETE { ACT(28) }
    | T_DELIMITED { ACT(28) }
    | T_DELIMITER { ACT(28) }
    | T_DEPENDING { ACT(28) }
    | T_DESCENDING { ACT(28) }
    | T_DESTINATION { ACT(28) }
    | T_DESTINATION_1 { ACT(28) }
    | T_DESTINATION_2 { ACT(28) }
    | T_DESTINATION_3 { ACT(28) }
    | T_DETAIL { ACT(28) }
    | T_DISABLE { ACT(28) }
    | T_DISCONNECT { ACT(28) }
    | T_DISP { ACT(28) }
    | T_DISPLAY { ACT(28) }
    | T_DIVIDE { ACT(28) }
    | T_DIVISION { ACT(28) }
    | T_DOWN { ACT(28) }
    | T_DUPLICATE { ACT(28) }
    | T_DUPLICATES { ACT(28) }
    | T_DYNAMIC { ACT(28) }
    | T_EGCS { ACT(28) }
    | T_EGI { ACT(28) }
    | T_ELSE { ACT(28) }
    | T_EMI { ACT(28) }
    | T_ENABLE { ACT(28) }
    | T_END { ACT(28) }
    | T_ENDING { ACT(28) }
    | T_END_ADD { ACT(28) }
    | T_END_CALL { ACT(28) }
    | T_END_COMPUTE { ACT(28) }
    | T_END_DELETE { ACT(28) }
    | T_END_DIVIDE { ACT(28) }
    | T_END_EVALUATE { ACT(28) }
    | T_END_IF { ACT(28) }
    | T_END_MULTIPLY { ACT(28) }
    | T_END_PERFORM { ACT(28) }
    | T_END_PROGRAM { ACT(28) }
    | T_END_READ { ACT(28) }
    | T_END_RECEIVE { ACT(28) }
    | T_END_RETURN { ACT(28) }
    | T_END_REWRITE { ACT(28) }
    | T_END_SEARCH { ACT(28) }
    | T_END_START { ACT(28) }
    | T_END_STRING { ACT(28) }
    | T_END_SUBTRACT { ACT(28) }
    | T_END_UNSTRING { ACT(28) }
    | T_END_WRITE { ACT(28) }
    | T_ENTER { ACT(28) }
    | T_ENTRY { ACT(28) }
    | T_ENVIRONMENT { ACT(28) }
    | T_EOP { ACT(28) }
    | T_ERASE { ACT(28) }
    | T_ERROR { ACT(28) }
    | T_ESI { ACT(28) }
    | T_EVALUATE { ACT(28) }
    | T_EVERY { ACT(28) }
    | T_EXAMINE { ACT(28) }
    | T_EXCEPTION { ACT(28) }
    | T_EXIT { ACT(28) }
    | T_EXOR { ACT(28) }
    | T_EXTEND { ACT(28) }
    | T_EXTERNAL { ACT(28) }
    | T_FALSE { ACT(28) }
    | T_FD { ACT(28) }
    | T_FILE_CONTROL { ACT(28) }
    | T_FILLER { ACT(28) }
    | T_FINAL { ACT(28) }
    | T_FIND { ACT(28) }
    | T_FINISH { ACT(28) }
    | T_FIRST { ACT(28) }
    | T_FOOTING { ACT(28) }
    | T_FOR { ACT(28) }
    | T_FORMAT { ACT(28) }
    | T_FORMATTED { ACT(28) }
    | T_FROM { ACT(28) }
    | T_FUNCTION { ACT(28) }
    | T_GENERATE { ACT(28) }
    | T_GET { ACT(28) }
    | T_GIVING { ACT(28) }
    | T_GLOBAL { ACT(28) }
    | T_GO { ACT(28) }
    | T_GOBACK { ACT(28) }
    | T_GROBAL { ACT(28) }
    | T_GROUP { ACT(28) }
    | T_HEADING { ACT(28) }
    | T_IDENTIFICATION { ACT(28) }
    | T_IF { ACT(28) }
    | T_IN { ACT(28) }
    | T_INDEX { ACT(28) }
    | T_INDEXED { ACT(28) }
    | T_INDICATE { ACT(28) }
    | T_INITIAL { ACT(28) }
    | T_INITIALIZE { ACT(28) }
    | T_INITIATE { ACT(28) }
    | T_INPUT { ACT(28) }
    | T_INPUT_OUTPUT { ACT(28) }
    | T_INSPECT { ACT(28) }
    | T_INSTALLATION { ACT(28) }
    | T_INTO { ACT(28) }
    | T_INVALID { ACT(28) }
    | T_IS { ACT(28) }
    | T_I_O { ACT(28) }
    | T_I_O_CONTROL { ACT(28) }
    | T_JUSTIFIED { ACT(28) }
    | T_KANJI { ACT(28) }
    | T_KEY { ACT(28) }
    | T_LABEL { ACT(28) }
    | T_LAST { ACT(28) }
    | T_LEADING { ACT(28) }
    | T_LEAVE { ACT(28) }
    | T_LEFT { ACT(28) }
    | T_LENGTH { ACT(28) }
    | T_LIMIT { ACT(28) }
    | T_LINAGE { ACT(28) }
    | T_LINE { ACT(28) }
    | T_LINKAGE { ACT(28) }
    | T_LOCK { ACT(28) }
    | T_MEMORY { ACT(28) }
    | T_MERGE { ACT(28) }
    | T_MESSAGE { ACT(28) }
    | T_MODE { ACT(28) }
    | T_MODE_1 { ACT(28) }
    | T_MODE_2 { ACT(28) }
    | T_MODE_3 { ACT(28) }
    | T_MODIFY { ACT(28) }
    | T_MODULES { ACT(28) }
    | T_MOVE { ACT(28) }
    | T_MULTICON { ACT(28) }
    | T_MULTIPLE { ACT(28) }
    | T_MULTIPLY { ACT(28) }
    | T_NATIONAL { ACT(28) }
    | T_NATIONAL_EDITED { ACT(28) }
    | T_NATIVE { ACT(28) }
    | T_NEGATIVE { ACT(28) }
    | T_NEXT { ACT(28) }
    | T_NO { ACT(28) }
    | T_NOMINAL { ACT(28) }
    | T_NOT { ACT(28) }
    | T_NOTE { ACT(28) }
    | T_NUMBER { ACT(28) }
    | T_NUMERIC { ACT(28) }
    | T_NUMERIC_EDITED { ACT(28) }
    | T_OBJECT_COMPUTER { ACT(28) }
    | T_OCCURS { ACT(28) }
    | T_OF { ACT(28) }
    | T_OFF { ACT(28) }
    | T_OMITTED { ACT(28) }
    | T_ON { ACT(28) }
    | T_OPEN { ACT(28) }
    | T_OPTIONAL { ACT(28) }
    | T_OR { ACT(28) }
    | T_ORDER { ACT(28) }
    | T_ORGANIZATION { ACT(28) }
    | T_OUTPUT { ACT(28) }
    | T_OVERFLOW { ACT(28) }
    | T_OWNER { ACT(28) }
    | T_PACKED_DECIMAL { ACT(28) }
    | T_PAGE { ACT(28) }
    | T_PASSWORD { ACT(28) }
    | T_PERFORM { ACT(28) }
    | T_PF { ACT(28) }
    | T_PH { ACT(28) }
    | T_PICTURE { ACT(28) }
    | T_PLUS { ACT(28) }
    | T_POINTER { ACT(28) }
    | T_POSITION { ACT(28) }
    | T_POSITIONING { ACT(28) }
    | T_POSITIVE { ACT(28) }
    | T_PRINTING { ACT(28) }
    | T_PRIOR { ACT(28) }
    | T_PROCEDURE { ACT(28) }
    | T_PROCEDURES { ACT(28) }
    | T_PROCEED { ACT(28) }
    | T_PROCESSING { ACT(28) }
    | T_PROGRAM { ACT(28) }
    | T_PROGRAM_ID { ACT(28) }
    | T_PURGE { ACT(28) }
    | T_QUEUE { ACT(28) }
    | T_RANDOM { ACT(28) }
    | T_RANGE { ACT(28) }
    | T_RD { ACT(28) }
    | T_READ { ACT(28) }
    | T_READY { ACT(28) }
    | T_RECEIVE { ACT(28) }
    | T_RECORD { ACT(28) }
    | T_RECORDING { ACT(28) }
    | T_RECORD_OVERFLOW { ACT(28) }
    | T_REDEFINES { ACT(28) }
    | T_REEL { ACT(28) }
    | T_REFERENCE { ACT(28) }
    | T_REFERENCES { ACT(28) }
    | T_RELATIVE { ACT(28) }
    | T_RELEASE { ACT(28) }
    | T_REMAINDER { ACT(28) }
    | T_REMOVAL { ACT(28) }
    | T_RENAMES { ACT(28) }
    | T_REORG_CRITERIA { ACT(28) }
    | T_REPLACING { ACT(28) }
    | T_REPORT { ACT(28) }
    | T_REPORTING { ACT(28) }
    | T_REREAD { ACT(28) }
    | T_RERUN { ACT(28) }
    | T_RESERVE { ACT(28) }
    | T_RESET { ACT(28) }
    | T_RETURN { ACT(28) }
    | T_REVERSED { ACT(28) }
    | T_REWIND { ACT(28) }
    | T_REWRITE { ACT(28) }
    | T_RF { ACT(28) }
    | T_RH { ACT(28) }
    | T_RIGHT { ACT(28) }
    | T_ROUNDED { ACT(28) }
    | T_RUN { ACT(28) }
    | T_SAME { ACT(28) }
    | T_SAVED_AREA { ACT(28) }
    | T_SD { ACT(28) }
    | T_SEARCH { ACT(28) }
    | T_SECTION { ACT(28) }
    | T_SECURITY { ACT(28) }
    | T_SEGMENT { ACT(28) }
    | T_SEGMENT_LIMIT { ACT(28) }
    | T_SELECT { ACT(28) }
    | T_SELECTED { ACT(28) }
    | T_SELECTIVE { ACT(28) }
    | T_SEND { ACT(28) }
    | T_SENTENCE { ACT(28) }
    | T_SEPARATE { ACT(28) }
    | T_SEQUENCE { ACT(28) }
    | T_SEQUENTIAL { ACT(28) }
    | T_SESSION { ACT(28) }
    | T_SET { ACT(28) }
    | T_SIGN { ACT(28) }
    | T_SIZE { ACT(28) }
    | T_SORT { ACT(28) }
    | T_SORT_MERGE { ACT(28) }
    | T_SOURCE { ACT(28) }
    | T_SOURCE_COMPUTER { ACT(28) }
    | T_SPECIAL_NAMES { ACT(28) }
    | T_STANDARD { ACT(28) }
    | T_START { ACT(28) }
    | T_STATUS { ACT(28) }
    | T_STOP { ACT(28) }
    | T_STORE { ACT(28) }
    | T_STRING { ACT(28) }
    | T_SUB_QUEUE_1 { ACT(28) }
    | T_SUB_QUEUE_2 { ACT(28) }
    | T_SUB_QUEUE_3 { ACT(28) }
    | T_SUBRANGE { ACT(28) }
    | T_SUBSCHEMA_NAME { ACT(28) }
    | T_SUBTRACT { ACT(28) }
    | T_SUM { ACT(28) }
    | T_SUPPRESS { ACT(28) }
    | T_SYMBOLIC { ACT(28) }
    | T_SYNCHRONIZED { ACT(28) }
    | T_TABLE { ACT(28) }
    | T_TALLYING { ACT(28) }
    | T_TAPE { ACT(28) }
    | T_TERMINAL { ACT(28) }
    | T_TERMINATE { ACT(28) }
    | T_TEST { ACT(28) }
    | T_TEXT { ACT(28) }
    | T_THEN { ACT(28) }
    | T_THROUGH { ACT(28) }
    | T_TIME { ACT(28) }
    | T_TIMES { ACT(28) }
    | T_TO { ACT(28) }
    | T_TOP { ACT(28) }
    | T_TOTALED { ACT(28) }
    | T_TOTALING { ACT(28) }
    | T_TRAILING { ACT(28) }
    | T_TRANSACTION { ACT(28) }
    | T_TRANSFORM { ACT(28) }
    | T_TRUE { ACT(28) }
    | T_TYPE { ACT(28) }
    | T_UNIT { ACT(28) }
    | T_UNLOCK { ACT(28) }
    | T_UNSTRING { ACT(28) }
    | T_UNTIL { ACT(28) }
    | T_UP { ACT(28) }
    | T_UPON { ACT(28) }
    | T_USAGE { ACT(28) }
    | T_USE { ACT(28) }
    | T_USING { ACT(28) }
    | T_VALUE { ACT(28) }
    | T_VARYING { ACT(28) }
    | T_WHEN { ACT(28) }
    | T_WITH { ACT(28) }
    | T_WITHIN { ACT(28) }
    | T_WORDS { ACT(28) }
    | T_WORKING_STORAGE { ACT(28) }
    | T_WRITE { ACT(28) }
    | T_WRITE_ONLY { ACT(28) }
    | T_ZERO { ACT(28) }
    | T_SPACE { ACT(28) }
    | T_HIGH_VALUE { ACT(28) }
    | T_LOW_VALUE { ACT(28) }
    | T_THAN { ACT(28) }
    | T_ANGLE { ACT(28) }
    | T_AUTOMATIC { ACT(28) }
    | T_BASED { ACT(28) }
    | T_BASED_STORAGE { ACT(28) }
    | T_CPI { ACT(28) }
    | T_DEGREES { ACT(28) }
    | T_EXCLUSIVE { ACT(28) }
    | T_FONT { ACT(28) }
    | T_FORM { ACT(28) }
    | T_MANUAL { ACT(28) }
    | T_MOCS { ACT(28) }
    | T_PADDING { ACT(28) }
    | T_PITCH { ACT(28) }
    | T_POINT { ACT(28) }
    | T_SCREEN { ACT(28) }
    | T_SOCS { ACT(28) }
    | T_STANDARD_1 { ACT(28) }
    | T_TRACK_LIMIT { ACT(28) }
    | T_TRACK { ACT(28) }
    | T_OTHER { ACT(28) }
    | T_QUOTE { ACT(28) }
    | T_RECORDS { ACT(28) }
    | T_STANDARD_2 { ACT(28) }
    | T_REMARKS { ACT(28) }
    | T_Figurative_NULL { ACT(28) }
    | T_AUTO { ACT(28) }
    | T_BACKGROUND_COLOR { ACT(28) }
    | T_BELL { ACT(28) }
    | T_BLINK { ACT(28) }
    | T_CRT { ACT(28) }
    | T_CURSOR { ACT(28) }
    | T_END_ACCEPT { ACT(28) }
    | T_END_DISPLAY { ACT(28) }
    | T_EOL { ACT(28) }
    | T_EOS { ACT(28) }
    | T_FOREGROUND_COLOR { ACT(28) }
    | T_FULL { ACT(28) }
    | T_HIGHLIGHT { ACT(28) }
    | T_LOWLIGHT { ACT(28) }
    | T_REQUIRED { ACT(28) }
    | T_REVERSE_VIDEO { ACT(28) }
    | T_SECURE { ACT(28) }
    | T_UNDERLINE { ACT(28) }
    | T_DCSQL { ACT(28) }
    | T_INCLUDE { ACT(28) }
    | T_SQL { ACT(28) }
    | T_EXEC { ACT(28) }
    | T_END_EXEC { ACT(28) }
    | T_Start_for { ACT(28) }
    | T_FILE_token { ACT(28) }
    | T_Numeric_Constants { ACT(28) }
    | T_String_constant { ACT(28) }
    | T_Sql_stmt_string { ACT(28) }
    | T_NOT_GT { ACT(28) }
    | T_NOT_LT { ACT(28) }
    | T_NOT_EQ { ACT(28) }
    | T_EQ { ACT(28) }
    | T_GT { ACT(28) }
    | T_G_EQ { ACT(28) }
    | T_LT { ACT(28) }
    | T_L_EQ { ACT(28) }
    | T_NOT_POSITIVE { ACT(28) }
    | T_NOT_NEGATIVE { ACT(28) }
    | T_NOT_ZERO { ACT(28) }
    | T_NOT_NUMERIC { ACT(28) }
    | T_NOT_ALPHABETIC { ACT(28) }
    | T_NOT_ALPHABETIC_LO { ACT(28) }
    | T_NOT_ALPHABETIC_UP { ACT(28) }
    | T_NOT_BOOLEAN { ACT(28) }
    | T_NOT_KANJI { ACT(28) }
    | T_NOT_DBCS { ACT(28) }
    | T_ON_SIZE_ERROR { ACT(28) }
    | T_NOT_ON_SIZE_ERROR { ACT(28) }
    | T_NOT_OVERFLOW { ACT(28) }
    | T_NOT_EXCEPTION { ACT(28) }
    | T_NOT_INVALID { ACT(28) }
    | T_NOT_END { ACT(28) }
    | T_NOT_EOP { ACT(28) }
    | T_Add { ACT(28) }
    | T_Sub { ACT(28) }
    | T_Mul { ACT(28) }
    | T_Div { ACT(28) }
    | T_Exp { ACT(28) }
    | T_Lp { ACT(28) }
    | T_ArrLp { ACT(28) }
    | T_RefLp { ACT(28) }
    | T_Rp { ACT(28) }
    | T_Symbol { ACT(28) }
    | T_Pict_string { ACT(28) }
    | T_Comment_term { ACT(28) }
    | T_Collon { ACT(28) }
    | T_Begin_e { ACT(28) }
    | T_End_e { ACT(28) }
    | T_Character_type { ACT(28) }
    | T_Arw { ACT(28) }
    | T_BeginId { ACT(28) }
    | T_EndId { ACT(28) }
    | T_BeginCond { ACT(28) }
    | T_EndCond { ACT(28) }
    | T_BeginNumeric { ACT(28) }
    | T_EndNumeric { ACT(28) }
    | T_BeginTop { ACT(28) }
    | T_EndTop { ACT(28) }
    | T_FileTop { ACT(28) }
    | T_Identifier_header { ACT(28) }
    | T_Condition { ACT(28) }
    | T_InnerFunc_header { ACT(28) }
    | T_ABSOLUTE { ACT(28) }
    | T_ADA { ACT(28) }
    | T_ALLOCATE { ACT(28) }
    | T_AS { ACT(28) }
    | T_ASC { ACT(28) }
    | T_ASSERTION { ACT(28) }
    | T_AUTHORIZATION { ACT(28) }
    | T_AVG { ACT(28) }
    | T_BEGIN { ACT(28) }
    | T_BETWEEN { ACT(28) }
    | T_C { ACT(28) }
    | T_CASCADE { ACT(28) }
    | T_CASE { ACT(28) }
    | T_CAST { ACT(28) }
    | T_S_CHAR { ACT(28) }
    | T_CHECK { ACT(28) }
    | T_COALESCE { ACT(28) }
    | T_COBOL { ACT(28) }
    | T_COLUMN_NAME { ACT(28) }
    | T_COLUMN_NUMBER { ACT(28) }
    | T_COMMAND_FUNCTION { ACT(28) }
    | T_COMMIT { ACT(28) }
    | T_COMPLETION { ACT(28) }
    | T_CONSISTENCY { ACT(28) }
    | T_CONSTRAINT { ACT(28) }
    | T_CONSTRAINT_NAME { ACT(28) }
    | T_CONSTRAINT_SCHEMA { ACT(28) }
    | T_CONSTRAINTS { ACT(28) }
    | T_CREATE { ACT(28) }
    | T_CURRENT_UTC { ACT(28) }
    | T_CURSOR_NAME { ACT(28) }
    | T_DATETIME { ACT(28) }
    | T_DEALLOCATE { ACT(28) }
    | T_DEC { ACT(28) }
    | T_DECIMAL { ACT(28) }
    | T_DECLARE { ACT(28) }
    | T_DEFAULT { ACT(28) }
    | T_DESC { ACT(28) }
    | T_DESCRIBE { ACT(28) }
    | T_DESCRIPTOR { ACT(28) }
    | T_DISPLACEMENT { ACT(28) }
    | T_DISTINCT { ACT(28) }
    | T_DOMAIN { ACT(28) }
    | T_DOUBLE { ACT(28) }
    | T_DROP { ACT(28) }
    | T_DYNAMIC_FUNCTION { ACT(28) }
    | T_S_END_EXEC { ACT(28) }
    | T_ESCAPE { ACT(28) }
    | T_EXCEPT { ACT(28) }
    | T_S_EXEC { ACT(28) }
    | T_EXECUTE { ACT(28) }
    | T_EXISTS { ACT(28) }
    | T_EXTRACT { ACT(28) }
    | T_FETCH { ACT(28) }
    | T_FLOAT { ACT(28) }
    | T_FOREIGN { ACT(28) }
    | T_FORTRAN { ACT(28) }
    | T_FOUND { ACT(28) }
    | T_FRACTION { ACT(28) }
    | T_GOTO { ACT(28) }
    | T_GRANT { ACT(28) }
    | T_HAVING { ACT(28) }
    | T_HOUR { ACT(28) }
    | T_IMMEDIATE { ACT(28) }
    | T_INDICATOR { ACT(28) }
    | T_INNER { ACT(28) }
    | T_INSERT { ACT(28) }
    | T_S_INT { ACT(28) }
    | T_INTEGER { ACT(28) }
    | T_INTERSECT { ACT(28) }
    | T_INTERVAL { ACT(28) }
    | T_JOIN { ACT(28) }
    | T_LANGUAGE { ACT(28) }
    | T_LEVEL { ACT(28) }
    | T_LIKE { ACT(28) }
    | T_LOCAL { ACT(28) }
    | T_MATCH { ACT(28) }
    | T_MAX { ACT(28) }
    | T_MIN { ACT(28) }
    | T_MINUTE { ACT(28) }
    | T_MODULE { ACT(28) }
    | T_MONTH { ACT(28) }
    | T_N { ACT(28) }
    | T_NATURAL { ACT(28) }
    | T_NCHAR { ACT(28) }
    | T_S_NONE { ACT(28) }
    | T_S_NULL { ACT(28) }
    | T_NULLIF { ACT(28) }
    | T_OCCURRENCE_NUMBER { ACT(28) }
    | T_OCCURRENCE_ORDER { ACT(28) }
    | T_ONLY { ACT(28) }
    | T_OPTION { ACT(28) }
    | T_OUTER { ACT(28) }
    | T_OVERLAPS { ACT(28) }
    | T_PARTIAL { ACT(28) }
    | T_PASCAL { ACT(28) }
    | T_PLI { ACT(28) }
    | T_PRECISION { ACT(28) }
    | T_PREPARE { ACT(28) }
    | T_PRESERVE { ACT(28) }
    | T_PRIMARY { ACT(28) }
    | T_PRIVILEGES { ACT(28) }
    | T_PUBLIC { ACT(28) }
    | T_REAL { ACT(28) }
    | T_RETURNED_SQLSTATE { ACT(28) }
    | T_REVOKE { ACT(28) }
    | T_ROLLBACK { ACT(28) }
    | T_ROWS { ACT(28) }
    | T_SCHEMA { ACT(28) }
    | T_SCHEMA_NAME { ACT(28) }
    | T_SCROLL { ACT(28) }
    | T_SECOND { ACT(28) }
    | T_SENSITIVE { ACT(28) }
    | T_SMALLINT { ACT(28) }
    | T_SOME { ACT(28) }
    | T_S_SQL { ACT(28) }
    | T_SQLCODE { ACT(28) }
    | T_SQLD { ACT(28) }
    | T_SQLDATA { ACT(28) }
    | T_SQLDESCRIPTOR { ACT(28) }
    | T_SQLDIAGNOSTICS { ACT(28) }
    | T_SQLERROR { ACT(28) }
    | T_SQLIND { ACT(28) }
    | T_SQLLEN { ACT(28) }
    | T_SQLNAME { ACT(28) }
    | T_SQLNULLABLE { ACT(28) }
    | T_SQLPRECISION { ACT(28) }
    | T_SQLSCALE { ACT(28) }
    | T_SQLSTATE { ACT(28) }
    | T_SQLTYPE { ACT(28) }
    | T_SUBSTRING { ACT(28) }
    | T_SYSTEM { ACT(28) }
    | T_TABLE_NAME { ACT(28) }
    | T_TEMPORARY { ACT(28) }
    | T_TIMESTAMP { ACT(28) }
    | T_UNION { ACT(28) }
    | T_UNIQUE { ACT(28) }
    | T_UPDATE { ACT(28) }
    | T_USER { ACT(28) }
    | T_VALUES { ACT(28) }
    | T_VARCHAR { ACT(28) }
    | T_VIEW { ACT(28) }
    | T_WHENEVER { ACT(28) }
    | T_WHERE { ACT(28) }
    | T_WORK { ACT(28) }
    | T_YEAR { ACT(28) }
    | T_ZONE { ACT(28) }
    | T_Comma { ACT(28) }
    | T_Question { ACT(28) }
    | T_CONNECTION { ACT(28) }
    ;

sql_words
    : sql_word { ACT(29) }
    | sql_words sql_word { ACT(24) }
    ;

sql_word
    : T_ACCEPT { ACT(28) }
    | T_ACCESS { ACT(28) }
    | T_ACTUAL { ACT(28) }
    | T_ADD { ACT(28) }
    | T_ADVANCING { ACT(28) }
    | T_AFTER { ACT(28) }
    | T_ALL { ACT(28) }
    | T_ALPHABET { ACT(28) }
    | T_ALPHABETIC { ACT(28) }
    | T_ALPHABETIC_LOWER { ACT(28) }
    | T_ALPHABETIC_UPPER { ACT(28) }
    | T_ALPHANUMERIC { ACT(28) }
    | T_ALPHANUMERIC_EDIT { ACT(28) }
    | T_ALSO { ACT(28) }
    | T_ALTER { ACT(28) }
    | T_ALTERNATE { ACT(28) }
    | T_AND { ACT(28) }
    | T_ANY { ACT(28) }
    | T_APPLY { ACT(28) }
    | T_AREA { ACT(28) }
    | T_ASCENDING { ACT(28) }
    | T_ASSIGN { ACT(28) }
    | T_AT { ACT(28) }
    | T_AUTHOR { ACT(28) }
    | T_BEFORE { ACT(28) }
    | T_BEGINNING { ACT(28) }
    | T_BINARY { ACT(28) }
    | T_BIT { ACT(28) }
    | T_BLANK { ACT(28) }
    | T_BLOCK { ACT(28) }
    | T_BOOLEAN { ACT(28) }
    | T_BOTTOM { ACT(28) }
    | T_BY { ACT(28) }
    | T_CALL { ACT(28) }
    | T_CANCEL { ACT(28) }
    | T_CD { ACT(28) }
    | T_CF { ACT(28) }
    | T_CH { ACT(28) }
    | T_CHARACTER { ACT(28) }
    | T_CHARACTERS { ACT(28) }
    | T_CLASS { ACT(28) }
    | T_CLOSE { ACT(28) }
    | T_CODE { ACT(28) }
    | T_CODE_SET { ACT(28) }
    | T_COLLATING { ACT(28) }
    | T_COLUMN { ACT(28) }
    | T_COMMA { ACT(28) }
    | T_COMMON { ACT(28) }
    | T_COMMUNICATION { ACT(28) }
    | T_COMP { ACT(28) }
    | T_COMPUTE { ACT(28) }
    | T_COMP_1 { ACT(28) }
    | T_COMP_2 { ACT(28) }
    | T_COMP_3 { ACT(28) }
    | T_COMP_4 { ACT(28) }
    | T_COMP_5 { ACT(28) }
    | T_CONFIGURATION { ACT(28) }
    | T_CONNECT { ACT(28) }
    | T_CONSTANT { ACT(28) }
    | T_CONTAINS { ACT(28) }
    | T_CONTENT { ACT(28) }
    | T_CONTINUE { ACT(28) }
    | T_CONTROL { ACT(28) }
    | T_CONVERTING { ACT(28) }
    | T_CORE_INDEX { ACT(28) }
    | T_CORRESPONDING { ACT(28) }
    | T_COUNT { ACT(28) }
    | T_CRP { ACT(28) }
    | T_CURRENCY { ACT(28) }
    | T_CURRENT { ACT(28) }
    | T_DATA { ACT(28) }
    | T_DATE { ACT(28) }
    | T_DATE_COMPILED { ACT(28) }
    | T_DATE_WRITTEN { ACT(28) }
    | T_DAY { ACT(28) }
    | T_DAY_OF_WEEK { ACT(28) }
    | T_DBCS { ACT(28) }
    | T_DB_EXCEPTION { ACT(28) }
    | T_DE { ACT(28) }
    | T_DEAD_LOCK { ACT(28) }
    | T_DEBUGGING { ACT(28) }
    | T_DECIMAL_POINT { ACT(28) }
    | T_DECLARATIVES { ACT(28) }
    | T_DELETE { ACT(28) }
    | T_DELIMITED { ACT(28) }
    | T_DELIMITER { ACT(28) }
    | T_DEPENDING { ACT(28) }
    | T_DESCENDING { ACT(28) }
    | T_DESTINATION { ACT(28) }
    | T_DESTINATION_1 { ACT(28) }
    | T_DESTINATION_2 { ACT(28) }
    | T_DESTINATION_3 { ACT(28) }
    | T_DETAIL { ACT(28) }
    | T_DISABLE { ACT(28) }
    | T_DISCONNECT { ACT(28) }
    | T_DISP { ACT(28) }
    | T_DISPLAY { ACT(28) }
    | T_DIVIDE { ACT(28) }
    | T_DIVISION { ACT(28) }
    | T_DOWN { ACT(28) }
    | T_DUPLICATE { ACT(28) }
    | T_DUPLICATES { ACT(28) }
    | T_DYNAMIC { ACT(28) }
    | T_EGCS { ACT(28) }
    | T_EGI { ACT(28) }
    | T_ELSE { ACT(28) }
    | T_EMI { ACT(28) }
    | T_ENABLE { ACT(28) }
    | T_END { ACT(28) }
    | T_ENDING { ACT(28) }
    | T_END_ADD { ACT(28) }
    | T_END_CALL { ACT(28) }
    | T_END_COMPUTE { ACT(28) }
    | T_END_DELETE { ACT(28) }
    | T_END_DIVIDE { ACT(28) }
    | T_END_EVALUATE { ACT(28) }
    | T_END_IF { ACT(28) }
    | T_END_MULTIPLY { ACT(28) }
    | T_END_PERFORM { ACT(28) }
    | T_END_PROGRAM { ACT(28) }
    | T_END_READ { ACT(28) }
    | T_END_RECEIVE { ACT(28) }
    | T_END_RETURN { ACT(28) }
    | T_END_REWRITE { ACT(28) }
    | T_END_SEARCH { ACT(28) }
    | T_END_START { ACT(28) }
    | T_END_STRING { ACT(28) }
    | T_END_SUBTRACT { ACT(28) }
    | T_END_UNSTRING { ACT(28) }
    | T_END_WRITE { ACT(28) }
    | T_ENTER { ACT(28) }
    | T_ENTRY { ACT(28) }
    | T_ENVIRONMENT { ACT(28) }
    | T_EOP { ACT(28) }
    | T_ERASE { ACT(28) }
    | T_ERROR { ACT(28) }
    | T_ESI { ACT(28) }
    | T_EVALUATE { ACT(28) }
    | T_EVERY { ACT(28) }
    | T_EXAMINE { ACT(28) }
    | T_EXCEPTION { ACT(28) }
    | T_EXIT { ACT(28) }
    | T_EXOR { ACT(28) }
    | T_EXTEND { ACT(28) }
    | T_EXTERNAL { ACT(28) }
    | T_FALSE { ACT(28) }
    | T_FD { ACT(28) }
    | T_FILE_CONTROL { ACT(28) }
    | T_FILLER { ACT(28) }
    | T_FINAL { ACT(28) }
    | T_FIND { ACT(28) }
    | T_FINISH { ACT(28) }
    | T_FIRST { ACT(28) }
    | T_FOOTING { ACT(28) }
    | T_FOR { ACT(28) }
    | T_FORMAT { ACT(28) }
    | T_FORMATTED { ACT(28) }
    | T_FROM { ACT(28) }
    | T_FUNCTION { ACT(28) }
    | T_GENERATE { ACT(28) }
    | T_GET { ACT(28) }
    | T_GIVING { ACT(28) }
    | T_GLOBAL { ACT(28) }
    | T_GO { ACT(28) }
    | T_GOBACK { ACT(28) }
    | T_GROBAL { ACT(28) }
    | T_GROUP { ACT(28) }
    | T_HEADING { ACT(28) }
    | T_IDENTIFICATION { ACT(28) }
    | T_IF { ACT(28) }
    | T_IN { ACT(28) }
    | T_INDEX { ACT(28) }
    | T_INDEXED { ACT(28) }
    | T_INDICATE { ACT(28) }
    | T_INITIAL { ACT(28) }
    | T_INITIALIZE { ACT(28) }
    | T_INITIATE { ACT(28) }
    | T_INPUT { ACT(28) }
    | T_INPUT_OUTPUT { ACT(28) }
    | T_INSPECT { ACT(28) }
    | T_INSTALLATION { ACT(28) }
    | T_INTO { ACT(28) }
    | T_INVALID { ACT(28) }
    | T_IS { ACT(28) }
    | T_I_O { ACT(28) }
    | T_I_O_CONTROL { ACT(28) }
    | T_JUSTIFIED { ACT(28) }
    | T_KANJI { ACT(28) }
    | T_KEY { ACT(28) }
    | T_LABEL { ACT(28) }
    | T_LAST { ACT(28) }
    | T_LEADING { ACT(28) }
    | T_LEAVE { ACT(28) }
    | T_LEFT { ACT(28) }
    | T_LENGTH { ACT(28) }
    | T_LIMIT { ACT(28) }
    | T_LINAGE { ACT(28) }
    | T_LINE { ACT(28) }
    | T_LINKAGE { ACT(28) }
    | T_LOCK { ACT(28) }
    | T_MEMORY { ACT(28) }
    | T_MERGE { ACT(28) }
    | T_MESSAGE { ACT(28) }
    | T_MODE { ACT(28) }
    | T_MODE_1 { ACT(28) }
    | T_MODE_2 { ACT(28) }
    | T_MODE_3 { ACT(28) }
    | T_MODIFY { ACT(28) }
    | T_MODULES { ACT(28) }
    | T_MOVE { ACT(28) }
    | T_MULTICON { ACT(28) }
    | T_MULTIPLE { ACT(28) }
    | T_MULTIPLY { ACT(28) }
    | T_NATIONAL { ACT(28) }
    | T_NATIONAL_EDITED { ACT(28) }
    | T_NATIVE { ACT(28) }
    | T_NEGATIVE { ACT(28) }
    | T_NEXT { ACT(28) }
    | T_NO { ACT(28) }
    | T_NOMINAL { ACT(28) }
    | T_NOT { ACT(28) }
    | T_NOTE { ACT(28) }
    | T_NUMBER { ACT(28) }
    | T_NUMERIC { ACT(28) }
    | T_NUMERIC_EDITED { ACT(28) }
    | T_OBJECT_COMPUTER { ACT(28) }
    | T_OCCURS { ACT(28) }
    | T_OF { ACT(28) }
    | T_OFF { ACT(28) }
    | T_OMITTED { ACT(28) }
    | T_ON { ACT(28) }
    | T_OPEN { ACT(28) }
    | T_OPTIONAL { ACT(28) }
    | T_OR { ACT(28) }
    | T_ORDER { ACT(28) }
    | T_ORGANIZATION { ACT(28) }
    | T_OUTPUT { ACT(28) }
    | T_OVERFLOW { ACT(28) }
    | T_OWNER { ACT(28) }
    | T_PACKED_DECIMAL { ACT(28) }
    | T_PAGE { ACT(28) }
    | T_PASSWORD { ACT(28) }
    | T_PERFORM { ACT(28) }
    | T_PF { ACT(28) }
    | T_PH { ACT(28) }
    | T_PICTURE { ACT(28) }
    | T_PLUS { ACT(28) }
    | T_POINTER { ACT(28) }
    | T_POSITION { ACT(28) }
    | T_POSITIONING { ACT(28) }
    | T_POSITIVE { ACT(28) }
    | T_PRINTING { ACT(28) }
    | T_PRIOR { ACT(28) }
    | T_PROCEDURE { ACT(28) }
    | T_PROCEDURES { ACT(28) }
    | T_PROCEED { ACT(28) }
    | T_PROCESSING { ACT(28) }
    | T_PROGRAM { ACT(28) }
    | T_PROGRAM_ID { ACT(28) }
    | T_PURGE { ACT(28) }
    | T_QUEUE { ACT(28) }
    | T_RANDOM { ACT(28) }
    | T_RANGE { ACT(28) }
    | T_RD { ACT(28) }
    | T_READ { ACT(28) }
    | T_READY { ACT(28) }
    | T_RECEIVE { ACT(28) }
    | T_RECORD { ACT(28) }
    | T_RECORDING { ACT(28) }
    | T_RECORD_OVERFLOW { ACT(28) }
    | T_REDEFINES { ACT(28) }
    | T_REEL { ACT(28) }
    | T_REFERENCE { ACT(28) }
    | T_REFERENCES { ACT(28) }
    | T_RELATIVE { ACT(28) }
    | T_RELEASE { ACT(28) }
    | T_REMAINDER { ACT(28) }
    | T_REMOVAL { ACT(28) }
    | T_RENAMES { ACT(28) }
    | T_REORG_CRITERIA { ACT(28) }
    | T_REPLACING { ACT(28) }
    | T_REPORT { ACT(28) }
    | T_REPORTING { ACT(28) }
    | T_REREAD { ACT(28) }
    | T_RERUN { ACT(28) }
    | T_RESERVE { ACT(28) }
    | T_RESET { ACT(28) }
    | T_RETURN { ACT(28) }
    | T_REVERSED { ACT(28) }
    | T_REWIND { ACT(28) }
    | T_REWRITE { ACT(28) }
    | T_RF { ACT(28) }
    | T_RH { ACT(28) }
    | T_RIGHT { ACT(28) }
    | T_ROUNDED { ACT(28) }
    | T_RUN { ACT(28) }
    | T_SAME { ACT(28) }
    | T_SAVED_AREA { ACT(28) }
    | T_SD { ACT(28) }
    | T_SEARCH { ACT(28) }
    | T_SECTION { ACT(28) }
    | T_SECURITY { ACT(28) }
    | T_SEGMENT { ACT(28) }
    | T_SEGMENT_LIMIT { ACT(28) }
    | T_SELECT { ACT(28) }
    | T_SELECTED { ACT(28) }
    | T_SELECTIVE { ACT(28) }
    | T_SEND { ACT(28) }
    | T_SENTENCE { ACT(28) }
    | T_SEPARATE { ACT(28) }
    | T_SEQUENCE { ACT(28) }
    | T_SEQUENTIAL { ACT(28) }
    | T_SESSION { ACT(28) }
    | T_SET { ACT(28) }
    | T_SIGN { ACT(28) }
    | T_SIZE { ACT(28) }
    | T_SORT { ACT(28) }
    | T_SORT_MERGE { ACT(28) }
    | T_SOURCE { ACT(28) }
    | T_SOURCE_COMPUTER { ACT(28) }
    | T_SPECIAL_NAMES { ACT(28) }
    | T_STANDARD { ACT(28) }
    | T_START { ACT(28) }
    | T_STATUS { ACT(28) }
    | T_STOP { ACT(28) }
    | T_STORE { ACT(28) }
    | T_STRING { ACT(28) }
    | T_SUB_QUEUE_1 { ACT(28) }
    | T_SUB_QUEUE_2 { ACT(28) }
    | T_SUB_QUEUE_3 { ACT(28) }
    | T_SUBRANGE { ACT(28) }
    | T_SUBSCHEMA_NAME { ACT(28) }
    | T_SUBTRACT { ACT(28) }
    | T_SUM { ACT(28) }
    | T_SUPPRESS { ACT(28) }
    | T_SYMBOLIC { ACT(28) }
    | T_SYNCHRONIZED { ACT(28) }
    | T_TABLE { ACT(28) }
    | T_TALLYING { ACT(28) }
    | T_TAPE { ACT(28) }
    | T_TERMINAL { ACT(28) }
    | T_TERMINATE { ACT(28) }
    | T_TEST { ACT(28) }
    | T_TEXT { ACT(28) }
    | T_THEN { ACT(28) }
    | T_THROUGH { ACT(28) }
    | T_TIME { ACT(28) }
    | T_TIMES { ACT(28) }
    | T_TO { ACT(28) }
    | T_TOP { ACT(28) }
    | T_TOTALED { ACT(28) }
    | T_TOTALING { ACT(28) }
    | T_TRAILING { ACT(28) }
    | T_TRANSACTION { ACT(28) }
    | T_TRANSFORM { ACT(28) }
    | T_TRUE { ACT(28) }
    | T_TYPE { ACT(28) }
    | T_UNIT { ACT(28) }
    | T_UNLOCK { ACT(28) }
    | T_UNSTRING { ACT(28) }
    | T_UNTIL { ACT(28) }
    | T_UP { ACT(28) }
    | T_UPON { ACT(28) }
    | T_USAGE { ACT(28) }
    | T_USE { ACT(28) }
    | T_USING { ACT(28) }
    | T_VALUE { ACT(28) }
    | T_VARYING { ACT(28) }
    | T_WHEN { ACT(28) }
    | T_WITH { ACT(28) }
    | T_WITHIN { ACT(28) }
    | T_WORDS { ACT(28) }
    | T_WORKING_STORAGE { ACT(28) }
    | T_WRITE { ACT(28) }
    | T_WRITE_ONLY { ACT(28) }
    | T_ZERO { ACT(28) }
    | T_SPACE { ACT(28) }
    | T_HIGH_VALUE { ACT(28) }
    | T_LOW_VALUE { ACT(28) }
    | T_THAN { ACT(28) }
    | T_ANGLE { ACT(28) }
    | T_AUTOMATIC { ACT(28) }
    | T_BASED { ACT(28) }
    | T_BASED_STORAGE { ACT(28) }
    | T_CPI { ACT(28) }
    | T_DEGREES { ACT(28) }
    | T_EXCLUSIVE { ACT(28) }
    | T_FONT { ACT(28) }
    | T_FORM { ACT(28) }
    | T_MANUAL { ACT(28) }
    | T_MOCS { ACT(28) }
    | T_PADDING { ACT(28) }
    | T_PITCH { ACT(28) }
    | T_POINT { ACT(28) }
    | T_SCREEN { ACT(28) }
    | T_SOCS { ACT(28) }
    | T_STANDARD_1 { ACT(28) }
    | T_TRACK_LIMIT { ACT(28) }
    | T_TRACK { ACT(28) }
    | T_OTHER { ACT(28) }
    | T_QUOTE { ACT(28) }
    | T_RECORDS { ACT(28) }
    | T_STANDARD_2 { ACT(28) }
    | T_REMARKS { ACT(28) }
    | T_Figurative_NULL { ACT(28) }
    | T_AUTO { ACT(28) }
    | T_BACKGROUND_COLOR { ACT(28) }
    | T_BELL { ACT(28) }
    | T_BLINK { ACT(28) }
    | T_CRT { ACT(28) }
    | T_CURSOR { ACT(28) }
    | T_END_ACCEPT { ACT(28) }
    | T_END_DISPLAY { ACT(28) }
    | T_EOL { ACT(28) }
    | T_EOS { ACT(28) }
    | T_FOREGROUND_COLOR { ACT(28) }
    | T_FULL { ACT(28) }
    | T_HIGHLIGHT { ACT(28) }
    | T_LOWLIGHT { ACT(28) }
    | T_REQUIRED { ACT(28) }
    | T_REVERSE_VIDEO { ACT(28) }
    | T_SECURE { ACT(28) }
    | T_UNDERLINE { ACT(28) }
    | T_DCSQL { ACT(28) }
    | T_INCLUDE { ACT(28) }
    | T_SQL { ACT(28) }
    | T_EXEC { ACT(28) }
    | T_Start_for { ACT(28) }
    | T_FILE_token { ACT(28) }
    | T_Numeric_Constants { ACT(28) }
    | T_String_constant { ACT(28) }
    | T_Sql_stmt_string { ACT(28) }
    | T_NOT_GT { ACT(28) }
    | T_NOT_LT { ACT(28) }
    | T_NOT_EQ { ACT(28) }
    | T_EQ { ACT(28) }
    | T_GT { ACT(28) }
    | T_G_EQ { ACT(28) }
    | T_LT { ACT(28) }
    | T_L_EQ { ACT(28) }
    | T_NOT_POSITIVE { ACT(28) }
    | T_NOT_NEGATIVE { ACT(28) }
    | T_NOT_ZERO { ACT(28) }
    | T_NOT_NUMERIC { ACT(28) }
    | T_NOT_ALPHABETIC { ACT(28) }
    | T_NOT_ALPHABETIC_LO { ACT(28) }
    | T_NOT_ALPHABETIC_UP { ACT(28) }
    | T_NOT_BOOLEAN { ACT(28) }
    | T_NOT_KANJI { ACT(28) }
    | T_NOT_DBCS { ACT(28) }
    | T_ON_SIZE_ERROR { ACT(28) }
    | T_NOT_ON_SIZE_ERROR { ACT(28) }
    | T_NOT_OVERFLOW { ACT(28) }
    | T_NOT_EXCEPTION { ACT(28) }
    | T_NOT_INVALID { ACT(28) }
    | T_NOT_END { ACT(28) }
    | T_NOT_EOP { ACT(28) }
    | T_Add { ACT(28) }
    | T_Sub { ACT(28) }
    | T_Mul { ACT(28) }
    | T_Div { ACT(28) }
    | T_Exp { ACT(28) }
    | T_Lp { ACT(28) }
    | T_ArrLp { ACT(28) }
    | T_RefLp { ACT(28) }
    | T_Rp { ACT(28) }
    | T_Symbol { ACT(28) }
    | T_Pict_string { ACT(28) }
    | T_Comment_term { ACT(28) }
    | T_Collon { ACT(28) }
    | T_Begin_e { ACT(28) }
    | T_End_e { ACT(28) }
    | T_Character_type { ACT(28) }
    | T_Arw { ACT(28) }
    | T_BeginId { ACT(28) }
    | T_EndId { ACT(28) }
    | T_BeginCond { ACT(28) }
    | T_EndCond { ACT(28) }
    | T_BeginNumeric { ACT(28) }
    | T_EndNumeric { ACT(28) }
    | T_BeginTop { ACT(28) }
    | T_EndTop { ACT(28) }
    | T_FileTop { ACT(28) }
    | T_Identifier_header { ACT(28) }
    | T_Condition { ACT(28) }
    | T_InnerFunc_header { ACT(28) }
    | T_ABSOLUTE { ACT(28) }
    | T_ADA { ACT(28) }
    | T_ALLOCATE { ACT(28) }
    | T_AS { ACT(28) }
    | T_ASC { ACT(28) }
    | T_ASSERTION { ACT(28) }
    | T_AUTHORIZATION { ACT(28) }
    | T_AVG { ACT(28) }
    | T_BEGIN { ACT(28) }
    | T_BETWEEN { ACT(28) }
    | T_C { ACT(28) }
    | T_CASCADE { ACT(28) }
    | T_CASE { ACT(28) }
    | T_CAST { ACT(28) }
    | T_S_CHAR { ACT(28) }
    | T_CHECK { ACT(28) }
    | T_COALESCE { ACT(28) }
    | T_COBOL { ACT(28) }
    | T_COLUMN_NAME { ACT(28) }
    | T_COLUMN_NUMBER { ACT(28) }
    | T_COMMAND_FUNCTION { ACT(28) }
    | T_COMMIT { ACT(28) }
    | T_COMPLETION { ACT(28) }
    | T_CONSISTENCY { ACT(28) }
    | T_CONSTRAINT { ACT(28) }
    | T_CONSTRAINT_NAME { ACT(28) }
    | T_CONSTRAINT_SCHEMA { ACT(28) }
    | T_CONSTRAINTS { ACT(28) }
    | T_CREATE { ACT(28) }
    | T_CURRENT_UTC { ACT(28) }
    | T_CURSOR_NAME { ACT(28) }
    | T_DATETIME { ACT(28) }
    | T_DEALLOCATE { ACT(28) }
    | T_DEC { ACT(28) }
    | T_DECIMAL { ACT(28) }
    | T_DECLARE { ACT(28) }
    | T_DEFAULT { ACT(28) }
    | T_DESC { ACT(28) }
    | T_DESCRIBE { ACT(28) }
    | T_DESCRIPTOR { ACT(28) }
    | T_DISPLACEMENT { ACT(28) }
    | T_DISTINCT { ACT(28) }
    | T_DOMAIN { ACT(28) }
    | T_DOUBLE { ACT(28) }
    | T_DROP { ACT(28) }
    | T_DYNAMIC_FUNCTION { ACT(28) }
    | T_S_END_EXEC { ACT(28) }
    | T_ESCAPE { ACT(28) }
    | T_EXCEPT { ACT(28) }
    | T_S_EXEC { ACT(28) }
    | T_EXECUTE { ACT(28) }
    | T_EXISTS { ACT(28) }
    | T_EXTRACT { ACT(28) }
    | T_FETCH { ACT(28) }
    | T_FLOAT { ACT(28) }
    | T_FOREIGN { ACT(28) }
    | T_FORTRAN { ACT(28) }
    | T_FOUND { ACT(28) }
    | T_FRACTION { ACT(28) }
    | T_GOTO { ACT(28) }
    | T_GRANT { ACT(28) }
    | T_HAVING { ACT(28) }
    | T_HOUR { ACT(28) }
    | T_IMMEDIATE { ACT(28) }
    | T_INDICATOR { ACT(28) }
    | T_INNER { ACT(28) }
    | T_INSERT { ACT(28) }
    | T_S_INT { ACT(28) }
    | T_INTEGER { ACT(28) }
    | T_INTERSECT { ACT(28) }
    | T_INTERVAL { ACT(28) }
    | T_JOIN { ACT(28) }
    | T_LANGUAGE { ACT(28) }
    | T_LEVEL { ACT(28) }
    | T_LIKE { ACT(28) }
    | T_LOCAL { ACT(28) }
    | T_MATCH { ACT(28) }
    | T_MAX { ACT(28) }
    | T_MIN { ACT(28) }
    | T_MINUTE { ACT(28) }
    | T_MODULE { ACT(28) }
    | T_MONTH { ACT(28) }
    | T_N { ACT(28) }
    | T_NATURAL { ACT(28) }
    | T_NCHAR { ACT(28) }
    | T_S_NONE { ACT(28) }
    | T_S_NULL { ACT(28) }
    | T_NULLIF { ACT(28) }
    | T_OCCURRENCE_NUMBER { ACT(28) }
    | T_OCCURRENCE_ORDER { ACT(28) }
    | T_ONLY { ACT(28) }
    | T_OPTION { ACT(28) }
    | T_OUTER { ACT(28) }
    | T_OVERLAPS { ACT(28) }
    | T_PARTIAL { ACT(28) }
    | T_PASCAL { ACT(28) }
    | T_PLI { ACT(28) }
    | T_PRECISION { ACT(28) }
    | T_PREPARE { ACT(28) }
    | T_PRESERVE { ACT(28) }
    | T_PRIMARY { ACT(28) }
    | T_PRIVILEGES { ACT(28) }
    | T_PUBLIC { ACT(28) }
    | T_REAL { ACT(28) }
    | T_RETURNED_SQLSTATE { ACT(28) }
    | T_REVOKE { ACT(28) }
    | T_ROLLBACK { ACT(28) }
    | T_ROWS { ACT(28) }
    | T_SCHEMA { ACT(28) }
    | T_SCHEMA_NAME { ACT(28) }
    | T_SCROLL { ACT(28) }
    | T_SECOND { ACT(28) }
    | T_SENSITIVE { ACT(28) }
    | T_SMALLINT { ACT(28) }
    | T_SOME { ACT(28) }
    | T_S_SQL { ACT(28) }
    | T_SQLCODE { ACT(28) }
    | T_SQLD { ACT(28) }
    | T_SQLDATA { ACT(28) }
    | T_SQLDESCRIPTOR { ACT(28) }
    | T_SQLDIAGNOSTICS { ACT(28) }
    | T_SQLERROR { ACT(28) }
    | T_SQLIND { ACT(28) }
    | T_SQLLEN { ACT(28) }
    | T_SQLNAME { ACT(28) }
    | T_SQLNULLABLE { ACT(28) }
    | T_SQLPRECISION { ACT(28) }
    | T_SQLSCALE { ACT(28) }
    | T_SQLSTATE { ACT(28) }
    | T_SQLTYPE { ACT(28) }
    | T_SUBSTRING { ACT(28) }
    | T_SYSTEM { ACT(28) }
    | T_TABLE_NAME { ACT(28) }
    | T_TEMPORARY { ACT(28) }
    | T_TIMESTAMP { ACT(28) }
    | T_UNION { ACT(28) }
    | T_UNIQUE { ACT(28) }
    | T_UPDATE { ACT(28) }
    | T_USER { ACT(28) }
    | T_VALUES { ACT(28) }
    | T_VARCHAR { ACT(28) }
    | T_VIEW { ACT(28) }
    | T_WHENEVER { ACT(28) }
    | T_WHERE { ACT(28) }
    | T_WORK { ACT(28) }
    | T_YEAR { ACT(28) }
    | T_ZONE { ACT(28) }
    | T_Comma { ACT(28) }
    | T_Question { ACT(28) }
    | T_CONNECTION { ACT(28) }
    ;

data_division
    : T_Div_h T_DATA T_DIVISION T_Period { ACT(30) }
    | T_Div_h T_DATA T_DIVISION T_Period data_sections { ACT(31) }
    ;

data_sections
    : data_section { ACT(32) }
    | data_sections data_section { ACT(1) }
    ;

data_section
    : T_Sec_h T_FILE_token T_SECTION T_Period { ACT(33) }
    | T_Sec_h T_FILE_token T_SECTION T_Period file_entries { ACT(34) }
    | T_Sec_h T_WORKING_STORAGE T_SECTION T_Period { ACT(35) }
    | T_Sec_h T_WORKING_STORAGE T_SECTION T_Period record_entries { ACT(36) }
    | T_Sec_h T_LINKAGE T_SECTION T_Period { ACT(37) }
    | T_Sec_h T_LINKAGE T_SECTION T_Period record_entries { ACT(38) }
    | T_Sec_h T_CONSTANT T_SECTION T_Period { ACT(39) }
    | T_Sec_h T_CONSTANT T_SECTION T_Period record_entries { ACT(40) }
    | T_Sec_h T_SCREEN T_SECTION T_Period { ACT(41) }
    | T_Sec_h T_SCREEN T_SECTION T_Period record_entries { ACT(42) }
    | T_Sec_h T_REPORT T_SECTION T_Period { ACT(43) }
    | T_Sec_h T_REPORT T_SECTION T_Period report_entries { ACT(44) }
    | T_Sec_h T_COMMUNICATION T_SECTION T_Period { ACT(45) }
    | T_Sec_h T_COMMUNICATION T_SECTION T_Period communication_entries { ACT(46) }
    ;

record_entries
    : record_entry { ACT(47) }
    | record_entries record_entry { ACT(1) }
    | sql_block { ACT(48) }
    | record_entries sql_block { ACT(24) }
    ;

sql_block
    : T_EXEC sql_words T_END_EXEC { ACT(25) }
    | T_EXEC sql_words T_END_EXEC T_Period { ACT(49) }
    | T_EXEC T_END_EXEC { ACT(26) }
    | T_EXEC T_END_EXEC T_Period { ACT(50) }
    | error T_Period { ACT(26) }
    ;

file_entries
    : file_entry { ACT(51) }
    | file_entries file_entry { ACT(1) }
    ;

file_entry
    : file_head { ACT(52) }
    | file_head record_entries { ACT(53) }
    ;

file_head
    : T_FD T_Symbol T_Period { ACT(54) }
    | T_FD T_Symbol fd_words T_Period { ACT(55) }
    | T_SD T_Symbol T_Period { ACT(56) }
    | T_SD T_Symbol words T_Period { ACT(57) }
    ;

fd_words
    : fd_clause { ACT(58) }
    | fd_word { ACT(59) }
    | fd_words fd_clause { ACT(1) }
    | fd_words fd_word { ACT(24) }
    ;

fd_clause
    : T_GLOBAL { ACT(60) }
    | T_EXTERNAL { ACT(61) }
    ;

fd_word
    : T_ACCEPT { ACT(28) }
    | T_ACCESS { ACT(28) }
    | T_ACTUAL { ACT(28) }
    | T_ADD { ACT(28) }
    | T_ADVANCING { ACT(28) }
    | T_AFTER { ACT(28) }
    | T_ALL { ACT(28) }
    | T_ALPHABET { ACT(28) }
    | T_ALPHABETIC { ACT(28) }
    | T_ALPHABETIC_LOWER { ACT(28) }
    | T_ALPHABETIC_UPPER { ACT(28) }
    | T_ALPHANUMERIC { ACT(28) }
    | T_ALPHANUMERIC_EDIT { ACT(28) }
    | T_ALSO { ACT(28) }
    | T_ALTER { ACT(28) }
    | T_ALTERNATE { ACT(28) }
    | T_AND { ACT(28) }
    | T_ANY { ACT(28) }
    | T_APPLY { ACT(28) }
    | T_AREA { ACT(28) }
    | T_ASCENDING { ACT(28) }
    | T_ASSIGN { ACT(28) }
    | T_AT { ACT(28) }
    | T_AUTHOR { ACT(28) }
    | T_BEFORE { ACT(28) }
    | T_BEGINNING { ACT(28) }
    | T_BINARY { ACT(28) }
    | T_BIT { ACT(28) }
    | T_BLANK { ACT(28) }
    | T_BLOCK { ACT(28) }
    | T_BOOLEAN { ACT(28) }
    | T_BOTTOM { ACT(28) }
    | T_BY { ACT(28) }
    | T_CALL { ACT(28) }
    | T_CANCEL { ACT(28) }
    | T_CD { ACT(28) }
    | T_CF { ACT(28) }
    | T_CH { ACT(28) }
    | T_CHARACTER { ACT(28) }
    | T_CHARACTERS { ACT(28) }
    | T_CLASS { ACT(28) }
    | T_CLOSE { ACT(28) }
    | T_CODE { ACT(28) }
    | T_CODE_SET { ACT(28) }
    | T_COLLATING { ACT(28) }
    | T_COLUMN { ACT(28) }
    | T_COMMA { ACT(28) }
    | T_COMMON { ACT(28) }
    | T_COMMUNICATION { ACT(28) }
    | T_COMP { ACT(28) }
    | T_COMPUTE { ACT(28) }
    | T_COMP_1 { ACT(28) }
    | T_COMP_2 { ACT(28) }
    | T_COMP_3 { ACT(28) }
    | T_COMP_4 { ACT(28) }
    | T_COMP_5 { ACT(28) }
    | T_CONFIGURATION { ACT(28) }
    | T_CONNECT { ACT(28) }
    | T_CONSTANT { ACT(28) }
    | T_CONTAINS { ACT(28) }
    | T_CONTENT { ACT(28) }
    | T_CONTINUE { ACT(28) }
    | T_CONTROL { ACT(28) }
    | T_CONVERTING { ACT(28) }
    | T_CORE_INDEX { ACT(28) }
    | T_CORRESPONDING { ACT(28) }
    | T_COUNT { ACT(28) }
    | T_CRP { ACT(28) }
    | T_CURRENCY { ACT(28) }
    | T_CURRENT { ACT(28) }
    | T_DATA { ACT(28) }
    | T_DATE { ACT(28) }
    | T_DATE_COMPILED { ACT(28) }
    | T_DATE_WRITTEN { ACT(28) }
    | T_DAY { ACT(28) }
    | T_DAY_OF_WEEK { ACT(28) }
    | T_DBCS { ACT(28) }
    | T_DB_EXCEPTION { ACT(28) }
    | T_DE { ACT(28) }
    | T_DEAD_LOCK { ACT(28) }
    | T_DEBUGGING { ACT(28) }
    | T_DECIMAL_POINT { ACT(28) }
    | T_DECLARATIVES { ACT(28) }
    | T_DELETE { ACT(28) }
    | T_DELIMITED { ACT(28) }
    | T_DELIMITER { ACT(28) }
    | T_DEPENDING { ACT(28) }
    | T_DESCENDING { ACT(28) }
    | T_DESTINATION { ACT(28) }
    | T_DESTINATION_1 { ACT(28) }
    | T_DESTINATION_2 { ACT(28) }
    | T_DESTINATION_3 { ACT(28) }
    | T_DETAIL { ACT(28) }
    | T_DISABLE { ACT(28) }
    | T_DISCONNECT { ACT(28) }
    | T_DISP { ACT(28) }
    | T_DISPLAY { ACT(28) }
    | T_DIVIDE { ACT(28) }
    | T_DIVISION { ACT(28) }
    | T_DOWN { ACT(28) }
    | T_DUPLICATE { ACT(28) }
    | T_DUPLICATES { ACT(28) }
    | T_DYNAMIC { ACT(28) }
    | T_EGCS { ACT(28) }
    | T_EGI { ACT(28) }
    | T_ELSE { ACT(28) }
    | T_EMI { ACT(28) }
    | T_ENABLE { ACT(28) }
    | T_END { ACT(28) }
    | T_ENDING { ACT(28) }
    | T_END_ADD { ACT(28) }
    | T_END_CALL { ACT(28) }
    | T_END_COMPUTE { ACT(28) }
    | T_END_DELETE { ACT(28) }
    | T_END_DIVIDE { ACT(28) }
    | T_END_EVALUATE { ACT(28) }
    | T_END_IF { ACT(28) }
    | T_END_MULTIPLY { ACT(28) }
    | T_END_PERFORM { ACT(28) }
    | T_END_PROGRAM { ACT(28) }
    | T_END_READ { ACT(28) }
    | T_END_RECEIVE { ACT(28) }
    | T_END_RETURN { ACT(28) }
    | T_END_REWRITE { ACT(28) }
    | T_END_SEARCH { ACT(28) }
    | T_END_START { ACT(28) }
    | T_END_STRING { ACT(28) }
    | T_END_SUBTRACT { ACT(28) }
    | T_END_UNSTRING { ACT(28) }
    | T_END_WRITE { ACT(28) }
    | T_ENTER { ACT(28) }
    | T_ENTRY { ACT(28) }
    | T_ENVIRONMENT { ACT(28) }
    | T_EOP { ACT(28) }
    | T_ERASE { ACT(28) }
    | T_ERROR { ACT(28) }
    | T_ESI { ACT(28) }
    | T_EVALUATE { ACT(28) }
    | T_EVERY { ACT(28) }
    | T_EXAMINE { ACT(28) }
    | T_EXCEPTION { ACT(28) }
    | T_EXIT { ACT(28) }
    | T_EXOR { ACT(28) }
    | T_EXTEND { ACT(28) }
    | T_FALSE { ACT(28) }
    | T_FD { ACT(28) }
    | T_FILE_CONTROL { ACT(28) }
    | T_FILLER { ACT(28) }
    | T_FINAL { ACT(28) }
    | T_FIND { ACT(28) }
    | T_FINISH { ACT(28) }
    | T_FIRST { ACT(28) }
    | T_FOOTING { ACT(28) }
    | T_FOR { ACT(28) }
    | T_FORMAT { ACT(28) }
    | T_FORMATTED { ACT(28) }
    | T_FROM { ACT(28) }
    | T_FUNCTION { ACT(28) }
    | T_GENERATE { ACT(28) }
    | T_GET { ACT(28) }
    | T_GIVING { ACT(28) }
    | T_GO { ACT(28) }
    | T_GOBACK { ACT(28) }
    | T_GROBAL { ACT(28) }
    | T_GROUP { ACT(28) }
    | T_HEADING { ACT(28) }
    | T_IDENTIFICATION { ACT(28) }
    | T_IF { ACT(28) }
    | T_IN { ACT(28) }
    | T_INDEX { ACT(28) }
    | T_INDEXED { ACT(28) }
    | T_INDICATE { ACT(28) }
    | T_INITIAL { ACT(28) }
    | T_INITIALIZE { ACT(28) }
    | T_INITIATE { ACT(28) }
    | T_INPUT { ACT(28) }
    | T_INPUT_OUTPUT { ACT(28) }
    | T_INSPECT { ACT(28) }
    | T_INSTALLATION { ACT(28) }
    | T_INTO { ACT(28) }
    | T_INVALID { ACT(28) }
    | T_IS { ACT(28) }
    | T_I_O { ACT(28) }
    | T_I_O_CONTROL { ACT(28) }
    | T_JUSTIFIED { ACT(28) }
    | T_KANJI { ACT(28) }
    | T_KEY { ACT(28) }
    | T_LABEL { ACT(28) }
    | T_LAST { ACT(28) }
    | T_LEADING { ACT(28) }
    | T_LEAVE { ACT(28) }
    | T_LEFT { ACT(28) }
    | T_LENGTH { ACT(28) }
    | T_LIMIT { ACT(28) }
    | T_LINAGE { ACT(28) }
    | T_LINE { ACT(28) }
    | T_LINKAGE { ACT(28) }
    | T_LOCK { ACT(28) }
    | T_MEMORY { ACT(28) }
    | T_MERGE { ACT(28) }
    | T_MESSAGE { ACT(28) }
    | T_MODE { ACT(28) }
    | T_MODE_1 { ACT(28) }
    | T_MODE_2 { ACT(28) }
    | T_MODE_3 { ACT(28) }
    | T_MODIFY { ACT(28) }
    | T_MODULES { ACT(28) }
    | T_MOVE { ACT(28) }
    | T_MULTICON { ACT(28) }
    | T_MULTIPLE { ACT(28) }
    | T_MULTIPLY { ACT(28) }
    | T_NATIONAL { ACT(28) }
    | T_NATIONAL_EDITED { ACT(28) }
    | T_NATIVE { ACT(28) }
    | T_NEGATIVE { ACT(28) }
    | T_NEXT { ACT(28) }
    | T_NO { ACT(28) }
    | T_NOMINAL { ACT(28) }
    | T_NOT { ACT(28) }
    | T_NOTE { ACT(28) }
    | T_NUMBER { ACT(28) }
    | T_NUMERIC { ACT(28) }
    | T_NUMERIC_EDITED { ACT(28) }
    | T_OBJECT_COMPUTER { ACT(28) }
    | T_OCCURS { ACT(28) }
    | T_OF { ACT(28) }
    | T_OFF { ACT(28) }
    | T_OMITTED { ACT(28) }
    | T_ON { ACT(28) }
    | T_OPEN { ACT(28) }
    | T_OPTIONAL { ACT(28) }
    | T_OR { ACT(28) }
    | T_ORDER { ACT(28) }
    | T_ORGANIZATION { ACT(28) }
    | T_OUTPUT { ACT(28) }
    | T_OVERFLOW { ACT(28) }
    | T_OWNER { ACT(28) }
    | T_PACKED_DECIMAL { ACT(28) }
    | T_PAGE { ACT(28) }
    | T_PASSWORD { ACT(28) }
    | T_PERFORM { ACT(28) }
    | T_PF { ACT(28) }
    | T_PH { ACT(28) }
    | T_PICTURE { ACT(28) }
    | T_PLUS { ACT(28) }
    | T_POINTER { ACT(28) }
    | T_POSITION { ACT(28) }
    | T_POSITIONING { ACT(28) }
    | T_POSITIVE { ACT(28) }
    | T_PRINTING { ACT(28) }
    | T_PRIOR { ACT(28) }
    | T_PROCEDURE { ACT(28) }
    | T_PROCEDURES { ACT(28) }
    | T_PROCEED { ACT(28) }
    | T_PROCESSING { ACT(28) }
    | T_PROGRAM { ACT(28) }
    | T_PROGRAM_ID { ACT(28) }
    | T_PURGE { ACT(28) }
    | T_QUEUE { ACT(28) }
    | T_RANDOM { ACT(28) }
    | T_RANGE { ACT(28) }
    | T_RD { ACT(28) }
    | T_READ { ACT(28) }
    | T_READY { ACT(28) }
    | T_RECEIVE { ACT(28) }
    | T_RECORD { ACT(28) }
    | T_RECORDING { ACT(28) }
    | T_RECORD_OVERFLOW { ACT(28) }
    | T_REDEFINES { ACT(28) }
    | T_REEL { ACT(28) }
    | T_REFERENCE { ACT(28) }
    | T_REFERENCES { ACT(28) }
    | T_RELATIVE { ACT(28) }
    | T_RELEASE { ACT(28) }
    | T_REMAINDER { ACT(28) }
    | T_REMOVAL { ACT(28) }
    | T_RENAMES { ACT(28) }
    | T_REORG_CRITERIA { ACT(28) }
    | T_REPLACING { ACT(28) }
    | T_REPORT { ACT(28) }
    | T_REPORTING { ACT(28) }
    | T_REREAD { ACT(28) }
    | T_RERUN { ACT(28) }
    | T_RESERVE { ACT(28) }
    | T_RESET { ACT(28) }
    | T_RETURN { ACT(28) }
    | T_REVERSED { ACT(28) }
    | T_REWIND { ACT(28) }
    | T_REWRITE { ACT(28) }
    | T_RF { ACT(28) }
    | T_RH { ACT(28) }
    | T_RIGHT { ACT(28) }
    | T_ROUNDED { ACT(28) }
    | T_RUN { ACT(28) }
    | T_SAME { ACT(28) }
    | T_SAVED_AREA { ACT(28) }
    | T_SD { ACT(28) }
    | T_SEARCH { ACT(28) }
    | T_SECTION { ACT(28) }
    | T_SECURITY { ACT(28) }
    | T_SEGMENT { ACT(28) }
    | T_SEGMENT_LIMIT { ACT(28) }
    | T_SELECT { ACT(28) }
    | T_SELECTED { ACT(28) }
    | T_SELECTIVE { ACT(28) }
    | T_SEND { ACT(28) }
    | T_SENTENCE { ACT(28) }
    | T_SEPARATE { ACT(28) }
    | T_SEQUENCE { ACT(28) }
    | T_SEQUENTIAL { ACT(28) }
    | T_SESSION { ACT(28) }
    | T_SET { ACT(28) }
    | T_SIGN { ACT(28) }
    | T_SIZE { ACT(28) }
    | T_SORT { ACT(28) }
    | T_SORT_MERGE { ACT(28) }
    | T_SOURCE { ACT(28) }
    | T_SOURCE_COMPUTER { ACT(28) }
    | T_SPECIAL_NAMES { ACT(28) }
    | T_STANDARD { ACT(28) }
    | T_START { ACT(28) }
    | T_STATUS { ACT(28) }
    | T_STOP { ACT(28) }
    | T_STORE { ACT(28) }
    | T_STRING { ACT(28) }
    | T_SUB_QUEUE_1 { ACT(28) }
    | T_SUB_QUEUE_2 { ACT(28) }
    | T_SUB_QUEUE_3 { ACT(28) }
    | T_SUBRANGE { ACT(28) }
    | T_SUBSCHEMA_NAME { ACT(28) }
    | T_SUBTRACT { ACT(28) }
    | T_SUM { ACT(28) }
    | T_SUPPRESS { ACT(28) }
    | T_SYMBOLIC { ACT(28) }
    | T_SYNCHRONIZED { ACT(28) }
    | T_TABLE { ACT(28) }
    | T_TALLYING { ACT(28) }
    | T_TAPE { ACT(28) }
    | T_TERMINAL { ACT(28) }
    | T_TERMINATE { ACT(28) }
    | T_TEST { ACT(28) }
    | T_TEXT { ACT(28) }
    | T_THEN { ACT(28) }
    | T_THROUGH { ACT(28) }
    | T_TIME { ACT(28) }
    | T_TIMES { ACT(28) }
    | T_TO { ACT(28) }
    | T_TOP { ACT(28) }
    | T_TOTALED { ACT(28) }
    | T_TOTALING { ACT(28) }
    | T_TRAILING { ACT(28) }
    | T_TRANSACTION { ACT(28) }
    | T_TRANSFORM { ACT(28) }
    | T_TRUE { ACT(28) }
    | T_TYPE { ACT(28) }
    | T_UNIT { ACT(28) }
    | T_UNLOCK { ACT(28) }
    | T_UNSTRING { ACT(28) }
    | T_UNTIL { ACT(28) }
    | T_UP { ACT(28) }
    | T_UPON { ACT(28) }
    | T_USAGE { ACT(28) }
    | T_USE { ACT(28) }
    | T_USING { ACT(28) }
    | T_VALUE { ACT(28) }
    | T_VARYING { ACT(28) }
    | T_WHEN { ACT(28) }
    | T_WITH { ACT(28) }
    | T_WITHIN { ACT(28) }
    | T_WORDS { ACT(28) }
    | T_WORKING_STORAGE { ACT(28) }
    | T_WRITE { ACT(28) }
    | T_WRITE_ONLY { ACT(28) }
    | T_ZERO { ACT(28) }
    | T_SPACE { ACT(28) }
    | T_HIGH_VALUE { ACT(28) }
    | T_LOW_VALUE { ACT(28) }
    | T_THAN { ACT(28) }
    | T_ANGLE { ACT(28) }
    | T_AUTOMATIC { ACT(28) }
    | T_BASED { ACT(28) }
    | T_BASED_STORAGE { ACT(28) }
    | T_CPI { ACT(28) }
    | T_DEGREES { ACT(28) }
    | T_EXCLUSIVE { ACT(28) }
    | T_FONT { ACT(28) }
    | T_FORM { ACT(28) }
    | T_MANUAL { ACT(28) }
    | T_MOCS { ACT(28) }
    | T_PADDING { ACT(28) }
    | T_PITCH { ACT(28) }
    | T_POINT { ACT(28) }
    | T_SCREEN { ACT(28) }
    | T_SOCS { ACT(28) }
    | T_STANDARD_1 { ACT(28) }
    | T_TRACK_LIMIT { ACT(28) }
    | T_TRACK { ACT(28) }
    | T_OTHER { ACT(28) }
    | T_QUOTE { ACT(28) }
    | T_RECORDS { ACT(28) }
    | T_STANDARD_2 { ACT(28) }
    | T_REMARKS { ACT(28) }
    | T_Figurative_NULL { ACT(28) }
    | T_AUTO { ACT(28) }
    | T_BACKGROUND_COLOR { ACT(28) }
    | T_BELL { ACT(28) }
    | T_BLINK { ACT(28) }
    | T_CRT { ACT(28) }
    | T_CURSOR { ACT(28) }
    | T_END_ACCEPT { ACT(28) }
    | T_END_DISPLAY { ACT(28) }
    | T_EOL { ACT(28) }
    | T_EOS { ACT(28) }
    | T_FOREGROUND_COLOR { ACT(28) }
    | T_FULL { ACT(28) }
    | T_HIGHLIGHT { ACT(28) }
    | T_LOWLIGHT { ACT(28) }
    | T_REQUIRED { ACT(28) }
    | T_REVERSE_VIDEO { ACT(28) }
    | T_SECURE { ACT(28) }
    | T_UNDERLINE { ACT(28) }
    | T_DCSQL { ACT(28) }
    | T_INCLUDE { ACT(28) }
    | T_SQL { ACT(28) }
    | T_EXEC { ACT(28) }
    | T_END_EXEC { ACT(28) }
    | T_Start_for { ACT(28) }
    | T_FILE_token { ACT(28) }
    | T_Numeric_Constants { ACT(28) }
    | T_String_constant { ACT(28) }
    | T_Sql_stmt_string { ACT(28) }
    | T_NOT_GT { ACT(28) }
    | T_NOT_LT { ACT(28) }
    | T_NOT_EQ { ACT(28) }
    | T_EQ { ACT(28) }
    | T_GT { ACT(28) }
    | T_G_EQ { ACT(28) }
    | T_LT { ACT(28) }
    | T_L_EQ { ACT(28) }
    | T_NOT_POSITIVE { ACT(28) }
    | T_NOT_NEGATIVE { ACT(28) }
    | T_NOT_ZERO { ACT(28) }
    | T_NOT_NUMERIC { ACT(28) }
    | T_NOT_ALPHABETIC { ACT(28) }
    | T_NOT_ALPHABETIC_LO { ACT(28) }
    | T_NOT_ALPHABETIC_UP { ACT(28) }
    | T_NOT_BOOLEAN { ACT(28) }
    | T_NOT_KANJI { ACT(28) }
    | T_NOT_DBCS { ACT(28) }
    | T_ON_SIZE_ERROR { ACT(28) }
    | T_NOT_ON_SIZE_ERROR { ACT(28) }
    | T_NOT_OVERFLOW { ACT(28) }
    | T_NOT_EXCEPTION { ACT(28) }
    | T_NOT_INVALID { ACT(28) }
    | T_NOT_END { ACT(28) }
    | T_NOT_EOP { ACT(28) }
    | T_Add { ACT(28) }
    | T_Sub { ACT(28) }
    | T_Mul { ACT(28) }
    | T_Div { ACT(28) }
    | T_Exp { ACT(28) }
    | T_Lp { ACT(28) }
    | T_ArrLp { ACT(28) }
    | T_RefLp { ACT(28) }
    | T_Rp { ACT(28) }
    | T_Symbol { ACT(28) }
    | T_Pict_string { ACT(28) }
    | T_Comment_term { ACT(28) }
    | T_Collon { ACT(28) }
    | T_Begin_e { ACT(28) }
    | T_End_e { ACT(28) }
    | T_Character_type { ACT(28) }
    | T_Arw { ACT(28) }
    | T_BeginId { ACT(28) }
    | T_EndId { ACT(28) }
    | T_BeginCond { ACT(28) }
    | T_EndCond { ACT(28) }
    | T_BeginNumeric { ACT(28) }
    | T_EndNumeric { ACT(28) }
    | T_BeginTop { ACT(28) }
    | T_EndTop { ACT(28) }
    | T_FileTop { ACT(28) }
    | T_Identifier_header { ACT(28) }
    | T_Condition { ACT(28) }
    | T_InnerFunc_header { ACT(28) }
    | T_ABSOLUTE { ACT(28) }
    | T_ADA { ACT(28) }
    | T_ALLOCATE { ACT(28) }
    | T_AS { ACT(28) }
    | T_ASC { ACT(28) }
    | T_ASSERTION { ACT(28) }
    | T_AUTHORIZATION { ACT(28) }
    | T_AVG { ACT(28) }
    | T_BEGIN { ACT(28) }
    | T_BETWEEN { ACT(28) }
    | T_C { ACT(28) }
    | T_CASCADE { ACT(28) }
    | T_CASE { ACT(28) }
    | T_CAST { ACT(28) }
    | T_S_CHAR { ACT(28) }
    | T_CHECK { ACT(28) }
    | T_COALESCE { ACT(28) }
    | T_COBOL { ACT(28) }
    | T_COLUMN_NAME { ACT(28) }
    | T_COLUMN_NUMBER { ACT(28) }
    | T_COMMAND_FUNCTION { ACT(28) }
    | T_COMMIT { ACT(28) }
    | T_COMPLETION { ACT(28) }
    | T_CONSISTENCY { ACT(28) }
    | T_CONSTRAINT { ACT(28) }
    | T_CONSTRAINT_NAME { ACT(28) }
    | T_CONSTRAINT_SCHEMA { ACT(28) }
    | T_CONSTRAINTS { ACT(28) }
    | T_CREATE { ACT(28) }
    | T_CURRENT_UTC { ACT(28) }
    | T_CURSOR_NAME { ACT(28) }
    | T_DATETIME { ACT(28) }
    | T_DEALLOCATE { ACT(28) }
    | T_DEC { ACT(28) }
    | T_DECIMAL { ACT(28) }
    | T_DECLARE { ACT(28) }
    | T_DEFAULT { ACT(28) }
    | T_DESC { ACT(28) }
    | T_DESCRIBE { ACT(28) }
    | T_DESCRIPTOR { ACT(28) }
    | T_DISPLACEMENT { ACT(28) }
    | T_DISTINCT { ACT(28) }
    | T_DOMAIN { ACT(28) }
    | T_DOUBLE { ACT(28) }
    | T_DROP { ACT(28) }
    | T_DYNAMIC_FUNCTION { ACT(28) }
    | T_S_END_EXEC { ACT(28) }
    | T_ESCAPE { ACT(28) }
    | T_EXCEPT { ACT(28) }
    | T_S_EXEC { ACT(28) }
    | T_EXECUTE { ACT(28) }
    | T_EXISTS { ACT(28) }
    | T_EXTRACT { ACT(28) }
    | T_FETCH { ACT(28) }
    | T_FLOAT { ACT(28) }
    | T_FOREIGN { ACT(28) }
    | T_FORTRAN { ACT(28) }
    | T_FOUND { ACT(28) }
    | T_FRACTION { ACT(28) }
    | T_GOTO { ACT(28) }
    | T_GRANT { ACT(28) }
    | T_HAVING { ACT(28) }
    | T_HOUR { ACT(28) }
    | T_IMMEDIATE { ACT(28) }
    | T_INDICATOR { ACT(28) }
    | T_INNER { ACT(28) }
    | T_INSERT { ACT(28) }
    | T_S_INT { ACT(28) }
    | T_INTEGER { ACT(28) }
    | T_INTERSECT { ACT(28) }
    | T_INTERVAL { ACT(28) }
    | T_JOIN { ACT(28) }
    | T_LANGUAGE { ACT(28) }
    | T_LEVEL { ACT(28) }
    | T_LIKE { ACT(28) }
    | T_LOCAL { ACT(28) }
    | T_MATCH { ACT(28) }
    | T_MAX { ACT(28) }
    | T_MIN { ACT(28) }
    | T_MINUTE { ACT(28) }
    | T_MODULE { ACT(28) }
    | T_MONTH { ACT(28) }
    | T_N { ACT(28) }
    | T_NATURAL { ACT(28) }
    | T_NCHAR { ACT(28) }
    | T_S_NONE { ACT(28) }
    | T_S_NULL { ACT(28) }
    | T_NULLIF { ACT(28) }
    | T_OCCURRENCE_NUMBER { ACT(28) }
    | T_OCCURRENCE_ORDER { ACT(28) }
    | T_ONLY { ACT(28) }
    | T_OPTION { ACT(28) }
    | T_OUTER { ACT(28) }
    | T_OVERLAPS { ACT(28) }
    | T_PARTIAL { ACT(28) }
    | T_PASCAL { ACT(28) }
    | T_PLI { ACT(28) }
    | T_PRECISION { ACT(28) }
    | T_PREPARE { ACT(28) }
    | T_PRESERVE { ACT(28) }
    | T_PRIMARY { ACT(28) }
    | T_PRIVILEGES { ACT(28) }
    | T_PUBLIC { ACT(28) }
    | T_REAL { ACT(28) }
    | T_RETURNED_SQLSTATE { ACT(28) }
    | T_REVOKE { ACT(28) }
    | T_ROLLBACK { ACT(28) }
    | T_ROWS { ACT(28) }
    | T_SCHEMA { ACT(28) }
    | T_SCHEMA_NAME { ACT(28) }
    | T_SCROLL { ACT(28) }
    | T_SECOND { ACT(28) }
    | T_SENSITIVE { ACT(28) }
    | T_SMALLINT { ACT(28) }
    | T_SOME { ACT(28) }
    | T_S_SQL { ACT(28) }
    | T_SQLCODE { ACT(28) }
    | T_SQLD { ACT(28) }
    | T_SQLDATA { ACT(28) }
    | T_SQLDESCRIPTOR { ACT(28) }
    | T_SQLDIAGNOSTICS { ACT(28) }
    | T_SQLERROR { ACT(28) }
    | T_SQLIND { ACT(28) }
    | T_SQLLEN { ACT(28) }
    | T_SQLNAME { ACT(28) }
    | T_SQLNULLABLE { ACT(28) }
    | T_SQLPRECISION { ACT(28) }
    | T_SQLSCALE { ACT(28) }
    | T_SQLSTATE { ACT(28) }
    | T_SQLTYPE { ACT(28) }
    | T_SUBSTRING { ACT(28) }
    | T_SYSTEM { ACT(28) }
    | T_TABLE_NAME { ACT(28) }
    | T_TEMPORARY { ACT(28) }
    | T_TIMESTAMP { ACT(28) }
    | T_UNION { ACT(28) }
    | T_UNIQUE { ACT(28) }
    | T_UPDATE { ACT(28) }
    | T_USER { ACT(28) }
    | T_VALUES { ACT(28) }
    | T_VARCHAR { ACT(28) }
    | T_VIEW { ACT(28) }
    | T_WHENEVER { ACT(28) }
    | T_WHERE { ACT(28) }
    | T_WORK { ACT(28) }
    | T_YEAR { ACT(28) }
    | T_ZONE { ACT(28) }
    | T_Comma { ACT(28) }
    | T_Question { ACT(28) }
    | T_CONNECTION { ACT(28) }
    ;

report_entries
    : report_entry { ACT(62) }
    | report_entries report_entry { ACT(1) }
    ;

report_entry
    : report_head { ACT(63) }
    | report_head record_entries { ACT(64) }
    ;

report_head
    : T_RD T_Symbol T_Period { ACT(65) }
    | T_RD T_Symbol words T_Period { ACT(66) }
    ;

communication_entries
    : communication_entry { ACT(9) }
    | communication_entries communication_entry { ACT(24) }
    ;

communication_entry
    : T_CD words T_Period { ACT(25) }
    | record_entry { ACT(9) }
    ;

record_entry
    : entry_prefix T_Period { ACT(67) }
    | entry_prefix entry_body T_Period { ACT(68) }
    ;

entry_prefix
    : T_Numeric_Constants { ACT(69) }
    | T_Numeric_Constants entry_neck { ACT(70) }
    | T_Numeric_Constants redefines_clause { ACT(70) }
    | T_Numeric_Constants entry_neck redefines_clause { ACT(71) }
    ;

entry_neck
    : T_Symbol { ACT(72) }
    | T_FILLER { ACT(72) }
    ;

redefines_clause
    : T_REDEFINES data_ref { ACT(73) }
    ;

data_ref
    : T_Identifier_header { ACT(74) }
    ;

entry_body
    : entry_clause { ACT(75) }
    | entry_body entry_clause { ACT(1) }
    | other_clause { ACT(76) }
    | entry_body other_clause { ACT(24) }
    ;

entry_clause
    : T_PICTURE T_Pict_string { ACT(77) }
    | T_PICTURE T_IS T_Pict_string { ACT(78) }
    | usage_word { ACT(79) }
    | T_USAGE usage_word { ACT(80) }
    | T_USAGE T_IS usage_word { ACT(81) }
    | sign_position { ACT(82) }
    | sign_position T_SEPARATE { ACT(83) }
    | T_SIGN sign_position { ACT(84) }
    | T_SIGN sign_position T_SEPARATE { ACT(85) }
    | T_SIGN T_IS sign_position { ACT(86) }
    | T_SIGN T_IS sign_position T_SEPARATE { ACT(87) }
    | T_SYNCHRONIZED { ACT(88) }
    | T_SYNCHRONIZED T_LEFT { ACT(89) }
    | T_SYNCHRONIZED T_RIGHT { ACT(89) }
    | T_JUSTIFIED { ACT(90) }
    | T_JUSTIFIED T_RIGHT { ACT(91) }
    | T_BLANK T_ZERO { ACT(92) }
    | T_BLANK T_WHEN T_ZERO { ACT(93) }
    | T_VALUE value_items { ACT(94) }
    | T_VALUE T_IS value_items { ACT(95) }
    | T_RENAMES data_ref { ACT(96) }
    | T_RENAMES data_ref T_THROUGH data_ref { ACT(97) }
    | T_GLOBAL { ACT(60) }
    | T_EXTERNAL { ACT(61) }
    | T_OCCURS occurs_counts { ACT(98) }
    | T_OCCURS occurs_counts occurs_tailer { ACT(99) }
    | T_OCCURS occurs_counts T_DEPENDING data_ref { ACT(100) }
    | T_OCCURS occurs_counts T_DEPENDING T_ON data_ref { ACT(101) }
    | T_OCCURS occurs_counts T_DEPENDING data_ref occurs_tailer { ACT(102) }
    | T_OCCURS occurs_counts T_DEPENDING T_ON data_ref occurs_tailer { ACT(103) }
    | T_Character_type char_type { ACT(104) }
    | T_Character_type T_IS char_type { ACT(105) }
    | T_PRINTING T_POSITION T_Numeric_Constants { ACT(106) }
    | T_PRINTING T_POSITION T_IS T_Numeric_Constants { ACT(107) }
    | T_BASED T_ON word_ref { ACT(108) }
    ;

char_type
    : char_mode { ACT(58) }
    | char_mode word_ref { ACT(109) }
    | char_names { ACT(58) }
    | char_names char_depending { ACT(110) }
    | char_names T_OR char_names { ACT(111) }
    | char_names char_depending T_OR char_names { ACT(112) }
    | char_names T_OR char_names char_depending { ACT(113) }
    | char_names char_depending T_OR char_names char_depending { ACT(114) }
    ;

char_mode
    : T_MODE_1 { ACT(17) }
    | T_MODE_2 { ACT(17) }
    | T_MODE_3 { ACT(17) }
    ;

char_names
    : word_ref { ACT(115) }
    | char_names word_ref { ACT(1) }
    ;

char_depending
    : T_DEPENDING word_ref { ACT(116) }
    | T_DEPENDING T_ON word_ref { ACT(117) }
    ;

word_ref
    : T_Symbol { ACT(74) }
    | T_Identifier_header { ACT(74) }
    ;

usage_word
    : T_BINARY { ACT(17) }
    | T_COMP { ACT(17) }
    | T_COMP_1 { ACT(17) }
    | T_COMP_2 { ACT(17) }
    | T_COMP_3 { ACT(17) }
    | T_COMP_4 { ACT(17) }
    | T_COMP_5 { ACT(17) }
    | T_DISPLAY { ACT(17) }
    | T_INDEX { ACT(17) }
    | T_PACKED_DECIMAL { ACT(17) }
    | T_POINTER { ACT(17) }
    ;

sign_position
    : T_LEADING { ACT(17) }
    | T_TRAILING { ACT(17) }
    ;

value_items
    : value_item { ACT(118) }
    | value_items value_item { ACT(1) }
    ;

value_item
    : literal { ACT(9) }
    | literal T_THROUGH literal { ACT(119) }
    ;

literal
    : T_Numeric_Constants { ACT(120) }
    | T_String_constant { ACT(120) }
    | T_Add T_Numeric_Constants { ACT(121) }
    | T_Sub T_Numeric_Constants { ACT(121) }
    | T_ZERO { ACT(122) }
    | T_SPACE { ACT(122) }
    | T_HIGH_VALUE { ACT(122) }
    | T_LOW_VALUE { ACT(122) }
    | T_QUOTE { ACT(122) }
    | T_Figurative_NULL { ACT(122) }
    | T_ALL T_String_constant { ACT(123) }
    | T_ALL T_Numeric_Constants { ACT(123) }
    | T_ALL T_ZERO { ACT(123) }
    | T_ALL T_SPACE { ACT(123) }
    | T_ALL T_HIGH_VALUE { ACT(123) }
    | T_ALL T_LOW_VALUE { ACT(123) }
    | T_ALL T_QUOTE { ACT(123) }
    ;

occurs_counts
    : occurs_count { ACT(58) }
    | occurs_count T_TIMES { ACT(124) }
    | occurs_count T_TO occurs_count { ACT(125) }
    | occurs_count T_TO occurs_count T_TIMES { ACT(126) }
    ;

occurs_count
    : T_Numeric_Constants { ACT(120) }
    | data_ref { ACT(127) }
    ;

occurs_tailer
    : occurs_phrase { ACT(128) }
    | occurs_tailer occurs_phrase { ACT(1) }
    ;

occurs_phrase
    : T_ASCENDING key_is data_names { ACT(129) }
    | T_DESCENDING key_is data_names { ACT(130) }
    | T_INDEXED index_names { ACT(131) }
    | T_INDEXED T_BY index_names { ACT(132) }
    ;

key_is
    :  { ACT(133) }
    | T_KEY { ACT(28) }
    | T_KEY T_IS { ACT(26) }
    | T_IS { ACT(28) }
    ;

data_names
    : data_ref { ACT(115) }
    | data_names data_ref { ACT(1) }
    ;

index_names
    : T_Symbol { ACT(134) }
    | index_names T_Symbol { ACT(135) }
    ;

other_clause
    : other_keyword { ACT(9) }
    | other_clause other_operand { ACT(24) }
    ;

other_keyword
    : T_ACCEPT { ACT(28) }
    | T_ACCESS { ACT(28) }
    | T_ACTUAL { ACT(28) }
    | T_ADD { ACT(28) }
    | T_ADVANCING { ACT(28) }
    | T_AFTER { ACT(28) }
    | T_ALL { ACT(28) }
    | T_ALPHABET { ACT(28) }
    | T_ALPHABETIC { ACT(28) }
    | T_ALPHABETIC_LOWER { ACT(28) }
    | T_ALPHABETIC_UPPER { ACT(28) }
    | T_ALPHANUMERIC { ACT(28) }
    | T_ALPHANUMERIC_EDIT { ACT(28) }
    | T_ALSO { ACT(28) }
    | T_ALTER { ACT(28) }
    | T_ALTERNATE { ACT(28) }
    | T_AND { ACT(28) }
    | T_ANY { ACT(28) }
    | T_APPLY { ACT(28) }
    | T_AREA { ACT(28) }
    | T_ASCENDING { ACT(28) }
    | T_ASSIGN { ACT(28) }
    | T_AT { ACT(28) }
    | T_AUTHOR { ACT(28) }
    | T_BEFORE { ACT(28) }
    | T_BEGINNING { ACT(28) }
    | T_BIT { ACT(28) }
    | T_BLOCK { ACT(28) }
    | T_BOOLEAN { ACT(28) }
    | T_BOTTOM { ACT(28) }
    | T_BY { ACT(28) }
    | T_CALL { ACT(28) }
    | T_CANCEL { ACT(28) }
    | T_CD { ACT(28) }
    | T_CF { ACT(28) }
    | T_CH { ACT(28) }
    | T_CHARACTER { ACT(28) }
    | T_CHARACTERS { ACT(28) }
    | T_CLASS { ACT(28) }
    | T_CLOSE { ACT(28) }
    | T_CODE { ACT(28) }
    | T_CODE_SET { ACT(28) }
    | T_COLLATING { ACT(28) }
    | T_COLUMN { ACT(28) }
    | T_COMMA { ACT(28) }
    | T_COMMON { ACT(28) }
    | T_COMMUNICATION { ACT(28) }
    | T_COMPUTE { ACT(28) }
    | T_CONFIGURATION { ACT(28) }
    | T_CONNECT { ACT(28) }
    | T_CONSTANT { ACT(28) }
    | T_CONTAINS { ACT(28) }
    | T_CONTENT { ACT(28) }
    | T_CONTINUE { ACT(28) }
    | T_CONTROL { ACT(28) }
    | T_CONVERTING { ACT(28) }
    | T_CORE_INDEX { ACT(28) }
    | T_CORRESPONDING { ACT(28) }
    | T_COUNT { ACT(28) }
    | T_CRP { ACT(28) }
    | T_CURRENCY { ACT(28) }
    | T_CURRENT { ACT(28) }
    | T_DATA { ACT(28) }
    | T_DATE { ACT(28) }
    | T_DATE_COMPILED { ACT(28) }
    | T_DATE_WRITTEN { ACT(28) }
    | T_DAY { ACT(28) }
    | T_DAY_OF_WEEK { ACT(28) }
    | T_DBCS { ACT(28) }
    | T_DB_EXCEPTION { ACT(28) }
    | T_DE { ACT(28) }
    | T_DEAD_LOCK { ACT(28) }
    | T_DEBUGGING { ACT(28) }
    | T_DECIMAL_POINT { ACT(28) }
    | T_DECLARATIVES { ACT(28) }
    | T_DELETE { ACT(28) }
    | T_DELIMITED { ACT(28) }
    | T_DELIMITER { ACT(28) }
    | T_DEPENDING { ACT(28) }
    | T_DESCENDING { ACT(28) }
    | T_DESTINATION { ACT(28) }
    | T_DESTINATION_1 { ACT(28) }
    | T_DESTINATION_2 { ACT(28) }
    | T_DESTINATION_3 { ACT(28) }
    | T_DETAIL { ACT(28) }
    | T_DISABLE { ACT(28) }
    | T_DISCONNECT { ACT(28) }
    | T_DISP { ACT(28) }
    | T_DIVIDE { ACT(28) }
    | T_DIVISION { ACT(28) }
    | T_DOWN { ACT(28) }
    | T_DUPLICATE { ACT(28) }
    | T_DUPLICATES { ACT(28) }
    | T_DYNAMIC { ACT(28) }
    | T_EGCS { ACT(28) }
    | T_EGI { ACT(28) }
    | T_ELSE { ACT(28) }
    | T_EMI { ACT(28) }
    | T_ENABLE { ACT(28) }
    | T_END { ACT(28) }
    | T_ENDING { ACT(28) }
    | T_END_ADD { ACT(28) }
    | T_END_CALL { ACT(28) }
    | T_END_COMPUTE { ACT(28) }
    | T_END_DELETE { ACT(28) }
    | T_END_DIVIDE { ACT(28) }
    | T_END_EVALUATE { ACT(28) }
    | T_END_IF { ACT(28) }
    | T_END_MULTIPLY { ACT(28) }
    | T_END_PERFORM { ACT(28) }
    | T_END_PROGRAM { ACT(28) }
    | T_END_READ { ACT(28) }
    | T_END_RECEIVE { ACT(28) }
    | T_END_RETURN { ACT(28) }
    | T_END_REWRITE { ACT(28) }
    | T_END_SEARCH { ACT(28) }
    | T_END_START { ACT(28) }
    | T_END_STRING { ACT(28) }
    | T_END_SUBTRACT { ACT(28) }
    | T_END_UNSTRING { ACT(28) }
    | T_END_WRITE { ACT(28) }
    | T_ENTER { ACT(28) }
    | T_ENTRY { ACT(28) }
    | T_ENVIRONMENT { ACT(28) }
    | T_EOP { ACT(28) }
    | T_ERASE { ACT(28) }
    | T_ERROR { ACT(28) }
    | T_ESI { ACT(28) }
    | T_EVALUATE { ACT(28) }
    | T_EVERY { ACT(28) }
    | T_EXAMINE { ACT(28) }
    | T_EXCEPTION { ACT(28) }
    | T_EXIT { ACT(28) }
    | T_EXOR { ACT(28) }
    | T_EXTEND { ACT(28) }
    | T_FALSE { ACT(28) }
    | T_FD { ACT(28) }
    | T_FILE_CONTROL { ACT(28) }
    | T_FILLER { ACT(28) }
    | T_FINAL { ACT(28) }
    | T_FIND { ACT(28) }
    | T_FINISH { ACT(28) }
    | T_FIRST { ACT(28) }
    | T_FOOTING { ACT(28) }
    | T_FOR { ACT(28) }
    | T_FORMAT { ACT(28) }
    | T_FORMATTED { ACT(28) }
    | T_FROM { ACT(28) }
    | T_FUNCTION { ACT(28) }
    | T_GENERATE { ACT(28) }
    | T_GET { ACT(28) }
    | T_GIVING { ACT(28) }
    | T_GO { ACT(28) }
    | T_GOBACK { ACT(28) }
    | T_GROBAL { ACT(28) }
    | T_GROUP { ACT(28) }
    | T_HEADING { ACT(28) }
    | T_IDENTIFICATION { ACT(28) }
    | T_IF { ACT(28) }
    | T_IN { ACT(28) }
    | T_INDEXED { ACT(28) }
    | T_INDICATE { ACT(28) }
    | T_INITIAL { ACT(28) }
    | T_INITIALIZE { ACT(28) }
    | T_INITIATE { ACT(28) }
    | T_INPUT { ACT(28) }
    | T_INPUT_OUTPUT { ACT(28) }
    | T_INSPECT { ACT(28) }
    | T_INSTALLATION { ACT(28) }
    | T_INTO { ACT(28) }
    | T_INVALID { ACT(28) }
    | T_IS { ACT(28) }
    | T_I_O { ACT(28) }
    | T_I_O_CONTROL { ACT(28) }
    | T_KANJI { ACT(28) }
    | T_KEY { ACT(28) }
    | T_LABEL { ACT(28) }
    | T_LAST { ACT(28) }
    | T_LEAVE { ACT(28) }
    | T_LEFT { ACT(28) }
    | T_LENGTH { ACT(28) }
    | T_LIMIT { ACT(28) }
    | T_LINAGE { ACT(28) }
    | T_LINE { ACT(28) }
    | T_LINKAGE { ACT(28) }
    | T_LOCK { ACT(28) }
    | T_MEMORY { ACT(28) }
    | T_MERGE { ACT(28) }
    | T_MESSAGE { ACT(28) }
    | T_MODE { ACT(28) }
    | T_MODE_1 { ACT(28) }
    | T_MODE_2 { ACT(28) }
    | T_MODE_3 { ACT(28) }
    | T_MODIFY { ACT(28) }
    | T_MODULES { ACT(28) }
    | T_MOVE { ACT(28) }
    | T_MULTICON { ACT(28) }
    | T_MULTIPLE { ACT(28) }
    | T_MULTIPLY { ACT(28) }
    | T_NATIONAL { ACT(28) }
    | T_NATIONAL_EDITED { ACT(28) }
    | T_NATIVE { ACT(28) }
    | T_NEGATIVE { ACT(28) }
    | T_NEXT { ACT(28) }
    | T_NO { ACT(28) }
    | T_NOMINAL { ACT(28) }
    | T_NOT { ACT(28) }
    | T_NOTE { ACT(28) }
    | T_NUMBER { ACT(28) }
    | T_NUMERIC { ACT(28) }
    | T_NUMERIC_EDITED { ACT(28) }
    | T_OBJECT_COMPUTER { ACT(28) }
    | T_OF { ACT(28) }
    | T_OFF { ACT(28) }
    | T_OMITTED { ACT(28) }
    | T_ON { ACT(28) }
    | T_OPEN { ACT(28) }
    | T_OPTIONAL { ACT(28) }
    | T_OR { ACT(28) }
    | T_ORDER { ACT(28) }
    | T_ORGANIZATION { ACT(28) }
    | T_OUTPUT { ACT(28) }
    | T_OVERFLOW { ACT(28) }
    | T_OWNER { ACT(28) }
    | T_PAGE { ACT(28) }
    | T_PASSWORD { ACT(28) }
    | T_PERFORM { ACT(28) }
    | T_PF { ACT(28) }
    | T_PH { ACT(28) }
    | T_PLUS { ACT(28) }
    | T_POSITION { ACT(28) }
    | T_POSITIONING { ACT(28) }
    | T_POSITIVE { ACT(28) }
    | T_PRINTING { ACT(28) }
    | T_PRIOR { ACT(28) }
    | T_PROCEDURE { ACT(28) }
    | T_PROCEDURES { ACT(28) }
    | T_PROCEED { ACT(28) }
    | T_PROCESSING { ACT(28) }
    | T_PROGRAM { ACT(28) }
    | T_PROGRAM_ID { ACT(28) }
    | T_PURGE { ACT(28) }
    | T_QUEUE { ACT(28) }
    | T_RANDOM { ACT(28) }
    | T_RANGE { ACT(28) }
    | T_RD { ACT(28) }
    | T_READ { ACT(28) }
    | T_READY { ACT(28) }
    | T_RECEIVE { ACT(28) }
    | T_RECORD { ACT(28) }
    | T_RECORDING { ACT(28) }
    | T_RECORD_OVERFLOW { ACT(28) }
    | T_REEL { ACT(28) }
    | T_REFERENCE { ACT(28) }
    | T_REFERENCES { ACT(28) }
    | T_RELATIVE { ACT(28) }
    | T_RELEASE { ACT(28) }
    | T_REMAINDER { ACT(28) }
    | T_REMOVAL { ACT(28) }
    | T_REORG_CRITERIA { ACT(28) }
    | T_REPLACING { ACT(28) }
    | T_REPORT { ACT(28) }
    | T_REPORTING { ACT(28) }
    | T_REREAD { ACT(28) }
    | T_RERUN { ACT(28) }
    | T_RESERVE { ACT(28) }
    | T_RESET { ACT(28) }
    | T_RETURN { ACT(28) }
    | T_REVERSED { ACT(28) }
    | T_REWIND { ACT(28) }
    | T_REWRITE { ACT(28) }
    | T_RF { ACT(28) }
    | T_RH { ACT(28) }
    | T_RIGHT { ACT(28) }
    | T_ROUNDED { ACT(28) }
    | T_RUN { ACT(28) }
    | T_SAME { ACT(28) }
    | T_SAVED_AREA { ACT(28) }
    | T_SD { ACT(28) }
    | T_SEARCH { ACT(28) }
    | T_SECTION { ACT(28) }
    | T_SECURITY { ACT(28) }
    | T_SEGMENT { ACT(28) }
    | T_SEGMENT_LIMIT { ACT(28) }
    | T_SELECT { ACT(28) }
    | T_SELECTED { ACT(28) }
    | T_SELECTIVE { ACT(28) }
    | T_SEND { ACT(28) }
    | T_SENTENCE { ACT(28) }
    | T_SEPARATE { ACT(28) }
    | T_SEQUENCE { ACT(28) }
    | T_SEQUENTIAL { ACT(28) }
    | T_SESSION { ACT(28) }
    | T_SET { ACT(28) }
    | T_SIZE { ACT(28) }
    | T_SORT { ACT(28) }
    | T_SORT_MERGE { ACT(28) }
    | T_SOURCE { ACT(28) }
    | T_SOURCE_COMPUTER { ACT(28) }
    | T_SPECIAL_NAMES { ACT(28) }
    | T_STANDARD { ACT(28) }
    | T_START { ACT(28) }
    | T_STATUS { ACT(28) }
    | T_STOP { ACT(28) }
    | T_STORE { ACT(28) }
    | T_STRING { ACT(28) }
    | T_SUB_QUEUE_1 { ACT(28) }
    | T_SUB_QUEUE_2 { ACT(28) }
    | T_SUB_QUEUE_3 { ACT(28) }
    | T_SUBRANGE { ACT(28) }
    | T_SUBSCHEMA_NAME { ACT(28) }
    | T_SUBTRACT { ACT(28) }
    | T_SUM { ACT(28) }
    | T_SUPPRESS { ACT(28) }
    | T_SYMBOLIC { ACT(28) }
    | T_TABLE { ACT(28) }
    | T_TALLYING { ACT(28) }
    | T_TAPE { ACT(28) }
    | T_TERMINAL { ACT(28) }
    | T_TERMINATE { ACT(28) }
    | T_TEST { ACT(28) }
    | T_TEXT { ACT(28) }
    | T_THEN { ACT(28) }
    | T_THROUGH { ACT(28) }
    | T_TIME { ACT(28) }
    | T_TIMES { ACT(28) }
    | T_TO { ACT(28) }
    | T_TOP { ACT(28) }
    | T_TOTALED { ACT(28) }
    | T_TOTALING { ACT(28) }
    | T_TRANSACTION { ACT(28) }
    | T_TRANSFORM { ACT(28) }
    | T_TRUE { ACT(28) }
    | T_TYPE { ACT(28) }
    | T_UNIT { ACT(28) }
    | T_UNLOCK { ACT(28) }
    | T_UNSTRING { ACT(28) }
    | T_UNTIL { ACT(28) }
    | T_UP { ACT(28) }
    | T_UPON { ACT(28) }
    | T_USE { ACT(28) }
    | T_USING { ACT(28) }
    | T_VARYING { ACT(28) }
    | T_WHEN { ACT(28) }
    | T_WITH { ACT(28) }
    | T_WITHIN { ACT(28) }
    | T_WORDS { ACT(28) }
    | T_WORKING_STORAGE { ACT(28) }
    | T_WRITE { ACT(28) }
    | T_WRITE_ONLY { ACT(28) }
    | T_ZERO { ACT(28) }
    | T_SPACE { ACT(28) }
    | T_HIGH_VALUE { ACT(28) }
    | T_LOW_VALUE { ACT(28) }
    | T_THAN { ACT(28) }
    | T_ANGLE { ACT(28) }
    | T_AUTOMATIC { ACT(28) }
    | T_BASED { ACT(28) }
    | T_BASED_STORAGE { ACT(28) }
    | T_CPI { ACT(28) }
    | T_DEGREES { ACT(28) }
    | T_EXCLUSIVE { ACT(28) }
    | T_FONT { ACT(28) }
    | T_FORM { ACT(28) }
    | T_MANUAL { ACT(28) }
    | T_MOCS { ACT(28) }
    | T_PADDING { ACT(28) }
    | T_PITCH { ACT(28) }
    | T_POINT { ACT(28) }
    | T_SCREEN { ACT(28) }
    | T_SOCS { ACT(28) }
    | T_STANDARD_1 { ACT(28) }
    | T_TRACK_LIMIT { ACT(28) }
    | T_TRACK { ACT(28) }
    | T_OTHER { ACT(28) }
    | T_QUOTE { ACT(28) }
    | T_RECORDS { ACT(28) }
    | T_STANDARD_2 { ACT(28) }
    | T_REMARKS { ACT(28) }
    | T_Figurative_NULL { ACT(28) }
    | T_AUTO { ACT(28) }
    | T_BACKGROUND_COLOR { ACT(28) }
    | T_BELL { ACT(28) }
    | T_BLINK { ACT(28) }
    | T_CRT { ACT(28) }
    | T_CURSOR { ACT(28) }
    | T_END_ACCEPT { ACT(28) }
    | T_END_DISPLAY { ACT(28) }
    | T_EOL { ACT(28) }
    | T_EOS { ACT(28) }
    | T_FOREGROUND_COLOR { ACT(28) }
    | T_FULL { ACT(28) }
    | T_HIGHLIGHT { ACT(28) }
    | T_LOWLIGHT { ACT(28) }
    | T_REQUIRED { ACT(28) }
    | T_REVERSE_VIDEO { ACT(28) }
    | T_SECURE { ACT(28) }
    | T_UNDERLINE { ACT(28) }
    | T_DCSQL { ACT(28) }
    | T_INCLUDE { ACT(28) }
    | T_SQL { ACT(28) }
    | T_Start_for { ACT(28) }
    | T_FILE_token { ACT(28) }
    | T_Sql_stmt_string { ACT(28) }
    | T_NOT_GT { ACT(28) }
    | T_NOT_LT { ACT(28) }
    | T_NOT_EQ { ACT(28) }
    | T_EQ { ACT(28) }
    | T_GT { ACT(28) }
    | T_G_EQ { ACT(28) }
    | T_LT { ACT(28) }
    | T_L_EQ { ACT(28) }
    | T_NOT_POSITIVE { ACT(28) }
    | T_NOT_NEGATIVE { ACT(28) }
    | T_NOT_ZERO { ACT(28) }
    | T_NOT_NUMERIC { ACT(28) }
    | T_NOT_ALPHABETIC { ACT(28) }
    | T_NOT_ALPHABETIC_LO { ACT(28) }
    | T_NOT_ALPHABETIC_UP { ACT(28) }
    | T_NOT_BOOLEAN { ACT(28) }
    | T_NOT_KANJI { ACT(28) }
    | T_NOT_DBCS { ACT(28) }
    | T_ON_SIZE_ERROR { ACT(28) }
    | T_NOT_ON_SIZE_ERROR { ACT(28) }
    | T_NOT_OVERFLOW { ACT(28) }
    | T_NOT_EXCEPTION { ACT(28) }
    | T_NOT_INVALID { ACT(28) }
    | T_NOT_END { ACT(28) }
    | T_NOT_EOP { ACT(28) }
    | T_Mul { ACT(28) }
    | T_Div { ACT(28) }
    | T_Exp { ACT(28) }
    | T_Begin_e { ACT(28) }
    | T_End_e { ACT(28) }
    | T_Character_type { ACT(28) }
    | T_Arw { ACT(28) }
    | T_BeginId { ACT(28) }
    | T_EndId { ACT(28) }
    | T_BeginCond { ACT(28) }
    | T_EndCond { ACT(28) }
    | T_BeginNumeric { ACT(28) }
    | T_EndNumeric { ACT(28) }
    | T_BeginTop { ACT(28) }
    | T_EndTop { ACT(28) }
    | T_FileTop { ACT(28) }
    | T_Condition { ACT(28) }
    | T_ABSOLUTE { ACT(28) }
    | T_ADA { ACT(28) }
    | T_ALLOCATE { ACT(28) }
    | T_AS { ACT(28) }
    | T_ASC { ACT(28) }
    | T_ASSERTION { ACT(28) }
    | T_AUTHORIZATION { ACT(28) }
    | T_AVG { ACT(28) }
    | T_BEGIN { ACT(28) }
    | T_BETWEEN { ACT(28) }
    | T_C { ACT(28) }
    | T_CASCADE { ACT(28) }
    | T_CASE { ACT(28) }
    | T_CAST { ACT(28) }
    | T_S_CHAR { ACT(28) }
    | T_CHECK { ACT(28) }
    | T_COALESCE { ACT(28) }
    | T_COBOL { ACT(28) }
    | T_COLUMN_NAME { ACT(28) }
    | T_COLUMN_NUMBER { ACT(28) }
    | T_COMMAND_FUNCTION { ACT(28) }
    | T_COMMIT { ACT(28) }
    | T_COMPLETION { ACT(28) }
    | T_CONSISTENCY { ACT(28) }
    | T_CONSTRAINT { ACT(28) }
    | T_CONSTRAINT_NAME { ACT(28) }
    | T_CONSTRAINT_SCHEMA { ACT(28) }
    | T_CONSTRAINTS { ACT(28) }
    | T_CREATE { ACT(28) }
    | T_CURRENT_UTC { ACT(28) }
    | T_CURSOR_NAME { ACT(28) }
    | T_DATETIME { ACT(28) }
    | T_DEALLOCATE { ACT(28) }
    | T_DEC { ACT(28) }
    | T_DECIMAL { ACT(28) }
    | T_DECLARE { ACT(28) }
    | T_DEFAULT { ACT(28) }
    | T_DESC { ACT(28) }
    | T_DESCRIBE { ACT(28) }
    | T_DESCRIPTOR { ACT(28) }
    | T_DISPLACEMENT { ACT(28) }
    | T_DISTINCT { ACT(28) }
    | T_DOMAIN { ACT(28) }
    | T_DOUBLE { ACT(28) }
    | T_DROP { ACT(28) }
    | T_DYNAMIC_FUNCTION { ACT(28) }
    | T_S_END_EXEC { ACT(28) }
    | T_ESCAPE { ACT(28) }
    | T_EXCEPT { ACT(28) }
    | T_S_EXEC { ACT(28) }
    | T_EXECUTE { ACT(28) }
    | T_EXISTS { ACT(28) }
    | T_EXTRACT { ACT(28) }
    | T_FETCH { ACT(28) }
    | T_FLOAT { ACT(28) }
    | T_FOREIGN { ACT(28) }
    | T_FORTRAN { ACT(28) }
    | T_FOUND { ACT(28) }
    | T_FRACTION { ACT(28) }
    | T_GOTO { ACT(28) }
    | T_GRANT { ACT(28) }
    | T_HAVING { ACT(28) }
    | T_HOUR { ACT(28) }
    | T_IMMEDIATE { ACT(28) }
    | T_INDICATOR { ACT(28) }
    | T_INNER { ACT(28) }
    | T_INSERT { ACT(28) }
    | T_S_INT { ACT(28) }
    | T_INTEGER { ACT(28) }
    | T_INTERSECT { ACT(28) }
    | T_INTERVAL { ACT(28) }
    | T_JOIN { ACT(28) }
    | T_LANGUAGE { ACT(28) }
    | T_LEVEL { ACT(28) }
    | T_LIKE { ACT(28) }
    | T_LOCAL { ACT(28) }
    | T_MATCH { ACT(28) }
    | T_MAX { ACT(28) }
    | T_MIN { ACT(28) }
    | T_MINUTE { ACT(28) }
    | T_MODULE { ACT(28) }
    | T_MONTH { ACT(28) }
    | T_N { ACT(28) }
    | T_NATURAL { ACT(28) }
    | T_NCHAR { ACT(28) }
    | T_S_NONE { ACT(28) }
    | T_S_NULL { ACT(28) }
    | T_NULLIF { ACT(28) }
    | T_OCCURRENCE_NUMBER { ACT(28) }
    | T_OCCURRENCE_ORDER { ACT(28) }
    | T_ONLY { ACT(28) }
    | T_OPTION { ACT(28) }
    | T_OUTER { ACT(28) }
    | T_OVERLAPS { ACT(28) }
    | T_PARTIAL { ACT(28) }
    | T_PASCAL { ACT(28) }
    | T_PLI { ACT(28) }
    | T_PRECISION { ACT(28) }
    | T_PREPARE { ACT(28) }
    | T_PRESERVE { ACT(28) }
    | T_PRIMARY { ACT(28) }
    | T_PRIVILEGES { ACT(28) }
    | T_PUBLIC { ACT(28) }
    | T_REAL { ACT(28) }
    | T_RETURNED_SQLSTATE { ACT(28) }
    | T_REVOKE { ACT(28) }
    | T_ROLLBACK { ACT(28) }
    | T_ROWS { ACT(28) }
    | T_SCHEMA { ACT(28) }
    | T_SCHEMA_NAME { ACT(28) }
    | T_SCROLL { ACT(28) }
    | T_SECOND { ACT(28) }
    | T_SENSITIVE { ACT(28) }
    | T_SMALLINT { ACT(28) }
    | T_SOME { ACT(28) }
    | T_S_SQL { ACT(28) }
    | T_SQLCODE { ACT(28) }
    | T_SQLD { ACT(28) }
    | T_SQLDATA { ACT(28) }
    | T_SQLDESCRIPTOR { ACT(28) }
    | T_SQLDIAGNOSTICS { ACT(28) }
    | T_SQLERROR { ACT(28) }
    | T_SQLIND { ACT(28) }
    | T_SQLLEN { ACT(28) }
    | T_SQLNAME { ACT(28) }
    | T_SQLNULLABLE { ACT(28) }
    | T_SQLPRECISION { ACT(28) }
    | T_SQLSCALE { ACT(28) }
    | T_SQLSTATE { ACT(28) }
    | T_SQLTYPE { ACT(28) }
    | T_SUBSTRING { ACT(28) }
    | T_SYSTEM { ACT(28) }
    | T_TABLE_NAME { ACT(28) }
    | T_TEMPORARY { ACT(28) }
    | T_TIMESTAMP { ACT(28) }
    | T_UNION { ACT(28) }
    | T_UNIQUE { ACT(28) }
    | T_UPDATE { ACT(28) }
    | T_USER { ACT(28) }
    | T_VALUES { ACT(28) }
    | T_VARCHAR { ACT(28) }
    | T_VIEW { ACT(28) }
    | T_WHENEVER { ACT(28) }
    | T_WHERE { ACT(28) }
    | T_WORK { ACT(28) }
    | T_YEAR { ACT(28) }
    | T_ZONE { ACT(28) }
    | T_Comma { ACT(28) }
    | T_Question { ACT(28) }
    | T_CONNECTION { ACT(28) }
    ;

other_operand
    : T_Numeric_Constants { ACT(28) }
    | T_String_constant { ACT(28) }
    | T_Add { ACT(28) }
    | T_Sub { ACT(28) }
    | T_Lp { ACT(28) }
    | T_ArrLp { ACT(28) }
    | T_RefLp { ACT(28) }
    | T_Rp { ACT(28) }
    | T_Symbol { ACT(28) }
    | T_Pict_string { ACT(28) }
    | T_Comment_term { ACT(28) }
    | T_Collon { ACT(28) }
    | T_Identifier_header { ACT(28) }
    | T_InnerFunc_header { ACT(28) }
    ;

procedure_division
    : procedure_head { ACT(136) }
    | procedure_head procedure_body { ACT(137) }
    ;

procedure_head
    : T_Div_h T_PROCEDURE T_DIVISION T_Period { ACT(138) }
    | T_Div_h T_PROCEDURE T_DIVISION T_USING data_names T_Period { ACT(139) }
    | T_Div_h T_PROCEDURE T_DIVISION words T_Period { ACT(140) }
    ;

procedure_body
    : sections { ACT(141) }
    | declaratives_head sections declaratives_end { ACT(142) }
    | declaratives_head sections declaratives_end sections { ACT(143) }
    ;

declaratives_head
    : T_DECLARATIVES T_Period { ACT(144) }
    | T_Par_h T_DECLARATIVES T_Period { ACT(145) }
    ;

declaratives_end
    : T_END T_DECLARATIVES T_Period { ACT(146) }
    ;

sections
    : paragraphs { ACT(147) }
    | section { ACT(58) }
    | sections section { ACT(1) }
    ;

section
    : section_head { ACT(148) }
    | section_head paragraphs { ACT(149) }
    ;

section_head
    : T_Sec_h label_word T_SECTION T_Period { ACT(150) }
    | T_Sec_h label_word T_SECTION T_Numeric_Constants T_Period { ACT(151) }
    ;

label_word
    : T_Symbol { ACT(152) }
    | T_Numeric_Constants { ACT(152) }
    ;

paragraphs
    : lead_paragraph { ACT(153) }
    | paragraph { ACT(153) }
    | paragraphs paragraph { ACT(1) }
    ;

lead_paragraph
    : complete_sentences { ACT(154) }
    ;

paragraph
    : paragraph_head { ACT(154) }
    | paragraph_head complete_sentences { ACT(155) }
    ;

paragraph_head
    : T_Par_h label_word T_Period { ACT(156) }
    ;

complete_sentences
    : complete_sentence { ACT(157) }
    | T_Period { ACT(158) }
    | complete_sentences complete_sentence { ACT(1) }
    | complete_sentences T_Period { ACT(159) }
    ;

complete_sentence
    : statements T_Period { ACT(160) }
    | error T_Period { ACT(26) }
    ;

statements
    : statement { ACT(58) }
    | statements statement { ACT(1) }
    ;

statement
    : statement_body { ACT(9) }
    | statement_body tail { ACT(24) }
    | T_EXEC sql_words T_END_EXEC { ACT(161) }
    | T_EXEC T_END_EXEC { ACT(162) }
    ;

statement_body
    : T_ACCEPT { ACT(163) }
    | T_ADD { ACT(164) }
    | T_ALTER { ACT(165) }
    | T_CALL { ACT(166) }
    | T_CANCEL { ACT(167) }
    | T_CLOSE { ACT(168) }
    | T_COMPUTE { ACT(169) }
    | T_CONTINUE { ACT(170) }
    | T_DELETE { ACT(171) }
    | T_DISABLE { ACT(172) }
    | T_DISPLAY { ACT(173) }
    | T_DIVIDE { ACT(174) }
    | T_ENABLE { ACT(172) }
    | T_ENTER { ACT(175) }
    | T_ENTRY { ACT(176) }
    | T_EVALUATE { ACT(177) }
    | T_EXAMINE { ACT(178) }
    | T_EXIT { ACT(179) }
    | T_GENERATE { ACT(180) }
    | T_GO { ACT(181) }
    | T_GOBACK { ACT(182) }
    | T_IF { ACT(183) }
    | T_INITIALIZE { ACT(184) }
    | T_INITIATE { ACT(185) }
    | T_INSPECT { ACT(186) }
    | T_MERGE { ACT(187) }
    | T_MOVE { ACT(188) }
    | T_MULTIPLY { ACT(189) }
    | T_OPEN { ACT(190) }
    | T_PERFORM { ACT(191) }
    | T_PURGE { ACT(172) }
    | T_READ { ACT(192) }
    | T_READY { ACT(193) }
    | T_RECEIVE { ACT(172) }
    | T_RELEASE { ACT(194) }
    | T_RESET { ACT(172) }
    | T_RETURN { ACT(195) }
    | T_REWRITE { ACT(196) }
    | T_SEARCH { ACT(197) }
    | T_SEND { ACT(172) }
    | T_SET { ACT(198) }
    | T_SORT { ACT(199) }
    | T_START { ACT(200) }
    | T_STOP { ACT(201) }
    | T_STRING { ACT(202) }
    | T_SUBTRACT { ACT(203) }
    | T_SUPPRESS { ACT(204) }
    | T_TERMINATE { ACT(205) }
    | T_TRANSFORM { ACT(206) }
    | T_UNSTRING { ACT(207) }
    | T_USE { ACT(208) }
    | T_WRITE { ACT(209) }
    ;

tail
    : T_ACCESS { ACT(28) }
    | T_ACTUAL { ACT(28) }
    | T_ADVANCING { ACT(28) }
    | T_AFTER { ACT(28) }
    | T_ALL { ACT(28) }
    | T_ALPHABET { ACT(28) }
    | T_ALPHABETIC { ACT(28) }
    | T_ALPHABETIC_LOWER { ACT(28) }
    | T_ALPHABETIC_UPPER { ACT(28) }
    | T_ALPHANUMERIC { ACT(28) }
    | T_ALPHANUMERIC_EDIT { ACT(28) }
    | T_ALSO { ACT(28) }
    | T_ALTERNATE { ACT(28) }
    | T_AND { ACT(28) }
    | T_ANY { ACT(28) }
    | T_APPLY { ACT(28) }
    | T_AREA { ACT(28) }
    | T_ASCENDING { ACT(28) }
    | T_ASSIGN { ACT(28) }
    | T_AT { ACT(28) }
    | T_AUTHOR { ACT(28) }
    | T_BEFORE { ACT(28) }
    | T_BEGINNING { ACT(28) }
    | T_BINARY { ACT(28) }
    | T_BIT { ACT(28) }
    | T_BLANK { ACT(28) }
    | T_BLOCK { ACT(28) }
    | T_BOOLEAN { ACT(28) }
    | T_BOTTOM { ACT(28) }
    | T_BY { ACT(28) }
    | T_CD { ACT(28) }
    | T_CF { ACT(28) }
    | T_CH { ACT(28) }
    | T_CHARACTER { ACT(28) }
    | T_CHARACTERS { ACT(28) }
    | T_CLASS { ACT(28) }
    | T_CODE { ACT(28) }
    | T_CODE_SET { ACT(28) }
    | T_COLLATING { ACT(28) }
    | T_COLUMN { ACT(28) }
    | T_COMMA { ACT(28) }
    | T_COMMON { ACT(28) }
    | T_COMMUNICATION { ACT(28) }
    | T_COMP { ACT(28) }
    | T_COMP_1 { ACT(28) }
    | T_COMP_2 { ACT(28) }
    | T_COMP_3 { ACT(28) }
    | T_COMP_4 { ACT(28) }
    | T_COMP_5 { ACT(28) }
    | T_CONFIGURATION { ACT(28) }
    | T_CONNECT { ACT(28) }
    | T_CONSTANT { ACT(28) }
    | T_CONTAINS { ACT(28) }
    | T_CONTENT { ACT(28) }
    | T_CONTROL { ACT(28) }
    | T_CONVERTING { ACT(28) }
    | T_CORE_INDEX { ACT(28) }
    | T_CORRESPONDING { ACT(28) }
    | T_COUNT { ACT(28) }
    | T_CRP { ACT(28) }
    | T_CURRENCY { ACT(28) }
    | T_CURRENT { ACT(28) }
    | T_DATA { ACT(28) }
    | T_DATE { ACT(28) }
    | T_DATE_COMPILED { ACT(28) }
    | T_DATE_WRITTEN { ACT(28) }
    | T_DAY { ACT(28) }
    | T_DAY_OF_WEEK { ACT(28) }
    | T_DBCS { ACT(28) }
    | T_DB_EXCEPTION { ACT(28) }
    | T_DE { ACT(28) }
    | T_DEAD_LOCK { ACT(28) }
    | T_DEBUGGING { ACT(28) }
    | T_DECIMAL_POINT { ACT(28) }
    | T_DELIMITED { ACT(28) }
    | T_DELIMITER { ACT(28) }
    | T_DEPENDING { ACT(28) }
    | T_DESCENDING { ACT(28) }
    | T_DESTINATION { ACT(28) }
    | T_DESTINATION_1 { ACT(28) }
    | T_DESTINATION_2 { ACT(28) }
    | T_DESTINATION_3 { ACT(28) }
    | T_DETAIL { ACT(28) }
    | T_DISCONNECT { ACT(28) }
    | T_DISP { ACT(28) }
    | T_DIVISION { ACT(28) }
    | T_DOWN { ACT(28) }
    | T_DUPLICATE { ACT(28) }
    | T_DUPLICATES { ACT(28) }
    | T_DYNAMIC { ACT(28) }
    | T_EGCS { ACT(28) }
    | T_EGI { ACT(28) }
    | T_ELSE { ACT(28) }
    | T_EMI { ACT(28) }
    | T_END { ACT(28) }
    | T_ENDING { ACT(28) }
    | T_END_ADD { ACT(28) }
    | T_END_CALL { ACT(28) }
    | T_END_COMPUTE { ACT(28) }
    | T_END_DELETE { ACT(28) }
    | T_END_DIVIDE { ACT(28) }
    | T_END_EVALUATE { ACT(28) }
    | T_END_IF { ACT(28) }
    | T_END_MULTIPLY { ACT(28) }
    | T_END_PERFORM { ACT(28) }
    | T_END_PROGRAM { ACT(28) }
    | T_END_READ { ACT(28) }
    | T_END_RECEIVE { ACT(28) }
    | T_END_RETURN { ACT(28) }
    | T_END_REWRITE { ACT(28) }
    | T_END_SEARCH { ACT(28) }
    | T_END_START { ACT(28) }
    | T_END_STRING { ACT(28) }
    | T_END_SUBTRACT { ACT(28) }
    | T_END_UNSTRING { ACT(28) }
    | T_END_WRITE { ACT(28) }
    | T_ENVIRONMENT { ACT(28) }
    | T_EOP { ACT(28) }
    | T_ERASE { ACT(28) }
    | T_ERROR { ACT(28) }
    | T_ESI { ACT(28) }
    | T_EVERY { ACT(28) }
    | T_EXCEPTION { ACT(28) }
    | T_EXOR { ACT(28) }
    | T_EXTEND { ACT(28) }
    | T_EXTERNAL { ACT(28) }
    | T_FALSE { ACT(28) }
    | T_FD { ACT(28) }
    | T_FILE_CONTROL { ACT(28) }
    | T_FILLER { ACT(28) }
    | T_FINAL { ACT(28) }
    | T_FIND { ACT(28) }
    | T_FINISH { ACT(28) }
    | T_FIRST { ACT(28) }
    | T_FOOTING { ACT(28) }
    | T_FOR { ACT(28) }
    | T_FORMAT { ACT(28) }
    | T_FORMATTED { ACT(28) }
    | T_FROM { ACT(28) }
    | T_FUNCTION { ACT(28) }
    | T_GET { ACT(28) }
    | T_GIVING { ACT(28) }
    | T_GLOBAL { ACT(28) }
    | T_GROBAL { ACT(28) }
    | T_GROUP { ACT(28) }
    | T_HEADING { ACT(28) }
    | T_IDENTIFICATION { ACT(28) }
    | T_IN { ACT(28) }
    | T_INDEX { ACT(28) }
    | T_INDEXED { ACT(28) }
    | T_INDICATE { ACT(28) }
    | T_INITIAL { ACT(28) }
    | T_INPUT { ACT(28) }
    | T_INPUT_OUTPUT { ACT(28) }
    | T_INSTALLATION { ACT(28) }
    | T_INTO { ACT(28) }
    | T_INVALID { ACT(28) }
    | T_IS { ACT(28) }
    | T_I_O { ACT(28) }
    | T_I_O_CONTROL { ACT(28) }
    | T_JUSTIFIED { ACT(28) }
    | T_KANJI { ACT(28) }
    | T_KEY { ACT(28) }
    | T_LABEL { ACT(28) }
    | T_LAST { ACT(28) }
    | T_LEADING { ACT(28) }
    | T_LEAVE { ACT(28) }
    | T_LEFT { ACT(28) }
    | T_LENGTH { ACT(28) }
    | T_LIMIT { ACT(28) }
    | T_LINAGE { ACT(28) }
    | T_LINE { ACT(28) }
    | T_LINKAGE { ACT(28) }
    | T_LOCK { ACT(28) }
    | T_MEMORY { ACT(28) }
    | T_MESSAGE { ACT(28) }
    | T_MODE { ACT(28) }
    | T_MODE_1 { ACT(28) }
    | T_MODE_2 { ACT(28) }
    | T_MODE_3 { ACT(28) }
    | T_MODIFY { ACT(28) }
    | T_MODULES { ACT(28) }
    | T_MULTICON { ACT(28) }
    | T_MULTIPLE { ACT(28) }
    | T_NATIONAL { ACT(28) }
    | T_NATIONAL_EDITED { ACT(28) }
    | T_NATIVE { ACT(28) }
    | T_NEGATIVE { ACT(28) }
    | T_NEXT { ACT(28) }
    | T_NO { ACT(28) }
    | T_NOMINAL { ACT(28) }
    | T_NOT { ACT(28) }
    | T_NOTE { ACT(28) }
    | T_NUMBER { ACT(28) }
    | T_NUMERIC { ACT(28) }
    | T_NUMERIC_EDITED { ACT(28) }
    | T_OBJECT_COMPUTER { ACT(28) }
    | T_OCCURS { ACT(28) }
    | T_OF { ACT(28) }
    | T_OFF { ACT(28) }
    | T_OMITTED { ACT(28) }
    | T_ON { ACT(28) }
    | T_OPTIONAL { ACT(28) }
    | T_OR { ACT(28) }
    | T_ORDER { ACT(28) }
    | T_ORGANIZATION { ACT(28) }
    | T_OUTPUT { ACT(28) }
    | T_OVERFLOW { ACT(28) }
    | T_OWNER { ACT(28) }
    | T_PACKED_DECIMAL { ACT(28) }
    | T_PAGE { ACT(28) }
    | T_PASSWORD { ACT(28) }
    | T_PF { ACT(28) }
    | T_PH { ACT(28) }
    | T_PICTURE { ACT(28) }
    | T_PLUS { ACT(28) }
    | T_POINTER { ACT(28) }
    | T_POSITION { ACT(28) }
    | T_POSITIONING { ACT(28) }
    | T_POSITIVE { ACT(28) }
    | T_PRINTING { ACT(28) }
    | T_PRIOR { ACT(28) }
    | T_PROCEDURE { ACT(28) }
    | T_PROCEDURES { ACT(28) }
    | T_PROCEED { ACT(28) }
    | T_PROCESSING { ACT(28) }
    | T_PROGRAM { ACT(28) }
    | T_PROGRAM_ID { ACT(28) }
    | T_QUEUE { ACT(28) }
    | T_RANDOM { ACT(28) }
    | T_RANGE { ACT(28) }
    | T_RD { ACT(28) }
    | T_RECORD { ACT(28) }
    | T_RECORDING { ACT(28) }
    | T_RECORD_OVERFLOW { ACT(28) }
    | T_REDEFINES { ACT(28) }
    | T_REEL { ACT(28) }
    | T_REFERENCE { ACT(28) }
    | T_REFERENCES { ACT(28) }
    | T_RELATIVE { ACT(28) }
    | T_REMAINDER { ACT(28) }
    | T_REMOVAL { ACT(28) }
    | T_RENAMES { ACT(28) }
    | T_REORG_CRITERIA { ACT(28) }
    | T_REPLACING { ACT(28) }
    | T_REPORT { ACT(28) }
    | T_REPORTING { ACT(28) }
    | T_REREAD { ACT(28) }
    | T_RERUN { ACT(28) }
    | T_RESERVE { ACT(28) }
    | T_REVERSED { ACT(28) }
    | T_REWIND { ACT(28) }
    | T_RF { ACT(28) }
    | T_RH { ACT(28) }
    | T_RIGHT { ACT(28) }
    | T_ROUNDED { ACT(28) }
    | T_RUN { ACT(28) }
    | T_SAME { ACT(28) }
    | T_SAVED_AREA { ACT(28) }
    | T_SD { ACT(28) }
    | T_SECTION { ACT(28) }
    | T_SECURITY { ACT(28) }
    | T_SEGMENT { ACT(28) }
    | T_SEGMENT_LIMIT { ACT(28) }
    | T_SELECT { ACT(28) }
    | T_SELECTED { ACT(28) }
    | T_SELECTIVE { ACT(28) }
    | T_SENTENCE { ACT(28) }
    | T_SEPARATE { ACT(28) }
    | T_SEQUENCE { ACT(28) }
    | T_SEQUENTIAL { ACT(28) }
    | T_SESSION { ACT(28) }
    | T_SIGN { ACT(28) }
    | T_SIZE { ACT(28) }
    | T_SORT_MERGE { ACT(28) }
    | T_SOURCE { ACT(28) }
    | T_SOURCE_COMPUTER { ACT(28) }
    | T_SPECIAL_NAMES { ACT(28) }
    | T_STANDARD { ACT(28) }
    | T_STATUS { ACT(28) }
    | T_STORE { ACT(28) }
    | T_SUB_QUEUE_1 { ACT(28) }
    | T_SUB_QUEUE_2 { ACT(28) }
    | T_SUB_QUEUE_3 { ACT(28) }
    | T_SUBRANGE { ACT(28) }
    | T_SUBSCHEMA_NAME { ACT(28) }
    | T_SUM { ACT(28) }
    | T_SYMBOLIC { ACT(28) }
    | T_SYNCHRONIZED { ACT(28) }
    | T_TABLE { ACT(28) }
    | T_TALLYING { ACT(28) }
    | T_TAPE { ACT(28) }
    | T_TERMINAL { ACT(28) }
    | T_TEST { ACT(28) }
    | T_TEXT { ACT(28) }
    | T_THEN { ACT(28) }
    | T_THROUGH { ACT(28) }
    | T_TIME { ACT(28) }
    | T_TO { ACT(28) }
    | T_TOP { ACT(28) }
    | T_TOTALED { ACT(28) }
    | T_TOTALING { ACT(28) }
    | T_TRAILING { ACT(28) }
    | T_TRANSACTION { ACT(28) }
    | T_TRUE { ACT(28) }
    | T_TYPE { ACT(28) }
    | T_UNIT { ACT(28) }
    | T_UNLOCK { ACT(28) }
    | T_UNTIL { ACT(28) }
    | T_UP { ACT(28) }
    | T_UPON { ACT(28) }
    | T_USAGE { ACT(28) }
    | T_USING { ACT(28) }
    | T_VALUE { ACT(28) }
    | T_VARYING { ACT(28) }
    | T_WHEN { ACT(28) }
    | T_WITH { ACT(28) }
    | T_WITHIN { ACT(28) }
    | T_WORDS { ACT(28) }
    | T_WORKING_STORAGE { ACT(28) }
    | T_WRITE_ONLY { ACT(28) }
    | T_ZERO { ACT(28) }
    | T_SPACE { ACT(28) }
    | T_HIGH_VALUE { ACT(28) }
    | T_LOW_VALUE { ACT(28) }
    | T_THAN { ACT(28) }
    | T_ANGLE { ACT(28) }
    | T_AUTOMATIC { ACT(28) }
    | T_BASED { ACT(28) }
    | T_BASED_STORAGE { ACT(28) }
    | T_CPI { ACT(28) }
    | T_DEGREES { ACT(28) }
    | T_EXCLUSIVE { ACT(28) }
    | T_FONT { ACT(28) }
    | T_FORM { ACT(28) }
    | T_MANUAL { ACT(28) }
    | T_MOCS { ACT(28) }
    | T_PADDING { ACT(28) }
    | T_PITCH { ACT(28) }
    | T_POINT { ACT(28) }
    | T_SCREEN { ACT(28) }
    | T_SOCS { ACT(28) }
    | T_STANDARD_1 { ACT(28) }
    | T_TRACK_LIMIT { ACT(28) }
    | T_TRACK { ACT(28) }
    | T_OTHER { ACT(28) }
    | T_QUOTE { ACT(28) }
    | T_RECORDS { ACT(28) }
    | T_STANDARD_2 { ACT(28) }
    | T_REMARKS { ACT(28) }
    | T_Figurative_NULL { ACT(28) }
    | T_AUTO { ACT(28) }
    | T_BACKGROUND_COLOR { ACT(28) }
    | T_BELL { ACT(28) }
    | T_BLINK { ACT(28) }
    | T_CRT { ACT(28) }
    | T_CURSOR { ACT(28) }
    | T_END_ACCEPT { ACT(28) }
    | T_END_DISPLAY { ACT(28) }
    | T_EOL { ACT(28) }
    | T_EOS { ACT(28) }
    | T_FOREGROUND_COLOR { ACT(28) }
    | T_FULL { ACT(28) }
    | T_HIGHLIGHT { ACT(28) }
    | T_LOWLIGHT { ACT(28) }
    | T_REQUIRED { ACT(28) }
    | T_REVERSE_VIDEO { ACT(28) }
    | T_SECURE { ACT(28) }
    | T_UNDERLINE { ACT(28) }
    | T_DCSQL { ACT(28) }
    | T_INCLUDE { ACT(28) }
    | T_SQL { ACT(28) }
    | T_Start_for { ACT(28) }
    | T_FILE_token { ACT(28) }
    | T_Numeric_Constants { ACT(28) }
    | T_String_constant { ACT(28) }
    | T_Sql_stmt_string { ACT(28) }
    | T_NOT_GT { ACT(28) }
    | T_NOT_LT { ACT(28) }
    | T_NOT_EQ { ACT(28) }
    | T_EQ { ACT(28) }
    | T_GT { ACT(28) }
    | T_G_EQ { ACT(28) }
    | T_LT { ACT(28) }
    | T_L_EQ { ACT(28) }
    | T_NOT_POSITIVE { ACT(28) }
    | T_NOT_NEGATIVE { ACT(28) }
    | T_NOT_ZERO { ACT(28) }
    | T_NOT_NUMERIC { ACT(28) }
    | T_NOT_ALPHABETIC { ACT(28) }
    | T_NOT_ALPHABETIC_LO { ACT(28) }
    | T_NOT_ALPHABETIC_UP { ACT(28) }
    | T_NOT_BOOLEAN { ACT(28) }
    | T_NOT_KANJI { ACT(28) }
    | T_NOT_DBCS { ACT(28) }
    | T_ON_SIZE_ERROR { ACT(28) }
    | T_NOT_ON_SIZE_ERROR { ACT(28) }
    | T_NOT_OVERFLOW { ACT(28) }
    | T_NOT_EXCEPTION { ACT(28) }
    | T_NOT_INVALID { ACT(28) }
    | T_NOT_END { ACT(28) }
    | T_NOT_EOP { ACT(28) }
    | T_Add { ACT(28) }
    | T_Sub { ACT(28) }
    | T_Mul { ACT(28) }
    | T_Div { ACT(28) }
    | T_Exp { ACT(28) }
    | T_Lp { ACT(28) }
    | T_ArrLp { ACT(28) }
    | T_RefLp { ACT(28) }
    | T_Rp { ACT(28) }
    | T_Symbol { ACT(28) }
    | T_Pict_string { ACT(28) }
    | T_Comment_term { ACT(28) }
    | T_Collon { ACT(28) }
    | T_Begin_e { ACT(28) }
    | T_End_e { ACT(28) }
    | T_Character_type { ACT(28) }
    | T_Arw { ACT(28) }
    | T_BeginId { ACT(28) }
    | T_EndId { ACT(28) }
    | T_BeginCond { ACT(28) }
    | T_EndCond { ACT(28) }
    | T_BeginNumeric { ACT(28) }
    | T_EndNumeric { ACT(28) }
    | T_BeginTop { ACT(28) }
    | T_EndTop { ACT(28) }
    | T_FileTop { ACT(28) }
    | T_Identifier_header { ACT(28) }
    | T_Condition { ACT(28) }
    | T_InnerFunc_header { ACT(28) }
    | T_ABSOLUTE { ACT(28) }
    | T_ADA { ACT(28) }
    | T_ALLOCATE { ACT(28) }
    | T_AS { ACT(28) }
    | T_ASC { ACT(28) }
    | T_ASSERTION { ACT(28) }
    | T_AUTHORIZATION { ACT(28) }
    | T_AVG { ACT(28) }
    | T_BEGIN { ACT(28) }
    | T_BETWEEN { ACT(28) }
    | T_C { ACT(28) }
    | T_CASCADE { ACT(28) }
    | T_CASE { ACT(28) }
    | T_CAST { ACT(28) }
    | T_S_CHAR { ACT(28) }
    | T_CHECK { ACT(28) }
    | T_COALESCE { ACT(28) }
    | T_COBOL { ACT(28) }
    | T_COLUMN_NAME { ACT(28) }
    | T_COLUMN_NUMBER { ACT(28) }
    | T_COMMAND_FUNCTION { ACT(28) }
    | T_COMMIT { ACT(28) }
    | T_COMPLETION { ACT(28) }
    | T_CONSISTENCY { ACT(28) }
    | T_CONSTRAINT { ACT(28) }
    | T_CONSTRAINT_NAME { ACT(28) }
    | T_CONSTRAINT_SCHEMA { ACT(28) }
    | T_CONSTRAINTS { ACT(28) }
    | T_CREATE { ACT(28) }
    | T_CURRENT_UTC { ACT(28) }
    | T_CURSOR_NAME { ACT(28) }
    | T_DATETIME { ACT(28) }
    | T_DEALLOCATE { ACT(28) }
    | T_DEC { ACT(28) }
    | T_DECIMAL { ACT(28) }
    | T_DECLARE { ACT(28) }
    | T_DEFAULT { ACT(28) }
    | T_DESC { ACT(28) }
    | T_DESCRIBE { ACT(28) }
    | T_DESCRIPTOR { ACT(28) }
    | T_DISPLACEMENT { ACT(28) }
    | T_DISTINCT { ACT(28) }
    | T_DOMAIN { ACT(28) }
    | T_DOUBLE { ACT(28) }
    | T_DROP { ACT(28) }
    | T_DYNAMIC_FUNCTION { ACT(28) }
    | T_S_END_EXEC { ACT(28) }
    | T_ESCAPE { ACT(28) }
    | T_EXCEPT { ACT(28) }
    | T_S_EXEC { ACT(28) }
    | T_EXECUTE { ACT(28) }
    | T_EXISTS { ACT(28) }
    | T_EXTRACT { ACT(28) }
    | T_FETCH { ACT(28) }
    | T_FLOAT { ACT(28) }
    | T_FOREIGN { ACT(28) }
    | T_FORTRAN { ACT(28) }
    | T_FOUND { ACT(28) }
    | T_FRACTION { ACT(28) }
    | T_GOTO { ACT(28) }
    | T_GRANT { ACT(28) }
    | T_HAVING { ACT(28) }
    | T_HOUR { ACT(28) }
    | T_IMMEDIATE { ACT(28) }
    | T_INDICATOR { ACT(28) }
    | T_INNER { ACT(28) }
    | T_INSERT { ACT(28) }
    | T_S_INT { ACT(28) }
    | T_INTEGER { ACT(28) }
    | T_INTERSECT { ACT(28) }
    | T_INTERVAL { ACT(28) }
    | T_JOIN { ACT(28) }
    | T_LANGUAGE { ACT(28) }
    | T_LEVEL { ACT(28) }
    | T_LIKE { ACT(28) }
    | T_LOCAL { ACT(28) }
    | T_MATCH { ACT(28) }
    | T_MAX { ACT(28) }
    | T_MIN { ACT(28) }
    | T_MINUTE { ACT(28) }
    | T_MODULE { ACT(28) }
    | T_MONTH { ACT(28) }
    | T_N { ACT(28) }
    | T_NATURAL { ACT(28) }
    | T_NCHAR { ACT(28) }
    | T_S_NONE { ACT(28) }
    | T_S_NULL { ACT(28) }
    | T_NULLIF { ACT(28) }
    | T_OCCURRENCE_NUMBER { ACT(28) }
    | T_OCCURRENCE_ORDER { ACT(28) }
    | T_ONLY { ACT(28) }
    | T_OPTION { ACT(28) }
    | T_OUTER { ACT(28) }
    | T_OVERLAPS { ACT(28) }
    | T_PARTIAL { ACT(28) }
    | T_PASCAL { ACT(28) }
    | T_PLI { ACT(28) }
    | T_PRECISION { ACT(28) }
    | T_PREPARE { ACT(28) }
    | T_PRESERVE { ACT(28) }
    | T_PRIMARY { ACT(28) }
    | T_PRIVILEGES { ACT(28) }
    | T_PUBLIC { ACT(28) }
    | T_REAL { ACT(28) }
    | T_RETURNED_SQLSTATE { ACT(28) }
    | T_REVOKE { ACT(28) }
    | T_ROLLBACK { ACT(28) }
    | T_ROWS { ACT(28) }
    | T_SCHEMA { ACT(28) }
    | T_SCHEMA_NAME { ACT(28) }
    | T_SCROLL { ACT(28) }
    | T_SECOND { ACT(28) }
    | T_SENSITIVE { ACT(28) }
    | T_SMALLINT { ACT(28) }
    | T_SOME { ACT(28) }
    | T_S_SQL { ACT(28) }
    | T_SQLCODE { ACT(28) }
    | T_SQLD { ACT(28) }
    | T_SQLDATA { ACT(28) }
    | T_SQLDESCRIPTOR { ACT(28) }
    | T_SQLDIAGNOSTICS { ACT(28) }
    | T_SQLERROR { ACT(28) }
    | T_SQLIND { ACT(28) }
    | T_SQLLEN { ACT(28) }
    | T_SQLNAME { ACT(28) }
    | T_SQLNULLABLE { ACT(28) }
    | T_SQLPRECISION { ACT(28) }
    | T_SQLSCALE { ACT(28) }
    | T_SQLSTATE { ACT(28) }
    | T_SQLTYPE { ACT(28) }
    | T_SUBSTRING { ACT(28) }
    | T_SYSTEM { ACT(28) }
    | T_TABLE_NAME { ACT(28) }
    | T_TEMPORARY { ACT(28) }
    | T_TIMESTAMP { ACT(28) }
    | T_UNION { ACT(28) }
    | T_UNIQUE { ACT(28) }
    | T_UPDATE { ACT(28) }
    | T_USER { ACT(28) }
    | T_VALUES { ACT(28) }
    | T_VARCHAR { ACT(28) }
    | T_VIEW { ACT(28) }
    | T_WHENEVER { ACT(28) }
    | T_WHERE { ACT(28) }
    | T_WORK { ACT(28) }
    | T_YEAR { ACT(28) }
    | T_ZONE { ACT(28) }
    | T_Comma { ACT(28) }
    | T_Question { ACT(28) }
    | T_CONNECTION { ACT(28) }
    | tail tail_word { ACT(24) }
    ;

tail_word
    : T_ACCESS { ACT(28) }
    | T_ACTUAL { ACT(28) }
    | T_ADVANCING { ACT(28) }
    | T_AFTER { ACT(28) }
    | T_ALL { ACT(28) }
    | T_ALPHABET { ACT(28) }
    | T_ALPHABETIC { ACT(28) }
    | T_ALPHABETIC_LOWER { ACT(28) }
    | T_ALPHABETIC_UPPER { ACT(28) }
    | T_ALPHANUMERIC { ACT(28) }
    | T_ALPHANUMERIC_EDIT { ACT(28) }
    | T_ALSO { ACT(28) }
    | T_ALTERNATE { ACT(28) }
    | T_AND { ACT(28) }
    | T_ANY { ACT(28) }
    | T_APPLY { ACT(28) }
    | T_AREA { ACT(28) }
    | T_ASCENDING { ACT(28) }
    | T_ASSIGN { ACT(28) }
    | T_AT { ACT(28) }
    | T_AUTHOR { ACT(28) }
    | T_BEFORE { ACT(28) }
    | T_BEGINNING { ACT(28) }
    | T_BINARY { ACT(28) }
    | T_BIT { ACT(28) }
    | T_BLANK { ACT(28) }
    | T_BLOCK { ACT(28) }
    | T_BOOLEAN { ACT(28) }
    | T_BOTTOM { ACT(28) }
    | T_BY { ACT(28) }
    | T_CD { ACT(28) }
    | T_CF { ACT(28) }
    | T_CH { ACT(28) }
    | T_CHARACTER { ACT(28) }
    | T_CHARACTERS { ACT(28) }
    | T_CLASS { ACT(28) }
    | T_CODE { ACT(28) }
    | T_CODE_SET { ACT(28) }
    | T_COLLATING { ACT(28) }
    | T_COLUMN { ACT(28) }
    | T_COMMA { ACT(28) }
    | T_COMMON { ACT(28) }
    | T_COMMUNICATION { ACT(28) }
    | T_COMP { ACT(28) }
    | T_COMP_1 { ACT(28) }
    | T_COMP_2 { ACT(28) }
    | T_COMP_3 { ACT(28) }
    | T_COMP_4 { ACT(28) }
    | T_COMP_5 { ACT(28) }
    | T_CONFIGURATION { ACT(28) }
    | T_CONNECT { ACT(28) }
    | T_CONSTANT { ACT(28) }
    | T_CONTAINS { ACT(28) }
    | T_CONTENT { ACT(28) }
    | T_CONTROL { ACT(28) }
    | T_CONVERTING { ACT(28) }
    | T_CORE_INDEX { ACT(28) }
    | T_CORRESPONDING { ACT(28) }
    | T_COUNT { ACT(28) }
    | T_CRP { ACT(28) }
    | T_CURRENCY { ACT(28) }
    | T_CURRENT { ACT(28) }
    | T_DATA { ACT(28) }
    | T_DATE { ACT(28) }
    | T_DATE_COMPILED { ACT(28) }
    | T_DATE_WRITTEN { ACT(28) }
    | T_DAY { ACT(28) }
    | T_DAY_OF_WEEK { ACT(28) }
    | T_DBCS { ACT(28) }
    | T_DB_EXCEPTION { ACT(28) }
    | T_DE { ACT(28) }
    | T_DEAD_LOCK { ACT(28) }
    | T_DEBUGGING { ACT(28) }
    | T_DECIMAL_POINT { ACT(28) }
    | T_DELIMITED { ACT(28) }
    | T_DELIMITER { ACT(28) }
    | T_DEPENDING { ACT(28) }
    | T_DESCENDING { ACT(28) }
    | T_DESTINATION { ACT(28) }
    | T_DESTINATION_1 { ACT(28) }
    | T_DESTINATION_2 { ACT(28) }
    | T_DESTINATION_3 { ACT(28) }
    | T_DETAIL { ACT(28) }
    | T_DISCONNECT { ACT(28) }
    | T_DISP { ACT(28) }
    | T_DIVISION { ACT(28) }
    | T_DOWN { ACT(28) }
    | T_DUPLICATE { ACT(28) }
    | T_DUPLICATES { ACT(28) }
    | T_DYNAMIC { ACT(28) }
    | T_EGCS { ACT(28) }
    | T_EGI { ACT(28) }
    | T_ELSE { ACT(28) }
    | T_EMI { ACT(28) }
    | T_END { ACT(28) }
    | T_ENDING { ACT(28) }
    | T_END_ADD { ACT(28) }
    | T_END_CALL { ACT(28) }
    | T_END_COMPUTE { ACT(28) }
    | T_END_DELETE { ACT(28) }
    | T_END_DIVIDE { ACT(28) }
    | T_END_EVALUATE { ACT(28) }
    | T_END_IF { ACT(28) }
    | T_END_MULTIPLY { ACT(28) }
    | T_END_PERFORM { ACT(28) }
    | T_END_PROGRAM { ACT(28) }
    | T_END_READ { ACT(28) }
    | T_END_RECEIVE { ACT(28) }
    | T_END_RETURN { ACT(28) }
    | T_END_REWRITE { ACT(28) }
    | T_END_SEARCH { ACT(28) }
    | T_END_START { ACT(28) }
    | T_END_STRING { ACT(28) }
    | T_END_SUBTRACT { ACT(28) }
    | T_END_UNSTRING { ACT(28) }
    | T_END_WRITE { ACT(28) }
    | T_ENVIRONMENT { ACT(28) }
    | T_EOP { ACT(28) }
    | T_ERASE { ACT(28) }
    | T_ERROR { ACT(28) }
    | T_ESI { ACT(28) }
    | T_EVERY { ACT(28) }
    | T_EXCEPTION { ACT(28) }
    | T_EXOR { ACT(28) }
    | T_EXTEND { ACT(28) }
    | T_EXTERNAL { ACT(28) }
    | T_FALSE { ACT(28) }
    | T_FD { ACT(28) }
    | T_FILE_CONTROL { ACT(28) }
    | T_FILLER { ACT(28) }
    | T_FINAL { ACT(28) }
    | T_FIND { ACT(28) }
    | T_FINISH { ACT(28) }
    | T_FIRST { ACT(28) }
    | T_FOOTING { ACT(28) }
    | T_FOR { ACT(28) }
    | T_FORMAT { ACT(28) }
    | T_FORMATTED { ACT(28) }
    | T_FROM { ACT(28) }
    | T_FUNCTION { ACT(28) }
    | T_GET { ACT(28) }
    | T_GIVING { ACT(28) }
    | T_GLOBAL { ACT(28) }
    | T_GROBAL { ACT(28) }
    | T_GROUP { ACT(28) }
    | T_HEADING { ACT(28) }
    | T_IDENTIFICATION { ACT(28) }
    | T_IN { ACT(28) }
    | T_INDEX { ACT(28) }
    | T_INDEXED { ACT(28) }
    | T_INDICATE { ACT(28) }
    | T_INITIAL { ACT(28) }
    | T_INPUT { ACT(28) }
    | T_INPUT_OUTPUT { ACT(28) }
    | T_INSTALLATION { ACT(28) }
    | T_INTO { ACT(28) }
    | T_INVALID { ACT(28) }
    | T_IS { ACT(28) }
    | T_I_O { ACT(28) }
    | T_I_O_CONTROL { ACT(28) }
    | T_JUSTIFIED { ACT(28) }
    | T_KANJI { ACT(28) }
    | T_KEY { ACT(28) }
    | T_LABEL { ACT(28) }
    | T_LAST { ACT(28) }
    | T_LEADING { ACT(28) }
    | T_LEAVE { ACT(28) }
    | T_LEFT { ACT(28) }
    | T_LENGTH { ACT(28) }
    | T_LIMIT { ACT(28) }
    | T_LINAGE { ACT(28) }
    | T_LINE { ACT(28) }
    | T_LINKAGE { ACT(28) }
    | T_LOCK { ACT(28) }
    | T_MEMORY { ACT(28) }
    | T_MESSAGE { ACT(28) }
    | T_MODE { ACT(28) }
    | T_MODE_1 { ACT(28) }
    | T_MODE_2 { ACT(28) }
    | T_MODE_3 { ACT(28) }
    | T_MODIFY { ACT(28) }
    | T_MODULES { ACT(28) }
    | T_MULTICON { ACT(28) }
    | T_MULTIPLE { ACT(28) }
    | T_NATIONAL { ACT(28) }
    | T_NATIONAL_EDITED { ACT(28) }
    | T_NATIVE { ACT(28) }
    | T_NEGATIVE { ACT(28) }
    | T_NEXT { ACT(28) }
    | T_NO { ACT(28) }
    | T_NOMINAL { ACT(28) }
    | T_NOT { ACT(28) }
    | T_NOTE { ACT(28) }
    | T_NUMBER { ACT(28) }
    | T_NUMERIC { ACT(28) }
    | T_NUMERIC_EDITED { ACT(28) }
    | T_OBJECT_COMPUTER { ACT(28) }
    | T_OCCURS { ACT(28) }
    | T_OF { ACT(28) }
    | T_OFF { ACT(28) }
    | T_OMITTED { ACT(28) }
    | T_ON { ACT(28) }
    | T_OPTIONAL { ACT(28) }
    | T_OR { ACT(28) }
    | T_ORDER { ACT(28) }
    | T_ORGANIZATION { ACT(28) }
    | T_OUTPUT { ACT(28) }
    | T_OVERFLOW { ACT(28) }
    | T_OWNER { ACT(28) }
    | T_PACKED_DECIMAL { ACT(28) }
    | T_PAGE { ACT(28) }
    | T_PASSWORD { ACT(28) }
    | T_PF { ACT(28) }
    | T_PH { ACT(28) }
    | T_PICTURE { ACT(28) }
    | T_PLUS { ACT(28) }
    | T_POINTER { ACT(28) }
    | T_POSITION { ACT(28) }
    | T_POSITIONING { ACT(28) }
    | T_POSITIVE { ACT(28) }
    | T_PRINTING { ACT(28) }
    | T_PRIOR { ACT(28) }
    | T_PROCEDURE { ACT(28) }
    | T_PROCEDURES { ACT(28) }
    | T_PROCEED { ACT(28) }
    | T_PROCESSING { ACT(28) }
    | T_PROGRAM { ACT(28) }
    | T_PROGRAM_ID { ACT(28) }
    | T_QUEUE { ACT(28) }
    | T_RANDOM { ACT(28) }
    | T_RANGE { ACT(28) }
    | T_RD { ACT(28) }
    | T_RECORD { ACT(28) }
    | T_RECORDING { ACT(28) }
    | T_RECORD_OVERFLOW { ACT(28) }
    | T_REDEFINES { ACT(28) }
    | T_REEL { ACT(28) }
    | T_REFERENCE { ACT(28) }
    | T_REFERENCES { ACT(28) }
    | T_RELATIVE { ACT(28) }
    | T_REMAINDER { ACT(28) }
    | T_REMOVAL { ACT(28) }
    | T_RENAMES { ACT(28) }
    | T_REORG_CRITERIA { ACT(28) }
    | T_REPLACING { ACT(28) }
    | T_REPORT { ACT(28) }
    | T_REPORTING { ACT(28) }
    | T_REREAD { ACT(28) }
    | T_RERUN { ACT(28) }
    | T_RESERVE { ACT(28) }
    | T_REVERSED { ACT(28) }
    | T_REWIND { ACT(28) }
    | T_RF { ACT(28) }
    | T_RH { ACT(28) }
    | T_RIGHT { ACT(28) }
    | T_ROUNDED { ACT(28) }
    | T_RUN { ACT(28) }
    | T_SAME { ACT(28) }
    | T_SAVED_AREA { ACT(28) }
    | T_SD { ACT(28) }
    | T_SECTION { ACT(28) }
    | T_SECURITY { ACT(28) }
    | T_SEGMENT { ACT(28) }
    | T_SEGMENT_LIMIT { ACT(28) }
    | T_SELECT { ACT(28) }
    | T_SELECTED { ACT(28) }
    | T_SELECTIVE { ACT(28) }
    | T_SENTENCE { ACT(28) }
    | T_SEPARATE { ACT(28) }
    | T_SEQUENCE { ACT(28) }
    | T_SEQUENTIAL { ACT(28) }
    | T_SESSION { ACT(28) }
    | T_SIGN { ACT(28) }
    | T_SIZE { ACT(28) }
    | T_SORT_MERGE { ACT(28) }
    | T_SOURCE { ACT(28) }
    | T_SOURCE_COMPUTER { ACT(28) }
    | T_SPECIAL_NAMES { ACT(28) }
    | T_STANDARD { ACT(28) }
    | T_STATUS { ACT(28) }
    | T_STORE { ACT(28) }
    | T_SUB_QUEUE_1 { ACT(28) }
    | T_SUB_QUEUE_2 { ACT(28) }
    | T_SUB_QUEUE_3 { ACT(28) }
    | T_SUBRANGE { ACT(28) }
    | T_SUBSCHEMA_NAME { ACT(28) }
    | T_SUM { ACT(28) }
    | T_SYMBOLIC { ACT(28) }
    | T_SYNCHRONIZED { ACT(28) }
    | T_TABLE { ACT(28) }
    | T_TALLYING { ACT(28) }
    | T_TAPE { ACT(28) }
    | T_TERMINAL { ACT(28) }
    | T_TEST { ACT(28) }
    | T_TEXT { ACT(28) }
    | T_THEN { ACT(28) }
    | T_THROUGH { ACT(28) }
    | T_TIME { ACT(28) }
    | T_TIMES { ACT(28) }
    | T_TO { ACT(28) }
    | T_TOP { ACT(28) }
    | T_TOTALED { ACT(28) }
    | T_TOTALING { ACT(28) }
    | T_TRAILING { ACT(28) }
    | T_TRANSACTION { ACT(28) }
    | T_TRUE { ACT(28) }
    | T_TYPE { ACT(28) }
    | T_UNIT { ACT(28) }
    | T_UNLOCK { ACT(28) }
    | T_UNTIL { ACT(28) }
    | T_UP { ACT(28) }
    | T_UPON { ACT(28) }
    | T_USAGE { ACT(28) }
    | T_USING { ACT(28) }
    | T_VALUE { ACT(28) }
    | T_VARYING { ACT(28) }
    | T_WHEN { ACT(28) }
    | T_WITH { ACT(28) }
    | T_WITHIN { ACT(28) }
    | T_WORDS { ACT(28) }
    | T_WORKING_STORAGE { ACT(28) }
    | T_WRITE_ONLY { ACT(28) }
    | T_ZERO { ACT(28) }
    | T_SPACE { ACT(28) }
    | T_HIGH_VALUE { ACT(28) }
    | T_LOW_VALUE { ACT(28) }
    | T_THAN { ACT(28) }
    | T_ANGLE { ACT(28) }
    | T_AUTOMATIC { ACT(28) }
    | T_BASED { ACT(28) }
    | T_BASED_STORAGE { ACT(28) }
    | T_CPI { ACT(28) }
    | T_DEGREES { ACT(28) }
    | T_EXCLUSIVE { ACT(28) }
    | T_FONT { ACT(28) }
    | T_FORM { ACT(28) }
    | T_MANUAL { ACT(28) }
    | T_MOCS { ACT(28) }
    | T_PADDING { ACT(28) }
    | T_PITCH { ACT(28) }
    | T_POINT { ACT(28) }
    | T_SCREEN { ACT(28) }
    | T_SOCS { ACT(28) }
    | T_STANDARD_1 { ACT(28) }
    | T_TRACK_LIMIT { ACT(28) }
    | T_TRACK { ACT(28) }
    | T_OTHER { ACT(28) }
    | T_QUOTE { ACT(28) }
    | T_RECORDS { ACT(28) }
    | T_STANDARD_2 { ACT(28) }
    | T_REMARKS { ACT(28) }
    | T_Figurative_NULL { ACT(28) }
    | T_AUTO { ACT(28) }
    | T_BACKGROUND_COLOR { ACT(28) }
    | T_BELL { ACT(28) }
    | T_BLINK { ACT(28) }
    | T_CRT { ACT(28) }
    | T_CURSOR { ACT(28) }
    | T_END_ACCEPT { ACT(28) }
    | T_END_DISPLAY { ACT(28) }
    | T_EOL { ACT(28) }
    | T_EOS { ACT(28) }
    | T_FOREGROUND_COLOR { ACT(28) }
    | T_FULL { ACT(28) }
    | T_HIGHLIGHT { ACT(28) }
    | T_LOWLIGHT { ACT(28) }
    | T_REQUIRED { ACT(28) }
    | T_REVERSE_VIDEO { ACT(28) }
    | T_SECURE { ACT(28) }
    | T_UNDERLINE { ACT(28) }
    | T_DCSQL { ACT(28) }
    | T_INCLUDE { ACT(28) }
    | T_SQL { ACT(28) }
    | T_Start_for { ACT(28) }
    | T_FILE_token { ACT(28) }
    | T_Numeric_Constants { ACT(28) }
    | T_String_constant { ACT(28) }
    | T_Sql_stmt_string { ACT(28) }
    | T_NOT_GT { ACT(28) }
    | T_NOT_LT { ACT(28) }
    | T_NOT_EQ { ACT(28) }
    | T_EQ { ACT(28) }
    | T_GT { ACT(28) }
    | T_G_EQ { ACT(28) }
    | T_LT { ACT(28) }
    | T_L_EQ { ACT(28) }
    | T_NOT_POSITIVE { ACT(28) }
    | T_NOT_NEGATIVE { ACT(28) }
    | T_NOT_ZERO { ACT(28) }
    | T_NOT_NUMERIC { ACT(28) }
    | T_NOT_ALPHABETIC { ACT(28) }
    | T_NOT_ALPHABETIC_LO { ACT(28) }
    | T_NOT_ALPHABETIC_UP { ACT(28) }
    | T_NOT_BOOLEAN { ACT(28) }
    | T_NOT_KANJI { ACT(28) }
    | T_NOT_DBCS { ACT(28) }
    | T_ON_SIZE_ERROR { ACT(28) }
    | T_NOT_ON_SIZE_ERROR { ACT(28) }
    | T_NOT_OVERFLOW { ACT(28) }
    | T_NOT_EXCEPTION { ACT(28) }
    | T_NOT_INVALID { ACT(28) }
    | T_NOT_END { ACT(28) }
    | T_NOT_EOP { ACT(28) }
    | T_Add { ACT(28) }
    | T_Sub { ACT(28) }
    | T_Mul { ACT(28) }
    | T_Div { ACT(28) }
    | T_Exp { ACT(28) }
    | T_Lp { ACT(28) }
    | T_ArrLp { ACT(28) }
    | T_RefLp { ACT(28) }
    | T_Rp { ACT(28) }
    | T_Symbol { ACT(28) }
    | T_Pict_string { ACT(28) }
    | T_Comment_term { ACT(28) }
    | T_Collon { ACT(28) }
    | T_Begin_e { ACT(28) }
    | T_End_e { ACT(28) }
    | T_Character_type { ACT(28) }
    | T_Arw { ACT(28) }
    | T_BeginId { ACT(28) }
    | T_EndId { ACT(28) }
    | T_BeginCond { ACT(28) }
    | T_EndCond { ACT(28) }
    | T_BeginNumeric { ACT(28) }
    | T_EndNumeric { ACT(28) }
    | T_BeginTop { ACT(28) }
    | T_EndTop { ACT(28) }
    | T_FileTop { ACT(28) }
    | T_Identifier_header { ACT(28) }
    | T_Condition { ACT(28) }
    | T_InnerFunc_header { ACT(28) }
    | T_ABSOLUTE { ACT(28) }
    | T_ADA { ACT(28) }
    | T_ALLOCATE { ACT(28) }
    | T_AS { ACT(28) }
    | T_ASC { ACT(28) }
    | T_ASSERTION { ACT(28) }
    | T_AUTHORIZATION { ACT(28) }
    | T_AVG { ACT(28) }
    | T_BEGIN { ACT(28) }
    | T_BETWEEN { ACT(28) }
    | T_C { ACT(28) }
    | T_CASCADE { ACT(28) }
    | T_CASE { ACT(28) }
    | T_CAST { ACT(28) }
    | T_S_CHAR { ACT(28) }
    | T_CHECK { ACT(28) }
    | T_COALESCE { ACT(28) }
    | T_COBOL { ACT(28) }
    | T_COLUMN_NAME { ACT(28) }
    | T_COLUMN_NUMBER { ACT(28) }
    | T_COMMAND_FUNCTION { ACT(28) }
    | T_COMMIT { ACT(28) }
    | T_COMPLETION { ACT(28) }
    | T_CONSISTENCY { ACT(28) }
    | T_CONSTRAINT { ACT(28) }
    | T_CONSTRAINT_NAME { ACT(28) }
    | T_CONSTRAINT_SCHEMA { ACT(28) }
    | T_CONSTRAINTS { ACT(28) }
    | T_CREATE { ACT(28) }
    | T_CURRENT_UTC { ACT(28) }
    | T_CURSOR_NAME { ACT(28) }
    | T_DATETIME { ACT(28) }
    | T_DEALLOCATE { ACT(28) }
    | T_DEC { ACT(28) }
    | T_DECIMAL { ACT(28) }
    | T_DECLARE { ACT(28) }
    | T_DEFAULT { ACT(28) }
    | T_DESC { ACT(28) }
    | T_DESCRIBE { ACT(28) }
    | T_DESCRIPTOR { ACT(28) }
    | T_DISPLACEMENT { ACT(28) }
    | T_DISTINCT { ACT(28) }
    | T_DOMAIN { ACT(28) }
    | T_DOUBLE { ACT(28) }
    | T_DROP { ACT(28) }
    | T_DYNAMIC_FUNCTION { ACT(28) }
    | T_S_END_EXEC { ACT(28) }
    | T_ESCAPE { ACT(28) }
    | T_EXCEPT { ACT(28) }
    | T_S_EXEC { ACT(28) }
    | T_EXECUTE { ACT(28) }
    | T_EXISTS { ACT(28) }
    | T_EXTRACT { ACT(28) }
    | T_FETCH { ACT(28) }
    | T_FLOAT { ACT(28) }
    | T_FOREIGN { ACT(28) }
    | T_FORTRAN { ACT(28) }
    | T_FOUND { ACT(28) }
    | T_FRACTION { ACT(28) }
    | T_GOTO { ACT(28) }
    | T_GRANT { ACT(28) }
    | T_HAVING { ACT(28) }
    | T_HOUR { ACT(28) }
    | T_IMMEDIATE { ACT(28) }
    | T_INDICATOR { ACT(28) }
    | T_INNER { ACT(28) }
    | T_INSERT { ACT(28) }
    | T_S_INT { ACT(28) }
    | T_INTEGER { ACT(28) }
    | T_INTERSECT { ACT(28) }
    | T_INTERVAL { ACT(28) }
    | T_JOIN { ACT(28) }
    | T_LANGUAGE { ACT(28) }
    | T_LEVEL { ACT(28) }
    | T_LIKE { ACT(28) }
    | T_LOCAL { ACT(28) }
    | T_MATCH { ACT(28) }
    | T_MAX { ACT(28) }
    | T_MIN { ACT(28) }
    | T_MINUTE { ACT(28) }
    | T_MODULE { ACT(28) }
    | T_MONTH { ACT(28) }
    | T_N { ACT(28) }
    | T_NATURAL { ACT(28) }
    | T_NCHAR { ACT(28) }
    | T_S_NONE { ACT(28) }
    | T_S_NULL { ACT(28) }
    | T_NULLIF { ACT(28) }
    | T_OCCURRENCE_NUMBER { ACT(28) }
    | T_OCCURRENCE_ORDER { ACT(28) }
    | T_ONLY { ACT(28) }
    | T_OPTION { ACT(28) }
    | T_OUTER { ACT(28) }
    | T_OVERLAPS { ACT(28) }
    | T_PARTIAL { ACT(28) }
    | T_PASCAL { ACT(28) }
    | T_PLI { ACT(28) }
    | T_PRECISION { ACT(28) }
    | T_PREPARE { ACT(28) }
    | T_PRESERVE { ACT(28) }
    | T_PRIMARY { ACT(28) }
    | T_PRIVILEGES { ACT(28) }
    | T_PUBLIC { ACT(28) }
    | T_REAL { ACT(28) }
    | T_RETURNED_SQLSTATE { ACT(28) }
    | T_REVOKE { ACT(28) }
    | T_ROLLBACK { ACT(28) }
    | T_ROWS { ACT(28) }
    | T_SCHEMA { ACT(28) }
    | T_SCHEMA_NAME { ACT(28) }
    | T_SCROLL { ACT(28) }
    | T_SECOND { ACT(28) }
    | T_SENSITIVE { ACT(28) }
    | T_SMALLINT { ACT(28) }
    | T_SOME { ACT(28) }
    | T_S_SQL { ACT(28) }
    | T_SQLCODE { ACT(28) }
    | T_SQLD { ACT(28) }
    | T_SQLDATA { ACT(28) }
    | T_SQLDESCRIPTOR { ACT(28) }
    | T_SQLDIAGNOSTICS { ACT(28) }
    | T_SQLERROR { ACT(28) }
    | T_SQLIND { ACT(28) }
    | T_SQLLEN { ACT(28) }
    | T_SQLNAME { ACT(28) }
    | T_SQLNULLABLE { ACT(28) }
    | T_SQLPRECISION { ACT(28) }
    | T_SQLSCALE { ACT(28) }
    | T_SQLSTATE { ACT(28) }
    | T_SQLTYPE { ACT(28) }
    | T_SUBSTRING { ACT(28) }
    | T_SYSTEM { ACT(28) }
    | T_TABLE_NAME { ACT(28) }
    | T_TEMPORARY { ACT(28) }
    | T_TIMESTAMP { ACT(28) }
    | T_UNION { ACT(28) }
    | T_UNIQUE { ACT(28) }
    | T_UPDATE { ACT(28) }
    | T_USER { ACT(28) }
    | T_VALUES { ACT(28) }
    | T_VARCHAR { ACT(28) }
    | T_VIEW { ACT(28) }
    | T_WHENEVER { ACT(28) }
    | T_WHERE { ACT(28) }
    | T_WORK { ACT(28) }
    | T_YEAR { ACT(28) }
    | T_ZONE { ACT(28) }
    | T_Comma { ACT(28) }
    | T_Question { ACT(28) }
    | T_CONNECTION { ACT(28) }
    ;

ident
    : data_ref { ACT(9) }
    | T_InnerFunc_header { ACT(74) }
    | ident parens { ACT(24) }
    ;

parens
    : paren_open T_Rp { ACT(27) }
    | paren_open paren_words T_Rp { ACT(210) }
    ;

paren_open
    : T_Lp { ACT(28) }
    | T_ArrLp { ACT(28) }
    | T_RefLp { ACT(28) }
    ;

paren_words
    : paren_word { ACT(29) }
    | paren_words paren_word { ACT(24) }
    ;

paren_word
    : parens { ACT(9) }
    | T_ACCESS { ACT(28) }
    | T_ACTUAL { ACT(28) }
    | T_ADVANCING { ACT(28) }
    | T_AFTER { ACT(28) }
    | T_ALL { ACT(28) }
    | T_ALPHABET { ACT(28) }
    | T_ALPHABETIC { ACT(28) }
    | T_ALPHABETIC_LOWER { ACT(28) }
    | T_ALPHABETIC_UPPER { ACT(28) }
    | T_ALPHANUMERIC { ACT(28) }
    | T_ALPHANUMERIC_EDIT { ACT(28) }
    | T_ALSO { ACT(28) }
    | T_ALTERNATE { ACT(28) }
    | T_AND { ACT(28) }
    | T_ANY { ACT(28) }
    | T_APPLY { ACT(28) }
    | T_AREA { ACT(28) }
    | T_ASCENDING { ACT(28) }
    | T_ASSIGN { ACT(28) }
    | T_AT { ACT(28) }
    | T_AUTHOR { ACT(28) }
    | T_BEFORE { ACT(28) }
    | T_BEGINNING { ACT(28) }
    | T_BINARY { ACT(28) }
    | T_BIT { ACT(28) }
    | T_BLANK { ACT(28) }
    | T_BLOCK { ACT(28) }
    | T_BOOLEAN { ACT(28) }
    | T_BOTTOM { ACT(28) }
    | T_BY { ACT(28) }
    | T_CD { ACT(28) }
    | T_CF { ACT(28) }
    | T_CH { ACT(28) }
    | T_CHARACTER { ACT(28) }
    | T_CHARACTERS { ACT(28) }
    | T_CLASS { ACT(28) }
    | T_CODE { ACT(28) }
    | T_CODE_SET { ACT(28) }
    | T_COLLATING { ACT(28) }
    | T_COLUMN { ACT(28) }
    | T_COMMA { ACT(28) }
    | T_COMMON { ACT(28) }
    | T_COMMUNICATION { ACT(28) }
    | T_COMP { ACT(28) }
    | T_COMP_1 { ACT(28) }
    | T_COMP_2 { ACT(28) }
    | T_COMP_3 { ACT(28) }
    | T_COMP_4 { ACT(28) }
    | T_COMP_5 { ACT(28) }
    | T_CONFIGURATION { ACT(28) }
    | T_CONNECT { ACT(28) }
    | T_CONSTANT { ACT(28) }
    | T_CONTAINS { ACT(28) }
    | T_CONTENT { ACT(28) }
    | T_CONTROL { ACT(28) }
    | T_CONVERTING { ACT(28) }
    | T_CORE_INDEX { ACT(28) }
    | T_CORRESPONDING { ACT(28) }
    | T_COUNT { ACT(28) }
    | T_CRP { ACT(28) }
    | T_CURRENCY { ACT(28) }
    | T_CURRENT { ACT(28) }
    | T_DATA { ACT(28) }
    | T_DATE { ACT(28) }
    | T_DATE_COMPILED { ACT(28) }
    | T_DATE_WRITTEN { ACT(28) }
    | T_DAY { ACT(28) }
    | T_DAY_OF_WEEK { ACT(28) }
    | T_DBCS { ACT(28) }
    | T_DB_EXCEPTION { ACT(28) }
    | T_DE { ACT(28) }
    | T_DEAD_LOCK { ACT(28) }
    | T_DEBUGGING { ACT(28) }
    | T_DECIMAL_POINT { ACT(28) }
    | T_DELIMITED { ACT(28) }
    | T_DELIMITER { ACT(28) }
    | T_DEPENDING { ACT(28) }
    | T_DESCENDING { ACT(28) }
    | T_DESTINATION { ACT(28) }
    | T_DESTINATION_1 { ACT(28) }
    | T_DESTINATION_2 { ACT(28) }
    | T_DESTINATION_3 { ACT(28) }
    | T_DETAIL { ACT(28) }
    | T_DISCONNECT { ACT(28) }
    | T_DISP { ACT(28) }
    | T_DIVISION { ACT(28) }
    | T_DOWN { ACT(28) }
    | T_DUPLICATE { ACT(28) }
    | T_DUPLICATES { ACT(28) }
    | T_DYNAMIC { ACT(28) }
    | T_EGCS { ACT(28) }
    | T_EGI { ACT(28) }
    | T_ELSE { ACT(28) }
    | T_EMI { ACT(28) }
    | T_END { ACT(28) }
    | T_ENDING { ACT(28) }
    | T_END_ADD { ACT(28) }
    | T_END_CALL { ACT(28) }
    | T_END_COMPUTE { ACT(28) }
    | T_END_DELETE { ACT(28) }
    | T_END_DIVIDE { ACT(28) }
    | T_END_EVALUATE { ACT(28) }
    | T_END_IF { ACT(28) }
    | T_END_MULTIPLY { ACT(28) }
    | T_END_PERFORM { ACT(28) }
    | T_END_PROGRAM { ACT(28) }
    | T_END_READ { ACT(28) }
    | T_END_RECEIVE { ACT(28) }
    | T_END_RETURN { ACT(28) }
    | T_END_REWRITE { ACT(28) }
    | T_END_SEARCH { ACT(28) }
    | T_END_START { ACT(28) }
    | T_END_STRING { ACT(28) }
    | T_END_SUBTRACT { ACT(28) }
    | T_END_UNSTRING { ACT(28) }
    | T_END_WRITE { ACT(28) }
    | T_ENVIRONMENT { ACT(28) }
    | T_EOP { ACT(28) }
    | T_ERASE { ACT(28) }
    | T_ERROR { ACT(28) }
    | T_ESI { ACT(28) }
    | T_EVERY { ACT(28) }
    | T_EXCEPTION { ACT(28) }
    | T_EXOR { ACT(28) }
    | T_EXTEND { ACT(28) }
    | T_EXTERNAL { ACT(28) }
    | T_FALSE { ACT(28) }
    | T_FD { ACT(28) }
    | T_FILE_CONTROL { ACT(28) }
    | T_FILLER { ACT(28) }
    | T_FINAL { ACT(28) }
    | T_FIND { ACT(28) }
    | T_FINISH { ACT(28) }
    | T_FIRST { ACT(28) }
    | T_FOOTING { ACT(28) }
    | T_FOR { ACT(28) }
    | T_FORMAT { ACT(28) }
    | T_FORMATTED { ACT(28) }
    | T_FROM { ACT(28) }
    | T_FUNCTION { ACT(28) }
    | T_GET { ACT(28) }
    | T_GIVING { ACT(28) }
    | T_GLOBAL { ACT(28) }
    | T_GROBAL { ACT(28) }
    | T_GROUP { ACT(28) }
    | T_HEADING { ACT(28) }
    | T_IDENTIFICATION { ACT(28) }
    | T_IN { ACT(28) }
    | T_INDEX { ACT(28) }
    | T_INDEXED { ACT(28) }
    | T_INDICATE { ACT(28) }
    | T_INITIAL { ACT(28) }
    | T_INPUT { ACT(28) }
    | T_INPUT_OUTPUT { ACT(28) }
    | T_INSTALLATION { ACT(28) }
    | T_INTO { ACT(28) }
    | T_INVALID { ACT(28) }
    | T_IS { ACT(28) }
    | T_I_O { ACT(28) }
    | T_I_O_CONTROL { ACT(28) }
    | T_JUSTIFIED { ACT(28) }
    | T_KANJI { ACT(28) }
    | T_KEY { ACT(28) }
    | T_LABEL { ACT(28) }
    | T_LAST { ACT(28) }
    | T_LEADING { ACT(28) }
    | T_LEAVE { ACT(28) }
    | T_LEFT { ACT(28) }
    | T_LENGTH { ACT(28) }
    | T_LIMIT { ACT(28) }
    | T_LINAGE { ACT(28) }
    | T_LINE { ACT(28) }
    | T_LINKAGE { ACT(28) }
    | T_LOCK { ACT(28) }
    | T_MEMORY { ACT(28) }
    | T_MESSAGE { ACT(28) }
    | T_MODE { ACT(28) }
    | T_MODE_1 { ACT(28) }
    | T_MODE_2 { ACT(28) }
    | T_MODE_3 { ACT(28) }
    | T_MODIFY { ACT(28) }
    | T_MODULES { ACT(28) }
    | T_MULTICON { ACT(28) }
    | T_MULTIPLE { ACT(28) }
    | T_NATIONAL { ACT(28) }
    | T_NATIONAL_EDITED { ACT(28) }
    | T_NATIVE { ACT(28) }
    | T_NEGATIVE { ACT(28) }
    | T_NEXT { ACT(28) }
    | T_NO { ACT(28) }
    | T_NOMINAL { ACT(28) }
    | T_NOT { ACT(28) }
    | T_NOTE { ACT(28) }
    | T_NUMBER { ACT(28) }
    | T_NUMERIC { ACT(28) }
    | T_NUMERIC_EDITED { ACT(28) }
    | T_OBJECT_COMPUTER { ACT(28) }
    | T_OCCURS { ACT(28) }
    | T_OF { ACT(28) }
    | T_OFF { ACT(28) }
    | T_OMITTED { ACT(28) }
    | T_ON { ACT(28) }
    | T_OPTIONAL { ACT(28) }
    | T_OR { ACT(28) }
    | T_ORDER { ACT(28) }
    | T_ORGANIZATION { ACT(28) }
    | T_OUTPUT { ACT(28) }
    | T_OVERFLOW { ACT(28) }
    | T_OWNER { ACT(28) }
    | T_PACKED_DECIMAL { ACT(28) }
    | T_PAGE { ACT(28) }
    | T_PASSWORD { ACT(28) }
    | T_PF { ACT(28) }
    | T_PH { ACT(28) }
    | T_PICTURE { ACT(28) }
    | T_PLUS { ACT(28) }
    | T_POINTER { ACT(28) }
    | T_POSITION { ACT(28) }
    | T_POSITIONING { ACT(28) }
    | T_POSITIVE { ACT(28) }
    | T_PRINTING { ACT(28) }
    | T_PRIOR { ACT(28) }
    | T_PROCEDURE { ACT(28) }
    | T_PROCEDURES { ACT(28) }
    | T_PROCEED { ACT(28) }
    | T_PROCESSING { ACT(28) }
    | T_PROGRAM { ACT(28) }
    | T_PROGRAM_ID { ACT(28) }
    | T_QUEUE { ACT(28) }
    | T_RANDOM { ACT(28) }
    | T_RANGE { ACT(28) }
    | T_RD { ACT(28) }
    | T_RECORD { ACT(28) }
    | T_RECORDING { ACT(28) }
    | T_RECORD_OVERFLOW { ACT(28) }
    | T_REDEFINES { ACT(28) }
    | T_REEL { ACT(28) }
    | T_REFERENCE { ACT(28) }
    | T_REFERENCES { ACT(28) }
    | T_RELATIVE { ACT(28) }
    | T_REMAINDER { ACT(28) }
    | T_REMOVAL { ACT(28) }
    | T_RENAMES { ACT(28) }
    | T_REORG_CRITERIA { ACT(28) }
    | T_REPLACING { ACT(28) }
    | T_REPORT { ACT(28) }
    | T_REPORTING { ACT(28) }
    | T_REREAD { ACT(28) }
    | T_RERUN { ACT(28) }
    | T_RESERVE { ACT(28) }
    | T_REVERSED { ACT(28) }
    | T_REWIND { ACT(28) }
    | T_RF { ACT(28) }
    | T_RH { ACT(28) }
    | T_RIGHT { ACT(28) }
    | T_ROUNDED { ACT(28) }
    | T_RUN { ACT(28) }
    | T_SAME { ACT(28) }
    | T_SAVED_AREA { ACT(28) }
    | T_SD { ACT(28) }
    | T_SECTION { ACT(28) }
    | T_SECURITY { ACT(28) }
    | T_SEGMENT { ACT(28) }
    | T_SEGMENT_LIMIT { ACT(28) }
    | T_SELECT { ACT(28) }
    | T_SELECTED { ACT(28) }
    | T_SELECTIVE { ACT(28) }
    | T_SENTENCE { ACT(28) }
    | T_SEPARATE { ACT(28) }
    | T_SEQUENCE { ACT(28) }
    | T_SEQUENTIAL { ACT(28) }
    | T_SESSION { ACT(28) }
    | T_SIGN { ACT(28) }
    | T_SIZE { ACT(28) }
    | T_SORT_MERGE { ACT(28) }
    | T_SOURCE { ACT(28) }
    | T_SOURCE_COMPUTER { ACT(28) }
    | T_SPECIAL_NAMES { ACT(28) }
    | T_STANDARD { ACT(28) }
    | T_STATUS { ACT(28) }
    | T_STORE { ACT(28) }
    | T_SUB_QUEUE_1 { ACT(28) }
    | T_SUB_QUEUE_2 { ACT(28) }
    | T_SUB_QUEUE_3 { ACT(28) }
    | T_SUBRANGE { ACT(28) }
    | T_SUBSCHEMA_NAME { ACT(28) }
    | T_SUM { ACT(28) }
    | T_SYMBOLIC { ACT(28) }
    | T_SYNCHRONIZED { ACT(28) }
    | T_TABLE { ACT(28) }
    | T_TALLYING { ACT(28) }
    | T_TAPE { ACT(28) }
    | T_TERMINAL { ACT(28) }
    | T_TEST { ACT(28) }
    | T_TEXT { ACT(28) }
    | T_THEN { ACT(28) }
    | T_THROUGH { ACT(28) }
    | T_TIME { ACT(28) }
    | T_TIMES { ACT(28) }
    | T_TO { ACT(28) }
    | T_TOP { ACT(28) }
    | T_TOTALED { ACT(28) }
    | T_TOTALING { ACT(28) }
    | T_TRAILING { ACT(28) }
    | T_TRANSACTION { ACT(28) }
    | T_TRUE { ACT(28) }
    | T_TYPE { ACT(28) }
    | T_UNIT { ACT(28) }
    | T_UNLOCK { ACT(28) }
    | T_UNTIL { ACT(28) }
    | T_UP { ACT(28) }
    | T_UPON { ACT(28) }
    | T_USAGE { ACT(28) }
    | T_USING { ACT(28) }
    | T_VALUE { ACT(28) }
    | T_VARYING { ACT(28) }
    | T_WHEN { ACT(28) }
    | T_WITH { ACT(28) }
    | T_WITHIN { ACT(28) }
    | T_WORDS { ACT(28) }
    | T_WORKING_STORAGE { ACT(28) }
    | T_WRITE_ONLY { ACT(28) }
    | T_ZERO { ACT(28) }
    | T_SPACE { ACT(28) }
    | T_HIGH_VALUE { ACT(28) }
    | T_LOW_VALUE { ACT(28) }
    | T_THAN { ACT(28) }
    | T_ANGLE { ACT(28) }
    | T_AUTOMATIC { ACT(28) }
    | T_BASED { ACT(28) }
    | T_BASED_STORAGE { ACT(28) }
    | T_CPI { ACT(28) }
    | T_DEGREES { ACT(28) }
    | T_EXCLUSIVE { ACT(28) }
    | T_FONT { ACT(28) }
    | T_FORM { ACT(28) }
    | T_MANUAL { ACT(28) }
    | T_MOCS { ACT(28) }
    | T_PADDING { ACT(28) }
    | T_PITCH { ACT(28) }
    | T_POINT { ACT(28) }
    | T_SCREEN { ACT(28) }
    | T_SOCS { ACT(28) }
    | T_STANDARD_1 { ACT(28) }
    | T_TRACK_LIMIT { ACT(28) }
    | T_TRACK { ACT(28) }
    | T_OTHER { ACT(28) }
    | T_QUOTE { ACT(28) }
    | T_RECORDS { ACT(28) }
    | T_STANDARD_2 { ACT(28) }
    | T_REMARKS { ACT(28) }
    | T_Figurative_NULL { ACT(28) }
    | T_AUTO { ACT(28) }
    | T_BACKGROUND_COLOR { ACT(28) }
    | T_BELL { ACT(28) }
    | T_BLINK { ACT(28) }
    | T_CRT { ACT(28) }
    | T_CURSOR { ACT(28) }
    | T_END_ACCEPT { ACT(28) }
    | T_END_DISPLAY { ACT(28) }
    | T_EOL { ACT(28) }
    | T_EOS { ACT(28) }
    | T_FOREGROUND_COLOR { ACT(28) }
    | T_FULL { ACT(28) }
    | T_HIGHLIGHT { ACT(28) }
    | T_LOWLIGHT { ACT(28) }
    | T_REQUIRED { ACT(28) }
    | T_REVERSE_VIDEO { ACT(28) }
    | T_SECURE { ACT(28) }
    | T_UNDERLINE { ACT(28) }
    | T_DCSQL { ACT(28) }
    | T_INCLUDE { ACT(28) }
    | T_SQL { ACT(28) }
    | T_Start_for { ACT(28) }
    | T_FILE_token { ACT(28) }
    | T_Numeric_Constants { ACT(28) }
    | T_String_constant { ACT(28) }
    | T_Sql_stmt_string { ACT(28) }
    | T_NOT_GT { ACT(28) }
    | T_NOT_LT { ACT(28) }
    | T_NOT_EQ { ACT(28) }
    | T_EQ { ACT(28) }
    | T_GT { ACT(28) }
    | T_G_EQ { ACT(28) }
    | T_LT { ACT(28) }
    | T_L_EQ { ACT(28) }
    | T_NOT_POSITIVE { ACT(28) }
    | T_NOT_NEGATIVE { ACT(28) }
    | T_NOT_ZERO { ACT(28) }
    | T_NOT_NUMERIC { ACT(28) }
    | T_NOT_ALPHABETIC { ACT(28) }
    | T_NOT_ALPHABETIC_LO { ACT(28) }
    | T_NOT_ALPHABETIC_UP { ACT(28) }
    | T_NOT_BOOLEAN { ACT(28) }
    | T_NOT_KANJI { ACT(28) }
    | T_NOT_DBCS { ACT(28) }
    | T_ON_SIZE_ERROR { ACT(28) }
    | T_NOT_ON_SIZE_ERROR { ACT(28) }
    | T_NOT_OVERFLOW { ACT(28) }
    | T_NOT_EXCEPTION { ACT(28) }
    | T_NOT_INVALID { ACT(28) }
    | T_NOT_END { ACT(28) }
    | T_NOT_EOP { ACT(28) }
    | T_Add { ACT(28) }
    | T_Sub { ACT(28) }
    | T_Mul { ACT(28) }
    | T_Div { ACT(28) }
    | T_Exp { ACT(28) }
    | T_Symbol { ACT(28) }
    | T_Pict_string { ACT(28) }
    | T_Comment_term { ACT(28) }
    | T_Collon { ACT(28) }
    | T_Begin_e { ACT(28) }
    | T_End_e { ACT(28) }
    | T_Character_type { ACT(28) }
    | T_Arw { ACT(28) }
    | T_BeginId { ACT(28) }
    | T_EndId { ACT(28) }
    | T_BeginCond { ACT(28) }
    | T_EndCond { ACT(28) }
    | T_BeginNumeric { ACT(28) }
    | T_EndNumeric { ACT(28) }
    | T_BeginTop { ACT(28) }
    | T_EndTop { ACT(28) }
    | T_FileTop { ACT(28) }
    | T_Identifier_header { ACT(28) }
    | T_Condition { ACT(28) }
    | T_InnerFunc_header { ACT(28) }
    | T_ABSOLUTE { ACT(28) }
    | T_ADA { ACT(28) }
    | T_ALLOCATE { ACT(28) }
    | T_AS { ACT(28) }
    | T_ASC { ACT(28) }
    | T_ASSERTION { ACT(28) }
    | T_AUTHORIZATION { ACT(28) }
    | T_AVG { ACT(28) }
    | T_BEGIN { ACT(28) }
    | T_BETWEEN { ACT(28) }
    | T_C { ACT(28) }
    | T_CASCADE { ACT(28) }
    | T_CASE { ACT(28) }
    | T_CAST { ACT(28) }
    | T_S_CHAR { ACT(28) }
    | T_CHECK { ACT(28) }
    | T_COALESCE { ACT(28) }
    | T_COBOL { ACT(28) }
    | T_COLUMN_NAME { ACT(28) }
    | T_COLUMN_NUMBER { ACT(28) }
    | T_COMMAND_FUNCTION { ACT(28) }
    | T_COMMIT { ACT(28) }
    | T_COMPLETION { ACT(28) }
    | T_CONSISTENCY { ACT(28) }
    | T_CONSTRAINT { ACT(28) }
    | T_CONSTRAINT_NAME { ACT(28) }
    | T_CONSTRAINT_SCHEMA { ACT(28) }
    | T_CONSTRAINTS { ACT(28) }
    | T_CREATE { ACT(28) }
    | T_CURRENT_UTC { ACT(28) }
    | T_CURSOR_NAME { ACT(28) }
    | T_DATETIME { ACT(28) }
    | T_DEALLOCATE { ACT(28) }
    | T_DEC { ACT(28) }
    | T_DECIMAL { ACT(28) }
    | T_DECLARE { ACT(28) }
    | T_DEFAULT { ACT(28) }
    | T_DESC { ACT(28) }
    | T_DESCRIBE { ACT(28) }
    | T_DESCRIPTOR { ACT(28) }
    | T_DISPLACEMENT { ACT(28) }
    | T_DISTINCT { ACT(28) }
    | T_DOMAIN { ACT(28) }
    | T_DOUBLE { ACT(28) }
    | T_DROP { ACT(28) }
    | T_DYNAMIC_FUNCTION { ACT(28) }
    | T_S_END_EXEC { ACT(28) }
    | T_ESCAPE { ACT(28) }
    | T_EXCEPT { ACT(28) }
    | T_S_EXEC { ACT(28) }
    | T_EXECUTE { ACT(28) }
    | T_EXISTS { ACT(28) }
    | T_EXTRACT { ACT(28) }
    | T_FETCH { ACT(28) }
    | T_FLOAT { ACT(28) }
    | T_FOREIGN { ACT(28) }
    | T_FORTRAN { ACT(28) }
    | T_FOUND { ACT(28) }
    | T_FRACTION { ACT(28) }
    | T_GOTO { ACT(28) }
    | T_GRANT { ACT(28) }
    | T_HAVING { ACT(28) }
    | T_HOUR { ACT(28) }
    | T_IMMEDIATE { ACT(28) }
    | T_INDICATOR { ACT(28) }
    | T_INNER { ACT(28) }
    | T_INSERT { ACT(28) }
    | T_S_INT { ACT(28) }
    | T_INTEGER { ACT(28) }
    | T_INTERSECT { ACT(28) }
    | T_INTERVAL { ACT(28) }
    | T_JOIN { ACT(28) }
    | T_LANGUAGE { ACT(28) }
    | T_LEVEL { ACT(28) }
    | T_LIKE { ACT(28) }
    | T_LOCAL { ACT(28) }
    | T_MATCH { ACT(28) }
    | T_MAX { ACT(28) }
    | T_MIN { ACT(28) }
    | T_MINUTE { ACT(28) }
    | T_MODULE { ACT(28) }
    | T_MONTH { ACT(28) }
    | T_N { ACT(28) }
    | T_NATURAL { ACT(28) }
    | T_NCHAR { ACT(28) }
    | T_S_NONE { ACT(28) }
    | T_S_NULL { ACT(28) }
    | T_NULLIF { ACT(28) }
    | T_OCCURRENCE_NUMBER { ACT(28) }
    | T_OCCURRENCE_ORDER { ACT(28) }
    | T_ONLY { ACT(28) }
    | T_OPTION { ACT(28) }
    | T_OUTER { ACT(28) }
    | T_OVERLAPS { ACT(28) }
    | T_PARTIAL { ACT(28) }
    | T_PASCAL { ACT(28) }
    | T_PLI { ACT(28) }
    | T_PRECISION { ACT(28) }
    | T_PREPARE { ACT(28) }
    | T_PRESERVE { ACT(28) }
    | T_PRIMARY { ACT(28) }
    | T_PRIVILEGES { ACT(28) }
    | T_PUBLIC { ACT(28) }
    | T_REAL { ACT(28) }
    | T_RETURNED_SQLSTATE { ACT(28) }
    | T_REVOKE { ACT(28) }
    | T_ROLLBACK { ACT(28) }
    | T_ROWS { ACT(28) }
    | T_SCHEMA { ACT(28) }
    | T_SCHEMA_NAME { ACT(28) }
    | T_SCROLL { ACT(28) }
    | T_SECOND { ACT(28) }
    | T_SENSITIVE { ACT(28) }
    | T_SMALLINT { ACT(28) }
    | T_SOME { ACT(28) }
    | T_S_SQL { ACT(28) }
    | T_SQLCODE { ACT(28) }
    | T_SQLD { ACT(28) }
    | T_SQLDATA { ACT(28) }
    | T_SQLDESCRIPTOR { ACT(28) }
    | T_SQLDIAGNOSTICS { ACT(28) }
    | T_SQLERROR { ACT(28) }
    | T_SQLIND { ACT(28) }
    | T_SQLLEN { ACT(28) }
    | T_SQLNAME { ACT(28) }
    | T_SQLNULLABLE { ACT(28) }
    | T_SQLPRECISION { ACT(28) }
    | T_SQLSCALE { ACT(28) }
    | T_SQLSTATE { ACT(28) }
    | T_SQLTYPE { ACT(28) }
    | T_SUBSTRING { ACT(28) }
    | T_SYSTEM { ACT(28) }
    | T_TABLE_NAME { ACT(28) }
    | T_TEMPORARY { ACT(28) }
    | T_TIMESTAMP { ACT(28) }
    | T_UNION { ACT(28) }
    | T_UNIQUE { ACT(28) }
    | T_UPDATE { ACT(28) }
    | T_USER { ACT(28) }
    | T_VALUES { ACT(28) }
    | T_VARCHAR { ACT(28) }
    | T_VIEW { ACT(28) }
    | T_WHENEVER { ACT(28) }
    | T_WHERE { ACT(28) }
    | T_WORK { ACT(28) }
    | T_YEAR { ACT(28) }
    | T_ZONE { ACT(28) }
    | T_Comma { ACT(28) }
    | T_Question { ACT(28) }
    | T_CONNECTION { ACT(28) }
    ;

constant
    : T_Numeric_Constants { ACT(211) }
    | T_String_constant { ACT(211) }
    | T_Add T_Numeric_Constants { ACT(212) }
    | T_Sub T_Numeric_Constants { ACT(212) }
    | T_ZERO { ACT(213) }
    | T_SPACE { ACT(213) }
    | T_HIGH_VALUE { ACT(213) }
    | T_LOW_VALUE { ACT(213) }
    | T_QUOTE { ACT(213) }
    | T_Figurative_NULL { ACT(213) }
    | T_ALL T_String_constant { ACT(214) }
    | T_ALL T_ZERO { ACT(214) }
    | T_ALL T_SPACE { ACT(214) }
    | T_ALL T_HIGH_VALUE { ACT(214) }
    | T_ALL T_LOW_VALUE { ACT(214) }
    | T_ALL T_QUOTE { ACT(214) }
    ;

operand
    : ident { ACT(9) }
    | constant { ACT(9) }
    ;

idents
    : ident { ACT(58) }
    | idents ident { ACT(1) }
    ;

proc_name
    : data_ref { ACT(9) }
    | T_Numeric_Constants { ACT(215) }
    ;

statement_body
    : T_PERFORM proc_name { ACT(216) }
    | T_PERFORM proc_name T_THROUGH proc_name { ACT(217) }
    | T_PERFORM perform_count T_TIMES { ACT(218) }
    ;

perform_count
    : data_ref { ACT(29) }
    | T_Numeric_Constants { ACT(28) }
    ;

statement_body
    : T_GO T_TO proc_name { ACT(219) }
    | T_GO proc_name { ACT(220) }
    | T_GO T_TO proc_name T_DEPENDING ident { ACT(221) }
    | T_GO T_TO proc_name T_DEPENDING T_ON ident { ACT(222) }
    | T_GO T_TO proc_names T_DEPENDING ident { ACT(223) }
    | T_GO T_TO proc_names T_DEPENDING T_ON ident { ACT(224) }
    | T_GO proc_name T_DEPENDING ident { ACT(225) }
    | T_GO proc_name T_DEPENDING T_ON ident { ACT(226) }
    | T_GO proc_names T_DEPENDING ident { ACT(227) }
    | T_GO proc_names T_DEPENDING T_ON ident { ACT(228) }
    ;

proc_names
    : proc_name proc_name { ACT(109) }
    | proc_names proc_name { ACT(1) }
    ;

statement_body
    : T_CALL operand { ACT(229) }
    | T_CALL operand T_USING using_list { ACT(230) }
    ;

using_list
    : operand { ACT(58) }
    | using_word { ACT(59) }
    | using_list operand { ACT(1) }
    | using_list using_word { ACT(24) }
    ;

using_word
    : T_BY { ACT(28) }
    | T_REFERENCE { ACT(28) }
    | T_CONTENT { ACT(28) }
    | T_VALUE { ACT(28) }
    ;

statement_body
    : T_MOVE operand T_TO idents { ACT(231) }
    | T_MOVE T_CORRESPONDING ident T_TO idents { ACT(232) }
    | T_IF condition { ACT(233) }
    ;

condition
    : T_BeginTop cond_items T_EndTop { ACT(234) }
    | T_BeginTop T_EndTop { ACT(235) }
    | T_Condition { ACT(236) }
    ;

cond_items
    : data_ref { ACT(58) }
    | cond_items data_ref { ACT(1) }
    | T_BeginTop cond_items T_EndTop { ACT(237) }
    | cond_items T_BeginTop cond_items T_EndTop { ACT(238) }
    | plain_word { ACT(59) }
    | cond_items plain_word { ACT(24) }
    ;

plain_word
    : T_ACCESS { ACT(28) }
    | T_ACTUAL { ACT(28) }
    | T_ADVANCING { ACT(28) }
    | T_AFTER { ACT(28) }
    | T_ALL { ACT(28) }
    | T_ALPHABET { ACT(28) }
    | T_ALPHABETIC { ACT(28) }
    | T_ALPHABETIC_LOWER { ACT(28) }
    | T_ALPHABETIC_UPPER { ACT(28) }
    | T_ALPHANUMERIC { ACT(28) }
    | T_ALPHANUMERIC_EDIT { ACT(28) }
    | T_ALSO { ACT(28) }
    | T_ALTERNATE { ACT(28) }
    | T_AND { ACT(28) }
    | T_ANY { ACT(28) }
    | T_APPLY { ACT(28) }
    | T_AREA { ACT(28) }
    | T_ASCENDING { ACT(28) }
    | T_ASSIGN { ACT(28) }
    | T_AT { ACT(28) }
    | T_AUTHOR { ACT(28) }
    | T_BEFORE { ACT(28) }
    | T_BEGINNING { ACT(28) }
    | T_BINARY { ACT(28) }
    | T_BIT { ACT(28) }
    | T_BLANK { ACT(28) }
    | T_BLOCK { ACT(28) }
    | T_BOOLEAN { ACT(28) }
    | T_BOTTOM { ACT(28) }
    | T_BY { ACT(28) }
    | T_CD { ACT(28) }
    | T_CF { ACT(28) }
    | T_CH { ACT(28) }
    | T_CHARACTER { ACT(28) }
    | T_CHARACTERS { ACT(28) }
    | T_CLASS { ACT(28) }
    | T_CODE { ACT(28) }
    | T_CODE_SET { ACT(28) }
    | T_COLLATING { ACT(28) }
    | T_COLUMN { ACT(28) }
    | T_COMMA { ACT(28) }
    | T_COMMON { ACT(28) }
    | T_COMMUNICATION { ACT(28) }
    | T_COMP { ACT(28) }
    | T_COMP_1 { ACT(28) }
    | T_COMP_2 { ACT(28) }
    | T_COMP_3 { ACT(28) }
    | T_COMP_4 { ACT(28) }
    | T_COMP_5 { ACT(28) }
    | T_CONFIGURATION { ACT(28) }
    | T_CONNECT { ACT(28) }
    | T_CONSTANT { ACT(28) }
    | T_CONTAINS { ACT(28) }
    | T_CONTENT { ACT(28) }
    | T_CONTROL { ACT(28) }
    | T_CONVERTING { ACT(28) }
    | T_CORE_INDEX { ACT(28) }
    | T_CORRESPONDING { ACT(28) }
    | T_COUNT { ACT(28) }
    | T_CRP { ACT(28) }
    | T_CURRENCY { ACT(28) }
    | T_CURRENT { ACT(28) }
    | T_DATA { ACT(28) }
    | T_DATE { ACT(28) }
    | T_DATE_COMPILED { ACT(28) }
    | T_DATE_WRITTEN { ACT(28) }
    | T_DAY { ACT(28) }
    | T_DAY_OF_WEEK { ACT(28) }
    | T_DBCS { ACT(28) }
    | T_DB_EXCEPTION { ACT(28) }
    | T_DE { ACT(28) }
    | T_DEAD_LOCK { ACT(28) }
    | T_DEBUGGING { ACT(28) }
    | T_DECIMAL_POINT { ACT(28) }
    | T_DELIMITED { ACT(28) }
    | T_DELIMITER { ACT(28) }
    | T_DEPENDING { ACT(28) }
    | T_DESCENDING { ACT(28) }
    | T_DESTINATION { ACT(28) }
    | T_DESTINATION_1 { ACT(28) }
    | T_DESTINATION_2 { ACT(28) }
    | T_DESTINATION_3 { ACT(28) }
    | T_DETAIL { ACT(28) }
    | T_DISCONNECT { ACT(28) }
    | T_DISP { ACT(28) }
    | T_DIVISION { ACT(28) }
    | T_DOWN { ACT(28) }
    | T_DUPLICATE { ACT(28) }
    | T_DUPLICATES { ACT(28) }
    | T_DYNAMIC { ACT(28) }
    | T_EGCS { ACT(28) }
    | T_EGI { ACT(28) }
    | T_ELSE { ACT(28) }
    | T_EMI { ACT(28) }
    | T_END { ACT(28) }
    | T_ENDING { ACT(28) }
    | T_END_ADD { ACT(28) }
    | T_END_CALL { ACT(28) }
    | T_END_COMPUTE { ACT(28) }
    | T_END_DELETE { ACT(28) }
    | T_END_DIVIDE { ACT(28) }
    | T_END_EVALUATE { ACT(28) }
    | T_END_IF { ACT(28) }
    | T_END_MULTIPLY { ACT(28) }
    | T_END_PERFORM { ACT(28) }
    | T_END_PROGRAM { ACT(28) }
    | T_END_READ { ACT(28) }
    | T_END_RECEIVE { ACT(28) }
    | T_END_RETURN { ACT(28) }
    | T_END_REWRITE { ACT(28) }
    | T_END_SEARCH { ACT(28) }
    | T_END_START { ACT(28) }
    | T_END_STRING { ACT(28) }
    | T_END_SUBTRACT { ACT(28) }
    | T_END_UNSTRING { ACT(28) }
    | T_END_WRITE { ACT(28) }
    | T_ENVIRONMENT { ACT(28) }
    | T_EOP { ACT(28) }
    | T_ERASE { ACT(28) }
    | T_ERROR { ACT(28) }
    | T_ESI { ACT(28) }
    | T_EVERY { ACT(28) }
    | T_EXCEPTION { ACT(28) }
    | T_EXOR { ACT(28) }
    | T_EXTEND { ACT(28) }
    | T_EXTERNAL { ACT(28) }
    | T_FALSE { ACT(28) }
    | T_FD { ACT(28) }
    | T_FILE_CONTROL { ACT(28) }
    | T_FILLER { ACT(28) }
    | T_FINAL { ACT(28) }
    | T_FIND { ACT(28) }
    | T_FINISH { ACT(28) }
    | T_FIRST { ACT(28) }
    | T_FOOTING { ACT(28) }
    | T_FOR { ACT(28) }
    | T_FORMAT { ACT(28) }
    | T_FORMATTED { ACT(28) }
    | T_FROM { ACT(28) }
    | T_FUNCTION { ACT(28) }
    | T_GET { ACT(28) }
    | T_GIVING { ACT(28) }
    | T_GLOBAL { ACT(28) }
    | T_GROBAL { ACT(28) }
    | T_GROUP { ACT(28) }
    | T_HEADING { ACT(28) }
    | T_IDENTIFICATION { ACT(28) }
    | T_IN { ACT(28) }
    | T_INDEX { ACT(28) }
    | T_INDEXED { ACT(28) }
    | T_INDICATE { ACT(28) }
    | T_INITIAL { ACT(28) }
    | T_INPUT { ACT(28) }
    | T_INPUT_OUTPUT { ACT(28) }
    | T_INSTALLATION { ACT(28) }
    | T_INTO { ACT(28) }
    | T_INVALID { ACT(28) }
    | T_IS { ACT(28) }
    | T_I_O { ACT(28) }
    | T_I_O_CONTROL { ACT(28) }
    | T_JUSTIFIED { ACT(28) }
    | T_KANJI { ACT(28) }
    | T_KEY { ACT(28) }
    | T_LABEL { ACT(28) }
    | T_LAST { ACT(28) }
    | T_LEADING { ACT(28) }
    | T_LEAVE { ACT(28) }
    | T_LEFT { ACT(28) }
    | T_LENGTH { ACT(28) }
    | T_LIMIT { ACT(28) }
    | T_LINAGE { ACT(28) }
    | T_LINE { ACT(28) }
    | T_LINKAGE { ACT(28) }
    | T_LOCK { ACT(28) }
    | T_MEMORY { ACT(28) }
    | T_MESSAGE { ACT(28) }
    | T_MODE { ACT(28) }
    | T_MODE_1 { ACT(28) }
    | T_MODE_2 { ACT(28) }
    | T_MODE_3 { ACT(28) }
    | T_MODIFY { ACT(28) }
    | T_MODULES { ACT(28) }
    | T_MULTICON { ACT(28) }
    | T_MULTIPLE { ACT(28) }
    | T_NATIONAL { ACT(28) }
    | T_NATIONAL_EDITED { ACT(28) }
    | T_NATIVE { ACT(28) }
    | T_NEGATIVE { ACT(28) }
    | T_NEXT { ACT(28) }
    | T_NO { ACT(28) }
    | T_NOMINAL { ACT(28) }
    | T_NOT { ACT(28) }
    | T_NOTE { ACT(28) }
    | T_NUMBER { ACT(28) }
    | T_NUMERIC { ACT(28) }
    | T_NUMERIC_EDITED { ACT(28) }
    | T_OBJECT_COMPUTER { ACT(28) }
    | T_OCCURS { ACT(28) }
    | T_OF { ACT(28) }
    | T_OFF { ACT(28) }
    | T_OMITTED { ACT(28) }
    | T_ON { ACT(28) }
    | T_OPTIONAL { ACT(28) }
    | T_OR { ACT(28) }
    | T_ORDER { ACT(28) }
    | T_ORGANIZATION { ACT(28) }
    | T_OUTPUT { ACT(28) }
    | T_OVERFLOW { ACT(28) }
    | T_OWNER { ACT(28) }
    | T_PACKED_DECIMAL { ACT(28) }
    | T_PAGE { ACT(28) }
    | T_PASSWORD { ACT(28) }
    | T_PF { ACT(28) }
    | T_PH { ACT(28) }
    | T_PICTURE { ACT(28) }
    | T_PLUS { ACT(28) }
    | T_POINTER { ACT(28) }
    | T_POSITION { ACT(28) }
    | T_POSITIONING { ACT(28) }
    | T_POSITIVE { ACT(28) }
    | T_PRINTING { ACT(28) }
    | T_PRIOR { ACT(28) }
    | T_PROCEDURE { ACT(28) }
    | T_PROCEDURES { ACT(28) }
    | T_PROCEED { ACT(28) }
    | T_PROCESSING { ACT(28) }
    | T_PROGRAM { ACT(28) }
    | T_PROGRAM_ID { ACT(28) }
    | T_QUEUE { ACT(28) }
    | T_RANDOM { ACT(28) }
    | T_RANGE { ACT(28) }
    | T_RD { ACT(28) }
    | T_RECORD { ACT(28) }
    | T_RECORDING { ACT(28) }
    | T_RECORD_OVERFLOW { ACT(28) }
    | T_REDEFINES { ACT(28) }
    | T_REEL { ACT(28) }
    | T_REFERENCE { ACT(28) }
    | T_REFERENCES { ACT(28) }
    | T_RELATIVE { ACT(28) }
    | T_REMAINDER { ACT(28) }
    | T_REMOVAL { ACT(28) }
    | T_RENAMES { ACT(28) }
    | T_REORG_CRITERIA { ACT(28) }
    | T_REPLACING { ACT(28) }
    | T_REPORT { ACT(28) }
    | T_REPORTING { ACT(28) }
    | T_REREAD { ACT(28) }
    | T_RERUN { ACT(28) }
    | T_RESERVE { ACT(28) }
    | T_REVERSED { ACT(28) }
    | T_REWIND { ACT(28) }
    | T_RF { ACT(28) }
    | T_RH { ACT(28) }
    | T_RIGHT { ACT(28) }
    | T_ROUNDED { ACT(28) }
    | T_RUN { ACT(28) }
    | T_SAME { ACT(28) }
    | T_SAVED_AREA { ACT(28) }
    | T_SD { ACT(28) }
    | T_SECTION { ACT(28) }
    | T_SECURITY { ACT(28) }
    | T_SEGMENT { ACT(28) }
    | T_SEGMENT_LIMIT { ACT(28) }
    | T_SELECT { ACT(28) }
    | T_SELECTED { ACT(28) }
    | T_SELECTIVE { ACT(28) }
    | T_SENTENCE { ACT(28) }
    | T_SEPARATE { ACT(28) }
    | T_SEQUENCE { ACT(28) }
    | T_SEQUENTIAL { ACT(28) }
    | T_SESSION { ACT(28) }
    | T_SIGN { ACT(28) }
    | T_SIZE { ACT(28) }
    | T_SORT_MERGE { ACT(28) }
    | T_SOURCE { ACT(28) }
    | T_SOURCE_COMPUTER { ACT(28) }
    | T_SPECIAL_NAMES { ACT(28) }
    | T_STANDARD { ACT(28) }
    | T_STATUS { ACT(28) }
    | T_STORE { ACT(28) }
    | T_SUB_QUEUE_1 { ACT(28) }
    | T_SUB_QUEUE_2 { ACT(28) }
    | T_SUB_QUEUE_3 { ACT(28) }
    | T_SUBRANGE { ACT(28) }
    | T_SUBSCHEMA_NAME { ACT(28) }
    | T_SUM { ACT(28) }
    | T_SYMBOLIC { ACT(28) }
    | T_SYNCHRONIZED { ACT(28) }
    | T_TABLE { ACT(28) }
    | T_TALLYING { ACT(28) }
    | T_TAPE { ACT(28) }
    | T_TERMINAL { ACT(28) }
    | T_TEST { ACT(28) }
    | T_TEXT { ACT(28) }
    | T_THEN { ACT(28) }
    | T_THROUGH { ACT(28) }
    | T_TIME { ACT(28) }
    | T_TIMES { ACT(28) }
    | T_TO { ACT(28) }
    | T_TOP { ACT(28) }
    | T_TOTALED { ACT(28) }
    | T_TOTALING { ACT(28) }
    | T_TRAILING { ACT(28) }
    | T_TRANSACTION { ACT(28) }
    | T_TRUE { ACT(28) }
    | T_TYPE { ACT(28) }
    | T_UNIT { ACT(28) }
    | T_UNLOCK { ACT(28) }
    | T_UNTIL { ACT(28) }
    | T_UP { ACT(28) }
    | T_UPON { ACT(28) }
    | T_USAGE { ACT(28) }
    | T_USING { ACT(28) }
    | T_VALUE { ACT(28) }
    | T_VARYING { ACT(28) }
    | T_WHEN { ACT(28) }
    | T_WITH { ACT(28) }
    | T_WITHIN { ACT(28) }
    | T_WORDS { ACT(28) }
    | T_WORKING_STORAGE { ACT(28) }
    | T_WRITE_ONLY { ACT(28) }
    | T_ZERO { ACT(28) }
    | T_SPACE { ACT(28) }
    | T_HIGH_VALUE { ACT(28) }
    | T_LOW_VALUE { ACT(28) }
    | T_THAN { ACT(28) }
    | T_ANGLE { ACT(28) }
    | T_AUTOMATIC { ACT(28) }
    | T_BASED { ACT(28) }
    | T_BASED_STORAGE { ACT(28) }
    | T_CPI { ACT(28) }
    | T_DEGREES { ACT(28) }
    | T_EXCLUSIVE { ACT(28) }
    | T_FONT { ACT(28) }
    | T_FORM { ACT(28) }
    | T_MANUAL { ACT(28) }
    | T_MOCS { ACT(28) }
    | T_PADDING { ACT(28) }
    | T_PITCH { ACT(28) }
    | T_POINT { ACT(28) }
    | T_SCREEN { ACT(28) }
    | T_SOCS { ACT(28) }
    | T_STANDARD_1 { ACT(28) }
    | T_TRACK_LIMIT { ACT(28) }
    | T_TRACK { ACT(28) }
    | T_OTHER { ACT(28) }
    | T_QUOTE { ACT(28) }
    | T_RECORDS { ACT(28) }
    | T_STANDARD_2 { ACT(28) }
    | T_REMARKS { ACT(28) }
    | T_Figurative_NULL { ACT(28) }
    | T_AUTO { ACT(28) }
    | T_BACKGROUND_COLOR { ACT(28) }
    | T_BELL { ACT(28) }
    | T_BLINK { ACT(28) }
    | T_CRT { ACT(28) }
    | T_CURSOR { ACT(28) }
    | T_END_ACCEPT { ACT(28) }
    | T_END_DISPLAY { ACT(28) }
    | T_EOL { ACT(28) }
    | T_EOS { ACT(28) }
    | T_FOREGROUND_COLOR { ACT(28) }
    | T_FULL { ACT(28) }
    | T_HIGHLIGHT { ACT(28) }
    | T_LOWLIGHT { ACT(28) }
    | T_REQUIRED { ACT(28) }
    | T_REVERSE_VIDEO { ACT(28) }
    | T_SECURE { ACT(28) }
    | T_UNDERLINE { ACT(28) }
    | T_DCSQL { ACT(28) }
    | T_INCLUDE { ACT(28) }
    | T_SQL { ACT(28) }
    | T_Start_for { ACT(28) }
    | T_FILE_token { ACT(28) }
    | T_Numeric_Constants { ACT(28) }
    | T_String_constant { ACT(28) }
    | T_Sql_stmt_string { ACT(28) }
    | T_NOT_GT { ACT(28) }
    | T_NOT_LT { ACT(28) }
    | T_NOT_EQ { ACT(28) }
    | T_EQ { ACT(28) }
    | T_GT { ACT(28) }
    | T_G_EQ { ACT(28) }
    | T_LT { ACT(28) }
    | T_L_EQ { ACT(28) }
    | T_NOT_POSITIVE { ACT(28) }
    | T_NOT_NEGATIVE { ACT(28) }
    | T_NOT_ZERO { ACT(28) }
    | T_NOT_NUMERIC { ACT(28) }
    | T_NOT_ALPHABETIC { ACT(28) }
    | T_NOT_ALPHABETIC_LO { ACT(28) }
    | T_NOT_ALPHABETIC_UP { ACT(28) }
    | T_NOT_BOOLEAN { ACT(28) }
    | T_NOT_KANJI { ACT(28) }
    | T_NOT_DBCS { ACT(28) }
    | T_ON_SIZE_ERROR { ACT(28) }
    | T_NOT_ON_SIZE_ERROR { ACT(28) }
    | T_NOT_OVERFLOW { ACT(28) }
    | T_NOT_EXCEPTION { ACT(28) }
    | T_NOT_INVALID { ACT(28) }
    | T_NOT_END { ACT(28) }
    | T_NOT_EOP { ACT(28) }
    | T_Add { ACT(28) }
    | T_Sub { ACT(28) }
    | T_Mul { ACT(28) }
    | T_Div { ACT(28) }
    | T_Exp { ACT(28) }
    | T_Lp { ACT(28) }
    | T_ArrLp { ACT(28) }
    | T_RefLp { ACT(28) }
    | T_Rp { ACT(28) }
    | T_Symbol { ACT(28) }
    | T_Pict_string { ACT(28) }
    | T_Comment_term { ACT(28) }
    | T_Collon { ACT(28) }
    | T_Begin_e { ACT(28) }
    | T_End_e { ACT(28) }
    | T_Character_type { ACT(28) }
    | T_Arw { ACT(28) }
    | T_BeginId { ACT(28) }
    | T_EndId { ACT(28) }
    | T_BeginCond { ACT(28) }
    | T_EndCond { ACT(28) }
    | T_BeginNumeric { ACT(28) }
    | T_EndNumeric { ACT(28) }
    | T_FileTop { ACT(28) }
    | T_Condition { ACT(28) }
    | T_InnerFunc_header { ACT(28) }
    | T_ABSOLUTE { ACT(28) }
    | T_ADA { ACT(28) }
    | T_ALLOCATE { ACT(28) }
    | T_AS { ACT(28) }
    | T_ASC { ACT(28) }
    | T_ASSERTION { ACT(28) }
    | T_AUTHORIZATION { ACT(28) }
    | T_AVG { ACT(28) }
    | T_BEGIN { ACT(28) }
    | T_BETWEEN { ACT(28) }
    | T_C { ACT(28) }
    | T_CASCADE { ACT(28) }
    | T_CASE { ACT(28) }
    | T_CAST { ACT(28) }
    | T_S_CHAR { ACT(28) }
    | T_CHECK { ACT(28) }
    | T_COALESCE { ACT(28) }
    | T_COBOL { ACT(28) }
    | T_COLUMN_NAME { ACT(28) }
    | T_COLUMN_NUMBER { ACT(28) }
    | T_COMMAND_FUNCTION { ACT(28) }
    | T_COMMIT { ACT(28) }
    | T_COMPLETION { ACT(28) }
    | T_CONSISTENCY { ACT(28) }
    | T_CONSTRAINT { ACT(28) }
    | T_CONSTRAINT_NAME { ACT(28) }
    | T_CONSTRAINT_SCHEMA { ACT(28) }
    | T_CONSTRAINTS { ACT(28) }
    | T_CREATE { ACT(28) }
    | T_CURRENT_UTC { ACT(28) }
    | T_CURSOR_NAME { ACT(28) }
    | T_DATETIME { ACT(28) }
    | T_DEALLOCATE { ACT(28) }
    | T_DEC { ACT(28) }
    | T_DECIMAL { ACT(28) }
    | T_DECLARE { ACT(28) }
    | T_DEFAULT { ACT(28) }
    | T_DESC { ACT(28) }
    | T_DESCRIBE { ACT(28) }
    | T_DESCRIPTOR { ACT(28) }
    | T_DISPLACEMENT { ACT(28) }
    | T_DISTINCT { ACT(28) }
    | T_DOMAIN { ACT(28) }
    | T_DOUBLE { ACT(28) }
    | T_DROP { ACT(28) }
    | T_DYNAMIC_FUNCTION { ACT(28) }
    | T_S_END_EXEC { ACT(28) }
    | T_ESCAPE { ACT(28) }
    | T_EXCEPT { ACT(28) }
    | T_S_EXEC { ACT(28) }
    | T_EXECUTE { ACT(28) }
    | T_EXISTS { ACT(28) }
    | T_EXTRACT { ACT(28) }
    | T_FETCH { ACT(28) }
    | T_FLOAT { ACT(28) }
    | T_FOREIGN { ACT(28) }
    | T_FORTRAN { ACT(28) }
    | T_FOUND { ACT(28) }
    | T_FRACTION { ACT(28) }
    | T_GOTO { ACT(28) }
    | T_GRANT { ACT(28) }
    | T_HAVING { ACT(28) }
    | T_HOUR { ACT(28) }
    | T_IMMEDIATE { ACT(28) }
    | T_INDICATOR { ACT(28) }
    | T_INNER { ACT(28) }
    | T_INSERT { ACT(28) }
    | T_S_INT { ACT(28) }
    | T_INTEGER { ACT(28) }
    | T_INTERSECT { ACT(28) }
    | T_INTERVAL { ACT(28) }
    | T_JOIN { ACT(28) }
    | T_LANGUAGE { ACT(28) }
    | T_LEVEL { ACT(28) }
    | T_LIKE { ACT(28) }
    | T_LOCAL { ACT(28) }
    | T_MATCH { ACT(28) }
    | T_MAX { ACT(28) }
    | T_MIN { ACT(28) }
    | T_MINUTE { ACT(28) }
    | T_MODULE { ACT(28) }
    | T_MONTH { ACT(28) }
    | T_N { ACT(28) }
    | T_NATURAL { ACT(28) }
    | T_NCHAR { ACT(28) }
    | T_S_NONE { ACT(28) }
    | T_S_NULL { ACT(28) }
    | T_NULLIF { ACT(28) }
    | T_OCCURRENCE_NUMBER { ACT(28) }
    | T_OCCURRENCE_ORDER { ACT(28) }
    | T_ONLY { ACT(28) }
    | T_OPTION { ACT(28) }
    | T_OUTER { ACT(28) }
    | T_OVERLAPS { ACT(28) }
    | T_PARTIAL { ACT(28) }
    | T_PASCAL { ACT(28) }
    | T_PLI { ACT(28) }
    | T_PRECISION { ACT(28) }
    | T_PREPARE { ACT(28) }
    | T_PRESERVE { ACT(28) }
    | T_PRIMARY { ACT(28) }
    | T_PRIVILEGES { ACT(28) }
    | T_PUBLIC { ACT(28) }
    | T_REAL { ACT(28) }
    | T_RETURNED_SQLSTATE { ACT(28) }
    | T_REVOKE { ACT(28) }
    | T_ROLLBACK { ACT(28) }
    | T_ROWS { ACT(28) }
    | T_SCHEMA { ACT(28) }
    | T_SCHEMA_NAME { ACT(28) }
    | T_SCROLL { ACT(28) }
    | T_SECOND { ACT(28) }
    | T_SENSITIVE { ACT(28) }
    | T_SMALLINT { ACT(28) }
    | T_SOME { ACT(28) }
    | T_S_SQL { ACT(28) }
    | T_SQLCODE { ACT(28) }
    | T_SQLD { ACT(28) }
    | T_SQLDATA { ACT(28) }
    | T_SQLDESCRIPTOR { ACT(28) }
    | T_SQLDIAGNOSTICS { ACT(28) }
    | T_SQLERROR { ACT(28) }
    | T_SQLIND { ACT(28) }
    | T_SQLLEN { ACT(28) }
    | T_SQLNAME { ACT(28) }
    | T_SQLNULLABLE { ACT(28) }
    | T_SQLPRECISION { ACT(28) }
    | T_SQLSCALE { ACT(28) }
    | T_SQLSTATE { ACT(28) }
    | T_SQLTYPE { ACT(28) }
    | T_SUBSTRING { ACT(28) }
    | T_SYSTEM { ACT(28) }
    | T_TABLE_NAME { ACT(28) }
    | T_TEMPORARY { ACT(28) }
    | T_TIMESTAMP { ACT(28) }
    | T_UNION { ACT(28) }
    | T_UNIQUE { ACT(28) }
    | T_UPDATE { ACT(28) }
    | T_USER { ACT(28) }
    | T_VALUES { ACT(28) }
    | T_VARCHAR { ACT(28) }
    | T_VIEW { ACT(28) }
    | T_WHENEVER { ACT(28) }
    | T_WHERE { ACT(28) }
    | T_WORK { ACT(28) }
    | T_YEAR { ACT(28) }
    | T_ZONE { ACT(28) }
    | T_Comma { ACT(28) }
    | T_Question { ACT(28) }
    | T_CONNECTION { ACT(28) }
    ;

operands
    : operand { ACT(58) }
    | operands operand { ACT(1) }
    ;

receivers
    : operand { ACT(58) }
    | receivers operand { ACT(1) }
    | receivers T_ROUNDED { ACT(159) }
    ;

statement_body
    : T_ADD operands T_TO receivers { ACT(239) }
    | T_ADD operands T_TO receivers T_GIVING receivers { ACT(240) }
    | T_SUBTRACT operands T_FROM receivers { ACT(241) }
    | T_SUBTRACT operands T_FROM receivers T_GIVING receivers { ACT(242) }
    | T_MULTIPLY operands T_BY receivers { ACT(243) }
    | T_MULTIPLY operands T_BY receivers T_GIVING receivers { ACT(244) }
    | T_DIVIDE operands T_INTO receivers { ACT(245) }
    | T_DIVIDE operands T_INTO receivers T_GIVING receivers { ACT(246) }
    | T_ADD operands T_GIVING receivers { ACT(247) }
    | T_DIVIDE operands T_BY receivers T_GIVING receivers { ACT(246) }
    | T_COMPUTE receivers T_EQ expression { ACT(248) }
    ;

expression
    : data_ref { ACT(58) }
    | expression data_ref { ACT(1) }
    | plain_word { ACT(59) }
    | expression plain_word { ACT(24) }
    | T_BeginTop { ACT(249) }
    | expression T_BeginTop { ACT(159) }
    | T_EndTop { ACT(249) }
    | expression T_EndTop { ACT(159) }
    ;

statement_body
    : T_DISPLAY operands { ACT(250) }
    | T_ACCEPT ident { ACT(251) }
    | T_PERFORM proc_name perform_loop { ACT(252) }
    | T_PERFORM proc_name T_THROUGH proc_name perform_loop { ACT(253) }
    | T_PERFORM perform_loop { ACT(254) }
    ;

perform_loop
    : T_UNTIL condition { ACT(255) }
    | test_phrase T_UNTIL condition { ACT(256) }
    | T_VARYING ident T_FROM operand T_BY operand T_UNTIL condition { ACT(257) }
    | test_phrase T_VARYING ident T_FROM operand T_BY operand T_UNTIL condition { ACT(258) }
    ;

test_phrase
    : T_WITH T_TEST T_BEFORE { ACT(50) }
    | T_WITH T_TEST T_AFTER { ACT(50) }
    | T_TEST T_BEFORE { ACT(26) }
    | T_TEST T_AFTER { ACT(26) }
    ;

statement_body
    : T_READ ident { ACT(259) }
    | T_READ ident read_words { ACT(260) }
    | T_READ ident T_INTO ident { ACT(261) }
    | T_READ ident read_words T_INTO ident { ACT(262) }
    | T_WRITE ident { ACT(263) }
    | T_WRITE ident T_FROM ident { ACT(264) }
    | T_INITIALIZE idents { ACT(265) }
    ;

read_words
    : read_word { ACT(29) }
    | read_words read_word { ACT(24) }
    ;

read_word
    : T_NEXT { ACT(28) }
    | T_RECORD { ACT(28) }
    | T_PRIOR { ACT(28) }
    ;
