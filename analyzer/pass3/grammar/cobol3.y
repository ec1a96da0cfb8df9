/*
 * The COBOL grammar of the tree-building pass, written by make_grammar.py.
 *
 * Its input is the token stream of the syntax pass; its terminals are the
 * keyword ids of the syntax tree. Every rule names its tree-building action
 * (actions.def). Programs, the sections and paragraphs of the environment
 * division, data-description entries and the statements of the procedure
 * division are structured; the words of a paragraph or a statement outside
 * the clauses and phrases kept are read as runs of words.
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
%expect 5526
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
    | T_Div_h T_ENVIRONMENT T_DIVISION T_Period env_items { ACT(23) }
    | T_Div_h T_ENVIRONMENT T_DIVISION T_Period env_sections { ACT(23) }
    | T_Div_h T_ENVIRONMENT T_DIVISION T_Period env_items env_sections { ACT(24) }
    ;

env_sections
    : env_section { ACT(9) }
    | env_sections env_section { ACT(25) }
    ;

env_section
    : T_Sec_h T_CONFIGURATION T_SECTION T_Period { ACT(26) }
    | T_Sec_h T_CONFIGURATION T_SECTION T_Period env_items { ACT(27) }
    | T_Sec_h T_INPUT_OUTPUT T_SECTION T_Period { ACT(28) }
    | T_Sec_h T_INPUT_OUTPUT T_SECTION T_Period env_items { ACT(29) }
    | T_Sec_h words T_Period { ACT(30) }
    | T_Sec_h words T_Period env_items { ACT(31) }
    ;

env_items
    : words_item { ACT(32) }
    | select_entry { ACT(33) }
    | env_items words_item { ACT(34) }
    | env_items select_entry { ACT(1) }
    | file_control { ACT(33) }
    | env_items file_control { ACT(1) }
    ;

file_control
    : T_Par_h T_FILE_CONTROL T_Period { ACT(35) }
    | T_Par_h T_FILE_CONTROL T_Period select_entries { ACT(36) }
    ;

select_entries
    : select_entry { ACT(33) }
    | select_entries select_entry { ACT(1) }
    ;

select_entry
    : T_SELECT select_head T_Period { ACT(37) }
    | T_SELECT select_head select_items T_Period { ACT(38) }
    ;

select_head
    : T_Symbol { ACT(39) }
    | T_OPTIONAL T_Symbol { ACT(40) }
    ;

select_items
    : select_clause { ACT(33) }
    | select_word { ACT(32) }
    | select_items select_clause { ACT(1) }
    | select_items select_word { ACT(34) }
    ;

select_clause
    : T_ASSIGN assign_names { ACT(41) }
    | T_ASSIGN T_TO assign_names { ACT(42) }
    | T_ORGANIZATION organization { ACT(43) }
    | T_ORGANIZATION T_IS organization { ACT(44) }
    | T_ORGANIZATION T_LINE T_SEQUENTIAL { ACT(45) }
    | T_ORGANIZATION T_IS T_LINE T_SEQUENTIAL { ACT(46) }
    | T_FORMAT word_ref { ACT(47) }
    | T_FORMAT T_IS word_ref { ACT(48) }
    | T_SYMBOLIC T_DESTINATION destination { ACT(49) }
    | T_SYMBOLIC T_DESTINATION T_IS destination { ACT(50) }
    | organization { ACT(51) }
    | T_LINE T_SEQUENTIAL { ACT(52) }
    | T_RESERVE T_Numeric_Constants { ACT(53) }
    | T_RESERVE T_Numeric_Constants T_AREA { ACT(54) }
    | access_words access_mode { ACT(55) }
    | T_RECORD data_ref { ACT(56) }
    | T_RELATIVE data_ref { ACT(57) }
    | T_ACTUAL data_ref { ACT(58) }
    | T_NOMINAL data_ref { ACT(59) }
    | T_ALTERNATE data_ref { ACT(60) }
    | T_ALTERNATE data_ref T_DUPLICATES { ACT(61) }
    | T_ALTERNATE data_ref T_WITH T_DUPLICATES { ACT(62) }
    | T_ALTERNATE T_RECORD data_ref { ACT(63) }
    | T_ALTERNATE T_RECORD data_ref T_DUPLICATES { ACT(64) }
    | T_ALTERNATE T_RECORD data_ref T_WITH T_DUPLICATES { ACT(65) }
    | T_RECORD T_KEY data_ref { ACT(66) }
    | T_RELATIVE T_KEY data_ref { ACT(67) }
    | T_ACTUAL T_KEY data_ref { ACT(68) }
    | T_NOMINAL T_KEY data_ref { ACT(69) }
    | T_ALTERNATE T_KEY data_ref { ACT(63) }
    | T_ALTERNATE T_KEY data_ref T_DUPLICATES { ACT(64) }
    | T_ALTERNATE T_KEY data_ref T_WITH T_DUPLICATES { ACT(65) }
    | T_ALTERNATE T_RECORD T_KEY data_ref { ACT(70) }
    | T_ALTERNATE T_RECORD T_KEY data_ref T_DUPLICATES { ACT(71) }
    | T_ALTERNATE T_RECORD T_KEY data_ref T_WITH T_DUPLICATES { ACT(72) }
    | T_RECORD T_KEY T_IS data_ref { ACT(73) }
    | T_RELATIVE T_KEY T_IS data_ref { ACT(74) }
    | T_ACTUAL T_KEY T_IS data_ref { ACT(75) }
    | T_NOMINAL T_KEY T_IS data_ref { ACT(76) }
    | T_ALTERNATE T_KEY T_IS data_ref { ACT(70) }
    | T_ALTERNATE T_KEY T_IS data_ref T_DUPLICATES { ACT(71) }
    | T_ALTERNATE T_KEY T_IS data_ref T_WITH T_DUPLICATES { ACT(72) }
    | T_ALTERNATE T_RECORD T_KEY T_IS data_ref { ACT(77) }
    | T_ALTERNATE T_RECORD T_KEY T_IS data_ref T_DUPLICATES { ACT(78) }
    | T_ALTERNATE T_RECORD T_KEY T_IS data_ref T_WITH T_DUPLICATES { ACT(79) }
    | T_RECORD T_IS data_ref { ACT(66) }
    | T_RELATIVE T_IS data_ref { ACT(67) }
    | T_ACTUAL T_IS data_ref { ACT(68) }
    | T_NOMINAL T_IS data_ref { ACT(69) }
    | T_ALTERNATE T_IS data_ref { ACT(63) }
    | T_ALTERNATE T_IS data_ref T_DUPLICATES { ACT(64) }
    | T_ALTERNATE T_IS data_ref T_WITH T_DUPLICATES { ACT(65) }
    | T_ALTERNATE T_RECORD T_IS data_ref { ACT(70) }
    | T_ALTERNATE T_RECORD T_IS data_ref T_DUPLICATES { ACT(71) }
    | T_ALTERNATE T_RECORD T_IS data_ref T_WITH T_DUPLICATES { ACT(72) }
    | T_STATUS data_ref { ACT(80) }
    | T_STATUS data_ref data_ref { ACT(81) }
    | T_STATUS T_IS data_ref { ACT(82) }
    | T_STATUS T_IS data_ref data_ref { ACT(83) }
    | T_FILE_token T_STATUS data_ref { ACT(82) }
    | T_FILE_token T_STATUS data_ref data_ref { ACT(83) }
    | T_FILE_token T_STATUS T_IS data_ref { ACT(84) }
    | T_FILE_token T_STATUS T_IS data_ref data_ref { ACT(85) }
    | T_PASSWORD data_ref { ACT(86) }
    | T_RECORD T_DELIMITER T_STANDARD_1 { ACT(87) }
    | T_RECORD T_DELIMITER T_Symbol { ACT(88) }
    | T_PADDING operand { ACT(89) }
    | T_PADDING T_CHARACTER operand { ACT(90) }
    | T_PASSWORD T_IS data_ref { ACT(91) }
    | T_RECORD T_DELIMITER T_IS T_STANDARD_1 { ACT(92) }
    | T_RECORD T_DELIMITER T_IS T_Symbol { ACT(93) }
    | T_PADDING T_IS operand { ACT(90) }
    | T_PADDING T_CHARACTER T_IS operand { ACT(94) }
    | T_LOCK T_MODE lock_kind { ACT(95) }
    | T_LOCK T_MODE lock_kind T_WITH T_LOCK T_ON lock_records { ACT(96) }
    | T_TRACK_LIMIT T_Numeric_Constants { ACT(97) }
    | T_TRACK_LIMIT T_Numeric_Constants T_TRACK { ACT(98) }
    | T_LOCK T_MODE T_IS lock_kind { ACT(99) }
    | T_LOCK T_MODE T_IS lock_kind T_WITH T_LOCK T_ON lock_records { ACT(100) }
    | T_TRACK_LIMIT T_IS T_Numeric_Constants { ACT(101) }
    | T_TRACK_LIMIT T_IS T_Numeric_Constants T_TRACK { ACT(102) }
    ;

lock_kind
    : T_MANUAL { ACT(17) }
    | T_AUTOMATIC { ACT(17) }
    | T_EXCLUSIVE { ACT(17) }
    ;

lock_records
    : T_RECORD { ACT(103) }
    | T_RECORDS { ACT(103) }
    | T_MULTIPLE T_RECORD { ACT(104) }
    | T_MULTIPLE T_RECORDS { ACT(104) }
    ;

select_clause
    : T_GROUP destination { ACT(105) }
    | T_GROUP T_IS destination { ACT(106) }
    | T_PROCESSING T_MODE destination { ACT(107) }
    | T_PROCESSING T_MODE T_IS destination { ACT(108) }
    | T_SELECTED T_FUNCTION destination { ACT(109) }
    | T_SELECTED T_FUNCTION T_IS destination { ACT(110) }
    | T_UNIT T_CONTROL destination { ACT(111) }
    | T_UNIT T_CONTROL T_IS destination { ACT(112) }
    | T_MESSAGE T_MODE destination { ACT(113) }
    | T_MESSAGE T_MODE T_IS destination { ACT(114) }
    | T_END T_KEY destination { ACT(115) }
    | T_END T_KEY T_IS destination { ACT(116) }
    | T_SESSION T_CONTROL destination { ACT(117) }
    | T_SESSION T_CONTROL T_IS destination { ACT(118) }
    | T_PROCESSING T_CONTROL destination { ACT(119) }
    | T_PROCESSING T_CONTROL T_IS destination { ACT(120) }
    | T_DESTINATION destination { ACT(121) }
    | T_DESTINATION T_IS destination { ACT(122) }
    | T_DESTINATION_1 destination { ACT(121) }
    | T_DESTINATION_1 T_IS destination { ACT(122) }
    | T_DESTINATION_2 destination { ACT(121) }
    | T_DESTINATION_2 T_IS destination { ACT(122) }
    | T_DESTINATION_3 destination { ACT(121) }
    | T_DESTINATION_3 T_IS destination { ACT(122) }
    ;

organization
    : T_SEQUENTIAL { ACT(17) }
    | T_RELATIVE { ACT(17) }
    | T_INDEXED { ACT(17) }
    ;

assign_names
    : assign_name { ACT(33) }
    | assign_names assign_name { ACT(1) }
    ;

assign_name
    : T_Symbol { ACT(123) }
    | T_String_constant { ACT(124) }
    ;

destination
    : word_ref { ACT(9) }
    | T_String_constant { ACT(124) }
    ;

access_words
    : T_ACCESS { ACT(103) }
    | T_ACCESS T_MODE { ACT(104) }
    | T_ACCESS T_IS { ACT(104) }
    | T_ACCESS T_MODE T_IS { ACT(125) }
    ;

access_mode
    : T_SEQUENTIAL { ACT(17) }
    | T_RANDOM { ACT(17) }
    | T_DYNAMIC { ACT(17) }
    ;

select_word
    : T_ACCEPT { ACT(103) }
    | T_ACTUAL { ACT(103) }
    | T_ADD { ACT(103) }
    | T_ADVANCING { ACT(103) }
    | T_AFTER { ACT(103) }
    | T_ALL { ACT(103) }
    | T_ALPHABET { ACT(103) }
    | T_ALPHABETIC { ACT(103) }
    | T_ALPHABETIC_LOWER { ACT(103) }
    | T_ALPHABETIC_UPPER { ACT(103) }
    | T_ALPHANUMERIC { ACT(103) }
    | T_ALPHANUMERIC_EDIT { ACT(103) }
    | T_ALSO { ACT(103) }
    | T_ALTER { ACT(103) }
    | T_ALTERNATE { ACT(103) }
    | T_AND { ACT(103) }
    | T_ANY { ACT(103) }
    | T_APPLY { ACT(103) }
    | T_AREA { ACT(103) }
    | T_ASCENDING { ACT(103) }
    | T_ASSIGN { ACT(103) }
    | T_AT { ACT(103) }
    | T_AUTHOR { ACT(103) }
    | T_BEFORE { ACT(103) }
    | T_BEGINNING { ACT(103) }
    | T_BINARY { ACT(103) }
    | T_BIT { ACT(103) }
    | T_BLANK { ACT(103) }
    | T_BLOCK { ACT(103) }
    | T_BOOLEAN { ACT(103) }
    | T_BOTTOM { ACT(103) }
    | T_BY { ACT(103) }
    | T_CALL { ACT(103) }
    | T_CANCEL { ACT(103) }
    | T_CD { ACT(103) }
    | T_CF { ACT(103) }
    | T_CH { ACT(103) }
    | T_CHARACTER { ACT(103) }
    | T_CHARACTERS { ACT(103) }
    | T_CLASS { ACT(103) }
    | T_CLOSE { ACT(103) }
    | T_CODE { ACT(103) }
    | T_CODE_SET { ACT(103) }
    | T_COLLATING { ACT(103) }
    | T_COLUMN { ACT(103) }
    | T_COMMA { ACT(103) }
    | T_COMMON { ACT(103) }
    | T_COMMUNICATION { ACT(103) }
    | T_COMP { ACT(103) }
    | T_COMPUTE { ACT(103) }
    | T_COMP_1 { ACT(103) }
    | T_COMP_2 { ACT(103) }
    | T_COMP_3 { ACT(103) }
    | T_COMP_4 { ACT(103) }
    | T_COMP_5 { ACT(103) }
    | T_CONFIGURATION { ACT(103) }
    | T_CONNECT { ACT(103) }
    | T_CONSTANT { ACT(103) }
    | T_CONTAINS { ACT(103) }
    | T_CONTENT { ACT(103) }
    | T_CONTINUE { ACT(103) }
    | T_CONTROL { ACT(103) }
    | T_CONVERTING { ACT(103) }
    | T_CORE_INDEX { ACT(103) }
    | T_CORRESPONDING { ACT(103) }
    | T_COUNT { ACT(103) }
    | T_CRP { ACT(103) }
    | T_CURRENCY { ACT(103) }
    | T_CURRENT { ACT(103) }
    | T_DATA { ACT(103) }
    | T_DATE { ACT(103) }
    | T_DATE_COMPILED { ACT(103) }
    | T_DATE_WRITTEN { ACT(103) }
    | T_DAY { ACT(103) }
    | T_DAY_OF_WEEK { ACT(103) }
    | T_DBCS { ACT(103) }
    | T_DB_EXCEPTION { ACT(103) }
    | T_DE { ACT(103) }
    | T_DEAD_LOCK { ACT(103) }
    | T_DEBUGGING { ACT(103) }
    | T_DECIMAL_POINT { ACT(103) }
    | T_DECLARATIVES { ACT(103) }
    | T_DELETE { ACT(103) }
    | T_DELIMITED { ACT(103) }
    | T_DELIMITER { ACT(103) }
    | T_DEPENDING { ACT(103) }
    | T_DESCENDING { ACT(103) }
    | T_DETAIL { ACT(103) }
    | T_DISABLE { ACT(103) }
    | T_DISCONNECT { ACT(103) }
    | T_DISP { ACT(103) }
    | T_DISPLAY { ACT(103) }
    | T_DIVIDE { ACT(103) }
    | T_DIVISION { ACT(103) }
    | T_DOWN { ACT(103) }
    | T_DUPLICATE { ACT(103) }
    | T_DUPLICATES { ACT(103) }
    | T_DYNAMIC { ACT(103) }
    | T_EGCS { ACT(103) }
    | T_EGI { ACT(103) }
    | T_ELSE { ACT(103) }
    | T_EMI { ACT(103) }
    | T_ENABLE { ACT(103) }
    | T_ENDING { ACT(103) }
    | T_END_ADD { ACT(103) }
    | T_END_CALL { ACT(103) }
    | T_END_COMPUTE { ACT(103) }
    | T_END_DELETE { ACT(103) }
    | T_END_DIVIDE { ACT(103) }
    | T_END_EVALUATE { ACT(103) }
    | T_END_IF { ACT(103) }
    | T_END_MULTIPLY { ACT(103) }
    | T_END_PERFORM { ACT(103) }
    | T_END_PROGRAM { ACT(103) }
    | T_END_READ { ACT(103) }
    | T_END_RECEIVE { ACT(103) }
    | T_END_RETURN { ACT(103) }
    | T_END_REWRITE { ACT(103) }
    | T_END_SEARCH { ACT(103) }
    | T_END_START { ACT(103) }
    | T_END_STRING { ACT(103) }
    | T_END_SUBTRACT { ACT(103) }
    | T_END_UNSTRING { ACT(103) }
    | T_END_WRITE { ACT(103) }
    | T_ENTER { ACT(103) }
    | T_ENTRY { ACT(103) }
    | T_ENVIRONMENT { ACT(103) }
    | T_EOP { ACT(103) }
    | T_ERASE { ACT(103) }
    | T_ERROR { ACT(103) }
    | T_ESI { ACT(103) }
    | T_EVALUATE { ACT(103) }
    | T_EVERY { ACT(103) }
    | T_EXAMINE { ACT(103) }
    | T_EXCEPTION { ACT(103) }
    | T_EXIT { ACT(103) }
    | T_EXOR { ACT(103) }
    | T_EXTEND { ACT(103) }
    | T_EXTERNAL { ACT(103) }
    | T_FALSE { ACT(103) }
    | T_FD { ACT(103) }
    | T_FILE_CONTROL { ACT(103) }
    | T_FILLER { ACT(103) }
    | T_FINAL { ACT(103) }
    | T_FIND { ACT(103) }
    | T_FINISH { ACT(103) }
    | T_FIRST { ACT(103) }
    | T_FOOTING { ACT(103) }
    | T_FOR { ACT(103) }
    | T_FORMAT { ACT(103) }
    | T_FORMATTED { ACT(103) }
    | T_FROM { ACT(103) }
    | T_FUNCTION { ACT(103) }
    | T_GENERATE { ACT(103) }
    | T_GET { ACT(103) }
    | T_GIVING { ACT(103) }
    | T_GLOBAL { ACT(103) }
    | T_GO { ACT(103) }
    | T_GOBACK { ACT(103) }
    | T_GROBAL { ACT(103) }
    | T_HEADING { ACT(103) }
    | T_IDENTIFICATION { ACT(103) }
    | T_IF { ACT(103) }
    | T_IN { ACT(103) }
    | T_INDEX { ACT(103) }
    | T_INDICATE { ACT(103) }
    | T_INITIAL { ACT(103) }
    | T_INITIALIZE { ACT(103) }
    | T_INITIATE { ACT(103) }
    | T_INPUT { ACT(103) }
    | T_INPUT_OUTPUT { ACT(103) }
    | T_INSPECT { ACT(103) }
    | T_INSTALLATION { ACT(103) }
    | T_INTO { ACT(103) }
    | T_INVALID { ACT(103) }
    | T_IS { ACT(103) }
    | T_I_O { ACT(103) }
    | T_I_O_CONTROL { ACT(103) }
    | T_JUSTIFIED { ACT(103) }
    | T_KANJI { ACT(103) }
    | T_KEY { ACT(103) }
    | T_LABEL { ACT(103) }
    | T_LAST { ACT(103) }
    | T_LEADING { ACT(103) }
    | T_LEAVE { ACT(103) }
    | T_LEFT { ACT(103) }
    | T_LENGTH { ACT(103) }
    | T_LIMIT { ACT(103) }
    | T_LINAGE { ACT(103) }
    | T_LINKAGE { ACT(103) }
    | T_MEMORY { ACT(103) }
    | T_MERGE { ACT(103) }
    | T_MODE { ACT(103) }
    | T_MODE_1 { ACT(103) }
    | T_MODE_2 { ACT(103) }
    | T_MODE_3 { ACT(103) }
    | T_MODIFY { ACT(103) }
    | T_MODULES { ACT(103) }
    | T_MOVE { ACT(103) }
    | T_MULTICON { ACT(103) }
    | T_MULTIPLE { ACT(103) }
    | T_MULTIPLY { ACT(103) }
    | T_NATIONAL { ACT(103) }
    | T_NATIONAL_EDITED { ACT(103) }
    | T_NATIVE { ACT(103) }
    | T_NEGATIVE { ACT(103) }
    | T_NEXT { ACT(103) }
    | T_NO { ACT(103) }
    | T_NOMINAL { ACT(103) }
    | T_NOT { ACT(103) }
    | T_NOTE { ACT(103) }
    | T_NUMBER { ACT(103) }
    | T_NUMERIC { ACT(103) }
    | T_NUMERIC_EDITED { ACT(103) }
    | T_OBJECT_COMPUTER { ACT(103) }
    | T_OCCURS { ACT(103) }
    | T_OF { ACT(103) }
    | T_OFF { ACT(103) }
    | T_OMITTED { ACT(103) }
    | T_ON { ACT(103) }
    | T_OPEN { ACT(103) }
    | T_OPTIONAL { ACT(103) }
    | T_OR { ACT(103) }
    | T_ORDER { ACT(103) }
    | T_ORGANIZATION { ACT(103) }
    | T_OUTPUT { ACT(103) }
    | T_OVERFLOW { ACT(103) }
    | T_OWNER { ACT(103) }
    | T_PACKED_DECIMAL { ACT(103) }
    | T_PAGE { ACT(103) }
    | T_PASSWORD { ACT(103) }
    | T_PERFORM { ACT(103) }
    | T_PF { ACT(103) }
    | T_PH { ACT(103) }
    | T_PICTURE { ACT(103) }
    | T_PLUS { ACT(103) }
    | T_POINTER { ACT(103) }
    | T_POSITION { ACT(103) }
    | T_POSITIONING { ACT(103) }
    | T_POSITIVE { ACT(103) }
    | T_PRINTING { ACT(103) }
    | T_PRIOR { ACT(103) }
    | T_PROCEDURE { ACT(103) }
    | T_PROCEDURES { ACT(103) }
    | T_PROCEED { ACT(103) }
    | T_PROGRAM { ACT(103) }
    | T_PROGRAM_ID { ACT(103) }
    | T_PURGE { ACT(103) }
    | T_QUEUE { ACT(103) }
    | T_RANDOM { ACT(103) }
    | T_RANGE { ACT(103) }
    | T_RD { ACT(103) }
    | T_READ { ACT(103) }
    | T_READY { ACT(103) }
    | T_RECEIVE { ACT(103) }
    | T_RECORD { ACT(103) }
    | T_RECORDING { ACT(103) }
    | T_RECORD_OVERFLOW { ACT(103) }
    | T_REDEFINES { ACT(103) }
    | T_REEL { ACT(103) }
    | T_REFERENCE { ACT(103) }
    | T_REFERENCES { ACT(103) }
    | T_RELEASE { ACT(103) }
    | T_REMAINDER { ACT(103) }
    | T_REMOVAL { ACT(103) }
    | T_RENAMES { ACT(103) }
    | T_REORG_CRITERIA { ACT(103) }
    | T_REPLACING { ACT(103) }
    | T_REPORT { ACT(103) }
    | T_REPORTING { ACT(103) }
    | T_REREAD { ACT(103) }
    | T_RERUN { ACT(103) }
    | T_RESERVE { ACT(103) }
    | T_RESET { ACT(103) }
    | T_RETURN { ACT(103) }
    | T_REVERSED { ACT(103) }
    | T_REWIND { ACT(103) }
    | T_REWRITE { ACT(103) }
    | T_RF { ACT(103) }
    | T_RH { ACT(103) }
    | T_RIGHT { ACT(103) }
    | T_ROUNDED { ACT(103) }
    | T_RUN { ACT(103) }
    | T_SAME { ACT(103) }
    | T_SAVED_AREA { ACT(103) }
    | T_SD { ACT(103) }
    | T_SEARCH { ACT(103) }
    | T_SECTION { ACT(103) }
    | T_SECURITY { ACT(103) }
    | T_SEGMENT { ACT(103) }
    | T_SEGMENT_LIMIT { ACT(103) }
    | T_SELECT { ACT(103) }
    | T_SELECTIVE { ACT(103) }
    | T_SEND { ACT(103) }
    | T_SENTENCE { ACT(103) }
    | T_SEPARATE { ACT(103) }
    | T_SEQUENCE { ACT(103) }
    | T_SET { ACT(103) }
    | T_SIGN { ACT(103) }
    | T_SIZE { ACT(103) }
    | T_SORT { ACT(103) }
    | T_SORT_MERGE { ACT(103) }
    | T_SOURCE { ACT(103) }
    | T_SOURCE_COMPUTER { ACT(103) }
    | T_SPECIAL_NAMES { ACT(103) }
    | T_STANDARD { ACT(103) }
    | T_START { ACT(103) }
    | T_STATUS { ACT(103) }
    | T_STOP { ACT(103) }
    | T_STORE { ACT(103) }
    | T_STRING { ACT(103) }
    | T_SUB_QUEUE_1 { ACT(103) }
    | T_SUB_QUEUE_2 { ACT(103) }
    | T_SUB_QUEUE_3 { ACT(103) }
    | T_SUBRANGE { ACT(103) }
    | T_SUBSCHEMA_NAME { ACT(103) }
    | T_SUBTRACT { ACT(103) }
    | T_SUM { ACT(103) }
    | T_SUPPRESS { ACT(103) }
    | T_SYMBOLIC { ACT(103) }
    | T_SYNCHRONIZED { ACT(103) }
    | T_TABLE { ACT(103) }
    | T_TALLYING { ACT(103) }
    | T_TAPE { ACT(103) }
    | T_TERMINAL { ACT(103) }
    | T_TERMINATE { ACT(103) }
    | T_TEST { ACT(103) }
    | T_TEXT { ACT(103) }
    | T_THEN { ACT(103) }
    | T_THROUGH { ACT(103) }
    | T_TIME { ACT(103) }
    | T_TIMES { ACT(103) }
    | T_TO { ACT(103) }
    | T_TOP { ACT(103) }
    | T_TOTALED { ACT(103) }
    | T_TOTALING { ACT(103) }
    | T_TRAILING { ACT(103) }
    | T_TRANSACTION { ACT(103) }
    | T_TRANSFORM { ACT(103) }
    | T_TRUE { ACT(103) }
    | T_TYPE { ACT(103) }
    | T_UNLOCK { ACT(103) }
    | T_UNSTRING { ACT(103) }
    | T_UNTIL { ACT(103) }
    | T_UP { ACT(103) }
    | T_UPON { ACT(103) }
    | T_USAGE { ACT(103) }
    | T_USE { ACT(103) }
    | T_USING { ACT(103) }
    | T_VALUE { ACT(103) }
    | T_VARYING { ACT(103) }
    | T_WHEN { ACT(103) }
    | T_WITH { ACT(103) }
    | T_WITHIN { ACT(103) }
    | T_WORDS { ACT(103) }
    | T_WORKING_STORAGE { ACT(103) }
    | T_WRITE { ACT(103) }
    | T_WRITE_ONLY { ACT(103) }
    | T_ZERO { ACT(103) }
    | T_SPACE { ACT(103) }
    | T_HIGH_VALUE { ACT(103) }
    | T_LOW_VALUE { ACT(103) }
    | T_THAN { ACT(103) }
    | T_ANGLE { ACT(103) }
    | T_AUTOMATIC { ACT(103) }
    | T_BASED { ACT(103) }
    | T_BASED_STORAGE { ACT(103) }
    | T_CPI { ACT(103) }
    | T_DEGREES { ACT(103) }
    | T_EXCLUSIVE { ACT(103) }
    | T_FONT { ACT(103) }
    | T_FORM { ACT(103) }
    | T_MANUAL { ACT(103) }
    | T_MOCS { ACT(103) }
    | T_PADDING { ACT(103) }
    | T_PITCH { ACT(103) }
    | T_POINT { ACT(103) }
    | T_SCREEN { ACT(103) }
    | T_SOCS { ACT(103) }
    | T_STANDARD_1 { ACT(103) }
    | T_OTHER { ACT(103) }
    | T_QUOTE { ACT(103) }
    | T_RECORDS { ACT(103) }
    | T_STANDARD_2 { ACT(103) }
    | T_REMARKS { ACT(103) }
    | T_Figurative_NULL { ACT(103) }
    | T_AUTO { ACT(103) }
    | T_BACKGROUND_COLOR { ACT(103) }
    | T_BELL { ACT(103) }
    | T_BLINK { ACT(103) }
    | T_CRT { ACT(103) }
    | T_CURSOR { ACT(103) }
    | T_END_ACCEPT { ACT(103) }
    | T_END_DISPLAY { ACT(103) }
    | T_EOL { ACT(103) }
    | T_EOS { ACT(103) }
    | T_FOREGROUND_COLOR { ACT(103) }
    | T_FULL { ACT(103) }
    | T_HIGHLIGHT { ACT(103) }
    | T_LOWLIGHT { ACT(103) }
    | T_REQUIRED { ACT(103) }
    | T_REVERSE_VIDEO { ACT(103) }
    | T_SECURE { ACT(103) }
    | T_UNDERLINE { ACT(103) }
    | T_DCSQL { ACT(103) }
    | T_INCLUDE { ACT(103) }
    | T_SQL { ACT(103) }
    | T_EXEC { ACT(103) }
    | T_END_EXEC { ACT(103) }
    | T_Start_for { ACT(103) }
    | T_FILE_token { ACT(103) }
    | T_Numeric_Constants { ACT(103) }
    | T_String_constant { ACT(103) }
    | T_Sql_stmt_string { ACT(103) }
    | T_NOT_GT { ACT(103) }
    | T_NOT_LT { ACT(103) }
    | T_NOT_EQ { ACT(103) }
    | T_EQ { ACT(103) }
    | T_GT { ACT(103) }
    | T_G_EQ { ACT(103) }
    | T_LT { ACT(103) }
    | T_L_EQ { ACT(103) }
    | T_NOT_POSITIVE { ACT(103) }
    | T_NOT_NEGATIVE { ACT(103) }
    | T_NOT_ZERO { ACT(103) }
    | T_NOT_NUMERIC { ACT(103) }
    | T_NOT_ALPHABETIC { ACT(103) }
    | T_NOT_ALPHABETIC_LO { ACT(103) }
    | T_NOT_ALPHABETIC_UP { ACT(103) }
    | T_NOT_BOOLEAN { ACT(103) }
    | T_NOT_KANJI { ACT(103) }
    | T_NOT_DBCS { ACT(103) }
    | T_ON_SIZE_ERROR { ACT(103) }
    | T_NOT_ON_SIZE_ERROR { ACT(103) }
    | T_NOT_OVERFLOW { ACT(103) }
    | T_NOT_EXCEPTION { ACT(103) }
    | T_NOT_INVALID { ACT(103) }
    | T_NOT_END { ACT(103) }
    | T_NOT_EOP { ACT(103) }
    | T_Add { ACT(103) }
    | T_Sub { ACT(103) }
    | T_Mul { ACT(103) }
    | T_Div { ACT(103) }
    | T_Exp { ACT(103) }
    | T_Lp { ACT(103) }
    | T_ArrLp { ACT(103) }
    | T_RefLp { ACT(103) }
    | T_Rp { ACT(103) }
    | T_Symbol { ACT(103) }
    | T_Pict_string { ACT(103) }
    | T_Comment_term { ACT(103) }
    | T_Collon { ACT(103) }
    | T_Begin_e { ACT(103) }
    | T_End_e { ACT(103) }
    | T_Character_type { ACT(103) }
    | T_Arw { ACT(103) }
    | T_BeginId { ACT(103) }
    | T_EndId { ACT(103) }
    | T_BeginCond { ACT(103) }
    | T_EndCond { ACT(103) }
    | T_BeginNumeric { ACT(103) }
    | T_EndNumeric { ACT(103) }
    | T_BeginTop { ACT(103) }
    | T_EndTop { ACT(103) }
    | T_FileTop { ACT(103) }
    | T_Identifier_header { ACT(103) }
    | T_Condition { ACT(103) }
    | T_InnerFunc_header { ACT(103) }
    | T_ABSOLUTE { ACT(103) }
    | T_ADA { ACT(103) }
    | T_ALLOCATE { ACT(103) }
    | T_AS { ACT(103) }
    | T_ASC { ACT(103) }
    | T_ASSERTION { ACT(103) }
    | T_AUTHORIZATION { ACT(103) }
    | T_AVG { ACT(103) }
    | T_BEGIN { ACT(103) }
    | T_BETWEEN { ACT(103) }
    | T_C { ACT(103) }
    | T_CASCADE { ACT(103) }
    | T_CASE { ACT(103) }
    | T_CAST { ACT(103) }
    | T_S_CHAR { ACT(103) }
    | T_CHECK { ACT(103) }
    | T_COALESCE { ACT(103) }
    | T_COBOL { ACT(103) }
    | T_COLUMN_NAME { ACT(103) }
    | T_COLUMN_NUMBER { ACT(103) }
    | T_COMMAND_FUNCTION { ACT(103) }
    | T_COMMIT { ACT(103) }
    | T_COMPLETION { ACT(103) }
    | T_CONSISTENCY { ACT(103) }
    | T_CONSTRAINT { ACT(103) }
    | T_CONSTRAINT_NAME { ACT(103) }
    | T_CONSTRAINT_SCHEMA { ACT(103) }
    | T_CONSTRAINTS { ACT(103) }
    | T_CREATE { ACT(103) }
    | T_CURRENT_UTC { ACT(103) }
    | T_CURSOR_NAME { ACT(103) }
    | T_DATETIME { ACT(103) }
    | T_DEALLOCATE { ACT(103) }
    | T_DEC { ACT(103) }
    | T_DECIMAL { ACT(103) }
    | T_DECLARE { ACT(103) }
    | T_DEFAULT { ACT(103) }
    | T_DESC { ACT(103) }
    | T_DESCRIBE { ACT(103) }
    | T_DESCRIPTOR { ACT(103) }
    | T_DISPLACEMENT { ACT(103) }
    | T_DISTINCT { ACT(103) }
    | T_DOMAIN { ACT(103) }
    | T_DOUBLE { ACT(103) }
    | T_DROP { ACT(103) }
    | T_DYNAMIC_FUNCTION { ACT(103) }
    | T_S_END_EXEC { ACT(103) }
    | T_ESCAPE { ACT(103) }
    | T_EXCEPT { ACT(103) }
    | T_S_EXEC { ACT(103) }
    | T_EXECUTE { ACT(103) }
    | T_EXISTS { ACT(103) }
    | T_EXTRACT { ACT(103) }
    | T_FETCH { ACT(103) }
    | T_FLOAT { ACT(103) }
    | T_FOREIGN { ACT(103) }
    | T_FORTRAN { ACT(103) }
    | T_FOUND { ACT(103) }
    | T_FRACTION { ACT(103) }
    | T_GOTO { ACT(103) }
    | T_GRANT { ACT(103) }
    | T_HAVING { ACT(103) }
    | T_HOUR { ACT(103) }
    | T_IMMEDIATE { ACT(103) }
    | T_INDICATOR { ACT(103) }
    | T_INNER { ACT(103) }
    | T_INSERT { ACT(103) }
    | T_S_INT { ACT(103) }
    | T_INTEGER { ACT(103) }
    | T_INTERSECT { ACT(103) }
    | T_INTERVAL { ACT(103) }
    | T_JOIN { ACT(103) }
    | T_LANGUAGE { ACT(103) }
    | T_LEVEL { ACT(103) }
    | T_LIKE { ACT(103) }
    | T_LOCAL { ACT(103) }
    | T_MATCH { ACT(103) }
    | T_MAX { ACT(103) }
    | T_MIN { ACT(103) }
    | T_MINUTE { ACT(103) }
    | T_MODULE { ACT(103) }
    | T_MONTH { ACT(103) }
    | T_N { ACT(103) }
    | T_NATURAL { ACT(103) }
    | T_NCHAR { ACT(103) }
    | T_S_NONE { ACT(103) }
    | T_S_NULL { ACT(103) }
    | T_NULLIF { ACT(103) }
    | T_OCCURRENCE_NUMBER { ACT(103) }
    | T_OCCURRENCE_ORDER { ACT(103) }
    | T_ONLY { ACT(103) }
    | T_OPTION { ACT(103) }
    | T_OUTER { ACT(103) }
    | T_OVERLAPS { ACT(103) }
    | T_PARTIAL { ACT(103) }
    | T_PASCAL { ACT(103) }
    | T_PLI { ACT(103) }
    | T_PRECISION { ACT(103) }
    | T_PREPARE { ACT(103) }
    | T_PRESERVE { ACT(103) }
    | T_PRIMARY { ACT(103) }
    | T_PRIVILEGES { ACT(103) }
    | T_PUBLIC { ACT(103) }
    | T_REAL { ACT(103) }
    | T_RETURNED_SQLSTATE { ACT(103) }
    | T_REVOKE { ACT(103) }
    | T_ROLLBACK { ACT(103) }
    | T_ROWS { ACT(103) }
    | T_SCHEMA { ACT(103) }
    | T_SCHEMA_NAME { ACT(103) }
    | T_SCROLL { ACT(103) }
    | T_SECOND { ACT(103) }
    | T_SENSITIVE { ACT(103) }
    | T_SMALLINT { ACT(103) }
    | T_SOME { ACT(103) }
    | T_S_SQL { ACT(103) }
    | T_SQLCODE { ACT(103) }
    | T_SQLD { ACT(103) }
    | T_SQLDATA { ACT(103) }
    | T_SQLDESCRIPTOR { ACT(103) }
    | T_SQLDIAGNOSTICS { ACT(103) }
    | T_SQLERROR { ACT(103) }
    | T_SQLIND { ACT(103) }
    | T_SQLLEN { ACT(103) }
    | T_SQLNAME { ACT(103) }
    | T_SQLNULLABLE { ACT(103) }
    | T_SQLPRECISION { ACT(103) }
    | T_SQLSCALE { ACT(103) }
    | T_SQLSTATE { ACT(103) }
    | T_SQLTYPE { ACT(103) }
    | T_SUBSTRING { ACT(103) }
    | T_SYSTEM { ACT(103) }
    | T_TABLE_NAME { ACT(103) }
    | T_TEMPORARY { ACT(103) }
    | T_TIMESTAMP { ACT(103) }
    | T_UNION { ACT(103) }
    | T_UNIQUE { ACT(103) }
    | T_UPDATE { ACT(103) }
    | T_USER { ACT(103) }
    | T_VALUES { ACT(103) }
    | T_VARCHAR { ACT(103) }
    | T_VIEW { ACT(103) }
    | T_WHENEVER { ACT(103) }
    | T_WHERE { ACT(103) }
    | T_WORK { ACT(103) }
    | T_YEAR { ACT(103) }
    | T_ZONE { ACT(103) }
    | T_Comma { ACT(103) }
    | T_Question { ACT(103) }
    | T_CONNECTION { ACT(103) }
    | T_RELATIVE T_KEY { ACT(104) }
    | T_ORGANIZATION T_IS { ACT(104) }
    | T_SYMBOLIC T_DESTINATION { ACT(104) }
    | T_SYMBOLIC T_DESTINATION T_IS { ACT(125) }
    | T_FORMAT T_IS { ACT(104) }
    ;

env_items
    : computer_paragraph { ACT(33) }
    | env_items computer_paragraph { ACT(1) }
    ;

computer_paragraph
    : T_Par_h T_SOURCE_COMPUTER T_Period { ACT(126) }
    | T_Par_h T_SOURCE_COMPUTER T_Period source_words T_Period { ACT(127) }
    ;

source_words
    : T_Symbol { ACT(128) }
    | source_clause { ACT(33) }
    | source_words source_clause { ACT(1) }
    | source_words word { ACT(34) }
    | source_partial { ACT(32) }
    | source_words source_partial { ACT(34) }
    ;

computer_paragraph
    : T_Par_h T_OBJECT_COMPUTER T_Period { ACT(129) }
    | T_Par_h T_OBJECT_COMPUTER T_Period object_words T_Period { ACT(130) }
    ;

object_words
    : T_Symbol { ACT(128) }
    | object_clause { ACT(33) }
    | object_words object_clause { ACT(1) }
    | object_words word { ACT(34) }
    | object_partial { ACT(32) }
    | object_words object_partial { ACT(34) }
    ;

source_clause
    : T_DEBUGGING T_MODE { ACT(131) }
    | T_WITH T_DEBUGGING T_MODE { ACT(132) }
    ;

object_clause
    : T_MEMORY T_Numeric_Constants T_WORDS { ACT(133) }
    | T_MEMORY T_SIZE T_Numeric_Constants T_WORDS { ACT(134) }
    | T_MEMORY T_Numeric_Constants T_CHARACTERS { ACT(135) }
    | T_MEMORY T_SIZE T_Numeric_Constants T_CHARACTERS { ACT(136) }
    | T_MEMORY T_Numeric_Constants T_MODULES { ACT(137) }
    | T_MEMORY T_SIZE T_Numeric_Constants T_MODULES { ACT(138) }
    | T_SEGMENT_LIMIT T_Numeric_Constants { ACT(139) }
    | T_SEGMENT_LIMIT T_IS T_Numeric_Constants { ACT(140) }
    | T_SEQUENCE T_Symbol { ACT(141) }
    | T_SEQUENCE T_IS T_Symbol { ACT(142) }
    | T_SEQUENCE T_NATIVE { ACT(141) }
    | T_SEQUENCE T_IS T_NATIVE { ACT(142) }
    | T_COLLATING T_SEQUENCE T_Symbol { ACT(142) }
    | T_COLLATING T_SEQUENCE T_IS T_Symbol { ACT(143) }
    | T_COLLATING T_SEQUENCE T_NATIVE { ACT(142) }
    | T_COLLATING T_SEQUENCE T_IS T_NATIVE { ACT(143) }
    | T_PROGRAM T_COLLATING T_SEQUENCE T_Symbol { ACT(143) }
    | T_PROGRAM T_COLLATING T_SEQUENCE T_IS T_Symbol { ACT(144) }
    | T_PROGRAM T_COLLATING T_SEQUENCE T_NATIVE { ACT(143) }
    | T_PROGRAM T_COLLATING T_SEQUENCE T_IS T_NATIVE { ACT(144) }
    | T_PROGRAM T_SEQUENCE T_Symbol { ACT(142) }
    | T_PROGRAM T_SEQUENCE T_IS T_Symbol { ACT(143) }
    | T_PROGRAM T_SEQUENCE T_NATIVE { ACT(142) }
    | T_PROGRAM T_SEQUENCE T_IS T_NATIVE { ACT(143) }
    ;

env_items
    : io_control { ACT(33) }
    | env_items io_control { ACT(1) }
    ;

io_control
    : T_Par_h T_I_O_CONTROL T_Period { ACT(145) }
    | T_Par_h T_I_O_CONTROL T_Period io_items { ACT(146) }
    ;

io_items
    : io_words T_Period { ACT(147) }
    | io_items io_words T_Period { ACT(148) }
    ;

io_words
    : io_clause { ACT(33) }
    | io_words io_clause { ACT(1) }
    | io_words word { ACT(34) }
    | io_partial { ACT(32) }
    | io_words io_partial { ACT(34) }
    ;

rerun_head
    : T_RERUN T_Symbol { ACT(149) }
    | T_RERUN T_ON T_Symbol { ACT(150) }
    ;

io_clause
    : rerun_head T_EVERY T_REEL T_OF T_Symbol { ACT(151) }
    | rerun_head T_EVERY T_UNIT T_OF T_Symbol { ACT(151) }
    | rerun_head T_EVERY T_END T_REEL T_OF T_Symbol { ACT(152) }
    | rerun_head T_EVERY T_END T_UNIT T_OF T_Symbol { ACT(152) }
    | rerun_head T_EVERY T_END T_OF T_REEL T_OF T_Symbol { ACT(153) }
    | rerun_head T_EVERY T_END T_OF T_UNIT T_OF T_Symbol { ACT(153) }
    | rerun_head T_EVERY T_Numeric_Constants T_RECORDS T_OF T_Symbol { ACT(154) }
    | rerun_head T_EVERY T_Numeric_Constants T_RECORD T_OF T_Symbol { ACT(154) }
    | rerun_head T_EVERY T_Numeric_Constants T_Symbol { ACT(155) }
    | rerun_head T_EVERY T_Symbol { ACT(156) }
    | T_RERUN T_EVERY T_REEL T_OF T_Symbol { ACT(157) }
    | T_RERUN T_EVERY T_UNIT T_OF T_Symbol { ACT(157) }
    | T_RERUN T_EVERY T_END T_REEL T_OF T_Symbol { ACT(158) }
    | T_RERUN T_EVERY T_END T_UNIT T_OF T_Symbol { ACT(158) }
    | T_RERUN T_EVERY T_END T_OF T_REEL T_OF T_Symbol { ACT(159) }
    | T_RERUN T_EVERY T_END T_OF T_UNIT T_OF T_Symbol { ACT(159) }
    | T_RERUN T_EVERY T_Numeric_Constants T_RECORDS T_OF T_Symbol { ACT(160) }
    | T_RERUN T_EVERY T_Numeric_Constants T_RECORD T_OF T_Symbol { ACT(160) }
    | T_RERUN T_EVERY T_Numeric_Constants T_Symbol { ACT(161) }
    | T_RERUN T_EVERY T_Symbol { ACT(162) }
    ;

same_head
    : T_SAME T_FOR { ACT(104) }
    | T_SAME T_AREA { ACT(104) }
    | T_SAME T_AREA T_FOR { ACT(125) }
    | T_SAME T_RECORD { ACT(104) }
    | T_SAME T_RECORD T_FOR { ACT(125) }
    | T_SAME T_RECORD T_AREA { ACT(125) }
    | T_SAME T_RECORD T_AREA T_FOR { ACT(163) }
    | T_SAME T_SORT { ACT(104) }
    | T_SAME T_SORT T_FOR { ACT(125) }
    | T_SAME T_SORT T_AREA { ACT(125) }
    | T_SAME T_SORT T_AREA T_FOR { ACT(163) }
    | T_SAME T_SORT_MERGE { ACT(104) }
    | T_SAME T_SORT_MERGE T_FOR { ACT(125) }
    | T_SAME T_SORT_MERGE T_AREA { ACT(125) }
    | T_SAME T_SORT_MERGE T_AREA T_FOR { ACT(163) }
    ;

io_clause
    : T_SAME idents { ACT(164) }
    | same_head idents { ACT(165) }
    | T_MULTIPLE T_FILE_token tape_entries { ACT(166) }
    | T_MULTIPLE T_FILE_token T_TAPE tape_entries { ACT(167) }
    | T_MULTIPLE T_FILE_token T_CONTAINS tape_entries { ACT(167) }
    | T_MULTIPLE T_FILE_token T_TAPE T_CONTAINS tape_entries { ACT(168) }
    ;

tape_entries
    : tape_entry { ACT(169) }
    | tape_entries tape_entry { ACT(1) }
    ;

tape_entry
    : T_Symbol { ACT(170) }
    | T_Symbol T_POSITION T_Numeric_Constants { ACT(171) }
    ;

apply_files
    : T_Symbol { ACT(172) }
    | apply_files T_Symbol { ACT(173) }
    ;

apply_target
    : apply_files { ACT(9) }
    | T_ON apply_files { ACT(174) }
    ;

io_clause
    : T_APPLY T_WRITE_ONLY apply_target { ACT(175) }
    | T_APPLY T_WRITE_ONLY T_TO T_Symbol apply_target { ACT(176) }
    | T_APPLY T_RECORD_OVERFLOW apply_target { ACT(175) }
    | T_APPLY T_RECORD_OVERFLOW T_TO T_Symbol apply_target { ACT(176) }
    | T_APPLY T_CORE_INDEX apply_target { ACT(175) }
    | T_APPLY T_CORE_INDEX T_TO T_Symbol apply_target { ACT(176) }
    | T_APPLY T_REORG_CRITERIA apply_target { ACT(175) }
    | T_APPLY T_REORG_CRITERIA T_TO T_Symbol apply_target { ACT(176) }
    | T_APPLY T_MULTICON apply_target { ACT(177) }
    | T_APPLY T_SAVED_AREA apply_target { ACT(178) }
    | T_APPLY T_MULTICON { ACT(179) }
    ;

source_partial
    : T_WITH T_DEBUGGING { ACT(104) }
    ;

source_lead
    : T_DEBUGGING { ACT(103) }
    | T_WITH { ACT(103) }
    ;

source_words
    : source_lead { ACT(32) }
    ;

object_partial
    : T_COLLATING T_SEQUENCE { ACT(104) }
    | T_COLLATING T_SEQUENCE T_IS { ACT(125) }
    | T_MEMORY T_Numeric_Constants { ACT(104) }
    | T_MEMORY T_SIZE { ACT(104) }
    | T_MEMORY T_SIZE T_Numeric_Constants { ACT(125) }
    | T_PROGRAM T_COLLATING { ACT(104) }
    | T_PROGRAM T_COLLATING T_SEQUENCE { ACT(125) }
    | T_PROGRAM T_COLLATING T_SEQUENCE T_IS { ACT(163) }
    | T_PROGRAM T_SEQUENCE { ACT(104) }
    | T_PROGRAM T_SEQUENCE T_IS { ACT(125) }
    | T_SEGMENT_LIMIT T_IS { ACT(104) }
    | T_SEQUENCE T_IS { ACT(104) }
    ;

object_lead
    : T_COLLATING { ACT(103) }
    | T_MEMORY { ACT(103) }
    | T_PROGRAM { ACT(103) }
    | T_SEGMENT_LIMIT { ACT(103) }
    | T_SEQUENCE { ACT(103) }
    ;

object_words
    : object_lead { ACT(32) }
    ;

io_partial
    : T_APPLY T_CORE_INDEX { ACT(104) }
    | T_APPLY T_CORE_INDEX T_TO { ACT(125) }
    | T_APPLY T_CORE_INDEX T_TO T_Symbol { ACT(163) }
    | T_APPLY T_RECORD_OVERFLOW { ACT(104) }
    | T_APPLY T_RECORD_OVERFLOW T_TO { ACT(125) }
    | T_APPLY T_RECORD_OVERFLOW T_TO T_Symbol { ACT(163) }
    | T_APPLY T_REORG_CRITERIA { ACT(104) }
    | T_APPLY T_REORG_CRITERIA T_TO { ACT(125) }
    | T_APPLY T_REORG_CRITERIA T_TO T_Symbol { ACT(163) }
    | T_APPLY T_SAVED_AREA { ACT(104) }
    | T_APPLY T_WRITE_ONLY { ACT(104) }
    | T_APPLY T_WRITE_ONLY T_TO { ACT(125) }
    | T_APPLY T_WRITE_ONLY T_TO T_Symbol { ACT(163) }
    | T_MULTIPLE T_FILE_token { ACT(104) }
    | T_MULTIPLE T_FILE_token T_CONTAINS { ACT(125) }
    | T_MULTIPLE T_FILE_token T_TAPE { ACT(125) }
    | T_MULTIPLE T_FILE_token T_TAPE T_CONTAINS { ACT(163) }
    | T_RERUN T_EVERY { ACT(104) }
    | T_RERUN T_EVERY T_END { ACT(125) }
    | T_RERUN T_EVERY T_END T_OF { ACT(163) }
    | T_RERUN T_EVERY T_END T_OF T_REEL { ACT(180) }
    | T_RERUN T_EVERY T_END T_OF T_REEL T_OF { ACT(181) }
    | T_RERUN T_EVERY T_END T_OF T_UNIT { ACT(180) }
    | T_RERUN T_EVERY T_END T_OF T_UNIT T_OF { ACT(181) }
    | T_RERUN T_EVERY T_END T_REEL { ACT(163) }
    | T_RERUN T_EVERY T_END T_REEL T_OF { ACT(180) }
    | T_RERUN T_EVERY T_END T_UNIT { ACT(163) }
    | T_RERUN T_EVERY T_END T_UNIT T_OF { ACT(180) }
    | T_RERUN T_EVERY T_Numeric_Constants { ACT(125) }
    | T_RERUN T_EVERY T_Numeric_Constants T_RECORD { ACT(163) }
    | T_RERUN T_EVERY T_Numeric_Constants T_RECORD T_OF { ACT(180) }
    | T_RERUN T_EVERY T_Numeric_Constants T_RECORDS { ACT(163) }
    | T_RERUN T_EVERY T_Numeric_Constants T_RECORDS T_OF { ACT(180) }
    | T_RERUN T_EVERY T_REEL { ACT(125) }
    | T_RERUN T_EVERY T_REEL T_OF { ACT(163) }
    | T_RERUN T_EVERY T_UNIT { ACT(125) }
    | T_RERUN T_EVERY T_UNIT T_OF { ACT(163) }
    | rerun_head { ACT(182) }
    | rerun_head T_EVERY { ACT(183) }
    | rerun_head T_EVERY T_END { ACT(184) }
    | rerun_head T_EVERY T_END T_OF { ACT(185) }
    | rerun_head T_EVERY T_END T_OF T_REEL { ACT(186) }
    | rerun_head T_EVERY T_END T_OF T_REEL T_OF { ACT(187) }
    | rerun_head T_EVERY T_END T_OF T_UNIT { ACT(186) }
    | rerun_head T_EVERY T_END T_OF T_UNIT T_OF { ACT(187) }
    | rerun_head T_EVERY T_END T_REEL { ACT(185) }
    | rerun_head T_EVERY T_END T_REEL T_OF { ACT(186) }
    | rerun_head T_EVERY T_END T_UNIT { ACT(185) }
    | rerun_head T_EVERY T_END T_UNIT T_OF { ACT(186) }
    | rerun_head T_EVERY T_Numeric_Constants { ACT(184) }
    | rerun_head T_EVERY T_Numeric_Constants T_RECORD { ACT(185) }
    | rerun_head T_EVERY T_Numeric_Constants T_RECORD T_OF { ACT(186) }
    | rerun_head T_EVERY T_Numeric_Constants T_RECORDS { ACT(185) }
    | rerun_head T_EVERY T_Numeric_Constants T_RECORDS T_OF { ACT(186) }
    | rerun_head T_EVERY T_REEL { ACT(184) }
    | rerun_head T_EVERY T_REEL T_OF { ACT(185) }
    | rerun_head T_EVERY T_UNIT { ACT(184) }
    | rerun_head T_EVERY T_UNIT T_OF { ACT(185) }
    | same_head { ACT(182) }
    ;

io_lead
    : T_APPLY { ACT(103) }
    | T_MULTIPLE { ACT(103) }
    | T_RERUN { ACT(103) }
    | T_SAME { ACT(103) }
    ;

io_words
    : io_lead { ACT(32) }
    ;

env_items
    : subschema { ACT(33) }
    | env_items subschema { ACT(1) }
    ;

subschema
    : T_Par_h T_SUBSCHEMA_NAME T_Period T_Symbol T_Period { ACT(188) }
    | T_Par_h T_SUBSCHEMA_NAME T_Period T_Symbol subschema_option T_Period { ACT(189) }
    | T_Par_h T_SUBSCHEMA_NAME T_Period T_Symbol subschema_option words T_Period { ACT(190) }
    | T_Par_h T_SUBSCHEMA_NAME T_Period T_Symbol subschema_word T_Period { ACT(191) }
    | T_Par_h T_SUBSCHEMA_NAME T_Period T_Symbol subschema_word words T_Period { ACT(192) }
    ;

words_item
    : T_Par_h T_SUBSCHEMA_NAME T_Period { ACT(125) }
    ;

subschema_option
    : other_word { ACT(193) }
    ;

subschema_word
    : T_IS { ACT(103) }
    | T_NATIVE { ACT(103) }
    | T_OFF { ACT(103) }
    | T_ON { ACT(103) }
    | T_ZERO { ACT(103) }
    | T_SPACE { ACT(103) }
    | T_HIGH_VALUE { ACT(103) }
    | T_LOW_VALUE { ACT(103) }
    | T_STANDARD_1 { ACT(103) }
    | T_QUOTE { ACT(103) }
    | T_STANDARD_2 { ACT(103) }
    | T_Numeric_Constants { ACT(103) }
    | T_String_constant { ACT(103) }
    | T_Symbol { ACT(103) }
    ;

words_item
    : T_Par_h words T_Period { ACT(194) }
    | T_Par_h T_Period { ACT(104) }
    | T_Period { ACT(103) }
    | error T_Period { ACT(104) }
    ;

env_items
    : special_names { ACT(33) }
    | env_items special_names { ACT(1) }
    ;

special_names
    : special_words T_Period { ACT(195) }
    ;

special_words
    : special_item { ACT(9) }
    | word { ACT(32) }
    | special_words special_item { ACT(25) }
    | special_words word { ACT(34) }
    ;

special_item
    : special_clause { ACT(33) }
    ;

special_clause
    : T_SYMBOLIC T_CONSTANT constant_pairs { ACT(196) }
    | T_CURRENCY T_String_constant { ACT(197) }
    | T_CURRENCY T_IS T_String_constant { ACT(198) }
    | T_CURRENCY T_SIGN T_String_constant { ACT(198) }
    | T_CURRENCY T_SIGN T_IS T_String_constant { ACT(199) }
    | T_DECIMAL_POINT T_COMMA { ACT(200) }
    | T_DECIMAL_POINT T_IS T_COMMA { ACT(201) }
    | T_CLASS class_name class_values { ACT(202) }
    | T_SYMBOLIC symbolic_bodies { ACT(203) }
    | T_SYMBOLIC symbolic_bodies T_IN T_Symbol { ACT(204) }
    | T_ALPHABET T_Symbol alphabet { ACT(205) }
    | T_ALPHABET T_Symbol T_IS alphabet { ACT(206) }
    | named_clause { ACT(9) }
    | T_Symbol T_IS alphabet_list { ACT(207) }
    | T_CURSOR T_Symbol { ACT(208) }
    | T_CURSOR T_IS T_Symbol { ACT(209) }
    | T_CRT T_STATUS T_Symbol { ACT(210) }
    | T_CRT T_STATUS T_IS T_Symbol { ACT(211) }
    | T_POSITIONING T_UNIT T_Symbol cpi_value { ACT(212) }
    | T_POSITIONING T_UNIT T_Symbol T_IS cpi_value { ACT(213) }
    | T_PRINTING T_MODE printing_head { ACT(214) }
    | T_PRINTING T_MODE printing_head printing_list { ACT(215) }
    ;

printing_head
    : T_Symbol { ACT(216) }
    | T_Symbol T_IS { ACT(217) }
    | printing_head T_FOR T_ALL { ACT(218) }
    | printing_head T_FOR T_SOCS { ACT(218) }
    ;

printing_list
    : printing_body { ACT(33) }
    | printing_list printing_body { ACT(1) }
    ;

printing_body
    : T_SIZE point_value { ACT(219) }
    | T_IN T_SIZE point_value { ACT(220) }
    | T_PITCH cpi_value { ACT(219) }
    | T_AT T_PITCH cpi_value { ACT(220) }
    | T_FONT T_Symbol { ACT(221) }
    | T_WITH T_FONT T_Symbol { ACT(222) }
    | T_ANGLE degrees_value { ACT(219) }
    | T_AT T_ANGLE degrees_value { ACT(220) }
    | T_FORM T_Symbol { ACT(221) }
    | T_BY T_FORM T_Symbol { ACT(222) }
    ;

point_value
    : T_Numeric_Constants { ACT(17) }
    | T_Numeric_Constants T_POINT { ACT(223) }
    ;

cpi_value
    : T_Numeric_Constants { ACT(17) }
    | T_Numeric_Constants T_CPI { ACT(223) }
    ;

degrees_value
    : T_Numeric_Constants { ACT(17) }
    | T_Numeric_Constants T_DEGREES { ACT(223) }
    ;

alphabet
    : alphabet_kw { ACT(9) }
    | T_Symbol { ACT(17) }
    | alphabet_list { ACT(9) }
    ;

alphabet_kw
    : T_STANDARD_1 { ACT(17) }
    | T_STANDARD_2 { ACT(17) }
    | T_NATIVE { ACT(17) }
    ;

alphabet_list
    : alphabet_values { ACT(9) }
    ;

alphabet_values
    : alphabet_value { ACT(33) }
    | alphabet_values alphabet_value { ACT(1) }
    ;

alphabet_value
    : special_literal { ACT(224) }
    | special_literal T_THROUGH special_literal { ACT(225) }
    | special_literal also_values { ACT(226) }
    ;

named_clause
    : T_Symbol T_IS T_Symbol { ACT(227) }
    | T_Symbol T_IS mnemonic_keyword { ACT(228) }
    | T_Symbol status_phrases { ACT(229) }
    | T_Symbol T_IS T_Symbol status_phrases { ACT(230) }
    | T_Symbol T_IS alphabet_kw { ACT(207) }
    ;

status_phrases
    : status_phrase { ACT(231) }
    | status_phrase status_phrase { ACT(232) }
    ;

status_phrase
    : T_ON T_Symbol { ACT(233) }
    | T_ON T_STATUS T_Symbol { ACT(234) }
    | T_ON T_IS T_Symbol { ACT(234) }
    | T_ON T_STATUS T_IS T_Symbol { ACT(235) }
    | T_OFF T_Symbol { ACT(236) }
    | T_OFF T_STATUS T_Symbol { ACT(237) }
    | T_OFF T_IS T_Symbol { ACT(237) }
    | T_OFF T_STATUS T_IS T_Symbol { ACT(238) }
    ;

mnemonic_keyword
    : other_word { ACT(9) }
    | T_IS { ACT(17) }
    | T_ON { ACT(17) }
    | T_OFF { ACT(17) }
    ;

other_word
    : T_ACCEPT { ACT(17) }
    | T_ACCESS { ACT(17) }
    | T_ACTUAL { ACT(17) }
    | T_ADD { ACT(17) }
    | T_ADVANCING { ACT(17) }
    | T_AFTER { ACT(17) }
    | T_ALL { ACT(17) }
    | T_ALPHABET { ACT(17) }
    | T_ALPHABETIC { ACT(17) }
    | T_ALPHABETIC_LOWER { ACT(17) }
    | T_ALPHABETIC_UPPER { ACT(17) }
    | T_ALPHANUMERIC { ACT(17) }
    | T_ALPHANUMERIC_EDIT { ACT(17) }
    | T_ALSO { ACT(17) }
    | T_ALTER { ACT(17) }
    | T_ALTERNATE { ACT(17) }
    | T_AND { ACT(17) }
    | T_ANY { ACT(17) }
    | T_APPLY { ACT(17) }
    | T_AREA { ACT(17) }
    | T_ASCENDING { ACT(17) }
    | T_ASSIGN { ACT(17) }
    | T_AT { ACT(17) }
    | T_AUTHOR { ACT(17) }
    | T_BEFORE { ACT(17) }
    | T_BEGINNING { ACT(17) }
    | T_BINARY { ACT(17) }
    | T_BIT { ACT(17) }
    | T_BLANK { ACT(17) }
    | T_BLOCK { ACT(17) }
    | T_BOOLEAN { ACT(17) }
    | T_BOTTOM { ACT(17) }
    | T_BY { ACT(17) }
    | T_CALL { ACT(17) }
    | T_CANCEL { ACT(17) }
    | T_CD { ACT(17) }
    | T_CF { ACT(17) }
    | T_CH { ACT(17) }
    | T_CHARACTER { ACT(17) }
    | T_CHARACTERS { ACT(17) }
    | T_CLASS { ACT(17) }
    | T_CLOSE { ACT(17) }
    | T_CODE { ACT(17) }
    | T_CODE_SET { ACT(17) }
    | T_COLLATING { ACT(17) }
    | T_COLUMN { ACT(17) }
    | T_COMMA { ACT(17) }
    | T_COMMON { ACT(17) }
    | T_COMMUNICATION { ACT(17) }
    | T_COMP { ACT(17) }
    | T_COMPUTE { ACT(17) }
    | T_COMP_1 { ACT(17) }
    | T_COMP_2 { ACT(17) }
    | T_COMP_3 { ACT(17) }
    | T_COMP_4 { ACT(17) }
    | T_COMP_5 { ACT(17) }
    | T_CONFIGURATION { ACT(17) }
    | T_CONNECT { ACT(17) }
    | T_CONSTANT { ACT(17) }
    | T_CONTAINS { ACT(17) }
    | T_CONTENT { ACT(17) }
    | T_CONTINUE { ACT(17) }
    | T_CONTROL { ACT(17) }
    | T_CONVERTING { ACT(17) }
    | T_CORE_INDEX { ACT(17) }
    | T_CORRESPONDING { ACT(17) }
    | T_COUNT { ACT(17) }
    | T_CRP { ACT(17) }
    | T_CURRENCY { ACT(17) }
    | T_CURRENT { ACT(17) }
    | T_DATA { ACT(17) }
    | T_DATE { ACT(17) }
    | T_DATE_COMPILED { ACT(17) }
    | T_DATE_WRITTEN { ACT(17) }
    | T_DAY { ACT(17) }
    | T_DAY_OF_WEEK { ACT(17) }
    | T_DBCS { ACT(17) }
    | T_DB_EXCEPTION { ACT(17) }
    | T_DE { ACT(17) }
    | T_DEAD_LOCK { ACT(17) }
    | T_DEBUGGING { ACT(17) }
    | T_DECIMAL_POINT { ACT(17) }
    | T_DECLARATIVES { ACT(17) }
    | T_DELETE { ACT(17) }
    | T_DELIMITED { ACT(17) }
    | T_DELIMITER { ACT(17) }
    | T_DEPENDING { ACT(17) }
    | T_DESCENDING { ACT(17) }
    | T_DESTINATION { ACT(17) }
    | T_DESTINATION_1 { ACT(17) }
    | T_DESTINATION_2 { ACT(17) }
    | T_DESTINATION_3 { ACT(17) }
    | T_DETAIL { ACT(17) }
    | T_DISABLE { ACT(17) }
    | T_DISCONNECT { ACT(17) }
    | T_DISP { ACT(17) }
    | T_DISPLAY { ACT(17) }
    | T_DIVIDE { ACT(17) }
    | T_DIVISION { ACT(17) }
    | T_DOWN { ACT(17) }
    | T_DUPLICATE { ACT(17) }
    | T_DUPLICATES { ACT(17) }
    | T_DYNAMIC { ACT(17) }
    | T_EGCS { ACT(17) }
    | T_EGI { ACT(17) }
    | T_ELSE { ACT(17) }
    | T_EMI { ACT(17) }
    | T_ENABLE { ACT(17) }
    | T_END { ACT(17) }
    | T_ENDING { ACT(17) }
    | T_END_ADD { ACT(17) }
    | T_END_CALL { ACT(17) }
    | T_END_COMPUTE { ACT(17) }
    | T_END_DELETE { ACT(17) }
    | T_END_DIVIDE { ACT(17) }
    | T_END_EVALUATE { ACT(17) }
    | T_END_IF { ACT(17) }
    | T_END_MULTIPLY { ACT(17) }
    | T_END_PERFORM { ACT(17) }
    | T_END_PROGRAM { ACT(17) }
    | T_END_READ { ACT(17) }
    | T_END_RECEIVE { ACT(17) }
    | T_END_RETURN { ACT(17) }
    | T_END_REWRITE { ACT(17) }
    | T_END_SEARCH { ACT(17) }
    | T_END_START { ACT(17) }
    | T_END_STRING { ACT(17) }
    | T_END_SUBTRACT { ACT(17) }
    | T_END_UNSTRING { ACT(17) }
    | T_END_WRITE { ACT(17) }
    | T_ENTER { ACT(17) }
    | T_ENTRY { ACT(17) }
    | T_ENVIRONMENT { ACT(17) }
    | T_EOP { ACT(17) }
    | T_ERASE { ACT(17) }
    | T_ERROR { ACT(17) }
    | T_ESI { ACT(17) }
    | T_EVALUATE { ACT(17) }
    | T_EVERY { ACT(17) }
    | T_EXAMINE { ACT(17) }
    | T_EXCEPTION { ACT(17) }
    | T_EXIT { ACT(17) }
    | T_EXOR { ACT(17) }
    | T_EXTEND { ACT(17) }
    | T_EXTERNAL { ACT(17) }
    | T_FALSE { ACT(17) }
    | T_FD { ACT(17) }
    | T_FILE_CONTROL { ACT(17) }
    | T_FILLER { ACT(17) }
    | T_FINAL { ACT(17) }
    | T_FIND { ACT(17) }
    | T_FINISH { ACT(17) }
    | T_FIRST { ACT(17) }
    | T_FOOTING { ACT(17) }
    | T_FOR { ACT(17) }
    | T_FORMAT { ACT(17) }
    | T_FORMATTED { ACT(17) }
    | T_FROM { ACT(17) }
    | T_FUNCTION { ACT(17) }
    | T_GENERATE { ACT(17) }
    | T_GET { ACT(17) }
    | T_GIVING { ACT(17) }
    | T_GLOBAL { ACT(17) }
    | T_GO { ACT(17) }
    | T_GOBACK { ACT(17) }
    | T_GROBAL { ACT(17) }
    | T_GROUP { ACT(17) }
    | T_HEADING { ACT(17) }
    | T_IDENTIFICATION { ACT(17) }
    | T_IF { ACT(17) }
    | T_IN { ACT(17) }
    | T_INDEX { ACT(17) }
    | T_INDEXED { ACT(17) }
    | T_INDICATE { ACT(17) }
    | T_INITIAL { ACT(17) }
    | T_INITIALIZE { ACT(17) }
    | T_INITIATE { ACT(17) }
    | T_INPUT { ACT(17) }
    | T_INPUT_OUTPUT { ACT(17) }
    | T_INSPECT { ACT(17) }
    | T_INSTALLATION { ACT(17) }
    | T_INTO { ACT(17) }
    | T_INVALID { ACT(17) }
    | T_I_O { ACT(17) }
    | T_I_O_CONTROL { ACT(17) }
    | T_JUSTIFIED { ACT(17) }
    | T_KANJI { ACT(17) }
    | T_KEY { ACT(17) }
    | T_LABEL { ACT(17) }
    | T_LAST { ACT(17) }
    | T_LEADING { ACT(17) }
    | T_LEAVE { ACT(17) }
    | T_LEFT { ACT(17) }
    | T_LENGTH { ACT(17) }
    | T_LIMIT { ACT(17) }
    | T_LINAGE { ACT(17) }
    | T_LINE { ACT(17) }
    | T_LINKAGE { ACT(17) }
    | T_LOCK { ACT(17) }
    | T_MEMORY { ACT(17) }
    | T_MERGE { ACT(17) }
    | T_MESSAGE { ACT(17) }
    | T_MODE { ACT(17) }
    | T_MODE_1 { ACT(17) }
    | T_MODE_2 { ACT(17) }
    | T_MODE_3 { ACT(17) }
    | T_MODIFY { ACT(17) }
    | T_MODULES { ACT(17) }
    | T_MOVE { ACT(17) }
    | T_MULTICON { ACT(17) }
    | T_MULTIPLE { ACT(17) }
    | T_MULTIPLY { ACT(17) }
    | T_NATIONAL { ACT(17) }
    | T_NATIONAL_EDITED { ACT(17) }
    | T_NEGATIVE { ACT(17) }
    | T_NEXT { ACT(17) }
    | T_NO { ACT(17) }
    | T_NOMINAL { ACT(17) }
    | T_NOT { ACT(17) }
    | T_NOTE { ACT(17) }
    | T_NUMBER { ACT(17) }
    | T_NUMERIC { ACT(17) }
    | T_NUMERIC_EDITED { ACT(17) }
    | T_OBJECT_COMPUTER { ACT(17) }
    | T_OCCURS { ACT(17) }
    | T_OF { ACT(17) }
    | T_OMITTED { ACT(17) }
    | T_OPEN { ACT(17) }
    | T_OPTIONAL { ACT(17) }
    | T_OR { ACT(17) }
    | T_ORDER { ACT(17) }
    | T_ORGANIZATION { ACT(17) }
    | T_OUTPUT { ACT(17) }
    | T_OVERFLOW { ACT(17) }
    | T_OWNER { ACT(17) }
    | T_PACKED_DECIMAL { ACT(17) }
    | T_PAGE { ACT(17) }
    | T_PASSWORD { ACT(17) }
    | T_PERFORM { ACT(17) }
    | T_PF { ACT(17) }
    | T_PH { ACT(17) }
    | T_PICTURE { ACT(17) }
    | T_PLUS { ACT(17) }
    | T_POINTER { ACT(17) }
    | T_POSITION { ACT(17) }
    | T_POSITIONING { ACT(17) }
    | T_POSITIVE { ACT(17) }
    | T_PRINTING { ACT(17) }
    | T_PRIOR { ACT(17) }
    | T_PROCEDURE { ACT(17) }
    | T_PROCEDURES { ACT(17) }
    | T_PROCEED { ACT(17) }
    | T_PROCESSING { ACT(17) }
    | T_PROGRAM { ACT(17) }
    | T_PROGRAM_ID { ACT(17) }
    | T_PURGE { ACT(17) }
    | T_QUEUE { ACT(17) }
    | T_RANDOM { ACT(17) }
    | T_RANGE { ACT(17) }
    | T_RD { ACT(17) }
    | T_READ { ACT(17) }
    | T_READY { ACT(17) }
    | T_RECEIVE { ACT(17) }
    | T_RECORD { ACT(17) }
    | T_RECORDING { ACT(17) }
    | T_RECORD_OVERFLOW { ACT(17) }
    | T_REDEFINES { ACT(17) }
    | T_REEL { ACT(17) }
    | T_REFERENCE { ACT(17) }
    | T_REFERENCES { ACT(17) }
    | T_RELATIVE { ACT(17) }
    | T_RELEASE { ACT(17) }
    | T_REMAINDER { ACT(17) }
    | T_REMOVAL { ACT(17) }
    | T_RENAMES { ACT(17) }
    | T_REORG_CRITERIA { ACT(17) }
    | T_REPLACING { ACT(17) }
    | T_REPORT { ACT(17) }
    | T_REPORTING { ACT(17) }
    | T_REREAD { ACT(17) }
    | T_RERUN { ACT(17) }
    | T_RESERVE { ACT(17) }
    | T_RESET { ACT(17) }
    | T_RETURN { ACT(17) }
    | T_REVERSED { ACT(17) }
    | T_REWIND { ACT(17) }
    | T_REWRITE { ACT(17) }
    | T_RF { ACT(17) }
    | T_RH { ACT(17) }
    | T_RIGHT { ACT(17) }
    | T_ROUNDED { ACT(17) }
    | T_RUN { ACT(17) }
    | T_SAME { ACT(17) }
    | T_SAVED_AREA { ACT(17) }
    | T_SD { ACT(17) }
    | T_SEARCH { ACT(17) }
    | T_SECTION { ACT(17) }
    | T_SECURITY { ACT(17) }
    | T_SEGMENT { ACT(17) }
    | T_SEGMENT_LIMIT { ACT(17) }
    | T_SELECT { ACT(17) }
    | T_SELECTED { ACT(17) }
    | T_SELECTIVE { ACT(17) }
    | T_SEND { ACT(17) }
    | T_SENTENCE { ACT(17) }
    | T_SEPARATE { ACT(17) }
    | T_SEQUENCE { ACT(17) }
    | T_SEQUENTIAL { ACT(17) }
    | T_SESSION { ACT(17) }
    | T_SET { ACT(17) }
    | T_SIGN { ACT(17) }
    | T_SIZE { ACT(17) }
    | T_SORT { ACT(17) }
    | T_SORT_MERGE { ACT(17) }
    | T_SOURCE { ACT(17) }
    | T_SOURCE_COMPUTER { ACT(17) }
    | T_SPECIAL_NAMES { ACT(17) }
    | T_STANDARD { ACT(17) }
    | T_START { ACT(17) }
    | T_STATUS { ACT(17) }
    | T_STOP { ACT(17) }
    | T_STORE { ACT(17) }
    | T_STRING { ACT(17) }
    | T_SUB_QUEUE_1 { ACT(17) }
    | T_SUB_QUEUE_2 { ACT(17) }
    | T_SUB_QUEUE_3 { ACT(17) }
    | T_SUBRANGE { ACT(17) }
    | T_SUBSCHEMA_NAME { ACT(17) }
    | T_SUBTRACT { ACT(17) }
    | T_SUM { ACT(17) }
    | T_SUPPRESS { ACT(17) }
    | T_SYMBOLIC { ACT(17) }
    | T_SYNCHRONIZED { ACT(17) }
    | T_TABLE { ACT(17) }
    | T_TALLYING { ACT(17) }
    | T_TAPE { ACT(17) }
    | T_TERMINAL { ACT(17) }
    | T_TERMINATE { ACT(17) }
    | T_TEST { ACT(17) }
    | T_TEXT { ACT(17) }
    | T_THEN { ACT(17) }
    | T_THROUGH { ACT(17) }
    | T_TIME { ACT(17) }
    | T_TIMES { ACT(17) }
    | T_TO { ACT(17) }
    | T_TOP { ACT(17) }
    | T_TOTALED { ACT(17) }
    | T_TOTALING { ACT(17) }
    | T_TRAILING { ACT(17) }
    | T_TRANSACTION { ACT(17) }
    | T_TRANSFORM { ACT(17) }
    | T_TRUE { ACT(17) }
    | T_TYPE { ACT(17) }
    | T_UNIT { ACT(17) }
    | T_UNLOCK { ACT(17) }
    | T_UNSTRING { ACT(17) }
    | T_UNTIL { ACT(17) }
    | T_UP { ACT(17) }
    | T_UPON { ACT(17) }
    | T_USAGE { ACT(17) }
    | T_USE { ACT(17) }
    | T_USING { ACT(17) }
    | T_VALUE { ACT(17) }
    | T_VARYING { ACT(17) }
    | T_WHEN { ACT(17) }
    | T_WITH { ACT(17) }
    | T_WITHIN { ACT(17) }
    | T_WORDS { ACT(17) }
    | T_WORKING_STORAGE { ACT(17) }
    | T_WRITE { ACT(17) }
    | T_WRITE_ONLY { ACT(17) }
    | T_THAN { ACT(17) }
    | T_ANGLE { ACT(17) }
    | T_AUTOMATIC { ACT(17) }
    | T_BASED { ACT(17) }
    | T_BASED_STORAGE { ACT(17) }
    | T_CPI { ACT(17) }
    | T_DEGREES { ACT(17) }
    | T_EXCLUSIVE { ACT(17) }
    | T_FONT { ACT(17) }
    | T_FORM { ACT(17) }
    | T_MANUAL { ACT(17) }
    | T_MOCS { ACT(17) }
    | T_PADDING { ACT(17) }
    | T_PITCH { ACT(17) }
    | T_POINT { ACT(17) }
    | T_SCREEN { ACT(17) }
    | T_SOCS { ACT(17) }
    | T_TRACK_LIMIT { ACT(17) }
    | T_TRACK { ACT(17) }
    | T_OTHER { ACT(17) }
    | T_RECORDS { ACT(17) }
    | T_REMARKS { ACT(17) }
    | T_Figurative_NULL { ACT(17) }
    | T_AUTO { ACT(17) }
    | T_BACKGROUND_COLOR { ACT(17) }
    | T_BELL { ACT(17) }
    | T_BLINK { ACT(17) }
    | T_CRT { ACT(17) }
    | T_CURSOR { ACT(17) }
    | T_END_ACCEPT { ACT(17) }
    | T_END_DISPLAY { ACT(17) }
    | T_EOL { ACT(17) }
    | T_EOS { ACT(17) }
    | T_FOREGROUND_COLOR { ACT(17) }
    | T_FULL { ACT(17) }
    | T_HIGHLIGHT { ACT(17) }
    | T_LOWLIGHT { ACT(17) }
    | T_REQUIRED { ACT(17) }
    | T_REVERSE_VIDEO { ACT(17) }
    | T_SECURE { ACT(17) }
    | T_UNDERLINE { ACT(17) }
    | T_DCSQL { ACT(17) }
    | T_INCLUDE { ACT(17) }
    | T_SQL { ACT(17) }
    | T_EXEC { ACT(17) }
    | T_END_EXEC { ACT(17) }
    | T_Start_for { ACT(17) }
    | T_FILE_token { ACT(17) }
    | T_Sql_stmt_string { ACT(17) }
    | T_NOT_GT { ACT(17) }
    | T_NOT_LT { ACT(17) }
    | T_NOT_EQ { ACT(17) }
    | T_EQ { ACT(17) }
    | T_GT { ACT(17) }
    | T_G_EQ { ACT(17) }
    | T_LT { ACT(17) }
    | T_L_EQ { ACT(17) }
    | T_NOT_POSITIVE { ACT(17) }
    | T_NOT_NEGATIVE { ACT(17) }
    | T_NOT_ZERO { ACT(17) }
    | T_NOT_NUMERIC { ACT(17) }
    | T_NOT_ALPHABETIC { ACT(17) }
    | T_NOT_ALPHABETIC_LO { ACT(17) }
    | T_NOT_ALPHABETIC_UP { ACT(17) }
    | T_NOT_BOOLEAN { ACT(17) }
    | T_NOT_KANJI { ACT(17) }
    | T_NOT_DBCS { ACT(17) }
    | T_ON_SIZE_ERROR { ACT(17) }
    | T_NOT_ON_SIZE_ERROR { ACT(17) }
    | T_NOT_OVERFLOW { ACT(17) }
    | T_NOT_EXCEPTION { ACT(17) }
    | T_NOT_INVALID { ACT(17) }
    | T_NOT_END { ACT(17) }
    | T_NOT_EOP { ACT(17) }
    | T_Add { ACT(17) }
    | T_Sub { ACT(17) }
    | T_Mul { ACT(17) }
    | T_Div { ACT(17) }
    | T_Exp { ACT(17) }
    | T_Lp { ACT(17) }
    | T_ArrLp { ACT(17) }
    | T_RefLp { ACT(17) }
    | T_Rp { ACT(17) }
    | T_Pict_string { ACT(17) }
    | T_Comment_term { ACT(17) }
    | T_Collon { ACT(17) }
    | T_Begin_e { ACT(17) }
    | T_End_e { ACT(17) }
    | T_Character_type { ACT(17) }
    | T_Arw { ACT(17) }
    | T_BeginId { ACT(17) }
    | T_EndId { ACT(17) }
    | T_BeginCond { ACT(17) }
    | T_EndCond { ACT(17) }
    | T_BeginNumeric { ACT(17) }
    | T_EndNumeric { ACT(17) }
    | T_BeginTop { ACT(17) }
    | T_EndTop { ACT(17) }
    | T_FileTop { ACT(17) }
    | T_Identifier_header { ACT(17) }
    | T_Condition { ACT(17) }
    | T_InnerFunc_header { ACT(17) }
    | T_ABSOLUTE { ACT(17) }
    | T_ADA { ACT(17) }
    | T_ALLOCATE { ACT(17) }
    | T_AS { ACT(17) }
    | T_ASC { ACT(17) }
    | T_ASSERTION { ACT(17) }
    | T_AUTHORIZATION { ACT(17) }
    | T_AVG { ACT(17) }
    | T_BEGIN { ACT(17) }
    | T_BETWEEN { ACT(17) }
    | T_C { ACT(17) }
    | T_CASCADE { ACT(17) }
    | T_CASE { ACT(17) }
    | T_CAST { ACT(17) }
    | T_S_CHAR { ACT(17) }
    | T_CHECK { ACT(17) }
    | T_COALESCE { ACT(17) }
    | T_COBOL { ACT(17) }
    | T_COLUMN_NAME { ACT(17) }
    | T_COLUMN_NUMBER { ACT(17) }
    | T_COMMAND_FUNCTION { ACT(17) }
    | T_COMMIT { ACT(17) }
    | T_COMPLETION { ACT(17) }
    | T_CONSISTENCY { ACT(17) }
    | T_CONSTRAINT { ACT(17) }
    | T_CONSTRAINT_NAME { ACT(17) }
    | T_CONSTRAINT_SCHEMA { ACT(17) }
    | T_CONSTRAINTS { ACT(17) }
    | T_CREATE { ACT(17) }
    | T_CURRENT_UTC { ACT(17) }
    | T_CURSOR_NAME { ACT(17) }
    | T_DATETIME { ACT(17) }
    | T_DEALLOCATE { ACT(17) }
    | T_DEC { ACT(17) }
    | T_DECIMAL { ACT(17) }
    | T_DECLARE { ACT(17) }
    | T_DEFAULT { ACT(17) }
    | T_DESC { ACT(17) }
    | T_DESCRIBE { ACT(17) }
    | T_DESCRIPTOR { ACT(17) }
    | T_DISPLACEMENT { ACT(17) }
    | T_DISTINCT { ACT(17) }
    | T_DOMAIN { ACT(17) }
    | T_DOUBLE { ACT(17) }
    | T_DROP { ACT(17) }
    | T_DYNAMIC_FUNCTION { ACT(17) }
    | T_S_END_EXEC { ACT(17) }
    | T_ESCAPE { ACT(17) }
    | T_EXCEPT { ACT(17) }
    | T_S_EXEC { ACT(17) }
    | T_EXECUTE { ACT(17) }
    | T_EXISTS { ACT(17) }
    | T_EXTRACT { ACT(17) }
    | T_FETCH { ACT(17) }
    | T_FLOAT { ACT(17) }
    | T_FOREIGN { ACT(17) }
    | T_FORTRAN { ACT(17) }
    | T_FOUND { ACT(17) }
    | T_FRACTION { ACT(17) }
    | T_GOTO { ACT(17) }
    | T_GRANT { ACT(17) }
    | T_HAVING { ACT(17) }
    | T_HOUR { ACT(17) }
    | T_IMMEDIATE { ACT(17) }
    | T_INDICATOR { ACT(17) }
    | T_INNER { ACT(17) }
    | T_INSERT { ACT(17) }
    | T_S_INT { ACT(17) }
    | T_INTEGER { ACT(17) }
    | T_INTERSECT { ACT(17) }
    | T_INTERVAL { ACT(17) }
    | T_JOIN { ACT(17) }
    | T_LANGUAGE { ACT(17) }
    | T_LEVEL { ACT(17) }
    | T_LIKE { ACT(17) }
    | T_LOCAL { ACT(17) }
    | T_MATCH { ACT(17) }
    | T_MAX { ACT(17) }
    | T_MIN { ACT(17) }
    | T_MINUTE { ACT(17) }
    | T_MODULE { ACT(17) }
    | T_MONTH { ACT(17) }
    | T_N { ACT(17) }
    | T_NATURAL { ACT(17) }
    | T_NCHAR { ACT(17) }
    | T_S_NONE { ACT(17) }
    | T_S_NULL { ACT(17) }
    | T_NULLIF { ACT(17) }
    | T_OCCURRENCE_NUMBER { ACT(17) }
    | T_OCCURRENCE_ORDER { ACT(17) }
    | T_ONLY { ACT(17) }
    | T_OPTION { ACT(17) }
    | T_OUTER { ACT(17) }
    | T_OVERLAPS { ACT(17) }
    | T_PARTIAL { ACT(17) }
    | T_PASCAL { ACT(17) }
    | T_PLI { ACT(17) }
    | T_PRECISION { ACT(17) }
    | T_PREPARE { ACT(17) }
    | T_PRESERVE { ACT(17) }
    | T_PRIMARY { ACT(17) }
    | T_PRIVILEGES { ACT(17) }
    | T_PUBLIC { ACT(17) }
    | T_REAL { ACT(17) }
    | T_RETURNED_SQLSTATE { ACT(17) }
    | T_REVOKE { ACT(17) }
    | T_ROLLBACK { ACT(17) }
    | T_ROWS { ACT(17) }
    | T_SCHEMA { ACT(17) }
    | T_SCHEMA_NAME { ACT(17) }
    | T_SCROLL { ACT(17) }
    | T_SECOND { ACT(17) }
    | T_SENSITIVE { ACT(17) }
    | T_SMALLINT { ACT(17) }
    | T_SOME { ACT(17) }
    | T_S_SQL { ACT(17) }
    | T_SQLCODE { ACT(17) }
    | T_SQLD { ACT(17) }
    | T_SQLDATA { ACT(17) }
    | T_SQLDESCRIPTOR { ACT(17) }
    | T_SQLDIAGNOSTICS { ACT(17) }
    | T_SQLERROR { ACT(17) }
    | T_SQLIND { ACT(17) }
    | T_SQLLEN { ACT(17) }
    | T_SQLNAME { ACT(17) }
    | T_SQLNULLABLE { ACT(17) }
    | T_SQLPRECISION { ACT(17) }
    | T_SQLSCALE { ACT(17) }
    | T_SQLSTATE { ACT(17) }
    | T_SQLTYPE { ACT(17) }
    | T_SUBSTRING { ACT(17) }
    | T_SYSTEM { ACT(17) }
    | T_TABLE_NAME { ACT(17) }
    | T_TEMPORARY { ACT(17) }
    | T_TIMESTAMP { ACT(17) }
    | T_UNION { ACT(17) }
    | T_UNIQUE { ACT(17) }
    | T_UPDATE { ACT(17) }
    | T_USER { ACT(17) }
    | T_VALUES { ACT(17) }
    | T_VARCHAR { ACT(17) }
    | T_VIEW { ACT(17) }
    | T_WHENEVER { ACT(17) }
    | T_WHERE { ACT(17) }
    | T_WORK { ACT(17) }
    | T_YEAR { ACT(17) }
    | T_ZONE { ACT(17) }
    | T_Comma { ACT(17) }
    | T_Question { ACT(17) }
    | T_CONNECTION { ACT(17) }
    ;

text_literal
    : T_String_constant { ACT(17) }
    | T_ZERO { ACT(17) }
    | T_SPACE { ACT(17) }
    | T_HIGH_VALUE { ACT(17) }
    | T_LOW_VALUE { ACT(17) }
    | T_QUOTE { ACT(17) }
    ;

special_item
    : T_SYMBOLIC symbolic_bodies named_clause { ACT(239) }
    | T_SYMBOLIC T_CONSTANT constant_pairs named_clause { ACT(240) }
    | T_SYMBOLIC symbolic_bodies T_Symbol other_word { ACT(241) }
    | T_SYMBOLIC symbolic_bodies T_Symbol T_IS text_literal { ACT(242) }
    | T_SYMBOLIC symbolic_bodies T_Symbol symbolic_names other_word { ACT(243) }
    | T_SYMBOLIC symbolic_bodies T_Symbol symbolic_names T_IS other_word { ACT(244) }
    | T_SYMBOLIC symbolic_bodies T_Symbol symbolic_names T_IS text_literal { ACT(244) }
    | T_SYMBOLIC T_CONSTANT constant_pairs T_Symbol other_word { ACT(245) }
    | T_SYMBOLIC T_CONSTANT constant_pairs T_Symbol T_Symbol { ACT(246) }
    ;

also_values
    : T_ALSO special_literal { ACT(247) }
    | also_values T_ALSO special_literal { ACT(248) }
    ;

symbolic_bodies
    : symbolic_body { ACT(33) }
    | T_CHARACTERS symbolic_body { ACT(249) }
    | symbolic_bodies symbolic_body { ACT(1) }
    ;

symbolic_body
    : symbolic_lhs symbolic_values { ACT(250) }
    ;

symbolic_lhs
    : T_Symbol { ACT(216) }
    | T_Symbol T_IS { ACT(217) }
    | T_Symbol symbolic_names { ACT(251) }
    | T_Symbol symbolic_names T_IS { ACT(252) }
    ;

symbolic_names
    : T_Symbol { ACT(216) }
    | symbolic_names T_Symbol { ACT(173) }
    ;

symbolic_values
    : T_Numeric_Constants { ACT(216) }
    | symbolic_values T_Numeric_Constants { ACT(173) }
    ;

class_name
    : T_Identifier_header { ACT(17) }
    | T_Identifier_header T_IS { ACT(223) }
    ;

class_values
    : class_value { ACT(33) }
    | class_values class_value { ACT(1) }
    ;

class_value
    : special_literal { ACT(253) }
    | special_literal T_THROUGH special_literal { ACT(254) }
    ;

special_literal
    : T_Numeric_Constants { ACT(124) }
    | T_String_constant { ACT(124) }
    | T_ZERO { ACT(255) }
    | T_SPACE { ACT(255) }
    | T_HIGH_VALUE { ACT(255) }
    | T_LOW_VALUE { ACT(255) }
    | T_QUOTE { ACT(255) }
    ;

constant_pairs
    : T_Symbol constant_is constant_value { ACT(256) }
    | constant_pairs T_Symbol constant_is constant_value { ACT(257) }
    ;

constant_is
    :  { ACT(258) }
    | T_IS { ACT(103) }
    ;

constant_value
    : T_Numeric_Constants { ACT(17) }
    | T_String_constant { ACT(17) }
    ;

words
    : word { ACT(182) }
    | words word { ACT(34) }
    ;

word
    : T_ACCEPT { ACT(103) }
    | T_ACCESS { ACT(103) }
    | T_ACTUAL { ACT(103) }
    | T_ADD { ACT(103) }
    | T_ADVANCING { ACT(103) }
    | T_AFTER { ACT(103) }
    | T_ALL { ACT(103) }
    | T_ALPHABET { ACT(103) }
    | T_ALPHABETIC { ACT(103) }
    | T_ALPHABETIC_LOWER { ACT(103) }
    | T_ALPHABETIC_UPPER { ACT(103) }
    | T_ALPHANUMERIC { ACT(103) }
    | T_ALPHANUMERIC_EDIT { ACT(103) }
    | T_ALSO { ACT(103) }
    | T_ALTER { ACT(103) }
    | T_ALTERNATE { ACT(103) }
    | T_AND { ACT(103) }
    | T_ANY { ACT(103) }
    | T_APPLY { ACT(103) }
    | T_AREA { ACT(103) }
    | T_ASCENDING { ACT(103) }
    | T_ASSIGN { ACT(103) }
    | T_AT { ACT(103) }
    | T_AUTHOR { ACT(103) }
    | T_BEFORE { ACT(103) }
    | T_BEGINNING { ACT(103) }
    | T_BINARY { ACT(103) }
    | T_BIT { ACT(103) }
    | T_BLANK { ACT(103) }
    | T_BLOCK { ACT(103) }
    | T_BOOLEAN { ACT(103) }
    | T_BOTTOM { ACT(103) }
    | T_BY { ACT(103) }
    | T_CALL { ACT(103) }
    | T_CANCEL { ACT(103) }
    | T_CD { ACT(103) }
    | T_CF { ACT(103) }
    | T_CH { ACT(103) }
    | T_CHARACTER { ACT(103) }
    | T_CHARACTERS { ACT(103) }
    | T_CLASS { ACT(103) }
    | T_CLOSE { ACT(103) }
    | T_CODE { ACT(103) }
    | T_CODE_SET { ACT(103) }
    | T_COLLATING { ACT(103) }
    | T_COLUMN { ACT(103) }
    | T_COMMA { ACT(103) }
    | T_COMMON { ACT(103) }
    | T_COMMUNICATION { ACT(103) }
    | T_COMP { ACT(103) }
    | T_COMPUTE { ACT(103) }
    | T_COMP_1 { ACT(103) }
    | T_COMP_2 { ACT(103) }
    | T_COMP_3 { ACT(103) }
    | T_COMP_4 { ACT(103) }
    | T_COMP_5 { ACT(103) }
    | T_CONFIGURATION { ACT(103) }
    | T_CONNECT { ACT(103) }
    | T_CONSTANT { ACT(103) }
    | T_CONTAINS { ACT(103) }
    | T_CONTENT { ACT(103) }
    | T_CONTINUE { ACT(103) }
    | T_CONTROL { ACT(103) }
    | T_CONVERTING { ACT(103) }
    | T_CORE_INDEX { ACT(103) }
    | T_CORRESPONDING { ACT(103) }
    | T_COUNT { ACT(103) }
    | T_CRP { ACT(103) }
    | T_CURRENCY { ACT(103) }
    | T_CURRENT { ACT(103) }
    | T_DATA { ACT(103) }
    | T_DATE { ACT(103) }
    | T_DATE_COMPILED { ACT(103) }
    | T_DATE_WRITTEN { ACT(103) }
    | T_DAY { ACT(103) }
    | T_DAY_OF_WEEK { ACT(103) }
    | T_DBCS { ACT(103) }
    | T_DB_EXCEPTION { ACT(103) }
    | T_DE { ACT(103) }
    | T_DEAD_LOCK { ACT(103) }
    | T_DEBUGGING { ACT(103) }
    | T_DECIMAL_POINT { ACT(103) }
    | T_DECLARATIVES { ACT(103) }
    | T_DELETE { ACT(103) }
    | T_DELIMITED { ACT(103) }
    | T_DELIMITER { ACT(103) }
    | T_DEPENDING { ACT(103) }
    | T_DESCENDING { ACT(103) }
    | T_DESTINATION { ACT(103) }
    | T_DESTINATION_1 { ACT(103) }
    | T_DESTINATION_2 { ACT(103) }
    | T_DESTINATION_3 { ACT(103) }
    | T_DETAIL { ACT(103) }
    | T_DISABLE { ACT(103) }
    | T_DISCONNECT { ACT(103) }
    | T_DISP { ACT(103) }
    | T_DISPLAY { ACT(103) }
    | T_DIVIDE { ACT(103) }
    | T_DIVISION { ACT(103) }
    | T_DOWN { ACT(103) }
    | T_DUPLICATE { ACT(103) }
    | T_DUPLICATES { ACT(103) }
    | T_DYNAMIC { ACT(103) }
    | T_EGCS { ACT(103) }
    | T_EGI { ACT(103) }
    | T_ELSE { ACT(103) }
    | T_EMI { ACT(103) }
    | T_ENABLE { ACT(103) }
    | T_END { ACT(103) }
    | T_ENDING { ACT(103) }
    | T_END_ADD { ACT(103) }
    | T_END_CALL { ACT(103) }
    | T_END_COMPUTE { ACT(103) }
    | T_END_DELETE { ACT(103) }
    | T_END_DIVIDE { ACT(103) }
    | T_END_EVALUATE { ACT(103) }
    | T_END_IF { ACT(103) }
    | T_END_MULTIPLY { ACT(103) }
    | T_END_PERFORM { ACT(103) }
    | T_END_PROGRAM { ACT(103) }
    | T_END_READ { ACT(103) }
    | T_END_RECEIVE { ACT(103) }
    | T_END_RETURN { ACT(103) }
    | T_END_REWRITE { ACT(103) }
    | T_END_SEARCH { ACT(103) }
    | T_END_START { ACT(103) }
    | T_END_STRING { ACT(103) }
    | T_END_SUBTRACT { ACT(103) }
    | T_END_UNSTRING { ACT(103) }
    | T_END_WRITE { ACT(103) }
    | T_ENTER { ACT(103) }
    | T_ENTRY { ACT(103) }
    | T_ENVIRONMENT { ACT(103) }
    | T_EOP { ACT(103) }
    | T_ERASE { ACT(103) }
    | T_ERROR { ACT(103) }
    | T_ESI { ACT(103) }
    | T_EVALUATE { ACT(103) }
    | T_EVERY { ACT(103) }
    | T_EXAMINE { ACT(103) }
    | T_EXCEPTION { ACT(103) }
    | T_EXIT { ACT(103) }
    | T_EXOR { ACT(103) }
    | T_EXTEND { ACT(103) }
    | T_EXTERNAL { ACT(103) }
    | T_FALSE { ACT(103) }
    | T_FD { ACT(103) }
    | T_FILE_CONTROL { ACT(103) }
    | T_FILLER { ACT(103) }
    | T_FINAL { ACT(103) }
    | T_FIND { ACT(103) }
    | T_FINISH { ACT(103) }
    | T_FIRST { ACT(103) }
    | T_FOOTING { ACT(103) }
    | T_FOR { ACT(103) }
    | T_FORMAT { ACT(103) }
    | T_FORMATTED { ACT(103) }
    | T_FROM { ACT(103) }
    | T_FUNCTION { ACT(103) }
    | T_GENERATE { ACT(103) }
    | T_GET { ACT(103) }
    | T_GIVING { ACT(103) }
    | T_GLOBAL { ACT(103) }
    | T_GO { ACT(103) }
    | T_GOBACK { ACT(103) }
    | T_GROBAL { ACT(103) }
    | T_GROUP { ACT(103) }
    | T_HEADING { ACT(103) }
    | T_IDENTIFICATION { ACT(103) }
    | T_IF { ACT(103) }
    | T_IN { ACT(103) }
    | T_INDEX { ACT(103) }
    | T_INDEXED { ACT(103) }
    | T_INDICATE { ACT(103) }
    | T_INITIAL { ACT(103) }
    | T_INITIALIZE { ACT(103) }
    | T_INITIATE { ACT(103) }
    | T_INPUT { ACT(103) }
    | T_INPUT_OUTPUT { ACT(103) }
    | T_INSPECT { ACT(103) }
    | T_INSTALLATION { ACT(103) }
    | T_INTO { ACT(103) }
    | T_INVALID { ACT(103) }
    | T_IS { ACT(103) }
    | T_I_O { ACT(103) }
    | T_I_O_CONTROL { ACT(103) }
    | T_JUSTIFIED { ACT(103) }
    | T_KANJI { ACT(103) }
    | T_KEY { ACT(103) }
    | T_LABEL { ACT(103) }
    | T_LAST { ACT(103) }
    | T_LEADING { ACT(103) }
    | T_LEAVE { ACT(103) }
    | T_LEFT { ACT(103) }
    | T_LENGTH { ACT(103) }
    | T_LIMIT { ACT(103) }
    | T_LINAGE { ACT(103) }
    | T_LINE { ACT(103) }
    | T_LINKAGE { ACT(103) }
    | T_LOCK { ACT(103) }
    | T_MEMORY { ACT(103) }
    | T_MERGE { ACT(103) }
    | T_MESSAGE { ACT(103) }
    | T_MODE { ACT(103) }
    | T_MODE_1 { ACT(103) }
    | T_MODE_2 { ACT(103) }
    | T_MODE_3 { ACT(103) }
    | T_MODIFY { ACT(103) }
    | T_MODULES { ACT(103) }
    | T_MOVE { ACT(103) }
    | T_MULTICON { ACT(103) }
    | T_MULTIPLE { ACT(103) }
    | T_MULTIPLY { ACT(103) }
    | T_NATIONAL { ACT(103) }
    | T_NATIONAL_EDITED { ACT(103) }
    | T_NATIVE { ACT(103) }
    | T_NEGATIVE { ACT(103) }
    | T_NEXT { ACT(103) }
    | T_NO { ACT(103) }
    | T_NOMINAL { ACT(103) }
    | T_NOT { ACT(103) }
    | T_NOTE { ACT(103) }
    | T_NUMBER { ACT(103) }
    | T_NUMERIC { ACT(103) }
    | T_NUMERIC_EDITED { ACT(103) }
    | T_OBJECT_COMPUTER { ACT(103) }
    | T_OCCURS { ACT(103) }
    | T_OF { ACT(103) }
    | T_OFF { ACT(103) }
    | T_OMITTED { ACT(103) }
    | T_ON { ACT(103) }
    | T_OPEN { ACT(103) }
    | T_OPTIONAL { ACT(103) }
    | T_OR { ACT(103) }
    | T_ORDER { ACT(103) }
    | T_ORGANIZATION { ACT(103) }
    | T_OUTPUT { ACT(103) }
    | T_OVERFLOW { ACT(103) }
    | T_OWNER { ACT(103) }
    | T_PACKED_DECIMAL { ACT(103) }
    | T_PAGE { ACT(103) }
    | T_PASSWORD { ACT(103) }
    | T_PERFORM { ACT(103) }
    | T_PF { ACT(103) }
    | T_PH { ACT(103) }
    | T_PICTURE { ACT(103) }
    | T_PLUS { ACT(103) }
    | T_POINTER { ACT(103) }
    | T_POSITION { ACT(103) }
    | T_POSITIONING { ACT(103) }
    | T_POSITIVE { ACT(103) }
    | T_PRINTING { ACT(103) }
    | T_PRIOR { ACT(103) }
    | T_PROCEDURE { ACT(103) }
    | T_PROCEDURES { ACT(103) }
    | T_PROCEED { ACT(103) }
    | T_PROCESSING { ACT(103) }
    | T_PROGRAM { ACT(103) }
    | T_PROGRAM_ID { ACT(103) }
    | T_PURGE { ACT(103) }
    | T_QUEUE { ACT(103) }
    | T_RANDOM { ACT(103) }
    | T_RANGE { ACT(103) }
    | T_RD { ACT(103) }
    | T_READ { ACT(103) }
    | T_READY { ACT(103) }
    | T_RECEIVE { ACT(103) }
    | T_RECORD { ACT(103) }
    | T_RECORDING { ACT(103) }
    | T_RECORD_OVERFLOW { ACT(103) }
    | T_REDEFINES { ACT(103) }
    | T_REEL { ACT(103) }
    | T_REFERENCE { ACT(103) }
    | T_REFERENCES { ACT(103) }
    | T_RELATIVE { ACT(103) }
    | T_RELEASE { ACT(103) }
    | T_REMAINDER { ACT(103) }
    | T_REMOVAL { ACT(103) }
    | T_RENAMES { ACT(103) }
    | T_REORG_CRITERIA { ACT(103) }
    | T_REPLACING { ACT(103) }
    | T_REPORT { ACT(103) }
    | T_REPORTING { ACT(103) }
    | T_REREAD { ACT(103) }
    | T_RERUN { ACT(103) }
    | T_RESERVE { ACT(103) }
    | T_RESET { ACT(103) }
    | T_RETURN { ACT(103) }
    | T_REVERSED { ACT(103) }
    | T_REWIND { ACT(103) }
    | T_REWRITE { ACT(103) }
    | T_RF { ACT(103) }
    | T_RH { ACT(103) }
    | T_RIGHT { ACT(103) }
    | T_ROUNDED { ACT(103) }
    | T_RUN { ACT(103) }
    | T_SAME { ACT(103) }
    | T_SAVED_AREA { ACT(103) }
    | T_SD { ACT(103) }
    | T_SEARCH { ACT(103) }
    | T_SECTION { ACT(103) }
    | T_SECURITY { ACT(103) }
    | T_SEGMENT { ACT(103) }
    | T_SEGMENT_LIMIT { ACT(103) }
    | T_SELECT { ACT(103) }
    | T_SELECTED { ACT(103) }
    | T_SELECTIVE { ACT(103) }
    | T_SEND { ACT(103) }
    | T_SENTENCE { ACT(103) }
    | T_SEPARATE { ACT(103) }
    | T_SEQUENCE { ACT(103) }
    | T_SEQUENTIAL { ACT(103) }
    | T_SESSION { ACT(103) }
    | T_SET { ACT(103) }
    | T_SIGN { ACT(103) }
    | T_SIZE { ACT(103) }
    | T_SORT { ACT(103) }
    | T_SORT_MERGE { ACT(103) }
    | T_SOURCE { ACT(103) }
    | T_SOURCE_COMPUTER { ACT(103) }
    | T_SPECIAL_NAMES { ACT(103) }
    | T_STANDARD { ACT(103) }
    | T_START { ACT(103) }
    | T_STATUS { ACT(103) }
    | T_STOP { ACT(103) }
    | T_STORE { ACT(103) }
    | T_STRING { ACT(103) }
    | T_SUB_QUEUE_1 { ACT(103) }
    | T_SUB_QUEUE_2 { ACT(103) }
    | T_SUB_QUEUE_3 { ACT(103) }
    | T_SUBRANGE { ACT(103) }
    | T_SUBSCHEMA_NAME { ACT(103) }
    | T_SUBTRACT { ACT(103) }
    | T_SUM { ACT(103) }
    | T_SUPPRESS { ACT(103) }
    | T_SYMBOLIC { ACT(103) }
    | T_SYNCHRONIZED { ACT(103) }
    | T_TABLE { ACT(103) }
    | T_TALLYING { ACT(103) }
    | T_TAPE { ACT(103) }
    | T_TERMINAL { ACT(103) }
    | T_TERMINATE { ACT(103) }
    | T_TEST { ACT(103) }
    | T_TEXT { ACT(103) }
    | T_THEN { ACT(103) }
    | T_THROUGH { ACT(103) }
    | T_TIME { ACT(103) }
    | T_TIMES { ACT(103) }
    | T_TO { ACT(103) }
    | T_TOP { ACT(103) }
    | T_TOTALED { ACT(103) }
    | T_TOTALING { ACT(103) }
    | T_TRAILING { ACT(103) }
    | T_TRANSACTION { ACT(103) }
    | T_TRANSFORM { ACT(103) }
    | T_TRUE { ACT(103) }
    | T_TYPE { ACT(103) }
    | T_UNIT { ACT(103) }
    | T_UNLOCK { ACT(103) }
    | T_UNSTRING { ACT(103) }
    | T_UNTIL { ACT(103) }
    | T_UP { ACT(103) }
    | T_UPON { ACT(103) }
    | T_USAGE { ACT(103) }
    | T_USE { ACT(103) }
    | T_USING { ACT(103) }
    | T_VALUE { ACT(103) }
    | T_VARYING { ACT(103) }
    | T_WHEN { ACT(103) }
    | T_WITH { ACT(103) }
    | T_WITHIN { ACT(103) }
    | T_WORDS { ACT(103) }
    | T_WORKING_STORAGE { ACT(103) }
    | T_WRITE { ACT(103) }
    | T_WRITE_ONLY { ACT(103) }
    | T_ZERO { ACT(103) }
    | T_SPACE { ACT(103) }
    | T_HIGH_VALUE { ACT(103) }
    | T_LOW_VALUE { ACT(103) }
    | T_THAN { ACT(103) }
    | T_ANGLE { ACT(103) }
    | T_AUTOMATIC { ACT(103) }
    | T_BASED { ACT(103) }
    | T_BASED_STORAGE { ACT(103) }
    | T_CPI { ACT(103) }
    | T_DEGREES { ACT(103) }
    | T_EXCLUSIVE { ACT(103) }
    | T_FONT { ACT(103) }
    | T_FORM { ACT(103) }
    | T_MANUAL { ACT(103) }
    | T_MOCS { ACT(103) }
    | T_PADDING { ACT(103) }
    | T_PITCH { ACT(103) }
    | T_POINT { ACT(103) }
    | T_SCREEN { ACT(103) }
    | T_SOCS { ACT(103) }
    | T_STANDARD_1 { ACT(103) }
    | T_TRACK_LIMIT { ACT(103) }
    | T_TRACK { ACT(103) }
    | T_OTHER { ACT(103) }
    | T_QUOTE { ACT(103) }
    | T_RECORDS { ACT(103) }
    | T_STANDARD_2 { ACT(103) }
    | T_REMARKS { ACT(103) }
    | T_Figurative_NULL { ACT(103) }
    | T_AUTO { ACT(103) }
    | T_BACKGROUND_COLOR { ACT(103) }
    | T_BELL { ACT(103) }
    | T_BLINK { ACT(103) }
    | T_CRT { ACT(103) }
    | T_CURSOR { ACT(103) }
    | T_END_ACCEPT { ACT(103) }
    | T_END_DISPLAY { ACT(103) }
    | T_EOL { ACT(103) }
    | T_EOS { ACT(103) }
    | T_FOREGROUND_COLOR { ACT(103) }
    | T_FULL { ACT(103) }
    | T_HIGHLIGHT { ACT(103) }
    | T_LOWLIGHT { ACT(103) }
    | T_REQUIRED { ACT(103) }
    | T_REVERSE_VIDEO { ACT(103) }
    | T_SECURE { ACT(103) }
    | T_UNDERLINE { ACT(103) }
    | T_DCSQL { ACT(103) }
    | T_INCLUDE { ACT(103) }
    | T_SQL { ACT(103) }
    | T_EXEC { ACT(103) }
    | T_END_EXEC { ACT(103) }
    | T_Start_for { ACT(103) }
    | T_FILE_token { ACT(103) }
    | T_Numeric_Constants { ACT(103) }
    | T_String_constant { ACT(103) }
    | T_Sql_stmt_string { ACT(103) }
    | T_NOT_GT { ACT(103) }
    | T_NOT_LT { ACT(103) }
    | T_NOT_EQ { ACT(103) }
    | T_EQ { ACT(103) }
    | T_GT { ACT(103) }
    | T_G_EQ { ACT(103) }
    | T_LT { ACT(103) }
    | T_L_EQ { ACT(103) }
    | T_NOT_POSITIVE { ACT(103) }
    | T_NOT_NEGATIVE { ACT(103) }
    | T_NOT_ZERO { ACT(103) }
    | T_NOT_NUMERIC { ACT(103) }
    | T_NOT_ALPHABETIC { ACT(103) }
    | T_NOT_ALPHABETIC_LO { ACT(103) }
    | T_NOT_ALPHABETIC_UP { ACT(103) }
    | T_NOT_BOOLEAN { ACT(103) }
    | T_NOT_KANJI { ACT(103) }
    | T_NOT_DBCS { ACT(103) }
    | T_ON_SIZE_ERROR { ACT(103) }
    | T_NOT_ON_SIZE_ERROR { ACT(103) }
    | T_NOT_OVERFLOW { ACT(103) }
    | T_NOT_EXCEPTION { ACT(103) }
    | T_NOT_INVALID { ACT(103) }
    | T_NOT_END { ACT(103) }
    | T_NOT_EOP { ACT(103) }
    | T_Add { ACT(103) }
    | T_Sub { ACT(103) }
    | T_Mul { ACT(103) }
    | T_Div { ACT(103) }
    | T_Exp { ACT(103) }
    | T_Lp { ACT(103) }
    | T_ArrLp { ACT(103) }
    | T_RefLp { ACT(103) }
    | T_Rp { ACT(103) }
    | T_Symbol { ACT(103) }
    | T_Pict_string { ACT(103) }
    | T_Comment_term { ACT(103) }
    | T_Collon { ACT(103) }
    | T_Begin_e { ACT(103) }
    | T_End_e { ACT(103) }
    | T_Character_type { ACT(103) }
    | T_Arw { ACT(103) }
    | T_BeginId { ACT(103) }
    | T_EndId { ACT(103) }
    | T_BeginCond { ACT(103) }
    | T_EndCond { ACT(103) }
    | T_BeginNumeric { ACT(103) }
    | T_EndNumeric { ACT(103) }
    | T_BeginTop { ACT(103) }
    | T_EndTop { ACT(103) }
    | T_FileTop { ACT(103) }
    | T_Identifier_header { ACT(103) }
    | T_Condition { ACT(103) }
    | T_InnerFunc_header { ACT(103) }
    | T_ABSOLUTE { ACT(103) }
    | T_ADA { ACT(103) }
    | T_ALLOCATE { ACT(103) }
    | T_AS { ACT(103) }
    | T_ASC { ACT(103) }
    | T_ASSERTION { ACT(103) }
    | T_AUTHORIZATION { ACT(103) }
    | T_AVG { ACT(103) }
    | T_BEGIN { ACT(103) }
    | T_BETWEEN { ACT(103) }
    | T_C { ACT(103) }
    | T_CASCADE { ACT(103) }
    | T_CASE { ACT(103) }
    | T_CAST { ACT(103) }
    | T_S_CHAR { ACT(103) }
    | T_CHECK { ACT(103) }
    | T_COALESCE { ACT(103) }
    | T_COBOL { ACT(103) }
    | T_COLUMN_NAME { ACT(103) }
    | T_COLUMN_NUMBER { ACT(103) }
    | T_COMMAND_FUNCTION { ACT(103) }
    | T_COMMIT { ACT(103) }
    | T_COMPLETION { ACT(103) }
    | T_CONSISTENCY { ACT(103) }
    | T_CONSTRAINT { ACT(103) }
    | T_CONSTRAINT_NAME { ACT(103) }
    | T_CONSTRAINT_SCHEMA { ACT(103) }
    | T_CONSTRAINTS { ACT(103) }
    | T_CREATE { ACT(103) }
    | T_CURRENT_UTC { ACT(103) }
    | T_CURSOR_NAME { ACT(103) }
    | T_DATETIME { ACT(103) }
    | T_DEALLOCATE { ACT(103) }
    | T_DEC { ACT(103) }
    | T_DECIMAL { ACT(103) }
    | T_DECLARE { ACT(103) }
    | T_DEFAULT { ACT(103) }
    | T_DESC { ACT(103) }
    | T_DESCRIBE { ACT(103) }
    | T_DESCRIPTOR { ACT(103) }
    | T_DISPLACEMENT { ACT(103) }
    | T_DISTINCT { ACT(103) }
    | T_DOMAIN { ACT(103) }
    | T_DOUBLE { ACT(103) }
    | T_DROP { ACT(103) }
    | T_DYNAMIC_FUNCTION { ACT(103) }
    | T_S_END_EXEC { ACT(103) }
    | T_ESCAPE { ACT(103) }
    | T_EXCEPT { ACT(103) }
    | T_S_EXEC { ACT(103) }
    | T_EXECUTE { ACT(103) }
    | T_EXISTS { ACT(103) }
    | T_EXTRACT { ACT(103) }
    | T_FETCH { ACT(103) }
    | T_FLOAT { ACT(103) }
    | T_FOREIGN { ACT(103) }
    | T_FORTRAN { ACT(103) }
    | T_FOUND { ACT(103) }
    | T_FRACTION { ACT(103) }
    | T_GOTO { ACT(103) }
    | T_GRANT { ACT(103) }
    | T_HAVING { ACT(103) }
    | T_HOUR { ACT(103) }
    | T_IMMEDIATE { ACT(103) }
    | T_INDICATOR { ACT(103) }
    | T_INNER { ACT(103) }
    | T_INSERT { ACT(103) }
    | T_S_INT { ACT(103) }
    | T_INTEGER { ACT(103) }
    | T_INTERSECT { ACT(103) }
    | T_INTERVAL { ACT(103) }
    | T_JOIN { ACT(103) }
    | T_LANGUAGE { ACT(103) }
    | T_LEVEL { ACT(103) }
    | T_LIKE { ACT(103) }
    | T_LOCAL { ACT(103) }
    | T_MATCH { ACT(103) }
    | T_MAX { ACT(103) }
    | T_MIN { ACT(103) }
    | T_MINUTE { ACT(103) }
    | T_MODULE { ACT(103) }
    | T_MONTH { ACT(103) }
    | T_N { ACT(103) }
    | T_NATURAL { ACT(103) }
    | T_NCHAR { ACT(103) }
    | T_S_NONE { ACT(103) }
    | T_S_NULL { ACT(103) }
    | T_NULLIF { ACT(103) }
    | T_OCCURRENCE_NUMBER { ACT(103) }
    | T_OCCURRENCE_ORDER { ACT(103) }
    | T_ONLY { ACT(103) }
    | T_OPTION { ACT(103) }
    | T_OUTER { ACT(103) }
    | T_OVERLAPS { ACT(103) }
    | T_PARTIAL { ACT(103) }
    | T_PASCAL { ACT(103) }
    | T_PLI { ACT(103) }
    | T_PRECISION { ACT(103) }
    | T_PREPARE { ACT(103) }
    | T_PRESERVE { ACT(103) }
    | T_PRIMARY { ACT(103) }
    | T_PRIVILEGES { ACT(103) }
    | T_PUBLIC { ACT(103) }
    | T_REAL { ACT(103) }
    | T_RETURNED_SQLSTATE { ACT(103) }
    | T_REVOKE { ACT(103) }
    | T_ROLLBACK { ACT(103) }
    | T_ROWS { ACT(103) }
    | T_SCHEMA { ACT(103) }
    | T_SCHEMA_NAME { ACT(103) }
    | T_SCROLL { ACT(103) }
    | T_SECOND { ACT(103) }
    | T_SENSITIVE { ACT(103) }
    | T_SMALLINT { ACT(103) }
    | T_SOME { ACT(103) }
    | T_S_SQL { ACT(103) }
    | T_SQLCODE { ACT(103) }
    | T_SQLD { ACT(103) }
    | T_SQLDATA { ACT(103) }
    | T_SQLDESCRIPTOR { ACT(103) }
    | T_SQLDIAGNOSTICS { ACT(103) }
    | T_SQLERROR { ACT(103) }
    | T_SQLIND { ACT(103) }
    | T_SQLLEN { ACT(103) }
    | T_SQLNAME { ACT(103) }
    | T_SQLNULLABLE { ACT(103) }
    | T_SQLPRECISION { ACT(103) }
    | T_SQLSCALE { ACT(103) }
    | T_SQLSTATE { ACT(103) }
    | T_SQLTYPE { ACT(103) }
    | T_SUBSTRING { ACT(103) }
    | T_SYSTEM { ACT(103) }
    | T_TABLE_NAME { ACT(103) }
    | T_TEMPORARY { ACT(103) }
    | T_TIMESTAMP { ACT(103) }
    | T_UNION { ACT(103) }
    | T_UNIQUE { ACT(103) }
    | T_UPDATE { ACT(103) }
    | T_USER { ACT(103) }
    | T_VALUES { ACT(103) }
    | T_VARCHAR { ACT(103) }
    | T_VIEW { ACT(103) }
    | T_WHENEVER { ACT(103) }
    | T_WHERE { ACT(103) }
    | T_WORK { ACT(103) }
    | T_YEAR { ACT(103) }
    | T_ZONE { ACT(103) }
    | T_Comma { ACT(103) }
    | T_Question { ACT(103) }
    | T_CONNECTION { ACT(103) }
    ;

sql_words
    : sql_word { ACT(33) }
    | sql_words sql_word { ACT(1) }
    ;

sql_word
    : T_ACCEPT { ACT(17) }
    | T_ACCESS { ACT(17) }
    | T_ACTUAL { ACT(17) }
    | T_ADD { ACT(17) }
    | T_ADVANCING { ACT(17) }
    | T_AFTER { ACT(17) }
    | T_ALL { ACT(17) }
    | T_ALPHABET { ACT(17) }
    | T_ALPHABETIC { ACT(17) }
    | T_ALPHABETIC_LOWER { ACT(17) }
    | T_ALPHABETIC_UPPER { ACT(17) }
    | T_ALPHANUMERIC { ACT(17) }
    | T_ALPHANUMERIC_EDIT { ACT(17) }
    | T_ALSO { ACT(17) }
    | T_ALTER { ACT(17) }
    | T_ALTERNATE { ACT(17) }
    | T_AND { ACT(17) }
    | T_ANY { ACT(17) }
    | T_APPLY { ACT(17) }
    | T_AREA { ACT(17) }
    | T_ASCENDING { ACT(17) }
    | T_ASSIGN { ACT(17) }
    | T_AT { ACT(17) }
    | T_AUTHOR { ACT(17) }
    | T_BEFORE { ACT(17) }
    | T_BEGINNING { ACT(17) }
    | T_BINARY { ACT(17) }
    | T_BIT { ACT(17) }
    | T_BLANK { ACT(17) }
    | T_BLOCK { ACT(17) }
    | T_BOOLEAN { ACT(17) }
    | T_BOTTOM { ACT(17) }
    | T_BY { ACT(17) }
    | T_CALL { ACT(17) }
    | T_CANCEL { ACT(17) }
    | T_CD { ACT(17) }
    | T_CF { ACT(17) }
    | T_CH { ACT(17) }
    | T_CHARACTER { ACT(17) }
    | T_CHARACTERS { ACT(17) }
    | T_CLASS { ACT(17) }
    | T_CLOSE { ACT(17) }
    | T_CODE { ACT(17) }
    | T_CODE_SET { ACT(17) }
    | T_COLLATING { ACT(17) }
    | T_COLUMN { ACT(17) }
    | T_COMMA { ACT(17) }
    | T_COMMON { ACT(17) }
    | T_COMMUNICATION { ACT(17) }
    | T_COMP { ACT(17) }
    | T_COMPUTE { ACT(17) }
    | T_COMP_1 { ACT(17) }
    | T_COMP_2 { ACT(17) }
    | T_COMP_3 { ACT(17) }
    | T_COMP_4 { ACT(17) }
    | T_COMP_5 { ACT(17) }
    | T_CONFIGURATION { ACT(17) }
    | T_CONNECT { ACT(17) }
    | T_CONSTANT { ACT(17) }
    | T_CONTAINS { ACT(17) }
    | T_CONTENT { ACT(17) }
    | T_CONTINUE { ACT(17) }
    | T_CONTROL { ACT(17) }
    | T_CONVERTING { ACT(17) }
    | T_CORE_INDEX { ACT(17) }
    | T_CORRESPONDING { ACT(17) }
    | T_COUNT { ACT(17) }
    | T_CRP { ACT(17) }
    | T_CURRENCY { ACT(17) }
    | T_CURRENT { ACT(17) }
    | T_DATA { ACT(17) }
    | T_DATE { ACT(17) }
    | T_DATE_COMPILED { ACT(17) }
    | T_DATE_WRITTEN { ACT(17) }
    | T_DAY { ACT(17) }
    | T_DAY_OF_WEEK { ACT(17) }
    | T_DBCS { ACT(17) }
    | T_DB_EXCEPTION { ACT(17) }
    | T_DE { ACT(17) }
    | T_DEAD_LOCK { ACT(17) }
    | T_DEBUGGING { ACT(17) }
    | T_DECIMAL_POINT { ACT(17) }
    | T_DECLARATIVES { ACT(17) }
    | T_DELETE { ACT(17) }
    | T_DELIMITED { ACT(17) }
    | T_DELIMITER { ACT(17) }
    | T_DEPENDING { ACT(17) }
    | T_DESCENDING { ACT(17) }
    | T_DESTINATION { ACT(17) }
    | T_DESTINATION_1 { ACT(17) }
    | T_DESTINATION_2 { ACT(17) }
    | T_DESTINATION_3 { ACT(17) }
    | T_DETAIL { ACT(17) }
    | T_DISABLE { ACT(17) }
    | T_DISCONNECT { ACT(17) }
    | T_DISP { ACT(17) }
    | T_DISPLAY { ACT(17) }
    | T_DIVIDE { ACT(17) }
    | T_DIVISION { ACT(17) }
    | T_DOWN { ACT(17) }
    | T_DUPLICATE { ACT(17) }
    | T_DUPLICATES { ACT(17) }
    | T_DYNAMIC { ACT(17) }
    | T_EGCS { ACT(17) }
    | T_EGI { ACT(17) }
    | T_ELSE { ACT(17) }
    | T_EMI { ACT(17) }
    | T_ENABLE { ACT(17) }
    | T_END { ACT(17) }
    | T_ENDING { ACT(17) }
    | T_END_ADD { ACT(17) }
    | T_END_CALL { ACT(17) }
    | T_END_COMPUTE { ACT(17) }
    | T_END_DELETE { ACT(17) }
    | T_END_DIVIDE { ACT(17) }
    | T_END_EVALUATE { ACT(17) }
    | T_END_IF { ACT(17) }
    | T_END_MULTIPLY { ACT(17) }
    | T_END_PERFORM { ACT(17) }
    | T_END_PROGRAM { ACT(17) }
    | T_END_READ { ACT(17) }
    | T_END_RECEIVE { ACT(17) }
    | T_END_RETURN { ACT(17) }
    | T_END_REWRITE { ACT(17) }
    | T_END_SEARCH { ACT(17) }
    | T_END_START { ACT(17) }
    | T_END_STRING { ACT(17) }
    | T_END_SUBTRACT { ACT(17) }
    | T_END_UNSTRING { ACT(17) }
    | T_END_WRITE { ACT(17) }
    | T_ENTER { ACT(17) }
    | T_ENTRY { ACT(17) }
    | T_ENVIRONMENT { ACT(17) }
    | T_EOP { ACT(17) }
    | T_ERASE { ACT(17) }
    | T_ERROR { ACT(17) }
    | T_ESI { ACT(17) }
    | T_EVALUATE { ACT(17) }
    | T_EVERY { ACT(17) }
    | T_EXAMINE { ACT(17) }
    | T_EXCEPTION { ACT(17) }
    | T_EXIT { ACT(17) }
    | T_EXOR { ACT(17) }
    | T_EXTEND { ACT(17) }
    | T_EXTERNAL { ACT(17) }
    | T_FALSE { ACT(17) }
    | T_FD { ACT(17) }
    | T_FILE_CONTROL { ACT(17) }
    | T_FILLER { ACT(17) }
    | T_FINAL { ACT(17) }
    | T_FIND { ACT(17) }
    | T_FINISH { ACT(17) }
    | T_FIRST { ACT(17) }
    | T_FOOTING { ACT(17) }
    | T_FOR { ACT(17) }
    | T_FORMAT { ACT(17) }
    | T_FORMATTED { ACT(17) }
    | T_FROM { ACT(17) }
    | T_FUNCTION { ACT(17) }
    | T_GENERATE { ACT(17) }
    | T_GET { ACT(17) }
    | T_GIVING { ACT(17) }
    | T_GLOBAL { ACT(17) }
    | T_GO { ACT(17) }
    | T_GOBACK { ACT(17) }
    | T_GROBAL { ACT(17) }
    | T_GROUP { ACT(17) }
    | T_HEADING { ACT(17) }
    | T_IDENTIFICATION { ACT(17) }
    | T_IF { ACT(17) }
    | T_IN { ACT(17) }
    | T_INDEX { ACT(17) }
    | T_INDEXED { ACT(17) }
    | T_INDICATE { ACT(17) }
    | T_INITIAL { ACT(17) }
    | T_INITIALIZE { ACT(17) }
    | T_INITIATE { ACT(17) }
    | T_INPUT { ACT(17) }
    | T_INPUT_OUTPUT { ACT(17) }
    | T_INSPECT { ACT(17) }
    | T_INSTALLATION { ACT(17) }
    | T_INTO { ACT(17) }
    | T_INVALID { ACT(17) }
    | T_IS { ACT(17) }
    | T_I_O { ACT(17) }
    | T_I_O_CONTROL { ACT(17) }
    | T_JUSTIFIED { ACT(17) }
    | T_KANJI { ACT(17) }
    | T_KEY { ACT(17) }
    | T_LABEL { ACT(17) }
    | T_LAST { ACT(17) }
    | T_LEADING { ACT(17) }
    | T_LEAVE { ACT(17) }
    | T_LEFT { ACT(17) }
    | T_LENGTH { ACT(17) }
    | T_LIMIT { ACT(17) }
    | T_LINAGE { ACT(17) }
    | T_LINE { ACT(17) }
    | T_LINKAGE { ACT(17) }
    | T_LOCK { ACT(17) }
    | T_MEMORY { ACT(17) }
    | T_MERGE { ACT(17) }
    | T_MESSAGE { ACT(17) }
    | T_MODE { ACT(17) }
    | T_MODE_1 { ACT(17) }
    | T_MODE_2 { ACT(17) }
    | T_MODE_3 { ACT(17) }
    | T_MODIFY { ACT(17) }
    | T_MODULES { ACT(17) }
    | T_MOVE { ACT(17) }
    | T_MULTICON { ACT(17) }
    | T_MULTIPLE { ACT(17) }
    | T_MULTIPLY { ACT(17) }
    | T_NATIONAL { ACT(17) }
    | T_NATIONAL_EDITED { ACT(17) }
    | T_NATIVE { ACT(17) }
    | T_NEGATIVE { ACT(17) }
    | T_NEXT { ACT(17) }
    | T_NO { ACT(17) }
    | T_NOMINAL { ACT(17) }
    | T_NOT { ACT(17) }
    | T_NOTE { ACT(17) }
    | T_NUMBER { ACT(17) }
    | T_NUMERIC { ACT(17) }
    | T_NUMERIC_EDITED { ACT(17) }
    | T_OBJECT_COMPUTER { ACT(17) }
    | T_OCCURS { ACT(17) }
    | T_OF { ACT(17) }
    | T_OFF { ACT(17) }
    | T_OMITTED { ACT(17) }
    | T_ON { ACT(17) }
    | T_OPEN { ACT(17) }
    | T_OPTIONAL { ACT(17) }
    | T_OR { ACT(17) }
    | T_ORDER { ACT(17) }
    | T_ORGANIZATION { ACT(17) }
    | T_OUTPUT { ACT(17) }
    | T_OVERFLOW { ACT(17) }
    | T_OWNER { ACT(17) }
    | T_PACKED_DECIMAL { ACT(17) }
    | T_PAGE { ACT(17) }
    | T_PASSWORD { ACT(17) }
    | T_PERFORM { ACT(17) }
    | T_PF { ACT(17) }
    | T_PH { ACT(17) }
    | T_PICTURE { ACT(17) }
    | T_PLUS { ACT(17) }
    | T_POINTER { ACT(17) }
    | T_POSITION { ACT(17) }
    | T_POSITIONING { ACT(17) }
    | T_POSITIVE { ACT(17) }
    | T_PRINTING { ACT(17) }
    | T_PRIOR { ACT(17) }
    | T_PROCEDURE { ACT(17) }
    | T_PROCEDURES { ACT(17) }
    | T_PROCEED { ACT(17) }
    | T_PROCESSING { ACT(17) }
    | T_PROGRAM { ACT(17) }
    | T_PROGRAM_ID { ACT(17) }
    | T_PURGE { ACT(17) }
    | T_QUEUE { ACT(17) }
    | T_RANDOM { ACT(17) }
    | T_RANGE { ACT(17) }
    | T_RD { ACT(17) }
    | T_READ { ACT(17) }
    | T_READY { ACT(17) }
    | T_RECEIVE { ACT(17) }
    | T_RECORD { ACT(17) }
    | T_RECORDING { ACT(17) }
    | T_RECORD_OVERFLOW { ACT(17) }
    | T_REDEFINES { ACT(17) }
    | T_REEL { ACT(17) }
    | T_REFERENCE { ACT(17) }
    | T_REFERENCES { ACT(17) }
    | T_RELATIVE { ACT(17) }
    | T_RELEASE { ACT(17) }
    | T_REMAINDER { ACT(17) }
    | T_REMOVAL { ACT(17) }
    | T_RENAMES { ACT(17) }
    | T_REORG_CRITERIA { ACT(17) }
    | T_REPLACING { ACT(17) }
    | T_REPORT { ACT(17) }
    | T_REPORTING { ACT(17) }
    | T_REREAD { ACT(17) }
    | T_RERUN { ACT(17) }
    | T_RESERVE { ACT(17) }
    | T_RESET { ACT(17) }
    | T_RETURN { ACT(17) }
    | T_REVERSED { ACT(17) }
    | T_REWIND { ACT(17) }
    | T_REWRITE { ACT(17) }
    | T_RF { ACT(17) }
    | T_RH { ACT(17) }
    | T_RIGHT { ACT(17) }
    | T_ROUNDED { ACT(17) }
    | T_RUN { ACT(17) }
    | T_SAME { ACT(17) }
    | T_SAVED_AREA { ACT(17) }
    | T_SD { ACT(17) }
    | T_SEARCH { ACT(17) }
    | T_SECTION { ACT(17) }
    | T_SECURITY { ACT(17) }
    | T_SEGMENT { ACT(17) }
    | T_SEGMENT_LIMIT { ACT(17) }
    | T_SELECT { ACT(17) }
    | T_SELECTED { ACT(17) }
    | T_SELECTIVE { ACT(17) }
    | T_SEND { ACT(17) }
    | T_SENTENCE { ACT(17) }
    | T_SEPARATE { ACT(17) }
    | T_SEQUENCE { ACT(17) }
    | T_SEQUENTIAL { ACT(17) }
    | T_SESSION { ACT(17) }
    | T_SET { ACT(17) }
    | T_SIGN { ACT(17) }
    | T_SIZE { ACT(17) }
    | T_SORT { ACT(17) }
    | T_SORT_MERGE { ACT(17) }
    | T_SOURCE { ACT(17) }
    | T_SOURCE_COMPUTER { ACT(17) }
    | T_SPECIAL_NAMES { ACT(17) }
    | T_STANDARD { ACT(17) }
    | T_START { ACT(17) }
    | T_STATUS { ACT(17) }
    | T_STOP { ACT(17) }
    | T_STORE { ACT(17) }
    | T_STRING { ACT(17) }
    | T_SUB_QUEUE_1 { ACT(17) }
    | T_SUB_QUEUE_2 { ACT(17) }
    | T_SUB_QUEUE_3 { ACT(17) }
    | T_SUBRANGE { ACT(17) }
    | T_SUBSCHEMA_NAME { ACT(17) }
    | T_SUBTRACT { ACT(17) }
    | T_SUM { ACT(17) }
    | T_SUPPRESS { ACT(17) }
    | T_SYMBOLIC { ACT(17) }
    | T_SYNCHRONIZED { ACT(17) }
    | T_TABLE { ACT(17) }
    | T_TALLYING { ACT(17) }
    | T_TAPE { ACT(17) }
    | T_TERMINAL { ACT(17) }
    | T_TERMINATE { ACT(17) }
    | T_TEST { ACT(17) }
    | T_TEXT { ACT(17) }
    | T_THEN { ACT(17) }
    | T_THROUGH { ACT(17) }
    | T_TIME { ACT(17) }
    | T_TIMES { ACT(17) }
    | T_TO { ACT(17) }
    | T_TOP { ACT(17) }
    | T_TOTALED { ACT(17) }
    | T_TOTALING { ACT(17) }
    | T_TRAILING { ACT(17) }
    | T_TRANSACTION { ACT(17) }
    | T_TRANSFORM { ACT(17) }
    | T_TRUE { ACT(17) }
    | T_TYPE { ACT(17) }
    | T_UNIT { ACT(17) }
    | T_UNLOCK { ACT(17) }
    | T_UNSTRING { ACT(17) }
    | T_UNTIL { ACT(17) }
    | T_UP { ACT(17) }
    | T_UPON { ACT(17) }
    | T_USAGE { ACT(17) }
    | T_USE { ACT(17) }
    | T_USING { ACT(17) }
    | T_VALUE { ACT(17) }
    | T_VARYING { ACT(17) }
    | T_WHEN { ACT(17) }
    | T_WITH { ACT(17) }
    | T_WITHIN { ACT(17) }
    | T_WORDS { ACT(17) }
    | T_WORKING_STORAGE { ACT(17) }
    | T_WRITE { ACT(17) }
    | T_WRITE_ONLY { ACT(17) }
    | T_ZERO { ACT(17) }
    | T_SPACE { ACT(17) }
    | T_HIGH_VALUE { ACT(17) }
    | T_LOW_VALUE { ACT(17) }
    | T_THAN { ACT(17) }
    | T_ANGLE { ACT(17) }
    | T_AUTOMATIC { ACT(17) }
    | T_BASED { ACT(17) }
    | T_BASED_STORAGE { ACT(17) }
    | T_CPI { ACT(17) }
    | T_DEGREES { ACT(17) }
    | T_EXCLUSIVE { ACT(17) }
    | T_FONT { ACT(17) }
    | T_FORM { ACT(17) }
    | T_MANUAL { ACT(17) }
    | T_MOCS { ACT(17) }
    | T_PADDING { ACT(17) }
    | T_PITCH { ACT(17) }
    | T_POINT { ACT(17) }
    | T_SCREEN { ACT(17) }
    | T_SOCS { ACT(17) }
    | T_STANDARD_1 { ACT(17) }
    | T_TRACK_LIMIT { ACT(17) }
    | T_TRACK { ACT(17) }
    | T_OTHER { ACT(17) }
    | T_QUOTE { ACT(17) }
    | T_RECORDS { ACT(17) }
    | T_STANDARD_2 { ACT(17) }
    | T_REMARKS { ACT(17) }
    | T_Figurative_NULL { ACT(17) }
    | T_AUTO { ACT(17) }
    | T_BACKGROUND_COLOR { ACT(17) }
    | T_BELL { ACT(17) }
    | T_BLINK { ACT(17) }
    | T_CRT { ACT(17) }
    | T_CURSOR { ACT(17) }
    | T_END_ACCEPT { ACT(17) }
    | T_END_DISPLAY { ACT(17) }
    | T_EOL { ACT(17) }
    | T_EOS { ACT(17) }
    | T_FOREGROUND_COLOR { ACT(17) }
    | T_FULL { ACT(17) }
    | T_HIGHLIGHT { ACT(17) }
    | T_LOWLIGHT { ACT(17) }
    | T_REQUIRED { ACT(17) }
    | T_REVERSE_VIDEO { ACT(17) }
    | T_SECURE { ACT(17) }
    | T_UNDERLINE { ACT(17) }
    | T_DCSQL { ACT(17) }
    | T_INCLUDE { ACT(17) }
    | T_SQL { ACT(17) }
    | T_EXEC { ACT(17) }
    | T_Start_for { ACT(17) }
    | T_FILE_token { ACT(17) }
    | T_Numeric_Constants { ACT(17) }
    | T_String_constant { ACT(17) }
    | T_Sql_stmt_string { ACT(17) }
    | T_NOT_GT { ACT(17) }
    | T_NOT_LT { ACT(17) }
    | T_NOT_EQ { ACT(17) }
    | T_EQ { ACT(17) }
    | T_GT { ACT(17) }
    | T_G_EQ { ACT(17) }
    | T_LT { ACT(17) }
    | T_L_EQ { ACT(17) }
    | T_NOT_POSITIVE { ACT(17) }
    | T_NOT_NEGATIVE { ACT(17) }
    | T_NOT_ZERO { ACT(17) }
    | T_NOT_NUMERIC { ACT(17) }
    | T_NOT_ALPHABETIC { ACT(17) }
    | T_NOT_ALPHABETIC_LO { ACT(17) }
    | T_NOT_ALPHABETIC_UP { ACT(17) }
    | T_NOT_BOOLEAN { ACT(17) }
    | T_NOT_KANJI { ACT(17) }
    | T_NOT_DBCS { ACT(17) }
    | T_ON_SIZE_ERROR { ACT(17) }
    | T_NOT_ON_SIZE_ERROR { ACT(17) }
    | T_NOT_OVERFLOW { ACT(17) }
    | T_NOT_EXCEPTION { ACT(17) }
    | T_NOT_INVALID { ACT(17) }
    | T_NOT_END { ACT(17) }
    | T_NOT_EOP { ACT(17) }
    | T_Add { ACT(17) }
    | T_Sub { ACT(17) }
    | T_Mul { ACT(17) }
    | T_Div { ACT(17) }
    | T_Exp { ACT(17) }
    | T_Lp { ACT(17) }
    | T_ArrLp { ACT(17) }
    | T_RefLp { ACT(17) }
    | T_Rp { ACT(17) }
    | T_Symbol { ACT(17) }
    | T_Pict_string { ACT(17) }
    | T_Comment_term { ACT(17) }
    | T_Collon { ACT(17) }
    | T_Begin_e { ACT(17) }
    | T_End_e { ACT(17) }
    | T_Character_type { ACT(17) }
    | T_Arw { ACT(17) }
    | T_BeginId { ACT(17) }
    | T_EndId { ACT(17) }
    | T_BeginCond { ACT(17) }
    | T_EndCond { ACT(17) }
    | T_BeginNumeric { ACT(17) }
    | T_EndNumeric { ACT(17) }
    | T_BeginTop { ACT(17) }
    | T_EndTop { ACT(17) }
    | T_FileTop { ACT(17) }
    | T_Identifier_header { ACT(17) }
    | T_Condition { ACT(17) }
    | T_InnerFunc_header { ACT(17) }
    | T_ABSOLUTE { ACT(17) }
    | T_ADA { ACT(17) }
    | T_ALLOCATE { ACT(17) }
    | T_AS { ACT(17) }
    | T_ASC { ACT(17) }
    | T_ASSERTION { ACT(17) }
    | T_AUTHORIZATION { ACT(17) }
    | T_AVG { ACT(17) }
    | T_BEGIN { ACT(17) }
    | T_BETWEEN { ACT(17) }
    | T_C { ACT(17) }
    | T_CASCADE { ACT(17) }
    | T_CASE { ACT(17) }
    | T_CAST { ACT(17) }
    | T_S_CHAR { ACT(17) }
    | T_CHECK { ACT(17) }
    | T_COALESCE { ACT(17) }
    | T_COBOL { ACT(17) }
    | T_COLUMN_NAME { ACT(17) }
    | T_COLUMN_NUMBER { ACT(17) }
    | T_COMMAND_FUNCTION { ACT(17) }
    | T_COMMIT { ACT(17) }
    | T_COMPLETION { ACT(17) }
    | T_CONSISTENCY { ACT(17) }
    | T_CONSTRAINT { ACT(17) }
    | T_CONSTRAINT_NAME { ACT(17) }
    | T_CONSTRAINT_SCHEMA { ACT(17) }
    | T_CONSTRAINTS { ACT(17) }
    | T_CREATE { ACT(17) }
    | T_CURRENT_UTC { ACT(17) }
    | T_CURSOR_NAME { ACT(17) }
    | T_DATETIME { ACT(17) }
    | T_DEALLOCATE { ACT(17) }
    | T_DEC { ACT(17) }
    | T_DECIMAL { ACT(17) }
    | T_DECLARE { ACT(17) }
    | T_DEFAULT { ACT(17) }
    | T_DESC { ACT(17) }
    | T_DESCRIBE { ACT(17) }
    | T_DESCRIPTOR { ACT(17) }
    | T_DISPLACEMENT { ACT(17) }
    | T_DISTINCT { ACT(17) }
    | T_DOMAIN { ACT(17) }
    | T_DOUBLE { ACT(17) }
    | T_DROP { ACT(17) }
    | T_DYNAMIC_FUNCTION { ACT(17) }
    | T_S_END_EXEC { ACT(17) }
    | T_ESCAPE { ACT(17) }
    | T_EXCEPT { ACT(17) }
    | T_S_EXEC { ACT(17) }
    | T_EXECUTE { ACT(17) }
    | T_EXISTS { ACT(17) }
    | T_EXTRACT { ACT(17) }
    | T_FETCH { ACT(17) }
    | T_FLOAT { ACT(17) }
    | T_FOREIGN { ACT(17) }
    | T_FORTRAN { ACT(17) }
    | T_FOUND { ACT(17) }
    | T_FRACTION { ACT(17) }
    | T_GOTO { ACT(17) }
    | T_GRANT { ACT(17) }
    | T_HAVING { ACT(17) }
    | T_HOUR { ACT(17) }
    | T_IMMEDIATE { ACT(17) }
    | T_INDICATOR { ACT(17) }
    | T_INNER { ACT(17) }
    | T_INSERT { ACT(17) }
    | T_S_INT { ACT(17) }
    | T_INTEGER { ACT(17) }
    | T_INTERSECT { ACT(17) }
    | T_INTERVAL { ACT(17) }
    | T_JOIN { ACT(17) }
    | T_LANGUAGE { ACT(17) }
    | T_LEVEL { ACT(17) }
    | T_LIKE { ACT(17) }
    | T_LOCAL { ACT(17) }
    | T_MATCH { ACT(17) }
    | T_MAX { ACT(17) }
    | T_MIN { ACT(17) }
    | T_MINUTE { ACT(17) }
    | T_MODULE { ACT(17) }
    | T_MONTH { ACT(17) }
    | T_N { ACT(17) }
    | T_NATURAL { ACT(17) }
    | T_NCHAR { ACT(17) }
    | T_S_NONE { ACT(17) }
    | T_S_NULL { ACT(17) }
    | T_NULLIF { ACT(17) }
    | T_OCCURRENCE_NUMBER { ACT(17) }
    | T_OCCURRENCE_ORDER { ACT(17) }
    | T_ONLY { ACT(17) }
    | T_OPTION { ACT(17) }
    | T_OUTER { ACT(17) }
    | T_OVERLAPS { ACT(17) }
    | T_PARTIAL { ACT(17) }
    | T_PASCAL { ACT(17) }
    | T_PLI { ACT(17) }
    | T_PRECISION { ACT(17) }
    | T_PREPARE { ACT(17) }
    | T_PRESERVE { ACT(17) }
    | T_PRIMARY { ACT(17) }
    | T_PRIVILEGES { ACT(17) }
    | T_PUBLIC { ACT(17) }
    | T_REAL { ACT(17) }
    | T_RETURNED_SQLSTATE { ACT(17) }
    | T_REVOKE { ACT(17) }
    | T_ROLLBACK { ACT(17) }
    | T_ROWS { ACT(17) }
    | T_SCHEMA { ACT(17) }
    | T_SCHEMA_NAME { ACT(17) }
    | T_SCROLL { ACT(17) }
    | T_SECOND { ACT(17) }
    | T_SENSITIVE { ACT(17) }
    | T_SMALLINT { ACT(17) }
    | T_SOME { ACT(17) }
    | T_S_SQL { ACT(17) }
    | T_SQLCODE { ACT(17) }
    | T_SQLD { ACT(17) }
    | T_SQLDATA { ACT(17) }
    | T_SQLDESCRIPTOR { ACT(17) }
    | T_SQLDIAGNOSTICS { ACT(17) }
    | T_SQLERROR { ACT(17) }
    | T_SQLIND { ACT(17) }
    | T_SQLLEN { ACT(17) }
    | T_SQLNAME { ACT(17) }
    | T_SQLNULLABLE { ACT(17) }
    | T_SQLPRECISION { ACT(17) }
    | T_SQLSCALE { ACT(17) }
    | T_SQLSTATE { ACT(17) }
    | T_SQLTYPE { ACT(17) }
    | T_SUBSTRING { ACT(17) }
    | T_SYSTEM { ACT(17) }
    | T_TABLE_NAME { ACT(17) }
    | T_TEMPORARY { ACT(17) }
    | T_TIMESTAMP { ACT(17) }
    | T_UNION { ACT(17) }
    | T_UNIQUE { ACT(17) }
    | T_UPDATE { ACT(17) }
    | T_USER { ACT(17) }
    | T_VALUES { ACT(17) }
    | T_VARCHAR { ACT(17) }
    | T_VIEW { ACT(17) }
    | T_WHENEVER { ACT(17) }
    | T_WHERE { ACT(17) }
    | T_WORK { ACT(17) }
    | T_YEAR { ACT(17) }
    | T_ZONE { ACT(17) }
    | T_Comma { ACT(17) }
    | T_Question { ACT(17) }
    | T_CONNECTION { ACT(17) }
    | T_Period { ACT(17) }
    ;

sql_block
    : T_EXEC sql_words T_END_EXEC { ACT(259) }
    | T_EXEC sql_words T_END_EXEC T_Period { ACT(260) }
    | T_EXEC T_END_EXEC { ACT(261) }
    | T_EXEC T_END_EXEC T_Period { ACT(262) }
    ;

sql_statement
    : T_EXEC sql_words T_END_EXEC { ACT(263) }
    | T_EXEC T_END_EXEC { ACT(264) }
    ;

data_division
    : T_Div_h T_DATA T_DIVISION T_Period { ACT(265) }
    | T_Div_h T_DATA T_DIVISION T_Period data_sections { ACT(266) }
    ;

data_sections
    : data_section { ACT(267) }
    | data_sections data_section { ACT(1) }
    ;

data_section
    : T_Sec_h T_FILE_token T_SECTION T_Period { ACT(268) }
    | T_Sec_h T_FILE_token T_SECTION T_Period file_entries { ACT(269) }
    | T_Sec_h T_WORKING_STORAGE T_SECTION T_Period { ACT(270) }
    | T_Sec_h T_WORKING_STORAGE T_SECTION T_Period record_entries { ACT(271) }
    | T_Sec_h T_LINKAGE T_SECTION T_Period { ACT(272) }
    | T_Sec_h T_LINKAGE T_SECTION T_Period record_entries { ACT(273) }
    | T_Sec_h T_CONSTANT T_SECTION T_Period { ACT(274) }
    | T_Sec_h T_CONSTANT T_SECTION T_Period record_entries { ACT(275) }
    | T_Sec_h T_BASED_STORAGE T_SECTION T_Period { ACT(276) }
    | T_Sec_h T_BASED_STORAGE T_SECTION T_Period record_entries { ACT(277) }
    | T_Sec_h T_SCREEN T_SECTION T_Period { ACT(278) }
    | T_Sec_h T_SCREEN T_SECTION T_Period record_entries { ACT(279) }
    | T_Sec_h T_REPORT T_SECTION T_Period { ACT(280) }
    | T_Sec_h T_REPORT T_SECTION T_Period report_entries { ACT(281) }
    | T_Sec_h T_COMMUNICATION T_SECTION T_Period { ACT(163) }
    | T_Sec_h T_COMMUNICATION T_SECTION T_Period communication_entries { ACT(282) }
    ;

record_entries
    : record_entry { ACT(283) }
    | record_entries record_entry { ACT(1) }
    | sql_block { ACT(283) }
    | record_entries sql_block { ACT(1) }
    | error T_Period { ACT(284) }
    | record_entries error T_Period { ACT(285) }
    ;

file_entries
    : file_entry { ACT(286) }
    | file_entries file_entry { ACT(1) }
    ;

file_entry
    : file_head { ACT(287) }
    | file_head record_entries { ACT(288) }
    ;

file_head
    : T_FD T_Symbol T_Period { ACT(289) }
    | T_FD T_Symbol fd_words T_Period { ACT(290) }
    | T_SD T_Symbol T_Period { ACT(291) }
    | T_SD T_Symbol fd_words T_Period { ACT(292) }
    ;

fd_words
    : fd_clause { ACT(33) }
    | fd_word { ACT(32) }
    | fd_words fd_clause { ACT(1) }
    | fd_words fd_word { ACT(34) }
    ;

fd_clause
    : T_GLOBAL { ACT(293) }
    | T_EXTERNAL { ACT(294) }
    | T_RECORDING recording_mode { ACT(295) }
    | T_RECORDING T_MODE recording_mode { ACT(296) }
    | T_RECORDING T_MODE T_IS recording_mode { ACT(297) }
    | T_RECORD T_VARYING { ACT(298) }
    | T_RECORD T_IS T_VARYING { ACT(299) }
    ;

recording_mode
    : T_Symbol { ACT(17) }
    ;

fd_word
    : T_RECORDING T_MODE { ACT(104) }
    | T_RECORDING T_MODE T_IS { ACT(125) }
    | T_RECORD T_IS { ACT(104) }
    | T_ACCEPT { ACT(103) }
    | T_ACCESS { ACT(103) }
    | T_ACTUAL { ACT(103) }
    | T_ADD { ACT(103) }
    | T_ADVANCING { ACT(103) }
    | T_AFTER { ACT(103) }
    | T_ALL { ACT(103) }
    | T_ALPHABET { ACT(103) }
    | T_ALPHABETIC { ACT(103) }
    | T_ALPHABETIC_LOWER { ACT(103) }
    | T_ALPHABETIC_UPPER { ACT(103) }
    | T_ALPHANUMERIC { ACT(103) }
    | T_ALPHANUMERIC_EDIT { ACT(103) }
    | T_ALSO { ACT(103) }
    | T_ALTER { ACT(103) }
    | T_ALTERNATE { ACT(103) }
    | T_AND { ACT(103) }
    | T_ANY { ACT(103) }
    | T_APPLY { ACT(103) }
    | T_AREA { ACT(103) }
    | T_ASCENDING { ACT(103) }
    | T_ASSIGN { ACT(103) }
    | T_AT { ACT(103) }
    | T_AUTHOR { ACT(103) }
    | T_BEFORE { ACT(103) }
    | T_BEGINNING { ACT(103) }
    | T_BINARY { ACT(103) }
    | T_BIT { ACT(103) }
    | T_BLANK { ACT(103) }
    | T_BLOCK { ACT(103) }
    | T_BOOLEAN { ACT(103) }
    | T_BOTTOM { ACT(103) }
    | T_BY { ACT(103) }
    | T_CALL { ACT(103) }
    | T_CANCEL { ACT(103) }
    | T_CD { ACT(103) }
    | T_CF { ACT(103) }
    | T_CH { ACT(103) }
    | T_CHARACTER { ACT(103) }
    | T_CHARACTERS { ACT(103) }
    | T_CLASS { ACT(103) }
    | T_CLOSE { ACT(103) }
    | T_CODE { ACT(103) }
    | T_CODE_SET { ACT(103) }
    | T_COLLATING { ACT(103) }
    | T_COLUMN { ACT(103) }
    | T_COMMA { ACT(103) }
    | T_COMMON { ACT(103) }
    | T_COMMUNICATION { ACT(103) }
    | T_COMP { ACT(103) }
    | T_COMPUTE { ACT(103) }
    | T_COMP_1 { ACT(103) }
    | T_COMP_2 { ACT(103) }
    | T_COMP_3 { ACT(103) }
    | T_COMP_4 { ACT(103) }
    | T_COMP_5 { ACT(103) }
    | T_CONFIGURATION { ACT(103) }
    | T_CONNECT { ACT(103) }
    | T_CONSTANT { ACT(103) }
    | T_CONTAINS { ACT(103) }
    | T_CONTENT { ACT(103) }
    | T_CONTINUE { ACT(103) }
    | T_CONTROL { ACT(103) }
    | T_CONVERTING { ACT(103) }
    | T_CORE_INDEX { ACT(103) }
    | T_CORRESPONDING { ACT(103) }
    | T_COUNT { ACT(103) }
    | T_CRP { ACT(103) }
    | T_CURRENCY { ACT(103) }
    | T_CURRENT { ACT(103) }
    | T_DATA { ACT(103) }
    | T_DATE { ACT(103) }
    | T_DATE_COMPILED { ACT(103) }
    | T_DATE_WRITTEN { ACT(103) }
    | T_DAY { ACT(103) }
    | T_DAY_OF_WEEK { ACT(103) }
    | T_DBCS { ACT(103) }
    | T_DB_EXCEPTION { ACT(103) }
    | T_DE { ACT(103) }
    | T_DEAD_LOCK { ACT(103) }
    | T_DEBUGGING { ACT(103) }
    | T_DECIMAL_POINT { ACT(103) }
    | T_DECLARATIVES { ACT(103) }
    | T_DELETE { ACT(103) }
    | T_DELIMITED { ACT(103) }
    | T_DELIMITER { ACT(103) }
    | T_DEPENDING { ACT(103) }
    | T_DESCENDING { ACT(103) }
    | T_DESTINATION { ACT(103) }
    | T_DESTINATION_1 { ACT(103) }
    | T_DESTINATION_2 { ACT(103) }
    | T_DESTINATION_3 { ACT(103) }
    | T_DETAIL { ACT(103) }
    | T_DISABLE { ACT(103) }
    | T_DISCONNECT { ACT(103) }
    | T_DISP { ACT(103) }
    | T_DISPLAY { ACT(103) }
    | T_DIVIDE { ACT(103) }
    | T_DIVISION { ACT(103) }
    | T_DOWN { ACT(103) }
    | T_DUPLICATE { ACT(103) }
    | T_DUPLICATES { ACT(103) }
    | T_DYNAMIC { ACT(103) }
    | T_EGCS { ACT(103) }
    | T_EGI { ACT(103) }
    | T_ELSE { ACT(103) }
    | T_EMI { ACT(103) }
    | T_ENABLE { ACT(103) }
    | T_END { ACT(103) }
    | T_ENDING { ACT(103) }
    | T_END_ADD { ACT(103) }
    | T_END_CALL { ACT(103) }
    | T_END_COMPUTE { ACT(103) }
    | T_END_DELETE { ACT(103) }
    | T_END_DIVIDE { ACT(103) }
    | T_END_EVALUATE { ACT(103) }
    | T_END_IF { ACT(103) }
    | T_END_MULTIPLY { ACT(103) }
    | T_END_PERFORM { ACT(103) }
    | T_END_PROGRAM { ACT(103) }
    | T_END_READ { ACT(103) }
    | T_END_RECEIVE { ACT(103) }
    | T_END_RETURN { ACT(103) }
    | T_END_REWRITE { ACT(103) }
    | T_END_SEARCH { ACT(103) }
    | T_END_START { ACT(103) }
    | T_END_STRING { ACT(103) }
    | T_END_SUBTRACT { ACT(103) }
    | T_END_UNSTRING { ACT(103) }
    | T_END_WRITE { ACT(103) }
    | T_ENTER { ACT(103) }
    | T_ENTRY { ACT(103) }
    | T_ENVIRONMENT { ACT(103) }
    | T_EOP { ACT(103) }
    | T_ERASE { ACT(103) }
    | T_ERROR { ACT(103) }
    | T_ESI { ACT(103) }
    | T_EVALUATE { ACT(103) }
    | T_EVERY { ACT(103) }
    | T_EXAMINE { ACT(103) }
    | T_EXCEPTION { ACT(103) }
    | T_EXIT { ACT(103) }
    | T_EXOR { ACT(103) }
    | T_EXTEND { ACT(103) }
    | T_FALSE { ACT(103) }
    | T_FD { ACT(103) }
    | T_FILE_CONTROL { ACT(103) }
    | T_FILLER { ACT(103) }
    | T_FINAL { ACT(103) }
    | T_FIND { ACT(103) }
    | T_FINISH { ACT(103) }
    | T_FIRST { ACT(103) }
    | T_FOOTING { ACT(103) }
    | T_FOR { ACT(103) }
    | T_FORMAT { ACT(103) }
    | T_FORMATTED { ACT(103) }
    | T_FROM { ACT(103) }
    | T_FUNCTION { ACT(103) }
    | T_GENERATE { ACT(103) }
    | T_GET { ACT(103) }
    | T_GIVING { ACT(103) }
    | T_GO { ACT(103) }
    | T_GOBACK { ACT(103) }
    | T_GROBAL { ACT(103) }
    | T_GROUP { ACT(103) }
    | T_HEADING { ACT(103) }
    | T_IDENTIFICATION { ACT(103) }
    | T_IF { ACT(103) }
    | T_IN { ACT(103) }
    | T_INDEX { ACT(103) }
    | T_INDEXED { ACT(103) }
    | T_INDICATE { ACT(103) }
    | T_INITIAL { ACT(103) }
    | T_INITIALIZE { ACT(103) }
    | T_INITIATE { ACT(103) }
    | T_INPUT { ACT(103) }
    | T_INPUT_OUTPUT { ACT(103) }
    | T_INSPECT { ACT(103) }
    | T_INSTALLATION { ACT(103) }
    | T_INTO { ACT(103) }
    | T_INVALID { ACT(103) }
    | T_IS { ACT(103) }
    | T_I_O { ACT(103) }
    | T_I_O_CONTROL { ACT(103) }
    | T_JUSTIFIED { ACT(103) }
    | T_KANJI { ACT(103) }
    | T_KEY { ACT(103) }
    | T_LABEL { ACT(103) }
    | T_LAST { ACT(103) }
    | T_LEADING { ACT(103) }
    | T_LEAVE { ACT(103) }
    | T_LEFT { ACT(103) }
    | T_LENGTH { ACT(103) }
    | T_LIMIT { ACT(103) }
    | T_LINAGE { ACT(103) }
    | T_LINE { ACT(103) }
    | T_LINKAGE { ACT(103) }
    | T_LOCK { ACT(103) }
    | T_MEMORY { ACT(103) }
    | T_MERGE { ACT(103) }
    | T_MESSAGE { ACT(103) }
    | T_MODE { ACT(103) }
    | T_MODE_1 { ACT(103) }
    | T_MODE_2 { ACT(103) }
    | T_MODE_3 { ACT(103) }
    | T_MODIFY { ACT(103) }
    | T_MODULES { ACT(103) }
    | T_MOVE { ACT(103) }
    | T_MULTICON { ACT(103) }
    | T_MULTIPLE { ACT(103) }
    | T_MULTIPLY { ACT(103) }
    | T_NATIONAL { ACT(103) }
    | T_NATIONAL_EDITED { ACT(103) }
    | T_NATIVE { ACT(103) }
    | T_NEGATIVE { ACT(103) }
    | T_NEXT { ACT(103) }
    | T_NO { ACT(103) }
    | T_NOMINAL { ACT(103) }
    | T_NOT { ACT(103) }
    | T_NOTE { ACT(103) }
    | T_NUMBER { ACT(103) }
    | T_NUMERIC { ACT(103) }
    | T_NUMERIC_EDITED { ACT(103) }
    | T_OBJECT_COMPUTER { ACT(103) }
    | T_OCCURS { ACT(103) }
    | T_OF { ACT(103) }
    | T_OFF { ACT(103) }
    | T_OMITTED { ACT(103) }
    | T_ON { ACT(103) }
    | T_OPEN { ACT(103) }
    | T_OPTIONAL { ACT(103) }
    | T_OR { ACT(103) }
    | T_ORDER { ACT(103) }
    | T_ORGANIZATION { ACT(103) }
    | T_OUTPUT { ACT(103) }
    | T_OVERFLOW { ACT(103) }
    | T_OWNER { ACT(103) }
    | T_PACKED_DECIMAL { ACT(103) }
    | T_PAGE { ACT(103) }
    | T_PASSWORD { ACT(103) }
    | T_PERFORM { ACT(103) }
    | T_PF { ACT(103) }
    | T_PH { ACT(103) }
    | T_PICTURE { ACT(103) }
    | T_PLUS { ACT(103) }
    | T_POINTER { ACT(103) }
    | T_POSITION { ACT(103) }
    | T_POSITIONING { ACT(103) }
    | T_POSITIVE { ACT(103) }
    | T_PRINTING { ACT(103) }
    | T_PRIOR { ACT(103) }
    | T_PROCEDURE { ACT(103) }
    | T_PROCEDURES { ACT(103) }
    | T_PROCEED { ACT(103) }
    | T_PROCESSING { ACT(103) }
    | T_PROGRAM { ACT(103) }
    | T_PROGRAM_ID { ACT(103) }
    | T_PURGE { ACT(103) }
    | T_QUEUE { ACT(103) }
    | T_RANDOM { ACT(103) }
    | T_RANGE { ACT(103) }
    | T_RD { ACT(103) }
    | T_READ { ACT(103) }
    | T_READY { ACT(103) }
    | T_RECEIVE { ACT(103) }
    | T_RECORD { ACT(103) }
    | T_RECORDING { ACT(103) }
    | T_RECORD_OVERFLOW { ACT(103) }
    | T_REDEFINES { ACT(103) }
    | T_REEL { ACT(103) }
    | T_REFERENCE { ACT(103) }
    | T_REFERENCES { ACT(103) }
    | T_RELATIVE { ACT(103) }
    | T_RELEASE { ACT(103) }
    | T_REMAINDER { ACT(103) }
    | T_REMOVAL { ACT(103) }
    | T_RENAMES { ACT(103) }
    | T_REORG_CRITERIA { ACT(103) }
    | T_REPLACING { ACT(103) }
    | T_REPORT { ACT(103) }
    | T_REPORTING { ACT(103) }
    | T_REREAD { ACT(103) }
    | T_RERUN { ACT(103) }
    | T_RESERVE { ACT(103) }
    | T_RESET { ACT(103) }
    | T_RETURN { ACT(103) }
    | T_REVERSED { ACT(103) }
    | T_REWIND { ACT(103) }
    | T_REWRITE { ACT(103) }
    | T_RF { ACT(103) }
    | T_RH { ACT(103) }
    | T_RIGHT { ACT(103) }
    | T_ROUNDED { ACT(103) }
    | T_RUN { ACT(103) }
    | T_SAME { ACT(103) }
    | T_SAVED_AREA { ACT(103) }
    | T_SD { ACT(103) }
    | T_SEARCH { ACT(103) }
    | T_SECTION { ACT(103) }
    | T_SECURITY { ACT(103) }
    | T_SEGMENT { ACT(103) }
    | T_SEGMENT_LIMIT { ACT(103) }
    | T_SELECT { ACT(103) }
    | T_SELECTED { ACT(103) }
    | T_SELECTIVE { ACT(103) }
    | T_SEND { ACT(103) }
    | T_SENTENCE { ACT(103) }
    | T_SEPARATE { ACT(103) }
    | T_SEQUENCE { ACT(103) }
    | T_SEQUENTIAL { ACT(103) }
    | T_SESSION { ACT(103) }
    | T_SET { ACT(103) }
    | T_SIGN { ACT(103) }
    | T_SIZE { ACT(103) }
    | T_SORT { ACT(103) }
    | T_SORT_MERGE { ACT(103) }
    | T_SOURCE { ACT(103) }
    | T_SOURCE_COMPUTER { ACT(103) }
    | T_SPECIAL_NAMES { ACT(103) }
    | T_STANDARD { ACT(103) }
    | T_START { ACT(103) }
    | T_STATUS { ACT(103) }
    | T_STOP { ACT(103) }
    | T_STORE { ACT(103) }
    | T_STRING { ACT(103) }
    | T_SUB_QUEUE_1 { ACT(103) }
    | T_SUB_QUEUE_2 { ACT(103) }
    | T_SUB_QUEUE_3 { ACT(103) }
    | T_SUBRANGE { ACT(103) }
    | T_SUBSCHEMA_NAME { ACT(103) }
    | T_SUBTRACT { ACT(103) }
    | T_SUM { ACT(103) }
    | T_SUPPRESS { ACT(103) }
    | T_SYMBOLIC { ACT(103) }
    | T_SYNCHRONIZED { ACT(103) }
    | T_TABLE { ACT(103) }
    | T_TALLYING { ACT(103) }
    | T_TAPE { ACT(103) }
    | T_TERMINAL { ACT(103) }
    | T_TERMINATE { ACT(103) }
    | T_TEST { ACT(103) }
    | T_TEXT { ACT(103) }
    | T_THEN { ACT(103) }
    | T_THROUGH { ACT(103) }
    | T_TIME { ACT(103) }
    | T_TIMES { ACT(103) }
    | T_TO { ACT(103) }
    | T_TOP { ACT(103) }
    | T_TOTALED { ACT(103) }
    | T_TOTALING { ACT(103) }
    | T_TRAILING { ACT(103) }
    | T_TRANSACTION { ACT(103) }
    | T_TRANSFORM { ACT(103) }
    | T_TRUE { ACT(103) }
    | T_TYPE { ACT(103) }
    | T_UNIT { ACT(103) }
    | T_UNLOCK { ACT(103) }
    | T_UNSTRING { ACT(103) }
    | T_UNTIL { ACT(103) }
    | T_UP { ACT(103) }
    | T_UPON { ACT(103) }
    | T_USAGE { ACT(103) }
    | T_USE { ACT(103) }
    | T_USING { ACT(103) }
    | T_VALUE { ACT(103) }
    | T_VARYING { ACT(103) }
    | T_WHEN { ACT(103) }
    | T_WITH { ACT(103) }
    | T_WITHIN { ACT(103) }
    | T_WORDS { ACT(103) }
    | T_WORKING_STORAGE { ACT(103) }
    | T_WRITE { ACT(103) }
    | T_WRITE_ONLY { ACT(103) }
    | T_ZERO { ACT(103) }
    | T_SPACE { ACT(103) }
    | T_HIGH_VALUE { ACT(103) }
    | T_LOW_VALUE { ACT(103) }
    | T_THAN { ACT(103) }
    | T_ANGLE { ACT(103) }
    | T_AUTOMATIC { ACT(103) }
    | T_BASED { ACT(103) }
    | T_BASED_STORAGE { ACT(103) }
    | T_CPI { ACT(103) }
    | T_DEGREES { ACT(103) }
    | T_EXCLUSIVE { ACT(103) }
    | T_FONT { ACT(103) }
    | T_FORM { ACT(103) }
    | T_MANUAL { ACT(103) }
    | T_MOCS { ACT(103) }
    | T_PADDING { ACT(103) }
    | T_PITCH { ACT(103) }
    | T_POINT { ACT(103) }
    | T_SCREEN { ACT(103) }
    | T_SOCS { ACT(103) }
    | T_STANDARD_1 { ACT(103) }
    | T_TRACK_LIMIT { ACT(103) }
    | T_TRACK { ACT(103) }
    | T_OTHER { ACT(103) }
    | T_QUOTE { ACT(103) }
    | T_RECORDS { ACT(103) }
    | T_STANDARD_2 { ACT(103) }
    | T_REMARKS { ACT(103) }
    | T_Figurative_NULL { ACT(103) }
    | T_AUTO { ACT(103) }
    | T_BACKGROUND_COLOR { ACT(103) }
    | T_BELL { ACT(103) }
    | T_BLINK { ACT(103) }
    | T_CRT { ACT(103) }
    | T_CURSOR { ACT(103) }
    | T_END_ACCEPT { ACT(103) }
    | T_END_DISPLAY { ACT(103) }
    | T_EOL { ACT(103) }
    | T_EOS { ACT(103) }
    | T_FOREGROUND_COLOR { ACT(103) }
    | T_FULL { ACT(103) }
    | T_HIGHLIGHT { ACT(103) }
    | T_LOWLIGHT { ACT(103) }
    | T_REQUIRED { ACT(103) }
    | T_REVERSE_VIDEO { ACT(103) }
    | T_SECURE { ACT(103) }
    | T_UNDERLINE { ACT(103) }
    | T_DCSQL { ACT(103) }
    | T_INCLUDE { ACT(103) }
    | T_SQL { ACT(103) }
    | T_EXEC { ACT(103) }
    | T_END_EXEC { ACT(103) }
    | T_Start_for { ACT(103) }
    | T_FILE_token { ACT(103) }
    | T_Numeric_Constants { ACT(103) }
    | T_String_constant { ACT(103) }
    | T_Sql_stmt_string { ACT(103) }
    | T_NOT_GT { ACT(103) }
    | T_NOT_LT { ACT(103) }
    | T_NOT_EQ { ACT(103) }
    | T_EQ { ACT(103) }
    | T_GT { ACT(103) }
    | T_G_EQ { ACT(103) }
    | T_LT { ACT(103) }
    | T_L_EQ { ACT(103) }
    | T_NOT_POSITIVE { ACT(103) }
    | T_NOT_NEGATIVE { ACT(103) }
    | T_NOT_ZERO { ACT(103) }
    | T_NOT_NUMERIC { ACT(103) }
    | T_NOT_ALPHABETIC { ACT(103) }
    | T_NOT_ALPHABETIC_LO { ACT(103) }
    | T_NOT_ALPHABETIC_UP { ACT(103) }
    | T_NOT_BOOLEAN { ACT(103) }
    | T_NOT_KANJI { ACT(103) }
    | T_NOT_DBCS { ACT(103) }
    | T_ON_SIZE_ERROR { ACT(103) }
    | T_NOT_ON_SIZE_ERROR { ACT(103) }
    | T_NOT_OVERFLOW { ACT(103) }
    | T_NOT_EXCEPTION { ACT(103) }
    | T_NOT_INVALID { ACT(103) }
    | T_NOT_END { ACT(103) }
    | T_NOT_EOP { ACT(103) }
    | T_Add { ACT(103) }
    | T_Sub { ACT(103) }
    | T_Mul { ACT(103) }
    | T_Div { ACT(103) }
    | T_Exp { ACT(103) }
    | T_Lp { ACT(103) }
    | T_ArrLp { ACT(103) }
    | T_RefLp { ACT(103) }
    | T_Rp { ACT(103) }
    | T_Symbol { ACT(103) }
    | T_Pict_string { ACT(103) }
    | T_Comment_term { ACT(103) }
    | T_Collon { ACT(103) }
    | T_Begin_e { ACT(103) }
    | T_End_e { ACT(103) }
    | T_Character_type { ACT(103) }
    | T_Arw { ACT(103) }
    | T_BeginId { ACT(103) }
    | T_EndId { ACT(103) }
    | T_BeginCond { ACT(103) }
    | T_EndCond { ACT(103) }
    | T_BeginNumeric { ACT(103) }
    | T_EndNumeric { ACT(103) }
    | T_BeginTop { ACT(103) }
    | T_EndTop { ACT(103) }
    | T_FileTop { ACT(103) }
    | T_Identifier_header { ACT(103) }
    | T_Condition { ACT(103) }
    | T_InnerFunc_header { ACT(103) }
    | T_ABSOLUTE { ACT(103) }
    | T_ADA { ACT(103) }
    | T_ALLOCATE { ACT(103) }
    | T_AS { ACT(103) }
    | T_ASC { ACT(103) }
    | T_ASSERTION { ACT(103) }
    | T_AUTHORIZATION { ACT(103) }
    | T_AVG { ACT(103) }
    | T_BEGIN { ACT(103) }
    | T_BETWEEN { ACT(103) }
    | T_C { ACT(103) }
    | T_CASCADE { ACT(103) }
    | T_CASE { ACT(103) }
    | T_CAST { ACT(103) }
    | T_S_CHAR { ACT(103) }
    | T_CHECK { ACT(103) }
    | T_COALESCE { ACT(103) }
    | T_COBOL { ACT(103) }
    | T_COLUMN_NAME { ACT(103) }
    | T_COLUMN_NUMBER { ACT(103) }
    | T_COMMAND_FUNCTION { ACT(103) }
    | T_COMMIT { ACT(103) }
    | T_COMPLETION { ACT(103) }
    | T_CONSISTENCY { ACT(103) }
    | T_CONSTRAINT { ACT(103) }
    | T_CONSTRAINT_NAME { ACT(103) }
    | T_CONSTRAINT_SCHEMA { ACT(103) }
    | T_CONSTRAINTS { ACT(103) }
    | T_CREATE { ACT(103) }
    | T_CURRENT_UTC { ACT(103) }
    | T_CURSOR_NAME { ACT(103) }
    | T_DATETIME { ACT(103) }
    | T_DEALLOCATE { ACT(103) }
    | T_DEC { ACT(103) }
    | T_DECIMAL { ACT(103) }
    | T_DECLARE { ACT(103) }
    | T_DEFAULT { ACT(103) }
    | T_DESC { ACT(103) }
    | T_DESCRIBE { ACT(103) }
    | T_DESCRIPTOR { ACT(103) }
    | T_DISPLACEMENT { ACT(103) }
    | T_DISTINCT { ACT(103) }
    | T_DOMAIN { ACT(103) }
    | T_DOUBLE { ACT(103) }
    | T_DROP { ACT(103) }
    | T_DYNAMIC_FUNCTION { ACT(103) }
    | T_S_END_EXEC { ACT(103) }
    | T_ESCAPE { ACT(103) }
    | T_EXCEPT { ACT(103) }
    | T_S_EXEC { ACT(103) }
    | T_EXECUTE { ACT(103) }
    | T_EXISTS { ACT(103) }
    | T_EXTRACT { ACT(103) }
    | T_FETCH { ACT(103) }
    | T_FLOAT { ACT(103) }
    | T_FOREIGN { ACT(103) }
    | T_FORTRAN { ACT(103) }
    | T_FOUND { ACT(103) }
    | T_FRACTION { ACT(103) }
    | T_GOTO { ACT(103) }
    | T_GRANT { ACT(103) }
    | T_HAVING { ACT(103) }
    | T_HOUR { ACT(103) }
    | T_IMMEDIATE { ACT(103) }
    | T_INDICATOR { ACT(103) }
    | T_INNER { ACT(103) }
    | T_INSERT { ACT(103) }
    | T_S_INT { ACT(103) }
    | T_INTEGER { ACT(103) }
    | T_INTERSECT { ACT(103) }
    | T_INTERVAL { ACT(103) }
    | T_JOIN { ACT(103) }
    | T_LANGUAGE { ACT(103) }
    | T_LEVEL { ACT(103) }
    | T_LIKE { ACT(103) }
    | T_LOCAL { ACT(103) }
    | T_MATCH { ACT(103) }
    | T_MAX { ACT(103) }
    | T_MIN { ACT(103) }
    | T_MINUTE { ACT(103) }
    | T_MODULE { ACT(103) }
    | T_MONTH { ACT(103) }
    | T_N { ACT(103) }
    | T_NATURAL { ACT(103) }
    | T_NCHAR { ACT(103) }
    | T_S_NONE { ACT(103) }
    | T_S_NULL { ACT(103) }
    | T_NULLIF { ACT(103) }
    | T_OCCURRENCE_NUMBER { ACT(103) }
    | T_OCCURRENCE_ORDER { ACT(103) }
    | T_ONLY { ACT(103) }
    | T_OPTION { ACT(103) }
    | T_OUTER { ACT(103) }
    | T_OVERLAPS { ACT(103) }
    | T_PARTIAL { ACT(103) }
    | T_PASCAL { ACT(103) }
    | T_PLI { ACT(103) }
    | T_PRECISION { ACT(103) }
    | T_PREPARE { ACT(103) }
    | T_PRESERVE { ACT(103) }
    | T_PRIMARY { ACT(103) }
    | T_PRIVILEGES { ACT(103) }
    | T_PUBLIC { ACT(103) }
    | T_REAL { ACT(103) }
    | T_RETURNED_SQLSTATE { ACT(103) }
    | T_REVOKE { ACT(103) }
    | T_ROLLBACK { ACT(103) }
    | T_ROWS { ACT(103) }
    | T_SCHEMA { ACT(103) }
    | T_SCHEMA_NAME { ACT(103) }
    | T_SCROLL { ACT(103) }
    | T_SECOND { ACT(103) }
    | T_SENSITIVE { ACT(103) }
    | T_SMALLINT { ACT(103) }
    | T_SOME { ACT(103) }
    | T_S_SQL { ACT(103) }
    | T_SQLCODE { ACT(103) }
    | T_SQLD { ACT(103) }
    | T_SQLDATA { ACT(103) }
    | T_SQLDESCRIPTOR { ACT(103) }
    | T_SQLDIAGNOSTICS { ACT(103) }
    | T_SQLERROR { ACT(103) }
    | T_SQLIND { ACT(103) }
    | T_SQLLEN { ACT(103) }
    | T_SQLNAME { ACT(103) }
    | T_SQLNULLABLE { ACT(103) }
    | T_SQLPRECISION { ACT(103) }
    | T_SQLSCALE { ACT(103) }
    | T_SQLSTATE { ACT(103) }
    | T_SQLTYPE { ACT(103) }
    | T_SUBSTRING { ACT(103) }
    | T_SYSTEM { ACT(103) }
    | T_TABLE_NAME { ACT(103) }
    | T_TEMPORARY { ACT(103) }
    | T_TIMESTAMP { ACT(103) }
    | T_UNION { ACT(103) }
    | T_UNIQUE { ACT(103) }
    | T_UPDATE { ACT(103) }
    | T_USER { ACT(103) }
    | T_VALUES { ACT(103) }
    | T_VARCHAR { ACT(103) }
    | T_VIEW { ACT(103) }
    | T_WHENEVER { ACT(103) }
    | T_WHERE { ACT(103) }
    | T_WORK { ACT(103) }
    | T_YEAR { ACT(103) }
    | T_ZONE { ACT(103) }
    | T_Comma { ACT(103) }
    | T_Question { ACT(103) }
    | T_CONNECTION { ACT(103) }
    ;

report_entries
    : report_entry { ACT(300) }
    | report_entries report_entry { ACT(1) }
    ;

report_entry
    : report_head { ACT(301) }
    | report_head record_entries { ACT(302) }
    ;

report_head
    : T_RD T_Symbol T_Period { ACT(303) }
    | T_RD T_Symbol words T_Period { ACT(304) }
    ;

communication_entries
    : communication_entry { ACT(9) }
    | communication_entries communication_entry { ACT(34) }
    ;

communication_entry
    : T_CD words T_Period { ACT(194) }
    | record_entry { ACT(9) }
    ;

record_entry
    : entry_prefix T_Period { ACT(305) }
    | entry_prefix entry_body T_Period { ACT(306) }
    ;

entry_prefix
    : T_Numeric_Constants { ACT(307) }
    | T_Numeric_Constants entry_neck { ACT(308) }
    | T_Numeric_Constants redefines_clause { ACT(308) }
    | T_Numeric_Constants entry_neck redefines_clause { ACT(309) }
    ;

entry_neck
    : T_Symbol { ACT(310) }
    | T_FILLER { ACT(310) }
    ;

redefines_clause
    : T_REDEFINES data_ref { ACT(311) }
    ;

data_ref
    : T_Identifier_header { ACT(123) }
    ;

entry_body
    : entry_clause { ACT(312) }
    | entry_body entry_clause { ACT(1) }
    | other_clause { ACT(313) }
    | entry_body other_clause { ACT(34) }
    | flag_clause { ACT(312) }
    | entry_body flag_clause { ACT(1) }
    ;

entry_clause
    : T_PICTURE T_Pict_string { ACT(314) }
    | T_PICTURE T_IS T_Pict_string { ACT(315) }
    | usage_word { ACT(316) }
    | T_USAGE usage_word { ACT(317) }
    | T_USAGE T_IS usage_word { ACT(318) }
    | sign_position { ACT(319) }
    | sign_position T_SEPARATE { ACT(320) }
    | T_SIGN sign_position { ACT(321) }
    | T_SIGN sign_position T_SEPARATE { ACT(322) }
    | T_SIGN T_IS sign_position { ACT(323) }
    | T_SIGN T_IS sign_position T_SEPARATE { ACT(324) }
    | T_SYNCHRONIZED { ACT(325) }
    | T_SYNCHRONIZED T_LEFT { ACT(326) }
    | T_SYNCHRONIZED T_RIGHT { ACT(326) }
    | T_JUSTIFIED { ACT(327) }
    | T_JUSTIFIED T_RIGHT { ACT(328) }
    | T_BLANK T_ZERO { ACT(329) }
    | T_BLANK T_WHEN T_ZERO { ACT(330) }
    | T_VALUE value_items { ACT(331) }
    | T_VALUE T_IS value_items { ACT(332) }
    | T_RENAMES data_ref { ACT(333) }
    | T_RENAMES data_ref T_THROUGH data_ref { ACT(334) }
    | T_GLOBAL { ACT(293) }
    | T_EXTERNAL { ACT(294) }
    | T_OCCURS occurs_counts { ACT(335) }
    | T_OCCURS occurs_counts occurs_tailer { ACT(336) }
    | T_OCCURS occurs_counts T_DEPENDING data_ref { ACT(337) }
    | T_OCCURS occurs_counts T_DEPENDING T_ON data_ref { ACT(338) }
    | T_OCCURS occurs_counts T_DEPENDING data_ref occurs_tailer { ACT(339) }
    | T_OCCURS occurs_counts T_DEPENDING T_ON data_ref occurs_tailer { ACT(340) }
    | T_Character_type char_type { ACT(341) }
    | T_Character_type T_IS char_type { ACT(342) }
    | T_PRINTING T_POSITION T_Numeric_Constants { ACT(343) }
    | T_PRINTING T_POSITION T_IS T_Numeric_Constants { ACT(344) }
    | T_BASED T_ON word_ref { ACT(345) }
    ;

char_type
    : char_mode { ACT(33) }
    | char_mode word_ref { ACT(346) }
    | char_names { ACT(33) }
    | char_names char_depending { ACT(347) }
    | char_names T_OR char_names { ACT(348) }
    | char_names char_depending T_OR char_names { ACT(349) }
    | char_names T_OR char_names char_depending { ACT(350) }
    | char_names char_depending T_OR char_names char_depending { ACT(351) }
    ;

char_mode
    : T_MODE_1 { ACT(17) }
    | T_MODE_2 { ACT(17) }
    | T_MODE_3 { ACT(17) }
    ;

char_names
    : word_ref { ACT(352) }
    | char_names word_ref { ACT(1) }
    ;

char_depending
    : T_DEPENDING word_ref { ACT(174) }
    | T_DEPENDING T_ON word_ref { ACT(353) }
    ;

word_ref
    : T_Symbol { ACT(123) }
    | T_Identifier_header { ACT(123) }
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
    | T_BIT { ACT(17) }
    ;

sign_position
    : T_LEADING { ACT(17) }
    | T_TRAILING { ACT(17) }
    ;

value_items
    : value_item { ACT(354) }
    | value_items value_item { ACT(1) }
    ;

value_item
    : literal { ACT(9) }
    | literal T_THROUGH literal { ACT(355) }
    ;

literal
    : T_Numeric_Constants { ACT(356) }
    | T_Symbol { ACT(357) }
    | T_String_constant { ACT(356) }
    | T_Add T_Numeric_Constants { ACT(358) }
    | T_Sub T_Numeric_Constants { ACT(358) }
    | T_ZERO { ACT(359) }
    | T_SPACE { ACT(359) }
    | T_HIGH_VALUE { ACT(359) }
    | T_LOW_VALUE { ACT(359) }
    | T_QUOTE { ACT(359) }
    | T_Figurative_NULL { ACT(359) }
    | T_ALL T_String_constant { ACT(360) }
    | T_ALL T_Numeric_Constants { ACT(360) }
    | T_ALL T_ZERO { ACT(360) }
    | T_ALL T_SPACE { ACT(360) }
    | T_ALL T_HIGH_VALUE { ACT(360) }
    | T_ALL T_LOW_VALUE { ACT(360) }
    | T_ALL T_QUOTE { ACT(360) }
    ;

occurs_counts
    : occurs_count { ACT(33) }
    | occurs_count T_TIMES { ACT(361) }
    | occurs_count T_TO occurs_count { ACT(362) }
    | occurs_count T_TO occurs_count T_TIMES { ACT(363) }
    ;

occurs_count
    : T_Numeric_Constants { ACT(356) }
    | data_ref { ACT(364) }
    ;

occurs_tailer
    : occurs_phrase { ACT(365) }
    | occurs_tailer occurs_phrase { ACT(1) }
    ;

occurs_phrase
    : T_ASCENDING key_is data_names { ACT(366) }
    | T_DESCENDING key_is data_names { ACT(367) }
    | T_INDEXED index_names { ACT(368) }
    | T_INDEXED T_BY index_names { ACT(369) }
    ;

key_is
    :  { ACT(258) }
    | T_KEY { ACT(103) }
    | T_KEY T_IS { ACT(104) }
    | T_IS { ACT(103) }
    ;

data_names
    : data_ref { ACT(352) }
    | data_names data_ref { ACT(1) }
    ;

index_names
    : T_Symbol { ACT(370) }
    | index_names T_Symbol { ACT(371) }
    ;

flag_clause
    : T_AUTO { ACT(372) }
    | T_BACKGROUND_COLOR { ACT(373) }
    | T_BELL { ACT(374) }
    | T_BLINK { ACT(375) }
    | T_FOREGROUND_COLOR { ACT(376) }
    | T_FULL { ACT(377) }
    | T_HIGHLIGHT { ACT(378) }
    | T_LOWLIGHT { ACT(379) }
    | T_REQUIRED { ACT(380) }
    | T_REVERSE_VIDEO { ACT(381) }
    | T_SECURE { ACT(382) }
    | T_UNDERLINE { ACT(383) }
    | T_INDICATE { ACT(384) }
    | T_SOURCE { ACT(385) }
    | T_SUM { ACT(386) }
    | T_COLUMN { ACT(387) }
    | T_LINE { ACT(388) }
    | T_TYPE { ACT(389) }
    | T_ERASE { ACT(390) }
    | T_BLANK T_SCREEN { ACT(391) }
    | flag_clause flag_operand { ACT(1) }
    ;

other_clause
    : other_keyword { ACT(9) }
    | other_clause other_operand { ACT(34) }
    ;

other_keyword
    : T_ACCEPT { ACT(103) }
    | T_ACCESS { ACT(103) }
    | T_ACTUAL { ACT(103) }
    | T_ADD { ACT(103) }
    | T_ADVANCING { ACT(103) }
    | T_AFTER { ACT(103) }
    | T_ALL { ACT(103) }
    | T_ALPHABET { ACT(103) }
    | T_ALPHABETIC { ACT(103) }
    | T_ALPHABETIC_LOWER { ACT(103) }
    | T_ALPHABETIC_UPPER { ACT(103) }
    | T_ALPHANUMERIC { ACT(103) }
    | T_ALPHANUMERIC_EDIT { ACT(103) }
    | T_ALSO { ACT(103) }
    | T_ALTER { ACT(103) }
    | T_ALTERNATE { ACT(103) }
    | T_AND { ACT(103) }
    | T_ANY { ACT(103) }
    | T_APPLY { ACT(103) }
    | T_AREA { ACT(103) }
    | T_ASCENDING { ACT(103) }
    | T_ASSIGN { ACT(103) }
    | T_AT { ACT(103) }
    | T_AUTHOR { ACT(103) }
    | T_BEFORE { ACT(103) }
    | T_BEGINNING { ACT(103) }
    | T_BLOCK { ACT(103) }
    | T_BOOLEAN { ACT(103) }
    | T_BOTTOM { ACT(103) }
    | T_BY { ACT(103) }
    | T_CALL { ACT(103) }
    | T_CANCEL { ACT(103) }
    | T_CD { ACT(103) }
    | T_CF { ACT(103) }
    | T_CH { ACT(103) }
    | T_CHARACTER { ACT(103) }
    | T_CHARACTERS { ACT(103) }
    | T_CLASS { ACT(103) }
    | T_CLOSE { ACT(103) }
    | T_CODE { ACT(103) }
    | T_CODE_SET { ACT(103) }
    | T_COLLATING { ACT(103) }
    | T_COMMA { ACT(103) }
    | T_COMMON { ACT(103) }
    | T_COMMUNICATION { ACT(103) }
    | T_COMPUTE { ACT(103) }
    | T_CONFIGURATION { ACT(103) }
    | T_CONNECT { ACT(103) }
    | T_CONSTANT { ACT(103) }
    | T_CONTAINS { ACT(103) }
    | T_CONTENT { ACT(103) }
    | T_CONTINUE { ACT(103) }
    | T_CONTROL { ACT(103) }
    | T_CONVERTING { ACT(103) }
    | T_CORE_INDEX { ACT(103) }
    | T_CORRESPONDING { ACT(103) }
    | T_COUNT { ACT(103) }
    | T_CRP { ACT(103) }
    | T_CURRENCY { ACT(103) }
    | T_CURRENT { ACT(103) }
    | T_DATA { ACT(103) }
    | T_DATE { ACT(103) }
    | T_DATE_COMPILED { ACT(103) }
    | T_DATE_WRITTEN { ACT(103) }
    | T_DAY { ACT(103) }
    | T_DAY_OF_WEEK { ACT(103) }
    | T_DBCS { ACT(103) }
    | T_DB_EXCEPTION { ACT(103) }
    | T_DE { ACT(103) }
    | T_DEAD_LOCK { ACT(103) }
    | T_DEBUGGING { ACT(103) }
    | T_DECIMAL_POINT { ACT(103) }
    | T_DECLARATIVES { ACT(103) }
    | T_DELETE { ACT(103) }
    | T_DELIMITED { ACT(103) }
    | T_DELIMITER { ACT(103) }
    | T_DEPENDING { ACT(103) }
    | T_DESCENDING { ACT(103) }
    | T_DESTINATION { ACT(103) }
    | T_DESTINATION_1 { ACT(103) }
    | T_DESTINATION_2 { ACT(103) }
    | T_DESTINATION_3 { ACT(103) }
    | T_DETAIL { ACT(103) }
    | T_DISABLE { ACT(103) }
    | T_DISCONNECT { ACT(103) }
    | T_DISP { ACT(103) }
    | T_DIVIDE { ACT(103) }
    | T_DIVISION { ACT(103) }
    | T_DOWN { ACT(103) }
    | T_DUPLICATE { ACT(103) }
    | T_DUPLICATES { ACT(103) }
    | T_DYNAMIC { ACT(103) }
    | T_EGCS { ACT(103) }
    | T_EGI { ACT(103) }
    | T_ELSE { ACT(103) }
    | T_EMI { ACT(103) }
    | T_ENABLE { ACT(103) }
    | T_END { ACT(103) }
    | T_ENDING { ACT(103) }
    | T_END_ADD { ACT(103) }
    | T_END_CALL { ACT(103) }
    | T_END_COMPUTE { ACT(103) }
    | T_END_DELETE { ACT(103) }
    | T_END_DIVIDE { ACT(103) }
    | T_END_EVALUATE { ACT(103) }
    | T_END_IF { ACT(103) }
    | T_END_MULTIPLY { ACT(103) }
    | T_END_PERFORM { ACT(103) }
    | T_END_PROGRAM { ACT(103) }
    | T_END_READ { ACT(103) }
    | T_END_RECEIVE { ACT(103) }
    | T_END_RETURN { ACT(103) }
    | T_END_REWRITE { ACT(103) }
    | T_END_SEARCH { ACT(103) }
    | T_END_START { ACT(103) }
    | T_END_STRING { ACT(103) }
    | T_END_SUBTRACT { ACT(103) }
    | T_END_UNSTRING { ACT(103) }
    | T_END_WRITE { ACT(103) }
    | T_ENTER { ACT(103) }
    | T_ENTRY { ACT(103) }
    | T_ENVIRONMENT { ACT(103) }
    | T_EOP { ACT(103) }
    | T_ERROR { ACT(103) }
    | T_ESI { ACT(103) }
    | T_EVALUATE { ACT(103) }
    | T_EVERY { ACT(103) }
    | T_EXAMINE { ACT(103) }
    | T_EXCEPTION { ACT(103) }
    | T_EXIT { ACT(103) }
    | T_EXOR { ACT(103) }
    | T_EXTEND { ACT(103) }
    | T_FALSE { ACT(103) }
    | T_FD { ACT(103) }
    | T_FILE_CONTROL { ACT(103) }
    | T_FILLER { ACT(103) }
    | T_FINAL { ACT(103) }
    | T_FIND { ACT(103) }
    | T_FINISH { ACT(103) }
    | T_FIRST { ACT(103) }
    | T_FOOTING { ACT(103) }
    | T_FOR { ACT(103) }
    | T_FORMAT { ACT(103) }
    | T_FORMATTED { ACT(103) }
    | T_FROM { ACT(103) }
    | T_FUNCTION { ACT(103) }
    | T_GENERATE { ACT(103) }
    | T_GET { ACT(103) }
    | T_GIVING { ACT(103) }
    | T_GO { ACT(103) }
    | T_GOBACK { ACT(103) }
    | T_GROBAL { ACT(103) }
    | T_GROUP { ACT(103) }
    | T_HEADING { ACT(103) }
    | T_IDENTIFICATION { ACT(103) }
    | T_IF { ACT(103) }
    | T_IN { ACT(103) }
    | T_INDEXED { ACT(103) }
    | T_INITIAL { ACT(103) }
    | T_INITIALIZE { ACT(103) }
    | T_INITIATE { ACT(103) }
    | T_INPUT { ACT(103) }
    | T_INPUT_OUTPUT { ACT(103) }
    | T_INSPECT { ACT(103) }
    | T_INSTALLATION { ACT(103) }
    | T_INTO { ACT(103) }
    | T_INVALID { ACT(103) }
    | T_IS { ACT(103) }
    | T_I_O { ACT(103) }
    | T_I_O_CONTROL { ACT(103) }
    | T_KANJI { ACT(103) }
    | T_KEY { ACT(103) }
    | T_LABEL { ACT(103) }
    | T_LAST { ACT(103) }
    | T_LEAVE { ACT(103) }
    | T_LEFT { ACT(103) }
    | T_LENGTH { ACT(103) }
    | T_LIMIT { ACT(103) }
    | T_LINAGE { ACT(103) }
    | T_LINKAGE { ACT(103) }
    | T_LOCK { ACT(103) }
    | T_MEMORY { ACT(103) }
    | T_MERGE { ACT(103) }
    | T_MESSAGE { ACT(103) }
    | T_MODE { ACT(103) }
    | T_MODE_1 { ACT(103) }
    | T_MODE_2 { ACT(103) }
    | T_MODE_3 { ACT(103) }
    | T_MODIFY { ACT(103) }
    | T_MODULES { ACT(103) }
    | T_MOVE { ACT(103) }
    | T_MULTICON { ACT(103) }
    | T_MULTIPLE { ACT(103) }
    | T_MULTIPLY { ACT(103) }
    | T_NATIONAL { ACT(103) }
    | T_NATIONAL_EDITED { ACT(103) }
    | T_NATIVE { ACT(103) }
    | T_NEGATIVE { ACT(103) }
    | T_NEXT { ACT(103) }
    | T_NO { ACT(103) }
    | T_NOMINAL { ACT(103) }
    | T_NOT { ACT(103) }
    | T_NOTE { ACT(103) }
    | T_NUMBER { ACT(103) }
    | T_NUMERIC { ACT(103) }
    | T_NUMERIC_EDITED { ACT(103) }
    | T_OBJECT_COMPUTER { ACT(103) }
    | T_OF { ACT(103) }
    | T_OFF { ACT(103) }
    | T_OMITTED { ACT(103) }
    | T_ON { ACT(103) }
    | T_OPEN { ACT(103) }
    | T_OPTIONAL { ACT(103) }
    | T_OR { ACT(103) }
    | T_ORDER { ACT(103) }
    | T_ORGANIZATION { ACT(103) }
    | T_OUTPUT { ACT(103) }
    | T_OVERFLOW { ACT(103) }
    | T_OWNER { ACT(103) }
    | T_PAGE { ACT(103) }
    | T_PASSWORD { ACT(103) }
    | T_PERFORM { ACT(103) }
    | T_PF { ACT(103) }
    | T_PH { ACT(103) }
    | T_PLUS { ACT(103) }
    | T_POSITION { ACT(103) }
    | T_POSITIONING { ACT(103) }
    | T_POSITIVE { ACT(103) }
    | T_PRINTING { ACT(103) }
    | T_PRIOR { ACT(103) }
    | T_PROCEDURE { ACT(103) }
    | T_PROCEDURES { ACT(103) }
    | T_PROCEED { ACT(103) }
    | T_PROCESSING { ACT(103) }
    | T_PROGRAM { ACT(103) }
    | T_PROGRAM_ID { ACT(103) }
    | T_PURGE { ACT(103) }
    | T_QUEUE { ACT(103) }
    | T_RANDOM { ACT(103) }
    | T_RANGE { ACT(103) }
    | T_RD { ACT(103) }
    | T_READ { ACT(103) }
    | T_READY { ACT(103) }
    | T_RECEIVE { ACT(103) }
    | T_RECORD { ACT(103) }
    | T_RECORDING { ACT(103) }
    | T_RECORD_OVERFLOW { ACT(103) }
    | T_REEL { ACT(103) }
    | T_REFERENCE { ACT(103) }
    | T_REFERENCES { ACT(103) }
    | T_RELATIVE { ACT(103) }
    | T_RELEASE { ACT(103) }
    | T_REMAINDER { ACT(103) }
    | T_REMOVAL { ACT(103) }
    | T_REORG_CRITERIA { ACT(103) }
    | T_REPLACING { ACT(103) }
    | T_REPORT { ACT(103) }
    | T_REPORTING { ACT(103) }
    | T_REREAD { ACT(103) }
    | T_RERUN { ACT(103) }
    | T_RESERVE { ACT(103) }
    | T_RESET { ACT(103) }
    | T_RETURN { ACT(103) }
    | T_REVERSED { ACT(103) }
    | T_REWIND { ACT(103) }
    | T_REWRITE { ACT(103) }
    | T_RF { ACT(103) }
    | T_RH { ACT(103) }
    | T_RIGHT { ACT(103) }
    | T_ROUNDED { ACT(103) }
    | T_RUN { ACT(103) }
    | T_SAME { ACT(103) }
    | T_SAVED_AREA { ACT(103) }
    | T_SD { ACT(103) }
    | T_SEARCH { ACT(103) }
    | T_SECTION { ACT(103) }
    | T_SECURITY { ACT(103) }
    | T_SEGMENT { ACT(103) }
    | T_SEGMENT_LIMIT { ACT(103) }
    | T_SELECT { ACT(103) }
    | T_SELECTED { ACT(103) }
    | T_SELECTIVE { ACT(103) }
    | T_SEND { ACT(103) }
    | T_SENTENCE { ACT(103) }
    | T_SEPARATE { ACT(103) }
    | T_SEQUENCE { ACT(103) }
    | T_SEQUENTIAL { ACT(103) }
    | T_SESSION { ACT(103) }
    | T_SET { ACT(103) }
    | T_SIZE { ACT(103) }
    | T_SORT { ACT(103) }
    | T_SORT_MERGE { ACT(103) }
    | T_SOURCE_COMPUTER { ACT(103) }
    | T_SPECIAL_NAMES { ACT(103) }
    | T_STANDARD { ACT(103) }
    | T_START { ACT(103) }
    | T_STATUS { ACT(103) }
    | T_STOP { ACT(103) }
    | T_STORE { ACT(103) }
    | T_STRING { ACT(103) }
    | T_SUB_QUEUE_1 { ACT(103) }
    | T_SUB_QUEUE_2 { ACT(103) }
    | T_SUB_QUEUE_3 { ACT(103) }
    | T_SUBRANGE { ACT(103) }
    | T_SUBSCHEMA_NAME { ACT(103) }
    | T_SUBTRACT { ACT(103) }
    | T_SUPPRESS { ACT(103) }
    | T_SYMBOLIC { ACT(103) }
    | T_TABLE { ACT(103) }
    | T_TALLYING { ACT(103) }
    | T_TAPE { ACT(103) }
    | T_TERMINAL { ACT(103) }
    | T_TERMINATE { ACT(103) }
    | T_TEST { ACT(103) }
    | T_TEXT { ACT(103) }
    | T_THEN { ACT(103) }
    | T_THROUGH { ACT(103) }
    | T_TIME { ACT(103) }
    | T_TIMES { ACT(103) }
    | T_TO { ACT(103) }
    | T_TOP { ACT(103) }
    | T_TOTALED { ACT(103) }
    | T_TOTALING { ACT(103) }
    | T_TRANSACTION { ACT(103) }
    | T_TRANSFORM { ACT(103) }
    | T_TRUE { ACT(103) }
    | T_UNIT { ACT(103) }
    | T_UNLOCK { ACT(103) }
    | T_UNSTRING { ACT(103) }
    | T_UNTIL { ACT(103) }
    | T_UP { ACT(103) }
    | T_UPON { ACT(103) }
    | T_USE { ACT(103) }
    | T_USING { ACT(103) }
    | T_VARYING { ACT(103) }
    | T_WHEN { ACT(103) }
    | T_WITH { ACT(103) }
    | T_WITHIN { ACT(103) }
    | T_WORDS { ACT(103) }
    | T_WORKING_STORAGE { ACT(103) }
    | T_WRITE { ACT(103) }
    | T_WRITE_ONLY { ACT(103) }
    | T_ZERO { ACT(103) }
    | T_SPACE { ACT(103) }
    | T_HIGH_VALUE { ACT(103) }
    | T_LOW_VALUE { ACT(103) }
    | T_THAN { ACT(103) }
    | T_ANGLE { ACT(103) }
    | T_AUTOMATIC { ACT(103) }
    | T_BASED { ACT(103) }
    | T_BASED_STORAGE { ACT(103) }
    | T_CPI { ACT(103) }
    | T_DEGREES { ACT(103) }
    | T_EXCLUSIVE { ACT(103) }
    | T_FONT { ACT(103) }
    | T_FORM { ACT(103) }
    | T_MANUAL { ACT(103) }
    | T_MOCS { ACT(103) }
    | T_PADDING { ACT(103) }
    | T_PITCH { ACT(103) }
    | T_POINT { ACT(103) }
    | T_SCREEN { ACT(103) }
    | T_SOCS { ACT(103) }
    | T_STANDARD_1 { ACT(103) }
    | T_TRACK_LIMIT { ACT(103) }
    | T_TRACK { ACT(103) }
    | T_OTHER { ACT(103) }
    | T_QUOTE { ACT(103) }
    | T_RECORDS { ACT(103) }
    | T_STANDARD_2 { ACT(103) }
    | T_REMARKS { ACT(103) }
    | T_Figurative_NULL { ACT(103) }
    | T_CRT { ACT(103) }
    | T_CURSOR { ACT(103) }
    | T_END_ACCEPT { ACT(103) }
    | T_END_DISPLAY { ACT(103) }
    | T_EOL { ACT(103) }
    | T_EOS { ACT(103) }
    | T_DCSQL { ACT(103) }
    | T_INCLUDE { ACT(103) }
    | T_SQL { ACT(103) }
    | T_Start_for { ACT(103) }
    | T_FILE_token { ACT(103) }
    | T_Sql_stmt_string { ACT(103) }
    | T_NOT_GT { ACT(103) }
    | T_NOT_LT { ACT(103) }
    | T_NOT_EQ { ACT(103) }
    | T_EQ { ACT(103) }
    | T_GT { ACT(103) }
    | T_G_EQ { ACT(103) }
    | T_LT { ACT(103) }
    | T_L_EQ { ACT(103) }
    | T_NOT_POSITIVE { ACT(103) }
    | T_NOT_NEGATIVE { ACT(103) }
    | T_NOT_ZERO { ACT(103) }
    | T_NOT_NUMERIC { ACT(103) }
    | T_NOT_ALPHABETIC { ACT(103) }
    | T_NOT_ALPHABETIC_LO { ACT(103) }
    | T_NOT_ALPHABETIC_UP { ACT(103) }
    | T_NOT_BOOLEAN { ACT(103) }
    | T_NOT_KANJI { ACT(103) }
    | T_NOT_DBCS { ACT(103) }
    | T_ON_SIZE_ERROR { ACT(103) }
    | T_NOT_ON_SIZE_ERROR { ACT(103) }
    | T_NOT_OVERFLOW { ACT(103) }
    | T_NOT_EXCEPTION { ACT(103) }
    | T_NOT_INVALID { ACT(103) }
    | T_NOT_END { ACT(103) }
    | T_NOT_EOP { ACT(103) }
    | T_Mul { ACT(103) }
    | T_Div { ACT(103) }
    | T_Exp { ACT(103) }
    | T_Begin_e { ACT(103) }
    | T_End_e { ACT(103) }
    | T_Character_type { ACT(103) }
    | T_Arw { ACT(103) }
    | T_BeginId { ACT(103) }
    | T_EndId { ACT(103) }
    | T_BeginCond { ACT(103) }
    | T_EndCond { ACT(103) }
    | T_BeginNumeric { ACT(103) }
    | T_EndNumeric { ACT(103) }
    | T_BeginTop { ACT(103) }
    | T_EndTop { ACT(103) }
    | T_FileTop { ACT(103) }
    | T_Condition { ACT(103) }
    | T_ABSOLUTE { ACT(103) }
    | T_ADA { ACT(103) }
    | T_ALLOCATE { ACT(103) }
    | T_AS { ACT(103) }
    | T_ASC { ACT(103) }
    | T_ASSERTION { ACT(103) }
    | T_AUTHORIZATION { ACT(103) }
    | T_AVG { ACT(103) }
    | T_BEGIN { ACT(103) }
    | T_BETWEEN { ACT(103) }
    | T_C { ACT(103) }
    | T_CASCADE { ACT(103) }
    | T_CASE { ACT(103) }
    | T_CAST { ACT(103) }
    | T_S_CHAR { ACT(103) }
    | T_CHECK { ACT(103) }
    | T_COALESCE { ACT(103) }
    | T_COBOL { ACT(103) }
    | T_COLUMN_NAME { ACT(103) }
    | T_COLUMN_NUMBER { ACT(103) }
    | T_COMMAND_FUNCTION { ACT(103) }
    | T_COMMIT { ACT(103) }
    | T_COMPLETION { ACT(103) }
    | T_CONSISTENCY { ACT(103) }
    | T_CONSTRAINT { ACT(103) }
    | T_CONSTRAINT_NAME { ACT(103) }
    | T_CONSTRAINT_SCHEMA { ACT(103) }
    | T_CONSTRAINTS { ACT(103) }
    | T_CREATE { ACT(103) }
    | T_CURRENT_UTC { ACT(103) }
    | T_CURSOR_NAME { ACT(103) }
    | T_DATETIME { ACT(103) }
    | T_DEALLOCATE { ACT(103) }
    | T_DEC { ACT(103) }
    | T_DECIMAL { ACT(103) }
    | T_DECLARE { ACT(103) }
    | T_DEFAULT { ACT(103) }
    | T_DESC { ACT(103) }
    | T_DESCRIBE { ACT(103) }
    | T_DESCRIPTOR { ACT(103) }
    | T_DISPLACEMENT { ACT(103) }
    | T_DISTINCT { ACT(103) }
    | T_DOMAIN { ACT(103) }
    | T_DOUBLE { ACT(103) }
    | T_DROP { ACT(103) }
    | T_DYNAMIC_FUNCTION { ACT(103) }
    | T_S_END_EXEC { ACT(103) }
    | T_ESCAPE { ACT(103) }
    | T_EXCEPT { ACT(103) }
    | T_S_EXEC { ACT(103) }
    | T_EXECUTE { ACT(103) }
    | T_EXISTS { ACT(103) }
    | T_EXTRACT { ACT(103) }
    | T_FETCH { ACT(103) }
    | T_FLOAT { ACT(103) }
    | T_FOREIGN { ACT(103) }
    | T_FORTRAN { ACT(103) }
    | T_FOUND { ACT(103) }
    | T_FRACTION { ACT(103) }
    | T_GOTO { ACT(103) }
    | T_GRANT { ACT(103) }
    | T_HAVING { ACT(103) }
    | T_HOUR { ACT(103) }
    | T_IMMEDIATE { ACT(103) }
    | T_INDICATOR { ACT(103) }
    | T_INNER { ACT(103) }
    | T_INSERT { ACT(103) }
    | T_S_INT { ACT(103) }
    | T_INTEGER { ACT(103) }
    | T_INTERSECT { ACT(103) }
    | T_INTERVAL { ACT(103) }
    | T_JOIN { ACT(103) }
    | T_LANGUAGE { ACT(103) }
    | T_LEVEL { ACT(103) }
    | T_LIKE { ACT(103) }
    | T_LOCAL { ACT(103) }
    | T_MATCH { ACT(103) }
    | T_MAX { ACT(103) }
    | T_MIN { ACT(103) }
    | T_MINUTE { ACT(103) }
    | T_MODULE { ACT(103) }
    | T_MONTH { ACT(103) }
    | T_N { ACT(103) }
    | T_NATURAL { ACT(103) }
    | T_NCHAR { ACT(103) }
    | T_S_NONE { ACT(103) }
    | T_S_NULL { ACT(103) }
    | T_NULLIF { ACT(103) }
    | T_OCCURRENCE_NUMBER { ACT(103) }
    | T_OCCURRENCE_ORDER { ACT(103) }
    | T_ONLY { ACT(103) }
    | T_OPTION { ACT(103) }
    | T_OUTER { ACT(103) }
    | T_OVERLAPS { ACT(103) }
    | T_PARTIAL { ACT(103) }
    | T_PASCAL { ACT(103) }
    | T_PLI { ACT(103) }
    | T_PRECISION { ACT(103) }
    | T_PREPARE { ACT(103) }
    | T_PRESERVE { ACT(103) }
    | T_PRIMARY { ACT(103) }
    | T_PRIVILEGES { ACT(103) }
    | T_PUBLIC { ACT(103) }
    | T_REAL { ACT(103) }
    | T_RETURNED_SQLSTATE { ACT(103) }
    | T_REVOKE { ACT(103) }
    | T_ROLLBACK { ACT(103) }
    | T_ROWS { ACT(103) }
    | T_SCHEMA { ACT(103) }
    | T_SCHEMA_NAME { ACT(103) }
    | T_SCROLL { ACT(103) }
    | T_SECOND { ACT(103) }
    | T_SENSITIVE { ACT(103) }
    | T_SMALLINT { ACT(103) }
    | T_SOME { ACT(103) }
    | T_S_SQL { ACT(103) }
    | T_SQLCODE { ACT(103) }
    | T_SQLD { ACT(103) }
    | T_SQLDATA { ACT(103) }
    | T_SQLDESCRIPTOR { ACT(103) }
    | T_SQLDIAGNOSTICS { ACT(103) }
    | T_SQLERROR { ACT(103) }
    | T_SQLIND { ACT(103) }
    | T_SQLLEN { ACT(103) }
    | T_SQLNAME { ACT(103) }
    | T_SQLNULLABLE { ACT(103) }
    | T_SQLPRECISION { ACT(103) }
    | T_SQLSCALE { ACT(103) }
    | T_SQLSTATE { ACT(103) }
    | T_SQLTYPE { ACT(103) }
    | T_SUBSTRING { ACT(103) }
    | T_SYSTEM { ACT(103) }
    | T_TABLE_NAME { ACT(103) }
    | T_TEMPORARY { ACT(103) }
    | T_TIMESTAMP { ACT(103) }
    | T_UNION { ACT(103) }
    | T_UNIQUE { ACT(103) }
    | T_UPDATE { ACT(103) }
    | T_USER { ACT(103) }
    | T_VALUES { ACT(103) }
    | T_VARCHAR { ACT(103) }
    | T_VIEW { ACT(103) }
    | T_WHENEVER { ACT(103) }
    | T_WHERE { ACT(103) }
    | T_WORK { ACT(103) }
    | T_YEAR { ACT(103) }
    | T_ZONE { ACT(103) }
    | T_Comma { ACT(103) }
    | T_Question { ACT(103) }
    | T_CONNECTION { ACT(103) }
    ;

other_operand
    : T_Numeric_Constants { ACT(103) }
    | T_String_constant { ACT(103) }
    | T_Add { ACT(103) }
    | T_Sub { ACT(103) }
    | T_Lp { ACT(103) }
    | T_ArrLp { ACT(103) }
    | T_RefLp { ACT(103) }
    | T_Rp { ACT(103) }
    | T_Symbol { ACT(103) }
    | T_Pict_string { ACT(103) }
    | T_Comment_term { ACT(103) }
    | T_Collon { ACT(103) }
    | T_Identifier_header { ACT(103) }
    | T_InnerFunc_header { ACT(103) }
    ;

flag_operand
    : T_Numeric_Constants { ACT(17) }
    | T_String_constant { ACT(17) }
    | T_Add { ACT(17) }
    | T_Sub { ACT(17) }
    | T_Lp { ACT(17) }
    | T_ArrLp { ACT(17) }
    | T_RefLp { ACT(17) }
    | T_Rp { ACT(17) }
    | T_Symbol { ACT(17) }
    | T_Pict_string { ACT(17) }
    | T_Comment_term { ACT(17) }
    | T_Collon { ACT(17) }
    | T_Identifier_header { ACT(17) }
    | T_InnerFunc_header { ACT(17) }
    ;

procedure_division
    : procedure_head { ACT(392) }
    | procedure_head procedure_body { ACT(393) }
    ;

procedure_head
    : T_Div_h T_PROCEDURE T_DIVISION T_Period { ACT(394) }
    | T_Div_h T_PROCEDURE T_DIVISION T_USING data_names T_Period { ACT(395) }
    | T_Div_h T_PROCEDURE T_DIVISION words T_Period { ACT(396) }
    ;

procedure_body
    : sections { ACT(397) }
    | declaratives_head sections declaratives_end { ACT(398) }
    | declaratives_head sections declaratives_end sections { ACT(399) }
    ;

declaratives_head
    : T_DECLARATIVES T_Period { ACT(400) }
    | T_Par_h T_DECLARATIVES T_Period { ACT(401) }
    ;

declaratives_end
    : T_END T_DECLARATIVES T_Period { ACT(402) }
    ;

sections
    : paragraphs { ACT(403) }
    | section { ACT(33) }
    | sections section { ACT(1) }
    ;

section
    : section_head { ACT(404) }
    | section_head paragraphs { ACT(405) }
    ;

section_head
    : T_Sec_h label_word T_SECTION T_Period { ACT(406) }
    | T_Sec_h label_word T_SECTION T_Numeric_Constants T_Period { ACT(407) }
    ;

label_word
    : T_Symbol { ACT(408) }
    | T_Numeric_Constants { ACT(409) }
    ;

paragraphs
    : lead_paragraph { ACT(410) }
    | paragraph { ACT(410) }
    | paragraphs paragraph { ACT(1) }
    ;

lead_paragraph
    : complete_sentences { ACT(411) }
    ;

paragraph
    : paragraph_head { ACT(411) }
    | paragraph_head complete_sentences { ACT(412) }
    ;

paragraph_head
    : T_Par_h label_word T_Period { ACT(413) }
    ;

complete_sentences
    : complete_sentence { ACT(414) }
    | T_Period { ACT(415) }
    | complete_sentences complete_sentence { ACT(1) }
    | complete_sentences T_Period { ACT(147) }
    ;

complete_sentence
    : statements T_Period { ACT(416) }
    | error T_Period { ACT(104) }
    ;

statements
    : statement { ACT(33) }
    | statements statement { ACT(1) }
    ;

statement
    : statement_body { ACT(9) }
    | statement_body tail { ACT(34) }
    | sql_statement { ACT(9) }
    | sql_statement tail { ACT(34) }
    ;

statement_body
    : T_ACCEPT { ACT(417) }
    | T_ADD { ACT(418) }
    | T_ALTER { ACT(419) }
    | T_CALL { ACT(420) }
    | T_CANCEL { ACT(421) }
    | T_CLOSE { ACT(422) }
    | T_COMPUTE { ACT(423) }
    | T_CONTINUE { ACT(424) }
    | T_DELETE { ACT(425) }
    | T_DISABLE { ACT(426) }
    | T_DISPLAY { ACT(427) }
    | T_DIVIDE { ACT(428) }
    | T_ENABLE { ACT(426) }
    | T_ENTER { ACT(429) }
    | T_ENTRY { ACT(430) }
    | T_EVALUATE { ACT(431) }
    | T_EXAMINE { ACT(432) }
    | T_EXIT { ACT(433) }
    | T_GENERATE { ACT(434) }
    | T_GO { ACT(435) }
    | T_GOBACK { ACT(436) }
    | T_IF { ACT(437) }
    | T_INITIALIZE { ACT(438) }
    | T_INITIATE { ACT(439) }
    | T_INSPECT { ACT(440) }
    | T_MERGE { ACT(441) }
    | T_MOVE { ACT(442) }
    | T_MULTIPLY { ACT(443) }
    | T_OPEN { ACT(444) }
    | T_PERFORM { ACT(445) }
    | T_PURGE { ACT(426) }
    | T_READ { ACT(446) }
    | T_READY { ACT(447) }
    | T_RECEIVE { ACT(426) }
    | T_RELEASE { ACT(448) }
    | T_RESET { ACT(426) }
    | T_RETURN { ACT(449) }
    | T_REWRITE { ACT(450) }
    | T_SEARCH { ACT(451) }
    | T_SEND { ACT(426) }
    | T_SET { ACT(452) }
    | T_SORT { ACT(453) }
    | T_START { ACT(454) }
    | T_STOP { ACT(455) }
    | T_STRING { ACT(456) }
    | T_SUBTRACT { ACT(457) }
    | T_SUPPRESS { ACT(458) }
    | T_TERMINATE { ACT(459) }
    | T_TRANSFORM { ACT(460) }
    | T_UNSTRING { ACT(461) }
    | T_USE { ACT(462) }
    | T_WRITE { ACT(463) }
    ;

tail
    : T_ACCESS { ACT(103) }
    | T_ACTUAL { ACT(103) }
    | T_ADVANCING { ACT(103) }
    | T_AFTER { ACT(103) }
    | T_ALL { ACT(103) }
    | T_ALPHABET { ACT(103) }
    | T_ALPHABETIC { ACT(103) }
    | T_ALPHABETIC_LOWER { ACT(103) }
    | T_ALPHABETIC_UPPER { ACT(103) }
    | T_ALPHANUMERIC { ACT(103) }
    | T_ALPHANUMERIC_EDIT { ACT(103) }
    | T_ALSO { ACT(103) }
    | T_ALTERNATE { ACT(103) }
    | T_AND { ACT(103) }
    | T_ANY { ACT(103) }
    | T_APPLY { ACT(103) }
    | T_AREA { ACT(103) }
    | T_ASCENDING { ACT(103) }
    | T_ASSIGN { ACT(103) }
    | T_AT { ACT(103) }
    | T_AUTHOR { ACT(103) }
    | T_BEFORE { ACT(103) }
    | T_BEGINNING { ACT(103) }
    | T_BINARY { ACT(103) }
    | T_BIT { ACT(103) }
    | T_BLANK { ACT(103) }
    | T_BLOCK { ACT(103) }
    | T_BOOLEAN { ACT(103) }
    | T_BOTTOM { ACT(103) }
    | T_BY { ACT(103) }
    | T_CD { ACT(103) }
    | T_CF { ACT(103) }
    | T_CH { ACT(103) }
    | T_CHARACTER { ACT(103) }
    | T_CHARACTERS { ACT(103) }
    | T_CLASS { ACT(103) }
    | T_CODE { ACT(103) }
    | T_CODE_SET { ACT(103) }
    | T_COLLATING { ACT(103) }
    | T_COLUMN { ACT(103) }
    | T_COMMA { ACT(103) }
    | T_COMMON { ACT(103) }
    | T_COMMUNICATION { ACT(103) }
    | T_COMP { ACT(103) }
    | T_COMP_1 { ACT(103) }
    | T_COMP_2 { ACT(103) }
    | T_COMP_3 { ACT(103) }
    | T_COMP_4 { ACT(103) }
    | T_COMP_5 { ACT(103) }
    | T_CONFIGURATION { ACT(103) }
    | T_CONNECT { ACT(103) }
    | T_CONSTANT { ACT(103) }
    | T_CONTAINS { ACT(103) }
    | T_CONTENT { ACT(103) }
    | T_CONTROL { ACT(103) }
    | T_CONVERTING { ACT(103) }
    | T_CORE_INDEX { ACT(103) }
    | T_CORRESPONDING { ACT(103) }
    | T_COUNT { ACT(103) }
    | T_CRP { ACT(103) }
    | T_CURRENCY { ACT(103) }
    | T_CURRENT { ACT(103) }
    | T_DATA { ACT(103) }
    | T_DATE { ACT(103) }
    | T_DATE_COMPILED { ACT(103) }
    | T_DATE_WRITTEN { ACT(103) }
    | T_DAY { ACT(103) }
    | T_DAY_OF_WEEK { ACT(103) }
    | T_DBCS { ACT(103) }
    | T_DB_EXCEPTION { ACT(103) }
    | T_DE { ACT(103) }
    | T_DEAD_LOCK { ACT(103) }
    | T_DEBUGGING { ACT(103) }
    | T_DECIMAL_POINT { ACT(103) }
    | T_DELIMITED { ACT(103) }
    | T_DELIMITER { ACT(103) }
    | T_DEPENDING { ACT(103) }
    | T_DESCENDING { ACT(103) }
    | T_DESTINATION { ACT(103) }
    | T_DESTINATION_1 { ACT(103) }
    | T_DESTINATION_2 { ACT(103) }
    | T_DESTINATION_3 { ACT(103) }
    | T_DETAIL { ACT(103) }
    | T_DISCONNECT { ACT(103) }
    | T_DISP { ACT(103) }
    | T_DIVISION { ACT(103) }
    | T_DOWN { ACT(103) }
    | T_DUPLICATE { ACT(103) }
    | T_DUPLICATES { ACT(103) }
    | T_DYNAMIC { ACT(103) }
    | T_EGCS { ACT(103) }
    | T_EGI { ACT(103) }
    | T_ELSE { ACT(103) }
    | T_EMI { ACT(103) }
    | T_END { ACT(103) }
    | T_ENDING { ACT(103) }
    | T_END_ADD { ACT(103) }
    | T_END_CALL { ACT(103) }
    | T_END_COMPUTE { ACT(103) }
    | T_END_DELETE { ACT(103) }
    | T_END_DIVIDE { ACT(103) }
    | T_END_EVALUATE { ACT(103) }
    | T_END_IF { ACT(103) }
    | T_END_MULTIPLY { ACT(103) }
    | T_END_PERFORM { ACT(103) }
    | T_END_PROGRAM { ACT(103) }
    | T_END_READ { ACT(103) }
    | T_END_RECEIVE { ACT(103) }
    | T_END_RETURN { ACT(103) }
    | T_END_REWRITE { ACT(103) }
    | T_END_SEARCH { ACT(103) }
    | T_END_START { ACT(103) }
    | T_END_STRING { ACT(103) }
    | T_END_SUBTRACT { ACT(103) }
    | T_END_UNSTRING { ACT(103) }
    | T_END_WRITE { ACT(103) }
    | T_ENVIRONMENT { ACT(103) }
    | T_EOP { ACT(103) }
    | T_ERASE { ACT(103) }
    | T_ERROR { ACT(103) }
    | T_ESI { ACT(103) }
    | T_EVERY { ACT(103) }
    | T_EXCEPTION { ACT(103) }
    | T_EXOR { ACT(103) }
    | T_EXTEND { ACT(103) }
    | T_EXTERNAL { ACT(103) }
    | T_FALSE { ACT(103) }
    | T_FD { ACT(103) }
    | T_FILE_CONTROL { ACT(103) }
    | T_FILLER { ACT(103) }
    | T_FINAL { ACT(103) }
    | T_FIND { ACT(103) }
    | T_FINISH { ACT(103) }
    | T_FIRST { ACT(103) }
    | T_FOOTING { ACT(103) }
    | T_FOR { ACT(103) }
    | T_FORMAT { ACT(103) }
    | T_FORMATTED { ACT(103) }
    | T_FROM { ACT(103) }
    | T_FUNCTION { ACT(103) }
    | T_GET { ACT(103) }
    | T_GIVING { ACT(103) }
    | T_GLOBAL { ACT(103) }
    | T_GROBAL { ACT(103) }
    | T_GROUP { ACT(103) }
    | T_HEADING { ACT(103) }
    | T_IDENTIFICATION { ACT(103) }
    | T_IN { ACT(103) }
    | T_INDEX { ACT(103) }
    | T_INDEXED { ACT(103) }
    | T_INDICATE { ACT(103) }
    | T_INITIAL { ACT(103) }
    | T_INPUT { ACT(103) }
    | T_INPUT_OUTPUT { ACT(103) }
    | T_INSTALLATION { ACT(103) }
    | T_INTO { ACT(103) }
    | T_INVALID { ACT(103) }
    | T_IS { ACT(103) }
    | T_I_O { ACT(103) }
    | T_I_O_CONTROL { ACT(103) }
    | T_JUSTIFIED { ACT(103) }
    | T_KANJI { ACT(103) }
    | T_KEY { ACT(103) }
    | T_LABEL { ACT(103) }
    | T_LAST { ACT(103) }
    | T_LEADING { ACT(103) }
    | T_LEAVE { ACT(103) }
    | T_LEFT { ACT(103) }
    | T_LENGTH { ACT(103) }
    | T_LIMIT { ACT(103) }
    | T_LINAGE { ACT(103) }
    | T_LINE { ACT(103) }
    | T_LINKAGE { ACT(103) }
    | T_LOCK { ACT(103) }
    | T_MEMORY { ACT(103) }
    | T_MESSAGE { ACT(103) }
    | T_MODE { ACT(103) }
    | T_MODE_1 { ACT(103) }
    | T_MODE_2 { ACT(103) }
    | T_MODE_3 { ACT(103) }
    | T_MODIFY { ACT(103) }
    | T_MODULES { ACT(103) }
    | T_MULTICON { ACT(103) }
    | T_MULTIPLE { ACT(103) }
    | T_NATIONAL { ACT(103) }
    | T_NATIONAL_EDITED { ACT(103) }
    | T_NATIVE { ACT(103) }
    | T_NEGATIVE { ACT(103) }
    | T_NEXT { ACT(103) }
    | T_NO { ACT(103) }
    | T_NOMINAL { ACT(103) }
    | T_NOT { ACT(103) }
    | T_NOTE { ACT(103) }
    | T_NUMBER { ACT(103) }
    | T_NUMERIC { ACT(103) }
    | T_NUMERIC_EDITED { ACT(103) }
    | T_OBJECT_COMPUTER { ACT(103) }
    | T_OCCURS { ACT(103) }
    | T_OF { ACT(103) }
    | T_OFF { ACT(103) }
    | T_OMITTED { ACT(103) }
    | T_ON { ACT(103) }
    | T_OPTIONAL { ACT(103) }
    | T_OR { ACT(103) }
    | T_ORDER { ACT(103) }
    | T_ORGANIZATION { ACT(103) }
    | T_OUTPUT { ACT(103) }
    | T_OVERFLOW { ACT(103) }
    | T_OWNER { ACT(103) }
    | T_PACKED_DECIMAL { ACT(103) }
    | T_PAGE { ACT(103) }
    | T_PASSWORD { ACT(103) }
    | T_PF { ACT(103) }
    | T_PH { ACT(103) }
    | T_PICTURE { ACT(103) }
    | T_PLUS { ACT(103) }
    | T_POINTER { ACT(103) }
    | T_POSITION { ACT(103) }
    | T_POSITIONING { ACT(103) }
    | T_POSITIVE { ACT(103) }
    | T_PRINTING { ACT(103) }
    | T_PRIOR { ACT(103) }
    | T_PROCEDURE { ACT(103) }
    | T_PROCEDURES { ACT(103) }
    | T_PROCEED { ACT(103) }
    | T_PROCESSING { ACT(103) }
    | T_PROGRAM { ACT(103) }
    | T_PROGRAM_ID { ACT(103) }
    | T_QUEUE { ACT(103) }
    | T_RANDOM { ACT(103) }
    | T_RANGE { ACT(103) }
    | T_RD { ACT(103) }
    | T_RECORD { ACT(103) }
    | T_RECORDING { ACT(103) }
    | T_RECORD_OVERFLOW { ACT(103) }
    | T_REDEFINES { ACT(103) }
    | T_REEL { ACT(103) }
    | T_REFERENCE { ACT(103) }
    | T_REFERENCES { ACT(103) }
    | T_RELATIVE { ACT(103) }
    | T_REMAINDER { ACT(103) }
    | T_REMOVAL { ACT(103) }
    | T_RENAMES { ACT(103) }
    | T_REORG_CRITERIA { ACT(103) }
    | T_REPLACING { ACT(103) }
    | T_REPORT { ACT(103) }
    | T_REPORTING { ACT(103) }
    | T_REREAD { ACT(103) }
    | T_RERUN { ACT(103) }
    | T_RESERVE { ACT(103) }
    | T_REVERSED { ACT(103) }
    | T_REWIND { ACT(103) }
    | T_RF { ACT(103) }
    | T_RH { ACT(103) }
    | T_RIGHT { ACT(103) }
    | T_ROUNDED { ACT(103) }
    | T_RUN { ACT(103) }
    | T_SAME { ACT(103) }
    | T_SAVED_AREA { ACT(103) }
    | T_SD { ACT(103) }
    | T_SECTION { ACT(103) }
    | T_SECURITY { ACT(103) }
    | T_SEGMENT { ACT(103) }
    | T_SEGMENT_LIMIT { ACT(103) }
    | T_SELECT { ACT(103) }
    | T_SELECTED { ACT(103) }
    | T_SELECTIVE { ACT(103) }
    | T_SENTENCE { ACT(103) }
    | T_SEPARATE { ACT(103) }
    | T_SEQUENCE { ACT(103) }
    | T_SEQUENTIAL { ACT(103) }
    | T_SESSION { ACT(103) }
    | T_SIGN { ACT(103) }
    | T_SIZE { ACT(103) }
    | T_SORT_MERGE { ACT(103) }
    | T_SOURCE { ACT(103) }
    | T_SOURCE_COMPUTER { ACT(103) }
    | T_SPECIAL_NAMES { ACT(103) }
    | T_STANDARD { ACT(103) }
    | T_STATUS { ACT(103) }
    | T_STORE { ACT(103) }
    | T_SUB_QUEUE_1 { ACT(103) }
    | T_SUB_QUEUE_2 { ACT(103) }
    | T_SUB_QUEUE_3 { ACT(103) }
    | T_SUBRANGE { ACT(103) }
    | T_SUBSCHEMA_NAME { ACT(103) }
    | T_SUM { ACT(103) }
    | T_SYMBOLIC { ACT(103) }
    | T_SYNCHRONIZED { ACT(103) }
    | T_TABLE { ACT(103) }
    | T_TALLYING { ACT(103) }
    | T_TAPE { ACT(103) }
    | T_TERMINAL { ACT(103) }
    | T_TEST { ACT(103) }
    | T_TEXT { ACT(103) }
    | T_THEN { ACT(103) }
    | T_THROUGH { ACT(103) }
    | T_TIME { ACT(103) }
    | T_TO { ACT(103) }
    | T_TOP { ACT(103) }
    | T_TOTALED { ACT(103) }
    | T_TOTALING { ACT(103) }
    | T_TRAILING { ACT(103) }
    | T_TRANSACTION { ACT(103) }
    | T_TRUE { ACT(103) }
    | T_TYPE { ACT(103) }
    | T_UNIT { ACT(103) }
    | T_UNLOCK { ACT(103) }
    | T_UNTIL { ACT(103) }
    | T_UP { ACT(103) }
    | T_UPON { ACT(103) }
    | T_USAGE { ACT(103) }
    | T_USING { ACT(103) }
    | T_VALUE { ACT(103) }
    | T_VARYING { ACT(103) }
    | T_WITH { ACT(103) }
    | T_WITHIN { ACT(103) }
    | T_WORDS { ACT(103) }
    | T_WORKING_STORAGE { ACT(103) }
    | T_WRITE_ONLY { ACT(103) }
    | T_ZERO { ACT(103) }
    | T_SPACE { ACT(103) }
    | T_HIGH_VALUE { ACT(103) }
    | T_LOW_VALUE { ACT(103) }
    | T_THAN { ACT(103) }
    | T_ANGLE { ACT(103) }
    | T_AUTOMATIC { ACT(103) }
    | T_BASED { ACT(103) }
    | T_BASED_STORAGE { ACT(103) }
    | T_CPI { ACT(103) }
    | T_DEGREES { ACT(103) }
    | T_EXCLUSIVE { ACT(103) }
    | T_FONT { ACT(103) }
    | T_FORM { ACT(103) }
    | T_MANUAL { ACT(103) }
    | T_MOCS { ACT(103) }
    | T_PADDING { ACT(103) }
    | T_PITCH { ACT(103) }
    | T_POINT { ACT(103) }
    | T_SCREEN { ACT(103) }
    | T_SOCS { ACT(103) }
    | T_STANDARD_1 { ACT(103) }
    | T_TRACK_LIMIT { ACT(103) }
    | T_TRACK { ACT(103) }
    | T_OTHER { ACT(103) }
    | T_QUOTE { ACT(103) }
    | T_RECORDS { ACT(103) }
    | T_STANDARD_2 { ACT(103) }
    | T_REMARKS { ACT(103) }
    | T_Figurative_NULL { ACT(103) }
    | T_AUTO { ACT(103) }
    | T_BACKGROUND_COLOR { ACT(103) }
    | T_BELL { ACT(103) }
    | T_BLINK { ACT(103) }
    | T_CRT { ACT(103) }
    | T_CURSOR { ACT(103) }
    | T_END_ACCEPT { ACT(103) }
    | T_END_DISPLAY { ACT(103) }
    | T_EOL { ACT(103) }
    | T_EOS { ACT(103) }
    | T_FOREGROUND_COLOR { ACT(103) }
    | T_FULL { ACT(103) }
    | T_HIGHLIGHT { ACT(103) }
    | T_LOWLIGHT { ACT(103) }
    | T_REQUIRED { ACT(103) }
    | T_REVERSE_VIDEO { ACT(103) }
    | T_SECURE { ACT(103) }
    | T_UNDERLINE { ACT(103) }
    | T_DCSQL { ACT(103) }
    | T_INCLUDE { ACT(103) }
    | T_SQL { ACT(103) }
    | T_Start_for { ACT(103) }
    | T_FILE_token { ACT(103) }
    | T_Numeric_Constants { ACT(103) }
    | T_String_constant { ACT(103) }
    | T_Sql_stmt_string { ACT(103) }
    | T_NOT_GT { ACT(103) }
    | T_NOT_LT { ACT(103) }
    | T_NOT_EQ { ACT(103) }
    | T_EQ { ACT(103) }
    | T_GT { ACT(103) }
    | T_G_EQ { ACT(103) }
    | T_LT { ACT(103) }
    | T_L_EQ { ACT(103) }
    | T_NOT_POSITIVE { ACT(103) }
    | T_NOT_NEGATIVE { ACT(103) }
    | T_NOT_ZERO { ACT(103) }
    | T_NOT_NUMERIC { ACT(103) }
    | T_NOT_ALPHABETIC { ACT(103) }
    | T_NOT_ALPHABETIC_LO { ACT(103) }
    | T_NOT_ALPHABETIC_UP { ACT(103) }
    | T_NOT_BOOLEAN { ACT(103) }
    | T_NOT_KANJI { ACT(103) }
    | T_NOT_DBCS { ACT(103) }
    | T_ON_SIZE_ERROR { ACT(103) }
    | T_NOT_ON_SIZE_ERROR { ACT(103) }
    | T_NOT_OVERFLOW { ACT(103) }
    | T_NOT_EXCEPTION { ACT(103) }
    | T_NOT_INVALID { ACT(103) }
    | T_NOT_END { ACT(103) }
    | T_NOT_EOP { ACT(103) }
    | T_Add { ACT(103) }
    | T_Sub { ACT(103) }
    | T_Mul { ACT(103) }
    | T_Div { ACT(103) }
    | T_Exp { ACT(103) }
    | T_Lp { ACT(103) }
    | T_ArrLp { ACT(103) }
    | T_RefLp { ACT(103) }
    | T_Rp { ACT(103) }
    | T_Symbol { ACT(103) }
    | T_Pict_string { ACT(103) }
    | T_Comment_term { ACT(103) }
    | T_Collon { ACT(103) }
    | T_Begin_e { ACT(103) }
    | T_End_e { ACT(103) }
    | T_Character_type { ACT(103) }
    | T_Arw { ACT(103) }
    | T_BeginId { ACT(103) }
    | T_EndId { ACT(103) }
    | T_BeginCond { ACT(103) }
    | T_EndCond { ACT(103) }
    | T_BeginNumeric { ACT(103) }
    | T_EndNumeric { ACT(103) }
    | T_BeginTop { ACT(103) }
    | T_EndTop { ACT(103) }
    | T_FileTop { ACT(103) }
    | T_Identifier_header { ACT(103) }
    | T_Condition { ACT(103) }
    | T_InnerFunc_header { ACT(103) }
    | T_ABSOLUTE { ACT(103) }
    | T_ADA { ACT(103) }
    | T_ALLOCATE { ACT(103) }
    | T_AS { ACT(103) }
    | T_ASC { ACT(103) }
    | T_ASSERTION { ACT(103) }
    | T_AUTHORIZATION { ACT(103) }
    | T_AVG { ACT(103) }
    | T_BEGIN { ACT(103) }
    | T_BETWEEN { ACT(103) }
    | T_C { ACT(103) }
    | T_CASCADE { ACT(103) }
    | T_CASE { ACT(103) }
    | T_CAST { ACT(103) }
    | T_S_CHAR { ACT(103) }
    | T_CHECK { ACT(103) }
    | T_COALESCE { ACT(103) }
    | T_COBOL { ACT(103) }
    | T_COLUMN_NAME { ACT(103) }
    | T_COLUMN_NUMBER { ACT(103) }
    | T_COMMAND_FUNCTION { ACT(103) }
    | T_COMMIT { ACT(103) }
    | T_COMPLETION { ACT(103) }
    | T_CONSISTENCY { ACT(103) }
    | T_CONSTRAINT { ACT(103) }
    | T_CONSTRAINT_NAME { ACT(103) }
    | T_CONSTRAINT_SCHEMA { ACT(103) }
    | T_CONSTRAINTS { ACT(103) }
    | T_CREATE { ACT(103) }
    | T_CURRENT_UTC { ACT(103) }
    | T_CURSOR_NAME { ACT(103) }
    | T_DATETIME { ACT(103) }
    | T_DEALLOCATE { ACT(103) }
    | T_DEC { ACT(103) }
    | T_DECIMAL { ACT(103) }
    | T_DECLARE { ACT(103) }
    | T_DEFAULT { ACT(103) }
    | T_DESC { ACT(103) }
    | T_DESCRIBE { ACT(103) }
    | T_DESCRIPTOR { ACT(103) }
    | T_DISPLACEMENT { ACT(103) }
    | T_DISTINCT { ACT(103) }
    | T_DOMAIN { ACT(103) }
    | T_DOUBLE { ACT(103) }
    | T_DROP { ACT(103) }
    | T_DYNAMIC_FUNCTION { ACT(103) }
    | T_S_END_EXEC { ACT(103) }
    | T_ESCAPE { ACT(103) }
    | T_EXCEPT { ACT(103) }
    | T_S_EXEC { ACT(103) }
    | T_EXECUTE { ACT(103) }
    | T_EXISTS { ACT(103) }
    | T_EXTRACT { ACT(103) }
    | T_FETCH { ACT(103) }
    | T_FLOAT { ACT(103) }
    | T_FOREIGN { ACT(103) }
    | T_FORTRAN { ACT(103) }
    | T_FOUND { ACT(103) }
    | T_FRACTION { ACT(103) }
    | T_GOTO { ACT(103) }
    | T_GRANT { ACT(103) }
    | T_HAVING { ACT(103) }
    | T_HOUR { ACT(103) }
    | T_IMMEDIATE { ACT(103) }
    | T_INDICATOR { ACT(103) }
    | T_INNER { ACT(103) }
    | T_INSERT { ACT(103) }
    | T_S_INT { ACT(103) }
    | T_INTEGER { ACT(103) }
    | T_INTERSECT { ACT(103) }
    | T_INTERVAL { ACT(103) }
    | T_JOIN { ACT(103) }
    | T_LANGUAGE { ACT(103) }
    | T_LEVEL { ACT(103) }
    | T_LIKE { ACT(103) }
    | T_LOCAL { ACT(103) }
    | T_MATCH { ACT(103) }
    | T_MAX { ACT(103) }
    | T_MIN { ACT(103) }
    | T_MINUTE { ACT(103) }
    | T_MODULE { ACT(103) }
    | T_MONTH { ACT(103) }
    | T_N { ACT(103) }
    | T_NATURAL { ACT(103) }
    | T_NCHAR { ACT(103) }
    | T_S_NONE { ACT(103) }
    | T_S_NULL { ACT(103) }
    | T_NULLIF { ACT(103) }
    | T_OCCURRENCE_NUMBER { ACT(103) }
    | T_OCCURRENCE_ORDER { ACT(103) }
    | T_ONLY { ACT(103) }
    | T_OPTION { ACT(103) }
    | T_OUTER { ACT(103) }
    | T_OVERLAPS { ACT(103) }
    | T_PARTIAL { ACT(103) }
    | T_PASCAL { ACT(103) }
    | T_PLI { ACT(103) }
    | T_PRECISION { ACT(103) }
    | T_PREPARE { ACT(103) }
    | T_PRESERVE { ACT(103) }
    | T_PRIMARY { ACT(103) }
    | T_PRIVILEGES { ACT(103) }
    | T_PUBLIC { ACT(103) }
    | T_REAL { ACT(103) }
    | T_RETURNED_SQLSTATE { ACT(103) }
    | T_REVOKE { ACT(103) }
    | T_ROLLBACK { ACT(103) }
    | T_ROWS { ACT(103) }
    | T_SCHEMA { ACT(103) }
    | T_SCHEMA_NAME { ACT(103) }
    | T_SCROLL { ACT(103) }
    | T_SECOND { ACT(103) }
    | T_SENSITIVE { ACT(103) }
    | T_SMALLINT { ACT(103) }
    | T_SOME { ACT(103) }
    | T_S_SQL { ACT(103) }
    | T_SQLCODE { ACT(103) }
    | T_SQLD { ACT(103) }
    | T_SQLDATA { ACT(103) }
    | T_SQLDESCRIPTOR { ACT(103) }
    | T_SQLDIAGNOSTICS { ACT(103) }
    | T_SQLERROR { ACT(103) }
    | T_SQLIND { ACT(103) }
    | T_SQLLEN { ACT(103) }
    | T_SQLNAME { ACT(103) }
    | T_SQLNULLABLE { ACT(103) }
    | T_SQLPRECISION { ACT(103) }
    | T_SQLSCALE { ACT(103) }
    | T_SQLSTATE { ACT(103) }
    | T_SQLTYPE { ACT(103) }
    | T_SUBSTRING { ACT(103) }
    | T_SYSTEM { ACT(103) }
    | T_TABLE_NAME { ACT(103) }
    | T_TEMPORARY { ACT(103) }
    | T_TIMESTAMP { ACT(103) }
    | T_UNION { ACT(103) }
    | T_UNIQUE { ACT(103) }
    | T_UPDATE { ACT(103) }
    | T_USER { ACT(103) }
    | T_VALUES { ACT(103) }
    | T_VARCHAR { ACT(103) }
    | T_VIEW { ACT(103) }
    | T_WHENEVER { ACT(103) }
    | T_WHERE { ACT(103) }
    | T_WORK { ACT(103) }
    | T_YEAR { ACT(103) }
    | T_ZONE { ACT(103) }
    | T_Comma { ACT(103) }
    | T_Question { ACT(103) }
    | T_CONNECTION { ACT(103) }
    | tail tail_word { ACT(34) }
    ;

tail_word
    : T_ACCESS { ACT(103) }
    | T_ACTUAL { ACT(103) }
    | T_ADVANCING { ACT(103) }
    | T_AFTER { ACT(103) }
    | T_ALL { ACT(103) }
    | T_ALPHABET { ACT(103) }
    | T_ALPHABETIC { ACT(103) }
    | T_ALPHABETIC_LOWER { ACT(103) }
    | T_ALPHABETIC_UPPER { ACT(103) }
    | T_ALPHANUMERIC { ACT(103) }
    | T_ALPHANUMERIC_EDIT { ACT(103) }
    | T_ALSO { ACT(103) }
    | T_ALTERNATE { ACT(103) }
    | T_AND { ACT(103) }
    | T_ANY { ACT(103) }
    | T_APPLY { ACT(103) }
    | T_AREA { ACT(103) }
    | T_ASCENDING { ACT(103) }
    | T_ASSIGN { ACT(103) }
    | T_AT { ACT(103) }
    | T_AUTHOR { ACT(103) }
    | T_BEFORE { ACT(103) }
    | T_BEGINNING { ACT(103) }
    | T_BINARY { ACT(103) }
    | T_BIT { ACT(103) }
    | T_BLANK { ACT(103) }
    | T_BLOCK { ACT(103) }
    | T_BOOLEAN { ACT(103) }
    | T_BOTTOM { ACT(103) }
    | T_BY { ACT(103) }
    | T_CD { ACT(103) }
    | T_CF { ACT(103) }
    | T_CH { ACT(103) }
    | T_CHARACTER { ACT(103) }
    | T_CHARACTERS { ACT(103) }
    | T_CLASS { ACT(103) }
    | T_CODE { ACT(103) }
    | T_CODE_SET { ACT(103) }
    | T_COLLATING { ACT(103) }
    | T_COLUMN { ACT(103) }
    | T_COMMA { ACT(103) }
    | T_COMMON { ACT(103) }
    | T_COMMUNICATION { ACT(103) }
    | T_COMP { ACT(103) }
    | T_COMP_1 { ACT(103) }
    | T_COMP_2 { ACT(103) }
    | T_COMP_3 { ACT(103) }
    | T_COMP_4 { ACT(103) }
    | T_COMP_5 { ACT(103) }
    | T_CONFIGURATION { ACT(103) }
    | T_CONNECT { ACT(103) }
    | T_CONSTANT { ACT(103) }
    | T_CONTAINS { ACT(103) }
    | T_CONTENT { ACT(103) }
    | T_CONTROL { ACT(103) }
    | T_CONVERTING { ACT(103) }
    | T_CORE_INDEX { ACT(103) }
    | T_CORRESPONDING { ACT(103) }
    | T_COUNT { ACT(103) }
    | T_CRP { ACT(103) }
    | T_CURRENCY { ACT(103) }
    | T_CURRENT { ACT(103) }
    | T_DATA { ACT(103) }
    | T_DATE { ACT(103) }
    | T_DATE_COMPILED { ACT(103) }
    | T_DATE_WRITTEN { ACT(103) }
    | T_DAY { ACT(103) }
    | T_DAY_OF_WEEK { ACT(103) }
    | T_DBCS { ACT(103) }
    | T_DB_EXCEPTION { ACT(103) }
    | T_DE { ACT(103) }
    | T_DEAD_LOCK { ACT(103) }
    | T_DEBUGGING { ACT(103) }
    | T_DECIMAL_POINT { ACT(103) }
    | T_DELIMITED { ACT(103) }
    | T_DELIMITER { ACT(103) }
    | T_DEPENDING { ACT(103) }
    | T_DESCENDING { ACT(103) }
    | T_DESTINATION { ACT(103) }
    | T_DESTINATION_1 { ACT(103) }
    | T_DESTINATION_2 { ACT(103) }
    | T_DESTINATION_3 { ACT(103) }
    | T_DETAIL { ACT(103) }
    | T_DISCONNECT { ACT(103) }
    | T_DISP { ACT(103) }
    | T_DIVISION { ACT(103) }
    | T_DOWN { ACT(103) }
    | T_DUPLICATE { ACT(103) }
    | T_DUPLICATES { ACT(103) }
    | T_DYNAMIC { ACT(103) }
    | T_EGCS { ACT(103) }
    | T_EGI { ACT(103) }
    | T_ELSE { ACT(103) }
    | T_EMI { ACT(103) }
    | T_END { ACT(103) }
    | T_ENDING { ACT(103) }
    | T_END_ADD { ACT(103) }
    | T_END_CALL { ACT(103) }
    | T_END_COMPUTE { ACT(103) }
    | T_END_DELETE { ACT(103) }
    | T_END_DIVIDE { ACT(103) }
    | T_END_EVALUATE { ACT(103) }
    | T_END_IF { ACT(103) }
    | T_END_MULTIPLY { ACT(103) }
    | T_END_PERFORM { ACT(103) }
    | T_END_PROGRAM { ACT(103) }
    | T_END_READ { ACT(103) }
    | T_END_RECEIVE { ACT(103) }
    | T_END_RETURN { ACT(103) }
    | T_END_REWRITE { ACT(103) }
    | T_END_SEARCH { ACT(103) }
    | T_END_START { ACT(103) }
    | T_END_STRING { ACT(103) }
    | T_END_SUBTRACT { ACT(103) }
    | T_END_UNSTRING { ACT(103) }
    | T_END_WRITE { ACT(103) }
    | T_ENVIRONMENT { ACT(103) }
    | T_EOP { ACT(103) }
    | T_ERASE { ACT(103) }
    | T_ERROR { ACT(103) }
    | T_ESI { ACT(103) }
    | T_EVERY { ACT(103) }
    | T_EXCEPTION { ACT(103) }
    | T_EXOR { ACT(103) }
    | T_EXTEND { ACT(103) }
    | T_EXTERNAL { ACT(103) }
    | T_FALSE { ACT(103) }
    | T_FD { ACT(103) }
    | T_FILE_CONTROL { ACT(103) }
    | T_FILLER { ACT(103) }
    | T_FINAL { ACT(103) }
    | T_FIND { ACT(103) }
    | T_FINISH { ACT(103) }
    | T_FIRST { ACT(103) }
    | T_FOOTING { ACT(103) }
    | T_FOR { ACT(103) }
    | T_FORMAT { ACT(103) }
    | T_FORMATTED { ACT(103) }
    | T_FROM { ACT(103) }
    | T_FUNCTION { ACT(103) }
    | T_GET { ACT(103) }
    | T_GIVING { ACT(103) }
    | T_GLOBAL { ACT(103) }
    | T_GROBAL { ACT(103) }
    | T_GROUP { ACT(103) }
    | T_HEADING { ACT(103) }
    | T_IDENTIFICATION { ACT(103) }
    | T_IN { ACT(103) }
    | T_INDEX { ACT(103) }
    | T_INDEXED { ACT(103) }
    | T_INDICATE { ACT(103) }
    | T_INITIAL { ACT(103) }
    | T_INPUT { ACT(103) }
    | T_INPUT_OUTPUT { ACT(103) }
    | T_INSTALLATION { ACT(103) }
    | T_INTO { ACT(103) }
    | T_INVALID { ACT(103) }
    | T_IS { ACT(103) }
    | T_I_O { ACT(103) }
    | T_I_O_CONTROL { ACT(103) }
    | T_JUSTIFIED { ACT(103) }
    | T_KANJI { ACT(103) }
    | T_KEY { ACT(103) }
    | T_LABEL { ACT(103) }
    | T_LAST { ACT(103) }
    | T_LEADING { ACT(103) }
    | T_LEAVE { ACT(103) }
    | T_LEFT { ACT(103) }
    | T_LENGTH { ACT(103) }
    | T_LIMIT { ACT(103) }
    | T_LINAGE { ACT(103) }
    | T_LINE { ACT(103) }
    | T_LINKAGE { ACT(103) }
    | T_LOCK { ACT(103) }
    | T_MEMORY { ACT(103) }
    | T_MESSAGE { ACT(103) }
    | T_MODE { ACT(103) }
    | T_MODE_1 { ACT(103) }
    | T_MODE_2 { ACT(103) }
    | T_MODE_3 { ACT(103) }
    | T_MODIFY { ACT(103) }
    | T_MODULES { ACT(103) }
    | T_MULTICON { ACT(103) }
    | T_MULTIPLE { ACT(103) }
    | T_NATIONAL { ACT(103) }
    | T_NATIONAL_EDITED { ACT(103) }
    | T_NATIVE { ACT(103) }
    | T_NEGATIVE { ACT(103) }
    | T_NEXT { ACT(103) }
    | T_NO { ACT(103) }
    | T_NOMINAL { ACT(103) }
    | T_NOT { ACT(103) }
    | T_NOTE { ACT(103) }
    | T_NUMBER { ACT(103) }
    | T_NUMERIC { ACT(103) }
    | T_NUMERIC_EDITED { ACT(103) }
    | T_OBJECT_COMPUTER { ACT(103) }
    | T_OCCURS { ACT(103) }
    | T_OF { ACT(103) }
    | T_OFF { ACT(103) }
    | T_OMITTED { ACT(103) }
    | T_ON { ACT(103) }
    | T_OPTIONAL { ACT(103) }
    | T_OR { ACT(103) }
    | T_ORDER { ACT(103) }
    | T_ORGANIZATION { ACT(103) }
    | T_OUTPUT { ACT(103) }
    | T_OVERFLOW { ACT(103) }
    | T_OWNER { ACT(103) }
    | T_PACKED_DECIMAL { ACT(103) }
    | T_PAGE { ACT(103) }
    | T_PASSWORD { ACT(103) }
    | T_PF { ACT(103) }
    | T_PH { ACT(103) }
    | T_PICTURE { ACT(103) }
    | T_PLUS { ACT(103) }
    | T_POINTER { ACT(103) }
    | T_POSITION { ACT(103) }
    | T_POSITIONING { ACT(103) }
    | T_POSITIVE { ACT(103) }
    | T_PRINTING { ACT(103) }
    | T_PRIOR { ACT(103) }
    | T_PROCEDURE { ACT(103) }
    | T_PROCEDURES { ACT(103) }
    | T_PROCEED { ACT(103) }
    | T_PROCESSING { ACT(103) }
    | T_PROGRAM { ACT(103) }
    | T_PROGRAM_ID { ACT(103) }
    | T_QUEUE { ACT(103) }
    | T_RANDOM { ACT(103) }
    | T_RANGE { ACT(103) }
    | T_RD { ACT(103) }
    | T_RECORD { ACT(103) }
    | T_RECORDING { ACT(103) }
    | T_RECORD_OVERFLOW { ACT(103) }
    | T_REDEFINES { ACT(103) }
    | T_REEL { ACT(103) }
    | T_REFERENCE { ACT(103) }
    | T_REFERENCES { ACT(103) }
    | T_RELATIVE { ACT(103) }
    | T_REMAINDER { ACT(103) }
    | T_REMOVAL { ACT(103) }
    | T_RENAMES { ACT(103) }
    | T_REORG_CRITERIA { ACT(103) }
    | T_REPLACING { ACT(103) }
    | T_REPORT { ACT(103) }
    | T_REPORTING { ACT(103) }
    | T_REREAD { ACT(103) }
    | T_RERUN { ACT(103) }
    | T_RESERVE { ACT(103) }
    | T_REVERSED { ACT(103) }
    | T_REWIND { ACT(103) }
    | T_RF { ACT(103) }
    | T_RH { ACT(103) }
    | T_RIGHT { ACT(103) }
    | T_ROUNDED { ACT(103) }
    | T_RUN { ACT(103) }
    | T_SAME { ACT(103) }
    | T_SAVED_AREA { ACT(103) }
    | T_SD { ACT(103) }
    | T_SECTION { ACT(103) }
    | T_SECURITY { ACT(103) }
    | T_SEGMENT { ACT(103) }
    | T_SEGMENT_LIMIT { ACT(103) }
    | T_SELECT { ACT(103) }
    | T_SELECTED { ACT(103) }
    | T_SELECTIVE { ACT(103) }
    | T_SENTENCE { ACT(103) }
    | T_SEPARATE { ACT(103) }
    | T_SEQUENCE { ACT(103) }
    | T_SEQUENTIAL { ACT(103) }
    | T_SESSION { ACT(103) }
    | T_SIGN { ACT(103) }
    | T_SIZE { ACT(103) }
    | T_SORT_MERGE { ACT(103) }
    | T_SOURCE { ACT(103) }
    | T_SOURCE_COMPUTER { ACT(103) }
    | T_SPECIAL_NAMES { ACT(103) }
    | T_STANDARD { ACT(103) }
    | T_STATUS { ACT(103) }
    | T_STORE { ACT(103) }
    | T_SUB_QUEUE_1 { ACT(103) }
    | T_SUB_QUEUE_2 { ACT(103) }
    | T_SUB_QUEUE_3 { ACT(103) }
    | T_SUBRANGE { ACT(103) }
    | T_SUBSCHEMA_NAME { ACT(103) }
    | T_SUM { ACT(103) }
    | T_SYMBOLIC { ACT(103) }
    | T_SYNCHRONIZED { ACT(103) }
    | T_TABLE { ACT(103) }
    | T_TALLYING { ACT(103) }
    | T_TAPE { ACT(103) }
    | T_TERMINAL { ACT(103) }
    | T_TEST { ACT(103) }
    | T_TEXT { ACT(103) }
    | T_THEN { ACT(103) }
    | T_THROUGH { ACT(103) }
    | T_TIME { ACT(103) }
    | T_TIMES { ACT(103) }
    | T_TO { ACT(103) }
    | T_TOP { ACT(103) }
    | T_TOTALED { ACT(103) }
    | T_TOTALING { ACT(103) }
    | T_TRAILING { ACT(103) }
    | T_TRANSACTION { ACT(103) }
    | T_TRUE { ACT(103) }
    | T_TYPE { ACT(103) }
    | T_UNIT { ACT(103) }
    | T_UNLOCK { ACT(103) }
    | T_UNTIL { ACT(103) }
    | T_UP { ACT(103) }
    | T_UPON { ACT(103) }
    | T_USAGE { ACT(103) }
    | T_USING { ACT(103) }
    | T_VALUE { ACT(103) }
    | T_VARYING { ACT(103) }
    | T_WITH { ACT(103) }
    | T_WITHIN { ACT(103) }
    | T_WORDS { ACT(103) }
    | T_WORKING_STORAGE { ACT(103) }
    | T_WRITE_ONLY { ACT(103) }
    | T_ZERO { ACT(103) }
    | T_SPACE { ACT(103) }
    | T_HIGH_VALUE { ACT(103) }
    | T_LOW_VALUE { ACT(103) }
    | T_THAN { ACT(103) }
    | T_ANGLE { ACT(103) }
    | T_AUTOMATIC { ACT(103) }
    | T_BASED { ACT(103) }
    | T_BASED_STORAGE { ACT(103) }
    | T_CPI { ACT(103) }
    | T_DEGREES { ACT(103) }
    | T_EXCLUSIVE { ACT(103) }
    | T_FONT { ACT(103) }
    | T_FORM { ACT(103) }
    | T_MANUAL { ACT(103) }
    | T_MOCS { ACT(103) }
    | T_PADDING { ACT(103) }
    | T_PITCH { ACT(103) }
    | T_POINT { ACT(103) }
    | T_SCREEN { ACT(103) }
    | T_SOCS { ACT(103) }
    | T_STANDARD_1 { ACT(103) }
    | T_TRACK_LIMIT { ACT(103) }
    | T_TRACK { ACT(103) }
    | T_OTHER { ACT(103) }
    | T_QUOTE { ACT(103) }
    | T_RECORDS { ACT(103) }
    | T_STANDARD_2 { ACT(103) }
    | T_REMARKS { ACT(103) }
    | T_Figurative_NULL { ACT(103) }
    | T_AUTO { ACT(103) }
    | T_BACKGROUND_COLOR { ACT(103) }
    | T_BELL { ACT(103) }
    | T_BLINK { ACT(103) }
    | T_CRT { ACT(103) }
    | T_CURSOR { ACT(103) }
    | T_END_ACCEPT { ACT(103) }
    | T_END_DISPLAY { ACT(103) }
    | T_EOL { ACT(103) }
    | T_EOS { ACT(103) }
    | T_FOREGROUND_COLOR { ACT(103) }
    | T_FULL { ACT(103) }
    | T_HIGHLIGHT { ACT(103) }
    | T_LOWLIGHT { ACT(103) }
    | T_REQUIRED { ACT(103) }
    | T_REVERSE_VIDEO { ACT(103) }
    | T_SECURE { ACT(103) }
    | T_UNDERLINE { ACT(103) }
    | T_DCSQL { ACT(103) }
    | T_INCLUDE { ACT(103) }
    | T_SQL { ACT(103) }
    | T_Start_for { ACT(103) }
    | T_FILE_token { ACT(103) }
    | T_Numeric_Constants { ACT(103) }
    | T_String_constant { ACT(103) }
    | T_Sql_stmt_string { ACT(103) }
    | T_NOT_GT { ACT(103) }
    | T_NOT_LT { ACT(103) }
    | T_NOT_EQ { ACT(103) }
    | T_EQ { ACT(103) }
    | T_GT { ACT(103) }
    | T_G_EQ { ACT(103) }
    | T_LT { ACT(103) }
    | T_L_EQ { ACT(103) }
    | T_NOT_POSITIVE { ACT(103) }
    | T_NOT_NEGATIVE { ACT(103) }
    | T_NOT_ZERO { ACT(103) }
    | T_NOT_NUMERIC { ACT(103) }
    | T_NOT_ALPHABETIC { ACT(103) }
    | T_NOT_ALPHABETIC_LO { ACT(103) }
    | T_NOT_ALPHABETIC_UP { ACT(103) }
    | T_NOT_BOOLEAN { ACT(103) }
    | T_NOT_KANJI { ACT(103) }
    | T_NOT_DBCS { ACT(103) }
    | T_ON_SIZE_ERROR { ACT(103) }
    | T_NOT_ON_SIZE_ERROR { ACT(103) }
    | T_NOT_OVERFLOW { ACT(103) }
    | T_NOT_EXCEPTION { ACT(103) }
    | T_NOT_INVALID { ACT(103) }
    | T_NOT_END { ACT(103) }
    | T_NOT_EOP { ACT(103) }
    | T_Add { ACT(103) }
    | T_Sub { ACT(103) }
    | T_Mul { ACT(103) }
    | T_Div { ACT(103) }
    | T_Exp { ACT(103) }
    | T_Lp { ACT(103) }
    | T_ArrLp { ACT(103) }
    | T_RefLp { ACT(103) }
    | T_Rp { ACT(103) }
    | T_Symbol { ACT(103) }
    | T_Pict_string { ACT(103) }
    | T_Comment_term { ACT(103) }
    | T_Collon { ACT(103) }
    | T_Begin_e { ACT(103) }
    | T_End_e { ACT(103) }
    | T_Character_type { ACT(103) }
    | T_Arw { ACT(103) }
    | T_BeginId { ACT(103) }
    | T_EndId { ACT(103) }
    | T_BeginCond { ACT(103) }
    | T_EndCond { ACT(103) }
    | T_BeginNumeric { ACT(103) }
    | T_EndNumeric { ACT(103) }
    | T_BeginTop { ACT(103) }
    | T_EndTop { ACT(103) }
    | T_FileTop { ACT(103) }
    | T_Identifier_header { ACT(103) }
    | T_Condition { ACT(103) }
    | T_InnerFunc_header { ACT(103) }
    | T_ABSOLUTE { ACT(103) }
    | T_ADA { ACT(103) }
    | T_ALLOCATE { ACT(103) }
    | T_AS { ACT(103) }
    | T_ASC { ACT(103) }
    | T_ASSERTION { ACT(103) }
    | T_AUTHORIZATION { ACT(103) }
    | T_AVG { ACT(103) }
    | T_BEGIN { ACT(103) }
    | T_BETWEEN { ACT(103) }
    | T_C { ACT(103) }
    | T_CASCADE { ACT(103) }
    | T_CASE { ACT(103) }
    | T_CAST { ACT(103) }
    | T_S_CHAR { ACT(103) }
    | T_CHECK { ACT(103) }
    | T_COALESCE { ACT(103) }
    | T_COBOL { ACT(103) }
    | T_COLUMN_NAME { ACT(103) }
    | T_COLUMN_NUMBER { ACT(103) }
    | T_COMMAND_FUNCTION { ACT(103) }
    | T_COMMIT { ACT(103) }
    | T_COMPLETION { ACT(103) }
    | T_CONSISTENCY { ACT(103) }
    | T_CONSTRAINT { ACT(103) }
    | T_CONSTRAINT_NAME { ACT(103) }
    | T_CONSTRAINT_SCHEMA { ACT(103) }
    | T_CONSTRAINTS { ACT(103) }
    | T_CREATE { ACT(103) }
    | T_CURRENT_UTC { ACT(103) }
    | T_CURSOR_NAME { ACT(103) }
    | T_DATETIME { ACT(103) }
    | T_DEALLOCATE { ACT(103) }
    | T_DEC { ACT(103) }
    | T_DECIMAL { ACT(103) }
    | T_DECLARE { ACT(103) }
    | T_DEFAULT { ACT(103) }
    | T_DESC { ACT(103) }
    | T_DESCRIBE { ACT(103) }
    | T_DESCRIPTOR { ACT(103) }
    | T_DISPLACEMENT { ACT(103) }
    | T_DISTINCT { ACT(103) }
    | T_DOMAIN { ACT(103) }
    | T_DOUBLE { ACT(103) }
    | T_DROP { ACT(103) }
    | T_DYNAMIC_FUNCTION { ACT(103) }
    | T_S_END_EXEC { ACT(103) }
    | T_ESCAPE { ACT(103) }
    | T_EXCEPT { ACT(103) }
    | T_S_EXEC { ACT(103) }
    | T_EXECUTE { ACT(103) }
    | T_EXISTS { ACT(103) }
    | T_EXTRACT { ACT(103) }
    | T_FETCH { ACT(103) }
    | T_FLOAT { ACT(103) }
    | T_FOREIGN { ACT(103) }
    | T_FORTRAN { ACT(103) }
    | T_FOUND { ACT(103) }
    | T_FRACTION { ACT(103) }
    | T_GOTO { ACT(103) }
    | T_GRANT { ACT(103) }
    | T_HAVING { ACT(103) }
    | T_HOUR { ACT(103) }
    | T_IMMEDIATE { ACT(103) }
    | T_INDICATOR { ACT(103) }
    | T_INNER { ACT(103) }
    | T_INSERT { ACT(103) }
    | T_S_INT { ACT(103) }
    | T_INTEGER { ACT(103) }
    | T_INTERSECT { ACT(103) }
    | T_INTERVAL { ACT(103) }
    | T_JOIN { ACT(103) }
    | T_LANGUAGE { ACT(103) }
    | T_LEVEL { ACT(103) }
    | T_LIKE { ACT(103) }
    | T_LOCAL { ACT(103) }
    | T_MATCH { ACT(103) }
    | T_MAX { ACT(103) }
    | T_MIN { ACT(103) }
    | T_MINUTE { ACT(103) }
    | T_MODULE { ACT(103) }
    | T_MONTH { ACT(103) }
    | T_N { ACT(103) }
    | T_NATURAL { ACT(103) }
    | T_NCHAR { ACT(103) }
    | T_S_NONE { ACT(103) }
    | T_S_NULL { ACT(103) }
    | T_NULLIF { ACT(103) }
    | T_OCCURRENCE_NUMBER { ACT(103) }
    | T_OCCURRENCE_ORDER { ACT(103) }
    | T_ONLY { ACT(103) }
    | T_OPTION { ACT(103) }
    | T_OUTER { ACT(103) }
    | T_OVERLAPS { ACT(103) }
    | T_PARTIAL { ACT(103) }
    | T_PASCAL { ACT(103) }
    | T_PLI { ACT(103) }
    | T_PRECISION { ACT(103) }
    | T_PREPARE { ACT(103) }
    | T_PRESERVE { ACT(103) }
    | T_PRIMARY { ACT(103) }
    | T_PRIVILEGES { ACT(103) }
    | T_PUBLIC { ACT(103) }
    | T_REAL { ACT(103) }
    | T_RETURNED_SQLSTATE { ACT(103) }
    | T_REVOKE { ACT(103) }
    | T_ROLLBACK { ACT(103) }
    | T_ROWS { ACT(103) }
    | T_SCHEMA { ACT(103) }
    | T_SCHEMA_NAME { ACT(103) }
    | T_SCROLL { ACT(103) }
    | T_SECOND { ACT(103) }
    | T_SENSITIVE { ACT(103) }
    | T_SMALLINT { ACT(103) }
    | T_SOME { ACT(103) }
    | T_S_SQL { ACT(103) }
    | T_SQLCODE { ACT(103) }
    | T_SQLD { ACT(103) }
    | T_SQLDATA { ACT(103) }
    | T_SQLDESCRIPTOR { ACT(103) }
    | T_SQLDIAGNOSTICS { ACT(103) }
    | T_SQLERROR { ACT(103) }
    | T_SQLIND { ACT(103) }
    | T_SQLLEN { ACT(103) }
    | T_SQLNAME { ACT(103) }
    | T_SQLNULLABLE { ACT(103) }
    | T_SQLPRECISION { ACT(103) }
    | T_SQLSCALE { ACT(103) }
    | T_SQLSTATE { ACT(103) }
    | T_SQLTYPE { ACT(103) }
    | T_SUBSTRING { ACT(103) }
    | T_SYSTEM { ACT(103) }
    | T_TABLE_NAME { ACT(103) }
    | T_TEMPORARY { ACT(103) }
    | T_TIMESTAMP { ACT(103) }
    | T_UNION { ACT(103) }
    | T_UNIQUE { ACT(103) }
    | T_UPDATE { ACT(103) }
    | T_USER { ACT(103) }
    | T_VALUES { ACT(103) }
    | T_VARCHAR { ACT(103) }
    | T_VIEW { ACT(103) }
    | T_WHENEVER { ACT(103) }
    | T_WHERE { ACT(103) }
    | T_WORK { ACT(103) }
    | T_YEAR { ACT(103) }
    | T_ZONE { ACT(103) }
    | T_Comma { ACT(103) }
    | T_Question { ACT(103) }
    | T_CONNECTION { ACT(103) }
    ;

ident
    : data_ref { ACT(9) }
    | T_InnerFunc_header { ACT(123) }
    | ident parens { ACT(34) }
    ;

parens
    : paren_open T_Rp { ACT(183) }
    | paren_open paren_words T_Rp { ACT(464) }
    ;

paren_open
    : T_Lp { ACT(103) }
    | T_ArrLp { ACT(103) }
    | T_RefLp { ACT(103) }
    ;

paren_words
    : paren_word { ACT(182) }
    | paren_words paren_word { ACT(34) }
    ;

paren_word
    : parens { ACT(9) }
    | T_ACCESS { ACT(103) }
    | T_ACTUAL { ACT(103) }
    | T_ADVANCING { ACT(103) }
    | T_AFTER { ACT(103) }
    | T_ALL { ACT(103) }
    | T_ALPHABET { ACT(103) }
    | T_ALPHABETIC { ACT(103) }
    | T_ALPHABETIC_LOWER { ACT(103) }
    | T_ALPHABETIC_UPPER { ACT(103) }
    | T_ALPHANUMERIC { ACT(103) }
    | T_ALPHANUMERIC_EDIT { ACT(103) }
    | T_ALSO { ACT(103) }
    | T_ALTERNATE { ACT(103) }
    | T_AND { ACT(103) }
    | T_ANY { ACT(103) }
    | T_APPLY { ACT(103) }
    | T_AREA { ACT(103) }
    | T_ASCENDING { ACT(103) }
    | T_ASSIGN { ACT(103) }
    | T_AT { ACT(103) }
    | T_AUTHOR { ACT(103) }
    | T_BEFORE { ACT(103) }
    | T_BEGINNING { ACT(103) }
    | T_BINARY { ACT(103) }
    | T_BIT { ACT(103) }
    | T_BLANK { ACT(103) }
    | T_BLOCK { ACT(103) }
    | T_BOOLEAN { ACT(103) }
    | T_BOTTOM { ACT(103) }
    | T_BY { ACT(103) }
    | T_CD { ACT(103) }
    | T_CF { ACT(103) }
    | T_CH { ACT(103) }
    | T_CHARACTER { ACT(103) }
    | T_CHARACTERS { ACT(103) }
    | T_CLASS { ACT(103) }
    | T_CODE { ACT(103) }
    | T_CODE_SET { ACT(103) }
    | T_COLLATING { ACT(103) }
    | T_COLUMN { ACT(103) }
    | T_COMMA { ACT(103) }
    | T_COMMON { ACT(103) }
    | T_COMMUNICATION { ACT(103) }
    | T_COMP { ACT(103) }
    | T_COMP_1 { ACT(103) }
    | T_COMP_2 { ACT(103) }
    | T_COMP_3 { ACT(103) }
    | T_COMP_4 { ACT(103) }
    | T_COMP_5 { ACT(103) }
    | T_CONFIGURATION { ACT(103) }
    | T_CONNECT { ACT(103) }
    | T_CONSTANT { ACT(103) }
    | T_CONTAINS { ACT(103) }
    | T_CONTENT { ACT(103) }
    | T_CONTROL { ACT(103) }
    | T_CONVERTING { ACT(103) }
    | T_CORE_INDEX { ACT(103) }
    | T_CORRESPONDING { ACT(103) }
    | T_COUNT { ACT(103) }
    | T_CRP { ACT(103) }
    | T_CURRENCY { ACT(103) }
    | T_CURRENT { ACT(103) }
    | T_DATA { ACT(103) }
    | T_DATE { ACT(103) }
    | T_DATE_COMPILED { ACT(103) }
    | T_DATE_WRITTEN { ACT(103) }
    | T_DAY { ACT(103) }
    | T_DAY_OF_WEEK { ACT(103) }
    | T_DBCS { ACT(103) }
    | T_DB_EXCEPTION { ACT(103) }
    | T_DE { ACT(103) }
    | T_DEAD_LOCK { ACT(103) }
    | T_DEBUGGING { ACT(103) }
    | T_DECIMAL_POINT { ACT(103) }
    | T_DELIMITED { ACT(103) }
    | T_DELIMITER { ACT(103) }
    | T_DEPENDING { ACT(103) }
    | T_DESCENDING { ACT(103) }
    | T_DESTINATION { ACT(103) }
    | T_DESTINATION_1 { ACT(103) }
    | T_DESTINATION_2 { ACT(103) }
    | T_DESTINATION_3 { ACT(103) }
    | T_DETAIL { ACT(103) }
    | T_DISCONNECT { ACT(103) }
    | T_DISP { ACT(103) }
    | T_DIVISION { ACT(103) }
    | T_DOWN { ACT(103) }
    | T_DUPLICATE { ACT(103) }
    | T_DUPLICATES { ACT(103) }
    | T_DYNAMIC { ACT(103) }
    | T_EGCS { ACT(103) }
    | T_EGI { ACT(103) }
    | T_ELSE { ACT(103) }
    | T_EMI { ACT(103) }
    | T_END { ACT(103) }
    | T_ENDING { ACT(103) }
    | T_END_ADD { ACT(103) }
    | T_END_CALL { ACT(103) }
    | T_END_COMPUTE { ACT(103) }
    | T_END_DELETE { ACT(103) }
    | T_END_DIVIDE { ACT(103) }
    | T_END_EVALUATE { ACT(103) }
    | T_END_IF { ACT(103) }
    | T_END_MULTIPLY { ACT(103) }
    | T_END_PERFORM { ACT(103) }
    | T_END_PROGRAM { ACT(103) }
    | T_END_READ { ACT(103) }
    | T_END_RECEIVE { ACT(103) }
    | T_END_RETURN { ACT(103) }
    | T_END_REWRITE { ACT(103) }
    | T_END_SEARCH { ACT(103) }
    | T_END_START { ACT(103) }
    | T_END_STRING { ACT(103) }
    | T_END_SUBTRACT { ACT(103) }
    | T_END_UNSTRING { ACT(103) }
    | T_END_WRITE { ACT(103) }
    | T_ENVIRONMENT { ACT(103) }
    | T_EOP { ACT(103) }
    | T_ERASE { ACT(103) }
    | T_ERROR { ACT(103) }
    | T_ESI { ACT(103) }
    | T_EVERY { ACT(103) }
    | T_EXCEPTION { ACT(103) }
    | T_EXOR { ACT(103) }
    | T_EXTEND { ACT(103) }
    | T_EXTERNAL { ACT(103) }
    | T_FALSE { ACT(103) }
    | T_FD { ACT(103) }
    | T_FILE_CONTROL { ACT(103) }
    | T_FILLER { ACT(103) }
    | T_FINAL { ACT(103) }
    | T_FIND { ACT(103) }
    | T_FINISH { ACT(103) }
    | T_FIRST { ACT(103) }
    | T_FOOTING { ACT(103) }
    | T_FOR { ACT(103) }
    | T_FORMAT { ACT(103) }
    | T_FORMATTED { ACT(103) }
    | T_FROM { ACT(103) }
    | T_FUNCTION { ACT(103) }
    | T_GET { ACT(103) }
    | T_GIVING { ACT(103) }
    | T_GLOBAL { ACT(103) }
    | T_GROBAL { ACT(103) }
    | T_GROUP { ACT(103) }
    | T_HEADING { ACT(103) }
    | T_IDENTIFICATION { ACT(103) }
    | T_IN { ACT(103) }
    | T_INDEX { ACT(103) }
    | T_INDEXED { ACT(103) }
    | T_INDICATE { ACT(103) }
    | T_INITIAL { ACT(103) }
    | T_INPUT { ACT(103) }
    | T_INPUT_OUTPUT { ACT(103) }
    | T_INSTALLATION { ACT(103) }
    | T_INTO { ACT(103) }
    | T_INVALID { ACT(103) }
    | T_IS { ACT(103) }
    | T_I_O { ACT(103) }
    | T_I_O_CONTROL { ACT(103) }
    | T_JUSTIFIED { ACT(103) }
    | T_KANJI { ACT(103) }
    | T_KEY { ACT(103) }
    | T_LABEL { ACT(103) }
    | T_LAST { ACT(103) }
    | T_LEADING { ACT(103) }
    | T_LEAVE { ACT(103) }
    | T_LEFT { ACT(103) }
    | T_LENGTH { ACT(103) }
    | T_LIMIT { ACT(103) }
    | T_LINAGE { ACT(103) }
    | T_LINE { ACT(103) }
    | T_LINKAGE { ACT(103) }
    | T_LOCK { ACT(103) }
    | T_MEMORY { ACT(103) }
    | T_MESSAGE { ACT(103) }
    | T_MODE { ACT(103) }
    | T_MODE_1 { ACT(103) }
    | T_MODE_2 { ACT(103) }
    | T_MODE_3 { ACT(103) }
    | T_MODIFY { ACT(103) }
    | T_MODULES { ACT(103) }
    | T_MULTICON { ACT(103) }
    | T_MULTIPLE { ACT(103) }
    | T_NATIONAL { ACT(103) }
    | T_NATIONAL_EDITED { ACT(103) }
    | T_NATIVE { ACT(103) }
    | T_NEGATIVE { ACT(103) }
    | T_NEXT { ACT(103) }
    | T_NO { ACT(103) }
    | T_NOMINAL { ACT(103) }
    | T_NOT { ACT(103) }
    | T_NOTE { ACT(103) }
    | T_NUMBER { ACT(103) }
    | T_NUMERIC { ACT(103) }
    | T_NUMERIC_EDITED { ACT(103) }
    | T_OBJECT_COMPUTER { ACT(103) }
    | T_OCCURS { ACT(103) }
    | T_OF { ACT(103) }
    | T_OFF { ACT(103) }
    | T_OMITTED { ACT(103) }
    | T_ON { ACT(103) }
    | T_OPTIONAL { ACT(103) }
    | T_OR { ACT(103) }
    | T_ORDER { ACT(103) }
    | T_ORGANIZATION { ACT(103) }
    | T_OUTPUT { ACT(103) }
    | T_OVERFLOW { ACT(103) }
    | T_OWNER { ACT(103) }
    | T_PACKED_DECIMAL { ACT(103) }
    | T_PAGE { ACT(103) }
    | T_PASSWORD { ACT(103) }
    | T_PF { ACT(103) }
    | T_PH { ACT(103) }
    | T_PICTURE { ACT(103) }
    | T_PLUS { ACT(103) }
    | T_POINTER { ACT(103) }
    | T_POSITION { ACT(103) }
    | T_POSITIONING { ACT(103) }
    | T_POSITIVE { ACT(103) }
    | T_PRINTING { ACT(103) }
    | T_PRIOR { ACT(103) }
    | T_PROCEDURE { ACT(103) }
    | T_PROCEDURES { ACT(103) }
    | T_PROCEED { ACT(103) }
    | T_PROCESSING { ACT(103) }
    | T_PROGRAM { ACT(103) }
    | T_PROGRAM_ID { ACT(103) }
    | T_QUEUE { ACT(103) }
    | T_RANDOM { ACT(103) }
    | T_RANGE { ACT(103) }
    | T_RD { ACT(103) }
    | T_RECORD { ACT(103) }
    | T_RECORDING { ACT(103) }
    | T_RECORD_OVERFLOW { ACT(103) }
    | T_REDEFINES { ACT(103) }
    | T_REEL { ACT(103) }
    | T_REFERENCE { ACT(103) }
    | T_REFERENCES { ACT(103) }
    | T_RELATIVE { ACT(103) }
    | T_REMAINDER { ACT(103) }
    | T_REMOVAL { ACT(103) }
    | T_RENAMES { ACT(103) }
    | T_REORG_CRITERIA { ACT(103) }
    | T_REPLACING { ACT(103) }
    | T_REPORT { ACT(103) }
    | T_REPORTING { ACT(103) }
    | T_REREAD { ACT(103) }
    | T_RERUN { ACT(103) }
    | T_RESERVE { ACT(103) }
    | T_REVERSED { ACT(103) }
    | T_REWIND { ACT(103) }
    | T_RF { ACT(103) }
    | T_RH { ACT(103) }
    | T_RIGHT { ACT(103) }
    | T_ROUNDED { ACT(103) }
    | T_RUN { ACT(103) }
    | T_SAME { ACT(103) }
    | T_SAVED_AREA { ACT(103) }
    | T_SD { ACT(103) }
    | T_SECTION { ACT(103) }
    | T_SECURITY { ACT(103) }
    | T_SEGMENT { ACT(103) }
    | T_SEGMENT_LIMIT { ACT(103) }
    | T_SELECT { ACT(103) }
    | T_SELECTED { ACT(103) }
    | T_SELECTIVE { ACT(103) }
    | T_SENTENCE { ACT(103) }
    | T_SEPARATE { ACT(103) }
    | T_SEQUENCE { ACT(103) }
    | T_SEQUENTIAL { ACT(103) }
    | T_SESSION { ACT(103) }
    | T_SIGN { ACT(103) }
    | T_SIZE { ACT(103) }
    | T_SORT_MERGE { ACT(103) }
    | T_SOURCE { ACT(103) }
    | T_SOURCE_COMPUTER { ACT(103) }
    | T_SPECIAL_NAMES { ACT(103) }
    | T_STANDARD { ACT(103) }
    | T_STATUS { ACT(103) }
    | T_STORE { ACT(103) }
    | T_SUB_QUEUE_1 { ACT(103) }
    | T_SUB_QUEUE_2 { ACT(103) }
    | T_SUB_QUEUE_3 { ACT(103) }
    | T_SUBRANGE { ACT(103) }
    | T_SUBSCHEMA_NAME { ACT(103) }
    | T_SUM { ACT(103) }
    | T_SYMBOLIC { ACT(103) }
    | T_SYNCHRONIZED { ACT(103) }
    | T_TABLE { ACT(103) }
    | T_TALLYING { ACT(103) }
    | T_TAPE { ACT(103) }
    | T_TERMINAL { ACT(103) }
    | T_TEST { ACT(103) }
    | T_TEXT { ACT(103) }
    | T_THEN { ACT(103) }
    | T_THROUGH { ACT(103) }
    | T_TIME { ACT(103) }
    | T_TIMES { ACT(103) }
    | T_TO { ACT(103) }
    | T_TOP { ACT(103) }
    | T_TOTALED { ACT(103) }
    | T_TOTALING { ACT(103) }
    | T_TRAILING { ACT(103) }
    | T_TRANSACTION { ACT(103) }
    | T_TRUE { ACT(103) }
    | T_TYPE { ACT(103) }
    | T_UNIT { ACT(103) }
    | T_UNLOCK { ACT(103) }
    | T_UNTIL { ACT(103) }
    | T_UP { ACT(103) }
    | T_UPON { ACT(103) }
    | T_USAGE { ACT(103) }
    | T_USING { ACT(103) }
    | T_VALUE { ACT(103) }
    | T_VARYING { ACT(103) }
    | T_WITH { ACT(103) }
    | T_WITHIN { ACT(103) }
    | T_WORDS { ACT(103) }
    | T_WORKING_STORAGE { ACT(103) }
    | T_WRITE_ONLY { ACT(103) }
    | T_ZERO { ACT(103) }
    | T_SPACE { ACT(103) }
    | T_HIGH_VALUE { ACT(103) }
    | T_LOW_VALUE { ACT(103) }
    | T_THAN { ACT(103) }
    | T_ANGLE { ACT(103) }
    | T_AUTOMATIC { ACT(103) }
    | T_BASED { ACT(103) }
    | T_BASED_STORAGE { ACT(103) }
    | T_CPI { ACT(103) }
    | T_DEGREES { ACT(103) }
    | T_EXCLUSIVE { ACT(103) }
    | T_FONT { ACT(103) }
    | T_FORM { ACT(103) }
    | T_MANUAL { ACT(103) }
    | T_MOCS { ACT(103) }
    | T_PADDING { ACT(103) }
    | T_PITCH { ACT(103) }
    | T_POINT { ACT(103) }
    | T_SCREEN { ACT(103) }
    | T_SOCS { ACT(103) }
    | T_STANDARD_1 { ACT(103) }
    | T_TRACK_LIMIT { ACT(103) }
    | T_TRACK { ACT(103) }
    | T_OTHER { ACT(103) }
    | T_QUOTE { ACT(103) }
    | T_RECORDS { ACT(103) }
    | T_STANDARD_2 { ACT(103) }
    | T_REMARKS { ACT(103) }
    | T_Figurative_NULL { ACT(103) }
    | T_AUTO { ACT(103) }
    | T_BACKGROUND_COLOR { ACT(103) }
    | T_BELL { ACT(103) }
    | T_BLINK { ACT(103) }
    | T_CRT { ACT(103) }
    | T_CURSOR { ACT(103) }
    | T_END_ACCEPT { ACT(103) }
    | T_END_DISPLAY { ACT(103) }
    | T_EOL { ACT(103) }
    | T_EOS { ACT(103) }
    | T_FOREGROUND_COLOR { ACT(103) }
    | T_FULL { ACT(103) }
    | T_HIGHLIGHT { ACT(103) }
    | T_LOWLIGHT { ACT(103) }
    | T_REQUIRED { ACT(103) }
    | T_REVERSE_VIDEO { ACT(103) }
    | T_SECURE { ACT(103) }
    | T_UNDERLINE { ACT(103) }
    | T_DCSQL { ACT(103) }
    | T_INCLUDE { ACT(103) }
    | T_SQL { ACT(103) }
    | T_Start_for { ACT(103) }
    | T_FILE_token { ACT(103) }
    | T_Numeric_Constants { ACT(103) }
    | T_String_constant { ACT(103) }
    | T_Sql_stmt_string { ACT(103) }
    | T_NOT_GT { ACT(103) }
    | T_NOT_LT { ACT(103) }
    | T_NOT_EQ { ACT(103) }
    | T_EQ { ACT(103) }
    | T_GT { ACT(103) }
    | T_G_EQ { ACT(103) }
    | T_LT { ACT(103) }
    | T_L_EQ { ACT(103) }
    | T_NOT_POSITIVE { ACT(103) }
    | T_NOT_NEGATIVE { ACT(103) }
    | T_NOT_ZERO { ACT(103) }
    | T_NOT_NUMERIC { ACT(103) }
    | T_NOT_ALPHABETIC { ACT(103) }
    | T_NOT_ALPHABETIC_LO { ACT(103) }
    | T_NOT_ALPHABETIC_UP { ACT(103) }
    | T_NOT_BOOLEAN { ACT(103) }
    | T_NOT_KANJI { ACT(103) }
    | T_NOT_DBCS { ACT(103) }
    | T_ON_SIZE_ERROR { ACT(103) }
    | T_NOT_ON_SIZE_ERROR { ACT(103) }
    | T_NOT_OVERFLOW { ACT(103) }
    | T_NOT_EXCEPTION { ACT(103) }
    | T_NOT_INVALID { ACT(103) }
    | T_NOT_END { ACT(103) }
    | T_NOT_EOP { ACT(103) }
    | T_Add { ACT(103) }
    | T_Sub { ACT(103) }
    | T_Mul { ACT(103) }
    | T_Div { ACT(103) }
    | T_Exp { ACT(103) }
    | T_Symbol { ACT(103) }
    | T_Pict_string { ACT(103) }
    | T_Comment_term { ACT(103) }
    | T_Collon { ACT(103) }
    | T_Begin_e { ACT(103) }
    | T_End_e { ACT(103) }
    | T_Character_type { ACT(103) }
    | T_Arw { ACT(103) }
    | T_BeginId { ACT(103) }
    | T_EndId { ACT(103) }
    | T_BeginCond { ACT(103) }
    | T_EndCond { ACT(103) }
    | T_BeginNumeric { ACT(103) }
    | T_EndNumeric { ACT(103) }
    | T_BeginTop { ACT(103) }
    | T_EndTop { ACT(103) }
    | T_FileTop { ACT(103) }
    | T_Identifier_header { ACT(103) }
    | T_Condition { ACT(103) }
    | T_InnerFunc_header { ACT(103) }
    | T_ABSOLUTE { ACT(103) }
    | T_ADA { ACT(103) }
    | T_ALLOCATE { ACT(103) }
    | T_AS { ACT(103) }
    | T_ASC { ACT(103) }
    | T_ASSERTION { ACT(103) }
    | T_AUTHORIZATION { ACT(103) }
    | T_AVG { ACT(103) }
    | T_BEGIN { ACT(103) }
    | T_BETWEEN { ACT(103) }
    | T_C { ACT(103) }
    | T_CASCADE { ACT(103) }
    | T_CASE { ACT(103) }
    | T_CAST { ACT(103) }
    | T_S_CHAR { ACT(103) }
    | T_CHECK { ACT(103) }
    | T_COALESCE { ACT(103) }
    | T_COBOL { ACT(103) }
    | T_COLUMN_NAME { ACT(103) }
    | T_COLUMN_NUMBER { ACT(103) }
    | T_COMMAND_FUNCTION { ACT(103) }
    | T_COMMIT { ACT(103) }
    | T_COMPLETION { ACT(103) }
    | T_CONSISTENCY { ACT(103) }
    | T_CONSTRAINT { ACT(103) }
    | T_CONSTRAINT_NAME { ACT(103) }
    | T_CONSTRAINT_SCHEMA { ACT(103) }
    | T_CONSTRAINTS { ACT(103) }
    | T_CREATE { ACT(103) }
    | T_CURRENT_UTC { ACT(103) }
    | T_CURSOR_NAME { ACT(103) }
    | T_DATETIME { ACT(103) }
    | T_DEALLOCATE { ACT(103) }
    | T_DEC { ACT(103) }
    | T_DECIMAL { ACT(103) }
    | T_DECLARE { ACT(103) }
    | T_DEFAULT { ACT(103) }
    | T_DESC { ACT(103) }
    | T_DESCRIBE { ACT(103) }
    | T_DESCRIPTOR { ACT(103) }
    | T_DISPLACEMENT { ACT(103) }
    | T_DISTINCT { ACT(103) }
    | T_DOMAIN { ACT(103) }
    | T_DOUBLE { ACT(103) }
    | T_DROP { ACT(103) }
    | T_DYNAMIC_FUNCTION { ACT(103) }
    | T_S_END_EXEC { ACT(103) }
    | T_ESCAPE { ACT(103) }
    | T_EXCEPT { ACT(103) }
    | T_S_EXEC { ACT(103) }
    | T_EXECUTE { ACT(103) }
    | T_EXISTS { ACT(103) }
    | T_EXTRACT { ACT(103) }
    | T_FETCH { ACT(103) }
    | T_FLOAT { ACT(103) }
    | T_FOREIGN { ACT(103) }
    | T_FORTRAN { ACT(103) }
    | T_FOUND { ACT(103) }
    | T_FRACTION { ACT(103) }
    | T_GOTO { ACT(103) }
    | T_GRANT { ACT(103) }
    | T_HAVING { ACT(103) }
    | T_HOUR { ACT(103) }
    | T_IMMEDIATE { ACT(103) }
    | T_INDICATOR { ACT(103) }
    | T_INNER { ACT(103) }
    | T_INSERT { ACT(103) }
    | T_S_INT { ACT(103) }
    | T_INTEGER { ACT(103) }
    | T_INTERSECT { ACT(103) }
    | T_INTERVAL { ACT(103) }
    | T_JOIN { ACT(103) }
    | T_LANGUAGE { ACT(103) }
    | T_LEVEL { ACT(103) }
    | T_LIKE { ACT(103) }
    | T_LOCAL { ACT(103) }
    | T_MATCH { ACT(103) }
    | T_MAX { ACT(103) }
    | T_MIN { ACT(103) }
    | T_MINUTE { ACT(103) }
    | T_MODULE { ACT(103) }
    | T_MONTH { ACT(103) }
    | T_N { ACT(103) }
    | T_NATURAL { ACT(103) }
    | T_NCHAR { ACT(103) }
    | T_S_NONE { ACT(103) }
    | T_S_NULL { ACT(103) }
    | T_NULLIF { ACT(103) }
    | T_OCCURRENCE_NUMBER { ACT(103) }
    | T_OCCURRENCE_ORDER { ACT(103) }
    | T_ONLY { ACT(103) }
    | T_OPTION { ACT(103) }
    | T_OUTER { ACT(103) }
    | T_OVERLAPS { ACT(103) }
    | T_PARTIAL { ACT(103) }
    | T_PASCAL { ACT(103) }
    | T_PLI { ACT(103) }
    | T_PRECISION { ACT(103) }
    | T_PREPARE { ACT(103) }
    | T_PRESERVE { ACT(103) }
    | T_PRIMARY { ACT(103) }
    | T_PRIVILEGES { ACT(103) }
    | T_PUBLIC { ACT(103) }
    | T_REAL { ACT(103) }
    | T_RETURNED_SQLSTATE { ACT(103) }
    | T_REVOKE { ACT(103) }
    | T_ROLLBACK { ACT(103) }
    | T_ROWS { ACT(103) }
    | T_SCHEMA { ACT(103) }
    | T_SCHEMA_NAME { ACT(103) }
    | T_SCROLL { ACT(103) }
    | T_SECOND { ACT(103) }
    | T_SENSITIVE { ACT(103) }
    | T_SMALLINT { ACT(103) }
    | T_SOME { ACT(103) }
    | T_S_SQL { ACT(103) }
    | T_SQLCODE { ACT(103) }
    | T_SQLD { ACT(103) }
    | T_SQLDATA { ACT(103) }
    | T_SQLDESCRIPTOR { ACT(103) }
    | T_SQLDIAGNOSTICS { ACT(103) }
    | T_SQLERROR { ACT(103) }
    | T_SQLIND { ACT(103) }
    | T_SQLLEN { ACT(103) }
    | T_SQLNAME { ACT(103) }
    | T_SQLNULLABLE { ACT(103) }
    | T_SQLPRECISION { ACT(103) }
    | T_SQLSCALE { ACT(103) }
    | T_SQLSTATE { ACT(103) }
    | T_SQLTYPE { ACT(103) }
    | T_SUBSTRING { ACT(103) }
    | T_SYSTEM { ACT(103) }
    | T_TABLE_NAME { ACT(103) }
    | T_TEMPORARY { ACT(103) }
    | T_TIMESTAMP { ACT(103) }
    | T_UNION { ACT(103) }
    | T_UNIQUE { ACT(103) }
    | T_UPDATE { ACT(103) }
    | T_USER { ACT(103) }
    | T_VALUES { ACT(103) }
    | T_VARCHAR { ACT(103) }
    | T_VIEW { ACT(103) }
    | T_WHENEVER { ACT(103) }
    | T_WHERE { ACT(103) }
    | T_WORK { ACT(103) }
    | T_YEAR { ACT(103) }
    | T_ZONE { ACT(103) }
    | T_Comma { ACT(103) }
    | T_Question { ACT(103) }
    | T_CONNECTION { ACT(103) }
    ;

constant
    : T_Numeric_Constants { ACT(124) }
    | T_String_constant { ACT(124) }
    | T_Add T_Numeric_Constants { ACT(465) }
    | T_Sub T_Numeric_Constants { ACT(465) }
    | T_ZERO { ACT(255) }
    | T_SPACE { ACT(255) }
    | T_HIGH_VALUE { ACT(255) }
    | T_LOW_VALUE { ACT(255) }
    | T_QUOTE { ACT(255) }
    | T_Figurative_NULL { ACT(255) }
    | T_ALL T_String_constant { ACT(466) }
    | T_ALL T_ZERO { ACT(466) }
    | T_ALL T_SPACE { ACT(466) }
    | T_ALL T_HIGH_VALUE { ACT(466) }
    | T_ALL T_LOW_VALUE { ACT(466) }
    | T_ALL T_QUOTE { ACT(466) }
    ;

operand
    : ident { ACT(9) }
    | constant { ACT(9) }
    ;

idents
    : ident { ACT(33) }
    | idents ident { ACT(1) }
    ;

proc_name
    : data_ref { ACT(9) }
    | T_Numeric_Constants { ACT(467) }
    ;

statement_body
    : T_PERFORM proc_name { ACT(468) }
    | T_PERFORM proc_name T_THROUGH proc_name { ACT(469) }
    | T_PERFORM perform_count T_TIMES { ACT(470) }
    ;

perform_count
    : data_ref { ACT(182) }
    | T_Numeric_Constants { ACT(103) }
    ;

statement_body
    : T_GO T_TO { ACT(471) }
    | T_GO T_TO proc_name { ACT(472) }
    | T_GO proc_name { ACT(473) }
    | T_GO T_TO proc_name T_DEPENDING ident { ACT(474) }
    | T_GO T_TO proc_name T_DEPENDING T_ON ident { ACT(475) }
    | T_GO T_TO proc_names T_DEPENDING ident { ACT(476) }
    | T_GO T_TO proc_names T_DEPENDING T_ON ident { ACT(477) }
    | T_GO proc_name T_DEPENDING ident { ACT(478) }
    | T_GO proc_name T_DEPENDING T_ON ident { ACT(479) }
    | T_GO proc_names T_DEPENDING ident { ACT(480) }
    | T_GO proc_names T_DEPENDING T_ON ident { ACT(481) }
    ;

proc_names
    : proc_name proc_name { ACT(346) }
    | proc_names proc_name { ACT(1) }
    ;

statement_body
    : T_CALL operand { ACT(482) }
    | T_CALL operand T_USING using_phrases { ACT(483) }
    ;

using_phrases
    : using_operands { ACT(484) }
    | using_phrase { ACT(33) }
    | using_phrases using_phrase { ACT(1) }
    ;

using_phrase
    : T_BY T_REFERENCE using_operands { ACT(485) }
    | T_REFERENCE using_operands { ACT(486) }
    | T_BY T_CONTENT using_operands { ACT(487) }
    | T_CONTENT using_operands { ACT(488) }
    | T_BY T_VALUE using_operands { ACT(489) }
    | T_VALUE using_operands { ACT(490) }
    ;

using_operands
    : operand { ACT(33) }
    | using_operands operand { ACT(1) }
    ;

using_list
    : operand { ACT(33) }
    | using_word { ACT(32) }
    | using_list operand { ACT(1) }
    | using_list using_word { ACT(34) }
    ;

using_word
    : T_BY { ACT(103) }
    | T_REFERENCE { ACT(103) }
    | T_CONTENT { ACT(103) }
    | T_VALUE { ACT(103) }
    ;

statement_body
    : T_MOVE operand T_TO idents { ACT(491) }
    | T_MOVE T_CORRESPONDING ident T_TO idents { ACT(492) }
    | T_IF condition { ACT(493) }
    ;

condition
    : T_BeginTop cond_items T_EndTop { ACT(494) }
    | T_BeginTop T_EndTop { ACT(495) }
    | T_Condition { ACT(496) }
    ;

cond_items
    : data_ref { ACT(33) }
    | cond_items data_ref { ACT(1) }
    | T_BeginTop cond_items T_EndTop { ACT(497) }
    | cond_items T_BeginTop cond_items T_EndTop { ACT(498) }
    | plain_word { ACT(32) }
    | cond_items plain_word { ACT(34) }
    ;

plain_word
    : T_ACCESS { ACT(103) }
    | T_ACTUAL { ACT(103) }
    | T_ADVANCING { ACT(103) }
    | T_AFTER { ACT(103) }
    | T_ALL { ACT(103) }
    | T_ALPHABET { ACT(103) }
    | T_ALPHABETIC { ACT(103) }
    | T_ALPHABETIC_LOWER { ACT(103) }
    | T_ALPHABETIC_UPPER { ACT(103) }
    | T_ALPHANUMERIC { ACT(103) }
    | T_ALPHANUMERIC_EDIT { ACT(103) }
    | T_ALSO { ACT(103) }
    | T_ALTERNATE { ACT(103) }
    | T_AND { ACT(103) }
    | T_ANY { ACT(103) }
    | T_APPLY { ACT(103) }
    | T_AREA { ACT(103) }
    | T_ASCENDING { ACT(103) }
    | T_ASSIGN { ACT(103) }
    | T_AT { ACT(103) }
    | T_AUTHOR { ACT(103) }
    | T_BEFORE { ACT(103) }
    | T_BEGINNING { ACT(103) }
    | T_BINARY { ACT(103) }
    | T_BIT { ACT(103) }
    | T_BLANK { ACT(103) }
    | T_BLOCK { ACT(103) }
    | T_BOOLEAN { ACT(103) }
    | T_BOTTOM { ACT(103) }
    | T_BY { ACT(103) }
    | T_CD { ACT(103) }
    | T_CF { ACT(103) }
    | T_CH { ACT(103) }
    | T_CHARACTER { ACT(103) }
    | T_CHARACTERS { ACT(103) }
    | T_CLASS { ACT(103) }
    | T_CODE { ACT(103) }
    | T_CODE_SET { ACT(103) }
    | T_COLLATING { ACT(103) }
    | T_COLUMN { ACT(103) }
    | T_COMMA { ACT(103) }
    | T_COMMON { ACT(103) }
    | T_COMMUNICATION { ACT(103) }
    | T_COMP { ACT(103) }
    | T_COMP_1 { ACT(103) }
    | T_COMP_2 { ACT(103) }
    | T_COMP_3 { ACT(103) }
    | T_COMP_4 { ACT(103) }
    | T_COMP_5 { ACT(103) }
    | T_CONFIGURATION { ACT(103) }
    | T_CONNECT { ACT(103) }
    | T_CONSTANT { ACT(103) }
    | T_CONTAINS { ACT(103) }
    | T_CONTENT { ACT(103) }
    | T_CONTROL { ACT(103) }
    | T_CONVERTING { ACT(103) }
    | T_CORE_INDEX { ACT(103) }
    | T_CORRESPONDING { ACT(103) }
    | T_COUNT { ACT(103) }
    | T_CRP { ACT(103) }
    | T_CURRENCY { ACT(103) }
    | T_CURRENT { ACT(103) }
    | T_DATA { ACT(103) }
    | T_DATE { ACT(103) }
    | T_DATE_COMPILED { ACT(103) }
    | T_DATE_WRITTEN { ACT(103) }
    | T_DAY { ACT(103) }
    | T_DAY_OF_WEEK { ACT(103) }
    | T_DBCS { ACT(103) }
    | T_DB_EXCEPTION { ACT(103) }
    | T_DE { ACT(103) }
    | T_DEAD_LOCK { ACT(103) }
    | T_DEBUGGING { ACT(103) }
    | T_DECIMAL_POINT { ACT(103) }
    | T_DELIMITED { ACT(103) }
    | T_DELIMITER { ACT(103) }
    | T_DEPENDING { ACT(103) }
    | T_DESCENDING { ACT(103) }
    | T_DESTINATION { ACT(103) }
    | T_DESTINATION_1 { ACT(103) }
    | T_DESTINATION_2 { ACT(103) }
    | T_DESTINATION_3 { ACT(103) }
    | T_DETAIL { ACT(103) }
    | T_DISCONNECT { ACT(103) }
    | T_DISP { ACT(103) }
    | T_DIVISION { ACT(103) }
    | T_DOWN { ACT(103) }
    | T_DUPLICATE { ACT(103) }
    | T_DUPLICATES { ACT(103) }
    | T_DYNAMIC { ACT(103) }
    | T_EGCS { ACT(103) }
    | T_EGI { ACT(103) }
    | T_ELSE { ACT(103) }
    | T_EMI { ACT(103) }
    | T_END { ACT(103) }
    | T_ENDING { ACT(103) }
    | T_END_ADD { ACT(103) }
    | T_END_CALL { ACT(103) }
    | T_END_COMPUTE { ACT(103) }
    | T_END_DELETE { ACT(103) }
    | T_END_DIVIDE { ACT(103) }
    | T_END_EVALUATE { ACT(103) }
    | T_END_IF { ACT(103) }
    | T_END_MULTIPLY { ACT(103) }
    | T_END_PERFORM { ACT(103) }
    | T_END_PROGRAM { ACT(103) }
    | T_END_READ { ACT(103) }
    | T_END_RECEIVE { ACT(103) }
    | T_END_RETURN { ACT(103) }
    | T_END_REWRITE { ACT(103) }
    | T_END_SEARCH { ACT(103) }
    | T_END_START { ACT(103) }
    | T_END_STRING { ACT(103) }
    | T_END_SUBTRACT { ACT(103) }
    | T_END_UNSTRING { ACT(103) }
    | T_END_WRITE { ACT(103) }
    | T_ENVIRONMENT { ACT(103) }
    | T_EOP { ACT(103) }
    | T_ERASE { ACT(103) }
    | T_ERROR { ACT(103) }
    | T_ESI { ACT(103) }
    | T_EVERY { ACT(103) }
    | T_EXCEPTION { ACT(103) }
    | T_EXOR { ACT(103) }
    | T_EXTEND { ACT(103) }
    | T_EXTERNAL { ACT(103) }
    | T_FALSE { ACT(103) }
    | T_FD { ACT(103) }
    | T_FILE_CONTROL { ACT(103) }
    | T_FILLER { ACT(103) }
    | T_FINAL { ACT(103) }
    | T_FIND { ACT(103) }
    | T_FINISH { ACT(103) }
    | T_FIRST { ACT(103) }
    | T_FOOTING { ACT(103) }
    | T_FOR { ACT(103) }
    | T_FORMAT { ACT(103) }
    | T_FORMATTED { ACT(103) }
    | T_FROM { ACT(103) }
    | T_FUNCTION { ACT(103) }
    | T_GET { ACT(103) }
    | T_GIVING { ACT(103) }
    | T_GLOBAL { ACT(103) }
    | T_GROBAL { ACT(103) }
    | T_GROUP { ACT(103) }
    | T_HEADING { ACT(103) }
    | T_IDENTIFICATION { ACT(103) }
    | T_IN { ACT(103) }
    | T_INDEX { ACT(103) }
    | T_INDEXED { ACT(103) }
    | T_INDICATE { ACT(103) }
    | T_INITIAL { ACT(103) }
    | T_INPUT { ACT(103) }
    | T_INPUT_OUTPUT { ACT(103) }
    | T_INSTALLATION { ACT(103) }
    | T_INTO { ACT(103) }
    | T_INVALID { ACT(103) }
    | T_IS { ACT(103) }
    | T_I_O { ACT(103) }
    | T_I_O_CONTROL { ACT(103) }
    | T_JUSTIFIED { ACT(103) }
    | T_KANJI { ACT(103) }
    | T_KEY { ACT(103) }
    | T_LABEL { ACT(103) }
    | T_LAST { ACT(103) }
    | T_LEADING { ACT(103) }
    | T_LEAVE { ACT(103) }
    | T_LEFT { ACT(103) }
    | T_LENGTH { ACT(103) }
    | T_LIMIT { ACT(103) }
    | T_LINAGE { ACT(103) }
    | T_LINE { ACT(103) }
    | T_LINKAGE { ACT(103) }
    | T_LOCK { ACT(103) }
    | T_MEMORY { ACT(103) }
    | T_MESSAGE { ACT(103) }
    | T_MODE { ACT(103) }
    | T_MODE_1 { ACT(103) }
    | T_MODE_2 { ACT(103) }
    | T_MODE_3 { ACT(103) }
    | T_MODIFY { ACT(103) }
    | T_MODULES { ACT(103) }
    | T_MULTICON { ACT(103) }
    | T_MULTIPLE { ACT(103) }
    | T_NATIONAL { ACT(103) }
    | T_NATIONAL_EDITED { ACT(103) }
    | T_NATIVE { ACT(103) }
    | T_NEGATIVE { ACT(103) }
    | T_NEXT { ACT(103) }
    | T_NO { ACT(103) }
    | T_NOMINAL { ACT(103) }
    | T_NOT { ACT(103) }
    | T_NOTE { ACT(103) }
    | T_NUMBER { ACT(103) }
    | T_NUMERIC { ACT(103) }
    | T_NUMERIC_EDITED { ACT(103) }
    | T_OBJECT_COMPUTER { ACT(103) }
    | T_OCCURS { ACT(103) }
    | T_OF { ACT(103) }
    | T_OFF { ACT(103) }
    | T_OMITTED { ACT(103) }
    | T_ON { ACT(103) }
    | T_OPTIONAL { ACT(103) }
    | T_OR { ACT(103) }
    | T_ORDER { ACT(103) }
    | T_ORGANIZATION { ACT(103) }
    | T_OUTPUT { ACT(103) }
    | T_OVERFLOW { ACT(103) }
    | T_OWNER { ACT(103) }
    | T_PACKED_DECIMAL { ACT(103) }
    | T_PAGE { ACT(103) }
    | T_PASSWORD { ACT(103) }
    | T_PF { ACT(103) }
    | T_PH { ACT(103) }
    | T_PICTURE { ACT(103) }
    | T_PLUS { ACT(103) }
    | T_POINTER { ACT(103) }
    | T_POSITION { ACT(103) }
    | T_POSITIONING { ACT(103) }
    | T_POSITIVE { ACT(103) }
    | T_PRINTING { ACT(103) }
    | T_PRIOR { ACT(103) }
    | T_PROCEDURE { ACT(103) }
    | T_PROCEDURES { ACT(103) }
    | T_PROCEED { ACT(103) }
    | T_PROCESSING { ACT(103) }
    | T_PROGRAM { ACT(103) }
    | T_PROGRAM_ID { ACT(103) }
    | T_QUEUE { ACT(103) }
    | T_RANDOM { ACT(103) }
    | T_RANGE { ACT(103) }
    | T_RD { ACT(103) }
    | T_RECORD { ACT(103) }
    | T_RECORDING { ACT(103) }
    | T_RECORD_OVERFLOW { ACT(103) }
    | T_REDEFINES { ACT(103) }
    | T_REEL { ACT(103) }
    | T_REFERENCE { ACT(103) }
    | T_REFERENCES { ACT(103) }
    | T_RELATIVE { ACT(103) }
    | T_REMAINDER { ACT(103) }
    | T_REMOVAL { ACT(103) }
    | T_RENAMES { ACT(103) }
    | T_REORG_CRITERIA { ACT(103) }
    | T_REPLACING { ACT(103) }
    | T_REPORT { ACT(103) }
    | T_REPORTING { ACT(103) }
    | T_REREAD { ACT(103) }
    | T_RERUN { ACT(103) }
    | T_RESERVE { ACT(103) }
    | T_REVERSED { ACT(103) }
    | T_REWIND { ACT(103) }
    | T_RF { ACT(103) }
    | T_RH { ACT(103) }
    | T_RIGHT { ACT(103) }
    | T_ROUNDED { ACT(103) }
    | T_RUN { ACT(103) }
    | T_SAME { ACT(103) }
    | T_SAVED_AREA { ACT(103) }
    | T_SD { ACT(103) }
    | T_SECTION { ACT(103) }
    | T_SECURITY { ACT(103) }
    | T_SEGMENT { ACT(103) }
    | T_SEGMENT_LIMIT { ACT(103) }
    | T_SELECT { ACT(103) }
    | T_SELECTED { ACT(103) }
    | T_SELECTIVE { ACT(103) }
    | T_SENTENCE { ACT(103) }
    | T_SEPARATE { ACT(103) }
    | T_SEQUENCE { ACT(103) }
    | T_SEQUENTIAL { ACT(103) }
    | T_SESSION { ACT(103) }
    | T_SIGN { ACT(103) }
    | T_SIZE { ACT(103) }
    | T_SORT_MERGE { ACT(103) }
    | T_SOURCE { ACT(103) }
    | T_SOURCE_COMPUTER { ACT(103) }
    | T_SPECIAL_NAMES { ACT(103) }
    | T_STANDARD { ACT(103) }
    | T_STATUS { ACT(103) }
    | T_STORE { ACT(103) }
    | T_SUB_QUEUE_1 { ACT(103) }
    | T_SUB_QUEUE_2 { ACT(103) }
    | T_SUB_QUEUE_3 { ACT(103) }
    | T_SUBRANGE { ACT(103) }
    | T_SUBSCHEMA_NAME { ACT(103) }
    | T_SUM { ACT(103) }
    | T_SYMBOLIC { ACT(103) }
    | T_SYNCHRONIZED { ACT(103) }
    | T_TABLE { ACT(103) }
    | T_TALLYING { ACT(103) }
    | T_TAPE { ACT(103) }
    | T_TERMINAL { ACT(103) }
    | T_TEST { ACT(103) }
    | T_TEXT { ACT(103) }
    | T_THEN { ACT(103) }
    | T_THROUGH { ACT(103) }
    | T_TIME { ACT(103) }
    | T_TIMES { ACT(103) }
    | T_TO { ACT(103) }
    | T_TOP { ACT(103) }
    | T_TOTALED { ACT(103) }
    | T_TOTALING { ACT(103) }
    | T_TRAILING { ACT(103) }
    | T_TRANSACTION { ACT(103) }
    | T_TRUE { ACT(103) }
    | T_TYPE { ACT(103) }
    | T_UNIT { ACT(103) }
    | T_UNLOCK { ACT(103) }
    | T_UNTIL { ACT(103) }
    | T_UP { ACT(103) }
    | T_UPON { ACT(103) }
    | T_USAGE { ACT(103) }
    | T_USING { ACT(103) }
    | T_VALUE { ACT(103) }
    | T_VARYING { ACT(103) }
    | T_WITH { ACT(103) }
    | T_WITHIN { ACT(103) }
    | T_WORDS { ACT(103) }
    | T_WORKING_STORAGE { ACT(103) }
    | T_WRITE_ONLY { ACT(103) }
    | T_ZERO { ACT(103) }
    | T_SPACE { ACT(103) }
    | T_HIGH_VALUE { ACT(103) }
    | T_LOW_VALUE { ACT(103) }
    | T_THAN { ACT(103) }
    | T_ANGLE { ACT(103) }
    | T_AUTOMATIC { ACT(103) }
    | T_BASED { ACT(103) }
    | T_BASED_STORAGE { ACT(103) }
    | T_CPI { ACT(103) }
    | T_DEGREES { ACT(103) }
    | T_EXCLUSIVE { ACT(103) }
    | T_FONT { ACT(103) }
    | T_FORM { ACT(103) }
    | T_MANUAL { ACT(103) }
    | T_MOCS { ACT(103) }
    | T_PADDING { ACT(103) }
    | T_PITCH { ACT(103) }
    | T_POINT { ACT(103) }
    | T_SCREEN { ACT(103) }
    | T_SOCS { ACT(103) }
    | T_STANDARD_1 { ACT(103) }
    | T_TRACK_LIMIT { ACT(103) }
    | T_TRACK { ACT(103) }
    | T_OTHER { ACT(103) }
    | T_QUOTE { ACT(103) }
    | T_RECORDS { ACT(103) }
    | T_STANDARD_2 { ACT(103) }
    | T_REMARKS { ACT(103) }
    | T_Figurative_NULL { ACT(103) }
    | T_AUTO { ACT(103) }
    | T_BACKGROUND_COLOR { ACT(103) }
    | T_BELL { ACT(103) }
    | T_BLINK { ACT(103) }
    | T_CRT { ACT(103) }
    | T_CURSOR { ACT(103) }
    | T_END_ACCEPT { ACT(103) }
    | T_END_DISPLAY { ACT(103) }
    | T_EOL { ACT(103) }
    | T_EOS { ACT(103) }
    | T_FOREGROUND_COLOR { ACT(103) }
    | T_FULL { ACT(103) }
    | T_HIGHLIGHT { ACT(103) }
    | T_LOWLIGHT { ACT(103) }
    | T_REQUIRED { ACT(103) }
    | T_REVERSE_VIDEO { ACT(103) }
    | T_SECURE { ACT(103) }
    | T_UNDERLINE { ACT(103) }
    | T_DCSQL { ACT(103) }
    | T_INCLUDE { ACT(103) }
    | T_SQL { ACT(103) }
    | T_Start_for { ACT(103) }
    | T_FILE_token { ACT(103) }
    | T_Numeric_Constants { ACT(103) }
    | T_String_constant { ACT(103) }
    | T_Sql_stmt_string { ACT(103) }
    | T_NOT_GT { ACT(103) }
    | T_NOT_LT { ACT(103) }
    | T_NOT_EQ { ACT(103) }
    | T_EQ { ACT(103) }
    | T_GT { ACT(103) }
    | T_G_EQ { ACT(103) }
    | T_LT { ACT(103) }
    | T_L_EQ { ACT(103) }
    | T_NOT_POSITIVE { ACT(103) }
    | T_NOT_NEGATIVE { ACT(103) }
    | T_NOT_ZERO { ACT(103) }
    | T_NOT_NUMERIC { ACT(103) }
    | T_NOT_ALPHABETIC { ACT(103) }
    | T_NOT_ALPHABETIC_LO { ACT(103) }
    | T_NOT_ALPHABETIC_UP { ACT(103) }
    | T_NOT_BOOLEAN { ACT(103) }
    | T_NOT_KANJI { ACT(103) }
    | T_NOT_DBCS { ACT(103) }
    | T_ON_SIZE_ERROR { ACT(103) }
    | T_NOT_ON_SIZE_ERROR { ACT(103) }
    | T_NOT_OVERFLOW { ACT(103) }
    | T_NOT_EXCEPTION { ACT(103) }
    | T_NOT_INVALID { ACT(103) }
    | T_NOT_END { ACT(103) }
    | T_NOT_EOP { ACT(103) }
    | T_Add { ACT(103) }
    | T_Sub { ACT(103) }
    | T_Mul { ACT(103) }
    | T_Div { ACT(103) }
    | T_Exp { ACT(103) }
    | T_Lp { ACT(103) }
    | T_ArrLp { ACT(103) }
    | T_RefLp { ACT(103) }
    | T_Rp { ACT(103) }
    | T_Symbol { ACT(103) }
    | T_Pict_string { ACT(103) }
    | T_Comment_term { ACT(103) }
    | T_Collon { ACT(103) }
    | T_Begin_e { ACT(103) }
    | T_End_e { ACT(103) }
    | T_Character_type { ACT(103) }
    | T_Arw { ACT(103) }
    | T_BeginId { ACT(103) }
    | T_EndId { ACT(103) }
    | T_BeginCond { ACT(103) }
    | T_EndCond { ACT(103) }
    | T_BeginNumeric { ACT(103) }
    | T_EndNumeric { ACT(103) }
    | T_FileTop { ACT(103) }
    | T_Condition { ACT(103) }
    | T_InnerFunc_header { ACT(103) }
    | T_ABSOLUTE { ACT(103) }
    | T_ADA { ACT(103) }
    | T_ALLOCATE { ACT(103) }
    | T_AS { ACT(103) }
    | T_ASC { ACT(103) }
    | T_ASSERTION { ACT(103) }
    | T_AUTHORIZATION { ACT(103) }
    | T_AVG { ACT(103) }
    | T_BEGIN { ACT(103) }
    | T_BETWEEN { ACT(103) }
    | T_C { ACT(103) }
    | T_CASCADE { ACT(103) }
    | T_CASE { ACT(103) }
    | T_CAST { ACT(103) }
    | T_S_CHAR { ACT(103) }
    | T_CHECK { ACT(103) }
    | T_COALESCE { ACT(103) }
    | T_COBOL { ACT(103) }
    | T_COLUMN_NAME { ACT(103) }
    | T_COLUMN_NUMBER { ACT(103) }
    | T_COMMAND_FUNCTION { ACT(103) }
    | T_COMMIT { ACT(103) }
    | T_COMPLETION { ACT(103) }
    | T_CONSISTENCY { ACT(103) }
    | T_CONSTRAINT { ACT(103) }
    | T_CONSTRAINT_NAME { ACT(103) }
    | T_CONSTRAINT_SCHEMA { ACT(103) }
    | T_CONSTRAINTS { ACT(103) }
    | T_CREATE { ACT(103) }
    | T_CURRENT_UTC { ACT(103) }
    | T_CURSOR_NAME { ACT(103) }
    | T_DATETIME { ACT(103) }
    | T_DEALLOCATE { ACT(103) }
    | T_DEC { ACT(103) }
    | T_DECIMAL { ACT(103) }
    | T_DECLARE { ACT(103) }
    | T_DEFAULT { ACT(103) }
    | T_DESC { ACT(103) }
    | T_DESCRIBE { ACT(103) }
    | T_DESCRIPTOR { ACT(103) }
    | T_DISPLACEMENT { ACT(103) }
    | T_DISTINCT { ACT(103) }
    | T_DOMAIN { ACT(103) }
    | T_DOUBLE { ACT(103) }
    | T_DROP { ACT(103) }
    | T_DYNAMIC_FUNCTION { ACT(103) }
    | T_S_END_EXEC { ACT(103) }
    | T_ESCAPE { ACT(103) }
    | T_EXCEPT { ACT(103) }
    | T_S_EXEC { ACT(103) }
    | T_EXECUTE { ACT(103) }
    | T_EXISTS { ACT(103) }
    | T_EXTRACT { ACT(103) }
    | T_FETCH { ACT(103) }
    | T_FLOAT { ACT(103) }
    | T_FOREIGN { ACT(103) }
    | T_FORTRAN { ACT(103) }
    | T_FOUND { ACT(103) }
    | T_FRACTION { ACT(103) }
    | T_GOTO { ACT(103) }
    | T_GRANT { ACT(103) }
    | T_HAVING { ACT(103) }
    | T_HOUR { ACT(103) }
    | T_IMMEDIATE { ACT(103) }
    | T_INDICATOR { ACT(103) }
    | T_INNER { ACT(103) }
    | T_INSERT { ACT(103) }
    | T_S_INT { ACT(103) }
    | T_INTEGER { ACT(103) }
    | T_INTERSECT { ACT(103) }
    | T_INTERVAL { ACT(103) }
    | T_JOIN { ACT(103) }
    | T_LANGUAGE { ACT(103) }
    | T_LEVEL { ACT(103) }
    | T_LIKE { ACT(103) }
    | T_LOCAL { ACT(103) }
    | T_MATCH { ACT(103) }
    | T_MAX { ACT(103) }
    | T_MIN { ACT(103) }
    | T_MINUTE { ACT(103) }
    | T_MODULE { ACT(103) }
    | T_MONTH { ACT(103) }
    | T_N { ACT(103) }
    | T_NATURAL { ACT(103) }
    | T_NCHAR { ACT(103) }
    | T_S_NONE { ACT(103) }
    | T_S_NULL { ACT(103) }
    | T_NULLIF { ACT(103) }
    | T_OCCURRENCE_NUMBER { ACT(103) }
    | T_OCCURRENCE_ORDER { ACT(103) }
    | T_ONLY { ACT(103) }
    | T_OPTION { ACT(103) }
    | T_OUTER { ACT(103) }
    | T_OVERLAPS { ACT(103) }
    | T_PARTIAL { ACT(103) }
    | T_PASCAL { ACT(103) }
    | T_PLI { ACT(103) }
    | T_PRECISION { ACT(103) }
    | T_PREPARE { ACT(103) }
    | T_PRESERVE { ACT(103) }
    | T_PRIMARY { ACT(103) }
    | T_PRIVILEGES { ACT(103) }
    | T_PUBLIC { ACT(103) }
    | T_REAL { ACT(103) }
    | T_RETURNED_SQLSTATE { ACT(103) }
    | T_REVOKE { ACT(103) }
    | T_ROLLBACK { ACT(103) }
    | T_ROWS { ACT(103) }
    | T_SCHEMA { ACT(103) }
    | T_SCHEMA_NAME { ACT(103) }
    | T_SCROLL { ACT(103) }
    | T_SECOND { ACT(103) }
    | T_SENSITIVE { ACT(103) }
    | T_SMALLINT { ACT(103) }
    | T_SOME { ACT(103) }
    | T_S_SQL { ACT(103) }
    | T_SQLCODE { ACT(103) }
    | T_SQLD { ACT(103) }
    | T_SQLDATA { ACT(103) }
    | T_SQLDESCRIPTOR { ACT(103) }
    | T_SQLDIAGNOSTICS { ACT(103) }
    | T_SQLERROR { ACT(103) }
    | T_SQLIND { ACT(103) }
    | T_SQLLEN { ACT(103) }
    | T_SQLNAME { ACT(103) }
    | T_SQLNULLABLE { ACT(103) }
    | T_SQLPRECISION { ACT(103) }
    | T_SQLSCALE { ACT(103) }
    | T_SQLSTATE { ACT(103) }
    | T_SQLTYPE { ACT(103) }
    | T_SUBSTRING { ACT(103) }
    | T_SYSTEM { ACT(103) }
    | T_TABLE_NAME { ACT(103) }
    | T_TEMPORARY { ACT(103) }
    | T_TIMESTAMP { ACT(103) }
    | T_UNION { ACT(103) }
    | T_UNIQUE { ACT(103) }
    | T_UPDATE { ACT(103) }
    | T_USER { ACT(103) }
    | T_VALUES { ACT(103) }
    | T_VARCHAR { ACT(103) }
    | T_VIEW { ACT(103) }
    | T_WHENEVER { ACT(103) }
    | T_WHERE { ACT(103) }
    | T_WORK { ACT(103) }
    | T_YEAR { ACT(103) }
    | T_ZONE { ACT(103) }
    | T_Comma { ACT(103) }
    | T_Question { ACT(103) }
    | T_CONNECTION { ACT(103) }
    ;

operands
    : operand { ACT(33) }
    | operands operand { ACT(1) }
    ;

receivers
    : operand { ACT(33) }
    | receivers operand { ACT(1) }
    | receivers T_ROUNDED { ACT(147) }
    ;

statement_body
    : T_ADD operands T_TO receivers { ACT(499) }
    | T_ADD operands T_TO receivers T_GIVING receivers { ACT(500) }
    | T_SUBTRACT operands T_FROM receivers { ACT(501) }
    | T_SUBTRACT operands T_FROM receivers T_GIVING receivers { ACT(502) }
    | T_MULTIPLY operands T_BY receivers { ACT(503) }
    | T_MULTIPLY operands T_BY receivers T_GIVING receivers { ACT(504) }
    | T_DIVIDE operands T_INTO receivers { ACT(505) }
    | T_DIVIDE operands T_INTO receivers T_GIVING receivers { ACT(506) }
    | T_ADD operands T_GIVING receivers { ACT(507) }
    | T_DIVIDE operands T_BY receivers T_GIVING receivers { ACT(506) }
    | T_DIVIDE operands T_INTO receivers T_GIVING receivers T_REMAINDER receivers { ACT(508) }
    | T_DIVIDE operands T_BY receivers T_GIVING receivers T_REMAINDER receivers { ACT(508) }
    | T_COMPUTE receivers T_EQ expression { ACT(509) }
    ;

expression
    : data_ref { ACT(33) }
    | expression data_ref { ACT(1) }
    | plain_word { ACT(32) }
    | expression plain_word { ACT(34) }
    | T_BeginTop { ACT(510) }
    | expression T_BeginTop { ACT(147) }
    | T_EndTop { ACT(510) }
    | expression T_EndTop { ACT(147) }
    ;

statement_body
    : T_DISPLAY operands { ACT(511) }
    | T_DISPLAY operands position_items { ACT(512) }
    | T_ACCEPT ident { ACT(513) }
    | T_ACCEPT ident position_items { ACT(514) }
    ;

position_items
    : position_item { ACT(515) }
    | position_items position_item { ACT(1) }
    ;

position_item
    : T_LINE operand { ACT(516) }
    | T_COLUMN operand { ACT(516) }
    | T_AT operand { ACT(516) }
    | T_AT T_LINE operand { ACT(517) }
    | T_AT T_COLUMN operand { ACT(517) }
    ;

statement_body
    : T_PERFORM proc_name perform_loop { ACT(518) }
    | T_PERFORM proc_name T_THROUGH proc_name perform_loop { ACT(519) }
    | T_PERFORM perform_loop { ACT(520) }
    ;

perform_loop
    : T_UNTIL condition { ACT(521) }
    | test_phrase T_UNTIL condition { ACT(522) }
    | T_VARYING ident T_FROM operand T_BY operand T_UNTIL condition { ACT(523) }
    | test_phrase T_VARYING ident T_FROM operand T_BY operand T_UNTIL condition { ACT(524) }
    ;

test_phrase
    : T_WITH T_TEST T_BEFORE { ACT(125) }
    | T_WITH T_TEST T_AFTER { ACT(125) }
    | T_TEST T_BEFORE { ACT(104) }
    | T_TEST T_AFTER { ACT(104) }
    ;

statement_body
    : T_READ ident { ACT(525) }
    | T_READ ident read_words { ACT(526) }
    | T_READ ident T_INTO ident { ACT(527) }
    | T_READ ident read_words T_INTO ident { ACT(528) }
    | T_WRITE ident { ACT(529) }
    | T_WRITE ident T_FROM ident { ACT(530) }
    | T_INITIALIZE idents { ACT(531) }
    | T_OPEN open_clauses { ACT(532) }
    | T_SORT sort_items { ACT(533) }
    | T_MERGE sort_items { ACT(534) }
    ;

open_clauses
    : open_clause { ACT(33) }
    | open_clauses open_clause { ACT(1) }
    ;

open_clause
    : T_INPUT open_files { ACT(535) }
    | T_OUTPUT open_files { ACT(536) }
    | T_I_O open_files { ACT(537) }
    | T_EXTEND open_files { ACT(538) }
    ;

open_files
    : word_ref { ACT(539) }
    | open_files word_ref { ACT(540) }
    | open_files open_word { ACT(34) }
    ;

open_word
    : T_WITH { ACT(103) }
    | T_NO { ACT(103) }
    | T_REWIND { ACT(103) }
    | T_REVERSED { ACT(103) }
    | T_LOCK { ACT(103) }
    ;

sort_items
    : sort_files { ACT(33) }
    | sort_word { ACT(541) }
    | sort_items sort_files { ACT(1) }
    | sort_items sort_word { ACT(34) }
    ;

sort_files
    : T_USING file_refs { ACT(542) }
    | T_GIVING file_refs { ACT(543) }
    ;

file_refs
    : word_ref { ACT(33) }
    | file_refs word_ref { ACT(1) }
    ;

sort_word
    : T_ACCESS { ACT(103) }
    | T_ACTUAL { ACT(103) }
    | T_ADVANCING { ACT(103) }
    | T_AFTER { ACT(103) }
    | T_ALL { ACT(103) }
    | T_ALPHABET { ACT(103) }
    | T_ALPHABETIC { ACT(103) }
    | T_ALPHABETIC_LOWER { ACT(103) }
    | T_ALPHABETIC_UPPER { ACT(103) }
    | T_ALPHANUMERIC { ACT(103) }
    | T_ALPHANUMERIC_EDIT { ACT(103) }
    | T_ALSO { ACT(103) }
    | T_ALTERNATE { ACT(103) }
    | T_AND { ACT(103) }
    | T_ANY { ACT(103) }
    | T_APPLY { ACT(103) }
    | T_AREA { ACT(103) }
    | T_ASSIGN { ACT(103) }
    | T_AT { ACT(103) }
    | T_AUTHOR { ACT(103) }
    | T_BEFORE { ACT(103) }
    | T_BEGINNING { ACT(103) }
    | T_BINARY { ACT(103) }
    | T_BIT { ACT(103) }
    | T_BLANK { ACT(103) }
    | T_BLOCK { ACT(103) }
    | T_BOOLEAN { ACT(103) }
    | T_BOTTOM { ACT(103) }
    | T_BY { ACT(103) }
    | T_CD { ACT(103) }
    | T_CF { ACT(103) }
    | T_CH { ACT(103) }
    | T_CHARACTER { ACT(103) }
    | T_CHARACTERS { ACT(103) }
    | T_CLASS { ACT(103) }
    | T_CODE { ACT(103) }
    | T_CODE_SET { ACT(103) }
    | T_COLLATING { ACT(103) }
    | T_COLUMN { ACT(103) }
    | T_COMMA { ACT(103) }
    | T_COMMON { ACT(103) }
    | T_COMMUNICATION { ACT(103) }
    | T_COMP { ACT(103) }
    | T_COMP_1 { ACT(103) }
    | T_COMP_2 { ACT(103) }
    | T_COMP_3 { ACT(103) }
    | T_COMP_4 { ACT(103) }
    | T_COMP_5 { ACT(103) }
    | T_CONFIGURATION { ACT(103) }
    | T_CONNECT { ACT(103) }
    | T_CONSTANT { ACT(103) }
    | T_CONTAINS { ACT(103) }
    | T_CONTENT { ACT(103) }
    | T_CONTROL { ACT(103) }
    | T_CONVERTING { ACT(103) }
    | T_CORE_INDEX { ACT(103) }
    | T_CORRESPONDING { ACT(103) }
    | T_COUNT { ACT(103) }
    | T_CRP { ACT(103) }
    | T_CURRENCY { ACT(103) }
    | T_CURRENT { ACT(103) }
    | T_DATA { ACT(103) }
    | T_DATE { ACT(103) }
    | T_DATE_COMPILED { ACT(103) }
    | T_DATE_WRITTEN { ACT(103) }
    | T_DAY { ACT(103) }
    | T_DAY_OF_WEEK { ACT(103) }
    | T_DBCS { ACT(103) }
    | T_DB_EXCEPTION { ACT(103) }
    | T_DE { ACT(103) }
    | T_DEAD_LOCK { ACT(103) }
    | T_DEBUGGING { ACT(103) }
    | T_DECIMAL_POINT { ACT(103) }
    | T_DELIMITED { ACT(103) }
    | T_DELIMITER { ACT(103) }
    | T_DEPENDING { ACT(103) }
    | T_DESTINATION { ACT(103) }
    | T_DESTINATION_1 { ACT(103) }
    | T_DESTINATION_2 { ACT(103) }
    | T_DESTINATION_3 { ACT(103) }
    | T_DETAIL { ACT(103) }
    | T_DISCONNECT { ACT(103) }
    | T_DISP { ACT(103) }
    | T_DIVISION { ACT(103) }
    | T_DOWN { ACT(103) }
    | T_DUPLICATE { ACT(103) }
    | T_DUPLICATES { ACT(103) }
    | T_DYNAMIC { ACT(103) }
    | T_EGCS { ACT(103) }
    | T_EGI { ACT(103) }
    | T_ELSE { ACT(103) }
    | T_EMI { ACT(103) }
    | T_END { ACT(103) }
    | T_ENDING { ACT(103) }
    | T_END_ADD { ACT(103) }
    | T_END_CALL { ACT(103) }
    | T_END_COMPUTE { ACT(103) }
    | T_END_DELETE { ACT(103) }
    | T_END_DIVIDE { ACT(103) }
    | T_END_EVALUATE { ACT(103) }
    | T_END_IF { ACT(103) }
    | T_END_MULTIPLY { ACT(103) }
    | T_END_PERFORM { ACT(103) }
    | T_END_PROGRAM { ACT(103) }
    | T_END_READ { ACT(103) }
    | T_END_RECEIVE { ACT(103) }
    | T_END_RETURN { ACT(103) }
    | T_END_REWRITE { ACT(103) }
    | T_END_SEARCH { ACT(103) }
    | T_END_START { ACT(103) }
    | T_END_STRING { ACT(103) }
    | T_END_SUBTRACT { ACT(103) }
    | T_END_UNSTRING { ACT(103) }
    | T_END_WRITE { ACT(103) }
    | T_ENVIRONMENT { ACT(103) }
    | T_EOP { ACT(103) }
    | T_ERASE { ACT(103) }
    | T_ERROR { ACT(103) }
    | T_ESI { ACT(103) }
    | T_EVERY { ACT(103) }
    | T_EXCEPTION { ACT(103) }
    | T_EXOR { ACT(103) }
    | T_EXTEND { ACT(103) }
    | T_EXTERNAL { ACT(103) }
    | T_FALSE { ACT(103) }
    | T_FD { ACT(103) }
    | T_FILE_CONTROL { ACT(103) }
    | T_FILLER { ACT(103) }
    | T_FINAL { ACT(103) }
    | T_FIND { ACT(103) }
    | T_FINISH { ACT(103) }
    | T_FIRST { ACT(103) }
    | T_FOOTING { ACT(103) }
    | T_FOR { ACT(103) }
    | T_FORMAT { ACT(103) }
    | T_FORMATTED { ACT(103) }
    | T_FROM { ACT(103) }
    | T_FUNCTION { ACT(103) }
    | T_GET { ACT(103) }
    | T_GLOBAL { ACT(103) }
    | T_GROBAL { ACT(103) }
    | T_GROUP { ACT(103) }
    | T_HEADING { ACT(103) }
    | T_IDENTIFICATION { ACT(103) }
    | T_IN { ACT(103) }
    | T_INDEX { ACT(103) }
    | T_INDEXED { ACT(103) }
    | T_INDICATE { ACT(103) }
    | T_INITIAL { ACT(103) }
    | T_INPUT_OUTPUT { ACT(103) }
    | T_INSTALLATION { ACT(103) }
    | T_INTO { ACT(103) }
    | T_INVALID { ACT(103) }
    | T_IS { ACT(103) }
    | T_I_O { ACT(103) }
    | T_I_O_CONTROL { ACT(103) }
    | T_JUSTIFIED { ACT(103) }
    | T_KANJI { ACT(103) }
    | T_KEY { ACT(103) }
    | T_LABEL { ACT(103) }
    | T_LAST { ACT(103) }
    | T_LEADING { ACT(103) }
    | T_LEAVE { ACT(103) }
    | T_LEFT { ACT(103) }
    | T_LENGTH { ACT(103) }
    | T_LIMIT { ACT(103) }
    | T_LINAGE { ACT(103) }
    | T_LINE { ACT(103) }
    | T_LINKAGE { ACT(103) }
    | T_LOCK { ACT(103) }
    | T_MEMORY { ACT(103) }
    | T_MESSAGE { ACT(103) }
    | T_MODE { ACT(103) }
    | T_MODE_1 { ACT(103) }
    | T_MODE_2 { ACT(103) }
    | T_MODE_3 { ACT(103) }
    | T_MODIFY { ACT(103) }
    | T_MODULES { ACT(103) }
    | T_MULTICON { ACT(103) }
    | T_MULTIPLE { ACT(103) }
    | T_NATIONAL { ACT(103) }
    | T_NATIONAL_EDITED { ACT(103) }
    | T_NATIVE { ACT(103) }
    | T_NEGATIVE { ACT(103) }
    | T_NEXT { ACT(103) }
    | T_NO { ACT(103) }
    | T_NOMINAL { ACT(103) }
    | T_NOT { ACT(103) }
    | T_NOTE { ACT(103) }
    | T_NUMBER { ACT(103) }
    | T_NUMERIC { ACT(103) }
    | T_NUMERIC_EDITED { ACT(103) }
    | T_OBJECT_COMPUTER { ACT(103) }
    | T_OCCURS { ACT(103) }
    | T_OF { ACT(103) }
    | T_OFF { ACT(103) }
    | T_OMITTED { ACT(103) }
    | T_ON { ACT(103) }
    | T_OPTIONAL { ACT(103) }
    | T_OR { ACT(103) }
    | T_ORDER { ACT(103) }
    | T_ORGANIZATION { ACT(103) }
    | T_OVERFLOW { ACT(103) }
    | T_OWNER { ACT(103) }
    | T_PACKED_DECIMAL { ACT(103) }
    | T_PAGE { ACT(103) }
    | T_PASSWORD { ACT(103) }
    | T_PF { ACT(103) }
    | T_PH { ACT(103) }
    | T_PICTURE { ACT(103) }
    | T_PLUS { ACT(103) }
    | T_POINTER { ACT(103) }
    | T_POSITION { ACT(103) }
    | T_POSITIONING { ACT(103) }
    | T_POSITIVE { ACT(103) }
    | T_PRINTING { ACT(103) }
    | T_PRIOR { ACT(103) }
    | T_PROCEDURE { ACT(103) }
    | T_PROCEDURES { ACT(103) }
    | T_PROCEED { ACT(103) }
    | T_PROCESSING { ACT(103) }
    | T_PROGRAM { ACT(103) }
    | T_PROGRAM_ID { ACT(103) }
    | T_QUEUE { ACT(103) }
    | T_RANDOM { ACT(103) }
    | T_RANGE { ACT(103) }
    | T_RD { ACT(103) }
    | T_RECORD { ACT(103) }
    | T_RECORDING { ACT(103) }
    | T_RECORD_OVERFLOW { ACT(103) }
    | T_REDEFINES { ACT(103) }
    | T_REEL { ACT(103) }
    | T_REFERENCE { ACT(103) }
    | T_REFERENCES { ACT(103) }
    | T_RELATIVE { ACT(103) }
    | T_REMAINDER { ACT(103) }
    | T_REMOVAL { ACT(103) }
    | T_RENAMES { ACT(103) }
    | T_REORG_CRITERIA { ACT(103) }
    | T_REPLACING { ACT(103) }
    | T_REPORT { ACT(103) }
    | T_REPORTING { ACT(103) }
    | T_REREAD { ACT(103) }
    | T_RERUN { ACT(103) }
    | T_RESERVE { ACT(103) }
    | T_REVERSED { ACT(103) }
    | T_REWIND { ACT(103) }
    | T_RF { ACT(103) }
    | T_RH { ACT(103) }
    | T_RIGHT { ACT(103) }
    | T_ROUNDED { ACT(103) }
    | T_RUN { ACT(103) }
    | T_SAME { ACT(103) }
    | T_SAVED_AREA { ACT(103) }
    | T_SD { ACT(103) }
    | T_SECTION { ACT(103) }
    | T_SECURITY { ACT(103) }
    | T_SEGMENT { ACT(103) }
    | T_SEGMENT_LIMIT { ACT(103) }
    | T_SELECT { ACT(103) }
    | T_SELECTED { ACT(103) }
    | T_SELECTIVE { ACT(103) }
    | T_SENTENCE { ACT(103) }
    | T_SEPARATE { ACT(103) }
    | T_SEQUENCE { ACT(103) }
    | T_SEQUENTIAL { ACT(103) }
    | T_SESSION { ACT(103) }
    | T_SIGN { ACT(103) }
    | T_SIZE { ACT(103) }
    | T_SORT_MERGE { ACT(103) }
    | T_SOURCE { ACT(103) }
    | T_SOURCE_COMPUTER { ACT(103) }
    | T_SPECIAL_NAMES { ACT(103) }
    | T_STANDARD { ACT(103) }
    | T_STATUS { ACT(103) }
    | T_STORE { ACT(103) }
    | T_SUB_QUEUE_1 { ACT(103) }
    | T_SUB_QUEUE_2 { ACT(103) }
    | T_SUB_QUEUE_3 { ACT(103) }
    | T_SUBRANGE { ACT(103) }
    | T_SUBSCHEMA_NAME { ACT(103) }
    | T_SUM { ACT(103) }
    | T_SYMBOLIC { ACT(103) }
    | T_SYNCHRONIZED { ACT(103) }
    | T_TABLE { ACT(103) }
    | T_TALLYING { ACT(103) }
    | T_TAPE { ACT(103) }
    | T_TERMINAL { ACT(103) }
    | T_TEST { ACT(103) }
    | T_TEXT { ACT(103) }
    | T_THEN { ACT(103) }
    | T_THROUGH { ACT(103) }
    | T_TIME { ACT(103) }
    | T_TIMES { ACT(103) }
    | T_TO { ACT(103) }
    | T_TOP { ACT(103) }
    | T_TOTALED { ACT(103) }
    | T_TOTALING { ACT(103) }
    | T_TRAILING { ACT(103) }
    | T_TRANSACTION { ACT(103) }
    | T_TRUE { ACT(103) }
    | T_TYPE { ACT(103) }
    | T_UNIT { ACT(103) }
    | T_UNLOCK { ACT(103) }
    | T_UNTIL { ACT(103) }
    | T_UP { ACT(103) }
    | T_UPON { ACT(103) }
    | T_USAGE { ACT(103) }
    | T_VALUE { ACT(103) }
    | T_VARYING { ACT(103) }
    | T_WITH { ACT(103) }
    | T_WITHIN { ACT(103) }
    | T_WORDS { ACT(103) }
    | T_WORKING_STORAGE { ACT(103) }
    | T_WRITE_ONLY { ACT(103) }
    | T_ZERO { ACT(103) }
    | T_SPACE { ACT(103) }
    | T_HIGH_VALUE { ACT(103) }
    | T_LOW_VALUE { ACT(103) }
    | T_THAN { ACT(103) }
    | T_ANGLE { ACT(103) }
    | T_AUTOMATIC { ACT(103) }
    | T_BASED { ACT(103) }
    | T_BASED_STORAGE { ACT(103) }
    | T_CPI { ACT(103) }
    | T_DEGREES { ACT(103) }
    | T_EXCLUSIVE { ACT(103) }
    | T_FONT { ACT(103) }
    | T_FORM { ACT(103) }
    | T_MANUAL { ACT(103) }
    | T_MOCS { ACT(103) }
    | T_PADDING { ACT(103) }
    | T_PITCH { ACT(103) }
    | T_POINT { ACT(103) }
    | T_SCREEN { ACT(103) }
    | T_SOCS { ACT(103) }
    | T_STANDARD_1 { ACT(103) }
    | T_TRACK_LIMIT { ACT(103) }
    | T_TRACK { ACT(103) }
    | T_OTHER { ACT(103) }
    | T_QUOTE { ACT(103) }
    | T_RECORDS { ACT(103) }
    | T_STANDARD_2 { ACT(103) }
    | T_REMARKS { ACT(103) }
    | T_Figurative_NULL { ACT(103) }
    | T_AUTO { ACT(103) }
    | T_BACKGROUND_COLOR { ACT(103) }
    | T_BELL { ACT(103) }
    | T_BLINK { ACT(103) }
    | T_CRT { ACT(103) }
    | T_CURSOR { ACT(103) }
    | T_END_ACCEPT { ACT(103) }
    | T_END_DISPLAY { ACT(103) }
    | T_EOL { ACT(103) }
    | T_EOS { ACT(103) }
    | T_FOREGROUND_COLOR { ACT(103) }
    | T_FULL { ACT(103) }
    | T_HIGHLIGHT { ACT(103) }
    | T_LOWLIGHT { ACT(103) }
    | T_REQUIRED { ACT(103) }
    | T_REVERSE_VIDEO { ACT(103) }
    | T_SECURE { ACT(103) }
    | T_UNDERLINE { ACT(103) }
    | T_DCSQL { ACT(103) }
    | T_INCLUDE { ACT(103) }
    | T_SQL { ACT(103) }
    | T_Start_for { ACT(103) }
    | T_FILE_token { ACT(103) }
    | T_Numeric_Constants { ACT(103) }
    | T_String_constant { ACT(103) }
    | T_Sql_stmt_string { ACT(103) }
    | T_NOT_GT { ACT(103) }
    | T_NOT_LT { ACT(103) }
    | T_NOT_EQ { ACT(103) }
    | T_EQ { ACT(103) }
    | T_GT { ACT(103) }
    | T_G_EQ { ACT(103) }
    | T_LT { ACT(103) }
    | T_L_EQ { ACT(103) }
    | T_NOT_POSITIVE { ACT(103) }
    | T_NOT_NEGATIVE { ACT(103) }
    | T_NOT_ZERO { ACT(103) }
    | T_NOT_NUMERIC { ACT(103) }
    | T_NOT_ALPHABETIC { ACT(103) }
    | T_NOT_ALPHABETIC_LO { ACT(103) }
    | T_NOT_ALPHABETIC_UP { ACT(103) }
    | T_NOT_BOOLEAN { ACT(103) }
    | T_NOT_KANJI { ACT(103) }
    | T_NOT_DBCS { ACT(103) }
    | T_ON_SIZE_ERROR { ACT(103) }
    | T_NOT_ON_SIZE_ERROR { ACT(103) }
    | T_NOT_OVERFLOW { ACT(103) }
    | T_NOT_EXCEPTION { ACT(103) }
    | T_NOT_INVALID { ACT(103) }
    | T_NOT_END { ACT(103) }
    | T_NOT_EOP { ACT(103) }
    | T_Add { ACT(103) }
    | T_Sub { ACT(103) }
    | T_Mul { ACT(103) }
    | T_Div { ACT(103) }
    | T_Exp { ACT(103) }
    | T_Lp { ACT(103) }
    | T_ArrLp { ACT(103) }
    | T_RefLp { ACT(103) }
    | T_Rp { ACT(103) }
    | T_Symbol { ACT(544) }
    | T_Pict_string { ACT(103) }
    | T_Comment_term { ACT(103) }
    | T_Collon { ACT(103) }
    | T_Begin_e { ACT(103) }
    | T_End_e { ACT(103) }
    | T_Character_type { ACT(103) }
    | T_Arw { ACT(103) }
    | T_BeginId { ACT(103) }
    | T_EndId { ACT(103) }
    | T_BeginCond { ACT(103) }
    | T_EndCond { ACT(103) }
    | T_BeginNumeric { ACT(103) }
    | T_EndNumeric { ACT(103) }
    | T_BeginTop { ACT(103) }
    | T_EndTop { ACT(103) }
    | T_FileTop { ACT(103) }
    | T_Identifier_header { ACT(544) }
    | T_Condition { ACT(103) }
    | T_InnerFunc_header { ACT(103) }
    | T_ABSOLUTE { ACT(103) }
    | T_ADA { ACT(103) }
    | T_ALLOCATE { ACT(103) }
    | T_AS { ACT(103) }
    | T_ASC { ACT(103) }
    | T_ASSERTION { ACT(103) }
    | T_AUTHORIZATION { ACT(103) }
    | T_AVG { ACT(103) }
    | T_BEGIN { ACT(103) }
    | T_BETWEEN { ACT(103) }
    | T_C { ACT(103) }
    | T_CASCADE { ACT(103) }
    | T_CASE { ACT(103) }
    | T_CAST { ACT(103) }
    | T_S_CHAR { ACT(103) }
    | T_CHECK { ACT(103) }
    | T_COALESCE { ACT(103) }
    | T_COBOL { ACT(103) }
    | T_COLUMN_NAME { ACT(103) }
    | T_COLUMN_NUMBER { ACT(103) }
    | T_COMMAND_FUNCTION { ACT(103) }
    | T_COMMIT { ACT(103) }
    | T_COMPLETION { ACT(103) }
    | T_CONSISTENCY { ACT(103) }
    | T_CONSTRAINT { ACT(103) }
    | T_CONSTRAINT_NAME { ACT(103) }
    | T_CONSTRAINT_SCHEMA { ACT(103) }
    | T_CONSTRAINTS { ACT(103) }
    | T_CREATE { ACT(103) }
    | T_CURRENT_UTC { ACT(103) }
    | T_CURSOR_NAME { ACT(103) }
    | T_DATETIME { ACT(103) }
    | T_DEALLOCATE { ACT(103) }
    | T_DEC { ACT(103) }
    | T_DECIMAL { ACT(103) }
    | T_DECLARE { ACT(103) }
    | T_DEFAULT { ACT(103) }
    | T_DESC { ACT(103) }
    | T_DESCRIBE { ACT(103) }
    | T_DESCRIPTOR { ACT(103) }
    | T_DISPLACEMENT { ACT(103) }
    | T_DISTINCT { ACT(103) }
    | T_DOMAIN { ACT(103) }
    | T_DOUBLE { ACT(103) }
    | T_DROP { ACT(103) }
    | T_DYNAMIC_FUNCTION { ACT(103) }
    | T_S_END_EXEC { ACT(103) }
    | T_ESCAPE { ACT(103) }
    | T_EXCEPT { ACT(103) }
    | T_S_EXEC { ACT(103) }
    | T_EXECUTE { ACT(103) }
    | T_EXISTS { ACT(103) }
    | T_EXTRACT { ACT(103) }
    | T_FETCH { ACT(103) }
    | T_FLOAT { ACT(103) }
    | T_FOREIGN { ACT(103) }
    | T_FORTRAN { ACT(103) }
    | T_FOUND { ACT(103) }
    | T_FRACTION { ACT(103) }
    | T_GOTO { ACT(103) }
    | T_GRANT { ACT(103) }
    | T_HAVING { ACT(103) }
    | T_HOUR { ACT(103) }
    | T_IMMEDIATE { ACT(103) }
    | T_INDICATOR { ACT(103) }
    | T_INNER { ACT(103) }
    | T_INSERT { ACT(103) }
    | T_S_INT { ACT(103) }
    | T_INTEGER { ACT(103) }
    | T_INTERSECT { ACT(103) }
    | T_INTERVAL { ACT(103) }
    | T_JOIN { ACT(103) }
    | T_LANGUAGE { ACT(103) }
    | T_LEVEL { ACT(103) }
    | T_LIKE { ACT(103) }
    | T_LOCAL { ACT(103) }
    | T_MATCH { ACT(103) }
    | T_MAX { ACT(103) }
    | T_MIN { ACT(103) }
    | T_MINUTE { ACT(103) }
    | T_MODULE { ACT(103) }
    | T_MONTH { ACT(103) }
    | T_N { ACT(103) }
    | T_NATURAL { ACT(103) }
    | T_NCHAR { ACT(103) }
    | T_S_NONE { ACT(103) }
    | T_S_NULL { ACT(103) }
    | T_NULLIF { ACT(103) }
    | T_OCCURRENCE_NUMBER { ACT(103) }
    | T_OCCURRENCE_ORDER { ACT(103) }
    | T_ONLY { ACT(103) }
    | T_OPTION { ACT(103) }
    | T_OUTER { ACT(103) }
    | T_OVERLAPS { ACT(103) }
    | T_PARTIAL { ACT(103) }
    | T_PASCAL { ACT(103) }
    | T_PLI { ACT(103) }
    | T_PRECISION { ACT(103) }
    | T_PREPARE { ACT(103) }
    | T_PRESERVE { ACT(103) }
    | T_PRIMARY { ACT(103) }
    | T_PRIVILEGES { ACT(103) }
    | T_PUBLIC { ACT(103) }
    | T_REAL { ACT(103) }
    | T_RETURNED_SQLSTATE { ACT(103) }
    | T_REVOKE { ACT(103) }
    | T_ROLLBACK { ACT(103) }
    | T_ROWS { ACT(103) }
    | T_SCHEMA { ACT(103) }
    | T_SCHEMA_NAME { ACT(103) }
    | T_SCROLL { ACT(103) }
    | T_SECOND { ACT(103) }
    | T_SENSITIVE { ACT(103) }
    | T_SMALLINT { ACT(103) }
    | T_SOME { ACT(103) }
    | T_S_SQL { ACT(103) }
    | T_SQLCODE { ACT(103) }
    | T_SQLD { ACT(103) }
    | T_SQLDATA { ACT(103) }
    | T_SQLDESCRIPTOR { ACT(103) }
    | T_SQLDIAGNOSTICS { ACT(103) }
    | T_SQLERROR { ACT(103) }
    | T_SQLIND { ACT(103) }
    | T_SQLLEN { ACT(103) }
    | T_SQLNAME { ACT(103) }
    | T_SQLNULLABLE { ACT(103) }
    | T_SQLPRECISION { ACT(103) }
    | T_SQLSCALE { ACT(103) }
    | T_SQLSTATE { ACT(103) }
    | T_SQLTYPE { ACT(103) }
    | T_SUBSTRING { ACT(103) }
    | T_SYSTEM { ACT(103) }
    | T_TABLE_NAME { ACT(103) }
    | T_TEMPORARY { ACT(103) }
    | T_TIMESTAMP { ACT(103) }
    | T_UNION { ACT(103) }
    | T_UNIQUE { ACT(103) }
    | T_UPDATE { ACT(103) }
    | T_USER { ACT(103) }
    | T_VALUES { ACT(103) }
    | T_VARCHAR { ACT(103) }
    | T_VIEW { ACT(103) }
    | T_WHENEVER { ACT(103) }
    | T_WHERE { ACT(103) }
    | T_WORK { ACT(103) }
    | T_YEAR { ACT(103) }
    | T_ZONE { ACT(103) }
    | T_Comma { ACT(103) }
    | T_Question { ACT(103) }
    | T_CONNECTION { ACT(103) }
    ;

sort_items
    : sort_keys { ACT(33) }
    | sort_items sort_keys { ACT(1) }
    | sort_procedure { ACT(33) }
    | sort_items sort_procedure { ACT(1) }
    ;

sort_keys
    : sort_order key_is idents { ACT(545) }
    ;

sort_order
    : T_ASCENDING { ACT(103) }
    | T_DESCENDING { ACT(103) }
    ;

sort_procedure
    : T_INPUT T_PROCEDURE proc_name { ACT(546) }
    | T_INPUT T_PROCEDURE T_IS proc_name { ACT(547) }
    | T_INPUT T_PROCEDURE proc_name T_THROUGH proc_name { ACT(548) }
    | T_INPUT T_PROCEDURE T_IS proc_name T_THROUGH proc_name { ACT(549) }
    | T_OUTPUT T_PROCEDURE proc_name { ACT(550) }
    | T_OUTPUT T_PROCEDURE T_IS proc_name { ACT(551) }
    | T_OUTPUT T_PROCEDURE proc_name T_THROUGH proc_name { ACT(552) }
    | T_OUTPUT T_PROCEDURE T_IS proc_name T_THROUGH proc_name { ACT(553) }
    ;

read_words
    : read_word { ACT(182) }
    | read_words read_word { ACT(34) }
    ;

read_word
    : T_NEXT { ACT(103) }
    | T_RECORD { ACT(103) }
    | T_PRIOR { ACT(103) }
    ;

statement_body
    : T_ENTRY T_String_constant { ACT(554) }
    | T_ENTRY T_String_constant T_USING using_list { ACT(555) }
    | T_CLOSE close_files { ACT(556) }
    ;

close_files
    : word_ref { ACT(557) }
    | close_files word_ref { ACT(558) }
    | close_files close_word { ACT(34) }
    ;

close_word
    : T_REEL { ACT(103) }
    | T_UNIT { ACT(103) }
    | T_FOR { ACT(103) }
    | T_REMOVAL { ACT(103) }
    | T_WITH { ACT(103) }
    | T_NO { ACT(103) }
    | T_REWIND { ACT(103) }
    | T_LOCK { ACT(103) }
    ;

statement_body
    : T_SET set_items { ACT(559) }
    ;

set_items
    : set_item { ACT(541) }
    | set_items set_item { ACT(25) }
    ;

set_item
    : idents T_TO operand { ACT(560) }
    | idents T_TO set_state { ACT(561) }
    | idents set_step T_BY operand { ACT(562) }
    ;

set_state
    : T_ON { ACT(17) }
    | T_OFF { ACT(17) }
    | T_TRUE { ACT(17) }
    ;

set_step
    : T_UP { ACT(17) }
    | T_DOWN { ACT(17) }
    ;

statement_body
    : T_STRING string_groups T_INTO ident { ACT(563) }
    | T_STRING string_groups T_INTO ident T_POINTER ident { ACT(564) }
    | T_STRING string_groups T_INTO ident T_WITH T_POINTER ident { ACT(565) }
    ;

string_groups
    : operands T_DELIMITED string_delimiter { ACT(566) }
    | operands T_DELIMITED T_BY string_delimiter { ACT(567) }
    | string_groups operands T_DELIMITED string_delimiter { ACT(568) }
    | string_groups operands T_DELIMITED T_BY string_delimiter { ACT(569) }
    ;

string_delimiter
    : operand { ACT(570) }
    | T_SIZE { ACT(571) }
    ;

statement_body
    : T_UNSTRING ident T_INTO unstring_targets { ACT(572) }
    | T_UNSTRING ident unstring_delimiters T_INTO unstring_targets { ACT(573) }
    | T_UNSTRING ident T_INTO unstring_targets unstring_pointer { ACT(574) }
    | T_UNSTRING ident unstring_delimiters T_INTO unstring_targets unstring_pointer { ACT(575) }
    | T_UNSTRING ident T_INTO unstring_targets unstring_tally { ACT(574) }
    | T_UNSTRING ident unstring_delimiters T_INTO unstring_targets unstring_tally { ACT(575) }
    | T_UNSTRING ident T_INTO unstring_targets unstring_pointer unstring_tally { ACT(576) }
    | T_UNSTRING ident unstring_delimiters T_INTO unstring_targets unstring_pointer unstring_tally { ACT(577) }
    ;

unstring_delimiters
    : T_DELIMITED unstring_delimiter { ACT(578) }
    | T_DELIMITED T_BY unstring_delimiter { ACT(579) }
    | unstring_delimiters T_OR unstring_delimiter { ACT(580) }
    ;

unstring_delimiter
    : operand { ACT(9) }
    | T_ALL ident { ACT(174) }
    ;

unstring_targets
    : unstring_target { ACT(33) }
    | unstring_targets unstring_target { ACT(1) }
    ;

unstring_target
    : ident { ACT(581) }
    | ident unstring_phrases { ACT(582) }
    ;

unstring_phrases
    : unstring_phrase { ACT(33) }
    | unstring_phrases unstring_phrase { ACT(1) }
    ;

unstring_phrase
    : T_DELIMITER ident { ACT(583) }
    | T_DELIMITER T_IN ident { ACT(584) }
    | T_COUNT ident { ACT(585) }
    | T_COUNT T_IN ident { ACT(586) }
    ;

unstring_pointer
    : T_POINTER ident { ACT(587) }
    | T_WITH T_POINTER ident { ACT(588) }
    ;

unstring_tally
    : T_TALLYING ident { ACT(589) }
    | T_TALLYING T_IN ident { ACT(590) }
    ;

statement_body
    : T_INSPECT ident { ACT(591) }
    | T_INSPECT ident inspect_tallying { ACT(592) }
    | T_INSPECT ident inspect_change { ACT(593) }
    | T_INSPECT ident inspect_tallying inspect_change { ACT(594) }
    ;

inspect_tallying
    : T_TALLYING { ACT(595) }
    | T_TALLYING inspect_items { ACT(596) }
    ;

inspect_change
    : T_REPLACING { ACT(597) }
    | T_REPLACING inspect_items { ACT(598) }
    | T_CONVERTING { ACT(599) }
    | T_CONVERTING inspect_items { ACT(600) }
    | inspect_change change_word { ACT(34) }
    | inspect_change change_word inspect_items { ACT(601) }
    ;

change_word
    : T_TALLYING { ACT(103) }
    | T_REPLACING { ACT(103) }
    | T_CONVERTING { ACT(103) }
    ;

inspect_items
    : inspect_item { ACT(541) }
    | inspect_items inspect_item { ACT(25) }
    ;

inspect_item
    : ident T_FOR { ACT(602) }
    | ident { ACT(603) }
    | constant { ACT(603) }
    | T_FOR { ACT(510) }
    | T_CHARACTERS { ACT(510) }
    | T_ALL { ACT(510) }
    | T_LEADING { ACT(510) }
    | T_FIRST { ACT(510) }
    | T_BEFORE { ACT(510) }
    | T_AFTER { ACT(510) }
    | T_INITIAL { ACT(510) }
    | T_BY { ACT(510) }
    | T_TO { ACT(510) }
    ;

statement_body
    : T_SEARCH ident { ACT(604) }
    | T_SEARCH T_ALL ident { ACT(605) }
    | T_SEARCH ident T_VARYING ident { ACT(606) }
    | T_EVALUATE cond_items { ACT(607) }
    ;

statement
    : when_phrase { ACT(9) }
    ;

when_phrase
    : T_WHEN { ACT(608) }
    | T_WHEN cond_items { ACT(609) }
    ;

statement_body
    : T_ALTER alter_pairs { ACT(610) }
    ;

alter_pairs
    : proc_name T_TO proc_name { ACT(611) }
    | proc_name T_TO T_PROCEED T_TO proc_name { ACT(612) }
    | alter_pairs proc_name T_TO proc_name { ACT(613) }
    | alter_pairs proc_name T_TO T_PROCEED T_TO proc_name { ACT(614) }
    ;

statement_body
    : T_CANCEL operands { ACT(615) }
    | T_DELETE ident { ACT(616) }
    | T_REWRITE ident { ACT(617) }
    | T_REWRITE ident T_FROM ident { ACT(618) }
    | T_RELEASE ident { ACT(619) }
    | T_RELEASE ident T_FROM ident { ACT(620) }
    | T_RETURN ident { ACT(621) }
    | T_RETURN ident T_RECORD { ACT(622) }
    | T_RETURN ident T_INTO ident { ACT(623) }
    | T_RETURN ident T_RECORD T_INTO ident { ACT(624) }
    | T_START ident { ACT(625) }
    | T_START ident start_key { ACT(626) }
    ;

start_key
    : T_Start_for start_words ident { ACT(627) }
    ;

start_words
    : start_word { ACT(182) }
    | start_words start_word { ACT(34) }
    ;

start_word
    : T_ACCESS { ACT(103) }
    | T_ACTUAL { ACT(103) }
    | T_ADVANCING { ACT(103) }
    | T_AFTER { ACT(103) }
    | T_ALL { ACT(103) }
    | T_ALPHABET { ACT(103) }
    | T_ALPHABETIC { ACT(103) }
    | T_ALPHABETIC_LOWER { ACT(103) }
    | T_ALPHABETIC_UPPER { ACT(103) }
    | T_ALPHANUMERIC { ACT(103) }
    | T_ALPHANUMERIC_EDIT { ACT(103) }
    | T_ALSO { ACT(103) }
    | T_ALTERNATE { ACT(103) }
    | T_AND { ACT(103) }
    | T_ANY { ACT(103) }
    | T_APPLY { ACT(103) }
    | T_AREA { ACT(103) }
    | T_ASCENDING { ACT(103) }
    | T_ASSIGN { ACT(103) }
    | T_AT { ACT(103) }
    | T_AUTHOR { ACT(103) }
    | T_BEFORE { ACT(103) }
    | T_BEGINNING { ACT(103) }
    | T_BINARY { ACT(103) }
    | T_BIT { ACT(103) }
    | T_BLANK { ACT(103) }
    | T_BLOCK { ACT(103) }
    | T_BOOLEAN { ACT(103) }
    | T_BOTTOM { ACT(103) }
    | T_BY { ACT(103) }
    | T_CD { ACT(103) }
    | T_CF { ACT(103) }
    | T_CH { ACT(103) }
    | T_CHARACTER { ACT(103) }
    | T_CHARACTERS { ACT(103) }
    | T_CLASS { ACT(103) }
    | T_CODE { ACT(103) }
    | T_CODE_SET { ACT(103) }
    | T_COLLATING { ACT(103) }
    | T_COLUMN { ACT(103) }
    | T_COMMA { ACT(103) }
    | T_COMMON { ACT(103) }
    | T_COMMUNICATION { ACT(103) }
    | T_COMP { ACT(103) }
    | T_COMP_1 { ACT(103) }
    | T_COMP_2 { ACT(103) }
    | T_COMP_3 { ACT(103) }
    | T_COMP_4 { ACT(103) }
    | T_COMP_5 { ACT(103) }
    | T_CONFIGURATION { ACT(103) }
    | T_CONNECT { ACT(103) }
    | T_CONSTANT { ACT(103) }
    | T_CONTAINS { ACT(103) }
    | T_CONTENT { ACT(103) }
    | T_CONTROL { ACT(103) }
    | T_CONVERTING { ACT(103) }
    | T_CORE_INDEX { ACT(103) }
    | T_CORRESPONDING { ACT(103) }
    | T_COUNT { ACT(103) }
    | T_CRP { ACT(103) }
    | T_CURRENCY { ACT(103) }
    | T_CURRENT { ACT(103) }
    | T_DATA { ACT(103) }
    | T_DATE { ACT(103) }
    | T_DATE_COMPILED { ACT(103) }
    | T_DATE_WRITTEN { ACT(103) }
    | T_DAY { ACT(103) }
    | T_DAY_OF_WEEK { ACT(103) }
    | T_DBCS { ACT(103) }
    | T_DB_EXCEPTION { ACT(103) }
    | T_DE { ACT(103) }
    | T_DEAD_LOCK { ACT(103) }
    | T_DEBUGGING { ACT(103) }
    | T_DECIMAL_POINT { ACT(103) }
    | T_DELIMITED { ACT(103) }
    | T_DELIMITER { ACT(103) }
    | T_DEPENDING { ACT(103) }
    | T_DESCENDING { ACT(103) }
    | T_DESTINATION { ACT(103) }
    | T_DESTINATION_1 { ACT(103) }
    | T_DESTINATION_2 { ACT(103) }
    | T_DESTINATION_3 { ACT(103) }
    | T_DETAIL { ACT(103) }
    | T_DISCONNECT { ACT(103) }
    | T_DISP { ACT(103) }
    | T_DIVISION { ACT(103) }
    | T_DOWN { ACT(103) }
    | T_DUPLICATE { ACT(103) }
    | T_DUPLICATES { ACT(103) }
    | T_DYNAMIC { ACT(103) }
    | T_EGCS { ACT(103) }
    | T_EGI { ACT(103) }
    | T_ELSE { ACT(103) }
    | T_EMI { ACT(103) }
    | T_END { ACT(103) }
    | T_ENDING { ACT(103) }
    | T_END_ADD { ACT(103) }
    | T_END_CALL { ACT(103) }
    | T_END_COMPUTE { ACT(103) }
    | T_END_DELETE { ACT(103) }
    | T_END_DIVIDE { ACT(103) }
    | T_END_EVALUATE { ACT(103) }
    | T_END_IF { ACT(103) }
    | T_END_MULTIPLY { ACT(103) }
    | T_END_PERFORM { ACT(103) }
    | T_END_PROGRAM { ACT(103) }
    | T_END_READ { ACT(103) }
    | T_END_RECEIVE { ACT(103) }
    | T_END_RETURN { ACT(103) }
    | T_END_REWRITE { ACT(103) }
    | T_END_SEARCH { ACT(103) }
    | T_END_START { ACT(103) }
    | T_END_STRING { ACT(103) }
    | T_END_SUBTRACT { ACT(103) }
    | T_END_UNSTRING { ACT(103) }
    | T_END_WRITE { ACT(103) }
    | T_ENVIRONMENT { ACT(103) }
    | T_EOP { ACT(103) }
    | T_ERASE { ACT(103) }
    | T_ERROR { ACT(103) }
    | T_ESI { ACT(103) }
    | T_EVERY { ACT(103) }
    | T_EXCEPTION { ACT(103) }
    | T_EXOR { ACT(103) }
    | T_EXTEND { ACT(103) }
    | T_EXTERNAL { ACT(103) }
    | T_FALSE { ACT(103) }
    | T_FD { ACT(103) }
    | T_FILE_CONTROL { ACT(103) }
    | T_FILLER { ACT(103) }
    | T_FINAL { ACT(103) }
    | T_FIND { ACT(103) }
    | T_FINISH { ACT(103) }
    | T_FIRST { ACT(103) }
    | T_FOOTING { ACT(103) }
    | T_FOR { ACT(103) }
    | T_FORMAT { ACT(103) }
    | T_FORMATTED { ACT(103) }
    | T_FROM { ACT(103) }
    | T_FUNCTION { ACT(103) }
    | T_GET { ACT(103) }
    | T_GIVING { ACT(103) }
    | T_GLOBAL { ACT(103) }
    | T_GROBAL { ACT(103) }
    | T_GROUP { ACT(103) }
    | T_HEADING { ACT(103) }
    | T_IDENTIFICATION { ACT(103) }
    | T_IN { ACT(103) }
    | T_INDEX { ACT(103) }
    | T_INDEXED { ACT(103) }
    | T_INDICATE { ACT(103) }
    | T_INITIAL { ACT(103) }
    | T_INPUT { ACT(103) }
    | T_INPUT_OUTPUT { ACT(103) }
    | T_INSTALLATION { ACT(103) }
    | T_INTO { ACT(103) }
    | T_INVALID { ACT(103) }
    | T_IS { ACT(103) }
    | T_I_O { ACT(103) }
    | T_I_O_CONTROL { ACT(103) }
    | T_JUSTIFIED { ACT(103) }
    | T_KANJI { ACT(103) }
    | T_KEY { ACT(103) }
    | T_LABEL { ACT(103) }
    | T_LAST { ACT(103) }
    | T_LEADING { ACT(103) }
    | T_LEAVE { ACT(103) }
    | T_LEFT { ACT(103) }
    | T_LENGTH { ACT(103) }
    | T_LIMIT { ACT(103) }
    | T_LINAGE { ACT(103) }
    | T_LINE { ACT(103) }
    | T_LINKAGE { ACT(103) }
    | T_LOCK { ACT(103) }
    | T_MEMORY { ACT(103) }
    | T_MESSAGE { ACT(103) }
    | T_MODE { ACT(103) }
    | T_MODE_1 { ACT(103) }
    | T_MODE_2 { ACT(103) }
    | T_MODE_3 { ACT(103) }
    | T_MODIFY { ACT(103) }
    | T_MODULES { ACT(103) }
    | T_MULTICON { ACT(103) }
    | T_MULTIPLE { ACT(103) }
    | T_NATIONAL { ACT(103) }
    | T_NATIONAL_EDITED { ACT(103) }
    | T_NATIVE { ACT(103) }
    | T_NEGATIVE { ACT(103) }
    | T_NEXT { ACT(103) }
    | T_NO { ACT(103) }
    | T_NOMINAL { ACT(103) }
    | T_NOT { ACT(103) }
    | T_NOTE { ACT(103) }
    | T_NUMBER { ACT(103) }
    | T_NUMERIC { ACT(103) }
    | T_NUMERIC_EDITED { ACT(103) }
    | T_OBJECT_COMPUTER { ACT(103) }
    | T_OCCURS { ACT(103) }
    | T_OF { ACT(103) }
    | T_OFF { ACT(103) }
    | T_OMITTED { ACT(103) }
    | T_ON { ACT(103) }
    | T_OPTIONAL { ACT(103) }
    | T_OR { ACT(103) }
    | T_ORDER { ACT(103) }
    | T_ORGANIZATION { ACT(103) }
    | T_OUTPUT { ACT(103) }
    | T_OVERFLOW { ACT(103) }
    | T_OWNER { ACT(103) }
    | T_PACKED_DECIMAL { ACT(103) }
    | T_PAGE { ACT(103) }
    | T_PASSWORD { ACT(103) }
    | T_PF { ACT(103) }
    | T_PH { ACT(103) }
    | T_PICTURE { ACT(103) }
    | T_PLUS { ACT(103) }
    | T_POINTER { ACT(103) }
    | T_POSITION { ACT(103) }
    | T_POSITIONING { ACT(103) }
    | T_POSITIVE { ACT(103) }
    | T_PRINTING { ACT(103) }
    | T_PRIOR { ACT(103) }
    | T_PROCEDURE { ACT(103) }
    | T_PROCEDURES { ACT(103) }
    | T_PROCEED { ACT(103) }
    | T_PROCESSING { ACT(103) }
    | T_PROGRAM { ACT(103) }
    | T_PROGRAM_ID { ACT(103) }
    | T_QUEUE { ACT(103) }
    | T_RANDOM { ACT(103) }
    | T_RANGE { ACT(103) }
    | T_RD { ACT(103) }
    | T_RECORD { ACT(103) }
    | T_RECORDING { ACT(103) }
    | T_RECORD_OVERFLOW { ACT(103) }
    | T_REDEFINES { ACT(103) }
    | T_REEL { ACT(103) }
    | T_REFERENCE { ACT(103) }
    | T_REFERENCES { ACT(103) }
    | T_RELATIVE { ACT(103) }
    | T_REMAINDER { ACT(103) }
    | T_REMOVAL { ACT(103) }
    | T_RENAMES { ACT(103) }
    | T_REORG_CRITERIA { ACT(103) }
    | T_REPLACING { ACT(103) }
    | T_REPORT { ACT(103) }
    | T_REPORTING { ACT(103) }
    | T_REREAD { ACT(103) }
    | T_RERUN { ACT(103) }
    | T_RESERVE { ACT(103) }
    | T_REVERSED { ACT(103) }
    | T_REWIND { ACT(103) }
    | T_RF { ACT(103) }
    | T_RH { ACT(103) }
    | T_RIGHT { ACT(103) }
    | T_ROUNDED { ACT(103) }
    | T_RUN { ACT(103) }
    | T_SAME { ACT(103) }
    | T_SAVED_AREA { ACT(103) }
    | T_SD { ACT(103) }
    | T_SECTION { ACT(103) }
    | T_SECURITY { ACT(103) }
    | T_SEGMENT { ACT(103) }
    | T_SEGMENT_LIMIT { ACT(103) }
    | T_SELECT { ACT(103) }
    | T_SELECTED { ACT(103) }
    | T_SELECTIVE { ACT(103) }
    | T_SENTENCE { ACT(103) }
    | T_SEPARATE { ACT(103) }
    | T_SEQUENCE { ACT(103) }
    | T_SEQUENTIAL { ACT(103) }
    | T_SESSION { ACT(103) }
    | T_SIGN { ACT(103) }
    | T_SIZE { ACT(103) }
    | T_SORT_MERGE { ACT(103) }
    | T_SOURCE { ACT(103) }
    | T_SOURCE_COMPUTER { ACT(103) }
    | T_SPECIAL_NAMES { ACT(103) }
    | T_STANDARD { ACT(103) }
    | T_STATUS { ACT(103) }
    | T_STORE { ACT(103) }
    | T_SUB_QUEUE_1 { ACT(103) }
    | T_SUB_QUEUE_2 { ACT(103) }
    | T_SUB_QUEUE_3 { ACT(103) }
    | T_SUBRANGE { ACT(103) }
    | T_SUBSCHEMA_NAME { ACT(103) }
    | T_SUM { ACT(103) }
    | T_SYMBOLIC { ACT(103) }
    | T_SYNCHRONIZED { ACT(103) }
    | T_TABLE { ACT(103) }
    | T_TALLYING { ACT(103) }
    | T_TAPE { ACT(103) }
    | T_TERMINAL { ACT(103) }
    | T_TEST { ACT(103) }
    | T_TEXT { ACT(103) }
    | T_THEN { ACT(103) }
    | T_THROUGH { ACT(103) }
    | T_TIME { ACT(103) }
    | T_TIMES { ACT(103) }
    | T_TO { ACT(103) }
    | T_TOP { ACT(103) }
    | T_TOTALED { ACT(103) }
    | T_TOTALING { ACT(103) }
    | T_TRAILING { ACT(103) }
    | T_TRANSACTION { ACT(103) }
    | T_TRUE { ACT(103) }
    | T_TYPE { ACT(103) }
    | T_UNIT { ACT(103) }
    | T_UNLOCK { ACT(103) }
    | T_UNTIL { ACT(103) }
    | T_UP { ACT(103) }
    | T_UPON { ACT(103) }
    | T_USAGE { ACT(103) }
    | T_USING { ACT(103) }
    | T_VALUE { ACT(103) }
    | T_VARYING { ACT(103) }
    | T_WITH { ACT(103) }
    | T_WITHIN { ACT(103) }
    | T_WORDS { ACT(103) }
    | T_WORKING_STORAGE { ACT(103) }
    | T_WRITE_ONLY { ACT(103) }
    | T_ZERO { ACT(103) }
    | T_SPACE { ACT(103) }
    | T_HIGH_VALUE { ACT(103) }
    | T_LOW_VALUE { ACT(103) }
    | T_THAN { ACT(103) }
    | T_ANGLE { ACT(103) }
    | T_AUTOMATIC { ACT(103) }
    | T_BASED { ACT(103) }
    | T_BASED_STORAGE { ACT(103) }
    | T_CPI { ACT(103) }
    | T_DEGREES { ACT(103) }
    | T_EXCLUSIVE { ACT(103) }
    | T_FONT { ACT(103) }
    | T_FORM { ACT(103) }
    | T_MANUAL { ACT(103) }
    | T_MOCS { ACT(103) }
    | T_PADDING { ACT(103) }
    | T_PITCH { ACT(103) }
    | T_POINT { ACT(103) }
    | T_SCREEN { ACT(103) }
    | T_SOCS { ACT(103) }
    | T_STANDARD_1 { ACT(103) }
    | T_TRACK_LIMIT { ACT(103) }
    | T_TRACK { ACT(103) }
    | T_OTHER { ACT(103) }
    | T_QUOTE { ACT(103) }
    | T_RECORDS { ACT(103) }
    | T_STANDARD_2 { ACT(103) }
    | T_REMARKS { ACT(103) }
    | T_Figurative_NULL { ACT(103) }
    | T_AUTO { ACT(103) }
    | T_BACKGROUND_COLOR { ACT(103) }
    | T_BELL { ACT(103) }
    | T_BLINK { ACT(103) }
    | T_CRT { ACT(103) }
    | T_CURSOR { ACT(103) }
    | T_END_ACCEPT { ACT(103) }
    | T_END_DISPLAY { ACT(103) }
    | T_EOL { ACT(103) }
    | T_EOS { ACT(103) }
    | T_FOREGROUND_COLOR { ACT(103) }
    | T_FULL { ACT(103) }
    | T_HIGHLIGHT { ACT(103) }
    | T_LOWLIGHT { ACT(103) }
    | T_REQUIRED { ACT(103) }
    | T_REVERSE_VIDEO { ACT(103) }
    | T_SECURE { ACT(103) }
    | T_UNDERLINE { ACT(103) }
    | T_DCSQL { ACT(103) }
    | T_INCLUDE { ACT(103) }
    | T_SQL { ACT(103) }
    | T_FILE_token { ACT(103) }
    | T_Numeric_Constants { ACT(103) }
    | T_String_constant { ACT(103) }
    | T_Sql_stmt_string { ACT(103) }
    | T_NOT_GT { ACT(103) }
    | T_NOT_LT { ACT(103) }
    | T_NOT_EQ { ACT(103) }
    | T_EQ { ACT(103) }
    | T_GT { ACT(103) }
    | T_G_EQ { ACT(103) }
    | T_LT { ACT(103) }
    | T_L_EQ { ACT(103) }
    | T_NOT_POSITIVE { ACT(103) }
    | T_NOT_NEGATIVE { ACT(103) }
    | T_NOT_ZERO { ACT(103) }
    | T_NOT_NUMERIC { ACT(103) }
    | T_NOT_ALPHABETIC { ACT(103) }
    | T_NOT_ALPHABETIC_LO { ACT(103) }
    | T_NOT_ALPHABETIC_UP { ACT(103) }
    | T_NOT_BOOLEAN { ACT(103) }
    | T_NOT_KANJI { ACT(103) }
    | T_NOT_DBCS { ACT(103) }
    | T_ON_SIZE_ERROR { ACT(103) }
    | T_NOT_ON_SIZE_ERROR { ACT(103) }
    | T_NOT_OVERFLOW { ACT(103) }
    | T_NOT_EXCEPTION { ACT(103) }
    | T_NOT_INVALID { ACT(103) }
    | T_NOT_END { ACT(103) }
    | T_NOT_EOP { ACT(103) }
    | T_Add { ACT(103) }
    | T_Sub { ACT(103) }
    | T_Mul { ACT(103) }
    | T_Div { ACT(103) }
    | T_Exp { ACT(103) }
    | T_Lp { ACT(103) }
    | T_ArrLp { ACT(103) }
    | T_RefLp { ACT(103) }
    | T_Rp { ACT(103) }
    | T_Symbol { ACT(103) }
    | T_Pict_string { ACT(103) }
    | T_Comment_term { ACT(103) }
    | T_Collon { ACT(103) }
    | T_Begin_e { ACT(103) }
    | T_End_e { ACT(103) }
    | T_Character_type { ACT(103) }
    | T_Arw { ACT(103) }
    | T_BeginId { ACT(103) }
    | T_EndId { ACT(103) }
    | T_BeginCond { ACT(103) }
    | T_EndCond { ACT(103) }
    | T_BeginNumeric { ACT(103) }
    | T_EndNumeric { ACT(103) }
    | T_BeginTop { ACT(103) }
    | T_EndTop { ACT(103) }
    | T_FileTop { ACT(103) }
    | T_Condition { ACT(103) }
    | T_ABSOLUTE { ACT(103) }
    | T_ADA { ACT(103) }
    | T_ALLOCATE { ACT(103) }
    | T_AS { ACT(103) }
    | T_ASC { ACT(103) }
    | T_ASSERTION { ACT(103) }
    | T_AUTHORIZATION { ACT(103) }
    | T_AVG { ACT(103) }
    | T_BEGIN { ACT(103) }
    | T_BETWEEN { ACT(103) }
    | T_C { ACT(103) }
    | T_CASCADE { ACT(103) }
    | T_CASE { ACT(103) }
    | T_CAST { ACT(103) }
    | T_S_CHAR { ACT(103) }
    | T_CHECK { ACT(103) }
    | T_COALESCE { ACT(103) }
    | T_COBOL { ACT(103) }
    | T_COLUMN_NAME { ACT(103) }
    | T_COLUMN_NUMBER { ACT(103) }
    | T_COMMAND_FUNCTION { ACT(103) }
    | T_COMMIT { ACT(103) }
    | T_COMPLETION { ACT(103) }
    | T_CONSISTENCY { ACT(103) }
    | T_CONSTRAINT { ACT(103) }
    | T_CONSTRAINT_NAME { ACT(103) }
    | T_CONSTRAINT_SCHEMA { ACT(103) }
    | T_CONSTRAINTS { ACT(103) }
    | T_CREATE { ACT(103) }
    | T_CURRENT_UTC { ACT(103) }
    | T_CURSOR_NAME { ACT(103) }
    | T_DATETIME { ACT(103) }
    | T_DEALLOCATE { ACT(103) }
    | T_DEC { ACT(103) }
    | T_DECIMAL { ACT(103) }
    | T_DECLARE { ACT(103) }
    | T_DEFAULT { ACT(103) }
    | T_DESC { ACT(103) }
    | T_DESCRIBE { ACT(103) }
    | T_DESCRIPTOR { ACT(103) }
    | T_DISPLACEMENT { ACT(103) }
    | T_DISTINCT { ACT(103) }
    | T_DOMAIN { ACT(103) }
    | T_DOUBLE { ACT(103) }
    | T_DROP { ACT(103) }
    | T_DYNAMIC_FUNCTION { ACT(103) }
    | T_S_END_EXEC { ACT(103) }
    | T_ESCAPE { ACT(103) }
    | T_EXCEPT { ACT(103) }
    | T_S_EXEC { ACT(103) }
    | T_EXECUTE { ACT(103) }
    | T_EXISTS { ACT(103) }
    | T_EXTRACT { ACT(103) }
    | T_FETCH { ACT(103) }
    | T_FLOAT { ACT(103) }
    | T_FOREIGN { ACT(103) }
    | T_FORTRAN { ACT(103) }
    | T_FOUND { ACT(103) }
    | T_FRACTION { ACT(103) }
    | T_GOTO { ACT(103) }
    | T_GRANT { ACT(103) }
    | T_HAVING { ACT(103) }
    | T_HOUR { ACT(103) }
    | T_IMMEDIATE { ACT(103) }
    | T_INDICATOR { ACT(103) }
    | T_INNER { ACT(103) }
    | T_INSERT { ACT(103) }
    | T_S_INT { ACT(103) }
    | T_INTEGER { ACT(103) }
    | T_INTERSECT { ACT(103) }
    | T_INTERVAL { ACT(103) }
    | T_JOIN { ACT(103) }
    | T_LANGUAGE { ACT(103) }
    | T_LEVEL { ACT(103) }
    | T_LIKE { ACT(103) }
    | T_LOCAL { ACT(103) }
    | T_MATCH { ACT(103) }
    | T_MAX { ACT(103) }
    | T_MIN { ACT(103) }
    | T_MINUTE { ACT(103) }
    | T_MODULE { ACT(103) }
    | T_MONTH { ACT(103) }
    | T_N { ACT(103) }
    | T_NATURAL { ACT(103) }
    | T_NCHAR { ACT(103) }
    | T_S_NONE { ACT(103) }
    | T_S_NULL { ACT(103) }
    | T_NULLIF { ACT(103) }
    | T_OCCURRENCE_NUMBER { ACT(103) }
    | T_OCCURRENCE_ORDER { ACT(103) }
    | T_ONLY { ACT(103) }
    | T_OPTION { ACT(103) }
    | T_OUTER { ACT(103) }
    | T_OVERLAPS { ACT(103) }
    | T_PARTIAL { ACT(103) }
    | T_PASCAL { ACT(103) }
    | T_PLI { ACT(103) }
    | T_PRECISION { ACT(103) }
    | T_PREPARE { ACT(103) }
    | T_PRESERVE { ACT(103) }
    | T_PRIMARY { ACT(103) }
    | T_PRIVILEGES { ACT(103) }
    | T_PUBLIC { ACT(103) }
    | T_REAL { ACT(103) }
    | T_RETURNED_SQLSTATE { ACT(103) }
    | T_REVOKE { ACT(103) }
    | T_ROLLBACK { ACT(103) }
    | T_ROWS { ACT(103) }
    | T_SCHEMA { ACT(103) }
    | T_SCHEMA_NAME { ACT(103) }
    | T_SCROLL { ACT(103) }
    | T_SECOND { ACT(103) }
    | T_SENSITIVE { ACT(103) }
    | T_SMALLINT { ACT(103) }
    | T_SOME { ACT(103) }
    | T_S_SQL { ACT(103) }
    | T_SQLCODE { ACT(103) }
    | T_SQLD { ACT(103) }
    | T_SQLDATA { ACT(103) }
    | T_SQLDESCRIPTOR { ACT(103) }
    | T_SQLDIAGNOSTICS { ACT(103) }
    | T_SQLERROR { ACT(103) }
    | T_SQLIND { ACT(103) }
    | T_SQLLEN { ACT(103) }
    | T_SQLNAME { ACT(103) }
    | T_SQLNULLABLE { ACT(103) }
    | T_SQLPRECISION { ACT(103) }
    | T_SQLSCALE { ACT(103) }
    | T_SQLSTATE { ACT(103) }
    | T_SQLTYPE { ACT(103) }
    | T_SUBSTRING { ACT(103) }
    | T_SYSTEM { ACT(103) }
    | T_TABLE_NAME { ACT(103) }
    | T_TEMPORARY { ACT(103) }
    | T_TIMESTAMP { ACT(103) }
    | T_UNION { ACT(103) }
    | T_UNIQUE { ACT(103) }
    | T_UPDATE { ACT(103) }
    | T_USER { ACT(103) }
    | T_VALUES { ACT(103) }
    | T_VARCHAR { ACT(103) }
    | T_VIEW { ACT(103) }
    | T_WHENEVER { ACT(103) }
    | T_WHERE { ACT(103) }
    | T_WORK { ACT(103) }
    | T_YEAR { ACT(103) }
    | T_ZONE { ACT(103) }
    | T_Comma { ACT(103) }
    | T_Question { ACT(103) }
    | T_CONNECTION { ACT(103) }
    ;

statement_body
    : T_GENERATE ident { ACT(628) }
    | T_INITIATE idents { ACT(629) }
    | T_TERMINATE idents { ACT(630) }
    | T_TRANSFORM ident T_CHARACTERS T_FROM operand T_TO operand { ACT(631) }
    | T_TRANSFORM ident T_FROM operand T_TO operand { ACT(632) }
    | T_USE use_words idents { ACT(633) }
    | T_USE use_words T_ON idents { ACT(634) }
    | T_USE use_words use_mode { ACT(635) }
    | T_USE use_words T_ON use_mode { ACT(636) }
    | T_USE T_BEFORE T_REPORTING ident { ACT(637) }
    ;

use_words
    : T_AFTER { ACT(103) }
    | use_words use_word { ACT(34) }
    ;

use_word
    : T_STANDARD { ACT(103) }
    | T_ERROR { ACT(103) }
    | T_EXCEPTION { ACT(103) }
    | T_PROCEDURE { ACT(103) }
    | T_BEGINNING { ACT(103) }
    | T_ENDING { ACT(103) }
    | T_FILE_token { ACT(103) }
    | T_REEL { ACT(103) }
    | T_UNIT { ACT(103) }
    | T_LABEL { ACT(103) }
    | T_PROCEDURES { ACT(103) }
    ;

use_mode
    : T_INPUT { ACT(17) }
    | T_OUTPUT { ACT(17) }
    | T_I_O { ACT(17) }
    | T_EXTEND { ACT(17) }
    ;

examine_lit
    : T_Numeric_Constants { ACT(124) }
    | T_String_constant { ACT(124) }
    | T_ZERO { ACT(255) }
    | T_SPACE { ACT(255) }
    | T_HIGH_VALUE { ACT(255) }
    | T_LOW_VALUE { ACT(255) }
    | T_QUOTE { ACT(255) }
    ;

statement_body
    : T_EXAMINE ident examine_tally { ACT(638) }
    | T_EXAMINE ident examine_tally_replacing { ACT(639) }
    | T_EXAMINE ident examine_replace { ACT(639) }
    ;

examine_tally
    : T_TALLYING examine_mode examine_lit { ACT(640) }
    | T_TALLYING T_UNTIL T_FIRST examine_lit { ACT(641) }
    ;

examine_tally_replacing
    : T_TALLYING examine_mode examine_lit examine_by { ACT(642) }
    | T_TALLYING T_UNTIL T_FIRST examine_lit examine_by { ACT(643) }
    ;

examine_by
    : T_REPLACING T_BY examine_lit { ACT(644) }
    ;

examine_replace
    : T_REPLACING examine_mode examine_lit T_BY examine_lit { ACT(645) }
    | T_REPLACING T_FIRST examine_lit T_BY examine_lit { ACT(646) }
    | T_REPLACING T_UNTIL T_FIRST examine_lit T_BY examine_lit { ACT(647) }
    ;

examine_mode
    : T_ALL { ACT(17) }
    | T_LEADING { ACT(17) }
    ;

statement_body
    : T_READY ident { ACT(648) }
    | T_READY T_String_constant { ACT(649) }
    | T_USE T_GLOBAL use_words idents { ACT(650) }
    | T_USE T_GLOBAL use_words T_ON idents { ACT(651) }
    | T_USE T_GLOBAL use_words use_mode { ACT(652) }
    | T_USE T_GLOBAL use_words T_ON use_mode { ACT(653) }
    | T_USE T_GLOBAL T_BEFORE T_REPORTING ident { ACT(654) }
    | T_USE T_FOR T_DEBUGGING debug_targets { ACT(655) }
    | T_USE T_FOR T_DEBUGGING T_ON debug_targets { ACT(656) }
    | T_USE T_DEBUGGING debug_targets { ACT(657) }
    | T_USE T_DEBUGGING T_ON debug_targets { ACT(655) }
    ;

debug_targets
    : debug_target { ACT(33) }
    | debug_targets debug_target { ACT(1) }
    ;

debug_target
    : ident { ACT(658) }
    | T_ALL T_PROCEDURES { ACT(659) }
    | T_ALL ident { ACT(660) }
    | T_ALL T_REFERENCES ident { ACT(661) }
    | T_ALL T_REFERENCES T_OF ident { ACT(662) }
    ;
